#include "ui/uTecladoAlfanumerico.h"

#include "ui/uWidgetParts.h"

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
using TUnico = TTecladoUnico<TfrmTecladoAlfanumerico>;
}  // namespace

TfrmTecladoAlfanumerico::TfrmTecladoAlfanumerico(QWidget* parent) : TfrmTeclado(parent, true) {
    setObjectName(QStringLiteral("frmTecladoAlfanumerico"));
    setWindowTitle(QStringLiteral("Teclado Alfanumérico TOUCH"));
    resize(897, 540);
    CentraNaTela(this);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    pnlTopo = CriaFundo(this, QStringLiteral("pnlTopo"), 0xFFFFFF);
    auto* topo = new QVBoxLayout(pnlTopo);
    topo->setContentsMargins(16, 10, 16, 10);
    pnlTitulo->setParent(pnlTopo);
    pnlTitulo->setText(QStringLiteral("Teclado "));
    pnlTitulo->setStyleSheet(QStringLiteral("color: #2A47B7;"));
    pnlTitulo->setAttribute(Qt::WA_TransparentForMouseEvents);
    edtDisplay->setParent(pnlTopo);
    topo->addWidget(pnlTitulo);
    topo->addWidget(edtDisplay);
    lay->addWidget(pnlTopo);

    Panel1 = CriaFundo(this, QStringLiteral("Panel1"), 0x2A47B7);
    auto* teclas = new QVBoxLayout(Panel1);
    teclas->setContentsMargins(10, 10, 10, 10);
    teclas->setSpacing(6);
    const QList<QStringList> linhas = {
        {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "Fechar"},
        {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "APAGAR"},
        {"A", "S", "D", "F", "G", "H", "J", "K", "L", QStringLiteral("Ç"), "ENTER"},
        {"-", "Z", "X", "C", "V", "B", "N", "M", ",", "."},
        {QStringLiteral("ESPAÇO")},
    };
    int proxima = 1;
    for (const QStringList& linha : linhas) {
        auto* l = new QHBoxLayout;
        l->setSpacing(6);
        if (linha.size() == 1) l->addStretch(2);
        for (const QString& c : linha) {
            QString nome;
            if (c.size() == 1 && c.at(0).isDigit())
                nome = QStringLiteral("btKb2_") + c;
            else if (c == QLatin1String("ENTER"))
                nome = QStringLiteral("btnEntrar");
            else if (c == QLatin1String("Fechar"))
                nome = QStringLiteral("AdvGlowButton33");
            else
                nome = QStringLiteral("AdvGlowButton%1").arg(proxima++);
            l->addWidget(CriaTecla(Panel1, nome, c, 64), c.size() > 1 ? 2 : 1);
        }
        if (linha.size() == 1) l->addStretch(2);
        teclas->addLayout(l);
    }
    lay->addWidget(Panel1, 1);
}

int TfrmTecladoAlfanumerico::doExibeTeclado(const QString& aTitulo, const QString& aTexto) { return TUnico::Exibe(aTitulo, aTexto); }

QString TfrmTecladoAlfanumerico::doTextoDisplay() { return TUnico::Texto(); }

TfrmTecladoAlfanumerico* TfrmTecladoAlfanumerico::Instancia() { return TUnico::Instancia().get(); }

void TfrmTecladoAlfanumerico::CriaInstancia() {
    if (!TUnico::Instancia()) TUnico::Instancia() = std::make_unique<TfrmTecladoAlfanumerico>();
}

void TfrmTecladoAlfanumerico::LiberaInstancia() { TUnico::Instancia().reset(); }

}  // namespace zunfo::ui
