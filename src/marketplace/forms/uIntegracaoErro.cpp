/*
 * Lists the marketplace orders that failed to integrate, rings a bell and marks the rows as seen
 * on the way out. The constructor copies m_linhas into the grid in the same order, so a grid row
 * number is also an index into the list, and the text box follows the current row. The first show
 * starts the bell, which imgAudio can silence. Every way of closing handled here meets in fecha,
 * which lets the dialog go only after the update has succeeded.
 */
#include "marketplace/forms/uIntegracaoErro.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "marketplace/forms/uFormsIntegracaoComum.h"
#include "marketplace/uCampainhaIntegracao.h"
#include "ui/uFormHelpers.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zunfo::integracao {

TfrmIntegracaoErro::TfrmIntegracaoErro(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmIntegracaoErro"));
    setWindowTitle(QStringLiteral(":: ZUNFO - INTEGRAÇÃO COM ERRO NO DELIVERY ::"));
    // No close, minimise or maximise button: the operator acknowledges with Esc or the panel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    resize(960, 600);

    auto* v = new QVBoxLayout(this);
    auto* cabecalho = new QHBoxLayout;
    auto* textos = new QVBoxLayout;
    lblTitulo = new QLabel(QStringLiteral("ERRO NA INTEGRAÇÃO DO DELIVERY !!!"), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setStyleSheet(QStringLiteral("font-size: 24px; font-weight: bold; color: #C62828;"));
    lblSubtitulo = new QLabel(QStringLiteral("ABRA SEU GERENCIADOR DE PEDIDOS"), this);
    lblSubtitulo->setObjectName(QStringLiteral("lblSubtitulo"));
    lblSubtitulo->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold; color: #444;"));
    textos->addWidget(lblTitulo);
    textos->addWidget(lblSubtitulo);
    imgAudio = new QToolButton(this);
    imgAudio->setObjectName(QStringLiteral("imgAudio"));
    imgAudio->setToolTip(QStringLiteral("ATIVAR / DESATIVAR ALERTA SONORO"));
    imgAudio->setIconSize(QSize(48, 48));
    imgAudio->setMinimumSize(64, 64);
    imgAudio->setAutoRaise(true);
    cabecalho->addLayout(textos, 1);
    cabecalho->addWidget(imgAudio);
    v->addLayout(cabecalho);

    auto* corpo = new QHBoxLayout;
    qrPedido = new QStandardItemModel(0, 3, this);
    qrPedido->setHorizontalHeaderLabels({QStringLiteral("Tipo"), QStringLiteral("Código"), QStringLiteral("Cliente")});
    grdPedido = new QTableView(this);
    grdPedido->setObjectName(QStringLiteral("grdPedido"));
    grdPedido->setModel(qrPedido);
    grdPedido->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPedido->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPedido->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPedido->verticalHeader()->hide();
    grdPedido->verticalHeader()->setDefaultSectionSize(40);
    grdPedido->setIconSize(QSize(30, 30));
    grdPedido->horizontalHeader()->setStretchLastSection(true);
    grdPedido->setColumnWidth(0, 56);
    grdPedido->setColumnWidth(1, 140);
    // Its parent is the viewport and it belongs to no layout, so the message lies over the empty
    // area of the grid.
    lblVazio = new QLabel(QStringLiteral("Nenhum Pedido Encontrado"), grdPedido->viewport());
    lblVazio->setObjectName(QStringLiteral("lblVazio"));
    lblVazio->setAlignment(Qt::AlignCenter);
    lblVazio->setStyleSheet(QStringLiteral("color: #777; font-size: 14px;"));
    lblVazio->setGeometry(0, 10, 420, 40);
    corpo->addWidget(grdPedido, 1);

    mmoJson = new QPlainTextEdit(this);
    mmoJson->setObjectName(QStringLiteral("mmoJson"));
    mmoJson->setReadOnly(true);
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setBold(true);
    f.setPointSize(10);
    mmoJson->setFont(f);
    mmoJson->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #1E1E1E; color: #E8E8E8; }"));
    corpo->addWidget(mmoJson, 1);
    v->addLayout(corpo, 1);

    pnlRejeitaPedido = CriaBotaoGrande(this, QStringLiteral("pnlRejeitaPedido"),
                                       QStringLiteral("PRESSIONE A TECLA [ ESC ] PARA FECHAR"), QStringLiteral("#37474F"));
    v->addWidget(pnlRejeitaPedido);

    TimerCampainha = new TCampainhaIntegracao(5000, this);
    TimerCampainha->setObjectName(QStringLiteral("TimerCampainha"));
    imgAudio->setIcon(ImagemIntegracao(4));

    // Taken once: rows stored while the screen is open stay for the next time.
    ui::ExecutaManipulador([this] { m_linhas = TIntegracaoErroDados::Carrega(); });
    // After a failed load m_linhas is still empty: the loop adds nothing and lblVazio shows as it
    // does for a list without orders.
    for (const TErroIntegracao& l : m_linhas) {
        auto* tipo = new QStandardItem;
        const QIcon icone = ImagemIntegracao(TIntegracaoErroDados::Icone(l.Integracao));
        // ImagemIntegracao gives a null icon for an index it does not know; the cell then stays
        // bare and its tooltip still names the marketplace.
        if (!icone.isNull()) tipo->setIcon(icone);
        tipo->setToolTip(l.Integracao);
        qrPedido->appendRow({tipo, new QStandardItem(l.Referencia), new QStandardItem(l.Cliente)});
    }
    lblVazio->setVisible(m_linhas.isEmpty());

    // setModel creates the selection model, so this connection has to come after it, and giving
    // the grid another model would lose it.
    connect(grdPedido->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { mostraProblemas(); });
    connect(imgAudio, &QToolButton::clicked, this, &TfrmIntegracaoErro::imgAudioClick);
    connect(pnlRejeitaPedido, &QPushButton::clicked, this, &TfrmIntegracaoErro::fecha);
    if (!m_linhas.isEmpty()) grdPedido->selectRow(0);
    // Called directly because an empty list selects no row and sends no signal.
    mostraProblemas();
}

void TfrmIntegracaoErro::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Show events come again when the window is hidden and shown. Without the flag a bell the
    // operator had silenced would start ringing again.
    if (m_mostrado) return;
    m_mostrado = true;
    // Always rings, whatever the alarm setting.
    TimerCampainha->Toca();
    // The repetition uses the 5000 ms given in the constructor; the Toca before it gives the first
    // ring without that wait.
    TimerCampainha->SetAtiva(true);
    imgAudio->setIcon(ImagemIntegracao(4));
}

