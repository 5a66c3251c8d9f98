#include "BaseDoMunicipio.h"
#include "ConteudoDePasta.h"
#include "DefinicaoQuadro.h"
#include "LeitorXlsx.h"
#include "ModuloDeTeste.h"
#include "TFDefineAssina.h"
#include "TFrmImprime.h"
#include "TFrmLote.h"
#include "TFrmProgressoLote.h"
#include "TFrmVisualizaRelatorio.h"
#include "Tdm.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QTreeWidget>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The list, shown, with the modal loop of the batch window replaced by a script.
class ListaDeTeste : public TFrmImprime {
public:
    explicit ListaDeTeste(Tdm &modulo)
        : TFrmImprime(modulo)
    {
        show();
    }
    std::function<void(TFrmLote *)> roteiro;
    int lotes = 0;

protected:
    void executaLote(TFrmLote *janela) override
    {
        ++lotes;
        janela->show();
        if (roteiro)
            roteiro(janela);
        janela->close();
    }
};

void clica(QTreeWidget *lista, int row, int coluna)
{
    QTreeWidgetItem *item = lista->topLevelItem(row);
    const QRect area = lista->visualItemRect(item);
    const int x = lista->header()->sectionViewportPosition(coluna) + 12;
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, QPoint(x, area.center().y()));
}

// Answers the modal windows a batch may put up, as the user would: the signature question
// ("Sim" or "Não"), the signature window (fills the left block and confirms, or just closes)
// and its "saved" box. Everything is clicked through the event loop, so that each window's own
// modal loop runs as it does for a person.
class Respondedor : public QObject {
public:
    bool sim = false;
    QString nome; // empty: the window is closed without saving
    QString cargo;
    int perguntas = 0;
    QStringList janelas; // the entity each signature window opened on
    QString capturas; // a folder: each window answered is saved there as a picture first

    Respondedor()
    {
        connect(&m_relogio, &QTimer::timeout, this, &Respondedor::responde);
        m_relogio.start(10);
    }

private:
    static void clicaDepois(QAbstractButton *botao)
    {
        QMetaObject::invokeMethod(botao, &QAbstractButton::click, Qt::QueuedConnection);
    }

    void responde()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == m_respondida)
            return;
        if (!capturas.isEmpty() && modal != m_capturada) {
            m_capturada = modal;
            modal->grab().save(QDir(capturas).filePath(u"janela-%1.png"_s.arg(++m_capturas)));
        }
        if (auto *caixa = qobject_cast<QMessageBox *>(modal)) {
            m_respondida = modal;
            if (caixa->windowTitle() == u"Definir Assinaturas?"_s) {
                ++perguntas;
                clicaDepois(caixa->button(sim ? QMessageBox::Yes : QMessageBox::No));
            } else {
                clicaDepois(caixa->button(QMessageBox::Ok));
            }
            return;
        }
        auto *janela = qobject_cast<TFDefineAssina *>(modal);
        if (janela == nullptr)
            return;
        if (m_preenchida == janela || nome.isEmpty()) {
            // Back from the "saved" box, or nothing to save: the user closes the window.
            m_respondida = modal;
            clicaDepois(janela->rzbitbtn3);
            return;
        }
        m_preenchida = janela;
        janelas << janela->cboEmp->currentText();
        janela->EdtNome[TFDefineAssina::ESQ]->setText(nome);
        janela->EdtCargo[TFDefineAssina::ESQ]->setText(cargo);
        janela->Check[TFDefineAssina::CEN]->setChecked(false);
        janela->Check[TFDefineAssina::DIR]->setChecked(false);
        clicaDepois(janela->btnconfirma);
    }

    QTimer m_relogio;
    QPointer<QWidget> m_respondida;
    QPointer<QWidget> m_preenchida;
    QPointer<QWidget> m_capturada;
    int m_capturas = 0;
};

} // namespace

class TestEmitirSelecionados : public QObject {
    Q_OBJECT

    std::unique_ptr<ModuloDeTeste> m_base;

