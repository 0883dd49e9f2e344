#include "ui/uSenhaTecnico.h"

#include "core/Dialog.Sistema.h"
#include "ui/uAcessoTecnico.h"
#include "ui/uTColor.h"
#include "ui/uWidgetParts.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace zunfo::ui {

using Dialog::Sistema::TDialog;

TfrmSenhaTecnico::TfrmSenhaTecnico(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSenhaTecnico"));
    setWindowTitle(QStringLiteral("SENHA DE AUTORIZAÇÃO"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    SetPaletteColor(this, QPalette::Window, FromTColor(0x2A47B7));
    setFixedSize(499, 136);
    CentraNaTela(this);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    auto* topo = new TPanel(this);
    topo->setObjectName(QStringLiteral("pnTopo"));
    topo->SetColor(FromTColor(0x2A47B7));
    topo->SetDragsWindow(true);
    topo->setFixedHeight(65);
    auto* lTopo = new QHBoxLayout(topo);
    lTopo->setContentsMargins(8, 4, 8, 4);
    cxImage1 = new QToolButton(topo);
    cxImage1->setObjectName(QStringLiteral("cxImage1"));
    cxImage1->setIcon(IconeSimbolo(QStringLiteral("✕"), 32, 26, true, Qt::white));
    cxImage1->setIconSize(QSize(32, 32));
    cxImage1->setAutoRaise(true);
    cxImage1->setFocusPolicy(Qt::NoFocus);
    cxImage1->setToolTip(QStringLiteral("Fechar"));
    lTopo->addWidget(cxImage1);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(0);
    lblTitulo = new QLabel(QStringLiteral("SENHA DE AUTORIZAÇÃO"), topo);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setFont(DialogFont(QStringLiteral("Tahoma"), 18, true));
    lblTitulo->setStyleSheet(QStringLiteral("color: white;"));
    lblSubDescricao = new QLabel(QStringLiteral("Para essa operação é necessário autenticar seu Nível de Autorização"), topo);
    lblSubDescricao->setObjectName(QStringLiteral("lblSubDescricao"));
    lblSubDescricao->setFont(DialogFont(QStringLiteral("Tahoma"), 11, false));
    lblSubDescricao->setStyleSheet(QStringLiteral("color: white;"));
    lblSubDescricao->setWordWrap(true);
    for (QLabel* l : {lblTitulo, lblSubDescricao}) l->setAttribute(Qt::WA_TransparentForMouseEvents);
    textos->addWidget(lblTitulo);
    textos->addWidget(lblSubDescricao);
    lTopo->addLayout(textos, 1);
    lay->addWidget(topo);

    pnSenha = new TPanel(this);
    pnSenha->setObjectName(QStringLiteral("pnSenha"));
    pnSenha->SetColor(FromTColor(0xC6FFF8));
    auto* lSenha = new QHBoxLayout(pnSenha);
    lSenha->setContentsMargins(12, 6, 12, 6);
    edtSenha = new QLineEdit(pnSenha);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setAlignment(Qt::AlignCenter);
    edtSenha->setFont(DialogFont(QStringLiteral("Tahoma"), 40, true));
    edtSenha->setEchoMode(QLineEdit::Password);
    edtSenha->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtSenha));
    edtSenha->setFrame(false);
    edtSenha->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; lineedit-password-character: 42; }"));
    imgSenha = new QToolButton(pnSenha);
    imgSenha->setObjectName(QStringLiteral("imgSenha"));
    imgSenha->setToolTip(QStringLiteral("Visualizar Senha"));
    imgSenha->setIcon(IconeOlho(FromTColor(0x2A47B7)));
    imgSenha->setIconSize(QSize(40, 40));
    imgSenha->setAutoRaise(true);
    imgSenha->setFocusPolicy(Qt::NoFocus);
    imgSenha->setCheckable(true);
    lSenha->addWidget(edtSenha, 1);
    lSenha->addWidget(imgSenha);
    lay->addWidget(pnSenha, 1);

    connect(cxImage1, &QToolButton::clicked, this, &TfrmSenhaTecnico::reject);
    connect(imgSenha, &QToolButton::toggled, this, [this](bool visivel) {
        edtSenha->setEchoMode(visivel ? QLineEdit::Normal : QLineEdit::Password);
    });
    connect(edtSenha, &QLineEdit::returnPressed, this, &TfrmSenhaTecnico::verifica);
    edtSenha->setFocus();
}

void TfrmSenhaTecnico::verifica() {
    const TAcessoTecnico::TConferencia c = TAcessoTecnico::Confere(edtSenha->text());
    if (c.Resultado == TAcessoTecnico::TResultado::Aceito) {
        done(Dialog::Sistema::mrOk);
        return;
    }
    if (c.Resultado == TAcessoTecnico::TResultado::EmPausa)
        TDialog::Show(Dialog::Sistema::TTipoMensagem::tmWarning, QStringLiteral("ALERTA"),
                      QStringLiteral("Muitas tentativas erradas. Aguarde %1 segundo(s) para informar a senha novamente.")
                          .arg((c.EsperaMs + 999) / 1000));
    else
        TDialog::Show(Dialog::Sistema::TTipoMensagem::tmDanger, QStringLiteral("ALERTA"),
                      QStringLiteral("Usuário não Autorizado !"));
    edtSenha->setFocus();
}

void TfrmSenhaTecnico::reject() { done(Dialog::Sistema::mrCancel); }

}  // namespace zunfo::ui
