#pragma once

#include "FonteConsultas.h"
#include "PedidoCalculo.h"

#include <QHash>
#include <QString>
#include <memory>

class ClientDataSet;

// Everything one computation reads, passed to every generator: where its SQL is answered (one
// read snapshot) and the request (period, unit, year) as it was made. The statements a later
// statement is built from are computed once per context and shared by every reader of it, so
// a batch of statements for one period reads each underlying statement once.
class ContextoCalculo {
public:
    ContextoCalculo(FonteConsultas &fonte, const PedidoCalculo &pedidoFeito);
    ContextoCalculo(const ContextoCalculo &) = delete;
    ContextoCalculo &operator=(const ContextoCalculo &) = delete;

    const PedidoCalculo pedido;
    // What the statements' SQL reads of it, in the form it reads them.
    const QString Ano; // exercise year, four digits
    const QString DataFim; // the end as its SQL literal (literalSqlData)
    const int Divisor; // 1 for R$1, 1000 for R$1000

    // Runs one statement query; the rows stay valid until the next query of this context.
    ClientDataSet &consulta(const QString &sql) { return m_fonte.abre(sql); }
    FonteConsultas &fonte() { return m_fonte; }

    // The value under `chave`, made by gera(T &) the first time it is asked for in this context.
    template <class T, class Gera> const T &calculado(const QString &chave, Gera &&gera)
    {
        auto found = m_calculados.constFind(chave);
        if (found != m_calculados.cend())
            return *static_cast<const T *>(found->get());
        auto valor = std::make_shared<T>();
        gera(*valor);
        m_calculados.insert(chave, valor);
        return *valor;
    }

private:
    FonteConsultas &m_fonte;
    QHash<QString, std::shared_ptr<void>> m_calculados;
};
