/*
 * Fills the integration pages of the settings screen with what their plain fields lack: connector
 * tabs, test and export buttons, clickable addresses and the enabling rules. Registra hands the
 * page builders and an after-load step to TfrmConfiguracao, and they reach one shared
 * TPaginasIntegracao per screen through De. The builders find existing groups by title and
 * controls by name, then keep pointers to the widgets that change later. AposCarga brings those
 * widgets in line with the loaded data. Clicks go to TFerramentasIntegracao, to
 * TConfiguracaoIntegracao or to tools pressed by name on the screen.
 */
#include "admin/forms/uPaginasIntegracao.h"

#include "admin/forms/uConfiguracao.h"
#include "admin/forms/uFerramentasCompanheiros.h"
#include "admin/uConfiguracaoIntegracao.h"
#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/uPaths.h"
#include "core/uSegredos.h"
#include "ui/uFormHelpers.h"
#include "ui/uImpressaoGrade.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace zunfo::admin {
namespace {

using Classe::Dialog::Message::TDialogMessage;
using Dialog::Sistema::TDialog;

// The title is the lookup key and has to match exactly, accents and capitals included. The search
// goes through nested widgets too and returns the first match. Callers treat nullptr as "this page
// has no such group" and skip its extras, so a changed title makes the buttons disappear without
// an error.
QGroupBox* grupoDe(QWidget* pagina, const QString& titulo) {
    for (QGroupBox* g : pagina->findChildren<QGroupBox*>())
        if (g->title() == titulo) return g;
    return nullptr;
}

// Unchecked cast: the group must already have a layout and it must be a QGridLayout.
QGridLayout* grade(QWidget* grupo) { return static_cast<QGridLayout*>(grupo->layout()); }

void linhaNova(QWidget* grupo, QWidget* w) {
    QGridLayout* l = grade(grupo);
    // rowCount() is one past the last row, so the widget lands below the existing fields: with
    // rows 0 to 3 in use it goes to row 4. It spans both columns, the label's and the field's.
    l->addWidget(w, l->rowCount(), 0, 1, 2);
}

// Gives nullptr both when the screen has no control of that name and when the control is not a
// line edit.
QLineEdit* campo(TfrmConfiguracao& t, const char* nome) { return qobject_cast<QLineEdit*>(t.Controle(QString::fromLatin1(nome))); }
// A missing field reads as an empty string, so the tools called with these texts get the same
// value as for a field left blank.
QString texto(TfrmConfiguracao& t, const char* nome) {
    QLineEdit* e = campo(t, nome);
    return e ? e->text() : QString();
}

// Fields that show their text on a double-click. montaDelivery puts the event filter on them and
// eventFilter unmasks whichever line edit sent the event, so another field of the screen only
// needs its name here.
const char* const kDesmascaraveis[] = {"edtClientIdDeliveryMuch", "edtClienteSecretDeliveryMuch", "edtSenhaDeliveryMuch",
                                       "edtPasswordWabiz"};

}  // namespace

TPaginasIntegracao::TPaginasIntegracao(TfrmConfiguracao& tela) : QObject(&tela), m_tela(tela) {
    // De finds the object by this name. If the two literals differ, each call to De makes a new
    // object and the widget pointers kept by the builders are lost to AposCarga.
    setObjectName(QStringLiteral("paginasIntegracao"));
    EscolheArquivoExportacao = [this] {
        return QFileDialog::getSaveFileName(&m_tela, QStringLiteral("Exportar para Excel"), Paths::DialogStart(QStringLiteral("PRODUTOS_INTEGRACAO.xls")),
                                            QStringLiteral("Excel (*.xls)"));
    };
}

TPaginasIntegracao& TPaginasIntegracao::De(TfrmConfiguracao& tela) {
    if (auto* p = tela.findChild<TPaginasIntegracao*>(QStringLiteral("paginasIntegracao"), Qt::FindDirectChildrenOnly)) return *p;
    // Not a leak: the constructor makes the screen the parent, which deletes the object with
    // itself and lets the next call find it as a direct child.
    return *new TPaginasIntegracao(tela);
}

