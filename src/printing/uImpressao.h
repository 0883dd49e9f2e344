#pragma once
// The printing service: every operational print that is not a report template is built here
// as text in the print tag language, one buffer entry per line, and stored as one row of the
// print queue (fila_impressao) for the station that owns the printer, whose worker prints it.
//
// A service object is made for one print and dropped: TImpressaoEscPos::New() gives it as
// iImpressao, every operation returns the object so a producer is one chain of calls ending
// in DoGravaFilaImpressao. Its statements run on the printing connection of the calling
// thread, never on the screens' connection. Every operation re-raises a failure with its own
// name in brackets, so a message shows the path it came through.
#include "printing/uFilaImpressao.h"

#include <QHash>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class QSqlQuery;

namespace zunfo {

class TZORePosPrinter;
class Exception;

// Who started the current print; selects the queue's acao and the waiter-app item filter.
enum class TTipoImpressao { tiNone, tiLoopMobile, tiAcaoManual };

class iImpressao;
using iImpressaoPtr = std::shared_ptr<iImpressao>;

class iImpressao {
public:
    virtual ~iImpressao() = default;

    virtual iImpressaoPtr DoImprimeTicket(int aVenda, int aImpressoraPai, int aImpressoraTicket) = 0;
    virtual iImpressaoPtr DoImprimePreConta(int aVenda, int aImpressora, int aUsuario) = 0;
    virtual iImpressaoPtr DoImprimeContaMesaComanda(int aVenda, int aImpressora) = 0;
    virtual iImpressaoPtr DoImprimeBalcao(int aVenda, int aImpressora) = 0;
    virtual iImpressaoPtr DoImprimePDV(int aVenda, int aImpressora) = 0;
    virtual iImpressaoPtr DoImprimeDelivery(int aVenda, int aImpressora) = 0;
    virtual iImpressaoPtr DoImprimeDepartamento(int aVenda, int aImpressora) = 0;
    virtual iImpressaoPtr DoImprimeTeste(int aImpressora) = 0;
    virtual iImpressaoPtr DoImprimeFichaConsumo(int aVenda, int aImpressora) = 0;
    virtual iImpressaoPtr DoImprimeRevisao(int aVenda, int aImpressora) = 0;
    virtual iImpressaoPtr DoImprimePedidoProducao(int aVenda) = 0;
    virtual iImpressaoPtr DoImprimeComprovanteTef(int aIdTransacao, int aImpressora) = 0;
    virtual iImpressaoPtr DoImprimeTextoLivre() = 0;
    virtual iImpressaoPtr DoImprimeItemDaFila(int aId, int aImpressora, const QString& aContedudo) = 0;
    virtual iImpressaoPtr DoImprimePagamentoAnteciado(int aIdAntecipado, int aVenda, int aImpressora) = 0;
    virtual iImpressaoPtr DoProcessaFilaMobile() = 0;
    virtual iImpressaoPtr DoProcessaFilaPreContaMobile() = 0;
    virtual iImpressaoPtr DoProcessaFilaImpressao() = 0;
    virtual iImpressaoPtr DoProcessaFilaTextoLivre() = 0;
    virtual iImpressaoPtr DoProcessaFilaRevisao() = 0;
    virtual iImpressaoPtr DoCabecalhoVenda(const QString& aTitulo) = 0;
    virtual iImpressaoPtr DoCanalVenda() = 0;
    virtual iImpressaoPtr DoCanalDepartamento() = 0;
    virtual iImpressaoPtr DoDetalhesMesaComanda() = 0;
    virtual iImpressaoPtr DoDetalhesDelivery() = 0;
    virtual iImpressaoPtr DoDetalhesBalcao() = 0;
    virtual iImpressaoPtr DoDetalhesPDV() = 0;
    virtual iImpressaoPtr DoDetalhesClienteDelivery() = 0;
    virtual iImpressaoPtr DoDetalhesCliente() = 0;
    virtual iImpressaoPtr DoCabecalhoItens() = 0;
    virtual iImpressaoPtr DoObservacaoIntegracao() = 0;
    virtual iImpressaoPtr DoItensVenda() = 0;
    virtual iImpressaoPtr DoItensFracionadosVenda() = 0;
    virtual iImpressaoPtr DoTotaisVendaMesaComanda() = 0;
    virtual iImpressaoPtr DoTotaisVendaDelivery() = 0;
    virtual iImpressaoPtr DoTotaisBalcaoPDV() = 0;
    virtual iImpressaoPtr DoPagamentosAntecipadoVenda() = 0;
    virtual iImpressaoPtr DoPagamentosDeliveryL() = 0;
    virtual iImpressaoPtr DoCodigoBarrasDelivery() = 0;
    virtual iImpressaoPtr DoPagamentosVenda() = 0;
    virtual iImpressaoPtr DoParcelasCrediario() = 0;
    virtual iImpressaoPtr DoRodapeVenda() = 0;
    // One product voucher for aQuantidade (a whole unit, a fraction or a grouped line).
    virtual iImpressaoPtr DoFichaConsumo(double aQuantidade, const QString& aProduto, const QString& aObservacao) = 0;
    virtual QString DoTextoNegritoCentralizado(const QString& aTexto) = 0;
    virtual iImpressaoPtr DoDetalhesTef() = 0;
    virtual iImpressaoPtr DoDetalhesPagamentoAntecipado() = 0;
    virtual iImpressaoPtr DoCabecalhoRevisao() = 0;
    virtual iImpressaoPtr DoCabecalhoDepartamento() = 0;
    virtual iImpressaoPtr DoCabecalhoItensDepartamento() = 0;
    virtual iImpressaoPtr DoItensDepartamento() = 0;
    virtual iImpressaoPtr DoItensFracionadoDepartamento() = 0;
    virtual iImpressaoPtr DoRodapeDepartamento() = 0;
    virtual iImpressaoPtr DoConsultaImpressora(int aCodigo) = 0;
    virtual iImpressaoPtr DoConsultaImpressoraPorId(int aId) = 0;
    virtual iImpressaoPtr DoConsultaVenda(int aVenda) = 0;
    virtual iImpressaoPtr DoConsultaTextoLivre() = 0;
    virtual iImpressaoPtr DoConsultaPreContaMobile() = 0;
    virtual iImpressaoPtr DoConsultaTransacaoTef(int aId) = 0;
    virtual iImpressaoPtr DoConsultaPagamentoAnteciadoUnico(int aIdAntecipado, int aVenda) = 0;
    virtual iImpressaoPtr DoConsultaItensFichaConsumo(int aVenda) = 0;
    virtual iImpressaoPtr DoConsultaItensPedido(int aVenda) = 0;
    virtual iImpressaoPtr DoConsultaItens(int aVenda) = 0;
    virtual iImpressaoPtr DoConsultaItensFracionados(int aVenda) = 0;
    virtual iImpressaoPtr DoConsultaItensMobile(int aVenda, int aImpressora) = 0;
    virtual iImpressaoPtr DoConsultaItensFracionadosMobile(int aVenda, int aImpressora) = 0;
    virtual iImpressaoPtr DoConsultaItensRevisao(int aVenda, int aImpressora) = 0;
    virtual iImpressaoPtr DoConsultaItensFracionadosRevisao(int aVenda, int aImpressora) = 0;
    virtual iImpressaoPtr DoConsultaFilaTicket(int aVenda, int aImpressora) = 0;
    virtual iImpressaoPtr DoConsultaItensMobileTicket(int aVenda, int aImpressoraPai, int aImpressoraTicket) = 0;
    virtual iImpressaoPtr DoConsultaItensFracionadosMobileTicket(int aVenda, int aImpressoraPai, int aImpressoraTicket) = 0;
    virtual iImpressaoPtr DoConsultaOpcionaisItem(int aVenda, int aItem) = 0;
    virtual iImpressaoPtr DoConsultaCliente() = 0;
    virtual iImpressaoPtr DoConsultaPagamentoAntecipado(int aVenda) = 0;
    virtual iImpressaoPtr DoConsultaPagamento(int aVenda) = 0;
    virtual iImpressaoPtr DoConsultaFichaTecnica(int aVenda, int aItem) = 0;
    virtual iImpressaoPtr DoConsultaCrediario(int aVenda) = 0;
    virtual iImpressaoPtr DoConsultaImpressaoMobile() = 0;
    virtual iImpressaoPtr DoConsultaRevisaoMobile(const QStringList& aCanais) = 0;
    virtual iImpressaoPtr DoMudaTextoLivreParaImpresso(int aId) = 0;
    virtual iImpressaoPtr DoMudaItemMobileParaImpresso() = 0;
    virtual iImpressaoPtr DoMudaItemParaImpressaoErro() = 0;
    virtual iImpressaoPtr DoMudaPreContaParaImpresso(int aVenda, int aUsuario) = 0;
    virtual iImpressaoPtr DoMudaItemRevisaoParaImpresso(int aVenda) = 0;
    virtual iImpressaoPtr DoMudaItemTicketParaImpresso(int aVenda, int aImpressora) = 0;
    virtual iImpressaoPtr DoMudaStatusImpressora(const QString& aStatus, const QString& aPorta, const QString& aEstacao) = 0;
    virtual iImpressaoPtr DoCancelaItensFilaMaximoTentativas() = 0;
    virtual iImpressaoPtr DoCancelaItemFilaImpressao(int aId) = 0;
    virtual iImpressaoPtr DoGravaFilaImpressao(const QString& aStatus, const QString& aErro, const QString& aDescricao, int aVenda) = 0;
    virtual iImpressaoPtr DoGravaErroFilaImpressao(int aId, const QString& aErro) = 0;
    virtual iImpressaoPtr DoAgrupaItens(int aVenda) = 0;
    virtual iImpressaoPtr DoImprimeVenda(int aVenda, int aImpressora) = 0;
    virtual iImpressaoPtr DoImprimir() = 0;
    virtual iImpressaoPtr DoConfiguraImpressora(const QString& aPorta) = 0;
    virtual iImpressaoPtr DoResetaBuffer() = 0;
    virtual iImpressaoPtr DoLinhaEmBranco() = 0;
    virtual iImpressaoPtr DoPulaLinhasFinal(int aQuantidade) = 0;
    virtual iImpressaoPtr DoLinhaSimples() = 0;
    virtual iImpressaoPtr DoLinhaDupla() = 0;
    virtual iImpressaoPtr DoTextoCondensadoCentralizado(const QString& aTexto, QChar aCaractere) = 0;
    virtual iImpressaoPtr DoSalvaBuffer(const QString& aArquivo) = 0;
    virtual iImpressaoPtr DoCarregaBufferImpressora(const QString& aArquivo) = 0;
};

// Config.ini switches the layouts read, anew at each use.
enum class TConfigImpressao {
    ciAgruparItensFechamentoMesa,
    ciAgruparItensFechamentoComanda,
    ciAgrupaValeProdutoBalcao,
    ciAgrupaValeProdutoPDV,
    ciImprimeComposicaoBalcao,
    ciImprimeComposicaoDelivery,
    ciComposicaoDepartamento,
    ciFichaTecnicaDepartamento,
    ciImprimeDetalhesContaBalcao,
    ciImprimeDetalhesContaComanda,
    ciImprimeDetalhesContaDelivery,
    ciImprimeDetalhesContaMesa,
    ciImprimeDuasViasCrediario,
    ciImprimeRevisaoGeral,
    ciImprimeRevisaoBalcao,
    ciTrocaTextoCanalComanda,
    ciMobileGerenciaImpressora,
};
enum class TConfigImpressaoNumero { cnTipoCouvertComanda, cnTipoCouvertMesa, cnRevisaoBalcao, cnPreFechamentoMobile };

class TImpressaoEscPos final : public iImpressao, public std::enable_shared_from_this<TImpressaoEscPos> {
public:
    // Opens the thread's printing connection. A server that cannot be reached shows
    // "Erro de Conexão" and ends the operation silently (EAbort); other failures are raised as
    // "[DoConfigurarConexao] " + message.
    static iImpressaoPtr New();
    ~TImpressaoEscPos() override;

