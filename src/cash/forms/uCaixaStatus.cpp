/*
 * Lists the company's shifts in a period, shows the totals of the selected one and prints or
 * e-mails its statements. Rows of grdCaixas run parallel to qryCaixasData: selecting a row reloads
 * qrCaixa and qrTotalizador, and the commands start from that row through IdCaixaAtual. Grouped
 * totals use the marks in the hidden first column instead. Reports follow one path, in which a
 * Prepara function fills a TRelatorio and EnviaRelatorio previews or prints it.
 * doExtratosFechamento serves a closing without the console: it asks through
 * TfrmExtratosFechamento which statements to issue, then may send the automatic e-mail.
 */
#include "cash/forms/uCaixaStatus.h"

#include "cash/forms/uVisualizacaoCaixa.h"
#include "cash/uEmailCaixa.h"
#include "cash/uImpressaoCaixa.h"
#include "cash/uRelatoriosCaixa.h"
#include "core/uTaxaServico.h"
#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uConfigIni.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "fiscal/base/uZOReMailSmtp.h"
#include "platform/report/uRelatorio.h"
#include "ui/uAberturaTela.h"
#include "ui/uFormHelpers.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QShowEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace zunfo::caixa {

using Classe::Dialog::Message::TDialogMessage;
using Dialog::Sistema::TDialog;

