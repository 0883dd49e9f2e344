#pragma once
// One field of many products changed at once: the list of a search over the logged company's
// products, the field's new value (prices by value or by percentage, with the cents rule) and
// one update per ticked row by its code, all in one transaction.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace zunfo::registry {

enum class TCampoLote {
    Selecione, Origem, Cfop, NcmCest, CstCsosn, Pis, Cofins, Categoria, UndVenda, VlCusto, VlSalao, VlDelivery,
    ExportaPeso, VendeBalanca, VendeFracionado, Status, AliquotaIcms, AliquotaPis, AliquotaCofins, TamanhoPadrao,
    Impressora, ZerarEstoque, TipoProducao, ImprimeRevisao, ImprimeValeProduto, ControlaEstoque, PrazoValidade,
    RefCstClassTrib, RefAliquotaIbsCbs, RefReducaoIbsCbs,
};

// The inputs of the chosen field's page, in the page's order: a code (null when nothing is
// chosen), a chosen text ("SIM", "ATIVO"...; empty when nothing is chosen), a typed text or a
// number. Prices also take the kind of readjustment, the cents and the size.
struct TValoresLote {
    QVariantList Valores;
    bool Porcentagem = false;
    int Centavos = -1;                        // -1 to 99
    QString Tamanho = QStringLiteral("Todos");  // "Todos", "P", "M", "G", "GG", "E"
};

struct TLinhaLote {
    bool Selecionado = false;
    QString Codigo;  // mat_004
    int Situacao = 0;
    QVariantList Valores;  // one per column of Colunas()
};

using TOpcoesLote = QList<QPair<QVariant, QString>>;

class TEdicaoLoteProduto {
public:
    TEdicaoLoteProduto() = delete;
    static const QStringList& Entradas();  // "SELECIONE", "ORIGEM", ... in TCampoLote order
    static const QStringList& Colunas();   // the list's captions
    // Active categories of the company by name; a failure raises "[DoCarregaCategorias] ...".
    static TOpcoesLote Categorias(int empresa);
    // A code list for a page: "origem", "csosn", "cst", "pis", "cofins", "categoria", "unidade",
    // "impressora", each with its "none" entry first.
    static TOpcoesLote Opcoes(const QString& lista, int empresa);
    // The company's products of the ticked categories (none: every one) whose description holds
    // the text, by description.
    static QList<TLinhaLote> Pesquisa(const QList<int>& categorias, const QString& descricao, int empresa);
    // The cost or price from the current one: the typed value, or the current plus its percentage
    // rounded to the cent, cut to whole and given the cents when cents is above 0.
    static double NovoPreco(double atual, const TValoresLote& v);
    // The columns and values written for a row (empty: the row is left).
    static QList<QPair<QString, QVariant>> Atribuicoes(TCampoLote campo, const TValoresLote& v, const TLinhaLote& linha);
    // The first refusal of saving ("**ALERTA**").
    static std::optional<QString> Valida(const QList<TLinhaLote>* linhas, TCampoLote campo);
    // Every ticked row's update in one transaction; the number of products updated.
    static int Grava(const QList<TLinhaLote>& linhas, TCampoLote campo, const TValoresLote& v, int empresa);
};

}  // namespace zunfo::registry
