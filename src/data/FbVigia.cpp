#include "FbVigia.h"

#include "EnsinoError.h"
#include "FbApi.h"
#include "FbFalhaConexao.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Relogio = std::chrono::steady_clock;

namespace {

// How long a server is given to answer a cancel before its connection is closed: a live one
// stops a request within a few milliseconds.
constexpr auto EsperaCancelamento = 500ms;
// How often the watcher looks at the call running against its bound.
constexpr auto Passo = 100ms;

} // namespace

FbVigia::FbVigia() = default;

FbVigia::~FbVigia()
{
    {
        std::lock_guard trava(m_mutex);
        m_fim = true;
    }
    m_mudou.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void FbVigia::observa(Firebird::IAttachment *attachment, const QString &servidor, std::chrono::seconds espera)
{
    {
        std::lock_guard trava(m_mutex);
        m_attachment = attachment;
        m_servidor = servidor;
        m_espera = servidor.isEmpty() ? 0s : espera;
        m_pedido = false;
        m_abandonada = false;
        m_cancelamentoPendente = false;
        if (attachment && !m_thread.joinable())
            m_thread = std::thread([this] { vigia(); });
    }
    m_mudou.notify_all();
}

void FbVigia::cancela()
{
    if (m_sessoes.load() > 0)
        m_sessaoCancelada = true;
    {
        std::lock_guard trava(m_mutex);
        m_pedido = true;
    }
    m_mudou.notify_all();
}

void FbVigia::abreSessao()
{
    if (m_sessoes++ == 0)
        m_sessaoCancelada = false;
}

void FbVigia::fechaSessao()
{
    if (--m_sessoes == 0)
        m_sessaoCancelada = false;
}

void FbVigia::interrompe(int como)
{
    if (!m_attachment)
        return;
    FbApi::Status status;
    try {
        m_attachment->cancelOperation(&status, como);
    } catch (const EnsinoError &) {
        // Nothing left to interrupt (the call ended meanwhile) or an engine that cannot: the
        // call ends on its own.
    }
    if (como == fb_cancel_abort)
        m_abandonada = true;
    if (como == fb_cancel_raise)
        m_cancelamentoPendente = true;
}

void FbVigia::vigia()
{
    std::unique_lock trava(m_mutex);
    while (!m_fim) {
        const unsigned long long chamada = m_chamada.load();
        if (m_pedido) {
            m_pedido = false;
            if (chamada == 0 || !m_attachment)
                continue; // between calls: a session refuses the next one
            m_desfechoDe = chamada;
            m_desfecho = Desfecho::Cancelada;
            interrompe(fb_cancel_raise);
            const auto limite = Relogio::now() + EsperaCancelamento;
            while (!m_fim && !terminou(chamada) && Relogio::now() < limite)
                m_mudou.wait_for(trava, 10ms);
            if (!terminou(chamada) && !m_servidor.isEmpty())
                interrompe(fb_cancel_abort);
            continue;
        }
        if (chamada == 0 || m_espera == 0s || !m_attachment || m_abandonada) {
            // Nothing to time: a cancel wakes the watcher. A call that starts meanwhile is
            // looked at within a step.
            if (m_espera == 0s || !m_attachment)
                m_mudou.wait(trava);
            else
                m_mudou.wait_for(trava, Passo);
            continue;
        }
        const auto inicio = Relogio::time_point(Relogio::duration(m_inicio.load()));
        if (terminou(chamada) || Relogio::now() < inicio + m_espera) {
            m_mudou.wait_for(trava, Passo);
            continue;
        }
        m_desfechoDe = chamada;
        m_desfecho = Desfecho::Expirou;
        interrompe(fb_cancel_abort);
    }
}

FbVigia::Chamada::Chamada(FbVigia &vigia, Tipo tipo)
    : m_vigia(vigia)
{
    if (tipo == Tipo::Trabalho && vigia.m_sessaoCancelada.load())
        throw EnsinoError(FbFalhaConexao::operacaoCancelada());
    if (tipo == Tipo::Trabalho && vigia.m_abandonada.load()) {
        std::lock_guard trava(vigia.m_mutex);
        throw EnsinoError(FbFalhaConexao::explicacao(FbFalhaConexao::Tipo::ConexaoPerdida,
            vigia.m_servidor.isEmpty() ? QString() : vigia.m_servidor + u":"_s));
    }
    if (vigia.m_chamada.load() != 0)
        return; // inside a call already watched: that one answers for both
    if (vigia.m_cancelamentoPendente.exchange(false)) {
        // A cancel that came after the request it was meant for had ended stays armed in the
        // engine and would stop this call: disarm it.
        std::lock_guard trava(vigia.m_mutex);
        vigia.interrompe(fb_cancel_disable);
        vigia.interrompe(fb_cancel_enable);
    }
    m_id = vigia.m_proxima++;
    vigia.m_inicio = Relogio::now().time_since_epoch().count();
    vigia.m_chamada = m_id;
}

FbVigia::Chamada::~Chamada()
{
    if (m_id != 0)
        m_vigia.m_chamada = 0;
}

void FbVigia::Chamada::falhou(const EnsinoError &erro)
{
    if (m_id == 0 || m_vigia.m_desfechoDe.load() != m_id)
        throw erro;
    switch (m_vigia.m_desfecho.load()) {
    case Desfecho::Expirou: {
        QString servidor;
        std::chrono::seconds espera;
        {
            std::lock_guard trava(m_vigia.m_mutex);
            servidor = m_vigia.m_servidor;
            espera = m_vigia.m_espera;
        }
        throw EnsinoError(FbFalhaConexao::servidorSemResposta(servidor, int(espera.count())));
    }
    case Desfecho::Cancelada:
        m_vigia.m_cancelamentoPendente = false; // the engine answered it
        throw EnsinoError(FbFalhaConexao::operacaoCancelada());
    case Desfecho::Nenhum:
        break;
    }
    throw erro;
}
