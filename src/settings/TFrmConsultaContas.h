#pragma once

#include <QDialog>
#include <memory>

class ConsultaContasModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class SqlClientDataSet;
class TEvDateEdit;
class Tdm;

// "Consulta Contas do Plano de Contas": the journal grouped by account, date, function,
// sub-function, resource group, binding group and code and category, with the committed amount
// of each group and their total, narrowed by the filter bar. Reads only.
class TFrmConsultaContas : public QDialog {
    Q_OBJECT

public:
    explicit TFrmConsultaContas(Tdm &module, QWidget *parent = nullptr);
    ~TFrmConsultaContas() override;

    // The menu's way in: creates the window, shows it modally and frees it.
    static void executa(Tdm &module, QWidget *parent = nullptr);

    SqlClientDataSet &cdsConsulta() { return *m_cdsConsulta; }
    ConsultaContasModel *model() const { return m_model; }
    QTableView *grid() const { return DBGrid1; }
    QString totalText() const;
    QString statusText() const;

    QLineEdit *edConta = nullptr;
    QLineEdit *edCatec = nullptr;
    TEvDateEdit *evDtINI = nullptr;
    TEvDateEdit *EvDtFIM = nullptr;
    QLineEdit *edFuncao = nullptr;
    QLineEdit *edSub1 = nullptr;
    QLineEdit *edSub2 = nullptr;
    QLineEdit *edFon = nullptr;
    QLineEdit *edVinGrupo = nullptr;
    QLineEdit *edVinGodigo = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *btnPlanilha = nullptr; // "Exportar planilha": the grid as a spreadsheet

public slots:
    void BitBtn1Click(); // "Pesquisa"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Every message box of the window goes through here, so that a test can answer it.
    virtual void mostraMensagem(const QString &titulo, const QString &texto);

private:
    void edSub1Exit();
    void ajustaColunas();
    QWidget *buildFilterBar();

    Tdm *m_module;
    std::unique_ptr<SqlClientDataSet> m_cdsConsulta;
    ConsultaContasModel *m_model = nullptr;
    QTableView *DBGrid1 = nullptr;
    QLabel *m_total = nullptr;
    QLabel *StatusBar1 = nullptr;
    QList<QWidget *> m_filtros;
};
