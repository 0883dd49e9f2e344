/*
 * Provides the support windows: the choice of a remote access program, the release notes with a
 * small page viewer, and the about box. TNavegador fetches a page on a pool thread and hands the
 * text back to the interface thread, where mostra displays it and emits DocumentComplete.
 * TfrmRelease depends on that signal: its first show waits in a nested event loop until the page
 * or an error is displayed. Requests are tied to the viewer's current address, so late replies are
 * dropped.
 */
#include "admin/forms/uSuporte.h"

#include "admin/uAcessoSuporte.h"
#include "core/Exceptions.h"
#include "core/uApiFabricante.h"
#include "core/Helper.System.h"
#include "core/uHttpRequest.h"
#include "ui/uFormHelpers.h"

#include <QApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QThreadPool>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zunfo::admin {

namespace {

// cor is pasted into the style sheet as the background, so it must be a colour that style sheets
// understand, such as "#0e8ee9".
QToolButton* produto(const QString& nome, const QString& titulo, const QString& cor, QWidget* pai) {
    auto* b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText(titulo);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumSize(220, 150);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QToolButton { background:%1; color:white; font-size:22px; font-weight:bold; border-radius:10px; }"
                                    "QToolButton:pressed { background:#333; }")
                         .arg(cor));
    return b;
}

}  // namespace

// ---------------------------------------------------------------- remote support

TfrmAcessoSuporte::TfrmAcessoSuporte(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmAcessoSuporte"));
    setWindowTitle(QStringLiteral("ACESSO REMOTO"));
    auto* l = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Escolha o aplicativo de acesso remoto indicado pelo nosso suporte"), this);
    titulo->setWordWrap(true);
    titulo->setStyleSheet(QStringLiteral("font-size:16px; font-weight:bold;"));
    l->addWidget(titulo);
    auto* botoes = new QHBoxLayout;
    sImage1 = produto(QStringLiteral("sImage1"), QStringLiteral("TeamViewer"), QStringLiteral("#0e8ee9"), this);
    sImage2 = produto(QStringLiteral("sImage2"), QStringLiteral("AnyDesk"), QStringLiteral("#ef443b"), this);
    botoes->addWidget(sImage1);
    botoes->addWidget(sImage2);
    l->addLayout(botoes);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    fechar->setMinimumHeight(48);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    l->addWidget(fechar);
    connect(sImage1, &QToolButton::clicked, this, [this] { ui::ExecutaManipulador([this] { sImage1Click(); }); });
    connect(sImage2, &QToolButton::clicked, this, [this] { ui::ExecutaManipulador([this] { sImage2Click(); }); });
}

void TfrmAcessoSuporte::sImage1Click() { TAcessoSuporte::Abre(TAcessoSuporte::TProduto::TeamViewer); }
void TfrmAcessoSuporte::sImage2Click() { TAcessoSuporte::Abre(TAcessoSuporte::TProduto::AnyDesk); }

// ---------------------------------------------------------------- page viewer

TNavegador::TNavegador(QWidget* parent) : QTextBrowser(parent), m_vivo(std::make_shared<std::atomic<bool>>(true)) {
    setObjectName(QStringLiteral("wb"));
    // Stops QTextBrowser from following links by itself; clicks arrive as anchorClicked and go
    // through Navigate.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& u) {
        // Relative links are resolved against the page being shown. Targets that are neither http
        // nor https, such as file or mailto, are ignored.
        const QUrl alvo = QUrl(m_url).resolved(u);
        if (alvo.scheme() == QLatin1String("https") || alvo.scheme() == QLatin1String("http")) Navigate(alvo.toString());
    });
}

// Workers hold their own reference to this flag, so it outlives the viewer and tells them that
// nobody is waiting for the reply.
TNavegador::~TNavegador() { *m_vivo = false; }

QVariant TNavegador::loadResource(int, const QUrl&) {
    // Pictures and style sheets of the page are not fetched (nor read from local files).
    return {};
}

