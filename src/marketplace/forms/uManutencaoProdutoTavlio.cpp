/*
 * Lets the operator edit, page by page, the records meant for the Tavlio platform, and hands the
 * sending to the upload screen. Each grid page keeps its rows in m_linhas, and m_registroDaLinha
 * maps grid lines to those rows, because group header lines have no record. An edit passes through
 * celulaAlterada into m_linhas and is stored by gravaLinha, at once or on saving, depending on the
 * page. consulta stores pending edits before reading again, and preenche rebuilds grid and map
 * together. The settings page has no grid and exchanges its values with the platform.
 */
#include "marketplace/forms/uManutencaoProdutoTavlio.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uDm.h"
#include "core/uMainDatabase.h"
#include "core/uPaths.h"
#include "core/uSessao.h"
#include "marketplace/forms/uSyncronizacaoRegistros.h"
#include "registry/forms/uQuadroImagemProduto.h"
#include "registry/uImagemProduto.h"
#include "ui/uFormHelpers.h"
#include "ui/uGrade.h"
#include "ui/uQueryTela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zunfo::integracao {

using Dialog::Sistema::TDialog;
using Integracao::Tavlio::TColunaManutencao;
using Integracao::Tavlio::TConfiguracoesTavlio;
using Integracao::Tavlio::TCorManutencao;
using Integracao::Tavlio::TFiltroManutencao;
using Integracao::Tavlio::TManutencaoTavlio;
using P = Integracao::Tavlio::TPaginaTavlio;

namespace {

// The grid pages are the values 0 to 6 of P, in tab order, so one number serves as page, tab index
// and index of the per-page lists. The settings tab is added after them as tab 7, and PaginaAtual
// relies on Configuracoes having that value.
constexpr int kPaginasComGrade = 7;
const QLocale kBr(QLocale::Portuguese, QLocale::Brazil);

// "R$ ##,##0.00" in the cell, a money box while editing.
class TDelegateMoeda : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only the displayed text changes; the cell keeps the plain number. A value of 1234.5 is shown
    // as R$ 1.234,50 and is still read back as 1234.5.
    QString displayText(const QVariant& v, const QLocale&) const override {
        return QStringLiteral("R$ ") + kBr.toString(v.toDouble(), 'f', 2);
    }
    // The base delegate moves the number in and out through the spin box's value property, so no
    // further override is needed. The box limits typing to 0 to 999999.99 with two decimals.
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* e = new QDoubleSpinBox(pai);
        e->setLocale(kBr);
        e->setDecimals(2);
        e->setRange(0, 999999.99);
        e->setPrefix(QStringLiteral("R$ "));
        e->setButtonSymbols(QAbstractSpinBox::NoButtons);
        return e;
    }
};

// "Sim" / "Não" as a two-state switch.
QPushButton* chave(const QString& nome, QWidget* pai) {
    auto* b = new QPushButton(QStringLiteral("Não"), pai);
    b->setObjectName(nome);
    b->setCheckable(true);
    b->setFixedSize(120, 40);
    b->setAutoDefault(false);
    b->setStyleSheet(QStringLiteral("QPushButton { background: #d9d9d9; border-radius: 18px; font-weight: bold; } "
                                    "QPushButton:checked { background: #2e9e44; color: white; }"));
    // The caption follows toggled rather than clicked, so it also changes when MostraConfiguracoes
    // sets the switch from the program.
    QObject::connect(b, &QPushButton::toggled, b, [b](bool ligado) { b->setText(ligado ? QStringLiteral("Sim") : QStringLiteral("Não")); });
    return b;
}

QLabel* nota(const QString& texto, QWidget* pai, const char* estilo = nullptr) {
    auto* l = new QLabel(texto, pai);
    l->setWordWrap(true);
    if (estilo) l->setStyleSheet(QString::fromLatin1(estilo));
    return l;
}

// "#.###,###" followed by " Kb".
QString kb(qint64 bytes) {
    // Three fixed decimals are written and then the spare zeros are cut. 1536 bytes give 1,500 and
    // end as 1,5 Kb; 10240 bytes give 10,000, then "10," and finally 10 Kb. The separator stops
    // the cutting, so the zero of the 10 survives.
    QString t = kBr.toString(bytes / 1024.0, 'f', 3);
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(kBr.decimalPoint())) t.chop(1);
    return t + QStringLiteral(" Kb");
}

}  // namespace

