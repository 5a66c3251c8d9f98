#include "EnsinoError.h"
#include "ErrorDisplay.h"
#include "MensagemTexto.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Markup as it may come from the database, a file or the command line: rendered, it would load
// a local file and change the text's look.
const QString Marcacao = u"<img src=\"file:///etc/hostname\"><b>CLIENTE</b> &amp; <i>x</i>"_s;

struct Visto {
    Qt::TextFormat formato = Qt::AutoText;
    QString texto;
    bool aberto = false;
};

// Records the box that opens next and closes it.
void observaCaixa(Visto *visto)
{
    QTimer::singleShot(0, [visto] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        visto->aberto = true;
        visto->formato = box->textFormat();
        visto->texto = box->text();
        box->done(QMessageBox::Ok);
    });
}

} // namespace

class TestTextoPlano : public QObject {
    Q_OBJECT

private slots:
    void errorBoxShowsTheMessageAsWritten()
    {
        Visto visto;
        observaCaixa(&visto);
        showError(nullptr, EnsinoError(Marcacao));
        QVERIFY(visto.aberto);
        QCOMPARE(visto.formato, Qt::PlainText);
        QCOMPARE(visto.texto, Marcacao);
    }

    void messageBoxShowsTheTextAsWritten()
    {
        Visto visto;
        observaCaixa(&visto);
        QCOMPARE(mensagemTexto(nullptr, QMessageBox::Warning, u"Atenção"_s, Marcacao), QMessageBox::Ok);
        QVERIFY(visto.aberto);
        QCOMPARE(visto.formato, Qt::PlainText);
        QCOMPARE(visto.texto, Marcacao);
    }
};

QTEST_MAIN(TestTextoPlano)
#include "tst_textoplano.moc"
