/*
 * Builds the search row and the lookup grid of a search screen, routes Enter between them, and
 * fits the grid's columns to a query. TGradeBusca holds references to the grid and the query, so
 * both must outlive it. After each opening, AposAbrir picks the shown fields and records their
 * names; AtualizaCaptions then works from those names, so it has nothing to size until AposAbrir
 * has run.
 */
#include "ui/uGradeBusca.h"

#include "ui/uGrade.h"
#include "ui/uQueryTela.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zunfo::ui {

// The widgets belong to `pai`, but the layout is created without a parent: the caller has to
// install it in a widget or in another layout, which then owns it.
TLinhaBusca CriaLinhaBusca(QWidget* pai) {
    TLinhaBusca l{};
    l.Layout = new QGridLayout;
    l.Label1 = new QLabel(QStringLiteral("Termo de busca:"), pai);
    l.Label1->setObjectName(QStringLiteral("Label1"));
    l.edBusca = new QLineEdit(pai);
    l.edBusca->setObjectName(QStringLiteral("edBusca"));
    l.edBusca->setMinimumHeight(32);
    l.Label2 = new QLabel(QStringLiteral("Buscando por:"), pai);
    l.Label2->setObjectName(QStringLiteral("Label2"));
    l.cbCampoFiltro = new QComboBox(pai);
    l.cbCampoFiltro->setObjectName(QStringLiteral("cbCampoFiltro"));
    l.cbCampoFiltro->setMinimumHeight(32);
    l.btPesquisar = new QPushButton(QStringLiteral("Pesquisar"), pai);
    l.btPesquisar->setObjectName(QStringLiteral("btPesquisar"));
    // Inside a dialog an auto-default button would also react to Enter, which TeclaEnterBusca
    // already routes.
    l.btPesquisar->setAutoDefault(false);
    l.btPesquisar->setMinimumHeight(32);
    l.Label1->setBuddy(l.edBusca);
    l.Label2->setBuddy(l.cbCampoFiltro);
    l.Layout->addWidget(l.Label1, 0, 0);
    l.Layout->addWidget(l.Label2, 0, 1);
    l.Layout->addWidget(l.edBusca, 1, 0);
    l.Layout->addWidget(l.cbCampoFiltro, 1, 1);
    l.Layout->addWidget(l.btPesquisar, 1, 2);
    l.Layout->setColumnStretch(0, 3);
    l.Layout->setColumnStretch(1, 2);
    return l;
}

TGrade* CriaGradeBusca(QWidget* pai, TQueryTela* query) {
    auto* g = new TGrade(QStringLiteral("cxGrid1DBTableView1"), pai);
    g->setObjectName(QStringLiteral("cxGrid1"));
    g->SetQuery(query);
    g->SetLargurasAjustadas(true);
    g->SetLinhaFiltroVisivel(false);
    g->SetCaixaFiltroVisivel(false);
    g->SetBotoesFiltro(false);
    g->SetRodapeVisivel(false);
    g->View()->setSelectionBehavior(QAbstractItemView::SelectRows);
    return g;
}

bool IsGradeFocada(const TGrade& grade) {
    const QWidget* foco = QApplication::focusWidget();
    const QWidget* view = grade.View();
    return foco && (foco == view || view->isAncestorOf(foco));
}

// Returns false only for keys other than Enter, leaving them to the caller. A focused grid without
// rows, or with a closed query, matches neither of the first two cases and falls through to
// `proximo`.
bool TeclaEnterBusca(QKeyEvent* tecla, QWidget* alvo, const TGrade& grade, const TQueryTela& query,
                     const TLinhaBusca& linha, const std::function<void()>& abre, const std::function<void()>& proximo) {
    if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter) return false;
    if (IsGradeFocada(grade) && query.Active() && !query.IsEmpty()) {
        abre();
        return true;
    }
    if (alvo == linha.edBusca && !IsGradeFocada(grade)) {
        linha.btPesquisar->click();
        return true;
    }
    proximo();
    return true;
}

