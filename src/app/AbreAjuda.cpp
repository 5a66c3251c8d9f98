/*
 * Finds and opens the help pages kept in a folder beside the executable. helpPageFor maps a topic
 * to a file in that folder and falls back to the index page. AbreAjuda hands that file to the
 * desktop's handler, uses a JanelaAjuda window when the handler fails, and warns the user when no
 * page exists.
 */
#include "AbreAjuda.h"

#include "JanelaAjuda.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

using namespace Qt::StringLiterals;

QString helpFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(u"KOLV_HELP_ENSINO"_s);
}

QString helpPageFor(const QString &topic)
{
    const QDir folder(helpFolder());
    if (!folder.exists())
        return {};
    QString page = topic;
    // A topic such as "::/kolv8.htm" becomes "kolv8.htm". An empty topic, or one naming a file the
    // folder lacks, falls back to index.htm.
    if (page.startsWith(u"::/"_s))
        page = page.mid(3);
    if (page.isEmpty() || !QFileInfo::exists(folder.filePath(page)))
        page = u"index.htm"_s;
    return folder.filePath(page);
}

void AbreAjuda(const QString &topic)
{
    const QString page = helpPageFor(topic);
    // The page is empty when the folder is missing, and even the index.htm fallback may be absent,
    // so both cases are checked.
    if (page.isEmpty() || !QFileInfo::exists(page)) {
        const QString text = u"O Arquivo de Ajuda do Módulo Ensino (KOLV_HELP_ENSINO.chm), "_s + u"\r\n"_s
            + u"Não foi Encontrado, uma Atualização do Item "_s + u"\""_s
            + u"Arquivo de Ajuda do Módulo Ensino"_s + u"\""_s + u"."_s;
        QMessageBox::warning(nullptr, u"Arquivo de Ajuda"_s, text, QMessageBox::Ok);
        return;
    }
    // Without a browser on the machine the page opens in a window of the program.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(page)))
        AbreAjudaNaJanela(page);
}

JanelaAjuda *AbreAjudaNaJanela(const QString &page)
{
    auto *janela = new JanelaAjuda(page, QApplication::activeWindow());
    janela->show();
    return janela;
}
