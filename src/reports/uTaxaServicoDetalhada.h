#pragma once
// The detailed service-fee report: for one month, the fee each waiter generated per day of the
// shift's opening in tables and tabs, each day's total, and its equal split among the ticked
// waiters who generated a fee that day. Amounts stay numbers; waiters are keyed by user id.
#include <QList>
#include <QString>
#include <QTime>
#include <QVector>

namespace zunfo::reports {

struct TFiltroTaxaServico {
    int mes = 1;
    int ano = 2000;
    QTime horaInicial{0, 0};
    QTime horaFinal{23, 59, 58};
    bool somenteComTaxa = true;  // sales whose customer accepted the fee
    bool somenteAtivos = true;   // waiters active now
    int empresa = 1;
    double taxa = 0;  // the fee rate (0.1 for 10 %)
};

struct TAtendenteTaxa {
    int id = 0;
    QString nome;
    int status = 0;
    bool selecionado = true;
    QVector<double> dias;  // the day's fee in cents, index 0 = day 1; 0 when none
    double total = 0;      // the month's fee
    double rateio = 0;     // the waiter's share of the split over the month
};

class TTaxaServicoDetalhada {
public:
    static int DiasDoMes(int mes, int ano);
    // The "Ano" text read as a year from 2000 to 2050; anything else raises "Ano Inválido !".
    static int LeAno(const QString& texto);

    // Reads the month: the waiters in name order with their day fees, the day sums and the
    // split. "Não existem registros no Período !" is the caller's to say when none is found.
    void Gera(const TFiltroTaxaServico& filtro);
    // The split and each waiter's share again, after ticks changed, for the month read.
    void Recalcula();

    QList<TAtendenteTaxa>& Atendentes() { return m_atendentes; }
    const QList<TAtendenteTaxa>& Atendentes() const { return m_atendentes; }
    int Dias() const { return m_dias; }
    const QVector<double>& SomaDoDia() const { return m_soma; }
    const QVector<double>& Rateio() const { return m_rateio; }
    double TotalTaxa() const { return m_totalTaxa; }
    double Media() const;
    // The waiters ticked who generated a fee on the day (from 1).
    int AtendentesAtuantes(int dia) const;
    // The grouped statement of the fees per waiter and shift day.
    static QString SqlTaxas();

private:
    QList<TAtendenteTaxa> m_atendentes;
    QVector<double> m_soma, m_rateio;
    int m_dias = 0;
    double m_totalTaxa = 0;
};

}  // namespace zunfo::reports
