// The board's opening of tables and tabs and its side-panel item entry.
#include "tables/forms/uControleMesa.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uDm.h"
#include "core/uDescontoVenda.h"
#include "core/uEtapasVenda.h"
#include "core/uFuncoes.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "core/ufrmAvisoSistema.h"
#include "tables/forms/Venda.ProdutoTouch.h"
#include "tables/forms/uControleMesaPessoas.h"
#include "tables/forms/uTelasControleMesa.h"
#include "tables/uAberturaMesa.h"
#include "ui/uTecladoNumerico.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace zunfo::mesas {

using Dialog::Sistema::TDialog;

namespace {

// Reads a typed number in either notation. Once a comma is present, dots count as thousands
// separators and are dropped, so "1.234,50" becomes 1234.5; without a comma the dot is the decimal
// point and "1.5" stays 1.5. Text that cannot be parsed gives 0 with ok set to false, which is why
// several callers can test the value alone.
double leNumero(const QString& texto, bool* ok) {
    QString t = texto.trimmed();
    if (t.contains(QLatin1Char(','))) t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble(ok);
}

// Writes a fixed number of decimals with a comma and no thousands separator, so 2.5 with three
// places is "2,500". leNumero reads that text back to the same value.
QString numeroTexto(double v, int casas) { return QString::number(v, 'f', casas).replace(QLatin1Char('.'), QLatin1Char(',')); }

// Any answer other than yes counts as a no, so the questions below go ahead only on an explicit
// confirmation.
bool sim(int resposta) { return resposta == Dialog::Sistema::mrYes; }

}  // namespace

// Builds a fresh entry object on each call, so it carries the session's user and cash register and
// the row selected at that moment. Do not keep one across a change of selection.
TLancamentoMesa TfrmControleMesa::Lancamento() const {
    const Projeto& s = DadosSessao();
    TEstacaoVenda e;
    e.IdEmpresa = s.iEmp;
    e.IdUsuario = s.iUsuario;
    e.IdCaixa = s.iIDCaixa;
    e.Terminal = NomeComputador();
    const TLinhaMesa* l = Atual();
    // The selected row's own kind wins over the board's channel, which is used only when no row is
    // selected or the row has no kind.
    e.Canal = l && !l->tipo_venda.isEmpty() ? l->tipo_venda : m_canal;
    return TLancamentoMesa(e);
}

// Quick sale by weight exists only on the tab board ("C"); on the table board this is false
// whatever the setting says. Several steps of the item entry change course on it.
bool TfrmControleMesa::isVendaRapidaBalanca() const {
    return m_canal == QLatin1String("C") &&
           TConfigIni::LeBoolean(QStringLiteral("COMANDA"), QStringLiteral("VENDA_RAPIDA_BALANCA"), false);
}

// Two conditions must both hold: the setting for the kind of sale, tables and tabs having one
// each, and the logged user's own right to change prices. The kind is that of the selected sale,
// or the board's channel while none is selected.
bool TfrmControleMesa::isPrecoEditavel() const {
    const bool mesa = (FTipoVendaSelecionada.isEmpty() ? m_canal : FTipoVendaSelecionada) == QLatin1String("M");
    return LerBooleanXML(mesa ? QStringLiteral("CKHABILITARALTERARVALORUNITARIO")
                              : QStringLiteral("CKHABILITARALTERARVALORUNITARIOCOMANDA"),
                         TServicosMenu::ArquivoCFG()) &&
           DadosSessao().bAlteracaoPrecoUVenda;
}

// ---- waiters ----

