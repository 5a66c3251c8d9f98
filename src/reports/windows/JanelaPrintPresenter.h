#pragma once

#include "PrintPresenter.h"
#include "TFrmVisualizaRelatorio.h"

#include <QDate>
#include <QPointer>
#include <QString>

class QWidget;
class TfrmAguardeVista;

// What a print from a period window shows: the wait window while the statement is computed,
// then the laid-out report in the preview.
class JanelaPrintPresenter : public PrintPresenter {
public:
    // numero: the statement whose layout the report takes ("1", "5.1", ...).
    JanelaPrintPresenter(const QString &numero, const QString &titulo);
    ~JanelaPrintPresenter() override;
    JanelaPrintPresenter(const JanelaPrintPresenter &) = delete;
    JanelaPrintPresenter &operator=(const JanelaPrintPresenter &) = delete;

    // The period about to be printed: the preview names its files after it.
    void setPeriodo(const QDate &inicio, const QDate &fim);

    void showWait() override;
    void closeWait() override;
    void showReport(TdmBase &module, const QString &periodo) override;

    // The preview opened by the last print, while it is open.
    TFrmVisualizaRelatorio *preview() const { return m_preview; }

private:
    QString m_numero;
    QString m_titulo;
    QDate m_inicio;
    QDate m_fim;
    TfrmAguardeVista *m_wait = nullptr;
    QPointer<TFrmVisualizaRelatorio> m_preview;
};
