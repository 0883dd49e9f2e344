/*
 * Builds the system settings window from a catalogue and moves values between its controls and
 * m_dados. The constructor creates the menu tree, one scrollable page per page number and the
 * catalogue's controls, which are kept by name in m_controles; the values arrive later, when
 * PrimeiraExibicao calls Carrega. LeControles copies screen to data and PoeControles copies data
 * to screen, and the tools that change data work between these two calls so that unsaved edits
 * survive. Other units can add page builders, named tools and after-load actions through static
 * registries. Page builders must be registered before the window is constructed.
 */
#include "admin/forms/uConfiguracao.h"

#include "admin/uConfigMobile.h"
#include "admin/uFerramentasEmpresa.h"
#include "ui/uBuscaRegistro.h"
#include "ui/uFormHelpers.h"
#include "admin/uManutencaoBanco.h"
#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uMainDatabase.h"
#include "core/uPaths.h"
#include "printing/uCadastroImpressoras.h"

#include <QApplication>
#include <QButtonGroup>
#include <QPointer>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <map>

namespace zunfo::admin {
namespace {

using T = TTipoConfiguracao;
using Classe::Dialog::Message::TDialogMessage;
using Dialog::Sistema::TDialog;

// The registries are static variables inside functions, so they exist on first use even when
// another unit registers during its own static initialisation. A multimap allows several builders
// for one page, and equal keys keep their order of insertion.
std::multimap<int, TfrmConfiguracao::TMontaPagina>& montadores() {
    static std::multimap<int, TfrmConfiguracao::TMontaPagina> m;
    return m;
}
// One tool per name: registering a name again replaces the earlier action, unlike pages, where the
// builders add up.
QHash<QString, TfrmConfiguracao::TFerramenta>& ferramentas() {
    static QHash<QString, TfrmConfiguracao::TFerramenta> f;
    return f;
}
QList<TfrmConfiguracao::TFerramenta>& aposCarga() {
    static QList<TfrmConfiguracao::TFerramenta> f;
    return f;
}

// Group nodes bold; the selected leaf bold and underlined in yellow; the others plain.
class TDesenhoMenu : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& idx) const override {
        // The options are copied and filled from the model before being changed. The base paint
        // fills them again, but it overwrites font and colours only where the model supplies them,
        // and the tree items carry just text and a page number, so the changes below survive.
        QStyleOptionViewItem o = opcao;
        initStyleOption(&o, idx);
        // An index without a parent is a top-level node, which in this tree is a group heading.
        const bool grupo = !idx.parent().isValid();
        if (grupo) o.font.setBold(true);
        if (!grupo && (o.state & QStyle::State_Selected)) {
            o.font.setBold(true);
            o.font.setUnderline(true);
            o.palette.setColor(QPalette::HighlightedText, QColor(0xFF, 0xFF, 0x00));
            o.palette.setColor(QPalette::Highlight, QColor(0x35, 0x53, 0x6A));
        }
        QStyledItemDelegate::paint(p, o, idx);
    }
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QSize s = QStyledItemDelegate::sizeHint(o, i);
        // Rows are at least 20 pixels high; a taller font still gets the height it needs.
        s.setHeight(std::max(20, s.height()));
        return s;
    }
};

// A radio group as one widget: a group box whose objectName is the control's, its value the
// checked item's index (-1 none).
class TRadioGrupo : public QGroupBox {
public:
    TRadioGrupo(const QString& titulo, const QStringList& itens, QWidget* pai) : QGroupBox(titulo, pai) {
        auto* l = new QVBoxLayout(this);
        for (int k = 0; k < itens.size(); ++k) {
            auto* r = new QRadioButton(itens[k], this);
            r->setObjectName(QStringLiteral("item%1").arg(k));
            // The button's id is its position in the list, so checkedId gives the item index
            // directly, and -1 when nothing is checked.
            m_grupo.addButton(r, k);
            l->addWidget(r);
        }
    }
    int Indice() const { return m_grupo.checkedId(); }
    // An index with no button, such as -1, clears the choice instead of being ignored.
    void SetIndice(int i) {
        if (auto* b = m_grupo.button(i)) {
            b->setChecked(true);
        } else if (auto* c = m_grupo.checkedButton()) {
            // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is
            // lifted for this one call and then restored.
            m_grupo.setExclusive(false);
            c->setChecked(false);
            m_grupo.setExclusive(true);
        }
    }
    // Public so that criaControle can connect to its idClicked signal, which fires on user clicks
    // and not when SetIndice changes the choice.
    QButtonGroup m_grupo;
};

}  // namespace

// Takes effect only for windows constructed afterwards, because montaPagina reads this registry
// while it builds the pages.
void TfrmConfiguracao::RegistraPagina(int pagina, TMontaPagina monta) { montadores().emplace(pagina, std::move(monta)); }
void TfrmConfiguracao::RegistraFerramenta(const QString& nome, TFerramenta acao) { ferramentas().insert(nome, std::move(acao)); }
// These actions run in order of registration on each Carrega, after the values are on screen and
// before they are read back.
void TfrmConfiguracao::RegistraAposCarga(TFerramenta acao) { aposCarga().append(std::move(acao)); }
// Empties the registries shared by all windows; a window that is already built keeps the controls
// its builders added.
void TfrmConfiguracao::LimpaRegistros() {
    montadores().clear();
    ferramentas().clear();
    aposCarga().clear();
}

// The public entry to grupo with a range check: a bad page number gives null instead of an invalid
// index into m_conteudoPaginas. A title not yet on the page creates a new group.
QGroupBox* TfrmConfiguracao::Grupo(int pagina, const QString& titulo) { return pagina >= 0 && pagina < QuantidadePaginas ? grupo(pagina, titulo) : nullptr; }
QLabel* TfrmConfiguracao::Rotulo(const QString& controle) const { return m_rotulos.value(controle); }

// A valid tab_visivel opens the window on that page alone; a value outside the page range leaves
// the pages as they are. No values are loaded here.
TfrmConfiguracao::TfrmConfiguracao(QWidget* owner, int tab_visivel) : ui::TfrmPadrao(owner), m_tabVisivel(tab_visivel) {
    setObjectName(QStringLiteral("frmConfiguracao"));
    SetSufix(QStringLiteral("CONFIGURACAO"));
    AbreXMLCFG();
    setWindowTitle(QStringLiteral("Configurações do Sistema"));
    resize(1000, 700);
    montaTela();
    if (tab_visivel >= 0 && tab_visivel < QuantidadePaginas) {
        // The page is made current before the others are hidden, so hiding them does not move the
        // tab widget to another page on the way.
        SetPaginaAtiva(tab_visivel);
        for (int p = 0; p < QuantidadePaginas; ++p) pcPrincipal->setTabVisible(p, p == tab_visivel);
    }
}

TfrmConfiguracao::~TfrmConfiguracao() = default;

