#pragma once
// "Alteração de Produtos em Lote": the products of a search, ticked by the user, and one field
// of all the ticked ones changed at once.
#include "registry/uEdicaoLoteProduto.h"
#include "ui/uFrmModelo.h"

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;

namespace zunfo::registry {

class TfrmProdutoEdicaoEmLote : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmProdutoEdicaoEmLote(QWidget* owner);

    QListWidget* clbCategorias;
    QLineEdit* edPesquisa;
    QPushButton* btPesquisar;
    QCheckBox* chkMarcarTodos;
    QTableWidget* grdProdutos;
    QComboBox* cbCampo;
    QStackedWidget* pgCampos;
    QPushButton* btIncluirCategoria;
    QPushButton* btGravar;
    QPushButton* btFechar;

    // The technician code asked before zeroing stock; true when it was given. Replaceable for tests.
    std::function<bool()> SenhaTecnico;
    // "Incluir categoria": the category editor; the list is read again afterwards.
    std::function<void()> IncluirCategoria;

    void CarregaCategorias();
    void Pesquisar();
    void MarcarTodos();
    void Gravar();
    TCampoLote Campo() const;
    TValoresLote Valores() const;
    // The inputs of an entry's page, in order (price pages: the value only).
    QList<QWidget*> Entradas(TCampoLote campo) const { return m_entradas.value(int(campo)); }
    QComboBox* TipoReajuste(TCampoLote campo) const;
    QSpinBox* Centavos(TCampoLote campo) const;
    QComboBox* Tamanho(TCampoLote campo) const;
    const std::optional<QList<TLinhaLote>>& Linhas() const { return m_linhas; }

private:
    void montaPaginas();
    void mostraLinhas();
    void categoriaMudou(int linha);
    std::optional<QList<TLinhaLote>> m_linhas;
    QList<QList<QWidget*>> m_entradas;  // by TCampoLote
    struct TPreco {
        QComboBox* tipo = nullptr;
        QSpinBox* centavos = nullptr;
        QComboBox* tamanho = nullptr;
    };
    QHash<int, TPreco> m_precos;
    bool m_mudandoCategorias = false;
};

}  // namespace zunfo::registry
