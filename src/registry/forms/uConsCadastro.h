#pragma once
// TfrmConsCadastro: a registration's list over the single-table search screen. "Novo",
// "Abrir" (with rows), a double click or Enter open the editor, the list is read again
// afterwards, and every search shows how many rows it found. With a status column, inactive
// rows (status 3) are drawn on the red background.
#include "ui/uAberturaTela.h"
#include "ui/ufrmModeloConsultaTabelaUnica.h"

#include <functional>

class QLabel;

namespace zunfo::registry {

class TfrmConsCadastro : public ui::TfrmModeloConsultaTabelaUnica {
    Q_OBJECT
public:
    TfrmConsCadastro(QWidget* sender, const ui::TConsultaTabelaUnica& a, const QString& nome, const QString& titulo);

    // The editor for that code (0 new); tests replace it.
    std::function<void(int id)> AbreDetalhe;
    void Abre(int id);
    // Draws rows whose column holds 3 on the red background, with the legend.
    void MarcaInativos(const QString& campoStatus);

    QLabel* lbEncontrados;
    QLabel* lbLegenda = nullptr;
};

}  // namespace zunfo::registry
