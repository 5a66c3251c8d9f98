#pragma once

#include "ConsultaSql.h"

#include <QString>

// Parses a statement query into its parts. Only the SELECT forms the statements write are
// accepted; anything else throws EnsinoError naming what was not understood, so that a query
// outside them can never be answered wrongly.
ConsultaSql analisaConsulta(const QString &sql);
