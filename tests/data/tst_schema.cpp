/*
 * Runs SQL texts against a test database that initTestCase fills once with a small journal, then
 * checks the schema script's statement splitter and where the journal's indexes are made.
 * initTestCase fills the shared TestDatabase through JournalFixture before any other slot runs.
 * statementRuns then executes each text from statementRuns_data, binding its named parameters and
 * reading every value of every row. split compares SchemaScript::split against hand-written
 * scripts, and journalIndexesComeAfterTheMarker checks the two parts schemaParts cuts from the
 * schema text. journalIndexes and codeNumberRefresh query the database's catalogue and rows
 * directly.
 */
#include "EnsinoError.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "JournalFixture.h"
#include "SchemaScript.h"
#include "TestDatabase.h"

#include <QFile>
#include <QSet>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

// The schema must run every SQL text of the program unchanged: the texts below are the program's
// own (conditions filled in for a period ending 31.03.2019). They run on a small journal whose
// rows take each join, so that type conversions inside the comparisons (function codes compared
// with numbers, sub-functions cut from CFPRO_ANT) really happen.
class TestSchema : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void statementRuns_data();
    void statementRuns();
    void split_data();
    void split();
    void journalIndexesComeAfterTheMarker();
    void journalIndexes();
    void codeNumberRefresh();

private:
    // Created once in initTestCase, so statementRuns, journalIndexes and codeNumberRefresh all see
    // the same rows; split and journalIndexesComeAfterTheMarker work on text only and never touch
    // it.
    std::unique_ptr<TestDatabase> m_db;
};

void TestSchema::initTestCase()
{
    m_db = std::make_unique<TestDatabase>();
    JournalFixture j(*m_db);
    j.company(1, u"PREFEITURA MUNICIPAL"_s, u"D"_s, u"N"_s, QDate(2019, 1, 31));
    j.company(2, u"CÂMARA MUNICIPAL"_s, u"I"_s, u"S"_s);
    j.client(u"PREFEITURA MUNICIPAL DE TESTE"_s, u"2019"_s, 1);
    j.revenue(u"1718.01.00.00"_s, u"COTA-PARTE DO FPM"_s);
    j.source(u"01"_s, u"TESOURO"_s);
    j.earmark(u"220"_s, u"000"_s, u"ENSINO FUNDAMENTAL"_s);
    j.budgetLine(1, u"12"_s, u"361"_s, u"3.1.90.11.01"_s, 90);
    j.commitment(1, u"3.3.90.39.99"_s, {}, u"12.365.0001"_s);
    // Cut as the statements cut CFPRO_ANT, '12.306.0001' gives '12' (characters 1 to 2) and '306'
    // (characters 4 to 6), so a row that takes its sub-function from here falls outside the 361 to
    // 368 range of the fully filtered query.
    j.commitment(2, {}, u"3.3.90.30.00"_s, u"12.306.0001"_s);
    j.category(u"3.3.90.39.99"_s, u"OUTROS SERVIÇOS DE TERCEIROS"_s);
    j.subFunction(u"361"_s, u"ENSINO FUNDAMENTAL"_s);
    j.bankAccount(u"12.345-6"_s, u"220"_s, u"000"_s, {}, {}, u"001"_s, u"1234"_s, u"FUNDEB"_s);
    // The second account also carries its number split as '4321' and 'X', the same pair the post
    // with only .contaXml and .dvContaXml holds.
    j.bankAccount(u"4321-X"_s, u"200"_s, u"000"_s, u"4321"_s, u"X"_s);

    const QDate march(2019, 3, 10);
    // '171801' is the code codeNumberRefresh joins to the revenue '1718.01.00.00'.
    j.post(u"621200000"_s, u"171801"_s, march, 0, 100,
        { .fongrupo = u"01"_s, .vingrupo = u"200"_s, .vincodigo = u"000"_s });
    j.post(u"621200000"_s, u"11130311"_s, march, 0, 50, { .fongrupo = u"01"_s });
    // function and sub-function from the journal, the budget line and the commitment in turn
    j.post(u"622130400"_s, {}, march, 0, 100,
        { .fongrupo = u"01"_s,
            .vingrupo = u"220"_s,
            .vincodigo = u"000"_s,
            .cdfuncao = u"12"_s,
            .cdsubfuncao = u"361"_s });
    // This post names no function, so the COALESCE falls to D.FUNCAO and D.SUBFUNCAO; the next
    // names neither a function nor a budget line, so it falls to the cuts of E.CFPRO_ANT.
    j.post(u"622130400"_s, {}, march, 0, 100, { .fongrupo = u"01"_s, .vingrupo = u"220"_s, .fichaDes = 1 });
    j.post(u"622130400"_s, {}, march, 0, 100, { .fongrupo = u"01"_s, .vingrupo = u"220"_s, .pkemp = 2 });
    j.post(u"111110200"_s, {}, march, 100, 0, { .fongrupo = u"01"_s, .ie = 2, .conta = u"12.345-6"_s });
    // This post has CONTA_XML but no CONTA, which gives 'Lançamentos sem conta' a row to look at
    // and 'Completa conta' a row whose CONTA is still null.
    j.post(u"111110200"_s, {}, march, 0, 40,
        { .fongrupo = u"01"_s, .contaXml = u"4321"_s, .dvContaXml = u"X"_s });
    j.post(u"821110200"_s, {}, march, 10, 0, { .fongrupo = u"91"_s, .vingrupo = u"220"_s, .ie = 1 });
    // Dated 2 January, it lies inside the fully filtered query's date range, but its BALCO fails
    // the '1111%' prefix and its missing FONGRUPO fails the '0%' one.
    j.post(
        u"892110000"_s, {}, QDate(2019, 1, 2), 10, 0, { .vingrupo = u"250"_s, .ie = 1, .cdfuncao = u"12"_s });
}

