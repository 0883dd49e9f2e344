/*
 * Lets the user edit a filter, either as up to two conditions on one column or as a whole tree of
 * groups over several columns. Both dialogs build their rows from TEditorCondicao, which turns a
 * condition into widget contents with Define and back with Condicao. Reading back throws an
 * Exception on a value that does not fit the column's kind, and the dialogs catch it, warn and
 * stay open. The tree dialog keeps no filter of its own: the tree items and their widgets are the
 * data, and Filtro rebuilds the result from them at each call.
 */
#include "ui/uFiltroGradeForms.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uPaths.h"
#include "ui/uFormatoCampo.h"
#include "ui/uTextosBiblioteca.h"

#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zunfo::ui {
namespace {

using Dialog::Sistema::TDialog;

// Item data role that tells group rows from condition rows. grupoAtual and le depend on it, so an
// item has to carry it as soon as it is in the tree.
constexpr int kPapelNo = Qt::UserRole + 10;  // 1 group, 2 condition

// "Filtros (*.flt)|*.flt" as a file dialog's filter.
QString filtroArquivos() {
    const QString t = TextoBiblioteca("construtor_filtro.tipos_arquivo");
    // Keeps what stands before the first bar, here "Filtros (*.flt)". Qt takes the pattern from
    // the parentheses, so the part after the bar is not needed.
    return t.section(QLatin1Char('|'), 0, 0);
}

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter pressed in a
    // value box would then click one of them.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// Reads typed text as a value of the column's kind. On failure it returns false and leaves valor
// untouched. Blanks around numbers, dates and logical words are dropped, but a text value is taken
// exactly as typed, and an empty text is a legal one.
bool LeValorFiltro(const QString& texto, TTipoValorFiltro tipo, QVariant& valor) {
    const QString t = texto.trimmed();
    switch (tipo) {
    case TTipoValorFiltro::Numero: {
        double d = 0;
        if (!LeNumeroDigitado(t, d)) return false;
        valor = d;
        return true;
    }
    case TTipoValorFiltro::Data: {
        QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
        // The second format admits a day or month of one digit, as in "5/3/2030"; the year has
        // four digits in both.
        if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
        if (!d.isValid()) return false;
        valor = d;
        return true;
    }
    case TTipoValorFiltro::Logico: {
        const QString u = t.toUpper();
        if (u == QLatin1String("SIM") || u == QLatin1String("S") || u == QLatin1String("1") || u == QLatin1String("TRUE")) {
            valor = true;
            return true;
        }
        // Besides the fixed words, the library's own word for false is accepted. Both sides are
        // put in upper case, so the letter case typed does not matter.
        if (u == QLatin1String("NÃO") || u == QLatin1String("NAO") || u == QLatin1String("N") || u == QLatin1String("0") ||
            u == QLatin1String("FALSE") || u == TextoBiblioteca("editores.falso").toUpper()) {
            valor = false;
            return true;
        }
        return false;
    }
    case TTipoValorFiltro::Texto:
        valor = texto;
        return true;
    }
    return false;
}

// Writes a value in the form LeValorFiltro reads, so that Define can fill a box and Condicao can
// parse it again. A QDateTime shows only its day, so its time is gone once the box is read back.
QString TextoValorFiltro(const QVariant& valor) {
    if (valor.typeId() == QMetaType::QDate) return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (valor.typeId() == QMetaType::QDateTime) return valor.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    if (valor.typeId() == QMetaType::Bool) return valor.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    if (valor.typeId() == QMetaType::Double) return FormataValorCampo(valor, TFieldType::ftFloat);
    return valor.toString();
}

// ---- TEditorCondicao ----

TEditorCondicao::TEditorCondicao(const QList<TCampoFiltro>& campos, bool permiteVazio, QWidget* parent)
    : QWidget(parent), m_campos(campos), m_permiteVazio(permiteVazio) {
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    cbCampo = new QComboBox(this);
    cbCampo->setObjectName(QStringLiteral("cbCampo"));
    // Items are added in the order of m_campos, and campoMudou and Condicao use the combo's index
    // directly as an index into that list. Sorting or filtering the combo would pair a caption
    // with another column's kind.
    for (const TCampoFiltro& c : campos) cbCampo->addItem(c.Caption, c.Campo);
    // With a single column there is nothing to choose, but the hidden combo is still the source of
    // the current column.
    cbCampo->setVisible(campos.size() > 1);
    cbOperador = new QComboBox(this);
    cbOperador->setObjectName(QStringLiteral("cbOperador"));
    edValor1 = new QLineEdit(this);
    edValor1->setObjectName(QStringLiteral("edValor1"));
    lbE = new QLabel(TextoBiblioteca("filtro.e_minusculo"), this);
    edValor2 = new QLineEdit(this);
    edValor2->setObjectName(QStringLiteral("edValor2"));
    lay->addWidget(cbCampo);
    lay->addWidget(cbOperador);
    lay->addWidget(edValor1, 1);
    lay->addWidget(lbE);
    lay->addWidget(edValor2, 1);
    connect(cbCampo, &QComboBox::currentIndexChanged, this, [this] { campoMudou(); });
    connect(cbOperador, &QComboBox::currentIndexChanged, this, [this] { operadorMudou(); });
    // The combo was filled before its signal was connected, so the first operator list has to be
    // requested here.
    campoMudou();
}

// Rebuilds the operator list for the chosen column's kind and keeps the chosen operator where the
// new kind offers it. Going from a text column with Contem to a number column, findData gives -1
// and the first entry is selected.
void TEditorCondicao::campoMudou() {
    const int i = qMax(0, cbCampo->currentIndex());
    const TTipoValorFiltro tipo = i < m_campos.size() ? m_campos[i].Tipo : TTipoValorFiltro::Texto;
    const QVariant antes = cbOperador->currentData();
    // clear and addItem change the current index, and each change would run operadorMudou on a
    // half-filled list. Signals stay blocked during the rebuild, and operadorMudou is called once
    // at the end.
    cbOperador->blockSignals(true);
    cbOperador->clear();
    // The blank entry stands for "no condition". Its data is -1 because the operators' own values
    // start at 0.
    if (m_permiteVazio) cbOperador->addItem(QString(), -1);
    for (TOperadorFiltro op : OperadoresDoTipo(tipo)) cbOperador->addItem(TextoOperador(op), static_cast<int>(op));
    const int j = cbOperador->findData(antes);
    cbOperador->setCurrentIndex(j >= 0 ? j : 0);
    cbOperador->blockSignals(false);
    operadorMudou();
}

void TEditorCondicao::operadorMudou() {
    const int op = cbOperador->currentData().toInt();
    // The blank entry has to be sorted out before the cast, since -1 is not an operator. It takes
    // no values, so both boxes are hidden.
    const int n = op < 0 ? 0 : QuantidadeValores(static_cast<TOperadorFiltro>(op));
    edValor1->setVisible(n != 0);
    lbE->setVisible(n == 2);
    edValor2->setVisible(n == 2);
    // A negative count means a list, typed into the first box with semicolons between the values.
    edValor1->setPlaceholderText(n < 0 ? QStringLiteral("valor1; valor2; ...") : QString());
}

// The order matters: choosing the column rebuilds the operator list through campoMudou, so the
// operator can only be selected afterwards. A column or operator that the combos do not hold
// leaves the present choice as it is.
void TEditorCondicao::Define(const TNoFiltro& c) {
    const int ic = cbCampo->findData(c.Campo);
    if (ic >= 0) cbCampo->setCurrentIndex(ic);
    const int io = cbOperador->findData(static_cast<int>(c.Operador));
    if (io >= 0) cbOperador->setCurrentIndex(io);
    if (QuantidadeValores(c.Operador) < 0) {
        QStringList l;
        for (const QVariant& v : c.Valores) l << TextoValorFiltro(v);
        edValor1->setText(l.join(QStringLiteral("; ")));
    } else {
        edValor1->setText(TextoValorFiltro(c.Valores.value(0)));
        edValor2->setText(TextoValorFiltro(c.Valores.value(1)));
    }
}

// Gives nullopt when no operator or no column is chosen, and throws when a typed value cannot be
// read. Callers have to treat the two differently: the first is an absent condition, the second an
// input error to show to the user.
std::optional<TNoFiltro> TEditorCondicao::Condicao() const {
    const int op = cbOperador->currentData().toInt();
    // The index is tested as well because a combo without a selection yields empty data, which
    // toInt turns into 0, and 0 is the value of Igual.
    if (op < 0 || cbOperador->currentIndex() < 0) return std::nullopt;
    const int i = qMax(0, cbCampo->currentIndex());
    if (i >= m_campos.size()) return std::nullopt;
    const TCampoFiltro& campo = m_campos[i];
    const auto operador = static_cast<TOperadorFiltro>(op);
    const int n = QuantidadeValores(operador);
    QStringList textos;
    if (n < 0) {
        // Empty pieces are skipped: for a number column "1;;2;" gives the values 1 and 2. An empty
        // box gives a condition with an empty list.
        for (const QString& t : edValor1->text().split(QLatin1Char(';'), Qt::SkipEmptyParts)) textos << t;
    } else {
        // Only as many boxes are read as the operator takes, so text left in a hidden box does not
        // get into the condition.
        if (n >= 1) textos << edValor1->text();
        if (n >= 2) textos << edValor2->text();
    }
    QVariantList valores;
    for (const QString& t : textos) {
        QVariant v;
        if (!LeValorFiltro(t, campo.Tipo, v)) throw Exception(TextoBiblioteca("filtro.valor_invalido"));
        valores << v;
    }
    return TNoFiltro::Condicao(campo.Campo, operador, valores);
}

// ---- TfrmFiltroPersonalizado ----

TfrmFiltroPersonalizado::TfrmFiltroPersonalizado(const QString& caption, TTipoValorFiltro tipo, const QString& campo,
                                                 const std::optional<TNoFiltro>& atual, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmFiltroPersonalizado"));
    setWindowTitle(TextoBiblioteca("filtro.personalizado"));
    // A list of one column makes both editors hide their column combo; the bold label above them
    // shows the caption instead.
    const QList<TCampoFiltro> campos = {{campo, caption, tipo}};
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(TextoBiblioteca("filtro.mostrar_linhas"), this));
    auto* titulo = new QLabel(caption, this);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    lay->addWidget(titulo);
    Condicao1 = new TEditorCondicao(campos, false, this);
    Condicao1->setObjectName(QStringLiteral("Condicao1"));
    lay->addWidget(Condicao1);
    auto* ligacao = new QHBoxLayout;
    rbE = new QRadioButton(TextoBiblioteca("filtro.e"), this);
    rbE->setObjectName(QStringLiteral("rbE"));
    rbOu = new QRadioButton(TextoBiblioteca("filtro.ou"), this);
    rbOu->setObjectName(QStringLiteral("rbOu"));
    // Radio buttons with the same parent exclude each other, so checking rbOu further down
    // unchecks this one.
    rbE->setChecked(true);
    ligacao->addSpacing(30);
    ligacao->addWidget(rbE);
    ligacao->addWidget(rbOu);
    ligacao->addStretch();
    lay->addLayout(ligacao);
    // The second condition is optional, so its editor gets the blank operator as first entry and
    // starts on it.
    Condicao2 = new TEditorCondicao(campos, true, this);
    Condicao2->setObjectName(QStringLiteral("Condicao2"));
    lay->addWidget(Condicao2);
    // The wildcards belong to Como and NaoComo, which OperadoresDoTipo offers for text columns
    // only.
    if (tipo == TTipoValorFiltro::Texto) {
        lay->addWidget(new QLabel(QStringLiteral("_  ") + TextoBiblioteca("filtro.curinga_caractere"), this));
        lay->addWidget(new QLabel(QStringLiteral("%  ") + TextoBiblioteca("filtro.curinga_serie"), this));
    }
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botoes->button(QDialogButtonBox::Cancel)->setText(TextoBiblioteca("editores.cancelar"));
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    lay->addWidget(botoes);

