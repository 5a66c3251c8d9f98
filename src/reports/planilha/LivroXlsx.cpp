#include "LivroXlsx.h"

#include "GravacaoAtomica.h"
#include "MotivoSistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <fcntl.h>
#include <locale.h>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>
#include <xlsxwriter.h>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcPlanilha, "ensino.planilha", QtWarningMsg)

namespace {

// The format's own limits; a cell past them is refused here, before the library would drop it.
constexpr int UltimaLinha = 1048575;
constexpr int UltimaColuna = 16383;
constexpr qsizetype MaiorTexto = 32767; // bytes of UTF-8, the strictest reading of the limit

// The library prints numbers with printf, which follows LC_NUMERIC: under pt_BR the file would
// hold "6414331,36", which a spreadsheet reads as 6414331. The file's notation is the C one;
// the calling thread uses it while the library writes, and only that thread (uselocale).
class NotacaoDoArquivo {
public:
    NotacaoDoArquivo()
    {
        const locale_t base = duplocale(LC_GLOBAL_LOCALE);
        if (base == locale_t(0))
            return;
        m_c = newlocale(LC_NUMERIC_MASK, "C", base);
        if (m_c == locale_t(0)) {
            freelocale(base);
            return;
        }
        m_anterior = uselocale(m_c);
    }
    ~NotacaoDoArquivo()
    {
        if (m_c == locale_t(0))
            return;
        uselocale(m_anterior);
        freelocale(m_c);
    }
    NotacaoDoArquivo(const NotacaoDoArquivo &) = delete;
    NotacaoDoArquivo &operator=(const NotacaoDoArquivo &) = delete;

private:
    locale_t m_c = locale_t(0);
    locale_t m_anterior = locale_t(0);
};

// The library reports its failures with English lines on stderr, before the caller can say
// anything. While it assembles the file, stderr goes to a memory file; afterwards the library's
// own lines ("[ERROR]...", "[WARNING]...") go to the log and anything else another thread wrote
// meanwhile goes back to stderr, so nothing is lost, only delayed by the assembly (milliseconds
// for a quarter's workbook). The descriptor is the process's one: the mutex keeps two workbooks
// closing at once from restoring each other's.
class DesvioDoStderr {
public:
    DesvioDoStderr()
        : m_trava(trava())
    {
        std::fflush(stderr);
        m_memoria = memfd_create("ensino-planilha-stderr", MFD_CLOEXEC);
        if (m_memoria < 0)
            return;
        m_original = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        if (m_original < 0 || dup2(m_memoria, STDERR_FILENO) < 0) {
            if (m_original >= 0)
                close(m_original);
            m_original = -1;
        }
    }
    ~DesvioDoStderr() { termina(); }
    DesvioDoStderr(const DesvioDoStderr &) = delete;
    DesvioDoStderr &operator=(const DesvioDoStderr &) = delete;

    // Puts stderr back; returns the library's lines.
    QStringList termina()
    {
        QStringList biblioteca;
        if (m_original >= 0) {
            std::fflush(stderr);
            dup2(m_original, STDERR_FILENO);
            close(m_original);
            m_original = -1;
            QByteArray escrito;
            char bloco[4096];
            lseek(m_memoria, 0, SEEK_SET);
            for (ssize_t lidos; (lidos = read(m_memoria, bloco, sizeof bloco)) > 0;)
                escrito.append(bloco, lidos);
            QByteArray alheio;
            for (const QByteArray &linha : escrito.split('\n')) {
                if (linha.startsWith("[ERROR]") || linha.startsWith("[WARNING]"))
                    biblioteca << QString::fromLocal8Bit(linha);
                else if (!linha.isEmpty())
                    alheio += linha + '\n';
            }
            if (!alheio.isEmpty())
                std::fwrite(alheio.constData(), 1, size_t(alheio.size()), stderr);
        }
        if (m_memoria >= 0) {
            close(m_memoria);
            m_memoria = -1;
        }
        return biblioteca;
    }

private:
    static std::mutex &trava()
    {
        static std::mutex mutex;
        return mutex;
    }

