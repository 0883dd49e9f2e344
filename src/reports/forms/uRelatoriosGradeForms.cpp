/*
 * Builds five report windows over read-only query grids: user-defined reports, profitability, ABC
 * curve, receipts per payment method and customer sales history. Their constructors create the
 * widgets and connect the buttons. A search then reads the filters, opens a TQueryTela through one
 * of the Abre functions and writes a footer summed from the loaded rows. Printing and exporting
 * reuse what that search left in the query or grid, so a search has to come first. Reports and
 * file or folder choices pass through TSaidasGrade, whose replaceable handlers are shared by the
 * whole process. Tab indexes decide which query, filters and buttons apply, so the order in which
 * tabs are added matters.
 */
#include "reports/forms/uRelatoriosGradeForms.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uMainDatabase.h"
#include "core/uPaths.h"
#include "core/uSessao.h"
#include "platform/forms/uVisualizaRelatorio.h"
#include "platform/report/uRelatorio.h"
#include "reports/uRelatorioVendas.h"
#include "ui/uBuscaRegistro.h"
#include "ui/uFormHelpers.h"
#include "ui/uGrade.h"
#include "ui/uImpressaoGrade.h"
#include "ui/uQueryTela.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QShowEvent>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace zunfo::reports {

using Classe::Dialog::Message::TDialogMessage;
using Dialog::Sistema::TDialog;

namespace {

// The handler lives in a function-local static, created on first use, so it can be set before any
// window exists. The reference lets SetSaida assign through it. An empty function means that
// Mostra opens the preview window.
TSaidasGrade::TSaida& saida() {
    static TSaidasGrade::TSaida s;
    return s;
}
// Kept apart from the folder handler: both have the same type, but this one must return a full
// file path.
TSaidasGrade::TEscolha& escolhaArquivo() {
    static TSaidasGrade::TEscolha e;
    return e;
}
// Must return a directory; btnExportarClick of the user-defined reports appends the file name
// itself.
TSaidasGrade::TEscolha& escolhaPasta() {
    static TSaidasGrade::TEscolha e;
    return e;
}

// Gives the number alone, with thousands separators and two decimals. Callers that want "R$" put
// it in their own text.
QString dinheiro(double v) { return Relatorio::Formatar(v, QStringLiteral("##,##0.00")); }

// The object name is decoded as Latin-1, so it should stay plain ASCII, while the visible text
// arrives already decoded. The parent owns the button.
QPushButton* botao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setMinimumHeight(34);
    return b;
}

// The date stays at Qt's default until the window sets one, so a window has to fill both of its
// date boxes before its first search.
QDateEdit* campoData(QWidget* pai, const char* nome) {
    auto* d = new QDateEdit(pai);
    d->setObjectName(QString::fromLatin1(nome));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setMinimumHeight(30);
    return d;
}

// Seconds are displayed because the end of a period is 23:59:59; without them the user could
// neither see nor edit that last part.
QTimeEdit* hora(QWidget* pai, const char* nome, const QTime& t) {
    auto* h = new QTimeEdit(t, pai);
    h->setObjectName(QString::fromLatin1(nome));
    h->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    h->setMinimumHeight(30);
    return h;
}

// q is an output: it receives the new query, created with dono as its owner, while the grid itself
// belongs to pai.
ui::TGrade* grade(QWidget* pai, const char* nome, ui::TQueryTela*& q, QObject* dono) {
    return CriaGradeLeitura(pai, nome, q, dono);
}

// One grid column as a literal row of a table. The pointers are not copied, so they must outlive
// the call to colunas; string literals do.
struct TColuna {
    const char* campo;
    const char* caption;
    // Null leaves the column's Formato as AdicionaColuna set it, which is what the text and code
    // columns use.
    const char* formato;
    int largura;
};
// Appends to the columns already there and does not clear them, so calling it twice on one grid
// would double the columns.
void colunas(ui::TGrade* g, std::initializer_list<TColuna> cs) {
    for (const TColuna& c : cs) {
        ui::TColunaGrade& col = g->AdicionaColuna(QString::fromLatin1(c.campo), QString::fromUtf8(c.caption), c.largura);
        if (c.formato) col.Formato = QString::fromUtf8(c.formato);
    }
    // Told to the grid once, after the loop, because Formato is assigned after AdicionaColuna has
    // returned. An earlier call would announce columns whose format is not set yet.
    g->ColunasAlteradas();
}

// Adds up the rows already loaded, without going back to the database. A null value counts as
// zero, so 10, null and 2.5 give 12.5. A closed query or an unknown field name gives 0 rather than
// an error, so a misspelt field shows up as a zero total.
double soma(ui::TQueryTela& q, const QString& campo) {
    const int i = q.IndiceCampo(campo);
    double s = 0;
    if (i < 0 || !q.Active()) return 0;
    for (const TRecord& r : q.Rows()) s += r.value(i).toDouble();
    return s;
}

// Created without text; the window's search writes the totals into it later.
QLabel* rodape(QWidget* pai, const char* nome) {
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setStyleSheet(QStringLiteral("font-weight: bold; padding: 4px;"));
    return l;
}

// The frame of a grid report: its name, title and size, and the row of filters at the top.
QHBoxLayout* montaTela(ui::TfrmModelo* f, const char* nome, const QString& titulo, int largura, int altura,
                       QVBoxLayout*& raiz) {
    f->setObjectName(QString::fromLatin1(nome));
    f->setWindowTitle(titulo);
    ui::AjustaTamanho(f, largura, altura);
    // raiz is an output. The filter row is its first item, so whatever the window adds to raiz
    // afterwards falls below the filters, in the order of the calls.
    raiz = new QVBoxLayout(f->pnPrincipal);
    auto* filtros = new QHBoxLayout;
    raiz->addLayout(filtros);
    return filtros;
}

// "Categoria": the company's categories under "(TODAS)", filled by the screen.
QGroupBox* caixaCategoria(QWidget* pai, QComboBox*& cb) {
    // Hands back an empty combo through cb. The window must pass it to preencheCombo before a
    // search reads currentData().
    auto* box = new QGroupBox(QStringLiteral("Categoria"), pai);
    auto* l = new QVBoxLayout(box);
    l->addWidget(new QLabel(QStringLiteral("Selecione"), box));
    cb = new QComboBox(box);
    cb->setObjectName(QStringLiteral("cbCategoria"));
    cb->setMinimumHeight(30);
    l->addWidget(cb);
    return box;
}

// The period buttons "Hoje", "Ontem", "Mês atual", "Mês anterior" on the two dates.
void aplicaPeriodo(QDateEdit* inicio, QDateEdit* fim, int botao) {
    // The button number is cast straight to TBotaoPeriodo, so the numbers 0 to 3 given out by
    // caixaDataHora have to follow the order of that enumeration.
    const TPeriodo p = PeriodoDoBotao(static_cast<TBotaoPeriodo>(botao), QDate::currentDate());
    // Just the date part of the period is taken. The time boxes are not touched: with a start time
    // of 08:00, pressing "Hoje" still starts at 08:00 today.
    inicio->setDate(p.inicio.date());
    fim->setDate(p.fim.date());
}

// "Data": the start and end dates with their times (00:00:00 and 23:59:59) over the period buttons.
QGroupBox* caixaDataHora(QWidget* pai, QDateEdit*& di, QTimeEdit*& hi, QDateEdit*& df, QTimeEdit*& hf) {
    // The four pointers are outputs that the window keeps as members. The dates are left for the
    // window to set; the times start out covering the whole day.
    auto* box = new QGroupBox(QStringLiteral("Data"), pai);
    auto* g = new QGridLayout(box);
    di = campoData(box, "dtpDataInicio");
    hi = hora(box, "tmHoraInicio", QTime(0, 0, 0));
    df = campoData(box, "dtpDataFim");
    hf = hora(box, "tmHoraFim", QTime(23, 59, 59));
    g->addWidget(new QLabel(QStringLiteral("Data e Hora Início"), box), 0, 0);
    g->addWidget(di, 0, 1);
    g->addWidget(hi, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Data e Hora Fim"), box), 1, 0);
    g->addWidget(df, 1, 1);
    g->addWidget(hf, 1, 2);
    auto* l = new QHBoxLayout;
    // The position of a caption is the number passed to aplicaPeriodo. Reordering this list, or
    // changing its length without the loop bound below, would tie captions to the wrong period.
    const char* textos[] = {"Hoje", "Ontem", "Mês atual", "Mês anterior"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(textos[i]), box);
        b->setObjectName(QStringLiteral("btPeriodo%1").arg(i));
        b->setMinimumHeight(30);
        // The lambda copies the widget pointers, not the references received as parameters, so
        // they stay valid after this function returns. That is why di and df must be created
        // before this loop. Using box as the context object ends the connection when the box is
        // destroyed.
        QObject::connect(b, &QPushButton::clicked, box, [di, df, i] { aplicaPeriodo(di, df, i); });
        l->addWidget(b);
    }
    g->addLayout(l, 2, 0, 1, 3);
    return box;
}

// The text is what the user sees and the value goes in as item data, which is what searches read
// with currentData(). Clearing first keeps a second fill from doubling the items. With an empty
// list nothing is selected and currentData() is an invalid variant.
void preencheCombo(QComboBox* c, const QList<TItemCombo>& itens) {
    c->clear();
    for (const TItemCombo& i : itens) c->addItem(i.texto, i.valor);
    c->setCurrentIndex(0);
}

