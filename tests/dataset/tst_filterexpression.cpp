/*
 * Tests ClientDataSet's filter language through QtTest data-driven slots. Each data row pairs a
 * filter text with row descriptions that must pass and rows that must fail, and statementFilters
 * builds a fresh data set from them, switches the filter on, and checks which IDs stay visible and
 * what sumWhere totals. language runs that same check over a second table of syntax cases.
 * malformed expects an EnsinoError that quotes the filter and a 1-based position. The remaining
 * slots check how setFilter, setFiltered, editing, appending and the read-only lookups affect each
 * other.
 */
#include "ClientDataSet.h"
#include "EnsinoError.h"
#include "IdsVisiveis.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// Every filter text the statements use, verbatim, each against rows that pass and rows that do
// not. A row is written "FIELD=value FIELD=value"; a field left out is null, "FIELD=" is "".
class TestFilterExpression : public QObject {
    Q_OBJECT

private slots:
    // Fills the three columns filter, passing and failing; language_data uses the same layout so
    // one check body serves both tables.
    void statementFilters_data();
    void statementFilters();
    void language_data();
    // Runs the statementFilters body unchanged, which works only because language_data declares
    // identically named and typed columns.
    void language();
    // Uses its own two columns, filter and the expected position text, so its rows are built with
    // QTest::newRow directly instead of row().
    void malformed_data();
    void malformed();
    void filterSwitchesAndReplaces();
    void readsOverAFilterLeaveTheDataSetAlone();
    void filterOnDateAndBooleanFields();
};

namespace {

// Every slot except filterOnDateAndBooleanFields builds its data set here, and all addField calls
// come before createDataSet, the order each slot in this file follows.
void defineFields(ClientDataSet &ds)
{
    ds.addField(u"ID"_s, FieldType::Integer);
    ds.addField(u"QUADRO"_s, FieldType::Integer);
    ds.addField(u"SEQ"_s, FieldType::Integer);
    ds.addField(u"ORDEM"_s, FieldType::Integer);
    ds.addField(u"FONGRUPO"_s, FieldType::String, 3);
    ds.addField(u"SUBFUNCAO"_s, FieldType::String, 3);
    ds.addField(u"VINGRUPO"_s, FieldType::String, 3);
    ds.addField(u"VINCODIGO"_s, FieldType::String, 3);
    ds.addField(u"CATEC"_s, FieldType::String, 20);
    ds.addField(u"CODRE"_s, FieldType::String, 13);
    ds.addField(u"COD_EMPRESA"_s, FieldType::String, 6);
    ds.addField(u"VALOR"_s, FieldType::Float);
    ds.addField(u"NOME"_s, FieldType::String, 40);
    ds.createDataSet();
}

// Appends and posts one record from the "FIELD=value FIELD=value" notation, with id stored in ID
// so the visible-ID lists can be compared.
void appendRow(ClientDataSet &ds, int id, const QString &rowText)
{
    ds.append();
    ds.setValue(u"ID"_s, id);
    // Each row gets VALOR 1.0, so sumWhere over VALOR counts matching rows: two passing rows must
    // total 2.0.
    ds.setValue(u"VALOR"_s, 1.0);
    // Splits on single blanks and skips empty pieces, so an empty rowText sets only ID and VALOR
    // and leaves every other field null.
    for (const QString &pair : rowText.split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(u'=');
        // Splits at the first '=', so "NOME=" stores an empty string; '~' becomes a blank because
        // a literal blank would split the pair, e.g. "NOME=a~b" stores "a b".
        ds.setValue(pair.left(eq), pair.mid(eq + 1).replace(u'~', u' '));
    }
    ds.post();
}

// Parts of the statement filters, verbatim.
const QString sources = u"(FONGRUPO = '02' OR FONGRUPO = '05')"_s;
const QString subfunctions
    = u"(SUBFUNCAO = '361' OR SUBFUNCAO = '365' OR SUBFUNCAO = '366' OR SUBFUNCAO = '367' OR SUBFUNCAO = '368')"_s;
const QString teacherPay
    = u"(CATEC = '3.1.90.11*' OR CATEC = '3.1.90.13*' OR CATEC = '3.1.90.92*' OR CATEC = '3.1.90.96*')"_s;
// Each NOT wraps one prefix comparison, and the four are ANDed; the "q5 not teacher pay" case
// shows a null CATEC passing all four.
const QString notTeacherPay
    = u"((NOT CATEC = '3.1.90.11*') AND (NOT CATEC = '3.1.90.13*') AND (NOT CATEC = '3.1.90.92*') AND (NOT CATEC = '3.1.90.96*'))"_s;
const QString exclusions
    = u"((NOT CATEC LIKE '_._.71%') AND (NOT CATEC LIKE '_._.73%') AND (NOT CATEC LIKE '_._.74%') AND ((NOT CATEC LIKE '_._.91%') OR (CATEC LIKE '3.1.91.13%')))"_s;
const QString personnel = u"(CATEC LIKE '_.1.%')"_s;
const QString notElement91 = u"(NOT CATEC LIKE '_._.__.91%')"_s;
const QString teachingCodes = u"(VINGRUPO = '261' OR VINGRUPO = '271' OR VINGRUPO = '272')"_s;
// The doubled blank after the first VINGRUPO is kept verbatim, so the tokenizer must skip runs of
// blanks before an operator.
const QString otherCodes
    = u"(VINGRUPO  = '260' OR VINGRUPO = '262' OR VINGRUPO = '263' OR VINGRUPO = '273' OR VINGRUPO = '274')"_s;
const QString teachingDeductionCodes
    = u"(VINGRUPO = '261' OR VINGRUPO = '271' OR VINGRUPO = '272'  OR VINGRUPO = '275' OR VINGRUPO = '276' OR VINGRUPO = '277')"_s;
const QString otherDeductionCodes
    = u"(VINGRUPO = '262' OR VINGRUPO = '260' OR VINGRUPO = '273' OR VINGRUPO = '274')"_s;
const QString retirement = u"(CATEC = '3.1.90.01*')"_s;
const QString pensions = u"(CATEC = '3.1.90.03*')"_s;
const QString otherInactive
    = u"((CATEC = '3.1.90.05*') OR (CATEC = '3.1.90.07*') OR (CATEC = '3.1.90.91.23*') OR (CATEC = '3.1.90.91.36*') OR (CATEC = '3.1.90.91.45*') OR (CATEC = '3.1.90.91.47*') OR (CATEC = '3.1.90.91.53*') OR (CATEC = '3.1.90.91.54*') OR (CATEC = '3.1.90.91.57*') OR (CATEC = '3.1.90.92.02*') OR (CATEC = '3.1.90.92.06*') OR (CATEC = '3.1.90.94.03*') OR (CATEC = '3.1.90.94.13*') OR (CATEC = '3.1.91.13.42*') OR (CATEC = '3.1.91.13.43*')  OR (CATEC = '3.1.91.13.52*') OR (CATEC = '3.1.91.13.53*') OR (CATEC = '3.3.90.08.03*') OR (CATEC = '3.3.90.08.07*') OR (CATEC = '3.3.90.08.18*'))"_s;

// Joins with " AND " without adding parentheses, which is correct only because every fragment
// passed in is already parenthesized; an unwrapped OR fragment would bind wrongly, since AND binds
// before OR.
QString all(std::initializer_list<QString> parts)
{
    QStringList list(parts);
    return list.join(u" AND "_s);
}

// Starts with AND and ends with one extra ')', so it must be appended to a head that leaves
// exactly one '(' open, as the q6 budget cases do.
const QString budgetTail
    = u"AND (CATEC <> '3.1.90.01*') AND (CATEC <> '3.1.90.03*') AND ((NOT CATEC LIKE '_._.71%') AND (NOT CATEC LIKE '_._.73%') AND (NOT CATEC LIKE '_._.74%') AND ((NOT CATEC LIKE '_._.91%') OR (CATEC LIKE '3.1.91.13%')))) "_s;
// Mixes starred prefix exclusions with exact ones such as '3.1.90.91.45', and its final OR adds
// '3.3.91.39.44%' as a second exception to the '_._.91%' exclusion.
const QString executionTail
    = u"AND (CATEC <> '3.1.90.01*') AND (CATEC <> '3.1.90.03*') AND (CATEC <> '3.1.90.05.02*') AND (CATEC <> '3.1.90.05.05*') AND (CATEC <> '3.1.90.05.05') AND (CATEC <> '3.1.90.05.11*') AND (CATEC <> '3.1.90.91.23*') AND (CATEC <> '3.1.90.91.36*') AND (CATEC <> '3.1.90.91.45') AND (CATEC <> '3.1.90.91.47*') AND (CATEC <> '3.1.90.91.53*') AND (CATEC <> '3.1.90.91.54*') AND (CATEC <> '3.1.90.91.56') AND (CATEC <> '3.1.90.91.57*') AND (CATEC <> '3.1.90.92.02*') AND (CATEC <> '3.1.90.92.06*') AND (CATEC <> '3.1.90.92.12') AND (CATEC <> '3.1.90.94.03*') AND (CATEC <> '3.1.90.94.13*') AND (CATEC <> '3.1.91.13.42*') AND (CATEC <> '3.1.91.13.43') AND (CATEC <> '3.1.91.13.52*') AND (CATEC <> '3.1.91.13.53*') AND (CATEC <> '3.3.90.08.03*') AND (CATEC <> '3.3.90.08.07') AND (CATEC <> '3.3.90.08.18*') AND (CATEC <> '3.3.90.47.12*') AND ((NOT CATEC LIKE '_._.71%') AND (NOT CATEC LIKE '_._.73%') AND (NOT CATEC LIKE '_._.74%') AND ((NOT CATEC LIKE '_._.91%') OR (CATEC LIKE '3.1.91.13%') OR (CATEC LIKE '3.3.91.39.44%')))) "_s;
// Uses lowercase "or" alongside "OR", so keyword matching must ignore case inside real statement
// text too.
const QString linkedCodes
    = u"((VINGRUPO = '200') or (VINGRUPO = '201') or (VINGRUPO = '202') or (VINGRUPO = '203') or (VINGRUPO = '204')  OR (VINGRUPO = '205') or (VINGRUPO = '206') OR (VINGRUPO = '207') or (VINGRUPO = '210')  or (VINGRUPO = '212')  OR (VINGRUPO = '213') or (VINGRUPO = '220') OR (VINGRUPO = '230') or (VINGRUPO = '240')  or (VINGRUPO = '242')  OR (VINGRUPO = '243') or (VINGRUPO = '280') OR (VINGRUPO = '281') or (VINGRUPO = '282')  or (VINGRUPO = '283')  OR (VINGRUPO = '284') or (VINGRUPO = '285') OR (VINGRUPO = '286') or (VINGRUPO = '287')  or (VINGRUPO = '288')  OR (VINGRUPO = '291') or (VINGRUPO = '292') OR (VINGRUPO = '293') or (VINGRUPO = '294')  or (VINGRUPO = '295')  OR (VINGRUPO = '296') or (VINGRUPO = '297') OR (VINGRUPO = '298') or (VINGRUPO = '299'))"_s;
// '25*' and '26*' are prefix matches, so VINGRUPO "251" or "262" pass while "270" does not.
const QString balanceCodes
    = u"(VINGRUPO = '200' OR VINGRUPO = '210' OR VINGRUPO = '220' OR   VINGRUPO = '230' OR VINGRUPO = '240' OR VINGRUPO = '25*' OR VINGRUPO = '26*')"_s;

// Pushes values in the column order filter, passing, failing that both statementFilters_data and
// language_data declare.
void row(const char *name, const QString &filter, const QStringList &passing, const QStringList &failing)
{
    QTest::newRow(name) << filter << passing << failing;
}

} // namespace

