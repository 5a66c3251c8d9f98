#pragma once

#include <QString>
#include <cstdint>

class EnsinoError;

// The failures of reaching a database that a user can act on: the embedded file held by another
// program, a server that does not answer, a refused login, a connection lost on the way. Each
// gets a Portuguese explanation ahead of Firebird's own text, which stays below it for support.
namespace FbFalhaConexao {

enum class Tipo { Outra, BaseEmUso, ServidorInacessivel, LoginRecusado, ConexaoPerdida, Cancelada, Bloqueio };

// Reads Firebird's error vector.
Tipo classifica(const intptr_t *erros);

// The explanation for `tipo` at `local` (a file path or "host[/porta]:caminho"; empty when the
// failing call did not know it). Empty for Tipo::Outra.
QString explicacao(Tipo tipo, const QString &local);

// A change that waited for data another transaction was changing and gave up (lock time-out,
// deadlock, update conflict); `dono` names who held it, when known.
QString bloqueio(const QString &dono);
// The number of the transaction the engine names as holding the lock; 0 when it names none.
long long transacaoConcorrente(const intptr_t *erros);

// A call the program gave up because the server said nothing for `segundos` seconds.
QString servidorSemResposta(const QString &servidor, int segundos);
// A call the user (or the program) cancelled.
QString operacaoCancelada();

// A refused login, and what ensino-cli criar-base says instead: it logs in as SYSDBA without a
// password and reads no login key, option or variable.
bool loginRecusado(const EnsinoError &erro);
QString loginRecusadoNaCriacao(const QString &local);
// Firebird's own text of an explained error (what follows the explanation).
QString textoDoFirebird(const EnsinoError &erro);

// Whether the error carries one of the explanations above, that is, the database was found
// but could not be used.
bool explicada(const EnsinoError &erro);

// "host" or "host/porta" of a server location; empty for a file of this machine.
QString servidorDe(const QString &local);

} // namespace FbFalhaConexao
