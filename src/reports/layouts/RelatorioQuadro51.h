#pragma once

#include <memory>

class ReportFrame;
class TdmBase;

// The printed Quadro 5.1: the FUNDEF balance of earlier years (cdsQ51A) at the top, the expense
// table of cdsQ51B by group and subgroup, and the pending balance (cdsQ51C) after it.
class RelatorioQuadro51 {
public:
    RelatorioQuadro51() = delete;
    static std::unique_ptr<ReportFrame> cria(TdmBase &module);
};
