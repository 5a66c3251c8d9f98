#pragma once

#include <QTextStream>

class ClientDataSet;

// Prints a dataset as an aligned text table for the terminal: one column per field, amounts
// right-aligned with two decimals, the rows in the dataset's cursor order.
class TableWriter {
public:
    TableWriter() = delete;

    static void write(ClientDataSet &dataSet, QTextStream &out);
};
