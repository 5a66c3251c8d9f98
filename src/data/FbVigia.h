#pragma once

#include "EnsinoError.h"

#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <firebird/Interface.h>
#include <mutex>
#include <thread>

// Watches the calls one attachment makes and ends them from a thread of its own:
// - a call to a server that has not answered within the bound is given up: the client side of
//   the connection is closed (the engine's abort), which is the one thing that frees a call
//   waiting on a server that stopped without closing its connection;
// - a cancel asks the engine to stop the running request (it answers with "cancelled" at its
//   next check); a server that does not even answer that within half a second is given up the
//   same way.
// Both requests to the client library return at once, also with a frozen server, and run on
// the watcher's thread, never on the caller's. After an abort the attachment is dead: what
// used it ends, and the next use attaches again.
//
// A call costs two atomic stores: the journal read makes a million of them.
class FbVigia {
public:
    FbVigia();
    ~FbVigia();
    FbVigia(const FbVigia &) = delete;
    FbVigia &operator=(const FbVigia &) = delete;

    // The attachment to watch (null when detached). `servidor`: "host[/porta]" of a server,
    // empty for the embedded engine (whose calls have no bound: nothing outside this process
    // can freeze them). `espera`: the bound of one call to a server; zero for none.
    void observa(Firebird::IAttachment *attachment, const QString &servidor, std::chrono::seconds espera);

    // Any thread: interrupts the call running now; within a cancellable session, every later
    // call too until the session ends.
    void cancela();
    void abreSessao();
    void fechaSessao();
    bool cancelada() const { return m_sessaoCancelada.load(); }

    // The client side was closed under the attachment: it can only be dropped.
    bool abandonada() const { return m_abandonada.load(); }

    // What ends work (rollback, closing a cursor, detach) runs also after a cancel and on an
    // abandoned connection; work is refused there.
    enum class Tipo { Trabalho, Encerramento };

    // One call into the client library on the watched attachment, from its start to its end.
    class Chamada {
    public:
        // Throws at once, for work, when the session was cancelled or the connection abandoned.
        Chamada(FbVigia &vigia, Tipo tipo);
        ~Chamada();
        Chamada(const Chamada &) = delete;
        Chamada &operator=(const Chamada &) = delete;

        // The error to raise for a call that failed with `erro`: the bound or the cancel when
        // the watcher ended it, else `erro` itself.
        [[noreturn]] void falhou(const EnsinoError &erro);

    private:
        FbVigia &m_vigia;
        unsigned long long m_id = 0; // 0: nested in another watched call
    };

    // Runs `chamada` as one watched call, translating its failure.
    template <typename F> auto executa(F &&chamada, Tipo tipo = Tipo::Trabalho) -> decltype(chamada())
    {
        Chamada guarda(*this, tipo);
        try {
            return chamada();
        } catch (const EnsinoError &erro) {
            guarda.falhou(erro);
        }
    }

private:
    enum class Desfecho { Nenhum, Cancelada, Expirou };

    void vigia();
    void interrompe(int como); // with m_mutex held; never blocks, whatever the server does
    bool terminou(unsigned long long chamada) const { return m_chamada.load() != chamada; }

    // Set by the thread that uses the attachment, read by the watcher.
    std::atomic<unsigned long long> m_chamada = 0; // the call running; 0 when none
    std::atomic<std::chrono::steady_clock::rep> m_inicio = 0;
    unsigned long long m_proxima = 1;
    // Set by the watcher: how it ended call m_desfechoDe.
    std::atomic<unsigned long long> m_desfechoDe = 0;
    std::atomic<Desfecho> m_desfecho = Desfecho::Nenhum;
    std::atomic<bool> m_abandonada = false;
    std::atomic<bool> m_cancelamentoPendente = false; // a cancel sent that the engine may still hold
    std::atomic<bool> m_sessaoCancelada = false;
    std::atomic<int> m_sessoes = 0;

    std::mutex m_mutex; // the attachment, the server, the bound and the requests below
    std::condition_variable m_mudou;
    Firebird::IAttachment *m_attachment = nullptr;
    QString m_servidor;
    std::chrono::seconds m_espera { 0 };
    bool m_pedido = false; // a cancel the watcher has not acted on
    bool m_fim = false;
    std::thread m_thread;
};
