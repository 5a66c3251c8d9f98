#include "Band.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "FieldElement.h"
#include "Group.h"
#include "LayoutDemo.h"
#include "MemoryDataSource.h"
#include "QuadroReports.h"
#include "ReportFonts.h"
#include "ReportFrame.h"
#include "SubreportElement.h"
#include "TextElement.h"
#include "TotalElement.h"

#include <QTest>
#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;

// Every statement filled with the widest values real data hold, laid out: a box that cuts a
// code, an amount or a caption fails the test. Only names from the tables may shorten.

namespace {

const QString formatoValor = u"#,0.00;-#,0.00"_s;
// Nine digits before the comma, as many as a municipality's amounts take. The digits of the
// report fonts are all equally wide (checked below), so these print as wide as 999.999.999,99,
// while the sums Quadro 7 works out of two of them stay within nine digits.
constexpr double valorLargo = 444'444'444.44;
constexpr double percentualLargo = 444.44;
const QString textoValorLargo = u"999.999.999,99"_s;

// Names from the tables, longer than some columns hold: the layouts make them smaller or end them
// at a whole word. Every other text prints whole: codes, amounts, percentages and the
// statements' own captions.
const QStringList camposQueEncurtam { u"VINCODIGONOME"_s, u"FONGRUPODESC"_s, u"NOMEEMPRESA"_s, u"NOMRE"_s,
    u"NOME"_s, u"FUNCAONOME"_s, u"CONTANOME"_s };

// Where the widest name of each named field comes from.
const std::map<QString, QString> consultasDeNomes {
    { u"VINCODIGONOME"_s, u"SELECT VINCODIGONOME FROM VINCODIGO"_s },
    { u"FONGRUPODESC"_s, u"SELECT FONGRUPODESC FROM FONGRUPO"_s },
    { u"NOMEEMPRESA"_s, u"SELECT NOME FROM TABEMPRESA"_s },
    { u"NOMRE"_s, u"SELECT NOMRE FROM RECTAB"_s },
    { u"NOME"_s, u"SELECT NOME FROM TABCATEC"_s },
    { u"FUNCAONOME"_s, u"SELECT NOME FROM TABSUBFUNCAO"_s },
    { u"CONTANOME"_s, u"SELECT RECUR FROM DESCON"_s },
};

// Codes as wide as their columns hold them, in the shape real codes have: three-digit sources,
// earmark groups and codes, functions, banks and units; the journal's revenue codes, which the
// revenue table names by ten digits; the economic category; the bank branch and account.
const std::map<QString, QString> modelosDeCodigos {
    { u"FONGRUPO"_s, u"999"_s },
    { u"VINGRUPO"_s, u"999"_s },
    { u"VINCODIGO"_s, u"999"_s },
    { u"FUNCAO"_s, u"999"_s },
    { u"SUBFUNCAO"_s, u"999"_s },
    { u"BANCO"_s, u"999"_s },
    { u"UG"_s, u"999"_s },
    { u"RECEITA"_s, u"9999999999"_s },
    { u"CODRE"_s, u"9999999999"_s },
    { u"CATEC"_s, u"9.9.99.99.99"_s },
    { u"AGENCIA"_s, u"9999-9"_s },
    { u"CONTA"_s, u"999999999999"_s },
};

// The n-th of count codes shaped like modelo, in the order of n: the last three digits count
// down from 999, so that every one is as wide as the model and the rows keep their order.
QString codigoLargo(const QString &modelo, int n, int count)
{
    QString codigo = modelo;
    QString digitos = QString::number(999 - (count - 1) + n).rightJustified(3, u'0');
    for (qsizetype i = codigo.size() - 1; i >= 0 && !digitos.isEmpty(); --i)
        if (codigo.at(i).isDigit()) {
            codigo[i] = digitos.back();
            digitos.chop(1);
        }
    return codigo;
}

QString descreve(const TextCut &cut)
{
    const QString quem
        = cut.field.isEmpty() ? u"caption"_s : (cut.total ? u"total of "_s : QString()) + cut.field;
    return u"%1: \"%2\" printed \"%3\""_s.arg(quem, cut.text, cut.printed);
}

// One line per distinct finding, with how often it occurs: empty when there is none.
QString relato(const QStringList &achados)
{
    std::map<QString, int> vezes;
    for (const QString &achado : achados)
        ++vezes[achado];
    QStringList linhas;
    for (const auto &[achado, n] : vezes)
        linhas << u"%1 (%2 times)"_s.arg(achado).arg(n);
    return linhas.join(u'\n');
}

// Every band of a report and of its subreports.
void bandas(Report &report, std::vector<Band *> &todas)
{
    const size_t inicio = todas.size();
    for (Band *band :
        { &report.pageHeader(), &report.title(), &report.detail(), &report.summary(), &report.pageFooter() })
        todas.push_back(band);
    for (int level = 0; level < report.groupCount(); ++level) {
        Group &group = report.group(level);
        todas.insert(todas.end(), { &group.header(), &group.footer(), &group.continuationHeader() });
    }
    const size_t fim = todas.size();
    for (size_t index = inicio; index < fim; ++index)
        for (const auto &element : todas[index]->elements())
            if (const auto *subreport = dynamic_cast<const SubreportElement *>(element.get()))
                bandas(subreport->report(), todas);
}

} // namespace

