#pragma once

#include <QString>

// The Quadro 2 forecast option ("O": by budget, "C": by collection schedule), process-wide.
// The statement windows read it from the configuration file; the statements that run Quadro 2
// pass it on as its `tipo`.
extern QString OpcaoQuadro2;
