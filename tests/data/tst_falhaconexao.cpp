/*
 * Checks how FbFalhaConexao reads a Firebird status vector and words its messages. classifica maps
 * a vector of code and argument entries, ended by isc_arg_end, to a Tipo. transacaoConcorrente
 * pulls out the number of the transaction holding a lock. explicacao, bloqueio and
 * servidorSemResposta build Portuguese messages, and explicada later recognises them inside an
 * EnsinoError. Each vector is built by hand as an intptr_t array with strings passed as pointer
 * values, so every row mirrors what the client library fills in.
 */
#include "EnsinoError.h"
#include "FbFalhaConexao.h"

#include <QTest>
#include <ibase.h>
#include <vector>

using namespace Qt::StringLiterals;

// Registers Tipo with the meta-type system so it can be held in a QTest data column and read back
// by QFETCH.
Q_DECLARE_METATYPE(FbFalhaConexao::Tipo)

namespace {

// Shared argument strings for the hand-built vectors. Only their pointers go into the vectors, and
// these static arrays keep those pointers valid for every row.
const char Arquivo[] = "/dados/KOLV2019.FDB";
const char Operacao[] = "lock";
const char Host[] = "servidor";

} // namespace

// Which of Firebird's errors get an explanation, read from the error vector as the client
// library builds it.
class TestFalhaConexao : public QObject {
    Q_OBJECT

private slots:
    void classifica_data()
    {
        using Tipo = FbFalhaConexao::Tipo;
        // Turns a C string into the pointer-sized slot that an isc_arg_string or isc_arg_cstring
        // argument occupies in the vector.
        const auto texto = [](const char *s) { return intptr_t(s); };
        QTest::addColumn<std::vector<intptr_t>>("erros");
        QTest::addColumn<Tipo>("tipo");
        // The deciding code isc_already_opened comes after an I/O error and its two string
        // arguments. classifica must therefore step over arguments to reach the second code rather
        // than judge by the first.
        QTest::newRow("file held by another engine") << std::vector<intptr_t> { isc_arg_gds, isc_io_error,
            isc_arg_string, texto(Operacao), isc_arg_string, texto(Arquivo), isc_arg_gds, isc_already_opened,
            isc_arg_end } << Tipo::BaseEmUso;
        // isc_arg_cstring takes two slots, a length (8 here) and then a pointer. Miscounting them
        // would read the pointer as the next entry type and miss isc_net_connect_err.
        QTest::newRow("counted string before the code") << std::vector<intptr_t> { isc_arg_gds,
            isc_network_error, isc_arg_cstring, 8, texto(Host), isc_arg_gds, isc_net_connect_err,
            isc_arg_end } << Tipo::ServidorInacessivel;
        QTest::newRow("silent port") << std::vector<intptr_t> { isc_arg_gds, isc_connect_reject, isc_arg_end }
                                     << Tipo::ServidorInacessivel;
        QTest::newRow("login") << std::vector<intptr_t> { isc_arg_gds, isc_login, isc_arg_end }
                               << Tipo::LoginRecusado;
        QTest::newRow("lost on the way")
            << std::vector<intptr_t> { isc_arg_gds, isc_net_read_err, isc_arg_end } << Tipo::ConexaoPerdida;
        QTest::newRow("shut down") << std::vector<intptr_t> { isc_arg_gds, isc_att_shutdown, isc_arg_end }
                                   << Tipo::ConexaoPerdida;
        QTest::newRow("cancelled") << std::vector<intptr_t> { isc_arg_gds, isc_cancelled, isc_arg_end }
                                   << Tipo::Cancelada;
        // An open failure on a missing file also starts with isc_io_error, but it ends with an
        // isc_arg_unix system error. It must not be taken for BaseEmUso and yields Outra.
        QTest::newRow("file not found") << std::vector<intptr_t> { isc_arg_gds, isc_io_error, isc_arg_string,
            texto("open"), isc_arg_string, texto(Arquivo), isc_arg_gds, isc_io_open_err, isc_arg_unix, 2,
            isc_arg_end } << Tipo::Outra;
        // A number that happens to equal a code, in an argument position, is no code.
        QTest::newRow("code as an argument")
            << std::vector<intptr_t> { isc_arg_gds, isc_random, isc_arg_number, isc_login, isc_arg_end }
            << Tipo::Outra;
    }
    void classifica()
    {
        QFETCH(std::vector<intptr_t>, erros);
        QFETCH(FbFalhaConexao::Tipo, tipo);
        // classifica receives a raw pointer to the first slot, the form in which the client
        // library hands over its status vector.
        QCOMPARE(FbFalhaConexao::classifica(erros.data()), tipo);
    }

