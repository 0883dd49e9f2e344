#pragma once
// TfrmDetalheUsuario: one user with its permissions by group, the login data and, for a
// courier, the pay rates per weekday. Over the users' engine; nothing shows a stored password.
#include "ui/uFrmModelo.h"

#include <QMap>
#include <QVariantMap>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;

namespace zunfo::ui {
class TVigiaAlteracoes;
}

namespace zunfo::registry {

class TfrmDetalheUsuario : public ui::TfrmModelo {
    Q_OBJECT
public:
    TfrmDetalheUsuario(QWidget* sender, int id_usuario);

    // The opening check: the "ADMIN" user only with the technician's code, anyone else with a
    // supervisor holding b_acesso_usuarios. False: the editor is not opened.
    static bool Autoriza(int id_usuario);

    // Above 0: a new user filled from that user (applied when the editor first shows).
    int FIdDuplicacao = 0;

    QTabWidget* pcPrincipal;
    QWidget* tsDadosCadastrais;
    QWidget* tsMotoboy;
    QLineEdit* edCodigo;
    QLineEdit* edNome;
    QLineEdit* edLogin;
    QLineEdit* edSenha;
    QToolButton* btVisualizarSenha;
    QComboBox* cbStatus;
    QCheckBox* ckMarcarTodos;
    QMap<QString, QCheckBox*> Flags;        // by column
    QMap<QString, QDoubleSpinBox*> Taxas;   // by column
    QList<QGroupBox*> Grupos;
    QPushButton* btCancelar;
    QPushButton* btSalvar;
    QPushButton* btExcluir;
    QPushButton* btEditar;
    QPushButton* btNovo;

    void Novo();
    void Editar();
    // False when a check refused the row (its message shown, the field focused).
    bool Salvar();
    void Cancelar();
    void Excluir();
    void MarcarTodos(bool marcar);
    int Id() const { return m_valores.value(QStringLiteral("usu_001")).toInt(); }
    bool IsEditando() const { return m_editando; }

protected:
    void showEvent(QShowEvent* event) override;
    // Closing while editing asks before it throws away what was typed.
    void reject() override;

private:
    void carrega(const QVariantMap& valores, bool editando);
    void coleta();
    void ajustaEstado();
    QVariantMap m_valores;
    bool m_editando = false;
    bool m_iniciado = false;
    ui::TVigiaAlteracoes* m_alteracoes = nullptr;
};

}  // namespace zunfo::registry
