/*
 * Shows an exception in a critical message box. The program's own errors give their message; any
 * other exception gives its what() text, read in the local 8-bit encoding.
 */
#include "ErrorDisplay.h"

#include "EnsinoError.h"
#include "MensagemTexto.h"

#include <QMessageBox>

using namespace Qt::StringLiterals;

void showError(QWidget *parent, const std::exception &error)
{
    QString text;
    if (const auto *own = dynamic_cast<const EnsinoError *>(&error))
        text = own->message();
    else
        text = QString::fromLocal8Bit(error.what());
    mensagemTexto(parent, QMessageBox::Critical, u"Erro"_s, text);
}
