#pragma once

#include "PedidoCalculo.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>

class Tdm;
struct DefinicaoQuadro;

// The options every computing command shares: the period, the unit, the database and the
// strategy, read and checked alike by every command that computes.
struct OpcoesPeriodo {
    QCommandLineOption inicio { QStringLiteral("inicio"), {}, QStringLiteral("DD/MM/AAAA") };
    QCommandLineOption fim { QStringLiteral("fim"), {}, QStringLiteral("DD/MM/AAAA") };
    QCommandLineOption unidade { QStringLiteral("unidade"), {}, QStringLiteral("1|1000"),
        QStringLiteral("1") };
    QCommandLineOption banco { QStringLiteral("banco"), {}, QStringLiteral("LOCAL") };
    QCommandLineOption estrategia { QStringLiteral("estrategia"), {}, QStringLiteral("sql|memoria") };
    // The files a command writes are named alike by every command: each offers those it has,
    // a folder or a file as its usage says, among analisa()'s `opcoes`.
    QCommandLineOption csv { QStringLiteral("csv"), {}, QStringLiteral("DESTINO") };
    QCommandLineOption pdf { QStringLiteral("pdf"), {}, QStringLiteral("DESTINO") };
    QCommandLineOption xlsx { QStringLiteral("xlsx"), {}, QStringLiteral("DESTINO") };

    struct Destinos {
        QString csv;
        QString pdf;
        QString xlsx;
        bool nenhum() const { return csv.isEmpty() && pdf.isEmpty() && xlsx.isEmpty(); }
    };

    QString local;
    Destinos destinos; // empty where not asked

    void adiciona(QCommandLineParser &parser) const;
    // Parses `args`, given to command `comando` ("quadro", ...), with these options and the
    // command's own `opcoes`, one dash or two alike. A command that names one statement
    // (`quadro`, `linhas`) passes `quadro` to receive it; any other takes no positional
    // argument. The parser's error or what is wrong with the positional arguments, or empty.
    QString analisa(QCommandLineParser &parser, const QString &comando,
        const QList<QCommandLineOption> &opcoes, const QStringList &args,
        const DefinicaoQuadro **quadro = nullptr) const;
    // Fills the values after parsing, or says what is wrong with them. Without --estrategia,
    // the program's own setting.
    QString interpreta(const QCommandLineParser &parser);
    // The request the options make, for the exercise year of the database the command opened.
    PedidoCalculo pedido(Tdm &modulo) const;

private:
    PedidoCalculo m_pedido; // all but the year, which only the database knows
};
