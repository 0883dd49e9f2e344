#pragma once
// TdmNFe: the NF-e (model 55) data module, created once by the program block after the
// connection and the company record (global dmNFe). It owns the invoice component, keeps the
// rows of the current note (qryNFe) with its items and linked coupons, numbers new notes and
// builds their access keys, fills the component's document from the stored rows, sends it
// and records every outcome in the `nfe` row.
//
// The work lives in TdmNFeDados so that a test's simulated station (or a second station on its
// own connection) can own one; TdmNFe is the program's single instance of it.
//
// Rows are read and written on the station's connection (the main one unless another is
// named). A new note takes its number inside the transaction that inserts it, under a lock per
// model, environment and series, so two stations never store one number.
#include "core/uCurrency.h"
#include "core/uModuloUnico.h"
#include "fiscal/webservices/uRespostaEventoDFe.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace zunfo {

class TNFe;
class TZOReDFeDANFeReport;
class TZOReMailSmtp;
class TZOReNFe;
struct TEmpresa;

// Section "NFE" of Config.ini: every key with its default. The certificate password is read
// through the program's cipher (a value still stored plain is read too).
struct TConfigNFe {
    QString VERSAO_NFE;
    int AMBIENTE = 0;
    int SERIE = 0;
    int SERIE_INICIAL = 0;
    int NUMERO_INICIAL = 0;
    QString UF_OCORRENCIA;
    QString MUNICIPIO_OCORRENCIA;
    int TIPO_ENVIO = 0;
    QString JUSTIFICATIVA;
    QString DATA_HORA_JUSTIFICATIVA;
    int TIPO_CERTIFICADO = 0;
    QString CERTIFICADO;
    QString SENHA_CERTIFICADO;
    int SSL_LIB = 0;
    int SSL_TYPE = 0;
    int TIMEOUT = 5000;
    int AGUARDA_CONSULTA = 3000;
    // The settings screen writes NUMERO_TENTATIVAS / INTERVALO_TENTATIVAS; they are read when
    // the older keys are missing.
    int TENTATIVAS = 3;
    int INTERVALOR_TENTATIVAS = 3000;
    bool MODO_SINCRONO = true;
    bool GERAR_TAG_ICMSST_RETIDO = true;
    int ORIENTACAO = 0;
    QString LOGOMARCA;
    bool EXIBIR_DANFE = false;
    bool EMAIL_AUTOMATICO = false;
    bool COPIA_EMAIL = false;
    QString EMAIL_EMPRESA;
    bool EXIGE_RESPONSAVEL_TECNICO = false;
    bool AGRUPAR_ITENS = false;
    QString DIRETORIO_SCHEMAS;  // default: Schemas/NFe in the program folder
};

// What the DANFE prints of report templates use, as the last configuration chose it.
struct TConfigDANFeNFe {
    bool Paisagem = false;
    // DANFeRetrato.xml, DANFePaisagem.xml or their _2019 variants in DOCUMENTOS/REPORT, else the
    // built-in template of the DANFE component (":/danfe/<name>")
    QString ArquivoDANFE;
    QString ArquivoEvento;        // EVENTOS.xml
    QString ArquivoInutilizacao;  // INUTILIZACAO.xml
    QString PastaPDF;
    QString Logo;
    QString Sistema = QStringLiteral("ZUNFO");
    QString Site = QStringLiteral(" ");
    double Margem = 0;
    bool MostraSetup = true;
    int CasasDecimaisQuantidade = 3;
    int CasasDecimaisValorUnitario = 3;
    QString MascaraQuantidade = QStringLiteral(",0.000");
    QString MascaraValorUnitario = QStringLiteral(",0.000");
    bool MostraPreview = false;
};

