/*
 * Builds and runs a dialog that searches products, lets the user tick rows and changes one chosen
 * field in the ticked ones. The rows of the last search live in m_linhas, empty until Pesquisar
 * has run; the grid is drawn from them and a tick in the grid is written back to them. The entry
 * chosen in cbCampo is at once a TCampoLote value, a page of pgCampos and an index into
 * m_entradas, so all of these must keep one order. Gravar validates, asks for confirmation, hands
 * rows, field and Valores to TEdicaoLoteProduto and then searches again.
 */
#include "registry/forms/uProdutoEdicaoEmLote.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uSessao.h"
#include "registry/forms/uConsCadastro.h"
#include "ui/uAberturaTela.h"
#include "ui/uFormHelpers.h"
#include "ui/uSenhaTecnico.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zunfo::registry {

using Dialog::Sistema::TDialog;
using C = TCampoLote;

namespace {

// Label of entry 0 of the category list. That entry is a switch for the others and has no id; the
// code knows it by its position, not by this text.
const char* const kTodas = "<< Todas Categorias >>";

// A fixed list whose entries carry text only, so Valores returns the text shown. Adding items to
// an empty combo selects the first one, hence the reset to -1 after addItems: the list opens blank
// and Valores can tell that nothing was picked.
QComboBox* escolha(QWidget* pai, const QStringList& itens) {
    auto* c = new QComboBox(pai);
    c->addItems(itens);
    c->setCurrentIndex(-1);
    c->setMinimumHeight(32);
    return c;
}

// A list of code and text pairs: the text is shown, the code travels as the item's data and is
// what Valores returns. Unlike escolha, it opens on its first entry.
QComboBox* codigos(QWidget* pai, const TOpcoesLote& opcoes) {
    auto* c = new QComboBox(pai);
    for (const auto& [codigo, texto] : opcoes) c->addItem(texto, codigo);
    c->setCurrentIndex(0);  // the "none" entry
    // The tax lists' long texts must not widen the screen; the open list shows them whole.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(40);
    c->setMinimumHeight(32);
    return c;
}

// The length limit holds for typed and pasted text alike, so Valores never reads more than tamanho
// characters from a field filled by the user.
QLineEdit* texto(QWidget* pai, int tamanho) {
    auto* e = new QLineEdit(pai);
    e->setMaxLength(tamanho);
    e->setMinimumHeight(32);
    return e;
}

// A page's note wraps, so the widest page does not widen the screen.
QLabel* nota(const QString& texto, QWidget* pai) {
    auto* l = new QLabel(texto, pai);
    l->setWordWrap(true);
    return l;
}

// A number typed with a decimal comma, from 0 up, so neither a price nor a percentage can be
// negative. It starts at 0 and has no blank state: an untouched field is read as 0, not as
// missing.
QDoubleSpinBox* numero(QWidget* pai, int casas = 2) {
    auto* e = new QDoubleSpinBox(pai);
    e->setDecimals(casas);
    e->setRange(0, 999999999.0);
    e->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e->setMinimumHeight(32);
    return e;
}

}  // namespace

