#pragma once

#include "DemoDatabase.h"
#include "FbDatabase.h"

#include <QString>
#include <QTemporaryDir>

// The demonstration exercise with its minimum journal, the one the reference results are computed
// on (every statement finds rows in every quarter, so every query is sent), created as
// KOLV2019.FDB in `pasta`: its path.
inline QString demonstracaoMinima(const QTemporaryDir &pasta)
{
    const QString caminho = pasta.filePath(QStringLiteral("KOLV2019.FDB"));
    DemoDatabase::Options opcoes;
    opcoes.rows = 0;
    DemoDatabase::create(caminho, opcoes);
    return caminho;
}

// The same, attached to `db` with the suite's account.
inline void abreDemonstracaoMinima(FbDatabase &db, const QTemporaryDir &pasta)
{
    FbConnectParams parametros;
    parametros.location = demonstracaoMinima(pasta);
    db.attach(parametros);
}
