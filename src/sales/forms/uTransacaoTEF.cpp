/*
 * Lists card transactions on two tabs, each with its own query and grid, and acts on the focused
 * row of the first. Showing the window resets the dates and the tab and runs the first search;
 * after that Pesquisar runs the query of the visible tab, abre binds the text and date filters
 * both tabs share, and atualizaRodape totals the rows. The row actions read their data through
 * linhaFila and leave the work to TConsultaTransacaoTEF. Status and type filters, cancelling and
 * reprinting belong to the first tab, so MudaAba turns them off on the second.
 */
#include "sales/forms/uTransacaoTEF.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uFuncoesDB.h"
#include "core/uPaths.h"
#include "ui/uWidgetParts.h"
#include "ui/uGrade.h"
#include "ui/uImpressaoGrade.h"
#include "ui/uModeloGrade.h"
#include "ui/uQueryTela.h"

#include <QDateEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zunfo {

using Dialog::Sistema::TDialog;

namespace {

// Used for the grid rows and for the legends alike, so a colour changed here stays explained on
// screen.
const QColor kVermelho(255, 120, 120);
const QColor kAmarelo(255, 236, 140);
const QColor kRoxo(200, 160, 230);
const QColor kLaranja(255, 178, 90);

// Buttons are added to botoes in caption order, and that position is what indiceMarcado reads
// back. The first starts checked, and sharing the group box as parent makes them exclude one
// another. The grid fills row by row: with two columns, item 3 lands in row 1, column 1.
QGroupBox* grupoRadio(QWidget* dono, const char* nome, const QString& titulo, const QStringList& itens, int colunas,
                      QList<QRadioButton*>& botoes) {
    auto* g = new QGroupBox(titulo, dono);
    g->setObjectName(QString::fromLatin1(nome));
    auto* l = new QGridLayout(g);
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens[i], g);
        r->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(nome)).arg(i));
        r->setChecked(i == 0);
        l->addWidget(r, i / colunas, i % colunas);
        botoes << r;
    }
    return g;
}

// Builds a row of colour squares, each followed by its caption. The labels belong to the returned
// widget, so hiding it hides the whole legend.
QWidget* legenda(QWidget* dono, const char* nome, const QList<QPair<QString, QColor>>& itens) {
    auto* w = new QWidget(dono);
    w->setObjectName(QString::fromLatin1(nome));
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (const auto& [texto, cor] : itens) {
        auto* q = new QLabel(w);
        q->setFixedSize(16, 16);
        q->setStyleSheet(QStringLiteral("background:%1;border:1px solid #666;").arg(cor.name()));
        l->addWidget(q);
        l->addWidget(new QLabel(texto, w));
        l->addSpacing(12);
    }
    return w;
}

int indiceMarcado(const QList<QRadioButton*>& botoes) {
    for (int i = 0; i < botoes.size(); ++i)
        if (botoes[i]->isChecked()) return i;
    return 0;
}

}  // namespace

// The order of the tests sets the priority: a cancelled transaction without a record in the sale
// is red, and orange shows just when the status is neither cancelled nor pending. An invalid
// QColor means that no colour applies.
QColor TfrmTransacaoTEF::CorStatus(const QString& status, bool semRegistro) {
    if (status == QLatin1String("CANCELADO")) return kVermelho;
    if (status == QLatin1String("PENDENTE")) return kAmarelo;
    if (semRegistro) return kLaranja;
    return {};
}

// Judges the sale, not the transaction, and serves the second tab, whose rows carry status_venda.
QColor TfrmTransacaoTEF::CorStatusVenda(const QString& statusVenda) {
    if (statusVenda == QLatin1String("CANCELADA")) return kVermelho;
    if (statusVenda == QLatin1String("EM ABERTO")) return kRoxo;
    return {};
}

