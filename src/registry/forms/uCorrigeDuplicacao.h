#pragma once
// The tool that folds duplicated neighbourhoods into one: tick them in the left list, add them
// to the right one, mark there the one that is right (its fee may be corrected) and merge.
// Nothing is written before "Corrigir Bairros Duplicados".
#include "registry/uCadastroBairro.h"
#include "ui/uFrmModelo.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zunfo::registry {

class TfrmCorrigeDuplicacao : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmCorrigeDuplicacao(QWidget* sender);

    QLineEdit* edPesquisa;
    QPushButton* btPesquisar;
    QLabel* lbTotal;
    QTableWidget* grdBairros;  // [ ] , Código, Bairro, Taxa
    QTableWidget* grdMescla;   // [ x ], Bairro, Taxa de Entrega (editable)
    QPushButton* btAdicionar;
    QPushButton* btRemover;
    QPushButton* btLimpar;
    QPushButton* btCorrigir;

    void Pesquisa();
    void Adiciona();
    void Remove();
    void Limpa();
    void Corrige();
    // The right list as the merge takes it.
    QList<TBairroMescla> ListaMescla() const;
};

}  // namespace zunfo::registry
