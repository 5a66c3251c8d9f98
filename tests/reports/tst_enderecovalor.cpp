#include "Band.h"
#include "ClientDataSet.h"
#include "DataSetSource.h"
#include "FieldElement.h"
#include "Group.h"
#include "MemoryDataSource.h"
#include "PlanilhaQuadros.h"
#include "QuadroReportFixture.h"
#include "QuadroReports.h"
#include "RastreioQuadros.h"
#include "Report.h"

#include <QHash>
#include <QSet>
#include <QTest>
#include <map>

using namespace Qt::StringLiterals;

namespace {

const FontStyle font { u"Roman 20cpi"_s, 8.0, false, false };
const QString amountFormat = u"#,0.00;-#,0.00"_s;

// A dataset of `rows` rows: the part, the line's number under `lineField` (each line on
// `repeat` rows in a row) and an amount.
void fill(ClientDataSet &data, const QString &lineField, int rows, int repeat = 1)
{
    data.addField(u"QUADRO"_s, FieldType::Integer);
    data.addField(lineField, FieldType::Integer);
    data.addField(u"TITULO"_s, FieldType::String, 40);
    data.addField(u"VALOR"_s, FieldType::Float);
    data.createDataSet();
    for (int i = 1; i <= rows; ++i) {
        data.append();
        data.setValue(u"QUADRO"_s, i <= rows / 2 ? 1 : 2);
        data.setValue(lineField, 10 * ((i + repeat - 1) / repeat));
        data.setValue(u"TITULO"_s, u"LINHA %1"_s.arg(i));
        data.setValue(u"VALOR"_s, 1000.0 * i + 0.25);
        data.post();
    }
}

QString describe(const std::optional<EnderecoValor> &address)
{
    if (!address)
        return u"-"_s;
    return u"%1/%2/%3#%4/%5"_s.arg(address->dataSet)
        .arg(address->quadroParte)
        .arg(address->linha)
        .arg(address->ocorrencia)
        .arg(address->campo);
}

} // namespace

class TestEnderecoValor : public QObject {
    Q_OBJECT

private slots:
    void addressedFieldsNameTheirRow();
    void pointsFindTheAmountUnderThem();
    void everyStatementAmountNamesTheRowItPrints();
};

