/*
 * Lets the user search for sales, tick some of them and hand them to the note open in the editor.
 * Each search replaces FVendas and rebuilds the grid, where row k stands for FVendas[k];
 * selection, total and inclusion all read the ticks through Selecionadas. FMostrando mutes the
 * grid's change signal while the code itself writes cells, so whoever sets it must call
 * AtualizaTotal afterwards. Inclusion tests the cached FValorTotal, passes the ticked sales to
 * TVinculoCupomVendas and then has the editor refresh its totals.
 */
#include "fiscal/nfe55/forms/uFrmVincularCupomVendas.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uContaCliente.h"
#include "core/uDm.h"
#include "fiscal/nfe55/forms/uFrmDetalhesNFe.h"
#include "fiscal/nfe55/uDmNFe.h"
#include "fiscal/nfe55/uVinculoCupomNFe.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zunfo {

using Dialog::Sistema::TDialog;

namespace {
// The six text columns follow the tick, at 1 to 6, so moving this column also means changing the
// offset used in MostraVendas.
constexpr int kColunaTique = 0;
// A null gives an empty cell instead of 0000. 37 becomes "0037", and a longer number such as 12345
// is kept whole.
QString Quatro(const QVariant& v) { return v.isNull() ? QString() : QStringLiteral("%1").arg(v.toInt(), 4, 10, QLatin1Char('0')); }
}  // namespace

TfrmVincularCupomVendas::TfrmVincularCupomVendas(TfrmDetalhesNFe& aEditor)
    : ui::TfrmModelo(&aEditor), FEditor(aEditor) {
    setObjectName(QStringLiteral("frmVincularCupomVendas"));
    setWindowTitle(QStringLiteral("Vincular Cupom de Venda na NF-e"));
    resize(980, 600);
    auto* v = new QVBoxLayout(pnPrincipal);
    auto* filtros = new QHBoxLayout;
    auto* gBusca = new QVBoxLayout;
    gBusca->addWidget(new QLabel(QStringLiteral("Termo de busca:")));
    edtBusca = new QLineEdit;
    edtBusca->setObjectName(QStringLiteral("edtBusca"));
    edtBusca->setMinimumHeight(30);
    gBusca->addWidget(edtBusca);
    filtros->addLayout(gBusca, 2);
    auto* rg = new QGroupBox(QStringLiteral("Opções de Pesquisa"));
    rg->setObjectName(QStringLiteral("rgPesquisa"));
    auto* hr = new QHBoxLayout(rg);
    rbCliente = new QRadioButton(QStringLiteral("Cliente"));
    rbCliente->setObjectName(QStringLiteral("rbCliente"));
    rbNumeroCupom = new QRadioButton(QStringLiteral("Nº Cupom"));
    rbNumeroCupom->setObjectName(QStringLiteral("rbNumeroCupom"));
    rbNumeroSAT = new QRadioButton(QStringLiteral("Nº SAT/NFC-e"));
    rbNumeroSAT->setObjectName(QStringLiteral("rbNumeroSAT"));
    rbCliente->setChecked(true);
    for (QRadioButton* r : {rbCliente, rbNumeroCupom, rbNumeroSAT}) hr->addWidget(r);
    filtros->addWidget(rg, 2);
    auto* gd = new QVBoxLayout;
    gd->addWidget(new QLabel(QStringLiteral("Intervalo de Datas:")));
    auto* hd = new QHBoxLayout;
    dtpInicial = new QDateTimeEdit;
    dtpInicial->setObjectName(QStringLiteral("dtpInicial"));
    dtpFinal = new QDateTimeEdit;
    dtpFinal->setObjectName(QStringLiteral("dtpFinal"));
    for (QDateTimeEdit* d : {dtpInicial, dtpFinal}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        d->setMinimumHeight(30);
        hd->addWidget(d);
    }
    gd->addLayout(hd);
    filtros->addLayout(gd, 2);
    v->addLayout(filtros);

    grdVendas = new QTableWidget(0, 7);
    grdVendas->setObjectName(QStringLiteral("grdVendas"));
    grdVendas->setHorizontalHeaderLabels({QStringLiteral("[X]"), QStringLiteral("Data Venda"), QStringLiteral("Cód. Cliente"),
                                          QStringLiteral("Nº Cupom"), QStringLiteral("Nº Cupom Fiscal"),
                                          QStringLiteral("Cliente"), QStringLiteral("Valor ")});
    grdVendas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdVendas->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdVendas->verticalHeader()->setVisible(false);
    grdVendas->verticalHeader()->setDefaultSectionSize(34);
    grdVendas->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
    grdVendas->setAlternatingRowColors(true);
    v->addWidget(grdVendas, 1);
    auto* rod = new QHBoxLayout;
    ckbSelecionarTodos = new QCheckBox(QStringLiteral("Selecionar Todos Registros | "));
    ckbSelecionarTodos->setObjectName(QStringLiteral("ckbSelecionarTodos"));
    lblContador = new QLabel;
    lblContador->setObjectName(QStringLiteral("lblContador"));
    lblContador->setStyleSheet(QStringLiteral("color:#C00000;font-weight:bold"));
    lblContadorValor = new QLabel;
    lblContadorValor->setObjectName(QStringLiteral("lblContadorValor"));
    lblContadorValor->setStyleSheet(QStringLiteral("font-weight:bold"));
    rod->addWidget(ckbSelecionarTodos);
    rod->addWidget(lblContador);
    rod->addStretch(1);
    rod->addWidget(lblContadorValor);
    v->addLayout(rod);

    btNovo = CriaBotao(QStringLiteral("btNovo"), QStringLiteral("Sair"), QStringLiteral("✖"));
    btAbrirRegistro = CriaBotao(QStringLiteral("btAbrirRegistro"), QStringLiteral("Incluir"), QStringLiteral("✔"));
    btAbrirRegistro->setToolTip(QStringLiteral("Abrir registro"));
    connect(btNovo, &QPushButton::clicked, this, [this] { btNovoClick(); });
    connect(btAbrirRegistro, &QPushButton::clicked, this, [this] { btAbrirRegistroClick(); });
    connect(ckbSelecionarTodos, &QCheckBox::clicked, this, [this] { ckbSelecionarTodosClick(); });
    // itemChanged also fires when the program fills cells, so only a change in the tick column
    // made outside a rebuild recalculates the total.
    connect(grdVendas, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (!FMostrando && i->column() == kColunaTique) AtualizaTotal();
    });

    // Every key restarts this single-shot timer, so the search runs once, 300 ms after the last
    // key, and not once per letter.
    FTimer = new QTimer(this);
    FTimer->setSingleShot(true);
    FTimer->setInterval(300);
    connect(FTimer, &QTimer::timeout, this, [this] { Pesquisa(); });
    connect(edtBusca, &QLineEdit::textChanged, FTimer, qOverload<>(&QTimer::start));

    // FormCreate
    const QDate hoje = QDate::currentDate();
    // The dates are set before their signals are connected; otherwise each of these two calls
    // would start a search of its own before the explicit one at the end.
    dtpInicial->setDateTime(QDateTime(hoje, QTime(0, 0, 0)));
    dtpFinal->setDateTime(QDateTime(hoje, QTime(23, 59, 59)));
    connect(dtpInicial, &QDateTimeEdit::dateTimeChanged, this, [this] { Pesquisa(); });
    connect(dtpFinal, &QDateTimeEdit::dateTimeChanged, this, [this] { Pesquisa(); });
    AtualizaTotal();
    Pesquisa();
}

