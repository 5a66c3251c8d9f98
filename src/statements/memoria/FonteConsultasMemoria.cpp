#include "FonteConsultasMemoria.h"

#include "AnalisadorSql.h"
#include "AvaliadorConsulta.h"

using namespace Qt::StringLiterals;

FonteConsultasMemoria::FonteConsultasMemoria(
    FbTransaction &transacao, const QDate &dataFim, LeituraMemoria::Forma forma, QStringList prefixosConta)
    : m_leitura(transacao, std::move(prefixosConta), forma)
    , m_dataFim(dataFim)
    , m_resultado(u"cdsClasse"_s)
{
}

FonteConsultasMemoria::~FonteConsultasMemoria() = default;

QStringList FonteConsultasMemoria::prefixosDosQuadros()
{
    return { u"111"_s, u"521"_s, u"522"_s, u"621"_s, u"622"_s, u"821"_s, u"853"_s, u"892"_s };
}

ClientDataSet &FonteConsultasMemoria::abre(const QString &sql)
{
    // The period's journal is read once, before anything else, whatever query comes first.
    m_leitura.diario(m_dataFim);
    auto resposta = m_respostas.value(sql);
    if (!resposta) {
        resposta = std::make_shared<const ResultadoMemoria>(avaliaConsulta(analisaConsulta(sql), m_leitura));
        m_respostas.insert(sql, resposta);
    }
    m_resultado.carrega(resposta->campos, resposta->linhas);
    return m_resultado;
}
