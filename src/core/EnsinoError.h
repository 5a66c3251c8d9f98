#pragma once

#include <QString>
#include <stdexcept>

// The one exception type of the program. Database errors carry Firebird's own message text and
// SQL code so that the user sees what the server said; other errors carry a Portuguese message.
class EnsinoError : public std::runtime_error {
public:
    explicit EnsinoError(const QString &message, int sqlCode = 0)
        : std::runtime_error(message.toStdString())
        , m_message(message)
        , m_sqlCode(sqlCode)
    {
    }

    QString message() const { return m_message; }
    int sqlCode() const { return m_sqlCode; }

private:
    QString m_message;
    int m_sqlCode;
};
