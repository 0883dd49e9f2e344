#pragma once
// The report catalogue behind TfrmRelatorioVendas: the active rows of `relatorios`, by group
// and name, positioned on the row the ribbon asks for; the filters the reports share and the
// dispatcher that turns a code and the filters into a prepared report.
#include <QDateTime>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

namespace zunfo::Relatorio {
class TRelatorio;
}

namespace zunfo::reports {

struct TItemRelatorio {
    int codigo = 0;
    QString nome;
    QString grupo;
    bool filtroData = true;
    bool filtroCategoria = false;
    bool filtroCanal = false;
    bool filtroImpressao = false;
};

class TRelatorioVendas {
public:
    explicit TRelatorioVendas(int i_relatorio) : m_relatorio(i_relatorio) {}
    // Reads the list anew and positions it; a code not in the list leaves the first row.
    void Abre();
    const QList<TItemRelatorio>& Itens() const { return m_itens; }
    // Index of the current row, -1 when the list is empty.
    int Posicao() const { return m_posicao; }
    const TItemRelatorio* Atual() const { return m_posicao < 0 ? nullptr : &m_itens[m_posicao]; }

    // The search: an integer text matches the code only; any other text is looked for inside
    // the name, ignoring case, character by character (no wildcard of its own). Empty: all.
    static bool Corresponde(const TItemRelatorio& item, const QString& texto);

private:
    int m_relatorio;
    QList<TItemRelatorio> m_itens;
    int m_posicao = -1;
};

// The six choices of the channel filter ("Filtrar por"), 0 to 5.
struct TCanalFiltro {
    QString legenda;  // "Todos", "Mesa", ...
    QString letra;    // venda.ven_024, empty for "Todos"
    QString origem;   // the parameter `origem`: "1" for every channel, else the letter
    QString texto;    // "TODOS", "MESAS", ...
};
const QList<TCanalFiltro>& CanaisFiltro();
// The entry of a radio index; an index out of range reads as "Todos".
const TCanalFiltro& CanalFiltro(int indice);

// The period buttons of the report screens: both ends from today; the start at 00:00:00 and
// the end at 23:59:59.
enum class TBotaoPeriodo { Hoje, Ontem, MesAtual, MesAnterior };
struct TPeriodo {
    QDateTime inicio;
    QDateTime fim;
};
TPeriodo PeriodoDoBotao(TBotaoPeriodo botao, const QDate& hoje);

// What the filter boxes hold when "Pré-Visualizar" is pressed (read whatever their state).
struct TFiltrosRelatorio {
    QDateTime inicio;
    QDateTime fim;
    int categoria = 0;   // 0: "(TODAS)"
    int canal = 0;       // rgFiltro
    int impressora = 0;  // gbImpressora: 0 "Gráfica A4", 1 "Térmica (bobina)"
    int empresa = 0;
    QString impressoraCaixa;  // the cashier printer of the main window
};

enum class TRegraImpressora { Padrao, Opcao, Caixa };  // stored printer, A4/80 mm choice, cashier
enum class TRegraVazio { Avisa, Ignora, AmbasVazias };

// How one code is run, as the dispatcher's table holds it.
struct TDefinicaoRelatorio {
    int codigo = 0;
    QString titulo;          // sTituloRep, empty when the layout has its own
    QStringList consultas;   // the datasets the code opens
    QString modeloA4;        // template file, the one printed with "Gráfica A4"
    QString modelo80;        // the 80 mm twin, when there is one
    QStringList variaveis;
    QStringList parametros;  // bound parameters besides the period
    TRegraImpressora impressora = TRegraImpressora::Padrao;
    TRegraVazio vazio = TRegraVazio::Avisa;
    bool totaisVenda = false;  // descontos, acrescimos, total from the sale totals
    bool disponivel = false;   // false: its queries and layout are not in this build yet
};
// Every code 1 to 43 in order; nullptr for any other code.
const QList<TDefinicaoRelatorio>& DefinicoesRelatorio();
const TDefinicaoRelatorio* DefinicaoRelatorio(int codigo);

// The outcome of a dispatch.
struct TExecucaoRelatorio {
    enum TSituacao { NaoEncontrado, Ignorado, Indisponivel, SemDados, Pronto } situacao = NaoEncontrado;
    std::shared_ptr<Relatorio::TRelatorio> relatorio;  // prepared, when Pronto
    QString modelo;      // the template used
    QString impressora;  // printer to send it to; empty: preview
    QVariantMap variaveis;
    QVariantMap parametros;  // as bound, for the dispatcher's checks
    QString mensagem;        // the text to show for NaoEncontrado, Indisponivel, SemDados
};

// What code `codigo` would run with the filters, without touching the database: the
// template, the printer and the parameters bound. Pronto when it can run.
TExecucaoRelatorio PlanoRelatorio(int codigo, const TFiltrosRelatorio& filtros);
// Runs code `codigo` with the filters on the main database: builds and opens its queries,
// applies the empty rule, sets the variables and prepares the template. Database errors raise.
// The line every page of the report prints: the company's name and the period.
QString IdentificacaoRelatorio(const TFiltrosRelatorio& filtros);
TExecucaoRelatorio ExecutaRelatorio(int codigo, const TFiltrosRelatorio& filtros);

// Runs `sql` on the main database with the values of `parametros` whose names its text holds,
// matched without regard to case. Database errors raise.
QSqlQuery AbreConsulta(const QString& sql, const QVariantMap& parametros);
// The text of a report query by its dataset name (qrCFeDetalhado, qrRelCFeEmitidos,
// qrRelCFeEmitidosItens, qrNFCeEmitidas, qrNFCeCancelados, qrNFCeInutilizadas); empty for
// any other name.
QString ConsultaRelatorio(const QString& dataset);
// Makes the built-in report layouts of this area loadable by name.
void RegistraModelosRelatorios();

// The charts of TfrmGraficoVendas, in the order of its selector; the ribbon passes 0 to 3 and 5.
class TGraficoVendas {
public:
    explicit TGraficoVendas(int i_grafico);
    static const QStringList& Graficos();
    // The selector's index: i_grafico, or 0 when it names no chart.
    int Indice() const { return m_indice; }

private:
    int m_indice = 0;
};

}  // namespace zunfo::reports
