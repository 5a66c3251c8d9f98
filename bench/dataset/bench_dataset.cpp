// Costs of the in-memory dataset on a large result: appending, index order, locate (single and
// composite keys, and the locate-or-append merge), filters (short and long texts) and XML packets.
#include "ClientDataSet.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Prints the label padded to 58 columns and the total in milliseconds. With repetitions, it also
// prints the average in microseconds as total ms times 1000 divided by the count. For example,
// 12,000,000 ns over 10000 calls gives 12.00 ms and 1.20 us each.
void report(const char *what, qint64 nanoseconds, int repetitions = 1)
{
    const double total = double(nanoseconds) / 1e6;
    if (repetitions > 1)
        std::printf("%-58s %10.2f ms  (%8.2f us each, %d times)\n", what, total, total * 1000 / repetitions,
            repetitions);
    else
        std::printf("%-58s %10.2f ms\n", what, total);
}

// Runs the work once and returns the elapsed nanoseconds of a QElapsedTimer. Everything inside the
// lambda counts, including any setup placed there.
qint64 timed(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed();
}

// A long filter text of nested OR and AND groups, <> comparisons and NOT LIKE patterns. It weighs
// the parsing and evaluation of a long expression against the short filters below.
const QString longFilter
    = u"   ((FONGRUPO = '01' OR FONGRUPO = '03' OR FONGRUPO = '04') AND (     ((VINGRUPO  = '200') AND "
      u"((SUBFUNCAO = '122') OR (SUBFUNCAO = '365')))   OR (((VINGRUPO  = '210') OR (VINGRUPO  = '212') OR "
      u"(VINGRUPO  = '213') OR (VINGRUPO  = '211')  OR (VINGRUPO  = '240')  OR (VINGRUPO  = '241')) AND "
      u"((SUBFUNCAO = '122') OR (SUBFUNCAO = '365')   OR (SUBFUNCAO = '366') OR (SUBFUNCAO = '367') OR "
      u"(SUBFUNCAO = '368')))) "
      u"AND (CATEC <> '3.1.90.01*') AND (CATEC <> '3.1.90.03*') AND (CATEC <> '3.1.90.05.02*') AND (CATEC <> '3.1.90.05.05*') AND (CATEC <> '3.1.90.05.05') AND (CATEC <> '3.1.90.05.11*') AND (CATEC <> '3.1.90.91.23*') AND (CATEC <> '3.1.90.91.36*') AND (CATEC <> '3.1.90.91.45') AND (CATEC <> '3.1.90.91.47*') AND (CATEC <> '3.1.90.91.53*') AND (CATEC <> '3.1.90.91.54*') AND (CATEC <> '3.1.90.91.56') AND (CATEC <> '3.1.90.91.57*') AND (CATEC <> '3.1.90.92.02*') AND (CATEC <> '3.1.90.92.06*') AND (CATEC <> '3.1.90.92.12') AND (CATEC <> '3.1.90.94.03*') AND (CATEC <> '3.1.90.94.13*') AND (CATEC <> '3.1.91.13.42*') AND (CATEC <> '3.1.91.13.43') AND (CATEC <> '3.1.91.13.52*') AND (CATEC <> '3.1.91.13.53*') AND (CATEC <> '3.3.90.08.03*') AND (CATEC <> '3.3.90.08.07') AND (CATEC <> '3.3.90.08.18*') AND (CATEC <> '3.3.90.47.12*') AND ((NOT CATEC LIKE '_._.71%') AND (NOT CATEC LIKE '_._.73%') AND (NOT CATEC LIKE '_._.74%') AND ((NOT CATEC LIKE '_._.91%') OR (CATEC LIKE '3.1.91.13%') OR (CATEC LIKE '3.3.91.39.44%')))) "_s;

// Defines ten fields: two integers, six sized strings and two floats. Both datasets here add their
// fields before createDataSet.
void defineQuadro3Like(ClientDataSet &ds)
{
    ds.addField(u"QUADRO"_s, FieldType::Integer);
    ds.addField(u"SEQ"_s, FieldType::Integer);
    ds.addField(u"FONGRUPO"_s, FieldType::String, 3);
    ds.addField(u"SUBFUNCAO"_s, FieldType::String, 3);
    ds.addField(u"VINGRUPO"_s, FieldType::String, 3);
    ds.addField(u"VINCODIGO"_s, FieldType::String, 3);
    ds.addField(u"CATEC"_s, FieldType::String, 20);
    ds.addField(u"TITULO"_s, FieldType::String, 255);
    ds.addField(u"EMPENHADO"_s, FieldType::Float);
    ds.addField(u"PAGO"_s, FieldType::Float);
}

