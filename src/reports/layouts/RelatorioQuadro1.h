#pragma once

#include <memory>

class ReportFrame;
class TdmBase;

// The printed Quadro 1: the revenue lines of cdsQ1, each section on its own page under its
// column headings; title and total lines bold.
class RelatorioQuadro1 {
public:
    RelatorioQuadro1() = delete;
    static std::unique_ptr<ReportFrame> cria(TdmBase &module);
};
