/*
 * Runs the dialog that records a manual stock entry or exit for a product or an ingredient, and
 * the button that zeroes the quantities of the chosen type. The item comes either from a code,
 * typed or picked in a lookup, which SaiCodigo resolves, or from an id given to the constructor,
 * which locks the item and closes the dialog after one movement. Two members tie the steps
 * together: id_produto holds the resolved item and tipo_item_mov its type letter, M or C. Confirma
 * copies both, with the field values, into a TMovimentoManual that must pass Valida before Posta
 * receives it.
 */
#include "registry/forms/uFrmMovimentoEstoque.h"

#include "cash/forms/uContasPagarForms.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uDmConsultas.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "registry/forms/uCamposCatalogo.h"
#include "registry/uMovimentoEstoque.h"
#include "ui/uAberturaTela.h"
#include "ui/uBuscaRegistro.h"
#include "ui/uFormHelpers.h"
#include "ui/uSenhaTecnico.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zunfo::registry {

using Dialog::Sistema::TDialog;

// Builds the lookup without running it; the caller runs exec and then reads Tag and valor_retorno,
// as BuscaItem does. Columns and captions pair up by position, query column 1 with Código through
// column 6 with Preço, so a change to SqlBuscaProduto has to keep them in step. The company filter
// is taken from the session at the moment of the call.
std::unique_ptr<ui::TfrmBuscaRegistro> BuscaProdutoEstoque(QWidget* dono) {
    return std::make_unique<ui::TfrmBuscaRegistro>(
        dono, TMovimentoEstoque::SqlBuscaProduto(), QList<int>{1, 2, 3, 4, 5, 6},
        QStringList{QStringLiteral("Código"), QStringLiteral("Produto"), QStringLiteral("Categoria"),
                    QStringLiteral("Qtd. Estoque"), QStringLiteral("Unidade"), QStringLiteral("Preço")},
        1, 1, TMovimentoEstoque::FiltroBuscaProduto(DadosSessao().iEmp), 800, 500, false);
}

