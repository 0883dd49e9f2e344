/*
 * Shows the order steps held by m_etapas and passes the operator's clicks and keys back to it. The
 * window keeps no step number or choices of its own: each action changes m_etapas and then redraws
 * from it, mostly through mostraEtapa. One page serves all the steps, with a marking grid or a
 * quantity grid, and a second page is the review, the only place where the dialog can be
 * confirmed. The product code, origin, quantity and notes must be set before the window is first
 * shown, because loading happens in showEvent. PerguntaEtapasLinha does this whole round for one
 * sale line.
 */
#include "sales/forms/Pedido.Etapas.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uLancamentoVenda.h"
#include "sales/forms/uFormsVenda.h"
#include "ui/Sistema.FundoEscuro.h"
#include "ui/uTColor.h"

#include <QFrame>
#include <algorithm>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zunfo::vendas {

namespace {

// Gives the "#rrggbb" form that the style sheet in mostraEtapa needs.
QString cor(unsigned tcolor) { return ui::FromTColor(static_cast<int>(tcolor)).name(); }

// Runs one action on the steps. EAbort ends it silently, an Exception shows its message, and in
// both cases control returns normally, so the callers still redraw afterwards. Other exception
// types pass through.
template <class F>
void comErro(F&& f) {
    try {
        f();
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        Dialog::Sistema::TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

}  // namespace

// Only builds the controls and their bindings. The product is not known yet, as the caller fills
// the public fields after construction.
TfrmEtapasPedido::TfrmEtapasPedido(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmEtapasPedido"));
    setWindowTitle(QStringLiteral(":: ETAPAS DO PEDIDO :: "));
    auto* lay = new QVBoxLayout(this);
    pnlCabecalho = new QFrame(this);
    pnlCabecalho->setObjectName(QStringLiteral("pnlCabecalho"));
    auto* cab = new QHBoxLayout(pnlCabecalho);
    lblNumeroEtapa = new QLabel(pnlCabecalho);
    lblNumeroEtapa->setObjectName(QStringLiteral("lblNumeroEtapa"));
    lblNumeroEtapa->setStyleSheet(QStringLiteral("font-size: 26px; font-weight: bold; border: none;"));
    lblTituloEtapa = new QLabel(pnlCabecalho);
    lblTituloEtapa->setObjectName(QStringLiteral("lblTituloEtapa"));
    lblTituloEtapa->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: bold; border: none;"));
    lblEtapa = new QLabel(pnlCabecalho);
    lblEtapa->setObjectName(QStringLiteral("lblEtapa"));
    lblEtapa->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold; border: none;"));
    cab->addWidget(lblNumeroEtapa);
    cab->addWidget(lblTituloEtapa, 1);
    cab->addWidget(lblEtapa);
    lay->addWidget(pnlCabecalho);
    lblDica = new QLabel(this);
    lblDica->setObjectName(QStringLiteral("lblDica"));
    lblDica->setStyleSheet(QStringLiteral("font-size: 15px; color: #8B0000; font-weight: bold;"));
    lay->addWidget(lblDica);

    pgcEtapas = new QStackedWidget(this);
    pgcEtapas->setObjectName(QStringLiteral("pgcEtapas"));
    auto* pagEtapa = new QWidget(pgcEtapas);
    auto* le = new QHBoxLayout(pagEtapa);
    auto* grades = new QStackedWidget(pagEtapa);
    grades->setObjectName(QStringLiteral("pgcGrades"));
    grdMarcar = GradeVenda(grades, QStringLiteral("grdMarcar"), {QStringLiteral("[ X ]"), QStringLiteral("Opções de Resposta")}, 48);
    grdMarcar->setColumnWidth(0, 70);
    grdQuantidade = GradeVenda(grades, QStringLiteral("grdQuantidade"),
                               {QStringLiteral("-"), QStringLiteral("Qtde"), QStringLiteral("+"), QStringLiteral("Opções de Resposta")}, 48);
    for (int c : {0, 2}) grdQuantidade->setColumnWidth(c, 60);
    grdQuantidade->setColumnWidth(1, 60);
    for (QTableWidget* g : {grdMarcar, grdQuantidade}) g->setStyleSheet(QStringLiteral("font-size: 16px;"));
    // addWidget makes the stack the parent of the grid, and mostraEtapa relies on that: it reaches
    // this inner stack through grdMarcar's parent. Wrapping the grid in another widget would break
    // its cast.
    grades->addWidget(grdMarcar);
    grades->addWidget(grdQuantidade);
    le->addWidget(grades, 3);
    lblResumo = new QLabel(pagEtapa);
    lblResumo->setObjectName(QStringLiteral("lblResumo"));
    lblResumo->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lblResumo->setStyleSheet(QStringLiteral("font-weight: bold; background: #FFFFFF; padding: 6px;"));
    lblResumo->setMinimumWidth(240);
    lblResumo->setWordWrap(true);
    le->addWidget(lblResumo, 2);
    // The step page must be added first and the review second, since mostraEtapa selects them by
    // index 0 and 1.
    pgcEtapas->addWidget(pagEtapa);

    auto* pagRevisao = new QWidget(pgcEtapas);
    pagRevisao->setObjectName(QStringLiteral("tsRevisao"));
    auto* lr = new QVBoxLayout(pagRevisao);
    auto* titulo = new QLabel(QStringLiteral("REVISÃO DO PEDIDO"), pagRevisao);
    titulo->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: bold;"));
    lr->addWidget(titulo);
    lblProdutoRevisao = new QLabel(pagRevisao);
    lblProdutoRevisao->setObjectName(QStringLiteral("lblProdutoRevisao"));
    lblProdutoRevisao->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold;"));
    auto* lq = new QHBoxLayout;
    lq->addWidget(lblProdutoRevisao, 1);
    btnMenosQtde = BotaoVenda(pagRevisao, QStringLiteral("btnMenosQtde"), QStringLiteral("-"));
    // This text is also an input: showEvent reads it as the starting quantity, so 1 is the value
    // when the caller sets none. Being read-only, it changes only through code.
    edtQtdeRevisao = new QLineEdit(QStringLiteral("1"), pagRevisao);
    edtQtdeRevisao->setObjectName(QStringLiteral("edtQtdeRevisao"));
    edtQtdeRevisao->setReadOnly(true);
    edtQtdeRevisao->setAlignment(Qt::AlignCenter);
    edtQtdeRevisao->setMaximumWidth(80);
    edtQtdeRevisao->setMinimumHeight(48);
    btnMaisQtde = BotaoVenda(pagRevisao, QStringLiteral("btnMaisQtde"), QStringLiteral("+"));
    for (QPushButton* b : {btnMenosQtde, btnMaisQtde}) b->setMinimumWidth(56);
    lq->addWidget(btnMenosQtde);
    lq->addWidget(edtQtdeRevisao);
    lq->addWidget(btnMaisQtde);
    lr->addLayout(lq);
    lr->addWidget(new QLabel(QStringLiteral("OPÇÕES SELECIONADAS"), pagRevisao));
    lblResumoRevisao = new QLabel(pagRevisao);
    lblResumoRevisao->setObjectName(QStringLiteral("lblResumoRevisao"));
    lblResumoRevisao->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lblResumoRevisao->setStyleSheet(QStringLiteral("font-weight: bold; background: #FFFFFF; padding: 6px;"));
    lr->addWidget(lblResumoRevisao, 1);
    lr->addWidget(new QLabel(QStringLiteral("DIGITE ABAIXO SUAS OBSERVAÇÕES"), pagRevisao));
    mmoObservacao = new QPlainTextEdit(pagRevisao);
    mmoObservacao->setObjectName(QStringLiteral("mmoObservacao"));
    mmoObservacao->setMaximumHeight(90);
    // Tab moves on to the next control instead of typing a tab character into the notes.
    mmoObservacao->setTabChangesFocus(true);
    lr->addWidget(mmoObservacao);
    pgcEtapas->addWidget(pagRevisao);
    lay->addWidget(pgcEtapas, 1);

    auto* botoes = new QHBoxLayout;
    btnCancelar = BotaoVenda(this, QStringLiteral("btnCancelar"), QStringLiteral("Cancelar [ ESC ]"));
    btnAnterior = BotaoVenda(this, QStringLiteral("btnAnterior"), QStringLiteral("ANTERIOR \r\n(seta para esquerda)"));
    btnProxima = BotaoVenda(this, QStringLiteral("btnProxima"), QStringLiteral("PRÓXIMA \r\n(seta para direita)"));
    btnConfirmar = BotaoVenda(this, QStringLiteral("btnConfirmar"), QStringLiteral("CONFIRMAR PEDIDO [ F5 ]"));
    for (QPushButton* b : {btnAnterior, btnProxima, btnConfirmar}) b->setMinimumHeight(60);
    botoes->addWidget(btnCancelar);
    botoes->addStretch();
    botoes->addWidget(btnAnterior);
    botoes->addWidget(btnProxima);
    botoes->addWidget(btnConfirmar);
    lay->addLayout(botoes);

    connect(btnProxima, &QPushButton::clicked, this, [this] { move(true); });
    connect(btnAnterior, &QPushButton::clicked, this, [this] { move(false); });
    connect(btnConfirmar, &QPushButton::clicked, this, [this] {
        // Confirming is accepted at the review alone, whatever the state of the button.
        if (!m_etapas.IsRevisao()) return;
        accept();
    });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdMarcar, &QTableWidget::cellClicked, this, [this](int linha, int coluna) {
        // A click on the option's text only selects the row; the mark changes from the "[ X ]"
        // column.
        if (coluna == 0) marca(linha);
    });
    connect(grdQuantidade, &QTableWidget::cellClicked, this, [this](int linha, int coluna) {
        // Columns 0 and 2 act as the minus and plus buttons of the row. Other columns leave before
        // the redraw because nothing has changed.
        if (coluna == 0) m_etapas.Menos(linha);
        else if (coluna == 2) m_etapas.Mais(linha);
        else return;
        mostraEtapa();
        grdQuantidade->selectRow(linha);
    });
    connect(btnMaisQtde, &QPushButton::clicked, this, [this] {
        m_etapas.MaisQuantidade();
        // Shows the quantity m_etapas holds after the call rather than counting here, so the box
        // and the confirmed quantity cannot drift apart.
        edtQtdeRevisao->setText(QString::number(m_etapas.Quantidade()));
        resumo();
    });
    connect(btnMenosQtde, &QPushButton::clicked, this, [this] {
        m_etapas.MenosQuantidade();
        edtQtdeRevisao->setText(QString::number(m_etapas.Quantidade()));
        resumo();
    });
    TeclasDe(grdMarcar).Ao(Qt::Key_Space, [this] {
        marca(grdMarcar->currentRow());
        return true;
    });
    // On this grid Space adds one to the current row; taking one away is done by clicking the "-"
    // cell.
    TeclasDe(grdQuantidade).Ao(Qt::Key_Space, [this] {
        const int l = grdQuantidade->currentRow();
        m_etapas.Mais(l);
        mostraEtapa();
        grdQuantidade->selectRow(l);
        return true;
    });
    auto& teclas = TeclasDe(this);
    teclas.Ao(Qt::Key_Right, [this] {
        // The key follows the button's state, so at the review, where the button is disabled, the
        // right arrow does nothing.
        if (btnProxima->isEnabled()) move(true);
        return true;
    });
    teclas.Ao(Qt::Key_Left, [this] {
        if (btnAnterior->isEnabled()) move(false);
        return true;
    });
    teclas.Ao(Qt::Key_F5, [this] {
        // The button is shown only at the review, so F5 has no effect during the steps.
        if (btnConfirmar->isVisible()) btnConfirmar->click();
        return true;
    });
    teclas.Ao(Qt::Key_Escape, [this] {
        btnCancelar->click();
        return true;
    });
    // The grids and the notes box have their own use for the arrow keys in Qt, so the step change
    // is bound on each of them as well as on the window.
    for (QWidget* w : {static_cast<QWidget*>(grdMarcar), static_cast<QWidget*>(grdQuantidade), static_cast<QWidget*>(mmoObservacao)}) {
        TeclasDe(w).Ao(Qt::Key_Right, [this] {
            if (btnProxima->isEnabled()) move(true);
            return true;
        });
        TeclasDe(w).Ao(Qt::Key_Left, [this] {
            if (btnAnterior->isEnabled()) move(false);
            return true;
        });
    }
    resize(1000, 680);
}

void TfrmEtapasPedido::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A window can receive several show events; loading again would discard the choices already
    // made.
    if (m_carregado) return;
    m_carregado = true;
    comErro([&] {
        bool ok = false;
        // Takes the quantity the caller wrote in the box before showing the window, or 1 when the
        // text is not a whole number.
        const int q = edtQtdeRevisao->text().toInt(&ok);
        m_etapas.Carrega(fCodigoProduto, fOrigemPedido, ok ? q : 1);
    });
    edtQtdeRevisao->setText(QString::number(m_etapas.Quantidade()));
    // When one of the steps asks for quantities, the review offers no plus and minus. This is
    // decided once, right after the load.
    const bool semMaisMenos = m_etapas.PossuiEtapaQuantidade();
    btnMaisQtde->setVisible(!semMaisMenos);
    btnMenosQtde->setVisible(!semMaisMenos);
    mostraEtapa();
}

