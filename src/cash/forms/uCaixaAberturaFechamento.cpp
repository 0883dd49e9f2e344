/*
 * Handles both the opening and the closing of a user's cash register in one dialog; the movement
 * type given to the constructor picks which. The constructor builds the widgets, checks the
 * permission and runs the check for that movement, and it can refuse by throwing EAbort. On
 * confirmation an opening is stored and its slip printed, while a closing first freezes the
 * counted amounts, then asks, stores and prints. The register's id and dates travel through the
 * session, which is reloaded after each change. Tag becomes 1 only when every step went through.
 */
#include "cash/forms/uCaixaAberturaFechamento.h"

#include "cash/forms/uCaixaStatus.h"
#include "cash/forms/uFormsCaixa.h"
#include "cash/forms/uVisualizacaoCaixa.h"
#include "cash/uImpressaoCaixa.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uClock.h"
#include "core/uFuncoes.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "platform/report/uRelatorio.h"
#include "ui/uFormHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zunfo::caixa {

using Dialog::Sistema::TDialog;

namespace {

// The form's font is set in pixels (the base's 13 px): grow it in pixels too.
void aumentaFonte(QWidget* w, int px, bool negrito = false) {
    // A font set in points reports a pixel size of -1, so 13 is used as the base in that case. An
    // amount field grown by 5 ends at 18 px and the title, grown by 9, at 22 px. Leaving negrito
    // out also removes bold.
    QFont f = w->font();
    f.setPixelSize((f.pixelSize() > 0 ? f.pixelSize() : 13) + px);
    f.setBold(negrito);
    w->setFont(f);
}

// Amounts run from 0 to 999999999.99 with two decimals, so a negative count cannot be entered. The
// locale is fixed to Brazilian Portuguese, which keeps the comma as decimal sign whatever the
// system's settings. The parent owns the field.
QDoubleSpinBox* campoValor(QWidget* pai, const char* nome) {
    auto* e = new QDoubleSpinBox(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setDecimals(2);
    e->setMinimum(0);
    e->setMaximum(999999999.99);
    e->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumHeight(40);
    aumentaFonte(e, 5, true);
    return e;
}

}  // namespace

// The type is stored in upper case, so callers may pass it in either case. The widgets must exist
// before the checks, because the code after them fills labels, tabs and fields.
TfrmCaixaAberturaFechamento::TfrmCaixaAberturaFechamento(QWidget* sender, const QString& tipomovimento)
    : ui::TfrmModelo(sender), tmovimento(tipomovimento.toUpper()) {
    setObjectName(QStringLiteral("frmCaixaAberturaFechamento"));
    InstalaVisualizacaoCaixa();
    montaTela();

    // Throwing here means the dialog never comes to exist, so whoever creates it must be ready for
    // EAbort. The same permission covers opening and closing.
    if (!TServicosMenu::IsPossuiPermissao(QStringLiteral("b_acesso_abertura_caixa"), QString(), id_usuario_caixa))
        throw EAbort();
    // Loads the user's register into the session before its flags and names are read below.
    TServicosMenu::carregaCaixaUsuario();
    Projeto& p = DadosSessao();
    if (IsAbertura()) {
        lblTitulo->setText(QStringLiteral("ABERTURA DE CAIXA"));
        setWindowTitle(lblTitulo->text());
        pgcPrincipal->setTabVisible(pgcPrincipal->indexOf(tsDetalhamento), false);
        // An opening records only the cash float. The other fields stay at 0 and out of the Tab
        // order, so Enter goes from the cash straight to what follows them.
        for (QDoubleSpinBox* e : valores()) {
            if (e == edValorDinheiro) continue;
            e->setEnabled(false);
            e->setFocusPolicy(Qt::NoFocus);
        }
        TCaixaAberturaFechamento::doVerificaAbertura(id_usuario_caixa);
    } else {
        lblTitulo->setText(QStringLiteral("FECHAMENTO DE CAIXA"));
        setWindowTitle(lblTitulo->text());
        // Without the cash access flag the count is blind.
        pgcPrincipal->setTabVisible(pgcPrincipal->indexOf(tsDetalhamento), p.bAcessoCaixa);
        pgcPrincipal->setTabVisible(pgcPrincipal->indexOf(tsTecladoNumerico), true);
        pgcPrincipal->setCurrentWidget(tsTecladoNumerico);  // the totals wait for the count
        TCaixaAberturaFechamento::doVerificaFechamento(id_usuario_caixa);
        mmTotalizadores->setPlainText(QStringLiteral("Os totais do caixa aparecem aqui depois que os valores contados "
                                                     "forem confirmados."));
    }
    edUsuario->setText(p.sUsuarioCaixa);
    // The clock is read once, so the date shown and the suggested period belong to the same
    // moment, even around a change of period.
    const QDateTime agora = Clock::Now();
    edData->setText(agora.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    cbPeriodo->setCurrentIndex(PeriodoDaHora(agora.time()));
    // Resolved once here and used later by the opening slip or the closing statements.
    sCamImpCaixa = CaminhoImpressoraCaixaAvisado();
    btnAbrirGaveta->setVisible(TServicosMenu::LerBoolean(QStringLiteral("CKUTILIZAGAVETA"), false));
}

// Builds the whole window in code. The order matters in places: the amount fields must exist
// before the row table that places them and before valores() is used to install the event filter.
void TfrmCaixaAberturaFechamento::montaTela() {
    auto* lay = new QVBoxLayout(pnPrincipal);
    lay->setContentsMargins(12, 8, 12, 8);
    lblTitulo = new QLabel(pnPrincipal);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setAlignment(Qt::AlignCenter);
    aumentaFonte(lblTitulo, 9, true);
    lay->addWidget(lblTitulo);

    auto* corpo = new QHBoxLayout;
    auto* campos = new QGridLayout;
    edValorDinheiro = campoValor(pnPrincipal, "edValorDinheiro");
    edValorCartaoCredito = campoValor(pnPrincipal, "edValorCartaoCredito");
    edValorCartaoDebito = campoValor(pnPrincipal, "edValorCartaoDebito");
    edValorCheque = campoValor(pnPrincipal, "edValorCheque");
    edValorPix = campoValor(pnPrincipal, "edValorPix");
    edValorOutros = campoValor(pnPrincipal, "edValorOutros");
    btIncluirCategoria = new QPushButton(QStringLiteral("$"), pnPrincipal);
    btIncluirCategoria->setObjectName(QStringLiteral("btIncluirCategoria"));
    btIncluirCategoria->setToolTip(QStringLiteral("CONTADOR DE MOEDAS E CÉDULAS"));
    btIncluirCategoria->setFixedSize(40, 40);
    // The counter button takes no focus, so typing stays in the amount field.
    btIncluirCategoria->setFocusPolicy(Qt::NoFocus);
    struct Linha {
        const char* rotulo;
        QDoubleSpinBox* campo;
        const char* nota;
    };
    // r is the next free grid row, and a note takes a row of its own. Cash sits on row 0 with its
    // note on 1, the next four amounts fill rows 2 to 5, the last is on 6 with its note on 7, and
    // the date starts on row 8.
    int r = 0;
    for (const Linha& l : {Linha{"Dinheiro:", edValorDinheiro, "* Incluindo o Troco Inicial"},
                           Linha{"Cartão Crédito:", edValorCartaoCredito, nullptr},
                           Linha{"Cartão Débito:", edValorCartaoDebito, nullptr}, Linha{"Cheque:", edValorCheque, nullptr},
                           Linha{"PIX:", edValorPix, nullptr}, Linha{"Outros:", edValorOutros, "* Crediário, Vouchers e etc"}}) {
        campos->addWidget(new QLabel(QString::fromUtf8(l.rotulo), pnPrincipal), r, 0);
        campos->addWidget(l.campo, r, 1);
        if (l.campo == edValorDinheiro) campos->addWidget(btIncluirCategoria, r, 2);
        ++r;
        if (l.nota) {
            auto* n = new QLabel(QString::fromUtf8(l.nota), pnPrincipal);
            QFont fn = n->font();
            fn.setItalic(true);
            n->setFont(fn);
            campos->addWidget(n, r++, 1);
        }
    }
    edData = new QLineEdit(pnPrincipal);
    edData->setObjectName(QStringLiteral("edData"));
    edData->setReadOnly(true);
    edUsuario = new QLineEdit(pnPrincipal);
    edUsuario->setObjectName(QStringLiteral("edUsuario"));
    edUsuario->setReadOnly(true);
    cbPeriodo = new QComboBox(pnPrincipal);
    cbPeriodo->setObjectName(QStringLiteral("cbPeriodo"));
    cbPeriodo->addItems(NomesPeriodos());
    for (QWidget* w : std::initializer_list<QWidget*>{edData, edUsuario, cbPeriodo}) w->setMinimumHeight(36);
    campos->addWidget(new QLabel(QStringLiteral("Data/Hora:"), pnPrincipal), r, 0);
    campos->addWidget(edData, r++, 1);
    campos->addWidget(new QLabel(QStringLiteral("Usuário:"), pnPrincipal), r, 0);
    campos->addWidget(edUsuario, r++, 1);
    campos->addWidget(new QLabel(QStringLiteral("Período:"), pnPrincipal), r, 0);
    campos->addWidget(cbPeriodo, r++, 1);
    campos->addWidget(new QLabel(QStringLiteral("Observação:"), pnPrincipal), r, 0, Qt::AlignTop);
    edObservacao = new QPlainTextEdit(pnPrincipal);
    edObservacao->setObjectName(QStringLiteral("edObservacao"));
    // Tab moves on to the next field instead of being typed into the note.
    edObservacao->setTabChangesFocus(true);
    edObservacao->setMaximumHeight(70);
    campos->addWidget(edObservacao, r++, 1, 1, 2);
    corpo->addLayout(campos, 3);

    pgcPrincipal = new QTabWidget(pnPrincipal);
    pgcPrincipal->setObjectName(QStringLiteral("pgcPrincipal"));
    tsDetalhamento = new QWidget(pgcPrincipal);
    tsDetalhamento->setObjectName(QStringLiteral("tsDetalhamento"));
    auto* ld = new QVBoxLayout(tsDetalhamento);
    mmTotalizadores = new QPlainTextEdit(tsDetalhamento);
    mmTotalizadores->setObjectName(QStringLiteral("mmTotalizadores"));
    mmTotalizadores->setReadOnly(true);
    QFont fm(QStringLiteral("DejaVu Sans Mono"));
    fm.setStyleHint(QFont::Monospace);
    mmTotalizadores->setFont(fm);
    ld->addWidget(mmTotalizadores);
    tsTecladoNumerico = new QWidget(pgcPrincipal);
    tsTecladoNumerico->setObjectName(QStringLiteral("tsTecladoNumerico"));
    auto* lt = new QGridLayout(tsTecladoNumerico);
    const QStringList teclas = {QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("4"),
                                QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("1"), QStringLiteral("2"),
                                QStringLiteral("3"), QStringLiteral(","), QStringLiteral("0"), QStringLiteral("Del")};
    // Keys fill the grid three per row: the comma is number 9 and lands on row 3, column 0. LIMPAR
    // and ENTER go below, on row 4.
    for (int i = 0; i < teclas.size(); ++i) {
        auto* b = new QPushButton(teclas[i], tsTecladoNumerico);
        b->setObjectName(QStringLiteral("btnTecla") + (teclas[i] == QLatin1String(",") ? QStringLiteral("Virgula") : teclas[i]));
        // The keys must not take focus: tecla sends each keystroke to the focused widget, and a
        // key that took focus would be typing into itself.
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(56, 48);
        lt->addWidget(b, i / 3, i % 3);
        const QString t = teclas[i];
        connect(b, &QPushButton::clicked, this, [this, t] {
            // "Del" sends Backspace, so it erases the character before the cursor. Digits rely on
            // Qt's digit codes being consecutive: "7" becomes Key_0 + 7, which is Key_7.
            if (t == QLatin1String("Del")) tecla(Qt::Key_Backspace, QString());
            else if (t == QLatin1String(",")) tecla(Qt::Key_Comma, t);
            else tecla(Qt::Key_0 + t.toInt(), t);
        });
    }
    auto* enter = new QPushButton(QStringLiteral("ENTER"), tsTecladoNumerico);
    enter->setObjectName(QStringLiteral("btnTeclaEnter"));
    auto* limpar = new QPushButton(QStringLiteral("LIMPAR"), tsTecladoNumerico);
    limpar->setObjectName(QStringLiteral("btnTeclaLimpar"));
    for (QPushButton* b : {enter, limpar}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumHeight(48);
    }
    lt->addWidget(limpar, 4, 0);
    lt->addWidget(enter, 4, 1, 1, 2);
    connect(enter, &QPushButton::clicked, this, [this] { tecla(Qt::Key_Return, QStringLiteral("\r")); });
    connect(limpar, &QPushButton::clicked, this, [] {
        // Focus may be on the spin box or on the line edit inside it, so the parent is tried
        // second. Read-only fields are skipped, which keeps a frozen count from being zeroed.
        auto* e = qobject_cast<QDoubleSpinBox*>(QApplication::focusWidget());
        if (!e) e = QApplication::focusWidget() ? qobject_cast<QDoubleSpinBox*>(QApplication::focusWidget()->parentWidget())
                                                : nullptr;
        if (e && e->isEnabled() && !e->isReadOnly()) e->setValue(0);
    });
    pgcPrincipal->addTab(tsDetalhamento, QStringLiteral("Detalhamento"));
    pgcPrincipal->addTab(tsTecladoNumerico, QStringLiteral("Teclado Numérico"));
    corpo->addWidget(pgcPrincipal, 2);
    lay->addLayout(corpo);

    btnCancelar = CriaBotao(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"), QString());
    btnConfirma = CriaBotao(QStringLiteral("btnConfirma"), QStringLiteral("Confirma"), QString());
    btnAbrirGaveta = CriaBotao(QStringLiteral("btnAbrirGaveta"), QStringLiteral("Abrir Gaveta"), QString());
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        Tag = 0;
        reject();
    });
    // confirma gives up by throwing, so it runs through ExecutaManipulador instead of directly in
    // the slot.
    connect(btnConfirma, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { confirma(); }); });
    connect(btnAbrirGaveta, &QPushButton::clicked, this, [] { ui::ExecutaManipulador([] { AbrirGaveta(false); }); });
    connect(btIncluirCategoria, &QPushButton::clicked, this, [this] {
        TfrmContagemMoedasCedulas f(this);
        // The counter's total replaces the cash amount rather than adding to it, and cancelling
        // leaves the amount as it was.
        if (f.exec() == QDialog::Accepted) edValorDinheiro->setValue(f.FTotal);
    });
    for (QDoubleSpinBox* e : valores()) e->installEventFilter(this);
    resize(900, 560);
}

