#include "ConsultaClasse.h"

#include "Arredonda.h"
#include "Tdm.h"

SqlClientDataSet &AbreConsulta(const QString &sql)
{
    SqlClientDataSet &consulta = dm->cdsClasse;
    consulta.close();
    consulta.setCommandText(sql);
    consulta.open();
    consulta.first();
    return consulta;
}

double ValorConsulta(SqlClientDataSet &consulta, const QString &campo, int divisor)
{
    return Arredonda(2, consulta.fieldByName(campo).asFloat() / divisor);
}
