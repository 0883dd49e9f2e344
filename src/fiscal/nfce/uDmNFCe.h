#pragma once
// TdmNFCe: the NFC-e data module, created once by the program block after the connection and
// the company record exist (global dmNFCe). It turns a closed sale into its `nfce` and
// `nfce_item` rows (numbering, fiscal-code check, item taxes and apportionment), keeps the
// stored XML layer and configures the issuing component.
//
// The work lives in TdmNFCeDados so that each station (or a test's simulated station on its
// own thread) can own one; TdmNFCe is the program's single instance of it.
//
// Connections: the sale is read, and its payment codes written, on the calling thread's main
// connection (inside the checkout's closing transaction, when one is open, so rows only that
// closing sees are found). The `nfce` rows are written on the NFC-e layer's own connection in
// a short transaction of their own and committed at once: the document's number is reserved
// there and survives a rollback of the closing, and nothing is held while the document goes
// to the tax authority.
#include "core/uCurrency.h"
#include "core/uModuloUnico.h"
#include "fiscal/nfce/uNFCeSQL.h"
#include "fiscal/nfe/pcnConversaoNFe.h"
#include "fiscal/nfe/uEstacaoDFe.h"
#include "sales/iEmissorNFCe.h"

#include <QByteArray>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

class QSqlQuery;

