/*
 * Lists the sales of a period in a grid coloured by status and fills a set of read-only text panes
 * with the trace of the clicked sale. The constructor builds the widgets; the first show sets both
 * dates to today and runs the first search, and later date changes search again. m_vendas holds
 * the result, and a grid row number is also the index into it, so the two must be refilled
 * together and the grid must stay unsorted. A click goes through MontarLog to m_rastreio, which
 * gathers the text, and mostraPaineis copies it into the panes.
 */
#include "reports/forms/uRastreioVendasForm.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/uSessao.h"
#include "ui/uFormHelpers.h"

#include <QDateEdit>
#include <QFont>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include <exception>

namespace zunfo::reports {

using Classe::Dialog::Message::TDialogMessage;
using Dialog::Sistema::TDialog;
using Dialog::Sistema::TTipoMensagem;

namespace {

// Clears the edit flag on the item itself, so the cell stays read-only whatever edit triggers the
// table has. Callers pass only the horizontal alignment, as vertical centring is added here. The
// table owns the item once setItem receives it.
QTableWidgetItem* celula(const QString& texto, Qt::Alignment alinhamento) {
    auto* i = new QTableWidgetItem(texto);
    i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    i->setTextAlignment(alinhamento | Qt::AlignVCenter);
    return i;
}

// The swatch colours are written apart from CorStatus, so a new or changed status colour has to be
// entered in both places.
QWidget* legenda(QWidget* pai) {
    auto* w = new QWidget(pai);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    // The swatch of "Cancelada" is a stronger red than its rows.
    const std::pair<const char*, const char*> itens[] = {{"#FF6464", "Cancelada"},   {"#FFFF32", "Em Aberto"},
                                                         {"#6CB3FF", "Pré-Fechada"}, {"#BFFFBF", "Finalizada"},
                                                         {"#EAEAEA", "Pausada"},     {"#800080", "Não Mapeado"}};
    for (const auto& [cor, texto] : itens) {
        auto* amostra = new QLabel(w);
        amostra->setFixedSize(14, 14);
        amostra->setStyleSheet(QStringLiteral("background:%1; border:1px solid #808080;").arg(QLatin1String(cor)));
        l->addWidget(amostra);
        // The captions hold accented letters and are decoded as UTF-8, while the colour codes
        // above are plain ASCII.
        l->addWidget(new QLabel(QString::fromUtf8(texto), w));
        l->addSpacing(6);
    }
    l->addStretch();
    return w;
}

}  // namespace

// Statuses 6 and 8 share the yellow of "Em Aberto"; 0 and 10 share the purple of "Não Mapeado",
// the one dark background, hence its white letters. A status without a case, such as 5, gives two
// invalid colours.
std::pair<QColor, QColor> TfrmRastreioVendas::CorStatus(int status) {
    switch (status) {
    case 2: return {QColor(0xFF, 0x9D, 0x9D), QColor(Qt::black)};
    case 6:
    case 8: return {QColor(0xFF, 0xFF, 0x32), QColor(Qt::black)};
    case 21: return {QColor(0x6C, 0xB3, 0xFF), QColor(Qt::black)};
    case 1: return {QColor(0xBF, 0xFF, 0xBF), QColor(Qt::black)};
    case 13: return {QColor(0xEA, 0xEA, 0xEA), QColor(Qt::black)};
    case 0:
    case 10: return {QColor(0x80, 0x00, 0x80), QColor(Qt::white)};
    default: return {};
    }
}

// The company is read from the session once, here, and falls back to 1 when the session holds zero
// or less. A later change of company does not reach an open form.
TfrmRastreioVendas::TfrmRastreioVendas(QWidget* sender)
    : ui::TfrmModelo(sender), m_rastreio(DadosSessao().iEmp > 0 ? DadosSessao().iEmp : 1) {
    setObjectName(QStringLiteral("frmRastreioVendas"));
    setWindowTitle(QStringLiteral("Super Log de Vendas"));
    ui::AjustaTamanho(this, 1300, 740);
    auto* raiz = new QVBoxLayout(pnPrincipal);

    auto* banner = new QLabel(QStringLiteral("Ferramenta de uso exclusivo do Suporte Técnico"), pnPrincipal);
    banner->setObjectName(QStringLiteral("lblBanner"));
    banner->setAlignment(Qt::AlignCenter);
    banner->setStyleSheet(QStringLiteral("background:#B22222; color:white; font-weight:bold; padding:6px;"));
    raiz->addWidget(banner);

    auto* divisor = new QSplitter(Qt::Horizontal, pnPrincipal);
    raiz->addWidget(divisor, 1);

    auto* esquerda = new QWidget(divisor);
    auto* le = new QVBoxLayout(esquerda);
    le->setContentsMargins(0, 0, 0, 0);
    auto* periodo = new QHBoxLayout;
    dtpInicial = new QDateEdit(esquerda);
    dtpInicial->setObjectName(QStringLiteral("dtpInicial"));
    dtpFinal = new QDateEdit(esquerda);
    dtpFinal->setObjectName(QStringLiteral("dtpFinal"));
    for (QDateEdit* d : {dtpInicial, dtpFinal}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setMinimumHeight(30);
    }
    periodo->addWidget(new QLabel(QStringLiteral("Início"), esquerda));
    periodo->addWidget(dtpInicial);
    periodo->addWidget(new QLabel(QStringLiteral("ATÉ"), esquerda));
    periodo->addWidget(new QLabel(QStringLiteral("Fim"), esquerda));
    periodo->addWidget(dtpFinal);
    periodo->addStretch();
    le->addLayout(periodo);

    cxGrid1 = new QTableWidget(0, 4, esquerda);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("N° Venda"), QStringLiteral("Canal"), QStringLiteral("Abertura"), QStringLiteral("Valor")});
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->verticalHeader()->hide();
    cxGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    cxGrid1->setColumnWidth(0, 70);
    cxGrid1->setColumnWidth(2, 130);
    cxGrid1->setColumnWidth(3, 80);
    le->addWidget(cxGrid1, 1);
    // Child of the viewport and not part of a layout, so it lies over the row area. FiltrarVendas
    // therefore has to size it as well as show or hide it.
    lblSemDados = new QLabel(QStringLiteral("Não existem dados"), cxGrid1->viewport());
    lblSemDados->setObjectName(QStringLiteral("lblSemDados"));
    lblSemDados->setAlignment(Qt::AlignCenter);
    // Lets clicks pass through the label to the grid beneath.
    lblSemDados->setAttribute(Qt::WA_TransparentForMouseEvents);
    le->addWidget(legenda(esquerda));

    pcLog = new QTabWidget(divisor);
    pcLog->setObjectName(QStringLiteral("pcLog"));
    // The position in this list is the Painel value: entry i names the pane that shows Texto(i)
    // under the tab title Aba(i). A new pane needs its name at the same position as in the enum.
    static const char* const nomes[TRastreioVendas::QtdePaineis] = {
        "mmLogVenda",   "mmLogPagamentos",   "mmLogCupomFiscal",      "mmLogCliente", "mmCaixa",
        "mmItensVenda", "mmEstoqueProdutos", "mmEstoqueIngredientes", "mmLogEscPos",  "mmLogPontoTEF"};
    QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (int i = 0; i < TRastreioVendas::QtdePaineis; ++i) {
        auto* m = new QPlainTextEdit(pcLog);
        m->setObjectName(QString::fromLatin1(nomes[i]));
        m->setReadOnly(true);
        // With no wrapping and a fixed-width font, text lined up with spaces keeps its columns.
        m->setLineWrapMode(QPlainTextEdit::NoWrap);
        m->setFont(fixa);
        paineis[i] = m;
        pcLog->addTab(m, TRastreioVendas::Aba(static_cast<TRastreioVendas::Painel>(i)));
    }
    divisor->setStretchFactor(0, 2);
    divisor->setStretchFactor(1, 3);
    divisor->setSizes({400, 600});  // the panes are what the technician reads

    auto* sair = CriaBotao(QStringLiteral("btSair"), QStringLiteral("Sair"), QStringLiteral("✕"));
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);
    // Until FormShow has run, m_mostrado is false and date changes do not search.
    connect(dtpInicial, &QDateEdit::dateChanged, this, [this] { if (m_mostrado) dtpFinalChange(); });
    connect(dtpFinal, &QDateEdit::dateChanged, this, [this] { if (m_mostrado) dtpFinalChange(); });
    connect(cxGrid1, &QTableWidget::cellClicked, this, [this](int linha, int) { cxGrid1DBTableView1CellClick(linha); });
}

