#pragma once
// The data of the shift reports of the console: the attendant service-fee split, the cancelled
// sales and products with their exclusions, and the grouped totals over several ticked shifts
// (their ids bound as one integer array, never written into the SQL).
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace zunfo::Relatorio {
class TRelatorio;
struct TTabela;
}  // namespace zunfo::Relatorio

namespace zunfo {
class TQuery;
}

namespace zunfo::caixa {

// Every row of an open query, its field names as the columns.
Relatorio::TTabela TabelaDe(TQuery& q);
// The rows of a query on one shift, ":caixa" and ":emp" bound.
Relatorio::TTabela TabelaDoCaixa(const QString& aSql, int aIdCaixa, int aIdEmpresa);
// The header most shift reports open with: sDataAbertura, sDataFechamento ("dd/mm/yyyy"),
// sUsuario, sObservacao and sStatus of the shift.
void CabecalhoCaixa(Relatorio::TRelatorio& r, int aIdCaixa, int aIdEmpresa);

// The single-shift reports of the console, each a query paired with a template.
enum class TRelatorioTurno {
    DescontoItens,
    DescontoVendas,
    VendasCanceladas,
    ProdutosCancelados,
    LucroVenda,
    VendasCrediario,
    CFe,
    Acrescimos,
    Suprimentos,
    Retiradas,
    TaxaServicoPraca,
    TaxaServicoAtendente,
    FechamentoMotoboy,
    DetalhamentoDelivery,
    DetalhamentoRetirada,
    DetalhamentoGeral,
    VendasIntegracao,
};

// The template a report prints with and the warning shown when it has no rows.
QString ModeloRelatorioTurno(TRelatorioTurno aRelatorio);
QString MensagemSemDados(TRelatorioTurno aRelatorio);

// Runs the report's query for the shift. No rows: false, with the report untouched. Otherwise
// the template is loaded with the shift's header, its rows (dataset "dados") and its own
// variables, and prepared.
bool PreparaRelatorioTurno(Relatorio::TRelatorio& r, TRelatorioTurno aRelatorio, int aIdCaixa, int aIdEmpresa);

struct TTaxaAtendente {
    QString Atendente;
    double Itens = 0;
    double Vendas = 0;
    double Taxa = 0;
};

struct TVendaCancelada {
    int IdVenda = 0;
    QString Motivo;
    double Total = 0;
    QString Origem;  // "MESA", "COMANDA", "DELIVERY", "PDV", "BALCÃO", else "DESCONHECIDO"
};

struct TProdutoCancelado {
    int IdVenda = 0;
    QString Produto;
    double Quantidade = 0;
    double Total = 0;
};

struct TTotalCanal {
    QString Canal;  // "MESA", "BALCÃO", "COMANDA", "DELIVERY", "PDV", else "Outro"
    double Valor = 0;
    int Vendas = 0;
};

struct TTotaisAgrupados {
    QList<TTotalCanal> Canais;
    QList<QPair<QString, double>> Formas;
    double TaxaServico = 0;  // Σ((ven_008 + taxa_servico_regulamentada) − valor_couver)
    double Couvert = 0;
    QStringList Caixas;  // "#id terminal user opening - closing" ("EM ABERTO" while open)
    QList<TTaxaAtendente> Atendentes;
};

class TRelatoriosCaixa {
public:
    TRelatoriosCaixa() = delete;

    // Finished table and tab sales opened in the shifts that carry a service fee, lines of
    // products not exempt from it: inactive lines count for their own waiter, an active line
    // counts less the inactive quantity and value of its sale and product (never below 0); the
    // fee is the value times aFracao. Ordered by waiter name.
    static QList<TTaxaAtendente> doTaxaServicoAtendente(const QList<int>& aCaixas, int aIdEmpresa, double aFracao);
    // Cancelled sales opened in the shift, except those moved away ("* Transferido ...").
    static QList<TVendaCancelada> doVendasCanceladas(int aIdCaixa, int aIdEmpresa);
    // Cancelled lines of the sales with entries in the shift, except those merged by the system
    // ("AGRUPADO AUTOMATICAMENTE PELO SISTEMA ..."), plus every line of the cancelled sales
    // opened in the shift.
    static QList<TProdutoCancelado> doProdutosCancelados(int aIdCaixa, int aIdEmpresa);
    // The grouped totals; no shift ticked shows "Selecione os Caixas na Grade !" and answers
    // false.
    static bool doTotaisAgrupados(const QList<int>& aCaixas, int aIdEmpresa, double aFracao, TTotaisAgrupados& aTotais);
};

}  // namespace zunfo::caixa
