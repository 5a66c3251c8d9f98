#pragma once

#include "PedidoCalculo.h"

#include <QString>
#include <QWidget>

class QButtonGroup;
class QComboBox;
class QLayout;
class QRadioButton;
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

    // A box as the period windows draw them, for the windows' own boxes too.
    static QWidget *grupo(const QString &titulo, QLayout *conteudo, QWidget *parent);
    static QString corCabecalho();

    QComboBox *cbMesRef = nullptr;
    TEvDateEdit *evDataIni = nullptr;
    TEvDateEdit *evDataFim = nullptr;
    QRadioButton *rbUnidade1 = nullptr;
    QRadioButton *rbUnidade1000 = nullptr;
    QButtonGroup *grUnid = nullptr; // each button's id is its unit's value

private:
    QString m_ano;
};
