/*
 * Adds each caption to the band as one centred text, spanning its start to its end at the given
 * top and height.
 */
#include "LegendasVaos.h"

#include "Band.h"
#include "TextElement.h"

void legendasVaos(
    Band &band, double top, double altura, const FontStyle &fonte, std::initializer_list<LegendaVao> legendas)
{
    for (const LegendaVao &legenda : legendas)
        band.addText(
            { legenda.de, top, legenda.ate - legenda.de, altura }, legenda.texto, fonte, Qt::AlignHCenter);
}
