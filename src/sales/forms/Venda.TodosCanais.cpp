/*
 * Runs the launcher window: a click in the top bar opens a channel's screen inside the content
 * area or closes it again. Clicks reach eventFilter(), which reads the channel number from the Tag
 * property, calls doCriaFormulario() behind the wait band and then mostraTelaCriada() to show the
 * result. The six form pointers hold at most one screen between them; campo() maps a channel
 * number to its pointer, and libera() is where a screen is deleted. Menu entries and settings open
 * separate screens through abreFerramenta(). Configuration decides which channels are visible and
 * which menu entries are enabled.
 */
#include "sales/forms/Venda.TodosCanais.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Exceptions.h"
#include "core/uChavesEstacao.h"
#include "core/uConfigIni.h"
#include "core/uDialogFace.h"
#include "core/uDm.h"
#include "core/uProgramasCompanheiros.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "core/Dialog.Sistema.h"
#include "sales/forms/uVendaBalcao.h"
#include "sales/forms/uVendaBalcaoTouch.h"
#include "sales/uTelasVenda.h"
#include "ui/uTColor.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

namespace zunfo::vendas {

using Dialog::Sistema::TDialog;

namespace {

// The position fixes the channel number: entry 0 is channel 1, and so on. A change of order here
// must be made in campo() and criaTela() as well, which switch on the same numbers.
const char* const kNomes[TfrmTodosCanaisVenda::kCanais] = {"MESAS", "COMANDAS", "DELIVERY", "BALCÃO", "PDV"};
const char* const kIcones[TfrmTodosCanaisVenda::kCanais] = {"▦", "▤", "➤", "⊞", "▣"};

// Read at each call and not kept, so a changed setting counts from the next use of channel 4.
bool modoTouch() { return TServicosMenu::LerBoolean(QStringLiteral("CKBALCAOMODOTOUCH"), false); }

// Turns a stored blue-green-red value into a style sheet colour: CorDestaque 2770871 is hex
// 2A47B7, which gives #b7472a. CorNormal is 505050 in either order.
QString corCss(unsigned tcolor) { return ui::FromTColor(tcolor).name(); }

}  // namespace

// Returns a reference so that the program can assign its function to it. One function serves all
// instances, and it is empty until assigned.
std::function<bool()>& TfrmTodosCanaisVenda::IsIntegraComTavlio() {
    static std::function<bool()> f;
    return f;
}

TfrmTodosCanaisVenda::TfrmTodosCanaisVenda(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTodosCanaisVenda"));
    setWindowTitle(QStringLiteral("Canais de Venda"));
    setStyleSheet(QStringLiteral("#frmTodosCanaisVenda { background: #E9EDF2; }"));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    pnlTopo = new QFrame(this);
    pnlTopo->setObjectName(QStringLiteral("pnlTopo"));
    pnlTopo->setStyleSheet(QStringLiteral("#pnlTopo { background: #2B2B2B; }"));
    pnlTopo->setFixedHeight(76);
    auto* topo = new QHBoxLayout(pnlTopo);
    topo->setContentsMargins(6, 6, 6, 6);
    topo->setSpacing(6);
    // Builds one bar button from a frame, an icon label and a text label, and hands both labels
    // back through the reference parameters. All three carry the same Tag and the same event
    // filter, because the mouse may be over any of them. The label names come from the frame's:
    // pnlCanal1 gives imgCanal1 and lblCanal1.
    auto painel = [&](const QString& nome, const QString& icone, const QString& texto, QLabel*& img, QLabel*& lbl,
                      int tag) {
        auto* p = new QFrame(pnlTopo);
        p->setObjectName(nome);
        p->setProperty("Tag", tag);
        p->setMinimumSize(96, 60);
        p->setCursor(Qt::PointingHandCursor);
        auto* v = new QHBoxLayout(p);
        v->setContentsMargins(6, 2, 6, 2);
        img = new QLabel(icone, p);
        img->setObjectName(QStringLiteral("img") + nome.mid(3));
        img->setProperty("Tag", tag);
        img->setStyleSheet(QStringLiteral("font-size: 20pt; color: white; background: transparent;"));
        lbl = new QLabel(texto, p);
        lbl->setObjectName(QStringLiteral("lbl") + nome.mid(3));
        lbl->setProperty("Tag", tag);
        lbl->setStyleSheet(QStringLiteral("font-size: 12pt; font-weight: bold; color: white; background: transparent;"));
        v->addWidget(img);
        v->addWidget(lbl, 1);
        for (QWidget* w : std::initializer_list<QWidget*>{p, img, lbl}) w->installEventFilter(this);
        topo->addWidget(p, 1);
        return p;
    };
    // Arrays count from 0 and channels from 1, so i = 0 makes pnlCanal1 with Tag 1 and the first
    // name.
    for (int i = 0; i < kCanais; ++i)
        pnlCanal[i] = painel(QStringLiteral("pnlCanal%1").arg(i + 1), QString::fromUtf8(kIcones[i]),
                             QString::fromUtf8(kNomes[i]), imgCanal[i], lblCanal[i], i + 1);
    topo->addStretch(0);
    imgConfiguracoes = new QLabel(QStringLiteral("⚙"), pnlTopo);
    imgConfiguracoes->setObjectName(QStringLiteral("imgConfiguracoes"));
    imgConfiguracoes->setToolTip(QStringLiteral("CONFIGURAÇÕES"));
    imgOutrasOpcoes = new QLabel(QStringLiteral("☰"), pnlTopo);
    imgOutrasOpcoes->setObjectName(QStringLiteral("imgOutrasOpcoes"));
    imgOutrasOpcoes->setToolTip(QStringLiteral("OUTRAS OPCÕES"));
    // These two get no Tag; eventFilter() recognises them by their pointers.
    for (QLabel* l : {imgConfiguracoes, imgOutrasOpcoes}) {
        l->setFixedSize(56, 56);
        l->setAlignment(Qt::AlignCenter);
        l->setCursor(Qt::PointingHandCursor);
        l->setStyleSheet(QStringLiteral("font-size: 24pt; color: white; background: #505050; border-radius: 8px;"));
        l->installEventFilter(this);
        topo->addWidget(l);
    }
    // Tag 0 marks the exit, which keeps it apart from the channels 1 to 5.
    pnlSair = painel(QStringLiteral("pnlSair"), QStringLiteral("✖"), QStringLiteral("SAIR"), imgSair, lblSair, 0);
    pnlSair->setStyleSheet(QStringLiteral("#pnlSair { background: #8E1B1B; border-radius: 10px; }"));
    pnlSair->setMaximumWidth(120);
    raiz->addWidget(pnlTopo);

    pnlConteudo = new QFrame(this);
    pnlConteudo->setObjectName(QStringLiteral("pnlConteudo"));
    // The logo and the embedded screen share this layout, so one is hidden while the other fills
    // the area.
    m_conteudo = new QVBoxLayout(pnlConteudo);
    m_conteudo->setContentsMargins(0, 0, 0, 0);
    imgLogo = new QLabel(pnlConteudo);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setAlignment(Qt::AlignCenter);
    imgLogo->setText(QStringLiteral("ZUNFO"));
    imgLogo->setStyleSheet(QStringLiteral("font-size: 48pt; font-weight: bold; color: #B0B8C4;"));
    m_conteudo->addWidget(imgLogo);
    raiz->addWidget(pnlConteudo, 1);

    pmOutrasOpcoes = new QMenu(this);
    pmOutrasOpcoes->setObjectName(QStringLiteral("pmOutrasOpcoes"));
    // Adds a menu entry whose action runs inside its own try block, since an exception must not
    // escape from a slot into Qt's event loop. EAbort ends the action silently, while another
    // Exception is shown to the user. The inner lambda copies f because the parameter is gone by
    // the time the entry is chosen.
    auto item = [this](const char* nome, const char* texto, std::function<void()> f) {
        QAction* a = pmOutrasOpcoes->addAction(QString::fromUtf8(texto));
        a->setObjectName(QString::fromLatin1(nome));
        connect(a, &QAction::triggered, this, [f] {
            try {
                f();
            } catch (const EAbort&) {
            } catch (const Exception& e) {
                TDialog::Danger(QStringLiteral("ERRO"), e.message());
            }
        });
        return a;
    };
    mnuReimprimirVenda = item("mnuReimprimirVenda", "Reimprimir Venda",
                              [this] { abreFerramenta(QStringLiteral("TfrmReimpressaoCupom"), {QStringLiteral("I")}); });
    mnuCancelarVenda = item("mnuCancelarVenda", "Cancelar Venda",
                            [this] { abreFerramenta(QStringLiteral("TfrmReimpressaoCupom"), {QStringLiteral("C")}); });
    mnuTransacoesTEF = item("mnuTransacoesTEF", "Transações TEF", [this] { abreFerramenta(QStringLiteral("TfrmTransacaoTEF")); });
    pmOutrasOpcoes->addSeparator();
    mnuGerarCupomFiscal = item("mnuGerarCupomFiscal", "Gerar Cupom Fiscal",
                               [this] { abreFerramenta(QStringLiteral("TfrmReimpressaoCupom"), {QStringLiteral("I")}); });
    mnuCupomFiscal = item("mnuCupomFiscal", "Reimprimir/Cancelar Cupom Fiscal",
                          [this] { abreFerramenta(QStringLiteral("TfrmConsVendaSAT")); });
    pmOutrasOpcoes->addSeparator();
    mnuComandaMobile = item("mnuComandaMobile", "QrCode Comanda Mobile",
                            [this] { abreFerramenta(QStringLiteral("TfrmAcessoComandaMobile")); });
    mnuSincronizarTavlio = item("mnuSincronizarTavlio", "Sincronizar Cardápio Tavlio",
                                [this] { abreFerramenta(QStringLiteral("TfrmSyncronizacaoRegistros")); });
    pmOutrasOpcoes->addSeparator();
    mnuGerenciamentoImpressoras = item("mnuGerenciamentoImpressoras", "Gerenciamento de Impressoras",
                                       [this] { doGerenciamentoImpressoras(); });
    mnuFilaImpressao = item("mnuFilaImpressao", "Fila de Impressão ESCPOS",
                            [this] { abreFerramenta(QStringLiteral("TfrmGerenciarImpressoesErro")); });
    mnuComunicacaoImpressoras = item("mnuComunicacaoImpressoras", "Comunicação Impressoras (REDE)",
                                     [this] { abreFerramenta(QStringLiteral("TfrmTestarPing")); });
    // Also gives each panel its first "cor" property, so CorPanel() has a colour to return from
    // the start.
    doDesfocarPanels();
    resize(1024, 740);
}

// Frees the embedded screen while the layout and the logo still exist; left to Qt's deletion of
// children, it would go after this class's own members.
TfrmTodosCanaisVenda::~TfrmTodosCanaisVenda() { doLiberarFormularios(); }

// Gives the pointer itself, not a copy, so doCriaFormulario() can store the new screen through it.
QDialog*& TfrmTodosCanaisVenda::campo(int aIndice) {
    static QDialog* nenhum = nullptr;
    switch (aIndice) {
        case 1: return fFormMesa;
        case 2: return fFormComanda;
        case 3: return fFormDelivery;
        // The counter has two pointers, picked by the present setting. If the setting changes
        // while a counter screen is open, this gives the other, empty one; FormularioAtual() and
        // doLiberarFormularios() go through both and still find the open screen.
        case 4: return modoTouch() ? fFormBalcaoTouch : fFormBalcao;
        case 5: return fFormPDV;
        // Reset at each call, so a value written through this reference does not survive to the
        // next one.
        default: nenhum = nullptr; return nenhum;
    }
}

bool TfrmTodosCanaisVenda::IsFormularioEstaAberto(int aIndice) const {
    // The cast is needed because campo() returns a writable reference; here it is just compared.
    // The range test comes first, so an unknown number counts as not open.
    return aIndice >= 1 && aIndice <= kCanais && const_cast<TfrmTodosCanaisVenda*>(this)->campo(aIndice) != nullptr;
}

QDialog* TfrmTodosCanaisVenda::FormularioAtual() const {
    // The order does not matter, as at most one of the pointers is set.
    for (QDialog* f : {fFormMesa, fFormComanda, fFormDelivery, fFormBalcao, fFormBalcaoTouch, fFormPDV})
        if (f) return f;
    return nullptr;
}

void TfrmTodosCanaisVenda::libera(QDialog*& f) {
    if (!f) return;
    QDialog* morto = f;
    // The pointer and the pending show are cleared before the deletion, so code that runs while
    // the screen is being hidden or destroyed no longer finds it as the current one. hide() does
    // not emit finished(), so the handler connected in doCriaFormulario() is not set off from
    // here.
    f = nullptr;
    if (m_mostrarAposEspera == morto) m_mostrarAposEspera = nullptr;
    m_conteudo->removeWidget(morto);
    morto->hide();
    delete morto;
}

void TfrmTodosCanaisVenda::doLiberarFormularios() {
    for (QDialog** f : {&fFormMesa, &fFormComanda, &fFormDelivery, &fFormBalcao, &fFormBalcaoTouch, &fFormPDV}) libera(*f);
    // Whenever the screens are freed the logo comes back, also when opening the next screen fails.
    if (imgLogo) imgLogo->show();
}

void TfrmTodosCanaisVenda::doDesfocarPanels() {
    for (int i = 1; i <= kCanais; ++i) doDesfocarPanel(i);
}

void TfrmTodosCanaisVenda::doDestacarPanel(int aIndice) {
    if (aIndice < 1 || aIndice > kCanais) return;
    // The property keeps the plain colour for CorPanel(), which would otherwise have to parse the
    // style sheet. The selector uses the object name, so the labels inside do not take on the
    // background.
    pnlCanal[aIndice - 1]->setProperty("cor", corCss(CorDestaque));
    pnlCanal[aIndice - 1]->setStyleSheet(
        QStringLiteral("#%1 { background: %2; border-radius: 10px; }").arg(pnlCanal[aIndice - 1]->objectName(), corCss(CorDestaque)));
}

void TfrmTodosCanaisVenda::doDesfocarPanel(int aIndice) {
    if (aIndice < 1 || aIndice > kCanais) return;
    pnlCanal[aIndice - 1]->setProperty("cor", corCss(CorNormal));
    pnlCanal[aIndice - 1]->setStyleSheet(
        QStringLiteral("#%1 { background: %2; border-radius: 10px; }").arg(pnlCanal[aIndice - 1]->objectName(), corCss(CorNormal)));
}

QColor TfrmTodosCanaisVenda::CorPanel(int aIndice) const {
    // An unknown channel gives an invalid QColor, not black.
    if (aIndice < 1 || aIndice > kCanais) return {};
    return QColor(pnlCanal[aIndice - 1]->property("cor").toString());
}

QDialog* TfrmTodosCanaisVenda::criaTela(int aIndice) {
    switch (aIndice) {
        // Tables and tabs use the same screen class and differ in the argument, M or C.
        case 1: return TTelasVenda::CriaTela(QStringLiteral("TfrmControleMesa"), this, {QStringLiteral("M")});
        case 2: return TTelasVenda::CriaTela(QStringLiteral("TfrmControleMesa"), this, {QStringLiteral("C")});
        case 3: return TTelasVenda::CriaTela(QStringLiteral("TfrmControleDeliveryNovo"), this, {});
        case 4:
            if (modoTouch()) return new TfrmVendaBalcaoTouch(this);
            return new TfrmVendaBalcao(this);
        case 5: return TTelasVenda::CriaTela(QStringLiteral("TfrmPDVNovo"), this, {});
        default: return nullptr;
    }
}

void TfrmTodosCanaisVenda::doCriaFormulario(int aIndice) {
    // A second touch on the open channel closes it. With channel 2 open, doCriaFormulario(2) frees
    // the screen and returns, and a third call builds a new one.
    if (aIndice >= 1 && aIndice <= kCanais && IsFormularioEstaAberto(aIndice)) {
        doDesfocarPanels();
        doLiberarFormularios();
        return;
    }
    doDesfocarPanels();
    // The previous screen goes before the new one is made, so two never live side by side. If the
    // new one then fails, the previous one is not brought back.
    doLiberarFormularios();
    // A number outside 1 to 5 therefore just closes what was open; doDestacarPanel() ignores it.
    if (aIndice < 1 || aIndice > kCanais) {
        doDestacarPanel(aIndice);
        return;
    }
    QDialog* f = nullptr;
    try {
        f = criaTela(aIndice);
    } catch (const EAbort&) {
        f = nullptr;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        f = nullptr;
    }
    if (!f) return;  // the screen's own checks refused: the content stays empty
    campo(aIndice) = f;
    imgLogo->hide();
    // Qt::Widget turns the dialog from a window into a plain child without frame. setParent() also
    // hides it, so it has to be shown explicitly further down.
    f->setParent(pnlConteudo, Qt::Widget);
    f->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Drops a minimum size the screen may have set for itself as a window, so that it does not
    // force the launcher to grow.
    f->setMinimumSize(0, 0);
    m_conteudo->addWidget(f);
    // A screen that leaves by its own exit is freed as if its channel had been touched again.
    QPointer<QDialog> vivo(f);
    // finished() is emitted from within the screen's own code, so deleting it right here would
    // destroy an object whose methods are still running. The queued call waits for the event loop,
    // and by then the user may have chosen another channel; hence the second look at vivo and the
    // comparison with the current screen.
    connect(f, &QDialog::finished, this, [this, vivo] {
        if (!vivo) return;
        QMetaObject::invokeMethod(
            this,
            [this, vivo] {
                if (vivo && vivo == FormularioAtual()) {
                    doDesfocarPanels();
                    doLiberarFormularios();
                }
            },
            Qt::QueuedConnection);
    });
    doDestacarPanel(aIndice);
    // Behind the wait band every window is disabled, so a screen shown there could not take the
    // focus it gives itself on showing: it is shown when the band is gone.
    if (IsWaitMessageOpen())
        m_mostrarAposEspera = f;
    else
        f->show();
}

void TfrmTodosCanaisVenda::mostraTelaCriada() {
    // Taking the pointer out and clearing it in one step means a screen is shown here once at
    // most. It is null when doCriaFormulario() ran without the wait band and showed the screen
    // itself.
    QDialog* f = std::exchange(m_mostrarAposEspera, nullptr);
    // The pointer is compared before it is used, so a screen that is no longer the current one is
    // not touched.
    if (!f || f != FormularioAtual()) return;
    f->show();
    activateWindow();
}

void TfrmTodosCanaisVenda::doLiberaCanalVenda() {
    for (int i = 0; i < 3; ++i) pnlCanal[i]->setVisible(true);
    // Without permission to close bills, channels 4 and 5 disappear while tables, tabs and
    // delivery stay. A missing entry counts as permitted.
    const bool fecha = TConfigIni::LeBoolean(QStringLiteral("GERAL"), QStringLiteral("PERMITE_FECHAR_CONTA"), true);
    pnlCanal[3]->setVisible(fecha);
    pnlCanal[4]->setVisible(fecha);
}

void TfrmTodosCanaisVenda::doHabilitaMenus() {
    // The first pair of parentheses fetches the function and the second calls it. Calling an empty
    // std::function throws, so it is tested first, and without an installed function the entry is
    // disabled.
    mnuSincronizarTavlio->setEnabled(IsIntegraComTavlio() && IsIntegraComTavlio()());
    // Type 2 turns both fiscal entries off; a missing setting reads as 0 and leaves them on.
    const bool fiscal = TConfigIni::LeInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 0) != 2;
    mnuGerarCupomFiscal->setEnabled(fiscal);
    mnuCupomFiscal->setEnabled(fiscal);
    mnuComandaMobile->setEnabled(TProgramasCompanheiros::IsModuloMobileAtivo());
    mnuTransacoesTEF->setEnabled(TChavesEstacao::IsPossuiIntegracaoTEF());
    // The test for the data module must stay to the left, so that dm() is not reached before the
    // module exists.
    mnuFilaImpressao->setEnabled(IsDmCriado() && dm().FDadosEmpresa.ModoEscpos);
}

