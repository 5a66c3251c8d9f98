#pragma once

#include <memory>

class ReportFrame;
class TdmBase;

// The printed Quadro 9: section A in two columns (cdsQ9A1 and cdsQ9A2, the amounts as the
// text they hold), then the applications of section B (cdsQ9B) by group.
class RelatorioQuadro9 {
public:
    RelatorioQuadro9() = delete;
    static std::unique_ptr<ReportFrame> cria(TdmBase &module);
};