void TPaginasIntegracao::Registra() {
    TConfiguracaoIntegracao::Registra();
    // The callbacks capture nothing, because no screen need exist at registration. Each receives
    // its screen when it runs and looks up that screen's object.
    TfrmConfiguracao::RegistraPagina(tsIntegracaoDelivery, [](TfrmConfiguracao& t, QWidget* p) { De(t).montaDelivery(p); });
    TfrmConfiguracao::RegistraPagina(tsIntegracaoOnline, [](TfrmConfiguracao& t, QWidget* p) { De(t).montaOnline(p); });
    TfrmConfiguracao::RegistraPagina(tsTEF, [](TfrmConfiguracao& t, QWidget* p) { De(t).montaTef(p); });
    TfrmConfiguracao::RegistraAposCarga([](TfrmConfiguracao& t) { De(t).AposCarga(); });
    TFerramentasCompanheiros::Registra();
}

// Makes the button and connects it to a member function, but does not place it; callers pass the
// result to linhaNova.
QPushButton* TPaginasIntegracao::botao(QWidget* grupo, const char* nome, const char* textoBotao, void (TPaginasIntegracao::*fn)()) {
    auto* b = new QPushButton(QString::fromUtf8(textoBotao), grupo);
    b->setObjectName(QString::fromLatin1(nome));
    b->setMinimumHeight(36);
    connect(b, &QPushButton::clicked, this, [this, fn] { ui::ExecutaManipulador([this, fn] { (this->*fn)(); }); });
    return b;
}

