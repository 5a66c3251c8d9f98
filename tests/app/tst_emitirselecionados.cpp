#include "DefinicaoQuadro.h"
#include "JournalFixture.h"
#include "LeitorXlsx.h"
#include "TFrmImprime.h"
#include "TFrmLote.h"
#include "TFrmProgressoLote.h"
#include "TFrmVisualizaRelatorio.h"
#include "Tdm.h"
#include "TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The list with the modal loop of the batch window replaced by a script.
class ListaDeTeste : public TFrmImprime {
public:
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

QStringList conteudo(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestEmitirSelecionados : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<Tdm> m_module;

    // Ticks the rows given in the EMITIR column (all of them with "Todos") and asks for the batch.
    void emite(ListaDeTeste &lista, const QList<int> &rows)
    {
        if (rows.isEmpty())
            QTest::mouseClick(lista.cbTodos, Qt::LeftButton);
        for (const int row : rows)
            clica(lista.ListView1, row, TFrmImprime::kColunaEmitir);
        QTest::mouseClick(lista.BtnEmitirSelecionados, Qt::LeftButton);
    }

    static void primeiroTrimestre(TFrmLote *janela)
    {
        janela->cbMesRef->setCurrentIndex(0);
        emit janela->cbMesRef->activated(0);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        m_db = std::make_unique<TestDatabase>();
        JournalFixture j(*m_db);
        j.client(u"MUNICIPIO DE TESTE"_s, u"2019"_s, 7);
        j.revenue(u"1113.03.11.00"_s, u"IMPOSTO SOBRE A RENDA RETIDO NA FONTE"_s);
        j.post(u"621200000"_s, u"11130311"_s, QDate(2019, 3, 10), 0, 1500000);
        j.post(u"621200000"_s, u"11130311"_s, QDate(2019, 6, 28), 0, 500000);
        m_module = std::make_unique<Tdm>();
        m_module->connectTo(m_db->params());
        dm = m_module.get();
    }

    void cleanupTestCase()
    {
        dm = nullptr;
        m_module->Conexao.detach();
        m_module.reset();
        m_db.reset();
    }

    void tickingARowDoesNotOpenIt()
    {
        ListaDeTeste lista;
        lista.show();
        lista.roteiro = [&](TFrmLote *janela) { QCOMPARE(janela->lblQuadros->text(), u"Quadros: 2, 5.1"_s); };
        emite(lista, { 1, 5 });
        QCOMPARE(lista.lotes, 1);
        for (int row = 0; row < lista.ListView1->topLevelItemCount(); ++row)
            QCOMPARE(lista.ListView1->topLevelItem(row)->checkState(0), Qt::Unchecked); // none opened
    }

    void allTenToAFolder()
    {
        QTemporaryDir dir(TestDatabase::tempBase() + u"/lote-XXXXXX"_s);
        ListaDeTeste lista;
        lista.show();
        QStringList mensagens;
        QStringList etapas;
        lista.roteiro = [&](TFrmLote *janela) {
            janela->OnMensagem = [&](const QString &texto) { mensagens << texto; };
            primeiroTrimestre(janela);
            janela->rbPasta->setChecked(true);
            janela->edPasta->setText(dir.path());
            janela->OnProgresso = [&](TFrmProgressoLote &progresso) {
                QObject::connect(progresso.Progress, &QProgressBar::valueChanged,
                    [&etapas, &progresso] { etapas << progresso.lblEtapa->text(); });
            };
            QTest::mouseClick(janela->BtnEmitir, Qt::LeftButton);
        };
        emite(lista, {});
        QCOMPARE(mensagens, QStringList { u"11 arquivo(s) gravado(s) em %1."_s.arg(dir.path()) });
        QStringList esperados;
        for (const QString &numero : DefinicaoQuadro::numeros())
            esperados << u"Quadro %1 - 01-01-2019 a 31-03-2019.pdf"_s.arg(numero);
        esperados << u"Quadros - 01-01-2019 a 31-03-2019.xlsx"_s;
        esperados.sort();
        QCOMPARE(conteudo(dir.path()), esperados);
        QCOMPARE(LeitorXlsx(dir.filePath(u"Quadros - 01-01-2019 a 31-03-2019.xlsx"_s)).folhas().size(), 10);
        QVERIFY(etapas.contains(u"Quadro 5.1 (6 de 10): calculando…"_s));
        QVERIFY(etapas.contains(u"Quadro 9 (10 de 10): gravando PDF…"_s));
    }

    void onePreviewHoldsThemInListOrder()
    {
        ListaDeTeste lista;
        lista.show();
        QStringList mensagens;
        PageModel paginas;
        QTemporaryDir dir;
        lista.roteiro = [&](TFrmLote *janela) {
            janela->OnMensagem = [&](const QString &texto) { mensagens << texto; };
            primeiroTrimestre(janela);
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
        QTest::addColumn<int>("trimestre");
        QTest::addColumn<bool>("cancela");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("period not posted")
            << 3 << false << u"Último lançamento encontrado no Diário: 28/06/2019."_s;
        QTest::newRow("cancelled") << 0 << true << QString();
    }

    void refusedOrCancelledWritesNothing()
    {
        QFETCH(int, trimestre);
        QFETCH(bool, cancela);
        QFETCH(QString, mensagem);
        QTemporaryDir dir(TestDatabase::tempBase() + u"/lote-XXXXXX"_s);
        ListaDeTeste lista;
        lista.show();
        QStringList mensagens;
        lista.roteiro = [&](TFrmLote *janela) {
            janela->OnMensagem = [&](const QString &texto) { mensagens << texto; };
            janela->cbMesRef->setCurrentIndex(trimestre);
            emit janela->cbMesRef->activated(trimestre);
            janela->rbPasta->setChecked(true);
            janela->edPasta->setText(dir.path());
            if (cancela)
                janela->OnProgresso = [](TFrmProgressoLote &progresso) {
                    QTest::mouseClick(progresso.btnCancelar, Qt::LeftButton);
                };
            QTest::mouseClick(janela->BtnEmitir, Qt::LeftButton);
            QVERIFY(janela->isVisible()); // the user may try another period
        };
        emite(lista, {});
        if (mensagem.isEmpty())
            QCOMPARE(mensagens, QStringList());
        else
            QVERIFY2(mensagens.size() == 1 && mensagens.first().contains(mensagem),
                qPrintable(mensagens.join(u'\n')));
        QCOMPARE(conteudo(dir.path()), QStringList());
    }

    // Pictures of the list, the batch window, its progress and the preview holding several
    // statements, for a person to look at: ENSINO_CAPTURAS=folder.
    void capturas()
    {
        const QString pasta = qEnvironmentVariable("ENSINO_CAPTURAS");
        if (pasta.isEmpty())
            QSKIP("ENSINO_CAPTURAS not set");
        QDir().mkpath(pasta);
        ListaDeTeste lista;
        lista.resize(760, 421);
        lista.show();
        lista.roteiro = [&](TFrmLote *janela) {
            lista.grab().save(QDir(pasta).filePath(u"lista.png"_s));
            primeiroTrimestre(janela);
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
};

QTEST_MAIN(TestEmitirSelecionados)
#include "tst_emitirselecionados.moc"
