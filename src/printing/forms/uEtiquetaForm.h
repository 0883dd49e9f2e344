#pragma once
// "Impressão de Etiquetas": shelf and price labels of the ticked products on a label printer.
#include "printing/uEtiquetas.h"
#include "ui/uFrmModelo.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStandardItemModel;
class QTableView;

namespace zunfo::printing {

class TfrmEtiqueta : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmEtiqueta(QWidget* parent = nullptr);
    ~TfrmEtiqueta() override;

    QLineEdit* edtPesquisa;
    QPushButton* btnPesquisar;
    QComboBox* cbCategoria;
    QTableView* grdProdutos;
    QStandardItemModel* cdsProdutos;
    QComboBox* cbPorta;
    QComboBox* cbModelo;
    QComboBox* cbDPI;
    QSpinBox* edtAvanco;
    QSpinBox* edtTemperatura;
    QComboBox* cbPaginaCodigo;
    QSpinBox* edtMargemEsquerda;
    QComboBox* cbTipoEtiqueta;
    QCheckBox* ckLimparMemoria;
    QRadioButton* rbGtin;
    QRadioButton* rbCodigo;
    QPushButton* btnTestar;
    QPushButton* btnImprimir;
    QPushButton* btnLimpar;

    // The label printer; a test may hand it a port first.
    TZOReETQ& Etiqueta() { return *m_etq; }

    void doLerConfig();
    TConfigEtiqueta doConfigTela() const;
    void doGravarConfig();
    void doLoadCategorias();
    void doLoadProdutos();
    void doLimparCampos();
    QList<TProdutoEtiqueta> Produtos() const;
    void btnImprimirClick();
    void btnTestarClick();

private:
    std::unique_ptr<TZOReETQ> m_etq;
    QList<TProdutoEtiqueta> m_produtos;
};

}  // namespace zunfo::printing
