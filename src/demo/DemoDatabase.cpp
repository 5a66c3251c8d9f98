/*
 * Builds a demonstration database file at a path. create() checks the path, then has the engine
 * make the file under a temporary name registered in the process's list of temporaries. It loads
 * the schema's tables, the reference data and, unless an empty base is asked for, a generated
 * journal, and only then builds the journal indexes. Forced writes are off during the load and
 * switched on afterwards, and confereCompleta checks both through the system tables. Only then is
 * the file renamed to the requested name, never replacing an existing file. Any exception after
 * the attempt, and a failed rename, remove the temporary.
 */
#include "DemoDatabase.h"

#include "DemoJournal.h"
#include "DemoJournalLoader.h"
#include "EnsinoError.h"
#include "FbApi.h"
#include "FbDatabase.h"
#include "FbFalhaConexao.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "MotivoSistema.h"
#include "SchemaScript.h"
#include "Temporarios.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <set>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Forced writes on, the journal's indexes there and none of them inactive.
const QString ConfereBaseSql = uR"(
SELECT (SELECT MON$FORCED_WRITES FROM MON$DATABASE),
       (SELECT COUNT(*) FROM RDB$INDICES
         WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$RELATION_NAME = 'CONDIA_TCE'),
       (SELECT COUNT(*) FROM RDB$INDICES
         WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$INDEX_INACTIVE = 1)
  FROM RDB$DATABASE
)"_s;

// A null QString becomes a NULL parameter, while an empty but non-null text stays an empty string.
QVariant text(const QString &value)
{
    return value.isNull() ? QVariant() : QVariant(value);
}

// Binds values by position, 0-based, to the statement's ? markers and runs it once; a new FbQuery
// is built for each call.
void exec(FbTransaction &tr, const QString &sql, const QVariantList &values)
{
    FbQuery q(tr, sql);
    for (int i = 0; i < values.size(); ++i)
        q.bind(i, values.at(i));
    q.execute();
}

// The dotted form (NNNN.NN.NN.NN) of a journal revenue code.
QString dottedCode(const QString &code)
{
    // Pads on the right with zeros, or cuts, to ten digits. For example, 1112 becomes 1112000000
    // and so 1112.00.00.00, and 11125001 gives 1112.50.01.00.
    const QString digits = code.leftJustified(10, u'0', true);
    return digits.mid(0, 4) + u'.' + digits.mid(4, 2) + u'.' + digits.mid(6, 2) + u'.' + digits.mid(8, 2);
}