TfrmMovimentoEstoque::TfrmMovimentoEstoque(QWidget* sender, int id_prod, const QString& tipo) : ui::TfrmModelo(sender) {
    setObjectName(QStringLiteral("frmMovimentoEstoque"));
    setWindowTitle(QStringLiteral("Movimento de Estoque"));
    // The right is checked ahead of the widgets and database reads below, so a refusal costs
    // neither.
    TServicosMenu::VerificaPermissaoAcesso(DadosSessao().bAlteracaoEstoque);
    tipo_item_mov = tipo.trimmed().toUpper();
    // A new prompt is created on each call and just mrOk counts as granted; with another result
    // LimparEstoque returns before it asks or changes anything. The lambda captures this, so a
    // copy of it must not outlive the dialog.
    SenhaTecnico = [this] {
        ui::TfrmSenhaTecnico senha(this);
        senha.lblTitulo->setText(QStringLiteral("LIMPAR ESTOQUE"));
        return senha.exec() == Dialog::Sistema::mrOk;
    };

    auto* lay = new QVBoxLayout(pnPrincipal);
    lbTitulo = new QLabel(pnPrincipal);
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    lbTitulo->setAlignment(Qt::AlignCenter);
    QFont ft = lbTitulo->font();
    ft.setPixelSize(20);
    ft.setBold(true);
    lbTitulo->setFont(ft);
    lay->addWidget(lbTitulo);

    auto* topo = new QHBoxLayout;
    lbUsuario = new QLabel(DadosSessao().sUsuario, pnPrincipal);
    lbUsuario->setObjectName(QStringLiteral("lbUsuario"));
    lbData = new QLabel(Clock::Now().toString(QStringLiteral("dd/MM/yyyy hh:mm")), pnPrincipal);
    lbData->setObjectName(QStringLiteral("lbData"));
    topo->addWidget(new QLabel(QStringLiteral("Usuário:"), pnPrincipal));
    topo->addWidget(lbUsuario, 1);
    topo->addWidget(new QLabel(QStringLiteral("Data:"), pnPrincipal));
    topo->addWidget(lbData);
    lay->addLayout(topo);

    auto* grupos = new QHBoxLayout;
    rgTipoItem = new QGroupBox(QStringLiteral("Tipo de Movimento"), pnPrincipal);
    rgTipoItem->setObjectName(QStringLiteral("rgTipoItem"));
    auto* lt = new QHBoxLayout(rgTipoItem);
    rbProduto = new QRadioButton(QStringLiteral("PRODUTO"), rgTipoItem);
    rbProduto->setObjectName(QStringLiteral("rbProduto"));
    rbIngrediente = new QRadioButton(QStringLiteral("INGREDIENTE"), rgTipoItem);
    rbIngrediente->setObjectName(QStringLiteral("rbIngrediente"));
    lt->addWidget(rbProduto);
    lt->addWidget(rbIngrediente);
    rgDestino = new QGroupBox(QStringLiteral("Destino da Movimentação"), pnPrincipal);
    rgDestino->setObjectName(QStringLiteral("rgDestino"));
    auto* ld = new QHBoxLayout(rgDestino);
    rbEntrada = new QRadioButton(QStringLiteral("ENTRADA"), rgDestino);
    rbEntrada->setObjectName(QStringLiteral("rbEntrada"));
    rbSaida = new QRadioButton(QStringLiteral("SAÍDA"), rgDestino);
    rbSaida->setObjectName(QStringLiteral("rbSaida"));
    ld->addWidget(rbEntrada);
    ld->addWidget(rbSaida);
    grupos->addWidget(rgTipoItem);
    grupos->addWidget(rgDestino);
    lay->addLayout(grupos);

    auto* g = new QGridLayout;
    lbCodigo = new QLabel(pnPrincipal);
    lbCodigo->setObjectName(QStringLiteral("lbCodigo"));
    edtCodigo = new QLineEdit(pnPrincipal);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setMinimumHeight(34);
    btnBuscaItem = CriaLupa("btnBuscaItem", QStringLiteral("Inserir item [F2]"));
    lbDescricao = new QLabel(pnPrincipal);
    lbDescricao->setObjectName(QStringLiteral("lbDescricao"));
    QFont fd = lbDescricao->font();
    fd.setBold(true);
    lbDescricao->setFont(fd);
    g->addWidget(lbCodigo, 0, 0, 1, 2);
    g->addWidget(edtCodigo, 1, 0);
    g->addWidget(btnBuscaItem, 1, 1);
    g->addWidget(lbDescricao, 1, 2, 1, 3);

    edtQtdeAtual = CriaValor("edtQtdeAtual", 3, 999999999.0);
    // QDoubleSpinBox clamps values to its range, so the explicit negative lower bound lets a stock
    // of -5 show as -5 instead of being cut to the minimum.
    edtQtdeAtual->setRange(-999999999.0, 999999999.0);
    edtQtdeAtual->setReadOnly(true);
    edtValorCusto = CriaValor("edtValorCusto", 2, 999999999.0);
    edtQtdeMov = CriaValor("edtQtdeMov", 3, 999999999.0);
    g->addWidget(new QLabel(QStringLiteral("Qtde Atual"), pnPrincipal), 2, 0);
    g->addWidget(new QLabel(QStringLiteral("Vl. de Custo"), pnPrincipal), 2, 2);
    g->addWidget(new QLabel(QStringLiteral("Qtde Mov."), pnPrincipal), 2, 3);
    g->addWidget(edtQtdeAtual, 3, 0, 1, 2);
    g->addWidget(edtValorCusto, 3, 2);
    g->addWidget(edtQtdeMov, 3, 3);

    edtCodFornecedor = new QLineEdit(pnPrincipal);
    edtCodFornecedor->setObjectName(QStringLiteral("edtCodFornecedor"));
    edtCodFornecedor->setReadOnly(true);  // filled only by the search
    edtCodFornecedor->setMinimumHeight(34);
    btnBuscaFornecedor = CriaLupa("btnBuscaFornecedor", QStringLiteral("Pesquisar fornecedor (Ctrl+B)"));
    btnNovoFornecedor = CriaLupa("btnNovoFornecedor", QStringLiteral("Cadastrar fornecedor"));
    btnNovoFornecedor->setText(QStringLiteral("+"));
    lbFornecedor = new QLabel(pnPrincipal);
    lbFornecedor->setObjectName(QStringLiteral("lbFornecedor"));
    g->addWidget(new QLabel(QStringLiteral("Cód. Fornec. (Ctrl+B)"), pnPrincipal), 4, 0, 1, 2);
    g->addWidget(edtCodFornecedor, 5, 0);
    g->addWidget(btnBuscaFornecedor, 5, 1);
    g->addWidget(lbFornecedor, 5, 2, 1, 2);
    g->addWidget(btnNovoFornecedor, 5, 4);

    cbMotivo = new QComboBox(pnPrincipal);
    cbMotivo->setObjectName(QStringLiteral("cbMotivo"));
    cbMotivo->setEditable(true);
    cbMotivo->setInsertPolicy(QComboBox::NoInsert);
    cbMotivo->setMinimumHeight(34);
    btnMotivos = CriaLupa("btnMotivos", QStringLiteral("Cadastrar motivos"));
    btnMotivos->setText(QStringLiteral("+"));
    g->addWidget(new QLabel(QStringLiteral("Motivo da Movimentação de Estoque"), pnPrincipal), 6, 0, 1, 4);
    g->addWidget(cbMotivo, 7, 0, 1, 4);
    g->addWidget(btnMotivos, 7, 4);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(2, 1);
    g->setColumnStretch(3, 1);
    lay->addLayout(g);
    lay->addStretch(1);

    btnCancelar = CriaBotao(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"), QStringLiteral("✖"));
    btnConfirma = CriaBotao(QStringLiteral("btnConfirma"), QStringLiteral("Confirma"), QStringLiteral("✔"));
    btnLimparEstoque = CriaBotao(QStringLiteral("btnLimparEstoque"), QStringLiteral("Limpar Estoque"), QStringLiteral("⌫"));
    layBotoes->addStretch(1);
    caixa::AjustaTamanho(this, 760, 520);

    // These checks happen before the toggled signals are connected further down, so no handler
    // runs and defineTipo, limpaCampos and atualizaDestino are called by hand.
    rbEntrada->setChecked(true);
    rbProduto->setChecked(true);
    defineTipo(false);
    // defineTipo(false) has just set the letter to M, so the caller's letter is put back. Without
    // this line a call with tipo C and id_prod 7 would compute ingrediente as false below and read
    // product 7 instead of ingredient 7.
    tipo_item_mov = tipo.trimmed().toUpper();
    limpaCampos();
    // An id of 1 or more fixes the item for the life of the dialog. Disabling the widgets is not
    // enough, because F2 still reaches BuscaItem through keyPressEvent; movimento_unico makes
    // BuscaItem and SaiCodigo return at once.
    if (id_prod >= 1) {
        rbProduto->setEnabled(false);
        rbIngrediente->setEnabled(false);
        edtCodigo->setEnabled(false);
        btnBuscaItem->setEnabled(false);
        movimento_unico = true;
        const bool ingrediente = tipo_item_mov == QLatin1String("C");
        if (ingrediente) {
            rbIngrediente->setChecked(true);
            defineTipo(true);
        }
        const auto item = TMovimentoEstoque::LeItem(tipo_item_mov, id_prod);
        if (!item) {
            TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Item não encontrado !"));
            // Throwing from the constructor leaves the caller without an object, while the base
            // class destructor still runs and Qt deletes the child widgets with it.
            throw EAbort();
        }
        mostraItem(item->Id, item->Codigo, item->Descricao, item->Estoque, item->Custo);
    }
    carregaMotivos();
    atualizaDestino();

    // Wraps a member function in a slot that runs through ui::ExecutaManipulador, the same route
    // keyPressEvent uses for its shortcuts.
    const auto executa = [this](void (TfrmMovimentoEstoque::*acao)()) {
        return [this, acao] { ui::ExecutaManipulador([this, acao] { (this->*acao)(); }); };
    };
    // One change of type emits toggled from both radio buttons. Testing on lets just the newly
    // checked one act, so the fields are reset once per change.
    connect(rbProduto, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !movimento_unico) {
            defineTipo(false);
            limpaCampos();
        }
    });
    connect(rbIngrediente, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !movimento_unico) {
            defineTipo(true);
            limpaCampos();
        }
    });
    // Listening to rbEntrada alone covers both directions, since it emits toggled when checked and
    // again when SAÍDA unchecks it.
    connect(rbEntrada, &QRadioButton::toggled, this, [this] { atualizaDestino(); });
    connect(edtCodigo, &QLineEdit::editingFinished, this, executa(&TfrmMovimentoEstoque::SaiCodigo));
    connect(btnBuscaItem, &QToolButton::clicked, this, executa(&TfrmMovimentoEstoque::BuscaItem));
    connect(btnBuscaFornecedor, &QToolButton::clicked, this, executa(&TfrmMovimentoEstoque::BuscaFornecedor));
    connect(btnNovoFornecedor, &QToolButton::clicked, this,
            [this] { ui::AbreTela(QStringLiteral("TfrmDetalheFornecedor"), this, {0}); });
    // The list is read again once the other screen returns, so a motive added there can be picked
    // at once.
    connect(btnMotivos, &QToolButton::clicked, this, [this] {
        ui::AbreTela(QStringLiteral("TfrmTipoDescontoCancelamento"), this);
        carregaMotivos();
    });
    connect(btnConfirma, &QPushButton::clicked, this, executa(&TfrmMovimentoEstoque::Confirma));
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnLimparEstoque, &QPushButton::clicked, this, executa(&TfrmMovimentoEstoque::LimparEstoque));
}

