#pragma once

#include "DescricaoPlanilha.h"

#include <QList>
#include <QString>
#include <optional>

class ClientDataSet;

// One computed statement as the sheet writer takes it: its number, the heading lines of its
// report, its result datasets in the order the statement's module lists them and how its sheet
// lays them out (the statement's own, from the reports: QuadroReports::folha).
struct QuadroPlanilha {
    QString numero; // "1", "5.1", ...
    QString entidade; // the client's name
    QString periodo; // "Período: 01/01/2019  até  31/03/2019"
    QString unidade; // "R$ 1" or "R$ 1000"
    QList<ClientDataSet *> dataSets;
    const DescricaoFolha *folha = nullptr; // none: the statement has no sheet
};

// Writes statements to a spreadsheet workbook (.xlsx), one sheet per statement, laid out line
// for line like the printed report: heading, captions, groups and totals in bold, amounts as
// numbers with their signs. The file appears whole or not at all (LivroXlsx).
class PlanilhaQuadros {
public:
    PlanilhaQuadros() = delete;

    // Returns false with *erro filled when a statement is unknown or the file cannot be written.
    static bool grava(const QList<QuadroPlanilha> &quadros, const QString &arquivo, QString *erro);

    // One sheet holding one dataset as a table (a window's grid): the heading lines, then the
    // section's captions, rows and total line.
    static bool gravaTabela(const QString &nomeFolha, const QStringList &cabecalho, ClientDataSet &dados,
        const SecaoPlanilha &secao, const QString &arquivo, QString *erro);

    // The number a statement keeps as formatted text: "1.234,56", "1,234.56", "26.45 %" (a
    // percentage comes back as a fraction, 0.2645). Empty when the text holds no number.
    struct ValorTexto {
        double valor = 0;
        bool percentual = false;
    };
    static std::optional<ValorTexto> valorDoTexto(const QString &texto);
};
