#pragma once
// Optionals: the editor TfrmDetalheOpcional ("Cadastro de Opcionais": its data, the categories
// whose products offer it and its cost sheet) and the browser TfrmConsOpcionais with
// "Duplicar", which opens a new optional with the categories of the focused one.
#include "registry/forms/uConsCadastro.h"
#include "ui/uFrmModelo.h"

#include <QList>

class QCheckBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace zunfo::ui {
class TVigiaAlteracoes;
}

namespace zunfo::registry {

class TfmeFichaTecnica;

class TfrmDetalheOpcional : public ui::TfrmModelo {
    Q_OBJECT
public:
    TfrmDetalheOpcional(QWidget* sender, int id_opcional);

    // An optional whose categories a new one starts with.
    int FIdDuplicacao = 0;

    QTabWidget* pcPrincipal;
    QLineEdit* edCodigo;
    QLineEdit* edDescricao;
    QDoubleSpinBox* edValor;
    QDoubleSpinBox* edValorCusto;
    QCheckBox* ckIntegra;
    QCheckBox* ckStatus;
    QLabel* lbValorFicha;  // a click recomputes the cost
    QList<QCheckBox*> ckCategorias;  // property "cat_001"
    QCheckBox* ckSelecionarTodas;
    TfmeFichaTecnica* fmeFicha;

    QPushButton* btCancelar;
    QPushButton* btSalvar;
    QPushButton* btExcluir;
    QPushButton* btEditar;
    QPushButton* btNovo;

    int Id() const { return m_id; }
    bool IsEditando() const { return m_editando; }
    void Novo();
    void Editar();
    void Salvar();
    void Cancelar();
    void Excluir();
    void RecalculaCusto();
    QList<int> CategoriasMarcadas() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    // Closing while editing asks before it throws away what was typed.
    void reject() override;

private:
    void carrega(int id);
    void estados();
    int m_id = 0;
    bool m_editando = false;
    bool m_duplicacaoAplicada = false;
    ui::TVigiaAlteracoes* m_alteracoes = nullptr;
};

class TfrmConsOpcionais : public TfrmConsCadastro {
    Q_OBJECT
public:
    TfrmConsOpcionais(QWidget* sender, const ui::TConsultaTabelaUnica& a);
    static ui::TConsultaTabelaUnica Lista();
    QPushButton* btDuplicar;
    // The editor for a new optional copying that one's categories; tests replace it.
    std::function<void(int idDuplicacao)> AbreDuplicacao;
};

}  // namespace zunfo::registry