// The list used to disable, freeze and filter the amount fields. A new field also has to be added
// to Valores() and to the counted lines in fixaContagem, which name the fields one by one.
QList<QDoubleSpinBox*> TfrmCaixaAberturaFechamento::valores() const {
    return {edValorDinheiro, edValorCartaoCredito, edValorCartaoDebito, edValorCheque, edValorPix, edValorOutros};
}

TValoresInformados TfrmCaixaAberturaFechamento::Valores() const {
    TValoresInformados v;
    v.Dinheiro = edValorDinheiro->value();
    v.CartaoCredito = edValorCartaoCredito->value();
    v.CartaoDebito = edValorCartaoDebito->value();
    v.Cheque = edValorCheque->value();
    v.Pix = edValorPix->value();
    v.Outros = edValorOutros->value();
    return v;
}

// A click in an amount field selects its whole text, so typing replaces it.
bool TfrmCaixaAberturaFechamento::eventFilter(QObject* o, QEvent* e) {
    // The filter runs before the box handles the event, and that handling could move the cursor
    // and drop the selection. The zero timer selects afterwards, and having s as its context
    // cancels it if the box is destroyed first.
    if (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::FocusIn)
        if (auto* s = qobject_cast<QDoubleSpinBox*>(o)) QTimer::singleShot(0, s, [s] { s->selectAll(); });
    return ui::TfrmModelo::eventFilter(o, e);
}

