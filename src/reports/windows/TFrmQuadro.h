#pragma once

#include "PedidoCalculo.h"
#include "QuadroJanela.h"

#include <QDialog>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class JanelaPrintPresenter;
class PainelPeriodo;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;
class TEvDateEdit;
class Tdm;
class TdmBase;

// The period window of one statement (TFrmQuadro1 ... TFrmQuadro9, TFrmQuadro51 are this window
// made by cria() with the statement's table entry): quarter or dates, unit, "&Imprimir".
// It owns the statement's print module from the moment it is shown until it closes. The
// statement is computed on a thread of its own behind the wait window, whose "Cancelar" stops
// the statement running on the database at once (nothing is shown then); meanwhile the window
// ignores its own buttons and closing.
class TFrmQuadro : public QDialog {
    Q_OBJECT
public:
    // The statement is computed on `principal`, the main data module the program opened.
    TFrmQuadro(const QuadroJanela &janela, Tdm &principal, QWidget *parent = nullptr);
    ~TFrmQuadro() override;

    // The window of the statement numbered numero ("1", "5.1", ...), or nullptr when unknown.
    static TFrmQuadro *cria(const QString &numero, Tdm &principal, QWidget *parent = nullptr);

    // Services of the main program: the help opener and the error display. Until they are
    // set, help does nothing and errors show in a plain message box.
    struct Servicos {
        std::function<void(const QString &topic)> abreAjuda;
        std::function<void(QWidget *parent, const std::exception &error)> mostraErro;
        // The window opens with the period and unit last printed for the exercise, kept in
        // the user's settings (PeriodoLembrado).
        bool lembraPeriodo = false;
    };
    static void setServicos(Servicos servicos);

    // Shows a message to the user; when empty a message box does. The tests answer here.
    std::function<void(const QString &texto)> OnMensagem;

    const QuadroJanela &janela() const { return m_janela; }
    TdmBase *modulo() const { return m_modulo.get(); }
    JanelaPrintPresenter *presenter() const { return m_presenter.get(); }
    QString ano() const { return m_ano; } // exercise year read when shown

    Unidade unidade() const;
    void setUnidade(Unidade unidade);
    // The strategy the statement is computed with: the program's setting, read when shown.
    EstrategiaCalculo estrategia = EstrategiaCalculo::Memoria;

    QLabel *header = nullptr;
    QComboBox *cbMesRef = nullptr;
    TEvDateEdit *evDataIni = nullptr;
    TEvDateEdit *evDataFim = nullptr;
    QRadioButton *rbUnidade1 = nullptr;
    QRadioButton *rbUnidade1000 = nullptr;
    QToolButton *spHelp = nullptr; // nullptr in the window without a help topic
    QPushButton *BtnImprimir = nullptr;
    QPushButton *btncancel = nullptr;

    // Whether a statement is being computed (between "Imprimir" and its report).
    bool calculando() const { return m_calculando; }

public slots:
    void FormShow();
    void cbMesRefChange(int index);
    void BtnImprimirClick();
    void spHelpClick();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override; // FormClose: the module goes with the window's closing
    void closeEvent(QCloseEvent *event) override;

private:
    void buildLayout();
    void mensagem(const QString &texto);
    // Shows a refused period and puts the cursor on the date it is about.
    void recusa(const QString &texto, std::optional<CampoPeriodo> campo);
    void mostraErro(const std::exception &error);
    // Runs the print on a worker thread; true when printed, false when refused. Throws what
    // the computation threw; returns nullopt when it was cancelled.
    std::optional<bool> imprimeEmSegundoPlano(const PedidoCalculo &pedido);

    QuadroJanela m_janela;
    Tdm &m_principal;
    QString m_ano;
    std::unique_ptr<JanelaPrintPresenter> m_presenter;
    std::unique_ptr<TdmBase> m_modulo;
    PainelPeriodo *m_periodo = nullptr;
    bool m_calculando = false;
};
