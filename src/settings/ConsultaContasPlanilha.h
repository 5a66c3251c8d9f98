#pragma once

#include <QString>

class ClientDataSet;

// The account consultation's grid as a spreadsheet: the grid's columns, dates as dates, the
// committed amount as a number and its total at the end.
class ConsultaContasPlanilha {
public:
    ConsultaContasPlanilha() = delete;

    // Returns false with *erro filled when the file cannot be written.
    static bool exporta(ClientDataSet &cdsConsulta, const QString &arquivo, QString *erro);
};
