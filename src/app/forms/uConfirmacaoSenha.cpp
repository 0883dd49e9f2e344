/*
 * Asks for a login name and password and ends either in a permission check or in a change of the
 * logged user. TCredenciais supplies the input widgets; OK and Enter both reach btnOKClick, which
 * picks trocaUsuario or confirma from fTrocaUsuario. A caller sets that flag and AoTrocarUsuario
 * before the user confirms, then reads Tag and id_usuario_retorno after the dialog closes. A
 * refused attempt shows a message and leaves the dialog open for another try.
 */
#include "app/forms/uConfirmacaoSenha.h"

#include "app/forms/uCredenciais.h"
#include "app/forms/uLogin.h"
#include "app/uTarefasMenu.h"
#include "core/Dialog.Sistema.h"
#include "core/uLoginUsuario.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "ui/uWidgetParts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zunfo::app {
namespace {

using Dialog::Sistema::TDialog;

}  // namespace

TfrmConfirmacaoSenha::TfrmConfirmacaoSenha(QWidget* sender, const QString& campo) : QDialog(sender), campo_permissao(campo) {
    setObjectName(QStringLiteral("frmConfirmacaoSenha"));
    setWindowTitle(QStringLiteral("Identifique-se para continuar"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    resize(440, 560);

    auto* corpo = new ui::TPanel(this);
    corpo->setObjectName(QStringLiteral("pnlConfirmacao"));
    corpo->SetBorderColor(QColor(0xB7, 0x47, 0x2A));
    corpo->SetDragsWindow(true);
    // Must exist before the layouts below, which place its widgets. Its form is corpo, so the
    // digit pad accepts a focused widget inside this panel as its target.
    m_credenciais = new TCredenciais(corpo);
    m_credenciais->FundoTeclado = true;

    lblTitulo = new QLabel(QString::fromUtf8(TituloPadrao), corpo);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setAlignment(Qt::AlignCenter);
    QFont ft = lblTitulo->font();
    ft.setPointSize(13);
    ft.setBold(true);
    lblTitulo->setFont(ft);

    sImage2 = TCredenciais::Imagem(corpo, "sImage2", QStringLiteral("←"), QStringLiteral("VOLTAR PARA TELA ANTERIOR"));
    connect(sImage2, &ui::TLabelButton::clicked, this, &TfrmConfirmacaoSenha::Cancela);

    btnOK = new QPushButton(QStringLiteral("OK"), corpo);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // Enter is handled in keyPressEvent and not through a default button.
    btnOK->setAutoDefault(false);
    btnOK->setMinimumHeight(52);
    connect(btnOK, &QPushButton::clicked, this, &TfrmConfirmacaoSenha::btnOKClick);

    auto* topo = new QHBoxLayout;
    topo->addWidget(sImage2);
    topo->addWidget(lblTitulo, 1);
    auto* usuario = new QHBoxLayout;
    usuario->addWidget(m_credenciais->edUsuario, 1);
    usuario->addWidget(m_credenciais->sImage5);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(m_credenciais->btLimparQuantidade);
    botoes->addWidget(btnOK);
    auto* lay = new QVBoxLayout(corpo);
    lay->addLayout(topo);
    lay->addLayout(usuario);
    lay->addWidget(m_credenciais->edSenha);
    lay->addWidget(m_credenciais->grKeyborad2, 1);
    lay->addLayout(botoes);
    auto* externo = new QVBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    externo->addWidget(corpo);
}

// FormShow runs on the first show only; a later show would otherwise reload the list and wipe the
// name already typed.
void TfrmConfirmacaoSenha::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_mostrado) return;
    m_mostrado = true;
    FormShow();
}

// The list is loaded first because loading clears the user field. With "TRUE" (spaces and case
// don't matter, so " true " counts) the logged user's name is then filled in and the focus goes
// straight to the password.
void TfrmConfirmacaoSenha::FormShow() {
    m_credenciais->CarregaUsuarios();
    if (campo_permissao.trimmed().compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0) {
        m_credenciais->edUsuario->setEditText(DadosSessao().sLoginUsuario);
        m_credenciais->edSenha->setFocus();
    } else {
        m_credenciais->edUsuario->setFocus();
    }
}

void TfrmConfirmacaoSenha::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        btnOKClick();
        return;
    // Taken here so that Escape also clears Tag; QDialog's own handling would just reject.
    case Qt::Key_Escape:
        Cancela();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TfrmConfirmacaoSenha::Cancela() {
    Tag = 0;
    reject();
}

// The mode is read at the click, so fTrocaUsuario can be set after construction.
void TfrmConfirmacaoSenha::btnOKClick() {
    ExecutaManipulador([this] {
        if (fTrocaUsuario)
            trocaUsuario();
        else
            confirma();
    });
}

// Each failed check returns before Tag, the id or the dialog result is touched. Valida_Usuario has
// to succeed before the steps that follow, which work for the new user.
void TfrmConfirmacaoSenha::trocaUsuario() {
    const QString usuario = m_credenciais->Usuario();
    const QString senha = m_credenciais->Senha();
    if (usuario.isEmpty()) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Favor informar o Usuário."));
        return;
    }
    if (senha.isEmpty()) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Favor informar a Senha."));
        return;
    }
    if (!TfrmLogin::Valida_Usuario(usuario, senha)) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Usuário ou Senha não são válidos !"));
        return;
    }
    TServicosMenu::carregaCaixaUsuario();
    // Optional, and called before accept, so the dialog is still open while it runs.
    if (AoTrocarUsuario) AoTrocarUsuario();
    // The id comes from the session record, not from the typed name.
    id_usuario_retorno = DadosSessao().iUsuario;
    Tag = 1;
    accept();
}

// Has three outcomes: not found keeps Tag and the id as they were and returns to the user field;
// found and permitted stores the id and closes; found without the right falls through to the
// refusal. Empty fields aren't stopped here as in trocaUsuario but go on to ConfirmaCredenciais.
void TfrmConfirmacaoSenha::confirma() {
    const auto r = TLoginUsuario::ConfirmaCredenciais(campo_permissao, m_credenciais->Usuario(), m_credenciais->Senha());
    if (!r.Encontrado) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Usuário ou senha inválidos !"));
        m_credenciais->edUsuario->setFocus();
        return;
    }
    if (r.Permitido) {
        id_usuario_retorno = r.Id;
        Tag = 1;
        accept();
        return;
    }
    // Cleared before the message, so nothing granted earlier remains if the dialog is then closed.
    id_usuario_retorno = 0;
    Tag = 0;
    TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Usuário %1 não permitido!").arg(r.Nome));
}

}  // namespace zunfo::app
