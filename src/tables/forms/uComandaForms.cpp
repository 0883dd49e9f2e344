/*
 * Runs the search list of tab cards and the editor for one card. The search text goes to
 * TModeloComandas::Pesquisa, which takes a total and a first page from TCadastroComandas, and the
 * view pulls later pages through fetchMore. Opening a card runs AbreCadastro and then searches
 * again, so the list shows what the editor changed. In the editor each change of state goes
 * through defineEstado, which sets the buttons and the read-only fields together. Errors from
 * reading and deleting are shown here in a dialog, while an error from saving passes on to the
 * caller.
 */
#include "tables/forms/uComandaForms.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uDm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zunfo::mesas {

using Dialog::Sistema::TDialog;
using TE = TCadastroComandas::TEstado;

namespace {
QPushButton* botao(const char* nome, const char* texto) {
    auto* b = new QPushButton(QString::fromUtf8(texto));
    b->setObjectName(QString::fromLatin1(nome));
    b->setMinimumHeight(34);
    return b;
}
}  // namespace

// The total is asked for apart from the rows, because m_linhas holds just the first page after a
// search. canFetchMore compares the two to know whether the view may ask for more. The reset tells
// the view to drop its old rows and its current index.
void TModeloComandas::Pesquisa(const QString& termo) {
    beginResetModel();
    m_termo = termo;
    m_total = TCadastroComandas::doConta(termo);
    m_linhas = TCadastroComandas::doPesquisa(termo, 0);
    endResetModel();
}

// The number of rows already loaded serves as the offset of the next page. An empty page means the
// total was too high, for instance after cards were deleted meanwhile; lowering it to the loaded
// count makes canFetchMore false, so the view stops asking.
void TModeloComandas::fetchMore(const QModelIndex&) {
    const QList<TComandaCartao> mais = TCadastroComandas::doPesquisa(m_termo, m_linhas.size());
    if (mais.isEmpty()) {
        m_total = m_linhas.size();
        return;
    }
    // The range is inclusive at both ends: with 50 rows loaded and 50 more read, it announces rows
    // 50 to 99. It must be announced before m_linhas grows.
    beginInsertRows({}, m_linhas.size(), m_linhas.size() + mais.size() - 1);
    m_linhas += mais;
    endInsertRows();
}

QVariant TModeloComandas::data(const QModelIndex& i, int role) const {
    if (!i.isValid() || i.row() >= m_linhas.size()) return {};
    const TComandaCartao& c = m_linhas[i.row()];
    if (role == Qt::DisplayRole) return i.column() == 0 ? QVariant(c.numero) : QVariant(c.codigo);
    if (role == Qt::TextAlignmentRole && i.column() == 0) return int(Qt::AlignCenter);
    return {};
}

QVariant TModeloComandas::headerData(int s, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return s == 0 ? QStringLiteral("Nº Comanda") : QStringLiteral("Código Comanda");
}

// ---- list ----

