/*
 * Lets the user tick tables or tabs to be merged into one destination and passes the ticked sale
 * ids to TMovimentoMesa::doAgrupa. The caller sets the sale type and the destination's id, number
 * and value before showing the dialog, because the first show loads the candidates and headings
 * from them. Grid row r stands for m_candidatos[r]; totals, search and saving all depend on that,
 * so the grid must not be sorted or filtered on its own. The ticks in the first column are the
 * only record of the selection, and a change to one recomputes the totals. The dialog is accepted
 * once the merge returns without an exception.
 */
#include "tables/forms/uAgruparComandas.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uSessao.h"
#include "tables/forms/uPecasMovimento.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zunfo::mesas {

using Dialog::Sistema::TDialog;

namespace {

// Built once and fixed to Brazil, so amounts look the same whatever the system's locale is.
const QLocale& brasil() {
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}
// For example 1234.5 becomes "R$ 1.234,50".
QString reais(double v) { return QStringLiteral("R$ ") + brasil().toString(v, 'f', 2); }

// Used as column indexes, so the order must match the titles given to pecas::Grade in the
// constructor.
enum Coluna { cSelecionar, cNumero, cValor, cNome };

}  // namespace

TfrmAgruparComandas::TfrmAgruparComandas(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmAgruparComandas"));
    resize(820, 620);
    auto* raiz = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout;
    auto* gbDestino = new QGroupBox;
    gbDestino->setObjectName(QStringLiteral("gbDestino"));
    auto* ld = new QVBoxLayout(gbDestino);
    lblDestinoTitulo = pecas::Rotulo("lblDestinoTitulo");
    lblDestinoNumero = pecas::Rotulo("lblDestinoNumero", QString(), pecas::kEstiloNumero);
    lblDestinoValor = pecas::Rotulo("lblDestinoValor");
    ld->addWidget(lblDestinoTitulo);
    ld->addWidget(lblDestinoNumero);
    ld->addWidget(lblDestinoValor);
    topo->addWidget(gbDestino, 1);

    auto* gbTotal = new QGroupBox(QStringLiteral("Valor Total Agrupado"));
    auto* lt = new QVBoxLayout(gbTotal);
    lblValorTotal = pecas::Rotulo("lblValorTotal", QString(), pecas::kEstiloNumero + QStringLiteral(" color: #006400;"));
    lt->addWidget(lblValorTotal);
    topo->addWidget(gbTotal, 1);

    mmSelecionadas = new QPlainTextEdit;
    mmSelecionadas->setObjectName(QStringLiteral("mmSelecionadas"));
    mmSelecionadas->setReadOnly(true);
    mmSelecionadas->setMaximumWidth(200);
    topo->addWidget(mmSelecionadas);
    raiz->addLayout(topo);

    auto* busca = new QHBoxLayout;
    auto* lblProcurar = new QLabel(QStringLiteral("Procurar Mesa/Comanda: "));
    edtProcurar = new QLineEdit;
    edtProcurar->setObjectName(QStringLiteral("edtProcurar"));
    // The upper limit fits in an int, so the later toInt() cannot overflow. With a validator set,
    // QLineEdit emits returnPressed only for acceptable input, so Enter on an empty field does not
    // reach the search.
    edtProcurar->setValidator(new QIntValidator(0, 999999999, edtProcurar));
    edtProcurar->setMinimumHeight(40);
    busca->addWidget(lblProcurar);
    busca->addWidget(edtProcurar, 1);
    raiz->addLayout(busca);

    grdComandas = pecas::Grade("grdComandas", {QStringLiteral("Selecionar"), QStringLiteral("Nº Mesa / Comanda"),
                                               QStringLiteral("Valor"), QStringLiteral("Nome")}, cNome);
    // This stops typing into the cells, not the ticking: a check box is toggled through the item's
    // check state without opening an editor.
    grdComandas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdComandas->setColumnWidth(cNumero, 190);
    raiz->addWidget(grdComandas, 1);
    lblSemDados = pecas::Vazio("lblSemDados", QStringLiteral("Não existem dados"));
    raiz->addWidget(lblSemDados);

    auto* rodape = new QHBoxLayout;
    lblContador = pecas::Rotulo("lblContador", QString(), QStringLiteral("font-weight: bold;"));
    rodape->addWidget(lblContador, 1);
    btnSalvar = pecas::Botao("btnSalvar", QStringLiteral("Salvar [F5]"), 150, 48);
    btnCancelar = pecas::Botao("btnCancelar", QStringLiteral("Cancelar [ESC]"), 150, 48);
    rodape->addWidget(btnSalvar);
    rodape->addWidget(btnCancelar);
    raiz->addLayout(rodape);

    connect(edtProcurar, &QLineEdit::returnPressed, this, &TfrmAgruparComandas::edtProcurarEnter);
    connect(grdComandas, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        // itemChanged comes for a change in any column, and only a tick affects the sums. It also
        // fires for ticks set by code, so edtProcurarEnter needs no call of its own to refresh
        // them.
        if (i->column() == cSelecionar) atualizaTotais();
    });
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmAgruparComandas::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Fills FLabelTipoVenda for the default type "C", so the label is valid even if the caller
    // never sets a type.
    setTipoVenda(m_tipoVenda);
}