// The order matters near the end: cbCampo must be filled before montaPaginas, which takes some
// labels from it, and the pages must exist before cbCampo is connected to pgCampos.
TfrmProdutoEdicaoEmLote::TfrmProdutoEdicaoEmLote(QWidget* owner) : TfrmModelo(owner) {
    setObjectName(QStringLiteral("frmProdutoEdicaoEmLote"));
    setWindowTitle(QStringLiteral("Alteração de Produtos em Lote"));
    // A widget holds only one layout, so one already set on the panel is reused and a new one is
    // made only when there is none.
    auto* lay = qobject_cast<QVBoxLayout*>(pnPrincipal->layout());
    if (!lay) lay = new QVBoxLayout(pnPrincipal);

    auto* topo = new QHBoxLayout;
    auto* cats = new QVBoxLayout;
    cats->addWidget(new QLabel(QStringLiteral("Pesquisar por Categoria"), pnPrincipal));
    clbCategorias = new QListWidget(pnPrincipal);
    clbCategorias->setObjectName(QStringLiteral("clbCategorias"));
    clbCategorias->setMaximumHeight(130);
    cats->addWidget(clbCategorias);
    topo->addLayout(cats, 1);
    auto* busca = new QVBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Pesquisar por Descrição do Produto"), pnPrincipal));
    auto* linhaBusca = new QHBoxLayout;
    edPesquisa = texto(pnPrincipal, 60);
    edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    btPesquisar = new QPushButton(QStringLiteral("Pesquisar"), pnPrincipal);
    btPesquisar->setObjectName(QStringLiteral("btPesquisar"));
    btPesquisar->setMinimumHeight(34);
    // In a QDialog a push button is auto-default, and Enter in a field could press it; this one
    // answers only to a direct click or key press.
    btPesquisar->setAutoDefault(false);
    linhaBusca->addWidget(edPesquisa, 1);
    linhaBusca->addWidget(btPesquisar);
    busca->addLayout(linhaBusca);
    chkMarcarTodos = new QCheckBox(QStringLiteral("Marcar / Desmarcar Todos"), pnPrincipal);
    chkMarcarTodos->setObjectName(QStringLiteral("chkMarcarTodos"));
    busca->addWidget(chkMarcarTodos);
    busca->addStretch();
    topo->addLayout(busca, 2);
    lay->addLayout(topo);

    // Column 0 holds the tick box, so the value at index c of a row's Valores goes to grid column
    // c + 1.
    grdProdutos = new QTableWidget(0, TEdicaoLoteProduto::Colunas().size() + 1, pnPrincipal);
    grdProdutos->setObjectName(QStringLiteral("grdProdutos"));
    grdProdutos->setHorizontalHeaderLabels(QStringList{QStringLiteral("[ x ]")} + TEdicaoLoteProduto::Colunas());
    grdProdutos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdProdutos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdProdutos->verticalHeader()->setVisible(false);
    grdProdutos->verticalHeader()->setDefaultSectionSize(30);
    grdProdutos->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    grdProdutos->setColumnWidth(0, 44);
    grdProdutos->setColumnWidth(1, 260);
    for (int c = 2; c < grdProdutos->columnCount(); ++c) grdProdutos->setColumnWidth(c, 100);
    lay->addWidget(grdProdutos, 1);

    auto* campo = new QHBoxLayout;
    auto* escolhaCampo = new QVBoxLayout;
    escolhaCampo->addWidget(new QLabel(QStringLiteral("Campo para Alteração"), pnPrincipal));
    cbCampo = new QComboBox(pnPrincipal);
    cbCampo->setObjectName(QStringLiteral("cbCampo"));
    // The position of an entry here is later cast to TCampoLote, so the list from Entradas must
    // follow the order of that enum.
    cbCampo->addItems(TEdicaoLoteProduto::Entradas());
    cbCampo->setMinimumHeight(34);
    escolhaCampo->addWidget(cbCampo);
    escolhaCampo->addStretch();
    campo->addLayout(escolhaCampo);
    pgCampos = new QStackedWidget(pnPrincipal);
    pgCampos->setObjectName(QStringLiteral("pgCampos"));
    campo->addWidget(pgCampos, 1);
    lay->addLayout(campo);

    btFechar = CriaBotao(QStringLiteral("btFechar"), QStringLiteral("Fechar"), QStringLiteral("✖"));
    btGravar = CriaBotao(QStringLiteral("btGravar"), QStringLiteral("Gravar Alterações"), QStringLiteral("✔"));

    // A std::function member, so a caller can replace the prompt. The dialog lives on the stack
    // and is gone once the answer is known; anything but mrOk counts as refusal.
    SenhaTecnico = [this] {
        ui::TfrmSenhaTecnico senha(this);
        senha.lblTitulo->setText(QStringLiteral("ZERAR ESTOQUE"));
        return senha.exec() == Dialog::Sistema::mrOk;
    };
    IncluirCategoria = [this] { ui::AbreTela(QStringLiteral("TfrmDetalheCategoria"), this, {0}); };

    CarregaCategorias();
    montaPaginas();
    // Page and entry share one index, so the combo's signal can drive the stack directly.
    connect(cbCampo, &QComboBox::currentIndexChanged, pgCampos, &QStackedWidget::setCurrentIndex);
    connect(clbCategorias, &QListWidget::itemChanged, this, [this](QListWidgetItem* i) { categoriaMudou(clbCategorias->row(i)); });
    connect(btPesquisar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { Pesquisar(); }); });
    // Uses clicked, which only the user's action emits. Pesquisar can therefore clear the box with
    // setChecked(false) without running MarcarTodos.
    connect(chkMarcarTodos, &QCheckBox::clicked, this, [this] { MarcarTodos(); });
    connect(btGravar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { Gravar(); }); });
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Carries a tick made in the grid back to m_linhas, the list Gravar sends. Changes in other
    // columns are ignored, and the row is checked against the current list before it is used as an
    // index.
    connect(grdProdutos, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (m_linhas && i->column() == 0 && i->row() < m_linhas->size())
            (*m_linhas)[i->row()].Selecionado = i->checkState() == Qt::Checked;
    });
    resize(1000, 680);
}

