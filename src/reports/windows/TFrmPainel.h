#pragma once

#include "painel/PainelExercicio.h"

#include <QDialog>
#include <QList>
#include <exception>
#include <functional>
#include <optional>

class QChartView;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class TEvDateEdit;
class Tdm;

// "Painel do exercício": where each legal minimum of the exercise stands month by month, up to
// the chosen date. The figures table (one tab per minimum, a row per month, the sentence below)
// sits beside the charts: per minimum the percentage applied by month at each stage against the
// minimum line, and the revenues with what was applied of them. The computation runs on a thread
// of its own behind the wait window, whose "Cancelar" stops it on the database; the printed
// panel (PDF) and the workbook sheet are written from what the window shows.
class TFrmPainel : public QDialog {
    Q_OBJECT
public:
    // Computes the panel of a request on the given database (on a worker thread), telling the
    // index of each month (0: January) before it is computed.
    using Calculo = std::function<PainelExercicio(
        Tdm &modulo, const PedidoCalculo &pedido, const std::function<void(int mes)> &aoCalcularMes)>;
    // The program's: one computation over one snapshot of the database, stopped by a cancel of
    // the connection.
    static Calculo calculoDoBanco();

    explicit TFrmPainel(Tdm &principal, QWidget *parent = nullptr, Calculo calculo = calculoDoBanco());
    ~TFrmPainel() override;

    // Shows the window modally over `parent`.
    static void executa(Tdm &principal, QWidget *parent = nullptr);

    TEvDateEdit *evAte = nullptr;
    QRadioButton *rbUnidade1 = nullptr;
    QRadioButton *rbUnidade1000 = nullptr;
    QPushButton *btnCalcular = nullptr;
    QPushButton *btnPdf = nullptr;
    QPushButton *btnPlanilha = nullptr;
    QPushButton *btnFechar = nullptr;
    QTabWidget *abas = nullptr; // one figures table per minimum
    QLabel *lblSituacao = nullptr;
    QLabel *lblNota = nullptr;

    QList<QTableWidget *> tabelas() const { return m_tabelas; }
    QList<QChartView *> graficos() const { return m_graficos; }
    const std::optional<PainelExercicio> &painel() const { return m_painel; }

    // Shows a computed panel (what "Calcular" ends with).
    void mostra(const PainelExercicio &painel);

    // The file to write, asked of the user when empty; the tests answer here.
    std::function<QString(const QString &titulo, const QString &sugestao, const QString &filtro)>
        OnEscolheArquivo;
    // Shows a message to the user; when empty a message box does.
    std::function<void(const QString &texto)> OnMensagem;
    // Shows an error of the computation; when empty a message box does.
    std::function<void(QWidget *parent, const std::exception &error)> OnErro;

    bool calculando() const { return m_calculando; }

public slots:
    void calcular();
    void gravaPdf();
    void gravaPlanilha();

protected:
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    void montaJanela();
    PedidoCalculo pedido() const;
    // The file to write the panel to; empty before there is a panel or when the user gives up.
    QString escolheArquivo(const QString &titulo, const QString &extensao, const QString &filtro);
    void mensagem(const QString &texto);

    Tdm &m_principal;
    Calculo m_calculo;
    QString m_ano;
    std::optional<PainelExercicio> m_painel;
    QList<QTableWidget *> m_tabelas;
    QList<QChartView *> m_graficos;
    bool m_calculando = false;
};