namespace zunfo {

class TEventoNFe;
class TICMS;
class TIBSCBS;
class TImposto;
class TNFe;
class TpagCollectionItem;
struct TEmpresa;
class TZOReNFe;
class iTransmissorNFCe;

// Sections "NFCE" and "SOFTWARE_HOUSE" of Config.ini: every key with its default. The secrets
// (CSCs and their ids, certificate password, HASH_CRT) are read through the program's cipher; a value still
// stored plain is read too (and stored enciphered from then on).
struct TConfigNFCe {
    int AMBIENTE = 0;
    QString VERSAO_NFE;
    int VERSAO_QRCODE = 2;
    QString CSC_PRODUCAO, TOKEN_PRODUCAO, CSC_HOMOLOGACAO, TOKEN_HOMOLOGACAO;
    int TIPO_ENVIO = 0;
    QString JUSTIFICATIVA, DATA_HORA_JUSTIFICATIVA;
    bool EMITE_ONLINE_AUTOMATICAMENTE = false;
    int SSL_LIB = 0;
    int SSL_TYPE = 0;
    int TIPO_CERTIFICADO = 0;
    QString CERTIFICADO;
    QString SENHA_CERTIFICADO;
    int AGUARDA_CONSULTA = 3000;
    int INTERVALOR_TENTATIVAS = 3000;
    int TENTATIVAS = 3;
    int TIMEOUT = 5000;
    QString UF_OCORRENCIA, MUNICIPIO_OCORRENCIA;
    QString DIRETORIO_SCHEMAS;  // default: Schemas/NFe in the program folder
    bool MODO_SINCRONO = true;
    int SERIE = 1;
    int NUMERO_CAIXA = 1;
    int NUMERO_INICIAL = 0, SERIE_INICIAL = 0;
    bool EXIGE_RESPONSAVEL_TECNICO = false;
    bool IMPRIME_TOTAL_LIQUIDO = false, IMPRIME_EAN = false, IMPRIME_DESC_ACRES_ITEM = false;
    bool IMPRIME_QRCODE_LATERAL = true;
    bool EXIBE_ALERTA_ABRIR = false, EXIBE_ALERTA_FECHAR = false;
    bool ATIVA_MONITORAMENTO = false;
    bool EMITE_SAT_AUTOMATICAMENTE = false;
    int NUMERO_TENTATIVAS = 3, INTERVALO_TENTATIVAS = 3000;
    QString LAYOUT_DANFE, LAYOUT_INUTILIZACAO, LAYOUT_EVENTO;  // under DOCUMENTOS/Report
};

// The answer of a protocol query by access key, as the query service gives it.
struct TRetConsultaNFCe {
    int cStat = 0;
    QString XMotivo;
    QString Protocolo;
    QDateTime DhRecbto;
    QString NFeChave;
    QString Digest;  // the protocol's digVal
    // False when the authority's protocol names another digest than the document's: what it
    // authorised under this key is not this document.
    bool DigestConfere = true;
};

struct TConfigSoftwareHouse {
    QString CNPJ, CONTATO, EMAIL, FONE;
    int ID_CSRT = 0;
    QString HASH_CRT;
};

// The running totals of one conversion, summed per line and written to the header. Kept as
// Currency so the shares written to the lines and the header totals agree to the cent.
struct TTotalizadores {
    Currency TotalBaseICMS;
    Currency TotalICMS;
    Currency TotalDesconto;
    Currency TotalAcrescimo;
    Currency TotalFrete;
    Currency TotalPIS;
    Currency TotalCOFINS;
    Currency TotalProduto;
    Currency TotalLeiTransparencia;
    Currency TotalLeiTranspMunicipal;
    Currency TotalLeiTranspEstadual;
    Currency TotalLeiTranspFederal;
    QString ChaveIBPT;
    Currency TotalBCReforma;
    Currency TotalIBS;
    Currency TotalIBSMun;
    Currency TotalIBSUF;
    Currency TotalCBS;
    Currency TotalNF;
};

// The sale header as the conversion reads it (qryVenda).
struct TVendaNFCe {
    bool Carregada = false;
    int IdVenda = 0;
    int Empresa = 0;
    int enc_001 = 0;
    QString CpfCliente;
    QString NomeCliente, Cep, Logradouro, NumeroCasa, Complemento, Bairro, Municipio, Estado;
    QString InscricaoEstadual, Email, Fone;
    bool ContribuinteICMS = false;
    Currency Desconto;
    Currency Acrescimo;
    Currency SubTotalVenda;
    Currency TotalVenda;
    QString TipoVenda;
    bool TaxaEntrega = false;
    QString logistica, tipo_retirada, integracao;
    QString ven_029;
    Currency valor_taxa_adicional;
};

// One payment line of the sale's closing (qryPagamentos).
struct TPagamentoNFCe {
    int FormaPagamento = 0;
    Currency ValorPago;
    int ItemPagamento = 0;
    Currency Troco;
    QString descricao;
    QString nsu, rede, rede_cnpj, codigo_autorizacao, bandeira;
};

// One sale line with its product's tax data and the computed columns (cdsItemVenda).
struct TItemVendaNFCe {
    int NumeroItem = 0;
    Currency Quantidade;
    Currency ValorUnitario;
    Currency SubTotal;  // the line total after its own discount
    bool ITEM_FRACIONADO = false;
    Currency Desconto;
    Currency Acrescimo;
    int Codigo = 0;
    QString CodigoCustomizado, Gtin, Descricao, NCM, CEST, CFOP;
    QVariant ICMS_Origem;  // null when the product has none
    QString ICMS_CST, ICMS_CSOSN;
    double ICMS_Percentual = 0;
    QVariant PIS_CST;
    QVariant PIS_Percentual;
    QVariant COFINS_CST;
    QVariant COFINS_Percentual;
    double ReducaoBaseCalculoICMS = 0;
    double ReducaoBaseCalculoICMSST = 0;
    QString ref_cst, ref_cclasstrib;
    double ref_aliq_ibs_mun = 0, ref_aliq_ibs_uf = 0, ref_aliq_cbs = 0, ref_red_ibs = 0, ref_red_cbs = 0;
    int ref_integra_base_icms = 0;
    int ref_nao_integra_bc = 0;
    QString c_benef;
    QString Unidade;
    double AliquotaMunicipal = 0, AliquotaEstadual = 0, AliquotaFederal = 0;
    QString ChaveIBPT;

    // computed
    Currency total_frete, total_outros, total_desconto, total_lei_transparencia;
    Currency base_icms, base_pis, base_cofins, total_icms, total_pis, total_cofins;
    double aliq_efet_ibs_mun = 0, aliq_efet_ibs_uf = 0, aliq_efet_cbs = 0;
    Currency total_ibs_mun, total_ibs_uf, total_cbs, total_ibs, total_item, base_ibs_cbs;
};

// A fresh numeric code for a document: a cryptographic random number from 1 to 999 999 999.
QString CodigoNumericoNFCe();

class TdmNFCeDados {
public:
    // `conexaoNFCe`: the name of the NFC-e layer's own connection, cloned from the calling
    // thread's main connection on first use and kept open.
    explicit TdmNFCeDados(const QString& conexaoNFCe = QStringLiteral("zunfo_nfce"));
    virtual ~TdmNFCeDados();
    TdmNFCeDados(const TdmNFCeDados&) = delete;
    TdmNFCeDados& operator=(const TdmNFCeDados&) = delete;

    // The company whose documents this station issues, numbers and reads (the logged one): every
    // statement on its `nfce` rows names it, so no company's work touches another's documents.
    virtual int IdEmpresa();