// aEnvio may be null: editing still works and enviaPelaSincronizacao then refuses to send. The
// pointer is kept without being owned and is used on later clicks, so that screen has to outlive
// this one.
TfrmManutencaoProdutoTavlio::TfrmManutencaoProdutoTavlio(TfrmSyncronizacaoRegistros* aEnvio, QWidget* parent)
    : ui::TfrmModelo(parent), m_envio(aEnvio) {
    setObjectName(QStringLiteral("frmManutencaoProdutoTavlio"));
    setWindowTitle(QStringLiteral("Manutenção de registros na plataforma Tavlio"));
    // Maximised; the whole free area also where no window manager maximises it.
    if (const QScreen* tela = screen()) setGeometry(tela->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    // Read once per opening. preenche, desmarca, paginaMudou and the picture and category handlers
    // all go by this copy.
    m_somenteLeitura = Tdm::IsHabilitaGlindoOnline();

    auto* raiz = new QVBoxLayout(pnPrincipal);
    auto* aviso = nota(QStringLiteral("Para deixar um produto no cardápio online PAUSADO / OCULTO, deixe \"Integra com Tavlio\" "
                                      "marcado e \"Produto ATIVO\" desmarcado (a linha fica vermelha)."),
                       pnPrincipal, "color: #8a1f11; font-weight: bold;");
    aviso->setObjectName(QStringLiteral("lblAviso"));
    raiz->addWidget(aviso);

    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Pesquisar"), pnPrincipal));
    edtPesquisa = new QLineEdit(pnPrincipal);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    edtPesquisa->setMinimumHeight(36);
    edtPesquisa->installEventFilter(this);
    busca->addWidget(edtPesquisa, 2);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), pnPrincipal);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnPesquisar->setMinimumHeight(36);
    btnPesquisar->setAutoDefault(false);
    busca->addWidget(btnPesquisar);
    chkExibirInativos = new QCheckBox(QStringLiteral("Exibir Registros INATIVOS"), pnPrincipal);
    chkExibirInativos->setObjectName(QStringLiteral("chkExibirInativos"));
    busca->addWidget(chkExibirInativos);
    busca->addWidget(new QLabel(QStringLiteral("Categoria"), pnPrincipal));
    cbCategoria = new QComboBox(pnPrincipal);
    cbCategoria->setObjectName(QStringLiteral("cbCategoria"));
    cbCategoria->setMinimumHeight(36);
    cbCategoria->setMinimumContentsLength(18);
    busca->addWidget(cbCategoria, 1);
    chkMarcarTodos = new QCheckBox(QStringLiteral("Marcar / Desmarcar Todos"), pnPrincipal);
    chkMarcarTodos->setObjectName(QStringLiteral("chkMarcarTodos"));
    busca->addWidget(chkMarcarTodos);
    raiz->addLayout(busca);

    pcPrincipal = new QTabWidget(pnPrincipal);
    pcPrincipal->setObjectName(QStringLiteral("pcPrincipal"));
    raiz->addWidget(pcPrincipal, 1);

    for (int i = 0; i < kPaginasComGrade; ++i) {
        const P p = static_cast<P>(i);
        auto* g = new QTableWidget(pcPrincipal);
        g->setObjectName(QStringLiteral("grdPagina%1").arg(i));
        // This list gives the captions, widths and delegates here, and preenche and celulaAlterada
        // use the same positions to find a cell's field. Column c of the grid therefore has to
        // remain entry c of Colunas(p).
        const QList<TColunaManutencao>& colunas = TManutencaoTavlio::Colunas(p);
        g->setColumnCount(colunas.size());
        QStringList titulos;
        for (const TColunaManutencao& c : colunas) titulos << c.Caption;
        g->setHorizontalHeaderLabels(titulos);
        for (int c = 0; c < colunas.size(); ++c) {
            g->setColumnWidth(c, colunas[c].Largura);
            // The grid does not take ownership of a delegate set for a column; passing the grid as
            // parent is what gets it deleted.
            if (colunas[c].Tipo == TColunaManutencao::Moeda) g->setItemDelegateForColumn(c, new TDelegateMoeda(g));
        }
        g->horizontalHeader()->setStretchLastSection(true);
        g->verticalHeader()->setVisible(false);
        g->verticalHeader()->setDefaultSectionSize(34);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::SelectedClicked);
        grdPaginas[i] = g;
        // itemChanged is also sent for changes made by the program, so code that writes to cells
        // blocks the grid's signals first. The page is captured by value because p ends with each
        // turn of the loop.
        connect(g, &QTableWidget::itemChanged, this, [this, p](QTableWidgetItem* item) {
            ui::ExecutaManipulador([&] { celulaAlterada(p, item); });
        });

        auto* pagina = new QWidget(pcPrincipal);
        auto* lay = new QHBoxLayout(pagina);
        lay->addWidget(g, 1);
        if (p == P::Produtos) {
            auto* lado = new QVBoxLayout;
            gbImagem = new registry::TQuadroImagemProduto(
                30, QStringLiteral("* Imagens maiores que 500 x 300 pixels são redimensionadas. Imagens grandes deixam o "
                                   "cardápio online lento."),
                pagina);
            gbImagem->setTitle(QStringLiteral("Imagem do Produto"));
            gbImagem->acColar->setVisible(false);
            gbImagem->acCopiar->setVisible(false);
            gbImagem->setMaximumWidth(290);
            auto* botoes = new QHBoxLayout;
            btnSelecionarImagem = new QPushButton(QStringLiteral("Selecionar"), pagina);
            btnSelecionarImagem->setObjectName(QStringLiteral("btnSelecionarImagem"));
            btnSelecionarImagem->setMinimumHeight(40);
            btnApagarImagem = new QPushButton(QStringLiteral("Apagar"), pagina);
            btnApagarImagem->setObjectName(QStringLiteral("btnApagarImagem"));
            btnApagarImagem->setMinimumHeight(40);
            botoes->addWidget(btnSelecionarImagem);
            botoes->addWidget(btnApagarImagem);
            // Puts the two buttons above the frame's own contents. static_cast checks nothing at
            // run time, so the frame's layout has to remain a QVBoxLayout.
            static_cast<QVBoxLayout*>(gbImagem->layout())->insertLayout(0, botoes);
            lado->addWidget(gbImagem, 1);
            lay->addLayout(lado);
        } else if (p == P::Categorias) {
            auto* lado = new QVBoxLayout;
            btnMoverCima = new QPushButton(QStringLiteral("▲  Mover para cima"), pagina);
            btnMoverCima->setObjectName(QStringLiteral("btnMoverCima"));
            btnMoverCima->setMinimumSize(180, 48);
            btnMoverBaixo = new QPushButton(QStringLiteral("▼  Mover para baixo"), pagina);
            btnMoverBaixo->setObjectName(QStringLiteral("btnMoverBaixo"));
            btnMoverBaixo->setMinimumSize(180, 48);
            lado->addWidget(btnMoverCima);
            lado->addWidget(btnMoverBaixo);
            lado->addWidget(nota(QStringLiteral("A ordem de exibição define a posição da categoria no cardápio online."), pagina));
            lado->addStretch();
            lay->addLayout(lado);
        } else if (p == P::Bairros) {
            auto* lado = new QVBoxLayout;
            auto* atencao = nota(QStringLiteral("** ATENÇÃO **\nConfira os bairros com nomes repetidos antes de enviar: ao "
                                                "receber os bairros, a plataforma INATIVA todos os bairros dela e adiciona os "
                                                "enviados."),
                                 pagina, "color: #8a1f11; font-weight: bold;");
            atencao->setObjectName(QStringLiteral("lblAtencaoBairros"));
            atencao->setMaximumWidth(300);
            lado->addWidget(atencao);
            lado->addStretch();
            lay->addLayout(lado);
        }
        pcPrincipal->addTab(pagina, TManutencaoTavlio::Titulo(p));
    }

    // The store settings kept on the platform.
    auto* config = new QWidget(pcPrincipal);
    auto* lc = new QGridLayout(config);
    const auto linha = [&](int l, const QString& texto, QWidget* w1, QWidget* w2 = nullptr) {
        auto* r = new QLabel(texto, config);
        r->setStyleSheet(QStringLiteral("font-weight: bold;"));
        lc->addWidget(r, l, 0);
        lc->addWidget(w1, l, 1);
        if (w2) lc->addWidget(w2, l, 2);
    };
    // A field of the page: name, width, the mask and the hint of a waiting time.
    const auto campo = [config](const char* nome, int largura, const QString& dica = QString()) {
        auto* e = new QLineEdit(config);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMinimumHeight(36);
        e->setMaximumWidth(largura);
        // The hint also decides on the mask: a field created with one takes hours and minutes as
        // 99:99, a field without one takes free text.
        if (!dica.isEmpty()) {
            e->setInputMask(QStringLiteral("99:99"));
            e->setToolTip(dica);
        }
        return e;
    };
    tsTemValorMinimo = chave(QStringLiteral("tsTemValorMinimo"), config);
    edtValorMinimo = campo("edtValorMinimo", 160);
    edtValorMinimo->setPlaceholderText(QStringLiteral("R$ 0,00"));
    linha(0, QStringLiteral("Tem Valor de Pedido Mínino ?"), tsTemValorMinimo, edtValorMinimo);
    tsFazEntrega = chave(QStringLiteral("tsFazEntrega"), config);
    edtTempoEntrega = campo("edtTempoEntrega", 100, QStringLiteral("Tempo de espera da entrega (hora:min)"));
    linha(1, QStringLiteral("Aceita Pedido para ENTREGA ?"), tsFazEntrega, edtTempoEntrega);
    tsFazRetirada = chave(QStringLiteral("tsFazRetirada"), config);
    edtTempoRetirada = campo("edtTempoRetirada", 100, QStringLiteral("Tempo de espera da retirada (hora:min)"));
    linha(2, QStringLiteral("Aceita Pedido para RETIRADA ?"), tsFazRetirada, edtTempoRetirada);
    auto* gbSabores = new QGroupBox(QStringLiteral("Qtde de Sabores por Tamanho ( Ex.: PIZZAS )"), config);
    auto* ls = new QHBoxLayout(gbSabores);
    // The order of these names fixes the order of edtSabores, which Configuracoes and
    // MostraConfiguracoes use by position. A size inserted in the middle would shift the counts of
    // those after it.
    const QStringList tamanhos{QStringLiteral("PEQUENO"), QStringLiteral("MÉDIO"), QStringLiteral("GRANDE"),
                               QStringLiteral("GIGANTE"), QStringLiteral("EXTRA GRANDE")};
    for (int i = 0; i < tamanhos.size(); ++i) {
        auto* v = new QVBoxLayout;
        v->addWidget(new QLabel(tamanhos[i], gbSabores));
        auto* e = new QLineEdit(QStringLiteral("1"), gbSabores);
        e->setObjectName(QStringLiteral("edtSabores%1").arg(i));
        e->setMinimumHeight(36);
        e->setMaximumWidth(110);
        e->setAlignment(Qt::AlignRight);
        v->addWidget(e);
        ls->addLayout(v);
        edtSabores << e;
    }
    ls->addStretch();
    lc->addWidget(gbSabores, 3, 0, 1, 3);
    cbCobrancaFracionada = new QComboBox(config);
    cbCobrancaFracionada->setObjectName(QStringLiteral("cbCobrancaFracionada"));
    // The item data, 1 or 2, is what goes into CobrancaFracionada. MostraConfiguracoes maps it
    // back to an index, 2 to the second entry and anything else to the first, so a new entry needs
    // a change there too.
    cbCobrancaFracionada->addItem(QStringLiteral("Médias dos Itens"), 1);
    cbCobrancaFracionada->addItem(QStringLiteral("Item mais caro"), 2);
    cbCobrancaFracionada->setMinimumHeight(36);
    linha(4, QStringLiteral("Cobrança Fracionada ( Ex.: PIZZAS )"), cbCobrancaFracionada);
    lc->addWidget(nota(QStringLiteral("Estas configurações ficam na plataforma Tavlio: \"Enviar Dados Tavlio\" as atualiza."), config),
                  5, 0, 1, 3);
    lc->setColumnStretch(3, 1);
    lc->setRowStretch(6, 1);
    pcPrincipal->addTab(config, TManutencaoTavlio::Titulo(P::Configuracoes));
    for (QPushButton* s : {tsTemValorMinimo, tsFazEntrega, tsFazRetirada})
        connect(s, &QPushButton::toggled, this, [this] { atualizaConfiguracoes(); });
    // No switch has been toggled yet, so this first call is what hides the three fields that
    // belong to switches still off.
    atualizaConfiguracoes();

    btnFechar = CriaBotao(QStringLiteral("btnFechar"), QStringLiteral("Fechar"), QStringLiteral("✖"));
    btnSalvarFechar = CriaBotao(QStringLiteral("btnSalvarFechar"), QStringLiteral("Salvar e Fechar"), QStringLiteral("✔"));
    btnSalvar = CriaBotao(QStringLiteral("btnSalvar"), QStringLiteral("Salvar"), QStringLiteral("✓"));
    btnEnviar = CriaBotao(QStringLiteral("btnEnviar"), QStringLiteral("Enviar Dados Tavlio"), QStringLiteral("⇪"));
    btnEnviarCategoria = CriaBotao(QStringLiteral("btnEnviarCategoria"), QStringLiteral("Enviar Produtos da Categoria Selecionada"),
                                   QStringLiteral("⇪"));

    // The file choice is a replaceable function. An empty name means that nothing was chosen, and
    // btnSelecionarImagemClick then leaves the stored picture alone.
    EscolheArquivo = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Selecione a Imagem do Produto"), Paths::DialogStart(),
                                            QStringLiteral("Arquivos Todos os Arquivos (*.*);;(*.jpg) (*.jpg *.jpeg)"));
    };
    // The frame's own actions lead to the same handlers as the two buttons above it, so a picture
    // is stored in one way whichever is used.
    gbImagem->OnSelecionar = [this] { btnSelecionarImagemClick(); };
    gbImagem->OnApagar = [this] { btnApagarImagemClick(); };

    // Each handler runs inside ExecutaManipulador, because an exception must not travel out of a
    // slot into Qt's event loop. The member pointer is captured by value, as this lambda's
    // parameters are gone by the time of the click.
    const auto liga = [this](QPushButton* b, void (TfrmManutencaoProdutoTavlio::*acao)()) {
        connect(b, &QPushButton::clicked, this, [this, acao] { ui::ExecutaManipulador([this, acao] { (this->*acao)(); }); });
    };
    liga(btnPesquisar, &TfrmManutencaoProdutoTavlio::btnPesquisarClick);
    liga(btnSalvar, &TfrmManutencaoProdutoTavlio::btnSalvarClick);
    liga(btnSalvarFechar, &TfrmManutencaoProdutoTavlio::btnSalvarFecharClick);
    liga(btnEnviar, &TfrmManutencaoProdutoTavlio::btnEnviarClick);
    liga(btnEnviarCategoria, &TfrmManutencaoProdutoTavlio::btnEnviarCategoriaClick);
    liga(btnMoverCima, &TfrmManutencaoProdutoTavlio::btnMoverCimaClick);
    liga(btnMoverBaixo, &TfrmManutencaoProdutoTavlio::btnMoverBaixoClick);
    liga(btnSelecionarImagem, &TfrmManutencaoProdutoTavlio::btnSelecionarImagemClick);
    liga(btnApagarImagem, &TfrmManutencaoProdutoTavlio::btnApagarImagemClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // clicked is sent for the operator's own clicks and not for setChecked, so a change made by
    // the program cannot rewrite a whole page of records.
    connect(chkMarcarTodos, &QCheckBox::clicked, this, [this] { ui::ExecutaManipulador([this] { chkMarcarTodosClick(); }); });
    // Connected after the tabs exist: adding the first tab already sends currentChanged, and
    // paginaMudou needs the bottom buttons, which are created after the tabs.
    connect(pcPrincipal, &QTabWidget::currentChanged, this, [this] { ui::ExecutaManipulador([this] { paginaMudou(); }); });
    connect(grdPaginas[idx(P::Categorias)], &QTableWidget::currentCellChanged, this, [this] { atualizaBotoesCategoria(); });
    connect(grdPaginas[idx(P::Produtos)], &QTableWidget::currentCellChanged, this,
            [this] { ui::ExecutaManipulador([this] { produtoMudou(); }); });

    if (m_somenteLeitura) {
        // The sibling ERP keeps these records; only the neighbourhoods stay editable here.
        for (QPushButton* b : {btnSelecionarImagem, btnApagarImagem, btnMoverCima, btnMoverBaixo}) b->setEnabled(false);
        // The frame's actions reach the handlers without passing through the disabled buttons, so
        // they have to be disabled as well.
        gbImagem->acSelecionar->setEnabled(false);
        gbImagem->acApagar->setEnabled(false);
    }

    // Every grid is loaded here, and changing tabs does not query again; only a search or a
    // category move does. consulta reports a failed read itself, so one failing page does not keep
    // the next ones from loading. The category box is still empty at this point, so the first
    // product query carries no category text.
    doConsultaProdutos();
    doConsultaOpcionais();
    doConsultaFormasPagamento();
    doConsultaEtapas();
    doConsultaCategorias();
    doConsultaPromocao();
    doConsultaBairros();
    doCarregaCategorias();
    pcPrincipal->setCurrentIndex(idx(P::Produtos));
    // setCurrentIndex sends no signal when that tab is already the current one, so the buttons and
    // boxes are brought into line by a direct call.
    paginaMudou();
}