void TfrmRastreioVendas::showEvent(QShowEvent* e) {
    ui::TfrmModelo::showEvent(e);
    // Only the first show of the form's own making loads data. Spontaneous events come from the
    // window system, for instance on restoring a minimised window, and must not reset the period
    // the user chose.
    if (!m_mostrado && !e->spontaneous()) FormShow();
}

void TfrmRastreioVendas::FormShow() {
    const QDate hoje = QDate::currentDate();
    {
        // Both dates change with signals blocked, so one search runs below instead of one per
        // editor. On a repeated call this also avoids the moment when one date is already today
        // and the other still older, which dtpFinalChange could reject.
        const QSignalBlocker b1(dtpInicial), b2(dtpFinal);
        dtpInicial->setDate(hoje);
        dtpFinal->setDate(hoje);
    }
    m_mostrado = true;
    FiltrarVendas();
}

// Serves both editors. Equal dates pass, giving a one-day period; 10/05 to 09/05 is refused with a
// message and without touching the grid.
void TfrmRastreioVendas::dtpFinalChange() {
    if (dtpInicial->date() > dtpFinal->date()) {
        TDialog::Show(TTipoMensagem::tmDanger, QStringLiteral("ERRO"),
                      QStringLiteral("Data Inicial deve ser menor ou igual à Data Final !"));
        return;  // the list keeps what it showed
    }
    FiltrarVendas();
}

