/*
 * Builds the two setups of the test module: the default one connects the Tdm to a fresh
 * TestDatabase, and the demonstration one creates a demonstration database file in a temporary
 * folder of its own and connects to it as SYSDBA. m_path is taken from whichever of the two owns
 * the file.
 */
#include "ModuloDeTeste.h"

#include "DemoDatabase.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

ModuloDeTeste::ModuloDeTeste()
    : m_database(std::make_unique<TestDatabase>())
    , m_path(m_database->path())
{
    m_module.connectTo(m_database->params());
}

ModuloDeTeste::ModuloDeTeste(Demonstracao, int linhas)
    : m_pasta(std::make_unique<QTemporaryDir>(TestDatabase::tempBase() + u"/demo-XXXXXX"_s))
    , m_path(m_pasta->filePath(u"KOLV2019.FDB"_s))
{
    DemoDatabase::Options options;
    // Zero or a negative count keeps the options' default row count.
    if (linhas > 0)
        options.rows = linhas;
    DemoDatabase::create(m_path, options);
    FbConnectParams params;
    params.location = m_path;
    params.user = u"SYSDBA"_s;
    m_module.connectTo(params);
}

std::unique_ptr<ModuloDeTeste> ModuloDeTeste::demonstracao(int linhas)
{
    // Plain new, because std::make_unique cannot reach the private constructor.
    return std::unique_ptr<ModuloDeTeste>(new ModuloDeTeste(Demonstracao {}, linhas));
}

// The module lets go of the file before the folder holding it is removed.
ModuloDeTeste::~ModuloDeTeste()
{
    m_module.Conexao.detach();
}

TestDatabase &ModuloDeTeste::database()
{
    // Only the demonstration constructor leaves m_database null.
    if (!m_database)
        throw std::logic_error("the demonstration module has no empty test database");
    return *m_database;
}

QString ModuloDeTeste::path() const
{
    return m_path;
}

QString ModuloDeTeste::pastaArquivos()
{
    if (!m_arquivos) {
        m_arquivos = std::make_unique<QTemporaryDir>(TestDatabase::tempBase() + u"/arquivos-XXXXXX"_s);
        // A folder that failed stays in m_arquivos, so later calls return empty without trying
        // again, and the module's pastaArquivos is never set.
        if (m_arquivos->isValid())
            m_module.pastaArquivos = m_arquivos->path() + u'/';
    }
    return m_arquivos->isValid() ? m_arquivos->path() : QString();
}
