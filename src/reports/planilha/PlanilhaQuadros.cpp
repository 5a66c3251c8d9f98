/*
 * Writes workbooks of statement sheets. grava checks every statement and its datasets first; then
 * gravaInteiro starts one LivroXlsx, lets a filler add the sheets through EscritorFolha and closes
 * it, so the file is replaced only when everything succeeded. gravaTabela does the same for a
 * single sheet with one section. valorDoTexto reads a number typed in either Brazilian or English
 * notation.
 */
#include "PlanilhaQuadros.h"

#include "ClientDataSet.h"
#include "EscritorFolha.h"
#include "LivroXlsx.h"

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

bool falha(QString *erro, const QString &texto)
{
    if (erro != nullptr)
        *erro = texto;
    return false;
}

// Fills a workbook and writes it: whole, or not at all (the old file stays).
bool gravaInteiro(
    const QString &arquivo, QString *erro, const std::function<bool(LivroXlsx &, QString *)> &preenche)
{
    LivroXlsx livro(arquivo);
    if (!livro.valido())
        return falha(erro, livro.erro());
    // A filler's failure returns before fecha(), so the workbook is dropped by its destructor and
    // the destination file is not written.
    if (!preenche(livro, erro))
        return false;
    return livro.fecha(erro);
}

} // namespace

bool PlanilhaQuadros::grava(const QList<QuadroPlanilha> &quadros, const QString &arquivo, QString *erro)
{
    if (quadros.isEmpty())
        return falha(erro, u"Nenhum quadro a exportar."_s);
    for (const QuadroPlanilha &quadro : quadros) {
        if (quadro.folha == nullptr)
            return falha(erro, u"Não há planilha para o quadro %1."_s.arg(quadro.numero));
        // Every section's dataset index is checked before any workbook is started, so a statement
        // that was not calculated fails with a message before anything is written.
        for (const SecaoPlanilha &secao : quadro.folha->secoes)
            if (secao.dataSet >= quadro.dataSets.size() || quadro.dataSets.at(secao.dataSet) == nullptr)
                return falha(erro, u"O quadro %1 não foi calculado."_s.arg(quadro.numero));
    }
    return gravaInteiro(arquivo, erro, [&quadros](LivroXlsx &livro, QString *) {
        // Formats are created once per workbook and shared by all its sheets.
        EscritorFolha::Formatos formatos(livro);
        for (const QuadroPlanilha &quadro : quadros) {
            const DescricaoFolha &descricao = *quadro.folha;
            // Sheet names come from the statement number; LivroXlsx::folha cuts, cleans and
            // numbers repeated names.
            EscritorFolha folha(livro.folha(u"Quadro "_s + quadro.numero), formatos);
            folha.cabecalho({ u"Quadro %1 - %2"_s.arg(quadro.numero, descricao.titulo), quadro.entidade,
                quadro.periodo, u"Unidade: "_s + quadro.unidade });
            for (const SecaoPlanilha &secao : descricao.secoes)
                folha.secao(secao, *quadro.dataSets.at(secao.dataSet));
            folha.termina();
        }
        return true;
    });
}

bool PlanilhaQuadros::gravaTabela(const QString &nomeFolha, const QStringList &cabecalho,
    ClientDataSet &dados, const SecaoPlanilha &secao, const QString &arquivo, QString *erro)
{
    return gravaInteiro(arquivo, erro, [&](LivroXlsx &livro, QString *) {
        EscritorFolha::Formatos formatos(livro);
        EscritorFolha folha(livro.folha(nomeFolha), formatos);
        folha.cabecalho(cabecalho);
        folha.secao(secao, dados);
        folha.termina();
        return true;
    });
}

std::optional<PlanilhaQuadros::ValorTexto> PlanilhaQuadros::valorDoTexto(const QString &texto)
{
    QString limpo = texto.trimmed();
    ValorTexto resultado;
    if (limpo.endsWith(u'%')) {
        resultado.percentual = true;
        limpo.chop(1);
    }
    limpo.remove(u' ');
    if (limpo.isEmpty())
        return std::nullopt;
    // The decimal separator is the last '.' or ',' when two kinds appear; with one kind it is a
    // decimal separator only when it appears once with one or two digits after it.
    const qsizetype ponto = limpo.lastIndexOf(u'.');
    const qsizetype virgula = limpo.lastIndexOf(u',');
    QChar decimal;
    // For example, "1.234,56" has both kinds and the last is ',', so it reads 1234.56. "1.234" has
    // three digits after its only '.', so the '.' is grouping and it reads 1234. "12,5%" loses the
    // '%', reads 12.5 and returns 0.125.
    if (ponto >= 0 && virgula >= 0) {
        decimal = ponto > virgula ? u'.' : u',';
    } else if (ponto >= 0 || virgula >= 0) {
        const QChar unico = ponto >= 0 ? u'.' : u',';
        const qsizetype posicao = std::max(ponto, virgula);
        const qsizetype digitos = limpo.size() - posicao - 1;
        if (limpo.count(unico) == 1 && digitos >= 1 && digitos <= 2)
            decimal = unico;
    }
    // Every separator that is not the decimal one is dropped, so "1.2.3" reads 123; when no
    // decimal separator was chosen, all of them are dropped.
    QString normal;
    for (const QChar c : std::as_const(limpo)) {
        if (c == decimal)
            normal += u'.';
        else if (c == u'.' || c == u',')
            continue;
        else
            normal += c;
    }
    bool ok = false;
    const double valor = normal.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    resultado.valor = resultado.percentual ? valor / 100.0 : valor;
    return resultado;
}
