#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;
class QTreeWidget;
class TFrmLote;
class TFrmPainel;
class TFrmQuadro;
class Tdm;

// "Relação de Quadros do Ensino": the ten statements; a click on a row opens that statement's
// period window modally and ticks the row, so the user sees which ones were already opened.
// The last column ticks statements, and the period check, for "Emitir selecionados": one period
// for them all.
class TFrmImprime : public QWidget {
    Q_OBJECT
public:
    // modulo: the database every window opened from the list computes on.
    explicit TFrmImprime(Tdm &modulo, QWidget *parent = nullptr);

    QTreeWidget *ListView1 = nullptr;
    QToolButton *spHelp = nullptr;
    QLabel *RzURLLabel1 = nullptr;
    QCheckBox *cbTodos = nullptr;
    QPushButton *BtnEmitirSelecionados = nullptr;
    QPushButton *BtnPainel = nullptr; // "Painel do exercício"

    static constexpr int kColunaEmitir = 3;

    // Where the link leads: "URL_PLANILHA" of section "ENSINOMERUVA" of the configuration file;
    // without it the link is hidden.
    QString enderecoPlanilha() const { return m_endereco; }

public slots:
    void ListView1Click();
    void spHelpClick();
    void BtnEmitirSelecionadosClick();
    void BtnPainelClick();

protected:
    // Shows the period window modally; the tests drive it here instead.
    virtual void executa(TFrmQuadro *janela);
    virtual void executaLote(TFrmLote *janela);
    virtual void executaPainel(TFrmPainel *janela);

private:
    void buildList();
    void buildBottomBar();

    Tdm &m_modulo;
    QString m_endereco;
};