void TestFilterExpression::statementFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("passing");
    QTest::addColumn<QStringList>("failing");

    // Line totals of the line engine.
    row("total line", u"SEQ = 10"_s, { u"SEQ=10"_s }, { u"SEQ=1"_s, u"SEQ=100"_s, u"QUADRO=1"_s });

    // Quadro 5, sections A and B.
    row("q5 transfers", u"QUADRO = 2 AND SEQ = 0003"_s, { u"QUADRO=2 SEQ=3"_s },
        { u"QUADRO=1 SEQ=3"_s, u"QUADRO=2 SEQ=30"_s });
    // SEQ is numeric, so "0004" compares as 4 and the leading zeros do not matter.
    row("q5 yield", u"QUADRO = 2 AND SEQ = 0004"_s, { u"QUADRO=2 SEQ=4"_s }, { u"QUADRO=2 SEQ=3"_s });
    // Numeric equality is whole-value, so 6 and 610 both fail against 61.
    row("q5 retentions", u"SEQ = 0061"_s, { u"SEQ=61"_s }, { u"SEQ=6"_s, u"SEQ=610"_s });

    // Quadro 5, section C: the parts, then their conjunctions.
    row("q5 sources", sources, { u"FONGRUPO=02"_s, u"FONGRUPO=05"_s },
        { u"FONGRUPO=01"_s, u"FONGRUPO=020"_s, u"FONGRUPO=2"_s, u""_s });
    row("q5 subfunctions", subfunctions, { u"SUBFUNCAO=365"_s, u"SUBFUNCAO=368"_s },
        { u"SUBFUNCAO=362"_s, u"SUBFUNCAO=36"_s });
    row("q5 teacher pay", teacherPay, { u"CATEC=3.1.90.11.01"_s, u"CATEC=3.1.90.96"_s },
        { u"CATEC=3.1.90.1"_s, u"CATEC=3.1.90.12.01"_s, u"CATEC=3.3.90.11"_s, u""_s });
    // The empty row has a null CATEC, which fails every positive prefix test, so each NOT turns
    // true and the row passes.
    row("q5 not teacher pay", notTeacherPay, { u"CATEC=3.1.90.12.01"_s, u"CATEC=3.1.90.1"_s, u""_s },
        { u"CATEC=3.1.90.13.05"_s, u"CATEC=3.1.90.92"_s });
    // "3.1.7" passes because it is too short for any five-character pattern before '%';
    // "3.3.91.13.01" fails because the rescue requires "3.1." at the start.
    row("q5 exclusions", exclusions, { u"CATEC=3.1.90.11.01"_s, u"CATEC=3.1.91.13.02"_s, u"CATEC=3.1.7"_s },
        { u"CATEC=3.3.71.01"_s, u"CATEC=4.4.74.99"_s, u"CATEC=3.1.73"_s, u"CATEC=3.1.91.01"_s,
            u"CATEC=3.3.91.13.01"_s });
    // "4.1." passes because '%' also matches nothing after the final dot; "31.90" fails because
    // its second character is not '.'.
    row("q5 personnel", personnel, { u"CATEC=3.1.90.11"_s, u"CATEC=4.1."_s },
        { u"CATEC=3.3.90.11"_s, u"CATEC=31.90"_s });
    row("q5 not element 91", notElement91, { u"CATEC=3.1.90.11"_s, u"CATEC=3.1.91.13"_s },
        { u"CATEC=3.1.90.91.23"_s });
    row("q5 teaching codes", teachingCodes, { u"VINGRUPO=271"_s }, { u"VINGRUPO=260"_s });
    row("q5 other codes", otherCodes, { u"VINGRUPO=260"_s, u"VINGRUPO=274"_s }, { u"VINGRUPO=261"_s });
    row("q5 teaching deduction codes", teachingDeductionCodes, { u"VINGRUPO=277"_s }, { u"VINGRUPO=262"_s });
    row("q5 other deduction codes", otherDeductionCodes, { u"VINGRUPO=273"_s }, { u"VINGRUPO=263"_s });
    row("q5 retirement", retirement, { u"CATEC=3.1.90.01.00"_s }, { u"CATEC=3.1.90.02"_s });
    row("q5 pensions", pensions, { u"CATEC=3.1.90.03"_s }, { u"CATEC=3.1.90.01"_s });
    // "3.3.90.08.1" fails because it is shorter than the prefix "3.3.90.08.18".
    row("q5 other inactive", otherInactive, { u"CATEC=3.1.90.91.23.01"_s, u"CATEC=3.3.90.08.18"_s },
        { u"CATEC=3.1.90.91.24"_s, u"CATEC=3.3.90.08.1"_s });

    // Each of these four statement filters is an AND of parenthesized fragments, so one failing
    // fragment rejects the row.
    const QString budgetTeaching = all({ sources, subfunctions, teacherPay, exclusions });
    const QString budgetOther = all({ sources, subfunctions, notTeacherPay, exclusions });
    const QString executionTeaching
        = all({ sources, teachingCodes, subfunctions, personnel, exclusions, notElement91 });
    const QString executionOther = all({ sources, otherCodes, subfunctions, exclusions });
    // The second failing row differs from the passing one only in CATEC, which no teacherPay
    // prefix matches.
    row("q5 budget teaching", budgetTeaching, { u"FONGRUPO=02 SUBFUNCAO=361 CATEC=3.1.90.11.01"_s },
        { u"FONGRUPO=01 SUBFUNCAO=361 CATEC=3.1.90.11.01"_s,
            u"FONGRUPO=02 SUBFUNCAO=361 CATEC=3.1.90.12"_s });
    row("q5 budget other", budgetOther, { u"FONGRUPO=05 SUBFUNCAO=365 CATEC=3.3.90.39.00"_s },
        { u"FONGRUPO=05 SUBFUNCAO=365 CATEC=3.1.90.11.01"_s,
            u"FONGRUPO=05 SUBFUNCAO=365 CATEC=3.3.71.01"_s });
    // The arg template wraps each conjunction in its own parentheses before ORing them, so a row
    // passes if it meets either one.
    row("q5 budget total", u"(%1) OR (%2)"_s.arg(budgetTeaching, budgetOther),
        { u"FONGRUPO=02 SUBFUNCAO=361 CATEC=3.1.90.11.01"_s,
            u"FONGRUPO=05 SUBFUNCAO=365 CATEC=3.3.90.39.00"_s },
        { u"FONGRUPO=01 SUBFUNCAO=365 CATEC=3.3.90.39.00"_s });
    // The third failing row passes every fragment except notElement91, since "3.1.90.91.13" has
    // "91" in the element position.
    row("q5 execution teaching", executionTeaching,
        { u"FONGRUPO=02 VINGRUPO=261 SUBFUNCAO=361 CATEC=3.1.90.11.01"_s },
        { u"FONGRUPO=02 VINGRUPO=260 SUBFUNCAO=361 CATEC=3.1.90.11.01"_s,
            u"FONGRUPO=02 VINGRUPO=261 SUBFUNCAO=361 CATEC=3.3.90.39"_s,
            u"FONGRUPO=02 VINGRUPO=261 SUBFUNCAO=361 CATEC=3.1.90.91.13"_s });
    row("q5 execution other", executionOther, { u"FONGRUPO=05 VINGRUPO=263 SUBFUNCAO=368 CATEC=3.3.90.39"_s },
        { u"FONGRUPO=05 VINGRUPO=261 SUBFUNCAO=368 CATEC=3.3.90.39"_s });
    row("q5 execution total", u"(%1) OR (%2)"_s.arg(executionTeaching, executionOther),
        { u"FONGRUPO=02 VINGRUPO=261 SUBFUNCAO=361 CATEC=3.1.90.11.01"_s,
            u"FONGRUPO=05 VINGRUPO=263 SUBFUNCAO=368 CATEC=3.3.90.39"_s },
        { u"FONGRUPO=03 VINGRUPO=263 SUBFUNCAO=368 CATEC=3.3.90.39"_s });
    row("q5 retirement teaching", all({ sources, teachingDeductionCodes, subfunctions, retirement }),
        { u"FONGRUPO=02 VINGRUPO=275 SUBFUNCAO=361 CATEC=3.1.90.01.01"_s },
        { u"FONGRUPO=02 VINGRUPO=262 SUBFUNCAO=361 CATEC=3.1.90.01.01"_s });
    row("q5 pensions teaching", all({ sources, teachingDeductionCodes, subfunctions, pensions }),
        { u"FONGRUPO=02 VINGRUPO=277 SUBFUNCAO=366 CATEC=3.1.90.03.00"_s },
        { u"FONGRUPO=02 VINGRUPO=277 SUBFUNCAO=366 CATEC=3.1.90.01"_s });
    row("q5 inactive teaching", all({ sources, teachingDeductionCodes, subfunctions, otherInactive }),
        { u"FONGRUPO=02 VINGRUPO=261 SUBFUNCAO=361 CATEC=3.1.90.05.01"_s },
        { u"FONGRUPO=02 VINGRUPO=261 SUBFUNCAO=122 CATEC=3.1.90.05.01"_s });
    row("q5 retirement other", all({ sources, otherDeductionCodes, subfunctions, retirement }),
        { u"FONGRUPO=05 VINGRUPO=262 SUBFUNCAO=361 CATEC=3.1.90.01.00"_s },
        { u"FONGRUPO=05 VINGRUPO=263 SUBFUNCAO=361 CATEC=3.1.90.01.00"_s });
    // This filter has no subfunctions fragment, so SUBFUNCAO 122 passes here while it fails in "q5
    // inactive other".
    row("q5 pensions other", all({ sources, otherDeductionCodes, pensions }),
        { u"FONGRUPO=05 VINGRUPO=260 SUBFUNCAO=122 CATEC=3.1.90.03.00"_s },
        { u"FONGRUPO=01 VINGRUPO=260 SUBFUNCAO=122 CATEC=3.1.90.03.00"_s });
    row("q5 inactive other", all({ sources, otherDeductionCodes, subfunctions, otherInactive }),
        { u"FONGRUPO=02 VINGRUPO=274 SUBFUNCAO=365 CATEC=3.1.91.13.53.01"_s },
        { u"FONGRUPO=02 VINGRUPO=274 SUBFUNCAO=122 CATEC=3.1.91.13.53.01"_s });

    // Quadro 5.1.
    row("q51 yield", u"QUADRO = 1 AND SEQ = 0002 AND VINGRUPO = '253*'"_s,
        { u"QUADRO=1 SEQ=2 VINGRUPO=253"_s },
        { u"QUADRO=1 SEQ=2 VINGRUPO=252"_s, u"QUADRO=2 SEQ=2 VINGRUPO=253"_s });
    // Leading and trailing blanks appear in many statement filters and must be ignored.
    row("q51 budget total", u" (FONGRUPO = '02' OR FONGRUPO = '05') AND (SUBFUNCAO = '361')"_s,
        { u"FONGRUPO=02 SUBFUNCAO=361"_s }, { u"FONGRUPO=02 SUBFUNCAO=365"_s });
    // "25" fails because it is shorter than each three-character prefix before '*'.
    row("q51 execution total",
        u" (VINGRUPO = '251*' OR VINGRUPO = '252*' OR VINGRUPO = '250*' OR VINGRUPO = '253*') "_s,
        { u"VINGRUPO=250"_s, u"VINGRUPO=251"_s }, { u"VINGRUPO=254"_s, u"VINGRUPO=25"_s });
    row("q51 budget teaching",
        u" (FONGRUPO = '02' OR FONGRUPO = '05') AND (SUBFUNCAO = '361') AND (CATEC = '3.1.90.11*' OR CATEC = '3.1.90.13*' OR CATEC = '3.1.90.96*' OR CATEC = '3.1.90.92*') "_s,
        { u"FONGRUPO=05 SUBFUNCAO=361 CATEC=3.1.90.92.01"_s },
        { u"FONGRUPO=05 SUBFUNCAO=361 CATEC=3.1.90.01"_s });
    row("q51 execution teaching",
        u" (FONGRUPO = '02' OR FONGRUPO = '05')  AND (SUBFUNCAO = '361')  AND (VINGRUPO = '252*' OR VINGRUPO = '250*' OR VINGRUPO = '253*') "_s,
        { u"FONGRUPO=02 SUBFUNCAO=361 VINGRUPO=252"_s }, { u"FONGRUPO=02 SUBFUNCAO=361 VINGRUPO=251"_s });
    // '361*' on a three-character field still matches "361" exactly, because a value equal to the
    // prefix passes.
    row("q51 budget other",
        u" (FONGRUPO = '02' OR FONGRUPO = '05') AND (SUBFUNCAO = '361*')  AND ((NOT CATEC = '3.1.90.11*') AND (NOT CATEC = '3.1.90.13*') AND (NOT CATEC = '3.1.90.92*') AND (NOT CATEC = '3.1.90.96*')) "_s,
        { u"FONGRUPO=02 SUBFUNCAO=361 CATEC=3.3.90.39"_s },
        { u"FONGRUPO=02 SUBFUNCAO=361 CATEC=3.1.90.13"_s });
    row("q51 execution other", u" (VINGRUPO = '252*' OR VINGRUPO = '250*' OR VINGRUPO = '253*') "_s,
        { u"VINGRUPO=253"_s }, { u"VINGRUPO=251"_s });
    row("q51 retirement teaching",
        u" (FONGRUPO = '02' OR FONGRUPO = '05')  AND (VINGRUPO = '251*')  AND (CATEC = '3.1.90.01*')"_s,
        { u"FONGRUPO=02 VINGRUPO=251 CATEC=3.1.90.01.01"_s },
        { u"FONGRUPO=02 VINGRUPO=252 CATEC=3.1.90.01.01"_s });
    row("q51 pensions teaching",
        u" (FONGRUPO = '02' OR FONGRUPO = '05')  AND (VINGRUPO = '251*')  AND (CATEC = '3.1.90.03*')"_s,
        { u"FONGRUPO=05 VINGRUPO=251 CATEC=3.1.90.03"_s }, { u"FONGRUPO=05 VINGRUPO=251 CATEC=3.1.90.01"_s });
    row("q51 retirement other",
        u" (FONGRUPO = '02' OR FONGRUPO = '05')  AND (VINGRUPO = '252*' OR VINGRUPO = '250*' OR VINGRUPO = '253*')  AND (CATEC = '3.1.90.01*')"_s,
        { u"FONGRUPO=02 VINGRUPO=250 CATEC=3.1.90.01"_s }, { u"FONGRUPO=01 VINGRUPO=250 CATEC=3.1.90.01"_s });
    row("q51 pensions other",
        u" (VINGRUPO = '252*' OR VINGRUPO = '250*' OR VINGRUPO = '253*')  AND (CATEC = '3.1.90.03*')"_s,
        { u"FONGRUPO=01 VINGRUPO=252 CATEC=3.1.90.03.02"_s },
        { u"FONGRUPO=01 VINGRUPO=251 CATEC=3.1.90.03.02"_s });
    // The empty row has a null ORDEM, and null numbers fail equality.
    row("q51 row 1", u"(ORDEM = 1)"_s, { u"ORDEM=1"_s }, { u"ORDEM=10"_s, u""_s });
    row("q51 row 2", u" (ORDEM = 2)"_s, { u"ORDEM=2"_s }, { u"ORDEM=20"_s });
    row("q51 row 3", u"(ORDEM = 3)"_s, { u"ORDEM=3"_s }, { u"ORDEM=30"_s });
    row("q51 all deductions", u" (ORDEM = 10 OR ORDEM = 11 OR ORDEM = 20 OR ORDEM = 21)"_s,
        { u"ORDEM=10"_s, u"ORDEM=21"_s }, { u"ORDEM=1"_s, u"ORDEM=12"_s });
    row("q51 teaching deductions", u"(ORDEM = 10 OR ORDEM = 11)"_s, { u"ORDEM=11"_s }, { u"ORDEM=20"_s });
    row("q51 other deductions", u"(ORDEM = 20 OR ORDEM = 21)"_s, { u"ORDEM=20"_s }, { u"ORDEM=2"_s });

    // Quadro 6.
    row("q6 own taxes", u" SEQ = 0002 "_s, { u"SEQ=2"_s }, { u"SEQ=20"_s });
    row("q6 federal transfers", u"SEQ = 0031"_s, { u"SEQ=31"_s }, { u"SEQ=3"_s });
    row("q6 state transfers", u"SEQ = 0040"_s, { u"SEQ=40"_s }, { u"SEQ=4"_s });
    // "3.1.90.01.07" fails on the tail's first '<>' prefix exclusion, and "3.3.91.39.44" fails on
    // '_._.91%' because budgetTail lacks the exception executionTail adds.
    row("q6 budget infant",
        u"    ((FONGRUPO = '01' OR FONGRUPO = '03' OR FONGRUPO = '04') AND ((SUBFUNCAO = '365') OR (SUBFUNCAO = '367') OR (SUBFUNCAO = '122')) "_s
            + budgetTail,
        { u"FONGRUPO=01 SUBFUNCAO=365 CATEC=3.3.90.39.00"_s,
            u"FONGRUPO=04 SUBFUNCAO=122 CATEC=3.1.91.13.01"_s },
        { u"FONGRUPO=01 SUBFUNCAO=365 CATEC=3.1.90.01.07"_s,
            u"FONGRUPO=02 SUBFUNCAO=365 CATEC=3.3.90.39.00"_s,
            u"FONGRUPO=01 SUBFUNCAO=365 CATEC=3.3.91.39.44"_s });
    // The exact exclusion '3.1.90.91.45' rejects only that value, so "3.1.90.91.45.01" passes;
    // "3.3.91.39.45" misses the '3.3.91.39.44%' exception and is excluded; VINGRUPO 200 allows
    // only SUBFUNCAO 122 or 365, so 367 fails.
    row("q6 execution infant",
        u"   ((FONGRUPO = '01' OR FONGRUPO = '03' OR FONGRUPO = '04') AND (     ((VINGRUPO  = '200') AND ((SUBFUNCAO = '122') OR (SUBFUNCAO = '365')))   OR (((VINGRUPO  = '210') OR (VINGRUPO  = '212') OR (VINGRUPO  = '213') OR (VINGRUPO  = '211')  OR (VINGRUPO  = '240')  OR (VINGRUPO  = '241')) AND ((SUBFUNCAO = '122') OR (SUBFUNCAO = '365')   OR (SUBFUNCAO = '366') OR (SUBFUNCAO = '367') OR (SUBFUNCAO = '368')))) "_s
            + executionTail,
        { u"FONGRUPO=03 VINGRUPO=200 SUBFUNCAO=365 CATEC=3.3.90.39"_s,
            u"FONGRUPO=04 VINGRUPO=241 SUBFUNCAO=368 CATEC=3.3.90.39"_s,
            u"FONGRUPO=01 VINGRUPO=200 SUBFUNCAO=122 CATEC=3.1.90.91.45.01"_s,
            u"FONGRUPO=01 VINGRUPO=200 SUBFUNCAO=122 CATEC=3.3.91.39.44.01"_s },
        { u"FONGRUPO=03 VINGRUPO=200 SUBFUNCAO=367 CATEC=3.3.90.39"_s,
            u"FONGRUPO=01 VINGRUPO=200 SUBFUNCAO=122 CATEC=3.1.90.91.45"_s,
            u"FONGRUPO=01 VINGRUPO=200 SUBFUNCAO=122 CATEC=3.3.91.39.45"_s,
            u"FONGRUPO=01 VINGRUPO=200 SUBFUNCAO=122 CATEC=3.1.90.05.02.01"_s });
    row("q6 budget fundamental",
        u"    ((FONGRUPO = '01' OR FONGRUPO = '03' OR FONGRUPO = '04') AND ((SUBFUNCAO = '361') OR (SUBFUNCAO = '366') OR (SUBFUNCAO = '368')) "_s
            + budgetTail,
        { u"FONGRUPO=04 SUBFUNCAO=366 CATEC=3.3.90.39"_s },
        { u"FONGRUPO=04 SUBFUNCAO=365 CATEC=3.3.90.39"_s });
    // VINGRUPO 200 with SUBFUNCAO 122 fails because that branch lists only 361, 366 and 367, while
    // 221 accepts 122.
    row("q6 execution fundamental",
        u"   ((FONGRUPO = '01' OR FONGRUPO = '03' OR FONGRUPO = '04') AND (     ((VINGRUPO  = '200') AND ((SUBFUNCAO = '361') OR (SUBFUNCAO = '366') OR (SUBFUNCAO = '367')))   OR (((VINGRUPO  = '220') OR (VINGRUPO  = '221')) AND ((SUBFUNCAO = '122') OR (SUBFUNCAO = '361')   OR (SUBFUNCAO = '366') OR (SUBFUNCAO = '367') OR (SUBFUNCAO = '368')))) "_s
            + executionTail,
        { u"FONGRUPO=01 VINGRUPO=221 SUBFUNCAO=122 CATEC=3.3.90.39"_s,
            u"FONGRUPO=01 VINGRUPO=200 SUBFUNCAO=367 CATEC=3.3.90.39"_s },
        { u"FONGRUPO=01 VINGRUPO=200 SUBFUNCAO=122 CATEC=3.3.90.39"_s });
    // LIKE '1321%' accepts any CODRE that begins with 1321, so "1322" fails.
    row("q6 infant gains",
        u" (SEQ = 0002) AND (FONGRUPO = '01') AND ((VINGRUPO = '211') OR (VINGRUPO = '241')) AND (CODRE LIKE '1321%')"_s,
        { u"SEQ=2 FONGRUPO=01 VINGRUPO=241 CODRE=132100110"_s },
        { u"SEQ=2 FONGRUPO=01 VINGRUPO=241 CODRE=1322"_s });
    row("q6 fundamental gains", u" (SEQ = 0002) AND (FONGRUPO = '01') AND ((VINGRUPO = '221') ) "_s,
        { u"SEQ=2 FONGRUPO=01 VINGRUPO=221"_s }, { u"SEQ=3 FONGRUPO=01 VINGRUPO=221"_s });
    row("q6 fundeb received", u" (ORDEM = 2) "_s, { u"ORDEM=2"_s }, { u"ORDEM=3"_s });
    row("q6 fundeb difference", u" (ORDEM = 3) "_s, { u"ORDEM=3"_s }, { u"ORDEM=2"_s });
    row("q6 fundeb expenses", u" (QUADRO = 5) AND (ORDEM = 1) "_s, { u"QUADRO=5 ORDEM=1"_s },
        { u"QUADRO=6 ORDEM=1"_s });
    row("q6 copy row 1", u" (ORDEM = 1)"_s, { u"ORDEM=1"_s }, { u"ORDEM=10"_s });
    row("q6 copy row 20", u" (ORDEM = 20)"_s, { u"ORDEM=20"_s }, { u"ORDEM=2"_s });
    row("q6 copy row 10", u" (ORDEM = 10)"_s, { u"ORDEM=10"_s }, { u"ORDEM=1"_s });
    row("q6 copy row 3", u" (ORDEM = 3)"_s, { u"ORDEM=3"_s }, { u"ORDEM=30"_s });

    // Quadro 7: the four merge steps.
    row("q7 collected",
        u" (QUADRO = 1) AND (SEQ = 0001)  AND "_s + linkedCodes
            + u"  AND (VINCODIGO <> '000')  AND (CODRE <> '1321*') AND ((FONGRUPO = '02' ) or (FONGRUPO = '05'))"_s,
        { u"QUADRO=1 SEQ=1 VINGRUPO=212 VINCODIGO=001 CODRE=1718 FONGRUPO=02"_s,
            u"QUADRO=1 SEQ=1 VINGRUPO=299 VINCODIGO=001 FONGRUPO=05"_s },
        { u"QUADRO=1 SEQ=1 VINGRUPO=212 VINCODIGO=000 CODRE=1718 FONGRUPO=02"_s,
            u"QUADRO=1 SEQ=1 VINGRUPO=212 VINCODIGO=001 CODRE=132101 FONGRUPO=02"_s,
            u"QUADRO=1 SEQ=1 VINGRUPO=211 VINCODIGO=001 CODRE=1718 FONGRUPO=02"_s });
    // Combines a broad '2*' prefix with balanceCodes; "270" passes the first and fails the second.
    row("q7 earlier balance", u" (QUADRO = 2) AND (SEQ = 0007) AND  (VINGRUPO = '2*') AND  "_s + balanceCodes,
        { u"QUADRO=2 SEQ=7 VINGRUPO=251"_s, u"QUADRO=2 SEQ=7 VINGRUPO=230"_s },
        { u"QUADRO=2 SEQ=7 VINGRUPO=270"_s, u"QUADRO=2 SEQ=8 VINGRUPO=251"_s });
    row("q7 execution",
        u" "_s + linkedCodes + u"  AND (VINCODIGO <> '000')  AND ((FONGRUPO = '02' ) or (FONGRUPO = '05'))"_s,
        { u"VINGRUPO=299 VINCODIGO=100 FONGRUPO=05"_s }, { u"VINGRUPO=299 VINCODIGO=100 FONGRUPO=01"_s });
    // "280" passes '2*' but no balanceCodes prefix; a VINCODIGO of "000" fails the '<>' test.
    row("q7 available",
        u" (VINGRUPO = '2*') AND  (VINGRUPO = '2*') AND  "_s + balanceCodes
            + u" AND  (VINCODIGO <> '000') "_s,
        { u"VINGRUPO=262 VINCODIGO=001"_s, u"VINGRUPO=200 VINCODIGO=001"_s },
        { u"VINGRUPO=262 VINCODIGO=000"_s, u"VINGRUPO=280 VINCODIGO=001"_s });

    // Quadros 8 and 9.
    row("q8 revenue", u" (SEQ = 0050) "_s, { u"SEQ=50"_s }, { u"SEQ=5"_s });
    row("q9 own taxes", u" (SEQ = 0002) "_s, { u"SEQ=2"_s }, { u"SEQ=0"_s });
    row("q9 transfers", u" (SEQ = 0030) "_s, { u"SEQ=30"_s }, { u"SEQ=3"_s });
    row("q9 every q7 row", u" SEQ = 1 "_s, { u"SEQ=1"_s }, { u"SEQ=11"_s });
    // Three ORs with no outer parentheses, so the top level is a plain disjunction.
    row("q9 net expenses", u" (ORDEM = 30) OR  (ORDEM = 31) OR  (ORDEM = 32) "_s,
        { u"ORDEM=30"_s, u"ORDEM=31"_s, u"ORDEM=32"_s }, { u"ORDEM=33"_s, u"ORDEM=3"_s });
    row("q9 net teaching", u" ORDEM = 31 "_s, { u"ORDEM=31"_s }, { u"ORDEM=3"_s });
    row("q9 net other", u" ORDEM = 32 "_s, { u"ORDEM=32"_s }, { u"ORDEM=31"_s });
    row("q9 net total", u" ORDEM = 30 "_s, { u"ORDEM=30"_s }, { u"ORDEM=31"_s });
    row("q9 pensions", u" ORDEM = 11 "_s, { u"ORDEM=11"_s }, { u"ORDEM=1"_s });
    row("q9 retirement", u" ORDEM = 10 "_s, { u"ORDEM=10"_s }, { u"ORDEM=1"_s });

    // Quadro 9's two columns, and the signature of one company.
    row("q9 first column", u" (SEQ  <= 21) "_s, { u"SEQ=21"_s, u"SEQ=1"_s }, { u"SEQ=22"_s, u""_s });
    // A null SEQ fails both '<=' and '>', so the empty row appears in neither column.
    row("q9 second column", u" (SEQ  > 21) "_s, { u"SEQ=22"_s }, { u"SEQ=21"_s, u""_s });
    // COD_EMPRESA is text, so '12' matches only that exact string and not "120" or "1".
    row("signature of company", u" COD_EMPRESA = '12'"_s, { u"COD_EMPRESA=12"_s },
        { u"COD_EMPRESA=120"_s, u"COD_EMPRESA=1"_s });
}

