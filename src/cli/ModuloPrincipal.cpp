#include "ModuloPrincipal.h"

#include "AcertaContasBancaria.h"
#include "CliCommands.h"
#include "ConnectionSettings.h"
#include "EnsinoError.h"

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
    if (!m_completado && m_modulo.Conexao.isAttached()) {
        m_completado = true;
        if (const auto resultado = AcertaContasBancaria::completaSeAguardando(m_modulo)) {
            m_avisos << AcertaContasBancaria::descricao(*resultado) << '\n';
            m_avisos.flush();
        }
    }
    return m_modulo;
}

int ModuloPrincipal::executa(const QString &erroUso, const QString &local, QTextStream &err,
    const std::function<int(Tdm &modulo)> &comando)
{
    if (!erroUso.isEmpty())
        return CliStatus::termina(err, erroUso, CliStatus::Usage);
    try {
        ModuloPrincipal modulo(err);
        if (const QString falta = modulo.abre(local); !falta.isEmpty())
            return CliStatus::termina(err, falta, CliStatus::Error);
        return comando(*modulo);
    } catch (const EnsinoError &e) {
        return CliStatus::termina(err, e.message(), CliStatus::Error);
    }
}
