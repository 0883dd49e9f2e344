/*
 * Builds and drives the equipment part of the settings screen: printers, cash drawer, scale,
 * turnstile group and micro terminals. RegistraPaginasEquipamentos hooks page builders, an
 * after-load step and tool buttons into TfrmConfiguracao, and De gives them the one
 * TPaginasEquipamentos of that screen. The builders name the widgets they add and later code finds
 * them by those names, so pages must be built before AplicaComportamentos binds the signals and
 * sets lists and enabled states. Handlers read the controls as they stand, saved or not, and hand
 * the values to the device classes. Terminal server events come back through queued calls.
 */
#include "admin/forms/uConfiguracaoEquipamentos.h"

#include "admin/forms/uConfiguracao.h"
#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uFuncoes.h"
#include "core/uPaths.h"
#include "core/uServidorMicroTerminal.h"
#include "fiscal/sat/uDmSAT.h"
#include "printing/forms/uCadastroImpressorasForm.h"
#include "printing/forms/uFilaImpressaoForms.h"
#include "printing/forms/uProdutoImpressoraForm.h"
#include "printing/uCadastroImpressoras.h"
#include "printing/uZOReDevicePorta.h"
#include "printing/uZORePosPrinter.h"
#include "ui/uFormHelpers.h"
#include "ui/uSenhaTecnico.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zunfo::admin {
namespace {

using Dialog::Sistema::TDialog;

// The boxes that enable what they govern, and the other boxes whose click recomputes the same.
struct THabilitacao {
    // Object name of the check box whose state decides. Habilita takes this same name as its key
    // into the table.
    const char* governante;
    // Object names looked up over the whole screen, so a group box or a button works as well as a
    // catalogue control. Names such as gbMicroTerminal are given by the page builders and must
    // match here letter for letter; a name that is not found is passed over.
    std::initializer_list<const char*> dependentes;
    // A click on one of these runs Habilita for the governing box. Their own state is not looked
    // at: the dependents still follow the governing box alone.
    std::initializer_list<const char*> tambem;
};
// One row per governing box, read by liga to bind the clicks and by Habilita to apply the state. A
// dependent listed under two boxes would end up with the state of whichever row was applied last,
// so each is listed once.
const THabilitacao kHabilitacoes[] = {
    {"ckbUtilizaMicroTerminal",
     {"gbMicroTerminal"},
     {"chbIntegracaoIFOODApp", "ckbHabilitaIntegracaoTavlio", "ckbHabilitaIntegracaoDeliveyMuch", "ckbHabilitaIntegracaoAnotaAi",
      "ckbHabilitaIntegracaoWabiz", "ckbHabilitaMonitorIntegracaoDelivery", "ckbHabilitaMonitorOnline"}},
    {"ckbUtilizaBalancaMicroTerminal",
     {"cmbModeloBalancaTerminal", "edtPortaSerialBalancaTerminal", "btnSolicitarPesoBalanca"},
     {"ckbImprimirDepartamentos", "ckbPedidoEmLoop", "ckbSolicitarUsuario"}},
    {"ckUtilizaBalanca", {"grBalancaConfig"}, {"CKIGNORADDDIDCHAMADA", "ckbExibirJanelaAlerta"}},
    {"ckbUtilizaLeituraCodigoBalanca", {"gpConfigCodigoBalanca"}, {}},
    {"ckUtilizaGaveta", {"grGavetaConfig"}, {}},
    {"ckbHabilitaTorvask", {"grpCatraca"}, {}},
    {"ckbHabilitaTEF", {"grbConfiguracaoTef"}, {}},
    {"ckbPermitePedidoMesaAnotaAi", {"edtComandaInicialAnotaAi"}, {}},
};

// The receipt message fields cut to 40 characters when left, and the fields whose leaving cuts
// the table page's service-fee message instead.
const char* const kMensagens[] = {"edMensagemTxServico", "edMensagemTxServicoComanda", "edMensagemCouvertMesa", "edMensagemCouvertComanda"};
// For these fields the text being cut is not their own: eventFilter passes the fixed name
// edMensagemTxServico to CortaMensagem when one of them loses focus.
const char* const kCortamTaxaServico[] = {"edtDDD", "edtClientIdAppIfood", "edtClienteSecretAppIfood", "edtIdRestaurante2",
                                          "edtCodigoAtivacaoAppIfood", "edtCodigoAutorizacaoAppIfood"};
// Counted in QString units. A message of 43 loses its last 3, one of exactly 40 stays untouched.
constexpr int kTamanhoMensagem = 40;

// For plain ASCII names only. The source literals with accents, such as "Testar Comunicação", go
// through QString::fromUtf8 instead, because reading their bytes as Latin-1 would garble them.
QString qs(const char* s) { return QString::fromLatin1(s); }

// Gives the chosen option of a radio group, or -1 when the widget is missing or nothing is
// checked. The number comes from the button's object name and not from its position: "item2"
// without its first four characters is "2", so the result is 2.
int indiceRadio(QWidget* w) {
    if (!w) return -1;
    const QList<QRadioButton*> itens = w->findChildren<QRadioButton*>();
    // Relies on every button below the widget being named "item" plus a number. Any other ending
    // makes toInt return 0, which would read as the first option.
    for (QRadioButton* r : itens)
        if (r->isChecked()) return r->objectName().mid(4).toInt();
    return -1;
}

// Draws the icon in code, so no image resource is needed. Index 3 gives a green body, 2 a red one
// and every other value the blue-grey one; the white shapes are the same for all of them.
QIcon iconePadrao(int indice) {
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor cor = indice == 3 ? QColor(0x2E, 0x7D, 0x32) : indice == 2 ? QColor(0xC6, 0x28, 0x28) : QColor(0x35, 0x53, 0x6A);
    g.setBrush(cor);
    g.setPen(Qt::NoPen);
    g.drawRoundedRect(QRectF(3, 10, 26, 14), 3, 3);
    g.setBrush(Qt::white);
    g.drawRect(QRectF(9, 4, 14, 7));
    g.drawRect(QRectF(9, 20, 14, 9));
    return QIcon(p);
}

// Built on the first call and kept until the program ends, so the reference handed out by
// driverGaveta stays valid after the call.
TZORePosPrinter& driverProprio() {
    static TZORePosPrinter d;
    return d;
}

// The object name is what findChild, and so Habilita and the handlers, use to reach the button
// later; changing one here means changing it there too.
QPushButton* botao(const QString& texto, const char* nome, QWidget* pai) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(qs(nome));
    b->setMinimumHeight(36);
    return b;
}