    iImpressaoPtr DoImprimeTicket(int aVenda, int aImpressoraPai, int aImpressoraTicket) override;
    iImpressaoPtr DoImprimePreConta(int aVenda, int aImpressora, int aUsuario) override;
    iImpressaoPtr DoImprimeContaMesaComanda(int aVenda, int aImpressora) override;
    iImpressaoPtr DoImprimeBalcao(int aVenda, int aImpressora) override;
    iImpressaoPtr DoImprimePDV(int aVenda, int aImpressora) override;
    iImpressaoPtr DoImprimeDelivery(int aVenda, int aImpressora) override;
    iImpressaoPtr DoImprimeDepartamento(int aVenda, int aImpressora) override;
    iImpressaoPtr DoImprimeTeste(int aImpressora) override;
    iImpressaoPtr DoImprimeFichaConsumo(int aVenda, int aImpressora) override;
    iImpressaoPtr DoImprimeRevisao(int aVenda, int aImpressora) override;
    iImpressaoPtr DoImprimePedidoProducao(int aVenda) override;
    iImpressaoPtr DoImprimeComprovanteTef(int aIdTransacao, int aImpressora) override;
    iImpressaoPtr DoImprimeTextoLivre() override;
    iImpressaoPtr DoImprimeItemDaFila(int aId, int aImpressora, const QString& aContedudo) override;
    iImpressaoPtr DoImprimePagamentoAnteciado(int aIdAntecipado, int aVenda, int aImpressora) override;
    iImpressaoPtr DoProcessaFilaMobile() override;
    iImpressaoPtr DoProcessaFilaPreContaMobile() override;
    iImpressaoPtr DoProcessaFilaImpressao() override;
    iImpressaoPtr DoProcessaFilaTextoLivre() override;
    iImpressaoPtr DoProcessaFilaRevisao() override;
    iImpressaoPtr DoCabecalhoVenda(const QString& aTitulo) override;
    iImpressaoPtr DoCanalVenda() override;
    iImpressaoPtr DoCanalDepartamento() override;
    iImpressaoPtr DoDetalhesMesaComanda() override;
    iImpressaoPtr DoDetalhesDelivery() override;
    iImpressaoPtr DoDetalhesBalcao() override;
    iImpressaoPtr DoDetalhesPDV() override;
    iImpressaoPtr DoDetalhesClienteDelivery() override;
    iImpressaoPtr DoDetalhesCliente() override;
    iImpressaoPtr DoCabecalhoItens() override;
    iImpressaoPtr DoObservacaoIntegracao() override;
    iImpressaoPtr DoItensVenda() override;
    iImpressaoPtr DoItensFracionadosVenda() override;
    iImpressaoPtr DoTotaisVendaMesaComanda() override;
    iImpressaoPtr DoTotaisVendaDelivery() override;
    iImpressaoPtr DoTotaisBalcaoPDV() override;
    iImpressaoPtr DoPagamentosAntecipadoVenda() override;
    iImpressaoPtr DoPagamentosDeliveryL() override;
    iImpressaoPtr DoCodigoBarrasDelivery() override;
    iImpressaoPtr DoPagamentosVenda() override;
    iImpressaoPtr DoParcelasCrediario() override;
    iImpressaoPtr DoRodapeVenda() override;
    iImpressaoPtr DoFichaConsumo(double aQuantidade, const QString& aProduto, const QString& aObservacao) override;
    QString DoTextoNegritoCentralizado(const QString& aTexto) override;
    iImpressaoPtr DoDetalhesTef() override;
    iImpressaoPtr DoDetalhesPagamentoAntecipado() override;
    iImpressaoPtr DoCabecalhoRevisao() override;
    iImpressaoPtr DoCabecalhoDepartamento() override;
    iImpressaoPtr DoCabecalhoItensDepartamento() override;
    iImpressaoPtr DoItensDepartamento() override;
    iImpressaoPtr DoItensFracionadoDepartamento() override;
    iImpressaoPtr DoRodapeDepartamento() override;
    iImpressaoPtr DoConsultaImpressora(int aCodigo) override;
    iImpressaoPtr DoConsultaImpressoraPorId(int aId) override;
    iImpressaoPtr DoConsultaVenda(int aVenda) override;
    iImpressaoPtr DoConsultaTextoLivre() override;
    iImpressaoPtr DoConsultaPreContaMobile() override;
    iImpressaoPtr DoConsultaTransacaoTef(int aId) override;
    iImpressaoPtr DoConsultaPagamentoAnteciadoUnico(int aIdAntecipado, int aVenda) override;
    iImpressaoPtr DoConsultaItensFichaConsumo(int aVenda) override;
    iImpressaoPtr DoConsultaItensPedido(int aVenda) override;
    iImpressaoPtr DoConsultaItens(int aVenda) override;
    iImpressaoPtr DoConsultaItensFracionados(int aVenda) override;
    iImpressaoPtr DoConsultaItensMobile(int aVenda, int aImpressora) override;
    iImpressaoPtr DoConsultaItensFracionadosMobile(int aVenda, int aImpressora) override;
    iImpressaoPtr DoConsultaItensRevisao(int aVenda, int aImpressora) override;
    iImpressaoPtr DoConsultaItensFracionadosRevisao(int aVenda, int aImpressora) override;
    iImpressaoPtr DoConsultaFilaTicket(int aVenda, int aImpressora) override;
    iImpressaoPtr DoConsultaItensMobileTicket(int aVenda, int aImpressoraPai, int aImpressoraTicket) override;
    iImpressaoPtr DoConsultaItensFracionadosMobileTicket(int aVenda, int aImpressoraPai, int aImpressoraTicket) override;
    iImpressaoPtr DoConsultaOpcionaisItem(int aVenda, int aItem) override;
    iImpressaoPtr DoConsultaCliente() override;
    iImpressaoPtr DoConsultaPagamentoAntecipado(int aVenda) override;
    iImpressaoPtr DoConsultaPagamento(int aVenda) override;
    iImpressaoPtr DoConsultaFichaTecnica(int aVenda, int aItem) override;
    iImpressaoPtr DoConsultaCrediario(int aVenda) override;
    iImpressaoPtr DoConsultaImpressaoMobile() override;
    iImpressaoPtr DoConsultaRevisaoMobile(const QStringList& aCanais) override;
    iImpressaoPtr DoMudaTextoLivreParaImpresso(int aId) override;
    iImpressaoPtr DoMudaItemMobileParaImpresso() override;
    iImpressaoPtr DoMudaItemParaImpressaoErro() override;
    iImpressaoPtr DoMudaPreContaParaImpresso(int aVenda, int aUsuario) override;
    iImpressaoPtr DoMudaItemRevisaoParaImpresso(int aVenda) override;
    iImpressaoPtr DoMudaItemTicketParaImpresso(int aVenda, int aImpressora) override;
    iImpressaoPtr DoMudaStatusImpressora(const QString& aStatus, const QString& aPorta, const QString& aEstacao) override;
    iImpressaoPtr DoCancelaItensFilaMaximoTentativas() override;
    iImpressaoPtr DoCancelaItemFilaImpressao(int aId) override;
    iImpressaoPtr DoGravaFilaImpressao(const QString& aStatus, const QString& aErro, const QString& aDescricao, int aVenda) override;
    iImpressaoPtr DoGravaErroFilaImpressao(int aId, const QString& aErro) override;
    iImpressaoPtr DoAgrupaItens(int aVenda) override;
    iImpressaoPtr DoImprimeVenda(int aVenda, int aImpressora) override;
    iImpressaoPtr DoImprimir() override;
    iImpressaoPtr DoConfiguraImpressora(const QString& aPorta) override;
    iImpressaoPtr DoResetaBuffer() override;
    iImpressaoPtr DoLinhaEmBranco() override;
    iImpressaoPtr DoPulaLinhasFinal(int aQuantidade) override;
    iImpressaoPtr DoLinhaSimples() override;
    iImpressaoPtr DoLinhaDupla() override;
    iImpressaoPtr DoTextoCondensadoCentralizado(const QString& aTexto, QChar aCaractere) override;
    iImpressaoPtr DoSalvaBuffer(const QString& aArquivo) override;
    iImpressaoPtr DoCarregaBufferImpressora(const QString& aArquivo) override;

