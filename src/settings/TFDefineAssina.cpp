/*
 * A dialog that edits, for each entity, the three signatures printed on reports (left, centre and
 * right): whether each is shown, the name, position and CPF, and which preset it came from.
 * Showing the dialog loads the entity list and the saved signatures. Choosing an entity reloads
 * the blocks from the signature dataset, and choosing a preset in a block copies that officer's
 * data from the entity's record. Confirm writes all three blocks into the entity's row and saves
 * the dataset to its file. VarCodEMP holds the entity being edited ("0" for the consolidated
 * entry), and every load and save is keyed on it.
 */
#include "TFDefineAssina.h"

#include "EnsinoError.h"
#include "MensagemTexto.h"
#include "Tdm.h"
#include "VersaoExe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Both arrays are indexed by position (ESQ, CEN, DIR). Sufixo names each block's widgets, and
// Campo names the dataset columns, e.g. NOME_ESQUERDA for the left name.
const std::array<QString, 3> Sufixo { u"ESQ"_s, u"CEN"_s, u"DIR"_s };
const std::array<QString, 3> Campo { u"ESQUERDA"_s, u"CENTRO"_s, u"DIREITA"_s };

// The presets in the order of the lists (index 1 onwards): the column suffix of the name and
// CPF, and that of the position.
struct Preset {
    QString texto;
    QString sufixo;
    QString sufixoCargo;
};
// The combo lists these after a blank item, so the index saved as TIPO_ is 0 for none and 1 to 5
// for these entries in this order. Reordering them changes what saved rows mean.
const std::array<Preset, 5> Presets { {
    { u"AUTORIDADE"_s, u"AUTORID"_s, u"AUTORID"_s },
    { u"CONTADOR"_s, u"CONT"_s, u"CONTADOR"_s },
    { u"TESOUREIRO"_s, u"TESOU"_s, u"TESOU"_s },
    { u"AUTORIZADOR DE DESPESA"_s, u"ORDENA"_s, u"ORDENA"_s },
    { u"SECRETÁRIO DE FINANÇAS"_s, u"FINAN"_s, u"FINAN"_s },
} };

// Only user edits trigger this, so text set from code is left as given. The early return avoids
// resetting text that is already uppercase.
void forcaMaiusculas(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &texto) {
        const QString maiusculas = texto.toUpper();
        if (maiusculas == texto)
            return;
        // setText moves the caret to the end, so its position is saved and put back.
        const int cursor = edit->cursorPosition();
        edit->setText(maiusculas);
        edit->setCursorPosition(cursor);
    });
}

} // namespace

TFDefineAssina::TFDefineAssina(Tdm &module, QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint)
    , m_dm(module)
{
    setObjectName(u"FDefineAssina"_s);
    setFixedSize(896, 270);

    auto *titulo = new QLabel(u"   DEFINIÇÕES DE ASSINATURAS PARA RELATÓRIOS"_s, this);
    titulo->setObjectName(u"RzPanel1"_s);
    titulo->setStyleSheet(
        u"background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #006060, stop:1 #20b0b0);"
        " color: white; font-weight: bold; font-size: 11pt;"_s);
    titulo->setFixedHeight(30);

    cboEmp = new QComboBox(this);
    cboEmp->setObjectName(u"cboEmp"_s);
    cboEmp->setMinimumWidth(400);
    // activated fires only on a user choice, so filling the list in FormShow does not reload the
    // blocks.
    connect(cboEmp, &QComboBox::activated, this, [this] { cboEmpChange(); });
    auto *entidade = new QHBoxLayout;
    entidade->addWidget(new QLabel(u"Entidade:"_s, this));
    entidade->addWidget(cboEmp);
    entidade->addStretch();

    auto *blocos = new QHBoxLayout;
    montaBloco(ESQ, u"Assinatura da Esquerda"_s, blocos);
    montaBloco(CEN, u"Assinatura do Centro"_s, blocos);
    montaBloco(DIR, u"Assinatura da Direita"_s, blocos);

    btnconfirma = new QPushButton(u"&Confirmar"_s, this);
    btnconfirma->setObjectName(u"btnconfirma"_s);
    connect(btnconfirma, &QPushButton::clicked, this, &TFDefineAssina::BtnConfirmaClick);
    rzbitbtn3 = new QPushButton(u"Fecha&r"_s, this);
    rzbitbtn3->setObjectName(u"rzbitbtn3"_s);
    connect(rzbitbtn3, &QPushButton::clicked, this, &QDialog::reject);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnconfirma);
    botoes->addWidget(rzbitbtn3);

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(6, 2, 6, 4);
    corpo->setSpacing(2);
    corpo->addLayout(entidade);
    corpo->addLayout(blocos);
    corpo->addLayout(botoes);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(titulo);
    layout->addLayout(corpo);
}