// Gives 0 for customer, 1 for receipt number and 2 for SAT/NFC-e number. Customer is the fallback
// when neither of the other two is checked.
int TfrmVincularCupomVendas::Opcao() const { return rbNumeroCupom->isChecked() ? 1 : rbNumeroSAT->isChecked() ? 2 : 0; }

void TfrmVincularCupomVendas::Pesquisa() {
    // A search started by a date change also covers text still waiting on the timer. Without the
    // stop, the timer would run the same filter again and wipe ticks made in between.
    FTimer->stop();
    TFiltroVinculoCupom f;
    f.Opcao = Opcao();
    f.Texto = edtBusca->text();
    // The end picker shows the day; the whole of it counts.
    f.Inicio = QDateTime(dtpInicial->date(), QTime(0, 0, 0));
    // With both pickers on 05/03 the range runs from 00:00:00.000 to 23:59:59.999 of that day.
    // Only the date part of the pickers is used.
    f.Fim = QDateTime(dtpFinal->date(), QTime(23, 59, 59, 999));
    try {
        FVendas = TVinculoCupomVendas::Pesquisa(FEditor.Dados(), f);
    } catch (const Exception& e) {
        // After a failure the list is emptied, so the grid cannot show sales of an earlier filter
        // as if they matched this one. The steps below still run and show zero records.
        FVendas.clear();
        TDialog::Warning(QStringLiteral("ALERTA"), e.message());
    }
    MostraVendas();
    lblContador->setText(QStringLiteral("Registros Encontrados .: %1").arg(FVendas.size()));
    AtualizaTotal();
}

