/*
 * Opens and closes cash shifts and writes the texts shown at closing. Opening and closing each
 * have a check that talks to the user and a write that runs in a transaction. A refusal shows its
 * dialog and then throws EAbort, so code after a check runs only when the check passed. The checks
 * take the shift and company from the session, while the closing write and the closing texts take
 * them as arguments. In the caixa table a shift is open while id_situacao is 4, and closing sets
 * it to 1.
 */
#include "cash/uCaixaAberturaFechamento.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/Helper.Log.h"
#include "core/Sistema.Beans.h"
#include "core/uArredondamento.h"
#include "core/uClock.h"
#include "core/uConfigIni.h"
#include "core/uDataSet.h"
#include "core/uFuncoesDB.h"
#include "core/uMainDatabase.h"
#include "core/uMovimentoCaixa.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"

#include <QLocale>

namespace zunfo::caixa {

using Dialog::Sistema::TDialog;
using Helper::Log::THelperLog;

namespace {

const QString kAlerta = QStringLiteral("ALERTA");

QLocale brasil() { return QLocale(QLocale::Portuguese, QLocale::Brazil); }
// Keeps the decimal comma but drops the thousands point: 1234.5 becomes 1234,50, where brasil()
// gives 1.234,50.
QLocale brasilSemMilhar() {
    QLocale l = brasil();
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}

// True when the company's open sales are looked at as a whole instead of shift by shift. A null
// flag or a missing company row counts as false.
bool pdvColetivo(int aIdEmpresa) {
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT COALESCE(b_pdv_coletivo, false) FROM empresas WHERE emp_001 = :emp"));
    q.SetParam(QStringLiteral("emp"), aIdEmpresa);
    q.Open();
    return !q.IsEmpty() && q.Fields(0).AsBoolean();
}

// Null or a missing row means no, so closing with open sales is refused unless the company turned
// it on.
bool permiteVendaAberta(int aIdEmpresa) {
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT COALESCE(b_permite_fechamento_caixa_venda_aberta, false) FROM empresas "
                            "WHERE emp_001 = :emp"));
    q.SetParam(QStringLiteral("emp"), aIdEmpresa);
    q.Open();
    return !q.IsEmpty() && q.Fields(0).AsBoolean();
}

// The station's open shift, read as the login record reads it (the caller refreshes that).
void recusaCaixaAberto(const QString& aTerminal) {
    // With shifts kept per terminal, only an open shift of this terminal stops the opening;
    // otherwise one open shift anywhere in the company does. The same flag decides both the SQL
    // condition and the binding of :terminal, which must stay in step.
    const bool porTerminal = TServicosMenu::IsCaixaPorTerminal(DadosSessao().iEmp);
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT id_caixa FROM caixa WHERE id_empresa = :emp AND id_situacao = 4 %1 LIMIT 1")
                 .arg(porTerminal ? QStringLiteral("AND terminal = :terminal") : QString()));
    q.SetParam(QStringLiteral("emp"), DadosSessao().iEmp);
    if (porTerminal) q.SetParam(QStringLiteral("terminal"), aTerminal);
    q.Open();
    if (q.IsEmpty()) return;
    TDialog::Danger(kAlerta, QStringLiteral("O caixa já encontra-se aberto !"));
    throw EAbort();
}

// Looks through the whole company, whatever the terminal, so a user holds one open shift at a
// time. The lowest id_caixa is picked to name a terminal in the message.
void recusaUsuarioComCaixa(int aIdUsuario) {
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT terminal FROM caixa WHERE id_usuario = :usuario AND id_empresa = :emp "
                            "AND id_situacao = 4 ORDER BY id_caixa LIMIT 1"));
    q.SetParam(QStringLiteral("usuario"), aIdUsuario);
    q.SetParam(QStringLiteral("emp"), DadosSessao().iEmp);
    q.Open();
    if (q.IsEmpty()) return;
    TDialog::Warning(kAlerta, QStringLiteral("O usuário já possui um caixa aberto no terminal %1 !").arg(q.Fields(0).AsString()));
    throw EAbort();
}

}  // namespace

QStringList NomesPeriodos() {
    return {QStringLiteral("Manhã"), QStringLiteral("Tarde"), QStringLiteral("Noite"), QStringLiteral("Madrugada")};
}