// Runs work inside the wait window; an error goes to a box titled "ERRO". False on error.
bool comEspera(const QString& texto, const std::function<void()>& work) {
    // Exception is handled first because it carries its message as a QString; for other standard
    // exceptions there is just what(), decoded here with the local 8-bit encoding. A caller that
    // gets false should stop, as the user has already seen the message.
    try {
        TDialogMessage::ShowWaitMessage(texto, work);
        return true;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    } catch (const std::exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), QString::fromLocal8Bit(e.what()));
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------- shared

void TSaidasGrade::SetSaida(TSaida s) { saida() = std::move(s); }
// Replaces the handler for every window in the process, not for one of them. Passing an empty
// function brings the Qt dialog back.
void TSaidasGrade::SetEscolhaArquivo(TEscolha e) { escolhaArquivo() = std::move(e); }
void TSaidasGrade::SetEscolhaPasta(TEscolha e) { escolhaPasta() = std::move(e); }

// The report is lent for the duration of the call. The callers in these windows pass a local
// object, so a handler that needs it later must keep its own copy of what it uses.
void TSaidasGrade::Mostra(const Relatorio::TRelatorio& r, QWidget* pai) {
    if (saida())
        saida()(r, pai);
    else
        TfrmVisualizaRelatorio::Mostrar(r, pai);
}

// An empty result means the user cancelled, which is how Qt's dialog reports it; a replacement
// handler must follow the same rule. The extension is not completed here but in ExportaGrade.
QString TSaidasGrade::EscolheArquivo(QWidget* pai) {
    if (escolhaArquivo()) return escolhaArquivo()(pai);
    return QFileDialog::getSaveFileName(pai, QStringLiteral("Exportar para Excel"), Paths::DialogStart(),
                                        QStringLiteral("Excel (*.xls)"));
}

// Same convention as EscolheArquivo: an empty string stands for a cancelled choice, and the caller
// must test it before building a path.
QString TSaidasGrade::EscolhePasta(QWidget* pai) {
    if (escolhaPasta()) return escolhaPasta()(pai);
    return QFileDialog::getExistingDirectory(pai, QStringLiteral("Selecione a pasta de Destino"), Paths::DialogStart());
}

// Asks first, then picks the file, then writes. False means the user declined or cancelled. An
// error while writing is not caught here but passes to the caller, so the success message is not
// reached; the windows therefore call this inside ExecutaManipulador. confirmacao just selects
// which of the two question dialogs is shown.
bool TSaidasGrade::ExportaGrade(ui::TGrade& grade, const QString& titulo, QWidget* pai, bool confirmacao) {
    const QString titulo_ = QStringLiteral("CONFIRMAÇÃO"), pergunta = QStringLiteral("Deseja exportar os dados para o formato Excel ?");
    if ((confirmacao ? TDialog::QuestionConfirmation(titulo_, pergunta) : TDialog::QuestionDanger(titulo_, pergunta)) !=
        Dialog::Sistema::mrYes)
        return false;
    QString arquivo = EscolheArquivo(pai);
    // Must be tested before the extension is added, otherwise a cancelled dialog would turn into a
    // file called ".xls". For other names the test ignores case: "vendas" becomes "vendas.xls",
    // "VENDAS.XLS" stays, and "vendas.xlsx" becomes "vendas.xlsx.xls".
    if (arquivo.isEmpty()) return false;
    // The dialog's filter is .xls: a name typed without it gets it.
    if (!arquivo.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive)) arquivo += QStringLiteral(".xls");
    TDialogMessage::ShowWaitMessage(QStringLiteral("Exportando ..."),
                                    [&] { ui::ExportaTabelaPlanilha(ui::TabelaDaGrade(grade, titulo), arquivo); });
    TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Exportado com sucesso !"));
    return true;
}

// Query and grid may have different owners: the windows here pass themselves as dono and a tab
// page or panel as pai. The query is marked read-only before it is attached to the grid. The
// grid's own filter row and box are hidden because filtering is done by the window's controls and
// a new search.
ui::TGrade* CriaGradeLeitura(QWidget* pai, const char* nome, ui::TQueryTela*& q, QObject* dono) {
    q = new ui::TQueryTela(dono);
    q->SomenteLeitura = true;
    auto* g = new ui::TGrade(QString::fromLatin1(nome), pai);
    g->SetQuery(q);
    g->SetLinhaFiltroVisivel(false);
    g->SetCaixaFiltroVisivel(false);
    return g;
}

// The caller gets the value label through valor and updates it later; nome goes to that label, not
// to the box around it.
QGroupBox* CriaCartao(QWidget* pai, const char* nome, const QString& titulo, const QString& inicial, QLabel*& valor,
                      const QString& cor) {
    auto* box = new QGroupBox(titulo, pai);
    auto* l = new QVBoxLayout(box);
    valor = new QLabel(inicial, box);
    valor->setObjectName(QString::fromLatin1(nome));
    valor->setAlignment(Qt::AlignCenter);
    // An empty cor adds no colour rule, leaving the inherited text colour. With cor "#c00000" the
    // style ends in "font-weight: bold; color: #c00000;", the leading space coming from the inner
    // text.
    valor->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold;%1")
                             .arg(cor.isEmpty() ? QString() : QStringLiteral(" color: %1;").arg(cor)));
    l->addWidget(valor);
    return box;
}

// ---------------------------------------------------------------- user-defined reports

TfrmRelatoriosCustomizados::TfrmRelatoriosCustomizados(QWidget* sender) : ui::TfrmModelo(sender) {
    // Builds the widgets without touching the database. The list of reports is read in FormShow,
    // each time the window is shown by the program.
    setObjectName(QStringLiteral("frmRelatoriosCustomizados"));
    setWindowTitle(QStringLiteral("Relatórios Customizados"));
    ui::AjustaTamanho(this, 1000, 640);
    auto* raiz = new QVBoxLayout(pnPrincipal);
    pgc = new QTabWidget(pnPrincipal);
    pgc->setObjectName(QStringLiteral("pgc"));
    raiz->addWidget(pgc);

    // The page is created without a parent because addTab below gives it one; from then on the tab
    // widget owns it.
    auto* aba1 = new QWidget;
    auto* l1 = new QHBoxLayout(aba1);
    DBGrid2 = new QTableWidget(0, 1, aba1);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setHorizontalHeaderLabels({QStringLiteral("TÍTULO DO RELATÓRIO")});
    DBGrid2->horizontalHeader()->setStretchLastSection(true);
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid2->verticalHeader()->setDefaultSectionSize(30);
    l1->addWidget(DBGrid2, 3);
    auto* direita = new QVBoxLayout;
    l1->addLayout(direita, 2);
    // Builds one parameter box and returns its table and its "nothing here" label through the
    // references. The label's visibility is decided later, in doMontaParametros.
    const auto lista = [&](QTableWidget*& t, QLabel*& vazio, const char* nome, const char* titulo, const char* textoVazio) {
        auto* box = new QGroupBox(QString::fromUtf8(titulo), aba1);
        auto* bl = new QVBoxLayout(box);
        t = new QTableWidget(0, 2, box);
        t->setObjectName(QString::fromLatin1(nome));
        t->setHorizontalHeaderLabels({QStringLiteral("PARAMETRO"), QStringLiteral("VALOR")});
        t->horizontalHeader()->setStretchLastSection(true);
        t->verticalHeader()->setDefaultSectionSize(30);
        vazio = new QLabel(QString::fromUtf8(textoVazio), box);
        vazio->setAlignment(Qt::AlignCenter);
        bl->addWidget(t);
        bl->addWidget(vazio);
        direita->addWidget(box);
    };
    lista(grdParametros, lblSemParametros, "grdParametros", "PARÂMETROS DA CONSULTA",
          "Não existem parâmetros obrigatórios");
    lista(grdParametrosRel, lblSemParametrosRel, "grdParametrosRel", "PARÂMETROS DO RELATÓRIO",
          "Não existem parâmetros do relatório");
    pgc->addTab(aba1, QStringLiteral("Relatórios e Parâmetros"));

    auto* aba2 = new QWidget;
    auto* l2 = new QVBoxLayout(aba2);
    // No columns are defined here, since they depend on the statement of the chosen report;
    // doGeraRelatorio creates them from the fields that come back.
    grdResultado = grade(aba2, "cxGrid1DBTableView1", qrResultado, this);
    grdResultado->SetRodapeVisivel(true);
    l2->addWidget(grdResultado);
    pgc->addTab(aba2, QStringLiteral("Resultado da Consulta"));

    btnSair = CriaBotao(QStringLiteral("btnSair"), QStringLiteral("Sair"), QStringLiteral("✕"));
    btnExportar = CriaBotao(QStringLiteral("btnExportar"), QStringLiteral("Exportar para Excel"), QStringLiteral("▤"));
    btnImprimir = CriaBotao(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir Relatório"), QStringLiteral("▤"));
    btNovo = CriaBotao(QStringLiteral("btNovo"), QStringLiteral("Carregar Dados"), QStringLiteral("⟳"));
    // Nothing has been loaded yet. From here on pgcChange alone decides when these two buttons are
    // usable.
    btnImprimir->setEnabled(false);
    btnExportar->setEnabled(false);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    // Qt does not support exceptions that leave a slot, so handlers that can throw are run through
    // ExecutaManipulador. Keep that wrapper when connecting another one.
    connect(btNovo, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { btNovoClick(); }); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { btnImprimirClick(); }); });
    connect(btnExportar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { btnExportarClick(); }); });
    connect(pgc, &QTabWidget::currentChanged, this, [this] { pgcChange(); });
    connect(DBGrid2, &QTableWidget::cellClicked, this, [this] { DBGrid2CellClick(); });
    connect(DBGrid2, &QTableWidget::cellDoubleClicked, this, [this] { ui::ExecutaManipulador([this] { FormShow(); }); });
}

