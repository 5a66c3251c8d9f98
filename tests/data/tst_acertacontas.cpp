#include "AcertaContasBancaria.h"
#include "EnsinoError.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "JournalFixture.h"
#include "Tdm.h"
#include "TestDatabase.h"

#include <QTest>
#include <optional>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// A database whose journal refuses, as the suite's does, any change on or before its
// company's lock date, with the main data module attached to it.
struct Banco {
    TestDatabase database;
    Tdm module;
    JournalFixture journal { database };

    Banco()
    {
        database.exec(u"CREATE EXCEPTION E_DIARIO_TRAVADO 'Diário travado'"_s);
        database.exec(u"CREATE TRIGGER T_DIARIO_TRAVADO FOR CONDIA_TCE BEFORE UPDATE AS BEGIN "
                      u"IF (EXISTS(SELECT 1 FROM TABEMPRESA E WHERE E.EMPRESA = OLD.UG "
                      u"AND E.TRAVADIARIO >= OLD.DATAE)) THEN EXCEPTION E_DIARIO_TRAVADO; END"_s);
        module.connectTo(database.params());
    }
    ~Banco() { module.Conexao.detach(); }

    void posting(int ug, const QString &contaXml, const QString &dv, const QString &conta = {})
    {
        journal.post(u"111110200"_s, QString(), QDate(2019, 1, 10), 100, 0,
            { .ug = ug, .conta = conta, .contaXml = contaXml, .dvContaXml = dv });
    }

    // One text per row, in the given order: the columns joined by "|", null as "null".
    QStringList rows(const QString &sql)
    {
        FbTransaction tr(database.db());
        FbQuery q(tr, sql);
        q.execute();
        QStringList result;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.columnCount(); ++i)
                cells << (q.value(i).isValid() ? q.value(i).toString() : u"null"_s);
            result << cells.join(u'|');
        }
        return result;
    }
    QStringList journalAccounts() { return rows(u"SELECT ID, CONTA FROM CONDIA_TCE ORDER BY ID"_s); }
    QStringList locks()
    {
        return rows(u"SELECT EMPRESA, TRAVADIARIO, BKP_TRAVADIARIO FROM TABEMPRESA ORDER BY 1"_s);
    }
};

// An account as a journal row holds it: its code, and the number and digit of the audit columns
// (null: not filled).
struct ContaDoLancamento {
    QString conta {};
    QString contaXml {};
    QString dvContaXml {};
};

} // namespace

Q_DECLARE_METATYPE(ContaDoLancamento)

class TestAcertaContas : public QObject {
    Q_OBJECT

private slots:
    void contaXml_data()
    {
        QTest::addColumn<ContaDoLancamento>("lancamento");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("digito");

        QTest::newRow("dotted code with digit")
            << ContaDoLancamento { .conta = u"12.345-6"_s } << u"12345"_s << u"6"_s;
        QTest::newRow("letter digit upper-cased")
            << ContaDoLancamento { .conta = u"4321-x"_s } << u"4321"_s << u"X"_s;
        QTest::newRow("audit columns win")
            << ContaDoLancamento { u"1-1"_s, u"98765"_s, u"0"_s } << u"98765"_s << u"0"_s;
        QTest::newRow("audit number kept as stored")
            << ContaDoLancamento { u"1-1"_s, u" 0987 "_s, u" 5"_s } << u" 0987 "_s << u" 5"_s;
        QTest::newRow("blank audit digit")
            << ContaDoLancamento { u"1-1"_s, u"98765"_s, u"  "_s } << u"98765"_s << QString();
        QTest::newRow("blank audit number")
            << ContaDoLancamento { u"77-3"_s, u"   "_s, u"9"_s } << u"77"_s << u"3"_s;
        QTest::newRow("blank code") << ContaDoLancamento { u"   "_s, u"98765"_s, u"0"_s } << QString()
                                    << QString();
        QTest::newRow("trailing blank")
            << ContaDoLancamento { .conta = u"12345 "_s } << u"12345"_s << QString();
        QTest::newRow("one character") << ContaDoLancamento { .conta = u"7"_s } << QString() << u"7"_s;
        QTest::newRow("apostrophe dropped from the number")
            << ContaDoLancamento { .conta = u"12'34-5"_s } << u"1234"_s << u"5"_s;
        QTest::newRow("apostrophe as digit")
            << ContaDoLancamento { .conta = u"1234'"_s } << u"1234"_s << u"'"_s;
    }
    void contaXml()
    {
        QFETCH(ContaDoLancamento, lancamento);
        QFETCH(QString, numero);
        QFETCH(QString, digito);
        const auto result
            = AcertaContasBancaria::contaXml(lancamento.conta, lancamento.contaXml, lancamento.dvContaXml);
        QCOMPARE(result.numero, numero);
        QCOMPARE(result.digito, digito);
    }

