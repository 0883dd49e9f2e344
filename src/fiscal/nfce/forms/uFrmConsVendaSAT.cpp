/*
 * Shows SAT or NFC-e sales in a coloured grid and starts printing, cancelling, authorising and
 * similar actions on them. TConsVendaSAT, held in FConsole, keeps the filter, the rows found, the
 * current row index and the SAT or NFC-e mode; the window copies its widgets into that object and
 * draws what it holds. Actions on sales go through Executa, which turns exceptions into messages
 * and then redraws. Pesquisar fills the rows, Mostra draws them and LinhaMudou fits the buttons
 * and detail fields to the current row. The mode and the filter must be set before a search runs.
 */
#include "fiscal/nfce/forms/uFrmConsVendaSAT.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uPaths.h"
#include "fiscal/nfce/forms/uTelasNFCe.h"
#include "fiscal/nfce/uDmNFCe.h"
#include "fiscal/sat/uDmSAT.h"
#include "ui/uGrade.h"
#include "ui/uQueryTela.h"
#include "ui/uWidgetParts.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDateEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zunfo {

namespace {

// These three colours serve both corDaLinha and the legend under the grid, so a change here keeps
// them alike.
QColor corAzul() { return QColor(0x9D, 0xC8, 0xFF); }
QColor corAmareloEscuro() { return QColor(0xE6, 0xC2, 0x4C); }
QColor corCinza() { return QColor(0xC8, 0xC8, 0xC8); }

// The row colour; the last rule that matches wins.
QColor corDaLinha(const TLinhaConsVenda& l) {
    // A default QColor is invalid, which Mostra takes as no background. A cancelled row whose
    // situacao is "Pendente" is first given red and then dark yellow, so it shows dark yellow.
    QColor c;
    if (l.sat_cancelado) c = ui::EstiloGrade::FundoVermelho();
    if (l.situacao == QLatin1String("Offline")) c = corAzul();
    if (l.situacao == QLatin1String("Pendente")) c = corAmareloEscuro();
    if (l.situacao == QLatin1String("Inutilizada")) c = corCinza();
    return c;
}

// Each button's id is its position in itens, and the search filter and the mode switch work with
// these ids. Reordering the captions therefore changes what a search asks for: in the Situação
// group "Canceladas" is 2 because it stands third.
QButtonGroup* grupoRadio(QWidget* dono, QBoxLayout* lay, const QString& titulo, const QString& nome, const QStringList& itens,
                         bool horizontal) {
    auto* caixa = new QGroupBox(titulo, dono);
    caixa->setObjectName(nome);
    // Both branches of the conditional need one common type, hence the cast to the base layout.
    QBoxLayout* l = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(caixa)) : new QVBoxLayout(caixa);
    l->setContentsMargins(6, 2, 6, 2);
    l->setSpacing(2);
    auto* g = new QButtonGroup(caixa);
    g->setObjectName(nome);
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens.at(i), caixa);
        g->addButton(r, i);
        l->addWidget(r);
    }
    // itens must hold at least one caption, or button(0) would be null. The group is exclusive, so
    // from here on one button stays checked and checkedId gives a real position instead of -1.
    g->button(0)->setChecked(true);
    lay->addWidget(caixa);
    return g;
}

QLabel* legenda(QWidget* dono, const QString& texto, const QColor& cor) {
    auto* l = new QLabel(texto, dono);
    l->setStyleSheet(QStringLiteral("background:%1; border:1px solid #808080; padding:2px 8px;").arg(cor.name()));
    return l;
}

}  // namespace

