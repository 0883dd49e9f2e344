/*
 * Builds the note console's window and keeps it in step with a TConsultaNFe, which holds the
 * filter, the rows, the current position and the enabled state of the actions. Menus and action
 * buttons share one QAction per console action. Searches, row moves and console actions go through
 * Executa, which runs the step, reports errors and redraws from the console's state in Mostra. The
 * constructor completes the callbacks, creates the console, then the widgets and actions, and
 * searches last, because each stage uses the ones before it.
 */
#include "fiscal/nfe55/forms/uConsultarNFe.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uPaths.h"
#include "fiscal/nfe55/forms/uFrmDetalhesNFe.h"
#include "fiscal/nfe55/forms/uTelasNFe.h"
#include "fiscal/nfe55/uDmNFe.h"
#include "ui/uAberturaTela.h"
#include "ui/uWidgetParts.h"

#include <QAction>
#include <QButtonGroup>
#include <QDateEdit>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zunfo {

namespace {

// Returns the pointer by reference, so the constructor and destructor can assign through it.
TfrmConsultarNFe*& Global() {
    static TfrmConsultarNFe* g = nullptr;
    return g;
}

// The icon of each state: a coloured disc with its initial, drawn so no resource is needed.
QIcon IconeSituacao(const QString& s) {
    // Grey with a question mark is what remains when the state matches none of the names below.
    QColor cor(0x90, 0x90, 0x90);
    QString letra = QStringLiteral("?");
    // This name is compared as a QStringLiteral because it has accents: a QLatin1String would read
    // its UTF-8 bytes as separate Latin-1 characters and not match. The names below are plain
    // ASCII.
    if (s == QStringLiteral("Em Digitação")) cor = QColor(0xF0, 0xB4, 0x00), letra = QStringLiteral("D");
    else if (s == QLatin1String("Autorizada")) cor = QColor(0x2E, 0x9E, 0x3E), letra = QStringLiteral("A");
    else if (s == QLatin1String("Denegada")) cor = QColor(0x40, 0x40, 0x40), letra = QStringLiteral("N");
    else if (s == QLatin1String("Cancelada")) cor = QColor(0xD0, 0x30, 0x30), letra = QStringLiteral("C");
    else if (s == QLatin1String("Timeout")) cor = QColor(0x2F, 0x6F, 0xD0), letra = QStringLiteral("T");
    else if (s == QLatin1String("Duplicada")) cor = QColor(0x8E, 0x44, 0xAD), letra = QStringLiteral("U");
    else if (s == QLatin1String("EPEC")) cor = QColor(0x00, 0x99, 0x99), letra = QStringLiteral("E");
    QPixmap p(20, 20);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(cor);
    g.setPen(Qt::NoPen);
    g.drawEllipse(1, 1, 18, 18);
    g.setPen(Qt::white);
    QFont f = g.font();
    f.setBold(true);
    f.setPixelSize(11);
    g.setFont(f);
    g.drawText(QRect(0, 0, 20, 20), Qt::AlignCenter, letra);
    // The painter must let go of the pixmap before the icon takes a copy of it.
    g.end();
    return QIcon(p);
}

// Button ids are the positions in itens, and the screen relies on that: Pesquisar casts the
// checked id of rgOpcoes to TOpcaoPesquisaNFe and stores that of rgAmbiente as Ambiente, so
// reordering the captions changes what is searched. itens must not be empty, since button 0 is
// checked without a test.
QButtonGroup* grupoRadio(QWidget* dono, QBoxLayout* lay, const QString& titulo, const QString& nome, const QStringList& itens) {
    auto* caixa = new QGroupBox(titulo, dono);
    caixa->setObjectName(nome);
    auto* l = new QHBoxLayout(caixa);
    l->setContentsMargins(6, 2, 6, 2);
    auto* g = new QButtonGroup(caixa);
    g->setObjectName(nome);
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens.at(i), caixa);
        r->setObjectName(nome + QString::number(i));
        r->setMinimumHeight(30);
        g->addButton(r, i);
        l->addWidget(r);
    }
    g->button(0)->setChecked(true);
    lay->addWidget(caixa);
    return g;
}

}  // namespace

