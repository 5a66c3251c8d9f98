#pragma once

#include "ClientDataSet.h"

// A client dataset that takes the rows of a query computed in memory, as a query dataset takes
// the rows the database sends (same field definitions, same conversion of values).
class ResultadoDataSet : public ClientDataSet {
public:
    using ClientDataSet::ClientDataSet;

    void carrega(std::vector<FieldDef> campos, std::vector<std::vector<QVariant>> linhas)
    {
        close();
        loadRows(std::move(campos), std::move(linhas));
        first();
    }
};
