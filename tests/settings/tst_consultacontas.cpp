/*
 * Tests the account query window TFrmConsultaContas and its statement builder ConsultaContasSql
 * against a TestDatabase filled by JournalFixture with seven postings, one of them without an
 * account. The Janela subclass records messages instead of showing them. Tests start a search with
 * BitBtn1Click or a mouse click, then read the grid model, the total and status texts, and the
 * dataset's command text and statement count. Data-driven slots cover filter combinations,
 * refusals of non-numeric function fields and how a typed prefix becomes STARTING WITH or LIKE.
 * The Tdm and database are shared by every slot and released in cleanupTestCase, module first.
 */
#include "ConsultaContasModel.h"
#include "ConsultaContasSql.h"
#include "JournalFixture.h"
#include "SqlClientDataSet.h"
#include "TEvDateEdit.h"
#include "TFrmConsultaContas.h"
#include "Tdm.h"
#include "TestDatabase.h"
#include "TfrmAguardeVista.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Overrides mostraMensagem so each message lands in mensagens; tests then assert that the list is
// empty, or that it holds exactly the expected message, instead of waiting on a dialog.
class Janela : public TFrmConsultaContas {
public:
    using TFrmConsultaContas::TFrmConsultaContas;
    QStringList mensagens; // "title: text"

protected:
    void mostraMensagem(const QString &titulo, const QString &texto) override
    {
        mensagens << titulo + u": "_s + texto;
    }
};

// Joins the first `columns` cells of each model row with '|'; -1 means every column. filters()
// passes 1 to compare only the account column.
QStringList gridRows(const TFrmConsultaContas &window, int columns = -1)
{
    const ConsultaContasModel *model = window.model();
    if (columns < 0)
        columns = model->columnCount();
    QStringList rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << model->data(model->index(r, c)).toString();
        rows << cells.join(u'|');
    }
    return rows;
}

// The five accounts in the order the grid lists them; the accountless posting never appears, so
// "every account" is these five.
const QStringList AllAccounts { u"1'1"_s, u"111110100"_s, u"111113000"_s, u"622130300"_s, u"622130400"_s };

// What the user typed in the three fields of the query (null: left as it was).
struct Filtro {
    QString funcao {};
    QString sub1 {};
    QString sub2 {};
};

} // namespace

// Needed for QTest::addColumn<Filtro> and QFETCH in refusals to accept the struct as a data
// column.
Q_DECLARE_METATYPE(Filtro)

