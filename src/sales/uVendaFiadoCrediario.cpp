/*
 * Builds the instalment plan of an on-credit sale in memory, checks it before the closing, and
 * searches for its customer. Carrega has to run before GerarParcelas, because it loads the
 * conditions, selects one and sets the text the instalment documents start with. GerarParcelas
 * then takes amounts from Valores and dates from Vencimentos, and joins them row by row. The rows
 * can be changed afterwards, so Confirmar tests the total and the rows again. Amounts are summed
 * and split as whole cents, so rounding cannot make the total drift.
 */
#include "sales/uVendaFiadoCrediario.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uClock.h"
#include "core/uContaCliente.h"
#include "core/uDataSet.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"

#include <algorithm>
#include <cmath>

namespace zunfo {

using Classe::Dialog::Message::TDialogMessage;

using Dialog::Sistema::TDialog;
using Postagem::Abre;
using Postagem::Valor;

namespace {

QDate hoje() { return Clock::Now().date(); }

// A refused confirmation: its text, or the missing-date text for a failure about a due date.
bool recusa(const QString& mensagem) {
    TDialog::Danger(QStringLiteral("ERRO"), mensagem.toUpper().contains(QStringLiteral("VENCIMENTO"))
                                                ? QStringLiteral("Existem parcelas sem Vencimento !")
                                                : mensagem);
    // False comes back from here so that a check can show its message and refuse in a single
    // return.
    return false;
}

}  // namespace

TPlanoCrediario::TPlanoCrediario(int aIdVenda, int aIdCliente, double aValorFiado)
    : m_idVenda(aIdVenda), m_idCliente(aIdCliente), m_valorFiado(aValorFiado) {}

// Can be called again: the conditions are reloaded and the document text goes back to the order
// number, but instalments already in the plan stay.
void TPlanoCrediario::Carrega() {
    m_condicoes.clear();
    TQuery q;
    Abre(q, QStringLiteral("SELECT id_condicaopagamento, descricao, periodicidade_inicio FROM condicaopagamento "
                           "WHERE id_situacao = 4 AND id_empresa = :emp ORDER BY id_condicaopagamento"),
         {EmpresaLogada()});
    for (q.First(); !q.Eof(); q.Next())
        m_condicoes.append({q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsInteger()});
    // -1 stands for no condition; the methods that index m_condicoes test for it first.
    m_condicao = m_condicoes.isEmpty() ? -1 : 0;

    TQuery v;
    Abre(v, QStringLiteral("SELECT ven_029 AS nro_venda, cli_001 AS id_cliente FROM venda "
                           "WHERE ven_001 = :venda AND emp_001 = :emp"),
         {m_idVenda, EmpresaLogada()});
    // A sale that is not found leaves the number and the document text empty instead of failing.
    m_numeroVenda = v.IsEmpty() ? QString() : v.Fields(0).AsString();
    m_documento = m_numeroVenda;
    m_nomeCliente = m_idCliente < 1 ? QString()
                                    : Valor(QStringLiteral("SELECT cli_002 FROM clientes WHERE cli_001 = :cliente "
                                                           "AND emp_001 = :emp"),
                                            {m_idCliente, EmpresaLogada()})
                                          .toString();
}

// Works in whole cents so that the parts add up exactly. 100.00 in 3 gives 3333 cents twice and
// 10000 - 6666 = 3334 for the last; 200.00 in 3 rounds up to 6667 twice and leaves 6666.
QList<double> TPlanoCrediario::Valores(double aValor, int aParcelas) {
    // At least one part, which keeps the division away from zero and valores.last() away from an
    // empty list.
    const int n = std::max(aParcelas, 1);
    const qint64 total = MoneyCents(aValor);
    const qint64 c = DivideABNT(total, n);
    QList<double> valores(n, MoneyFromCents(c));
    valores.last() = MoneyFromCents(total - c * (n - 1));
    return valores;
}

// With today 20 March and due day 10, 10 March has passed, so the dates run 10 April, 10 May and
// so on. With today 20 April and due day 31, the day is clamped to 30 and 30 April is the first.
QList<QDate> TPlanoCrediario::Vencimentos(const QDate& aHoje, int aDiaVencimento, const QList<int>& aDiasPrazo) {
    QList<QDate> datas;
    if (aDiaVencimento > 0) {
        int dia = aDiaVencimento;
        const int mes = aHoje.month();
        // Without the clamps a day the month lacks would give an invalid QDate.
        if (mes == 2) dia = std::min(dia, 28);
        if (mes == 4 || mes == 6 || mes == 9 || mes == 11) dia = std::min(dia, 30);
        QDate primeira(aHoje.year(), mes, dia);
        if (primeira < aHoje) primeira = primeira.addMonths(1);
        // With a due day only the number of offsets counts, not their values. Each date is counted
        // from the first one, so 31 January is followed by the end of February and then by 31
        // March.
        for (int k = 0; k < aDiasPrazo.size(); ++k) datas.append(primeira.addMonths(k));
    } else {
        for (int dias : aDiasPrazo) datas.append(aHoje.addDays(dias));
    }
    return datas;
}

// Only a missing customer is a failure. No condition, no amount or a condition without instalments
// returns true and adds nothing.
bool TPlanoCrediario::GerarParcelas() {
    if (m_idCliente < 1) {
        TDialogMessage::ShowMessageDialog(QStringLiteral("Cliente não informado!"), QStringLiteral("Atenção"));
        return false;
    }
    if (m_condicao < 0 || MoneyCents(m_valorFiado) <= 0) return true;
    TQuery q;
    // In instalment order, the order the editor numbers them.
    Abre(q, QStringLiteral("SELECT dias_prazo FROM condicaopagamentoparcela WHERE id_condicaopagamento = :cond "
                           "AND id_empresa = :emp ORDER BY nro_parcela"),
         {m_condicoes[m_condicao].Id, EmpresaLogada()});
    QList<int> prazos;
    for (q.First(); !q.Eof(); q.Next()) prazos.append(q.Fields(0).AsInteger());
    if (prazos.isEmpty()) return true;
    // Both lists get one entry per offset, which lets the loop below use the same index for all
    // three.
    const QList<double> valores = Valores(m_valorFiado, static_cast<int>(prazos.size()));
    const QList<QDate> datas = Vencimentos(hoje(), DiaVencimento(), prazos);
    for (int k = 0; k < prazos.size(); ++k)
        m_parcelas.append({QStringLiteral("%1-%2").arg(m_documento).arg(k + 1), datas[k], valores[k]});
    return true;
}

void TPlanoCrediario::Incluir() {
    const int numero = static_cast<int>(m_parcelas.size()) + 1;
    m_parcelas.append({QStringLiteral("%1-%2").arg(m_documento).arg(numero), hoje(), 0});
}

// A row outside the plan is refused before the question is asked.
bool TPlanoCrediario::Excluir(int aLinha) {
    if (aLinha < 0 || aLinha >= m_parcelas.size()) return false;
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja exluir o registro ?")) !=
        Dialog::Sistema::mrYes)
        return false;
    m_parcelas.removeAt(aLinha);
    return true;
}

