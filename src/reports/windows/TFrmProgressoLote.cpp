/*
 * Shows a modal wait dialog while a job runs on its own QThread. executa starts the thread and
 * waits in the dialog's event loop until the thread's finished signal accepts the dialog, then
 * throws again any exception the job raised. mostra may be called from the job's thread; it queues
 * the label and bar update onto the dialog's thread. reject turns Esc and "Cancelar" into a
 * one-time stop request (the atomic flag plus aoCancelar) while the job runs, and closes the
 * dialog normally only once m_terminou is set.
 */
#include "TFrmProgressoLote.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <exception>

using namespace Qt::StringLiterals;

TFrmProgressoLote::TFrmProgressoLote(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(u"FrmProgressoLote"_s);
    setWindowTitle(u"Emissão dos quadros"_s);
    setModal(true);

    lblEtapa = new QLabel(u"Preparando…"_s, this);
    lblEtapa->setObjectName(u"lblEtapa"_s);
    lblEtapa->setMinimumWidth(380);
    Progress = new QProgressBar(this);
    Progress->setObjectName(u"Progress"_s);
    Progress->setRange(0, 1);
    Progress->reset(); // nothing done yet, not even 0 %: the first step moves it
    btnCancelar = new QPushButton(u"Cancelar"_s, this);
    btnCancelar->setObjectName(u"btnCancelar"_s);
    // With auto-default off, Enter does not press "Cancelar".
    btnCancelar->setAutoDefault(false);
    connect(btnCancelar, &QPushButton::clicked, this, &TFrmProgressoLote::reject);

    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(10);
    layout->addWidget(lblEtapa);
    layout->addWidget(Progress);
    layout->addLayout(rodape);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

TFrmProgressoLote::~TFrmProgressoLote() = default;

void TFrmProgressoLote::executa(const std::function<void()> &trabalho)
{
    m_terminou = false;
    std::exception_ptr falha;
    // Capturing the locals by reference holds because executa waits for the thread before they go
    // out of scope.
    QThread *linha = QThread::create([&trabalho, &falha] {
        try {
            trabalho();
        } catch (...) {
            falha = std::current_exception();
        }
    });
    // With this as the receiver, the lambda runs on the dialog's thread; it is the only path that
    // ends exec() while the job runs.
    connect(linha, &QThread::finished, this, [this] {
        m_terminou = true;
        accept();
    });
    QApplication::setOverrideCursor(Qt::BusyCursor);
    linha->start();
    exec();
    // The thread can still be exiting after finished, so it is waited on before delete.
    linha->wait();
    delete linha;
    QApplication::restoreOverrideCursor();
    if (falha)
        std::rethrow_exception(falha);
}

void TFrmProgressoLote::mostra(const ProgressoLote &progresso)
{
    QMetaObject::invokeMethod(
        this,
        [this, progresso] {
            if (m_cancelar)
                return; // "Cancelando…" stays until the work has stopped
            lblEtapa->setText(progresso.texto());
            // qMax keeps the maximum at least 1, so zero steps shows an empty bar rather than Qt's
            // busy animation: passos 0, passo 0 gives range 0..1 at value 0.
            Progress->setRange(0, qMax(1, progresso.passos));
            Progress->setValue(progresso.passo);
        },
        Qt::QueuedConnection);
}

void TFrmProgressoLote::reject()
{
    if (m_terminou) {
        QDialog::reject();
        return;
    }
    // exchange returns the old value, so a second press does nothing.
    if (m_cancelar.exchange(true))
        return;
    btnCancelar->setEnabled(false);
    lblEtapa->setText(u"Cancelando…"_s);
    if (aoCancelar)
        aoCancelar();
}
