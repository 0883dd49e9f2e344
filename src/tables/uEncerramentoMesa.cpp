/*
 * Reopens, cancels and releases table or tab sales, and builds the Portuguese texts shown around
 * those actions. The texts that depend on the sale type take their wording from isMesa, mostly
 * through Label. The two actions that can refuse, doReabre and doCancelaIntegracao, run in a
 * transaction and return false before Commit, while doLibera is a single update.
 */
#include "tables/uEncerramentoMesa.h"

#include "core/uCancelaVenda.h"
#include "core/uFuncoesDB.h"
#include "core/uPostagemSessao.h"
#include "tables/uCozinhaMesa.h"
#include "tables/uSqlMesas.h"

namespace zunfo::mesas {

namespace {
// Any type other than "M", an empty one included, is worded as a tab.
bool isMesa(const QString& tipo) { return tipo == QLatin1String("M"); }
}  // namespace

QString TEncerramentoMesa::Label(const QString& aTipoVenda) {
    return isMesa(aTipoVenda) ? QStringLiteral("mesa") : QStringLiteral("comanda");
}

QString TEncerramentoMesa::RotuloCancelamento(const QString& aTipoVenda, int aNumero) {
    // The width of 2 pads but does not cut: 7 becomes "07" and 123 stays "123".
    return (isMesa(aTipoVenda) ? QStringLiteral("MESA ") : QStringLiteral("COMANDA ")) +
           QStringLiteral("%1").arg(aNumero, 2, 10, QLatin1Char('0'));
}

QString TEncerramentoMesa::TextoPerguntaReabertura(const QString& aTipoVenda) {
    const QString l = Label(aTipoVenda);
    // One arg call fills both places, because QString::arg replaces every occurrence of the
    // lowest-numbered marker.
    return QStringLiteral("A %1 encontra-se fechada, deseja reabrir a %1 selecionada?").arg(l);
}

QString TEncerramentoMesa::TextoPerguntaCancelamento(const QString& aRotulo) {
    return QStringLiteral("Deseja cancelar a \"") + aRotulo + QStringLiteral("\" ?");
}

QString TEncerramentoMesa::TextoPerguntaLiberacao(const QString& aTipoVenda) {
    return QStringLiteral("Deseja liberar esta %1?").arg(Label(aTipoVenda));
}

QString TEncerramentoMesa::NotaCancelamentoIntegracao(const QString& aTexto) {
    return aTexto.isEmpty() ? QString() : QStringLiteral("IFOOD ") + aTexto;
}

QString TEncerramentoMesa::AvisoItensNaoEnviados(int aIdVenda, const QString& aTipoVenda, QSqlDatabase db) {
    // A NULL ite_008 counts as not printed, since COALESCE reads it as 'N'.
    QSqlQuery q = Roda(QStringLiteral("SELECT count(*) FROM vendaitem WHERE ven_001 = ? AND emp_001 = ? AND sit_001 = 4 "
                                      "AND COALESCE(ite_008, 'N') <> 'S'"),
                       {aIdVenda, EmpresaLogada()}, db);
    const int n = q.next() ? q.value(0).toInt() : 0;
    if (n == 0) return {};
    const QString l = Label(aTipoVenda);
    // The plural form takes the count first and the word second: 3 lines of type "M" give "3 itens
    // desta mesa não foram enviados".
    const QString itens = n == 1 ? QStringLiteral("1 item desta %1 não foi enviado").arg(l)
                                 : QStringLiteral("%1 itens desta %2 não foram enviados").arg(n).arg(l);
    // The first entry of the list is "NENHUMA": nothing after it is no printer at all.
    const bool semImpressora = TCozinhaMesa::doImpressoras(db).size() <= 1;
    return itens + QStringLiteral(" à cozinha") +
           (semImpressora ? QStringLiteral(": nenhuma impressora está configurada nesta estação.") : QStringLiteral("."));
}

bool TEncerramentoMesa::IsPossuiPagamentoAntecipado(int aIdVenda, QSqlDatabase db) {
    QSqlQuery q = Roda(QStringLiteral("SELECT 1 FROM venda_pag_antecipado WHERE id_venda = ? AND id_empresa = ? LIMIT 1"),
                       {aIdVenda, EmpresaLogada()}, db);
    return q.next();
}

bool TEncerramentoMesa::doReabre(int aIdVenda, QSqlDatabase db) {
    TTransacao t(db);
    // FOR UPDATE holds the sale's row until the transaction ends, so the state tested next cannot
    // change before the update.
    QSqlQuery trava = Roda(QStringLiteral("SELECT sit_001 FROM venda WHERE ven_001 = ? AND emp_001 = ? FOR UPDATE"),
                           {aIdVenda, EmpresaLogada()}, db);
    // A missing sale and a sale in any state but 21 leave the same way, so the caller cannot tell
    // them apart.
    if (!trava.next() || trava.value(0).toInt() != 21) return false;
    // SQL reads the old row on the right-hand sides, so ven_009 - ven_008 still sees the surcharge
    // that the same statement zeroes: 110 with a surcharge of 10 becomes 100.
    Roda(QStringLiteral("UPDATE venda SET sit_001 = 8, "
                        "ven_009 = CASE WHEN COALESCE(ven_008, 0) > 0 THEN ven_009 - ven_008 ELSE ven_009 END, "
                        "ven_008 = 0, valor_couver = 0, terminal_pre_fechamento = NULL "
                        "WHERE ven_001 = ? AND emp_001 = ?"),
         {aIdVenda, EmpresaLogada()}, db);
    // The recalculation comes after the couvert value is cleared and before Commit, so the
    // reopened state and its total become visible together.
    Roda(QStringLiteral("SELECT fn_calcula_total_venda(?, ?)"), {aIdVenda, EmpresaLogada()}, db);
    t.Commit();
    return true;
}

bool TEncerramentoMesa::doCancelaIntegracao(int aIdVenda, const TMotivoCancelamentoIntegracao& aMotivo) {
    // The shared cancellation writes inside this transaction; the marketplace columns follow
    // only when it cancelled, so the connector never sends a rejection of a live sale.
    TTransacao t(MainDatabase());
    if (!doCancelaVenda(aIdVenda, SessaoPostagem().IdUsuario, 0, QString(), true, true, true)) return false;
    // The note replaces whatever ven_027 held, and without typed text it is an empty string.
    Roda(QStringLiteral("UPDATE venda SET status_integracao = ?, sit_001 = 2, codigo_recusa = ?, ven_027 = ? "
                        "WHERE ven_001 = ? AND emp_001 = ?"),
         {QStringLiteral("REJEITADO"), aMotivo.Codigo, NotaCancelamentoIntegracao(aMotivo.Texto), aIdVenda,
          EmpresaLogada()},
         MainDatabase());
    t.Commit();
    return true;
}

void TEncerramentoMesa::doLibera(int aIdVenda, QSqlDatabase db) {
    Roda(QStringLiteral("UPDATE venda SET ven_015 = 0 WHERE ven_001 = ? AND emp_001 = ?"), {aIdVenda, EmpresaLogada()},
         db);
}

}  // namespace zunfo::mesas
