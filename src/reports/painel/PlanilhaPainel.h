#pragma once

#include "painel/PainelExercicio.h"

#include <QString>

// The panel's series as one workbook sheet: per minimum its heading, the captions and a row per
// month (amounts and percentages as numbers), and its sentence; partial months say so.
namespace PlanilhaPainel {

// `entidade` is the client's name for the heading. The file appears whole or not at all; false
// with *erro filled when it could not be written.
bool grava(const PainelExercicio &painel, const QString &entidade, const QString &arquivo, QString *erro);

} // namespace PlanilhaPainel