// Passing rows are appended first with IDs 1..n, then failing rows continue the numbering, so the
// expected visible list is exactly 1..n in insertion order.
void TestFilterExpression::statementFilters()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, passing);
    QFETCH(QStringList, failing);

    ClientDataSet ds(u"cdsTeste"_s);
    defineFields(ds);
    QList<int> expected;
    int id = 0;
    for (const QString &rowText : passing) {
        appendRow(ds, ++id, rowText);
        expected << id;
    }
    for (const QString &rowText : failing)
        appendRow(ds, ++id, rowText);

    // setFilter stores the text and setFiltered switches it on; the two steps are separate, as
    // filterSwitchesAndReplaces checks.
    ds.setFilter(filter);
    ds.setFiltered(true);
    // Failing rows all have higher IDs, so any failing row that leaked through would show up after
    // the passing IDs.
    QCOMPARE(idsVisiveis(ds), expected);
    // sumWhere evaluates the same filter text independently of the active filter; with each VALOR
    // at 1.0 the total must equal the passing count.
    QCOMPARE(ds.sumWhere(u"VALOR"_s, filter), double(passing.size()));

    ds.setFiltered(false);
    // Switching the filter off must restore every appended row, so id, the last assigned ID,
    // equals the total count.
    QCOMPARE(ds.recordCount(), id);
}

