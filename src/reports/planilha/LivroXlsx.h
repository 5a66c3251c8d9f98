#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

struct lxw_format;
struct lxw_workbook;
struct lxw_worksheet;
class LivroXlsx;
class QTemporaryDir;

// One worksheet of a LivroXlsx; the workbook owns it. Every text goes in as a string cell, so
// that a text from the database that looks like a formula ("=EMP()") stays a text. A cell the
// format cannot hold (past its last row, a text too long) makes the workbook fail when closed
// instead of going missing.
class FolhaXlsx {
public:
    FolhaXlsx(lxw_worksheet *folha, LivroXlsx &livro)
        : m_folha(folha)
        , m_livro(&livro)
    {
    }

    void texto(int linha, int coluna, const QString &valor, lxw_format *formato = nullptr);
    void numero(int linha, int coluna, double valor, lxw_format *formato = nullptr);
    void data(int linha, int coluna, const QDate &valor, lxw_format *formato);
    void largura(int coluna, double caracteres);
    void altura(int linha, double pontos);
    void congela(int linhas); // the rows above `linhas` stay on screen
    void paisagem(); // printed landscape, one page wide

private:
    lxw_worksheet *m_folha;
    LivroXlsx *m_livro;
};

// A workbook to be written to a file. The library assembles it in a private temporary folder
// when fecha() runs; the file is then replaced in one step (GravacaoAtomica), so a failure at
// any point leaves the old file, or none. The library writes its numbers in the file's own
// notation whatever the process locale, and its English diagnostics go to the log (category
// "ensino.planilha", info level), never to the user: fecha() says what went wrong in Portuguese.
class LivroXlsx {
public:
    explicit LivroXlsx(const QString &arquivo);
    ~LivroXlsx();
    LivroXlsx(const LivroXlsx &) = delete;
    LivroXlsx &operator=(const LivroXlsx &) = delete;

    bool valido() const { return m_livro != nullptr; }
    QString erro() const { return m_erro; } // why the workbook could not be started

    // A sheet named `nome` (cut to 31 characters, the forbidden characters replaced; a name
    // already used gets a number).
    FolhaXlsx folha(const QString &nome);

    struct Estilo {
        bool negrito = false;
        double tamanho = 0; // points; 0: the default
        QString formatoNumero {}; // in the file's (en-US) notation
        bool quebraTexto = false;
        bool linhaAbaixo = false;
        bool direita = false;
        bool centro = false;
    };
    lxw_format *formato(const Estilo &estilo);

    // Writes the file. Returns false with *erro filled, in Portuguese with the system's reason,
    // when it could not.
    bool fecha(QString *erro);

    // The first cell the format refused; fecha() then fails.
    void recusou(int codigo);

private:
    QString m_destino;
    std::unique_ptr<QTemporaryDir> m_pasta;
    lxw_workbook *m_livro = nullptr;
    QStringList m_nomes;
    QString m_erro;
    int m_recusa = 0;
};