TfrmRelatoriosCustomizados::~TfrmRelatoriosCustomizados() = default;

// Spontaneous show events come from the window system, for example when a minimised window is
// restored. Reloading then would send the user back to the first tab and reset the selection, so
// they are ignored.
void TfrmRelatoriosCustomizados::showEvent(QShowEvent* e) {
    ui::TfrmModelo::showEvent(e);
    if (!e->spontaneous()) ui::ExecutaManipulador([this] { FormShow(); });
}

// Also runs on a double click in the list, which makes that a way to reload it.
void TfrmRelatoriosCustomizados::FormShow() {
    // If the result tab was open, this change fires pgcChange, which disables printing and
    // exporting while the list is in front.
    pgc->setCurrentIndex(0);
    QSqlQuery q(MainDatabase());
    if (!q.exec(QStringLiteral("SELECT id, titulo, instrucao_sql, parametros_sql, parametros_relatorio, layout "
                               "FROM relatorio_customizado WHERE visivel = 1 ORDER BY titulo")))
        throw EDatabaseError(q.lastError().text());
    // Cleared after the query has succeeded: when it fails, the exception leaves the previous list
    // and its grid rows in step with each other.
    m_relatorios.clear();
    while (q.next())
        m_relatorios << TLinha{q.value(0).toInt(),    q.value(1).toString(), q.value(2).toString(),
                               q.value(3).toString(), q.value(4).toString(), q.value(5).toByteArray()};
    // Row i of the grid is entry i of m_relatorios, and the other methods use the current row
    // directly as an index. Sorting the grid on its own would break that link.
    DBGrid2->setRowCount(m_relatorios.size());
    for (int i = 0; i < m_relatorios.size(); ++i) DBGrid2->setItem(i, 0, new QTableWidgetItem(m_relatorios[i].titulo));
    if (!m_relatorios.isEmpty()) DBGrid2->selectRow(0);
}

