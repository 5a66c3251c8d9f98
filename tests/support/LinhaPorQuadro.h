#pragma once

#include <QString>
#include <QStringList>
#include <QTest>

// The ten statements by the number the command line takes, in the order they are printed.
inline QStringList numerosDosQuadros()
{
    return { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
        QStringLiteral("5"), QStringLiteral("5.1"), QStringLiteral("6"), QStringLiteral("7"),
        QStringLiteral("8"), QStringLiteral("9") };
}

// For a test's _data function: one row per statement, named "Quadro N", with N in column "quadro".
inline void linhaPorQuadro()
{
    QTest::addColumn<QString>("quadro");
    for (const QString &quadro : numerosDosQuadros())
        QTest::newRow(qPrintable(QStringLiteral("Quadro ") + quadro)) << quadro;
}
