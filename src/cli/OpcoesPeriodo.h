#pragma once

#include "PedidoCalculo.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>

class Tdm;

// The options every computing command shares: the period, the unit, the database and the
// strategy, read and checked alike by `quadro`, `lote` and `conferencia`.
struct OpcoesPeriodo {
    QCommandLineOption inicio { QStringLiteral("inicio"), {}, QStringLiteral("DD/MM/AAAA") };
    QCommandLineOption fim { QStringLiteral("fim"), {}, QStringLiteral("DD/MM/AAAA") };
    QCommandLineOption unidade { QStringLiteral("unidade"), {}, QStringLiteral("1|1000"),
        QStringLiteral("1") };
    QCommandLineOption banco { QStringLiteral("banco"), {}, QStringLiteral("LOCAL") };
    QCommandLineOption estrategia { QStringLiteral("estrategia"), {}, QStringLiteral("sql|memoria") };

    QString local;

    void adiciona(QCommandLineParser &parser) const;
    // Parses `args`, given to command `comando` ("quadro", ...), with these options and the
    // command's own `opcoes`, one dash or two alike. The parser's error, or empty.
    QString analisa(QCommandLineParser &parser, const QString &comando,
        const QList<QCommandLineOption> &opcoes, const QStringList &args) const;
    // Fills the values after parsing, or says what is wrong with them. Without --estrategia,
    // the program's own setting.
    QString interpreta(const QCommandLineParser &parser);
    // The request the options make, for the exercise year of the database the command opened.
    PedidoCalculo pedido(Tdm &modulo) const;

private:
    PedidoCalculo m_pedido; // all but the year, which only the database knows
};
