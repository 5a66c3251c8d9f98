#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

// Replaces a file so that readers only ever see the old content or the complete new one.
// The bytes go to a temporary file in the target's folder; every write and the final flush
// are checked on the device itself, the data is synced to disk, and only then is the
// temporary renamed over the target. On any failure the target keeps its old bytes, the
// temporary is removed and erro() says why, in Portuguese.
//
// QSaveFile alone is not enough: on a full file system its commit() has been seen to answer
// true after a flush that failed, leaving an empty file in place of the good one.
class GravacaoAtomica {
public:
    explicit GravacaoAtomica(const QString &destino);
    ~GravacaoAtomica();
    GravacaoAtomica(const GravacaoAtomica &) = delete;
    GravacaoAtomica &operator=(const GravacaoAtomica &) = delete;

    bool abre();
    bool grava(const QByteArray &bytes);
    // For writers that take a device (QPdfWriter); conclui() checks what they wrote.
    QIODevice *dispositivo() { return &m_arquivo; }
    // Flushes, syncs and renames; false leaves the target untouched.
    bool conclui();
    void desiste();

    QString erro() const { return m_erro; }

    // The whole operation in one call.
    static bool grava(const QString &destino, const QByteArray &conteudo, QString *erro);

private:
    bool falha(const QString &motivo);
    bool dispositivoComErro();

    QString m_destino;
    QSaveFile m_arquivo;
    QString m_erro;
    bool m_falhou = false;
};