void TfrmTodosCanaisVenda::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The rest runs on the first show alone. On a later show it would clear the pointers while a
    // screen is still embedded, and that screen could no longer be found or freed through them.
    if (m_mostrado) return;
    m_mostrado = true;
    fFormMesa = fFormComanda = fFormDelivery = fFormBalcao = fFormBalcaoTouch = fFormPDV = nullptr;
    doLiberaCanalVenda();
    doHabilitaMenus();
    setWindowTitle(QStringLiteral("Canais de Venda - ZUNFO | ") +
                   TConfigIni::LeStringEmpresa(QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA"),
                                               QStringLiteral("KORVEL SISTEMAS")) +
                   QStringLiteral(" | ") +
                   TConfigIni::LeStringEmpresa(QStringLiteral("EMPRESA"), QStringLiteral("SITE"), QString()));
    const QString logo = TConfigIni::LeString(QStringLiteral("GERAL"), QStringLiteral("LOGO_CANAL_VENDA"), QString());
    // The text logo stays unless the file exists and can be loaded. The picture is fitted into 600
    // by 400 with its proportions kept: 1200 by 400 becomes 600 by 200, and a smaller picture is
    // enlarged.
    if (!logo.trimmed().isEmpty() && QFile::exists(logo)) {
        QPixmap p;
        if (p.load(logo)) imgLogo->setPixmap(p.scaled(600, 400, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

void TfrmTodosCanaisVenda::abreFerramenta(const QString& classe, const QVariantList& args) {
    TTelasVenda::AbreTela(classe, this, args);
}

void TfrmTodosCanaisVenda::doGerenciamentoImpressoras() {
    // The printer screen opens after the password dialog was accepted; another result ends the
    // method without a message.
    if (TTelasVenda::AbreTela(QStringLiteral("TfrmSenhaTecnico"), this, {}) != QDialog::Accepted) return;
    abreFerramenta(QStringLiteral("TfrmGerenciamentoImpressoras"));
}

void TfrmTodosCanaisVenda::doConfiguracoes() {
    // An exception from this check leaves the method before the settings open and is caught in
    // eventFilter().
    TServicosMenu::VerificaPermissaoAcesso(DadosSessao().bAcessoConfiguracao);
    abreFerramenta(QStringLiteral("TfrmConfiguracao"), {-1});
    // The settings may have changed what the menu entries depend on, so their state is worked out
    // again.
    doHabilitaMenus();
}

void TfrmTodosCanaisVenda::doSair() {
    doLiberarFormularios();
    // Calls done() directly because reject() is overridden to do nothing and would leave the
    // window open.
    done(QDialog::Rejected);
}

// QDialog sends the title bar's close button through reject() as well, so that does not close the
// launcher either.
void TfrmTodosCanaisVenda::reject() {}  // Esc belongs to the embedded screen; "SAIR" leaves

bool TfrmTodosCanaisVenda::eventFilter(QObject* o, QEvent* e) {
    // A missing property would convert to 0, the exit's number, so it is mapped to -1 instead.
    const int tag = o->property("Tag").isValid() ? o->property("Tag").toInt() : -1;
    switch (e->type()) {
        case QEvent::MouseButtonRelease: {
            try {
                if (o == imgConfiguracoes) {
                    doConfiguracoes();
                } else if (o == imgOutrasOpcoes) {
                    pmOutrasOpcoes->popup(imgOutrasOpcoes->mapToGlobal(QPoint(0, imgOutrasOpcoes->height())));
                } else if (tag == 0) {
                    doSair();
                } else if (tag > 0) {
                    // The screen is created inside the band but shown after this call, because
                    // windows are disabled while the band is up.
                    Classe::Dialog::Message::TDialogMessage::ShowWaitMessage(QStringLiteral("Carregando Tela ..."),
                                                                            [this, tag] { doCriaFormulario(tag); });
                    mostraTelaCriada();
                } else {
                    return false;
                }
            } catch (const EAbort&) {
            } catch (const Exception& ex) {
                TDialog::Danger(QStringLiteral("ERRO"), ex.message());
            }
            // Stops the release at the widget that was hit. A label would otherwise pass it on to
            // its panel, whose filter would call doCriaFormulario() a second time and close the
            // screen just opened.
            return true;
        }
        case QEvent::Enter:
            // Hovering reacts to the icon and the text, not to the bare panel. Tag 0 is left out,
            // so the exit keeps its own colour.
            if (tag > 0 && o != pnlCanal[tag - 1]) doDestacarPanel(tag);
            return false;
        case QEvent::Leave:
            // The open channel stays highlighted when the mouse leaves. With channel 1 open,
            // passing over channel 2 lights panel 2 and then dims it, while panel 1 remains lit.
            if (tag > 0 && o != pnlCanal[tag - 1] && !IsFormularioEstaAberto(tag)) doDesfocarPanel(tag);
            return false;
        default:
            return false;
    }
}

}  // namespace zunfo::vendas
