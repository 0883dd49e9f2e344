#pragma once
// What the touch product picker lists: the categories shown on touch screens that have active
// products, the active products of a category and the add-ons linked to it, all of the logged
// company; and the picker's quantity steps.
#include "core/uMainDatabase.h"

#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace zunfo::mesas {

struct TCategoriaTouch {
    int Id = 0;
    QString Nome;
};

struct TProdutoTouch {
    int Id = 0;
    QString Descricao;
    QString Codigo;          // mat_004
    QString Unidade;
    QString TamanhoPadrao;
    bool VendaTamanho = false;
    bool PesoBalanca = false;
    double ValorUnit = 0;    // the default size's price when sold by size, else mat_008
    double ValorTamanho[5] = {};
    int CodigoImpressora = 0;
    bool Selecionado = false;
    QString Tamanho = QStringLiteral("M");
};

struct TOpcionalTouchLista {
    int Id = 0;
    QString Descricao;
    double Valor = 0;
    bool Selecionado = false;
};

class TProdutoTouchDados {
public:
    TProdutoTouchDados() = delete;

    static std::vector<TCategoriaTouch> doCategorias(int aIdEmpresa, QSqlDatabase db = MainDatabase());
    static std::vector<TProdutoTouch> doProdutos(int aIdEmpresa, int aIdCategoria, QSqlDatabase db = MainDatabase());
    // Every add-on linked to the category, whatever its situation.
    static std::vector<TOpcionalTouchLista> doOpcionais(int aIdEmpresa, int aIdCategoria, QSqlDatabase db = MainDatabase());

    // "ADICIONAR": the integer part plus 1; "REMOVER": the integer part minus 1 while it is above
    // 1, else the integer part.
    static double Adiciona(double aQuantidade);
    static double Remove(double aQuantidade);
    // "1,500" / "1.500" as a number; raises zunfo::EConvertError when it is not one.
    static double LeQuantidade(const QString& aTexto);
    // As the field shows it: three decimals with a decimal comma.
    static QString TextoQuantidade(double aQuantidade);
};

}  // namespace zunfo::mesas