void TfrmRelatoriosCustomizados::DBGrid2CellClick() {
    // doMontaParametros indexes m_relatorios without checking for an empty list, so this test has
    // to come before it.
    if (m_relatorios.isEmpty()) return;
    try {
        doMontaParametros();
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

// Fills both parameter grids from the texts stored with the report. Each call rewrites every row,
// so values typed before go back to the stored ones, even when the same report is clicked again.
void TfrmRelatoriosCustomizados::doMontaParametros() {
    // currentRow() is -1 when no cell is current; qMax turns that into the first report.
    m_atual = qMax(0, DBGrid2->currentRow());
    const TLinha& r = m_relatorios[m_atual];
    const auto enche = [](QTableWidget* t, QLabel* vazio, const QList<TParametroCustomizado>& ps) {
        t->setRowCount(ps.size());
        for (int i = 0; i < ps.size(); ++i) {
            auto* nome = new QTableWidgetItem(ps[i].parametro);
            // The name is locked because lidos reads it back as the key of the parameter; just the
            // value column is meant to be edited.
            nome->setFlags(nome->flags() & ~Qt::ItemIsEditable);
            // The type has no column of its own. It travels as hidden data on the name cell, and
            // lidos takes it from there when the report runs.
            nome->setData(Qt::UserRole, ps[i].tipo);
            t->setItem(i, 0, nome);
            t->setItem(i, 1, new QTableWidgetItem(ps[i].valor));
        }
        vazio->setVisible(ps.isEmpty());
    };
    enche(grdParametros, lblSemParametros, LeParametrosConsulta(r.parametrosSql));
    enche(grdParametrosRel, lblSemParametrosRel, LeParametrosRelatorio(r.parametrosRelatorio));
}

namespace {
// The reverse of the filling in doMontaParametros. The name cell must exist in each row, which
// that method ensures. A missing value cell counts as empty text, and the value is trimmed, so "
// 10 " is read as "10".
QList<TParametroCustomizado> lidos(const QTableWidget* t) {
    QList<TParametroCustomizado> r;
    for (int i = 0; i < t->rowCount(); ++i)
        r << TParametroCustomizado{t->item(i, 0)->text(), t->item(i, 1) ? t->item(i, 1)->text().trimmed() : QString(),
                                   t->item(i, 0)->data(Qt::UserRole).toString()};
    return r;
}
}  // namespace

// Returns what is in the grid now, including the user's changes, rather than the text stored in
// the database.
QList<TParametroCustomizado> TfrmRelatoriosCustomizados::ParametrosConsulta() const { return lidos(grdParametros); }
QList<TParametroCustomizado> TfrmRelatoriosCustomizados::ParametrosRelatorio() const { return lidos(grdParametrosRel); }

void TfrmRelatoriosCustomizados::btNovoClick() {
    if (m_relatorios.isEmpty()) {
        TDialog::Danger(QStringLiteral("AVISO"), QStringLiteral("Não existem relatórios customizados !"));
        return;
    }
    // The result can be ignored: comEspera has shown the error, and doGeraRelatorio switches to
    // the result tab as its last step, so after a failure the user is still at the parameters.
    comEspera(QStringLiteral("Carregando Dados ..."), [this] { doGeraRelatorio(); });
}

void TfrmRelatoriosCustomizados::doGeraRelatorio() {
    // The statement of the row current in the list, with the values in the parameter grid.
    const TLinha& r = m_relatorios[qMax(0, DBGrid2->currentRow())];
    // The old columns go first because another report may return quite different fields. If
    // opening the query throws, the grid is left without columns instead of showing those of the
    // previous report.
    grdResultado->Modelo()->Colunas().clear();
    grdResultado->ColunasAlteradas();
    AbreRelatorioCustomizado(*qrResultado, r.sql, ParametrosConsulta());
    // Columns can be created just after the query is open, when its fields are known. Field names
    // serve as captions. A BCD field passes its own scale to FormatoEscala, so a scale of 2 passes
    // 2, while a floating-point field passes 0; other types keep the default format.
    for (const TFieldDef& f : qrResultado->FieldDefs()) {
        ui::TColunaGrade& c = grdResultado->AdicionaColuna(f.Name, f.Name, 120);
        if (f.DataType == TFieldType::ftBCD || f.DataType == TFieldType::ftFloat)
            c.Formato = FormatoEscala(f.DataType == TFieldType::ftBCD ? f.Scale : 0);
    }
    grdResultado->ColunasAlteradas();
    pgc->setCurrentIndex(1);
    // Called directly because setCurrentIndex sends no signal when tab 1 is already the current
    // one, and the buttons must still follow the new result.
    pgcChange();
}

void TfrmRelatoriosCustomizados::pgcChange() {
    // All three conditions are needed: the result tab is in front, the query is open, and it
    // returned at least one row.
    const bool pode = pgc->currentIndex() == 1 && qrResultado->Active() && !qrResultado->IsEmpty();
    btnImprimir->setEnabled(pode);
    btnExportar->setEnabled(pode);
}

void TfrmRelatoriosCustomizados::btnImprimirClick() {
    if (!qrResultado->Active() || qrResultado->IsEmpty()) {
        TDialog::Danger(QStringLiteral("AVISO"), QStringLiteral("Não existem registros para impressão !"));
        return;
    }
    try {
        const TLinha& r = m_relatorios[qMax(0, DBGrid2->currentRow())];
        Relatorio::TRelatorio rel;
        // A false result means there is nothing to show, and the method ends without opening the
        // preview. The layout comes from the list, the data from the query already loaded, so
        // printing does not run the statement again.
        if (PreparaRelatorioCustomizado(rel, r.layout, ParametrosRelatorio(), TabelaDaQuery(*qrResultado)))
            TSaidasGrade::Mostra(rel, this);
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

void TfrmRelatoriosCustomizados::btnExportarClick() {
    if (!qrResultado->Active() || qrResultado->IsEmpty()) {
        TDialog::Danger(QStringLiteral("AVISO"), QStringLiteral("Não existem registros para exportação !"));
        return;
    }
    try {
        if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"),
                                    QStringLiteral("Deseja exportar os dados para o formato Excel ?")) != Dialog::Sistema::mrYes)
            return;
        // This export asks for a folder instead of a file, unlike ExportaGrade, which is why it
        // repeats the question and the messages here.
        const QString pasta = TSaidasGrade::EscolhePasta(this);
        if (pasta.isEmpty()) return;
        // The file name is fixed, so exporting twice to one folder targets the same file. The full
        // path is shown in the success message.
        const QString arquivo = QDir(pasta).filePath(QStringLiteral("PLANILHA.xls"));
        ui::ExportaTabelaPlanilha(ui::TabelaDaGrade(*grdResultado, windowTitle()), arquivo);
        TDialog::Success(QStringLiteral("MENSAGEM"), QStringLiteral("Exportado com sucesso !\r\n") + arquivo);
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

// ---------------------------------------------------------------- profitability

TfrmLucratividade::TfrmLucratividade(QWidget* sender) : ui::TfrmModelo(sender) {
    QVBoxLayout* raiz = nullptr;
    QHBoxLayout* filtros = montaTela(this, "frmLucratividade", QStringLiteral("Lucratividade de Produtos e Categorias"), 1200, 700, raiz);
    auto* gbPeriodo = new QGroupBox(QStringLiteral("Período"), pnPrincipal);
    auto* gp = new QGridLayout(gbPeriodo);
    dtpInicio = campoData(gbPeriodo, "dtpInicio");
    dtpFim = campoData(gbPeriodo, "dtpFim");
    gp->addWidget(dtpInicio, 0, 0);
    gp->addWidget(new QLabel(QStringLiteral("até"), gbPeriodo), 0, 1);
    gp->addWidget(dtpFim, 0, 2);
    btMesAtual = botao(gbPeriodo, "btMesAtual", QStringLiteral("Mês atual"));
    btMesAnterior = botao(gbPeriodo, "btMesAnterior", QStringLiteral("Mês anterior"));
    btAnoAtual = botao(gbPeriodo, "AdvGlowButton1", QStringLiteral("Ano atual"));
    btAnoAnterior = botao(gbPeriodo, "AdvGlowButton2", QStringLiteral("Ano anterior"));
    auto* bp = new QHBoxLayout;
    for (QPushButton* b : {btMesAtual, btMesAnterior, btAnoAtual, btAnoAnterior}) bp->addWidget(b);
    gp->addLayout(bp, 1, 0, 1, 3);
    filtros->addWidget(gbPeriodo);
    filtros->addWidget(caixaCategoria(pnPrincipal, cbCategoria), 1);
    btPesquisar = botao(pnPrincipal, "btPesquisar", QStringLiteral("Gerar Relatório"));
    filtros->addWidget(btPesquisar);

    pgc = new QTabWidget(pnPrincipal);
    pgc->setObjectName(QStringLiteral("pgc"));
    raiz->addWidget(pgc, 1);
    // Builds one tab and returns its grid, query and footer through the references. Both tabs
    // share the column list, so the product and the category query must deliver the same field
    // names, which are also the ones Rodape sums.
    const auto aba = [this](ui::TGrade*& g, ui::TQueryTela*& q, QLabel*& rod, const char* nome, const char* titulo) {
        auto* w = new QWidget;
        auto* l = new QVBoxLayout(w);
        g = grade(w, nome, q, this);
        colunas(g, {{"codigo", "Código", nullptr, 80},
                    {"descricao", "Produto", nullptr, 280},
                    {"qtde", "Qtde Vendida", "#0.000", 100},
                    {"total_venda", "Total Vendido", "##,##0.00", 110},
                    {"total_custo", "Total Custo", "##,##0.00", 110},
                    {"lucro_bruto", "Lucro Bruto", "###,##0.00", 110},
                    {"custo_porcentagem", "% Custo", "##0.00 %", 90},
                    {"lucro_porcentagem", "% Lucro Bruto", "##0.00 %", 100}});
        g->Modelo()->CorLinha = [](int linha) { return linha % 2 ? ui::EstiloGrade::Zebra2() : ui::EstiloGrade::Zebra1(); };
        rod = rodape(w, "lblRodape");
        l->addWidget(g, 1);
        l->addWidget(rod);
        pgc->addTab(w, QString::fromUtf8(titulo));
    };
    // Products become tab 0 and categories tab 1; btPesquisarClick and Exportar depend on those
    // indexes.
    aba(grdProduto, qryProduto, lblRodapeProduto, "cxGridProduto", "Relatório por Produto");
    aba(grdCategoria, qryCategoria, lblRodapeCategoria, "cxGridCategoria", "Relatório por Categoria");
    // The helper gave both footers the same object name. Distinct names let a lookup by name tell
    // them apart.
    lblRodapeProduto->setObjectName(QStringLiteral("lblRodapeProduto"));
    lblRodapeCategoria->setObjectName(QStringLiteral("lblRodapeCategoria"));

    btSair = CriaBotao(QStringLiteral("btSair"), QStringLiteral("Sair"), QStringLiteral("✕"));
    btExportar = CriaBotao(QStringLiteral("AdvGlowButton3"), QStringLiteral("Exportar para Excel"), QStringLiteral("▤"));
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btExportar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { Exportar(); }); });
    connect(btPesquisar, &QPushButton::clicked, this, [this] { btPesquisarClick(); });
    connect(btMesAtual, &QPushButton::clicked, this, [this] { AplicaPeriodo(TBotaoAno::MesAtual); });
    connect(btMesAnterior, &QPushButton::clicked, this, [this] { AplicaPeriodo(TBotaoAno::MesAnterior); });
    connect(btAnoAtual, &QPushButton::clicked, this, [this] { AplicaPeriodo(TBotaoAno::AnoAtual); });
    connect(btAnoAnterior, &QPushButton::clicked, this, [this] { AplicaPeriodo(TBotaoAno::AnoAnterior); });

    // FormCreate: the last 30 days, the categories, then the product tab at once.
    const QDate hoje = QDate::currentDate();
    // Thirty days back from today: on 31 March the range runs from 1 March to 31 March.
    dtpInicio->setDate(hoje.addDays(-30));
    dtpFim->setDate(hoje);
    ui::ExecutaManipulador([this] { preencheCombo(cbCategoria, CategoriasCombo(DadosSessao().iEmp)); });
    // Has to be last, because it reads the dates, the category combo and the product grid's query.
    // The category tab stays empty until the user searches with it in front.
    carrega(false);
}

TfrmLucratividade::~TfrmLucratividade() = default;

// Changes the dates alone. The grid keeps its rows until "Gerar Relatório" is pressed.
void TfrmLucratividade::AplicaPeriodo(TBotaoAno botao) {
    const TPeriodoDatas p = PeriodoLucratividade(botao, QDate::currentDate());
    dtpInicio->setDate(p.inicio);
    dtpFim->setDate(p.fim);
}

// Runs the query of the tab in front. The other tab keeps the rows of its own last search, which
// may have used other filters.
void TfrmLucratividade::btPesquisarClick() { carrega(pgc->currentIndex() == 1); }

// The totals are sums of the rows. The percentages are plain means per row, not weighted by sales:
// rows with 50 % and 10 % cost give 30 %, however much each of them sold.
TfrmLucratividade::TRodape TfrmLucratividade::Rodape(ui::TQueryTela& q) {
    TRodape r;
    r.venda = soma(q, QStringLiteral("total_venda"));
    r.custo = soma(q, QStringLiteral("total_custo"));
    r.lucro = soma(q, QStringLiteral("lucro_bruto"));
    const int n = q.Active() ? q.RecordCount() : 0;
    // Avoids dividing by zero when the query is closed or empty; the two means then keep the
    // initial value of TRodape.
    if (n > 0) {
        r.mediaCusto = soma(q, QStringLiteral("custo_porcentagem")) / n;
        r.mediaLucro = soma(q, QStringLiteral("lucro_porcentagem")) / n;
    }
    return r;
}

void TfrmLucratividade::carrega(bool porCategoria) {
    ui::TQueryTela& q = porCategoria ? *qryCategoria : *qryProduto;
    try {
        AbreLucratividade(q, porCategoria, dtpInicio->date(), dtpFim->date(), cbCategoria->currentData().toString(),
                          DadosSessao().iEmp);
    } catch (const Exception& e) {
        // Leaving here skips the footer, so after an error it still shows the text of the last
        // successful search.
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return;
    }
    const TRodape r = Rodape(q);
    (porCategoria ? lblRodapeCategoria : lblRodapeProduto)
        ->setText(QStringLiteral("Total Vendido: %1    Total Custo: %2    Lucro Bruto: %3    % Custo: %4 %    "
                                 "% Lucro Bruto: %5 %")
                      .arg(dinheiro(r.venda), dinheiro(r.custo), dinheiro(r.lucro), dinheiro(r.mediaCusto),
                           dinheiro(r.mediaLucro)));
}

void TfrmLucratividade::Exportar() {
    TSaidasGrade::ExportaGrade(pgc->currentIndex() == 1 ? *grdCategoria : *grdProduto, windowTitle(), this);
}

// ---------------------------------------------------------------- ABC curve

TfrmRelatorioCurvaABC::TfrmRelatorioCurvaABC(QWidget* sender) : ui::TfrmModelo(sender) {
    QVBoxLayout* raiz = nullptr;
    QHBoxLayout* filtros = montaTela(this, "frmRelatorioCurvaABC", QStringLiteral("Relatório de Curva ABC"), 1200, 700, raiz);

    auto* gbPeriodo = new QGroupBox(QStringLiteral("Período"), pnPrincipal);
    auto* gp = new QVBoxLayout(gbPeriodo);
    dtpInicio = campoData(gbPeriodo, "dtpInicio");
    dtpFim = campoData(gbPeriodo, "dtpFim");
    gp->addWidget(dtpInicio);
    gp->addWidget(dtpFim);
    filtros->addWidget(gbPeriodo);

    filtros->addWidget(caixaCategoria(pnPrincipal, cbCategoria), 1);

    auto* gbParametros = new QGroupBox(QStringLiteral("Parâmetros da Curva ABC"), pnPrincipal);
    auto* gpa = new QGridLayout(gbParametros);
    // Adds one line to the parameter grid: class letter, percentage and a fixed caption. The
    // background uses the class colour, so the edits double as the legend of the grid.
    const auto edit = [gbParametros, gpa](QLineEdit*& e, const char* nome, const char* classe, const char* padrao,
                                          const QColor& cor, int linha) {
        gpa->addWidget(new QLabel(QString::fromLatin1(classe), gbParametros), linha, 0);
        e = new QLineEdit(QString::fromLatin1(padrao), gbParametros);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaximumWidth(70);
        e->setMinimumHeight(28);
        e->setStyleSheet(QStringLiteral("background: %1; font-weight: bold;").arg(cor.name()));
        gpa->addWidget(e, linha, 1);
        gpa->addWidget(new QLabel(QStringLiteral("% DO FATURAMENTO"), gbParametros), linha, 2);
    };
    // The defaults 80, 15 and 5 add up to 100. The texts are free; they are converted in
    // Parametros and their sum is checked in Button1Click.
    edit(edA, "edA", "[A]", "80", CorClasseA(), 0);
    edit(edB, "edB", "[B]", "15", CorClasseB(), 1);
    edit(edC, "edC", "[C]", "5", CorClasseC(), 2);
    filtros->addWidget(gbParametros);

    QGroupBox* gbTipo = ui::CriaRadios(QStringLiteral("Tipo de Relatório"),
                                       {QStringLiteral("Faturamento (baseado no Vl. de Venda)"),
                                        QStringLiteral("Lucratividade (baseado no Vl. de Custo)")},
                                       1, rgTipoRelatorio, pnPrincipal);
    filtros->addWidget(gbTipo);
    // The legends come from CanaisFiltro, and the id of the checked radio goes back into
    // CanalFiltro. The buttons must therefore keep the order of that list; the same holds for the
    // other windows with a "Tipo de Venda" box.
    QStringList canais;
    for (const TCanalFiltro& c : CanaisFiltro()) canais << c.legenda;
    filtros->addWidget(ui::CriaRadios(QStringLiteral("Tipo de Venda"), canais, 2, rgCanal, pnPrincipal));

    grdCurva = grade(pnPrincipal, "cxGrid1DBTableView1", qryCurva, this);
    colunas(grdCurva, {{"classificacao", "CURVA", nullptr, 70},
                       {"codigo", "Código", nullptr, 70},  // the product's code, as on every screen
                       {"descricao", "Produto", nullptr, 300},
                       {"qtde_item", "Qtde Vendida", "#0.000", 115},
                       {"total_item", "Total Vendido", "R$ ##,##0.00", 120},
                       {"perc", "Participação", "#0.00 %", 120},
                       {"acumulado", "Soma Participação", "#0.00 %", 160}});
    // The colour is worked out when a row is drawn, not stored with it, which is what makes the
    // repaint on a changed edit sufficient.
    grdCurva->Modelo()->CorLinha = [this](int linha) { return CorLinha(linha); };
    raiz->addWidget(grdCurva, 1);
    lblRodape = rodape(pnPrincipal, "lblRodape");
    raiz->addWidget(lblRodape);

    btSair = CriaBotao(QStringLiteral("btSair"), QStringLiteral("Sair"), QStringLiteral("✕"));
    btExportar = CriaBotao(QStringLiteral("AdvGlowButton1"), QStringLiteral("Exportar para Excel"), QStringLiteral("▤"));
    // In the button bar, so that the filter row fits a 1024-pixel screen.
    Button1 = CriaBotao(QStringLiteral("Button1"), QStringLiteral("Calcular Curva ABC"), QStringLiteral("⟳"));
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btExportar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { Exportar(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // An edit changed after a calculation repaints the colours at once; the letters stay.
    for (QLineEdit* e : {edA, edB, edC})
        connect(e, &QLineEdit::textChanged, this, [this] { grdCurva->View()->viewport()->update(); });

    const QDate hoje = QDate::currentDate();
    dtpInicio->setDate(hoje.addDays(-30));
    dtpFim->setDate(hoje);
    ui::ExecutaManipulador([this] { preencheCombo(cbCategoria, CategoriasCombo(DadosSessao().iEmp)); });
}

TfrmRelatorioCurvaABC::~TfrmRelatorioCurvaABC() = default;

// Reads the edits afresh on each call. Both the calculation and the row colours use it, so while
// the user types, the colours follow the unfinished number.
TParametrosCurva TfrmRelatorioCurvaABC::Parametros() const {
    return {NumeroDoTexto(edA->text()), NumeroDoTexto(edB->text()), NumeroDoTexto(edC->text())};
}

// The colour comes from the row's cumulative share and the percentages now in the edits, while the
// letter in the first column comes from the last calculation. The two can differ until the user
// calculates again. A row without a cumulative value gets an invalid QColor.
QColor TfrmRelatorioCurvaABC::CorLinha(int linha) const {
    const QVariant a = grdCurva->Modelo()->ValorCampo(linha, QStringLiteral("acumulado"));
    if (!a.isValid()) return {};
    return CorCurva(a.toDouble(), Parametros());
}

void TfrmRelatorioCurvaABC::Button1Click() {
    const TParametrosCurva p = Parametros();
    // Checked before the wait window opens, so a wrong sum costs no query and leaves the previous
    // curve and footer in place.
    if (!SomaCurvaValida(p)) {
        TDialog::Warning(QStringLiteral("ALERTA"), MensagemSomaCurva());
        return;
    }
    const QString canal = CanalFiltro(rgCanal->checkedId()).letra;
    // The lambda captures by reference, and p and canal live until the end of this method. A false
    // result ends the method before the footer is rewritten from a query that did not load.
    if (!comEspera(QStringLiteral("Consultando dados ..."), [&] {
            AbreCurvaABC(*qryCurva, rgTipoRelatorio->checkedId() == 1, p, dtpInicio->date(), dtpFim->date(), canal,
                         cbCategoria->currentData().toString(), DadosSessao().iEmp);
        }))
        return;
    lblRodape->setText(QStringLiteral("Total Vendido: %1    Qtde Vendida: %2")
                           .arg(Relatorio::Formatar(soma(*qryCurva, QStringLiteral("total_item")), QStringLiteral("##,#00.00")),
                                Relatorio::Formatar(soma(*qryCurva, QStringLiteral("qtde_item")), QStringLiteral("#0.000"))));
}

void TfrmRelatorioCurvaABC::Exportar() { TSaidasGrade::ExportaGrade(*grdCurva, windowTitle(), this); }

// ---------------------------------------------------------------- receipts per payment method

TfrmRelatorioCartao::TfrmRelatorioCartao(QWidget* sender) : ui::TfrmModelo(sender) {
    QVBoxLayout* raiz = nullptr;
    QHBoxLayout* filtros = montaTela(this, "frmRelatorioCartao", QStringLiteral("Relatório de Fomas de Pagamento"), 1200, 700, raiz);

    gbPeriodo = caixaDataHora(pnPrincipal, dtpDataInicio, tmHoraInicio, dtpDataFim, tmHoraFim);
    filtros->addWidget(gbPeriodo);

    gbAno = new QGroupBox(QStringLiteral("Informe o Ano"), pnPrincipal);
    auto* ga = new QVBoxLayout(gbAno);
    edtAno = new QSpinBox(gbAno);
    edtAno->setObjectName(QStringLiteral("edtAno"));
    edtAno->setRange(2000, 2100);
    edtAno->setMinimumHeight(30);
    ga->addWidget(edtAno);
    filtros->addWidget(gbAno);

    gbFormas = new QGroupBox(QStringLiteral("Fomas de Pagamento"), pnPrincipal);
    auto* gf = new QVBoxLayout(gbFormas);
    cmbBandeira = new QComboBox(gbFormas);
    cmbBandeira->setObjectName(QStringLiteral("cmbBandeira"));
    cmbBandeira->setMinimumHeight(30);
    gf->addWidget(cmbBandeira);
    filtros->addWidget(gbFormas, 1);

    QStringList canais;
    for (const TCanalFiltro& c : CanaisFiltro()) canais << c.legenda;
    gbCanal = ui::CriaRadios(QStringLiteral("Tipo de Venda"), canais, 2, rgFiltro, pnPrincipal);
    filtros->addWidget(gbCanal);
    btPesquisar = botao(pnPrincipal, "btPesquisar", QStringLiteral("Filtrar"));
    filtros->addWidget(btPesquisar);

    pgcCartao = new QTabWidget(pnPrincipal);
    pgcCartao->setObjectName(QStringLiteral("pgcCartao"));
    raiz->addWidget(pgcCartao, 1);
    // The footer is first named after the grid and then renamed with a prefix, as in
    // "lblRodape_cxGridDetalhado", so that grid and footer do not answer to the same name.
    const auto aba = [this](ui::TGrade*& g, ui::TQueryTela*& q, QLabel*& rod, const char* nome, const char* titulo) {
        auto* w = new QWidget;
        auto* l = new QVBoxLayout(w);
        g = grade(w, nome, q, this);
        rod = rodape(w, nome);
        rod->setObjectName(QStringLiteral("lblRodape_") + QString::fromLatin1(nome));
        l->addWidget(g, 1);
        l->addWidget(rod);
        pgcCartao->addTab(w, QString::fromUtf8(titulo));
    };
    // The indexes 0, 1 and 2 are tested in pgcCartaoChange, btPesquisarClick, btConfirmaClick and
    // Exportar. Moving a tab means changing those four places.
    aba(grdDetalhado, qrDetalhado, lblRodapeDetalhado, "cxGridDetalhado", "Detalhado");
    aba(grdTotalizador, qrTotalizador, lblRodapeTotalizador, "cxGridTotalizador", "Totalizadores Resumido");
    aba(grdMes, qrTotalizadorAnual, lblRodapeMes, "cxGridMes", "Totalizadores por Mês");
    colunas(grdDetalhado, {{"venda", "Venda", nullptr, 70},
                           {"data", "Data do Pagamento", nullptr, 140},
                           {"tipo", "Tipo de Venda", nullptr, 140},
                           {"bandeira", "Forma de Pagamento", nullptr, 160},
                           {"porc_cartao", "Taxa %", "##0.00", 70},
                           {"valor_bruto", "Valor Bruto", "R$ ###,##0.00", 110},
                           {"taxa_cartao", "Taxa R$", "R$ ###,##0.00", 100},
                           {"valor_liquido", "Valor Líquido", "R$ ###,##0.00", 110}});
    colunas(grdTotalizador, {{"bandeira", "Formas de Pagamento", nullptr, 220},
                             {"valor_bruto", "Valor Bruto", "R$ ###,##0.00", 120},
                             {"taxa_cartao", "Taxa R$", "R$ ###,##0.00", 120},
                             {"valor_liquido", "Valor Líquido", "R$ ###,##0.00", 120}});
    grdMes->AdicionaColuna(QStringLiteral("descricao"), QStringLiteral("Forma de Pagamento"), 160);
    // Each name from MesesRecebimentos is both field and caption. rodapes sums the same list, so
    // grid and footer show the months in the same order.
    for (const QString& m : MesesRecebimentos()) grdMes->AdicionaColuna(m, m, 80).Formato = QStringLiteral("##,##0.00");
    grdMes->AdicionaColuna(QStringLiteral("TOTAL"), QStringLiteral("TOTAL"), 90).Formato = QStringLiteral("##,##0.00");
    grdMes->ColunasAlteradas();

    btSair = CriaBotao(QStringLiteral("btSair"), QStringLiteral("Sair"), QStringLiteral("✕"));
    btExportar = CriaBotao(QStringLiteral("AdvGlowButton1"), QStringLiteral("Exportar para Excel"), QStringLiteral("▤"));
    btConfirma = CriaBotao(QStringLiteral("btConfirma"), QStringLiteral("Imprimir"), QStringLiteral("▤"));
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btExportar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { Exportar(); }); });
    connect(btConfirma, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { btConfirmaClick(); }); });
    connect(btPesquisar, &QPushButton::clicked, this, [this] { btPesquisarClick(); });
    connect(pgcCartao, &QTabWidget::currentChanged, this, [this] { pgcCartaoChange(); });

    // FormCreate: every method, today, the detailed and summary lists, this year.
    ui::ExecutaManipulador([this] { preencheCombo(cmbBandeira, FormasPagamentoCombo(DadosSessao().iEmp)); });
    const QDate hoje = QDate::currentDate();
    dtpDataInicio->setDate(hoje);
    dtpDataFim->setDate(hoje);
    edtAno->setValue(hoje.year());
    pgcCartao->setCurrentIndex(0);
    // Tab 0 is already current after the tabs were added, so the line above sends no signal. This
    // direct call is what hides the year box at the start.
    pgcCartaoChange();
    // With tab 0 in front this loads the detailed and the summary lists but not the yearly one,
    // which stays closed until it is searched for.
    btPesquisarClick();
}

