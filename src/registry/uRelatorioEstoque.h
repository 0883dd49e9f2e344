#pragma once
// The four stock reports (current stock and movements of products and of ingredients) on
// the report template engine, and the physical inventory list's statement. No widgets;
// TfrmRelatorioEstoque and TfrmConsInventario are their screens.
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>

#include <optional>

namespace zunfo::Relatorio {
class TRelatorio;
}

namespace zunfo::registry {

enum class TRelatorioEstoque {
    EstoqueProdutos = 0,
    MovimentoProdutos = 1,
    EstoqueIngredientes = 2,
    MovimentoIngredientes = 3,
};

struct TFiltroEstoque {
    TRelatorioEstoque Relatorio = TRelatorioEstoque::EstoqueProdutos;
    QDate Inicio, Fim;          // both days included
    int IdCategoria = 0;        // 0: "Todas"
    QString TipoMovimento = QStringLiteral("T");  // "T" all, "E" in, "S" out
    QString Observacao;         // part of the note; empty: any
    QString Item;               // product code, or ingredient id; empty: all
};

// Which filter groups a report uses.
struct TFiltrosUsados {
    bool Categoria, TipoMovimento, Observacao, Item;
    QString CaptionItem;
};

class TRelatoriosEstoque {
public:
    TRelatoriosEstoque() = delete;

    static QStringList Nomes();  // the report choice, by index
    static TFiltrosUsados Filtros(TRelatorioEstoque r);
    // The company's categories (id, name) in their stored order.
    static QList<QPair<int, QString>> Categorias();

    // The report's statement and its values in order.
    static QString Sql(TRelatorioEstoque r);
    static QVariantList Parametros(const TFiltroEstoque& f);

    // Loads the report's template with its rows and lays it out; false (nothing loaded) when
    // there are no rows.
    static bool Prepara(Relatorio::TRelatorio& rel, const TFiltroEstoque& f, const QDate& hoje);

    // The description shown beside the item box: a product by code (reports 0 and 1) or an
    // ingredient by id (report 3); none when not found.
    static std::optional<QString> DescricaoItem(TRelatorioEstoque r, const QString& item);

    // The physical inventory list: one row per product of the company and per variant.
    static QString SqlInventario();
};

}  // namespace zunfo::registry
