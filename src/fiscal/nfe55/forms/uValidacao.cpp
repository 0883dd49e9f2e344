/*
 * Sends a signed XML to the online validator and shows the HTML answer. The caller fills FXML,
 * Endereco and TempoLimite before showing the window; the first show queues Valida, which submits
 * under a wait message and then fills the view.
 */
#include "fiscal/nfe55/forms/uValidacao.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "fiscal/nfe55/uValidacaoOnline.h"
#include "ui/uWidgetParts.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

namespace zunfo {

TfrmValidacao::TfrmValidacao(QWidget* parent) : ui::TfrmModelo(parent) {
    setObjectName(QStringLiteral("frmValidacao"));
    setWindowTitle(QStringLiteral("Validação NF-e OnLine"));
    auto* l = new QVBoxLayout(pnPrincipal);
    l->setContentsMargins(0, 0, 0, 0);
    Web = new QTextBrowser(pnPrincipal);
    Web->setObjectName(QStringLiteral("Web"));
    // Links are not followed: the view shows the answer and nothing else is fetched.
    Web->setOpenLinks(false);
    Web->setOpenExternalLinks(false);
    l->addWidget(Web);
    btCancelar = CriaBotao(QStringLiteral("btCancelar"), QStringLiteral("Sair"), QString());
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    ui::PreencheTela(this);
}

void TfrmValidacao::showEvent(QShowEvent* e) {
    ui::TfrmModelo::showEvent(e);
    // A window can receive several show events, for example after being hidden; the flag limits
    // the automatic submission to the first.
    if (FMostrado) return;
    FMostrado = true;
    // The zero timer postpones Valida to the event loop, so this show event finishes before the
    // wait begins.
    QTimer::singleShot(0, this, &TfrmValidacao::Valida);
}

void TfrmValidacao::Valida() {
    try {
        // Declared outside the lambda, which fills it by reference, so the answer outlives the
        // wait message.
        TRespostaValidador r;
        Classe::Dialog::Message::TDialogMessage::ShowWaitMessage(QStringLiteral("Validando NF-e ..."), [&] {
            r = TValidacaoOnline::Valida(FXML, Endereco, TempoLimite);
        });
        Web->setHtml(r.Html);
        // The validator writes its answer below the form.
        Web->verticalScrollBar()->setValue(900);
    } catch (const EAbort&) {
    } catch (const Exception& ex) {
        Dialog::Sistema::TDialog::Danger(QStringLiteral("ERRO"), ex.message());
    }
}

}  // namespace zunfo
