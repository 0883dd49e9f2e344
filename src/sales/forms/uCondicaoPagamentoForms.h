#pragma once
// TfrmConsCondicaoPagamento: the list of payment conditions (Novo and Abrir open the editor).
// TfrmDetalheCondicaoPagamento: a condition and its instalment offsets, saved together.
#include "sales/uCondicaoPagamento.h"
#include "ui/uAberturaTela.h"
#include "ui/uModeloCadastroSimples.h"
#include "ui/ufrmModeloConsultaTabelaUnica.h"

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTableWidgetItem;

namespace zunfo::vendas {

class TfrmDetalheCondicaoPagamento : public ui::TfrmModeloCadastroSimples {
public:
    TfrmDetalheCondicaoPagamento(QWidget* sender, int id, bool novo = true, bool editar = true, bool excluir = true);

    QLineEdit* edCodigo;
    QLineEdit* edDescricao;
    QSpinBox* edNumeroParcelas;
    QSpinBox* edPeriodicidade;
    QCheckBox* ckPossuiEntrada;
    QPushButton* btnGerarParcelas;
    QTableWidget* grdParcelas;

private:
    TCondicaoPagamento doFormulario() const;
    void mostraParcelas();
    void prazoEditado(QTableWidgetItem* item);
    QList<int> m_dias;
};

class TfrmConsCondicaoPagamento : public ui::TfrmModeloConsultaTabelaUnica {
public:
    TfrmConsCondicaoPagamento(QWidget* sender, const ui::TConsultaTabelaUnica& lista);
    // The list's arguments as the ribbon gives them, for the logged company.
    static ui::TConsultaTabelaUnica Lista(int aIdEmpresa);

    // Opens the editor on a condition (0: a new one), modally; the list refreshes afterwards.
    std::function<void(QWidget* dono, int id)> AbreEditor;

private:
    void abre(int id);
};

}  // namespace zunfo::vendas