class TestLayoutLarguras : public QObject {
    Q_OBJECT

    std::unique_ptr<ModuloDeTeste> m_demo;
    std::map<QString, QString> m_nomes; // per named field, the widest name of its table

    QString nomeMaisLargo(const QString &sql) const;
    void preencheComOsMaisLargos(ClientDataSet &cds, int sinal) const;

private slots:
    void initTestCase();
    void cleanupTestCase() { m_demo.reset(); }

    void cortesAnotadosPeloMotor();
    void digitosIgualmenteLargos();
    void valoresMaisLargosCabem_data();
    void valoresMaisLargosCabem();
};

void TestLayoutLarguras::initTestCase()
{
    QLocale::setDefault(QLocale::c());
    m_demo = ModuloDeTeste::demonstracao();
    for (const auto &[campo, sql] : consultasDeNomes)
        m_nomes[campo] = nomeMaisLargo(sql);
    QCOMPARE(m_nomes[u"FONGRUPODESC"_s], u"RECURSOS PRÓPRIOS DE FUNDOS ESPECIAIS DE DESPESA - VINCULADOS"_s);
}

QString TestLayoutLarguras::nomeMaisLargo(const QString &sql) const
{
    FbTransaction tr(m_demo->module().Conexao, FbTransaction::Isolation::ReadCommittedReadOnly);
    FbQuery query(tr, sql);
    query.execute();
    QString largest;
    const FontStyle fonte = ReportFrame::font(8.0);
    while (query.next()) {
        const QString nome = query.value(0).toString();
        if (ReportFonts::textWidthMm(fonte, nome) > ReportFonts::textWidthMm(fonte, largest))
            largest = nome;
    }
    return largest;
}

// Rewrites the dataset's rows with the widest values, keeping their order and grouping (again on
// rows it rewrote, to turn the signs over): amounts
// and percentages with sinal (null stays null: it prints blank by design), codes at the widest
// of their shape (distinct codes stay distinct and in order), names the widest of their table,
// amounts stored as text the widest amount text. Captions the statement writes stay.
void TestLayoutLarguras::preencheComOsMaisLargos(ClientDataSet &cds, int sinal) const
{
    std::vector<std::vector<QVariant>> linhas;
    QStringList campos;
    for (int index = 0; index < cds.fieldCount(); ++index)
        if (cds.fieldDef(index).kind == FieldKind::Data)
            campos << cds.fieldDef(index).name;
    for (cds.first(); !cds.eof(); cds.next()) {
        std::vector<QVariant> linha;
        for (const QString &campo : campos)
            linha.push_back(cds.value(campo));
        linhas.push_back(std::move(linha));
    }

    for (qsizetype c = 0; c < campos.size(); ++c) {
        const QString &campo = campos.at(c);
        const FieldDef &def = cds.fieldDef(cds.fieldIndex(campo));
        const auto vazio = [](const QVariant &v) { return v.isNull() || v.toString().trimmed().isEmpty(); };
        if (const auto modelo = modelosDeCodigos.find(campo); modelo != modelosDeCodigos.end()) {
            // Distinct codes in the order the dataset sorts them (units are numbers).
            std::vector<QVariant> distintos;
            for (const auto &linha : linhas)
                if (!vazio(linha[size_t(c)]))
                    distintos.push_back(linha[size_t(c)]);
            const bool numero = def.type != FieldType::String;
            std::sort(distintos.begin(), distintos.end(), [numero](const QVariant &a, const QVariant &b) {
                return numero ? a.toLongLong() < b.toLongLong() : a.toString() < b.toString();
            });
            distintos.erase(std::unique(distintos.begin(), distintos.end()), distintos.end());
            for (auto &linha : linhas) {
                QVariant &valor = linha[size_t(c)];
                if (vazio(valor))
                    continue;
                const int n = int(std::find(distintos.begin(), distintos.end(), valor) - distintos.begin());
                const QString codigo = codigoLargo(modelo->second, n, int(distintos.size()));
                valor = numero ? QVariant(codigo.toInt()) : QVariant(codigo);
            }
        } else if (const auto nome = m_nomes.find(campo); nome != m_nomes.end()) {
            for (auto &linha : linhas)
                if (!vazio(linha[size_t(c)]))
                    linha[size_t(c)] = def.size > 0 ? nome->second.left(def.size) : nome->second;
        } else if (def.type == FieldType::Float) {
            const double largo = sinal * (campo.endsWith(u"_PER"_s) ? percentualLargo : valorLargo);
            for (auto &linha : linhas)
                if (!linha[size_t(c)].isNull())
                    linha[size_t(c)] = largo;
        } else if (campo == u"VALOR"_s) {
            for (auto &linha : linhas)
                if (!vazio(linha[size_t(c)]))
                    linha[size_t(c)] = (sinal < 0 ? u"-"_s : QString()) + textoValorLargo;
        }
    }
    // Quadro 1's lines of a revenue code read "code - name" after their indent.
    const qsizetype receita = campos.indexOf(u"RECEITA"_s);
    const qsizetype titulo = campos.indexOf(u"TITULO"_s);
    if (receita >= 0 && titulo >= 0)
        for (auto &linha : linhas) {
            const QString codigo = linha[size_t(receita)].toString();
            if (codigo.isEmpty())
                continue;
            const QString texto = linha[size_t(titulo)].toString();
            const qsizetype recuo = texto.size() - QStringView(texto).trimmed().size();
            linha[size_t(titulo)] = QString(recuo, u' ') + codigo + u" - "_s + m_nomes.at(u"NOMRE"_s);
        }

    cds.emptyDataSet();
    for (const auto &linha : linhas) {
        cds.append();
        for (qsizetype c = 0; c < campos.size(); ++c)
            cds.setValue(campos.at(c), linha[size_t(c)]);
        cds.post();
    }
}

