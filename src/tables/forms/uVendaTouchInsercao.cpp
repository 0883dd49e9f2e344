/*
 * Runs a touch dialog that collects order lines for one sale into an in-memory batch and writes
 * them together on confirmation. LancaItens settles the waiter, opens the dialog and reports
 * through Tag whether it was confirmed. Inside, a category tap or a code search fills m_produtos,
 * ProdutoClick picks an entry and sets its quantity, and btnGravarProdutoClick turns entry,
 * quantity, note and add-ons into a line of m_lote. The quantity lives both as text in
 * edtQuantidade and as the optional m_quantidade, which leQuantidade must refresh after each
 * change of the text. Lists are replaced before their grids get a new total, because the tile
 * painters index straight into those vectors.
 */
#include "tables/forms/uVendaTouchInsercao.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uConfiguracaoXML.h"
#include "core/uContaCliente.h"
#include "core/uPaths.h"
#include "core/uServicosMenu.h"
#include "core/ufrmAvisoSistema.h"
#include "sales/uBalancaVenda.h"
#include "tables/forms/uGradeTiles.h"
#include "tables/forms/uTelasControleMesa.h"
#include "tables/forms/uVendaTouchAbertura.h"
#include "tables/uProdutoTouchDados.h"
#include "ui/uTecladoTouch.h"
#include "ui/uWidgetParts.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zunfo::mesas {

using Dialog::Sistema::TDialog;

namespace {

const QString kAtencao = QStringLiteral("Atenção");

// The label has no parent here; the layout it is added to hands it to the dialog. The size is
// relative to the default font, so headings follow the application font.
QLabel* titulo(const QString& texto) {
    auto* l = new QLabel(texto);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 1);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: white;"));
    return l;
}

// NoFocus keeps a tap from taking the cursor out of the field being filled, and TeclaQuantidade
// depends on that because it asks whether edtQuantidade has the focus. Switching autoDefault off
// stops QDialog from choosing one of these buttons as the target of Enter. A null cor leaves the
// default style.
QPushButton* botao(const QString& nome, const QString& texto, int largura, int altura, const char* cor = nullptr) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nome);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    b->setMinimumSize(largura, altura);
    QFont f = b->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    b->setFont(f);
    if (cor) b->setStyleSheet(QString::fromLatin1(cor));
    return b;
}

// The 44-pixel height and the larger bold font make the field usable by finger; the code and
// quantity fields share it so that they look alike.
QLineEdit* campo(const QString& nome) {
    auto* e = new QLineEdit;
    e->setObjectName(nome);
    e->setMinimumHeight(44);
    QFont f = e->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    e->setFont(f);
    return e;
}

// The category's picture when it is set to show one and the file is there.
QString imagemCategoria(const TCategoriaInsercao& c) {
    // An empty result means "no icon", and the category painter then sets the text alone.
    if (!c.ExibirIcone || c.ArquivoImg.trimmed().isEmpty()) return {};
    QString a = c.ArquivoImg.trimmed();
    // Stored paths may use backslashes, which only Windows treats as separators; with forward
    // slashes QFileInfo can split off the file name on other platforms too.
    a.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // An absolute path is tried as it stands, with no second attempt in the program folder when
    // the file is absent.
    if (QFileInfo(a).isAbsolute()) return QFile::exists(a) ? a : QString();
    // A relative path is tried first under the program folder, then by bare file name in the
    // category image folder: "img\suco.png" is looked for as "img/suco.png" and then as
    // "Imagens/categoria/suco.png". The first existing file wins.
    for (const QString& k : {Paths::InProgramFolder(a),
                             Paths::InProgramFolder(QStringLiteral("Imagens/categoria/") + QFileInfo(a).fileName())})
        if (QFile::exists(k)) return k;
    return {};
}

QString dinheiro(double v) { return FormataMoeda(v); }

}  // namespace

// ---- the board's action ----

std::function<int(QWidget*)>& TfrmVendaTouchInsercao::EscolheGarcom() {
    // The function object is static and returned by reference, so assigning to it replaces the
    // waiter prompt for the whole process. Whatever replaces it must keep the contract: the
    // waiter's id, or 0 when nobody was chosen.
    static std::function<int(QWidget*)> f = [](QWidget* dono) {
        TfrmVendaTouchAbertura a(dono, true, QString());
        a.exec();
        return a.Tag == 1 ? a.id_garcom : 0;
    };
    return f;
}

std::function<void(TfrmVendaTouchInsercao&)>& TfrmVendaTouchInsercao::Executa() {
    // This step is replaceable so the dialog can be driven without a modal loop. LancaItens reads
    // Tag afterwards and ignores the result of exec(), so a replacement has to finish through the
    // confirm or cancel handlers.
    static std::function<void(TfrmVendaTouchInsercao&)> f = [](TfrmVendaTouchInsercao& d) { d.exec(); };
    return f;
}

