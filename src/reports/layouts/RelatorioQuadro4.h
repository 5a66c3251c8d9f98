#pragma once

#include <memory>

class ReportFrame;
class TdmBase;

// The printed Quadro 4: bank movement (part A) and movement by source of funds (part B) of
// cdsQ4, each part on its own pages, the headers switching their bands and captions by part.
class RelatorioQuadro4 {
public:
    RelatorioQuadro4() = delete;
    static std::unique_ptr<ReportFrame> cria(TdmBase &module);
};
