#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

struct lxw_format;
struct lxw_workbook;
struct lxw_worksheet;

// One worksheet of a LivroXlsx; the workbook owns it. Every text goes in as a string cell, so
// that a text from the database that looks like a formula ("=EMP()") stays a text.
class FolhaXlsx {
public:
    explicit FolhaXlsx(lxw_worksheet *folha)
        : m_folha(folha)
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
};

// A workbook being written to a file. The file is written when fecha() runs (or, as a last
// resort, when the object goes); formats and sheets belong to the workbook.
class LivroXlsx {
public:
    explicit LivroXlsx(const QString &arquivo);
    ~LivroXlsx();
    LivroXlsx(const LivroXlsx &) = delete;
    LivroXlsx &operator=(const LivroXlsx &) = delete;

    bool valido() const { return m_livro != nullptr; }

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
    };
    lxw_format *formato(const Estilo &estilo);

    // Writes the file. Returns false with *erro filled when it could not.
    bool fecha(QString *erro);

private:
    lxw_workbook *m_livro = nullptr;
    QStringList m_nomes;
};