// Finds or creates the group with this title on the page, so catalogue items and extras that use
// the same title share one box. The key joins page and title, as in "0|Atualizações", which lets
// two pages use the same title separately. Column 0 of the grid holds labels and column 1, which
// takes the spare width, holds the fields.
QGroupBox* TfrmConfiguracao::grupo(int pagina, const QString& titulo) {
    const QString chave = QString::number(pagina) + QLatin1Char('|') + titulo;
    if (QGroupBox* g = m_grupos.value(chave)) return g;
    auto* g = new QGroupBox(titulo, m_conteudoPaginas[pagina]);
    // The number is the count of groups made so far on all pages, which keeps names unique: the
    // third group created, if it sits on page 1, is grp1_2.
    g->setObjectName(QStringLiteral("grp%1_%2").arg(pagina).arg(m_grupos.size()));
    auto* l = new QGridLayout(g);
    l->setColumnStretch(1, 1);
    static_cast<QVBoxLayout*>(m_conteudoPaginas[pagina]->layout())->addWidget(g);
    m_grupos.insert(chave, g);
    return g;
}

// The order matters: all page containers exist before any page is filled, and all pages are filled
// before extrasTaxaServico, which ties together controls from different pages.
void TfrmConfiguracao::montaTela() {
    auto* corpo = new QHBoxLayout;
    layConteudo->addLayout(corpo, 1);
    tvMenu = new QTreeWidget(pnConteudo);
    tvMenu->setObjectName(QStringLiteral("tvMenu"));
    tvMenu->setHeaderHidden(true);
    tvMenu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvMenu->setItemDelegate(new TDesenhoMenu(tvMenu));
    tvMenu->setFixedWidth(210);
    QTreeWidgetItem* grupoAtual = nullptr;
    for (const TNoMenu& n : NosMenu()) {
        // A negative page marks a heading, and the leaves that follow hang under it. The list must
        // therefore begin with a heading, since a leaf without one would have no parent and would
        // not join the tree.
        if (n.pagina < 0) {
            grupoAtual = new QTreeWidgetItem(tvMenu, {n.texto});
        } else {
            auto* it = new QTreeWidgetItem(grupoAtual, {n.texto});
            it->setData(0, Qt::UserRole, n.pagina);
        }
    }
    tvMenu->expandAll();
    connect(tvMenu, &QTreeWidget::itemClicked, this, [this] { ui::ExecutaManipulador([this] { tvMenuClick(); }); });
    corpo->addWidget(tvMenu);

    pcPrincipal = new QTabWidget(pnConteudo);
    pcPrincipal->setObjectName(QStringLiteral("pcPrincipal"));
    // The tree is the navigation, so the tab widget serves only as a stack of pages.
    pcPrincipal->tabBar()->hide();
    corpo->addWidget(pcPrincipal, 1);
    for (int p = 0; p < QuantidadePaginas; ++p) {
        const TPaginaInfo& info = InfoPagina(p);
        auto* rolagem = new QScrollArea;
        rolagem->setObjectName(QString::fromLatin1(info.nome));
        rolagem->setWidgetResizable(true);
        rolagem->setFrameShape(QFrame::NoFrame);
        auto* conteudo = new QWidget;
        conteudo->setObjectName(QString::fromLatin1(info.nome) + QStringLiteral("Conteudo"));
        auto* l = new QVBoxLayout(conteudo);
        auto* titulo = new QLabel(QString::fromUtf8(info.aba), conteudo);
        QFont f = titulo->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 3);
        titulo->setFont(f);
        l->addWidget(titulo);
        rolagem->setWidget(conteudo);
        // Pages are appended in ascending order, so the position in this list is the page number
        // used throughout the class.
        m_conteudoPaginas.append(conteudo);
        pcPrincipal->addTab(rolagem, QString::fromUtf8(info.aba));
    }
    for (int p = 0; p < QuantidadePaginas; ++p) montaPagina(p);
    extrasTaxaServico();
    // Added last so the stretch stays below the groups and pushes them to the top. A group first
    // created after this point would land under the stretch.
    for (QWidget* c : m_conteudoPaginas) static_cast<QVBoxLayout*>(c->layout())->addStretch(1);

    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    btnGravar = new QPushButton(QStringLiteral("Gravar"), pnConteudo);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnCancelar = new QPushButton(QStringLiteral("Fechar"), pnConteudo);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (QPushButton* b : {btnGravar, btnCancelar}) {
        b->setMinimumSize(130, 40);
        rodape->addWidget(b);
    }
    layConteudo->addLayout(rodape);
    connect(btnGravar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { btConfirmarClick(); }); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { btCancelarClick(); }); });
    SetPaginaAtiva(pgGeral);
}

// Creates the widget for one catalogue item and names it after the item's control. The reference
// rotulo receives a separate label only for types that need one; check boxes and radio groups
// carry their own text and leave it null, which montaPagina uses to choose the grid cells.
QWidget* TfrmConfiguracao::criaControle(const TItemConfiguracao& i, QWidget* pai, QLabel*& rotulo) {
    rotulo = nullptr;
    QWidget* w = nullptr;
    const auto comRotulo = [&] {
        rotulo = new QLabel(i.rotulo, pai);
        rotulo->setObjectName(QStringLiteral("lbl") + i.controle);
    };
    switch (i.tipo) {
    case T::Marcacao:
    case T::Chave: {
        auto* c = new QCheckBox(i.rotulo, pai);
        w = c;
        // The handler hangs on clicked, which setChecked does not emit, so filling the form does
        // not run it; Carrega calls it explicitly.
        if (i.controle == QLatin1String("ckFechamentoCaixaEmail"))
            connect(c, &QCheckBox::clicked, this, [this] { ui::ExecutaManipulador([this] { ckFechamentoCaixaEmailClick(); }); });
        if (i.controle == QLatin1String("ckUtilizaIDChamada"))
            connect(c, &QCheckBox::clicked, this, [this] { ui::ExecutaManipulador([this] { ckUtilizaIDChamadaClick(); }); });
        break;
    }
    case T::Radio: {
        auto* r = new TRadioGrupo(i.rotulo, i.itens, pai);
        if (i.controle == QLatin1String("rgTipoCouvertMesa"))
            connect(&r->m_grupo, &QButtonGroup::idClicked, this, [this] { ui::ExecutaManipulador([this] { rgTipoCouvertMesaClick(); }); });
        if (i.controle == QLatin1String("rgTipoCouvertComanda"))
            connect(&r->m_grupo, &QButtonGroup::idClicked, this, [this] { ui::ExecutaManipulador([this] { rgTipoCouvertComandaClick(); }); });
        w = r;
        break;
    }
    case T::SimNao: {
        comRotulo();
        auto* c = new QComboBox(pai);
        c->addItems({QStringLiteral("Sim"), QStringLiteral("Não")});
        // "Sim" is index 0 and "Não" index 1, a convention LeControles, PoeControles and
        // edMobileChange rely on. The default is set before the signal is connected, so
        // edMobileChange does not run while the control is still unregistered.
        c->setCurrentIndex(1);
        if (i.controle == QLatin1String("edMobile"))
            connect(c, &QComboBox::currentIndexChanged, this, [this] { ui::ExecutaManipulador([this] { edMobileChange(); }); });
        w = c;
        break;
    }
    case T::ListaIndice:
    case T::Lista: {
        comRotulo();
        auto* c = new QComboBox(pai);
        // With a query, column 0 becomes the stored value and column 1 the visible text. A query
        // that fails leaves the list empty.
        if (!i.consultaLista.isEmpty()) {
            QSqlQuery q(MainDatabase());
            if (q.exec(i.consultaLista))
                while (q.next()) c->addItem(q.value(1).toString(), q.value(0).toString());
        } else {
            // Items beyond the end of valores store their own text: texts A, B, C with values 1, 2
            // store 1, 2 and C.
            for (int k = 0; k < i.itens.size(); ++k) c->addItem(i.itens[k], k < i.valores.size() ? i.valores[k] : i.itens[k]);
        }
        // Adding the first item to a combo box selects it, so the selection is cleared; otherwise
        // the first entry would look like a saved choice.
        c->setCurrentIndex(-1);
        w = c;
        break;
    }
    case T::Spin: {
        comRotulo();
        auto* s = new QSpinBox(pai);
        // A maximum that is not above the minimum counts as not given: 0 and 0 yield a range of 0
        // to 999999.
        s->setRange(i.minimo, i.maximo > i.minimo ? i.maximo : 999999);
        // A hint shorter than 20 characters is shown as a unit after the number, so "dias" turns
        // 30 into "30 dias". Spin boxes are left out of the tooltip rule further down.
        if (!i.dica.isEmpty() && i.dica.size() < 20) s->setSuffix(QLatin1Char(' ') + i.dica);
        s->setMaximumWidth(220);
        w = s;
        break;
    }
    case T::Memo: {
        comRotulo();
        auto* m = new QPlainTextEdit(pai);
        m->setMinimumHeight(90);
        w = m;
        break;
    }
    default: {
        comRotulo();
        auto* e = new QLineEdit(pai);
        if (i.tipo == T::Senha) e->setEchoMode(QLineEdit::Password);
        // A size of zero means that the catalogue sets no limit, so the line edit keeps Qt's
        // default.
        if (i.tamanho > 0) e->setMaxLength(i.tamanho);
        if (i.apenasExibe) e->setReadOnly(true);
        if (i.maiusculas)
            connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
                // The text is converted on textEdited, which setText does not emit, so the handler
                // does not call itself. Since setText moves the cursor to the end, its position is
                // saved and restored to let the user type in the middle of the text.
                const int pos = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(pos);
            });
        if (i.tipo == T::Decimal) e->setAlignment(Qt::AlignRight);
        w = e;
        break;
    }
    }
    w->setObjectName(i.controle);
    if (!i.dica.isEmpty() && i.tipo != T::Spin) w->setToolTip(i.dica);
    return w;
}