// The pointer is set from construction, before the window is first shown, until destruction.
TfrmConsultarNFe* frmConsultarNFe() { return Global(); }

TfrmConsultarNFe::TfrmConsultarNFe(QWidget* parent, TdmNFeDados* aNFe, TAcoesConsultaNFe aAcoes) : ui::TfrmModelo(parent) {
    setObjectName(QStringLiteral("frmConsultarNFe"));
    setWindowTitle(QStringLiteral("Consultar NF-e"));
    // nfe is a reference, so the lambdas that capture it by reference still name the station
    // itself after the constructor returns. The station must therefore outlive this screen.
    TdmNFeDados& nfe = aNFe ? *aNFe : static_cast<TdmNFeDados&>(dmNFe());
    // The screens the console opens, on the same station.
    if (!aAcoes.AbreEditor)
        aAcoes.AbreEditor = [this, &nfe](TOperacaoNFe op) {
            return TfrmDetalhesNFe::Executa(nfe, op == TOperacaoNFe::opInsert ? TOperacao::opInsert : TOperacao::opUpdate, this,
                                            [this] { AtualizaTela(); }, [this] { StatusBotoes(); });
        };
    // Each callback is filled in only when the caller left it empty, so a caller can replace one
    // and keep the other defaults.
    if (!aAcoes.AbreCancelamento) aAcoes.AbreCancelamento = [this, &nfe] { return AbreCancelarNFe(this, nfe); };
    if (!aAcoes.AbreCartaCorrecao) aAcoes.AbreCartaCorrecao = [this, &nfe] { AbreCartaCorrecaoNFe(this, nfe); };
    if (!aAcoes.AbreEmail) aAcoes.AbreEmail = [this, &nfe] { AbreEmailNFe(this, nfe); };
    if (!aAcoes.AbreInutilizacao) aAcoes.AbreInutilizacao = [this, &nfe] { AbreInutilizacaoNFe(this, nfe, QStringLiteral("NF-e")); };
    if (!aAcoes.AbreConfiguracoes) aAcoes.AbreConfiguracoes = [this] { ui::AbreTela(QStringLiteral("TfrmConfiguracao"), this, {-1}); };
    if (!aAcoes.AbreValidacao) aAcoes.AbreValidacao = [this, &nfe](const QString& xml) { AbreValidacaoNFe(this, nfe, xml); };
    if (!aAcoes.PedeArquivo) aAcoes.PedeArquivo = [this](const TPedidoArquivoNFe& p) { return PedeArquivo(p); };
    // The callbacks are moved away here, so every default has to be in place before this line.
    FConsole = std::make_unique<TConsultaNFe>(nfe, std::move(aAcoes));
    // The console can report a change of enabled actions while the QActions don't exist yet;
    // Habilita copes by skipping the missing ones.
    FConsole->OnHabilitacao = [this] { Habilita(); };

    auto* principal = new QVBoxLayout(pnPrincipal);
    principal->setContentsMargins(6, 6, 6, 6);

    // ---- search
    auto* busca = new QHBoxLayout;
    auto* termo = new QGroupBox(QStringLiteral("Termo de busca:"), pnPrincipal);
    auto* lt = new QHBoxLayout(termo);
    lt->setContentsMargins(6, 2, 6, 2);
    edtPesquisa = new QLineEdit(termo);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    edtPesquisa->setMinimumHeight(32);
    dtpDataInicial = new QDateEdit(termo);
    dtpDataInicial->setObjectName(QStringLiteral("dtpDataInicial"));
    dtpDataFinal = new QDateEdit(termo);
    dtpDataFinal->setObjectName(QStringLiteral("dtpDataFinal"));
    for (QDateEdit* d : {dtpDataInicial, dtpDataFinal}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setMinimumHeight(32);
        // The dates are set before dateChanged is connected further down, so filling them starts
        // no search.
        d->setDate(FConsole->Filtro.DataInicial);
        d->setVisible(false);
    }
    lt->addWidget(edtPesquisa, 1);
    lt->addWidget(dtpDataInicial);
    lt->addWidget(dtpDataFinal);
    busca->addWidget(termo, 1);
    rgOpcoes = grupoRadio(pnPrincipal, busca, QStringLiteral("Opções de Pesquisa"), QStringLiteral("rgOpcoes"),
                          {QStringLiteral("Cliente"), QStringLiteral("Nº NF-e"), QStringLiteral("Chave NF-e"),
                           QStringLiteral("Data de Emissão")});
    rgAmbiente = grupoRadio(pnPrincipal, busca, QStringLiteral("Pesquisa (Ambiente)"), QStringLiteral("rgAmbiente"),
                            {QStringLiteral("Produção"), QStringLiteral("Homolagação")});
    // The console's starting environment picks the button, so it must be 0 or 1, the only ids in
    // this group.
    rgAmbiente->button(FConsole->Filtro.Ambiente)->setChecked(true);
    principal->addLayout(busca);

    // ---- grid
    grdNFe = new QTableWidget(0, 8, pnPrincipal);
    grdNFe->setObjectName(QStringLiteral("grdNFe"));
    grdNFe->setHorizontalHeaderLabels({QStringLiteral("Sit."), QStringLiteral("Série"), QStringLiteral("Nº NF-e"),
                                       QStringLiteral("Destinatário"), QStringLiteral("Chave Acesso"),
                                       QStringLiteral("Data/Hora Emissão"), QStringLiteral("Data/Hora Recibo"),
                                       QStringLiteral("Valor Total NF-e")});
    // The widths add up to 1230 pixels, within the 1280 asked for the window; the last column
    // takes what is left over.
    const int larguras[] = {40, 50, 100, 300, 350, 140, 140, 110};
    for (int c = 0; c < 8; ++c) grdNFe->setColumnWidth(c, larguras[c]);
    grdNFe->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdNFe->setSelectionMode(QAbstractItemView::SingleSelection);
    grdNFe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdNFe->setFocusPolicy(Qt::StrongFocus);
    grdNFe->setAlternatingRowColors(true);
    grdNFe->verticalHeader()->setVisible(false);
    grdNFe->verticalHeader()->setDefaultSectionSize(32);
    // The designed widths; a narrow screen scrolls sideways rather than squeezing the names.
    grdNFe->horizontalHeader()->setStretchLastSection(true);
    grdNFe->setContextMenuPolicy(Qt::CustomContextMenu);
    principal->addWidget(grdNFe, 1);
    lblVazio = ui::TextoListaVazia(grdNFe, QStringLiteral("Nenhuma Nota Fiscal encontrada"));
    lblVazio->setObjectName(QStringLiteral("lblVazio"));
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    lblTotal = new QLabel(pnPrincipal);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setStyleSheet(QStringLiteral("font-weight:bold;"));
    rodape->addWidget(lblTotal);
    principal->addLayout(rodape);

    // ---- status bar: the legend and the counter
    auto* barra = new QHBoxLayout;
    // The first text of each pair is the caption with its separator, the second the exact state
    // name, used both to pick the icon and to filter.
    const QList<QPair<QString, QString>> legenda{{QStringLiteral(" Em Digitação | "), QStringLiteral("Em Digitação")},
                                                 {QStringLiteral(" Autorizada | "), QStringLiteral("Autorizada")},
                                                 {QStringLiteral(" Denegada | "), QStringLiteral("Denegada")},
                                                 {QStringLiteral(" Cancelada | "), QStringLiteral("Cancelada")},
                                                 {QStringLiteral("  Timeout | "), QStringLiteral("Timeout")},
                                                 {QStringLiteral(" Duplicada"), QStringLiteral("Duplicada")}};
    for (const auto& [texto, situacao] : legenda) {
        auto* b = new QToolButton(pnPrincipal);
        // The object name drops the space and the accents: "Em Digitação" becomes "EmDigitação",
        // then "EmDigitacao", giving lblLegendaEmDigitacao. The copy is needed because situacao is
        // const and remove edits in place.
        b->setObjectName(QStringLiteral("lblLegenda") + QString(situacao).remove(QLatin1Char(' ')).replace(QStringLiteral("çã"), QStringLiteral("ca")));
        b->setText(texto);
        b->setIcon(IconeSituacao(situacao));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        b->setMinimumHeight(32);
        b->setCursor(Qt::PointingHandCursor);
        // Each entry filters its own state.
        connect(b, &QToolButton::clicked, this, [this, s = situacao] { Executa([this, s] { FiltroSituacao(s); }); });
        barra->addWidget(b);
    }
    barra->addStretch();
    lblRegistros = new QLabel(pnPrincipal);
    lblRegistros->setObjectName(QStringLiteral("lblRegistros"));
    lblRegistros->setStyleSheet(QStringLiteral("color:#C00000; font-weight:bold;"));
    barra->addWidget(lblRegistros);
    principal->addLayout(barra);

    // ---- actions
    for (const TDefinicaoAcaoNFe& d : AcoesNFe()) {
        // These actions must exist before the buttons and menus below, which look them up through
        // Acao and use the pointer without a null test.
        auto* a = new QAction(QString::fromUtf8(d.Titulo), this);
        a->setObjectName(QString::fromLatin1(d.Nome));
        // Copied so that the lambda holds the value rather than a reference to the loop variable.
        const TAcaoNFe acao = d.Acao;
        // Sair closes the dialog directly and doesn't pass through the console or a redraw.
        if (acao == TAcaoNFe::Sair) connect(a, &QAction::triggered, this, &QDialog::reject);
        else connect(a, &QAction::triggered, this, [this, acao] { Executa([this, acao] { FConsole->Executa(acao); }); });
        FAcoes.insert(static_cast<int>(acao), a);
        addAction(a);
    }
    // The bar, right to left: Sair first.
    const auto botao = [this](const char* nome, TAcaoNFe acao, const QString& texto) {
        QPushButton* b = CriaBotao(QString::fromLatin1(nome), texto, QString());
        b->setMinimumWidth(84);
        // Trims the side padding from 12 to 4 pixels. It works by exact text, so if the button's
        // style is written differently the replace does nothing and the wide padding stays.
        b->setStyleSheet(b->styleSheet().replace(QStringLiteral("padding: 4px 12px"), QStringLiteral("padding: 2px 4px")));
        QAction* a = Acao(acao);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
        return b;
    };
    botao("btnSair", TAcaoNFe::Sair, QStringLiteral("Sair"));
    btnOutros = CriaBotao(QStringLiteral("btnOutros"), QStringLiteral("Outros"), QString());
    btnImpressao = CriaBotao(QStringLiteral("btnImpressao"), QStringLiteral("Impressão"), QString());
    btnImpressao->setToolTip(QStringLiteral("Rotinas de Impressão"));
    for (QPushButton* b : {btnOutros, btnImpressao}) {
        b->setMinimumWidth(84);
        b->setStyleSheet(b->styleSheet().replace(QStringLiteral("padding: 4px 12px"), QStringLiteral("padding: 2px 4px")));
    }
    botao("btnClonarNFe", TAcaoNFe::ClonarNFe, QStringLiteral("Clonar\nNF-e"));
    botao("btnEnviarNFeEmail", TAcaoNFe::EnviarNFeEmail, QStringLiteral("Enviar por\nE-mail"));
    botao("btnVisualizarNFe", TAcaoNFe::VisualizarNFe, QStringLiteral("Visualizar\nNF-e"));
    botao("btnCancelarNFe", TAcaoNFe::CancelarNFe, QStringLiteral("Cancelar\nNF-e"));
    botao("btnEnviarNFe", TAcaoNFe::EnviarNFe, QStringLiteral("Autorizar\nNF-e"));
    botao("btnExcluirNFe", TAcaoNFe::ExcluirNFe, QStringLiteral("Excluir\nNF-e"));
    botao("btnEditarNFe", TAcaoNFe::EditarNFe, QStringLiteral("Editar\nNF-e"));
    botao("btnNovaNFe", TAcaoNFe::NovaNFe, QStringLiteral("Nova\nNF-e"));

    // The menus hold the same QAction objects as the buttons, so Habilita greys an entry
    // everywhere at once.
    pmImpressao = new QMenu(this);
    pmImpressao->setObjectName(QStringLiteral("pmImpressao"));
    for (TAcaoNFe a : {TAcaoNFe::ImprimirNFe, TAcaoNFe::ImprimirCartaCorrecao, TAcaoNFe::RelatorioNotas}) pmImpressao->addAction(Acao(a));
    pmOutros = new QMenu(this);
    pmOutros->setObjectName(QStringLiteral("pmOutros"));
    for (TAcaoNFe a : {TAcaoNFe::CartaCorrecao, TAcaoNFe::ConsultarStatusSEFAZ, TAcaoNFe::ConsultarStatusNFe,
                       TAcaoNFe::ConsultarNFeTimeout, TAcaoNFe::ConsultarNFeDuplicada, TAcaoNFe::Configuracoes,
                       TAcaoNFe::ExportarTXT, TAcaoNFe::InutilizarNumeracao, TAcaoNFe::SalvarXML, TAcaoNFe::ValidarNFe,
                       TAcaoNFe::ValidarSite})
        pmOutros->addAction(Acao(a));
    // The point (0, height) is the button's lower left corner, so the menu drops down from it.
    connect(btnImpressao, &QPushButton::clicked, this,
            [this] { pmImpressao->popup(btnImpressao->mapToGlobal(QPoint(0, btnImpressao->height()))); });
    connect(btnOutros, &QPushButton::clicked, this, [this] { pmOutros->popup(btnOutros->mapToGlobal(QPoint(0, btnOutros->height()))); });
    pmGrade = new QMenu(this);
    pmGrade->setObjectName(QStringLiteral("pmGrade"));
    const QList<TAcaoNFe> grade{TAcaoNFe::EnviarNFe, TAcaoNFe::CancelarNFe, TAcaoNFe::CartaCorrecao, TAcaoNFe::ClonarNFe,
                                TAcaoNFe::ConsultarStatusNFe, TAcaoNFe::ConsultarNFeTimeout, TAcaoNFe::EditarNFe,
                                TAcaoNFe::EnviarNFeEmail, TAcaoNFe::ExcluirNFe, TAcaoNFe::ExportarTXT,
                                TAcaoNFe::ImprimirCartaCorrecao, TAcaoNFe::ImprimirNFe, TAcaoNFe::SalvarXML,
                                TAcaoNFe::ValidarNFe, TAcaoNFe::ValidarSite};
    // A separator goes before each entry except the first: 15 entries get 14 separators, with none
    // at the top or bottom.
    for (int i = 0; i < grade.size(); ++i) {
        if (i) pmGrade->addSeparator();
        pmGrade->addAction(Acao(grade.at(i)));
    }
    // A scroll area reports this position in viewport coordinates. Mapping it from the grid itself
    // would shift the menu up by the height of the header.
    connect(grdNFe, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pmGrade->popup(grdNFe->viewport()->mapToGlobal(p)); });
    // The first press of the double click has already made the row current, so the console is told
    // of the move before the edit action starts.
    connect(grdNFe, &QTableWidget::cellDoubleClicked, this, [this] { Acao(TAcaoNFe::EditarNFe)->trigger(); });
    connect(grdNFe, &QTableWidget::currentCellChanged, this, [this](int linha) {
        // FMostrando blocks the changes Mostra itself causes, which would otherwise lead back into
        // Executa and Mostra. A negative row means there is no current cell. The last test drops
        // moves between columns of the same row. After a failed move, Mostra selects the console's
        // own position again.
        if (FMostrando || linha < 0 || linha == FConsole->Atual) return;
        Executa([this, linha] { FConsole->Posiciona(linha); });
    });

    // ---- searching: typing waits for a pause, the other controls search at once
    tmrPesquisa = new QTimer(this);
    tmrPesquisa->setObjectName(QStringLiteral("tmrPesquisa"));
    tmrPesquisa->setSingleShot(true);
    // Each keystroke restarts the 400 ms: keys at 0, 100 and 300 ms give a single search at 700
    // ms.
    tmrPesquisa->setInterval(400);
    connect(tmrPesquisa, &QTimer::timeout, this, [this] { Executa([this] { Pesquisar(); }); });
    // textEdited fires for the user's edits only, so the setText inside doesn't call this again.
    // setText sends the cursor to the end, hence the saved position: typing b between A and C
    // gives "AbC" with the cursor at 2, and "ABC" keeps it at 2 instead of 3.
    connect(edtPesquisa, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = edtPesquisa->cursorPosition();
            edtPesquisa->setText(t.toUpper());
            edtPesquisa->setCursorPosition(pos);
        }
        tmrPesquisa->start();
    });
    for (QDateEdit* d : {dtpDataInicial, dtpDataFinal})
        connect(d, &QDateEdit::dateChanged, this, [this] { Executa([this] { Pesquisar(); }); });
    // idClicked answers to clicks only, so checking a button from code starts no search.
    connect(rgAmbiente, &QButtonGroup::idClicked, this, [this] { Executa([this] { Pesquisar(); }); });
    connect(rgOpcoes, &QButtonGroup::idClicked, this, [this] { TrocaOpcao(); });

    // Published before the first search, so whatever that search reaches can already find the
    // screen.
    Global() = this;
    FConsole->StatusBotoes();
    // Going through Executa turns a failed first search into an error dialog instead of an
    // exception leaving the constructor, and the grid, totals and actions are still drawn.
    Executa([this] { Pesquisar(); });
    ui::AjustaNaTela(this, QSize(1280, 720));
}

