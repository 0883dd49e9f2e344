/*
 * Gathers neighbourhoods that are registered more than once and hands them to TCadastroBairro to
 * be merged. Ticked rows of the left table are copied to the right one, where one row is marked as
 * the correct one and fees can be edited. The tables are linked by the neighbourhood code, kept as
 * visible text on the left and as hidden item data on the right. The right table survives new
 * searches, so candidates can be collected from several of them. Corrige then reads it, has it
 * checked, asks for confirmation, merges and reloads.
 */
#include "registry/forms/uCorrigeDuplicacao.h"

#include "core/Dialog.Sistema.h"
#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "registry/uSqlRegistro.h"
#include "ui/uFormHelpers.h"
#include "ui/uFormatoCampo.h"
#include "ui/uGrade.h"
#include "ui/uQueryTela.h"
#include "ui/uWidgetParts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zunfo::registry {

using Dialog::Sistema::TDialog;

namespace {

// The flags leave out editing, so the cell can be ticked but no text can be typed beside the box.
QTableWidgetItem* marca(bool marcado) {
    auto* i = new QTableWidgetItem;
    i->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    i->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    return i;
}

// Cells are read only unless asked otherwise; only the fee column of the right table asks for
// editing.
QTableWidgetItem* texto(const QString& t, bool editavel = false) {
    auto* i = new QTableWidgetItem(t);
    if (!editavel) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

QString taxa(double v) { return ui::FormataValorCampo(v, TFieldType::ftFloat, QStringLiteral("#,##0.00")); }

// Creates a table with headers and no rows, without a parent; the layout the caller adds it to
// provides one.
QTableWidget* grade(const QStringList& titulos, const QString& nome) {
    auto* g = new QTableWidget(0, int(titulos.size()));
    g->setObjectName(nome);
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(30);
    g->horizontalHeader()->setStretchLastSection(false);
    return g;
}

}  // namespace

TfrmCorrigeDuplicacao::TfrmCorrigeDuplicacao(QWidget* sender) : TfrmModelo(sender) {
    setObjectName(QStringLiteral("frmCorrigeDuplicacao"));
    setWindowTitle(QStringLiteral("Ferramenta para Correção de Bairros Duplicados"));
    ui::AjustaNaTela(this, QSize(1000, 560));

    auto* lay = new QHBoxLayout(pnPrincipal);
    auto* esquerda = new QVBoxLayout;
    auto* busca = new QHBoxLayout;
    edPesquisa = new QLineEdit;
    edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    edPesquisa->setMinimumHeight(32);
    btPesquisar = new QPushButton(QStringLiteral("Pesquisar"));
    btPesquisar->setObjectName(QStringLiteral("btPesquisar"));
    btPesquisar->setMinimumHeight(32);
    busca->addWidget(edPesquisa, 1);
    busca->addWidget(btPesquisar);
    esquerda->addLayout(busca);
    grdBairros = grade({QStringLiteral(" "), QStringLiteral("Código"), QStringLiteral("Bairro"), QStringLiteral("Taxa")},
                       QStringLiteral("grdBairros"));
    grdBairros->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    esquerda->addWidget(grdBairros, 1);
    lbTotal = new QLabel;
    lbTotal->setObjectName(QStringLiteral("lbTotal"));
    esquerda->addWidget(lbTotal);
    lay->addLayout(esquerda, 1);

    auto* meio = new QVBoxLayout;
    btAdicionar = new QPushButton(QStringLiteral("Adicionar"));
    btRemover = new QPushButton(QStringLiteral("Remover"));
    btLimpar = new QPushButton(QStringLiteral("Limpar"));
    for (auto* b : {btAdicionar, btRemover, btLimpar}) {
        // The object name comes from the caption, for example btAdicionar from "Adicionar", so
        // changing a caption also changes the name.
        b->setObjectName(QStringLiteral("bt") + b->text());
        b->setMinimumSize(110, 40);
        meio->addWidget(b);
    }
    meio->addStretch();
    lay->addLayout(meio);

    auto* direita = new QVBoxLayout;
    auto* instrucao = new QLabel(QStringLiteral("[ X ] Marque somente o Bairro \"Correto\", apenas \"1\" linha"));
    instrucao->setWordWrap(true);
    direita->addWidget(instrucao);
    grdMescla = grade({QStringLiteral("[ x ]"), QStringLiteral("Bairro"), QStringLiteral("Taxa de Entrega")},
                      QStringLiteral("grdMescla"));
    grdMescla->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    direita->addWidget(grdMescla, 1);
    lay->addLayout(direita, 1);

    btCorrigir = CriaBotao(QStringLiteral("btCorrigir"), QStringLiteral("Corrigir Bairros Duplicados"), QStringLiteral("✓"));

    connect(btPesquisar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { Pesquisa(); }); });
    connect(edPesquisa, &QLineEdit::returnPressed, btPesquisar, &QPushButton::click);
    connect(btAdicionar, &QPushButton::clicked, this, [this] { Adiciona(); });
    connect(btRemover, &QPushButton::clicked, this, [this] { Remove(); });
    connect(btLimpar, &QPushButton::clicked, this, [this] { Limpa(); });
    connect(btCorrigir, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { Corrige(); }); });
    // Ticked rows of the left list on the red background.
    connect(grdBairros, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        // Painting a cell emits itemChanged again for that cell. Those calls come from columns 1
        // and up and end here, which keeps the handler from looping.
        if (i->column() != 0) return;
        const QBrush fundo = i->checkState() == Qt::Checked ? QBrush(ui::EstiloGrade::FundoVermelho()) : QBrush();
        for (int c = 1; c < grdBairros->columnCount(); ++c)
            if (QTableWidgetItem* o = grdBairros->item(i->row(), c)) o->setBackground(fundo);
    });
    // Runs after both tables and the total label exist, and fills the left table with the
    // company's neighbourhoods, as the search box is still empty.
    Pesquisa();
}

