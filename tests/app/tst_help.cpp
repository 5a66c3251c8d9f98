#include "AbreAjuda.h"
#include "BaseDoMunicipio.h"
#include "CalculoPeriodo.h"
#include "DefinicaoQuadro.h"
#include "FbFalhaConexao.h"
#include "JanelaAjuda.h"
#include "ModuloDeTeste.h"
#include "PageModel.h"
#include "PainelPeriodo.h"
#include "QuadroJanela.h"
#include "TEvDateEdit.h"
#include "TFDefineAssina.h"
#include "TFrmConsultaContas.h"
#include "TFrmImprime.h"
#include "TFrmLote.h"
#include "TFrmPrincipalEnsino.h"
#include "TFrmProgressoLote.h"
#include "TFrmQuadro.h"
#include "TFrmVisualizaRelatorio.h"
#include "Tdm.h"
#include "TestDatabase.h"
#include "TfrmAguardeVista.h"
#include "TfrmParamentros.h"
#include "conferencia/Conferencia.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolBar>
#include <QTranslator>
#include <QTreeWidget>
#include <QUrl>
#include <functional>
#include <memory>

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

// A test's rows: one per help page, its file name in column "nome".
void umaLinhaPorPagina()
{
    QTest::addColumn<QString>("nome");
    for (const QString &nome : paginas())
        QTest::newRow(qPrintable(nome)) << nome;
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

// A piece of a page as a reader sees it: no tags, entities decoded, blanks and line breaks
// collapsed to single spaces.
QString lido(const QString &html)
{
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

// A caption as a person reads it on the screen: without the keyboard-shortcut marker, blanks
// and line breaks collapsed.
QString legivel(QString texto)
{
    texto.replace(u"&&"_s, QString(QChar(1)));
    texto.remove(u'&');
    texto.replace(QChar(1), u'&');
    if (Qt::mightBeRichText(texto))
        return lido(texto);
    return texto.simplified();
}

// The help names a control of a window by its caption, bold and in quotes: "<b>Salvar PDF</b>".
QStringList legendasCitadas(const QString &html)
{
    static const QRegularExpression citada(u"\"<b>([^<]*)</b>\""_s);
    QStringList legendas;
    for (const QRegularExpressionMatch &m : citada.globalMatch(html))
        legendas << lido(m.captured(1));
    return legendas;
}

// The help shows a message of the program in a block of its own, <p class="msg">, with "…"
// where the program puts a date, a path or a number.
QStringList mensagensCitadas(const QString &html)
{
    static const QRegularExpression bloco(
        u"<p class=\"msg\">(.*?)</p>"_s, QRegularExpression::DotMatchesEverythingOption);
    QStringList mensagens;
    for (const QRegularExpressionMatch &m : bloco.globalMatch(html))
        mensagens << lido(m.captured(1));
    return mensagens;
}

bool mesmaMensagem(const QString &citada, const QString &doPrograma)
{
    QStringList partes = citada.split(u'…');
    for (QString &parte : partes)
        parte = QRegularExpression::escape(parte);
    const QRegularExpression modelo(u"^"_s + partes.join(u".+?"_s) + u"$"_s);
    return modelo.match(doPrograma.simplified()).hasMatch();
}

// What a window shows that a person can name: its title, labels, buttons, group titles, list
// headers and rows, combo entries, menu entries, toolbar actions, dock titles and tool tips.
// Only what shows when the window does: a hidden control is no caption.
struct Legendas {
    QSet<QString> todas;
    // The captions of what starts something or chooses something (buttons, check and radio
    // boxes, menu entries and toolbar actions): the help has to say what each does.
    QSet<QString> acoes;

    // `comAcoes` false: the window's buttons are not among the actions the help must explain
    // (a message box's "OK").
    void colhe(QWidget *janela, bool comAcoes = true)
    {
        auto visivel = [janela](const QWidget *w) { return w == janela || w->isVisibleTo(janela); };
        auto guarda = [this, comAcoes](const QString &texto, bool acao = false) {
            const QString legenda = legivel(texto);
            if (legenda.isEmpty())
                return;
            todas << legenda;
            if (acao && comAcoes)
                acoes << legenda;
        };
        // A menu shows when opened: its entries are captions of the window that owns it.
        std::function<void(const QList<QAction *> &)> entradas = [&](const QList<QAction *> &lista) {
            for (const QAction *acao : lista) {
                if (!acao->isVisible() || acao->isSeparator())
                    continue;
                guarda(acao->text(), true);
                if (acao->menu() != nullptr)
                    entradas(acao->menu()->actions());
            }
        };
        guarda(janela->windowTitle());
        QList<QWidget *> controles = janela->findChildren<QWidget *>();
        controles << janela;
        for (QWidget *w : std::as_const(controles)) {
            if (!visivel(w))
                continue;
            guarda(w->toolTip());
            if (auto *botao = qobject_cast<QAbstractButton *>(w))
                guarda(botao->text(), true);
            else if (auto *rotulo = qobject_cast<QLabel *>(w))
                guarda(rotulo->text());
            else if (auto *grupo = qobject_cast<QGroupBox *>(w))
                guarda(grupo->title());
            else if (auto *doca = qobject_cast<QDockWidget *>(w))
                guarda(doca->windowTitle());
            else if (auto *combo = qobject_cast<QComboBox *>(w)) {
                for (int i = 0; i < combo->count(); ++i)
                    guarda(combo->itemText(i));
            } else if (auto *arvore = qobject_cast<QTreeWidget *>(w)) {
                for (int c = 0; c < arvore->columnCount(); ++c)
                    guarda(arvore->headerItem()->text(c));
                for (int r = 0; r < arvore->topLevelItemCount(); ++r)
                    for (int c = 0; c < arvore->columnCount(); ++c)
                        guarda(arvore->topLevelItem(r)->text(c));
            } else if (qobject_cast<QToolBar *>(w) || qobject_cast<QMenuBar *>(w)) {
                entradas(w->actions());
            }
        }
    }
};

// Answers the next message box (the one a call is about to open) with `botao`, after noting its
// captions and its text.
class Respondedor : public QObject {
public:
    Respondedor(Legendas &legendas, QStringList &mensagens, QMessageBox::StandardButton botao)
        : m_legendas(legendas)
        , m_mensagens(mensagens)
        , m_botao(botao)
    {
        connect(&m_relogio, &QTimer::timeout, this, &Respondedor::responde);
        m_relogio.start(10);
    }
    int respondidas = 0;

private:
    void responde()
    {
        auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (caixa == nullptr || caixa == m_respondida)
            return;
        m_respondida = caixa;
        ++respondidas;
        m_legendas.colhe(caixa, m_botao != QMessageBox::Ok);
        m_mensagens << caixa->text();
        QMetaObject::invokeMethod(caixa->button(m_botao), &QAbstractButton::click, Qt::QueuedConnection);
    }

    Legendas &m_legendas;
    QStringList &m_mensagens;
    QMessageBox::StandardButton m_botao;
    QTimer m_relogio;
    QPointer<QMessageBox> m_respondida;
};

} // namespace

class TestHelp : public QObject {
    Q_OBJECT

    std::unique_ptr<ModuloDeTeste> m_base;
    QTranslator m_textosQt;
    Legendas m_legendas;
    QStringList m_mensagens;

    void mostra(QWidget &janela)
    {
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        m_legendas.colhe(&janela);
    }
    void colheLegendas();
    void colheMensagens();

private slots:
    void initTestCase();
    void cleanupTestCase();

    void topicoAbreSuaPagina_data();
    void topicoAbreSuaPagina();
    void ligacoesResolvem_data();
    void ligacoesResolvem();
    void todaPaginaAlcancavelPeloConteudo();
    void janelaDoProgramaMostraEPercorreAsPaginas();
    void cadaPaginaNaJanelaDoPrograma_data();
    void cadaPaginaNaJanelaDoPrograma();
    void legendasCitadasExistemNasJanelas_data();
    void legendasCitadasExistemNasJanelas();
    void todoBotaoTemAjuda();
    void mensagensCitadasSaoAsDoPrograma_data();
    void mensagensCitadasSaoAsDoPrograma();
};

void TestHelp::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // As the program does: Qt's own buttons in Portuguese.
    QVERIFY2(m_textosQt.load(QLocale(QLocale::Portuguese, QLocale::Brazil), u"qtbase"_s, u"_"_s,
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)),
        "Qt's Portuguese texts are missing: the program would show \"Yes\" and \"No\"");
    QCoreApplication::installTranslator(&m_textosQt);

    m_base = baseDoMunicipio(municipioDe2019());

    colheLegendas();
    colheMensagens();
}