// Entry 0 must stay the "all" entry, because categoriaMudou and Pesquisar start their loops at 1.
// All entries start ticked, so a first search without changes passes the id of each category
// listed. Signals are blocked so that filling the list does not reach categoriaMudou.
void TfrmProdutoEdicaoEmLote::CarregaCategorias() {
    const QSignalBlocker bloqueio(clbCategorias);
    clbCategorias->clear();
    const auto item = [this](const QString& nome, const QVariant& id) {
        auto* i = new QListWidgetItem(nome, clbCategorias);
        // Leaving out ItemIsSelectable means a click can tick an entry but not highlight it; the
        // check state is the only choice the list holds.
        i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        i->setCheckState(Qt::Checked);
        i->setData(Qt::UserRole, id);
    };
    item(QString::fromUtf8(kTodas), QVariant());
    for (const auto& [id, nome] : TEdicaoLoteProduto::Categorias(DadosSessao().iEmp)) item(nome, id);
}

// setCheckState emits itemChanged again and would re-enter this method, so m_mudandoCategorias
// makes it ignore the changes it causes itself.
void TfrmProdutoEdicaoEmLote::categoriaMudou(int linha) {
    if (m_mudandoCategorias) return;
    m_mudandoCategorias = true;
    QListWidgetItem* todas = clbCategorias->item(0);
    if (linha == 0) {
        // Every entry takes the opposite of the state it had before the click.
        for (int i = 1; i < clbCategorias->count(); ++i) {
            QListWidgetItem* c = clbCategorias->item(i);
            // With three categories on, off, on, a click on entry 0 leaves them off, on, off. With
            // all of them on, it turns all of them off.
            c->setCheckState(c->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        }
    } else if (clbCategorias->item(linha)->checkState() != Qt::Checked) {
        // Must run while the flag is set: otherwise this change to entry 0 would come back as a
        // click on "all" and invert the other entries. Ticking a category again does not restore
        // entry 0.
        todas->setCheckState(Qt::Unchecked);
    }
    m_mudandoCategorias = false;
}

// Creates one page per entry and keeps its inputs in m_entradas, or in m_precos for the extra
// inputs of a price. It is meant to run once: a second run would clear m_entradas but add its
// pages behind the old ones, and entry and page would no longer match.
void TfrmProdutoEdicaoEmLote::montaPaginas() {
    const int emp = DadosSessao().iEmp;
    const QStringList sim{QStringLiteral("SIM"), QStringLiteral("NÃO")};
    const QStringList naoSim{QStringLiteral("NÃO"), QStringLiteral("SIM")};
    m_entradas.clear();
    for (int e = 0; e < TEdicaoLoteProduto::Entradas().size(); ++e) {
        auto* pagina = new QWidget(pgCampos);
        auto* form = new QFormLayout(pagina);
        QList<QWidget*> entradas;
        // Adds a labelled input and records it. The order of the calls is the order of the values
        // Valores returns, so swapping two of them swaps the values. Names count from 0: the two
        // inputs of entry 3 are edCampo3_0 and edCampo3_1.
        const auto poe = [&](const QString& rotulo, QWidget* w) {
            w->setObjectName(QStringLiteral("edCampo%1_%2").arg(e).arg(entradas.size()));
            form->addRow(rotulo, w);
            entradas << w;
        };
        // Only the value goes through poe. The adjustment type, cents and size are kept in
        // m_precos instead, because Valores returns them in named members and not in the
        // positional list.
        const auto preco = [&](bool comTamanho) {
            poe(QStringLiteral("Valor"), numero(pagina));
            TPreco p;
            p.tipo = escolha(pagina, {QStringLiteral("Valor"), QStringLiteral("Porcentagem")});
            p.tipo->setCurrentIndex(0);
            p.tipo->setObjectName(QStringLiteral("cbTipoReajuste%1").arg(e));
            p.centavos = new QSpinBox(pagina);
            // The -1 below the real cents 0 to 99 means that the exact result is kept, as the note
            // on the page tells the user; it is also the starting value.
            p.centavos->setRange(-1, 99);
            p.centavos->setValue(-1);
            p.centavos->setEnabled(false);
            p.centavos->setMinimumHeight(32);
            p.centavos->setObjectName(QStringLiteral("edCentavos%1").arg(e));
            // The cents apply to a percentage only, so the box opens at index 1 and closes again
            // at index 0. The spin box is the context object, which ends the connection when it is
            // destroyed.
            connect(p.tipo, &QComboBox::currentIndexChanged, p.centavos, [c = p.centavos](int i) { c->setEnabled(i == 1); });
            form->addRow(QStringLiteral("Tipo de Reajuste"), p.tipo);
            form->addRow(QStringLiteral("Centavos no final do Valor"), p.centavos);
            form->addRow(nota(QStringLiteral("* -1 respeita o cálculo exato (%)"), pagina));
            if (comTamanho) {
                p.tamanho = escolha(pagina, {QStringLiteral("Todos"), QStringLiteral("P"), QStringLiteral("M"),
                                             QStringLiteral("G"), QStringLiteral("GG"), QStringLiteral("E")});
                p.tamanho->setCurrentIndex(0);
                p.tamanho->setObjectName(QStringLiteral("cbTamanho%1").arg(e));
                form->addRow(QStringLiteral("Tamanho"), p.tamanho);
            }
            // A key in m_precos is what marks an entry as a price: Valores tests for it before
            // reading the type, cents and size.
            m_precos.insert(e, p);
        };
        switch (static_cast<C>(e)) {
        // No inputs, yet the empty page is still added below so that the later indexes do not
        // shift.
        case C::Selecione: break;
        case C::Origem: poe(QStringLiteral("Origem"), codigos(pagina, TEdicaoLoteProduto::Opcoes(QStringLiteral("origem"), emp))); break;
        case C::Cfop: poe(QStringLiteral("CFOP"), texto(pagina, 4)); break;
        case C::NcmCest:
            poe(QStringLiteral("NCM"), texto(pagina, 10));
            poe(QStringLiteral("CEST"), texto(pagina, 7));
            break;
        case C::CstCsosn:
            // CSOSN is value 0 and CST value 1 of this entry; each is chosen in its own list.
            poe(QStringLiteral("CSOSN"), codigos(pagina, TEdicaoLoteProduto::Opcoes(QStringLiteral("csosn"), emp)));
            poe(QStringLiteral("CST"), codigos(pagina, TEdicaoLoteProduto::Opcoes(QStringLiteral("cst"), emp)));
            break;
        case C::Pis: poe(QStringLiteral("PIS"), codigos(pagina, TEdicaoLoteProduto::Opcoes(QStringLiteral("pis"), emp))); break;
        case C::Cofins:
            poe(QStringLiteral("COFINS"), codigos(pagina, TEdicaoLoteProduto::Opcoes(QStringLiteral("cofins"), emp)));
            break;
        case C::Categoria: {
            poe(QStringLiteral("Categoria"), codigos(pagina, TEdicaoLoteProduto::Opcoes(QStringLiteral("categoria"), emp)));
            btIncluirCategoria = new QPushButton(QStringLiteral("Incluir categoria"), pagina);
            btIncluirCategoria->setObjectName(QStringLiteral("btIncluirCategoria"));
            btIncluirCategoria->setAutoDefault(false);
            // The cast holds because the poe call just above appended a combo made by codigos.
            // Keep the two together.
            auto* lista = static_cast<QComboBox*>(entradas.last());
            connect(btIncluirCategoria, &QPushButton::clicked, this, [this, lista, emp] {
                ui::ExecutaManipulador([this, lista, emp] {
                    // An empty function skips the editor, but the list is read again in any case,
                    // also when the editor was left without a new category. The earlier choice is
                    // lost and the first entry is selected.
                    if (IncluirCategoria) IncluirCategoria();
                    lista->clear();
                    for (const auto& [codigo, t] : TEdicaoLoteProduto::Opcoes(QStringLiteral("categoria"), emp))
                        lista->addItem(t, codigo);
                    lista->setCurrentIndex(0);
                });
            });
            form->addRow(btIncluirCategoria);
            break;
        }
        case C::UndVenda:
            poe(QStringLiteral("Und. Venda"), codigos(pagina, TEdicaoLoteProduto::Opcoes(QStringLiteral("unidade"), emp)));
            break;
        case C::VlCusto:
            // The cost has no size list, so Tamanho stays null for this entry and v.Tamanho keeps
            // its default.
            preco(false);
            form->addRow(nota(QStringLiteral("** Valor de Custo Fixo, não tem relação com a ficha técnica."), pagina));
            break;
        case C::VlSalao:
        case C::VlDelivery: preco(true); break;
        case C::ExportaPeso:
        case C::VendeBalanca:
        // These lists hold text only, so the value is the word SIM or NÃO itself. The order of sim
        // and naoSim changes what is shown first, not what is returned.
        case C::VendeFracionado: poe(cbCampo->itemText(e), escolha(pagina, sim)); break;
        case C::Status: poe(QStringLiteral("Status"), escolha(pagina, {QStringLiteral("ATIVO"), QStringLiteral("INATIVO")})); break;
        case C::AliquotaIcms: poe(QStringLiteral("% ICMS"), numero(pagina)); break;
        case C::AliquotaPis: poe(QStringLiteral("% PIS"), numero(pagina)); break;
        case C::AliquotaCofins: poe(QStringLiteral("% COFINS"), numero(pagina)); break;
        case C::TamanhoPadrao:
            poe(QStringLiteral("Tamanho Padrão"), escolha(pagina, {QStringLiteral("P"), QStringLiteral("M"), QStringLiteral("G"),
                                                                   QStringLiteral("GG"), QStringLiteral("E")}));
            break;
        case C::Impressora:
            poe(QStringLiteral("Impressora"), codigos(pagina, TEdicaoLoteProduto::Opcoes(QStringLiteral("impressora"), emp)));
            break;
        // Only a warning and no input: Valores yields an empty list here, and the chosen entry
        // alone says what to do.
        case C::ZerarEstoque:
            form->addRow(nota(QStringLiteral("* Atenção essa opção vai \"zerar\" as quantidades em estoque dos produtos "
                                                   "selecionados na grade !"),
                                    pagina));
            break;
        case C::TipoProducao:
            poe(QStringLiteral("Tipo Produção"), escolha(pagina, {QStringLiteral("Próprio"), QStringLiteral("Terceiros")}));
            break;
        case C::ImprimeRevisao:
        case C::ImprimeValeProduto:
        case C::ControlaEstoque: poe(cbCampo->itemText(e), escolha(pagina, naoSim)); break;
        case C::PrazoValidade: {
            auto* dias = new QSpinBox(pagina);
            dias->setRange(0, 99999);
            // The suffix is display only: "30 Dias" is read by Valores as the integer 30.
            dias->setSuffix(QStringLiteral(" Dias"));
            dias->setMinimumHeight(32);
            poe(QStringLiteral("Prazo de Validade"), dias);
            break;
        }
        case C::RefCstClassTrib:
            poe(QStringLiteral("Cód. CST"), texto(pagina, 10));
            poe(QStringLiteral("Cód. CClassTrib"), texto(pagina, 10));
            break;
        case C::RefAliquotaIbsCbs:
            // Three values in fixed order, municipal IBS, state IBS and CBS, with four decimals
            // where the other amounts have two.
            poe(QStringLiteral("IBS Mun."), numero(pagina, 4));
            poe(QStringLiteral("IBS UF"), numero(pagina, 4));
            poe(QStringLiteral("CBS"), numero(pagina, 4));
            break;
        case C::RefReducaoIbsCbs:
            poe(QStringLiteral("IBS"), numero(pagina, 4));
            poe(QStringLiteral("CBS"), numero(pagina, 4));
            break;
        }
        pgCampos->addWidget(pagina);
        // Appended for each entry, even with no inputs, so that m_entradas[e] always belongs to
        // page e.
        m_entradas << entradas;
    }
    pgCampos->setCurrentIndex(0);
}

// For an entry that is not a price, value() returns a default TPreco, so this and the next two
// methods return null; Tamanho does so for the cost as well.
QComboBox* TfrmProdutoEdicaoEmLote::TipoReajuste(TCampoLote campo) const { return m_precos.value(int(campo)).tipo; }
QSpinBox* TfrmProdutoEdicaoEmLote::Centavos(TCampoLote campo) const { return m_precos.value(int(campo)).centavos; }
QComboBox* TfrmProdutoEdicaoEmLote::Tamanho(TCampoLote campo) const { return m_precos.value(int(campo)).tamanho; }

// A combo without a selection reports -1, which is raised to 0 and so reads as Selecione.
TCampoLote TfrmProdutoEdicaoEmLote::Campo() const { return static_cast<TCampoLote>(std::max(0, cbCampo->currentIndex())); }

// Reads the current page only, in the order the inputs were added. What was typed on other pages
// stays there but is not returned.
TValoresLote TfrmProdutoEdicaoEmLote::Valores() const {
    TValoresLote v;
    for (QWidget* w : m_entradas.value(int(Campo()))) {
        // An untouched Status list is at -1 and its items have no data, so it gives an empty
        // string; with ATIVO picked it gives the text "ATIVO". A list made by codigos gives the
        // code of the chosen entry.
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            if (c->currentIndex() < 0)
                v.Valores << (c->itemData(0).isValid() ? QVariant() : QVariant(QString()));
            else
                v.Valores << (c->currentData().isValid() ? c->currentData() : QVariant(c->currentText()));
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            v.Valores << e->text();
        } else if (auto* d = qobject_cast<QDoubleSpinBox*>(w)) {
            v.Valores << d->value();
        } else if (auto* s = qobject_cast<QSpinBox*>(w)) {
            v.Valores << s->value();
        }
    }
    if (m_precos.contains(int(Campo()))) {
        const TPreco& p = m_precos[int(Campo())];
        v.Porcentagem = p.tipo->currentIndex() == 1;
        v.Centavos = p.centavos->value();
        if (p.tamanho) v.Tamanho = p.tamanho->currentText();
    }
    return v;
}

