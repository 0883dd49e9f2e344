/*
 * Finds a customer by name, shows the accumulated consumption with the discount it earns, and lets
 * the value be corrected; a second, smaller dialog asks for an e-mail address. Typing starts a
 * short timer whose end runs the search, and each move in the grid recalculates the value boxes
 * from the query's current row. The percentage is read when the dialog is shown and kept for those
 * calculations. Neither dialog applies the discount or sends mail itself: accepting leaves the
 * data in the widgets for the caller.
 */
#include "registry/forms/uConsumoClienteForms.h"

#include "cash/uDmCaixa.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uSessao.h"
#include "registry/uConsumoCliente.h"
#include "ui/uFormHelpers.h"
#include "ui/uFormatoCampo.h"
#include "ui/uGrade.h"
#include "ui/uQueryTela.h"
#include "ui/uWidgetParts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zunfo::registry {

using Dialog::Sistema::TDialog;

namespace {
// Shared format for the two money boxes, with two decimals; Aplica and AlteraValor later parse
// such text back into a number.
QString dinheiro(double v) { return ui::FormataValorCampo(v, TFieldType::ftFloat, QStringLiteral("#,##0.00")); }
}  // namespace

TfrmConsultaConsumoCliente::TfrmConsultaConsumoCliente(QWidget* sender) : TfrmModelo(sender) {
    setObjectName(QStringLiteral("frmConsultaConsumoCliente"));
    setWindowTitle(QStringLiteral("Consulta Consumo do Cliente"));
    ui::AjustaNaTela(this, QSize(640, 480));

    auto* lay = new QVBoxLayout(pnPrincipal);
    auto* rotulo = new QLabel(QStringLiteral("Pesquisar por Nome do Cliente"));
    edtPesquisa = new QLineEdit;
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    edtPesquisa->setMinimumHeight(32);
    lay->addWidget(rotulo);
    lay->addWidget(edtPesquisa);

    qry = new ui::TQueryTela(this);
    qry->setObjectName(QStringLiteral("qry"));
    // Limits the search to the session's company and to rows with sit_001 = 4. A null consumo
    // arrives as 0, so the grid and the calculation need no null case.
    qry->SetSQL(QStringLiteral("SELECT cli_001, cli_002, COALESCE(consumo, 0) AS consumo FROM clientes "
                               "WHERE emp_001 = :emp AND sit_001 = 4 AND upper(cli_002) LIKE upper(:nome) ORDER BY cli_002"));
    grdClientes = new ui::TGrade(QStringLiteral("grdClientesDBTableView1"), pnPrincipal);
    grdClientes->setObjectName(QStringLiteral("grdClientes"));
    grdClientes->SetQuery(qry);
    grdClientes->AdicionaColuna(QStringLiteral("cli_001"), QStringLiteral("Código"), 70);
    grdClientes->AdicionaColuna(QStringLiteral("cli_002"), QStringLiteral("Cliente"), 360);
    grdClientes->AdicionaColuna(QStringLiteral("consumo"), QStringLiteral("Histórico Consumo"), 140).Formato =
        QStringLiteral("##,##0.00");
    grdClientes->ColunasAlteradas();
    lay->addWidget(grdClientes, 1);

    auto* valores = new QHBoxLayout;
    // Builds a right-aligned box with its caption above it and adds it to the row. It captures by
    // reference, so it can only be used while valores is in scope.
    auto campo = [&](const QString& nome, const QString& titulo, bool leitura) {
        auto* e = new QLineEdit;
        e->setObjectName(nome);
        e->setReadOnly(leitura);
        e->setAlignment(Qt::AlignRight);
        e->setMinimumHeight(32);
        auto* f = new QFormLayout;
        f->setRowWrapPolicy(QFormLayout::WrapAllRows);
        f->addRow(titulo, e);
        valores->addLayout(f);
        return e;
    };
    edtDesconto = campo(QStringLiteral("edtDesconto"), QStringLiteral("Desconto (%)"), true);
    edtValorDesconto = campo(QStringLiteral("edtValorDesconto"), QStringLiteral("Valor do Desconto (R$)"), true);
    edtConsumo = campo(QStringLiteral("edtConsumo"), QStringLiteral("Histórico Consumo (R$)"), false);
    btAlterarValor = new QPushButton(QStringLiteral("Alterar Valor"));
    btAlterarValor->setObjectName(QStringLiteral("btAlterarValor"));
    btAlterarValor->setMinimumHeight(32);
    valores->addWidget(btAlterarValor, 0, Qt::AlignBottom);
    lay->addLayout(valores);

    btFechar = CriaBotao(QStringLiteral("btFechar"), QStringLiteral("Fechar [ESC]"), QStringLiteral("✕"));
    btConfirma = CriaBotao(QStringLiteral("btConfirma"), QStringLiteral("Aplicar Desconto [ENTER]"), QStringLiteral("✓"));

    m_atraso = new QTimer(this);
    m_atraso->setSingleShot(true);
    m_atraso->setInterval(200);
    connect(m_atraso, &QTimer::timeout, this, [this] { Pesquisa(); });
    // Starting a running timer restarts it, so letters typed 100 ms apart cause one query, 200 ms
    // after the last. The empty qOverload picks the start without an interval argument, which
    // keeps the 200 ms set above.
    connect(edtPesquisa, &QLineEdit::textChanged, m_atraso, qOverload<>(&QTimer::start));
    connect(grdClientes, &ui::TGrade::FocoAlterado, this, [this] { atualizaValores(); });
    connect(btConfirma, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { Aplica(); }); });
    connect(btAlterarValor, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { AlteraValor(); }); });
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    edtPesquisa->installEventFilter(this);
    // The filter goes on the inner view because that widget gets the keyboard focus; eventFilter
    // compares the sender with the same pointer.
    grdClientes->View()->installEventFilter(this);
}

