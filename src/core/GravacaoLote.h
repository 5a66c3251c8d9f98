#pragma once

#include <QString>
#include <QStringList>
#include <system_error>
#include <vector>

// The files of one run (a batch, or one statement written as several files) replace the older
// files of the same names all together, or none of them does.
//
// Each file is first written complete under a temporary folder inside its target folder (named
// as Temporarios says, so that the final renames stay on one file system). conclui() then
// moves, file by file, the older file aside into that temporary folder and the new one into
// place; when any step fails, every file moved so far is put back, so that the folders hold the
// older set again. The older files are dropped only when every new one is in place.
//
// Before the first rename each temporary folder gets the list of its files, and the first
// folder the decision (its list renamed) once every file is in place: a run killed in the middle
// of the renames is undone by the next run that writes to one of its folders
// (recuperaAbandonada). A signal's removal of the temporaries waits for the renames to end.
class GravacaoLote {
public:
    GravacaoLote() = default;
    // Gives up whatever was not concluded: the temporaries go, the older files stay.
    ~GravacaoLote();
    GravacaoLote(const GravacaoLote &) = delete;
    GravacaoLote &operator=(const GravacaoLote &) = delete;

    // Where to write the file that will become `destino`; empty (with erro()) when its folder
    // cannot be made or holds no room for a temporary folder, or `destino` is a folder.
    QString temporario(const QString &destino);

    // Moves every written file into place; false (with erro()) when one cannot be moved, and
    // then none is.
    bool conclui();

    // The final names of the files moved into place.
    QStringList arquivos() const { return m_concluidos; }
    // Why conclui() failed, in the user's names, followed by what was kept; or why temporario()
    // failed, alone: that one goes through mensagem() as a writer's failure does.
    QString erro() const { return m_erro; }
    // A writer's failure (which names the temporary it was given) in the user's names,
    // followed by what was kept.
    QString mensagem(const QString &falha) const;

    // Undoes what the run that made `pastaTemporaria` (whose process is gone) left half-done,
    // and removes its temporary folders; false when something had to stay.
    static bool recuperaAbandonada(const QString &pastaTemporaria);

private:
    struct Pasta {
        QString destino; // absolute
        QString temporaria; // inside destino
    };
    struct Arquivo {
        size_t pasta;
        QString nome;
        QString destino;
        bool existia = false;
    };

    QString novo(const Arquivo &arquivo) const;
    QString deixado(const Arquivo &arquivo) const;
    QString nomesNaPasta(size_t pasta, QStringList *nomes) const;
    std::error_code gravaListas();
    bool falha(const QString &texto);
    QString mantidos() const;
    void desfazTudo(const QString &causa);
    void abandona();

    std::vector<Pasta> m_pastas;
    std::vector<Arquivo> m_arquivos;
    QStringList m_concluidos;
    QString m_erro;
};