// Fills one page in three stages: catalogue controls, the built-in extras, then the registered
// builders, which can therefore find the earlier controls by name.
void TfrmConfiguracao::montaPagina(int pagina) {
    for (const TItemConfiguracao* i : TCatalogoConfiguracao::DaPagina(pagina)) {
        QGroupBox* g = grupo(pagina, i->grupo);
        auto* l = static_cast<QGridLayout*>(g->layout());
        QLabel* rotulo = nullptr;
        QWidget* w = criaControle(*i, g, rotulo);
        // Taken once before anything is added, so the label and its field land on the same new
        // row.
        const int linha = l->rowCount();
        if (rotulo) {
            l->addWidget(rotulo, linha, 0);
            m_rotulos.insert(i->controle, rotulo);
        }
        if (i->tipo == T::Arquivo || i->tipo == T::Pasta) {
            auto* caixa = new QHBoxLayout;
            caixa->addWidget(w, 1);
            auto* b = new QPushButton(QStringLiteral("..."), g);
            b->setObjectName(i->controle + QStringLiteral("Busca"));
            b->setFixedWidth(36);
            const bool pasta = i->tipo == T::Pasta;
            const QString nome = i->controle;
            // The lambda captures copies of the widget pointer, the flag and the name, because it
            // runs long after this loop has moved on.
            connect(b, &QPushButton::clicked, this, [this, w, pasta, nome] {
                auto* e = static_cast<QLineEdit*>(w);
                QString inicio = e->text();
                QString filtro = QStringLiteral("Todos (*)");
                if (nome == QLatin1String("edCaminhoPgDump")) {
                    // With the field still empty, the dialog starts at the pg_dump that
                    // LocalizaPgDump finds instead of at no path.
                    if (inicio.isEmpty()) inicio = LocalizaPgDump();
                    filtro = QStringLiteral("pg_dump (pg_dump pg_dump.exe)");
                }
                const QString r = pasta ? QFileDialog::getExistingDirectory(this, QString(), Paths::DialogStart(inicio))
                                        : QFileDialog::getOpenFileName(this, QString(), Paths::DialogStart(inicio), filtro);
                // A cancelled dialog returns an empty string, and the path already in the field is
                // kept.
                if (!r.isEmpty()) e->setText(r);
            });
            caixa->addWidget(b);
            l->addLayout(caixa, linha, rotulo ? 1 : 0, 1, rotulo ? 1 : 2);
        } else {
            // With a label the field takes column 1; without one it starts at column 0 and spans
            // both.
            l->addWidget(w, linha, rotulo ? 1 : 0, 1, rotulo ? 1 : 2);
        }
        // Registration here is what makes a control take part in LeControles, PoeControles and
        // Controle.
        m_controles.insert(i->controle, w);
    }
    QWidget* conteudo = m_conteudoPaginas[pagina];
    switch (pagina) {
    case pgGeral: extrasGeral(conteudo); break;
    case pgEmpresa: extrasEmpresa(conteudo); break;
    case tsEmail: extrasEmail(conteudo); break;
    case tsMobile: extrasMobile(conteudo); break;
    case tsCardapioDigital: extrasCardapio(conteudo); break;
    case tsWhatsApp: extrasMonitor(conteudo); break;
    default: break;
    }
    // The builders for this page run in the order they were registered, on the content widget and
    // not on the scroll area around it.
    const auto [a, b] = montadores().equal_range(pagina);
    for (auto it = a; it != b; ++it) it->second(*this, conteudo);
}

