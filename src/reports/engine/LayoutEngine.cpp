/*
 * Lays a report out either into pages or, for a subreport, into one strip without page breaks.
 * `run` and `runStrip` both call `readRows` first, which records every row's group keys and
 * totalled amounts. `layoutBody`, `layoutLevel` and `layoutInstance` then walk the rows again,
 * splitting them into group instances and printing the title, headers, details, footers and
 * summary with the data source seeked to each band's row. `printBand` measures a band through
 * `prepare`, breaks the page when the band would pass `bodyBottom`, and has `emitBand` render
 * elements through the `ElementContext` callbacks at the end of the file. Groups that keep
 * together are laid out, checked, rolled back to a `Mark` and laid out again on a new page, and
 * page-number texts are filled in once the last page exists.
 */
#include "LayoutEngine.h"

#include "Band.h"
#include "FieldElement.h"
#include "PageInfoElement.h"
#include "Report.h"
#include "ReportDataSource.h"
#include "SubreportElement.h"
#include "TextualElement.h"
#include "TotalElement.h"

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// Moves one primitive by offset. A text moves its baseline along with its box, a line moves both
// end points, and fills and images move their rect. It places a strip's items, which are relative
// to the strip's top-left, onto the page.
void translate(PageItem &item, const QPointF &offset)
{
    std::visit(
        [&offset](auto &primitive) {
            using T = std::decay_t<decltype(primitive)>;
            if constexpr (std::is_same_v<T, TextItem>) {
                primitive.rect.translate(offset);
                primitive.baseline += offset;
            } else if constexpr (std::is_same_v<T, LineItem>) {
                primitive.from += offset;
                primitive.to += offset;
            } else {
                primitive.rect.translate(offset);
            }
        },
        item);
}

// Adds each total element's field to fields once, so that `readRows` keeps one amounts vector per
// distinct field, however many bands total it.
void collectTotals(Band &band, QStringList &fields)
{
    for (const auto &element : band.elements())
        if (const auto *totalElement = dynamic_cast<const TotalElement *>(element.get()))
            if (!fields.contains(totalElement->fieldName()))
                fields.append(totalElement->fieldName());
}

} // namespace

LayoutEngine::LayoutEngine(Report &report)
    : m_report(report)
{
}

// This is the first walk over the data. It gathers every field that a total element in any band
// sums, then stores each row's key for every group level and each totalled field's amount, so that
// group boundaries and sums are known before anything prints.
void LayoutEngine::readRows()
{
    QStringList totalled;
    for (Band *band : { &m_report.pageHeader(), &m_report.title(), &m_report.detail(), &m_report.summary(),
             &m_report.pageFooter() })
        collectTotals(*band, totalled);
    for (int level = 0; level < m_report.groupCount(); ++level) {
        collectTotals(m_report.group(level).header(), totalled);
        collectTotals(m_report.group(level).footer(), totalled);
    }
    // `operator[]` creates an empty vector for each field, and the walk below fills it one entry
    // per row.
    for (const QString &field : totalled)
        m_amounts[field];

    // A `-1` page means no header or no first row yet for that level's current instance.
    const auto levels = size_t(m_report.groupCount());
    m_state.instancesStarted.assign(levels, 0);
    m_state.headerPages.assign(levels, -1);
    m_state.firstRowPages.assign(levels, -1);
    ReportDataSource *source = m_report.dataSource();
    if (!source) { // a report without rows of its own prints its bands once
        // Without a source there is one row with empty keys and zero amounts, so each group level
        // forms a single instance over row 0 and totals are 0.
        m_rowCount = 1;
        m_keys.assign(1, QStringList(m_report.groupCount(), QString()));
        for (auto &[field, amounts] : m_amounts)
            amounts.assign(1, 0.0);
        m_instance.assign(levels, { 0, m_rowCount });
        return;
    }
    // Keys are kept as strings, so instances split wherever the string form of a group field
    // changes from one row to the next.
    for (source->first(); !source->eof(); source->next()) {
        QStringList keys;
        for (int level = 0; level < m_report.groupCount(); ++level)
            keys.append(source->value(m_report.group(level).fieldName()).toString());
        m_keys.push_back(keys);
        for (auto &[field, amounts] : m_amounts)
            amounts.push_back(source->value(field).toDouble());
    }
    m_rowCount = int(m_keys.size());
    // The walk left the source at eof, so the cursor is unknown and the next seek restarts from
    // `first()`.
    m_cursor = -1;
    // Until a level's instance is laid out, totals scoped to that level sum all rows.
    m_instance.assign(levels, { 0, m_rowCount });
}

