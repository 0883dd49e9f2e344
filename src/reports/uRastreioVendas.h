#pragma once
// The sale trace for the technician: every row one sale left in the database (the sale and
// its lines, add-ons and packages, cash entries and shift, customer, fiscal document, print
// jobs, card requests, stock movements, the users involved) written as labelled text into ten
// panes. It only reads; a failing query stops the build and keeps what was written before it.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace zunfo::reports {

struct TVendaRastreio {
    int numero = 0;
    QString canal;  // "MESA 5", "BALCÃO 12", "PDV", ...
    QDateTime abertura;
    double valor = 0;
    int status = 0;
};

class TRastreioVendas {
public:
    // The panes in their tab order.
    enum Painel {
        LogVenda, Pagamentos, CupomFiscal, Cliente, Caixa, ItensVenda, EstoqueProdutos,
        EstoqueIngredientes, LogEscPos, LogPontoTEF, QtdePaineis
    };
    static QString Aba(Painel p);

    explicit TRastreioVendas(int empresa = 1) : m_empresa(empresa) {}

    // The sales opened from the first to the last day, both included, by number.
    QList<TVendaRastreio> FiltrarVendas(const QDate& inicio, const QDate& fim) const;
    // Empties every pane and writes the whole trace of one sale. On a failure raises its
    // bracketed text; the sections written before stay in their panes.
    void MontarLog(int venda);
    const QStringList& Texto(Painel p) const { return m_paineis[p]; }

    // Amounts "##,##0.00" and dates "dd/mm/yyyy hh:nn:ss" in Brazilian form whatever the
    // station's locale; a null date is the zero date-time the report has always shown.
    static QString Valor(const QVariant& v);
    static QString DataHora(const QVariant& v);
    static QString Quantidade(const QVariant& v, int casas, bool milhar);

private:
    QStringList& pane(Painel p) { return m_paineis[p]; }
    int m_empresa;
    std::array<QStringList, QtdePaineis> m_paineis;
};

}  // namespace zunfo::reports
