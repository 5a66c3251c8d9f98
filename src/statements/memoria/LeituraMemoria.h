#pragma once

#include "ProvedorTabelas.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>

class FbQuery;
class FbTransaction;

// The reads one computation makes, all in the computation's snapshot transaction, each once:
// the journal up to a date (the period's end, and any other limit a query names), and every
// lookup table a query joins, read whole.
class LeituraMemoria : public ProvedorTabelas {
public:
    // How the journal read merges rows: by a GROUP BY on the server, or here from the raw rows.
    enum class Forma { AgrupadaNoServidor, AgrupadaNaMemoria };

    LeituraMemoria(FbTransaction &transacao, QStringList prefixosConta, Forma forma);
    ~LeituraMemoria() override;

    const DiarioMemoria &diario(const QDate &limite) override;
    const TabelaMemoria &tabela(const QString &nome) override;
    const IndiceJuncao &indice(const TabelaMemoria &tabela, const std::vector<int> &colunas) override;

    int comandosExecutados() const { return m_comandos; }
    qint64 linhasLidas() const { return m_linhasLidas; }

    // The journal columns the statements read besides the date and the amounts.
    static const QStringList &colunasDoDiario();

private:
    DiarioMemoria leDiario(const QDate &limite);
    void leLinhasAgrupando(FbQuery &q, DiarioMemoria &d, int nChaves);

    FbTransaction &m_transacao;
    QStringList m_prefixos;
    Forma m_forma;
    std::map<qint64, std::unique_ptr<DiarioMemoria>> m_diarios; // by the limit's Julian day
    QHash<QString, std::shared_ptr<TabelaMemoria>> m_tabelas;
    std::map<std::pair<const TabelaMemoria *, std::vector<int>>, std::unique_ptr<IndiceJuncao>> m_indices;
    int m_comandos = 0;
    qint64 m_linhasLidas = 0;
};
