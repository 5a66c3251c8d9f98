#pragma once

#include "DataSetField.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

// A dataset filter: "AND", "OR", "NOT" (any case), parentheses, comparisons (=, <>, <, >, <=,
// >=) and LIKE between field names, quoted texts ('' inside a text is one quote) and numbers,
// and "IS [NOT] NULL". A quoted text ending in "*" compares only the characters before it;
// LIKE takes "%" for any run of characters and "_" for one. Text comparisons are case-sensitive;
// a numeric field compares numerically with a number or a quoted number; a null field compares
// as an empty text, and a null number, date or boolean equals nothing.
class FilterExpression {
public:
    // Parses the text; throws EnsinoError naming the text and the position of a fault.
    explicit FilterExpression(const QString &text);
    ~FilterExpression();
    FilterExpression(const FilterExpression &) = delete;
    FilterExpression &operator=(const FilterExpression &) = delete;

    QString text() const { return m_text; }
    bool isEmpty() const { return !m_root; }

    // Resolves the field names against the dataset's definitions; throws for an unknown name.
    void bind(const std::vector<FieldDef> &fields);

    // Whether a row (values in field order, as the dataset stores them) passes. Needs bind().
    bool matches(const std::vector<QVariant> &row) const;

    struct Node;

private:
    QString m_text;
    std::unique_ptr<Node> m_root;
    std::vector<FieldDef> m_fields;
};