void TfrmIntegracaoErro::imgAudioClick() {
    TimerCampainha->SetAtiva(!TimerCampainha->IsAtiva());
    // The picture is chosen after the switch, from the state the bell reports: 4 while it is
    // active, 5 while it is silent.
    imgAudio->setIcon(ImagemIntegracao(TimerCampainha->IsAtiva() ? 4 : 5));
}

void TfrmIntegracaoErro::mostraProblemas() {
    // -1 stands for no current row. Together with the range test below, it makes an empty grid
    // clear the text instead of indexing outside the list.
    const int r = grdPedido->currentIndex().isValid() ? grdPedido->currentIndex().row() : -1;
    mmoJson->setPlainText(r >= 0 && r < m_linhas.size() ? m_linhas[r].Problemas : QString());
}

// Success is seen through ok: it is set after the update inside the same guarded run, so an
// exception skips it and the initial false is returned. The ids are those loaded at opening, so
// rows stored since then are not marked.
bool TfrmIntegracaoErro::doAtualizarStatus() {
    QList<int> ids;
    for (const TErroIntegracao& l : m_linhas) ids << l.Id;
    bool ok = false;
    ui::ExecutaManipulador([&] {
        TIntegracaoErroDados::doAtualizarStatus(ids);
        ok = true;
    });
    return ok;
}

void TfrmIntegracaoErro::fecha() {
    // The update comes first. When it fails, the dialog stays open and the bell keeps its state,
    // so the rows cannot be dismissed unmarked, and the next attempt sends the same ids.
    if (!doAtualizarStatus()) return;
    TimerCampainha->SetAtiva(false);
    done(QDialog::Accepted);
}

// QDialog turns Esc into reject. The base version is not called, as it would close the dialog
// without marking the rows; the result is therefore Accepted for Esc as well.
void TfrmIntegracaoErro::reject() { fecha(); }

}  // namespace zunfo::integracao
