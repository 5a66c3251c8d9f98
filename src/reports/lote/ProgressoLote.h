#pragma once

#include <QString>

// Where a batch is: which statement, which step, and how far along the whole batch.
struct ProgressoLote {
    enum class Etapa {
        LendoDiario,
        Calculando,
        Montando,
        GravandoPdf,
        GravandoCsv,
        GravandoPlanilha,
        Concluindo
    };

    Etapa etapa = Etapa::Calculando;
    int indice
        = 0; // 0-based report in the batch (the journal read: the first; the workbook and the end: the last)
    int total = 0; // reports in the batch, the period check counted
    QString numero; // the statement's number, "5.1", or "C"; empty for the read, the workbook and the end
    int passo = 0; // steps done before this one
    int passos = 0; // steps of the whole batch

    // "Quadro 5.1 (3 de 10): calculando…", "Planilha: gravando…"
    QString texto() const;
};