// Replaces m_linhas as a whole, so ticks from the previous search are dropped, which is why the
// "all" box is cleared first. Entry 0 of the category list is skipped because it has no id.
void TfrmProdutoEdicaoEmLote::Pesquisar() {
    chkMarcarTodos->setChecked(false);
    QList<int> categorias;
    for (int i = 1; i < clbCategorias->count(); ++i)
        if (clbCategorias->item(i)->checkState() == Qt::Checked) categorias << clbCategorias->item(i)->data(Qt::UserRole).toInt();
    m_linhas = TEdicaoLoteProduto::Pesquisa(categorias, edPesquisa->text(), DadosSessao().iEmp);
    mostraLinhas();
}

// Redraws the grid from m_linhas. Signals are blocked because setting items would emit itemChanged
// and run the handler that writes ticks back to the rows.
void TfrmProdutoEdicaoEmLote::mostraLinhas() {
    const QSignalBlocker bloqueio(grdProdutos);
    grdProdutos->setRowCount(0);
    if (!m_linhas) return;
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    grdProdutos->setRowCount(m_linhas->size());
    for (int r = 0; r < m_linhas->size(); ++r) {
        const TLinhaLote& l = m_linhas->at(r);
        // An invalid colour means "leave the default", and the isValid tests below rely on that.
        // Rows with Situacao 3 get white text on red.
        const QColor fundo = l.Situacao == 3 ? QColor(Qt::red) : QColor();
        auto* marca = new QTableWidgetItem;
        marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        marca->setCheckState(l.Selecionado ? Qt::Checked : Qt::Unchecked);
        grdProdutos->setItem(r, 0, marca);
        for (int c = 0; c < l.Valores.size(); ++c) {
            const QVariant& v = l.Valores[c];
            const bool numero = v.typeId() == QMetaType::Double;
            // Only doubles are formatted as numbers. Index 3 of Valores, grid column 4, shows
            // three decimals and the others two: 2.5 becomes "2,500" there and "2,50" elsewhere.
            auto* i = new QTableWidgetItem(numero ? br.toString(v.toDouble(), 'f', c == 3 ? 3 : 2) : v.toString());
            i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (numero) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (fundo.isValid()) {
                i->setBackground(fundo);
                i->setForeground(Qt::white);
            }
            grdProdutos->setItem(r, c + 1, i);
        }
        if (fundo.isValid()) marca->setBackground(fundo);
    }
}

