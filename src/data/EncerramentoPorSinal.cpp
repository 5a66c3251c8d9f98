#include "EncerramentoPorSinal.h"

#include "Temporarios.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <ibase.h>
#include <unistd.h>

namespace {

constexpr int Sinais[] = { SIGTERM, SIGINT, SIGHUP };
constexpr unsigned EsperaDesconexaoMs = 1000;

// A signal handler reaches nothing but globals: the write end of the pipe to the watcher
// thread is the one piece of state it needs.
std::atomic<int> escritaDoTratador { -1 };

void avisa(int sinal)
{
    const int fd = escritaDoTratador.load();
    if (fd >= 0) {
        const unsigned char byte = static_cast<unsigned char>(sinal);
        [[maybe_unused]] const ssize_t escrito = ::write(fd, &byte, 1);
    }
}

// One handler per signal: the client library's chain calls the handlers it found with an
// argument of its own, not the signal number.
extern "C" void aoSigterm(int)
{
    avisa(SIGTERM);
}
extern "C" void aoSigint(int)
{
    avisa(SIGINT);
}
extern "C" void aoSighup(int)
{
    avisa(SIGHUP);
}

void instala(int sinal, void (*tratador)(int))
{
    struct sigaction acao = {};
    acao.sa_handler = tratador;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    sigaction(sinal, &acao, nullptr);
}

// Once the program is ending by a signal, the interrupted work may fault as the engine shuts down
// under it (a SIGSEGV seen in CI when the signal fell as the batch began writing). The faulting
// thread is parked here while the watcher removes the temporaries and ends the program by the
// signal received; if the watcher itself faults, the backstop below ends it.
extern "C" void aoFalharEncerrando(int)
{
    for (;;)
        ::pause();
}

void estacionaFalhas()
{
    struct sigaction acao = {};
    acao.sa_handler = aoFalharEncerrando;
    sigemptyset(&acao.sa_mask);
    for (const int falha : { SIGSEGV, SIGBUS })
        sigaction(falha, &acao, nullptr);
}

// Ends the process by `sinal` itself, so that whoever started it sees the signal's status.
[[noreturn]] void terminaPorSinal(int sinal)
{
    ::signal(sinal, SIG_DFL);
    sigset_t so;
    sigemptyset(&so);
    sigaddset(&so, sinal);
    pthread_sigmask(SIG_UNBLOCK, &so, nullptr);
    ::raise(sinal);
    ::_exit(128 + sinal); // the signal is blocked where it cannot be unblocked: end all the same
}

} // namespace

EncerramentoPorSinal::EncerramentoPorSinal()
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return; // without the pipe the default dispositions stay: the signal still ends the program
    m_leitura = fds[0];
    m_escrita = fds[1];
    escritaDoTratador.store(m_escrita);
    m_vigia = std::thread([this] { aguarda(); });
    // The client library puts its own handlers in on its first call and keeps the ones it finds
    // as the next in its chain: ours run either way.
    instala(SIGTERM, aoSigterm);
    instala(SIGINT, aoSigint);
    instala(SIGHUP, aoSighup);
}

EncerramentoPorSinal::~EncerramentoPorSinal()
{
    if (m_escrita < 0)
        return;
    for (const int sinal : Sinais)
        instala(sinal, SIG_DFL);
    escritaDoTratador.store(-1);
    const unsigned char fim = 0;
    [[maybe_unused]] const ssize_t escrito = ::write(m_escrita, &fim, 1);
    if (m_vigia.joinable())
        m_vigia.join();
    ::close(m_leitura);
    ::close(m_escrita);
}

void EncerramentoPorSinal::aguarda()
{
    unsigned char sinal = 0;
    for (;;) {
        const ssize_t lido = ::read(m_leitura, &sinal, 1);
        if (lido == 1)
            break;
        if (lido < 0 && errno == EINTR)
            continue;
        return;
    }
    if (sinal == 0)
        return; // the program is ending normally
    // Whatever the interrupted work reports about its connections closing under it is not the
    // news: the signal is.
    static constexpr char Aviso[] = "Programa encerrado por sinal.\n";
    [[maybe_unused]] const ssize_t escrito = ::write(STDERR_FILENO, Aviso, sizeof Aviso - 1);
    const int nulo = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nulo >= 0) {
        ::dup2(nulo, STDERR_FILENO);
        ::close(nulo);
    }
    // A signal must end the program whatever the engine is doing: one test run in CI waited 30 s
    // for criar-base to end after a SIGTERM. Past a few seconds the program ends all the same,
    // after removing its temporaries (the engine's files are simply left open).
    estacionaFalhas();
    std::thread([sinal] {
        std::this_thread::sleep_for(std::chrono::milliseconds(4 * EsperaDesconexaoMs));
        RegistroTemporarios::doProcesso().removeTodos();
        terminaPorSinal(sinal);
    }).detach();
    fb_shutdown(EsperaDesconexaoMs, fb_shutrsn_signal);
    // With the engine's files closed: the temporaries of the interrupted work go too.
    RegistroTemporarios::doProcesso().removeTodos();
    terminaPorSinal(sinal);
}
