#pragma once
// The sales charts: the pie of one of six analyses of a period, revenue per month, day or
// opening hour, and the revenue dashboard (indicators, payment methods, accumulated months,
// top products and neighbourhoods). Statements are built from fixed fragments only; every
// value, the count of a top-N included, is bound.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zunfo::reports {

// One slice or point: the product code (or empty), its label and its value.
struct TPontoGrafico {
    QString codigo;
    QString rotulo;
    double valor = 0;
    bool operator==(const TPontoGrafico&) const = default;
};

// Runs a statement of (code, label, value) rows on the main database with the values whose
// names it holds. Database errors raise.
QList<TPontoGrafico> PontosDaConsulta(const QString& sql, const QVariantMap& valores);

// ---------------------------------------------------------------- pie of an analysis

enum class TAnaliseVendas {
    MaisVendidos = 0,
    MenosVendidos = 1,
    ClientesFrequentes = 2,
    LucroProdutos = 3,
    TaxasServicos = 4,
    FormasPagamento = 5
};

struct TFiltroGraficoVendas {
    int analise = 0;       // TAnaliseVendas
    QDate inicio;
    QDate fim;
    QString canal;         // a letter of venda.ven_024; empty: every channel
    int categoria = 0;     // 0: "(TODAS)"; only for the two product rankings
    bool valor = false;    // "Analisar por": false "Quantidade", true "Valor"
    int registros = 20;    // "Número de registros"
    int empresa = 1;
};

// What the selector's choice allows: the measure locked to "Valor" (profit), the category
// list (the two product rankings), the record count (all but payment methods) and the totals
// group (profit).
struct TRegrasAnalise {
    bool medidaTravada = false;
    bool categoria = false;
    bool registros = true;
    bool totais = false;
};
TRegrasAnalise RegrasAnalise(int analise);

// The channel condition of "Filtrar por" (index 0 to 5): " and v.ven_024 = 'M'" ...; empty for
// "Todos" or anything out of range.
QString CondicaoCanalGrafico(const QString& letra);

class TGraficoVendasAnalise {
public:
    // The slices of the analysis; a sale counts once however many registers received it.
    static QList<TPontoGrafico> Pontos(const TFiltroGraficoVendas& f);
    // Profit totals over the same lines as the profit pie (no limit): sold and sold less cost.
    struct TTotaisLucro {
        double vendidos = 0;
        double lucro = 0;
    };
    static TTotaisLucro TotaisLucro(const TFiltroGraficoVendas& f);
    static QString Aviso();  // "Sem dados para exibir com estes critérios de pesquisa !"
};

// ---------------------------------------------------------------- per month, day, hour

struct TFiltroSerieVendas {
    QDate inicio;
    QDate fim;
    bool taxas = false;    // "Adicionar Taxas de Serviço"
    int turno = 4;         // 0 to 3 the register's opening shift, 4 every shift
    QString canal;         // hourly chart: a letter of ven_024, empty for every channel
    int empresa = 1;       // the logged company: only its sales count
};

struct TSomaVendas {
    double total = 0;
    int quantidade = 0;
    double ticket = 0;     // 0 when there is no sale
};

class TGraficoVendasMensal {
public:
    // Revenue per month ("JAN" ...) ordered by year and month, or per day ("DD/MM") ordered by
    // year, month and day (two years keep two points for one day).
    static QList<TPontoGrafico> PorMes(const TFiltroSerieVendas& f);
    static QList<TPontoGrafico> PorDia(const TFiltroSerieVendas& f);
    static TSomaVendas Soma(const TFiltroSerieVendas& f);
    static QString Aviso();  // "Não existem dados no período !"
    static const QStringList& Meses();
};

class TGraficoVendaPorHorario {
public:
    // Revenue per opening hour ("HH:00"), the days of the period added together.
    static QList<TPontoGrafico> PorHora(const TFiltroSerieVendas& f);
    static QString Sql(const TFiltroSerieVendas& f);
};

// ---------------------------------------------------------------- revenue dashboard

// The eight entries of "Tipo de Venda" and their conditions.
const QStringList& CanaisResumo();
QString CondicaoCanalResumo(int indice);

struct TFiltroResumo {
    QDate inicio;
    QDate fim;
    int canal = 0;            // CanaisResumo()
    bool taxas = false;       // "Considerar 10% e Taxa de Entrega"
    int topProdutos = 20;
    bool maisProdutos = true; // "MAIS" / "MENOS"
    int topBairros = 20;
    bool maisBairros = true;
    int empresa = 1;          // the logged company: only its sales count
};

struct TIndicadoresResumo {
    double custo = 0;
    double faturamento = 0;
    int pedidos = 0;
    int pessoas = 0;
    double ticketPedido = 0;  // 0 when nothing to divide by
    double ticketPessoa = 0;
    // The panels' texts.
    QString TextoFaturamento() const;
    QString TextoPedidos() const;
    QString TextoPessoas() const;
    QString TextoTicketPedido() const;
    QString TextoTicketPessoa() const;
};

// Everything the dashboard's "Filtrar Dados" shows, from one statement.
struct TPainelResumo {
    TIndicadoresResumo indicadores;
    QList<TPontoGrafico> meses, formas, produtos, bairros;
};

class TResumoFaturamento {
public:
    // One statement over the period's sales: the lines are read once for the cost and the
    // products, the sales once for the indicators and the months.
    static TPainelResumo Painel(const TFiltroResumo& f);
    // Each a part of Painel.
    static TIndicadoresResumo Totalizadores(const TFiltroResumo& f);
    static QList<TPontoGrafico> VendasAcumulada(const TFiltroResumo& f);
    static QList<TPontoGrafico> FormasPagamento(const TFiltroResumo& f);
    static QList<TPontoGrafico> TopProdutosVendidos(const TFiltroResumo& f);
    static QList<TPontoGrafico> TopClienteAssiduos(const TFiltroResumo& f);
    // The panel's top-N parts over its sales and lines (the direction and the tail replaced).
    static QString SqlTopProdutos(const TFiltroResumo& f);
    static QString SqlTopBairros(const TFiltroResumo& f);
};

}  // namespace zunfo::reports