TfrmConsultaComanda::TfrmConsultaComanda(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmConsultaComanda"));
    setWindowTitle(QStringLiteral("Comandas Cadastradas [ INTEGRAÇÃO COM CATRACA ELETRÔNICA ]"));
    auto* raiz = new QVBoxLayout(this);
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Termo de busca:")));
    edtBusca = new QLineEdit;
    edtBusca->setObjectName(QStringLiteral("edtBusca"));
    btnPesquisar = botao("btnPesquisar", "Pesquisar");
    busca->addWidget(edtBusca, 1);
    busca->addWidget(btnPesquisar);
    raiz->addLayout(busca);
    lbEncontrados = new QLabel;
    lbEncontrados->setObjectName(QStringLiteral("lbEncontrados"));
    lbEncontrados->setAlignment(Qt::AlignRight);
    raiz->addWidget(lbEncontrados);
    Modelo = new TModeloComandas(this);
    grdComandas = new QTableView;
    grdComandas->setObjectName(QStringLiteral("grdComandas"));
    grdComandas->setModel(Modelo);
    grdComandas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdComandas->setSelectionMode(QAbstractItemView::SingleSelection);
    grdComandas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdComandas->horizontalHeader()->setStretchLastSection(true);
    grdComandas->verticalHeader()->hide();
    raiz->addWidget(grdComandas, 1);
    auto* bs = new QHBoxLayout;
    btnNovo = botao("btnNovo", "Novo");
    btnAbrir = botao("btnAbrir", "Abrir");
    bs->addStretch();
    bs->addWidget(btnNovo);
    bs->addWidget(btnAbrir);
    raiz->addLayout(bs);
    // fId has to be set before exec, because the editor's showEvent reads it to choose between
    // loading a card and starting a new one.
    AbreCadastro = [this](int id) {
        TfrmCadastroComanda f(this);
        f.fId = id;
        f.exec();
    };
    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmConsultaComanda::Pesquisar);
    connect(edtBusca, &QLineEdit::returnPressed, this, &TfrmConsultaComanda::Pesquisar);
    connect(btnNovo, &QPushButton::clicked, this, [this] {
        if (AbreCadastro) AbreCadastro(0);
        Pesquisar();
    });
    connect(btnAbrir, &QPushButton::clicked, this, &TfrmConsultaComanda::Abrir);
    // A double click doesn't pass through btnAbrir, so the disabled button wouldn't stop it; the
    // same condition is tested again here.
    connect(grdComandas, &QTableView::doubleClicked, this, [this] {
        if (!Tdm::IsHabilitaGlindoOnline()) Abrir();
    });
    resize(560, 480);
}

// The buttons are set again at each showing, so a changed setting takes effect without building
// the dialog anew. The search box is cleared before the search, so a term from the previous
// showing doesn't filter the list.
void TfrmConsultaComanda::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    const bool livre = !Tdm::IsHabilitaGlindoOnline();
    btnNovo->setEnabled(livre);
    btnAbrir->setEnabled(livre);
    edtBusca->clear();
    Pesquisar();
}

// The label shows the model's total for the term, not the rows loaded so far: with 120 matches and
// a first page of 50 it reads 120.
void TfrmConsultaComanda::Pesquisar() {
    try {
        Modelo->Pesquisa(edtBusca->text());
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    lbEncontrados->setText(QStringLiteral("(Encontrado: %1)").arg(Modelo->Total()));
}

// With no current row the first one is opened. An empty list gives id 0, which the editor takes as
// a new card.
void TfrmConsultaComanda::Abrir() {
    const QModelIndex i = grdComandas->currentIndex();
    const int id = i.isValid() ? Modelo->Linha(i.row()).id : (Modelo->rowCount() > 0 ? Modelo->Linha(0).id : 0);
    if (AbreCadastro) AbreCadastro(id);
    Pesquisar();
}

// ---- editor ----

TfrmCadastroComanda::TfrmCadastroComanda(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmCadastroComanda"));
    setWindowTitle(QStringLiteral("Cadastro de Comanda"));
    auto* raiz = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    edtNumero = new QLineEdit;
    edtNumero->setObjectName(QStringLiteral("edtNumero"));
    // The validator just keeps the typing to a whole number; whether the number is accepted is
    // decided by doValida in Salvar.
    edtNumero->setValidator(new QIntValidator(edtNumero));
    edtCodigo = new QLineEdit;
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setMaxLength(100);
    f->addRow(QStringLiteral("Nº Comanda"), edtNumero);
    f->addRow(QStringLiteral("Código Comanda"), edtCodigo);
    raiz->addLayout(f);
    auto* bs = new QHBoxLayout;
    btnNovo = botao("btnNovo", "Novo");
    btnEditar = botao("btnEditar", "Editar");
    btnExcluir = botao("btnExcluir", "Excluir");
    btnSalvar = botao("btnSalvar", "Salvar");
    btnCancelar = botao("btnCancelar", "Cancelar");
    for (QPushButton* b : {btnNovo, btnEditar, btnExcluir, btnSalvar, btnCancelar}) bs->addWidget(b);
    raiz->addLayout(bs);
    connect(btnNovo, &QPushButton::clicked, this, &TfrmCadastroComanda::Novo);
    connect(btnEditar, &QPushButton::clicked, this, &TfrmCadastroComanda::Editar);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmCadastroComanda::Excluir);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmCadastroComanda::Salvar);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmCadastroComanda::Cancelar);
    // Gives the buttons and fields a defined state before the first showing; showEvent then moves
    // the editor to Editando.
    defineEstado(TE::Fechado);
    resize(460, 160);
}