void TfrmEtapasPedido::marca(int linha) {
    // currentRow is -1 when the grid has no current row, as can happen with the Space key.
    if (linha < 0) return;
    comErro([&] { m_etapas.Alterna(linha); });
    // Redraws after an error too, so the grid shows the marks m_etapas really holds.
    mostraEtapa();
    grdMarcar->selectRow(linha);
}

// If the step change raises, its message appears and the redraw shows the step m_etapas stands on.
void TfrmEtapasPedido::move(bool frente) {
    comErro([&] {
        if (frente) m_etapas.Proxima();
        else m_etapas.Anterior();
    });
    mostraEtapa();
}

// Both pages carry the same summary, so it is written to both and neither is out of date when the
// page changes.
void TfrmEtapasPedido::resumo() {
    const QString texto = m_etapas.Resumo().join(QLatin1Char('\n'));
    lblResumo->setText(texto);
    lblResumoRevisao->setText(texto);
}

// Rebuilds the visible page from m_etapas and can be called after any change. The buttons are set
// here as well, and the arrow keys and F5 depend on their state.
void TfrmEtapasPedido::mostraEtapa() {
    resumo();
    btnAnterior->setEnabled(m_etapas.PermiteAnterior());
    if (m_etapas.IsRevisao()) {
        btnProxima->setEnabled(false);
        btnConfirmar->setVisible(true);
        pgcEtapas->setCurrentIndex(1);
        lblDica->clear();
        mmoObservacao->setFocus();
        // The review has no option grid, so the rest, which fills one and gives it the focus, is
        // skipped.
        return;
    }
    btnProxima->setEnabled(true);
    btnConfirmar->setVisible(false);
    pgcEtapas->setCurrentIndex(0);
    lblEtapa->setText(m_etapas.TextoEtapa());
    lblNumeroEtapa->setText(m_etapas.TextoNumeroEtapa());
    lblTituloEtapa->setText(m_etapas.TituloEtapa());
    const TCoresEtapa c = m_etapas.CoresEtapa();
    // The selector names the frame because QLabel is itself a QFrame: a plain rule would draw the
    // border around the labels inside too. It matches only while the object name set in the
    // constructor stays the same.
    pnlCabecalho->setStyleSheet(QStringLiteral("QFrame#pnlCabecalho { border: 3px solid %1; background: %2; }").arg(cor(c.borda), cor(c.fundo)));
    const auto linhas = m_etapas.LinhasEtapa();
    auto* grades = static_cast<QStackedWidget*>(grdMarcar->parentWidget());
    const bool quantidade = m_etapas.IsEtapaQuantidade();
    QTableWidget* g = quantidade ? grdQuantidade : grdMarcar;
    grades->setCurrentWidget(g);
    // Taken before the row count changes, which may remove the current row; no current row counts
    // as 0.
    const int atual = std::max(0, g->currentRow());
    g->setRowCount(static_cast<int>(linhas.size()));
    for (int i = 0; i < static_cast<int>(linhas.size()); ++i) {
        const TOpcaoEtapa& o = *linhas[static_cast<size_t>(i)];
        if (quantidade) {
            DefineCelula(g, i, 0, QStringLiteral("-"), Qt::AlignCenter);
            DefineCelula(g, i, 1, QString::number(o.quantidade), Qt::AlignCenter);
            DefineCelula(g, i, 2, QStringLiteral("+"), Qt::AlignCenter);
            DefineCelula(g, i, 3, o.opcao);
        } else {
            DefineCelula(g, i, 0, o.selecionado ? QStringLiteral("[ X ]") : QStringLiteral("[   ]"), Qt::AlignCenter);
            DefineCelula(g, i, 1, o.opcao);
            // The empty brush matters as much as the green one: it clears the colour left by an
            // option that was marked before.
            const QBrush fundo = o.selecionado ? QBrush(QColor(0x8F, 0xE0, 0x8F)) : QBrush();
            g->item(i, 0)->setBackground(fundo);
            g->item(i, 1)->setBackground(fundo);
        }
    }
    // Keeps the operator's place after a redraw, cut to the last row when the new list is shorter:
    // row 5 followed by a step with 3 options selects row 2.
    if (!linhas.empty()) g->selectRow(std::min(atual, static_cast<int>(linhas.size()) - 1));
    lblDica->setText(m_etapas.Dica());
    // The Space binding belongs to the grid, so the grid in use needs the focus for the keyboard
    // to work.
    g->setFocus();
}