    // A filter that is a single condition fills the first editor and leaves the second blank. A
    // group hands its first two children to the two editors.
    if (atual) {
        if (!atual->Grupo) {
            Condicao1->Define(*atual);
        } else {
            if (!atual->Filhos.isEmpty()) Condicao1->Define(atual->Filhos[0]);
            if (atual->Filhos.size() > 1) Condicao2->Define(atual->Filhos[1]);
            rbOu->setChecked(atual->Ligacao == TLigacaoFiltro::Ou);
        }
    }
}

// Reads both editors before anything is stored, so a value that cannot be read leaves m_filtro as
// it was. Two conditions become a group under the chosen link; a single one is stored bare,
// without a group around it, which is the form the constructor accepts again.
void TfrmFiltroPersonalizado::accept() {
    try {
        const std::optional<TNoFiltro> a = Condicao1->Condicao();
        const std::optional<TNoFiltro> b = Condicao2->Condicao();
        if (a && b) {
            TNoFiltro g = TNoFiltro::NovoGrupo(rbOu->isChecked() ? TLigacaoFiltro::Ou : TLigacaoFiltro::E);
            g.Filhos << *a << *b;
            m_filtro = g;
        } else {
            m_filtro = a ? a : b;
        }
    } catch (const Exception& e) {
        TDialog::Warning(QStringLiteral("ATENÇÃO"), e.message());
        return;
    }
    QDialog::accept();
}