// The object that installed the server callbacks last. With two settings screens alive, only the
// newer one gets the terminal events, and the destructor uses this pointer to tell whether the
// callbacks are still its own.
TPaginasEquipamentos* g_aberta = nullptr;

// Control names of all printer roles, for the cases where a printer was added or deleted and every
// role list has to be filled again.
QStringList papeis() {
    QStringList r;
    for (const TPapelImpressora& p : PapeisImpressora()) r << qs(p.controle);
    return r;
}  // the screen the server's events reach

}  // namespace

// The dialogs and devices the handlers open, kept as replaceable functions. The table is filled
// once, on the first call, and returned by reference, so an entry assigned by a caller stays in
// force for all later calls.
TJanelasEquipamentos& JanelasEquipamentos() {
    static TJanelasEquipamentos j = [] {
        TJanelasEquipamentos x;
        x.acessoTecnico = [] {
            ui::TfrmSenhaTecnico f;
            return f.exec() == QDialog::Accepted;
        };
        // The id picks the mode of use: the add button passes 0, a double click passes the id of
        // an existing printer. The result is true only when the dialog was accepted, and the
        // callers refresh their lists only then.
        x.cadastroImpressora = [](QWidget* dono, int id) {
            printing::TfrmCadastroImpressoras f(dono, id);
            return f.exec() == QDialog::Accepted;
        };
        x.gerenciamentoImpressoras = [](QWidget* dono) { printing::TfrmGerenciamentoImpressoras(dono).exec(); };
        x.produtoImpressora = [](QWidget* dono) { printing::TfrmProdutoImpressora(dono).exec(); };
        x.filaImpressoes = [](QWidget* dono) { printing::TfrmGerenciarImpressoesErro(dono).exec(); };
        x.testarPing = [](QWidget* dono) { printing::TfrmTestarPing(dono).exec(); };
        // Chosen anew at each call: the SAT module's printer object when that module already
        // exists, otherwise the one kept here. Asking IsCriado first avoids touching dmSAT() when
        // it has not been created. The written return type matters, since a deduced one would
        // return a copy of the driver instead of a reference.
        x.driverGaveta = []() -> TZORePosPrinter& { return TdmSAT::IsCriado() ? dmSAT().PosPrinter() : driverProprio(); };
        x.iconeImpressora = &iconePadrao;
        return x;
    }();
    return j;
}

// The screen becomes the Qt parent, so this object is deleted together with it and m_tela stays
// valid for as long as the handlers can run. Use De rather than this constructor, as a second
// object on one screen would take over the server callbacks.
TPaginasEquipamentos::TPaginasEquipamentos(TfrmConfiguracao& tela) : QObject(&tela), m_tela(tela) {
    // De searches for exactly this name. If the two differ, each call of De would create another
    // object, without the widgets the builders stored in the first.
    setObjectName(QStringLiteral("paginasEquipamentos"));
    g_aberta = this;
    // The callbacks hold a guarded pointer because a queued call may run after the screen was
    // closed. The pointer then reads null and the event is dropped.
    QPointer<TPaginasEquipamentos> eu(this);
    SetEventoConexaoTerminal([eu](const QString& ip, bool conectou) {
        // Posting to qApp moves the work to the thread of the user interface, where widgets may be
        // touched. The values are captured by copy, since the callback's references may be gone by
        // the time the queued call runs.
        QMetaObject::invokeMethod(
            qApp, [eu, ip, conectou] {
                if (eu) eu->ConexaoTerminal(ip, conectou);
            },
            Qt::QueuedConnection);
    });
    // The server's other lines (keys received, weights, the disconnection with its error).
    SetEventoTextoTerminal([eu](const QString& linha) {
        QMetaObject::invokeMethod(
            qApp, [eu, linha] {
                // mmRetorno exists only once the micro terminal page is built; lines that come
                // before that are dropped.
                if (eu && eu->mmRetorno) eu->mmRetorno->appendPlainText(linha);
            },
            Qt::QueuedConnection);
    });
}

// Callbacks are removed only if they still belong to this object; otherwise closing an older
// screen would silence a newer one. Keep m_tela out of this destructor: when the screen deletes
// its children, the members of TfrmConfiguracao are already gone.
TPaginasEquipamentos::~TPaginasEquipamentos() {
    if (g_aberta == this) {
        g_aberta = nullptr;
        SetEventoConexaoTerminal({});
        SetEventoTextoTerminal({});
    }
}

// Returns the screen's object, creating it on first use, so it does not matter which page or tool
// asks first. Only direct children are searched, as the constructor makes the object a direct
// child of the screen.
TPaginasEquipamentos* TPaginasEquipamentos::De(TfrmConfiguracao& tela) {
    if (auto* p = tela.findChild<TPaginasEquipamentos*>(QStringLiteral("paginasEquipamentos"), Qt::FindDirectChildrenOnly)) return p;
    return new TPaginasEquipamentos(tela);
}

// The text a control shows at this moment, whatever its kind. A spin box gives its number without
// prefix or suffix. An unknown name or another kind of widget gives an empty string, so callers
// can't tell a missing field from an empty one.
QString TPaginasEquipamentos::texto(const char* controle) const {
    QWidget* w = m_tela.Controle(qs(controle));
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    if (auto* s = qobject_cast<QSpinBox*>(w)) return s->cleanText();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    return {};
}

// For a combo box the current row, for anything else the checked radio option. Both use -1 for no
// choice, and a missing control gives -1 too, so callers have to accept that value.
int TPaginasEquipamentos::indice(const char* controle) const {
    QWidget* w = m_tela.Controle(qs(controle));
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentIndex();
    return indiceRadio(w);
}

// Asked for again at each use instead of being stored, so a change of the company's mode counts
// from the next click or refresh on.
bool TPaginasEquipamentos::modoEscpos() const { return TCadastroImpressoras::ModoEscposEmpresa(); }

// ---- building the pages ----

QPushButton* TPaginasEquipamentos::ligaBotao(const TBotao& b, QWidget* pai) {
    // The button is parented to pai and its slot bound to this object, so the connection ends with
    // whichever goes first.
    QPushButton* p = botao(QString::fromUtf8(b.texto), b.nome, pai);
    // The member pointer is copied into the closure because the TBotao passed in lives in a local
    // array of the builder, long gone when the button is pressed.
    connect(p, &QPushButton::clicked, this, [this, fn = b.fn] { ui::ExecutaManipulador([this, fn] { (this->*fn)(); }); });
    return p;
}

