#pragma once

#include "AssinaturasRelatorio.h"
#include "DefinicaoQuadro.h"
#include "PageModel.h"
#include "PedidoCalculo.h"
#include "ProgressoLote.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class GravacaoLote;
class LeituraMemoria;
class Tdm;
class TdmBase;

// Several statements of one period, and the period check if asked, computed together (one
// period check, one snapshot, one read) and written as one PDF per statement, CSVs per
// statement and one workbook with a sheet per statement, into whichever folders are given; or
// laid out for one preview. A refused period writes nothing; the files of a batch appear
// together at the end or not at all (see GravacaoLote). Runs on any thread, as long as no
// other thread uses the main data module meanwhile: it asks the user nothing, the signatures
// come decided in the request.
class LoteQuadros {
public:
    struct Pedido {
        QList<const DefinicaoQuadro *> quadros; // in the order to compute and write them
        bool conferencia = false; // the period check too, after the statements
        PedidoCalculo calculo; // the period, unit, strategy and year, handed on as they are
        // What every report of the batch signs with, decided before it starts (see
        // Tdm::AssinaturasDoLote); the default signs nothing.
        AssinaturasRelatorio assinaturas;
        bool visualizar = false; // lay the reports out for one preview (paginas()) instead of writing
        QString pastaPdf; // empty: no PDFs
        QString pastaCsv; // empty: no CSVs
        QString pastaPlanilha; // empty: no workbook
    };

    enum class Resultado { Feito, Recusado, Cancelado, Falhou };

    LoteQuadros(Tdm &modulo, Pedido pedido);
    ~LoteQuadros();
    LoteQuadros(const LoteQuadros &) = delete;
    LoteQuadros &operator=(const LoteQuadros &) = delete;

    // Heard at each step, on the thread that runs the batch.
    std::function<void(const ProgressoLote &)> aoProgredir;
    // Asked before every query and before every file; true gives the batch up.
    const std::atomic<bool> *cancelar = nullptr;

    // Computes every statement. Database errors propagate as EnsinoError.
    Resultado calcula();
    // Writes the files of the computed statements.
    Resultado grava();
    // Lays the computed reports out one after the other, for one preview.
    Resultado monta();
    // calcula, then monta or grava as the request says.
    Resultado executa();

    // The refusal or failure, lines joined by line feeds.
    QString mensagem() const { return m_mensagem; }
    // On a refusal, the date it is about.
    std::optional<CampoPeriodo> campoRecusado() const { return m_campoRecusado; }
    // The files written, in the order written.
    QStringList arquivos() const { return m_arquivos; }
    // What a batch that wrote its files says at the end: how many, where, of what kind, and
    // whether the PDFs are signed and by whom.
    QString resumo() const;
    // The computed modules, in the order asked for, the period check last.
    QList<TdmBase *> modulos() const;
    // Those of them a workbook has sheets for: the statements.
    QList<TdmBase *> modulosDaPlanilha() const;
    // After monta(): the pages of every report in order, each report numbered from its page 1,
    // and a caption per page ("Quadro 5.1 - p. 2").
    const PageModel &paginas() const { return m_paginas; }
    const QStringList &rotulosPaginas() const { return m_rotulos; }

    // "Quadro 5.1 - 01-01-2019 a 31-03-2019": the name of a statement's files, without extension;
    // the period check's are "Conferência - 01-01-2019 a 31-03-2019".
    static QString nomeDoQuadro(const QString &numero, const QDate &inicio, const QDate &fim);
    // "Quadros - 01-01-2019 a 31-03-2019.xlsx": the batch's workbook.
    static QString nomeDaPlanilha(const QDate &inicio, const QDate &fim);
    // "Quadro 5.1", "Conferência": a statement as the batch names it to the user.
    static QString nomeParaUsuario(const QString &numero);

private:
    bool cancelado() const;
    void progride(ProgressoLote::Etapa etapa, int indice);
    void leDiario(LeituraMemoria &leitura);
    bool gravaArquivos(GravacaoLote &gravacao);

    Tdm &m_modulo;
    Pedido m_pedido;
    std::optional<DefinicaoQuadro> m_definicaoConferencia; // outlives its module
    std::vector<std::unique_ptr<TdmBase>> m_modulos;
    bool m_calculado = false;
    int m_passo = 0;
    QString m_mensagem;
    std::optional<CampoPeriodo> m_campoRecusado;
    QStringList m_arquivos;
    PageModel m_paginas;
    QStringList m_rotulos;
};
