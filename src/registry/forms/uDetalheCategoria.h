#pragma once
// TfrmDetalheCategoria: one product category of the logged company, with its icon from the
// program's Imagens/categoria folder, its colour on the touch grid, where it is shown and the
// limits of optional add-ons on the online platform.
#include "ui/uModeloCadastroSimples.h"

#include <QColor>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace zunfo::registry {

class TfrmDetalheCategoria : public ui::TfrmModeloCadastroSimples {
    Q_OBJECT
public:
    TfrmDetalheCategoria(QWidget* sender, int id_categoria);

    QTabWidget* pcPrincipal;
    QLineEdit* edCodigo;
    QLineEdit* edDescricao;
    QComboBox* cbStatus;
    QCheckBox* ckExibirIcone;
    QListWidget* lvIcones;
    QLabel* imgIcone;
    QCheckBox* ckExibeComanda;
    QCheckBox* ckExibeTouch;
    QCheckBox* ckExibeTotem;
    QCheckBox* ckFavorito;
    QPushButton* btCor;
    QCheckBox* ckNaoTotaliza;
    QCheckBox* ckNaoFraciona;
    QSpinBox* edMinimo;
    QSpinBox* edMaximo;
    QPushButton* btAbrirPasta;

    // The colour picker's value; white is "none".
    QColor CorSelecionada() const { return m_cor; }
    void SetCorSelecionada(const QColor& cor);
    // Shows the icon of the stored file name when the file is there (else no preview).
    void MostraIcone();
    // Chooses the icon of that list row while editing.
    void SelecionaIcone(int linha);
    void AbrePastaImagens();
    void ValidaCamposTJValidate() override;

private:
    void carregaIcones();
    void mostraRegistro();
    void exclui();
    QColor m_cor = Qt::white;
    bool m_fechaAposSalvar = false;
};

}  // namespace zunfo::registry
