#pragma once

#include <QMainWindow>
#include <functional>

class QLabel;
class QMdiArea;
class QToolButton;
class QFrame;
class TEvFocusColor;
class Tdm;

// The main window: banner, the "Ensino" group with "Demonstrativos", the menu and the status
// bar; the statement list opens inside it as a maximised child window.
class TFrmPrincipalEnsino : public QMainWindow {
    Q_OBJECT
public:
    // modulo: the database the program opened; null shows the window without one (no client
    // in the status bar, no bank-account completion).
    explicit TFrmPrincipalEnsino(QStringList arguments, Tdm *modulo = nullptr, QWidget *parent = nullptr);

    static constexpr int StatusPanelCount = 5;
    QString statusPanelText(int panel) const;
    QMdiArea *mdiArea() const { return m_mdiArea; }
    QToolButton *demonstrativosButton() const { return SpeedButton9; }
    QToolButton *closeButton() const { return SpeedButton1; }

    // Windows that the main window opens but other parts of the program provide. A factory left
    // empty keeps its menu item out of the menu.
    struct WindowFactories {
        std::function<QWidget *()> statementList; // child window of the MDI area
        std::function<void()> bankAccountCompletion; // ACERTA_CONTAS_BANCARIA
        std::function<void()> quadro2Parameters; // "Configuração para o Quadro 2"
        std::function<void()> signatures; // "Configurar Assinaturas"
        std::function<void()> accountConsultation; // "Consulta"
        std::function<void()> exercisePanel; // "Painel do exercício"
    };
    void setWindowFactories(WindowFactories factories);

    void FormShow();

public slots:
    void SpeedButton9Click(); // "Demonstrativos"
    void SpeedButton1Click(); // close button

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildBanner();
    void buildLeftPanel();
    void buildStatusBar();
    void buildMenu();
    bool journalRowsWithoutBankAccount() const;

    QStringList m_arguments;
    Tdm *m_modulo = nullptr;
    WindowFactories m_factories;
    QMdiArea *m_mdiArea = nullptr;
    QFrame *PBase = nullptr;
    QFrame *PMenu = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *SpeedButton9 = nullptr;
    QLabel *m_statusPanels[StatusPanelCount] = {};
    TEvFocusColor *EvFocusColor1 = nullptr; // highlights the focused edit in every window
    bool m_shown = false;
};
