/*
 * Turns a computed panel into dataset rows, one per minimum and month, with the amounts in the
 * order of kColunas, and renders dates, amounts and percentages as fixed Brazilian-style texts, so
 * every reader of the rows shows the same strings.
 */
#include "TabelaPainel.h"

#include "ClientDataSet.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace TabelaPainel {

void preenche(const PainelExercicio &painel, ClientDataSet &tabela)
{
    // Fields are defined only on the first fill, so a refill reuses the same structure and only
    // the rows are replaced.
    if (!tabela.hasFieldDefs()) {
        tabela.addField(u"ORDEM"_s, FieldType::Integer);
        tabela.addField(u"MINIMO"_s, FieldType::String, 20);
        tabela.addField(u"TITULO"_s, FieldType::String, 200);
        tabela.addField(u"MES"_s, FieldType::String, 30);
        tabela.addField(u"FIM"_s, FieldType::Date);
        tabela.addField(u"PARCIAL"_s, FieldType::Boolean);
        for (const Coluna &coluna : kColunas)
            tabela.addField(QString::fromUtf16(coluna.campo), FieldType::Float);
        tabela.addField(u"FRASE"_s, FieldType::String, 200);
    }
    if (!tabela.active())
        tabela.createDataSet();
    // Any rows from an earlier fill are removed first, so the table holds only this panel.
    tabela.emptyDataSet();
    int ordem = 0;
    // Minimum is the outer loop and month the inner, so the rows of one minimum stay together in
    // month order; ORDEM records that order.
    for (int m = 0; m < painel.minimos.size(); ++m) {
        const MinimoLegal &minimo = painel.minimos.at(m);
        for (const MesPainel &mes : painel.meses) {
            // A month holding fewer situations than there are minimums has no row for the missing
            // ones.
            if (m >= mes.minimos.size())
                continue;
            const SituacaoMinimo &s = mes.minimos.at(m);
            tabela.append();
            tabela.setValue(u"ORDEM"_s, ++ordem);
            tabela.setValue(u"MINIMO"_s, minimo.codigo);
            tabela.setValue(u"TITULO"_s, textoMinimo(minimo));
            tabela.setValue(u"MES"_s, textoMes(mes));
            tabela.setValue(u"FIM"_s, mes.fim);
            tabela.setValue(u"PARCIAL"_s, mes.parcial);
            const double valores[] = { s.receitaBase, s.aplicado[0], s.aplicado[1], s.aplicado[2],
                s.percentualAplicado[0], s.percentualAplicado[1], s.percentualAplicado[2],
                s.minimoSobreArrecadado, s.minimoSobrePrevisto, s.faltaAplicar };
            // Ties the value list to the column list: adding a column without its value, or the
            // reverse, stops the build.
            static_assert(std::size(valores) == std::size(kColunas));
            for (size_t c = 0; c < std::size(kColunas); ++c)
                tabela.setValue(QString::fromUtf16(kColunas[c].campo), valores[c]);
            tabela.setValue(u"FRASE"_s, s.frase);
            tabela.post();
        }
    }
    // Indexing on the running ORDEM (1, 2, 3, …) keeps the cursor walking the rows in insertion
    // order.
    tabela.setIndexFieldNames(u"ORDEM"_s);
    tabela.first();
}

QString textoMes(const MesPainel &mes)
{
    return textoData(mes.fim) + (mes.parcial ? u" (parcial)"_s : QString());
}

QString textoMinimo(const MinimoLegal &minimo)
{
    return minimo.baseLegal.isEmpty() ? minimo.descricao : minimo.descricao + u" - "_s + minimo.baseLegal;
}

QString textoValor(double valor)
{
    // The locale is fixed rather than the system's, so 1234567.891 always reads "1.234.567,89".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2);
}

QString textoPercentual(double valor)
{
    return textoValor(valor) + u" %"_s;
}

} // namespace TabelaPainel
