#pragma once

#include "Tdm.h"

// The program's one main data module for the length of a command; the one that was there
// before (if any) comes back afterwards.
class ModuloPrincipal {
public:
    ModuloPrincipal()
        : m_anterior(dm)
    {
        dm = &m_modulo;
    }
    ~ModuloPrincipal() { dm = m_anterior; }
    ModuloPrincipal(const ModuloPrincipal &) = delete;
    ModuloPrincipal &operator=(const ModuloPrincipal &) = delete;

    Tdm &operator*() { return m_modulo; }

private:
    Tdm m_modulo;
    Tdm *m_anterior;
};
