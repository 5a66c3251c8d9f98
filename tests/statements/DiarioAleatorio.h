#pragma once

#include "FbDecimal.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "TestDatabase.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <random>

// A small journal drawn from a seed, made to stress the statements' conditions: nulls in every
// nullable column, the accounts and codes the queries name with their near misses (one digit
// more or less, a trailing blank), sub-functions inside and just outside the ranges, IE around
// the limits, dates on and after the period edges, budget lines and commitments without a
// register row, revenue codes of six, eight, nine, ten and eleven digits against names keyed by
// ten, two revenue names for one code, accented names, imported bank accounts the completion
// would fill (or not).
//
// Seeds from 11 also draw dirty codes, as journals imported from other systems hold them:
// function and sub-function texts with a sign, a decimal point, an exponent, blanks around them
// (which the database still reads as numbers, rounding to the number they meet); from 12, every
// other seed, texts it cannot read (a tab, a line feed, a letter), which fail the queries that
// compare them with a number. Seeds from 21 widen the code columns first (VARCHAR(20), as a
// suite may declare them), so that longer dirty texts such as "12.4" and "360.6" fit.
class DiarioAleatorio {
public:
    static bool sujo(unsigned semente) { return semente >= 11; }
    static bool falhas(unsigned semente) { return sujo(semente) && semente % 2 == 0; }
    static bool largas(unsigned semente) { return semente >= 21; }

