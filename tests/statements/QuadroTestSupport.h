#pragma once

#include "CalculoTeste.h"
#include "ClientDataSet.h"
#include "DefinicaoQuadro.h"
#include "ModuloDeTeste.h"

#include <QList>
#include <QStringList>
#include <QTest>
#include <memory>
#include <vector>

// The rows of a section in cursor order, each its ORDEM and its VALOR1 and VALOR2 amounts as
// `esperado` lists them: { ordem, valor1, valor2 } a row.
inline void confereOrdemEValores(ClientDataSet &cds, const QList<QList<double>> &esperado)
{
    cds.first();
    for (const auto &linha : esperado) {
        QCOMPARE(cds.asInteger(QStringLiteral("ORDEM")), int(linha[0]));
        QCOMPARE(cds.asFloat(QStringLiteral("VALOR1")), linha[1]);
        QCOMPARE(cds.asFloat(QStringLiteral("VALOR2")), linha[2]);
        cds.next();
    }
}

// A statement's result datasets, made and prepared as a print makes them, for a computation to
// fill (definicao.gera(ctx, resultado)).
struct DataSetsDoQuadro {
    explicit DataSetsDoQuadro(const DefinicaoQuadro &definicao)
    {
        for (const QString &nome : definicao.dataSets) {
            dataSets.push_back(std::make_unique<ClientDataSet>(nome));
            resultado << dataSets.back().get();
        }
        if (definicao.preparaDataSets)
            definicao.preparaDataSets(resultado);
    }

    std::vector<std::unique_ptr<ClientDataSet>> dataSets;
    DefinicaoQuadro::Resultado resultado;
};

// The rows of a result, one text per row in cursor order: the named fields joined by "|",
// amounts with two decimals (a null amount as "null"), texts as they are (null as empty). Compares whole
// results in one QCOMPARE.
inline QStringList dumpRows(ClientDataSet &cds, const QStringList &fields)
{
    QStringList rows;
    for (cds.first(); !cds.eof(); cds.next()) {
        QStringList cells;
        for (const QString &field : fields) {
            const int index = cds.fieldIndex(field);
            const bool amount = cds.fieldDef(index).type == FieldType::Float;
            if (amount && cds.isNull(field))
                cells << QStringLiteral("null");
            else if (amount)
                cells << QString::number(cds.asFloat(field), 'f', 2);
            else
                cells << cds.asString(field);
        }
        rows << cells.join(u'|');
    }
    return rows;
}