    // ---- state, for the layouts and tests ----
    const QStringList& Buffer() const { return FBuffer; }
    const QSqlRecord& Impressora() const { return FQrImpressora; }
    const QSqlRecord& Venda() const { return FQrVenda; }
    double TotalVenda() const { return FTotalVenda; }
    // The notices DoConsultaTextoLivre read, newest first, and the one printed next.
    const QList<QSqlRecord>& TextosLivres() const { return FQrTextoLivre; }
    void SetTextoLivreAtual(int aIndice) { FTextoLivreAtual = aIndice; }
    // The EAN-13 of a sale number: 12 digits with leading zeros and the GS1 check digit.
    static QString DoGeraBarCode(qint64 aNumero);
    TTipoImpressao TipoImpressao() const { return FTipoImpressao; }
    void SetTipoImpressao(TTipoImpressao t) { FTipoImpressao = t; }
    int TentativaReconexao() const { return FTentativaReconexao; }
    TZORePosPrinter& Driver() { return *FZORePosPrinter; }

    static bool LeConfiguracao(TConfigImpressao c);
    static int LeConfiguracaoNumero(TConfigImpressaoNumero c);

    // The error and warning toasts of the service, at the right of the screen and stacked. From
    // a worker thread they are handed to the main thread and waited for; a program that is
    // closing is not waited on.
    static void DoExibeAlertaErro(const QString& aTitulo, const QString& aMensagem);
    static void DoExibeAlertaWarning(const QString& aTitulo, const QString& aMensagem);
    // Appends a line to Log/impressao/erros/<prefix>_<ddmmyyyy_hh>.txt.
    static void DoGravaLogErro(const QString& aPrefixo, const QString& aTexto);
    // Runs a call on the main thread; from a worker it is handed over and waited for, never
    // past the program's closing.
    static void NaThreadPrincipal(const std::function<void()>& f);

