/*
 * Records each query answer a computation reads, then replays those answers later, optionally with
 * amounts moved. FonteGravadora passes each text to the real source and copies its rows into
 * RespostasGravadas, whose index maps each text to its position. FonteRepetidora looks the same
 * text up, marks that position as asked, and returns a copy of the rows with every matching
 * Perturbacao added.
 */
#include "RespostasGravadas.h"

#include "ClientDataSet.h"

using namespace Qt::StringLiterals;

int RespostasGravadas::acrescenta(const QString &sql, ClientDataSet &resposta)
{
    // A text already recorded keeps its first rows and position, and the dataset is not read
    // again.
    if (auto achou = indice.constFind(sql); achou != indice.cend())
        return *achou;
    RespostaGravada gravada;
    gravada.sql = sql;
    for (int i = 0; i < resposta.fieldCount(); ++i)
        gravada.campos.push_back(resposta.fieldDef(i));
    for (resposta.first(); !resposta.eof(); resposta.next()) {
        std::vector<QVariant> linha;
        linha.reserve(gravada.campos.size());
        for (const FieldDef &campo : gravada.campos)
            linha.push_back(resposta.value(campo.name));
        gravada.linhas.push_back(std::move(linha));
    }
    // Rewinds so the caller reads the answer from its first row, as if it had never been copied.
    resposta.first();
    respostas.push_back(std::move(gravada));
    const int posicao = int(respostas.size()) - 1;
    indice.insert(sql, posicao);
    return posicao;
}

ClientDataSet &FonteGravadora::abre(const QString &sql)
{
    ClientDataSet &resposta = m_fonte.abre(sql);
    m_gravadas.acrescenta(sql, resposta);
    return resposta;
}

FonteRepetidora::FonteRepetidora(const RespostasGravadas &gravadas, int divisor)
    : m_gravadas(gravadas)
    , m_divisor(divisor)
    , m_resultado(u"cdsClasse"_s)
{
}

ClientDataSet &FonteRepetidora::abre(const QString &sql)
{
    const auto achou = m_gravadas.indice.constFind(sql);
    if (achou == m_gravadas.indice.cend()) {
        // Only in tolerant mode does an unrecorded text get an answer, with no fields and no rows;
        // otherwise the replay stops.
        if (!tolerante)
            throw TextoNaoGravado { sql };
        m_resultado.carrega({}, {});
        return m_resultado;
    }
    const int posicao = *achou;
    m_pedidas.insert(posicao);
    const RespostaGravada &gravada = m_gravadas.respostas[size_t(posicao)];
    // The rows are copied, so perturbations never change the recorded answer. A weight of 2 with
    // divisor 100 adds 200 to the field.
    std::vector<std::vector<QVariant>> linhas = gravada.linhas;
    for (const Perturbacao &p : m_perturbacoes) {
        if (p.resposta != posicao)
            continue;
        for (const auto &[linha, peso] : p.pesos) {
            QVariant &valor = linhas[size_t(linha)][size_t(p.campo)];
            valor = QVariant(valor.toDouble() + peso * m_divisor);
        }
    }
    // One dataset serves every call, so the next abre refills the reference returned here.
    m_resultado.carrega(gravada.campos, std::move(linhas));
    return m_resultado;
}