    void completion()
    {
        Banco b;
        b.journal.company(1, u"Prefeitura"_s, u"D"_s, u"N"_s, QDate(2019, 12, 31));
        b.journal.company(2, u"Autarquia extinta"_s, u"I"_s, u"S"_s, QDate(2019, 6, 30));
        b.journal.company(3, u"Fundo"_s, u"I"_s, u"N"_s, QDate());
        b.database.exec(u"UPDATE TABEMPRESA SET BKP_TRAVADIARIO = '01.01.2000'"_s);

        b.journal.bankAccount(u"12.345-6"_s);
        b.journal.bankAccount(u"4321-x"_s);
        b.journal.bankAccount(u"BB-1"_s, {}, {}, u"98765"_s, u"0"_s);
        b.journal.bankAccount(u"555-1"_s);
        b.journal.bankAccount(u"5.55-1"_s); // same number and digit, earlier in code order
        b.journal.bankAccount(u"77'1-2"_s);
        b.journal.bankAccount(u" "_s);

        b.posting(1, u"12345"_s, u"6"_s); // 1: filled
        b.posting(1, u"4321"_s, u"X"_s); // 2: filled
        b.posting(3, u"98765"_s, u"0"_s); // 3: filled from the audit columns
        b.posting(1, u"12345"_s, u"6"_s, u"OUTRA"_s); // 4: already has its code
        b.posting(1, u"555"_s, u"1"_s); // 5: the first of two matches
        b.posting(2, u"12345"_s, u"6"_s); // 6: incorporated company, filled all the same
        b.posting(1, u"771"_s, u"2"_s); // 7: code with an apostrophe
        b.posting(1, u""_s, u""_s); // 8: empty texts match the blank code
        b.posting(1, QString(), QString()); // 9: nothing imported, nothing matches
        b.posting(1, u"4321"_s, u"x"_s); // 10: the digit compares as stored

        QCOMPARE(AcertaContasBancaria::ACERTA_CONTAS_BANCARIA(b.module), 7);
        QCOMPARE(b.journalAccounts(),
            (QStringList { u"1|12.345-6"_s, u"2|4321-x"_s, u"3|BB-1"_s, u"4|OUTRA"_s, u"5|5.55-1"_s,
                u"6|12.345-6"_s, u"7|77'1-2"_s, u"8| "_s, u"9|null"_s, u"10|null"_s }));
        QCOMPARE(b.locks(),
            (QStringList { u"1|2019-12-31|2019-12-31"_s, u"2|2019-06-30|2019-06-30"_s, u"3|null|null"_s }));

        // A second run finds nothing left to fill and leaves the locks alone.
        QCOMPARE(AcertaContasBancaria::ACERTA_CONTAS_BANCARIA(b.module), 0);
        QCOMPARE(b.locks(),
            (QStringList { u"1|2019-12-31|2019-12-31"_s, u"2|2019-06-30|2019-06-30"_s, u"3|null|null"_s }));
    }