// The one place that writes m_estado, so the buttons and the read-only fields can't drift away
// from it. Both fields accept typing in Editando and in no other state.
void TfrmCadastroComanda::defineEstado(TE estado) {
    m_estado = estado;
    const TCadastroComandas::TBotoes b = TCadastroComandas::doBotoes(estado);
    btnNovo->setEnabled(b.Novo);
    btnEditar->setEnabled(b.Editar);
    btnExcluir->setEnabled(b.Excluir);
    btnSalvar->setEnabled(b.Salvar);
    btnCancelar->setEnabled(b.Cancelar);
    const bool editando = estado == TE::Editando;
    edtNumero->setReadOnly(!editando);
    edtCodigo->setReadOnly(!editando);
}

// Puts the stored record back into the fields, or blanks them when there is none. Cancelar relies
// on this to drop what was typed.
void TfrmCadastroComanda::mostra() {
    edtNumero->setText(m_temRegistro ? QString::number(m_atual.numero) : QString());
    edtCodigo->setText(m_temRegistro ? m_atual.codigo : QString());
}

void TfrmCadastroComanda::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    try {
        // An fId of 0 skips the load. That case, a card that isn't found and a failed read all
        // leave m_temRegistro false and end in Novo.
        m_temRegistro = fId != 0 && TCadastroComandas::doCarrega(fId, m_atual);
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        m_temRegistro = false;
    }
    if (m_temRegistro) {
        mostra();
        defineEstado(TE::Editando);
    } else {
        Novo();
    }
    edtNumero->setFocus();
}

// m_atual is emptied so that the next Salvar, which starts from a copy of it, doesn't carry the id
// of the card shown before.
void TfrmCadastroComanda::Novo() {
    m_atual = {};
    edtNumero->clear();
    edtCodigo->clear();
    defineEstado(TE::Editando);
    edtNumero->setFocus();
}

void TfrmCadastroComanda::Editar() {
    if (m_temRegistro) defineEstado(TE::Editando);
}

// Works on a copy and takes it over as m_atual once doSalva has returned. The number is trimmed
// before it is converted, while the code is stored with its spaces as typed.
void TfrmCadastroComanda::Salvar() {
    const QString recusa = TCadastroComandas::doValida(edtNumero->text(), edtCodigo->text());
    if (!recusa.isEmpty()) {
        TDialog::Danger(QStringLiteral("ALERTA"), recusa);
        return;
    }
    if (m_estado != TE::Editando) return;
    TComandaCartao c = m_atual;
    c.numero = edtNumero->text().trimmed().toInt();
    c.codigo = edtCodigo->text();
    // If this throws, m_atual, fId and the state stay as they were, so the editor remains in
    // Editando with the typed text.
    c.id = TCadastroComandas::doSalva(c);  // errors come from the data layer as they are
    m_atual = c;
    fId = c.id;
    m_temRegistro = true;
    defineEstado(TE::NavegandoComRegistro);
}

void TfrmCadastroComanda::Cancelar() {
    mostra();
    defineEstado(m_temRegistro ? TE::NavegandoComRegistro : TE::NavegandoSemRegistro);
}

// A refused question or a failed deletion leaves the record and the state untouched. After a
// deletion the dialog closes with accept, and the list searches again.
void TfrmCadastroComanda::Excluir() {
    if (!m_temRegistro) return;
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Confirma a exclusão do registro ?")) !=
        Dialog::Sistema::mrYes)
        return;
    try {
        TCadastroComandas::doExclui(m_atual.id);
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return;
    }
    m_temRegistro = false;
    defineEstado(TE::Fechado);
    accept();
}

}  // namespace zunfo::mesas
