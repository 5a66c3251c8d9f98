#pragma once

#include "ProgressoLote.h"

#include <QDialog>
#include <atomic>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

// The wait window of a batch: which statement and step it is on, a progress bar and
// "Cancelar". The work runs on a thread of its own while this window stays responsive; cancel
// raises a flag the work asks before every query and every file.
class TFrmProgressoLote : public QDialog {
    Q_OBJECT
public:
    explicit TFrmProgressoLote(QWidget *parent = nullptr);
    ~TFrmProgressoLote() override;

    // Runs `trabalho` on a worker thread with this window on screen until it ends; an
    // exception thrown there is thrown again here. A cancel asked before it starts holds. The interface
    // thread must not touch what the work uses until this returns.
    void executa(const std::function<void()> &trabalho);

    // Callable from any thread: shows where the work is.
    void mostra(const ProgressoLote &progresso);

    // Heard on the interface thread when the user asks to stop, besides the flag: what can cut
    // a running query short goes here.
    std::function<void()> aoCancelar;

    const std::atomic<bool> &cancelar() const { return m_cancelar; }
    bool cancelado() const { return m_cancelar.load(); }

    QLabel *lblEtapa = nullptr;
    QProgressBar *Progress = nullptr;
    QPushButton *btnCancelar = nullptr;

public slots:
    void reject() override; // Esc and "Cancelar": ask the work to stop; the window goes when it has

private:
    std::atomic<bool> m_cancelar = false;
    bool m_terminou = false;
};