// Only the hour counts, so 11:59 is still morning and 18:59 still afternoon; from 19:00 to 05:59
// the result is pcNoite.
TPeriodoCaixa PeriodoDaHora(const QTime& hora) {
    const int h = hora.hour();
    if (h >= 6 && h <= 11) return pcManha;
    if (h >= 12 && h <= 18) return pcTarde;
    return pcNoite;
}

QString TextoValorFechamento(double valor) { return brasil().toString(valor, 'f', 2); }

QString NomeCanal(const QString& canal) {
    if (canal == QLatin1String("M")) return QStringLiteral("Mesa");
    if (canal == QLatin1String("B")) return QStringLiteral("Balcão");
    if (canal == QLatin1String("P")) return QStringLiteral("PDV");
    if (canal == QLatin1String("C")) return QStringLiteral("Comanda");
    if (canal == QLatin1String("D")) return QStringLiteral("Delivery");
    return QStringLiteral("Outro");
}

// Pads the number and the channel so the lines align in a fixed-width font: sale 152 gives #152
// and three spaces. leftJustified does not cut, so a longer number pushes the rest to the right.
// The amount is what was paid in advance, not the sale's total.
QString LinhaVendaAberta(const TVendaAberta& v) {
    return QStringLiteral("Venda: %1 | Tipo: %2 | Valor: R$ %3 ")
        .arg((QLatin1Char('#') + QString::number(v.IdVenda)).leftJustified(7), NomeCanal(v.Canal).leftJustified(9),
             brasilSemMilhar().toString(v.Antecipado, 'f', 2));
}

// An early check, made before the user fills anything in. It holds no lock, so another station may
// open a shift afterwards; doAbreCaixa therefore asks the database again.
void TCaixaAberturaFechamento::doVerificaAbertura(int aIdUsuario) {
    if (DadosSessao().iIDCaixa > 0) {
        TDialog::Warning(kAlerta, QStringLiteral("O caixa já encontra-se aberto !"));
        throw EAbort();
    }
    recusaUsuarioComCaixa(aIdUsuario);
}

// Returns the new shift's id. The session record is not touched here, so it still shows the
// earlier state when this returns.
int TCaixaAberturaFechamento::doAbreCaixa(double aValorInicial, const QString& aObservacao, int aPeriodo,
                                          int aIdUsuario, const QString& aTerminal) {
    const int empresa = DadosSessao().iEmp;
    int id = 0;
    {
        // Spans the numbering, both checks, the shift row and its first cash item. A check that
        // throws leaves the block before Commit.
        TTransacao t;
        // The table's numbering lock also keeps two openings of one user or station apart.
        id = ProximoCodigo(QStringLiteral("caixa"), QStringLiteral("id_caixa"), empresa, QStringLiteral("id_empresa"),
                           QString());
        // Both checks must stay after ProximoCodigo: run before its lock, two simultaneous
        // openings could each find no open shift and both go on to insert.
        recusaCaixaAberto(aTerminal);
        recusaUsuarioComCaixa(aIdUsuario);
        TQuery q;
        q.SetSQL(QStringLiteral(
            "INSERT INTO caixa (id_caixa, id_empresa, data_abertura, hora_abertura, valor_inicial, id_usuario, "
            "id_situacao, periodo_abertura, terminal) VALUES (:id, :emp, localtimestamp, localtime, :valor, :usuario, "
            "4, :periodo, :terminal)"));
        q.SetParam(QStringLiteral("id"), id);
        q.SetParam(QStringLiteral("emp"), empresa);
        q.SetParam(QStringLiteral("valor"), aValorInicial);
        q.SetParam(QStringLiteral("usuario"), aIdUsuario);
        q.SetParam(QStringLiteral("periodo"), aPeriodo);
        q.SetParam(QStringLiteral("terminal"), aTerminal.left(100));
        q.ExecSQL();
        // Records the float as an entry of the new shift, also when it is 0. It sits in the same
        // transaction, so no shift is left without this entry.
        Sistema::Beans::TCaixaItem item;
        item.IdCaixa = id;
        item.Valor = aValorInicial;
        item.TipoMovimentacao = QStringLiteral("E");
        item.Observacao = aObservacao;
        doInsereCaixaItem(item);
        t.Commit();
    }
    return id;
}

