/*
 * Builds the accounts payable dialogs: a filtered list of payables, the entry of a new one in
 * instalments, its payment, the editing of a single payable, and the record of a bank account. The
 * list hands the ids of its ticked rows to rule functions that load, check and write the data, and
 * it searches again in the order last used once an operation is over. Rule failures travel as
 * exceptions up to comErro, which turns them into message boxes at the signal handlers. In the
 * list and entry dialogs a supplier or account code takes effect only through its validation,
 * which fills the cod_ members used from then on.
 */
#include "cash/forms/uContasPagarForms.h"

#include "cash/forms/uPlanoContasForms.h"
#include "cash/forms/uVisualizacaoCaixa.h"
#include "cash/uImpressaoCaixa.h"
#include "cash/uRelatoriosFinanceiro.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uDmConsultas.h"
#include "core/uFuncoesDB.h"
#include "core/uPaths.h"
#include "core/uPostagemSQL.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "platform/report/uRelatorio.h"
#include "ui/uAberturaTela.h"
#include "ui/uBuscaRegistro.h"
#include "ui/uQueryTela.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

namespace zunfo::caixa {

using Dialog::Sistema::TDialog;

namespace {

// Runs the body of a signal handler and ends its failures here, so that they do not travel on
// through Qt's event loop. EAbort is a silent stop, a field error a warning, any other Exception
// an error box. The first matching catch wins, so the specific types must stay ahead of Exception.
// Types outside these three pass through.
template <class F>
void comErro(F&& f) {
    try {
        f();
    } catch (const EAbort&) {
    } catch (const ECampoCPagar& e) {
        TDialog::Warning(QStringLiteral("Atenção"), e.message());
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

// Cells are read-only unless asked otherwise, so a column becomes editable only where its caller
// passes true. The grid that receives the item through setItem owns it.
QTableWidgetItem* item(const QString& t, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter, bool editavel = false) {
    auto* i = new QTableWidgetItem(t);
    i->setTextAlignment(a);
    if (!editavel) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

// An editable amount has no other copy in its cell than this formatted text; leValor turns it back
// into a number.
QTableWidgetItem* valor(double v, bool editavel = false) {
    return item(FormataValor(v), Qt::AlignRight | Qt::AlignVCenter, editavel);
}

// The same day/month/year pattern is parsed back in Parcelas and editado, so the three must change
// together. An invalid date gives an empty text.
QString dataTexto(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// "1.234,56" or "1234.56" as typed in a grid cell.
double leValor(const QString& t) {
    QString s = t.trimmed();
    // The comma decides how dots are read. "1.234,56" has one, so the dots go first, giving
    // "1234,56", and then the comma becomes a dot, giving "1234.56". "1234.56" has none and is
    // left alone. Replacing the comma first would lose the difference between the two marks.
    if (s.contains(QLatin1Char(','))) s = s.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return s.toDouble();
}

// The supplier of a typed code: its name and the code, or 0 with the field cleared.
int validaFornecedor(QLineEdit* e, QLabel* l) {
    // Text that is not a number becomes 0. A zero code skips the lookup and the warning, empties
    // the label and returns 0, which is how a typed 0 removes the supplier from the filter.
    const int id = e->text().trimmed().toInt();
    const QString nome = id > 0 ? NomeFornecedorCPagar(id) : QString();
    if (id > 0 && nome.isEmpty()) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Fornecedor não encontrada(o)!"));
        e->clear();
    }
    // Written on failure too, so that the name of an earlier supplier does not stay beside a
    // cleared field.
    l->setText(nome);
    return nome.isEmpty() ? 0 : id;
}

// Works like validaFornecedor, for the account: the code is returned only when a description was
// found. An account with an empty description therefore counts as not found.
int validaConta(QLineEdit* e, QLabel* l) {
    const int id = e->text().trimmed().toInt();
    const QString nome = id > 0 ? DescricaoContaCPagar(id) : QString();
    if (id > 0 && nome.isEmpty()) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Conta não encontrada(o)!"));
        e->clear();
    }
    l->setText(nome);
    return nome.isEmpty() ? 0 : id;
}

// Picks the account from the chart of accounts when the company uses one, otherwise from a plain
// list. It only writes the code into the field. Since setText does not raise editingFinished, the
// caller must run the validation itself afterwards.
void buscaConta(QWidget* dono, QLineEdit* e) {
    if (TdmConsultas::IsPossuiPlanoDeContas()) {
        TfrmConsultarPlanoContas picker(dono);
        if (picker.exec() == QDialog::Accepted) e->setText(QString::number(picker.IdContaAtual()));
        return;
    }
    // The plain list is narrowed to the accounts marked for payables of the company in session.
    ui::TfrmBuscaRegistro busca(dono, QStringLiteral("select id_conta, descricao from conta"), {0, 1},
                                {QStringLiteral("Código"), QStringLiteral("Conta")}, 0, 1,
                                QStringLiteral("b_pagar and id_empresa = %1").arg(DadosSessao().iEmp), 0, 0, false);
    busca.exec();
    // Tag is 1 when a record was chosen; otherwise the field keeps what it had.
    if (busca.Tag == 1) e->setText(busca.valor_retorno.toString());
}

// F2 in a code field opens its lookup.
class TTeclaBusca : public QObject {
public:
    // The field is the parent, so the filter lives exactly as long as the field and callers can
    // create it without keeping the pointer.
    TTeclaBusca(QLineEdit* e, std::function<void()> f) : QObject(e), m_f(std::move(f)) { e->installEventFilter(this); }
    // Returning true swallows F2, so the field never handles it; every other event goes on to the
    // field untouched.
    bool eventFilter(QObject*, QEvent* ev) override {
        if (ev->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(ev)->key() == Qt::Key_F2) {
            m_f();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_f;
};

}  // namespace

// Creates an empty grid. The callers fill and read its columns by number, so the order of the
// headings passed here is part of their contract.
QTableWidget* CriaGrade(QWidget* pai, const char* nome, const QStringList& colunas) {
    auto* g = new QTableWidget(0, colunas.size(), pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(colunas);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->setDefaultSectionSize(30);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// Amounts typed and shown with the decimal comma, whatever the system's locale.
QDoubleSpinBox* CriaCampoValor(QWidget* pai, const char* nome) {
    auto* d = new QDoubleSpinBox(pai);
    d->setObjectName(QString::fromLatin1(nome));
    d->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    d->setGroupSeparatorShown(true);
    // The lower bound of zero means a negative amount cannot be entered in these fields. The bank
    // account's balance needs one and so builds its own spin box.
    d->setRange(0, 999999999.99);
    d->setDecimals(2);
    d->setMinimumHeight(34);
    return d;
}

QLineEdit* CriaCampoCodigo(QWidget* pai, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaximumWidth(90);
    // The upper bound fits a 32-bit int, so reading an accepted code with toInt cannot overflow.
    // The validator belongs to the field and goes with it.
    e->setValidator(new QIntValidator(0, 999999999, e));
    return e;
}

// Offers only the suppliers of the company in session with situation 4. As with buscaConta, only
// the text of the field changes, and the caller validates it afterwards to refresh the name and
// the code in use.
void BuscaFornecedor(QWidget* dono, QLineEdit* e) {
    ui::TfrmBuscaRegistro busca(
        dono,
        QStringLiteral("select id_fornecedor, nome_fantasia, razao_social, cast(case when tipo_pessoa = 'J' then "
                       "'Jurídica' else 'Física' end as varchar(10)) as tipo, cast(fn_situacoes(id_situacao) as "
                       "varchar(100)) as status from fornecedor"),
        {0, 1, 2, 3, 4},
        {QStringLiteral("Código"), QStringLiteral("Fornecedor"), QStringLiteral("Razão Social"), QStringLiteral("Tipo"),
         QStringLiteral("Status")},
        0, 1, QStringLiteral("id_situacao = 4 and id_empresa = %1").arg(DadosSessao().iEmp), 800, 500, false);
    busca.exec();
    if (busca.Tag == 1) e->setText(busca.valor_retorno.toString());
}

// Makes Enter behave like Tab and returns true when it moved the focus. On false the caller passes
// the key to the base class, so Enter keeps its usual effect there.
bool AvancaComEnter(QWidget* janela, QKeyEvent* e) {
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
    QWidget* atual = janela->focusWidget();
    // These widgets have their own use for Enter: a button is pressed, a grid handles its cell, a
    // multi-line text starts a new line.
    if (!atual || qobject_cast<QAbstractButton*>(atual) || qobject_cast<QAbstractItemView*>(atual) ||
        qobject_cast<QPlainTextEdit*>(atual))
        return false;
    // The focus chain is a ring, so the walk ends when it comes back to the starting widget. A
    // null link ends it as well.
    for (QWidget* w = atual->nextInFocusChain(); w && w != atual; w = w->nextInFocusChain()) {
        // Labels, hidden or disabled fields and widgets outside this window are passed over. In
        // the payment dialog, for example, the fields of the means that was not chosen are
        // skipped.
        if (w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus) && janela->isAncestorOf(w)) {
            w->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- control screen

TfrmControleContasPagar::TfrmControleContasPagar(QWidget* sender) : ui::TfrmModelo(sender) {
    // Checked before any widget is created. Without the permission the constructor throws EAbort,
    // so no window exists and whoever creates the screen has to let that exception end quietly.
    // The user id given to this call is the one later passed to the entry, payment, reversal and
    // cancellation.
    if (!TServicosMenu::IsPossuiPermissao(QStringLiteral("b_acesso_cpagar_creceber"), QString(), id_usuario_contas_pagar))
        throw EAbort();
    setObjectName(QStringLiteral("frmControleContasPagar"));
    setWindowTitle(QStringLiteral("Contas a Pagar"));
    AjustaTamanho(this, 1280, 720);
    InstalaVisualizacaoCaixa();
    auto* lay = new QVBoxLayout(pnPrincipal);
    auto* banner = new QLabel(QStringLiteral("CONTAS A PAGAR"), pnPrincipal);
    QFont fb = banner->font();
    fb.setPixelSize(22);
    fb.setBold(true);
    banner->setFont(fb);
    lay->addWidget(banner);

    auto* gf = new QGridLayout;
    cbModoData = new QComboBox(pnPrincipal);
    cbModoData->setObjectName(QStringLiteral("cbModoData"));
    cbModoData->addItems({QStringLiteral("Todas as datas"), QStringLiteral("No intervalo de datas")});
    cbTipoData = new QComboBox(pnPrincipal);
    cbTipoData->setObjectName(QStringLiteral("cbTipoData"));
    // Filtro casts the index of this combo straight to TTipoDataCPagar, so the entries must stay
    // in the order of that enum. The same holds for cbCampoTexto and cbSituacao below.
    cbTipoData->addItems({QStringLiteral("Emissão"), QStringLiteral("Vencimento"), QStringLiteral("Pagamento"),
                          QStringLiteral("Cancelamento")});
    const QDate hoje = QDate::currentDate();
    // The period starts as the current month up to today: on the 17th it runs from the 1st to the
    // 17th.
    edtData1 = new QDateEdit(QDate(hoje.year(), hoje.month(), 1), pnPrincipal);
    edtData1->setObjectName(QStringLiteral("edtData1"));
    edtData2 = new QDateEdit(hoje, pnPrincipal);
    edtData2->setObjectName(QStringLiteral("edtData2"));
    for (QDateEdit* d : {edtData1, edtData2}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    cbCampoTexto = new QComboBox(pnPrincipal);
    cbCampoTexto->setObjectName(QStringLiteral("cbCampoTexto"));
    cbCampoTexto->addItems({QStringLiteral("Nota"), QStringLiteral("Documento"), QStringLiteral("Histórico")});
    edtTexto = new QLineEdit(pnPrincipal);
    edtTexto->setObjectName(QStringLiteral("edtTexto"));
    cbSituacao = new QComboBox(pnPrincipal);
    cbSituacao->setObjectName(QStringLiteral("cbSituacao"));
    cbSituacao->addItems({QStringLiteral("Não Pagas"), QStringLiteral("Vencidas"), QStringLiteral("Pagas"),
                          QStringLiteral("Canceladas"), QStringLiteral("Todas")});
    edtCodigoFornecedor = CriaCampoCodigo(pnPrincipal, "edtCodigoFornecedor");
    lbFornecedor = new QLabel(pnPrincipal);
    lbFornecedor->setObjectName(QStringLiteral("lbFornecedor"));
    edtCodigoConta = CriaCampoCodigo(pnPrincipal, "edtCodigoConta");
    lbConta = new QLabel(pnPrincipal);
    lbConta->setObjectName(QStringLiteral("lbConta"));
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), pnPrincipal);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnPesquisar->setMinimumHeight(36);
    gf->addWidget(new QLabel(QStringLiteral("Período"), pnPrincipal), 0, 0);
    gf->addWidget(cbModoData, 0, 1);
    gf->addWidget(cbTipoData, 0, 2);
    gf->addWidget(edtData1, 0, 3);
    gf->addWidget(edtData2, 0, 4);
    gf->addWidget(new QLabel(QStringLiteral("Situação"), pnPrincipal), 0, 5);
    gf->addWidget(cbSituacao, 0, 6);
    gf->addWidget(new QLabel(QStringLiteral("Buscar por"), pnPrincipal), 1, 0);
    gf->addWidget(cbCampoTexto, 1, 1);
    gf->addWidget(edtTexto, 1, 2, 1, 3);
    gf->addWidget(btnPesquisar, 1, 6);
    gf->addWidget(new QLabel(QStringLiteral("Fornecedor"), pnPrincipal), 2, 0);
    gf->addWidget(edtCodigoFornecedor, 2, 1);
    gf->addWidget(lbFornecedor, 2, 2, 1, 2);
    gf->addWidget(new QLabel(QStringLiteral("Conta"), pnPrincipal), 2, 4);
    gf->addWidget(edtCodigoConta, 2, 5);
    gf->addWidget(lbConta, 2, 6);
    lay->addLayout(gf);

    // doPesquisar fills these seventeen columns by number, 0 to 16. A column added in the middle
    // shifts every setItem after it.
    grdContas = CriaGrade(pnPrincipal, "grdContas",
                      {QStringLiteral("[X]"), QStringLiteral("Código"), QStringLiteral("Status"), QStringLiteral("Emissão"),
                       QStringLiteral("Vencimento"), QStringLiteral("Fornecedor"), QStringLiteral("Histórico"),
                       QStringLiteral("Conta Sintética"), QStringLiteral("Conta Analítica"), QStringLiteral("Nota"),
                       QStringLiteral("Documento"), QStringLiteral("Espécie"), QStringLiteral("Valor"),
                       QStringLiteral("Valor Pago"), QStringLiteral("Caixa Pagamento"), QStringLiteral("Banco Pagamento"),
                       QStringLiteral("Data Pagamento")});
    grdContas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdContas->setColumnWidth(0, 36);
    grdContas->setColumnWidth(1, 60);
    grdContas->setColumnWidth(2, 100);
    lay->addWidget(grdContas, 1);
    lbVazio = new QLabel(QStringLiteral("Nenhum registro encontrado"), pnPrincipal);
    lbVazio->setObjectName(QStringLiteral("lbVazio"));
    lbVazio->setAlignment(Qt::AlignCenter);
    lay->addWidget(lbVazio);
    auto* rodape = new QHBoxLayout;
    lbDetalhe = new QLabel(pnPrincipal);
    lbDetalhe->setObjectName(QStringLiteral("lbDetalhe"));
    lbTotalValor = new QLabel(pnPrincipal);
    lbTotalValor->setObjectName(QStringLiteral("lbTotalValor"));
    lbTotalPago = new QLabel(pnPrincipal);
    lbTotalPago->setObjectName(QStringLiteral("lbTotalPago"));
    rodape->addWidget(lbDetalhe, 1);
    rodape->addWidget(lbTotalValor);
    rodape->addSpacing(24);
    rodape->addWidget(lbTotalPago);
    lay->addLayout(rodape);

    btnExportar = CriaBotao(QStringLiteral("btnExportar"), QStringLiteral("Exportar para Excel"), QString());
    btnRelatorio = CriaBotao(QStringLiteral("btnRelatorio"), QStringLiteral("Relatório"), QString());
    btnCancelar = CriaBotao(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"), QString());
    btnEstorno = CriaBotao(QStringLiteral("btnEstorno"), QStringLiteral("Estorno"), QString());
    btnPagamento = CriaBotao(QStringLiteral("btnPagamento"), QStringLiteral("Pagamento"), QString());
    btnAlterar = CriaBotao(QStringLiteral("btnAlterar"), QStringLiteral("Alterar"), QString());
    btnIncluir = CriaBotao(QStringLiteral("btnIncluir"), QStringLiteral("Incluir"), QString());
    auto* menu = new QMenu(btnRelatorio);
    // The number given to doGeraRelatorio is cast to TRelatorioCPagar, so the three entries follow
    // the order of that enum.
    menu->addAction(QStringLiteral("Relatório Simples com Totalizador"), this, [this] { doGeraRelatorio(0); });
    menu->addAction(QStringLiteral("Relatório Agrupado por Plano de Conta"), this, [this] { doGeraRelatorio(1); });
    menu->addAction(QStringLiteral("Relatório Agrupado por Data de Vencimento"), this, [this] { doGeraRelatorio(2); });
    btnRelatorio->setMenu(menu);

    // The kind of date and the two dates matter only for a search within an interval, so they are
    // disabled for the choice of all dates.
    const auto modo = [this] {
        const bool intervalo = cbModoData->currentIndex() == 1;
        for (QWidget* w : {static_cast<QWidget*>(cbTipoData), static_cast<QWidget*>(edtData1),
                           static_cast<QWidget*>(edtData2)})
            w->setEnabled(intervalo);
    };
    // Called once by hand: the combo already stands at its first entry and has sent no signal that
    // would set the initial state.
    modo();
    connect(cbModoData, &QComboBox::currentIndexChanged, this, modo);
    connect(btnPesquisar, &QPushButton::clicked, this, [this] { comErro([this] { doPesquisar(); }); });
    connect(edtTexto, &QLineEdit::returnPressed, this, [this] { comErro([this] { doPesquisar(); }); });
    connect(btnIncluir, &QPushButton::clicked, this, [this] { comErro([this] { Incluir(); }); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { comErro([this] { Alterar(); }); });
    connect(btnPagamento, &QPushButton::clicked, this, [this] { comErro([this] { Pagamento(); }); });
    connect(btnEstorno, &QPushButton::clicked, this, [this] { comErro([this] { Estorno(); }); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { comErro([this] { Cancelar(); }); });
    connect(btnExportar, &QPushButton::clicked, this, [this] { comErro([this] { Exportar(); }); });
    connect(edtCodigoFornecedor, &QLineEdit::editingFinished, this, [this] { comErro([this] { saiFornecedor(); }); });
    connect(edtCodigoConta, &QLineEdit::editingFinished, this, [this] { comErro([this] { saiConta(); }); });
    // F2 changes the text by code, which does not raise editingFinished, so the validation is
    // called right after the lookup.
    new TTeclaBusca(edtCodigoFornecedor, [this] {
        comErro([this] {
            BuscaFornecedor(this, edtCodigoFornecedor);
            saiFornecedor();
        });
    });
    new TTeclaBusca(edtCodigoConta, [this] {
        comErro([this] {
            buscaConta(this, edtCodigoConta);
            saiConta();
        });
    });
    // Moving through the grid by mouse or keyboard refreshes the detail line in the footer.
    connect(grdContas, &QTableWidget::currentCellChanged, this, [this] { mostraDetalhe(); });
    // Only the first column flips the tick; a click on any other column just selects the row.
    connect(grdContas, &QTableWidget::cellClicked, this, [this](int l, int c) {
        if (c == 0) Marca(l, grdContas->item(l, 0)->checkState() != Qt::Checked);
    });
}

// Applies the presets asked for by the opener and runs the first search. The two flags have to be
// set before the window is shown. This runs on every show event, so the preset and the search are
// then repeated.
void TfrmControleContasPagar::showEvent(QShowEvent* e) {
    ui::TfrmModelo::showEvent(e);
    // Due today wins over overdue when both flags are set. It picks the interval mode, which also
    // enables the date fields through the combo's signal, then the due date as the kind of date,
    // with today at both ends.
    if (fVencendoHoje) {
        cbModoData->setCurrentIndex(1);
        cbTipoData->setCurrentIndex(1);
        edtData1->setDate(QDate::currentDate());
        edtData2->setDate(QDate::currentDate());
    } else if (fVencidas) {
        // The overdue preset changes only the situation; the date mode stays as it is.
        cbSituacao->setCurrentIndex(1);
    }
    comErro([this] { doPesquisar(TOrdenacao::tordDataVencimento); });
}

// Enter goes to the next field first; only what AvancaComEnter does not use reaches the base
// class.
void TfrmControleContasPagar::keyPressEvent(QKeyEvent* e) {
    if (!AvancaComEnter(this, e)) ui::TfrmModelo::keyPressEvent(e);
}

// The filter reads cod_fornecedor and not the text of the field, so the code has to pass through
// here to count in a search.
void TfrmControleContasPagar::saiFornecedor() { cod_fornecedor = validaFornecedor(edtCodigoFornecedor, lbFornecedor); }
void TfrmControleContasPagar::saiConta() { cod_conta = validaConta(edtCodigoConta, lbConta); }

// Takes a snapshot of the filter fields. The search, the reports and the export each call it anew,
// so a report or an export follows the fields as they are at that moment and not the rows in the
// grid.
TFiltroCPagar TfrmControleContasPagar::Filtro() const {
    TFiltroCPagar f;
    // Index 1 is the choice of an interval. The dates are copied in either mode; this flag says
    // whether they apply.
    f.Intervalo = cbModoData->currentIndex() == 1;
    f.TipoData = static_cast<TTipoDataCPagar>(cbTipoData->currentIndex());
    f.Data1 = edtData1->date();
    f.Data2 = edtData2->date();
    f.CampoTexto = static_cast<TCampoTextoCPagar>(cbCampoTexto->currentIndex());
    f.Texto = edtTexto->text();
    f.Situacao = static_cast<TSituacaoCPagar>(cbSituacao->currentIndex());
    f.Fornecedor = cod_fornecedor;
    f.Conta = cod_conta;
    return f;
}

void TfrmControleContasPagar::doPesquisar(TOrdenacao aOrdem) {
    // Kept so that the searches run after an entry, a change, a payment, a reversal or a
    // cancellation, and the export, use the same order.
    m_ordem = aOrdem;
    TQuery q;
    doPesquisarCPagar(q, Filtro(), aOrdem);
    // The grid is emptied only after the query has run, so a search that throws leaves the former
    // rows on screen. The rows are built again from nothing, which also drops all ticks.
    grdContas->setRowCount(0);
    double total = 0, pago = 0;
    int l = 0;
    for (q.First(); !q.Eof(); q.Next(), ++l) {
        grdContas->insertRow(l);
        auto* x = item(QString(), Qt::AlignCenter);
        x->setCheckState(Qt::Unchecked);
        // Ticked by the cell's click only, so a click on the box itself does not tick it twice.
        x->setFlags(x->flags() & ~Qt::ItemIsUserCheckable);
        // The tick cell carries the data of its row: the id, which RegistrosSelecionados collects,
        // the situation, and the ready-made detail text that mostraDetalhe shows. A cell in column
        // 0 without the id would put 0 among the selected payables.
        x->setData(Qt::UserRole, q.FieldByName(QStringLiteral("id_cpagar")).AsInteger());
        x->setData(Qt::UserRole + 1, q.FieldByName(QStringLiteral("id_situacao")).AsInteger());
        // All values go into a single call of arg, which replaces the markers in one pass. With
        // chained calls, a user name containing something like "%4" would be taken for a marker.
        x->setData(Qt::UserRole + 2,
                   QStringLiteral("Pagamento: %1   Valor pago: %2   Usuário: %3   Cancelamento: %4   Usuário: %5")
                       .arg(q.FieldByName(QStringLiteral("data_pagamento")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")),
                            FormataValor(q.FieldByName(QStringLiteral("valor_pago")).AsFloat()),
                            q.FieldByName(QStringLiteral("usuario_pagamento")).AsString(),
                            q.FieldByName(QStringLiteral("data_cancelamento")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")),
                            q.FieldByName(QStringLiteral("usuario_cancelamento")).AsString()));
        grdContas->setItem(l, 0, x);
        grdContas->setItem(l, 1, item(q.FieldByName(QStringLiteral("id_cpagar")).AsString(), Qt::AlignRight | Qt::AlignVCenter));
        const int status = q.FieldByName(QStringLiteral("cod_status_pag")).AsInteger();
        auto* st = item(StatusCPagar(status));
        static const QColor cores[] = {QColor(0x27, 0xAE, 0x60), QColor(0xF3, 0x23, 0x0C), QColor(0xF3, 0x9C, 0x12),
                                       QColor(0x34, 0x98, 0xDB), QColor(0x95, 0xA5, 0xA6)};
        // The status is clamped to the five colours: a status of 7 uses the last one and -1 the
        // first, so an unexpected value cannot read outside the array.
        st->setForeground(cores[qBound(0, status, 4)]);
        QFont fs = st->font();
        fs.setBold(true);
        st->setFont(fs);
        grdContas->setItem(l, 2, st);
        grdContas->setItem(l, 3, item(dataTexto(q.FieldByName(QStringLiteral("data_emissao")).AsDateTime().date())));
        grdContas->setItem(l, 4, item(dataTexto(q.FieldByName(QStringLiteral("data_vencimento")).AsDateTime().date())));
        grdContas->setItem(l, 5, item(q.FieldByName(QStringLiteral("fornecedor")).AsString()));
        grdContas->setItem(l, 6, item(q.FieldByName(QStringLiteral("descricao")).AsString()));
        grdContas->setItem(l, 7, item(q.FieldByName(QStringLiteral("conta_sintetica")).AsString()));
        grdContas->setItem(l, 8, item(q.FieldByName(QStringLiteral("conta_analitica")).AsString()));
        grdContas->setItem(l, 9, item(q.FieldByName(QStringLiteral("nota")).AsString(), Qt::AlignRight | Qt::AlignVCenter));
        grdContas->setItem(l, 10, item(q.FieldByName(QStringLiteral("documento")).AsString()));
        grdContas->setItem(l, 11, item(EspecieCPagar(q.FieldByName(QStringLiteral("especie")).AsInteger())));
        const double v = q.FieldByName(QStringLiteral("valor")).AsFloat();
        const double p = q.FieldByName(QStringLiteral("valor_pago")).AsFloat();
        // The footer adds up the values of the query and not the formatted texts, over all the
        // rows found, ticked or not.
        total += v;
        pago += p;
        grdContas->setItem(l, 12, valor(v));
        grdContas->setItem(l, 13, valor(p));
        grdContas->setItem(l, 14, item(q.FieldByName(QStringLiteral("caixa_pagamento")).AsString()));
        grdContas->setItem(l, 15, item(q.FieldByName(QStringLiteral("banco_pagamento")).AsString()));
        grdContas->setItem(l, 16, item(q.FieldByName(QStringLiteral("data_pagamento")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy"))));
    }
    lbVazio->setVisible(l == 0);
    lbTotalValor->setText(QStringLiteral("Valor: ") + FormataValor(total));
    lbTotalPago->setText(QStringLiteral("Valor Pago: ") + FormataValor(pago));
    // Called directly because refilling the grid does not always change the current cell, and the
    // footer would otherwise keep the text of a row that is gone.
    mostraDetalhe();
}

void TfrmControleContasPagar::mostraDetalhe() {
    const int l = grdContas->currentRow();
    // There is no current row in an empty grid, and a row just inserted has no cells yet while
    // doPesquisar is filling it. Both cases clear the detail line.
    lbDetalhe->setText(l < 0 || !grdContas->item(l, 0) ? QString() : grdContas->item(l, 0)->data(Qt::UserRole + 2).toString());
}

// The only place that sets a tick after the search. The cell is not checkable by the user, but
// setCheckState works regardless of that flag. A row that does not exist is ignored.
void TfrmControleContasPagar::Marca(int linha, bool marcado) {
    if (QTableWidgetItem* x = grdContas->item(linha, 0)) x->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

// Returns the ids in the order shown, from top to bottom, and an empty list when nothing is
// ticked; the rule functions receive it like that.
QList<int> TfrmControleContasPagar::RegistrosSelecionados() const {
    QList<int> r;
    // The first cell is used without a null check because doPesquisar gives one to every row it
    // inserts.
    for (int l = 0; l < grdContas->rowCount(); ++l)
        if (grdContas->item(l, 0)->checkState() == Qt::Checked) r << grdContas->item(l, 0)->data(Qt::UserRole).toInt();
    return r;
}

// Searches again however the dialog ended, so the ticks are dropped even after a cancelled entry.
// Alterar and Pagamento do the same.
void TfrmControleContasPagar::Incluir() {
    TfrmContasPagarInclusao f(this, id_usuario_contas_pagar);
    f.exec();
    doPesquisar(m_ordem);
}

void TfrmControleContasPagar::Alterar() {
    // The whole selection is passed on although a single payable is edited: judging the selection
    // is left to the loader. If it throws, the dialog is not created and the message comes from
    // comErro.
    const TEdicaoCPagar c = doCarregaEdicaoCPagar(RegistrosSelecionados());
    TfrmControleContasPagarEditar f(this, c);
    f.exec();
    doPesquisar(m_ordem);
}

void TfrmControleContasPagar::Pagamento() {
    // The list is read once, so the check and the dialog work on the same ids. The check comes
    // first, and an exception from it keeps the payment dialog from opening.
    const QList<int> sel = RegistrosSelecionados();
    doVerificaPagamentoCPagar(sel);
    TfrmContasPagarPagamento f(this, id_usuario_contas_pagar, sel);
    f.exec();
    doPesquisar(m_ordem);
}

// The search is repeated only when the rule returns true, so a reversal that did not go through
// keeps the ticks for another try. Cancelar works the same way.
void TfrmControleContasPagar::Estorno() {
    if (doEstornaCPagar(RegistrosSelecionados(), id_usuario_contas_pagar)) doPesquisar(m_ordem);
}

void TfrmControleContasPagar::Cancelar() {
    if (doCancelaCPagar(RegistrosSelecionados(), id_usuario_contas_pagar)) doPesquisar(m_ordem);
}

// Has its own comErro because the menu entries call it directly, unlike the button handlers, which
// are wrapped where they are connected.
void TfrmControleContasPagar::doGeraRelatorio(int aTipo) {
    comErro([this, aTipo] {
        zunfo::Relatorio::TRelatorio r;
        PreparaRelatorioCPagar(r, static_cast<TRelatorioCPagar>(aTipo), Filtro());
        EnviaRelatorio(r, true, QString());
    });
}

// With a path given, the file dialog is skipped; with an empty one the user is asked for it. The
// confirmation comes first in both cases.
void TfrmControleContasPagar::Exportar(const QString& aArquivo) {
    if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"),
                                      QStringLiteral("Deseja exportar os dados para o formato Excel ?")) !=
        Dialog::Sistema::mrYes)
        return;
    QString arquivo = aArquivo;
    if (arquivo.isEmpty())
        arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar para Excel"), Paths::DialogStart(),
                                               QStringLiteral("Excel (*.xls)"));
    // Still empty here means that the file dialog was cancelled.
    if (arquivo.isEmpty()) return;
    // The extension is added only when neither of the two is there, in any case of letters:
    // "contas" becomes "contas.xls", while "contas.XLSX" stays as typed.
    if (!arquivo.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive) &&
        !arquivo.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        arquivo += QStringLiteral(".xls");
    // The data is fetched again from the filter and the last order; the cells of the grid and the
    // ticks play no part. An exception here skips the success message.
    ExportaCPagar(arquivo, Filtro(), m_ordem);
    TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Exportado com sucesso !"));
}

// ---------------------------------------------------------------- entry

TfrmContasPagarInclusao::TfrmContasPagarInclusao(QWidget* sender, int id_usuario)
    : ui::TfrmModelo(sender), id_usuario_contas_pagar(id_usuario) {
    // The object names set below are used at run time: an ECampoCPagar carries the name of a
    // field, and Gerar and Confirma look the widget up by it to give it the focus. Renaming one
    // breaks that link without any compile error.
    setObjectName(QStringLiteral("frmContasPagarInclusao"));
    setWindowTitle(QStringLiteral("Contas a Pagar - Inclusão"));
    AjustaTamanho(this, 960, 640);
    auto* lay = new QVBoxLayout(pnPrincipal);
    auto* g = new QGridLayout;
    edtCodigoFornecedor = CriaCampoCodigo(pnPrincipal, "edtCodigoFornecedor");
    lbFornecedor = new QLabel(pnPrincipal);
    lbFornecedor->setObjectName(QStringLiteral("lbFornecedor"));
    btnNovoFornecedor = new QPushButton(QStringLiteral("+"), pnPrincipal);
    btnNovoFornecedor->setObjectName(QStringLiteral("btnNovoFornecedor"));
    edtCodigoConta = CriaCampoCodigo(pnPrincipal, "edtCodigoConta");
    lbConta = new QLabel(pnPrincipal);
    lbConta->setObjectName(QStringLiteral("lbConta"));
    btnNovaConta = new QPushButton(QStringLiteral("+"), pnPrincipal);
    btnNovaConta->setObjectName(QStringLiteral("btnNovaConta"));
    edtEmissao = new QDateEdit(QDate::currentDate(), pnPrincipal);
    edtEmissao->setObjectName(QStringLiteral("edtEmissao"));
    edtEmissao->setCalendarPopup(true);
    edtEmissao->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtNota = new QLineEdit(pnPrincipal);
    edtNota->setObjectName(QStringLiteral("edtNota"));
    edtNota->setValidator(new QIntValidator(0, 999999999, edtNota));
    edtValor = CriaCampoValor(pnPrincipal, "edtValor");
    edtQtdeParcelas = new QSpinBox(pnPrincipal);
    edtQtdeParcelas->setObjectName(QStringLiteral("edtQtdeParcelas"));
    // Zero can be chosen and reaches doGeraParcelas as it is; the field starts at a single
    // instalment.
    edtQtdeParcelas->setRange(0, 360);
    edtQtdeParcelas->setValue(1);
    cbEspecie = new QComboBox(pnPrincipal);
    cbEspecie->setObjectName(QStringLiteral("cbEspecie"));
    // The position in this list is the code of the kind of payment: Gerar passes currentIndex on
    // as it stands.
    cbEspecie->addItems(EspeciesCPagar());
    edtHistorico = new QLineEdit(pnPrincipal);
    edtHistorico->setObjectName(QStringLiteral("edtHistorico"));
    // The same length that Parcelas cuts the description to when it reads the grid.
    edtHistorico->setMaxLength(150);
    btnGerar = new QPushButton(QStringLiteral("Gerar"), pnPrincipal);
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
    btnGerar->setMinimumHeight(36);
    g->addWidget(new QLabel(QStringLiteral("Fornecedor"), pnPrincipal), 0, 0);
    g->addWidget(edtCodigoFornecedor, 0, 1);
    g->addWidget(btnNovoFornecedor, 0, 2);
    g->addWidget(lbFornecedor, 0, 3, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Conta"), pnPrincipal), 1, 0);
    g->addWidget(edtCodigoConta, 1, 1);
    g->addWidget(btnNovaConta, 1, 2);
    g->addWidget(lbConta, 1, 3, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Emissão"), pnPrincipal), 2, 0);
    g->addWidget(edtEmissao, 2, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Nota"), pnPrincipal), 2, 3);
    g->addWidget(edtNota, 2, 4);
    g->addWidget(new QLabel(QStringLiteral("Valor"), pnPrincipal), 3, 0);
    g->addWidget(edtValor, 3, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Parcelas"), pnPrincipal), 3, 3);
    g->addWidget(edtQtdeParcelas, 3, 4);
    g->addWidget(new QLabel(QStringLiteral("Espécie"), pnPrincipal), 4, 0);
    g->addWidget(cbEspecie, 4, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Histórico"), pnPrincipal), 4, 3);
    g->addWidget(edtHistorico, 4, 4);
    g->addWidget(btnGerar, 4, 5);
    g->setColumnStretch(4, 1);
    lay->addLayout(g);
    grdParcelas = CriaGrade(pnPrincipal, "grdParcelas",
                        {QStringLiteral("Parcela"), QStringLiteral("Vencimento"), QStringLiteral("Documento"),
                         QStringLiteral("Espécie"), QStringLiteral("Valor"), QStringLiteral("Histórico")});
    lay->addWidget(grdParcelas, 1);
    lbTotal = new QLabel(pnPrincipal);
    lbTotal->setObjectName(QStringLiteral("lbTotal"));
    lbTotal->setAlignment(Qt::AlignRight);
    lay->addWidget(lbTotal);
    btnCancelar = CriaBotao(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"), QString());
    btnConfirma = CriaBotao(QStringLiteral("btnConfirma"), QStringLiteral("Confirma"), QString());

    connect(btnGerar, &QPushButton::clicked, this, [this] { comErro([this] { Gerar(); }); });
    connect(btnConfirma, &QPushButton::clicked, this, [this] { comErro([this] { Confirma(); }); });
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmContasPagarInclusao::reject);
    connect(edtCodigoFornecedor, &QLineEdit::editingFinished, this,
            [this] { comErro([this] { cod_fornecedor = validaFornecedor(edtCodigoFornecedor, lbFornecedor); }); });
    connect(edtCodigoConta, &QLineEdit::editingFinished, this,
            [this] { comErro([this] { cod_conta = validaConta(edtCodigoConta, lbConta); }); });
    new TTeclaBusca(edtCodigoFornecedor, [this] {
        comErro([this] {
            BuscaFornecedor(this, edtCodigoFornecedor);
            cod_fornecedor = validaFornecedor(edtCodigoFornecedor, lbFornecedor);
        });
    });
    new TTeclaBusca(edtCodigoConta, [this] {
        comErro([this] {
            buscaConta(this, edtCodigoConta);
            cod_conta = validaConta(edtCodigoConta, lbConta);
        });
    });
    // Only opens the supplier screen; nothing is read back from it here. The new code has to be
    // typed or looked up afterwards.
    connect(btnNovoFornecedor, &QPushButton::clicked, this,
            [this] { ui::AbreTela(QStringLiteral("TfrmDetalheFornecedor"), this, {0}); });
    connect(btnNovaConta, &QPushButton::clicked, this, [this] {
        comErro([this] {
            TfrmDetalheConta d(this, 0);
            d.exec();  // the editor stays open after a save
            // The field is filled from IdConta and not by the result of exec, which says nothing
            // about a save made while the editor was open. It stays at 0 or below when there is no
            // account to take over.
            if (d.IdConta > 0) {
                edtCodigoConta->setText(QString::number(d.IdConta));
                cod_conta = validaConta(edtCodigoConta, lbConta);
            }
        });
    });
    // itemChanged is also sent for cells set by code. The flag keeps the total from being
    // calculated while the grid is being filled, when Parcelas would meet rows whose cells do not
    // exist yet.
    connect(grdParcelas, &QTableWidget::itemChanged, this, [this] {
        if (!m_carregando) atualizaTotal();
    });
}

// Replaces the content of the grid with the given instalments. The due date, document, amount and
// description can then be edited; the number and the kind of payment cannot.
void TfrmContasPagarInclusao::mostraParcelas(const QList<TParcelaCPagar>& p) {
    m_carregando = true;
    grdParcelas->setRowCount(p.size());
    for (int i = 0; i < p.size(); ++i) {
        auto* n = item(QString::number(p[i].NroParcela), Qt::AlignCenter);
        grdParcelas->setItem(i, 0, n);
        grdParcelas->setItem(i, 1, item(dataTexto(p[i].DataVencimento), Qt::AlignLeft | Qt::AlignVCenter, true));
        grdParcelas->setItem(i, 2, item(p[i].Documento, Qt::AlignLeft | Qt::AlignVCenter, true));
        auto* esp = item(EspecieCPagar(p[i].Especie), Qt::AlignLeft | Qt::AlignVCenter);
        // The cell shows the name of the kind of payment, while Parcelas needs its code, so the
        // code travels in UserRole.
        esp->setData(Qt::UserRole, p[i].Especie);
        grdParcelas->setItem(i, 3, esp);
        grdParcelas->setItem(i, 4, valor(p[i].Valor, true));
        grdParcelas->setItem(i, 5, item(p[i].Descricao, Qt::AlignLeft | Qt::AlignVCenter, true));
    }
    // Cleared before the total is calculated, so that later edits by the user update it again.
    m_carregando = false;
    atualizaTotal();
}

// Reads the instalments back from the grid, which is the only place that holds them after Gerar.
// What the user changed in a cell is therefore what gets saved.
QList<TParcelaCPagar> TfrmContasPagarInclusao::Parcelas() const {
    QList<TParcelaCPagar> r;
    for (int i = 0; i < grdParcelas->rowCount(); ++i) {
        TParcelaCPagar p;
        p.NroParcela = grdParcelas->item(i, 0)->text().toInt();
        // A text that is no real date, such as 31/02/2024, gives an invalid QDate; Confirma
        // refuses it before anything is written.
        p.DataVencimento = QDate::fromString(grdParcelas->item(i, 1)->text(), QStringLiteral("dd/MM/yyyy"));
        // A grid cell has no length limit of its own, so the text is cut here to 20 characters,
        // the same limit the editing dialog sets on its document field.
        p.Documento = grdParcelas->item(i, 2)->text().left(20);
        p.Especie = grdParcelas->item(i, 3)->data(Qt::UserRole).toInt();
        // Accepts "1.234,56" as well as "1234.56"; a text that is not a number counts as 0 in the
        // total and in what is saved.
        p.Valor = leValor(grdParcelas->item(i, 4)->text());
        p.Descricao = grdParcelas->item(i, 5)->text().left(150);
        r << p;
    }
    return r;
}

// Adds up the amounts as they stand in the cells: instalments of 100 and 50 give 150, and changing
// the second one to 60 gives 160 at once.
void TfrmContasPagarInclusao::atualizaTotal() {
    double t = 0;
    for (const TParcelaCPagar& p : Parcelas()) t += p.Valor;
    lbTotal->setText(QStringLiteral("Total: ") + FormataValor(t));
}

// Builds the instalments from the fields and shows them; nothing is written until Confirma.
// Running it again replaces the rows, including any edited by hand. If doGeraParcelas throws, the
// grid is not touched.
void TfrmContasPagarInclusao::Gerar() {
    try {
        mostraParcelas(doGeraParcelas(edtValor->value(), edtQtdeParcelas->value(), edtEmissao->date(), edtNota->text(),
                                      cbEspecie->currentIndex(), edtHistorico->text()));
    } catch (const ECampoCPagar& e) {
        // The focus is set here and the exception passed on, so that comErro still shows the
        // message. findChild gives null for a name that no widget bears, and then the focus stays
        // where it is.
        if (auto* w = findChild<QWidget*>(e.Campo)) w->setFocus();
        throw;
    }
}

// Collects the entry from two places, the common data from the fields and the instalments from the
// grid, and has it saved. The supplier and the account come from the validated codes, not from the
// text of their fields.
void TfrmContasPagarInclusao::Confirma() {
    TInclusaoCPagar in;
    in.Fornecedor = cod_fornecedor;
    in.Conta = cod_conta;
    // The field holds only a date, so the issue is stored as the first moment of that day.
    in.Emissao = edtEmissao->date().startOfDay();
    in.Nota = edtNota->text();
    in.Valor = edtValor->value();
    in.Usuario = id_usuario_contas_pagar;
    in.Parcelas = Parcelas();
    // Every due date is checked before saving, because an unreadable cell arrives here as an
    // invalid date. The exception keeps the dialog open with its rows, ready to be corrected.
    for (const TParcelaCPagar& p : in.Parcelas)
        if (!p.DataVencimento.isValid()) throw ECampoCPagar(QStringLiteral("grdParcelas"), QStringLiteral("Data de vencimento inválida!"));
    try {
        doGravaInclusaoCPagar(in);
    } catch (const ECampoCPagar& e) {
        if (auto* w = findChild<QWidget*>(e.Campo)) w->setFocus();
        throw;
    }
    // reject takes rows in the grid for unsaved work. They are removed once saved, so that closing
    // does not ask about them.
    grdParcelas->setRowCount(0);
    accept();
}

void TfrmContasPagarInclusao::keyPressEvent(QKeyEvent* e) {
    if (!AvancaComEnter(this, e)) ui::TfrmModelo::keyPressEvent(e);
}

// Esc, the window's close button and Cancelar all come through here. With rows in the grid it asks
// first, and any answer but yes keeps the dialog open; with an empty grid it closes at once.
void TfrmContasPagarInclusao::reject() {
    if (grdParcelas->rowCount() > 0 &&
        TDialog::QuestionWarning(QStringLiteral("Atenção"), QStringLiteral("As informações geradas ainda não foram lançadas. "
                                                                         "Gostaria de sair sem salvar?")) !=
            Dialog::Sistema::mrYes)
        return;
    ui::TfrmModelo::reject();
}

// ---------------------------------------------------------------- payment

TfrmContasPagarPagamento::TfrmContasPagarPagamento(QWidget* sender, int id_usuario_pagamento,
                                                   const QList<int>& ItensSelecionados)
    : ui::TfrmModelo(sender), id_usuario_contas_pagar(id_usuario_pagamento) {
    setObjectName(QStringLiteral("frmContasPagarPagamento"));
    setWindowTitle(QStringLiteral("Contas a Pagar - Pagamento"));
    AjustaTamanho(this, 1100, 620);
    // Loaded first because the grid, the totals and the suggested amount are all taken from
    // Linhas. If loading throws, the constructor ends and the dialog is never shown; the caller's
    // comErro gives the message.
    Linhas = doCarregaPagamentoCPagar(ItensSelecionados);
    auto* lay = new QVBoxLayout(pnPrincipal);
    grdPagamento = CriaGrade(pnPrincipal, "grdPagamento",
                         {QStringLiteral("Vencimento"), QStringLiteral("Nota"), QStringLiteral("Fornecedor"),
                          QStringLiteral("Documento"), QStringLiteral("Valor"), QStringLiteral("Conta"),
                          QStringLiteral("Data Pagamento"), QStringLiteral("Desconto"), QStringLiteral("Acréscimo"),
                          QStringLiteral("Valor Pago")});
    // One width for each of the ten columns. The bound of the loop, this array and the headings
    // above must change together.
    const int larguras[] = {90, 70, 170, 90, 90, 130, 100, 80, 80, 90};
    for (int c = 0; c < 10; ++c) grdPagamento->setColumnWidth(c, larguras[c]);
    lay->addWidget(grdPagamento, 1);
    lbTotais = new QLabel(pnPrincipal);
    lbTotais->setObjectName(QStringLiteral("lbTotais"));
    lbTotais->setAlignment(Qt::AlignRight);
    lay->addWidget(lbTotais);

    auto* g = new QGridLayout;
    rbContaBancaria = new QRadioButton(QStringLiteral("Conta bancária"), pnPrincipal);
    rbContaBancaria->setObjectName(QStringLiteral("rbContaBancaria"));
    rbCaixa = new QRadioButton(QStringLiteral("Caixa"), pnPrincipal);
    rbCaixa->setObjectName(QStringLiteral("rbCaixa"));
    edtValorBanco = CriaCampoValor(pnPrincipal, "edtValorBanco");
    edtValorCaixa = CriaCampoValor(pnPrincipal, "edtValorCaixa");
    edtCodigoContaCorrente = CriaCampoCodigo(pnPrincipal, "edtCodigoContaCorrente");
    btnContaCorrente = new QPushButton(QStringLiteral("..."), pnPrincipal);
    btnContaCorrente->setObjectName(QStringLiteral("btnContaCorrente"));
    lbContaCorrente = new QLabel(pnPrincipal);
    lbContaCorrente->setObjectName(QStringLiteral("lbContaCorrente"));
    cbFormapgto = new QComboBox(pnPrincipal);
    cbFormapgto->setObjectName(QStringLiteral("cbFormapgto"));
    TQuery fq;
    Postagem::Abre(fq, QStringLiteral("SELECT for_001, for_002 FROM formapgto WHERE emp_001 = :emp AND sit_001 = 4 "
                                      "ORDER BY for_001"),
                   {DadosSessao().iEmp});
    // The name is shown and the code kept as the entry's data, from where Confirma reads it.
    for (fq.First(); !fq.Eof(); fq.Next()) cbFormapgto->addItem(fq.Fields(1).AsString(), fq.Fields(0).AsInteger());
    mmObservacoes = new QPlainTextEdit(pnPrincipal);
    mmObservacoes->setObjectName(QStringLiteral("mmObservacoes"));
    mmObservacoes->setMaximumHeight(70);
    g->addWidget(rbContaBancaria, 0, 0);
    g->addWidget(edtValorBanco, 0, 1);
    g->addWidget(edtCodigoContaCorrente, 0, 2);
    g->addWidget(btnContaCorrente, 0, 3);
    g->addWidget(lbContaCorrente, 0, 4);
    g->addWidget(rbCaixa, 1, 0);
    g->addWidget(edtValorCaixa, 1, 1);
    g->addWidget(cbFormapgto, 1, 2, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Observações"), pnPrincipal), 2, 0);
    g->addWidget(mmObservacoes, 2, 1, 1, 4);
    g->setColumnStretch(4, 1);
    lay->addLayout(g);
    btnCancelar = CriaBotao(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"), QString());
    btnConfirma = CriaBotao(QStringLiteral("btnConfirma"), QStringLiteral("Confirma"), QString());

    // The toggled signal is not connected yet, so escolheMeio is called by hand to enable the bank
    // fields and suggest the total as the amount.
    rbContaBancaria->setChecked(true);
    escolheMeio();
    mostra();
    // One connection is enough: the two radio buttons share a parent and exclude each other, so
    // choosing either one toggles rbCaixa.
    connect(rbCaixa, &QRadioButton::toggled, this, [this] { escolheMeio(); });
    // Connected after the first fill. Later rewrites of the cells still send this signal, which is
    // why b_calculando exists.
    connect(grdPagamento, &QTableWidget::cellChanged, this, [this](int l, int c) { editado(l, c); });
    connect(btnConfirma, &QPushButton::clicked, this, [this] {
        // Disabled while the payment runs, so that another click during a message box cannot start
        // it a second time. comErro returns normally after the failures it handles, and the button
        // is enabled again for another try.
        btnConfirma->setEnabled(false);
        comErro([this] { Confirma(); });
        btnConfirma->setEnabled(true);
    });
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        // Tag tells the outcome apart: 0 for a cancelled payment, 1 when Confirma has completed.
        Tag = 0;
        reject();
    });
    connect(edtCodigoContaCorrente, &QLineEdit::editingFinished, this, [this] { comErro([this] { saiContaCorrente(); }); });
    connect(btnContaCorrente, &QPushButton::clicked, this, [this] {
        comErro([this] {
            ui::TfrmBuscaRegistro busca(
                this,
                QStringLiteral("select id_contacorrente, agencia, conta, banco, cast(fn_situacoes(id_situacao) as "
                               "varchar(100)) as status from contacorrente"),
                {0, 1, 2, 3, 4},
                {QStringLiteral("Código"), QStringLiteral("Agência"), QStringLiteral("Conta"), QStringLiteral("Banco"),
                 QStringLiteral("Status")},
                0, 3, QStringLiteral("id_situacao = 4 and id_empresa = %1").arg(DadosSessao().iEmp), 0, 0, false);
            busca.exec();
            if (busca.Tag != 1) return;
            edtCodigoContaCorrente->setText(busca.valor_retorno.toString());
            saiContaCorrente();
        });
    });
}

// Creates the cells of the grid from Linhas, once; afterwards mostraLinha only changes their text.
// Columns 6 to 9 are editable, and editado handles exactly these.
void TfrmContasPagarPagamento::mostra() {
    // setItem sends cellChanged, and without the flag editado would take these cells for input by
    // the user.
    b_calculando = true;
    grdPagamento->setRowCount(Linhas.size());
    for (int i = 0; i < Linhas.size(); ++i) {
        const TPagamentoCPagar& l = Linhas[i];
        grdPagamento->setItem(i, 0, item(dataTexto(l.DataVencimento)));
        grdPagamento->setItem(i, 1, item(QString::number(l.Nota), Qt::AlignRight | Qt::AlignVCenter));
        grdPagamento->setItem(i, 2, item(l.Fornecedor));
        grdPagamento->setItem(i, 3, item(l.Documento));
        grdPagamento->setItem(i, 4, valor(l.Valor));
        grdPagamento->setItem(i, 5, item(l.Conta));
        grdPagamento->setItem(i, 6, item(QString(), Qt::AlignLeft | Qt::AlignVCenter, true));
        // Placeholders: mostraLinha writes the real values, but it needs the cells to exist, so
        // its loop comes after this one.
        for (int c = 7; c <= 9; ++c) grdPagamento->setItem(i, c, valor(0, true));
    }
    b_calculando = false;
    for (int i = 0; i < Linhas.size(); ++i) mostraLinha(i);
    mostraTotais();
}

// The editable cells of a row from its values, written in place: a rule runs while the grid
// is still handling the edit that started it.
void TfrmContasPagarPagamento::mostraLinha(int i) {
    const TPagamentoCPagar& l = Linhas[i];
    // Stops the loop that each setText would start: cellChanged, editado, mostraLinha and setText
    // again.
    b_calculando = true;
    grdPagamento->item(i, 6)->setText(l.DataPagamento.toString(QStringLiteral("dd/MM/yyyy")));
    grdPagamento->item(i, 7)->setText(FormataValor(l.Desconto));
    grdPagamento->item(i, 8)->setText(FormataValor(l.Acrescimo));
    grdPagamento->item(i, 9)->setText(FormataValor(l.ValorPago));
    b_calculando = false;
}

// Adds up Linhas and not the cells, so the figures do not depend on how the amounts are formatted.
void TfrmContasPagarPagamento::mostraTotais() {
    double v = 0, d = 0, a = 0, p = 0;
    for (const TPagamentoCPagar& l : Linhas) {
        v += l.Valor;
        d += l.Desconto;
        a += l.Acrescimo;
        p += l.ValorPago;
    }
    lbTotais->setText(QStringLiteral("Valor: %1    Desconto: %2    Acréscimo: %3    Total Pago: %4")
                          .arg(FormataValor(v), FormataValor(d), FormataValor(a), FormataValor(p)));
}

// Takes over an edited cell: the text goes into the row in Linhas, through the rule for its
// column, and the row and totals are shown again. Linhas stays the source of truth and the grid
// only its picture. Changes made by the code itself return at once.
void TfrmContasPagarPagamento::editado(int linha, int coluna) {
    if (b_calculando || linha < 0 || linha >= Linhas.size()) return;
    TPagamentoCPagar& l = Linhas[linha];
    const QString texto = grdPagamento->item(linha, coluna)->text();
    if (coluna == 6) {
        const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
        // Only the day is replaced: 05/03/2024 typed over 01/03/2024 14:30 gives 05/03/2024 14:30.
        // A text that is no valid date changes nothing, and the redraw below puts the old date
        // back.
        if (d.isValid()) l.DataPagamento = QDateTime(d, l.DataPagamento.time());
    } else if (coluna == 7) {
        AlteraDescontoCPagar(l, leValor(texto));
    } else if (coluna == 8) {
        AlteraAcrescimoCPagar(l, leValor(texto));
    } else if (coluna == 9) {
        AlteraValorPagoCPagar(l, leValor(texto));
    }
    // The whole row is rewritten and not just the edited cell, so that it shows whatever the rule
    // changed in the other amounts, with the typed text in the usual format.
    mostraLinha(linha);
    mostraTotais();
}

// Enables the fields of the chosen means of payment, disables those of the other, and moves the
// amount over. With a total of 350, choosing the cash register puts 350 in its field and 0 in the
// bank's.
void TfrmContasPagarPagamento::escolheMeio() {
    const bool caixa = rbCaixa->isChecked();
    edtValorCaixa->setEnabled(caixa);
    cbFormapgto->setEnabled(caixa);
    edtValorBanco->setEnabled(!caixa);
    edtCodigoContaCorrente->setEnabled(!caixa);
    btnContaCorrente->setEnabled(!caixa);
    QDoubleSpinBox* ativo = caixa ? edtValorCaixa : edtValorBanco;
    QDoubleSpinBox* outro = caixa ? edtValorBanco : edtValorCaixa;
    // The total is suggested only when the field has no amount, so a figure already typed there is
    // not overwritten.
    if (ativo->value() <= 0) ativo->setValue(TotalPagoCPagar(Linhas));
    // Emptying the other field means it gets a fresh suggestion from the current total if the user
    // switches back.
    outro->setValue(0);
}

void TfrmContasPagarPagamento::saiContaCorrente() {
    const int id = edtCodigoContaCorrente->text().trimmed().toInt();
    const QString texto = id > 0 ? DescricaoContaCorrente(id) : QString();
    if (id > 0 && texto.isEmpty()) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Conta corrente não encontrada(o)!"));
        edtCodigoContaCorrente->clear();
    }
    lbContaCorrente->setText(texto);
    // This code, and not the text of the field, is what Confirma sends. It is 0 when no current
    // account was found.
    cod_conta_corrente = texto.isEmpty() ? 0 : id;
}

// Sends only the amount that belongs to the chosen means of payment. The payment form and the
// current account go along in either case, and Meio says which one applies.
void TfrmContasPagarPagamento::Confirma() {
    TConfirmacaoPagamento pg;
    pg.Meio = rbCaixa->isChecked() ? TMeioPagamentoCPagar::Caixa : TMeioPagamentoCPagar::ContaBancaria;
    pg.ValorInformado = rbCaixa->isChecked() ? edtValorCaixa->value() : edtValorBanco->value();
    // With no payment form in the list, currentData is empty and this gives 0.
    pg.FormaPagamento = cbFormapgto->currentData().toInt();
    pg.ContaCorrente = cod_conta_corrente;
    pg.Observacao = mmObservacoes->toPlainText();
    pg.Usuario = id_usuario_contas_pagar;
    // Both a false result and an exception leave the dialog open with everything that was typed.
    if (!doConfirmaPagamentoCPagar(Linhas, pg)) return;
    // Set only after the payment went through, and before the dialog closes, so that the caller
    // finds it when exec returns.
    Tag = 1;
    accept();
}

// ---------------------------------------------------------------- single payable

TfrmControleContasPagarEditar::TfrmControleContasPagarEditar(QWidget* sender, const TEdicaoCPagar& conta)
    : ui::TfrmModeloCadastroSimples(sender, QStringLiteral("id_cpagar"), QStringLiteral("id_situacao"), conta.IdCPagar,
                                    false, false, false),
      m_conta(conta) {
    setObjectName(QStringLiteral("frmControleContasPagarEditar"));
    setWindowTitle(QStringLiteral("Editar Conta a Pagar"));
    resize(620, 460);
    auto* f = new QFormLayout(pnPrincipal);
    edtEmissao = new QDateEdit(conta.Emissao.date(), pnPrincipal);
    edtEmissao->setObjectName(QStringLiteral("edtEmissao"));
    edtNota = new QLineEdit(QString::number(conta.Nota), pnPrincipal);
    edtNota->setObjectName(QStringLiteral("edtNota"));
    edtNota->setValidator(new QIntValidator(0, 999999999, edtNota));
    edtHistorico = new QLineEdit(conta.Descricao, pnPrincipal);
    edtHistorico->setObjectName(QStringLiteral("edtHistorico"));
    // The limits of 150 here and 20 for the document match the lengths at which the entry dialog
    // cuts its grid cells.
    edtHistorico->setMaxLength(150);
    edtVencimento = new QDateEdit(conta.DataVencimento, pnPrincipal);
    edtVencimento->setObjectName(QStringLiteral("edtVencimento"));
    for (QDateEdit* d : {edtEmissao, edtVencimento}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    edtDocumento = new QLineEdit(conta.Documento, pnPrincipal);
    edtDocumento->setObjectName(QStringLiteral("edtDocumento"));
    edtDocumento->setMaxLength(20);
    edtValor = CriaCampoValor(pnPrincipal, "edtValor");
    edtValor->setValue(conta.Valor);
    auto* forn = new QHBoxLayout;
    edtCodigoFornecedor = CriaCampoCodigo(pnPrincipal, "edtCodigoFornecedor");
    edtCodigoFornecedor->setText(QString::number(conta.Fornecedor));
    lbFornecedor = new QLabel(NomeFornecedorCPagar(conta.Fornecedor), pnPrincipal);
    forn->addWidget(edtCodigoFornecedor);
    forn->addWidget(lbFornecedor, 1);
    auto* cta = new QHBoxLayout;
    edtCodigoConta = CriaCampoCodigo(pnPrincipal, "edtCodigoConta");
    edtCodigoConta->setText(QString::number(conta.Conta));
    lbConta = new QLabel(DescricaoContaCPagar(conta.Conta), pnPrincipal);
    cta->addWidget(edtCodigoConta);
    cta->addWidget(lbConta, 1);
    cbEspecie = new QComboBox(pnPrincipal);
    cbEspecie->setObjectName(QStringLiteral("cbEspecie"));
    cbEspecie->addItems(EspeciesCPagar());
    // As in the entry dialog, the position in the list is the code of the kind of payment; grava
    // reads it back the same way.
    cbEspecie->setCurrentIndex(conta.Especie);
    f->addRow(QStringLiteral("Emissão"), edtEmissao);
    f->addRow(QStringLiteral("Nota"), edtNota);
    f->addRow(QStringLiteral("Histórico"), edtHistorico);
    f->addRow(QStringLiteral("Vencimento"), edtVencimento);
    f->addRow(QStringLiteral("Documento"), edtDocumento);
    f->addRow(QStringLiteral("Valor"), edtValor);
    f->addRow(QStringLiteral("Fornecedor"), forn);
    f->addRow(QStringLiteral("Conta"), cta);
    f->addRow(QStringLiteral("Espécie"), cbEspecie);
    // This query only finds the record and gives the base form its key and situation. The editors
    // were already filled from the payable passed to the constructor, and none of them is bound to
    // a field of this query.
    qrCadastro->SetSQL(QStringLiteral("SELECT id_cpagar, id_empresa, id_situacao FROM cpagar "
                                      "WHERE id_cpagar = :id_cpagar AND id_empresa = :id_empresa"));
    qrCadastro->CamposChave = {QStringLiteral("id_cpagar")};
    // The query writes nothing itself: the payable's rules check and write the row.
    qrCadastro->BeforePost = [this](ui::TQueryTela&) { grava(); };
    // Posting and cancelling both end the dialog, the first with accept and the second with
    // reject.
    qrCadastro->AfterPost = [this](ui::TQueryTela&) { accept(); };
    qrCadastro->AfterCancel = [this](ui::TQueryTela&) { reject(); };
    const auto saiForn = [this] {
        if (edtCodigoFornecedor->text().trimmed().isEmpty()) {
            TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("É necessário informar um fornecedor !"));
            edtCodigoFornecedor->setText(QString::number(m_conta.Fornecedor));
            return;
        }
        // An unknown code has been cleared from the field by now, together with its name. Both are
        // put back from m_conta, which this dialog does not change, so grava reads the payable's
        // own supplier and not 0.
        if (validaFornecedor(edtCodigoFornecedor, lbFornecedor) == 0) {
            edtCodigoFornecedor->setText(QString::number(m_conta.Fornecedor));
            lbFornecedor->setText(NomeFornecedorCPagar(m_conta.Fornecedor));
        }
    };
    const auto saiConta = [this] {
        if (edtCodigoConta->text().trimmed().isEmpty()) {
            TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("É necessário informar uma conta !"));
            edtCodigoConta->setText(QString::number(m_conta.Conta));
            return;
        }
        // The same way back as for the supplier: after an unknown code the payable's own account
        // returns, with its description.
        if (validaConta(edtCodigoConta, lbConta) == 0) {
            edtCodigoConta->setText(QString::number(m_conta.Conta));
            lbConta->setText(DescricaoContaCPagar(m_conta.Conta));
        }
    };
    connect(edtCodigoFornecedor, &QLineEdit::editingFinished, this, [saiForn] { comErro(saiForn); });
    connect(edtCodigoConta, &QLineEdit::editingFinished, this, [saiConta] { comErro(saiConta); });
    // Sets the initial state of the editors, now that all of them exist.
    ValidaCamposTJValidate();
}

void TfrmControleContasPagarEditar::ValidaCamposTJValidate() {
    ui::TfrmModeloCadastroSimples::ValidaCamposTJValidate();
    // cbEspecie is the last of the nine editors to be created, so once it is there the others are
    // too.
    if (!cbEspecie) return;  // the base's constructor, before the editors exist
    // The editors accept input only while the record is open and being edited; otherwise the
    // dialog just shows the payable.
    const bool editando = qrCadastro->Active() && qrCadastro->IsEditando();
    for (QWidget* w : std::initializer_list<QWidget*>{edtEmissao, edtNota, edtHistorico, edtVencimento, edtDocumento,
                                                      edtValor, edtCodigoFornecedor, edtCodigoConta, cbEspecie})
        w->setEnabled(editando);
}

void TfrmControleContasPagarEditar::grava() {
    // Starts from the payable as loaded, so that its id and whatever else is not on screen go back
    // unchanged.
    TEdicaoCPagar e = m_conta;
    // The editor shows only the day, so the time of the original issue is added back and not reset
    // to midnight.
    e.Emissao = QDateTime(edtEmissao->date(), m_conta.Emissao.time());
    e.Nota = edtNota->text().toInt();
    e.Descricao = edtHistorico->text();
    e.DataVencimento = edtVencimento->date();
    e.Documento = edtDocumento->text();
    e.Valor = edtValor->value();
    // Read straight from the text, unlike in the entry dialog. This relies on the handlers above
    // putting the original code back after an unknown one.
    e.Fornecedor = edtCodigoFornecedor->text().toInt();
    e.Conta = edtCodigoConta->text().toInt();
    e.Especie = cbEspecie->currentIndex();
    // Checks and writes the payable. It runs inside BeforePost, so its exceptions surface in the
    // posting of the form.
    doGravaEdicaoCPagar(e);
}

// ---------------------------------------------------------------- bank account

TfrmDetalheContaCorrente::TfrmDetalheContaCorrente(QWidget* sender, int id_contacorrente)
    : ui::TfrmModeloCadastroSimples(sender, QStringLiteral("id_contacorrente"), QStringLiteral("id_situacao"),
                                    id_contacorrente, true, true, true) {
    setObjectName(QStringLiteral("frmDetalheContaCorrente"));
    setWindowTitle(QStringLiteral("Cadastro de Conta Corrente"));
    resize(560, 380);
    qrCadastro->SetSQL(QStringLiteral(
        "SELECT id_contacorrente, id_empresa, agencia, conta, banco, saldo, id_situacao, observacao FROM contacorrente "
        "WHERE id_contacorrente = :id_contacorrente AND id_empresa = :id_empresa"));
    // The id is left out of the INSERT, so the number that gets stored comes from the database and
    // not from the one OnNewRecord puts into the field.
    qrCadastro->SQLInsert = QStringLiteral(
        "INSERT INTO contacorrente (id_empresa, agencia, conta, banco, saldo, id_situacao, observacao) "
        "VALUES (:id_empresa, :agencia, :conta, :banco, :saldo, :id_situacao, :observacao)");
    // The record is found by its key as it was loaded. The company in the condition keeps the
    // change, like the deletion below, within the company's own accounts.
    qrCadastro->SQLUpdate = QStringLiteral(
        "UPDATE contacorrente SET agencia = :agencia, conta = :conta, banco = :banco, saldo = :saldo, "
        "id_situacao = :id_situacao, observacao = :observacao "
        "WHERE id_contacorrente = :old_id_contacorrente AND id_empresa = :id_empresa");
    qrCadastro->SQLDelete = QStringLiteral(
        "DELETE FROM contacorrente WHERE id_contacorrente = :old_id_contacorrente AND id_empresa = :id_empresa");
    qrCadastro->CamposChave = {QStringLiteral("id_contacorrente")};
    qrCadastro->TrimTexto = true;
    // These four fields must be filled in, under the labels given here; the remark may stay empty.
    // The labels hold accents and so are read as UTF-8, while the column names are plain ASCII.
    for (const auto& [c, r] : {std::pair{"agencia", "Agência"}, {"conta", "Conta"}, {"banco", "Banco"}, {"saldo", "Saldo"}}) {
        qrCadastro->Campo(QString::fromLatin1(c)).Required = true;
        qrCadastro->Campo(QString::fromLatin1(c)).DisplayLabel = QString::fromUtf8(r);
    }
    qrCadastro->OnNewRecord = [](ui::TQueryTela& q) {
        const int emp = DadosSessao().iEmp;
        // Shows the next number within the company: with 7 as the highest it gives 8, and with no
        // account yet COALESCE turns the null into 0 and the result is 1.
        q.SetValor(QStringLiteral("id_contacorrente"),
                   Postagem::Valor(QStringLiteral("SELECT COALESCE(MAX(id_contacorrente), 0) + 1 FROM contacorrente "
                                                  "WHERE id_empresa = :emp"),
                                   {emp}));
        q.SetValor(QStringLiteral("id_empresa"), emp);
        q.SetValor(QStringLiteral("saldo"), 0.0);
        // The same value the current account lookup of the payment dialog asks for, so a new
        // account can be chosen there right away.
        q.SetValor(QStringLiteral("id_situacao"), 4);
    };
    auto* f = new QFormLayout(pnPrincipal);
    edCodigo = new QLineEdit(pnPrincipal);
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    edCodigo->setReadOnly(true);
    edAgencia = new QLineEdit(pnPrincipal);
    edAgencia->setObjectName(QStringLiteral("edAgencia"));
    edConta = new QLineEdit(pnPrincipal);
    edConta->setObjectName(QStringLiteral("edConta"));
    edBanco = new QLineEdit(pnPrincipal);
    edBanco->setObjectName(QStringLiteral("edBanco"));
    edSaldo = new QDoubleSpinBox(pnPrincipal);
    edSaldo->setObjectName(QStringLiteral("edSaldo"));
    // Unlike the fields made by CriaCampoValor, this one goes below zero, because an account can
    // be overdrawn.
    edSaldo->setRange(-999999999.99, 999999999.99);
    edSaldo->setDecimals(2);
    edObservacao = new QLineEdit(pnPrincipal);
    edObservacao->setObjectName(QStringLiteral("edObservacao"));
    edObservacao->setMaxLength(100);
    f->addRow(QStringLiteral("Código"), edCodigo);
    f->addRow(QStringLiteral("Agência"), edAgencia);
    f->addRow(QStringLiteral("Conta"), edConta);
    f->addRow(QStringLiteral("Banco"), edBanco);
    f->addRow(QStringLiteral("Saldo"), edSaldo);
    f->addRow(QStringLiteral("Observação"), edObservacao);
    // The names given here are columns of the SELECT above; renaming one there means renaming it
    // here as well. The situation has no editor of its own in this form.
    Vincula(edCodigo, QStringLiteral("id_contacorrente"));
    Vincula(edAgencia, QStringLiteral("agencia"));
    Vincula(edConta, QStringLiteral("conta"));
    Vincula(edBanco, QStringLiteral("banco"));
    Vincula(edSaldo, QStringLiteral("saldo"));
    Vincula(edObservacao, QStringLiteral("observacao"));
}

}  // namespace zunfo::caixa