// Adds the five entities to TABEMPRESA, the municipality's data to CADCLI and the logo to LOGO,
// all in the caller's transaction, which commits them.
void insertCompanies(FbTransaction &tr, int year)
{
    struct Company {
        int empresa;
        const char16_t *nome, *adm, *incorporado;
        bool locked;
    };
    static const Company companies[] = {
        { 1, u"PREFEITURA MUNICIPAL DE SÃO BENTO DO ORIENTE", u"D", u"N", true },
        { 2, u"CÂMARA MUNICIPAL DE SÃO BENTO DO ORIENTE", u"D", u"N", true },
        { 3, u"FUNDAÇÃO MUNICIPAL DE EDUCAÇÃO INFANTIL", u"I", u"N", false },
        { 4, u"AUTARQUIA MUNICIPAL DE ENSINO SUPERIOR (EXTINTA)", u"I", u"S", true },
        { 101, u"INSTITUTO DE PREVIDÊNCIA DOS SERVIDORES MUNICIPAIS", u"I", {}, false },
    };
    for (const Company &c : companies) {
        const QString n = QString::number(c.empresa);
        // The officials' CPF numbers end in the entity number's last digit, e.g. 101 gives
        // 111.222.333-01. A locked entity gets TRAVADIARIO set to 30 November of the year, the
        // others NULL; entity 101 gets a NULL INCORPORADO.
        exec(tr,
            u"INSERT INTO TABEMPRESA (EMPRESA, NOME, ADM, INCORPORADO, TRAVADIARIO, NOME_AUTORID, "
            u"CARGO_AUTORID, "
            "CPF_AUTORID, NOME_CONT, CARGO_CONTADOR, CPF_CONT, NOME_TESOU, CARGO_TESOU, CPF_TESOU, "
            "NOME_ORDENA, "
            "CARGO_ORDENA, CPF_ORDENA, NOME_FINAN, CARGO_FINAN, CPF_FINAN) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            { c.empresa, QString::fromUtf16(c.nome), QString::fromUtf16(c.adm),
                c.incorporado ? QVariant(QString::fromUtf16(c.incorporado)) : QVariant(),
                c.locked ? QVariant(QDate(year, 11, 30)) : QVariant(), u"MARIA APARECIDA DOS SANTOS"_s,
                c.empresa == 1 ? u"PREFEITA MUNICIPAL"_s : u"PRESIDENTE"_s, u"111.222.333-0"_s + n.right(1),
                u"JOÃO CARLOS PEREIRA"_s, u"CONTADOR CRC 1SP123456/O-7"_s, u"222.333.444-0"_s + n.right(1),
                u"ANA LÚCIA FERREIRA"_s, u"TESOUREIRA"_s, u"333.444.555-0"_s + n.right(1),
                u"PAULO ROBERTO LIMA"_s, u"ORDENADOR DE DESPESA"_s, u"444.555.666-0"_s + n.right(1),
                u"CARLOS EDUARDO SOUZA"_s, u"SECRETÁRIO DE FINANÇAS"_s, u"555.666.777-0"_s + n.right(1) });
    }
    exec(tr,
        u"INSERT INTO CADCLI (CLNT1, ENDERE, CGC, MEXER, EMPRESA, CIDADE, UF) VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
        { u"PREFEITURA MUNICIPAL DE SÃO BENTO DO ORIENTE"_s,
            u"PRAÇA DA MATRIZ, 100 - CENTRO - CEP 17900-000 - SÃO BENTO DO ORIENTE/SP"_s,
            u"46.123.456/0001-78"_s, QString::number(year), 1, u"SÃO BENTO DO ORIENTE"_s, u"SP"_s });
    // The logo is stored as the PNG bytes drawn by logoPng.
    exec(tr, u"INSERT INTO LOGO (LOGO, MOSTRA) VALUES (?, ?)"_s, { DemoDatabase::logoPng(), u"S"_s });
}

