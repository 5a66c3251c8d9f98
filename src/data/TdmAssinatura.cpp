/*
 * Keeps the per-company signature configuration that reports print: a dataset of sixteen fields,
 * stored as an XML packet in the database's file store under ASSINATURA_RELATORIO.XML.
 * ConsultaAssinatura loads the packet, creating an empty dataset when nothing is stored, then
 * filters CdsAssinatura on the normalised company number. VerificaAssinatura and AssinaturasDoLote
 * build on that: they may ask the user through the two installed callbacks and re-check after the
 * signature window. AssinaturasDoRegistro reads the current filtered record into three blocks, and
 * CodEmpVerificado carries the company between these calls.
 */
#include "EnsinoError.h"
#include "Tdm.h"
#include "XmlDataPacket.h"
#include "funcoes.h"

#include <QDebug>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString NomeArquivoAssinatura = u"ASSINATURA_RELATORIO.XML"_s;

// A stored flag: a boolean, or a text of another program's making ("T", "S", "1").
bool marcado(const QVariant &value)
{
    // A real boolean is taken as it is; anything else is compared as trimmed upper-case text, so "
    // s" and "true" count as set, while "F", "N" or empty do not.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.toString().trimmed().toUpper();
    return text == u"T"_s || text == u"S"_s || text == u"TRUE"_s || text == u"1"_s;
}

QString quoted(const QString &text)
{
    // Doubles each apostrophe and wraps the text in apostrophes so it can stand as a literal in
    // the filter expression; O'X becomes 'O''X'.
    return u'\'' + QString(text).replace(u'\'', u"''"_s) + u'\'';
}

// The sixteen fields, in the order of the stored file.
std::vector<FieldDef> camposAssinatura()
{
    std::vector<FieldDef> campos;
    const auto campo = [&campos](const QString &nome, FieldType tipo, int tamanho = 0) {
        FieldDef def;
        def.name = nome;
        def.type = tipo;
        def.size = tamanho;
        campos.push_back(def);
    };
    // The loop adds the four ESQUERDA fields, then the four CENTRO fields. The DIREITA fields
    // follow in a different order, with its flag last after the three TIPO integers.
    campo(u"COD_EMPRESA"_s, FieldType::String, 6);
    for (const QString &posicao : { u"ESQUERDA"_s, u"CENTRO"_s }) {
        campo(u"FAZ_"_s + posicao, FieldType::Boolean);
        campo(u"NOME_"_s + posicao, FieldType::String, 200);
        campo(u"CARGO_"_s + posicao, FieldType::String, 200);
        campo(u"CPF_"_s + posicao, FieldType::String, 20);
    }
    campo(u"NOME_DIREITA"_s, FieldType::String, 200);
    campo(u"CARGO_DIREITA"_s, FieldType::String, 200);
    campo(u"CPF_DIREITA"_s, FieldType::String, 20);
    campo(u"TIPO_ESQUERDA"_s, FieldType::Integer);
    campo(u"TIPO_CENTRO"_s, FieldType::Integer);
    campo(u"TIPO_DIREITA"_s, FieldType::Integer);
    campo(u"FAZ_DIREITA"_s, FieldType::Boolean);
    return campos;
}

} // namespace

QString Tdm::ArquivoAssinatura() const
{
    // An explicit folder comes first, then the configured installation's D folder; otherwise the
    // bare name is used, with no folder.
    if (!pastaArquivos.isEmpty())
        return pastaArquivos + NomeArquivoAssinatura;
    if (m_instalacaoConfigurada)
        return CaminhoDiretorio(*m_instalacaoConfigurada, u"D"_s) + NomeArquivoAssinatura;
    return NomeArquivoAssinatura;
}

void Tdm::CriaCdsAssinatura()
{
    // Closing first lets the field list be replaced; createDataSet then opens the dataset with
    // only the fields added here.
    CdsAssinatura.close();
    CdsAssinatura.clearFieldDefs();
    for (const FieldDef &def : camposAssinatura())
        CdsAssinatura.addField(def.name, def.type, def.size);
    CdsAssinatura.createDataSet();
}

