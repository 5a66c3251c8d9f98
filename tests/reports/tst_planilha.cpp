/*
 * Tests the statements' xlsx export. PlanilhaQuadros::valorDoTexto turns textual amounts into
 * numbers. PlanilhaQuadros::grava writes sheets from datasets plus a sheet description, and
 * LivroXlsx enforces the format's limits; each result is read back with LeitorXlsx. Small tests
 * build their own datasets in a fresh folder from init. The remaining tests share one workbook of
 * the demonstration's first 2019 quarter, which calculaTrimestre computes on first success and
 * caches, keeping the computed modules so the sheets can be checked against their datasets. Tests
 * that change the locale, stderr, TMPDIR or the message handler restore them before asserting.
 */
#include "ClientDataSet.h"
#include "DefinicaoQuadro.h"
#include "ExportaPlanilha.h"
#include "LayoutDemo.h"
#include "LeitorXlsx.h"
#include "LivroXlsx.h"
#include "PlanilhaQuadros.h"
#include "QuadroReports.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <memory>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Builds an A1-style reference from a zero-based column and a one-based row: celula(1, 6) is "B6".
// It yields a single letter only, so columns 0 to 25.
QString celula(int coluna, int linha)
{
    return QString(QChar(u'A' + coluna)) + QString::number(linha);
}

// Quadro 8's result: the amounts are texts, in whichever notation the computation used.
void preencheQuadro8(ClientDataSet &q8, const QList<std::pair<QString, QString>> &linhas)
{
    // All fields are added before createDataSet; the rows are appended and posted after it.
    q8.addField(u"QUADRO"_s, FieldType::Integer);
    q8.addField(u"SEQ"_s, FieldType::Integer);
    q8.addField(u"TITULO"_s, FieldType::String, 255);
    q8.addField(u"VALOR"_s, FieldType::String, 25);
    q8.createDataSet();
    int seq = 0;
    for (const auto &[titulo, valor] : linhas) {
        q8.append();
        q8.setValue(u"QUADRO"_s, 0);
        // SEQ runs 1, 2, 3… in list order, and QUADRO is 0 on every row.
        q8.setValue(u"SEQ"_s, ++seq);
        q8.setValue(u"TITULO"_s, titulo);
        q8.setValue(u"VALOR"_s, valor);
        q8.post();
    }
}

// A statement's sheet as the reports describe it.
const DescricaoFolha *folha(const QString &numero)
{
    const DescricaoFolha *descricao = QuadroReports::folha(numero);
    // qFatal ends the run, so a statement without a sheet description stops everything instead of
    // passing a null on.
    if (descricao == nullptr)
        qFatal("no sheet for statement %s", qPrintable(numero));
    return descricao;
}

