#pragma once

#include "AcertaContasBancaria.h"
#include "Tdm.h"

#include <QTextStream>
#include <cstdio>

// The program's one main data module for the length of a command; the one that was there
// before (if any) comes back afterwards.
//
// The first time a command reaches the module once it is connected (it hands it to what
// computes), the journal's bank-account completion runs, the one "Demonstrativos" runs before
// the windows compute: every front end computes from the same journal. When it ran, a line on
// `avisos` (the command's standard error; the process's when none is given) says how many rows
// it filled. A failure of the completion leaves the journal as it was and ends the command.
class ModuloPrincipal {
public:
    explicit ModuloPrincipal(QTextStream *avisos = nullptr)
        : m_anterior(dm)
        , m_avisos(avisos)
    {
        dm = &m_modulo;
    }
    ~ModuloPrincipal() { dm = m_anterior; }
    ModuloPrincipal(const ModuloPrincipal &) = delete;
    ModuloPrincipal &operator=(const ModuloPrincipal &) = delete;

    Tdm &operator*()
    {
        if (!m_completado && m_modulo.Conexao.isAttached()) {
            m_completado = true;
            if (const auto resultado = AcertaContasBancaria::completaSeAguardando(m_modulo))
                avisa(AcertaContasBancaria::descricao(*resultado));
        }
        return m_modulo;
    }

private:
    void avisa(const QString &texto)
    {
        if (m_avisos) {
            *m_avisos << texto << '\n';
            m_avisos->flush();
            return;
        }
        QTextStream erro(stderr);
        erro << texto << '\n';
    }

    Tdm m_modulo;
    Tdm *m_anterior;
    QTextStream *m_avisos;
    bool m_completado = false;
};
