/*
 * Builds a dialog over one TEnvioCFe object, FEnvio, which holds the month, year, document kind
 * and mail fields. The constructor fills the widgets from FEnvio, and LeCampos copies them back
 * before sending or computing. Changing the month, year or kind goes through MudaPeriodo, which
 * updates FEnvio first and then refills the document and CFOP grids from it. Both refill methods
 * catch Exception and show its message, so a failed query leaves the form open.
 */
#include "fiscal/nfce/forms/uFrmEnvioCFe.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uClock.h"
#include "fiscal/nfce/uDmNFCe.h"
#include "fiscal/nfe55/uDmNFe.h"
#include "fiscal/sat/uDmSAT.h"
#include "platform/report/uRelatorio.h"
#include "platform/forms/uVisualizaRelatorio.h"
#include "ui/uWidgetParts.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zunfo {

namespace {

// Brazilian grouping and decimal comma, always two places: 1234.5 becomes "1.234,50".
QString dinheiro(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// `larga`: the column that takes the spare width (the 44-digit key), -1 for the last one.
QTableWidget* grade(const QString& nome, const QStringList& colunas, const QString& corCabecalho = QString(), int larga = -1) {
    // The grid starts with no rows; the refill methods set the row count each time.
    auto* g = new QTableWidget(0, int(colunas.size()));
    g->setObjectName(nome);
    g->setHorizontalHeaderLabels(colunas);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setDefaultSectionSize(28);
    if (larga < 0) {
        g->horizontalHeader()->setStretchLastSection(true);
    } else {
        // The call without an index applies to all columns, so it must come first; reversed, it
        // would undo the stretch of `larga`.
        g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        g->horizontalHeader()->setSectionResizeMode(larga, QHeaderView::Stretch);
    }
    // Only the two CFOP grids pass a colour; with an empty string the header keeps the style it
    // inherits.
    if (!corCabecalho.isEmpty())
        g->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background:%1; color:white; font-weight:bold; }")
                                                 .arg(corCabecalho));
    return g;
}

// The table takes ownership of the item and deletes the one it replaces, so refilling a grid leaks
// nothing. `direita` is used for numbers.
void celula(QTableWidget* g, int r, int c, const QString& t, bool direita = false) {
    auto* i = new QTableWidgetItem(t);
    if (direita) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->setItem(r, c, i);
}

// Fills one document grid and its footer. The total adds up each listed row, whatever its
// situação: two documents of 10.00 and 5.50 give "Registros: 02    Total: 15,50".
void mostraDocumentos(QTableWidget* g, QLabel* rodape, const QList<TDocumentoMesCFe>& docs, bool nfe) {
    g->setRowCount(int(docs.size()));
    double total = 0;
    for (int r = 0; r < docs.size(); ++r) {
        const TDocumentoMesCFe& d = docs.at(r);
        // A running column index lets the NF-e grid insert its extra natureza column while the
        // later cells shift right by themselves.
        int c = 0;
        celula(g, r, c++, d.situacao);
        if (nfe) celula(g, r, c++, d.natureza);
        celula(g, r, c++, d.dataHora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        celula(g, r, c++, d.numero, true);
        celula(g, r, c++, d.chave);
        celula(g, r, c++, dinheiro(d.valor), true);
        total += d.valor;
    }
    // The count is padded to two digits with zeros; an empty list gets a sentence in place of a
    // zero total.
    rodape->setText(docs.isEmpty() ? QStringLiteral("Não existem dados")
                                   : QStringLiteral("Registros: %1    Total: %2").arg(docs.size(), 2, 10, QLatin1Char('0')).arg(dinheiro(total)));
}

}  // namespace

