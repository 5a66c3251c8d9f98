#pragma once

#include <QChar>
#include <QString>

// Where this copy of the program runs and how paths of this machine are written.
// The configuration functions take it as a parameter so that the same logic serves both path
// conventions of the suite's configuration files: "\" (files written for Windows
// workstations) and "/" (this platform).
struct InstalacaoLocal {
    QString pastaExecutavel; // ends with `separador`
    QChar separador;

    // The running program: its executable's folder and this platform's separator.
    static InstalacaoLocal programa();

    // `caminho` in the form the file system of this machine takes.
    QString caminhoSistema(const QString &caminho) const;
};
