#pragma once
// TfrmConsFormaPgto: the payment methods over the single-table list; Novo and Abrir open the
// editor and the list is read again afterwards.
#include "ui/uAberturaTela.h"
#include "ui/ufrmModeloConsultaTabelaUnica.h"

namespace zunfo::registry {

class TfrmConsFormaPgto : public ui::TfrmModeloConsultaTabelaUnica {
    Q_OBJECT
public:
    TfrmConsFormaPgto(QWidget* sender, const ui::TConsultaTabelaUnica& a);
    // The editor for that code (0 new); tests replace it.
    std::function<void(int id)> AbreDetalhe;
    void Abre(int id);
};

// Registers the users', payment methods' screens with the program's opener.
void RegistraTelasCadastro(const std::function<void(const QString& classe,
                                                    std::function<int(QWidget* dono, const ui::TConsultaTabelaUnica*)>)>&
                               registra);

}  // namespace zunfo::registry
