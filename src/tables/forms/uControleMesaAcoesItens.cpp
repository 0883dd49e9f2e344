// The board's actions on stored lines: cancel (F3 and the line's "[ X ]"), discount, note and
// add-ons through the shared item-actions dialog, product vouchers and the history window.
#include "tables/forms/uControleMesa.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uCancelaVenda.h"
#include "core/uConfigIni.h"
#include "core/uDescontoVenda.h"
#include "core/uDm.h"
#include "core/uImpressorasLog.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "platform/report/uRelatorio.h"
#include "sales/forms/uControleMesaItensAcoes.h"
#include "tables/forms/Sistema.LogPedidoMesaComanda.h"
#include "tables/uAcoesItensMesa.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

namespace zunfo::mesas {

using Dialog::Sistema::TDialog;
using vendas::TfrmControleMesaItensAcoes;
using vendas::TItensAcoes;

namespace {
const QString kSemItens = QStringLiteral("Esta venda não possui itens !");
}

// Guards the item actions: with no tile or no sale it answers false without a message, and warns
// only when a sale exists but its line list is empty. A true result also means Atual() is not
// null, which exibeItensAcoes relies on.
bool TfrmControleMesa::vendaComItens() {
    const TLinhaMesa* l = Atual();
    if (!l || l->IdVenda() == 0) return false;
    if (m_itens.isEmpty()) {
        TDialog::Danger(QStringLiteral("ALERTA"), kSemItens);
        return false;
    }
    return true;
}

// Runs the shared dialog in the requested mode and then reloads the board. It reads Atual()
// without a null test, so callers must pass vendaComItens first. The sale id is copied up front
// because the refreshes below may change what the current tile points to.
void TfrmControleMesa::exibeItensAcoes(int usuario, int modo, bool descontoAutorizado, int usuarioDesconto) {
    const int venda = Atual()->IdVenda();
    {
        TfrmControleMesaItensAcoes f(this, venda, usuario, modo, false);
        f.FIsDescontoAutorizado = descontoAutorizado;
        f.FIdUsuarioDesconto = usuarioDesconto;
        const int linha = grdItens->currentRow();
        // Opens the dialog on the line selected in the grid. With no row selected currentRow() is
        // -1, and the dialog keeps its own starting position.
        if (linha >= 0 && linha < m_itens.size()) f.PosicionaItem(m_itens[linha].ite_001);
        if (ExibeItensAcoes) ExibeItensAcoes(f);
        else f.exec();
    }
    // The sale total and the tiles are refreshed for every mode except notes, while the line list
    // is reloaded in all modes. The total has to be recalculated before AtualizaTela shows it.
    if (modo != TItensAcoes::Observacoes) AtualizaTotalMesa(venda);
    doFiltraItensPedido(venda);
    if (modo != TItensAcoes::Observacoes) AtualizaTela();
}

void TfrmControleMesa::acCancelaItemExecute() {
    if (!vendaComItens()) return;
    int usuario = 0;
    if (!TAcoesItensMesa::UsuarioCancelamento(Atual()->tipo_venda, usuario)) return;
    exibeItensAcoes(usuario, TItensAcoes::Cancelamento, false, 0);
}

// Cancels one given line without the full dialog, after a confirmation, the user check and, for a
// fractioned item, a second confirmation.
void TfrmControleMesa::acCancelaItemRapidoExecute(int linha) {
    const TLinhaMesa* l = Atual();
    if (!l || l->IdVenda() == 0 || linha < 0 || linha >= m_itens.size()) return;
    // The refresh timer is held while the questions are open, so it cannot reload the lists under
    // them. It starts again at the end, also after an abort or an error.
    tmrAtualizaGrid->stop();
    const int venda = l->IdVenda();
    const QString canal = l->tipo_venda;
    // The line is copied, not referenced, because m_itens can be refilled before the last use of
    // its id and description.
    const TItemMesa item = m_itens[linha];
    try {
        if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"),
                                    QStringLiteral("Deseja cancelar o item ") + item.descricao + QStringLiteral(" ?")) ==
            Dialog::Sistema::mrYes) {
            int usuario = 0;
            // A null item_fracionado becomes 0, meaning a line outside any composition. With group
            // 7, for example, the second question appears and 7 is passed on, so the whole
            // composition goes.
            const int grupo = item.item_fracionado.isNull() ? 0 : item.item_fracionado.toInt();
            // The order of the && chain matters: user check, composition question, cancellation,
            // then the print setting. The first false ends it, so nothing prints unless the
            // cancellation succeeded.
            if (TAcoesItensMesa::UsuarioCancelamento(canal, usuario) &&
                (grupo == 0 ||
                 TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"),
                                         QStringLiteral("Este item faz parte de uma composição (item fracionado), todos "
                                                        "os itens serão removidos\r\nDeseja continuar ?")) ==
                     Dialog::Sistema::mrYes) &&
                doCancelaItemVenda(venda, item.ite_001, usuario, grupo) && bImprimeCupomItemCancelado) {
                // This dialog is never shown; it is built only for its printing method.
                TfrmControleMesaItensAcoes f(this, venda, usuario, TItensAcoes::Cancelamento, false);
                f.doImprimirCancelamento(venda, item.ite_001, grupo);
            }
            AtualizaTotalMesa(venda);
            doFiltraItensPedido(venda);
            AtualizaTela();
        }
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    tmrAtualizaGrid->start();
}