// The always-active aggregates of the open item list.
struct TAgregadosNFeItem {
    Currency SUM_VL_PRODUTO, SUM_VL_TRANSPARENCIA, SUM_VL_FRETE, SUM_VL_OUTROS, SUM_VL_DESCONTO, SUM_VL_SEGURO;
    Currency SUM_VL_TOTAL;  // vl_total + vl_frete + vl_seguro + vl_outros
    Currency SUM_VL_ICMS, SUM_VL_PIS, SUM_VL_COFINS, SUM_VL_BASE_ICMS, SUM_VL_ICMS_SN;
};

// The last correction letter of a note.
struct TCCeUltima {
    int Sequencia = 0;
    QString Texto;
};

// What the authority answered to one event of the note (cancellation, correction letter).
struct TRespostaEventoNFe : TRespostaEventoDFe {
    bool Enviado = false;  // false: the batch itself was refused (its status and reason above)
    qint64 Lote = 1;
};

using TRespostaInutilizacaoNFe = TRespostaInutilizacaoDFe;

// How a failed sending is settled, in the order the message is tested.
enum class TFalhaEnvioNFe { EmProcessamento, ConsumoIndevido, ServicoParalisado, ErroInternoSefaz, Timeout, Duplicidade, Generica };

class TdmNFeDados {
public:
    // `conexao`: the name of the station's own connection, cloned from the main one on first
    // use; empty for the main connection itself.
    explicit TdmNFeDados(const QString& conexao = QString());
    virtual ~TdmNFeDados();
    TdmNFeDados(const TdmNFeDados&) = delete;
    TdmNFeDados& operator=(const TdmNFeDados&) = delete;

    QSqlDatabase Conexao();

    // ---- the note's business key, numbering and access key ----
    // The one text that ties a note to its items and coupons: number, series and environment
    // with a separator ("15-1-0"), so (1, 11) and (11, 1) never meet.
    // Unique across the companies, which each number their own notes.
    static QString IdNota(int aNumero, int aSerie, int aAmbiente, int aEmpresa);
    // The series raised to "SERIE_INICIAL" when that is above 0 and the series below it.
    int SerieNota(int aSerie);
    // The next number of (series, environment) with the starting-number floor. Run inside the
    // transaction that inserts the note (GravarNovaNFe does), it holds the series' lock until
    // the commit.
    int GerarNumeroNota(int Serie, int Ambiente);
    int doUltimaNFe(int aSerie);
    // ACodigo: -2 writes zeros, -1 and 0 draw a code, below -2 raises.
    static QString GerarChave(int AUF, const QDateTime& ADataEmissao, const QString& ACNPJ, int ASerie, int ANumero,
                              int AtpEmi, int ACodigo, int AModelo);
    // A random numeric code from the cryptographic generator, never a forbidden value nor the
    // document number.
    static int CodigoNumerico(int aNumero);
    // Inserts a new note: `valores` holds its columns (serie, ambiente and the rest); inside one
    // transaction the series is settled, the number taken, the numeric code drawn when missing,
    // the key and `id_nota` built. The new row's id; `valores` gets numero, chave_acesso,
    // codigo_numerico and id_nota.
    int GravarNovaNFe(QVariantMap& valores);
    // The same inside the caller's transaction on Conexao(), which holds the series' lock
    // until it commits.
    int InsereNovaNFe(QVariantMap& valores);

    // ---- statements ----
    // Values bind by position (a list) or to the first parameter (one non-empty value). True
    // when a row was affected; false on any failure, without a message.
    bool ExecuteQuery(const QString& Sql, const QVariant& Parametros = QVariant());
    // The rows of a select bound the same way; false, and no rows, on any failure.
    bool ExecuteQueryConsulta(const QString& Sql, const QVariant& Parametros, std::vector<QVariantMap>& Linhas);
    static bool ValueIn(int Value, std::initializer_list<int> Values);

