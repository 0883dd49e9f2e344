/*
 * Hands out the next numbers of sales, products and order steps by reading the current maximum, or
 * a free number, from the database. The routines for sale keys, order numbers, product codes and
 * step positions first take the next-code lock of their table and only then read, so a number read
 * stays free until the caller's transaction ends. The sale routines refuse to run outside a
 * transaction. The day's number is built from one SQL text and one parameter binder, shared by the
 * single reader and the combined reservation.
 */
#include "core/uNumeracaoVenda.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uConexaoPg.h"
#include "core/uDataSet.h"
#include "core/uFuncoesDB.h"
#include "core/uPostagemSessao.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zunfo {

namespace {

// Names the lock as well as the table: the daily, random and key readers must pass this same name,
// or they would stop excluding each other.
const QString kTabelaVenda = QStringLiteral("venda");

// The sales of the server's today; a range on ven_004 so its index serves.
const QString kVendasDeHoje = QStringLiteral(" ven_004 >= CURRENT_DATE AND ven_004 < CURRENT_DATE + 1 ");

void exigeTransacao(const QSqlDatabase& db) { ExigeTransacao(db, QStringLiteral("A numeração da venda")); }

// First column of the first row, or 0 when no row comes back. The MAX queries passed here return
// one row even over an empty table.
int inteiro(TQuery& q) {
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
}

// The day's next order number of the company's sales (of the channel when numbered per channel):
// each restaurant counts its own orders. Parameters :emp and, per channel, :canal.
QString sqlNumeroDiario(bool porCanal) {
    // COALESCE covers a day without sales: no rows gives 0 + 1 = 1, a highest number of 41 gives
    // 42.
    return QStringLiteral("SELECT COALESCE(MAX(ven_029), 0) + 1 FROM venda WHERE emp_001 = :emp AND") + kVendasDeHoje +
           (porCanal ? QStringLiteral(" AND ven_024 = :canal") : QString());
}

// aqui porCanal must be the flag given to sqlNumeroDiario, since :canal exists in the text only
// when it is true.
void parametrosNumeroDiario(TQuery& q, int empresa, const QString& canal, bool porCanal) {
    q.SetParam(QStringLiteral("emp"), empresa);
    if (porCanal) q.SetParam(QStringLiteral("canal"), canal);
}

// Raises on errors; the public reader turns them into 0.
int numeroDiario(int empresa, const QString& canal, int numeroPedidoPorCanal, QSqlDatabase db) {
    // The lock comes before the read, so the MAX sees the sale committed by the station that held
    // it before.
    BloqueiaProximoCodigo(kTabelaVenda, db);
    const bool porCanal = numeroPedidoPorCanal == 1;
    TQuery q(db);
    q.SetSQL(sqlNumeroDiario(porCanal));
    parametrosNumeroDiario(q, empresa, canal, porCanal);
    return inteiro(q);
}

int numeroAleatorio(int empresa, QSqlDatabase db) {
    BloqueiaProximoCodigo(kTabelaVenda, db);
    // NOT EXISTS rather than NOT IN: one sale without a number must not hide every free one.
    TQuery q(db);
    // The sales of every channel block a number here. With all 1000 taken no row comes back and
    // the answer is 1, a repeated number.
    q.SetSQL(QStringLiteral("SELECT n FROM generate_series(1, 1000) AS n "
                            "WHERE NOT EXISTS (SELECT 1 FROM venda WHERE emp_001 = :emp AND") +
             kVendasDeHoje + QStringLiteral(" AND ven_029 = n) ORDER BY random() LIMIT 1"));
    q.SetParam(QStringLiteral("emp"), empresa);
    q.Open();
    return q.IsEmpty() ? 1 : q.Fields(0).AsInteger();
}

}  // namespace

TNumerosNovaVenda TNumeracaoVenda::doReservaNumerosNovaVenda(int aEmpresa, const QString& aCanal, bool aSenhaAleatoria,
                                                             int aNumeroPedidoPorCanal, QSqlDatabase db) {
    exigeTransacao(db);
    TNumerosNovaVenda n;
    // This branch takes the lock twice; the second take succeeds at once because the transaction
    // already holds it.
    if (aSenhaAleatoria && aCanal != kCanalPDV) {
        n.IdVenda = doProximoNumeroVenda(aEmpresa, db);
        n.NumeroSenha = numeroAleatorio(aEmpresa, db);
        return n;
    }
    // The sale's key and the day's number under one take of the lock, in one statement.
    BloqueiaProximoCodigo(kTabelaVenda, db);
    const bool porCanal = aNumeroPedidoPorCanal == 1;
    TQuery q(db);
    // The daily query becomes a scalar subquery, and both halves share :emp. With a highest key of
    // 980 and a highest number today of 12, the row is 981, 13.
    q.SetSQL(QStringLiteral("SELECT (SELECT COALESCE(MAX(ven_001), 0) + 1 FROM venda WHERE emp_001 = :emp), (") +
             sqlNumeroDiario(porCanal) + QLatin1Char(')'));
    parametrosNumeroDiario(q, aEmpresa, aCanal, porCanal);
    q.Open();
    n.IdVenda = q.Fields(0).AsInteger();
    n.NumeroSenha = q.Fields(1).AsInteger();
    return n;
}