// The source only moves forward with `next()`, so a backward or unknown position restarts from
// `first()`. For example, with the cursor on 5, `seek(3)` calls `first()` then `next()` three
// times, and `seek(7)` calls `next()` twice. At eof the loop stops early with the cursor short of
// row.
void LayoutEngine::seek(int row)
{
    ReportDataSource *source = m_report.dataSource();
    if (!source || row == m_cursor)
        return;
    if (m_cursor < 0 || row < m_cursor) {
        source->first();
        m_cursor = 0;
    }
    for (; m_cursor < row && !source->eof(); ++m_cursor)
        source->next();
}

PageModel LayoutEngine::run()
{
    // Paged output starts x at the left margin, while a strip starts at 0.
    m_paged = true;
    m_originX = m_report.marginMm();
    readRows();
    PageModel model;
    // With no rows, the page holds only the no-data message, 6 mm high and centred across the body
    // width 10 mm below the top margin; no band prints.
    if (m_rowCount == 0) {
        ReportPage page { m_report.orientation(), m_report.pageSizeMm(), {} };
        const QRectF box(m_report.marginMm(), m_report.marginMm() + 10.0, m_report.bodyWidthMm(), 6.0);
        page.items.emplace_back(TextualElement::makeItem(box, m_report.noDataMessage(),
            FontStyle { u"DejaVu Sans"_s, 12.0, true, false }, Qt::AlignHCenter));
        model.pages.push_back(std::move(page));
        return model;
    }
    seek(0); // the page header of the first page sees the first row
    startPage();
    layoutBody();
    finishPage();
    // This runs after the last page exists, because only then is the page count known to the
    // page-number texts.
    fillPageInfos();
    model.pages = std::move(m_state.pages);
    model.cuts = std::move(m_state.cuts);
    return model;
}

LayoutEngine::Strip LayoutEngine::runStrip()
{
    // With `m_paged` false, `printBand` never breaks a page, and no page header or footer prints.
    // The strip's height is simply how far y advanced from 0.
    m_paged = false;
    m_originX = 0.0;
    readRows();
    Strip strip;
    if (m_rowCount == 0)
        return strip;
    // This is the single page that collects the strip's items, and it is taken whole as
    // `strip.items` below.
    m_state.pages.emplace_back();
    layoutBody();
    strip.items = std::move(currentPage().items);
    strip.cuts = std::move(m_state.cuts);
    strip.height = m_state.y;
    return strip;
}

void LayoutEngine::layoutBody()
{
    // The title prints with the first row current and the summary with the last, so fields in them
    // show those rows' values.
    seek(0);
    printBand(m_report.title(), Role::Heading);
    layoutLevel(0, 0, m_rowCount);
    seek(m_rowCount - 1);
    printBand(m_report.summary(), Role::Row);
}

// At the depth past the last group, every row prints the detail band. Above it, each run of
// consecutive rows sharing this level's key forms one instance. For example, keys A, A, B, A give
// the instances [0,2), [2,3) and [3,4), so rows that are not sorted by key split into separate
// instances.
void LayoutEngine::layoutLevel(int level, int begin, int end)
{
    if (level == m_report.groupCount()) {
        for (int row = begin; row < end; ++row) {
            seek(row);
            printBand(m_report.detail(), Role::Row);
        }
        return;
    }
    for (int first = begin; first < end;) {
        int last = first + 1;
        while (last < end && m_keys[size_t(last)][level] == m_keys[size_t(first)][level])
            ++last;
        layoutInstance(level, first, last);
        first = last;
    }
}

