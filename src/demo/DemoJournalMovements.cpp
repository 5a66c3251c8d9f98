// The recurring postings of the demonstration journal and the spreading of the requested row
// count over them.
#include "DemoJournal.h"

#include <QStringList>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using Sink = std::function<void(const DemoPosting &)>;

// Each movement has at least one whole event per quarter, so every quarter of every statement
// has something to show even in the smallest journal.
constexpr int minimumEvents = 4;

enum class Side { Debit, Credit };

// A revenue event of one row on `balco`: the amount on `side`, with the revenue's earmark or
// its source alone.
auto revenueRow(const DemoJournal::Revenue &r, const QString &balco, Side side, bool withEarmark)
{
    return [r, balco, side, withEarmark](int, const QDate &date, qint64 amount, int, const Sink &sink) {
        DemoPosting p;
        p.balco = balco;
        p.codre = r.code;
        p.date = date;
        (side == Side::Credit ? p.credit : p.debit) = amount;
        p.fongrupo = r.fongrupo;
        if (withEarmark) {
            p.vingrupo = r.vingrupo;
            p.vincodigo = r.vincodigo;
        }
        sink(p);
        return 1;
    };
}

} // namespace

struct DemoJournal::Movement {
    qint64 weight;
    int maxEventRows;
    double meanEventRows;
    qint64 annual;
    std::function<int(int index, const QDate &date, qint64 amount, int room, const Sink &sink)> run;
};

std::vector<DemoJournal::Movement> DemoJournal::movements() const
{
    std::vector<Movement> list;

    // Revenue receipts, FUNDEB's share withheld from them, refunds.
    for (const Revenue &r : revenues()) {
        list.push_back({ 20 + r.annual / 1'000'000, 1, 1.0, r.annual * 95,
            revenueRow(r, u"621200000"_s, Side::Credit, true) });
        if (r.fundebBase)
            list.push_back({ 5, 1, 1.0, r.annual * 19, revenueRow(r, u"621310100"_s, Side::Debit, false) });
        // refunds and other deductions: of the own taxes, their debts and their fines, of two
        // transfers, and of every earmarked revenue
        static const QStringList refunded
            = { u"11180231"_s, u"11180111"_s, u"11180113"_s, u"11180112"_s, u"171801"_s, u"17280111"_s };
        if (refunded.contains(r.code) || !r.vingrupo.isEmpty()) {
            const QString account = r.code.endsWith(u'1') ? u"621320000"_s : u"621390000"_s;
            list.push_back({ 3, 1, 1.0, r.annual, revenueRow(r, account, Side::Debit, true) });
        }
    }

    // Expenses: committed, then liquidated, then paid; some stay committed or unpaid.
    for (const ExpenseLine &line : expenseLines()) {
        list.push_back({ 30 + line.annual / 500'000, 5, 4.2, line.annual * 95,
            [line](int index, const QDate &date, qint64 amount, int room, const Sink &sink) {
                const int kind = index % 10; // 0..6 paid, 7..8 liquidated, 9 committed
                int rows = kind < 7 ? 5 : kind < 9 ? 3 : 1;
                while (rows > room)
                    rows -= 2;
                DemoPosting p;
                p.date = date;
                p.ug = line.ug;
                p.fongrupo = line.fongrupo;
                p.vingrupo = line.vingrupo;
                p.vincodigo = line.vincodigo;
                p.fichaDes = line.ficha;
                p.pkemp = line.ficha * 10 + index % 3;
                if (line.classifiedOnRow) {
                    p.cdfuncao = line.funcao;
                    p.cdsubfuncao = line.subfuncao;
                    p.cdcatec = line.catec;
                }
                const auto post = [&](const QString &balco, qint64 debit, qint64 credit) {
                    p.balco = balco;
                    p.debit = debit;
                    p.credit = credit;
                    sink(p);
                };
                post(u"622130100"_s, 0, amount);
                if (rows >= 3) {
                    post(u"622130100"_s, amount, 0);
                    post(u"622130300"_s, 0, amount);
                }
                if (rows >= 5) {
                    post(u"622130300"_s, amount, 0);
                    post(u"622130400"_s, 0, amount);
                }
                return rows;
            } });
    }

    // Commitments of the previous exercise liquidated and paid this year.
    const struct {
        const char16_t *balco;
        int pkemp;
        const char16_t *vingrupo;
        qint64 annual;
    } leftovers[] = { { u"853240000", 9001, u"220", 400'000 }, { u"853230000", 9002, u"210", 150'000 } };
    for (const auto &l : leftovers) {
        const QString balco = QString::fromUtf16(l.balco);
        const QString vingrupo = QString::fromUtf16(l.vingrupo);
        const int pkemp = l.pkemp;
        list.push_back({ 4, 1, 1.0, l.annual * 100,
            [balco, vingrupo, pkemp](int, const QDate &date, qint64 amount, int, const Sink &sink) {
                DemoPosting p;
                p.balco = balco;
                p.date = date;
                p.credit = amount;
                p.pkemp = pkemp;
                p.fongrupo = u"01"_s;
                p.vingrupo = vingrupo;
                p.vincodigo = u"000"_s;
                sink(p);
                return 1;
            } });
    }

    // Money in and out of the bank accounts, each event a deposit and a smaller withdrawal. Every
    // third event leaves the earmark to the account's register entry.
    for (const BankAccount &a : bankAccounts()) {
        list.push_back({ 15, 2, 2.0, a.opening * 600,
            [a](int index, const QDate &date, qint64 amount, int room, const Sink &sink) {
                DemoPosting p;
                p.balco = a.balco;
                p.date = date;
                p.ug = a.ug;
                p.conta = a.conta;
                if (index % 3 != 0 || a.vingrupo.isEmpty()) {
                    p.vingrupo = a.vingrupo.isEmpty() ? u"200"_s : a.vingrupo;
                    p.vincodigo = a.vincodigo.isEmpty() ? u"000"_s : a.vincodigo;
                }
                p.debit = amount;
                sink(p);
                if (room < 2)
                    return 1;
                p.debit = 0;
                p.credit = amount * 9 / 10;
                sink(p);
                return 2;
            } });
    }

    // Funds available by source: receipts raise them (credit), payments lower them (debit).
    for (const AvailableFunds &a : availableFunds()) {
        const bool earlierYears = a.balco == u"821110200"_s;
        list.push_back({ 10, 2, 2.0, a.annual * 50,
            [a, earlierYears](int, const QDate &date, qint64 amount, int room, const Sink &sink) {
                DemoPosting p;
                p.balco = a.balco;
                p.date = date;
                p.fongrupo = a.fongrupo;
                p.vingrupo = a.vingrupo;
                p.vincodigo = a.vincodigo;
                // receipts raise the funds of the year; balances of earlier years are
                // mostly spent, with the odd cancelled leftover coming back
                p.credit = earlierYears ? amount / 10 : amount;
                sink(p);
                if (room < 2)
                    return 1;
                p.credit = 0;
                p.debit = earlierYears ? amount : amount * 9 / 10;
                sink(p);
                return 2;
            } });
    }

    // The rest of the accounting, which no statement reads: costs, liabilities, tax credits,
    // assets and controls. A real journal has as many of these as of the budget rows, and the
    // statements must find their rows among them.
    static const char16_t *const others[] = { u"311110101", u"331110100", u"332300000", u"213110100",
        u"451120000", u"452130100", u"112110101", u"123110100", u"711110100", u"811110100" };
    for (const char16_t *account : others) {
        const QString balco = QString::fromUtf16(account);
        list.push_back({ 170, 1, 1.0, 2'000'000'00,
            [balco](int index, const QDate &date, qint64 amount, int, const Sink &sink) {
                DemoPosting p;
                p.balco = balco;
                p.date = date;
                p.fongrupo = u"01"_s;
                if (index % 2 == 0)
                    p.debit = amount;
                else
                    p.credit = amount;
                sink(p);
                return 1;
            } });
    }
    return list;
}

