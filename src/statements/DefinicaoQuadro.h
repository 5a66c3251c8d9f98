#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class ClientDataSet;
class ContextoCalculo;

// Everything that makes one statement: the one place the command line, the statement list,
// the period windows, the report registry and the help read it from.
struct DefinicaoQuadro {
    // The result datasets of one computation, in the order of `dataSets`.
    using Resultado = QList<ClientDataSet *>;

    QString numero; // "1", "5.1", ...: how the command line and the reports name it
    QString modulo; // "TdmQuadro1", ...: the statement's print module
    QString titulo; // the title in the statement list
    QStringList dataSets; // result datasets in report order ("cdsQ1", ...)

    // The period window.
    QString classe; // "TFrmQuadro1", ...
    QString nomeObjeto; // "FrmQuadro1", ...: the list looks the window up by this name
    QString caption; // "QUADRO 1": also the statement's caption in the list
    QStringList cabecalho; // the statement's title, one entry per line of the period window
    bool redimensionavel = false; // sizeable with system buttons, else fixed without them
    QString topicoAjuda; // empty: the window has no help button at all

    // Field definitions the report needs before the first computation (may be null).
    std::function<void(const Resultado &resultado)> preparaDataSets;
    // Runs the generator operations into the result datasets, then whatever ordering or
    // filtering the report reads them in.
    std::function<void(ContextoCalculo &ctx, const Resultado &resultado)> gera;
    // Quadro 1 rebuilds the revenue codes' numeric form (RECTAB.CODRENUMERO) before computing,
    // committed on its own before the read snapshot starts; its wait window goes up before the
    // posting check.
    bool atualizaCodigosReceita = false;
    // The journal accounts (P.BALCO prefixes) its computation reads, the statements it is built
    // from included: computed in memory, the journal read takes only these. Empty: every
    // account any statement reads.
    QStringList contas;

    // The title as the printed report and the workbook show it: the window's first line is the
    // title, the others (broken for the window's width) make one subtitle.
    QString tituloRelatorio() const { return cabecalho.value(0); }
    QString subtituloRelatorio() const { return cabecalho.mid(1).join(u' '); }
    // The whole header on one line.
    QString tituloUmaLinha() const { return cabecalho.join(u' '); }

    static const QList<DefinicaoQuadro> &todas(); // in the order of the statement list
    static const DefinicaoQuadro *find(const QString &numero); // nullptr when unknown
    static const DefinicaoQuadro *porModulo(const QString &modulo); // nullptr when unknown
    static QStringList numeros();
};
