/*
 * Helpers shared by the statement generators: preparing and filling result datasets, copying
 * another statement's result with its order, and rounding and formatting amounts and percentages.
 * Every rounding goes through Arredonda at two places, and both formatters round first, then print
 * with a fixed Brazilian locale.
 */
#include "ApoioQuadros.h"

#include "Arredonda.h"
#include "ClientDataSet.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace ApoioQuadros {

void preparaResultado(ClientDataSet &CDS, std::initializer_list<Campo> campos)
{
    // The field list is turned into a definer, so both overloads share one close, define and open
    // path.
    preparaResultado(CDS, [campos](ClientDataSet &resultado) {
        for (const Campo &campo : campos)
            resultado.addField(QString::fromUtf16(campo.nome), campo.tipo, campo.tamanho);
    });
}

void preparaResultado(ClientDataSet &CDS, const std::function<void(ClientDataSet &)> &define)
{
    CDS.close();
    if (!CDS.hasFieldDefs()) {
        define(CDS);
        // A newly defined layout is created here, and open() is not called after it.
        CDS.createDataSet();
        return;
    }
    CDS.open();
}

void iniciaCamposDeLinha(ClientDataSet &CDS)
{
    CDS.clearFieldDefs();
    CDS.addField(u"QUADRO"_s, FieldType::Integer);
    CDS.addField(u"SEQ"_s, FieldType::Integer);
    CDS.addField(u"TITULO"_s, FieldType::String, 255);
}

void acrescenta(ClientDataSet &CDS, std::initializer_list<std::pair<const char16_t *, QVariant>> valores)
{
    CDS.append();
    for (const auto &[nome, valor] : valores)
        CDS.setValue(QString::fromUtf16(nome), valor);
    CDS.post();
}

void copiaOrdenada(ClientDataSet &destino, const ClientDataSet &origem)
{
    destino.copyDataFrom(origem);
    destino.setIndexFieldNames(origem.indexFieldNames());
    destino.open();
}

double r2(double valor)
{
    return Arredonda(2, valor);
}

QVariant percentual(double valor, double base)
{
    if (base == 0)
        return {};
    // For example, 25 of 200 gives 12.5; the division uses the unrounded inputs and only the
    // result is rounded.
    return r2(valor / base * 100);
}

namespace {

// "-0,00" is not an amount anyone wants to read.
double semZeroNegativo(double valor)
{
    // -0.0 compares equal to 0, so it comes back as +0.0; r2(-0.004) yields -0.0, since the sign
    // is kept when the magnitude rounds away.
    return valor == 0 ? 0.0 : valor;
}

} // namespace

QString formataValor(double valor)
{
    // Printed as they are stored: Brazilian on any machine.
    QLocale local(QLocale::Portuguese, QLocale::Brazil);
    // Group separators are forced on: 1234567.891 prints as "1.234.567,89".
    local.setNumberOptions(local.numberOptions() & ~QLocale::OmitGroupSeparator);
    const double arredondado = r2(valor);
    return local.toString(semZeroNegativo(arredondado), 'f', 2);
}

QString formataPercentual(double valor)
{
    QLocale local(QLocale::Portuguese, QLocale::Brazil);
    // Here they are forced off: 1234.5 prints as "1234,50 %".
    local.setNumberOptions(local.numberOptions() | QLocale::OmitGroupSeparator);
    return local.toString(semZeroNegativo(r2(valor)), 'f', 2) + QStringLiteral(" %");
}

} // namespace ApoioQuadros