void TestSchema::statementRuns_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantMap>("params");
    // Parameters default to an empty map, so a row without placeholders binds nothing in
    // statementRuns.
    const auto row = [](const QString &tag, const QString &sql, const QVariantMap &params = {}) {
        QTest::newRow(qPrintable(tag)) << sql << params;
    };

    row(u"Lançamentos sem conta"_s,
        u"SELECT COUNT(*) AS TOT FROM CONDIA_TCE P LEFT JOIN TABEMPRESA E ON E.EMPRESA = P.UG WHERE (NOT P.CONTA_XML IS NULL) AND (P.CONTA IS NULL) AND COALESCE(E.INCORPORADO,'N') = 'N'"_s);
    // The three lock statements copy TRAVADIARIO aside, clear it and copy it back; each runs as
    // its own row in its own transaction, so none sees the effect of the others.
    row(u"Trava: cópia"_s, u"UPDATE TABEMPRESA SET BKP_TRAVADIARIO = TRAVADIARIO;"_s);
    row(u"Trava: limpa"_s, u"UPDATE TABEMPRESA SET TRAVADIARIO = NULL;"_s);
    row(u"Trava: volta"_s, u"UPDATE TABEMPRESA SET TRAVADIARIO = BKP_TRAVADIARIO;"_s);
    row(u"Contas bancárias"_s, u"select * from descon order by conta"_s);
    row(u"Completa conta"_s,
        u"update condia_tce set conta = '4321-X' where CONTA_XML = '4321' and DVCONTA_XML = 'X' and conta is null"_s);
    row(u"Cliente"_s, u"select * from CADCLI"_s);
    row(u"Logotipo"_s, u"select * from LOGO"_s);
    row(u"Arquivo XML"_s, u"select * from XMLFORFILES where NOMEARQUIVO = :NOME"_s,
        { { u"NOME"_s, u"ASSINATURA_RELATORIO.XML"_s } });
    // Joined with CR LF, so the statement reaches the server with those line ends inside it.
    row(u"Chave primária"_s,
        QStringList { u"SELECT C.RDB$RELATION_NAME AS TABELA, I.RDB$FIELD_NAME AS CAMPO,"_s,
            u"       I.RDB$FIELD_POSITION AS POSICAO, F.RDB$FIELD_TYPE AS TIPO,"_s,
            u"       T.RDB$TYPE_NAME AS TIPO_NOME, F.RDB$FIELD_LENGTH AS TAMANHO"_s,
            u"FROM RDB$INDEX_SEGMENTS I"_s,
            u"INNER JOIN RDB$RELATION_CONSTRAINTS C ON C.RDB$INDEX_NAME=I.RDB$INDEX_NAME AND"_s,
            u"           C.RDB$RELATION_NAME= :TABELA AND C.RDB$CONSTRAINT_TYPE='PRIMARY KEY'"_s,
            u"LEFT JOIN RDB$RELATION_FIELDS R ON R.RDB$RELATION_NAME=C.RDB$RELATION_NAME AND"_s,
            u"           R.RDB$FIELD_NAME=I.RDB$FIELD_NAME"_s,
            u"LEFT JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME=R.RDB$FIELD_SOURCE"_s,
            u"LEFT JOIN RDB$TYPES T ON T.RDB$TYPE=F.RDB$FIELD_TYPE AND T.RDB$FIELD_NAME='RDB$FIELD_TYPE'"_s }
            .join(u"\r\n"_s),
        { { u"TABELA"_s, u"TABEMPRESA"_s } });
    // USUARIO has leading blanks, and the statement trims it and cuts it to 30 characters, so '
    // JOSÉ DA SILVA' goes in as 'JOSÉ DA SILVA'. SQL is an invalid QVariant and has to bind as a
    // NULL rather than raise an error.
    row(u"Log"_s,
        u"INSERT INTO LOG_DB (USUARIO, ACAO, TABELA, LOG, SQL, CAMINHOARQ, NOMEARQ, VERSAOARQ) VALUES (TRIM(SUBSTRING(TRIM(:USUARIO) FROM 1 FOR 30)), :ACAO, :TABELA, :LOG, :SQL,'/opt/ensino/ensino', 'ensino', '8.26.12.13')"_s,
        { { u"USUARIO"_s, u"   JOSÉ DA SILVA"_s }, { u"ACAO"_s, u"INCLUIU"_s },
            { u"TABELA"_s, u"TABEMPRESA"_s }, { u"LOG"_s, u"Old PK: EMPRESA=1\r\n"_s },
            { u"SQL"_s, QVariant() } });
    row(u"Último lançamento"_s, u"SELECT MAX(DATAE) AS \"DATA\" FROM CONDIA_TCE"_s);
    row(u"Empresa do cliente"_s, u"select empresa from cadcli"_s);
    row(u"Lista de empresas"_s, u"SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA"_s);
    row(u"Empresa por texto"_s, u"SELECT * FROM TABEMPRESA WHERE EMPRESA = '1'"_s);

    // What the statements and the period check send, as recorded from their computations, for a
    // period ending 31.03.2019: "Quadro N, consulta K", once each.
    QFile gravadas(QFINDTESTDATA("../statements/consultas_quadros.txt"));
    // A missing or unreadable file fails the test instead of silently running without the recorded
    // statements.
    QVERIFY(gravadas.open(QIODevice::ReadOnly));
    QSet<QString> vistas;
    QString quadro;
    int consulta = 0;
    // A line starting with '-- ' sets the tag prefix and restarts the numbering. Any other
    // non-empty line becomes a row unless the same raw line appeared anywhere earlier in the file,
    // so a text shared by two Quadros runs once, tagged under the first. The number counts only
    // new texts: if Quadro 2's first line repeats one of Quadro 1's, Quadro 2's second line is
    // tagged 'consulta 1'. Lines before the first header get an empty prefix.
    for (const QString &linha : QString::fromUtf8(gravadas.readAll()).split(u'\n')) {
        if (linha.startsWith(u"-- "_s)) {
            quadro = linha.mid(3);
            consulta = 0;
        } else if (!linha.isEmpty() && !vistas.contains(linha)) {
            vistas.insert(linha);
            row(u"%1, consulta %2"_s.arg(quadro).arg(++consulta),
                QString(linha).replace(u"{DATAFIM}"_s, u"31.03.2019"_s).replace(u"{ANO}"_s, u"2019"_s));
        }
    }
    // GROUP BY 1 to 9 takes every selected column but the summed EMPENHADO. TABCATEC and
    // TABSUBFUNCAO are joined on the same COALESCE chains the select list uses, so they match the
    // derived code rather than a single journal column.
    row(u"Consulta sem filtros"_s,
        uR"(SELECT        P.BALCO,         P.DATAE,         COALESCE(P.CDFUNCAO,    D.FUNCAO,    SUBSTRING(E.CFPRO_ANT FROM 1 FOR 2)) AS "FUNCAO",         COALESCE(P.CDSUBFUNCAO, D.SUBFUNCAO, SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3)) AS "SUBFUNCAO",         P.FONGRUPO, COALESCE(P.VINGRUPO,'000') AS "VINGRUPO",         COALESCE(P.VINCODIGO,'000') AS "VINCODIGO",         COALESCE(P.CDCATEC, E.CATEC, D.CATEC, E.CATEC_ANT) AS "CATEC", T.NOME,         CAST(COALESCE(SUM(P.CREDI)-SUM(P.DEBIT),0) AS NUMERIC(14,2)) AS "EMPENHADO"         FROM CONDIA_TCE P         LEFT JOIN FONGRUPO F     ON F.FONGRUPO  = P.FONGRUPO         LEFT JOIN VINCODIGO V    ON V.VINGRUPO  = P.VINGRUPO AND V.VINCODIGO = P.VINCODIGO         LEFT JOIN DESDIS D       ON D.FICHA     = P.FICHA_DES         LEFT JOIN DESPES E       ON E.PKEMP     = P.PKEMP         LEFT JOIN TABCATEC T     ON T.CATEC     = COALESCE(P.CDCATEC, E.CATEC, D.CATEC, E.CATEC_ANT)         LEFT JOIN TABSUBFUNCAO S ON S.SUBFUNCAO = COALESCE(P.CDSUBFUNCAO, D.SUBFUNCAO, SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3))     WHERE (NOT P.BALCO IS NULL)         GROUP BY 1,2,3,4,5,6,7,8,9        ORDER BY 1,2,3,5,6,8)"_s);
    // The same text with every filter appended: LIKE prefixes on BALCO, E.CATEC, FONGRUPO,
    // VINGRUPO and VINCODIGO, the period as quoted dd.mm.yyyy dates, and the bare numbers 361, 368
    // and 12 compared with COALESCE results that can be SUBSTRING text.
    row(u"Consulta com todos os filtros"_s,
        uR"(SELECT        P.BALCO,         P.DATAE,         COALESCE(P.CDFUNCAO,    D.FUNCAO,    SUBSTRING(E.CFPRO_ANT FROM 1 FOR 2)) AS "FUNCAO",         COALESCE(P.CDSUBFUNCAO, D.SUBFUNCAO, SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3)) AS "SUBFUNCAO",         P.FONGRUPO, COALESCE(P.VINGRUPO,'000') AS "VINGRUPO",         COALESCE(P.VINCODIGO,'000') AS "VINCODIGO",         COALESCE(P.CDCATEC, E.CATEC, D.CATEC, E.CATEC_ANT) AS "CATEC", T.NOME,         CAST(COALESCE(SUM(P.CREDI)-SUM(P.DEBIT),0) AS NUMERIC(14,2)) AS "EMPENHADO"         FROM CONDIA_TCE P         LEFT JOIN FONGRUPO F     ON F.FONGRUPO  = P.FONGRUPO         LEFT JOIN VINCODIGO V    ON V.VINGRUPO  = P.VINGRUPO AND V.VINCODIGO = P.VINCODIGO         LEFT JOIN DESDIS D       ON D.FICHA     = P.FICHA_DES         LEFT JOIN DESPES E       ON E.PKEMP     = P.PKEMP         LEFT JOIN TABCATEC T     ON T.CATEC     = COALESCE(P.CDCATEC, E.CATEC, D.CATEC, E.CATEC_ANT)         LEFT JOIN TABSUBFUNCAO S ON S.SUBFUNCAO = COALESCE(P.CDSUBFUNCAO, D.SUBFUNCAO, SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3))     WHERE (NOT P.BALCO IS NULL)  AND (P.BALCO LIKE '1111%')  AND (P.DATAE >= '01.01.2019' AND P.DATAE <= '31.03.2019') AND (((COALESCE(P.CDSUBFUNCAO, D.SUBFUNCAO, SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3)) >= 361)   AND  (COALESCE(P.CDSUBFUNCAO, D.SUBFUNCAO, SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3)) <= 368)))  AND (E.CATEC LIKE '3.3%')  AND (P.FONGRUPO LIKE '0%')  AND (COALESCE(P.CDFUNCAO,    D.FUNCAO,    SUBSTRING(E.CFPRO_ANT FROM 1 FOR 2)) =  12)  AND (P.VINGRUPO LIKE '2%')  AND (P.VINCODIGO LIKE '0%')         GROUP BY 1,2,3,4,5,6,7,8,9        ORDER BY 1,2,3,5,6,8)"_s);
}

