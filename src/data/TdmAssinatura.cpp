#include "Tdm.h"

// Until the signature configuration is stored, no company has one: the reports keep their
// signature regions hidden.
bool Tdm::VerificaAssinatura(const QString &CodEMP)
{
    (void)CodEMP;
    return false;
}