TfrmConsultarNFe::~TfrmConsultarNFe() {
    // The test protects a newer screen: if A is open, B is built and then A is destroyed, the
    // pointer stays on B.
    if (Global() == this) Global() = nullptr;
}

// The event comes again on every later show, but only the first one moves the focus to the grid;
// afterwards the focus stays where the user left it.
void TfrmConsultarNFe::showEvent(QShowEvent* e) {
    ui::TfrmModelo::showEvent(e);
    if (FAberto) return;
    FAberto = true;
    grdNFe->setFocus();
}

// Swaps the text box for the two date boxes, or back. It runs no search itself: the rows stay as
// they are until the text, a date or the environment changes.
void TfrmConsultarNFe::TrocaOpcao() {
    const bool datas = rgOpcoes->checkedId() == static_cast<int>(TOpcaoPesquisaNFe::DataEmissao);
    edtPesquisa->setVisible(!datas);
    dtpDataInicial->setVisible(datas);
    dtpDataFinal->setVisible(datas);
}

// Takes every filter value from the controls at the moment of the search. Stopping the timer
// cancels a search still waiting on typed text, which this one already covers; without it the same
// search would run twice.
void TfrmConsultarNFe::Pesquisar() {
    tmrPesquisa->stop();
    TFiltroNFe& f = FConsole->Filtro;
    f.Texto = edtPesquisa->text();
    // checkedId is -1 when no button is checked, and qMax turns that into option 0.
    f.Opcao = static_cast<TOpcaoPesquisaNFe>(qMax(0, rgOpcoes->checkedId()));
    f.Ambiente = qMax(0, rgAmbiente->checkedId());
    f.DataInicial = dtpDataInicial->date();
    f.DataFinal = dtpDataFinal->date();
    FConsole->Pesquisar();
}