// Fills the resource groups, earmark codes, revenue codes taken from the demo journal, expense
// categories and sub-functions.
void insertClassifications(FbTransaction &tr)
{
    static const char16_t *const sources[][2] = {
        { u"01", u"TESOURO" },
        { u"02", u"TRANSFERÊNCIAS E CONVÊNIOS ESTADUAIS - VINCULADOS" },
        { u"03", u"RECURSOS PRÓPRIOS DE FUNDOS ESPECIAIS DE DESPESA - VINCULADOS" },
        { u"04", u"RECURSOS PRÓPRIOS DA ADMINISTRAÇÃO INDIRETA" },
        { u"05", u"TRANSFERÊNCIAS E CONVÊNIOS FEDERAIS - VINCULADOS" },
        { u"07", u"OPERAÇÕES DE CRÉDITO" },
        { u"91", u"TESOURO - EXERCÍCIOS ANTERIORES" },
        { u"92", u"TRANSFERÊNCIAS E CONVÊNIOS ESTADUAIS - EXERCÍCIOS ANTERIORES" },
        { u"95", u"TRANSFERÊNCIAS E CONVÊNIOS FEDERAIS - EXERCÍCIOS ANTERIORES" },
    };
    for (const auto &s : sources)
        exec(tr, u"INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES (?, ?)"_s,
            { QString::fromUtf16(s[0]), QString::fromUtf16(s[1]) });

    static const char16_t *const earmarks[][3] = {
        { u"110", u"000", u"GERAL" },
        { u"200", u"000", u"EDUCAÇÃO - RECURSOS PRÓPRIOS" },
        { u"200", u"001", u"QUOTA ESTADUAL DO SALÁRIO-EDUCAÇÃO" },
        { u"200", u"003", u"CONVÊNIO EDUCAÇÃO ENCERRADO" },
        { u"210", u"000", u"EDUCAÇÃO INFANTIL - CRECHE" },
        { u"211", u"000", u"EDUCAÇÃO INFANTIL - RENDIMENTOS" },
        { u"220", u"000", u"ENSINO FUNDAMENTAL" },
        { u"220", u"001", u"ALIMENTAÇÃO ESCOLAR - PNAE" },
        { u"220", u"002", u"CONVÊNIO CONSTRUÇÃO DE ESCOLAS" },
        { u"221", u"000", u"ENSINO FUNDAMENTAL - RENDIMENTOS" },
        { u"251", u"000", u"FUNDEF - MAGISTÉRIO - SALDO" },
        { u"252", u"000", u"FUNDEF - OUTRAS DESPESAS - SALDO" },
        { u"253", u"000", u"FUNDEF - APLICAÇÕES FINANCEIRAS" },
        { u"261", u"000", u"FUNDEB - MAGISTÉRIO 60%" },
        { u"262", u"000", u"FUNDEB - OUTRAS DESPESAS 40%" },
        { u"291", u"001", u"SALÁRIO-EDUCAÇÃO - QUOTA MUNICIPAL" },
    };
    for (const auto &e : earmarks)
        exec(tr, u"INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (?, ?, ?)"_s,
            { QString::fromUtf16(e[0]), QString::fromUtf16(e[1]), QString::fromUtf16(e[2]) });

    // A revenue code listed more than once is inserted only at its first named occurrence; the set
    // refuses the second insert.
    std::set<QString> codes;
    for (const DemoJournal::Revenue &r : DemoJournal::revenues()) {
        // codes without a name are left out on purpose: their titles show the code alone
        if (r.name.isEmpty() || !codes.insert(r.code).second)
            continue;
        const QString dotted = dottedCode(r.code);
        // CODRENUMERO is the same code without the dots, i.e. the ten digits.
        exec(tr, u"INSERT INTO RECTAB (CODRE, CODRENUMERO, NOMRE) VALUES (?, ?, ?)"_s,
            { dotted, QString(dotted).remove(u'.'), r.name });
    }

    static const char16_t *const categories[][2] = {
        { u"3.1.90.01.01", u"APOSENTADORIAS DO RPPS" },
        { u"3.1.90.03.01", u"PENSÕES DO RPPS" },
        { u"3.1.90.05.02", u"OUTROS BENEFÍCIOS PREVIDENCIÁRIOS" },
        { u"3.1.90.11.01", u"VENCIMENTOS E SALÁRIOS" },
        { u"3.3.90.30.07", u"GÊNEROS DE ALIMENTAÇÃO" },
        { u"3.3.90.30.99", u"OUTROS MATERIAIS DE CONSUMO" },
        { u"3.3.90.39.48", u"SERVIÇO DE SELEÇÃO E TREINAMENTO" },
        { u"3.3.90.39.99", u"OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA" },
        { u"3.3.90.47.12", u"CONTRIBUIÇÃO PARA O PIS/PASEP" },
        { u"3.3.71.70.00", u"RATEIO PELA PARTICIPAÇÃO EM CONSÓRCIO PÚBLICO" },
        { u"4.4.90.51.99", u"OUTRAS OBRAS E INSTALAÇÕES" },
    };
    for (const auto &c : categories)
        exec(tr, u"INSERT INTO TABCATEC (CATEC, NOME) VALUES (?, ?)"_s,
            { QString::fromUtf16(c[0]), QString::fromUtf16(c[1]) });

    static const char16_t *const subFunctions[][2] = {
        { u"122", u"ADMINISTRAÇÃO GERAL" },
        { u"128", u"FORMAÇÃO DE RECURSOS HUMANOS" },
        { u"272", u"PREVIDÊNCIA DO REGIME ESTATUTÁRIO" },
        { u"301", u"ATENÇÃO BÁSICA" },
        { u"306", u"ALIMENTAÇÃO E NUTRIÇÃO" },
        { u"361", u"ENSINO FUNDAMENTAL" },
        { u"365", u"EDUCAÇÃO INFANTIL" },
        { u"366", u"EDUCAÇÃO DE JOVENS E ADULTOS" },
        { u"367", u"EDUCAÇÃO ESPECIAL" },
        { u"368", u"EDUCAÇÃO BÁSICA" },
    };
    for (const auto &s : subFunctions)
        exec(tr, u"INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES (?, ?)"_s,
            { QString::fromUtf16(s[0]), QString::fromUtf16(s[1]) });
}

