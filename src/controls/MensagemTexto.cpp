/*
 * Shows a modal QMessageBox in plain-text format, sets a default button only when one is given,
 * and returns the button that exec reports.
 */
#include "MensagemTexto.h"

QMessageBox::StandardButton mensagemTexto(QWidget *parent, QMessageBox::Icon icone, const QString &titulo,
    const QString &texto, QMessageBox::StandardButtons botoes, QMessageBox::StandardButton padrao)
{
    QMessageBox box(icone, titulo, texto, botoes, parent);
    box.setTextFormat(Qt::PlainText);
    if (padrao != QMessageBox::NoButton)
        box.setDefaultButton(padrao);
    return QMessageBox::StandardButton(box.exec());
}
