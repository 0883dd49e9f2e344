/*
 * Prints receipt-style slips (product vouchers, card receipts, credit balances) on the cashier's
 * printer and decides which copies of a delivery order to print. Each slip method gathers its
 * data, then hands a template name and a callback that fills the variables to a shared helper,
 * which looks up the printer and runs the report. Vouchers, card receipts and credit balances with
 * a sale turn an Exception into an error dialog, so their callers get no sign of the failure; the
 * simple balance and the delivery copies let it reach the caller. Company data and the session are
 * read at print time, so both reflect the current state.
 */
#include "printing/uImpressaoBalcao.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uConfigIni.h"
#include "core/uDm.h"
#include "core/uImpressorasLog.h"
#include "core/uMainDatabase.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "core/uValesProduto.h"
#include "platform/report/uRelatorio.h"
#include "printing/uImpressaoCozinhaGrafica.h"
#include "printing/uImpressaoInterno.h"

#include <QSqlError>
#include <QSqlQuery>
#include <cmath>
#include <functional>

// The templates this area prints, built in as resources (a static library's resources are
// registered by hand).
void CarregaRelatoriosImpressao() {
    // The static initializer runs the registration once, on the first call, so this can be called
    // before every print. The function sits outside the namespace because Q_INIT_RESOURCE can't be
    // used inside one.
    static const bool carregado = [] {
        Q_INIT_RESOURCE(relatorios_impressao);
        return true;
    }();
    (void)carregado;
}

