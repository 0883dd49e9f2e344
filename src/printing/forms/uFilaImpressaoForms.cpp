/*
 * Shows the receipt print queue and a preview of a print job's text. The monitor builds a query
 * from its filters, loads the result into m_linhas and rebuilds the grid from it, so a grid row
 * number is also an index into m_linhas. A timer repeats this load, and the row buttons remove,
 * resend or preview a job by that index. The preview dialog can send its text to a chosen printer
 * queue or write it as TXT or PDF. File, printer and preview dialogs are called through function
 * members, which a caller can replace, and an empty answer from a file or printer choice means
 * cancelled.
 */
#include "printing/forms/uFilaImpressaoForms.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uDm.h"
#include "core/uFuncoes.h"
#include "core/uPaths.h"
#include "printing/forms/uCadastroImpressorasForm.h"
#include "printing/uZORePosPrinter.h"
#include "ui/Sistema.FundoEscuro.h"
#include "ui/uFormHelpers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace zunfo::printing {

using Dialog::Sistema::TDialog;

namespace {

// The sheet behind the preview's text: receipt paper with a faint edge.
QPixmap papel() {
    // The label stretches this picture to its own size, so 400 by 600 sets only the proportions
    // and the detail. The pen is centred on the border, so about 3 of its 6 pixels fall inside the
    // picture.
    QPixmap p(400, 600);
    p.fill(QColor(0xFD, 0xFB, 0xF3));
    QPainter g(&p);
    g.setPen(QPen(QColor(0xD8, 0xD2, 0xC0), 6));
    g.drawRect(p.rect());
    return p;
}

// The width is only a minimum, so a button with a longer caption can raise it, as btConfirma does.
QPushButton* botao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setMinimumHeight(44);
    b->setMinimumWidth(150);
    return b;
}

// Marks the rows whose job came from this computer.
const QColor kVerdeEstacao(0xC6, 0xEF, 0xCE);

// The order must match the header labels and the items built in carrega. cColunas stays last
// because it serves as the column count, and the three columns from cRemover on hold buttons
// instead of text.
enum Coluna { cDepartamento, cDescricao, cStatus, cErros, cComputador, cData, cPorta, cRemover, cReimprimir, cVisualizar, cColunas };

}  // namespace

// ---------------------------------------------------------------- preview

TfrmPreviewImpressao::TfrmPreviewImpressao(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPreviewImpressao"));
    setWindowTitle(QStringLiteral("Preview de Impressão"));
    setModal(true);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    img2 = new QLabel(this);
    img2->setObjectName(QStringLiteral("img2"));
    img2->setPixmap(papel());
    // The paper follows the window's size, and the layout set on the label keeps the text inside
    // its edges.
    img2->setScaledContents(true);
    auto* layPapel = new QVBoxLayout(img2);
    layPapel->setContentsMargins(24, 16, 24, 16);
    mmTexto = new QPlainTextEdit(img2);
    mmTexto->setObjectName(QStringLiteral("mmTexto"));
    mmTexto->setReadOnly(true);
    mmTexto->setFrameShape(QFrame::NoFrame);
    mmTexto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Receipt text is already laid out in lines; wrapping would break its columns, which also
    // depend on the fixed-width font below.
    mmTexto->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::Monospace);
    f.setBold(true);
    f.setPixelSize(13);
    mmTexto->setFont(f);
    // The text area has to be see-through, or it would cover the paper drawn by the label behind
    // it.
    mmTexto->viewport()->setAutoFillBackground(false);
    mmTexto->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    layPapel->addWidget(mmTexto);
    lay->addWidget(img2, 1);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // A plain child widget does not paint its palette's window colour unless it fills its own
    // background.
    Panel1->setAutoFillBackground(true);
    QPalette pp = Panel1->palette();
    pp.setColor(QPalette::Window, QColor(0xC1, 0xA6, 0x84));
    Panel1->setPalette(pp);
    auto* layBotoes = new QHBoxLayout(Panel1);
    layBotoes->setContentsMargins(8, 8, 8, 8);
    btConfirma = botao(Panel1, "btConfirma", QStringLiteral("Imprimir em Generic Text"));
    btConfirma->setMinimumWidth(210);
    btnGerarTXT = botao(Panel1, "btnGerarTXT", QStringLiteral("Gerar TXT"));
    btnGerarPDF = botao(Panel1, "btnGerarPDF", QStringLiteral("Gerar PDF"));
    layBotoes->addWidget(btConfirma);
    layBotoes->addStretch();
    layBotoes->addWidget(btnGerarTXT);
    layBotoes->addWidget(btnGerarPDF);
    lay->addWidget(Panel1);

    connect(btConfirma, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { btConfirmaClick(); }); });
    connect(btnGerarTXT, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { DoGerarTXT(); }); });
    connect(btnGerarPDF, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { DoGerarPDF(); }); });

    // Returns an empty string when the user cancels, which the TXT and PDF actions take as a
    // reason to stop.
    SaveDialog = [this](const QString& filtro, const QString& nome) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Informe o Caminho"), Paths::DialogStart(nome), filtro);
    };
    // Only the printer's name leaves this function; copies, page range and other choices made in
    // the dialog are dropped with the local QPrinter.
    EscolheImpressora = [this]() -> QString {
        QPrinter impressora;
        QPrintDialog dialogo(&impressora, this);
        if (dialogo.exec() != QDialog::Accepted) return {};
        return impressora.printerName();
    };
    resize(560, 640);
}

