#pragma once

#include <QString>

class QWidget;

// The help is a folder of HTML pages beside the program; a topic such as "::/kolv8.htm" names
// one page of it.
QString helpFolder();
QString helpPageFor(const QString &topic); // empty when the help folder is missing

// Opens the help at the topic, or tells the user that the help is missing.
void AbreAjuda(const QString &topic);