    // ---- datasets ----
    // The current note (every column of `nfe` plus situacao2); empty when none.
    QVariantMap qryNFe;
    // The open items (product's fuel and benefit columns and the tributable unit code read-only)
    // and linked coupons of one note, and the events and voided ranges.
    std::vector<QVariantMap> cdsNFeItem;
    std::vector<QVariantMap> cdsNFeCupom;
    std::vector<QVariantMap> qryNFeEvento;
    std::vector<QVariantMap> qryNFeInutilizacao;
    // Makes the note with that id current (qryNFe); false when there is none. Runs
    // qryNFeAfterScroll.
    bool PosicionarNFe(int aId);
    // Every note, newest first (the console's list).
    std::vector<QVariantMap> ListarNFe();
    void AbrirItens(const QString& aIdNota);
    void AbrirCupons(const QString& aIdNota);
    void AbrirEventos(int aIdNFe);
    void AbrirInutilizacoes();
    TAgregadosNFeItem Agregados() const;
    // The field's display text ("000000" numbers, "dd/mm/yyyy hh:mm:ss" dates, "R$" amounts,
    // "#0.000" quantities); other fields as text.
    static QString FormatoExibicao(const QString& aCampo, const QVariant& aValor);
    // An item applied back: inserted when it has no id (the id comes back in the row), else
    // updated by its id (never its note nor its GTIN). A failure shows "ERRO" with the
    // database's message and gives false.
    bool GravarItem(QVariantMap& aLinha);
    bool ExcluirItem(int aId);
    // The item row locked for the caller's transaction (FOR UPDATE NOWAIT); a row another
    // station holds shows "ERRO" with the database's message and gives false.
    bool BloquearItem(int aId);
    // The same for a linked coupon.
    bool GravarCupom(QVariantMap& aLinha);
    bool ExcluirCupom(int aId);
    // The classification row of a code (qryReformaTributaria); empty when none.
    QVariantMap ReformaTributaria(const QString& aCClassTrib);
    // After every move of qryNFe (the console enables its actions).
    std::function<void()> OnNFeAfterScroll;
    void qryNFeAfterScroll();

    // ---- the invoice component ----
    TZOReNFe& ZOReNFe();
    // The DANFE of report templates, linked by its owner; none until then.
    TZOReDFeDANFeReport* ZOReNFeDANFEFR() const { return FDANFE; }
    // The mail component the invoice component sends its e-mails through.
    TZOReMailSmtp& ZOReMail();
    void SetZOReNFeDANFEFR(TZOReDFeDANFeReport* aDANFE);
    // Applies section "NFE", the folders and the certificate to the component. Everything that
    // can fail is read and made first; a failure raises and changes nothing.
    void ConfigurarNFe();
    TConfigNFe LeConfigNFe();
    const TConfigDANFeNFe& ConfigDANFE() const { return FConfigDANFE; }
    // After every configuration, with the DANFE settings: the program block applies the
    // templates and masks to its DANFE of report templates.
    std::function<void(const TConfigDANFeNFe&)> OnConfigurarDANFE;

    // ---- filling the document ----
    // The component's only document, filled from the current note and its rows (not
    // generated). Errors reach the caller.
    void PreencherNota();

