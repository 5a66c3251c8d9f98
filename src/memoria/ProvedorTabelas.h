#pragma once

#include "DiarioMemoria.h"
#include "TabelaMemoria.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <unordered_map>
#include <vector>

// Rows of a table by the values of some of its columns, for the equality joins of the queries.
using IndiceJuncao = std::unordered_map<QString, std::vector<int>>;

// The key an index files a value under: texts without their trailing blanks (as "=" compares
// them), numbers by their exact value. Empty for null, which joins nothing.
QString chaveDeValor(const ValorSql &v);

// Where an evaluation finds its rows: the journal read up to a date, the lookup tables read
// whole, and indexes on them. Everything it returns lives as long as the provider.
class ProvedorTabelas {
public:
    virtual ~ProvedorTabelas() = default;
    // The journal up to `limite` with at least the accounts starting with one of `contas`.
    virtual const DiarioMemoria &diario(const QDate &limite, const QStringList &contas) = 0;
    // Rows the server still tests a query's conditions on, and where a text it cannot read as a
    // number fails the query, though the date limit leaves them out of the sums: those of the
    // accounts of `lido` with no date (the limit is unknown for them, not false), and, read on
    // demand, those of `contas` dated past the limit (for a query that tests something before
    // its date). Null when the provider cannot say.
    virtual const DiarioMemoria *semData(const DiarioMemoria &lido) = 0;
    virtual const DiarioMemoria *depoisDoLimite(const DiarioMemoria &lido, const QStringList &contas) = 0;
    virtual const TabelaMemoria &tabela(const QString &nome) = 0;
    virtual const IndiceJuncao &indice(const TabelaMemoria &tabela, const std::vector<int> &colunas) = 0;
};
