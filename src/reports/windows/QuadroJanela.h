#pragma once

#include "DefinicaoQuadro.h"

// What sets one statement's period window apart from the others (number, class and object
// names, caption, header lines, sizing, help topic) is part of the statement's definition.
using QuadroJanela = DefinicaoQuadro;
