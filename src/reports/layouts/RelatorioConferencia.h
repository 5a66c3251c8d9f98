#pragma once

#include <memory>

class ReportFrame;
class TdmBase;

// The printed period check, in the statements' frame: first a summary (how many checks ran, how
// many need attention and which), then by group each verification's rule and verdict, the
// figures it compared, and for the journal checks the first rows found.
class RelatorioConferencia {
public:
    RelatorioConferencia() = delete;
    static std::unique_ptr<ReportFrame> cria(TdmBase &module);
};
