#pragma once

#include "DescricaoPlanilha.h"
#include "LivroXlsx.h"

#include <QHash>
#include <QVariant>
#include <vector>

class ClientDataSet;

// Fills one sheet: the heading lines, then each section band by band as its printed report
// prints them: the section's opening lines, each group's heading and total lines around its
// rows, the rows, the closing lines.
class EscritorFolha {
public:
    // The cell formats of a workbook, made once and shared by its sheets.
    struct Formatos {
        explicit Formatos(LivroXlsx &livro);
        lxw_format *titulo;
        lxw_format *negrito;
        lxw_format *legenda;
        lxw_format *legendaDireita;
        lxw_format *legendaCentro;
        lxw_format *valor[2]; // [negrito]
        lxw_format *percentual[2];
        lxw_format *data[2];
        lxw_format *centro[2];
    };

    EscritorFolha(FolhaXlsx folha, const Formatos &formatos);

    void cabecalho(const QStringList &linhas); // the first line as title, empty lines skipped
    void secao(const SecaoPlanilha &secao, ClientDataSet &dados);
    void termina(); // widths, frozen captions, page set-up

private:
    struct Leitura {
        QHash<QString, int> indices; // field name in capitals -> position in a row
        std::vector<std::vector<QVariant>> linhas; // every field of every row, in cursor order
        std::vector<std::vector<QString>> chaves; // per row, the value of each group's field
        std::vector<QVariant> vazia; // a row of nulls, for a section without rows
    };

    static Leitura le(const SecaoPlanilha &secao, ClientDataSet &dados);
    void escreveFaixa(const SecaoPlanilha &secao, const FaixaPlanilha &faixa, const Leitura &leitura,
        const std::vector<QVariant> &referencia, size_t de, size_t ate);
    void escreveLinha(const SecaoPlanilha &secao, const Leitura &leitura, size_t indice);
    void escreveValor(const ColunaPlanilha &coluna, int indice, const QVariant &valor, bool negrito);
    void mede(const SecaoPlanilha &secao);

    FolhaXlsx m_folha;
    const Formatos &m_formatos;
    int m_linha = 0;
    int m_congelada = -1; // the row under the first captions
    std::vector<double> m_larguras;
};