namespace {

// An absent or null value converts to 0, so a missing total appears as zero and not as a blank.
QString dinheiro(const QVariant& v) { return Relatorio::Formatar(v.toDouble(), QStringLiteral("##,##0.00")); }

// Trimming makes a setting of blanks count as no address. Both senders test the result for empty
// before they do any work.
QString enderecoFechamento() {
    return TConfigIni::LeString(QStringLiteral("GERAL"), QStringLiteral("EMAIL_FECHAMENTO_CAIXA"), QString()).trimmed();
}

// The closing's e-mail: the statement's PDF named by aData, through the mail settings.
void enviaFechamento(int aIdCaixa, int aIdEmpresa, const QDate& aData, const QString& aEndereco) {
    // The export comes first because its result is handed to the send as the attachment. An
    // exception here means no mail is attempted; the callers catch it and show the message.
    const QString pdf = doExportaExtratoPdf(aIdCaixa, aIdEmpresa, aData);
    TZOReMailSmtp mail;
    doConfiguraEmail(mail);
    doEnviaEmailFechamento(mail, aIdCaixa, aIdEmpresa, aEndereco, pdf);
}

// Serves two callers. The console passes the amounts stored with the shift, while a closing passes
// the ones just counted. That is why the amounts, the note and the user are parameters, and the
// map supplies only the opening and the terminal. With an empty map those three fields stay blank
// and the slip is still issued.
void valoresInformados(const QString& aTitulo, const QVariantMap& c, const TValoresInformados& v, const QString& aObservacao,
                       const QString& aUsuario, bool aPreview, const QString& aImpressora) {
    TImpressaoCaixa d;
    d.Titulo = aTitulo;
    d.Usuario = aUsuario;
    d.DataHora = Clock::Now();
    d.Observacoes = aObservacao;
    d.Valores = v;
    d.DataAbertura = c.value(QStringLiteral("data_abertura")).toDate();
    d.HoraAbertura = c.value(QStringLiteral("hora_abertura")).toTime();
    d.Terminal = c.value(QStringLiteral("terminal")).toString();
    Relatorio::TRelatorio r;
    PreparaImpressaoCaixa(r, d);
    EnviaRelatorio(r, aPreview, aImpressora);
}

// The credit card sits in the column with the plain name, valor_informado_cartao; only the debit
// card's column has a suffix. A column that is absent from the map reads as 0.
TValoresInformados informadosDe(const QVariantMap& c) {
    TValoresInformados v;
    v.Dinheiro = c.value(QStringLiteral("valor_informado_dinheiro")).toDouble();
    v.CartaoCredito = c.value(QStringLiteral("valor_informado_cartao")).toDouble();
    v.CartaoDebito = c.value(QStringLiteral("valor_informado_cartao_debito")).toDouble();
    v.Cheque = c.value(QStringLiteral("valor_informado_cheque")).toDouble();
    v.Pix = c.value(QStringLiteral("valor_informado_pix")).toDouble();
    v.Outros = c.value(QStringLiteral("valor_informado_outros")).toDouble();
    return v;
}

const QString kSemDados = QStringLiteral("Não existem dados para exibir neste relatório !");

// The payment-method statement of a shift: printed (or previewed) on the cash printer.
void extratoFormaPagamento(int aIdCaixa, bool aPreview, const QString& aImpressora) {
    Relatorio::TRelatorio r;
    // A false result means there is nothing to print, so the user is warned and no empty report
    // reaches the printer.
    if (!PreparaExtratoFormaPagamento(r, aIdCaixa, DadosSessao().iEmp)) {
        TDialog::Warning(QStringLiteral("ALERTA"), kSemDados);
        return;
    }
    EnviaRelatorio(r, aPreview, aImpressora);
}

// The products statement is always previewed.
void extratoProdutos(int aIdCaixa, const QString& aImpressora) {
    Relatorio::TRelatorio r;
    if (!PreparaExtratoProdutosVendidos(r, aIdCaixa, DadosSessao().iEmp)) {
        TDialog::Warning(QStringLiteral("ALERTA"), kSemDados);
        return;
    }
    EnviaRelatorio(r, true, aImpressora);
}

// The next button of a grid of commands, filled row by row.
QPushButton* botaoEmGrade(QGridLayout* grade, QWidget* pai, int& n, int colunas, int altura, const char* nome, const char* texto) {
    // The counter is taken by reference and advanced here, so the order of the calls is the order
    // on screen. With 4 columns, the sixth button has n = 5 and lands in row 1, column 1.
    auto* b = new QPushButton(QString::fromUtf8(texto), pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setMinimumHeight(altura);
    grade->addWidget(b, n / colunas, n % colunas);
    ++n;
    return b;
}

}  // namespace

// Only collects choices and prints nothing itself: after exec, doExtratosFechamento reads the
// check boxes. All of them start checked, so confirming at once issues the four statements with
// preview.
TfrmExtratosFechamento::TfrmExtratosFechamento(QWidget* owner) : ui::TfrmModelo(owner) {
    setObjectName(QStringLiteral("frmExtratosFechamento"));
    setWindowTitle(QStringLiteral("Extratos de Fechamento de Caixa"));
    auto* lay = new QVBoxLayout(pnPrincipal);
    lay->setContentsMargins(12, 12, 12, 12);
    auto* grupo = new QGroupBox(QStringLiteral("Selecione o Extrato Desejado"), pnPrincipal);
    auto* lg = new QVBoxLayout(grupo);
    // Texts go through fromUtf8 because they hold accented letters; the object names are plain
    // ASCII.
    const auto marca = [&](QWidget* pai, const char* nome, const char* texto) {
        auto* c = new QCheckBox(QString::fromUtf8(texto), pai);
        c->setObjectName(QString::fromLatin1(nome));
        c->setChecked(true);
        c->setMinimumHeight(36);
        return c;
    };
    ckbExtratoCompleto = marca(grupo, "ckbExtratoCompleto", "Extrato Completo (Caixa Atual)");
    ckbExtratoFormasPagamento = marca(grupo, "ckbExtratoFormasPagamento", "Extrato das Formas de Pagamento");
    ckbExtratoValoresInformados = marca(grupo, "ckbExtratoValoresInformados", "Extrato com Valores Informados");
    ckbExtratoProdutosVendidos = marca(grupo, "ckbExtratoProdutosVendidos", "Extrato com Produtos Vendidos");
    for (QCheckBox* c : {ckbExtratoCompleto, ckbExtratoFormasPagamento, ckbExtratoValoresInformados, ckbExtratoProdutosVendidos})
        lg->addWidget(c);
    lay->addWidget(grupo);
    // Kept outside the group because it is not a statement but the way the chosen ones are
    // delivered.
    ckbPreVisualizar = marca(pnPrincipal, "ckbPreVisualizar", "Pré-visualizar em tela");
    lay->addWidget(ckbPreVisualizar);
    btnFechar = CriaBotao(QStringLiteral("btnFechar"), QStringLiteral("Fechar [ESC]"), QString());
    btnOK = CriaBotao(QStringLiteral("btnOK"), QStringLiteral("OK [ENTER]"), QString());
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    resize(460, 340);
}

// The keys click the buttons instead of closing the dialog directly, so keyboard and mouse take
// the same path. Key_Return is the main key and Key_Enter the keypad's. Returning early keeps the
// base class from handling the same key again.
void TfrmExtratosFechamento::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        btnOK->click();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        btnFechar->click();
        return;
    }
    ui::TfrmModelo::keyPressEvent(e);
}

