#include "ConteudoDePasta.h"
#include "GravacaoLote.h"
#include "ObstaculoNoCaminho.h"
#include "Temporarios.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The folder's files, its temporaries left out: they are looked at on their own.
Conteudo conteudo(const QString &pasta)
{
    Conteudo mapa = conteudoDaPasta(pasta);
    mapa.removeIf([](const auto &entrada) {
        return entrada.key().startsWith(QString::fromUtf16(Temporarios::Prefixo));
    });
    return mapa;
}

bool escreve(const QString &caminho, const QByteArray &bytes)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) && arquivo.write(bytes) == bytes.size();
}

// Two folders (the PDFs and the CSVs of a batch), the files named in the batch's order.
struct Lote {
    QString pdf;
    QString csv;
    QStringList destinos;

    Lote(const QString &raiz, int quadros)
        : pdf(raiz + u"/pdf"_s)
        , csv(raiz + u"/csv"_s)
    {
        QDir().mkpath(pdf);
        QDir().mkpath(csv);
        for (int quadro = 1; quadro <= quadros; ++quadro) {
            destinos << u"%1/Quadro %2.pdf"_s.arg(pdf).arg(quadro);
            destinos << u"%1/Quadro %2 - cdsQ%2.csv"_s.arg(csv).arg(quadro);
        }
    }

    static QByteArray antigo(const QString &destino) { return "R$ 1 000: " + destino.toUtf8(); }
    static QByteArray novo(const QString &destino) { return "R$ 1: " + destino.toUtf8(); }

    // The older set, except the files named in `faltam` (new in this batch).
    bool gravaAntigos(const QStringList &faltam = {}) const
    {
        for (const QString &destino : destinos)
            if (!faltam.contains(destino) && !escreve(destino, antigo(destino)))
                return false;
        return true;
    }

    int quantosNovos() const
    {
        int novos = 0;
        for (const QString &destino : destinos) {
            QFile arquivo(destino);
            if (arquivo.open(QIODevice::ReadOnly) && arquivo.readAll() == novo(destino))
                ++novos;
        }
        return novos;
    }

    QStringList temporarios() const
    {
        const QStringList filtro { QString::fromUtf16(Temporarios::Prefixo) + u'*' };
        return QDir(pdf).entryList(filtro, QDir::AllEntries | QDir::Hidden | QDir::System)
            + QDir(csv).entryList(filtro, QDir::AllEntries | QDir::Hidden | QDir::System);
    }
};

} // namespace

// The files of a run replace the older ones all together or none does: a step that fails in
// the middle of the renames puts back every file moved so far, and a run killed in the middle
// is put back by the next one.
class TestGravacaoLote : public QObject {
    Q_OBJECT

private slots:
    void falhaNoMeioDesfazTudo_data()
    {
        QTest::addColumn<QString>("obstaculo");
        QTest::newRow("arquivo imutável no meio") << u"arquivo imutável"_s;
        QTest::newRow("pasta com o nome de um arquivo no meio") << u"pasta com o nome"_s;
    }

    void falhaNoMeioDesfazTudo()
    {
        QFETCH(QString, obstaculo);
        QTemporaryDir dir;
        const Lote lote(dir.path(), 6);
        // Quadro 2's PDF is new in this batch: going back removes it.
        const QString semAnterior = lote.destinos.at(2);
        QVERIFY(lote.gravaAntigos({ semAnterior }));
        const QString meio = lote.destinos.at(7); // Quadro 4's CSV

        GravacaoLote gravacao;
        for (const QString &destino : lote.destinos)
            QVERIFY(escreve(gravacao.temporario(destino), Lote::novo(destino)));

        // In the second folder: the PDFs of Quadros 1 to 4 are in place when it fails.
        const ObstaculoNoCaminho obstaculoPosto(
            obstaculo == u"arquivo imutável" ? ObstaculoNoCaminho::Imutavel : ObstaculoNoCaminho::Pasta,
            meio);
        if (obstaculoPosto.indisponivel())
            QSKIP(ObstaculoNoCaminho::SemImutavel);
        QVERIFY(obstaculoPosto.posto());
        const Conteudo pdfAntes = conteudo(lote.pdf);
        const Conteudo csvAntes = conteudo(lote.csv);

        QVERIFY(!gravacao.conclui());
        QCOMPARE(conteudo(lote.pdf), pdfAntes);
        QCOMPARE(conteudo(lote.csv), csvAntes);
        QVERIFY(gravacao.arquivos().isEmpty());
        const QString erro = gravacao.erro();
        QVERIFY2(erro.contains(QDir::toNativeSeparators(meio)), qPrintable(erro));
        QVERIFY2(!erro.contains(QString::fromUtf16(Temporarios::Prefixo)), qPrintable(erro));
        QVERIFY2(erro.contains(obstaculoPosto.motivo()), qPrintable(erro));
        // What was kept, by name; the file that was new is not among them.
        QVERIFY2(erro.contains(u"Continuam como estavam"_s), qPrintable(erro));
        QVERIFY2(
            erro.contains(u"Quadro 1.pdf"_s) && erro.contains(u"Quadro 6 - cdsQ6.csv"_s), qPrintable(erro));
        QVERIFY2(!erro.contains(u"Quadro 2.pdf"_s), qPrintable(erro));
        QCOMPARE(lote.temporarios(), QStringList());
    }

