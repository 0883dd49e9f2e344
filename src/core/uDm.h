#pragma once
// Tdm: the main data module. One instance, created by the program block right after the
// connection module and reached everywhere through dm(); it lives until the program ends.
// It holds the company record, the statement helpers, the shared parameter list and query,
// and the devices several screens share. Like every data module it belongs to the
// user-interface thread: qry and FParametros are single shared objects, valid only until
// the next lookup, and never for worker threads.
#include "core/uAgendamentoVenda.h"
#include "core/uApiFabricante.h"
#include "core/uCancelaVenda.h"
#include "core/uClientDataSet.h"
#include "core/uConfigIni.h"
#include "core/uConsultasVenda.h"
#include "core/uContaCliente.h"
#include "core/uDataSet.h"
#include "core/uDescontoVenda.h"
#include "core/uDisponibilidadeEstoque.h"
#include "core/uDmConsultas.h"
#include "core/uDmHelpers.h"
#include "core/uDownload.h"
#include "core/uErroEnvioFiscal.h"
#include "core/uEtapasVenda.h"
#include "core/uImpressorasLog.h"
#include "core/uItensFracionados.h"
#include "core/uMainDatabase.h"
#include "core/uMovimentaEstoque.h"
#include "core/uParams.h"
#include "core/uZOReIBPTax.h"
#include "core/uPrecos.h"
#include "core/uTaxaServico.h"
#include "core/uTotaisVenda.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace zunfo {

// The establishment row (empresas, emp_001 = 1) as the program keeps it in memory. Not to be
// confused with the marketplace layer's Integracao::Campos::TEmpresa.
struct TEmpresa {
    int Id = 0;
    QString RazaoSocial;
    QString NomeFantasia;
    QString CNPJ;  // as stored, mask characters included
    QString InscricaoEstadual;
    QString CEP;
    QString Logradouro;
    QString Numero;
    QString Bairro;
    QString Cidade;
    QString CidadeIBGE;  // digits only
    QString UF;
    QString Telefone;
    QString Site;  // never filled
    int CRT = 0;
    QString Email;
    double AlquitaSN = 0;
    bool ControlaJustificativaDesconto = false;
    bool ControlaJustificativaCancelamento = false;
    int NumeroPedidoPorCanal = 0;  // 1: daily order numbers per sales channel
    int IdRevenda = 0;             // -1 when the row has none
    bool BloqueiaVendaEstoqueNegativo = false;
    bool ControlaDesconto = false;
    int PercentualDesconto = 0;
    int IntegraErpOnline = 0;
    bool ModoEscpos = false;  // prints through the print queue and the ESC/POS driver
    int IntervaloMonitoramento = 0;  // seconds between print-queue runs
    int IntervaloImpressoes = 0;     // milliseconds between two jobs of a run
    int FilaUnica = 0;               // 1: one shared queue with a printer lock
    bool ExibeMsgErroImpressora = false;
    bool ExibeMsgOcupadaImpressora = false;
    double PercentagemTaxaServico = 0;
    bool TaxaServicoRegulamentada = false;
};

// One print already made in this run, kept by the main window against duplicate prints.
class TImpressao {
public:
    TImpressao(int aVenda, int aImpressora, const QString& aTipo)
        : fVenda(aVenda), fImpressora(aImpressora), fTipo(aTipo) {}
    int Venda() const { return fVenda; }
    int Impressora() const { return fImpressora; }
    const QString& Tipo() const { return fTipo; }

private:
    int fVenda;
    int fImpressora;
    QString fTipo;
};

// ---- shared devices ----
// Each holds the settings the data module gives its device; the scale, micro-terminal,
// label and IBPT issues give them their behaviour.

// Serial scale: the counter's (port "COM1") and the one attached to micro-terminals ("USB").
class TZOReBAL {
public:
    explicit TZOReBAL(const QString& porta) : Porta(porta) {}
    QString Porta;
    int Modelo = 0;
    QString ArqLog;
};

class IDisplayMicroTerminal;

// TCP server of the keypad micro-terminals.
class TZOReMTer {
public:
    QString IP = QStringLiteral("0.0.0.0");
    int Porta = 0;
    int TimeOut = 5000;  // ms
    int KeepAlive = 5;
    QString ArqLog = QStringLiteral("_ZOReMTer.log");
    char CaractereTerminadorBalanca = 3;
    TZOReBAL* Balanca = nullptr;  // the terminals' scale
    IDisplayMicroTerminal* Display = nullptr;  // the terminals' displays, while the server runs
    bool Ativo = false;
};

// Decoder of scale-label barcodes.
class TZOReInStore {
public:
    QString Codificacao;
    QString Prefixo;
};

// Exporter of the product file that label scales load.
class TZOReCargaBal {
public:
    enum class TModelo { Filizola, Toledo, Urano };
    TModelo Modelo = TModelo::Filizola;
};

