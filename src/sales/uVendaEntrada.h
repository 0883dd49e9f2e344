#pragma once
// The rules of ringing up a sale at a station, without widgets, so the counter, the PDV and the
// touch screens share them: the station's open sale, a new sale (numbered under the sale
// lock, one retry when another station took the key), pause, take-up, cancel-to-take-up,
// dropping an empty sale, the stored total, finding a product by code, GTIN or description,
// scale labels, and adding a line through TLancamentoVenda.
#include "core/uLancamentoVenda.h"
#include "core/uMainDatabase.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace zunfo {

// Who rings up, where, on which channel.
struct TEstacaoVenda {
    int IdEmpresa = 1;
    int IdUsuario = 0;
    int IdCaixa = 0;
    QString Terminal;       // NomeComputador
    QString Canal = QStringLiteral("B");
    bool SenhaAleatoria = false;
    int NumeroPedidoPorCanal = 0;
    bool HoraServidor = false;  // ven_004 is the server's local time (the PDV), else the station's
};

// Scale-label settings (Config.ini section "BALANCA").
struct TConfigEtiquetaBalanca {
    bool Ativa = false;                                   // ATIVA_LEITURA_CODIGO_BALANCA
    int TamanhoCodigo = 13;                               // TAMANHO_CODIGO
    int Prefixo = 2;                                      // PREFIXO_CODIGO
    QString Padrao = QStringLiteral("2CCCCCC0TTTTDV");    // PADRAO_LEITURA
    int TipoCodigo = 0;                                   // TIPO_CODIGO: 0 total price, other weight
    static TConfigEtiquetaBalanca LerConfig();
};

struct TEtiquetaBalanca {
    QString Codigo;
    double Qtde = 0;
    double Valor = 0;
};

struct TProdutoVenda {
    int Id = 0;
    QString Codigo;
    QString Descricao;
    double Preco = 0;
    int Impressora = -1;
    bool PesoBalanca = false;
    bool VendaTamanho = false;
    bool Fracionado = false;        // one line per flavour, the flavours of one item a split group
    QString TamanhoPadrao;          // tamanho_padrao
    QString Unidade;                // uni_003
    double PrecoPrazo = 0;          // the second price table (valor_tabela2)
    double ValorTamanho[5] = {};    // counter price of P, M, G, GG, E
    QString NomeTamanho[5];         // the company's names of those sizes
};

// The product loaded for the line being typed, with its size, price and promotion settled.
struct TItemCarregado {
    TProdutoVenda Produto;
    QString Descricao;              // shown; the sized name for a size
    QString Tamanho;                // the line's size code
    double ValorUnit = 0;
    double Quantidade = 1;
    int IdPromocao = 0;
    double ValorSemPromocao = 0;
};

// Flavours of the split item being entered (fSomaQuantidade, fQtdeSabores, fUltimoTamanho).
struct TProgressoFracionado {
    double SomaQuantidade = 0;
    int QtdeSabores = 0;
    QString UltimoTamanho;
    void Reinicia() { *this = {}; }
    // The quantity the next flavour is offered ("0,500", "0,333", "0,250"); empty keeps it.
    QString QuantidadeSugerida() const;
    // A line was added: a flavour counts until the fractions reach 0.9, then the item is done.
    void Registra(bool aFracionado, double aQtde);
};

// What the cashier typed into the code box, read.
struct TLeituraCodigo {
    enum class TTipo { Codigo, Etiqueta, Invalido };
    TTipo Tipo = TTipo::Codigo;
    QString Codigo;
    double Quantidade = 1;
    double Total = 0;           // a label's total price
    QString Mensagem;           // why it is invalid
};

// An active line of the sale as the screens list it, with what hangs under it ("Obs: ...",
// "Opc: ...", "+ 2x ...").
struct TLinhaVenda {
    int Ordem = 0;          // running number, "Item"
    int Item = 0;           // ite_001
    QString Descricao;      // the product, with its size's name in brackets when sold by size
    double Quantidade = 0;
    double ValorUnit = 0;
    double ValorTotal = 0;
    double Desconto = 0;
    double Acrescimo = 0;
    QString Observacao;
    int ItemFracionado = 0;
    QStringList Detalhes;
};

