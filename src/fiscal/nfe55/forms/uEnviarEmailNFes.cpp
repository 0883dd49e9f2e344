/*
 * Dialog that collects a recipient address, a copy address and an optional message, then has the
 * shared TdmNFeDados send the current note by e-mail. The constructor builds the fields and offers
 * the address found in the current qryNFe row; the send button runs EnviarEmail, which closes the
 * dialog once the send call returns without an exception. qryNFe must stand on the wanted note
 * both when the dialog is built and when the button is pressed.
 */
#include "fiscal/nfe55/forms/uEnviarEmailNFes.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "fiscal/nfe55/forms/uCancelarNFe.h"
#include "fiscal/nfe55/uDmNFe.h"
#include "ui/uWidgetParts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zunfo {

using Dialog::Sistema::TDialog;

TfrmEnviarEmailNFes::TfrmEnviarEmailNFes(TdmNFeDados& aNFe, QWidget* parent) : ui::TfrmModelo(parent), FNFe(aNFe) {
    setObjectName(QStringLiteral("frmEnviarEmailNFes"));
    setWindowTitle(QStringLiteral("Enviar NF-e por e-mail"));
    auto* l = new QVBoxLayout(pnPrincipal);
    l->addWidget(CriaDadosNotaNFe(pnPrincipal, FNFe, &lblNumero, &lblDestinatario));
    const auto campo = [this, l](const char* nome, const QString& rotulo) {
        l->addWidget(new QLabel(rotulo, pnPrincipal));
        auto* e = new QLineEdit(pnPrincipal);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMinimumHeight(32);
        l->addWidget(e);
        return e;
    };
    edtEmailDestinatario = campo("edtEmailDestinatario", QStringLiteral("E-mail do Destinatário"));
    edtEmailCopia = campo("edtEmailCopia", QStringLiteral("Cópia do E-mail"));
    l->addWidget(new QLabel(QStringLiteral("Mensagem Corpo do E-mail (Opcional)"), pnPrincipal));
    mmAdicional = new QPlainTextEdit(pnPrincipal);
    mmAdicional->setObjectName(QStringLiteral("mmAdicional"));
    l->addWidget(mmAdicional, 1);
    btnSair = CriaBotao(QStringLiteral("btnSair"), QStringLiteral("Sair"), QString());
    btnEnviarEmail = CriaBotao(QStringLiteral("btnEnviarEmail"), QStringLiteral("Enviar E-mail"), QString());
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnEnviarEmail, &QPushButton::clicked, this, &TfrmEnviarEmailNFes::EnviarEmail);
    edtEmailDestinatario->setText(FNFe.qryNFe.value(QStringLiteral("email_destinatario")).toString());
    ui::AjustaNaTela(this, QSize(640, 480));
}

void TfrmEnviarEmailNFes::EnviarEmail() {
    // Both checks return with the dialog still open, so what was typed is kept; an address made
    // only of blanks counts as empty.
    if (!FNFe.IsExisteConexaoInternet()) {
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Você não possui conexão com a internet."));
        return;
    }
    if (edtEmailDestinatario->text().trimmed().isEmpty()) {
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Informar o e-mail do destinatário."));
        return;
    }
    // accept() stands after the send inside the try, so either exception skips it and the dialog
    // stays open for another attempt; EAbort does so without a message.
    try {
        FNFe.EnviarEmailAutomatico(FNFe.qryNFe.value(QStringLiteral("id_nota")).toString(), edtEmailDestinatario->text(),
                                   edtEmailCopia->text(), mmAdicional->toPlainText());
        accept();
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

}  // namespace zunfo