// Returns true only when the dialog ended with Tag 1. A waiter id passed in by the caller is used
// as it is, without a prompt, even when exige_garcom is set.
bool TfrmVendaTouchInsercao::LancaItens(QWidget* owner, int id_venda, int id_garcom, bool exige_garcom, bool agrupa) {
    int garcom = id_garcom;
    if (exige_garcom && garcom == 0) {
        try {
            garcom = EscolheGarcom()(owner);
        } catch (const EAbort&) {
            // The waiter dialog's constructor raises the silent abort when there are no waiters,
            // after showing its own message. Here that counts as "nobody chosen", so the call ends
            // quietly with false.
            garcom = 0;
        }
        if (garcom == 0) return false;
    }
    // Reached with 0 only when no waiter was demanded; the id is then looked up from the sale
    // itself. An exception from this lookup goes on to the caller.
    if (garcom == 0) garcom = TInsercaoTouch::doGarcomAbertura(id_venda);
    TfrmVendaTouchInsercao d(owner, id_venda, garcom);
    // Both flags must be set before the dialog runs, since btnConfirmarClick reads them to decide
    // whether to write the batch and whether to group equal items.
    d.bGravaAoConfirmar = true;
    d.bAgruparItensIguais = agrupa;
    Executa()(d);
    return d.Tag == 1;
}

// ---- the dialog ----