// The caller may pass its own NFC-e data module and its own dialogs; whatever is left out gets a
// default here. The defaults must be filled in before aAcoes is moved into FConsole.
TfrmConsVendaSAT::TfrmConsVendaSAT(QWidget* parent, TdmNFCeDados* aNFCe, TAcoesConsVenda aAcoes) : ui::TfrmModelo(parent) {
    setObjectName(QStringLiteral("frmConsVendaSAT"));
    setWindowTitle(QStringLiteral("Consulta de Vendas SAT/NFC-e"));
    // The cast gives both branches the same base type. The default edit action below keeps a
    // reference to this module, so the module must outlive the window.
    TdmNFCeDados& nfce = aNFCe ? *aNFCe : static_cast<TdmNFCeDados&>(dmNFCe());
    if (!aAcoes.PedeArquivoXML)
        aAcoes.PedeArquivoXML = [this](const QString& proposto) {
            // Gives an empty name when the user cancels the dialog.
            return QFileDialog::getSaveFileName(this, QStringLiteral("Exportar XML da NFC-e"), Paths::DialogStart(proposto),
                                                QStringLiteral("Arquivos XML (*.xml)"));
        };
    if (!aAcoes.AbreEdicao)
        aAcoes.AbreEdicao = [this, &nfce](int venda, int id) {
            // The form is modal and lives on the stack, so both numbers have to be set before
            // exec, and the form is gone when the action returns.
            TfrmEdicaoNFCe f(nfce, this);
            f.FNumeroVenda = venda;
            f.FIdNFCe = id;
            f.exec();
        };
    // The SAT module is passed on if it already exists; otherwise FConsole gets a null pointer,
    // and opening this window does not create the module.
    FConsole = std::make_unique<TConsVendaSAT>(nfce, TdmSAT::IsCriado() ? &TdmSAT::Instancia() : nullptr, std::move(aAcoes));

    auto* principal = new QVBoxLayout(pnPrincipal);
    principal->setContentsMargins(6, 6, 6, 6);

    // ---- filters
    auto* filtros = new QHBoxLayout;
    auto* datas = new QGroupBox(QStringLiteral("Data da nota"), pnPrincipal);
    auto* ld = new QGridLayout(datas);
    dtpInicio = new QDateEdit(datas);
    dtpInicio->setObjectName(QStringLiteral("dtpInicio"));
    dtpFim = new QDateEdit(datas);
    dtpFim->setObjectName(QStringLiteral("dtpFim"));
    for (QDateEdit* d : {dtpInicio, dtpFim}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setMinimumHeight(30);
    }
    ld->addWidget(dtpInicio, 0, 0);
    ld->addWidget(new QLabel(QStringLiteral("até"), datas), 0, 1);
    ld->addWidget(dtpFim, 0, 2);
    ld->addWidget(new QLabel(QStringLiteral("Cliente"), datas), 1, 0);
    edtCliente = new QLineEdit(datas);
    edtCliente->setObjectName(QStringLiteral("edtCliente"));
    // Turns typed text into capitals. setText does not emit textEdited, so the handler does not
    // call itself, but it moves the cursor to the end: after typing n inside MARIA to get MAnRIA
    // the cursor is at 3, would jump to 6, and is put back to 3.
    connect(edtCliente, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t == t.toUpper()) return;
        const int pos = edtCliente->cursorPosition();
        edtCliente->setText(t.toUpper());
        edtCliente->setCursorPosition(pos);
    });
    ld->addWidget(edtCliente, 1, 1, 1, 2);
    ld->addWidget(new QLabel(QStringLiteral("Nº SAT/NFC-e"), datas), 2, 0);
    edtNumero = new QLineEdit(datas);
    edtNumero->setObjectName(QStringLiteral("edtNumero"));
    // Accepts up to nine digits, or none; the largest number, 999999999, still fits a 32-bit int.
    edtNumero->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edtNumero));
    ld->addWidget(edtNumero, 2, 1, 1, 2);
    filtros->addWidget(datas);
    rgSituacao = grupoRadio(pnPrincipal, filtros, QStringLiteral("Situação"), QStringLiteral("rgSituacao"),
                            {QStringLiteral("Todas"), QStringLiteral("Emitidas"), QStringLiteral("Canceladas"),
                             QStringLiteral("Offline"), QStringLiteral("Pendentes"), QStringLiteral("Inutilizadas"),
                             QStringLiteral("Com Erro")},
                            false);
    rgTipoVenda = grupoRadio(pnPrincipal, filtros, QStringLiteral("Tipo de Venda"), QStringLiteral("rgTipoVenda"),
                             {QStringLiteral("Todos"), QStringLiteral("Mesa"), QStringLiteral("Delivery"), QStringLiteral("Balcão"),
                              QStringLiteral("Comanda"), QStringLiteral("PDV")},
                             false);
    auto* direita = new QVBoxLayout;
    // SAT gets id 0 and NFC-e id 1; Abre and the click handler below count on that order.
    rgTipoFiscal = grupoRadio(pnPrincipal, direita, QStringLiteral("Tipo Fiscal"), QStringLiteral("rgTipoFiscal"),
                              {QStringLiteral("SAT"), QStringLiteral("NFC-e")}, false);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), pnPrincipal);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnPesquisar->setMinimumHeight(44);
    direita->addWidget(btnPesquisar);
    direita->addStretch();
    filtros->addLayout(direita);
    filtros->addStretch();
    principal->addLayout(filtros);

    // ---- grid
    grdVendas = new QTableWidget(0, 8, pnPrincipal);
    grdVendas->setObjectName(QStringLiteral("grdVendas"));
    // The captions follow the order of textos in Mostra. Columns are also addressed by number,
    // such as 5 for the stretched client name, so moving one means changing those numbers as well.
    grdVendas->setHorizontalHeaderLabels({QStringLiteral("Tipo de Venda"), QStringLiteral("Venda"), QStringLiteral("Nº SAT/NFC-e"),
                                          QStringLiteral("Data Emissão"), QStringLiteral("Hora Emissão"),
                                          QStringLiteral("Nome Cliente"), QStringLiteral("Valor R$"), QStringLiteral("Tipo Doc.")});
    grdVendas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdVendas->setSelectionMode(QAbstractItemView::SingleSelection);
    grdVendas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdVendas->verticalHeader()->setVisible(false);
    grdVendas->verticalHeader()->setDefaultSectionSize(30);
    grdVendas->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
    grdVendas->setContextMenuPolicy(Qt::CustomContextMenu);
    principal->addWidget(grdVendas, 1);
    // A child of the viewport and in no layout, so it lies over the empty grid; Mostra gives it
    // its size and decides whether it shows.
    lblVazio = new QLabel(QStringLiteral("Não existem registros"), grdVendas->viewport());
    lblVazio->setObjectName(QStringLiteral("lblVazio"));
    lblVazio->setAlignment(Qt::AlignCenter);
    lblVazio->setStyleSheet(QStringLiteral("color:#606060; font-size:16px;"));
    auto* rodape = new QHBoxLayout;
    lblQuantidade = new QLabel(pnPrincipal);
    lblQuantidade->setObjectName(QStringLiteral("lblQuantidade"));
    lblTotal = new QLabel(pnPrincipal);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setStyleSheet(QStringLiteral("font-weight:bold;"));
    rodape->addWidget(lblQuantidade);
    rodape->addStretch();
    rodape->addWidget(lblTotal);
    principal->addLayout(rodape);

    auto* dados = new QGroupBox(QStringLiteral("Dados do cupom"), pnPrincipal);
    auto* lc = new QGridLayout(dados);
    edtChaveAcesso = new QLineEdit(dados);
    edtChaveAcesso->setObjectName(QStringLiteral("edtChaveAcesso"));
    edtChaveCancelamento = new QLineEdit(dados);
    edtChaveCancelamento->setObjectName(QStringLiteral("edtChaveCancelamento"));
    for (QLineEdit* e : {edtChaveAcesso, edtChaveCancelamento}) e->setReadOnly(true);
    // Four lines: the items a conversion refused come after its heading.
    edtMotivoErro = new QPlainTextEdit(dados);
    edtMotivoErro->setObjectName(QStringLiteral("edtMotivoErro"));
    edtMotivoErro->setReadOnly(true);
    // With a line spacing of 16 pixels this gives 4 * 16 + 12 = 76 pixels; a longer reason
    // scrolls.
    edtMotivoErro->setFixedHeight(edtMotivoErro->fontMetrics().lineSpacing() * 4 + 12);
    lc->addWidget(new QLabel(QStringLiteral("Chave de acesso"), dados), 0, 0);
    lc->addWidget(edtChaveAcesso, 0, 1);
    lc->addWidget(new QLabel(QStringLiteral("Chave de acesso - Cancelamento (SAT)"), dados), 1, 0);
    lc->addWidget(edtChaveCancelamento, 1, 1);
    lc->addWidget(new QLabel(QStringLiteral("Motivo do erro"), dados), 2, 0);
    lc->addWidget(edtMotivoErro, 2, 1);
    principal->addWidget(dados);
    auto* leg = new QHBoxLayout;
    leg->addWidget(legenda(pnPrincipal, QStringLiteral("Cupom Cancelado"), ui::EstiloGrade::FundoVermelho()));
    leg->addWidget(legenda(pnPrincipal, QStringLiteral("Cupom Offline"), corAzul()));
    leg->addWidget(legenda(pnPrincipal, QStringLiteral("Cupom Pendente"), corAmareloEscuro()));
    leg->addWidget(legenda(pnPrincipal, QStringLiteral("Cupom Inutilizado"), corCinza()));
    leg->addStretch();
    principal->addLayout(leg);

    // ---- buttons, right to left
    btnSair = CriaBotao(QStringLiteral("btnSair"), QStringLiteral("Sair"), QString());
    btnEmail = CriaBotao(QStringLiteral("btnEmail"), QStringLiteral("Enviar Cupom\nFiscal por E-mail"), QString());
    btnInutilizar = CriaBotao(QStringLiteral("btnInutilizar"), QStringLiteral("Inutilizar\nNumeração NFC-e"), QString());
    btnRegularizar = CriaBotao(QStringLiteral("btnRegularizar"), QStringLiteral("Regularizar\nNFC-e Pendente"), QString());
    btnAutorizar = CriaBotao(QStringLiteral("btnAutorizar"), QStringLiteral("Autorizar\nNFC-e Offline"), QString());
    btnCancelar = CriaBotao(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar\nCupom"), QString());
    btnVisualizar = CriaBotao(QStringLiteral("btnVisualizar"), QStringLiteral("Visualizar\nCupom"), QString());
    btnImprimir = CriaBotao(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir\nCupom"), QString());
    // Eight buttons share a 1024-pixel bar: captions on several lines and a narrow side padding.
    for (QPushButton* b : {btnSair, btnEmail, btnInutilizar, btnRegularizar, btnAutorizar, btnCancelar, btnVisualizar, btnImprimir})
        b->setStyleSheet(b->styleSheet().replace(QStringLiteral("padding: 4px 12px"), QStringLiteral("padding: 2px 6px")));
    // Builds the two-entry menu shared by both buttons. uma and todas refer to functions that
    // exist just for the duration of the call, so the actions capture copies; captured references
    // would dangle by the time the user picks an entry.
    const auto menuUmOuTodas = [this](const QString& nome, const std::function<void()>& uma, const std::function<void()>& todas) {
        auto* m = new QMenu(this);
        m->setObjectName(nome);
        m->addAction(QStringLiteral("Apenas a NFC-e Selecionada"), this, [this, uma] { Executa(uma); });
        m->addAction(QStringLiteral("Todas as NFC-e da Grade"), this, [this, todas] { Executa(todas); });
        return m;
    };
    pmRegularizar = menuUmOuTodas(QStringLiteral("pmRegularizar"), [this] { FConsole->RegularizarSelecionada(); },
                                  [this] { FConsole->RegularizarTodas(); });
    pmAutorizar = menuUmOuTodas(QStringLiteral("pmAutorizar"), [this] { FConsole->AutorizarSelecionada(); },
                                [this] { FConsole->AutorizarTodas(); });
    // A button with a menu opens it when pressed, which is why this one and the next have no
    // clicked connection below.
    btnRegularizar->setMenu(pmRegularizar);
    btnAutorizar->setMenu(pmAutorizar);
    pmGrade = new QMenu(this);
    pmGrade->setObjectName(QStringLiteral("pmGrade"));
    pmGrade->addAction(QStringLiteral("Consultar Status NFC-e"), this, [this] { Executa([this] { FConsole->ConsultarStatus(); }); });
    pmGrade->addAction(QStringLiteral("Consultar / Atualizar Status NFC-e"), this,
                       [this] { Executa([this] { FConsole->ConsultarAtualizar(); }); });
    pmGrade->addAction(QStringLiteral("Montar XML / Consultar / Atualizar Status NFC-e"), this,
                       [this] { Executa([this] { FConsole->MontarXML(); }); });
    pmGrade->addSeparator();
    pmGrade->addAction(QStringLiteral("Exportar XML da NFC-e"), this, [this] { Executa([this] { FConsole->ExportarXML(); }); });
    pmGrade->addSeparator();
    // Must stay the last entry, because the object name below and the enabling in LinhaMudou reach
    // it through actions().last(). The true makes Executa search again after the edit, so the grid
    // shows the stored data and not the rows read before it.
    pmGrade->addAction(QStringLiteral("Editar NFC-e Irregular"), this, [this] { Executa([this] { FConsole->Editar(); }, true); });
    pmGrade->actions().last()->setObjectName(QStringLiteral("actEditar"));
    // The point comes in viewport coordinates, so it is mapped through the viewport and not the
    // table. The entries deal with NFC-e, so in SAT mode a right click opens nothing.
    connect(grdVendas, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (FConsole->ModoNFCe) pmGrade->popup(grdVendas->viewport()->mapToGlobal(p));
    });

    connect(btnPesquisar, &QPushButton::clicked, this, [this] { Executa([this] { Pesquisar(); }); });
    // idClicked comes from user clicks and not from setChecked, so Abre can check the starting
    // button without triggering a search.
    connect(rgTipoFiscal, &QButtonGroup::idClicked, this, [this](int id) { Executa([this, id] { TrocaTipoFiscal(id == 1); }); });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnImprimir, &QPushButton::clicked, this, [this] { Executa([this] { FConsole->Imprimir(); }); });
    connect(btnVisualizar, &QPushButton::clicked, this, [this] { Executa([this] { FConsole->Visualizar(); }); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { Executa([this] { FConsole->Cancelar(); }); });
    connect(btnInutilizar, &QPushButton::clicked, this, [this] { Executa([this] { FConsole->Inutilizar(); }); });
    connect(btnEmail, &QPushButton::clicked, this, [this] { Executa([this] { FConsole->EnviarEmail(); }); });
    // Takes the first of the signal's arguments, the new current row. The grid is filled in the
    // order of FConsole->Linhas and has no sorting, so the row number serves directly as the
    // index; turning sorting on would break that link.
    connect(grdVendas, &QTableWidget::currentCellChanged, this, [this](int linha) {
        FConsole->Atual = linha;
        LinhaMudou();
    });
    ui::AjustaNaTela(this, QSize(1280, 720));
}

