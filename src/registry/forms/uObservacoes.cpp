/*
 * Edits one row of observacoes in a dialog bound to a dataset and opens that dialog from a browser
 * list. The constructor gives the base form's dataset its own SQL, adds a check to BeforePost and
 * binds three widgets to columns, so loading and saving run through the dataset and not through
 * code here. Deletion is the exception: the button is rewired to ExcluiObservacao, which confirms,
 * deletes and closes the dataset. EAbort is thrown to break off a post or a deletion that cannot
 * go on.
 */
#include "registry/forms/uObservacoes.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Exceptions.h"
#include "registry/uListasSimples.h"
#include "ui/uFormHelpers.h"
#include "ui/uQueryTela.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace zunfo::registry {

using Classe::Dialog::Message::TDialogMessage;
using Classe::Dialog::Message::TMsgDlgType;
using ui::TQueryTela;

TfrmDetalheObservacao::TfrmDetalheObservacao(QWidget* sender, int id)
    : TfrmModeloCadastroSimples(sender, QStringLiteral("id"), QString(), id, true, true, true) {
    setObjectName(QStringLiteral("frmDetalheObservacao"));
    setWindowTitle(QStringLiteral("Cadastro de Observação"));
    resize(560, 240);
    qrCadastro->SetSQL(QStringLiteral("SELECT id, id_categoria, observacao FROM observacoes WHERE id = :id "
                                      "AND id_empresa = :id_empresa"));
    // The database gives the key; the insert reads it back.
    qrCadastro->SQLInsert = QStringLiteral("INSERT INTO observacoes (id_categoria, observacao, id_empresa) "
                                           "VALUES (:id_categoria, :observacao, :id_empresa)");
    // Update and delete match id_empresa as well as the key, so an id belonging to another company
    // changes no row.
    qrCadastro->SQLUpdate = QStringLiteral("UPDATE observacoes SET id_categoria = :id_categoria, observacao = :observacao "
                                           "WHERE id = :OLD_id AND id_empresa = :id_empresa");
    qrCadastro->SQLDelete = QStringLiteral("DELETE FROM observacoes WHERE id = :id AND id_empresa = :id_empresa");
    // :id_empresa is the logged company (the base form's parameter).
    const auto obrigatorios = qrCadastro->BeforePost;
    // The handler already set by the base form is copied first and called first. Assigning without
    // that call would drop its checks.
    qrCadastro->BeforePost = [this, obrigatorios](TQueryTela& q) {
        obrigatorios(q);
        const auto r = TObservacoes::Valida(q.Valor(QStringLiteral("id_categoria")),
                                            q.Valor(QStringLiteral("observacao")).toString());
        if (r) {
            TDialogMessage::ShowMessageDialog(r->Texto, r->Titulo, TMsgDlgType::mtWarning, {QStringLiteral("OK")});
            (r->Campo == QLatin1String("observacao") ? static_cast<QWidget*>(edObservacao) : cbCategoria)->setFocus();
            // Leaving by exception is what stops the post; a plain return after the warning would
            // let it go on.
            throw EAbort();
        }
    };

    auto* f = new QFormLayout(pnPrincipal);
    edCodigo = new QLineEdit;
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    edCodigo->setReadOnly(true);
    edCodigo->setFocusPolicy(Qt::NoFocus);
    cbCategoria = new QComboBox;
    cbCategoria->setObjectName(QStringLiteral("cbCategoria"));
    cbCategoria->setMinimumHeight(32);
    for (const TCodigoLista& c : TObservacoes::Categorias()) cbCategoria->addItem(c.second, c.first);
    // Qt selects the first item added to an empty combo box, so the index goes back to -1 and no
    // category is chosen until the row or the user gives one.
    cbCategoria->setCurrentIndex(-1);
    edObservacao = new QLineEdit;
    edObservacao->setObjectName(QStringLiteral("edObservacao"));
    edObservacao->setMaxLength(100);
    edObservacao->setMinimumHeight(32);
    f->addRow(QStringLiteral("Código"), edCodigo);
    f->addRow(QStringLiteral("Categoria"), cbCategoria);
    f->addRow(QStringLiteral("Observação"), edObservacao);
    Vincula(edCodigo, QStringLiteral("id"));
    Vincula(cbCategoria, QStringLiteral("id_categoria"));
    Vincula(edObservacao, QStringLiteral("observacao"));

    // Removes whatever is already connected to this click; otherwise one click could run the base
    // form's deletion as well as this one.
    disconnect(btExcluir, &QPushButton::clicked, nullptr, nullptr);
    connect(btExcluir, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { ExcluiObservacao(); }); });
}

void TfrmDetalheObservacao::ExcluiObservacao() {
    if (!btExcluir->isEnabled() || !qrCadastro->Active() || qrCadastro->IsEmpty()) throw EAbort();
    if (TDialogMessage::ShowMessageDialog(QStringLiteral("Confirma a exclusão do registro? Esta ação não pode ser desfeita"),
                                          QStringLiteral("Atenção"), TMsgDlgType::mtConfirmation,
                                          {QStringLiteral("Sim"), QStringLiteral("Não")}) != 1)
        return;
    try {
        qrCadastro->Delete();
    } catch (const EDatabaseError& e) {
        TDialogMessage::ShowMessageDialog(e.message(), QStringLiteral("Detalhes do erro"), TMsgDlgType::mtError,
                                          {QStringLiteral("OK")});
    }
    // Reached after a refused deletion too, so the dataset closes in both cases and the buttons
    // are worked out again with no open row.
    qrCadastro->Close();
    ValidaBotoes();
    ValidaCamposTJValidate();
}

TfrmConsObservacoes::TfrmConsObservacoes(QWidget* sender, const ui::TConsultaTabelaUnica& a)
    : TfrmConsCadastro(sender, a, QStringLiteral("frmConsObservacoes"), QStringLiteral("Observações do Item")) {
    // The editor lives on the stack and exec blocks, so AbreDetalhe returns to the browser only
    // once it is closed.
    AbreDetalhe = [this](int id) {
        TfrmDetalheObservacao f(this, id);
        f.exec();
    };
}

}  // namespace zunfo::registry