    // ---- closed sale to rows ----
    // The sale's new current `nfce` row in state "EM ABERTO" with its items, totals and the
    // closing's payment codes, written all or nothing.
    void doVendaToNFCe(int Venda, int TipoEmissao);
    // The sale has a document it can stand on (authorised or issued offline).
    bool IsVendaJaPossuiCupom(int aIdVenda);
    bool IsCodigosFiscaisValidos(int Venda, QString& Erro);
    int doUltimaNFCe(int aSerie);
    QString doRetornaAmbiente();
    // Header and items, with the numbering, in one transaction of the NFC-e connection; the id
    // of the new row.
    int doGravarNFCe(int Venda, int TipoEmissao);
    void doGravarItensNFCeNovo(int IdNFCe);

    // ---- item taxes and apportionment ----
    void ResetaTotalizadores();
    // The seven passes below, in the order the item writer runs them.
    void doCalculaItens();
    void doCalculaItensElegiveis();
    void doExecutaRateioTaxaEntrega();
    void doExecutaRateioAcrescimo();
    void doExecutaRateioDesconto();
    void doCalculaLeiTransparencia();
    void doCalculaImpostoIcmsPisCofins();
    void doCalculaIbsCbs();
    double CalculaBaseCalculo(const TItemVendaNFCe& item) const;
    static double doCalculaValorPorcentagem(double Valor, double Porcentagem);
    bool IsPossuiTaxaEntrega();
    bool IsRetiraTaxaEntregaIfood();
    static bool IsValueIn(int Value, std::initializer_list<int> Values);

    // ---- stored rows ----
    // Values bind by position (a list) or to the first parameter (one value; an empty text
    // binds nothing). True when a row was affected. Run on the NFC-e connection.
    bool doExecuteQuery(const QString& Sql, const QVariant& Parametros = QVariant());
    // Rows of a select bound the same way; false, and nothing reported, on any failure.
    bool doExecuteQueryConsulta(const QString& Sql, const QVariant& Parametros, std::vector<QVariantMap>& Linhas);
    void doGravarChaveEXML(int AId, const QString& AChave, const QString& AXML);
    void doAtualizarSituacaoNFCe(int IdNFCe, const QString& Situacao);
    void doAtualizarVenda(int Venda, int NumeroNFCe, double aValorCupom);
    void doAtualizaFormasPagamentoNFCe(int EncerraVenda);
    void doAtualizaTributacaoNFCeNovo(int IdNFCe);
    int doConsultaUltimoIdNFCe(int Venda);
    void doExcluiNFCe(int Venda);
    // Removes the sale's rows no request can have left for ("EM ABERTO" without stored
    // XML); a document kept for settlement, authorised, pending or offline stays. A number is
    // never skipped: a row whose number is not the last of its sequence stays without XML, and
    // the regularisation voids its number.
    void doExcluiNFCeNaoEnviada(int aVenda);
    // The row of a document the authority holds nothing of, under its sequence's lock: removed
    // when its number is the last one taken (the next document takes it again), else kept
    // without XML for the voiding of its number. False when it stays.
    bool LiberaNumero(int aIdNFCe);
    // The new row's id.
    int doDuplicaNFCe(int IdNFCe);
    void doDuplicarItensNFCe(int IdNFCeAtual, int IdNFCeAntiga);
    void doCarregarDatasetVenda(int Venda);
    void doCarregarDatasetNFCe(int IdNFCe);
    static double Trunca(double Valor, int Decimais);

    // ---- the issuing component and its stored XML ----
    // The NFC-e component, made on first use with the module's fixed settings.
    TZOReNFe& ZOReNFCe();
    // Configures the component from the settings and the company row, read afresh on every
    // call; the loaded certificate stays while its source is unchanged.
    void doConfigurarNFCe();
    TConfigNFCe LeConfigNFCe();
    TConfigSoftwareHouse LeConfigSoftwareHouse();
    // The stored document with that access key / the sale's current document holding XML,
    // loaded into the component (configured first).
    void doCarregarXMLNFeFromDB(const QString& Chave);
    void doCarregarXMLNFeFromDBPorVenda(int aVenda);
    // The document's stored event of that type ("CANC", "CANC_SUBST") into the event set.
    void doCarregarXMLEventoFromDB(int aIdNfce, const QString& aTipo);
    TEventoNFe& EventoNFe();
    // The component's first document, or none.
    TNFe* ObjNFCe();
    QString ToChaveAcessoComponente();
    // The component's document into Log/NFCe/<aPasta>/Numero_<nNF>_<ddmmyyyy_hhnnss>.xml.
    void doGravarLogXML(const QString& aPasta);
    // After a query of the loaded document's key: with status 100 or 150 the answer becomes the
    // document's protocol, its file is written and the row by key is recorded as authorised.
    // Failures are shown, not raised.
    void doGravaProtocoloPorChave(int aIdVenda, const TRetConsultaNFCe& aConsulta);
    void doGravarAutorizacaoPelaChave(int NumeroNFCe, int Venda, const QString& AChave, const QString& ANumeroProtocolo,
                                      const QDateTime& ADataHoraRecto, const QString& AXML, int AStatus,
                                      const QString& AMensagem, double AValorCupom);

