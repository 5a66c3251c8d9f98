#include "ClientDataSet.h"

#include "EnsinoError.h"

// Placeholder bodies so that the other modules can link; the real dataset follows.

struct ClientDataSet::Impl {
};

ClientDataSet::ClientDataSet(QString name)
    : m_name(std::move(name))
    , d(std::make_unique<Impl>())
{
}

ClientDataSet::~ClientDataSet() = default;

void ClientDataSet::addField(const QString &fieldName, FieldType type, int size, FieldKind kind)
{
    m_fields.push_back(FieldDef{fieldName, type, size, kind});
}

int ClientDataSet::fieldIndex(const QString &fieldName) const
{
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QStringList ClientDataSet::fieldNames() const
{
    QStringList names;
    for (const FieldDef &f : m_fields)
        names << f.name;
    return names;
}

void ClientDataSet::clearFieldDefs() { m_fields.clear(); }
void ClientDataSet::setOnCalcFields(std::function<void(ClientDataSet &)>) {}
void ClientDataSet::createDataSet() { m_state = State::Browse; }
void ClientDataSet::open() { m_state = State::Browse; }
void ClientDataSet::close() { m_state = State::Inactive; }
void ClientDataSet::emptyDataSet() {}
void ClientDataSet::first() {}
void ClientDataSet::last() {}
void ClientDataSet::next() {}
void ClientDataSet::prior() {}
bool ClientDataSet::eof() const { return true; }
bool ClientDataSet::bof() const { return true; }
int ClientDataSet::recordCount() const { return 0; }
int ClientDataSet::recNo() const { return 0; }
void ClientDataSet::append() {}
void ClientDataSet::edit() {}
void ClientDataSet::post() {}
void ClientDataSet::cancel() {}
void ClientDataSet::deleteRecord() {}
DataSetField ClientDataSet::fieldByName(const QString &fieldName) { return DataSetField(this, fieldIndex(fieldName)); }
QVariant ClientDataSet::value(const QString &) const { return {}; }
void ClientDataSet::setValue(const QString &, const QVariant &) {}
bool ClientDataSet::isNull(const QString &) const { return true; }
double ClientDataSet::asFloat(const QString &) const { return 0; }
int ClientDataSet::asInteger(const QString &) const { return 0; }
QString ClientDataSet::asString(const QString &) const { return {}; }
void ClientDataSet::setIndexFieldNames(const QString &fields) { m_indexFieldNames = fields; }
bool ClientDataSet::locate(const QString &, const QVariantList &) { return false; }
void ClientDataSet::setFilter(const QString &filterText) { m_filterText = filterText; }
void ClientDataSet::setFiltered(bool on) { m_filtered = on; }
double ClientDataSet::sumWhere(const QString &, const QString &) const { return 0; }
QVariant ClientDataSet::firstValueWhere(const QString &, const QString &) const { return {}; }
double ClientDataSet::firstFloatWhere(const QString &, const QString &) const { return 0; }
void ClientDataSet::copyDataFrom(const ClientDataSet &other) { m_fields = other.m_fields; }
QByteArray ClientDataSet::saveToXml() const { return {}; }
void ClientDataSet::loadFromXml(const QByteArray &) {}
void ClientDataSet::loadRows(std::vector<FieldDef> fields, std::vector<std::vector<QVariant>>) { m_fields = std::move(fields); m_state = State::Browse; }