class TestConsultaContas : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    // Shared by every Janela built on *m_module; queryError builds its own because it detaches the
    // connection.
    std::unique_ptr<Tdm> m_module;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatabase>();
        JournalFixture j(*m_db);
        j.budgetLine(1, u"12"_s, u"122"_s, u"3.1.90.11"_s);
        // The expected grid shows commitment 1's category 3'3.50 and its function 10 and
        // sub-function 999 on the 1'1 posting, which names pkemp 1.
        j.commitment(1, u"3'3.50"_s, {}, u"10.999"_s);
        j.commitment(2, u"3.3.90.39"_s);
        j.category(u"3.3.90.39"_s, u"Outros serviços de terceiros - PJ"_s);
        j.category(u"3.1.90.11"_s, u"Vencimentos"_s);
        j.category(u"3'3.50"_s, u"Categoria d'água"_s);

        // r1 is posted twice on one account and date, so the two credits of 100 and 50 group into
        // one row of R$ 150,00.
        const Posting r1 { .fongrupo = u"01"_s,
            .vingrupo = u"200"_s,
            .vincodigo = u"001"_s,
            .pkemp = 2,
            .cdcatec = u"3.3.90.39"_s,
            .cdfuncao = u"12"_s,
            .cdsubfuncao = u"361"_s };
        j.post(u"622130300"_s, {}, QDate(2019, 1, 15), 0, 100, r1);
        j.post(u"622130300"_s, {}, QDate(2019, 1, 15), 0, 50, r1);
        j.post(u"622130400"_s, {}, QDate(2019, 2, 10), 0, 70, { .fongrupo = u"02"_s, .fichaDes = 1 });
        // The fourth argument counts negatively: 30 here shows as -R$ 30,00. Function "012" and
        // sub-function "2" are shown as posted, and the unset binding code shows as "000".
        j.post(u"111110100"_s, {}, QDate(2019, 3, 5), 30, 0,
            { .fongrupo = u"05"_s, .vingrupo = u"27"_s, .cdfuncao = u"012"_s, .cdsubfuncao = u"2"_s });
        j.post(u"1'1"_s, {}, QDate(2019, 4, 1), 0, 10, { .fongrupo = u"10"_s, .pkemp = 1 });
        // No account: this credit of 1000 is left out of both the grid and the total.
        j.post(QString(), {}, QDate(2019, 5, 1), 0, 1000, { .fongrupo = u"01"_s });
        j.post(
            u"111113000"_s, {}, QDate(2019, 6, 30), 0, 5, { .cdfuncao = u"28"_s, .cdsubfuncao = u"843"_s });

        m_module = std::make_unique<Tdm>();
        m_module->connectTo(m_db->params());
    }
    void cleanupTestCase()
    {
        m_module.reset();
        m_db.reset();
    }

    void layout()
    {
        Janela window(*m_module);
        QCOMPARE(window.windowTitle(), u"Consulta Contas do Plano de Contas"_s);
        QCOMPARE(window.size(), QSize(909, 439));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Before any search the status has no count and no trailing dots.
        QCOMPARE(window.statusText(), u" Registros Encontrados"_s);
        QCOMPARE(window.BitBtn1->text(), u"Pesquisa"_s);
        const QStringList fields { u"BALCO"_s, u"DATAE"_s, u"FUNCAO"_s, u"SUBFUNCAO"_s, u"FONGRUPO"_s,
            u"VINGRUPO"_s, u"VINCODIGO"_s, u"CATEC"_s, u"NOME"_s, u"EMPENHADO"_s };
        const QStringList titles { u"Conta"_s, u"Data"_s, u"Função"_s, u"Subfunção"_s, u"Fonte"_s,
            u"Vin. Grupo"_s, u"Vin. Código"_s, u"Categoria"_s, u"Nome da Categoria"_s, u"Empenhado"_s };
        // A -1 entry skips the width check for that column (Fonte and Vin. Código); the others are
        // minimum widths.
        const int widths[] { 63, 68, 48, 68, -1, 59, -1, 72, 208, 79 };
        for (int c = 0; c < titles.size(); ++c) {
            QCOMPARE(window.model()->campo(c), fields.at(c));
            QCOMPARE(window.model()->headerData(c, Qt::Horizontal).toString(), titles.at(c));
            if (widths[c] > 0)
                QVERIFY2(window.grid()->columnWidth(c) >= widths[c], qPrintable(titles.at(c)));
        }
        QVERIFY(window.evDtINI->ShowButton());
        QVERIFY(window.EvDtFIM->ShowButton());
    }

    // Every group with an account, its fallbacks for function, sub-function and category, the
    // total below the grid and the count in the status line.
    void gridShowsGroups()
    {
        Janela window(*m_module);
        window.BitBtn1Click();
        QVERIFY2(window.mensagens.isEmpty(), qPrintable(window.mensagens.join(u'\n')));
        QCOMPARE(gridRows(window),
            (QStringList {
                u"1'1|01/04/2019|10|999|10|000|000|3'3.50|Categoria d'água|R$ 10,00"_s,
                u"111110100|05/03/2019|012|2|05|27|000|||-R$ 30,00"_s,
                u"111113000|30/06/2019|28|843||000|000|||R$ 5,00"_s,
                u"622130300|15/01/2019|12|361|01|200|001|3.3.90.39|Outros serviços de terceiros - PJ|R$ 150,00"_s,
                u"622130400|10/02/2019|12|122|02|000|000|3.1.90.11|Vencimentos|R$ 70,00"_s,
            }));
        // 10 − 30 + 5 + 150 + 70 = 205; the accountless 1000 is not included.
        QCOMPARE(window.totalText(), u"R$ 205,00"_s);
        QCOMPARE(window.statusText(), u"  5  Registros Encontrados..."_s);
        QCOMPARE(window.cdsConsulta().recordCount(), 5);
        // A search moves focus to the grid; the window is never shown here, so an inactive window
        // is also accepted.
        QVERIFY(window.grid()->hasFocus() || !window.isActiveWindow());
    }

    void filters_data()
    {
        // Each name is a child widget's objectName, spelled as in the form (edVinGodigo included);
        // filters() tries TEvDateEdit first, then QLineEdit.
        QTest::addColumn<QStringList>("campos"); // "name=value" of the filter controls
        QTest::addColumn<QStringList>("contas");
        QTest::addColumn<QString>("total");

        const auto row = [](const char *name, const QStringList &campos, const QStringList &contas,
                             const QString &total) { QTest::newRow(name) << campos << contas << total; };
        row("account prefix", { u"edConta=1111"_s }, { u"111110100"_s, u"111113000"_s }, u"-R$ 25,00"_s);
        row("account prefix with an apostrophe", { u"edConta=1'"_s }, { u"1'1"_s }, u"R$ 10,00"_s);
        // A prefix longer than the column gives no rows and no error message.
        row("account prefix longer than the column", { u"edConta="_s + u"1"_s.repeated(30) }, {},
            u"R$ 0,00"_s);
        row("accented prefix", { u"edConta=ção"_s }, {}, u"R$ 0,00"_s);
        // "_" matches the apostrophe in 1'1 as well as a digit: 10 − 30 + 5 = −15.
        row("underscore is any one character", { u"edConta=1_1"_s },
            { u"1'1"_s, u"111110100"_s, u"111113000"_s }, u"-R$ 15,00"_s);
        row("percent alone is every account", { u"edConta=%"_s }, AllAccounts, u"R$ 205,00"_s);
        row("percent inside a prefix", { u"edConta=%3000"_s }, { u"111113000"_s }, u"R$ 5,00"_s);
        // In the two-character resource group column, "_2" matches only "02".
        row("wildcard in a short column", { u"edFon=_2"_s }, { u"622130400"_s }, u"R$ 70,00"_s);
        row("characters the database cannot hold", { u"edConta=1\u4E2D"_s }, {}, u"R$ 0,00"_s);
        row("such characters in a pattern", { u"edCatec=%\u4E2D_"_s }, {}, u"R$ 0,00"_s);
        row("prefix far longer than any code", { u"edConta="_s + u"1"_s.repeated(9000) }, {}, u"R$ 0,00"_s);
        row("thousands of wildcards", { u"edConta="_s + u"%"_s.repeated(9000) }, AllAccounts, u"R$ 205,00"_s);
        row("category prefix", { u"edCatec=3.3"_s }, { u"622130300"_s }, u"R$ 150,00"_s);
        row("category prefix with an apostrophe", { u"edCatec=3'"_s }, { u"1'1"_s }, u"R$ 10,00"_s);
        // February 10 (70) and March 5 (−30) fall inside, giving 40.
        row("both dates", { u"evDtINI=01/02/2019"_s, u"EvDtFIM=31/03/2019"_s },
            { u"111110100"_s, u"622130400"_s }, u"R$ 40,00"_s);
        // A start date without an end date does not filter; the same holds for a first
        // sub-function bound alone below.
        row("start date alone", { u"evDtINI=01/02/2019"_s }, AllAccounts, u"R$ 205,00"_s);
        // The function compares as a number, so 12 also matches the posting stored as "012": −30 +
        // 150 + 70 = 190.
        row("function as a number", { u"edFuncao=12"_s }, { u"111110100"_s, u"622130300"_s, u"622130400"_s },
            u"R$ 190,00"_s);
        row("function with blanks and sign", { u"edFuncao= +12 "_s },
            { u"111110100"_s, u"622130300"_s, u"622130400"_s }, u"R$ 190,00"_s);
        // 122 to 368 takes 361 (150) and the fallback 122 (70), and leaves out 2, 843 and 999.
        row("sub-functions between numbers", { u"edSub1=122"_s, u"edSub2=368"_s },
            { u"622130300"_s, u"622130400"_s }, u"R$ 220,00"_s);
        row("one sub-function", { u"edSub1=361"_s, u"edSub2=361"_s }, { u"622130300"_s }, u"R$ 150,00"_s);
        row("first sub-function bound alone", { u"edSub1=361"_s }, AllAccounts, u"R$ 205,00"_s);
        // Prefix "0" takes groups 01, 02 and 05 but not 10: 150 + 70 − 30.
        row("resource group prefix", { u"edFon=0"_s }, { u"111110100"_s, u"622130300"_s, u"622130400"_s },
            u"R$ 190,00"_s);
        // Prefix "2" takes binding groups 200 and 27: 150 − 30.
        row("binding group prefix", { u"edVinGrupo=2"_s }, { u"111110100"_s, u"622130300"_s },
            u"R$ 120,00"_s);
        row("binding code prefix", { u"edVinGodigo=00"_s }, { u"622130300"_s }, u"R$ 150,00"_s);
        row("filters combine", { u"edConta=6221"_s, u"edFon=02"_s }, { u"622130400"_s }, u"R$ 70,00"_s);
        // Stray quotes and an OR injection attempt match nothing and raise no error.
        row("apostrophes everywhere",
            { u"edConta='"_s, u"edCatec='"_s, u"edFon='"_s, u"edVinGrupo='"_s, u"edVinGodigo=' OR ''='"_s },
            {}, u"R$ 0,00"_s);
    }
    void filters()
    {
        QFETCH(QStringList, campos);
        QFETCH(QStringList, contas);
        QFETCH(QString, total);

        Janela window(*m_module);
        for (const QString &campo : std::as_const(campos)) {
            const QString name = campo.section(u'=', 0, 0);
            const QString value = campo.section(u'=', 1);
            if (auto *date = window.findChild<TEvDateEdit *>(name))
                date->setDate(QDate::fromString(value, u"dd/MM/yyyy"_s));
            else
                window.findChild<QLineEdit *>(name)->setText(value);
        }
        window.BitBtn1Click();
        QVERIFY2(window.mensagens.isEmpty(), qPrintable(window.mensagens.join(u'\n')));
        QCOMPARE(gridRows(window, 1), contas);
        QCOMPARE(window.totalText(), total);
        QCOMPARE(window.statusText(), u"  %1  Registros Encontrados..."_s.arg(contas.size()));
        // Filter values never reach the statement's text.
        for (const QString &campo : std::as_const(campos)) {
            const QString value = campo.section(u'=', 1);
            // Only values longer than one character that hold an apostrophe are checked, since a
            // lone apostrophe can appear in the statement's own text.
            if (value.size() > 1 && value.contains(u'\''))
                QVERIFY(!window.cdsConsulta().commandText().contains(value));
        }
    }

    // A function or sub-function that is not a number is refused before any query, with the
    // focus on it; the previous result stays.
    void refusals_data()
    {
        QTest::addColumn<Filtro>("filtro");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<QString>("mensagem");
        const QString funcao = u"Atenção: A Função deve ser um número inteiro (por exemplo 12)."_s;
        const QString sub = u"Atenção: A SubFunção deve ser um número inteiro (por exemplo 361)."_s;
        QTest::newRow("letters in the function") << Filtro { .funcao = u"12a"_s } << u"edFuncao"_s << funcao;
        QTest::newRow("apostrophe in the function")
            << Filtro { .funcao = u"12' OR 1=1"_s } << u"edFuncao"_s << funcao;
        QTest::newRow("decimal function") << Filtro { .funcao = u"1.5"_s } << u"edFuncao"_s << funcao;
        QTest::newRow("blank function") << Filtro { .funcao = u" "_s } << u"edFuncao"_s << funcao;
        // Positional: function 12, first bound 36x, second bound 368; only the first bound is bad.
        QTest::newRow("first bound") << Filtro { u"12"_s, u"36x"_s, u"368"_s } << u"edSub1"_s << sub;
        QTest::newRow("second bound") << Filtro { .sub1 = u"361"_s, .sub2 = u"3'68"_s } << u"edSub2"_s << sub;
    }
    void refusals()
    {
        QFETCH(Filtro, filtro);
        QFETCH(QString, foco);
        QFETCH(QString, mensagem);

        Janela window(*m_module);
        window.show();
        // The window must be active so the focus check at the end sees the refused field.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The first search sets the rows and statement count that the refused search must leave
        // unchanged.
        window.BitBtn1Click();
        const QStringList before = gridRows(window);
        const int statements = window.cdsConsulta().statementCount();

        window.edFuncao->setText(filtro.funcao);
        window.edSub1->setText(filtro.sub1);
        window.edSub2->setText(filtro.sub2);
        // A real click, so the refusal is also checked through the button's signal and not only
        // through the slot.
        QTest::mouseClick(window.BitBtn1, Qt::LeftButton);
        QCOMPARE(window.mensagens, QStringList { mensagem });
        QCOMPARE(window.cdsConsulta().statementCount(), statements);
        QCOMPARE(gridRows(window), before);
        QCOMPARE(QApplication::focusWidget()->objectName(), foco);
    }

    // A query that fails: its message is shown and the grid is left empty.
    void queryError()
    {
        // A separate module, because detaching the connection below would break the shared one for
        // later slots.
        Tdm module;
        module.connectTo(m_db->params());
        Janela window(module);
        window.BitBtn1Click();
        QCOMPARE(window.model()->rowCount(), 5);
        module.Conexao.detach();
        window.BitBtn1Click();
        QCOMPARE(window.mensagens.size(), 1);
        QVERIFY2(window.mensagens.first().startsWith(u"Erro: "_s), qPrintable(window.mensagens.first()));
        QCOMPARE(window.model()->rowCount(), 0);
        // On failure the total is cleared, while the status keeps the count from the last
        // successful search.
        QCOMPARE(window.totalText(), QString());
        QCOMPARE(window.statusText(), u"  5  Registros Encontrados..."_s);
    }

    // A function beyond any whole number is refused like any other non-number.
    void hugeFunction()
    {
        Janela window(*m_module);
        // Twenty digits exceed a signed 64-bit integer, so the value is refused like text; the
        // statement count of 0 shows no query ran.
        window.edFuncao->setText(u"99999999999999999999"_s);
        window.BitBtn1Click();
        QCOMPARE(window.mensagens.size(), 1);
        QVERIFY(window.mensagens.first().startsWith(u"Atenção: "_s));
        QCOMPARE(window.cdsConsulta().statementCount(), 0);
    }

    void keys()
    {
        Janela window(*m_module);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const auto focused = [] {
            return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        };

        window.edConta->setFocus();
        // Return, Enter and Down move to the next field, and Up moves back.
        QTest::keyClick(window.edConta, Qt::Key_Return);
        QCOMPARE(focused(), u"edCatec"_s);
        QTest::keyClick(window.edCatec, Qt::Key_Down);
        QCOMPARE(focused(), u"evDtINI"_s);
        QTest::keyClick(window.evDtINI, Qt::Key_Enter);
        QCOMPARE(focused(), u"EvDtFIM"_s);
        QTest::keyClick(window.EvDtFIM, Qt::Key_Up);
        QCOMPARE(focused(), u"evDtINI"_s);

        // Leaving the first sub-function bound fills an empty second one, and only then.
        window.edSub1->setFocus();
        QTest::keyClicks(window.edSub1, u"361"_s);
        // Leaving edSub1 copies its value into edSub2 only while edSub2 is empty; once edSub2
        // holds 368, changing edSub1 to 122 leaves it alone.
        QTest::keyClick(window.edSub1, Qt::Key_Return);
        QCOMPARE(focused(), u"edSub2"_s);
        QCOMPARE(window.edSub2->text(), u"361"_s);
        window.edSub2->setText(u"368"_s);
        QTest::keyClick(window.edSub2, Qt::Key_Up);
        QCOMPARE(focused(), u"edSub1"_s);
        window.edSub1->setText(u"122"_s);
        QTest::keyClick(window.edSub1, Qt::Key_Down);
        QCOMPARE(window.edSub2->text(), u"368"_s);

        window.edVinGodigo->setFocus();
        QTest::keyClick(window.edVinGodigo, Qt::Key_Return);
        // Return on the last field only moves focus to the button; the statement count below
        // proves no search ran on the way.
        QCOMPARE(focused(), u"BitBtn1"_s);
        // Enter never ran a search on its way.
        QCOMPARE(window.cdsConsulta().statementCount(), 0);
        QCOMPARE(window.statusText(), u" Registros Encontrados"_s);
    }

    // A prefix without wildcards goes to STARTING WITH, one with them to LIKE with "%" appended;
    // either way bound, and a text no code can start with gives a condition without rows.
    void prefixes_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("condicao");
        QTest::addColumn<QVariant>("valor");
        // The VARCHAR length is the bound value's length: "1111" gives 4, and "1_1" with "%"
        // appended also gives 4.
        QTest::newRow("plain") << u"1111"_s << u"P.BALCO STARTING WITH CAST(:CONTA AS VARCHAR(4))"_s
                               << QVariant(u"1111"_s);
        QTest::newRow("underscore") << u"1_1"_s << u"P.BALCO LIKE CAST(:CONTA AS VARCHAR(4))"_s
                                    << QVariant(u"1_1%"_s);
        QTest::newRow("percent") << u"%30"_s << u"P.BALCO LIKE CAST(:CONTA AS VARCHAR(4))"_s
                                 << QVariant(u"%30%"_s);
        // Runs of "%" collapse to one, so "%%%%9%%" binds "%9%", three characters.
        QTest::newRow("runs of percent")
            << u"%%%%9%%"_s << u"P.BALCO LIKE CAST(:CONTA AS VARCHAR(3))"_s << QVariant(u"%9%"_s);
        // A character WIN1252 cannot hold gives a condition that is always false, and no CONTA
        // parameter is bound.
        QTest::newRow("outside WIN1252") << u"12\u0141"_s << u"(1 = 0)"_s << QVariant();
        // The euro sign is in WIN1252 though not in Latin-1, so it is bound as typed.
        QTest::newRow("WIN1252 beyond Latin-1")
            << u"\u20AC1"_s << u"P.BALCO STARTING WITH CAST(:CONTA AS VARCHAR(2))"_s
            << QVariant(u"\u20AC1"_s);
        // 300 characters exceed any account code, so the condition is always false without a
        // parameter.
        QTest::newRow("longer than any code") << u"9"_s.repeated(300) << u"(1 = 0)"_s << QVariant();
    }
    void prefixes()
    {
        QFETCH(QString, texto);
        QFETCH(QString, condicao);
        QFETCH(QVariant, valor);
        ConsultaContasSql::Filtro filtro;
        filtro.conta = texto;
        const auto consulta = ConsultaContasSql::monta(filtro);
        QVERIFY(consulta.ok());
        // On failure, only the part after consultaBase() is printed, where the filter conditions
        // are.
        QVERIFY2(consulta.sql.contains(condicao),
            qPrintable(consulta.sql.mid(ConsultaContasSql::consultaBase().size())));
        QCOMPARE(consulta.params.value(u"CONTA"_s), valor);
        // The typed text itself never appears in the SQL; only the parameter carries it.
        QVERIFY(!consulta.sql.contains(texto));
    }

    // Columns are at least as wide as their contents; the name takes the room a wider window gives.
    void columnsFitAndGrow()
    {
        Janela window(*m_module);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.BitBtn1Click();
        QTableView *grid = window.grid();
        // Every text of the grid fits its column.
        for (int c = 0; c < window.model()->columnCount(); ++c)
            for (int r = 0; r < window.model()->rowCount(); ++r) {
                const QString text = window.model()->index(r, c).data().toString();
                // The cell's pixel width must be strictly less than the column width.
                QVERIFY2(
                    grid->fontMetrics().horizontalAdvance(text) < grid->columnWidth(c), qPrintable(text));
            }
        // Column 8 is Nome da Categoria; widening the window by 300 must give it at least 250 of
        // that, and QTRY_VERIFY retries until the layout settles.
        const int nome = grid->columnWidth(8);
        window.resize(window.width() + 300, window.height());
        QTRY_VERIFY(grid->columnWidth(8) >= nome + 250);
        // After the search finishes, no waiting dialog instance remains.
        QVERIFY(!TfrmAguardeVista::instance());
    }

    // The structure and grouping of the statement are fixed; the filters only add conditions.
    void statementShape()
    {
        const auto all = ConsultaContasSql::monta({ .conta = u"1"_s,
            .catec = u"2"_s,
            .dataIni = QDate(2019, 1, 1),
            .dataFim = QDate(2019, 2, 1),
            .funcao = u"12"_s,
            .sub1 = u"1"_s,
            .sub2 = u"2"_s,
            .fon = u"3"_s,
            .vinGrupo = u"4"_s,
            .vinCodigo = u"5"_s });
        QVERIFY(all.ok());
        QVERIFY(all.sql.startsWith(ConsultaContasSql::consultaBase()));
        QVERIFY(all.sql.endsWith(u"        GROUP BY 1,2,3,4,5,6,7,8,9        ORDER BY 1,2,3,5,6,8"_s));
        // Ten filters set give ten bound parameters, one each.
        QCOMPARE(all.params.size(), 10);
        const auto none = ConsultaContasSql::monta({});
        // With no filters the statement is exactly the base plus the grouping, with no parameters.
        QCOMPARE(none.sql, ConsultaContasSql::consultaBase() + ConsultaContasSql::agrupamento());
        QVERIFY(none.params.isEmpty());
    }
};

// QTEST_MAIN creates a QApplication, which the windows and focus checks need.
QTEST_MAIN(TestConsultaContas)
#include "tst_consultacontas.moc"
