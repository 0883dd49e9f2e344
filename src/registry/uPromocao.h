#pragma once
// Promotions (promocao), their products and sizes with the promotional price
// (promocao_produto) and their weekday windows (promocao_agenda, see uAgendaTicket.h), as the
// browser, the editor and the product picker keep them. The sale screens read these rows
// through TdmPrecos::doCapturaValorPromocao / doCapturaIdPromocao. No widgets.
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace zunfo::registry {

struct TPromocao {
    int Id = 0;  // 0 until the first save
    QString Nome;
    int Status = 1;
    QDateTime DataHora;
    int Delivery = 0;
    int Balcao = 0;
    int Pdv = 0;
    int Mesa = 0;
    int Comanda = 0;
    int Tavlio = 0;
};

struct TProdutoPromocao {
    int Id = 0;
    int IdProduto = 0;
    QString Produto;
    double Valor = 0;
    QString Tamanho;
};

// A row of the picker: one per product and sellable size.
struct TLinhaPickerPromocao {
    bool Selecionado = false;
    int IdProduto = 0;
    QString Descricao;  // with the size suffix for products sold by size
    double ValorNormal = 0;
    double ValorDelivery = 0;
    double ValorPromocao = 0;
    QString Tamanho;
    int Categoria = 0;
    int Existe = 0;  // the promotion's id when the product is in it already (any size)
};

struct TCategoriaPromocao {
    int Id = 0;
    QString Descricao;
};

class TCadastroPromocao {
public:
    TCadastroPromocao() = delete;

    static QList<TPromocao> Lista();  // by id
    static std::optional<TPromocao> Le(int id);
    // A new promotion: active, every channel off, created now.
    static TPromocao Nova(const QDateTime& agora);
    // Insert (the id its insert returned comes back in p.Id) or update by id; the title is
    // kept in upper case. Database errors are raised.
    static int Grava(TPromocao& p);
    static void GravaStatus(int id, int status);
    // The windows, the products and the promotion, in one transaction.
    static void Exclui(int id);

    static QList<TProdutoPromocao> Produtos(int idPromocao);  // by description
    static void ExcluiProduto(int idLinha);
    static void LimpaProdutos(int idPromocao);

    // "NENHUMA" (0) first, then the company's active categories.
    static QList<TCategoriaPromocao> Categorias(int empresa);
    // The picker's rows of the company's active products, by description; categoria 0 is any
    // category, the description filter is a case-blind "contains".
    static QList<TLinhaPickerPromocao> Picker(int idPromocao, int categoria, const QString& descricao, int empresa);
    // Writes a product row for every marked row with a price above 0 (and not already in the
    // promotion), in one transaction; returns how many were written.
    static int Inclui(int idPromocao, const QList<TLinhaPickerPromocao>& linhas);
};

}  // namespace zunfo::registry
