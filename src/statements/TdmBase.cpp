#include "TdmBase.h"

#include "ClientDataSet.h"
#include "Tdm.h"

#include <QVariant>

using namespace Qt::StringLiterals;

namespace {

constexpr auto kSelectUltimaData = uR"(SELECT MAX(DATAE) AS "DATA" FROM CONDIA_TCE)";
constexpr auto kSelectEmpresa = u"select empresa from cadcli";
constexpr auto kSelectAno = u"select MEXER from CADCLI";

// The wait window is taken down on every way out of a print: refusal, error or success.
class WaitGuard
{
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

TdmBase::TdmBase()
{
    if (dm != nullptr)
        _Log.setConexaoProjeto(&dm->Conexao);
    if (dm != nullptr && dm->Conexao.isAttached()) {
        dm->cdsAux.close();
        dm->cdsAux.setCommandText(QString::fromUtf16(kSelectEmpresa));
        dm->cdsAux.open();
        dm->cdsAux.first();
        KOLV_EMPRESA = dm->cdsAux.eof() ? QString() : dm->cdsAux.fieldByName(u"Empresa"_s).asString();
        dm->cdsAux.close();
    }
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

QString TdmBase::anoDoCliente()
{
    dm->cdsAux.close();
    dm->cdsAux.setCommandText(QString::fromUtf16(kSelectAno));
    dm->cdsAux.open();
    dm->cdsAux.first();
    const QString ano = dm->cdsAux.eof() ? QString() : dm->cdsAux.fieldByName(u"MEXER"_s).asString().trimmed();
    dm->cdsAux.close();
    return ano;
}

QString TdmBase::unidade() const
{
    return grUnidIndex != 0 ? u"R$ 1000"_s : u"R$ 1"_s;
}

QString TdmBase::mensagemPeriodoNaoLancado()
{
    return u"A data final informada para calculo do relatório é maior que a ultima data encontrada nos "_s
        + QChar(13) + u"lançamentos do Diário MERUVA, esse quadro só poderá ser gerado no período informado após "_s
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
    if (aguardeAntesDoTeste())
        wait.show();

    dm->qrAtualiza.close();
    dm->qrAtualiza.setCommandText(QString::fromUtf16(kSelectUltimaData));
    dm->qrAtualiza.open();
    dm->qrAtualiza.first();
    const QDate ultima = dm->qrAtualiza.eof() ? QDate() : asDate(dm->qrAtualiza.value(u"DATA"_s));
    dm->qrAtualiza.close();

    // Only the month numbers are compared, not the years.
    if (!ultima.isValid() || dataFimDate.month() > ultima.month()) {
        MsgErro = mensagemPeriodoNaoLancado();
        ComponenteFocus = u"evDataFim"_s;
        return false;
    }

    wait.show();
    atualizaBase();

    {
        // One state of the journal for the whole computation, even when postings are committed
        // meanwhile by the other modules of the suite.
        Tdm::ReadSnapshot snapshot(*dm);
        defineParametros({Ano, sqlDate(dataIniDate), sqlDate(dataFimDate), grUnidIndex != 0 ? 1000 : 1});
        for (ClientDataSet *dataSet : resultDataSets()) {
            if (dataSet->active())
                dataSet->emptyDataSet();
        }
        geraQuadro();
        depoisDeGerar();
    }
    wait.close();

    m_periodo = u"Período: "_s + dataIniText + u"  até  "_s + dataFimText;
    m_presenter->showReport(*this, m_periodo);
    return true;
}