void TfrmControleMesa::CarregaGarcon(QComboBox* cmb, int id_garcom) {
    // The combo is emptied before the query, so a failed load shows the error and leaves no
    // waiters from an earlier load. acInserirItemExecute refuses to insert while the combo's text
    // is empty.
    cmb->clear();
    std::vector<TGarcom> lista;
    try {
        lista = TLancamentoMesa::doGarcons();
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    // The waiter's id travels as item data, and the rows are added in list order because
    // IndiceGarcom answers with a position in that same list.
    for (const TGarcom& g : lista) cmb->addItem(g.Texto(), g.Id);
    cmb->setCurrentIndex(TLancamentoMesa::IndiceGarcom(lista, DadosSessao().iUsuario, id_garcom, FExigeSenhaGarcom));
}

int TfrmControleMesa::PegaIdGarcon(const QString& texto) const {
    return TLancamentoMesa::PegaIdGarcon(texto, DadosSessao().iUsuario);
}

// Settles who the waiter is before items are entered, by one of two ways. When the channel's
// setting demands it, a permission check must succeed and its user id becomes the waiter;
// otherwise the combo is filled and the choice is left to the operator. The setting is kept in
// FExigeSenhaGarcom, which later decides where an item's waiter id comes from.
bool TfrmControleMesa::GarcomLiberado() {
    FExigeSenhaGarcom = LerBooleanXML(m_canal == QLatin1String("M") ? QStringLiteral("CKEXIGIRGARCOMLANCARITEM")
                                                                    : QStringLiteral("CKEXIGIRGARCOMLANCARITEMCOMANDA"),
                                      TServicosMenu::ArquivoCFG());
    if (FExigeSenhaGarcom) {
        int id = 0;
        // A refusal returns before id_garcom_selecionado is touched, so the waiter identified
        // earlier stays in place.
        if (!TServicosMenu::IsPossuiPermissao(QStringLiteral("b_funcao_garcom"), QString(), id)) return false;
        id_garcom_selecionado = id;
        return true;
    }
    CarregaGarcon(cbGarcom, id_garcom_selecionado);
    cbGarcom->setEnabled(true);
    return true;
}

// ---- opening ----

void TfrmControleMesa::recusaNumero(int atual) {
    // The remembered index may no longer fit, since dropping the name filter can change the
    // visible rows; it then falls back to the first row, and with no rows nothing is selected.
    if (!m_visiveis.isEmpty()) SelecionaLinha(atual >= 0 && atual < m_visiveis.size() ? atual : 0);
    tmrAtualizaGrid->start();
    edtNumero->setFocus();
}

// Handles a number entered in the number box: finds its row and, depending on its status, opens
// it, reopens it or goes straight on to item entry. A table must already exist on the board, while
// an unknown tab number within the allowed range leads to a new tab. The refresh timer stands
// still from the search until the end, so every exit after the stop has to start it again.
void TfrmControleMesa::edMesaKeyPress() {
    const QString texto = edtNumero->text().trimmed();
    if (texto.isEmpty()) {
        TDialog::Warning(QStringLiteral("ALERTA"), TAberturaMesa::TextoInformeNumero(m_canal));
        recusaNumero(m_atual);
        return;
    }
    if (m_canal == QLatin1String("C") || chkProdutoPadrao->isVisible()) {
        // Puts the stored default product code in the product box before the sale is located, so
        // the lookup at the end of this method can use it. chkProdutoPadraoClick writes both
        // settings.
        const bool padrao = TConfigIni::LeBoolean(QStringLiteral("COMANDA"), QStringLiteral("PRODUTO_PADRAO"), false);
        chkProdutoPadrao->setChecked(padrao);
        if (padrao)
            edtProduto->setText(TConfigIni::LeString(QStringLiteral("COMANDA"), QStringLiteral("CODIGO_PADRAO"), QString()));
    }
    using Classe::Dialog::Message::TDialogMessage;
    TDialogMessage::ShowWaitMessage(QStringLiteral("Verificando ") + toLabelCanal() + QStringLiteral(" nº: ") + texto +
                                    QStringLiteral(" ..."));
    // Closes the wait message on whichever path leaves the method, including the early returns and
    // an exception.
    struct TFechaEspera {
        ~TFechaEspera() { TDialogMessage::CloseWaitMessage(); }
    } fechaEspera;
    const int numero = texto.toInt();
    // Taken before the filter and the search can move the selection, so that recusaNumero can go
    // back to it.
    const int atual = m_atual;
    tmrAtualizaGrid->stop();
    // The name filter is dropped before the search, so that a number the filter had hidden is not
    // mistaken for a missing table or a new tab.
    if (FIsFiltroAtivo) {
        FIsFiltroAtivo = false;
        edtFiltroNome->clear();
        doFiltraPedidos(false);
    }
    if (LocalizaNumero(numero)) {
        const TLinhaMesa* l = Atual();
        const TStatusVenda s = l->Status();
        // A free or reserved table is opened from here unless the setting reserves opening for the
        // button, and a pre-closed one is reopened. Any other status, such as occupied, needs no
        // step and falls through to item entry.
        if (s == TStatusVenda::svMesaAtiva || s == TStatusVenda::svMesaReservada) {
            if (!TConfigIni::LeBoolean(QStringLiteral("MESA"), QStringLiteral("PERMITE_ABERTURA_SOMENTE_BOTAO"), false))
                acAberturaDeMesaExecute(QStringLiteral("M"), QVariant(), QString());
        } else if (s == TStatusVenda::svPreFechada) {
            acReabrirMesaExecute();
        }
    } else if (m_canal == QLatin1String("M")) {
        TDialog::Warning(QStringLiteral("ALERTA"), TAberturaMesa::TextoMesaNaoExiste(QString::number(numero)));
        recusaNumero(atual);
        return;
    } else {
        // An empty text means the number lies within the configured tab range; anything else is
        // the refusal to show.
        const QString fora = TAberturaMesa::doValidaFaixaComanda(numero, iNroComandaInicio, iNroComandaFim);
        if (!fora.isEmpty()) {
            TDialog::Warning(QStringLiteral("ALERTA"), fora);
            recusaNumero(atual);
            return;
        }
        acAberturaDeMesaExecute(QStringLiteral("C"), numero, QString());
    }
    // Reached even when the operator declined the opening, so the actions are worked out again
    // from the status the row has now. In a quick sale by weight the product box is looked up at
    // once instead of just receiving the focus.
    ValidaAcoesStatusMesas();
    if (isVendaRapidaBalanca())
        edtProdutoExit();
    else
        edtProduto->setFocus();
    scrGrade->setVisible(!m_visiveis.isEmpty());
    tmrAtualizaGrid->start();
}

// Asks for confirmation, opens the sale and selects its row. For a table the number in the box
// must match the selected row, while a tab takes its number from comanda or, when that is null,
// from the box. Refusals and errors end inside this method, so a caller has to look at the row's
// status afterwards to learn whether the sale was opened.
void TfrmControleMesa::acAberturaDeMesaExecute(const QString& tipo_venda, const QVariant& comanda,
                                               const QString& Observacao) {
    pnLateral->setVisible(true);
    const QString texto = edtNumero->text().trimmed();
    const int numero = texto.toInt();
    if (texto.isEmpty()) {
        TDialog::Warning(QStringLiteral("ALERTA"), TAberturaMesa::TextoInformeNumero(m_canal));
        edtNumero->setFocus();
        return;
    }
    const bool mesa = tipo_venda == QLatin1String("M");
    const TLinhaMesa* l = Atual();
    // A reserved table gets its own warning first and then the ordinary question; one yes is
    // enough to go on. A quick sale by weight opens its tab without asking.
    bool reservada = false, abrir = false;
    if (mesa && l && l->tipo_venda == QLatin1String("M") && l->Status() == TStatusVenda::svMesaReservada)
        reservada = sim(TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), TAberturaMesa::TextoPerguntaReservada(numero)));
    if (!mesa && isVendaRapidaBalanca())
        abrir = true;
    else
        abrir = sim(TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"),
                                                  TAberturaMesa::TextoPerguntaAbertura(tipo_venda, numero)));
    // The table id is taken from the selected row, so that row must be the very table typed in the
    // box. Clearing both answers forces the return below, which also guarantees that l is not null
    // when IdMesa is read.
    if (mesa && !(l && l->tipo_venda == QLatin1String("M") && l->nro_mesa == numero)) {
        TDialog::Warning(QStringLiteral("ALERTA"), TAberturaMesa::TextoMesaNaoExiste(texto));
        reservada = abrir = false;
    }
    if (!reservada && !abrir) {
        edtNumero->setFocus();
        edtNumero->selectAll();
        return;
    }
    const Projeto& s = DadosSessao();
    TPedidoAbertura p;
    p.IdEmpresa = s.iEmp;
    p.Canal = mesa ? QStringLiteral("M") : QStringLiteral("C");
    // Exactly one of the two identifies the sale: a table sends its row id and a zero tab number,
    // a tab sends its number and a zero table id.
    p.IdMesa = mesa ? l->IdMesa() : 0;
    p.Comanda = mesa ? 0 : (comanda.isNull() ? numero : comanda.toInt());
    p.Titulo = Observacao;
    p.IdUsuario = s.iUsuario;
    p.IdCaixa = s.iIDCaixa;
    p.Terminal = NomeComputador();
    p.NumeroPedidoPorCanal = IsDmCriado() ? dm().FDadosEmpresa.NumeroPedidoPorCanal : 0;
    try {
        // Checked before the customer is asked for, so nobody fills in that screen for a sale that
        // is already open.
        if (TAberturaMesa::IsVendaAberta(p)) {
            TDialog::Warning(QStringLiteral("ALERTA"), TAberturaMesa::TextoJaAberta(p.Canal, numero));
            AtualizaTela();
            return;
        }
        if (!mesa && TConfigIni::LeBoolean(QStringLiteral("COMANDA"), QStringLiteral("EXIGIR_CADASTRO_CLIENTE"), false)) {
            const std::optional<int> cliente = TTelasControleMesa::Cliente(this);
            if (!cliente) return;  // cancelled: nothing written
            p.IdCliente = *cliente;
        }
        // The result is checked again because the sale may have been opened elsewhere since the
        // first test, for instance while the customer screen was up.
        const TAberturaVenda r = TAberturaMesa::doAbreVenda(p);
        if (r.JaAberta) {
            TDialog::Warning(QStringLiteral("ALERTA"), TAberturaMesa::TextoJaAberta(p.Canal, numero));
            AtualizaTela();
            return;
        }
    } catch (const EAbort&) {
        return;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO AO ABRIR VENDA !"), QString::fromUtf8(TAberturaMesa::TextoErroAbertura) + e.message());
        AtualizaTela();
        return;
    }
    // The selection fields are set before the refresh, and the row is searched for only after it,
    // because a position found earlier may not hold once the board has been reloaded.
    FMesaComandaSelecionada = numero;
    FTipoVendaSelecionada = p.Canal;
    AtualizaTela();
    const int achado = TControleMesaDados::doLocaliza(m_linhas, m_visiveis, p.Canal, numero, p.IdMesa);
    if (achado >= 0) SelecionaLinha(achado);
    // Runs after the new tab's row has been selected, since the title action takes no argument
    // saying which tab it is for.
    if (!mesa && TConfigIni::LeBoolean(QStringLiteral("COMANDA"), QStringLiteral("SOLICITAR_NOME_ABERTURA"), false))
        Acao.value(QStringLiteral("acAlterarTituloMesa"))->trigger();
    scrGrade->setVisible(!m_visiveis.isEmpty());
}

