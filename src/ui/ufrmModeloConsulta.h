#pragma once
// TfrmModeloConsulta: the search frame of the newer family: search term, the column searched,
// Pesquisar, the grid over qrConsulta, and Novo and Abrir at the bottom. Derived screens give
// the handlers of btNovo and btAbrirRegistro.
#include "ui/uFrmModelo.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zunfo::ui {

class TGrade;
class TQueryTela;
struct TLinhaBusca;

class TfrmModeloConsulta : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmModeloConsulta(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* edBusca;
    QLabel* Label2;
    QComboBox* cbCampoFiltro;
    QPushButton* btPesquisar;
    TGrade* cxGrid1;
    QPushButton* btNovo;
    QPushButton* btAbrirRegistro;
    TQueryTela* qrConsulta;

    // The grid, or an editor inside it, has the focus.
    bool IsGridFocused() const;
    TLinhaBusca LinhaBusca() const;
};

}  // namespace zunfo::ui