// The sale row as the screens show it.
struct TDadosVenda {
    int IdCliente = 0;       // cli_001, 0 none
    QString NomeCliente;     // the registered customer's name
    QString Identificacao;   // ven_027
    QString Cpf;             // cpf_cliente
    int NumeroSenha = 0;     // ven_029
    double Total = 0;        // ven_009
    int Situacao = -1;       // sit_001, -1 no such sale
};

// A line as the counter adds it (Enter in the note box).
struct TLinhaBalcao {
    QString TextoQuantidade;    // the quantity box as typed ("0,333")
    double Quantidade = 0;
    QString Observacao;
    std::vector<TEscolhaEtapa> Etapas;
    bool Agrupar = false;              // merge into an equal line (asked and answered yes)
    bool FracionadoMaiorValor = false; // bFracionadoMaiorValor
    bool CompletaFracionado = false;   // COMPLETA_FRACIONADO: "0,3" is a third
    bool SemFracao = false;            // the touch counter: never a split group
};

// A category tile of the touch counter.
struct TCategoriaTouchBalcao {
    int Id = 0;                 // id_categoria
    QString Descricao;          // descricao
    bool ExibirIcone = false;   // b_exibir_icone
    QString ArquivoImg;         // arquivo_img
    int NroProdutos = 0;        // nro_produtos
    QString Cor;                // cor, a colour name or number as text
};

struct TResultadoLinha {
    TItemLancado Lancado;
    double Quantidade = 0;
    double ValorTotal = 0;      // the line's total as stored
    bool UltimaFracao = false;  // it completed its group, which now adds up to the item's price
};

class TVendaEntrada {
public:
    explicit TVendaEntrada(TEstacaoVenda aEstacao, QSqlDatabase db = MainDatabase());

    // The status-0 sale of the channel opened at this station; 0 when none. It becomes current.
    int doCarregaVendaAberta();
    // A new sale row; answers its number. A key taken meanwhile by another station ("PK_VENDA")
    // is retried once with a fresh number; other errors raise.
    int NovoRegistro(int aIdCliente = 0);
    int IdVenda() const { return m_venda; }
    bool IsAberta() const { return m_venda != 0; }
    void doCarregaVenda(int aIdVenda) { m_venda = aIdVenda; }
    void doFecha() { m_venda = 0; }

    int QuantidadeItensAtivos() const;
    bool PossuiLinhas() const;  // any line, whatever its status
    // Status 13 with the identification; the sale stops being current. Raises with the
    // screen's text when there is no open sale with lines.
    void doPausa(const QString& aIdentificacao);
    // The current sale, when it has active lines, cancelled (2) so a paused one can be taken
    // up; answers whether it did. The sale stops being current either way when cancelled.
    bool doCancelaParaCarregarPausada();
    // Deletes the current sale when it has no line at all; answers whether it did.
    bool doExcluiSeVazia();
    // Customer data typed at checkout or in the customer dialog.
    void doGravaCliente(int aIdCliente, const QString& aNome, const QString& aCpf);
    // ven_009 := surcharge + active lines - discount; answers the new total.
    double AtualizaTotalVenda();
    double TotalVenda() const;

    // Active product by its code (mat_004) or GTIN.
    std::optional<TProdutoVenda> doBuscaProduto(const QString& aCodigo) const;
    // Active products whose description contains the text (case-insensitive), by description.
    std::vector<TProdutoVenda> doPesquisaDescricao(const QString& aTexto, int aLimite = 50) const;

    // Active categories shown on touch screens with at least one active product, the
    // favourites first, then by name.
    std::vector<TCategoriaTouchBalcao> doCategoriasTouch() const;
    // Active products of the category by name; a product sold by size is priced at its
    // default size's counter price.
    std::vector<TProdutoVenda> doProdutosCategoria(int aIdCategoria) const;

