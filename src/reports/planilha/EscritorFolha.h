#pragma once

#include "DescricaoPlanilha.h"
#include "LivroXlsx.h"

#include <QVariant>
#include <vector>

class ClientDataSet;

// Fills one sheet: the heading lines, then each section's captions, group lines, rows and total.
class EscritorFolha {
public:
    // The cell formats of a workbook, made once and shared by its sheets.
    struct Formatos {
        explicit Formatos(LivroXlsx &livro);
        lxw_format *titulo;
        lxw_format *negrito;
        lxw_format *legenda;
        lxw_format *legendaDireita;
        lxw_format *valor[2]; // [negrito]
        lxw_format *valorSemSinal[2];
        lxw_format *percentual[2];
        lxw_format *data[2];
    };

    EscritorFolha(FolhaXlsx folha, const Formatos &formatos);

    void cabecalho(const QStringList &linhas); // the first line as title, empty lines skipped
    void secao(const SecaoPlanilha &secao, ClientDataSet &dados);
    void termina(); // widths, frozen captions, page set-up

private:
    struct Linha {
        std::vector<QVariant> celulas; // one per column
        std::vector<QString> chaves; // one per group: the group's field
        std::vector<QString> legendas; // one per group: its caption
        bool negrito = false;
    };

    static std::vector<Linha> leLinhas(const SecaoPlanilha &secao, ClientDataSet &dados);
    void escreveLinha(
        const QList<ColunaPlanilha> &colunas, const std::vector<QVariant> &celulas, bool negrito);
    void escreveSomas(const QList<ColunaPlanilha> &colunas, const std::vector<Linha> &linhas, size_t de,
        size_t ate, const QString &legenda);
    void escreveLegendas(const QList<ColunaPlanilha> &colunas);

    FolhaXlsx m_folha;
    const Formatos &m_formatos;
    int m_linha = 0;
    int m_congelada = -1; // the row under the first captions
    std::vector<double> m_larguras;
};
