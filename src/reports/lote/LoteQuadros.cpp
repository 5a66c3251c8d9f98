/*
 * Runs a batch of statements for one period: calcula() makes one TdmBase per requested statement,
 * the period check last when asked, and computes them all through TdmBase::imprimeLote. monta()
 * then lays out their pages for preview, or grava() writes PDF, CSV and workbook files through a
 * GravacaoLote that moves them into place only at the end. executa() chains calcula() with
 * whichever of the two the request asks for, and both refuse to run before a successful calcula().
 * Progress goes to the optional aoProgredir callback, cancellation is polled from the optional
 * cancelar flag, and resumo() describes the files written, by folder.
 */
#include "LoteQuadros.h"

#include "ClientDataSet.h"
#include "CsvWriter.h"
#include "ExportaPlanilha.h"
#include "GravacaoLote.h"
#include "LeituraMemoria.h"
#include "QuadroReports.h"
#include "TdmBase.h"
#include "conferencia/Conferencia.h"

#include <QDir>
#include <QFileInfo>
#include <map>

using namespace Qt::StringLiterals;

namespace {

QString dataDoNome(const QDate &data)
{
    // The dashed date form used in every file name.
    return data.toString(u"dd-MM-yyyy"_s);
}

QString quantos(qsizetype n, const QString &um, const QString &varios)
{
    // quantos(2, "planilha", "planilhas") gives "2 planilhas"; a count of 1 takes the singular.
    return n == 1 ? u"1 "_s + um : QString::number(n) + u' ' + varios;
}

// "a, b e c"
QString enumera(const QStringList &partes)
{
    // No parts gives an empty string and one part comes back alone; otherwise the last joins with
    // " e ", e.g. {"1 PDF", "2 CSV"} gives "1 PDF e 2 CSV".
    if (partes.size() <= 1)
        return partes.join(QString());
    return partes.mid(0, partes.size() - 1).join(u", "_s) + u" e "_s + partes.last();
}

} // namespace

LoteQuadros::LoteQuadros(Tdm &modulo, Pedido pedido)
    : m_modulo(modulo)
    , m_pedido(std::move(pedido))
{
}

LoteQuadros::~LoteQuadros() = default;

QString LoteQuadros::nomeParaUsuario(const QString &numero)
{
    // The period check reads as Conferência; any other number as "Quadro" plus the number.
    return numero == Conferencia::kNumero ? u"Conferência"_s : u"Quadro "_s + numero;
}

