/*
 * Writes statement sections to one xlsx sheet row by row, following a sheet description. Formatos
 * creates the workbook's cell formats once, and EscritorFolha then advances m_linha as it writes:
 * cabecalho puts the title lines, secao lays out each section (its opening bands, group headers,
 * data rows, group footers and closing bands), and termina applies the column widths accumulated
 * across all sections, freezes the rows above the first caption row and sets landscape. termina
 * must therefore come after the last section.
 */
#include "EscritorFolha.h"

#include "Arredonda.h"
#include "ClientDataSet.h"
#include "PlanilhaQuadros.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <map>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The file keeps number formats in the en-US notation; the spreadsheet program shows them with
// the user's separators, so a Brazilian installation shows 1.234,56 and -1.234,56.
const QString formatoValor = u"#,##0.00"_s;
const QString formatoPercentual = u"0.00%"_s;
const QString formatoData = u"dd/mm/yyyy"_s;

// Only Valor and Percentual columns are summed in band totals; a total asked for a text, date or
// ValorTexto column is skipped.
bool somavel(TipoColuna tipo)
{
    return tipo == TipoColuna::Valor || tipo == TipoColuna::Percentual;
}

// Field names match case-insensitively; an Ocultacao with an empty condition never hides anything.
bool oculto(const SecaoPlanilha &secao, const LinhaDados &linha, const QString &campo)
{
    for (const Ocultacao &ocultacao : secao.ocultas)
        if (ocultacao.campos.contains(campo, Qt::CaseInsensitive) && ocultacao.quando
            && ocultacao.quando(linha))
            return true;
    return false;
}

// Empty field texts are dropped before joining. With the text "Órgão:" and fields holding "1" and
// "PREFEITURA" the result is "Órgão: 1 - PREFEITURA"; if every field is empty only "Órgão:"
// remains, and with no text and no values the result is empty.
QString textoDe(const TextoFaixa &texto, const LinhaDados &linha)
{
    QStringList partes;
    for (const QString &campo : texto.campos) {
        const QString parte = linha.texto(campo);
        if (!parte.isEmpty())
            partes << parte;
    }
    const QString valores = partes.join(u" - "_s);
    if (texto.texto.isEmpty() || valores.isEmpty())
        return texto.texto + valores;
    return texto.texto + u' ' + valores;
}

} // namespace

EscritorFolha::Formatos::Formatos(LivroXlsx &livro)
    : titulo(livro.formato({ .negrito = true, .tamanho = 12 }))
    , negrito(livro.formato({ .negrito = true }))
    , legenda(livro.formato({ .negrito = true, .quebraTexto = true, .linhaAbaixo = true }))
    , legendaDireita(
          livro.formato({ .negrito = true, .quebraTexto = true, .linhaAbaixo = true, .direita = true }))
    , legendaCentro(
          livro.formato({ .negrito = true, .quebraTexto = true, .linhaAbaixo = true, .centro = true }))
{
    // Index 0 holds the plain variant and index 1 the bold one, matching the b that escreveValor
    // computes.
    for (int n = 0; n < 2; ++n) {
        const bool b = n == 1;
        valor[n] = livro.formato({ .negrito = b, .formatoNumero = formatoValor });
        percentual[n] = livro.formato({ .negrito = b, .formatoNumero = formatoPercentual });
        data[n] = livro.formato({ .negrito = b, .formatoNumero = formatoData });
        centro[n] = livro.formato({ .negrito = b, .centro = true });
    }
}

EscritorFolha::EscritorFolha(FolhaXlsx folha, const Formatos &formatos)
    : m_folha(folha)
    , m_formatos(formatos)
{
}

// Blank lines are skipped; the first line that is not blank gets the larger title format, and one
// empty row is left before the first section.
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

// Field names are stored upper-cased, so LinhaDados finds them whatever their case. vazia has one
// null per field so that bands of an empty dataset still read a row. The whole dataset is loaded
// first because group extents and sums need rows ahead of the cursor.
EscritorFolha::Leitura EscritorFolha::le(const SecaoPlanilha &secao, ClientDataSet &dados)
{
    Leitura leitura;
    const int campos = dados.fieldCount();
    for (int i = 0; i < campos; ++i)
        leitura.indices.insert(dados.fieldDef(i).name.toUpper(), i);
    leitura.vazia.resize(size_t(campos));
    if (!dados.active())
        return leitura;
    std::vector<int> grupos;
    for (const GrupoPlanilha &grupo : secao.grupos)
        grupos.push_back(leitura.indices.value(grupo.campo.toUpper(), -1));
    for (dados.first(); !dados.eof(); dados.next()) {
        std::vector<QVariant> linha(static_cast<size_t>(campos));
        for (int i = 0; i < campos; ++i)
            linha[size_t(i)] = dados.value(dados.fieldDef(i).name);
        std::vector<QString> chaves;
        for (const int indice : grupos)
            chaves.push_back(indice < 0 ? QString() : linha[size_t(indice)].toString());
        leitura.linhas.push_back(std::move(linha));
        leitura.chaves.push_back(std::move(chaves));
    }
    return leitura;
}