// Neither catches nor redraws: an exception goes to the caller, and the grid shows the result at
// the next Mostra, such as the one ending the Executa in which an event screen was opened.
void TfrmConsultarNFe::AtualizaTela() { FConsole->AtualizaTela(); }

// Loaded again from the station on each call; nothing is cached here.
TListasNFe TfrmConsultarNFe::Listas() { return TListasNFe::Carrega(FConsole->NFe()); }

void TfrmConsultarNFe::StatusBotoes() { FConsole->StatusBotoes(); }

// Only the environment is taken from the screen. The text, option and dates in the filter remain
// those of the last Pesquisar. Call it through Executa, as the legend does, so that errors are
// shown and the grid is redrawn.
void TfrmConsultarNFe::FiltroSituacao(const QString& aSituacao) {
    FConsole->Filtro.Ambiente = qMax(0, rgAmbiente->checkedId());
    FConsole->FiltroSituacao(aSituacao);
}

// Copies the console's verdict to each QAction, from which buttons and menus follow. Runs both
// when the console reports a change and at the end of every Mostra.
void TfrmConsultarNFe::Habilita() {
    for (const TDefinicaoAcaoNFe& d : AcoesNFe())
        if (QAction* a = Acao(d.Acao)) a->setEnabled(FConsole->Habilitada(d.Acao));
}