// Lists the unfinished sales, of this shift or, when aPdvColetivo is set, of the whole company, in
// which case aIdCaixa is not used. A null sit_001 is read as 0 and so left out.
QList<TVendaAberta> TCaixaAberturaFechamento::doVendasAbertas(int aIdCaixa, bool aPdvColetivo) {
    TQuery q;
    // The LEFT JOIN keeps sales without any advance payment, with 0 as their sum. A payment with
    // no company is taken as belonging to the sale's own. The test for money received rounds to
    // cents in numeric, so a leftover of 0.004 does not count as paid.
    q.SetSQL(QStringLiteral(
        "SELECT v.ven_001, v.ven_024, COALESCE(SUM(p.valor), 0) AS antecipado, "
        "round(COALESCE(SUM(p.valor), 0)::numeric, 2) > 0 AS recebeu "
        "FROM venda v LEFT JOIN venda_pag_antecipado p ON p.id_venda = v.ven_001 "
        "AND COALESCE(p.id_empresa, v.emp_001) = v.emp_001 "
        "WHERE v.emp_001 = :emp AND COALESCE(v.sit_001, 0) NOT IN (0, 1, 2, 3, 10, 13) %1"
        "GROUP BY v.ven_001, v.ven_024 ORDER BY v.ven_001")
                 .arg(aPdvColetivo ? QString() : QStringLiteral("AND v.id_caixa_abertura = :caixa ")));
    q.SetParam(QStringLiteral("emp"), DadosSessao().iEmp);
    // Bound only when the condition was put into the SQL above.
    if (!aPdvColetivo) q.SetParam(QStringLiteral("caixa"), aIdCaixa);
    q.Open();
    QList<TVendaAberta> r;
    for (q.First(); !q.Eof(); q.Next()) {
        TVendaAberta v;
        v.IdVenda = q.Fields(0).AsInteger();
        v.Canal = q.Fields(1).AsString();
        v.Antecipado = q.Fields(2).AsFloat();
        v.PossuiAntecipado = q.Fields(3).AsBoolean();
        r << v;
    }
    return r;
}

