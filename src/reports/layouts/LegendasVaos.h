#pragma once

#include "FontStyle.h"

#include <QString>
#include <initializer_list>

class Band;

// The captions of a heading line that each span several columns ("Domicílio Bancário",
// "DISPONIBILIDADES"), centred between where their first column starts and their last ends.
struct LegendaVao {
    double de;
    double ate;
    QString texto;
};

void legendasVaos(Band &band, double top, double altura, const FontStyle &fonte,
    std::initializer_list<LegendaVao> legendas);