// Returns a random integer in [0, choices), left-padded with zeros to width. For example, choices
// 1000, width 3 and a draw of 7 give "007"; choices 6, width 2 give "00" to "05".
QString code(QRandomGenerator &random, int choices, int width)
{
    return u"%1"_s.arg(random.bounded(choices), width, 10, QChar(u'0'));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The row count comes from the first argument, with a default of 100000. A non-numeric
    // argument converts to 0.
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    std::printf("%d rows\n", rows);
    // The fixed seed makes each run build the same rows and keys, so timings can be compared
    // between runs.
    QRandomGenerator random(20191231);

    ClientDataSet ds(u"cdsBench"_s);
    defineQuadro3Like(ds);
    ds.createDataSet();
    std::vector<QStringList> keys;
    // Each row is appended, filled and posted in turn. SEQ equals i, so it is unique from 0 to
    // rows-1, and QUADRO cycles 1, 2, 3 through 1 + i % 3.
    report("append + post", timed([&] {
        for (int i = 0; i < rows; ++i) {
            ds.append();
            ds.setValue(u"QUADRO"_s, 1 + i % 3);
            ds.setValue(u"SEQ"_s, i);
            ds.setValue(u"FONGRUPO"_s, code(random, 6, 2));
            // SUBFUNCAO falls in 360 to 369 and VINGRUPO in 200 to 299.
            ds.setValue(u"SUBFUNCAO"_s, QString::number(360 + random.bounded(10)));
            ds.setValue(u"VINGRUPO"_s, QString::number(200 + random.bounded(100)));
            ds.setValue(u"VINCODIGO"_s, code(random, 1000, 3));
            // The first number is bounded(1, 5), so 1 to 4, which gives values such as
            // "3.2.90.07.45".
            ds.setValue(u"CATEC"_s,
                u"3.%1.90.%2.%3"_s.arg(random.bounded(1, 5)).arg(code(random, 100, 2), code(random, 100, 2)));
            ds.setValue(u"TITULO"_s, u"Linha %1"_s.arg(i));
            ds.setValue(u"EMPENHADO"_s, random.bounded(100000) / 100.0);
            ds.setValue(u"PAGO"_s, random.bounded(100000) / 100.0);
            ds.post();
        }
    }));

    // Keys to look for: sequence numbers of existing rows, and random codes (some present, some not).
    const int lookups = 10000;
    ds.first();
    QVariantList singles;
    std::vector<QVariantList> composites;
    for (int i = 0; i < lookups; ++i) {
        // Each single key is a SEQ drawn from [0, rows), so it matches an existing row.
        const int seq = random.bounded(rows);
        singles << QVariant(seq);
        // These use the same ranges as the rows' fields: 6 × 100 × 1000 = 600000 possible keys
        // against 100000 rows. Some keys match and many miss.
        composites.push_back({ u"%1"_s.arg(random.bounded(6), 2, 10, QChar(u'0')),
            QString::number(200 + random.bounded(100)), code(random, 1000, 3) });
    }

    // The first call is timed apart so its one-off cost does not skew the per-call average below.
    report("locate SEQ: first call (builds the key index)", timed([&] { ds.locate(u"SEQ"_s, singles[0]); }));
    int found = 0;
    // found counts the hits and is printed at the end, so the results are used.
    report("locate SEQ", timed([&] {
        for (const QVariant &value : singles)
            found += ds.locate(u"SEQ"_s, value) ? 1 : 0;
    }),
        lookups);
    // For a composite locate, the field names are joined by semicolons and the values are given as
    // a list in the same order.
    report("locate FONGRUPO;VINGRUPO;VINCODIGO: first call",
        timed([&] { ds.locate(u"FONGRUPO;VINGRUPO;VINCODIGO"_s, composites[0]); }));
    report("locate FONGRUPO;VINGRUPO;VINCODIGO", timed([&] {
        for (const QVariantList &values : composites)
            found += ds.locate(u"FONGRUPO;VINGRUPO;VINCODIGO"_s, values) ? 1 : 0;
    }),
        lookups);

    // The timing covers putting the rows in order by the three fields.
    report("setIndexFieldNames FONGRUPO;VINGRUPO;VINCODIGO",
        timed([&] { ds.setIndexFieldNames(u"FONGRUPO;VINGRUPO;VINCODIGO"_s); }));
    // These are the same composite keys as before, now looked up with the index order active.
    report("locate in index order (composite)", timed([&] {
        for (const QVariantList &values : composites)
            found += ds.locate(u"FONGRUPO;VINGRUPO;VINCODIGO"_s, values) ? 1 : 0;
    }),
        lookups);
    // Each edit changes VINCODIGO, which is part of the index key, so the posted row may move
    // within the index order. Only the first 1000 single keys are used.
    report("edit + post moving the row in the index", timed([&] {
        for (int i = 0; i < 1000; ++i) {
            ds.locate(u"SEQ"_s, singles[i]);
            ds.edit();
            ds.setValue(u"VINCODIGO"_s, code(random, 1000, 3));
            ds.post();
        }
    }),
        1000);
    // An empty name list drops the index order before the filter tests.
    ds.setIndexFieldNames(QString());

    int visible = 0;
    // Reading recordCount inside the timing makes the cost of applying the filter part of the
    // measurement.
    report("filter \"SEQ = 0003\" on + count", timed([&] {
        ds.setFilter(u"SEQ = 0003"_s);
        ds.setFiltered(true);
        visible = ds.recordCount();
    }));
    // Filtering is still on from the previous step, so changing the text and walking first to eof
    // times evaluation over the filtered rows.
    report("filter \"CATEC = '3.1.90.11*'\" on + walk", timed([&] {
        ds.setFilter(u"CATEC = '3.1.90.11*'"_s);
        for (ds.first(); !ds.eof(); ds.next())
            ++visible;
    }));
    report("filter Quadro 6 execution text (long) on + walk", timed([&] {
        ds.setFilter(longFilter);
        for (ds.first(); !ds.eof(); ds.next())
            ++visible;
    }));
    // Filtering is turned off because sumWhere takes its own filter text.
    ds.setFiltered(false);
    double sum = 0;
    report("sumWhere with the long filter", timed([&] { sum += ds.sumWhere(u"EMPENHADO"_s, longFilter); }));
    // Each call uses a different short text, " (SEQ = 0) " to " (SEQ = 99) ".
    report("sumWhere \"(ORDEM = 1)\"-like short filter, 100 times", timed([&] {
        for (int i = 0; i < 100; ++i)
            sum += ds.sumWhere(u"PAGO"_s, u" (SEQ = %1) "_s.arg(i));
    }),
        100);

    // The merge: every row of a large result locates its key in a growing dataset.
    ClientDataSet merged(u"cdsQ7"_s);
    merged.addField(u"FONGRUPO"_s, FieldType::String, 3);
    merged.addField(u"VINGRUPO"_s, FieldType::String, 3);
    merged.addField(u"VINCODIGO"_s, FieldType::String, 3);
    merged.addField(u"EMPENHADO"_s, FieldType::Float);
    merged.createDataSet();
    // Each row of ds is looked up in merged by its key. A hit adds the amount to the existing row;
    // a miss appends a new row. merged grows as it goes and ends with at most one row per distinct
    // key.
    report("merge all rows by FONGRUPO;VINGRUPO;VINCODIGO", timed([&] {
        for (ds.first(); !ds.eof(); ds.next()) {
            const QVariantList key { ds.value(u"FONGRUPO"_s), ds.value(u"VINGRUPO"_s),
                ds.value(u"VINCODIGO"_s) };
            if (merged.locate(u"FONGRUPO;VINGRUPO;VINCODIGO"_s, key)) {
                merged.edit();
                merged.setValue(u"EMPENHADO"_s, merged.asFloat(u"EMPENHADO"_s) + ds.asFloat(u"EMPENHADO"_s));
            } else {
                merged.append();
                merged.setValue(u"FONGRUPO"_s, key[0]);
                merged.setValue(u"VINGRUPO"_s, key[1]);
                merged.setValue(u"VINCODIGO"_s, key[2]);
                merged.setValue(u"EMPENHADO"_s, ds.asFloat(u"EMPENHADO"_s));
            }
            // One post serves both branches, closing either the edit or the append.
            merged.post();
        }
    }));
    std::printf("  (%d merged rows)\n", merged.recordCount());

    ClientDataSet copy;
    // Both the copy and the later XML load go into the same copy dataset.
    report("copyDataFrom", timed([&] { copy.copyDataFrom(ds); }));
    QByteArray packet;
    // The packet is kept for the load step, and its size is printed.
    report("saveToXml", timed([&] { packet = ds.saveToXml(); }));
    std::printf("  (%lld bytes)\n", static_cast<long long>(packet.size()));
    report("loadFromXml", timed([&] { copy.loadFromXml(packet); }));

    // Printing the checks keeps every measured result in use and lets runs be compared.
    std::printf("(checks: %d found, %d visible, %.2f)\n", found, visible, sum);
    return 0;
}