// Inserts the demo journal's expense lines, commitments and bank accounts. Optional texts go
// through text(), so a null one is stored as NULL.
void insertBudget(FbTransaction &tr)
{
    for (const DemoJournal::ExpenseLine &line : DemoJournal::expenseLines())
        exec(tr, u"INSERT INTO DESDIS (FICHA, FUNCAO, SUBFUNCAO, CATEC, MODALIDADE) VALUES (?, ?, ?, ?, ?)"_s,
            { line.ficha, line.funcao, line.subfuncao, line.catec, line.modalidade });
    for (const DemoJournal::Commitment &c : DemoJournal::commitments())
        exec(tr, u"INSERT INTO DESPES (PKEMP, CATEC, CATEC_ANT, CFPRO_ANT) VALUES (?, ?, ?, ?)"_s,
            { c.pkemp, text(c.catec), text(c.catecAnt), text(c.cfproAnt) });
    for (const DemoJournal::BankAccount &a : DemoJournal::bankAccounts())
        exec(tr,
            u"INSERT INTO DESCON (CONTA, CONTA_XML, DV_CONTA_XML, VINGRUPO, VINCODIGO, BANCO, AGENCIA, "
            u"RECUR) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
            { a.conta, text(a.contaXml), text(a.dvContaXml), text(a.vingrupo), text(a.vincodigo),
                text(a.banco), text(a.agencia), a.recur });
}

// Generates the journal for the year and hands each posting to the loader as it is produced. The
// count is the number of postings handed over, and the caller stores it as journalRows.
qint64 insertJournal(FbTransaction &tr, int year, qint64 rows)
{
    DemoJournalLoader loader(tr);
    qint64 count = 0;
    DemoJournal journal(year, rows);
    journal.generate([&](const DemoPosting &p) {
        loader.insert(p);
        ++count;
    });
    return count;
}

} // namespace

