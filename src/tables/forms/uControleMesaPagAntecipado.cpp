/*
 * Runs the advance-payment dialog of one sale and the board action that opens it. The constructor
 * builds the widgets and loads the payment forms and the history, while the totals appear when the
 * dialog is shown, so the caller sets fValorTotal and fValorPendente between the two. Saving
 * gathers the fields into an entry for TPagAntecipadoMesa::Salva, whose result either keeps the
 * dialog open or leads to a history reload, an optional receipt and closing. m_historico backs the
 * grid row for row, and reprinting and deleting index it by row. Tag is 1 after a saved payment
 * and 0 after closing or deleting.
 */
#include "tables/forms/uControleMesaPagAntecipado.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uDm.h"
#include "core/uFuncoesDB.h"
#include "core/uSessao.h"
#include "core/uTotaisVenda.h"
#include "printing/uImpressao.h"
#include "tables/forms/uControleMesa.h"
#include "ui/uTecladoNumerico.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zunfo::mesas {

using Dialog::Sistema::TDialog;
using vendas::THistoricoAntecipado;
using vendas::TPagamentoAntecipado;

namespace {

QString reais(double v) { return QStringLiteral("R$ ") + FormataValor(v); }

// Returned without a parent: adding it to a layout that belongs to the dialog hands it over, and
// the dialog then deletes it.
QPushButton* botao(const QString& texto, const QString& nome) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nome);
    b->setMinimumHeight(52);  // finger-sized
    b->setMinimumWidth(130);
    QFont f = b->font();
    f.setPointSize(13);
    f.setBold(true);
    b->setFont(f);
    return b;
}

QLabel* valor(const QString& nome) {
    auto* l = new QLabel(reais(0));
    l->setObjectName(nome);
    QFont f = l->font();
    f.setPointSize(15);
    f.setBold(true);
    l->setFont(f);
    return l;
}

}  // namespace

