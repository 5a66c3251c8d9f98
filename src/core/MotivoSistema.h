#pragma once

#include <QString>
#include <system_error>

// Why the system refused a file operation, in Portuguese, from the error number it gave. The C
// library of the accountant's machine often has no Portuguese messages ("No space left on
// device"), and Qt's file errors lose the number ("Unknown error"): the common causes are
// written here, and any other keeps the system's own text with its number.
QString motivoDoSistema(int numeroErro);
QString motivoDoSistema(const std::error_code &erro);

// The error number whose system text another library's message carries ("... No space left on
// device"): where that library keeps only its text, this finds the cause again. 0 when none of
// the usual causes of a failed file operation is there.
int numeroErroNoTexto(const QString &texto);
