#pragma once

#include "DescricaoPlanilha.h"

struct DefinicaoQuadro;

// The workbook sheet of each statement, after its printed report: captions, groups and totals,
// titled from the statement's definition. The table of QuadroReports names each statement's.
namespace FolhasQuadros {

DescricaoFolha quadro1(const DefinicaoQuadro &quadro);
DescricaoFolha quadro2(const DefinicaoQuadro &quadro);
DescricaoFolha quadro3(const DefinicaoQuadro &quadro);
DescricaoFolha quadro4(const DefinicaoQuadro &quadro);
DescricaoFolha quadro5(const DefinicaoQuadro &quadro);
DescricaoFolha quadro51(const DefinicaoQuadro &quadro);
DescricaoFolha quadro6(const DefinicaoQuadro &quadro);
DescricaoFolha quadro7(const DefinicaoQuadro &quadro);
DescricaoFolha quadro8(const DefinicaoQuadro &quadro);
DescricaoFolha quadro9(const DefinicaoQuadro &quadro);

} // namespace FolhasQuadros
