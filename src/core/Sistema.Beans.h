#pragma once
// The plain data carriers that cross subsystem borders: the sale being closed, cash register
// entries, stock movements, payment lines, on-credit instalments, sale lines to post to
// stock and a few smaller snapshots. No behaviour beyond their starting values.
//
// Records (structs) start all zeros and empty, and every producer sets what its consumer
// reads; they are passed by const reference and copied by the receiver. The classes are heap
// objects held in owning lists (TObjectList) that the caller creates and frees; their
// destructors are virtual so a list of a base class frees a derived item correctly.
// A date-time "0" of the original is a null QDateTime here.
#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

namespace zunfo::Sistema::Beans {

// A list that owns its items: removing an item or dropping the list frees it.
template <class T>
using TObjectList = std::vector<std::unique_ptr<T>>;

// ---- enumerations (ordinals as stored and compared) ----

// Direction of a stock movement.
enum class TMovimentacao { tmvSaida = 0, tmvEntrada = 1 };
// What is moved: a product (materiais) or an ingredient (composicao).
enum class TItemMovimentado { tmiMaterial = 0, tmiIngrediente = 1 };
// Where a movement comes from: a stock operation, a sale, the cancellation of a sale.
enum class TOrigemMovimento { tomEstoque = 0, tomVenda = 1, tomVendaCancelamento = 2 };

// ---- records ----

// One stock movement request. TipoMovimentacao decides the sign of the stock update;
// StrTipoMovimentacao ("S"/"E") is what the movement row stores. The two are independent:
// the producer keeps them consistent.
struct TMovimentacaoItem {
    int IdProduto = 0;  // mat_001, or id_composicao for an ingredient
    double Qtde = 0;    // always positive
    TMovimentacao TipoMovimentacao = TMovimentacao::tmvSaida;
    QString StrTipoMovimentacao;
    TItemMovimentado TipoItemMovimentacao = TItemMovimentado::tmiMaterial;
    QString Observacao;
    int IdUsuario = 0;
    int IdVenda = 0;       // 0 when none
    QString IdItemVenda;   // ite_001 as decimal text, "0" when none
    int IdEmpresa = 0;     // emp_001 of the sale line and of its products; 0: the logged company
    TOrigemMovimento OrigemMovimento = TOrigemMovimento::tomEstoque;
    int ItemVinculado = 0;  // 1 derived from another movement, 0 asked for directly
    double ValorCusto = 0;  // unit cost of a stock entry, 0 when none
    int NumeroNota = 0;
    int IdFornecedor = 0;
};

// One cash register entry (caixaitem). Ids left at 0 mean "none".
struct TCaixaItem {
    int IdCaixa = 0;
    int IdEncerraVenda = 0;
    int ItemEncerraVenda = 0;  // position of the payment in the closing, from 1
    int IdVenda = 0;
    int IdFormaPagamento = 0;
    int IdContaPagar = 0;
    int IdContaReceber = 0;
    double Valor = 0;  // always positive; the direction is TipoMovimentacao
    QString TipoMovimentacao;  // "E" money in, "S" money out
    QString Observacao;
    bool Antecipado = false;
    QString ClassificacaoMovimento;
    QString Rede;
    QString RedeCnpj;
    QString NSU;
    QString CodigoAutorizacao;
    QString Bandeira;
    double Taxa = 0;
    double ValorLiquido = 0;
};

// The sale being closed, filled by the checkouts and written by the settlement service.
struct TVenda {
    int IdVenda = 0;  // ven_001
    int Status = 0;   // sit_001
    QDateTime DataAbertura;
    QDateTime DataFechamento;  // dat_001_2
    QString Canal;             // ven_024
    double Desconto = 0;       // ven_007
    double Couvert = 0;        // valor_couver
    double Acrescimo = 0;      // ven_008
    double ValorTotal = 0;     // ven_009
    double ValorTroco = 0;
    double ValorFiado = 0;
    double ValorPago = 0;
    double ValorLiquido = 0;
    double ValorTaxaServico = 0;  // taxa_servico_regulamentada
    QString CpfCliente;
    int CodigoCliente = 0;  // cli_001, 0 when none
    QString NomeCliente;
    int IdUsuarioAbertura = 0;
    int IdUsuarioFechamento = 0;  // usu_001_3
    int IdEntregador = 0;
    int NumeroCupom = 0;  // numero_cupom
    int NumeroSenha = 0;  // ven_029
    QString Justificativa;
    QString Integracao;
    int IdEncerraVenda = 0;
    int IdCaixa = 0;
    int IdPrimeiraFormaPagamento = 0;
    bool Entrega = false;
    int IdJustificativa = 0;
    int IdContaReceber = 0;
    int QtdeHomem = 0;         // nro_couvert_m
    int QtdeMulher = 0;        // nro_couvert_f
    int QtdePessoas = 0;       // nro_pessoas
    int AguardaLiberacao = 0;  // ven_015
    int IdUsuarioDesconto = 0;  // usuario_desconto
};

// A product snapshot.
struct TProduto {
    int Id = 0;
    QString Codigo;  // mat_004
    QString Gtin;
    QString Descricao;
    int CategoriaId = 0;
    QString CategoriaDescricao;
    QString Und;
    double EstoqueAtual = 0;
    int ProdutoVinculadoId = 0;
    double ProdutoVinculadoConversao = 0;
    QString CodigoImpressora;
    int ControlaEstoque = 0;
    bool VendeFracionado = false;
};

// Sums of discount, surcharge and total of a set of sales.
struct TTotalizadores {
    double Desconto = 0;
    double Acrescimo = 0;
    double Total = 0;
};

// One group of the income statement.
struct TGrupoDRE {
    int Id = 0;
    QString Descricao;
    QString TipoConta;
    int Ordem = 0;
    int Status = 0;
    int CustoDireto = 0;
    int Deducoes = 0;
};

// ---- classes ----

// One sale line to post to stock.
class TItem {
public:
    TItem() = default;
    virtual ~TItem() = default;