// Reloads the left table, with or without a name condition. Its rows are new and unticked, so
// earlier ticks are lost, while rows already added on the right stay.
void TfrmCorrigeDuplicacao::Pesquisa() {
    const QString termo = edPesquisa->text();
    QString sql = QStringLiteral("SELECT bai_001, bai_002, COALESCE(bai_003, 0) FROM bairro WHERE emp_001 = ?");
    // The values follow the order of the question marks: the company first, then the pattern if
    // there is a term.
    QVariantList valores{DadosSessao().iEmp};
    if (!termo.isEmpty()) {
        sql += QStringLiteral(" AND bai_002 LIKE ?");
        valores << QLatin1Char('%') + termo + QLatin1Char('%');
    }
    QSqlQuery q = ExecutaSql(sql + QStringLiteral(" ORDER BY bai_002, bai_001"), valores);
    // Without this, each new cell would call the painting handler while its row is still
    // incomplete. The signals must be released after the loop, or later ticks would no longer
    // colour the rows.
    grdBairros->blockSignals(true);
    grdBairros->setRowCount(0);
    while (q.next()) {
        const int r = grdBairros->rowCount();
        grdBairros->insertRow(r);
        grdBairros->setItem(r, 0, marca(false));
        auto* codigo = texto(q.value(0).toString());
        // Keeps the fee as a number beside the code, so Adiciona can format it again without
        // parsing the displayed text.
        codigo->setData(Qt::UserRole, q.value(2).toDouble());
        grdBairros->setItem(r, 1, codigo);
        grdBairros->setItem(r, 2, texto(q.value(1).toString()));
        grdBairros->setItem(r, 3, texto(taxa(q.value(2).toDouble())));
    }
    grdBairros->blockSignals(false);
    grdBairros->resizeColumnToContents(0);
    lbTotal->setText(QStringLiteral("Total Encontrado: ") + QString::number(grdBairros->rowCount()));
}