// Database errors met while building are shown and do not stop the dialog from opening. FIdVenda
// is set before any of the queries, which all take it.
TfrmControleMesaPagAntecipado::TfrmControleMesaPagAntecipado(QWidget* owner, bool aModoTouch, int id_venda)
    : QDialog(owner), FIdVenda(id_venda), modo_touch(aModoTouch) {
    setObjectName(QStringLiteral("frmControleMesaPagAntecipado"));
    setWindowTitle(QStringLiteral("Controle de mesa - Pagamento Parcial"));
    setMinimumSize(760, 560);
    auto* raiz = new QVBoxLayout(this);

    // The label serves twice, in the header here and in the entry handed to Salva, so a failed
    // lookup falls back to the plain word "VENDA" instead of leaving it empty.
    try {
        m_rotulo = TPagamentoAntecipado::RotuloVenda(FIdVenda);
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        m_rotulo = QStringLiteral("VENDA");
    }
    lblCabecalho = new QLabel(QStringLiteral("PAGAMENTO ANTECIPADO - ") + m_rotulo);
    lblCabecalho->setObjectName(QStringLiteral("lblCabecalho"));
    lblCabecalho->setAlignment(Qt::AlignCenter);
    lblCabecalho->setStyleSheet(QStringLiteral("background: #2D3E50; color: white; padding: 8px;"));
    QFont fc = lblCabecalho->font();
    fc.setPointSize(16);
    fc.setBold(true);
    lblCabecalho->setFont(fc);
    raiz->addWidget(lblCabecalho);
    lblMesa = new QLabel(m_rotulo);
    lblMesa->setObjectName(QStringLiteral("lblMesa"));
    lblMesa->hide();

    auto* totais = new QGridLayout;
    lblValorTotal = valor(QStringLiteral("lblValorTotal"));
    lblValorPendente = valor(QStringLiteral("lblValorPendente"));
    lblTotalAntecipado = valor(QStringLiteral("lblTotalAntecipado"));
    totais->addWidget(new QLabel(QStringLiteral("Valor Total da Conta")), 0, 0);
    totais->addWidget(new QLabel(QStringLiteral("Valor Pendente")), 0, 1);
    totais->addWidget(new QLabel(QStringLiteral("Total Antecipado")), 0, 2);
    totais->addWidget(lblValorTotal, 1, 0);
    totais->addWidget(lblValorPendente, 1, 1);
    totais->addWidget(lblTotalAntecipado, 1, 2);
    raiz->addLayout(totais);

    auto* campos = new QGridLayout;
    QFont fe = font();
    fe.setPointSize(15);
    edtValor = new QLineEdit(QStringLiteral("0,00"));
    edtValor->setObjectName(QStringLiteral("edtValor"));
    edtValor->setAlignment(Qt::AlignRight);
    edtValor->setMinimumHeight(44);
    edtValor->setFont(fe);
    btnTeclado = botao(QStringLiteral("Teclado"), QStringLiteral("btnTeclado"));
    // Without focus of its own, the button does not pull the cursor out of edtValor, so opening
    // the keypad does not set off editingFinished on a half-typed value.
    btnTeclado->setFocusPolicy(Qt::NoFocus);
    btnTeclado->setMinimumWidth(90);
    cbFormaPagamento = new QComboBox;
    cbFormaPagamento->setObjectName(QStringLiteral("cbFormaPagamento"));
    cbFormaPagamento->setMinimumHeight(44);
    cbFormaPagamento->setFont(fe);
    edtObservacao = new QLineEdit;
    edtObservacao->setObjectName(QStringLiteral("edtObservacao"));
    edtObservacao->setMaxLength(1000);
    edtObservacao->setMinimumHeight(44);
    edtObservacao->setFont(fe);
    // setText moves the cursor to the end, so the position is saved and restored; otherwise typing
    // in the middle of the text would jump to its end after one letter. textEdited reports user
    // edits and not setText, so the handler does not call itself.
    connect(edtObservacao, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int pos = edtObservacao->cursorPosition();
        edtObservacao->setText(t.toUpper());
        edtObservacao->setCursorPosition(pos);
    });
    campos->addWidget(new QLabel(QStringLiteral("Valor Pago")), 0, 0);
    campos->addWidget(new QLabel(QStringLiteral("Forma de Pagamento")), 0, 2);
    campos->addWidget(edtValor, 1, 0);
    campos->addWidget(btnTeclado, 1, 1);
    campos->addWidget(cbFormaPagamento, 1, 2);
    campos->addWidget(new QLabel(QStringLiteral("Observações")), 2, 0, 1, 3);
    campos->addWidget(edtObservacao, 3, 0, 1, 3);
    campos->setColumnStretch(0, 2);
    campos->setColumnStretch(2, 3);
    raiz->addLayout(campos);

    grdHistorico = new QTableWidget(0, 5);
    grdHistorico->setObjectName(QStringLiteral("grdHistorico"));
    grdHistorico->setHorizontalHeaderLabels({QStringLiteral("Data/Hora"), QStringLiteral("Valor Pago"),
                                             QStringLiteral("Forma de Pagamento"), QStringLiteral("Observações"),
                                             QStringLiteral("[ X ]")});
    grdHistorico->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdHistorico->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdHistorico->setSelectionMode(QAbstractItemView::SingleSelection);
    grdHistorico->verticalHeader()->hide();
    grdHistorico->verticalHeader()->setDefaultSectionSize(44);
    grdHistorico->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grdHistorico->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    raiz->addWidget(grdHistorico, 1);
    lblSemPagamentos = new QLabel(QStringLiteral("Não existem pagamentos antecipados"));
    lblSemPagamentos->setObjectName(QStringLiteral("lblSemPagamentos"));
    lblSemPagamentos->setAlignment(Qt::AlignCenter);
    raiz->addWidget(lblSemPagamentos);

    auto* botoes = new QHBoxLayout;
    btnReimpressao = botao(QStringLiteral("Reimprimir"), QStringLiteral("btnReimpressao"));
    btConfirma = botao(QStringLiteral("Salvar"), QStringLiteral("btConfirma"));
    btCancela = botao(QStringLiteral("Fechar"), QStringLiteral("btCancela"));
    btConfirma->setStyleSheet(QStringLiteral("background: #27AE60; color: white;"));
    // QDialog makes its push buttons auto-default, which would let Enter press one of them. These
    // three opt out because keyPressEvent decides what Enter does.
    btConfirma->setAutoDefault(false);
    btCancela->setAutoDefault(false);
    btnReimpressao->setAutoDefault(false);
    botoes->addWidget(btnReimpressao);
    botoes->addStretch(1);
    botoes->addWidget(btCancela);
    botoes->addWidget(btConfirma);
    raiz->addLayout(botoes);

    connect(btConfirma, &QPushButton::clicked, this, &TfrmControleMesaPagAntecipado::btConfirmaClick);
    connect(btCancela, &QPushButton::clicked, this, &TfrmControleMesaPagAntecipado::btCancelaClick);
    connect(btnReimpressao, &QPushButton::clicked, this, &TfrmControleMesaPagAntecipado::btnReimpressaoClick);
    // editingFinished comes on Enter and on loss of focus, so the text is reformatted before the
    // user works on another field.
    connect(edtValor, &QLineEdit::editingFinished, this, &TfrmControleMesaPagAntecipado::NormalizaValor);
    // The keypad starts from the current text, and its result is copied back on mrOk alone.
    // Normalizing runs in both cases, since setText does not emit editingFinished.
    connect(btnTeclado, &QPushButton::clicked, this, [this] {
        if (ui::TfrmTecladoNumerico::doExibeTeclado(QStringLiteral("Valor Pago"), edtValor->text()) == Dialog::Sistema::mrOk)
            edtValor->setText(ui::TfrmTecladoNumerico::doTextoDisplay());
        NormalizaValor();
        edtValor->setFocus();
    });

    // If the forms cannot be read, the combo stays empty and btConfirmaClick passes 0 as the
    // payment form.
    try {
        m_formas = TPagAntecipadoMesa::FormasPagamento();
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    // The visible text is for_002 and the item data is for_001; btConfirmaClick reads the data
    // back as the form's id, so the position in the list carries no meaning.
    for (const TFormaPagAntecipado& f : std::as_const(m_formas)) cbFormaPagamento->addItem(f.for_002, f.for_001);
    // Has to come after the widgets are built: it fills grdHistorico and switches lblSemPagamentos
    // and btnReimpressao.
    abreHistorico();
}