void TPaginasIntegracao::montaDelivery(QWidget* pagina) {
    auto* lay = static_cast<QVBoxLayout*>(pagina->layout());
    // The connectors' groups become the tabs below the common settings.
    pcIntegracoes = new QTabWidget(pagina);
    pcIntegracoes->setObjectName(QStringLiteral("pcIntegracoes"));
    for (const char* aba : {"IFOOD", "ANOTA AI", "DELIVERY MUCH", "TAVLIO", "WABIZ"}) {
        QGroupBox* g = grupoDe(pagina, QString::fromUtf8(aba));
        // A connector without a group on the page gets no tab, and its block further down is
        // skipped as well.
        if (!g) continue;
        lay->removeWidget(g);
        auto* folha = new QWidget;
        // Spaces are dropped from the object name but kept in the tab's caption: "ANOTA AI" gives
        // the sheet "tsANOTAAI".
        folha->setObjectName(QStringLiteral("ts") + QString::fromUtf8(aba).remove(QLatin1Char(' ')));
        auto* fl = new QVBoxLayout(folha);
        g->setParent(folha);
        fl->addWidget(g);
        fl->addStretch(1);
        pcIntegracoes->addTab(folha, QString::fromUtf8(aba));
    }
    // Added after the groups have been moved out, so the tabs come below the settings that remain
    // on the page.
    lay->addWidget(pcIntegracoes);

    if (QGroupBox* g = grupoDe(pagina, QStringLiteral("Configurações"))) {
        btnTestarCampainha = botao(g, "btnTestarCampainha", "Testar", &TPaginasIntegracao::doTestarCampainha);
        linhaNova(g, btnTestarCampainha);
        // clicked answers the user's choice but not setChecked, so values put in by a load do not
        // pass through here; AposCarga sets the button's state for them.
        if (QWidget* rg = m_tela.Controle(QStringLiteral("rgEmiteAlertaSonoro")))
            for (QRadioButton* r : rg->findChildren<QRadioButton*>())
                connect(r, &QRadioButton::clicked, this, [this] { ui::ExecutaManipulador([this] { rgEmiteAlertaSonoroClick(); }); });
        auto* monitores = new QWidget(g);
        auto* ml = new QHBoxLayout(monitores);
        ml->setContentsMargins(0, 0, 0, 0);
        for (auto [nome, rotulo] : {std::pair{"btnBaixarMonitor", "BAIXAR MONITOR E CAMPAINHA"}, std::pair{"btnControlaMonitor", "ATIVAR MONITOR"},
                                    std::pair{"AdvGlowButton22", "ABRIR MONITOR"}, std::pair{"AdvGlowButton21", "FECHAR MONITOR"}}) {
            auto* b = new QPushButton(QString::fromUtf8(rotulo), monitores);
            b->setObjectName(QString::fromLatin1(nome));
            b->setMinimumHeight(40);
            // Copied by value into the lambda, so each button keeps its own name after the loop
            // has ended. The press goes through the screen by that name, not to a method of this
            // class.
            const QString n = b->objectName();
            connect(b, &QPushButton::clicked, this, [this, n] { ui::ExecutaManipulador([this, n] { m_tela.Aciona(n); }); });
            ml->addWidget(b);
            // Only this button is kept, since MostraMonitor changes its caption with the monitor's
            // state.
            if (n == QLatin1String("btnControlaMonitor")) btnControlaMonitor = b;
        }
        linhaNova(g, monitores);
    }
    // The search starts at the tabs because the connector groups live there now; these blocks have
    // to stay after the loop that moves them.
    if (QGroupBox* g = grupoDe(pcIntegracoes, QStringLiteral("TAVLIO"))) {
        auto* aviso = new QLabel(QStringLiteral("Sua URL com o cardápio Online, clique no link abaixo para acessar:"), g);
        linhaNova(g, aviso);
        lblURLTavlio = new QLabel(g);
        lblURLTavlio->setObjectName(QStringLiteral("lblURLTavlio"));
        lblURLTavlio->setCursor(Qt::PointingHandCursor);
        lblURLTavlio->setStyleSheet(QStringLiteral("color: #1565c0; text-decoration: underline;"));
        // A QLabel with plain text has no click signal, so the mouse release is caught in
        // eventFilter.
        lblURLTavlio->installEventFilter(this);
        linhaNova(g, lblURLTavlio);
        linhaNova(g, botao(g, "btnBaixarUrl", "CONSULTAR MINHA URL", &TPaginasIntegracao::btnBaixarUrlClick));
        linhaNova(g, botao(g, "btnExportaExcelTavlio", "Syncronizar Cardápio para Tavlio", &TPaginasIntegracao::btnExportaExcelTavlioClick));
    }
    if (QGroupBox* g = grupoDe(pcIntegracoes, QStringLiteral("DELIVERY MUCH"))) {
        linhaNova(g, botao(g, "AdvGlowButton28", "TESTAR CREDENCIAIS", &TPaginasIntegracao::AdvGlowButton28Click));
        linhaNova(g, botao(g, "btnExportaProduto", "Exportar Produtos em Excel", &TPaginasIntegracao::btnExportaProdutoClick));
    }
    if (QGroupBox* g = grupoDe(pcIntegracoes, QStringLiteral("IFOOD"))) {
        linhaNova(g, botao(g, "AdvGlowButton29", "Gerar Credenciais no IFOOD", &TPaginasIntegracao::AdvGlowButton29Click));
        linhaNova(g, botao(g, "AdvGlowButton30", "Testar Credenciais do IFOOD", &TPaginasIntegracao::AdvGlowButton30Click));
    }
    if (QGroupBox* g = grupoDe(pcIntegracoes, QStringLiteral("ANOTA AI")))
        linhaNova(g, botao(g, "btnTestarAnotaAi", "TESTAR TOKEN", &TPaginasIntegracao::btnTestarAnotaAiClick));
    if (QGroupBox* g = grupoDe(pcIntegracoes, QStringLiteral("WABIZ")))
        linhaNova(g, botao(g, "btnTestarWabiz", "TESTAR TOKEN", &TPaginasIntegracao::btnTestarWabizClick));
    for (const char* n : kDesmascaraveis)
        if (QLineEdit* e = campo(m_tela, n)) e->installEventFilter(this);
    // Starting state before data is loaded: the test button follows the radio buttons as they
    // stand, and the alert list stays disabled until AposCarga finds the alert switched on.
    rgEmiteAlertaSonoroClick();
    if (QWidget* c = m_tela.Controle(QStringLiteral("cmbAlerta"))) c->setEnabled(false);
}

void TPaginasIntegracao::montaOnline(QWidget* pagina) {
    QGroupBox* g = grupoDe(pagina, QStringLiteral("Configurações"));
    if (!g) return;
    // The label's text is the address itself, and the click handlers open whatever text it holds.
    // A friendlier caption here would therefore break the link.
    const auto link = [&](const char* nome, const char* titulo, const QString& endereco) {
        linhaNova(g, new QLabel(QString::fromUtf8(titulo), g));
        auto* l = new QLabel(endereco, g);
        l->setObjectName(QString::fromLatin1(nome));
        l->setCursor(Qt::PointingHandCursor);
        l->setStyleSheet(QStringLiteral("color: #1565c0; text-decoration: underline;"));
        l->installEventFilter(this);
        linhaNova(g, l);
        return l;
    };
    Label184 = link("Label184", "Acesse o painel do Cliente:", TConfiguracaoIntegracao::EnderecoPainelCliente());
    Label186 = link("Label186", "Acesse o painel do Contador:", TConfiguracaoIntegracao::EnderecoPainelContador());
}

