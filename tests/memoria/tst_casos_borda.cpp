// The edge cases of the statements' SQL, run on the database and on the in-memory evaluation:
// every case in casos_borda.txt must give the database's rows there, and in memory the same rows
// or a refusal, never different rows. The file says which cases the evaluation refuses, so that
// a change that refuses more (or answers where it refused) shows.
//
// The file: "tabela" blocks of statements that fill the table, then "consulta NAME [recusa]"
// blocks: the query, a line "----", the field definitions and the rows; or "consulta NAME erro"
// for a query the database fails (then the evaluation must refuse it). Texts print quoted, with
// \t, \n and \xa0 for a tab, a line feed and a no-break space. With ENSINO_REFERENCIAS_GRAVAR=1
// the test rewrites the file from what the database and the evaluation gave.

#include "AvaliadorConsulta.h"
#include "EnsinoError.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "LeituraMemoria.h"
#include "SqlClientDataSet.h"
#include "TestDatabase.h"

#include <QDate>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Caso {
    QString nome;
    QString sql;
    bool recusa = false; // the evaluation refuses it
    bool erro = false; // the database fails it
    QStringList esperado; // field definitions, then one line a row
};

struct Corpus {
    QStringList comandos;
    QList<Caso> casos;
};

QString arquivo()
{
    return QFINDTESTDATA("casos_borda.txt");
}

Corpus le(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw EnsinoError(u"Sem o arquivo %1"_s.arg(caminho));
    Corpus c;
    enum { Fora, Tabela, Consulta, Resultado } estado = Fora;
    for (const QString &linha : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (estado != Resultado && linha.startsWith(u'#'))
            continue;
        if (linha.trimmed().isEmpty()) {
            estado = Fora;
            continue;
        }
        if (estado == Fora && linha == u"tabela"_s) {
            estado = Tabela;
        } else if (estado == Fora && linha.startsWith(u"consulta "_s)) {
            const QStringList partes = linha.split(u' ', Qt::SkipEmptyParts);
            Caso caso;
            caso.nome = partes.value(1);
            caso.recusa = partes.contains(u"recusa"_s);
            caso.erro = partes.contains(u"erro"_s);
            c.casos << caso;
            estado = Consulta;
        } else if (estado == Tabela) {
            c.comandos << linha;
        } else if (estado == Consulta && linha == u"----"_s) {
            estado = Resultado;
        } else if (estado == Consulta) {
            QString &sql = c.casos.last().sql;
            sql += (sql.isEmpty() ? QString() : u" "_s) + linha.trimmed();
        } else if (estado == Resultado) {
            c.casos.last().esperado << linha;
        }
    }
    return c;
}

QString textoCitado(QString t)
{
    t.replace(u"\\"_s, u"\\\\"_s)
        .replace(u"\t"_s, u"\\t"_s)
        .replace(u"\n"_s, u"\\n"_s)
        .replace(QChar(0xA0), u"\\xa0"_s);
    return u"'"_s + t + u"'"_s;
}

QString formata(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return u"NULL"_s;
    switch (v.typeId()) {
    case QMetaType::QString:
        return textoCitado(v.toString());
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    default:
        return v.toString();
    }
}

QString formata(const FieldDef &f)
{
    QString tipo;
    switch (f.type) {
    case FieldType::String:
        tipo = u"String(%1)"_s.arg(f.size);
        break;
    case FieldType::Integer:
        tipo = u"Integer"_s;
        break;
    case FieldType::LargeInt:
        tipo = u"LargeInt"_s;
        break;
    case FieldType::Float:
        tipo = u"Float"_s;
        break;
    case FieldType::Date:
        tipo = u"Date"_s;
        break;
    default:
        tipo = QString::number(int(f.type));
        break;
    }
    return f.name + u":"_s + tipo;
}

// The database's answer: field definitions and rows, or nothing when it fails.
std::optional<QStringList> noBanco(FbDatabase &db, FbTransaction &t, const QString &sql)
{
    SqlClientDataSet ds(db, u"cdsClasse"_s);
    ds.setTransaction(&t);
    ds.setCommandText(sql);
    try {
        ds.open();
    } catch (const EnsinoError &) {
        return std::nullopt;
    }
    QStringList linhas;
    QStringList campos;
    for (int i = 0; i < ds.fieldCount(); ++i)
        campos << formata(ds.fieldDef(i));
    linhas << campos.join(u" | "_s);
    for (ds.first(); !ds.eof(); ds.next()) {
        QStringList valores;
        for (int i = 0; i < ds.fieldCount(); ++i)
            valores << formata(ds.value(ds.fieldDef(i).name));
        linhas << valores.join(u" | "_s);
    }
    return linhas;
}

