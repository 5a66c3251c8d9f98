#include "JanelaPrintPresenter.h"

#include "QuadroReports.h"
#include "TFrmVisualizaRelatorio.h"
#include "TfrmAguardeVista.h"

JanelaPrintPresenter::JanelaPrintPresenter(const QString &numero, const QString &titulo)
    : m_numero(numero)
    , m_titulo(titulo)
{
}

JanelaPrintPresenter::~JanelaPrintPresenter()
{
    delete m_wait;
}

void JanelaPrintPresenter::showWait()
{
    delete m_wait;
    m_wait = new TfrmAguardeVista;
    m_wait->show();
}

void JanelaPrintPresenter::closeWait()
{
    delete m_wait;
    m_wait = nullptr;
}

void JanelaPrintPresenter::showReport(TdmBase &module, const QString &periodo)
{
    Q_UNUSED(periodo) // the layout reads it from the module
    auto *preview = new TFrmVisualizaRelatorio(QuadroReports::buildQuadroReport(m_numero, module), m_titulo);
    m_preview = preview;
    preview->abre();
}
