/*
 * Shows the rows of a query in a table with incremental search, filters in the header, a find bar,
 * a row-count footer and a layout saved as JSON. The model holds columns and rows, the proxy
 * filters and sorts them, and the view shows the proxy, so a row number taken from the view goes
 * through mapToSource before it reaches the model. Focus travels both ways between table and
 * query, and one shared flag stops the two from answering each other. After the column list
 * changes, ColunasAlteradas must run to refit the header and the filter edits, and reposiciona
 * then lays the hand-placed widgets over the header's sections.
 */
#include "ui/uGrade.h"

#include "core/uClock.h"
#include "core/uDecimalText.h"
#include "ui/uFiltroGradeForms.h"
#include "ui/uQueryTela.h"
#include "ui/uTextosBiblioteca.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace zunfo::ui {

namespace EstiloGrade {
// The two row colours become the table's Base and AlternateBase in TGrade's constructor; they show
// because alternating row colours are switched on there.
QColor Zebra1() { return QColor(0xFF, 0xFF, 0xFF); }
QColor Zebra2() { return QColor(0xEA, 0xF1, 0xFB); }
QColor CabecalhoAzul() { return QColor(0x1F, 0x4E, 0x8C); }
// Used for two things: the funnel of a column that has a filter, and the part of a cell matched by
// the incremental search, which is then written in black.
QColor Destaque() { return QColor(0xFF, 0xE0, 0x66); }
QColor FundoVermelho() { return QColor(0xFF, 0x9D, 0x9D); }
QColor FundoVerde() { return QColor(0xBF, 0xFF, 0xBF); }
}  // namespace EstiloGrade

namespace {

// RestauraLayout refuses a layout with any other number, so raising this makes the saved layouts
// unusable. A layout without the number reads as 0 and is refused too.
constexpr int kLayoutVersao = 1;
constexpr int kBotaoFiltro = 16;   // width of the header's filter button
constexpr int kPausaBusca = 1500;  // ms without a key before the incremental search starts anew

// Header with a filter button at the right of every filterable section; the filter row
// lives in its lower part, so the rows start below it.
class THeaderGrade : public QHeaderView {
public:
    THeaderGrade(TGrade* grade, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), m_grade(grade) {
        setSectionsClickable(true);
        setHighlightSections(false);
        setSortIndicatorShown(true);
    }
    // Receives the logical index of the section whose filter button was pressed. While it is empty
    // such a press has no effect, and it does not sort either.
    std::function<void(int)> AoClicarFiltro;
    bool Botoes = true;
    // Height in pixels of the filter row under the sections, 0 while that row is hidden. Setting
    // it moves nothing by itself: reposiciona changes it and calls AtualizaGeometrias right after,
    // so that the larger size hint is taken up.
    int AlturaExtra = 0;

    QSize sizeHint() const override {
        QSize s = QHeaderView::sizeHint();
        s.rheight() += AlturaExtra;
        return s;
    }
    int AlturaSecoes() const { return height() - AlturaExtra; }

protected:
    // Click area of the filter button, in viewport coordinates. A section at x = 100 with width 80
    // gives 100 + 80 - 16 - 2 = 162, so the button covers 162 to 177 and leaves 2 px for the
    // section's edge. It is taller and wider than the funnel painted in it, which makes it easier
    // to hit.
    QRect botao(int logical) const {
        const int x = sectionViewportPosition(logical);
        return QRect(x + sectionSize(logical) - kBotaoFiltro - 2, 0, kBotaoFiltro, AlturaSecoes());
    }
    // A press to the right of the last section arrives here with index -1, so the range test must
    // come before the list is read. The check-box column has no button, whatever its Filtravel
    // says.
    bool filtravel(int logical) const {
        const QList<TColunaGrade>& c = m_grade->Modelo()->Colunas();
        return Botoes && logical >= 0 && logical < c.size() && c[logical].Filtravel && !c[logical].Marcar;
    }
    void paintSection(QPainter* painter, const QRect& rect, int logical) const override {
        QRect topo = rect;
        // The base class paints only the upper part. With the full height it would centre the
        // caption too low, partly under the filter row.
        topo.setHeight(rect.height() - AlturaExtra);
        painter->save();
        QHeaderView::paintSection(painter, topo, logical);
        painter->restore();
        if (!filtravel(logical)) return;
        const QList<TColunaGrade>& c = m_grade->Modelo()->Colunas();
        // Only a filter set for this column colours the funnel; text typed in the filter row is
        // kept by the proxy through other calls.
        const bool ativo = m_grade->Proxy()->FiltroDaColuna(c[logical].Campo).has_value();
        const QRect r(topo.right() - kBotaoFiltro - 1, topo.center().y() - 5, 10, 10);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(ativo ? EstiloGrade::Destaque() : QColor(0xDD, 0xE6, 0xF4));
        QPolygon funil;
        funil << QPoint(r.left(), r.top()) << QPoint(r.right(), r.top()) << QPoint(r.center().x() + 1, r.center().y())
              << QPoint(r.center().x() + 1, r.bottom()) << QPoint(r.center().x() - 1, r.bottom())
              << QPoint(r.center().x() - 1, r.center().y());
        painter->drawPolygon(funil);
        painter->restore();
    }
    void mousePressEvent(QMouseEvent* e) override {
        const int logical = logicalIndexAt(e->pos());
        // The strip of the filter row is not part of the sections. A press there, if passed on,
        // would start a sort, a move or a resize of the section above it.
        if (e->pos().y() >= AlturaSecoes()) return;
        // Returning before the base class sees the press keeps a click on the button from also
        // sorting by the column.
        if (e->button() == Qt::LeftButton && filtravel(logical) && botao(logical).contains(e->pos())) {
            if (AoClicarFiltro) AoClicarFiltro(logical);
            return;
        }
        QHeaderView::mousePressEvent(e);
    }

private:
    TGrade* m_grade;
};

// Paints the part of the cell text that the incremental search matched.
class TDelegateGrade : public QStyledItemDelegate {
public:
    TDelegateGrade(TViewGrade* view) : QStyledItemDelegate(view), m_view(view) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        const QString& busca = m_view->TextoBusca();
        // Only the current cell is painted over, and only in the column that was searched, even
        // though other rows may start with the same text.
        if (busca.isEmpty() || index.column() != m_view->ColunaBusca() || index != m_view->currentIndex()) return;
        const QString texto = index.data(Qt::DisplayRole).toString();
        // Focus can also be moved by code, through FocaLinha, and that leaves the search text in
        // place. The prefix is therefore tested again, or letters that do not match would be
        // highlighted.
        if (!texto.startsWith(busca, Qt::CaseInsensitive)) return;
        const QFontMetrics fm(option.font);
        // Same inset the style gives to item text, so the prefix lands on the letters already
        // drawn below it.
        const int margem = QApplication::style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1;
        QRect r = option.rect.adjusted(margem, 1, 0, -1);
        // The width is that of the matched letters in the cell's font, cut at the cell's edge in a
        // narrow column.
        r.setWidth(qMin(r.width(), fm.horizontalAdvance(texto.left(busca.size()))));
        painter->save();
        painter->fillRect(r, EstiloGrade::Destaque());
        painter->setPen(Qt::black);
        painter->setFont(option.font);
        // The letters come from the cell and not from what was typed: typing "me" over "Mesa"
        // paints "Me", in the cell's own capitals.
        painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, texto.left(busca.size()));
        painter->restore();
    }