void TPaginasIntegracao::montaTef(QWidget* pagina) {
    QGroupBox* g = grupoDe(pagina, QStringLiteral("Configurações"));
    if (QGroupBox* tef = grupoDe(pagina, QStringLiteral("TEF"))) {
        auto* nota = new QLabel(QStringLiteral("* Somente as maquinetas Smart POS da PagBank são suportadas."), tef);
        nota->setObjectName(QStringLiteral("lblNotaTEF"));
        linhaNova(tef, nota);
    }
    // toggled also reports changes made by code, so a load that flips the box updates the group.
    // It stays silent when the state does not change, which is why the handler is also called
    // directly below and in AposCarga.
    if (auto* c = qobject_cast<QCheckBox*>(m_tela.Controle(QStringLiteral("ckbHabilitaTEF"))))
        connect(c, &QCheckBox::toggled, this, [this] { ckbHabilitaTEFClick(); });
    // Must come before the call below, which finds the group by this name rather than by its
    // title.
    if (g) g->setObjectName(QStringLiteral("gbConfiguracoesTEF"));
    ckbHabilitaTEFClick();
}

// Serves the maskable fields and the link labels. Events are observed and not consumed, so a
// double-click still selects text in the field. A label that was not built is nullptr and cannot
// equal the sender.
bool TPaginasIntegracao::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonDblClick)
        if (auto* l = qobject_cast<QLineEdit*>(o)) Desmascara(l);
    if (e->type() == QEvent::MouseButtonRelease) {
        if (o == lblURLTavlio) ui::ExecutaManipulador([this] { lblURLTavlioClick(); });
        else if (o == Label184) ui::ExecutaManipulador([this] { Label184Click(); });
        else if (o == Label186) ui::ExecutaManipulador([this] { Label186Click(); });
    }
    return QObject::eventFilter(o, e);
}

void TPaginasIntegracao::Desmascara(QLineEdit* e) {
    if (e) e->setEchoMode(QLineEdit::Normal);
}

// A blank address does nothing, as when the menu address has not been obtained yet. AbreEndereco,
// when set, takes the place of the browser; fromUserInput lets an address without a scheme open
// too.
void TPaginasIntegracao::abre(const QString& endereco) {
    if (endereco.trimmed().isEmpty()) return;
    if (AbreEndereco) AbreEndereco(endereco);
    else QDesktopServices::openUrl(QUrl::fromUserInput(endereco));
}

void TPaginasIntegracao::lblURLTavlioClick() { abre(lblURLTavlio ? lblURLTavlio->text() : QString()); }
void TPaginasIntegracao::Label184Click() { abre(Label184 ? Label184->text() : QString()); }
void TPaginasIntegracao::Label186Click() { abre(Label186 ? Label186->text() : QString()); }

void TPaginasIntegracao::rgEmiteAlertaSonoroClick() {
    QWidget* rg = m_tela.Controle(QStringLiteral("rgEmiteAlertaSonoro"));
    bool sim = false;
    if (rg)
        if (auto* r = rg->findChild<QRadioButton*>(QStringLiteral("item1"))) sim = r->isChecked();
    if (btnTestarCampainha) btnTestarCampainha->setEnabled(sim);
}

void TPaginasIntegracao::doTestarCampainha() { TConfiguracaoIntegracao::doTestarCampainha(); }

void TPaginasIntegracao::ckbHabilitaTEFClick() {
    auto* c = qobject_cast<QCheckBox*>(m_tela.Controle(QStringLiteral("ckbHabilitaTEF")));
    // The group is enabled only when the box exists and is ticked.
    if (QWidget* p = m_tela.Pagina(tsTEF))
        if (auto* g = p->findChild<QGroupBox*>(QStringLiteral("gbConfiguracoesTEF"))) g->setEnabled(c && c->isChecked());
}

void TPaginasIntegracao::MostraMonitor(bool ativo) {
    // Kept even when the button was not built, so the state can be read without the Delivery page.
    tagMonitor = ativo ? 1 : 0;
    if (!btnControlaMonitor) return;
    btnControlaMonitor->setText(ativo ? QStringLiteral("PAUSAR MONITOR") : QStringLiteral("ATIVAR MONITOR"));
    btnControlaMonitor->setProperty("tag", tagMonitor);
    btnControlaMonitor->setProperty("imagem", ativo ? 27 : 0);
}