// Returning normally means the shift may be closed. The order matters: an open shift, then its
// owner, then open sales that took money, which stop the closing under any setting, and last the
// settings for the unpaid ones.
void TCaixaAberturaFechamento::doVerificaFechamento(int aIdUsuario) {
    Projeto& p = DadosSessao();
    if (p.iIDCaixa <= 0) {
        TDialog::Warning(kAlerta, QStringLiteral("Não existe caixa aberto para o usuário ") + p.sUsuario + QStringLiteral(" !"));
        throw EAbort();
    }
    // Asks the database and not the session who opened the shift. A shift already closed from
    // elsewhere gives no row and is refused with the same message.
    TQuery dono;
    dono.SetSQL(QStringLiteral("SELECT id_usuario FROM caixa WHERE id_empresa = :emp AND id_caixa = :caixa "
                               "AND id_situacao = 4"));
    dono.SetParam(QStringLiteral("emp"), p.iEmp);
    dono.SetParam(QStringLiteral("caixa"), p.iIDCaixa);
    dono.Open();
    if (dono.IsEmpty() || dono.Fields(0).AsInteger() != aIdUsuario) {
        TDialog::Warning(kAlerta, QStringLiteral("Não é possível fechar o caixa, somente o usuário de abertura tem "
                                                 "permissão para fechar !\r\nUsuário de abertura: ") +
                                      p.sUsuarioCaixa);
        throw EAbort();
    }

    const QList<TVendaAberta> abertas = doVendasAbertas(p.iIDCaixa, pdvColetivo(p.iEmp));
    if (abertas.isEmpty()) return;
    // linhas holds all the sales in id order, while pagas and semPagamento split the same lines by
    // whether money came in.
    QStringList linhas, pagas, semPagamento;
    for (const TVendaAberta& v : abertas) {
        linhas << LinhaVendaAberta(v);
        (v.PossuiAntecipado ? pagas : semPagamento) << linhas.last();
    }
    const QString quebra = QStringLiteral("\r\n");
    const QString lista = linhas.join(quebra);
    const bool permite = permiteVendaAberta(p.iEmp);
    // B blocks, N asks and leaves a log; with another value, including the default D, closing goes
    // on without a word. It matters only when the company allows open sales at closing.
    const QString regra =
        TConfigIni::LeString(QStringLiteral("GERAL"), QStringLiteral("BLOQUEIA_FECHAMENTO_VENDA_ABERTO"), QStringLiteral("D"));
    if (!pagas.isEmpty()) {
        // Only the sales that took money go under that title; the unpaid ones are named apart,
        // and only when they would stop the closing too, so the cashier clears all at once.
        QString texto = QStringLiteral("Não é possivel fechar este caixa pois existem vendas em aberto que já "
                                       "receberam pagamento (pagamento parcial):") +
                        quebra + pagas.join(quebra);
        if (!semPagamento.isEmpty() && (!permite || regra == QLatin1String("B")))
            texto += quebra + quebra + QStringLiteral("Vendas em aberto sem pagamento:") + quebra +
                     semPagamento.join(quebra);
        TDialog::Danger(kAlerta, texto);
        throw EAbort();
    }
    // From here on no open sale has received money, so lista holds unpaid sales only.
    if (!permite) {
        TDialog::Danger(kAlerta, QStringLiteral("Não é possivel fechar este caixa pois existem vendas em aberto :") +
                                     quebra + lista);
        throw EAbort();
    }
    if (regra == QLatin1String("B")) {
        TDialog::Danger(kAlerta, QStringLiteral("Existem vendas em aberto: \r\n\r\n") + lista);
        throw EAbort();
    }
    if (regra != QLatin1String("N")) return;
    // Anything but a yes abandons the closing.
    if (TDialog::QuestionDanger(kAlerta, QStringLiteral("Existem (%1) vendas em aberto, deseja fechar o caixa mesmo assim ?")
                                             .arg(abertas.size())) != Dialog::Sistema::mrYes)
        throw EAbort();
    // Reached only after the user agreed, to keep a record of the sales left open. The name stops
    // at the hour, as in fechamento_31032024_14.txt, so closings within the same hour share it.
    const QDateTime agora = Clock::Now();
    THelperLog::doGravaLog(QStringLiteral("fechamento_") + agora.toString(QStringLiteral("ddMMyyyy_hh")) +
                               QStringLiteral(".txt"),
                           QStringLiteral("caixa"),
                           QStringLiteral("\r\nCaixa   : #%1\r\nUsuário : %2\r\n").arg(p.iIDCaixa).arg(p.sUsuario) + lista +
                               QStringLiteral("\r\n"),
                           true);
}

QStringList TCaixaAberturaFechamento::doDetalhamento(int aIdCaixa, int aIdEmpresa) {
    // The float joins the first cash method by name, or the company's first cash method when
    // no cash came in; the sums stay in the database's numeric until the cent.
    TQuery q;
    // Entries count when their sale is finished (sit_001 = 1) or when they settle a receivable
    // without a sale. Other entries stay out, and the opening float comes from valor_inicial
    // through troco instead. Methods sharing a name are summed together. With 100 received in cash
    // and a float of 50, the cash line shows 150; a float of 0 adds no line.
    q.SetSQL(QStringLiteral(
        "WITH recebido AS ("
        "  SELECT f.for_002 AS nome, bool_or(f.sfi_codigo = 1) AS dinheiro, SUM(ci.valor) AS valor FROM caixaitem ci "
        "  JOIN formapgto f ON f.for_001 = ci.id_formapgto AND f.emp_001 = ci.id_empresa "
        "  LEFT JOIN venda v ON v.ven_001 = ci.id_venda AND v.emp_001 = ci.id_empresa "
        "  WHERE ci.id_caixa = :caixa AND ci.id_empresa = :emp AND ci.tipo_movimento = 'E' "
        "  AND ((ci.id_venda IS NOT NULL AND v.sit_001 = 1) OR (ci.id_venda IS NULL AND ci.id_creceber IS NOT NULL)) "
        "  GROUP BY f.for_002), "
        "troco AS (SELECT COALESCE(valor_inicial, 0) AS valor FROM caixa WHERE id_caixa = :caixa AND id_empresa = :emp), "
        "destino AS (SELECT COALESCE((SELECT min(nome) FROM recebido WHERE dinheiro), "
        "  (SELECT for_002 FROM formapgto WHERE emp_001 = :emp AND sfi_codigo = 1 ORDER BY for_001 LIMIT 1), "
        "  'DINHEIRO') AS nome) "
        "SELECT nome, SUM(valor) FROM ("
        "  SELECT nome, valor FROM recebido "
        "  UNION ALL SELECT d.nome, t.valor FROM destino d, troco t WHERE t.valor <> 0) x "
        "GROUP BY nome ORDER BY nome"));
    q.SetParam(QStringLiteral("caixa"), aIdCaixa);
    q.SetParam(QStringLiteral("emp"), aIdEmpresa);
    q.Open();
    QStringList r;
    for (q.First(); !q.Eof(); q.Next())
        r << q.Fields(0).AsString().left(23).leftJustified(23, QLatin1Char('.')) + QStringLiteral(" R$ ") +
                 brasil().toString(RoundMoney(q.Fields(1).AsFloat()), 'f', 2);
    return r;
}