void TestSchema::statementRuns()
{
    QFETCH(QString, sql);
    QFETCH(QVariantMap, params);
    // Any EnsinoError from preparing, binding, executing or fetching ends the row as a failure
    // carrying the error's message.
    try {
        FbTransaction tr(m_db->db()); // rolled back, so that the updates leave the fixture as it is
        FbQuery q(tr, sql);
        // Each map key binds the placeholder of that name, for example NOME to
        // 'ASSINATURA_RELATORIO.XML'.
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q.bind(it.key(), it.value());
        q.execute();
        // UPDATE and INSERT texts return no columns, so fetching is skipped for them. For queries,
        // reading every value of every row makes each comparison and conversion actually run, so a
        // conversion error surfaces here and not only at execute.
        while (q.columnCount() > 0 && q.next()) {
            for (int c = 0; c < q.columnCount(); ++c)
                q.value(c);
        }
    } catch (const EnsinoError &e) {
        QFAIL(qPrintable(e.message()));
    }
}

void TestSchema::split_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("expected");
    // Blanks around each ';' and the newline before the next statement are trimmed from each
    // piece.
    QTest::newRow("two statements") << u"CREATE TABLE A (X INTEGER);\n  CREATE TABLE B (Y INTEGER) ;"_s
                                    << QStringList { u"CREATE TABLE A (X INTEGER)"_s,
                                           u"CREATE TABLE B (Y INTEGER)"_s };
    QTest::newRow("last without ;") << u"SELECT 1 FROM RDB$DATABASE"_s
                                    << QStringList { u"SELECT 1 FROM RDB$DATABASE"_s };
    // A ';' inside a single-quoted literal, including one after a doubled '' quote, or inside a
    // double-quoted name does not end the statement.
    QTest::newRow("; in quotes") << u"INSERT INTO A VALUES ('a;b', 'it''s;');SELECT \"X;Y\" FROM A"_s
                                 << QStringList { u"INSERT INTO A VALUES ('a;b', 'it''s;')"_s,
                                        u"SELECT \"X;Y\" FROM A"_s };
    QTest::newRow("comments") << u"-- a; b\nCREATE TABLE A (X INTEGER); /* c; d */ ;\n-- tail;"_s
                              << QStringList { u"CREATE TABLE A (X INTEGER)"_s };
    // Comment openers inside a literal stay text, and so does the ';' after them.
    QTest::newRow("-- inside quotes")
        << u"INSERT INTO A VALUES ('--;/*')"_s << QStringList { u"INSERT INTO A VALUES ('--;/*')"_s };
    // Only blanks and separators give an empty list, not a list of empty strings.
    QTest::newRow("empty") << u" ;\n ; "_s << QStringList {};
}

