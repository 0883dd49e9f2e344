/*
 * Prints the kitchen copies of sale lines: one template run for each pair of sale and department
 * printer, then product tickets, with an optional revision copy first. Both entry points select
 * the pairs, lock their sales in one transaction, read each pair's lines into a table, print that
 * table and mark exactly those lines by key. The reads must come before the marks, because an
 * unforced read looks for the very flags that the marks change. Prints run under savepoints, so
 * one that fails does not spoil the surrounding transaction. ImprimePedido gathers its failures
 * and shows them once the transaction is over, while ImprimePedidoMobile stops at the first and
 * throws it to its caller.
 */
#include "printing/uImpressaoCozinhaGrafica.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/Helper.Log.h"
#include "core/uClock.h"
#include "core/uConfigIni.h"
#include "core/uFuncoes.h"
#include "core/uImpressorasLog.h"
#include "core/uMainDatabase.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "platform/report/uRelatorio.h"
#include "printing/uImpressaoInterno.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace zunfo {

using Dialog::Sistema::TDialog;
using Sistema::Formulario::Alert::TAlertType;

namespace {

int empresa() { return DadosSessao().iEmp; }
QString agora(const char* formato) { return Clock::Now().toString(QString::fromLatin1(formato)); }

// A run reads these once, through Le, and hands the same copy to each print, so a setting cannot
// change between two departments of one run.
struct TConfig {
    bool revisao = false;
    // The printer code of the revision copy, looked up like a department's code.
    int revisaoBalcao = 0;
    // Reaches the template as its variable "imprime", for departments, tickets and the revision
    // alike; fichaTecnica goes as "impressao_ingr" and tickets do not receive it.
    bool composicao = false;
    bool fichaTecnica = false;
    // For channel C it swaps two texts of the print. With comanda 12, no registered customer and
    // ven_027 "VARANDA": off gives the heading "COMANDA 12" and the name "VARANDA"; on gives the
    // heading "VARANDA" and the name "COMANDA 12".
    bool trocaTexto = false;
    static TConfig Le() {
        TConfig c;
        c.revisao = TConfigIni::LeBoolean(QStringLiteral("GERAL"), QStringLiteral("IMPRIME_REVISAO"), false);
        c.revisaoBalcao = TConfigIni::LeInteger(QStringLiteral("IMPRESSAO"), QStringLiteral("REVISAO_BALCAO"), 0);
        c.composicao = TConfigIni::LeBoolean(QStringLiteral("IMPRESSAO"), QStringLiteral("COMPOSICAO_DEPARTAMENTO"), false);
        c.fichaTecnica = TConfigIni::LeBoolean(QStringLiteral("IMPRESSAO"), QStringLiteral("FICHA_TECNICA_DEPARTAMENTO"), false);
        c.trocaTexto = TConfigIni::LeBoolean(QStringLiteral("COMANDA"), QStringLiteral("TROCA_TEXTO_CANAL"), false);
        return c;
    }
};

// A printer code as this station knows it; a code without a row here has an empty printer.
struct TImpressora {
    int codigo = 0;
    int bobina = 0;
    QString nome, caminho;
    // The code is kept even when the lookup finds nothing, so that Rotulo can still name the
    // printer in a warning.
    static TImpressora De(int aCodigo) {
        TImpressora i;
        i.codigo = aCodigo;
        TdmImpressorasLog::doCapturaConfiguracaoImpressora(QString::number(aCodigo), i.bobina, i.nome, i.caminho);
        return i;
    }
    // The path decides, not the name: a printer with a name but a blank path counts as empty,
    // since Imprimir is given the path.
    bool Vazia() const { return caminho.trimmed().isEmpty(); }
    // Why nothing prints here, or empty when it can print.
    QString MotivoNaoImprime() const {
        // The path is tested first: a code without a row would otherwise be reported by its width,
        // as "bobina de 0 mm", which hides the real reason.
        if (Vazia()) return QStringLiteral("sem impressora cadastrada neste computador (%1)").arg(NomeComputador());
        if (bobina != 80) return QStringLiteral("bobina de %1 mm (a impressão gráfica usa bobina de 80 mm)").arg(bobina);
        return {};
    }
    // Name "COZINHA" with code 3 gives "COZINHA (código 3)"; a blank name gives "código 3".
    QString Rotulo() const {
        return nome.trimmed().isEmpty() ? QStringLiteral("código %1").arg(codigo)
                                        : QStringLiteral("%1 (código %2)").arg(nome.trimmed()).arg(codigo);
    }
};

// Values are bound by position, so the list must follow the order of the question marks in the
// text. Both a failed prepare and a failed exec throw, so callers read the result without checking
// it, and inside a savepoint that exception is what gets the statements undone. The query comes
// back before its first row.
QSqlQuery executa(const QString& sql, const QVariantList& params) {
    QSqlQuery q(MainDatabase());
    // Numeric columns then arrive as double, which is what the quantity arithmetic works on.
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!q.prepare(sql)) throw EDatabaseError(q.lastError().text());
    for (const QVariant& p : params) q.addBindValue(p);
    if (!q.exec()) throw EDatabaseError(q.lastError().text());
    return q;
}

// The size name of a line's size letter, over vendaitem vi and desc_tamanho_material t.
const char* const kNomeTamanho =
    "CASE vi.tamanho WHEN 'P' THEN t.tamanho_p WHEN 'M' THEN t.tamanho_m WHEN 'G' THEN t.tamanho_g "
    "WHEN 'GG' THEN t.tamanho_gg WHEN 'E' THEN t.tamanho_extra END";

