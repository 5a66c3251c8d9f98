#include "LivroXlsx.h"

#include <QRegularExpression>
#include <QStringList>
#include <xlsxwriter.h>

using namespace Qt::StringLiterals;

void FolhaXlsx::texto(int linha, int coluna, const QString &valor, lxw_format *formato)
{
    worksheet_write_string(m_folha, lxw_row_t(linha), lxw_col_t(coluna), valor.toUtf8().constData(), formato);
}

void FolhaXlsx::numero(int linha, int coluna, double valor, lxw_format *formato)
{
    worksheet_write_number(m_folha, lxw_row_t(linha), lxw_col_t(coluna), valor, formato);
}

void FolhaXlsx::data(int linha, int coluna, const QDate &valor, lxw_format *formato)
{
    lxw_datetime quando { valor.year(), valor.month(), valor.day(), 0, 0, 0.0 };
    worksheet_write_datetime(m_folha, lxw_row_t(linha), lxw_col_t(coluna), &quando, formato);
}

void FolhaXlsx::largura(int coluna, double caracteres)
{
    worksheet_set_column(m_folha, lxw_col_t(coluna), lxw_col_t(coluna), caracteres, nullptr);
}

void FolhaXlsx::altura(int linha, double pontos)
{
    worksheet_set_row(m_folha, lxw_row_t(linha), pontos, nullptr);
}

void FolhaXlsx::congela(int linhas)
{
    worksheet_freeze_panes(m_folha, lxw_row_t(linhas), 0);
}

void FolhaXlsx::paisagem()
{
    worksheet_set_landscape(m_folha);
    worksheet_fit_to_pages(m_folha, 1, 0);
}

LivroXlsx::LivroXlsx(const QString &arquivo)
    : m_livro(workbook_new(arquivo.toUtf8().constData()))
{
}

LivroXlsx::~LivroXlsx()
{
    if (m_livro != nullptr)
        workbook_close(m_livro);
}

FolhaXlsx LivroXlsx::folha(const QString &nome)
{
    static const QRegularExpression proibidos(u"[\\[\\]:*?/\\\\]"_s);
    QString base = nome;
    base.replace(proibidos, u"-"_s);
    base = base.left(31);
    QString escolhido = base;
    for (int n = 2; m_nomes.contains(escolhido, Qt::CaseInsensitive); ++n) {
        const QString sufixo = u" (%1)"_s.arg(n);
        escolhido = base.left(31 - sufixo.size()) + sufixo;
    }
    m_nomes << escolhido;
    return FolhaXlsx(workbook_add_worksheet(m_livro, escolhido.toUtf8().constData()));
}

lxw_format *LivroXlsx::formato(const Estilo &estilo)
{
    lxw_format *f = workbook_add_format(m_livro);
    if (estilo.negrito)
        format_set_bold(f);
    if (estilo.tamanho > 0)
        format_set_font_size(f, estilo.tamanho);
    if (!estilo.formatoNumero.isEmpty())
        format_set_num_format(f, estilo.formatoNumero.toUtf8().constData());
    if (estilo.quebraTexto)
        format_set_text_wrap(f);
    if (estilo.linhaAbaixo)
        format_set_bottom(f, LXW_BORDER_THIN);
    if (estilo.direita)
        format_set_align(f, LXW_ALIGN_RIGHT);
    return f;
}

bool LivroXlsx::fecha(QString *erro)
{
    lxw_workbook *livro = m_livro;
    m_livro = nullptr;
    const lxw_error resultado = livro != nullptr ? workbook_close(livro) : LXW_ERROR_CREATING_XLSX_FILE;
    if (resultado == LXW_NO_ERROR)
        return true;
    if (erro != nullptr)
        *erro = QString::fromUtf8(lxw_strerror(resultado));
    return false;
}
