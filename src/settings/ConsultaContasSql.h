#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

// The query of the account consultation: the journal grouped by account, date, function,
// sub-function, resource group, binding group and code and expense category, narrowed by the
// filters the user typed. Every filter value is bound as a parameter, never written into the text.
class ConsultaContasSql {
public:
    struct Filtro {
        // Text filters are prefixes; "%" (any run) and "_" (any one character) are wildcards.
        QString conta; // account (BALCO) prefix
        QString catec; // expense category prefix
        QDate dataIni; // entry dates; a date filter only when both are valid
        QDate dataFim;
        QString funcao; // function, a whole number
        QString sub1; // sub-function bounds, whole numbers; a filter only when both are filled
        QString sub2;
        QString fon; // resource group prefix
        QString vinGrupo; // binding group prefix
        QString vinCodigo; // binding code prefix
    };

    // Which filter refused its text, so the window can put the focus there.
    enum class Campo { Nenhum, Funcao, Sub1, Sub2 };

    struct Consulta {
        QString sql;
        QVariantMap params; // by the ":NAME" placeholders of sql
        Campo recusado = Campo::Nenhum;
        QString erro; // the message for the user when a filter was refused
        bool ok() const { return recusado == Campo::Nenhum; }
    };

    // A refused filter gives no SQL: a function or sub-function must be a whole number.
    static Consulta monta(const Filtro &filtro);

    static QString consultaBase();
    static QString agrupamento(); // GROUP BY and ORDER BY, after the filters

    // Whether a prefix typed could be at the start of a code at all: the columns hold WIN1252
    // text, and no code is longer than a few hundred characters. Another text finds no rows.
    static bool prefixoPossivel(const QString &texto);

    // The text of a whole number as the filters take it (blanks around it and a sign allowed).
    static bool numeroInteiro(const QString &texto, qint64 *valor = nullptr);
};