void TestSchema::split()
{
    QFETCH(QString, script);
    QFETCH(QStringList, expected);
    QCOMPARE(SchemaScript::split(script), expected);
}

void TestSchema::journalIndexesComeAfterTheMarker()
{
    // A bulk load creates the tables, inserts, then runs the second part: the journal must not
    // be indexed by the first part, and the second part must index nothing but the journal.
    const SchemaScript::Parts parts = SchemaScript::schemaParts(SchemaScript::schemaText());
    // Without this, an empty second part would let the loop over its statements below pass without
    // checking anything.
    QVERIFY(!parts.journalIndexes.isEmpty());
    for (const QString &statement : SchemaScript::split(parts.tables)) {
        // The check is by text: any first-part statement that names both INDEX and CONDIA_TCE
        // fails, and the failing statement is printed.
        QVERIFY2(
            !(statement.contains(u"INDEX"_s) && statement.contains(u"CONDIA_TCE"_s)), qPrintable(statement));
        // An ALTER TABLE on the journal is refused in the first part as well, since a constraint
        // added that way can build an index of its own.
        QVERIFY2(!statement.startsWith(u"ALTER TABLE CONDIA_TCE"_s), qPrintable(statement));
    }
    const QStringList late = SchemaScript::split(parts.journalIndexes);
    QVERIFY(!late.isEmpty());
    // Each late statement must name the journal, so that part never holds work for other tables.
    for (const QString &statement : late)
        QVERIFY2(statement.contains(u"CONDIA_TCE"_s), qPrintable(statement));
}