// Reloads the payments and rebuilds the grid so that row i shows m_historico[i]. The list is
// emptied before the query, so a failed read leaves an empty grid, the "no payments" label and a
// disabled reprint button instead of old rows.
void TfrmControleMesaPagAntecipado::abreHistorico() {
    m_historico.clear();
    try {
        m_historico = TPagamentoAntecipado::Historico(FIdVenda);
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    grdHistorico->setRowCount(m_historico.size());
    for (int i = 0; i < m_historico.size(); ++i) {
        const THistoricoAntecipado& h = m_historico[i];
        // The grid takes ownership of the item, and setItem replaces and deletes the one a
        // previous load left in the cell.
        auto texto = [&](int c, const QString& t, Qt::Alignment a = Qt::AlignLeft) {
            auto* it = new QTableWidgetItem(t);
            it->setTextAlignment(a | Qt::AlignVCenter);
            grdHistorico->setItem(i, c, it);
        };
        texto(0, h.Data.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
        texto(1, FormataValor(h.Valor), Qt::AlignRight);
        texto(2, h.Forma);
        texto(3, h.Obs);
        auto* x = new QPushButton(QStringLiteral("[ X ]"));
        x->setObjectName(QStringLiteral("btnExcluir%1").arg(i));
        x->setMinimumSize(64, 40);
        x->setStyleSheet(QStringLiteral("color: #C0392B; font-weight: bold;"));
        // The button keeps the row number, not the payment. That holds because a reload replaces
        // the list and the buttons together; sorting the grid or changing m_historico alone would
        // make a button delete another payment.
        connect(x, &QPushButton::clicked, this, [this, i] { ExcluiPagamento(i); });
        grdHistorico->setCellWidget(i, 4, x);
    }
    // Makes the last loaded payment the current row, which is what btnReimpressaoClick prints when
    // the user has picked nothing else.
    if (!m_historico.isEmpty()) grdHistorico->selectRow(m_historico.size() - 1);
    lblSemPagamentos->setVisible(m_historico.isEmpty());
    btnReimpressao->setEnabled(!m_historico.isEmpty());
}

// The two account values are public fields filled after construction, so they can be put in the
// labels here but not in the constructor. The advance total is queried again on each show; if that
// fails, it is displayed as zero and the dialog goes on.
void TfrmControleMesaPagAntecipado::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (cbFormaPagamento->count() > 0) cbFormaPagamento->setCurrentIndex(0);
    lblValorTotal->setText(reais(fValorTotal));
    lblValorPendente->setText(reais(fValorPendente));
    double antecipado = 0;
    try {
        antecipado = TdmTotais::doSomaPagamentoAntecipado(FIdVenda);
    } catch (const Exception&) {
    }
    lblTotalAntecipado->setText(reais(antecipado));
    btnReimpressao->setEnabled(!m_historico.isEmpty());
    edtValor->setFocus();
    edtValor->selectAll();
}

// Escape is routed through btCancelaClick so that Tag is reset along with the rejection. Enter
// typed in a line edit arrives here because QLineEdit passes the key on to its parent after
// emitting editingFinished.
void TfrmControleMesaPagAntecipado::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        btCancelaClick();
        return;
    }
    // Enter steps value -> form -> observation -> "Salvar", one field per key.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (edtValor->hasFocus()) cbFormaPagamento->setFocus();
        else if (cbFormaPagamento->hasFocus()) edtObservacao->setFocus();
        else if (edtObservacao->hasFocus()) btConfirmaClick();
        else QDialog::keyPressEvent(e);
        return;
    }
    QDialog::keyPressEvent(e);
}