// Settings of the downloads and web lookups; requests go through THttpRequest, which always
// verifies the server.
class TdmHttpCliente {
public:
    QString Accept = QStringLiteral("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
};

// Printer and lookup alerts: slide-in toasts at the bottom right.
class TAlertWindowManager {
public:
    int Largura = 300;
    int TempoExibicao = 10000;  // ms
    void Show(const QString& aCaption, const QString& aTexto, int aImageIndex = -1) const;
};

// The settings readers and the fiscal error table are the module's too: Tdm::LeBoolean,
// Tdm::ToConfigInteger, Tdm::EhCodigoErroMapeado, ... So are the price, stock, total, customer
// and justification lookups of the posting routines: Tdm::doCapturaValorPromocao, ... and the
// sale-side services: stock availability, split lines, order steps and grouping, discount
// authorisation, sale lookups and card payments, the service-charge product, printers and logs.
// New sale lines go through TLancamentoVenda (core/uLancamentoVenda.h).
class Tdm : public TdmHelpers, public TConfigIni, public TTabelaErroEnvioFiscal, public TdmPrecos,
            public TdmEstoque, public TdmTotais, public TdmContaCliente, public TdmJustificativa,
            public TdmDisponibilidadeEstoque, public TdmItensFracionados, public TdmEtapasVenda,
            public TdmDescontoVenda, public TdmConsultasVenda, public TdmTaxaServico, public TdmImpressorasLog,
            public TdmConsultas, public TdmAgendamento, public TdmApiFabricante,
            public TdmDownload {
public:
    // Opens the database (the connection module's AbrirConexao); empty when the main
    // connection is already open, as in tests.
    using TAbreConexao = std::function<void()>;

    // Opens the database, loads the company record and registers itself as dm(), all under
    // a wait window. A second instance while one lives raises zunfo::Exception.
    explicit Tdm(const TAbreConexao& abreConexao = {});
    virtual ~Tdm();
    Tdm(const Tdm&) = delete;
    Tdm& operator=(const Tdm&) = delete;

    static constexpr const char* TagInstrucaoSQL = "[INSTRUÇÃO SQL] - ";

    // ---- statement helpers ----
    // Value i of AParams goes to the i-th distinct parameter of the statement, whatever the
    // names; parameters past the list stay null, a list longer than the statement's
    // parameters is an error. A failure of the database layer raises zunfo::Exception with
    // TagInstrucaoSQL and the server's message; when it left the session in an aborted
    // transaction that no TTransacao guards, that transaction is rolled back so the
    // connection serves the next statement. Other exceptions pass unchanged.
    static void doExecSQL(const QString& ASQL, const TParams* AParams = nullptr);
    static void doExecSQL(const QString& ASQL, const TParams& AParams) { doExecSQL(ASQL, &AParams); }
    // Opens the caller's query (on its own connection) with the statement; fields of an
    // earlier statement are replaced by the new ones.
    static void doOpenSQL(TQuery& AQry, const QString& ASQL, const TParams* AParams = nullptr);
    static void doOpenSQL(TQuery& AQry, const QString& ASQL, const TParams& AParams) {
        doOpenSQL(AQry, ASQL, &AParams);
    }

    // Whether public.<aTabela> has the column (exact, lower-case names). Raises like doOpenSQL.
    static bool IsColunaExiste(const QString& aTabela, const QString& aColuna);
    // The logged company keeps its registrations in the online ERP (habilita_online = 1): the
    // registration screens then only search. An error is shown ("ERRO") and answers false.
    static bool IsHabilitaGlindoOnline();

    // ---- company record ----
    // (Re)loads FDadosEmpresa from qrEmpresa. Errors stop the load silently: the fields
    // already copied keep their new values, the others their old ones; no row changes nothing.
    void CarregaDadosEmpresa();
    // Writes the current record of qrEmpresa (edited and posted by the caller) back to its
    // row: the row is locked without waiting, so a row another station holds raises at once.
    void doGravaEmpresa();

    // The internet probe against a public web site; false on any error.
    virtual bool IsExisteConexaoInternet();
    // Fills the company's city code from its postal code (TConsultaCep) and stores it in the
    // company row. Errors are shown ("ALERTA"), not raised.
    virtual void DoConsultaIbge(const QString& ACEP);
    // Tells the maker when the company's certificate expires (only logs).
    void DoEnviaVencimentoCertificado(const QDate& aVencimento) const;

    // ---- state ----
    TEmpresa FDadosEmpresa;
    TParams FParametros;
    bool FFinalizarTerminais = false;
    QStringList FScriptCompleto;  // declared for update scripts; the updater keeps its own
    QStringList FScriptAtualizacao;

    // ---- datasets ----
    TQuery qrEmpresa;       // the company row, with audit names, city, state and country
    TQuery qry;             // shared work query of the lookups
    TQuery qryImpressoras;  // this computer's printers (parameter computador)
    TClientDataSet cdsTerminal;  // connected micro-terminals: IP, STATUS
    TClientDataSet cdsComanda;   // order being typed on each micro-terminal

    // ---- devices ----
    TZOReBAL ZOReBAL{QStringLiteral("COM1")};
    TZOReBAL ZOReBALTerminal{QStringLiteral("USB")};
    TZOReMTer ZOReMTer;
    TZOReInStore ZOReInStore;
    TZOReCargaBal ZOReCargaBal;
    std::unique_ptr<TZOReIBPTax> ZOReIBPTax;
    TdmHttpCliente IdHTTP1;
    TAlertWindowManager dxAlertWindowManager;

    static const char* const SQLEmpresa;
    static const char* const SQLAtualizaEmpresa;
    static const char* const SQLTravaEmpresa;
    static const char* const SQLImpressoras;
    static const char* const SQLInsereImpressora;
};

// The one main data module; raises zunfo::Exception before it is created.
Tdm& dm();
bool IsDmCriado();

}  // namespace zunfo