void Tdm::CarregaCdsAssinatura(const QString &arquivo)
{
    const QByteArray packet = LeXmlDb(arquivo);
    if (packet.isEmpty())
        return; // nothing stored: the dataset stays as it was
    XmlDataPacket::Content content = XmlDataPacket::read(packet);
    // A configuration written by another program or an older version may lack fields; they
    // read as empty, so that the reports still print (without those parts of the signatures).
    QStringList faltam;
    // Each expected field is looked up without regard to case. A missing one is appended to the
    // definitions, and every row gets an invalid QVariant at its end, so each row keeps one value
    // per field.
    for (const FieldDef &def : camposAssinatura()) {
        const bool existe = std::any_of(content.fields.cbegin(), content.fields.cend(),
            [&def](const FieldDef &f) { return f.name.compare(def.name, Qt::CaseInsensitive) == 0; });
        if (existe)
            continue;
        faltam << def.name;
        content.fields.push_back(def);
        for (std::vector<QVariant> &row : content.rows)
            row.emplace_back();
    }
    // With every field present, the stored bytes load unchanged; only a packet that needed fields
    // added is written anew.
    if (faltam.isEmpty()) {
        CdsAssinatura.loadFromXml(packet);
        return;
    }
    qWarning().noquote() << u"Configuração de assinaturas sem os campos %1; lidos como vazios."_s.arg(
        faltam.join(u", "_s));
    // write takes pointers to the rows; they point into content.rows, which lives until the call
    // returns.
    std::vector<const std::vector<QVariant> *> linhas;
    for (const std::vector<QVariant> &row : content.rows)
        linhas.push_back(&row);
    CdsAssinatura.loadFromXml(XmlDataPacket::write(content.fields, linhas));
}

void Tdm::CarregaAssinaturas()
{
    // The filter is switched off and cleared before closing, so that after the reload every
    // company's record is visible.
    CdsAssinatura.setFiltered(false);
    CdsAssinatura.setFilter(QString());
    CdsAssinatura.close();
    const QString arquivo = ArquivoAssinatura();
    // With no stored file, the dataset is made empty and open first; CarregaCdsAssinatura then
    // returns without loading anything and leaves that empty set.
    if (!XML_DB_EXISTE(arquivo))
        CriaCdsAssinatura();
    CarregaCdsAssinatura(arquivo);
}

