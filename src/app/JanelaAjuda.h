#pragma once

#include <QDialog>

class QTextBrowser;

// The help pages in a window of the program, for a machine where no browser opens them.
// Links between pages are followed inside the window.
class JanelaAjuda : public QDialog {
    Q_OBJECT
public:
    explicit JanelaAjuda(const QString &pagina, QWidget *parent = nullptr);

    QTextBrowser *navegador() const { return m_navegador; }

private:
    QTextBrowser *m_navegador = nullptr;
};
