#pragma once

#include "DetalheValor.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <variant>

class LancamentosModel;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QThread;
class QWidget;

// "Lançamentos de <statement> — <line>": the journal rows behind one printed amount, grouped by
// the part of the amount they make, with the rows' total beside the amount as printed, the
// conditions of each part in words, and the exports (workbook and CSV). A sum that does not
// reach the amount is said in red above the grid, never left to a silent list. The rows are
// computed on a thread of their own while the window says so; the grid takes them a page at a
// time.
class TFrmLancamentosValor : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLancamentosValor(QWidget *parent = nullptr);
    ~TFrmLancamentosValor() override;

    // The rows, or why the amount has none to show (a percentage, a figure not from the journal).
    using Resposta = std::variant<DetalheValor, QString>;
    // Computes the rows with `calculo` on a thread of its own and shows them; `cancela` (may be
    // empty) stops it when the window closes first. What it throws is shown in the window.
    void calcula(std::function<Resposta()> calculo, std::function<void()> cancela = {});
    bool calculando() const { return m_linha != nullptr; }

    // The amount's text as the report shows it: a computation that comes to another amount
    // says that the journal changed since the report was printed.
    void setImpressoNaVista(const QString &texto) { m_naVista = texto; }

    void mostra(DetalheValor detalhe);
    const DetalheValor *detalhe() const { return m_detalhe.get(); }

    bool exportarPlanilha(const QString &arquivo);
    bool exportarCsv(const QString &arquivo);
    QString nomeProposto() const; // the exports' file name, without extension

    // Opens the window in front of the preview, which stays modal underneath.
    void abre();

    LancamentosModel *modelo() const { return m_modelo; }
    QTableView *grade() const { return m_grade; }

public slots:
    void exportarPlanilhaComo();
    void exportarCsvComo();

protected:
    // Overridable so that the tests answer for the user.
    virtual QString escolheArquivo(const QString &titulo, const QString &proposto, const QString &filtro);
    virtual void mensagem(const QString &texto);

    void reject() override;

private:
    // How the rows are written to a file: the sheet or the CSV (false and the reason on failure).
    using Gravacao = bool (*)(const DetalheValor &detalhe, const QString &arquivo, QString *erro);
    void exportaComo(const QString &titulo, const QString &extensao, const QString &filtro, Gravacao grava);
    bool exporta(Gravacao grava, const QString &arquivo);
    void terminaCalculo(
        std::shared_ptr<const DetalheValor> detalhe, const QString &erro, const QString &recusa = {});
    void marcaCabecalhos(int de, int ate); // spans the parts' heading rows across the grid
    void dimensiona();

    std::shared_ptr<const DetalheValor> m_detalhe;
    QString m_naVista;
    QThread *m_linha = nullptr;
    std::function<void()> m_cancela;

    QLabel *m_titulo = nullptr;
    QLabel *m_coluna = nullptr;
    QLabel *m_impresso = nullptr;
    QLabel *m_total = nullptr;
    QLabel *m_quantos = nullptr;
    QLabel *m_divergencia = nullptr;
    QLabel *m_mudou = nullptr;
    QWidget *m_calculando = nullptr;
    QProgressBar *m_progresso = nullptr;
    QLabel *m_erro = nullptr;
    QLabel *m_recusa = nullptr;
    QPlainTextEdit *m_condicoes = nullptr;
    QTableView *m_grade = nullptr;
    LancamentosModel *m_modelo = nullptr;
    QPushButton *m_exportaPlanilha = nullptr;
    QPushButton *m_exportaCsv = nullptr;
};