void TNavegador::Navigate(const QString& url) {
    // m_url also identifies the current request: the reply is compared with it before it is shown.
    m_url = url;
    m_completo = false;
    setHtml(QStringLiteral("<p>Carregando ...</p>"));
    QPointer<TNavegador> eu(this);
    // The request is made here (settings are read on this thread) and sent by the worker.
    THttpRequest pedido(url);
    TdmApiFabricante::PreparaRequisicao(pedido).ConnectTimeout(10000).Timeout(30000).FollowRedirects().MaxResponseSize(8 * 1024 * 1024);
    // The worker gets copies of the address and the request and touches no widget. It is mutable
    // so that its copy of the request can be used as a non-const object.
    QThreadPool::globalInstance()->start([url, eu, pedido, vivo = m_vivo]() mutable {
        QString html, erro;
        bool ok = false;
        try {
            const THttpResponse r = pedido.Get();
            ok = r.IsSuccess();
            html = r.ContentAsString();
            if (!ok) erro = QStringLiteral("HTTP %1").arg(r.StatusCode);
        } catch (const EHttpError& e) {
            // the library's own English text stays out of the page
            erro = e.TextoUsuario();
        } catch (const Exception& e) {
            erro = e.message();
        }
        // Only an early way out. The viewer may still be destroyed after this test, so the
        // decisive check is made on the interface thread.
        if (!*vivo) return;
        // Queued to the application object, so the lambda runs on the interface thread, the one
        // place where the viewer may be examined and changed.
        QMetaObject::invokeMethod(
            qApp,
            [eu, url, html, ok, erro] {
                // eu is null once the viewer is gone. A different m_url means that Navigate was
                // called again meanwhile: if page B was requested while A was loading, A's late
                // reply is discarded.
                if (eu && eu->m_url == url) eu->mostra(html, ok, erro);
            },
            Qt::QueuedConnection);
    });
}

void TNavegador::mostra(const QString& html, bool ok, const QString& erro) {
    if (ok) {
        setHtml(html);
    } else {
        // The error is inserted into HTML, so it is escaped; otherwise a "<" in it would be read
        // as markup.
        setHtml(QStringLiteral("<h3>Não foi possível carregar a página.</h3><p>%1</p>").arg(erro.toHtmlEscaped()));
    }
    // Set before the signal, so that slots asking Completo get true. Failures count as complete
    // too, which releases the wait in FormShow.
    m_completo = true;
    Q_EMIT DocumentComplete();
}

// ---------------------------------------------------------------- release notes

TfrmRelease::TfrmRelease(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmRelease"));
    // There is no system title bar, so the header panel supplies the close button and eventFilter
    // the dragging.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(1005, 674);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAutoFillBackground(true);
    Panel1->setStyleSheet(QStringLiteral("#Panel1 { background:#b8472a; } QLabel { color:white; }"));
    auto* cab = new QHBoxLayout(Panel1);
    auto* textos = new QVBoxLayout;
    auto* titulo = new QLabel(QStringLiteral("NOVIDADES E CORREÇÕES"), Panel1);
    titulo->setStyleSheet(QStringLiteral("font-size:20px; font-weight:bold;"));
    auto* linha = new QLabel(QStringLiteral("Listagem com histórico de Versões com as Melhorias e Correções"), Panel1);
    textos->addWidget(titulo);
    textos->addWidget(linha);
    cab->addLayout(textos, 1);
    sImage1 = new QToolButton(Panel1);
    sImage1->setObjectName(QStringLiteral("sImage1"));
    sImage1->setText(QStringLiteral("✕"));
    sImage1->setMinimumSize(48, 48);
    sImage1->setStyleSheet(QStringLiteral("QToolButton { color:white; background:transparent; font-size:24px; border:none; }"));
    connect(sImage1, &QToolButton::clicked, this, [this] { sImage1Click(); });
    cab->addWidget(sImage1);
    l->addWidget(Panel1);
    wb = new TNavegador(this);
    l->addWidget(wb, 1);
    // The labels share the panel's filter, so a drag can start on the text. The close button is
    // left out and keeps its normal clicks.
    for (QWidget* w : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(titulo), static_cast<QWidget*>(linha)})
        w->installEventFilter(this);
}

