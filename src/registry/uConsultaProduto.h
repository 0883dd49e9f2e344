#pragma once
// The product browser's engine: its list statement and search condition, the refresh of the
// costs of sheets made of products and the rewrite of the cost of past sales.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace zunfo::registry {

struct TFiltroProduto {
    enum TCampo { Descricao, Codigo, Categoria, CodBarras };
    TCampo Campo = Descricao;
    QString Termo;
    bool Parcial = false;       // "Busca por termo parcial"
    bool Inativos = false;      // "Exibir Produtos INATIVOS"
    bool Pendencias = false;    // "Exibir Produtos com Pendências na Tributação"
    bool AbaixoMinimo = false;  // "Exibir Produtos abaixo do Estoque Mínimo"
};

struct TProdutoFicha {
    int Id = 0;
    QString Descricao;
    bool Online = false;  // kept by the online ERP
};

class TConsultaProduto {
public:
    TConsultaProduto() = delete;
    static constexpr const char* kParametro = "termo";

    // The captions of "Buscando por:", in TFiltroProduto::TCampo order.
    static QStringList CamposBusca();
    // The list's select (without its condition) and the grid captions of its shown columns.
    static QString Sql();
    static QList<int> Visiveis();
    static QStringList Captions();
    // The condition after "where" for the company (the term goes as :termo) and its value.
    static QString Condicao(const TFiltroProduto& f, int empresa);
    static QVariant ValorTermo(const TFiltroProduto& f);

    // Products of the company with a product line in their sheet, in id order.
    static QList<TProdutoFicha> ProdutosComFichaDeProdutos(int empresa);
    // Sets each of them (not those the online ERP keeps) to the cost of its sheet, products and
    // ingredients, pausing between products through the clock; `aviso` names the current one.
    // The number of products read.
    static int AtualizaFichas(int empresa, const std::function<void(const QString& descricao)>& aviso);
    static constexpr int kPausaFicha = 250;

    // Rewrites the cost of every active line of the company's finished sales, a chunk of lines
    // per transaction. `progresso(posição, total)` false stops before the next line. An error
    // raises with the sale and product of the line in front of its text. The lines rewritten.
    static int AjustaCustoHistorico(int empresa, int usuario,
                                    const std::function<bool(int posicao, int total)>& progresso,
                                    int tamanhoLote = 500);
};

}  // namespace zunfo::registry