// The letter set here is passed on to the lookups, the posting and the wipe, so it has to change
// together with the title and the caption of the code field.
void TfrmMovimentoEstoque::defineTipo(bool ingrediente) {
    tipo_item_mov = ingrediente ? QStringLiteral("C") : QStringLiteral("M");
    lbTitulo->setText(ingrediente ? QStringLiteral("MOVIMENTO DE ESTOQUE - INGREDIENTE")
                                  : QStringLiteral("MOVIMENTO DE ESTOQUE - PRODUTO"));
    lbCodigo->setText(ingrediente ? QStringLiteral("Cód. Ingrediente") : QStringLiteral("Código ou GTIN Produto"));
}

// Resets the widgets for another movement, with a suggested quantity of 1. The motive is kept,
// which helps when several movements share it. isVisible is false while the constructor runs, so
// focus is not requested then.
void TfrmMovimentoEstoque::limpaCampos() {
    edtCodigo->clear();
    edtCodFornecedor->clear();
    lbDescricao->clear();
    lbFornecedor->clear();
    edtQtdeMov->setValue(1);
    edtQtdeAtual->setValue(0);
    edtValorCusto->setValue(0);
    if (edtCodigo->isEnabled() && isVisible()) edtCodigo->setFocus();
}

// Cost and supplier can be edited for an entry alone. Disabling them does not clear them: Confirma
// still copies both values for an exit, with Entrada false.
void TfrmMovimentoEstoque::atualizaDestino() {
    const bool entrada = rbEntrada->isChecked();
    edtValorCusto->setEnabled(entrada);
    edtCodFornecedor->setEnabled(entrada);
    btnBuscaFornecedor->setEnabled(entrada);
}