// ---- item entry ----

void TfrmControleMesa::fechaBusca() {
    Produto.reset();
    m_codigoBuscado.clear();
    bEditandoProduto = false;
    lblProduto->clear();
    edtValorUnitario->clear();
    edtValorUnitario->setEnabled(false);
}

// With a code in the box, looks it up and moves on to the quantity only if a product is still
// held; after a scale label the item has already been inserted and Produto is empty again. With an
// empty box it goes back to the number, provided m_aberto is set.
void TfrmControleMesa::edtProdutoEnter() {
    if (!edtProduto->text().trimmed().isEmpty()) {
        edtProdutoExit();
        if (Produto && edtQuantidade->isEnabled()) {
            edtQuantidade->setFocus();
            edtQuantidade->selectAll();
        }
        return;
    }
    if (!m_aberto) return;
    edtNumero->setFocus();
}

// Turns the code in the box into Produto. It tries the code as a scale label first, then as an
// ordinary product, and only then looks at the sale's status, so an unknown code never leads to a
// question about opening the table. A label skips that status step, but acInserirItemExecute
// refuses it when the sale is not occupied.
void TfrmControleMesa::edtProdutoExit() {
    const QString codigo = edtProduto->text().trimmed();
    if (codigo.isEmpty()) {
        fechaBusca();
        return;
    }
    if (m_buscandoProduto || (Produto && codigo == m_codigoBuscado)) return;  // already looked up
    // Lowers the running flag on every return. The assignment in the initialiser raises the flag
    // and, yielding the member itself, binds the reference to it.
    struct TBusca {
        bool& b;
        ~TBusca() { b = false; }
    } busca{m_buscandoProduto = true};
    const TLinhaMesa* l = Atual();
    const int venda = l ? l->IdVenda() : 0;
    const TLancamentoMesa lanc = Lancamento();
    try {
        if (const auto etiqueta = lanc.doBuscaEtiqueta(codigo, venda, TConfigEtiquetaBalanca::LerConfig())) {
            edtProduto->clear();
            edtProduto->setFocus();
            // An id of zero marks a code that was read as a label but has no matching product; it
            // is reported here and not tried again as an ordinary code.
            if (etiqueta->first.Item.Produto.Id == 0) {
                TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Produto não encontrado !"));
                fechaBusca();
                return;
            }
            Produto = etiqueta->first;
            bEtiquetaBalanca = true;
            // The quantity comes from the label with three decimals, and aposBuscarProduto then
            // inserts the item without waiting for the operator.
            edtQuantidade->setText(numeroTexto(etiqueta->second, 3));
            aposBuscarProduto();
            return;
        }
    } catch (const Exception& e) {
        TDialog::Warning(QStringLiteral("ALERTA"), e.message());
        edtProduto->clear();
        edtProduto->setFocus();
        fechaBusca();
        return;
    }
    std::optional<TProdutoMesa> p;
    try {
        p = lanc.doBuscaProduto(codigo, venda);
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return;
    }
    if (!p) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Produto não encontrado !"));
        edtProduto->clear();
        fechaBusca();
        acPesquisarItemExecute();
        return;
    }
    const TStatusVenda s = l ? l->Status() : TStatusVenda::svNone;
    if (l && s == TStatusVenda::svMesaAtiva) {
        if (!sim(TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"),
                                               QStringLiteral("A mesa ainda não foi aberta, gostaria de abrir a mesa ?")))) {
            edtProduto->clear();
            return;
        }
        acAberturaDeMesaExecute(QStringLiteral("M"), QVariant(), QString());
        // The guard object is still alive here, so the flag must be lowered by hand or the
        // repeated call below would return at once. The row is fetched again because opening
        // refreshes the board, and the lookup is repeated only if the table really became
        // occupied.
        m_buscandoProduto = false;
        if (Atual() && Atual()->Status() == TStatusVenda::svOcupada) edtProdutoExit();
        return;
    }
    if (l && s == TStatusVenda::svMesaReservada) {
        if (!sim(TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"),
                                         QStringLiteral("A mesa encontra-se reservada, gostaria de abrir a mesa mesmo assim ?")))) {
            edtProduto->clear();
            return;
        }
        acAberturaDeMesaExecute(QStringLiteral("M"), QVariant(), QString());
        // Same release of the guard as for a free table, so the code still in the box can be
        // looked up again once the table is open.
        m_buscandoProduto = false;
        if (Atual() && Atual()->Status() == TStatusVenda::svOcupada) edtProdutoExit();
        return;
    }
    if (l && s == TStatusVenda::svPreFechada) {
        // The product found is not stored here on either answer. The code stays in the box after a
        // yes and is cleared after a no.
        if (sim(TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"),
                                        QStringLiteral("A mesa já encontra-se fechada, gostaria de reabrir ?"))))
            acReabrirMesaExecute(true);
        else
            edtProduto->clear();
        return;
    }
    Produto = p;
    // Remembers which code Produto stands for. The early return above and the check in
    // acInserirItemExecute compare the box with it.
    m_codigoBuscado = codigo;
    aposBuscarProduto();
}

