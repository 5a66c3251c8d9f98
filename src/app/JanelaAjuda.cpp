/*
 * Builds the help dialog: a text browser showing the page, which follows links inside itself and
 * hands external links to the desktop, plus a close button. The title follows the page's own title
 * on each change of source, and the dialog deletes itself when closed.
 */
#include "JanelaAjuda.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

JanelaAjuda::JanelaAjuda(const QString &pagina, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"JanelaAjuda"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(820, 600);

    m_navegador = new QTextBrowser(this);
    m_navegador->setObjectName(u"navegador"_s);
    m_navegador->setOpenLinks(true);
    m_navegador->setOpenExternalLinks(true);
    // This is connected before setSource so that the first page already sets the title; connecting
    // afterwards would miss the first sourceChanged.
    connect(m_navegador, &QTextBrowser::sourceChanged, this, [this] {
        const QString titulo = m_navegador->documentTitle();
        setWindowTitle(u"Ajuda do Módulo Ensino"_s + (titulo.isEmpty() ? QString() : u" - "_s + titulo));
    });
    m_navegador->setSource(QUrl::fromLocalFile(pagina));

    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Close, this);
    botoes->button(QDialogButtonBox::Close)->setText(u"Fechar"_s);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_navegador, 1);
    layout->addWidget(botoes);
}
