#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

// How a dataset becomes rows of a sheet, band by band as its printed report lays it out: read by
// EscritorFolha, written down per statement beside the report layouts (FolhasQuadros) and handed
// to the workbook by whoever exports it.

enum class TipoColuna {
    Texto, // the field's text, always a string cell
    Valor, // amount with its sign, "#,##0.00"
    Percentual, // a field holding 25.3 for 25,3 %: written as 0.253 shown "0.00%"
    ValorTexto, // an amount or percentage the statement keeps as formatted text
    Data, // date, "dd/mm/yyyy"
};

struct ColunaPlanilha {
    QString campo;
    QString legenda; // the column caption; "\n" breaks it into lines
    TipoColuna tipo = TipoColuna::Texto;
    double largura = 12; // characters
    bool centro = false; // a short text centred (D/C), clear of the amount before it
};

// One dataset row as the conditions and captions of a sheet read it.
class LinhaDados {
public:
    LinhaDados(const std::vector<QVariant> &valores, const QHash<QString, int> &indices)
        : m_valores(valores)
        , m_indices(indices)
    {
    }

    QVariant valor(const QString &campo) const
    {
        const int i = m_indices.value(campo.toUpper(), -1);
        return i < 0 ? QVariant() : m_valores[size_t(i)];
    }
    // The field's text without the blanks around it; null reads as empty.
    QString texto(const QString &campo) const { return valor(campo).toString().trimmed(); }

private:
    const std::vector<QVariant> &m_valores;
    const QHash<QString, int> &m_indices;
};

using CondicaoLinha = std::function<bool(const LinhaDados &)>;

// A text a band writes in one column: a fixed text, the fields' values joined by " - " (empty
// ones left out), or both ("Órgão: 1 - PREFEITURA").
struct TextoFaixa {
    int coluna = 0;
    QString texto {};
    QStringList campos {};
};

// One line of a sheet that is not a dataset row: a title, the column captions, a group's heading
// or total line. It reads the row where it stands (a header the group's first row, a footer its
// last one).
struct FaixaPlanilha {
    QList<TextoFaixa> textos {};
    QStringList somas {}; // fields summed over the band's rows, each in its own column
    bool legendas = false; // the columns' captions, under the texts
    bool negrito = true;
    bool titulo = false; // a title in larger type
    CondicaoLinha mostra {}; // empty: always; a band with nothing to write is left out
};

// A break on a field: the bands above the group's rows and below them. A group breaks when its
// own field or the field of a group around it changes, as in the printed report.
struct GrupoPlanilha {
    QString campo;
    QList<FaixaPlanilha> cabecalho {};
    QList<FaixaPlanilha> rodape {};
};

enum class Destaque {
    Nenhum,
    Todas, // every row bold
    TituloSemRecuo, // bold when TITULO does not start with blanks (the statement's own totals)
};

// Fields the printed report leaves blank while a condition holds on the row (a budget that a
// deduction does not have): blank on the rows and in the sums of the bands.
struct Ocultacao {
    QStringList campos;
    CondicaoLinha quando;
};

struct SecaoPlanilha {
    int dataSet = 0; // index among the statement's result datasets
    QList<ColunaPlanilha> colunas {};
    QList<FaixaPlanilha> inicio {}; // above everything (a title, the captions)
    QList<GrupoPlanilha> grupos {}; // outermost first
    CondicaoLinha mostraLinha {}; // empty: every row is written
    Destaque destaque = Destaque::Nenhum;
    QList<Ocultacao> ocultas {};
    QList<FaixaPlanilha> fim {}; // below everything (the grand total), sums over every row
};

struct DescricaoFolha {
    QString titulo; // the report's title
    QList<SecaoPlanilha> secoes;
};