// ---- TfrmConstrutorFiltro ----

TfrmConstrutorFiltro::TfrmConstrutorFiltro(const QList<TCampoFiltro>& campos, const TNoFiltro& filtro, QWidget* parent)
    : QDialog(parent), m_campos(campos) {
    setObjectName(QStringLiteral("frmConstrutorFiltro"));
    setWindowTitle(TextoBiblioteca("construtor_filtro.titulo"));
    resize(720, 420);
    auto* lay = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    QPushButton* condicao = botao(this, "btAdicionarCondicao", TextoBiblioteca("construtor_filtro.adicionar_condicao"));
    QPushButton* grupo = botao(this, "btAdicionarGrupo", TextoBiblioteca("construtor_filtro.adicionar_grupo"));
    QPushButton* remover = botao(this, "btRemoverLinha", TextoBiblioteca("filtro.remover_linha"));
    QPushButton* limpar = botao(this, "btLimparTudo", TextoBiblioteca("construtor_filtro.limpar_tudo"));
    QPushButton* abrir = botao(this, "btAbrir", TextoBiblioteca("construtor_filtro.abrir"));
    // The library text holds two parts separated by a bar, and everything after the first bar is
    // used as the tooltip.
    abrir->setToolTip(TextoBiblioteca("construtor_filtro.abrir_dica").section(QLatin1Char('|'), 1));
    QPushButton* salvar = botao(this, "btSalvarComo", TextoBiblioteca("construtor_filtro.salvar_como"));
    salvar->setToolTip(TextoBiblioteca("construtor_filtro.salvar_como_dica").section(QLatin1Char('|'), 1));
    for (QPushButton* b : {condicao, grupo, remover, limpar}) barra->addWidget(b);
    barra->addStretch();
    barra->addWidget(abrir);
    barra->addWidget(salvar);
    lay->addLayout(barra);
    tvFiltro = new QTreeWidget(this);
    tvFiltro->setObjectName(QStringLiteral("tvFiltro"));
    tvFiltro->setHeaderHidden(true);
    tvFiltro->setColumnCount(1);
    lay->addWidget(tvFiltro, 1);
    auto* dica = new QLabel(TextoBiblioteca("filtro.dica_botao"), this);
    dica->setObjectName(QStringLiteral("lbDica"));
    lay->addWidget(dica);
    auto* botoes = new QHBoxLayout;
    QPushButton* ok = botao(this, "btOK", QStringLiteral("OK"));
    QPushButton* cancelar = botao(this, "btCancelar", TextoBiblioteca("construtor_filtro.cancelar"));
    QPushButton* aplicar = botao(this, "btAplicar", TextoBiblioteca("construtor_filtro.aplicar"));
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    botoes->addWidget(aplicar);
    lay->addLayout(botoes);
    connect(condicao, &QPushButton::clicked, this, &TfrmConstrutorFiltro::AdicionaCondicao);
    connect(grupo, &QPushButton::clicked, this, &TfrmConstrutorFiltro::AdicionaGrupo);
    connect(remover, &QPushButton::clicked, this, &TfrmConstrutorFiltro::RemoveLinha);
    connect(limpar, &QPushButton::clicked, this, &TfrmConstrutorFiltro::LimpaTudo);
    connect(abrir, &QPushButton::clicked, this, &TfrmConstrutorFiltro::Abre);
    connect(salvar, &QPushButton::clicked, this, &TfrmConstrutorFiltro::SalvaComo);
    // QDialog::accept is virtual, so this connection ends in the override below and OK is checked
    // by valida before the dialog closes.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Applies without closing. The signal goes out only when every value can be read, so receivers
    // do not have to handle input errors.
    connect(aplicar, &QPushButton::clicked, this, [this] {
        if (valida()) Q_EMIT Aplicado(Filtro());
    });
    // The root must be a group: grupoAtual falls back to it and new rows are hung below it. A
    // filter that is a single condition is therefore wrapped in a new E group with that condition
    // as its only child.
    item(nullptr, filtro.Grupo ? filtro : [&] {
        TNoFiltro g = TNoFiltro::NovoGrupo();
        g.Filhos << filtro;
        return g;
    }());
    tvFiltro->expandAll();
}

