#pragma once

#include "PedidoCalculo.h"

#include <QDate>
#include <QString>
#include <optional>

// The period and unit a user last printed for an exercise, kept in that user's own settings
// (not in the suite's configuration file shared by every user), so that the next period window
// of that exercise opens with them.
class PeriodoLembrado {
public:
    PeriodoLembrado() = delete;

    struct Periodo {
        QDate inicio;
        QDate fim;
        Unidade unidade = Unidade::Real;
    };

    // Empty when nothing was kept for the exercise or what was kept is unreadable.
    static std::optional<Periodo> le(const QString &ano);
    static void grava(const QString &ano, const Periodo &periodo);
};