// Builds the whole console, connects it and loads the current month before returning. The first
// load calls the same methods as a click does, so the grids, the labels and
// btnImprimirValoresInformados must exist by then.
TfrmCaixaStatus::TfrmCaixaStatus(QWidget* sender, bool aAcessoInterno) : ui::TfrmModelo(sender) {
    setObjectName(QStringLiteral("frmCaixaStatus"));
    setWindowTitle(QStringLiteral("Caixa - Status"));
    // Checked before any control is built. A caller that passes aAcessoInterno takes over the
    // decision, and the session's right is then not consulted.
    if (!aAcessoInterno) TServicosMenu::VerificaPermissaoAcesso(DadosSessao().bAcessoCaixa);
    InstalaVisualizacaoCaixa();

    auto* lay = new QVBoxLayout(pnPrincipal);
    lay->setContentsMargins(10, 8, 10, 8);
    auto* periodo = new QHBoxLayout;
    dtpDataInicial = new QDateEdit(pnPrincipal);
    dtpDataInicial->setObjectName(QStringLiteral("dtpDataInicial"));
    dtpHoraInicial = new QTimeEdit(pnPrincipal);
    dtpHoraInicial->setObjectName(QStringLiteral("dtpHoraInicial"));
    dtpDataFinal = new QDateEdit(pnPrincipal);
    dtpDataFinal->setObjectName(QStringLiteral("dtpDataFinal"));
    dtpHoraFinal = new QTimeEdit(pnPrincipal);
    dtpHoraFinal->setObjectName(QStringLiteral("dtpHoraFinal"));
    for (QDateEdit* d : {dtpDataInicial, dtpDataFinal}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    for (QTimeEdit* t : {dtpHoraInicial, dtpHoraFinal}) t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    btnFiltrar = new QPushButton(QStringLiteral("Filtrar Registro de Caixas"), pnPrincipal);
    btnFiltrar->setObjectName(QStringLiteral("btnFiltrar"));
    periodo->addWidget(new QLabel(QStringLiteral("De:"), pnPrincipal));
    periodo->addWidget(dtpDataInicial);
    periodo->addWidget(dtpHoraInicial);
    periodo->addWidget(new QLabel(QStringLiteral("Até:"), pnPrincipal));
    periodo->addWidget(dtpDataFinal);
    periodo->addWidget(dtpHoraFinal);
    periodo->addWidget(btnFiltrar);
    periodo->addStretch();
    // The list's type is spelled out because date editors, time editors and a button have no
    // common type that the loop could deduce.
    for (QWidget* w : std::initializer_list<QWidget*>{dtpDataInicial, dtpHoraInicial, dtpDataFinal, dtpHoraFinal, btnFiltrar})
        w->setMinimumHeight(38);
    lay->addLayout(periodo);

    auto* corpo = new QHBoxLayout;
    grdCaixas = new QTableWidget(0, 6, pnPrincipal);
    grdCaixas->setObjectName(QStringLiteral("grdCaixas"));
    grdCaixas->setHorizontalHeaderLabels({QStringLiteral("[X]"), QStringLiteral("#Id"), QStringLiteral("Abertura"),
                                          QStringLiteral("Fechamento"), QStringLiteral("Usuário"), QStringLiteral("Status")});
    // Column 0 holds the mark for grouping as the text "1" or "0". It starts hidden and
    // btnAgruparCaixas shows or hides it, so in normal use a click only selects a shift.
    grdCaixas->setColumnHidden(0, true);
    grdCaixas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCaixas->setSelectionMode(QAbstractItemView::SingleSelection);
    // Direct editing is off, so the marks change only through the click handlers below and stay
    // "0" or "1", the texts that ToCaixasSelecionados compares.
    grdCaixas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCaixas->verticalHeader()->setVisible(false);
    grdCaixas->verticalHeader()->setDefaultSectionSize(34);
    grdCaixas->horizontalHeader()->setStretchLastSection(true);
    corpo->addWidget(grdCaixas, 3);
    auto* direita = new QVBoxLayout;
    lblResumo = new QLabel(pnPrincipal);
    lblResumo->setObjectName(QStringLiteral("lblResumo"));
    lblResumo->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lblResumo->setTextFormat(Qt::RichText);
    direita->addWidget(lblResumo, 2);
    grdFormas = new QTableWidget(0, 2, pnPrincipal);
    grdFormas->setObjectName(QStringLiteral("grdFormas"));
    grdFormas->setHorizontalHeaderLabels({QStringLiteral("Forma de Pagamento"), QStringLiteral("Valor")});
    grdFormas->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdFormas->verticalHeader()->setVisible(false);
    grdFormas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    direita->addWidget(grdFormas, 1);
    corpo->addLayout(direita, 2);
    lay->addLayout(corpo, 1);

    // The console's many commands sit in two rows under the lists, so none is cut at 1024 px.
    auto* comandos = new QGridLayout;
    int n = 0;
    // n is captured by reference and shared by the calls that follow. Seven buttons in 4 columns
    // give rows of four and three; a ninth button would start a third row.
    const auto botao = [&](const char* nome, const char* texto) { return botaoEmGrade(comandos, pnPrincipal, n, 4, 40, nome, texto); };
    btnImprimirResumo = botao("btnImprimirResumo", "Imprimir Resumo de Caixa");
    btnTotalizadorFormaPagamento = botao("btnTotalizadorFormaPagamento", "Totalizador p/Forma de Pagamento");
    btnProdutosVendidos = botao("btnProdutosVendidos", "Produtos Vendidos");
    btnImprimirValoresInformados = botao("btnImprimirValoresInformados", "Imprimir Valores Informados no Fechamento");
    btnAgruparCaixas = botao("btnAgruparCaixas", "Agrupar Caixas");
    btnTotaisAgrupados = botao("btnTotaisAgrupados", "Totais Agrupados");
    btnEnviarEmail = botao("btnEnviarEmail", "Enviar Fechamento por E-mail Configurado");
    lay->addLayout(comandos);

    // The shift's reports, under their own heading.
    auto* grupoRelatorios = new QGroupBox(QStringLiteral("Relatórios do Caixa"), pnPrincipal);
    auto* relatorios = new QGridLayout(grupoRelatorios);
    relatorios->setContentsMargins(6, 4, 6, 4);
    int r = 0;
    // Makes the action that opens one report and records it by report in acoesRelatorios. The
    // inner lambdas copy rel, because the parameter is gone by the time the action fires. The body
    // runs inside ExecutaManipulador, as the other handlers of this form do.
    const auto acao = [this](QObject* pai, const char* nome, const char* texto, TRelatorioTurno rel) {
        auto* a = new QAction(QString::fromUtf8(texto), pai);
        a->setObjectName(QString::fromLatin1(nome));
        connect(a, &QAction::triggered, this, [this, rel] {
            ui::ExecutaManipulador([this, rel] {
                // Supplies and withdrawals take the route that asks for a preview explicitly; the
                // rest use the default of AbreRelatorio.
                if (rel == TRelatorioTurno::Suprimentos || rel == TRelatorioTurno::Retiradas)
                    abreRepRetiradaSuprimento(rel);
                else
                    AbreRelatorio(rel);
            });
        });
        acoesRelatorios.insert(rel, a);
        return a;
    };
    const auto botaoRelatorio = [&](const char* nome, const char* texto) {
        return botaoEmGrade(relatorios, grupoRelatorios, r, 5, 36, nome, texto);
    };
    // Pairs a button with an action that is its child and has the same name. The click only
    // triggers the action, so the report opens the same way from either one.
    const auto simples = [&](const char* nome, const char* texto, TRelatorioTurno rel) {
        QPushButton* b = botaoRelatorio(nome, texto);
        QAction* a = acao(b, nome, texto, rel);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        return b;
    };
    simples("btnDescontoItens", "Desconto nos Itens", TRelatorioTurno::DescontoItens);
    simples("btnDescontoVendas", "Desconto de Vendas", TRelatorioTurno::DescontoVendas);
    simples("btnVendasCanceladas", "Vendas Canceladas", TRelatorioTurno::VendasCanceladas);
    simples("btnProdutosCancelados", "Cancelamentos de Produtos", TRelatorioTurno::ProdutosCancelados);
    simples("btnLucroVenda", "Lucro de Venda", TRelatorioTurno::LucroVenda);
    simples("btnVendasCrediario", "Vendas no Crediário", TRelatorioTurno::VendasCrediario);
    simples("btnCFe", "CFE (Cupom Fiscal)", TRelatorioTurno::CFe);
    simples("btnAcrescimos", "Resumo de delivery e taxa de serviço", TRelatorioTurno::Acrescimos);
    simples("btnSuprimentos", "Suprimentos (+)", TRelatorioTurno::Suprimentos);
    // Tenth in this grid of 5 columns, so r = 9 puts it at the end of the second row. A left click
    // opens the withdrawals report directly and a right click offers the menu.
    QPushButton* sangria = botaoRelatorio("btnSangria", " Sangria (-)");
    auto* menuSangria = new QMenu(sangria);
    // Must precede the connect below: acao puts the action into acoesRelatorios, and looking it up
    // earlier would give a null pointer and a button that does nothing.
    menuSangria->addAction(acao(menuSangria, "actRetiradas", "Retiradas / Sangrias", TRelatorioTurno::Retiradas));
    connect(sangria, &QPushButton::clicked, acoesRelatorios.value(TRelatorioTurno::Retiradas), &QAction::trigger);
    // Qt emits customContextMenuRequested only under this policy.
    sangria->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal reports the point in the button's own coordinates, while popup expects screen
    // coordinates, hence mapToGlobal.
    connect(sangria, &QWidget::customContextMenuRequested, menuSangria,
            [sangria, menuSangria](const QPoint& p) { menuSangria->popup(sangria->mapToGlobal(p)); });
    // A button with a menu set opens it when pressed, so these need no click handler; the work is
    // done by the actions added to the menu.
    const auto comMenu = [&](const char* nome, const char* texto) {
        QPushButton* b = botaoRelatorio(nome, texto);
        b->setMenu(new QMenu(b));
        return b;
    };
    btnFechamentoTaxaServico = comMenu("btnFechamentoTaxaServico", "Fechamento Taxa de Serviço");
    btnFechamentoTaxaServico->menu()->addAction(
        acao(btnFechamentoTaxaServico, "actTaxaServicoPraca", "Taxa de Serviço por Praça", TRelatorioTurno::TaxaServicoPraca));
    btnFechamentoTaxaServico->menu()->addAction(acao(btnFechamentoTaxaServico, "actTaxaServicoAtendente",
                                                     "Taxa de Serviço por Atendente", TRelatorioTurno::TaxaServicoAtendente));
    btnFechamentoMotoboy = comMenu("btnFechamentoMotoboy", "Fechamento de Delivery por Motoboy");
    btnFechamentoMotoboy->menu()->addAction(
        acao(btnFechamentoMotoboy, "actFechamentoSimples", "Fechamento Simples", TRelatorioTurno::FechamentoMotoboy));
    // Made without acao because it opens a separate form and not a TRelatorioTurno report, so it
    // has no entry in acoesRelatorios.
    actFechamentoAvancado = btnFechamentoMotoboy->menu()->addAction(QStringLiteral("Fechamento Avançado"));
    actFechamentoAvancado->setObjectName(QStringLiteral("actFechamentoAvancado"));
    connect(actFechamentoAvancado, &QAction::triggered, this,
            [this] { ui::ExecutaManipulador([this] { AbreFechamentoAvancado(); }); });
    btnDetalhamentoVendas = comMenu("btnDetalhamentoVendas", "Detalhamento de vendas");
    btnDetalhamentoVendas->menu()->addAction(
        acao(btnDetalhamentoVendas, "actDetalhamentoDelivery", "Delivery", TRelatorioTurno::DetalhamentoDelivery));
    btnDetalhamentoVendas->menu()->addAction(acao(btnDetalhamentoVendas, "actDetalhamentoRetirada",
                                                  "Delivery (retirada balcão)", TRelatorioTurno::DetalhamentoRetirada));
    btnDetalhamentoVendas->menu()->addAction(
        acao(btnDetalhamentoVendas, "actDetalhamentoGeral", "Geral", TRelatorioTurno::DetalhamentoGeral));
    // The pointer is kept because showEvent decides whether this button is visible.
    btnVendasIntegracao = simples("btnVendasIntegracao", "Vendas Integração Delivery", TRelatorioTurno::VendasIntegracao);
    lay->addWidget(grupoRelatorios);
    pnBotoes->hide();
    connect(btnFiltrar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { FiltraCaixaData(); }); });
    // With the mark column visible, a click anywhere in the row flips its mark, "0" to "1" or
    // back. The row is selected in either case, so the totals follow the last row clicked. The
    // test for an item guards against a cell that was never filled.
    connect(grdCaixas, &QTableWidget::cellClicked, this, [this](int linha, int) {
        if (!grdCaixas->isColumnHidden(0) && grdCaixas->item(linha, 0))
            grdCaixas->item(linha, 0)->setText(grdCaixas->item(linha, 0)->text() == QLatin1String("1") ? QStringLiteral("0")
                                                                                                   : QStringLiteral("1"));
        ui::ExecutaManipulador([this, linha] { selecionaLinha(linha); });
    });
    // A click on the first heading marks or clears all rows by flipping one flag, without looking
    // at the single marks. With the flag false and two of five rows marked by hand, the first
    // click marks all five and the next one clears them.
    connect(grdCaixas->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        if (coluna != 0) return;
        FCaixasSelecionados = !FCaixasSelecionados;
        for (int i = 0; i < grdCaixas->rowCount(); ++i)
            if (grdCaixas->item(i, 0)) grdCaixas->item(i, 0)->setText(FCaixasSelecionados ? QStringLiteral("1") : QStringLiteral("0"));
    });
    // Only visibility changes; the marks stay in the cells while the column is hidden.
    connect(btnAgruparCaixas, &QPushButton::clicked, this, [this] { grdCaixas->setColumnHidden(0, !grdCaixas->isColumnHidden(0)); });
    connect(btnTotaisAgrupados, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { ImprimeTotaisAgrupados(); }); });
    connect(btnImprimirResumo, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { ImprimeResumo(true); }); });
    connect(btnImprimirValoresInformados, &QPushButton::clicked, this,
            [this] { ui::ExecutaManipulador([this] { ImprimeValoresInformados(); }); });
    connect(btnEnviarEmail, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { EnviaEmail(); }); });
    connect(btnTotalizadorFormaPagamento, &QPushButton::clicked, this,
            [this] { ui::ExecutaManipulador([this] { doGerarExtratoFormaPagamento(true); }); });
    connect(btnProdutosVendidos, &QPushButton::clicked, this,
            [this] { ui::ExecutaManipulador([this] { doGerarExtratoProdutoVendidos(true); }); });
    resize(1010, 720);

    // The editors must be set before FiltraCaixaData, which reads the period from them. Opened on
    // 17 May, the console lists from 1 May 00:00:00 to 17 May 23:59:59. The final time is given in
    // full because midnight would leave out the current day.
    TDialogMessage::ShowWaitMessage(QStringLiteral("Carregando dados ..."), [this] {
        const QDate hoje = Clock::Now().date();
        dtpDataInicial->setDate(QDate(hoje.year(), hoje.month(), 1));
        dtpHoraInicial->setTime(QTime(0, 0, 0));
        dtpDataFinal->setDate(hoje);
        dtpHoraFinal->setTime(QTime(23, 59, 59));
        FiltraCaixaData();
    });
    sCamImpCaixa = CaminhoImpressoraCaixaAvisado();
}