void LayoutEngine::layoutInstance(int level, int begin, int end)
{
    const Group &group = m_report.group(level);
    // Moving to the next page helps only an instance that does not already open its page.
    const bool movable = m_paged && m_state.pageHasBody;
    const bool keepTogether = movable && group.keepsTogether();
    const bool keepWithRow = movable && group.keepsWithFirstRow();
    // Only the innermost group's last instance moves: an outer one may be most of the report.
    const bool withSummary = movable && m_report.summaryKeepsWithBody() && level == m_report.groupCount() - 1
        && end == m_rowCount;
    if (!keepTogether && !keepWithRow && !withSummary) {
        layoutInstanceBands(level, begin, end);
        return;
    }
    // Laid out once where it stands; if that spilled over a page, left its header alone at the
    // bottom of a page or left the summary to start a page alone, taken back and laid out again
    // from the top of the next page. Handlers run twice in that case.
    const Mark saved = mark();
    layoutInstanceBands(level, begin, end);
    // Pages are only appended, so a larger page count means the instance crossed a page break.
    const bool spilled = m_state.pages.size() != saved.pages;
    const int headerPage = m_state.headerPages[size_t(level)];
    // The header stands alone when it printed and the instance's first row landed on a later page.
    const bool headerAlone
        = keepWithRow && headerPage >= 0 && m_state.firstRowPages[size_t(level)] > headerPage;
    // This is checked only when the instance fit on its page: the outer footers and the summary
    // must still fit below it.
    const bool summaryAlone = withSummary && !spilled && !roomForTail(level);
    if (!(keepTogether && spilled) && !headerAlone && !summaryAlone)
        return;
    rollBack(saved);
    // Only the outer levels stay open, so `breakPage` reprints their headers, and this level's own
    // header prints again in `layoutInstanceBands`. The second attempt is kept whatever it
    // produces.
    m_openLevels = level;
    breakPage();
    layoutInstanceBands(level, begin, end);
}

// Measures the summary plus the footers of the levels outside level at the last row; this level's
// footer has already printed by the time this runs. `prepare` runs handlers and lays out
// subreports, so measuring has those effects, and a band hidden by its handler counts as 0. The
// 1e-9 absorbs rounding in the sums.
bool LayoutEngine::roomForTail(int level)
{
    seek(m_rowCount - 1);
    const auto heightOf = [this](Band &band) {
        PreparedBand prepared;
        return prepare(band, prepared) ? prepared.height : 0.0;
    };
    double height = heightOf(m_report.summary());
    for (int outer = level - 1; outer >= 0; --outer)
        height += heightOf(m_report.group(outer).footer());
    return m_state.y + height <= bodyBottom() + 1e-9;
}

void LayoutEngine::layoutInstanceBands(int level, int begin, int end)
{
    Group &group = m_report.group(level);
    // The range is set before the header, so totals in the header already sum this instance's
    // rows. It is set again before the footer below.
    m_instance[size_t(level)] = { begin, end };
    seek(begin);
    int &started = m_state.instancesStarted[size_t(level)];
    // This breaks before every instance of this level except the first in the whole report, since
    // `instancesStarted` is zeroed only in `readRows`, and it does so only when the page already
    // has body.
    if (m_paged && group.startsNewPage() && started > 0 && m_state.pageHasBody)
        breakPage();
    ++started;
    m_state.firstRowPages[size_t(level)] = -1;
    m_state.headerPages[size_t(level)]
        = printBand(group.header(), Role::Heading) ? int(m_state.pages.size()) - 1 : -1;
    m_openLevels = level + 1;
    layoutLevel(level + 1, begin, end);
    m_instance[size_t(level)] = { begin, end };
    // The footer sees the instance's last row.
    seek(end - 1);
    printBand(group.footer(), Role::Row);
    m_openLevels = level;
}

// Runs the band's before-print handler, which may hide it. Each visible subreport is then laid out
// into a strip by its own engine, and the band grows by the most any strip outgrows its box. For
// example, a 20 mm band with a 10 mm subreport box and a 25 mm strip prepares at 35 mm.
bool LayoutEngine::prepare(Band &band, PreparedBand &prepared)
{
    band.runBeforePrint();
    if (!band.isVisible())
        return false;
    prepared.band = &band;
    double growth = 0.0;
    for (const auto &element : band.elements()) {
        const auto *subreport = dynamic_cast<const SubreportElement *>(element.get());
        if (!subreport || !subreport->isVisible())
            continue;
        Strip strip = LayoutEngine(subreport->report()).runStrip();
        growth = std::max(growth, strip.height - subreport->rect().height());
        prepared.subreports.emplace_back(subreport, std::move(strip));
    }
    prepared.height = band.height() + growth;
    return true;
}