void TFDefineAssina::montaBloco(int posicao, const QString &titulo, QHBoxLayout *blocos)
{
    const QString sufixo = Sufixo.at(size_t(posicao));
    auto *painel = new QFrame(this);
    painel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *cabecalho = new QLabel(titulo, painel);
    cabecalho->setAlignment(Qt::AlignCenter);
    QFont negrito = cabecalho->font();
    negrito.setBold(true);
    cabecalho->setFont(negrito);

    auto *check = new QCheckBox(u"Mostrar Assinatura no Relatorio"_s, painel);
    check->setObjectName(u"Check"_s + sufixo);
    // Checked by default, which matches what MostraBlocos shows for an entity with no saved row.
    check->setChecked(true);

    auto *tipo = new QComboBox(painel);
    tipo->setObjectName(u"ComboTipo"_s + sufixo);
    // The blank first item means no preset; choosing it restores the block from the saved row.
    tipo->addItem(QString());
    for (const Preset &preset : Presets)
        tipo->addItem(preset.texto);
    // The block's position is captured, so a choice here changes only its own block.
    connect(tipo, &QComboBox::activated, this,
        [this, tipo, posicao] { ComboTipoChange(tipo->currentText(), Posicao(posicao)); });

    auto criaEdit = [&](const QString &nome, int tamanho) {
        auto *edit = new QLineEdit(painel);
        edit->setObjectName(nome + sufixo);
        edit->setMaxLength(tamanho);
        forcaMaiusculas(edit);
        return edit;
    };
    auto *nome = criaEdit(u"EdtNome"_s, 200);
    auto *cargo = criaEdit(u"EdtCargo"_s, 200);
    auto *cpf = criaEdit(u"EdtCpf"_s, 20);

    auto *campos = new QFormLayout;
    campos->setContentsMargins(0, 0, 0, 0);
    campos->setVerticalSpacing(2);
    // Labels keep their whole text; the edits take the width that is left.
    campos->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    const auto rotulo = [painel](const QString &texto) {
        auto *label = new QLabel(texto, painel);
        // The minimum width keeps a label from being squeezed when the three panels share the
        // dialog's fixed width.
        label->setMinimumWidth(label->sizeHint().width());
        return label;
    };
    campos->addRow(rotulo(u"Redefinir para:"_s), tipo);
    campos->addRow(rotulo(u"Nome:"_s), nome);
    campos->addRow(rotulo(u"Cargo:"_s), cargo);
    campos->addRow(rotulo(u"CPF:"_s), cpf);
    tipo->setMinimumWidth(60);
    auto *layout = new QVBoxLayout(painel);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    layout->addWidget(cabecalho);
    layout->addWidget(check);
    layout->addLayout(campos);
    blocos->addWidget(painel, 1);

    // The widgets are stored by position, so MostraBlocos and BtnConfirmaClick can walk the three
    // blocks with one index.
    Check.at(size_t(posicao)) = check;
    ComboTipo.at(size_t(posicao)) = tipo;
    EdtNome.at(size_t(posicao)) = nome;
    EdtCargo.at(size_t(posicao)) = cargo;
    EdtCpf.at(size_t(posicao)) = cpf;
}

TFDefineAssina::~TFDefineAssina()
{
    // Closes the module's shared datasets so they do not stay open after the dialog is gone.
    m_dm.cdsAux.close();
    m_dm.CdsAssinatura.close();
}

void TFDefineAssina::executa(Tdm &module, QWidget *parent)
{
    // exec is modal: this returns only after the dialog is closed.
    TFDefineAssina window(module, parent);
    window.exec();
}

void TFDefineAssina::instalaNo(Tdm &module)
{
    Tdm *modulo = &module;
    // The module reaches the dialog only through these callbacks. The question defaults to No, and
    // only Yes counts as agreeing.
    module.perguntaDefinirAssinaturas = [modulo] {
        return mensagemTexto(nullptr, QMessageBox::Question, u"Definir Assinaturas?"_s,
                   Tdm::TextoPerguntaAssinatura(modulo->CodEmpVerificado), QMessageBox::Yes | QMessageBox::No,
                   QMessageBox::No)
            == QMessageBox::Yes;
    };
    module.AcDefineAssina = [modulo] {
        TFDefineAssina window(*modulo);
        // Opened from the question before a report: on the entity the question named.
        window.abreNaEmpresa(modulo->CodEmpVerificado);
        window.exec();
    };
}

