#pragma once

#include "Tdm.h"
#include "TestDatabase.h"

#include <QTemporaryDir>
#include <memory>

// A main data module connected to a database of the test's own, the way a front end hands one
// to what it opens: an empty database with the schema (database() fills it), or the
// demonstration exercise with a journal for every statement.
class ModuloDeTeste {
public:
    ModuloDeTeste(); // not copied: the module holds a connection
    ~ModuloDeTeste();

    // The demonstration exercise of 2019 in a folder of its own; `linhas` journal rows (0: the
    // demonstration's own size). The small variants take about a second to create.
    static std::unique_ptr<ModuloDeTeste> demonstracao(int linhas = 0);

    Tdm &module() { return m_module; }
    // The empty database the default constructor made; the demonstration has none.
    TestDatabase &database();
    // Where the module is connected.
    QString path() const;
    // A folder of its own for the files on disk the module reads and writes beside the database
    // (the signature file of older versions), made at the first call and set as the module's
    // pastaArquivos; removed with the object. Empty when the folder could not be made.
    QString pastaArquivos();

private:
    struct Demonstracao { };
    explicit ModuloDeTeste(Demonstracao, int linhas);

    std::unique_ptr<TestDatabase> m_database;
    std::unique_ptr<QTemporaryDir> m_pasta;
    std::unique_ptr<QTemporaryDir> m_arquivos;
    QString m_path;
    Tdm m_module;
};