    // A run killed (SIGKILL) at any moment of its renames leaves, once the next run has written
    // to one of its folders, the whole older set or the whole new one, and no temporary.
    void mortoNoMeioDesfeitoPeloSeguinte()
    {
        QTemporaryDir dir;
        const Lote lote(dir.path(), 150);
        int meioCaminho = 0; // killed with part of the files in place
        int decididos = 0; // killed after the decision, before the temporaries were gone
        int rodadas = 0;
        for (; rodadas < 40 && (meioCaminho < 4 || decididos < 2); ++rodadas) {
            QVERIFY(lote.gravaAntigos());
            const pid_t filho = ::fork();
            QVERIFY(filho >= 0);
            if (filho == 0) {
                GravacaoLote gravacao;
                for (const QString &destino : lote.destinos)
                    if (!escreve(gravacao.temporario(destino), Lote::novo(destino)))
                        ::_exit(1);
                ::_exit(gravacao.conclui() ? 0 : 1);
            }
            // Killed once the first older file has been moved aside, a little later each time.
            const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            bool comecou = false;
            while (!comecou && std::chrono::steady_clock::now() < limite) {
                const QStringList temporarias = QDir(lote.pdf).entryList(
                    { QString::fromUtf16(Temporarios::Prefixo) + u'*' }, QDir::Dirs | QDir::NoDotAndDotDot);
                comecou = !temporarias.isEmpty()
                    && !QDir(lote.pdf + u'/' + temporarias.first() + u"/anteriores"_s).isEmpty();
            }
            QVERIFY(comecou);
            std::this_thread::sleep_for(std::chrono::microseconds(QRandomGenerator::global()->bounded(4500)));
            ::kill(filho, SIGKILL);
            int estado = 0;
            QCOMPARE(::waitpid(filho, &estado, 0), filho);

            const int novos = lote.quantosNovos();
            if (novos > 0 && novos < lote.destinos.size())
                ++meioCaminho;
            else if (novos == lote.destinos.size() && !lote.temporarios().isEmpty())
                ++decididos;
            // Either folder leads to the whole set: the first one holds the decision.
            const QString escrita = rodadas % 2 == 0 ? lote.pdf : lote.csv;
            Temporarios::limpa(escrita);
            QCOMPARE(QDir(escrita).entryList({ QString::fromUtf16(Temporarios::Prefixo) + u'*' },
                         QDir::AllEntries | QDir::Hidden),
                QStringList());
            const int depois = lote.quantosNovos();
            QVERIFY2(depois == 0 || depois == lote.destinos.size(),
                qPrintable(u"%1 de %2 arquivos novos depois de desfazer (%3 antes)"_s.arg(depois)
                               .arg(lote.destinos.size())
                               .arg(novos)));
            if (depois == 0)
                for (const QString &destino : lote.destinos) {
                    QFile arquivo(destino);
                    QVERIFY(arquivo.open(QIODevice::ReadOnly));
                    QCOMPARE(arquivo.readAll(), Lote::antigo(destino));
                }
            // A folder not written to yet may keep a finished run's temporary until it is.
            Temporarios::limpa(escrita == lote.pdf ? lote.csv : lote.pdf);
            QCOMPARE(lote.temporarios(), QStringList());
        }
        qInfo("%d de %d interrupções no meio das renomeações, %d depois da decisão", meioCaminho, rodadas,
            decididos);
        QVERIFY2(meioCaminho > 0, "nenhuma interrupção caiu no meio das renomeações");
    }
};

QTEST_GUILESS_MAIN(TestGravacaoLote)
#include "tst_gravacaolote.moc"
