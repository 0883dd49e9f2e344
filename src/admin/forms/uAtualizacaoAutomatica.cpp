/*
 * Shows the update dialog and runs the update engine from it, on the GUI thread. A click on the
 * search link or the download button ends up in executa, which swaps the buttons for a busy panel,
 * builds a fresh engine with criaMotor, passes it to the given job and puts the buttons back. The
 * engine reports through callbacks: progress goes to a label, report text to the memo and script
 * blocks to the database. The download button stays disabled until a search finds something
 * pending. The flag m_fundo keeps the show and hide calls of the backdrop window paired.
 */
#include "admin/forms/uAtualizacaoAutomatica.h"

#include "admin/uAtualizacaoBanco.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/Helper.Log.h"
#include "core/uMainDatabase.h"
#include "ui/Sistema.FundoEscuro.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zunfo {

using Dialog::Sistema::TDialog;

TfrmAtualizacaoAutomatica::TfrmAtualizacaoAutomatica(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmAtualizacaoAutomatica"));
    setWindowTitle(QStringLiteral(":: Central de Atualizações ::"));
    setModal(true);
    resize(760, 520);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    auto* cabecalho = new QFrame(this);
    cabecalho->setObjectName(QStringLiteral("pnlTitulo"));
    cabecalho->setStyleSheet(QStringLiteral("#pnlTitulo { background: #1f4e79; } #pnlTitulo QLabel { color: white; }"));
    auto* lc = new QHBoxLayout(cabecalho);
    auto* titulo = new QLabel(QStringLiteral(":: Central de Atualizações ::"), cabecalho);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont ft = titulo->font();
    ft.setPointSize(ft.pointSize() + 4);
    ft.setBold(true);
    titulo->setFont(ft);
    lc->addWidget(titulo, 1);
    sImage2 = new QToolButton(cabecalho);
    sImage2->setObjectName(QStringLiteral("sImage2"));
    sImage2->setText(QStringLiteral("✕"));
    sImage2->setToolTip(QStringLiteral("Fechar"));
    sImage2->setMinimumSize(40, 40);
    sImage2->setAutoRaise(true);
    sImage2->setStyleSheet(QStringLiteral("QToolButton { color: white; font-size: 18px; }"));
    lc->addWidget(sImage2);
    raiz->addWidget(cabecalho);

    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(12, 10, 12, 10);
    auto* linhaTopo = new QHBoxLayout;
    lblProcurarAtualizacao = new QLabel(QStringLiteral("<a href=\"#\">Procurar Atualizações</a>"), this);
    lblProcurarAtualizacao->setObjectName(QStringLiteral("lblProcurarAtualizacao"));
    // The link and the force switch start hidden because FAutomatica is still at its default here;
    // showEvent sets their visibility once the caller has had the chance to change it.
    lblProcurarAtualizacao->setVisible(false);
    ckbForcarAtualizacaoGeral = new QCheckBox(QStringLiteral("Forçar Atualização Geral"), this);
    ckbForcarAtualizacaoGeral->setObjectName(QStringLiteral("ckbForcarAtualizacaoGeral"));
    ckbForcarAtualizacaoGeral->setVisible(false);
    linhaTopo->addWidget(lblProcurarAtualizacao);
    linhaTopo->addStretch(1);
    linhaTopo->addWidget(ckbForcarAtualizacaoGeral);
    corpo->addLayout(linhaTopo);

    auto* tituloRelatorio = new QLabel(QStringLiteral("Relatório de Atualizações Disponíveis"), this);
    tituloRelatorio->setObjectName(QStringLiteral("lblRelatorio"));
    QFont fr = tituloRelatorio->font();
    fr.setBold(true);
    tituloRelatorio->setFont(fr);
    corpo->addWidget(tituloRelatorio);
    mmAtualizacoes = new QPlainTextEdit(this);
    mmAtualizacoes->setObjectName(QStringLiteral("mmAtualizacoes"));
    mmAtualizacoes->setReadOnly(true);
    // Report lines fit; a long error line wraps instead of hiding its end.
    mmAtualizacoes->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Fixed width, so the padded columns of the report line up.
    QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Courier New is tried first and the system's fixed font is the fallback, so the columns stay
    // aligned on a machine without Courier New.
    fixa.setFamilies({QStringLiteral("Courier New"), fixa.family()});
    fixa.setStyleHint(QFont::TypeWriter);
    fixa.setBold(true);
    mmAtualizacoes->setFont(fixa);
    corpo->addWidget(mmAtualizacoes, 1);

    pnlProgressBar = new QFrame(this);
    pnlProgressBar->setObjectName(QStringLiteral("pnlProgressBar"));
    auto* lp = new QVBoxLayout(pnlProgressBar);
    lblLogAtualizacao = new QLabel(QStringLiteral("Atualizando ..."), pnlProgressBar);
    lblLogAtualizacao->setObjectName(QStringLiteral("lblLogAtualizacao"));
    auto* barra = new QProgressBar(pnlProgressBar);
    barra->setObjectName(QStringLiteral("pbAtualizacao"));
    // A range of 0 to 0 makes Qt draw a moving busy bar, since progress arrives as text and not as
    // a percentage.
    barra->setRange(0, 0);
    barra->setTextVisible(false);
    lp->addWidget(lblLogAtualizacao);
    lp->addWidget(barra);
    pnlProgressBar->setVisible(false);
    corpo->addWidget(pnlProgressBar);

    pnlBotoes = new QFrame(this);
    pnlBotoes->setObjectName(QStringLiteral("pnlBotoes"));
    auto* lb = new QHBoxLayout(pnlBotoes);
    lb->setContentsMargins(0, 0, 0, 0);
    btnBaixarAtualizacao = new QPushButton(QStringLiteral("Quero baixar as Atualizações !"), pnlBotoes);
    btnBaixarAtualizacao->setObjectName(QStringLiteral("btnBaixarAtualizacao"));
    // Only ProcurarAtualizacao enables this button, after the engine says that something is
    // pending.
    btnBaixarAtualizacao->setEnabled(false);
    AdvGlowButton3 = new QPushButton(QStringLiteral("Não quero Atualizar agora !"), pnlBotoes);
    AdvGlowButton3->setObjectName(QStringLiteral("AdvGlowButton3"));
    for (QPushButton* b : {btnBaixarAtualizacao, AdvGlowButton3}) {
        b->setMinimumHeight(48);
        // Push buttons in a QDialog are auto-default unless told otherwise; without this, Enter
        // could start the update or close the window.
        b->setAutoDefault(false);
    }
    lb->addWidget(btnBaixarAtualizacao, 1);
    lb->addWidget(AdvGlowButton3, 1);
    corpo->addWidget(pnlBotoes);
    raiz->addLayout(corpo, 1);

    connect(lblProcurarAtualizacao, &QLabel::linkActivated, this, [this] { lblProcurarAtualizacaoClick(); });
    connect(btnBaixarAtualizacao, &QPushButton::clicked, this, [this] { btnBaixarAtualizacaoClick(); });
    connect(AdvGlowButton3, &QPushButton::clicked, this, [this] { AdvGlowButton3Click(); });
    connect(sImage2, &QToolButton::clicked, this, [this] { sImage2Click(); });
}

