/*
 * Moves chosen lines of one sale, whole or in part, to another table or tab. The constructor
 * checks the transfer right and builds the widgets; the data is loaded by Carrega when the dialog
 * is first shown, which gives the caller time to set fTelaMesaComanda. Grid rows run parallel to
 * m_itens, m_qtdeAtual and m_totalAtual, and the entries of cbDestino to m_destinos, so the order
 * of neither may change alone. Saving collects the ticked rows, asks for confirmation and hands a
 * single request to TMovimentoMesa::doTransfere. After success Tag is 1 and Destino holds the
 * place and sale that received the lines.
 */
#include "tables/forms/uControleMesaJuntarTransferir.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uDm.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "core/uFuncoes.h"
#include "core/uArredondamento.h"
#include "tables/forms/uPecasMovimento.h"
#include "tables/uControleMesaDados.h"
#include "tables/uSqlMesas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zunfo::mesas {

using Dialog::Sistema::TDialog;

namespace {

QString dinheiro(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }
// Brazilian format with three decimals: 1.5 is shown as "1,500".
QString quantidade(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 3); }
// A quantity as typed: "2", "1,5" or "1.5".
double leQuantidade(const QString& t, bool* ok) { return t.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(ok); }

QString nomeLugar(const QString& tipo, int numero) {
    return (tipo == QLatin1String("M") ? QStringLiteral("MESA ") : QStringLiteral("COMANDA ")) + QString::number(numero);
}

// Grid column numbers, in the same order as the headers passed to pecas::Grade.
enum Coluna { cMarcar, cProduto, cQuantidade, cTotal };

}  // namespace

