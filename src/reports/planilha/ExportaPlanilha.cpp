/*
 * Collects, for each non-null module, its definition's number, period, unit and result datasets,
 * plus the client name read once, and writes them all as one workbook through
 * PlanilhaQuadros::grava.
 */
#include "ExportaPlanilha.h"

#include "ClientDataSet.h"
#include "PlanilhaQuadros.h"
#include "Tdm.h"
#include "TdmBase.h"

using namespace Qt::StringLiterals;

namespace {

QString nomeDoCliente()
{
    if (dm == nullptr || !dm->Conexao.isAttached())
        return {};
    ClientDataSet &cliente = dm->cdsCliente;
    // Reopened so that first() reads the first row; with no rows the name is empty.
    cliente.close();
    cliente.open();
    cliente.first();
    return cliente.eof() ? QString() : cliente.asString(u"CLNT1"_s);
}

} // namespace

bool exportaPlanilha(const QList<TdmBase *> &quadros, const QString &arquivo, QString *erro)
{
    const QString entidade = nomeDoCliente();
    QList<QuadroPlanilha> folhas;
    for (TdmBase *modulo : quadros) {
        if (modulo == nullptr)
            continue;
        folhas.append({ modulo->definicao().numero, entidade, modulo->periodo(), modulo->unidade(),
            modulo->resultDataSets() });
    }
    return PlanilhaQuadros::grava(folhas, arquivo, erro);
}
