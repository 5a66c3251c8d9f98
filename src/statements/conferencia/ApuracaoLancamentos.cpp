#include "ApuracaoLancamentos.h"

#include "PrimeirosPorId.h"
#include "Verificador.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Conferencia {

namespace {

QString texto(int regra)
{
    switch (regra) {
    case ForaDasSecoes:
        return u"Despesas da função 12 cuja subfunção não está em 361 a 368, 122, 128 ou 306 (ou falta): nenhuma seção do Quadro 3 as inclui"_s;
    case SemCategoriaOuModalidade:
        return u"Despesas da função 12 sem categoria econômica ou sem modalidade da ficha: ficam fora das seções que filtram por elas"_s;
    case SemCadastro:
        return u"Lançamentos com ficha (FICHA_DES) ou empenho (PKEMP) que não constam do cadastro"_s;
    case NaoNumericos:
        return u"Lançamentos cuja função ou subfunção não é um número: as comparações numéricas dos quadros falham"_s;
    case ReceitaSemNome:
        return u"Receitas (contas 521, 6212 e 6213) cujo código não tem nome no cadastro de receitas"_s;
    case DepoisDoFim:
        return u"Lançamentos com data posterior ao fim do período, no mesmo mês: os quadros não os incluem"_s;
    }
    return {};
}

} // namespace

bool mostraReceita(int regra)
{
    return regra == ReceitaSemNome || regra == DepoisDoFim;
}

void ApuracaoLancamentos::conta(int regra, qint64 linhas, qint64 centavos)
{
    m_linhas[size_t(regra)] += linhas;
    m_centavos[size_t(regra)] += centavos;
}

void ApuracaoLancamentos::lista(int regra, LinhaDiario linha)
{
    // Only the first rows by id are ever printed: a journal full of faults costs no memory.
    guardaPrimeirosPorId(m_listadas[size_t(regra)], std::move(linha), kLinhasListadas);
}

void ApuracaoLancamentos::conclui(QList<Verificacao> &saida)
{
    Verificador v(saida, grupoLancamentos);
    for (int i = 0; i < kRegrasLancamento; ++i) {
        Verificacao r;
        r.regra = texto(i);
        r.linhas = std::move(m_listadas[size_t(i)]);
        std::sort(r.linhas.begin(), r.linhas.end(),
            [](const LinhaDiario &a, const LinhaDiario &b) { return a.id < b.id; });
        r.figuras << Figura { u"Lançamentos"_s, double(m_linhas[size_t(i)]), Figura::Tipo::Quantidade }
                  << Figura { u"Valor (débito − crédito, R$)"_s, double(m_centavos[size_t(i)]) / 100,
                         Figura::Tipo::Valor };
        r.situacao = m_linhas[size_t(i)] > 0 ? Situacao::Atencao : Situacao::Ok;
        v.acrescenta(std::move(r));
    }
}

} // namespace Conferencia
