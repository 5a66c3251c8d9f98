/*
 * Writes audit entries to the LOG_DB table through the project connection. Log builds the entry
 * text for an insert, change, delete or other operation from the fields' old and new values, and
 * looks up the table's primary key in the system tables. The login, login-failure, logout and SQL
 * variants compose shorter texts. Every entry ends in grava, which cleans each value to fit
 * WIN1252 and the column lengths, then inserts it in a transaction of its own that is committed at
 * once. The executable's path, name and version are captured at construction and sent with every
 * entry.
 */
#include "TdmNewLog.h"

#include "EnsinoError.h"
#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "VersaoExe.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QSysInfo>
#include <algorithm>
#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

using namespace Qt::StringLiterals;

namespace {

// CR LF joins the lines of both the key query and the log entries.
const QString LineEnd = u"\r\n"_s;

// Lines of the key query, kept as the suite writes it (leading blanks included).
const char *const QrPKLines[] = {
    "SELECT C.RDB$RELATION_NAME AS TABELA, I.RDB$FIELD_NAME AS CAMPO,",
    "       I.RDB$FIELD_POSITION AS POSICAO, F.RDB$FIELD_TYPE AS TIPO,",
    "       T.RDB$TYPE_NAME AS TIPO_NOME, F.RDB$FIELD_LENGTH AS TAMANHO",
    "FROM RDB$INDEX_SEGMENTS I",
    "INNER JOIN RDB$RELATION_CONSTRAINTS C ON C.RDB$INDEX_NAME=I.RDB$INDEX_NAME AND",
    "           C.RDB$RELATION_NAME= :TABELA AND C.RDB$CONSTRAINT_TYPE='PRIMARY KEY'",
    "LEFT JOIN RDB$RELATION_FIELDS R ON R.RDB$RELATION_NAME=C.RDB$RELATION_NAME AND",
    "           R.RDB$FIELD_NAME=I.RDB$FIELD_NAME",
    "LEFT JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME=R.RDB$FIELD_SOURCE",
    "LEFT JOIN RDB$TYPES T ON T.RDB$TYPE=F.RDB$FIELD_TYPE AND T.RDB$FIELD_NAME='RDB$FIELD_TYPE'",
};

// Finds a field by name without regard to case and throws EnsinoError when it is absent, so a key
// column missing from campos aborts the whole log entry.
const TLogField &campo(const QList<TLogField> &campos, const QString &nome)
{
    const auto it = std::find_if(campos.cbegin(), campos.cend(),
        [&](const TLogField &f) { return f.nome.compare(nome, Qt::CaseInsensitive) == 0; });
    if (it == campos.cend())
        throw EnsinoError(u"Campo '%1' não encontrado."_s.arg(nome));
    return *it;
}

bool preenchido(const QVariant &value, bool assigned)
{
    // A value counts as filled only when it is assigned, not null and not empty as text, so an
    // empty string and an unassigned value both print as "Em branco".
    return assigned && !value.isNull() && !value.toString().isEmpty();
}

// "0.00###": at least two decimals, at most five, no grouping, "." as separator whatever the
// process's locale says.
QString textoDecimal(double value)
{
    // Example: 3.1 gives "3.10000", and trailing zeros are cut down to two decimals, giving
    // "3.10"; 2.123456 rounds to "2.12346"; -0.000001 gives "-0.00000", then "-0.00", then "0.00".
    QString text = QString::number(value, 'f', 5);
    const qsizetype point = text.indexOf(u'.');
    qsizetype end = text.size();
    while (end > point + 3 && text.at(end - 1) == u'0')
        --end;
    text.truncate(end);
    if (text.startsWith(u'-') && text.mid(1).remove(u'0').remove(u'.').isEmpty())
        text.remove(0, 1); // a value that rounds to zero is written without a sign
    return text;
}

// The log's columns are in WIN1252: a character outside it would make the engine refuse the
// whole entry, and with it the operation being recorded. It is written as "?", as Windows'
// own conversion does.
QString cabeEmWin1252(const QString &text)
{
    static constexpr char16_t Especiais[] = { 0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6,
        0x2030, 0x0160, 0x2039, 0x0152, 0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178 };
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // A surrogate pair is consumed as a unit. c keeps the high surrogate, which is outside
        // every accepted range, so the pair becomes a single "?"; a lone surrogate also becomes
        // "?".
        if (QChar::isHighSurrogate(c) && i + 1 < text.size()
            && QChar::isLowSurrogate(text.at(i + 1).unicode()))
            ++i; // one character, one "?"
        // Example: "é" is kept, while a CJK character such as "中" becomes "?".
        const bool cabe = c < 0x80 || (c >= 0xA0 && c <= 0xFF)
            || std::find(std::begin(Especiais), std::end(Especiais), c) != std::end(Especiais);
        result += cabe ? QChar(c) : QChar(u'?');
    }
    return result;
}