// Clearing the combo also clears its edit text, and filling an empty combo selects the first
// motive. The text is therefore saved first and restored last: a half-typed motive survives, and
// the first load, with nothing typed, starts blank.
void TfrmMovimentoEstoque::carregaMotivos() {
    const QString atual = cbMotivo->currentText();
    cbMotivo->clear();
    cbMotivo->addItems(TMovimentoEstoque::Motivos());
    cbMotivo->setEditText(atual);
}

void TfrmMovimentoEstoque::mostraItem(int id, const QString& codigo, const QString& descricao, double estoque,
                                      double custo) {
    id_produto = id;
    edtCodigo->setText(codigo);
    lbDescricao->setText(descricao);
    edtQtdeAtual->setValue(estoque);
    edtValorCusto->setValue(custo);
}

// Resolves the typed code under the current type letter and loads the item. Empty or unknown text
// sets id_produto to 0, so a previous item cannot be posted under a code that failed; the unknown
// text itself stays in the field to be corrected.
void TfrmMovimentoEstoque::SaiCodigo() {
    if (movimento_unico) return;
    const QString texto = edtCodigo->text().trimmed();
    const auto limpa = [this] {
        edtQtdeAtual->setValue(0);
        edtValorCusto->setValue(0);
        lbDescricao->clear();
        id_produto = 0;
    };
    if (texto.isEmpty()) {
        limpa();
        return;
    }
    const auto item = TMovimentoEstoque::BuscaItem(tipo_item_mov, texto);
    if (!item) {
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Produto não encontrado !"));
        limpa();
        return;
    }
    id_produto = item->Id;
    lbDescricao->setText(item->Descricao);
    edtQtdeAtual->setValue(item->Estoque);
    edtValorCusto->setValue(item->Custo);
}