    // ---- sending and status ----
    void EnviarNotaNormal();
    void ConsultaNFeDuplicada(const QString& AIdNota, int AId);
    void ConsultarNFe(const QString& Chave);
    void CarregarXMLNFeFromDB(const QString& AIdNota);
    bool GravarStatus(const QString& ASituacao, int AIdNota, const QString& AChave, const QString& ANumeroProtocolo,
                      const QDateTime& ADataHoraRecto, const QString& AXML, int AStatus, const QString& AMensagem);
    bool GravarAutorizacao(int AIdNota, const QString& AChave, const QString& ANumeroProtocolo,
                           const QDateTime& ADataHoraRecto, const QString& AXML, int AStatus, const QString& AMensagem);
    bool GravarDenegacao(int AIdNota, const QString& AChave, const QString& ANumeroProtocolo,
                         const QDateTime& ADataHoraRecto, const QString& AXML, int AStatus, const QString& AMensagem);
    bool GravarXML(int AId, const QString& AXML, const QString& ASituacao);
    void doTrataNFeAutorizada(int aCstat);
    void doTrataNFeDenegada(int aCstat);
    void doTrataNFeRetornoDesconhecido();
    void doTrataNFeEmProcessamento();
    void doTrataErroConsumoIndevido();
    void doTrataErroServicoParalisado();
    void doTrataErroInternoSefaz(const QString& aMensagem);
    void doTrataErroTimeout();
    void doTrataErroDuplicidade(const QString& aMensagem);
    void doTrataErroGenerico(const QString& aMensagem);
    // The failure's text (upper-cased for the tests) against the fixed phrases, then the fiscal
    // error table of model 55; `aPendente`: the request may have reached the authority.
    static TFalhaEnvioNFe ClassificaFalhaEnvio(const QString& aMensagem, bool aPendente);
    // The component's status change: progress texts; idle closes the window.
    void ZOReNFe1StatusChange();
    // The progress window (environment text, message) and its closing; the program block
    // installs TfrmStatusEnvio.
    std::function<void(const QString& aAmbiente, const QString& aMensagem)> OnMensagemStatus;
    std::function<void()> OnFechaStatus;
    // After an authorisation: the DANFE preview of the collection (installed with the DANFE
    // prints; unset, nothing is printed), then the note's e-mail when EMAIL_AUTOMATICO is on.
    std::function<void()> ImprimirDANFE;

    // ---- events, voided ranges and e-mail ----
    // The row "Cancelada" and offline; false (after an "ERRO") when no row changed.
    bool GravarCancelamento(int AIdNota);
    // One nfe_evento row; a failure shows "ERRO" with the database's message.
    bool GravarEvento(int AIdNota, const QString& ATipo, const QString& ADescricao, int ASequencia,
                      const QDateTime& ADtHrEvento, const QDateTime& ADtHrProtocolo, const QString& AProtocolo, int AStatus,
                      const QString& AMotivo, const QString& AObservacao, const QString& AXML);
    bool GravarInutilizacao(int AAno, int ANumInicial, int ANumFinal, int ASerie, const QString& AJustificativa,
                            const QString& AProtocolo, const QDateTime& ADtHrProtocolo, const QString& AXML);
    // The cancellation's state and event written together, or neither (raises).
    void GravaCancelamentoCompleto(int AIdNota, const QDateTime& AMomento, const TRespostaEventoNFe& r,
                                   const QString& AJustificativa);
    // A cancellation the authority registered that the database did not take is kept on disk
    // and recorded by the next query or cancellation of the key; true when one was recorded.
    bool GravaCancelamentoGuardado(const QString& AChave);
    // After a cancellation: the document as the authority now knows it stored in the row.
    // Raises "ERRO AO ADICIONAR PROTOCOLO: " + the reason.
    void AdicionarEventoCancelamento(int AId, const QString& AIdNota);
    TCCeUltima GetCCETextoUltima(int AIdNota);
    // The XML of the note's latest event of that type; none raises "Evento não possui XML !".
    QString doRetornaXMLEvento(int aIdNota, const QString& aTipo);
    // Prints the note's latest event of that type; a failure shows "ERRO".
    void doCarregaXMLEvento(int aIdNota, const QString& aTipo);
    // One event of the current note (cancellation or correction letter) to the authority: its
    // stored XML loaded, the event built in batch 1 and sent. A batch refused comes back with
    // Enviado false; a failure to load or reach the authority raises.
    TRespostaEventoNFe EnviaEvento(bool aCancelamento, const QDateTime& aMomento, int aSequencia, const QString& aTexto);
    TRespostaInutilizacaoNFe EnviaInutilizacao(int aAno, int aSerie, int aNumInicial, int aNumFinal,
                                               const QString& aJustificativa);
    // A cancellation kept on disk for the key recorded, the row's XML brought up to date and the
    // operator told; false when none was kept.
    bool RegravaCancelamentoGuardado(const QString& AChave, int AId, const QString& AIdNota);
    // The screens' steps on the current note, telling the outcome by the dialogs:
    // the cancellation (true when it was accepted and recorded);
    bool CancelarNFe(const QString& AJustificativa);
    // the correction letter (true when the screen closes);
    bool EnviarCartaCorrecao(int ASequencia, const QString& ACorrecao);
    // the voiding of model-55 numbers (true when recorded).
    bool InutilizarNumeracaoNFe(int AAno, int ANumInicial, int ANumFinal, int ASerie, const QString& AJustificativa);
    // The station's mail settings into the mail component; false when one is missing.
    virtual bool ConfiguraEmail();
    static QString GetAssuntoMensagem(const TNFe& ZOReNFe);
    QString GetMensagemEmail(const TNFe& ZOReNFe, const QString& Mensagem);
    // The phone as the e-mail's signature writes it.
    static QString FormataTelefoneEmail(const QString& aFone);
    // The note's XML and DANFE to the recipient (raises on failure; success is shown).
    virtual void EnviarEmailAutomatico(const QString& AIdNota, const QString& AEmailDest, const QString& AEmailTransp,
                                       const QString& Mensagem);

