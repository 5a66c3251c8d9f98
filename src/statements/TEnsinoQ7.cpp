/*
 * Builds Quadro 7 as one line per source group and application code, carrying collected,
 * earlier-year, committed, liquidated, paid and available amounts. Control runs in four fixed
 * steps: Quadro 2's filtered rows are appended as lines, then Quadro 4's earlier balance, Quadro
 * 3's execution and Quadro 4's closing balance are merged into them by mescla. Merging matches the
 * three key fields joined by chave(). A later step's row whose key no earlier line has becomes a
 * new line with every other amount 0. defineCampos shapes both the generated dataset and the
 * report's, and only the report's gets calculaSomas as its handler.
 */
#include "ApoioQuadros.h"
#include "ClientDataSet.h"
#include "ContextoCalculo.h"
#include "GeradoresQuadros.h"
#include "LinhasQuadros.h"
#include "QuadrosCalculados.h"

using namespace Qt::StringLiterals;
using namespace ApoioQuadros;

namespace {

// Application-code groups of the linked revenues.
const QString kCodigosVinculados
    = u"((VINGRUPO = '200') or (VINGRUPO = '201') or (VINGRUPO = '202') or (VINGRUPO = '203') or (VINGRUPO = '204')  OR (VINGRUPO = '205') or (VINGRUPO = '206') OR (VINGRUPO = '207') or (VINGRUPO = '210')  or (VINGRUPO = '212')  OR (VINGRUPO = '213') or (VINGRUPO = '220') OR (VINGRUPO = '230') or (VINGRUPO = '240')  or (VINGRUPO = '242')  OR (VINGRUPO = '243') or (VINGRUPO = '280') OR (VINGRUPO = '281') or (VINGRUPO = '282')  or (VINGRUPO = '283')  OR (VINGRUPO = '284') or (VINGRUPO = '285') OR (VINGRUPO = '286') or (VINGRUPO = '287')  or (VINGRUPO = '288')  OR (VINGRUPO = '291') or (VINGRUPO = '292') OR (VINGRUPO = '293') or (VINGRUPO = '294')  or (VINGRUPO = '295')  OR (VINGRUPO = '296') or (VINGRUPO = '297') OR (VINGRUPO = '298') or (VINGRUPO = '299'))"_s;

// Application-code groups whose bank balances are read from Quadro 4.
const QString kCodigosSaldo
    = u"(VINGRUPO = '200' OR VINGRUPO = '210' OR VINGRUPO = '220' OR   VINGRUPO = '230' OR VINGRUPO = '240' OR VINGRUPO = '25*' OR VINGRUPO = '26*')"_s;

// Rows of Quadro 2's linked-revenue range, restricted to the listed application groups, to a
// non-'000' code, outside revenue code '1321*' and to source groups '02' or '05'.
const QString kFiltroArrecadado = u" ("_s
    + LinhasQuadros::seq(LinhasQuadros::Q2::kParteVinculadas, LinhasQuadros::Q2::kTransferencias)
    + u")  AND "_s + kCodigosVinculados
    + u"  AND (VINCODIGO <> '000')  AND (CODRE <> '1321*') AND ((FONGRUPO = '02' ) or (FONGRUPO = '05'))"_s;
// Only Quadro 4's row with QUADRO 2 and SEQ 0007, for the groups whose balances are read there.
const QString kFiltroSaldoAnterior
    = u" (QUADRO = 2) AND (SEQ = 0007) AND  (VINGRUPO = '2*') AND  "_s + kCodigosSaldo;
// The execution rows use the same group, code and source restrictions as the collected rows, with
// no revenue-code condition.
const QString kFiltroExecucao = u" "_s + kCodigosVinculados
    + u"  AND (VINCODIGO <> '000')  AND ((FONGRUPO = '02' ) or (FONGRUPO = '05'))"_s;
const QString kFiltroDisponivel
    = u" (VINGRUPO = '2*') AND  (VINGRUPO = '2*') AND  "_s + kCodigosSaldo + u" AND  (VINCODIGO <> '000') "_s;

// The merge key, in the order chave() joins it and mescla reads it.
const QStringList kCamposChave { u"FONGRUPO"_s, u"VINGRUPO"_s, u"VINCODIGO"_s };
// Each line carries all six amounts, so a line created in one step holds 0 for the amounts of the
// other steps.
const QStringList kCamposValor { u"ARRECADADO"_s, u"SALDO_ANT"_s, u"EMPENHADO"_s, u"LIQUIDADO"_s, u"PAGO"_s,
    u"DISPONIVEL"_s };

// A new line of the statement for the key of the source's current row; every amount 0
// except those given. Nulls of the source stay null.
void novaLinha(
    ClientDataSet &CDS, const ClientDataSet &origem, const QList<std::pair<QString, double>> &valores)
{
    // Every line gets QUADRO 0 and the same SEQ, and Quadro 9 sums Quadro 7 by filtering on that
    // SEQ.
    CDS.append();
    CDS.setValue(u"QUADRO"_s, 0);
    CDS.setValue(u"SEQ"_s, LinhasQuadros::Q7::kLinha);
    CDS.setValue(u"TITULO"_s, u"APLICAÇÃO"_s);
    for (const QString &campo :
        { u"FONGRUPO"_s, u"FONGRUPODESC"_s, u"VINGRUPO"_s, u"VINCODIGO"_s, u"VINCODIGONOME"_s })
        CDS.setValue(campo, origem.value(campo));
    // The amounts are zeroed first so that the pairs written next overwrite only the amounts this
    // step supplies.
    for (const QString &campo : kCamposValor)
        CDS.setValue(campo, 0.0);
    for (const auto &[campo, valor] : valores)
        CDS.setValue(campo, valor);
    CDS.post();
}

// Walks the rows of `origem` that pass `filtro`; each is added into the line of its key
// (the first one, when several lines share it) or becomes a line of its own.
template <class Soma>
void mescla(
    ClientDataSet &CDS, ClientDataSet &origem, const QString &filtro, const QStringList &campos, Soma valorDe)
{
    // The filter stays set on `origem` after the walk, which is why each step is handed its own
    // copy.
    origem.setFilter(filtro);
    origem.setFiltered(true);
    for (origem.first(); !origem.eof(); origem.next()) {
        const QVariantList chave { origem.value(kCamposChave[0]), origem.value(kCamposChave[1]),
            origem.value(kCamposChave[2]) };
        // locate stops at the first line with this key, so when step 1 made several lines for one
        // key only the first accumulates later amounts.
        if (CDS.locate(TEnsinoQ7::chave(), chave)) {
            CDS.edit();
            for (const QString &campo : campos)
                CDS.setValue(campo, r2(CDS.asFloat(campo) + valorDe(origem, campo)));
            CDS.post();
        } else {
            QList<std::pair<QString, double>> valores;
            for (const QString &campo : campos)
                valores.append({ campo, r2(valorDe(origem, campo)) });
            // A key that no earlier step produced still gets a line, holding only this step's
            // amounts.
            novaLinha(CDS, origem, valores);
        }
    }
}

} // namespace

