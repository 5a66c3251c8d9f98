#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

// "Aguarde...": a small borderless window kept on screen while a statement is computed.
// A computation on the interface thread leaves it painted once, as it was shown; one on a
// thread of its own (the period window's) keeps it live, with "Cancelar" when the computation
// can be cancelled.
class TfrmAguardeVista : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAguardeVista(QWidget *parent = nullptr);
    ~TfrmAguardeVista() override;

    // The one instance on screen, or nullptr.
    static TfrmAguardeVista *instance();

    // 99: a caller that reports progress; the bar shows when its maximum exceeds 1.
    int Tag = 0;

    QLabel *lblCaption = nullptr;
    QLabel *Lmens1 = nullptr;
    QProgressBar *Progress = nullptr;
    QPushButton *btnCancelar = nullptr; // shown by setCancelar

    // Shows "Cancelar", which calls `cancelar` once and then says the computation is being
    // cancelled. Empty: no button.
    void setCancelar(std::function<void()> cancelar);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_cursorSet = false;
    std::function<void()> m_cancelar;
};