void TfrmPreviewImpressao::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The search among direct children keeps a repeated show event from stacking a second
    // TfrmFundo on the first.
    if (!findChild<ui::TfrmFundo*>(QString(), Qt::FindDirectChildrenOnly)) {
        auto* fundo = new ui::TfrmFundo(this);
        fundo->show();
        // The window just shown may lie on top, so the dialog is brought back to the front and
        // takes the keyboard again.
        raise();
        activateWindow();
    }
}

void TfrmPreviewImpressao::closeEvent(QCloseEvent* e) {
    // The TfrmFundo windows belong to this dialog's display and are closed together with it.
    for (ui::TfrmFundo* f : findChildren<ui::TfrmFundo*>(QString(), Qt::FindDirectChildrenOnly)) f->close();
    QDialog::closeEvent(e);
}

void TfrmPreviewImpressao::keyPressEvent(QKeyEvent* e) {
    // Escape goes through close() so that closeEvent runs and takes the TfrmFundo down as well.
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TfrmPreviewImpressao::btConfirmaClick() {
    // A cancelled choice and an unset function both give an empty name, and nothing is sent.
    const QString fila = EscolheImpressora ? EscolheImpressora() : QString();
    if (fila.isEmpty()) return;
    TZORePosPrinter d;
    // Calls Desativar on every way out, including an exception while printing. fim is declared
    // after d and so is destroyed before it, while d is still usable. The catch-all is needed
    // because an exception that leaves a destructor ends the program.
    struct Fim {
        TZORePosPrinter& d;
        ~Fim() {
            try {
                d.Desativar();
            } catch (...) {
            }
        }
    } fim{d};
    d.Desativar();
    // The port is the chosen queue name behind a fixed prefix: a queue called Balcao becomes
    // RAW:Balcao. It is set before Ativar, as is the tag setting.
    d.SetPorta(QStringLiteral("RAW:") + fila);
    d.SetIgnorarTags(true);
    d.Ativar();
    d.Buffer().Add(QStringLiteral("</reset>"));
    d.Device().Limpar();
    // Blank lines survive because split keeps empty parts: a text of A, an empty line and B adds
    // three entries.
    for (const QString& l : mmTexto->toPlainText().split(QLatin1Char('\n'))) d.Buffer().Add(l);
    d.Imprimir(QByteArray(), false, true, true, 1);
}

void TfrmPreviewImpressao::DoGerarTXT() {
    const QString arquivo = SaveDialog ? SaveDialog(QStringLiteral("TXT|*.txt"), QStringLiteral("IMPRESSAO.txt")) : QString();
    if (arquivo.isEmpty()) return;
    QFile f(arquivo);
    // Line ends become CR LF and the last line gets one too, so A and B on two lines give six
    // bytes. The conversion to UTF-8 comes first because the check below compares byte counts, not
    // characters.
    const QByteArray dados = mmTexto->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toUtf8() + "\r\n";
    // A write that stores fewer bytes than asked counts as a failure, just like a file that cannot
    // be opened. Truncate drops the content of an existing file.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(dados) != dados.size())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(arquivo, f.errorString()));
}

void TfrmPreviewImpressao::DoGerarPDF() {
    const QString arquivo = SaveDialog ? SaveDialog(QStringLiteral("PDF|*.pdf"), QStringLiteral("IMPRESSAO.pdf")) : QString();
    if (arquivo.isEmpty()) return;
    GravaPDF(mmTexto->toPlainText().split(QLatin1Char('\n')), arquivo);
}

void TfrmPreviewImpressao::GravaPDF(const QStringList& aLinhas, const QString& aArquivo) {
    QPdfWriter pdf(aArquivo);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(QPageLayout::Portrait);
    // With no page margins, the positions below count from the paper's edge, and the 10 mm border
    // comes from the drawing code alone.
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    pdf.setResolution(720);
    pdf.setCreator(QStringLiteral("ZUNFO"));
    QPainter g;
    // Starting the painter opens the file, so a path that cannot be written shows up here.
    if (!g.begin(&pdf)) throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(aArquivo));
    // At 720 dots per inch this is about 28.35 dots per millimetre, so mm(10) is about 283.
    const double pontosPorMm = pdf.resolution() / 25.4;
    const auto mm = [&](double v) { return v * pontosPorMm; };
    // "Courier" of the original: the metric-compatible monospace of this system.
    QFont f(QStringLiteral("Liberation Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setBold(true);
    f.setPointSizeF(16);
    g.setFont(f);
    // Margins of 10 mm, a page break when a cell would pass 20 mm from the bottom.
    double y = 10;
    for (const QString& linha : aLinhas) {
        // Each line takes 10 mm and the limit is 277. A line at y = 260 ends at 270 and fits, one
        // at 270 would end at 280 and moves on, so a page holds 26 lines.
        if (y + 10 > 297 - 20) {
            pdf.newPage();
            y = 10;
        }
        // The cell is the 210 mm page width less 10 mm on each side. A longer line is neither
        // wrapped nor cut at the cell's edge, but runs on to the right.
        g.drawText(QRectF(mm(10), mm(y), mm(190), mm(10)), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, linha);
        y += 10;
    }
    if (!g.end()) throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(aArquivo));
}

// Blocks until the dialog is closed. Without aComImprimir only the print button disappears; the
// TXT and PDF buttons remain.
void TfrmPreviewImpressao::Exibe(const QString& aTexto, bool aComImprimir) {
    TfrmPreviewImpressao f;
    f.mmTexto->setPlainText(aTexto);
    f.btConfirma->setVisible(aComImprimir);
    f.exec();
}

// ---------------------------------------------------------------- monitor

TfrmGerenciarImpressoesErro::TfrmGerenciarImpressoesErro(QWidget* parent) : TfrmModelo(parent) {
    setObjectName(QStringLiteral("frmGerenciarImpressoesErro"));
    setWindowTitle(QStringLiteral("Fila de Impressões para ESCPOS"));
    auto* lay = new QVBoxLayout(pnPrincipal);
    lay->setContentsMargins(8, 8, 8, 8);

    auto* filtros = new QGroupBox(QStringLiteral("Data de Impressão"), pnPrincipal);
    filtros->setObjectName(QStringLiteral("gbDataImpressao"));
    auto* gf = new QGridLayout(filtros);
    // Read once for both fields, so the first load covers a single day even if midnight passes in
    // between.
    const QDate hoje = QDate::currentDate();
    const auto data = [&](const char* nome) {
        auto* d = new QDateEdit(hoje, filtros);
        d->setObjectName(QLatin1String(nome));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setMinimumHeight(36);
        return d;
    };
    edtDataInicial = data("edtDataInicial");
    edtDataFinal = data("edtDataFinal");
    gf->addWidget(new QLabel(QStringLiteral("Data Inicial"), filtros), 0, 0);
    gf->addWidget(edtDataInicial, 1, 0);
    gf->addWidget(new QLabel(QStringLiteral("Data Final"), filtros), 0, 1);
    gf->addWidget(edtDataFinal, 1, 1);
    ckEstacao = new QCheckBox(QStringLiteral("Exibir Fila dessa Estação"), filtros);
    ckEstacao->setObjectName(QStringLiteral("ckEstacao"));
    ckEstacao->setChecked(true);
    gf->addWidget(ckEstacao, 1, 2);
    gf->addWidget(new QLabel(QStringLiteral("Limite de registros"), filtros), 0, 3);
    edtLimite = new QSpinBox(filtros);
    edtLimite->setObjectName(QStringLiteral("edtLimite"));
    edtLimite->setRange(1, 1000);
    edtLimite->setValue(100);
    edtLimite->setMinimumHeight(36);
    gf->addWidget(edtLimite, 1, 3);
    ckAtualizar = new QCheckBox(QStringLiteral("Atualizar grade em intervalos de"), filtros);
    ckAtualizar->setObjectName(QStringLiteral("ckAtualizar"));
    ckAtualizar->setChecked(true);
    gf->addWidget(ckAtualizar, 1, 4);
    edtSegundos = new QSpinBox(filtros);
    edtSegundos->setObjectName(QStringLiteral("edtSegundos"));
    edtSegundos->setRange(1, 60);
    edtSegundos->setValue(1);
    edtSegundos->setSuffix(QStringLiteral(" s"));
    edtSegundos->setMinimumHeight(36);
    gf->addWidget(edtSegundos, 1, 5);
    gf->setColumnStretch(6, 1);
    lay->addWidget(filtros);

    qryFila = new QStandardItemModel(0, cColunas, this);
    qryFila->setHorizontalHeaderLabels({QStringLiteral("Departamento"), QStringLiteral("Descrição da Impressão"),
                                        QStringLiteral("Status"), QStringLiteral("Erros"), QStringLiteral("Computador"),
                                        QStringLiteral("Data/Hora Impressão"), QStringLiteral("Porta de Impressão"), QString(),
                                        QString(), QString()});
    grdFila = new QTableView(pnPrincipal);
    grdFila->setObjectName(QStringLiteral("grdFila"));
    grdFila->setModel(qryFila);
    grdFila->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdFila->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdFila->setSelectionMode(QAbstractItemView::SingleSelection);
    grdFila->verticalHeader()->setDefaultSectionSize(42);
    grdFila->verticalHeader()->hide();
    grdFila->horizontalHeader()->setSectionResizeMode(cDescricao, QHeaderView::Stretch);
    // These columns take the width of their content, which leaves the remaining space to the
    // description.
    for (int c : {cDepartamento, cStatus, cErros, cComputador, cData, cPorta, cRemover, cReimprimir, cVisualizar})
        grdFila->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    lay->addWidget(grdFila, 1);
    lay->addWidget(new QLabel(QStringLiteral("Motivo do Erro:"), pnPrincipal));
    mmErro = new QPlainTextEdit(pnPrincipal);
    mmErro->setObjectName(QStringLiteral("mmErro"));
    mmErro->setReadOnly(true);
    mmErro->setMaximumHeight(110);
    lay->addWidget(mmErro);

    btnSair = CriaBotao(QStringLiteral("btnSair"), QStringLiteral("Sair"), QString());
    btnAtualizar = CriaBotao(QStringLiteral("btnAtualizar"), QStringLiteral("Atualizar Lista"), QString());
    btnLimpar = CriaBotao(QStringLiteral("btnLimpar"), QStringLiteral("Limpar Fila de Impressão"), QString());
    btnLiberar = CriaBotao(QStringLiteral("btnLiberar"), QStringLiteral("Liberar Impressoras Ocupadas"), QString());
    for (QPushButton* b : {btnSair, btnAtualizar, btnLimpar, btnLiberar}) b->setMinimumHeight(44);
    // IsDmCriado comes first so that dm() is not called before the data module exists. The button
    // appears only when FilaUnica is 1.
    btnLiberar->setVisible(IsDmCriado() && dm().FDadosEmpresa.FilaUnica == 1);

    tmrAtualizar = new QTimer(this);
    tmrAtualizar->setObjectName(QStringLiteral("tmrAtualizar"));
    tmrAtualizar->setInterval(3000);

    // Turns a member function without arguments into a slot that runs inside
    // ui::ExecutaManipulador, so the handlers connected this way share one wrapper.
    const auto manipula = [this](auto f) { return [this, f] { ui::ExecutaManipulador([this, f] { (this->*f)(); }); }; };
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnAtualizar, &QPushButton::clicked, this, manipula(&TfrmGerenciarImpressoesErro::btnAtualizarClick));
    connect(btnLimpar, &QPushButton::clicked, this, manipula(&TfrmGerenciarImpressoesErro::btnLimparClick));
    connect(btnLiberar, &QPushButton::clicked, this, manipula(&TfrmGerenciarImpressoesErro::btnLiberarClick));
    connect(ckAtualizar, &QCheckBox::clicked, this, manipula(&TfrmGerenciarImpressoesErro::ckAtualizarClick));
    connect(edtDataInicial, &QDateEdit::dateChanged, this, manipula(&TfrmGerenciarImpressoesErro::DataChange));
    connect(edtDataFinal, &QDateEdit::dateChanged, this, manipula(&TfrmGerenciarImpressoesErro::DataChange));
    connect(tmrAtualizar, &QTimer::timeout, this, manipula(&TfrmGerenciarImpressoesErro::DoCarregaFilaImpressao));
    // The view gets its selection model from setModel, so this must come after the model is set; a
    // new model would need the connection again.
    connect(grdFila->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { mostraErro(); });

    // Opens with the job's department already selected. An empty map means that the user
    // cancelled.
    EscolheImpressora = [this](const QString& departamento) -> QVariantMap {
        TfrmSelecionarImpressora escolha(this);
        escolha.cbImpressora->setCurrentText(departamento);
        if (escolha.exec() != QDialog::Accepted) return {};
        return escolha.Selecionada;
    };
    Visualiza = [](const QString& conteudo) { TfrmPreviewImpressao::Exibe(conteudo, false); };

    if (ckAtualizar->isChecked()) tmrAtualizar->start();
    // Must follow the timer's start, because the buttons are set from whether it is running.
    ajustaBotoes();
    ui::ExecutaManipulador([this] { DoCarregaFilaImpressao(); });
    resize(1000, 640);
}