// Adds the widgets of the general page that are not catalogue settings. Their texts and enabled
// state stay blank or at defaults until Carrega fills them from m_dados.estado.
void TfrmConfiguracao::extrasGeral(QWidget* pagina) {
    QGroupBox* caixa = grupo(pgGeral, QStringLiteral("Configurações de Caixa"));
    lblUltimoEnvio = new QLabel(caixa);
    lblUltimoEnvio->setObjectName(QStringLiteral("lblUltimoEnvio"));
    static_cast<QGridLayout*>(caixa->layout())->addWidget(lblUltimoEnvio, caixa->layout()->count(), 0, 1, 2);

    QGroupBox* sis = grupo(pgGeral, QStringLiteral("Atualizações"));
    auto* l = static_cast<QGridLayout*>(sis->layout());
    lblVersaoEXE = new QLabel(sis);
    lblVersaoEXE->setObjectName(QStringLiteral("lblVersaoEXE"));
    lblDataAtualizacao = new QLabel(sis);
    lblDataAtualizacao->setObjectName(QStringLiteral("lblDataAtualizacao"));
    lblReleases = new QLabel(QStringLiteral("Clique no link ao lado para conhecer as Melhorias e Correções do ZUNFO:"), sis);
    lblReleases->setObjectName(QStringLiteral("lblReleases"));
    lblReleases->setWordWrap(true);
    linkReleases = new QLabel(QStringLiteral("<a href=\"#\">Clique Aqui</a>"), sis);
    linkReleases->setObjectName(QStringLiteral("linkReleases"));
    connect(linkReleases, &QLabel::linkActivated, this, [this] { ui::ExecutaManipulador([this] { linkReleasesLinkClick(); }); });
    // The row counter moves forward by pre-increment at the first cell of each later line:
    // starting from row r, the version is on r, the date on r + 1 and the releases link on r + 2.
    int r = l->rowCount();
    l->addWidget(new QLabel(QStringLiteral("Versão:"), sis), r, 0);
    l->addWidget(lblVersaoEXE, r, 1);
    l->addWidget(new QLabel(QStringLiteral("Data da Atualização:"), sis), ++r, 0);
    l->addWidget(lblDataAtualizacao, r, 1);
    l->addWidget(lblReleases, ++r, 0);
    l->addWidget(linkReleases, r, 1);

    QGroupBox* bkp = grupo(pgGeral, QStringLiteral("Manutenção de Backup Local"));
    btnManutencaoBanco = new QPushButton(QStringLiteral("Executar Manutenção"), bkp);
    btnManutencaoBanco->setObjectName(QStringLiteral("btnManutencaoBanco"));
    btnManutencaoBanco->setMinimumHeight(36);
    auto* menu = new QMenu(btnManutencaoBanco);
    menu->setObjectName(QStringLiteral("pmManutencaoBanco"));
    QAction* l1 = menu->addAction(QStringLiteral("1 - Limpeza no Banco de Dados"));
    l1->setObjectName(QStringLiteral("L1"));
    QAction* r1 = menu->addAction(QStringLiteral("2 - Reindexar Principais Índices"));
    r1->setObjectName(QStringLiteral("R1"));
    connect(l1, &QAction::triggered, this, [this] { ui::ExecutaManipulador([this] { L1Click(); }); });
    connect(r1, &QAction::triggered, this, [this] { ui::ExecutaManipulador([this] { R1Click(); }); });
    btnManutencaoBanco->setMenu(menu);
    static_cast<QGridLayout*>(bkp->layout())->addWidget(btnManutencaoBanco, bkp->layout()->count(), 0, 1, 2);
    (void)pagina;
}

// Adds notes under the service charge controls that explain how the percentage on one page and the
// yes or no choices on two others combine.
void TfrmConfiguracao::extrasTaxaServico() {
    auto* percentual = qobject_cast<QLineEdit*>(m_controles.value(QStringLiteral("edtPercentagemTaxaServico")));
    auto* mesa = qobject_cast<QComboBox*>(m_controles.value(QStringLiteral("edTaxaAdicional")));
    auto* comanda = qobject_cast<QComboBox*>(m_controles.value(QStringLiteral("edTaxaAdicionalComanda")));
    // If the catalogue lacks one of the three controls, no note is created at all.
    if (!percentual || !mesa || !comanda) return;
    // A note right under a control, in the control's own cell.
    const auto nota = [](QWidget* w, const char* nome) {
        auto* l = new QLabel(w->parentWidget());
        l->setObjectName(QString::fromLatin1(nome));
        l->setWordWrap(true);
        l->setStyleSheet(QStringLiteral("color: #1F4E9A;"));
        auto* gl = static_cast<QGridLayout*>(w->parentWidget()->layout());
        int row = 0, col = 0, rs = 0, cs = 0;
        // The cell has to be read while the control is still in the grid; after removeWidget its
        // position is gone. The new column layout then takes over that same cell and span.
        gl->getItemPosition(gl->indexOf(w), &row, &col, &rs, &cs);
        gl->removeWidget(w);
        auto* v = new QVBoxLayout;
        v->setSpacing(2);
        v->addWidget(w);
        v->addWidget(l);
        gl->addLayout(v, row, col, rs, cs);
        return l;
    };
    QLabel* lGeral = nota(percentual, "lblTaxaServicoCobrada");
    QLabel* lMesa = nota(mesa, "lblTaxaServicoMesa");
    QLabel* lComanda = nota(comanda, "lblTaxaServicoComanda");
    // Captures by value because the lambda stays connected after this function returns; the copies
    // are pointers to widgets owned by the window.
    const auto atualiza = [=] {
        bool ok = false;
        // Text that is not a number counts as 0, so it reads as no charge instead of producing a
        // broken note.
        const double p = DecimalDoTexto(percentual->text(), &ok);
        const QString pct = TextoDecimal(ok ? p : 0, 2) + QStringLiteral("%");
        const bool temTaxa = ok && p > 0;
        const auto sim = [](QComboBox* c) { return c->currentIndex() == 0; };
        const auto onde = [&](QComboBox* c, const char* canal) {
            // Three outcomes per channel: "Não" means no charge whatever the percentage, "Sim"
            // with nothing above zero says that nothing is charged, and "Sim" with a positive
            // value quotes it. With 10 in the percentage, mesas on "Sim" and comandas on "Não",
            // the first note quotes the rate and the second says no charge.
            if (!sim(c)) return QStringLiteral("%1 não cobram a taxa de serviço (\"Cobra Taxa de serviço\": Não).").arg(QLatin1String(canal));
            if (!temTaxa) return QStringLiteral("%1 cobram a taxa de serviço, mas o percentual da página Geral é 0,00%: nada é cobrado.")
                                 .arg(QLatin1String(canal));
            return QStringLiteral("%1 cobram %2 de taxa de serviço (o percentual vem da página Geral).").arg(QLatin1String(canal), pct);
        };
        lMesa->setText(onde(mesa, "As mesas"));
        lComanda->setText(onde(comanda, "As comandas"));
        lGeral->setText(QStringLiteral("Cobrada nas mesas: %1; nas comandas: %2 (páginas Mesas e Comandas, \"Cobra Taxa de serviço\").")
                            .arg(sim(mesa) ? QStringLiteral("Sim") : QStringLiteral("Não"),
                                 sim(comanda) ? QStringLiteral("Sim") : QStringLiteral("Não")));
    };
    connect(percentual, &QLineEdit::textChanged, this, atualiza);
    connect(mesa, &QComboBox::currentIndexChanged, this, atualiza);
    connect(comanda, &QComboBox::currentIndexChanged, this, atualiza);
    // Run once by hand so the notes have text before any of the three signals fires.
    atualiza();
}

void TfrmConfiguracao::extrasEmpresa(QWidget* pagina) {
    QGroupBox* g = grupo(pgEmpresa, QStringLiteral("Dados da Empresa [ GLOBAL ] (todos os Computadores)"));
    auto* b = new QPushButton(QStringLiteral("Baixar informações desse Cliente do Servidor"), g);
    b->setObjectName(QStringLiteral("btnBaixarDadosEmpresa"));
    b->setMinimumHeight(36);
    connect(b, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { btnBaixarDadosEmpresaClick(); }); });
    static_cast<QGridLayout*>(g->layout())->addWidget(b, static_cast<QGridLayout*>(g->layout())->rowCount(), 0, 1, 2);
    // the search buttons beside the postal code and the city
    for (const auto& [campo, nome, acao] : {std::tuple{"edCEP", "acBuscaCEP", &TfrmConfiguracao::acBuscaCEPExecute},
                                            std::tuple{"ID_CIDADE", "acBuscaCidade", &TfrmConfiguracao::acBuscaCidadeExecute}}) {
        QWidget* w = m_controles.value(QString::fromLatin1(campo));
        // A field missing from the catalogue just gets no button; the other one is still handled.
        if (!w) continue;
        auto* gl = static_cast<QGridLayout*>(w->parentWidget()->layout());
        const int idx = gl->indexOf(w);
        int row = 0, col = 0, rs = 0, cs = 0;
        // Row, column and spans are saved before the field leaves the grid, so that field and
        // button together can go back into the same place.
        gl->getItemPosition(idx, &row, &col, &rs, &cs);
        gl->removeWidget(w);
        auto* h = new QHBoxLayout;
        h->addWidget(w, 1);
        auto* bt = new QPushButton(QStringLiteral("Pesquisar"), w->parentWidget());
        bt->setObjectName(QString::fromLatin1(nome));
        // The member pointer is copied under a new name because a structured binding cannot be
        // captured directly before C++20.
        connect(bt, &QPushButton::clicked, this, [this, a = acao] { ui::ExecutaManipulador([this, a] { (this->*a)(); }); });
        h->addWidget(bt);
        gl->addLayout(h, row, col, rs, cs);
    }
    (void)pagina;
}

