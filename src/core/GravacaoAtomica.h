#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QIODevice;

// Replaces a file so that readers only ever see the old content or the complete new one.
// The bytes go to a temporary file in the target's folder (named as Temporarios says, and
// removed if a signal ends the program meanwhile); every write, the sync to disk and the close
// are checked on the file itself, and only then is the temporary renamed over the target. On
// any failure the target keeps its old bytes, the temporary is removed and erro() says why, in
// Portuguese, with the system's reason.
//
// A target that is a symbolic link keeps it: the file it points to is replaced. A replaced file
// keeps its permissions.
class GravacaoAtomica {
public:
    explicit GravacaoAtomica(const QString &destino);
    ~GravacaoAtomica();
    GravacaoAtomica(const GravacaoAtomica &) = delete;
    GravacaoAtomica &operator=(const GravacaoAtomica &) = delete;

    bool abre();
    bool grava(const QByteArray &bytes);
    // For writers that take a device (QPdfWriter); conclui() checks what they wrote.
    QIODevice *dispositivo();
    // Flushes, syncs and renames; false leaves the target untouched.
    bool conclui();
    void desiste();

    QString erro() const { return m_erro; }

    // The whole operation in one call.
    static bool grava(const QString &destino, const QByteArray &conteudo, QString *erro);

private:
    class Dispositivo;

    bool falha(int numeroErro);
    bool falha(const QString &motivo);

    QString m_destino;
    QString m_final; // the target with its symbolic links followed
    QString m_temporario;
    std::unique_ptr<Dispositivo> m_dispositivo;
    QString m_erro;
    bool m_falhou = false;
};
