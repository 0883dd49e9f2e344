/*
 * Settles one delivery order: shows its amounts, takes payment lines and confirms or cancels the
 * closing. The order's state sits in cdsVenda, which TFechamentoDelivery loads and changes; the
 * widgets only mirror it. A typical action copies the typed fields into the state (leCampos),
 * calls a TFechamentoDelivery rule and redraws everything with mostraValores. Buttons, card menus,
 * plain letter keys and the event filter all lead into the same few handlers. The result is left
 * in Tag, 1 for confirmed and 0 for cancelled, as well as in the dialog's return code.
 */
#include "delivery/forms/uControleDeliveryFechamento.h"

#include "cash/uImpressaoCaixa.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uChavesEstacao.h"
#include "core/uConfigIni.h"
#include "core/uDm.h"
#include "core/uSessao.h"
#include "delivery/forms/uTelasDelivery.h"
#include "sales/forms/uControlesFechamento.h"
#include "sales/forms/uPDVFechamento.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zunfo::delivery {

using Dialog::Sistema::TDialog;
using vendas::LeValorDigitado;
using vendas::TextoDinheiro;

// The order of the steps matters: the state is loaded first, montaTela then creates the widgets,
// and only after that can the reason list be filled and the values drawn.
TfrmControleDeliveryFechamento::TfrmControleDeliveryFechamento(QWidget* Sender, int id_venda, bool concluir_venda)
    : ui::TfrmModelo(Sender) {
    setObjectName(QStringLiteral("frmControleDeliveryFechamento"));
    setWindowTitle(QStringLiteral("Delivery - Fechamento"));
    TFechamentoDelivery::Carrega(cdsVenda, id_venda, DadosSessao().iIDCaixa, concluir_venda);
    montaTela();
    vendas::CarregaJustificativasDesconto(cmbJustificativa);
    // The rules name a field by text and this finds the widget by its object name, so the names
    // set in montaTela must stay as they are. An unknown name leaves the focus where it is.
    acoes.Foca = [this](const QString& campo) {
        if (auto* w = findChild<QWidget*>(campo)) w->setFocus();
    };
    vendas::DefineAcoesPadrao(this, acoes);
    mostraValores();
}

