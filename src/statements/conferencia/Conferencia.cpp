#include "Conferencia.h"

#include "ApoioQuadros.h"
#include "ClientDataSet.h"
#include "ContextoCalculo.h"
#include "EnsinoError.h"
#include "LancamentosNaoClassificados.h"
#include "Tdm.h"
#include "VerificacoesQuadros.h"
#include "Verificador.h"

using namespace Qt::StringLiterals;

namespace Conferencia {

namespace {

const QString kOk = u"OK"_s;
const QString kAtencao = u"ATENÇÃO"_s;

QString formato(Figura::Tipo tipo)
{
    switch (tipo) {
    case Figura::Tipo::Percentual:
        return u"P"_s;
    case Figura::Tipo::Quantidade:
        return u"Q"_s;
    case Figura::Tipo::Valor:
        break;
    }
    return u"V"_s;
}

Figura::Tipo tipoDe(const QString &formato)
{
    if (formato == u"P"_s)
        return Figura::Tipo::Percentual;
    if (formato == u"Q"_s)
        return Figura::Tipo::Quantidade;
    return Figura::Tipo::Valor;
}

// The check's rows; a dataset that has its fields already keeps them.
void defineCampos(ClientDataSet &cds)
{
    ApoioQuadros::preparaResultado(cds,
        { { u"ORDEM", FieldType::Integer }, { u"SEQ", FieldType::Integer },
            { u"TIPO", FieldType::String, 1 }, // V: verification, F: figure, C: heading, L: journal row
            { u"GRUPO", FieldType::String, 80 }, { u"TEXTO", FieldType::String, 255 },
            { u"SITUACAO", FieldType::String, 10 },
            { u"FORMATO", FieldType::String, 1 }, // V: amount, P: percentage, Q: count
            { u"VALOR", FieldType::Float }, { u"ID", FieldType::LargeInt }, { u"DATA", FieldType::Date },
            { u"CONTA", FieldType::String, 20 }, { u"CODIGO", FieldType::String, 20 },
            { u"FUNCAO", FieldType::String, 10 }, { u"SUBFUNCAO", FieldType::String, 10 },
            { u"FONTE", FieldType::String, 10 } });
}

} // namespace

Resultado calcula(ContextoCalculo &ctx, FbTransaction &snapshot)
{
    Resultado resultado;
    // The journal checks first: in memory, the read they make (with each merged row's detail) is
    // the one the statements then answer from.
    QList<Verificacao> lancamentos;
    verificaLancamentos(snapshot, ctx.pedido.fim, ctx.fonte().leituraMemoria(), lancamentos);
    try {
        verificaQuadros(ctx, resultado.verificacoes);
    } catch (const EnsinoError &e) {
        Verificador v(resultado.verificacoes, grupoConcordancia);
        Verificacao falha;
        falha.regra = u"Os quadros não puderam ser calculados: "_s + e.message();
        falha.situacao = Situacao::Atencao;
        v.acrescenta(std::move(falha));
    }
    resultado.verificacoes += lancamentos;
    return resultado;
}

DefinicaoQuadro definicao(Tdm &modulo)
{
    DefinicaoQuadro d;
    d.numero = kNumero;
    d.modulo = u"TdmConferencia"_s;
    d.titulo = u"CONFERÊNCIA DO PERÍODO"_s;
    d.dataSets = { kDataSet };
    d.classe = u"TFrmConferencia"_s;
    d.nomeObjeto = u"FrmConferencia"_s;
    d.caption = u"CONFERÊNCIA"_s;
    d.cabecalho = { kTitulo, u"Quadros, mínimos legais e lançamentos"_s };
    d.redimensionavel = true;
    d.topicoAjuda = u"::/IDH_Conferencia.htm"_s;
    d.preparaDataSets = [](const DefinicaoQuadro::Resultado &r) { defineCampos(*r[0]); };
    d.gera = [&modulo](ContextoCalculo &ctx, const DefinicaoQuadro::Resultado &r) {
        FbTransaction *snapshot = modulo.snapshotTransaction();
        if (!snapshot)
            throw EnsinoError(u"A conferência só é calculada dentro de uma leitura do período."_s);
        preenche(calcula(ctx, *snapshot), *r[0]);
    };
    // The revenue names are joined on the undotted codes, rebuilt before the snapshot.
    d.atualizaCodigosReceita = true;
    return d;
}

void preenche(const Resultado &resultado, ClientDataSet &cds)
{
    defineCampos(cds);
    cds.emptyDataSet();
    int ordem = 0;
    for (const Verificacao &v : resultado.verificacoes) {
        ++ordem;
        int seq = 0;
        const auto linha = [&](const QString &tipo) {
            cds.append();
            cds.setValue(u"ORDEM"_s, ordem);
            cds.setValue(u"SEQ"_s, seq++);
            cds.setValue(u"TIPO"_s, tipo);
            cds.setValue(u"GRUPO"_s, v.grupo);
        };
        linha(u"V"_s);
        cds.setValue(u"TEXTO"_s, v.regra);
        cds.setValue(u"SITUACAO"_s, v.situacao == Situacao::Ok ? kOk : kAtencao);
        cds.post();
        for (const Figura &f : v.figuras) {
            linha(u"F"_s);
            cds.setValue(u"TEXTO"_s, f.rotulo);
            cds.setValue(u"FORMATO"_s, formato(f.tipo));
            cds.setValue(u"VALOR"_s, f.valor);
            cds.post();
        }
        if (v.linhas.isEmpty())
            continue;
        linha(u"C"_s);
        cds.post();
        for (const LinhaDiario &l : v.linhas) {
            linha(u"L"_s);
            cds.setValue(u"ID"_s, l.id);
            cds.setValue(u"DATA"_s, l.data);
            cds.setValue(u"CONTA"_s, l.conta);
            cds.setValue(u"CODIGO"_s, l.codigo);
            cds.setValue(u"FUNCAO"_s, l.funcao);
            cds.setValue(u"SUBFUNCAO"_s, l.subfuncao);
            cds.setValue(u"FONTE"_s, l.fonte);
            cds.setValue(u"VALOR"_s, l.valor);
            cds.post();
        }
    }
    cds.setIndexFieldNames(u"ORDEM;SEQ"_s);
    cds.first();
}

Resultado le(ClientDataSet &cds)
{
    Resultado resultado;
    for (cds.first(); !cds.eof(); cds.next()) {
        const QString tipo = cds.asString(u"TIPO"_s);
        if (tipo == u"V"_s) {
            Verificacao v;
            v.grupo = cds.asString(u"GRUPO"_s);
            v.regra = cds.asString(u"TEXTO"_s);
            v.situacao = cds.asString(u"SITUACAO"_s) == kOk ? Situacao::Ok : Situacao::Atencao;
            resultado.verificacoes.append(v);
        } else if (resultado.verificacoes.isEmpty()) {
            continue;
        } else if (tipo == u"F"_s) {
            resultado.verificacoes.last().figuras.append(
                { cds.asString(u"TEXTO"_s), cds.asFloat(u"VALOR"_s), tipoDe(cds.asString(u"FORMATO"_s)) });
        } else if (tipo == u"L"_s) {
            resultado.verificacoes.last().linhas.append(
                { cds.value(u"ID"_s).toLongLong(), cds.value(u"DATA"_s).toDate(), cds.asString(u"CONTA"_s),
                    cds.asString(u"CODIGO"_s), cds.asString(u"FUNCAO"_s), cds.asString(u"SUBFUNCAO"_s),
                    cds.asString(u"FONTE"_s), cds.asFloat(u"VALOR"_s) });
        }
    }
    cds.first();
    return resultado;
}

} // namespace Conferencia