QStringList arquivosDaPasta(const QString &pasta)
{
    // Hidden files count too, so a temporary file left by a failed write would show up.
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class TestPlanilha : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_pasta;
    // The demonstration's first quarter, computed once for the tests that read its workbook.
    QTemporaryDir m_pastaTrimestre { TestDatabase::tempBase() + u"/trimestre-XXXXXX"_s };
    // Owns the demonstration base that every computed statement uses.
    std::unique_ptr<ModuloDeTeste> m_demo;
    // Owns each computed module; m_quadros holds the same pointers, in definition order, for
    // export and lookup.
    std::vector<std::unique_ptr<TdmBase>> m_modulos;
    QList<TdmBase *> m_quadros;
    // Path of the quarter's workbook; it stays empty until calculaTrimestre succeeds.
    QString m_trimestre;

    QString arquivo(const QString &nome) const { return m_pasta->filePath(nome); }

    bool calculaTrimestre()
    {
        // After one success, later tests reuse the computed statements and the workbook.
        if (!m_trimestre.isEmpty())
            return true;
        m_demo = ModuloDeTeste::demonstracao();
        // One module per statement definition, each printed for 1 January to 31 March 2019 as the
        // window would; the first failure stops before any export.
        for (const DefinicaoQuadro &entrada : DefinicaoQuadro::todas()) {
            m_modulos.push_back(std::make_unique<TdmBase>(entrada, m_demo->module()));
            if (!imprimeComoAJanela(*m_modulos.back(), QDate(2019, 1, 1), QDate(2019, 3, 31)))
                return false;
            m_quadros << m_modulos.back().get();
        }
        // With ENSINO_PLANILHA_XLSX set, the workbook is written to that folder under a fixed name
        // and outlives the run; otherwise it goes to m_pastaTrimestre.
        const QString pasta = qEnvironmentVariable("ENSINO_PLANILHA_XLSX");
        const QString nome = pasta.isEmpty()
            ? m_pastaTrimestre.filePath(u"trimestre.xlsx"_s)
            : QDir(pasta).filePath(u"Quadros 01-01-2019 a 31-03-2019.xlsx"_s);
        QString erro;
        if (!exportaPlanilha(m_quadros, nome, &erro)) {
            qWarning().noquote() << erro;
            return false;
        }
        m_trimestre = nome;
        return true;
    }

    // Returns the indice-th result dataset of statement numero; callers need calculaTrimestre
    // first, or qFatal ends the run.
    ClientDataSet &dados(const QString &numero, int indice = 0)
    {
        for (TdmBase *quadro : std::as_const(m_quadros))
            if (quadro->definicao().numero == numero)
                return *quadro->resultDataSets().at(indice);
        qFatal("no such statement");
    }

    // A sheet's one-based index is the statement's position in DefinicaoQuadro::todas(), the order
    // the quarter is exported in; 0 means no such statement.
    static int folhaDo(const QString &numero)
    {
        const QList<DefinicaoQuadro> &todas = DefinicaoQuadro::todas();
        for (qsizetype i = 0; i < todas.size(); ++i)
            if (todas.at(i).numero == numero)
                return int(i) + 1;
        return 0;
    }

private slots:
    void init()
    {
        // Each test gets a new folder; replacing the pointer deletes the previous one.
        m_pasta = std::make_unique<QTemporaryDir>(TestDatabase::tempBase() + u"/planilha-XXXXXX"_s);
    }

    void valorDoTexto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("numero");
        QTest::addColumn<double>("valor");
        QTest::addColumn<bool>("percentual");

        QTest::newRow("brazilian") << u"1.234,56"_s << true << 1234.56 << false;
        // Commas every three digits and a point before the cents read as English notation.
        QTest::newRow("english") << u"24,191,565.89"_s << true << 24191565.89 << false;
        QTest::newRow("negative") << u"-6.398.894,73"_s << true << -6398894.73 << false;
        QTest::newRow("no thousands") << u"380000,5"_s << true << 380000.5 << false;
        // A lone point followed by three digits is a thousands separator, so "1.234" is 1234, not
        // 1.234.
        QTest::newRow("thousands only") << u"1.234"_s << true << 1234.0 << false;
        QTest::newRow("whole") << u"380000"_s << true << 380000.0 << false;
        // Percentages come back as fractions flagged as such: 26.45 % gives 0.2645, in either
        // decimal notation.
        QTest::newRow("percentage") << u"26.45 %"_s << true << 0.2645 << true;
        QTest::newRow("brazilian percentage") << u"26,45%"_s << true << 0.2645 << true;
        // Empty text, a caption and a bare percent sign give no value.
        QTest::newRow("empty") << QString() << false << 0.0 << false;
        QTest::newRow("caption") << u"SIM"_s << false << 0.0 << false;
        QTest::newRow("percent sign only") << u"%"_s << false << 0.0 << false;
    }

    void valorDoTexto()
    {
        QFETCH(QString, texto);
        QFETCH(bool, numero);
        QFETCH(double, valor);
        QFETCH(bool, percentual);

        const auto lido = PlanilhaQuadros::valorDoTexto(texto);
        QCOMPARE(lido.has_value(), numero);
        if (lido) {
            QCOMPARE(lido->valor, valor);
            QCOMPARE(lido->percentual, percentual);
        }
    }

    // Quadro 8 keeps its amounts as text; the sheet holds numbers in either notation.
    void textAmountsBecomeNumbers()
    {
        ClientDataSet q8(u"cdsQ8"_s);
        // One row per notation Quadro 8 may hold, plus the verdict without an amount.
        preencheQuadro8(q8,
            { { u"Valor da Receita Arrecadada"_s, u"24,191,565.89"_s },
                { u"VALOR DOS REPASSES"_s, u"6.398.894,73"_s }, { u"PERCENTUAL DE REPASSE"_s, u"26.45 %"_s },
                { u"REPASSE ATENDEU O INDICE DE 25%"_s, {} } });
        const QString nome = arquivo(u"q8.xlsx"_s);
        QString erro;
        QVERIFY2(PlanilhaQuadros::grava(
                     { { u"8"_s, u"MUNICIPIO DE TESTE"_s, u"Período: 01/01/2019  até  31/03/2019"_s,
                         u"R$ 1"_s, { &q8 }, folha(u"8"_s) } },
                     nome, &erro),
            qPrintable(erro));

        LeitorXlsx livro(nome);
        QCOMPARE(livro.folhas(), QStringList { u"Quadro 8"_s });
        const auto c = livro.celulas(1);
        QCOMPARE(c.value(u"A1"_s).texto, u"Quadro 8 - Cálculo Estimado do Repasse Decendial no Trimestre"_s);
        QCOMPARE(c.value(u"A2"_s).texto, u"MUNICIPIO DE TESTE"_s);
        QCOMPARE(c.value(u"A3"_s).texto, u"Período: 01/01/2019  até  31/03/2019"_s);
        // Rows 1 to 4 are the heading; the unit gets the "Unidade: " prefix.
        QCOMPARE(c.value(u"A4"_s).texto, u"Unidade: R$ 1"_s);

        // No captions, as in the report: the four rows from row 6, every one bold.
        const QList<std::pair<double, QString>> esperados { { 24191565.89, u"#,##0.00"_s },
            { 6398894.73, u"#,##0.00"_s }, { 0.2645, u"0.00%"_s } };
        // Amounts land in column B from row 6; money takes #,##0.00 and the percentage 0.00%.
        for (int i = 0; i < esperados.size(); ++i) {
            const LeitorXlsx::Celula valor = c.value(celula(1, 6 + i));
            QCOMPARE(valor.tipo, u"n"_s);
            QCOMPARE(valor.numero(), esperados.at(i).first);
            QCOMPARE(livro.formatoNumero(valor.estilo), esperados.at(i).second);
            QVERIFY(livro.negrito(valor.estilo));
        }
        QCOMPARE(c.value(u"A9"_s).texto, u"REPASSE ATENDEU O INDICE DE 25%"_s);
        // The verdict keeps only its title: no empty cell is written beside it.
        QVERIFY(!c.contains(u"B9"_s));
    }

    // Texts from the database are string cells even when they look like formulas; the report's
    // own totals (titles without indent) are bold; captions stay on screen.
    void textsStayStringsAndTotalsAreBold()
    {
        ClientDataSet q1(u"cdsQ1"_s);
        q1.addField(u"QUADRO"_s, FieldType::Integer);
        q1.addField(u"SEQ"_s, FieldType::Integer);
        q1.addField(u"RECEITA"_s, FieldType::String, 13);
        q1.addField(u"TITULO"_s, FieldType::String, 255);
        for (const QString &campo : { u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"ACUMULADO"_s })
            q1.addField(campo, FieldType::Float);
        q1.createDataSet();
        // Titles start with = or + to look like formulas; indented ones are detail rows,
        // unindented ones the report's own headings and totals.
        const QList<QVariantList> linhas {
            { u"A) RECEITAS"_s, QVariant(), QVariant(), QVariant() },
            { u"    =EMP()"_s, 10.0, 20.0, 30.0 },
            { u"    +SOMA(A1:A3)"_s, 1.5, -2.25, QVariant() },
            { u"TOTAL"_s, 11.5, 17.75, 30.0 },
        };
        int seq = 0;
        for (const QVariantList &linha : linhas) {
            q1.append();
            q1.setValue(u"QUADRO"_s, 1);
            q1.setValue(u"SEQ"_s, ++seq);
            q1.setValue(u"TITULO"_s, linha.at(0));
            q1.setValue(u"PREV_INICIAL"_s, linha.at(1));
            q1.setValue(u"PREV_ATUAL"_s, linha.at(2));
            q1.setValue(u"ACUMULADO"_s, linha.at(3));
            q1.post();
        }
        const QString nome = arquivo(u"q1.xlsx"_s);
        QString erro;
        QVERIFY2(
            PlanilhaQuadros::grava(
                { { u"1"_s, u"=CMD()"_s, u"Período"_s, u"R$ 1000"_s, { &q1 }, folha(u"1"_s) } }, nome, &erro),
            qPrintable(erro));

        LeitorXlsx livro(nome);
        const QByteArray xml = livro.xmlDaFolha(1);
        // Neither form of the formula element may appear anywhere in the sheet's XML.
        QVERIFY(!xml.contains("<f>") && !xml.contains("<f "));
        // The heading is frozen above row 7, and column widths are set.
        QVERIFY(xml.contains("state=\"frozen\""));
        QVERIFY(xml.contains("ySplit=\"6\""));
        QVERIFY(xml.contains("<col "));
        const auto c = livro.celulas(1);
        // Even a municipality name that looks like a formula is stored as a string cell.
        QCOMPARE(c.value(u"A2"_s).texto, u"=CMD()"_s);
        QCOMPARE(c.value(u"A2"_s).tipo, u"s"_s);
        QCOMPARE(c.value(u"A6"_s).texto, u"Discriminação"_s);
        QCOMPARE(c.value(u"B6"_s).texto, u"Previsão Inicial\ndo Exercício"_s);

        struct Esperada {
            QString ref;
            QString tipo;
            QString texto;
            bool negrito;
        };
        // Data rows start at row 7, in dataset order: row 7 is SEQ 1.
        const QList<Esperada> esperadas {
            { u"A7"_s, u"s"_s, u"A) RECEITAS"_s, true },
            { u"A8"_s, u"s"_s, u"    =EMP()"_s, false },
            { u"B8"_s, u"n"_s, u"10"_s, false },
            { u"A9"_s, u"s"_s, u"    +SOMA(A1:A3)"_s, false },
            { u"C9"_s, u"n"_s, u"-2.25"_s, false },
            { u"A10"_s, u"s"_s, u"TOTAL"_s, true },
            { u"C10"_s, u"n"_s, u"17.75"_s, true },
        };
        for (const Esperada &e : esperadas) {
            QVERIFY2(c.contains(e.ref), qPrintable(e.ref));
            const LeitorXlsx::Celula &lida = c.value(e.ref);
            QCOMPARE(lida.tipo, e.tipo);
            QCOMPARE(lida.texto, e.texto);
            QVERIFY(!lida.formula);
            QCOMPARE(livro.negrito(lida.estilo), e.negrito);
            if (e.tipo == u"n"_s)
                QCOMPARE(livro.formatoNumero(lida.estilo), u"#,##0.00"_s);
        }
        // Null amounts produce no cell at all, not a zero.
        QVERIFY(!c.contains(u"B7"_s)); // null amounts stay blank
        QVERIFY(!c.contains(u"D9"_s));
    }

    // A failed export writes nothing and leaves what was there; a good one replaces it whole.
    void noHalfFile()
    {
        ClientDataSet q8(u"cdsQ8"_s);
        preencheQuadro8(q8, { { u"Valor"_s, u"1,00"_s } });
        const QString nome = arquivo(u"saida.xlsx"_s);
        QString erro;

        // Statement 99 has no sheet description: the write fails with a message and leaves the
        // folder empty.
        QVERIFY(!PlanilhaQuadros::grava({ { u"99"_s, {}, {}, {}, { &q8 } } }, nome, &erro));
        QVERIFY(!erro.isEmpty());
        QVERIFY(arquivosDaPasta(m_pasta->path()).isEmpty());
        // Sheet 9 needs more datasets than the one given.
        QVERIFY(!PlanilhaQuadros::grava(
            { { u"9"_s, {}, {}, {}, { &q8 }, folha(u"9"_s) } }, nome, &erro)); // datasets missing
        // A missing subfolder also fails without creating anything.
        QVERIFY(!PlanilhaQuadros::grava(
            { { u"8"_s, {}, {}, {}, { &q8 }, folha(u"8"_s) } }, arquivo(u"sem/pasta.xlsx"_s), &erro));
        QVERIFY(arquivosDaPasta(m_pasta->path()).isEmpty());

        // A file that is already there, with known content, must survive failed writes untouched,
        // with nothing left beside it.
        QFile antigo(nome);
        QVERIFY(antigo.open(QIODevice::WriteOnly));
        antigo.write("antigo");
        antigo.close();
        QVERIFY(!PlanilhaQuadros::grava({ { u"99"_s, {}, {}, {}, { &q8 } } }, nome, &erro));
        QCOMPARE(arquivosDaPasta(m_pasta->path()), QStringList { u"saida.xlsx"_s });
        QVERIFY(antigo.open(QIODevice::ReadOnly));
        QCOMPARE(antigo.readAll(), QByteArray("antigo"));
        antigo.close();

        // A successful write replaces the old file in place, and still only one file remains.
        QVERIFY2(PlanilhaQuadros::grava({ { u"8"_s, {}, {}, {}, { &q8 }, folha(u"8"_s) } }, nome, &erro),
            qPrintable(erro));
        QCOMPARE(arquivosDaPasta(m_pasta->path()), QStringList { u"saida.xlsx"_s });
        QCOMPARE(LeitorXlsx(nome).folhas(), QStringList { u"Quadro 8"_s });
    }

    // The ten statements of the demonstration's first quarter in one workbook, read back against
    // the computed datasets. With ENSINO_PLANILHA_XLSX naming a folder the workbook is kept there.
    void quarterOfTheDemonstration()
    {
        QVERIFY(calculaTrimestre());
        const QList<TdmBase *> &quadros = m_quadros;
        QStringList esperadas;
        for (const TdmBase *quadro : quadros)
            esperadas << u"Quadro "_s + quadro->definicao().numero;
        LeitorXlsx livro(m_trimestre);
        QCOMPARE(livro.folhas(), esperadas);
        // Every sheet has data and no formula; a failure names the sheet.
        for (int folha = 1; folha <= esperadas.size(); ++folha) {
            const QByteArray xml = livro.xmlDaFolha(folha);
            QVERIFY(xml.contains("<sheetData>"));
            QVERIFY2(!xml.contains("<f>") && !xml.contains("<f "), qPrintable(esperadas.at(folha - 1)));
        }

        // Quadro 1: each row's collected amount as a number beside its title.
        ClientDataSet &q1 = *quadros.at(0)->resultDataSets().at(0);
        const auto c1 = livro.celulas(1);
        QCOMPARE(c1.value(u"A2"_s).texto.isEmpty(), false);
        QCOMPARE(c1.value(u"A3"_s).texto, quadros.at(0)->periodo());
        // Quadro 1's rows start at row 7, with the title in column A and ACUMULADO in column D;
        // null amounts have no cell to compare.
        int linha = 7;
        for (q1.first(); !q1.eof(); q1.next(), ++linha) {
            QCOMPARE(c1.value(celula(0, linha)).texto, q1.asString(u"TITULO"_s));
            if (q1.isNull(u"ACUMULADO"_s))
                continue;
            const LeitorXlsx::Celula acumulado = c1.value(celula(3, linha));
            QCOMPARE(acumulado.tipo, u"n"_s);
            QCOMPARE(acumulado.numero(), q1.asFloat(u"ACUMULADO"_s));
        }

        // Quadro 2: a funding source's line carries the sum of the rows under it, in bold.
        ClientDataSet &q2 = *quadros.at(1)->resultDataSets().at(0);
        q2.first();
        const QString parte = q2.asString(u"QUADRO"_s);
        const QString fonte = q2.asString(u"FONGRUPO"_s);
        // The legend as the sheet prints it: source, " - ", description, both trimmed.
        const QString legenda = fonte.trimmed() + u" - "_s + q2.asString(u"FONGRUPODESC"_s).trimmed();
        double soma = 0;
        // Sums the first run of rows sharing part and source, which is the first source of the
        // first part.
        for (; !q2.eof() && q2.asString(u"QUADRO"_s) == parte && q2.asString(u"FONGRUPO"_s) == fonte;
             q2.next())
            soma += q2.asFloat(u"ACUMULADO"_s);
        const auto c2 = livro.celulas(2);
        bool achou = false;
        // Searches from row 7 for the legend; its total is in column H, compared within half a
        // cent.
        for (int r = 7; r < 7 + c2.size() && !achou; ++r) {
            if (c2.value(u"A%1"_s.arg(r)).texto != legenda)
                continue;
            achou = true;
            const LeitorXlsx::Celula total = c2.value(u"H%1"_s.arg(r));
            QVERIFY(livro.negrito(total.estilo));
            QVERIFY(std::abs(total.numero() - soma) < 0.005);
        }
        QVERIFY2(achou, qPrintable(legenda));

        // Quadro 8: the text amounts as numbers.
        ClientDataSet &q8 = *quadros.at(8)->resultDataSets().at(0);
        q8.first();
        // Quadro 8 is the ninth sheet; its first amount, in B6, must equal the parse of the
        // dataset's text.
        const LeitorXlsx::Celula receita = livro.celulas(9).value(u"B6"_s);
        QCOMPARE(receita.tipo, u"n"_s);
        QCOMPARE(receita.numero(), PlanilhaQuadros::valorDoTexto(q8.asString(u"VALOR"_s))->valor);
    }
    // The file holds numbers in its own notation whatever the machine's: a Brazilian locale's
    // decimal comma inside the file is read by a spreadsheet as a whole number without cents.
    void numbersInTheFileNotationWhateverTheLocale()
    {
        // The current LC_NUMERIC is saved and restored right after the write, before any assertion
        // on the result.
        const QByteArray anterior = std::setlocale(LC_NUMERIC, nullptr);
        QVERIFY2(std::setlocale(LC_NUMERIC, "pt_BR.UTF-8") != nullptr,
            "locale pt_BR.UTF-8 ausente: scripts/setup o instala");
        ClientDataSet q8(u"cdsQ8"_s);
        preencheQuadro8(q8, { { u"Valor"_s, u"6.414.331,36"_s }, { u"Percentual"_s, u"26,45 %"_s } });
        const QString nome = arquivo(u"ptbr.xlsx"_s);
        QString erro;
        const bool gravou
            = PlanilhaQuadros::grava({ { u"8"_s, {}, {}, u"R$ 1"_s, { &q8 }, folha(u"8"_s) } }, nome, &erro);
        std::setlocale(LC_NUMERIC, anterior.constData());
        QVERIFY2(gravou, qPrintable(erro));
        const QByteArray xml = LeitorXlsx(nome).xmlDaFolha(1);
        // The stored values use a decimal point and no grouping, whatever the locale's separators.
        QVERIFY2(xml.contains("<v>6414331.36</v>"), xml.constData());
        QVERIFY2(xml.contains("<v>0.2645</v>"), xml.constData());
        QVERIFY(!xml.contains("6414331,36"));
    }

    // What the format cannot hold makes the export fail in Portuguese instead of going missing.
    void beyondTheFormatFails()
    {
        const QString nome = arquivo(u"grande.xlsx"_s);
        LivroXlsx livro(nome);
        FolhaXlsx folha = livro.folha(u"A"_s);
        folha.numero(0, 0, 1.0);
        // Row 1048576 counts from zero, so it is row 1,048,577, one past the format's 1,048,576.
        folha.numero(1048576, 0, 2.0); // one row past the last
        QString erro;
        // The limit is reported on closing, in Portuguese with Brazilian digit grouping, and no
        // file is left.
        QVERIFY(!livro.fecha(&erro));
        QVERIFY2(erro.contains(u"1.048.576 linhas"_s), qPrintable(erro));
        QVERIFY(!QFile::exists(nome));
    }

    // A full disk while the workbook is assembled: the user reads why in Portuguese, the
    // library's English lines go to the log and not to the terminal, the old file stays.
    void fullDiskSaysSoInPortuguese()
    {
        // Mounting a tmpfs needs root, so the test is skipped for other users.
        if (::geteuid() != 0)
            QSKIP("montar um disco pequeno (tmpfs) exige root");
        const QString cheio = m_pasta->filePath(u"cheio"_s);
        QVERIFY(QDir().mkpath(cheio));
        QCOMPARE(
            QProcess::execute(u"mount"_s, { u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=16k"_s, u"tmpfs"_s, cheio }),
            0);
        // The scope guard unmounts the 16 KiB disk however the test ends.
        auto desmonta = qScopeGuard([&cheio] { QProcess::execute(u"umount"_s, { cheio }); });
        // Fill it up.
        QFile enche(QDir(cheio).filePath(u"enche"_s));
        QVERIFY(enche.open(QIODevice::WriteOnly));
        const QByteArray bloco(4096, 'x');
        // Writes 4 KiB blocks until a write or flush falls short, leaving the disk full.
        while (enche.write(bloco) == bloco.size() && enche.flush()) { }
        enche.close();

        const QString nome = arquivo(u"quadros.xlsx"_s);
        QFile antigo(nome);
        QVERIFY(antigo.open(QIODevice::WriteOnly));
        antigo.write("antigo");
        antigo.close();

        ClientDataSet q8(u"cdsQ8"_s);
        preencheQuadro8(q8, { { u"Valor"_s, u"1,00"_s } });
        // Static because the handler below captures nothing, so that it can convert to a function
        // pointer; it is cleared on each run.
        static QStringList registradas;
        registradas.clear();
        // Turns on the category's info messages, so the library's lines are logged.
        QLoggingCategory::setFilterRules(u"ensino.planilha.info=true"_s);
        const QtMessageHandler anteriorHandler
            = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &contexto, const QString &texto) {
                  if (QByteArray(contexto.category) == "ensino.planilha")
                      registradas << texto;
              });
        // What reaches the terminal meanwhile.
        QTemporaryFile terminal;
        QVERIFY(terminal.open());
        std::fflush(stderr);
        // stderr is flushed, then file descriptor 2 is pointed at a temporary file, so anything
        // written straight to the terminal is caught.
        const int stderrOriginal = ::dup(STDERR_FILENO);
        ::dup2(terminal.handle(), STDERR_FILENO);
        const QByteArray tmpdirAnterior = qgetenv("TMPDIR");
        // Temporary files placed under TMPDIR land on the full disk, while the target itself stays
        // in m_pasta.
        qputenv("TMPDIR", QFile::encodeName(cheio));
        QString erro;
        const bool gravou
            = PlanilhaQuadros::grava({ { u"8"_s, {}, {}, {}, { &q8 }, folha(u"8"_s) } }, nome, &erro);
        // Everything changed above is undone before the first assertion, so a failure cannot leak
        // redirected stderr or TMPDIR into later tests.
        qputenv("TMPDIR", tmpdirAnterior);
        std::fflush(stderr);
        ::dup2(stderrOriginal, STDERR_FILENO);
        ::close(stderrOriginal);
        qInstallMessageHandler(anteriorHandler);
        QLoggingCategory::setFilterRules({});

        QVERIFY(!gravou);
        // The message names the target with native separators and gives the cause in Portuguese.
        QVERIFY2(erro.startsWith(u"Não foi possível gravar a planilha %1: não há espaço livre no disco"_s.arg(
                     QDir::toNativeSeparators(nome))),
            qPrintable(erro));
        QVERIFY2(!erro.contains(u"Unknown"_s) && !erro.contains(u"error"_s), qPrintable(erro));
        terminal.seek(0);
        const QByteArray escrito = terminal.readAll();
        // Nothing reached the terminal, while the logged lines, the first starting with [ERROR],
        // hold the library's own text.
        QVERIFY2(escrito.isEmpty(), escrito.constData());
        QVERIFY2(!registradas.isEmpty() && registradas.first().startsWith(u"[ERROR]"_s),
            qPrintable(registradas.join(u'\n')));
        QVERIFY(antigo.open(QIODevice::ReadOnly));
        QCOMPARE(antigo.readAll(), QByteArray("antigo"));
    }

    // The sheets follow the printed reports line for line; each case is a fault the workbook had.
    void quadro4KeepsItsPartsAndAdministrations()
    {
        QVERIFY(calculaTrimestre());
        ClientDataSet &q4 = dados(u"4"_s);
        // The computation gives part A's direct administration, part B, then part A's indirect
        // one; the printed report has a total under each run of rows of one part.
        QList<double> saldos;
        QString parte;
        bool indireta = false;
        for (q4.first(); !q4.eof(); q4.next()) {
            if (q4.asString(u"QUADRO"_s) != parte || saldos.isEmpty())
                saldos << 0.0;
            parte = q4.asString(u"QUADRO"_s);
            saldos.last() += q4.asFloat(u"SALDO"_s);
            // The dataset must contain indirect-administration rows in part 1, or the check below
            // proves nothing.
            indireta = indireta || (parte == u"1"_s && q4.asString(u"ADM"_s) != u"D"_s);
        }
        QVERIFY(indireta);
        QList<double> totais;
        bool achouIndireta = false;
        // Each "TOTAL:" line in column A carries its sum in column L; there must be one per run,
        // in order.
        for (const auto &linha : LeitorXlsx(m_trimestre).linhas(folhaDo(u"4"_s))) {
            const QString a = linha.value(0).texto;
            if (a == u"TOTAL:"_s)
                totais << linha.value(11).numero();
            achouIndireta = achouIndireta || a == u"ÓRGÃOS DA ADMINISTRAÇÃO INDIRETA"_s;
        }
        QVERIFY(achouIndireta);
        QCOMPARE(totais.size(), saldos.size());
        for (qsizetype i = 0; i < totais.size(); ++i)
            QVERIFY2(
                std::abs(totais.at(i) - saldos.at(i)) < 0.005, qPrintable(QString::number(totais.at(i))));
    }

    void headingLinesCarryNoFigure()
    {
        QVERIFY(calculaTrimestre());
        LeitorXlsx livro(m_trimestre);
        // True when the row holds no numeric cell.
        auto semNumero = [](const QMap<int, LeitorXlsx::Celula> &linha) {
            return std::none_of(
                linha.begin(), linha.end(), [](const LeitorXlsx::Celula &c) { return c.tipo == u"n"_s; });
        };
        // Quadro 5: the minimum applications' heading is a heading, not TOTAL + MAGISTÉRIO.
        bool minimas = false;
        for (const auto &linha : livro.linhas(folhaDo(u"5"_s)))
            if (linha.value(0).texto == u"APLICAÇÕES MÍNIMAS OBRIGATÓRIAS"_s) {
                minimas = true;
                QVERIFY(semNumero(linha));
            }
        QVERIFY(minimas);
        // Quadro 6: each expense group's heading, then its TOTAL line; the deductions have no
        // budget.
        ClientDataSet &q6c = dados(u"6"_s, 2);
        QStringList grupos;
        for (q6c.first(); !q6c.eof(); q6c.next())
            if (!grupos.contains(q6c.asString(u"GRUPO"_s).trimmed()))
                grupos << q6c.asString(u"GRUPO"_s).trimmed();
        const QMap<int, QMap<int, LeitorXlsx::Celula>> q6 = livro.linhas(folhaDo(u"6"_s));
        int achados = 0;
        for (auto it = q6.begin(); it != q6.end(); ++it) {
            if (!grupos.contains(it->value(0).texto))
                continue;
            ++achados;
            QVERIFY2(semNumero(*it), qPrintable(it->value(0).texto));
            // The row after a group's heading is its TOTAL line, with a number in column D; column
            // B, the budget, exists only for groups that have one.
            const QMap<int, LeitorXlsx::Celula> total = q6.value(it.key() + 1);
            QCOMPARE(total.value(0).texto, u"TOTAL"_s);
            QCOMPARE(total.value(3).tipo, u"n"_s);
            const bool semOrcamento
                = it->value(0).texto == u"DEDUÇÕES"_s || it->value(0).texto == u"DESPESAS LÍQUIDAS"_s;
            QCOMPARE(total.contains(1), !semOrcamento);
        }
        QCOMPARE(achados, grupos.size());
    }

    void signsAsPrinted()
    {
        QVERIFY(calculaTrimestre());
        LeitorXlsx livro(m_trimestre);
        // No format hides a minus sign anywhere.
        for (int folha = 1; folha <= int(m_quadros.size()); ++folha)
            for (const LeitorXlsx::Celula &c : livro.celulas(folha))
                if (c.tipo == u"n"_s)
                    QVERIFY2(!livro.formatoNumero(c.estilo).contains(u';'),
                        qPrintable(livro.formatoNumero(c.estilo)));
        // Quadro 6: the retention to FUNDEB is negative in the sheet as on paper.
        ClientDataSet &q6a = dados(u"6"_s);
        QString retencao;
        double valor = 0;
        // Keeps the last row of the first dataset with a negative VALOR2, and its sheet line must
        // show that value in column C.
        for (q6a.first(); !q6a.eof(); q6a.next())
            if (q6a.asFloat(u"VALOR2"_s) < 0) {
                retencao = q6a.asString(u"TITULO"_s);
                valor = q6a.asFloat(u"VALOR2"_s);
            }
        QVERIFY(valor < 0);
        bool achou = false;
        for (const auto &linha : livro.linhas(folhaDo(u"6"_s)))
            if (linha.value(0).texto == retencao) {
                achou = true;
                QCOMPARE(linha.value(2).numero(), valor);
            }
        QVERIFY(achou);
        // Quadro 7: the first line is the total of the rows without a source, as printed; the
        // total line adds the columns with their signs.
        ClientDataSet &q7 = dados(u"7"_s);
        double semFonte = 0;
        double saldoAnterior = 0;
        // DISPONIVEL is summed over rows without a source, SALDO_ANT over all rows.
        for (q7.first(); !q7.eof(); q7.next()) {
            if (q7.asString(u"FONGRUPO"_s).trimmed().isEmpty())
                semFonte += q7.asFloat(u"DISPONIVEL"_s);
            saldoAnterior += q7.asFloat(u"SALDO_ANT"_s);
        }
        const QMap<int, QMap<int, LeitorXlsx::Celula>> linhas = livro.linhas(folhaDo(u"7"_s));
        int legendas = 0;
        // A huge start value makes the comparison fail when no TOTAL: line is found.
        double total = 1e300;
        for (auto it = linhas.begin(); it != linhas.end(); ++it) {
            // The caption row is found by "Cód.\nAplic." in column B; the next row, with an empty
            // A, must hold in column N the sum of the rows without a source.
            if (it->value(1).texto == u"Cód.\nAplic."_s)
                legendas = it.key();
            if (it->value(3).texto == u"TOTAL:"_s)
                total = it->value(5).numero();
        }
        QVERIFY(legendas > 0);
        const QMap<int, LeitorXlsx::Celula> primeira = linhas.value(legendas + 1);
        QVERIFY(primeira.value(0).texto.isEmpty());
        QVERIFY(std::abs(primeira.value(13).numero() - semFonte) < 0.005);
        // The TOTAL: label is in column D and its previous-balance figure in column F, which must
        // equal the signed sum of SALDO_ANT.
        QVERIFY2(std::abs(total - saldoAnterior) < 0.005, qPrintable(QString::number(total)));
    }
};

QTEST_MAIN(TestPlanilha)
#include "tst_planilha.moc"
