#pragma once
// The justification reasons: the list with its delete buttons and the small editor.
#include "ui/uFrmModelo.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace zunfo::registry {

// TfrmCadastroTiposDescontoAcrescimo: one reason (FId 0 = new); accepted after a save.
class TfrmCadastroTiposDescontoAcrescimo : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmCadastroTiposDescontoAcrescimo(QWidget* parent = nullptr);

    int FId = 0;
    QLineEdit* edDescricao;
    QList<QRadioButton*> rgTipo;  // in the order of TJustificativas::Tipos
    QCheckBox* tsStatus;
    QPushButton* btGravar;
    QPushButton* btCancelar;

    void Gravar();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_carregado = false;
};

// TfrmTipoDescontoCancelamento: every reason by id, "Novo", "Abrir" and a delete button per row.
class TfrmTipoDescontoCancelamento : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmTipoDescontoCancelamento(QWidget* parent = nullptr);

    QLabel* lbAtencao;
    QTableWidget* grdJustificativas;
    QPushButton* btNovo;
    QPushButton* btAbrir;
    // The editor for that reason (0 new); tests replace it. True when it saved.
    std::function<bool(int id)> AbreCadastro;

    void Carrega();
    void Abre(int id);
    void Exclui(int id);
    int IdAtual() const;

private:
    bool m_online = false;
};

}  // namespace zunfo::registry
