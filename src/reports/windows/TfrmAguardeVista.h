#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// "Aguarde...": a small borderless window kept on screen while a statement is computed.
// Everything runs on the interface thread, so the window paints itself once when shown and
// then stays as it is until the computation ends.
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

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_cursorSet = false;
};
