#pragma once

#include <memory>

class ReportFrame;
class TdmBase;

// The printed Quadro 6: the net tax revenue (cdsQ6A) and the minimum application (cdsQ6B) side
// by side at the top, then the own-source expense table of cdsQ6C with totals by group and
// subgroup ahead of their rows.
class RelatorioQuadro6 {
public:
    RelatorioQuadro6() = delete;
    static std::unique_ptr<ReportFrame> cria(TdmBase &module);
};
