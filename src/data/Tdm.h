#pragma once

#include "AssinaturasRelatorio.h"
#include "ClientDataSet.h"
#include "FbDatabase.h"
#include "InstalacaoLocal.h"
#include "SqlClientDataSet.h"

#include <functional>
#include <memory>
#include <optional>

class FbTransaction;

// What the reports print about the client, read in one go so that a report laid out several
// times (the preview, a batch) shows one state of the record and asks the database once.
struct DadosCliente {
    QString nome; // CLNT1
    QString endereco; // ENDERE
    QString cnpj; // CGC
    QString ano; // MEXER as stored; may be empty or not a year
    QByteArray logo; // the LOGO table's image; empty when there is none
    bool temRegistro = false; // false: no CADCLI row (or no database)
};

// The main data module: the connection and the datasets that the whole program shares.
// The front end that opened it hands it to every window and report that works on it.
class Tdm {
public:
    Tdm();
    ~Tdm();
    Tdm(const Tdm &) = delete;
    Tdm &operator=(const Tdm &) = delete;

    // Locates the database through the configuration file (ConexaoBeforeConnect) and connects.
    // Returns false when the database cannot be found; the caller then tells the user and ends.
    // A database that is there but cannot be used (open in another program, server not
    // answering, login refused) raises EnsinoError with the explanation instead.
    bool DataModuleCreate();
    bool DataModuleCreate(const InstalacaoLocal &local);
    // Connects to an explicit location (command line --banco, tests).
    void connectTo(const FbConnectParams &params);
    // Where DataModuleCreate looks for the exercise's database, as the user reads it in the
    // "not found" message: "servidor:caminho", or the absolute path of a file of this machine.
    static QString LocalProcurado();
    static QString LocalProcurado(const InstalacaoLocal &local);
    // The installation whose configuration chose the database this module is on; none when it
    // was connected to an explicit location.
    const std::optional<InstalacaoLocal> &instalacaoConfigurada() const { return m_instalacaoConfigurada; }
    // The parameters ConexaoBeforeConnect would use; empty location when the test fails.
    static FbConnectParams ConexaoBeforeConnect(bool *found);
    static FbConnectParams ConexaoBeforeConnect(const InstalacaoLocal &local, bool *found);

    FbDatabase Conexao;

    SqlClientDataSet qrAtualiza; // free SQL: counts and updates
    SqlClientDataSet cdsAux;
    SqlClientDataSet cdsDESCON;
    SqlClientDataSet cdsCliente; // "select * from CADCLI"
    SqlClientDataSet cdsLogo; // "select * from LOGO"
    SqlClientDataSet cdsXML_DB; // the XML file store
    ClientDataSet CdsAssinatura;

    // The signature check before every print: true when a signature configuration applies to
    // the company; CdsAssinatura is then on that company's record. May ask the user (through
    // perguntaDefinirAssinaturas) whether to configure the signatures now, so it belongs to the
    // interface thread.
    bool VerificaAssinatura(const QString &CodEMP);
    // The question box of the check and the signature window it may open; the windows install
    // them, and without them the check never asks. Both show windows: interface thread only.
    std::function<bool()> perguntaDefinirAssinaturas;
    std::function<void()> AcDefineAssina;

    // What the configuration holds for a company, asking nothing. NaoSeAplica: a blank company
    // (no signatures are looked up for it). Leaves CdsAssinatura filtered on the company, as the
    // check does.
    enum class SituacaoAssinatura { NaoSeAplica, NaoDefinida, Definida };
    SituacaoAssinatura ConsultaAssinatura(const QString &CodEMP);
    // The blocks of CdsAssinatura's current record; none visible when it has no record.
    AssinaturasRelatorio AssinaturasDoRegistro() const;
    // The signatures of a whole batch, decided once before it starts (interface thread): the
    // company's when configured; otherwise the check's question, asked this once: "yes" opens
    // the signature window on the company and whatever it saved is used, "no" gives none.
    AssinaturasRelatorio AssinaturasDoLote(const QString &CodEMP);
    // The company of the client record: the one whose signatures the reports print.
    QString EmpresaDoCliente();
    // The client record and the logo; empty when not connected.
    DadosCliente DadosDoCliente();

    // The signature configuration: its file in the store, the creation of the empty dataset
    // and the loading that the window and the check share.
    // Folder of the legacy files on disk. Empty: the configured folder ("D") when connected to
    // the configured database; connected elsewhere (--banco), no folder, so that the configured
    // database's legacy file is never taken into another database.
    QString pastaArquivos;
    QString ArquivoAssinatura() const; // that folder + "ASSINATURA_RELATORIO.XML"
    void CriaCdsAssinatura(); // CdsAssinatura empty and open, with its sixteen fields
    void CarregaAssinaturas(); // filter off, reloaded from the store (empty when none)
    // A company number as the configuration keys it: "0012" and "12" give "12". Throws
    // EnsinoError for a text with no digit.
    static QString NormalizaCodEmp(const QString &codigo);
    // The question of the check for the normalised company number.
    static QString TextoPerguntaAssinatura(const QString &codigo);
    QString CodEmpVerificado; // the normalised company of the last check (what the question names)

    // The XML file store (table XMLFORFILES): whole files kept under the upper-cased name
    // without folder. A legacy file found on disk is taken in once and renamed there with the
    // prefix "_IMPORTADO_"; a name without a folder names no legacy file. Every write runs in a transaction
    // of its own, committed or rolled back; a failed write throws EnsinoError with the database's message and
    // leaves the disk file where it is, so that nothing is lost and the import is retried.
    static QString ChaveXmlDb(const QString &FileName);
    void SAVE_XML_DB(ClientDataSet &DataSet, const QString &FileName); // nothing when empty
    void LOAD_XML_DB(ClientDataSet &DataSet, const QString &FileName); // unchanged when not stored
    QByteArray LeXmlDb(const QString &FileName); // the stored bytes; empty when not stored
    bool XML_DB_EXISTE(const QString &FileName);
    void ImportaXmlDoDisco(const QString &FileName);

    // While the returned object lives, every query of cdsAux and qrAtualiza reads
    // from one read-only SNAPSHOT transaction, so one computation never sees two states of
    // the journal. Nested calls share the outer snapshot.
    // The transaction of the computation's snapshot while one is held, else null.
    FbTransaction *snapshotTransaction() const { return m_snapshot; }

    class ReadSnapshot {
    public:
        explicit ReadSnapshot(Tdm &module);
        ~ReadSnapshot();
        ReadSnapshot(const ReadSnapshot &) = delete;
        ReadSnapshot &operator=(const ReadSnapshot &) = delete;

    private:
        Tdm &m_module;
        std::unique_ptr<FbTransaction> m_transaction;
    };

private:
    void bindTransaction(FbTransaction *transaction);
    void CarregaCdsAssinatura(const QString &arquivo);
    void gravaXmlDb(const QString &chave, const QByteArray &bytes);
    static void marcaImportado(const QString &FileName);
    FbTransaction *m_snapshot = nullptr;
    std::optional<InstalacaoLocal> m_instalacaoConfigurada; // set while on the configured database
};