private:
    TViewGrade* m_view;
};

// Paints the row count under the footer column, aligned with the header's sections.
class TRodape : public QWidget {
public:
    TRodape(TGrade* grade, QWidget* parent) : QWidget(parent), m_grade(grade) {
        setObjectName(QStringLiteral("Rodape"));
        setFixedHeight(fontMetrics().height() + 8);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xF0, 0xF0, 0xF0));
        p.setPen(QColor(0xC0, 0xC0, 0xC0));
        p.drawLine(0, 0, width(), 0);
        const int c = m_grade->ColunaRodape();
        QHeaderView* h = m_grade->Cabecalho();
        // With no footer column, with an index past the end or with the column hidden, only the
        // empty strip and its top line are painted.
        if (c < 0 || c >= h->count() || h->isSectionHidden(c)) return;
        // Section positions count from the viewport's left edge. Adding the offsets of the
        // viewport and of the view turns them into the grid's coordinates, which are also the
        // footer's because the grid's layout has no margins.
        const int x = h->sectionViewportPosition(c) + m_grade->View()->viewport()->x() + m_grade->View()->x();
        p.setPen(Qt::black);
        p.drawText(QRect(x + 4, 0, h->sectionSize(c) - 8, height()), Qt::AlignRight | Qt::AlignVCenter,
                   m_grade->TextoRodape());
    }

private:
    TGrade* m_grade;
};

// Where the filter row's hint shows while no filter is typed.
class TLinhaFiltro : public QWidget {
public:
    explicit TLinhaFiltro(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("LinhaFiltro"));
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(0xF7, 0xF9, 0xFC));
        setPalette(pal);
    }
    // Asked at each paint. Unset or answering false, it leaves the strip without the hint.
    std::function<bool()> Vazia;

protected:
    void paintEvent(QPaintEvent*) override {
        if (!Vazia || !Vazia()) return;
        QPainter p(this);
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawText(rect().adjusted(24, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, TextoBiblioteca("grade.linha_filtro"));
    }
};

}  // namespace

// ---- TViewGrade ----

TViewGrade::TViewGrade(TGrade* grade) : QTableView(grade), m_grade(grade) {
    // The view does not take ownership of a delegate it is given; the parent passed to the
    // constructor is what frees it.
    setItemDelegate(new TDelegateGrade(this));
}

void TViewGrade::LimpaBusca() {
    if (m_busca.isEmpty()) return;
    m_busca.clear();
    viewport()->update();
}

// Looks from the first row down, in the current column, for a text that starts with the one given,
// ignoring case. It reads the proxy, so rows filtered out are not found and the order is the one
// on screen. On failure nothing changes: the earlier text and the earlier match stay. Without a
// current cell there is no column to search, and it fails at once.
bool TViewGrade::buscaIncremental(const QString& texto) {
    const QModelIndex atual = currentIndex();
    const int coluna = atual.isValid() ? atual.column() : -1;
    if (coluna < 0 || !model()) return false;
    for (int r = 0; r < model()->rowCount(); ++r) {
        const QModelIndex i = model()->index(r, coluna);
        if (i.data(Qt::DisplayRole).toString().startsWith(texto, Qt::CaseInsensitive)) {
            m_busca = texto;
            m_colunaBusca = coluna;
            setCurrentIndex(i);
            scrollTo(i);
            viewport()->update();
            return true;
        }
    }
    return false;
}

void TViewGrade::keyPressEvent(QKeyEvent* event) {
    const QString t = event->text();
    // Shift is not in the list, so capitals count as search text, while Ctrl+C and the like go on
    // to the table. A space is printable and therefore extends the search instead of acting on the
    // selection.
    const bool imprimivel = !t.isEmpty() && t.at(0).isPrint() &&
                            !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (imprimivel) {
        const qint64 agora = Clock::Ticks();
        // After a key at tick 10000, one at 11400 comes 1400 ms later and extends the text; one at
        // 11501 passes the 1500 ms limit and starts a new search.
        if (agora - m_ultimaTecla > kPausaBusca) m_busca.clear();
        m_ultimaTecla = agora;
        // Rows not loaded yet are searched too.
        m_grade->Modelo()->CarregaAte(-1);
        // The longer text is kept only when a row matches. With "me" found and "x" typed, "mex"
        // fails, the grid beeps, and the next key is again added to "me".
        if (!buscaIncremental(m_busca + t)) QApplication::beep();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Backspace && !m_busca.isEmpty()) {
        // The shorter text is searched from the top again, so going from "me" back to "m" can jump
        // to an earlier row. The pause still counts from the last printable key, as this branch
        // does not renew it.
        m_busca.chop(1);
        if (!m_busca.isEmpty()) buscaIncremental(m_busca);
        viewport()->update();
        event->accept();
        return;
    }
    // Escape is taken only while a search is running. Otherwise it goes the usual way, so a window
    // that closes on Escape still does.
    if (event->key() == Qt::Key_Escape && !m_busca.isEmpty()) {
        LimpaBusca();
        event->accept();
        return;
    }
    LimpaBusca();
    QTableView::keyPressEvent(event);
}