// Builds the printer list with its menu and buttons, names the ESCPOS groups and binds the two
// radio groups. The list stays empty here; doCarregaIconesImpressoras fills it after the load.
void TPaginasEquipamentos::montaImpressao(QWidget* pagina) {
    auto* g = new QGroupBox(QStringLiteral("Impressoras desse Computador"), pagina);
    g->setObjectName(QStringLiteral("gbImpressoras"));
    auto* l = new QVBoxLayout(g);
    lvImpressoras = new QListWidget(g);
    lvImpressoras->setObjectName(QStringLiteral("lvImpressoras"));
    lvImpressoras->setViewMode(QListView::IconMode);
    lvImpressoras->setIconSize(QSize(40, 40));
    lvImpressoras->setGridSize(QSize(150, 86));
    lvImpressoras->setResizeMode(QListView::Adjust);
    lvImpressoras->setMovement(QListView::Static);
    lvImpressoras->setWordWrap(true);
    lvImpressoras->setMinimumHeight(190);
    lvImpressoras->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* menu = new QMenu(lvImpressoras);
    menu->setObjectName(QStringLiteral("pmImpressoras"));
    // Makes one menu entry that runs a member function through the same wrapper as the buttons.
    // The outer captures are by reference, which is fine as it is called only inside this method;
    // the inner slot copies what it keeps.
    const auto acao = [&](const char* nome, const char* texto, void (TPaginasEquipamentos::*fn)()) {
        QAction* a = menu->addAction(QString::fromUtf8(texto));
        a->setObjectName(qs(nome));
        connect(a, &QAction::triggered, this, [this, fn] { ui::ExecutaManipulador([this, fn] { (this->*fn)(); }); });
    };
    acao("T1", "Testar Comunicação", &TPaginasEquipamentos::T1Click);
    acao("E1", "Excluir Impressora", &TPaginasEquipamentos::E1Click);
    acao("A1", "Atualizar Impressoras", &TPaginasEquipamentos::A1Click);
    acao("G1", "Gerenciar Impressoras", &TPaginasEquipamentos::G1Click);
    connect(lvImpressoras, &QWidget::customContextMenuRequested, menu, [this, menu](const QPoint& p) { menu->popup(lvImpressoras->mapToGlobal(p)); });
    connect(lvImpressoras, &QListWidget::itemDoubleClicked, this, [this] { ui::ExecutaManipulador([this] { lvImpressorasDblClick(); }); });
    l->addWidget(lvImpressoras);
    auto* botoes = new QGridLayout;
    const TBotao bs[] = {{"btnTestarComunicacaoImpressora", "Testar Comunicação", &TPaginasEquipamentos::btnTestarComunicacaoImpressoraClick},
              {"AdvGlowButton18", "Adicionar Impressora", &TPaginasEquipamentos::AdvGlowButton18Click},
              {"btnProdutoImpressora", "Produtos por Impressora", &TPaginasEquipamentos::btnProdutoImpressoraClick},
              {"AdvGlowButton37", "Fila de Impressões ESCPOS", &TPaginasEquipamentos::AdvGlowButton37Click},
              {"btnTestarIP", "Testar Comunicação IP", &TPaginasEquipamentos::btnTestarIPClick}};
    int k = 0;
    // Lays the buttons out three to a row: number 2 goes to row 0, column 2, and number 3 to row
    // 1, column 0.
    for (const TBotao& b : bs) {
        botoes->addWidget(ligaBotao(b, g), k / 3, k % 3);
        ++k;
    }
    l->addLayout(botoes);
    // Needs a page whose layout is a QVBoxLayout, since the cast is not checked. Position 1 puts
    // the group right after the page's first item.
    static_cast<QVBoxLayout*>(pagina->layout())->insertWidget(1, g);

    const struct {
        const char* titulo;
        const char* nome;
    } grupos[] = {{"Configurações modo ESCPOS", "grpModoEscpos"},
                  {"Impressora com Suporte ESCPOS", "gbComSuporte"},
                  {"Impressora sem Suporte ESCPOS", "gbSemSuporte"}};
    // The names set here are the ones rgSuporteESCPOSClick and rgModoEscposDepartamentoClick
    // search for when they show or hide these groups.
    for (const auto& x : grupos)
        if (QGroupBox* gr = m_tela.Grupo(pgImpressao, QString::fromUtf8(x.titulo))) gr->setObjectName(qs(x.nome));
    // Binds clicked, which setChecked does not emit. Putting loaded values into the controls
    // therefore leaves the groups as they are, and AplicaComportamentos calls both handlers
    // itself. The closure copies fn under its own name because a structured binding can't be
    // captured directly before C++20.
    for (const auto& [controle, fn] : {std::pair{"rgSuporteESCPOS", &TPaginasEquipamentos::rgSuporteESCPOSClick},
                                       std::pair{"rgModoEscposDepartamento", &TPaginasEquipamentos::rgModoEscposDepartamentoClick}})
        if (QWidget* w = m_tela.Controle(qs(controle)))
            for (QRadioButton* r : w->findChildren<QRadioButton*>())
                connect(r, &QRadioButton::clicked, this, [this, fn = fn] { ui::ExecutaManipulador([this, fn] { (this->*fn)(); }); });
}