TfrmRelatorioCartao::~TfrmRelatorioCartao() = default;

// Date and time come from separate boxes and are joined here, so the time limits the first day
// alone, not each day of the period.
QDateTime TfrmRelatorioCartao::Inicio() const { return QDateTime(dtpDataInicio->date(), tmHoraInicio->time()); }
QDateTime TfrmRelatorioCartao::Fim() const { return QDateTime(dtpDataFim->date(), tmHoraFim->time()); }
QString TfrmRelatorioCartao::Canal() const { return CanalFiltro(rgFiltro->checkedId()).letra; }
// With nothing selected the invalid variant converts to 0.
int TfrmRelatorioCartao::Forma() const { return cmbBandeira->currentData().toInt(); }

void TfrmRelatorioCartao::AplicaPeriodo(int botao) { aplicaPeriodo(dtpDataInicio, dtpDataFim, botao); }

// The yearly query takes a year and the company and nothing else, so on tab 2 the other filter
// boxes are hidden instead of being shown without effect.
void TfrmRelatorioCartao::pgcCartaoChange() {
    const bool mensal = pgcCartao->currentIndex() == 2;
    gbAno->setVisible(mensal);
    gbPeriodo->setVisible(!mensal);
    gbFormas->setVisible(!mensal);
    gbCanal->setVisible(!mensal);
}

