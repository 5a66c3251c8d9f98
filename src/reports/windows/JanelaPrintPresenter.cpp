#include "JanelaPrintPresenter.h"

#include "ExportaPlanilha.h"
#include "LoteQuadros.h"
#include "QuadroReports.h"
#include "TFrmVisualizaRelatorio.h"
#include "TfrmAguardeVista.h"

using namespace Qt::StringLiterals;

JanelaPrintPresenter::JanelaPrintPresenter(const QString &numero, const QString &titulo)
    : m_numero(numero)
    , m_titulo(titulo)
{
}

JanelaPrintPresenter::~JanelaPrintPresenter()
{
    delete m_wait;
}

void JanelaPrintPresenter::setPeriodo(const QDate &inicio, const QDate &fim)
{
    m_inicio = inicio;
    m_fim = fim;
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
    const QString nome = LoteQuadros::nomeDoQuadro(m_numero, m_inicio, m_fim);
    preview->setNomeArquivo(nome);
    // The module outlives the preview: its period window closes the preview before it goes.
    preview->setExportaPlanilha([modulo = &module](const QString &arquivo,
                                    QString *erro) { return exportaPlanilha({ modulo }, arquivo, erro); },
        nome + u".xlsx"_s);
    m_preview = preview;
    preview->abre();
}
