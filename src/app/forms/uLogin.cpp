/*
 * Builds the login window in code and runs its check. The constructor sets the brand panel beside
 * the credential fields of TCredenciais, and the first show loads the user list and the company.
 * Enter and the button both end in btnEntrarClick, which tests the name, then the password, then
 * the pair, and closes with Accepted. A user without a password goes through primeiraSenha and
 * still has to log in afterwards. The close image ends with mrFechar, which a caller can tell from
 * Accepted.
 */
#include "app/forms/uLogin.h"

#include "app/forms/uCredenciais.h"
#include "app/forms/uNovaSenha.h"
#include "app/uMenuRotinas.h"
#include "app/uTarefasMenu.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/Helper.System.h"
#include "core/uLoginUsuario.h"
#include "ui/uWidgetParts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zunfo::app {
namespace {

using Dialog::Sistema::TDialog;
using Dialog::Sistema::TTipoMensagem;

const QColor kMarca(0xB7, 0x47, 0x2A);

// The colour goes through the palette's WindowText role, the one a QLabel draws its text with. The
// label belongs to pai.
QLabel* rotulo(QWidget* pai, const QString& texto, int pontos, bool negrito, const QColor& cor) {
    auto* l = new QLabel(texto, pai);
    QFont f = l->font();
    f.setPointSize(pontos);
    f.setBold(negrito);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
    return l;
}

}  // namespace

TfrmLogin::TfrmLogin(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("ZUNFO"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    resize(780, 460);

    // Left: the product; right: the credentials. Both panels drag the borderless window.
    auto* marca = new ui::TPanel(this);
    marca->setObjectName(QStringLiteral("pnlMarca"));
    marca->SetColor(kMarca);
    marca->SetDragsWindow(true);
    marca->setFixedWidth(300);
    auto* produto = rotulo(marca, QStringLiteral("ZUNFO"), 40, true, Qt::white);
    produto->setObjectName(QStringLiteral("lblProduto"));
    auto* slogan = rotulo(marca, QStringLiteral("Gestão de Restaurantes & Delivery"), 11, false, Qt::white);
    slogan->setWordWrap(true);
    lbVersao = rotulo(marca, QStringLiteral("Versão: "), 9, false, Qt::white);
    lbVersao->setObjectName(QStringLiteral("lbVersao"));
    auto* esquerda = new QVBoxLayout(marca);
    esquerda->setContentsMargins(28, 28, 28, 20);
    esquerda->addStretch(1);
    esquerda->addWidget(produto);
    esquerda->addWidget(slogan);
    esquerda->addStretch(2);
    esquerda->addWidget(lbVersao);

    auto* corpo = new ui::TPanel(this);
    corpo->setObjectName(QStringLiteral("pnlLogin"));
    corpo->SetDragsWindow(true);
    // Created before the layouts below, which place its fields, its clear button and its keyboard
    // one by one.
    m_credenciais = new TCredenciais(corpo);

    sImage1 = TCredenciais::Imagem(corpo, "sImage1", QStringLiteral("✕"), QStringLiteral("Fechar"));
    connect(sImage1, &ui::TLabelButton::clicked, this, &TfrmLogin::sImage1Click);

    btnEntrar = new QPushButton(QStringLiteral("ENTRAR"), corpo);
    btnEntrar->setObjectName(QStringLiteral("btnEntrar"));
    // Enter is handled by keyPressEvent, so the button is kept from becoming the dialog's
    // automatic default as well.
    btnEntrar->setAutoDefault(false);
    btnEntrar->setMinimumHeight(52);
    QFont fb = btnEntrar->font();
    fb.setPointSize(13);
    fb.setBold(true);
    btnEntrar->setFont(fb);
    m_credenciais->btLimparQuantidade->setFont(fb);
    connect(btnEntrar, &QPushButton::clicked, this, &TfrmLogin::btnEntrarClick);

    auto* topo = new QHBoxLayout;
    topo->addWidget(rotulo(corpo, QStringLiteral("ACESSO AO SISTEMA"), 15, true, kMarca));
    topo->addStretch(1);
    topo->addWidget(sImage1);
    auto* usuario = new QHBoxLayout;
    usuario->addWidget(m_credenciais->edUsuario, 1);
    usuario->addWidget(m_credenciais->sImage5);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(m_credenciais->btLimparQuantidade);
    botoes->addWidget(btnEntrar);
    auto* direita = new QVBoxLayout(corpo);
    direita->setContentsMargins(24, 16, 24, 20);
    direita->addLayout(topo);
    direita->addWidget(rotulo(corpo, QStringLiteral("Usuário"), 10, false, Qt::darkGray));
    direita->addLayout(usuario);
    direita->addWidget(rotulo(corpo, QStringLiteral("Senha"), 10, false, Qt::darkGray));
    direita->addWidget(m_credenciais->edSenha);
    direita->addSpacing(6);
    direita->addWidget(m_credenciais->grKeyborad2, 1);
    direita->addLayout(botoes);

    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(marca);
    lay->addWidget(corpo, 1);

    // FormCreate
    lbVersao->setText(lbVersao->text() + Helper::System::THelperSystem::doGetBuildInfo(QString()));
}

bool TfrmLogin::Valida_Usuario(const QString& sUsuario, const QString& sSenha) {
    return TLoginUsuario::Valida_Usuario(sUsuario, sSenha);
}

// Qt sends a show event whenever the window becomes visible again, for example after a hide;
// m_mostrado lets FormShow load the lists just the first time.
void TfrmLogin::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_mostrado) return;
    m_mostrado = true;
    FormShow();
}

