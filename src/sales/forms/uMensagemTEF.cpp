/*
 * Shows the card payment (TEF) message window and turns its events into calls on m_espera, which
 * holds the sequence of steps. Showing the form starts the wait, the two timers advance it through
 * Passo, and the button or Escape asks it to cancel. The Mostra methods, Agenda and Fecha are the
 * other direction: they change the texts, plan the next step and close the form. The answer in
 * fResposta outlives the closing only when the form was accepted.
 */
#include "sales/forms/uMensagemTEF.h"

#include "ui/uWidgetParts.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace zunfo {

namespace {
const QColor kAzulEscuro(10, 34, 80);
const QColor kVerde(39, 174, 96);
const QColor kVermelho(243, 35, 12);
}  // namespace

QColor TfrmMensagemTEF::CorMensagem(TTipoMensagemTEF aTipo) {
    switch (aTipo) {
        case TTipoMensagemTEF::tfmSucesso:
            return kVerde;
        case TTipoMensagemTEF::tfmErro:
            return kVermelho;
        // Information shares the dark blue of the window background, so such a panel stands out
        // only by its white border.
        case TTipoMensagemTEF::tfmInformation:
            break;
    }
    return kAzulEscuro;
}

TfrmMensagemTEF::TfrmMensagemTEF(QWidget* owner)
    : QDialog(owner), m_dmTEF(std::make_unique<TdmTEF>()), m_espera(*this, *this) {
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

    auto* faixa = new QWidget(this);
    faixa->setObjectName(QStringLiteral("pnlLateral"));
    faixa->setFixedWidth(260);
    // A child widget does not paint its palette's window colour unless told to, and the strip
    // would look like the rest of the form.
    faixa->setAutoFillBackground(true);
    QPalette pf = faixa->palette();
    pf.setColor(QPalette::Window, kAzulEscuro.darker(130));
    faixa->setPalette(pf);
    auto* colunaFaixa = new QVBoxLayout(faixa);
    colunaFaixa->setContentsMargins(16, 24, 16, 24);
    auto* marca = new QLabel(QStringLiteral("ZUNFO\n\nPontoTEF"), faixa);
    marca->setObjectName(QStringLiteral("lblMarca"));
    marca->setAlignment(Qt::AlignCenter);
    QFont fm = marca->font();
    fm.setPointSize(22);
    fm.setBold(true);
    marca->setFont(fm);
    auto* imgMaquina = new QLabel(faixa);
    imgMaquina->setObjectName(QStringLiteral("imgMaquina"));
    imgMaquina->setAlignment(Qt::AlignCenter);
    imgMaquina->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(64, 64));
    auto* imgCartao = new QLabel(faixa);
    imgCartao->setObjectName(QStringLiteral("imgCartao"));
    imgCartao->setAlignment(Qt::AlignCenter);
    imgCartao->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(48, 48));
    auto* atividade = new QProgressBar(faixa);
    atividade->setObjectName(QStringLiteral("aiAtividade"));
    atividade->setRange(0, 0);  // runs while shown
    atividade->setTextVisible(false);
    atividade->setFixedHeight(10);
    colunaFaixa->addWidget(marca);
    colunaFaixa->addStretch(1);
    colunaFaixa->addWidget(imgMaquina);
    colunaFaixa->addWidget(imgCartao);
    colunaFaixa->addStretch(1);
    colunaFaixa->addWidget(atividade);
    raiz->addWidget(faixa);

    auto* direita = new QVBoxLayout;
    direita->setContentsMargins(24, 24, 24, 24);
    direita->setSpacing(16);
    lblValor = new QLabel(this);
    lblValor->setObjectName(QStringLiteral("lblValor"));
    lblValor->setAlignment(Qt::AlignCenter);
    QFont fv = lblValor->font();
    fv.setPointSize(20);
    fv.setBold(true);
    lblValor->setFont(fv);
    lblValor->setMinimumHeight(90);
    direita->addWidget(lblValor);

    pnlDisplayMensagem = new ui::TPanel(this);
    pnlDisplayMensagem->setObjectName(QStringLiteral("pnlDisplayMensagem"));
    pnlDisplayMensagem->SetColor(kAzulEscuro);
    pnlDisplayMensagem->SetBorderColor(Qt::white);
    pnlDisplayMensagem->SetRadius(16);
    auto* painel = new QVBoxLayout(pnlDisplayMensagem);
    painel->setContentsMargins(20, 20, 20, 20);
    lblMensagemOperador = new QLabel(QStringLiteral("AGUARDE ..."), pnlDisplayMensagem);
    lblMensagemOperador->setObjectName(QStringLiteral("lblMensagemOperador"));
    lblMensagemOperador->setAlignment(Qt::AlignCenter);
    lblMensagemOperador->setWordWrap(true);
    QFont fmsg = lblMensagemOperador->font();
    fmsg.setPointSize(16);
    fmsg.setBold(true);
    lblMensagemOperador->setFont(fmsg);
    painel->addWidget(lblMensagemOperador);
    direita->addWidget(pnlDisplayMensagem, 1);

    btnCancelar = new QPushButton(QStringLiteral("CANCELAR pressione a tecla [ ESC ]"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setMinimumHeight(56);
    // Stops the dialog from making this its default button. showEvent gives it the focus, so a
    // stray Enter could otherwise cancel the operation.
    btnCancelar->setAutoDefault(false);
    QFont fb = btnCancelar->font();
    fb.setPointSize(12);
    fb.setBold(true);
    btnCancelar->setFont(fb);
    connect(btnCancelar, &QPushButton::clicked, this, [this] { m_espera.Cancela(); });
    direita->addWidget(btnCancelar);
    raiz->addLayout(direita, 1);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    // Single shot, as is the other timer: a step runs once for each Agenda call, and nothing
    // repeats unless it is planned again.
    Timer->setSingleShot(true);
    Timer->setTimerType(Qt::PreciseTimer);
    TimerConsultaPagamento = new QTimer(this);
    TimerConsultaPagamento->setObjectName(QStringLiteral("TimerConsultaPagamento"));
    TimerConsultaPagamento->setSingleShot(true);
    TimerConsultaPagamento->setTimerType(Qt::PreciseTimer);
    // Both timers lead to the same Passo; they differ only in the state in which Agenda picks
    // them.
    connect(Timer, &QTimer::timeout, this, [this] { m_espera.Passo(); });
    connect(TimerConsultaPagamento, &QTimer::timeout, this, [this] { m_espera.Passo(); });

    // Registered last, so whoever obtains the form through FormMensagemTEF() finds its widgets and
    // timers built.
    SetFormMensagemTEF(this);
}

TfrmMensagemTEF::~TfrmMensagemTEF() {
    // The timers and labels are child objects that live until the base destructor runs, so they
    // still exist while the wait is ended.
    m_espera.Encerra();
    // Another form may have registered itself in the meantime, and its entry must not be wiped.
    if (FormMensagemTEF() == this) SetFormMensagemTEF(nullptr);
}

QString TfrmMensagemTEF::TextoValor(TAcaoTEF aAcao, const QString& aFormaPagamento, double aValor) {
    return TEsperaTEF::TextoValor(aAcao, aFormaPagamento, aValor);
}

void TfrmMensagemTEF::showEvent(QShowEvent* event) {
    // Subtracting the centre of the form's own rectangle turns the screen's centre into the top
    // left corner that move() expects. The available area leaves out task bars.
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
    // Re-arms the cleanup in done for a form that is shown a second time. It comes before Mostra,
    // so a step that closes the form at once still goes through that cleanup.
    m_fechando = false;
    QDialog::showEvent(event);
    btnCancelar->setFocus();
    m_espera.Mostra();
}

void TfrmMensagemTEF::done(int r) {
    // Whatever closes the form (the steps, Escape, the program) stops its timers first.
    if (!m_fechando) {
        m_fechando = true;
        // A rejected form leaves no answer behind, so a caller cannot take a cancelled operation's
        // data for a valid one. The flag set above lets this block run once per showing, even if
        // closing leads back here.
        if (r != QDialog::Accepted) fResposta.reset();
        m_espera.Encerra();
    }
    QDialog::done(r);
}

void TfrmMensagemTEF::keyPressEvent(QKeyEvent* event) {
    // Escape is handled here because QDialog would reject the form at once, without asking
    // m_espera. While the cancel button is hidden the key is swallowed and the form stays open.
    if (event->key() == Qt::Key_Escape) {
        if (btnCancelar->isVisible()) m_espera.Cancela();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmMensagemTEF::MostraValor(const QString& aTexto) {
    lblValor->setText(aTexto);
    // Paints at once instead of waiting for the event loop, so the value is on screen even if the
    // next step keeps the thread busy.
    lblValor->repaint();
}

void TfrmMensagemTEF::MostraMensagem(const QString& aTexto, TTipoMensagemTEF aTipo) {
    pnlDisplayMensagem->SetColor(CorMensagem(aTipo));
    lblMensagemOperador->setText(aTexto);
    pnlDisplayMensagem->update();
}

// Hiding the button also disables Escape, since keyPressEvent checks its visibility.
void TfrmMensagemTEF::MostraCancelar(bool aVisivel) { btnCancelar->setVisible(aVisivel); }

void TfrmMensagemTEF::Agenda(int aMilissegundos) {
    // Stopping both first keeps at most one step pending, whatever was planned before. A negative
    // delay therefore just cancels the plan, while 0 runs the step as soon as the event loop is
    // free.
    Timer->stop();
    TimerConsultaPagamento->stop();
    if (aMilissegundos < 0) return;
    // The state is read now, so it has to be set before Agenda is called: Iniciando uses Timer,
    // and other states use TimerConsultaPagamento.
    QTimer* t = m_espera.Estado() == TEsperaTEF::TEstado::Iniciando ? Timer : TimerConsultaPagamento;
    t->start(aMilissegundos);
}

void TfrmMensagemTEF::Fecha(bool aOk) {
    if (aOk) {
        m_fechando = true;  // keep the answer the steps left
        // The qualified call goes past the override of done, which is how fResposta stays
        // untouched; the flag protects it from a further done during the closing.
        QDialog::done(QDialog::Accepted);
    } else {
        done(QDialog::Rejected);
    }
}

// Blocks in its own event loop, where showEvent starts the steps, until the form closes. Only true
// means that fResposta was not cleared by done.
bool TfrmMensagemTEF::ExecutaModal() { return exec() == QDialog::Accepted; }

}  // namespace zunfo
