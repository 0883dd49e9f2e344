#pragma once
// The platform-neutral marketplace order: every connector turns its platform's order document
// into one TPedido (with its customer, lines, add-ons, package parts and payments) before the
// order writer stores it. No behaviour beyond construction and the two appending writers;
// no database access, no platform knowledge.
//
// Ownership: an order owns its customer, its lines and its payments; a line owns its sub-lines
// and package parts; dropping the order frees the whole tree once. A connector that keeps a
// pointer to an element after adding it only borrows it.
//
// Amounts and quantities are doubles, as every consumer reads them. A date-time the platform
// did not give is a null QDateTime.
#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

namespace zunfo::Integracao::Campos {

template <class T>
using TObjectList = std::vector<std::unique_ptr<T>>;

// The kind of order (ordinals as stored and compared).
enum class TTipoPedido {
    tpEntrega = 0,           // delivery to the customer's address: delivery sale
    tpRetiradaBalcao = 1,    // picked up at the counter: delivery sale
    tpRetiradaSalao = 2,     // eaten on the premises without a table: tab sale
    tpAgendadoEntrega = 3,   // scheduled delivery: scheduled order
    tpAgendadoRetirada = 4,  // scheduled pickup: scheduled order
    tpMesa = 5,              // ordered from a table: tab sale, joins that table's open tab
};

class TCliente {
public:
    static std::unique_ptr<TCliente> New() { return std::make_unique<TCliente>(); }

    QString IdDelivery;   // the customer's id on the platform (clientes.id_integracao)
    int IdSistema = 0;    // clientes.cli_001, filled by the order writer
    QString Nome;
    QString Fone1;        // digits only
    QString Fone2;        // second phone or the platform's locator text
    QString Email;
    QString CPF;          // digits only
    QString CEP;          // digits only
    QString Rua;
    QString Numero;
    QString Bairro;
    QString PontoReferencia;
    QString Complemento;
    QString Cidade;
    QString UF;
};

// One part of a package (combo) line: one row of vendaitem_pacote.
class TItensPacote {
public:
    static std::unique_ptr<TItensPacote> New() { return std::make_unique<TItensPacote>(); }

    QString CodigoInterno;     // id_registro as digits; "0" for a part not in the catalogue
    QString CodigoRecebido;
    int ItemPai = 0;           // ItemOpcional of the main line
    QString Tipo;              // "P" catalogue product, "A" a flavour or a part known by its text
    QString Descricao;         // a part without text is skipped by the writer
    QString DescricaoRecebida;
    QString Tamanho;
    double Quantidade = 0;
    double ValorTotal = 0;
    int Ordem = 0;
};

// An order line; the same class is a sub-line (an optional add-on of a main line).
class TItensPedido {
public:
    static std::unique_ptr<TItensPedido> New() { return std::make_unique<TItensPedido>(); }

    QString CodigoInterno;     // product code, or opcional.id_opcional for a sub-line; "9991999" the default product
    QString CodigoRecebido;
    double Acrescimo = 0;
    double Desconto = 0;
    QString Descricao;         // a main line without text is skipped by the writer
    QString DescricaoRecebida;
    double ValorUnitario = 0;  // without the optionals
    double ValorOpcionais = 0;
    double ValorTotal = 0;
    double Quantidade = 0;
    double QuantidadeJson = 0;  // as the document states it, where Quantidade was rescaled
    QString Observacao;
    QString Tamanho;           // P, M, G, GG, E or B
    int ItemOpcional = 0;      // line number in the sale, from 1; a sub-line carries its main line's
    int Fracionado = 0;        // split group of a flavour line, from 1; 0 when not split
    int IdPromocao = 0;
    int Ordem = 0;
    int IdPlataforma = 0;
    bool ProdutoPadrao = false;    // fell back to the default product
    bool SomenteNaFracao = false;  // a sub-line priced per flavour
    TObjectList<TItensPedido> ListaSubItens;
    TObjectList<TItensPacote> ListaSubItensPacote;

    // A line with every value of this one and none of its sub-lines or parts (a split pizza's
    // flavour repeated for the next unit).
    std::unique_ptr<TItensPedido> CopiaSemFilhos() const;
};

// One payment of the order: one advance payment (venda_pag_antecipado). Not the checkout's
// Sistema::Beans payment.
class TPagamento {
public:
    static std::unique_ptr<TPagamento> New() { return std::make_unique<TPagamento>(); }