QString Tdm::NormalizaCodEmp(const QString &codigo)
{
    // Keeps only the digits, left-pads them with zeros to four and takes the last four, then drops
    // leading zeros through toInt. Examples: "0012" gives "12", "EMP-7" gives "7", "123456" gives
    // "3456" and "0000" gives "0".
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

Tdm::SituacaoAssinatura Tdm::ConsultaAssinatura(const QString &CodEMP)
{
    const QString arquivo = ArquivoAssinatura();
    // An empty dataset is created only when nothing is stored and the dataset is not already open;
    // an open dataset is kept as it is.
    if (!XML_DB_EXISTE(arquivo) && !CdsAssinatura.active()) {
        CriaCdsAssinatura();
        SAVE_XML_DB(CdsAssinatura, arquivo); // empty: writes nothing
    }
    CarregaCdsAssinatura(arquivo);

    // A blank company, or a dataset still closed after loading, means that no signature applies.
    if (CodEMP.trimmed().isEmpty() || !CdsAssinatura.active())
        return SituacaoAssinatura::NaoSeAplica;

    // NormalizaCodEmp throws for a company with no digit, so that error leaves this call before
    // CodEmpVerificado or the filter change.
    const QString codigo = NormalizaCodEmp(CodEMP);
    CodEmpVerificado = codigo;
    // The filter stays on: the report's signature blocks read this company's record.
    CdsAssinatura.setFilter(u" COD_EMPRESA = "_s + quoted(codigo));
    CdsAssinatura.setFiltered(true);
    // isEmpty is read with the filter on, so it tells whether this company has a record.
    return CdsAssinatura.isEmpty() ? SituacaoAssinatura::NaoDefinida : SituacaoAssinatura::Definida;
}

bool Tdm::VerificaAssinatura(const QString &CodEMP)
{
    switch (ConsultaAssinatura(CodEMP)) {
    case SituacaoAssinatura::NaoSeAplica:
        return false;
    case SituacaoAssinatura::Definida:
        return true;
    case SituacaoAssinatura::NaoDefinida:
        break;
    }
    if (!perguntaDefinirAssinaturas || !perguntaDefinirAssinaturas())
        return true; // printed without signatures: the empty filtered set reads every flag as false
    // The company is saved before the callback runs, so the re-check uses the company the question
    // named even if the callback changes CodEmpVerificado.
    const QString empresa = CodEmpVerificado;
    if (AcDefineAssina)
        AcDefineAssina();
    // The user answered yes to sign this very report: what the window saved signs it. Closed
    // without saving, the blocks stay as they are.
    return ConsultaAssinatura(empresa) == SituacaoAssinatura::Definida;
}

AssinaturasRelatorio Tdm::AssinaturasDoRegistro() const
{
    AssinaturasRelatorio assinaturas;
    assinaturas.empresa = CodEmpVerificado;
    // A closed dataset or an empty filtered set gives definidas false, with only the company
    // filled in.
    if (!CdsAssinatura.active() || CdsAssinatura.isEmpty())
        return assinaturas;
    assinaturas.definidas = true;
    // Indexes 0, 1 and 2 of blocos take the ESQUERDA, CENTRO and DIREITA fields, in that order.
    static const std::array<QString, 3> sufixos { u"ESQUERDA"_s, u"CENTRO"_s, u"DIREITA"_s };
    for (size_t indice = 0; indice < sufixos.size(); ++indice) {
        AssinaturasRelatorio::Bloco &bloco = assinaturas.blocos[indice];
        const QString &sufixo = sufixos[indice];
        bloco.visivel = marcado(CdsAssinatura.value(u"FAZ_"_s + sufixo));
        bloco.nome = CdsAssinatura.asString(u"NOME_"_s + sufixo);
        bloco.cargo = CdsAssinatura.asString(u"CARGO_"_s + sufixo);
        bloco.cpf = CdsAssinatura.asString(u"CPF_"_s + sufixo);
    }
    return assinaturas;
}

AssinaturasRelatorio Tdm::AssinaturasDoLote(const QString &CodEMP)
{
    switch (ConsultaAssinatura(CodEMP)) {
    case SituacaoAssinatura::NaoSeAplica:
        // A blank company gives a default result, without even the company set.
        return {};
    case SituacaoAssinatura::Definida:
        return AssinaturasDoRegistro();
    case SituacaoAssinatura::NaoDefinida:
        break;
    }
    AssinaturasRelatorio nenhuma;
    nenhuma.empresa = CodEmpVerificado;
    // No callback installed counts as a "no": the result carries the company and no signatures.
    if (!perguntaDefinirAssinaturas || !perguntaDefinirAssinaturas())
        return nenhuma;
    const QString empresa = CodEmpVerificado;
    if (AcDefineAssina)
        AcDefineAssina();
    // Whatever the window saved for the company; closed without saving, the batch goes unsigned
    // rather than asking again.
    if (ConsultaAssinatura(empresa) == SituacaoAssinatura::Definida)
        return AssinaturasDoRegistro();
    return nenhuma;
}

QString Tdm::EmpresaDoCliente()
{
    cdsAux.close();
    // Replaces any command text set on cdsAux earlier. While a ReadSnapshot is held, the query
    // runs in the snapshot transaction bound to cdsAux.
    cdsAux.setCommandText(u"select empresa from cadcli"_s);
    cdsAux.open();
    cdsAux.first();
    // Only the first row counts; a table with no row gives an empty company.
    const QString empresa = cdsAux.eof() ? QString() : cdsAux.fieldByName(u"Empresa"_s).asString();
    cdsAux.close();
    return empresa;
}
