#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What sets one statement's period window apart from the others; the design is shared.
struct QuadroJanela {
    QString numero;       // "1", "5.1", ... as the statement catalog knows it
    QString classe;       // "TFrmQuadro1", ...
    QString nomeObjeto;   // "FrmQuadro1", ...: the list looks the window up by this name
    QString caption;      // "QUADRO 1"
    QStringList cabecalho; // header text, one entry per line
    bool redimensionavel = false; // sizeable with system buttons, else fixed without them
    QString topicoAjuda;  // empty: the window has no help button at all

    static const QList<QuadroJanela> &todas(); // in the order of the statement list
    static const QuadroJanela *find(const QString &numero); // nullptr when unknown
};