// Reloads the list for the chosen period and selects its last row. The old totals are dropped
// first, so nothing from a previous selection is shown as current. Rows are written in the order
// of qryCaixasData, and IdCaixaAtual and ToCaixasSelecionados depend on that match: sorting the
// grid by itself would pair rows with the wrong shifts.
void TfrmCaixaStatus::FiltraCaixaData() {
    qrCaixa.clear();
    qrTotalizador.clear();
    qryCaixasData = TCaixaStatus::doListaCaixas(DadosSessao().iEmp, QDateTime(dtpDataInicial->date(), dtpHoraInicial->time()),
                                                QDateTime(dtpDataFinal->date(), dtpHoraFinal->time()));
    grdCaixas->setRowCount(static_cast<int>(qryCaixasData.size()));
    for (int i = 0; i < qryCaixasData.size(); ++i) {
        const TCaixaLista& c = qryCaixasData[i];
        // The order follows the column headings, starting with the mark, so a new filter leaves
        // all shifts unmarked.
        const QStringList celulas = {QStringLiteral("0"), QString::number(c.IdCaixa), c.Abertura, c.Fechamento, c.Usuario,
                                     c.DescSituacao};
        for (int k = 0; k < celulas.size(); ++k) {
            auto* item = new QTableWidgetItem(celulas[k]);
            if (c.Situacao == 4) item->setForeground(QColor(0xC0, 0x1F, 0x1F));  // open shifts in red
            // The table takes ownership of the item and deletes the one it replaces, so repeated
            // filtering does not leak.
            grdCaixas->setItem(i, k, item);
        }
    }
    if (qryCaixasData.isEmpty()) {
        // qrCaixa was cleared above, so this empties the summary label.
        mostraResumo();
        return;
    }
    selecionaLinha(static_cast<int>(qryCaixasData.size()) - 1);
}