// Sets the flag in the rows and redraws, instead of ticking grid items one by one, so list and
// grid cannot differ. Before the first search there is nothing to mark.
void TfrmProdutoEdicaoEmLote::MarcarTodos() {
    if (!m_linhas) return;
    const bool marca = chkMarcarTodos->isChecked();
    for (TLinhaLote& l : *m_linhas) l.Selecionado = marca;
    mostraLinhas();
}

// Each refusal returns before anything is written. Validation comes first, so the user is not
// asked to confirm a request that would be turned down; it receives a null pointer when no search
// has been made.
void TfrmProdutoEdicaoEmLote::Gravar() {
    using Classe::Dialog::Message::TDialogMessage;
    if (const auto recusa = TEdicaoLoteProduto::Valida(m_linhas ? &*m_linhas : nullptr, Campo())) {
        TDialog::Danger(QStringLiteral("**ALERTA**"), *recusa);
        return;
    }
    if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"),
                                      QStringLiteral("Deseja mesmo executar essas alterações ?\r\n\r\nEssa operação não "
                                                     "poderá ser revertida!")) != Dialog::Sistema::mrYes)
        return;
    // Only zeroing stock asks for the technician code, and only after the confirmation. An empty
    // SenhaTecnico counts as a refusal.
    if (Campo() == C::ZerarEstoque && !(SenhaTecnico && SenhaTecnico())) return;
    TfrmConsCadastro::ExecutaComEspera([this] {
        TDialogMessage::ShowWaitMessage(QStringLiteral("Editando registros ..."));
        TEdicaoLoteProduto::Grava(*m_linhas, Campo(), Valores(), DadosSessao().iEmp);
        // The new search shows the stored values and leaves the rows as Pesquisa returns them, so
        // a second Gravar does not reuse the old ticks.
        Pesquisar();
    });
}

}  // namespace zunfo::registry
