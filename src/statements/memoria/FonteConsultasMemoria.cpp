/*
 * Answers statement queries from memory. The journal is read once, up to the period's end, and
 * each text is parsed and evaluated once. Its rows are then cached by that text.
 */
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
    return { u"11111"_s, u"521"_s, u"5221"_s, u"6212"_s, u"6213"_s, u"62213"_s, u"8211"_s, u"8532"_s,
        u"89211"_s };
}

ClientDataSet &FonteConsultasMemoria::abre(const QString &sql)
{
    // The period's journal is read once, before anything else, whatever query comes first.
    m_leitura.diario(m_dataFim);
    // Results are cached as shared const objects, so a repeated text reuses its rows without being
    // evaluated again.
    auto resposta = m_respostas.value(sql);
    if (!resposta) {
        resposta = std::make_shared<const ResultadoMemoria>(avaliaConsulta(analisaConsulta(sql), m_leitura));
        m_respostas.insert(sql, resposta);
    }
    // Every call reloads the same dataset, so the returned reference holds only the latest answer.
    m_resultado.carrega(resposta->campos, resposta->linhas);
    return m_resultado;
}