TfrmManutencaoProdutoTavlio::~TfrmManutencaoProdutoTavlio() = default;

void TfrmManutencaoProdutoTavlio::showEvent(QShowEvent* e) {
    ui::TfrmModelo::showEvent(e);
    // The picture quality comes from the ini file, with 60 passed as the default, and
    // btnSalvarClick writes it back. As it is read on each show, a quality changed but not saved
    // is lost.
    gbImagem->SetQualidade(TConfigIni::LeInteger(QStringLiteral("GERAL"), QStringLiteral("TAXA_COMPRESSAO_IMAGEM"), 60));
}

// Enter in the search box puts the text in upper case and searches. Returning true consumes the
// key, so it does not go on to press a default button. Clicking btnPesquisar searches with the
// text as typed.
bool TfrmManutencaoProdutoTavlio::eventFilter(QObject* o, QEvent* e) {
    if (o == edtPesquisa && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            edtPesquisa->setText(edtPesquisa->text().toUpper());
            ui::ExecutaManipulador([this] { btnPesquisarClick(); });
            return true;
        }
    }
    return ui::TfrmModelo::eventFilter(o, e);
}

P TfrmManutencaoProdutoTavlio::PaginaAtual() const { return static_cast<P>(pcPrincipal->currentIndex()); }