// Adds the reading test to the weight group, and the folder button, the legend and the label test
// to the barcode group. Both groups must have a QGridLayout, as the casts are unchecked; new rows
// start at rowCount so that the catalogue's controls keep their places.
void TPaginasEquipamentos::montaBalanca(QWidget* pagina) {
    if (QGroupBox* g = m_tela.Grupo(pgBalanca, QStringLiteral("Configurações Leitura de Peso da Balança"))) {
        g->setObjectName(QStringLiteral("grBalancaConfig"));
        auto* l = static_cast<QGridLayout*>(g->layout());
        int r = l->rowCount();
        QPushButton* ler = botao(QStringLiteral("Testar Leitura de Peso"), "btBalancaLerPeso", g);
        connect(ler, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { btBalancaLerPesoClick(); }); });
        l->addWidget(ler, r++, 0, 1, 2);
        sttPeso = new QLabel(QStringLiteral("0,000"), g);
        sttPeso->setObjectName(QStringLiteral("sttPeso"));
        QFont f = sttPeso->font();
        f.setPointSize(f.pointSize() + 8);
        f.setBold(true);
        sttPeso->setFont(f);
        sttResposta = new QLabel(g);
        sttResposta->setObjectName(QStringLiteral("sttResposta"));
        sttResposta->setWordWrap(true);
        sttResposta->setTextInteractionFlags(Qt::TextSelectableByMouse);
        Memo1 = new QPlainTextEdit(g);
        Memo1->setObjectName(QStringLiteral("Memo1"));
        Memo1->setReadOnly(true);
        Memo1->setMaximumHeight(60);
        l->addWidget(new QLabel(QStringLiteral("Peso"), g), r, 0);
        l->addWidget(sttPeso, r++, 1);
        l->addWidget(new QLabel(QStringLiteral("Resposta"), g), r, 0);
        l->addWidget(sttResposta, r++, 1);
        l->addWidget(Memo1, r++, 0, 1, 2);
    }
    if (QGroupBox* g = m_tela.Grupo(pgBalanca, QStringLiteral("Configurações Leitura de Código de Barras da Balança"))) {
        g->setObjectName(QStringLiteral("gpConfigCodigoBalanca"));
        auto* l = static_cast<QGridLayout*>(g->layout());
        if (QWidget* caminho = m_tela.Controle(QStringLiteral("edtCaminhoExportacao"))) {
            // The cell has to be read before the field is taken out, because indexOf no longer
            // finds it afterwards. Field and "..." button then share a row layout that goes into
            // the same cell with the same spans.
            int row = 0, col = 0, rs = 0, cs = 0;
            l->getItemPosition(l->indexOf(caminho), &row, &col, &rs, &cs);
            l->removeWidget(caminho);
            auto* h = new QHBoxLayout;
            h->addWidget(caminho, 1);
            auto* b = new QPushButton(QStringLiteral("..."), g);
            b->setObjectName(QStringLiteral("btnDiretorioExportacao"));
            b->setFixedWidth(40);
            connect(b, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { btnDiretorioExportacaoClick(); }); });
            h->addWidget(b);
            l->addLayout(h, row, col, rs, cs);
        }
        auto* legenda = new QLabel(QStringLiteral("C - Código do Produto (4, 5 ou 6 dígitos)\nT - Total à Pagar\nP - Peso do Produto\n"
                                                  "Q - Quantidade\n0 - Zero Fixo\nDV - Dígito Verificador"),
                                   g);
        legenda->setObjectName(QStringLiteral("lblLegendaPadrao"));
        int r = l->rowCount();
        l->addWidget(legenda, r++, 1);
        auto* teste = new QLineEdit(g);
        teste->setObjectName(QStringLiteral("edtTesteLeitura"));
        l->addWidget(new QLabel(QStringLiteral("Código para Teste"), g), r, 0);
        l->addWidget(teste, r++, 1);
        auto* h = new QHBoxLayout;
        QPushButton* etiqueta = botao(QStringLiteral("Testar Leitura da Etiqueta"), "AdvGlowButton1", g);
        QPushButton* exporta = botao(QStringLiteral("Exportar Produtos"), "AdvGlowButton2", g);
        connect(etiqueta, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { AdvGlowButton1Click(); }); });
        connect(exporta, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { AdvGlowButton2Click(); }); });
        h->addWidget(etiqueta);
        h->addWidget(exporta);
        l->addLayout(h, r, 0, 1, 2);
    }
    (void)pagina;
}

// Fills the port list with what this computer offers and adds the opening test. It runs before the
// stored port is put back, which AplicaComportamentos does after each load.
void TPaginasEquipamentos::montaGaveta(QWidget* pagina) {
    if (QGroupBox* g = m_tela.Grupo(pgGaveta, QStringLiteral("Configurações da Gaveta"))) {
        g->setObjectName(QStringLiteral("grGavetaConfig"));
        if (auto* porta = qobject_cast<QComboBox*>(m_tela.Controle(QStringLiteral("cbPortaImpGaveta")))) {
            porta->clear();
            porta->addItems(TZOReDevicePorta::AcharPortasRAW());
            // Filling an empty combo box selects its first row. Clearing that choice keeps a port
            // nobody picked from looking like the configured one.
            porta->setCurrentIndex(-1);
        }
        QPushButton* b = botao(QStringLiteral("Testar Abertura"), "btTestarGaveta", g);
        connect(b, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { btTestarGavetaClick(); }); });
        auto* l = static_cast<QGridLayout*>(g->layout());
        l->addWidget(b, l->rowCount(), 0, 1, 2);
    }
    (void)pagina;
}

