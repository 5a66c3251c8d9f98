#pragma once

#include <memory>

class ReportFrame;
class TdmBase;

// The printed Quadro 3: the education spending of cdsQ3 by section, sub-function, funding source
// and earmark, totals ahead of each group's rows, detail rows shaded in turn.
class RelatorioQuadro3 {
public:
    RelatorioQuadro3() = delete;
    static std::unique_ptr<ReportFrame> cria(TdmBase &module);
};
