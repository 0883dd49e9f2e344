#pragma once
// The read-only finance views behind the summary balance, the expense pie, the sales against
// expenses bars and the credit forecast calendar, without widgets. Every period compares
// calendar days, start and end included.
#include <QDate>
#include <QList>
#include <QString>
#include <array>

namespace zunfo::Relatorio {
class TRelatorio;
}

namespace zunfo {

// The date buttons: "Mês atual", "Mês anterior", "Ano atual", "Ano anterior".
enum class TPeriodoFinanceiro { MesAtual, MesAnterior, AnoAtual, AnoAnterior };
void PeriodoFinanceiro(TPeriodoFinanceiro aBotao, const QDate& aHoje, QDate& aInicio, QDate& aFim);

// ---- summary balance ----

struct TLinhaBalanco {
    QString Ordem;
    QString Tipo;  // "[*] FIADO", "[+] RECEITA", "[-] DESPESA", or a classification's own letter
    QString Classificacao;
    double Valor = 0;
};
// The rows of the period ordered by ordem; the three fixed ones always there.
QList<TLinhaBalanco> doBalancoResumido(const QDate& aInicio, const QDate& aFim);

struct TSaldosBalanco {
    double ComFiado = 0;  // RECEITA + FIADO − DESPESA
    double SemFiado = 0;  // RECEITA − DESPESA
};
TSaldosBalanco SaldosBalanco(const QList<TLinhaBalanco>& aLinhas);
QString TextoSaldoComFiado(double aValor);  // "SALDO LÍQ c/ FIADO = R$ 1.234,50"
QString TextoSaldoSemFiado(double aValor);
// "repBalancoResumido" (80 mm) of the rows and footers.
void PreparaBalancoResumido(Relatorio::TRelatorio& r, const QList<TLinhaBalanco>& aLinhas, const QDate& aInicio,
                            const QDate& aFim);

// ---- charts ----

struct TFatiaFinanceira {
    int Id = 0;
    QString Nome;
    double Valor = 0;
};
// "(TODAS)" is the caller's; the company's active level-2 expense accounts as "code - name", by code.
QList<TFatiaFinanceira> ContasSinteticasDespesa();
// Not-cancelled payables of level-3 accounts due in the period, per analytic account, largest
// first; aIdSintetica > 0 keeps the children of that account.
QList<TFatiaFinanceira> doDespesasPorConta(const QDate& aInicio, const QDate& aFim, int aIdSintetica);
// Finished sales per month of the year (the fee and surcharge as in the income statement).
std::array<double, 12> doVendasMensais(int aAno, bool aConsideraTaxa);
// Not-cancelled payables with an account, per due month.
std::array<double, 12> doDespesasMensais(int aAno);

// ---- credit forecast calendar ----

struct TDiaPrevisao {
    int Dia = 0;  // 0: blank cell
    QDate Data;
    double Valor = 0;        // credits of the day
    double ValorDebito = 0;  // payables due that day
};
struct TMesPrevisao {
    QList<TDiaPrevisao> Celulas;  // blanks before day 1, then one per day (at most 42)
    double Saldo = 0;             // credits − expenses of the month
    QString Titulo;
};
// Card credits (sale entries of finished sales, methods with prazo_credito > 0, net of the fee,
// landing on entry day + prazo) and not-cancelled payables due in the month.
TMesPrevisao doMesPrevisao(int aAno, int aMes);
// The day's credits per method by name, and its payables largest first.
QList<TFatiaFinanceira> doCreditosDoDia(const QDate& aDia);
QList<TFatiaFinanceira> doDespesasDoDia(const QDate& aDia);

}  // namespace zunfo
