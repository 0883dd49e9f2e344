#pragma once
// TfrmConsCategoria and TfrmConsUnidade: the category and unit lists; inactive categories in
// red and where each category is shown as ticks and crosses. While the company keeps its
// catalogue in the online ERP they only search.
#include "registry/forms/uConsCadastro.h"

namespace zunfo::registry {

class TfrmConsCategoria : public TfrmConsCadastro {
    Q_OBJECT
public:
    TfrmConsCategoria(QWidget* sender, const ui::TConsultaTabelaUnica& a);
    // The list's statement and columns, for an opener that gives none.
    static ui::TConsultaTabelaUnica Lista();

private:
    void mostraFlags();
};

class TfrmConsUnidade : public TfrmConsCadastro {
    Q_OBJECT
public:
    TfrmConsUnidade(QWidget* sender, const ui::TConsultaTabelaUnica& a);
    static ui::TConsultaTabelaUnica Lista();
};

// Registers the category and unit lists with the program's opener.
void RegistraTelasCatalogo(const std::function<void(const QString& classe,
                                                    std::function<int(QWidget* dono, const ui::TConsultaTabelaUnica*)>)>&
                               registra);

}  // namespace zunfo::registry
