#include "marketplace/forms/uSyncronizacaoRegistros.h"

#include "core/Helper.System.h"
#include "core/uDmHelpers.h"
#include "platform/forms/uVisualizaRelatorio.h"
#include "platform/report/uRelatorio.h"
#include "ui/uFormHelpers.h"
#include "ui/uSenhaTecnico.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

static void iniciaRecursoRelatoriosTavlio() { Q_INIT_RESOURCE(relatorios_tavlio); }

namespace zunfo::integracao {

using Integracao::Tavlio::TSincronizacaoTavlio;

std::function<void(const QString&)>& TfrmSyncronizacaoRegistros::AbreEndereco() {
    static std::function<void(const QString&)> f = [](const QString& e) { QDesktopServices::openUrl(QUrl(e)); };
    return f;
}

std::function<void(const Relatorio::TRelatorio&, QWidget*)>& TfrmSyncronizacaoRegistros::Saida() {
    static std::function<void(const Relatorio::TRelatorio&, QWidget*)> f = [](const Relatorio::TRelatorio& r, QWidget* pai) {
        TfrmVisualizaRelatorio::Mostrar(r, pai);
    };
    return f;
}

std::function<void(TfrmSyncronizacaoRegistros&)>& TfrmSyncronizacaoRegistros::AbreManutencao() {
    static std::function<void(TfrmSyncronizacaoRegistros&)> f;
    return f;
}

TfrmSyncronizacaoRegistros::TfrmSyncronizacaoRegistros(QWidget* parent)
    : ui::TfrmModelo(parent), m_sinc(std::make_unique<TSincronizacaoTavlio>()) {
    setObjectName(QStringLiteral("frmSyncronizacaoRegistros"));
    setWindowTitle(QStringLiteral("FERRAMENTA DE SINCRONIZAÇÃO :: Tavlio"));
    ui::AjustaTamanho(this, 960, 640);
    m_sinc->AcessoTecnico = [this] { return ui::TfrmSenhaTecnico(this).exec() == 1; };

    auto* raiz = new QHBoxLayout(pnPrincipal);
    auto* esquerda = new QVBoxLayout;
    raiz->addLayout(esquerda, 3);
    auto* gbLista = new QGroupBox(QStringLiteral("Enviar para o Cardápio Online"), pnPrincipal);
    auto* grade = new QGridLayout(gbLista);
    const QStringList& itens = TSincronizacaoTavlio::Itens();
    for (int i = 0; i < itens.size(); ++i) {
        auto* c = new QCheckBox(itens[i], gbLista);
        c->setObjectName(QStringLiteral("chkItem%1").arg(i));
        c->setMinimumHeight(36);
        grade->addWidget(c, i % 5, i / 5);
        chkItens << c;
    }
    chkMarcarTodos = new QCheckBox(QStringLiteral("Marcar / Desmarcar Todos"), gbLista);
    chkMarcarTodos->setObjectName(QStringLiteral("chkMarcarTodos"));
    chkMarcarTodos->setMinimumHeight(36);
    grade->addWidget(chkMarcarTodos, 5, 0, 1, 2);
    esquerda->addWidget(gbLista);

    auto* opcoes = new QGridLayout;
    opcoes->addWidget(new QLabel(QStringLiteral("Qtde por Lote"), pnPrincipal), 0, 0);
    edtQtdeLote = new QSpinBox(pnPrincipal);
    edtQtdeLote->setObjectName(QStringLiteral("edtQtdeLote"));
    edtQtdeLote->setRange(1, 1000);
    edtQtdeLote->setValue(50);
    edtQtdeLote->setMinimumHeight(36);
    opcoes->addWidget(edtQtdeLote, 0, 1);
    chkEnviarTodasImagens = new QCheckBox(QStringLiteral("Enviar Todas as Imagens"), pnPrincipal);
    chkEnviarTodasImagens->setObjectName(QStringLiteral("chkEnviarTodasImagens"));
    chkGerarSomenteLog = new QCheckBox(QStringLiteral("Gerar somente log"), pnPrincipal);
    chkGerarSomenteLog->setObjectName(QStringLiteral("chkGerarSomenteLog"));
    opcoes->addWidget(chkEnviarTodasImagens, 1, 0, 1, 2);
    opcoes->addWidget(chkGerarSomenteLog, 2, 0, 1, 2);
    esquerda->addLayout(opcoes);
    esquerda->addStretch();

    auto* direita = new QVBoxLayout;
    raiz->addLayout(direita, 2);
    m_url = Helper::System::THelperSystem::LeString(QStringLiteral("TAVLIO"), QStringLiteral("URL_ESTABELECIMENTO"), QString());
    lblUrl = new QLabel(pnPrincipal);
    lblUrl->setObjectName(QStringLiteral("lblUrl"));
    lblUrl->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(m_url.toHtmlEscaped()));
    lblUrl->setAlignment(Qt::AlignCenter);
    lblUrl->setWordWrap(true);
    lblUrl->setCursor(Qt::PointingHandCursor);
    lblUrl->installEventFilter(this);
    direita->addWidget(lblUrl);
    imgQrCode = new QLabel(pnPrincipal);
    imgQrCode->setObjectName(QStringLiteral("imgQrCode"));
    imgQrCode->setFixedSize(260, 260);
    imgQrCode->setAlignment(Qt::AlignCenter);
    direita->addWidget(imgQrCode, 0, Qt::AlignHCenter);
    auto* nota = new QLabel(QStringLiteral("Esse QrCode pode ser Impresso e fixado em lugares vísiveis do seu Estabelecimento !"),
                            pnPrincipal);
    nota->setWordWrap(true);
    nota->setAlignment(Qt::AlignCenter);
    direita->addWidget(nota);
    btnImprimirQrCode = new QPushButton(QStringLiteral("Imprimir QrCode URL Tavlio"), pnPrincipal);
    btnImprimirQrCode->setObjectName(QStringLiteral("btnImprimirQrCode"));
    btnImprimirQrCode->setMinimumHeight(44);
    direita->addWidget(btnImprimirQrCode);
    direita->addStretch();

