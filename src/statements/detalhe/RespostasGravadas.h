#pragma once

#include "DataSetField.h"
#include "FonteConsultas.h"
#include "ResultadoDataSet.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <vector>

// One answer of a statement query as the computation read it.
struct RespostaGravada {
    QString sql;
    std::vector<FieldDef> campos;
    std::vector<std::vector<QVariant>> linhas;
};

// The answers of one computation, each text once (a text asked again in one snapshot gets the
// same rows).
struct RespostasGravadas {
    std::vector<RespostaGravada> respostas;
    QHash<QString, int> indice; // text -> position in respostas

    int acrescenta(const QString &sql, ClientDataSet &resposta);
};

// Passes each query to the computation's own source and keeps its answer.
class FonteGravadora : public FonteConsultas {
public:
    FonteGravadora(FonteConsultas &fonte, RespostasGravadas &gravadas)
        : m_fonte(fonte)
        , m_gravadas(gravadas)
    {
    }
    ClientDataSet &abre(const QString &sql) override;
    int comandosExecutados() const override { return m_fonte.comandosExecutados(); }
    LeituraMemoria *leituraMemoria() override { return m_fonte.leituraMemoria(); }

private:
    FonteConsultas &m_fonte;
    RespostasGravadas &m_gravadas;
};

// Added to one amount field of one recorded answer: a weight per answer row, in the statement's
// unit (the replay multiplies it by the divisor, so that the row moves the statement by it).
struct Perturbacao {
    int resposta = -1;
    int campo = -1;
    std::vector<std::pair<int, double>> pesos; // answer row, weight
};

// Thrown by the replay when a statement asks a text the computation never sent.
struct TextoNaoGravado {
    QString sql;
};

// Answers the statements again from the recorded answers, optionally with some amounts moved.
// Asking a text that was not recorded throws TextoNaoGravado, unless `tolerante`, which answers
// it with no rows (used only to learn which statement asks a text first).
class FonteRepetidora : public FonteConsultas {
public:
    FonteRepetidora(const RespostasGravadas &gravadas, int divisor);

    void perturba(std::vector<Perturbacao> perturbacoes) { m_perturbacoes = std::move(perturbacoes); }
    bool tolerante = false;

    ClientDataSet &abre(const QString &sql) override;
    int comandosExecutados() const override { return 0; }

    // The answers asked since the last clear.
    const QSet<int> &pedidas() const { return m_pedidas; }
    void limpaPedidas() { m_pedidas.clear(); }

private:
    const RespostasGravadas &m_gravadas;
    int m_divisor;
    std::vector<Perturbacao> m_perturbacoes;
    QSet<int> m_pedidas;
    ResultadoDataSet m_resultado;
};