// Every showing starts in the cash field with its text selected, ready to be typed over.
void TfrmCaixaAberturaFechamento::showEvent(QShowEvent* e) {
    ui::TfrmModelo::showEvent(e);
    edValorDinheiro->setFocus();
    edValorDinheiro->selectAll();
}

// Enter moves to the next field instead of confirming. It is not passed to the base class, since a
// dialog would press its default button. The selection waits for the event loop so that the focus
// change has settled.
void TfrmCaixaAberturaFechamento::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        QTimer::singleShot(0, this, [] {
            if (auto* s = qobject_cast<QAbstractSpinBox*>(QApplication::focusWidget())) s->selectAll();
        });
        return;
    }
    ui::TfrmModelo::keyPressEvent(e);
}

// Imitates a real key on the focused widget, so the on-screen pad follows the same editing rules
// as the keyboard. sendEvent delivers before returning, which is why the events can live on the
// stack. Without a focused widget the key is dropped.
void TfrmCaixaAberturaFechamento::tecla(int key, const QString& texto) {
    QWidget* alvo = QApplication::focusWidget();
    if (!alvo) return;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, texto);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, texto);
    QApplication::sendEvent(alvo, &press);
    QApplication::sendEvent(alvo, &release);
}

// Either branch leaves by throwing when it is refused, which skips the rest: the dialog stays open
// and Tag is not set to 1. After success the session is reloaded so the program sees the
// register's new state.
void TfrmCaixaAberturaFechamento::confirma() {
    if (IsAbertura()) confirmaAbertura();
    else confirmaFechamento();
    TServicosMenu::carregaCaixaUsuario();
    Tag = 1;
    accept();
}