// Gives 0 when no row is current or the row lies outside the list. Callers take 0 as no shift
// selected and start no report.
int TfrmCaixaStatus::IdCaixaAtual() const {
    const int linha = grdCaixas->currentRow();
    return linha >= 0 && linha < qryCaixasData.size() ? qryCaixasData[linha].IdCaixa : 0;
}

// The order matters: doTotalizaFormasPagamento reads the situation from qrCaixa, which
// doTotalizaCaixa has just loaded. Reversed, the button for the counted amounts would follow the
// shift selected before.
void TfrmCaixaStatus::selecionaLinha(int linha) {
    // Column 1 is used because column 0 may be hidden; the current cell also sets the row that
    // IdCaixaAtual reads.
    grdCaixas->setCurrentCell(linha, 1);
    grdCaixas->selectRow(linha);
    doTotalizaCaixa();
    doTotalizaFormasPagamento();
}

void TfrmCaixaStatus::doTotalizaCaixa() {
    const int id = IdCaixaAtual();
    qrCaixa = id > 0 ? TCaixaStatus::doTotalizaCaixa(id, DadosSessao().iEmp) : QVariantMap();
    mostraResumo();
}

void TfrmCaixaStatus::doTotalizaFormasPagamento() {
    const int id = IdCaixaAtual();
    qrTotalizador = id > 0 ? TCaixaStatus::doTotalizaFormasPagamento(id, DadosSessao().iEmp) : QList<TTotalFormaPagamento>();
    grdFormas->setRowCount(static_cast<int>(qrTotalizador.size()));
    for (int i = 0; i < qrTotalizador.size(); ++i) {
        grdFormas->setItem(i, 0, new QTableWidgetItem(qrTotalizador[i].FormaPagamento));
        auto* v = new QTableWidgetItem(dinheiro(qrTotalizador[i].Valor));
        v->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdFormas->setItem(i, 1, v);
    }
    // The counted amounts can be printed only when id_situacao is 1; an open shift, listed with 4,
    // has the button disabled. ImprimeValoresInformados repeats the test, so the two conditions
    // must change together.
    if (id > 0) btnImprimirValoresInformados->setEnabled(qrCaixa.value(QStringLiteral("id_situacao")).toInt() == 1);
}