    // ---- filling the document ----
    // A new and only document of the component from the sale's current rows (not generated).
    void doPreencheNFCe(int Venda);
    // Configures, fills, generates, signs and validates the sale's document, without sending.
    void doMontaXML(int aNumeroVenda);
    void doPreencheCabecalho();
    void doPreencheEmitente();
    void doPreencheDestinatario();
    void doPreencheItens();
    void doPreenchePagamento(int aVenda);
    void doPreencheRodape();
    void doPreencheTotalizadores();
    bool IsDestinatarioPossuiEndereco();
    static TpcnFormaPagamento doRetornaFormaFiscal(int aIndice);
    static void doDeduzirBandeiraNFCe(TpagCollectionItem& APag, const QString& ABandeira);
    static void doDeduzirCredenciadoraNFCe(TpagCollectionItem& APag, const QString& ACNPJ, const QString& ARede);
    // The document being filled, or none.
    TNFe* FNotaFiscal = nullptr;
    // The company record of the main data module; a test station may answer its own.
    virtual TEmpresa DadosEmpresa();
    // The city code of a postal code (web lookup); 0 when unknown.
    virtual int doConsultaCodigoIBGE(const QString& ACEP);

    // ---- status of the stored rows and offline contingency ----
    void doGravarStatus(const QString& ASituacao, int IdNFCe, const QString& AChave, const QString& ANumeroProtocolo,
                        const QDateTime& ADataHoraRecto, const QString& AXML, int AStatus, const QString& AMensagem,
                        double AValorCupom);
    // Appends a dated entry to the row's errors.
    void doGravarErro(int AId, const QString& AErro);
    // Records a failed attempt at the sale's document (refused, or stopped before it was sent)
    // with its reason and, when the attempt had a row (`aIdNFCe`), its series and number; on the
    // NFC-e connection, committed at once, so the closing's rollback keeps it. Never raises:
    // the failure itself is what the caller reports.
    void GravaFalhaEmissao(int aVenda, int aIdNFCe, const QString& aMotivo, int aStatus = -1);
    // The station goes offline with that justification (TIPO_ENVIO 1, start time, text).
    void DoAjustaIniMotivoOffline(const QString& aMensagem);
    void doGravaChaveSubstituta(int aIdNFCe, const QString& aChave);
    // Marks an offline row whose authorisation attempt failed (cstat -1).
    void doGravarStatusConsultaOfflinePorId(int aIdNFCe);
    void doGravarAutorizacaoOFFLINE(int IdNFCe, int NumeroNFCe, int Venda, const QString& AChave,
                                    const QString& ANumeroProtocolo, const QDateTime& ADataHoraRecto, const QString& AXML,
                                    int AStatus, const QString& AMensagem);
    // Issues the sale's current row offline (signed, stored "Offline", not sent); a row it
    // replaces gets its key as `chave_substituta`. Failures raise.
    void doEnviarNFCeOffLine(int aNumeroVenda, int aIdNFCeSubstituida);
    // The same for one given row of the sale (the edit screen regenerates the row it edited).
    void doEnviarNFCeOffLineDaLinha(int aNumeroVenda, int aIdNFCe);