void TestHelp::cleanupTestCase()
{
    m_base.reset();
    QCoreApplication::removeTranslator(&m_textosQt);
}

// The captions of every window the help talks about, as they show on the screen.
void TestHelp::colheLegendas()
{
    {
        TFrmPrincipalEnsino janela({});
        TFrmPrincipalEnsino::WindowFactories fabricas;
        fabricas.quadro2Parameters = [] {};
        fabricas.signatures = [] {};
        fabricas.accountConsultation = [] {};
        janela.setWindowFactories(fabricas);
        mostra(janela);
    }
    {
        TFrmImprime janela(m_base->module());
        mostra(janela);
        // With nothing ticked the batch button says what to do.
        Respondedor ok(m_legendas, m_mensagens, QMessageBox::Ok);
        QTest::mouseClick(janela.BtnEmitirSelecionados, Qt::LeftButton);
        QCOMPARE(ok.respondidas, 1);
    }
    {
        TFrmLote janela(m_base->module(), { DefinicaoQuadro::find(u"1"_s) }, true);
        mostra(janela);
    }
    {
        TFrmProgressoLote janela;
        mostra(janela);
    }
    for (const QuadroJanela &definicao : QuadroJanela::todas()) {
        TFrmQuadro janela(definicao, m_base->module());
        mostra(janela);
    }
    {
        const QuadroJanela definicao = Conferencia::definicao(m_base->module());
        TFrmQuadro janela(definicao, m_base->module());
        mostra(janela);
    }
    {
        TfrmAguardeVista janela;
        janela.setCancelar([] {}); // as while a statement computes
        mostra(janela);
    }
    {
        TFrmVisualizaRelatorio janela(PageModel {}, u"Quadro 1"_s);
        mostra(janela);
    }
    {
        TFrmConsultaContas janela(m_base->module());
        mostra(janela);
    }
    {
        TFDefineAssina janela(m_base->module());
        mostra(janela);
    }
    {
        QTemporaryDir pasta(TestDatabase::tempBase() + u"/ajuda-XXXXXX"_s);
        TfrmParamentros janela(pasta.filePath(u"Kolv.ini"_s));
        mostra(janela);
    }
    {
        QPointer<JanelaAjuda> janela = AbreAjudaNaJanela(helpPageFor(u"::/index.htm"_s));
        QVERIFY(QTest::qWaitForWindowExposed(janela));
        m_legendas.colhe(janela);
        janela->close();
        QTRY_VERIFY(janela.isNull());
    }
    // The signature question, as a report on an entity without signatures asks it.
    TFDefineAssina::instalaNo(m_base->module());
    {
        Respondedor nao(m_legendas, m_mensagens, QMessageBox::No);
        QVERIFY(!m_base->module().perguntaDefinirAssinaturas());
        QCOMPARE(nao.respondidas, 1);
    }
    m_base->module().perguntaDefinirAssinaturas = {};
    m_base->module().AcDefineAssina = {};
}

