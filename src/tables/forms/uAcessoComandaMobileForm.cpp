/*
 * Shows one web address as clickable text and as a QR code, so that a phone can scan it and this
 * computer can open it. The address lives in m_endereco, which only mostraEndereco changes, so the
 * text, the code, the browser and the print agree. The first show runs FormShow, which starts from
 * the computer's first IPv4 address; a click in the IP list then replaces it. Opening the browser,
 * showing the print and reading the addresses go through replaceable static functions. Printing
 * and a successful server start both close the dialog.
 */
#include "tables/forms/uAcessoComandaMobileForm.h"

#include <QDesktopServices>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QUrl>
#include <QVBoxLayout>

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uDmHelpers.h"
#include "platform/forms/uVisualizaRelatorio.h"
#include "platform/report/uRelatorio.h"
#include "core/uFuncoes.h"
#include "tables/uAcessoComandaMobile.h"
#include "ui/uFormHelpers.h"

namespace zunfo::mesas {

using Dialog::Sistema::TDialog;

// Returns a reference to a static local, so assigning to the result replaces the opener for all
// later calls in the process, not just for one dialog.
std::function<bool(const QString&)>& TfrmAcessoComandaMobile::AbreEndereco() {
    static std::function<bool(const QString&)> f = [](const QString& e) { return QDesktopServices::openUrl(QUrl(e)); };
    return f;
}

// The report is passed by reference and btnImprimirClick keeps it on its stack, so a replacement
// that needs it after returning must take what it needs during the call.
std::function<void(const Relatorio::TRelatorio&, QWidget*)>& TfrmAcessoComandaMobile::Saida() {
    static std::function<void(const Relatorio::TRelatorio&, QWidget*)> f = [](const Relatorio::TRelatorio& r, QWidget* pai) {
        TfrmVisualizaRelatorio::Mostrar(r, pai);
    };
    return f;
}

// The static keeps the function, not its result: the addresses are read again on each call, so a
// network change shows the next time FormShow runs.
std::function<QStringList()>& TfrmAcessoComandaMobile::EnderecosComputador() {
    static std::function<QStringList()> f = [] { return zunfo::EnderecosIPv4(); };
    return f;
}

// Only builds and connects the widgets; the address and the IP list stay empty until FormShow. The
// widgets end up under pnPrincipal or its group boxes, so Qt's parent ownership deletes them and
// the destructor has nothing to free.
TfrmAcessoComandaMobile::TfrmAcessoComandaMobile(QWidget* sender) : ui::TfrmModelo(sender) {
    setObjectName(QStringLiteral("frmAcessoComandaMobile"));
    setWindowTitle(QStringLiteral("ZUNFO :: Acesso COMANDA MOBILE"));
    ui::AjustaTamanho(this, 900, 640);
    auto* raiz = new QHBoxLayout(pnPrincipal);
    auto* esquerda = new QVBoxLayout;
    raiz->addLayout(esquerda, 3);
    auto* leia = new QLabel(QStringLiteral("Usando um celular leia o QrCode abaixo para abrir a Comanda Mobile no seu Navegador !"),
                            pnPrincipal);
    leia->setWordWrap(true);
    leia->setAlignment(Qt::AlignCenter);
    leia->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: bold;"));
    esquerda->addWidget(leia);
    imgQrCode = new QLabel(pnPrincipal);
    imgQrCode->setObjectName(QStringLiteral("imgQrCode"));
    // The fixed size also sets the size of the QR code: mostraEndereco creates its pixmap from
    // this label's size, 300 x 300, without waiting for the layout.
    imgQrCode->setFixedSize(300, 300);
    imgQrCode->setAlignment(Qt::AlignCenter);
    esquerda->addWidget(imgQrCode, 0, Qt::AlignHCenter);
    auto* legenda = new QLabel(QStringLiteral("URL de acesso Comanda Mobile"), pnPrincipal);
    legenda->setObjectName(QStringLiteral("lblLegendaUrl"));
    legenda->setAlignment(Qt::AlignCenter);
    esquerda->addWidget(legenda);
    lblUrl = new QLabel(pnPrincipal);
    lblUrl->setObjectName(QStringLiteral("lblUrl"));
    lblUrl->setAlignment(Qt::AlignCenter);
    lblUrl->setCursor(Qt::PointingHandCursor);
    lblUrl->setStyleSheet(QStringLiteral("color: #1F5F99; font-size: 18px; font-weight: bold; text-decoration: underline;"));
    lblUrl->setToolTip(QStringLiteral("Clique para Abrir no seu Navegador"));
    esquerda->addWidget(lblUrl);
    auto* clique = new QLabel(QStringLiteral("clique na URL para abrir no seu computador"), pnPrincipal);
    clique->setAlignment(Qt::AlignCenter);
    esquerda->addWidget(clique);
    // QLabel has no clicked signal, so the form watches the events of both labels itself.
    // eventFilter knows the caption by its object name, so that name has to stay equal in both
    // places.
    for (QLabel* l : {lblUrl, legenda}) l->installEventFilter(this);
    esquerda->addStretch(1);

    auto* direita = new QVBoxLayout;
    raiz->addLayout(direita, 2);
    auto* gbIps = new QGroupBox(QStringLiteral("IPs encontrados no Computador"), pnPrincipal);
    auto* li = new QVBoxLayout(gbIps);
    lstIps = new QListWidget(gbIps);
    lstIps->setObjectName(QStringLiteral("lstIps"));
    lstIps->setMinimumHeight(120);
    li->addWidget(lstIps);
    direita->addWidget(gbIps, 1);
    auto* gbAjuda = new QGroupBox(QStringLiteral("Não consigo acessar a comanda no celular, o que devo fazer ?"), pnPrincipal);
    auto* la = new QVBoxLayout(gbAjuda);
    auto* ajuda = new QLabel(
        QStringList{QStringLiteral("1 - Para testar o funcionamento clique na URL de acesso, será aberto a comanda Mobile no seu "
                                   "Computador"),
                    QStringLiteral("2 - Desligue o 3G do Celular e reinicie o aparelho, após iniciar use apenas a conexão WiFi"),
                    QStringLiteral("3 - Verifique se o Celular está logado na mesma Rede WiFi do seu Computador"),
                    QStringLiteral("4 - Verifique se a URL de acesso a Comanda Mobile está digitada corretamente no Celular"),
                    QStringLiteral("5 - Se persistir o problema, desative o Antívirus e o Firewall do Windows")}
            .join(QStringLiteral("\n\n")),
        gbAjuda);
    ajuda->setObjectName(QStringLiteral("lblAjuda"));
    ajuda->setWordWrap(true);
    ajuda->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    la->addWidget(ajuda);
    direita->addWidget(gbAjuda, 2);

    btnSair = CriaBotao(QStringLiteral("btnSair"), QStringLiteral("Sair"), QStringLiteral("✕"));
    btnIniciar = CriaBotao(QStringLiteral("btnIniciar"), QStringLiteral("Iniciar Servidor Mobile"), QStringLiteral("▶"));
    btnImprimir = CriaBotao(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir QrCode"), QStringLiteral("▤"));
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnIniciar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { btnIniciarClick(); }); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { btnImprimirClick(); }); });
    // itemClicked reacts to a mouse click only, so filling the list in FormShow does not replace
    // the address. The clicked row is already the current one when lstIpsClick reads it.
    connect(lstIps, &QListWidget::itemClicked, this, [this] { lstIpsClick(); });
}

