/*
 * Lists on-credit customers and their receivables, takes payments, removes receivables, corrects
 * balances and fills report templates through SQL for the logged-in company. A payment runs from
 * the ticked keys through doVerificaRecebimentoFiado and DoCarregaListaSelecionada to
 * doConfirmaRecebimentoFiado, whose returned sale list feeds PreparaComprovantePagamento. The
 * state shared by these steps is id_situacao on creceber: 4 open, 7 paid, 2 cancelled. Refusals
 * leave by exception, so the code after a check runs only when it passed. Report functions call
 * IniciaRecursosFinanceiro, then Carregar, then set data and variables, with Preparar last. Query
 * values are given once per distinct placeholder, in order of first appearance.
 */
#include "cash/uContasReceberFiado.h"

#include "cash/uFinanceiroComum.h"
#include "cash/uRelatoriosCaixa.h"
#include "cash/uRelatoriosFinanceiro.h"
#include "core/Dialog.Sistema.h"
#include "core/Sistema.Beans.h"
#include "core/uArredondamento.h"
#include "core/uContaCliente.h"
#include "core/uFuncoesDB.h"
#include "core/uMovimentoCaixa.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "platform/report/uRelatorio.h"

#include <QMap>

#include <algorithm>
#include <optional>

namespace zunfo {

using Dialog::Sistema::TDialog;
using Postagem::Abre;
using Postagem::ComPrefixo;
using Postagem::Executa;
using Postagem::Valor;

namespace {

using financeiro::ids;

// Refusals here are danger boxes unless said otherwise.
[[noreturn]] void recusa(const QString& titulo, const QString& mensagem, bool perigo = true) {
    // Must not come back. Callers put no return after a refusal, and returning from a [[noreturn]]
    // function is undefined behaviour.
    financeiro::recusa(titulo, mensagem, perigo);
}

bool confirmaPerigo(const QString& mensagem) { return financeiro::confirma(mensagem, true); }

// The channel label as SQL over v.ven_024, from the one list below.
QString sqlTipoVenda() {
    // The text refers to the alias v, so each query that splices it in has to join venda under
    // that name. An unmatched LEFT JOIN leaves ven_024 null, which falls to 'Outro'. The letters
    // and labels are written out again in TipoVendaFiado, so a new channel has to go into both.
    return QStringLiteral("CASE v.ven_024 WHEN 'M' THEN 'Mesa' WHEN 'B' THEN 'Balcão' WHEN 'C' THEN 'Comanda' "
                          "WHEN 'D' THEN 'Delivery' WHEN 'P' THEN 'PDV' ELSE 'Outro' END");
}

QString moeda(double v) { return FormataValor(v); }

// Sales of the ticked receivables of the company, in key order.
QList<int> vendasDasContas(const QList<int>& aContas) {
    // DISTINCT matters because one sale can have several receivables: two ticked receivables of
    // sale 10 give a single 10. Receivables without a sale drop out, so the result can be shorter
    // than the selection, or empty.
    TQuery q;
    Abre(q,
         QStringLiteral("SELECT DISTINCT id_venda FROM creceber WHERE id_empresa = :emp AND id_venda IS NOT NULL "
                        "AND id_creceber = ANY(CAST(:ids AS int[])) ORDER BY id_venda"),
         {EmpresaLogada(), ids(aContas)});
    QList<int> r;
    for (q.First(); !q.Eof(); q.Next()) r << q.Fields(0).AsInteger();
    return r;
}

QList<int> vendasDoTexto(const QString& aIdVendas) {
    // Reads the text doConfirmaRecebimentoFiado returns. In ", 12, 15, 12" the empty piece before
    // the first comma is skipped, blanks are trimmed, and the second 12 is dropped, giving 12 and
    // 15. Pieces that are not whole numbers are ignored without an error.
    QList<int> r;
    for (const QString& p : aIdVendas.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int v = p.trimmed().toInt(&ok);
        if (ok && !r.contains(v)) r << v;
    }
    return r;
}

// The receipt's item list and consumption sums over those sales; aPorVenda sums identical
// lines within one sale (the consumption report), else within one sale day.
void itensDemonstrativo(Relatorio::TRelatorio& r, const QList<int>& aVendas, bool aPorVenda, double& subtotal,
                        double& desconto, double& acrescimo, double& total) {
    // The trailing comma lets this fragment sit in front of the other keys, or vanish. It goes
    // into both GROUP BY and ORDER BY, because a grouped query can only sort by what it groups on.
    // Example: the same product at the same price in sales 10 and 11 of one day gives two lines
    // with it, one line without it.
    const QString chave = aPorVenda ? QStringLiteral("v.ven_001, ") : QString();
    TQuery itens;
    Abre(itens,
         QStringLiteral("SELECT to_char(date_trunc('day', v.ven_004), 'DD/MM/YYYY') AS data_venda, "
                        "SUM(i.ite_002) AS quantidade, i.ite_003 AS unitario, SUM(i.ite_005) AS total, "
                        "m.mat_003 AS produto FROM venda v "
                        "INNER JOIN vendaitem i ON i.ven_001 = v.ven_001 AND i.emp_001 = v.emp_001 "
                        "LEFT JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001 "
                        "WHERE v.emp_001 = :emp AND v.ven_001 = ANY(CAST(:vendas AS int[])) AND i.sit_001 = 4 "
                        "GROUP BY date_trunc('day', v.ven_004), ") +
             chave +
             QStringLiteral("i.mat_001, m.mat_003, i.ite_003 ORDER BY date_trunc('day', v.ven_004), ") + chave +
             QStringLiteral("m.mat_003"),
         {EmpresaLogada(), ids(aVendas)});
    r.SetDados(QStringLiteral("dsItens"), caixa::TabelaDe(itens));
    try {
        TQuery s;
        // The items are summed in their own subquery instead of being joined to the sales, since a
        // join would repeat each sale's discount per item: a discount of 5 on a sale with three
        // items would count as 15. Being aggregates without GROUP BY, the outer sums return one
        // row even when no sale matches.
        Abre(s,
             QStringLiteral("SELECT (SELECT COALESCE(SUM(i.ite_005), 0) FROM vendaitem i INNER JOIN venda v "
                            "ON v.ven_001 = i.ven_001 AND v.emp_001 = i.emp_001 WHERE v.emp_001 = :emp AND "
                            "v.ven_001 = ANY(CAST(:vendas AS int[])) AND i.sit_001 = 4 AND v.sit_001 = 1), "
                            "COALESCE(SUM(ven_007), 0), COALESCE(SUM(ven_008), 0), COALESCE(SUM(ven_009), 0) "
                            "FROM venda WHERE emp_001 = :emp AND ven_001 = ANY(CAST(:vendas AS int[])) AND sit_001 = 1"),
             {EmpresaLogada(), ids(aVendas)});
        subtotal = s.Fields(0).AsFloat();
        desconto = s.Fields(1).AsFloat();
        acrescimo = s.Fields(2).AsFloat();
        total = s.Fields(3).AsFloat();
    } catch (const EAbort&) {
        // The silent abort has to travel on to stop the whole operation. Other exceptions end in
        // the box below: if the query fails, the sums keep the zeros the callers set beforehand,
        // and the report is still prepared.
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

void variaveisDemonstrativo(Relatorio::TRelatorio& r, const QString& cliente, const QString& data, double pago,
                            double subtotal, double desconto, double acrescimo, double total, const QString& forma,
                            const QString& observacao) {
    // These names are the contract with repComprovantePagamento.xml, which both the payment
    // receipt and the consumption report load, so a rename has to be made in the template too.
    // Amounts go out as formatted text, not as numbers.
    r.SetVariavel(QStringLiteral("nome_cliente"), cliente);
    r.SetVariavel(QStringLiteral("data_pagamento"), data);
    r.SetVariavel(QStringLiteral("valor_pago"), moeda(pago));
    r.SetVariavel(QStringLiteral("subtotal"), moeda(subtotal));
    r.SetVariavel(QStringLiteral("desconto"), moeda(desconto));
    r.SetVariavel(QStringLiteral("acrescimo"), moeda(acrescimo));
    r.SetVariavel(QStringLiteral("total"), moeda(total));
    r.SetVariavel(QStringLiteral("forma_pagamento"), forma);
    r.SetVariavel(QStringLiteral("observacao"), observacao);
}

// "Relatório de Consumo" and "Valores Resumidos" ask for the same.
void verificaSelecao(int aListados, const QList<int>& aSelecionados) {
    // An empty grid is tested first so that it gets its own message; with no rows listed, nothing
    // could be ticked either, and the second text would mislead.
    if (aListados <= 0) recusa(QStringLiteral("ALERTA"), QStringLiteral("Não existem vendas na grade !"));
    if (aSelecionados.isEmpty())
        recusa(QStringLiteral("ALERTA"), QStringLiteral("Selecione os registros na grade !"), false);
}

struct TContaExcluida {
    int cliente = 0;
    double aberto = 0;  // its amount less its active instalment rows (0 unless open)
    bool pagamentos = false;  // it has instalment rows: payments the cash took in
};

// The receivable locked, or nothing when another station deleted it meanwhile.
std::optional<TContaExcluida> contaExcluida(int aIdCReceber) {
    TQuery q;
    // FOR UPDATE holds the row until the surrounding transaction ends, so this has to run inside
    // the caller's TTransacao; otherwise the figures could change before they are used. Example:
    // an open receivable of 60 with active instalments of 20 gives 40 in the second column, while
    // a paid or cancelled one gives 0. The EXISTS counts instalment rows of any status.
    Abre(q,
         QStringLiteral("SELECT COALESCE(r.id_cliente, 0), CASE WHEN r.id_situacao = 4 THEN r.valor - "
                        "COALESCE((SELECT SUM(p.valor) FROM creceber_parcela p WHERE p.id_creceber = r.id_creceber "
                        "AND p.id_situacao = 4), 0) ELSE 0 END, "
                        "EXISTS (SELECT 1 FROM creceber_parcela p WHERE p.id_creceber = r.id_creceber) "
                        "FROM creceber r WHERE r.id_creceber = :id AND r.id_empresa = :emp FOR UPDATE"),
         {aIdCReceber, EmpresaLogada()});
    // Both the key and the company must match, so a receivable of another company also ends here.
    if (q.IsEmpty()) return std::nullopt;
    return TContaExcluida{q.Fields(0).AsInteger(), q.Fields(1).AsFloat(), q.Fields(2).AsBoolean()};
}

// Debts are kept as negative balances, hence the minus sign: open receivables adding up to 80 lead
// to -80. The old balance plays no part in the result, which is why both callers keep customers
// with credit away from here.
void recalculaSaldo(int aIdCliente) {
    const double devedor = TdmContaCliente::doSaldoDevedorCliente(aIdCliente);
    TdmContaCliente::doAjustarSaldoDevedorCliente(aIdCliente, -devedor);
}

}  // namespace

QString TipoVendaFiado(const QString& v) {
    if (v == QLatin1String("M")) return QStringLiteral("Mesa");
    if (v == QLatin1String("B")) return QStringLiteral("Balcão");
    if (v == QLatin1String("C")) return QStringLiteral("Comanda");
    if (v == QLatin1String("D")) return QStringLiteral("Delivery");
    if (v == QLatin1String("P")) return QStringLiteral("PDV");
    return QStringLiteral("Outro");
}

int SituacaoClienteFiado(double s) {
    // Comparing whole cents keeps float residue from choosing the status: -0.004 comes to 0 cents
    // and gives 3, while -12.50 is -1250 cents and gives 1.
    const qint64 c = MoneyCents(s);
    return c < 0 ? 1 : (c > 0 ? 2 : 3);
}

QString TextoSituacaoClienteFiado(int s) {
    switch (s) {
    case 1: return QStringLiteral("Em débito");
    case 2: return QStringLiteral("Com saldo");
    default: return QStringLiteral("Normal");
    }
}

// ---- lists ----

void doFiltrarClientesFiado(TQuery& q, const QString& aNome) {
    QString sql = QStringLiteral(
        "SELECT cli_001, cli_002, COALESCE(limite_credito, 0) AS limite_credito, COALESCE(saldo_atual, 0) AS saldo_atual, "
        "CASE WHEN COALESCE(saldo_atual, 0) < 0 THEN 1 WHEN COALESCE(saldo_atual, 0) > 0 THEN 2 ELSE 3 END AS situacao "
        "FROM clientes WHERE emp_001 = :emp AND (COALESCE(limite_credito, 0) <> 0 OR COALESCE(saldo_atual, 0) <> 0)");
    // Values are bound by position, so the company goes in first and the name pattern is appended
    // only when its placeholder has been added to the text.
    QVariantList v{EmpresaLogada()};
    const QString nome = aNome.trimmed();
    if (!nome.isEmpty()) {
        sql += QStringLiteral(" AND UPPER(cli_002) LIKE UPPER(:nome)");
        QString padrao = nome;
        // Makes LIKE treat the typed characters literally. The backslash must be doubled first;
        // done last, it would also double the ones just put before % and _. Typing 10% becomes
        // 10\% and, with the outer wildcards, %10\%%, which finds names containing "10%".
        padrao.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
            .replace(QLatin1Char('%'), QLatin1String("\\%"))
            .replace(QLatin1Char('_'), QLatin1String("\\_"));
        v << QStringLiteral("%") + padrao + QStringLiteral("%");
    }
    Abre(q, sql + QStringLiteral(" ORDER BY cli_002"), v);
}

QString FiltroSqlContasFiado(const TFiltroContasFiado& f, QVariantList& v) {
    QString w;
    // The numbers are the id_situacao codes. PreparaRelatorioPagamentosFiado holds the same
    // mapping in its situacoes table, so a change here must be repeated there or the printout will
    // differ from the list.
    switch (f.Situacao) {
    case TSituacaoContaFiado::Pendente: w += QStringLiteral(" AND r.id_situacao = 4"); break;
    case TSituacaoContaFiado::Pago: w += QStringLiteral(" AND r.id_situacao = 7"); break;
    case TSituacaoContaFiado::Cancelado: w += QStringLiteral(" AND r.id_situacao = 2"); break;
    case TSituacaoContaFiado::Todos: break;
    }
    // Indexed by the position of the TTipoDataFiado value, so both must keep the same order. Todas
    // sits at 0 with a null pointer, which leaves out the period and binds no dates.
    static const char* const colunas[] = {nullptr, "r.data", "r.data_vencimento", "r.data_pagamento"};
    if (const char* c = colunas[int(f.TipoData)]) {
        // The upper bound is the day after Data2, exclusive, so that times on the last day count.
        // With Data2 on 31/01, an entry of 31/01 18:30 is in and one of 01/02 00:00 is out. A
        // plain <= would stop at midnight at the start of the 31st.
        w += QStringLiteral(" AND %1 >= CAST(:data1 AS date) AND %1 < CAST(:data2 AS date) + 1").arg(QLatin1String(c));
        v << f.Data1 << f.Data2;
    }
    return w;
}

void doFiltrarContasFiado(TQuery& q, int aIdCliente, const TFiltroContasFiado& f) {
    // Company and customer must be in the list before FiltroSqlContasFiado appends the dates,
    // because its clause comes after theirs in the statement. The inner join with venda means that
    // receivables without a sale do not appear here.
    QVariantList v{EmpresaLogada(), aIdCliente};
    const QString w = FiltroSqlContasFiado(f, v);
    Abre(q,
         QStringLiteral("SELECT r.id_creceber, r.data, v.numero_cupom, r.valor_nota, r.valor, r.valor_pago, r.id_situacao, "
                        "CASE r.id_situacao WHEN 7 THEN 'PAGO' WHEN 2 THEN 'CANCELADO' ELSE 'PENDENTE' END AS status, ") +
             sqlTipoVenda() +
             QStringLiteral(" AS tipo_venda, r.data_pagamento, r.data_vencimento, r.id_venda, r.id_cliente, r.descricao "
                            "FROM creceber r INNER JOIN venda v ON v.ven_001 = r.id_venda AND v.emp_001 = r.id_empresa "
                            "WHERE r.id_empresa = :emp AND r.id_cliente = :cliente") +
             w + QStringLiteral(" ORDER BY r.data, r.id_creceber"),
         v);
}

void doItensVendaFiado(TQuery& q, int aIdVenda) {
    // The LEFT JOINs keep an item on the list when its product or user record is not found. Items
    // of any status are shown, unlike in itensDemonstrativo, which takes only those with sit_001 =
    // 4.
    Abre(q,
         QStringLiteral("SELECT i.ite_001, i.mat_001, m.mat_003, i.ite_002, i.ite_003, COALESCE(i.acrescimo, 0) AS acrescimo, "
                        "i.ite_005, i.ite_006, i.ite_009, u.usu_003 AS responsavel FROM vendaitem i "
                        "LEFT JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001 "
                        "LEFT JOIN usuarios u ON u.usu_001 = i.gar_001 "
                        "WHERE i.emp_001 = :emp AND i.ven_001 = :venda ORDER BY i.ite_001"),
         {EmpresaLogada(), aIdVenda});
}

// ---- payment ----

void doVerificaRecebimentoFiado(int aListados, const QList<int>& sel) {
    if (aListados <= 0) recusa(QStringLiteral("ALERTA"), QStringLiteral("Não existem vendas na grade !"));
    TQuery q;
    // Aggregates return one row even when nothing matches, and COALESCE turns their null into
    // false. An empty selection therefore passes both status checks and reaches its own refusal at
    // the end. The answer holds only for this moment, so doConfirmaRecebimentoFiado tests the
    // status again on locked rows.
    Abre(q,
         QStringLiteral("SELECT COALESCE(bool_or(id_situacao = 7), false), COALESCE(bool_or(id_situacao = 2), false) "
                        "FROM creceber WHERE id_empresa = :emp AND id_creceber = ANY(CAST(:ids AS int[]))"),
         {EmpresaLogada(), ids(sel)});
    if (q.Fields(0).AsBoolean())
        recusa(QStringLiteral("ALERTA"),
               QStringLiteral("Não é possivel efetuar o recebimento pois uma conta já paga foi selecionada !"));
    if (q.Fields(1).AsBoolean())
        recusa(QStringLiteral("ALERTA"),
               QStringLiteral("Não é possivel efetuar o recebimento pois uma conta cancelada foi selecionada !"));
    if (sel.isEmpty()) recusa(QStringLiteral("ALERTA"), QStringLiteral("Nenhum item selecionado !"));
}

QList<TContaFiadoPagamento> DoCarregaListaSelecionada(const QList<int>& aItens) {
    return ComPrefixo(QStringLiteral("[DoCarregaListaSelecionada] "), [&] {
        TQuery q;
        // The loop below reads the columns by position, so a column added or moved here shifts the
        // indexes there. The LEFT JOIN keeps receivables without a sale, and a sale with no
        // encerravenda row gets 0 as its closing key; with several, the lowest is taken.
        Abre(q,
             QStringLiteral("SELECT r.id_creceber, r.id_venda, COALESCE((SELECT MIN(e.enc_001) FROM encerravenda e "
                            "WHERE e.ven_001 = r.id_venda AND e.emp_001 = r.id_empresa), 0), r.id_cliente, ") +
                 sqlTipoVenda() +
                 QStringLiteral(", r.data_vencimento, r.descricao, r.valor, COALESCE(r.valor_desconto, 0), "
                                "COALESCE(r.valor_acrescimo, 0), COALESCE((SELECT SUM(p.valor) FROM creceber_parcela p "
                                "WHERE p.id_creceber = r.id_creceber AND p.id_situacao = 4), 0) "
                                "FROM creceber r LEFT JOIN venda v ON v.ven_001 = r.id_venda AND v.emp_001 = r.id_empresa "
                                "WHERE r.id_empresa = :emp AND r.id_creceber = ANY(CAST(:ids AS int[])) "
                                "ORDER BY r.id_creceber"),
             {EmpresaLogada(), ids(aItens)});
        QList<TContaFiadoPagamento> r;
        for (q.First(); !q.Eof(); q.Next()) {
            TContaFiadoPagamento c;
            c.IdCReceber = q.Fields(0).AsInteger();
            c.IdVenda = q.Fields(1).AsInteger();
            c.IdEncerraVenda = q.Fields(2).AsInteger();
            c.IdCliente = q.Fields(3).AsInteger();
            c.TipoVenda = q.Fields(4).AsString();
            c.DataVencimento = q.Fields(5).AsDateTime();
            c.Observacao = q.Fields(6).AsString();
            c.Valor = q.Fields(7).AsFloat();
            c.Desconto = q.Fields(8).AsFloat();
            c.Acrescimo = q.Fields(9).AsFloat();
            c.ValorPagoDb = q.Fields(10).AsFloat();
            // Example: 100 less a discount of 10, plus an addition of 5, less 30 already paid,
            // proposes 65. Rounding removes float residue before the amounts are added up.
            c.ValorPago = RoundMoney(c.Valor - c.Desconto + c.Acrescimo - c.ValorPagoDb);
            r << c;
        }
        return r;
    });
}

QList<TFormaPagamentoFiado> DoCarregaFormasPagamento() {
    return ComPrefixo(QStringLiteral("[DoCarregaFormasPagamento] "), [] {
        TQuery q;
        // On-credit methods are left out so that a credit debt cannot be settled with more credit.
        // A null b_fiado counts as not on credit.
        Abre(q,
             QStringLiteral("SELECT for_001, for_002 FROM formapgto WHERE emp_001 = :emp AND sit_001 = 4 "
                            "AND NOT COALESCE(b_fiado, false) ORDER BY for_002"),
             {EmpresaLogada()});
        QList<TFormaPagamentoFiado> r;
        for (q.First(); !q.Eof(); q.Next()) r << TFormaPagamentoFiado{q.Fields(0).AsInteger(), q.Fields(1).AsString()};
        return r;
    });
}

QString doConfirmaRecebimentoFiado(const QList<TContaFiadoPagamento>& aContas, const TRecebimentoFiado& rec) {
    TServicosMenu::VerificaCaixaAberto();
    // The sums are kept in integer cents because adding and comparing doubles could refuse an
    // exact payment over a tiny residue. The amounts here come from the loaded list, so this is a
    // check before any lock; the spreading below reads the figures again.
    qint64 T = 0;
    for (const TContaFiadoPagamento& c : aContas) T += MoneyCents(c.ValorPago);
    const qint64 V = MoneyCents(rec.Valor);
    if (V > T) {
        const QString aspas = QStringLiteral("\"");
        recusa(QStringLiteral("ALERTA"), QStringLiteral("O valor informado ") + aspas + QStringLiteral("R$ ") +
                                             moeda(MoneyFromCents(V)) + aspas +
                                             QStringLiteral(" é superior ao total em aberto ") + aspas +
                                             QStringLiteral("R$ ") + moeda(MoneyFromCents(T)) + aspas +
                                             QStringLiteral(" das contas selecionadas !"));
    }
    // A payment of nothing would only rewrite the receivable's note, date and user.
    if (V <= 0) recusa(QStringLiteral("ALERTA"), QStringLiteral("Informe o valor do pagamento !"));

    const int emp = EmpresaLogada();
    const int idCaixa = DadosSessao().iIDCaixa;
    QList<int> chaves;
    // Holds pointers into aContas, valid because the list is const and outlives the map. It lets
    // the locked rows, which come in key order, find the note, sale and customer loaded earlier,
    // whatever the order of aContas.
    QMap<int, const TContaFiadoPagamento*> porId;
    for (const TContaFiadoPagamento& c : aContas) {
        chaves << c.IdCReceber;
        porId.insert(c.IdCReceber, &c);
    }

    TTransacao t;
    // Another station may have received or cancelled one of them since the screen loaded them.
    TQuery trava;
    // The rows stay locked until Commit, so a second payment of the same receivable waits here and
    // then sees the new status. Locking in key order keeps two payments with overlapping
    // selections from each waiting for the other.
    Abre(trava,
         QStringLiteral("SELECT id_creceber, id_situacao, valor FROM creceber WHERE id_empresa = :emp "
                        "AND id_creceber = ANY(CAST(:ids AS int[])) ORDER BY id_creceber FOR UPDATE"),
         {emp, ids(chaves)});
    // Fewer rows than keys means that a receivable was deleted or belongs to another company. A
    // key given twice is refused too, since its row comes back only once.
    if (trava.RecordCount() != chaves.size())
        recusa(QStringLiteral("ALERTA"), QStringLiteral("Nenhum item selecionado !"));
    // All rows are checked before the first write, so one receivable that is no longer open
    // refuses the whole payment.
    for (trava.First(); !trava.Eof(); trava.Next())
        if (trava.Fields(1).AsInteger() != 4)
            recusa(QStringLiteral("ALERTA"),
                   QStringLiteral("Não é possivel efetuar o recebimento pois uma conta já paga foi selecionada !"));
    BloqueiaNumeracaoCaixa({idCaixa}, emp);

    QString idVendas;
    qint64 resto = V;
    // Spreads the payment by ascending key. Example without earlier payments: 70 over receivables
    // of 50, 30 and 40 gives 50 to the first, which becomes paid, and 20 to the second, which
    // stays open with 10 left; the third is not touched.
    for (trava.First(); !trava.Eof(); trava.Next()) {
        const TContaFiadoPagamento& c = *porId.value(trava.Fields(0).AsInteger());
        const qint64 valor = MoneyCents(trava.Fields(2).AsFloat());
        // Read after the lock, not taken from ValorPagoDb, because another station may have added
        // a partial payment since the list was loaded.
        const qint64 jaPago = MoneyCents(Valor(QStringLiteral("SELECT COALESCE(SUM(valor), 0) FROM creceber_parcela "
                                                              "WHERE id_creceber = :id AND id_situacao = 4"),
                                               {c.IdCReceber})
                                             .toDouble());
        const qint64 centavos = std::min(valor - jaPago, resto);
        // Nothing is left to pay on this receivable, so it gets no instalment or cash entry and
        // its sale stays out of the returned text.
        if (centavos <= 0) continue;
        const double a = MoneyFromCents(centavos);

        ComPrefixo(QStringLiteral("[DoGravaValorParcela] "), [&] {
            // The instalment number is the highest so far plus one, starting at 1. The lock on the
            // receivable is what keeps two simultaneous payments from picking the same number.
            Executa(QStringLiteral("INSERT INTO creceber_parcela (id_creceber, parcela, id_empresa, valor, data, "
                                   "id_situacao, id_usuario) VALUES (:id, (SELECT COALESCE(MAX(parcela), 0) + 1 FROM "
                                   "creceber_parcela WHERE id_creceber = :id), :emp, :valor, localtimestamp, 4, :usuario)"),
                    {c.IdCReceber, emp, a, rec.Usuario});
        });
        // Summed again after the insert so that valor_pago always equals the active instalment
        // rows, the new one included, instead of being increased on its own.
        const double soma = ComPrefixo(QStringLiteral("[DoSomaValorPago] "), [&] {
            return Valor(QStringLiteral("SELECT COALESCE(SUM(valor), 0) FROM creceber_parcela "
                                        "WHERE id_creceber = :id AND id_situacao = 4"),
                         {c.IdCReceber})
                .toDouble();
        });
        ComPrefixo(QStringLiteral("[DoAtualizaContaFiado] "), [&] {
            // The status becomes 7 only when the instalments match the amount to the cent;
            // otherwise it stays 4 and can receive more. The payment date and user are also
            // written on a partial payment, so they tell of the latest one.
            Executa(QStringLiteral("UPDATE creceber SET id_usuario_pagamento = :usuario, descricao = :descricao, "
                                   "valor_pago = :pago, data_pagamento = localtimestamp, id_situacao = :situacao "
                                   "WHERE id_creceber = :id AND id_empresa = :emp"),
                    {rec.Usuario, c.Observacao, soma, MoneyCents(soma) == valor ? 7 : 4, c.IdCReceber, emp});
        });
        // The cash entry and the customer's account movement carry the same amount as the
        // instalment, one of each per receivable, so the three records agree. The consumption
        // report later reaches cash entries through caixaitem.id_creceber.
        Sistema::Beans::TCaixaItem ci;
        ci.IdCaixa = idCaixa;
        ci.IdFormaPagamento = rec.FormaPagamento;
        ci.Valor = a;
        ci.TipoMovimentacao = QStringLiteral("E");
        ci.Observacao = rec.Observacao;
        ci.IdVenda = c.IdVenda;
        ci.IdEncerraVenda = c.IdEncerraVenda;
        ci.ClassificacaoMovimento = QStringLiteral("C");
        ci.IdContaReceber = c.IdCReceber;
        doInsereCaixaItem(ci, true);
        doLancaMovimentoContaCliente(emp, c.IdCliente, rec.Usuario, a, QStringLiteral("E"),
                                     QStringLiteral("Pagamento de conta "), RetornaDataHoraServidor(), QVariant(), false,
                                     0, false);
        // Each entry starts with a comma, the first one too. Two receivables of one sale write its
        // number twice; vendasDoTexto removes the repetition.
        idVendas += QStringLiteral(", ") + QString::number(c.IdVenda);
        resto -= centavos;
        if (resto <= 0) break;
    }
    t.Commit();
    return idVendas;
}

void PreparaComprovantePagamento(Relatorio::TRelatorio& r, const TComprovanteFiado& d) {
    IniciaRecursosFinanceiro();
    r.Carregar(QStringLiteral("repComprovantePagamento.xml"));
    double subtotal = 0, desconto = 0, acrescimo = 0, total = 0;
    // Items are merged per day, not per sale. The computed total is not printed: the receipt shows
    // d.Total, the total handed over by the caller, while the other three sums come from the
    // sales.
    itensDemonstrativo(r, vendasDoTexto(d.IdVendas), false, subtotal, desconto, acrescimo, total);
    variaveisDemonstrativo(r, d.NomeCliente, d.DataPagamento.toString(QStringLiteral("dd/MM/yyyy")), d.ValorPago,
                           subtotal, desconto, acrescimo, d.Total, d.FormaPagamento, d.Observacao);
    r.Preparar();
}

// ---- deletion and balances ----

bool doExcluirContaFiado(int aId) {
    // Asked before the transaction opens, so no row stays locked while the box waits for an
    // answer.
    if (!confirmaPerigo(QStringLiteral("Deseja excluir essa parcela ?"))) return false;
    const int emp = EmpresaLogada();
    TTransacao t;
    const std::optional<TContaExcluida> c = contaExcluida(aId);
    // The receivable is already gone: nothing has been written, and the caller gets the same false
    // as for a declined question.
    if (!c) return false;
    // Partial payments are history the cash and the customer's statement rely on: such a
    // receivable leaves the open ones as cancelled, its instalment rows kept.
    if (c->pagamentos)
        Executa(QStringLiteral("UPDATE creceber SET id_situacao = 2, data_cancelamento = localtimestamp, "
                               "id_usuario_cancelamento = :usuario WHERE id_creceber = :id AND id_empresa = :emp "
                               "AND id_situacao <> 2"),
                {DadosSessao().iUsuario, aId, emp});
    else
        Executa(QStringLiteral("DELETE FROM creceber WHERE id_creceber = :id AND id_empresa = :emp"), {aId, emp});
    // The open amount was read before the status changed; read now, it would be 0. Example: a
    // balance of -100 and a receivable of 60 with 20 paid gives 40 back, leaving -60. Paid or
    // cancelled receivables return nothing, and customer 0 means that none is recorded.
    if (MoneyCents(c->aberto) > 0 && c->cliente != 0)
        Executa(QStringLiteral("UPDATE clientes SET saldo_atual = COALESCE(saldo_atual, 0) + :valor "
                               "WHERE cli_001 = :cliente AND emp_001 = :emp"),
                {RoundMoney(c->aberto), c->cliente, emp});
    t.Commit();
    return true;
}

bool doRecalcularSaldoClienteFiado(int aIdCliente) {
    TQuery q;
    Abre(q, QStringLiteral("SELECT cli_002, COALESCE(saldo_atual, 0) FROM clientes WHERE cli_001 = :id AND emp_001 = :emp"),
         {aIdCliente, EmpresaLogada()});
    if (q.IsEmpty()) return false;
    // The recalculation sets the balance from the debts alone, so a positive balance would be
    // lost. An unknown customer has already left above with false and no message.
    if (MoneyCents(q.Fields(1).AsFloat()) > 0)
        recusa(QStringLiteral("AVISO"),
               QStringLiteral("Não será possível recalcular o Saldo desse cliente, pois ele possui Créditos !"));
    if (!confirmaPerigo(QStringLiteral("Deseja recalcular o Saldo Devedor do cliente ") + q.Fields(0).AsString() +
                        QStringLiteral(" ?")))
        return false;
    recalculaSaldo(aIdCliente);
    TDialog::Success(QStringLiteral("AVISO"), QStringLiteral("Operação finalizada com sucesso !"));
    return true;
}

bool doRecalcularSaldoClientesFiado(const QList<int>& aClientes) {
    if (aClientes.isEmpty()) return false;
    if (!confirmaPerigo(QStringLiteral("Deseja recalcular o Saldo Devedor de todos os Clientes da grade ?"))) return false;
    TQuery q;
    // Customers with credit are filtered out here for the same reason a single one is refused, and
    // a null balance counts as 0. If nobody remains, the loop does nothing and the operation still
    // reports success.
    Abre(q,
         QStringLiteral("SELECT cli_001 FROM clientes WHERE emp_001 = :emp AND cli_001 = ANY(CAST(:ids AS int[])) "
                        "AND COALESCE(saldo_atual, 0) <= 0 ORDER BY cli_001"),
         {EmpresaLogada(), ids(aClientes)});
    {
        // One transaction for the whole list: a failure at one customer undoes the balances
        // already recalculated. The block ends the transaction object's life before the success
        // box opens.
        TTransacao t;
        for (q.First(); !q.Eof(); q.Next()) recalculaSaldo(q.Fields(0).AsInteger());
        t.Commit();
    }
    TDialog::Success(QStringLiteral("AVISO"), QStringLiteral("Operação finalizada com sucesso !"));
    return true;
}

// ---- reports ----

void PreparaRelatorioPagamentosFiado(Relatorio::TRelatorio& r, const QString& aNome, const TFiltroContasFiado& f) {
    TQuery clientes;
    doFiltrarClientesFiado(clientes, aNome);
    if (clientes.IsEmpty())
        recusa(QStringLiteral("ALERTA"), QStringLiteral("Sem dados para exibir no relatório !"), false);
    static const int situacoes[] = {0, 4, 7, 2};
    IniciaRecursosFinanceiro();
    r.Carregar(QStringLiteral("repCReceberFiado.xml"));
    r.SetConexao(MainDatabase());
    r.SetDados(QStringLiteral("dsClientes"), caixa::TabelaDe(clientes));
    // The receivables' detail binds the same filter the screen's list builds.
    r.SetVariavel(QStringLiteral("EMP"), EmpresaLogada());
    r.SetVariavel(QStringLiteral("situacao"), situacoes[int(f.Situacao)]);
    // Passes the enum position itself, so renumbering TTipoDataFiado changes what the template
    // receives.
    r.SetVariavel(QStringLiteral("tipo_data"), int(f.TipoData));
    // An unset date goes out as 01/01/2000 so that the variable holds a valid date even when the
    // filter has no period.
    r.SetVariavel(QStringLiteral("data1"), f.Data1.isValid() ? f.Data1 : QDate(2000, 1, 1));
    r.SetVariavel(QStringLiteral("data2"), f.Data2.isValid() ? f.Data2 : QDate(2000, 1, 1));
    r.Preparar();
}

void PreparaRelatorioConsumoFiado(Relatorio::TRelatorio& r, const QString& aNomeCliente, int aListados,
                                  const QList<int>& sel) {
    verificaSelecao(aListados, sel);
    IniciaRecursosFinanceiro();
    r.Carregar(QStringLiteral("repComprovantePagamento.xml"));
    const QList<int> vendas = vendasDasContas(sel);
    double subtotal = 0, desconto = 0, acrescimo = 0, total = 0;
    itensDemonstrativo(r, vendas, true, subtotal, desconto, acrescimo, total);
    // Works from the sales, not from the ticked keys: if a sale has two receivables and one is
    // ticked, the payments of both count. Cancelled ones are left out.
    const double pago = Valor(QStringLiteral("SELECT COALESCE(SUM(valor_pago), 0) FROM creceber WHERE id_empresa = :emp "
                                             "AND id_venda = ANY(CAST(:vendas AS int[])) AND id_situacao IN (4, 7)"),
                              {EmpresaLogada(), ids(vendas)})
                            .toDouble();
    TQuery e;
    // The receipt has room for one method, note and date, so the earliest cash entry of a fully
    // paid receivable supplies them. While none of these sales has one, the three fields stay
    // blank.
    Abre(e,
         QStringLiteral("SELECT f.for_002, COALESCE(sp_byteatostr(ci.observacao), ''), to_char(ci.data, 'DD/MM/YYYY') "
                        "FROM caixaitem ci INNER JOIN creceber r ON r.id_creceber = ci.id_creceber "
                        "LEFT JOIN formapgto f ON f.for_001 = ci.id_formapgto AND f.emp_001 = ci.id_empresa "
                        "WHERE ci.id_empresa = :emp AND r.id_situacao = 7 AND r.id_venda = ANY(CAST(:vendas AS int[])) "
                        "ORDER BY ci.data, ci.id_caixa, ci.item LIMIT 1"),
         {EmpresaLogada(), ids(vendas)});
    variaveisDemonstrativo(r, aNomeCliente, e.IsEmpty() ? QString() : e.Fields(2).AsString(), pago, subtotal, desconto,
                           acrescimo, total, e.IsEmpty() ? QString() : e.Fields(0).AsString(),
                           e.IsEmpty() ? QString() : e.Fields(1).AsString());
    r.Preparar();
}

void PreparaValoresResumidosFiado(Relatorio::TRelatorio& r, const QString& aNomeCliente, int aListados,
                                  const QList<int>& sel) {
    verificaSelecao(aListados, sel);
    TQuery q;
    // Also covers every receivable of the sales found, ticked or not.
    Abre(q,
         QStringLiteral("SELECT COALESCE(SUM(valor), 0), COALESCE(SUM(valor_pago), 0) FROM creceber "
                        "WHERE id_empresa = :emp AND id_venda = ANY(CAST(:vendas AS int[]))"),
         {EmpresaLogada(), ids(vendasDasContas(sel))});
    const double aberto = q.Fields(0).AsFloat();
    const double parcial = q.Fields(1).AsFloat();
    IniciaRecursosFinanceiro();
    r.Carregar(QStringLiteral("repComprovanteValores.xml"));
    r.SetVariavel(QStringLiteral("nome_cliente"), aNomeCliente);
    // Receives the full amounts before payments; only saldo_devedor has the payments taken off.
    // Receivables of 100 and 50 with 30 paid print 150, 30 and 120.
    r.SetVariavel(QStringLiteral("em_aberto"), moeda(aberto));
    r.SetVariavel(QStringLiteral("pagamento_parcial"), moeda(parcial));
    r.SetVariavel(QStringLiteral("saldo_devedor"), moeda(aberto - parcial));
    r.Preparar();
}

void PreparaConsumoPeriodoFiado(Relatorio::TRelatorio& r, bool aPorCliente, int aIdCliente, const QDate& aInicio,
                                const QDate& aFim) {
    // The query reads customer 0 as every customer, so without this refusal a report asked for one
    // customer would list them all.
    if (aPorCliente && aIdCliente == 0)
        recusa(QStringLiteral("ALERTA"), QStringLiteral("Selecione um cliente na Grade !"), false);
    TQuery q;
    // A sale split over several receivables of one day makes one line. MAX takes the note's value
    // once where SUM would repeat it, while the payments are added: two receivables with a note of
    // 100 and payments of 30 and 20 give 100 and 50. Grouping by id_cliente as well keeps
    // customers with the same name apart.
    Abre(q,
         QStringLiteral("SELECT DATE(r.data) AS data_venda, c.cli_002 AS cliente, r.id_venda, MAX(r.valor_nota) AS valor_nota, "
                        "SUM(r.valor_pago) AS valor_pago FROM creceber r "
                        "INNER JOIN clientes c ON c.cli_001 = r.id_cliente AND c.emp_001 = r.id_empresa "
                        "WHERE r.id_empresa = :emp AND r.id_situacao IN (4, 7) AND r.data >= CAST(:ini AS date) "
                        "AND r.data < CAST(:fim AS date) + 1 "
                        "AND (:cliente = 0 OR r.id_cliente = :cliente) "
                        "GROUP BY DATE(r.data), c.cli_002, r.id_cliente, r.id_venda ORDER BY DATE(r.data), c.cli_002"),
         {EmpresaLogada(), aInicio, aFim, aPorCliente ? aIdCliente : 0});
    if (q.IsEmpty()) recusa(QStringLiteral("ALERTA"), QStringLiteral("Não existem registros no período !"));
    IniciaRecursosFinanceiro();
    r.Carregar(QStringLiteral("repConsumoPeriodo.xml"));
    r.SetDados(QStringLiteral("dsConsumo"), caixa::TabelaDe(q));
    r.SetVariavel(QStringLiteral("periodo"), aInicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" até ") +
                                                 aFim.toString(QStringLiteral("dd/MM/yyyy")));
    r.Preparar();
}

}  // namespace zunfo