// FEnvio is built from the program's clock, not from the widgets, so its month, year and fields
// are ready before any control exists. The controls are created first, then filled, and connected
// last.
TfrmEnvioCFe::TfrmEnvioCFe(QWidget* parent) : ui::TfrmModelo(parent), FEnvio(Clock::Now().date()) {
    setObjectName(QStringLiteral("frmEnvioCFe"));
    setWindowTitle(QStringLiteral("Utilitário Fiscal"));
    auto* principal = new QVBoxLayout(pnPrincipal);
    auto* topo = new QHBoxLayout;
    auto* periodo = new QGroupBox(QStringLiteral("Mês de referência"), pnPrincipal);
    auto* lp = new QHBoxLayout(periodo);
    cbMes = new QComboBox(periodo);
    cbMes->setObjectName(QStringLiteral("cbMes"));
    const QStringList meses{QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"), QStringLiteral("Abril"),
                            QStringLiteral("Maio"), QStringLiteral("Junho"), QStringLiteral("Julho"), QStringLiteral("Agosto"),
                            QStringLiteral("Setembro"), QStringLiteral("Outubro"), QStringLiteral("Novembro"), QStringLiteral("Dezembro")};
    // Item i stands for month i + 1, "01 - Janeiro" being index 0; LeCampos and the initial
    // selection depend on this offset.
    for (int i = 0; i < 12; ++i) cbMes->addItem(QStringLiteral("%1 - %2").arg(i + 1, 2, 10, QLatin1Char('0')).arg(meses.at(i)));
    cbAno = new QComboBox(periodo);
    cbAno->setObjectName(QStringLiteral("cbAno"));
    // Added in the order of FEnvio.Anos, so a position in that list is also the index in the
    // combo.
    for (int a : FEnvio.Anos) cbAno->addItem(QString::number(a));
    for (QComboBox* c : {cbMes, cbAno}) {
        c->setMinimumHeight(34);
        lp->addWidget(c);
    }
    topo->addWidget(periodo);
    auto* tipo = new QGroupBox(QStringLiteral("Documento Fiscal"), pnPrincipal);
    tipo->setObjectName(QStringLiteral("rgDocumentoFiscal"));
    auto* lt = new QHBoxLayout(tipo);
    rgDocumentoFiscal = new QButtonGroup(tipo);
    // These ids are the values stored in FEnvio.Documento, so renumbering a button changes which
    // kind is read back and which one is checked on opening.
    for (const auto& [i, t] : {std::pair{0, "SAT CF-e"}, std::pair{1, "NFC-e"}, std::pair{2, "NF-e"}}) {
        auto* r = new QRadioButton(QString::fromUtf8(t), tipo);
        r->setMinimumHeight(30);
        rgDocumentoFiscal->addButton(r, i);
        lt->addWidget(r);
    }
    topo->addWidget(tipo);
    topo->addStretch();
    principal->addLayout(topo);

    auto* campos = new QGridLayout;
    // Creates a labelled line edit in the given grid row and returns it, so each member is
    // assigned where its label is written.
    const auto campo = [&](int linha, const QString& rotulo, const char* nome) {
        auto* e = new QLineEdit(pnPrincipal);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMinimumHeight(30);
        campos->addWidget(new QLabel(rotulo, pnPrincipal), linha, 0);
        campos->addWidget(e, linha, 1);
        return e;
    };
    edtDestinatario = campo(0, QStringLiteral("Destinatário (email)"), "edtDestinatario");
    edtCopia = campo(1, QStringLiteral("Cópia"), "edtCopia");
    edtAssunto = campo(2, QStringLiteral("Assunto"), "edtAssunto");
    campos->addWidget(new QLabel(QStringLiteral("Mensagem (opcional)"), pnPrincipal), 3, 0, Qt::AlignTop);
    mmMensagem = new QPlainTextEdit(pnPrincipal);
    mmMensagem->setObjectName(QStringLiteral("mmMensagem"));
    mmMensagem->setMaximumHeight(70);
    campos->addWidget(mmMensagem, 3, 1);
    principal->addLayout(campos);

    pgcDocumentos = new QTabWidget(pnPrincipal);
    pgcDocumentos->setObjectName(QStringLiteral("pgcDocumentos"));
    const QStringList colunas{QStringLiteral("Situação"), QStringLiteral("Data/Hora"), QStringLiteral("Nº do Cupom"),
                              QStringLiteral("Chave do Cupom"), QStringLiteral("Valor Total")};
    // `rodape` is a reference to the member pointer, so the label created here is the one the
    // refill later writes to. The tab widget takes ownership of the page.
    const auto aba = [&](const QString& titulo, QTableWidget* g, QLabel*& rodape) {
        auto* w = new QWidget;
        auto* l = new QVBoxLayout(w);
        l->addWidget(g, 1);
        rodape = new QLabel(w);
        l->addWidget(rodape);
        pgcDocumentos->addTab(w, titulo);
    };
    // Index 3 is the key column in the five-column layout; the NF-e grid has one more column
    // before it and so passes 4.
    grdSAT = grade(QStringLiteral("grdSAT"), colunas, QString(), 3);
    grdNFCe = grade(QStringLiteral("grdNFCe"), colunas, QString(), 3);
    grdNFe = grade(QStringLiteral("grdNFe"), {QStringLiteral("Situação"), QStringLiteral("Natureza da Operação"), QStringLiteral("Data/Hora"),
                                              QStringLiteral("Nº da NF-e"), QStringLiteral("Chave da NF-e"), QStringLiteral("Valor Total")},
                  QString(), 4);
    aba(QStringLiteral("SAT Emitidos"), grdSAT, lblRodapeSAT);
    aba(QStringLiteral("NFC-e Emitidas"), grdNFCe, lblRodapeNFCe);
    aba(QStringLiteral("NF-e Emitidas"), grdNFe, lblRodapeNFe);
    auto* cfop = new QWidget;
    auto* lc = new QVBoxLayout(cfop);
    const QStringList colCFOP{QStringLiteral("CFOP"), QStringLiteral("SAT"), QStringLiteral("NFC-e"), QStringLiteral("NF-e"), QStringLiteral("Total")};
    auto* grades = new QHBoxLayout;
    // The tuples carry the addresses of the member pointers, because the grids do not exist yet;
    // the loop creates each one and stores it through that address. The same address also decides
    // the object name.
    for (const auto& [titulo, g, cor] : {std::tuple{"Apuração das Vendas Autorizadas", &grdAutorizadas, "#1F5FA8"},
                                         std::tuple{"Apuração das Vendas Canceladas", &grdCanceladas, "#B22222"}}) {
        auto* caixa = new QGroupBox(QString::fromUtf8(titulo), cfop);
        auto* lg = new QVBoxLayout(caixa);
        *g = grade(g == &grdAutorizadas ? QStringLiteral("grdAutorizadas") : QStringLiteral("grdCanceladas"), colCFOP, QString::fromLatin1(cor));
        lg->addWidget(*g);
        grades->addWidget(caixa);
    }
    lc->addLayout(grades, 1);
    lblUltimaApuracao = new QLabel(cfop);
    lblUltimaApuracao->setObjectName(QStringLiteral("lblUltimaApuracao"));
    lc->addWidget(lblUltimaApuracao);
    auto* botoesCFOP = new QHBoxLayout;
    btnApurar = new QPushButton(QStringLiteral("Apurar CFOP do Período Selecionado"), cfop);
    btnApurar->setObjectName(QStringLiteral("btnApurar"));
    btnGerarRelatorio = new QPushButton(QStringLiteral("Gerar Relatório"), cfop);
    btnGerarRelatorio->setObjectName(QStringLiteral("btnGerarRelatorio"));
    btnEnviarApuracao = new QPushButton(QStringLiteral("Enviar para Contabilidade"), cfop);
    btnEnviarApuracao->setObjectName(QStringLiteral("btnEnviarApuracao"));
    for (QPushButton* b : {btnApurar, btnGerarRelatorio, btnEnviarApuracao}) {
        b->setMinimumHeight(40);
        botoesCFOP->addWidget(b);
    }
    botoesCFOP->addStretch();
    lc->addLayout(botoesCFOP);
    pgcDocumentos->addTab(cfop, QStringLiteral("Apuração por CFOP"));
    principal->addWidget(pgcDocumentos, 1);

    btnSair = CriaBotao(QStringLiteral("btnSair"), QStringLiteral("Sair"), QString());
    btnEnviar = CriaBotao(QStringLiteral("btnEnviar"), QStringLiteral("Enviar XMLs para Contabilidade"), QString());
    btnAtualizarSMTP = CriaBotao(QStringLiteral("btnAtualizarSMTP"), QStringLiteral("Atualizar Configurações SMTP"), QString());

    // The opening: the previous month, the kind, the stored fields.
    cbMes->setCurrentIndex(FEnvio.Mes - 1);
    // Depends on the combo having the same order as FEnvio.Anos. A year absent from the list gives
    // -1, which leaves the combo without a selection.
    cbAno->setCurrentIndex(int(FEnvio.Anos.indexOf(FEnvio.Ano)));
    // FEnvio.Documento must be 0, 1 or 2 here, since button() returns null for an id that was
    // never added.
    rgDocumentoFiscal->button(FEnvio.Documento)->setChecked(true);
    edtDestinatario->setText(FEnvio.Destinatario);
    edtCopia->setText(FEnvio.Copia);
    edtAssunto->setText(FEnvio.Assunto);
    // Works on a copy, so FEnvio.Mensagem keeps its CRLF line ends; LeCampos does the opposite
    // conversion.
    mmMensagem->setPlainText(QString(FEnvio.Mensagem).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Called directly because no signal is connected yet: the selections made above trigger
    // nothing, and one fill at the end is enough.
    doFiltraDocumentos();
    doFiltraApuracao();
    FCarregando = false;

    // currentIndexChanged also fires when code changes the index, so connecting earlier would have
    // run MudaPeriodo during the opening.
    connect(cbMes, &QComboBox::currentIndexChanged, this, [this] { MudaPeriodo(); });
    connect(cbAno, &QComboBox::currentIndexChanged, this, [this] { MudaPeriodo(); });
    // idClicked comes from the user's clicks only; a setChecked from code does not reach
    // MudaPeriodo.
    connect(rgDocumentoFiscal, &QButtonGroup::idClicked, this, [this] { MudaPeriodo(); });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnEnviar, &QPushButton::clicked, this, [this] {
        // The mail fields have no change signal of their own, so text typed since the last copy
        // reaches FEnvio only here.
        LeCampos();
        FEnvio.Envia();
    });
    connect(btnAtualizarSMTP, &QPushButton::clicked, this, [this] { FEnvio.AtualizaSMTP(); });
    connect(btnApurar, &QPushButton::clicked, this, [this] {
        LeCampos();
        // A module that was not created goes in as null, and its accessor is not called in that
        // case.
        FEnvio.ApuraCFOP(TdmSAT::IsCriado() ? &TdmSAT::Instancia() : nullptr, TdmNFCe::IsCriado() ? &dmNFCe() : nullptr,
                         TdmNFe::IsCriado() ? &dmNFe() : nullptr);
        // Reads the summary again so that the grids, the two buttons and the last-run label follow
        // the new computation.
        doFiltraApuracao();
    });
    // No LeCampos is needed for the period, since each change of month or year has already copied
    // it. The report is local to the try block, so the viewer must not keep a reference to it
    // after Mostrar returns.
    connect(btnGerarRelatorio, &QPushButton::clicked, this, [this] {
        try {
            Relatorio::TRelatorio r;
            FEnvio.PreparaRelatorioCFOP(r);
            TfrmVisualizaRelatorio::Mostrar(r, this);
        } catch (const Exception& e) {
            Dialog::Sistema::TDialog::Danger(QStringLiteral("ERRO"), e.message());
        }
    });
    connect(btnEnviarApuracao, &QPushButton::clicked, this, [this] {
        LeCampos();
        FEnvio.EnviaApuracao();
    });
    ui::AjustaNaTela(this, QSize(1100, 720));
}