// Messages of the program the help shows word for word, made by the program itself.
void TestHelp::colheMensagens()
{
    m_mensagens << PainelPeriodo::mensagemIntervaloInvalido() << CalculoPeriodo::mensagemSemAno()
                << Tdm::TextoPerguntaAssinatura(u"7"_s);

    const struct {
        QDate inicio, fim;
    } recusados[] = {
        { QDate(2020, 1, 1), QDate(2020, 3, 31) }, { QDate(2019, 1, 1), QDate(2020, 3, 31) },
        { QDate(2019, 4, 1), QDate(2019, 3, 31) },
        { QDate(2019, 1, 1), QDate(2019, 6, 30) }, // past the journal's last posting (March)
    };
    for (const auto &periodo : recusados) {
        const CalculoPeriodo calculo(m_base->module(),
            { periodo.inicio, periodo.fim, Unidade::Real, EstrategiaCalculo::Sql, u"2019"_s });
        const auto recusa = calculo.confere();
        QVERIFY(recusa);
        m_mensagens << recusa->mensagem;
    }
    const auto semAno = CalculoPeriodo::confereDatas(
        { QDate(2019, 1, 1), QDate(2019, 3, 31), Unidade::Real, EstrategiaCalculo::Sql, QString() });
    QVERIFY(semAno);
    m_mensagens << semAno->mensagem;

    using FbFalhaConexao::Tipo;
    const QString arquivo = u"/srv/kolv/ARQ2019/KOLV2019.FDB"_s;
    const QString servidor = u"servidor-kolv/3050:"_s + arquivo;
    m_mensagens << FbFalhaConexao::explicacao(Tipo::BaseEmUso, arquivo)
                << FbFalhaConexao::explicacao(Tipo::ServidorInacessivel, servidor)
                << FbFalhaConexao::explicacao(Tipo::LoginRecusado, servidor)
                << FbFalhaConexao::explicacao(Tipo::ConexaoPerdida, servidor) << FbFalhaConexao::bloqueio({})
                << FbFalhaConexao::servidorSemResposta(u"servidor-kolv/3050"_s, 60);

    // The batch: its closing box and its cancel, as the statement list's batch window shows them.
    const QList<const DefinicaoQuadro *> todos = [] {
        QList<const DefinicaoQuadro *> lista;
        for (const DefinicaoQuadro &quadro : DefinicaoQuadro::todas())
            lista << &quadro;
        return lista;
    }();
    QTemporaryDir pasta(TestDatabase::tempBase() + u"/ajuda-lote-XXXXXX"_s);
    for (const bool cancela : { false, true }) {
        TFrmLote janela(m_base->module(), todos, true);
        janela.show();
        janela.evDataIni->setDate(QDate(2019, 1, 1));
        janela.evDataFim->setDate(QDate(2019, 3, 31));
        janela.rbPasta->setChecked(true);
        janela.edPasta->setText(pasta.path());
        QStringList ditas;
        janela.OnMensagem = [&ditas](const QString &texto) { ditas << texto; };
        if (cancela)
            janela.OnProgresso = [](TFrmProgressoLote &progresso) {
                QObject::connect(progresso.Progress, &QProgressBar::valueChanged, &progresso,
                    [&progresso] { progresso.btnCancelar->click(); });
            };
        QTest::mouseClick(janela.BtnEmitir, Qt::LeftButton);
        QCOMPARE(ditas.size(), 1);
        m_mensagens << ditas;
    }
    {
        TFrmLote janela(m_base->module(), todos, true);
        janela.show();
        janela.evDataIni->setDate(QDate(2019, 1, 1));
        janela.evDataFim->setDate(QDate(2019, 3, 31));
        janela.rbPasta->setChecked(true);
        janela.edPasta->clear();
        janela.OnMensagem = [this](const QString &texto) { m_mensagens << texto; };
        QTest::mouseClick(janela.BtnEmitir, Qt::LeftButton);
    }
}

