/*
 * Holds a report's bands, groups and page geometry; layout runs the beforePrint handler first and
 * then hands the whole report to LayoutEngine, which returns the page model.
 */
#include "Report.h"

#include "LayoutEngine.h"

using namespace Qt::StringLiterals;

Report::Report(ReportDataSource *source)
    : m_source(source)
    , m_noDataMessage(u"Não há dados para este relatório."_s)
{
}

Report::~Report() = default;

QSizeF Report::pageSizeMm() const
{
    // Landscape swaps the stored portrait size, so A4 210×297 lies as 297×210.
    return m_orientation == QPageLayout::Landscape ? m_paperSize.transposed() : m_paperSize;
}

Group &Report::addGroup(const QString &fieldName)
{
    m_groups.push_back(std::make_unique<Group>(fieldName));
    return *m_groups.back();
}

// The level is the group's index in addition order, found by pointer identity.
int Report::levelOf(const Group *group) const
{
    for (size_t level = 0; level < m_groups.size(); ++level)
        if (m_groups[level].get() == group)
            return int(level);
    return -1;
}

PageModel Report::layout()
{
    if (m_beforePrint)
        m_beforePrint();
    return LayoutEngine(*this).run();
}