void TfrmRastreioVendas::FiltrarVendas() {
    try {
        // The assignment happens only after the query returns, so on an exception m_vendas and the
        // grid still hold the previous result and still match.
        m_vendas = m_rastreio.FiltrarVendas(dtpInicial->date(), dtpFinal->date());
    } catch (const std::exception& e) {
        TDialogMessage::ShowMessageDialog(QString::fromUtf8(e.what()));
        return;
    }
    // Going through zero rows drops the old items with their colours and the current row, so
    // MontarLog finds no selection until a row is clicked.
    cxGrid1->setRowCount(0);
    cxGrid1->setRowCount(m_vendas.size());
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    for (int r = 0; r < m_vendas.size(); ++r) {
        const TVendaRastreio& v = m_vendas[r];
        cxGrid1->setItem(r, 0, celula(QString::number(v.numero), Qt::AlignHCenter));
        cxGrid1->setItem(r, 1, celula(v.canal, Qt::AlignLeft));
        cxGrid1->setItem(r, 2, celula(v.abertura.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), Qt::AlignHCenter));
        // The Brazilian locale is set explicitly, so 1234.5 reads "R$ 1.234,50" on a machine with
        // another locale too.
        cxGrid1->setItem(r, 3, celula(QStringLiteral("R$ ") + brasil.toString(v.valor, 'f', 2), Qt::AlignRight));
        const auto [fundo, letra] = CorStatus(v.status);
        // An invalid background means the status has no colour of its own, and the row keeps the
        // grid's default look.
        if (fundo.isValid())
            for (int c = 0; c < 4; ++c) {
                cxGrid1->item(r, c)->setBackground(fundo);
                cxGrid1->item(r, c)->setForeground(letra);
            }
    }
    lblSemDados->setVisible(m_vendas.isEmpty());
    // Sized after every search because no layout follows the viewport for this label.
    lblSemDados->resize(cxGrid1->viewport()->size());
}

// The row is selected first because MontarLog takes the sale from the grid's current row, not from
// a parameter.
void TfrmRastreioVendas::cxGrid1DBTableView1CellClick(int linha) {
    if (linha < 0 || linha >= m_vendas.size()) return;
    cxGrid1->selectRow(linha);
    MontarLog();
}

void TfrmRastreioVendas::MontarLog() {
    const int linha = cxGrid1->currentRow();
    // currentRow is -1 when nothing is selected, for example right after a new search, and the
    // panes then keep their text.
    if (linha < 0 || linha >= m_vendas.size()) return;
    try {
        m_rastreio.MontarLog(m_vendas[linha].numero);
        mostraPaineis();
    } catch (const std::exception& e) {
        mostraPaineis();  // what was written before the failure stays
        TDialogMessage::ShowMessageDialog(QString::fromUtf8(e.what()));
    }
}

// Replaces the text of each pane with the lines m_rastreio holds at this moment, so it also serves
// after a failure halfway.
void TfrmRastreioVendas::mostraPaineis() {
    for (int i = 0; i < TRastreioVendas::QtdePaineis; ++i)
        paineis[i]->setPlainText(m_rastreio.Texto(static_cast<TRastreioVendas::Painel>(i)).join(QLatin1Char('\n')));
    // Brings the sale pane back to its first line for the newly shown sale.
    mmLogVenda()->moveCursor(QTextCursor::Start);
    mmLogVenda()->ensureCursorVisible();
}

}  // namespace zunfo::reports