// Prepares the side panel for the product just found: printer, price, size and quantity. It then
// inserts at once for a scale label, waits with a zero quantity in a quick sale by weight, or puts
// the focus on the first box that can be edited.
void TfrmControleMesa::aposBuscarProduto() {
    if (!Produto) return;
    bEditandoProduto = true;
    edtQuantidade->setEnabled(true);
    const int imp = cbImpressora->findData(Produto->Item.Produto.Impressora);
    // A printer that is not in the combo falls back to its first entry.
    cbImpressora->setCurrentIndex(imp >= 0 ? imp : 0);
    edtValorUnitario->setEnabled(isPrecoEditavel());
    if (FExigeSenhaGarcom) Produto->IdGarcom = id_garcom_selecionado;
    if (Produto->Item.Produto.VendaTamanho) {
        try {
            // Leaving the size screen without a choice, or by EAbort, keeps the product as it was
            // found, with its price unchanged.
            if (const auto t = TTelasControleMesa::Tamanho(this, Produto->Item.Produto.Id))
                Lancamento().doAplicaTamanho(*Produto, *t);
        } catch (const EAbort&) {
        }
    } else {
        Produto->Item.Tamanho = QStringLiteral("M");
    }
    // Written only after the size has been applied, since the size may change the unit price, and
    // this box is what acInserirItemExecute reads back.
    edtValorUnitario->setText(numeroTexto(Produto->Item.ValorUnit, 2));
    lblProduto->setText(Produto->Item.Descricao + QStringLiteral("  R$ ") + numeroTexto(Produto->Item.ValorUnit, 2));
    if (bEtiquetaBalanca) {
        acInserirItemExecute();
        return;
    }
    if (isVendaRapidaBalanca()) {
        // Zero marks the weight as not taken yet; acInserirItemExecute reads the scale when it
        // finds it.
        edtQuantidade->setText(QStringLiteral("0"));
        return;
    }
    if (edtQuantidade->text().trimmed().isEmpty()) edtQuantidade->setText(QStringLiteral("1"));
    lePesoBalanca();
    bool ok = false;
    // A failed weighing leaves "0" in the box, and the product is then dropped and the entry
    // starts again from the code.
    if (leNumero(edtQuantidade->text(), &ok) <= 0) {
        fechaBusca();
        edtObservacao->clear();
        edtProduto->clear();
        cbImpressora->setCurrentIndex(0);
        edtProduto->setFocus();
        return;
    }
    if (edtQuantidade->isEnabled()) {
        edtQuantidade->setFocus();
        edtQuantidade->selectAll();  // what is typed replaces the quantity
    } else if (edtValorUnitario->isEnabled())
        edtValorUnitario->setFocus();
    else
        edtObservacao->setFocus();
}

