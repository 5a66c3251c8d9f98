#include "JanelaPrintPresenter.h"

#include "Detalhamento.h"
#include "ExportaPlanilha.h"
#include "FbDatabase.h"
#include "LoteQuadros.h"
#include "QuadroReports.h"
#include "RastreioQuadros.h"
#include "TFrmLancamentosValor.h"
#include "TFrmVisualizaRelatorio.h"
#include "Tdm.h"
#include "TdmBase.h"
#include "TfrmAguardeVista.h"

#include <QSet>
#include <atomic>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The rows behind an amount of the preview: computed again for the request printed, in a
// snapshot of now (a journal changed since shows as such in the window), off the interface
// thread. The window belongs to the preview, which goes before the module does.
void abreLancamentos(
    QWidget *preview, TdmBase &modulo, const EnderecoValor &endereco, const QString &impresso)
{
    auto *janela = new TFrmLancamentosValor(preview);
    janela->setImpressoNaVista(impresso);
    Tdm &principal = modulo.modulo();
    auto cancelado = std::make_shared<std::atomic_bool>(false);
    janela->calcula(
        [&principal, pedido = modulo.pedido(), endereco, cancelado]() -> TFrmLancamentosValor::Resposta {
            FbDatabase::SessaoCancelavel sessao(principal.Conexao);
            auto resposta
                = detalhaValor(principal, pedido, endereco, [cancelado] { return cancelado->load(); });
            if (const auto *recusa = std::get_if<CalculoPeriodo::Recusa>(&resposta))
                return QString(recusa->mensagem).replace(QChar(13), QChar(10));
            ResultadoDetalhe &resultado = std::get<ResultadoDetalhe>(resposta);
            if (resultado.recusado())
                return resultado.motivo;
            resultado.detalhe.tituloColuna = QuadroReports::legendaColuna(resultado.detalhe.endereco);
            return std::move(resultado.detalhe);
        },
        [&principal, cancelado] {
            *cancelado = true;
            principal.Conexao.cancelaOperacao();
        });
    janela->abre();
}

// Every amount that is a sum of journal rows opens them; a percentage never is.
void ofereceLancamentos(TFrmVisualizaRelatorio &preview, TdmBase &module)
{
    const QString numero = module.definicao().numero;
    QSet<QString> detalhaveis;
    for (const CelulaQuadro &celula : RastreioQuadros::extraiCelulas(numero, module.resultDataSets()))
        if (!celula.percentual)
            detalhaveis.insert(RastreioQuadros::chave(celula.endereco));
    const auto noQuadro = [numero](EnderecoValor endereco) {
        endereco.quadro = numero;
        return endereco;
    };
    preview.setDetalhe({ [detalhaveis, noQuadro](const EnderecoValor &endereco) {
                            return detalhaveis.contains(RastreioQuadros::chave(noQuadro(endereco)));
                        },
        [preview = &preview, modulo = &module, noQuadro](const EnderecoValor &endereco,
            const QString &impresso) { abreLancamentos(preview, *modulo, noQuadro(endereco), impresso); } });
}

} // namespace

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
    if (DefinicaoQuadro::find(m_numero) != nullptr) // the period check has no rows of its own
        ofereceLancamentos(*preview, module);
    m_preview = preview;
    preview->abre();
}
