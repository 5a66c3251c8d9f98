#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// How a dataset becomes rows of a sheet: plain data, read by PlanilhaQuadros.

enum class TipoColuna {
    Texto, // the field's text, always a string cell
    Valor, // amount, "#,##0.00"
    ValorSemSinal, // amount shown without its sign, as the printed report does (the cell keeps it)
    Percentual, // a field holding 25.3 for 25,3 %: written as 0.253 shown "0.00%"
    ValorTexto, // an amount or percentage the statement keeps as formatted text
    Data, // date, "dd/mm/yyyy"
};

struct ColunaPlanilha {
    QString campo;
    QString legenda; // the column caption; "\n" breaks it into lines
    TipoColuna tipo = TipoColuna::Texto;
    double largura = 12; // characters
};

// A break on a field: a bold line with the group's caption (its `legenda` fields joined) and,
// when `soma`, the sums of the amount and percentage columns over the group's rows.
struct GrupoPlanilha {
    QString campo;
    QStringList legenda;
    bool soma = true;
};

enum class Destaque {
    Nenhum,
    Todas, // every row bold
    TituloSemRecuo, // bold when TITULO does not start with blanks (the statement's own totals)
};

struct SecaoPlanilha {
    int dataSet = 0; // index among the statement's result datasets
    QString titulo {}; // a bold line above the captions; empty: none
    QList<ColunaPlanilha> colunas {};
    QList<GrupoPlanilha> grupos {}; // outermost first
    Destaque destaque = Destaque::Nenhum;
    QString total {}; // caption of a bold line with the column sums; empty: none
    QString campoFiltro {}; // with valorFiltro: only the rows whose field holds that text
    QString valorFiltro {};
};

struct DescricaoFolha {
    QString numero; // "1", "5.1", ...
    QString titulo; // the report's title
    QList<SecaoPlanilha> secoes;
};