    // A failure half-way leaves the journal and every lock date as they were, and the shared
    // datasets usable.
    void failureChangesNothing()
    {
        Banco b;
        b.journal.company(1, u"Prefeitura"_s, u"D"_s, u"N"_s, QDate(2019, 12, 31));
        b.journal.company(2, u"Câmara"_s, u"I"_s, u"N"_s, QDate());
        b.database.exec(u"UPDATE TABEMPRESA SET BKP_TRAVADIARIO = '15.03.2018' WHERE EMPRESA = 1"_s);
        b.database.exec(u"ALTER TABLE CONDIA_TCE ADD CONSTRAINT CK_TESTE_CONTA CHECK (CONTA <> 'ZZ-9')"_s);

        b.journal.bankAccount(u"12.345-6"_s);
        b.journal.bankAccount(u"ZZ-9"_s); // after "12.345-6" in code order
        b.posting(1, u"12345"_s, u"6"_s);
        b.posting(2, u""_s, u"9"_s);

        const QStringList journal = b.journalAccounts();
        const QStringList locks = b.locks();
        QVERIFY_THROWS_EXCEPTION(EnsinoError, AcertaContasBancaria::ACERTA_CONTAS_BANCARIA(b.module));
        QCOMPARE(b.journalAccounts(), journal);
        QCOMPARE(b.locks(), locks);
        QCOMPARE(b.locks().first(), u"1|2019-12-31|2018-03-15"_s);

        QVERIFY(!b.module.cdsAux.transaction());
        QVERIFY(!b.module.cdsDESCON.transaction());
        QVERIFY(!b.module.qrAtualiza.transaction());
        b.database.exec(u"ALTER TABLE CONDIA_TCE DROP CONSTRAINT CK_TESTE_CONTA"_s);
        QCOMPARE(AcertaContasBancaria::ACERTA_CONTAS_BANCARIA(b.module), 2);
        QCOMPARE(b.journalAccounts(), (QStringList { u"1|12.345-6"_s, u"2|ZZ-9"_s }));
    }

    // Rows no account matches leave the database untouched: not even the lock dates are
    // written, so programs computing at once on a shared database never wait on one another.
    void nothingToFillWritesNothing()
    {
        Banco b;
        b.journal.company(1, u"Prefeitura"_s, u"D"_s, u"N"_s, QDate(2019, 12, 31));
        b.database.exec(u"UPDATE TABEMPRESA SET BKP_TRAVADIARIO = '01.01.2000'"_s);
        b.journal.bankAccount(u"12.345-6"_s);
        b.posting(1, u"77777"_s, u"1"_s);

        QCOMPARE(AcertaContasBancaria::linhasAguardando(b.module), 1);
        const auto resultado = AcertaContasBancaria::completaSeAguardando(b.module);
        QVERIFY(resultado.has_value());
        QCOMPARE(resultado->completadas, 0);
        QCOMPARE(resultado->restantes, 1);
        QCOMPARE(b.locks(), QStringList { u"1|2019-12-31|2000-01-01"_s });
        QCOMPARE(b.journalAccounts(), QStringList { u"1|null"_s });
    }

    // Another program completing the same rows at the same moment: this one waits for it and,
    // when its own writes then conflict with the rows the other filled, tries again and finds
    // nothing left to do, instead of failing.
    void anotherProgramCompletingAtOnce()
    {
        Banco b;
        b.journal.company(1, u"Prefeitura"_s, u"D"_s, u"N"_s, QDate(2019, 12, 31));
        b.journal.bankAccount(u"12.345-6"_s);
        b.posting(1, u"12345"_s, u"6"_s);

        // The other program, half-way through its completion.
        FbTransaction outro(b.database.db());
        for (const char *sql : { "UPDATE TABEMPRESA SET BKP_TRAVADIARIO = TRAVADIARIO",
                 "UPDATE TABEMPRESA SET TRAVADIARIO = NULL",
                 "UPDATE CONDIA_TCE SET CONTA = '12.345-6' WHERE CONTA IS NULL",
                 "UPDATE TABEMPRESA SET TRAVADIARIO = BKP_TRAVADIARIO" }) {
            FbQuery q(outro, QString::fromLatin1(sql));
            q.execute();
        }

        std::optional<int> preenchidas;
        QString erro;
        std::thread este([&] {
            try {
                preenchidas = AcertaContasBancaria::ACERTA_CONTAS_BANCARIA(b.module);
            } catch (const EnsinoError &e) {
                erro = e.message();
            }
        });
        QTest::qWait(300); // this one is waiting on the other's rows by now
        outro.commit();
        este.join();
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QCOMPARE(preenchidas, std::optional<int>(0));
        QCOMPARE(b.journalAccounts(), QStringList { u"1|12.345-6"_s });
        QCOMPARE(b.locks(), QStringList { u"1|2019-12-31|2019-12-31"_s });
    }
};

QTEST_GUILESS_MAIN(TestAcertaContas)
#include "tst_acertacontas.moc"