void TestFilterExpression::language_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("passing");
    QTest::addColumn<QStringList>("failing");

    // Parses as seq = 1 OR (Seq = 2 AND NOT ORDEM = 3); the "SEQ=2" row passes because its null
    // ORDEM makes ORDEM = 3 false.
    row("keywords in any case", u"seq = 1 or Seq = 2 aNd not ORDEM = 3"_s, { u"SEQ=1"_s, u"SEQ=2"_s },
        { u"SEQ=2 ORDEM=3"_s });
    // "SEQ=1 ORDEM=5" passes through the first disjunct alone, and "SEQ=2 ORDEM=5" fails, which it
    // would not if OR bound first.
    row("AND binds before OR", u"SEQ = 1 OR SEQ = 2 AND ORDEM = 1"_s,
        { u"SEQ=1 ORDEM=5"_s, u"SEQ=2 ORDEM=1"_s }, { u"SEQ=2 ORDEM=5"_s });
    row("parentheses group", u"(SEQ = 1 OR SEQ = 2) AND ORDEM = 1"_s, { u"SEQ=2 ORDEM=1"_s },
        { u"SEQ=1 ORDEM=5"_s });
    // Tabs, LF and CRLF count as blanks, and "AND(" needs no blank before the parenthesis.
    row("blanks and line breaks", u"\t SEQ\n=\r\n  1   AND(ORDEM=2)"_s, { u"SEQ=1 ORDEM=2"_s },
        { u"SEQ=1"_s });
    row("number with leading zeros", u"ORDEM = 0010"_s, { u"ORDEM=10"_s }, { u"ORDEM=1"_s, u"ORDEM=100"_s });
    row("numeric field against a quoted number", u"ORDEM = '10'"_s, { u"ORDEM=10"_s }, { u"ORDEM=1"_s });
    // Numeric comparison puts -3 and 9 below 10 and 100 above it; a null ORDEM fails.
    row("numeric order, not text order", u"ORDEM < 10"_s, { u"ORDEM=9"_s, u"ORDEM=-3"_s },
        { u"ORDEM=10"_s, u"ORDEM=100"_s, u""_s });
    row("all comparison operators", u"ORDEM >= 2 AND ORDEM <= 4 AND ORDEM <> 3 AND ORDEM > 1 AND ORDEM < 5"_s,
        { u"ORDEM=2"_s, u"ORDEM=4"_s }, { u"ORDEM=3"_s, u"ORDEM=5"_s, u"ORDEM=1"_s });
    // The empty row still has VALOR 1.0 from appendRow, which is why it passes.
    row("float field", u"VALOR = 1.0 AND VALOR > 0.5"_s, { u""_s }, {});
    row("text is case-sensitive", u"NOME = 'Ana'"_s, { u"NOME=Ana"_s }, { u"NOME=ANA"_s, u"NOME=ana"_s });
    // A null NOME compares like empty text and passes; "b" fails because lowercase sorts after
    // uppercase.
    row("text order", u"NOME < 'B'"_s, { u"NOME=Ana"_s, u"NOME=A"_s, u""_s }, { u"NOME=B"_s, u"NOME=b"_s });
    row("doubled quote is one quote", u"NOME = 'D''Ávila'"_s, { u"NOME=D'Ávila"_s }, { u"NOME=DÁvila"_s });
    row("blanks inside quotes count", u"NOME = 'a b'"_s, { u"NOME=a~b"_s }, { u"NOME=ab"_s, u"NOME=a~~b"_s });
    // '<>' with a prefix passes anything that does not start with "3.1", including "3." and a null
    // CATEC.
    row("prefix with <>", u"CATEC <> '3.1*'"_s, { u"CATEC=3.2"_s, u"CATEC=3."_s, u""_s },
        { u"CATEC=3.1"_s, u"CATEC=3.1.90"_s });
    row("prefix with order", u"CATEC >= '3.2*'"_s, { u"CATEC=3.2.00"_s, u"CATEC=4"_s },
        { u"CATEC=3.1.99"_s });
    // A '*' is a wildcard only as the last character, so "a*b" is matched literally.
    row("star only at the end is a prefix", u"NOME = 'a*b'"_s, { u"NOME=a*b"_s },
        { u"NOME=axb"_s, u"NOME=a*bc"_s });
    row("lone star matches anything", u"NOME = '*'"_s, { u"NOME=x"_s, u""_s }, {});
    // Equality with '' accepts a null and an empty string alike, while "is null" below tells them
    // apart.
    row("empty text matches null and empty", u"NOME = ''"_s, { u""_s, u"NOME="_s }, { u"NOME=x"_s });
    // A null number fails '= 0' but passes '<> 0', unlike null text.
    row("null number equals nothing", u"ORDEM = 0"_s, { u"ORDEM=0"_s }, { u""_s });
    row("null number differs from everything", u"ORDEM <> 0"_s, { u""_s, u"ORDEM=1"_s }, { u"ORDEM=0"_s });
    // '_' takes exactly one character, so "3.12.9" fails; the value must end in 9, so "3.1.90" and
    // "3.1." fail.
    row("like percent and underscore", u"CATEC LIKE '3._.%9'"_s, { u"CATEC=3.1.9"_s, u"CATEC=3.x.1239"_s },
        { u"CATEC=3.12.9"_s, u"CATEC=3.1.90"_s, u"CATEC=3.1."_s });
    row("like is case-sensitive", u"NOME LIKE 'a%'"_s, { u"NOME=ab"_s }, { u"NOME=Ab"_s });
    row("like without wildcards is equality", u"NOME LIKE 'ab'"_s, { u"NOME=ab"_s }, { u"NOME=abc"_s });
    row("not like", u"NOME NOT LIKE '%x%'"_s, { u"NOME=ab"_s, u""_s }, { u"NOME=axb"_s });
    row("like on a numeric field reads its text", u"SEQ LIKE '1%'"_s, { u"SEQ=1"_s, u"SEQ=12"_s },
        { u"SEQ=21"_s });
    // "NOME=" stores an empty string, which is NOT NULL; the empty row leaves NOME null and fails.
    row("is null", u"SEQ IS NULL AND NOME IS NOT NULL"_s, { u"NOME=x"_s, u"NOME="_s },
        { u"SEQ=1 NOME=x"_s, u""_s });
    row("double not", u"NOT NOT SEQ = 1"_s, { u"SEQ=1"_s }, { u"SEQ=2"_s });
    row("field names in any case", u"seq = 1"_s, { u"SEQ=1"_s }, { u"SEQ=2"_s });
    row("bracketed field name", u"[SEQ] = 1"_s, { u"SEQ=1"_s }, { u"SEQ=2"_s });
    row("negative number", u"ORDEM > -2"_s, { u"ORDEM=-1"_s }, { u"ORDEM=-2"_s });
    // A filter of only blanks filters nothing, so every row passes.
    row("empty filter passes all", u"   "_s, { u"SEQ=1"_s, u""_s }, {});
}