void TfrmManutencaoProdutoTavlio::MostraPagina(P aPagina) { pcPrincipal->setCurrentIndex(idx(aPagina)); }

// Turns the grid's current line into an index of m_linhas. The result is -1 on the settings page,
// on a group header and when no line is current, since value falls back to -1 for a line outside
// the map. Callers have to test for it before indexing.
int TfrmManutencaoProdutoTavlio::RegistroAtual(P p) const {
    if (p == P::Configuracoes) return -1;
    const int linha = grdPaginas[idx(p)]->currentRow();
    return m_registroDaLinha[idx(p)].value(linha, -1);
}

// The reverse of the map: the grid line that shows a record, or -1 when none does. Group headers
// are stored as -1 too, so an argument of -1 finds the first header if the page has one.
int TfrmManutencaoProdutoTavlio::LinhaGrade(P p, int aRegistro) const { return m_registroDaLinha[idx(p)].indexOf(aRegistro); }

void TfrmManutencaoProdutoTavlio::SelecionaRegistro(P p, int aRegistro) {
    const int linha = LinhaGrade(p, aRegistro);
    if (linha >= 0) grdPaginas[idx(p)]->setCurrentCell(linha, 0);
}

// ---- loading ----

void TfrmManutencaoProdutoTavlio::consulta(P p) {
    // Changes not stored yet are kept before the rows are read again.
    gravaPendentes(p);
    TFiltroManutencao f;
    f.Texto = edtPesquisa->text();
    f.ExibirInativos = chkExibirInativos->isChecked();
    // Only the product query is narrowed by category. The search text and the inactive option go
    // to every page, even to those where paginaMudou disables the box.
    if (p == P::Produtos) f.Categoria = cbCategoria->currentText();
    // When the read fails, both the assignment and preenche are skipped, so the page keeps the
    // rows and the map it had.
    try {
        m_linhas[idx(p)] = TManutencaoTavlio::Consulta(MainDatabase(), p, f, DadosSessao().iEmp);
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return;
    }
    preenche(p);
}

