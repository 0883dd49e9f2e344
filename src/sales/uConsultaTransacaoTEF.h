#pragma once
// The card-transaction console's rules without widgets: the two searches (the stations' requests
// of the terminal queue, and the card payments the waiters' own terminals brought to the cash
// register), cancelling a request still pending, refunding an approved one through the terminal
// and reprinting its slip. The searches are built from fixed fragments only; what the cashier
// types is always a bound value.
#include "core/Sistema.Beans.h"
#include "core/uDataSet.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace zunfo {

class TConsultaTransacaoTEF {
public:
    enum class TStatus { Todos, Finalizados, Cancelados, Pendente };
    enum class TTipo { Todos, Venda, Estorno };

    // The two templates as loaded, with their placeholders.
    static const QString& SQLFila();  // {condicao_status} {condicao_venda} {condicao_tipo}
    static const QString& SQLPos();   // {condicao_venda}

    // The templates with their placeholders replaced by the fixed fragment of each choice.
    static QString MontaSQLFila(const QString& aModelo, TStatus aStatus, TTipo aTipo, bool aComFiltro);
    static QString MontaSQLPos(const QString& aModelo, bool aComFiltro);

    // Binds the filter text as the authorisation code, and as the sale number only when it is all
    // digits and fits one (else NULL, so a code with letters still finds its row); the dates
    // bound the day of the row's time; the logged company's sales.
    static QList<QPair<QString, QVariant>> Parametros(const QString& aFiltro, const QDate& aInicio, const QDate& aFim);

    static void ConsultaFila(TQuery& q, const QString& aModelo, TStatus aStatus, TTipo aTipo, const QString& aFiltro,
                             const QDate& aInicio, const QDate& aFim);
    static void ConsultaPos(TQuery& q, const QString& aModelo, const QString& aFiltro, const QDate& aInicio,
                            const QDate& aFim);

    // The date buttons: today, yesterday, the current month, the previous month.
    static std::pair<QDate, QDate> Hoje(const QDate& hoje);
    static std::pair<QDate, QDate> Ontem(const QDate& hoje);
    static std::pair<QDate, QDate> MesAtual(const QDate& hoje);
    static std::pair<QDate, QDate> MesAnterior(const QDate& hoje);

    // Marks the request cancelled ("CANCELADO PELO CAIXA") while it is still pending; false when
    // the terminal had taken it or it had ended meanwhile.
    static bool CancelaPendente(int aId);

    // The terminal call and the slip print, replaceable by tests.
    using TChamaReembolso = std::function<std::unique_ptr<Sistema::Beans::TPagamento>(
        const QString& aCodigo, const QString& aTransacao, const QString& aDescricao, double aValor)>;
    using TImprimeComprovante = std::function<void(int aIdFila, int aImpressora)>;
    static TChamaReembolso ChamaReembolsoPadrao();
    static TImprimeComprovante ImprimeComprovantePadrao();

    struct TLinha {
        int Id = 0;
        QString CodigoAutorizacao, TransacaoId, Bandeira;
        double Valor = 0;
        int Venda = 0;
    };
    // Refunds the approved request through the terminal. Approved: logs "ESTORNO" /
    // "ESTORNO APÓS O FECHAMENTO", links the refund request to the row it refunds, and prints the
    // refund slip on the cash printer when "TEF"/"IMPRIMI_VIA_REEMBOLSO_COMPUTADOR" (default
    // true). Refused or cancelled: nothing. True when refunded.
    static bool EstornaFinalizada(const TLinha& aLinha, const TChamaReembolso& aChama,
                                  const TImprimeComprovante& aImprime);
    // The card slip of the request on the cash printer ("IMPRESSAO"/"CAIXA").
    static void Reimprime(int aId, const TImprimeComprovante& aImprime);
    static int ImpressoraCaixa();
};

}  // namespace zunfo