void TestFilterExpression::language()
{
    // Same check as statementFilters, reading language_data's rows.
    statementFilters();
}

void TestFilterExpression::malformed_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("position");

    // Positions are 1-based: an unclosed quote reports where it opens (9 in "CATEC = '3.1"), and
    // an error at end of input reports length plus one, e.g. 9 for the 8-character "(SEQ = 1".
    QTest::newRow("unclosed quote") << u"CATEC = '3.1"_s << u"posição 9"_s;
    QTest::newRow("unclosed parenthesis") << u"(SEQ = 1"_s << u"posição 9"_s;
    QTest::newRow("extra closing parenthesis") << u"SEQ = 1)"_s << u"posição 8"_s;
    QTest::newRow("missing operator") << u"SEQ 1"_s << u"posição 5"_s;
    QTest::newRow("missing value") << u"SEQ = "_s << u"posição 7"_s;
    QTest::newRow("dangling AND") << u"SEQ = 1 AND"_s << u"posição 12"_s;
    QTest::newRow("unknown character") << u"SEQ = 1 ; ORDEM = 2"_s << u"posição 9"_s;
    QTest::newRow("keyword as operand") << u"SEQ = AND"_s << u"posição 7"_s;
    // An unknown field name is rejected by setFilter itself, at the start of the name.
    QTest::newRow("unknown field") << u"SEQX = 1"_s << u"posição 1"_s;
}

