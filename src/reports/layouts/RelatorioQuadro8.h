#pragma once

#include <memory>

class ReportFrame;
class TdmBase;

// The printed Quadro 8: one block per line of cdsQ8 on a portrait page, values as the text they hold.
class RelatorioQuadro8 {
public:
    RelatorioQuadro8() = delete;
    static std::unique_ptr<ReportFrame> cria(TdmBase &module);
};
