#pragma once

#include "DetalheValor.h"

#include <QDate>

// Rows behind an amount made by hand: a line of Quadro 1 in two parts, the second subtracted,
// with a negative row, a row without revenue code and a name that needs quoting in CSV.
inline DetalheValor detalheDeTeste()
{
    using namespace Qt::StringLiterals;
    DetalheValor d;
    d.endereco = { u"1"_s, u"cdsQ1"_s, 1, 50, u"ACUMULADO"_s };
    d.tituloQuadro = u"QUADRO 1 - RECEITAS"_s;
    d.tituloLinha = u"0050 TOTAL DAS RECEITAS"_s;
    d.tituloColuna = u"Receitas Realizadas até o Bimestre"_s;
    d.divisor = 1;

    ParcelaValor impostos;
    impostos.origem = u"Quadro 1 — 0010 IMPOSTOS"_s;
    impostos.condicoes = u"conta começa com 6212; receita começa com 1112"_s;
    impostos.sql = u"SELECT ..."_s;
    impostos.lancamentos = {
        { 101, QDate(2019, 1, 15), u"621200000"_s, u"1112500100"_s, u"IPTU, \"próprio\""_s, {}, {}, {}, {},
            u"001"_s, 0, 123456, 123456 },
        { 102, QDate(2019, 3, 31), u"621200000"_s, u"1112500100"_s, u"IPTU"_s, {}, {}, {}, {}, u"001"_s, 5, 0,
            -5 },
        { 103, QDate(2019, 2, 1), u"621200000"_s, {}, {}, u"12"_s, u"361"_s, u"3.3.90.39"_s, u"2.101"_s,
            u"101"_s, 0, 100000000, 100000000 },
    };
    impostos.totalCentavos = 123456 - 5 + 100000000;
    ParcelaValor deducoes;
    deducoes.origem = u"Quadro 1 — 0020 DEDUÇÕES"_s;
    deducoes.sinal = -1;
    deducoes.condicoes = u"conta começa com 6213"_s;
    deducoes.lancamentos = {
        { 201, QDate(2019, 3, 1), u"621310000"_s, u"1112500100"_s, u"IPTU"_s, {}, {}, {}, {}, {}, 2000, 0,
            -2000 },
    };
    deducoes.totalCentavos = -2000;
    d.parcelas = { impostos, deducoes };
    const qint64 soma = impostos.totalCentavos + deducoes.totalCentavos;
    d.total = double(soma) / 100.0;
    d.impresso = d.total;
    return d;
}

// One part of `linhas` rows of one cent each, dated through the year.
inline DetalheValor detalheGrande(int linhas)
{
    using namespace Qt::StringLiterals;
    DetalheValor d;
    d.endereco = { u"3"_s, u"cdsQ3"_s, 1, 1, u"EMPENHADO"_s };
    d.tituloQuadro = u"QUADRO 3"_s;
    d.tituloLinha = u"SUBFUNÇÕES TÍPICAS"_s;
    d.tituloColuna = u"Despesa Empenhada"_s;
    ParcelaValor parte;
    parte.origem = u"Quadro 3 — típicas"_s;
    parte.lancamentos.reserve(size_t(linhas));
    for (int i = 0; i < linhas; ++i)
        parte.lancamentos.push_back({ i + 1, QDate(2019, 1, 1).addDays(i % 365), u"622130000"_s, {}, {},
            u"12"_s, u"361"_s, {}, {}, {}, 0, 1, 1 });
    parte.totalCentavos = linhas;
    d.parcelas = { parte };
    d.total = d.impresso = linhas / 100.0;
    return d;
}