void TestSchema::journalIndexes()
{
    // BALCO and CODRE are indexed on their own; DATAE must stay unindexed ("DATAE <= end" covers
    // most of the journal, and an index there slows every statement down).
    const auto indexedAlone = [this](const QString &column) {
        // Counts the indexes on CONDIA_TCE made of exactly one segment, that segment being the
        // column. TRIM is needed because RDB$FIELD_NAME is a blank-padded CHAR column.
        return m_db
            ->scalar(
                u"SELECT COUNT(*) FROM RDB$INDEX_SEGMENTS S JOIN RDB$INDICES I ON I.RDB$INDEX_NAME = "
                "S.RDB$INDEX_NAME WHERE I.RDB$RELATION_NAME = 'CONDIA_TCE' AND TRIM(S.RDB$FIELD_NAME) = ? "
                "AND I.RDB$SEGMENT_COUNT = 1"_s,
                { column })
            .toInt();
    };
    // Exactly 1, so a second single-column index on BALCO fails just as surely as none.
    QCOMPARE(indexedAlone(u"BALCO"_s), 1);
    QCOMPARE(indexedAlone(u"CODRE"_s), 1);
    // No RDB$SEGMENT_COUNT condition here, so DATAE may not appear in any index on the journal,
    // not even as a later segment of a compound one.
    QCOMPARE(
        m_db->scalar(
                u"SELECT COUNT(*) FROM RDB$INDEX_SEGMENTS S JOIN RDB$INDICES I ON I.RDB$INDEX_NAME = "
                "S.RDB$INDEX_NAME WHERE I.RDB$RELATION_NAME = 'CONDIA_TCE' AND TRIM(S.RDB$FIELD_NAME) = 'DATAE'"_s)
            .toInt(),
        0);
}