// Widths only grow: a column shared by several sections ends up as wide as the widest of them.
void EscritorFolha::mede(const SecaoPlanilha &secao)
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
}

void EscritorFolha::secao(const SecaoPlanilha &secao, ClientDataSet &dados)
{
    mede(secao);
    const Leitura leitura = le(secao, dados);
    const std::vector<std::vector<QVariant>> &linhas = leitura.linhas;
    const size_t total = linhas.size();
    const std::vector<QVariant> &primeira = total > 0 ? linhas.front() : leitura.vazia;
    const std::vector<QVariant> &ultima = total > 0 ? linhas.back() : leitura.vazia;

    for (const FaixaPlanilha &faixa : secao.inicio)
        escreveFaixa(secao, faixa, leitura, primeira, 0, total);

    const size_t niveis = size_t(secao.grupos.size());
    // The outermost group that breaks before row i; every group inside it breaks too.
    auto quebra = [&](size_t i) {
        if (i == 0 || i >= total)
            return size_t(0);
        for (size_t n = 0; n < niveis; ++n)
            if (leitura.chaves[i][n] != leitura.chaves[i - 1][n])
                return n;
        return niveis;
    };
    std::vector<size_t> inicioDoGrupo(niveis, 0);
    for (size_t i = 0; i < total; ++i) {
        // Each group from the outermost one that breaks down to the innermost opens here. Its end
        // fim is found by scanning on while the later breaks lie only deeper than this level, so
        // the header can sum the group's rows [i, fim).
        for (size_t nivel = quebra(i); nivel < niveis; ++nivel) {
            size_t fim = i + 1;
            while (fim < total && quebra(fim) > nivel)
                ++fim;
            // The start is recorded so the footer, written at the group's last row, sums the same
            // range.
            inicioDoGrupo[nivel] = i;
            for (const FaixaPlanilha &faixa : secao.grupos.at(qsizetype(nivel)).cabecalho)
                escreveFaixa(secao, faixa, leitura, linhas[i], i, fim);
        }
        escreveLinha(secao, leitura, i);
        // After the last row, seguinte is 0 and every open group closes.
        const size_t seguinte = i + 1 < total ? quebra(i + 1) : 0;
        // Footers close innermost first, down to the level that breaks next. With two levels and
        // quebra(i + 1) = 1, only level 1's footer is written.
        for (size_t nivel = niveis; nivel-- > seguinte;)
            for (const FaixaPlanilha &faixa : secao.grupos.at(qsizetype(nivel)).rodape)
                escreveFaixa(secao, faixa, leitura, linhas[i], inicioDoGrupo[nivel], i + 1);
    }

    for (const FaixaPlanilha &faixa : secao.fim)
        escreveFaixa(secao, faixa, leitura, ultima, 0, total);
    // One empty row separates this section from the next.
    ++m_linha;
}

void EscritorFolha::escreveFaixa(const SecaoPlanilha &secao, const FaixaPlanilha &faixa,
    const Leitura &leitura, const std::vector<QVariant> &referencia, size_t de, size_t ate)
{
    const LinhaDados linha(referencia, leitura.indices);
    // A band's condition is tested on its reference row: the group's first row for a header, its
    // last row for a footer.
    if (faixa.mostra && !faixa.mostra(linha))
        return;
    const QList<ColunaPlanilha> &colunas = secao.colunas;

    // The map keeps one text per column, the last one given, and writes them in column order.
    std::map<int, QString> textos;
    for (const TextoFaixa &texto : faixa.textos) {
        const QString escrito = textoDe(texto, linha);
        if (!escrito.isEmpty())
            textos[texto.coluna] = escrito;
    }
    std::map<int, double> somas;
    for (const QString &campo : faixa.somas) {
        const auto coluna = std::find_if(
            colunas.begin(), colunas.end(), [&campo](const ColunaPlanilha &c) { return c.campo == campo; });
        const int indice = leitura.indices.value(campo.toUpper(), -1);
        // A sum needs a column of that field in the section, the field in the dataset, a summable
        // kind and the field not hidden on the reference row.
        if (coluna == colunas.end() || indice < 0 || !somavel(coluna->tipo) || oculto(secao, linha, campo))
            continue;
        double soma = 0;
        for (size_t i = de; i < ate; ++i)
            soma += leitura.linhas[i][size_t(indice)].toDouble();
        // As printed: the total of the column rounded to the cent (a percentage to the
        // hundredth of a point).
        somas[int(coluna - colunas.begin())] = Arredonda(2, soma);
    }
    // A band with nothing to write takes no sheet row at all.
    if (textos.empty() && somas.empty() && !faixa.legendas)
        return;

    // A band text placed at a column replaces that column's caption. Row height is 15 points per
    // caption line, so a three-line caption gets 45.
    if (faixa.legendas) {
        int linhasTexto = 1;
        for (int c = 0; c < colunas.size(); ++c) {
            const ColunaPlanilha &coluna = colunas.at(c);
            const QString legenda = textos.contains(c) ? textos.at(c) : coluna.legenda;
            const bool direita = coluna.tipo != TipoColuna::Texto && coluna.tipo != TipoColuna::Data;
            lxw_format *formato = coluna.centro ? m_formatos.legendaCentro
                : direita                       ? m_formatos.legendaDireita
                                                : m_formatos.legenda;
            if (!legenda.isEmpty())
                m_folha.texto(m_linha, c, legenda, formato);
            linhasTexto = std::max(linhasTexto, int(legenda.count(u'\n')) + 1);
        }
        if (linhasTexto > 1)
            m_folha.altura(m_linha, 15.0 * linhasTexto);
        // Only the first caption row sets the freeze, so the rows above it and it stay in view as
        // the sheet scrolls.
        if (m_congelada < 0)
            m_congelada = m_linha + 1;
    } else {
        lxw_format *formato = faixa.titulo ? m_formatos.titulo : faixa.negrito ? m_formatos.negrito : nullptr;
        for (const auto &[coluna, texto] : textos)
            m_folha.texto(m_linha, coluna, texto, formato);
    }
    // Sums are bold when the band is bold or is a title.
    for (const auto &[coluna, soma] : somas)
        escreveValor(colunas.at(coluna), coluna, soma, faixa.negrito || faixa.titulo);
    ++m_linha;
}

