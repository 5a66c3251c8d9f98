/*
 * Builds the Quadro 2 parameter window: a coloured heading, two radio buttons in a QButtonGroup
 * with ids 0 and 1, and a "Sair" button. Every time the window is shown, the stored key is read
 * from the INI file and the matching button is checked. Sair writes the choice back and closes
 * with accept. If the write throws EnsinoError, an error box is shown and the window stays open.
 */
#include "TfrmParamentros.h"

#include "EnsinoError.h"
#include "IniFile.h"
#include "MensagemTexto.h"
#include "funcoes.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
const QString Secao = u"ENSINOMERUVA"_s;
const QString Chave = u"QUADRO2"_s;
} // namespace

// Only the title hint is kept on a customized frame, which asks for a title bar without the usual
// system buttons. An empty iniFile falls back to ArquivoIni().
TfrmParamentros::TfrmParamentros(const QString &iniFile, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_iniFile(iniFile.isEmpty() ? ArquivoIni() : iniFile)
{
    setObjectName(u"frmParamentros"_s);
    setWindowTitle(u"Parâmetros"_s);
    setFixedSize(365, 185);

    Panel1 = new QLabel(u"Parâmetro para o Quadro 2"_s, this);
    Panel1->setObjectName(u"Panel1"_s);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setAutoFillBackground(true);
    QPalette palette = Panel1->palette();
    palette.setColor(QPalette::Window, QColor(0, 127, 127));
    palette.setColor(QPalette::WindowText, Qt::white);
    Panel1->setPalette(palette);
    QFont font(u"Tahoma"_s, 10);
    font.setBold(true);
    Panel1->setFont(font);
    Panel1->setMinimumHeight(32);

    RadioGroup1 = new QGroupBox(u" Valores da Previsão "_s, this);
    RadioGroup1->setObjectName(u"RadioGroup1"_s);
    m_itens = new QButtonGroup(this);
    auto *itens = new QVBoxLayout(RadioGroup1);
    const QStringList captions { u"por Orçamento"_s, u"por Cronograma de Arrecadação"_s };
    // Button ids equal the caption indexes, so id 0 is by budget and 1 is by collection schedule.
    // No button starts checked, so checkedId is -1 until FormShow runs.
    for (int i = 0; i < captions.size(); ++i) {
        auto *item = new QRadioButton(captions.at(i), RadioGroup1);
        item->setObjectName(u"RadioGroup1Item%1"_s.arg(i));
        m_itens->addButton(item, i);
        itens->addWidget(item);
    }

    Button1 = new QPushButton(u"Sair"_s, this);
    Button1->setObjectName(u"Button1"_s);
    connect(Button1, &QPushButton::clicked, this, &TfrmParamentros::Button1Click);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Button1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(Panel1);
    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 0, 8, 0);
    corpo->addWidget(RadioGroup1);
    corpo->addLayout(botoes);
    layout->addLayout(corpo);
}

void TfrmParamentros::executa(QWidget *parent)
{
    TfrmParamentros window(QString(), parent);
    window.exec();
}

int TfrmParamentros::itemIndex() const
{
    return m_itens->checkedId();
}

// An index with no button, such as -1 or 2, changes nothing and leaves the current check in place.
void TfrmParamentros::setItemIndex(int index)
{
    if (QAbstractButton *item = m_itens->button(index))
        item->setChecked(true);
}

// FormShow runs before the base show, so the stored value is reloaded each time the window
// appears.
void TfrmParamentros::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TfrmParamentros::FormShow()
{
    const QString value = IniFile(m_iniFile).readString(Secao, Chave);
    // Case matters: only a capital "O" (or nothing) means by budget.
    setItemIndex(value.isEmpty() || value == u"O" ? 0 : 1);
}

// Any index other than 1 writes "O", including -1 when nothing is checked. Only EnsinoError is
// caught; any other exception leaves this method.
void TfrmParamentros::Button1Click()
{
    try {
        IniFile(m_iniFile).writeString(Secao, Chave, itemIndex() == 1 ? u"C"_s : u"O"_s);
    } catch (const EnsinoError &error) {
        mostraErro(error.message());
        return; // the window stays open, the choice still on screen
    }
    accept();
}

void TfrmParamentros::mostraErro(const QString &texto)
{
    mensagemTexto(this, QMessageBox::Critical, u"Erro"_s, texto);
}