QStringList emMemoria(const ResultadoMemoria &r)
{
    QStringList linhas;
    QStringList campos;
    for (const FieldDef &f : r.campos)
        campos << formata(f);
    linhas << campos.join(u" | "_s);
    for (const auto &linha : r.linhas) {
        QStringList valores;
        for (const QVariant &v : linha)
            valores << formata(v);
        linhas << valores.join(u" | "_s);
    }
    return linhas;
}

// Rewrites the expectations of every case; comments, tables and queries stay as written.
void grava(const QString &caminho, const Corpus &c)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return;
    QStringList original = QString::fromUtf8(f.readAll()).split(u'\n');
    f.close();
    original << QString();
    QStringList saida;
    qsizetype caso = -1;
    bool emConsulta = false, pulando = false;
    for (const QString &linha : std::as_const(original)) {
        if (pulando && !linha.trimmed().isEmpty())
            continue;
        pulando = false;
        if (linha.startsWith(u"consulta "_s)) {
            const Caso &k = c.casos[++caso];
            saida << u"consulta "_s + k.nome + (k.erro ? u" erro"_s : (k.recusa ? u" recusa"_s : QString()));
            emConsulta = true;
        } else if (emConsulta && linha == u"----"_s) {
            pulando = true;
        } else if (emConsulta && linha.trimmed().isEmpty()) {
            if (!c.casos[caso].erro)
                saida << u"----"_s << c.casos[caso].esperado;
            emConsulta = false;
            saida << linha;
        } else {
            saida << linha;
        }
    }
    while (!saida.isEmpty() && saida.last().isEmpty())
        saida.removeLast();
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write((saida.join(u'\n') + u'\n').toUtf8());
}

} // namespace

class TestCasosBorda : public QObject {
    Q_OBJECT

private slots:
    void mesmasLinhasOuRecusa()
    {
        const QString caminho = arquivo();
        QVERIFY(!caminho.isEmpty());
        Corpus corpus = le(caminho);
        QVERIFY(corpus.casos.size() >= 40);
        TestDatabase banco(u"BORDAS.FDB"_s);
        // The code columns as wide as a suite may declare them.
        for (const char *coluna : { "CDFUNCAO", "CDSUBFUNCAO", "CDCATEC", "FONGRUPO", "CODRE" })
            banco.exec(
                u"ALTER TABLE CONDIA_TCE ALTER COLUMN %1 TYPE VARCHAR(20)"_s.arg(QLatin1String(coluna)));
        for (const QString &comando : std::as_const(corpus.comandos))
            banco.exec(comando);

        const bool gravar = qEnvironmentVariableIntValue("ENSINO_REFERENCIAS_GRAVAR") == 1;
        FbTransaction instantaneo(banco.db(), FbTransaction::Isolation::SnapshotReadOnly);
        LeituraMemoria leitura(instantaneo, { u"5"_s });
        int recusas = 0;
        QStringList falhas;
        for (Caso &caso : corpus.casos) {
            const std::optional<QStringList> banco_ = noBanco(banco.db(), instantaneo, caso.sql);
            QString motivo;
            const std::optional<ResultadoMemoria> memoria = tentaAvaliar(caso.sql, leitura, &motivo);
            if (!memoria)
                ++recusas;
            if (gravar) {
                caso.erro = !banco_;
                caso.recusa = !memoria;
                caso.esperado = banco_.value_or(QStringList());
                continue;
            }
            if (caso.erro != !banco_ || (banco_ && *banco_ != caso.esperado)) {
                falhas << u"%1: o banco deu %2"_s.arg(caso.nome, banco_ ? banco_->join(u" / "_s) : u"erro"_s);
                continue;
            }
            if (!memoria) {
                if (!caso.recusa && !caso.erro)
                    falhas << u"%1: recusada (%2)"_s.arg(caso.nome, motivo);
                continue;
            }
            if (caso.erro)
                falhas << u"%1: o banco falha, a memória respondeu %2"_s.arg(
                    caso.nome, emMemoria(*memoria).join(u" / "_s));
            else if (caso.recusa)
                falhas << u"%1: marcada como recusada, mas respondida"_s.arg(caso.nome);
            else if (emMemoria(*memoria) != caso.esperado)
                falhas << u"%1: a memória deu %2"_s.arg(caso.nome, emMemoria(*memoria).join(u" / "_s));
        }
        qInfo("%lld casos, %d recusados pela avaliação em memória", qlonglong(corpus.casos.size()), recusas);
        if (gravar) {
            grava(caminho, corpus);
            return;
        }
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(u"\n"_s)));
    }
};

QTEST_GUILESS_MAIN(TestCasosBorda)
#include "tst_casos_borda.moc"