    // ---- online sending ----
    // Issues the sale's NFC-e online (aReenvio: the document the component holds is sent
    // again). A normal return leaves the sale with an authorised, pending-plus-offline or
    // offline document; every other outcome raises.
    void doEnviaNFCeNormal(int aNumeroVenda, bool aReenvio);
    // 0 authorised (100/150), 3 in processing (105), 1 anything else or no answer.
    int RetornaConsultaNFCeNaSefaz();
    bool IsNFCeAutorizadaPorChave(const QString& Chave);
    // The answer of the last protocol query (empty when it got none).
    const TRetConsultaNFCe& UltimaConsulta() const { return FUltimaConsulta; }
    void doGravarAutorizacaoPeloId(int IdNFCe, int NumeroNFCe, int Venda, const QString& AChave,
                                   const QString& ANumeroProtocolo, const QDateTime& ADataHoraRecto, const QString& AXML,
                                   int AStatus, const QString& AMensagem);
    void DoAjustaFormaFiscalPixEstatico(int aVenda);
    // Rows whose request may have reached the authority ("EM ABERTO" with signed XML), of one
    // sale (its re-close) or (0) of all (the start): queried; authorised ones are recorded; a
    // number the authority does not hold once its processing window has passed is voided. For
    // one sale anything else becomes pending with an offline document in its place. At the
    // start, numbers taken by a closing that never stored its XML are voided too (or given back
    // when they are the last ones). True when the sale now has its document.
    bool doRegularizaNFCeEmEnvio(int aVenda = 0);
    // Whether the processing window of the row's last request has passed (kJanelaSefazSegundos).
    bool IsJanelaEncerrada(int aIdNFCe);
    // Voids the row's number at the authority and marks it "Inutilizada".
    void InutilizaNumero(int aIdNFCe, const QString& aJustificativa);
    // The stored offline document sent for authorisation.
    void doAutorizarNFCePosOffline(const QString& Chave, int Venda);
    // The component's status change (progress texts; idle closes the window).
    void ZOReNFCeStatusChange();

    // ---- CFOP summary ----
    // The month's item values per CFOP of the production NFC-e of a status (1 "Autorizada" and
    // "Offline", any other "Cancelada") read from their stored XML, replacing that month's
    // stored NFC-e rows of the status. Another thread passes its own connection.
    void doProcessaApuracaoCFOP(int aMes, int aAno, int aStatus, QSqlDatabase db = QSqlDatabase());

    // ---- cancellation and voiding ----
    void doCancelaNFCe(const QString& Chave, const QString& Justificativa, int IdNFCe);
    void doCancelaNFCeSubstiticao(const QString& aChaveCancelada, const QString& aChaveSubstituta,
                                  const QString& aJustificativa, int aIdNFCe);
    void doEnviaInutilizacao(const QString& Justificativa, int Ano, int Serie, int NumeroInicial, int NumeroFinal);
    void doGravarEvento(int IdNFCe, const QString& ATipo, const QString& ADescricao, int ASequencia,
                        const QDateTime& ADtHrEvento, const QDateTime& ADtHrProtocolo, const QString& AProtocolo,
                        int AStatus, const QString& AMotivo, const QString& AObservacao, const QString& AXML);
    void doGravarCancelamento(int IdNFCe);
    // Records a cancellation of this key that the authority registered but the database did not
    // take (kept on disk by the cancellation); false when none is kept. Runs before every query
    // and cancellation of the key.
    bool GravaCancelamentoGuardado(const QString& aChave);
    void doGravarInutilizacao(int AAno, int ANumInicial, int ANumFinal, int ASerie, const QString& AJustificativa,
                              const QString& AProtocolo, const QDateTime& ADtHrProtocolo, const QString& AXML);

    // The receipt print of the loaded document (the NFC-e receipt layouts); false when none
    // is installed.
    std::function<bool(bool aEscpos)> ConfiguraImpressao;
    std::function<void(bool aViaConsumidor)> ImprimeDocumento;
    // The stored NFC-e with that key e-mailed with its XML and receipt PDF (the receipt layouts).
    std::function<void(const QString& aChave, const QString& aEmailDest, const QString& aEmailCopia)> EnviaNFCePorEmail;
    void DoEnviaNFCePorEmail(const QString& aChave, const QString& aEmailDest, const QString& aEmailCopia);

    // The requests to the tax authority (its web services unless replaced).
    iTransmissorNFCe& Transmissor();
    void DefineTransmissor(std::unique_ptr<iTransmissorNFCe> aTransmissor);
    virtual bool IsExisteConexaoInternet();

    // The station's NFC-e settings (Config.ini, section "NFCE"); a test station may answer
    // its own.
    virtual int LeInteger(const QString& Secao, const QString& Campo, int Padrao);
    virtual QString LeString(const QString& Secao, const QString& Campo, const QString& Padrao);
    virtual bool LeBoolean(const QString& Secao, const QString& Campo, bool Padrao);
    virtual void GravaString(const QString& Secao, const QString& Campo, const QString& Valor);
    // A secret of Config.ini, deciphered.
    virtual QString LeSegredo(const QString& Secao, const QString& Campo);
    // Whether the tax-reform groups are computed: normal regime after 2025 with
    // GERAL/RPA_REFORMA_TRIBUTARIA on, or GERAL/FORCA_REFORMA_TRIBUTARIA.
    virtual bool IsPreencheTagsRTC();

