#pragma once

#include <QList>
#include <QString>

class TdmBase;

// Writes computed statement modules (imprime succeeded) to one workbook, one sheet per module in
// the order given, each laid out as the statement's sheet says (QuadroReports::folha). The client's name
// comes from the main data module the statements were computed on. Returns false with *erro filled when it
// cannot (unknown statement, file not writable).
bool exportaPlanilha(const QList<TdmBase *> &quadros, const QString &arquivo, QString *erro);