void TfrmControleMesa::acDescontoItemExecute() {
    if (!vendaComItens()) return;
    bool autorizado = false;
    int supervisor = 0;
    // When the setup asks for a discount password, a supervisor must log in and is passed on as
    // the authorising user. Otherwise the dialog receives false and 0, and the session user acts
    // alone.
    if (IsDmCriado() && TdmDescontoVenda::IsSolicitaSenhaDescontoGeral()) {
        if (!TServicosMenu::IsPossuiPermissao(QStringLiteral("b_permite_desconto"),
                                              QStringLiteral("Para desconto é necessário\r\nUSUÁRIO e SENHA !"), supervisor))
            return;
        autorizado = true;
    }
    exibeItensAcoes(DadosSessao().iUsuario, TItensAcoes::Desconto, autorizado, supervisor);
}

void TfrmControleMesa::acObservacaoItemExecute() {
    if (!vendaComItens()) return;
    exibeItensAcoes(DadosSessao().iUsuario, TItensAcoes::Observacoes, false, 0);
}

void TfrmControleMesa::acOpcionaisItemExecute() {
    if (!vendaComItens()) return;
    exibeItensAcoes(DadosSessao().iUsuario, TItensAcoes::Opcionais, false, 0);
}

void TfrmControleMesa::acImprimirValeProdutoExecute() {
    const int linha = grdItens->currentRow();
    // Needs a tile and a valid selected row, but does not test the sale id.
    if (!Atual() || linha < 0 || linha >= m_itens.size()) return;
    const TItemMesa& item = m_itens[linha];
    const QString caminho = TdmImpressorasLog::doCapturaCaminhoImpressora(
        TConfigIni::LeString(QStringLiteral("IMPRESSAO"), QStringLiteral("CAIXA"), QStringLiteral("0")));
    try {
        TAcoesItensMesa::doImprimeValeProduto(item.ite_002, item.descricao, [&](Relatorio::TRelatorio& r) {
            // The ImprimeVale hook, when set, receives the report instead of the configured
            // printer.
            if (ImprimeVale) ImprimeVale(r);
            else r.Imprimir(caminho.trimmed());
        });
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO DE IMPRESSÃO"), e.message());
    }
}

void TfrmControleMesa::acLogPedidoExecute() {
    const TLinhaMesa* l = Atual();
    if (!l || l->IdVenda() == 0) return;
    Sistema::LogPedidoMesaComanda::TfrmLogPedido f(this);
    f.FVenda = l->IdVenda();
    f.FIdentificacao = l->descricao_mesa;
    f.FAbertura = l->data_abertura;
    if (ExibeLogPedido) ExibeLogPedido(f);
    else f.exec();
}

}  // namespace zunfo::mesas