void TViewGrade::mousePressEvent(QMouseEvent* event) {
    const QModelIndex i = indexAt(event->pos());
    LimpaBusca();
    // The row becomes current before the signal goes out, so the row being marked is also the
    // focused one. The base class is skipped, and the row number sent is the proxy's, which the
    // receiver has to map.
    if (i.isValid() && event->button() == Qt::LeftButton && i.column() == m_grade->Modelo()->ColunaMarcar()) {
        setCurrentIndex(i);
        Q_EMIT CliqueMarcar(i.row());
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

QString TViewGrade::TextoVazio() const {
    return m_grade->TextoVazioProprio().isEmpty() ? TextoBiblioteca("grade.sem_dados") : m_grade->TextoVazioProprio();
}

void TViewGrade::mouseDoubleClickEvent(QMouseEvent* event) {
    // a quick second click on the check-box column flips the mark again
    const QModelIndex i = indexAt(event->pos());
    // The second click of a fast pair arrives as a double click and not as a press. Without this,
    // two quick clicks would flip the mark only once.
    if (i.isValid() && event->button() == Qt::LeftButton && i.column() == m_grade->Modelo()->ColunaMarcar()) {
        mousePressEvent(event);
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void TViewGrade::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    // The text is drawn on the viewport after the table's own painting, which would otherwise
    // cover it. It appears for an empty query and also when a filter leaves no row.
    if (model() && model()->rowCount() > 0) return;
    QPainter p(viewport());
    p.setPen(QColor(0x70, 0x70, 0x70));
    p.drawText(viewport()->rect().adjusted(0, 12, 0, 0), Qt::AlignHCenter | Qt::AlignTop, TextoVazio());
}

// ---- TGrade ----

TGrade::TGrade(const QString& nomeView, QWidget* parent) : QWidget(parent) {
    m_modelo = new TModeloGrade(this);
    m_proxy = new TProxyGrade(m_modelo, this);

    m_view = new TViewGrade(this);
    m_view->setObjectName(nomeView);
    auto* header = new THeaderGrade(this, m_view);
    // The menu is opened by TGrade because it needs the model and the proxy; the header only
    // reports which section was pressed.
    header->AoClicarFiltro = [this](int c) { AbreMenuFiltro(c); };
    // SetBotoesFiltro and reposiciona cast Cabecalho() back to THeaderGrade without a test, so no
    // other kind of header may be installed in this view.
    m_view->setHorizontalHeader(header);
    m_view->setModel(m_proxy);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setAlternatingRowColors(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);  // rows in the query's order until a header is clicked
    // Switching sorting on sorts at once by the section the indicator shows, so the indicator must
    // already be at -1 here.
    m_view->setSortingEnabled(true);
    m_view->setWordWrap(false);
    m_view->verticalHeader()->setFixedWidth(18);
    // This height also decides that of the filter row, which reposiciona derives from it.
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 10);
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setSectionsClickable(false);
    m_view->setCornerButtonEnabled(false);
    header->setSectionsMovable(true);
    header->setMinimumSectionSize(24);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QHeaderView::customContextMenuRequested, this, [this](const QPoint& p) { menuColunas(p); });
    QPalette pal = m_view->palette();
    pal.setColor(QPalette::Base, EstiloGrade::Zebra1());
    pal.setColor(QPalette::AlternateBase, EstiloGrade::Zebra2());
    pal.setColor(QPalette::Highlight, QColor(0x2F, 0x6E, 0xC6));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    m_view->setPalette(pal);
    // The 20 px of padding on the right keep the caption clear of the filter button, which takes
    // 16 px plus 2 px of margin.
    header->setStyleSheet(QStringLiteral("QHeaderView::section { background: %1; color: white; font-weight: bold;"
                                         " padding: 3px 20px 3px 4px; border: 0px; border-right: 1px solid #163A69; }")
                              .arg(EstiloGrade::CabecalhoAzul().name()));

    // quick column customisation, in the corner above the row indicator
    m_colunasBotao = new QToolButton(m_view);
    m_colunasBotao->setObjectName(QStringLiteral("btnColunas"));
    m_colunasBotao->setText(QStringLiteral("☰"));
    m_colunasBotao->setToolTip(TextoBiblioteca("grade.colunas_dica"));
    m_colunasBotao->setAutoRaise(true);
    connect(m_colunasBotao, &QToolButton::clicked, this,
            [this] { menuColunas(m_colunasBotao->mapTo(Cabecalho(), QPoint(0, m_colunasBotao->height()))); });

    m_linhaFiltro = new TLinhaFiltro(header);
    // An edit that has the focus counts as in use even while empty, so the hint goes away as soon
    // as the user enters the row. eventFilter repaints the strip when the focus changes.
    static_cast<TLinhaFiltro*>(m_linhaFiltro)->Vazia = [this] {
        for (QLineEdit* e : m_editsFiltro)
            if (!e->text().isEmpty() || e->hasFocus()) return false;
        return true;
    };

    m_localizar = new QWidget(this);
    m_localizar->setObjectName(QStringLiteral("pnLocalizar"));
    auto* loc = new QHBoxLayout(m_localizar);
    loc->setContentsMargins(4, 2, 4, 2);
    auto* lbLocalizar = new QLabel(TextoBiblioteca("grade.localizar") + QLatin1Char(':'), m_localizar);
    m_edLocalizar = new QLineEdit(m_localizar);
    m_edLocalizar->setObjectName(QStringLiteral("edLocalizar"));
    m_edLocalizar->setPlaceholderText(TextoBiblioteca("grade.localizar_dica"));
    auto* btLocalizar = new QPushButton(TextoBiblioteca("grade.localizar"), m_localizar);
    btLocalizar->setObjectName(QStringLiteral("btLocalizar"));
    btLocalizar->setAutoDefault(false);
    auto* btLimparLocalizar = new QPushButton(TextoBiblioteca("grade.limpar"), m_localizar);
    btLimparLocalizar->setObjectName(QStringLiteral("btLimparLocalizar"));
    btLimparLocalizar->setAutoDefault(false);
    loc->addWidget(lbLocalizar);
    loc->addWidget(m_edLocalizar, 1);
    loc->addWidget(btLocalizar);
    loc->addWidget(btLimparLocalizar);
    // The search follows the typing. Emptying the edit is therefore enough to drop it, which is
    // what btLimparLocalizar and MostraLocalizar(false) rely on.
    connect(m_edLocalizar, &QLineEdit::textChanged, m_proxy, &TProxyGrade::SetLocalizar);
    connect(btLocalizar, &QPushButton::clicked, this, [this] { m_proxy->SetLocalizar(m_edLocalizar->text()); });
    connect(btLimparLocalizar, &QPushButton::clicked, m_edLocalizar, &QLineEdit::clear);
    m_localizar->hide();

    m_rodape = new TRodape(this, this);

    m_caixaFiltro = new QWidget(this);
    m_caixaFiltro->setObjectName(QStringLiteral("CaixaFiltro"));
    auto* cf = new QHBoxLayout(m_caixaFiltro);
    cf->setContentsMargins(4, 2, 4, 2);
    m_limpaFiltro = new QToolButton(m_caixaFiltro);
    m_limpaFiltro->setObjectName(QStringLiteral("btLimpaFiltro"));
    m_limpaFiltro->setText(QStringLiteral("✕"));
    m_limpaFiltro->setAutoRaise(true);
    m_filtroAtivo = new QCheckBox(m_caixaFiltro);
    m_filtroAtivo->setObjectName(QStringLiteral("ckFiltroAtivo"));
    m_filtroAtivo->setChecked(true);
    m_textoFiltro = new QLabel(m_caixaFiltro);
    m_textoFiltro->setObjectName(QStringLiteral("lbFiltro"));
    m_personalizar = new QPushButton(TextoBiblioteca("grade.personalizar"), m_caixaFiltro);
    m_personalizar->setObjectName(QStringLiteral("btPersonalizarFiltro"));
    m_personalizar->setAutoDefault(false);
    m_personalizar->setFocusPolicy(Qt::NoFocus);
    cf->addWidget(m_limpaFiltro);
    cf->addWidget(m_filtroAtivo);
    cf->addWidget(m_textoFiltro, 1);
    cf->addWidget(m_personalizar);
    connect(m_limpaFiltro, &QToolButton::clicked, this, [this] {
        // The texts of the filter row are kept apart from this filter, so an empty group alone
        // would leave them working. Clearing each edit reaches SetFiltroLinha through its
        // textChanged.
        m_proxy->SetFiltro(TNoFiltro::NovoGrupo());
        for (QLineEdit* e : m_editsFiltro) e->clear();
    });
    connect(m_filtroAtivo, &QCheckBox::toggled, m_proxy, &TProxyGrade::SetFiltroAtivo);
    connect(m_personalizar, &QPushButton::clicked, this, &TGrade::AbreConstrutorFiltro);

    m_popupMarcar = new QMenu(this);
    m_popupMarcar->setObjectName(QStringLiteral("PpMarca"));
    m_popupMarcar->addAction(QStringLiteral("Marcar Todos"))->setObjectName(QStringLiteral("MarcarTodos1"));
    m_popupMarcar->addAction(QStringLiteral("Desmarcar Todos"))->setObjectName(QStringLiteral("DesmarcarTodos1"));
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        const QModelIndex i = m_view->indexAt(p);
        // The menu belongs to the check-box column; a right click on any other cell opens nothing.
        if (i.isValid() && i.column() == m_modelo->ColunaMarcar()) m_popupMarcar->popup(m_view->viewport()->mapToGlobal(p));
    });

    connect(m_view, &TViewGrade::CliqueMarcar, this, [this](int linha) {
        // Marks are kept by model row. With the rows sorted or filtered, row 0 on screen may be
        // row 7 of the model, and marking without the mapping would hit the wrong record. Column 0
        // serves because only the row matters.
        const int origem = m_proxy->mapToSource(m_proxy->index(linha, 0)).row();
        m_modelo->SetMarcado(origem, !m_modelo->Marcado(origem));
    });
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        // Two quick clicks on a check box must only flip the mark, so that column does not
        // activate the row.
        if (i.isValid() && i.column() != m_modelo->ColunaMarcar()) Q_EMIT LinhaAtivada();
    });
    // setModel creates the selection model, so this connection has to come after it, and a later
    // setModel would lose it. The query is moved before FocoAlterado goes out, so a listener that
    // reads the query finds the focused record, unless sincronizaQuery declined to move.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        sincronizaQuery();
        Q_EMIT FocoAlterado();
    });
    // A reset drops the current index without signalling a change of row. The focus is therefore
    // taken again from the query's record, and FocoAlterado is sent by hand.
    connect(m_proxy, &QAbstractItemModel::modelReset, this, [this] {
        focaRegistroDaQuery();
        Q_EMIT FocoAlterado();
    });
    // The footer's row count is painted: repaint it whenever the rows change.
    connect(m_proxy, &QAbstractItemModel::modelReset, m_rodape, [this] { m_rodape->update(); });
    connect(m_proxy, &QAbstractItemModel::layoutChanged, m_rodape, [this] { m_rodape->update(); });
    connect(m_proxy, &QAbstractItemModel::rowsInserted, m_rodape, [this] { m_rodape->update(); });
    connect(m_proxy, &QAbstractItemModel::rowsRemoved, m_rodape, [this] { m_rodape->update(); });
    // Rows that come, go or change order can alter the number of the focused row while the current
    // record stays the same, so listeners are told here as well.
    connect(m_proxy, &QAbstractItemModel::rowsInserted, this, [this] { Q_EMIT FocoAlterado(); });
    connect(m_proxy, &QAbstractItemModel::rowsRemoved, this, [this] { Q_EMIT FocoAlterado(); });
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, [this] { Q_EMIT FocoAlterado(); });
    connect(m_proxy, &TProxyGrade::FiltroAlterado, this, [this] {
        atualizaCaixaFiltro();
        Cabecalho()->viewport()->update();
        // A filter can remove the focused row and leave none current. The first remaining row then
        // takes the focus, and through it the query moves too.
        if (LinhaFocada() < 0 && m_proxy->rowCount() > 0) FocaLinha(0);
        m_rodape->update();
        Q_EMIT FocoAlterado();
    });
    connect(header, &QHeaderView::sectionResized, this, [this](int logical, int, int tamanho) {
        // what the user sized stays when the columns are applied again
        if (!m_largurasAjustadas && tamanho > 0 && logical < m_modelo->Colunas().size())
            m_modelo->Colunas()[logical].Largura = tamanho;
        reposiciona();
    });
    connect(header, &QHeaderView::sectionMoved, this, [this] { reposiciona(); });
    connect(header, &QHeaderView::geometriesChanged, this, [this] { reposiciona(); });
    // Setting the indicator to -1 raises this signal again from inside the handler; the c >= 0
    // test ends that second call.
    connect(header, &QHeaderView::sortIndicatorChanged, this, [this](int c, Qt::SortOrder) {
        // The check-box column and columns that are not sortable keep the order as it was.
        if (c >= 0 && c < m_modelo->Colunas().size() && (!m_modelo->Colunas()[c].Ordenavel || m_modelo->Colunas()[c].Marcar)) {
            Cabecalho()->setSortIndicator(-1, Qt::AscendingOrder);
            m_proxy->sort(-1);
        }
    });
    // The filter edits are placed by hand and do not follow the header on their own. Whatever
    // moves a section (resize, drag, new geometry or this scroll) has to call reposiciona, or the
    // edits stay under other columns.
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { reposiciona(); });

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(m_localizar);
    lay->addWidget(m_view, 1);
    lay->addWidget(m_rodape);
    lay->addWidget(m_caixaFiltro);
    // The viewport can change size while the grid does not, for example when a scroll bar appears,
    // and the fitted widths depend on the viewport.
    m_view->viewport()->installEventFilter(this);
    // No filter signal has been sent yet, so the box needs this first call to show its text for an
    // empty filter and to hide its buttons.
    atualizaCaixaFiltro();
}

