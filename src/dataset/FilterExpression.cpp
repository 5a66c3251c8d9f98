/*
 * Turns a filter text into a tree once, then tests rows against it. The Parser tokenizes the whole
 * text in its constructor and builds nodes by recursive descent: OR over AND over NOT or
 * parentheses over single comparisons. It counts nodes and nesting depth, and any syntax error
 * throws EnsinoError with a 1-based position. bind maps each field name in the tree to a column
 * index, and matches then runs an Evaluator that reads the row at those indexes. The Evaluator
 * picks numeric, date/boolean or text comparison from the operand kinds and field types. An empty
 * or blank filter has no tree and matches every row.
 */
#include "FilterExpression.h"

#include "CasaLike.h"
#include "EnsinoError.h"
#include "FieldValue.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

enum class TokenKind { Name, Text, Number, Operator, Open, Close, End };

// One lexical unit; its position is the one reported in parse error messages.
struct Token {
    TokenKind kind = TokenKind::End;
    QString text; // name, unquoted text, number as written, or operator
    qsizetype position = 0; // 1-based
    bool quoted = false; // a name in brackets or double quotes is never a keyword
};

enum class CompareOp { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual };

// One side of a comparison. It keeps both the text and the number reading of a literal so the
// Evaluator can choose between them once the field types are known.
struct Operand {
    enum class Kind { Field, Text, Number } kind = Kind::Text;
    QString text; // field name, the quoted text as written (without quotes), or the number as written
    QString prefix; // a quoted text ending in "*": the characters before it
    bool isPrefix = false;
    double number = 0; // a number, or a quoted text that reads as one
    bool hasNumber = false;
    // 1-based position of the operand's token, reported by bind when a field name is not found.
    qsizetype position = 0;
    // Index into the bound fields and into each row; bind sets it, and it stays -1 for literals.
    int field = -1;
};

// Only ASCII whitespace is skipped; any other space character reaches the "unexpected character"
// failure.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v';
}

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

// '$' may appear inside a name but cannot start one, so "a$" is a name and "$a" is rejected.
bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Maps a three-way order onto an operator: for example Less with order -1 is true, and
// GreaterEqual with order 0 is true.
bool holds(CompareOp op, int order)
{
    switch (op) {
    case CompareOp::Equal:
        return order == 0;
    case CompareOp::NotEqual:
        return order != 0;
    case CompareOp::Less:
        return order < 0;
    case CompareOp::Greater:
        return order > 0;
    case CompareOp::LessEqual:
        return order <= 0;
    case CompareOp::GreaterEqual:
        return order >= 0;
    }
    return false;
}

