/*
 * Runs a small modal dialog that takes an optional customer document for a sale. InformaCPFVenda
 * fills FVenda and FDocumento before exec, because showing the window makes Mostra copy the stored
 * document into the box. The button and Enter both lead to btConfirmarClick, where
 * TCPFVenda::Confirma decides whether the dialog closes.
 */
#include "sales/forms/uCPF.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "sales/uCPFVenda.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace zunfo::vendas {

TfrmCPF::TfrmCPF(QWidget* owner) : ui::TfrmModelo(owner) {
    setObjectName(QStringLiteral("frmCPF"));
    setWindowTitle(QStringLiteral("INFORME O CPF ou CNPJ DO CLIENTE (OPCIONAL)"));
    resize(520, 200);
    auto* lay = new QVBoxLayout(pnPrincipal);
    lay->setContentsMargins(24, 24, 24, 24);
    edtCPF = new QLineEdit(pnPrincipal);
    edtCPF->setObjectName(QStringLiteral("edtCPF"));
    edtCPF->setAlignment(Qt::AlignCenter);
    edtCPF->setPlaceholderText(QStringLiteral("CPF ou CNPJ"));
    edtCPF->setToolTip(QStringLiteral("CPF ou CNPJ"));
    edtCPF->setMaxLength(14);
    edtCPF->setMinimumHeight(56);
    edtCPF->setStyleSheet(QStringLiteral("font-size: 26px;"));
    // Restricts typing to digits, up to the 14 of a CNPJ. The pattern also matches empty text,
    // which the optional document needs: QLineEdit emits returnPressed only for acceptable input,
    // so Enter still confirms an empty box.
    edtCPF->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtCPF));
    lay->addWidget(edtCPF);
    btConfirmar = CriaBotao(QStringLiteral("btConfirmar"), TCPFVenda::CaptionBotao(), QString());
    btCancelar = CriaBotao(QStringLiteral("btCancelar"), QStringLiteral("Cancelar (ESC)"), QString());
    connect(btConfirmar, &QPushButton::clicked, this, [this] { btConfirmarClick(); });
    connect(edtCPF, &QLineEdit::returnPressed, this, [this] { btConfirmarClick(); });
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmCPF::Mostra() {
    edtCPF->setText(FDocumento);
    btConfirmar->setText(TCPFVenda::CaptionBotao());
}

void TfrmCPF::showEvent(QShowEvent* e) {
    ui::TfrmModelo::showEvent(e);
    Mostra();
    edtCPF->setFocus();
}

void TfrmCPF::btConfirmarClick() {
    try {
        // A false answer keeps the dialog open with the typed text in place, ready to be
        // corrected; an Exception closes it as rejected instead.
        if (!TCPFVenda::Confirma(FVenda, edtCPF->text())) {
            edtCPF->setFocus();
            return;
        }
    } catch (const Exception& e) {
        // Nothing was written; the document is not issued.
        Dialog::Sistema::TDialog::Danger(QStringLiteral("ERRO"), e.message());
        reject();
        return;
    }
    accept();
}

bool InformaCPFVenda(QWidget* aDono, int aVenda, const QString& aDocumento) {
    TfrmCPF f(aDono);
    f.FVenda = aVenda;
    f.FDocumento = aDocumento;
    return f.exec() == QDialog::Accepted;
}

}  // namespace zunfo::vendas