// The lines of one print: a department's (or the revision's) or, with a ticket code, those of
// the products that print a ticket on it. Parameters in the order of `Parametros`.
QString sqlLinhas(bool aTicket) {
    // This text fills %1 in the SELECT. For tickets it is the constant false, so the waiter's name
    // is never replaced by "IFOOD" and the notes kept for those orders stay out.
    const QString ifood = aTicket ? QStringLiteral("false") : QStringLiteral("(COALESCE(v.integracao, '') = 'IFOOD')");
    // A department shows the integration's own description when the line uses the default product,
    // whose registered name would tell the kitchen nothing about the item. A ticket keeps the
    // registered name.
    const QString produto =
        aTicket ? QStringLiteral("m.mat_003")
                : QStringLiteral("CASE WHEN COALESCE(m.produto_padrao, false) AND COALESCE(vi.descricao_integracao, '') <> '' "
                                 "THEN vi.descricao_integracao ELSE m.mat_003 END");
    // The CTE p names each parameter once, so tests that use a value several times still need just
    // eight bindings; the casts give a type even to a null ticket. forcar lifts only the ite_008
    // test. revisao ignores the department code and takes products flagged for revision from all
    // non-negative ones. mobile replaces the channel's own test with origem_pedido = 'M'. The size
    // names are joined by company alone, so that table must hold at most one row per company or
    // the lines would repeat.
    return QStringLiteral(
               "WITH p AS (SELECT CAST(? AS integer) AS ven, CAST(? AS integer) AS emp, CAST(? AS boolean) AS forcar, "
               "  CAST(? AS boolean) AS revisao, CAST(? AS integer) AS imp, CAST(? AS boolean) AS mobile, "
               "  CAST(? AS boolean) AS troca, CAST(? AS integer) AS ticket) "
               "SELECT CAST(CASE v.ven_024 WHEN 'M' THEN COALESCE(me.mes_002, '') WHEN 'B' THEN 'BALCÃO' "
               "  WHEN 'D' THEN CASE WHEN COALESCE(v.b_taxa_entrega, false) THEN 'DELIVERY' ELSE 'RETIRADA' END "
               "  WHEN 'C' THEN CASE WHEN p.troca THEN COALESCE(v.ven_027, '') ELSE 'COMANDA ' || COALESCE(v.ven_026, 0) END "
               "  ELSE 'VENDA' END AS varchar(100)) AS mesa_delivery, "
               " v.ven_029 AS nro_venda, vi.ite_001 AS item, vi.mat_001 AS cod_produto, "
               " CAST(CASE WHEN COALESCE(vi.b_venda_tamanho, false) THEN m.mat_003 || ' (' || COALESCE(%3, '') || ')' "
               "  ELSE %2 END AS varchar(100)) AS produto, "
               " vi.ite_002 AS qtde_original, COALESCE(m.fracionado, false) AS fracionado, "
               " COALESCE(m.b_peso_balanca, false) AS pesado, COALESCE(vi.ite_006, '') AS observacao, "
               " CAST(CASE WHEN %1 THEN 'IFOOD' WHEN u.usu_001 IS NULL THEN '' ELSE u.usu_002 END AS varchar(100)) AS garcom, "
               " COALESCE(vi.item_fracionado, 0) AS item_fracionado, "
               " CAST(CASE WHEN v.ven_024 = 'D' THEN 'OBS.: ' || COALESCE(v.ven_027, '') "
               "  WHEN v.ven_024 = 'C' AND %1 AND v.descricao_mesa = 'BALCÃO' THEN '** RETIRADA NO BALCÃO **' "
               "  WHEN v.ven_024 = 'C' AND %1 THEN '** ' || COALESCE(v.descricao_mesa, '') || ' **' "
               "  ELSE '' END AS varchar(100)) AS observacao_pedido, "
               " CAST(left(CASE WHEN c.cli_001 IS NOT NULL THEN c.cli_002 "
               "  WHEN v.ven_024 = 'C' AND p.troca THEN 'COMANDA ' || COALESCE(v.ven_026, 0) "
               "  WHEN COALESCE(v.ven_027, '') <> '' THEN v.ven_027 ELSE 'NÃO INFORMADO' END, 30) AS varchar(30)) AS nome_cliente "
               "FROM p "
               "JOIN vendaitem vi ON vi.ven_001 = p.ven AND vi.emp_001 = p.emp "
               "JOIN venda v ON v.ven_001 = vi.ven_001 AND v.emp_001 = vi.emp_001 "
               "JOIN materiais m ON m.mat_001 = vi.mat_001 AND m.emp_001 = vi.emp_001 "
               "LEFT JOIN mesa me ON me.mes_001 = v.ven_025 AND me.emp_001 = v.emp_001 "
               "LEFT JOIN usuarios u ON u.usu_001 = vi.gar_001 "
               "LEFT JOIN clientes c ON c.cli_001 = v.cli_001 AND c.emp_001 = v.emp_001 "
               "LEFT JOIN desc_tamanho_material t ON t.id_empresa = vi.emp_001 "
               "WHERE vi.sit_001 = 4 AND (p.forcar OR vi.ite_008 = 'N') "
               " AND CASE WHEN p.revisao THEN vi.ite_013 >= 0 AND COALESCE(m.imprime_revisao, 0) = 1 ELSE vi.ite_013 = p.imp END "
               " AND CASE WHEN p.mobile THEN vi.origem_pedido = 'M' ELSE CASE WHEN v.ven_024 = 'D' THEN COALESCE(m.imprime_delivery, false) ELSE vi.ite_011 = 'S' END END "
               " AND (p.ticket IS NULL OR EXISTS (SELECT 1 FROM materiais_ticket mt "
               "      WHERE mt.id_produto = vi.mat_001 AND mt.id_empresa = vi.emp_001 AND mt.codigo_impressora = p.ticket)) "
               "ORDER BY vi.ite_001")
        .arg(ifood, produto, QLatin1String(kNomeTamanho));
}

