#include "EscritorFolha.h"

#include "ClientDataSet.h"
#include "PlanilhaQuadros.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The file keeps number formats in the en-US notation; the spreadsheet program shows them with
// the user's separators, so a Brazilian installation shows 1.234,56.
const QString formatoValor = u"#,##0.00"_s;
const QString formatoSemSinal = u"#,##0.00;#,##0.00"_s;
const QString formatoPercentual = u"0.00%"_s;
const QString formatoData = u"dd/mm/yyyy"_s;

bool numerica(TipoColuna tipo)
{
    return tipo == TipoColuna::Valor || tipo == TipoColuna::ValorSemSinal || tipo == TipoColuna::Percentual;
}

// The number a cell holds, if any (a statement's text amounts included).
std::optional<double> numeroDe(TipoColuna tipo, const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return std::nullopt;
    if (tipo == TipoColuna::Percentual)
        return valor.toDouble() / 100.0;
    if (numerica(tipo))
        return valor.toDouble();
    if (tipo == TipoColuna::ValorTexto) {
        if (const auto lido = PlanilhaQuadros::valorDoTexto(valor.toString()))
            return lido->valor;
    }
    return std::nullopt;
}

} // namespace

EscritorFolha::Formatos::Formatos(LivroXlsx &livro)
    : titulo(livro.formato({ .negrito = true, .tamanho = 12 }))
    , negrito(livro.formato({ .negrito = true }))
    , legenda(livro.formato({ .negrito = true, .quebraTexto = true, .linhaAbaixo = true }))
    , legendaDireita(
          livro.formato({ .negrito = true, .quebraTexto = true, .linhaAbaixo = true, .direita = true }))
{
    for (int n = 0; n < 2; ++n) {
        const bool b = n == 1;
        valor[n] = livro.formato({ .negrito = b, .formatoNumero = formatoValor });
        valorSemSinal[n] = livro.formato({ .negrito = b, .formatoNumero = formatoSemSinal });
        percentual[n] = livro.formato({ .negrito = b, .formatoNumero = formatoPercentual });
        data[n] = livro.formato({ .negrito = b, .formatoNumero = formatoData });
    }
}

EscritorFolha::EscritorFolha(FolhaXlsx folha, const Formatos &formatos)
    : m_folha(folha)
    , m_formatos(formatos)
{
}

void EscritorFolha::cabecalho(const QStringList &linhas)
{
    bool primeira = true;
    for (const QString &linha : linhas) {
        if (linha.trimmed().isEmpty())
            continue;
        m_folha.texto(m_linha++, 0, linha, primeira ? m_formatos.titulo : m_formatos.negrito);
        primeira = false;
    }
    ++m_linha;
}

void EscritorFolha::escreveLegendas(const QList<ColunaPlanilha> &colunas)
{
    int linhasTexto = 1;
    for (int c = 0; c < colunas.size(); ++c) {
        const ColunaPlanilha &coluna = colunas.at(c);
        const bool direita = coluna.tipo != TipoColuna::Texto && coluna.tipo != TipoColuna::Data;
        m_folha.texto(m_linha, c, coluna.legenda, direita ? m_formatos.legendaDireita : m_formatos.legenda);
        linhasTexto = std::max(linhasTexto, int(coluna.legenda.count(u'\n')) + 1);
    }
    if (linhasTexto > 1)
        m_folha.altura(m_linha, 15.0 * linhasTexto);
    ++m_linha;
    if (m_congelada < 0)
        m_congelada = m_linha;
}

std::vector<EscritorFolha::Linha> EscritorFolha::leLinhas(const SecaoPlanilha &secao, ClientDataSet &dados)
{
    std::vector<Linha> linhas;
    for (dados.first(); !dados.eof(); dados.next()) {
        if (!secao.campoFiltro.isEmpty() && dados.asString(secao.campoFiltro).trimmed() != secao.valorFiltro)
            continue;
        Linha linha;
        for (const ColunaPlanilha &coluna : secao.colunas)
            linha.celulas.push_back(dados.value(coluna.campo));
        for (const GrupoPlanilha &grupo : secao.grupos) {
            linha.chaves.push_back(dados.asString(grupo.campo));
            QStringList partes;
            for (const QString &campo : grupo.legenda) {
                const QString parte = dados.asString(campo).trimmed();
                if (!parte.isEmpty())
                    partes << parte;
            }
            linha.legendas.push_back(partes.join(u" - "_s));
        }
        switch (secao.destaque) {
        case Destaque::Nenhum:
            break;
        case Destaque::Todas:
            linha.negrito = true;
            break;
        case Destaque::TituloSemRecuo: {
            const QString titulo = dados.asString(u"TITULO"_s);
            linha.negrito = !titulo.isEmpty() && !titulo.at(0).isSpace();
            break;
        }
        }
        linhas.push_back(std::move(linha));
    }
    return linhas;
}

