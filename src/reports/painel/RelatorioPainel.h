#pragma once

#include "AssinaturasRelatorio.h"
#include "ClientDataSet.h"
#include "GraficoPainel.h"
#include "PageModel.h"
#include "painel/PainelExercicio.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <memory>

class ReportFrame;
class Tdm;
class TdmBase;

// The printed panel in the statements' frame (client, logo, title, footer, signatures), A4
// landscape: on the first page where each minimum stands at the chosen date and the charts,
// drawn as vectors from the same descriptions the window shows; then the table of figures, one
// block per minimum with its sentence.
class RelatorioPainel {
public:
    // `modulo` is the database the panel was computed on: its client heads the page.
    RelatorioPainel(Tdm &modulo, const PainelExercicio &painel);
    ~RelatorioPainel();
    RelatorioPainel(const RelatorioPainel &) = delete;
    RelatorioPainel &operator=(const RelatorioPainel &) = delete;

    static QString titulo(); // "Painel do exercício"

    // Signatures settled beforehand (the command line, a batch); otherwise the frame asks as the
    // statements do.
    void setAssinaturas(const AssinaturasRelatorio &assinaturas);

    ReportFrame &frame() { return *m_frame; }
    const QList<DescricaoGrafico> &graficos() const { return m_graficos; }

    // The pages; the charts are not among their items (see areasGraficos).
    PageModel layout();
    // Where each chart of graficos() lies on the first page of `model`, in millimetres.
    QList<QRectF> areasGraficos(const PageModel &model) const;

    // Writes the PDF (replacing the file in one step); false with *erro when it could not.
    bool gravaPdf(const QString &arquivo, QString *erro);

private:
    void montaPrimeiraPagina();
    void montaTabela();

    PainelExercicio m_painel;
    QList<DescricaoGrafico> m_graficos;
    ClientDataSet m_tabela;
    std::unique_ptr<TdmBase> m_modulo;
    std::unique_ptr<ReportFrame> m_frame;
    QList<QRectF> m_areas; // in the title band
    QString m_ancora; // the first text of the title band, to find the band on the page
    QRectF m_retanguloAncora;
};