// Builds the summary as an HTML table from the totals already in qrCaixa, without a query. To add
// a line, add a pair of label and field name; a name that is not in the map shows zero instead of
// failing.
void TfrmCaixaStatus::mostraResumo() {
    if (qrCaixa.isEmpty()) {
        lblResumo->clear();
        return;
    }
    struct Linha {
        const char* rotulo;
        const char* campo;
    };
    QString html = QStringLiteral("<table cellspacing='2' width='100%'>");
    for (const Linha& l : {Linha{"CAIXA INICIAL", "valor_inicial"}, Linha{"VENDAS MESA", "total_mesa"},
                           Linha{"VENDAS DELIVERY", "total_delivery"}, Linha{"VENDAS RETIRADA", "total_retirada_delivery"},
                           Linha{"VENDAS BALCAO", "total_balcao"}, Linha{"VENDAS COMANDA", "total_comanda"},
                           Linha{"VENDAS PDV", "total_pdv"}, Linha{"TOTAL DE VENDAS", "total_geral"},
                           Linha{"DESCONTOS", "total_descontos"}, Linha{"RETIRADA", "total_retirada"},
                           Linha{"SUPRIMENTO", "total_suprimento"}, Linha{"SALDO EM DINHEIRO", "saldo_dinheiro"},
                           Linha{"SALDO TOTAL SISTEMA", "saldo"}, Linha{"SALDO INFORMADO", "total_informado"},
                           Linha{"DIF. (Informado - Sistema)", "diferenca"}})
        html += QStringLiteral("<tr><td>%1</td><td align='right'>%2</td></tr>")
                    .arg(QString::fromUtf8(l.rotulo).toHtmlEscaped(), dinheiro(qrCaixa.value(QString::fromLatin1(l.campo))));
    html += QStringLiteral("</table>");
    lblResumo->setText(html);
}

