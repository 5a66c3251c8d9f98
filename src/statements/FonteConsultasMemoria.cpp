/*
 * Answers statement queries from memory where it can. The first abre reads the journal, each
 * distinct text is evaluated once and its answer or refusal is cached, and a refused text goes to
 * the database in the same transaction. Answers share one dataset that is reloaded on each call.
 */
#include "FonteConsultasMemoria.h"

#include "AvaliadorConsulta.h"
#include "FbTransaction.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace {
Q_LOGGING_CATEGORY(lcMemoria, "ensino.memoria")
}

// The database fallback uses the same transaction, so its answers come from the same snapshot as
// the in-memory reads.
FonteConsultasMemoria::FonteConsultasMemoria(
    FbTransaction &transacao, const QDate &dataFim, QStringList prefixosConta)
    : m_leitura(transacao, std::move(prefixosConta))
    , m_banco(transacao.database(), &transacao)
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
    // Returns a null pointer for a text not yet answered.
    auto resposta = m_respostas.value(sql);
    // A refused text is not evaluated again; every later call sends it straight to the database.
    if (!resposta && !m_recusadas.contains(sql)) {
        QString motivo;
        if (auto r = tentaAvaliar(sql, m_leitura, &motivo)) {
            resposta = std::make_shared<const ResultadoMemoria>(std::move(*r));
            m_respostas.insert(sql, resposta);
        } else {
            m_recusadas.insert(sql);
            qCInfo(lcMemoria).noquote() << u"Consulta respondida pelo banco, não em memória (%1): %2"_s.arg(
                motivo, sql.simplified().left(300));
        }
    }
    if (!resposta)
        return m_banco.abre(sql);
    // Reloading overwrites the rows of the dataset returned by the previous call.
    m_resultado.carrega(resposta->campos, resposta->linhas);
    return m_resultado;
}