TfrmVendaTouchInsercao::TfrmVendaTouchInsercao(QWidget* owner, int aIdVenda, int aIdGarcom)
    : QDialog(owner), id_venda(aIdVenda), id_garcom(aIdGarcom) {
    setObjectName(QStringLiteral("frmVendaTouchInsercao"));
    setWindowTitle(QStringLiteral("Inserir Itens"));
    setStyleSheet(QStringLiteral("QDialog#frmVendaTouchInsercao { background: #2D3E50; }"));
    // The size chooser and the scale reader are members rather than direct calls, so a caller can
    // exchange them after construction. ProdutoClick also copes with either being empty.
    EscolheTamanho = [](QWidget* dono, int id) { return TTelasControleMesa::Tamanho(dono, id); };
    LePeso = [](int t) { return TInsercaoTouch::doLePeso(t); };
    // Everything below writes to widgets that criaTela creates, so it has to come first.
    criaTela();
    ui::PreencheTela(this);

    // One block covers all three reads: if the categories fail, the two labels stay blank as well.
    // The dialog still opens, and products can still be searched by code.
    try {
        m_categorias = TInsercaoTouch::doCategorias();
        lblLocal->setText(TInsercaoTouch::doLocalVenda(id_venda));
        lblGarcom->setText(TInsercaoTouch::doNomeGarcom(id_garcom));
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    // The total is set after m_categorias is filled, because the painter uses the tile number as
    // an index into it.
    grdCategorias->SetTotal(int(m_categorias.size()));
    grdProdutos->SetTotal(0);
    // No category is selected yet, so the add-on menu starts with what category 0 yields.
    carregaOpcionais(0);
    pintaLote();

    const QString xml = TServicosMenu::ArquivoCFG();
    bUtilizaBalanca = LerBooleanXML(QStringLiteral("CKUTILIZABALANCA"), xml);
    try {
        iTimeOutBalanca = LerIntegerXML(QStringLiteral("EDBALANCATIMEOUT"), xml);
    } catch (const Exception&) {
        // A timeout that cannot be read does not disable the scale; LePeso is then called with 0.
        iTimeOutBalanca = 0;
    }
    if (bUtilizaBalanca) {
        try {
            TBalancaVenda::doConfiguraBalanca();
        } catch (const Exception& e) {
            // The dialog still takes typed quantities.
            bUtilizaBalanca = false;
            TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Erro ao configurar a balança:\r\n") + e.message());
        }
    }
    edtCodigo->setFocus();
}

// Builds the widgets, wires their signals and fills in no data. Widgets are created without a
// parent and get one when their layout is attached to the dialog, so nothing here needs an
// explicit delete.
void TfrmVendaTouchInsercao::criaTela() {
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(6, 4, 6, 6);
    raiz->setSpacing(4);

    // Where and who.
    auto* topo = new QHBoxLayout;
    lblLocal = titulo(QString());
    lblLocal->setObjectName(QStringLiteral("lblLocal"));
    lblGarcom = titulo(QString());
    lblGarcom->setObjectName(QStringLiteral("lblGarcom"));
    lblGarcom->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    topo->addWidget(lblLocal, 1);
    topo->addWidget(lblGarcom, 1);
    raiz->addLayout(topo);

    auto* corpo = new QHBoxLayout;
    corpo->setSpacing(8);
    raiz->addLayout(corpo, 1);

    // Left: categories and products.
    auto* esquerda = new QVBoxLayout;
    esquerda->setSpacing(3);
    // Puts a heading, the grid's own paging buttons and the grid into the left column. It captures
    // locals by reference, so it must not be kept beyond this method.
    const auto cabecalho = [&](const QString& texto, TGradeTiles* g) {
        auto* l = new QHBoxLayout;
        l->addWidget(titulo(texto), 1);
        l->addWidget(g->Anterior());
        l->addWidget(g->Proximo());
        g->Anterior()->setMinimumHeight(44);
        g->Proximo()->setMinimumHeight(44);
        esquerda->addLayout(l);
        esquerda->addWidget(g);
    };
    grdCategorias = new TGradeTiles(QStringLiteral("btnCategoria"), kColunas, kLinhasCategorias, 125, 66,
                                    QStringLiteral("btnCategoriaAnterior"), QStringLiteral("btnCategoriaProxima"));
    grdCategorias->setObjectName(QStringLiteral("grdCategorias"));
    grdCategorias->SetPasso(kPasso);
    // The grid calls this for each tile it paints, with k as the position in the whole list. There
    // is no range check, so the total given to SetTotal must never exceed the size of
    // m_categorias.
    grdCategorias->SetPintor([this](QPushButton* b, int k) {
        const TCategoriaInsercao& c = m_categorias[std::size_t(k)];
        b->setText(TextoTileDuasLinhas(c.Descricao));
        const QString img = imagemCategoria(c);
        if (!img.isEmpty()) {
            b->setIcon(QIcon(img));
            b->setIconSize(QSize(32, 32));
        }
        b->setChecked(k == m_categoriaAtual);
    });
    cabecalho(QStringLiteral("CATEGORIAS"), grdCategorias);
    grdProdutos = new TGradeTiles(QStringLiteral("btnProduto"), kColunas, kLinhasProdutos, 124, 56,
                                  QStringLiteral("btnProdutoAnterior"), QStringLiteral("btnProdutoProximo"));
    grdProdutos->setObjectName(QStringLiteral("grdProdutos"));
    grdProdutos->SetPasso(kPasso);
    grdProdutos->SetPintor([this](QPushButton* b, int k) {
        const TProdutoInsercao& p = m_produtos[std::size_t(k)];
        // The caption is cut to 60 characters to fit the tile, and the tooltip keeps the full
        // description.
        b->setText(TextoTileDuasLinhas(p.Descricao.left(60), 14));
        b->setToolTip(p.Descricao);
        b->setChecked(k == m_produtoAtual);
    });
    cabecalho(QStringLiteral("PRODUTOS"), grdProdutos);
    esquerda->addStretch(1);
    // A layout has no width limits of its own, so the column is wrapped in a widget that can be
    // held between 400 and 520 pixels. The stretch factors 4 and 6 share out the rest.
    auto* painelEsquerda = new QWidget;
    painelEsquerda->setLayout(esquerda);
    painelEsquerda->setMinimumWidth(400);
    painelEsquerda->setMaximumWidth(520);
    corpo->addWidget(painelEsquerda, 4);
    connect(grdCategorias, &TGradeTiles::Clicado, this, &TfrmVendaTouchInsercao::CategoriaClick);
    connect(grdProdutos, &TGradeTiles::Clicado, this, &TfrmVendaTouchInsercao::ProdutoClick);

    // Right: code, quantity, note, batch.
    auto* direita = new QVBoxLayout;
    direita->setSpacing(4);
    corpo->addLayout(direita, 6);

    auto* linhaCampos = new QHBoxLayout;
    linhaCampos->setSpacing(10);
    auto* codigo = new QVBoxLayout;
    codigo->setSpacing(3);
    codigo->addWidget(titulo(QStringLiteral("CÓDIGO")));
    auto* linhaCodigo = new QHBoxLayout;
    edtCodigo = campo(QStringLiteral("edtCodigo"));
    btnBuscar = botao(QStringLiteral("btnBuscar"), QStringLiteral("Buscar"), 76, 44);
    btnLimparCodigo = botao(QStringLiteral("btnLimparCodigo"), QStringLiteral("Limpar"), 70, 44);
    linhaCodigo->addWidget(edtCodigo, 1);
    codigo->addLayout(linhaCodigo);
    auto* botoesCodigo = new QHBoxLayout;
    botoesCodigo->addWidget(btnBuscar);
    botoesCodigo->addWidget(btnLimparCodigo);
    codigo->addLayout(botoesCodigo);
    pnDigitosCodigo = new ui::TTecladoTouch({{"1", "2", "3", "4", "5"}, {"6", "7", "8", "9", "0"}},
                                            QStringLiteral("btnCodigo"), 44);
    pnDigitosCodigo->setObjectName(QStringLiteral("pnDigitosCodigo"));
    codigo->addWidget(pnDigitosCodigo);
    linhaCampos->addLayout(codigo, 4);
    linhaCampos->addWidget(criaQuantidade(), 5);
    direita->addLayout(linhaCampos);
    connect(btnBuscar, &QPushButton::clicked, this, &TfrmVendaTouchInsercao::btnBuscarClick);
    // Enter in the code field runs the same search as the button, which also suits a scanner that
    // ends its input with Enter.
    connect(edtCodigo, &QLineEdit::returnPressed, this, &TfrmVendaTouchInsercao::btnBuscarClick);
    connect(btnLimparCodigo, &QPushButton::clicked, this, [this] {
        edtCodigo->clear();
        edtCodigo->setFocus();
    });

    // The note and its keyboard.
    auto* linhaObs = new QHBoxLayout;
    linhaObs->addWidget(titulo(QStringLiteral("OBSERVAÇÕES")), 1);
    btnLimparObservacao = botao(QStringLiteral("btnLimparObservacao"), QStringLiteral("LIMPAR"), 90, 44);
    linhaObs->addWidget(btnLimparObservacao);
    direita->addLayout(linhaObs);
    mmoObservacao = new QPlainTextEdit;
    mmoObservacao->setObjectName(QStringLiteral("mmoObservacao"));
    mmoObservacao->setFixedHeight(46);
    QFont fo = mmoObservacao->font();
    fo.setPointSize(fo.pointSize() + 3);
    mmoObservacao->setFont(fo);
    direita->addWidget(mmoObservacao);
    pnTeclado = new ui::TTecladoTouch({{"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", QStringLiteral("⬅ BACKSPACE")},
                                       {"A", "S", "D", "F", "G", "H", "J", "K", "L", QStringLiteral("Ç"), ";"},
                                       {"Z", "X", "C", "V", "B", "N", "M", ",", ".", QStringLiteral("ESPAÇO")}},
                                      QStringLiteral("btnTecla"), 42);
    pnTeclado->setObjectName(QStringLiteral("pnTeclado"));
    direita->addWidget(pnTeclado);
    connect(btnLimparObservacao, &QPushButton::clicked, mmoObservacao, &QPlainTextEdit::clear);

    // The batch and the dialog's buttons.
    auto* linhaLote = new QHBoxLayout;
    auto* lote = new QVBoxLayout;
    lote->setSpacing(2);
    grdItens = new QTableWidget(0, 6);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->setHorizontalHeaderLabels({QStringLiteral("Produto"), QStringLiteral("Vlr. Unit."), QStringLiteral("Qtde"),
                                         QStringLiteral("Opcionais"), QStringLiteral("Total"), QString()});
    grdItens->verticalHeader()->setVisible(false);
    grdItens->verticalHeader()->setDefaultSectionSize(44);
    grdItens->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The middle columns take the width of their content, the product column absorbs what is left,
    // and the last one is fixed at 48 pixels for the delete button.
    for (int c = 1; c < 5; ++c) grdItens->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    grdItens->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Fixed);
    grdItens->setColumnWidth(5, 48);
    grdItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdItens->setSelectionMode(QAbstractItemView::NoSelection);
    grdItens->setFocusPolicy(Qt::NoFocus);
    grdItens->setMinimumHeight(120);
    // The label is a child of the viewport and belongs to no layout, so it floats over the empty
    // grid and needs its own move and adjustSize. pintaLote shows and hides it.
    lblSemItens = new QLabel(QStringLiteral("Não existem itens"), grdItens->viewport());
    lblSemItens->setObjectName(QStringLiteral("lblSemItens"));
    lblSemItens->setStyleSheet(QStringLiteral("color: #607D8B; font-size: 16px; font-weight: bold;"));
    lblSemItens->move(12, 12);
    lblSemItens->adjustSize();
    lote->addWidget(grdItens, 1);
    lblTotalItens = titulo(QString());
    lblTotalItens->setObjectName(QStringLiteral("lblTotalItens"));
    lblTotalItens->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lote->addWidget(lblTotalItens);
    linhaLote->addLayout(lote, 1);

    auto* acoes = new QVBoxLayout;
    acoes->setSpacing(4);
    btnOpcionais = botao(QStringLiteral("btnOpcionais"), QStringLiteral("Opcionais"), 160, 46);
    mnuOpcionais = new QMenu(btnOpcionais);
    mnuOpcionais->setObjectName(QStringLiteral("mnuOpcionais"));
    mnuOpcionais->setStyleSheet(QStringLiteral("QMenu { font-size: 18px; } QMenu::item { padding: 12px 24px; }"));
    // With a menu attached, a tap on the button opens the menu, so the choice arrives through
    // QMenu::triggered and not through clicked.
    btnOpcionais->setMenu(mnuOpcionais);
    lblOpcionaisEscolhidos = new QLabel;
    lblOpcionaisEscolhidos->setObjectName(QStringLiteral("lblOpcionaisEscolhidos"));
    lblOpcionaisEscolhidos->setStyleSheet(QStringLiteral("color: #FFE082;"));
    lblOpcionaisEscolhidos->setWordWrap(true);
    lblOpcionaisEscolhidos->setMaximumWidth(170);
    btnGravarProduto = botao(QStringLiteral("btnGravarProduto"), QStringLiteral("Gravar Produto"), 160, 52,
                             "QPushButton { background: #1565C0; color: white; }");
    btnConfirmar = botao(QStringLiteral("btnConfirmar"), QStringLiteral("Confirmar"), 160, 52,
                         "QPushButton { background: #2E7D32; color: white; }");
    btnCancelar = botao(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"), 160, 52,
                        "QPushButton { background: #C62828; color: white; }");
    acoes->addWidget(btnOpcionais);
    acoes->addWidget(lblOpcionaisEscolhidos);
    acoes->addWidget(btnGravarProduto);
    acoes->addStretch(1);
    acoes->addWidget(btnConfirmar);
    acoes->addWidget(btnCancelar);
    linhaLote->addLayout(acoes);
    direita->addLayout(linhaLote, 1);

    // Each action carries its add-on id as data, so a single connection on the menu serves every
    // entry, including those added by later reloads.
    connect(mnuOpcionais, &QMenu::triggered, this, [this](QAction* a) { OpcionalClick(a->data().toInt()); });
    connect(btnGravarProduto, &QPushButton::clicked, this, &TfrmVendaTouchInsercao::btnGravarProdutoClick);
    connect(btnConfirmar, &QPushButton::clicked, this, &TfrmVendaTouchInsercao::btnConfirmarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmVendaTouchInsercao::btnCancelarClick);
}

