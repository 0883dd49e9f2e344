/*
 * Runs a fiscal table load inside a small progress window that closes itself afterwards. The
 * caller sets FTipoAtualizacao before showing it; the first show queues FormActivate, which starts
 * the CEST load, and the load resets the type to taNone as the signal to close. The load runs on
 * the window's own thread, so its progress callback has to let the window repaint.
 */
#include "admin/forms/uProgressoAtualizacao.h"

#include "admin/uTabelasFiscais.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uPaths.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace zunfo::admin {

using Dialog::Sistema::TDialog;
using Dialog::Sistema::TTipoMensagem;

QPointer<TfrmProgressoAtualizacao> frmProgressoAtualizacao;

namespace {
TfrmProgressoAtualizacao::TEscolheArquivo g_escolhe;
}

void TfrmProgressoAtualizacao::SetEscolheArquivo(TEscolheArquivo escolhe) { g_escolhe = std::move(escolhe); }

TfrmProgressoAtualizacao::TfrmProgressoAtualizacao(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmProgressoAtualizacao"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Atualização"));
    setMinimumWidth(460);
    auto* l = new QVBoxLayout(this);
    lblTitulo = new QLabel(QStringLiteral("Progresso Atualização"), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont f = lblTitulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    lblTitulo->setFont(f);
    pbProgresso = new QProgressBar(this);
    pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
    pbProgresso->setRange(0, 100);
    pbProgresso->setValue(0);
    pbProgresso->setMinimumHeight(32);
    l->addWidget(lblTitulo);
    l->addWidget(pbProgresso);
    frmProgressoAtualizacao = this;
}

TfrmProgressoAtualizacao::~TfrmProgressoAtualizacao() {
    // Clears the global only if it still points here; a window created later may have taken it
    // over.
    if (frmProgressoAtualizacao == this) frmProgressoAtualizacao = nullptr;
}

void TfrmProgressoAtualizacao::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_ativado) return;
    m_ativado = true;
    // Queued so that showing finishes before the file chooser and the load take over the thread.
    QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void TfrmProgressoAtualizacao::FormActivate() {
    if (FTipoAtualizacao == TTipoAtualizacao::taCEST) AtualizarCEST();
    // Tested after the load on purpose: AtualizarCEST leaves taNone behind, so the same call then
    // closes the window.
    if (FTipoAtualizacao == TTipoAtualizacao::taNone) close();
}

void TfrmProgressoAtualizacao::AtualizarCEST() {
    const QString arquivo = g_escolhe ? g_escolhe(this)
                                      : QFileDialog::getOpenFileName(this, QString(), Paths::DialogStart(), QStringLiteral("SQL (*.sql)"));
    if (!arquivo.isEmpty()) {
        try {
            const TTabelasFiscais::TContagem c = TTabelasFiscais::CarregaCEST(arquivo, [this](const QString& legenda, int passo) {
                setWindowTitle(legenda);
                // passo is an increment, not a position: 40 with a step of 5 gives 45.
                // QProgressBar ignores values outside its range, so a step of 5 at 98 leaves the
                // bar at 98.
                pbProgresso->setValue(pbProgresso->value() + passo);
                // Repaints during the load while holding back clicks and keys, so the user cannot
                // close the window under the running load.
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
            TDialog::Show(TTipoMensagem::tmSuccess, QStringLiteral("ATUALIZADO COM SUCESSO !"), TTabelasFiscais::TextoSucesso(c));
        } catch (const Exception& e) {
            TDialog::Show(TTipoMensagem::tmDanger, QStringLiteral("ERRO"), e.message());
        }
    }
    // Reached after a cancelled choice, a success and a reported error alike, so the window closes
    // in each of these cases.
    FTipoAtualizacao = TTipoAtualizacao::taNone;
}

}  // namespace zunfo::admin