void TfrmCaixaAberturaFechamento::confirmaAbertura() {
    // The session is read again because the register may have been opened elsewhere while this
    // dialog was on screen. An id above 0 means there is already an open one.
    TServicosMenu::carregaCaixaUsuario();
    if (DadosSessao().iIDCaixa > 0) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("O caixa já encontra-se aberto !"));
        throw EAbort();
    }
    const int id = TCaixaAberturaFechamento::doAbreCaixa(edValorDinheiro->value(), edObservacao->toPlainText(),
                                                         cbPeriodo->currentIndex(), id_usuario_caixa, NomeComputador());
    // Has to come after doAbreCaixa and before the slip, which takes the opening date and time
    // from the session.
    TServicosMenu::carregaCaixaUsuario();
    if (TServicosMenu::LerBoolean(QStringLiteral("CKUTILIZAGAVETA"), false)) AbrirGaveta(false);
    TImpressaoCaixa d;
    d.Titulo = QStringLiteral("ABERTURA DE CAIXA");
    d.Usuario = DadosSessao().sUsuario;
    d.DataHora = Clock::Now();
    d.Observacoes = edObservacao->toPlainText();
    // In an opening only the cash can differ from 0, as the other fields are disabled.
    d.Valores = Valores();
    d.DataAbertura = DadosSessao().dCaixaDataAbertura.date();
    d.HoraAbertura = DadosSessao().dCaixaHoraAbertura.time();
    d.Terminal = NomeComputador();
    (void)id;
    Relatorio::TRelatorio r;
    PreparaImpressaoCaixa(r, d);
    EnviaRelatorio(r, true, sCamImpCaixa);
}

