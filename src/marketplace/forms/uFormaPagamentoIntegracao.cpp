/*
 * Collects one payment code of a platform and stores it through
 * TFormaPagamentoIntegracaoDados::Grava. The constructor keeps the platform name in fTipo,
 * showEvent preselects it, and btNovoClick closes the dialog only when the row was stored.
 */
#include "marketplace/forms/uFormaPagamentoIntegracao.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "marketplace/forms/uFormsIntegracaoComum.h"
#include "marketplace/uTelasLateraisIntegracao.h"
#include "ui/uFormHelpers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zunfo::integracao {

TfrmFormaPagamentoIntegracao::TfrmFormaPagamentoIntegracao(QWidget* parent, const QString& aTipo)
    : QDialog(parent), fTipo(aTipo) {
    setObjectName(QStringLiteral("frmFormaPagamentoIntegracao"));
    setWindowTitle(QStringLiteral("Formas de Pagamento por Integração"));
    setModal(true);
    resize(520, 380);

    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    cmbTipo = new QComboBox(this);
    cmbTipo->setObjectName(QStringLiteral("cmbTipo"));
    cmbTipo->addItems({QStringLiteral("IFOOD"), QStringLiteral("DELIVERYMUCH")});
    cmbTipo->setMinimumHeight(36);
    edtCodigo = new QLineEdit(this);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setMaxLength(100);
    edtCodigo->setMinimumHeight(36);
    edtNome = new QLineEdit(this);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setMaxLength(200);
    edtNome->setMinimumHeight(36);
    mmoDescricao = new QPlainTextEdit(this);
    mmoDescricao->setObjectName(QStringLiteral("mmoDescricao"));
    f->addRow(QStringLiteral("Tipo Integração"), cmbTipo);
    f->addRow(QStringLiteral("Código"), edtCodigo);
    f->addRow(QStringLiteral("Nome"), edtNome);
    f->addRow(QStringLiteral("Descrição"), mmoDescricao);
    v->addLayout(f, 1);
    auto* botoes = new QHBoxLayout;
    btNovo = CriaBotaoGrande(this, QStringLiteral("btNovo"), QStringLiteral("Gravar"), QStringLiteral("#2E7D32"));
    // Makes Enter in the code and name fields press Gravar, which CriaBotaoGrande leaves off; in
    // the description Enter still starts a new line.
    btNovo->setDefault(true);
    botoes->addStretch(1);
    botoes->addWidget(btNovo);
    v->addLayout(botoes);
    connect(btNovo, &QPushButton::clicked, this, &TfrmFormaPagamentoIntegracao::btNovoClick);
}

void TfrmFormaPagamentoIntegracao::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // findText looks for the exact name: DELIVERYMUCH gives 1, a name not in the list gives -1 and
    // leaves the combo as it was, on IFOOD at first. It runs at each showing, so fTipo replaces an
    // earlier choice.
    const int i = cmbTipo->findText(fTipo);
    if (i >= 0) cmbTipo->setCurrentIndex(i);
}

void TfrmFormaPagamentoIntegracao::btNovoClick() {
    ui::ExecutaManipulador([this] {
        // On false the dialog stays open with the typed values, ready to be corrected and saved
        // again.
        if (TFormaPagamentoIntegracaoDados::Grava(cmbTipo->currentText(), edtCodigo->text(), mmoDescricao->toPlainText(),
                                                  edtNome->text()))
            accept();
    });
}

}  // namespace zunfo::integracao
