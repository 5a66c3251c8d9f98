#pragma once

#include "JournalFixture.h"

#include <QDate>

// The exercise the windows' tests open: 2019 of company 7 (the city hall), whose income tax
// withheld at source was collected on 10 March (1 500 000,00).
inline void diarioDoMunicipio(JournalFixture &j)
{
    j.client(QStringLiteral("MUNICIPIO DE TESTE"), QStringLiteral("2019"), 7);
    j.company(7, QStringLiteral("PREFEITURA"));
    j.revenue(QStringLiteral("1113.03.11.00"), QStringLiteral("IMPOSTO SOBRE A RENDA RETIDO NA FONTE"));
    j.post(QStringLiteral("621200000"), QStringLiteral("11130311"), QDate(2019, 3, 10), 0, 1500000);
}