void TfrmRelatorioCartao::btPesquisarClick() {
    try {
        const int empresa = DadosSessao().iEmp;
        // The detailed and summary lists are reloaded together with the same filters, whichever
        // tab is in front, so switching between them needs no new search.
        AbreRecebimentos(*qrDetalhado, false, Inicio(), Fim(), Canal(), Forma(), empresa);
        AbreRecebimentos(*qrTotalizador, true, Inicio(), Fim(), Canal(), Forma(), empresa);
        // The yearly totals are read just when their tab is in front. On another tab, this query
        // keeps its previous rows or stays closed.
        if (pgcCartao->currentIndex() == 2) AbreRecebimentosAno(*qrTotalizadorAnual, edtAno->value(), empresa);
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    // Runs after an error too, so the footers describe what the queries hold at that moment. A
    // closed query simply adds up to zero.
    rodapes();
}

void TfrmRelatorioCartao::rodapes() {
    const auto tres = [](ui::TQueryTela& q) {
        return QStringLiteral("Valor Bruto: R$ %1    Taxa: R$ %2    Valor Líquido: R$ %3")
            .arg(dinheiro(soma(q, QStringLiteral("valor_bruto"))), dinheiro(soma(q, QStringLiteral("taxa_cartao"))),
                 dinheiro(soma(q, QStringLiteral("valor_liquido"))));
    };
    lblRodapeDetalhado->setText(tres(*qrDetalhado));
    lblRodapeTotalizador->setText(tres(*qrTotalizador));
    QStringList mes;
    // One sum per month, in column order, followed by the sum of the TOTAL column. Before the
    // yearly query is first opened, they are all zero.
    for (const QString& m : MesesRecebimentos()) mes << dinheiro(soma(*qrTotalizadorAnual, m));
    lblRodapeMes->setText(QStringLiteral("TOTAL: ") + mes.join(QStringLiteral("  ")) + QStringLiteral("  =  ") +
                          dinheiro(soma(*qrTotalizadorAnual, QStringLiteral("TOTAL"))));
}

void TfrmRelatorioCartao::btConfirmaClick() {
    const int aba = pgcCartao->currentIndex();
    // The report follows the tab in front, and the test below looks at that query alone: a loaded
    // detailed list does not allow an unopened yearly one to be printed.
    ui::TQueryTela& q = aba == 0 ? *qrDetalhado : aba == 1 ? *qrTotalizador : *qrTotalizadorAnual;
    if (!q.Active() || q.IsEmpty()) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Não existem dados no período !"));
        return;
    }
    // Comes before Carregar, which asks for a template by name. After that the data and variables
    // are set, then the report is prepared, then shown; Preparar needs both already in place.
    RegistraModelosRelatorios();
    Relatorio::TRelatorio r;
    if (aba == 0) {
        r.Carregar(QStringLiteral("reCartao.xml"));
        r.SetDados(QStringLiteral("qrDetalhado"), TabelaDaQuery(q));
    } else if (aba == 1) {
        r.Carregar(QStringLiteral("repTotalizadores.xml"));
        r.SetDados(QStringLiteral("qrTotalizador"), TabelaDaQuery(q));
        // The variables carry the dates without the times, even when the search was limited to
        // certain hours.
        r.SetVariavel(QStringLiteral("data_inicio"), dtpDataInicio->date().toString(QStringLiteral("dd/MM/yyyy")));
        r.SetVariavel(QStringLiteral("data_fim"), dtpDataFim->date().toString(QStringLiteral("dd/MM/yyyy")));
    } else {
        r.Carregar(QStringLiteral("repTotalMes.xml"));
        // The template's field names are plain: the months as mes01 to mes12, then total.
        Relatorio::TTabela t = TabelaDaQuery(q);
        // Starts at 1 to leave the description field alone: field 1 becomes mes01, field 12 mes12
        // and field 13 total. This relies on the query returning the description, the twelve
        // months and the total in that order. t is a separate table, so the query keeps the names
        // the grid uses.
        for (int i = 1; i < t.Campos.size(); ++i)
            t.Campos[i] = i <= 12 ? QStringLiteral("mes%1").arg(i, 2, 10, QLatin1Char('0')) : QStringLiteral("total");
        r.SetDados(QStringLiteral("qrTotalizadorAnual"), t);
        r.SetVariavel(QStringLiteral("ano"), QString::number(edtAno->value()));
    }
    r.Preparar();
    TSaidasGrade::Mostra(r, this);
}

