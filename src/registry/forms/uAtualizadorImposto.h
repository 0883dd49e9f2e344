#pragma once
// TfrmAtualizadorImposto (":: ATUALIZADOR IMPOSTOS  ::"): the tax sheet's path, the column of
// each field (counted from 1) and "Atualizar Impostos", with the wait texts, the notice of what
// was changed and the error notice.
#include "registry/uAtualizadorImposto.h"
#include "ui/uFrmModelo.h"

#include <functional>

class QLineEdit;
class QPushButton;
class QSpinBox;

namespace zunfo::registry {

class TfrmAtualizadorImposto : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmAtualizadorImposto(QWidget* sender = nullptr);

    QLineEdit* edCaminhoPlanilha;
    QPushButton* btCaminhoPlanilha;
    QList<QSpinBox*> edColunas;  // by TAtualizadorImposto::TCampo
    QPushButton* btAtualizarImpostos;
    QPushButton* btFechar;

    // The file dialog of the path button; tests replace it.
    std::function<QString()> EscolheArquivo;

    TAtualizadorImposto::TColunas Colunas() const;
    void SelecionaArquivo();
    void AtualizarImpostos();
};

}  // namespace zunfo::registry
