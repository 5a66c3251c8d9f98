#include "ClientDataSet.h"
#include "EnsinoError.h"
#include "FilterExpression.h"
#include "XmlDataPacket.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Bounded in count and in time, so that a slow sanitizer build still ends; the seed is fixed so
// that a failure can be repeated.
constexpr int Casos = 4000;
constexpr qint64 TempoMaximoMs = 20000;
constexpr quint32 Semente = 20191231;

const QByteArray Pacote
    = "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
      "<FIELD attrname=\"COD\" fieldtype=\"string\" WIDTH=\"6\"/>"
      "<FIELD attrname=\"FAZ\" fieldtype=\"boolean\"/>"
      "<FIELD attrname=\"N\" fieldtype=\"i4\"/>"
      "<FIELD attrname=\"V\" fieldtype=\"r8\"/>"
      "<FIELD attrname=\"D\" fieldtype=\"date\"/>"
      "<FIELD attrname=\"B\" fieldtype=\"bin.hex\" SUBTYPE=\"Binary\"/>"
      "</FIELDS><PARAMS CHANGE_LOG=\"1 0 4 3 2 8 4 4 2\"/></METADATA><ROWDATA>"
      "<ROW RowState=\"4\" COD=\"1\" FAZ=\"TRUE\" N=\"7\" V=\"1.5\" D=\"20190101\" B=\"AAE=\"/>"
      "<ROW RowState=\"1\" COD=\"2\" FAZ=\"false\" N=\"-3\"/>"
      "<ROW RowState=\"8\" COD=\"2&#10;x\" FAZ=\"True\" N=\"4\"/>"
      "<ROW RowState=\"2\" COD=\"3\"/>"
      "</ROWDATA></DATAPACKET>";

// Pieces that make a mutation land on the grammar's own tokens.
const QList<QByteArray> PedacosXml
    = { "<", ">", "/>", "\"", "&", "&#0;", "&#x1;", "&#10;", "RowState=\"99\"", "CHANGE_LOG=\"1 1 2 9 9 8\"",
          "<ROW/>", "</ROWDATA>", "<FIELD attrname=\"COD\" fieldtype=\"i4\"/>", "WIDTH=\"-1\"",
          "width=\"999999999999\"", "\xC3", "\xFF\xFE", "<?xml version=\"1.0\" encoding=\"UTF-16\"?>",
          "<!DOCTYPE x [<!ENTITY a \"aaaa\">]>", "&a;", "<![CDATA[", "]]>" };

const QStringList PedacosFiltro = { u"("_s, u")"_s, u"NOT "_s, u" AND "_s, u" OR "_s, u"'"_s, u"''"_s, u"*"_s,
    u" LIKE "_s, u"%"_s, u"_"_s, u" IS NULL"_s, u" IS NOT NULL"_s, u"="_s, u"<>"_s, u"<="_s, u">"_s, u"COD"_s,
    u"N"_s, u"1e308"_s, u"-"_s, u"."_s, u"\u0000"_s, u"\u00e7"_s, u" "_s };

QByteArray mutaXml(QRandomGenerator &rng)
{
    QByteArray bytes = Pacote;
    const int passos = 1 + int(rng.bounded(4));
    for (int i = 0; i < passos; ++i) {
        const qsizetype pos = qsizetype(rng.bounded(quint32(bytes.size() + 1)));
        switch (rng.bounded(5)) {
        case 0: // flip a byte
            if (pos < bytes.size())
                bytes[pos] = char(rng.bounded(256));
            break;
        case 1: // cut
            bytes.truncate(pos);
            break;
        case 2: // remove a run
            bytes.remove(pos, qsizetype(rng.bounded(16)));
            break;
        case 3: // insert a token
            bytes.insert(pos, PedacosXml.at(qsizetype(rng.bounded(quint32(PedacosXml.size())))));
            break;
        default: // repeat a run
            bytes.insert(pos, bytes.mid(pos, qsizetype(rng.bounded(64))).repeated(1 + int(rng.bounded(8))));
            break;
        }
    }
    return bytes;
}

QString filtroAleatorio(QRandomGenerator &rng)
{
    QString text;
    const int pedacos = 1 + int(rng.bounded(24));
    for (int i = 0; i < pedacos; ++i)
        text += PedacosFiltro.at(qsizetype(rng.bounded(quint32(PedacosFiltro.size()))));
    return text;
}