void TfrmRelatorioCartao::Exportar() {
    const int aba = pgcCartao->currentIndex();
    TSaidasGrade::ExportaGrade(aba == 0 ? *grdDetalhado : aba == 1 ? *grdTotalizador : *grdMes, windowTitle(), this);
}

// ---------------------------------------------------------------- customer sales history

TfrmRelatorioHistoricoVendasCliente::TfrmRelatorioHistoricoVendasCliente(QWidget* sender) : ui::TfrmModelo(sender) {
    QVBoxLayout* raiz = nullptr;
    QHBoxLayout* filtros = montaTela(this, "frmRelatorioHistoricoVendasCliente", QStringLiteral("Histórico de Pedidos"), 1200, 720, raiz);

    QStringList canais;
    for (const TCanalFiltro& c : CanaisFiltro()) canais << c.legenda;
    filtros->addWidget(ui::CriaRadios(QStringLiteral("Tipo de Venda"), canais, 2, rgFiltroVenda, pnPrincipal));
    // The id of the checked option is passed to CondicaoHistorico and FragmentoSituacaoHistorico,
    // so the order of these three captions is part of the filter.
    filtros->addWidget(ui::CriaRadios(QStringLiteral("Situação"),
                                      {QStringLiteral("Todas"), QStringLiteral("Em aberto"), QStringLiteral("Encerradas")},
                                      1, rgFiltroSituacao, pnPrincipal));
    filtros->addWidget(caixaDataHora(pnPrincipal, dtpDataInicio, tmHoraInicio, dtpDataFim, tmHoraFim));
    auto* gbCliente = new QGroupBox(QStringLiteral("Cliente"), pnPrincipal);
    auto* gcl = new QGridLayout(gbCliente);
    edCodCliente = new QLineEdit(gbCliente);
    edCodCliente->setObjectName(QStringLiteral("edCodCliente"));
    edCodCliente->setMaxLength(10);
    // Zero digits are accepted on purpose: QLineEdit sends editingFinished just for input its
    // validator accepts, and clearing the box has to reach edCodClienteExit as well.
    edCodCliente->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), edCodCliente));
    edCodCliente->setMinimumHeight(30);
    btBuscaCliente = botao(gbCliente, "btBuscaCliente", QStringLiteral("..."));
    lbCliente = new QLabel(gbCliente);
    lbCliente->setObjectName(QStringLiteral("lbCliente"));
    gcl->addWidget(edCodCliente, 0, 0);
    gcl->addWidget(btBuscaCliente, 0, 1);
    gcl->addWidget(lbCliente, 1, 0, 1, 2);
    filtros->addWidget(gbCliente, 1);
    btPesquisar = botao(pnPrincipal, "btPesquisar", QStringLiteral("Filtrar"));
    filtros->addWidget(btPesquisar);

    auto* linhaTotal = new QHBoxLayout;
    lblValorTotal = new QLabel(QStringLiteral("Valor Total: "), pnPrincipal);
    lblValorTotal->setObjectName(QStringLiteral("lblValorTotal"));
    lblValorTotal->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold;"));
    lblNotaUsuario = new QLabel(QStringLiteral("ATENÇÃO: Informações do Usuário\n1- Usuário informado no momento do "
                                               "Desconto (se habilitado)\n2- Usuário que recebeu a venda no Caixa"),
                                pnPrincipal);
    lblNotaUsuario->setObjectName(QStringLiteral("lblNotaUsuario"));
    lblNotaUsuario->setVisible(false);
    linhaTotal->addWidget(lblValorTotal, 1);
    linhaTotal->addWidget(lblNotaUsuario);
    raiz->addLayout(linhaTotal);

    cxpgcntrlpgc = new QTabWidget(pnPrincipal);
    cxpgcntrlpgc->setObjectName(QStringLiteral("cxpgcntrlpgc"));
    raiz->addWidget(cxpgcntrlpgc, 1);
    auto* a1 = new QWidget;
    auto* l1 = new QVBoxLayout(a1);
    grdVendas = grade(a1, "cxGridVendas", qrVendas, this);
    // In this format mm is the month and nn the minutes; writing mm after hh would repeat the
    // month.
    colunas(grdVendas, {{"nro_venda", "Cód. Venda", nullptr, 80},
                        {"nome_cliente", "Cliente", nullptr, 200},
                        {"telefone1", "Telefone 1", nullptr, 110},
                        {"nome_usuario", "Responsável", nullptr, 120},
                        {"tipo_venda", "Tipo", nullptr, 130},
                        {"data_venda", "Data", "dd/mm/yyyy hh:nn", 130},
                        {"total_venda", "Total Venda", "R$ ##,##0.00", 100},
                        {"desconto", "Desconto", "R$ ##,##0.00", 90},
                        {"acrescimo", "Acréscimo", "R$ ##,##0.00", 90},
                        {"desc_status", "Status", nullptr, 110}});
    grdVendas->Modelo()->CorLinha = [](int linha) { return linha % 2 ? ui::EstiloGrade::Zebra2() : ui::EstiloGrade::Zebra1(); };
    lblRodapeVendas = rodape(a1, "lblRodapeVendas");
    l1->addWidget(grdVendas, 1);
    l1->addWidget(lblRodapeVendas);
    cxpgcntrlpgc->addTab(a1, QStringLiteral("Histórico de Pedidos"));

    auto* a2 = new QWidget;
    auto* l2 = new QVBoxLayout(a2);
    grdDescontos = grade(a2, "cxGridDescontos", qrDescontos, this);
    colunas(grdDescontos, {{"tipo_venda", "Tipo Venda", nullptr, 120},
                           {"venda", "Cód. Venda", nullptr, 80},
                           {"data", "Data Venda", "dd/mm/yyyy", 90},
                           {"codigo", "Cód. Prod.", nullptr, 80},
                           {"produto", "Produto", nullptr, 200},
                           {"qtde", "Qtde", "#0.000", 70},
                           {"vl_unitario", "Val. Unitário", "R$ ##,##0.00", 100},
                           {"subtotal", "Sub-Total", "R$ ##,##0.00", 100},
                           {"desconto", "Desc. R$", "R$ ##,##0.00", 90},
                           {"desc_perc", "Desc. %", "##0.00%", 70},
                           {"total", "Val. Total", "R$ ##,##0.00", 100},
                           {"usuario", "Usuário", nullptr, 100}});
    lblRodapeDescontos = rodape(a2, "lblRodapeDescontos");
    l2->addWidget(grdDescontos, 1);
    l2->addWidget(lblRodapeDescontos);
    cxpgcntrlpgc->addTab(a2, QStringLiteral("Produtos c/ Desconto Detalhado"));

    auto* a3 = new QWidget;
    auto* g3 = new QGridLayout(a3);
    // Each figure takes two grid columns, caption and value: coluna 0 uses columns 0 and 1, coluna
    // 1 uses 2 and 3. The headings above span the same pairs.
    const auto figura = [a3, g3](QLabel*& l, const char* nome, const char* texto, int linha, int coluna) {
        g3->addWidget(new QLabel(QString::fromUtf8(texto), a3), linha, coluna * 2);
        l = new QLabel(QStringLiteral("0,00"), a3);
        l->setObjectName(QString::fromLatin1(nome));
        l->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold;"));
        g3->addWidget(l, linha, coluna * 2 + 1);
    };
    auto* hp = new QLabel(QStringLiteral("PRODUTOS"), a3);
    auto* hv = new QLabel(QStringLiteral("VENDAS"), a3);
    hp->setStyleSheet(QStringLiteral("font-weight: bold;"));
    hv->setStyleSheet(QStringLiteral("font-weight: bold;"));
    g3->addWidget(hp, 0, 0, 1, 2);
    g3->addWidget(hv, 0, 2, 1, 2);
    figura(lblDescontoProdutos, "lblDescontoProdutos", "DESCONTOS aplicados em Produtos [-]", 1, 0);
    figura(lblAcrescimoProdutos, "lblAcrescimoProdutos", "ACRÉSCIMOS aplicados em Produtos [+]", 2, 0);
    figura(lblSubtotalProdutos, "lblSubtotalProdutos", "Sub-Total de Produtos [=]", 3, 0);
    figura(lblDescontoVendas, "lblDescontoVendas", "DESCONTOS aplicados no Total da Venda [-]", 1, 1);
    figura(lblAcrescimoVendas, "lblAcrescimoVendas", "ACRÉSCIMOS aplicados no Total da Venda [+]", 2, 1);
    figura(lblTotalGeral, "lblTotalGeral", "Total Geral de Vendas [=]", 3, 1);
    // Starts out empty, and btPesquisarClick gives it text just when there is a fee to mention.
    lblTaxaIfood = new QLabel(a3);
    lblTaxaIfood->setObjectName(QStringLiteral("lblTaxaIfood"));
    g3->addWidget(lblTaxaIfood, 4, 2, 1, 2);
    // The empty row 5 takes the spare height, which keeps the figures together at the top of the
    // page.
    g3->setRowStretch(5, 1);
    cxpgcntrlpgc->addTab(a3, QStringLiteral("Totalizadores Descontos/Acréscimos"));

    btSair = CriaBotao(QStringLiteral("btSair"), QStringLiteral("Sair"), QStringLiteral("✕"));
    btnExportarExcel = CriaBotao(QStringLiteral("btnExportarExcel"), QStringLiteral("Exportar para Excel"), QStringLiteral("▤"));
    btnImprimir = CriaBotao(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"), QStringLiteral("▤"));
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnExportarExcel, &QPushButton::clicked, this,
            [this] { ui::ExecutaManipulador([this] { btnExportarExcelClick(); }); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { btnImprimirClick(); }); });
    connect(btPesquisar, &QPushButton::clicked, this, [this] { btPesquisarClick(); });
    connect(btBuscaCliente, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { acBuscaClienteExecute(); }); });
    // Fires on Enter and when the box loses focus, so the customer's name is looked up without a
    // button.
    connect(edCodCliente, &QLineEdit::editingFinished, this, [this] { ui::ExecutaManipulador([this] { edCodClienteExit(); }); });
    connect(cxpgcntrlpgc, &QTabWidget::currentChanged, this, [this] { cxpgcntrlpgcChange(); });
}

