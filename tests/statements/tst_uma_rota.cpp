// A statement is computed once per computation, whoever asks for it: its own print, a later
// statement built from it, the period check, the rest of a batch. Counted on the queries one
// computation sends: a batch sends exactly what its statements send when each is computed once,
// so a statement computed twice shows as its queries sent twice.

#include "ContextoCalculo.h"
#include "DefinicaoQuadro.h"
#include "DemonstracaoMinima.h"
#include "FbDatabase.h"
#include "FbTransaction.h"
#include "FonteConsultasGravada.h"
#include "FonteConsultasSql.h"
#include "QuadroTestSupport.h"
#include "TestDatabase.h"
#include "conferencia/Conferencia.h"

#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <list>

using namespace Qt::StringLiterals;

namespace {

const QDate kFim(2019, 6, 30);
const QString kConferencia = u"C"_s;

// How often each query text was sent.
using Contagem = QMap<QString, int>;

// The queries one computation sends for `pedidos` in that order: statement numbers as the
// batch takes them, "C" for the period check.
Contagem envia(FbDatabase &db, const QStringList &pedidos)
{
    const PedidoCalculo periodo { QDate(2019, 1, 1), kFim, Unidade::Real, EstrategiaCalculo::Sql, u"2019"_s };
    FbTransaction instantaneo(db, FbTransaction::Isolation::SnapshotReadOnly);
    FonteConsultasSql banco(db, &instantaneo);
    FonteConsultasGravada gravada(banco);
    ContextoCalculo ctx(gravada, periodo);
    std::list<DataSetsDoQuadro> saidas;
    for (const QString &pedido : pedidos) {
        if (pedido == kConferencia) {
            Conferencia::calcula(ctx, instantaneo);
            continue;
        }
        const DefinicaoQuadro *d = DefinicaoQuadro::find(pedido);
        if (!d)
            qFatal("quadro desconhecido: %s", qPrintable(pedido));
        d->gera(ctx, saidas.emplace_back(*d).resultado);
    }
    Contagem contagem;
    for (const QString &texto : gravada.textos())
        ++contagem[texto];
    return contagem;
}

// The first text sent a different number of times, for the failure message.
QString primeiraDiferenca(const Contagem &obtida, const Contagem &esperada)
{
    QStringList textos = obtida.keys() + esperada.keys();
    textos.sort();
    for (const QString &texto : std::as_const(textos)) {
        if (obtida.value(texto) != esperada.value(texto))
            return u"enviada %1 vez(es), esperada %2: %3"_s.arg(obtida.value(texto))
                .arg(esperada.value(texto))
                .arg(texto.left(300));
    }
    return {};
}

} // namespace

class TestUmaRota : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_pasta { TestDatabase::tempBase() + u"/uma-rota-XXXXXX"_s };
    FbDatabase m_db;

private slots:
    void initTestCase() { abreDemonstracaoMinima(m_db, m_pasta); }

    void loteCalculaCadaQuadroUmaVez_data()
    {
        QTest::addColumn<QStringList>("lote");
        // Computed apart, each in a computation of its own: what the batch must send, summed.
        QTest::addColumn<QList<QStringList>>("separados");
        // Quadro 9 is built from 1 and 5 (and 2, 3, 4, 5.1, 6, 7): their prints add nothing.
        QTest::newRow("1, 5 e 9") << QStringList { u"1"_s, u"5"_s, u"9"_s }
                                  << QList<QStringList> { { u"9"_s } };
        QTest::newRow("9, 5 e 1") << QStringList { u"9"_s, u"5"_s, u"1"_s }
                                  << QList<QStringList> { { u"9"_s } };
        QTest::newRow("todos de que o 9 é feito") << QStringList { u"1"_s, u"2"_s, u"4"_s, u"5"_s, u"5.1"_s,
            u"6"_s, u"7"_s, u"9"_s } << QList<QStringList> { { u"9"_s } };
        // The Quadro 3 print leaves out what the later statements count: another computation.
        QTest::newRow("3 e 9") << QStringList { u"3"_s, u"9"_s }
                               << QList<QStringList> { { u"3"_s }, { u"9"_s } };
        // The period check reads Quadros 1, 2, 5, 5.1, 6, 7 and 9 of the same computation.
        QTest::newRow("1, 5, 9 e conferência") << QStringList { u"1"_s, u"5"_s, u"9"_s, kConferencia }
                                               << QList<QStringList> { { kConferencia } };
    }

    void loteCalculaCadaQuadroUmaVez()
    {
        QFETCH(QStringList, lote);
        QFETCH(QList<QStringList>, separados);
        Contagem esperada;
        for (const QStringList &pedidos : std::as_const(separados)) {
            const Contagem umaVez = envia(m_db, pedidos);
            for (auto it = umaVez.cbegin(); it != umaVez.cend(); ++it)
                esperada[it.key()] += it.value();
        }
        const Contagem obtida = envia(m_db, lote);
        QVERIFY(!obtida.isEmpty());
        QVERIFY2(obtida == esperada, qPrintable(primeiraDiferenca(obtida, esperada)));
    }
};

QTEST_GUILESS_MAIN(TestUmaRota)
#include "tst_uma_rota.moc"