// Builds the widgets and their connections once. The amounts are left to mostraValores, and what
// depends on the station or company settings to Mostra.
void TfrmControleDeliveryFechamento::montaTela() {
    const int alto = 34;
    const QString fonte = QStringLiteral("font-size: 13px;");
    setMinimumSize(900, 600);
    auto* raiz = new QHBoxLayout(pnPrincipal);
    raiz->setContentsMargins(10, 8, 10, 8);
    raiz->setSpacing(10);
    auto* esquerda = new QVBoxLayout;
    auto* direita = new QGridLayout;
    raiz->addLayout(esquerda, 5);
    raiz->addLayout(direita, 4);

    // The short lambdas below hold c and the other locals by reference, so they serve only while
    // this method runs and must not be captured by a connect.
    const vendas::TControlesFechamento c{pnPrincipal, this, fonte, alto, alto + 6, 28};
    auto rotulo = [&](const QString& texto, const char* nome = nullptr) { return c.Rotulo(texto, nome); };
    auto valor = [&](const char* nome, const QString& cor = QStringLiteral("#222")) { return c.Valor(nome, cor); };
    auto botao = [&](const char* nome, const QString& texto) { return c.Botao(nome, texto); };
    auto edita = [&](const char* nome) { return c.Edita(nome); };

    // Left: the order, the payment lines and the method keys.
    lblPedido = new QLabel(pnPrincipal);
    lblPedido->setObjectName(QStringLiteral("lblPedido"));
    lblPedido->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold; color: #4A3B28;"));
    lblOrigem = rotulo(QString(), "lblOrigem");
    auto* cabeca = new QHBoxLayout;
    cabeca->addWidget(lblPedido, 1);
    cabeca->addWidget(lblOrigem);
    esquerda->addLayout(cabeca);
    lblCliente = rotulo(QString(), "lblCliente");
    lblEndereco = rotulo(QString(), "lblEndereco");
    lblEndereco->setWordWrap(true);
    lblEntregador = rotulo(QString(), "lblEntregador");
    esquerda->addWidget(lblCliente);
    esquerda->addWidget(lblEndereco);
    esquerda->addWidget(lblEntregador);
    grdPagamentos = c.GradePagamentos(QStringLiteral("Forma de pagamento"), 110, 70, 30);
    esquerda->addWidget(grdPagamentos, 1);
    // A child of the grid's viewport, outside any layout, so it lies over the empty grid and has
    // to be placed and sized by hand.
    lblSemPagamentos = new QLabel(QStringLiteral("Nenhuma Forma de Pagamento Selecionada"), grdPagamentos->viewport());
    lblSemPagamentos->setObjectName(QStringLiteral("lblSemPagamentos"));
    lblSemPagamentos->setStyleSheet(QStringLiteral("color: #888; font-size: 13px;"));
    lblSemPagamentos->move(12, 12);
    lblSemPagamentos->adjustSize();
    // The row is used directly as the index into cdsVenda.parcelas, which holds because
    // mostraValores fills the rows in that order. Column 2 is the "[ DEL ]" cell.
    connect(grdPagamentos, &QTableWidget::cellClicked, this, [this](int linha, int coluna) {
        cdsVenda.parcelaSelecionada = linha;
        if (coluna == 2) RemoveParcela(linha);
    });

    auto* linhaValor = new QHBoxLayout;
    linhaValor->addWidget(rotulo(QStringLiteral("Valor:")));
    edValor = edita("edValor");
    edValor->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold;"));
    linhaValor->addWidget(edValor, 1);
    esquerda->addLayout(linhaValor);

    // Each method key reports its letter to Pagamento, the same entry the keyboard uses. The bt
    // pointers below are other names for the buttons that metodos holds.
    QGridLayout* teclas = metodos.Monta(c, [this](QChar tecla) { Pagamento(tecla); });
    btDinheiro = metodos.dinheiro;
    btDebito = metodos.debito;
    btCredito = metodos.credito;
    btPix = metodos.pix;
    btOutra = metodos.outra;
    btCrediario = metodos.crediario;
    esquerda->addLayout(teclas);
    pmCredito = new QMenu(this);
    pmDebito = new QMenu(this);
    pmOutra = new QMenu(this);

    // Right: amounts, discount, CPF and the NFC-e indicator.
    int r = 0;
    // Puts a caption and its field on row r and moves r on, so the order of the calls is the order
    // on screen.
    auto par = [&](QWidget* a, QWidget* b) {
        direita->addWidget(a, r, 0);
        direita->addWidget(b, r++, 1);
    };
    lblSubTotal = valor("lblSubTotal");
    par(rotulo(QStringLiteral("SUB TOTAL:")), lblSubTotal);
    edTaxaEntrega = edita("edTaxaEntrega");
    par(rotulo(QStringLiteral("TAXA DE ENTREGA (+)")), edTaxaEntrega);
    lblTaxaAdicional = valor("lblTaxaAdicional");
    par(rotulo(QStringLiteral("TAXA ADICIONAL (+)")), lblTaxaAdicional);
    cmbJustificativa = new QComboBox(pnPrincipal);
    cmbJustificativa->setObjectName(QStringLiteral("cmbJustificativa"));
    cmbJustificativa->setMinimumHeight(alto);
    cmbJustificativa->setStyleSheet(fonte);
    btIncluirCategoria = botao("btIncluirCategoria", QStringLiteral("Incluir categoria"));
    direita->addWidget(cmbJustificativa, r, 0);
    direita->addWidget(btIncluirCategoria, r++, 1);
    edDesconto = edita("edDesconto");
    edDescontoPercent = edita("edDescontoPercent");
    // The discount is given in the order entry; here it is shown.
    edDesconto->setReadOnly(true);
    edDescontoPercent->setReadOnly(true);
    par(rotulo(QStringLiteral("DESCONTO R$ (-)")), edDesconto);
    par(rotulo(QStringLiteral("DESCONTO %")), edDescontoPercent);
    lblTotal = valor("lblTotal", QStringLiteral("#B00000"));
    lblTotal->setStyleSheet(lblTotal->styleSheet() + QStringLiteral("font-size: 20px;"));
    par(rotulo(QStringLiteral("TOTAL:")), lblTotal);
    lblTotalPago = valor("lblTotalPago", QStringLiteral("#1F4E9A"));
    par(rotulo(QStringLiteral("TOTAL PAGO:")), lblTotalPago);
    lblRestante = valor("lblRestante");
    par(rotulo(QStringLiteral("RESTANTE:")), lblRestante);
    lblTroco = valor("lblTroco", QStringLiteral("#2E7D32"));
    par(rotulo(QStringLiteral("TROCO:")), lblTroco);
    edtCPF = new QLineEdit(pnPrincipal);
    edtCPF->setObjectName(QStringLiteral("edtCPF"));
    edtCPF->setMinimumHeight(alto);
    edtCPF->setMaxLength(18);
    edtCPF->setStyleSheet(fonte);
    edtCPF->setPlaceholderText(QStringLiteral("CPF/CNPJ NA NOTA"));
    edtCPF->installEventFilter(this);
    par(rotulo(QStringLiteral("CPF/CNPJ:")), edtCPF);
    auto* marca = new QHBoxLayout;
    ShapeNFCe = new QFrame(pnPrincipal);
    ShapeNFCe->setObjectName(QStringLiteral("ShapeNFCe"));
    ShapeNFCe->setFixedSize(22, 22);
    lblNFCe = rotulo(QStringLiteral("NFC-e"), "lblNFCe");
    ckImprimirAutomatico = new QCheckBox(QStringLiteral("Imprimir automático"), pnPrincipal);
    ckImprimirAutomatico->setObjectName(QStringLiteral("ckImprimirAutomatico"));
    ckImprimirAutomatico->setStyleSheet(fonte);
    marca->addWidget(ShapeNFCe);
    marca->addWidget(lblNFCe);
    marca->addStretch();
    marca->addWidget(ckImprimirAutomatico);
    direita->addLayout(marca, r++, 0, 1, 2);
    direita->setColumnStretch(1, 1);
    // r is now the first unused row: the pairs, the reason row and the NFC-e row took 0 to 11, so
    // row 12 takes the spare height and keeps the others packed at the top.
    direita->setRowStretch(r, 1);

    btCancelar = CriaBotao(QStringLiteral("btCancelar"), QStringLiteral("Cancelar"), QStringLiteral("✖"));
    btConfirma = CriaBotao(QStringLiteral("btConfirma"), QStringLiteral("Confirma"), QStringLiteral("✔"));
    for (QPushButton* b : {btCancelar, btConfirma}) {
        b->setMinimumHeight(44);
        b->setMinimumWidth(130);
    }
    connect(btConfirma, &QPushButton::clicked, this, [this] { btConfirmaClick(); });
    btConfirma->installEventFilter(this);  // its Enter confirms
    connect(btCancelar, &QPushButton::clicked, this, [this] { btCancelarClick(); });

    // The fee has its own path into the state, since leCampos does not read it. The m_atualizando
    // test keeps a redraw in progress from being taken as a typed fee.
    connect(edTaxaEntrega, &QLineEdit::editingFinished, this, [this] {
        if (m_atualizando) return;
        TFechamentoDelivery::TaxaEntrega(cdsVenda, LeValorDigitado(edTaxaEntrega->text()));
        mostraValores();
    });
    // activated comes from the user's choice, not from the setCurrentIndex in Mostra, so restoring
    // the saved reason does not run this.
    connect(cmbJustificativa, &QComboBox::activated, this, [this](int idx) {
        cdsVenda.id_justificativa = idx < 0 ? 0 : cmbJustificativa->itemData(idx).toInt();
        if (cdsVenda.id_justificativa > 0) {
            edDesconto->setEnabled(true);
            edDescontoPercent->setEnabled(true);
        }
    });
    connect(btIncluirCategoria, &QPushButton::clicked, this, [this] {
        TTelasDelivery::Abre(QStringLiteral("TfrmTipoDescontoCancelamento"), this);
        vendas::CarregaJustificativasDesconto(cmbJustificativa);
    });
}