// The refund and receipt services start with the program's defaults and are passed along on each
// call, so they can be replaced after construction. Building the window runs no query; showEvent
// does that.
TfrmTransacaoTEF::TfrmTransacaoTEF(QWidget* owner)
    : ui::TfrmModelo(owner),
      ChamaReembolso(TConsultaTransacaoTEF::ChamaReembolsoPadrao()),
      ImprimeComprovante(TConsultaTransacaoTEF::ImprimeComprovantePadrao()) {
    setObjectName(QStringLiteral("frmTransacaoTEF"));
    setWindowTitle(QStringLiteral("Transações TEF"));
    resize(Largura, Altura);
    // Kept as a callable so that the file dialog can be replaced. ExportarExcel hands it to
    // ConfirmaArquivoXls, and a cancelled dialog gives an empty name.
    EscolheArquivoExportacao = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Exportar para Excel"), Paths::DialogStart(),
                                            QStringLiteral("Excel (*.xls)"));
    };

    auto* lay = new QVBoxLayout(pnPrincipal);
    auto* filtros = new QHBoxLayout;
    auto* gFiltro = new QVBoxLayout;
    gFiltro->addWidget(new QLabel(QStringLiteral("Venda ou Código de Autorização"), pnPrincipal));
    edtFiltro = new QLineEdit(pnPrincipal);
    edtFiltro->setObjectName(QStringLiteral("edtFiltro"));
    edtFiltro->setMinimumHeight(32);
    edtFiltro->setMinimumWidth(220);
    gFiltro->addWidget(edtFiltro);
    gFiltro->addStretch(1);
    filtros->addLayout(gFiltro);

    auto* gDatas = new QGroupBox(QStringLiteral("Informe o Intervalo de Datas"), pnPrincipal);
    gDatas->setObjectName(QStringLiteral("gbDatas"));
    auto* ld = new QGridLayout(gDatas);
    dtInicial = new QDateEdit(gDatas);
    dtInicial->setObjectName(QStringLiteral("dtInicial"));
    dtFinal = new QDateEdit(gDatas);
    dtFinal->setObjectName(QStringLiteral("dtFinal"));
    for (QDateEdit* d : {dtInicial, dtFinal}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setMinimumHeight(30);
    }
    ld->addWidget(new QLabel(QStringLiteral("Início"), gDatas), 0, 0);
    ld->addWidget(new QLabel(QStringLiteral("Fim"), gDatas), 0, 1);
    ld->addWidget(dtInicial, 1, 0);
    ld->addWidget(dtFinal, 1, 1);
    // periodo is captured by value because the click comes long after this lambda's parameters are
    // gone. The date is read at the click, so a window left open past midnight still gets the
    // right "Hoje".
    const auto botaoData = [&](const char* nome, const QString& texto, int col,
                               std::pair<QDate, QDate> (*periodo)(const QDate&)) {
        auto* b = new QPushButton(texto, gDatas);
        b->setObjectName(QString::fromLatin1(nome));
        b->setMinimumHeight(30);
        connect(b, &QPushButton::clicked, this, [this, periodo] { defineDatas(periodo(Clock::Now().date())); });
        // Columns 0 and 1 go to row 2 and columns 2 and 3 to row 3, under the date fields:
        // "Ontem", number 2, lands in row 3, column 0.
        ld->addWidget(b, col < 2 ? 2 : 3, col % 2);
    };
    botaoData("btnMesAtual", QStringLiteral("Mês atual"), 0, &TConsultaTransacaoTEF::MesAtual);
    botaoData("btnMesAnterior", QStringLiteral("Mês anterior"), 1, &TConsultaTransacaoTEF::MesAnterior);
    botaoData("btnOntem", QStringLiteral("Ontem"), 2, &TConsultaTransacaoTEF::Ontem);
    botaoData("btnHoje", QStringLiteral("Hoje"), 3, &TConsultaTransacaoTEF::Hoje);
    filtros->addWidget(gDatas);

    // The captions must follow the order of TStatus, since status() casts the checked position to
    // it: "Pendente" is sent as value 3.
    rgStatus = grupoRadio(pnPrincipal, "rgStatus", QStringLiteral("Status"),
                          {QStringLiteral("Todos"), QStringLiteral("Finalizados"), QStringLiteral("Cancelados"),
                           QStringLiteral("Pendente")},
                          2, m_status);
    filtros->addWidget(rgStatus);
    // The same holds for TTipo and tipo(): "Estorno" is position 2.
    rgTipoTransacao = grupoRadio(pnPrincipal, "rgTipoTransacao", QStringLiteral("Tipo de Transação"),
                                 {QStringLiteral("Todos"), QStringLiteral("Venda"), QStringLiteral("Estorno")}, 1,
                                 m_tipos);
    filtros->addWidget(rgTipoTransacao);
    auto* btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), pnPrincipal);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnPesquisar->setMinimumSize(110, 48);
    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmTransacaoTEF::Pesquisar);
    filtros->addWidget(btnPesquisar, 0, Qt::AlignBottom);
    filtros->addStretch(1);
    lay->addLayout(filtros);

    pgcTransacoes = new QTabWidget(pnPrincipal);
    pgcTransacoes->setObjectName(QStringLiteral("pgcTransacoes"));
    // One query per tab, so going to the other tab and back does not disturb the rows already
    // loaded.
    qry = new ui::TQueryTela(this);
    qry->setObjectName(QStringLiteral("qry"));
    qry->SomenteLeitura = true;
    qryPos = new ui::TQueryTela(this);
    qryPos->setObjectName(QStringLiteral("qryPos"));
    qryPos->SomenteLeitura = true;

    auto* abaFila = new QWidget(pgcTransacoes);
    abaFila->setObjectName(QStringLiteral("tabPontoTEF"));
    auto* lf = new QVBoxLayout(abaFila);
    grdFila = new ui::TGrade(QStringLiteral("grdFilaDBTableView1"), abaFila);
    grdFila->setObjectName(QStringLiteral("grdFila"));
    grdFila->SetQuery(qry);
    // Returns the column by reference so that the call can go on to set its Formato, as the amount
    // columns do. The field name has to exist in the tab's query; titles are read as UTF-8 for
    // their accents.
    const auto coluna = [](ui::TGrade* g, const char* campo, const char* titulo, int largura) -> ui::TColunaGrade& {
        return g->AdicionaColuna(QString::fromLatin1(campo), QString::fromUtf8(titulo), largura);
    };
    coluna(grdFila, "tipo_transacao", "Tipo", 70);
    coluna(grdFila, "tipo_venda", "Canal", 100);
    coluna(grdFila, "ven_001", "Cód. Venda", 80);
    coluna(grdFila, "data_insert", "Data/Hora Pagamento", 130);
    coluna(grdFila, "valor", "Valor Transação", 100).Formato = QStringLiteral("R$ ##,##0.00");
    coluna(grdFila, "codigo_autorizacao", "Cód. Autorização", 110);
    coluna(grdFila, "bandeira", "Bandeira", 80);
    coluna(grdFila, "computador", "PDV", 90);
    coluna(grdFila, "terminal", "Terminal", 100);
    coluna(grdFila, "nsu", "NSU", 80);
    coluna(grdFila, "transacao_id", "Id Transação", 110);
    coluna(grdFila, "usuario_computador", "Usuário Caixa", 100);
    coluna(grdFila, "usuario_maquina", "Usuário Máquina", 100);
    coluna(grdFila, "status", "Status", 90);
    grdFila->ColunasAlteradas();
    grdFila->SetTextoVazio(QStringLiteral("Nenhum Pagamento encontrado"));
    // sem_registro is not among the columns shown: it is read from the query's row by field name,
    // so the SQL must keep returning it.
    grdFila->Modelo()->CorLinha = [this](int linha) {
        const auto* m = grdFila->Modelo();
        return CorStatus(m->ValorCampo(linha, QStringLiteral("status")).toString(),
                         m->ValorCampo(linha, QStringLiteral("sem_registro")).toBool());
    };
    // Moving to another row decides again which of the two cancel buttons applies.
    connect(grdFila, &ui::TGrade::FocoAlterado, this, &TfrmTransacaoTEF::CelulaClicada);
    lf->addWidget(grdFila, 1);
    lblRodapeFila = new QLabel(abaFila);
    lblRodapeFila->setObjectName(QStringLiteral("lblRodapeFila"));
    lf->addWidget(lblRodapeFila);
    pgcTransacoes->addTab(abaFila, QStringLiteral("via PontoTEF [ Computador ]"));

    auto* abaPos = new QWidget(pgcTransacoes);
    abaPos->setObjectName(QStringLiteral("tabPos"));
    auto* lp = new QVBoxLayout(abaPos);
    grdPos = new ui::TGrade(QStringLiteral("grdPosDBTableView1"), abaPos);
    grdPos->setObjectName(QStringLiteral("grdPos"));
    grdPos->SetQuery(qryPos);
    coluna(grdPos, "status_venda", "Status Venda", 100);
    coluna(grdPos, "tipo_venda", "Canal", 100);
    coluna(grdPos, "ven_001", "Cód. Venda", 80);
    coluna(grdPos, "data", "Data/Hora Pagamento", 130);
    coluna(grdPos, "valor", "Valor Transação", 100).Formato = QStringLiteral("R$ ##,##0.00");
    coluna(grdPos, "codigo_autorizacao", "Cód. Autorização", 110);
    coluna(grdPos, "bandeira", "Bandeira", 80);
    coluna(grdPos, "terminal", "Terminal", 100);
    coluna(grdPos, "nsu", "NSU", 80);
    coluna(grdPos, "usuario", "Usuário Máquina", 110);
    coluna(grdPos, "forma", "Forma no Sistema", 130);
    grdPos->ColunasAlteradas();
    grdPos->SetTextoVazio(QStringLiteral("Nenhum Pagamento encontrado"));
    // This tab colours by the state of the sale, which is why it has a legend of its own.
    grdPos->Modelo()->CorLinha = [this](int linha) {
        return CorStatusVenda(grdPos->Modelo()->ValorCampo(linha, QStringLiteral("status_venda")).toString());
    };
    lp->addWidget(grdPos, 1);
    lblRodapePos = new QLabel(abaPos);
    lblRodapePos->setObjectName(QStringLiteral("lblRodapePos"));
    lp->addWidget(lblRodapePos);
    pgcTransacoes->addTab(abaPos, QStringLiteral("via Máquina do Garçom [ POS ]"));
    lay->addWidget(pgcTransacoes, 1);

    auto* legendas = new QHBoxLayout;
    // Both legends sit in the same row, and MudaAba shows one at a time.
    pnlStatusTransacao = legenda(pnPrincipal, "pnlStatusTransacao",
                                 {{QStringLiteral("Pagamento Pendente"), kAmarelo},
                                  {QStringLiteral("Pagamento Cancelado"), kVermelho},
                                  {QStringLiteral("Aprovado sem registro na venda (estornar)"), kLaranja}});
    pnlStatusVenda = legenda(pnPrincipal, "pnlStatusVenda",
                             {{QStringLiteral("Venda Em Aberto"), kRoxo}, {QStringLiteral("Venda Cancelada"), kVermelho}});
    legendas->addWidget(pnlStatusTransacao);
    legendas->addWidget(pnlStatusVenda);
    legendas->addStretch(1);
    lay->addLayout(legendas);

    btnCancelarFinalizada = CriaBotao(QStringLiteral("btnCancelarFinalizada"), QStringLiteral("Cancelar Transação Finalizada"),
                                      QStringLiteral("↺"));
    btnCancelarPendente = CriaBotao(QStringLiteral("btnCancelarPendente"), QStringLiteral("Cancelar Transação Pendente"),
                                    QStringLiteral("✖"));
    auto* btnExportar = CriaBotao(QStringLiteral("btnExportar"), QStringLiteral("Exportar para Excel"), QStringLiteral("⇩"));
    auto* btnSair = CriaBotao(QStringLiteral("btnSair"), QStringLiteral("Sair"), QStringLiteral("⏏"));
    btnReimprimir = CriaBotao(QStringLiteral("btnReimprimir"), QStringLiteral("Reimprimir Comprovante"), QStringLiteral("▤"));
    connect(btnCancelarFinalizada, &QPushButton::clicked, this, &TfrmTransacaoTEF::CancelarTransacaoFinalizada);
    connect(btnCancelarPendente, &QPushButton::clicked, this, &TfrmTransacaoTEF::CancelarTransacaoPendente);
    connect(btnExportar, &QPushButton::clicked, this, &TfrmTransacaoTEF::ExportarExcel);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnReimprimir, &QPushButton::clicked, this, &TfrmTransacaoTEF::ReimprimirComprovante);
    // Connected after the tabs and buttons exist: adding the first tab already emits
    // currentChanged, and MudaAba would then touch buttons not yet created.
    connect(pgcTransacoes, &QTabWidget::currentChanged, this, &TfrmTransacaoTEF::MudaAba);

    // The base texts are kept apart from what is executed; each search passes them to MontaSQLFila
    // or MontaSQLPos with the filters of that moment, so conditions do not pile up from one search
    // to the next.
    fSQL = TConsultaTransacaoTEF::SQLFila();
    fSQLPos = TConsultaTransacaoTEF::SQLPos();
}