// Qt can send more than one show event, for instance when a minimised window is restored, so
// m_fundo lets the backdrop be shown once per opening. The raise call brings the dialog back above
// the backdrop that was just shown. FAutomatica is read here, so it has to be set before the
// dialog is shown.
void TfrmAtualizacaoAutomatica::showEvent(QShowEvent* event) {
    if (!m_fundo) {
        ui::frmFundo().show();
        m_fundo = true;
        raise();
    }
    lblProcurarAtualizacao->setVisible(!FAutomatica);
    ckbForcarAtualizacaoGeral->setVisible(!FAutomatica);
    QDialog::showEvent(event);
}

// Does nothing when the backdrop is already hidden, because one closing can pass through both
// closeEvent and done.
void TfrmAtualizacaoAutomatica::escondeFundo() {
    if (!m_fundo) return;
    ui::frmFundo().hide();
    m_fundo = false;
}

void TfrmAtualizacaoAutomatica::closeEvent(QCloseEvent* event) {
    escondeFundo();
    QDialog::closeEvent(event);
}

// Accept and reject, including the Escape key, end in done without needing a close event first, so
// the backdrop has to be taken down here as well.
void TfrmAtualizacaoAutomatica::done(int r) {
    escondeFundo();
    QDialog::done(r);
}

// ---- database ----

QString TfrmAtualizacaoAutomatica::UltimaVersaoNoBanco() {
    try {
        return TAtualizacaoBanco::UltimaVersao(MainDatabase());
    } catch (const Exception& e) {
        ExibeReport(QStringLiteral("[BancoJaEstaAtualizado] ") + e.message());
        // This failure also goes to the log file, besides the memo, so it can still be read after
        // the dialog is gone.
        Helper::Log::THelperLog::doGravaLog(QStringLiteral("atualizacao.txt"), QStringLiteral("atualizacao"),
                                            QStringLiteral("[BancoJaEstaAtualizado] ") + e.message(), true);
        return {};
    }
}

// On a database error the answer is false, the same as for a version that is not recorded; only
// the line in the memo tells the two apart.
bool TfrmAtualizacaoAutomatica::BancoJaEstaAtualizado(const QString& AVersao) {
    try {
        return TAtualizacaoBanco::VersaoExiste(AVersao, MainDatabase());
    } catch (const Exception& e) {
        ExibeReport(QStringLiteral("[BancoJaEstaAtualizado] ") + e.message());
        return false;
    }
}

