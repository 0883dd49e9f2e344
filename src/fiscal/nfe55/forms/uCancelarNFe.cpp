/*
 * Builds the cancellation dialog and the small block of labels naming the current note, which the
 * correction letter screen also uses. The dialog holds no note of its own: it reads the station's
 * qryNFe and hands the typed text back to the same station. The station's answer decides whether
 * the dialog closes.
 */
#include "fiscal/nfe55/forms/uCancelarNFe.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "fiscal/nfe55/uDmNFe.h"
#include "ui/uWidgetParts.h"

#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zunfo {

// Reads qryNFe once, so the labels don't follow a later change of note. The returned widget owns
// both labels; the two out pointers must not be null, and what they receive is usable only while
// that widget lives. A missing number converts to 0 and shows as "0".
QWidget* CriaDadosNotaNFe(QWidget* dono, TdmNFeDados& aNFe, QLabel** aNumero, QLabel** aDestinatario) {
    auto* w = new QWidget(dono);
    auto* f = new QFormLayout(w);
    f->setContentsMargins(0, 0, 0, 0);
    *aNumero = new QLabel(QString::number(aNFe.qryNFe.value(QStringLiteral("numero")).toLongLong()), w);
    (*aNumero)->setObjectName(QStringLiteral("lblNumero"));
    *aDestinatario = new QLabel(aNFe.qryNFe.value(QStringLiteral("razao_nome_destinatario")).toString(), w);
    (*aDestinatario)->setObjectName(QStringLiteral("lblDestinatario"));
    for (QLabel* l : {*aNumero, *aDestinatario}) l->setStyleSheet(QStringLiteral("font-weight:bold;"));
    f->addRow(QStringLiteral("Número da Nota"), *aNumero);
    f->addRow(QStringLiteral("Destinatário"), *aDestinatario);
    return w;
}

// The station is kept by reference and must outlive the dialog.
TfrmCancelarNFe::TfrmCancelarNFe(TdmNFeDados& aNFe, QWidget* parent) : ui::TfrmModelo(parent), FNFe(aNFe) {
    setObjectName(QStringLiteral("frmCancelarNFe"));
    setWindowTitle(QStringLiteral("Cancelar NF-e"));
    auto* l = new QVBoxLayout(pnPrincipal);
    l->addWidget(CriaDadosNotaNFe(pnPrincipal, FNFe, &lblNumero, &lblDestinatario));
    l->addWidget(new QLabel(QStringLiteral("Justificativa do Cancelamento"), pnPrincipal));
    mmJustificativa = new QPlainTextEdit(pnPrincipal);
    mmJustificativa->setObjectName(QStringLiteral("mmJustificativa"));
    l->addWidget(mmJustificativa, 1);
    btnSair = CriaBotao(QStringLiteral("btnSair"), QStringLiteral("Sair"), QString());
    btnCancelarNFe = CriaBotao(QStringLiteral("btnCancelarNFe"), QStringLiteral("Cancelar NF-e"), QString());
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnCancelarNFe, &QPushButton::clicked, this, &TfrmCancelarNFe::CancelarNFe);
    ui::AjustaNaTela(this, QSize(640, 420));
}

// Only a true answer closes the dialog with OK. A false one, an EAbort (silent) or another
// Exception (shown) leaves it open with the typed text intact.
void TfrmCancelarNFe::CancelarNFe() {
    try {
        if (FNFe.CancelarNFe(mmJustificativa->toPlainText())) accept();
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        Dialog::Sistema::TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

}  // namespace zunfo