QHeaderView* TGrade::Cabecalho() const { return m_view->horizontalHeader(); }

void TGrade::SetQuery(TQueryTela* query) {
    // Without this the query being replaced would go on moving the focus of a grid that now shows
    // another. A null query is accepted and just leaves the grid without a source.
    if (TQueryTela* antiga = m_modelo->Query()) disconnect(antiga, nullptr, this, nullptr);
    m_modelo->SetQuery(query);
    if (query) connect(query, &TQueryTela::RegistroAlterado, this, &TGrade::focaRegistroDaQuery);
    ColunasAlteradas();
}

TQueryTela* TGrade::Query() const { return m_modelo->Query(); }

// The reference returned points into the column list, so the next column added may leave it
// dangling. Changes made through it to width or visibility reach the header only with another
// ColunasAlteradas.
TColunaGrade& TGrade::AdicionaColuna(const QString& campo, const QString& caption, int largura) {
    TColunaGrade c;
    // The name joins the view's name and the field in capitals: a view "Gr" and a field "preco"
    // give "GrPRECO". Saved layouts find their columns by this name, so renaming the view makes
    // them unusable.
    c.Nome = m_view->objectName() + campo.toUpper();
    c.Campo = campo;
    c.Caption = caption;
    c.Largura = largura;
    m_modelo->Colunas().append(c);
    ColunasAlteradas();
    return m_modelo->Colunas().last();
}

void TGrade::AdicionaColunaMarcar(const QString& nome) {
    // A grid has one check-box column at most; a second call changes nothing, not even the name.
    if (m_modelo->ColunaMarcar() >= 0) return;
    TColunaGrade c;
    c.Nome = nome;
    c.Marcar = true;
    c.Largura = 28;
    c.Filtravel = c.Ordenavel = c.Movivel = false;
    // The column goes in front, so the index of each existing column grows by one. Indexes for
    // SetColunaRodape and SetColunaElastica are to be given after this call.
    m_modelo->Colunas().prepend(c);
    ColunasAlteradas();
}

void TGrade::CriaColunasDosCampos(const QString& prefixoNome) {
    TQueryTela* q = Query();
    if (!q) return;
    QList<TColunaGrade>& colunas = m_modelo->Colunas();
    // The check-box column is kept, since no field of the query would bring it back; the others
    // are rebuilt in the order of the field definitions. Pointers and references to columns taken
    // earlier are no longer valid.
    colunas.erase(std::remove_if(colunas.begin(), colunas.end(), [](const TColunaGrade& c) { return !c.Marcar; }),
                  colunas.end());
    for (const TFieldDef& d : q->FieldDefs()) {
        TColunaGrade c;
        c.Nome = prefixoNome + d.Name;
        c.Campo = d.Name;
        c.Caption = q->RotuloCampo(d.Name);
        const TCampoTela* info = q->InfoCampo(d.Name);
        // A field the query has no screen information for is shown.
        c.Visivel = !info || info->Visible;
        colunas.append(c);
    }
    ColunasAlteradas();
}