// The defaults describe a plain department print of pending lines. impressora is the department
// the lines belong to (ite_013), even for a ticket, whose own printer goes in ticket; a revision
// leaves impressora at 0 because the query does not look at it then.
struct TParametros {
    int venda = 0;
    bool forcar = false, revisao = false, mobile = false;
    int impressora = 0;
    QVariant ticket;  // null: a department's lines
};

// The print's lines, with the kitchen's quantity text, as the template's master rows.
Relatorio::TTabela linhas(const TParametros& p, const TConfig& c) {
    // The list must keep the order of the columns in the CTE p. Whether ticket is null also picks
    // the SQL text, and a null is sent as a typed integer null, so "no ticket" reaches the query
    // as NULL and not as code 0.
    QSqlQuery q = executa(sqlLinhas(!p.ticket.isNull()),
                          {p.venda, empresa(), p.forcar, p.revisao, p.impressora, p.mobile, c.trocaTexto,
                           p.ticket.isNull() ? QVariant(QMetaType::fromType<int>()) : p.ticket});
    Relatorio::TTabela t;
    // The column names come from the SQL aliases, which makes those aliases the field names that
    // the template and campo use. "quantidade" is added last, so each row must get its extra value
    // after the query's own.
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) t.Campos << rec.fieldName(i);
    t.Campos << QStringLiteral("quantidade");
    const int qtde = rec.indexOf(QStringLiteral("qtde_original"));
    const int frac = rec.indexOf(QStringLiteral("fracionado"));
    const int peso = rec.indexOf(QStringLiteral("pesado"));
    while (q.next()) {
        QVariantList l;
        for (int i = 0; i < rec.count(); ++i) l << q.value(i);
        l << TImpressaoCozinhaGrafica::TextoQuantidade(q.value(qtde).toDouble(), q.value(frac).toBool(), q.value(peso).toBool());
        t.Linhas << l;
    }
    return t;
}

// An unknown name gives index -1 and so an invalid value, which turns into 0 or empty text. An
// alias renamed in the SQL therefore shows up as a blank, not as an error.
QVariant campo(const Relatorio::TTabela& t, const QVariantList& linha, const char* nome) {
    return linha.value(t.Campos.indexOf(QLatin1String(nome)));
}

// Prepares one template over the lines; the caller prints it.
void prepara(Relatorio::TRelatorio& r, const QString& aModelo, const Relatorio::TTabela& aLinhas, const QString& aTipo,
             int aVenda, int aCliente, const TConfig& c, const QVariant& aTicket) {
    CarregaRelatoriosImpressao();
    r.Carregar(aModelo);
    r.SetConexao(MainDatabase());
    const bool ticket = !aTicket.isNull();
    // The two templates bind to different data set names, so the name has to go with the model the
    // caller passes: with a ticket code kModeloTicket, without one kModeloCozinha.
    r.SetDados(ticket ? QStringLiteral("qrImpressaoTicket") : QStringLiteral("qrImpressaoCozinha"), aLinhas);
    r.SetVariavel(QStringLiteral("VEN"), aVenda);
    r.SetVariavel(QStringLiteral("EMP"), empresa());
    r.SetVariavel(QStringLiteral("imprime"), c.composicao);
    r.SetVariavel(QStringLiteral("sDataHora"), agora("dd/MM/yyyy hh:mm"));
    r.SetVariavel(QStringLiteral("sTipoImpressora"), aTipo);
    if (ticket) {
        r.SetVariavel(QStringLiteral("impressora"), aTicket);
    } else {
        r.SetVariavel(QStringLiteral("impressao_ingr"), c.fichaTecnica);
        r.SetVariavel(QStringLiteral("id_cliente"), aCliente);
    }
    // Comes after the connection, the rows and the variables are all in place; the caller then
    // only has to call Imprimir.
    r.Preparar();
}

// A department or ticket print that can go out here: prepared, a pause for the spooler, one
// print log row for the print's last line, then sent.
void imprimeLinhas(const QString& aModelo, const Relatorio::TTabela& aLinhas, const TImpressora& aImpressora,
                   const QString& aTipo, int aVenda, int aCliente, const TConfig& c, const QString& aOrigem,
                   const QVariant& aTicket = QVariant()) {
    Relatorio::TRelatorio r;
    prepara(r, aModelo, aLinhas, aTipo, aVenda, aCliente, c, aTicket);
    // Spent on each print while the run still holds its sales: six departments add three seconds
    // to the lock.
    Clock::Sleep(500);
    // Without rows there is no last line to describe, so the log row is left out and the print
    // goes on.
    if (!aLinhas.Linhas.isEmpty()) {
        const QVariantList& u = aLinhas.Linhas.last();
        TdmImpressorasLog::doGravaLogImpressao(aVenda, campo(aLinhas, u, "item").toInt(), campo(aLinhas, u, "qtde_original").toDouble(),
                                               campo(aLinhas, u, "produto").toString(), campo(aLinhas, u, "garcom").toString(),
                                               aImpressora.nome, aOrigem, Clock::Now());
    }
    // The sending is last because paper cannot be rolled back: an error in preparing or logging
    // throws before anything leaves the printer.
    r.Imprimir(aImpressora.caminho);
}

const QString kModeloCozinha = QStringLiteral("repImpressaoCozinha.xml");
const QString kModeloTicket = QStringLiteral("repImpressaoCozinhaTicket.xml");

