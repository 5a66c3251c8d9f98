#include "LoteQuadros.h"

#include "ClientDataSet.h"
#include "CsvWriter.h"
#include "DefinicaoQuadro.h"
#include "ExportaPlanilha.h"
#include "GravacaoLote.h"
#include "QuadroReports.h"
#include "TdmBase.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {

QString dataDoNome(const QDate &data)
{
    return data.toString(u"dd-MM-yyyy"_s);
}

} // namespace

LoteQuadros::LoteQuadros(Tdm &modulo, Pedido pedido)
    : m_modulo(modulo)
    , m_pedido(std::move(pedido))
{
}

LoteQuadros::~LoteQuadros() = default;

QString LoteQuadros::nomeDoQuadro(const QString &numero, const QDate &inicio, const QDate &fim)
{
    return u"Quadro %1 - %2 a %3"_s.arg(numero, dataDoNome(inicio), dataDoNome(fim));
}

QString LoteQuadros::nomeDaPlanilha(const QDate &inicio, const QDate &fim)
{
    return u"Quadros - %1 a %2.xlsx"_s.arg(dataDoNome(inicio), dataDoNome(fim));
}

QList<TdmBase *> LoteQuadros::modulos() const
{
    QList<TdmBase *> lista;
    for (const auto &modulo : m_modulos)
        lista << modulo.get();
    return lista;
}

bool LoteQuadros::cancelado() const
{
    return cancelar != nullptr && cancelar->load();
}

void LoteQuadros::progride(ProgressoLote::Etapa etapa, int indice)
{
    if (!aoProgredir)
        return;
    const int total = int(m_pedido.quadros.size());
    const int porQuadro = 1 + (m_pedido.pastaPdf.isEmpty() ? 0 : 1) + (m_pedido.pastaCsv.isEmpty() ? 0 : 1);
    ProgressoLote progresso;
    progresso.etapa = etapa;
    progresso.indice = indice;
    progresso.total = total;
    if (indice >= 0 && indice < total && etapa != ProgressoLote::Etapa::GravandoPlanilha
        && etapa != ProgressoLote::Etapa::Concluindo)
        progresso.numero = m_pedido.quadros.at(indice)->numero;
    progresso.passo = m_passo++;
    progresso.passos = total * porQuadro + (m_pedido.pastaPlanilha.isEmpty() ? 0 : 1) + 1;
    aoProgredir(progresso);
}

LoteQuadros::Resultado LoteQuadros::calcula()
{
    m_modulos.clear();
    m_calculado = false;
    m_passo = 0;
    const QString ano = m_pedido.ano.isEmpty() ? TdmBase::anoDoCliente(m_modulo) : m_pedido.ano;
    for (const DefinicaoQuadro *definicao : std::as_const(m_pedido.quadros)) {
        auto modulo = std::make_unique<TdmBase>(*definicao, m_modulo);
        modulo->Ano = ano;
        modulo->grUnidIndex = m_pedido.unidade == 1000 ? 1 : 0;
        modulo->estrategia = m_pedido.estrategia;
        modulo->OpcaoQuadro2 = m_pedido.opcaoQuadro2;
        m_modulos.push_back(std::move(modulo));
    }
    if (m_modulos.empty())
        return Resultado::Feito;
    const auto resultado = TdmBase::imprimeLote(
        modulos(), m_pedido.inicioTexto, m_pedido.fimTexto, m_pedido.inicio, m_pedido.fim,
        [this](int indice) { progride(ProgressoLote::Etapa::Calculando, indice); },
        [this] { return cancelado(); });
    switch (resultado) {
    case TdmBase::ResultadoLote::Recusado:
        m_mensagem = m_modulos.front()->MsgErro;
        m_mensagem.replace(QChar(13), u'\n');
        m_componenteFocus = m_modulos.front()->ComponenteFocus;
        return Resultado::Recusado;
    case TdmBase::ResultadoLote::Cancelado:
        return Resultado::Cancelado;
    case TdmBase::ResultadoLote::Feito:
        break;
    }
    m_calculado = true;
    return Resultado::Feito;
}

LoteQuadros::Resultado LoteQuadros::grava()
{
    if (!m_calculado) {
        m_mensagem = u"Os quadros não foram calculados."_s;
        return Resultado::Falhou;
    }
    GravacaoLote gravacao;
    if (!gravaArquivos(gravacao))
        return cancelado() ? Resultado::Cancelado : Resultado::Falhou;
    if (cancelado())
        return Resultado::Cancelado;
    progride(ProgressoLote::Etapa::Concluindo, int(m_modulos.size()) - 1);
    // From here on the batch is no longer given up: the files move into place together.
    if (!gravacao.conclui()) {
        m_mensagem = gravacao.erro();
        m_arquivos = gravacao.arquivos();
        return Resultado::Falhou;
    }
    m_arquivos = gravacao.arquivos();
    return Resultado::Feito;
}

bool LoteQuadros::gravaArquivos(GravacaoLote &gravacao)
{
    auto falha = [this](const QString &motivo) {
        m_mensagem = motivo;
        return false;
    };
    for (size_t indice = 0; indice < m_modulos.size(); ++indice) {
        TdmBase &modulo = *m_modulos[indice];
        const QString nome = nomeDoQuadro(modulo.definicao().numero, m_pedido.inicio, m_pedido.fim);
        if (!m_pedido.pastaPdf.isEmpty()) {
            if (cancelado())
                return false;
            progride(ProgressoLote::Etapa::GravandoPdf, int(indice));
            const QString arquivo = gravacao.temporario(QDir(m_pedido.pastaPdf).filePath(nome + u".pdf"_s));
            if (arquivo.isEmpty())
                return falha(gravacao.erro());
            QString erro;
            if (!QuadroReports::writePdf(modulo, arquivo, &erro))
                return falha(erro);
        }
        if (!m_pedido.pastaCsv.isEmpty()) {
            if (cancelado())
                return false;
            progride(ProgressoLote::Etapa::GravandoCsv, int(indice));
            for (ClientDataSet *dataSet : modulo.resultDataSets()) {
                const QString arquivo = gravacao.temporario(
                    QDir(m_pedido.pastaCsv).filePath(u"%1 - %2.csv"_s.arg(nome, dataSet->name())));
                if (arquivo.isEmpty())
                    return falha(gravacao.erro());
                QString erro;
                if (!CsvWriter::write(*dataSet, arquivo, &erro))
                    return falha(erro);
            }
        }
    }
    if (!m_pedido.pastaPlanilha.isEmpty()) {
        if (cancelado())
            return false;
        progride(ProgressoLote::Etapa::GravandoPlanilha, int(m_modulos.size()) - 1);
        const QString arquivo = gravacao.temporario(
            QDir(m_pedido.pastaPlanilha).filePath(nomeDaPlanilha(m_pedido.inicio, m_pedido.fim)));
        if (arquivo.isEmpty())
            return falha(gravacao.erro());
        QString erro;
        if (!exportaPlanilha(modulos(), arquivo, &erro))
            return falha(erro);
    }
    return true;
}

LoteQuadros::Resultado LoteQuadros::executa()
{
    const Resultado resultado = calcula();
    if (resultado != Resultado::Feito)
        return resultado;
    return grava();
}
