#pragma once

#include "ModuloDeTeste.h"
#include "QuadroReportFixture.h"

#include <QObject>
#include <QTest>
#include <memory>

// What the layout tests of one statement's report share: a small demonstration exercise (2000
// journal rows), from which each test prints the statement it is about, and a statement printed
// once for the tests that only read its pages.
class LayoutQuadro : public QObject {
    Q_OBJECT

protected:
    Tdm &modulo() { return m_demo->module(); }

    // The statement computed for the first quarter (in R$1000 when `milhar`); null, with the
    // test failed, when refused.
    std::unique_ptr<QuadroImpresso> imprime(const QString &numero, bool milhar = false)
    {
        auto impresso = std::make_unique<QuadroImpresso>(numero, modulo());
        if (!impresso->imprime(milhar)) {
            QTest::qFail("the statement was not computed", __FILE__, __LINE__);
            return nullptr;
        }
        return impresso;
    }

    // Prints the statement the read-only tests share (m_quadro, m_model) once, before them.
    void imprimeUmaVez(const QString &numero)
    {
        m_quadro = imprime(numero);
        if (m_quadro)
            m_model = m_quadro->layout();
    }

    // What a test prepares once for all its functions, after the exercise is made.
    virtual void prepara() { }

    std::unique_ptr<QuadroImpresso> m_quadro;
    PageModel m_model;

private slots:
    void initTestCase()
    {
        m_demo = ModuloDeTeste::demonstracao(2000);
        prepara();
    }
    // The statement printed once goes before the module it was computed on.
    void cleanupTestCase()
    {
        m_quadro.reset();
        m_demo.reset();
    }

private:
    std::unique_ptr<ModuloDeTeste> m_demo;
};
