/*
 * Writes the rows a statement test needs straight into the test database, one parameterised INSERT
 * per call, with values in the order of the listed columns. Text arguments pass through text, so a
 * null QString becomes SQL null while an empty one stays empty text. Amounts pass through amount
 * as whole hundredths, and the Posting's remaining fields go into the journal row as they are.
 */
#include "JournalFixture.h"

#include "FbDecimal.h"
#include "TestDatabase.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Maps a null QString to an invalid QVariant and keeps any other string, the empty one included,
// as text.
QVariant text(const QString &value)
{
    return value.isNull() ? QVariant() : QVariant(value);
}

// Rounds to the nearest hundredth before building the decimal, with 2 given to FbDecimal alongside
// it. For example, 0.29 * 100 is slightly under 29 in double arithmetic: llround gives 29 where a
// cast would give 28.
QVariant amount(double value)
{
    return QVariant::fromValue(FbDecimal { static_cast<qint64>(std::llround(value * 100.0)), 2 });
}

} // namespace

void JournalFixture::post(const QString &balco, const QString &codre, const QDate &date, double debit,
    double credit, const Posting &p)
{
    // Eighteen placeholders take eighteen values in the same order. ie and ug always go in as
    // integers, so they are never null, while fichaDes and pkemp go in as the QVariants given.
    m_database.exec(u"INSERT INTO CONDIA_TCE (BALCO, CODRE, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, "
                    "VINCODIGO, UG, CONTA, CONTA_XML, DVCONTA_XML, FICHA_DES, PKEMP, CDCATEC, CDFUNCAO, "
                    "CDSUBFUNCAO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
        { text(balco), text(codre), date, amount(debit), amount(credit), p.ie, text(p.fongrupo),
            text(p.vingrupo), text(p.vincodigo), p.ug, text(p.conta), text(p.contaXml), text(p.dvContaXml),
            p.fichaDes, p.pkemp, text(p.cdcatec), text(p.cdfuncao), text(p.cdsubfuncao) });
}

// Takes fixed slices and skips the dots, so 1113.03.11.00 gives 1113031100. A shorter code yields
// fewer digits, because mid past the end returns an empty string.
QString JournalFixture::codeNumber(const QString &dottedCode)
{
    return dottedCode.mid(0, 4) + dottedCode.mid(5, 2) + dottedCode.mid(8, 2) + dottedCode.mid(11, 2);
}

void JournalFixture::revenue(const QString &dottedCode, const QString &name)
{
    // CODRE keeps the dotted code; only the name goes through text.
    m_database.exec(u"INSERT INTO RECTAB (CODRE, CODRENUMERO, NOMRE) VALUES (?, ?, ?)"_s,
        { dottedCode, codeNumber(dottedCode), text(name) });
}

void JournalFixture::source(const QString &fongrupo, const QString &description)
{
    m_database.exec(
        u"INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES (?, ?)"_s, { fongrupo, text(description) });
}

void JournalFixture::earmark(const QString &vingrupo, const QString &vincodigo, const QString &name)
{
    m_database.exec(u"INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (?, ?, ?)"_s,
        { vingrupo, vincodigo, text(name) });
}

void JournalFixture::budgetLine(int ficha, const QString &funcao, const QString &subfuncao,
    const QString &catec, const QVariant &modalidade)
{
    m_database.exec(
        u"INSERT INTO DESDIS (FICHA, FUNCAO, SUBFUNCAO, CATEC, MODALIDADE) VALUES (?, ?, ?, ?, ?)"_s,
        { ficha, text(funcao), text(subfuncao), text(catec), modalidade });
}

void JournalFixture::commitment(
    int pkemp, const QString &catec, const QString &catecAnt, const QString &cfproAnt)
{
    m_database.exec(u"INSERT INTO DESPES (PKEMP, CATEC, CATEC_ANT, CFPRO_ANT) VALUES (?, ?, ?, ?)"_s,
        { pkemp, text(catec), text(catecAnt), text(cfproAnt) });
}

void JournalFixture::category(const QString &catec, const QString &name)
{
    m_database.exec(u"INSERT INTO TABCATEC (CATEC, NOME) VALUES (?, ?)"_s, { catec, text(name) });
}

void JournalFixture::subFunction(const QString &subfuncao, const QString &name)
{
    m_database.exec(u"INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES (?, ?)"_s, { subfuncao, text(name) });
}

void JournalFixture::bankAccount(const QString &conta, const QString &vingrupo, const QString &vincodigo,
    const QString &contaXml, const QString &dvContaXml, const QString &banco, const QString &agencia,
    const QString &recur)
{
    // The account code goes in as given; every other column may be null.
    m_database.exec(
        u"INSERT INTO DESCON (CONTA, VINGRUPO, VINCODIGO, CONTA_XML, DV_CONTA_XML, BANCO, AGENCIA, "
        "RECUR) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
        { conta, text(vingrupo), text(vincodigo), text(contaXml), text(dvContaXml), text(banco),
            text(agencia), text(recur) });
}

void JournalFixture::company(int empresa, const QString &nome, const QString &adm, const QString &incorporado,
    const QDate &travaDiario)
{
    // An invalid travaDiario leaves the journal lock date null.
    m_database.exec(
        u"INSERT INTO TABEMPRESA (EMPRESA, NOME, ADM, INCORPORADO, TRAVADIARIO) VALUES (?, ?, ?, ?, ?)"_s,
        { empresa, text(nome), text(adm), text(incorporado),
            travaDiario.isValid() ? QVariant(travaDiario) : QVariant() });
}

void JournalFixture::client(
    const QString &clnt1, const QString &mexer, int empresa, const QString &endere, const QString &cgc)
{
    // MEXER and EMPRESA go in as given; the other three columns may be null.
    m_database.exec(u"INSERT INTO CADCLI (CLNT1, ENDERE, CGC, MEXER, EMPRESA) VALUES (?, ?, ?, ?, ?)"_s,
        { text(clnt1), text(endere), text(cgc), mexer, empresa });
}