// Where no browser opens the pages, the program's own window shows them and follows their links.
void TestHelp::janelaDoProgramaMostraEPercorreAsPaginas()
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

void TestHelp::cadaPaginaNaJanelaDoPrograma_data()
{
    umaLinhaPorPagina();
}

// Every page shows in the program's window with its title, its styled heading and its way back
// to the contents, and no entity shows as text (a misspelt one, or one escaped twice).
void TestHelp::cadaPaginaNaJanelaDoPrograma()
{
    QFETCH(QString, nome);

    const QString html = pagina(nome);
    JanelaAjuda janela(QDir(helpFolder()).filePath(nome));
    QTextBrowser *navegador = janela.navegador();
    const QString titulo = navegador->documentTitle();
    QVERIFY2(!titulo.isEmpty(), "no <title>");
    QCOMPARE(janela.windowTitle(), u"Ajuda do Módulo Ensino - "_s + titulo);
    QVERIFY2(html.contains(u"<h1>"_s), "no <h1>");
    // The window reads the style sheet only when the link says its type.
    QTextBlock bloco = navegador->document()->begin();
    while (bloco.isValid() && bloco.blockFormat().headingLevel() != 1)
        bloco = bloco.next();
    QVERIFY(bloco.isValid());
    QVERIFY2(bloco.charFormat().foreground().color() != navegador->palette().text().color(),
        "the page shows without its style sheet");
    QVERIFY2(nome == u"index.htm"_s || referencias(html).contains(u"index.htm"_s), "no link to the contents");
    const QString texto = navegador->toPlainText();
    for (const QString &marca : { u"&lt"_s, u"&amp"_s, u"&gt"_s, u"&quot"_s, u"&nbsp"_s })
        QVERIFY2(!texto.contains(marca), qPrintable(u"shows \""_s + marca + u"\" as text"_s));
}

