#pragma once

#include <QDialog>
#include <QString>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// "Parâmetros": the Quadro 2 forecast option of this workstation, key "QUADRO2" of section
// "ENSINOMERUVA" of the configuration file. "O" (or nothing) means by budget, anything else by
// collection schedule. "Sair" stores the choice, changed or not, and closes.
class TfrmParamentros : public QDialog {
    Q_OBJECT

public:
    // iniFile empty: the suite's configuration file (ArquivoIni()).
    explicit TfrmParamentros(const QString &iniFile = {}, QWidget *parent = nullptr);

    // The menu's way in: creates the window, shows it modally and frees it.
    static void executa(QWidget *parent = nullptr);

    QString iniFile() const { return m_iniFile; }
    int itemIndex() const; // 0 "por Orçamento", 1 "por Cronograma de Arrecadação"
    void setItemIndex(int index);
    QPushButton *button1() const { return Button1; }

    void FormShow();

public slots:
    void Button1Click(); // "Sair"

protected:
    void showEvent(QShowEvent *event) override;
    // Every message box of the window goes through here, so that a test can answer it.
    virtual void mostraErro(const QString &texto);

private:
    QString m_iniFile;
    QLabel *Panel1 = nullptr;
    QGroupBox *RadioGroup1 = nullptr;
    QButtonGroup *m_itens = nullptr;
    QPushButton *Button1 = nullptr;
};