void TfrmMovimentoEstoque::BuscaItem() {
    if (movimento_unico) return;
    const int emp = DadosSessao().iEmp;
    const bool ingrediente = tipo_item_mov == QLatin1String("C");
    std::unique_ptr<ui::TfrmBuscaRegistro> busca;
    if (ingrediente) {
        busca = std::make_unique<ui::TfrmBuscaRegistro>(
            this, TMovimentoEstoque::SqlBuscaIngrediente(), QList<int>{0, 1, 2, 3, 4, 5},
            QStringList{QStringLiteral("Código"), QStringLiteral("Item"), QStringLiteral("Unidade"),
                        QStringLiteral("Valor Custo"), QStringLiteral("Qtde. Estoque"), QStringLiteral("Estoque Min.")},
            0, 1, TMovimentoEstoque::FiltroBuscaIngrediente(emp), 0, 0, false);
    } else {
        busca = BuscaProdutoEstoque(this);
    }
    busca->exec();
    // setText does not emit editingFinished, so SaiCodigo is called explicitly. It runs after a
    // cancelled lookup too, and then resolves again whatever the field already held.
    if (busca->Tag == 1) edtCodigo->setText(busca->valor_retorno.toString());
    SaiCodigo();
    if (rbEntrada->isChecked())
        btnBuscaFornecedor->setFocus();
    else
        edtQtdeMov->setFocus();
}

// Ctrl+B arrives here even when the button is disabled, hence the test for an entry.
void TfrmMovimentoEstoque::BuscaFornecedor() {
    if (!rbEntrada->isChecked()) return;
    const QString antes = edtCodFornecedor->text();
    edtCodFornecedor->clear();
    caixa::BuscaFornecedor(this, edtCodFornecedor);
    // An empty field after the search means no supplier was chosen. If 12 was there before, the
    // code goes on to saiFornecedor, which reads the empty text as 0 and blanks the name, so
    // leaving the search without a choice removes the earlier supplier.
    if (edtCodFornecedor->text().isEmpty() && antes.isEmpty()) {
        lbFornecedor->clear();
        return;
    }
    saiFornecedor();
}