// Stops at the first failed check, and the row checks come last. An empty plan passes only when
// the on-credit amount is zero too.
bool TPlanoCrediario::Confirmar() {
    if (m_idCliente < 1) return recusa(QStringLiteral("Cliente não informado !"));
    double saldo = 0, limite = 0;
    // The check receives saldo and limite as well, and the refusal text shows them.
    if (!IsLimiteCreditoDisponivel(saldo, limite, m_idCliente, EmpresaLogada(), m_valorFiado))
        return recusa(doMensagemSaldoInsuficiente(m_nomeCliente, saldo, limite));
    if (!SameMoney(Total(), m_valorFiado))
        return recusa(QStringLiteral("O valor das parcelas é diferente do valor do crediário !"));
    for (const auto& p : m_parcelas) {
        if (!p.Vencimento.isValid()) return recusa(QStringLiteral("Informe o Vencimento !"));
        // The total cannot reveal this: 50.00 + 50.00 + 0 still matches 100.00. A row fresh from
        // Incluir is stopped here until it gets an amount.
        if (MoneyCents(p.Valor) == 0) return recusa(QStringLiteral("Foi informada parcela de valor zero !"));
    }
    return true;
}

// An index outside the list is ignored and the current selection stays.
void TPlanoCrediario::SelecionaCondicao(int aIndice) {
    if (aIndice >= 0 && aIndice < m_condicoes.size()) m_condicao = aIndice;
}

void TPlanoCrediario::SetDiaVencimento(int aDia) {
    if (m_condicao < 0) return;
    // 0 switches Vencimentos back to the day offsets, so a typed 32 has the same effect as no due
    // day.
    m_condicoes[m_condicao].PeriodicidadeInicio = aDia < 0 || aDia > 31 ? 0 : aDia;
}

int TPlanoCrediario::DiaVencimento() const {
    return m_condicao < 0 ? 0 : m_condicoes[m_condicao].PeriodicidadeInicio;
}

void TPlanoCrediario::SetCodigoCliente(const QString& aCodigo) {
    bool ok = false;
    const int codigo = aCodigo.trimmed().toInt(&ok);
    // With 0 GerarParcelas and Confirmar refuse to go on, so a mistyped code cannot keep the
    // previous customer.
    m_idCliente = ok ? codigo : 0;
    m_nomeCliente = m_idCliente < 1 ? QString()
                                    : Valor(QStringLiteral("SELECT cli_002 FROM clientes WHERE cli_001 = :cliente "
                                                           "AND emp_001 = :emp"),
                                            {m_idCliente, EmpresaLogada()})
                                          .toString();
    m_parcelas.clear();
}

// Each amount becomes cents before it is added, so the sum carries no floating-point residue into
// the comparison in Confirmar.
double TPlanoCrediario::Total() const {
    qint64 total = 0;
    for (const auto& p : m_parcelas) total += MoneyCents(p.Valor);
    return MoneyFromCents(total);
}

void doPesquisaClienteCrediario(TQuery& aQuery, const QString& aTexto, bool aSomenteComLimite) {
    // The limit condition is a fixed fragment; the name is a bound value.
    QString sql = QStringLiteral(
        "SELECT cli_001, cli_002 AS nome, cli_004, COALESCE(limite_credito, 0) AS limite_credito, "
        "COALESCE(saldo_atual, 0) * -1 AS saldo, COALESCE(credito, 0) AS credito FROM clientes "
        "WHERE sit_001 = 4 AND emp_001 = :emp AND cli_002 ILIKE :cliente {condicao_limite} ORDER BY cli_002");
    // The marker is replaced before the query is opened, so both forms bind the same two values.
    // An empty text gives the pattern %%, which puts no restriction on the name.
    sql.replace(QStringLiteral("{condicao_limite}"),
                aSomenteComLimite ? QStringLiteral(" AND limite_credito > 0") : QString());
    Abre(aQuery, sql, {EmpresaLogada(), QStringLiteral("%") + aTexto.trimmed() + QStringLiteral("%")});
}

}  // namespace zunfo