    // Called by every kitchen print (production order, ticket, revision copy) after its job is
    // stored and before its lines are marked, with the sale; tests add lines there.
    using TGanchoProducao = std::function<void(int aVenda)>;
    static TGanchoProducao& GanchoProducao();

    // Runs a statement on the object's connection with positional parameters; a lost link is
    // recovered first (up to 5 tries), a failure raised with the database's message. Rows hit.
    // Inside a transaction a lost link is not recovered (the transaction went with it): it is
    // raised.
    int DoExecutaSQL(const QString& aSQL, const QVariantList& aParams = {});
    // Opens a query with positional parameters on the object's connection, the same way.
    void DoAbreConsulta(QSqlQuery& aQry, const QString& aSQL, const QVariantList& aParams = {});

private:
    TImpressaoEscPos();
    iImpressaoPtr eu() { return shared_from_this(); }
    void DoConfigurarConexao();
    // Before a statement: a broken link is reconnected while attempts remain.
    void DoVerificaConexao();
    void DoConexaoPerdida();
    void DoAposConectar() { FTentativaReconexao = 0; }
    void DoPulaLinhasInicio(int aQuantidade);
    void carregaImpressora(const QString& sql, const QVariant& chave, const QString& naoEncontrada);

    // ---- the queue worker (uFilaImpressao.cpp) ----
    void DoConsultaFilaImpressao();
    // Checks and takes the port's lock in one step; true when this run holds it.
    bool EhLiberadoImpressora(const QString& aPorta, const QString& aEstacao);
    void liberaPorta(const QString& aPorta, const QString& aEstacao);
    iImpressaoPtr DoMudaItemParaImpresso(int aId);
    // The worker's statements change a row only while its claim holds. The claim also carries
    // the pending mark of the job printed before, if any.
    bool reserva(int aId);
    // The pending mark on its own; a failed one is left to the journal.
    void aplicaMarcaPendente();
    // A printed job whose mark did not reach the database: the journal keeps it for the next run.
    void marcaPerdida(int aId, const Exception& aErro);
    void liberaTravaItem(int aId);
    void gravaErroReserva(int aId, const QString& aErro, const QString& aReserva, bool aDesiste);
    void marcaImpresso(int aId, const QString& aReserva);
    void acertaReservasInterrompidas();
    bool forcaReimpressao(const QSqlRecord& aLinha);
    // aMarcaComAProxima: the next job is claimed at once, and this job's mark goes with it.
    void imprimeItem(const QSqlRecord& aLinha, const TFilaImpressao::TConfig& aCfg, bool aMarcaComAProxima);
    void registraEnviado();
    void gravaDiarioNoDisco(int aId);
    void mostraPreview();

