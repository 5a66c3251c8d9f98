#pragma once

#include <memory>

class ReportFrame;
class TdmBase;

// The printed Quadro 5: the FUNDEB revenue (cdsQ5A) and the retention result (cdsQ5B) side by
// side at the top, then the FUNDEB expense table of cdsQ5C by group and subgroup.
class RelatorioQuadro5 {
public:
    RelatorioQuadro5() = delete;
    static std::unique_ptr<ReportFrame> cria(TdmBase &module);
};