// The order summary for the counter, when asked for, of the selection's first sale.
void imprimeRevisao(int aVenda, int aCliente, bool aMobile, const TConfig& c) {
    if (!c.revisao) return;
    TParametros p;
    p.venda = aVenda;
    // With forcar left false the revision takes only lines whose ite_008 is still 'N', so it has
    // to run before the departments' lines are marked.
    p.revisao = true;
    p.mobile = aMobile;
    // A missing printer is thrown here and not just recorded. ImprimePedido catches it and goes on
    // to the departments; in ImprimePedidoMobile it ends the run before the first one.
    const TImpressora imp = TImpressora::De(c.revisaoBalcao);
    if (imp.Vazia())
        throw Exception(QStringLiteral("A impressora da revisão (%1) não está cadastrada neste computador.").arg(imp.Rotulo()));
    Relatorio::TRelatorio r;
    // Prepared and sent directly, not through imprimeLinhas, so a revision leaves no row in the
    // print log.
    prepara(r, kModeloCozinha, linhas(p, c), QStringLiteral("REVISÃO"), aVenda, aCliente, c, QVariant());
    r.Imprimir(imp.caminho);
    Clock::Sleep(250);
}

// A print that went nowhere is written to Log/impressao, so the technician finds it later.
void registraNaoImpresso(int aVenda, const QString& aDepartamento, const QString& aMotivo) {
    // This goes to a file and not to a table, so the record stays even when the savepoint or the
    // whole run is undone. Department and reason are filled in by one call, so a "%3" inside a
    // printer's name is not taken for a placeholder.
    Helper::Log::THelperLog::doGravaLog(QStringLiteral("nao_impressos_%1.txt").arg(agora("ddMMyyyy")), QStringLiteral("impressao"),
                                        QStringLiteral("Venda %1 - %2: %3").arg(aVenda).arg(aDepartamento, aMotivo), true);
}

// One print of a run. A sale appears once for each of its departments: sale 51 with lines for
// printers 2 and 3 gives two pairs. cliente is 0 when the sale has no customer.
struct TPar {
    int venda = 0, cliente = 0, impressora = 0;
    QString canal;
};

// The query must return sale, customer, channel and printer in that order; the channel is its
// third column but the last field of TPar.
QList<TPar> pares(QSqlQuery q) {
    QList<TPar> r;
    while (q.next()) r.append({q.value(0).toInt(), q.value(1).toInt(), q.value(3).toInt(), q.value(2).toString()});
    return r;
}

// The run's kitchen print stops the mobile timer and gives it back at the end, whatever happened.
struct TTimerMobileParado {
    TTimerMobileParado() {
        if (TImpressaoCozinhaGrafica::AtivaTimerMobile) TImpressaoCozinhaGrafica::AtivaTimerMobile(false);
    }
    // Being a destructor, it also runs on the early return for an empty selection and when an
    // exception leaves the run, so the timer is not left stopped.
    ~TTimerMobileParado() {
        if (TImpressaoCozinhaGrafica::AtivaTimerMobile) TImpressaoCozinhaGrafica::AtivaTimerMobile(true);
        DadosSessao().bTerminouImpMobile = true;
    }
};

struct TPendente {
    QString departamento, motivo;
};

// One dialog for the whole run, with a line for each department or ticket that did not print. Its
// closing text relies on ImprimePedido marking the lines it read even when their printer was
// missing.
void avisaNaoImpressos(int aVenda, const QList<TPendente>& aPendentes) {
    if (aPendentes.isEmpty()) return;
    QStringList texto;
    for (const TPendente& p : aPendentes) texto << p.departamento + QStringLiteral(": ") + p.motivo;
    TDialog::Warning(QStringLiteral("DEPARTAMENTOS NÃO IMPRESSOS"),
                     QStringLiteral("Os pedidos da venda %1 não foram impressos em:\r\n").arg(aVenda) +
                         texto.join(QStringLiteral("\r\n")) +
                         QStringLiteral("\r\n\r\nOs itens ficaram marcados como impressos; reimprima pela tela da venda."));
}

// The keys of a print's lines, "{1,2}"; empty without lines.
QString chaves(const Relatorio::TTabela& aLinhas) {
    // The result is empty, not "{}", when there are no rows; marcaLinhas takes that as nothing to
    // do.
    QVariantList itens;
    for (const QVariantList& linha : aLinhas.Linhas) itens << campo(aLinhas, linha, "item");
    return itens.isEmpty() ? QString() : Postagem::ArrayInteiros(itens);
}

// Marks the lines a print read, by their keys: a line added after they were read is still
// waiting and goes on the next print.
void marcaLinhas(int aVenda, const QString& aChaves, const char* aMarca) {
    // Empty when the print found no lines or failed before reading them; either way no line may be
    // marked.
    if (aChaves.isEmpty()) return;
    // aMarca becomes part of the statement's text and is not bound, so it must be one of the fixed
    // fragments below and never a value from data.
    executa(QStringLiteral("UPDATE vendaitem SET %1 WHERE ven_001 = ? AND emp_001 = ? AND ite_001 = ANY(CAST(? AS integer[]))")
                .arg(QLatin1String(aMarca)),
            {aVenda, empresa(), aChaves});
}

// A waiting line has ite_008 = 'N' and ite_011 = 'S'. Both marks end the wait by setting ite_011
// to 'N'; ite_008 then tells whether the line counts as printed.
const char* const kImpresso = "ite_008 = 'S', ite_011 = 'N'";
// For lines whose mobile print failed: they stop being picked up on the next pass, yet still read
// as not printed.
const char* const kForaDoLoop = "ite_008 = 'N', ite_011 = 'N'";

// A print of the run under a savepoint: its failure undoes its own statements only.
void noPonto(const std::function<void()>& f) { impressao::noPontoSalvo(MainDatabase(), f); }