// toInt gives 0 for empty or non-numeric text, and then the name is blanked without a query.
void TfrmMovimentoEstoque::saiFornecedor() {
    const int id = edtCodFornecedor->text().trimmed().toInt();
    lbFornecedor->setText(id > 0 ? TdmConsultas::doConsultaDescricaoFornecedor(id) : QString());
}

void TfrmMovimentoEstoque::Confirma() {
    TMovimentoManual m;
    m.TipoItem = tipo_item_mov;
    m.IdItem = id_produto;
    m.Entrada = rbEntrada->isChecked();
    m.Qtde = edtQtdeMov->value();
    m.Custo = edtValorCusto->value();
    m.IdFornecedor = edtCodFornecedor->text().trimmed().toInt();
    m.Motivo = cbMotivo->currentText();
    m.IdUsuario = DadosSessao().iUsuario;
    // Valida returns the text of the refusal, or nothing when the movement is acceptable. Focus
    // then goes to the code when no item is loaded, otherwise to the quantity, and the fields keep
    // their values.
    if (const auto recusa = TMovimentoEstoque::Valida(m)) {
        TDialog::Warning(QStringLiteral("ALERTA"), *recusa);
        (m.IdItem == 0 ? static_cast<QWidget*>(edtCodigo) : edtQtdeMov)->setFocus();
        return;
    }
    // An exception from Posta leaves Confirma at this point, so the dialog neither closes nor
    // clears and the typed data remains.
    TMovimentoEstoque::Posta(m);
    if (movimento_unico) {
        accept();
        return;
    }
    TDialog::Success(QStringLiteral("FINALIZADO COM SUCESSO"), QStringLiteral("Movimentação inserida com sucesso !"));
    // limpaCampos empties widgets but leaves id_produto alone. Without this reset a second
    // Confirma would carry the item just posted, with the quantity back at 1.
    id_produto = 0;
    limpaCampos();
}

// Applies to the whole company for the current type letter, not to the loaded item. The technician
// access comes first, then the confirmation, and an empty SenhaTecnico counts as a refusal.
void TfrmMovimentoEstoque::LimparEstoque() {
    if (!SenhaTecnico || !SenhaTecnico()) return;
    const bool ingrediente = tipo_item_mov == QLatin1String("C");
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"),
                                ingrediente
                                    ? QStringLiteral("Deseja Limpar as Quantidades em Estoque de Todos os Ingredientes ?")
                                    : QStringLiteral("Deseja Limpar as Quantidades em Estoque de Todos os Produtos ?")) !=
        Dialog::Sistema::mrYes)
        return;
    // The error is shown here and the method returns, so the success message and the zeroed field
    // appear just after a completed wipe.
    try {
        TMovimentoEstoque::LimpaEstoque(tipo_item_mov, DadosSessao().iEmp);
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return;
    }
    TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Quantidades Zeradas com sucesso !"));
    // Brings the displayed quantity in line with the wipe without reading the item again.
    if (id_produto > 0) edtQtdeAtual->setValue(0);
}

void TfrmMovimentoEstoque::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F2) {
        ui::ExecutaManipulador([this] { BuscaItem(); });
        return;
    }
    if (e->key() == Qt::Key_B && (e->modifiers() & Qt::ControlModifier)) {
        ui::ExecutaManipulador([this] { BuscaFornecedor(); });
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // In an editable combo the focus may be on the combo or on the line edit inside it, so
        // both are tested. Enter on this last field confirms the movement; elsewhere
        // AvancaComEnter gets the key first.
        if (cbMotivo->isAncestorOf(focusWidget()) || focusWidget() == cbMotivo) {
            ui::ExecutaManipulador([this] { Confirma(); });
            return;
        }
        if (caixa::AvancaComEnter(this, e)) return;
    }
    ui::TfrmModelo::keyPressEvent(e);
}

}  // namespace zunfo::registry
