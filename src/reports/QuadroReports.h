#pragma once

#include "AssinaturasRelatorio.h"
#include "DescricaoPlanilha.h"
#include "PageModel.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

struct EnderecoValor;
class ReportFrame;
class TdmBase;

// What each statement has on the reports side, by statement number ("1", "5.1", ...): its
// printed report and its workbook sheet, both titled from the statement's definition. The
// windows and the command line build a statement's report here after its module printed
// (imprime computed the result datasets and the period text); the workbook export takes the
// sheets from here.
//
// Each layout is a class in layouts/ with one static function
//     static std::unique_ptr<ReportFrame> cria(TdmBase &module);
// that builds the frame (ReportFrame) over the module's datasets and adds its body; it throws
// EnsinoError when handed another statement's module. Its sheet is a function of FolhasQuadros
// that describes the same lines for the workbook. Both are registered by one line in the table
// of QuadroReports.cpp: { statement number, layout, sheet }; a test checks that every
// statement definition has one.
class QuadroReports {
public:
    QuadroReports() = delete;

    static bool hasQuadroReport(const QString &number);
    static QStringList numbers(); // the statements that have a report

    // The workbook sheet of a statement, laid out as its report; nullptr for an unknown number
    // and for the period check, which has no sheet.
    static const DescricaoFolha *folha(const QString &number);

    // The caption an amount's column is printed under (its sheet's caption, on one line), or
    // the field's name where the sheet has none.
    static QString legendaColuna(const EnderecoValor &endereco);

    // The statement number the module belongs to, or empty when no report knows it.
    static QString numberOf(const TdmBase &module);

    // The report of a computed module, ready to lay out again (the preview keeps it).
    // Throws EnsinoError for an unknown number or a module of another statement.
    // With `assinaturas` the report prints those and asks nothing, which any thread may do;
    // without, it runs the signature check of a single print, which may ask the user and so
    // belongs to the interface thread.
    static std::unique_ptr<ReportFrame> createQuadroReport(const QString &number, TdmBase &module,
        const std::optional<AssinaturasRelatorio> &assinaturas = std::nullopt);
    // Its pages.
    static PageModel buildQuadroReport(const QString &number, TdmBase &module,
        const std::optional<AssinaturasRelatorio> &assinaturas = std::nullopt);

    // Writes the report of a computed module to a PDF file (A4, each page in its orientation).
    // Returns false with *erro filled when it cannot.
    static bool writePdf(TdmBase &module, const QString &fileName, QString *erro,
        const std::optional<AssinaturasRelatorio> &assinaturas = std::nullopt);
};