TfrmConsVendaSAT::~TfrmConsVendaSAT() = default;

// Opening work runs once, at the first show. FAberto is set before Abre, so a failure there is
// reported by Executa and not tried again at the next show.
void TfrmConsVendaSAT::showEvent(QShowEvent* e) {
    ui::TfrmModelo::showEvent(e);
    if (FAberto) return;
    FAberto = true;
    Executa([this] { Abre(); });
}

void TfrmConsVendaSAT::Abre() {
    const QDate hoje = Clock::Now().date();
    dtpInicio->setDate(hoje);
    dtpFim->setDate(hoje);
    const bool nfce = TConsVendaSAT::IsAbreEmNFCe();
    rgTipoFiscal->button(nfce ? 1 : 0)->setChecked(true);
    // Set by hand because checking the button above sends no idClicked, and set before Pesquisar,
    // which searches in whatever mode is current.
    FConsole->ModoNFCe = nfce;
    for (QPushButton* b : {btnInutilizar, btnRegularizar, btnAutorizar}) b->setEnabled(nfce);
    Pesquisar();
}

// The dates and other filters stay as the user left them; they are read again and applied to the
// other kind of document.
void TfrmConsVendaSAT::TrocaTipoFiscal(bool aNFCe) {
    FConsole->ModoNFCe = aNFCe;
    Pesquisar();
}