    // Ticks the rows given in the EMITIR column (all of them with "Todos") and asks for the batch.
    void emite(ListaDeTeste &lista, const QList<int> &rows)
    {
        if (rows.isEmpty())
            QTest::mouseClick(lista.cbTodos, Qt::LeftButton);
        for (const int row : rows)
            clica(lista.ListView1, row, TFrmImprime::kColunaEmitir);
        QTest::mouseClick(lista.BtnEmitirSelecionados, Qt::LeftButton);
    }

    // Picks a quarter of 2019 (0: the first) as the user does, from the list.
    static void trimestre(TFrmLote *janela, int indice = 0)
    {
        janela->cbMesRef->setCurrentIndex(indice);
        emit janela->cbMesRef->activated(indice);
    }

    // The quarter, and the folder the batch writes to.
    static void gravaNaPasta(TFrmLote *janela, const QString &pasta, int indice = 0)
    {
        trimestre(janela, indice);
        janela->rbPasta->setChecked(true);
        janela->edPasta->setText(pasta);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        Municipio municipio = municipioDe2019();
        municipio.arrecadado.emplace_back(QDate(2019, 6, 28), 500000);
        m_base = baseDoMunicipio(municipio);
    }

    // No test leaves signatures configured, nor the question installed, for the next one.
    void cleanup()
    {
        m_base->module().perguntaDefinirAssinaturas = {};
        m_base->module().AcDefineAssina = {};
        m_base->database().exec(u"DELETE FROM XMLFORFILES"_s);
        m_base->module().CdsAssinatura.close();
    }

    void cleanupTestCase() { m_base.reset(); }

    void tickingARowDoesNotOpenIt()
    {
        ListaDeTeste lista(m_base->module());
        lista.roteiro = [&](TFrmLote *janela) { QCOMPARE(janela->lblQuadros->text(), u"Quadros: 2, 5.1"_s); };
        emite(lista, { 1, 5 });
        QCOMPARE(lista.lotes, 1);
        for (int row = 0; row < lista.ListView1->topLevelItemCount(); ++row)
            QCOMPARE(lista.ListView1->topLevelItem(row)->checkState(0), Qt::Unchecked); // none opened
    }

    // "Todos" is the quarter as one package: the ten statements and the period check, one PDF
    // each, one workbook of the statements; the journal read shows as a step of its own before
    // the first statement; the closing box says what was written where, and how it is signed.
    void everythingToAFolder()
    {
        QTemporaryDir dir(TestDatabase::tempBase() + u"/lote-XXXXXX"_s);
        ListaDeTeste lista(m_base->module());
        QStringList mensagens;
        QStringList etapas;
        lista.roteiro = [&](TFrmLote *janela) {
            QCOMPARE(janela->lblQuadros->text(),
                u"Quadros: 1, 2, 3, 4, 5, 5.1, 6, 7, 8, 9 e Conferência do período"_s);
            janela->OnMensagem = [&](const QString &texto) { mensagens << texto; };
            gravaNaPasta(janela, dir.path());
            janela->OnProgresso = [&](TFrmProgressoLote &progresso) {
                QObject::connect(progresso.Progress, &QProgressBar::valueChanged,
                    [&etapas, &progresso] { etapas << progresso.lblEtapa->text(); });
            };
            QTest::mouseClick(janela->BtnEmitir, Qt::LeftButton);
        };
        emite(lista, {});
        QStringList esperados;
        for (const QString &numero : DefinicaoQuadro::numeros())
            esperados << u"Quadro %1 - 01-01-2019 a 31-03-2019.pdf"_s.arg(numero);
        esperados << u"Conferência - 01-01-2019 a 31-03-2019.pdf"_s
                  << u"Quadros - 01-01-2019 a 31-03-2019.xlsx"_s;
        esperados.sort();
        QCOMPARE(nomesNaPasta(dir.path()), esperados);
        QCOMPARE(mensagens,
            QStringList { u"12 arquivos gravados em %1:\n11 PDF e 1 planilha.\n"
                          "PDF sem assinaturas: não há assinaturas definidas para a entidade \"7\"."_s.arg(
                              dir.path()) });
        QCOMPARE(LeitorXlsx(dir.filePath(u"Quadros - 01-01-2019 a 31-03-2019.xlsx"_s)).folhas().size(), 10);

        const qsizetype leitura = etapas.indexOf(u"Lendo os lançamentos do Diário…"_s);
        const qsizetype primeiro = etapas.indexOf(u"Quadro 1 (1 de 11): calculando…"_s);
        QVERIFY2(leitura >= 0 && leitura < primeiro, qPrintable(etapas.join(u'\n')));
        QVERIFY(etapas.contains(u"Quadro 5.1 (6 de 11): calculando…"_s));
        QVERIFY(etapas.contains(u"Conferência (11 de 11): gravando PDF…"_s));

        // The period check's first page opens with what was checked and what needs a look.
        const QString pagina1 = textoPdf(dir.filePath(u"Conferência - 01-01-2019 a 31-03-2019.pdf"_s), true);
        // (\\S+: the text extraction may give "fi" as one ligature character.)
        const QRegularExpression resumo(u"RESUMO: (\\d+) \\S+ realizadas, (\\d+) OK, (\\d+) com ATENÇÃO"_s);
        const QRegularExpressionMatch achado = resumo.match(pagina1);
        QVERIFY2(achado.hasMatch(), qPrintable(pagina1));
        QCOMPARE(achado.captured(1).toInt(), achado.captured(2).toInt() + achado.captured(3).toInt());
        QVERIFY(achado.captured(1).toInt() > 0);
        QVERIFY(achado.capturedStart() < pagina1.indexOf(u"CONCORDÂNCIA ENTRE QUADROS"_s));
    }