// exec blocks until the window closes, so the form can live on the stack and is destroyed on
// return.
void TfrmTransacaoTEF::Executa(QWidget* owner) {
    TfrmTransacaoTEF f(owner);
    f.exec();
}

// Showing the window starts it over with the current month, the first tab and a fresh search, in
// that order because the search reads the dates. The text filter and the radio groups keep what
// they had.
void TfrmTransacaoTEF::showEvent(QShowEvent* event) {
    // On a screen smaller than the console (1024 x 768) it takes the free area, centred, with
    // room for the window's frame.
    ui::AjustaNaTela(this, QSize(Largura, Altura));
    ui::TfrmModelo::showEvent(event);
    defineDatas(TConsultaTransacaoTEF::MesAtual(Clock::Now().date()));
    pgcTransacoes->setCurrentIndex(0);
    // Needed besides setCurrentIndex, which emits nothing when tab 0 is already current, as on the
    // first show.
    MudaAba(0);
    fSQL = TConsultaTransacaoTEF::SQLFila();
    fSQLPos = TConsultaTransacaoTEF::SQLPos();
    doConsultarPagamentosPontoTEF();
}

// Just fills the two fields; the shortcut buttons that call it leave the search to the user.
void TfrmTransacaoTEF::defineDatas(const std::pair<QDate, QDate>& d) {
    dtInicial->setDate(d.first);
    dtFinal->setDate(d.second);
}

