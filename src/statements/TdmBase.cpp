/*
 * Runs one statement's period computation and holds the result datasets that its definition names,
 * then hands them to the presenter for printing. imprime serves a single statement: it checks the
 * dates, then CalculoPeriodo's own checks, updates revenue codes when the definition asks, empties
 * old results and lets the definition's generator fill the datasets inside one computation.
 * imprimeLote does the same for several statements in one computation, merging their account
 * lists. Refusals leave their message and field in MsgErro and CampoRecusado. m_calculado turns
 * true only once generation has finished.
 */
#include "TdmBase.h"

#include "ContextoCalculo.h"
#include "EnsinoError.h"
#include "FbFalhaConexao.h"
#include "IniFile.h"
#include "Tdm.h"
#include "funcoes.h"

#include <QFileInfo>
#include <QVariant>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr auto kSelectEmpresa = u"select empresa from cadcli";
constexpr auto kSelectAno = u"select MEXER from CADCLI";

// The wait window is taken down on every way out of a print: refusal, error or success.
class WaitGuard {
public:
    // Holds the presenter by reference, so the presenter must outlive the guard.
    explicit WaitGuard(PrintPresenter &presenter)
        : m_presenter(presenter)
    {
    }
    ~WaitGuard() { close(); }
    WaitGuard(const WaitGuard &) = delete;
    WaitGuard &operator=(const WaitGuard &) = delete;

    void show()
    {
        // show and close both check the flag, so calling either twice has no further effect.
        if (!m_shown) {
            m_presenter.showWait();
            m_shown = true;
        }
    }
    void close()
    {
        if (m_shown) {
            m_shown = false;
            m_presenter.closeWait();
        }
    }

private:
    PrintPresenter &m_presenter;
    bool m_shown = false;
};

// The same database file, or the same server location as written.
bool mesmaBase(const QString &a, const QString &b)
{
    // A location naming a server is compared as written, since no local path can be resolved for
    // it.
    if (!FbFalhaConexao::servidorDe(a).isEmpty() || !FbFalhaConexao::servidorDe(b).isEmpty())
        return a == b;
    // canonicalFilePath is empty for a file that does not exist, and an empty path never counts as
    // a match.
    const QString canonicoA = QFileInfo(a).canonicalFilePath();
    return !canonicoA.isEmpty() && canonicoA == QFileInfo(b).canonicalFilePath();
}

// Key Ano of the configuration names the year of the database that configuration chooses, and
// of no other: a database named on the command line takes it only when it is that very file,
// so that a copy of another exercise never passes for this one.
QString anoDaConfiguracao(Tdm &modulo)
{
    // A configured installation always supplies its own ini file's year.
    if (const auto &local = modulo.instalacaoConfigurada())
        return IniFile(ArquivoIni(*local)).readString(u"KOLV"_s, u"Ano"_s).trimmed();
    // With no configured installation, the default ini's year applies only when the attached
    // database is the file Tdm looks for by default.
    if (modulo.Conexao.isAttached() && mesmaBase(modulo.Conexao.location(), Tdm::LocalProcurado()))
        return IniFile(ArquivoIni()).readString(u"KOLV"_s, u"Ano"_s).trimmed();
    return {};
}

} // namespace

// One dataset per name, in the definition's order, owned by this object.
TdmBase::TdmBase(const DefinicaoQuadro &definicao, Tdm &modulo)
    : m_definicao(definicao)
    , m_modulo(modulo)
{
    Log.setConexaoProjeto(&modulo.Conexao);
    for (const QString &nome : definicao.dataSets)
        m_dataSets.push_back(std::make_unique<ClientDataSet>(nome));
    if (definicao.preparaDataSets)
        definicao.preparaDataSets(resultDataSets());
    // With no connection the company code stays as it was, and a table with no row gives an empty
    // code.
    if (modulo.Conexao.isAttached()) {
        modulo.cdsAux.close();
        modulo.cdsAux.setCommandText(QString::fromUtf16(kSelectEmpresa));
        modulo.cdsAux.open();
        modulo.cdsAux.first();
        KOLV_EMPRESA = modulo.cdsAux.eof() ? QString() : modulo.cdsAux.fieldByName(u"Empresa"_s).asString();
        modulo.cdsAux.close();
    }
}

// The pointers stay owned by m_dataSets and are valid only while this object lives.
QList<ClientDataSet *> TdmBase::resultDataSets() const
{
    QList<ClientDataSet *> lista;
    for (const auto &dataSet : m_dataSets)
        lista << dataSet.get();
    return lista;
}

ClientDataSet &TdmBase::dataSet(const QString &nome) const
{
    for (const auto &dataSet : m_dataSets)
        if (dataSet->name() == nome)
            return *dataSet;
    // An unknown name throws rather than returning a dataset that is not there.
    throw EnsinoError(u"O quadro %1 não tem o conjunto de dados %2."_s.arg(m_definicao.numero, nome));
}

TdmBase::~TdmBase() = default;

void TdmBase::LimparMsgs()
{
    MsgErro.clear();
    CampoRecusado.reset();
}

void TdmBase::registraRecusa(const CalculoPeriodo::Recusa &recusa)
{
    MsgErro = recusa.mensagem;
    CampoRecusado = recusa.campo;
}