qint64 DemoJournal::minimumRows() const
{
    qint64 fixed = 0;
    fixedRows([&fixed](const DemoPosting &) { ++fixed; });
    qint64 moving = 0;
    for (const Movement &m : movements())
        moving += qint64(minimumEvents) * m.maxEventRows;
    return fixed + moving;
}

void DemoJournal::generate(const std::function<void(const DemoPosting &)> &sink)
{
    m_random.seed(20190101u);
    qint64 fixed = 0;
    fixedRows([&](const DemoPosting &p) {
        sink(p);
        ++fixed;
    });

    std::vector<Movement> list = movements();
    const qint64 total = std::max(m_rows, minimumRows());
    const qint64 moving = total - fixed;

    // Rows per movement: its share by weight, never below its minimum; what rounding leaves
    // over goes to the first movement (single-row tax receipts), what the minimums take in
    // excess comes off the largest shares.
    qint64 weights = 0;
    for (const Movement &m : list)
        weights += m.weight;
    std::vector<qint64> budget(list.size());
    qint64 assigned = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const qint64 floor = qint64(minimumEvents) * list[i].maxEventRows;
        budget[i] = std::max(floor, qint64(double(moving) * double(list[i].weight) / double(weights)));
        assigned += budget[i];
    }
    while (assigned > moving) {
        size_t largest = 0;
        for (size_t i = 1; i < list.size(); ++i) {
            if (budget[i] - minimumEvents * list[i].maxEventRows
                > budget[largest] - minimumEvents * list[largest].maxEventRows)
                largest = i;
        }
        const qint64 take
            = std::min(assigned - moving, budget[largest] - minimumEvents * list[largest].maxEventRows);
        budget[largest] -= take;
        assigned -= take;
    }
    budget[0] += moving - assigned;

    for (size_t i = 0; i < list.size(); ++i) {
        const Movement &m = list[i];
        qint64 room = budget[i];
        const qint64 events = std::max<qint64>(minimumEvents, qint64(double(room) / m.meanEventRows));
        const qint64 mean = std::max<qint64>(1, m.annual / events);
        for (qint64 index = 0; room > 0; ++index) {
            // The first events, whole ones, fall one in each quarter; the rest follow the share
            // of the rows already spent.
            const int month = index < minimumEvents ? 1 + 3 * int(index) + int(m_random() % 3)
                                                    : 1 + int((budget[i] - room) * 12 / budget[i]);
            const qint64 amount = std::max<qint64>(1, mean * (500 + qint64(m_random() % 1001)) / 1000);
            room -= m.run(
                int(index % 1'000'000'000), day(month), amount, int(std::min<qint64>(room, 5)), sink);
        }
    }
}
