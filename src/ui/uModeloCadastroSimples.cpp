/*
 * Base for screens that edit one record: it owns the query, the binding between fields and
 * editors, and the five buttons. A derived screen supplies the SQL and binds its editors, then the
 * first showing opens the record in edit or insert mode. Each state change of the query clears the
 * watch on typed changes and sets the buttons and editors again, so the query's state decides what
 * the user can do. Saving and cancelling read the record again, while deleting leaves the query
 * closed.
 */
#include "ui/uModeloCadastroSimples.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uSessao.h"
#include "ui/uAlteracoesForm.h"
#include "ui/uFormHelpers.h"
#include "ui/uQueryTela.h"
#include "ui/uVinculoCampos.h"

#include <QPushButton>

namespace zunfo::ui {
namespace {

using Classe::Dialog::Message::TDialogMessage;
using Classe::Dialog::Message::TMsgDlgType;
using Dialog::Sistema::TDialog;

// SQLSTATE of a delete refused because a foreign key still points to the row; Excluir compares it
// as text.
constexpr const char* kChaveEstrangeira = "23503";

}  // namespace

TfrmModeloCadastroSimples::TfrmModeloCadastroSimples(QWidget* sender, const QString& nome_campo_chave,
                                                     const QString& nome_campo_status, int id_tabela, bool novo,
                                                     bool editar, bool excluir)
    : TfrmModelo(sender),
      campo_chave(nome_campo_chave),
      campo_status(nome_campo_status),
      permite_novo(novo),
      permite_editar(editar),
      permite_excluir(excluir),
      m_id(id_tabela),
      m_alteracoes(new TVigiaAlteracoes(this)) {
    setObjectName(QStringLiteral("frmModeloCadastroSimples"));
    qrCadastro = new TQueryTela(this);
    qrCadastro->setObjectName(QStringLiteral("qrCadastro"));
    dsCadastro = new TVinculoCampos(qrCadastro, this);
    dsCadastro->setObjectName(QStringLiteral("dsCadastro"));
    btCancelar = CriaBotao(QStringLiteral("btCancelar"), QStringLiteral("Cancelar"), QStringLiteral("✖"));
    btSalvar = CriaBotao(QStringLiteral("btSalvar"), QStringLiteral("Salvar"), QStringLiteral("✔"));
    btExcluir = CriaBotao(QStringLiteral("btExcluir"), QStringLiteral("Excluir"), QStringLiteral("✕"));
    btEditar = CriaBotao(QStringLiteral("btEditar"), QStringLiteral("Editar"), QStringLiteral("✎"));
    btNovo = CriaBotao(QStringLiteral("btNovo"), QStringLiteral("Novo"), QStringLiteral("✚"));
    connect(btNovo, &QPushButton::clicked, this, [this] { ExecutaManipulador([this] { Novo(); }); });
    connect(btEditar, &QPushButton::clicked, this, [this] { ExecutaManipulador([this] { Editar(); }); });
    connect(btSalvar, &QPushButton::clicked, this, [this] { ExecutaManipulador([this] { Salvar(); }); });
    connect(btCancelar, &QPushButton::clicked, this, [this] { ExecutaManipulador([this] { Cancelar(); }); });
    connect(btExcluir, &QPushButton::clicked, this, [this] { ExecutaManipulador([this] { Excluir(); }); });
    connect(qrCadastro, &TQueryTela::EstadoAlterado, this, [this] {
        m_alteracoes->Limpa();  // a row opened, saved or cancelled: nothing typed yet
        ValidaBotoes();
        ValidaCamposTJValidate();
    });
    // Runs before a post and stops at the first required field that is null or an empty string,
    // naming it by its label. A number 0 or a text of blanks passes. EAbort keeps the post from
    // going on after the message has been shown.
    qrCadastro->BeforePost = [](TQueryTela& q) {
        for (int i = 0; i < q.FieldCount(); ++i) {
            TField& f = q.Fields(i);
            const TCampoTela* info = q.InfoCampo(f.FieldName());
            if (!info || !info->Required) continue;
            if (!f.IsNull() && !(f.DataType() == TFieldType::ftString && f.AsString().isEmpty())) continue;
            TDialogMessage::ShowMessageDialog(QStringLiteral("O campo obrigatório ") + q.RotuloCampo(f.FieldName()) +
                                                  QStringLiteral(" não foi preenchido!"),
                                              QStringLiteral("Atenção"), TMsgDlgType::mtWarning, {QStringLiteral("OK")});
            throw EAbort();
        }
    };
    // sTabela and sCampoEmpresa are read when a key is needed, not here, so a derived screen can
    // set them after this constructor. With sTabela empty no key is generated.
    qrCadastro->GeraChave = [this](TQueryTela& q, QSqlDatabase& db) {
        if (!sTabela.isEmpty()) GeraChaveNumerada(q, db, campo_chave, sTabela, sCampoEmpresa, DadosSessao().iEmp);
    };
    btNovo->setVisible(permite_novo);
    btExcluir->setVisible(permite_excluir);
    btEditar->setVisible(permite_editar);
    ValidaBotoes();
}

// Sets the enabled state again at once, so an editor bound late matches the state of the query.
void TfrmModeloCadastroSimples::Vincula(QWidget* editor, const QString& campo) {
    dsCadastro->Vincula(editor, campo);
    ValidaCamposTJValidate();
}

// Opens the record given to the constructor: id 12 is opened for editing, id 0 starts a new row.
// The flag makes later showings, such as after hiding the window, leave the user's work alone.
void TfrmModeloCadastroSimples::Inicializa() {
    if (m_iniciado) return;
    m_iniciado = true;
    qrCadastro->SetParam(campo_chave, m_id);
    qrCadastro->SetParam(QStringLiteral("id_empresa"), DadosSessao().iEmp);
    // A derived screen that needs more key fields sets CamposChave before the first showing;
    // otherwise the key is campo_chave alone.
    if (qrCadastro->CamposChave.isEmpty()) qrCadastro->CamposChave = QStringList{campo_chave};
    qrCadastro->Open();
    if (m_id != 0)
        qrCadastro->Edit();
    else
        qrCadastro->Append();
    ValidaBotoes();
    ValidaCamposTJValidate();
}

void TfrmModeloCadastroSimples::showEvent(QShowEvent* event) {
    TfrmModelo::showEvent(event);
    ExecutaManipulador([this] { Inicializa(); });
    // the editors the screen made, its tabs and lookups included
    m_alteracoes->Vigia(pnPrincipal);
}

// Asks about typed changes just when a row is being edited; if the user keeps them, the window
// stays open.
void TfrmModeloCadastroSimples::reject() {
    if (qrCadastro->Active() && qrCadastro->IsEditando() && !m_alteracoes->PodeDescartar()) return;
    TfrmModelo::reject();
}

// Editing and browsing exclude each other: while a row is edited, only Salvar and Cancelar are
// enabled. Editar and Excluir also need a row. Novo does not need an open query, which lets it
// work after a deletion has closed it.
void TfrmModeloCadastroSimples::ValidaBotoes() {
    const bool aberta = qrCadastro->Active();
    const bool editando = aberta && qrCadastro->IsEditando();
    const bool linhas = aberta && !qrCadastro->IsEmpty();
    btNovo->setEnabled(permite_novo && !editando);
    btEditar->setEnabled(aberta && !editando && permite_editar && linhas);
    btExcluir->setEnabled(aberta && !editando && permite_excluir && linhas);
    btSalvar->setEnabled(editando);
    btCancelar->setEnabled(editando);
}

void TfrmModeloCadastroSimples::ValidaCamposTJValidate() {
    const bool editando = qrCadastro->Active() && qrCadastro->IsEditando();
    for (QWidget* e : dsCadastro->Editores()) e->setEnabled(editando);
}

void TfrmModeloCadastroSimples::confirmaEditor(QPushButton* botao) {
    // the editor being typed in hands over its value, as leaving it does
    botao->setFocus();
}

// Opens the query with its current parameters, so a caller that wants another record must set the
// key parameter first.
void TfrmModeloCadastroSimples::recarrega() {
    qrCadastro->Close();
    qrCadastro->Open();
    ValidaBotoes();
    ValidaCamposTJValidate();
}

void TfrmModeloCadastroSimples::Novo() {
    // Novo can be called without a click, so the state of the button is checked again. isVisibleTo
    // tells whether the button was hidden within this form, even if the form itself is not
    // showing.
    if (!btNovo->isEnabled() || !btNovo->isVisibleTo(this)) throw EAbort();
    if (!qrCadastro->Active()) qrCadastro->Open();
    qrCadastro->Append();
}

void TfrmModeloCadastroSimples::Editar() {
    if (!btEditar->isEnabled() || !btEditar->isVisibleTo(this)) throw EAbort();
    qrCadastro->Edit();
}

void TfrmModeloCadastroSimples::Salvar() {
    confirmaEditor(btSalvar);
    qrCadastro->Post();
    // A new record was opened with key 0. If it was saved with key 57, the parameter must become
    // 57 before recarrega, or the query would look for 0 again.
    qrCadastro->SetParam(campo_chave, qrCadastro->FieldByName(campo_chave).Value());
    recarrega();
}

void TfrmModeloCadastroSimples::Cancelar() {
    confirmaEditor(btCancelar);
    // Must come before Cancel, whose state change clears the watch and would leave nothing to ask
    // about.
    if (!m_alteracoes->PodeDescartar()) throw EAbort();
    qrCadastro->Cancel();
    recarrega();
}

// Deletes the row after a confirmation. If a foreign key refuses it, the user may set the status
// field to 3 instead; other database errors go on to the caller.
void TfrmModeloCadastroSimples::Excluir() {
    if (!btExcluir->isEnabled() || !btExcluir->isVisibleTo(this)) throw EAbort();
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja excluir esse registro ?")) !=
        Dialog::Sistema::mrYes)
        return;
    try {
        qrCadastro->Delete();
    } catch (const EDatabaseError& e) {
        // Only a row that others still use is offered as an inactivation.
        if (e.SqlState() != QLatin1String(kChaveEstrangeira)) throw;
        if (TDialog::QuestionDanger(QStringLiteral("ERRO"), QStringLiteral("A exclusão não é possível caso o item já "
                                                                           "tenha sido usado no sistema\r\nGostaria de "
                                                                           "inativar o item ?")) != Dialog::Sistema::mrYes)
            return;
        // This is a normal post, so the required field check applies here too and can stop the
        // inactivation.
        qrCadastro->Edit();
        qrCadastro->SetValor(campo_status, 3);
        qrCadastro->Post();
        ValidaBotoes();
        return;
    }
    qrCadastro->Close();
    ValidaBotoes();
    ValidaCamposTJValidate();
}

}  // namespace zunfo::ui