void TestLayoutLarguras::cortesAnotadosPeloMotor()
{
    const FontStyle fonte = ReportFrame::font(8.0);
    MemoryDataSource rows({ u"GRUPO"_s, u"VINGRUPO"_s, u"NOME"_s, u"VALOR"_s });
    rows.addRow({ u"A"_s, u"261"_s, u"FUNDEB - MAGISTÉRIO 60%"_s, 1.0 });
    // B: a group kept together, laid out on the first page, then moved whole to the second.
    for (int i = 0; i < 69; ++i)
        rows.addRow({ u"B"_s, u"26"_s, u"FUNDEB"_s, 1.0 });
    MemoryDataSource sub({ u"CODIGO"_s });
    sub.addRow({ u"9.9.99.99.99"_s });

    Report report(&rows);
    Group &group = report.addGroup(u"GRUPO"_s);
    group.setKeepsTogether(true);
    group.header().setHeight(4);
    // A total too narrow for the group's sum, and a caption too narrow for its text.
    group.header().addTotal({ 100, 0, 5, 4 }, u"VALOR"_s, &group, fonte, Qt::AlignRight, formatoValor);
    group.header().addText({ 150, 0, 3, 4 }, u"Órgão"_s, fonte);
    Band &detail = report.detail();
    detail.setHeight(4);
    FieldElement *codigo = detail.addField({ 0, 0, 4.0, 4 }, u"VINGRUPO"_s, fonte);
    FieldElement *nome = detail.addField({ 10, 0, 20, 4 }, u"NOME"_s, fonte);
    nome->setFitsWidth(true);
    // Blanks after a text that fits are no cut.
    detail.addText(
        { 40, 0, ReportFonts::textWidthMm(fonte, u"DEDUÇÕES"_s) + 0.1, 4 }, u"DEDUÇÕES     "_s, fonte);
    report.summary().setHeight(4);
    Report *subreport = report.summary().addSubreport({ 0, 0, 100, 4 }, &sub);
    subreport->detail().setHeight(4);
    subreport->detail().addField({ 0, 0, 10, 4 }, u"CODIGO"_s, fonte);

    QVERIFY(!codigo->fits(u"261"_s));
    QVERIFY(codigo->fits(u"26"_s));
    QVERIFY(nome->fits(u"FUNDEB"_s));

    const PageModel model = report.layout();
    QCOMPARE(model.pageCount(), 2);
    // What a box that clips keeps is the longest beginning of the text that fits its width.
    const std::map<QString, double> larguras { { u"VALOR"_s, 5.0 }, { u"VINGRUPO"_s, 4.0 },
        { u"CODIGO"_s, 10.0 }, { QString(), 3.0 } };
    QStringList cortes;
    for (const TextCut &cut : model.cuts) {
        QVERIFY(cut.text.startsWith(cut.printed));
        if (cut.fitted) // shortened at a whole word
            QVERIFY2(cut.text.at(cut.printed.size()) == u' ', qPrintable(cut.printed));
        else
            QCOMPARE(cut.printed, ReportFonts::clipToWidth(fonte, cut.text, larguras.at(cut.field)));
        cortes << u"%1|%2|%3|%4|%5"_s.arg(cut.page).arg(
            cut.field, cut.total ? u"total"_s : u""_s, cut.fitted ? u"fitted"_s : u""_s, cut.text);
    }
    // The first layout of group B left no cuts behind when it moved.
    QCOMPARE(cortes,
        (QStringList {
            u"0|VALOR|total||1,00"_s,
            u"0||||Órgão"_s,
            u"0|VINGRUPO|||261"_s,
            u"0|NOME||fitted|FUNDEB - MAGISTÉRIO 60%"_s,
            u"1|VALOR|total||69,00"_s,
            u"1||||Órgão"_s,
            u"1|CODIGO|||9.9.99.99.99"_s,
        }));
}