EstrategiaCalculo TdmBase::estrategiaConfigurada()
{
    const QString valor
        = IniFile(ArquivoIni()).readString(u"ENSINOMERUVA"_s, u"ESTRATEGIA"_s).trimmed().toLower();
    // Compared trimmed and in lower case, so "SQL" selects the SQL strategy, and any other text,
    // or a missing key, selects the in-memory one.
    return valor == u"sql"_s ? EstrategiaCalculo::Sql : EstrategiaCalculo::Memoria;
}

QString TdmBase::anoDoCliente(Tdm &modulo)
{
    modulo.cdsAux.close();
    modulo.cdsAux.setCommandText(QString::fromUtf16(kSelectAno));
    modulo.cdsAux.open();
    modulo.cdsAux.first();
    const QString ano
        = modulo.cdsAux.eof() ? QString() : modulo.cdsAux.fieldByName(u"MEXER"_s).asString().trimmed();
    modulo.cdsAux.close();
    // The database's own year wins when it is a valid year; the configuration is consulted only
    // otherwise, and an invalid value there gives empty.
    if (CalculoPeriodo::ehAno(ano))
        return ano;
    const QString configurado = anoDaConfiguracao(modulo);
    return CalculoPeriodo::ehAno(configurado) ? configurado : QString();
}

void TdmBase::esvaziaResultados()
{
    m_calculado = false;
    for (ClientDataSet *dataSet : resultDataSets()) {
        // An inactive dataset has no rows to empty and is skipped.
        if (dataSet->active())
            dataSet->emptyDataSet();
    }
}

bool TdmBase::imprime(const PedidoCalculo &pedido)
{
    LimparMsgs();
    m_pedido = pedido;
    m_calculado = false;
    // The date check runs before any wait window, so a refusal here shows nothing.
    if (auto recusa = CalculoPeriodo::confereDatas(pedido)) {
        registraRecusa(*recusa);
        return false;
    }

    WaitGuard wait(*m_presenter);
    // The window appears before the slower checks only when revenue codes will be updated;
    // otherwise it appears after them.
    if (m_definicao.atualizaCodigosReceita)
        wait.show();
    CalculoPeriodo calculo(m_modulo, pedido);
    calculo.contas = m_definicao.contas;
    if (auto recusa = calculo.confere()) {
        registraRecusa(*recusa);
        return false;
    }

    wait.show();
    if (m_definicao.atualizaCodigosReceita)
        calculo.atualizaCodigosReceita();
    esvaziaResultados();
    // If executa throws, the guard still closes the window and m_calculado stays false.
    m_comandos = calculo.executa(
        [this](ContextoCalculo &ctx, FbTransaction &) { m_definicao.gera(ctx, resultDataSets()); });
    wait.close();

    m_calculado = true;
    m_presenter->showReport(*this, periodo());
    return true;
}

TdmBase::ResultadoLote TdmBase::imprimeLote(const QList<TdmBase *> &quadros, const PedidoCalculo &pedido,
    const std::function<void(int)> &aoCalcular, const std::function<bool()> &cancelado,
    const std::function<void(LeituraMemoria &)> &aoLer)
{
    // An empty batch succeeds at once and touches nothing.
    if (quadros.isEmpty())
        return ResultadoLote::Feito;
    for (TdmBase *quadro : quadros) {
        quadro->LimparMsgs();
        quadro->esvaziaResultados();
        quadro->m_pedido = pedido;
    }
    CalculoPeriodo calculo(quadros.first()->m_modulo, pedido);
    calculo.cancelado = cancelado;
    calculo.aoLer = aoLer;
    for (const TdmBase *quadro : quadros) {
        // One statement without an account list clears the merged list and ends the merging, so
        // the batch runs with no accounts, as that statement would alone.
        if (quadro->m_definicao.contas.isEmpty()) {
            calculo.contas.clear();
            break;
        }
        for (const QString &conta : quadro->m_definicao.contas) {
            // Accounts shared by several statements are listed once.
            if (!calculo.contas.contains(conta))
                calculo.contas << conta;
        }
    }
    if (auto recusa = calculo.confere()) {
        // A refusal applies to the whole batch and is recorded on the first statement only.
        quadros.first()->registraRecusa(*recusa);
        return ResultadoLote::Recusado;
    }
    try {
        // Revenue codes are updated once for the batch when any of its statements asks for it.
        const bool atualiza = std::any_of(quadros.cbegin(), quadros.cend(),
            [](const TdmBase *quadro) { return quadro->m_definicao.atualizaCodigosReceita; });
        if (atualiza)
            calculo.atualizaCodigosReceita();
        quadros.first()->m_comandos = calculo.executa([&](ContextoCalculo &ctx, FbTransaction &) {
            for (qsizetype indice = 0; indice < quadros.size(); ++indice) {
                // The callback receives the statement's position before it is generated, so a
                // progress display can name it.
                if (aoCalcular)
                    aoCalcular(int(indice));
                quadros[indice]->m_definicao.gera(ctx, quadros[indice]->resultDataSets());
            }
        });
    } catch (const CalculoCancelado &) {
        // On cancel every statement is emptied, including those already generated, and none is
        // marked calculated.
        for (TdmBase *quadro : quadros)
            quadro->esvaziaResultados();
        return ResultadoLote::Cancelado;
    }
    for (TdmBase *quadro : quadros)
        quadro->m_calculado = true;
    return ResultadoLote::Feito;
}
