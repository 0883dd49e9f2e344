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
};

class TVendaEntrada {
public:
    explicit TVendaEntrada(TEstacaoVenda aEstacao, QSqlDatabase db = MainDatabase());

    // The status-0 sale of the channel opened at this station; 0 when none. It becomes current.
    int doCarregaVendaAberta();
    // A new sale row; answers its number. A key taken meanwhile by another station ("PK_VENDA")
    // is retried once with a fresh number; other errors raise.
    int NovoRegistro();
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

    // A line of the product at the channel's price (or the given one), through the shared
    // line routine; opens a sale first when none is current.
    TItemLancado doAdicionaItem(const TProdutoVenda& aProduto, double aQtde, const QString& aObs = QString(),
                                std::optional<double> aPreco = std::nullopt, bool aAgrupa = false);

    // Tests force the first sale number to collide.
    std::function<int(int)> AjustaNumeroVenda;

private:
    int insereVenda();
    TEstacaoVenda m_est;
    QSqlDatabase m_db;
    int m_venda = 0;
};

}  // namespace zunfo