// Adds the row for one node and, for a group, the rows of its children by recursion. A null pai
// makes the row a top-level item, which happens only for the root. The item is created inside the
// tree first, because setItemWidget works on an item the tree already holds.
QTreeWidgetItem* TfrmConstrutorFiltro::item(QTreeWidgetItem* pai, const TNoFiltro& no) {
    auto* it = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(tvFiltro);
    auto* w = new QWidget(tvFiltro);
    auto* lay = new QHBoxLayout(w);
    lay->setContentsMargins(2, 1, 2, 1);
    if (no.Grupo) {
        it->setData(0, kPapelNo, 1);
        if (!pai) lay->addWidget(new QLabel(TextoBiblioteca("filtro.raiz"), w));
        auto* ligacao = new QComboBox(w);
        // le finds this combo by its object name, so the name must stay the same in both places.
        ligacao->setObjectName(QStringLiteral("cbLigacao"));
        for (TLigacaoFiltro l : {TLigacaoFiltro::E, TLigacaoFiltro::Ou, TLigacaoFiltro::NaoE, TLigacaoFiltro::NaoOu})
            ligacao->addItem(TextoLigacao(l), static_cast<int>(l));
        ligacao->setCurrentIndex(ligacao->findData(static_cast<int>(no.Ligacao)));
        lay->addWidget(ligacao);
        lay->addWidget(new QLabel(TextoBiblioteca("filtro.aplica_condicoes"), w));
        lay->addStretch();
        tvFiltro->setItemWidget(it, 0, w);
        for (const TNoFiltro& f : no.Filhos) item(it, f);
    } else {
        it->setData(0, kPapelNo, 2);
        auto* editor = new TEditorCondicao(m_campos, false, w);
        editor->setObjectName(QStringLiteral("Condicao"));
        editor->Define(no);
        lay->addWidget(editor);
        tvFiltro->setItemWidget(it, 0, w);
    }
    it->setExpanded(true);
    return it;
}

