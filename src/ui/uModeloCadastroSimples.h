#pragma once
// TfrmModeloCadastroSimples: edits one row of one table with Novo, Editar, Excluir, Salvar and
// Cancelar. Salvar reloads the row by its key, so a new row stays on screen; a required field
// left empty stops the save with its label; a delete that the database refuses because other
// rows use this one offers to inactivate it instead (status column := 3).
//
// A derived screen gives qrCadastro's select (a parameter named like the key column and
// :id_empresa), its SQLInsert/SQLUpdate/SQLDelete (with sTabela when the program numbers
// the key), the editors on pnPrincipal bound with
// Vincula, and the fields' labels and required flags (qrCadastro->Campo(...)). The row is
// loaded when the form first shows (or at Inicializa). Cancelar, and closing the window (Esc, the
// title bar) while editing, ask before they throw away what the user typed.
#include "ui/uFrmModelo.h"

class QPushButton;

namespace zunfo::ui {

class TQueryTela;
class TVigiaAlteracoes;
class TVinculoCampos;

class TfrmModeloCadastroSimples : public TfrmModelo {
    Q_OBJECT
public:
    TfrmModeloCadastroSimples(QWidget* sender, const QString& nome_campo_chave, const QString& nome_campo_status,
                              int id_tabela, bool permite_novo, bool permite_editar, bool permite_excluir);

    QString campo_chave;
    QString campo_status;
    // The table of a key the program numbers (see GeraChaveNumerada), with its company column.
    QString sTabela;
    QString sCampoEmpresa = QStringLiteral("emp_001");
    TQueryTela* qrCadastro;
    TVinculoCampos* dsCadastro;
    QPushButton* btCancelar;
    QPushButton* btSalvar;
    QPushButton* btExcluir;
    QPushButton* btEditar;
    QPushButton* btNovo;

    void Vincula(QWidget* editor, const QString& campo);
    // Opens the row (edit) or appends one (id 0); the first show does it when nobody did.
    void Inicializa();
    void ValidaBotoes();
    // The bound editors are enabled exactly while editing or inserting.
    virtual void ValidaCamposTJValidate();

    void Novo();
    void Editar();
    void Salvar();
    void Cancelar();
    void Excluir();

    // What the user typed since the row was opened for editing, saved or cancelled.
    TVigiaAlteracoes* Alteracoes() const { return m_alteracoes; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void confirmaEditor(QPushButton* botao);
    void recarrega();
    bool permite_novo;
    bool permite_editar;
    bool permite_excluir;
    int m_id;
    bool m_iniciado = false;
    TVigiaAlteracoes* m_alteracoes;
};

}  // namespace zunfo::ui