TfrmAcessoComandaMobile::~TfrmAcessoComandaMobile() = default;

void TfrmAcessoComandaMobile::showEvent(QShowEvent* e) {
    ui::TfrmModelo::showEvent(e);
    // Qt sends a show event again after a hide or a restore. Without this flag a later one would
    // run FormShow again and put the initial address over the one the user picked.
    if (m_mostrado) return;
    m_mostrado = true;
    FormShow();
}

bool TfrmAcessoComandaMobile::eventFilter(QObject* o, QEvent* e) {
    // Acts on the release, whichever mouse button it was, and returns true so the label does not
    // handle it as well. Other events go on to the base form.
    if (e->type() == QEvent::MouseButtonRelease && (o == lblUrl || o->objectName() == QLatin1String("lblLegendaUrl"))) {
        AbreNavegador();
        return true;
    }
    return ui::TfrmModelo::eventFilter(o, e);
}

void TfrmAcessoComandaMobile::FormShow() {
    const QStringList ips = EnderecosComputador()();
    mostraEndereco(TAcessoComandaMobile::EnderecoInicial(ips.value(0, QStringLiteral("127.0.0.1"))));
    // Cleared first so that calling FormShow again does not list the addresses twice.
    lstIps->clear();
    lstIps->addItems(ips);
}

void TfrmAcessoComandaMobile::mostraEndereco(const QString& endereco) {
    m_endereco = endereco;
    lblUrl->setText(endereco);
    QPixmap p(imgQrCode->size());
    // A new pixmap has undefined content, so the background is painted before the code is drawn on
    // it.
    p.fill(Qt::white);
    QPainter g(&p);
    TdmHelpers::QrCodeToCanvas(p.width(), p.height(), endereco, g);
    // Painting ends before the label takes the pixmap, so it receives the finished image.
    g.end();
    imgQrCode->setPixmap(p);
}

void TfrmAcessoComandaMobile::lstIpsClick() {
    // With no current row the address shown stays as it is.
    if (QListWidgetItem* i = lstIps->currentItem()) mostraEndereco(TAcessoComandaMobile::EnderecoDoIp(i->text()));
}

void TfrmAcessoComandaMobile::AbreNavegador() {
    // The address is empty until mostraEndereco has run once; a click before that does nothing.
    if (!m_endereco.isEmpty()) AbreEndereco()(m_endereco);
}

void TfrmAcessoComandaMobile::btnImprimirClick() {
    Relatorio::TRelatorio r;
    TAcessoComandaMobile::PreparaImpressao(r, m_endereco);
    Saida()(r, this);
    // Runs after Saida returns. Leaving, printing and starting the server all end in reject, so
    // the result of exec() does not tell them apart.
    reject();
}

void TfrmAcessoComandaMobile::btnIniciarClick() {
    QString erro;
    // On failure the text left in erro is shown and the dialog stays open, so the user can try
    // again or pick another address.
    if (!TAcessoComandaMobile::IniciaServidor(&erro)) {
        TDialog::Danger(QStringLiteral("ERRO"), erro);
        return;
    }
    reject();
}

}  // namespace zunfo::mesas
