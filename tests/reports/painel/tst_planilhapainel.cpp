#include "LibreOfficeDeTeste.h"
#include "PainelDeTeste.h"
#include "PlanilhaPainel.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The sheet as LibreOffice reads it, on a Brazilian accountant's machine, as a CSV: the cells
// as shown (`comoMostrado`) or their bare values. Empty lines when it could not.
QList<QStringList> folhaLidaPeloLibreOffice(const QString &livro, const QString &pasta, bool comoMostrado)
{
    const QString saida = QDir(pasta).filePath(comoMostrado ? u"mostrado"_s : u"valores"_s);
    QDir().mkpath(saida);
    // Separator ';' (59), quotes, UTF-8 (76), first line 1, then token 9: the cells as shown.
    const QString filtro
        = u"csv:Text - txt - csv (StarCalc):59,34,76,1,,1046,false,true,%1,false,false"_s.arg(
            comoMostrado ? u"true"_s : u"false"_s);
    if (!convertePeloLibreOffice(livro, filtro, saida, pasta))
        return {};
    QFile csv(QDir(saida).filePath(QFileInfo(livro).completeBaseName() + u".csv"_s));
    if (!csv.open(QIODevice::ReadOnly))
        return {};
    QList<QStringList> linhas;
    for (const QString &linha : QString::fromUtf8(csv.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        QStringList campos = linha.split(u';');
        for (QString &campo : campos)
            if (campo.startsWith(u'"') && campo.endsWith(u'"') && campo.size() >= 2)
                campo = campo.mid(1, campo.size() - 2);
        linhas << campos;
    }
    return linhas;
}

const QStringList *linhaQueComeca(const QList<QStringList> &linhas, const QString &inicio)
{
    for (const QStringList &linha : linhas)
        if (!linha.isEmpty() && linha.first() == inicio)
            return &linha;
    return nullptr;
}

} // namespace

// The panel's workbook sheet as a spreadsheet program reads it: numbers as numbers, shown the
// Brazilian way, a block per minimum with its sentence.
class TestPlanilhaPainel : public QObject {
    Q_OBJECT

    QTemporaryDir m_pasta { TestDatabase::tempBase() + u"/planilha-painel-XXXXXX"_s };
    QString m_livro;

private slots:
    void initTestCase()
    {
        QVERIFY(m_pasta.isValid());
        QVERIFY2(!programaLibreOffice().isEmpty(), semLibreOffice);
        m_livro = m_pasta.filePath(u"painel.xlsx"_s);
        QString erro;
        QVERIFY2(PlanilhaPainel::grava(painelDeTeste(), u"PREFEITURA MUNICIPAL DE TESTE"_s, m_livro, &erro),
            qPrintable(erro));
    }

    void serieComoNumerosEmFormatoBrasileiro()
    {
        const QList<QStringList> mostrado = folhaLidaPeloLibreOffice(m_livro, m_pasta.path(), true);
        const QList<QStringList> valores = folhaLidaPeloLibreOffice(m_livro, m_pasta.path(), false);
        QVERIFY(!mostrado.isEmpty());
        QCOMPARE(valores.size(), mostrado.size());

        QCOMPARE(mostrado.at(0).first(), u"Painel do exercício"_s);
        QVERIFY(linhaQueComeca(mostrado, u"PREFEITURA MUNICIPAL DE TESTE"_s));
        QVERIFY(linhaQueComeca(
            mostrado, u"Manutenção e desenvolvimento do ensino (25 %) - Constituição Federal, art. 212"_s));
        const QStringList *legendas = linhaQueComeca(mostrado, u"Até"_s);
        QVERIFY(legendas);
        QCOMPARE(legendas->mid(0, 4),
            (QStringList { u"Até"_s, u"Receita base"_s, u"Empenhado"_s, u"Liquidado"_s }));

        // January of the constitutional minimum: shown with thousands dots and a decimal comma,
        // and underneath a number (its bare value has neither), so a formula can add it up.
        const QStringList *janeiro = linhaQueComeca(mostrado, u"31/01/2019"_s);
        QVERIFY(janeiro);
        QCOMPARE(janeiro->at(1), u"1.234.567,89"_s);
        QCOMPARE(janeiro->at(6), u"18,00%"_s);
        const QStringList *janeiroValor = linhaQueComeca(valores, u"31/01/2019"_s);
        QVERIFY(janeiroValor);
        QVERIFY2(QRegularExpression(u"^1234567[.,]89$"_s).match(janeiroValor->at(1)).hasMatch(),
            qPrintable(janeiroValor->at(1)));
        // A percentage keeps its sign without the format's decimals: a number, not the text shown.
        QVERIFY2(QRegularExpression(u"^(0[.,]18|18%)$"_s).match(janeiroValor->at(6)).hasMatch(),
            qPrintable(janeiroValor->at(6)));

        // Three blocks of twelve months, the last one named partial, each closed by its sentence.
        int meses = 0;
        int parciais = 0;
        int frases = 0;
        for (const QStringList &linha : mostrado) {
            meses += QRegularExpression(u"^\\d\\d/\\d\\d/2019"_s).match(linha.first()).hasMatch() ? 1 : 0;
            parciais += linha.first() == u"31/12/2019 (parcial)"_s ? 1 : 0;
            frases
                += linha.first().startsWith(u"Faltam R$"_s) || linha.first().startsWith(u"Mínimo atingido"_s)
                ? 1
                : 0;
        }
        QCOMPARE(meses, 36);
        QCOMPARE(parciais, 3);
        QCOMPARE(frases, 3);
    }
};

QTEST_APPLESS_MAIN(TestPlanilhaPainel)
#include "tst_planilhapainel.moc"