// A run's transaction on the main connection, which first locks the run's sales in key order:
// no station adds a line to them, or merges into one, while the run reads, prints and marks.
// Inside the caller's transaction it joins it.
class TTravaVendas {
public:
    // The transaction is opened in the initializer list, ahead of the lock, so that the lock
    // belongs to it. The list may hold the same sale several times, once for each department.
    explicit TTravaVendas(const QList<TPar>& aSelecao) : m_transacao(MainDatabase()) {
        QList<int> vendas;
        for (const TPar& p : aSelecao) vendas << p.venda;
        impressao::travaVendas(MainDatabase(), vendas, !m_transacao.IsDoChamador());
    }
    // Each path that wants its marks kept has to call this, including the one that handles a
    // failed mobile print.
    void Commit() { m_transacao.Commit(); }

private:
    TTransacaoPostagem m_transacao;
};

}  // namespace

QString TImpressaoCozinhaGrafica::TextoQuantidade(double aQuantidade, bool aFracionado, bool aPesado) {
    // Rounding to thousandths lets the comparisons below be exact: 0.3333 becomes 333 / 1000, the
    // same double as the literal 0.333, and prints as "1/3".
    const double tres = std::round(aQuantidade * 1000.0) / 1000.0;
    if (aFracionado) {
        if (tres == 0.5) return QStringLiteral("1/2");
        if (tres == 0.333) return QStringLiteral("1/3");
        if (tres == 0.25) return QStringLiteral("1/4");
    } else if (aPesado) {
        // A weighed product shows three decimals, so 0.4567 is formatted from 0.457. One flagged
        // as both fractional and weighed does not get here, because the fraction test comes first.
        return Relatorio::Formatar(tres, QStringLiteral("#0.000"));
    }
    // A whole count: 3.0 gives "3x".
    return QString::number(qlonglong(std::llround(aQuantidade))) + QLatin1Char('x');
}

