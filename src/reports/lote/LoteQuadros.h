#pragma once

#include "CalculoPeriodo.h"
#include "ProgressoLote.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class GravacaoLote;
class Tdm;
class TdmBase;
struct DefinicaoQuadro;

// Several statements of one period computed together (one period check, one snapshot, one
// read) and written as one PDF per statement, CSVs per statement and one workbook with a sheet
// per statement, into whichever folders are given. A refused period writes nothing; the files
// of a batch appear together at the end or not at all (see GravacaoLote). Runs on any thread,
// as long as no other thread uses the main data module meanwhile.
class LoteQuadros {
public:
    struct Pedido {
        QList<const DefinicaoQuadro *> quadros; // in the order to compute and write them
        QString inicioTexto; // "01/01/2019", as the header shows it
        QString fimTexto;
        QDate inicio;
        QDate fim;
        int unidade = 1; // 1 or 1000
        EstrategiaCalculo estrategia = EstrategiaCalculo::Sql;
        QString ano; // the exercise year; empty: MEXER of the client record
        QString opcaoQuadro2 = QStringLiteral("O"); // the Quadro 2 forecast option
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
    // Both.
    Resultado executa();

    // The refusal or failure, lines joined by line feeds.
    QString mensagem() const { return m_mensagem; }
    // On a refusal, the date edit to focus ("evDataIni", "evDataFim").
    QString componenteFocus() const { return m_componenteFocus; }
    // The files written, in the order written.
    QStringList arquivos() const { return m_arquivos; }
    // The computed modules, in the order asked for.
    QList<TdmBase *> modulos() const;

    // "Quadro 5.1 - 01-01-2019 a 31-03-2019": the name of a statement's files, without extension.
    static QString nomeDoQuadro(const QString &numero, const QDate &inicio, const QDate &fim);
    // "Quadros - 01-01-2019 a 31-03-2019.xlsx": the batch's workbook.
    static QString nomeDaPlanilha(const QDate &inicio, const QDate &fim);

private:
    bool cancelado() const;
    void progride(ProgressoLote::Etapa etapa, int indice);
    bool gravaArquivos(GravacaoLote &gravacao);

    Tdm &m_modulo;
    Pedido m_pedido;
    std::vector<std::unique_ptr<TdmBase>> m_modulos;
    bool m_calculado = false;
    int m_passo = 0;
    QString m_mensagem;
    QString m_componenteFocus;
    QStringList m_arquivos;
};