// Cut to the column's length, for the same reason.
QVariant cabeEmWin1252(const QVariant &value, qsizetype tamanho)
{
    // A null stays null, so the column receives SQL null; any other value is turned into text,
    // cleaned, and cut to tamanho characters.
    return value.isNull() ? value : QVariant(cabeEmWin1252(value.toString()).left(tamanho));
}

} // namespace

TdmNewLog::TdmNewLog(const QString &executavel)
{
    DataModuleCreate(executavel);
}

void TdmNewLog::DataModuleCreate(const QString &executavel)
{
    // The executable's facts are bound as parameters: a folder with an apostrophe in its name
    // must not break the statement.
    QString path = executavel;
    // An empty path falls back to the running application's file, but only when a QCoreApplication
    // exists; otherwise the three fields are derived from the empty text.
    if (path.isEmpty() && QCoreApplication::instance())
        path = QCoreApplication::applicationFilePath();
    m_caminhoArq = path.trimmed();
    m_nomeArq = QFileInfo(path).fileName().trimmed();
    m_versaoArq = versaoArquivo().trimmed();
}

QString TdmNewLog::textoQrPK()
{
    QStringList lines;
    for (const char *line : QrPKLines)
        lines << QString::fromLatin1(line);
    return lines.join(LineEnd);
}

QString TdmNewLog::textoSqlLog()
{
    // USUARIO is trimmed and cut to 30 characters inside the statement as well, on top of the cut
    // grava makes before binding.
    return u"INSERT INTO LOG_DB (USUARIO, ACAO, TABELA, LOG, SQL, CAMINHOARQ, NOMEARQ, VERSAOARQ) VALUES "
           u"(TRIM(SUBSTRING(TRIM(:USUARIO) FROM 1 FOR 30)), :ACAO, :TABELA, :LOG, :SQL, "
           u":CAMINHOARQ, :NOMEARQ, :VERSAOARQ)"_s;
}

QString TdmNewLog::palavraAcao(TAcao acao)
{
    switch (acao) {
    case TAcao::acIncluiu:
        return u"INCLUIU"_s;
    case TAcao::acAlterou:
        return u"ALTEROU"_s;
    case TAcao::acExcluiu:
        return u"EXCLUIU"_s;
    case TAcao::acExecutou:
        return u"EXECUTOU"_s;
    case TAcao::acEntrou:
        return u"ENTROU"_s;
    case TAcao::acSaiu:
        return u"SAIU"_s;
    case TAcao::acSQL:
        return u"SQL"_s;
    case TAcao::acErro:
        return u"ERRO"_s;
    case TAcao::acMsg:
        return u"MSG"_s;
    case TAcao::acLayout:
        return u"LAYOUT"_s;
    }
    return {};
}

