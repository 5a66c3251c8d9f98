// The in-memory strategy on the demonstration's exercise, the clean data of a real suite: every
// statement query answered in memory, none refused; and a table of names never moves a figure.

#include "CalculoTeste.h"
#include "ClientDataSet.h"
#include "ContextoCalculo.h"
#include "DefinicaoQuadro.h"
#include "DemonstracaoMinima.h"
#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "FonteConsultasMemoria.h"
#include "FonteConsultasSql.h"
#include "QuadroTestSupport.h"
#include "TestDatabase.h"
#include "conferencia/LancamentosNaoClassificados.h"

#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QDate kFim(2019, 12, 31);

// Every field of every row of the statement's result datasets, one line a row.
QStringList calcula(FbDatabase &db, const DefinicaoQuadro &d, bool memoria)
{
    FbTransaction instantaneo(db, FbTransaction::Isolation::SnapshotReadOnly);
    FonteConsultasSql banco(db, &instantaneo);
    FonteConsultasMemoria emMemoria(instantaneo, kFim);
    FonteConsultas &fonte = memoria ? static_cast<FonteConsultas &>(emMemoria) : banco;
    DataSetsDoQuadro saida(d);
    ContextoCalculo ctx(fonte, pedido2019(QDate(2019, 12, 31)));
    d.gera(ctx, saida.resultado);
    QStringList linhas;
    for (ClientDataSet *ds : std::as_const(saida.resultado)) {
        for (ds->first(); !ds->eof(); ds->next()) {
            QStringList valores;
            for (int i = 0; i < ds->fieldCount(); ++i)
                valores << ds->value(ds->fieldDef(i).name).toString();
            linhas << ds->name() + u": "_s + valores.join(u" | "_s);
        }
    }
    return linhas;
}

int receitasSemNome(FbDatabase &db, bool memoria)
{
    FbTransaction instantaneo(db, FbTransaction::Isolation::SnapshotReadOnly);
    LeituraMemoria leitura(instantaneo, FonteConsultasMemoria::prefixosDosQuadros());
    QList<Conferencia::Verificacao> saida;
    Conferencia::verificaLancamentos(instantaneo, kFim, memoria ? &leitura : nullptr, saida);
    for (const Conferencia::Verificacao &v : std::as_const(saida)) {
        if (v.regra.startsWith(u"Receitas (contas 521"_s))
            return int(v.figuras.at(0).valor);
    }
    return -1;
}

} // namespace

class TestMemoriaDemonstracao : public QObject {
    Q_OBJECT

    QTemporaryDir m_pasta { TestDatabase::tempBase() + u"/demonstracao-XXXXXX"_s };
    FbDatabase m_db;

private slots:
    void initTestCase() { abreDemonstracaoMinima(m_db, m_pasta); }

    // Clean codes leave the evaluation nothing to refuse: a refusal here is a query the
    // evaluation should answer, sent to the database.
    void nenhumaConsultaRecusada()
    {
        FbTransaction instantaneo(m_db, FbTransaction::Isolation::SnapshotReadOnly);
        FonteConsultasMemoria fonte(instantaneo, QDate(2019, 6, 30));
        for (const DefinicaoQuadro &d : DefinicaoQuadro::todas()) {
            DataSetsDoQuadro saida(d);
            ContextoCalculo ctx(fonte, pedido2019(QDate(2019, 6, 30)));
            d.gera(ctx, saida.resultado);
        }
        QVERIFY2(fonte.recusadas().isEmpty(), qPrintable(fonte.recusadas().values().join(u"\n"_s)));
    }

    // A second RECTAB row whose dotted code reduces to the same ten digits as another
    // (1113.03.11.00 and 1113.03.11.00.01) leaves every amount and title of Quadros 1 and 2 as
    // it was, by either strategy, and the period check still finds every code named.
    void segundoNomeNaoMudaNada()
    {
        FbDatabase &db = m_db;

        const QList<const DefinicaoQuadro *> quadros { DefinicaoQuadro::find(u"1"_s),
            DefinicaoQuadro::find(u"2"_s) };
        std::map<std::pair<int, bool>, QStringList> antes;
        for (int q = 0; q < quadros.size(); ++q) {
            for (bool memoria : { false, true }) {
                const QStringList linhas = calcula(db, *quadros[q], memoria);
                QVERIFY(linhas.size() > 10);
                antes[std::make_pair(q, memoria)] = linhas;
            }
        }
        const int semNome = receitasSemNome(db, false);

        {
            // Every named code gets a longer twin of another name, and the code of the issue
            // one too, whether or not the demonstration names it.
            FbTransaction t(db);
            FbQuery(t,
                u"INSERT INTO RECTAB (CODRE, CODRENUMERO, NOMRE) SELECT R.CODRE || '.01', R.CODRENUMERO, "
                u"'OUTRO NOME' FROM RECTAB R"_s)
                .execute();
            FbQuery(t,
                u"UPDATE OR INSERT INTO RECTAB (CODRE, CODRENUMERO, NOMRE) VALUES ('1113.03.11.00.01', "
                u"'1113031100', 'OUTRO NOME') MATCHING (CODRE)"_s)
                .execute();
            t.commit();
        }
        for (int q = 0; q < quadros.size(); ++q) {
            for (bool memoria : { false, true }) {
                const QStringList depois = calcula(db, *quadros[q], memoria);
                QCOMPARE(depois, antes[std::make_pair(q, memoria)]);
            }
        }
        QCOMPARE(receitasSemNome(db, false), semNome);
        QCOMPARE(receitasSemNome(db, true), semNome);
    }
};

QTEST_GUILESS_MAIN(TestMemoriaDemonstracao)
#include "tst_memoria_demonstracao.moc"