// Parses the text and writes the parsed number back, so the user sees the amount that will be
// used. btConfirmaClick parses this rewritten text again, which keeps the saved value equal to the
// displayed one.
void TfrmControleMesaPagAntecipado::NormalizaValor() {
    edtValor->setText(FormataValor(TPagAntecipadoMesa::NormalizaValor(edtValor->text())));
}

// Saves the payment and closes the dialog once Salva answers Salvo. The field is normalized first,
// because the method can also be called directly, without edtValor having lost focus.
void TfrmControleMesaPagAntecipado::btConfirmaClick() {
    NormalizaValor();
    TEntradaPagAntecipado e;
    e.IdVenda = FIdVenda;
    e.RotuloVenda = m_rotulo;
    e.Valor = TPagAntecipadoMesa::NormalizaValor(edtValor->text());
    // currentIndex is -1 while no form is selected, as with an empty list; 0 then stands for "no
    // form".
    e.IdFormaPagamento = cbFormaPagamento->currentIndex() >= 0 ? cbFormaPagamento->currentData().toInt() : 0;
    e.Observacao = edtObservacao->text();
    e.fValorTotal = fValorTotal;
    vendas::TPagamentoAntecipadoGravado g;
    // Salva fills g with the data of the stored payment and may call the lambda with a queue
    // number to print the card receipt. The lambda shows a print error itself, so that the error
    // does not travel back into Salva in the middle of saving.
    const auto r = TPagAntecipadoMesa::Salva(e, m_formas, g, [](int fila) {
        try {
            TImpressaoEscPos::New()->DoImprimeComprovanteTef(fila, TPagAntecipadoMesa::CodigoImpressoraCaixa());
        } catch (const Exception& ex) {
            TDialog::Danger(QStringLiteral("ERRO DE IMPRESSÃO"), ex.message());
        }
    });
    switch (r) {
    case TPagAntecipadoMesa::TResultado::FocoValor:
        edtValor->setFocus();
        edtValor->selectAll();
        return;
    case TPagAntecipadoMesa::TResultado::FocoForma:
        cbFormaPagamento->setFocus();
        return;
    case TPagAntecipadoMesa::TResultado::Fica:
        return;
    case TPagAntecipadoMesa::TResultado::Salvo:
        break;
    }
    // Reload before printing: the report route of ImprimeComprovante looks the payment up in
    // m_historico, where the new one would otherwise be missing.
    abreHistorico();
    if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja imprimir o recibo do pagamento ?")) ==
        Dialog::Sistema::mrYes)
        ImprimeComprovante(DadosSessao().iIDCaixa, g.ItemCaixa);
    Tag = 1;
    accept();
}

