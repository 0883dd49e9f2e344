#pragma once
// The lists of the catalogue's small registrations (categories, units) over the single-table
// search: the row count after every opening, Novo and Abrir (double click, Enter) open the
// editor and the list is read again, and nothing opens while the company keeps its catalogue
// in the online ERP.
#include "ui/uAberturaTela.h"
#include "ui/ufrmModeloConsultaTabelaUnica.h"

#include <functional>

class QLabel;

namespace zunfo::registry {

class TfrmConsCatalogo : public ui::TfrmModeloConsultaTabelaUnica {
    Q_OBJECT
public:
    TfrmConsCatalogo(QWidget* sender, const ui::TConsultaTabelaUnica& a);

    QLabel* lbEncontrados;
    // The editor for that id (0 new); tests replace it.
    std::function<void(int id)> AbreDetalhe;
    void Abre(int id);
    // The online ERP switch as read when the list was created.
    bool SomenteConsulta() const { return m_somenteConsulta; }

protected:
    // After every opening of the list.
    virtual void AposAbrir() {}

private:
    void abreAtual();
    bool m_somenteConsulta = false;
};

}  // namespace zunfo::registry
