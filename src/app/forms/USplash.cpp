/*
 * Builds the borderless start-up window in code and lends it to TSplashPassos as its screen. The
 * constructor lays out both panels and ends in FormCreate, which sets the bar colours and the
 * texts. Executa centres and paints the window, then goes on to FormActivate, which runs the steps
 * on the calling thread until they end. The steps report through SetStatus, SetProgresso and
 * Repinta, so the window changes during the run as those are called.
 */
#include "app/forms/USplash.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace zunfo::app {
namespace {

QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto, int pontos, bool negrito = false) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    QFont f = l->font();
    f.setPointSize(pontos);
    f.setBold(negrito);
    l->setFont(f);
    l->setWordWrap(true);
    return l;
}

}  // namespace

TfrmSplash::TfrmSplash(TSplashPassos::TServicos servicos, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_servicos(std::move(servicos)) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("ZUNFO"));
    setFixedSize(751, 435);

    auto* esquerda = new QWidget(this);
    esquerda->setObjectName(QStringLiteral("pnlEsquerda"));
    // A plain child QWidget paints its Window colour when it fills its own background. The white
    // WindowText set below passes down to the labels made inside this panel.
    esquerda->setAutoFillBackground(true);
    QPalette p = esquerda->palette();
    p.setColor(QPalette::Window, QColor(0xB7, 0x47, 0x2A));
    p.setColor(QPalette::WindowText, Qt::white);
    esquerda->setPalette(p);
    esquerda->setFixedWidth(330);

    lblEmpresa = rotulo(esquerda, "lblEmpresa", QString(), 14, true);
    lblSite = rotulo(esquerda, "lblSite", QString(), 10);
    lblVersao = rotulo(esquerda, "lblVersao", QString(), 9);
    Label2 = rotulo(esquerda, "Label2", QStringLiteral("Integrações habilitadas:"), 10, true);
    lblIntegracoes = rotulo(esquerda, "lblIntegracoes", QString(), 10);
    Label1 = rotulo(esquerda, "Label1", QStringLiteral("Iniciando ..."), 10);
    ProgressBar = new QProgressBar(esquerda);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setTextVisible(false);
    ProgressBar->setFixedHeight(12);

    auto* le = new QVBoxLayout(esquerda);
    le->setContentsMargins(24, 28, 24, 24);
    le->addWidget(lblEmpresa);
    le->addWidget(lblSite);
    le->addWidget(lblVersao);
    le->addSpacing(18);
    le->addWidget(Label2);
    le->addWidget(lblIntegracoes);
    le->addStretch(1);
    le->addWidget(Label1);
    le->addWidget(ProgressBar);

    auto* direita = new QWidget(this);
    direita->setObjectName(QStringLiteral("pnlDireita"));
    auto* produto = rotulo(direita, "lblProduto", QStringLiteral("ZUNFO"), 44, true);
    produto->setAlignment(Qt::AlignCenter);
    QPalette pp = produto->palette();
    pp.setColor(QPalette::WindowText, QColor(0xB7, 0x47, 0x2A));
    produto->setPalette(pp);
    // The caption of the original doubled the ampersand to show one.
    auto* linha = rotulo(direita, "lblLinha", QStringLiteral("Gestão de Restaurantes & Delivery"), 13);
    linha->setAlignment(Qt::AlignCenter);
    auto* ld = new QVBoxLayout(direita);
    ld->addStretch(1);
    ld->addWidget(produto);
    ld->addWidget(linha);
    ld->addStretch(1);

    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(esquerda);
    lay->addWidget(direita, 1);

    // The text stays the same; the call gives Label1 the explicit white that later status changes
    // switch from and back to.
    SetStatus(Label1->text(), false);
    // Kept last, since FormCreate uses the labels and the progress bar created above.
    FormCreate();
}

void TfrmSplash::FormCreate() {
    // White bar on a darker groove of the brand colour, so the progress shows on the panel.
    QPalette pb = ProgressBar->palette();
    pb.setColor(QPalette::Highlight, Qt::white);
    pb.setColor(QPalette::Base, QColor(0x8A, 0x33, 0x1D));
    pb.setColor(QPalette::Window, QColor(0x8A, 0x33, 0x1D));
    ProgressBar->setPalette(pb);
    lblEmpresa->setText(TSplashPassos::TextoEmpresa());
    lblSite->setText(TSplashPassos::TextoSite());
    lblVersao->setText(TSplashPassos::TextoVersao());
    lblIntegracoes->setText(TSplashPassos::TextoIntegracoes());
}

// Centres on the area free of task bars: with 1920 x 1040 at the origin the centres are (959, 519)
// and (375, 217), so the window goes to (584, 302). With no primary screen it stays where the
// window system puts it.
bool TfrmSplash::Executa() {
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
    show();
    raise();
    Repinta();
    return FormActivate();
}

// The flag is set before the steps start, so a second call, even one made while they run, returns
// false at once and doesn't repeat them.
bool TfrmSplash::FormActivate() {
    if (m_ativado) return false;
    m_ativado = true;
    TSplashPassos passos(*this, m_servicos);
    return passos.Executa();
}

// The colour is set on each call, so a red message doesn't leave the next one red.
void TfrmSplash::SetStatus(const QString& texto, bool vermelho) {
    Label1->setText(texto);
    QPalette p = Label1->palette();
    p.setColor(QPalette::WindowText, vermelho ? QColor(Qt::red) : QColor(Qt::white));
    Label1->setPalette(p);
}

// m_progresso keeps the value as given, while the bar is capped because QProgressBar ignores
// values outside its range: 130 gives Progresso() 130 and a full bar.
void TfrmSplash::SetProgresso(int posicao) {
    m_progresso = posicao;
    ProgressBar->setValue(std::min(posicao, ProgressBar->maximum()));
}

void TfrmSplash::Repinta() {
    // No message is handled while the steps run; the window paints now, and a later start that
    // asks for this instance is answered.
    repaint();
    // User input is left in the queue, not dropped, and is handled once a normal event loop runs.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace zunfo::app
