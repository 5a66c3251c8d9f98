/*
 * Turns a DetalheValor into a dataset of journal rows and writes it either as CSV or as a
 * one-sheet workbook, and formats the amounts and heading lines used by both. DadosLancamentos
 * flattens every part's rows into one ClientDataSet, numbering the parts from 1, so the CSV writer
 * and PlanilhaQuadros::gravaTabela read the same fields. The workbook layout groups the rows on
 * PARTE and totals debit, credit and value for each part and overall.
 */
#include "PlanilhaLancamentos.h"

#include "ClientDataSet.h"
#include "CsvWriter.h"
#include "PlanilhaQuadros.h"

#include <QLocale>
#include <cmath>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// The rows as one dataset, so that the statements' writers take them as they are.
class DadosLancamentos : public ClientDataSet {
public:
    explicit DadosLancamentos(const DetalheValor &detalhe)
        : ClientDataSet(u"Lancamentos"_s)
    {
        std::vector<FieldDef> campos {
            { u"PARTE"_s, FieldType::Integer },
            { u"ORIGEM"_s, FieldType::String, 255 },
            { u"LANCAMENTO"_s, FieldType::LargeInt },
            { u"DATA"_s, FieldType::Date },
            { u"CONTA"_s, FieldType::String, 20 },
            { u"RECEITA"_s, FieldType::String, 20 },
            { u"RECEITA_NOME"_s, FieldType::String, 255 },
            { u"FUNCAO"_s, FieldType::String, 4 },
            { u"SUBFUNCAO"_s, FieldType::String, 4 },
            { u"CATEGORIA"_s, FieldType::String, 20 },
            { u"VINCULO"_s, FieldType::String, 20 },
            { u"FONTE"_s, FieldType::String, 20 },
            { u"DEBITO"_s, FieldType::Float },
            { u"CREDITO"_s, FieldType::Float },
            { u"VALOR"_s, FieldType::Float },
        };
        std::vector<std::vector<QVariant>> linhas;
        // Parts are numbered from 1 in the order of detalhe.parcelas; a part with no rows still
        // takes a number, but no row carries it.
        int parte = 0;
        for (const ParcelaValor &parcela : detalhe.parcelas) {
            ++parte;
            const QString origem = PlanilhaLancamentos::tituloParcela(parcela);
            for (const LancamentoDetalhe &l : parcela.lancamentos)
                linhas.push_back({ parte, origem, l.id, l.data.isValid() ? QVariant(l.data) : QVariant(),
                    l.conta, l.receita, l.receitaNome, l.funcao, l.subfuncao, l.categoria, l.vinculo, l.fonte,
                    reais(l.debito), reais(l.credito), reais(l.valor) });
        }
        loadRows(std::move(campos), std::move(linhas));
    }

private:
    static double reais(qint64 centavos) { return double(centavos) / 100.0; }
};

QLocale brasil()
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}

} // namespace

QString PlanilhaLancamentos::textoCentavos(qint64 centavos)
{
    // Splits the magnitude into reais and cents and puts the sign back in front: -5 gives 0 and 5,
    // so "0,05" and then "-0,05"; 123456 gives "1.234" from the Brazilian locale's grouping, then
    // ",56".
    const qint64 absoluto = centavos < 0 ? -centavos : centavos;
    const QString texto
        = brasil().toString(absoluto / 100) + u',' + u"%1"_s.arg(absoluto % 100, 2, 10, QChar(u'0'));
    return centavos < 0 ? u'-' + texto : texto;
}

QString PlanilhaLancamentos::textoValor(double valor)
{
    // Rounds to whole cents before formatting, so 1.5 becomes 150 and prints as "1,50".
    return textoCentavos(std::llround(valor * 100.0));
}

QString PlanilhaLancamentos::tituloParcela(const ParcelaValor &parcela)
{
    return parcela.origem + (parcela.sinal < 0 ? u": subtrai"_s : u": soma"_s);
}

QStringList PlanilhaLancamentos::cabecalho(const DetalheValor &detalhe)
{
    // Only a divisor of 1000 adds the unit label; any other divisor prints the amounts with no
    // unit.
    const QString unidade = detalhe.divisor == 1000 ? u" (R$ 1000)"_s : QString();
    QStringList linhas {
        u"Lançamentos de %1 — %2"_s.arg(detalhe.tituloQuadro, detalhe.tituloLinha),
        u"Coluna: "_s + detalhe.tituloColuna,
        u"Valor impresso: %1%2"_s.arg(textoValor(detalhe.impresso), unidade),
        u"Total dos lançamentos: %1%2"_s.arg(textoValor(detalhe.total), unidade),
    };
    if (!detalhe.divergencia.isEmpty())
        linhas << u"ATENÇÃO: "_s + detalhe.divergencia;
    for (const ParcelaValor &parcela : detalhe.parcelas)
        linhas << tituloParcela(parcela) + u" — "_s + parcela.condicoes;
    return linhas;
}

bool PlanilhaLancamentos::gravaCsv(const DetalheValor &detalhe, const QString &arquivo, QString *erro)
{
    DadosLancamentos dados(detalhe);
    return CsvWriter::write(dados, arquivo, erro);
}

bool PlanilhaLancamentos::gravaPlanilha(const DetalheValor &detalhe, const QString &arquivo, QString *erro)
{
    using T = TipoColuna;
    // Each column names a DadosLancamentos field. The group on PARTE opens with that part's ORIGEM
    // text in the first column and closes with its sums, and the final band adds the same three
    // sums over all rows.
    const SecaoPlanilha grade { .colunas
        = { { u"DATA"_s, u"Data"_s, T::Data, 11 }, { u"LANCAMENTO"_s, u"Lançamento"_s, T::Texto, 11 },
            { u"CONTA"_s, u"Conta"_s, T::Texto, 12 }, { u"RECEITA"_s, u"Receita"_s, T::Texto, 16 },
            { u"RECEITA_NOME"_s, u"Nome da receita"_s, T::Texto, 36 },
            { u"FUNCAO"_s, u"Função"_s, T::Texto, 8 }, { u"SUBFUNCAO"_s, u"Subfunção"_s, T::Texto, 10 },
            { u"CATEGORIA"_s, u"Categoria\neconômica"_s, T::Texto, 14 },
            { u"VINCULO"_s, u"Vínculo"_s, T::Texto, 10 }, { u"FONTE"_s, u"Fonte"_s, T::Texto, 8 },
            { u"DEBITO"_s, u"Débito"_s, T::Valor, 16 }, { u"CREDITO"_s, u"Crédito"_s, T::Valor, 16 },
            { u"VALOR"_s, u"Valor"_s, T::Valor, 16 } },
        .inicio = { { .legendas = true } },
        .grupos = { { .campo = u"PARTE"_s,
            .cabecalho = { { .textos = { { .coluna = 0, .campos = { u"ORIGEM"_s } } } } },
            .rodape = { { .textos = { { .coluna = 0, .texto = u"Total da parte"_s } },
                .somas = { u"DEBITO"_s, u"CREDITO"_s, u"VALOR"_s } } } } },
        .fim = { { .textos = { { .coluna = 0, .texto = u"TOTAL"_s } },
            .somas = { u"DEBITO"_s, u"CREDITO"_s, u"VALOR"_s } } } };
    DadosLancamentos dados(detalhe);
    return PlanilhaQuadros::gravaTabela(u"Lançamentos"_s, cabecalho(detalhe), dados, grade, arquivo, erro);
}
