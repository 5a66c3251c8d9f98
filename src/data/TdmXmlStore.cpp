#include "EnsinoError.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "Tdm.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

const QString ImportadoPrefix = u"_IMPORTADO_"_s;

// Folder and name of a path written with either separator: the legacy files were named with
// Windows paths, the program runs with "/".
qsizetype fimDaPasta(const QString &FileName)
{
    return qMax(FileName.lastIndexOf(u'/'), FileName.lastIndexOf(u'\\')) + 1;
}

} // namespace

QString Tdm::ChaveXmlDb(const QString &FileName)
{
    return FileName.mid(fimDaPasta(FileName)).toUpper();
}

void Tdm::gravaXmlDb(const QString &chave, const QByteArray &bytes)
{
    // Always a transaction of its own: a read snapshot of a computation may be open on the
    // connection, and the write must be committed (or undone) here, whatever the caller holds.
    FbTransaction transaction(Conexao);
    FbQuery query(transaction,
        u"UPDATE OR INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES (:NOME, :ARQUIVO) "
        "MATCHING (NOMEARQUIVO)"_s);
    query.bind(u"NOME"_s, chave);
    query.bind(u"ARQUIVO"_s, bytes);
    query.execute();
    transaction.commit(); // a failure above leaves through the destructor's rollback
}

void Tdm::marcaImportado(const QString &FileName)
{
    const qsizetype cut = fimDaPasta(FileName);
    const QString destino = FileName.left(cut) + ImportadoPrefix + FileName.mid(cut);
    if (!QFile::exists(FileName))
        return;
    // An older imported copy gives way: a file left under its own name would be imported again
    // on every load and overwrite what the user confirmed since.
    if (QFile::exists(destino))
        QFile::remove(destino);
    QFile::rename(FileName, destino); // a failed move is not an error of the store
}

void Tdm::ImportaXmlDoDisco(const QString &FileName)
{
    if (fimDaPasta(FileName) == 0)
        return; // not a legacy file of any database's folder (see ArquivoAssinatura)
    QFile file(FileName);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    file.close();
    gravaXmlDb(ChaveXmlDb(FileName), bytes);
    marcaImportado(FileName);
}

void Tdm::SAVE_XML_DB(ClientDataSet &DataSet, const QString &FileName)
{
    if (!DataSet.active() || DataSet.isEmpty())
        return;
    if (DataSet.state() != ClientDataSet::State::Browse)
        DataSet.post();
    gravaXmlDb(ChaveXmlDb(FileName), DataSet.saveToXml());
    cdsXML_DB.close(); // the next read sees the committed row
    marcaImportado(FileName);
}

QByteArray Tdm::LeXmlDb(const QString &FileName)
{
    ImportaXmlDoDisco(FileName);
    cdsXML_DB.close();
    cdsXML_DB.setParam(u"NOME"_s, ChaveXmlDb(FileName));
    cdsXML_DB.open();
    const QByteArray packet
        = cdsXML_DB.isEmpty() ? QByteArray() : cdsXML_DB.value(u"ARQUIVO"_s).toByteArray();
    cdsXML_DB.close();
    return packet;
}

void Tdm::LOAD_XML_DB(ClientDataSet &DataSet, const QString &FileName)
{
    const QByteArray packet = LeXmlDb(FileName);
    // A row without bytes holds no packet to read: the dataset stays as it was, as with no row.
    if (!packet.isEmpty())
        DataSet.loadFromXml(packet);
}

bool Tdm::XML_DB_EXISTE(const QString &FileName)
{
    ImportaXmlDoDisco(FileName);
    cdsXML_DB.close();
    cdsXML_DB.setParam(u"NOME"_s, ChaveXmlDb(FileName));
    cdsXML_DB.open();
    return !cdsXML_DB.isEmpty() && !cdsXML_DB.asString(u"NOMEARQUIVO"_s).isEmpty();
}
