#pragma once

#include <memory>

class ReportFrame;
class TdmBase;

// The printed Quadro 2: the earmarked revenues of cdsQ2 by section, funding source and earmark,
// with totals per earmark code (ahead of its rows), per section and for the whole report.
class RelatorioQuadro2 {
public:
    RelatorioQuadro2() = delete;
    static std::unique_ptr<ReportFrame> cria(TdmBase &module);
};
