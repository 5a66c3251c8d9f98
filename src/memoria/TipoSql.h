#pragma once

#include "DataSetField.h"

#include <QString>

// The declared type of a column or expression, as the server describes a result column.
struct TipoSql {
    enum class Classe { Inteiro, Grande, Decimal, Texto, Data, Nulo, Outro };
    Classe classe = Classe::Nulo;
    int escala = 0; // Decimal
    int tamanho = 0; // Texto: characters
    bool variavel = true; // Texto: VARCHAR (a literal is a CHAR)

    bool numerico() const
    {
        return classe == Classe::Inteiro || classe == Classe::Grande || classe == Classe::Decimal;
    }

    // The field a result column of this type becomes in a client dataset.
    FieldDef campo(const QString &nome) const
    {
        FieldDef f;
        f.name = nome;
        switch (classe) {
        case Classe::Inteiro:
            f.type = FieldType::Integer;
            break;
        case Classe::Grande:
            f.type = FieldType::LargeInt;
            break;
        case Classe::Decimal:
            f.type = FieldType::Float;
            break;
        case Classe::Data:
            f.type = FieldType::Date;
            break;
        default:
            f.type = FieldType::String;
            f.size = qMax(tamanho, 1);
            break;
        }
        return f;
    }
};
