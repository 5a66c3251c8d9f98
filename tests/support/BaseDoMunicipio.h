#pragma once

#include "JournalFixture.h"
#include "ModuloDeTeste.h"

#include <QDate>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

// The exercise the windows' and reports' tests open: the client `nome` (company `empresa`) of year
// `ano`, the revenue code of the income tax withheld at source, named `receita` (none when empty),
// and what was collected of it, by date.
struct Municipio {
    QString nome = QStringLiteral("MUNICIPIO DE TESTE");
    int empresa = 7;
    QString ano = QStringLiteral("2019");
    QString receita = QStringLiteral("IRRF");
    std::vector<std::pair<QDate, double>> arrecadado {};
    QString endereco {};
    QString cnpj {};
    // The company named as the city hall (the signatures are looked up by company).
    bool prefeitura = false;
};

// Posts a collection of the income tax withheld at source.
inline void arrecadaImpostoRetido(TestDatabase &database, const QDate &data, double valor)
{
    JournalFixture(database).post(QStringLiteral("621200000"), QStringLiteral("11130311"), data, 0, valor);
}

// A database of the test's own holding the exercise.
inline std::unique_ptr<ModuloDeTeste> baseDoMunicipio(const Municipio &municipio)
{
    auto base = std::make_unique<ModuloDeTeste>();
    JournalFixture j(base->database());
    j.client(municipio.nome, municipio.ano, municipio.empresa, municipio.endereco, municipio.cnpj);
    if (municipio.prefeitura)
        j.company(municipio.empresa, QStringLiteral("PREFEITURA"));
    if (!municipio.receita.isEmpty())
        j.revenue(QStringLiteral("1113.03.11.00"), municipio.receita);
    for (const auto &[data, valor] : municipio.arrecadado)
        arrecadaImpostoRetido(base->database(), data, valor);
    return base;
}

// The exercise of 2019 with the city hall, whose income tax withheld at source was collected on
// 10 March (1 500 000,00): the one the program's own windows are shown on.
inline Municipio municipioDe2019()
{
    return { .receita = QStringLiteral("IMPOSTO SOBRE A RENDA RETIDO NA FONTE"),
        .arrecadado = { { QDate(2019, 3, 10), 1500000 } },
        .prefeitura = true };
}