std::vector<FieldDef> camposFiltro()
{
    FieldDef cod;
    cod.name = u"COD"_s;
    cod.size = 6;
    FieldDef n;
    n.name = u"N"_s;
    n.type = FieldType::Integer;
    return { cod, n };
}

// What the random inputs of a test gave: read or accepted, and refused.
struct Contagem {
    int aceitos = 0;
    int recusados = 0;
};

// Runs `caso` on random inputs from the seeded generator, within the bounds above; `caso` names
// its input in `entrada` when the input is text worth showing. An input is accepted, or refused
// with the program's error and its message; any other exception fails the test and ends the run.
template <class Caso> void sorteia(Caso caso, Contagem &c)
{
    QRandomGenerator rng(Semente);
    QElapsedTimer tempo;
    tempo.start();
    for (int i = 0; i < Casos && tempo.elapsed() < TempoMaximoMs && !QTest::currentTestFailed(); ++i) {
        QString entrada;
        try {
            caso(rng, entrada);
            ++c.aceitos;
        } catch (const EnsinoError &e) {
            QVERIFY(!e.message().isEmpty());
            ++c.recusados;
        } catch (const std::exception &e) {
            const QString qual = entrada.isEmpty() ? u"caso %1"_s.arg(i) : u"\"%1\""_s.arg(entrada);
            QFAIL(qPrintable(u"%1: exceção inesperada %2"_s.arg(qual, QString::fromLocal8Bit(e.what()))));
        }
    }
}

} // namespace

// Malformed input must end in a clear refusal (EnsinoError), never in a crash, a hang or
// another exception.
class TestFuzz : public QObject {
    Q_OBJECT

private slots:
    void xmlPacketReader()
    {
        Contagem c;
        sorteia(
            [](QRandomGenerator &rng, QString &) {
                const QByteArray packet = mutaXml(rng);
                ClientDataSet ds;
                ds.loadFromXml(packet);
                ds.saveToXml(); // what was read can be written again
            },
            c);
        qInfo("%d pacotes lidos, %d recusados", c.aceitos, c.recusados);
        QVERIFY(c.aceitos > 0 && c.recusados > 0);
    }

    void filterExpressionParser()
    {
        const std::vector<FieldDef> campos = camposFiltro();
        const std::vector<QVariant> linha { QVariant(u"12"_s), QVariant(7) };
        Contagem c;
        sorteia(
            [&](QRandomGenerator &rng, QString &entrada) {
                entrada = filtroAleatorio(rng);
                FilterExpression filtro(entrada);
                filtro.bind(campos);
                if (!filtro.isEmpty())
                    filtro.matches(linha);
            },
            c);
        qInfo("%d filtros aceitos, %d recusados", c.aceitos, c.recusados);
        QVERIFY(c.recusados > 0);
    }

    // What random pieces rarely reach: nesting and length that would exhaust the stack.
    void deepAndLongFilters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("100000 parentheses") << QString(100000, u'(') + u"N = 1"_s + QString(100000, u')');
        QTest::newRow("100000 NOTs") << u"NOT "_s.repeated(100000) + u"N = 1"_s;
        QTest::newRow("100000 ANDs") << (u"N = 1 AND "_s.repeated(100000) + u"N = 1"_s);
        QTest::newRow("unclosed") << QString(100000, u'(');
    }
    void deepAndLongFilters()
    {
        QFETCH(QString, text);
        QVERIFY_THROWS_EXCEPTION(EnsinoError, FilterExpression { text });
    }

    void moderateFiltersStillWork()
    {
        FilterExpression filtro(
            QString(60, u'(') + u"N = 7"_s + QString(60, u')') + u" AND COD = '12'"_s.repeated(200));
        filtro.bind(camposFiltro());
        QVERIFY(filtro.matches({ QVariant(u"12"_s), QVariant(7) }));
    }

    void deepXml()
    {
        QByteArray packet = Pacote;
        packet.insert(packet.indexOf("<ROWDATA>"), QByteArray("<X>").repeated(100000));
        ClientDataSet ds;
        QVERIFY_THROWS_EXCEPTION(EnsinoError, ds.loadFromXml(packet));
    }
};

QTEST_GUILESS_MAIN(TestFuzz)
#include "tst_fuzz.moc"