// Redraws the whole grid, the totals and the selection from the console's state. FMostrando stays
// true until the row is selected, because resizing the grid and selecting can both move the
// current cell.
void TfrmConsultarNFe::Mostra() {
    FMostrando = true;
    const std::vector<QVariantMap>& linhas = FConsole->Linhas;
    grdNFe->setRowCount(int(linhas.size()));
    // Brazilian format whatever the system's locale: 1234.5 is shown as 1.234,50.
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const auto dataHora = [](const QVariant& v) {
        const QDateTime d = v.toDateTime();
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
    };
    for (int r = 0; r < int(linhas.size()); ++r) {
        const QVariantMap& l = linhas.at(size_t(r));
        const QString situacao = l.value(QStringLiteral("situacao")).toString();
        // The cell has an icon and no text, so the state name goes into the tooltip and the user
        // data, where it can still be read.
        auto* sit = new QTableWidgetItem(IconeSituacao(situacao), QString());
        sit->setToolTip(situacao);
        sit->setData(Qt::UserRole, situacao);
        sit->setTextAlignment(Qt::AlignCenter);
        grdNFe->setItem(r, 0, sit);
        const QStringList textos{l.value(QStringLiteral("serie")).toString(),
                                 l.value(QStringLiteral("numero")).toString(),
                                 l.value(QStringLiteral("razao_nome_destinatario")).toString(),
                                 l.value(QStringLiteral("chave_acesso")).toString(),
                                 dataHora(l.value(QStringLiteral("dthr_emissao"))),
                                 dataHora(l.value(QStringLiteral("dhrecbto"))),
                                 br.toString(l.value(QStringLiteral("vl_total_nf")).toDouble(), 'f', 2)};
        for (int c = 0; c < textos.size(); ++c) {
            auto* item = new QTableWidgetItem(textos.at(c));
            // textos starts at the grid's second column, so 0, 1 and 6 are columns 1, 2 and 7:
            // series, number and total value, aligned right as figures.
            if (c == 0 || c == 1 || c == 6) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The grid takes ownership and deletes the item that was in the cell, so redrawing
            // over existing rows leaks nothing.
            grdNFe->setItem(r, c + 1, item);
        }
    }
    lblTotal->setText(br.toString(FConsole->Total(), 'f', 2));
    lblRegistros->setText(FConsole->TextoRegistros());
    lblVazio->setVisible(linhas.empty());
    // With no current row in the console, Atual isn't used as a grid position.
    if (FConsole->Linha()) grdNFe->selectRow(FConsole->Atual);
    FMostrando = false;
    Habilita();
}

// Common wrapper for whatever may fail in the console. EAbort ends the step silently, another
// Exception is shown, and in both cases Mostra still runs, so the screen reflects what the console
// holds after a partial step. Other exception types pass through without a redraw.
void TfrmConsultarNFe::Executa(const std::function<void()>& acao) {
    try {
        acao();
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        Dialog::Sistema::TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    Mostra();
}

QString TfrmConsultarNFe::PedeArquivo(const TPedidoArquivoNFe& p) {
    // One save dialog serves every file action: a filter and title once set stay.
    if (!p.Filtro.isEmpty()) FFiltroArquivo = p.Filtro;
    if (!p.Titulo.isEmpty()) FTituloArquivo = p.Titulo;
    // The result is empty when the user cancels the dialog. A request without filter or title
    // reuses those of the previous request.
    return QFileDialog::getSaveFileName(this, FTituloArquivo, Paths::DialogStart(p.NomeProposto), FFiltroArquivo);
}

}  // namespace zunfo