// Throws EAbort, after a message, when the given user has no transfer right, so the caller must be
// ready for construction to fail. A user id above zero is checked in the database; with 0 the
// right of the session user is checked instead.
TfrmControleMesaJuntarTransferir::TfrmControleMesaJuntarTransferir(QWidget* owner, int aIdVenda, int aNumeroMesaComanda,
                                                                   int aModoTela, int aIdUsuarioTransferencia)
    : QDialog(owner) {
    const Projeto& s = DadosSessao();
    if (aIdUsuarioTransferencia > 0) {
        QSqlQuery q = Roda(QStringLiteral("SELECT COALESCE(b_transferencia_mesa, false) FROM usuarios WHERE usu_001 = ?"),
                           {aIdUsuarioTransferencia});
        // A missing user row is refused in the same way as a user without the right.
        if (!q.next() || !q.value(0).toBool()) {
            TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Acesso negado para o usuário %1!").arg(s.sUsuario));
            throw EAbort();
        }
        // The user who authorised the move is kept, so that the request can carry this id beside
        // the session's.
        m_usuario = aIdUsuarioTransferencia;
    } else {
        TServicosMenu::VerificaPermissaoAcesso(s.bTransferenciaMesa);
        m_usuario = s.iUsuario;
    }
    gModoTela = aModoTela;
    id_venda = aIdVenda;
    nro_mesa = aNumeroMesaComanda;

    setObjectName(QStringLiteral("frmControleMesaJuntarTransferir"));
    setWindowTitle(QStringLiteral("Controle de Transferência"));
    resize(760, 600);
    auto* raiz = new QVBoxLayout(this);
    lblTitulo = pecas::Rotulo("lblTitulo", QStringLiteral("TRANSFERÊNCIA DE ITENS"),
                              QStringLiteral("font-size: 18pt; font-weight: bold; padding: 6px;"));
    lblTitulo->setAlignment(Qt::AlignCenter);
    raiz->addWidget(lblTitulo);

    auto* topo = new QHBoxLayout;
    auto* gbOrigem = new QGroupBox(QStringLiteral("Origem"));
    auto* lo = new QVBoxLayout(gbOrigem);
    lblOrigem = pecas::Rotulo("lblOrigem", QString(), pecas::kEstiloNumero);
    lblValorOrigem = pecas::Rotulo("lblValorOrigem");
    lo->addWidget(lblOrigem);
    lo->addWidget(lblValorOrigem);
    topo->addWidget(gbOrigem, 1);

    auto* gbDestino = new QGroupBox(QStringLiteral("Destino"));
    auto* ld = new QVBoxLayout(gbDestino);
    cbDestino = new QComboBox;
    cbDestino->setObjectName(QStringLiteral("cbDestino"));
    cbDestino->setMinimumHeight(40);
    lblValorDestino = pecas::Rotulo("lblValorDestino", QStringLiteral("Valor Atual: "));
    ld->addWidget(cbDestino);
    ld->addWidget(lblValorDestino);
    topo->addWidget(gbDestino, 2);

    auto* gbFiltros = new QGroupBox(QStringLiteral("Filtros"));
    auto* lf = new QVBoxLayout(gbFiltros);
    rbLivres = new QRadioButton(QStringLiteral("Mesas LIVRES"));
    rbLivres->setObjectName(QStringLiteral("rbLivres"));
    rbOcupadas = new QRadioButton(QStringLiteral("Mesas/Comandas OCUPADAS"));
    rbOcupadas->setObjectName(QStringLiteral("rbOcupadas"));
    lf->addWidget(rbLivres);
    lf->addWidget(rbOcupadas);
    topo->addWidget(gbFiltros, 1);
    raiz->addLayout(topo);

    auto* marcas = new QHBoxLayout;
    chkPagamentosAntecipados = new QCheckBox(QStringLiteral("Transferir Pagamentos Antecipados"));
    chkPagamentosAntecipados->setObjectName(QStringLiteral("chkPagamentosAntecipados"));
    chkMarcarTodos = new QCheckBox(QStringLiteral("Marcar Todos"));
    chkMarcarTodos->setObjectName(QStringLiteral("chkMarcarTodos"));
    chkMarcarTodos->setChecked(true);
    marcas->addWidget(chkPagamentosAntecipados);
    marcas->addStretch();
    marcas->addWidget(chkMarcarTodos);
    raiz->addLayout(marcas);

    grdItens = pecas::Grade("grdItens", {QStringLiteral("Marcar"), QStringLiteral("Produto"), QStringLiteral("Quantidade"),
                                         QStringLiteral("Valor Total")}, cProduto);
    raiz->addWidget(grdItens, 1);
    lblSemItens = pecas::Vazio("lblSemItens", QStringLiteral("Não existem itens"));
    raiz->addWidget(lblSemItens);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btnSalvar = pecas::Botao("btnSalvar", QStringLiteral("Salvar"), 140, 48);
    // Stays disabled until a destination is chosen; destinoMudou switches it.
    btnSalvar->setEnabled(false);
    btnCancelar = pecas::Botao("btnCancelar", QStringLiteral("Cancelar"), 140, 48);
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnCancelar);
    raiz->addLayout(botoes);

    (gModoTela == 1 ? rbLivres : rbOcupadas)->setChecked(true);
    // Connected after the initial setChecked, so choosing the starting filter loads nothing yet.
    // Switching filters makes both buttons emit toggled, and the test on the flag lets only the
    // newly checked one reload the list.
    connect(rbLivres, &QRadioButton::toggled, this, [this](bool on) {
        if (on) CarregaDestinos();
    });
    connect(rbOcupadas, &QRadioButton::toggled, this, [this](bool on) {
        if (on) CarregaDestinos();
    });
    connect(cbDestino, &QComboBox::currentIndexChanged, this, &TfrmControleMesaJuntarTransferir::destinoMudou);
    // Ticks or clears all rows at once. Each change also emits itemChanged, which the handler
    // below ignores because it only looks at the quantity column.
    connect(chkMarcarTodos, &QCheckBox::toggled, this, [this](bool on) {
        for (int r = 0; r < grdItens->rowCount(); ++r)
            grdItens->item(r, cMarcar)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    });
    connect(grdItens, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (i->column() == cQuantidade) quantidadeMudou(i->row());
    });
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmControleMesaJuntarTransferir::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        Tag = 0;
        reject();
    });
}

// Loads the data on the first showing only. A call to Carrega before that also sets m_carregado,
// so the lists are not loaded twice.
void TfrmControleMesaJuntarTransferir::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_carregado) return;
    m_carregado = true;
    // reject() is left to the next turn of the event loop, because the dialog is still in the
    // middle of being shown here.
    if (!Carrega()) QTimer::singleShot(0, this, &QDialog::reject);
}

