/*
 * Lets the user search for products, tick them with a quantity, set up a label printer and print
 * or test labels. doLoadProdutos fills m_produtos and the grid model together, so row i of one is
 * entry i of the other, and Produtos relies on this to merge ticks and quantities into a copy.
 * doLerConfig puts the stored settings into the controls, and doConfigTela reads the controls back
 * for printing, testing and saving. The constructor builds and connects the controls before it
 * loads ports, settings, categories and products.
 */
#include "printing/forms/uEtiquetaForm.h"

#include "core/Dialog.Sistema.h"
#include "core/uFuncoesDB.h"
#include "printing/uZOReDevicePorta.h"
#include "ui/uFormHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace zunfo::printing {

using Dialog::Sistema::TDialog;
using Dialog::Sistema::TTipoMensagem;

namespace {
// The values double as model column numbers, so they must keep the order of the header labels and
// of the items appended in doLoadProdutos. A new column also means raising the 8 given to the
// model.
enum Coluna { colSelecionado, colQtde, colGtin, colCodigo, colDescricao, colValor, colUnidade, colCategoria };

// The range also limits stored settings, because QSpinBox clamps setValue: a saved temperature of
// 45 shows as 30.
QSpinBox* numero(QWidget* pai, const char* nome, int minimo, int maximo) {
    auto* s = new QSpinBox(pai);
    s->setObjectName(QLatin1String(nome));
    s->setRange(minimo, maximo);
    s->setMinimumHeight(34);
    return s;
}

// An empty itens is allowed for lists filled later, such as the ports and the categories.
QComboBox* lista(QWidget* pai, const char* nome, const QStringList& itens) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->addItems(itens);
    c->setMinimumHeight(34);
    return c;
}

// The error box of the screen: "ERRO" with the message.
void comErro(const std::function<void()>& f) {
    // EAbort ends the action silently, and its handler stands first so that the one showing the
    // box cannot take it. Other exception types pass through to the caller.
    try {
        f();
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        TDialog::Show(TTipoMensagem::tmDanger, QStringLiteral("ERRO"), e.message());
    }
}
}  // namespace