// Sets starting values and builds the control panel with server buttons, terminal buttons,
// returned lines and connected terminals. The panel sits inside gbMicroTerminal, so disabling that
// group disables all of it, whatever gbControlesTerminal itself says.
void TPaginasEquipamentos::montaMicroTerminal(QWidget* pagina) {
    if (QGroupBox* g = m_tela.Grupo(tsMicroTerminal, QStringLiteral("Configurações do Micro Terminal"))) {
        g->setObjectName(QStringLiteral("gbMicroTerminal"));
        if (auto* s = qobject_cast<QSpinBox*>(m_tela.Controle(QStringLiteral("edtPortaTerminal")))) s->setValue(6550);
        if (auto* s = qobject_cast<QSpinBox*>(m_tela.Controle(QStringLiteral("edtPortaSerialBalancaTerminal")))) s->setValue(1);
        // the designed choices, shown while the TERMINAL keys are not loaded
        for (const char* radio : {"rgTipoAplicacaoTerminal", "rgControlaVenda"})
            if (QWidget* w = m_tela.Controle(qs(radio)))
                if (auto* r = w->findChild<QRadioButton*>(QStringLiteral("item0"))) r->setChecked(true);
        if (QWidget* w = m_tela.Controle(QStringLiteral("rgTipoAplicacaoTerminal")))
            for (QRadioButton* r : w->findChildren<QRadioButton*>())
                connect(r, &QRadioButton::clicked, this, [this] { ui::ExecutaManipulador([this] { rgTipoAplicacaoTerminalClick(); }); });
        auto* c = new QGroupBox(QStringLiteral("Controles"), g);
        c->setObjectName(QStringLiteral("gbControlesTerminal"));
        auto* l = new QGridLayout(c);
        const TBotao bs[] = {{"btnAtivarMicroTerminal", "Ativar", &TPaginasEquipamentos::btnAtivarMicroTerminalClick},
                  {"btnDesativarMicroTerminal", "Desativar", &TPaginasEquipamentos::btnDesativarMicroTerminalClick},
                  {"btnAtualizarTerminaisConectados", "Atualizar", &TPaginasEquipamentos::btnAtualizarTerminaisConectadosClick},
                  {"btnEnviarTexto", "Enviar Texto", &TPaginasEquipamentos::btnEnviarTextoClick},
                  {"btnLimparDisplay", "Limpar Display", &TPaginasEquipamentos::btnLimparDisplayClick},
                  {"btnSolicitarPesoBalanca", "Solicitar Peso", &TPaginasEquipamentos::btnSolicitarPesoBalancaClick}};
        auto* servidor = new QHBoxLayout;
        auto* terminal = new QHBoxLayout;
        int k = 0;
        // The first three entries act on the server and go to the top row; the other three act on
        // ticked terminals and go below the text field. The order of the array decides this, so a
        // new server button needs the limit raised.
        for (const TBotao& b : bs) (k++ < 3 ? servidor : terminal)->addWidget(ligaBotao(b, c));
        mmRetorno = new QPlainTextEdit(c);
        mmRetorno->setObjectName(QStringLiteral("mmRetorno"));
        mmRetorno->setReadOnly(true);
        mmRetorno->setMinimumHeight(110);
        ckbListTerminais = new QListWidget(c);
        ckbListTerminais->setObjectName(QStringLiteral("ckbListTerminais"));
        ckbListTerminais->setMinimumHeight(110);
        auto* texto = new QLineEdit(c);
        texto->setObjectName(QStringLiteral("edtEnviarTexto"));
        l->addLayout(servidor, 0, 0, 1, 2);
        l->addWidget(new QLabel(QStringLiteral("Retorno"), c), 1, 0);
        l->addWidget(new QLabel(QStringLiteral("Terminais Conectados"), c), 1, 1);
        l->addWidget(mmRetorno, 2, 0);
        l->addWidget(ckbListTerminais, 2, 1);
        l->addWidget(new QLabel(QStringLiteral("Texto para o Display"), c), 3, 0, 1, 2);
        l->addWidget(texto, 4, 0, 1, 2);
        l->addLayout(terminal, 5, 0, 1, 2);
        auto* gl = static_cast<QGridLayout*>(g->layout());
        gl->addWidget(c, gl->rowCount(), 0, 1, 2);
    }
    (void)pagina;
}

// ---- printers ----

