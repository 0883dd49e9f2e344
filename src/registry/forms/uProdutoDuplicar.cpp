/*
 * Asks for the values of a product copy and hands them to TDuplicaProduto, which does the copying.
 * The constructor fills some fields from a preview of the source product, and Dados gathers all of
 * them into one record. Confirma checks the bar code, validates that record, makes the copy and
 * accepts the dialog, in that order; a refusal leaves it open with the typed values. IdNovo is 0
 * until a copy has been made.
 */
#include "registry/forms/uProdutoDuplicar.h"

#include "registry/forms/uEnterProximo.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uSessao.h"
#include "registry/uCadastroProduto.h"
#include "ui/uFormHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zunfo::registry {

using Dialog::Sistema::TDialog;

namespace {

QDoubleSpinBox* numero(QWidget* pai, const char* nome, int casas) {
    auto* e = new QDoubleSpinBox(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setDecimals(casas);
    // The number of decimals also picks the range. Three decimals, used for stock, allow negative
    // values, so -5 can be entered there; the two-decimal cost and prices start at 0.
    e->setRange(casas == 3 ? -999999999.0 : 0.0, 999999999.0);
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    e->setMinimumHeight(32);
    return e;
}

}  // namespace

TfrmProdutoDuplicar::TfrmProdutoDuplicar(QWidget* sender, int idOrigem) : TfrmModelo(sender), m_idOrigem(idOrigem) {
    setObjectName(QStringLiteral("frmProdutoDuplicar"));
    setWindowTitle(QStringLiteral("Duplicar Produto"));
    auto* form = new QFormLayout;
    edCodigo = new QLineEdit(pnPrincipal);
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    edCodigo->setMaxLength(50);
    edDescricao = new QLineEdit(pnPrincipal);
    edDescricao->setObjectName(QStringLiteral("edDescricao"));
    edDescricao->setMaxLength(60);
    // Runs for typing only, so the description set from the preview below keeps its own letter
    // case until the user edits it.
    connect(edDescricao, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int p = edDescricao->cursorPosition();
        edDescricao->setText(t.toUpper());
        edDescricao->setCursorPosition(p);
    });
    edGtin = new QLineEdit(pnPrincipal);
    edGtin->setObjectName(QStringLiteral("edGtin"));
    edGtin->setMaxLength(15);
    edCusto = numero(pnPrincipal, "edCusto", 2);
    edEstoque = numero(pnPrincipal, "edEstoque", 3);
    edValorSalao = numero(pnPrincipal, "edValorSalao", 2);
    edValorDelivery = numero(pnPrincipal, "edValorDelivery", 2);
    chkFicha = new QCheckBox(QStringLiteral("Duplicar Ficha Técnica do Item"), pnPrincipal);
    chkFicha->setObjectName(QStringLiteral("chkFicha"));
    chkComposicao = new QCheckBox(QStringLiteral("Duplicar Composição do Item"), pnPrincipal);
    chkComposicao->setObjectName(QStringLiteral("chkComposicao"));
    for (QLineEdit* e : {edCodigo, edDescricao, edGtin}) e->setMinimumHeight(32);
    form->addRow(QStringLiteral("Código"), edCodigo);
    form->addRow(QStringLiteral("Descrição"), edDescricao);
    form->addRow(QStringLiteral("GTIN"), edGtin);
    form->addRow(QStringLiteral("Valor de Custo"), edCusto);
    form->addRow(QStringLiteral("Qtde. Estoque"), edEstoque);
    form->addRow(QStringLiteral("Valor Salão"), edValorSalao);
    form->addRow(QStringLiteral("Valor Delivery"), edValorDelivery);
    form->addRow(chkFicha);
    form->addRow(chkComposicao);
    // A widget holds one layout, so a vertical one already on the panel is reused and a new one is
    // made only when none is found.
    auto* lay = qobject_cast<QVBoxLayout*>(pnPrincipal->layout());
    if (!lay) lay = new QVBoxLayout(pnPrincipal);
    lay->addLayout(form);

    btCancelar = CriaBotao(QStringLiteral("btCancelar"), QStringLiteral("Cancelar"), QStringLiteral("✖"));
    btConfirma = CriaBotao(QStringLiteral("btConfirma"), QStringLiteral("Confirma"), QStringLiteral("✔"));
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btConfirma, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { Confirma(); }); });
    // editingFinished comes with Enter as well as with leaving the field. The result is dropped
    // here; Confirma repeats the check and acts on it.
    connect(edGtin, &QLineEdit::editingFinished, this, [this] { ui::ExecutaManipulador([this] { ConfereGtin(); }); });
    TEnterProximo::Instala(this);

    // Bar code and stock are not taken from the preview, so they start empty and at 0. Filling the
    // fields after the connections is harmless, as setText triggers neither textEdited nor
    // editingFinished.
    const TDadosDuplicacao d = TDuplicaProduto::Previa(idOrigem, DadosSessao().iEmp);
    edCodigo->setText(d.Codigo);
    edDescricao->setText(d.Descricao);
    edCusto->setValue(d.Custo);
    edValorSalao->setValue(d.ValorSalao);
    edValorDelivery->setValue(d.ValorDelivery);
    resize(520, height());
}

// The copy gets what the fields hold, not what the preview returned: a cost of 3.456 was rounded
// to 3.46 by its two-decimal field.
TDadosDuplicacao TfrmProdutoDuplicar::Dados() const {
    TDadosDuplicacao d;
    d.Codigo = edCodigo->text();
    d.Descricao = edDescricao->text();
    d.Gtin = edGtin->text();
    d.Custo = edCusto->value();
    d.Estoque = edEstoque->value();
    d.ValorSalao = edValorSalao->value();
    d.ValorDelivery = edValorDelivery->value();
    d.CopiaFicha = chkFicha->isChecked();
    d.CopiaComposicao = chkComposicao->isChecked();
    return d;
}

bool TfrmProdutoDuplicar::ConfereGtin() {
    // Surrounding spaces are ignored in the lookup. A match is shown to the user and gives false,
    // which is what makes Confirma stop.
    const auto p = TCadastroProduto::GtinExistente(edGtin->text().trimmed(), 0);
    if (!p) return true;
    TDialog::Danger(QString::fromUtf8(TCadastroProduto::TituloGtin), TCadastroProduto::TextoEncontrado(*p));
    edGtin->setFocus();
    return false;
}

void TfrmProdutoDuplicar::Confirma() {
    const TDadosDuplicacao d = Dados();
    // Checked again because the warning on leaving the field does not stop the user from going on
    // to confirm with the same bar code.
    if (!ConfereGtin()) return;
    if (const auto recusa = TDuplicaProduto::Valida(d, DadosSessao().iEmp)) {
        TDialog::Danger(QStringLiteral("ALERTA"), *recusa);
        return;
    }
    try {
        // m_idNovo is assigned only when Duplica returns, so a failed copy leaves it unchanged.
        m_idNovo = TDuplicaProduto::Duplica(m_idOrigem, d, DadosSessao().iEmp, DadosSessao().iUsuario);
    } catch (const EAbort&) {
        // Passed on before the general handler, so an abort raises no alert here; other exceptions
        // are shown with their text and the dialog stays open for another try.
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ALERTA"), e.message());
        return;
    }
    accept();
}

}  // namespace zunfo::registry
