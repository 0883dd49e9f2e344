#pragma once
// What the three item pickers offer: the sizes of a product sold by size (hall or delivery
// prices), its three price tables, and the product search by code, name, category or barcode.
// They read the catalogue and write nothing. No widgets.
#include "core/uDataSet.h"

#include <QString>
#include <memory>
#include <vector>

namespace zunfo::vendas {

struct TOpcaoTamanho {
    QString desc;         // the product's name
    bool padrao = false;  // the product's default size
    QString tamanho;      // "P", "M", "G", "GG", "E"
    QString desc_tamanho; // the establishment's name of the size
    double valor = 0;
};

class TSelecaoTamanho {
public:
    // One select per size (P, M, G, GG, E) joined by union all; each yields its row only when
    // the size's price is above 0. The price columns are the hall's or the delivery's.
    static QString doMontaSql(bool aDelivery);
    // The sizes of the product for the logged company. None: the refusal is shown ("ALERTA")
    // and the silent abort raised.
    static std::vector<TOpcaoTamanho> Carrega(int id_material, bool aDelivery);
    // The default size's row, else 0.
    static int LinhaPadrao(const std::vector<TOpcaoTamanho>& opcoes);

    static constexpr const char* SemTamanhoSalao = "Esse PRODUTO não possui valor por Tamanho Cadastrado no Salão !";
    static constexpr const char* SemTamanhoDelivery =
        "Esse PRODUTO não possui valor por Tamanho Cadastrado no Delivery !";
};

struct TOpcaoPreco {
    QString desc;
    QString descricao;
    double valor = 0;
};

class TSelecaoPreco {
public:
    // "À Vista / Tabela 1", "À Prazo / Tabela 2", "Valor Delivery / Tabela 3", a missing price
    // reading 0. A product the logged company does not have: "ERRO" / "Produto não encontrado !"
    // and the silent abort.
    static std::vector<TOpcaoPreco> Carrega(int id_material);
    // A price above 0 is taken; otherwise "ERRO" / "Valor Inválido !" and false.
    static bool Confirma(double valor);
};

// The product search: active products whose code, name or category contains the text in any
// letter case, or whose barcode is exactly the text. The first rows are read at once, the
// others when the list asks for them.
class TPesquisaProduto {
public:
    static constexpr int kLinhasIniciais = 60;
    static const QString& Sql();

    TPesquisaProduto();
    ~TPesquisaProduto();
    // Runs the search for the box's text. An error is shown ("ALERTA") and the previous
    // result stays; false then.
    bool doPesquisar(const QString& texto);
    TQuery& Query() { return *m_qry; }
    bool PossuiRegistros() const;

private:
    std::unique_ptr<TQuery> m_qry;
};

}  // namespace zunfo::vendas