// A report over one dataset with a group total, captions, a subreport over another dataset
// numbered by ORDEM and a field of a source that does not address: only the fields of the
// addressed sources carry their row, on every page, the subreport's moved with its strip.
void TestEnderecoValor::addressedFieldsNameTheirRow()
{
    ClientDataSet main(u"cdsPrincipal"_s);
    fill(main, u"SEQ"_s, 80); // more than a page
    ClientDataSet side(u"cdsLado"_s);
    fill(side, u"ORDEM"_s, 2);
    DataSetSource mainSource(main);
    mainSource.setAddressFields(u"QUADRO"_s, { u"SEQ"_s, u"ORDEM"_s });
    DataSetSource sideSource(side);
    sideSource.setAddressFields(u"QUADRO"_s, { u"SEQ"_s, u"ORDEM"_s });
    MemoryDataSource plain({ u"NOTA"_s });
    plain.addRow({ u"sem endereço"_s });

    Report report(&mainSource);
    report.pageHeader().setHeight(30);
    report.pageHeader().addText({ 0, 0, 60, 5 }, u"CABEÇALHO"_s, font);
    report.pageHeader().addField({ 60, 0, 60, 5 }, u"NOTA"_s, font, Qt::AlignLeft, {}, &plain);
    Report *sub = report.pageHeader().addSubreport({ 0, 10, 150, 8 }, &sideSource);
    sub->detail().setHeight(4);
    sub->detail().addField({ 100, 0, 30, 4 }, u"VALOR"_s, font, Qt::AlignRight, amountFormat);
    Group &group = report.addGroup(u"QUADRO"_s);
    group.header().setHeight(5);
    group.header().addTotal({ 100, 0, 30, 4 }, u"VALOR"_s, &group, font, Qt::AlignRight, amountFormat);
    report.detail().setHeight(5);
    report.detail().addField({ 10, 0, 60, 4 }, u"TITULO"_s, font);
    report.detail().addField({ 100, 0, 30, 4 }, u"VALOR"_s, font, Qt::AlignRight, amountFormat);

    const PageModel model = report.layout();
    QVERIFY(model.pageCount() > 1);
    std::map<QString, int> seen; // address -> times printed
    for (const ReportPage &page : model.pages) {
        for (const TextItem *text : page.texts()) {
            const QString address = describe(text->address);
            if (text->text == u"CABEÇALHO"_s || text->text == u"sem endereço"_s) {
                QCOMPARE(address, u"-"_s);
                continue;
            }
            if (text->text.startsWith(u"LINHA "_s)) {
                const int i = text->text.mid(6).toInt();
                QCOMPARE(address, u"cdsPrincipal/%1/%2#0/TITULO"_s.arg(i <= 40 ? 1 : 2).arg(10 * i));
            } else if (text->rect.top() < 30) { // the subreport, in the page header
                const int i = int(QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(text->text) / 1000);
                QCOMPARE(address, u"cdsLado/%1/%2#0/VALOR"_s.arg(i == 1 ? 1 : 2).arg(10 * i));
                QCOMPARE(text->rect.left(), report.marginMm() + 100); // moved with its strip
            } else if (text->address) {
                const int i = int(QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(text->text) / 1000);
                QCOMPARE(address, u"cdsPrincipal/%1/%2#0/VALOR"_s.arg(i <= 40 ? 1 : 2).arg(10 * i));
            } else {
                // The group's total sums rows: it is no row's amount.
                QVERIFY2(text->font == font && text->rect.left() == report.marginMm() + 100,
                    qPrintable(text->text));
            }
            ++seen[address];
        }
    }
    QCOMPARE(seen.size(), size_t(1 + 2 * 80 + 2)); // unaddressed totals, rows twice, the side's two
    QCOMPARE(seen[u"cdsLado/1/10#0/VALOR"_s], model.pageCount()); // the header prints on every page

    // A source that is not told its address fields addresses nothing.
    DataSetSource silent(main);
    Report unaddressed(&silent);
    unaddressed.detail().setHeight(5);
    unaddressed.detail().addField({ 100, 0, 30, 4 }, u"VALOR"_s, font, Qt::AlignRight, amountFormat);
    for (const ReportPage &page : unaddressed.layout().pages)
        QVERIFY(page.addressedTexts().empty());
}