// Call it before the dialog is shown: Carrega uses the type for its query and texts, and a later
// change does not reload the grid.
void TfrmAgruparComandas::setTipoVenda(const QString& tipo) {
    m_tipoVenda = tipo;
    FLabelTipoVenda = TMovimentoMesa::LabelTipoVenda(tipo);
}

void TfrmAgruparComandas::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Carrega sets the flag itself, so a list loaded before the show is not loaded again, and
    // showing the dialog a second time keeps the ticks.
    if (m_carregado) return;
    Carrega();
    edtProcurar->setFocus();
}

void TfrmAgruparComandas::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F5) {
        btnSalvarClick();
        return;
    }
    // Other keys keep the QDialog behaviour, among them Esc, which rejects as the caption of
    // btnCancelar promises.
    QDialog::keyPressEvent(event);
}

// Replaces the whole list, so ticks made before are lost. Besides the first show, btnSalvarClick
// calls it after a refused merge.
void TfrmAgruparComandas::Carrega() {
    m_carregado = true;
    const bool mesa = m_tipoVenda == QLatin1String("M");
    setWindowTitle(QStringLiteral("Agrupar - ") + FLabelTipoVenda);
    lblDestinoTitulo->setText(mesa ? QStringLiteral("Nº Mesa") : QStringLiteral("Nº Comanda"));
    lblDestinoNumero->setText(QString::number(fNumeroMesa));
    lblDestinoValor->setText(reais(fValorVenda));
    try {
        m_candidatos = TMovimentoMesa::doCandidatosAgrupamento(m_tipoVenda, FIdVendaDestino);
    } catch (const EAbort&) {
        // EAbort goes on to the caller without a message. Any other Exception is shown and leaves
        // an empty list, so the dialog still opens, with lblSemDados visible.
        throw;
    } catch (const Exception& e) {
        m_candidatos.clear();
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    // Filling cells emits itemChanged, which would run atualizaTotais in the middle of the loop,
    // over rows still being built. The signals stay blocked until the end of the method and the
    // totals are computed once, by the explicit call.
    QSignalBlocker b(grdComandas);
    grdComandas->setRowCount(0);
    for (const TCandidatoAgrupamento& c : m_candidatos) {
        const int r = grdComandas->rowCount();
        grdComandas->insertRow(r);
        grdComandas->setItem(r, cSelecionar, pecas::Marca(false));
        grdComandas->setItem(r, cNumero, new QTableWidgetItem(c.Descricao));
        auto* valor = new QTableWidgetItem(brasil().toString(c.ValorVenda, 'f', 2));
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdComandas->setItem(r, cValor, valor);
        grdComandas->setItem(r, cNome, new QTableWidgetItem(c.Nome));
    }
    lblSemDados->setVisible(m_candidatos.empty());
    atualizaTotais();
}

void TfrmAgruparComandas::atualizaTotais() {
    // The sum starts from the destination's own value: 50.00 there plus ticked rows of 30.00 and
    // 20.50 gives "R$ 100,50". With nothing ticked it shows the destination alone.
    double total = fValorVenda;
    int contador = 0;
    QStringList memo;
    for (int r = 0; r < grdComandas->rowCount(); ++r) {
        // The item is used without a null check, so a row must have its mark in place before this
        // runs, as Carrega ensures.
        if (grdComandas->item(r, cSelecionar)->checkState() != Qt::Checked) continue;
        ++contador;
        const TCandidatoAgrupamento& c = m_candidatos[r];
        total += c.ValorVenda;
        memo << (m_tipoVenda == QLatin1String("M") ? QStringLiteral("Mesa ") : QStringLiteral("Comanda ")) +
                    QString::number(c.NroMesa);
    }
    FContadorComanda = contador;
    lblValorTotal->setText(reais(total));
    // The counter is padded with zeros to two digits: 3 is shown as "03" and 12 as "12".
    lblContador->setText(FLabelTipoVenda + QStringLiteral(" Selecionadas .: ") +
                         QStringLiteral("%1").arg(contador, 2, 10, QLatin1Char('0')) +
                         QStringLiteral(" | Total Agrupado: ") + reais(total));
    mmSelecionadas->setPlainText(memo.join(QLatin1Char('\n')));
}

// Enter toggles the tick of the typed number, so entering the same number twice leaves it
// unticked. The field is cleared and focused after every outcome except the early return, ready
// for the next number.
void TfrmAgruparComandas::edtProcurarEnter() {
    const QString texto = edtProcurar->text().trimmed();
    if (texto.isEmpty() || m_candidatos.empty()) return;
    const int numero = texto.toInt();
    const auto limpa = [this] {
        edtProcurar->clear();
        edtProcurar->setFocus();
    };
    // Tested before the list is searched, so the destination gets its own message and cannot be
    // ticked from here.
    if (numero == fNumeroMesa) {
        TDialog::Danger(QStringLiteral("OPERAÇÃO NÃO PERMITIDA"),
                        QStringLiteral("Essa Comanda/Mesa \"%1\" é o destino do agrupamento.").arg(numero));
        limpa();
        return;
    }
    for (int r = 0; r < static_cast<int>(m_candidatos.size()); ++r) {
        if (m_candidatos[r].NroMesa != numero) continue;
        QTableWidgetItem* marca = grdComandas->item(r, cSelecionar);
        // The first row with that number is toggled and the search ends; the change reaches
        // atualizaTotais through itemChanged.
        marca->setCheckState(marca->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        grdComandas->selectRow(r);
        limpa();
        return;
    }
    TDialog::Danger(QStringLiteral("AVISO"), QStringLiteral("Comanda/Mesa \"%1\" não encontrada !").arg(numero));
    limpa();
}

void TfrmAgruparComandas::btnSalvarClick() {
    std::vector<int> origens;
    for (int r = 0; r < grdComandas->rowCount(); ++r)
        if (grdComandas->item(r, cSelecionar)->checkState() == Qt::Checked) origens.push_back(m_candidatos[r].IdVenda);
    if (origens.empty()) {
        TDialog::Warning(QStringLiteral("ALERTA"),
                         QStringLiteral("É necessário selecionar pelo menos 1 ") + FLabelTipoVenda + QStringLiteral(" !"));
        return;
    }
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"),
                                QStringLiteral("Deseja Agrupar as ") + FLabelTipoVenda + QStringLiteral(" Selecionadas ?")) !=
        Dialog::Sistema::mrYes)
        return;
    try {
        TMovimentoMesa::doAgrupa(m_tipoVenda, FIdVendaDestino, fNumeroMesa, origens, DadosSessao().iUsuario);
    } catch (const EMovimentoRecusado& e) {
        // A refused merge reloads the candidates, so the user chooses again from current data with
        // no ticks left. The general error below keeps both list and ticks, so saving can simply
        // be repeated.
        TDialog::Danger(QStringLiteral("ALERTA"), e.message());
        Carrega();
        return;
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return;
    }
    accept();
}

}  // namespace zunfo::mesas
