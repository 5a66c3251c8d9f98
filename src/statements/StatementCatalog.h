#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TdmBase;

// The statements by their number in the statement list ("1", "2", ..., "5.1", ...): the
// command line and the windows find a statement's print module here.
struct StatementEntry {
    QString numero;  // "1", "5.1", ...
    QString titulo;  // the title in the statement list
    std::function<std::unique_ptr<TdmBase>()> cria;
    QStringList dataSets; // names of the result datasets in report order ("cdsQ1", ...)
};

class StatementCatalog
{
public:
    StatementCatalog() = delete;

    static const QList<StatementEntry> &entries(); // in list order
    static const StatementEntry *find(const QString &numero); // nullptr when unknown
    static QStringList numeros();

    // Writes the printed report of a computed module to a PDF file; set by the report library
    // when it is linked. Returns false with *erro filled on failure.
    using PdfExporter = std::function<bool(TdmBase &module, const QString &arquivo, QString *erro)>;
    static void setPdfExporter(PdfExporter exporter);
    static const PdfExporter &pdfExporter();
};