// Finds the group that receives a new row: the selected group itself, the group around a selected
// condition, or the root when nothing is selected.
QTreeWidgetItem* TfrmConstrutorFiltro::grupoAtual() const {
    QTreeWidgetItem* atual = tvFiltro->currentItem();
    while (atual && atual->data(0, kPapelNo).toInt() != 1) atual = atual->parent();
    return atual ? atual : tvFiltro->topLevelItem(0);
}

void TfrmConstrutorFiltro::AdicionaCondicao() {
    // Without columns there is no first one to start the condition with, and first() on an empty
    // list is not allowed.
    if (m_campos.isEmpty()) return;
    QTreeWidgetItem* novo = item(grupoAtual(), TNoFiltro::Condicao(m_campos.first().Campo, TOperadorFiltro::Igual));
    // Selecting the new row steers the next addition: after a condition the next row lands beside
    // it, after a new group it lands inside that group.
    tvFiltro->setCurrentItem(novo);
}

void TfrmConstrutorFiltro::AdicionaGrupo() {
    QTreeWidgetItem* novo = item(grupoAtual(), TNoFiltro::NovoGrupo());
    tvFiltro->setCurrentItem(novo);
}

void TfrmConstrutorFiltro::RemoveLinha() {
    QTreeWidgetItem* atual = tvFiltro->currentItem();
    if (!atual || !atual->parent()) return;  // the root stays
    // Deleting a tree item takes it out of the tree along with its children, so removing a group
    // removes all rows below it.
    delete atual;
}