void TfrmControleMesaJuntarTransferir::keyPressEvent(QKeyEvent* event) {
    // Enter moves to the next field. QDialog would otherwise use it to press the default button,
    // which could start the save while a value is being typed.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Refills the destinations for the chosen filter and clears the selection. Without a board
// interface it assumes a table with the number given to the constructor.
void TfrmControleMesaJuntarTransferir::CarregaDestinos() {
    const QString tipo = fTelaMesaComanda ? fTelaMesaComanda->TipoVendaAtual() : QStringLiteral("M");
    const int numero = fTelaMesaComanda ? fTelaMesaComanda->NumeroAtual() : nro_mesa;
    const bool mesa = tipo == QLatin1String("M");
    // The origin's number goes into the table or the tab argument, and the other one is 0. For tab
    // 12 the last two arguments are 0 and 12.
    m_destinos = TMovimentoMesa::doDestinos(rbLivres->isChecked() ? 4 : 8, mesa ? numero : 0, mesa ? 0 : numero);
    // Signals are blocked because clearing and filling the combo box would call destinoMudou for
    // passing selections; it is called once by hand at the end.
    QSignalBlocker b(cbDestino);
    cbDestino->clear();
    for (const TDestinoMesa& d : m_destinos) cbDestino->addItem(d.Descricao);
    // Adding the first entry to an empty combo box selects it, so the selection is removed and the
    // user has to pick a destination on purpose.
    cbDestino->setCurrentIndex(-1);
    destinoMudou();
}

// Returns false, after a message, when there is no destination or no line to move; showEvent then
// closes the dialog.
bool TfrmControleMesaJuntarTransferir::Carrega() {
    m_carregado = true;
    CarregaDestinos();
    if (m_destinos.empty()) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Não existem MESAS/COMANDAS disponíveis para essa ação !"));
        return false;
    }
    const QString tipo = fTelaMesaComanda ? fTelaMesaComanda->TipoVendaAtual() : QStringLiteral("M");
    lblOrigem->setText(nomeLugar(tipo, nro_mesa));
    lblValorOrigem->setText(QStringLiteral("Valor: ") +
                            dinheiro(fTelaMesaComanda ? fTelaMesaComanda->ValorAtual() : 0.0));
    const QList<TItemMesa> itens = TControleMesaDados::doItensPedido(id_venda, DadosSessao().iEmp, 0, false);
    // Keeps itemChanged from calling quantidadeMudou on rows that are only half built.
    const QSignalBlocker b(grdItens);
    grdItens->setRowCount(0);
    m_qtdeAtual.clear();
    m_totalAtual.clear();
    m_itens.clear();
    for (const TItemMesa& i : itens) {
        const int r = grdItens->rowCount();
        grdItens->insertRow(r);
        grdItens->setItem(r, cMarcar, pecas::Marca(true));
        auto* produto = new QTableWidgetItem(i.descricao);
        produto->setFlags(Qt::ItemIsEnabled);
        grdItens->setItem(r, cProduto, produto);
        grdItens->setItem(r, cQuantidade, new QTableWidgetItem(quantidade(i.ite_002)));
        auto* total = new QTableWidgetItem(dinheiro(i.ite_005));
        total->setFlags(Qt::ItemIsEnabled);
        total->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdItens->setItem(r, cTotal, total);
        // The original quantity, total and line id are pushed together with the row, so that a row
        // number finds all three later. The quantity also serves as the upper limit when saving.
        m_qtdeAtual.push_back(i.ite_002);
        m_totalAtual.push_back(i.ite_005);
        m_itens.push_back(i.ite_001);
    }
    lblSemItens->setVisible(itens.isEmpty());
    if (itens.isEmpty()) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Não existem Itens para transferência !"));
        return false;
    }
    return true;
}

// Recalculates the total shown for a typed quantity as a share of the line's original total. With
// 3 units worth 30.00, typing "1,5" gives 30 * 1.5 / 3, so the cells show "1,500" and "15,00". An
// amount above the original is not refused here but in marcados.
void TfrmControleMesaJuntarTransferir::quantidadeMudou(int l) {
    if (l < 0 || l >= static_cast<int>(m_qtdeAtual.size())) return;
    bool ok = false;
    const double q = leQuantidade(grdItens->item(l, cQuantidade)->text(), &ok);
    // The texts set below would emit itemChanged again and bring the handler back into itself.
    const QSignalBlocker b(grdItens);
    // The form !(q > 0) also catches a value that is not a number. The test on the original
    // quantity avoids a division by zero.
    if (!ok || !(q > 0) || !(m_qtdeAtual[l] > 0)) {
        grdItens->item(l, cTotal)->setText(QString());  // refused on saving, with its reason
        return;
    }
    grdItens->item(l, cQuantidade)->setText(quantidade(q));
    // The value the quantity takes along; the move itself keeps every line's value in the database.
    grdItens->item(l, cTotal)->setText(dinheiro(RoundMoney(m_totalAtual[l] * q / m_qtdeAtual[l])));
}

// Allows saving only while a valid destination is selected, and shows its current value. Index -1,
// meaning no selection, clears the amount.
void TfrmControleMesaJuntarTransferir::destinoMudou() {
    const int i = cbDestino->currentIndex();
    const bool escolhido = i >= 0 && i < static_cast<int>(m_destinos.size());
    btnSalvar->setEnabled(escolhido);
    lblValorDestino->setText(QStringLiteral("Valor Atual: ") + (escolhido ? dinheiro(m_destinos[i].ValorVenda) : QString()));
}

