#pragma once

#include <QDate>
#include <QString>
#include <optional>

// One value of the in-memory evaluation, with the database's own kinds: null, an exact number
// (an integer scaled by 10^-escala, as NUMERIC and INTEGER columns hold it), a text or a date.
// Never a double: sums stay exact.
struct ValorSql {
    enum class Tipo : quint8 { Nulo, Numero, Texto, Data };

    Tipo tipo = Tipo::Nulo;
    qint8 escala = 0; // decimals of a number
    qint64 numero = 0; // unscaled number, or the Julian day of a date
    QString texto;

    bool nulo() const { return tipo == Tipo::Nulo; }

    static ValorSql numeroExato(qint64 unscaled, int escala)
    {
        ValorSql v;
        v.tipo = Tipo::Numero;
        v.numero = unscaled;
        v.escala = qint8(escala);
        return v;
    }
    static ValorSql deTexto(const QString &t)
    {
        ValorSql v;
        v.tipo = Tipo::Texto;
        v.texto = t;
        return v;
    }
    static ValorSql deData(const QDate &d)
    {
        ValorSql v;
        v.tipo = Tipo::Data;
        v.numero = d.toJulianDay();
        return v;
    }
};

// Truth of a condition in SQL's three-valued logic.
enum class Logico : quint8 { Falso, Verdadeiro, Desconhecido };
