#pragma once
// The grid reports: user-defined SQL reports, profitability and the ABC curve, the receipts per
// payment method and the customer sales history. Each builds its statements here, binds every
// value and leaves the rows in a screen query; the screens only show, sum, print and export.
#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zunfo::Relatorio {
class TRelatorio;
struct TTabela;
}  // namespace zunfo::Relatorio
namespace zunfo::ui {
class TQueryTela;
}

namespace zunfo::reports {

// ---------------------------------------------------------------- user-defined reports

// One line of a stored report's parameters: the statement's ("type|name|default") or the
// layout's ("name|default", `tipo` empty).
struct TParametroCustomizado {
    QString parametro;
    QString valor;
    QString tipo;
    bool operator==(const TParametroCustomizado&) const = default;
};
// The valid lines in order: lines with "--" anywhere, without "|", with fewer fields, or with
// an empty name or value are left out; ":" is taken out of the names.
QList<TParametroCustomizado> LeParametrosConsulta(const QString& texto);
QList<TParametroCustomizado> LeParametrosRelatorio(const QString& texto);
// The value bound for a type code (N, D, T, DH, B, F in any letter case; others as text).
// Dates are read day first ("dd/mm/yyyy", with or without a time) whatever the locale.
QVariant ValorParametroCustomizado(const QString& tipo, const QString& texto);
// The display format of a number column by the field's scale.
QString FormatoEscala(int escala);
// Seconds a stored statement may run (RELATORIOS/TEMPO_LIMITE_CUSTOMIZADO, default 120).
int TempoLimiteCustomizado();
// Runs the stored statement with the values as the reports' reader role (uConsultaUsuario.h),
// on a connection of its own to the database of the query's connection, read only and under
// the time-out, and leaves every row read with the query back on its connection. A text that
// is not one query, or an empty value ("Informe o Parâmetro da Consulta "x" !"), raises before
// anything runs; a statement that tries to write, to read a secret or runs too long raises
// with a text that says so and leaves nothing behind.
void AbreRelatorioCustomizado(ui::TQueryTela& q, const QString& sql, const QList<TParametroCustomizado>& parametros);
// Loads a stored layout and its variables over the rows ("frxDados"). Null bytes answer false
// (nothing to print); bytes that are not one of our templates raise.
bool PreparaRelatorioCustomizado(Relatorio::TRelatorio& r, const QByteArray& layout,
                                 const QList<TParametroCustomizado>& variaveis, const Relatorio::TTabela& dados);

// The rows of an open query as a report dataset (every row, read now).
Relatorio::TTabela TabelaDaQuery(ui::TQueryTela& q);

// ---------------------------------------------------------------- profitability and ABC curve

// The category combo's entries: "(TODAS)" (value empty) then the company's categories by name.
struct TItemCombo {
    QString texto;
    QString valor;
};
QList<TItemCombo> CategoriasCombo(int empresa);
// Payment methods, "(TODAS)" first.
QList<TItemCombo> FormasPagamentoCombo(int empresa);

enum class TBotaoAno { MesAtual, MesAnterior, AnoAtual, AnoAnterior };
struct TPeriodoDatas {
    QDate inicio;
    QDate fim;
};
TPeriodoDatas PeriodoLucratividade(TBotaoAno botao, const QDate& hoje);

// Opens the profitability rows (per product, or per category) of the finished sales of the
// period; `categoria` empty: every category.
void AbreLucratividade(ui::TQueryTela& q, bool porCategoria, const QDate& inicio, const QDate& fim,
                       const QString& categoria, int empresa);

struct TParametrosCurva {
    double a = 80;
    double b = 15;
    double c = 5;
};
// A + B + C must make 100 exactly.
bool SomaCurvaValida(const TParametrosCurva& p);
QString MensagemSomaCurva();
// Opens the ABC rows: `custo` ranks by cost (lines without cost left out); `canal` a channel
// letter or empty for every channel; `categoria` empty for every category.
void AbreCurvaABC(ui::TQueryTela& q, bool custo, const TParametrosCurva& p, const QDate& inicio, const QDate& fim,
                  const QString& canal, const QString& categoria, int empresa);
// The row colour by its running share and the edits as they are now (invalid: none).
QColor CorCurva(double acumulado, const TParametrosCurva& p);
QColor CorClasseA();
QColor CorClasseB();
QColor CorClasseC();
// An edit's text as a number (0 when it is not one).
double NumeroDoTexto(const QString& texto);

// ---------------------------------------------------------------- receipts per payment method

// The channel fragment of the receipts (" AND v.ven_024 = 'M'", ...; empty for every channel).
QString FragmentoCanalRecebimentos(const QString& letra);
// The detailed and the summary statements for the channel and the method (0: every method).
QString SqlRecebimentosDetalhado(const QString& canal, int forma);
QString SqlRecebimentosTotalizador(const QString& canal, int forma);
void AbreRecebimentos(ui::TQueryTela& q, bool totalizador, const QDateTime& inicio, const QDateTime& fim,
                      const QString& canal, int forma, int empresa);
// One row per active method with the twelve months and the total of the year.
void AbreRecebimentosAno(ui::TQueryTela& q, int ano, int empresa);
const QStringList& MesesRecebimentos();  // "JANEIRO" ... "DEZEMBRO"

// ---------------------------------------------------------------- customer sales history

// The fragments of the two radio groups (index 0 = every choice).
QString FragmentoCanalHistorico(const QString& letra);
QString FragmentoSituacaoHistorico(int situacao);  // 0 "Todas", 1 "Em aberto", 2 "Encerradas"
// The sale history's extra condition: channel, status, then the customer when above 0.
QString CondicaoHistorico(const QString& letra, int situacao, int cliente);

class THistoricoVendas {
public:
    THistoricoVendas();
    // The sale list with the condition in its place (the first run appends it and the order;
    // later runs replace it), then the totals over the same text and values.
    void AbreVendas(ui::TQueryTela& q, const QString& condicao, const QDateTime& inicio, const QDateTime& fim,
                    int empresa);
    QString SqlVendas() const { return m_vendas.join(QLatin1Char('\n')); }
    // "Valor Total: " of the last run, and its discount and surcharge sums.
    double Total() const { return m_total; }
    double TotalDesconto() const { return m_totalDesconto; }
    double TotalAcrescimo() const { return m_totalAcrescimo; }

    // The company's discounted lines and the company's totals of the period.
    static QString SqlProdutosDesconto(const QString& canal, const QString& situacao);
    static void AbreProdutosDesconto(ui::TQueryTela& q, const QString& canal, const QString& situacao,
                                     const QDateTime& inicio, const QDateTime& fim, int empresa);

    struct TTotalizadores {
        double descontoProdutos = 0, acrescimoProdutos = 0, subtotalProdutos = 0;
        double descontoVendas = 0, acrescimoVendas = 0, taxaMarketplace = 0, totalVendas = 0;
    };
    static TTotalizadores Totalizadores(const QString& canal, const QString& situacao, const QDateTime& inicio,
                                        const QDateTime& fim, int empresa);

private:
    QStringList m_vendas;
    int m_linhaCondicao = -1;
    double m_total = 0, m_totalDesconto = 0, m_totalAcrescimo = 0;
};



}  // namespace zunfo::reports