    // ---- the layouts (uImpressaoPedido.cpp, uImpressaoVenda.cpp) ----
    // Every row of a query with positional parameters, values copied out.
    QList<QSqlRecord> DoConsultaLinhas(const QString& aSQL, const QVariantList& aParams = {});
    // Table name, "COMANDA 007", "BALCÃO 12", "PDV 12" or "DELIVERY 12": the queue's description.
    QString DoIdentificaCanal() const;
    QString ToLabelQtdeItem(const QSqlRecord& aItem, bool aFracao) const;
    QString DoTextoTamanho(const QString& aTamanho, bool aVendaTamanho);
    void DoMontaComposicaoItem(const QString& aTexto);
    void DoMontaFichaTecnicaItem(int aItem);
    // True when the line had add-ons, notes or parts.
    bool DoMontaOpcionalItem(int aItem, bool aComPreco);
    QString SqlItens(const QString& aDescricao, const QString& aExtras, const QString& aJoin, const QString& aFiltro) const;
    QString SqlFiltroMobile() const;
    static QString DescricaoItem();
    bool EhRetirada() const;
    QString Texto(const QSqlRecord& r, const char* campo) const;  // outside text, made printable
    QString DoTotalPorPessoa(double aTotal, double aAntecipado) const;
    // The four closing documents: loading, the shared blocks and the stores around their own.
    void DoMontaFechamento(int aVenda, int aImpressora, bool aFracoes, bool aAntecipado,
                           const std::function<void()>& aDetalhes, const std::function<void()>& aTotais);
    // Production orders and tickets: the chain around their item queries. The lines are read
    // first, so a print that fails after reading them still marks them. Without a line nothing
    // is stored.
    void DoMontaPedido(int aVenda, int aImpressora, const std::function<void()>& aConsultaItens, const QString& aDescricao);
    // One kitchen print of a sale: its lines read, its job stored and those lines marked, by
    // their keys, in one transaction on the printing connection (a savepoint of the run's) that
    // first locks the sale row, so a line being added or merged meanwhile waits and goes on the
    // next print. A print that fails stores nothing, logs under aPrefixo, marks the lines it read
    // all the same (they are not printed again on their own) and raises.
    void DoProducao(const QString& aPrefixo, int aVenda, const std::function<void()>& aImprime,
                    const std::function<void()>& aMarca);
    // Runs f in one transaction that first locks the sale rows, in key order, so the prints of
    // one run (tickets and production orders) see the same lines; what f did commits even when
    // f raises (each print's failure is its own). Inside an open transaction f joins it.
    void DoEmTransacaoVendas(const QList<int>& aVendas, const std::function<void()>& f);
    // "{1,2}": the keys of the lines the current print read (FQrItens and FQrItensFracionados).
    QString DoLinhasCarregadas() const;
    // The fraction lines, each split item opened by its rule.
    void DoPercorreFracoes(const std::function<void(const QSqlRecord&)>& aLinha);
    // The whole lines, a single rule between them, the closing rule after.
    void DoPercorreInteiras(const std::function<void(const QSqlRecord&)>& aLinha);
    void DoLinhaDepartamento(const QSqlRecord& aItem, bool aFracao);
    void DoLinhaVenda(const QSqlRecord& aItem, bool aFracao);