// Forced, it takes the lines of the one sale given, delivery included, whether or not they are
// pending. Unforced, it takes pending lines of channels M, B and C, and Venda = 0 means every
// sale; that is why Venda is bound twice, once for the zero test and once as the key. The order is
// fixed: revision, departments, tickets, marks, commit, dialogs. Failures end up in dialogs,
// except EAbort, which goes up to the caller.
void TImpressaoCozinhaGrafica::ImprimePedido(bool ForcarImpressao, int Venda) {
    // Declared first so that it is destroyed last: the timer comes back only after the transaction
    // object is gone.
    TTimerMobileParado timer;
    const TConfig c = TConfig::Le();
    // DISTINCT leaves one row per sale and department, and the lowest sale number comes first. The
    // printer filter does not look at the computer, so a department registered only for another
    // station is selected too; it is then reported as not printed here and its lines are marked.
    const QList<TPar> selecao =
        ForcarImpressao
            ? pares(executa(QStringLiteral("SELECT DISTINCT v.ven_001, COALESCE(v.cli_001, 0), v.ven_024, vi.ite_013 "
                                           "FROM vendaitem vi JOIN venda v ON v.ven_001 = vi.ven_001 AND v.emp_001 = vi.emp_001 "
                                           "JOIN materiais m ON m.mat_001 = vi.mat_001 AND m.emp_001 = vi.emp_001 "
                                           "WHERE v.ven_001 = ? AND v.emp_001 = ? AND vi.sit_001 = 4 "
                                           "AND (v.ven_024 IN ('M', 'B', 'C') OR (v.ven_024 = 'D' AND m.imprime_delivery)) "
                                           "AND vi.ite_013 IN (SELECT codigo FROM impressoras) ORDER BY 1, 4"),
                            {Venda, empresa()}))
            : pares(executa(QStringLiteral("SELECT DISTINCT v.ven_001, COALESCE(v.cli_001, 0), v.ven_024, vi.ite_013 "
                                           "FROM vendaitem vi JOIN venda v ON v.ven_001 = vi.ven_001 AND v.emp_001 = vi.emp_001 "
                                           "WHERE v.emp_001 = ? AND vi.sit_001 = 4 AND v.ven_024 IN ('M', 'B', 'C') "
                                           "AND v.ven_023 = 'N' AND vi.ite_008 = 'N' AND vi.ite_011 = 'S' "
                                           "AND vi.ite_013 IN (SELECT codigo FROM impressoras) "
                                           "AND (CAST(? AS integer) = 0 OR v.ven_001 = ?) ORDER BY 1, 4"),
                            {empresa(), Venda, Venda}));
    // Leaves before any transaction is opened; it also guarantees that selecao.first() exists for
    // everything below.
    if (selecao.isEmpty()) return;
    QList<TPendente> pendentes;
    // The run's dialogs wait for its commit: one left open must not hold the sales.
    QList<std::pair<QString, QString>> alertas;
    const auto alerta = [&](const QString& texto) { alertas.append({QStringLiteral("ALERTA"), texto}); };
    // The file entry is written at once, while the dialog line waits in the list, so the record
    // exists even if the run ends without showing its dialogs.
    const auto naoImpresso = [&](int venda, const QString& departamento, const QString& motivo) {
        registraNaoImpresso(venda, departamento, motivo);
        pendentes.append({departamento, motivo});
    };
    const auto mostraAlertas = [&] {
        for (const auto& [titulo, texto] : alertas) TDialog::Danger(titulo, texto);
        avisaNaoImpressos(selecao.first().venda, pendentes);
    };

    try {
        // Lives inside the try block so that the transaction object is gone before mostraAlertas,
        // after a failure as well as after a success.
        TTravaVendas trava(selecao);
        // Only the channel of the first pair is looked at, so a run that starts with a B or D sale
        // prints no revision.
        if (selecao.first().canal == QLatin1String("M") || selecao.first().canal == QLatin1String("C")) {
            try {
                noPonto([&] { imprimeRevisao(selecao.first().venda, selecao.first().cliente, false, c); });
            } catch (const EAbort&) {
                // Listed before the general handler so that it is not turned into an alert. It
                // leaves with no commit and no dialogs.
                throw;
            } catch (const Exception& e) {
                naoImpresso(selecao.first().venda, QStringLiteral("REVISÃO"), e.message());
                alerta(QStringLiteral("Não foi possível imprimir a revisão.\r\n") + e.message());
            }
        }

        // True when the service is on and duplicates are not permitted. With
        // PERMITE_DUPLICAR_IMPRESSAO set, the kitchen copy comes out here as well as at the
        // delivery closing.
        const bool pulaDeliveryCozinha =
            TServicosMenu::LerBoolean(QStringLiteral("IMPRIMI_PEDIDO_COZINHA"), false) &&
            !TConfigIni::LeBoolean(QStringLiteral("DELIVERY"), QStringLiteral("PERMITE_DUPLICAR_IMPRESSAO"), false);
        // The lines each department's print read: those, and only those, end marked printed.
        QList<QString> lidas;
        for (const TPar& par : selecao) {
            // Added before anything can fail, so lidas[i] always belongs to selecao[i] in the
            // marking loop, even for a department that threw before reading.
            lidas.append(QString());
            // Looked up outside the inner try because the handler below needs it to name the
            // printer.
            const TImpressora imp = TImpressora::De(par.impressora);
            try {
                noPonto([&] {
                    TParametros p;
                    p.venda = par.venda;
                    p.forcar = ForcarImpressao;
                    p.impressora = par.impressora;
                    const Relatorio::TTabela l = linhas(p, c);
                    // Stored before the ways out that follow. A skipped copy, a missing printer or
                    // a failed print still leaves its keys here, since rolling back the savepoint
                    // does not touch this list; those lines are therefore marked as well.
                    lidas.last() = chaves(l);
                    // The delivery closing prints its own kitchen copy on code 2.
                    if (par.canal == QLatin1String("D") && par.impressora == 2 && pulaDeliveryCozinha) return;
                    const QString motivo = imp.MotivoNaoImprime();
                    if (!motivo.isEmpty())
                        naoImpresso(par.venda, imp.Rotulo(), motivo);
                    else
                        imprimeLinhas(kModeloCozinha, l, imp, imp.nome, par.venda, par.cliente, c, par.canal);
                });
            } catch (const EAbort&) {
                throw;
            } catch (const Exception& e) {
                // The failure is recorded and the loop goes on, so one broken printer does not
                // hold back the other departments.
                registraNaoImpresso(par.venda, imp.Rotulo(), e.message());
                alerta(QStringLiteral("Não foi possível imprimir os pedidos na impressora ") + imp.caminho +
                       QStringLiteral("\r\n") + e.message());
            }
        }

        try {
            // All tickets share one savepoint, so a failure in one also ends those after it, with
            // a single alert. The departments' work before it is kept.
            noPonto([&] {
                // ticket is the printer the ticket comes out on and impressora the department of
                // the lines. A product of department 2 in sale 51 with a ticket on printer 7 gives
                // ticket 7, impressora 2, venda 51.
                struct TParTicket {
                    int ticket, impressora, venda;
                    QString canal;
                };
                QList<TParTicket> tickets;
                QSqlQuery q =
                    ForcarImpressao
                        ? executa(QStringLiteral("SELECT DISTINCT mt.codigo_impressora, v.ven_024, vi.ite_013, v.ven_001 "
                                                 "FROM materiais_ticket mt JOIN vendaitem vi ON vi.mat_001 = mt.id_produto "
                                                 "AND vi.emp_001 = mt.id_empresa "
                                                 "JOIN venda v ON v.ven_001 = vi.ven_001 AND v.emp_001 = vi.emp_001 "
                                                 "JOIN materiais m ON m.mat_001 = vi.mat_001 AND m.emp_001 = vi.emp_001 "
                                                 "WHERE v.ven_001 = ? AND v.emp_001 = ? AND vi.sit_001 = 4 "
                                                 "AND (v.ven_024 IN ('M', 'B', 'C') OR (v.ven_024 = 'D' AND m.imprime_delivery)) "
                                                 "ORDER BY 4, 3, 1"),
                                  {Venda, empresa()})
                        : executa(QStringLiteral("SELECT DISTINCT mt.codigo_impressora, v.ven_024, vi.ite_013, v.ven_001 "
                                                 "FROM materiais_ticket mt JOIN vendaitem vi ON vi.mat_001 = mt.id_produto "
                                                 "AND vi.emp_001 = mt.id_empresa "
                                                 "JOIN venda v ON v.ven_001 = vi.ven_001 AND v.emp_001 = vi.emp_001 "
                                                 "WHERE v.emp_001 = ? AND vi.sit_001 = 4 AND v.ven_024 IN ('M', 'B', 'C') "
                                                 "AND v.ven_023 = 'N' AND vi.ite_008 = 'N' AND vi.ite_011 = 'S' "
                                                 "AND (CAST(? AS integer) = 0 OR v.ven_001 = ?) ORDER BY 4, 3, 1"),
                                  {empresa(), Venda, Venda});
                while (q.next())
                    tickets.append({q.value(0).toInt(), q.value(2).toInt(), q.value(3).toInt(), q.value(1).toString()});
                for (const TParTicket& t : tickets) {
                    const TImpressora imp = TImpressora::De(t.ticket);
                    TParametros p;
                    p.venda = t.venda;
                    p.forcar = ForcarImpressao;
                    p.impressora = t.impressora;
                    p.ticket = t.ticket;
                    const Relatorio::TTabela l = linhas(p, c);
                    // The selection tests less than linhas does, so a pair can turn out to have no
                    // lines. It is dropped before the printer is checked, to avoid a warning about
                    // a ticket nobody needed.
                    if (l.Linhas.isEmpty()) continue;
                    const QString motivo = imp.MotivoNaoImprime();
                    if (!motivo.isEmpty())
                        naoImpresso(t.venda, QStringLiteral("Ticket ") + imp.Rotulo(), motivo);
                    else
                        imprimeLinhas(kModeloTicket, l, imp, QStringLiteral("Ticket ") + imp.nome, t.venda, 0, c, t.canal,
                                      t.ticket);
                }
            });
        } catch (const EAbort&) {
            throw;
        } catch (const Exception& e) {
            alerta(QStringLiteral("Não foi possível imprimir os tickets na impressora !\r\n") + e.message());
        }

        // An optional hook between the last read and the first mark, called once with the first
        // sale only.
        if (GanchoAntesDaMarca) GanchoAntesDaMarca(selecao.first().venda);
        // Printed, failed or skipped, every department's lines leave the pending list.
        for (int i = 0; i < selecao.size(); ++i) {
            // Each pair is marked under its own savepoint, so a failed mark leaves that
            // department's lines unmarked without undoing the others.
            try {
                noPonto([&] { marcaLinhas(selecao[i].venda, lidas[i], kImpresso); });
            } catch (const Exception& e) {
                alerta(QStringLiteral("Não foi possível imprimir os tickets na impressora !\r\n") + e.message());
            }
        }
        trava.Commit();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        // Catches what the inner handlers do not, such as a failure to lock the sales, to look up
        // a department's printer or to commit.
        alerta(e.message());
    }
    mostraAlertas();
}