namespace zunfo {

using Dialog::Sistema::TDialog;

namespace {

// Without the data module the slips still print, with the fields of a default TEmpresa.
TEmpresa empresaDados() { return IsDmCriado() ? dm().FDadosEmpresa : TEmpresa(); }
QString agora() { return Clock::Now().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")); }

// Fills the template's variables, prints it on the cashier's printer and, unless told not
// to, gives the spooler 100 ms before the next print.
void imprime(const QString& aModelo, const std::function<void(Relatorio::TRelatorio&)>& aVariaveis, bool aEspera = true) {
    const QString impressora = TImpressaoBalcao::ImpressoraCaixa();
    // Stops before any template is loaded when the lookup gives an empty or all-spaces name.
    if (impressora.trimmed().isEmpty())
        throw Exception(QStringLiteral("Impressora do caixa não configurada neste computador."));
    impressao::imprimeModelo(aModelo, impressora, aVariaveis);
    if (aEspera) Clock::Sleep(100);
}

// Values bind by position, so params must follow the order of the ? marks in the SQL. The query
// comes back before its first row: callers must call next() before reading a value.
QSqlQuery consulta(const QString& sql, const QVariantList& params) {
    QSqlQuery q(MainDatabase());
    q.prepare(sql);
    for (const QVariant& p : params) q.addBindValue(p);
    if (!q.exec()) throw EDatabaseError(q.lastError().text());
    return q;
}

// Runs f and shows an Exception as a dialog under the given title, then returns normally. The
// EAbort handler comes first so that an abort passes on to the caller without a dialog.
template <class F>
void mostraFalha(const QString& aTitulo, F&& f) {
    try {
        f();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(aTitulo, e.message());
    }
}

}  // namespace

// The order matters: resources are registered before the template is loaded from them, and
// variables are set before Preparar builds the output. Each call uses its own report, so no
// variable carries over from one print to the next.
void impressao::imprimeModelo(const QString& aModelo, const QString& aImpressora,
                              const std::function<void(Relatorio::TRelatorio&)>& aVariaveis) {
    CarregaRelatoriosImpressao();
    Relatorio::TRelatorio r;
    r.Carregar(aModelo);
    aVariaveis(r);
    r.Preparar();
    r.Imprimir(aImpressora);
}

QString TImpressaoBalcao::ImpressoraCaixa() {
    return TdmImpressorasLog::doCapturaCaminhoImpressora(
        TConfigIni::LeString(QStringLiteral("IMPRESSAO"), QStringLiteral("CAIXA"), QStringLiteral("0")));
}

void TImpressaoBalcao::doImprimeValeProduto(int aVenda, const QString& aCanal) {
    mostraFalha(QStringLiteral("ERRO AO IMPRIMIR"), [&] {
        // Each channel has its own setting: B reads section BALCAO and P reads PDV. With any other
        // channel the vouchers are not grouped.
        const bool agrupa =
            (aCanal == u"B" && TConfigIni::LeBoolean(QStringLiteral("BALCAO"), QStringLiteral("AGRUPA_VALE_PRODUTO"), false)) ||
            (aCanal == u"P" && TConfigIni::LeBoolean(QStringLiteral("PDV"), QStringLiteral("AGRUPA_VALE_PRODUTO"), false));
        // Takes only items of this sale and company with sit_001 = 4 whose product is flagged for
        // vouchers. The loop below reads the columns by index: 0 quantity, 1 name, 2 note, with a
        // null note read as empty.
        QSqlQuery q = consulta(QStringLiteral("SELECT vi.ite_002, m.mat_003, COALESCE(vi.ite_006, '') FROM vendaitem vi "
                                              "JOIN materiais m ON m.mat_001 = vi.mat_001 AND m.emp_001 = vi.emp_001 "
                                              "WHERE vi.ven_001 = ? AND vi.emp_001 = ? AND vi.sit_001 = 4 "
                                              "AND m.imprime_vale_produto = 1 ORDER BY vi.ite_001"),
                               {aVenda, DadosSessao().iEmp});
        const QString empresa = empresaDados().NomeFantasia;
        auto vale = [&](const QString& produto, const QString& observacao) {
            imprime(QStringLiteral("repValeProduto.xml"), [&](Relatorio::TRelatorio& r) {
                r.SetVariavel(QStringLiteral("sNomeEmpresa"), empresa);
                r.SetVariavel(QStringLiteral("sProduto"), produto);
                r.SetVariavel(QStringLiteral("sNumeroVenda"), QString::number(aVenda) + QStringLiteral(" - ") + agora());
                r.SetVariavel(QStringLiteral("observacao"), observacao);
            });
        };
        while (q.next()) {
            const QString nome = q.value(1).toString();
            const QString nota = q.value(2).toString();
            // One item can give several vouchers, one for each quantity QuantidadesVales returns.
            // An item note "sem gelo" prints as "** sem gelo", but is left out when grouping is
            // on. A failure ends the whole loop: vouchers already sent stay printed and the rest
            // are skipped.
            for (const double quantidade : QuantidadesVales(q.value(0).toDouble(), agrupa))
                vale(TextoQuantidadeVale(quantidade) + QStringLiteral("x - ") + nome,
                     agrupa || nota.isEmpty() ? QString() : QStringLiteral("** ") + nota);
        }
    });
}

// The texts are printed as received, amount included; only the operation gets a prefix, so "57"
// becomes "#57". This slip skips the pause after printing.
void TImpressaoBalcao::doImprimeComprovanteTEF(const QString& aEmissao, const QString& aOperacao, const QString& aAutorizacao,
                                               const QString& aTipo, const QString& aValor, const QString& aBandeira,
                                               const QString& aUsuario) {
    mostraFalha(QStringLiteral("ERRO AO IMPRIMIR TEF"), [&] {
        const TEmpresa e = empresaDados();
        imprime(
            QStringLiteral("repComprovanteTEF.xml"),
            [&](Relatorio::TRelatorio& r) {
                r.SetVariavel(QStringLiteral("bandeira"), aBandeira);
                r.SetVariavel(QStringLiteral("emissao"), aEmissao);
                r.SetVariavel(QStringLiteral("autorizacao"), aAutorizacao);
                r.SetVariavel(QStringLiteral("tipo"), aTipo);
                r.SetVariavel(QStringLiteral("valor"), aValor);
                r.SetVariavel(QStringLiteral("operacao"), QStringLiteral("#") + aOperacao);
                // An empty aUsuario falls back to the user of the current session.
                r.SetVariavel(QStringLiteral("operador"), aUsuario.isEmpty() ? DadosSessao().sUsuario : aUsuario);
                r.SetVariavel(QStringLiteral("loja"), e.RazaoSocial);
                r.SetVariavel(QStringLiteral("cnpj"), e.CNPJ);
                r.SetVariavel(QStringLiteral("maquina"), TConfigIni::LeString(QStringLiteral("TEF"), QStringLiteral("ID_MAQUINETA"), QString()));
                r.SetVariavel(QStringLiteral("endereco"), e.Logradouro + QStringLiteral(", ") + e.Numero + QStringLiteral(", ") + e.CEP +
                                                              QStringLiteral(", ") + e.Cidade + QStringLiteral(" - ") + e.UF);
            },
            false);
    });
}

void TImpressaoBalcao::doImprimeSaldoCreditos(int aVenda, int aIdCliente, double aValorVenda) {
    mostraFalha(QStringLiteral("ERRO AO IMPRIMIR"), [&] {
        // The company filter keeps a customer code from matching another company's record, and a
        // null credit counts as 0.
        QSqlQuery q = consulta(QStringLiteral("SELECT cli_002, COALESCE(credito, 0) FROM clientes WHERE cli_001 = ? "
                                              "AND emp_001 = ?"),
                               {aIdCliente, DadosSessao().iEmp});
        // An unknown customer prints nothing and shows no message.
        if (!q.next()) return;
        const QString nome = q.value(0).toString();
        const double credito = q.value(1).toDouble();
        imprime(QStringLiteral("repSaldoCredito.xml"), [&](Relatorio::TRelatorio& r) {
            r.SetVariavel(QStringLiteral("sNomeEmpresa"), empresaDados().NomeFantasia);
            r.SetVariavel(QStringLiteral("nome_cliente"), nome);
            r.SetVariavel(QStringLiteral("venda"), QString::number(aVenda));
            r.SetVariavel(QStringLiteral("data"), agora());
            r.SetVariavel(QStringLiteral("valor_venda"), Relatorio::Formatar(aValorVenda, QStringLiteral("##,##0.00")));
            // This is the credit as stored when the slip prints; aValorVenda is shown beside it
            // and not subtracted here.
            r.SetVariavel(QStringLiteral("saldo_disponivel"), Relatorio::Formatar(credito, QStringLiteral("##,##0.00")));
        });
    });
}

// Takes the balance from the caller without querying the database. A missing printer or a report
// error goes up as an exception.
void TImpressaoBalcao::doImprimeSaldoSimples(const QString& aNomeCliente, double aValorSaldo) {
    imprime(QStringLiteral("repSaldoSimples.xml"), [&](Relatorio::TRelatorio& r) {
        r.SetVariavel(QStringLiteral("sNomeEmpresa"), empresaDados().NomeFantasia);
        r.SetVariavel(QStringLiteral("nome_cliente"), aNomeCliente);
        r.SetVariavel(QStringLiteral("data"), agora());
        r.SetVariavel(QStringLiteral("saldo_disponivel"), Relatorio::Formatar(aValorSaldo, QStringLiteral("##,##0.00")));
    });
}

// The kitchen and cashier settings are independent, so an order may print both copies, one or
// none. The result is always 0; failures show up only as exceptions, and one in the kitchen part
// keeps the cashier copy from printing.
int TImpressaoBalcao::ImprimirDeliveryAgendando(int aIdVenda, bool aEntrega) {
    const QString secao = QStringLiteral("INTEGRACAO_DELIVERY");
    const auto vias = [&](bool delivery, bool cozinha) {
        // ImprimirRelatorioDelivery may be unset. That is checked only when a copy is requested,
        // so with those options off the method finishes without it.
        if (!ImprimirRelatorioDelivery)
            throw Exception(QStringLiteral("As vias do pedido %1 não puderam ser impressas: a impressão do fechamento de "
                                           "delivery não está disponível neste programa.")
                                .arg(aIdVenda));
        ImprimirRelatorioDelivery(aIdVenda, aEntrega, delivery, cozinha);
    };
    if (TConfigIni::LeBoolean(secao, QStringLiteral("IMPRIME_VIA_COZINHA"), false)) {
        // Both options inside the kitchen setting can be on together, and then the order goes
        // through ImprimePedido first and the delivery report after it.
        if (TServicosMenu::LerBoolean(QStringLiteral("CKIMPRIMIRINGREDIENTESCOZINHADELIVERY"), false))
            TImpressaoCozinhaGrafica::ImprimePedido(true, aIdVenda);
        if (TServicosMenu::LerBoolean(QStringLiteral("IMPRIMI_PEDIDO_COZINHA"), false)) vias(false, true);
    }
    if (TConfigIni::LeBoolean(secao, QStringLiteral("IMPRIME_VIA_CAIXA"), false)) vias(true, false);
    return 0;
}

}  // namespace zunfo