QString TdmNewLog::textoValor(TLogField::Tipo tipo, const QVariant &value, bool assigned)
{
    // The filled test comes before the type, so every type prints "Em branco" for an unfilled
    // value.
    if (!preenchido(value, assigned))
        return u"Em branco"_s;
    switch (tipo) {
    case TLogField::Tipo::Texto:
    case TLogField::Tipo::Outro:
        return value.toString();
    case TLogField::Tipo::Inteiro:
        return QString::number(value.toLongLong());
    case TLogField::Tipo::Logico:
        // Logico prints the English words "True" or "False" whatever the locale.
        return value.toBool() ? u"True"_s : u"False"_s;
    case TLogField::Tipo::Decimal:
        return textoDecimal(value.toDouble());
    case TLogField::Tipo::Data:
        // Dates print as day/month/four-digit year and times in 24-hour form with seconds.
        return value.toDate().toString(u"dd/MM/yyyy"_s);
    case TLogField::Tipo::Hora:
        return value.toTime().toString(u"HH:mm:ss"_s);
    case TLogField::Tipo::DataHora:
        return value.toDateTime().toString(u"dd/MM/yyyy HH:mm:ss"_s);
    }
    return value.toString();
}

QString TdmNewLog::versaoArquivo(const QString &prefixo)
{
    QString versao = VersaoExe();
    if (versao.isEmpty())
        versao = u"0.0.0.0"_s;
    if (prefixo.trimmed().isEmpty())
        return versao;
    return prefixo + u" ("_s + versao + u")"_s;
}

QString TdmNewLog::nomeComputador()
{
    // The host name is cut to 15 characters.
    return QSysInfo::machineHostName().left(15);
}

QString TdmNewLog::enderecoIp()
{
    // Resolves the machine's own host name to IPv4 addresses and keeps the last one that converts
    // to text. An empty host name or a failed lookup gives an empty string.
    const QByteArray host = QSysInfo::machineHostName().toLocal8Bit();
    addrinfo hints {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *result = nullptr;
    if (host.isEmpty() || getaddrinfo(host.constData(), nullptr, &hints, &result) != 0)
        return {};
    QString last;
    for (const addrinfo *a = result; a; a = a->ai_next) {
        char text[INET_ADDRSTRLEN] = {};
        const auto *address = reinterpret_cast<const sockaddr_in *>(static_cast<const void *>(a->ai_addr));
        if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text))
            last = QString::fromLatin1(text);
    }
    // The list is freed on every path that got one, including when no address converted.
    freeaddrinfo(result);
    return last;
}

QString TdmNewLog::usuarioSistema()
{
    // USER is tried first, then USERNAME; an empty variable counts as missing, and neither set
    // gives "Unknown".
    for (const char *name : { "USER", "USERNAME" }) {
        const QString user = qEnvironmentVariable(name);
        if (!user.isEmpty())
            return user;
    }
    return u"Unknown"_s;
}

QString TdmNewLog::juntaLinhas(const QStringList &linhas)
{
    // Unlike textoQrPK, every line, the last included, is followed by CR LF; an empty list gives
    // an empty text.
    QString text;
    for (const QString &line : linhas)
        text += line + LineEnd;
    return text;
}