    QSqlRecord FQrVenda;
    QSqlRecord FQrCliente;
    QList<QSqlRecord> FQrItens;
    QList<QSqlRecord> FQrItensFracionados;
    QList<QSqlRecord> FQrItensPedido;
    QList<QSqlRecord> FQrFilaTicket;
    QList<QSqlRecord> FQrOpcionais;
    QList<QSqlRecord> FQrFichaTecnica;
    QList<QSqlRecord> FQrPagamento;
    QList<QSqlRecord> FQrPagamentoAntecipado;
    QList<QSqlRecord> FQrCrediario;
    QSqlRecord FQrTamanhos;
    QSqlRecord FQrTransacaoTef;
    QSqlRecord FQrPagamentoAntecipadoUnico;
    QList<QSqlRecord> FQrTextoLivre;
    QList<QSqlRecord> FQrRevisaoMobile;
    QList<QSqlRecord> FQrImpressaoMobile;
    QList<QSqlRecord> FQrPreContaMobile;
    // A user's name; "N/C" for no user.
    QString DoNomeUsuario(int aUsuario);
    int FTextoLivreAtual = 0;  // the notice DoImprimeTextoLivre prints
    QList<QSqlRecord> FQrItensFichaConsumo;
    // The item blocks' settings, read once per block.
    bool FComposicaoItens = false;
    bool FFichaTecnicaItens = false;
    void DoLeConfigItensDepartamento();
    int FOpcionaisVenda = 0;  // the sale whose add-ons FOpcionaisPorItem holds
    QHash<int, QList<QSqlRecord>> FOpcionaisPorItem;
    bool FTamanhosLidos = false;

    QString FReserva;        // this run's claim token
    int FItemReservado = 0;  // the job printing under FReserva
    bool FEnviado = false;   // its last copy left and the journal has it
    bool FTravaItemLiberada = false;  // freed, or handed to the pending mark
    int FMarcaPendente = 0;           // the job printed last, still holding its lock, not yet marked
    QString FEstacao;                 // the station of the run's jobs, read once per run
    QSqlRecord FImpressoraReservada;  // the printer row read with the claim
    QList<QSqlRecord> FPendentes;

    int FTentativaReconexao = 0;
    QString FConexao;  // name of the thread's printing connection
    std::unique_ptr<TZORePosPrinter> FZORePosPrinter;
    QStringList FBuffer;
    QString FArquivoSaida;
    double FTotalVenda = 0;
    int FNumeroVenda = 0;
    QSqlRecord FQrImpressora;
    TTipoImpressao FTipoImpressao = TTipoImpressao::tiNone;
};

}  // namespace zunfo
