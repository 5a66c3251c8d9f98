#pragma once

#include <QSettings>
#include <QStandardPaths>
#include <QString>

// The preview remembers its zoom between runs; a test starts without it, in the test mode's own
// settings folder rather than the user's.
inline void esqueceVisualizacao()
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings(QStringLiteral("Ensino"), QStringLiteral("Visualizacao")).clear();
}
