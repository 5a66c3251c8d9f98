#pragma once

#include "CalculoPeriodo.h"
#include "PedidoCalculo.h"

#include <QString>
#include <QWidget>
#include <optional>

class QButtonGroup;
class QComboBox;
class QDialog;
class QLabel;
class QLayout;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class TEvDateEdit;

// The period a computation asks for, as every period window shows it: a quarter of the
// exercise that fills both dates, the dates themselves, and the unit, each in a box with its
// title on a bar in the header colour.
class PainelPeriodo : public QWidget {
    Q_OBJECT

public:
    explicit PainelPeriodo(QWidget *parent);

    // The exercise year: the quarters' dates, and the year of a date typed without one.
    void setAno(const QString &ano);
    // Fills both dates with quarter `indice` (0 to 3) of the exercise.
    void preencheTrimestre(int indice);

    Unidade unidade() const;
    void setUnidade(Unidade unidade);

    // The request these controls make, for the exercise year given to setAno.
    PedidoCalculo pedido(EstrategiaCalculo estrategia) const;
    // The control of the date a refusal is about.
    TEvDateEdit *campo(CampoPeriodo campo) const;
    // The refusal of dates left empty, checked before the dates are read: nothing else can be
    // said of a period without both ends.
    std::optional<CalculoPeriodo::Recusa> recusaDataVazia() const;
    static QString mensagemIntervaloInvalido();

    // The panel of `janela`, whose fields of the same names point at the panel's controls (the
    // tests and the windows reach them there).
    template <typename Janela> static PainelPeriodo *de(Janela &janela)
    {
        auto *painel = new PainelPeriodo(&janela);
        janela.cbMesRef = painel->cbMesRef;
        janela.evDataIni = painel->evDataIni;
        janela.evDataFim = painel->evDataFim;
        janela.rbUnidade1 = painel->rbUnidade1;
        janela.rbUnidade1000 = painel->rbUnidade1000;
        return painel;
    }

    // A box as the period windows draw them, for the windows' own boxes too.
    static QWidget *grupo(const QString &titulo, QLayout *conteudo, QWidget *parent);
    static QString corCabecalho();
    // The parts of every period window around the panel: the header bar, the default button
    // that starts the work, "Sair", and the window's layout (the header across the top, then
    // `corpo` within side margins).
    static QLabel *cabecalho(const QString &texto, int alturaMinima, QWidget *janela);
    static QPushButton *botaoPrincipal(const QString &texto, const QString &nome, QWidget *janela);
    static QPushButton *botaoSair(QDialog *janela);
    static void monta(QDialog *janela, QLabel *cabecalho, QVBoxLayout *corpo);

    QComboBox *cbMesRef = nullptr;
    TEvDateEdit *evDataIni = nullptr;
    TEvDateEdit *evDataFim = nullptr;
    QRadioButton *rbUnidade1 = nullptr;
    QRadioButton *rbUnidade1000 = nullptr;
    QButtonGroup *grUnid = nullptr; // each button's id is its unit's value

private:
    QString m_ano;
};
