#include "LibreOfficeDeTeste.h"
#include "LinhaPorQuadro.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// A real spreadsheet program reads the batch's workbook on a Brazilian machine: LibreOffice opens
// it and writes each sheet as it shows it. Every figure of a statement's own CSV files must be
// there, to the cent and with its sign; and the sheet shows the same figures as the printed
// statement, no more (a sum on a heading line) and no fewer (a row left out).
namespace {

const QString Periodo = u"01-01-2019 a 31-03-2019"_s;

struct Execucao {
    int status = -1;
    QString saida;
};

Execucao executa(
    const QString &programa, const QStringList &argumentos, const QString &pasta = {}, int limiteMs = 300000)
{
    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(u"LC_ALL"_s, u"pt_BR.UTF-8"_s);
    ambiente.insert(u"LANG"_s, u"pt_BR.UTF-8"_s);
    processo.setProcessEnvironment(ambiente);
    processo.setProcessChannelMode(QProcess::MergedChannels);
    if (!pasta.isEmpty())
        processo.setWorkingDirectory(pasta);
    processo.start(programa, argumentos);
    if (!processo.waitForFinished(limiteMs)) {
        processo.kill();
        processo.waitForFinished();
        return { -1, u"%1 não terminou: %2"_s.arg(programa, QString::fromUtf8(processo.readAll())) };
    }
    const int status = processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
    return { status, QString::fromUtf8(processo.readAll()) };
}

// The fields of a CSV file (RFC 4180: quotes, doubled quotes, line breaks inside quotes).
QList<QStringList> leCsv(const QString &arquivo)
{
    QFile file(arquivo);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString texto = QString::fromUtf8(file.readAll());
    QList<QStringList> linhas;
    QStringList linha;
    QString campo;
    bool aspas = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (aspas) {
            if (c == u'"' && i + 1 < texto.size() && texto.at(i + 1) == u'"') {
                campo += u'"';
                ++i;
            } else if (c == u'"') {
                aspas = false;
            } else {
                campo += c;
            }
        } else if (c == u'"') {
            aspas = true;
        } else if (c == u',') {
            linha << campo;
            campo.clear();
        } else if (c == u'\r') {
            continue;
        } else if (c == u'\n') {
            linha << campo;
            linhas << linha;
            linha.clear();
            campo.clear();
        } else {
            campo += c;
        }
    }
    if (!campo.isEmpty() || !linha.isEmpty()) {
        linha << campo;
        linhas << linha;
    }
    return linhas;
}

// A figure as the statements print it: "-1.234,56" (an amount) or "26,45 %" (a percentage; a
// large one may have no thousands separator: "5817,80 %"), kept as "-1234.56" or "26.45%".
QString figuraBrasileira(const QString &numero, bool percentual)
{
    QString normal = numero;
    normal.remove(u'.');
    normal.replace(u',', u'.');
    return percentual ? normal + u'%' : normal;
}

const QRegularExpression &figuraNoTexto()
{
    static const QRegularExpression re(
        u"(?<![\\d.,])(-?(?:\\d{1,3}(?:\\.\\d{3})+|\\d+),\\d{2})(?![\\d,])( ?%)?"_s);
    return re;
}

QSet<QString> figurasDoTexto(const QString &texto)
{
    QSet<QString> figuras;
    for (const QRegularExpressionMatch &m : figuraNoTexto().globalMatch(texto))
        figuras << figuraBrasileira(m.captured(1), m.hasCaptured(2));
    return figuras;
}

// The figures of a sheet as LibreOffice shows them: only whole cells that are numbers.
QSet<QString> figurasDaFolha(const QString &arquivo)
{
    static const QRegularExpression numero(u"^(-?(?:\\d{1,3}(?:\\.\\d{3})+|\\d+),\\d{2})(%)?$"_s);
    QSet<QString> figuras;
    for (const QStringList &linha : leCsv(arquivo))
        for (const QString &celula : linha)
            if (const QRegularExpressionMatch m = numero.match(celula); m.hasMatch())
                figuras << figuraBrasileira(m.captured(1), m.hasCaptured(2));
    return figuras;
}

// The figures of a statement's CSV files: amounts written "1234.56" (a field named *_PER is a
// percentage) and the amounts some statements keep as text ("6.414.331,36", "26,45 %").
QSet<QString> figurasDoQuadro(const QStringList &arquivos)
{
    static const QRegularExpression decimal(u"^-?\\d+\\.\\d{2}$"_s);
    static const QRegularExpression texto(u"^(-?(?:\\d{1,3}(?:\\.\\d{3})+|\\d+),\\d{2})( ?%)?$"_s);
    QSet<QString> figuras;
    for (const QString &arquivo : arquivos) {
        const QList<QStringList> linhas = leCsv(arquivo);
        if (linhas.isEmpty())
            continue;
        const QStringList campos = linhas.first();
        for (qsizetype l = 1; l < linhas.size(); ++l) {
            for (qsizetype c = 0; c < linhas.at(l).size() && c < campos.size(); ++c) {
                const QString valor = linhas.at(l).at(c);
                if (decimal.match(valor).hasMatch())
                    figuras << (campos.at(c).endsWith(u"_PER"_s) ? valor + u'%' : valor);
                else if (const QRegularExpressionMatch m = texto.match(valor); m.hasMatch())
                    figuras << figuraBrasileira(m.captured(1), m.hasCaptured(2));
            }
        }
    }
    return figuras;
}