// Collects line id and quantity of the ticked rows; unticked rows are not checked at all. The
// first bad quantity fills erro and returns an empty list, so callers must look at erro before
// treating an empty result as nothing selected.
std::vector<TItemTransferido> TfrmControleMesaJuntarTransferir::marcados(QString& erro) const {
    std::vector<TItemTransferido> r;
    for (int l = 0; l < grdItens->rowCount(); ++l) {
        if (grdItens->item(l, cMarcar)->checkState() != Qt::Checked) continue;
        bool ok = false;
        const double q = leQuantidade(grdItens->item(l, cQuantidade)->text(), &ok);
        // The small margin absorbs floating point noise at the limit. For a line of 2 units, "2"
        // passes and "2,001" is refused.
        if (!ok || !(q > 0) || q > m_qtdeAtual[l] + 1e-9) {
            erro = QStringLiteral("A quantidade a transferir de \"%1\" deve ser maior que zero e no máximo %2 !")
                       .arg(grdItens->item(l, cProduto)->text())
                       .arg(quantidade(m_qtdeAtual[l]));
            return {};
        }
        r.push_back({m_itens[l], q});
    }
    return r;
}

// Checks the destination and the rows, asks for confirmation and runs the transfer. When a check
// or the move itself fails, the dialog stays open with what was typed, so the user can correct it
// and try again.
void TfrmControleMesaJuntarTransferir::btnSalvarClick() {
    const int i = cbDestino->currentIndex();
    if (i < 0 || i >= static_cast<int>(m_destinos.size())) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Selecione a MESA/COMANDA de destino!"));
        return;
    }
    btnSalvar->setFocus();  // a value being typed in the grid is posted on leaving it
    QString erro;
    const std::vector<TItemTransferido> itens = marcados(erro);
    if (!erro.isEmpty()) {
        TDialog::Warning(QStringLiteral("ALERTA"), erro);
        return;
    }
    if (itens.empty()) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Nenhum ITEM foi selecionado !"));
        return;
    }
    // A copy, so the confirmed destination does not depend on later changes to the combo box or to
    // m_destinos.
    const TDestinoMesa d = m_destinos[i];
    const QString tipo = fTelaMesaComanda ? fTelaMesaComanda->TipoVendaAtual() : QStringLiteral("M");
    if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"),
                                      QStringLiteral("Deseja transferir Itens da ") + nomeLugar(tipo, nro_mesa) +
                                          QStringLiteral(" para a ") + nomeLugar(d.Tipo, d.NroMesa) + QStringLiteral(" ?")) !=
        Dialog::Sistema::mrYes)
        return;
    TPedidoTransferencia p;
    p.IdVendaOrigem = id_venda;
    p.TipoOrigem = tipo;
    p.NumeroOrigem = nro_mesa;
    p.Destino = d;
    p.Itens = itens;
    p.TransferePagamentos = chkPagamentosAntecipados->isChecked();
    // This is the user who authorised the move, while Sessao.IdUsuario below is the one logged in.
    // They differ when a supervisor gave the permission.
    p.IdUsuario = m_usuario;
    const Projeto& s = DadosSessao();
    p.Sessao.IdUsuario = s.iUsuario;
    p.Sessao.IdCaixa = s.iIDCaixa;
    p.Sessao.Terminal = NomeComputador();
    // Falls back to 0 when the data module has not been created.
    p.Sessao.NumeroPedidoPorCanal = IsDmCriado() ? dm().FDadosEmpresa.NumeroPedidoPorCanal : 0;
    try {
        const TResultadoTransferencia r = TMovimentoMesa::doTransfere(p);
        Destino = d;
        // The sale id comes from the result of the move, not from the list entry, so the caller
        // gets the sale that really received the lines.
        Destino.IdVenda = r.IdVendaDestino;
        id_mesa_destino = r.IdMesaDestino;
    } catch (const EMovimentoRecusado& e) {
        // A refusal by the movement rules is shown as an alert, apart from the other errors, which
        // appear as ERRO.
        TDialog::Danger(QStringLiteral("ALERTA"), e.message());
        return;
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return;
    }
    // The board is refreshed before the success message, so it already shows the new state behind
    // it.
    if (fTelaMesaComanda) fTelaMesaComanda->AtualizaTela();
    TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Itens transferidos com sucesso !"));
    // Set only after the move succeeded; the caller uses it to decide whether to go to Destino.
    Tag = 1;
    accept();
}

}  // namespace zunfo::mesas
