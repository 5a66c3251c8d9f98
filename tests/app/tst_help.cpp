#include "AbreAjuda.h"
#include "JanelaAjuda.h"
#include "QuadroJanela.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

QString pagina(const QString &nome)
{
    QFile file(QDir(helpFolder()).filePath(nome));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(file.readAll());
    return utf8.hasError() ? QString() : text;
}

QStringList paginas()
{
    return QDir(helpFolder()).entryList({ u"*.htm"_s }, QDir::Files, QDir::Name);
}

// Every href and src of a page, as written.
QStringList referencias(const QString &html)
{
    static const QRegularExpression attr(
        u"\\b(?:href|src)\\s*=\\s*\"([^\"]*)\""_s, QRegularExpression::CaseInsensitiveOption);
    QStringList refs;
    for (const QRegularExpressionMatch &m : attr.globalMatch(html))
        refs << m.captured(1);
    return refs;
}

} // namespace

class TstHelp : public QObject {
    Q_OBJECT

private slots:
    void topicoAbreSuaPagina_data();
    void topicoAbreSuaPagina();
    void ligacoesResolvem_data();
    void ligacoesResolvem();
    void todaPaginaAlcancavelPeloConteudo();
    void janelaDoProgramaMostraEPercorreAsPaginas();
};

// Where no browser opens the pages, the program's own window shows them and follows their links.
void TstHelp::janelaDoProgramaMostraEPercorreAsPaginas()
{
    QPointer<JanelaAjuda> janela = AbreAjudaNaJanela(helpPageFor(u"::/kolv8.htm"_s));
    QVERIFY(janela);
    QVERIFY(QTest::qWaitForWindowExposed(janela));
    QTextBrowser *navegador = janela->navegador();
    QCOMPARE(navegador->source().fileName(), u"kolv8.htm"_s);
    QVERIFY(!navegador->toPlainText().trimmed().isEmpty());
    QVERIFY(janela->windowTitle().startsWith(u"Ajuda do Módulo Ensino"_s));
    navegador->setSource(QUrl(u"index.htm"_s));
    QCOMPARE(navegador->source().fileName(), u"index.htm"_s);
    QVERIFY(!navegador->toPlainText().trimmed().isEmpty());
    janela->close();
    QTRY_VERIFY(janela.isNull());
}

void TstHelp::topicoAbreSuaPagina_data()
{
    QTest::addColumn<QString>("topico");
    QTest::addColumn<QString>("esperada");

    QTest::newRow("relação de quadros") << u"::/kolv8.htm"_s << u"kolv8.htm"_s;
    // Quadro 8's window has no help button; its page is reached from the list and the contents.
    QTest::newRow("quadro 8") << u"::/quadro8.htm"_s << u"quadro8.htm"_s;
    for (const QuadroJanela &janela : QuadroJanela::todas()) {
        if (!janela.topicoAjuda.isEmpty())
            QTest::newRow(qPrintable(janela.caption)) << janela.topicoAjuda << janela.topicoAjuda.mid(3);
    }
    QTest::newRow("conferência do período") << u"::/IDH_Conferencia.htm"_s << u"IDH_Conferencia.htm"_s;
    QTest::newRow("tópico desconhecido cai no conteúdo") << u"::/naoexiste.htm"_s << u"index.htm"_s;
}

void TstHelp::topicoAbreSuaPagina()
{
    QFETCH(QString, topico);
    QFETCH(QString, esperada);

    const QString page = helpPageFor(topico);
    QCOMPARE(page, QDir(helpFolder()).filePath(esperada));
    QVERIFY2(!pagina(esperada).isEmpty(), qPrintable(page + u" is missing or not UTF-8"_s));
}

void TstHelp::ligacoesResolvem_data()
{
    QTest::addColumn<QString>("nome");
    for (const QString &nome : paginas())
        QTest::newRow(qPrintable(nome)) << nome;
}

void TstHelp::ligacoesResolvem()
{
    QFETCH(QString, nome);

    const QString html = pagina(nome);
    QVERIFY2(!html.isEmpty(), "empty or not UTF-8");
    QVERIFY(html.contains(u"<meta charset=\"utf-8\">"_s, Qt::CaseInsensitive));
    QVERIFY2(!html.contains(u"<script"_s, Qt::CaseInsensitive), "pages carry no scripts");

    const QDir folder(helpFolder());
    for (const QString &ref : referencias(html)) {
        const QUrl url(ref);
        QVERIFY2(url.isRelative() && !ref.startsWith(u"//"_s) && !ref.contains(u".."_s),
            qPrintable(u"outside the help folder: "_s + ref));
        const QString alvo = url.path().isEmpty() ? nome : url.path();
        QVERIFY2(QFileInfo::exists(folder.filePath(alvo)), qPrintable(u"broken link: "_s + ref));
        if (url.hasFragment()) {
            const QString destino = pagina(alvo);
            QVERIFY2(destino.contains(u"id=\""_s + url.fragment() + u"\""_s),
                qPrintable(u"no such anchor: "_s + ref));
        }
    }
}

void TstHelp::todaPaginaAlcancavelPeloConteudo()
{
    QSet<QString> vistas;
    QStringList fila { u"index.htm"_s };
    while (!fila.isEmpty()) {
        const QString nome = fila.takeFirst();
        if (vistas.contains(nome))
            continue;
        vistas.insert(nome);
        for (const QString &ref : referencias(pagina(nome))) {
            const QString alvo = QUrl(ref).path();
            if (alvo.endsWith(u".htm"_s))
                fila << alvo;
        }
    }
    for (const QString &nome : paginas())
        QVERIFY2(vistas.contains(nome), qPrintable(nome + u" cannot be reached from index.htm"_s));
}

QTEST_MAIN(TstHelp)
#include "tst_help.moc"