void TfrmManutencaoProdutoTavlio::preenche(P p) {
    QTableWidget* g = grdPaginas[idx(p)];
    const QList<TColunaManutencao>& colunas = TManutencaoTavlio::Colunas(p);
    // Neighbourhoods stay editable in read-only mode; on the other pages the flag takes away
    // ticking and typing.
    const bool editavel = !m_somenteLeitura || p == P::Bairros;
    // Filling the cells would otherwise look like the operator typing in each of them. The blocker
    // silences the grid until the method returns, and m_preenchendo makes celulaAlterada return at
    // once should it be reached all the same.
    const QSignalBlocker bloqueio(g);
    m_preenchendo = true;
    g->clearSpans();
    g->setRowCount(0);
    QList<int>& mapa = m_registroDaLinha[idx(p)];
    mapa.clear();
    const QList<TLinha>& linhas = m_linhas[idx(p)];
    QString grupo;
    for (int r = 0; r < linhas.size(); ++r) {
        const TLinha& l = linhas[r];
        // A header is written whenever the group differs from that of the row before, so rows not
        // sorted by group would repeat it. Rows with a null group get none. The test for the first
        // row gives it a header even when its group text is empty, which would compare equal to
        // the starting value of grupo.
        if (!l.Grupo.isNull() && (r == 0 || l.Grupo != grupo)) {
            grupo = l.Grupo;
            const int linha = g->rowCount();
            g->insertRow(linha);
            auto* i = new QTableWidgetItem(grupo);
            // Enabled and nothing else: a header can be neither selected, ticked nor edited.
            i->setFlags(Qt::ItemIsEnabled);
            QFont negrito = i->font();
            negrito.setBold(true);
            i->setFont(negrito);
            i->setBackground(QColor(0xDD, 0xE4, 0xEE));
            g->setItem(linha, 0, i);
            g->setSpan(linha, 0, 1, colunas.size());
            mapa << -1;
        }
        const int linha = g->rowCount();
        g->insertRow(linha);
        mapa << r;
        for (int c = 0; c < colunas.size(); ++c) {
            const TColunaManutencao& col = colunas[c];
            const QVariant v = l.Valores.value(col.Campo);
            auto* i = new QTableWidgetItem;
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            switch (col.Tipo) {
            case TColunaManutencao::Marca01:
            case TColunaManutencao::MarcaLogica:
                i->setCheckState(v.toBool() ? Qt::Checked : Qt::Unchecked);
                if (col.Editavel && editavel) flags |= Qt::ItemIsUserCheckable;
                break;
            case TColunaManutencao::Moeda:
                i->setData(Qt::EditRole, v.toDouble());
                break;
            case TColunaManutencao::Inteiro:
                // A null leaves the cell empty instead of showing 0, and celulaAlterada reads an
                // empty cell back as null.
                if (!v.isNull()) i->setData(Qt::EditRole, v.toInt());
                break;
            case TColunaManutencao::Texto:
                i->setText(v.toString());
                break;
            }
            // Tick columns get only the flag for ticking; with the editable flag a text editor
            // could open over the box.
            if (col.Editavel && editavel && col.Tipo != TColunaManutencao::Marca01 && col.Tipo != TColunaManutencao::MarcaLogica)
                flags |= Qt::ItemIsEditable;
            i->setFlags(flags);
            g->setItem(linha, c, i);
        }
        // Comes last for the row because pinta finds the grid line through the map and colours the
        // items already placed there.
        pinta(p, r);
    }
    m_preenchendo = false;
    // The grid's signals are still blocked, so no change of cell has reached the category buttons
    // or the picture; both are refreshed by hand.
    if (p == P::Categorias) atualizaBotoesCategoria();
    if (p == P::Produtos) produtoMudou();
}

void TfrmManutencaoProdutoTavlio::pinta(P p, int registro) {
    QTableWidget* g = grdPaginas[idx(p)];
    const int linha = LinhaGrade(p, registro);
    if (linha < 0) return;
    // Stays invalid for a row without a colour. An empty brush is then written, which removes an
    // earlier green or red after an edit.
    QColor cor;
    switch (TManutencaoTavlio::Cor(p, m_linhas[idx(p)][registro])) {
    case TCorManutencao::Verde:
        cor = ui::EstiloGrade::FundoVerde();
        break;
    case TCorManutencao::Vermelha:
        cor = ui::EstiloGrade::FundoVermelho();
        break;
    case TCorManutencao::Nenhuma:
        break;
    }
    // A new background counts as a change of the item, so without this each painted cell would
    // call celulaAlterada.
    const QSignalBlocker bloqueio(g);
    for (int c = 0; c < g->columnCount(); ++c)
        if (QTableWidgetItem* i = g->item(linha, c)) i->setBackground(cor.isValid() ? QBrush(cor) : QBrush());
}

void TfrmManutencaoProdutoTavlio::doConsultaProdutos() { consulta(P::Produtos); }
void TfrmManutencaoProdutoTavlio::doConsultaOpcionais() { consulta(P::Opcionais); }
void TfrmManutencaoProdutoTavlio::doConsultaFormasPagamento() { consulta(P::FormasPagamento); }
void TfrmManutencaoProdutoTavlio::doConsultaEtapas() { consulta(P::Etapas); }
void TfrmManutencaoProdutoTavlio::doConsultaCategorias() { consulta(P::Categorias); }
void TfrmManutencaoProdutoTavlio::doConsultaPromocao() { consulta(P::Promocoes); }
void TfrmManutencaoProdutoTavlio::doConsultaBairros() { consulta(P::Bairros); }

