#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// A message box that shows its text as written. Texts from the database, a file or the command
// line may hold markup; a box left to guess the format would render it (and load the images it
// names).
QMessageBox::StandardButton mensagemTexto(QWidget *parent, QMessageBox::Icon icone, const QString &titulo,
    const QString &texto, QMessageBox::StandardButtons botoes = QMessageBox::Ok,
    QMessageBox::StandardButton padrao = QMessageBox::NoButton);
