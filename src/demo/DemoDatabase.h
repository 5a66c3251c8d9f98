#pragma once

#include <QString>

struct FbConnectParams;

// A new database with the schema and, unless asked for an empty one, a synthetic exercise of a
// mid-size municipality: companies, client record and logo, revenue codes, sources, earmarks,
// budget lines, commitments, bank accounts and a journal that gives every statement something
// to show in every quarter. Used by "ensino-cli criar-base" for demonstrations and benchmarks.
class DemoDatabase {
public:
    struct Options {
        int year = 2019;
        qint64 rows = 20000; // journal rows; a small count is raised to the journal's minimum
        bool empty = false; // registers only, no journal
    };
    struct Result {
        qint64 journalRows = 0;
        qint64 loadMs = 0; // inserting the journal
        qint64 indexMs = 0; // indexing it afterwards
        qint64 totalMs = 0;
    };

    // The most journal rows criar-base makes (about 1.5 GB of database).
    static constexpr qint64 MaximoLinhas = 10'000'000;

    // Creates the file; EnsinoError when it exists, `path` names no file (it ends in a
    // separator) or the engine fails. The database is built under a temporary name in the same
    // folder (see Temporarios) and renamed only when complete, indexed and with forced writes;
    // a failed run or one ended by a signal removes its temporary, and a killed run's is removed
    // by the next run that writes to the folder.
    static Result create(const QString &path, const Options &options);
    // Whether `path` ends in the name of a file, not in a separator or "." / "..".
    static bool nomeiaArquivo(const QString &path);

    // Off lets the engine leave writing to the operating system instead of waiting for every
    // page to reach the disk: several times faster on loads, right for throw-away databases and
    // for the load itself. The database must not be attached by anyone else at that moment.
    static void setForcedWrites(const FbConnectParams &params, bool on);

    // The client's logo: a small PNG drawn in code.
    static QByteArray logoPng();

private:
    static void confereCompleta(const FbConnectParams &params);
};
