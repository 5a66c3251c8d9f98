#pragma once

#include <QString>

// A font as a report names it: the family is the report's own name (often a printer font),
// mapped to an installed font only when text is measured or painted.
struct FontStyle {
    QString family;
    double pointSize = 8.0;
    bool bold = false;
    bool italic = false;

    bool operator==(const FontStyle &) const = default;
};
