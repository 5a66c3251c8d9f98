#pragma once

#include <QString>
#include <QTemporaryDir>

// A private server of a test's own, for the tests that kill it; stopped with the object.
class ServidorProprio {
public:
    ServidorProprio();
    ~ServidorProprio();
    ServidorProprio(const ServidorProprio &) = delete;
    ServidorProprio &operator=(const ServidorProprio &) = delete;

    bool iniciado() const { return !m_endereco.isEmpty(); }
    QString endereco() const { return m_endereco; } // "localhost/PORTA"
    QString falha() const { return m_falha; }
    void mata(); // SIGKILL, as a crash or a pulled cable would end it
    // SIGSTOP: the server keeps its connections open and answers nothing, as a hung machine
    // would. retoma() (SIGCONT) undoes it; the object's end does too.
    void congela();
    void retoma();

private:
    QTemporaryDir m_pasta;
    QString m_endereco;
    QString m_falha;
    qint64 m_pid = 0;
    bool m_congelado = false;
};