// Returns a 160x160 image with a transparent background, encoded as PNG bytes.
QByteArray DemoDatabase::logoPng()
{
    // A shield in the municipality's colours with a book on it; no text, so that drawing needs
    // no fonts.
    QImage image(160, 160, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The painter lives in its own block, so it has finished painting before the image is
        // saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shield;
        shield.moveTo(20, 12);
        shield.lineTo(140, 12);
        shield.lineTo(140, 80);
        shield.cubicTo(140, 118, 110, 140, 80, 150);
        shield.cubicTo(50, 140, 20, 118, 20, 80);
        shield.closeSubpath();
        painter.setPen(QPen(QColor(0, 90, 90), 6));
        painter.setBrush(QColor(0, 123, 123));
        painter.drawPath(shield);
        // The band and the book's two pages are drawn without an outline.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(240, 200, 40));
        painter.drawRect(20, 44, 120, 16);
        painter.setBrush(Qt::white);
        painter.drawPolygon(
            QPolygonF({ QPointF(46, 76), QPointF(78, 84), QPointF(78, 122), QPointF(46, 114) }));
        painter.drawPolygon(
            QPolygonF({ QPointF(82, 84), QPointF(114, 76), QPointF(114, 114), QPointF(82, 122) }));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Opens a bare attachment whose parameter block carries the forced-write setting, and detaches at
// once. The setting belongs to the database file, so it outlives this attachment.
void DemoDatabase::setForcedWrites(const FbConnectParams &params, bool on)
{
    using namespace Firebird;
    FbApi::Status status;
    const FbApi::Handle<IXpbBuilder> dpb(FbApi::util()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0));
    const FbApi::Handle<IProvider> provider(FbApi::master()->getDispatcher());
    dpb->insertString(&status, isc_dpb_user_name, params.user.toUtf8().constData());
    // An empty password is left out of the parameter block altogether.
    if (!params.password.isEmpty())
        dpb->insertString(&status, isc_dpb_password, params.password.toUtf8().constData());
    dpb->insertInt(&status, isc_dpb_force_write, on ? 1 : 0);
    FbApi::Handle<IAttachment> attachment(
        provider->attachDatabase(&status, QFile::encodeName(params.location).constData(),
            dpb->getBufferLength(&status), dpb->getBuffer(&status)));
    attachment->detach(&status);
    FbApi::consumed(attachment); // the detach released it
}

bool DemoDatabase::nomeiaArquivo(const QString &path)
{
    if (path.isEmpty() || path.endsWith(u'/') || path.endsWith(QDir::separator()))
        return false;
    const QString nome = QFileInfo(path).fileName();
    return !nome.isEmpty() && nome != u"."_s && nome != u".."_s;
}

namespace {

// The engine's refusal names the temporary, in its own language: the user's path, and the
// system's reason in Portuguese when the engine's text carries it.
QString falhaDaCriacao(const QString &path, const QString &temporario, QString mensagem)
{
    // The engine's message names the temporary file. Both its plain and its native spelling are
    // replaced with the user's absolute path.
    const QString nativo = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    mensagem.replace(temporario, nativo);
    mensagem.replace(QDir::toNativeSeparators(temporario), nativo);
    // When the text carries a system error number, a short message gives the reason from
    // motivoDoSistema; otherwise the engine's whole message follows the path.
    if (const int numero = numeroErroNoTexto(mensagem))
        return u"Não foi possível criar a base %1: %2."_s.arg(nativo, motivoDoSistema(numero));
    return u"Não foi possível criar a base %1.\n%2"_s.arg(nativo, mensagem);
}

// Gives the finished database its name, never over a file that appeared meanwhile.
int renomeiaSemSubstituir(const QString &de, const QString &para)
{
    // Returns 0 on success and otherwise the errno value, which the caller turns into a reason.
    const QByteArray origem = QFile::encodeName(de);
    const QByteArray destino = QFile::encodeName(para);
    // RENAME_NOREPLACE makes the rename fail with EEXIST, in a single step, when the target
    // exists.
    if (::renameat2(AT_FDCWD, origem.constData(), AT_FDCWD, destino.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // Only EINVAL and ENOSYS, which mean the exclusive rename is not available, fall back to the
    // check below. Any other error, EEXIST included, is returned.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the exclusive rename (a network share): checked, then renamed.
    if (QFileInfo::exists(para) || QFileInfo(para).isSymLink())
        return EEXIST;
    return std::rename(origem.constData(), destino.constData()) == 0 ? 0 : errno;
}

} // namespace

// The checks come before anything is made: a path naming a folder, an existing file or symbolic
// link, or too many rows throws at once.
DemoDatabase::Result DemoDatabase::create(const QString &path, const Options &options)
{
    // Through a server ("host:/path") the folder is the server's: nothing of it can be looked at
    // from here, and the engine alone makes the file.
    const bool remoto = !FbFalhaConexao::servidorDe(path).isEmpty();
    // nativo is used only in messages; a remote path is shown as given.
    const QString nativo = remoto ? path : QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    if (!nomeiaArquivo(path))
        throw EnsinoError(u"O caminho %1 não termina no nome do arquivo da base."_s.arg(path));
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        throw EnsinoError(u"O arquivo %1 já existe."_s.arg(nativo));
    if (options.rows > MaximoLinhas)
        throw EnsinoError(u"No máximo %1 lançamentos."_s.arg(MaximoLinhas));
    QElapsedTimer total;
    total.start();
    Result result;
    // Built under a name no one opens, and given its own name only when complete: indexed
    // and with forced writes. An interrupted run leaves no database under the name asked for.
    const QString pasta = remoto ? QFileInfo(path).path() : QFileInfo(path).absolutePath();
    // Temporarios::limpa runs only on a local folder, the only kind that can be looked at from
    // here.
    if (!remoto)
        Temporarios::limpa(pasta);
    // The temporary sits in the target's folder, so the final rename stays within one file system.
    const QString temporario = Temporarios::nome(pasta, QFileInfo(path).fileName());
    RegistroTemporarios &registro = RegistroTemporarios::doProcesso();
    FbConnectParams params;
    params.location = temporario;
    params.user = u"SYSDBA"_s;
    // descarta removes the temporary file and takes it off the process list; the catch blocks and
    // a failed rename use it.
    const auto descarta = [&] {
        QFile::remove(temporario);
        registro.retira(temporario);
    };
    // recusa holds the folder's refusal, which is reported after the try block with the system's
    // reason.
    std::error_code recusa;
    try {
        FbDatabase db;
        // The file is made under the list's lock: a signal's clean-up comes before it exists or
        // after the engine has made it, never between the two.
        if (remoto)
            db.create(params);
        else
            recusa = registro.cria(temporario, [&] {
                // The folder is asked first, so that its refusal is told with the system's reason.
                const QByteArray nome = QFile::encodeName(temporario);
                // O_EXCL makes the probe fail if any file already has the name. The probe is
                // closed and removed at once, before the engine makes its own file.
                const int descritor = ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0660);
                if (descritor < 0)
                    return std::error_code(errno, std::generic_category());
                ::close(descritor);
                ::unlink(nome.constData());
                db.create(params);
                return std::error_code();
            });
        // With a refusal nothing was created, so every build step is skipped.
        if (!recusa) {
            // The attachment from creation is dropped, so forced writes can be turned off before
            // the load and the database reopened.
            db.detach();
            setForcedWrites(params, false);
            db.attach(params);
            // The schema text is split into the tables, run now, and the journal indexes, run
            // after the load.
            const SchemaScript::Parts schema = SchemaScript::schemaParts(SchemaScript::schemaText());
            SchemaScript::run(db, schema.tables);
            {
                // The reference data goes in one transaction, committed before the journal is
                // loaded in its own.
                FbTransaction tr(db);
                insertCompanies(tr, options.year);
                insertClassifications(tr);
                insertBudget(tr);
                tr.commit();
            }
            // An empty base skips the journal; journalRows and loadMs keep the values Result
            // starts with.
            if (!options.empty) {
                QElapsedTimer load;
                load.start();
                FbTransaction tr(db);
                result.journalRows = insertJournal(tr, options.year, options.rows);
                tr.commit();
                result.loadMs = load.elapsed();
            }
            // Indexing a loaded table at once is much faster than keeping the indexes up to date
            // row by row.
            QElapsedTimer index;
            index.start();
            SchemaScript::run(db, schema.journalIndexes);
            result.indexMs = index.elapsed();
            // Detached before forced writes are switched on, so that setting and the check each
            // use their own attachment.
            db.detach();
            // The load went without forced writes for speed; the database the user keeps works
            // with them, so that a crash of the machine cannot leave it corrupt.
            setForcedWrites(params, true);
            // A failed check throws inside the try block, so the catch below removes the
            // temporary.
            confereCompleta(params);
        }
    } catch (const EnsinoError &e) {
        descarta();
        // A server that cannot be reached or refuses the login is told as everywhere else.
        if (FbFalhaConexao::explicada(e))
            throw;
        // Other errors keep their SQL code, but the message names the user's path instead of the
        // temporary.
        throw EnsinoError(falhaDaCriacao(path, temporario, e.message()), e.sqlCode());
    } catch (...) {
        descarta();
        throw;
    }
    // Thrown outside the try block, so falhaDaCriacao does not rewrite it.
    if (recusa)
        throw EnsinoError(u"Não foi possível criar a base %1: %2."_s.arg(nativo, motivoDoSistema(recusa)));
    // The rename is the last step. If it fails, e.g. because a file with that name appeared
    // meanwhile, the finished temporary is discarded.
    if (const int erro = renomeiaSemSubstituir(temporario, path)) {
        descarta();
        throw EnsinoError(u"Não foi possível dar à base o nome %1: %2."_s.arg(nativo, motivoDoSistema(erro)));
    }
    // After a successful rename the temporary name is only taken off the list; the file now has
    // the user's name.
    registro.retira(temporario);
    result.totalMs = total.elapsed();
    return result;
}

// Opens its own attachment and reads the three values of ConfereBaseSql. Forced writes must be 1,
// CONDIA_TCE must have at least one user index, and no user index may be inactive; otherwise it
// throws.
void DemoDatabase::confereCompleta(const FbConnectParams &params)
{
    FbDatabase db;
    db.attach(params);
    FbTransaction tr(db);
    FbQuery q(tr, ConfereBaseSql);
    q.execute();
    if (!q.next() || q.value(0).toInt() != 1 || q.value(1).toInt() == 0 || q.value(2).toInt() != 0)
        throw EnsinoError(u"A base criada não ficou completa (índices ou gravação forçada)."_s);
}