// Rebuilds the grid from FVendas in the same order, which is what lets Selecionadas map a row
// index back to a sale. Ticks from the previous list are lost.
void TfrmVincularCupomVendas::MostraVendas() {
    FMostrando = true;
    grdVendas->setRowCount(static_cast<int>(FVendas.size()));
    for (int k = 0; k < static_cast<int>(FVendas.size()); ++k) {
        const QVariantMap& r = FVendas[static_cast<size_t>(k)];
        auto* tique = new QTableWidgetItem;
        tique->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        tique->setCheckState(Qt::Unchecked);
        grdVendas->setItem(k, kColunaTique, tique);
        const QStringList textos = {r.value(QStringLiteral("ven_004")).toDateTime().toString(QStringLiteral("dd/MM/yyyy")),
                                    Quatro(r.value(QStringLiteral("cli_001"))), Quatro(r.value(QStringLiteral("numero_cupom"))),
                                    Quatro(r.value(QStringLiteral("cupom_sat"))), r.value(QStringLiteral("cli_002")).toString(),
                                    FormataMoeda(r.value(QStringLiteral("ven_009")).toDouble())};
        // The offset of 1 skips the tick column: textos[0], the date, goes to column 1 and
        // textos[5], the value, to column 6.
        for (int c = 0; c < textos.size(); ++c) {
            auto* i = new QTableWidgetItem(textos.at(c));
            i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            grdVendas->setItem(k, c + 1, i);
        }
    }
    // The placeholder row has no tick item and no sale behind it. The other loops run up to
    // FVendas.size(), which is 0 here, so they never reach it.
    if (grdVendas->rowCount() == 0) {
        grdVendas->setRowCount(1);
        auto* vazio = new QTableWidgetItem(QStringLiteral("Não existem dados"));
        vazio->setFlags(Qt::ItemIsEnabled);
        grdVendas->setItem(0, 5, vazio);
    }
    // The new rows are all unticked and the box has to agree. setChecked does not emit clicked, so
    // ckbSelecionarTodosClick does not run.
    ckbSelecionarTodos->setChecked(false);
    FMostrando = false;
}

std::vector<QVariantMap> TfrmVincularCupomVendas::Selecionadas() const {
    std::vector<QVariantMap> s;
    for (int k = 0; k < static_cast<int>(FVendas.size()); ++k) {
        // The item is tested for null because a cell without an item makes QTableWidget return
        // nullptr.
        const QTableWidgetItem* i = grdVendas->item(k, kColunaTique);
        if (i && i->checkState() == Qt::Checked) s.push_back(FVendas[static_cast<size_t>(k)]);
    }
    return s;
}

// Keeps FValorTotal in step with the ticks. btAbrirRegistroClick relies on this cached value, so
// it must run after each change of ticks or list.
void TfrmVincularCupomVendas::AtualizaTotal() {
    FValorTotal = TVinculoCupomVendas::TotalSelecionado(Selecionadas());
    lblContadorValor->setText(QStringLiteral("Total selecionado: %1").arg(FormataMoeda(FValorTotal)));
}

bool TfrmVincularCupomVendas::PossuiCuponsMisturados() const {
    return TVinculoCupomVendas::PossuiCuponsMisturados(Selecionadas());
}

void TfrmVincularCupomVendas::ckbSelecionarTodosClick() {
    // Muting the signal turns one recalculation per row into a single one at the end: ticking 200
    // sales calls AtualizaTotal once.
    FMostrando = true;
    const Qt::CheckState s = ckbSelecionarTodos->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int k = 0; k < static_cast<int>(FVendas.size()); ++k)
        if (QTableWidgetItem* i = grdVendas->item(k, kColunaTique)) i->setCheckState(s);
    FMostrando = false;
    AtualizaTotal();
}

void TfrmVincularCupomVendas::btNovoClick() { reject(); }

void TfrmVincularCupomVendas::btAbrirRegistroClick() {
    // The test is on the total and not on the number of ticked rows, so a selection whose total is
    // not positive is refused here.
    if (MoneyCents(FValorTotal) <= 0) {
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Nenhum registro selecionado !"));
        return;
    }
    // Refused before Incluir is called, so a mixed selection changes nothing in the note.
    if (PossuiCuponsMisturados()) {
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Não é possível misturar Cupons do SAT com Cupons não fiscais !"));
        return;
    }
    TdmNFeDados& dados = FEditor.Dados();
    // The context is read at the moment of the click, so a changed setting or company record
    // counts without reopening the window. Items are not grouped when AGRUPAR_ITENS is not set.
    TContextoVinculoCupom ctx;
    ctx.IdNota = FEditor.FIdNota;
    ctx.Agrupar = dados.LeBoolean(QStringLiteral("NFE"), QStringLiteral("AGRUPAR_ITENS"), false);
    ctx.RTC = dados.IsPreencheTagsRTC();
    const TEmpresa empresa = dados.DadosEmpresa();
    ctx.CRT = empresa.CRT;
    ctx.AliquotaSN = empresa.AlquitaSN;
    TVinculoCupomVendas::TResultado r;
    try {
        r = TVinculoCupomVendas::Incluir(dados, Selecionadas(), ctx, dados.cdsNFeItem, dados.cdsNFeCupom);
    } catch (const Exception& e) {
        // Nothing of the run was kept.
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        // Returning without accept keeps the window open with its ticks, so the user can change
        // the selection and try again.
        return;
    }
    // Done before the messages, so the editor already has its new totals while they are shown.
    FEditor.AtualizaTotalizadores(FEditor.FIdNota);
    if (r.QuantidadeItens < 1)
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Não foram selecionados Cupons !"));
    else
        TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Cupons Vinculados com sucesso !"));
    // The window closes as accepted even when no item was produced; only the message differs.
    accept();
}

}  // namespace zunfo
