#pragma once

#include <memory>

class ReportFrame;
class TdmBase;

// The printed Quadro 7: the linked resources of cdsQ7 by source and application code, with the
// ten amount columns totalled ahead of their rows and once more at the end.
class RelatorioQuadro7 {
public:
    RelatorioQuadro7() = delete;
    static std::unique_ptr<ReportFrame> cria(TdmBase &module);
};