double TCaixaAberturaFechamento::doTrocoInicial(int aIdCaixa, int aIdEmpresa) {
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT COALESCE(valor_inicial, 0) FROM caixa WHERE id_caixa = :caixa AND id_empresa = :emp"));
    q.SetParam(QStringLiteral("caixa"), aIdCaixa);
    q.SetParam(QStringLiteral("emp"), aIdEmpresa);
    q.Open();
    // A shift that does not exist reads as 0, the same as one opened without a float.
    return q.IsEmpty() ? 0 : RoundMoney(q.Fields(0).AsFloat());
}

// Does not repeat the checks of doVerificaFechamento, so the caller runs that first. The informed
// values are stored beside valor_total, which the database computes, and are not compared with it
// here.
void TCaixaAberturaFechamento::doFechaCaixa(int aIdCaixa, int aIdEmpresa, const TValoresInformados& v, int aPeriodo) {
    TTransacao t;
    TQuery q;
    q.SetSQL(QStringLiteral(
        "UPDATE caixa SET id_situacao = 1, valor_total = fn_saldo_caixa(id_caixa, id_empresa), "
        "data_fechamento = localtimestamp, hora_fechamento = localtime, valor_informado_dinheiro = :dinheiro, "
        "valor_informado_cartao = :credito, valor_informado_cartao_debito = :debito, valor_informado_cheque = :cheque, "
        "valor_informado_outros = :outros, valor_informado_pix = :pix, periodo_fechamento = :periodo "
        "WHERE id_caixa = :caixa AND id_empresa = :emp AND id_situacao = 4"));
    q.SetParam(QStringLiteral("dinheiro"), v.Dinheiro);
    q.SetParam(QStringLiteral("credito"), v.CartaoCredito);
    q.SetParam(QStringLiteral("debito"), v.CartaoDebito);
    q.SetParam(QStringLiteral("cheque"), v.Cheque);
    q.SetParam(QStringLiteral("outros"), v.Outros);
    q.SetParam(QStringLiteral("pix"), v.Pix);
    q.SetParam(QStringLiteral("periodo"), aPeriodo);
    q.SetParam(QStringLiteral("caixa"), aIdCaixa);
    q.SetParam(QStringLiteral("emp"), aIdEmpresa);
    // The UPDATE matches only a shift still open, so of two closings the second changes no row and
    // throws before Commit, leaving the first one's values in place.
    if (q.ExecSQL() != 1) throw Exception(QStringLiteral("O caixa #%1 não está aberto !").arg(aIdCaixa));
    // Moves the company's integrated delivery sales in these four states to their closing state,
    // whichever shift they belong to. Finding none is fine, so the count is not checked.
    TQuery m;
    m.SetSQL(QStringLiteral(
        "UPDATE venda SET status_integracao = 'INTEGRADO FINALIZADO' WHERE emp_001 = :emp AND ven_024 = 'D' "
        "AND COALESCE(integracao, '') <> '' "
        "AND status_integracao IN ('FINALIZADO', 'RECUSADO', 'REJEITADO', 'PRONTO')"));
    m.SetParam(QStringLiteral("emp"), aIdEmpresa);
    m.ExecSQL();
    t.Commit();
}

}  // namespace zunfo::caixa