// Replaces the quantity with the scale's weight, but only for a product sold by weight and with
// the scale enabled; otherwise the quantity stays as typed. An unreadable timeout setting is
// passed on as 0. A failed reading is shown and written as "0", which the callers take as no
// weight.
void TfrmControleMesa::lePesoBalanca() {
    if (!Produto || !Produto->Item.Produto.PesoBalanca) return;
    const QString xml = TServicosMenu::ArquivoCFG();
    if (!LerBooleanXML(QStringLiteral("CKUTILIZABALANCA"), xml)) return;
    int timeout = 0;
    try {
        timeout = LerIntegerXML(QStringLiteral("EDBALANCATIMEOUT"), xml);
    } catch (const Exception&) {
    }
    try {
        edtQuantidade->setText(numeroTexto(TTelasControleMesa::Peso(timeout), 3));
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO AO OBTER PESO"),
                        QStringLiteral("Verifique se a balança está ligada e conectada ao computador e se as "
                                       "configurações estão corretas.\r\n") +
                            e.message());
        edtQuantidade->setText(QStringLiteral("0"));
    }
    edtQuantidade->setEnabled(true);
}

void TfrmControleMesa::actLerPesoBalancaExecute() {
    lePesoBalanca();
    bool ok = false;
    if (leNumero(edtQuantidade->text(), &ok) <= 0) edtQuantidade->setFocus();
}