void TestSchema::codeNumberRefresh()
{
    // The refresh before Quadro 1 rebuilds the join key from the dotted code; the journal's
    // six-digit code then finds its name.
    FbTransaction tr(m_db->db());
    // The refresh has no WHERE, so every RECTAB row is rebuilt. For '1718.01.00.00' it takes
    // characters 1 to 4, 6 to 7, 9 to 10 and 12 to 13, that is '1718', '01', '00' and '00', giving
    // '1718010000'.
    FbQuery refresh(tr,
        u"UPDATE RECTAB SET RECTAB.CODRENUMERO = CAST(SUBSTRING(RECTAB.CODRE FROM 1 FOR 4)||  SUBSTRING(RECTAB.CODRE FROM 6 FOR 2)||  SUBSTRING(RECTAB.CODRE FROM 9 FOR 2)||  SUBSTRING(RECTAB.CODRE FROM 12 FOR 2) AS VARCHAR(13))"_s);
    refresh.execute();
    // The journal's '171801' gets ten zeros appended and is cut to ten characters, '1718010000',
    // which equals the rebuilt key.
    FbQuery q(tr,
        u"SELECT R.NOMRE FROM CONDIA_TCE P LEFT JOIN RECTAB R ON R.CODRENUMERO = SUBSTRING(P.CODRE||'0000000000' FROM 1 FOR 10) WHERE P.CODRE = '171801'"_s);
    q.execute();
    // The LEFT JOIN returns the post's row even without a match, so it is the name check below
    // that proves the join found the revenue.
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), u"COTA-PARTE DO FPM"_s);
}

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