void TfrmControleMesaPagAntecipado::btCancelaClick() {
    Tag = 0;
    reject();
}

int TfrmControleMesaPagAntecipado::RetornaIdPagamento(int id_venda, int aItem, int aIdCaixa) {
    try {
        return TPagamentoAntecipado::RetornaIdPagamento(id_venda, aItem, aIdCaixa);
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return 0;
    }
}

// Prints by one of two routes. ESC/POS mode needs just the payment's id, looked up in the
// database; the report route needs the whole history record and searches m_historico for the shift
// and entry. If no record matches, nothing is printed and no message appears.
void TfrmControleMesaPagAntecipado::ImprimeComprovante(int aIdCaixa, int aItem) {
    if (IsDmCriado() && dm().FDadosEmpresa.ModoEscpos) {
        try {
            // RetornaIdPagamento takes the entry before the shift, the reverse of this method's
            // own parameters. Both are int, so the compiler would not notice a swap.
            TImpressaoEscPos::New()->DoImprimePagamentoAnteciado(RetornaIdPagamento(FIdVenda, aItem, aIdCaixa), FIdVenda,
                                                                 TPagAntecipadoMesa::CodigoImpressoraCaixa());
        } catch (const EAbort&) {
            throw;
        } catch (const Exception& e) {
            TDialog::Danger(QStringLiteral("ERRO DE IMPRESSÃO"), e.message());
        }
        return;
    }
    for (const THistoricoAntecipado& h : std::as_const(m_historico))
        if (h.IdCaixa == aIdCaixa && h.Item == aItem) {
            try {
                TPagAntecipadoMesa::ImprimeComprovanteRelatorio(FIdVenda, h);
            } catch (const EAbort&) {
                throw;
            } catch (const Exception& e) {
                TDialog::Danger(QStringLiteral("ERRO DE IMPRESSÃO"), e.message());
            }
            return;
        }
}

void TfrmControleMesaPagAntecipado::btnReimpressaoClick() {
    const int linha = grdHistorico->currentRow();
    // currentRow is -1 when the grid has no current cell.
    if (linha < 0 || linha >= m_historico.size()) return;
    ImprimeComprovante(m_historico[linha].IdCaixa, m_historico[linha].Item);
}

void TfrmControleMesaPagAntecipado::ExcluiPagamento(int linha) {
    if (linha < 0 || linha >= m_historico.size()) return;
    // A false result means the payment was not deleted, and the dialog stays open with its list
    // unchanged.
    if (!TPagAntecipadoMesa::Exclui(FIdVenda, m_historico[linha])) return;
    abreHistorico();
    // Deleting closes with accept() like saving does, so a caller that must tell them apart has to
    // read Tag, not the dialog result.
    Tag = 0;
    accept();
}

// ---- the board's F10 ----

void TfrmControleMesa::acPagamentoAntecipadoExecute() {
    const TLinhaMesa* l = Atual();
    if (!l || l->IdVenda() == 0) return;
    {
        // The amounts have to be set before the dialog is shown, since showEvent copies them into
        // the labels. ExibePagAntecipado, when set, takes the place of exec(). The inner block
        // destroys the dialog before the board is refreshed.
        TfrmControleMesaPagAntecipado f(this, false, l->IdVenda());
        f.fValorTotal = l->valor_venda;
        f.fValorPendente = l->valor_pendente;
        if (ExibePagAntecipado) ExibePagAntecipado(f);
        else f.exec();
    }
    // Refreshes whatever the outcome was, as the dialog's result is not examined. l is not used
    // after this call.
    AtualizaTela();
    edtNumero->clear();
    if (edtNumero->isVisible() && edtNumero->isEnabled()) edtNumero->setFocus();
}

}  // namespace zunfo::mesas
