#pragma once

#include "DescricaoPlanilha.h"

// The sheet of each statement, after its printed report: captions, groups and totals.
class DescricoesQuadros {
public:
    DescricoesQuadros() = delete;

    static const DescricaoFolha *find(const QString &numero); // nullptr when unknown
    static const QList<DescricaoFolha> &todas();
};