    std::lock_guard<std::mutex> m_trava;
    int m_memoria = -1;
    int m_original = -1;
};

// The library's close, with the file's number notation and its messages sent to the log.
lxw_error fechaBiblioteca(lxw_workbook *livro, int *sistema)
{
    NotacaoDoArquivo notacao;
    DesvioDoStderr desvio;
    errno = 0;
    const lxw_error resultado = workbook_close(livro);
    *sistema = errno;
    for (const QString &linha : desvio.termina())
        qCInfo(lcPlanilha).noquote() << linha;
    return resultado;
}

QString motivoDaBiblioteca(lxw_error resultado, int sistema)
{
    if (resultado == LXW_ERROR_MEMORY_MALLOC_FAILED)
        return motivoDoSistema(ENOMEM);
    if (sistema != 0)
        return motivoDoSistema(sistema);
    switch (resultado) {
    case LXW_ERROR_CREATING_XLSX_FILE:
        return u"não foi possível criar o arquivo"_s;
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
        return u"não foi possível usar os arquivos temporários"_s;
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return u"falha ao compactar a planilha"_s;
    default:
        return u"erro %1 da biblioteca de planilhas"_s.arg(int(resultado));
    }
}

} // namespace

void FolhaXlsx::texto(int linha, int coluna, const QString &valor, lxw_format *formato)
{
    const QByteArray utf8 = valor.toUtf8();
    if (m_folha == nullptr || linha > UltimaLinha || coluna > UltimaColuna || utf8.size() > MaiorTexto) {
        m_livro->recusou(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
        return;
    }
    worksheet_write_string(m_folha, lxw_row_t(linha), lxw_col_t(coluna), utf8.constData(), formato);
}

void FolhaXlsx::numero(int linha, int coluna, double valor, lxw_format *formato)
{
    if (m_folha == nullptr || linha > UltimaLinha || coluna > UltimaColuna) {
        m_livro->recusou(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
        return;
    }
    worksheet_write_number(m_folha, lxw_row_t(linha), lxw_col_t(coluna), valor, formato);
}

void FolhaXlsx::data(int linha, int coluna, const QDate &valor, lxw_format *formato)
{
    if (m_folha == nullptr || linha > UltimaLinha || coluna > UltimaColuna) {
        m_livro->recusou(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
        return;
    }
    lxw_datetime quando { valor.year(), valor.month(), valor.day(), 0, 0, 0.0 };
    worksheet_write_datetime(m_folha, lxw_row_t(linha), lxw_col_t(coluna), &quando, formato);
}

void FolhaXlsx::largura(int coluna, double caracteres)
{
    if (m_folha != nullptr && coluna <= UltimaColuna)
        worksheet_set_column(m_folha, lxw_col_t(coluna), lxw_col_t(coluna), caracteres, nullptr);
}

void FolhaXlsx::altura(int linha, double pontos)
{
    if (m_folha != nullptr && linha <= UltimaLinha)
        worksheet_set_row(m_folha, lxw_row_t(linha), pontos, nullptr);
}

void FolhaXlsx::congela(int linhas)
{
    if (m_folha != nullptr && linhas <= UltimaLinha)
        worksheet_freeze_panes(m_folha, lxw_row_t(linhas), 0);
}

void FolhaXlsx::paisagem()
{
    if (m_folha == nullptr)
        return;
    worksheet_set_landscape(m_folha);
    worksheet_fit_to_pages(m_folha, 1, 0);
}

LivroXlsx::LivroXlsx(const QString &arquivo)
    : m_destino(arquivo)
    , m_pasta(std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(u"ensino-planilha-XXXXXX"_s)))
{
    if (!m_pasta->isValid()) {
        m_erro = u"Não foi possível criar a pasta temporária da planilha em %1: %2"_s.arg(
            QDir::toNativeSeparators(QDir::tempPath()), m_pasta->errorString());
        return;
    }
    // The library's own temporary files go beside the file it assembles: when that disk fills
    // up, the assembly fails with them instead of packing a cut part.
    const QByteArray pasta = QFile::encodeName(m_pasta->path());
    lxw_workbook_options opcoes {};
    opcoes.tmpdir = const_cast<char *>(pasta.constData());
    m_livro = workbook_new_opt(QFile::encodeName(m_pasta->filePath(u"livro.xlsx"_s)).constData(), &opcoes);
    if (m_livro == nullptr)
        m_erro = u"Não foi possível criar a planilha %1: %2"_s.arg(
            QDir::toNativeSeparators(m_destino), motivoDoSistema(ENOMEM));
}

LivroXlsx::~LivroXlsx()
{
    // An abandoned workbook is still freed; what it wrote goes with the temporary folder.
    if (m_livro != nullptr) {
        int sistema = 0;
        fechaBiblioteca(m_livro, &sistema);
    }
}

void LivroXlsx::recusou(int codigo)
{
    if (m_recusa == 0)
        m_recusa = codigo;
}

FolhaXlsx LivroXlsx::folha(const QString &nome)
{
    static const QRegularExpression proibidos(u"[\\[\\]:*?/\\\\]"_s);
    QString base = nome;
    base.replace(proibidos, u"-"_s);
    // Nor may a name start or end with an apostrophe.
    while (base.startsWith(u'\''))
        base.remove(0, 1);
    while (base.endsWith(u'\''))
        base.chop(1);
    if (base.isEmpty())
        base = u"Planilha"_s;
    base = base.left(31);
    QString escolhido = base;
    for (int n = 2; m_nomes.contains(escolhido, Qt::CaseInsensitive); ++n) {
        const QString sufixo = u" (%1)"_s.arg(n);
        escolhido = base.left(31 - sufixo.size()) + sufixo;
    }
    m_nomes << escolhido;
    lxw_worksheet *folha
        = m_livro != nullptr ? workbook_add_worksheet(m_livro, escolhido.toUtf8().constData()) : nullptr;
    if (folha == nullptr)
        recusou(LXW_ERROR_PARAMETER_VALIDATION);
    return FolhaXlsx(folha, *this);
}

lxw_format *LivroXlsx::formato(const Estilo &estilo)
{
    if (m_livro == nullptr)
        return nullptr;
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
    if (estilo.centro)
        format_set_align(f, LXW_ALIGN_CENTER);
    return f;
}

bool LivroXlsx::fecha(QString *erro)
{
    auto falha = [erro](const QString &texto) {
        if (erro != nullptr)
            *erro = texto;
        return false;
    };
    if (m_livro == nullptr)
        return falha(m_erro.isEmpty() ? u"A planilha já foi gravada."_s : m_erro);
    lxw_workbook *livro = std::exchange(m_livro, nullptr);
    int sistema = 0;
    const lxw_error resultado = fechaBiblioteca(livro, &sistema);
    const QString destino = QDir::toNativeSeparators(QFileInfo(m_destino).absoluteFilePath());
    if (m_recusa != 0)
        return falha(u"Não foi possível gravar a planilha %1: o conteúdo passa dos limites do formato "
                     u"(1.048.576 linhas, 16.384 colunas, 32.767 caracteres por célula)."_s.arg(destino));
    if (resultado != LXW_NO_ERROR)
        return falha(u"Não foi possível gravar a planilha %1: %2 (na pasta temporária %3)."_s.arg(
            destino, motivoDaBiblioteca(resultado, sistema), QDir::toNativeSeparators(QDir::tempPath())));
    QFile montado(m_pasta->filePath(u"livro.xlsx"_s));
    if (!montado.open(QIODevice::ReadOnly))
        return falha(u"Não foi possível ler a planilha montada em %1: %2."_s.arg(
            QDir::toNativeSeparators(montado.fileName()), montado.errorString()));
    const QByteArray conteudo = montado.readAll();
    if (montado.error() != QFileDevice::NoError)
        return falha(u"Não foi possível ler a planilha montada em %1: %2."_s.arg(
            QDir::toNativeSeparators(montado.fileName()), montado.errorString()));
    montado.close();
    // Free the temporary disk space before the file takes its own.
    m_pasta.reset();
    return GravacaoAtomica::grava(m_destino, conteudo, erro);
}
