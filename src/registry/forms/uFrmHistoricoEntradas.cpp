/*
 * Lets the user pick one stock item, lists its purchase entries for a period and derives cost
 * figures and a chart from them. Typing in edtBusca narrows lstItens; Enter or a double click
 * there copies the chosen item into the read-only id and type boxes, and Pesquisar reads those
 * boxes, not the search text. Pesquisar gathers the screen into one TFiltroHistorico that feeds
 * the validation, the grid's query and the metrics, so all three describe the same selection. The
 * chart is drawn from the rows loaded in the grid's model, so the query has to be opened and read
 * before the series is filled.
 */
#include "registry/forms/uFrmHistoricoEntradas.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uClock.h"
#include "registry/forms/uCamposCatalogo.h"
#include "registry/forms/uConsCadastro.h"
#include "registry/forms/uListaItensEstoque.h"
#include "cash/forms/uContasPagarForms.h"
#include "core/Classe.Dialog.Message.h"
#include "core/uPaths.h"
#include "ui/uFormHelpers.h"
#include "ui/uGrade.h"
#include "ui/uImpressaoGrade.h"
#include "ui/uModeloGrade.h"
#include "ui/uQueryTela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeAxis>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QTabWidget>
#include <QValueAxis>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>

namespace zunfo::registry {

using Dialog::Sistema::TDialog;

namespace {

// Returns only the value label; the box and its layout belong to dono through Qt parenting, so the
// caller keeps just the pointer whose text changes. The initial "0,00" matches what mostraMetrica
// writes when there is no metric.
QLabel* painel(QWidget* dono, const char* nome, const QString& titulo, QLayout* onde) {
    auto* g = new QGroupBox(titulo, dono);
    auto* l = new QVBoxLayout(g);
    auto* v = new QLabel(QStringLiteral("0,00"), g);
    v->setObjectName(QString::fromLatin1(nome));
    v->setAlignment(Qt::AlignCenter);
    QFont f = v->font();
    f.setPixelSize(26);
    f.setBold(true);
    v->setFont(f);
    l->addWidget(v);
    onde->addWidget(g);
    return v;
}

// Two decimals with Brazilian separators and no currency sign: 1234.5 becomes "1.234,50".
QString moeda(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

}  // namespace

// Widgets are built first, then defaults and lists are loaded, and signals are connected last, so
// filling the screen runs none of the handlers.
TfrmHistoricoEntradas::TfrmHistoricoEntradas(QWidget* sender) : ui::TfrmModelo(sender) {
    setObjectName(QStringLiteral("frmHistoricoEntradas"));
    setWindowTitle(QStringLiteral("Histórico de Compras"));
    auto* lay = new QVBoxLayout(pnPrincipal);

    auto* topo = new QHBoxLayout;
    auto* gbItem = new QGroupBox(QStringLiteral("Pesquisar Item"), pnPrincipal);
    auto* gi = new QGridLayout(gbItem);
    edtBusca = CriaTexto("edtBusca", 100, true);
    edtBusca->setMinimumHeight(32);
    edtIdItem = CriaTexto("edtIdItem", 10, false);
    // The id and type are set only by AutoCompletarProduto. Being read-only, they keep naming an
    // item that came from the list.
    edtIdItem->setReadOnly(true);
    edtIdItem->setMaximumWidth(80);
    edtTipo = CriaTexto("edtTipo", 1, false);
    edtTipo->setReadOnly(true);
    edtTipo->setMaximumWidth(40);
    chkCusto = CriaCaixa(QStringLiteral("Somente \"Valor de Custo\" maior que \"0,00\""), "chkCusto");
    chkCusto->setChecked(true);
    gi->addWidget(new QLabel(QStringLiteral("Descrição do Produto ou Ingrediente"), gbItem), 0, 0);
    gi->addWidget(new QLabel(QStringLiteral("Id Item"), gbItem), 0, 1);
    gi->addWidget(new QLabel(QStringLiteral("Tipo"), gbItem), 0, 2);
    gi->addWidget(edtBusca, 1, 0);
    gi->addWidget(edtIdItem, 1, 1);
    gi->addWidget(edtTipo, 1, 2);
    gi->addWidget(chkCusto, 2, 0, 1, 3);
    lstItens = new TListaItensEstoque(gbItem);
    gi->addWidget(lstItens, 3, 0, 1, 3);
    gi->setColumnStretch(0, 1);
    auto* gbFiltro = new QGroupBox(QStringLiteral("Opções de Filtro"), pnPrincipal);
    auto* gf = new QGridLayout(gbFiltro);
    cbFornecedor = new QComboBox(gbFiltro);
    cbFornecedor->setObjectName(QStringLiteral("cbFornecedor"));
    cbFornecedor->setMinimumWidth(220);
    edtDataInicial = new QDateEdit(gbFiltro);
    edtDataInicial->setObjectName(QStringLiteral("edtDataInicial"));
    edtDataFinal = new QDateEdit(gbFiltro);
    edtDataFinal->setObjectName(QStringLiteral("edtDataFinal"));
    for (QDateEdit* d : {edtDataInicial, edtDataFinal}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    gf->addWidget(new QLabel(QStringLiteral("Fornecedor"), gbFiltro), 0, 0, 1, 2);
    gf->addWidget(cbFornecedor, 1, 0, 1, 2);
    gf->addWidget(new QLabel(QStringLiteral("Data Inicial Entrada"), gbFiltro), 2, 0);
    gf->addWidget(new QLabel(QStringLiteral("Data Final Entrada"), gbFiltro), 2, 1);
    gf->addWidget(edtDataInicial, 3, 0);
    gf->addWidget(edtDataFinal, 3, 1);
    topo->addWidget(gbItem, 3);
    topo->addWidget(gbFiltro, 2);
    lay->addLayout(topo);

    pgcHistorico = new QTabWidget(pnPrincipal);
    pgcHistorico->setObjectName(QStringLiteral("pgcHistorico"));
    qryEntradas = new ui::TQueryTela(this);
    qryEntradas->setObjectName(QStringLiteral("qryEntradas"));
    // The SQL text is set once; later searches change only its parameters.
    qryEntradas->SetSQL(THistoricoEntradas::SqlEntradas());
    grdEntradas = new ui::TGrade(QStringLiteral("grdEntradasDBTableView1"), pgcHistorico);
    grdEntradas->setObjectName(QStringLiteral("grdEntradas"));
    grdEntradas->SetQuery(qryEntradas);
    grdEntradas->AdicionaColuna(QStringLiteral("tipo"), QStringLiteral("Tipo"), 50);
    grdEntradas->AdicionaColuna(QStringLiteral("id_material"), QStringLiteral("Id Item"), 70);
    grdEntradas->AdicionaColuna(QStringLiteral("produto"), QStringLiteral("Produto"), 260);
    grdEntradas->AdicionaColuna(QStringLiteral("quantidade"), QStringLiteral("Qtde"), 80).Formato = QStringLiteral("#0.000");
    grdEntradas->AdicionaColuna(QStringLiteral("und"), QStringLiteral("UND"), 50);
    grdEntradas->AdicionaColuna(QStringLiteral("custo"), QStringLiteral("Val. Unitário"), 100).Formato =
        QStringLiteral("##,##0.00");
    grdEntradas->AdicionaColuna(QStringLiteral("data"), QStringLiteral("Data Entrada"), 100);
    grdEntradas->AdicionaColuna(QStringLiteral("fornecedor"), QStringLiteral("Fornecedor"), 200);
    grdEntradas->AdicionaColuna(QStringLiteral("nota"), QStringLiteral("Pedido/Nota Fiscal"), 120);
    grdEntradas->ColunasAlteradas();
    // Only the first column, the type, is coloured: "I" gets the blue and any other type the red.
    // The other columns get an invalid QColor. The type is read by field name, but the coloured
    // position is the number 0, so moving the "tipo" column means changing this test too.
    grdEntradas->Modelo()->CorCelula = [this](int linha, int coluna) {
        if (coluna != 0) return QColor();
        const QString tipo = grdEntradas->Modelo()->ValorCampo(linha, QStringLiteral("tipo")).toString();
        return tipo == QLatin1String("I") ? ui::EstiloGrade::CabecalhoAzul() : ui::EstiloGrade::FundoVermelho();
    };
    pgcHistorico->addTab(grdEntradas, QStringLiteral("Histórico do Produto"));

    auto* analise = new QWidget(pgcHistorico);
    analise->setObjectName(QStringLiteral("tabAnalise"));
    auto* la = new QVBoxLayout(analise);
    auto* paineis = new QHBoxLayout;
    lbMedia = painel(analise, "lbMedia", QStringLiteral("Valor Médio"), paineis);
    lbMenor = painel(analise, "lbMenor", QStringLiteral("Menor Valor"), paineis);
    lbMaior = painel(analise, "lbMaior", QStringLiteral("Maior Valor"), paineis);
    la->addLayout(paineis);
    serCusto = new QLineSeries;
    serCusto->setObjectName(QStringLiteral("serCusto"));
    serCusto->setPointsVisible(true);
    serCusto->setPointLabelsVisible(true);
    // Labels show only the cost. The x value is a count of milliseconds, which would be unreadable
    // beside each point.
    serCusto->setPointLabelsFormat(QStringLiteral("@yPoint"));
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->addSeries(serCusto);
    auto* eixoX = new QDateTimeAxis;
    eixoX->setFormat(QStringLiteral("dd/MM/yyyy"));
    auto* eixoY = new QValueAxis;
    eixoY->setLabelFormat(QStringLiteral("R$%.2f"));
    // Qt Charts can attach an axis only when the series and the axis already belong to the same
    // chart, hence the order addSeries, addAxis, attachAxis.
    chart->addAxis(eixoX, Qt::AlignBottom);
    chart->addAxis(eixoY, Qt::AlignLeft);
    serCusto->attachAxis(eixoX);
    serCusto->attachAxis(eixoY);
    // The view takes ownership of the chart, and the chart owns its series and axes, so serCusto
    // must not be deleted separately.
    chtCusto = new QChartView(chart, analise);
    chtCusto->setObjectName(QStringLiteral("chtCusto"));
    chtCusto->setRenderHint(QPainter::Antialiasing);
    la->addWidget(chtCusto, 1);
    pgcHistorico->addTab(analise, QStringLiteral("Análise de Custo"));
    lay->addWidget(pgcHistorico, 1);

    btnSair = CriaBotao(QStringLiteral("btnSair"), QStringLiteral("Sair"), QStringLiteral("✖"));
    btnExportar = CriaBotao(QStringLiteral("btnExportar"), QStringLiteral("Exportar para Excel"), QStringLiteral("⇩"));
    btnPesquisar = CriaBotao(QStringLiteral("btnPesquisar"), QStringLiteral("Pesquisar"), QStringLiteral("▶"));
    layBotoes->addStretch(1);
    caixa::AjustaTamanho(this, 1100, 700);

    // An empty result means cancelled, and Exportar stops on it. The default suffix completes a
    // name typed without one: "compras" becomes "compras.xls".
    EscolheArquivo = [this] {
        QFileDialog d(this, QStringLiteral("Exportar para Excel"), Paths::DialogStart());
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setNameFilter(QStringLiteral("Excel (*.xls)"));
        d.setDefaultSuffix(QStringLiteral("xls"));
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
    };

    // ---- showing ----
    pgcHistorico->setCurrentIndex(0);
    // One clock reading serves both dates, so they fall in the same year. Opened on 15 August, the
    // period runs from 1 January to 15 August.
    const QDate hoje = Clock::Now().date();
    edtDataInicial->setDate(QDate(hoje.year(), 1, 1));
    edtDataFinal->setDate(hoje);
    // The supplier id travels as item data and filtro reads it back from there. If the list is
    // empty, the index stays at -1.
    for (const TFornecedorHistorico& f : THistoricoEntradas::Fornecedores()) cbFornecedor->addItem(f.Nome, f.Id);
    cbFornecedor->setCurrentIndex(0);
    lstItens->Carrega();

    // Turns a member function into a slot that runs under ExecutaManipulador. The pointer is
    // captured by value because the slot is called long after this constructor has returned.
    const auto executa = [this](void (TfrmHistoricoEntradas::*acao)()) {
        return [this, acao] { ui::ExecutaManipulador([this, acao] { (this->*acao)(); }); };
    };
    connect(btnPesquisar, &QPushButton::clicked, this, executa(&TfrmHistoricoEntradas::Pesquisar));
    connect(btnExportar, &QPushButton::clicked, this, executa(&TfrmHistoricoEntradas::Exportar));
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    // textEdited fires only for the user's typing, so the setText in AutoCompletarProduto does not
    // filter the list again.
    connect(edtBusca, &QLineEdit::textEdited, this, [this](const QString& t) { FiltraItens(t); });
    connect(lstItens, &QTableWidget::cellDoubleClicked, this,
            [this] { ui::ExecutaManipulador([this] { AutoCompletarProduto(); }); });
    edtBusca->installEventFilter(this);
    lstItens->installEventFilter(this);
}

void TfrmHistoricoEntradas::FiltraItens(const QString& texto) { lstItens->Filtra(texto); }

// Takes the current list row as the item and searches at once. With no current row it reports the
// error and leaves the boxes as they were.
void TfrmHistoricoEntradas::AutoCompletarProduto() {
    const auto item = lstItens->Atual();
    if (!item) {
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Não existe um Item selecionado !"));
        return;
    }
    // All three boxes are filled before Pesquisar, because filtro reads the item back from the
    // widgets.
    edtBusca->setText(item->Descricao);
    edtIdItem->setText(QString::number(item->Id));
    edtTipo->setText(item->Letra());
    // With the list hidden, eventFilter no longer sends Enter from edtBusca to it, and Escape goes
    // on to the base form.
    lstItens->hide();
    Pesquisar();
}

// Blank id text becomes 0 and a combo without a selection becomes -1; Valida and Parametros
// receive these values as they are.
TFiltroHistorico TfrmHistoricoEntradas::filtro() const {
    TFiltroHistorico f;
    f.IdItem = edtIdItem->text().trimmed().toInt();
    f.Tipo = edtTipo->text().trimmed();
    f.Inicio = edtDataInicial->date();
    f.Fim = edtDataFinal->date();
    f.IdFornecedor = cbFornecedor->currentIndex() < 0 ? -1 : cbFornecedor->currentData().toInt();
    f.SomenteComCusto = chkCusto->isChecked();
    return f;
}

// A refused filter returns before anything is touched, so the grid, figures and chart still show
// the previous search.
void TfrmHistoricoEntradas::Pesquisar() {
    const TFiltroHistorico f = filtro();
    if (const auto recusa = THistoricoEntradas::Valida(f)) {
        TDialog::Danger(QStringLiteral("ERRO"), *recusa);
        edtBusca->setFocus();
        return;
    }
    // Names and values are paired by position: Parametros must return its values in the order of
    // this list. A new SQL parameter needs a name here and a value at the same index there.
    const QVariantList v = THistoricoEntradas::Parametros(f);
    const QStringList nomes{QStringLiteral("id"),    QStringLiteral("tipo"),  QStringLiteral("dti"),
                            QStringLiteral("dtf"),   QStringLiteral("custo"), QStringLiteral("todos"),
                            QStringLiteral("fornecedor"), QStringLiteral("emp")};
    for (int i = 0; i < nomes.size(); ++i) qryEntradas->SetParam(nomes[i], v[i]);
    qryEntradas->Close();
    qryEntradas->Open();
    // The chart loop below covers only the rows already read, so loading comes before it.
    qryEntradas->CarregaAte(-1);
    // The figures come from a separate call with the same filter, not from the grid's rows.
    const auto metrica = THistoricoEntradas::Metrica(f);
    mostraMetrica(metrica);
    serCusto->clear();
    for (int r = qryEntradas->LinhasLidas() - 1; r >= 0; --r) {  // oldest first
        // Each entry is placed at midnight of its day, so two entries of the same day share one x
        // and are joined by a vertical line.
        const QDate d = grdEntradas->Modelo()->ValorCampo(r, QStringLiteral("data")).toDate();
        serCusto->append(QDateTime(d, QTime(0, 0)).toMSecsSinceEpoch(),
                         grdEntradas->Modelo()->ValorCampo(r, QStringLiteral("custo")).toDouble());
    }
    // Without points there is no minimum or maximum to take, so the axes keep their last range.
    if (!serCusto->points().isEmpty()) {
        const auto eixos = chtCusto->chart()->axes();
        double menor = serCusto->points().first().y(), maior = menor;
        qint64 ini = qint64(serCusto->points().first().x()), fim = ini;
        for (const QPointF& p : serCusto->points()) {
            menor = std::min(menor, p.y());
            maior = std::max(maior, p.y());
            ini = std::min(ini, qint64(p.x()));
            fim = std::max(fim, qint64(p.x()));
        }
        // The axes are not kept as members, so they are told apart by type. The extra day on each
        // side gives a single entry a two-day span instead of a zero-width one.
        for (QAbstractAxis* a : eixos) {
            if (auto* x = qobject_cast<QDateTimeAxis*>(a))
                x->setRange(QDateTime::fromMSecsSinceEpoch(ini).addDays(-1), QDateTime::fromMSecsSinceEpoch(fim).addDays(1));
            // Costs from 10 to 20 give an axis from 8 to 23. For a lowest cost of 0.50 the sum is
            // -0.55, which is raised to 0. The added 1 keeps the range open even when all costs
            // are zero.
            if (auto* y = qobject_cast<QValueAxis*>(a)) y->setRange(std::max(0.0, menor * 0.9 - 1), maior * 1.1 + 1);
        }
    }
    if (qryEntradas->IsEmpty())
        TDialog::Danger(QStringLiteral("AVISO"), QStringLiteral("Não foram encontrados registros de entrada para esse Item !"));
    edtBusca->setFocus();
}

void TfrmHistoricoEntradas::mostraMetrica(const std::optional<TMetricaHistorico>& m) {
    lbMedia->setText(moeda(m ? m->Media : 0));
    lbMenor->setText(moeda(m ? m->Menor : 0));
    lbMaior->setText(moeda(m ? m->Maior : 0));
}

// Confirmation, file choice and export run in that order, and a refusal at either of the first two
// ends without a message.
void TfrmHistoricoEntradas::Exportar() {
    if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"),
                                      QStringLiteral("Deseja exportar os dados para o formato Excel ?")) !=
        Dialog::Sistema::mrYes)
        return;
    // Calling an empty std::function throws, so an unset EscolheArquivo counts as cancelled.
    const QString arquivo = EscolheArquivo ? EscolheArquivo() : QString();
    if (arquivo.isEmpty()) return;
    // A false result skips the success message. The lambda captures by reference, so it must run
    // before this call returns.
    if (!TfrmConsCadastro::ExecutaComEspera([&] {
            Classe::Dialog::Message::TDialogMessage::ShowWaitMessage(QStringLiteral("Exportando ..."));
            ui::ExportaTabelaPlanilha(ui::TabelaDaGrade(*grdEntradas, windowTitle()), arquivo);
        }))
        return;
    TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Exportado com sucesso !"));
}

// Returning true consumes the key; otherwise the dialog would act on it, where Enter can press a
// default button and Escape closes the window. isHidden reports an explicit hide(), so the tests
// do not depend on the window being on screen.
bool TfrmHistoricoEntradas::eventFilter(QObject* alvo, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (alvo == edtBusca && enter && !lstItens->isHidden()) {
            lstItens->setFocus();
            return true;
        }
        if (alvo == lstItens && enter) {
            // This call does not come through a slot made by executa, so it is wrapped here; an
            // exception must not escape a Qt event handler.
            ui::ExecutaManipulador([this] { AutoCompletarProduto(); });
            return true;
        }
        // The first Escape only closes the list. The next one finds it hidden and reaches the base
        // form.
        if (k->key() == Qt::Key_Escape && !lstItens->isHidden()) {
            lstItens->hide();
            edtBusca->setFocus();
            return true;
        }
    }
    return ui::TfrmModelo::eventFilter(alvo, e);
}

}  // namespace zunfo::registry