void TPaginasEquipamentos::doCarregaIconesImpressoras() {
    if (!lvImpressoras) return;
    lvImpressoras->clear();
    for (const TImpressoraIcone& i : TImpressorasConfiguracao::doCarregaIconesImpressoras(modoEscpos())) {
        auto* it = new QListWidgetItem(JanelasEquipamentos().iconeImpressora(i.icone), i.legenda, lvImpressoras);
        // The printer's code travels with the item under UserRole. CodigoSelecionado reads it from
        // there, so the visible caption may change freely.
        it->setData(Qt::UserRole, i.codigo);
        it->setData(Qt::UserRole + 1, i.icone);
        it->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
}

// Fills one role list and selects the given printer. Each row carries a value beside its caption,
// taken from the same position in valores, so both lists must have the same length.
void TPaginasEquipamentos::doCarregaImpressorasPreFechamento(const QString& controle, const QString& aSelecionado) {
    auto* c = qobject_cast<QComboBox*>(m_tela.Controle(controle));
    if (!c) return;
    const TListaPapel l = TImpressorasConfiguracao::doCarregaImpressorasPreFechamento(aSelecionado);
    // Without the blocker, clear, addItem and setCurrentIndex would each announce a change of
    // choice, as if the user had made it.
    const QSignalBlocker b(c);
    c->clear();
    for (int k = 0; k < l.itens.size(); ++k) c->addItem(l.itens[k], l.valores[k]);
    c->setCurrentIndex(l.selecionado);
}

// The lists get the keys stored in Config.ini again.
void TPaginasEquipamentos::recarregaPapeis(const QStringList& controles) {
    for (const TPapelImpressora& p : PapeisImpressora())
        if (controles.contains(qs(p.controle)))
            doCarregaImpressorasPreFechamento(qs(p.controle), TConfigIni::LeString(QStringLiteral("IMPRESSAO"), qs(p.chave), qs(p.padrao)));
}

// Gives the selected printer's code, or an empty string when there is no list, no item or no
// selection.
QString TPaginasEquipamentos::CodigoSelecionado() const {
    if (!lvImpressoras || lvImpressoras->count() == 0) return {};
    QListWidgetItem* it = lvImpressoras->currentItem();
    // The current item may be one that has only the keyboard focus, so its selection is checked as
    // well.
    return it && it->isSelected() ? it->data(Qt::UserRole).toString() : QString();
}

// Opens the registration of the double-clicked printer. The list knows only the code, so the id is
// looked up among this station's printers first.
void TPaginasEquipamentos::lvImpressorasDblClick() {
    const QString codigo = CodigoSelecionado();
    if (codigo.isEmpty()) return;
    int id = 0;
    for (const QVariantMap& l : TCadastroImpressoras::ImpressorasDestaEstacao())
        if (l.value(QStringLiteral("codigo")).toString() == codigo) id = l.value(QStringLiteral("id")).toInt();
    // An id of 0 must stop here: passed on, it would be the same request the add button makes.
    if (id == 0) return;
    Classe::Dialog::Message::TDialogMessage::ShowWaitMessage(QStringLiteral("Carregando ..."), [&] {
        // A cancelled dialog leaves lists and icons as they are.
        if (!JanelasEquipamentos().cadastroImpressora(&m_tela, id)) return;
        recarregaPapeis({QStringLiteral("cmbImpressoraCaixa"), QStringLiteral("cmbPreFechamentoComputador"), QStringLiteral("cmbPreFechamentoMobile")});
        doCarregaIconesImpressoras();
    });
}

void TPaginasEquipamentos::T1Click() { btnTestarComunicacaoImpressoraClick(); }

// The access check is handed over as a function, so ExcluiImpressora decides when to ask for it.
// Role lists and icons are rebuilt only when it reports success.
void TPaginasEquipamentos::E1Click() {
    const QString codigo = CodigoSelecionado();
    if (codigo.isEmpty()) return;
    if (!TImpressorasConfiguracao::ExcluiImpressora(codigo, JanelasEquipamentos().acessoTecnico)) return;
    recarregaPapeis(papeis());
    doCarregaIconesImpressoras();
}

void TPaginasEquipamentos::A1Click() { doCarregaIconesImpressoras(); }

// Needs a non-empty list and technician access, but no selected printer. The window returns no
// result, so the lists are refreshed after it closes in any case.
void TPaginasEquipamentos::G1Click() {
    if (!lvImpressoras || lvImpressoras->count() == 0) return;
    if (!JanelasEquipamentos().acessoTecnico()) return;
    JanelasEquipamentos().gerenciamentoImpressoras(&m_tela);
    recarregaPapeis({QStringLiteral("cmbImpressoraDelivery"), QStringLiteral("cmbImpressoraCaixa"), QStringLiteral("cmbPreFechamentoComputador"),
                     QStringLiteral("cmbPreFechamentoMobile")});
    doCarregaIconesImpressoras();
}

// An empty code is passed on when nothing is selected. The same method serves the button, the T1
// menu entry and the registered tool, which may run on a screen that was not shown.
void TPaginasEquipamentos::btnTestarComunicacaoImpressoraClick() {
    TImpressorasConfiguracao::TestaComunicacao(CodigoSelecionado(), modoEscpos());
}

void TPaginasEquipamentos::AdvGlowButton18Click() {
    Classe::Dialog::Message::TDialogMessage::ShowWaitMessage(QStringLiteral("Carregando ..."), [&] {
        if (!JanelasEquipamentos().cadastroImpressora(&m_tela, 0)) return;
        recarregaPapeis(papeis());
        doCarregaIconesImpressoras();
    });
}

void TPaginasEquipamentos::btnProdutoImpressoraClick() { JanelasEquipamentos().produtoImpressora(&m_tela); }
void TPaginasEquipamentos::AdvGlowButton37Click() { JanelasEquipamentos().filaImpressoes(&m_tela); }
void TPaginasEquipamentos::btnTestarIPClick() { JanelasEquipamentos().testarPing(&m_tela); }

// Shows one of the two groups and hides the other. Only option 1 means no support; no choice at
// all (-1) is treated as support, so one group is visible in every case.
void TPaginasEquipamentos::rgSuporteESCPOSClick() {
    const bool com = indice("rgSuporteESCPOS") != 1;
    if (auto* g = m_tela.findChild<QGroupBox*>(QStringLiteral("gbComSuporte"))) g->setVisible(com);
    if (auto* g = m_tela.findChild<QGroupBox*>(QStringLiteral("gbSemSuporte"))) g->setVisible(!com);
}

// The group appears for option 1 only; option 0 and no choice both hide it.
void TPaginasEquipamentos::rgModoEscposDepartamentoClick() {
    if (auto* g = m_tela.findChild<QGroupBox*>(QStringLiteral("grpModoEscpos"))) g->setVisible(indice("rgModoEscposDepartamento") == 1);
}

// ---- drawer and scale ----

void TPaginasEquipamentos::btTestarGavetaClick() {
    TImpressorasConfiguracao::TestaGaveta(JanelasEquipamentos().driverGaveta(), indice("cbModeloImpGaveta"), texto("cbPortaImpGaveta"));
}

// Reads the scale with the parameters on the screen, so a setting can be tried before it is saved.
// The button is disabled during the reading to keep a second one from starting. When Le returns
// nothing, the earlier weight and answer stay on display.
void TPaginasEquipamentos::btBalancaLerPesoClick() {
    auto* b = m_tela.findChild<QPushButton*>(QStringLiteral("btBalancaLerPeso"));
    if (b) b->setEnabled(false);
    TParametrosBalanca p;
    p.modelo = indice("cbBalancaModelo");
    p.handShaking = indice("cbBalancaHandShaking");
    p.paridade = indice("cbBalancaParity");
    p.stopBits = indice("cbBalancaStopBits");
    p.dataBits = texto("cbBalancaDataBits");
    p.baud = texto("cbBalancaBaud");
    p.porta = texto("cbBalancaPortaSerial");
    p.timeOut = texto("edBalancaTimeOut");
    const std::optional<TTesteBalanca::TLeitura> r = m_balanca.Le(p);
    if (r) ZOReBAL1LePeso(*r);
    if (b) b->setEnabled(true);
}

void TPaginasEquipamentos::ZOReBAL1LePeso(const TTesteBalanca::TLeitura& leitura) {
    if (sttPeso) sttPeso->setText(leitura.peso);
    if (sttResposta) sttResposta->setText(leitura.resposta);
    // The verdict is optional: a reading without one leaves the previous text in the box.
    if (Memo1 && leitura.veredito) Memo1->setPlainText(*leitura.veredito);
}

// Tests the typed label against the length and pattern now on the screen. Without the length
// field, 13 is used.
void TPaginasEquipamentos::AdvGlowButton1Click() {
    auto* t = m_tela.findChild<QLineEdit*>(QStringLiteral("edtTesteLeitura"));
    auto* tam = qobject_cast<QSpinBox*>(m_tela.Controle(QStringLiteral("edtTamanhaCodigoBarra")));
    TEtiquetaBalancaTeste::Testa(t ? t->text() : QString(), tam ? tam->value() : 13, texto("edtPadraoCodigoBarras"));
}

// Cancelling returns an empty path and leaves the field alone. A chosen folder only goes into the
// field; this method stores nothing.
void TPaginasEquipamentos::btnDiretorioExportacaoClick() {
    const QString pasta = QFileDialog::getExistingDirectory(&m_tela, QStringLiteral("Selecione o diretório onde serão gerados os arquivos:"),
                                                            Paths::DialogStart(texto("edtCaminhoExportacao")));
    if (pasta.isEmpty()) return;
    if (auto* e = qobject_cast<QLineEdit*>(m_tela.Controle(QStringLiteral("edtCaminhoExportacao")))) e->setText(pasta);
}

// On failure the export names the control to correct through foco, and that control gets the focus
// if the screen has it.
void TPaginasEquipamentos::AdvGlowButton2Click() {
    QString foco;
    if (!ExportaProdutosBalanca(texto("edtCaminhoExportacao"), indice("cmbModeloBalanca"), &foco))
        if (QWidget* w = m_tela.Controle(foco)) w->setFocus();
}

// ---- micro terminals ----

void TPaginasEquipamentos::btnAtivarMicroTerminalClick() {
    if (mmRetorno) mmRetorno->appendPlainText(TTerminaisConfiguracao::Ativar(texto("edtPortaTerminal")));
}

void TPaginasEquipamentos::btnDesativarMicroTerminalClick() {
    if (mmRetorno) mmRetorno->appendPlainText(TTerminaisConfiguracao::Desativar(texto("edtPortaTerminal")));
}

// Rebuilds the list from the terminals now connected. Every entry starts unticked, so ticks set
// before a refresh have to be set again.
void TPaginasEquipamentos::AtualizarConexoes() {
    if (!ckbListTerminais) return;
    ckbListTerminais->clear();
    for (const QString& ip : TTerminaisConfiguracao::AtualizarConexoes()) {
        auto* it = new QListWidgetItem(ip, ckbListTerminais);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    // Repaints at once while leaving clicks and keys waiting. Queued server events can still run
    // in here and call this method again, which is why it comes last, when the list is complete.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Addresses of the ticked terminals; empty when none is ticked or the page was not built. The item
// text is the address itself, so it must not be decorated.
QStringList TPaginasEquipamentos::Marcados() const {
    QStringList r;
    if (!ckbListTerminais) return r;
    for (int k = 0; k < ckbListTerminais->count(); ++k)
        if (ckbListTerminais->item(k)->checkState() == Qt::Checked) r << ckbListTerminais->item(k)->text();
    return r;
}

bool TPaginasEquipamentos::VerificaSelecionado() { return TTerminaisConfiguracao::VerificaSelecionado(Marcados()); }

void TPaginasEquipamentos::btnLimparDisplayClick() { TTerminaisConfiguracao::LimparDisplay(Marcados()); }

void TPaginasEquipamentos::btnEnviarTextoClick() {
    auto* e = m_tela.findChild<QLineEdit*>(QStringLiteral("edtEnviarTexto"));
    TTerminaisConfiguracao::EnviarTexto(Marcados(), e ? e->text() : QString());
}

// Asks the ticked terminals for a weight, with serial port 1 when the field is missing. If the
// request is refused, the model list drops down, but only when it is visible, as a popup needs a
// shown control.
void TPaginasEquipamentos::btnSolicitarPesoBalancaClick() {
    auto* porta = qobject_cast<QSpinBox*>(m_tela.Controle(QStringLiteral("edtPortaSerialBalancaTerminal")));
    if (TTerminaisConfiguracao::SolicitarPeso(Marcados(), indice("cmbModeloBalancaTerminal"), porta ? porta->value() : 1)) return;
    if (auto* c = qobject_cast<QComboBox*>(m_tela.Controle(QStringLiteral("cmbModeloBalancaTerminal"))); c && c->isVisible()) c->showPopup();
}

// The panel works for option 0 only. With any other option, or none, its buttons and lists are
// disabled together.
void TPaginasEquipamentos::rgTipoAplicacaoTerminalClick() {
    if (auto* g = m_tela.findChild<QGroupBox*>(QStringLiteral("gbControlesTerminal"))) g->setEnabled(indice("rgTipoAplicacaoTerminal") == 0);
}

// Runs in the user interface thread through the queued call set up in the constructor. Both
// connecting and disconnecting refresh the list, but only connecting writes a line here.
void TPaginasEquipamentos::ConexaoTerminal(const QString& ip, bool conectou) {
    // A disconnection's line comes from the server with its error.
    if (mmRetorno && conectou) mmRetorno->appendPlainText(QStringLiteral("Conectou IP: ") + ip);
    AtualizarConexoes();
}

// ---- field behaviours ----

void TPaginasEquipamentos::Habilita(const QString& governante) {
    for (const THabilitacao& h : kHabilitacoes) {
        if (qs(h.governante) != governante) continue;
        auto* c = qobject_cast<QCheckBox*>(m_tela.Controle(governante));
        if (!c) c = m_tela.findChild<QCheckBox*>(governante);
        // A governing box that is not on the screen counts as unticked, so its dependents are
        // disabled.
        const bool sim = c && c->isChecked();
        for (const char* d : h.dependentes) {
            if (QWidget* w = m_tela.findChild<QWidget*>(qs(d))) w->setEnabled(sim);
            if (QLabel* l = m_tela.Rotulo(qs(d))) l->setEnabled(sim);
        }
    }
}

// Warns only when the box has just been ticked; unticking it returns silently.
void TPaginasEquipamentos::ckbBloqueiaVendaEstoqueClick() {
    auto* c = qobject_cast<QCheckBox*>(m_tela.Controle(QStringLiteral("ckbBloqueiaVendaEstoque")));
    if (!c || !c->isChecked()) return;
    TDialog::Danger(QStringLiteral("LEIA COM ATENÇÃO !"),
                    QStringLiteral("Para usar essa função:\r\n1- Mantenha seu estoque revisado\r\n2- Informe saídas de desperdício\r\n"
                                   "3- Informe saídas para consumo interno\r\n4- Informe as entradas em estoque"));
}

// Picks the mask from the value behind the chosen type, not from its caption: "1" gives the
// 14-digit mask, "2" the 11-digit one, anything else none.
void TPaginasEquipamentos::CNPJ_CPF(bool reformata) {
    auto* tipo = qobject_cast<QComboBox*>(m_tela.Controle(QStringLiteral("cbTipo")));
    auto* doc = qobject_cast<QLineEdit*>(m_tela.Controle(QStringLiteral("CNPJ")));
    if (!tipo || !doc) return;
    const QString t = tipo->currentData().toString();
    const QString mascara = t == QLatin1String("1") ? QStringLiteral("99.999.999/9999-99")
                            : t == QLatin1String("2") ? QStringLiteral("999.999.999-99")
                                                      : QString();
    // Kept on the field as a property, where eventFilter picks it up when the field is left.
    doc->setProperty("mascara", mascara);
    // While the company row is being edited, the value takes the new mask at once.
    if (reformata && !mascara.isEmpty() && !m_tela.Dados().empresa.isEmpty()) doc->setText(AplicaMascara(doc->text(), mascara));
}

void TPaginasEquipamentos::CortaMensagem(const QString& campo) {
    if (auto* e = qobject_cast<QLineEdit*>(m_tela.Controle(campo)); e && e->text().size() > kTamanhoMensagem)
        e->setText(e->text().left(kTamanhoMensagem));
}

// Reacts to a watched field losing the focus, recognising it by object name. The event is passed
// on afterwards, so the field's own handling still takes place.
bool TPaginasEquipamentos::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut) {
        const QString nome = o->objectName();
        for (const char* m : kMensagens)
            if (nome == qs(m)) CortaMensagem(nome);
        for (const char* m : kCortamTaxaServico)
            if (nome == qs(m)) CortaMensagem(QStringLiteral("edMensagemTxServico"));
        if (nome == QLatin1String("CNPJ")) {
            // The unchecked cast relies on the control named CNPJ being a line edit, as CNPJ_CPF
            // also expects.
            auto* doc = static_cast<QLineEdit*>(o);
            const QString mascara = doc->property("mascara").toString();
            // Only text the user typed is masked: setText clears the modified mark, so a loaded
            // value passes unchanged, and so does one that was masked a moment ago.
            if (!mascara.isEmpty() && doc->isModified()) doc->setText(AplicaMascara(doc->text(), mascara));
        }
    }
    return QObject::eventFilter(o, e);
}

// The bindings, made once all pages (other areas' included) are on the screen.
void TPaginasEquipamentos::liga() {
    // AplicaComportamentos comes here after every load. Binding again would make each click run
    // its handler twice.
    if (m_ligado) return;
    m_ligado = true;
    for (const THabilitacao& h : kHabilitacoes) {
        const QString governante = qs(h.governante);
        QList<const char*> caixas{h.governante};
        for (const char* t : h.tambem) caixas << t;
        for (const char* n : caixas)
            if (auto* c = m_tela.findChild<QCheckBox*>(qs(n)))
                connect(c, &QCheckBox::clicked, this, [this, governante] { ui::ExecutaManipulador([this, governante] { Habilita(governante); }); });
    }
    if (auto* c = qobject_cast<QCheckBox*>(m_tela.Controle(QStringLiteral("ckbBloqueiaVendaEstoque"))))
        connect(c, &QCheckBox::clicked, this, [this] { ui::ExecutaManipulador([this] { ckbBloqueiaVendaEstoqueClick(); }); });
    if (auto* t = qobject_cast<QComboBox*>(m_tela.Controle(QStringLiteral("cbTipo"))))
        connect(t, &QComboBox::activated, this, [this] { ui::ExecutaManipulador([this] { CNPJ_CPF(); }); });
    QStringList vigiados{QStringLiteral("CNPJ")};
    for (const char* m : kMensagens) vigiados << qs(m);
    for (const char* m : kCortamTaxaServico) vigiados << qs(m);
    for (const QString& n : vigiados)
        if (QWidget* w = m_tela.findChild<QWidget*>(n)) w->installEventFilter(this);
}

// After each load: the lists of this station's printers, the icons, the drawer's stored port,
// and every dependent control from its governing box.
void TPaginasEquipamentos::AplicaComportamentos() {
    liga();
    for (const TPapelImpressora& p : PapeisImpressora())
        doCarregaImpressorasPreFechamento(qs(p.controle), m_tela.Dados().Valor(qs(p.controle)).toString());
    doCarregaIconesImpressoras();
    if (auto* porta = qobject_cast<QComboBox*>(m_tela.Controle(QStringLiteral("cbPortaImpGaveta")))) {
        const QString guardada = m_tela.Dados().Valor(QStringLiteral("cbPortaImpGaveta")).toString();
        // A stored port this computer does not offer is added to the list so that it remains
        // visible. With three ports found and a fourth one stored, it becomes row 3 and is
        // selected; without this, the field would show no port.
        if (!guardada.isEmpty() && porta->findText(guardada) < 0) porta->addItem(guardada);
        porta->setCurrentIndex(porta->findText(guardada));
    }
    rgSuporteESCPOSClick();
    rgModoEscposDepartamentoClick();
    rgTipoAplicacaoTerminalClick();
    // Goes through the whole table, so each group starts out matching its box without a click.
    for (const THabilitacao& h : kHabilitacoes) Habilita(qs(h.governante));
    CNPJ_CPF(false);  // the mask only: the stored value is shown as it is
}

// Must run before a settings screen is created if that screen is to have these pages. The builders
// only capture what they are given, so one registration serves any number of screens.
void RegistraPaginasEquipamentos() {
    RegistraEquipamentosConfiguracao();
    TfrmConfiguracao::RegistraPagina(pgImpressao, [](TfrmConfiguracao& t, QWidget* p) { TPaginasEquipamentos::De(t)->montaImpressao(p); });
    TfrmConfiguracao::RegistraPagina(pgBalanca, [](TfrmConfiguracao& t, QWidget* p) { TPaginasEquipamentos::De(t)->montaBalanca(p); });
    TfrmConfiguracao::RegistraPagina(pgGaveta, [](TfrmConfiguracao& t, QWidget* p) { TPaginasEquipamentos::De(t)->montaGaveta(p); });
    TfrmConfiguracao::RegistraPagina(tsCatraca, [](TfrmConfiguracao& t, QWidget*) {
        // Nothing is added to this page; the name alone lets the ckbHabilitaTorvask row find the
        // group.
        if (QGroupBox* g = t.Grupo(tsCatraca, QStringLiteral("Configurações da Catraca"))) g->setObjectName(QStringLiteral("grpCatraca"));
    });
    TfrmConfiguracao::RegistraPagina(tsMicroTerminal, [](TfrmConfiguracao& t, QWidget* p) { TPaginasEquipamentos::De(t)->montaMicroTerminal(p); });
    TfrmConfiguracao::RegistraAposCarga([](TfrmConfiguracao& t) { TPaginasEquipamentos::De(t)->AplicaComportamentos(); });
    // The tool buttons, pressable on a screen that was never shown.
    const struct {
        const char* nome;
        void (TPaginasEquipamentos::*fn)();
    } ferramentas[] = {{"btnTestarComunicacaoImpressora", &TPaginasEquipamentos::btnTestarComunicacaoImpressoraClick},
                       {"btTestarGaveta", &TPaginasEquipamentos::btTestarGavetaClick},
                       {"btBalancaLerPeso", &TPaginasEquipamentos::btBalancaLerPesoClick},
                       {"AdvGlowButton1", &TPaginasEquipamentos::AdvGlowButton1Click},
                       {"AdvGlowButton2", &TPaginasEquipamentos::AdvGlowButton2Click},
                       {"btnAtivarMicroTerminal", &TPaginasEquipamentos::btnAtivarMicroTerminalClick},
                       {"btnDesativarMicroTerminal", &TPaginasEquipamentos::btnDesativarMicroTerminalClick}};
    for (const auto& f : ferramentas)
        TfrmConfiguracao::RegistraFerramenta(qs(f.nome), [fn = f.fn](TfrmConfiguracao& t) { (TPaginasEquipamentos::De(t)->*fn)(); });
}

}  // namespace zunfo::admin