QString TEnsinoQ7::chave()
{
    // Gives "FONGRUPO;VINGRUPO;VINCODIGO", the semicolon-separated field list that locate takes
    // with a three-value key.
    return kCamposChave.join(u';');
}

void TEnsinoQ7::defineCampos(ClientDataSet &CDS, bool comSomas)
{
    // Closed first so the field list is rebuilt on an inactive dataset, which the header says it
    // is left as.
    CDS.close();
    iniciaCamposDeLinha(CDS);
    CDS.addField(u"FONGRUPO"_s, FieldType::String, 3);
    CDS.addField(u"FONGRUPODESC"_s, FieldType::String, 70);
    CDS.addField(u"VINGRUPO"_s, FieldType::String, 3);
    CDS.addField(u"VINCODIGO"_s, FieldType::String, 3);
    CDS.addField(u"VINCODIGONOME"_s, FieldType::String, 70);
    for (const QString &campo : kCamposValor)
        CDS.addField(campo, FieldType::Float);
    // Only the report's dataset asks for the sums; the generated one stores the six amounts alone.
    if (comSomas) {
        for (const QString &campo : { u"SOMAF"_s, u"SOMAH"_s, u"SOMAJ"_s, u"SOMAL"_s })
            CDS.addField(campo, FieldType::Float, 0, FieldKind::Calculated);
        CDS.setOnCalcFields(&TEnsinoQ7::calculaSomas);
    }
}