void TestFilterExpression::malformed()
{
    QFETCH(QString, filter);
    QFETCH(QString, position);

    ClientDataSet ds(u"cdsTeste"_s);
    defineFields(ds);
    // The only row has SEQ 1, so the preceding filter "SEQ = 2" hides it, which lets the count
    // below show that filter is still in force.
    appendRow(ds, 1, u"SEQ=1"_s);
    ds.setFilter(u"SEQ = 2"_s);
    ds.setFiltered(true);
    try {
        // setFilter must throw for a malformed text; reaching the next line means it was accepted.
        ds.setFilter(filter);
        QFAIL("a malformed filter was accepted");
    } catch (const EnsinoError &error) {
        // The message must quote the rejected filter text and name the position.
        QVERIFY2(error.message().contains(filter), qPrintable(error.message()));
        QVERIFY2(error.message().contains(position), qPrintable(error.message()));
    }
    // The previous filter stays in force.
    QCOMPARE(ds.filter(), u"SEQ = 2"_s);
    // Zero visible rows shows "SEQ = 2" still applies after the failed setFilter.
    QCOMPARE(ds.recordCount(), 0);
    // sumWhere parses its text the same way and throws on the same malformed filter.
    QVERIFY_THROWS_EXCEPTION(EnsinoError, ds.sumWhere(u"VALOR"_s, filter));
}