void TfrmControleMesa::edtQuantidadeEnter() {
    bool ok = false;
    QString texto = edtQuantidade->text().trimmed();
    double q = leNumero(texto, &ok);
    // Caps the quantity at 999, so 1500 becomes 999 both in the box and in the checks below.
    if (!ok || q > 999) {
        edtQuantidade->setText(QStringLiteral("999"));
        q = 999;
    }
    if (q <= 0) {
        edtQuantidade->selectAll();
        return;
    }
    // In a quick sale with the price locked there is nothing left to fill in, so a positive
    // quantity inserts the item directly.
    if (m_canal == QLatin1String("C") && !edtValorUnitario->isEnabled() && isVendaRapidaBalanca()) {
        acInserirItemExecute();
        return;
    }
    if (edtValorUnitario->isEnabled())
        edtValorUnitario->setFocus();
    else
        edtValorUnitarioEnter();  // the steps still run while the price is locked
}

// The step after the price, also called by edtQuantidadeEnter when the price is locked. A quick
// sale inserts at once, a product with steps opens the steps screen and is inserted from its
// answer, and any other product goes on to the note.
void TfrmControleMesa::edtValorUnitarioEnter() {
    if (isVendaRapidaBalanca()) {
        acInserirItemExecute();
        return;
    }
    const bool mesa = m_canal == QLatin1String("M");
    if (Produto &&
        TConfigIni::LeBoolean(mesa ? QStringLiteral("MESA") : QStringLiteral("COMANDA"), QStringLiteral("HABILITA_ETAPA"),
                              false) &&
        TdmEtapasVenda::doCapturaQtdeEtapaProduto(Produto->Item.Produto.Codigo, QStringLiteral("M")) > 0) {
        bool ok = false;
        const double qtde = leNumero(edtQuantidade->text(), &ok);
        bLancandoItens = true;
        // The steps screen takes a whole number of at least one: 0.5 is cut to 0 and raised to 1,
        // while 2.7 becomes 2. With no screen installed the result is empty, which counts as
        // cancelled, and nothing is inserted.
        const auto etapas = TTelasControleMesa::EtapasPedido()
                                ? TTelasControleMesa::EtapasPedido()(this, Produto->Item.Produto.Codigo,
                                                                     Produto->Item.Descricao, std::max(1, int(qtde)),
                                                                     edtObservacao->text())
                                : std::nullopt;
        bLancandoItens = false;
        if (!etapas) {
            edtProduto->setFocus();
            return;
        }
        // The choices wait in this member until acInserirItemExecute takes them; note and quantity
        // go back through their boxes, where it reads them.
        OpcoesEtapas = etapas->Escolhas;
        edtObservacao->setText(etapas->Observacao.toUpper());
        edtQuantidade->setText(numeroTexto(etapas->Quantidade, 3));
        acInserirItemExecute();
        return;
    }
    edtObservacao->setFocus();
}

void TfrmControleMesa::acInsereProdutoFracionadoExecute() {
    const TLinhaMesa* l = Atual();
    if (!l || l->Status() != TStatusVenda::svOcupada) {
        TDialog::Warning(QStringLiteral("ALERTA"), QString::fromUtf8(TLancamentoMesa::TextoVendaNaoAberta));
        return;
    }
    // Kind and sale id are copied before the screen opens, so the insertion does not depend on the
    // row afterwards.
    const QString canal = l->tipo_venda;
    const int venda = l->IdVenda();
    const bool maior = LerBooleanXML(canal == QLatin1String("M") ? QStringLiteral("CKFACIONADOMAIORVALORMESA")
                                                                : QStringLiteral("CKFACIONADOMAIORVALORCOMANDA"),
                                     TServicosMenu::ArquivoCFG());
    bLancandoItens = true;
    std::optional<std::vector<TNovoItemVenda>> linhas;
    try {
        // Leaving the screen by EAbort or with no lines writes nothing, yet the flag is still
        // lowered and the board refreshed below.
        linhas = TTelasControleMesa::Fracionado(this, canal, maior, isPrecoEditavel());
    } catch (const EAbort&) {
    }
    if (linhas && !linhas->empty()) {
        try {
            Lancamento().doInsereFracionados(venda, *linhas);
            AtualizaTotalMesa(venda);
        } catch (const Exception& e) {
            TDialog::Warning(QStringLiteral("ALERTA"), e.message());
        }
    }
    bLancandoItens = false;
    AtualizaTela();
}

// Inserts directly only when a product is held and the quantity is above zero; otherwise the
// operator is sent back to the product code.
void TfrmControleMesa::insereItemPeloEnter() {
    bool ok = false;
    if (Produto && leNumero(edtQuantidade->text(), &ok) > 0 && ok)
        acInserirItemExecute();
    else
        edtProduto->setFocus();
}

