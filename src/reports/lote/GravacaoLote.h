#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

// The files of one batch appear together or not at all. Each is written under a hidden
// temporary folder inside its target folder (so the final rename stays on one file system);
// conclui() moves them all into place. Until then an existing file of the same name keeps its
// bytes, and a batch given up (cancelled, failed, or the object destroyed) leaves nothing but
// what was there before.
class GravacaoLote {
public:
    GravacaoLote() = default;
    ~GravacaoLote();
    GravacaoLote(const GravacaoLote &) = delete;
    GravacaoLote &operator=(const GravacaoLote &) = delete;

    // Where to write the file that will become `destino`; empty (with erro()) when its folder
    // cannot be made or holds no room for a temporary folder.
    QString temporario(const QString &destino);

    // Moves every written file into place; false (with erro()) when one cannot be moved.
    bool conclui();

    // The final names of the files moved into place.
    QStringList arquivos() const { return m_concluidos; }
    QString erro() const { return m_erro; }

private:
    struct Arquivo {
        QString temporario;
        QString destino;
    };

    QHash<QString, QTemporaryDir *> m_pastas; // by target folder, owned by m_donas
    std::vector<std::unique_ptr<QTemporaryDir>> m_donas;
    std::vector<Arquivo> m_arquivos;
    QStringList m_concluidos;
    QString m_erro;
};
