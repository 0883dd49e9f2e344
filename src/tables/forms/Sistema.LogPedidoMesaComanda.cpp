/*
 * Shows the text that TAcoesItensMesa::TextoLogPedido builds for one sale in a read-only box.
 * FVenda, FIdentificacao and FAbertura must be set before the window is shown, because showEvent
 * calls Carrega, which reads them. The dimmed background follows the life of the object, not its
 * visibility: the constructor shows it and the destructor hides it.
 */
#include "tables/forms/Sistema.LogPedidoMesaComanda.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "tables/uAcoesItensMesa.h"
#include "ui/Sistema.FundoEscuro.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zunfo::Sistema::LogPedidoMesaComanda {

TfrmLogPedido::TfrmLogPedido(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmLogPedido"));
    setWindowTitle(QStringLiteral("Log do Pedido"));
    setMinimumSize(640, 600);
    auto* lay = new QVBoxLayout(this);
    mmLog = new QPlainTextEdit;
    mmLog->setObjectName(QStringLiteral("mmLog"));
    mmLog->setReadOnly(true);
    // No wrapping and a fixed-width font keep each log line on one row, with characters lined up
    // from row to row.
    mmLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPointSize(11);
    mmLog->setFont(f);
    lay->addWidget(mmLog, 1);
    btnFechar = new QPushButton(QStringLiteral("Fechar [ ESC ]"));
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setMinimumHeight(52);
    lay->addWidget(btnFechar);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    ui::frmFundo().show();
}

TfrmLogPedido::~TfrmLogPedido() { ui::frmFundo().hide(); }

// On failure the box keeps the text it had, empty on a first load, and the window stays open.
void TfrmLogPedido::Carrega() {
    try {
        mmLog->setPlainText(mesas::TAcoesItensMesa::TextoLogPedido(FVenda, FIdentificacao, FAbertura));
    } catch (const Exception& e) {
        Dialog::Sistema::TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

void TfrmLogPedido::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Carrega();
    // Takes the focus from the text box, so Space or Enter closes the window at once.
    btnFechar->setFocus();
}

void TfrmLogPedido::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace zunfo::Sistema::LogPedidoMesaComanda
