#pragma once
// The fiscal console (TfrmConsVendaSAT) without its widgets: the NFC-e and SAT CF-e documents of
// the sales of a period, what each row allows, and what the console does with a row: preview,
// reprint, cancel (the document and the sale with its reversals), regularise a pending NFC-e,
// authorise an offline one, query, rebuild, export and e-mail. One row or every row of the grid.
//
// Regularising a pending NFC-e asks the tax authority first: a document it holds authorised is
// recorded and cancelled by substitution; a number is voided only when the authority answers
// that it does not hold the document (217), never while it is in processing (105), on another
// answer or when no answer came: those stay pending and the operator is told so.
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <functional>

namespace zunfo {

class TdmNFCeDados;
class TdmSAT;

// One grid row (both modes fill the same shape).
struct TLinhaConsVenda {
    int id_venda = 0;
    int id_empresa = 0;
    QDate data_emissao;
    QTime hora_emissao;
    int nro_cupom = 0;
    int cupom_sat = 0;
    bool sat_cancelado = false;
    QString tipo_venda;
    QString nome_cliente;
    QString chave_acesso;
    QString chave_cancelamento;
    QString ven_024;
    int situacao_caixa = 0;
    double valor = 0;
    QString tipofiscal;
    int id_documento = 0;
    QString situacao;  // empty for a SAT row
    int serie = 0;
    int cstat = 0;
    QString chave_substituta;
    // A failed attempt kept apart from the documents (situacao "Erro", no document:
    // id_documento 0): what the authority or the station said.
    bool falha = false;
    QString motivo;
};

// The filters. situacao: 0 "Todas" .. 6 "Com Erro" (the failed attempts of sales that still have
// no document, the last of each sale, with its reason); tipoVenda: 0 "Todos", 1 "Mesa", 2 "Delivery",
// 3 "Balcão", 4 "Comanda", 5 "PDV".
struct TFiltroConsVenda {
    QDate data1, data2;
    QString cliente;
    QString numero;  // anything but digits finds nothing
    int situacao = 0;
    int tipoVenda = 0;
};

// What the current row lets the operator do.
struct THabilitacaoConsVenda {
    bool editar = false, cancelar = false, regularizar = false, autorizar = false, visualizar = false, imprimir = false;
};

// What a loop over the grid did.
struct TResultadoLote {
    int inutilizadas = 0;   // numbers voided
    int canceladas = 0;     // pending documents found authorised and cancelled by substitution
    int aCancelar = 0;      // found authorised, recorded, but the cancellation did not complete
    int semResposta = 0;    // left pending: in processing, another answer or no answer
    int autorizadas = 0;    // offline documents sent and authorised
    int protocoladas = 0;   // offline documents the authority already held
    int erros = 0;
};

// What the console asks of the program; an empty member uses the program's own where there is
// one (the station's internet check, the card terminal module, the program's screens).
struct TAcoesConsVenda {
    std::function<bool()> IsExisteConexaoInternet;
    std::function<bool()> IsPossuiIntegracaoTEF;
    std::function<bool(int aVenda)> IsPossuiTransacaoTEF;
    std::function<void()> AbreConsoleTEF;               // TfrmTransacaoTEF
    std::function<void()> AbreInutilizacao;             // TfrmEnviarInutilizacaoNFe ("NFC-e")
    std::function<void(int aVenda, int aIdNFCe)> AbreEdicao;  // TfrmEdicaoNFCe
    // TfrmEmailCliente: false when not confirmed.
    std::function<bool(QString& aEmail)> PedeEmail;
    // The save dialog with the proposed name: the chosen path, empty when cancelled.
    std::function<QString(const QString& aNomeProposto)> PedeArquivoXML;
    // The NFC-e reprint's printer: SUPORTEESCPOS of the station's form settings.
    std::function<bool()> IsSuporteEscPos;
    // `via_estabelecimento_nfce` of the company.
    std::function<int()> ViaEstabelecimento;
    // The company's ControlaJustificativaCancelamento.
    std::function<bool()> ControlaJustificativa;
};

class TConsVendaSAT {
public:
    TConsVendaSAT(TdmNFCeDados& aNFCe, TdmSAT* aSAT, TAcoesConsVenda aAcoes = {});

    // "Tipo Fiscal": true NFC-e, false SAT. The opening mode follows GERAL/TIPO_CUPOM.
    bool ModoNFCe = true;
    static bool IsAbreEmNFCe();

    // "Pesquisar": the shown dataset read again (the current row is kept by position).
    TFiltroConsVenda Filtro;
    QList<TLinhaConsVenda> Linhas;
    int Atual = -1;
    void Pesquisar();
    static QList<TLinhaConsVenda> doFiltrarNFCe(const TFiltroConsVenda& f);
    static QList<TLinhaConsVenda> doFiltrarSAT(const TFiltroConsVenda& f);
    static QList<TLinhaConsVenda> doFiltrarNFCeComErro(const TFiltroConsVenda& f);
    const TLinhaConsVenda* Linha() const;

    static THabilitacaoConsVenda Habilitacao(const TLinhaConsVenda* aLinha);
    // The footer: the sum of `valor` and the row count.
    double Total() const;

    // The buttons and menus.
    void Visualizar();
    void Imprimir();
    void Cancelar();
    void RegularizarSelecionada();
    TResultadoLote RegularizarTodas();
    void AutorizarSelecionada();
    TResultadoLote AutorizarTodas();
    void Inutilizar();
    void EnviarEmail();
    void ConsultarStatus();
    void ConsultarAtualizar();
    void MontarXML();
    void ExportarXML();
    void Editar();

    // The steps the buttons run; doCancelaNFCe answers true when the authority registered the
    // cancellation.
    bool doCancelaNFCe(bool aCancelaVenda, bool aCancelamentoPorSubstituicao);
    void doCancelaSAT();
    void doReimpressaoNFCe();
    void doReimpressaoSAT();
    void doImprimirCancelamentoNFCe();
    void doImprimirCancelamentoSAT();

    static constexpr int kPausaLote = 1000;
    static QString TextoPrazoCancelamento(const QDate& aEmissao, qint64 aHoras);

private:
    enum class TDesfechoPendente { Cancelada, AutorizadaNaoCancelada, Inutilizada, SemResposta };
    TDesfechoPendente RegularizaPendente(const TLinhaConsVenda& l, QString& aMotivo);
    // 0 authorised by sending, 1 protocol recorded.
    int AutorizaOffline(const TLinhaConsVenda& l);
    bool Internet();
    // The loops' checks: rows and internet (an "ALERTA" each).
    bool ChecaLote();
    bool ChecaVisualizacao(const TLinhaConsVenda* l);
    void ConsultaEAtualiza(const QString& aChave, int aVenda);
    TdmSAT& SAT();

    TdmNFCeDados& FNFCe;
    TdmSAT* FSAT;
    TAcoesConsVenda FAcoes;
    // Inside a loop over the grid (or a regularisation): the cancellation does not search again.
    bool FEmLote = false;
};

}  // namespace zunfo