    // The code columns as a suite may declare them, wider than the project's.
    static void alargaColunas(FbDatabase &db)
    {
        FbTransaction t(db);
        for (const char *coluna :
            { "CONDIA_TCE.CDFUNCAO", "CONDIA_TCE.CDSUBFUNCAO", "CONDIA_TCE.CDCATEC", "CONDIA_TCE.FONGRUPO",
                "CONDIA_TCE.VINGRUPO", "CONDIA_TCE.VINCODIGO", "DESDIS.FUNCAO", "DESDIS.SUBFUNCAO" }) {
            const QStringList partes = QString::fromLatin1(coluna).split(u'.');
            FbQuery(t,
                QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE VARCHAR(20)").arg(partes[0], partes[1]))
                .execute();
        }
        t.commit();
    }

    // A database of its own, named `arquivo`, holding the journal of `semente`, its code columns
    // widened first when the seed asks for it.
    static std::unique_ptr<TestDatabase> base(const QString &arquivo, unsigned semente, int linhas)
    {
        auto banco = std::make_unique<TestDatabase>(arquivo);
        if (largas(semente))
            alargaColunas(banco->db());
        DiarioAleatorio(banco->db(), semente, linhas);
        return banco;
    }

    DiarioAleatorio(FbDatabase &db, unsigned semente, int linhas)
        : m_aleatorio(semente)
        , m_semente(semente)
    {
        using namespace Qt::StringLiterals;
        FbTransaction t(db);
        cadastros(t);
        FbQuery q(t,
            QStringLiteral("INSERT INTO CONDIA_TCE (BALCO, CODRE, DATAE, DEBIT, CREDI, IE, FONGRUPO, "
                           "VINGRUPO, VINCODIGO, UG, CONTA, FICHA_DES, PKEMP, CDCATEC, CDFUNCAO, "
                           "CDSUBFUNCAO, CONTA_XML, DVCONTA_XML) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < linhas; ++i) {
            const QVariantList valores { um(contas()), um(receitas()), data(), valor(), valor(),
                um({ 0, 1, 2, 3, 4, 5, 17, 31, 32, 33, 34, 35, QVariant() }),
                um({ u"01"_s, u"02"_s, u"03"_s, u"05"_s, u"07"_s, u"91"_s, u"95"_s, u"1"_s, u"02 "_s,
                    QVariant() }),
                um({ u"200"_s, u"201"_s, u"250"_s, u"253"_s, u"260"_s, u"263"_s, u"270"_s, u"2"_s, u"26"_s,
                    u"300"_s, u"000"_s, QVariant() }),
                um({ u"000"_s, u"001"_s, u"003"_s, u"0"_s, QVariant() }), um({ 1, 2, 3, QVariant() }),
                um({ u"C1"_s, u"C2"_s, u"C3-0"_s, u"SEMCAD"_s, QVariant() }),
                um({ 1, 2, 3, 4, 5, 6, 7, 99, QVariant() }), um({ 1, 2, 3, 4, 99, QVariant() }),
                um(categorias()), um(funcoes()), um(subfuncoes()),
                um({ u"12345"_s, u"12345 "_s, u"777"_s, QVariant(), QVariant() }),
                um({ u"6"_s, u"X"_s, QVariant() }) };
            for (int c = 0; c < valores.size(); ++c)
                q.bind(c, valores[c]);
            q.execute();
        }
        t.commit();
    }

    // Period ends the tests run: the edges the journal's dates sit on.
    static QList<QDate> fins() { return { QDate(2019, 1, 31), QDate(2019, 3, 31), QDate(2019, 12, 31) }; }

private:
    QVariantList categorias() const
    {
        using namespace Qt::StringLiterals;
        QVariantList c { u"3.3.90.47.12"_s, u"3.3.90.47.13"_s, u"3.1.90.11.00"_s, u"3.1.90.01.00"_s,
            u"3.1.90.03.00"_s, u"3.3.90.39.00"_s, QVariant() };
        if (sujo(m_semente))
            c << u"3.3.90.47.12 "_s << u"3.1.90.11.00\t"_s << u" 3.1.90.11.00"_s;
        return c;
    }

    // Clean codes are drawn as often as before; each dirty one now and then.
    QVariantList funcoes() const
    {
        using namespace Qt::StringLiterals;
        QVariantList f { u"12"_s, u"10"_s, u"012"_s, QVariant(), QVariant() };
        if (sujo(m_semente))
            f << u"12 "_s << u" 12"_s << u"+12"_s << u"12."_s << u"1e1"_s << u".12"_s;
        if (sujo(m_semente) && largas(m_semente))
            f << u"12.4"_s << u"11.5"_s << u"1.2e1"_s << u"12.50"_s << u"  +12  "_s;
        if (falhas(m_semente))
            f << u"12\t"_s;
        return f;
    }

    QVariantList subfuncoes() const
    {
        using namespace Qt::StringLiterals;
        QVariantList f { u"360"_s, u"361"_s, u"365"_s, u"368"_s, u"369"_s, u"122"_s, u"128"_s, u"306"_s,
            u"36"_s, QVariant(), QVariant() };
        if (sujo(m_semente))
            f << u"361 "_s << u"+36"_s << u"1e2"_s << u"-0"_s << u"36."_s;
        if (sujo(m_semente) && largas(m_semente))
            f << u"360.6"_s << u"368.4"_s << u"368.5"_s << u"3.61e2"_s << u"365.0"_s << u"122.49"_s;
        if (falhas(m_semente))
            f << u"36\n"_s << u"x"_s;
        return f;
    }

    QVariant um(const QVariantList &opcoes)
    {
        return opcoes[int(std::uniform_int_distribution<qsizetype>(0, opcoes.size() - 1)(m_aleatorio))];
    }

    static QVariantList contas()
    {
        QVariantList c;
        for (const char *conta :
            { "111110100", "111110200", "111110601", "111110699", "111111900", "111113000", "111115001",
                "111115002", "111115003", "111115004", "111115099", "521110101", "521120101", "521210101",
                "521210301", "522110100", "522120101", "522130100", "621200000", "621310100", "621320000",
                "621390000", "622130100", "622130300", "622130400", "821110100", "821110200", "821120100",
                "821130100", "853210000", "853220000", "853230000", "853240000", "892110101", "62120000",
                "6212000001", "621200000 ", "853240000 ", "5221", "111110", "311110100", "291100000" })
            c << QString::fromLatin1(conta);
        c << QVariant();
        return c;
    }

    static QVariantList receitas()
    {
        QVariantList r;
        for (const char *codigo :
            { "11125001", "11125002", "11130311", "17180121", "171805", "17180511", "17181021", "17281021",
                "17580111", "17180911", "13210011", "13210021", "13210031", "132100151", "1321001",
                "24280511", "2428051", "19110000", "1321", "17580111 ", "13210011001", "1112500100" })
            r << QString::fromLatin1(codigo);
        r << QVariant();
        return r;
    }

    QVariant data()
    {
        return um({ QDate(2018, 12, 31), QDate(2019, 1, 1), QDate(2019, 1, 31), QDate(2019, 2, 1),
            QDate(2019, 3, 31), QDate(2019, 4, 1), QDate(2019, 7, 15), QDate(2019, 12, 31), QDate(2020, 1, 1),
            QVariant() });
    }

    QVariant valor()
    {
        if (std::uniform_int_distribution<int>(0, 9)(m_aleatorio) == 0)
            return {};
        return QVariant::fromValue(
            FbDecimal { std::uniform_int_distribution<qint64>(-5000, 9999999)(m_aleatorio), 2 });
    }

    void cadastros(FbTransaction &t)
    {
        using namespace Qt::StringLiterals;
        auto exec = [&t](const QString &sql, const QVariantList &v) {
            FbQuery q(t, sql);
            for (int i = 0; i < v.size(); ++i)
                q.bind(i, v[i]);
            q.execute();
        };
        const QString rectab = u"INSERT INTO RECTAB (CODRE, CODRENUMERO, NOMRE) VALUES (?, ?, ?)"_s;
        exec(rectab, { u"1112.50.01.00"_s, u"1112500100"_s, u"IPTU Próprio"_s });
        exec(rectab, { u"1718.01.21.00"_s, u"1718012100"_s, u"Cota-Parte FPM"_s });
        exec(rectab, { u"1718.05.00.00"_s, u"1718050000"_s, u"Transferências da União"_s });
        exec(rectab, { u"1758.01.11.00"_s, u"1758011100"_s, u"Transferências do FUNDEB"_s });
        exec(rectab, { u"1758.01.11.X"_s, u"1758011100"_s, u"Outro nome do mesmo código"_s });
        exec(rectab, { u"1321.00.11.00"_s, u"1321001100"_s, QVariant() });
        exec(rectab, { u"1321.00.15.10"_s, u"1321001510"_s, u"Rendimentos"_s });
        exec(u"INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES (?, ?)"_s, { u"01"_s, u"Próprios"_s });
        exec(u"INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES (?, ?)"_s, { u"02"_s, u"Educação"_s });
        exec(u"INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES (?, ?)"_s, { u"05"_s, QVariant() });
        const QString vin = u"INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (?, ?, ?)"_s;
        exec(vin, { u"200"_s, u"000"_s, u"Geral"_s });
        exec(vin, { u"200"_s, u"003"_s, u"Ação"_s });
        exec(vin, { u"260"_s, u"001"_s, u"FUNDEB Magistério"_s });
        exec(vin, { u"263"_s, u"001"_s, u"FUNDEB Complementação"_s });
        const QString desdis
            = u"INSERT INTO DESDIS (FICHA, FUNCAO, SUBFUNCAO, CATEC, MODALIDADE) VALUES (?, ?, ?, ?, ?)"_s;
        exec(desdis, { 1, u"12"_s, u"361"_s, u"3.1.90.11.00"_s, 90 });
        exec(desdis, { 2, u"12"_s, u"122"_s, u"3.3.90.47.12"_s, 71 });
        exec(desdis, { 3, QVariant(), u"365"_s, QVariant(), 73 });
        exec(desdis, { 4, u"12"_s, QVariant(), u"3.3.90.39.00"_s, QVariant() });
        exec(desdis, { 5, u"10"_s, u"306"_s, u"3.1.90.01.00"_s, 74 });
        if (sujo(m_semente)) {
            exec(desdis, { 6, u"+12"_s, u"1e2"_s, u"3.1.90.11.00"_s, 90 });
            exec(desdis, { 7, u" 12"_s, largas(m_semente) ? u"360.6"_s : u"36."_s, u"3.3.90.47.12"_s, 71 });
        }
        const QString despes
            = u"INSERT INTO DESPES (PKEMP, CATEC, CATEC_ANT, CFPRO_ANT) VALUES (?, ?, ?, ?)"_s;
        exec(despes, { 1, u"3.1.90.11.00"_s, QVariant(), u"12.361.0005"_s });
        exec(despes, { 2, QVariant(), u"3.3.90.47.12"_s, u"12.128.0001"_s });
        exec(despes, { 3, QVariant(), QVariant(), u"12.368.0002"_s });
        exec(despes, { 4, QVariant(), QVariant(), QVariant() });
        exec(u"INSERT INTO TABCATEC (CATEC, NOME) VALUES (?, ?)"_s, { u"3.1.90.11.00"_s, u"Vencimentos"_s });
        exec(u"INSERT INTO TABCATEC (CATEC, NOME) VALUES (?, ?)"_s, { u"3.3.90.47.12"_s, u"Contribuição"_s });
        exec(u"INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES (?, ?)"_s,
            { u"361"_s, u"Ensino Fundamental"_s });
        exec(u"INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES (?, ?)"_s, { u"122"_s, u"Administração"_s });
        const QString descon
            = u"INSERT INTO DESCON (CONTA, VINGRUPO, VINCODIGO, BANCO, AGENCIA, RECUR) VALUES (?, ?, ?, ?, ?, ?)"_s;
        exec(descon, { u"C1"_s, u"200"_s, u"003"_s, u"001"_s, u"1234"_s, u"Conta Educação"_s });
        exec(descon, { u"C2"_s, QVariant(), QVariant(), u"104"_s, QVariant(), u"Poupança"_s });
        exec(descon, { u"C3-0"_s, u"260"_s, u"001"_s, u"237"_s, u"0001-9"_s, QVariant() });
        exec(u"INSERT INTO DESCON (CONTA, CONTA_XML, DV_CONTA_XML) VALUES (?, ?, ?)"_s,
            { u"C4"_s, u"12345"_s, u"6"_s });
        const QString empresa = u"INSERT INTO TABEMPRESA (EMPRESA, NOME, ADM) VALUES (?, ?, ?)"_s;
        exec(empresa, { 1, u"Prefeitura Municipal de São João"_s, u"D"_s });
        exec(empresa, { 2, u"Fundo Municipal de Educação"_s, QVariant() });
    }

    std::mt19937 m_aleatorio;
    unsigned m_semente;
};