// Empties the root but keeps it, along with the link chosen in it. Each delete detaches the child
// from the root, so childCount falls and child(0) is the next one.
void TfrmConstrutorFiltro::LimpaTudo() {
    QTreeWidgetItem* raiz = tvFiltro->topLevelItem(0);
    if (!raiz) return;
    while (raiz->childCount() > 0) delete raiz->child(0);
}

// Rebuilds the node of a row from its widgets, the reverse of item(). An Exception from a
// condition editor passes through all levels of the recursion to the caller.
TNoFiltro TfrmConstrutorFiltro::le(QTreeWidgetItem* it) const {
    QWidget* w = tvFiltro->itemWidget(it, 0);
    if (it->data(0, kPapelNo).toInt() == 1) {
        auto* ligacao = w->findChild<QComboBox*>(QStringLiteral("cbLigacao"));
        TNoFiltro g = TNoFiltro::NovoGrupo(static_cast<TLigacaoFiltro>(ligacao->currentData().toInt()));
        for (int i = 0; i < it->childCount(); ++i) g.Filhos << le(it->child(i));
        return g;
    }
    const std::optional<TNoFiltro> c = w->findChild<TEditorCondicao*>()->Condicao();
    // An editor with nothing chosen becomes an empty group, which evaluation and description skip.
    return c ? *c : TNoFiltro::NovoGrupo();
}

TNoFiltro TfrmConstrutorFiltro::Filtro() const {
    QTreeWidgetItem* raiz = tvFiltro->topLevelItem(0);
    return raiz ? le(raiz) : TNoFiltro::NovoGrupo();
}

// Builds the whole filter just to see whether that throws, and discards it. The first unreadable
// value ends the walk, so the user gets one warning at a time.
bool TfrmConstrutorFiltro::valida() {
    try {
        (void)Filtro();
        return true;
    } catch (const Exception& e) {
        TDialog::Warning(QStringLiteral("ATENÇÃO"), e.message());
        return false;
    }
}

void TfrmConstrutorFiltro::accept() {
    if (valida()) QDialog::accept();
}

// Replaces the tree with the filter from a chosen file. The present tree is cleared only after the
// file has been read successfully, so a cancelled dialog or an unreadable file leaves the user's
// work in place.
void TfrmConstrutorFiltro::Abre() {
    const QString arquivo = QFileDialog::getOpenFileName(this, TextoBiblioteca("construtor_filtro.abrir_titulo"),
                                                         Paths::DialogStart(), filtroArquivos());
    if (arquivo.isEmpty()) return;
    QFile f(arquivo);
    std::optional<TNoFiltro> filtro;
    // At most 1048576 bytes are read. A longer file is cut there and no longer parses as JSON,
    // which gives an empty object, then nullopt, and so the same warning as a file that cannot be
    // opened.
    if (f.open(QIODevice::ReadOnly)) filtro = FiltroDeJson(QJsonDocument::fromJson(f.read(1 << 20)).object());
    if (!filtro) {
        TDialog::Warning(QStringLiteral("ATENÇÃO"), TextoBiblioteca("filtro.erro_montar"));
        return;
    }
    tvFiltro->clear();
    item(nullptr, filtro->Grupo ? *filtro : TNoFiltro::NovoGrupo());
    tvFiltro->expandAll();
}

void TfrmConstrutorFiltro::SalvaComo() {
    // Checked before a file is chosen or opened: opening truncates the file and Filtro() is called
    // after that, so an unreadable value found only then would leave the file empty.
    if (!valida()) return;
    const QString arquivo = QFileDialog::getSaveFileName(this, TextoBiblioteca("construtor_filtro.salvar_titulo"),
                                                         Paths::DialogStart(TextoBiblioteca("construtor_filtro.arquivo_padrao")), filtroArquivos());
    if (arquivo.isEmpty()) return;
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(QJsonDocument(FiltroParaJson(Filtro())).toJson()) < 0)
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(arquivo));
}

}  // namespace zunfo::ui