// Builds the quantity field and its keypad. The field starts disabled, because a quantity has no
// meaning until ProdutoClick selects a product.
QWidget* TfrmVendaTouchInsercao::criaQuantidade() {
    auto* painel = new QWidget;
    painel->setObjectName(QStringLiteral("pnQuantidade"));
    auto* v = new QVBoxLayout(painel);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(3);
    v->addWidget(titulo(QStringLiteral("QUANTIDADE")));
    edtQuantidade = campo(QStringLiteral("edtQuantidade"));
    edtQuantidade->setAlignment(Qt::AlignCenter);
    edtQuantidade->setText(TProdutoTouchDados::TextoQuantidade(0));
    edtQuantidade->setEnabled(false);
    v->addWidget(edtQuantidade);
    // textEdited is not emitted for setText, so code that sets the text that way must call
    // leQuantidade itself.
    connect(edtQuantidade, &QLineEdit::textEdited, this, [this] { leQuantidade(); });
    auto* g = new QGridLayout;
    g->setSpacing(3);
    // The caption doubles as the command handed to TeclaQuantidade, so changing a caption here
    // means changing the comparison there. The click handler copies texto because it outlives this
    // method.
    const auto tecla = [&](const QString& nome, const QString& texto, int l, int c) {
        QPushButton* b = botao(nome, texto, 44, 44);
        g->addWidget(b, l, c);
        connect(b, &QPushButton::clicked, this, [this, texto] { TeclaQuantidade(texto); });
        return b;
    };
    for (int d = 0; d <= 9; ++d) {
        // Five keys per row with 0 at the end: 7 gives pos 6, which is row 1, column 1, while 0
        // gives pos 9, which is row 1, column 4.
        const int pos = d == 0 ? 9 : d - 1;  // 1 2 3 4 5 / 6 7 8 9 0
        // The slot is appended first so that btnQtde[d] is always the key of digit d, wherever it
        // sits on screen.
        btnQtde.append(nullptr);
        btnQtde[d] = tecla(QStringLiteral("btnQtde%1").arg(d), QString::number(d), pos / 5, pos % 5);
    }
    btnQtdeVirgula = tecla(QStringLiteral("btnQtdeVirgula"), QStringLiteral(","), 0, 5);
    btnMais = tecla(QStringLiteral("btnMais"), QStringLiteral("+"), 1, 5);
    btnUmMeio = tecla(QStringLiteral("btnUmMeio"), QStringLiteral("1/2"), 2, 0);
    btnUmTerco = tecla(QStringLiteral("btnUmTerco"), QStringLiteral("1/3"), 2, 1);
    btnUmQuarto = tecla(QStringLiteral("btnUmQuarto"), QStringLiteral("1/4"), 2, 2);
    btnMenos = tecla(QStringLiteral("btnMenos"), QStringLiteral("-"), 2, 3);
    btnLimparQuantidade = botao(QStringLiteral("btnLimparQuantidade"), QStringLiteral("Limpar"), 88, 44);
    // Starts in column 4 and spans two columns, filling the row beside the four keys already
    // placed there.
    g->addWidget(btnLimparQuantidade, 2, 4, 1, 2);
    connect(btnLimparQuantidade, &QPushButton::clicked, this, [this] { TeclaQuantidade(QStringLiteral("Limpar")); });
    v->addLayout(g);
    return painel;
}