void TfrmConfiguracao::extrasEmail(QWidget* pagina) {
    QGroupBox* g = grupo(tsEmail, QStringLiteral("Teste de E-mail"));
    auto* l = static_cast<QGridLayout*>(g->layout());
    auto* teste = new QLineEdit(g);
    teste->setObjectName(QStringLiteral("edtEmailTeste"));
    // Entered in m_controles by hand, since it is made here and not by montaPagina; LeControles
    // then puts its text into m_dados, which is what btnTestarEmailClick passes to the sender.
    m_controles.insert(teste->objectName(), teste);
    auto* btTeste = new QPushButton(QStringLiteral("Testar E-mail"), g);
    btTeste->setObjectName(QStringLiteral("btnTestarEmail"));
    auto* btSmtp = new QPushButton(QStringLiteral("Atualizar Configurações SMTP"), g);
    btSmtp->setObjectName(QStringLiteral("AdvGlowButton16"));
    for (QPushButton* b : {btTeste, btSmtp}) b->setMinimumHeight(36);
    connect(btTeste, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { btnTestarEmailClick(); }); });
    connect(btSmtp, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { AdvGlowButton16Click(); }); });
    lblStatus = new QLabel(g);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    l->addWidget(new QLabel(QStringLiteral("E-mail para teste"), g), 0, 0);
    l->addWidget(teste, 0, 1);
    l->addWidget(btTeste, 1, 0);
    l->addWidget(btSmtp, 1, 1);
    l->addWidget(lblStatus, 2, 0, 1, 2);
    (void)pagina;
}

void TfrmConfiguracao::extrasMobile(QWidget* pagina) {
    QGroupBox* g = grupo(tsMobile, QStringLiteral("Configurações Mobile"));
    auto* l = static_cast<QGridLayout*>(g->layout());
    const int r = l->rowCount();
    auto* esquema = new QLabel(QStringLiteral("http://"), g);
    esquema->setObjectName(QStringLiteral("edtURLMobile"));
    auto* ip = new QLineEdit(g);
    ip->setObjectName(QStringLiteral("edtIPComanda"));
    // Starts read-only; the context menu action or the loaded state unlocks it.
    ip->setReadOnly(true);
    // The custom policy replaces the line edit's standard menu with the one built here.
    ip->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* menu = new QMenu(ip);
    QAction* n5 = menu->addAction(QStringLiteral("Alterar Endereço Mobile"));
    n5->setObjectName(QStringLiteral("N5"));
    connect(n5, &QAction::triggered, this, [this] { ui::ExecutaManipulador([this] { N5Click(); }); });
    connect(ip, &QWidget::customContextMenuRequested, menu, [menu, ip](const QPoint& p) { menu->popup(ip->mapToGlobal(p)); });
    // Typing redraws the QR code at each change. Programmatic fills in PoeControles block this
    // signal, so Carrega calls AtualizaQrCodes itself.
    connect(ip, &QLineEdit::textChanged, this, [this] { ui::ExecutaManipulador([this] { AtualizaQrCodes(); }); });
    m_controles.insert(ip->objectName(), ip);
    auto* h = new QHBoxLayout;
    h->addWidget(esquema);
    h->addWidget(ip, 1);
    l->addWidget(new QLabel(QStringLiteral("URL acesso Comanda Mobile"), g), r, 0);
    l->addLayout(h, r, 1);
    imgQrCode = new QLabel(g);
    imgQrCode->setObjectName(QStringLiteral("imgQrCode"));
    imgQrCode->setFixedSize(180, 180);
    imgQrCode->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so the window watches its events and eventFilter turns a mouse
    // release into the click handler.
    imgQrCode->installEventFilter(this);
    l->addWidget(imgQrCode, r + 1, 1);
    (void)pagina;
}

void TfrmConfiguracao::extrasCardapio(QWidget* pagina) {
    QGroupBox* g = grupo(tsCardapioDigital, QStringLiteral("Cardápio Digital"));
    auto* l = static_cast<QGridLayout*>(g->layout());
    const int r = l->rowCount();
    // A label, not a field: the address comes from m_dados.estado in Carrega and can only be
    // opened, either here or through the code below it.
    edtURLCardapioDigital = new QLabel(g);
    edtURLCardapioDigital->setObjectName(QStringLiteral("edtURLCardapioDigital"));
    edtURLCardapioDigital->setCursor(Qt::PointingHandCursor);
    edtURLCardapioDigital->installEventFilter(this);
    imgQrCodeCardapio = new QLabel(g);
    imgQrCodeCardapio->setObjectName(QStringLiteral("imgQrCodeCardapio"));
    imgQrCodeCardapio->setFixedSize(180, 180);
    imgQrCodeCardapio->setCursor(Qt::PointingHandCursor);
    imgQrCodeCardapio->installEventFilter(this);
    l->addWidget(new QLabel(QStringLiteral("Endereço do Cardápio Digital"), g), r, 0);
    l->addWidget(edtURLCardapioDigital, r, 1);
    l->addWidget(imgQrCodeCardapio, r + 1, 1);
    (void)pagina;
}

void TfrmConfiguracao::extrasMonitor(QWidget* pagina) {
    QGroupBox* g = grupo(tsWhatsApp, QStringLiteral("Monitor de Preparo"));
    auto* l = static_cast<QGridLayout*>(g->layout());
    edtURLMonitorPreparo = new QLabel(g);
    edtURLMonitorPreparo->setObjectName(QStringLiteral("edtURLMonitorPreparo"));
    // Lets the user select and copy the address with the mouse, since a plain label would not
    // allow it.
    edtURLMonitorPreparo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->addWidget(new QLabel(QStringLiteral("Endereço do Monitor de Preparo"), g), 0, 0);
    l->addWidget(edtURLMonitorPreparo, 0, 1);
    (void)pagina;
}

// Reacts to a released mouse button on the watched labels and still passes the event to the base
// class, so nothing is swallowed.
bool TfrmConfiguracao::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease) {
        if (o == imgQrCode) imgQrCodeClick();
        else if (o == imgQrCodeCardapio || o == edtURLCardapioDigital) cxImage2Click();
    }
    return ui::TfrmPadrao::eventFilter(o, e);
}

int TfrmConfiguracao::PaginaAtiva() const { return pcPrincipal->currentIndex(); }