// Catches nothing itself: its calls run inside Executa, which reports the errors. When the search
// throws, the lines after it are skipped and the drawing is left to Executa.
void TfrmConsVendaSAT::Pesquisar() {
    // A reference, so the assignments below write straight into the console's own filter.
    TFiltroConsVenda& f = FConsole->Filtro;
    f.data1 = dtpInicio->date();
    f.data2 = dtpFim->date();
    f.cliente = edtCliente->text();
    f.numero = edtNumero->text();
    f.situacao = rgSituacao->checkedId();
    f.tipoVenda = rgTipoVenda->checkedId();
    // Back to the first row before searching, since the old index could lie past the end of a
    // shorter result.
    FConsole->Atual = 0;
    FConsole->Pesquisar();
    btnInutilizar->setEnabled(FConsole->ModoNFCe);
    Mostra();
}

// Redraws the grid, totals and details from what FConsole holds, without searching. It runs after
// searches and after actions, so it has to leave Atual as it found it.
void TfrmConsVendaSAT::Mostra() {
    // Without the blocker, changing the row count or selecting a row could emit currentCellChanged
    // and overwrite Atual halfway through. The selection further down is silenced too, which is
    // why the method ends by calling LinhaMudou itself.
    const QSignalBlocker bloqueio(grdVendas);
    const QList<TLinhaConsVenda>& linhas = FConsole->Linhas;
    grdVendas->setRowCount(int(linhas.size()));
    // A fixed Brazilian locale, so amounts look the same whatever the system's settings: 1234.5 is
    // shown as 1.234,50.
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (int r = 0; r < linhas.size(); ++r) {
        const TLinhaConsVenda& l = linhas.at(r);
        const QStringList textos{l.tipo_venda,
                                 QString::number(l.id_venda),
                                 QString::number(l.cupom_sat),
                                 l.data_emissao.toString(QStringLiteral("dd/MM/yyyy")),
                                 l.hora_emissao.toString(FConsole->ModoNFCe ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm")),
                                 l.nome_cliente,
                                 br.toString(l.valor, 'f', 2),
                                 l.tipofiscal};
        const QColor cor = corDaLinha(l);
        for (int c = 0; c < textos.size(); ++c) {
            auto* item = new QTableWidgetItem(textos.at(c));
            if (c == 1 || c == 2 || c == 6) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (cor.isValid()) item->setBackground(cor);
            // The table takes ownership of the item and deletes the one it replaces, so repeated
            // redraws do not pile up old items.
            grdVendas->setItem(r, c, item);
        }
    }
    grdVendas->resizeColumnsToContents();
    grdVendas->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
    lblQuantidade->setText(QStringLiteral("Registros: %1").arg(linhas.size()));
    lblTotal->setText(QStringLiteral("Total: ") + br.toString(FConsole->Total(), 'f', 2));
    lblVazio->setVisible(linhas.isEmpty());
    // No layout sizes the label, so it is fitted to the viewport at each redraw to keep its text
    // centred.
    lblVazio->setGeometry(grdVendas->viewport()->rect());
    // With no current row nothing is selected. Otherwise the row in Atual is selected again, so
    // the user keeps the same position after an action such as printing.
    if (FConsole->Linha()) grdVendas->selectRow(FConsole->Atual);
    LinhaMudou();
}

// Runs when the user moves to another row and at the end of Mostra. The row pointer may be null,
// as with an empty result, and the key and reason fields are then cleared so they do not show data
// of an earlier row.
void TfrmConsVendaSAT::LinhaMudou() {
    const TLinhaConsVenda* l = FConsole->Linha();
    const THabilitacaoConsVenda h = TConsVendaSAT::Habilitacao(l);
    btnCancelar->setEnabled(h.cancelar);
    btnVisualizar->setEnabled(h.visualizar);
    btnImprimir->setEnabled(h.imprimir);
    if (FConsole->ModoNFCe) {
        btnRegularizar->setEnabled(h.regularizar);
        btnAutorizar->setEnabled(h.autorizar);
    }
    // The edit entry is found by its position at the end of the menu, not by its name.
    pmGrade->actions().last()->setEnabled(h.editar);
    edtChaveAcesso->setText(l ? l->chave_acesso : QString());
    edtChaveCancelamento->setText(l ? l->chave_cancelamento : QString());
    const QString motivo = l ? l->motivo : QString();
    // The reason without its empty lines.
    QStringList linhas;
    // Runs of line breaks count as one separator, and lines of spaces alone are dropped. The text
    // "A\r\n\r\n  B " splits into "A" and "  B ", and the field shows A and B on two lines.
    for (const QString& t : motivo.split(QRegularExpression(QStringLiteral("[\\r\\n]+")), Qt::SkipEmptyParts))
        if (!t.trimmed().isEmpty()) linhas << t.trimmed();
    edtMotivoErro->setPlainText(linhas.join(QLatin1Char('\n')));
}

// Common frame for the window's actions. EAbort ends an action without a message, while other
// Exception errors are shown to the user; in both cases the method carries on to the redraw. With
// aPesquisaDepois the rows are searched again instead of just redrawn, even when the action
// failed.
void TfrmConsVendaSAT::Executa(const std::function<void()>& acao, bool aPesquisaDepois) {
    try {
        acao();
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        Dialog::Sistema::TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    // Pesquisar already ends in Mostra, hence the return after it. If the search fails, its error
    // is shown and the code falls through to draw the rows FConsole holds.
    if (aPesquisaDepois) {
        try {
            Pesquisar();
            return;
        } catch (const Exception& e) {
            Dialog::Sistema::TDialog::Danger(QStringLiteral("ERRO"), e.message());
        }
    }
    // Also reached after an error or an abort, so changes an action made to FConsole's rows before
    // it stopped still appear.
    Mostra();
}

}  // namespace zunfo