    // "quantity*code" splits into its parts; a text without "*" is all code with quantity 1.
    // A quantity that is not a number above 0 raises.
    static std::pair<double, QString> SeparaQuantidadeCodigo(const QString& aTexto);

    static bool IsCodigoEtiquetaBalanca(const QString& aGtin, const TConfigEtiquetaBalanca& aCfg);
    // Splits a label; false when it is not one (prefix, length, check digit). `aExiste` tells
    // whether a product code exists (short codes are padded to 3 digits otherwise).
    static bool doDecompoeCodigoBalanca(const QString& aGtin, const TConfigEtiquetaBalanca& aCfg,
                                        const std::function<bool(const QString&)>& aExiste,
                                        TEtiquetaBalanca& aEtiqueta);
    static bool IsDigitoEan13Valido(const QString& aCodigo);

    std::vector<TLinhaVenda> doLinhas() const;
    TDadosVenda doDadosVenda() const;

    // ---- the counter's item entry ----
    static int IndiceTamanho(const QString& aTamanho);  // P 0, M 1, G 2, GG 3, E 4; -1 other
    // "quantity*code", a scale label or a plain code.
    static TLeituraCodigo doLeCodigo(const QString& aTexto, const TConfigEtiquetaBalanca& aCfg,
                                     const std::function<bool(const QString&)>& aExiste);
    // The quantity a label stands for at that unit price: its weight, or its total ÷ the price
    // rounded to 3 decimals by the ABNT rule.
    static double QuantidadeEtiqueta(const TLeituraCodigo& aLeitura, double aValorUnit);
    // The product at its counter price, or its promotion for its default size.
    // With `aPrecoUnico` a product sold by size is sold at its base price too (the PDV), with
    // the promotion of its default size.
    TItemCarregado doCarregaProduto(const TProdutoVenda& aProduto, bool aPrecoUnico = false) const;
    // The size chosen: its name and price, or its promotion; another code keeps the plain name
    // and the base price.
    void doAplicaTamanho(TItemCarregado& aItem, const QString& aTamanho) const;
    // Empty when the line may be sold; else the stock warning (company blocks sales without
    // stock).
    static QString doVerificaEstoque(const QString& aCodigo, double aQtde);
    // The equal line a new one would be merged into, 0 when none.
    int doLocalizaItemIgual(const TItemCarregado& aItem, const QString& aObs) const;
    // Adds the loaded product: the split group it joins, the line with its steps (add-ons
    // charged), the group priced by each flavour's or the dearest flavour's price
    // (FracionadoMaiorValor), the split progress.
    TResultadoLinha doAdicionaLinha(const TItemCarregado& aItem, const TLinhaBalcao& aLinha,
                                    TProgressoFracionado& aProgresso);
    // Lines of the fraction builder as one new split group.
    std::vector<TItemLancado> doAdicionaFracoes(std::vector<TNovoItemVenda> aFracoes);

    // Ask for the customer after the first line of each sale (CKSOLICITARCLIENTEVENDABALCAO).
    bool SolicitaCliente = false;
    // True once, after the first line of a sale when SolicitaCliente.
    bool ConsomePedidoCliente();

    // A line of the product at the channel's price (or the given one), through the shared
    // line routine; opens a sale first when none is current.
    TItemLancado doAdicionaItem(const TProdutoVenda& aProduto, double aQtde, const QString& aObs = QString(),
                                std::optional<double> aPreco = std::nullopt, bool aAgrupa = false);

    // Tests force the first sale number to collide.
    std::function<int(int)> AjustaNumeroVenda;

private:
    int insereVenda(int aIdCliente);
    bool m_pedirClienteItem1 = false;
    TEstacaoVenda m_est;
    QSqlDatabase m_db;
    int m_venda = 0;
};

}  // namespace zunfo
