#pragma once
// The closed-sales console (TfrmReimpressaoCupom) without its widgets: the closed sales that
// have no fiscal document yet, their lines, add-ons and payments, the ticked rows and their
// total, and what the console does with a sale: reprint its receipt, cancel it with the
// reversal of its cash, stock and customer-account postings, and issue its NFC-e, one sale at a
// time or in a batch.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class QWidget;

namespace zunfo::vendas {

class iEmissorNFCe;

// One row of the sale list.
struct TVendaConsole {
    bool selecionado = false;
    int id_venda = 0;
    int id_empresa = 0;
    QDate data_emissao;
    QTime hora_emissao;
    QVariant numero_cupom;
    double valor = 0;
    bool venda_cancelada = false;
    QString tipo_venda;
    QString nome_cliente;
    QString chave_acesso;
    QString chave_cancelamento;
    int pedido = 0;
    QString ven_024;
    QString cpf_cliente;
};

// "Situação" and "Tipo de Venda".
enum class TSituacaoConsole { Todas = 0, Emitidas = 1, Canceladas = 2 };

struct TFiltroConsole {
    QDateTime inicio;
    QDateTime fim;
    TSituacaoConsole situacao = TSituacaoConsole::Todas;
    QString canal;   // "", "M", "D", "B", "C" or "P"
    QString codigo;  // "Cód. Venda"; anything but digits finds nothing
};

struct TItemConsole {
    int item = 0;
    int produto = 0;
    double quantidade = 0;
    double unitario = 0;
    double acrescimo = 0;
    double total = 0;
    QString descricao;
    QString hora_pedido;
    QString observacoes;
    QString responsavel;
    QString responsavel_cancelamento;
    QString hora_cancelamento;
    int status = 0;
};

struct TOpcionalConsole {
    QString produto;
    QString opcional;
    double quantidade = 0;
    double valor = 0;
    double total = 0;
};

struct TPagamentoConsole {
    QString forma;
    double valor = 0;
};

// The four batch entries of "Gerar NFC-e".
enum class TLoteNFCe { Marcadas, Grade, FormaFiscal, ComCPF };

// What the console asks of the program; empty members use the program's own (the data
// module, the printing service, the checkout in reprint mode) where there is one.
struct TAcoesConsole {
    std::function<bool()> IsExisteConexaoInternet;
    // TfrmCPF over the sale and its stored document: true for OK.
    std::function<bool(int aVenda, const QString& aDocumento)> InformaCPF;
    // The receipt through the print queue (DoImprimeVenda) on the printer code.
    std::function<void(int aVenda, int aImpressora)> ImprimeFila;
    // The receipt from report templates (the checkout in reprint mode).
    std::function<void(int aVenda)> ImprimeTemplate;
    // Whether the sale has a card payment not yet refunded (TdmTEF's), and the card transaction
    // console (the screen "TfrmTransacaoTEF").
    std::function<bool(int aVenda)> IsPossuiTransacaoTEF;
    std::function<void()> AbreConsoleTEF;
    // The NFC-e progress window.
    std::function<void(const QString& aMensagem)> MensagemStatus;
};

class TReimpressaoCupom {
public:
    TReimpressaoCupom() = delete;

    static bool IsModoCancelamento(const QString& aModo) { return aModo == QLatin1String("C"); }
    static QString Caption(const QString& aModo);
    // "Gerar NFC-e" shows in reprint mode when "GERAL"/"TIPO_CUPOM" is 1.
    static bool IsExibeNFCe(const QString& aModo);

    // "Pesquisar": the logged company's closed sales of the period without an access key nor a
    // fiscal document kind, newest sale number first, none ticked.
    static QList<TVendaConsole> Pesquisa(const TFiltroConsole& aFiltro);
    // "Tipo" of a row from its channel, table name, order and tab numbers (at most 20 characters).
    static QString TipoVenda(const QString& aCanal, const QString& aMesa, int aPedido, int aComanda);

    static QList<TItemConsole> Itens(int aVenda);
    static QList<TOpcionalConsole> Opcionais(int aVenda);
    static QList<TPagamentoConsole> Pagamentos(int aVenda);

    // Ticking: the marked total follows.
    static void Marca(QList<TVendaConsole>& aVendas, int aLinha, bool aMarcado, double& aTotal);
    // "Selecionar Todos Registros": every sale not cancelled follows; cancelled ones keep theirs.
    static void MarcaTodos(QList<TVendaConsole>& aVendas, bool aMarcado, double& aTotal);

    // The supervisor permission that guards the cancellation of the channel; empty for a
    // channel that cannot be cancelled here.
    static QString PermissaoCancelamento(const QString& aCanal);

    // "Imprimir" on the current sale (null: the list is empty).
    static void Imprime(const TVendaConsole* aVenda, const TAcoesConsole& aAcoes);
    // "Cancelar Venda" on the current sale; true when it was cancelled (refresh the list).
    static bool CancelaVenda(const TVendaConsole* aVenda, const TAcoesConsole& aAcoes);
    // "Apenas a Venda Selecionada"; true when the list is to be queried again.
    static bool GeraNFCe(const TVendaConsole* aVenda, iEmissorNFCe* aEmissor, const TAcoesConsole& aAcoes);
    // "Gerar NF-e": only a delivery sale that is not cancelled starts an NF-e here.
    static bool IsPreencheNFe(const TVendaConsole* aVenda);
    // Asks, writes the note's header from the sale (the NF-e module's "doVendaToNFe"), tells that
    // the note is only partly filled and opens the invoice list ("TfrmConsultarNFe") on it. False
    // when the sale does not qualify or the user gave up; errors are raised.
    static bool PreencheNFe(const TVendaConsole* aVenda, QWidget* aDono);
    // The batches; true when the list is to be queried again. Answers the count issued in aEmitidas.
    static bool GeraNFCeLote(const QList<TVendaConsole>& aVendas, TLoteNFCe aLote, iEmissorNFCe* aEmissor,
                             const TAcoesConsole& aAcoes, int* aEmitidas = nullptr);
};

}  // namespace zunfo::vendas