    // ---- from a sale ----
    // A new note "Em Digitação" with the sale's customer as recipient; raises "Erro ao gravar
    // NF-e:\r\n..." and writes nothing on failure.
    void doVendaToNFe(int ANumeroVenda);

    // ---- CFOP summary ----
    void doProcessaApuracaoCFOP(int aMes, int aAno, int aStatus, QSqlDatabase db = QSqlDatabase());

    // ---- the station's settings and company; a test station may answer its own ----
    virtual int LeInteger(const QString& Secao, const QString& Campo, int Padrao);
    virtual QString LeString(const QString& Secao, const QString& Campo, const QString& Padrao);
    virtual bool LeBoolean(const QString& Secao, const QString& Campo, bool Padrao);
    virtual QString LeSegredo(const QString& Secao, const QString& Campo);
    virtual TEmpresa DadosEmpresa();
    virtual bool IsPreencheTagsRTC();
    // The station's internet probe.
    virtual bool IsExisteConexaoInternet();

protected:
    // One statement with bound values; the rows changed, or -1 with the database's text.
    int Executa(const QString& Sql, const QVariant& Parametros, QString& aErro);
    void MensagemStatus(const QString& texto);
    void FechaStatus();
    QString TextoAmbiente();
    // Number and series of the component's first document ("Número: ...\rSérie: ...").
    QString NumeroSerie();
    TNFe& PrimeiraNota();
    // The outcome of a protocol query of the loaded document (both queries).
    struct TConsulta {
        int cStat = 0;
        QString xMotivo, nProt, chave;
        QDateTime dhRecbto;
        int tpAmb = 0;
    };
    TConsulta ConsultaProtocolo();
    // 217 leaves the note "Timeout" while the authority's processing window of its last request
    // has not passed: it may still register it.
    void RegistraConsulta(int aId, const TConsulta& c, bool aPorChave);
    // The note recorded as sent ("Timeout" with its key, signed XML and the moment) before the
    // request leaves; false when it is no longer "Em Digitação" in the database.
    bool RegistraEnvio(int aId, const QString& aChave, const QString& aXML);
    // "Em Digitação" as before a send the authority answered without using the note.
    void VoltaParaDigitacao(int aId, const QVariant& aXML, const QVariant& aChave);
    bool IsJanelaEncerrada(int aId);
    void ConfiguraCertificado(const TConfigNFe& n);

private:
    QString FConexao;
    std::unique_ptr<TZOReMailSmtp> FZOReMail;  // outlives the component that points at it
    std::unique_ptr<TZOReNFe> FZOReNFe;
    TZOReDFeDANFeReport* FDANFE = nullptr;
    TConfigDANFeNFe FConfigDANFE;
    QByteArray FMarcaCertificado;
};

class TdmNFe : public TdmNFeDados, public TModuloUnico<TdmNFe> {
public:
    static constexpr const char* NomeModulo = "TdmNFe";
    TdmNFe() = default;
};

inline TdmNFe& dmNFe() { return TdmNFe::Instancia(); }

}  // namespace zunfo
