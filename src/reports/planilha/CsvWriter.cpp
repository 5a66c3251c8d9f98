#include "CsvWriter.h"

#include "ClientDataSet.h"
#include "GravacaoAtomica.h"

#include <QDate>
#include <QDateTime>

using namespace Qt::StringLiterals;

QString CsvWriter::format(FieldType type, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (type) {
    case FieldType::Float: {
        const double v = value.toDouble();
        return QString::number(v == 0 ? 0.0 : v, 'f', 2); // no "-0.00"
    }
    case FieldType::Integer:
    case FieldType::LargeInt:
        return QString::number(value.toLongLong());
    case FieldType::Boolean:
        return value.toBool() ? u"true"_s : u"false"_s;
    case FieldType::Date:
        return value.toDate().toString(Qt::ISODate);
    case FieldType::DateTime:
        return value.toDateTime().toString(Qt::ISODate);
    case FieldType::Blob:
        return QString::fromLatin1(value.toByteArray().toBase64());
    case FieldType::String:
    case FieldType::Memo:
        break;
    }
    return neutraliza(value.toString());
}

QString CsvWriter::neutraliza(const QString &text)
{
    // A spreadsheet opening the file would take these as the start of a formula; the
    // suite's tables hold names such as "=EMP()" that must reach the sheet as text.
    static constexpr QStringView Gatilhos = u"=+-@\t\r";
    if (!text.isEmpty() && Gatilhos.contains(text.front()))
        return u'\'' + text;
    return text;
}

QString CsvWriter::quote(const QString &text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(u"\""_s, u"\"\""_s);
    return u'"' + quoted + u'"';
}

QString CsvWriter::toCsv(ClientDataSet &dataSet)
{
    QString csv;
    QStringList cells;
    for (int i = 0; i < dataSet.fieldCount(); ++i)
        cells << quote(dataSet.fieldDef(i).name);
    csv += cells.join(u',') + u"\r\n"_s;
    if (!dataSet.active())
        return csv;
    for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
        cells.clear();
        for (int i = 0; i < dataSet.fieldCount(); ++i) {
            const FieldDef &def = dataSet.fieldDef(i);
            cells << quote(format(def.type, dataSet.value(def.name)));
        }
        csv += cells.join(u',') + u"\r\n"_s;
    }
    return csv;
}

bool CsvWriter::write(ClientDataSet &dataSet, const QString &path, QString *erro)
{
    return GravacaoAtomica::grava(path, toCsv(dataSet).toUtf8(), erro);
}
