/*
 * Checks that Quadro 9 readers through the server each see the journal either wholly before or
 * wholly after a concurrent posting. It builds a journal database and runs ensino-cli once alone
 * to get the before output. It then starts eight ensino-cli readers and, partway through, commits
 * one transaction that copies up to 5000 journal rows. Once the readers finish, a final run gives
 * the after output. Each reader's output folder must equal one of the two, and the slot is skipped
 * when endereco() is empty.
 */
#include "FbQuery.h"
#include "FbTransaction.h"
#include "ServidorTeste.h"
#include "TestDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;
using namespace ServidorTeste;

namespace {

// One posting transaction: a copy of some of the quarter's journal rows, which moves every
// statement built on them.
constexpr auto CopiaLancamentosSql = R"(
insert into CONDIA_TCE (UG, BALCO, CODRE, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, VINCODIGO, CONTA,
                        CONTA_XML, DVCONTA_XML, FICHA_DES, PKEMP, CDCATEC, CDFUNCAO, CDSUBFUNCAO)
select first 5000 UG, BALCO, CODRE, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, VINCODIGO, CONTA,
       CONTA_XML, DVCONTA_XML, FICHA_DES, PKEMP, CDCATEC, CDFUNCAO, CDSUBFUNCAO
from CONDIA_TCE where DATAE between '2019-01-01' and '2019-03-31' order by ID)";

// Number of concurrent ensino-cli readers; each writes its statements to its own folder, leitor-0
// to leitor-7, under m_pasta.
constexpr int Leitores = 8;

qint64 linhasDoDiario()
{
    // Small enough for eight computations to finish in well under a minute on a shared CI
    // machine; ENSINO_TESTE_LINHAS_LEITURA=200000 gives a municipality's year, by hand.
    const qint64 linhas = qEnvironmentVariableIntValue("ENSINO_TESTE_LINHAS_LEITURA");
    // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, so those
    // cases fall back to 20000 rows, as does any negative value.
    return linhas > 0 ? linhas : 20000;
}

} // namespace

// Eight programs compute Quadro 9 through the server while another commits postings: none
// fails or waits, and each sees the journal wholly before or wholly after the postings.
class TestLeiturasConsistentes : public QObject {
    Q_OBJECT

    QTemporaryDir m_pasta { TestDatabase::tempBase() + u"/leituras-XXXXXX"_s };

private slots:
    void initTestCase()
    {
        if (endereco().isEmpty())
            QSKIP(SemServidor);
    }

    void cadaLeituraVeAntesOuDepois()
    {
        QElapsedTimer relogio;
        relogio.start();
        const QString base = criaBase(m_pasta.path(), linhasDoDiario());
        qInfo("base de %lld lançamentos criada em %lld ms", linhasDoDiario(), relogio.elapsed());
        // The baseline, the readers, the writer's attach and the final run all use this one
        // local() name, so they all reach the database the same way.
        const QString banco = local(base);

        const QString antes = m_pasta.filePath(u"antes"_s);
        relogio.restart();
        // The before-state reference; how long it takes (msSozinho) also sets the pause before the
        // posting.
        const Resultado a = executa(programa(u"ensino-cli"_s), argumentosQuadro(u"9"_s, banco, antes));
        const qint64 msSozinho = relogio.elapsed();
        QVERIFY2(a.terminou && a.status == 0 && !a.porSinal, qPrintable(a.erro));
        qInfo("Quadro 9 sozinho: %lld ms", msSozinho);

        std::vector<std::unique_ptr<QProcess>> leitores;
        relogio.restart();
        for (int i = 0; i < Leitores; ++i) {
            auto p = std::make_unique<QProcess>();
            p->setProcessEnvironment(ambiente());
            p->start(programa(u"ensino-cli"_s),
                argumentosQuadro(u"9"_s, banco, m_pasta.filePath(u"leitor-%1"_s.arg(i))));
            QVERIFY(p->waitForStarted());
            leitores.push_back(std::move(p));
        }

        // The postings go in while the readers compute.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::clamp<qint64>(msSozinho / 2, 300, 5000)));
        // The pause above is half the solo time, kept within 300 to 5000 ms: a 1800 ms solo run
        // waits 900 ms, a 400 ms one waits 300 ms and a 20 s one waits 5 s.
        qint64 msEscrita = 0;
        qint64 commitEm = 0;
        {
            FbDatabase db;
            db.attach(parametros(banco));
            QElapsedTimer escrita;
            escrita.start();
            FbTransaction tr(db);
            FbQuery q(tr, QString::fromLatin1(CopiaLancamentosSql));
            q.execute();
            // The whole copy goes in one commit, so any snapshot a reader takes holds either none
            // or all of the copied rows.
            tr.commit();
            msEscrita = escrita.elapsed();
            commitEm = relogio.elapsed();
        }
        // Readers still running at commit time are only logged; a count of zero means the posting
        // missed the overlap, but the test does not fail for it.
        int aindaCalculando = 0;
        for (const auto &p : leitores)
            aindaCalculando += p->state() == QProcess::Running ? 1 : 0;
        qInfo("postagem em %lld ms, confirmada a %lld ms do início, com %d leitores ainda calculando",
            msEscrita, commitEm, aindaCalculando);

        for (const auto &p : leitores) {
            QVERIFY(p->waitForFinished(900000));
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0,
                qPrintable(QString::fromUtf8(p->readAllStandardError())));
        }
        qInfo("%d leitores simultâneos: %lld ms", Leitores, relogio.elapsed());

        const QString depois = m_pasta.filePath(u"depois"_s);
        const Resultado d = executa(programa(u"ensino-cli"_s), argumentosQuadro(u"9"_s, banco, depois));
        QVERIFY2(d.terminou && d.status == 0 && !d.porSinal, qPrintable(d.erro));
        QString diferenca;
        // If before and after were equal, every reader would match before and the classification
        // below would prove nothing.
        QVERIFY2(!mesmoConteudo(antes, depois, &diferenca), "a postagem não mudou o Quadro 9");

        int viramAntes = 0;
        int viramDepois = 0;
        for (int i = 0; i < Leitores; ++i) {
            const QString pasta = m_pasta.filePath(u"leitor-%1"_s.arg(i));
            // Each reader output is compared with before first, then with after; if it matches
            // neither, the failure reports the difference found against after.
            if (mesmoConteudo(antes, pasta, &diferenca))
                ++viramAntes;
            else if (mesmoConteudo(depois, pasta, &diferenca))
                ++viramDepois;
            else
                QFAIL(qPrintable(u"o leitor %1 viu uma mistura (%2)"_s.arg(i).arg(diferenca)));
        }
        qInfo("leitores que viram o estado anterior: %d, o posterior: %d", viramAntes, viramDepois);
    }
};

QTEST_GUILESS_MAIN(TestLeiturasConsistentes)
#include "tst_leituras.moc"
