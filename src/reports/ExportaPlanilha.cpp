/*
 * Builds one sheet entry per non-null statement module, in the order given, from its number, the
 * client's name, its period, unit, result datasets and sheet layout, then has
 * PlanilhaQuadros::grava write them all to one workbook and returns its result.
 */
#include "ExportaPlanilha.h"

#include "PlanilhaQuadros.h"
#include "QuadroReports.h"
#include "Tdm.h"
#include "TdmBase.h"

using namespace Qt::StringLiterals;

namespace {

// The statements of one workbook are computed on one database: the first names the client.
QString nomeDoCliente(const QList<TdmBase *> &quadros)
{
    for (TdmBase *modulo : quadros)
        if (modulo != nullptr)
            return modulo->modulo().DadosDoCliente().nome;
    // Empty when every module is null.
    return {};
}

} // namespace

bool exportaPlanilha(const QList<TdmBase *> &quadros, const QString &arquivo, QString *erro)
{
    const QString entidade = nomeDoCliente(quadros);
    QList<QuadroPlanilha> folhas;
    for (TdmBase *modulo : quadros) {
        if (modulo == nullptr)
            continue;
        const QString &numero = modulo->definicao().numero;
        folhas.append({ numero, entidade, modulo->periodo(), modulo->unidade(), modulo->resultDataSets(),
            QuadroReports::folha(numero) });
    }
    return PlanilhaQuadros::grava(folhas, arquivo, erro);
}
