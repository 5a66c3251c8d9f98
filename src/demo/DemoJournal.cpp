/*
 * Holds the fixed registers of the demonstration exercise and emits the journal rows that do not
 * depend on the requested row count. The register lists are function-local statics built on first
 * use and returned by reference, while commitments are rebuilt from the budget lines on each call.
 * fixedRows walks those lists in a fixed order, filling one reused DemoPosting per row and handing
 * it to the caller's sink. Only day() advances the seeded generator, so the dates it draws depend
 * on the order of its calls.
 */
#include "DemoJournal.h"

using namespace Qt::StringLiterals;

namespace {

using Sink = std::function<void(const DemoPosting &)>;

// Turns whole reais into the cents the journal stores; the cash account's opening of 15,000 reais
// gives 1,500,000.
qint64 cents(qint64 reais)
{
    return reais * 100;
}

// A share of an amount in cents, for the fixed rows (forecasts, appropriations).
qint64 part(qint64 reais, int perMille)
{
    // Cents are reais × 100 and the share is perMille / 1000, which reduces to × perMille / 10.
    // For example, 8,000,000 reais at 40 per mille gives 32,000,000 cents, which is 4%. Integer
    // division drops any fraction of a cent.
    return reais * perMille / 10;
}

} // namespace

// The list is built once, on the first call, and every caller gets the same list. A code may
// repeat when its source or earmark differs, as the deposit yield does five times. Only the rows
// flagged true receive the FUNDEB deduction in fixedRows.
const std::vector<DemoJournal::Revenue> &DemoJournal::revenues()
{
    static const std::vector<Revenue> list = {
        // own taxes, their debts in collection and their interest and fines (source 01, no earmark)
        { u"11180111"_s, u"IPTU - PRINCIPAL"_s, u"01"_s, {}, {}, 8'000'000, false },
        { u"11180141"_s, u"ITBI - PRINCIPAL"_s, u"01"_s, {}, {}, 2'500'000, false },
        { u"11180231"_s, u"ISSQN - PRINCIPAL"_s, u"01"_s, {}, {}, 14'000'000, false },
        { u"11130311"_s, u"IRRF - TRABALHO - PRINCIPAL"_s, u"01"_s, {}, {}, 3'200'000, false },
        { u"11180113"_s, u"IPTU - DÍVIDA ATIVA"_s, u"01"_s, {}, {}, 900'000, false },
        { u"11180233"_s, u"ISSQN - DÍVIDA ATIVA"_s, u"01"_s, {}, {}, 350'000, false },
        { u"11180112"_s, u"IPTU - MULTAS E JUROS"_s, u"01"_s, {}, {}, 180'000, false },
        { u"11180232"_s, u"ISSQN - MULTAS E JUROS"_s, u"01"_s, {}, {}, 90'000, false },
        { u"11180114"_s, {}, u"01"_s, {}, {}, 40'000, false },
        // constitutional transfers, 20% of which forms FUNDEB
        { u"171801"_s, u"COTA-PARTE DO FUNDO DE PARTICIPAÇÃO DOS MUNICÍPIOS"_s, u"01"_s, {}, {}, 32'000'000,
            true },
        { u"171806"_s, u"TRANSFERÊNCIA FINANCEIRA DO ICMS - DESONERAÇÃO"_s, u"01"_s, {}, {}, 250'000, true },
        { u"17280111"_s, u"COTA-PARTE DO ICMS"_s, u"01"_s, {}, {}, 38'000'000, true },
        { u"17280121"_s, u"COTA-PARTE DO IPVA"_s, u"01"_s, {}, {}, 6'500'000, true },
        { u"17280131"_s, u"COTA-PARTE DO IPI - EXPORTAÇÃO"_s, u"01"_s, {}, {}, 450'000, true },
        { u"1728011101"_s, {}, u"01"_s, {}, {}, 120'000, false },
        // FUNDEB and its yield (source 02), the Union's complement (05)
        { u"17580111"_s, u"TRANSFERÊNCIAS DO FUNDEB"_s, u"02"_s, u"261"_s, u"000"_s, 18'000'000, false },
        { u"17580111"_s, u"TRANSFERÊNCIAS DO FUNDEB"_s, u"02"_s, u"262"_s, u"000"_s, 12'000'000, false },
        { u"17180911"_s, u"COMPLEMENTAÇÃO DA UNIÃO AO FUNDEB"_s, u"05"_s, u"261"_s, u"000"_s, 1'500'000,
            false },
        { u"13210011"_s, u"REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS"_s, u"02"_s, u"262"_s, u"000"_s, 300'000,
            false },
        { u"13210011"_s, u"REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS"_s, u"02"_s, u"253"_s, u"000"_s, 40'000,
            false },
        { u"13210011"_s, u"REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS"_s, u"01"_s, u"211"_s, u"000"_s, 60'000,
            false },
        { u"13210011"_s, u"REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS"_s, u"01"_s, u"221"_s, u"000"_s, 90'000,
            false },
        { u"13210011"_s, u"REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS"_s, u"05"_s, u"220"_s, u"001"_s, 15'000,
            false },
        // earmarked transfers for education
        { u"17181021"_s, u"PROGRAMA NACIONAL DE ALIMENTAÇÃO ESCOLAR - PNAE"_s, u"05"_s, u"220"_s, u"001"_s,
            1'400'000, false },
        { u"17281021"_s, u"QUOTA ESTADUAL DO SALÁRIO-EDUCAÇÃO"_s, u"02"_s, u"200"_s, u"001"_s, 2'100'000,
            false },
        { u"17180511"_s, u"QUOTA MUNICIPAL DO SALÁRIO-EDUCAÇÃO"_s, u"05"_s, u"291"_s, u"001"_s, 900'000,
            false },
        { u"24281021"_s, u"CONVÊNIO ESTADUAL - CONSTRUÇÃO DE ESCOLAS"_s, u"02"_s, u"220"_s, u"002"_s, 600'000,
            false },
    };
    return list;
}

// Each ficha appears once. Its remainders by 2, 3 and 5 choose the year's changes in fixedRows,
// and commitments numbers its entries from it. Most lines belong to UG 1, two belong to UG 3 and
// one belongs to UG 101.
const std::vector<DemoJournal::ExpenseLine> &DemoJournal::expenseLines()
{
    static const std::vector<ExpenseLine> list = {
        // own resources: fundamental, infant (run by an indirect-administration foundation), support
        { 101, u"12"_s, u"361"_s, u"3.1.90.11.01"_s, 90, u"01"_s, u"220"_s, u"000"_s, 1, 9'000'000, true },
        { 102, u"12"_s, u"361"_s, u"3.3.90.39.99"_s, 90, u"01"_s, u"220"_s, u"000"_s, 1, 2'400'000, false },
        { 103, u"12"_s, u"365"_s, u"3.1.90.11.01"_s, 90, u"01"_s, u"210"_s, u"000"_s, 3, 4'200'000, true },
        { 104, u"12"_s, u"365"_s, u"3.3.90.30.07"_s, 90, u"01"_s, u"210"_s, u"000"_s, 3, 900'000, false },
        { 105, u"12"_s, u"122"_s, u"3.3.90.39.99"_s, 90, u"01"_s, u"200"_s, u"000"_s, 1, 1'300'000, true },
        { 106, u"12"_s, u"367"_s, u"3.3.90.30.99"_s, 90, u"01"_s, u"200"_s, u"000"_s, 1, 450'000, false },
        { 107, u"12"_s, u"361"_s, u"3.3.90.47.12"_s, 90, u"01"_s, u"220"_s, u"000"_s, 1, 300'000, true },
        { 108, u"12"_s, u"366"_s, u"3.3.71.70.00"_s, 71, u"01"_s, u"220"_s, u"000"_s, 1, 250'000, false },
        { 109, u"12"_s, u"306"_s, u"3.3.90.30.07"_s, 90, u"01"_s, u"200"_s, u"000"_s, 1, 700'000, true },
        { 110, u"12"_s, u"128"_s, u"3.3.90.39.48"_s, 90, u"01"_s, u"220"_s, u"000"_s, 1, 150'000, false },
        // FUNDEB: teachers (261) and the rest (262), with retirement and pension payments
        { 201, u"12"_s, u"361"_s, u"3.1.90.11.01"_s, 90, u"02"_s, u"261"_s, u"000"_s, 1, 12'500'000, true },
        { 202, u"12"_s, u"365"_s, u"3.1.90.11.01"_s, 90, u"02"_s, u"261"_s, u"000"_s, 1, 4'000'000, false },
        { 203, u"12"_s, u"361"_s, u"3.3.90.39.99"_s, 90, u"02"_s, u"262"_s, u"000"_s, 1, 5'500'000, true },
        { 204, u"12"_s, u"365"_s, u"3.3.90.30.99"_s, 90, u"02"_s, u"262"_s, u"000"_s, 1, 2'000'000, false },
        { 205, u"12"_s, u"361"_s, u"3.1.90.01.01"_s, 90, u"02"_s, u"261"_s, u"000"_s, 1, 700'000, true },
        { 206, u"12"_s, u"361"_s, u"3.1.90.03.01"_s, 90, u"02"_s, u"262"_s, u"000"_s, 1, 250'000, false },
        { 207, u"12"_s, u"361"_s, u"3.1.90.05.02"_s, 90, u"02"_s, u"261"_s, u"000"_s, 1, 120'000, true },
        // FUNDEF balance of earlier years
        { 301, u"12"_s, u"361"_s, u"3.1.90.11.01"_s, 90, u"02"_s, u"251"_s, u"000"_s, 1, 180'000, true },
        { 302, u"12"_s, u"361"_s, u"3.3.90.30.99"_s, 90, u"02"_s, u"252"_s, u"000"_s, 1, 120'000, false },
        // earmarked programmes
        { 401, u"12"_s, u"306"_s, u"3.3.90.30.07"_s, 90, u"05"_s, u"220"_s, u"001"_s, 1, 1'350'000, true },
        { 402, u"12"_s, u"361"_s, u"3.3.90.39.99"_s, 90, u"02"_s, u"200"_s, u"001"_s, 1, 1'900'000, false },
        { 403, u"12"_s, u"361"_s, u"3.3.90.39.99"_s, 90, u"05"_s, u"291"_s, u"001"_s, 1, 800'000, true },
        { 404, u"12"_s, u"361"_s, u"4.4.90.51.99"_s, 90, u"02"_s, u"220"_s, u"002"_s, 1, 550'000, false },
        // other functions, which no education statement takes
        { 501, u"10"_s, u"301"_s, u"3.3.90.39.99"_s, 90, u"01"_s, u"110"_s, u"000"_s, 1, 6'000'000, true },
        { 502, u"09"_s, u"272"_s, u"3.1.90.01.01"_s, 90, u"04"_s, u"110"_s, u"000"_s, 101, 3'000'000, false },
    };
    return list;
}

// Two entries carry audit-system columns, which the imported rows in fixedRows look for. One entry
// has no earmark group, and fixedRows opens it under 200/000.
const std::vector<DemoJournal::BankAccount> &DemoJournal::bankAccounts()
{
    static const std::vector<BankAccount> list = {
        { u"CAIXA"_s, {}, {}, u"200"_s, u"000"_s, {}, {}, u"CAIXA DA EDUCAÇÃO"_s, u"111110100"_s, 1, 15'000 },
        { u"12.345-6"_s, {}, {}, u"200"_s, u"000"_s, u"001"_s, u"0123-4"_s, u"EDUCAÇÃO 25%"_s, u"111110200"_s,
            1, 2'300'000 },
        { u"23.456-7"_s, {}, {}, u"261"_s, u"000"_s, u"104"_s, u"0456"_s, u"FUNDEB 60%"_s, u"111110200"_s, 1,
            900'000 },
        { u"23.457-5"_s, {}, {}, u"262"_s, u"000"_s, u"104"_s, u"0456"_s, u"FUNDEB 40%"_s, u"111110200"_s, 1,
            600'000 },
        { u"34.567-8"_s, {}, {}, u"220"_s, u"001"_s, u"001"_s, u"0123-4"_s, u"PNAE"_s, u"111110200"_s, 1,
            150'000 },
        { u"45.678-9"_s, u"45678"_s, u"9"_s, u"200"_s, u"001"_s, u"001"_s, u"0123-4"_s, u"QESE"_s,
            u"111110200"_s, 1, 300'000 },
        { u"56.789-X"_s, {}, {}, u"253"_s, u"000"_s, u"001"_s, u"0123-4"_s, u"FUNDEF SALDO"_s, u"111111900"_s,
            1, 380'000 },
        { u"6789-0"_s, u"98765"_s, u"0"_s, {}, {}, u"237"_s, u"0789"_s, u"MOVIMENTO GERAL"_s, u"111110200"_s,
            1, 1'200'000 },
        { u"11.111-1"_s, {}, {}, u"110"_s, u"000"_s, u"001"_s, u"0123-4"_s, u"TESOURO GERAL"_s,
            u"111110200"_s, 1, 5'000'000 },
        { u"22.222-2"_s, {}, {}, u"220"_s, u"001"_s, u"104"_s, u"0456"_s, u"POUPANÇA PNAE"_s, u"111115002"_s,
            1, 80'000 },
        { u"33.333-3"_s, {}, {}, u"261"_s, u"000"_s, u"104"_s, u"0456"_s, u"FUNDO FUNDEB"_s, u"111115001"_s,
            1, 1'100'000 },
        { u"44.444-4"_s, {}, {}, u"210"_s, u"000"_s, u"001"_s, u"0123-4"_s, u"APLICAÇÃO INFANTIL"_s,
            u"111115099"_s, 3, 250'000 },
        { u"55.555-5"_s, {}, {}, u"200"_s, u"003"_s, u"001"_s, u"0123-4"_s, u"CONVÊNIO ENCERRADO"_s,
            u"111110200"_s, 1, 20'000 },
        { u"1060-7"_s, {}, {}, u"220"_s, u"002"_s, u"001"_s, u"0123-4"_s, u"CONVÊNIO ESCOLAS"_s,
            u"111110601"_s, 1, 60'000 },
    };
    return list;
}

// fixedRows posts only the opening amount of each entry, as a credit; the annual amount is not
// read there.
const std::vector<DemoJournal::AvailableFunds> &DemoJournal::availableFunds()
{
    static const std::vector<AvailableFunds> list = {
        { u"821110100"_s, u"01"_s, u"200"_s, u"000"_s, 1'800'000, 20'000'000 },
        { u"821110100"_s, u"01"_s, u"220"_s, u"000"_s, 400'000, 9'000'000 },
        { u"821110100"_s, u"02"_s, u"261"_s, u"000"_s, 900'000, 16'000'000 },
        { u"821110100"_s, u"02"_s, u"262"_s, u"000"_s, 600'000, 11'000'000 },
        { u"821110100"_s, u"05"_s, u"220"_s, u"001"_s, 150'000, 2'500'000 },
        { u"821120100"_s, u"02"_s, u"200"_s, u"001"_s, 300'000, 3'000'000 },
        { u"821110200"_s, u"92"_s, u"200"_s, u"001"_s, 120'000, 200'000 },
        { u"821110200"_s, u"95"_s, u"220"_s, u"001"_s, 60'000, 90'000 },
        { u"821110200"_s, u"92"_s, u"253"_s, u"000"_s, 380'000, 500'000 },
        { u"821110200"_s, u"92"_s, u"261"_s, u"000"_s, 70'000, 120'000 },
    };
    return list;
}

// The list is built afresh on each call, unlike the registers above. Each budget line gives three
// entries and two entries come from the previous exercise, so the 25 lines yield 77. pkemp is
// ficha × 10 + k, so ficha 101 gives 1010, 1011 and 1012. The highest ficha, 502, reaches 5022,
// which is below 9001, so the derived numbers never collide with the two fixed ones.
std::vector<DemoJournal::Commitment> DemoJournal::commitments()
{
    std::vector<Commitment> list;
    // three per budget line; the third leaves its category to the budget line
    for (const ExpenseLine &line : expenseLines()) {
        for (int k = 0; k < 3; ++k)
            list.push_back({ line.ficha * 10 + k, k == 2 ? QString() : line.catec, {}, {} });
    }
    // unpaid commitments of the previous exercise, known only by last year's classification
    list.push_back({ 9001, {}, u"3.3.90.39.99"_s, u"12.361.0002.2001"_s });
    list.push_back({ 9002, {}, u"3.3.90.30.07"_s, u"12.365.0003.2010"_s });
    return list;
}

// The seed is constant, so every DemoJournal starts from the same random sequence.
DemoJournal::DemoJournal(int year, qint64 rows)
    : m_year(year)
    , m_rows(rows)
    , m_random(20190101u)
{
}

QDate DemoJournal::day(int month)
{
    // Draws a day from 1 to 28, which is valid in every month, February included. Each call
    // advances the generator, which is why the method is not const.
    return QDate(m_year, month, 1 + int(m_random() % 28));
}

// Draws no random numbers, so the generator's sequence is left intact for later calls.
void DemoJournal::fixedRows(const Sink &sink) const
{
    const QDate opening(m_year, 1, 1);
    const QDate forecastDay(m_year, 1, 2);
    const QDate closing(m_year, 12, 31);
    // One posting is reused for every row. Each group clears it with p = {} so that no
    // classification carries over, then sets its own fields before post adds the type, date,
    // account and amounts.
    DemoPosting p;
    // Posts the classification set in `p` with this type, day, account and amounts.
    const auto post = [&sink, &p](int ie, QDate date, const QString &balco, qint64 debit, qint64 credit = 0) {
        p.ie = ie;
        p.date = date;
        p.balco = balco;
        p.debit = debit;
        p.credit = credit;
        sink(p);
    };

    // Revenue forecasts: initial on 2 January, additions in May, FUNDEB's share as deductions.
    int index = 0;
    for (const Revenue &r : revenues()) {
        p = {};
        p.codre = r.code;
        p.fongrupo = r.fongrupo;
        p.vingrupo = r.vingrupo;
        p.vincodigo = r.vincodigo;
        post(1, forecastDay, u"521110000"_s, cents(r.annual));
        // Every third revenue, counting from index 0, gets a 4% addition in May. The FPM row at
        // index 9 qualifies, with 1,280,000 reais on a forecast of 32,000,000.
        if (index % 3 == 0)
            post(5, QDate(m_year, 5, 10), u"521210100"_s, part(r.annual, 40));
        // 20% of the forecast is posted as a credit deduction, and 8 per mille on the May date,
        // which is 20% of a 4% addition. For FPM these come to 6,400,000 and 256,000 reais.
        if (r.fundebBase) {
            post(1, forecastDay, u"521120101"_s, 0, part(r.annual, 200));
            post(5, QDate(m_year, 5, 10), u"521210301"_s, 0, part(r.annual, 8));
        }
        ++index;
    }

    // Appropriations: initial on 2 January, supplements and a reduction during the year.
    for (const ExpenseLine &line : expenseLines()) {
        p = {};
        p.ug = line.ug;
        p.fongrupo = line.fongrupo;
        p.vingrupo = line.vingrupo;
        p.vincodigo = line.vincodigo;
        p.fichaDes = line.ficha;
        post(1, forecastDay, u"522110100"_s, cents(line.annual));
        // Even fichas get a 6% supplement in April, multiples of 3 get a 3% supplement in
        // September, and multiples of 5 get a 2% reduction in July, posted as a credit. Ficha 102
        // gets both supplements: 144,000 and 72,000 reais on its 2,400,000.
        if (line.ficha % 2 == 0)
            post(5, QDate(m_year, 4, 15), u"522120101"_s, part(line.annual, 60));
        if (line.ficha % 3 == 0)
            post(5, QDate(m_year, 9, 15), u"522120200"_s, part(line.annual, 30));
        if (line.ficha % 5 == 0)
            post(5, QDate(m_year, 7, 15), u"522190101"_s, 0, part(line.annual, 20));
    }

    // Opening balances of the bank accounts and of the funds available by source.
    for (const BankAccount &a : bankAccounts()) {
        p = {};
        p.ug = a.ug;
        p.conta = a.conta;
        // An account without an earmark is posted under 200/000, not under null.
        p.vingrupo = a.vingrupo.isEmpty() ? u"200"_s : a.vingrupo;
        p.vincodigo = a.vingrupo.isEmpty() ? u"000"_s : a.vincodigo;
        post(1, opening, a.balco, cents(a.opening));
    }
    for (const AvailableFunds &a : availableFunds()) {
        p = {};
        p.fongrupo = a.fongrupo;
        p.vingrupo = a.vingrupo;
        p.vincodigo = a.vincodigo;
        // Funds available open on the credit side, opposite to the bank accounts' debits.
        post(1, opening, a.balco, 0, cents(a.opening));
    }

    // FUNDEF balance of earlier years; a posting after 31 January does not count in it.
    p = {};
    p.cdfuncao = u"12"_s;
    p.fongrupo = u"02"_s;
    p.vingrupo = u"252"_s;
    p.vincodigo = u"000"_s;
    post(1, opening, u"892110100"_s, cents(380'000));
    // Dated 3 February, so under the rule above this row stays out of the balance.
    post(1, QDate(m_year, 2, 3), u"892110100"_s, cents(5'000));

    // Bank rows imported from the audit system's files, without the suite's account code:
    // two accounts match (one by its code, one by its recorded audit columns), one matches
    // nothing, and one belongs to an incorporated company.
    struct Imported {
        const char16_t *contaXml, *dv;
        int ug, month;
        qint64 amount;
    };
    // Amounts are in reais. Each row is posted as a debit on day 20 of its month, with conta left
    // null so that only the audit number and check digit identify the account.
    static const Imported imported[] = {
        { u"12345", u"6", 1, 2, 45'000 },
        { u"12345", u"6", 1, 5, 38'000 },
        { u"12345", u"6", 1, 8, 41'000 },
        { u"98765", u"0", 1, 3, 12'500 },
        { u"98765", u"0", 1, 11, 9'800 },
        { u"77777", u"1", 1, 6, 1'000 },
        { u"12345", u"6", 4, 4, 2'000 },
    };
    for (const Imported &i : imported) {
        p = {};
        p.ug = i.ug;
        // fromUtf16 without a size reads up to the terminating zero of the literal.
        p.contaXml = QString::fromUtf16(i.contaXml);
        p.dvContaXml = QString::fromUtf16(i.dv);
        p.vingrupo = u"200"_s;
        p.vincodigo = u"000"_s;
        post(5, QDate(m_year, i.month, 20), u"111110200"_s, cents(i.amount));
    }

    // Closing entries (IE above 32) that the statements leave out.
    p = {};
    p.codre = u"11180231"_s;
    p.fongrupo = u"01"_s;
    // The IE 34 row also carries ficha 101 and commitment 1010, the first commitment derived from
    // that ficha.
    post(33, closing, u"621200000"_s, cents(14'000'000));
    p = {};
    p.fichaDes = 101;
    p.pkemp = 1010;
    p.fongrupo = u"01"_s;
    p.vingrupo = u"220"_s;
    p.vincodigo = u"000"_s;
    post(34, closing, u"622130400"_s, cents(8'000'000));
    p = {};
    p.conta = u"12.345-6"_s;
    post(33, closing, u"111110200"_s, 0, cents(100'000));

    // Rows of the next exercise's December, which no period of this year reaches.
    p = {};
    p.codre = u"11180231"_s;
    p.fongrupo = u"01"_s;
    // Dated in year + 1, so these rows sit in the table while a filter on this year's dates leaves
    // them out.
    post(5, QDate(m_year + 1, 12, 15), u"621200000"_s, 0, cents(250'000));
    p = {};
    p.conta = u"12.345-6"_s;
    post(5, QDate(m_year + 1, 12, 15), u"111110200"_s, cents(70'000));
}
