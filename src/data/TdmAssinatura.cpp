#include "EnsinoError.h"
#include "Tdm.h"
#include "funcoes.h"

using namespace Qt::StringLiterals;

namespace {

const QString NomeArquivoAssinatura = u"ASSINATURA_RELATORIO.XML"_s;

QString quoted(const QString &text)
{
    return u'\'' + QString(text).replace(u'\'', u"''"_s) + u'\'';
}

} // namespace

QString Tdm::ArquivoAssinatura() const
{
    const QString pasta = pastaArquivos.isEmpty() ? CaminhoDiretorio(u"D"_s) : pastaArquivos;
    return pasta + NomeArquivoAssinatura;
}

void Tdm::CriaCdsAssinatura()
{
    // The order of the fields is the order of the stored file.
    CdsAssinatura.close();
    CdsAssinatura.clearFieldDefs();
    CdsAssinatura.addField(u"COD_EMPRESA"_s, FieldType::String, 6);
    for (const QString &posicao : { u"ESQUERDA"_s, u"CENTRO"_s }) {
        CdsAssinatura.addField(u"FAZ_"_s + posicao, FieldType::Boolean);
        CdsAssinatura.addField(u"NOME_"_s + posicao, FieldType::String, 200);
        CdsAssinatura.addField(u"CARGO_"_s + posicao, FieldType::String, 200);
        CdsAssinatura.addField(u"CPF_"_s + posicao, FieldType::String, 20);
    }
    CdsAssinatura.addField(u"NOME_DIREITA"_s, FieldType::String, 200);
    CdsAssinatura.addField(u"CARGO_DIREITA"_s, FieldType::String, 200);
    CdsAssinatura.addField(u"CPF_DIREITA"_s, FieldType::String, 20);
    CdsAssinatura.addField(u"TIPO_ESQUERDA"_s, FieldType::Integer);
    CdsAssinatura.addField(u"TIPO_CENTRO"_s, FieldType::Integer);
    CdsAssinatura.addField(u"TIPO_DIREITA"_s, FieldType::Integer);
    CdsAssinatura.addField(u"FAZ_DIREITA"_s, FieldType::Boolean);
    CdsAssinatura.createDataSet();
}

void Tdm::CarregaAssinaturas()
{
    CdsAssinatura.setFiltered(false);
    CdsAssinatura.setFilter(QString());
    CdsAssinatura.close();
    const QString arquivo = ArquivoAssinatura();
    if (!XML_DB_EXISTE(arquivo))
        CriaCdsAssinatura();
    LOAD_XML_DB(CdsAssinatura, arquivo);
}

QString Tdm::NormalizaCodEmp(const QString &codigo)
{
    QString digitos;
    for (const QChar c : codigo) {
        if (c >= u'0' && c <= u'9')
            digitos += c;
    }
    if (digitos.isEmpty())
        throw EnsinoError(u"'%1' não é um valor inteiro válido"_s.arg(codigo));
    digitos = digitos.rightJustified(4, u'0').right(4);
    return QString::number(digitos.toInt());
}

QString Tdm::TextoPerguntaAssinatura(const QString &codigo)
{
    return u"Relatório sem Assinatura definida para a Entidade: \""_s + codigo + u"\" \n"_s
        + u"Deseja definir as assinaturas agora?\n\n"_s
        + u"Obs.: Caso escolha \"NÃO\" o relatório será apresentado "_s + u"sem as assinaturas."_s;
}

bool Tdm::VerificaAssinatura(const QString &CodEMP)
{
    const QString arquivo = ArquivoAssinatura();
    if (!XML_DB_EXISTE(arquivo) && !CdsAssinatura.active()) {
        CriaCdsAssinatura();
        SAVE_XML_DB(CdsAssinatura, arquivo); // empty: writes nothing
    }
    LOAD_XML_DB(CdsAssinatura, arquivo);

    if (CodEMP.trimmed().isEmpty() || !CdsAssinatura.active())
        return false;

    const QString codigo = NormalizaCodEmp(CodEMP);
    CodEmpVerificado = codigo;
    // The filter stays on: the report's signature blocks read this company's record.
    CdsAssinatura.setFilter(u" COD_EMPRESA = "_s + quoted(codigo));
    CdsAssinatura.setFiltered(true);
    if (!CdsAssinatura.isEmpty())
        return true;

    if (!perguntaDefinirAssinaturas || !perguntaDefinirAssinaturas())
        return true; // printed without signatures: the empty filtered set reads every flag as false
    if (AcDefineAssina)
        AcDefineAssina();
    return false;
}