// Freezes the count on the first confirmation, before any expected total is shown, so the figures
// cannot be adjusted to match. The flag makes later calls do nothing, and the count stays frozen
// even if the user then declines to close.
void TfrmCaixaAberturaFechamento::fixaContagem() {
    if (m_contagemFixada) return;
    m_contagemFixada = true;
    for (QDoubleSpinBox* e : valores()) e->setReadOnly(true);
    btIncluirCategoria->setEnabled(false);
    const Projeto& p = DadosSessao();
    // In a blind count the detail tab is hidden, so the method ends here: the fields are already
    // frozen but no expected totals are fetched or shown.
    if (!pgcPrincipal->isTabVisible(pgcPrincipal->indexOf(tsDetalhamento))) return;
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // Names are cut or padded with dots to 23 characters so the values line up in the fixed-width
    // font. "PIX" with 1234.5 gives PIX, twenty dots and " R$ 1.234,50".
    const auto linha = [&](const QString& nome, double v) {
        return nome.left(23).leftJustified(23, QLatin1Char('.')) + QStringLiteral(" R$ ") + brasil.toString(v, 'f', 2);
    };
    const TValoresInformados v = Valores();
    QStringList texto{QStringLiteral("ESPERADO")};
    texto << TCaixaAberturaFechamento::doDetalhamento(p.iIDCaixa, p.iEmp);
    const double troco = TCaixaAberturaFechamento::doTrocoInicial(p.iIDCaixa, p.iEmp);
    // The note about the float is left out when it amounts to zero cents.
    if (MoneyCents(troco) != 0) texto << QStringLiteral("* o dinheiro inclui o troco inicial de R$ ") + brasil.toString(troco, 'f', 2);
    texto << QString() << QStringLiteral("CONTADO") << linha(QStringLiteral("Dinheiro"), v.Dinheiro)
          << linha(QStringLiteral("Cartão Crédito"), v.CartaoCredito) << linha(QStringLiteral("Cartão Débito"), v.CartaoDebito)
          << linha(QStringLiteral("Cheque"), v.Cheque) << linha(QStringLiteral("PIX"), v.Pix)
          << linha(QStringLiteral("Outros"), v.Outros);
    mmTotalizadores->setPlainText(texto.join(QLatin1Char('\n')));
    // Brings the totals to the front, so they are visible behind the question that follows.
    pgcPrincipal->setCurrentWidget(tsDetalhamento);
}