void EscritorFolha::secao(const SecaoPlanilha &secao, ClientDataSet &dados)
{
    for (qsizetype c = 0; c < secao.colunas.size(); ++c) {
        if (size_t(c) >= m_larguras.size())
            m_larguras.resize(size_t(c) + 1, 0.0);
        // Wide enough for the longest caption line too (bold letters are a little wider).
        const ColunaPlanilha &coluna = secao.colunas.at(c);
        qsizetype legenda = 0;
        for (const QString &linha : coluna.legenda.split(u'\n'))
            legenda = std::max(legenda, linha.size());
        const double largura = std::max(coluna.largura, double(legenda) * 1.15 + 1.0);
        m_larguras[size_t(c)] = std::max(m_larguras[size_t(c)], largura);
    }
    if (!secao.titulo.isEmpty())
        m_folha.texto(m_linha++, 0, secao.titulo, m_formatos.titulo);
    escreveLegendas(secao.colunas);

    const std::vector<Linha> linhas = leLinhas(secao, dados);
    const size_t niveis = size_t(secao.grupos.size());
    // A group breaks when its own field or the field of a group around it changes.
    auto primeiraQuebra = [&](size_t i) {
        if (i == 0)
            return size_t(0);
        for (size_t n = 0; n < niveis; ++n)
            if (linhas[i].chaves[n] != linhas[i - 1].chaves[n])
                return n;
        return niveis;
    };
    for (size_t i = 0; i < linhas.size(); ++i) {
        for (size_t nivel = primeiraQuebra(i); nivel < niveis; ++nivel) {
            if (linhas[i].legendas[nivel].isEmpty())
                continue;
            size_t fim = i + 1;
            while (fim < linhas.size() && primeiraQuebra(fim) > nivel)
                ++fim;
            if (secao.grupos.at(qsizetype(nivel)).soma)
                escreveSomas(secao.colunas, linhas, i, fim, linhas[i].legendas[nivel]);
            else
                m_folha.texto(m_linha++, 0, linhas[i].legendas[nivel], m_formatos.negrito);
        }
        escreveLinha(secao.colunas, linhas[i].celulas, linhas[i].negrito);
    }
    if (!secao.total.isEmpty())
        escreveSomas(secao.colunas, linhas, 0, linhas.size(), secao.total);
    ++m_linha;
}

void EscritorFolha::escreveSomas(const QList<ColunaPlanilha> &colunas, const std::vector<Linha> &linhas,
    size_t de, size_t ate, const QString &legenda)
{
    std::vector<QVariant> somas(size_t(colunas.size()));
    somas[0] = legenda;
    for (qsizetype c = 1; c < colunas.size(); ++c) {
        const TipoColuna tipo = colunas.at(c).tipo;
        if (!numerica(tipo))
            continue;
        double soma = 0;
        for (size_t i = de; i < ate; ++i)
            soma += linhas[i].celulas[size_t(c)].toDouble();
        somas[size_t(c)] = soma;
    }
    escreveLinha(colunas, somas, true);
}

void EscritorFolha::escreveLinha(
    const QList<ColunaPlanilha> &colunas, const std::vector<QVariant> &celulas, bool negrito)
{
    const int b = negrito ? 1 : 0;
    for (qsizetype c = 0; c < colunas.size(); ++c) {
        const QVariant &valor = celulas[size_t(c)];
        if (!valor.isValid() || valor.isNull())
            continue;
        const TipoColuna tipo = colunas.at(c).tipo;
        if (tipo == TipoColuna::Data) {
            const QDate data
                = valor.typeId() == QMetaType::QDateTime ? valor.toDateTime().date() : valor.toDate();
            if (data.isValid())
                m_folha.data(m_linha, int(c), data, m_formatos.data[b]);
            continue;
        }
        if (tipo == TipoColuna::ValorTexto) {
            if (const auto lido = PlanilhaQuadros::valorDoTexto(valor.toString())) {
                m_folha.numero(m_linha, int(c), lido->valor,
                    lido->percentual ? m_formatos.percentual[b] : m_formatos.valor[b]);
                continue;
            }
        }
        if (const auto numero = numerica(tipo) ? numeroDe(tipo, valor) : std::nullopt) {
            lxw_format *formato = tipo == TipoColuna::Percentual ? m_formatos.percentual[b]
                : tipo == TipoColuna::ValorSemSinal              ? m_formatos.valorSemSinal[b]
                                                                 : m_formatos.valor[b];
            m_folha.numero(m_linha, int(c), *numero, formato);
            continue;
        }
        const QString texto = valor.toString();
        if (!texto.isEmpty())
            m_folha.texto(m_linha, int(c), texto, negrito ? m_formatos.negrito : nullptr);
    }
    ++m_linha;
}

void EscritorFolha::termina()
{
    for (size_t c = 0; c < m_larguras.size(); ++c)
        m_folha.largura(int(c), m_larguras[c]);
    if (m_congelada > 0)
        m_folha.congela(m_congelada);
    m_folha.paisagem();
}
