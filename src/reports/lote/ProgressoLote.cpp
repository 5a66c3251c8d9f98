/*
 * Turns a batch's progress into the line shown to the user: the journal read, the workbook and the
 * closing step have fixed texts, and the four per-statement steps name the statement through
 * LoteQuadros::nomeParaUsuario, give its place in the batch and the total, then the action.
 */
#include "ProgressoLote.h"

#include "LoteQuadros.h"

using namespace Qt::StringLiterals;

QString ProgressoLote::texto() const
{
    switch (etapa) {
    case Etapa::LendoDiario:
        return u"Lendo os lançamentos do Diário…"_s;
    case Etapa::GravandoPlanilha:
        return u"Planilha: gravando…"_s;
    case Etapa::Concluindo:
        return u"Concluindo a gravação dos arquivos…"_s;
    case Etapa::Calculando:
    case Etapa::Montando:
    case Etapa::GravandoPdf:
    case Etapa::GravandoCsv:
        break;
    }
    // Only the four per-statement steps reach this point, so the last branch is GravandoCsv.
    const QString acao = etapa == Etapa::Calculando ? u"calculando…"_s
        : etapa == Etapa::Montando                  ? u"montando as páginas…"_s
        : etapa == Etapa::GravandoPdf               ? u"gravando PDF…"_s
                                                    : u"gravando CSV…"_s;
    // indice is 0-based, so the first report of a ten-report batch reads "(1 de 10)".
    return u"%1 (%2 de %3): %4"_s.arg(LoteQuadros::nomeParaUsuario(numero))
        .arg(indice + 1)
        .arg(total)
        .arg(acao);
}
