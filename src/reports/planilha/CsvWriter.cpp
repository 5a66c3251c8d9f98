#include "CsvWriter.h"

#include "ClientDataSet.h"
#include "GravacaoAtomica.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>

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
    // A spreadsheet opening the file takes these as the start of a formula; the suite's tables
    // hold names such as "=EMP()" that must reach the sheet as text. A cell starts at the start
    // of the field and, for a program that splits on another separator than this file's (the
    // Brazilian setting splits on ";") or reads lines before quotes, after any separator or line
    // break inside it. Such a cell gets an apostrophe first. A blank before the sign keeps the
    // cell a text already, as the spreadsheets read it.
    static constexpr QStringView Gatilhos = u"=+-@\t\r";
    static constexpr QStringView Separadores = u",;\t\r\n";
    QString resultado;
    resultado.reserve(text.size() + 1);
    bool inicioDaCelula = true;
    for (const QChar c : text) {
        if (inicioDaCelula && Gatilhos.contains(c))
            resultado += u'\'';
        resultado += c;
        inicioDaCelula = Separadores.contains(c);
    }
    return resultado;
}

QString CsvWriter::quote(const QString &text)
{
    // Quoted also for a separator this file does not use: a program splitting on ";" or on
    // tabs that honours quotes then keeps the field whole.
    static constexpr QStringView Especiais = u",;\t\"\n\r";
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return Especiais.contains(c); }))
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