// Keeps three things in step: the visible page, m_dados.paginaAtiva and the highlighted tree node.
// Page numbers out of range are ignored.
void TfrmConfiguracao::SetPaginaAtiva(int pagina) {
    if (pagina < 0 || pagina >= QuantidadePaginas) return;
    pcPrincipal->setCurrentIndex(pagina);
    m_dados.paginaAtiva = pagina;
    const int no = NoDaPagina(pagina);
    QTreeWidgetItemIterator it(tvMenu);
    // The iterator walks the tree from top to bottom, and k counts headings as well as leaves: the
    // first heading is 0 and its first leaf 1. Setting the current item does not emit itemClicked,
    // so tvMenuClick is not triggered again.
    for (int k = 0; *it; ++it, ++k)
        if (k == no) tvMenu->setCurrentItem(*it);
}

// Returns the scroll area, not the content widget inside it; a number out of range gives null.
QWidget* TfrmConfiguracao::Pagina(int pagina) const { return pcPrincipal->widget(pagina); }
QWidget* TfrmConfiguracao::Controle(const QString& nome) const { return m_controles.value(nome); }

void TfrmConfiguracao::tvMenuClick() {
    QTreeWidgetItem* it = tvMenu->currentItem();
    if (!it || !it->parent()) return;  // a group changes nothing
    SetPaginaAtiva(it->data(0, Qt::UserRole).toInt());
}

// Copies each registered control into m_dados.valores, with the type taken from the widget class
// and, for combo boxes and line edits, from the catalogue item. A control without a catalogue item
// is still read, as plain text where the type would matter.
void TfrmConfiguracao::LeControles() {
    for (auto it = m_controles.constBegin(); it != m_controles.constEnd(); ++it) {
        const TItemConfiguracao* i = TCatalogoConfiguracao::Item(it.key());
        QWidget* w = it.value();
        QVariant v;
        // The radio group is found with dynamic_cast because its class has no Q_OBJECT macro,
        // which qobject_cast needs.
        if (auto* c = qobject_cast<QCheckBox*>(w)) v = c->isChecked();
        else if (auto* r = dynamic_cast<TRadioGrupo*>(w)) v = r->Indice();
        else if (auto* s = qobject_cast<QSpinBox*>(w)) v = s->value();
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) v = m->toPlainText();
        else if (auto* cb = qobject_cast<QComboBox*>(w)) {
            // Combo boxes yield four kinds of value: a bool for yes or no, the index for index
            // lists, the stored data where the list has separate values, and otherwise the visible
            // text.
            if (i && i->tipo == T::SimNao) v = cb->currentIndex() == 0;
            else if (i && i->tipo == T::ListaIndice) v = cb->currentIndex();
            else if (i && (!i->valores.isEmpty() || !i->consultaLista.isEmpty())) v = cb->currentData().toString();
            else v = cb->currentText();
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (i && i->tipo == T::Decimal) v = DecimalDoTexto(e->text());
            else v = e->text();
        }
        // A widget of a kind not covered above leaves v invalid, and the value already in m_dados
        // stays as it was.
        if (v.isValid()) m_dados.valores.insert(it.key(), v);
    }
    m_dados.paginaAtiva = PaginaAtiva();
}

// The reverse of LeControles and bound to the same type rules: a change to one of them needs the
// same change in the other.
void TfrmConfiguracao::PoeControles() {
    for (auto it = m_controles.constBegin(); it != m_controles.constEnd(); ++it) {
        // Controls without a value in m_dados keep what they show instead of being cleared.
        if (!m_dados.valores.contains(it.key())) continue;
        const TItemConfiguracao* i = TCatalogoConfiguracao::Item(it.key());
        const QVariant v = m_dados.valores.value(it.key());
        QWidget* w = it.value();
        // Blocks the control's own signals during the fill so that change handlers do not run on
        // half-loaded data. Handlers whose effect is needed afterwards have to be called by hand,
        // as Carrega does.
        const QSignalBlocker bloqueio(w);
        if (auto* c = qobject_cast<QCheckBox*>(w)) c->setChecked(v.toBool());
        else if (auto* r = dynamic_cast<TRadioGrupo*>(w)) r->SetIndice(v.toInt());
        else if (auto* s = qobject_cast<QSpinBox*>(w)) s->setValue(v.toInt());
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->setPlainText(v.toString());
        else if (auto* cb = qobject_cast<QComboBox*>(w)) {
            // An index at or past the end of the list, or a value the list does not contain,
            // leaves the combo box with no selection: index 5 in a list of 3 becomes -1.
            if (i && i->tipo == T::SimNao) cb->setCurrentIndex(v.toBool() ? 0 : 1);
            else if (i && i->tipo == T::ListaIndice) cb->setCurrentIndex(v.toInt() < cb->count() ? v.toInt() : -1);
            else if (i && (!i->valores.isEmpty() || !i->consultaLista.isEmpty())) cb->setCurrentIndex(cb->findData(v.toString()));
            else cb->setCurrentIndex(cb->findText(v.toString()));
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setText(i && i->tipo == T::Decimal ? TextoDecimal(v.toDouble(), i->casas) : v.toString());
        }
    }
}

void TfrmConfiguracao::PrimeiraExibicao() {
    // Loads on the first showing only. The flag is set after the load call returns, so a load that
    // throws leaves it false.
    if (!m_carregado) ui::ExecutaManipulador([this] { Carrega(); });
}

// Loads the data, fills the controls, and then applies what depends on them. Each later step
// builds on the earlier one: the labels and QR codes need the loaded state, and the enabling rules
// need the filled controls.
void TfrmConfiguracao::Carrega() {
    TDialogMessage::ShowWaitMessage(QStringLiteral("Carregando Parâmetros ..."), [this] {
        m_dados.Carrega();
    });
    m_carregado = true;
    PoeControles();
    const TEstadoConfiguracao& e = m_dados.estado;
    lblUltimoEnvio->setText(e.ultimoEnvio);
    lblVersaoEXE->setText(e.versao);
    lblDataAtualizacao->setText(e.dataAtualizacao);
    lblReleases->setText(e.textoReleases);
    linkReleases->setVisible(e.linkReleasesVisivel);
    btnManutencaoBanco->setEnabled(e.manutencaoHabilitada);
    edtURLCardapioDigital->setText(e.enderecoCardapio);
    edtURLMonitorPreparo->setText(e.enderecoMonitor);
    if (auto* ip = qobject_cast<QLineEdit*>(Controle(QStringLiteral("edtIPComanda")))) ip->setReadOnly(!e.enderecoMobileEditavel);
    AtualizaQrCodes();
    // These five handlers normally follow user actions; since the fill was silent, they run here
    // once to bring enabled fields, labels and group visibility in line with the loaded values.
    rgTipoCouvertMesaClick();
    rgTipoCouvertComandaClick();
    edMobileChange();
    ckFechamentoCaixaEmailClick();
    ckUtilizaIDChamadaClick();
    // required markers
    QList<QLabel*> obrigatorios;
    for (const char* c : {"RAZAO_SOCIAL", "CNPJ", "cbTipo"})
        if (QLabel* l = m_rotulos.value(QString::fromLatin1(c))) obrigatorios.append(l);
    // Looks for the marker label of the first required field, so that loading again does not put a
    // second set of markers beside the labels.
    if (!findChild<QLabel*>(QStringLiteral("lblRAZAO_SOCIALObrigatorio"))) Campo_Obrigatorio(obrigatorios);
    for (const TFerramenta& f : aposCarga()) f(*this);
    // The controls are read back after the registered actions, so FixaCarregados works from the
    // values as the screen holds them, with decimals formatted and unmatched list entries empty,
    // and not from the raw loaded ones.
    LeControles();
    m_dados.FixaCarregados();
    if (m_tabVisivel >= 0) SetPaginaAtiva(m_tabVisivel);
    else SetPaginaAtiva(pgGeral);
}