template <typename T> int order(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Case-sensitive; the result is reduced to -1, 0 or 1, which callers may negate.
int textOrder(QStringView a, QStringView b)
{
    const int c = a.compare(b, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace

// And and Or use left and right, Not uses only left, Compare and Like use a and b, and IsNull uses
// only a. Children are owned through unique_ptr, so freeing the root frees the whole tree.
struct FilterExpression::Node {
    enum class Kind { And, Or, Not, Compare, Like, IsNull } kind = Kind::Compare;
    CompareOp op = CompareOp::Equal;
    bool negated = false; // NOT LIKE, IS NOT NULL
    std::unique_ptr<Node> left;
    std::unique_ptr<Node> right;
    Operand a;
    Operand b;
};

namespace {

// Tokens are built once in the constructor, and parsing then moves through them with m_next.
class Parser {
public:
    explicit Parser(const QString &text)
        : m_text(text)
    {
        tokenize();
    }

    // Blank text gives a null root, which matches treats as accepting every row. Tokens left after
    // a complete OR expression fail; in "a = 1 b" the error is at 'b'.
    std::unique_ptr<FilterExpression::Node> parse()
    {
        if (peek().kind == TokenKind::End)
            return nullptr;
        auto root = parseOr();
        if (peek().kind != TokenKind::End)
            fail(u"'%1' inesperado"_s.arg(peek().text), peek().position);
        return root;
    }

    // The message carries the whole filter text and the 1-based position; [[noreturn]] lets
    // callers continue as if the check passed.
    [[noreturn]] void fail(const QString &reason, qsizetype position) const
    {
        throw EnsinoError(u"Filtro inválido \"%1\": %2 na posição %3"_s.arg(m_text, reason).arg(position));
    }

private:
    using Node = FilterExpression::Node;

    // An End token is always appended at position n + 1, so peek at the end of the input yields
    // End with a readable text for messages.
    void tokenize()
    {
        const qsizetype n = m_text.size();
        qsizetype i = 0;
        while (i < n) {
            const QChar c = m_text[i];
            if (isBlank(c)) {
                ++i;
                continue;
            }
            Token token;
            token.position = i + 1;
            // Inside quoted text a doubled quote stands for one quote: 'it''s' gives it's. An
            // unclosed text is reported at its opening quote.
            if (c == u'\'') {
                QString value;
                qsizetype j = i + 1;
                bool closed = false;
                while (j < n) {
                    if (m_text[j] == u'\'') {
                        if (j + 1 < n && m_text[j + 1] == u'\'') {
                            value += u'\'';
                            j += 2;
                            continue;
                        }
                        closed = true;
                        break;
                    }
                    value += m_text[j++];
                }
                if (!closed)
                    fail(u"texto entre aspas sem a aspa final"_s, i + 1);
                token.kind = TokenKind::Text;
                token.text = value;
                i = j + 1;
            } else if (c.isDigit() || (c == u'.' && i + 1 < n && m_text[i + 1].isDigit())
                || ((c == u'-' || c == u'+') && i + 1 < n
                    && (m_text[i + 1].isDigit() || m_text[i + 1] == u'.'))) {
                // A number starts with a digit, with a dot followed by a digit, or with a sign
                // followed by a digit or dot, so "-5" is one token. Digits and dots are taken
                // greedily, so "1.2.3" becomes one token and fails later in parseOperand.
                qsizetype j = i + 1;
                while (j < n && (m_text[j].isDigit() || m_text[j] == u'.'))
                    ++j;
                // The exponent is taken only when digits follow it; in "1e" the 'e' is left over
                // and the check below rejects it.
                if (j < n && (m_text[j] == u'e' || m_text[j] == u'E')) {
                    qsizetype k = j + 1;
                    if (k < n && (m_text[k] == u'-' || m_text[k] == u'+'))
                        ++k;
                    if (k < n && m_text[k].isDigit()) {
                        j = k;
                        while (j < n && m_text[j].isDigit())
                            ++j;
                    }
                }
                token.kind = TokenKind::Number;
                token.text = m_text.mid(i, j - i);
                // A letter directly after the digits, as in "12abc", is refused rather than read
                // as a number followed by a name.
                if (j < n && isNameStart(m_text[j]))
                    fail(u"número mal formado"_s, i + 1);
                i = j;
            } else if (isNameStart(c)) {
                qsizetype j = i + 1;
                while (j < n && isNamePart(m_text[j]))
                    ++j;
                token.kind = TokenKind::Name;
                token.text = m_text.mid(i, j - i);
                i = j;
            } else if (c == u'[' || c == u'"') {
                // The name runs to the first closing character, with no escape, so "[Valor total]"
                // gives the name "Valor total".
                const QChar close = c == u'[' ? u']' : u'"';
                const qsizetype end = m_text.indexOf(close, i + 1);
                if (end < 0)
                    fail(u"nome de campo sem o fecho"_s, i + 1);
                token.kind = TokenKind::Name;
                token.text = m_text.mid(i + 1, end - i - 1);
                token.quoted = true;
                i = end + 1;
            } else if (c == u'(' || c == u')') {
                token.kind = c == u'(' ? TokenKind::Open : TokenKind::Close;
                token.text = QString(c);
                ++i;
            } else if (c == u'=' || c == u'<' || c == u'>' || c == u'!') {
                // Operators are one of = < > ! alone or followed by '=', plus "<>". A lone '!' is
                // refused, and "=<" becomes "=" followed by "<".
                qsizetype j = i + 1;
                if (j < n && (m_text[j] == u'=' || (c == u'<' && m_text[j] == u'>')))
                    ++j;
                token.kind = TokenKind::Operator;
                token.text = m_text.mid(i, j - i);
                if (token.text == "!"_L1)
                    fail(u"caractere '!' inesperado"_s, i + 1);
                i = j;
            } else {
                fail(u"caractere '%1' inesperado"_s.arg(c), i + 1);
            }
            m_tokens.push_back(token);
        }
        Token end;
        end.kind = TokenKind::End;
        end.text = u"fim do texto"_s;
        end.position = n + 1;
        m_tokens.push_back(end);
    }

    const Token &peek() const { return m_tokens[m_next]; }
    Token take() { return m_tokens[m_next++]; }

    // Matching ignores case, and a bracketed or double-quoted name is never a keyword, so [Not]
    // can name a field.
    bool isKeyword(const Token &token, QLatin1StringView word) const
    {
        return token.kind == TokenKind::Name && !token.quoted
            && token.text.compare(word, Qt::CaseInsensitive) == 0;
    }

    // Reserved words cannot be bare field names; parseOperand refuses them.
    bool isReserved(const Token &token) const
    {
        for (auto word : { "AND"_L1, "OR"_L1, "NOT"_L1, "LIKE"_L1, "IS"_L1, "NULL"_L1 })
            if (isKeyword(token, word))
                return true;
        return false;
    }

    // A filter is a few comparisons; these bounds keep a hostile or broken text from
    // exhausting the stack while parsing, evaluating or freeing the tree.
    static constexpr int MaximoNos = 1000;
    static constexpr int MaximoAninhamento = 64;

    // Each node counts against MaximoNos; creating node 1001 fails at the current token.
    std::unique_ptr<Node> novoNo()
    {
        if (++m_nos > MaximoNos)
            fail(u"expressão longa demais (mais de %1 termos)"_s.arg(MaximoNos), peek().position);
        return std::make_unique<Node>();
    }

    // Raises the parser's depth on each parseNot entry and lowers it on exit. The depth therefore
    // follows the current chain of NOT and parentheses, not the total count.
    struct Aninhamento {
        explicit Aninhamento(Parser &parser)
            : m_parser(parser)
        {
            if (++m_parser.m_profundidade > MaximoAninhamento)
                m_parser.fail(u"parênteses ou NOT aninhados demais (mais de %1)"_s.arg(MaximoAninhamento),
                    m_parser.peek().position);
        }
        ~Aninhamento() { --m_parser.m_profundidade; }
        // Not copyable, so each guard lowers the depth exactly once.
        Aninhamento(const Aninhamento &) = delete;
        Aninhamento &operator=(const Aninhamento &) = delete;
        Parser &m_parser;
    };

    // Operands joined by `palavra`, grouped from the left: AND binds tighter than OR.
    std::unique_ptr<Node> parseCadeia(
        QLatin1StringView palavra, Node::Kind kind, std::unique_ptr<Node> (Parser::*operando)())
    {
        // Grouping is from the left: "a=1 OR b=2 OR c=3" becomes Or(Or(a, b), c).
        auto left = (this->*operando)();
        while (isKeyword(peek(), palavra)) {
            take();
            auto node = novoNo();
            node->kind = kind;
            node->left = std::move(left);
            node->right = (this->*operando)();
            left = std::move(node);
        }
        return left;
    }

    std::unique_ptr<Node> parseOr() { return parseCadeia("OR"_L1, Node::Kind::Or, &Parser::parseAnd); }

    std::unique_ptr<Node> parseAnd() { return parseCadeia("AND"_L1, Node::Kind::And, &Parser::parseNot); }

    // NOT applies to whatever parseNot reads next: another NOT, a parenthesized group or a single
    // comparison. "NOT a = 1" therefore gives Not(Compare).
    std::unique_ptr<Node> parseNot()
    {
        const Aninhamento aninhamento(*this);
        if (isKeyword(peek(), "NOT"_L1)) {
            take();
            auto node = novoNo();
            node->kind = Node::Kind::Not;
            node->left = parseNot();
            return node;
        }
        if (peek().kind == TokenKind::Open) {
            const Token open = take();
            auto inner = parseOr();
            if (peek().kind != TokenKind::Close)
                fail(u"esperado ')' para o '(' da posição %1, encontrado '%2'"_s.arg(open.position)
                         .arg(peek().text),
                    peek().position);
            take();
            // Parentheses add no node of their own; the inner tree is returned as is.
            return inner;
        }
        return parseComparison();
    }

    Operand parseOperand()
    {
        const Token token = take();
        Operand operand;
        operand.position = token.position;
        operand.text = token.text;
        switch (token.kind) {
        case TokenKind::Name:
            if (isReserved(token))
                fail(u"esperado campo ou valor, encontrado '%1'"_s.arg(token.text), token.position);
            operand.kind = Operand::Kind::Field;
            break;
        case TokenKind::Text:
            operand.kind = Operand::Kind::Text;
            // A trailing '*' marks a prefix pattern: 'Jo*' keeps the prefix "Jo".
            if (token.text.endsWith(u'*')) {
                operand.isPrefix = true;
                operand.prefix = token.text.chopped(1);
            }
            // The number reading uses the whole text, so '12' can compare numerically with a
            // numeric field.
            operand.hasNumber = FieldValue::parseNumber(token.text, &operand.number);
            break;
        case TokenKind::Number: {
            operand.kind = Operand::Kind::Number;
            bool ok = false;
            operand.number = token.text.toDouble(&ok);
            if (!ok)
                fail(u"número mal formado '%1'"_s.arg(token.text), token.position);
            operand.hasNumber = true;
            break;
        }
        default:
            fail(u"esperado campo ou valor, encontrado '%1'"_s.arg(token.text), token.position);
        }
        return operand;
    }

    std::unique_ptr<Node> parseComparison()
    {
        auto node = novoNo();
        node->a = parseOperand();
        if (isKeyword(peek(), "IS"_L1)) {
            take();
            node->kind = Node::Kind::IsNull;
            if (isKeyword(peek(), "NOT"_L1)) {
                take();
                node->negated = true;
            }
            if (!isKeyword(peek(), "NULL"_L1))
                fail(u"esperado NULL, encontrado '%1'"_s.arg(peek().text), peek().position);
            take();
            return node;
        }
        // NOT is consumed here only when LIKE follows. The next token always exists, because peek
        // is a NOT, not End.
        if (isKeyword(peek(), "NOT"_L1) && isKeyword(m_tokens[m_next + 1], "LIKE"_L1)) {
            take();
            node->negated = true;
        }
        if (isKeyword(peek(), "LIKE"_L1)) {
            take();
            node->kind = Node::Kind::Like;
            node->b = parseOperand();
            return node;
        }
        if (peek().kind != TokenKind::Operator)
            fail(u"esperado operador de comparação, encontrado '%1'"_s.arg(peek().text), peek().position);
        const Token op = take();
        // "=" and "==" mean the same operator, as do "<>" and "!=".
        static const QHash<QString, CompareOp> ops = { { u"="_s, CompareOp::Equal },
            { u"=="_s, CompareOp::Equal }, { u"<>"_s, CompareOp::NotEqual }, { u"!="_s, CompareOp::NotEqual },
            { u"<"_s, CompareOp::Less }, { u">"_s, CompareOp::Greater }, { u"<="_s, CompareOp::LessEqual },
            { u">="_s, CompareOp::GreaterEqual } };
        const auto found = ops.constFind(op.text);
        if (found == ops.cend())
            fail(u"operador '%1' desconhecido"_s.arg(op.text), op.position);
        node->kind = Node::Kind::Compare;
        node->op = *found;
        node->b = parseOperand();
        return node;
    }

    QString m_text;
    std::vector<Token> m_tokens;
    // Index of the next token in m_tokens.
    size_t m_next = 0;
    // Nodes created so far, checked against MaximoNos.
    int m_nos = 0;
    // Current NOT and parenthesis depth, kept by Aninhamento.
    int m_profundidade = 0;
};

// Evaluates one node over one row. A comparison with a null number, date or boolean is false
// (true for "<>"); a null text field reads as "".
class Evaluator {
public:
    // Holds references to the field list and the row, so it must not outlive them; matches creates
    // one for each call.
    Evaluator(const std::vector<FieldDef> &fields, const std::vector<QVariant> &row)
        : m_fields(fields)
        , m_row(row)
    {
    }

    // And and Or short-circuit, so the right side is not evaluated once the left side decides.
    bool eval(const FilterExpression::Node &node) const
    {
        using Kind = FilterExpression::Node::Kind;
        switch (node.kind) {
        case Kind::And:
            return eval(*node.left) && eval(*node.right);
        case Kind::Or:
            return eval(*node.left) || eval(*node.right);
        case Kind::Not:
            return !eval(*node.left);
        case Kind::IsNull: {
            // A literal is never null, so "'x' IS NULL" is false and "'x' IS NOT NULL" is true.
            const bool null = node.a.kind == Operand::Kind::Field && FieldValue::isStoredNull(value(node.a));
            return null != node.negated;
        }
        case Kind::Like:
            // The pattern is the other field's text, or the literal exactly as written, including
            // any trailing '*'.
            return casaLike(text(node.a), node.b.kind == Operand::Kind::Field ? text(node.b) : node.b.text)
                != node.negated;
        case Kind::Compare:
            return compare(node.op, node.a, node.b);
        }
        return false;
    }

private:
    // Uses the index set by bind.
    const QVariant &value(const Operand &operand) const { return m_row[size_t(operand.field)]; }

    FieldType type(const Operand &operand) const { return m_fields[size_t(operand.field)].type; }

    // A null field reads as "" through FieldValue::text.
    QString text(const Operand &operand) const
    {
        return operand.kind == Operand::Kind::Field ? FieldValue::text(value(operand)) : operand.text;
    }

    bool isField(const Operand &operand, bool (*test)(FieldType)) const
    {
        return operand.kind == Operand::Kind::Field && test(type(operand));
    }

    // The operand as a number: false when it has none (a null field, a text that is no number).
    bool number(const Operand &operand, double *result) const
    {
        if (operand.kind != Operand::Kind::Field) {
            *result = operand.number;
            return operand.hasNumber;
        }
        const QVariant &v = value(operand);
        if (FieldValue::isStoredNull(v))
            return false;
        if (FieldValue::isNumeric(type(operand))) {
            *result = FieldValue::storedNumber(v);
            return true;
        }
        return FieldValue::parseNumber(FieldValue::text(v), result);
    }

    // The cases are tried in order: prefix pattern, numbers, dates or booleans, then plain text
    // order.
    bool compare(CompareOp op, const Operand &a, const Operand &b) const
    {
        // A quoted text ending in "*" compares with as many leading characters of the other side.
        if (a.isPrefix != b.isPrefix) {
            // With "Nome >= 'Jo*'" and Nome "Joana", the first two characters "Jo" equal the
            // prefix, c is 0, and >= holds. c orders the other side against the pattern, so it is
            // negated when the pattern is on the left.
            const Operand &pattern = a.isPrefix ? a : b;
            const Operand &other = a.isPrefix ? b : a;
            const QString whole = text(other);
            const int c = textOrder(QStringView(whole).left(pattern.prefix.size()), pattern.prefix);
            return holds(op, a.isPrefix ? -c : c);
        }
        // A side is numeric when it is a numeric field or an unquoted number; a quoted text alone
        // never makes it numeric.
        const bool aNumeric = isField(a, FieldValue::isNumeric) || a.kind == Operand::Kind::Number;
        const bool bNumeric = isField(b, FieldValue::isNumeric) || b.kind == Operand::Kind::Number;
        if (aNumeric || bNumeric) {
            // A null numeric field fails every operator except "<>".
            if ((isField(a, FieldValue::isNumeric) && FieldValue::isStoredNull(value(a)))
                || (isField(b, FieldValue::isNumeric) && FieldValue::isStoredNull(value(b))))
                return op == CompareOp::NotEqual;
            double x = 0, y = 0;
            // With Valor 12.5, "Valor > '10'" reads the literal as 10 and holds. If either side
            // has no number, the text comparison at the end decides.
            if (number(a, &x) && number(b, &y))
                return holds(op, order(x, y));
            // A text that is no number against a number: compare what is written.
        } else if (isField(a, isTemporal) || isField(b, isTemporal) || isField(a, isBoolean)
            || isField(b, isBoolean)) {
            // When both sides are date or boolean fields, a is the one used.
            const Operand &field = isField(a, isTemporal) || isField(a, isBoolean) ? a : b;
            const Operand &other = &field == &a ? b : a;
            if (FieldValue::isStoredNull(value(field))
                || (other.kind == Operand::Kind::Field && FieldValue::isStoredNull(value(other))))
                return op == CompareOp::NotEqual;
            QVariant converted;
            try {
                // A literal is coerced to the field's type. A field on the other side is used as
                // stored and compared under this field's type. Failure to convert, or a blank
                // literal that coerces to null, falls back to text order.
                converted = other.kind == Operand::Kind::Field
                    ? value(other)
                    : FieldValue::coerce(other.text, m_fields[size_t(field.field)]);
            } catch (const EnsinoError &) {
                converted = QVariant();
            }
            if (converted.isValid()) {
                const int c = FieldValue::compare(value(field), converted, type(field));
                // The order was computed field against other, so it is negated when the field is
                // on the right.
                return holds(op, &field == &a ? c : -c);
            }
        }
        // Case-sensitive comparison of the plain text forms.
        return holds(op, textOrder(text(a), text(b)));
    }

    static bool isTemporal(FieldType type) { return type == FieldType::Date || type == FieldType::DateTime; }
    static bool isBoolean(FieldType type) { return type == FieldType::Boolean; }

    const std::vector<FieldDef> &m_fields;
    const std::vector<QVariant> &m_row;
};

} // namespace

// Syntax errors throw here; field names stay unresolved until bind.
FilterExpression::FilterExpression(const QString &text)
    : m_text(text)
{
    m_root = Parser(text).parse();
}

FilterExpression::~FilterExpression() = default;

// Names are matched without regard to case through toUpper. When two fields share a name, the
// later one wins, because insert replaces the earlier entry.
void FilterExpression::bind(const std::vector<FieldDef> &fields)
{
    QHash<QString, int> byName;
    for (size_t i = 0; i < fields.size(); ++i)
        byName.insert(fields[i].name.toUpper(), int(i));
    // Resolve every name before changing any, so that a refusal leaves the filter as it was.
    std::vector<std::pair<Operand *, int>> resolved;
    const std::function<void(Node &)> collect = [&](Node &node) {
        if (node.left)
            collect(*node.left);
        if (node.right)
            collect(*node.right);
        for (Operand *operand : { &node.a, &node.b }) {
            if (operand->kind != Operand::Kind::Field)
                continue;
            const int field = byName.value(operand->text.toUpper(), -1);
            if (field < 0)
                throw EnsinoError(u"Filtro inválido \"%1\": campo '%2' não encontrado na posição %3"_s
                                      .arg(m_text, operand->text)
                                      .arg(operand->position));
            resolved.emplace_back(operand, field);
        }
    };
    // With no tree only the fields are stored.
    if (m_root)
        collect(*m_root);
    for (auto &[operand, field] : resolved)
        operand->field = field;
    // A copy is kept, so the Evaluator's reference stays valid even if the caller's vector changes
    // later.
    m_fields = fields;
}

// A filter without a tree accepts every row.
bool FilterExpression::matches(const std::vector<QVariant> &row) const
{
    if (!m_root)
        return true;
    return Evaluator(m_fields, row).eval(*m_root);
}