void TfrmRelease::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Position and wait belong to the first show only; a window shown again stays where the user
    // left it.
    if (m_mostrado) return;
    m_mostrado = true;
    // Centres on the parent's top-level window. The half size of 1005 x 674 is (502, 336), so a
    // parent centred at (960, 540) puts the corner at (458, 204).
    if (parentWidget()) move(parentWidget()->window()->geometry().center() - rect().center());
    FormShow();
}

void TfrmRelease::FormShow() {
    // Waits, the window repainting, until the page has loaded or the request gave up.
    if (wb->Completo()) return;
    QEventLoop espera;
    // Only DocumentComplete ends this loop, so a page must be on its way through Navigate. Events
    // keep being processed meanwhile, and showEvent does not return until the loop ends.
    connect(wb, &TNavegador::DocumentComplete, &espera, &QEventLoop::quit);
    if (!wb->Completo()) espera.exec();
}

bool TfrmRelease::eventFilter(QObject* o, QEvent* e) {
    // Dragging the header moves the window, as its title bar would.
    if (e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::LeftButton) {
            m_arrastando = true;
            // Distance from the window's corner to the pointer, kept for the whole drag. Pressing
            // at (500, 300) with the corner at (460, 280) stores (40, 20); moving to (530, 310)
            // then puts the corner at (490, 290).
            m_arraste = m->globalPosition().toPoint() - frameGeometry().topLeft();
            return true;
        }
    } else if (e->type() == QEvent::MouseMove && m_arrastando) {
        move(static_cast<QMouseEvent*>(e)->globalPosition().toPoint() - m_arraste);
        return true;
    } else if (e->type() == QEvent::MouseButtonRelease) {
        m_arrastando = false;
    }
    return QDialog::eventFilter(o, e);
}

// ---------------------------------------------------------------- about

TfrmSobre::TfrmSobre(QWidget* owner) : ui::TfrmPadrao(owner) {
    setObjectName(QStringLiteral("frmSobre"));
    setWindowTitle(QStringLiteral("Sobre"));
    ToolButton1 = new QAction(QIcon::fromTheme(QStringLiteral("window-close")), QStringLiteral("Fechar"), this);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    // The tool bar, the content panel and its layout come from ui::TfrmPadrao; this constructor
    // only fills them.
    tBarPadrao->addAction(ToolButton1);
    connect(ToolButton1, &QAction::triggered, this, [this] { ToolButton1Click(); });
    auto* nome = new QLabel(QStringLiteral("ZUNFO"), pnConteudo);
    nome->setStyleSheet(QStringLiteral("font-size:42px; font-weight:bold; color:#e8663d;"));
    nome->setAlignment(Qt::AlignCenter);
    layConteudo->addWidget(nome);
    auto* sub = new QLabel(QStringLiteral("Gestão de Restaurantes & Delivery"), pnConteudo);
    sub->setAlignment(Qt::AlignCenter);
    layConteudo->addWidget(sub);
    lblVersao = new QLabel(QStringLiteral("Versão: ") + Helper::System::THelperSystem::doGetBuildInfo(QString()), pnConteudo);
    lblVersao->setObjectName(QStringLiteral("lblVersao"));
    lblVersao->setAlignment(Qt::AlignCenter);
    layConteudo->addWidget(lblVersao);
    // qVersion() reports the Qt library loaded at run time, which can differ from the one the
    // program was built with.
    auto* qt = new QLabel(QStringLiteral("Qt %1").arg(QString::fromLatin1(qVersion())), pnConteudo);
    qt->setAlignment(Qt::AlignCenter);
    layConteudo->addWidget(qt);
    layConteudo->addStretch();
    // The selector uses the object name set above, so the border is drawn on the window and not on
    // its child widgets.
    setStyleSheet(QStringLiteral("#frmSobre { background:white; border:1px solid #b8472a; }"));
    setFixedSize(420, 300);
}

}  // namespace zunfo::admin