// The amounts filled below stand for the widest only if every digit is as wide as a 9.
void TestLayoutLarguras::digitosIgualmenteLargos()
{
    for (const FontStyle &fonte : { ReportFrame::font(7.0), ReportFrame::font(8.0),
             ReportFrame::font(8.0, true), ReportFrame::font(9.0, true) })
        for (char16_t digito = u'0'; digito <= u'8'; ++digito)
            QCOMPARE(ReportFonts::textWidthMm(fonte, QString(9, QChar(digito))),
                ReportFonts::textWidthMm(fonte, u"999999999"_s));
}

void TestLayoutLarguras::valoresMaisLargosCabem_data()
{
    QTest::addColumn<QString>("numero");
    for (const QString &numero : QuadroReports::numbers())
        if (DefinicaoQuadro::find(numero)) // the period check is no statement
            QTest::addRow("Quadro %s", qPrintable(numero)) << numero;
}

void TestLayoutLarguras::valoresMaisLargosCabem()
{
    QFETCH(QString, numero);

    TdmBase quadro(*DefinicaoQuadro::find(numero), m_demo->module());
    QVERIFY(imprimeComoAJanela(quadro, QDate(2019, 1, 1), QDate(2019, 12, 31)));
    // A sum of many widest figures runs past what real figures reach: as text it is longer than
    // the widest amount or percentage.
    const int valorMaisLongo = int(DisplayFormat::format(-valorLargo, formatoValor).size());
    const int percentualMaisLongo = int(DisplayFormat::format(-percentualLargo, u"0.00 %"_s).size());
    QStringList cortados;
    for (const int sinal : { 1, -1 }) {
        for (ClientDataSet *cds : quadro.resultDataSets())
            preencheComOsMaisLargos(*cds, sinal);
        const std::unique_ptr<ReportFrame> frame = QuadroReports::createQuadroReport(numero, quadro);
        const PageModel model = frame->layout();
        guardaPdf(model, u"larguras-quadro%1%2"_s.arg(numero, sinal < 0 ? u"-negativos"_s : u""_s));
        for (const TextCut &cut : model.cuts) {
            const int maisLongo = cut.field.endsWith(u"_PER"_s) ? percentualMaisLongo : valorMaisLongo;
            if (cut.total && cut.text.size() > maisLongo)
                continue;
            if (!(camposQueEncurtam.contains(cut.field) && !cut.total && cut.fitted))
                cortados << descreve(cut);
        }
    }
    QVERIFY2(cortados.isEmpty(), qPrintable(u"cut:\n"_s + relato(cortados)));

    // Every total's box holds the widest amount (or percentage) in its format and font, whatever
    // the rows sum to.
    const std::unique_ptr<ReportFrame> frame = QuadroReports::createQuadroReport(numero, quadro);
    std::vector<Band *> todas;
    bandas(frame->report(), todas);
    QStringList totais;
    for (Band *band : todas)
        for (const auto &element : band->elements())
            if (const auto *total = dynamic_cast<const TotalElement *>(element.get())) {
                const double largo = -(total->fieldName().endsWith(u"_PER"_s) ? percentualLargo : valorLargo);
                const QString texto = DisplayFormat::format(largo, total->displayFormat());
                if (!total->fits(texto))
                    totais << total->fieldName() + u": "_s + texto;
            }
    QVERIFY2(totais.isEmpty(), qPrintable(u"totals whose box is too narrow:\n"_s + relato(totais)));
}

QTEST_MAIN(TestLayoutLarguras)
#include "tst_layout_larguras.moc"