QString lista(QSet<QString> figuras)
{
    QStringList ordenadas(figuras.begin(), figuras.end());
    ordenadas.sort();
    return ordenadas.join(u"  "_s);
}

} // namespace

class TestPlanilhaLibreOffice : public QObject {
    Q_OBJECT

    QTemporaryDir m_pasta { TestDatabase::tempBase() + u"/libreoffice-XXXXXX"_s };
    QString m_saida;
    QString m_folhas;

private slots:
    void initTestCase()
    {
        QVERIFY(m_pasta.isValid());
        // CI installs it (scripts/setup): without it the workbook goes unchecked, which is a failure.
        QVERIFY2(!programaLibreOffice().isEmpty(), semLibreOffice);
        QVERIFY2(!QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty(), "pdftotext não encontrado");

        const QString banco = m_pasta.filePath(u"KOLV2019.FDB"_s);
        Execucao criada
            = executa(QStringLiteral(ENSINO_CLI), { u"criar-base"_s, banco, u"--ano"_s, u"2019"_s });
        QVERIFY2(criada.status == 0, qPrintable(criada.saida));

        m_saida = m_pasta.filePath(u"lote"_s);
        Execucao lote = executa(QStringLiteral(ENSINO_CLI),
            { u"lote"_s, u"--inicio"_s, u"01/01/2019"_s, u"--fim"_s, u"31/03/2019"_s, u"--banco"_s, banco,
                u"--xlsx"_s, m_saida, u"--csv"_s, m_saida, u"--pdf"_s, m_saida, u"--silencioso"_s });
        QVERIFY2(lote.status == 0, qPrintable(lote.saida));

        m_folhas = m_pasta.filePath(u"folhas"_s);
        QVERIFY(QDir().mkpath(m_folhas));
        const QString livro = QDir(m_folhas).filePath(u"livro.xlsx"_s);
        QVERIFY(QFile::copy(QDir(m_saida).filePath(u"Quadros - %1.xlsx"_s.arg(Periodo)), livro));
        // Each sheet to its own file (token 12: -1), the cells as shown (token 9), UTF-8 (76).
        const QString filtro
            = u"csv:Text - txt - csv (StarCalc):44,34,76,1,,1046,false,true,true,false,false,-1"_s;
        QString relato;
        QVERIFY2(
            convertePeloLibreOffice(livro, filtro, m_folhas, m_pasta.path(), &relato), qPrintable(relato));
    }

    void sheetShowsTheStatement_data() { linhaPorQuadro(); }

    void sheetShowsTheStatement()
    {
        QFETCH(QString, quadro);
        const QString folha = QDir(m_folhas).filePath(u"livro-Quadro %1.csv"_s.arg(quadro));
        QVERIFY2(QFile::exists(folha), qPrintable(folha));
        const QSet<QString> naFolha = figurasDaFolha(folha);
        QVERIFY(!naFolha.isEmpty());

        QStringList csvs;
        const QString prefixo = u"Quadro %1 - %2 - "_s.arg(quadro, Periodo);
        for (const QString &nome : QDir(m_saida).entryList({ prefixo + u"*.csv"_s }, QDir::Files))
            csvs << QDir(m_saida).filePath(nome);
        QVERIFY(!csvs.isEmpty());
        const QSet<QString> doQuadro = figurasDoQuadro(csvs);
        QVERIFY2((doQuadro - naFolha).isEmpty(),
            qPrintable(u"figuras dos CSV ausentes da planilha: "_s + lista(doQuadro - naFolha)));

        const QString pdf = QDir(m_saida).filePath(u"Quadro %1 - %2.pdf"_s.arg(quadro, Periodo));
        const Execucao texto = executa(u"pdftotext"_s, { u"-layout"_s, pdf, u"-"_s });
        QCOMPARE(texto.status, 0);
        const QSet<QString> impressas = figurasDoTexto(texto.saida);
        QVERIFY2((naFolha - impressas).isEmpty(),
            qPrintable(u"na planilha e não no relatório impresso: "_s + lista(naFolha - impressas)));
        QVERIFY2((impressas - naFolha).isEmpty(),
            qPrintable(u"no relatório impresso e não na planilha: "_s + lista(impressas - naFolha)));
    }
};

QTEST_GUILESS_MAIN(TestPlanilhaLibreOffice)
#include "tst_planilhalibreoffice.moc"
