#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

// Runs one ensino-cli command in this process, as the tests of the commands call it: "@BANCO@"
// in the arguments stands for the test's database; what it writes is returned when asked for.
template <class Comando>
int executaComando(Comando comando, QStringList args, const QString &banco, QString *out, QString *err)
{
    args.replaceInStrings(QStringLiteral("@BANCO@"), banco);
    QString outText;
    QString errText;
    QTextStream outStream(&outText);
    QTextStream errStream(&errText);
    const int status = comando(args, outStream, errStream);
    outStream.flush();
    errStream.flush();
    if (out)
        *out = outText;
    if (err)
        *err = errText;
    return status;
}