void TfrmCorrigeDuplicacao::Adiciona() {
    const int atual = grdBairros->currentRow();
    // Collects the codes already on the right, so pressing "Adicionar" twice, or finding the same
    // neighbourhood in another search, adds it only once.
    QSet<QString> presentes;
    for (int r = 0; r < grdMescla->rowCount(); ++r) presentes.insert(grdMescla->item(r, 1)->data(Qt::UserRole).toString());
    for (int r = 0; r < grdBairros->rowCount(); ++r) {
        if (grdBairros->item(r, 0)->checkState() != Qt::Checked) continue;
        const QString codigo = grdBairros->item(r, 1)->text();
        if (presentes.contains(codigo)) continue;
        presentes.insert(codigo);
        const int n = grdMescla->rowCount();
        grdMescla->insertRow(n);
        grdMescla->setItem(n, 0, marca(false));
        // The upper-cased name is what ListaMescla later returns, not the spelling shown on the
        // left.
        auto* nome = texto(grdBairros->item(r, 2)->text().toUpper());
        // The right table has no code column; this hidden value is the only link back to the
        // record, and Remove and ListaMescla depend on it.
        nome->setData(Qt::UserRole, codigo);
        grdMescla->setItem(n, 1, nome);
        // The only cell created as editable, so the fee can be corrected before merging.
        grdMescla->setItem(n, 2, texto(taxa(grdBairros->item(r, 1)->data(Qt::UserRole).toDouble()), true));
    }
    if (atual >= 0) grdBairros->setCurrentCell(atual, 1);
}

// Drops the current row of the right table and unticks the same code on the left, so that the next
// Adiciona doesn't bring it back. If a later search no longer shows that code, the loop finds
// nothing to untick.
void TfrmCorrigeDuplicacao::Remove() {
    const int r = grdMescla->currentRow();
    if (r < 0) return;
    // Copied before removeRow, which deletes the item holding it.
    const QString codigo = grdMescla->item(r, 1)->data(Qt::UserRole).toString();
    grdMescla->removeRow(r);
    for (int i = 0; i < grdBairros->rowCount(); ++i)
        if (grdBairros->item(i, 1)->text() == codigo) grdBairros->item(i, 0)->setCheckState(Qt::Unchecked);
}

void TfrmCorrigeDuplicacao::Limpa() {
    // Each real change of state emits itemChanged, and that also removes the red background of the
    // row.
    for (int i = 0; i < grdBairros->rowCount(); ++i) grdBairros->item(i, 0)->setCheckState(Qt::Unchecked);
    grdMescla->setRowCount(0);
}

// Turns each row into one entry in table order: a ticked row with code 7, name CENTRO and a fee of
// 5 becomes 7, CENTRO, 5, true. The fee is parsed from the cell text, so the user's edits count.
QList<TBairroMescla> TfrmCorrigeDuplicacao::ListaMescla() const {
    QList<TBairroMescla> lista;
    for (int r = 0; r < grdMescla->rowCount(); ++r) {
        double valor = 0;
        ui::LeNumeroDigitado(grdMescla->item(r, 2)->text().trimmed(), valor);
        lista.append({grdMescla->item(r, 1)->data(Qt::UserRole).toInt(), grdMescla->item(r, 1)->text(), valor,
                      grdMescla->item(r, 0)->checkState() == Qt::Checked});
    }
    return lista;
}

void TfrmCorrigeDuplicacao::Corrige() {
    // A fee still being typed counts: leaving the cell commits it.
    grdMescla->setCurrentCell(-1, -1);
    // Taken once, after the edit is committed; the same list is checked and then merged, so both
    // steps work on equal data.
    const QList<TBairroMescla> lista = ListaMescla();
    // An empty text means the list was accepted; otherwise the text is shown as the reason and
    // nothing is merged.
    const QString recusa = TCadastroBairro::ConfereMescla(lista);
    if (!recusa.isEmpty()) {
        TDialog::Warning(QStringLiteral("ALERTA"), recusa);
        return;
    }
    if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja corrigir os Bairros selecionados ?")) !=
        Dialog::Sistema::mrYes)
        return;
    TCadastroBairro::CorrigeDuplicacao(lista);
    // Reloads the left table to show the state after the merge, then empties the right one, whose
    // rows described the records before it. Both happen only if the merge returned without an
    // exception; otherwise the selection stays in place.
    Pesquisa();
    grdMescla->setRowCount(0);
    TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Correção Finalizada com sucesso !"));
}

}  // namespace zunfo::registry
