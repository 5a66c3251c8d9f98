/*
 * Holds the process-wide Quadro 2 forecast option, which starts as "O".
 */
#include "OpcaoQuadro2.h"

QString OpcaoQuadro2 = QStringLiteral("O");
