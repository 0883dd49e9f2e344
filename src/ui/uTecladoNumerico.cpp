#include "ui/uTecladoNumerico.h"

#include "ui/uWidgetParts.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <memory>

namespace zunfo::ui {
namespace {
using TUnico = TTecladoUnico<TfrmTecladoNumerico>;
}  // namespace

TfrmTecladoNumerico::TfrmTecladoNumerico(QWidget* parent) : TfrmTeclado(parent, false) {
    setObjectName(QStringLiteral("frmTecladoNumerico"));
    setWindowTitle(QStringLiteral("Teclado Númérico TOUCH"));
    if (const QScreen* tela = QGuiApplication::primaryScreen()) setGeometry(tela->availableGeometry());

    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    Panel1 = CriaFundo(this, QStringLiteral("Panel1"), 0x2A47B7);
    auto* esquerda = new QVBoxLayout(Panel1);
    auto* produto = new QLabel(QStringLiteral("ZUNFO"), Panel1);
    produto->setObjectName(QStringLiteral("lblProduto"));
    produto->setAlignment(Qt::AlignCenter);
    produto->setFont(DialogFont(QStringLiteral("Tahoma"), 64, true));
    produto->setStyleSheet(QStringLiteral("color: white;"));
    produto->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* linha = new QLabel(QStringLiteral("Gestão de Restaurantes & Delivery"), Panel1);
    linha->setObjectName(QStringLiteral("lblDescricao"));
    linha->setAlignment(Qt::AlignCenter);
    linha->setFont(DialogFont(QStringLiteral("Tahoma"), 20, false));
    linha->setStyleSheet(QStringLiteral("color: white;"));
    linha->setAttribute(Qt::WA_TransparentForMouseEvents);
    esquerda->addStretch();
    esquerda->addWidget(produto);
    esquerda->addWidget(linha);
    esquerda->addStretch();
    lay->addWidget(Panel1, 1);

    Panel4 = CriaFundo(this, QStringLiteral("Panel4"), 0x2A47B7);
    auto* direita = new QVBoxLayout(Panel4);
    direita->setContentsMargins(24, 24, 24, 24);
    direita->setSpacing(12);
    pnlTitulo->setParent(Panel4);
    pnlTitulo->setText(QStringLiteral("INFORME UM VALOR"));
    pnlTitulo->setStyleSheet(QStringLiteral("color: white;"));
    pnlTitulo->setAttribute(Qt::WA_TransparentForMouseEvents);
    edtDisplay->setParent(Panel4);
    direita->addStretch();
    direita->addWidget(pnlTitulo);
    direita->addWidget(edtDisplay);
    auto* teclas = new QGridLayout;
    teclas->setSpacing(8);
    const char* const digitos[4][3] = {{"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}, {"0", ",", nullptr}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            if (!digitos[r][c]) continue;
            const QString d = QString::fromLatin1(digitos[r][c]);
            const QString nome = d == QLatin1String(",") ? QStringLiteral("AdvGlowButton1") : QStringLiteral("btKb2_") + d;
            teclas->addWidget(CriaTecla(Panel4, nome, d, 72), r, c);
        }
    teclas->addWidget(CriaTecla(Panel4, QStringLiteral("AdvGlowButton3"), QStringLiteral("Fechar"), 72), 0, 3);
    teclas->addWidget(CriaTecla(Panel4, QStringLiteral("AdvGlowButton2"), QStringLiteral("APAGAR"), 72), 1, 3);
    teclas->addWidget(CriaTecla(Panel4, QStringLiteral("btnEntrar"), QStringLiteral("ENTER"), 72), 2, 3, 2, 1);
    direita->addLayout(teclas);
    direita->addStretch();
    lay->addWidget(Panel4, 1);
}

int TfrmTecladoNumerico::doExibeTeclado(const QString& aTitulo, const QString& aTexto) { return TUnico::Exibe(aTitulo, aTexto); }

QString TfrmTecladoNumerico::doTextoDisplay() { return TUnico::Texto(); }

TfrmTecladoNumerico* TfrmTecladoNumerico::Instancia() { return TUnico::Instancia().get(); }

void TfrmTecladoNumerico::LiberaInstancia() { TUnico::Instancia().reset(); }

}  // namespace zunfo::ui
