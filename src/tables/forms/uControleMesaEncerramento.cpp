// The board's closing (F6), reopening, cancelling and releasing of the current tile's sale, and
// its transfer, join, merge and tab-to-table conversion dialogs.
#include "tables/forms/uControleMesa.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uCancelaVenda.h"
#include "core/uConfigIni.h"
#include "core/uDescontoVenda.h"
#include "core/uEtapasVenda.h"
#include "core/uServicosMenu.h"
#include "core/uFuncoes.h"
#include "core/uSessao.h"
#include "sales/uTelasVenda.h"
#include "tables/forms/MesaComanda.Conversao.h"
#include "tables/forms/uAgruparComandas.h"
#include "tables/forms/uControleMesaJuntarTransferir.h"
#include "tables/forms/uFechamentoMesaComanda.h"
#include "tables/forms/uTelasControleMesa.h"
#include "tables/uContaMesa.h"
#include "tables/uEncerramentoMesa.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

namespace zunfo::mesas {

using Dialog::Sistema::TDialog;

namespace {

bool isMesa(const QString& tipo) { return tipo == QLatin1String("M"); }
// Name of the configuration section for a sale type: "M" reads MESA, and any other type reads
// COMANDA.
QString secao(const QString& tipo) { return isMesa(tipo) ? QStringLiteral("MESA") : QStringLiteral("COMANDA"); }

// What the transfer dialog reads of the board.
class TTelaQuadro : public ITelaMesaComanda {
public:
    explicit TTelaQuadro(TfrmControleMesa* f) : m_f(f) {}
    // With no current tile, the getters fall back to the board's own channel, number 0 and value
    // 0.0, so the dialog can call them at any time.
    QString TipoVendaAtual() const override { return m_f->Atual() ? m_f->Atual()->tipo_venda : m_f->toSiglaCanal(); }
    int NumeroAtual() const override { return m_f->Atual() ? m_f->Atual()->nro_mesa : 0; }
    double ValorAtual() const override { return m_f->Atual() ? m_f->Atual()->valor_venda : 0.0; }
    void AtualizaTotalMesa(int venda) override { m_f->AtualizaTotalMesa(venda); }
    void AtualizaTela() override { m_f->AtualizaTela(); }

private:
    // Not owned; the board must outlive this adapter.
    TfrmControleMesa* m_f;
};

}  // namespace

// Shows a movement dialog modally, or hands it to the ExibeMovimento hook when one is set. Callers
// read the outcome from the dialog itself, through result() or Tag, so both ways work alike.
void TfrmControleMesa::exibeDialogo(QDialog& d) {
    if (ExibeMovimento)
        ExibeMovimento(d);
    else
        d.exec();
}

void TfrmControleMesa::focaNumero() {
    edtNumero->clear();
    // Focus is requested only when the field can take it, since it may be hidden or disabled.
    if (edtNumero->isVisible() && edtNumero->isEnabled()) edtNumero->setFocus();
}

// Closes the sale in stages: checks on the tile, the optional people dialog, a fresh check after a
// reload, pre-closing where it is required, and finally the closing screen. The sale id and type
// are copied early because the reload can replace the line behind l.
void TfrmControleMesa::acFecharMesaExecute() {
    const TLinhaMesa* l = Atual();
    if (!l) return;
    if (m_itens.isEmpty()) {
        TDialog::Danger(QStringLiteral("ALERTA"), QString::fromUtf8(TEncerramentoMesa::TextoSemItens));
        return;
    }
    const auto ocupadaOuPre = [](const TLinhaMesa& x) {
        return x.Status() == TStatusVenda::svOcupada || x.Status() == TStatusVenda::svPreFechada;
    };
    if (!ocupadaOuPre(*l)) return;
    // A surcharge above zero on the line stops the closing here with its own message.
    if (l->acrescimo > 0) {
        TDialog::Danger(QStringLiteral("ALERTA"), QString::fromUtf8(TEncerramentoMesa::TextoPreFechadaMaquina));
        return;
    }
    const int venda = l->IdVenda();
    const QString tipo = l->tipo_venda;
    // Sale types set up to ask for the number of people go through this dialog first, and leaving
    // it without accepting ends the closing.
    if (TdmDescontoVenda::IsSolicitaQtdePessoas(tipo)) {
        TfrmFechamentoMesaComanda f(this, l->nro_mesa, venda);
        const bool segue = ExibeFechamento ? ExibeFechamento(f) : f.exec() == QDialog::Accepted;
        if (!segue) return;
    }
    const bool exigePre = isMesa(tipo) ? bExigePreFechamentoMesa : bExigePreFechamentoComanda;
    if (venda > 0 && m_aberto) {
        // The tile may have changed while the dialog was open.
        AtualizaTela();
        const TLinhaMesa* atual = Atual();
        // After the reload the current tile may belong to another sale, so the original one is
        // looked up by id among the visible tiles and selected again. If it is no longer there,
        // nothing is closed and only the focus is restored.
        if (!atual || atual->IdVenda() != venda) {
            for (int i = 0; i < m_visiveis.size(); ++i)
                if (m_linhas[m_visiveis[i]].IdVenda() == venda) {
                    SelecionaLinha(i);
                    break;
                }
            atual = Atual();
        }
        if (atual && atual->IdVenda() == venda) {
            // Status and lines are tested a second time because the first test was made on data
            // from before the dialog and the reload.
            if (!ocupadaOuPre(*atual)) return;
            if (m_itens.isEmpty()) {
                TDialog::Danger(QStringLiteral("ALERTA"), QString::fromUtf8(TEncerramentoMesa::TextoSemItens));
            } else {
                try {
                    // Pre-closing runs only when the type demands it and the sale is not already
                    // pre-closed, so a second F6 goes straight on to the closing screen without
                    // printing the bill again.
                    if (exigePre && atual->Status() != TStatusVenda::svPreFechada) {
                        doPreFechamentoVenda(venda, NomeComputador());
                        try {
                            TfrmControleMesaRelatorios::ImprimeVenda(venda, QString());
                        } catch (const EAbort&) {
                            // An abort is passed to the outer handler, which gives up the closing
                            // silently. Any other print error is only shown, and the closing goes
                            // on with the sale already pre-closed.
                            throw;
                        } catch (const Exception& e) {
                            TDialog::Danger(QStringLiteral("ERRO DE IMPRESSÃO"), e.message());
                        }
                        AtualizaTela();
                    }
                    // Lines are grouped before the closing screen opens, so that it works on the
                    // grouped lines. The setting comes from the section of the sale's own type,
                    // while the touch setting below follows the board's channel.
                    if (TConfigIni::LeBoolean(secao(tipo), QStringLiteral("AGRUPAR_ITENS_FECHAMENTO"), false))
                        TdmEtapasVenda::doAgrupaItensFechamento(venda);
                    const QString naoEnviados = TEncerramentoMesa::AvisoItensNaoEnviados(venda, tipo);
                    // Lines not yet sent to the kitchen cause a warning only; they do not block
                    // the closing.
                    if (!naoEnviados.isEmpty()) TDialog::Warning(QStringLiteral("ALERTA"), naoEnviados);
                    const bool touch = TConfigIni::LeBoolean(isMesa(m_canal) ? QStringLiteral("MESA") : QStringLiteral("COMANDA"),
                                                             QStringLiteral("PESQUISA_PRODUTO_TOUCH"), false);
                    vendas::TTelasVenda::AbreTela(QStringLiteral("TfrmControleMesaFechamento"), this, {venda, touch});
                } catch (const EAbort&) {
                } catch (const Exception& e) {
                    TDialog::Danger(QStringLiteral("ERRO"), e.message());
                }
                // Runs after success, abort or error alike, because the sale may have changed
                // before the failure.
                AtualizaTela();
            }
        }
    }
    if (!m_linhas.isEmpty()) scrGrade->setVisible(true);
    focaNumero();
}

// Returns a pre-closed sale to the open state; any other status is ignored. aConfirmado skips only
// the question, not the permission check that follows.
void TfrmControleMesa::acReabrirMesaExecute(bool aConfirmado) {
    const TLinhaMesa* l = Atual();
    if (!l || l->Status() != TStatusVenda::svPreFechada) return;
    const QString tipo = l->tipo_venda;
    const int venda = l->IdVenda();
    const bool exige = isMesa(tipo) ? bExigeSenhaReaberturaMesa : bExigeSenhaReaberturaComanda;
    if (!aConfirmado &&
        TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"), TEncerramentoMesa::TextoPerguntaReabertura(tipo)) !=
            Dialog::Sistema::mrYes)
        return;
    // A login is requested when the type's setting demands it or when the session user lacks the
    // right. For example, a user who has the right still has to log in if
    // bExigeSenhaReaberturaMesa is set for a table.
    if (exige || !DadosSessao().bReabrirMesaComanda) {
        int usuario = 0;
        if (!TServicosMenu::IsPossuiPermissao(QStringLiteral("b_reabrir_mesa_comanda"), QString(), usuario)) return;
    }
    try {
        // A false result means the sale had already left the pre-closed state, for instance
        // through another terminal. The user is warned, and the total and board are still
        // refreshed to show the present state.
        if (!TEncerramentoMesa::doReabre(venda))
            TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Essa %1 não está mais pré-fechada !")
                                                           .arg(TEncerramentoMesa::Label(tipo)));
        AtualizaTotalMesa(venda);
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    AtualizaTela();
}

// Cancels the whole sale of an occupied or pre-closed tile. IFOOD sales take their own route, with
// a reason to choose and a cancellation through the integration, while the others use
// doCancelaVenda.
void TfrmControleMesa::acCancelaMesaExecute() {
    const TLinhaMesa* l = Atual();
    if (!l) return;
    const bool ocupada = l->Status() == TStatusVenda::svOcupada || l->Status() == TStatusVenda::svPreFechada;
    if (ocupada) {
        const QString tipo = l->tipo_venda;
        const int venda = l->IdVenda();
        const bool ifood = l->integracao == QLatin1String("IFOOD");
        const QString rotulo = TEncerramentoMesa::RotuloCancelamento(tipo, l->nro_mesa);
        const bool exige = isMesa(tipo) ? bExigeSenhaCancelamentoItemMesa : bExigeSenhaCancelamentoItemComanda;
        try {
            // A sale with an advance payment cannot be cancelled here. IFOOD sales skip this test.
            if (!ifood && TEncerramentoMesa::IsPossuiPagamentoAntecipado(venda)) {
                TDialog::Danger(QStringLiteral("ALERTA"), QString::fromUtf8(TEncerramentoMesa::TextoPagamentoRecebido));
                return;
            }
            if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), TEncerramentoMesa::TextoPerguntaCancelamento(rotulo)) ==
                Dialog::Sistema::mrYes) {
                // The session user is the default for the cancellation; the permission login
                // receives this variable and can put another user in it.
                int usuario = DadosSessao().iUsuario;
                bool permitido = true;
                if (exige || !DadosSessao().bCancelamentoMesa)
                    permitido = TServicosMenu::IsPossuiPermissao(QStringLiteral("b_cancelamento_mesa"), QString(), usuario);
                if (permitido) {
                    if (ifood) {
                        const auto motivo = TTelasControleMesa::MotivoIntegracao(this, QStringLiteral("8"));
                        // Leaving the reason dialog without a choice gives an empty optional, and
                        // the sale stays as it was.
                        if (motivo && TEncerramentoMesa::doCancelaIntegracao(venda, *motivo)) {
                            bLancandoItens = false;
                            AtualizaTela();
                        }
                    } else if (doCancelaVenda(venda, usuario, 0, QString(), true, true, true)) {
                        // Item entry mode ends only when the cancellation succeeded; after a
                        // refusal the board keeps its state.
                        bLancandoItens = false;
                        AtualizaTela();
                    }
                }
            }
        } catch (const EAbort&) {
        } catch (const Exception& e) {
            TDialog::Danger(QStringLiteral("ERRO"), e.message());
        }
        focaNumero();
    }
    if (!m_linhas.isEmpty()) scrGrade->setVisible(true);
}