void TEnsinoQ7::calculaSomas(ClientDataSet &CDS)
{
    // With SALDO_ANT 1000.00 and ARRECADADO 500.00, SOMAF is 1500.00, and with EMPENHADO 1200.00,
    // SOMAH is 300.00.
    const double somaF = r2(CDS.asFloat(u"SALDO_ANT"_s) + CDS.asFloat(u"ARRECADADO"_s));
    CDS.setValue(u"SOMAF"_s, somaF);
    CDS.setValue(u"SOMAH"_s, r2(somaF - CDS.asFloat(u"EMPENHADO"_s)));
    CDS.setValue(u"SOMAJ"_s, r2(somaF - CDS.asFloat(u"LIQUIDADO"_s)));
    CDS.setValue(u"SOMAL"_s, r2(somaF - CDS.asFloat(u"PAGO"_s)));
}

void TEnsinoQ7::GeraQuadro(ContextoCalculo &ctx, ClientDataSet &CDS)
{
    preparaResultado(CDS, [](ClientDataSet &resultado) { defineCampos(resultado, false); });

    // Builds a reader for a source field with a different name from the target, as step 4 needs to
    // read SALDO into DISPONIVEL.
    const auto valorDoCampo = [](const QString &campoOrigem) {
        return [campoOrigem](
                   const ClientDataSet &origem, const QString &) { return origem.asFloat(campoOrigem); };
    };
    const auto mesmoCampo
        = [](const ClientDataSet &origem, const QString &campo) { return origem.asFloat(campo); };

    // 1. Collected: one line per revenue code, no merging.
    {
        // Filtering this local dataset leaves the shared Quadro 2 object unfiltered for the other
        // statements that read it.
        ClientDataSet q2;
        copiaOrdenada(q2, QuadrosCalculados::quadro2(ctx));
        q2.setFilter(kFiltroArrecadado);
        q2.setFiltered(true);
        // Two Quadro 2 rows with the same key give two lines here, and later merges reach only the
        // first.
        for (q2.first(); !q2.eof(); q2.next())
            novaLinha(CDS, q2, { { u"ARRECADADO"_s, r2(q2.asFloat(u"ACUMULADO"_s)) } });
    }

    // 2. Balance from earlier years: Quadro 4's "DE EXERCÍCIOS ANTERIORES" line, where money
    // still available is a positive amount, so that it adds to the year's collection in Total.
    {
        ClientDataSet q4;
        copiaOrdenada(q4, QuadrosCalculados::quadro4(ctx));
        mescla(CDS, q4, kFiltroSaldoAnterior, { u"SALDO_ANT"_s }, mesmoCampo);
    }

    // 3. Execution.
    {
        ClientDataSet q3;
        copiaOrdenada(q3, QuadrosCalculados::quadro3(ctx));
        mescla(CDS, q3, kFiltroExecucao, { u"EMPENHADO"_s, u"LIQUIDADO"_s, u"PAGO"_s }, mesmoCampo);
    }

    // 4. Available: the closing balance of every Quadro 4 row of both parts that passes.
    {
        // A fresh copy of Quadro 4, since the one from step 2 still carries that step's filter.
        ClientDataSet q4;
        copiaOrdenada(q4, QuadrosCalculados::quadro4(ctx));
        mescla(CDS, q4, kFiltroDisponivel, { u"DISPONIVEL"_s }, valorDoCampo(u"SALDO"_s));
    }
}
