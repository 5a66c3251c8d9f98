#pragma once

#include "LoteQuadros.h"
#include "TFrmVisualizaRelatorio.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class PainelPeriodo;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TEvDateEdit;
class TFrmProgressoLote;
class Tdm;
struct DefinicaoQuadro;

// The period window of a batch: the statements ticked in the list (and the period check, when
// ticked), quarter or dates, unit, and where they go: one preview holding them all in list
// order, or a folder with one PDF per statement and one workbook. The signatures are settled
// before anything is computed, here, asking the user at most once; then the batch is computed
// and written off the interface thread behind a progress window with "Cancelar". It opens with
// the period and unit last used for the exercise and keeps the one it issues (PeriodoLembrado).
class TFrmLote : public QDialog {
    Q_OBJECT
public:
    TFrmLote(Tdm &modulo, QList<const DefinicaoQuadro *> quadros, bool conferencia = false,
        QWidget *parent = nullptr);
    ~TFrmLote() override;

    QLabel *header = nullptr;
    QLabel *lblQuadros = nullptr;
    QComboBox *cbMesRef = nullptr;
    TEvDateEdit *evDataIni = nullptr;
    TEvDateEdit *evDataFim = nullptr;
    QRadioButton *rbUnidade1 = nullptr;
    QRadioButton *rbUnidade1000 = nullptr;
    QRadioButton *rbVisualizar = nullptr;
    QRadioButton *rbPasta = nullptr;
    QLineEdit *edPasta = nullptr;
    QPushButton *btnPasta = nullptr;
    QPushButton *BtnEmitir = nullptr;
    QPushButton *btncancel = nullptr;

    QString ano() const { return m_ano; }
    Unidade unidade() const;
    // The files the last batch wrote to the folder.
    QStringList arquivos() const { return m_arquivos; }
    // The preview the last batch opened, while it is open.
    TFrmVisualizaRelatorio *preview() const { return m_preview; }

    // Shows a message to the user; when empty a message box does. The tests answer here.
    std::function<void(const QString &texto)> OnMensagem;
    // Heard with the progress window just before the batch starts (the tests cancel there).
    std::function<void(TFrmProgressoLote &janela)> OnProgresso;

public slots:
    void BtnEmitirClick();

private:
    void mensagem(const QString &texto);
    // Shows a refused period and puts the cursor on the date it is about.
    void recusa(const QString &texto, std::optional<CampoPeriodo> campo);
    QString escolhePasta();
    void buildLayout();
    LoteQuadros::Pedido pedido() const;

    Tdm &m_modulo;
    QList<const DefinicaoQuadro *> m_quadros;
    bool m_conferencia = false;
    QString m_ano;
    PainelPeriodo *m_periodo = nullptr;
    QStringList m_arquivos;
    QPointer<TFrmVisualizaRelatorio> m_preview;
};
