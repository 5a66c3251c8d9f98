#include "TdmBase.h"

#include "ContextoCalculo.h"
#include "EnsinoError.h"
#include "FonteConsultasSql.h"
#include "Tdm.h"
#include "memoria/FonteConsultasMemoria.h"

#include <QVariant>

using namespace Qt::StringLiterals;

namespace {

constexpr auto kSelectUltimaData = uR"(SELECT MAX(DATAE) AS "DATA" FROM CONDIA_TCE)";
constexpr auto kSelectEmpresa = u"select empresa from cadcli";
constexpr auto kSelectAno = u"select MEXER from CADCLI";
// Rebuilds the undotted revenue code the journal joins on from the dotted one. Rows already
// right are left alone: several users print at once on a shared database, and rewriting every
// row each time made their refreshes collide ("update conflicts with concurrent update").
constexpr auto kAtualizaCodreNumero
    = uR"(UPDATE RECTAB SET RECTAB.CODRENUMERO = CAST(SUBSTRING(RECTAB.CODRE FROM 1 FOR 4)||  SUBSTRING(RECTAB.CODRE FROM 6 FOR 2)||  SUBSTRING(RECTAB.CODRE FROM 9 FOR 2)||  SUBSTRING(RECTAB.CODRE FROM 12 FOR 2) AS VARCHAR(13)) WHERE RECTAB.CODRENUMERO IS DISTINCT FROM CAST(SUBSTRING(RECTAB.CODRE FROM 1 FOR 4)||  SUBSTRING(RECTAB.CODRE FROM 6 FOR 2)||  SUBSTRING(RECTAB.CODRE FROM 9 FOR 2)||  SUBSTRING(RECTAB.CODRE FROM 12 FOR 2) AS VARCHAR(13)))";

// The wait window is taken down on every way out of a print: refusal, error or success.
class WaitGuard {
public:
    explicit WaitGuard(PrintPresenter &presenter)
        : m_presenter(presenter)
    {
    }
    ~WaitGuard() { close(); }
    WaitGuard(const WaitGuard &) = delete;
    WaitGuard &operator=(const WaitGuard &) = delete;

    void show()
    {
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

QString sqlDate(const QDate &date)
{
    return u"'"_s + date.toString(u"dd.MM.yyyy"_s) + u"'"_s;
}

QDate asDate(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return value.toDate();
}

} // namespace

TdmBase::TdmBase(const DefinicaoQuadro &definicao, Tdm &modulo)
    : m_definicao(definicao)
    , m_modulo(modulo)
{
    Log.setConexaoProjeto(&modulo.Conexao);
    for (const QString &nome : definicao.dataSets)
        m_dataSets.push_back(std::make_unique<ClientDataSet>(nome));
    if (definicao.preparaDataSets)
        definicao.preparaDataSets(resultDataSets());
    if (modulo.Conexao.isAttached()) {
        modulo.cdsAux.close();
        modulo.cdsAux.setCommandText(QString::fromUtf16(kSelectEmpresa));
        modulo.cdsAux.open();
        modulo.cdsAux.first();
        KOLV_EMPRESA = modulo.cdsAux.eof() ? QString() : modulo.cdsAux.fieldByName(u"Empresa"_s).asString();
        modulo.cdsAux.close();
    }
}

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
    throw EnsinoError(u"O quadro %1 não tem o conjunto de dados %2."_s.arg(m_definicao.numero, nome));
}

TdmBase::~TdmBase() = default;

void TdmBase::LimparMsgs()
{
    MsgSucesso.clear();
    MsgErro.clear();
    MsgPergunta.clear();
    ComponenteFocus.clear();
    ComponenteClick.clear();
    TabFocus.clear();
    TabFocus2.clear();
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
    return ano;
}

QString TdmBase::unidade() const
{
    return grUnidIndex != 0 ? u"R$ 1000"_s : u"R$ 1"_s;
}

QString TdmBase::mensagemPeriodoNaoLancado()
{
    return u"A data final informada para calculo do relatório é maior que a ultima data encontrada nos "_s
        + QChar(13)
        + u"lançamentos do Diário MERUVA, esse quadro só poderá ser gerado no período informado após "_s
        + QChar(13) + u"efetuar os lançamentos de rotina para o mesmo período!"_s;
}

bool TdmBase::imprime(const QString &dataIniText, const QString &dataFimText, const QDate &dataIniDate,
    const QDate &dataFimDate)
{
    LimparMsgs();
    m_periodo.clear();

    // Dates reach the SQL only as literals built here, so a date that does not exist never
    // gets that far.
    if (!dataIniDate.isValid() || !dataFimDate.isValid()) {
        MsgErro = u"Data inválida."_s;
        ComponenteFocus = dataIniDate.isValid() ? u"evDataFim"_s : u"evDataIni"_s;
        return false;
    }

    WaitGuard wait(*m_presenter);
    if (m_definicao.atualizaCodigosReceita)
        wait.show();

    SqlClientDataSet &qrAtualiza = m_modulo.qrAtualiza;
    qrAtualiza.close();
    qrAtualiza.setCommandText(QString::fromUtf16(kSelectUltimaData));
    qrAtualiza.open();
    qrAtualiza.first();
    const QDate ultima = qrAtualiza.eof() ? QDate() : asDate(qrAtualiza.value(u"DATA"_s));
    qrAtualiza.close();

    // Only the month numbers are compared, not the years.
    if (!ultima.isValid() || dataFimDate.month() > ultima.month()) {
        MsgErro = mensagemPeriodoNaoLancado();
        ComponenteFocus = u"evDataFim"_s;
        return false;
    }

    wait.show();
    if (m_definicao.atualizaCodigosReceita) {
        // In a transaction of its own, committed before the snapshot starts: a print never
        // writes inside the read-only snapshot.
        qrAtualiza.setCommandText(QString::fromUtf16(kAtualizaCodreNumero));
        qrAtualiza.execute();
    }

    {
        // One state of the journal for the whole computation, even when postings are committed
        // meanwhile by the other modules of the suite.
        Tdm::ReadSnapshot snapshot(m_modulo);
        std::unique_ptr<FonteConsultas> fonte;
        if (estrategia == Estrategia::Memoria)
            fonte = std::make_unique<FonteConsultasMemoria>(*m_modulo.snapshotTransaction(), dataFimDate);
        else
            fonte = std::make_unique<FonteConsultasSql>(m_modulo.Conexao, m_modulo.snapshotTransaction());
        ContextoCalculo ctx(*fonte,
            { Ano, sqlDate(dataIniDate), sqlDate(dataFimDate), grUnidIndex != 0 ? 1000 : 1 }, OpcaoQuadro2);
        for (ClientDataSet *dataSet : resultDataSets()) {
            if (dataSet->active())
                dataSet->emptyDataSet();
        }
        m_definicao.gera(ctx, resultDataSets());
        m_comandos = fonte->comandosExecutados();
    }
    wait.close();

    m_periodo = u"Período: "_s + dataIniText + u"  até  "_s + dataFimText;
    m_presenter->showReport(*this, m_periodo);
    return true;
}
