/*
 * Turns a value into a string key: nulls give the empty key, texts drop trailing spaces, so 'ab  '
 * and 'ab' share one key, and numbers drop trailing zeros of their scale.
 */
#include "ProvedorTabelas.h"

QString chaveDeValor(const ValorSql &v)
{
    switch (v.tipo) {
    case ValorSql::Tipo::Nulo:
        return {};
    case ValorSql::Tipo::Texto: {
        qsizetype n = v.texto.size();
        while (n > 0 && v.texto.at(n - 1) == u' ')
            --n;
        return u'T' + v.texto.left(n);
    }
    case ValorSql::Tipo::Numero: {
        qint64 numero = v.numero;
        int escala = v.escala;
        // Example: 1500 at scale 2 becomes 15 at scale 0, key N15e0, the same key as the literal
        // 15.
        while (escala > 0 && numero % 10 == 0) {
            numero /= 10;
            --escala;
        }
        return QStringLiteral("N%1e%2").arg(numero).arg(escala);
    }
    case ValorSql::Tipo::Data:
        return QStringLiteral("D%1").arg(v.numero);
    }
    return {};
}