// QLineEdit lets Enter travel on to the dialog after emitting returnPressed, so it has to be
// stopped here. Escape still reaches QDialog, which rejects the dialog without passing through
// btnCancelarClick, so Tag keeps the value it had.
void TfrmVendaTouchInsercao::keyPressEvent(QKeyEvent* e) {
    // Enter belongs to the code search and the note, never to a default button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(e);
}

// ---- lists ----

void TfrmVendaTouchInsercao::carregaOpcionais(int id_categoria) {
    // Clearing comes before the read, so a failed read cannot leave the previous category's
    // add-ons on offer. Add-ons already picked are held in m_escolhidos and are not affected.
    mnuOpcionais->clear();
    try {
        for (const TOpcionalInsercao& o : TInsercaoTouch::doOpcionaisMenu(id_categoria)) {
            QAction* a = mnuOpcionais->addAction(TInsercaoTouch::TextoOpcional(o));
            a->setData(o.IdOpcional);
            a->setToolTip(o.Descricao);
        }
    } catch (const Exception& e) {
        TfrmAvisoSistema::MensagemStatusModal(ufrmAvisoSistema::TTipoMensagem::tmErro, QStringLiteral("ALERTA"),
                                              QStringLiteral("ERRO AO CARREGAR OPCIONAIS:\r\n") + e.message());
    }
}

void TfrmVendaTouchInsercao::CategoriaClick(int indice) {
    if (indice < 0 || std::size_t(indice) >= m_categorias.size()) return;
    // A category tap and a code search are alternative ways to fill the same list, so a leftover
    // code is removed.
    edtCodigo->clear();
    m_categoriaAtual = indice;
    // The highlight moves before the products are read. If the read fails, the new category stays
    // marked while the earlier product list remains in place.
    grdCategorias->Repinta();
    std::vector<TProdutoInsercao> lista;
    try {
        lista = TInsercaoTouch::doProdutosCategoria(m_categorias[std::size_t(indice)].IdCategoria);
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return;
    }
    // abreProdutos selects the first product at once, so a size prompt or a weighing can happen
    // before the add-on menu is reloaded below.
    abreProdutos(std::move(lista));
    carregaOpcionais(m_categorias[std::size_t(indice)].IdCategoria);
}