// Returns the first match, ignoring case, or null. The pointer goes into the column list and holds
// only until a column is added or removed. ColunaDoCampo follows the same rule.
TColunaGrade* TGrade::ColunaPorNome(const QString& nome) {
    for (TColunaGrade& c : m_modelo->Colunas())
        if (c.Nome.compare(nome, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

TColunaGrade* TGrade::ColunaDoCampo(const QString& campo) {
    const int i = m_modelo->ColunaDoCampo(campo);
    return i < 0 ? nullptr : &m_modelo->Colunas()[i];
}

void TGrade::ColunasAlteradas() {
    // The model has to announce the new columns first, because the header takes its number of
    // sections from it and the loop below addresses sections by index.
    m_modelo->ColunasAlteradas();
    QHeaderView* h = Cabecalho();
    const QList<TColunaGrade>& colunas = m_modelo->Colunas();
    for (int i = 0; i < colunas.size(); ++i) {
        h->setSectionHidden(i, !colunas[i].Visivel);
        // With fitted widths, sizing is left to ajustaLarguras, called further down once the
        // sections are hidden or shown.
        if (!m_largurasAjustadas) h->resizeSection(i, qMax(colunas[i].Largura, colunas[i].LarguraMinima));
    }
    // the filter row: one edit per column
    bool mesmas = m_editsFiltro.size() == colunas.size();
    // When the fields are the same and in the same order, the edits are kept, and with them the
    // typed text, the cursor and the focus. This is the usual case of a change in width or
    // visibility only.
    for (int i = 0; mesmas && i < colunas.size(); ++i)
        mesmas = m_editsFiltro[i]->property("Campo").toString() == colunas[i].Campo;
    if (mesmas) {
        if (m_largurasAjustadas) ajustaLarguras();
        reposiciona();
        return;
    }
    // Deletion waits for the event loop, so an edit whose own signal or event led here can still
    // finish it.
    for (QLineEdit* e : m_editsFiltro) e->deleteLater();
    m_editsFiltro.clear();
    // One edit is made for each column, the check-box column included, and hidden where it does
    // not apply. That keeps index i the same in m_editsFiltro and in the column list, which
    // reposiciona depends on.
    for (int i = 0; i < colunas.size(); ++i) {
        auto* e = new QLineEdit(m_linhaFiltro);
        e->setObjectName(QStringLiteral("edFiltro") + (colunas[i].Campo.isEmpty() ? colunas[i].Nome : colunas[i].Campo));
        e->setProperty("Campo", colunas[i].Campo);
        e->setFrame(false);
        e->setVisible(!colunas[i].Marcar && colunas[i].Filtravel);
        e->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; } QLineEdit:focus { background: white; }"));
        const QString campo = colunas[i].Campo;
        // The text is put back before textChanged is connected, so restoring a filter the proxy
        // already has does not set it again.
        e->setText(m_proxy->FiltroLinha(campo));
        connect(e, &QLineEdit::textChanged, this, [this, campo](const QString& t) {
            m_proxy->SetFiltroLinha(campo, t);
            m_linhaFiltro->update();
        });
        // The grid watches its edits to take the Down key to the table and to repaint the hint
        // when the focus changes.
        e->installEventFilter(this);
        m_editsFiltro.append(e);
    }
    if (m_largurasAjustadas) ajustaLarguras();
    reposiciona();
}

void TGrade::AjustaAoConteudo(int coluna) {
    if (coluna < 0 || coluna >= m_modelo->columnCount()) return;
    const QFontMetrics fm(m_view->font());
    const QFontMetrics fh(Cabecalho()->font());
    // Starts from the caption plus room for the filter button and padding. A caption of 60 px
    // gives 60 + 16 + 28 = 104; a widest cell of 150 px then raises it to 150 + 12 = 162, and
    // LarguraMinima is the floor.
    int largura = fh.horizontalAdvance(m_modelo->Colunas()[coluna].Caption) + kBotaoFiltro + 28;
    // At most the first 200 loaded rows are measured, which bounds the cost on a long query. A
    // longer text further down may still be cut.
    const int linhas = qMin(m_modelo->rowCount(), 200);
    for (int r = 0; r < linhas; ++r) largura = qMax(largura, fm.horizontalAdvance(m_modelo->TextoCelula(r, coluna)) + 12);
    largura = qMax(largura, m_modelo->Colunas()[coluna].LarguraMinima);
    // Kept in the column as well as in the header, because ajustaLarguras and LarguraConteudo
    // start from this value.
    m_modelo->Colunas()[coluna].Largura = largura;
    Cabecalho()->resizeSection(coluna, largura);
}

void TGrade::SetLargurasAjustadas(bool ajusta) {
    // Switching off leaves the widths as they stand, since ajustaLarguras returns at once; from
    // then on a resize by the user is recorded in the column.
    m_largurasAjustadas = ajusta;
    ajustaLarguras();
}

void TGrade::SetColunaElastica(int coluna) {
    m_colunaElastica = coluna;
    ajustaLarguras();
}

int TGrade::LarguraConteudo() const {
    const QHeaderView* h = m_view->horizontalHeader();
    // Room for the vertical scroll bar is counted whether it shows or not. With a frame of 1, a
    // bar of 17, a row header of 18 and columns of 100 and 80, the result is 2 + 17 + 18 + 180 =
    // 217. The columns' own widths are used, not the stretched ones in the header.
    int largura = 2 * m_view->frameWidth() + m_view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_view);
    // before the window is shown the row header has not been laid out yet
    const QHeaderView* linhas = m_view->verticalHeader();
    if (!linhas->isHidden()) largura += qMax(linhas->width(), linhas->sizeHint().width());
    const QList<TColunaGrade>& colunas = m_modelo->Colunas();
    for (int l = 0; l < h->count() && l < colunas.size(); ++l)
        if (!h->isSectionHidden(l)) largura += qMax(colunas[l].Largura, colunas[l].LarguraMinima);
    return largura;
}

void TGrade::ajustaLarguras() {
    if (!m_largurasAjustadas) return;
    QHeaderView* h = Cabecalho();
    QList<int> visiveis;
    // Walks the header in screen order, so the last entry is the rightmost visible column even
    // after the user has moved columns.
    for (int v = 0; v < h->count(); ++v) {
        const int l = h->logicalIndex(v);
        if (!h->isSectionHidden(l)) visiveis.append(l);
    }
    if (visiveis.isEmpty()) return;
    // A hidden or unset elastic column hands its role to the rightmost visible one, so free space
    // does not stay empty.
    const int elastica = visiveis.contains(m_colunaElastica) ? m_colunaElastica : visiveis.last();
    int total = 0;
    for (int l : visiveis) {
        const TColunaGrade& c = m_modelo->Colunas()[l];
        total += qMax(c.Largura, c.LarguraMinima);
        // Each section goes back to its own width first. Otherwise the space handed out last time
        // would stay in the elastic column and this time's would be added on top.
        h->resizeSection(l, qMax(c.Largura, c.LarguraMinima));
    }
    // Never narrower than its own text: past the grid's width it scrolls.
    const int sobra = m_view->viewport()->width() - total;
    if (sobra > 0) h->resizeSection(elastica, h->sectionSize(elastica) + sobra);
}

void TGrade::SetLinhaFiltroVisivel(bool visivel) {
    m_linhaFiltroVisivel = visivel;
    reposiciona();
}

void TGrade::SetCaixaFiltroVisivel(bool visivel) { m_caixaFiltro->setVisible(visivel); }

void TGrade::SetBotoesFiltro(bool visiveis) {
    m_botoesFiltro = visiveis;
    static_cast<THeaderGrade*>(Cabecalho())->Botoes = visiveis;
    Cabecalho()->viewport()->update();
}

void TGrade::SetRodapeVisivel(bool visivel) { m_rodape->setVisible(visivel); }

void TGrade::SetTextoVazio(const QString& texto) {
    m_textoVazio = texto;
    m_view->viewport()->update();
}

void TGrade::SetColunaRodape(int coluna) {
    // Any index can be stored, -1 for none included; the range is tested when the footer is
    // painted and when the layout is saved.
    m_colunaRodape = coluna;
    m_rodape->update();
}

QString TGrade::TextoRodape() const {
    return DecimalText::Grouped(QuantidadeLinhas(), 0, QLatin1Char(','), QLatin1Char('.'));
}

void TGrade::MostraLocalizar(bool mostra) {
    // Hiding the bar also empties its edit, so the rows do not stay narrowed by a search that is
    // no longer in sight.
    m_localizar->setVisible(mostra);
    if (mostra) m_edLocalizar->setFocus();
    else m_edLocalizar->clear();
}

QString TGrade::TextoFiltro() const {
    const TNoFiltro& f = m_proxy->Filtro();
    if (f.IsVazio()) return TextoBiblioteca("grade.filtro_vazio");
    // The filter stores field names and raw values. The two callbacks turn them into captions and
    // formatted texts; a field without a column keeps its own name.
    return DescreveFiltro(
        f,
        [this](const QString& campo) {
            const int c = m_modelo->ColunaDoCampo(campo);
            return c >= 0 ? m_modelo->Colunas()[c].Caption : campo;
        },
        [this](const QString& campo, const QVariant& v) { return m_modelo->TextoValor(m_modelo->ColunaDoCampo(campo), v); });
}

void TGrade::atualizaCaixaFiltro() {
    const bool vazio = m_proxy->Filtro().IsVazio();
    m_textoFiltro->setText(TextoFiltro());
    m_limpaFiltro->setVisible(!vazio);
    m_filtroAtivo->setVisible(!vazio);
    // toggled is emitted only on a real change, so writing the proxy's state back here does not go
    // round in circles with SetFiltroAtivo.
    m_filtroAtivo->setChecked(m_proxy->FiltroAtivo());
}

int TGrade::QuantidadeLinhas() const {
    // While a filter works, only the proxy knows how many rows pass. Otherwise the model's total
    // is used, because it counts rows not loaded yet, which the proxy's rowCount leaves out.
    return m_proxy->IsFiltrando() ? m_proxy->rowCount() : m_modelo->TotalLinhas();
}

int TGrade::LinhaFocada() const {
    const QModelIndex i = m_view->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// The same row as LinhaFocada, but numbered as in the model. Use this one to address records and
// marks, the other to move in the table.
int TGrade::LinhaFocadaOrigem() const {
    const QModelIndex i = m_view->currentIndex();
    return i.isValid() ? m_proxy->mapToSource(i).row() : -1;
}

void TGrade::FocaLinha(int linha) {
    if (linha < 0) return;
    // rows not handed to the view yet come first
    if (linha >= m_proxy->rowCount() && !m_proxy->IsFiltrando()) m_modelo->CarregaAte(linha);
    if (linha >= m_proxy->rowCount()) return;
    int coluna = m_view->currentIndex().isValid() ? m_view->currentIndex().column() : 0;
    QHeaderView* h = Cabecalho();
    // The current column is kept when possible, so moving by row does not jump sideways. If it is
    // hidden or is the check-box column, the leftmost visible one on screen is taken.
    if (h->isSectionHidden(coluna) || coluna == m_modelo->ColunaMarcar()) {
        for (int v = 0; v < h->count(); ++v) {
            const int l = h->logicalIndex(v);
            if (!h->isSectionHidden(l) && l != m_modelo->ColunaMarcar()) {
                coluna = l;
                break;
            }
        }
    }
    const QModelIndex i = m_proxy->index(linha, coluna);
    m_view->setCurrentIndex(i);
    m_view->scrollTo(i);
}

void TGrade::FocaPrimeira() { FocaLinha(0); }
// With no row focused, LinhaFocada is -1, so both this and FocaProxima go to row 0. In an empty
// grid FocaProxima gets min(-1, 0) = -1, which FocaLinha ignores.
void TGrade::FocaAnterior() { FocaLinha(qMax(0, LinhaFocada() - 1)); }
void TGrade::FocaProxima() { FocaLinha(qMin(QuantidadeLinhas() - 1, LinhaFocada() + 1)); }
void TGrade::FocaUltima() {
    // Loading comes first because, under a filter, QuantidadeLinhas counts only the loaded rows
    // that pass, and the last row would be the last of those.
    m_modelo->CarregaAte(-1);
    FocaLinha(QuantidadeLinhas() - 1);
}

void TGrade::sincronizaQuery() {
    TQueryTela* q = Query();
    // A query in edit mode is not moved, so the record being edited stays current even if the
    // focus changes. The flag is set when the move came from the query itself.
    if (m_sincronizando || !q || !q->Active() || q->IsEditando()) return;
    const int origem = LinhaFocadaOrigem();
    if (origem < 0) return;
    m_sincronizando = true;
    // Records count from 1 and model rows from 0, so row 4 is record 5. A RegistroAlterado raised
    // by this move finds the flag set and is ignored.
    q->MoveTo(origem + 1);
    m_sincronizando = false;
}

void TGrade::focaRegistroDaQuery() {
    TQueryTela* q = Query();
    if (m_sincronizando || !q || !q->Active() || q->IsEmpty()) return;
    // A record number of 0 gives -1, meaning no record to follow.
    const int origem = q->RecNo() - 1;
    if (origem < 0) return;
    m_sincronizando = true;
    // The record may lie beyond the rows loaded so far, and mapFromSource can only place a row the
    // model already has.
    m_modelo->CarregaAte(origem);
    const QModelIndex p = m_proxy->mapFromSource(m_modelo->index(origem, 0));
    // A record hidden by the filter has no proxy row, and the focus stays. A row already focused
    // is not set again, which would scroll the view for nothing.
    if (p.isValid() && p.row() != LinhaFocada()) FocaLinha(p.row());
    m_sincronizando = false;
}

void TGrade::reposiciona() {
    auto* h = static_cast<THeaderGrade*>(Cabecalho());
    // With rows of 26 px the strip is 28 px high, and the edits in it keep 26 px with 1 px above
    // and below.
    const int alturaLinha = m_linhaFiltroVisivel ? m_view->verticalHeader()->defaultSectionSize() + 2 : 0;
    if (h->AlturaExtra != alturaLinha) {
        // Stored before the geometry is updated: that update can signal geometriesChanged and come
        // back here, and the second pass must find equal heights, or it would go on without end.
        h->AlturaExtra = alturaLinha;
        m_view->AtualizaGeometrias();
    }
    m_linhaFiltro->setVisible(m_linhaFiltroVisivel);
    if (m_linhaFiltroVisivel) {
        // The strip starts at the header's left edge, so section positions can be used unchanged
        // for the edits inside it.
        m_linhaFiltro->setGeometry(0, h->AlturaSecoes(), h->width(), alturaLinha);
        for (int i = 0; i < m_editsFiltro.size() && i < m_modelo->Colunas().size(); ++i) {
            QLineEdit* e = m_editsFiltro[i];
            const TColunaGrade& c = m_modelo->Colunas()[i];
            // The same test as at creation plus the hidden state, so hiding a column takes its
            // edit away too; the text typed in it is kept.
            const bool mostra = !h->isSectionHidden(i) && !c.Marcar && c.Filtravel;
            e->setVisible(mostra);
            if (mostra) e->setGeometry(h->sectionViewportPosition(i) + 1, 1, h->sectionSize(i) - 2, alturaLinha - 2);
        }
    }
    // The button covers the corner above the row indicators, as high as the sections only, so it
    // ends where the filter row begins.
    m_colunasBotao->setGeometry(m_view->frameWidth(), m_view->frameWidth(), m_view->verticalHeader()->width(),
                                h->AlturaSecoes());
    m_colunasBotao->raise();
    m_rodape->update();
}

void TGrade::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_largurasAjustadas) ajustaLarguras();
    reposiciona();
}