bool LayoutEngine::printBand(Band &band, Role role)
{
    PreparedBand prepared;
    if (!prepare(band, prepared))
        return false;
    // Frame bands neither break the page nor mark it as having body.
    const bool isBody = role != Role::Frame;
    // A break happens only when the page already has body, so a band taller than the page prints
    // on the fresh page instead of breaking again and again.
    if (m_paged && isBody && m_state.pageHasBody && m_state.y + prepared.height > bodyBottom() + 1e-9)
        breakPage();
    emitBand(prepared, m_state.y);
    m_state.y += prepared.height;
    if (isBody)
        m_state.pageHasBody = true;
    // A row band sets, for each open group still without one, its first-row page; `layoutInstance`
    // uses that to spot a header left alone.
    if (role == Role::Row)
        for (int level = 0; level < m_openLevels; ++level) {
            int &page = m_state.firstRowPages[size_t(level)];
            if (page < 0)
                page = int(m_state.pages.size()) - 1;
        }
    return true;
}

void LayoutEngine::emitBand(const PreparedBand &prepared, double top)
{
    const QPointF origin(m_originX, top);
    // Elements below a subreport's box move down by what the subreport outgrew it.
    auto shiftFor = [&prepared](const ReportElement &element) {
        double shift = 0.0;
        // An element counts as below a subreport when its top is at or under the subreport box's
        // bottom, and it takes the largest growth among such subreports.
        for (const auto &[subreport, strip] : prepared.subreports)
            if (element.rect().top() >= subreport->rect().bottom() - 1e-9)
                shift = std::max(shift, strip.height - subreport->rect().height());
        return shift;
    };
    for (const auto &element : prepared.band->elements()) {
        if (!element->isVisible())
            continue;
        const QPointF offset = origin + QPointF(0.0, shiftFor(*element));
        const auto found = std::find_if(prepared.subreports.begin(), prepared.subreports.end(),
            [&element](const auto &entry) { return entry.first == element.get(); });
        if (found != prepared.subreports.end()) {
            // The strip's items are copied and moved by the band's origin plus the subreport box's
            // top-left. The strip's cuts are then assigned to the page the band prints on.
            for (PageItem item : found->second.items) {
                translate(item, offset + element->rect().topLeft());
                currentPage().items.push_back(std::move(item));
            }
            for (TextCut cut : found->second.cuts) {
                cut.page = int(m_state.pages.size()) - 1;
                m_state.cuts.push_back(std::move(cut));
            }
            continue;
        }
        // Every other element renders itself through this engine's callbacks, with its design rect
        // moved to the page position.
        element->render(*this, element->rect().translated(offset));
    }
}

LayoutEngine::Mark LayoutEngine::mark() const
{
    // The mark copies whatever can change in place, such as the maps and per-level vectors, but
    // keeps only sizes for lists that are only appended to.
    return Mark { m_state.pages.size(), m_state.pages.back().items.size(), m_state.y, m_state.pageHasBody,
        m_state.lastTexts, m_state.pageInfos.size(), m_state.instancesStarted, m_state.cuts.size(),
        m_state.headerPages, m_state.firstRowPages };
}

void LayoutEngine::rollBack(const Mark &mark)
{
    // Truncating restores both the page list and the items on the page that was current at the
    // mark.
    m_state.pages.resize(mark.pages);
    m_state.pages.back().items.resize(mark.itemsOnPage);
    m_state.y = mark.y;
    m_state.pageHasBody = mark.pageHasBody;
    m_state.lastTexts = mark.lastTexts;
    m_state.pageInfos.resize(mark.pageInfos);
    m_state.instancesStarted = mark.instancesStarted;
    m_state.cuts.resize(mark.cuts);
    m_state.headerPages = mark.headerPages;
    m_state.firstRowPages = mark.firstRowPages;
}

void LayoutEngine::startPage()
{
    m_state.pages.push_back(ReportPage { m_report.orientation(), m_report.pageSizeMm(), {} });
    // A page starts at the top margin with no body, and its page header prints as a frame band.
    m_state.y = m_report.marginMm();
    m_state.pageHasBody = false;
    printBand(m_report.pageHeader(), Role::Frame);
}