// Checks the entry, writes the item and clears the panel for the next one. The order matters: sale
// status, weight, waiter, product, values and stock are all settled before anything is written,
// and each refusal leaves the sale untouched.
void TfrmControleMesa::acInserirItemExecute() {
    const TLinhaMesa* l = Atual();
    if (!m_aberto || !l || l->Status() != TStatusVenda::svOcupada) {
        TDialog::Warning(QStringLiteral("ALERTA"), QString::fromUtf8(TLancamentoMesa::TextoVendaNaoAberta));
        // The label flag must not outlive a refused label, or aposBuscarProduto would insert the
        // next ordinary product without waiting for its quantity.
        bEtiquetaBalanca = false;
        return;
    }
    bool ok = false;
    // Takes the weight that aposBuscarProduto left at "0". An empty box also reads as 0 and
    // triggers the weighing.
    if (isVendaRapidaBalanca() && leNumero(edtQuantidade->text(), &ok) == 0) lePesoBalanca();
    const QString canal = l->tipo_venda;
    const bool agrupa = LerBooleanXML(canal == QLatin1String("M") ? QStringLiteral("CKAGRUPARITENSIGUAISMESA")
                                                                 : QStringLiteral("CKAGRUPARITENSIGUAISCOMANDA"),
                                      TServicosMenu::ArquivoCFG());
    if (cbGarcom->currentText().trimmed().isEmpty()) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Informe o Garçom !"));
        cbGarcom->setFocus();
        bEtiquetaBalanca = false;
        return;
    }
    const QString digitado = edtProduto->text().trimmed();
    if (!bEtiquetaBalanca && !digitado.isEmpty() && digitado != m_codigoBuscado) {
        // The box names another product than the one looked up: that one is what gets inserted.
        fechaBusca();
        // Produto stays empty when the new code is not accepted; the lookup has already told the
        // operator why, so this ends without a second message.
        edtProdutoExit();
        if (!Produto) return;
    }
    if (!Produto) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Não foi informado nenhum item a adicionar !"));
        edtProduto->setFocus();
        return;
    }
    // With identification required, the waiter is the one confirmed in GarcomLiberado; otherwise
    // the id is worked out from the combo's text.
    Produto->IdGarcom = FExigeSenhaGarcom ? id_garcom_selecionado : PegaIdGarcon(cbGarcom->currentText());
    bool okQ = false, okV = false;
    const double qtde = leNumero(edtQuantidade->text(), &okQ);
    // An empty price box means the product's own price, not zero.
    const double unitario = edtValorUnitario->text().trimmed().isEmpty() ? Produto->Item.ValorUnit
                                                                         : leNumero(edtValorUnitario->text(), &okV);
    // Text that does not parse is handed over as quantity 0 or price -1, so the same check that
    // judges real values judges it too. Zero prices depend on the setting for this kind of sale.
    QString recusa = TLancamentoMesa::doValidaItem(okQ ? qtde : 0, edtValorUnitario->text().trimmed().isEmpty() || okV ? unitario : -1,
                                                   TdmDescontoVenda::IsPermiteValorZero(canal));
    if (!recusa.isEmpty()) {
        TDialog::Warning(QStringLiteral("ALERTA"), recusa);
        edtQuantidade->setFocus();
        edtQuantidade->selectAll();
        bEtiquetaBalanca = false;
        return;
    }
    const QString estoque = TVendaEntrada::doVerificaEstoque(Produto->Item.Produto.Codigo, qtde);
    if (!estoque.isEmpty()) {
        TDialog::Warning(QStringLiteral("** ALERTA **"), estoque);
        edtQuantidade->setFocus();
        bEtiquetaBalanca = false;
        return;
    }
    TEntradaMesa e;
    e.Quantidade = qtde;
    e.ValorUnitario = unitario;
    e.Observacao = edtObservacao->text().toUpper();
    e.IdGarcom = Produto->IdGarcom;
    e.CodigoImpressora = cbImpressora->currentData().isValid() ? cbImpressora->currentData().toInt() : -1;
    // Takes the choices and empties the member in one go, so the next item does not inherit the
    // steps of this one.
    e.Etapas = std::exchange(OpcoesEtapas, {});
    const int venda = l->IdVenda();
    bLancandoItens = true;
    try {
        Lancamento().doInsereItem(venda, *Produto, e, agrupa);
    } catch (const Exception& ex) {
        // A duplicate item key is recognised by the constraint name in the error text and gets
        // fixed instructions; other errors show their own message. Both cases carry on to the
        // clean-up below.
        if (ex.message().toUpper().contains(QLatin1String("PK_VENDAITEM")))
            ufrmAvisoSistema::TfrmAvisoSistema::MensagemStatusModal(
                ufrmAvisoSistema::TTipoMensagem::tmErro, QStringLiteral("ALERTA !"),
                QStringLiteral("HOUVE UM ERRO NA TENTATIVA DE INSERIR UM ITEM.\r\n\r\n[DICAS] PARA SOLUCIONAR O "
                               "PROBLEMA:\r\n1 - FECHE A TELA E ABRA NOVAMENTE\r\n2 - SE PERSISTIR, ACESSE AS "
                               "CONFIGURAÇÕES DO SISTEMA E CLIQUE NO BOTÃO \"EXECUTAR MANUTENÇÃO\"\r\n3 - SE PERSISTIR, "
                               "REINICIE O COMPUTADOR"));
        else
            TDialog::Warning(QStringLiteral("ALERTA"), ex.message());
    }
    // The total is brought up to date even after a failed insertion, and an error here is dropped
    // so that it cannot stop the panel from being cleared.
    try {
        AtualizaTotalMesa(venda);
    } catch (const Exception&) {
    }
    bEtiquetaBalanca = false;
    fechaBusca();
    edtObservacao->clear();
    cbImpressora->setCurrentIndex(0);
    edtQuantidade->setEnabled(true);
    edtQuantidade->clear();
    bLancandoItens = false;
    AtualizaTela();
    if (isVendaRapidaBalanca()) {
        // The code stays in the box in a quick sale. Since fechaBusca has emptied m_codigoBuscado,
        // this looks the same product up again and leaves it ready for the next weighing.
        edtProdutoExit();
    } else {
        edtProduto->clear();
    }
    edtProduto->setFocus();
}

