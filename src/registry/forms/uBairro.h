#pragma once
// Neighbourhoods: the editor (name, delivery fee, status, offered online) and the list with
// its spreadsheet export.
#include "registry/forms/uConsCadastro.h"
#include "ui/uModeloCadastroSimples.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;

namespace zunfo::registry {

// TfrmDetalheBairro: the row of id_bairro in edit mode, or a new one for 0; a save closes
// it with Accepted.
class TfrmDetalheBairro : public ui::TfrmModeloCadastroSimples {
    Q_OBJECT
public:
    TfrmDetalheBairro(QWidget* sender, int id_bairro);

    QLineEdit* edCodigo;
    QLineEdit* edBairro;
    QDoubleSpinBox* edTaxa;
    QComboBox* cbStatus;
    QCheckBox* ckExportaIntegracao;

    // Asks; a neighbourhood in use is offered as an inactivation instead.
    void ExcluiBairro();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

class TfrmConsBairro : public TfrmConsCadastro {
    Q_OBJECT
public:
    TfrmConsBairro(QWidget* sender, const ui::TConsultaTabelaUnica& a);
    static ui::TConsultaTabelaUnica Argumentos();

    QPushButton* btImportar;
    QPushButton* btCorrigir;
    // The sheet to import ("" gives up); tests replace it.
    std::function<QString()> EscolheArquivoImportacao;
    // "Importar Planilha em Excel": asks, then imports the chosen sheet.
    void Importar();
    // The merge tool, then the list again; tests replace it.
    std::function<void()> AbreCorrecao;

};

}  // namespace zunfo::registry