    int IdProduto = 0;
    int IdVenda = 0;
    int Item = 0;
    double Qtde = 0;
};

// One payment line of a sale being closed. An unfilled line reads -1 for sale, payment
// method, receivable and card index, so a missing card index differs from the first card
// payment (0).
class TPagamento {
public:
    TPagamento() = default;
    virtual ~TPagamento() = default;
    static std::unique_ptr<TPagamento> New() { return std::make_unique<TPagamento>(); }

    int IdFila = 0;  // card-payment queue row
    int IdVenda = -1;
    int IdFormaPagamento = -1;
    QString DescricaoPagamento;
    QString TipoTransacao;  // "VENDA" or "ESTORNO"
    double ValorPago = 0;
    double ValorTroco = 0;
    double Taxa = 0;
    double ValorLiquido = 0;
    bool PagoEmDinhero = false;
    bool PagoAntecipado = false;
    // The advance payment's own cash entry (venda_pag_antecipado.item_caixaitem), 0 when none,
    // and its shift (venda_pag_antecipado.id_caixa): entry numbers start again each shift.
    int ItemCaixaItem = 0;
    int IdCaixaItemCaixa = 0;
    bool PagoParcelado = false;
    int IdContaReceber = -1;
    QString Rede;
    QString RedeCnpj;
    QString NumeroAutorizacao;  // the terminal's nsu; goes to TCaixaItem::NSU
    int IndiceTEF = -1;
    QString CodigoAutorizacao;
    QString Bandeira;
    QString TransacaoId;  // needed to refund the card transaction
    bool GeraFiscal = false;
    bool ValeCredito = false;
};

// One on-credit instalment; written as a creceber row.
class TContaReceber {
public:
    TContaReceber() = default;
    virtual ~TContaReceber() = default;

    int IdConta = -1;
    int IdVenda = -1;
    int CodigoCliente = -1;
    double ValorTotal = 0;    // the sale's whole on-credit part
    double ValorParcela = 0;  // this instalment
    QDateTime Vencimento;
    QString NumeroDocumento;
    QString Descricao;
};

// One database update script and the version it belongs to.
class TSQLAtualizacao {
public:
    TSQLAtualizacao() = default;
    virtual ~TSQLAtualizacao() = default;

    QString Versao;
    QString ScriptSQL;
};

// The company data answered by the tax-number (CNPJ) lookup.
class TConfigEmpresa {
public:
    TConfigEmpresa() = default;
    virtual ~TConfigEmpresa() = default;
    static std::unique_ptr<TConfigEmpresa> New() { return std::make_unique<TConfigEmpresa>(); }

    int ID = 0;
    QString RazaoSocial;
    QString NomeFantasia;
    QString Rua;
    QString Numero;
    QString Bairro;
    QString Complemento;
    QString Cidade;
    QString UF;
    int CodigoUF = 0;
    QString CNPJ;
    QString InscricaoEstadual;
    QString FInscricaoEstadualUF;  // kept by the lookup, offered to no reader
    QString Proprietario;
    QString CRT;
    QString StrCRT;
    QString ISSQN;
    QString RegimeISSQN;
    QString InscricaoMunicipal;
    QString Fone;
    QString Fone2;
    QString CEP;
    QString Email;
    QString Site;
    QString IBGE;
    double AliquotaSN = 0;
};

}  // namespace zunfo::Sistema::Beans