// Copies all the input widgets into FEnvio in one go. Call it before any FEnvio operation that
// depends on what is on screen.
void TfrmEnvioCFe::LeCampos() {
    FEnvio.Mes = cbMes->currentIndex() + 1;
    FEnvio.Ano = cbAno->currentText().toInt();
    // checkedId() is -1 when no radio is checked; qMax turns that into 0, the SAT CF-e id.
    FEnvio.Documento = qMax(0, rgDocumentoFiscal->checkedId());
    FEnvio.Destinatario = edtDestinatario->text();
    FEnvio.Copia = edtCopia->text();
    FEnvio.Assunto = edtAssunto->text();
    // toPlainText() separates lines with a bare LF, so the replacement yields CRLF without
    // doubling a carriage return.
    FEnvio.Mensagem = mmMensagem->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// The order matters: FEnvio must hold the new period before its own MudaPeriodo runs, and the
// subject is written back to the edit only after that. The grids come last because they are
// queried for the new period.
void TfrmEnvioCFe::MudaPeriodo() {
    if (FCarregando) return;
    LeCampos();
    FEnvio.MudaPeriodo();
    edtAssunto->setText(FEnvio.Assunto);
    doFiltraDocumentos();
    doFiltraApuracao();
}

// Refills all three grids whichever kind is selected. An exception in one of them skips those
// after it, which keep their earlier rows.
void TfrmEnvioCFe::doFiltraDocumentos() {
    try {
        mostraDocumentos(grdSAT, lblRodapeSAT, FEnvio.doFiltraDocumentos(TEnvioCFe::dSAT), false);
        mostraDocumentos(grdNFCe, lblRodapeNFCe, FEnvio.doFiltraDocumentos(TEnvioCFe::dNFCe), false);
        // The last argument must agree with the columns the grid was built with: only this one has
        // the natureza column, and a wrong value would put each later cell under the wrong
        // heading.
        mostraDocumentos(grdNFe, lblRodapeNFe, FEnvio.doFiltraDocumentos(TEnvioCFe::dNFe), true);
    } catch (const Exception& e) {
        Dialog::Sistema::TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

// Runs once per status, 1 for the authorised grid and 2 for the cancelled one, adding a closing
// TOTAL row built from the lines just shown.
void TfrmEnvioCFe::doFiltraApuracao() {
    try {
        bool temLinhas = false;
        for (const auto& [status, g] : {std::pair{1, grdAutorizadas}, std::pair{2, grdCanceladas}}) {
            const QList<TLinhaApuracaoCFOP> linhas = FEnvio.doFiltraApuracao(status);
            // One row more than the lines, for the total: three CFOPs make four rows with TOTAL at
            // index 3, while an empty list makes no row at all.
            g->setRowCount(int(linhas.size()) + (linhas.isEmpty() ? 0 : 1));
            TLinhaApuracaoCFOP soma;
            for (int r = 0; r < linhas.size(); ++r) {
                const TLinhaApuracaoCFOP& l = linhas.at(r);
                celula(g, r, 0, l.cfop);
                celula(g, r, 1, dinheiro(l.sat), true);
                celula(g, r, 2, dinheiro(l.nfce), true);
                celula(g, r, 3, dinheiro(l.nfe), true);
                celula(g, r, 4, dinheiro(l.Total()), true);
                // Each kind is summed separately; the grand total then comes from the same Total()
                // the lines use, so row and column sums follow one rule.
                soma.sat += l.sat;
                soma.nfce += l.nfce;
                soma.nfe += l.nfe;
            }
            if (!linhas.isEmpty()) {
                const int r = int(linhas.size());
                celula(g, r, 0, QStringLiteral("TOTAL"));
                celula(g, r, 1, dinheiro(soma.sat), true);
                celula(g, r, 2, dinheiro(soma.nfce), true);
                celula(g, r, 3, dinheiro(soma.nfe), true);
                celula(g, r, 4, dinheiro(soma.Total()), true);
            }
            temLinhas = temLinhas || !linhas.isEmpty();
        }
        // Lines in either grid are enough to enable both buttons. If a query throws, this point is
        // not reached and they keep their previous state.
        btnGerarRelatorio->setEnabled(temLinhas);
        btnEnviarApuracao->setEnabled(temLinhas);
        lblUltimaApuracao->setText(FEnvio.doCapturaUltimaApuracao());
    } catch (const Exception& e) {
        Dialog::Sistema::TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

}  // namespace zunfo