void TfrmLogin::FormShow() {
    m_credenciais->CarregaUsuarios();
    TLoginUsuario::CarregaEmpresa();
    m_credenciais->edUsuario->setFocus();
}

// Escape must not reach QDialog, whose own handling rejects the dialog: ExecutaLogin in the main
// window would take that as a request to end the program.
void TfrmLogin::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        btnEntrarClick();
        return;
    case Qt::Key_Escape:
        return;  // only the close image ends the program
    default:
        QDialog::keyPressEvent(event);
    }
}

// Each failed test shows its message, moves the focus to the field to correct and returns with the
// form still open. The order matters: the check for a missing password needs a name, and
// Valida_Usuario runs just when both fields are filled.
void TfrmLogin::btnEntrarClick() {
    ExecutaManipulador([this] {
        const QString usuario = m_credenciais->Usuario();
        const QString senha = m_credenciais->Senha();
        if (usuario.isEmpty()) {
            TDialog::Show(TTipoMensagem::tmWarning, QStringLiteral("ALERTA"), QStringLiteral("Informe o Usuário !"));
            m_credenciais->edUsuario->setFocus();
            return;
        }
        if (senha.isEmpty()) {
            // Only a user who has no password at all gets to choose one here.
            if (const int id = TLoginUsuario::UsuarioSemSenha(usuario); id > 0) {
                primeiraSenha(id);
                return;
            }
            TDialog::Show(TTipoMensagem::tmWarning, QStringLiteral("ALERTA"), QStringLiteral("Informe a Senha !"));
            m_credenciais->edSenha->setFocus();
            return;
        }
        if (!Valida_Usuario(usuario, senha)) {
            TDialog::Show(TTipoMensagem::tmDanger, QStringLiteral("ALERTA"),
                          QStringLiteral("Usuário ou Senha não são válidos !"));
            m_credenciais->edUsuario->setFocus();
            return;
        }
        // Runs while the form is still open; if it throws, accept() is not reached and this click
        // does not end exec().
        if (AoEntrar) AoEntrar();
        accept();
    });
}

// The first message needs both an accepted dialog and a successful write; the && skips the write
// after a cancel. In either case the form stays open with an empty password field, since choosing
// a password does not log the user in.
void TfrmLogin::primeiraSenha(int iUsuario) {
    TfrmNovaSenha nova(this);
    if (nova.exec() == QDialog::Accepted && TLoginUsuario::GravaNovaSenha(iUsuario, nova.Senha())) {
        TDialog::Show(TTipoMensagem::tmWarning, QStringLiteral("AVISO"),
                      QStringLiteral("Favor tente entrar no Sistema com sua Nova Senha. !"));
    } else {
        TDialog::Show(TTipoMensagem::tmWarning, QStringLiteral("AVISO"),
                      QStringLiteral("É necessário informar uma senha para entrar no Sistema."));
    }
    m_credenciais->edSenha->clear();
    m_credenciais->edSenha->setFocus();
}

void TfrmLogin::sImage1Click() {
    // Leaving from the login is a normal end of the program.
    try {
        // A failure to record the shutdown is swallowed so that the form can still close. The
        // result 8 differs from Accepted, which is 1, so ExecutaLogin asks the program to end.
        TMenuRotinas::MarcaDesligamento(true);
    } catch (const Exception&) {
    }
    done(mrFechar);
}

}  // namespace zunfo::app