TfrmRelatorioHistoricoVendasCliente::~TfrmRelatorioHistoricoVendasCliente() = default;

// Each time the program shows the window, the period goes back to the current month up to today:
// on 17 May, from 1 May to 17 May. Restoring a minimised window does not reset it. No search runs
// here.
void TfrmRelatorioHistoricoVendasCliente::showEvent(QShowEvent* e) {
    ui::TfrmModelo::showEvent(e);
    if (e->spontaneous()) return;
    const QDate hoje = QDate::currentDate();
    dtpDataInicio->setDate(QDate(hoje.year(), hoje.month(), 1));
    dtpDataFim->setDate(hoje);
    // The first tab may never have sent a change signal, so the state of the buttons is set
    // directly.
    cxpgcntrlpgcChange();
}

QDateTime TfrmRelatorioHistoricoVendasCliente::Inicio() const { return QDateTime(dtpDataInicio->date(), tmHoraInicio->time()); }
QDateTime TfrmRelatorioHistoricoVendasCliente::Fim() const { return QDateTime(dtpDataFim->date(), tmHoraFim->time()); }
QString TfrmRelatorioHistoricoVendasCliente::canal() const { return CanalFiltro(rgFiltroVenda->checkedId()).letra; }

void TfrmRelatorioHistoricoVendasCliente::AplicaPeriodo(int botao) {
    aplicaPeriodo(dtpDataInicio, dtpDataFim, botao);
}

// The argument %1 takes the company, while %d is left in the text for BuscaDescricaoPorCodigo.
// cod_cliente, not the text in the box, is what the search uses, so this must run after each
// change of the code.
void TfrmRelatorioHistoricoVendasCliente::edCodClienteExit() {
    ui::BuscaDescricaoPorCodigo(cod_cliente, edCodCliente, lbCliente,
                                QStringLiteral("select cli_002 from clientes where cli_001=%d and emp_001=%1")
                                    .arg(DadosSessao().iEmp),
                                QStringLiteral("Cliente"), false);
}

void TfrmRelatorioHistoricoVendasCliente::acBuscaClienteExecute() {
    // The select returns five columns, matched by five indexes and five titles; a new column has
    // to be added in all three places.
    ui::TfrmBuscaRegistro busca(
        this, QStringLiteral(" select cli_001, cli_002, cli_012, cli_013, fn_situacoes(sit_001) from clientes "), {0, 1, 2, 3, 4},
        {QStringLiteral("Código"), QStringLiteral("Cliente"), QStringLiteral("Telefone 1"), QStringLiteral("Telefone 2"),
         QStringLiteral("Status")},
        0, 1, QStringLiteral(" emp_001=%1").arg(DadosSessao().iEmp), 800, 500, false);
    busca.exec();
    // The code is taken over just when Tag is 1; otherwise the box keeps its text. setText does
    // not send editingFinished, so edCodClienteExit is called by hand to bring cod_cliente and the
    // name up to date.
    if (busca.Tag == 1) edCodCliente->setText(busca.valor_retorno.toString());
    edCodClienteExit();
}

void TfrmRelatorioHistoricoVendasCliente::cxpgcntrlpgcChange() {
    const int aba = cxpgcntrlpgc->currentIndex();
    // Tab 2 holds labels and no grid, so there is nothing to export. Printing and the customer
    // filter belong to tab 0, since the queries of the other tabs do not receive a customer.
    btnExportarExcel->setEnabled(aba < 2);
    btnImprimir->setEnabled(aba == 0);
    edCodCliente->setEnabled(aba == 0);
    btBuscaCliente->setEnabled(aba == 0);
    lblNotaUsuario->setVisible(aba == 1);
}

void TfrmRelatorioHistoricoVendasCliente::btPesquisarClick() {
    // The discount list and the totals take these two fragments. The order list builds its own
    // condition with CondicaoHistorico, which also includes the customer.
    const QString fragCanal = FragmentoCanalHistorico(canal());
    const QString fragSituacao = FragmentoSituacaoHistorico(rgFiltroSituacao->checkedId());
    try {
        // Just the tab in front is searched, so after a change of filters each tab has to be
        // searched again on its own.
        switch (cxpgcntrlpgc->currentIndex()) {
            case 0: {
                m_historico.AbreVendas(*qrVendas, CondicaoHistorico(canal(), rgFiltroSituacao->checkedId(), cod_cliente),
                                       Inicio(), Fim(), DadosSessao().iEmp);
                // This figure comes from m_historico, which AbreVendas has just updated, so the
                // order of the two calls matters. The footer below sums the loaded rows instead.
                lblValorTotal->setText(QStringLiteral("Valor Total: ") + dinheiro(m_historico.Total()));
                lblRodapeVendas->setText(QStringLiteral("Vendas: %1    Total: %2    Desconto: %3    Acréscimo: %4")
                                             .arg(qrVendas->RecordCount())
                                             .arg(dinheiro(soma(*qrVendas, QStringLiteral("total_venda"))),
                                                  dinheiro(soma(*qrVendas, QStringLiteral("desconto"))),
                                                  dinheiro(soma(*qrVendas, QStringLiteral("acrescimo")))));
                break;
            }
            case 1:
                THistoricoVendas::AbreProdutosDesconto(*qrDescontos, fragCanal, fragSituacao, Inicio(), Fim(),
                                                       DadosSessao().iEmp);
                lblRodapeDescontos->setText(QStringLiteral("Linhas: %1    Sub-Total: %2    Desconto: %3    Total: %4")
                                                .arg(qrDescontos->RecordCount())
                                                .arg(dinheiro(soma(*qrDescontos, QStringLiteral("subtotal"))),
                                                     dinheiro(soma(*qrDescontos, QStringLiteral("desconto"))),
                                                     dinheiro(soma(*qrDescontos, QStringLiteral("total")))));
                break;
            default: {
                // The figures arrive together before a label is written, so an exception leaves
                // the earlier ones in place as a set.
                const auto t = THistoricoVendas::Totalizadores(fragCanal, fragSituacao, Inicio(), Fim(), DadosSessao().iEmp);
                lblDescontoProdutos->setText(dinheiro(t.descontoProdutos));
                lblAcrescimoProdutos->setText(dinheiro(t.acrescimoProdutos));
                lblSubtotalProdutos->setText(dinheiro(t.subtotalProdutos));
                lblDescontoVendas->setText(dinheiro(t.descontoVendas));
                lblAcrescimoVendas->setText(dinheiro(t.acrescimoVendas));
                lblTotalGeral->setText(dinheiro(t.totalVendas));
                // Writes an empty text when there is no fee; otherwise the fee of an earlier
                // search would stay on the page.
                lblTaxaIfood->setText(t.taxaMarketplace > 0 ? QStringLiteral("* Taxa IFOOD ") + dinheiro(t.taxaMarketplace)
                                                            : QString());
            }
        }
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

void TfrmRelatorioHistoricoVendasCliente::btnImprimirClick() {
    if (!qrVendas->Active() || qrVendas->IsEmpty()) {
        TDialog::Warning(QStringLiteral("ERRO"), QStringLiteral("Sem dados para exibir no relatório!"));
        return;
    }
    RegistraModelosRelatorios();
    Relatorio::TRelatorio r;
    r.Carregar(QStringLiteral("RelHistoricoVendas.xml"));
    // Prints the rows of the last order search, even if the filters were changed afterwards.
    r.SetDados(QStringLiteral("qrVendas"), TabelaDaQuery(*qrVendas));
    r.Preparar();
    TSaidasGrade::Mostra(r, this);
}

void TfrmRelatorioHistoricoVendasCliente::btnExportarExcelClick() {
    // The button is disabled on tab 2, so the second choice stands for tab 0.
    TSaidasGrade::ExportaGrade(cxpgcntrlpgc->currentIndex() == 1 ? *grdDescontos : *grdVendas, windowTitle(), this);
}

}  // namespace zunfo::reports