TConsultaTransacaoTEF::TStatus TfrmTransacaoTEF::status() const {
    return static_cast<TConsultaTransacaoTEF::TStatus>(indiceMarcado(m_status));
}

TConsultaTransacaoTEF::TTipo TfrmTransacaoTEF::tipo() const {
    return static_cast<TConsultaTransacaoTEF::TTipo>(indiceMarcado(m_tipos));
}

// Closes the old result, sets the new text and then its parameters, and opens it. An ordinary
// error is shown and leaves the query closed, which atualizaRodape turns into a zero footer;
// EAbort goes on to the caller.
void TfrmTransacaoTEF::abre(ui::TQueryTela* q, const QString& sql) {
    q->Close();
    q->SetSQL(sql);
    for (const auto& [nome, valor] : TConsultaTransacaoTEF::Parametros(edtFiltro->text(), dtInicial->date(), dtFinal->date()))
        q->SetParam(nome, valor);
    try {
        q->Open();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        q->Close();
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

// Adds the valor field of the rows as the query returns them, with no regard to status or type. A
// closed query skips the sum and shows a zero total with 0 transactions.
void TfrmTransacaoTEF::atualizaRodape(ui::TGrade* g, QLabel* rodape) {
    ui::TQueryTela* q = g->Query();
    double total = 0;
    int linhas = 0;
    if (q->Active()) {
        // Must precede the loop, since the sum covers just the rows held in Rows().
        q->CarregaAte(-1);
        const int campo = q->IndiceCampo(QStringLiteral("valor"));
        for (const TRecord& r : q->Rows()) {
            total += r.value(campo).toDouble();
            ++linhas;
        }
    }
    rodape->setText(QStringLiteral("Total: %1    Transações: %2").arg(FormataValor(total)).arg(linhas));
}

// A filter made of blanks alone counts as no filter. MontaSQLFila learns whether there is one,
// while its text reaches the query as a parameter in abre.
void TfrmTransacaoTEF::doConsultarPagamentosPontoTEF() {
    abre(qry, TConsultaTransacaoTEF::MontaSQLFila(fSQL, status(), tipo(), !edtFiltro->text().trimmed().isEmpty()));
    atualizaRodape(grdFila, lblRodapeFila);
    // Both buttons are open again after a search, before a row is chosen. That is harmless because
    // the two cancel methods check the row's status themselves; CelulaClicada narrows them when
    // the focus moves.
    btnCancelarPendente->setEnabled(true);
    btnCancelarFinalizada->setEnabled(true);
}

// Status and type are not passed on, in line with MudaAba disabling those groups on this tab.
void TfrmTransacaoTEF::doConsultarPagamentosPos() {
    abre(qryPos, TConsultaTransacaoTEF::MontaSQLPos(fSQLPos, !edtFiltro->text().trimmed().isEmpty()));
    atualizaRodape(grdPos, lblRodapePos);
}

void TfrmTransacaoTEF::Pesquisar() {
    // Searches the visible tab alone; the other one keeps its last result, even if the filters
    // have changed since.
    if (pgcTransacoes->currentIndex() == 0)
        doConsultarPagamentosPontoTEF();
    else
        doConsultarPagamentosPos();
}

// Switching tabs runs no search, so the second tab stays empty until Pesquisar is used there. On
// the way back to the first tab both cancel buttons are enabled, whatever the focused row, until
// the focus changes.
void TfrmTransacaoTEF::MudaAba(int aba) {
    const bool primeira = aba == 0;
    rgStatus->setEnabled(primeira);
    rgTipoTransacao->setEnabled(primeira);
    btnReimprimir->setEnabled(primeira);
    btnCancelarPendente->setEnabled(primeira);
    btnCancelarFinalizada->setEnabled(primeira);
    pnlStatusTransacao->setVisible(primeira);
    pnlStatusVenda->setVisible(!primeira);
}

// Copies the focused row of the first tab into l, and its status into statusLinha when the caller
// asks for it. Answers false with a closed query, no focused row or an id that is not positive; l
// may already be filled in that last case, so callers must go by the answer.
bool TfrmTransacaoTEF::linhaFila(TConsultaTransacaoTEF::TLinha& l, QString* statusLinha) {
    const int linha = grdFila->LinhaFocadaOrigem();
    if (!qry->Active() || linha < 0) return false;
    const auto* m = grdFila->Modelo();
    const auto v = [&](const char* campo) { return m->ValorCampo(linha, QString::fromLatin1(campo)); };
    l.Id = v("id").toInt();
    l.CodigoAutorizacao = v("codigo_autorizacao").toString();
    l.TransacaoId = v("transacao_id").toString();
    l.Bandeira = v("bandeira").toString();
    l.Valor = v("valor").toDouble();
    l.Venda = v("ven_001").toInt();
    if (statusLinha) *statusLinha = v("status").toString();
    return l.Id > 0;
}

void TfrmTransacaoTEF::CelulaClicada() {
    // On the second tab the cancel buttons are off, and a change of focus in the first grid must
    // not turn them on again.
    if (pgcTransacoes->currentIndex() != 0) return;
    TConsultaTransacaoTEF::TLinha l;
    QString s;
    if (!linhaFila(l, &s)) return;
    // At most one button stays enabled: "PENDENTE" opens this one, "FINALIZADO" the next, and a
    // row with another status, such as "CANCELADO", disables both.
    btnCancelarPendente->setEnabled(s == QLatin1String("PENDENTE"));
    btnCancelarFinalizada->setEnabled(s == QLatin1String("FINALIZADO"));
}

// Uses just the id from the row; the receipt goes out through the ImprimeComprovante service.
void TfrmTransacaoTEF::ReimprimirComprovante() {
    TConsultaTransacaoTEF::TLinha l;
    if (!linhaFila(l)) return;
    TConsultaTransacaoTEF::Reimprime(l.Id, ImprimeComprovante);
}

void TfrmTransacaoTEF::CancelarTransacaoPendente() {
    TConsultaTransacaoTEF::TLinha l;
    QString s;
    // Tested here again because a search enables the button without looking at the row.
    if (!linhaFila(l, &s) || s != QLatin1String("PENDENTE")) return;
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja CANCELAR essa Transação Pendente ?")) !=
        Dialog::Sistema::mrYes)
        return;
    try {
        // The grid may be out of date: the transaction can leave the pending state after the
        // search. False means exactly that, so the user is warned and nothing is reported as
        // cancelled.
        if (!TConsultaTransacaoTEF::CancelaPendente(l.Id))
            TDialog::Warning(QStringLiteral("ATENÇÃO"),
                             QStringLiteral("A transação não está mais pendente: a máquina já a recebeu ou ela foi "
                                            "encerrada."));
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    // Runs after success, the warning and a reported error alike, so the row shows its present
    // status; an abort leaves before reaching it.
    doConsultarPagamentosPontoTEF();
}

void TfrmTransacaoTEF::CancelarTransacaoFinalizada() {
    TConsultaTransacaoTEF::TLinha l;
    QString s;
    // Requires a finished transaction, for the same reason as in CancelarTransacaoPendente: the
    // button's state is no guarantee.
    if (!linhaFila(l, &s) || s != QLatin1String("FINALIZADO")) return;
    if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja CANCELAR essa Transação ?")) !=
        Dialog::Sistema::mrYes)
        return;
    // Passes the whole row, with its amount, authorization code and transaction id, plus the
    // services that carry out the refund and print its receipt.
    TConsultaTransacaoTEF::EstornaFinalizada(l, ChamaReembolso, ImprimeComprovante);
}

void TfrmTransacaoTEF::ExportarExcel() {
    const QString arquivo = ui::ConfirmaArquivoXls(QStringLiteral("Deseja exportar os dados para o formato Excel ?"), EscolheArquivoExportacao);
    // An empty name ends the export silently, before the wait message appears.
    if (arquivo.isEmpty()) return;
    try {
        // The lambda takes arquivo by reference, so it has to finish before ShowWaitMessage
        // returns. Its exceptions are expected to reach the handlers below.
        Classe::Dialog::Message::TDialogMessage::ShowWaitMessage(QStringLiteral("Exportando ..."), [&] {
            ui::ExportaTabelaPlanilha(ui::TabelaDaGrade(*grdFila, windowTitle()), arquivo);
        });
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        // Leaves here so that a failed export is not followed by the success message.
        return;
    }
    TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Exportado com sucesso !"));
}

}  // namespace zunfo
