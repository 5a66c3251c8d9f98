#pragma once

#include "Band.h"
#include "Group.h"
#include "PageModel.h"

#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class ReportDataSource;

// A banded report over the rows of a data source: on every page a page header and a page footer;
// once a title, then for each row its group headers (outermost first), the detail band and its
// group footers (innermost first), and after the last row the summary. Without a source the body
// prints once. A report with no rows prints one page with the no-data message.
class Report {
public:
    explicit Report(ReportDataSource *source = nullptr);
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    ReportDataSource *dataSource() const { return m_source; }
    void setDataSource(ReportDataSource *source) { m_source = source; }

    QPageLayout::Orientation orientation() const { return m_orientation; }
    void setOrientation(QPageLayout::Orientation orientation) { m_orientation = orientation; }
    // The paper as it lies, in millimetres (A4 unless set otherwise).
    QSizeF pageSizeMm() const;
    void setPaperSizeMm(const QSizeF &portraitSize) { m_paperSize = portraitSize; }
    double marginMm() const { return m_margin; }
    void setMarginMm(double margin) { m_margin = margin; }
    double bodyWidthMm() const { return pageSizeMm().width() - 2 * m_margin; }

    Band &pageHeader() { return m_pageHeader; }
    Band &title() { return m_title; }
    Band &detail() { return m_detail; }
    Band &summary() { return m_summary; }
    Band &pageFooter() { return m_pageFooter; }

    // Groups nest in the order they are added: the first is the outermost.
    Group &addGroup(const QString &fieldName);
    int groupCount() const { return int(m_groups.size()); }
    Group &group(int level) const { return *m_groups.at(size_t(level)); }
    int levelOf(const Group *group) const; // -1 when the group is not this report's

    // The summary never starts a page alone: when it would not fit below the last rows, the
    // last instance of the innermost group moves to the next page with it (and a kept-together
    // group around it follows).
    bool summaryKeepsWithBody() const { return m_summaryKeepsWithBody; }
    void setSummaryKeepsWithBody(bool on) { m_summaryKeepsWithBody = on; }

    QString noDataMessage() const { return m_noDataMessage; }
    void setNoDataMessage(const QString &message) { m_noDataMessage = message; }

    // Runs at the start of every layout, before any band: the place to set captions and
    // visibilities that hold for the whole report.
    void setBeforePrint(std::function<void()> handler) { m_beforePrint = std::move(handler); }

    PageModel layout();

private:
    ReportDataSource *m_source;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    QSizeF m_paperSize { 210.0, 297.0 };
    double m_margin = 6.35;
    Band m_pageHeader;
    Band m_title;
    Band m_detail;
    Band m_summary;
    Band m_pageFooter;
    std::vector<std::unique_ptr<Group>> m_groups;
    QString m_noDataMessage;
    bool m_summaryKeepsWithBody = false;
    std::function<void()> m_beforePrint;
};