void TfrmConsultaConsumoCliente::showEvent(QShowEvent* e) {
    TfrmModelo::showEvent(e);
    // Must come before the search, since atualizaValores multiplies nothing by itself: it hands
    // this percentage to ValorDesconto. It is read again on each show, while the customer list is
    // loaded here only if the query isn't open yet.
    m_porcentagem = TConsumoCliente::Porcentagem();
    edtDesconto->setText(TConsumoCliente::TextoPorcentagem() + QStringLiteral(" %"));
    if (!qry->Active()) Pesquisa();
    edtPesquisa->setFocus();
}

void TfrmConsultaConsumoCliente::Pesquisa() {
    // A search started by hand or by Enter cancels the pending timer, which would otherwise repeat
    // the same query.
    m_atraso->stop();
    try {
        qry->Close();
        qry->SetParam(QStringLiteral("emp"), DadosSessao().iEmp);
        // The term may occur anywhere in the name: ana becomes %ana%, and an empty box gives %%,
        // which matches all non-null names.
        qry->SetParam(QStringLiteral("nome"), QLatin1Char('%') + edtPesquisa->text().trimmed() + QLatin1Char('%'));
        qry->Open();
    } catch (const Exception& e) {
        TDialog::Warning(QStringLiteral("ALERTA"), e.message());
    }
    if (!qry->IsEmpty()) grdClientes->FocaPrimeira();
    // Called directly because an empty result focuses no row; it then resets the boxes to zero.
    atualizaValores();
}

// A result of 0 means there is no current customer, and both Aplica and AlteraValor stop on it.
int TfrmConsultaConsumoCliente::IdClienteAtual() const {
    if (!qry->Active() || qry->IsEmpty()) return 0;
    return qry->FieldByName(QStringLiteral("cli_001")).Value().toInt();
}

// Overwrites edtConsumo too, so a value typed there but not yet saved is lost when the row
// changes.
void TfrmConsultaConsumoCliente::atualizaValores() {
    const double consumo =
        qry->Active() && !qry->IsEmpty() ? qry->FieldByName(QStringLiteral("consumo")).Value().toDouble() : 0.0;
    edtConsumo->setText(dinheiro(consumo));
    edtValorDesconto->setText(dinheiro(TConsumoCliente::ValorDesconto(consumo, m_porcentagem)));
}

