#pragma once

#include <QWidget>

class QLabel;
class QToolButton;
class QTreeWidget;
class TFrmQuadro;

// "Relação de Quadros do Ensino": the ten statements; a click on a row opens that statement's
// period window modally and ticks the row, so the user sees which ones were already opened.
class TFrmImprime : public QWidget {
    Q_OBJECT
public:
    explicit TFrmImprime(QWidget *parent = nullptr);

    QTreeWidget *ListView1 = nullptr;
    QToolButton *spHelp = nullptr;
    QLabel *RzURLLabel1 = nullptr;

    // Where the link leads: "URL_PLANILHA" of section "ENSINOMERUVA" of the configuration file;
    // without it the link is hidden.
    QString enderecoPlanilha() const { return m_endereco; }

public slots:
    void ListView1Click();
    void spHelpClick();

protected:
    // Shows the period window modally; the tests drive it here instead.
    virtual void executa(TFrmQuadro *janela);

private:
    void buildList();
    void buildBottomBar();

    QString m_endereco;
};
