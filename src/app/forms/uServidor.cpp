/*
 * Shows the stored database connection data for editing and saves it again. The constructor loads
 * the fields, and both confirming and testing go through grava(), so a save that fails leaves the
 * dialog open in either case. Only confirming ends as accepted; Pergunta() turns that result into
 * mrOk or mrCancel for the caller.
 */
#include "app/forms/uServidor.h"

#include "core/Dialog.Sistema.h"
#include "core/uDmConexao.h"
#include "core/uServidorDados.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace zunfo::app {
namespace {

QLineEdit* campo(QWidget* pai, const char* nome, bool mascarado) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMinimumHeight(36);
    if (mascarado) e->setEchoMode(QLineEdit::Password);
    return e;
}

QToolButton* botao(QWidget* pai, const char* nome, QAction* acao) {
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    // Without an action the caller supplies the text and the click handler itself, as the test
    // button does.
    if (acao) b->setDefaultAction(acao);
    b->setMinimumSize(110, 44);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

}  // namespace

TfrmServidor::TfrmServidor(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmServidor"));
    setWindowTitle(QStringLiteral("Confirme os dados do Servidor"));
    setModal(true);

    edtServidor = campo(this, "edtServidor", false);
    edtBanco = campo(this, "edtBanco", false);
    edtUsuario = campo(this, "edtUsuario", false);
    edtUsuario->setToolTip(QStringLiteral("O usuário do programa no banco de dados (não o administrador do servidor)"));
    edtSenha = campo(this, "edtSenha", true);
    edtPorta = campo(this, "edtPorta", true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Servidor"), edtServidor);
    form->addRow(QStringLiteral("Banco de Dados"), edtBanco);
    form->addRow(QStringLiteral("Usuário"), edtUsuario);
    form->addRow(QStringLiteral("Senha"), edtSenha);
    form->addRow(QStringLiteral("Porta"), edtPorta);

    act_confirmar = new QAction(QStringLiteral("Confirmar"), this);
    act_confirmar->setObjectName(QStringLiteral("act_confirmar"));
    act_cancelar = new QAction(QStringLiteral("Cancelar"), this);
    act_cancelar->setObjectName(QStringLiteral("act_cancelar"));
    connect(act_confirmar, &QAction::triggered, this, [this] { act_confirmarExecute(); });
    connect(act_cancelar, &QAction::triggered, this, [this] { act_cancelarExecute(); });

    ToolButton3 = botao(this, "ToolButton3", nullptr);
    ToolButton3->setText(QStringLiteral("Testar"));
    ToolButton3->setToolTip(QStringLiteral("Testar Conexão"));
    connect(ToolButton3, &QToolButton::clicked, this, [this] { ToolButton3Click(); });

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(botao(this, "ToolButton1", act_confirmar));
    botoes->addWidget(botao(this, "ToolButton2", act_cancelar));
    botoes->addWidget(ToolButton3);
    botoes->addStretch(1);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addSpacing(8);
    lay->addLayout(botoes);
    resize(420, 300);

    // Has to come after the fields are created, because it writes into them.
    FormCreate();
}

void TfrmServidor::FormCreate() {
    const TDadosServidor d = TServidorDados::Carrega();
    edtServidor->setText(d.Servidor);
    edtBanco->setText(d.Banco);
    edtUsuario->setText(d.Usuario);
    edtSenha->setText(d.Senha);
    edtPorta->setText(d.Porta);
}

// Hands over the texts as typed and returns true only when they were stored. On a refusal the
// focus moves to a field to correct: the server for empty fields, whichever of them is empty, and
// the password when that was refused. A write error leaves the focus alone.
bool TfrmServidor::grava() {
    TDadosServidor d;
    d.Servidor = edtServidor->text();
    d.Banco = edtBanco->text();
    d.Usuario = edtUsuario->text();
    d.Senha = edtSenha->text();
    d.Porta = edtPorta->text();
    switch (TServidorDados::Grava(d)) {
    case TServidorDados::TResultado::Gravado: return true;
    case TServidorDados::TResultado::CamposVazios: edtServidor->setFocus(); return false;
    case TServidorDados::TResultado::SenhaRecusada: edtSenha->setFocus(); return false;
    case TServidorDados::TResultado::ErroGravacao: return false;
    }
    // Reached only by a value outside the cases above, which counts as not saved.
    return false;
}

void TfrmServidor::act_confirmarExecute() {
    if (grava()) accept();
}

void TfrmServidor::act_cancelarExecute() { reject(); }

// The typed data is stored before the test and stays stored whatever the test finds. Without a
// connection module the test is skipped. Either way the dialog then ends as rejected, so
// Pergunta() reports mrCancel even though the data was saved.
void TfrmServidor::ToolButton3Click() {
    if (!grava()) return;
    if (IsDmConexaoCriado()) dmConexao().TestarConexao();
    reject();
}

// Closing the window or pressing Esc also counts as mrCancel.
int TfrmServidor::Pergunta() {
    TfrmServidor f;
    return f.exec() == QDialog::Accepted ? Dialog::Sistema::mrOk : Dialog::Sistema::mrCancel;
}

}  // namespace zunfo::app