    // On a database whose entity has no signatures the question comes once per batch, on the
    // interface thread, before anything is computed; whatever the answer, every PDF of the batch
    // carries the same signatures: those saved in the window after "Sim", none after "Não" or
    // after closing the window without saving.
    void signaturesAskedOnceForTheWholeBatch_data()
    {
        QTest::addColumn<bool>("sim");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("fecho");
        QTest::newRow("Não") << false << QString()
                             << u"PDF sem assinaturas: não há assinaturas definidas para a entidade \"7\"."_s;
        QTest::newRow("Sim") << true << u"FULANO DE TAL"_s
                             << u"Assinaturas em todos os PDF: FULANO DE TAL (PREFEITO)."_s;
        QTest::newRow("Sim, fechada sem gravar")
            << true << QString()
            << u"PDF sem assinaturas: não há assinaturas definidas para a entidade \"7\"."_s;
    }

    void signaturesAskedOnceForTheWholeBatch()
    {
        QFETCH(bool, sim);
        QFETCH(QString, nome);
        QFETCH(QString, fecho);
        TFDefineAssina::instalaNo(m_base->module());
        bool calculando = false;
        QList<QThread *> linhas;
        const auto pergunta = m_base->module().perguntaDefinirAssinaturas;
        m_base->module().perguntaDefinirAssinaturas = [&] {
            linhas << QThread::currentThread();
            if (calculando)
                return false; // asked from inside the batch: the checks below fail
            return pergunta();
        };
        Respondedor respondedor;
        respondedor.sim = sim;
        respondedor.nome = nome;
        respondedor.cargo = u"PREFEITO"_s;

        QTemporaryDir dir(TestDatabase::tempBase() + u"/lote-XXXXXX"_s);
        ListaDeTeste lista(m_base->module());
        QStringList mensagens;
        lista.roteiro = [&](TFrmLote *janela) {
            janela->OnMensagem = [&](const QString &texto) { mensagens << texto; };
            janela->OnProgresso = [&](TFrmProgressoLote &) { calculando = true; };
            gravaNaPasta(janela, dir.path());
            QTest::mouseClick(janela->BtnEmitir, Qt::LeftButton);
        };
        emite(lista, {});

        QCOMPARE(linhas, QList<QThread *> { QCoreApplication::instance()->thread() });
        QCOMPARE(respondedor.perguntas, 1);
        QCOMPARE(respondedor.janelas, nome.isEmpty() ? QStringList() : QStringList { u"7 - PREFEITURA"_s });
        QCOMPARE(mensagens.size(), 1);
        QVERIFY2(mensagens.first().endsWith(fecho), qPrintable(mensagens.first()));
        // A report without rows prints only the no-data page, signed in no case.
        QStringList comDados;
        int pdfs = 0;
        for (const QString &arquivo : nomesNaPasta(dir.path())) {
            if (!arquivo.endsWith(u".pdf"_s))
                continue;
            ++pdfs;
            const QString texto = textoPdf(dir.filePath(arquivo));
            QVERIFY2(!texto.isEmpty(), qPrintable(arquivo));
            if (texto.contains(u"Não há dados para este relatório."_s))
                continue;
            comDados << arquivo.section(u" - "_s, 0, 0);
            QVERIFY2(texto.contains(u"FULANO DE TAL"_s) == !nome.isEmpty(), qPrintable(arquivo));
            QVERIFY2(texto.contains(u"PREFEITO"_s) == !nome.isEmpty(), qPrintable(arquivo));
        }
        QCOMPARE(pdfs, 11);
        QVERIFY2(
            comDados.contains(u"Quadro 1"_s) && comDados.contains(u"Conferência"_s) && comDados.size() >= 5,
            qPrintable(comDados.join(u", "_s)));
    }

