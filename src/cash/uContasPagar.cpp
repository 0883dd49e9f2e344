/*
 * Keeps the payables of the logged company through their whole life: listing, creation in
 * instalments, editing, payment, reversal and cancellation. The state is id_situacao: 4 is open, 7
 * paid and 2 cancelled. Payment moves 4 to 7 and stores a link to either a cash entry or a bank
 * movement; reversal uses that link to give the money back and returns the row to 4. The checks
 * before a screen or a question read without locks, so each write tests the state again, by
 * locking the rows or in the WHERE of its UPDATE. Amounts are compared and summed in whole cents.
 */
#include "cash/uContasPagar.h"

#include "cash/uFinanceiroComum.h"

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

#include <cmath>

namespace zunfo {

using Dialog::Sistema::TDialog;
using Postagem::Abre;
using Postagem::Executa;
using Postagem::Valor;

namespace {

using financeiro::confirma;
using financeiro::ids;
using financeiro::recusa;

// What the state checks and the reversal need of a payable. IdCaixa with Item points to a cash
// entry, IdMovimento to a bank movement, and 0 is read as no link.
struct TEstado {
    int Id = 0;
    int Situacao = 0;
    int IdCaixa = 0;
    int Item = 0;
    int IdMovimento = 0;
    QString Documento;
};

// Status and payment links of the selected payables of the company, in the selection's order;
// with aTrava their rows stay locked until the transaction ends.
QList<TEstado> estados(const QList<int>& aIds, bool aTrava) {
    // Ids that are not in the company are simply missing from the result, so callers that need
    // every row must compare sizes. Sorting by id also makes two stations lock overlapping
    // selections in the same order, so they wait for each other instead of deadlocking. The lock
    // is of use only inside an open TTransacao.
    TQuery q;
    Abre(q,
         QStringLiteral("SELECT id_cpagar, id_situacao, id_caixa, itemcaixaitem, id_movimentocc, documento FROM cpagar "
                        "WHERE id_empresa = :emp AND id_cpagar = ANY(CAST(:ids AS int[])) ORDER BY id_cpagar") +
             (aTrava ? QStringLiteral(" FOR UPDATE") : QString()),
         {EmpresaLogada(), ids(aIds)});
    QMap<int, TEstado> porId;
    for (q.First(); !q.Eof(); q.Next()) {
        TEstado e;
        e.Id = q.Fields(0).AsInteger();
        e.Situacao = q.Fields(1).AsInteger();
        e.IdCaixa = q.Fields(2).AsInteger();
        e.Item = q.Fields(3).AsInteger();
        e.IdMovimento = q.Fields(4).AsInteger();
        e.Documento = q.Fields(5).AsString();
        porId.insert(e.Id, e);
    }
    QList<TEstado> r;
    // The query returns id order, so the map is used to restore the order of the selection.
    for (int id : aIds)
        if (porId.contains(id)) r << porId.value(id);
    return r;
}

// False for an empty list, which is why the callers test for an empty selection separately.
bool contem(const QList<TEstado>& l, int situacao) {
    return std::any_of(l.begin(), l.end(), [&](const TEstado& e) { return e.Situacao == situacao; });
}

}  // namespace

// The position in this list is the code kept in cpagar.especie; the cash withdrawal, for one,
// writes 8 for "Dinheiro". New kinds may only be added at the end, since inserting or reordering
// would rename what stored rows show.
QStringList EspeciesCPagar() {
    return {QStringLiteral("Boleto"),       QStringLiteral("Cartão"),      QStringLiteral("Cheque"),
            QStringLiteral("Crediário"),    QStringLiteral("Débito Conta"), QStringLiteral("Duplicata"),
            QStringLiteral("Nota avulsa"),  QStringLiteral("Promissória"), QStringLiteral("Dinheiro"),
            QStringLiteral("PIX")};
}

// Codes outside the list give the fallback text, so an unknown stored value can still be shown.
QString EspecieCPagar(int e) {
    const QStringList l = EspeciesCPagar();
    return e >= 0 && e < l.size() ? l.at(e) : QStringLiteral("Não informado");
}

// The order matches the CASE for cod_status_pag in doPesquisarCPagar: 0 paid, 1 overdue, 2 due
// today, 3 pending, 4 cancelled. These are display codes, not values of id_situacao, and both
// places must change together.
QString StatusCPagar(int c) {
    static const char* const t[] = {"PAGO", "VENCIDO", "VENCE HOJE", "PENDENTE", "CANCELADO"};
    return c >= 0 && c < 5 ? QString::fromUtf8(t[c]) : QString();
}

// Todas leaves the switch and shares the final return, so a value without a case also reads
// "Todas".
QString TextoSituacaoCPagar(TSituacaoCPagar s) {
    switch (s) {
    case TSituacaoCPagar::NaoPagas: return QStringLiteral("Não Pagas");
    case TSituacaoCPagar::Vencidas: return QStringLiteral("Vencidas");
    case TSituacaoCPagar::Pagas: return QStringLiteral("Pagas");
    case TSituacaoCPagar::Canceladas: return QStringLiteral("Canceladas");
    case TSituacaoCPagar::Todas: break;
    }
    return QStringLiteral("Todas");
}

QString TextoTipoDataCPagar(TTipoDataCPagar t) {
    switch (t) {
    case TTipoDataCPagar::Emissao: return QStringLiteral("Emissão");
    case TTipoDataCPagar::Vencimento: return QStringLiteral("Vencimento");
    case TTipoDataCPagar::Pagamento: return QStringLiteral("Pagamento");
    case TTipoDataCPagar::Cancelamento: break;
    }
    return QStringLiteral("Cancelamento");
}

// ---- list ----

QString FiltroSqlCPagar(const TFiltroCPagar& f, QVariantList& v) {
    // Conditions and values grow side by side: each placeholder added to c has its value appended
    // to v at the same step. v may already hold values on entry, as it does with the company in
    // doPesquisarCPagar, so it is only appended to.
    QStringList c;
    if (f.Intervalo) {
        // Indexed by the number of the enum value, so the order must be that of TTipoDataCPagar.
        static const char* const coluna[] = {"cp.data", "cp.data_vencimento", "cp.data_pagamento", "cp.data_cancelamento"};
        // Whole days as a range the indexes on the dates serve.
        c << QStringLiteral("%1 >= cast(:data1 as date) and %1 < cast(:data2 as date) + 1")
                 .arg(QLatin1String(coluna[int(f.TipoData)]));
        // The upper bound is the day after Data2, exclusive: with 10/03 to 10/03 an emission at
        // 10/03 23:59 is still found, although cp.data carries a time.
        v << f.Data1 << f.Data2;
    }
    if (!f.Texto.trimmed().isEmpty()) {
        const QString texto = f.Texto;
        switch (f.CampoTexto) {
        case TCampoTextoCPagar::Nota: {
            // Text that is not a whole number searches for note 0 instead of failing in the
            // database.
            bool ok = false;
            const int nota = texto.trimmed().toInt(&ok);
            c << QStringLiteral("cp.nota = :nota");
            v << (ok ? nota : 0);
            break;
        }
        case TCampoTextoCPagar::Documento:
        case TCampoTextoCPagar::Historico: {
            qsizetype i = 0;
            while (i < texto.size() && texto.at(i).isSpace()) ++i;
            // The pattern is a value; % and _ typed by the user keep their LIKE meaning, as before.
            c << QStringLiteral("%1 like :texto")
                     .arg(f.CampoTexto == TCampoTextoCPagar::Documento ? QStringLiteral("cp.documento")
                                                                        : QStringLiteral("cp.descricao"));
            // Only leading spaces are dropped. A trailing one stays in the pattern, so " abc "
            // becomes "%abc %".
            v << QStringLiteral("%") + texto.mid(i) + QStringLiteral("%");
            break;
        }
        }
    }
    switch (f.Situacao) {
    case TSituacaoCPagar::NaoPagas: c << QStringLiteral("cp.id_situacao = 4"); break;
    // Overdue means open with a due date before today; a payable due today is not included, in
    // line with the status codes of the list.
    case TSituacaoCPagar::Vencidas: c << QStringLiteral("cp.id_situacao = 4 and cp.data_vencimento < current_date"); break;
    case TSituacaoCPagar::Pagas: c << QStringLiteral("cp.id_situacao = 7"); break;
    case TSituacaoCPagar::Canceladas: c << QStringLiteral("cp.id_situacao = 2"); break;
    case TSituacaoCPagar::Todas: break;
    }
    if (f.Fornecedor != 0) {
        c << QStringLiteral("cp.id_fornecedor = :fornecedor");
        v << f.Fornecedor;
    }
    if (f.Conta != 0) {
        c << QStringLiteral("cp.id_conta = :conta");
        v << f.Conta;
    }
    // The result starts with " and " because it is appended to a WHERE that already tests the
    // company. Without conditions it is empty and the whole company is listed.
    return c.isEmpty() ? QString() : QStringLiteral(" and ") + c.join(QStringLiteral(" and "));
}

// The supplier, the account and the account's parent are inner joined, so a payable lacking one of
// them does not appear. The payment side is left joined, since an open payable has neither a cash
// entry nor a bank movement.
void doPesquisarCPagar(TQuery& q, const TFiltroCPagar& f, TOrdenacao ordem) {
    QVariantList v{EmpresaLogada()};
    const QString filtro = FiltroSqlCPagar(f, v);
    // Each TOrdenacao value needs a case here: with this text empty, ORDER BY would start with a
    // comma and the query would fail. The payable's id, added last, keeps the order of equal rows
    // stable.
    QString ordenacao;
    switch (ordem) {
    case TOrdenacao::tordDataVencimento: ordenacao = QStringLiteral("cp.data_vencimento, c.codigo_conta"); break;
    case TOrdenacao::tordPlanoConta: ordenacao = QStringLiteral("c.codigo_conta, cp.data_vencimento"); break;
    case TOrdenacao::tordFornecedor: ordenacao = QStringLiteral("f.nome_fantasia, cp.data_vencimento"); break;
    }
    Abre(q,
         QStringLiteral(
             "SELECT cp.id_cpagar, "
             "CASE WHEN cp.id_situacao = 7 THEN 0 WHEN cp.id_situacao = 2 THEN 4 "
             "WHEN cp.id_situacao = 4 AND cp.data_vencimento < current_date THEN 1 "
             "WHEN cp.id_situacao = 4 AND cp.data_vencimento = current_date THEN 2 ELSE 3 END AS cod_status_pag, "
             "CAST(NULL AS text) AS status_pag, "
             "date(cp.data) AS data_emissao, cp.data_vencimento, f.nome_fantasia AS fornecedor, cp.descricao, "
             "pai.descricao AS conta_sintetica, c.descricao AS conta_analitica, cp.nota, cp.documento, cp.especie, "
             "cp.valor, COALESCE(cp.valor_pago, 0) AS valor_pago, fp.for_002 AS caixa_pagamento, "
             "cc.observacao AS banco_pagamento, cp.data_pagamento, cp.id_situacao, c.codigo_conta, "
             "u1.usu_002 AS usuario, u2.usu_002 AS usuario_pagamento, u3.usu_002 AS usuario_cancelamento, "
             "cp.data_cancelamento, cp.id_caixa, cp.id_movimentocc "
             "FROM cpagar cp "
             "JOIN fornecedor f ON f.id_fornecedor = cp.id_fornecedor AND f.id_empresa = cp.id_empresa "
             "JOIN conta c ON c.id_conta = cp.id_conta "
             "JOIN conta pai ON pai.id_conta = c.id_pai "
             "LEFT JOIN caixaitem ci ON ci.id_empresa = cp.id_empresa AND ci.id_caixa = cp.id_caixa "
             "AND ci.item = cp.itemcaixaitem "
             "LEFT JOIN formapgto fp ON fp.for_001 = ci.id_formapgto AND fp.emp_001 = ci.id_empresa "
             "LEFT JOIN movimentocontacorrente m ON m.id_movimento = cp.id_movimentocc "
             "LEFT JOIN contacorrente cc ON cc.id_contacorrente = m.id_contacorrente "
             "LEFT JOIN usuarios u1 ON u1.usu_001 = cp.id_usuario "
             "LEFT JOIN usuarios u2 ON u2.usu_001 = cp.id_usuario_pagamento "
             "LEFT JOIN usuarios u3 ON u3.usu_001 = cp.id_usuario_cancelamento "
             "WHERE cp.id_empresa = :emp") +
             filtro + QStringLiteral(" ORDER BY ") + ordenacao + QStringLiteral(", cp.id_cpagar"),
         v);
}

QString InfoFiltroCPagar(const TFiltroCPagar& f) {
    if (f.Intervalo)
        return QStringLiteral("Situação: %1 | Período de %2: %3 a %4")
            .arg(TextoSituacaoCPagar(f.Situacao), TextoTipoDataCPagar(f.TipoData),
                 f.Data1.toString(QStringLiteral("dd/MM/yyyy")), f.Data2.toString(QStringLiteral("dd/MM/yyyy")));
    return QStringLiteral("Situação: %1 | Período de %2: TODOS")
        .arg(TextoSituacaoCPagar(f.Situacao), TextoTipoDataCPagar(f.TipoData));
}

// ---- lookups ----

QString NomeFornecedorCPagar(int id) {
    // An unknown supplier, or one of another company, gives an empty text, which
    // doGravaEdicaoCPagar takes as not found.
    return Valor(QStringLiteral("select nome_fantasia from fornecedor where id_fornecedor = :id and id_empresa = :emp"),
                 {id, EmpresaLogada()})
        .toString();
}

// Finds only active accounts marked for payables, so an empty result can also mean an account that
// exists but may not be used here.
QString DescricaoContaCPagar(int id) {
    return Valor(QStringLiteral("select descricao from conta where b_pagar and id_situacao = 4 and id_conta = :id "
                                "and id_empresa = :emp"),
                 {id, EmpresaLogada()})
        .toString();
}

// Each part is coalesced because in SQL one null would turn the whole concatenation into null, and
// an empty text is what doConfirmaPagamentoCPagar reads as no valid bank account.
QString DescricaoContaCorrente(int id) {
    return Valor(QStringLiteral("select 'AG: ' || coalesce(agencia, '') || ' | CC: ' || coalesce(conta, '') || ' | ' || "
                                "coalesce(banco, '') from contacorrente where id_contacorrente = :id and id_empresa = :emp "
                                "and id_situacao = 4"),
                 {id, EmpresaLogada()})
        .toString();
}

// ---- entry ----

QList<TParcelaCPagar> doGeraParcelas(double aValor, int aQtde, const QDate& aEmissao, const QString& aNota, int aEspecie,
                                     const QString& aDescricao) {
    // This test must come before the division below. The exception carries the name of the input
    // concerned along with the message.
    if (aQtde <= 0) throw ECampoCPagar(QStringLiteral("edtQtdeParcelas"), QStringLiteral("Quantidade de parcelas inválida!"));
    const qint64 total = MoneyCents(aValor);
    if (total <= 0) throw ECampoCPagar(QStringLiteral("edtValor"), QStringLiteral("Valor inválido!"));
    // Equal instalments to the cent; the last one takes what the others leave.
    const qint64 parcela = DivideABNT(total, aQtde);
    QList<TParcelaCPagar> r;
    // For 100.00 in 3 instalments, parcela is 3333 cents, so the first two are 33.33 and the last
    // is 10000 - 6666 = 3334 cents, 33.34. However the division rounds, the sum is exact, as
    // doGravaInclusaoCPagar demands.
    for (int i = 1; i <= aQtde; ++i) {
        TParcelaCPagar p;
        // Counted from the emission each time, not from the previous due date. addMonths falls
        // back to the last day of a short month, so an emission on 31 January gives the end of
        // February and then 31 March again.
        p.DataVencimento = aEmissao.addMonths(i);
        // Note 123 gives documents "123/1", "123/2" and so on; without a note only the instalment
        // number is used.
        p.Documento = aNota.trimmed().isEmpty() ? QString::number(i) : QStringLiteral("%1/%2").arg(aNota.trimmed()).arg(i);
        p.Especie = aEspecie;
        p.Valor = MoneyFromCents(i < aQtde ? parcela : total - parcela * (aQtde - 1));
        p.Descricao = aDescricao;
        p.NroParcela = i;
        r << p;
    }
    return r;
}

// Stops at the first failed check, before anything is written. The instalments are inserted in a
// single transaction, so either the whole note is stored or none of it, and the new ids come back
// in the order of the instalments. They start open, with situation 4 and nothing paid.
QList<int> doGravaInclusaoCPagar(const TInclusaoCPagar& in) {
    if (in.Parcelas.isEmpty()) throw ECampoCPagar(QStringLiteral("btnGerar"), QStringLiteral("Não foi gerada nenhuma parcela!"));
    if (in.Fornecedor < 1) throw ECampoCPagar(QStringLiteral("edtCodigoFornecedor"), QStringLiteral("Não foi informado o fornecedor!"));
    if (in.Conta < 1) throw ECampoCPagar(QStringLiteral("edtCodigoConta"), QStringLiteral("Não foi informada a conta!"));
    if (in.Nota.trimmed().isEmpty())
        throw ECampoCPagar(QStringLiteral("edtNota"), QStringLiteral("Não foi informado o número da nota!"));
    // The instalments may differ from what doGeraParcelas produced, so their sum is checked
    // against the note's value. Adding cents keeps floating point error out: 3333 + 3333 + 3334
    // equals 10000 exactly.
    qint64 soma = 0;
    for (const TParcelaCPagar& p : in.Parcelas) soma += MoneyCents(p.Valor);
    if (soma != MoneyCents(in.Valor))
        throw ECampoCPagar(QStringLiteral("edtValor"), QStringLiteral("O valor infromado é diferente do total das parcelas!"));
    TTransacao t;
    QList<int> r;
    for (const TParcelaCPagar& p : in.Parcelas)
        r << Valor(QStringLiteral("INSERT INTO cpagar (id_empresa, id_fornecedor, data, id_conta, nota, valor_nota, "
                                  "descricao, valor, data_vencimento, documento, especie, parcela_nota, id_usuario, "
                                  "valor_pago, id_situacao) VALUES (:emp, :fornecedor, :data, :conta, :nota, :valor_nota, "
                                  ":descricao, :valor, :vencimento, :documento, :especie, :parcela, :usuario, 0, 4) "
                                  "RETURNING id_cpagar"),
                   {EmpresaLogada(), in.Fornecedor, in.Emissao, in.Conta, in.Nota.trimmed().toInt(), in.Valor,
                    p.Descricao.left(150), p.Valor, p.DataVencimento, p.Documento.left(20), p.Especie, p.NroParcela,
                    in.Usuario})
                 .toInt();
    t.Commit();
    return r;
}

// ---- edit ----

TEdicaoCPagar doCarregaEdicaoCPagar(const QList<int>& sel) {
    // The rest relies on recusa not returning, since sel.first() needs an element.
    if (sel.size() != 1) recusa(QStringLiteral("ALERTA"), QStringLiteral("É necessário selecionar apenas um registro para editar !"));
    const QList<TEstado> e = estados(sel, false);
    if (contem(e, 7)) recusa(QStringLiteral("ALERTA"), QStringLiteral("Não é possivel editar conta paga !"));
    if (contem(e, 2)) recusa(QStringLiteral("ALERTA"), QStringLiteral("Não é possivel editar uma conta cancelada !"));
    TQuery q;
    Abre(q,
         QStringLiteral("SELECT id_cpagar, data, nota, descricao, data_vencimento, documento, valor, id_fornecedor, "
                        "id_conta, especie FROM cpagar WHERE id_cpagar = :id AND id_empresa = :emp"),
         {sel.first(), EmpresaLogada()});
    // Reached when the id does not belong to the company: estados then returns an empty list and
    // the two state checks above find nothing to refuse.
    if (q.IsEmpty()) throw Exception(QStringLiteral("Conta a pagar %1 não encontrada !").arg(sel.first()));
    TEdicaoCPagar r;
    r.IdCPagar = q.Fields(0).AsInteger();
    r.Emissao = q.Fields(1).AsDateTime();
    r.Nota = q.Fields(2).AsInteger();
    r.Descricao = q.Fields(3).AsString();
    r.DataVencimento = q.Fields(4).AsDateTime().date();
    r.Documento = q.Fields(5).AsString();
    r.Valor = q.Fields(6).AsFloat();
    r.Fornecedor = q.Fields(7).AsInteger();
    r.Conta = q.Fields(8).AsInteger();
    r.Especie = q.Fields(9).AsInteger();
    return r;
}

void doGravaEdicaoCPagar(const TEdicaoCPagar& e) {
    if (!e.Emissao.isValid() || !e.DataVencimento.isValid())
        recusa(QStringLiteral("ALERTA"), QStringLiteral("Informe as datas de emissão e de vencimento !"));
    if (e.Fornecedor < 1) recusa(QStringLiteral("ALERTA"), QStringLiteral("É necessário informar um fornecedor !"));
    if (e.Conta < 1) recusa(QStringLiteral("ALERTA"), QStringLiteral("É necessário informar uma conta !"));
    // The codes may have been typed by hand, so both are looked up again in the logged company
    // before they are stored.
    if (NomeFornecedorCPagar(e.Fornecedor).isEmpty())
        recusa(QStringLiteral("ALERTA"), QStringLiteral("Fornecedor não encontrada(o)!"));
    if (DescricaoContaCPagar(e.Conta).isEmpty()) recusa(QStringLiteral("ALERTA"), QStringLiteral("Conta não encontrada(o)!"));
    if (MoneyCents(e.Valor) <= 0) recusa(QStringLiteral("ERRO"), QStringLiteral("Valor Inválido !"), true);
    // The state is tested in the UPDATE itself, so a payable paid or cancelled after the screen
    // was loaded is not changed.
    const int n = Executa(QStringLiteral("UPDATE cpagar SET data = :data, nota = :nota, descricao = :descricao, "
                                         "data_vencimento = :vencimento, documento = :documento, valor = :valor, "
                                         "id_fornecedor = :fornecedor, id_conta = :conta, especie = :especie "
                                         "WHERE id_cpagar = :id AND id_empresa = :emp AND id_situacao = 4"),
                          {e.Emissao, e.Nota, e.Descricao.left(150), e.DataVencimento, e.Documento.left(20), e.Valor,
                           e.Fornecedor, e.Conta, e.Especie, e.IdCPagar, EmpresaLogada()});
    // No row matched: the payable is no longer open or is not in this company.
    if (n == 0) recusa(QStringLiteral("ALERTA"), QStringLiteral("Não é possivel editar conta paga !"));
}

// ---- payment ----

void doVerificaPagamentoCPagar(const QList<int>& sel) {
    // An early check that takes no lock, so it promises nothing for later;
    // doConfirmaPagamentoCPagar tests the states again under lock.
    const QList<TEstado> e = estados(sel, false);
    if (contem(e, 7))
        recusa(QStringLiteral("ALERTA"),
               QStringLiteral("Não é possivel efetuar o pagamento pois uma conta já paga foi selecionada !"));
    if (contem(e, 2))
        recusa(QStringLiteral("ALERTA"),
               QStringLiteral("Não é possivel efetuar o pagamento pois uma conta cancelada foi selecionada !"));
    if (e.isEmpty()) recusa(QStringLiteral("ALERTA"), QStringLiteral("Nenhum item selecionado !"));
}

QList<TPagamentoCPagar> doCarregaPagamentoCPagar(const QList<int>& aIds) {
    if (aIds.isEmpty()) recusa(QStringLiteral("Atenção"), QStringLiteral("Nenhum item selecionado!"));
    TQuery q;
    Abre(q,
         QStringLiteral("SELECT cp.id_cpagar, cp.data_vencimento, cp.nota, f.nome_fantasia, cp.documento, c.descricao, "
                        "cp.id_conta, cp.descricao, cp.valor, COALESCE(cp.valor_desconto, 0), "
                        "COALESCE(cp.valor_acrescimo, 0), COALESCE(cp.valor_pago, 0), cp.data_pagamento "
                        "FROM cpagar cp LEFT JOIN fornecedor f ON f.id_fornecedor = cp.id_fornecedor "
                        "LEFT JOIN conta c ON c.id_conta = cp.id_conta "
                        "WHERE cp.id_empresa = :emp AND cp.id_cpagar = ANY(CAST(:ids AS int[])) ORDER BY cp.id_cpagar"),
         {EmpresaLogada(), ids(aIds)});
    QList<TPagamentoCPagar> r;
    for (q.First(); !q.Eof(); q.Next()) {
        TPagamentoCPagar p;
        p.IdCPagar = q.Fields(0).AsInteger();
        p.DataVencimento = q.Fields(1).AsDateTime().date();
        p.Nota = q.Fields(2).AsInteger();
        p.Fornecedor = q.Fields(3).AsString();
        p.Documento = q.Fields(4).AsString();
        p.Conta = q.Fields(5).AsString();
        p.IdConta = q.Fields(6).AsInteger();
        p.Descricao = q.Fields(7).AsString();
        p.Valor = q.Fields(8).AsFloat();
        p.Desconto = q.Fields(9).AsFloat();
        p.Acrescimo = q.Fields(10).AsFloat();
        const double pago = q.Fields(11).AsFloat();
        // Proposes the full amount due while nothing has been paid: 100.00 with a discount of 5.00
        // and an addition of 2.00 gives 97.00. If a paid amount is already stored, the proposal is
        // 0.
        p.ValorPago = MoneyCents(pago) == 0 ? RoundMoney(p.Valor - p.Desconto + p.Acrescimo) : 0.0;
        p.DataPagamento = q.Fields(12).AsDateTime().isValid() ? q.Fields(12).AsDateTime() : QDateTime::currentDateTime();
        r << p;
    }
    return r;
}

namespace {
// Returns false so that the three setters below can warn and refuse in one statement, before they
// touch the line.
bool valorInvalido() {
    TDialog::Warning(QStringLiteral("Atenção"), QStringLiteral("Valor inválido!"));
    return false;
}
}  // namespace

// Together with the two setters below it keeps ValorPago = Valor - Desconto + Acrescimo on the
// line. The discount may equal the value, leaving only the addition to pay, but may not exceed it.
bool AlteraDescontoCPagar(TPagamentoCPagar& l, double d) {
    if (MoneyCents(d) < 0 || CompareMoney(d, l.Valor) > 0) return valorInvalido();
    l.Desconto = d;
    l.ValorPago = RoundMoney(l.Valor - l.Desconto + l.Acrescimo);
    return true;
}

bool AlteraAcrescimoCPagar(TPagamentoCPagar& l, double a) {
    if (MoneyCents(a) < 0) return valorInvalido();
    l.Acrescimo = a;
    l.ValorPago = RoundMoney(l.Valor - l.Desconto + l.Acrescimo);
    return true;
}

// Works backwards from the amount paid. For a value of 100.00, paying 97.00 sets a discount of
// 3.00 and no addition, and paying 104.00 an addition of 4.00 and no discount. What was entered in
// either field before is replaced, so at most one of them is above zero afterwards.
bool AlteraValorPagoCPagar(TPagamentoCPagar& l, double v) {
    if (MoneyCents(v) < 0) return valorInvalido();
    l.ValorPago = v;
    const qint64 d = MoneyCents(v) - MoneyCents(l.Valor);
    l.Desconto = MoneyFromCents(d < 0 ? -d : 0);
    l.Acrescimo = MoneyFromCents(d > 0 ? d : 0);
    return true;
}

double TotalPagoCPagar(const QList<TPagamentoCPagar>& l) {
    qint64 s = 0;
    for (const TPagamentoCPagar& p : l) s += MoneyCents(p.ValorPago);
    return MoneyFromCents(s);
}

// Pays all lines or none. False means that the user declined the question and nothing was written;
// a refusal leaves through recusa instead.
bool doConfirmaPagamentoCPagar(const QList<TPagamentoCPagar>& linhas, const TConfirmacaoPagamento& pg) {
    const double total = TotalPagoCPagar(linhas);
    const bool caixa = pg.Meio == TMeioPagamentoCPagar::Caixa;
    if (caixa) {
        TServicosMenu::VerificaCaixaAberto();
    } else if (pg.ContaCorrente <= 0 || DescricaoContaCorrente(pg.ContaCorrente).isEmpty()) {
        recusa(QStringLiteral("ERRO"), QStringLiteral("Não foi informada a conta corrente !"), true);
    }
    // The amount typed for the payment must match the sum of the lines to the cent.
    if (!SameMoney(pg.ValorInformado, total))
        recusa(QStringLiteral("ERRO"),
               QStringLiteral("O valor informado para pagamento é diferente do total informado nas contas a pagar !"), true);
    // Asked before the transaction opens, so no row stays locked while the user decides.
    if (!confirma(QStringLiteral("Confirma o pagamento das contas ?"), false)) return false;

    const int idCaixa = DadosSessao().iIDCaixa;
    TTransacao t;
    QList<int> chaves;
    for (const TPagamentoCPagar& l : linhas) chaves << l.IdCPagar;
    // Another station may have paid or cancelled one of them since the screen loaded them.
    const QList<TEstado> atuais = estados(chaves, true);
    // The size comparison catches a payable that is gone or belongs to another company, which the
    // state test alone would miss.
    if (atuais.size() != linhas.size() || std::any_of(atuais.begin(), atuais.end(), [](const TEstado& e) {
            return e.Situacao != 4;
        }))
        recusa(QStringLiteral("ALERTA"),
               QStringLiteral("Não é possivel efetuar o pagamento pois uma conta já paga foi selecionada !"));
    // Taken once for all lines and after the payables are locked. doEstornaCPagar uses the same
    // order, and keeping it prevents the two from blocking each other.
    if (caixa) BloqueiaNumeracaoCaixa({idCaixa}, EmpresaLogada());
    for (const TPagamentoCPagar& l : linhas) {
        // Declared anew for each line and filled for one means of payment only; the others stay
        // null in the UPDATE. The reversal later tells cash from bank by which link is set.
        QVariant idCx, item, mov;
        if (caixa) {
            Sistema::Beans::TCaixaItem ci;
            ci.IdCaixa = idCaixa;
            ci.IdFormaPagamento = pg.FormaPagamento;
            ci.Valor = l.ValorPago;
            // Money out, classified "D", so the shift statement counts it among the other debits
            // and not among the withdrawals.
            ci.TipoMovimentacao = QStringLiteral("S");
            ci.Observacao = pg.Observacao;
            ci.ClassificacaoMovimento = QStringLiteral("D");
            ci.IdContaPagar = l.IdCPagar;
            idCx = idCaixa;
            item = doInsereCaixaItem(ci, true);
        } else {
            mov = doLancaMovimentoContaCorrente(EmpresaLogada(), pg.ContaCorrente, pg.Usuario, l.ValorPago,
                                                QStringLiteral("S"), pg.Observacao, l.DataPagamento, l.IdCPagar, 0);
        }
        // The account and description may have been changed on the payment screen and are saved
        // along with the payment. No state test is needed in this WHERE, because the rows are
        // locked and were found open above.
        Executa(QStringLiteral("UPDATE cpagar SET id_conta = :conta, descricao = :descricao, valor_desconto = :desconto, "
                               "valor_acrescimo = :acrescimo, valor_pago = :pago, data_pagamento = :data, "
                               "id_situacao = 7, id_usuario_pagamento = :usuario, id_caixa = :caixa, "
                               "itemcaixaitem = :item, id_movimentocc = :mov WHERE id_cpagar = :id AND id_empresa = :emp"),
                {l.IdConta, l.Descricao.left(150), l.Desconto, l.Acrescimo, l.ValorPago, l.DataPagamento, pg.Usuario,
                 idCx, item, mov, l.IdCPagar, EmpresaLogada()});
    }
    t.Commit();
    return true;
}

// ---- reversal ----

bool doEstornaCPagar(const QList<int>& sel, int aUsuario) {
    // Gives the money back by the way it left and reopens the payables. Only paid ones are
    // accepted, and one that was paid in cash needs an open shift to receive the return, even if
    // the shift that paid it has since closed.
    const QList<TEstado> e = estados(sel, false);
    if (contem(e, 4))
        recusa(QStringLiteral("ALERTA"),
               QStringLiteral("Não é possivel estornar a(s) conta(s) pois uma conta não paga foi selecionada !"));
    if (contem(e, 2))
        recusa(QStringLiteral("ALERTA"),
               QStringLiteral("Não é possivel estornar a(s) conta(s) pois uma conta cancelada foi selecionada !"));
    if (e.isEmpty()) recusa(QStringLiteral("ALERTA"), QStringLiteral("Nenhum item selecionado !"));
    const int aberto = DadosSessao().iIDCaixa;
    const bool peloCaixa = std::any_of(e.begin(), e.end(), [](const TEstado& x) { return x.IdCaixa != 0; });
    if (aberto == 0 && peloCaixa)
        recusa(QStringLiteral("ALERTA"),
               QStringLiteral("Não é possivel estornar a(s) conta(s) pois o método de pagamento selecionado de uma das "
                              "conta foi CAIXA e não existe caixa aberto para receber o estorno !"));
    if (!confirma(QStringLiteral("Confirma o estono da(s) conta(s) selecionada(s) ?"), true)) return false;

    const int emp = EmpresaLogada();
    TTransacao t;
    // Read again under lock because another station may have reversed one of them while the
    // question was on screen; without this the money could be returned twice.
    const QList<TEstado> atuais = estados(sel, true);
    if (contem(atuais, 4) || contem(atuais, 2))
        recusa(QStringLiteral("ALERTA"),
               QStringLiteral("Não é possivel estornar a(s) conta(s) pois uma conta não paga foi selecionada !"));
    if (peloCaixa) BloqueiaNumeracaoCaixa({aberto}, emp);
    // Clears the links and sets the paid amount, discount and addition to 0, so
    // doCarregaPagamentoCPagar proposes the full value again. The account and description saved by
    // the payment stay.
    const QString reabre = QStringLiteral(
        "UPDATE cpagar SET id_caixa = NULL, itemcaixaitem = NULL, id_movimentocc = NULL, id_situacao = 4, "
        "valor_pago = 0, valor_desconto = 0, valor_acrescimo = 0, data_pagamento = NULL, id_usuario_pagamento = NULL "
        "WHERE id_cpagar = :id AND id_empresa = :emp");
    const QString nota = QStringLiteral("Estorno de conta a pagar %1");
    for (const TEstado& x : atuais) {
        // Paid from the bank: the original movement stays and an opposite "E" movement with its
        // amount goes to the same account, dated now.
        if (x.IdCaixa == 0 && x.IdMovimento != 0) {
            TQuery m;
            Abre(m, QStringLiteral("SELECT id_contacorrente, valor FROM movimentocontacorrente WHERE id_movimento = :id"),
                 {x.IdMovimento});
            if (m.IsEmpty()) throw Exception(QStringLiteral("Movimento bancário %1 não encontrado !").arg(x.IdMovimento));
            doLancaMovimentoContaCorrente(emp, m.Fields(0).AsInteger(), aUsuario, m.Fields(1).AsFloat(), QStringLiteral("E"),
                                          nota.arg(x.Documento), QDateTime::currentDateTime(), x.Id, 0);
        } else if (x.IdCaixa != 0 && x.IdCaixa == aberto) {
            // Paid in the shift that is open now, so the reversal is applied to the original entry
            // itself.
            if (!doEstornaMovimentoCaixa(x.IdCaixa, x.Item, emp))
                throw Exception(QStringLiteral("Movimento %1 do caixa %2 não encontrado !").arg(x.Item).arg(x.IdCaixa));
        } else if (x.IdCaixa != 0) {
            TQuery m;
            Abre(m,
                 QStringLiteral("SELECT id_formapgto, valor, id_venda, id_encerravenda, item_encerravenda, antecipado "
                                "FROM caixaitem WHERE id_empresa = :emp AND id_caixa = :caixa AND item = :item"),
                 {emp, x.IdCaixa, x.Item});
            if (m.IsEmpty())
                throw Exception(QStringLiteral("Movimento %1 do caixa %2 não encontrado !").arg(x.Item).arg(x.IdCaixa));
            // Paid in another shift, whose entries are left as they are. A credit with the same
            // method and amount goes into the open shift instead: 50.00 paid there returns here as
            // "E", "C" 50.00 and raises the other credits of this shift's statement.
            Sistema::Beans::TCaixaItem ci;
            ci.IdCaixa = aberto;
            ci.IdFormaPagamento = m.Fields(0).AsInteger();
            ci.Valor = m.Fields(1).AsFloat();
            ci.IdVenda = m.Fields(2).AsInteger();
            ci.IdEncerraVenda = m.Fields(3).AsInteger();
            ci.ItemEncerraVenda = m.Fields(4).AsInteger();
            ci.Antecipado = m.Fields(5).AsBoolean();
            ci.TipoMovimentacao = QStringLiteral("E");
            ci.ClassificacaoMovimento = QStringLiteral("C");
            ci.Observacao = nota.arg(x.Documento);
            ci.IdContaPagar = x.Id;
            doInsereCaixaItem(ci, true);
        } else {
            continue;  // paid without a link: nothing to give back
        }
        // Runs only after the money was returned in one of the branches above. A payable without
        // any link skips it and remains paid.
        Executa(reabre, {x.Id, emp});
    }
    t.Commit();
    TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Conta(s) estornada(s) com sucesso !"));
    return true;
}

// ---- cancellation ----

bool doCancelaCPagar(const QList<int>& sel, int aUsuario) {
    // Only open payables should get past these checks: a paid one has to be reversed first. False
    // means that the user declined the question.
    const QList<TEstado> e = estados(sel, false);
    if (contem(e, 7))
        recusa(QStringLiteral("ERRO"),
               QStringLiteral("Não é possivel excluir a(s) conta(s) pois uma conta paga foi selecionada !"), true);
    if (contem(e, 2))
        recusa(QStringLiteral("ERRO"),
               QStringLiteral("Não é possivel excluir a(s) conta(s) pois uma conta já cancelada foi selecionada !"), true);
    if (e.isEmpty()) recusa(QStringLiteral("ALERTA"), QStringLiteral("Nenhum item selecionado !"), true);
    if (!confirma(QStringLiteral("Confirma o cancelamento da(s) conta(s) selecionada(s) ?"), true)) return false;
    // A single statement, so it needs no transaction of its own. The state test keeps a payable
    // that was paid or cancelled since the check from being overwritten, along with its
    // cancellation date and user.
    Executa(QStringLiteral("UPDATE cpagar SET id_situacao = 2, data_cancelamento = localtimestamp, "
                           "id_usuario_cancelamento = :usuario WHERE id_empresa = :emp "
                           "AND id_cpagar = ANY(CAST(:ids AS int[])) AND id_situacao NOT IN (7, 2)"),
            {aUsuario, EmpresaLogada(), ids(sel)});
    return true;
}

}  // namespace zunfo