// Releases the tile after a confirmation. The status is not tested here, unlike in the closing and
// cancelling actions.
void TfrmControleMesa::acLimparMesaExecute() {
    const TLinhaMesa* l = Atual();
    if (!l || m_linhas.isEmpty()) return;
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), TEncerramentoMesa::TextoPerguntaLiberacao(l->tipo_venda)) !=
        Dialog::Sistema::mrYes)
        return;
    try {
        TEncerramentoMesa::doLibera(l->IdVenda());
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    AtualizaTela();
}

// Opens the transfer dialog for the current sale. A supervisor login comes first when the setup
// asks for it; otherwise usuario stays 0, and the dialog then checks the session user's own right.
void TfrmControleMesa::acTranferenciaMesaExecute(int modo) {
    const TLinhaMesa* l = Atual();
    if (!l || l->IdVenda() <= 0) return;
    int usuario = 0;
    if (TdmDescontoVenda::IsSolicitaSenhaTransferencia(l->tipo_venda) &&
        !TServicosMenu::IsPossuiPermissao(QStringLiteral("b_transferencia_mesa"), QString(), usuario))
        return;
    // Declared before the dialog, which keeps only a pointer to it, so it is still alive when the
    // dialog is destroyed.
    TTelaQuadro tela(this);
    try {
        // The constructor throws EAbort when the user has no transfer right. The empty handler
        // below then ends the action, the user having been told already.
        TfrmControleMesaJuntarTransferir f(this, l->IdVenda(), l->nro_mesa, modo, usuario);
        f.fTelaMesaComanda = &tela;
        if (modo != 1) f.lblTitulo->setText(QStringLiteral("Transferência MESAS ou COMANDAS ABERTAS"));
        exibeDialogo(f);
        AtualizaTela();
        // Tag is 1 only after a completed transfer. The board then moves to the destination, and
        // the number field shows it.
        if (f.Tag == 1) {
            LocalizaNumero(f.Destino.NroMesa);
            edtNumero->setText(QString::number(f.Destino.NroMesa));
        }
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

void TfrmControleMesa::acAgrupamentoExecute() {
    const TLinhaMesa* l = Atual();
    if (!l || l->IdVenda() <= 0) return;
    int usuario = 0;
    if (TdmDescontoVenda::IsSolicitaSenhaAgrupamento(l->tipo_venda) &&
        !TServicosMenu::IsPossuiPermissao(QStringLiteral("b_agrupar_mesa"), QString(), usuario))
        return;
    // The id is kept in a local because the total must be recalculated for this sale after the
    // dialog has closed.
    const int venda = l->IdVenda();
    TfrmAgruparComandas f(this);
    f.setTipoVenda(l->tipo_venda);
    f.FIdVendaDestino = venda;
    f.fNumeroMesa = l->nro_mesa;
    f.fValorVenda = l->valor_venda;
    exibeDialogo(f);
    if (f.result() == QDialog::Accepted) {
        AtualizaTotalMesa(venda);
        AtualizaTela();
        focaNumero();
    }
}

void TfrmControleMesa::acConverterComandaExecute() {
    const TLinhaMesa* l = Atual();
    // Only tabs can be converted, so a tile of type "M" is ignored, as is one without a sale.
    if (!l || l->IdVenda() <= 0 || isMesa(l->tipo_venda)) return;
    TfrmConverterComandaMesa f(this);
    f.fNumeroComanda = l->nro_mesa;
    f.fNumeroVenda = l->IdVenda();
    exibeDialogo(f);
    if (f.result() == QDialog::Accepted) AtualizaTela();
}

}  // namespace zunfo::mesas