void TfrmCaixaAberturaFechamento::confirmaFechamento() {
    // Comes before the question so the user decides with the expected and counted totals in view.
    // Answering no throws EAbort and leaves the dialog open; confirming again asks again with the
    // same count.
    fixaContagem();
    if (TDialog::QuestionDanger(QStringLiteral("** ATENÇÃO **"),
                                QStringLiteral("Tem certeza que deseja Fechar o Caixa ?\r\n\r\nEssa ação não poderá ser "
                                               "revertida, nenhum valor poderá ser alterado !")) != Dialog::Sistema::mrYes)
        throw EAbort();
    // A copy, not a reference, so the register's id and company stay the same through the closing
    // and the printing even if the session changes meanwhile.
    const Projeto p = DadosSessao();
    // Keeps a second click from starting another closing while this one runs. A failure enables
    // the button again and is passed on, so the user can retry with the same count.
    btnConfirma->setEnabled(false);
    try {
        TCaixaAberturaFechamento::doFechaCaixa(p.iIDCaixa, p.iEmp, Valores(), cbPeriodo->currentIndex());
    } catch (...) {
        btnConfirma->setEnabled(true);
        throw;
    }
    btnConfirma->setEnabled(true);
    // Set only after the closing was stored, so it never names a register whose closing failed.
    // The statements come next and use the frozen amounts.
    IdCaixaFechado = p.iIDCaixa;
    doExtratosFechamento(this, p.iIDCaixa, Valores(), edObservacao->toPlainText(), sCamImpCaixa);
}

}  // namespace zunfo::caixa
