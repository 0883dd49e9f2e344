/*
 * Builds the Portuguese texts of the number entry and turns a TPedidoAbertura into a row of venda.
 * The work is in abre, in a fixed order: lock the number, look for an open sale, take the numbers,
 * insert, then update mesa for a table. The public doAbreVenda wraps it with one retry, while
 * IsVendaAberta and doTravaNumero offer its check and its lock separately.
 */
#include "tables/uAberturaMesa.h"

#include "core/Exceptions.h"
#include "core/uConexaoPg.h"
#include "core/uFuncoesDB.h"
#include "core/uNumeracaoVenda.h"
#include "core/uPostagemSessao.h"
#include "tables/uSqlMesas.h"

namespace zunfo::mesas {

namespace {

const QChar kAspas = QLatin1Char('"');

// The comparison is exact, so a channel other than "M", a lowercase "m" or an empty text included,
// takes the tab's branch.
bool isMesa(const QString& canal) { return canal == QLatin1String("M"); }

// One lock per company, channel and number: openers of the same table or tab take turns, others
// never wait on each other.
void travaNumero(const TPedidoAbertura& p, QSqlDatabase db) {
    TNumeracaoVenda::doTravaMesaComanda(p.IdEmpresa, p.Canal, isMesa(p.Canal) ? p.IdMesa : p.Comanda, db);
}

TAberturaVenda abre(const TPedidoAbertura& p, QSqlDatabase db) {
    TTransacaoPostagem t(db);
    travaNumero(p, db);
    // The check has to follow the lock. When two stations open table 5 together, the second waits
    // in travaNumero, then finds the first one's sale here and leaves with JaAberta and both
    // numbers 0, before any number is taken.
    if (TAberturaMesa::IsVendaAberta(p, db)) return {true, 0, 0};
    const bool mesa = isMesa(p.Canal);
    const QString canal = mesa ? QStringLiteral("M") : QStringLiteral("C");
    TNumerosNovaVenda n;
    if (p.NumeroSenhaIgualVenda) {
        // One number serves as both, so a sale with key 1500 also gets 1500 in ven_029.
        n.IdVenda = TNumeracaoVenda::doProximoNumeroVenda(p.IdEmpresa, db);
        n.NumeroSenha = n.IdVenda;
    } else {
        n = TNumeracaoVenda::doReservaNumerosNovaVenda(p.IdEmpresa, canal, false, p.NumeroPedidoPorCanal, db);
    }
    // Status 8 is among those IsVendaAberta looks for, so the new row itself turns away the next
    // opener. Table 12 stores ven_025 = 12 and ven_026 NULL; tab 37 stores 0 and 37. A zero
    // cashier or waiter id becomes NULL, and a null Titulo becomes an empty text because Qt would
    // bind a null QString as NULL.
    Roda(QStringLiteral("INSERT INTO venda (ven_001, ven_002, emp_001, dat_001_1, ven_025, cli_001, sit_001, "
                        "usu_001_1, ven_024, ven_029, ven_004, ven_023, id_caixa_abertura, ven_026, "
                        "terminal_abertura, ven_027, nro_pessoas, nro_couvert_m, nro_couvert_f, id_garcom_abertura) "
                        "VALUES (?, 0, ?, LOCALTIMESTAMP, ?, ?, 8, ?, ?, ?, LOCALTIMESTAMP, 'N', ?, ?, ?, ?, 0, 0, 0, ?)"),
         {n.IdVenda, p.IdEmpresa, mesa ? p.IdMesa : 0, p.IdCliente, p.IdUsuario, canal, n.NumeroSenha,
          p.IdCaixa ? QVariant(p.IdCaixa) : QVariant(), mesa ? QVariant() : QVariant(p.Comanda), p.Terminal,
          p.Titulo.isNull() ? QStringLiteral("") : p.Titulo,
          p.IdGarcomAbertura ? QVariant(p.IdGarcomAbertura) : QVariant()},
         db);
    // Done before the commit so that the table's new state and its sale appear together.
    if (mesa)
        Roda(QStringLiteral("UPDATE mesa SET sit_001 = 4, nome_reserva = NULL, telefone_reserva = NULL, "
                            "data_reserva = NULL, hora_reserva = NULL WHERE mes_001 = ? AND emp_001 = ?"),
             {p.IdMesa, p.IdEmpresa}, db);
    t.Commit();
    return {false, n.IdVenda, n.NumeroSenha};
}

}  // namespace

QString TAberturaMesa::Rotulo(const QString& aCanal) {
    return isMesa(aCanal) ? QStringLiteral("MESA") : QStringLiteral("COMANDA");
}

QString TAberturaMesa::TextoInformeNumero(const QString& aCanal) {
    return QStringLiteral("Informe o Número da ") + Rotulo(aCanal) + QStringLiteral(" !");
}

QString TAberturaMesa::TextoMesaNaoExiste(const QString& aNumero) {
    return QStringLiteral("A Mesa ") + kAspas + aNumero + kAspas + QStringLiteral(" não existe !");
}

QString TAberturaMesa::TextoJaAberta(const QString& aCanal, int aNumero) {
    return QStringLiteral("Essa ") + Rotulo(aCanal) + QStringLiteral(" nº: ") + QString::number(aNumero) +
           QStringLiteral(" já se encontra aberta !");
}

QString TAberturaMesa::TextoPerguntaAbertura(const QString& aCanal, int aNumero) {
    return QStringLiteral("Gostaria de abrir a ") + Rotulo(aCanal) + QStringLiteral(" nº: ") + QString::number(aNumero) +
           QStringLiteral(" ?");
}

QString TAberturaMesa::TextoPerguntaReservada(int aNumero) {
    return QStringLiteral("A MESA ") + QString::number(aNumero) +
           QStringLiteral(" está reservada, gostaria de abrir mesmo assim ?");
}

// With limits 1 and 200, number 200 gives an empty text and 201 gives the refusal. A start above
// the end refuses every number.
QString TAberturaMesa::doValidaFaixaComanda(int aNumero, int aInicio, int aFim) {
    if (aNumero >= aInicio && aNumero <= aFim) return {};
    return QStringLiteral("A Comanda ") + kAspas + QString::number(aNumero) + kAspas +
           QStringLiteral(" está fora dos limites configurados !") + QStringLiteral("\r\n") + QStringLiteral("Limite: ") +
           QString::number(aInicio) + QStringLiteral(" até ") + QString::number(aFim);
}

// Takes no lock, so the answer can be outdated at once unless the caller already holds
// doTravaNumero in the same transaction.
bool TAberturaMesa::IsVendaAberta(const TPedidoAbertura& p, QSqlDatabase db) {
    const bool mesa = isMesa(p.Canal);
    QSqlQuery q = Roda(QStringLiteral("select 1 from venda where sit_001 in (8, 15, 19, 21) and emp_001 = ?") +
                           (mesa ? QStringLiteral(" AND ven_024 = 'M' AND ven_025=? LIMIT 1")
                                 : QStringLiteral(" AND ven_024 = 'C' AND ven_026=? LIMIT 1")),
                       {p.IdEmpresa, mesa ? p.IdMesa : p.Comanda}, db);
    return q.next();
}

void TAberturaMesa::doTravaNumero(const TPedidoAbertura& aPedido, QSqlDatabase db) { travaNumero(aPedido, db); }

TAberturaVenda TAberturaMesa::doAbreVenda(const TPedidoAbertura& aPedido, QSqlDatabase db) {
    // Read before abre opens its own transaction, so that it tells whether one was already running
    // on arrival.
    const bool doChamador = IsEmTransacao(db);
    try {
        return abre(aPedido, db);
    } catch (const EDatabaseError& e) {
        // Inside the caller's transaction the failed statement ended it: the caller decides.
        if (doChamador || !e.message().toUpper().contains(QLatin1String("PK_VENDA"))) throw;
        // Second and last try. It repeats abre from the start, so it locks again, notices a sale
        // opened in the meantime and draws new numbers; another error goes to the caller.
        return abre(aPedido, db);
    }
}

}  // namespace zunfo::mesas
