#pragma once

#include "ProvedorTabelas.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

class FbQuery;
class FbTransaction;

// The reads one computation makes, all in the computation's snapshot transaction, each once:
// the journal of the accounts the statements read, its rows up to a date (the period's end, and
// any other limit a query names) merged for the answers, those without a date kept apart for
// the conversion checks (and on demand those past the date); and every lookup table a query
// joins, read whole.
class LeituraMemoria : public ProvedorTabelas {
public:
    LeituraMemoria(FbTransaction &transacao, QStringList prefixosConta);
    ~LeituraMemoria() override;

    // The first read is the computation's: every account prefix the object was given. A later
    // read up to another date (an opening balance) takes only the accounts its query names.
    // The result may lack `contas` only when it is the computation's read.
    const DiarioMemoria &diario(const QDate &limite, const QStringList &contas) override;
    const DiarioMemoria &diario(const QDate &limite) { return diario(limite, m_prefixos); }
    const DiarioMemoria *semData(const DiarioMemoria &lido) override;
    const DiarioMemoria *depoisDoLimite(const DiarioMemoria &lido, const QStringList &contas) override;
    const TabelaMemoria &tabela(const QString &nome) override;
    const IndiceJuncao &indice(const TabelaMemoria &tabela, const std::vector<int> &colunas) override;

    // The computation's read that also keeps, for each merged row, how many journal rows it
    // merged and the first of them by id (the period check lists them).
    const DiarioMemoria &diarioComLancamentos(const QDate &limite, int primeirosPorGrupo);

    // Asked before the first read: the computation's read keeps each row's posting month, so
    // that the journal up to any month-end it holds is taken from it, merged again, instead of
    // being read again. What it cannot give exactly (a date inside a month, accounts it lacks)
    // is read from the database as without it.
    void guardaMeses() { m_guardaMeses = true; }
    // Journal reads up to a month-end taken from the computation's read.
    int diariosDerivados() const { return m_derivados; }

    int comandosExecutados() const { return m_comandos; }
    qint64 linhasLidas() const { return m_linhasLidas; }

    // The journal columns the statements read besides the date and the amounts.
    static const QStringList &colunasDoDiario();
    // The journal read's SQL: the date limit, then `contas` account prefixes as parameters; the
    // rows up to the limit and those without a date, or (`depois`) those past it.
    static QString consultaDoDiario(qsizetype contas, bool comLancamentos, bool depois = false);

private:
    std::unique_ptr<DiarioMemoria> leDiario(const QDate &limite, const QStringList &prefixos,
        bool comLancamentos, bool depois = false, bool porMes = false);
    void leLinhasAgrupando(
        FbQuery &q, DiarioMemoria &d, DiarioMemoria &sombra, int nChaves, bool comLancamentos, bool porMes);
    bool derivavel(const QDate &limite, const QStringList &contas) const;
    std::unique_ptr<DiarioMemoria> deriva(const QDate &limite);

    FbTransaction &m_transacao;
    QStringList m_prefixos;
    std::vector<std::unique_ptr<DiarioMemoria>> m_diarios;
    bool m_guardaMeses = false;
    // The computation's read with each row's month (columns kColunaMes and kColunaCombinacao),
    // which the month-ends are derived from; never answers a query itself.
    std::unique_ptr<DiarioMemoria> m_porMes;
    int m_derivados = 0;
    std::map<const DiarioMemoria *, std::unique_ptr<DiarioMemoria>> m_semData;
    std::map<const DiarioMemoria *, const DiarioMemoria *> m_semDataDerivado;
    std::map<std::pair<QDate, QStringList>, std::unique_ptr<DiarioMemoria>> m_depois;
    QHash<QString, std::shared_ptr<TabelaMemoria>> m_tabelas;
    std::map<std::pair<const TabelaMemoria *, std::vector<int>>, std::unique_ptr<IndiceJuncao>> m_indices;
    int m_primeirosPorGrupo = 0;
    int m_comandos = 0;
    qint64 m_linhasLidas = 0;
};