void EscritorFolha::escreveLinha(const SecaoPlanilha &secao, const Leitura &leitura, size_t indice)
{
    const std::vector<QVariant> &valores = leitura.linhas[indice];
    const LinhaDados linha(valores, leitura.indices);
    // A row that mostraLinha rejects returns before m_linha advances, so no empty row is left in
    // its place.
    if (secao.mostraLinha && !secao.mostraLinha(linha))
        return;
    bool negrito = false;
    switch (secao.destaque) {
    case Destaque::Nenhum:
        break;
    case Destaque::Todas:
        negrito = true;
        break;
    case Destaque::TituloSemRecuo: {
        const QString titulo = linha.valor(u"TITULO"_s).toString();
        // An empty TITULO is never bold; "Total" is bold, and "  Impostos" is not.
        negrito = !titulo.isEmpty() && !titulo.at(0).isSpace();
        break;
    }
    }
    for (qsizetype c = 0; c < secao.colunas.size(); ++c) {
        const ColunaPlanilha &coluna = secao.colunas.at(c);
        if (!oculto(secao, linha, coluna.campo))
            escreveValor(coluna, int(c), linha.valor(coluna.campo), negrito);
    }
    ++m_linha;
}

void EscritorFolha::escreveValor(
    const ColunaPlanilha &descricao, int coluna, const QVariant &valor, bool negrito)
{
    const TipoColuna tipo = descricao.tipo;
    // A null value leaves the cell empty rather than writing 0 or an empty string.
    if (!valor.isValid() || valor.isNull())
        return;
    const int b = negrito ? 1 : 0;
    switch (tipo) {
    case TipoColuna::Data: {
        const QDate data
            = valor.typeId() == QMetaType::QDateTime ? valor.toDateTime().date() : valor.toDate();
        if (data.isValid())
            m_folha.data(m_linha, coluna, data, m_formatos.data[b]);
        return;
    }
    case TipoColuna::Valor:
        m_folha.numero(m_linha, coluna, valor.toDouble(), m_formatos.valor[b]);
        return;
    case TipoColuna::Percentual:
        // A field holding 25.3 becomes 0.253, which the "0.00%" format shows as 25.30%.
        m_folha.numero(m_linha, coluna, valor.toDouble() / 100.0, m_formatos.percentual[b]);
        return;
    case TipoColuna::ValorTexto:
        // When the text reads as a number it is written as an amount or a percentage, as its
        // parsed form indicates; otherwise it falls through and is written as text.
        if (const auto lido = PlanilhaQuadros::valorDoTexto(valor.toString())) {
            m_folha.numero(m_linha, coluna, lido->valor,
                lido->percentual ? m_formatos.percentual[b] : m_formatos.valor[b]);
            return;
        }
        break;
    case TipoColuna::Texto:
        break;
    }
    const QString texto = valor.toString();
    // An empty text writes no cell.
    if (texto.isEmpty())
        return;
    if (descricao.centro)
        m_folha.texto(m_linha, coluna, texto, m_formatos.centro[b]);
    else
        m_folha.texto(m_linha, coluna, texto, negrito ? m_formatos.negrito : nullptr);
}

// Widths are applied here, once, because mede accumulates them across every section; the freeze is
// set only when a caption row was written.
void EscritorFolha::termina()
{
    for (size_t c = 0; c < m_larguras.size(); ++c)
        m_folha.largura(int(c), m_larguras[c]);
    if (m_congelada > 0)
        m_folha.congela(m_congelada);
    m_folha.paisagem();
}
