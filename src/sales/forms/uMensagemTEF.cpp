#include "sales/forms/uMensagemTEF.h"

#include "core/uFuncoesDB.h"
#include "ui/uWidgetParts.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace zunfo {

namespace {
const QColor kAzulEscuro(0x0B, 0x1F, 0x4B);
const QColor kAzulPainel(0x16, 0x3A, 0x7A);
}  // namespace

TfrmMensagemTEF::TfrmMensagemTEF(QWidget* owner) : QDialog(owner), m_dmTEF(std::make_unique<TdmTEF>()) {
    setObjectName(QStringLiteral("frmMensagemTEF"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(Largura, Altura);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kAzulEscuro);
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    auto* raiz = new QHBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    auto* faixa = new QLabel(QStringLiteral("ZUNFO\n\nPontoTEF"), this);
    faixa->setObjectName(QStringLiteral("lblMarca"));
    faixa->setAlignment(Qt::AlignCenter);
    faixa->setFixedWidth(260);
    QFont marca = faixa->font();
    marca.setPointSize(22);
    marca.setBold(true);
    faixa->setFont(marca);
    raiz->addWidget(faixa);

    auto* direita = new QVBoxLayout;
    direita->setContentsMargins(24, 24, 24, 24);
    direita->setSpacing(16);
    lblValor = new QLabel(this);
    lblValor->setObjectName(QStringLiteral("lblValor"));
    lblValor->setAlignment(Qt::AlignCenter);
    QFont valor = lblValor->font();
    valor.setPointSize(20);
    valor.setBold(true);
    lblValor->setFont(valor);
    lblValor->setMinimumHeight(90);
    direita->addWidget(lblValor);

    pnlDisplayMensagem = new ui::TPanel(this);
    pnlDisplayMensagem->setObjectName(QStringLiteral("pnlDisplayMensagem"));
    pnlDisplayMensagem->SetColor(kAzulPainel);
    pnlDisplayMensagem->SetRadius(16);
    auto* painel = new QVBoxLayout(pnlDisplayMensagem);
    painel->setContentsMargins(20, 20, 20, 20);
    lblMensagemOperador = new QLabel(QStringLiteral("AGUARDE ..."), pnlDisplayMensagem);
    lblMensagemOperador->setObjectName(QStringLiteral("lblMensagemOperador"));
    lblMensagemOperador->setAlignment(Qt::AlignCenter);
    lblMensagemOperador->setWordWrap(true);
    QFont mensagem = lblMensagemOperador->font();
    mensagem.setPointSize(14);
    mensagem.setBold(true);
    lblMensagemOperador->setFont(mensagem);
    painel->addWidget(lblMensagemOperador);
    direita->addWidget(pnlDisplayMensagem, 1);

    btnCancelar = new QPushButton(QStringLiteral("CANCELAR pressione a tecla [ ESC ]"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setMinimumHeight(56);
    btnCancelar->setAutoDefault(false);
    QFont botao = btnCancelar->font();
    botao.setPointSize(12);
    botao.setBold(true);
    btnCancelar->setFont(botao);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    direita->addWidget(btnCancelar);
    raiz->addLayout(direita, 1);

    SetFormMensagemTEF(this);
}

TfrmMensagemTEF::~TfrmMensagemTEF() {
    if (FormMensagemTEF() == this) SetFormMensagemTEF(nullptr);
}

QString TfrmMensagemTEF::TextoValor(TAcaoTEF aAcao, const QString& aFormaPagamento, double aValor) {
    switch (aAcao) {
        case TAcaoTEF::taPagamento:
            return aFormaPagamento + QStringLiteral("\r\n R$ ") + FormataValor(aValor);
        case TAcaoTEF::taReembolsoExclusao:
            return aValor > 0 ? QStringLiteral("ESTORNO\r\n R$ ") + FormataValor(aValor) : QStringLiteral("ESTORNO");
        case TAcaoTEF::taNone:
            break;
    }
    return {};
}

void TfrmMensagemTEF::showEvent(QShowEvent* event) {
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
    lblValor->setText(TextoValor(fAcao, fFormaPagamento, fValor));
    lblMensagemOperador->setText(fAcao == TAcaoTEF::taNone
                                     ? QStringLiteral("AGUARDE ...")
                                     : QStringLiteral("A comunicação com as máquinas de cartão ainda não está "
                                                      "disponível neste computador.\nUse outra forma de pagamento "
                                                      "ou cancele."));
    btnCancelar->setVisible(true);
    btnCancelar->setFocus();
    QDialog::showEvent(event);
}

bool TfrmMensagemTEF::ExecutaModal() { return exec() == QDialog::Accepted; }

}  // namespace zunfo
