#pragma once

#include <QString>
#include <array>

// The signature blocks a report prints, settled before it is laid out: a batch decides them
// once, on the interface thread, and every file of the batch prints the same ones.
struct AssinaturasRelatorio {
    struct Bloco {
        bool visivel = false;
        QString nome;
        QString cargo;
        QString cpf;
    };
    enum Posicao { Esquerda = 0, Centro = 1, Direita = 2 };

    std::array<Bloco, 3> blocos {}; // left, centre, right
    QString empresa; // the normalised company they were read for; empty: none asked
    bool definidas = false; // the configuration holds a record for the company

    bool assinado() const
    {
        for (const Bloco &bloco : blocos)
            if (bloco.visivel)
                return true;
        return false;
    }

    // "FULANO (PREFEITO), BELTRANO (CONTADOR)": who signs, in the order printed.
    QString signatarios() const
    {
        QString lista;
        for (const Bloco &bloco : blocos) {
            if (!bloco.visivel)
                continue;
            QString quem
                = bloco.nome.trimmed().isEmpty() ? QStringLiteral("(sem nome)") : bloco.nome.trimmed();
            if (!bloco.cargo.trimmed().isEmpty())
                quem += QStringLiteral(" (") + bloco.cargo.trimmed() + u')';
            if (!lista.isEmpty())
                lista += QStringLiteral(", ");
            lista += quem;
        }
        return lista;
    }
};