// Fills the product list from the typed code. The highlighted category and its add-on menu stay as
// they are, and on an error the previous list is kept.
void TfrmVendaTouchInsercao::btnBuscarClick() {
    std::vector<TProdutoInsercao> lista;
    try {
        lista = TInsercaoTouch::doProdutosCodigo(edtCodigo->text());
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return;
    }
    abreProdutos(std::move(lista));
}

// Replaces the product list and selects its first entry, so a code with a single match is ready
// without another tap. An empty result still counts as open, which is why btnGravarProdutoClick
// can tell "nothing found" from "nothing searched".
void TfrmVendaTouchInsercao::abreProdutos(std::vector<TProdutoInsercao> produtos) {
    m_produtos = std::move(produtos);
    m_produtosAbertos = true;
    // Reset before SetTotal, so that a tile of the new list is not painted as selected because of
    // the old index.
    m_produtoAtual = -1;
    grdProdutos->SetTotal(int(m_produtos.size()));
    if (!m_produtos.empty()) ProdutoClick(0);
}

void TfrmVendaTouchInsercao::fechaProdutos() {
    m_produtos.clear();
    m_produtosAbertos = false;
    m_produtoAtual = -1;
    grdProdutos->SetTotal(0);
    edtQuantidade->setEnabled(false);
}

// Returns null when nothing is selected. The pointer goes into m_produtos, so it is invalid as
// soon as abreProdutos or fechaProdutos changes that vector.
const TProdutoInsercao* TfrmVendaTouchInsercao::ProdutoAtual() const {
    return m_produtoAtual >= 0 && std::size_t(m_produtoAtual) < m_produtos.size() ? &m_produtos[std::size_t(m_produtoAtual)]
                                                                                 : nullptr;
}

// Selects a product, asks for its size if it is sold by size, then takes the quantity from the
// scale or from the entry itself. The order matters because the size has to be applied before the
// line can be recorded.
void TfrmVendaTouchInsercao::ProdutoClick(int indice) {
    if (indice < 0 || std::size_t(indice) >= m_produtos.size()) return;
    m_produtoAtual = indice;
    grdProdutos->Repinta();
    // A modifiable reference on purpose: the chosen size and the weight are stored in the list
    // entry, where btnGravarProdutoClick finds them later through ProdutoAtual.
    TProdutoInsercao& p = m_produtos[std::size_t(indice)];
    edtQuantidade->setEnabled(true);
    if (p.VendaTamanho && EscolheTamanho) {
        // Stays empty when no size is returned or the chooser aborts. The product then remains
        // selected with the data it already had.
        std::optional<QString> t;
        try {
            t = EscolheTamanho(this, p.IdMaterial);
        } catch (const EAbort&) {
        }
        if (t) TInsercaoTouch::AplicaTamanho(p, *t);
        grdProdutos->Repinta();
    }
    // When the scale is off or could not be configured, a weighed product falls through to the
    // ordinary typed quantity.
    if (p.PesoBalanca && bUtilizaBalanca) {
        // The weight comes from the scale, so typing is blocked, and TeclaQuantidade refuses
        // digits and fractions for a disabled field.
        edtQuantidade->setEnabled(false);
        const TLeituraBalancaInsercao l = LePeso ? LePeso(iTimeOutBalanca) : TLeituraBalancaInsercao{};
        if (l.Erro)
            TDialog::Danger(QStringLiteral("ERRO"), l.Mensagem);
        else if (l.Peso <= 0)
            TDialog::Warning(kAtencao, l.Mensagem);
        // A failed reading becomes 0, whatever weight the result carries, so an old quantity
        // cannot pass for a fresh one.
        p.Quantidade = l.Erro ? 0 : l.Peso;
        mostraQuantidade(p.Quantidade);
        // Without a weight the note and the code are cleared and the cursor returns to the code.
        // The product stays selected, so tapping its tile weighs it again.
        if (p.Quantidade <= 0) {
            mmoObservacao->clear();
            edtCodigo->clear();
            edtCodigo->setFocus();
        }
        return;
    }
    mostraQuantidade(p.Quantidade);
}

// ---- quantity ----

void TfrmVendaTouchInsercao::mostraQuantidade(double q) {
    // The number is written as text and then read back, so m_quantidade always matches what the
    // user sees. One third, for example, counts with just the digits that TextoQuantidade writes.
    edtQuantidade->setText(TProdutoTouchDados::TextoQuantidade(q));
    leQuantidade();
}

void TfrmVendaTouchInsercao::leQuantidade() {
    const QString t = edtQuantidade->text().trimmed();
    // Reset first, so empty or unreadable text leaves no value instead of the previous one. The
    // parse error stays silent because half-typed text is normal; doValidaItem receives the
    // missing value when the line is recorded.
    m_quantidade.reset();
    if (t.isEmpty()) return;
    try {
        m_quantidade = TProdutoTouchDados::LeQuantidade(t);
    } catch (const Exception&) {
    }
}

