/*
 * Cancels a whole sale or one of its items, and moves a sale from status 8 to 21. Cancelling a
 * sale checks its status, settles the reason (given, asked through the installed form, or a fixed
 * text) and then, in one transaction, marks the sale and reverses what it posted to credit, stock,
 * cash and the customer's account. The sale's row is updated first and conditionally, which
 * decides which of two stations runs the reversals. Cancelling an item only marks its rows. The
 * form is shared state behind a mutex and must be installed before a reason can be asked for.
 */
#include "core/uCancelaVenda.h"

#include "core/Dialog.Sistema.h"
#include "core/uClock.h"
#include "core/uConfigIni.h"
#include "core/uContaCliente.h"
#include "core/uDm.h"
#include "core/uMovimentaEstoque.h"
#include "core/uMovimentoCaixa.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"

#include <QMutex>
#include <optional>

namespace zunfo {

using Dialog::Sistema::TDialog;
using Postagem::Abre;
using Postagem::ComPrefixo;
using Postagem::Executa;
using Sistema::Beans::TItemMovimentado;
using Sistema::Beans::TMovimentacao;
using Sistema::Beans::TMovimentacaoItem;
using Sistema::Beans::TOrigemMovimento;

namespace {

// Guards g_form, which one thread may replace while another is copying it.
QMutex g_formMutex;
TFormJustificativa g_form;

const QString kSemJustificativa = QStringLiteral("CANCELAMENTO NÃO JUSTIFICADO");
const QString kAlerta = QStringLiteral("ALERTA");
// Width of the text columns the reason goes into (venda.ven_027, vendaitem.ite_006): a long
// justification is cut rather than making the cancellation fail.
constexpr int kLarguraTexto = 200;

// Without the data module this is false, so the callers ask for a typed text and not for a
// registered reason's id.
bool controlaJustificativa() { return IsDmCriado() && dm().FDadosEmpresa.ControlaJustificativaCancelamento; }

// The sale's status; -1 when there is no such sale.
int situacaoVenda(int venda) {
    // Read before the transaction opens, so it serves only for early refusals;
    // cancelaRegistroVenda tests the status again as it writes.
    const QVariant v = Postagem::Valor(QStringLiteral("SELECT sit_001 FROM venda WHERE ven_001 = :venda AND emp_001 = :emp"),
                                       {venda, EmpresaLogada()});
    return v.isValid() ? v.toInt() : -1;
}

// Step 4: the sale's own row, only while it is not cancelled. The customer of the sale, or
// nothing when another station cancelled it first.
std::optional<int> cancelaRegistroVenda(int venda, int usuario, int justificativa, const QString& motivo) {
    return ComPrefixo(QStringLiteral("[ERRO UPDATE CANCELA VENDA] "), [&]() -> std::optional<int> {
        TQuery q;
        // Test and change are one statement, so a second station finds the row already at status 2
        // and gets nothing back. The reason is appended to ven_027: with 150 characters there, the
        // joining space leaves 49 for it. concat skips a NULL, where the || operator would turn
        // the whole text NULL. The values follow the distinct names in order of first appearance,
        // so :usuario is passed once though used twice.
        Abre(q,
             QStringLiteral("UPDATE venda SET sit_001 = 2, dat_001_2 = localtimestamp, dat_001_3 = localtimestamp, "
                            "usu_001_2 = :usuario, usu_001_3 = :usuario, online = false, "
                            "id_justificativa = :justificativa, "
                            "ven_027 = left(concat(ven_027, ' ', CAST(:motivo AS text)), %1) "
                            "WHERE ven_001 = :venda AND emp_001 = :emp AND sit_001 <> 2 RETURNING COALESCE(cli_001, 0)")
                 .arg(kLarguraTexto),
             {usuario, justificativa, motivo, venda, EmpresaLogada()});
        if (q.IsEmpty()) return std::nullopt;
        // COALESCE makes a sale without a customer 0, so a returned 0 still means that this call
        // cancelled the sale; only nullopt means it did not.
        return q.Fields(0).AsInteger();
    });
}

void cancelaEncerramentos(int venda) {
    ComPrefixo(QStringLiteral("[ERRO UPDATE ENCERRAVENDA] "), [&] {
        Executa(QStringLiteral("UPDATE encerravenda SET sit_001=2 WHERE ven_001=:venda AND emp_001 = :emp"),
                {venda, EmpresaLogada()});
    });
}

void cancelaCrediario(int venda, int usuario) {
    ComPrefixo(QStringLiteral("[ERRO AO CANCELAR CREDIÁRIO] "), [&] {
        Executa(QStringLiteral("UPDATE creceber SET id_situacao = 2, id_usuario_cancelamento = :usuario, "
                               "data_cancelamento = localtimestamp WHERE id_venda = :venda AND id_empresa = :emp"),
                {usuario, venda, EmpresaLogada()});
        // Only instalments in status 4 are cancelled; those in another status keep it although
        // their creceber row was cancelled above.
        Executa(QStringLiteral("UPDATE creceber_parcela SET id_situacao = 2 WHERE id_situacao = 4 "
                               "AND id_creceber IN (SELECT id_creceber FROM creceber WHERE id_venda = :venda "
                               "AND id_empresa = :emp)"),
                {venda, EmpresaLogada()});
    });
}

// Every store-credit use of the sale comes back to the customer at once.
void devolveCreditoUsado(int venda, int cliente) {
    ComPrefixo(QStringLiteral("[ERRO AO CANCELAR MOVIMENTO DE CRÉDITO] "), [&] {
        TQuery q;
        // lancamento_manual divides the sale's 'S' entries between this method and
        // estornaContaCliente, so no entry is returned by both.
        Abre(q,
             QStringLiteral("SELECT COUNT(*), COALESCE(SUM(valor), 0) FROM movimentocontacliente "
                            "WHERE id_venda = :venda AND id_empresa = :emp AND lancamento_manual "
                            "AND tipo_movimento = 'S'"),
             {venda, EmpresaLogada()});
        // The aggregate gives a row even when nothing matches, so the count and not IsEmpty tells
        // that no credit was used; no zero entry is posted then.
        if (q.Fields(0).AsInteger() == 0) return;
        const double valor = q.Fields(1).AsFloat();
        // Uses of 30.00 and 20.00 come back as one 'E' entry of 50.00, posted to the customer on
        // the sale's row.
        doGravarMovimentoCreditoCliente(cliente, valor, QStringLiteral("E"),
                                        QStringLiteral("ESTORNO DE VENDA: %1").arg(venda), venda, true);
        doAtualizarCreditoCliente(cliente, valor, QStringLiteral("+"));
    });
}

void estornaCaixa(int venda) {
    ComPrefixo(QStringLiteral("[ERRO AO ESTORNAR CAIXA ITEM] "), [&] {
        TQuery q;
        Abre(q, QStringLiteral("SELECT id_caixa, item FROM caixaitem WHERE id_venda=:venda AND id_empresa = :emp "
                               "AND classificacao = 'V' ORDER BY id_caixa, item"),
             {venda, EmpresaLogada()});
        // Entries of shifts already closed are left alone (doEstornaMovimentoCaixa answers false).
        for (q.First(); !q.Eof(); q.Next())
            doEstornaMovimentoCaixa(q.Fields(0).AsInteger(), q.Fields(1).AsInteger(), EmpresaLogada());
    });
}

// The direct exits of the sale go back in, all at once; the engine derives the rest again from
// today's sheets and add-ons.
void estornaEstoque(int venda, int usuario) {
    ComPrefixo(QStringLiteral("[ERRO AO ESTORNAR ESTOQUE] "), [&] {
        TQuery q;
        // Linked exits (vinculado other than 0) stay out: the engine derives them again from the
        // direct ones, so reading them here would return them twice.
        Abre(q,
             QStringLiteral("SELECT id_material, quantidade, CAST(sp_byteatostr(observacao) AS varchar(1000)), "
                            "id_vendaitem FROM movimentoestoque "
                            "WHERE vinculado = 0 AND id_venda = :venda AND id_empresa = :emp AND tipo_movimento = 'S' "
                            "ORDER BY id"),
             {venda, EmpresaLogada()});
        QList<TMovimentacaoItem> itens;
        for (q.First(); !q.Eof(); q.Next()) {
            TMovimentacaoItem m;
            m.IdProduto = q.Fields(0).AsInteger();
            m.Qtde = q.Fields(1).AsFloat();
            m.TipoMovimentacao = TMovimentacao::tmvEntrada;
            m.StrTipoMovimentacao = QStringLiteral("E");
            m.TipoItemMovimentacao = TItemMovimentado::tmiMaterial;
            // Trimmed so that an exit without a note leaves no blank at the end.
            m.Observacao = (QStringLiteral("ESTORNO DE VENDA ") + q.Fields(2).AsString()).trimmed();
            m.IdUsuario = usuario;
            m.IdVenda = venda;
            m.IdItemVenda = QString::number(q.Fields(3).AsInteger());
            m.IdEmpresa = EmpresaLogada();
            m.OrigemMovimento = TOrigemMovimento::tomVendaCancelamento;
            // 0 like the exits selected above: the return is a direct movement too.
            m.ItemVinculado = 0;
            itens.append(m);
        }
        if (!itens.isEmpty()) doMovimentaEstoque(itens);
    });
}

// Debits put on the customer's account by the closing (store-credit uses came back above).
void estornaContaCliente(int venda) {
    ComPrefixo(QStringLiteral("[ERRO AO ESTORNAR MOVIMENTO CLIENTE] "), [&] {
        TQuery q;
        Abre(q,
             QStringLiteral(" SELECT id_cliente, valor FROM movimentocontacliente  WHERE id_venda = :venda "
                            "AND id_empresa = :emp AND tipo_movimento = 'S' AND NOT lancamento_manual ORDER BY id"),
             {venda, EmpresaLogada()});
        const TSessaoPostagem sessao = SessaoPostagem();
        // Each debit gets its own 'E' entry, on the customer that the debit names;
        // devolveCreditoUsado posts one sum to the sale's customer instead.
        for (q.First(); !q.Eof(); q.Next())
            doLancaMovimentoContaCliente(sessao.IdEmpresa, q.Fields(0).AsInteger(), sessao.IdUsuario,
                                         q.Fields(1).AsFloat(), QStringLiteral("E"), QStringLiteral("Estono de venda"),
                                         Clock::Now(), venda, true, 0, false);
    });
}

// Shared by the early status check and the conditional update, so the user reads the same message
// whichever finds the sale cancelled.
void recusaJaCancelada(int venda) {
    TDialog::Danger(kAlerta, QStringLiteral("A venda Nº %1 já está cancelada !").arg(venda));
}

}  // namespace

void SetFormJustificativa(TFormJustificativa form) {
    QMutexLocker lock(&g_formMutex);
    g_form = std::move(form);
}

// On any answer but mrOk both output arguments keep the caller's values. aIdJustificativa is
// written only when JustificativaAtiva is true, so otherwise the id passed in survives an mrOk as
// well.
int TdmJustificativa::doAbreFormJustificativa(const QString& aPergunta, int& aIdJustificativa, QString& aMotivo,
                                              bool JustificativaAtiva) {
    TFormJustificativa form;
    {
        // Copied under the lock and run after it: the form waits for the user, and holding the
        // mutex meanwhile would block SetFormJustificativa.
        QMutexLocker lock(&g_formMutex);
        form = g_form;
    }
    // With no form installed the question counts as given up, so a cancellation that depends on it
    // stops without changing anything.
    if (!form) return Dialog::Sistema::mrCancel;
    const TRespostaJustificativa r = form(aPergunta, JustificativaAtiva);
    if (r.ModalResult != Dialog::Sistema::mrOk) return r.ModalResult;
    if (JustificativaAtiva) aIdJustificativa = r.IdJustificativa;
    aMotivo = r.Motivo.trimmed();
    return r.ModalResult;
}

// The refusals and the question come before the transaction, so the sale's row is not locked by it
// while the user types. True is returned only after Commit, which is reached only when every
// requested reversal has returned without raising.
bool doCancelaVenda(int aIdVenda, int aIdUsuario, int aIdJustificativa, const QString& aMotivo, bool aEstornaCaixa,
                    bool aEstornaEstoque, bool aEstornaContaCliente) {
    const int situacao = situacaoVenda(aIdVenda);
    if (situacao < 0) {
        TDialog::Danger(kAlerta, QStringLiteral("A venda Nº %1 não foi encontrada !").arg(aIdVenda));
        return false;
    }
    if (situacao == 2) {
        recusaJaCancelada(aIdVenda);
        return false;
    }

    const bool controla = controlaJustificativa();
    int idJustificativa = aIdJustificativa;
    QString motivo = aMotivo;
    if (TConfigIni::LeBoolean(QStringLiteral("GERAL"), QStringLiteral("DESATIVA_JUSTIFICATIVA_VENDA"), false)) {
        // Nothing is asked here: a blank text becomes the fixed one, and "erro" becomes the fixed
        // one, a line break and "erro".
        motivo = aMotivo.trimmed().isEmpty() ? kSemJustificativa : kSemJustificativa + QStringLiteral("\r\n") + aMotivo.trimmed();
    } else if (aIdJustificativa == 0 && aMotivo.trimmed().isEmpty()) {
        // Asked only when the caller gave neither an id nor a text; with either one given, the
        // checks below decide whether it is enough.
        const QString pergunta = QStringLiteral("Por que deseja cancelar a venda Nº %1 ?").arg(aIdVenda);
        if (TdmJustificativa::doAbreFormJustificativa(pergunta, idJustificativa, motivo, controla) !=
            Dialog::Sistema::mrOk)
            return false;
    }
    // controla alone decides what is required: when it is off a text without an id passes, when it
    // is on an id without a text passes.
    if (!controla && motivo.trimmed().isEmpty()) {
        TDialog::Danger(kAlerta, QStringLiteral("É necessário digitar uma justificativa !"));
        return false;
    }
    if (controla && idJustificativa == 0) {
        TDialog::Danger(kAlerta, QStringLiteral("É necessário selecionar uma justificativa !"));
        return false;
    }

    {
        TTransacaoPostagem transacao;
        const std::optional<int> cliente = cancelaRegistroVenda(aIdVenda, aIdUsuario, idJustificativa, motivo.trimmed());
        // Leaves without Commit and before any reversal; running them here would return stock and
        // money a second time.
        if (!cliente) {
            // Cancelled meanwhile on another station: its reversals already ran.
            recusaJaCancelada(aIdVenda);
            return false;
        }
        // Closings, instalment credit and used store credit are undone whatever the flags say; the
        // three flags govern only stock, cash and the customer's debits.
        cancelaEncerramentos(aIdVenda);
        cancelaCrediario(aIdVenda, aIdUsuario);
        // Locks in the order every posting takes them (uPostagemVenda.h): the sale row (above),
        // the stock rows, the cash shift's numbering, the customer's row.
        if (aEstornaEstoque) estornaEstoque(aIdVenda, aIdUsuario);
        if (aEstornaCaixa) estornaCaixa(aIdVenda);
        devolveCreditoUsado(aIdVenda, *cliente);
        if (aEstornaContaCliente) estornaContaCliente(aIdVenda);
        transacao.Commit();
    }
    return true;
}

bool doCancelaItemVenda(int aIdVenda, int aIdItem, int aIdUsuario, int aFracionado) {
    const int empresa = EmpresaLogada();
    // With aFracionado 3 the filter is item_fracionado = 3 and aIdItem is ignored, so one call can
    // cancel several rows; with aFracionado 0 and aIdItem 5 it is ite_001 = 5.
    const QString linhas = aFracionado > 0 ? QStringLiteral("item_fracionado = :linha") : QStringLiteral("ite_001 = :linha");
    const int linha = aFracionado > 0 ? aFracionado : aIdItem;

    TQuery existentes;
    // One query tells the two refusals apart. A group of 3 rows with 1 cancelled gives 3 and 2, so
    // the call goes on and cancels the other 2.
    Abre(existentes,
         QStringLiteral("SELECT COUNT(*), COUNT(*) FILTER (WHERE sit_001 <> 2) FROM vendaitem "
                        "WHERE emp_001 = :emp AND ven_001 = :venda AND %1")
             .arg(linhas),
         {empresa, aIdVenda, linha});
    if (existentes.Fields(0).AsInteger() == 0) {
        TDialog::Danger(kAlerta, QStringLiteral("Item não encontrado na venda Nº %1 !").arg(aIdVenda));
        return false;
    }
    if (existentes.Fields(1).AsInteger() == 0) {
        TDialog::Danger(kAlerta, QStringLiteral("Esse item já está cancelado !"));
        return false;
    }

    const bool controla = controlaJustificativa();
    int idJustificativa = 0;
    QString motivo;
    if (TConfigIni::LeBoolean(QStringLiteral("GERAL"), QStringLiteral("DESATIVA_JUSTIFICATIVA_ITEM"), false)) {
        motivo = kSemJustificativa;
    } else if (TdmJustificativa::doAbreFormJustificativa(QStringLiteral("Por que deseja cancelar esse Item ?"),
                                                         idJustificativa, motivo, controla) != Dialog::Sistema::mrOk) {
        return false;
    }
    if ((!controla && motivo.trimmed().isEmpty()) || (controla && idJustificativa == 0)) {
        TDialog::Danger(kAlerta, QStringLiteral("É necessário uma justificativa !"));
        return false;
    }

    // The status is tested again because another station may have cancelled the rows while the
    // form was open; then no row changes and the count is 0. Rows cancelled earlier keep their own
    // user, reason and time. Unlike ven_027 on the sale, ite_006 is replaced and not appended to.
    // Only the width and one of two fixed column filters are formatted into the text; the values
    // are bound.
    const int cancelados = Executa(
        QStringLiteral("UPDATE vendaitem SET sit_001 = 2, id_usuario_cancelamento = :usuario, "
                       "ite_006 = left(CAST(:motivo AS text), %1), id_justificativa = :justificativa, "
                       "hora_cancelamento = :hora WHERE emp_001 = :emp AND ven_001 = :venda AND %2 AND sit_001 <> 2")
            .arg(kLarguraTexto)
            .arg(linhas),
        {aIdUsuario, motivo, idJustificativa, Clock::Now().time().toString(QStringLiteral("HH:mm:ss")), empresa,
         aIdVenda, linha});
    if (cancelados == 0) {
        TDialog::Danger(kAlerta, QStringLiteral("Esse item já está cancelado !"));
        return false;
    }
    return true;
}

void doPreFechamentoVenda(int aIdVenda, const QString& aTerminal) {
    const TSessaoPostagem sessao = SessaoPostagem();
    // Only a sale in status 8 moves to 21. For one in another status, or one that does not exist,
    // nothing changes and the caller is not told, as the row count is dropped.
    Executa(QStringLiteral("UPDATE venda SET sit_001 = 21, dat_001_2 = localtimestamp, usu_001_2 = :usuario, "
                           "impressao_mobile = 'N', terminal_pre_fechamento = :terminal "
                           "WHERE emp_001 = :emp AND ven_001 = :venda AND sit_001 = 8"),
            {sessao.IdUsuario, aTerminal, sessao.IdEmpresa, aIdVenda});
}

}  // namespace zunfo