void LayoutEngine::finishPage()
{
    PreparedBand prepared;
    if (prepare(m_report.pageFooter(), prepared))
        emitBand(prepared, m_report.pageSizeMm().height() - m_report.marginMm() - prepared.height);
}

void LayoutEngine::breakPage()
{
    finishPage();
    startPage();
    // Each open group reprints either its own header or its continuation header on the new page,
    // as a frame band.
    for (int level = 0; level < m_openLevels; ++level) {
        Group &group = m_report.group(level);
        printBand(group.reprintsHeader() ? group.header() : group.continuationHeader(), Role::Frame);
    }
}

double LayoutEngine::bodyBottom() const
{
    // For example, a 297 mm page with a 10 mm margin and a 15 mm footer band has its body end at
    // 272 mm.
    return m_report.pageSizeMm().height() - m_report.marginMm() - m_report.pageFooter().height();
}

void LayoutEngine::fillPageInfos()
{
    const int count = int(m_state.pages.size());
    for (const PageInfoSlot &slot : m_state.pageInfos) {
        // Replaces each placeholder with the page's 1-based number and the final page count,
        // keeping the placeholder's box, font and alignment.
        auto &text = std::get<TextItem>(m_state.pages[slot.page].items[slot.item]);
        text = TextualElement::makeItem(
            text.rect, slot.element->textFor(int(slot.page) + 1, count), text.font, text.alignment);
    }
}

QVariant LayoutEngine::fieldValue(const ReportDataSource *source, const QString &fieldName) const
{
    // A null source means the report's own source. An absent source or one at eof gives an empty
    // value.
    if (!source)
        source = m_report.dataSource();
    if (!source || source->eof())
        return {};
    return source->value(fieldName);
}

std::optional<EnderecoValor> LayoutEngine::address(
    const ReportDataSource *source, const QString &fieldName) const
{
    if (!source)
        source = m_report.dataSource();
    if (!source || source->eof())
        return std::nullopt;
    return source->address(fieldName);
}

// Sums a field's stored amounts over the rows of scope's current instance, or over all rows when
// `levelOf` gives a negative level. A field no total element named gives 0. For example, an
// instance [2,5) sums rows 2, 3 and 4.
double LayoutEngine::total(const QString &fieldName, const Group *scope) const
{
    const auto found = m_amounts.find(fieldName);
    if (found == m_amounts.end())
        return 0.0;
    const int level = m_report.levelOf(scope);
    const auto [begin, end] = level < 0 ? std::pair { 0, m_rowCount } : m_instance[size_t(level)];
    const std::vector<double> &amounts = found->second;
    return std::accumulate(amounts.begin() + begin, amounts.begin() + end, 0.0);
}

QString LayoutEngine::unlessRepeated(const ReportElement &element, const QString &text)
{
    // Each element keeps the last text it printed, so an equal text comes back empty. `rollBack`
    // restores this map along with the rest of the state.
    QString &last = m_state.lastTexts[&element];
    if (last == text)
        return {};
    last = text;
    return text;
}

void LayoutEngine::addItem(PageItem item)
{
    currentPage().items.push_back(std::move(item));
}

void LayoutEngine::noteCut(const TextualElement &element, const QString &text, const QString &printed)
{
    // The cut is assigned to the current page. The field name stays empty unless the element is a
    // field or a total element.
    TextCut cut { int(m_state.pages.size()) - 1, {}, false, element.fitsWidth(), text, printed };
    if (const auto *field = dynamic_cast<const FieldElement *>(&element))
        cut.field = field->fieldName();
    else if (const auto *sum = dynamic_cast<const TotalElement *>(&element)) {
        cut.field = sum->fieldName();
        cut.total = true;
    }
    m_state.cuts.push_back(std::move(cut));
}

void LayoutEngine::addPageInfo(const PageInfoElement &element, const QRectF &placed)
{
    // In a strip nothing is added, so page-number elements inside a subreport print nothing.
    if (!m_paged)
        return;
    // The slot records the page and the item index of an empty placeholder that `fillPageInfos`
    // replaces at the end.
    m_state.pageInfos.push_back({ m_state.pages.size() - 1, currentPage().items.size(), &element });
    currentPage().items.emplace_back(
        TextualElement::makeItem(placed, QString(), element.font(), element.alignment()));
}