bool TGrade::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == m_view->viewport()) {
        if (m_largurasAjustadas) ajustaLarguras();
        reposiciona();
    }
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) m_linhaFiltro->update();
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // The viewport is watched by this filter too, hence the check that the key came from an
        // edit. Down goes to the table, with the first row focused if none was, and the edit does
        // not see the key.
        if (k->key() == Qt::Key_Down && qobject_cast<QLineEdit*>(watched)) {
            m_view->setFocus();
            if (LinhaFocada() < 0) FocaLinha(0);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Takes a point in header coordinates, as both the header's context menu and the corner button
// supply it.
void TGrade::menuColunas(const QPoint& onde) {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnColunas"));
    menu.setTitle(TextoBiblioteca("grade.personalizacao"));
    menu.addSection(TextoBiblioteca("grade.colunas"));
    QList<TColunaGrade>& colunas = m_modelo->Colunas();
    for (int i = 0; i < colunas.size(); ++i) {
        // The check-box column is not offered, so the user cannot hide it from here.
        if (colunas[i].Marcar) continue;
        QAction* a = menu.addAction(colunas[i].Caption);
        a->setCheckable(true);
        a->setChecked(!Cabecalho()->isSectionHidden(i));
        // The menu skips a column, so an entry's place does not tell which one it is; its logical
        // index travels with it.
        a->setData(i);
    }
    menu.addSeparator();
    QAction* localizar = menu.addAction(TextoBiblioteca("grade.localizar"));
    QAction* escolhida = menu.exec(Cabecalho()->mapToGlobal(onde));
    if (!escolhida) return;
    // This entry carries no index and would read as 0, the first column, so it has to be told
    // apart before the data is used.
    if (escolhida == localizar) {
        MostraLocalizar(true);
        return;
    }
    const int i = escolhida->data().toInt();
    // The click has already flipped the entry's check mark, so it holds the wanted state. It is
    // kept in the column as well, or the next ColunasAlteradas would undo it.
    colunas[i].Visivel = escolhida->isChecked();
    Cabecalho()->setSectionHidden(i, !colunas[i].Visivel);
    if (m_largurasAjustadas) ajustaLarguras();
    reposiciona();
}

void TGrade::AbreMenuFiltro(int coluna) {
    if (coluna < 0 || coluna >= m_modelo->Colunas().size()) return;
    const TColunaGrade col = m_modelo->Colunas()[coluna];
    const QString campo = col.Campo;
    const TTipoValorFiltro tipo = m_modelo->TipoCampo(campo);
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnFiltro") + campo);
    const std::optional<TNoFiltro> atual = m_proxy->FiltroDaColuna(campo);
    menu.addAction(TextoBiblioteca("filtro.todos"), this, [this, campo] { m_proxy->SetFiltroDaColuna(campo, std::nullopt); });
    menu.addAction(TextoBiblioteca("filtro.personalizar"), this, [this, coluna] { filtroPersonalizado(coluna); });
    menu.addAction(TextoBiblioteca("filtro.nulos"), this,
                   [this, campo] { m_proxy->SetFiltroDaColuna(campo, TNoFiltro::Condicao(campo, TOperadorFiltro::Nulo)); });
    menu.addAction(TextoBiblioteca("filtro.nao_nulos"), this,
                   [this, campo] { m_proxy->SetFiltroDaColuna(campo, TNoFiltro::Condicao(campo, TOperadorFiltro::NaoNulo)); });
    if (tipo == TTipoValorFiltro::Data) {
        menu.addSeparator();
        for (TOperadorFiltro op : OperadoresDoTipo(tipo)) {
            // Only operators that need no value can be applied straight from the menu. The two
            // null tests are left out because they have entries of their own above.
            if (QuantidadeValores(op) != 0 || op == TOperadorFiltro::Nulo || op == TOperadorFiltro::NaoNulo) continue;
            QAction* a = menu.addAction(TextoOperador(op), this,
                                        [this, campo, op] { m_proxy->SetFiltroDaColuna(campo, TNoFiltro::Condicao(campo, op)); });
            a->setCheckable(true);
            // Checked only when the column's filter is this single condition; a filter made of a
            // group leaves the entries unchecked.
            a->setChecked(atual && !atual->Grupo && atual->Operador == op);
        }
    }
    // the distinct values of the column, in order
    menu.addSeparator();
    // Values are gathered from the model and not from the proxy, so ones hidden by other filters
    // are listed too. For that the whole query has to be loaded.
    m_modelo->CarregaAte(-1);
    QList<QVariant> valores;
    QSet<QString> vistos;
    // Reading stops at 500 distinct values. Since sorting comes after, a longer column lists the
    // first 500 met in row order, not the 500 lowest.
    for (int r = 0; r < m_modelo->TotalLinhas() && valores.size() < 500; ++r) {
        const QVariant v = m_modelo->ValorCampo(r, campo);
        if (TDataSet::IsNullValue(v)) continue;
        // Values count as equal when their displayed text is equal, so no two entries of the menu
        // look the same.
        const QString chave = m_modelo->TextoValor(coluna, v);
        if (vistos.contains(chave)) continue;
        vistos.insert(chave);
        valores.append(v);
    }
    // If either value is a string, both are compared as capitals by the rules of the locale, so
    // case does not split the list. Other types are compared as values, which puts 9 before 10.
    std::sort(valores.begin(), valores.end(), [](const QVariant& a, const QVariant& b) {
        if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
            return QString::localeAwareCompare(a.toString().toUpper(), b.toString().toUpper()) < 0;
        return QVariant::compare(a, b) == QPartialOrdering::Less;
    });
    for (const QVariant& v : valores) {
        QAction* a = menu.addAction(m_modelo->TextoValor(coluna, v), this, [this, campo, v] {
            m_proxy->SetFiltroDaColuna(campo, TNoFiltro::Condicao(campo, TOperadorFiltro::Igual, {v}));
        });
        a->setCheckable(true);
        // Compared by displayed text, as in the list above. An empty Valores yields an invalid
        // value from value(0), not an access out of range.
        a->setChecked(atual && !atual->Grupo && atual->Operador == TOperadorFiltro::Igual &&
                      m_modelo->TextoValor(coluna, atual->Valores.value(0)) == m_modelo->TextoValor(coluna, v));
    }
    const QHeaderView* h = Cabecalho();
    // Opens at the section's left edge and below the full header, filter row included.
    menu.exec(h->mapToGlobal(QPoint(h->sectionViewportPosition(coluna), h->height())));
}

// Does not test the index; AbreMenuFiltro, which calls it, has already done so. Cancelling leaves
// the column's filter as it was.
void TGrade::filtroPersonalizado(int coluna) {
    const TColunaGrade col = m_modelo->Colunas()[coluna];
    TfrmFiltroPersonalizado dlg(col.Caption, m_modelo->TipoCampo(col.Campo), col.Campo, m_proxy->FiltroDaColuna(col.Campo), this);
    if (dlg.exec() != QDialog::Accepted) return;
    m_proxy->SetFiltroDaColuna(col.Campo, dlg.Filtro());
}

void TGrade::AbreConstrutorFiltro() {
    QList<TCampoFiltro> campos;
    for (const TColunaGrade& c : m_modelo->Colunas())
        if (!c.Marcar && c.Filtravel) campos.append({c.Campo, c.Caption, m_modelo->TipoCampo(c.Campo)});
    TfrmConstrutorFiltro dlg(campos, m_proxy->Filtro(), this);
    // Lets the user see a filter at work with the dialog still open. A filter applied this way
    // stays even if the dialog is then cancelled, as nothing here puts the earlier one back.
    connect(&dlg, &TfrmConstrutorFiltro::Aplicado, this, [this](const TNoFiltro& f) { m_proxy->SetFiltro(f); });
    if (dlg.exec() == QDialog::Accepted) m_proxy->SetFiltro(dlg.Filtro());
}

// ---- layout ----

QByteArray TGrade::SalvaLayout() const {
    QJsonObject raiz;
    raiz[QStringLiteral("versao")] = kLayoutVersao;
    QJsonArray colunas;
    const QHeaderView* h = Cabecalho();
    const QList<TColunaGrade>& cols = m_modelo->Colunas();
    for (int i = 0; i < cols.size(); ++i) {
        QJsonObject c;
        c[QStringLiteral("nome")] = cols[i].Nome;
        c[QStringLiteral("posicao")] = h->visualIndex(i);
        // A hidden section measures 0, so the column's own width is written instead and the column
        // comes back at that width when shown.
        c[QStringLiteral("largura")] = h->sectionSize(i) > 0 ? h->sectionSize(i) : cols[i].Largura;
        c[QStringLiteral("visivel")] = !h->isSectionHidden(i);
        colunas.append(c);
    }
    raiz[QStringLiteral("colunas")] = colunas;
    // Without a sorted column the two keys are left out, and RestauraLayout then sets no order.
    if (h->sortIndicatorSection() >= 0 && h->sortIndicatorSection() < cols.size()) {
        raiz[QStringLiteral("ordem")] = cols[h->sortIndicatorSection()].Nome;
        raiz[QStringLiteral("ascendente")] = h->sortIndicatorOrder() == Qt::AscendingOrder;
    }
    raiz[QStringLiteral("filtro")] = FiltroParaJson(m_proxy->Filtro());
    raiz[QStringLiteral("filtro_ativo")] = m_proxy->FiltroAtivo();
    raiz[QStringLiteral("rodape")] = m_colunaRodape >= 0 && m_colunaRodape < cols.size() ? cols[m_colunaRodape].Nome : QString();
    return QJsonDocument(raiz).toJson(QJsonDocument::Compact);
}

// Returns false for a layout it cannot use. The tests come before the first change, so after a
// false the grid is exactly as it was; new tests belong above that point.
bool TGrade::RestauraLayout(const QByteArray& layout) {
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(layout, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject()) return false;
    const QJsonObject raiz = doc.object();
    if (raiz.value(QStringLiteral("versao")).toInt() != kLayoutVersao) return false;
    const QJsonArray colunas = raiz.value(QStringLiteral("colunas")).toArray();
    QList<TColunaGrade>& cols = m_modelo->Colunas();
    // A layout of other columns (the screen changed since) does not fit: nothing of it is used.
    if (colunas.size() != cols.size()) return false;
    QHash<QString, QJsonObject> porNome;
    for (const QJsonValue& v : colunas) porNome.insert(v.toObject().value(QStringLiteral("nome")).toString(), v.toObject());
    // Equal counts are not enough: each column must also be found by name. Together the two tests
    // refuse both missing and extra columns.
    for (const TColunaGrade& c : cols)
        if (!porNome.contains(c.Nome)) return false;
    std::optional<TNoFiltro> filtro = FiltroDeJson(raiz.value(QStringLiteral("filtro")).toObject());
    if (!filtro) return false;

    QHeaderView* h = Cabecalho();
    QList<QPair<int, int>> posicoes;  // visual position, logical
    for (int i = 0; i < cols.size(); ++i) {
        const QJsonObject c = porNome.value(cols[i].Nome);
        // A key missing from a column's entry falls back: shown, with the width it has now, and at
        // its own index as position.
        cols[i].Visivel = c.value(QStringLiteral("visivel")).toBool(true);
        cols[i].Largura = c.value(QStringLiteral("largura")).toInt(cols[i].Largura);
        posicoes.append({c.value(QStringLiteral("posicao")).toInt(i), i});
    }
    // Hides and sizes the sections from the values just stored. From here on only the positions,
    // the order, the filter and the footer remain.
    ColunasAlteradas();
    // Pairs sort by position and then by column index, so two columns saved with the same position
    // still get a definite order.
    std::sort(posicoes.begin(), posicoes.end());
    // Filling from left to right leaves the places before v settled. With saved positions A = 2, B
    // = 0, C = 1 the order is B, C, A: the first step gives B A C, the second B C A, and the third
    // finds A in place. A column that is not Movivel is not moved.
    for (int v = 0; v < posicoes.size(); ++v) {
        const int logical = posicoes[v].second;
        if (cols[logical].Movivel || h->visualIndex(logical) == v) h->moveSection(h->visualIndex(logical), v);
    }
    const QString ordem = raiz.value(QStringLiteral("ordem")).toString();
    for (int i = 0; i < cols.size(); ++i)
        if (!ordem.isEmpty() && cols[i].Nome == ordem)
            m_view->sortByColumn(i, raiz.value(QStringLiteral("ascendente")).toBool(true) ? Qt::AscendingOrder
                                                                                          : Qt::DescendingOrder);
    m_proxy->SetFiltro(*filtro);
    // Set after the filter, so the saved on or off state has the last word. Without the key the
    // filter is on.
    m_proxy->SetFiltroAtivo(raiz.value(QStringLiteral("filtro_ativo")).toBool(true));
    const QString rodape = raiz.value(QStringLiteral("rodape")).toString();
    for (int i = 0; i < cols.size(); ++i)
        if (!rodape.isEmpty() && cols[i].Nome == rodape) SetColunaRodape(i);
    // Moved sections and the restored filter leave the edits to be placed again over their
    // columns.
    reposiciona();
    return true;
}

}  // namespace zunfo::ui