    // Progress texts of a conversion (the sending window shows them).
    std::function<void(const QString&)> OnMensagemStatus;
    // The environment label the progress window shows beside the texts (empty while filling).
    QString AmbienteStatus;
    // Closes the progress window after a failure.
    std::function<void()> OnFechaStatus;

    // ---- state of the last conversion / load ----
    TVendaNFCe qryVenda;
    std::vector<TPagamentoNFCe> qryPagamentos;
    std::vector<TItemVendaNFCe> cdsItemVenda;
    QVariantMap qryNFCe;
    std::vector<nfce::TLinhaNFCe> qryNFCeItem;
    std::vector<QVariantMap> qryNFCeEvento;
    TTotalizadores FTotalizadores;
    int FItensElegiveis = 0;
    int FCRT = 0;  // the company's tax regime, read with the sale
    // Whether the last filling took the rows the conversion had just written instead of
    // reading them back.
    bool FPreencheuDasLinhasGravadas = false;
    bool FNFCePendente = false;
    int FTentativas = 0;

    QSqlDatabase ConexaoNFCe();
    // A request of this station is being made (the windows meanwhile keep painting).
    bool IsEmRequisicao() const { return FEmRequisicao.load(); }

protected:
    void MensagemStatus(const QString& texto);
    // The next number of the company over (ambiente, serie) with the floor, inside the caller's
    // transaction on `db`, under the series' lock.
    int ProximoNumero(QSqlDatabase db, int ambiente, int serie);
    // The company's sequence of (ambiente, serie) with the floor of the settings (0: none).
    struct TNumeracao {
        int Empresa = 0, Ambiente = 0, Serie = 0, Piso = 0;
        QVariantList Trava() const;    // the values of the series' lock
        QVariantList Valores() const;  // the values of the next number's expression
    };
    TNumeracao Numeracao(int ambiente, int serie);
    // The new row's id; with `linha`, the row as stored with its row version under "xmin";
    // with `numeracao`, its number the next of that sequence (its lock held by the caller).
    int InsereCabecalho(QSqlDatabase db, const QVariantMap& valores, QVariantMap* linha = nullptr,
                        const TNumeracao* numeracao = nullptr);
    // The rows a conversion wrote, as a read of them returns them, and what shows they are
    // still the stored ones: the row version of the header (every row of the document was
    // written by one transaction) and the tables' description.
    struct TLinhasGravadas {
        int Id = 0;
        QString Versao;
        QString Catalogo;
        QVariantMap Cabecalho;
        std::vector<nfce::TLinhaNFCe> Itens;
    };
    // Writes the items with their taxes and the header's totals. Within the conversion
    // (`conversao`: the taxes and totals already made and written with the header, whose row is
    // in its Cabecalho with the row version under "xmin") only the items, and their rows as a
    // read returns them (left empty when that cannot be known for sure).
    void InsereItens(QSqlDatabase db, int IdNFCe, TLinhasGravadas* conversao = nullptr);
    void CalculaItensETotais();
    // The header's total columns and their values from FTotalizadores.
    std::vector<std::pair<QString, QVariant>> ColunasTotais() const;
    void GravaTotais(QSqlDatabase db, int IdNFCe);
    // What a read of the sale also asks the server, in the same round trip: whether the rows a
    // conversion wrote are still the stored ones, and the mark of the company's certificate.
    struct TConferenciaVenda {
        const TLinhasGravadas* Gravadas = nullptr;
        bool Certificado = false;
        // The answers, when the sale's row came.
        bool Respondida = false;
        int UltimoId = 0;
        bool Iguais = false;
        QString MarcaCertificado;
    };
    // The filling's rows: the conversion's own when the read of the sale found nothing changed
    // them since, else read.
    int CarregaLinhasDaEmissao(int aVenda, const TConferenciaVenda& aConferencia);
    // The sale and its payments, and with `aLinhas` its lines (cdsItemVenda, which only the
    // conversion uses; left as they are without).
    void CarregaVenda(int Venda, bool aLinhas, TConferenciaVenda* aConferencia = nullptr);
    // With `abertura`, sent behind the statement that opens the caller's transaction.
    void AtualizaFormasPagamento(QSqlDatabase db, int EncerraVenda, const QString& abertura = QString());
    // One pass of an apportionment (common scheme); `coluna` picks the line's column.
    Currency Rateia(Currency A, Currency TotalItens, bool guarda, Currency TItemVendaNFCe::*coluna);
    // With `aConferirNoPreenchimento`, a source already read for the same settings is taken as
    // it is and the filling's read of the sale brings its mark (ConfereCertificado).
    void ConfiguraNFCe(bool aConferirNoPreenchimento);
    void ConfiguraCertificado(const TConfigNFCe& n, bool aConferirNoPreenchimento);
    // Before the document is signed: the source read again when the company row's mark is not
    // the one it was read with (or the filling could not tell).
    void ConfereCertificado();
    void CarregaXMLNoComponente(QSqlQuery& q);
    // The status columns of the row whose `colunaOnde` (a fixed column name) equals the value;
    // the number of rows changed.
    int AtualizaStatus(const QString& colunaOnde, const QVariant& valorOnde, const QString& ASituacao, const QString& AChave,
                       const QString& ANumeroProtocolo, const QDateTime& ADataHoraRecto, const QString& AXML, int AStatus,
                       const QString& AMensagem, double AValorCupom);
    TNFe& NotaAtual();
    void FechaStatus();
    enum class TSituacaoSefaz { Autorizada, EmProcessamento, NaoConsta, Outra, Falhou };
    // The component's document asked at the authority (after `aEsperaMs`); its protocol
    // attached when authorised with its own digest.
    TSituacaoSefaz ConsultaSituacao(int aEsperaMs = 0);
    void GeraAssinaValida(const QString& aTextoGerando, int aNumeroVenda);
    void GravaAutorizacaoDoComponente(int aIdNFCe, int aVenda);
    // How a send ended without an authorisation.
    enum class TFalhaEnvio {
        AntesDoEnvio,  // conversion, filling, rules, signing, schemas: nothing left
        NaoSaiu,       // the transport made no connection
        SemResposta,   // it may have reached the authority
        Respondida,    // the authority answered with a status that authorised nothing
    };
    void ClassificaFalha(int aVenda, int aIdNFCe, const QString& aMensagem, TFalhaEnvio aFalha, int aStatus);
    // Wait, query, and what the answer settles (re-send once after a time-out "not held").
    void DesfechoConsulta(int aVenda, int aIdNFCe, const QString& aMensagem, bool aTimeout);
    // No authorisation now: pending (with an offline document in its place) when a request of
    // it may have reached the authority, else the same row issued offline.
    void DesfechoIncerto(int aVenda, int aIdNFCe, const QString& aMensagem);
    void DesfechoPendente(int aVenda, int aIdNFCe, const QString& aMensagem);
    // The authority holds nothing of the sale's current row: it is issued offline itself.
    void DesfechoOffline(int aVenda, int aIdNFCe, const QString& aJustificativa);
    void DesfechoDenegada(int aIdNFCe, const QString& aMensagem, int aStatus);
    // The row of this attempt goes (nothing of it at the authority), the failure is recorded
    // for the console and raised.
    [[noreturn]] void DesfechoRecusa(int aVenda, int aIdNFCe, const QString& aMensagem, int aStatus = -1);
    // Marks the row as sent now: key and signed XML kept before the request leaves.
    void GravaEnvio(int aIdNFCe, const QString& aChave, const QString& aXML);
    // A request to the tax authority (`aTrabalho` touches only the component, never the
    // database): on the user-interface thread it runs on a thread of its own while the windows
    // keep painting; the station takes no second request meanwhile.
    void Requisicao(const std::function<void()>& aTrabalho);
    // A request of the current document may have reached the authority (set by a send that got
    // no answer; cleared when the sale's first attempt starts).
    bool FPodeTerChegado = false;
    void DesfechoAutorizadaAposConsulta(int aVenda, int aIdNFCe);
    bool AproveitaAutorizada(int aVenda);
    void EnviaCancelamento(bool aSubstituicao, const QString& aChave, const QString& aChaveSubstituta,
                           const QString& aJustificativa, int aIdNFCe);
    void GravaCancelamento(int aIdNFCe, const QString& aTipo, const QDateTime& aMomento, const QDateTime& aDhRegEvento,
                           const QString& aProtocolo, int aStatus, const QString& aMotivo, const QString& aJustificativa,
                           const QString& aXML);
    TRetConsultaNFCe FUltimaConsulta;
    // The row the document is made from: the sale's current one unless a row was named.
    int IdNFCeDaEmissao(int aVenda);
    int FIdNFCeEmissao = 0;
    void PreencheICMSNormal(TICMS& icms, const QString& cst, const nfce::TLinhaNFCe& r);
    void PreenchePISCOFINS(TImposto& imp, const QString& pis, const QString& cofins, const nfce::TLinhaNFCe& r);
    void PreencheIBSCBS(TIBSCBS& g, const nfce::TLinhaNFCe& r);

private:
    std::atomic<bool> FEmRequisicao{false};
    std::atomic<bool> FForaDaTela{false};
    QString FConexaoNFCe;
    std::unique_ptr<TZOReNFe> FZOReNFCe;
    std::unique_ptr<TEventoNFe> FEventoNFe;
    std::unique_ptr<iTransmissorNFCe> FTransmissor;
    TNFe* FObjNFCe = nullptr;
    QByteArray FMarcaCertificado;
    // The certificate's source as last read and the settings it was read for.
    struct TOrigemCertificado {
        int Tipo = 0, Empresa = 0;
        QString Certificado, Senha;
        bool operator==(const TOrigemCertificado&) const = default;
    };
    std::optional<TFonteCertificado> FFonteCertificado;
    TOrigemCertificado FOrigemCertificado;
    bool FCertificadoAConferir = false;
    std::optional<QString> FMarcaCertificadoLida;  // by the filling's read of the sale
    TLinhasGravadas FLinhasGravadas;
    // nfce_item's columns as the conversion writes them, and the description they were
    // taken from; none when a read of the rows could give anything else.
    std::vector<nfce::TColunaLida> FColunasItem;
    QString FCatalogoItem;
    bool FColunasItemLidas = false;
    void LeColunasItem(QSqlDatabase db);
};

// The checkouts' face of a station (see iEmissorNFCe). Removing the sale's rows after a failed
// closing keeps every document that may have reached the tax authority.
class TEmissorNFCeEstacao : public vendas::iEmissorNFCe {
public:
    explicit TEmissorNFCeEstacao(TdmNFCeDados& aEstacao) : FEstacao(aEstacao) {}
    void doEnviaNFCeNormal(int aNumeroVenda, bool aReenvio) override { FEstacao.doEnviaNFCeNormal(aNumeroVenda, aReenvio); }
    void doVendaToNFCe(int aVenda, int aTipoEmissao) override { FEstacao.doVendaToNFCe(aVenda, aTipoEmissao); }
    void doEnviarNFCeOffLine(int aNumeroVenda, int aIdNFCeSubstituida) override {
        FEstacao.doEnviarNFCeOffLine(aNumeroVenda, aIdNFCeSubstituida);
    }
    bool IsNFCePendente() override { return FEstacao.FNFCePendente; }
    void doExcluiNFCe(int aVenda) override { FEstacao.doExcluiNFCeNaoEnviada(aVenda); }
    bool doConfiguraImpressao(bool aEscpos) override {
        return FEstacao.ConfiguraImpressao ? FEstacao.ConfiguraImpressao(aEscpos) : false;
    }
    void ImprimeNFCe(bool aViaConsumidor) override {
        if (FEstacao.ImprimeDocumento) FEstacao.ImprimeDocumento(aViaConsumidor);
    }
    void FechaStatusEnvio() override {
        if (FEstacao.OnFechaStatus) FEstacao.OnFechaStatus();
    }
    bool IsVendaJaPossuiCupom(int aIdVenda) override { return FEstacao.IsVendaJaPossuiCupom(aIdVenda); }
    void doCarregarXMLNFeFromDBPorVenda(int aVenda) override { FEstacao.doCarregarXMLNFeFromDBPorVenda(aVenda); }

private:
    TdmNFCeDados& FEstacao;
};

class TdmNFCe : public TdmNFCeDados, public TEmissorNFCeEstacao, public TModuloUnico<TdmNFCe> {
public:
    static constexpr const char* NomeModulo = "TdmNFCe";
    TdmNFCe();
    ~TdmNFCe() override;

    // The reminder question about NFC-e in situation "Pendente" or "Offline"; empty when there
    // are none.
    QString doVerificaExistenciaNFCeOFFLINEPendente();
};

inline TdmNFCe& dmNFCe() { return TdmNFCe::Instancia(); }

}  // namespace zunfo