// Handles every key of the quantity pad, identified by its caption. The plus and minus tests stand
// before the enabled test, so those two also adjust a quantity that came from the scale.
void TfrmVendaTouchInsercao::TeclaQuantidade(const QString& tecla) {
    if (!ProdutoAtual()) return;
    const bool habilitado = edtQuantidade->isEnabled();
    // A missing or unreadable quantity counts as 0 for plus and minus.
    const double atual = m_quantidade.value_or(0);
    if (tecla == QLatin1String("+")) {
        mostraQuantidade(TInsercaoTouch::Mais(atual));
    } else if (tecla == QLatin1String("-")) {
        mostraQuantidade(TInsercaoTouch::Menos(atual));
    } else if (!habilitado) {
        return;
    } else if (tecla == QLatin1String("1/2")) {
        mostraQuantidade(0.5);
    } else if (tecla == QLatin1String("1/3")) {
        mostraQuantidade(1.0 / 3.0);
    } else if (tecla == QLatin1String("1/4")) {
        mostraQuantidade(0.25);
    } else if (tecla == QLatin1String("Limpar")) {
        edtQuantidade->clear();
        leQuantidade();
    } else if (edtQuantidade->hasFocus()) {
        if (tecla != QLatin1String(",")) edtQuantidade->insert(tecla);
        leQuantidade();
    } else {
        // The first key after a selection starts a new number, later keys add to it. With "1"
        // shown, tapping 2 and then 5 gives "2" and then "25"; starting with the comma gives "0,",
        // and a following 5 makes it "0,5".
        edtQuantidade->setFocus();
        edtQuantidade->setText(tecla == QLatin1String(",") ? QStringLiteral("0,") : tecla);
        leQuantidade();
    }
}

// ---- add-ons ----