    // The engine names the transaction holding a lock as a number or, when it may not fit, as
    // text; both are read.
    void transacaoConcorrente()
    {
        const auto texto = [](const char *s) { return intptr_t(s); };
        // The concurrent transaction follows two other codes, so the reader walks the vector to
        // the isc_concurrent_transaction entry and takes the argument after it: 41 here.
        const std::vector<intptr_t> numero { isc_arg_gds, isc_deadlock, isc_arg_gds, isc_update_conflict,
            isc_arg_gds, isc_concurrent_transaction, isc_arg_number, 41, isc_arg_end };
        // 5000000000 does not fit in 32 bits and arrives as text, yet the parsed result must still
        // be exact as a long long.
        const std::vector<intptr_t> comoTexto { isc_arg_gds, isc_lock_timeout, isc_arg_gds,
            isc_concurrent_transaction, isc_arg_string, texto("5000000000"), isc_arg_end };
        // With no isc_concurrent_transaction entry in the vector, the result is 0.
        const std::vector<intptr_t> semNumero { isc_arg_gds, isc_deadlock, isc_arg_end };
        QCOMPARE(FbFalhaConexao::classifica(numero.data()), FbFalhaConexao::Tipo::Bloqueio);
        QCOMPARE(FbFalhaConexao::transacaoConcorrente(numero.data()), 41LL);
        QCOMPARE(FbFalhaConexao::transacaoConcorrente(comoTexto.data()), 5000000000LL);
        QCOMPARE(FbFalhaConexao::transacaoConcorrente(semNumero.data()), 0LL);
        // The describing text passed to bloqueio goes in parentheses right after the fixed opening
        // sentence. The lock message carries none of the Servidor= advice given for a file in use.
        const QString mensagem = FbFalhaConexao::bloqueio(u"programa /opt/kolv/contabil, máquina 10.0.0.5"_s);
        QVERIFY(mensagem.startsWith(
            u"Outro programa está alterando os mesmos dados (programa /opt/kolv/contabil"_s));
        QVERIFY(!mensagem.contains(u"Servidor="_s));
    }

    void explicacaoNomeiaOServidor()
    {
        using Tipo = FbFalhaConexao::Tipo;
        // Only a host, with an optional /port, before a colon counts as a server. A Windows drive
        // letter's colon and a plain absolute path both give an empty string.
        QCOMPARE(FbFalhaConexao::servidorDe(u"srv/3051:/dados/K.FDB"_s), u"srv/3051"_s);
        QCOMPARE(FbFalhaConexao::servidorDe(u"C:\\dados\\K.FDB"_s), QString());
        QCOMPARE(FbFalhaConexao::servidorDe(u"/dados/K.FDB"_s), QString());
        const QString inacessivel
            = FbFalhaConexao::explicacao(Tipo::ServidorInacessivel, u"srv/3051:/d/K.FDB"_s);
        QVERIFY(inacessivel.contains(u"\"srv/3051\""_s));
        // A local path in use gets advice to set Servidor= or to pass --banco servidor:caminho,
        // along with the path itself.
        const QString emUso = FbFalhaConexao::explicacao(Tipo::BaseEmUso, u"/d/K.FDB"_s);
        QVERIFY(emUso.contains(u"/d/K.FDB"_s));
        QVERIFY(emUso.contains(u"Servidor="_s));
        QVERIFY(emUso.contains(u"--banco servidor:caminho"_s));
        // Through a server it is the server that cannot open the file: telling its user to use a
        // server would send them where they are.
        const QString emUsoNoServidor = FbFalhaConexao::explicacao(Tipo::BaseEmUso, u"srv/3051:/d/K.FDB"_s);
        QVERIFY(emUsoNoServidor.contains(u"\"srv/3051\""_s));
        QVERIFY(emUsoNoServidor.contains(u"srv/3051:/d/K.FDB"_s));
        QVERIFY2(!emUsoNoServidor.contains(u"Servidor="_s) && !emUsoNoServidor.contains(u"--banco"_s),
            qPrintable(emUsoNoServidor));
        QVERIFY(FbFalhaConexao::explicada(EnsinoError(emUsoNoServidor)));
        // The wait given, 60, appears in seconds in the text together with the ESPERA_SERVIDOR
        // name, and the result is also recognised by explicada.
        const QString semResposta = FbFalhaConexao::servidorSemResposta(u"srv/3051"_s, 60);
        QVERIFY(semResposta.contains(u"\"srv/3051\" não respondeu em 60 s"_s));
        QVERIFY(semResposta.contains(u"ESPERA_SERVIDOR"_s));
        QVERIFY(FbFalhaConexao::explicada(EnsinoError(semResposta)));
        // Outra has no explanation, so an empty string comes back.
        QVERIFY(FbFalhaConexao::explicacao(Tipo::Outra, u"/d/K.FDB"_s).isEmpty());
        QVERIFY(FbFalhaConexao::explicada(EnsinoError(emUso)));
        // A raw engine message, such as this I/O error text, is not counted as explained; only
        // messages built by FbFalhaConexao are.
        QVERIFY(!FbFalhaConexao::explicada(EnsinoError(u"I/O error during \"open\""_s)));
    }
};

// Runs the slots without a GUI application object. The moc include below supplies the Q_OBJECT
// code for a class defined in a .cpp file.
QTEST_GUILESS_MAIN(TestFalhaConexao)
#include "tst_falhaconexao.moc"