QStringList TdmNewLog::chavePrimaria(const QString &tabela) const
{
    if (!FCnxProjeto)
        throw EnsinoError(u"O registro de log não tem conexão."_s);
    // The key is read in a transaction of its own on this connection, committed as soon as the
    // rows are collected.
    FbTransaction transaction(*FCnxProjeto);
    QList<std::pair<int, QString>> columns;
    {
        FbQuery qrPK(transaction, textoQrPK());
        qrPK.bind(u"TABELA"_s, tabela);
        qrPK.execute();
        while (qrPK.next())
            columns.append({ qrPK.value(u"POSICAO"_s).toInt(), qrPK.value(u"CAMPO"_s).toString().trimmed() });
    }
    transaction.commit();
    // The query leaves the order to the server; the key line reads better in key order.
    std::stable_sort(
        columns.begin(), columns.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList names;
    for (const auto &column : columns)
        names << column.second;
    return names;
}

void TdmNewLog::grava(const QString &usuario, const QString &acao, const QVariant &tabela, const QString &log)
{
    if (!FCnxProjeto)
        throw EnsinoError(u"O registro de log não tem conexão."_s);
    FbTransaction transaction(*FCnxProjeto);
    {
        FbQuery sqlLog(transaction, textoSqlLog());
        // Each text is cleaned for WIN1252 and cut: 30 characters for the user, 63 for the table,
        // 255 for the path and 100 for the name. LOG is cleaned but not cut, and ACAO and
        // VERSAOARQ go as given.
        sqlLog.bind(u"USUARIO"_s, cabeEmWin1252(usuario.trimmed()).left(30).trimmed());
        sqlLog.bind(u"ACAO"_s, acao);
        sqlLog.bind(u"TABELA"_s, cabeEmWin1252(tabela, 63));
        sqlLog.bind(u"LOG"_s, cabeEmWin1252(log));
        // SQL is always bound as null here; Log_SQL puts its text into LOG instead.
        sqlLog.bind(u"SQL"_s, QVariant());
        sqlLog.bind(u"CAMINHOARQ"_s, cabeEmWin1252(m_caminhoArq).left(255));
        sqlLog.bind(u"NOMEARQ"_s, cabeEmWin1252(m_nomeArq).left(100));
        sqlLog.bind(u"VERSAOARQ"_s, m_versaoArq);
        sqlLog.execute();
    }
    transaction.commit();
}

void TdmNewLog::Log(const QString &usuario, const QString &nomeTabela, const QList<TLogField> &campos,
    TUpdateKind tipoAlteracao)
{
    // vPlataforma is cleared at every entry point, so the headings below carry an empty platform
    // text.
    vPlataforma.clear();
    const QString tabela = nomeTabela.toUpper();
    QStringList linhas;

    // Every kind but ukOther starts with a key line; the key is looked up by the table name in
    // upper case.
    if (tipoAlteracao != TUpdateKind::ukOther) {
        const QStringList chave = chavePrimaria(tabela);
        // No key columns, whether the table has no primary key or does not exist, gives an error
        // line instead of a key line, and the entry is still written.
        if (chave.isEmpty()) {
            linhas << u"Tabela não existe... Erro no processo de LOG"_s;
        } else {
            QString linha;
            // Example: a modify of key ID from 5 to 6 gives "Old PK: ID=5 -> New PK: ID=6". An
            // insert has only " -> New PK: ID=6", starting with a blank, and a delete has only the
            // Old part.
            if (tipoAlteracao != TUpdateKind::ukInsert) {
                linha = u"Old PK:"_s;
                for (const QString &nome : chave) {
                    const TLogField &f = campo(campos, nome);
                    linha += u" "_s + nome + u"="_s + textoValor(f.tipo, f.oldValue, f.oldAssigned);
                }
            }
            if (tipoAlteracao != TUpdateKind::ukDelete) {
                const TLogField &primeiro = campo(campos, chave.first());
                // The New part is written only when the first key field has an assigned, non-null
                // new value; otherwise the line holds only the old key, or is empty for an insert.
                if (primeiro.newAssigned && !primeiro.newValue.isNull()) {
                    linha += u" -> New PK:"_s;
                    for (const QString &nome : chave) {
                        const TLogField &f = campo(campos, nome);
                        linha += u" "_s + nome + u"="_s + textoValor(f.tipo, f.newValue, f.newAssigned);
                    }
                }
            }
            linhas << linha;
        }
    }

    // A record included or excluded: a heading, then every field it has filled.
    const auto registro = [&](TAcao acao, const QString &titulo, bool novo) {
        // The lambda sets Acao too, so the action word written matches the heading.
        Acao = acao;
        linhas << QString() << u"---[ "_s + titulo + u" "_s + vPlataforma + u"]---"_s << QString();
        for (const TLogField &f : campos) {
            const QVariant &valor = novo ? f.newValue : f.oldValue;
            if (preenchido(valor, novo ? f.newAssigned : f.oldAssigned))
                linhas << f.nome + u"="_s + textoValor(f.tipo, valor);
        }
    };
    switch (tipoAlteracao) {
    case TUpdateKind::ukInsert:
        registro(TAcao::acIncluiu, u"Registro Incluído"_s, true);
        break;
    case TUpdateKind::ukModify:
        Acao = TAcao::acAlterou;
        linhas << QString() << u"---[ Campo(s) Alterado(s) "_s + vPlataforma + u"]---"_s << QString();
        for (const TLogField &f : campos) {
            // Only fields given a new value are listed; a new value that is null or empty prints
            // as "Apagou".
            if (!f.newAssigned)
                continue;
            const QString antes = f.nome + u" -> Old="_s + textoValor(f.tipo, f.oldValue, f.oldAssigned);
            if (preenchido(f.newValue, true))
                linhas << antes + u" -> New="_s + textoValor(f.tipo, f.newValue);
            else
                linhas << antes + u" -> New=Apagou"_s;
        }
        break;
    case TUpdateKind::ukDelete:
        registro(TAcao::acExcluiu, u"Registro Excluído"_s, false);
        break;
    case TUpdateKind::ukOther:
        // ukOther records only the action, with no key line and no field lines, so the entry text
        // is empty.
        Acao = TAcao::acExecutou;
        break;
    }

    // tabela is already upper-case, and grava cuts it to 63 characters.
    grava(usuario, palavraAcao(Acao), tabela, juntaLinhas(linhas));
}

void TdmNewLog::Log_Login(const QString &usuario)
{
    Log_Login_Completo(usuario, nomeComputador(), usuarioSistema(), enderecoIp());
}

void TdmNewLog::Log_Login_Completo(
    const QString &usuario, const QString &computador, const QString &usuarioWindows, const QString &ip)
{
    vPlataforma.clear();
    Acao = TAcao::acEntrou;
    // vPlataforma was just cleared, so the last line is empty and the text ends in two CR LFs.
    const QStringList linhas { u"Computador utilizado: "_s + computador + u" ("_s + ip + u")"_s,
        u"Usuário do Windows: "_s + usuarioWindows, vPlataforma };
    grava(usuario, palavraAcao(Acao), QVariant(), juntaLinhas(linhas));
}

void TdmNewLog::Log_Login_Erro(const QString &usuario)
{
    vPlataforma.clear();
    const QStringList linhas { u"Computador utilizado: "_s + nomeComputador() + u" ("_s + enderecoIp()
            + u")"_s,
        u"Usuário do Windows: "_s + usuarioSistema(),
        u"Tentativa de acesso com usuário '"_s + usuario + u"' não cadastrado ou senha inválida."_s,
        vPlataforma };
    // Login failures are recorded under the word ACESSO, which palavraAcao does not produce, and
    // Acao is left unchanged.
    grava(usuario, u"ACESSO"_s, QVariant(), juntaLinhas(linhas));
}

void TdmNewLog::Log_Logout(const QString &usuario)
{
    vPlataforma.clear();
    Acao = TAcao::acSaiu;
    try {
        // Logout writes an empty LOG text and a null table.
        grava(usuario, palavraAcao(Acao), QVariant(), QString());
    } catch (...) {
        // Leaving must never fail because the log could not be written.
    }
}

void TdmNewLog::Log_SQL(const QString &usuario, const QString &texto, TAcao acao)
{
    vPlataforma.clear();
    Acao = acao;
    // The SQL text goes into LOG as given; grava cleans it for WIN1252 but does not cut it.
    grava(usuario, palavraAcao(Acao), QVariant(), texto);
}