// Prints from the shift's id and not from qrCaixa, so the statement is prepared afresh even when
// the summary on screen is older.
void TfrmCaixaStatus::ImprimeResumo(bool aPreview) {
    const int id = IdCaixaAtual();
    if (id <= 0) return;
    Relatorio::TRelatorio r;
    PreparaExtratoCaixa(r, id, DadosSessao().iEmp, RazaoSocialEmpresa(DadosSessao().iEmp));
    EnviaRelatorio(r, aPreview, sCamImpCaixa);
}

void TfrmCaixaStatus::ImprimeValoresInformados() {
    // qrCaixa belongs to the current row because selecionaLinha loads them together, so the
    // amounts can be taken from memory.
    if (IdCaixaAtual() <= 0 || qrCaixa.value(QStringLiteral("id_situacao")).toInt() != 1) return;
    valoresInformados(QStringLiteral("VALORES INFORMADOS NO FECHAMENTO"), qrCaixa, informadosDe(qrCaixa),
                      qrCaixa.value(QStringLiteral("observacao")).toString(),
                      qrCaixa.value(QStringLiteral("nome_usuario")).toString(), true, sCamImpCaixa);
}

void TfrmCaixaStatus::doGerarExtratoFormaPagamento(bool aPreview) {
    if (IdCaixaAtual() > 0) extratoFormaPagamento(IdCaixaAtual(), aPreview, sCamImpCaixa);
}

// The parameter is unnamed because it has no effect: extratoProdutos takes no preview choice.
void TfrmCaixaStatus::doGerarExtratoProdutoVendidos(bool) {
    if (IdCaixaAtual() > 0) extratoProdutos(IdCaixaAtual(), sCamImpCaixa);
}

// Turns marked rows into shift ids by position. With ids 41, 42 and 43 marked "1", "0" and "1",
// the result is 41 and 43. The loop stops at the shorter of grid and list, so a row without a
// counterpart is never read.
QList<int> TfrmCaixaStatus::ToCaixasSelecionados() const {
    QList<int> r;
    for (int i = 0; i < grdCaixas->rowCount() && i < qryCaixasData.size(); ++i)
        if (grdCaixas->item(i, 0) && grdCaixas->item(i, 0)->text() == QLatin1String("1")) r << qryCaixasData[i].IdCaixa;
    return r;
}