void TfrmManutencaoProdutoTavlio::doCarregaCategorias() {
    const QSignalBlocker bloqueio(cbCategoria);
    cbCategoria->clear();
    // The blank first entry lets the operator leave the products unfiltered by category text. It
    // is added before the read, so it is there even when that fails.
    cbCategoria->addItem(QString());
    try {
        cbCategoria->addItems(TManutencaoTavlio::Categorias(MainDatabase(), DadosSessao().iEmp));
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

void TfrmManutencaoProdutoTavlio::btnPesquisarClick() {
    if (PaginaAtual() != P::Configuracoes) consulta(PaginaAtual());
}

// ---- editing and storing ----

void TfrmManutencaoProdutoTavlio::celulaAlterada(P p, QTableWidgetItem* item) {
    if (m_preenchendo) return;
    // Group headers, and lines outside the map, give -1 and are ignored, as they have no record to
    // change.
    const int registro = m_registroDaLinha[idx(p)].value(item->row(), -1);
    if (registro < 0) return;
    const TColunaManutencao& col = TManutencaoTavlio::Colunas(p)[item->column()];
    if (!col.Editavel) return;
    TLinha& l = m_linhas[idx(p)][registro];
    QVariant novo;
    switch (col.Tipo) {
    case TColunaManutencao::Marca01:
        // The two kinds of tick differ in what they put into Valores: the number 1 or 0 here, a
        // bool in the next case.
        novo = item->checkState() == Qt::Checked ? 1 : 0;
        break;
    case TColunaManutencao::MarcaLogica:
        novo = item->checkState() == Qt::Checked;
        break;
    case TColunaManutencao::Moeda:
        novo = item->data(Qt::EditRole).toDouble();
        break;
    case TColunaManutencao::Inteiro: {
        const QVariant v = item->data(Qt::EditRole);
        // A cleared cell becomes null. toInt alone would turn it into 0, which is a value of its
        // own.
        novo = v.isNull() || v.toString().isEmpty() ? QVariant() : QVariant(v.toInt());
        break;
    }
    case TColunaManutencao::Texto:
        novo = item->text();
        break;
    }
    // Leaves when nothing changed, so confirming the same value neither marks the row nor writes
    // to the database. Null is compared separately so that going from null to a value, or back,
    // counts as a change whatever the comparison of the values says.
    if (novo == l.Valores.value(col.Campo) && novo.isNull() == l.Valores.value(col.Campo).isNull()) return;
    l.Valores[col.Campo] = novo;
    // The mark lets gravaPendentes find the row later, on saving or before the next query. The new
    // value and the mark are set before any storing, so an edit that fails to store is still
    // pending.
    l.Alterada = true;
    pinta(p, registro);
    // Products and step options keep their changes until saved; the rest stores the row now.
    if (!TManutencaoTavlio::IsGravaAoSalvar(p)) gravaLinha(p, registro);
    if (p == P::Categorias) atualizaBotoesCategoria();
}

void TfrmManutencaoProdutoTavlio::gravaLinha(P p, int registro) {
    TLinha& l = m_linhas[idx(p)][registro];
    TManutencaoTavlio::Grava(MainDatabase(), p, l, DadosSessao().iEmp);
    // Reached only when Grava did not throw; after an exception the row stays marked and is tried
    // again by the next gravaPendentes.
    l.Alterada = false;
    // The same record shown under another group (an optional of two categories) follows.
    for (int r = 0; r < m_linhas[idx(p)].size(); ++r) {
        TLinha& outra = m_linhas[idx(p)][r];
        if (r == registro || outra.Chave != l.Chave) continue;
        // Only the values are copied. Grupo stays as it was, so the twin row remains under its own
        // header.
        outra.Valores = l.Valores;
        const int linha = LinhaGrade(p, r);
        QTableWidget* g = grdPaginas[idx(p)];
        // Keeps the ticks written below from coming back as edits of the twin row.
        const QSignalBlocker bloqueio(g);
        const QList<TColunaManutencao>& colunas = TManutencaoTavlio::Colunas(p);
        for (int c = 0; c < colunas.size(); ++c)
            if (colunas[c].Tipo == TColunaManutencao::Marca01 || colunas[c].Tipo == TColunaManutencao::MarcaLogica)
                g->item(linha, c)->setCheckState(outra.Valores.value(colunas[c].Campo).toBool() ? Qt::Checked : Qt::Unchecked);
        pinta(p, r);
    }
}

// Stores the marked rows one by one. An exception ends the loop: the rows before it are stored and
// unmarked, while the failing one and those after it stay marked for the next attempt.
void TfrmManutencaoProdutoTavlio::gravaPendentes(P p) {
    if (p == P::Configuracoes) return;
    for (int r = 0; r < m_linhas[idx(p)].size(); ++r)
        if (m_linhas[idx(p)][r].Alterada) gravaLinha(p, r);
}

void TfrmManutencaoProdutoTavlio::btnSalvarClick() {
    // Covers every grid page, not just the visible one, so edits left waiting on another tab are
    // stored too.
    for (int i = 0; i < kPaginasComGrade; ++i) gravaPendentes(static_cast<P>(i));
    TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("TAXA_COMPRESSAO_IMAGEM"), gbImagem->Qualidade());
}

void TfrmManutencaoProdutoTavlio::btnSalvarFecharClick() {
    btnSalvarClick();
    // An exception in btnSalvarClick skips this line, so the screen stays open with the changes
    // that could not be stored.
    accept();
}

// ---- select-all ----

void TfrmManutencaoProdutoTavlio::desmarca(P p) {
    if (m_somenteLeitura && p != P::Bairros) return;
    // The click has already changed the box, so this is the state the operator asked for, and
    // every loaded row gets the same one.
    const bool marcado = chkMarcarTodos->isChecked();
    QList<TLinha>& linhas = m_linhas[idx(p)];
    for (int r = 0; r < linhas.size(); ++r) {
        TManutencaoTavlio::Marca(p, linhas[r], marcado);
        // Each row is stored at once, whether or not its mark changed, and also on the pages whose
        // single edits wait for saving. There is no undoing it by closing the screen without
        // saving.
        gravaLinha(p, r);
    }
    // Taken before preenche empties the grid and with it the current line. The index still fits
    // afterwards, because m_linhas keeps its order.
    const int atual = RegistroAtual(p);
    preenche(p);
    SelecionaRegistro(p, atual);
}

void TfrmManutencaoProdutoTavlio::doDesmarcarProdutos() { desmarca(P::Produtos); }
void TfrmManutencaoProdutoTavlio::doDesmarcarOpcionais() { desmarca(P::Opcionais); }
void TfrmManutencaoProdutoTavlio::doDesmarcarFormasPagamento() { desmarca(P::FormasPagamento); }
void TfrmManutencaoProdutoTavlio::doDesmarcarOpcoesEtapas() { desmarca(P::Etapas); }
void TfrmManutencaoProdutoTavlio::doDesmarcarCategorias() { desmarca(P::Categorias); }
void TfrmManutencaoProdutoTavlio::doDesmarcarPromocoes() { desmarca(P::Promocoes); }
void TfrmManutencaoProdutoTavlio::doDesmarcarBairros() { desmarca(P::Bairros); }

void TfrmManutencaoProdutoTavlio::chkMarcarTodosClick() {
    if (PaginaAtual() != P::Configuracoes) desmarca(PaginaAtual());
}

// ---- pages ----

void TfrmManutencaoProdutoTavlio::paginaMudou() {
    const P p = PaginaAtual();
    const bool config = p == P::Configuracoes;
    btnEnviarCategoria->setVisible(p == P::Categorias);
    cbCategoria->setEnabled(p == P::Produtos);
    // Nothing is saved from the settings page, whose values go to the platform, and in read-only
    // mode only the neighbourhoods can be.
    const bool grava = !config && (!m_somenteLeitura || p == P::Bairros);
    btnSalvar->setVisible(grava);
    btnSalvarFechar->setVisible(grava);
    chkMarcarTodos->setVisible(grava);
    edtPesquisa->setEnabled(!config);
    btnPesquisar->setEnabled(!config);
    chkExibirInativos->setEnabled(p == P::Produtos || p == P::Opcionais || p == P::FormasPagamento);
    // The settings are asked for again whenever this tab is entered, so entries typed but not sent
    // are replaced when an answer arrives.
    if (config) doCarregaConfiguracoes();
}

void TfrmManutencaoProdutoTavlio::atualizaBotoesCategoria() {
    const int r = RegistroAtual(P::Categorias);
    const int n = m_linhas[idx(P::Categorias)].size();
    btnMoverCima->setEnabled(!m_somenteLeitura && r > 0);
    // With five categories r runs from 0 to 4: moving up is off at 0 and moving down at 4. An r of
    // -1, for no category, turns both off.
    btnMoverBaixo->setEnabled(!m_somenteLeitura && r >= 0 && r < n - 1);
}

void TfrmManutencaoProdutoTavlio::moveCategoria(bool aParaCima) {
    if (m_somenteLeitura) return;
    const int r = RegistroAtual(P::Categorias);
    if (r < 0) return;
    // A copy of the key is kept because consulta replaces m_linhas, after which r may mean another
    // category. The key finds the moved one in its new place, so repeated clicks go on moving the
    // same category.
    const QVariant chave = m_linhas[idx(P::Categorias)][r].Chave;
    TManutencaoTavlio::MoveCategoria(MainDatabase(), chave.toInt(), aParaCima, DadosSessao().iEmp);
    consulta(P::Categorias);
    const QList<TLinha>& linhas = m_linhas[idx(P::Categorias)];
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas[i].Chave == chave) SelecionaRegistro(P::Categorias, i);
    atualizaBotoesCategoria();
}