    int IdInterno = 0;          // > 0: Codigo holds this system's payment-method number
    double Valor = 0;
    double ValorPago = 0;       // handed over when larger than Valor (cash with change)
    QString Codigo;             // the platform's payment code
    QString Nome;
    bool PrePagamento = false;  // paid on the platform in advance
    bool FormaPadrao = false;   // no payment method matches: booked under the default one
};

// One event of a platform's event feed.
class TEvento {
public:
    static std::unique_ptr<TEvento> New() { return std::make_unique<TEvento>(); }

    QString Code;            // the full state word ("PLACED", "CONFIRMED", ...)
    QString IdEvento;
    QString CorrelationId;   // the order the event belongs to
    QString TipoIntegracao;
    bool Integrado = false;  // needs no further processing: goes into the next acknowledgment
    QString Created;
    QString SiglaCode;
    QString Json;            // the event's own object, as the feed sent it
};

// The two company switches the order writer needs. Not the main data module's company record.
class TEmpresa {
public:
    static std::unique_ptr<TEmpresa> New() { return std::make_unique<TEmpresa>(); }

    int NumeroPedidoPorCanal = 0;  // empresas.numero_pedido_por_canal
    bool PdvColetivo = false;      // empresas.b_pdv_coletivo (loaded, not consulted)
};

class TPedido {
public:
    static std::unique_ptr<TPedido> New() { return std::make_unique<TPedido>(); }

    int IdSistema = 0;        // venda.ven_001 written or extended by the order writer
    int IdUsuarioCaixa = 0;   // filled by the writer
    int IdCaixaAberto = 0;    // filled by the writer
    double SubTotal = 0;
    QString IdEvento;
    std::unique_ptr<TCliente> Cliente;  // assigned by the connector; none after construction
    double TaxaEntrega = 0;
    double Total = 0;
    double ValorPago = 0;
    double ValorDesconto = 0;
    double ValorAcrescimo = 0;
    double Troco = 0;
    QString Referencia;       // the platform's full order id
    QString Tipo;
    QString Status;           // "PLACED" for a new order
    QString Logistica;
    QString TipoRetirada;
    QString ReferenciaCurta;  // the short number shown to customer and store
    TObjectList<TItensPedido> ListaItens;
    TObjectList<TPagamento> ListaPagamentos;
    QString TipoIntegracao;   // "IFOOD", "ANOTAAI", "DELIVERYMUCH", "TAVLIO", "WABIZ"
    QDateTime DataHoraPedido;
    bool RetiradaLocal = false;
    QString CupomDesconto;
    QString Json;             // the platform's document as received
    bool ContemErro = false;
    QString DescricaoErro;    // one line per problem, each ending in CR LF
    int ContadorPedidos = 0;
    TTipoPedido TipoPedido = TTipoPedido::tpEntrega;
    QString PedidoNumeroMesa;
    QDateTime DataHoraAgendamentoInicial;
    QDateTime DataHoraAgendamentoFinal;
    QDateTime DataHoraInicioPreparo;
    QDateTime DataHoraPrevisaoEntrega;
    QDateTime DataHoraPrevisaoRetirada;

    // Writing either text appends: a first text (or any text over a blank one) is stored as
    // given; a later non-blank text is added after " - "; a blank text over a non-blank one
    // changes nothing.
    const QString& Observacao() const { return m_observacao; }
    void SetObservacao(const QString& aValor) { Acrescenta(m_observacao, aValor); }
    // Replaces the note as it stands (a connector that builds on the current text).
    void TrocaObservacao(const QString& aValor) { m_observacao = aValor; }
    const QString& DescricaoBeneficio() const { return m_descricaoBeneficio; }
    void SetDescricaoBeneficio(const QString& aValor) { Acrescenta(m_descricaoBeneficio, aValor); }
    // Replaces the benefit text as it stands (a connector that builds on the current text).
    void TrocaDescricaoBeneficio(const QString& aValor) { m_descricaoBeneficio = aValor; }

    // The appending rule of the two writers.
    static void Acrescenta(QString& aAtual, const QString& aValor);

private:
    QString m_observacao;
    QString m_descricaoBeneficio;
};

}  // namespace zunfo::Integracao::Campos
