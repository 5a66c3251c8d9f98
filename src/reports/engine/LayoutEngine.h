#pragma once

#include "ElementContext.h"
#include "PageModel.h"

#include <QStringList>
#include <map>
#include <utility>
#include <vector>

class Band;
class Report;
class SubreportElement;

// Lays a report out into pages. Rows are read twice: a first walk notes the group keys and the
// amounts that totals sum, so that a total can print in a group header before its rows; the
// second walk prints, with the cursor on the row each band belongs to.
class LayoutEngine : private ElementContext {
public:
    explicit LayoutEngine(Report &report);

    PageModel run();

    // A subreport's output: one strip without page breaks, relative to its top-left.
    struct Strip {
        std::vector<PageItem> items;
        std::vector<TextCut> cuts; // their page is that of the band the strip prints in
        double height = 0.0;
    };
    Strip runStrip();

private:
    struct PageInfoSlot {
        size_t page;
        size_t item;
        const PageInfoElement *element;
    };
    struct State {
        std::vector<ReportPage> pages;
        double y = 0.0;
        bool pageHasBody = false;
        std::map<const ReportElement *, QString> lastTexts;
        std::vector<PageInfoSlot> pageInfos;
        std::vector<int> instancesStarted;
        std::vector<TextCut> cuts;
        // Per level, for the current instance: the page its header printed on and the page of
        // its first row; -1 while there is none.
        std::vector<int> headerPages;
        std::vector<int> firstRowPages;
    };
    // What a group moved to the next page needs to take its output back: pages are only ever
    // appended to.
    struct Mark {
        size_t pages = 0;
        size_t itemsOnPage = 0;
        double y = 0.0;
        bool pageHasBody = false;
        std::map<const ReportElement *, QString> lastTexts;
        size_t pageInfos = 0;
        std::vector<int> instancesStarted;
        size_t cuts = 0;
        std::vector<int> headerPages;
        std::vector<int> firstRowPages;
    };
    // How a band takes part in the body: the frame's bands and the headers printed again on a
    // new page are not body; of the body's bands, rows are what a group header keeps with.
    enum class Role { Frame, Heading, Row };
    struct PreparedBand {
        Band *band = nullptr;
        double height = 0.0;
        std::vector<std::pair<const SubreportElement *, Strip>> subreports;
    };

    void readRows();
    void seek(int row);
    void layoutBody();
    void layoutLevel(int level, int begin, int end);
    void layoutInstance(int level, int begin, int end);
    void layoutInstanceBands(int level, int begin, int end);
    // Whether the footers of the levels outside level and the summary fit below the current row.
    bool roomForTail(int level);

    bool prepare(Band &band, PreparedBand &prepared);
    // Whether the band printed (a handler may hide it).
    bool printBand(Band &band, Role role);
    void emitBand(const PreparedBand &prepared, double top);

    Mark mark() const;
    void rollBack(const Mark &mark);
    void startPage();
    void finishPage();
    void breakPage();
    double bodyBottom() const;
    ReportPage &currentPage() { return m_state.pages.back(); }
    void fillPageInfos();

    QVariant fieldValue(const ReportDataSource *source, const QString &fieldName) const override;
    std::optional<EnderecoValor> address(
        const ReportDataSource *source, const QString &fieldName) const override;
    double total(const QString &fieldName, const Group *scope) const override;
    QString unlessRepeated(const ReportElement &element, const QString &text) override;
    void addItem(PageItem item) override;
    void noteCut(const TextualElement &element, const QString &text, const QString &printed) override;
    void addPageInfo(const PageInfoElement &element, const QRectF &placed) override;

    Report &m_report;
    bool m_paged = true;
    double m_originX = 0.0;
    State m_state;

    int m_rowCount = 0;
    int m_cursor = -1; // row the data source is on; -1 when unknown
    std::vector<QStringList> m_keys; // per row, the key of every group level
    std::map<QString, std::vector<double>> m_amounts; // per totalled field, per row
    std::vector<std::pair<int, int>> m_instance; // per level, the rows of the current instance
    int m_openLevels = 0; // groups whose header printed and footer not yet
};
