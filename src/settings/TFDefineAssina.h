#pragma once

#include <QDialog>
#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class Tdm;

// "Configurar Assinaturas": the three signature blocks of the reports (left, centre, right) of
// each company, kept in the main data module's CdsAssinatura and stored as one file for all
// companies. A block can be filled from the officials of the company table.
class TFDefineAssina : public QDialog {
    Q_OBJECT

public:
    enum Posicao { ESQ = 0, CEN = 1, DIR = 2, Todas = -1 };

    explicit TFDefineAssina(Tdm &module, QWidget *parent = nullptr);
    ~TFDefineAssina() override; // FormDestroy: closes cdsAux and CdsAssinatura

    // The menu's way in: creates the window, shows it modally and frees it.
    static void executa(Tdm &module, QWidget *parent = nullptr);
    // Installs on the module the question of the signature check ("Definir Assinaturas?") and
    // this window as what a "yes" opens.
    static void instalaNo(Tdm &module);

    // Opens on this company (any way of writing its number) instead of the consolidated one.
    void abreNaEmpresa(const QString &codigo);
    // The window's title: the program, what the window is for, and the version.
    static QString titulo();

    QString VarCodEMP;

    QComboBox *cboEmp = nullptr;
    std::array<QCheckBox *, 3> Check {}; // CheckESQ, CheckCEN, CheckDIR
    std::array<QComboBox *, 3> ComboTipo {}; // ComboTipoESQ, ...
    std::array<QLineEdit *, 3> EdtNome {}; // EdtNomeESQ, ...
    std::array<QLineEdit *, 3> EdtCargo {};
    std::array<QLineEdit *, 3> EdtCpf {};
    QPushButton *btnconfirma = nullptr;
    QPushButton *rzbitbtn3 = nullptr;

    void FormShow();
    void cboEmpChange();
    void ComboTipoChange(const QString &texto, Posicao posicao);
    void BtnConfirmaClick();
    // The blocks from the stored configuration of VarCodEMP; presets only when all are shown.
    void MostraBlocos(Posicao posicao);

protected:
    void showEvent(QShowEvent *event) override;
    // Every message box of the window goes through here, so that a test can answer it.
    virtual void mostraMensagem(const QString &titulo, const QString &texto);

private:
    void montaBloco(int posicao, const QString &titulo, QHBoxLayout *blocos);
    void mostraErro(const std::exception &error);
    static QString codigoDoItem(const QString &item); // the company number of a list entry

    QString m_empresaInicial;

    Tdm &m_dm;
};
