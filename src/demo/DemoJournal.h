#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <random>
#include <vector>

// One row of the demonstration journal (CONDIA_TCE). Amounts in cents; 0 in fichaDes and
// pkemp and null strings stand for SQL null.
struct DemoPosting {
    QString balco;
    QString codre;
    QDate date;
    qint64 debit = 0;
    qint64 credit = 0;
    int ie = 5;
    int ug = 1;
    QString fongrupo;
    QString vingrupo;
    QString vincodigo;
    QString conta;
    QString contaXml;
    QString dvContaXml;
    int fichaDes = 0;
    int pkemp = 0;
    QString cdcatec;
    QString cdfuncao;
    QString cdsubfuncao;
};

// The synthetic exercise of a mid-size municipality: the registers the journal refers to and
// the journal itself. Everything is derived from a fixed seed, so two runs with the same year
// and row count give the same database.
class DemoJournal {
public:
    struct Revenue {
        QString code; // journal code (CODRE)
        QString name; // empty: the code has no RECTAB row
        QString fongrupo;
        QString vingrupo;
        QString vincodigo;
        qint64 annual; // reais
        bool fundebBase; // 20% withheld to form FUNDEB
    };
    struct ExpenseLine {
        int ficha;
        QString funcao;
        QString subfuncao;
        QString catec;
        int modalidade;
        QString fongrupo;
        QString vingrupo;
        QString vincodigo;
        int ug;
        qint64 annual; // reais
        bool classifiedOnRow; // the journal rows carry function, sub-function and category themselves
    };
    struct BankAccount {
        QString conta;
        QString contaXml;
        QString dvContaXml;
        QString vingrupo;
        QString vincodigo;
        QString banco;
        QString agencia;
        QString recur;
        QString balco; // PCASP account the journal posts it on
        int ug;
        qint64 opening; // reais
    };
    // The funds available by source (control accounts 8211...): opened on 1 January, then
    // raised by receipts and lowered by payments through the year.
    struct AvailableFunds {
        QString balco;
        QString fongrupo;
        QString vingrupo;
        QString vincodigo;
        qint64 opening; // reais
        qint64 annual; // reais
    };
    struct Commitment {
        int pkemp;
        QString catec;
        QString catecAnt;
        QString cfproAnt;
    };

    static const std::vector<Revenue> &revenues();
    static const std::vector<ExpenseLine> &expenseLines();
    static const std::vector<BankAccount> &bankAccounts();
    static const std::vector<AvailableFunds> &availableFunds();
    static std::vector<Commitment> commitments();

    DemoJournal(int year, qint64 rows);

    // Rows that every journal has (openings, forecasts, appropriations and the odd cases);
    // a smaller requested count still gets these plus one month's worth of movement each.
    qint64 minimumRows() const;
    // Emits exactly max(rows, minimumRows()) postings.
    void generate(const std::function<void(const DemoPosting &)> &sink);

private:
    struct Movement;
    void fixedRows(const std::function<void(const DemoPosting &)> &sink) const;
    std::vector<Movement> movements() const;
    QDate day(int month);

    int m_year;
    qint64 m_rows;
    std::mt19937 m_random;
};