void TNumeracaoVenda::doTravaMesaComanda(int aEmpresa, const QString& aCanal, int aIdMesaOuComanda, QSqlDatabase db) {
    exigeTransacao(db);
    // Every channel other than "M" locks as "C", so table 5 and tab 5 of company 1 use different
    // keys, "abertura:1:M:5" and "abertura:1:C:5". Two keys with equal hashes would merely wait
    // for each other.
    const QString canal = aCanal == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("C");
    TQuery q(db);
    q.SetSQL(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(:chave))"));
    q.SetParam(QStringLiteral("chave"), QStringLiteral("abertura:%1:%2:%3").arg(aEmpresa).arg(canal).arg(aIdMesaOuComanda));
    q.Open();
}

int TNumeracaoVenda::doProximoNumeroVenda(int aEmpresa, QSqlDatabase db) {
    return ProximoCodigo(kTabelaVenda, QStringLiteral("ven_001"), aEmpresa, QStringLiteral("emp_001"), QString(), db);
}

int TNumeracaoVenda::doGeraNumeroVendaIncrementalPorDia(const QString& aCanal, int aNumeroPedidoPorCanal,
                                                        QSqlDatabase db) {
    // Stays outside the try, so a missing transaction raises instead of turning into 0.
    exigeTransacao(db);
    try {
        return numeroDiario(EmpresaLogada(), aCanal, aNumeroPedidoPorCanal, db);
    } catch (const Exception&) {
        return 0;
    }
}

int TNumeracaoVenda::doGeraNumeroVendaAleatorio(QSqlDatabase db) {
    exigeTransacao(db);
    return numeroAleatorio(EmpresaLogada(), db);
}

int TNumeracaoVenda::doGeraNumeroPedido(const QString& aCanal, bool aSenhaAleatoria, int aNumeroPedidoPorCanal,
                                        QSqlDatabase db) {
    // The same test stands in doReservaNumerosNovaVenda; change both together.
    if (aSenhaAleatoria && aCanal != kCanalPDV) return doGeraNumeroVendaAleatorio(db);
    return doGeraNumeroVendaIncrementalPorDia(aCanal, aNumeroPedidoPorCanal, db);
}

QString TNumeracaoVenda::doProximoCodigoProduto(int aEmpresa, QSqlDatabase db) {
    // numeric, not bigint: a code may hold more digits than 64 bits carry.
    const auto maior = [&db, aEmpresa](bool soCurtos) {
        // Strips everything but digits before comparing: "AB12-3" counts as 123 and gives "124".
        // The '[0-9]' filter keeps codes without digits away from the cast, which fails on an
        // empty text. The short-code limit counts all characters, not just digits.
        TQuery q(db);
        q.SetSQL(QStringLiteral("SELECT (COALESCE(MAX(regexp_replace(mat_004, '[^0-9]', '', 'g')::numeric), 0) + 1)::text "
                                "FROM materiais WHERE emp_001 = :emp AND NOT COALESCE(produto_padrao, false) "
                                "AND mat_004 ~ '[0-9]'") +
                 (soCurtos ? QStringLiteral(" AND length(mat_004) <= 10") : QString()));
        q.SetParam(QStringLiteral("emp"), aEmpresa);
        q.Open();
        return q.Fields(0).AsString();
    };
    try {
        BloqueiaProximoCodigo(QStringLiteral("materiais"), db);
        const QString codigo = maior(false);
        // A long barcode-like code would otherwise set the sequence: 7891234567890 gives a
        // 13-digit result, so the short codes are read instead, and a highest of 1500 there gives
        // "1501".
        return codigo.size() < 10 ? codigo : maior(true);
    } catch (const Exception&) {
        return QString::number(
            ProximoCodigo(QStringLiteral("materiais"), QStringLiteral("mat_001"), aEmpresa, QStringLiteral("emp_001"), QString(), db));
    }
}

int TNumeracaoVenda::doCapturaProximaOrdemEtapa(const QString& aCodigoProduto, QSqlDatabase db) {
    try {
        BloqueiaProximoCodigo(QStringLiteral("etapa_produtos"), db);
        TQuery q(db);
        // Inactive links don't count: with active positions 1 and 2 and an inactive 3, the answer
        // is 3.
        q.SetSQL(QStringLiteral("SELECT COALESCE(MAX(ordem), 0) + 1 FROM etapa_produtos WHERE status = 1 AND id_produto = :produto "
                                "AND id_empresa = :emp"));
        q.SetParam(QStringLiteral("produto"), aCodigoProduto);
        q.SetParam(QStringLiteral("emp"), EmpresaLogada());
        return inteiro(q);
    } catch (const Exception& e) {
        Dialog::Sistema::TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return 0;
    }
}

}  // namespace zunfo