void TfrmVendaTouchInsercao::OpcionalClick(int id_opcional) {
    // An add-on needs a selected product, and the same add-on can be picked only once per line; a
    // second tap is ignored.
    if (!ProdutoAtual()) return;
    for (const TOpcionalInsercao& o : m_escolhidos)
        if (o.IdOpcional == id_opcional) return;
    try {
        if (auto o = TInsercaoTouch::doOpcional(id_opcional)) {
            // ItemAtual is the number the next recorded line will take, which ties the add-on to a
            // line that is not in the batch yet.
            o->Item = m_lote.ItemAtual();
            m_escolhidos.push_back(*o);
        }
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    pintaEscolhidos();
}

void TfrmVendaTouchInsercao::pintaEscolhidos() {
    QStringList nomes;
    for (const TOpcionalInsercao& o : m_escolhidos) nomes << o.Descricao;
    lblOpcionaisEscolhidos->setText(nomes.join(QStringLiteral(", ")));
}

// ---- batch ----

void TfrmVendaTouchInsercao::InsereItem(int item, int id_material, int cod_impressora, const QString& descricao,
                                        const QString& cod_ref, const QString& observacao, const QString& tamanho,
                                        const QString& descricao_tamanho, double quantidade, double valor_unitario,
                                        double valor_total, double valor_acrescimo, bool b_venda_tamanho,
                                        const QString& item_fracionado) {
    // Puts a ready-made line into the batch with the values given. Unlike btnGravarProdutoClick it
    // runs no validation, attaches no add-ons and leaves the input fields alone.
    TItemLote i;
    i.Item = item;
    i.IdMaterial = id_material;
    i.CodImpressora = cod_impressora;
    i.Descricao = descricao;
    i.CodReferencia = cod_ref;
    i.Observacao = observacao;
    i.Tamanho = tamanho;
    i.DescricaoTamanho = descricao_tamanho;
    i.Quantidade = quantidade;
    i.ValorUnitario = valor_unitario;
    i.ValorTotal = valor_total;
    i.ValorAcrescimo = valor_acrescimo;
    i.VendaTamanho = b_venda_tamanho;
    i.ItemFracionado = item_fracionado;
    m_lote.InsereItem(i);
    pintaLote();
}

// Returns the input side to its starting state after a line is recorded. The batch, the
// highlighted category and its add-on menu remain, so the next product has to be fetched by a new
// tap or search.
void TfrmVendaTouchInsercao::limpaLinha() {
    m_escolhidos.clear();
    pintaEscolhidos();
    fechaProdutos();
    // fechaProdutos disables the field but leaves its text, so the zero is written here and read
    // back by leQuantidade.
    edtQuantidade->setText(TProdutoTouchDados::TextoQuantidade(0));
    leQuantidade();
    mmoObservacao->clear();
    edtCodigo->clear();
    edtCodigo->setFocus();
}

void TfrmVendaTouchInsercao::btnGravarProdutoClick() {
    // With no list open there is nothing to record, and the tap is ignored without a message. An
    // open list without a selected product gets the warning below.
    if (!m_produtosAbertos) return;
    const TProdutoInsercao* p = ProdutoAtual();
    if (!p) {
        TDialog::Warning(kAtencao, QString::fromUtf8(TInsercaoTouch::TextoSemProduto));
        edtCodigo->setFocus();
        return;
    }
    // The returned text is the reason for refusal, and an empty text means the line is accepted.
    // Dereferencing m_quantidade further down depends on a missing quantity being refused here.
    const QString recusa = TInsercaoTouch::doValidaItem(m_quantidade, p->ValorUnit);
    if (!recusa.isEmpty()) {
        TDialog::Warning(kAtencao, recusa);
        // The cursor goes to the quantity only when that is what was refused and the field accepts
        // typing; after a weighing it is disabled.
        if (recusa == QString::fromUtf8(TInsercaoTouch::TextoQuantidadeInvalida) && edtQuantidade->isEnabled())
            edtQuantidade->setFocus();
        return;
    }
    // Read once before the insertion, because ItemAtual refers to the next line and may differ
    // afterwards. The line and its add-ons must carry the same number or pintaLote would not match
    // them.
    const int item = m_lote.ItemAtual();
    const TItemLote l = TInsercaoTouch::ItemDoProduto(item, *p, *m_quantidade, mmoObservacao->toPlainText(), m_escolhidos);
    m_lote.InsereItem(l);
    m_lote.InsereOpcionais(item, m_escolhidos);
    pintaLote();
    // Has to come last: it empties m_produtos, where p points, and m_escolhidos, which the
    // insertions above still read.
    limpaLinha();
}

void TfrmVendaTouchInsercao::pintaLote() {
    const auto& itens = m_lote.Itens();
    // The grid is rebuilt from m_lote on each change. setItem and setCellWidget take ownership and
    // dispose of what the cell held before, so repainting existing rows does not leak.
    grdItens->setRowCount(int(itens.size()));
    for (int r = 0; r < int(itens.size()); ++r) {
        const TItemLote& i = itens[std::size_t(r)];
        QStringList opcionais;
        for (const TOpcionalInsercao& o : m_lote.OpcionaisDoItem(i.Item)) opcionais << o.Descricao;
        // The texts follow the column order, and the alignment below relies on those positions.
        // The quantity has three decimals and a comma, so 0.5 appears as "0,500".
        const QStringList textos{i.Descricao, dinheiro(i.ValorUnitario),
                                 QString::number(i.Quantidade, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(',')),
                                 opcionais.join(QStringLiteral(", ")), dinheiro(i.ValorTotal)};
        for (int c = 0; c < textos.size(); ++c) {
            auto* it = new QTableWidgetItem(textos[c]);
            if (c == 1 || c == 2 || c == 4) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The note has no column of its own; it appears as the tooltip of the product cell.
            if (c == 0 && !i.Observacao.trimmed().isEmpty()) it->setToolTip(i.Observacao);
            grdItens->setItem(r, c, it);
        }
        grdItens->setRowHeight(r, 44);
        auto* excluir = new QPushButton(QStringLiteral("✖"));
        excluir->setObjectName(QStringLiteral("btnExcluirItem%1").arg(i.Item));
        excluir->setFocusPolicy(Qt::NoFocus);
        excluir->setStyleSheet(QStringLiteral("QPushButton { color: #C62828; font-size: 18px; font-weight: bold; }"));
        // The handler keeps a copy of the line's number, not the row or a reference into the
        // batch, since both can change before the button is pressed.
        const int item = i.Item;
        connect(excluir, &QPushButton::clicked, this, [this, item] { ExcluiItem(item); });
        grdItens->setCellWidget(r, 5, excluir);
    }
    lblSemItens->setVisible(itens.empty());
    lblTotalItens->setText(QStringLiteral("TOTAL: ") + dinheiro(m_lote.ValorTotalItens()));
}

void TfrmVendaTouchInsercao::ExcluiItem(int item) {
    if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja exluir o registro?")) !=
        Dialog::Sistema::mrYes)
        return;
    // Takes the line's own number, not its row in the grid. Any answer other than yes has already
    // returned with the batch untouched.
    m_lote.Exclui(item);
    // Add-ons being chosen belong to the next line.
    for (TOpcionalInsercao& o : m_escolhidos) o.Item = m_lote.ItemAtual();
    pintaLote();  // the grid frees the row's button later (deleteLater), after this click
}

void TfrmVendaTouchInsercao::btnConfirmarClick() {
    // Only recorded lines count: a product that is selected but was not added with
    // btnGravarProduto is not part of the batch.
    if (m_lote.IsEmpty()) {
        TDialog::Warning(kAtencao, QString::fromUtf8(TInsercaoTouch::TextoLoteVazio));
        return;
    }
    // Without this flag nothing is written here; the dialog closes with Tag 1 and the batch is
    // left in m_lote.
    if (bGravaAoConfirmar) {
        try {
            m_lancados = TInsercaoTouch::doGravaLote(id_venda, m_lote, id_garcom, bAgruparItensIguais);
        } catch (const EAbort&) {
            // A silent abort keeps the dialog open without a message, and the batch can be
            // confirmed again.
            return;
        } catch (const Exception& e) {
            // Nothing was written: the batch stays for another try.
            TDialog::Danger(QStringLiteral("ERRO"), e.message());
            return;
        }
    }
    // Set only after the write has succeeded, because LancaItens reports success from Tag alone.
    Tag = 1;
    accept();
}

void TfrmVendaTouchInsercao::btnCancelarClick() {
    // Discards nothing explicitly: the batch exists only in this object and goes with it when the
    // caller destroys the dialog.
    Tag = 0;
    reject();
}

}  // namespace zunfo::mesas
