#pragma once

#include <QString>

class JanelaAjuda;
class QWidget;

// The help is a folder of HTML pages beside the program; a topic such as "::/kolv8.htm" names
// one page of it.
QString helpFolder();
QString helpPageFor(const QString &topic); // empty when the help folder is missing

// Opens the help at the topic (in the browser, else in a window of the program), or tells the
// user that the help is missing.
void AbreAjuda(const QString &topic);
// The help page in a window of the program; the window frees itself when closed.
JanelaAjuda *AbreAjudaNaJanela(const QString &page);
