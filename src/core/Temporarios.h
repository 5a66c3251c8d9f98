#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <mutex>
#include <system_error>

// Temporary files and folders that the program makes beside the files it writes (a file being
// replaced, the files of a batch, a database being built). Their names say they are temporary
// on any system, without relying on a leading dot that Windows does not hide:
//
//     ~ensino-temporario-<machine>-<boot>-<process>-<random>[-what]
//
// so that a later run can tell the leftover of a process that is gone (killed outright, or a
// machine that went down) from the work of one still running, here or on another machine that
// writes to the same shared folder.
namespace Temporarios {

inline constexpr char16_t Prefixo[] = u"~ensino-temporario-";

// A name in `pasta` for this process that no other temporary has; `oque` (may be empty) is
// appended to tell the user what it was for.
QString nome(const QString &pasta, const QString &oque = {});

// Whether `nomeArquivo` (without its folder) is the temporary of a process of this machine that
// no longer runs. One of another machine, or of a process still running, is not.
bool abandonado(const QString &nomeArquivo);

// Removes from `pasta` the temporaries of processes that are gone. A batch killed while moving
// its files into place is first undone, so that its folder holds the older set again; the
// entries it could not deal with are returned.
QStringList limpa(const QString &pasta);

} // namespace Temporarios

// What a signal must remove before the program ends: the temporaries of this process. The list
// belongs to the process, like the signals themselves: the thread that ends the program on a
// signal (EncerramentoPorSinal) must reach what any layer is making at that moment, without a
// handle threaded through every call. Only an entry made and registered here, under the lock,
// is removed, so that nothing can be made after the removal has begun.
class RegistroTemporarios {
public:
    static RegistroTemporarios &doProcesso();

    // Registers `caminho` and makes it with `cria`, both under the lock, so that the signal's
    // removal comes either before anything is made or after it can be seen. `cria` answers
    // the error (and then leaves nothing behind) or throws (and then the caller removes what
    // it made, and retira()s it). Once the signal's removal has begun this waits for the end
    // of the program.
    std::error_code cria(const QString &caminho, const std::function<std::error_code()> &cria);
    // Takes a path off the list: renamed into place, removed, or kept on purpose.
    void retira(const QString &caminho);

    // Held while a group of renames must not be cut in half: the signal's removal waits for it.
    std::unique_lock<std::recursive_timed_mutex> trava() { return std::unique_lock(m_trava); }

    // Removes every registered path and keeps the lock to the end of the process. For the
    // thread that ends the program on a signal; safe to call while the program works on. It
    // waits for what is being made or renamed under the lock, but not forever: a call that
    // hangs must not keep the program from ending. Then only the entry being made goes (it
    // holds nothing of the user's yet); a group of renames cut in half is left whole to the next
    // run, which puts the older files back.
    void removeTodos();

private:
    RegistroTemporarios() = default;

    // m_trava orders making and renaming against the removal; m_lista only guards the list, so
    // that a removal that gave up waiting can still read it.
    std::recursive_timed_mutex m_trava;
    std::mutex m_lista;
    QStringList m_caminhos;
    QString m_emCriacao;
};

// Removes a file or folder with everything in it; the first error, if any.
std::error_code removeCaminho(const QString &caminho);