TGradeBusca::TGradeBusca(TGrade& grade, TQueryTela& query, const QList<int>& visiveis, const QStringList& captions,
                         int larguraMinima)
    : m_grade(grade), m_query(query), m_visiveis(visiveis), m_captions(captions), m_larguraMinima(larguraMinima) {}

void TGradeBusca::AposAbrir() {
    // The columns are created once and reused, so later openings are expected to bring the same
    // fields.
    if (m_exec1) {
        m_grade.CriaColunasDosCampos(m_grade.View()->objectName());
        m_exec1 = false;
    }
    m_nomes.clear();
    for (TColunaGrade& c : m_grade.Modelo()->Colunas()) c.Visivel = false;
    const bool rotulos = m_captions.size() == m_visiveis.size();
    const QList<TFieldDef>& defs = m_query.FieldDefs();
    QHeaderView* h = m_grade.Cabecalho();
    for (int i = 0; i < m_visiveis.size(); ++i) {
        const int pos = m_visiveis[i];
        // A position outside the select still adds an empty name, which keeps m_nomes parallel to
        // m_visiveis and m_captions. With five fields, {0, 9, 2} gives the name of field 0, an
        // empty one and the name of field 2.
        if (pos < 0 || pos >= defs.size()) {
            m_nomes << QString();
            continue;
        }
        const QString nome = defs[pos].Name;
        TCampoTela& info = m_query.Campo(nome);
        info.Visible = true;
        if (rotulos) info.DisplayLabel = m_captions[i];
        if (defs[pos].DataType == TFieldType::ftFloat || defs[pos].DataType == TFieldType::ftBCD)
            info.DisplayFormat = QStringLiteral("#,##0.00");
        m_nomes << nome;
        if (TColunaGrade* c = m_grade.ColunaDoCampo(nome)) {
            c->Visivel = true;
            c->Caption = m_query.RotuloCampo(nome);
        }
        // the caller's order, left to right
        const int logico = m_grade.Modelo()->ColunaDoCampo(nome);
        // Moving a section changes its visual place, not its logical index. For {3, 0}, field 3
        // goes to place 0 and pushes field 0 to place 1, where the next pass leaves it.
        if (logico >= 0) h->moveSection(h->visualIndex(logico), i);
    }
    m_grade.ColunasAlteradas();
}

void TGradeBusca::AtualizaCaptions() {
    QList<int> colunas;
    for (int i = 0; i < m_nomes.size(); ++i) {
        TColunaGrade* c = m_grade.ColunaDoCampo(m_nomes[i]);
        if (!c) continue;
        c->LarguraMinima = m_larguraMinima;
        // Captions are matched by position here, so a shorter list still names the first columns;
        // AposAbrir uses them only when both lists have the same size.
        if (i < m_captions.size()) c->Caption = m_captions[i];
        colunas << m_grade.Modelo()->ColunaDoCampo(m_nomes[i]);
    }
    m_grade.ColunasAlteradas();
    if (colunas.isEmpty()) return;
    // Every column as wide as its caption and its cells; the widest text column (the name or
    // the description) takes the grid's free width.
    int elastica = -1;
    // Starting at -1 lets the first text column win, and the strict comparison keeps the earlier
    // one on a tie: text widths 80, 240, 240 choose the second. Without a text column `elastica`
    // stays -1, which means no column is set.
    int maisLarga = -1;
    for (int l : colunas) {
        m_grade.AjustaAoConteudo(l);
        const int pos = m_query.IndiceCampo(m_grade.Modelo()->Colunas()[l].Campo);
        const QList<TFieldDef>& defs = m_query.FieldDefs();
        const bool texto = pos >= 0 && pos < defs.size() && defs[pos].DataType == TFieldType::ftString;
        if (texto && m_grade.Modelo()->Colunas()[l].Largura > maisLarga) {
            maisLarga = m_grade.Modelo()->Colunas()[l].Largura;
            elastica = l;
        }
    }
    m_grade.SetColunaElastica(elastica);
    m_grade.ColunasAlteradas();
}

}  // namespace zunfo::ui