void TFDefineAssina::showEvent(QShowEvent *event)
{
    // Only shows requested by the program reload the data; spontaneous shows from the window
    // system, such as restoring a minimised window, do not.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TFDefineAssina::FormShow()
{
    setWindowTitle(titulo());
    try {
        SqlClientDataSet &aux = m_dm.cdsAux;
        aux.close();
        aux.clearParams();
        aux.setCommandText(u"SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA"_s);
        aux.open();
        cboEmp->clear();
        // The consolidated entry is offered only when at least one entity exists; it is keyed on
        // code "0".
        if (!aux.isEmpty())
            cboEmp->addItem(u"0 - CONSOLIDADO"_s);
        for (aux.first(); !aux.eof(); aux.next())
            cboEmp->addItem(aux.asString(u"EMPRESA"_s) + u" - "_s + aux.asString(u"NOME"_s));
        cboEmp->setCurrentIndex(0);
        // The first item, the consolidated entry, is the default before the loop looks for the
        // entity the dialog was asked to open on.
        VarCodEMP = u"0"_s;
        if (!m_empresaInicial.isEmpty()) {
            // Items are compared through codigoDoItem, the same normalisation abreNaEmpresa
            // applied to the initial code.
            for (int i = 0; i < cboEmp->count(); ++i)
                if (codigoDoItem(cboEmp->itemText(i)) == m_empresaInicial) {
                    cboEmp->setCurrentIndex(i);
                    VarCodEMP = m_empresaInicial;
                    break;
                }
        }
        // The signatures are loaded before MostraBlocos looks for the entity's row in them.
        m_dm.CarregaAssinaturas();
        MostraBlocos(Todas);
    } catch (const std::exception &error) {
        mostraErro(error);
    }
}

QString TFDefineAssina::titulo()
{
    return u"Módulo Ensino - Definições de Assinaturas - Versão "_s + VersaoExe();
}

void TFDefineAssina::abreNaEmpresa(const QString &codigo)
{
    try {
        // A blank code leaves no initial entity, and a code that NormalizaCodEmp rejects by
        // throwing is dropped too.
        m_empresaInicial = codigo.trimmed().isEmpty() ? QString() : Tdm::NormalizaCodEmp(codigo);
    } catch (const std::exception &) {
        m_empresaInicial.clear(); // not a company number: the window opens as usual
    }
}

QString TFDefineAssina::codigoDoItem(const QString &item)
{
    // Entries are "number - name"; numbers of any width, not just one or two digits.
    const qsizetype separador = item.indexOf(u" - "_s);
    // An item without the separator is normalised whole; "12 - ESCOLA" gives the normalisation of
    // "12".
    return Tdm::NormalizaCodEmp(separador < 0 ? item : item.left(separador));
}

void TFDefineAssina::cboEmpChange()
{
    const QString item = cboEmp->currentText();
    try {
        // If the code cannot be normalised, the error is shown and VarCodEMP and the blocks stay
        // as they were.
        VarCodEMP = codigoDoItem(item);
        m_dm.CarregaAssinaturas();
        MostraBlocos(Todas);
    } catch (const std::exception &error) {
        mostraErro(error);
    }
}

void TFDefineAssina::MostraBlocos(Posicao posicao)
{
    ClientDataSet &cds = m_dm.CdsAssinatura;
    const bool todas = posicao == Todas;
    // An inactive dataset, or an entity with no row, gives the defaults: shown, fields empty, no
    // preset.
    const bool achou = cds.active() && cds.locate(u"COD_EMPRESA"_s, VarCodEMP);
    for (int p = 0; p < 3; ++p) {
        // For a single position only that block is refilled, and its preset combo is left alone,
        // because that call comes from choosing the blank preset.
        if (!todas && p != posicao)
            continue;
        const size_t i = size_t(p);
        const QString campo = Campo.at(i);
        if (achou) {
            Check.at(i)->setChecked(cds.value(u"FAZ_"_s + campo).toBool());
            EdtNome.at(i)->setText(cds.asString(u"NOME_"_s + campo));
            EdtCargo.at(i)->setText(cds.asString(u"CARGO_"_s + campo));
            EdtCpf.at(i)->setText(cds.asString(u"CPF_"_s + campo));
            if (todas) {
                const int tipo = cds.asInteger(u"TIPO_"_s + campo);
                // A saved preset index outside the combo's range falls back to the blank item.
                ComboTipo.at(i)->setCurrentIndex(tipo >= 0 && tipo < ComboTipo.at(i)->count() ? tipo : 0);
            }
        } else {
            Check.at(i)->setChecked(true);
            EdtNome.at(i)->clear();
            EdtCargo.at(i)->clear();
            EdtCpf.at(i)->clear();
            if (todas)
                ComboTipo.at(i)->setCurrentIndex(0);
        }
    }
}

void TFDefineAssina::ComboTipoChange(const QString &texto, Posicao posicao)
{
    if (posicao == Todas)
        return;
    if (texto.trimmed().isEmpty()) {
        MostraBlocos(posicao);
        return;
    }
    const auto preset
        = std::find_if(Presets.begin(), Presets.end(), [&](const Preset &p) { return p.texto == texto; });
    // Text that matches no preset changes nothing.
    if (preset == Presets.end())
        return;
    try {
        SqlClientDataSet &aux = m_dm.cdsAux;
        aux.close();
        // The entity's own record holds each officer's name, position and CPF under columns built
        // from the preset's suffixes: for CONTADOR these are NOME_CONT, CARGO_CONTADOR and
        // CPF_CONT.
        aux.setCommandText(u"SELECT * FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"_s);
        aux.clearParams();
        aux.setParam(u"EMPRESA"_s, VarCodEMP);
        aux.open();
        // If there is no record for the code, the block is restored as saved instead of being
        // cleared.
        if (aux.isEmpty()) {
            aux.close();
            MostraBlocos(posicao);
            return;
        }
        const size_t i = size_t(posicao);
        EdtNome.at(i)->setText(aux.asString(u"NOME_"_s + preset->sufixo));
        EdtCargo.at(i)->setText(aux.asString(u"CARGO_"_s + preset->sufixoCargo));
        EdtCpf.at(i)->setText(aux.asString(u"CPF_"_s + preset->sufixo));
        aux.close();
    } catch (const std::exception &error) {
        mostraErro(error);
    }
}

void TFDefineAssina::BtnConfirmaClick()
{
    ClientDataSet &cds = m_dm.CdsAssinatura;
    try {
        cds.open();
        // If a row exists for the entity it is edited; otherwise a new row is appended.
        if (cds.locate(u"COD_EMPRESA"_s, VarCodEMP))
            cds.edit();
        else
            cds.append();
        // The key is written on both paths so that an appended row belongs to the entity.
        cds.setValue(u"COD_EMPRESA"_s, VarCodEMP);
        for (size_t i = 0; i < 3; ++i) {
            const QString campo = Campo.at(i);
            cds.setValue(u"FAZ_"_s + campo, Check.at(i)->isChecked());
            cds.setValue(u"NOME_"_s + campo, EdtNome.at(i)->text());
            cds.setValue(u"CARGO_"_s + campo, EdtCargo.at(i)->text());
            cds.setValue(u"CPF_"_s + campo, EdtCpf.at(i)->text());
            // The preset index is saved so MostraBlocos can show the same choice the next time.
            cds.setValue(u"TIPO_"_s + campo, ComboTipo.at(i)->currentIndex());
        }
        cds.post();
        // The dataset is written to its file only after the post has succeeded.
        m_dm.SAVE_XML_DB(cds, m_dm.ArquivoAssinatura());
    } catch (const std::exception &error) {
        // On failure a pending edit or insert is cancelled, so the dataset is not left in the
        // middle of an edit holding half the values.
        if (cds.state() == ClientDataSet::State::Edit || cds.state() == ClientDataSet::State::Insert)
            cds.cancel();
        mostraErro(error);
        return;
    }
    // Reached only when both the post and the file save succeeded.
    mostraMensagem(windowTitle(), u"Salvo com Sucesso!"_s);
}

void TFDefineAssina::mostraErro(const std::exception &error)
{
    // An EnsinoError carries its own message text; any other exception shows what() read in the
    // local 8-bit encoding.
    const auto *ensino = dynamic_cast<const EnsinoError *>(&error);
    mostraMensagem(u"Erro"_s, ensino ? ensino->message() : QString::fromLocal8Bit(error.what()));
}

void TFDefineAssina::mostraMensagem(const QString &titulo, const QString &texto)
{
    mensagemTexto(this, QMessageBox::Information, titulo, texto);
}