// Reads the discount as displayed and compares it in cents, so one shown as zero is refused, as is
// a missing customer. Accepting leaves the query on the chosen row for the caller.
void TfrmConsultaConsumoCliente::Aplica() {
    double valor = 0;
    if (!ui::LeNumeroDigitado(edtValorDesconto->text(), valor) || MoneyCents(valor) == 0 || IdClienteAtual() == 0) {
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Não existe desconto para ser aplicado !"));
        return;
    }
    accept();
}

void TfrmConsultaConsumoCliente::AlteraValor() {
    // Taken before the update because the new search below moves to the first row.
    const int id = IdClienteAtual();
    if (id == 0) return;
    if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja alterar o Valor de Consumo ?")) !=
        Dialog::Sistema::mrYes)
        return;
    double valor = 0;
    if (!ui::LeNumeroDigitado(edtConsumo->text(), valor)) {
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("'%1' não é um valor válido").arg(edtConsumo->text()));
        return;
    }
    try {
        // On failure the dialog stays as it is, with the typed value still in the box for another
        // try.
        dmCaixa().doAtualizarConsumoCliente(id, valor, QString());
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return;
    }
    Pesquisa();
    // Returns to the edited customer after the reload; the boxes are then filled again, since the
    // search had filled them from the first row.
    qry->Locate(QStringLiteral("cli_001"), id);
    atualizaValores();
}

// Handles the keys of the search box and of the grid view. Returning true ends the event there, so
// Enter doesn't go on to press a default button of the dialog.
bool TfrmConsultaConsumoCliente::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return TfrmModelo::eventFilter(o, e);
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (tecla == Qt::Key_Escape) {
        btFechar->click();
        return true;
    }
    if (o == edtPesquisa && (enter || tecla == Qt::Key_Down)) {
        // If the timer is still running, the rows belong to the older text; searching now makes
        // the focus land on results for what is typed.
        if (m_atraso->isActive()) Pesquisa();
        if (!qry->IsEmpty()) grdClientes->View()->setFocus();
        return true;
    }
    if (o == grdClientes->View() && enter) {
        // With btConfirma hidden Enter does nothing, yet it is still consumed.
        if (btConfirma->isVisible()) btConfirma->click();
        return true;
    }
    return TfrmModelo::eventFilter(o, e);
}

TfrmEmailCliente::TfrmEmailCliente(QWidget* sender) : TfrmModelo(sender) {
    setObjectName(QStringLiteral("frmEmailCliente"));
    setWindowTitle(QStringLiteral("INFORME O EMAIL DO CLIENTE"));
    ui::AjustaNaTela(this, QSize(460, 160));
    auto* lay = new QVBoxLayout(pnPrincipal);
    edtEmail = new QLineEdit;
    edtEmail->setObjectName(QStringLiteral("edtEmail"));
    edtEmail->setPlaceholderText(QStringLiteral("E-mail"));
    edtEmail->setMinimumHeight(36);
    // Uses textEdited, which setText doesn't emit, so the correction can't call itself again.
    connect(edtEmail, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toLower()) {
            const int pos = edtEmail->cursorPosition();
            edtEmail->setText(t.toLower());
            // setText moves the cursor to the end, so the position is put back. Typing B between a
            // and c gives aBc with the cursor at 2; the text becomes abc and the cursor stays at
            // 2.
            edtEmail->setCursorPosition(pos);
        }
    });
    lay->addWidget(edtEmail);
    btCancelar = CriaBotao(QStringLiteral("btCancelar"), QStringLiteral("Cancelar (ESC)"), QStringLiteral("✕"));
    btEnviar = CriaBotao(QStringLiteral("btEnviar"), QStringLiteral("Enviar E-mail"), QStringLiteral("✉"));
    btEnviar->setDefault(true);
    connect(btEnviar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { Envia(); }); });
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// An invalid address keeps the dialog open and returns the focus to the box, so an accepted dialog
// holds an address that passed IsEmailValido.
void TfrmEmailCliente::Envia() {
    if (!TConsumoCliente::IsEmailValido(edtEmail->text())) {
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("E-mail inválido !"));
        edtEmail->setFocus();
        return;
    }
    accept();
}

}  // namespace zunfo::registry
