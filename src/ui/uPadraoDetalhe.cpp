/*
 * Edits or views one record, identified by Key, through a query and the bindings that tie editors
 * to its fields. At the first show the query opens before the components are adjusted, and
 * AposAjuste then puts it into insert for Key 0 or edit otherwise. Guards installed during the
 * adjustment refuse changes in view mode and ask before a cancel. Posting and cancelling run
 * through the query's events, and closeEvent turns the final record into the dialog's result. By
 * convention, the query's first field is the key and, with bUsaEmpresa, the second is the company.
 */
#include "ui/uPadraoDetalhe.h"

#include "core/Exceptions.h"
#include "core/uFuncoesDB.h"
#include "core/uSessao.h"
#include "ui/uEditores.h"
#include "ui/uFormHelpers.h"
#include "ui/uQueryTela.h"
#include "ui/uVinculoCampos.h"

#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolButton>

namespace zunfo::ui {

TfrmPadraoDetalhe::TfrmPadraoDetalhe(QWidget* parent) : TfrmPadrao(parent) {
    setObjectName(QStringLiteral("frmPadraoDetalhe"));
    setWindowTitle(QStringLiteral("PadraoDetalhe"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    qrDetalhe = new TQueryTela(this);
    qrDetalhe->setObjectName(QStringLiteral("qrDetalhe"));
    dsDetalhe = new TVinculoCampos(qrDetalhe, this);
    dsDetalhe->setObjectName(QStringLiteral("dsDetalhe"));
    SetQueryAcoes(qrDetalhe);

    btnConf = CriaBotao(QStringLiteral("btnConf"), QStringLiteral("Confirmar"), QStringLiteral("✔"),
                        QStringLiteral("Confirmar (Ctrl+S) |Confirma os dados digitados"));
    btnCanc = CriaBotao(QStringLiteral("btnCanc"), QStringLiteral("Cancelar"), QStringLiteral("✖"),
                        QStringLiteral("Cancelar (Ctrl+C) |Cancela as alterações digitadas"));
    btnIncluir = CriaBotao(QStringLiteral("btnIncluir"), QStringLiteral("Incluir"), QStringLiteral("✚"));
    btnEditar = CriaBotao(QStringLiteral("btnEditar"), QStringLiteral("Editar"), QStringLiteral("✎"));
    btnExcluir = CriaBotao(QStringLiteral("btnExcluir"), QStringLiteral("Excluir"), QStringLiteral("✕"));
    // These three start hidden; a derived screen that shows one also permits that operation on its
    // other queries, since the guards test the button.
    for (QToolButton* b : {btnIncluir, btnEditar, btnExcluir}) SetBotaoVisivel(b, false);
    connect(btnConf, &QToolButton::clicked, this, [this] { ExecutaManipulador([this] { qrDetalhe->Post(); }); });
    connect(btnCanc, &QToolButton::clicked, this, [this] { ExecutaManipulador([this] { qrDetalhe->Cancel(); }); });

    // The company goes in by position, so with bUsaEmpresa the SELECT must list it second.
    qrDetalhe->OnNewRecord = [this](TQueryTela& q) {
        if (bUsaEmpresa && q.FieldCount() > 1) q.SetValor(q.Fields(1).FieldName(), DadosSessao().iEmp);
    };
    qrDetalhe->BeforePost = [this](TQueryTela& q) {
        // Runs before the key is touched, so an exception thrown here stops the post with the
        // record as typed.
        AntesDeGravar();
        // Only a new record is reset to 0; the number itself is supplied by geraChave.
        if (Key.toInt() == 0 && q.State() == TDataSetState::dsInsert && q.FieldCount() > 0) {
            q.SetValor(q.Fields(0).FieldName(), 0);
            q.SetParam(QStringLiteral("ID"), 0);
        }
    };
    // close() goes through closeEvent, which works out the result from the record just saved. With
    // bPostClose off, the form stays open.
    qrDetalhe->AfterPost = [this](TQueryTela&) {
        if (bPostClose) close();
    };
    qrDetalhe->GeraChave = [this](TQueryTela& q, QSqlDatabase& db) { geraChave(q, db); };
}

void TfrmPadraoDetalhe::Vincula(QWidget* editor, const QString& campo) { dsDetalhe->Vincula(editor, campo); }

// An empty company name tells GeraChaveNumerada that the table has no company field to number by.
// Without fields there is no key to fill, and nothing is done.
void TfrmPadraoDetalhe::geraChave(TQueryTela& q, QSqlDatabase& db) {
    if (q.FieldCount() == 0) return;
    const QString empresa = bUsaEmpresa && q.FieldCount() > 1 ? q.Fields(1).FieldName() : QString();
    GeraChaveNumerada(q, db, q.Fields(0).FieldName(), sTabela, empresa, DadosSessao().iEmp, sSequencia);
}

// Key, bUsaEmpresa and bVisualizar must be set before the form is shown, since they are read here
// once. For a new record, ID is 0 and the open mainly supplies the field list.
void TfrmPadraoDetalhe::PrimeiraExibicao() {
    sSQL = qrDetalhe->SQL();
    dsDetalhe->AutoEdit = !bVisualizar;
    if (bUsaEmpresa) qrDetalhe->SetParam(QStringLiteral("EMP"), DadosSessao().iEmp);
    qrDetalhe->SetParam(QStringLiteral("ID"), Key);
    qrDetalhe->Open();
    // The default key can only be chosen after Open, when the fields are known. A derived screen
    // that named its own keys keeps them.
    if (qrDetalhe->CamposChave.isEmpty() && qrDetalhe->FieldCount() > 0)
        qrDetalhe->CamposChave = QStringList{qrDetalhe->Fields(0).FieldName()};
}

// Comes after Ajusta_Componentes, so the guards are already in place when Append or Edit fires
// them. A viewed record never leaves browse state here.
void TfrmPadraoDetalhe::AposAjuste() {
    if (bVisualizar) return;
    ExecutaManipulador([this] {
        if (Key.toInt() == 0)
            qrDetalhe->Append();
        else
            qrDetalhe->Edit();
    });
}

// Asks the tool bar strip for visibility, because that is where SetBotaoVisivel hides buttons.
bool TfrmPadraoDetalhe::botaoAtivo(const QToolButton* b) const { return BotaoVisivel(b) && b->isEnabled(); }

void TfrmPadraoDetalhe::bfInsert(TQueryTela& query) {
    if (bVisualizar) throw EAbort();
    // The main query is exempt because AposAjuste itself starts its insert; any other guarded
    // query needs an active btnIncluir.
    if (&query != qrDetalhe && !botaoAtivo(btnIncluir)) throw EAbort();
}

void TfrmPadraoDetalhe::bfEdit(TQueryTela& query) {
    if (bVisualizar) throw EAbort();
    if (&query != qrDetalhe && !botaoAtivo(btnEditar)) throw EAbort();
}

void TfrmPadraoDetalhe::bfDelete(TQueryTela& query) {
    if (bVisualizar) throw EAbort();
    // The main query passes without a question; other queries need an active btnExcluir and then a
    // yes.
    if (&query == qrDetalhe) return;
    if (!botaoAtivo(btnExcluir)) throw EAbort();
    if (!ConfirmaComAviso(QStringLiteral("Deseja realmente excluir?"), QStringLiteral("Atenção"), false, 1)) throw EAbort();
}

void TfrmPadraoDetalhe::Pergunta_Cancel(TQueryTela& query) {
    const QString pergunta = query.State() == TDataSetState::dsInsert
                                 ? QStringLiteral("Confirma o cancelamento da inclusão deste registro?")
                                 : QStringLiteral("Confirma o cancelamento da edição deste registro?");
    // Throwing is what stops the Cancel that fired this guard, so the typed data survives a no.
    // closeEvent relies on the same exception.
    if (!ConfirmaComAviso(pergunta, QStringLiteral("ATENÇÃO"), false, 1)) throw EAbort();
}

void TfrmPadraoDetalhe::bfCancel(TQueryTela& query) { Pergunta_Cancel(query); }

// The guards go to the queries that have no handler of their own.
void TfrmPadraoDetalhe::guarda(TQueryTela& q) {
    // Each event is tested on its own: a query with its own BeforeEdit still receives the other
    // three guards. Handlers set in a derived constructor are already there and win.
    if (!q.BeforeInsert) q.BeforeInsert = [this](TQueryTela& x) { bfInsert(x); };
    if (!q.BeforeEdit) q.BeforeEdit = [this](TQueryTela& x) { bfEdit(x); };
    if (!q.BeforeCancel) q.BeforeCancel = [this](TQueryTela& x) { bfCancel(x); };
    if (!q.BeforeDelete) q.BeforeDelete = [this](TQueryTela& x) { bfDelete(x); };
    q.TrimTexto = true;
}

void TfrmPadraoDetalhe::Implementa_Ajusta_Componentes(int idx, QObject* componente) {
    TfrmPadrao::Implementa_Ajusta_Componentes(idx, componente);
    if (auto* q = qobject_cast<TQueryTela*>(componente)) {
        // Queries are guarded in every mode, so this comes before the test that limits the rest to
        // viewing.
        guarda(*q);
        return;
    }
    if (!bVisualizar) return;
    if (auto* le = qobject_cast<QLineEdit*>(componente)) {
        // The line edit inside a combo box or spin box is skipped, as its owner is handled by its
        // own branch.
        if (!qobject_cast<QComboBox*>(le->parentWidget()) && !qobject_cast<QAbstractSpinBox*>(le->parentWidget()))
            le->setReadOnly(true);
    } else if (auto* te = qobject_cast<QPlainTextEdit*>(componente)) {
        te->setReadOnly(true);
    } else if (auto* tx = qobject_cast<QTextEdit*>(componente)) {
        tx->setReadOnly(true);
    } else if (auto* cb = qobject_cast<QComboBox*>(componente)) {
        // QComboBox has no read-only mode, so it is disabled instead.
        cb->setEnabled(false);
    } else if (auto* sb = qobject_cast<QAbstractSpinBox*>(componente)) {
        sb->setReadOnly(true);
    }
}

bool TfrmPadraoDetalhe::TeclaPrevia(QKeyEvent* tecla, QWidget* alvo) {
    if (tecla->modifiers() & Qt::ControlModifier) {
        QToolButton* botao = nullptr;
        switch (tecla->key()) {
        case Qt::Key_I: botao = btnIncluir; break;
        case Qt::Key_E: botao = btnEditar; break;
        case Qt::Key_Delete: botao = btnExcluir; break;
        case Qt::Key_S: botao = btnConf; break;
        case Qt::Key_C: botao = btnCanc; break;
        default: break;
        }
        if (botao) {
            if (botaoAtivo(botao)) botao->click();
            // The key is consumed even when its button is hidden or disabled, so it never reaches
            // the focused control. Here Ctrl+C means Cancelar, not copy.
            return true;
        }
    }
    return TfrmPadrao::TeclaPrevia(tecla, alvo);
}

void TfrmPadraoDetalhe::closeEvent(QCloseEvent* event) {
    // With this flag set, the base class alone decides about the close, and neither the question
    // nor the result below applies.
    if (bCloseF4) {
        TfrmPadrao::closeEvent(event);
        return;
    }
    if (qrDetalhe->IsEditando()) {
        try {
            // Cancel fires the BeforeCancel guard, which asks the user; closing therefore needs no
            // question of its own.
            qrDetalhe->Cancel();
        } catch (const EAbort&) {
            event->ignore();  // "no": the form stays open with what was typed
            return;
        }
    }
    // A record whose first field is positive gives 1, anything else 2: a new record saved as 57
    // returns 1, and an abandoned insert that leaves no row returns 2. Viewing an existing record
    // also gives 1, which is harmless because Cria_Detalhe reads the result only for Key 0.
    const bool comChave = qrDetalhe->Active() && qrDetalhe->FieldCount() > 0 && !qrDetalhe->IsEmpty() &&
                          qrDetalhe->Fields(0).AsLargeInt() > 0;
    done(comChave ? 1 : 2);
    event->accept();
}

}  // namespace zunfo::ui