TfrmEtiqueta::TfrmEtiqueta(QWidget* parent) : TfrmModelo(parent), m_etq(std::make_unique<TZOReETQ>()) {
    setObjectName(QStringLiteral("frmEtiqueta"));
    setWindowTitle(QStringLiteral("Impressão de Etiquetas"));
    auto* lay = new QVBoxLayout(pnPrincipal);
    lay->setContentsMargins(8, 8, 8, 8);

    auto* busca = new QHBoxLayout();
    edtPesquisa = new QLineEdit(pnPrincipal);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    edtPesquisa->setPlaceholderText(QStringLiteral("Código ou Descrição"));
    edtPesquisa->setMinimumHeight(34);
    busca->addWidget(edtPesquisa, 1);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), pnPrincipal);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnPesquisar->setMinimumSize(110, 34);
    busca->addWidget(btnPesquisar);
    cbCategoria = lista(pnPrincipal, "cbCategoria", {});
    cbCategoria->setMinimumWidth(220);
    busca->addWidget(cbCategoria);
    lay->addLayout(busca);

    auto* meio = new QHBoxLayout();
    cdsProdutos = new QStandardItemModel(0, 8, this);
    cdsProdutos->setObjectName(QStringLiteral("cdsProdutos"));
    cdsProdutos->setHorizontalHeaderLabels({QStringLiteral("[X]"), QStringLiteral("Qtde"), QStringLiteral("GTIN"),
                                            QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Valor"),
                                            QStringLiteral("UND"), QStringLiteral("Categoria")});
    grdProdutos = new QTableView(pnPrincipal);
    grdProdutos->setObjectName(QStringLiteral("grdProdutos"));
    grdProdutos->setModel(cdsProdutos);
    grdProdutos->verticalHeader()->hide();
    grdProdutos->verticalHeader()->setDefaultSectionSize(34);
    grdProdutos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdProdutos->setSelectionMode(QAbstractItemView::SingleSelection);
    grdProdutos->horizontalHeader()->setSectionResizeMode(colDescricao, QHeaderView::Stretch);
    // The name takes what the fixed columns leave, down to a 1024-pixel screen.
    grdProdutos->setColumnWidth(colSelecionado, 36);
    // Together with the 36 pixels of the check column, the fixed widths add up to 470; the
    // description gets the rest.
    grdProdutos->setColumnWidth(colQtde, 50);
    grdProdutos->setColumnWidth(colGtin, 110);
    grdProdutos->setColumnWidth(colCodigo, 60);
    grdProdutos->setColumnWidth(colValor, 70);
    grdProdutos->setColumnWidth(colUnidade, 44);
    grdProdutos->setColumnWidth(colCategoria, 100);
    // Any click or key may open an editor, but doLoadProdutos marks the text and check cells as
    // not editable, so in practice this lets the user type straight into the quantity.
    grdProdutos->setEditTriggers(QAbstractItemView::AllEditTriggers);
    meio->addWidget(grdProdutos, 1);

    auto* grupo = new QGroupBox(QStringLiteral("Configurações"), pnPrincipal);
    grupo->setObjectName(QStringLiteral("gbConfiguracoes"));
    auto* g = new QGridLayout(grupo);
    int linha = 0;
    // The row number advances only with the second widget, which keeps the label and its field on
    // the same grid row.
    const auto campo = [&](const QString& rotulo, QWidget* w) {
        g->addWidget(new QLabel(rotulo, grupo), linha, 0);
        g->addWidget(w, linha++, 1);
    };
    cbPorta = lista(grupo, "cbPorta", {});
    // An editable list can show a stored port that was not found on this machine; in a fixed list
    // setCurrentText would ignore a text without a matching item.
    cbPorta->setEditable(true);
    campo(QStringLiteral("Porta da Impressora"), cbPorta);
    cbModelo = lista(grupo, "cbModelo", NomesETQModelo());
    campo(QStringLiteral("Modelo"), cbModelo);
    cbDPI = lista(grupo, "cbDPI", NomesETQDPI());
    campo(QStringLiteral("DPI"), cbDPI);
    edtAvanco = numero(grupo, "edtAvanco", 0, 999);
    campo(QStringLiteral("Avanço"), edtAvanco);
    edtTemperatura = numero(grupo, "edtTemperatura", 0, 30);
    campo(QStringLiteral("Temperatura"), edtTemperatura);
    cbPaginaCodigo = lista(grupo, "cbPaginaCodigo", NomesETQPaginaCodigo());
    campo(QStringLiteral("Pág. Código"), cbPaginaCodigo);
    edtMargemEsquerda = numero(grupo, "edtMargemEsquerda", 0, 999);
    campo(QStringLiteral("Marg. Esq."), edtMargemEsquerda);
    cbTipoEtiqueta = lista(grupo, "cbTipoEtiqueta", TEtiquetas::Modelos());
    campo(QStringLiteral("Tipo de Etiqueta"), cbTipoEtiqueta);
    ckLimparMemoria = new QCheckBox(QStringLiteral("Limpar Memória"), grupo);
    ckLimparMemoria->setObjectName(QStringLiteral("ckLimparMemoria"));
    ckLimparMemoria->setMinimumHeight(34);
    g->addWidget(ckLimparMemoria, linha++, 0, 1, 2);
    // Both radio buttons have this box as parent, which is what makes them exclude each other.
    auto* codigo = new QGroupBox(QStringLiteral("Usar Código ?"), grupo);
    auto* lc = new QHBoxLayout(codigo);
    rbGtin = new QRadioButton(QStringLiteral("GTIN"), codigo);
    rbGtin->setObjectName(QStringLiteral("rbGtin"));
    rbCodigo = new QRadioButton(QStringLiteral("Código"), codigo);
    rbCodigo->setObjectName(QStringLiteral("rbCodigo"));
    lc->addWidget(rbGtin);
    lc->addWidget(rbCodigo);
    g->addWidget(codigo, linha++, 0, 1, 2);
    btnTestar = new QPushButton(QStringLiteral("Testar Etiqueta"), grupo);
    btnTestar->setObjectName(QStringLiteral("btnTestar"));
    btnTestar->setMinimumHeight(40);
    g->addWidget(btnTestar, linha++, 0, 1, 2);
    // The first free row takes the spare height, so the fields above stay together at the top.
    g->setRowStretch(linha, 1);
    grupo->setMinimumWidth(280);
    meio->addWidget(grupo);
    lay->addLayout(meio, 1);

    btnLimpar = CriaBotao(QStringLiteral("btnLimpar"), QStringLiteral("Limpar Campos"), QString());
    btnImprimir = CriaBotao(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir Etiqueta"), QString());

    connect(btnPesquisar, &QPushButton::clicked, this, [this] { comErro([this] { doLoadProdutos(); }); });
    connect(edtPesquisa, &QLineEdit::returnPressed, this, [this] { comErro([this] { doLoadProdutos(); }); });
    // The activated signal comes only from a choice by the user, so filling the list in
    // doLoadCategorias does not start a search.
    connect(cbCategoria, &QComboBox::activated, this, [this] { comErro([this] { doLoadProdutos(); }); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnTestar, &QPushButton::clicked, this, [this] { btnTestarClick(); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] { doLimparCampos(); });

    // The ports go in before doLerConfig, since the first item added to an empty list becomes the
    // current one and would displace the stored port.
    for (const QString& p : TZOReETQ::ListaUSB()) cbPorta->addItem(p);
    for (const QString& p : TZOReDevicePorta::AcharPortasRAW()) cbPorta->addItem(p);
    doLerConfig();
    // Categories come first because the product search reads the current category. If they fail,
    // the products are not loaded, the error is shown and the form still opens.
    comErro([this] {
        doLoadCategorias();
        doLoadProdutos();
    });
    // On an available area of 1024 by 768 the form becomes 1008 by 660; without a screen, the
    // assumed 1366 by 768 gives the full 1180 by 660.
    const QRect tela = screen() ? screen()->availableGeometry() : QRect(0, 0, 1366, 768);
    resize(qMin(1180, tela.width() - 16), qMin(660, tela.height() - 40));
}

TfrmEtiqueta::~TfrmEtiqueta() = default;

void TfrmEtiqueta::doLerConfig() {
    const TConfigEtiqueta c = TConfigEtiqueta::Ler();
    cbPorta->setCurrentText(c.Impressora);
    // A stored index outside the list moves to its nearest end, so -3 selects the first entry. The
    // DPI and code page lists do the same.
    cbModelo->setCurrentIndex(qBound(0, c.Linguagem, cbModelo->count() - 1));
    cbDPI->setCurrentIndex(qBound(0, c.DPI, cbDPI->count() - 1));
    edtAvanco->setValue(c.Avanco);
    edtTemperatura->setValue(c.Temperatura);
    cbPaginaCodigo->setCurrentIndex(qBound(0, c.PaginaCodigo, cbPaginaCodigo->count() - 1));
    edtMargemEsquerda->setValue(c.MargemEsquerda);
    // Unlike the other lists, an unknown label type is not moved to a neighbour: anything outside
    // 0 to 2 leaves the list with no selection.
    cbTipoEtiqueta->setCurrentIndex(c.ModeloEtiqueta >= 0 && c.ModeloEtiqueta < 3 ? c.ModeloEtiqueta : -1);
    (c.UsarCodigo == 1 ? rbCodigo : rbGtin)->setChecked(true);
    ckLimparMemoria->setChecked(c.LimpaMemoria);
}

// A list without a selection counts as index 0, except the label type, which keeps its -1 so that
// the receiver can tell that none was chosen.
TConfigEtiqueta TfrmEtiqueta::doConfigTela() const {
    TConfigEtiqueta c;
    c.Impressora = cbPorta->currentText().trimmed();
    c.Linguagem = qMax(0, cbModelo->currentIndex());
    c.DPI = qMax(0, cbDPI->currentIndex());
    c.Avanco = edtAvanco->value();
    c.Temperatura = edtTemperatura->value();
    c.PaginaCodigo = qMax(0, cbPaginaCodigo->currentIndex());
    c.MargemEsquerda = edtMargemEsquerda->value();
    c.ModeloEtiqueta = cbTipoEtiqueta->currentIndex();
    c.UsarCodigo = rbCodigo->isChecked() ? 1 : 0;
    c.LimpaMemoria = ckLimparMemoria->isChecked();
    return c;
}

void TfrmEtiqueta::doGravarConfig() { doConfigTela().Gravar(); }

void TfrmEtiqueta::doLoadCategorias() {
    // Clearing first keeps a repeated call from doubling the entries.
    cbCategoria->clear();
    cbCategoria->addItems(TEtiquetas::Categorias());
    cbCategoria->setCurrentIndex(0);
}

void TfrmEtiqueta::doLoadProdutos() {
    // The search result replaces the old list before the rows are rebuilt, and an exception here
    // leaves both as they were. Ticks and quantities of the previous search are lost with the old
    // rows.
    m_produtos = TEtiquetas::Produtos(edtPesquisa->text(), cbCategoria->currentText());
    cdsProdutos->setRowCount(0);
    for (const TProdutoEtiqueta& p : m_produtos) {
        QList<QStandardItem*> l;
        auto* sel = new QStandardItem();
        sel->setCheckable(true);
        sel->setCheckState(Qt::Unchecked);
        sel->setEditable(false);
        auto* qtde = new QStandardItem();
        // The quantity is stored as an integer, not as text, so the standard delegate edits it
        // with a spin box.
        qtde->setData(1, Qt::EditRole);
        l << sel << qtde;
        // These six texts follow the column order from colGtin to colCategoria.
        for (const QString& t : {p.Gtin, p.Codigo, p.Descricao, FormataValor(p.Valor), p.Unidade, p.Categoria}) {
            auto* i = new QStandardItem(t);
            i->setEditable(false);
            l << i;
        }
        cdsProdutos->appendRow(l);
    }
    if (cdsProdutos->rowCount() > 0) grdProdutos->selectRow(0);
}

// Returns all the products, ticked or not, with the mark in Selecionado. A third row ticked with
// quantity 5 gives r[2] Selecionado true and Qtde 5, while m_produtos itself stays unchanged.
QList<TProdutoEtiqueta> TfrmEtiqueta::Produtos() const {
    QList<TProdutoEtiqueta> r = m_produtos;
    for (int i = 0; i < r.size() && i < cdsProdutos->rowCount(); ++i) {
        r[i].Selecionado = cdsProdutos->item(i, colSelecionado)->checkState() == Qt::Checked;
        r[i].Qtde = cdsProdutos->item(i, colQtde)->data(Qt::EditRole).toInt();
    }
    return r;
}

// Resets only ticks and quantities; the search text and the printer settings stay. An empty grid
// returns without the success message.
void TfrmEtiqueta::doLimparCampos() {
    if (cdsProdutos->rowCount() == 0) return;
    for (int i = 0; i < cdsProdutos->rowCount(); ++i) {
        cdsProdutos->item(i, colSelecionado)->setCheckState(Qt::Unchecked);
        cdsProdutos->item(i, colQtde)->setData(1, Qt::EditRole);
    }
    TDialog::Show(TTipoMensagem::tmSuccess, QStringLiteral("Mensagem"), QStringLiteral("Campos limpos com sucesso."));
}

void TfrmEtiqueta::btnImprimirClick() {
    comErro([this] {
        // The settings come from the controls as they stand, so a change applies without being
        // saved first. An exception skips the row selection below.
        TEtiquetas(*m_etq).Imprimir(Produtos(), doConfigTela());
        if (cdsProdutos->rowCount() > 0) grdProdutos->selectRow(0);
    });
}

void TfrmEtiqueta::btnTestarClick() {
    comErro([this] {
        const QList<TProdutoEtiqueta> produtos = Produtos();
        // The test uses the current row whether or not it is ticked, and the first row when none
        // is current. With an empty grid, row 0 fails the size check below and comErro shows the
        // message.
        const int linha = grdProdutos->currentIndex().isValid() ? grdProdutos->currentIndex().row() : 0;
        if (linha < 0 || linha >= produtos.size()) throw Exception(QStringLiteral("Nenhum produto na grade."));
        TEtiquetas(*m_etq).Testar(produtos.at(linha), doConfigTela());
    });
}

}  // namespace zunfo::printing