bool PerguntaEtapasLinha(QWidget* dono, const QString& aCodigo, const QString& aDescricao, const QString& aOrigem,
                         TLinhaBalcao& aLinha) {
    ui::frmFundo().show();
    // Hides the background on every way out, including an exception. It is declared before the
    // dialog, so the dialog is destroyed first and the background goes after it.
    struct Esconde {
        ~Esconde() { ui::frmFundo().hide(); }
    } esconde;
    TfrmEtapasPedido f(dono);
    f.fCodigoProduto = aCodigo;
    f.fOrigemPedido = aOrigem;
    f.lblProdutoRevisao->setText(aDescricao);
    // The fraction is cut and the result is at least 1: 2.5 becomes 2, and 0.4 becomes 1.
    f.edtQtdeRevisao->setText(QString::number(std::max(1, static_cast<int>(aLinha.Quantidade))));
    f.mmoObservacao->setPlainText(aLinha.Observacao);
    // Cancelling returns before the first assignment, so the line keeps its choices, notes and
    // quantity.
    if (f.exec() != QDialog::Accepted) return false;
    auto cds = f.cdsOpcoes();
    aLinha.Etapas = TLancamentoVenda::EscolhasDoDataSet(*cds);
    aLinha.Observacao = f.mmoObservacao->toPlainText().toUpper();
    aLinha.Quantidade = f.Etapas().Quantidade();
    // QString::number writes a point in any locale, so a quantity of 2 gives "2.000" and then
    // "2,000".
    aLinha.TextoQuantidade = QString::number(aLinha.Quantidade, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(','));
    return true;
}

}  // namespace zunfo::vendas