// Manual refresh and clearing the queue are available only while the automatic refresh is stopped.
void TfrmGerenciarImpressoesErro::ajustaBotoes() {
    const bool parado = !tmrAtualizar->isActive();
    btnAtualizar->setEnabled(parado);
    btnLimpar->setEnabled(parado);
}

// Reads the filters afresh at each call. ckEstacao and edtLimite have no signal connected, so a
// change to them takes effect at the next call, for instance on a timer tick.
void TfrmGerenciarImpressoesErro::DoCarregaFilaImpressao() {
    TGerenciaFilaImpressao::TFiltro f;
    f.Inicio = edtDataInicial->date();
    f.Fim = edtDataFinal->date();
    f.SomenteEstacao = ckEstacao->isChecked();
    f.Limite = edtLimite->value();
    m_consulta = TGerenciaFilaImpressao::MontaConsulta(f);
    carrega();
}

void TfrmGerenciarImpressoesErro::btnAtualizarClick() {
    // Repeats the last query as built, and builds one only if there is none yet.
    if (m_consulta.isEmpty()) {
        DoCarregaFilaImpressao();
        return;
    }
    carrega();
}

void TfrmGerenciarImpressoesErro::carrega() {
    // The selected job is remembered by its id, because its row number may differ after the load.
    // This has to read m_linhas before it is replaced; 0 stands for no selection.
    const int idAtual = [&] {
        const int r = grdFila->currentIndex().row();
        return r >= 0 && r < m_linhas.size() ? m_linhas[r].value(QStringLiteral("id")).toInt() : 0;
    }();
    // A refresh every few seconds must not move the operator's place in the list.
    const int rolagem = grdFila->verticalScrollBar()->value();
    // The load comes before the old rows are removed, so an exception here leaves the grid and
    // m_linhas matching each other.
    m_linhas = TGerenciaFilaImpressao::Carrega(m_consulta);
    qryFila->removeRows(0, qryFila->rowCount());
    const QString estacao = NomeComputador();
    int linhaAtual = -1;
    for (int i = 0; i < m_linhas.size(); ++i) {
        const QVariantMap& r = m_linhas[i];
        QList<QStandardItem*> itens;
        // These five fields fill the columns from cDepartamento to cComputador, in that order.
        for (const char* campo : {"codigo", "descricao", "status", "loop", "estacao"})
            itens << new QStandardItem(r.value(QLatin1String(campo)).toString());
        itens << new QStandardItem(r.value(QStringLiteral("data_insert")).toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
        itens << new QStandardItem(r.value(QStringLiteral("porta")).toString());
        // Empty items under the button columns let the station colour cover the whole row.
        for (int c = cRemover; c < cColunas; ++c) itens << new QStandardItem();
        if (r.value(QStringLiteral("estacao")).toString() == estacao)
            for (QStandardItem* it : itens) it->setBackground(kVerdeEstacao);
        // The row must be in the model before the buttons are placed, since setIndexWidget needs a
        // valid index.
        qryFila->appendRow(itens);
        const auto botaoLinha = [&](int coluna, const char* nome, const QString& texto, void (TfrmGerenciarImpressoesErro::*acao)(int)) {
            auto* b = new QPushButton(texto, grdFila);
            b->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(nome)).arg(i));
            b->setMinimumHeight(36);
            // The button keeps its row number i. This holds because each load recreates the
            // buttons together with the rows and m_linhas.
            connect(b, &QPushButton::clicked, this, [this, acao, i] { ui::ExecutaManipulador([this, acao, i] { (this->*acao)(i); }); });
            grdFila->setIndexWidget(qryFila->index(i, coluna), b);
        };
        botaoLinha(cRemover, "btnRemover", QStringLiteral("Remover"), &TfrmGerenciarImpressoesErro::RemoverClick);
        botaoLinha(cReimprimir, "btnReimprimir", QStringLiteral("Reimprimir"), &TfrmGerenciarImpressoesErro::ReimprimirClick);
        botaoLinha(cVisualizar, "btnVisualizar", QStringLiteral("Visualizar"), &TfrmGerenciarImpressoesErro::VisualizarClick);
        // If job 57 was in row 3 and a new job pushes it to row 4, linhaAtual becomes 4. If the
        // job is gone it stays -1 and the first row is chosen below.
        if (r.value(QStringLiteral("id")).toInt() == idAtual) linhaAtual = i;
    }
    if (!m_linhas.isEmpty()) {
        // Keeps the chosen row without scrolling to it.
        grdFila->selectionModel()->setCurrentIndex(qryFila->index(linhaAtual >= 0 ? linhaAtual : 0, 0),
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Emptying the model loses the scroll position, so the saved value is set once the rows are
    // back.
    grdFila->verticalScrollBar()->setValue(rolagem);
    // Called directly as well, so that the error text is also cleared when the list is empty.
    mostraErro();
}

// The signal can also arrive while carrega is exchanging the rows, when there may be no current
// row; the range check then leaves the text empty.
void TfrmGerenciarImpressoesErro::mostraErro() {
    const int r = grdFila->currentIndex().row();
    mmErro->setPlainText(r >= 0 && r < m_linhas.size() ? m_linhas[r].value(QStringLiteral("erro")).toString() : QString());
}

void TfrmGerenciarImpressoesErro::DataChange() {
    const QString erro = TGerenciaFilaImpressao::ValidaDatas(edtDataInicial->date(), edtDataFinal->date());
    // An invalid period is reported and the rows already shown stay in place.
    if (!erro.isEmpty()) {
        TDialog::Danger(QStringLiteral("ALERTA"), erro);
        return;
    }
    DoCarregaFilaImpressao();
}

void TfrmGerenciarImpressoesErro::ckAtualizarClick() {
    // The timer's state decides, not the check mark. The interval is taken from edtSegundos at
    // each start, in milliseconds: 5 seconds become 5000.
    if (tmrAtualizar->isActive()) {
        tmrAtualizar->stop();
    } else {
        tmrAtualizar->setInterval(edtSegundos->value() * 1000);
        tmrAtualizar->start();
    }
    ajustaBotoes();
}

void TfrmGerenciarImpressoesErro::RemoverClick(int aLinha) {
    if (aLinha < 0 || aLinha >= m_linhas.size()) return;
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja remover essa impressão da Fila ?")) !=
        Dialog::Sistema::mrYes)
        return;
    TGerenciaFilaImpressao::Remove(m_linhas[aLinha].value(QStringLiteral("id")).toInt());
    DoCarregaFilaImpressao();
}

