#pragma once

#include <QString>

class TdmBase;

// What a print shows on screen. The statement modules compute without any window; the period
// windows hand in a presenter that puts up the wait window and opens the report preview.
// The default does nothing, which is what the command line wants.
class PrintPresenter {
public:
    virtual ~PrintPresenter() = default;

    virtual void showWait() { }
    // Called exactly once after every showWait(), whether the print was refused, failed or succeeded.
    virtual void closeWait() { }
    // The computation is done; `periodo` is the header text "Período: ...  até  ...".
    virtual void showReport(TdmBase &module, const QString &periodo)
    {
        (void)module;
        (void)periodo;
    }
};
