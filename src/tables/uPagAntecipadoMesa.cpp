/*
 * Lists payment forms, records advance payments on a sale, prints their receipts and deletes them,
 * reporting refusals through dialogs. FormasPagamento supplies the list in which Salva later looks
 * up the chosen form, so the caller keeps it between the two calls. Salva validates, runs the card
 * terminal when the form calls for it, then hands the payment to the shared writer. A receipt goes
 * from ImprimeComprovanteRelatorio through PreparaComprovante to a PDF or a printer. Company,
 * cashier and user come from DadosSessao, so the session must be filled beforehand.
 */
#include "tables/uPagAntecipadoMesa.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uConfigIni.h"
#include "core/uConsultasVenda.h"
#include "core/uFuncoesDB.h"
#include "core/uImpressorasLog.h"
#include "core/uPostagemSQL.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "core/uTotaisVenda.h"
#include "platform/report/uRelatorio.h"
#include "tables/uContaMesa.h"
#include "sales/uDmTEF.h"
#include "sales/uFechamentoVenda.h"

#include <QSqlQuery>

namespace zunfo::mesas {

using Dialog::Sistema::TDialog;
using vendas::THistoricoAntecipado;
using vendas::TPagamentoAntecipado;

namespace {
const QString kAlerta = QStringLiteral("ALERTA");
}

QList<TFormaPagAntecipado> TPagAntecipadoMesa::FormasPagamento() {
    TQuery q;
    Postagem::Abre(q,
                   QStringLiteral("SELECT for_001, CAST(for_002 AS varchar(40)) AS for_002, emp_001, "
                                  "COALESCE(indice_tef, 0) AS indice_tef, COALESCE(tef, 0) AS tef FROM formapgto "
                                  "WHERE emp_001 = :emp AND sit_001 = 4 AND NOT COALESCE(b_fiado, false) "
                                  "AND NOT COALESCE(forma_padrao, false) ORDER BY for_002"),
                   {DadosSessao().iEmp});
    QList<TFormaPagAntecipado> r;
    // The values are placed by position, so their order here must follow the field order of
    // TFormaPagAntecipado.
    for (q.First(); !q.Eof(); q.Next())
        r << TFormaPagAntecipado{q.FieldByName(QStringLiteral("for_001")).AsInteger(),
                                 q.FieldByName(QStringLiteral("for_002")).AsString(),
                                 q.FieldByName(QStringLiteral("emp_001")).AsInteger(),
                                 q.FieldByName(QStringLiteral("indice_tef")).AsInteger(),
                                 q.FieldByName(QStringLiteral("tef")).AsInteger()};
    return r;
}

// With a comma present the dots are thousands separators: "1.234,56" becomes "1234.56". Without
// one a dot stays decimal, so "1.234" reads as 1.234. Text that is not a number gives 0, which
// Salva then refuses.
double TPagAntecipadoMesa::NormalizaValor(const QString& texto) {
    QString t = texto.trimmed();
    // "1.234,56" as typed here, or "1234.56"
    if (t.contains(QLatin1Char(','))) t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? qAbs(v) : 0;
}

// The steps run from cheap to binding: amount, form, the question about the total, the card
// terminal, and the write last. The terminal comes before the write because the payment record
// carries the card's data.
TPagAntecipadoMesa::TResultado TPagAntecipadoMesa::Salva(const TEntradaPagAntecipado& e,
                                                         const QList<TFormaPagAntecipado>& formas,
                                                         vendas::TPagamentoAntecipadoGravado& aGravado,
                                                         const std::function<void(int)>& aImprimeViaCliente) {
    // Cleared first, so a refused attempt does not leave the result of an earlier payment in the
    // caller's variable.
    aGravado = {};
    // Amounts are compared in whole cents, which keeps binary fractions of a double out of the
    // tests below.
    const qint64 valor = MoneyCents(e.Valor);
    if (valor == 0) {
        TDialog::Danger(kAlerta, QStringLiteral("Informe um Valor de Pagamento !"));
        return TResultado::FocoValor;
    }
    if (valor < 0) {
        TDialog::Danger(kAlerta, QStringLiteral("Valor inválido !"));
        return TResultado::FocoValor;
    }
    // Points into the caller's list, so the list must outlive this call. An id of 0, or one
    // missing from the list, leaves it null and is refused.
    const TFormaPagAntecipado* forma = nullptr;
    for (const TFormaPagAntecipado& f : formas)
        if (f.for_001 == e.IdFormaPagamento) forma = &f;
    if (!forma) {
        TDialog::Danger(kAlerta, QStringLiteral("Selecione uma forma de pagamento !"));
        return TResultado::FocoForma;
    }
    // Adds the new amount to what was already paid in advance. With a total of 100,00 and 70,00
    // paid, 30,00 gives 10000 < 10000 and passes without a question, while 40,00 gives 10000 <
    // 11000 and asks. Any answer but yes stops here, before the terminal is called.
    if (MoneyCents(e.fValorTotal) < valor + MoneyCents(TdmTotais::doSomaPagamentoAntecipado(e.IdVenda)) &&
        TDialog::QuestionDanger(kAlerta,
                                QStringLiteral("O Valor Pago Antecipado é maior que o Valor da Venda, esse pagamento "
                                               "não poderá ser excluído.\r\n\r\nDeseja continuar com essa Operação ?")) !=
            Dialog::Sistema::mrYes)
        return TResultado::Fica;

    vendas::TDadosPagamentoAntecipado d;
    d.IdVenda = e.IdVenda;
    d.IdCaixa = DadosSessao().iIDCaixa;
    d.IdFormaPagamento = forma->for_001;
    d.Valor = e.Valor;
    d.Observacao = e.Observacao;
    d.RotuloVenda = e.RotuloVenda;

    // Declared outside the block below because d.Cartao borrows the raw pointer, which must stay
    // valid until the writer has run.
    std::unique_ptr<Sistema::Beans::TPagamento> cartao;
    // The terminal is used when the integration is on, the form is flagged for it and it has a
    // positive terminal index. Other forms go straight to the write with no card attached.
    if (vendas::TFechamentoVenda::IsPossuiIntegracaoTEF() && forma->tef == 1 && forma->indice_tef > 0) {
        cartao = TdmConsultasVenda::doChamaFormTEFVenda(e.IdVenda, forma->indice_tef, e.Valor, forma->for_002,
                                                        e.RotuloVenda, false);
        // No result, or one without a card network, counts as a payment not made, so neither the
        // log nor the payment is written.
        if (!cartao || cartao->Rede.isEmpty()) return TResultado::Fica;
        TdmTEF::doGravaLogTEF(cartao->CodigoAutorizacao, cartao->NumeroAutorizacao, QStringLiteral("PAGAMENTO"),
                              QStringLiteral("PAGAMENTO ATENCIPADO"), DadosSessao().sUsuario, cartao->Bandeira, e.Valor,
                              e.IdVenda);
        if (TConfigIni::LeBoolean(QStringLiteral("TEF"), QStringLiteral("IMPRIMI_VIA_CLIENTE_COMPUTADOR"), true) &&
            aImprimeViaCliente)
            aImprimeViaCliente(cartao->IdFila);
        d.Cartao = cartao.get();
    }
    try {
        // Receives everything gathered above. Salvo is returned after this call has come back
        // without an exception.
        aGravado = TPagamentoAntecipado::doGravaPagamentoAntecipado(d);
    } catch (const EAbort&) {
        // Handlers are tried in order, so EAbort has to come before the general one: it travels on
        // to the caller without an error dialog, while other exceptions become a message and Fica.
        throw;
    } catch (const Exception& ex) {
        TDialog::Danger(QStringLiteral("ERRO"), ex.message());
        return TResultado::Fica;
    }
    return TResultado::Salvo;
}

int TPagAntecipadoMesa::CodigoImpressoraCaixa() {
    // Text that is not a number also ends as 0, because toInt answers 0 on failure.
    return TConfigIni::LeString(QStringLiteral("IMPRESSAO"), QStringLiteral("CAIXA"), QStringLiteral("0")).trimmed().toInt();
}

// Fills r in the order the report needs: template loaded, variables and company data set, then
// Preparar. The caller decides where the prepared report goes.
void TPagAntecipadoMesa::PreparaComprovante(int aIdVenda, const THistoricoAntecipado& h, Relatorio::TRelatorio& r) {
    CarregaRelatoriosMesas();
    r.Carregar(QStringLiteral("RepPagAntecipado.xml"));
    const QString formato = QStringLiteral("dd/MM/yyyy hh:mm:ss");
    QSqlQuery v(MainDatabase());
    v.prepare(QStringLiteral("SELECT dat_001_1 FROM venda WHERE ven_001 = ? AND emp_001 = ?"));
    v.addBindValue(aIdVenda);
    v.addBindValue(DadosSessao().iEmp);
    // A failed query or a missing sale gives a null date, which formats as empty text, so the
    // receipt still comes out.
    const QDateTime abertura = v.exec() && v.next() ? v.value(0).toDateTime() : QDateTime();
    r.SetVariavel(QStringLiteral("mesa_comanda"), TPagamentoAntecipado::RotuloVenda(aIdVenda));
    r.SetVariavel(QStringLiteral("observacao"), h.Obs);
    r.SetVariavel(QStringLiteral("abertura"), abertura.toString(formato));
    // The receipt's "fechamento" is the date of the payment entry, not a date read from the sale.
    r.SetVariavel(QStringLiteral("fechamento"), h.Data.toString(formato));
    r.SetVariavel(QStringLiteral("sFormaPag"), h.Forma);
    r.SetVariavel(QStringLiteral("sValor"), QStringLiteral("R$: ") + FormataValor(h.Valor));

    QSqlQuery e(MainDatabase());
    e.prepare(QStringLiteral("SELECT COALESCE(emp_003, ''), COALESCE(emp_007, ''), COALESCE(cep_004, ''), "
                             "COALESCE(cep_003, ''), COALESCE(emp_013, '') FROM empresas WHERE emp_001 = ?"));
    e.addBindValue(DadosSessao().iEmp);
    Relatorio::TTabela emp;
    emp.Campos = {QStringLiteral("emp_003"), QStringLiteral("emp_007"), QStringLiteral("cep_004"),
                  QStringLiteral("cep_003"), QStringLiteral("emp_013")};
    // Values follow the order of Campos. Without a company row, one blank row is added so that
    // dbEmpresa still has a row to print.
    if (e.exec() && e.next()) emp.Linhas.append({e.value(0), e.value(1), e.value(2), e.value(3), e.value(4)});
    else emp.Linhas.append({QString(), QString(), QString(), QString(), QString()});
    r.SetDados(QStringLiteral("dbEmpresa"), emp);
    r.Preparar();
}

bool TPagAntecipadoMesa::ImprimeComprovanteRelatorio(int aIdVenda, const THistoricoAntecipado& h) {
    // Going through a number normalises the setting: " 03 " is looked up as "3".
    const QString codigo = QString::number(CodigoImpressoraCaixa());
    const QString caminho = TdmImpressorasLog::doCapturaCaminhoImpressora(codigo).trimmed();
    // A missing printer matters only when no PDF path is set, since the PDF takes precedence
    // below.
    if (caminho.isEmpty() && ArquivoPdf.isEmpty()) {
        TDialog::Warning(kAlerta, QStringLiteral("Impressora não configurada\r\nCódigo: ") + codigo);
        return false;
    }
    Relatorio::TRelatorio r;
    PreparaComprovante(aIdVenda, h, r);
    if (!ArquivoPdf.isEmpty()) r.ExportarPdf(ArquivoPdf);
    else r.Imprimir(caminho);
    return true;
}

bool TPagAntecipadoMesa::IsPossuiTransacaoTEF(int aIdVenda) {
    // SELECT 1 with this WHERE gives one row or none, so a valid value means a card trace exists.
    // Either source is enough: a cashier entry with a network name, or a PAGAMENTO log row. The
    // test is made on the whole sale, not on one payment.
    return Postagem::Valor(QStringLiteral("SELECT 1 WHERE EXISTS (SELECT 1 FROM caixaitem WHERE id_venda = :venda "
                                          "AND id_empresa = :emp AND COALESCE(rede, '') <> '') OR EXISTS (SELECT 1 FROM log_tef "
                                          "WHERE id_venda = :venda AND id_empresa = :emp AND tipo = 'PAGAMENTO')"),
                           {aIdVenda, DadosSessao().iEmp})
        .isValid();
}

// The card refusal comes first, so the user is not asked to confirm or to give credentials for a
// deletion that cannot happen.
bool TPagAntecipadoMesa::Exclui(int aIdVenda, const THistoricoAntecipado& h) {
    if (vendas::TFechamentoVenda::IsPossuiIntegracaoTEF() && IsPossuiTransacaoTEF(aIdVenda)) {
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Esse pagamento foi pago via TEF, não será possível excluir !"));
        return false;
    }
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja excluir esse Pagamento Antecipado ?")) !=
        Dialog::Sistema::mrYes)
        return false;
    int autorizador = 0;
    if (!TServicosMenu::IsPossuiPermissao(QStringLiteral("b_permite_excluir_pagamento"),
                                          QStringLiteral("Para essa operação informe \r\nUSUÁRIO e SENHA !"), autorizador))
        return false;
    try {
        // A false answer is not an error: the payment is no longer there to remove, for instance
        // because another station acted while the dialogs were open. It gets a warning, and the
        // caller sees false as for the other refusals.
        if (!TPagamentoAntecipado::doExcluiPagamentoAntecipado(aIdVenda, h.IdCaixa, h.Item)) {
            TDialog::Warning(kAlerta, QStringLiteral("Esse pagamento já foi excluído ou recebido no fechamento !"));
            return false;
        }
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& ex) {
        TDialog::Danger(QStringLiteral("ERRO"), ex.message());
        return false;
    }
    TDialog::Success(QStringLiteral("AVISO"), QStringLiteral("Pagamento antecipado excluído com sucesso !"));
    return true;
}

}  // namespace zunfo::mesas