    btnEnviar = CriaBotao(QStringLiteral("btnEnviar"), QStringLiteral("Enviar Dados Tavlio"), QStringLiteral("⇪"));
    btnLimpar = CriaBotao(QStringLiteral("btnLimpar"), QStringLiteral("Limpar todo o cadastro no Cardápio Online"), QStringLiteral("✖"));
    btnManutencao = CriaBotao(QStringLiteral("btnManutencao"), QStringLiteral("Manutenção de Registros no Tavlio"), QStringLiteral("✎"));
    btnManutencao->setEnabled(static_cast<bool>(AbreManutencao()));

    if (!m_url.isEmpty()) {
        QPixmap p(imgQrCode->size());
        p.fill(Qt::white);
        QPainter g(&p);
        try {
            QrCodeToCanvas(p.width(), p.height(), m_url, g);
        } catch (const std::exception&) {
            // an address too long for a code shows none
        }
        g.end();
        imgQrCode->setPixmap(p);
    }
    btnImprimirQrCode->setEnabled(!m_url.isEmpty());

    connect(chkMarcarTodos, &QCheckBox::clicked, this, [this] { chkMarcarTodosClick(); });
    connect(btnEnviar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { btnEnviarClick(); }); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { btnLimparClick(); }); });
    connect(btnManutencao, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { btnManutencaoClick(); }); });
    connect(btnImprimirQrCode, &QPushButton::clicked, this,
            [this] { ui::ExecutaManipulador([this] { btnImprimirQrCodeClick(); }); });
}

TfrmSyncronizacaoRegistros::~TfrmSyncronizacaoRegistros() = default;

bool TfrmSyncronizacaoRegistros::eventFilter(QObject* o, QEvent* e) {
    if (o == lblUrl && e->type() == QEvent::MouseButtonRelease) {
        if (!m_url.isEmpty() && AbreEndereco()) AbreEndereco()(m_url);
        return true;
    }
    return ui::TfrmModelo::eventFilter(o, e);
}

void TfrmSyncronizacaoRegistros::chkMarcarTodosClick() {
    for (QCheckBox* c : std::as_const(chkItens)) c->setChecked(chkMarcarTodos->isChecked());
}

void TfrmSyncronizacaoRegistros::btnEnviarClick() {
    QList<TSincronizacaoTavlio::TItem> marcados;
    for (int i = 0; i < chkItens.size(); ++i)
        if (chkItens[i]->isChecked()) marcados << static_cast<TSincronizacaoTavlio::TItem>(i);
    m_sinc->QtdePorLote = edtQtdeLote->value();
    m_sinc->EnviarTodasImagens = chkEnviarTodasImagens->isChecked();
    m_sinc->GerarSomenteLog = chkGerarSomenteLog->isChecked();
    m_sinc->doEnviaDados(marcados);
}

void TfrmSyncronizacaoRegistros::btnLimparClick() { m_sinc->doResetaBancoOnline(); }

void TfrmSyncronizacaoRegistros::btnManutencaoClick() {
    if (AbreManutencao()) AbreManutencao()(*this);
}

void TfrmSyncronizacaoRegistros::QrCodeToCanvas(int AWidth, int AHeight, const QString& ATexto, QPainter& ACanvas) {
    const QImage bmp = TdmHelpers::QrCodeBitmap(ATexto);
    const int n = bmp.width();
    const double escala = AWidth < n ? double(AWidth) / n : double(AHeight) / n;
    const int lado = static_cast<int>(std::lround(n * escala));
    ACanvas.save();
    ACanvas.setRenderHint(QPainter::SmoothPixmapTransform, false);
    ACanvas.drawImage(QRect(0, 0, lado, lado), bmp);
    ACanvas.restore();
}

void TfrmSyncronizacaoRegistros::PreparaQrCode(Relatorio::TRelatorio& r, const QString& aUrl) {
    static const bool carregado = (iniciaRecursoRelatoriosTavlio(), true);
    (void)carregado;
    r.Carregar(QStringLiteral("RepQrCodeTavlio.xml"));
    r.SetVariavel(QStringLiteral("URL"), aUrl);
    r.Preparar();
}

void TfrmSyncronizacaoRegistros::btnImprimirQrCodeClick() {
    Relatorio::TRelatorio r;
    PreparaQrCode(r, m_url);
    Saida()(r, this);
}

}  // namespace zunfo::integracao
