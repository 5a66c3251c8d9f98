#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

// What the all-or-nothing tests put in the middle of a replacement: a file the system will not
// let go (immutable, as a PDF a viewer holds open on Windows) or a folder under the file's name.
// The immutable mark is lifted when the object goes, or the temporary folder could not be removed.
class ObstaculoNoCaminho {
public:
    enum Tipo { Imutavel, Pasta };

    // Why a test skips the immutable case: only root can set the mark, and only on ext4.
    static constexpr const char *SemImutavel
        = "chattr +i não está disponível (é preciso ser root num sistema de arquivos ext4)";

    // Puts the obstacle at `caminho`, an existing file.
    ObstaculoNoCaminho(Tipo tipo, const QString &caminho)
        : m_tipo(tipo)
        , m_caminho(caminho)
        , m_posto(tipo == Imutavel ? chattr(QStringLiteral("+i"))
                                   : QFile::remove(caminho) && QDir().mkdir(caminho))
    {
    }
    ~ObstaculoNoCaminho()
    {
        if (m_tipo == Imutavel)
            chattr(QStringLiteral("-i"));
    }
    ObstaculoNoCaminho(const ObstaculoNoCaminho &) = delete;
    ObstaculoNoCaminho &operator=(const ObstaculoNoCaminho &) = delete;

    bool posto() const { return m_posto; }
    // This machine cannot set the immutable mark: the test skips rather than fails.
    bool indisponivel() const { return m_tipo == Imutavel && !m_posto; }
    // What the system's refusal says, which the user's message must carry.
    QString motivo() const
    {
        return m_tipo == Pasta ? QStringLiteral("existe uma pasta com esse nome")
                               : QStringLiteral("operação não permitida");
    }
    // Takes the obstacle away, so that the next run goes through.
    bool retira() { return m_tipo == Imutavel ? chattr(QStringLiteral("-i")) : QDir().rmdir(m_caminho); }

private:
    bool chattr(const QString &opcao) const
    {
        return QProcess::execute(QStringLiteral("chattr"), { opcao, m_caminho }) == 0;
    }

    Tipo m_tipo;
    QString m_caminho;
    bool m_posto;
};