// Saves what is on screen. When Grava refuses, m_dados.foco names the control to correct; the
// window moves to its page, gives it the focus and leaves the user's input untouched.
void TfrmConfiguracao::btConfirmarClick() {
    LeControles();
    bool gravou = false;
    TDialogMessage::ShowWaitMessage(QStringLiteral("Gravando Parâmetros ..."), [&] { gravou = m_dados.Grava(); });
    if (!gravou) {
        if (QWidget* w = Controle(m_dados.foco)) {
            // A control does not know its page, so the page is found by testing which one contains
            // the widget. The page has to be shown before the focus is set on it.
            for (int p = 0; p < QuantidadePaginas; ++p)
                if (Pagina(p)->isAncestorOf(w)) SetPaginaAtiva(p);
            w->setFocus();
        }
        return;
    }
    // Shown again after a successful save, in case Grava changed values in m_dados.
    PoeControles();
}

void TfrmConfiguracao::btCancelarClick() { reject(); }

// Triggers a tool by name and tells whether one was found. A registered tool wins over a button,
// and a button over a menu action of the same name. True means found, not carried out: Qt ignores
// click and trigger on a disabled button or action.
bool TfrmConfiguracao::Aciona(const QString& nome) {
    if (const auto it = ferramentas().constFind(nome); it != ferramentas().constEnd()) {
        (*it)(*this);
        return true;
    }
    if (auto* b = findChild<QAbstractButton*>(nome)) {
        b->click();
        return true;
    }
    if (auto* a = findChild<QAction*>(nome)) {
        a->trigger();
        return true;
    }
    return false;
}

// Switches a cover charge between prices by gender and a single price. Index 0, or -1 when nothing
// is chosen, enables the female field and labels the other one "Masculino"; index 1 disables the
// female field and relabels the male one as "Por Mesa" or "Por Comanda", so that field then
// carries the single price.
void TfrmConfiguracao::couvert(const char* radio, const char* fem, const char* masc, const QString& outro) {
    auto* r = dynamic_cast<TRadioGrupo*>(Controle(QString::fromLatin1(radio)));
    if (!r) return;
    const bool genero = r->Indice() <= 0;
    if (QWidget* f = Controle(QString::fromLatin1(fem))) f->setEnabled(genero);
    if (QLabel* lf = m_rotulos.value(QString::fromLatin1(fem))) lf->setEnabled(genero);
    if (QLabel* lm = m_rotulos.value(QString::fromLatin1(masc))) lm->setText(genero ? QStringLiteral("Masculino") : outro);
}

void TfrmConfiguracao::rgTipoCouvertMesaClick() { couvert("rgTipoCouvertMesa", "edValorCouvertFem", "edValorCouvertMasc", QStringLiteral("Por Mesa")); }
void TfrmConfiguracao::rgTipoCouvertComandaClick() {
    couvert("rgTipoCouvertComanda", "edValorCouvertFemComanda", "edValorCouvertMascComanda", QStringLiteral("Por Comanda"));
}

void TfrmConfiguracao::edMobileChange() {
    auto* c = qobject_cast<QComboBox*>(Controle(QStringLiteral("edMobile")));
    // The key has to match the page and title used in extrasMobile to the letter; a renamed group
    // would no longer be found and would stay visible.
    if (QGroupBox* g = m_grupos.value(QString::number(tsMobile) + QStringLiteral("|Configurações Mobile")))
        g->setVisible(c && c->currentIndex() == 0);
}

void TfrmConfiguracao::ckFechamentoCaixaEmailClick() {
    auto* c = qobject_cast<QCheckBox*>(Controle(QStringLiteral("ckFechamentoCaixaEmail")));
    // The address field is only disabled, so its text is kept and still read by LeControles.
    if (QWidget* e = Controle(QStringLiteral("edEmailFechamentoCaixa"))) e->setEnabled(c && c->isChecked());
}

void TfrmConfiguracao::ckUtilizaIDChamadaClick() {
    auto* c = qobject_cast<QCheckBox*>(Controle(QStringLiteral("ckUtilizaIDChamada")));
    // The controls without a separate label have no entry in m_rotulos and are skipped there by
    // the null check.
    for (const char* n : {"edPortaIDChamada", "cbBaudIDChamada", "cbDatabIDChamada", "cbStopIDChamada", "cbParidadeIDChamada",
                          "cbFlowcontrolIDChamada", "CKIGNORADDDIDCHAMADA", "ckbExibirJanelaAlerta"}) {
        if (QWidget* w = Controle(QString::fromLatin1(n))) w->setEnabled(c && c->isChecked());
        if (QLabel* l = m_rotulos.value(QString::fromLatin1(n))) l->setEnabled(c && c->isChecked());
    }
}

void TfrmConfiguracao::N5Click() {
    // The permission is recorded in m_dados.estado as well as on the field, so data and screen
    // agree on whether the address may be edited.
    m_dados.estado.enderecoMobileEditavel = true;
    if (auto* ip = qobject_cast<QLineEdit*>(Controle(QStringLiteral("edtIPComanda")))) {
        ip->setReadOnly(false);
        ip->setFocus();
    }
}

// Draws the code in two steps: an image with one pixel per module, then an enlarged copy on a
// white canvas. No smoothing is requested, so the module edges stay sharp. For example, with 29
// modules and a side of 174 each module covers 6 by 6 pixels.
QPixmap TfrmConfiguracao::QrCodeToCanvas(int AWidth, int AHeight, const QString& ATexto) {
    const TMatrizQr m = CodificaQr(ATexto);
    QImage bmp(m.n, m.n, QImage::Format_RGB32);
    for (int y = 0; y < m.n; ++y)
        for (int x = 0; x < m.n; ++x) bmp.setPixel(x, y, m.Escuro(x, y) ? 0xFF000000u : 0xFFFFFFFFu);
    QPixmap tela(AWidth, AHeight);
    tela.fill(Qt::white);
    QPainter p(&tela);
    const int lado = LadoQr(AWidth, AHeight, m.n);
    // The code is drawn from the top left corner, and what the square does not cover stays white.
    p.drawImage(QRect(0, 0, lado, lado), bmp);
    return tela;
}

void TfrmConfiguracao::AtualizaQrCodes() {
    // The address field's signal is connected while the pages are still being built, so either
    // image may not exist yet.
    if (!imgQrCode || !imgQrCodeCardapio) return;
    auto* ip = qobject_cast<QLineEdit*>(Controle(QStringLiteral("edtIPComanda")));
    try {
        // An empty address clears the picture, otherwise the code would hold nothing but the
        // scheme.
        if (ip && !ip->text().isEmpty())
            imgQrCode->setPixmap(QrCodeToCanvas(imgQrCode->width(), imgQrCode->height(), QStringLiteral("http://") + ip->text()));
        else
            imgQrCode->clear();
        if (!edtURLCardapioDigital->text().isEmpty())
            imgQrCodeCardapio->setPixmap(QrCodeToCanvas(imgQrCodeCardapio->width(), imgQrCodeCardapio->height(), edtURLCardapioDigital->text()));
    } catch (const Exception&) {
        imgQrCode->clear();  // an address too long for a code shows none
    }
}

