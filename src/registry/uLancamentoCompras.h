#pragma once
// A purchase typed by hand: supplier, invoice or order number, lines of products and
// ingredients, the total, the due date and the account. Saving posts one stock entry per line
// through the shared posting routine, sets each item's cost by the chosen rule and optionally
// writes the payable, all in one transaction. No widgets; TfrmLancamentoCompras is its screen.
#include "core/Sistema.Beans.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace zunfo::registry {

// One entry of the pick list of products with stock control and ingredients.
struct TItemCompra {
    QString Tipo;  // "Produto" or "Ingrediente"
    int Id = 0;    // mat_001 or id_composicao
    QString Descricao;
    double Estoque = 0;
    QString Und;
    QString Letra() const { return Tipo == QLatin1String("Produto") ? QStringLiteral("P") : QStringLiteral("I"); }
};

struct TLinhaCompra {
    int IdMaterial = 0;
    QString Tipo;  // "P" product, "I" ingredient
    QString Descricao;
    double Qtde = 0;
    double ValorUnitario = 0;
    double ValorTotal = 0;
    QString Und;
};

// How a stock entry changes the item's cost ("CALCULO_CUSTO").
enum class TCalculoCusto { Media = 0, Substituir = 1, Manter = 2 };

// Section "LANCAMENTO_ESTOQUE" of Config.ini.
struct TConfigCompra {
    QString PlanoConta = QStringLiteral("2.1.01");
    int CalculoCusto = 0;
    bool CadastrarDespesa = true;
    static TConfigCompra Le(const QString& secao = QStringLiteral("LANCAMENTO_ESTOQUE"));
    // Raises when the file cannot be written.
    void Grava(const QString& secao = QStringLiteral("LANCAMENTO_ESTOQUE")) const;
};

class TLancamentoCompras {
public:
    // Header of the purchase.
    int IdFornecedor = 0;
    QString NomeFornecedor;  // fantasy name shown, for the payable's description
    double Total = 0;
    QString Numero;
    QDate Vencimento;
    TConfigCompra Config;
    int IdUsuario = 0;

    // Products with stock control of the logged company, then its ingredients.
    static QList<TItemCompra> ItensCompra();

    // Quantity × unit value when both are above 0, else 0.
    static double ValorTotalLinha(double qtde, double valorUnitario);
    // The cost after an entry: the average of the cost before and the new one (the new one
    // when there was no cost before), the new one, or the one before; a result not above 0
    // keeps the cost before.
    static double NovoCusto(TCalculoCusto regra, double antes, double novo);
    // A stock entry ("E") or exit ("S") of a product or ingredient ("P"/"I") kept by the stock
    // screens, with its note, cost, invoice number and supplier.
    static Sistema::Beans::TMovimentacaoItem Movimento(int id, const QString& tipo, double qtde, bool entrada,
                                                       const QString& observacao, double custo, int nota,
                                                       int fornecedor, int usuario);
    // The item's cost ("P" product, "I" ingredient), locked until the caller's commit.
    static double CustoAtual(const QString& tipo, int id);
    // Sets the item's cost ("P" product, "I" ingredient) by the rule, inside the caller's
    // transaction; returns the cost written.
    static double doAtualizaValorCusto(const QString& tipo, int id, TCalculoCusto regra, double antes, double novo);

    // Empties lines and header for a new purchase (due date: hoje) and unlocks the lines.
    void Novo(const QDate& hoje);
    const QList<TLinhaCompra>& Linhas() const { return m_linhas; }
    // True from a save until Novo(): the lines cannot be changed or saved again.
    bool Gravado() const { return m_gravado; }

    // Adds a line of the item taken from the pick list; the refusal text (title "ERRO") or none.
    std::optional<QString> AdicionaLinha(const std::optional<TItemCompra>& item, const QString& descricao,
                                         const QString& und, double qtde, double valorUnitario);
    void RemoveLinha(int indice);

    // The refusals of "Gravar Entrada" in order, or none.
    std::optional<QString> Valida() const;
    // Validates, writes the settings, then in one transaction every line's entry and cost and
    // the payable. A refusal or failure raises with its text and posts nothing.
    void Grava();

private:
    QList<TLinhaCompra> m_linhas;
    bool m_gravado = false;
};

}  // namespace zunfo::registry