void TestEnderecoValor::pointsFindTheAmountUnderThem()
{
    ClientDataSet data(u"cdsTabela"_s);
    fill(data, u"SEQ"_s, 4, 2);
    DataSetSource source(data);
    source.setAddressFields(u"QUADRO"_s, { u"SEQ"_s });
    Report report(&source);
    report.detail().setHeight(5);
    report.detail().addField({ 10, 0, 0, 4 }, u"TITULO"_s, font); // grows with its text
    report.detail().addField({ 100, 0, 30, 4 }, u"VALOR"_s, font, Qt::AlignRight, amountFormat);
    report.detail().addField({ 140, 0, 30, 4 }, u"QUADRO"_s, font, Qt::AlignRight);
    const ReportPage page = report.layout().page(0);

    const std::vector<const TextItem *> reading = page.addressedTexts();
    QStringList order;
    for (const TextItem *text : reading)
        order << u"%1@%2#%3"_s.arg(text->address->campo)
                     .arg(text->address->linha)
                     .arg(text->address->ocorrencia);
    QCOMPARE(order.join(u' '),
        u"TITULO@10#0 VALOR@10#0 QUADRO@10#0 TITULO@10#1 VALOR@10#1 QUADRO@10#1 TITULO@20#0 VALOR@20#0 "
        u"QUADRO@20#0 TITULO@20#1 VALOR@20#1 QUADRO@20#1"_s);

    const double m = report.marginMm();
    const double top = m + 5.0; // the second row's band
    const struct {
        const char *name;
        QPointF point;
        QString expected;
    } cases[] = {
        { "inside an amount's box", { m + 120, top + 2 }, u"cdsTabela/1/10#1/VALOR"_s },
        { "left edge of the box, far from the digits", { m + 100.5, top + 0.5 },
            u"cdsTabela/1/10#1/VALOR"_s },
        { "on a text whose box grows with it", { m + 12, top + 2 }, u"cdsTabela/1/10#1/TITULO"_s },
        { "past the end of that text", { m + 60, top + 2 }, u"-"_s },
        { "between two columns", { m + 135, top + 2 }, u"-"_s },
        { "between two bands", { m + 120, top + 4.5 }, u"-"_s },
        { "the last row", { m + 150, m + 15 + 1 }, u"cdsTabela/2/20#1/QUADRO"_s },
        { "below every row", { m + 120, m + 40 }, u"-"_s },
    };
    for (const auto &c : cases) {
        const TextItem *found = page.addressedTextAt(c.point);
        QCOMPARE_EQ(describe(found ? found->address : std::nullopt), c.expected);
        if (found)
            QVERIFY2(std::find(reading.begin(), reading.end(), found) != reading.end(), c.name);
    }
}

// Each of the ten statements laid out from a computation of the demonstration journal: every
// amount printed from a dataset field is, by its address, the amount the drill-down finds in
// the computation's datasets, to the cent; the address of a line printed several times (one row
// per classification) tells its rows apart.
void TestEnderecoValor::everyStatementAmountNamesTheRowItPrints()
{
    const auto db = ModuloDeTeste::demonstracao(2000);
    for (const DefinicaoQuadro &definicao : DefinicaoQuadro::todas()) {
        TdmBase quadro(definicao, db->module());
        QVERIFY(printPeriod(quadro, false));
        QHash<QString, double> celulas;
        for (const CelulaQuadro &celula :
            RastreioQuadros::extraiCelulas(definicao.numero, quadro.resultDataSets()))
            celulas.insert(RastreioQuadros::chave(celula.endereco), celula.valor);
        const PageModel model = QuadroReports::buildQuadroReport(definicao.numero, quadro);
        int amounts = 0;
        QSet<QString> addresses;
        for (const ReportPage &page : model.pages)
            for (const TextItem *text : page.addressedTexts()) {
                EnderecoValor e = *text->address;
                const QString where
                    = u"Quadro %1 %2: \"%3\""_s.arg(definicao.numero, describe(e), text->text);
                QVERIFY2(e.quadro.isEmpty(), qPrintable(where)); // the printer fills it
                const auto printed = PlanilhaQuadros::valorDoTexto(text->text);
                e.quadro = definicao.numero;
                const auto cell = celulas.constFind(RastreioQuadros::chave(e));
                const ClientDataSet &data = quadro.dataSet(e.dataSet);
                if (!printed
                    || (cell == celulas.constEnd()
                        && data.fieldDef(data.fieldIndex(e.campo)).type != FieldType::Float))
                    continue; // a caption or a code printed from a field
                QVERIFY2(cell != celulas.constEnd(), qPrintable(where));
                const double shown = printed->percentual ? printed->valor * 100 : printed->valor;
                QVERIFY2(qAbs(*cell - shown) < 0.006, qPrintable(where + u" holds %1"_s.arg(*cell)));
                ++amounts;
                addresses.insert(RastreioQuadros::chave(e));
            }
        QVERIFY2(amounts > 0, qPrintable(definicao.numero));
        if (definicao.numero == u"3"_s) // one line, many rows: each its own address
            QVERIFY2(addresses.size() > 20, qPrintable(QString::number(addresses.size())));
    }
}

QTEST_MAIN(TestEnderecoValor)
#include "tst_enderecovalor.moc"
