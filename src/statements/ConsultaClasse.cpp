/*
 * Reads one numeric field, divides it by the unit, then rounds to cents.
 */
#include "ConsultaClasse.h"

#include "Arredonda.h"
#include "ClientDataSet.h"

double ValorConsulta(ClientDataSet &consulta, const QString &campo, int divisor)
{
    return Arredonda(2, consulta.fieldByName(campo).asFloat() / divisor);
}
