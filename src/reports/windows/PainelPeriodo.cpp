/*
 * Builds the period panel shared by the period windows: a quarter combo that fills both date
 * edits, the two dates, and a unit radio pair whose ids are the unit values. It also supplies the
 * static helpers that give every period window the same boxes, header bar, buttons and layout.
 * setAno must come before a quarter is picked or a request is made, because both read the stored
 * year.
 */
#include "PainelPeriodo.h"

#include "TEvDateEdit.h"

#include <QButtonGroup>
#include <QColor>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

PainelPeriodo::PainelPeriodo(QWidget *parent)
    : QWidget(parent)
{
    cbMesRef = new QComboBox(this);
    cbMesRef->setObjectName(u"cbMesRef"_s);
    cbMesRef->addItems({ u"1 - Janeiro - Fevereiro - Março"_s, u"2 - Abril - Maio - Junho"_s,
        u"3 - Julho -  Agosto - Setembro"_s, u"4 - Outubro - Novembro - Dezembro"_s });
    // No quarter shows as chosen until the user picks one.
    cbMesRef->setCurrentIndex(-1);
    // activated fires only on the user's own choice, so setting the dates by other means leaves
    // the combo alone.
    connect(cbMesRef, &QComboBox::activated, this, &PainelPeriodo::preencheTrimestre);
    auto *trimestre = new QHBoxLayout;
    trimestre->addWidget(cbMesRef);

    evDataIni = new TEvDateEdit(this);
    evDataIni->setObjectName(u"evDataIni"_s);
    evDataIni->setShowButton(true);
    evDataFim = new TEvDateEdit(this);
    evDataFim->setObjectName(u"evDataFim"_s);
    evDataFim->setShowButton(true);
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(evDataIni, 1);
    auto *ate = new QLabel(u"até"_s, this);
    ate->setAlignment(Qt::AlignCenter);
    periodo->addWidget(ate);
    periodo->addWidget(evDataFim, 1);

    rbUnidade1 = new QRadioButton(u"R$1"_s, this);
    rbUnidade1000 = new QRadioButton(u"R$1000"_s, this);
    grUnid = new QButtonGroup(this);
    grUnid->setObjectName(u"grUnid"_s);
    // The button ids are the unit's enum values, so unidade() and setUnidade() convert through
    // checkedId and button(id).
    grUnid->addButton(rbUnidade1, static_cast<int>(Unidade::Real));
    grUnid->addButton(rbUnidade1000, static_cast<int>(Unidade::Milhar));
    rbUnidade1->setChecked(true);
    auto *unidade = new QGridLayout;
    unidade->addWidget(rbUnidade1, 0, 0);
    unidade->addWidget(rbUnidade1000, 0, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(grupo(u"Trimestre de Referência"_s, trimestre, this));
    layout->addWidget(grupo(u"Por Período"_s, periodo, this));
    layout->addWidget(grupo(u"Unidade"_s, unidade, this));
}

void PainelPeriodo::setAno(const QString &ano)
{
    m_ano = ano;
    // A year that is not a number gives 0 here.
    for (TEvDateEdit *edit : { evDataIni, evDataFim })
        edit->setAnoPadrao(ano.toInt());
}

void PainelPeriodo::preencheTrimestre(int indice)
{
    if (indice < 0 || indice > 3)
        return;
    // The quarter's first month is 1 + 3 × index: index 0 gives January and index 3 gives October.
    // A year of 0, from an empty or non-numeric exercise, makes the date invalid, and both edits
    // are left as they were.
    const QDate inicio(m_ano.toInt(), 1 + 3 * indice, 1);
    if (!inicio.isValid())
        return;
    evDataIni->setDate(inicio);
    // The day before the first day of the month after the quarter.
    evDataFim->setDate(inicio.addMonths(3).addDays(-1));
}

Unidade PainelPeriodo::unidade() const
{
    // Any id other than the thousands id, including -1 when no button is checked, reads as R$1.
    return grUnid->checkedId() == static_cast<int>(Unidade::Milhar) ? Unidade::Milhar : Unidade::Real;
}

void PainelPeriodo::setUnidade(Unidade unidade)
{
    grUnid->button(static_cast<int>(unidade))->setChecked(true);
}

PedidoCalculo PainelPeriodo::pedido(EstrategiaCalculo estrategia) const
{
    // The dates are read as the edits hold them. recusaDataVazia is what tells whether either is
    // empty.
    return { evDataIni->date(), evDataFim->date(), unidade(), estrategia, m_ano };
}

TEvDateEdit *PainelPeriodo::campo(CampoPeriodo campo) const
{
    switch (campo) {
    case CampoPeriodo::Inicio:
        break;
    case CampoPeriodo::Fim:
        return evDataFim;
    }
    // Inicio, and any value the switch does not list, lead to the start date.
    return evDataIni;
}

std::optional<CalculoPeriodo::Recusa> PainelPeriodo::recusaDataVazia() const
{
    if (evDataIni->DateEmpty() || evDataFim->DateEmpty())
        return CalculoPeriodo::Recusa { mensagemIntervaloInvalido(), CampoPeriodo::Inicio };
    return std::nullopt;
}

QString PainelPeriodo::mensagemIntervaloInvalido()
{
    return u"É Necessário Informar um intervalo Válido!"_s;
}

QString PainelPeriodo::corCabecalho()
{
    return QColor(0, 128, 127).name();
}

QWidget *PainelPeriodo::grupo(const QString &titulo, QLayout *conteudo, QWidget *parent)
{
    auto *caixa = new QFrame(parent);
    caixa->setObjectName(u"grupo"_s);
    // The object name limits the border and background to the frame itself, so its child widgets
    // do not inherit them.
    caixa->setStyleSheet(u"QFrame#grupo { border: 1px solid %1; background: white; }"_s.arg(corCabecalho()));
    auto *barra = new QLabel(titulo, caixa);
    barra->setStyleSheet(
        u"background: %1; color: white; font-weight: bold; padding: 3px 6px;"_s.arg(corCabecalho()));
    auto *layout = new QVBoxLayout(caixa);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(barra);
    auto *corpo = new QWidget(caixa);
    // The content layout is placed on a body widget below the title bar, with margins that keep it
    // off the border.
    corpo->setLayout(conteudo);
    conteudo->setContentsMargins(10, 8, 10, 8);
    layout->addWidget(corpo);
    return caixa;
}

QLabel *PainelPeriodo::cabecalho(const QString &texto, int alturaMinima, QWidget *janela)
{
    auto *header = new QLabel(texto, janela);
    header->setObjectName(u"PCabecalho"_s);
    // Plain text, so a title is never read as rich text.
    header->setTextFormat(Qt::PlainText);
    header->setAlignment(Qt::AlignCenter);
    header->setMinimumHeight(alturaMinima);
    header->setStyleSheet(
        u"background: %1; color: white; font-weight: bold; font-size: 10pt; padding: 8px;"_s.arg(
            corCabecalho()));
    return header;
}

QPushButton *PainelPeriodo::botaoPrincipal(const QString &texto, const QString &nome, QWidget *janela)
{
    auto *botao
        = new QPushButton(janela->style()->standardIcon(QStyle::SP_FileDialogDetailedView), texto, janela);
    botao->setObjectName(nome);
    // As the default button, it is the one Enter presses in the dialog.
    botao->setDefault(true);
    botao->setMinimumWidth(96);
    return botao;
}

QPushButton *PainelPeriodo::botaoSair(QDialog *janela)
{
    auto *botao
        = new QPushButton(janela->style()->standardIcon(QStyle::SP_DialogCloseButton), u"Sair"_s, janela);
    botao->setObjectName(u"btncancel"_s);
    // Not auto-default, so Enter never leaves the window by way of this button.
    botao->setAutoDefault(false);
    botao->setMinimumWidth(96);
    QObject::connect(botao, &QPushButton::clicked, janela, &QDialog::reject);
    return botao;
}

void PainelPeriodo::monta(QDialog *janela, QLabel *cabecalho, QVBoxLayout *corpo)
{
    auto *layout = new QVBoxLayout(janela);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->setSpacing(10);
    layout->addWidget(cabecalho);
    corpo->setContentsMargins(12, 0, 12, 0);
    corpo->setSpacing(10);
    // The stretch factor of 1 gives the body any height left over below the header.
    layout->addLayout(corpo, 1);
}