void TestFilterExpression::filterSwitchesAndReplaces()
{
    ClientDataSet ds(u"cdsTeste"_s);
    defineFields(ds);
    for (int i = 1; i <= 5; ++i)
        appendRow(ds, i, u"SEQ=%1"_s.arg(i));

    // Storing a filter while filtering is off leaves all five rows visible.
    ds.setFilter(u"SEQ > 3"_s);
    QCOMPARE(ds.recordCount(), 5); // not yet switched on
    ds.setFiltered(true);
    QCOMPARE(idsVisiveis(ds), (QList<int> { 4, 5 }));
    // A new filter replaces the old one: only SEQ 1 passes "SEQ < 2", with no trace of "SEQ > 3".
    ds.setFilter(u"SEQ < 2"_s); // replaces, never combines
    QCOMPARE(idsVisiveis(ds), (QList<int> { 1 }));
    ds.setFiltered(false);
    QCOMPARE(idsVisiveis(ds), (QList<int> { 1, 2, 3, 4, 5 }));
    ds.setFiltered(true);
    // An empty filter with filtering on shows every row.
    ds.setFilter(QString());
    QCOMPARE(ds.recordCount(), 5);

    // A row edited out of the filter leaves the view; an appended row that fails stays hidden.
    ds.setFilter(u"SEQ <= 3"_s);
    // Under "SEQ <= 3" the first visible row is ID 1; setting its SEQ to 9 makes it fail, so after
    // post it leaves the view.
    ds.first();
    ds.edit();
    ds.setValue(u"SEQ"_s, 9);
    ds.post();
    QCOMPARE(idsVisiveis(ds), (QList<int> { 2, 3 }));
    // ID 6 with SEQ 10 fails the filter and stays hidden; ID 7 with SEQ 0 passes and appears after
    // 3.
    appendRow(ds, 6, u"SEQ=10"_s);
    appendRow(ds, 7, u"SEQ=0"_s);
    QCOMPARE(idsVisiveis(ds), (QList<int> { 2, 3, 7 }));
    ds.setFiltered(false);
    // Hidden rows still exist: the edited row and ID 6 count again once filtering is off.
    QCOMPARE(ds.recordCount(), 7);
}