    void onePreviewHoldsThemInListOrder()
    {
        ListaDeTeste lista(m_base->module());
        QStringList mensagens;
        PageModel paginas;
        QTemporaryDir dir;
        lista.roteiro = [&](TFrmLote *janela) {
            janela->OnMensagem = [&](const QString &texto) { mensagens << texto; };
            trimestre(janela);
            QVERIFY(janela->rbVisualizar->isChecked());
            QTest::mouseClick(janela->BtnEmitir, Qt::LeftButton);
            TFrmVisualizaRelatorio *preview = janela->preview();
            QVERIFY(preview != nullptr);
            paginas = preview->model();
            auto *miniaturas = preview->findChild<QListWidget *>();
            QVERIFY(miniaturas != nullptr);
            QCOMPARE(miniaturas->item(0)->text(), u"Quadro 1 - p. 1"_s);
            QCOMPARE(miniaturas->item(miniaturas->count() - 1)->text().left(10), u"Quadro 8 -"_s);
            QVERIFY(preview->exportarPlanilha(dir.filePath(u"q.xlsx"_s)));
            delete preview;
        };
        emite(lista, { 8, 0 });
        QVERIFY2(mensagens.isEmpty(), qPrintable(mensagens.join(u'\n')));
        QCOMPARE(
            LeitorXlsx(dir.filePath(u"q.xlsx"_s)).folhas(), (QStringList { u"Quadro 1"_s, u"Quadro 8"_s }));
        // Each statement starts at its own page 1, Quadro 1 first.
        QList<int> primeiras;
        for (int i = 0; i < paginas.pageCount(); ++i) {
            const QStringList textos = paginas.page(i).textStrings();
            QVERIFY(textos.contains(u"Período: 01/01/2019  até  31/03/2019"_s));
            if (std::any_of(textos.cbegin(), textos.cend(),
                    [](const QString &texto) { return texto.startsWith(u"Página 1 de"_s); }))
                primeiras << i;
        }
        QCOMPARE(primeiras.size(), 2);
        QCOMPARE(primeiras.first(), 0);
    }

    void refusedOrCancelledWritesNothing_data()
    {
        QTest::addColumn<int>("indice"); // of the quarter
        QTest::addColumn<bool>("cancela");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("period not posted")
            << 3 << false << u"Último lançamento encontrado no Diário: 28/06/2019."_s;
        QTest::newRow("cancelled") << 0 << true << u"Emissão cancelada: nenhum arquivo foi gravado"_s;
    }

    void refusedOrCancelledWritesNothing()
    {
        QFETCH(int, indice);
        QFETCH(bool, cancela);
        QFETCH(QString, mensagem);
        QTemporaryDir dir(TestDatabase::tempBase() + u"/lote-XXXXXX"_s);
        ListaDeTeste lista(m_base->module());
        QStringList mensagens;
        lista.roteiro = [&](TFrmLote *janela) {
            janela->OnMensagem = [&](const QString &texto) { mensagens << texto; };
            gravaNaPasta(janela, dir.path(), indice);
            if (cancela)
                janela->OnProgresso = [](TFrmProgressoLote &progresso) {
                    QTest::mouseClick(progresso.btnCancelar, Qt::LeftButton);
                };
            QTest::mouseClick(janela->BtnEmitir, Qt::LeftButton);
            QVERIFY(janela->isVisible()); // the user may try another period
        };
        emite(lista, {});
        QVERIFY2(
            mensagens.size() == 1 && mensagens.first().contains(mensagem), qPrintable(mensagens.join(u'\n')));
        QCOMPARE(nomesNaPasta(dir.path()), QStringList());
    }