void TfrmGerenciarImpressoesErro::ReimprimirClick(int aLinha) {
    if (aLinha < 0 || aLinha >= m_linhas.size()) return;
    // A copy, not a reference: the timer keeps running while the printer dialog is open, and a
    // refresh may replace m_linhas before the job is sent.
    const QVariantMap linha = m_linhas[aLinha];
    const QString departamento = linha.value(QStringLiteral("departamento")).toString();
    try {
        const QVariantMap escolhida = EscolheImpressora ? EscolheImpressora(departamento) : QVariantMap();
        if (escolhida.isEmpty()) return;
        TGerenciaFilaImpressao::Reenvia(linha.value(QStringLiteral("id")).toInt(), linha.value(QStringLiteral("conteudo")).toString(),
                                        departamento, escolhida);
        DoCarregaFilaImpressao();
    } catch (const EAbort&) {
        // Passed on so that an abort does not appear as a printing error; this handler must
        // precede the general one below.
        throw;
    } catch (const std::exception& e) {
        // Reported here instead of by the common wrapper so that the title can name the
        // department.
        TDialog::Danger(QStringLiteral("ERRO IMPRESSÃO ") + departamento, QString::fromUtf8(e.what()));
    }
}

void TfrmGerenciarImpressoesErro::VisualizarClick(int aLinha) {
    // The preview function is optional, and without one the button does nothing.
    if (aLinha < 0 || aLinha >= m_linhas.size() || !Visualiza) return;
    Visualiza(m_linhas[aLinha].value(QStringLiteral("conteudo")).toString());
}

void TfrmGerenciarImpressoesErro::btnLimparClick() {
    // Any answer other than yes, including closing the question, leaves the queue untouched.
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja limpar a fila de impressão ?")) !=
        Dialog::Sistema::mrYes)
        return;
    TGerenciaFilaImpressao::LimpaFila();
    DoCarregaFilaImpressao();
}

void TfrmGerenciarImpressoesErro::btnLiberarClick() {
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja liberar todas as Impressoras ?")) !=
        Dialog::Sistema::mrYes)
        return;
    TGerenciaFilaImpressao::LiberaImpressoras();
    // The list is loaded again so that the grid shows the state after the release.
    DoCarregaFilaImpressao();
}

}  // namespace zunfo::printing
