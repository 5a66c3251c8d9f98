// The list of statement queries the differential test and the benchmark replay
// (consultas_quadros.txt) is what the ten statements and the period check send, recorded here
// from their computations: a query added, changed or dropped in a statement fails this test
// until the list is written again (ENSINO_REFERENCIAS_GRAVAR=1 rewrites it).

#include "ContextoCalculo.h"
#include "DefinicaoQuadro.h"
#include "DemonstracaoMinima.h"
#include "FbTransaction.h"
#include "FonteConsultasGravada.h"
#include "FonteConsultasSql.h"
#include "QuadroTestSupport.h"
#include "TestDatabase.h"
#include "conferencia/Conferencia.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr auto kCabecalho
    = uR"(-- The statement queries each statement's computation sends, in order, one a line, under a line
-- naming the statement (the period check last); {DATAFIM} stands for the period's end date as
-- dd.mm.yyyy and {ANO} for the exercise year. Written by tst_consultas_gravadas from the
-- computations themselves: ENSINO_REFERENCIAS_GRAVAR=1 build/bin/statements_tst_consultas_gravadas.)";

// The texts of one computation with the period's end and the year as placeholders.
QStringList comoModelos(const QStringList &textos, const QDate &fim)
{
    static const QRegularExpression outraData(u"'(\\d\\d\\.\\d\\d\\.)(\\d{4})'"_s);
    QStringList modelos;
    for (QString t : textos) {
        t.replace(u"'"_s + fim.toString(u"dd.MM.yyyy"_s) + u"'"_s, u"'{DATAFIM}'"_s);
        QRegularExpressionMatchIterator it = outraData.globalMatch(t);
        QString r;
        qsizetype desde = 0;
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            r += t.mid(desde, m.capturedStart(2) - desde);
            r += m.captured(2) == QString::number(fim.year()) ? u"{ANO}"_s : m.captured(2);
            desde = m.capturedEnd(2);
        }
        modelos << r + t.mid(desde);
    }
    return modelos;
}

// The list as the file holds it, from the computations of one period.
QString grava(FbDatabase &db, const QDate &fim)
{
    const PedidoCalculo periodo { QDate(fim.year(), 1, 1), fim, Unidade::Real, EstrategiaCalculo::Sql,
        QString::number(fim.year()) };
    QStringList linhas { QString::fromUtf16(kCabecalho) };
    for (const DefinicaoQuadro &d : DefinicaoQuadro::todas()) {
        FbTransaction instantaneo(db, FbTransaction::Isolation::SnapshotReadOnly);
        FonteConsultasSql banco(db, &instantaneo);
        FonteConsultasGravada gravada(banco);
        DataSetsDoQuadro saida(d);
        ContextoCalculo ctx(gravada, periodo);
        d.gera(ctx, saida.resultado);
        linhas << u"-- Quadro "_s + d.numero << comoModelos(gravada.textos(), fim);
    }
    FbTransaction instantaneo(db, FbTransaction::Isolation::SnapshotReadOnly);
    FonteConsultasSql banco(db, &instantaneo);
    FonteConsultasGravada gravada(banco);
    ContextoCalculo ctx(gravada, periodo);
    Conferencia::calcula(ctx, instantaneo);
    linhas << u"-- Conferência"_s << comoModelos(gravada.textos(), fim);
    return linhas.join(u'\n') + u'\n';
}

} // namespace

class TestConsultasGravadas : public QObject {
    Q_OBJECT

private slots:
    void listaIgualAoQueOsQuadrosEnviam()
    {
        // The demonstration's exercise, as the reference results: the statements send some
        // queries once per row they find, so the list is that of a realistic journal.
        QTemporaryDir pasta(TestDatabase::tempBase() + u"/gravadas-XXXXXX"_s);
        FbDatabase db;
        abreDemonstracaoMinima(db, pasta);
        const QString gravada = grava(db, QDate(2019, 6, 30));
        // Another period gives the same list: only the placeholders depend on it.
        QCOMPARE(grava(db, QDate(2019, 9, 30)), gravada);

        const QString lista = QFINDTESTDATA("consultas_quadros.txt");
        QVERIFY(!lista.isEmpty());
        QFile arquivo(lista);
        if (qEnvironmentVariableIntValue("ENSINO_REFERENCIAS_GRAVAR") == 1) {
            QVERIFY(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
            arquivo.write(gravada.toUtf8());
            return;
        }
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        const QStringList esperadas = QString::fromUtf8(arquivo.readAll()).split(u'\n');
        const QStringList obtidas = gravada.split(u'\n');
        for (qsizetype i = 0; i < qMax(esperadas.size(), obtidas.size()); ++i) {
            QVERIFY2(esperadas.value(i) == obtidas.value(i),
                qPrintable(u"linha %1 de consultas_quadros.txt difere do que os quadros enviam:\n  arquivo: "
                           u"%2\n  enviada: %3\n"
                           u"(ENSINO_REFERENCIAS_GRAVAR=1 reescreve a lista)"_s.arg(i + 1)
                               .arg(esperadas.value(i).left(300), obtidas.value(i).left(300))));
        }
    }
};

QTEST_GUILESS_MAIN(TestConsultasGravadas)
#include "tst_consultas_gravadas.moc"