void TfrmConfiguracao::abreEndereco(const QString& url) { QDesktopServices::openUrl(QUrl(url)); }

void TfrmConfiguracao::imgQrCodeClick() {
    // The field holds the address without its scheme, so the same prefix is added here as in the
    // QR code.
    if (auto* ip = qobject_cast<QLineEdit*>(Controle(QStringLiteral("edtIPComanda")))) abreEndereco(QStringLiteral("http://") + ip->text());
}
void TfrmConfiguracao::cxImage2Click() { abreEndereco(edtURLCardapioDigital->text()); }
void TfrmConfiguracao::linkReleasesLinkClick() { abreEndereco(m_dados.estado.enderecoReleases); }

void TfrmConfiguracao::L1Click() { TManutencaoBanco::Executa(TManutencaoBanco::TTipo::Limpeza); }
void TfrmConfiguracao::R1Click() { TManutencaoBanco::Executa(TManutencaoBanco::TTipo::Reindexacao); }

void TfrmConfiguracao::testaImpressora(const QString& impressora, const QString& local) {
    TCadastroImpressoras::testaImpressora(impressora, local);
}

}  // namespace zunfo::admin

// ---- company data, lookups and e-mail ----
namespace zunfo::admin {

// Reads the screen first because PoeControles rewrites every control that has a value; without
// this, edits not yet saved would be lost to the older data. The download itself changes only
// m_dados.
void TfrmConfiguracao::btnBaixarDadosEmpresaClick() {
    LeControles();
    TDadosEmpresaServidor::Baixa(m_dados);
    PoeControles();
}

void TfrmConfiguracao::acBuscaCEPExecute() {
    if (m_dados.empresa.isEmpty()) return;  // the company row is not open
    if (QWidget* w = Controle(QStringLiteral("edCEP"))) w->setFocus();
    ui::TfrmBuscaRegistro busca(this,
                                QStringLiteral(" SELECT CEP.CEP_001, CEP.CEP_002, CEP.CEP_004, CEP.CEP_003,   CID.CID_002, EST.EST_003, "
                                               "PAI.PAI_002  FROM CEPS CEP  LEFT OUTER JOIN CIDADES CID ON (CID.CID_001 = CEP.CID_001)  "
                                               "LEFT OUTER JOIN ESTADOS EST ON (EST.EST_001 = CID.EST_001)  LEFT OUTER JOIN PAISES PAI ON "
                                               "(PAI.PAI_001 = EST.PAI_001)"),
                                {1, 2, 3, 4, 5, 6},
                                {QStringLiteral("CEP"), QStringLiteral("Endereço"), QStringLiteral("Bairro"), QStringLiteral("Cidade"),
                                 QStringLiteral("Estado"), QStringLiteral("Pais")},
                                1, 0, QString(), 0, 0, false);
    busca.exec();
    // A Tag other than 1 means that no record was chosen, and nothing is changed.
    if (busca.Tag != 1) return;
    LeControles();
    // The chosen value goes through m_dados and not straight into the field, so data and screen
    // stay equal after PoeControles.
    m_dados.SetValor(QStringLiteral("edCEP"), busca.valor_retorno.toString());
    PoeControles();
}

void TfrmConfiguracao::acBuscaCidadeExecute() {
    if (m_dados.empresa.isEmpty()) return;
    if (QWidget* w = Controle(QStringLiteral("edCEP"))) w->setFocus();
    ui::TfrmBuscaRegistro busca(this,
                                QStringLiteral(" SELECT CID.CID_001, CID.CID_002, EST.EST_003, PAI.PAI_002  FROM CIDADES CID  LEFT OUTER "
                                               "JOIN ESTADOS EST ON (EST.EST_001 = CID.EST_001)  LEFT OUTER JOIN PAISES PAI ON "
                                               "(PAI.PAI_001 = EST.PAI_001)"),
                                {1, 2, 3}, {QStringLiteral("Cidade"), QStringLiteral("Estado"), QStringLiteral("Pais")}, 0, 0, QString(),
                                0, 0, false);
    busca.exec();
    if (busca.Tag != 1) return;
    LeControles();
    // The search returns the city's id, which is stored as ID_CIDADE and then used to look up the
    // names.
    const int id = busca.valor_retorno.toInt();
    m_dados.SetValor(QStringLiteral("ID_CIDADE"), id);
    // the names beside the city follow the chosen one
    QSqlQuery q(MainDatabase());
    q.prepare(QStringLiteral("SELECT cid.cid_002, est.est_003, pai.pai_002 FROM cidades cid LEFT OUTER JOIN estados est ON "
                             "(est.est_001 = cid.est_001) LEFT OUTER JOIN paises pai ON (pai.pai_001 = est.pai_001) WHERE cid.cid_001 = :id"));
    q.bindValue(QStringLiteral(":id"), id);
    // The outer joins still return the city when its state or country is missing, and those names
    // become empty. If no row comes back, the names already shown stay.
    if (q.exec() && q.next()) {
        m_dados.SetValor(QStringLiteral("CIDADE"), q.value(0).toString());
        m_dados.SetValor(QStringLiteral("UF"), q.value(1).toString());
        m_dados.SetValor(QStringLiteral("PAIS"), q.value(2).toString());
    }
    PoeControles();
}

void TfrmConfiguracao::AdvGlowButton16Click() {
    // Same cycle as the company download: screen to data, change the data, data to screen.
    LeControles();
    AtualizaContaSmtp(m_dados);
    PoeControles();
}

void TfrmConfiguracao::btnTestarEmailClick() {
    // Read first so the test uses the settings on screen, including those not saved yet.
    LeControles();
    // The callback can arrive after the window is closed; the QPointer becomes null in that case
    // and the late status is dropped.
    QPointer<TfrmConfiguracao> eu(this);
    TEmailTeste::Envia(m_dados, [eu](int status, const QString& erro) {
        // Queued on the application object, so the work runs in the GUI thread whatever thread
        // reports the status, and the context object still exists when the window does not.
        QMetaObject::invokeMethod(qApp, [eu, status, erro] {
            if (!eu) return;
            eu->ZOReMailMailProcess(status);
            if (status == pmsError) {
                // Set after ZOReMailMailProcess, so on an error this text replaces the general
                // status text.
                eu->lblStatus->setText(QStringLiteral("Falha no envio do e-mail."));
                TDialog::Danger(QStringLiteral("ERRO"), erro);
            }
        }, Qt::QueuedConnection);
    });
}

void TfrmConfiguracao::ZOReMailMailProcess(int status) {
    const QString texto = TextoStatusEnvio(status);
    // A status without a text of its own leaves the previous message on the label and opens no
    // dialog.
    if (texto.isEmpty()) return;
    lblStatus->setText(texto);
    if (status == pmsDone) TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("E-mail enviado com sucesso !"));
}

}  // namespace zunfo::admin
