/*
 * Opens the command's data module and runs the bank-account completion once, on the first use
 * after connecting.
 */
#include "ModuloPrincipal.h"

#include "AcertaContasBancaria.h"
#include "ConnectionSettings.h"

using namespace Qt::StringLiterals;

QString ModuloPrincipal::abre(const QString &local)
{
    if (!local.isEmpty()) {
        m_modulo.connectTo(ConexaoParametros(local));
        return {};
    }
    return m_modulo.DataModuleCreate() ? QString() : mensagemBaseNaoEncontrada();
}

QString ModuloPrincipal::mensagemBaseNaoEncontrada()
{
    return u"Base de Dados do sistema não encontrada !!!\nLocal procurado: "_s + Tdm::LocalProcurado();
}

Tdm &ModuloPrincipal::operator*()
{
    // The flag is set before the completion runs, so it is tried at most once, even if it throws.
    if (!m_completado && m_modulo.Conexao.isAttached()) {
        m_completado = true;
        if (const auto resultado = AcertaContasBancaria::completaSeAguardando(m_modulo)) {
            m_avisos << AcertaContasBancaria::descricao(*resultado) << '\n';
            m_avisos.flush();
        }
    }
    return m_modulo;
}