void TestHelp::legendasCitadasExistemNasJanelas_data()
{
    umaLinhaPorPagina();
}

// A caption the help quotes ("<b>Emitir selecionados</b>") is one the user finds on a window.
void TestHelp::legendasCitadasExistemNasJanelas()
{
    QFETCH(QString, nome);

    QStringList ausentes;
    for (const QString &legenda : legendasCitadas(pagina(nome)))
        if (!m_legendas.todas.contains(legenda))
            ausentes << legenda;
    QVERIFY2(ausentes.isEmpty(), qPrintable(u"not on any window: "_s + ausentes.join(u" | "_s)));
}

// Every button, box, menu entry and toolbar action of the windows is named by some page.
void TestHelp::todoBotaoTemAjuda()
{
    QSet<QString> citadas;
    for (const QString &nome : paginas())
        for (const QString &legenda : legendasCitadas(pagina(nome)))
            citadas << legenda;
    // The extractor and the windows both see something: an empty set would pass any page.
    QVERIFY(citadas.contains(u"Emitir selecionados"_s));
    QVERIFY(m_legendas.acoes.contains(u"Emitir selecionados"_s));
    QStringList semAjuda;
    for (const QString &acao : std::as_const(m_legendas.acoes))
        if (!citadas.contains(acao))
            semAjuda << acao;
    semAjuda.sort();
    QVERIFY2(semAjuda.isEmpty(), qPrintable(u"no help page names: "_s + semAjuda.join(u" | "_s)));
}

void TestHelp::mensagensCitadasSaoAsDoPrograma_data()
{
    umaLinhaPorPagina();
}

// A message the help shows in a block of its own is, word for word, one the program shows.
void TestHelp::mensagensCitadasSaoAsDoPrograma()
{
    QFETCH(QString, nome);

    for (const QString &citada : mensagensCitadas(pagina(nome))) {
        const bool achada = std::any_of(m_mensagens.cbegin(), m_mensagens.cend(),
            [&citada](const QString &mensagem) { return mesmaMensagem(citada, mensagem); });
        QVERIFY2(achada, qPrintable(u"the program shows no such message: "_s + citada));
    }
}

void TestHelp::topicoAbreSuaPagina_data()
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

void TestHelp::topicoAbreSuaPagina()
{
    QFETCH(QString, topico);
    QFETCH(QString, esperada);

    const QString page = helpPageFor(topico);
    QCOMPARE(page, QDir(helpFolder()).filePath(esperada));
    QVERIFY2(!pagina(esperada).isEmpty(), qPrintable(page + u" is missing or not UTF-8"_s));
}

void TestHelp::ligacoesResolvem_data()
{
    umaLinhaPorPagina();
}

void TestHelp::ligacoesResolvem()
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

void TestHelp::todaPaginaAlcancavelPeloConteudo()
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

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
