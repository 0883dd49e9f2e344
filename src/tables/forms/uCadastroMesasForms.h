#pragma once
// The registered tables of the logged company: the list, the editor (one table, or a numbered
// run of them in one step) and the praça organiser.
#include "ui/uModeloCadastroSimples.h"
#include "ui/uAberturaTela.h"
#include "ui/ufrmModeloConsultaTabelaUnica.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace zunfo::mesas {

class TfrmConsMesa : public ui::TfrmModeloConsultaTabelaUnica {
    Q_OBJECT
public:
    TfrmConsMesa(QWidget* sender, const ui::TConsultaTabelaUnica& a);
    static ui::TConsultaTabelaUnica Lista();

    QLabel* lbEncontrados;
    QPushButton* btOrganizarPracas;
    // The editor for a code (0: new) and the organiser; tests replace them.
    std::function<void(int id)> AbreDetalhe;
    std::function<bool()> AbreOrganizador;
    void Abre(int id);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

class TfrmDetalheMesa : public ui::TfrmModeloCadastroSimples {
    Q_OBJECT
public:
    TfrmDetalheMesa(QWidget* sender, int id_mesa);

    QTabWidget* pgMesa;
    QLineEdit* edCodigo;
    QLineEdit* edDescricao;
    QSpinBox* edNumero;
    QComboBox* cbPraca;
    QComboBox* cbStatus;
    QSpinBox* edNroInicial;
    QSpinBox* edNroFinal;
    QComboBox* cbPracaMultipla;

    // "Salvar" of the page shown: the record's save, or the numbered run.
    void SalvarPagina();
    void InsereMultiplas();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ajustaPagina();
};

class TfrmOrganizarPracaMesa : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOrganizarPracaMesa(QWidget* owner);
    QComboBox* cbPraca;
    QSpinBox* edInicio;
    QSpinBox* edFim;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;
    void Salvar();

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace zunfo::mesas
