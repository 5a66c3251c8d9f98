#pragma once

#include "FonteConsultas.h"

#include <QStringList>

// Passes every query to another source and keeps its text, in the order sent: the tests compare
// what the statements and the period check send with the list of queries the differential test
// and the benchmark replay, so that list never goes stale.
class FonteConsultasGravada : public FonteConsultas {
public:
    explicit FonteConsultasGravada(FonteConsultas &fonte)
        : m_fonte(fonte)
    {
    }

    ClientDataSet &abre(const QString &sql) override
    {
        m_textos << sql;
        return m_fonte.abre(sql);
    }
    int comandosExecutados() const override { return m_fonte.comandosExecutados(); }
    LeituraMemoria *leituraMemoria() override { return m_fonte.leituraMemoria(); }

    const QStringList &textos() const { return m_textos; }

private:
    FonteConsultas &m_fonte;
    QStringList m_textos;
};