void TestFilterExpression::readsOverAFilterLeaveTheDataSetAlone()
{
    ClientDataSet ds(u"cdsTeste"_s);
    defineFields(ds);
    appendRow(ds, 1, u"SEQ=1 ORDEM=3"_s);
    appendRow(ds, 2, u"SEQ=2 ORDEM=1"_s);
    appendRow(ds, 3, u"SEQ=2 ORDEM=2"_s);
    // With the ORDEM index, the order is ID 2 (ORDEM 1), ID 3 (ORDEM 2), ID 1 (ORDEM 3).
    ds.setIndexFieldNames(u"ORDEM"_s);
    ds.setFilter(u"SEQ = 1"_s);
    ds.setFiltered(true);
    ds.first();

    // The lookups ignore the active "SEQ = 1" filter: IDs 2 and 3 match "SEQ = 2", so 2.0; an
    // empty filter covers all three rows, so 3.0.
    QCOMPARE(ds.sumWhere(u"VALOR"_s, u"SEQ = 2"_s), 2.0);
    QCOMPARE(ds.sumWhere(u"VALOR"_s, QString()), 3.0);
    // IDs 2 and 3 both match, and ID 2 comes first under the ORDEM index, so its ORDEM 1 is what
    // firstFloatWhere returns.
    QCOMPARE(ds.firstValueWhere(u"ID"_s, u"SEQ = 2"_s), QVariant(2)); // first in index order
    QCOMPARE(ds.firstFloatWhere(u"ORDEM"_s, u" SEQ = 2 "_s), 1.0);
    // When nothing matches, firstValueWhere returns a null QVariant, while firstFloatWhere and
    // sumWhere return 0.0.
    QVERIFY(ds.firstValueWhere(u"ID"_s, u"SEQ = 9"_s).isNull());
    QCOMPARE(ds.firstFloatWhere(u"ORDEM"_s, u"SEQ = 9"_s), 0.0);
    QCOMPARE(ds.sumWhere(u"VALOR"_s, u"SEQ = 9"_s), 0.0);

    // After all the lookups, the filter text, the filtered flag, the visible count and the current
    // record (ID 1) are unchanged.
    QCOMPARE(ds.filter(), u"SEQ = 1"_s);
    QVERIFY(ds.filtered());
    QCOMPARE(ds.recordCount(), 1);
    QCOMPARE(ds.asInteger(u"ID"_s), 1);
    // An unknown summed field throws even when the filter text is valid.
    QVERIFY_THROWS_EXCEPTION(EnsinoError, ds.sumWhere(u"NAOEXISTE"_s, u"SEQ = 1"_s));
}

void TestFilterExpression::filterOnDateAndBooleanFields()
{
    ClientDataSet ds(u"cdsTeste"_s);
    ds.addField(u"ID"_s, FieldType::Integer);
    ds.addField(u"DATA"_s, FieldType::Date);
    ds.addField(u"ATIVO"_s, FieldType::Boolean);
    ds.createDataSet();
    // The third row gets a null date and a null flag.
    const QList<QVariant> dates = { QDate(2019, 3, 31), QDate(2019, 4, 1), QVariant() };
    const QList<QVariant> flags = { true, false, QVariant() };
    for (int i = 0; i < 3; ++i) {
        ds.append();
        ds.setValue(u"ID"_s, i + 1);
        ds.setValue(u"DATA"_s, dates[i]);
        ds.setValue(u"ATIVO"_s, flags[i]);
        ds.post();
    }
    // Filtering is switched on before any filter is set, the reverse of the other slots; each
    // later setFilter takes effect at once.
    ds.setFiltered(true);
    // A day-first slash date is accepted; only the first row is on or before it, and the null date
    // fails.
    ds.setFilter(u"DATA <= '31/03/2019'"_s);
    QCOMPARE(idsVisiveis(ds), (QList<int> { 1 }));
    // An ISO date is accepted too; only the second row is after it.
    ds.setFilter(u"DATA > '2019-03-31'"_s);
    QCOMPARE(idsVisiveis(ds), (QList<int> { 2 }));
    // Boolean text compares without regard to case, so 'TRUE' matches the true flag.
    ds.setFilter(u"ATIVO = 'TRUE'"_s);
    QCOMPARE(idsVisiveis(ds), (QList<int> { 1 }));
    // Both the false flag and the null flag differ from 'True', so IDs 2 and 3 pass.
    ds.setFilter(u"ATIVO <> 'True'"_s);
    QCOMPARE(idsVisiveis(ds), (QList<int> { 2, 3 }));
}

// Runs the tests without a GUI application; the class is declared in this .cpp with Q_OBJECT, so
// its moc output is included right after.
QTEST_GUILESS_MAIN(TestFilterExpression)
#include "tst_filterexpression.moc"