QString LoteQuadros::nomeDoQuadro(const QString &numero, const QDate &inicio, const QDate &fim)
{
    // Base file name, e.g. "Quadro 7 - " followed by the start and end dates in dd-MM-yyyy.
    return u"%1 - %2 a %3"_s.arg(nomeParaUsuario(numero), dataDoNome(inicio), dataDoNome(fim));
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

// The period check gets no sheet in the workbook; the other modules keep their order.
QList<TdmBase *> LoteQuadros::modulosDaPlanilha() const
{
    QList<TdmBase *> lista;
    for (const auto &modulo : m_modulos)
        if (modulo->definicao().numero != Conferencia::kNumero)
            lista << modulo.get();
    return lista;
}

bool LoteQuadros::cancelado() const
{
    // Without a flag the batch cannot be cancelled.
    return cancelar != nullptr && cancelar->load();
}

void LoteQuadros::progride(ProgressoLote::Etapa etapa, int indice)
{
    if (!aoProgredir)
        return;
    const int total = int(m_pedido.quadros.size()) + (m_pedido.conferencia ? 1 : 0);
    const int porQuadro = 1
        + (m_pedido.visualizar
                ? 1
                : (m_pedido.pastaPdf.isEmpty() ? 0 : 1) + (m_pedido.pastaCsv.isEmpty() ? 0 : 1));
    // A workbook is written only when saving files with a workbook folder and at least one
    // statement besides the check, matching modulosDaPlanilha().
    const bool planilha
        = !m_pedido.visualizar && !m_pedido.pastaPlanilha.isEmpty() && !m_pedido.quadros.isEmpty();
    // The memory strategy adds one step for the journal read in leDiario().
    const bool leitura = m_pedido.calculo.estrategia == EstrategiaCalculo::Memoria;
    ProgressoLote progresso;
    progresso.etapa = etapa;
    progresso.indice = indice;
    progresso.total = total;
    switch (etapa) {
    case ProgressoLote::Etapa::Calculando:
    case ProgressoLote::Etapa::Montando:
    case ProgressoLote::Etapa::GravandoPdf:
    case ProgressoLote::Etapa::GravandoCsv:
        // Only per-module stages carry a statement number; an index outside m_modulos leaves it
        // unset.
        if (indice >= 0 && indice < int(m_modulos.size()))
            progresso.numero = m_modulos[size_t(indice)]->definicao().numero;
        break;
    case ProgressoLote::Etapa::LendoDiario:
    case ProgressoLote::Etapa::GravandoPlanilha:
    case ProgressoLote::Etapa::Concluindo:
        break;
    }
    // passo is the number of earlier calls since calcula() reset m_passo.
    progresso.passo = m_passo++;
    // E.g. three statements plus the check, writing PDF, CSV and a workbook with the memory
    // strategy: total 4, porQuadro 3, so 1 + 4 × 3 + 1 + 1 = 15; the last 1 is the Concluindo
    // step, absent when previewing.
    progresso.passos
        = (leitura ? 1 : 0) + total * porQuadro + (planilha ? 1 : 0) + (m_pedido.visualizar ? 0 : 1);
    aoProgredir(progresso);
}

void LoteQuadros::leDiario(LeituraMemoria &leitura)
{
    // The read step is reported first, then a cancel stops with CalculoCancelado before anything
    // is read.
    progride(ProgressoLote::Etapa::LendoDiario, 0);
    if (cancelado())
        throw CalculoCancelado();
    // The one read every statement answers from; with the period check it also keeps the first
    // rows of each merged row, which the check lists, so that the check reads nothing again.
    if (m_pedido.conferencia)
        leitura.diarioComLancamentos(m_pedido.calculo.fim, Conferencia::kLinhasListadas);
    else
        leitura.diario(m_pedido.calculo.fim);
}

LoteQuadros::Resultado LoteQuadros::calcula()
{
    // Each call starts over: earlier modules, pages, labels and step count are dropped.
    m_modulos.clear();
    m_calculado = false;
    m_passo = 0;
    m_paginas = {};
    m_rotulos.clear();
    QList<const DefinicaoQuadro *> definicoes = m_pedido.quadros;
    if (m_pedido.conferencia) {
        // The check's definition is built once and reused on later calls; its module is appended
        // after the statements.
        if (!m_definicaoConferencia)
            m_definicaoConferencia = Conferencia::definicao(m_modulo);
        definicoes << &*m_definicaoConferencia;
    }
    for (const DefinicaoQuadro *definicao : std::as_const(definicoes))
        m_modulos.push_back(std::make_unique<TdmBase>(*definicao, m_modulo));
    // Nothing requested: returns before computing, leaving m_calculado false.
    if (m_modulos.empty())
        return Resultado::Feito;
    // The three callbacks feed Calculando progress by module index, the cancel flag, and
    // leDiario() for the journal read.
    const auto resultado = TdmBase::imprimeLote(
        modulos(), m_pedido.calculo,
        [this](int indice) { progride(ProgressoLote::Etapa::Calculando, indice); },
        [this] { return cancelado(); }, [this](LeituraMemoria &leitura) { leDiario(leitura); });
    switch (resultado) {
    case TdmBase::ResultadoLote::Recusado:
        // A refusal is reported from the first module; carriage returns in its message become line
        // breaks.
        m_mensagem = m_modulos.front()->MsgErro;
        m_mensagem.replace(QChar(13), u'\n');
        m_campoRecusado = m_modulos.front()->CampoRecusado;
        return Resultado::Recusado;
    case TdmBase::ResultadoLote::Cancelado:
        return Resultado::Cancelado;
    case TdmBase::ResultadoLote::Feito:
        break;
    }
    // Only a finished computation lets monta() and grava() proceed.
    m_calculado = true;
    return Resultado::Feito;
}

LoteQuadros::Resultado LoteQuadros::monta()
{
    if (!m_calculado) {
        m_mensagem = u"Os quadros não foram calculados."_s;
        return Resultado::Falhou;
    }
    m_paginas = {};
    m_rotulos.clear();
    // Pages of all statements go into one model in module order, with one label per page counted
    // by pageCount(), such as "Quadro 7 - p. 2".
    for (size_t indice = 0; indice < m_modulos.size(); ++indice) {
        // Checked before each statement; pages already built stay in m_paginas.
        if (cancelado())
            return Resultado::Cancelado;
        progride(ProgressoLote::Etapa::Montando, int(indice));
        TdmBase &modulo = *m_modulos[indice];
        const QString numero = modulo.definicao().numero;
        PageModel modelo = QuadroReports::buildQuadroReport(numero, modulo, m_pedido.assinaturas);
        for (int pagina = 1; pagina <= modelo.pageCount(); ++pagina)
            m_rotulos << u"%1 - p. %2"_s.arg(nomeParaUsuario(numero)).arg(pagina);
        std::move(modelo.pages.begin(), modelo.pages.end(), std::back_inserter(m_paginas.pages));
    }
    return Resultado::Feito;
}

LoteQuadros::Resultado LoteQuadros::grava()
{
    if (!m_calculado) {
        m_mensagem = u"Os quadros não foram calculados."_s;
        return Resultado::Falhou;
    }
    // Local, so on any early return it is destroyed with its temporary folders and no target file
    // changes.
    GravacaoLote gravacao;
    if (!gravaArquivos(gravacao))
        return cancelado() ? Resultado::Cancelado : Resultado::Falhou;
    if (cancelado())
        return Resultado::Cancelado;
    // Concluindo reuses the last module index.
    progride(ProgressoLote::Etapa::Concluindo, int(m_modulos.size()) - 1);
    // From here on the batch is no longer given up: the files move into place together.
    if (!gravacao.conclui()) {
        m_mensagem = gravacao.erro();
        // Even on failure the files already moved are kept, so resumo() can list them.
        m_arquivos = gravacao.arquivos();
        return Resultado::Falhou;
    }
    m_arquivos = gravacao.arquivos();
    return Resultado::Feito;
}

bool LoteQuadros::gravaArquivos(GravacaoLote &gravacao)
{
    // Stores the message for a failure and returns false, so each failing step can return
    // falha(...).
    auto falha = [this, &gravacao](const QString &motivo) {
        m_mensagem = gravacao.mensagem(motivo);
        return false;
    };
    // Per statement: the PDF first, then one CSV per result dataset, each stage checked for
    // cancellation before it starts.
    for (size_t indice = 0; indice < m_modulos.size(); ++indice) {
        TdmBase &modulo = *m_modulos[indice];
        const QString nome
            = nomeDoQuadro(modulo.definicao().numero, m_pedido.calculo.inicio, m_pedido.calculo.fim);
        if (!m_pedido.pastaPdf.isEmpty()) {
            if (cancelado())
                return false;
            progride(ProgressoLote::Etapa::GravandoPdf, int(indice));
            const QString arquivo = gravacao.temporario(QDir(m_pedido.pastaPdf).filePath(nome + u".pdf"_s));
            if (arquivo.isEmpty())
                return falha(gravacao.erro());
            QString erro;
            if (!QuadroReports::writePdf(modulo, arquivo, &erro, m_pedido.assinaturas))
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
    // The workbook comes last and once, from every statement except the check; its progress step
    // also uses the last module index.
    const QList<TdmBase *> folhas = modulosDaPlanilha();
    if (!m_pedido.pastaPlanilha.isEmpty() && !folhas.isEmpty()) {
        if (cancelado())
            return false;
        progride(ProgressoLote::Etapa::GravandoPlanilha, int(m_modulos.size()) - 1);
        const QString arquivo = gravacao.temporario(
            QDir(m_pedido.pastaPlanilha)
                .filePath(nomeDaPlanilha(m_pedido.calculo.inicio, m_pedido.calculo.fim)));
        if (arquivo.isEmpty())
            return falha(gravacao.erro());
        QString erro;
        if (!exportaPlanilha(folhas, arquivo, &erro))
            return falha(erro);
    }
    return true;
}

LoteQuadros::Resultado LoteQuadros::executa()
{
    const Resultado resultado = calcula();
    if (resultado != Resultado::Feito)
        return resultado;
    // Previewing builds pages only; otherwise files are written.
    return m_pedido.visualizar ? monta() : grava();
}

QString LoteQuadros::resumo() const
{
    // By folder, in the order the folders were first written to.
    std::vector<QString> pastas;
    // The map gives lookup by folder and the vector keeps first-seen order, which the map, sorted
    // by name, does not.
    std::map<QString, std::array<int, 3>> porPasta; // PDF, CSV, workbook
    for (const QString &arquivo : m_arquivos) {
        const QFileInfo info(arquivo);
        const QString pasta = QDir::toNativeSeparators(info.absolutePath());
        if (!porPasta.contains(pasta)) {
            pastas.push_back(pasta);
            porPasta[pasta] = {};
        }
        const QString sufixo = info.suffix().toLower();
        // Any suffix other than pdf or csv counts as a workbook.
        ++porPasta[pasta][sufixo == u"pdf"_s ? 0 : sufixo == u"csv"_s ? 1 : 2];
    }
    QStringList linhas;
    // E.g. two PDFs and one workbook in one folder give "3 arquivos gravados em <folder>:" then "2
    // PDF e 1 planilha."; with several folders the first line ends in ":" and each line starts
    // with its folder.
    linhas << (m_arquivos.size() == 1 ? u"1 arquivo gravado"_s
                                      : u"%1 arquivos gravados"_s.arg(m_arquivos.size()))
            + (pastas.size() == 1 ? u" em %1:"_s.arg(pastas.front()) : u":"_s);
    int pdfs = 0;
    for (const QString &pasta : pastas) {
        const std::array<int, 3> &n = porPasta[pasta];
        pdfs += n[0];
        QStringList tipos;
        if (n[0] > 0)
            tipos << quantos(n[0], u"PDF"_s, u"PDF"_s);
        if (n[1] > 0)
            tipos << quantos(n[1], u"CSV"_s, u"CSV"_s);
        if (n[2] > 0)
            tipos << quantos(n[2], u"planilha"_s, u"planilhas"_s);
        linhas << (pastas.size() == 1 ? QString() : pasta + u": "_s) + enumera(tipos) + u'.';
    }
    // With no PDF written the signature line is left out.
    if (pdfs == 0)
        return linhas.join(u'\n');
    // Every PDF of a batch carries the same signatures: one line says which.
    const AssinaturasRelatorio &assinaturas = m_pedido.assinaturas;
    // In order: signed, listing the signers; no entity; an entity whose signatures are all
    // unchecked; an entity with none defined.
    if (assinaturas.assinado())
        linhas << (pdfs == 1 ? u"Assinaturas no PDF: "_s : u"Assinaturas em todos os PDF: "_s)
                + assinaturas.signatarios() + u'.';
    else if (assinaturas.empresa.isEmpty())
        linhas << u"PDF sem assinaturas."_s;
    else if (assinaturas.definidas)
        linhas << u"PDF sem assinaturas: as da entidade \"%1\" estão todas desmarcadas."_s.arg(
            assinaturas.empresa);
    else
        linhas << u"PDF sem assinaturas: não há assinaturas definidas para a entidade \"%1\"."_s.arg(
            assinaturas.empresa);
    return linhas.join(u'\n');
}
