#include "ErrorDisplay.h"

#include "EnsinoError.h"

#include <QMessageBox>

using namespace Qt::StringLiterals;

void showError(QWidget *parent, const std::exception &error)
{
    QString text;
    if (const auto *own = dynamic_cast<const EnsinoError *>(&error))
        text = own->message();
    else
        text = QString::fromLocal8Bit(error.what());
    QMessageBox::critical(parent, u"Erro"_s, text);
}
