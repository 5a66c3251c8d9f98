#pragma once

#include <QString>

// The program's version as four numbers joined by "." (for example 8.26.12.13). It comes from
// the build, which plays the part of the executable's version resource.
inline QString VersaoExe()
{
    return QStringLiteral(ENSINO_VERSION);
}