// Finds a product by one of two screens. The touch screen returns a complete item, which is
// written through AdicionarItem without passing through the side panel; the ordinary search
// returns only a code, which goes through the panel's usual lookup.
void TfrmControleMesa::acPesquisarItemExecute(const QString& texto) {
    if (edtNumero->text().trimmed().isEmpty()) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Selecione uma MESA ou COMANDA !"));
        edtNumero->setFocus();
        return;
    }
    const bool mesa = m_canal == QLatin1String("M");
    if (TConfigIni::LeBoolean(mesa ? QStringLiteral("MESA") : QStringLiteral("COMANDA"),
                              QStringLiteral("PESQUISA_PRODUTO_TOUCH"), false)) {
        TfrmProdutoTouch f(this);
        f.fMesaComanda = edtNumero->text().trimmed().toInt();
        f.fTipoVenda = m_canal;
        if (FExigeSenhaGarcom) f.fIdGarcom = id_garcom_selecionado;
        bLancandoItens = true;
        const bool ok = ExibeProdutoTouch ? ExibeProdutoTouch(f) : f.exec() == QDialog::Accepted;
        bLancandoItens = false;
        if (!ok) return;
        const TProdutoTouch* p = f.ProdutoSelecionado();
        if (!p) return;
        OpcionaisTouch.clear();
        // Each optional goes in with quantity 1. The list is emptied first so that nothing from an
        // earlier item is added, and AdicionarItem uses it up.
        for (const auto& o : f.OpcionaisSelecionados()) OpcionaisTouch.push_back({o.Id, o.Descricao, 1, o.Valor});
        // If the quantity cannot be read it stays 0 and is passed on like that, leaving the
        // decision to AdicionarItem.
        double qtde = 0;
        try {
            qtde = f.Quantidade();
        } catch (const Exception&) {
        }
        if (!AdicionarItem(f.fMesaComanda, f.fIdGarcom, f.Observacao(), qtde, p->Tamanho, p->Codigo, m_canal))
            TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Não foi possível gravar o ITEM !"));
        return;
    }
    bLancandoItens = true;
    const std::optional<QString> codigo = TTelasControleMesa::Pesquisa(this, texto);
    bLancandoItens = false;
    if (codigo) {
        // The product chosen replaces the one looked up before: code, label and price together.
        edtProduto->setText(*codigo);
        fechaBusca();
        edtProdutoEnter();
        return;
    }
    if (!edtProduto->text().trimmed().isEmpty()) edtProduto->setFocus();
}

// Writes a complete item by table or tab number and returns whether it was accepted. The optionals
// are cleared after either answer, so a refused item does not pass them on to the next; the board
// is refreshed only on success.
bool TfrmControleMesa::AdicionarItem(int numero, int id_garcom, const QString& observacao, double quantidade,
                                     const QString& tamanho, const QString& codigo, const QString& canal) {
    const bool ok = Lancamento().AdicionarItem(numero, id_garcom, observacao, quantidade, tamanho, codigo, canal, OpcionaisTouch);
    OpcionaisTouch.clear();
    if (!ok) return false;
    AtualizaTela();
    return true;
}

// Needs an open sale: without a selected row, or with sale id 0, it does nothing. The board is
// refreshed even after an error.
void TfrmControleMesa::acAlteraPessoasExecute() {
    const TLinhaMesa* l = Atual();
    if (!l || l->IdVenda() == 0) return;
    try {
        TfrmControleMesaPessoas f(this, DadosSessao().iEmp, l->IdVenda());
        if (ExibePessoas)
            ExibePessoas(f);
        else
            f.exec();
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    AtualizaTela();
}

void TfrmControleMesa::chkProdutoPadraoClick() {
    const bool ligado = chkProdutoPadrao->isChecked();
    TConfigIni::GravaBoolean(QStringLiteral("COMANDA"), QStringLiteral("PRODUTO_PADRAO"), ligado);
    // Unticking stores an empty code, so the old default does not come back when the option is
    // read later. Ticking stores whatever is in the product box at that moment, without looking it
    // up.
    TConfigIni::GravaString(QStringLiteral("COMANDA"), QStringLiteral("CODIGO_PADRAO"),
                            ligado ? edtProduto->text().trimmed() : QString());
}

}  // namespace zunfo::mesas