void TfrmCaixaStatus::ImprimeTotaisAgrupados() {
    try {
        // The service fee fraction is read once and given to both the calculation and the report,
        // so the printed rate is the one the totals were worked out with.
        const double fracao = TdmTaxaServico::ToTaxaServico();
        TTotaisAgrupados t;
        // A false result ends the command without a message from here.
        if (!TRelatoriosCaixa::doTotaisAgrupados(ToCaixasSelecionados(), DadosSessao().iEmp, fracao, t)) return;
        Relatorio::TRelatorio r;
        PreparaTotaisAgrupados(r, t, RazaoSocialEmpresa(DadosSessao().iEmp), fracao);
        EnviaRelatorio(r, true, sCamImpCaixa);
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

// Common path of the shift reports: no selection does nothing, no data gives the warning worded
// for that report, otherwise it is previewed or printed.
void TfrmCaixaStatus::AbreRelatorio(TRelatorioTurno aRelatorio, bool aPreview) {
    const int id = IdCaixaAtual();
    if (id <= 0) return;
    Relatorio::TRelatorio r;
    if (!PreparaRelatorioTurno(r, aRelatorio, id, DadosSessao().iEmp)) {
        TDialog::Warning(QStringLiteral("ALERTA"), MensagemSemDados(aRelatorio));
        return;
    }
    EnviaRelatorio(r, aPreview, sCamImpCaixa);
}

void TfrmCaixaStatus::abreRepRetiradaSuprimento(TRelatorioTurno aRelatorio) {
    // Any other report is ignored, so this entry serves only the two movement reports even if
    // called with a wrong value.
    if (aRelatorio != TRelatorioTurno::Suprimentos && aRelatorio != TRelatorioTurno::Retiradas) return;
    AbreRelatorio(aRelatorio, true);
}

void TfrmCaixaStatus::AbreFechamentoAvancado() { ui::AbreTela(QStringLiteral("TfrmDetalhamentoMotoboy"), this); }

// The setting is read again whenever the window is shown, so a change takes effect without
// building the console anew. It comes before the base call so that the button is already right
// when the window appears.
void TfrmCaixaStatus::showEvent(QShowEvent* e) {
    btnVendasIntegracao->setVisible(
        TConfigIni::LeBoolean(QStringLiteral("INTEGRACAO_DELIVERY"), QStringLiteral("ATIVA_MONITOR_INTEGRACAO"), false));
    ui::TfrmModelo::showEvent(e);
}

void TfrmCaixaStatus::EnviaEmail() {
    if (qryCaixasData.isEmpty()) {
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Não existem caixas !"));
        return;
    }
    // The address is checked before the PDF is made, and is reused in the success message so the
    // user sees where the mail went.
    const QString endereco = enderecoFechamento();
    if (endereco.isEmpty()) {
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Não existe e-mail configurado !"));
        return;
    }
    const int id = IdCaixaAtual();
    try {
        // The success message below relies on the lambda having finished when ShowWaitMessage
        // returns. Capturing by reference rests on the same condition, since id and endereco are
        // locals.
        TDialogMessage::ShowWaitMessage(QStringLiteral("Enviando e-mail ..."), [&] {
            enviaFechamento(id, DadosSessao().iEmp, qrCaixa.value(QStringLiteral("data_fechamento")).toDate(), endereco);
        });
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return;
    }
    TDialog::Success(QStringLiteral("SUCESSO"), QStringLiteral("E-mail enviado com sucesso !\r\nEndereço: ") + endereco);
}

// Runs after a closing, with the counted amounts still in the caller's hands. The choice of
// statements and the automatic e-mail are independent: cancelling the dialog skips the printing,
// but the mail still goes out if it is configured.
void doExtratosFechamento(QWidget* dono, int aIdCaixa, const TValoresInformados& aInformados, const QString& aObservacao,
                          const QString& aImpressora) {
    const int empresa = DadosSessao().iEmp;
    const QString usuario = DadosSessao().sUsuario;
    // Totals are read once and used for all that follows. An empty map means the shift gave no
    // totals, and then the statements that need them and the e-mail are skipped.
    const QVariantMap c = TCaixaStatus::doTotalizaCaixa(aIdCaixa, empresa);
    TfrmExtratosFechamento escolha(dono);
    if (escolha.exec() == QDialog::Accepted) {
        const bool preview = escolha.ckbPreVisualizar->isChecked();
        if (escolha.ckbExtratoCompleto->isChecked() && !c.isEmpty()) {
            Relatorio::TRelatorio r;
            PreparaExtratoCaixa(r, aIdCaixa, empresa, RazaoSocialEmpresa(empresa));
            EnviaRelatorio(r, preview, aImpressora);
        }
        if (escolha.ckbExtratoFormasPagamento->isChecked() && !c.isEmpty())
            extratoFormaPagamento(aIdCaixa, preview, aImpressora);
        // The only statement that does not test the map, because its amounts come from the
        // arguments.
        if (escolha.ckbExtratoValoresInformados->isChecked())
            valoresInformados(QStringLiteral("FECHAMENTO DE CAIXA"), c, aInformados, aObservacao, usuario, preview, aImpressora);
        // No preview choice is passed on: this statement appears on screen even when
        // ckbPreVisualizar is unchecked.
        if (escolha.ckbExtratoProdutosVendidos->isChecked() && !c.isEmpty()) extratoProdutos(aIdCaixa, aImpressora);
    }
    const QString endereco = enderecoFechamento();
    // Three conditions must hold for the automatic mail: totals for the shift, an address, and the
    // setting turned on, which counts as off when it is absent.
    if (c.isEmpty() || endereco.isEmpty() ||
        !TConfigIni::LeBoolean(QStringLiteral("GERAL"), QStringLiteral("ENVIAR_FECHAMENTO_AUTOMATICO"), false))
        return;
    // A mail failure is shown and goes no further, so it cannot make the caller treat the closing
    // as failed. EAbort alone is passed up.
    try {
        enviaFechamento(aIdCaixa, empresa, c.value(QStringLiteral("data_abertura")).toDate(), endereco);
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

}  // namespace zunfo::caixa
