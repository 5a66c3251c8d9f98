#pragma once

#include <QString>

class ClientDataSet;
class LeituraMemoria;

// Where one computation's statement queries are answered: the database itself (the reference
// path), or an evaluation in memory over one read of the journal. Every generator sends its SQL
// text here and reads the rows back, so both answer the same texts.
class FonteConsultas {
public:
    virtual ~FonteConsultas() = default;

    // Runs one statement query and returns its rows positioned on the first one. The dataset
    // stays valid until the next call. Database errors propagate as EnsinoError.
    virtual ClientDataSet &abre(const QString &sql) = 0;

    // SQL statements this source sent to the database so far (the benchmarks report it).
    virtual int comandosExecutados() const = 0;

    // The reads the queries are answered from, when they are answered in memory.
    virtual LeituraMemoria *leituraMemoria() { return nullptr; }
};