void TfrmManutencaoProdutoTavlio::btnMoverCimaClick() { moveCategoria(true); }
void TfrmManutencaoProdutoTavlio::btnMoverBaixoClick() { moveCategoria(false); }

// ---- the product picture ----

int TfrmManutencaoProdutoTavlio::produtoAtual() const {
    const int r = RegistroAtual(P::Produtos);
    // 0 stands for no product, which covers a group header as well as an empty grid, and the
    // callers test for it before touching a picture.
    return r < 0 ? 0 : m_linhas[idx(P::Produtos)][r].Chave.toInt();
}

void TfrmManutencaoProdutoTavlio::produtoMudou() {
    gbImagem->LimpaTamanhos();
    const int produto = produtoAtual();
    // Without this a group header or an empty search result would leave the previous product's
    // picture in the frame.
    if (!produto) {
        gbImagem->Limpa();
        return;
    }
    gbImagem->MostraBytes(registry::TImagemProduto::Le(produto, DadosSessao().iEmp));
}

void TfrmManutencaoProdutoTavlio::btnSelecionarImagemClick() {
    if (m_somenteLeitura) return;
    // The row index and the product are taken together at the start, so the picture and the final
    // gravaLinha concern the same record.
    const int r = RegistroAtual(P::Produtos);
    const int produto = produtoAtual();
    if (!produto) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Selecione um Produto na Grade !"));
        return;
    }
    const int empresa = DadosSessao().iEmp;
    try {
        // Runs before the file is chosen, so it takes place even when the operator then cancels.
        TManutencaoTavlio::GravaImagemOnline(MainDatabase(), produto, empresa, false);
        // An empty name skips the picture only; the row is still stored at the end.
        const QString arquivo = EscolheArquivo ? EscolheArquivo() : QString();
        if (!arquivo.isEmpty()) {
            // The same prepared JPEG is stored and shown, so the operator sees the picture as it
            // will be kept at the chosen quality. The two labels give its size before and after.
            const auto imagem = TManutencaoTavlio::PreparaImagem(arquivo, gbImagem->Qualidade());
            registry::TImagemProduto::Grava(produto, empresa, imagem.Jpeg);
            gbImagem->MostraBytes(imagem.Jpeg);
            gbImagem->lbTamanhoOriginal->setText(kb(imagem.BytesAntes));
            gbImagem->lbTamanhoFinal->setText(kb(imagem.BytesDepois));
        }
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), registry::TImagemProduto::TextoErro(e.message()));
    }
    // The row goes in whatever happened to the picture.
    gravaLinha(P::Produtos, r);
}