// A failure is written to the memo and not passed on, so the caller goes on as after a success.
void TfrmAtualizacaoAutomatica::GravaAtualizacaoBancoDados(const QString& AVersao) {
    try {
        TAtualizacaoBanco::GravaVersao(AVersao, MainDatabase());
    } catch (const Exception& e) {
        ExibeReport(QStringLiteral("[GravaAtualizacaoBancoDados] ") + e.message());
    }
}

// Unlike the version helpers above, this one catches nothing: a script error travels back into the
// engine that raised the event.
void TfrmAtualizacaoAutomatica::ExecutaUpdate(const QList<TBlocoScript>& AInstrucoes, const QString& aVersao) {
    TAtualizacaoBanco::Executa(AInstrucoes, aVersao, MainDatabase());
}

// ---- lines ----

void TfrmAtualizacaoAutomatica::ExibeLog(const QString& AValue) {
    lblLogAtualizacao->setText(AValue);
    // The engine works on the GUI thread, so the label would not change until the run ended.
    // Repainting and pumping events shows the text at once; leaving user input out of the pump
    // keeps a click from starting a second run or closing the dialog halfway through this one.
    lblLogAtualizacao->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmAtualizacaoAutomatica::ExibeReport(const QString& AValue) {
    QString linha = AValue;
    linha.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    mmAtualizacoes->appendPlainText(linha);
}

// ---- report and run ----

std::unique_ptr<TSistemaAtualizacao> TfrmAtualizacaoAutomatica::criaMotor() {
    auto motor = TSistemaAtualizacao::New(TSistema::tsZUNFO);
    // The three callbacks capture this, so the engine must not outlive the dialog; executa keeps
    // it in a local pointer for one job.
    motor->SetEventoLog([this](const QString& v) { ExibeLog(v); });
    motor->SetEventoUpdateBD([this](const QList<TBlocoScript>& b, const QString& v) { ExecutaUpdate(b, v); });
    motor->SetEventoReport([this](const QString& v) { ExibeReport(v); });
    motor->SetForcarAtualizacaoGeral(ckbForcarAtualizacaoGeral->isChecked());
    // The version is read again for each engine, so a second run starts from what the first one
    // recorded. If the read fails, the engine gets an empty version and the memo already holds the
    // error.
    motor->SetVersaoBanco(UltimaVersaoNoBanco());
    return motor;
}

// Puts the window in its busy state; termina is the exact reverse, and executa calls them as a
// pair. The repaint and the event pump make the change visible before the long job blocks the
// thread.
void TfrmAtualizacaoAutomatica::inicia(const QString& texto) {
    pnlProgressBar->setVisible(true);
    pnlBotoes->setVisible(false);
    lblProcurarAtualizacao->setEnabled(false);
    ckbForcarAtualizacaoGeral->setEnabled(false);
    lblLogAtualizacao->setText(texto);
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmAtualizacaoAutomatica::termina() {
    pnlProgressBar->setVisible(false);
    pnlBotoes->setVisible(true);
    lblProcurarAtualizacao->setEnabled(true);
    ckbForcarAtualizacaoGeral->setEnabled(true);
}

// Runs one job with its own engine and turns what it throws into a message. EAbort leaves erro
// empty, so an aborted run ends with no dialog.
void TfrmAtualizacaoAutomatica::executa(const std::function<void(TSistemaAtualizacao&)>& trabalho) {
    inicia(QStringLiteral("Iniciando ..."));
    QString erro;
    try {
        auto motor = criaMotor();
        trabalho(*motor);
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        erro = e.message();
    } catch (const std::exception& e) {
        erro = QString::fromLocal8Bit(e.what());
    }
    termina();
    // Shown only after termina, so the buttons are already back behind the modal message.
    if (!erro.isEmpty()) TDialog::Danger(QStringLiteral("ERRO"), erro);
}

void TfrmAtualizacaoAutomatica::ProcurarAtualizacao() {
    // Cleared before executa, not inside the job, because criaMotor may already write a database
    // error to the memo and that line has to survive.
    mmAtualizacoes->clear();
    executa([this](TSistemaAtualizacao& motor) {
        motor.RelatorioAtualizacaoPendente(true);
        // Read after the report call on the same engine. If the report throws, this line is
        // skipped and the button keeps its former state.
        btnBaixarAtualizacao->setEnabled(motor.PossuiAtualizacao());
    });
}

// On a false result or an exception the button stays enabled, so the user can try again without a
// new search.
void TfrmAtualizacaoAutomatica::ExecutarAtualizacao() {
    executa([this](TSistemaAtualizacao& motor) {
        // A run that reached its end restarts the program; otherwise its lines are in the memo.
        if (motor.ExecutarAtualizacaoComIni(true)) btnBaixarAtualizacao->setEnabled(false);
    });
}

void TfrmAtualizacaoAutomatica::lblProcurarAtualizacaoClick() { ProcurarAtualizacao(); }

void TfrmAtualizacaoAutomatica::btnBaixarAtualizacaoClick() { ExecutarAtualizacao(); }

}  // namespace zunfo
