/*
 * Gives an expression tree a text that equal trees share, so GROUP BY and ORDER BY can match
 * select items, and tells whether a SUM occurs in a tree.
 */
#include "ExpressaoSql.h"

#include "ConsultaSql.h"

#include <QStringList>

using namespace Qt::StringLiterals;

QString ExpressaoSql::canonica() const
{
    // Children are rendered first, even for the nodes that return without using them.
    QStringList partes;
    for (const auto &filho : filhos)
        partes << filho->canonica();
    QString cabeca;
    switch (no) {
    case No::Coluna:
        return qualificador + u'.' + nome;
    case No::Texto:
        // Quotes are doubled, so a literal holding a quote cannot read like a different tree.
        return u"'"_s + QString(nome).replace(u"'"_s, u"''"_s) + u"'"_s;
    case No::Numero:
        // Numbers keep their scale: 12.50 gives #1250e-2 and 12.5 gives #125e-1, so the two stay
        // apart.
        return u"#%1e-%2"_s.arg(numero).arg(escala);
    case No::Nulo:
        return u"NULL"_s;
    case No::Compara:
        cabeca = nome;
        break;
    case No::Cast:
        cabeca = u"CAST %1(%2,%3)"_s.arg(tipoCast).arg(precisao).arg(escalaCast);
        break;
    case No::Existe:
        return u"EXISTS(%1 %2 %3)"_s.arg(subconsulta->tabela, subconsulta->apelido,
            subconsulta->onde ? subconsulta->onde->canonica() : QString());
    default:
        // Other nodes are named by their enum value plus a mark when negated, so LIKE and NOT LIKE
        // differ.
        cabeca = QString::number(int(no)) + (negado ? u"!"_s : QString());
        break;
    }
    return cabeca + u'(' + partes.join(u',') + u')';
}

// Stops at the first SUM found; it does not enter an EXISTS subquery, which is held apart from
// filhos.
bool ExpressaoSql::temAgregado() const
{
    if (no == No::Sum)
        return true;
    for (const auto &filho : filhos) {
        if (filho->temAgregado())
            return true;
    }
    return false;
}
