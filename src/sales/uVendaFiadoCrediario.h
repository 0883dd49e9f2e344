#pragma once
// The on-credit plan a checkout builds at closing: dated instalments of the on-credit amount,
// shaped by a payment condition (instalment offsets, or a fixed due day of the month), edited
// by hand and checked before the closing turns them into receivables. Nothing is written here.
// Also the customer search of the on-credit customer picker.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace zunfo {

class TDataSet;
class TQuery;

struct TParcelaFiado {
    QString Documento;
    QDate Vencimento;  // null: not given yet
    double Valor = 0;
};

struct TCondicaoPlano {
    int Id = 0;
    QString Descricao;
    int PeriodicidadeInicio = 0;  // due day of the month, 0 none
};

class TPlanoCrediario {
public:
    TPlanoCrediario(int aIdVenda, int aIdCliente, double aValorFiado);

    // The company's active conditions (the first is selected) and the sale's order number,
    // which starts the document text; the customer's name.
    void Carrega();

    // a / n rounded to cents (halves to even), the last instalment taking what is left.
    static QList<double> Valores(double aValor, int aParcelas);
    // Due dates from today: with a due day (1 to 31, clamped to 28 in February and 30 in the
    // 30-day months) the first that is not before today, then one a month; without one, today
    // plus each offset.
    static QList<QDate> Vencimentos(const QDate& aHoje, int aDiaVencimento, const QList<int>& aDiasPrazo);

    // Appends the selected condition's instalments; false (with its message) without customer.
    bool GerarParcelas();
    // Appends an empty instalment due today.
    void Incluir();
    // Asks first; true when the row went.
    bool Excluir(int aLinha);
    // The checks of the confirmation in their order; false with the message shown.
    bool Confirmar();

    void SelecionaCondicao(int aIndice);
    // A day outside 0..31 becomes 0; only this plan changes.
    void SetDiaVencimento(int aDia);
    int DiaVencimento() const;
    // The code as typed: sets the customer (0 for a text that is not a number), looks up its
    // name and empties the plan.
    void SetCodigoCliente(const QString& aCodigo);

    double Total() const;
    int IdVenda() const { return m_idVenda; }
    int IdCliente() const { return m_idCliente; }
    double ValorFiado() const { return m_valorFiado; }
    QString NomeCliente() const { return m_nomeCliente; }
    QString NumeroVenda() const { return m_numeroVenda; }
    QString Documento() const { return m_documento; }
    void SetDocumento(const QString& aDocumento) { m_documento = aDocumento; }
    const QList<TCondicaoPlano>& Condicoes() const { return m_condicoes; }
    int CondicaoAtual() const { return m_condicao; }
    QList<TParcelaFiado>& Parcelas() { return m_parcelas; }
    const QList<TParcelaFiado>& Parcelas() const { return m_parcelas; }

private:
    int m_idVenda;
    int m_idCliente;
    double m_valorFiado;
    QString m_nomeCliente;
    QString m_numeroVenda;
    QString m_documento;
    QList<TCondicaoPlano> m_condicoes;
    int m_condicao = -1;
    QList<TParcelaFiado> m_parcelas;
};

// The picker's search: active customers of the logged company whose name holds the text (any
// case), only those with a credit limit when asked. The text is a bound value.
void doPesquisaClienteCrediario(TQuery& aQuery, const QString& aTexto, bool aSomenteComLimite);

}  // namespace zunfo