namespace {

// The waiters' app activity file of the day, when the station keeps one (or always, for errors).
void logAtividade(const QString& aTexto, bool aSempre = false) {
    // Errors pass aSempre, so they are written even on a station that keeps no activity file.
    if (!aSempre && !DadosSessao().bGravaLogAtividadeMobile) return;
    Helper::Log::THelperLog::doGravaLog(QStringLiteral("log_atividade_mobile_%1.txt").arg(agora("ddMMyyyy")),
                                        QStringLiteral("impressao"),
                                        QStringLiteral("Data/Hora: ") + agora("dd/MM/yyyy hh:mm:ss") + QStringLiteral("\r\n") +
                                            aTexto,
                                        false);
}

QString motivo(const char* m) { return QStringLiteral("Motivo:    ") + QString::fromUtf8(m) + QStringLiteral("\r\n"); }

}  // namespace

// Handles the lines that came from the waiters' app. Unlike ImprimePedido, it prints and marks
// pair by pair, and the first pair to fail ends the run with an exception for the caller.
void TImpressaoCozinhaGrafica::ImprimePedidoMobile() {
    struct TFim {
        ~TFim() {
            logAtividade(motivo("FIM MONITORAMENTO"));
            DadosSessao().bTerminouImpMobile = true;
        }
    };
    TServicosMenu::LimpaImpressoes();
    logAtividade(motivo("INÍCIO MONITORAMENTO"));
    // Created before the transaction and so destroyed after it: bTerminouImpMobile turns true only
    // when the sales are no longer held by this run. It covers the early return and the exceptions
    // too.
    TFim fim;
    const TConfig c = TConfig::Le();
    // Only this station's printers: a department another station prints stays pending for it.
    const QList<TPar> selecao =
        pares(executa(QStringLiteral("SELECT DISTINCT v.ven_001, COALESCE(v.cli_001, 0), v.ven_024, vi.ite_013 "
                                     "FROM vendaitem vi JOIN venda v ON v.ven_001 = vi.ven_001 AND v.emp_001 = vi.emp_001 "
                                     "WHERE v.emp_001 = ? AND vi.sit_001 = 4 AND vi.origem_pedido = 'M' "
                                     "AND vi.mobile_impressao = 'S' AND v.ven_024 IN ('M', 'B', 'C') AND v.ven_023 = 'N' "
                                     "AND vi.ite_008 = 'N' AND vi.ite_011 = 'S' "
                                     "AND vi.ite_013 IN (SELECT codigo FROM impressoras WHERE computador = ?) ORDER BY 1, 4"),
                      {empresa(), NomeComputador()}));
    if (selecao.isEmpty()) return;
    TTravaVendas trava(selecao);
    // imprimeRevisao makes this same test; it is repeated so that the activity file gets no
    // revision entry when the setting is off.
    if (c.revisao) {
        logAtividade(motivo("PREPARAÇÃO IMPRESSÃO REVISÃO") + QStringLiteral("Venda:     %1\r\n").arg(selecao.first().venda));
        // Outside any savepoint or handler: if it throws, no department is printed or marked, and
        // the lines stay pending for the next call.
        imprimeRevisao(selecao.first().venda, selecao.first().cliente, true, c);
    }
    for (const TPar& par : selecao) {
        QString lidas;  // the lines the department's print read
        try {
            // One savepoint covers the department, its tickets and the marks. If a ticket fails,
            // the marks are undone with it, although the department's copy may already be on
            // paper; the handler below then marks the lines again in its own way.
            noPonto([&] {
                logAtividade(motivo("PREPARAÇÃO IMPRESSÃO DEPARTAMENTO") +
                             QStringLiteral("Venda:      %1\r\nImpressora: %2\r\n").arg(par.venda).arg(par.impressora));
                const TImpressora imp = TImpressora::De(par.impressora);
                TParametros p;
                p.venda = par.venda;
                p.mobile = true;
                p.impressora = par.impressora;
                const Relatorio::TTabela l = linhas(p, c);
                // Kept in a variable outside the try, so the handler knows which lines were read.
                // It stays empty if the failure came earlier.
                lidas = chaves(l);
                // "D" here and "T" for tickets keep the two records apart when one printer code
                // serves both, say code 5 as a department and as a ticket printer.
                if (!imp.Vazia() && !l.Linhas.isEmpty() &&
                    TServicosMenu::doNaoFoiImpresso(par.venda, par.impressora, QStringLiteral("D"))) {
                    if (imp.bobina == 80) {
                        imprimeLinhas(kModeloCozinha, l, imp, imp.nome, par.venda, par.cliente, c, QStringLiteral("MOBILE"));
                    } else {
                        registraNaoImpresso(par.venda, imp.Rotulo(), imp.MotivoNaoImprime());
                        impressao::alertaDireita(TAlertType::aWarning, QStringLiteral("DEPARTAMENTO NÃO IMPRESSO"),
                                                 QStringLiteral("Venda %1 - %2: %3").arg(par.venda).arg(imp.Rotulo(), imp.MotivoNaoImprime()));
                    }
                    // Registered after a print and also when the paper width ruled it out.
                    TServicosMenu::RegistraImpressao(par.venda, par.impressora, QStringLiteral("D"));
                }
                logAtividade(motivo("PREPARAÇÃO IMPRESSÃO TICKET") +
                             QStringLiteral("Venda:      %1\r\nImpressora: %2\r\n").arg(par.venda).arg(par.impressora));
                // Limited to this pair's department, so a ticket product of another department is
                // left to that department's own turn.
                QSqlQuery qt = executa(QStringLiteral("SELECT DISTINCT mt.codigo_impressora FROM materiais_ticket mt "
                                                      "JOIN vendaitem vi ON vi.mat_001 = mt.id_produto "
                                                      "AND vi.emp_001 = mt.id_empresa "
                                                      "WHERE vi.ven_001 = ? AND vi.emp_001 = ? AND vi.ite_013 = ? AND vi.sit_001 = 4 "
                                                      "AND vi.origem_pedido = 'M' AND vi.mobile_impressao = 'S' "
                                                      "AND vi.ite_008 = 'N' AND vi.ite_011 = 'S' ORDER BY 1"),
                                       {par.venda, empresa(), par.impressora});
                QList<int> codigos;
                while (qt.next()) codigos << qt.value(0).toInt();
                for (int codigo : codigos) {
                    const TImpressora timp = TImpressora::De(codigo);
                    // A copy of the department's parameters, so the ticket reads the same sale and
                    // department, narrowed to the products that have a ticket on this printer.
                    TParametros pt = p;
                    pt.ticket = codigo;
                    const Relatorio::TTabela lt = linhas(pt, c);
                    if (timp.Vazia() || lt.Linhas.isEmpty() ||
                        !TServicosMenu::doNaoFoiImpresso(par.venda, codigo, QStringLiteral("T")))
                        continue;
                    if (timp.bobina == 80)
                        imprimeLinhas(kModeloTicket, lt, timp, QStringLiteral("Ticket ") + timp.nome, par.venda, 0, c,
                                      QStringLiteral("MOBILE"), codigo);
                    else
                        registraNaoImpresso(par.venda, QStringLiteral("Ticket ") + timp.Rotulo(), timp.MotivoNaoImprime());
                    TServicosMenu::RegistraImpressao(par.venda, codigo, QStringLiteral("T"));
                }
                if (GanchoAntesDaMarca) GanchoAntesDaMarca(par.venda);
                // Done inside the savepoint of the prints, so a pair ends either printed and
                // marked or handed whole to the handler below.
                marcaLinhas(par.venda, lidas, kImpresso);
                // The package parts of the lines just printed, so a later print does not repeat them.
                for (const QVariantList& linha : l.Linhas)
                    executa(QStringLiteral("UPDATE vendaitem_pacote SET impresso = 1 WHERE id_venda = ? AND id_empresa = ? "
                                           "AND id_item = ?"),
                            {par.venda, empresa(), campo(l, linha, "item")});
                logAtividade(motivo("FIM IMPRESSÕES"));
            });
        } catch (const EAbort&) {
            throw;
        } catch (const Exception& e) {
            logAtividade(motivo("ERRO IMPRESSÃO") + QStringLiteral("Exception:  ") + e.message() + QStringLiteral("\r\n"), true);
            // The lines it read leave the waiters' loop unprinted; the pairs printed before stay.
            try {
                // The savepoint is already undone, so this runs directly in the run's transaction.
                // Leaving the loop keeps a faulty printer from failing on the same lines at each
                // pass.
                marcaLinhas(par.venda, lidas, kForaDoLoop);
                // Needed before the throw: it keeps this mark and those of the pairs already
                // printed, which would otherwise come out on paper again.
                trava.Commit();
            } catch (const Exception& m) {
                // Only logged, so that the caller gets the printing error and not this second one.
                logAtividade(motivo("ERRO IMPRESSÃO") + QStringLiteral("Exception:  ") + m.message() + QStringLiteral("\r\n"), true);
            }
            // Pairs after this one were not tried; their lines keep their flags and are picked up
            // by a later call.
            throw Exception(QStringLiteral("[ERRO DE IMPRESSÃO DEPARTAMENTOS:] ") + e.message());
        }
    }
    trava.Commit();
}

}  // namespace zunfo