void TfrmManutencaoProdutoTavlio::btnApagarImagemClick() {
    if (m_somenteLeitura) return;
    const int r = RegistroAtual(P::Produtos);
    const int produto = produtoAtual();
    if (!produto) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Selecione um Produto na Grade !"));
        return;
    }
    if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja excluir essa imagem ?")) !=
        Dialog::Sistema::mrYes)
        return;
    // An empty byte array is what removes the picture. The product row itself is kept.
    registry::TImagemProduto::Grava(produto, DadosSessao().iEmp, QByteArray());
    gbImagem->Limpa();
    gbImagem->LimpaTamanhos();
    // Stores the whole row, so other edits of this product that were waiting for Salvar go in now
    // as well.
    gravaLinha(P::Produtos, r);
}

// ---- the store settings ----

void TfrmManutencaoProdutoTavlio::atualizaConfiguracoes() {
    // The switches change visibility only. A hidden field keeps its text, and Configuracoes still
    // returns it beside the switch's state.
    edtValorMinimo->setVisible(tsTemValorMinimo->isChecked());
    edtTempoEntrega->setVisible(tsFazEntrega->isChecked());
    edtTempoRetirada->setVisible(tsFazRetirada->isChecked());
}

TConfiguracoesTavlio TfrmManutencaoProdutoTavlio::Configuracoes() const {
    TConfiguracoesTavlio c;
    c.TemValorMinimo = tsTemValorMinimo->isChecked();
    c.ValorMinimo = edtValorMinimo->text().trimmed();
    c.FazEntrega = tsFazEntrega->isChecked();
    c.FazRetirada = tsFazRetirada->isChecked();
    // The displayed text keeps the blanks of a half-typed time, which the platform gets as "0"s.
    c.TempoEntrega = edtTempoEntrega->displayText();
    c.TempoRetirada = edtTempoRetirada->displayText();
    c.CobrancaFracionada = cbCobrancaFracionada->currentData().toInt();
    // Drops whatever a new structure starts with, so the list holds exactly one text per size
    // field, in the order of edtSabores.
    c.Sabores.clear();
    for (const QLineEdit* e : edtSabores) c.Sabores << e->text();
    return c;
}

void TfrmManutencaoProdutoTavlio::MostraConfiguracoes(const TConfiguracoesTavlio& c) {
    tsTemValorMinimo->setChecked(c.TemValorMinimo);
    edtValorMinimo->setText(c.ValorMinimo);
    tsFazEntrega->setChecked(c.FazEntrega);
    tsFazRetirada->setChecked(c.FazRetirada);
    edtTempoEntrega->setText(c.TempoEntrega);
    edtTempoRetirada->setText(c.TempoRetirada);
    cbCobrancaFracionada->setCurrentIndex(c.CobrancaFracionada == 2 ? 1 : 0);
    // A list shorter than the number of fields is filled up with 1: three counts received leave
    // the last two fields at 1.
    for (int i = 0; i < edtSabores.size(); ++i) edtSabores[i]->setText(c.Sabores.value(i, QStringLiteral("1")));
    atualizaConfiguracoes();
}

void TfrmManutencaoProdutoTavlio::doCarregaConfiguracoes() {
    // The fields as they stand go in as the argument, and they are rewritten only when a result
    // comes back; otherwise the page stays as it is.
    if (const auto c = TManutencaoTavlio::doCarregaConfiguracoes(Configuracoes())) MostraConfiguracoes(*c);
}

void TfrmManutencaoProdutoTavlio::doEnviaConfiguracoes() { TManutencaoTavlio::doEnviaConfiguracoes(Configuracoes()); }

// ---- the hand-back to the upload screen ----

void TfrmManutencaoProdutoTavlio::btnEnviarClick() {
    const P p = PaginaAtual();
    if (p == P::Configuracoes) {
        // The settings bypass the upload screen. The grid pages are stored first, and an exception
        // there stops the sending.
        btnSalvarClick();
        doEnviaConfiguracoes();
        return;
    }
    // A category of 0 sets no limit, so the upload is not narrowed to one category.
    enviaPelaSincronizacao(TManutencaoTavlio::ItemEnvio(p), 0);
}

void TfrmManutencaoProdutoTavlio::btnEnviarCategoriaClick() {
    const int r = RegistroAtual(P::Categorias);
    if (r < 0) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Selecione uma Categoria na Grade !"));
        return;
    }
    const TLinha& l = m_linhas[idx(P::Categorias)][r];
    // The tick is read from the row in memory, which celulaAlterada has already brought up to
    // date, so a box ticked a moment ago counts.
    if (!l.Valores.value(QStringLiteral("exporta_integracao")).toBool()) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("A categoria selecionada não está marcada para integrar com o Tavlio !"));
        return;
    }
    // The item sent is that of the products page, not of the categories: the selected key only
    // narrows which products go.
    enviaPelaSincronizacao(TManutencaoTavlio::ItemEnvio(P::Produtos), l.Chave.toInt());
}

void TfrmManutencaoProdutoTavlio::enviaPelaSincronizacao(const QString& aItem, int aCategoria) {
    if (!m_envio) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Abra esta tela pela Sincronização do Tavlio para enviar."));
        return;
    }
    // All ticks are cleared first, so the upload covers aItem alone and not what was ticked on
    // that screen before.
    for (QCheckBox* c : std::as_const(m_envio->chkItens)) c->setChecked(false);
    // Pending edits have to be in the database before the upload starts. An exception here leaves
    // before the click, so nothing is sent.
    btnSalvarClick();
    // The item is found by its caption, so the text from ItemEnvio has to equal that of the check
    // box exactly; otherwise nothing gets ticked.
    for (QCheckBox* c : std::as_const(m_envio->chkItens))
        if (c->text() == aItem) c->setChecked(true);
    // Always set: a category left by an upload that stopped early would narrow the next one.
    m_envio->Sincronizacao().fIdCategoria = aCategoria;
    // Starts the upload as if the operator had pressed the button there, which means that nothing
    // happens while that button is disabled.
    m_envio->btnEnviar->click();
}

}  // namespace zunfo::integracao