void TPaginasIntegracao::AposCarga() {
    const TConfiguracaoDados& d = m_tela.Dados();
    // Read from the data, not from the radio buttons. Text that is not a number converts to 0 and
    // counts as off.
    const bool alerta = d.Valor(QStringLiteral("rgEmiteAlertaSonoro")).toInt() == 1;
    if (btnTestarCampainha) btnTestarCampainha->setEnabled(alerta);
    if (QWidget* c = m_tela.Controle(QStringLiteral("cmbAlerta"))) c->setEnabled(alerta);
    MostraMonitor(d.Valor(QString::fromLatin1(TConfiguracaoIntegracao::StatusMonitor)).toBool());
    if (lblURLTavlio) lblURLTavlio->setText(d.Valor(QString::fromLatin1(TConfiguracaoIntegracao::UrlTavlio)).toString());
    ckbHabilitaTEFClick();
}

void TPaginasIntegracao::btnTestarAnotaAiClick() { TFerramentasIntegracao::TestaAnotaAi(); }
void TPaginasIntegracao::AdvGlowButton28Click() { TFerramentasIntegracao::TestaDeliveryMuch(); }
void TPaginasIntegracao::btnTestarWabizClick() { TFerramentasIntegracao::TestaWabiz(); }

void TPaginasIntegracao::AdvGlowButton29Click() {
    std::optional<TFerramentasIntegracao::TCredenciaisIfood> c;
    TDialogMessage::ShowWaitMessage(QStringLiteral("Iniciando ..."));
    TDialogMessage::CloseWaitMessage();
    c = TFerramentasIntegracao::GeraCredenciaisIfood(&m_tela);
    // No result leaves the five fields as they were. Otherwise the values go into the screen's
    // fields only; this method does not write them to the data object.
    if (!c) return;
    const auto poe = [&](const char* nome, const QString& v) {
        if (QLineEdit* e = campo(m_tela, nome)) e->setText(v);
    };
    poe("edtClientIdAppIfood", c->clientId);
    poe("edtClienteSecretAppIfood", c->clientSecret);
    poe("edtIdRestaurante2", c->idLoja);
    poe("edtCodigoAtivacaoAppIfood", c->codigoAtivacao);
    poe("edtCodigoAutorizacaoAppIfood", c->codigoAutorizacao);
}

void TPaginasIntegracao::AdvGlowButton30Click() {
    // Takes the texts as they stand in the fields, so credentials can be tried before they are
    // saved.
    TFerramentasIntegracao::TestaIfood(texto(m_tela, "edtClientIdAppIfood"), texto(m_tela, "edtClienteSecretAppIfood"),
                                       texto(m_tela, "edtCodigoAutorizacaoAppIfood"), texto(m_tela, "edtIdRestaurante2"));
}

void TPaginasIntegracao::btnBaixarUrlClick() {
    const std::optional<QString> url = TFerramentasIntegracao::ConsultaUrlTavlio(texto(m_tela, "edtSenhaTavlio"));
    // A query without an answer keeps both the shown and the stored address.
    if (!url) return;
    if (lblURLTavlio) lblURLTavlio->setText(*url);
    // Stored as well as shown, because AposCarga writes the label again from this value.
    m_tela.Dados().SetValor(QString::fromLatin1(TConfiguracaoIntegracao::UrlTavlio), *url);
}

void TPaginasIntegracao::btnExportaExcelTavlioClick() {
    if (!SincronizacaoTavlio) {
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("A sincronização do cardápio com a TAVLIO ainda não está disponível nesta versão do programa."));
        return;
    }
    SincronizacaoTavlio(&m_tela);
}

void TPaginasIntegracao::btnExportaProdutoClick() {
    const QString arquivo = ui::ConfirmaArquivoXls(QStringLiteral("Deseja Exportar a Planilha de Produtos ?"), EscolheArquivoExportacao);
    // Empty means that the question or the file dialog ended without a file, and nothing is
    // exported.
    if (arquivo.isEmpty()) return;
    try {
        TDialogMessage::ShowWaitMessage(QStringLiteral("Exportando ..."), [&] { TFerramentasIntegracao::ExportaProdutos(arquivo); });
    } catch (const std::exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), QString::fromUtf8(e.what()));
        // Leaves here so that a failed export is not followed by the success message.
        return;
    }
    TDialog::Show(Dialog::Sistema::TTipoMensagem::tmSuccess, QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Exportado com sucesso !"));
}

}  // namespace zunfo::admin