    // Pictures of the list, the batch window, its progress and the preview holding several
    // statements, for a person to look at: ENSINO_CAPTURAS=folder.
    void capturas()
    {
        const QString pasta = qEnvironmentVariable("ENSINO_CAPTURAS");
        if (pasta.isEmpty())
            QSKIP("ENSINO_CAPTURAS not set");
        QDir().mkpath(pasta);
        ListaDeTeste lista(m_base->module());
        lista.resize(760, 421);
        lista.roteiro = [&](TFrmLote *janela) {
            lista.grab().save(QDir(pasta).filePath(u"lista.png"_s));
            trimestre(janela);
            QCoreApplication::processEvents();
            janela->grab().save(QDir(pasta).filePath(u"lote.png"_s));
            janela->OnProgresso = [&](TFrmProgressoLote &progresso) {
                ProgressoLote exemplo;
                exemplo.indice = 5;
                exemplo.total = 10;
                exemplo.numero = u"5.1"_s;
                exemplo.passo = 5;
                exemplo.passos = 22;
                progresso.show();
                progresso.mostra(exemplo);
                QCoreApplication::processEvents();
                progresso.grab().save(QDir(pasta).filePath(u"progresso.png"_s));
            };
            QTest::mouseClick(janela->BtnEmitir, Qt::LeftButton);
            TFrmVisualizaRelatorio *preview = janela->preview();
            QVERIFY(preview != nullptr);
            preview->showNormal();
            preview->resize(1200, 800);
            preview->setCurrentPage(preview->model().pageCount() - 1);
            QCoreApplication::processEvents();
            preview->grab().save(QDir(pasta).filePath(u"visualizacao.png"_s));
            delete preview;
        };
        emite(lista, {});
    }

    // The batch on a database without signatures as its user sees it: the question, the
    // progress window at the journal read, the closing box (ENSINO_CAPTURAS=folder; the files
    // of the batch go to its subfolder "arquivos").
    void capturasSemAssinaturas()
    {
        const QString pasta = qEnvironmentVariable("ENSINO_CAPTURAS");
        if (pasta.isEmpty())
            QSKIP("ENSINO_CAPTURAS not set");
        const QString arquivos = QDir(pasta).filePath(u"arquivos"_s);
        QDir(arquivos).removeRecursively();
        QDir().mkpath(arquivos);
        // As the program does: Qt's own buttons in Portuguese.
        QTranslator textosQt;
        if (textosQt.load(QLocale(QLocale::Portuguese, QLocale::Brazil), u"qtbase"_s, u"_"_s,
                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&textosQt);
        TFDefineAssina::instalaNo(m_base->module());
        Respondedor respondedor;
        respondedor.capturas = pasta;
        ListaDeTeste lista(m_base->module());
        lista.roteiro = [&](TFrmLote *janela) {
            gravaNaPasta(janela, arquivos);
            janela->OnProgresso = [&](TFrmProgressoLote &progresso) {
                QObject::connect(progresso.Progress, &QProgressBar::valueChanged, [&progresso, &pasta] {
                    const QString texto = progresso.lblEtapa->text();
                    const QString nome = texto.startsWith(u"Lendo"_s) ? u"progresso-leitura.png"_s
                        : texto.startsWith(u"Conferência"_s)          ? u"progresso-conferencia.png"_s
                                                                      : QString();
                    if (!nome.isEmpty())
                        progresso.grab().save(QDir(pasta).filePath(nome));
                });
            };
            QTest::mouseClick(janela->BtnEmitir, Qt::LeftButton);
        };
        emite(lista, {});
        QCoreApplication::removeTranslator(&textosQt);
        QCOMPARE(respondedor.perguntas, 1);
    }
};

QTEST_MAIN(TestEmitirSelecionados)
#include "tst_emitirselecionados.moc"