// Called from each redraw, because the menus are built from cdsVenda.botoes, which a payment may
// change. A pick first reads the typed amount, then hands type, method and name to the rules, and
// the redraw that follows builds the menus again.
void TfrmControleDeliveryFechamento::montaMenus() {
    vendas::MontaMenusCartao(this, pmCredito, pmDebito, pmOutra, cdsVenda.botoes, [this](QChar tipo, int forma, const QString& nome) {
        leCampos();
        TFechamentoDelivery::ItemMenu(cdsVenda, tipo, forma, nome);
        mostraValores();
    });
}

// Copies the state to the widgets, never the other way. edValor is overwritten even while it has
// the focus, so a typed amount counts only if leCampos took it beforehand; the fee and the CPF box
// are left alone while the user is in them.
void TfrmControleDeliveryFechamento::mostraValores() {
    m_atualizando = true;
    const TEstadoDelivery& e = cdsVenda;
    lblPedido->setText(QStringLiteral("Pedido Nº %1  -  %2").arg(e.nro_venda).arg(e.data_abertura.toString(QStringLiteral("dd/MM/yyyy HH:mm"))));
    lblOrigem->setText(e.origem);
    lblCliente->setText(e.nome_cliente + (e.telefone1.isEmpty() ? QString() : QStringLiteral("  -  ") + e.telefone1));
    lblEndereco->setText(e.b_taxa_entrega ? e.rua_numero + QStringLiteral(" - ") + e.bairro : QStringLiteral("RETIRADA NO BALCÃO"));
    lblEntregador->setText(e.nome_entregador.isEmpty() ? QString() : QStringLiteral("Entregador: ") + e.nome_entregador);
    lblSubTotal->setText(TextoDinheiro(e.valor_venda));
    if (!edTaxaEntrega->hasFocus()) edTaxaEntrega->setText(TextoDinheiro(e.valor_tx));
    lblTaxaAdicional->setText(TextoDinheiro(e.valor_taxa_adicional));
    edDesconto->setText(TextoDinheiro(e.desconto));
    // Two decimals with a comma: 12.5 is shown as "12,50".
    edDescontoPercent->setText(QString::number(e.desconto_percent, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
    lblTotal->setText(TextoDinheiro(e.valor_total_venda));
    lblTotalPago->setText(TextoDinheiro(e.total_pago));
    lblRestante->setText(TextoDinheiro(e.valor_restante));
    lblTroco->setText(TextoDinheiro(e.valor_troco));
    if (!edtCPF->hasFocus()) edtCPF->setText(e.edCPF);
    edValor->setText(TextoDinheiro(e.edValor));
    // Selected so that the next digit typed replaces the suggested amount instead of being added
    // to it.
    if (edValor->hasFocus()) edValor->selectAll();
    // Rows follow the order of parcelas, on which the click and Delete handlers depend. The table
    // owns the items and frees the old ones as they are replaced.
    grdPagamentos->setRowCount(int(e.parcelas.size()));
    for (int i = 0; i < e.parcelas.size(); ++i) {
        const vendas::TParcelaMesa& p = e.parcelas[i];
        grdPagamentos->setItem(i, 0, new QTableWidgetItem(p.desc_formapag));
        auto* v = new QTableWidgetItem(TextoDinheiro(p.valor));
        v->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdPagamentos->setItem(i, 1, v);
        auto* d = new QTableWidgetItem(QStringLiteral("[ DEL ]"));
        d->setTextAlignment(Qt::AlignCenter);
        grdPagamentos->setItem(i, 2, d);
    }
    lblSemPagamentos->setVisible(e.parcelas.isEmpty());
    metodos.Habilita(e.botoes);
    montaMenus();
    m_atualizando = false;
}

// Runs its setup once; without the m_mostrado test a later show event would move the focus and
// reset the reason and the print choice. It must come before the first leCampos: the print box is
// filled from the state here alone, and leCampos would otherwise write an unchecked box back.
void TfrmControleDeliveryFechamento::Mostra() {
    if (m_mostrado) return;
    m_mostrado = true;
    const bool justifica = dm().FDadosEmpresa.ControlaJustificativaDesconto;
    cmbJustificativa->setEnabled(justifica);
    btIncluirCategoria->setEnabled(justifica);
    // A saved reason that is no longer in the list gives -1 and falls back to the first entry; an
    // order without a reason looks for the entry with data 0.
    const int idx = cmbJustificativa->findData(cdsVenda.id_justificativa > 0 ? cdsVenda.id_justificativa : 0);
    cmbJustificativa->setCurrentIndex(idx < 0 ? 0 : idx);
    // With reasons controlled by the company, the discount boxes start disabled and the reason
    // list enables them once a real reason (id above 0) is picked.
    edDesconto->setEnabled(!justifica);
    edDescontoPercent->setEnabled(!justifica);
    // The box may be hidden but is still read by leCampos, so it is given the state's value in
    // either case.
    ckImprimirAutomatico->setVisible(!cdsVenda.FIsVendaConcluida);
    ckImprimirAutomatico->setChecked(cdsVenda.ckImprimirCupom);
    const bool emite = TChavesEstacao::IsEmiteNFCe();
    // TIPO_ENVIO 1 means offline and paints the mark red; another value, or none, paints it green.
    // A station that does not issue NFC-e shows no mark and has the caption struck out.
    const bool offline = TConfigIni::LeInteger(QStringLiteral("NFCE"), QStringLiteral("TIPO_ENVIO"), 0) == 1;
    ShapeNFCe->setVisible(emite);
    ShapeNFCe->setProperty("offline", offline);
    ShapeNFCe->setStyleSheet(QStringLiteral("background: %1; border-radius: 11px; border: 1px solid #555;")
                                 .arg(offline ? QStringLiteral("#FF6464") : QStringLiteral("#34D177")));
    QFont f = lblNFCe->font();
    f.setStrikeOut(!emite);
    lblNFCe->setFont(f);
    edValor->setFocus();
    edValor->selectAll();
}

void TfrmControleDeliveryFechamento::showEvent(QShowEvent* e) {
    ui::TfrmModelo::showEvent(e);
    Mostra();
}

// Brings the typed fields into the state and must come before a rule that uses them. Fee and
// discount are not read here.
void TfrmControleDeliveryFechamento::leCampos() {
    cdsVenda.edValor = LeValorDigitado(edValor->text());
    cdsVenda.edCPF = edtCPF->text();
    cdsVenda.ckImprimirCupom = ckImprimirAutomatico->isChecked();
}

// B, C and E only open a menu, and the payment follows when an entry is picked, in montaMenus. The
// other letters go straight to the rules. A method that is switched off in botoes opens nothing.
void TfrmControleDeliveryFechamento::Pagamento(QChar aTecla) {
    leCampos();
    const vendas::TBotoesPagamento& b = cdsVenda.botoes;
    // popup returns at once, with the menu's corner at the button's lower left; nothing has been
    // paid at that point.
    auto abre = [](QMenu* m, QPushButton* bt) { m->popup(bt->mapToGlobal(QPoint(0, bt->height()))); };
    switch (aTecla.toUpper().unicode()) {
    case 'B':
        if (b.debito) abre(pmDebito, btDebito);
        return;
    case 'C':
        if (b.credito) abre(pmCredito, btCredito);
        return;
    case 'E':
        if (b.outra) abre(pmOutra, btOutra);
        return;
    default: break;
    }
    TFechamentoDelivery::Botao(cdsVenda, aTecla);
    mostraValores();
    edValor->setFocus();
    edValor->selectAll();
}

// Takes the zero-based position in parcelas. The redraw replaces an amount typed but not yet read.
void TfrmControleDeliveryFechamento::RemoveParcela(int aIndice) {
    TFechamentoDelivery::RemoveParcela(cdsVenda, aIndice);
    mostraValores();
}

// The event filter calls this directly, not through the button, so the enabled state has to be
// tested here. Disabling the button while Confirma runs makes a second Enter or click return at
// once.
void TfrmControleDeliveryFechamento::btConfirmaClick() {
    if (!btConfirma->isEnabled()) return;
    leCampos();
    btConfirma->setEnabled(false);
    bool ok = false;
    try {
        // EAbort ends the attempt without a message, while other Exception errors are shown.
        // Either way ok stays false, so the screen remains open for another try.
        ok = TFechamentoDelivery::Confirma(cdsVenda, acoes);
    } catch (const EAbort&) {
    } catch (const Exception& ex) {
        // The settlement's transaction was rolled back; the screen stays as it was.
        TDialog::Danger(QStringLiteral("ERRO"), ex.message());
    }
    btConfirma->setEnabled(true);
    mostraValores();
    if (ok) {
        Tag = 1;
        // A form that is not on screen has no dialog to end; there the caller has Tag to go by.
        if (isVisible()) done(1);
    }
}

void TfrmControleDeliveryFechamento::btCancelarClick() {
    Tag = 0;
    done(0);
}

// Sends the dialog's own reject through the cancel handler, so Tag is 0 on that way out too.
// done() does not call reject, so this does not loop.
void TfrmControleDeliveryFechamento::reject() { btCancelarClick(); }

void TfrmControleDeliveryFechamento::keyPressEvent(QKeyEvent* e) {
    const int k = e->key();
    if (k == Qt::Key_Escape) return btCancelarClick();
    // Works from the distance to A: Key_D is 3 above Key_A, giving 'D'. With Ctrl or Alt held the
    // key is not a method key, and the letter of a disabled method is swallowed without effect.
    if (k >= Qt::Key_A && k <= Qt::Key_F && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const QChar t = QChar(u'A' + (k - Qt::Key_A));
        if (metodos.DaTecla(t)->isEnabled()) Pagamento(t);
        return;
    }
    if (k == Qt::Key_G && (e->modifiers() & Qt::ControlModifier)) {
        if (cdsVenda.bUtilizaGaveta) caixa::AbrirGaveta(false);
        return;
    }
    if (k == Qt::Key_Delete) {
        // currentRow is -1 when no line is current, and Delete then does nothing.
        const int linha = grdPagamentos->currentRow();
        if (linha >= 0) RemoveParcela(linha);
        return;
    }
    // Enter moves to the next field and goes no further, so the dialog's default button is not
    // pressed by it. While a confirmation runs it does not move the focus either.
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        if (btConfirma->isEnabled()) focusNextChild();
        return;
    }
    ui::TfrmModelo::keyPressEvent(e);
}

// Sees keys before the watched widget does, and returning true keeps them from it. The order of
// the tests counts: "Confirma" first, then the screen's keys, then what each box does with Enter.
bool TfrmControleDeliveryFechamento::eventFilter(QObject* o, QEvent* ev) {
    if (ev->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(ev);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // "Confirma" with the focus takes the Enter: the one key that closes.
        if (enter && o == btConfirma) {
            btConfirmaClick();
            return true;
        }
        // Letters A-F and Delete are the screen's keys, never text of the boxes.
        if ((k->key() >= Qt::Key_A && k->key() <= Qt::Key_F) || k->key() == Qt::Key_Delete) {
            keyPressEvent(k);
            return true;
        }
        // Enter on the amount never confirms: with nothing left the change is on screen and
        // "Confirma" takes the next Enter.
        if (enter && o == edValor) {
            leCampos();
            // The remainder is compared in cents. leCampos adds no payment, so with something
            // still owed Enter goes on to the CPF box and from there to the cash button.
            if (MoneyCents(cdsVenda.valor_restante) != 0)
                edtCPF->setFocus();
            else
                btConfirma->setFocus();
            return true;
        }
        if (enter && o == edtCPF) {
            leCampos();
            // A refused document keeps the focus in the box.
            if (!TFechamentoDelivery::ValidaDocumento(cdsVenda, acoes)) return true;
            // Checked and on to the next step; only "Confirma" closes the order.
            if (MoneyCents(cdsVenda.valor_restante) == 0)
                btConfirma->setFocus();
            else
                btDinheiro->setFocus();
            return true;
        }
        // The CPF box takes digits and backspace only.
        if (o == edtCPF && !k->text().isEmpty() && k->text().at(0).isPrint() && !k->text().at(0).isDigit()) return true;
    }
    // Leaving the box by mouse or Tab is checked as well, but here the result does not hold the
    // focus back. The event is passed on, since the widget needs it too.
    if (ev->type() == QEvent::FocusOut && o == edtCPF) {
        leCampos();
        TFechamentoDelivery::ValidaDocumento(cdsVenda, acoes);
    }
    // The highlight is appended to the style sheet and removed again by its exact text, so this
    // string and the one below must stay identical. remove() takes out every copy, so repeated
    // focus events leave nothing behind.
    if (ev->type() == QEvent::FocusIn && (o == edValor || o == edtCPF))
        static_cast<QWidget*>(o)->setStyleSheet(static_cast<QWidget*>(o)->styleSheet() + QStringLiteral("background: #FFFFC0;"));
    if (ev->type() == QEvent::FocusOut && (o == edValor || o == edtCPF)) {
        auto* w = static_cast<QWidget*>(o);
        w->setStyleSheet(w->styleSheet().remove(QStringLiteral("background: #FFFFC0;")));
    }
    return ui::TfrmModelo::eventFilter(o, ev);
}

}  // namespace zunfo::delivery
