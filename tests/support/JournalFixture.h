#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

class TestDatabase;

// The classification of one journal posting beyond account, revenue code, date and amounts.
// A null QString (the default) is stored as SQL null; QString("") as an empty text.
// Every member has an initializer so that designated initializers may leave any out.
struct Posting {
    QString fongrupo {};
    QString vingrupo {};
    QString vincodigo {};
    int ie = 5; // movement of the exercise
    int ug = 1;
    QString conta {};
    QString contaXml {};
    QString dvContaXml {};
    QVariant fichaDes {}; // int, or invalid for null
    QVariant pkemp {}; // int, or invalid for null
    QString cdcatec {};
    QString cdfuncao {};
    QString cdsubfuncao {};
};

// An education expense (function 12) of a source group, an earmark group (code 001), an economic
// category and a subfunction: how the statements' tests post most of their spending.
inline Posting despesa(
    const QString &fongrupo, const QString &vingrupo, const QString &catec, const QString &subfuncao)
{
    return { .fongrupo = fongrupo,
        .vingrupo = vingrupo,
        .vincodigo = QStringLiteral("001"),
        .cdcatec = catec,
        .cdfuncao = QStringLiteral("12"),
        .cdsubfuncao = subfuncao };
}

// Posts journal rows and lookup rows in one line each, every call committed, so that a test
// states its small journal as a list of facts:
//
//     JournalFixture j(testDb);
//     j.post(u"621200000"_s, u"11125001"_s, QDate(2019, 3, 10), 0, 1500.00,
//            {.fongrupo = u"01"_s, .vingrupo = u"200"_s, .ie = 5});
class JournalFixture {
public:
    explicit JournalFixture(TestDatabase &database)
        : m_database(database)
    {
    }

    void post(const QString &balco, const QString &codre, const QDate &date, double debit, double credit,
        const Posting &p = {});

    // RECTAB row from a dotted code (NNNN.NN.NN.NN); CODRENUMERO is its digits, as the
    // refresh before Quadro 1 rebuilds it.
    void revenue(const QString &dottedCode, const QString &name);
    void source(const QString &fongrupo, const QString &description);
    void earmark(const QString &vingrupo, const QString &vincodigo, const QString &name);
    void budgetLine(int ficha, const QString &funcao, const QString &subfuncao, const QString &catec,
        const QVariant &modalidade = {});
    void commitment(
        int pkemp, const QString &catec, const QString &catecAnt = {}, const QString &cfproAnt = {});
    void category(const QString &catec, const QString &name);
    void subFunction(const QString &subfuncao, const QString &name);
    void bankAccount(const QString &conta, const QString &vingrupo = {}, const QString &vincodigo = {},
        const QString &contaXml = {}, const QString &dvContaXml = {}, const QString &banco = {},
        const QString &agencia = {}, const QString &recur = {});
    void company(int empresa, const QString &nome, const QString &adm = QStringLiteral("D"),
        const QString &incorporado = QStringLiteral("N"), const QDate &travaDiario = {});
    void client(const QString &clnt1, const QString &mexer, int empresa = 0, const QString &endere = {},
        const QString &cgc = {});

    // The digits of a dotted revenue code at positions 1-4, 6-7, 9-10 and 12-13.
    static QString codeNumber(const QString &dottedCode);

private:
    TestDatabase &m_database;
};
