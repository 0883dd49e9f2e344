/*
 * Loads what a picker offers, for the logged company: a product's sizes with prices, its three
 * price tables, or the rows of a text search. The two Carrega methods run their select, copy the
 * rows into plain structs and, when none came, show a message and raise EAbort, so a caller that
 * gets a list can count on at least one row. The search works differently: TPesquisaProduto keeps
 * its query open as state, and a new one takes its place only after it has opened without error.
 */
#include "sales/uSelecaoItem.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"

namespace zunfo::vendas {

using Dialog::Sistema::TDialog;

namespace {

// Ties a size letter to its columns: nome is read from desc_tamanho_material, salao and delivery
// from materiais. The marcador stands in for the price column until doMontaSql knows which of the
// two is wanted.
struct TColunaTamanho {
    const char* letra;
    const char* marcador;
    const char* nome;        // desc_tamanho_material
    const char* salao;
    const char* delivery;
};

// The only column names the size select is built from.
constexpr TColunaTamanho kTamanhos[] = {
    {"P", "{tamanho_p}", "tamanho_p", "valor_tam_p", "valor_tam_p_delivery"},
    {"M", "{tamanho_m}", "tamanho_m", "valor_tam_m", "valor_tam_m_delivery"},
    {"G", "{tamanho_g}", "tamanho_g", "valor_tam_g", "valor_tam_g_delivery"},
    {"GG", "{tamanho_gg}", "tamanho_gg", "valor_tam_gg", "valor_tam_gg_delivery"},
    {"E", "{tamanho_extra}", "tamanho_extra", "valor_tam_extra", "valor_tam_extra_delivery"},
};

}  // namespace

// Builds the text in two passes: first one select per size with a marker where the price column
// goes, then each marker is swapped for the hall or delivery column. Column names cannot be bound
// as parameters, so they come from kTamanhos alone, while product and company stay bound values.
QString TSelecaoTamanho::doMontaSql(bool aDelivery) {
    QStringList partes;
    for (const auto& t : kTamanhos) {
        // The price column appears twice, as the value and in the filter above 0, so a NULL price
        // drops the size just as a zero does.
        partes << QStringLiteral(
                      "SELECT m.mat_003 AS \"desc\", (m.tamanho_padrao = '%1') AS padrao, CAST('%1' AS varchar(2)) "
                      "AS tamanho, dt.%2 AS desc_tamanho, m.%3 AS valor FROM materiais m "
                      "JOIN desc_tamanho_material dt ON dt.id_empresa = m.emp_001 "
                      "WHERE m.mat_001 = :id_material AND m.emp_001 = :id_empresa AND m.%3 > 0")
                      .arg(QLatin1String(t.letra), QLatin1String(t.nome), QLatin1String(t.marcador));
    }
    QString sql = partes.join(QStringLiteral(" UNION ALL "));
    // The closing brace belongs to the marker, so replacing {tamanho_g} leaves {tamanho_gg}
    // untouched.
    for (const auto& t : kTamanhos)
        sql.replace(QLatin1String(t.marcador), QLatin1String(aDelivery ? t.delivery : t.salao));
    return sql;
}

std::vector<TOpcaoTamanho> TSelecaoTamanho::Carrega(int id_material, bool aDelivery) {
    TQuery q;
    Postagem::Abre(q, doMontaSql(aDelivery), {id_material, EmpresaLogada()});
    std::vector<TOpcaoTamanho> r;
    for (q.First(); !q.Eof(); q.Next()) {
        r.push_back({q.FieldByName(QStringLiteral("desc")).AsString(), q.FieldByName(QStringLiteral("padrao")).AsBoolean(),
                     q.FieldByName(QStringLiteral("tamanho")).AsString(),
                     q.FieldByName(QStringLiteral("desc_tamanho")).AsString(),
                     q.FieldByName(QStringLiteral("valor")).AsFloat()});
    }
    // An empty result means that no size has a price above 0 for this channel, or that the logged
    // company has no such product.
    if (r.empty()) {
        TDialog::Danger(QStringLiteral("ALERTA"),
                        QString::fromUtf8(aDelivery ? SemTamanhoDelivery : SemTamanhoSalao));
        throw EAbort();
    }
    return r;
}

// Takes the first row flagged as default. If the default size has no price its row is absent, and
// row 0 is chosen instead; an empty list also answers 0, so check for rows before indexing.
int TSelecaoTamanho::LinhaPadrao(const std::vector<TOpcaoTamanho>& opcoes) {
    for (size_t i = 0; i < opcoes.size(); ++i)
        if (opcoes[i].padrao) return static_cast<int>(i);
    return 0;
}

std::vector<TOpcaoPreco> TSelecaoPreco::Carrega(int id_material) {
    // The fixed ordem column puts the tables in order 1, 2, 3, which UNION ALL alone does not
    // promise. Table 3 reads the "M" delivery price.
    static const QString sql = QString::fromUtf8(
        "SELECT mat_003 AS \"desc\", 1 AS ordem, CAST('À Vista / Tabela 1' AS varchar(40)) AS descricao, "
        "COALESCE(mat_008, 0.00) AS valor FROM materiais WHERE mat_001 = :id_material AND emp_001 = :id_empresa "
        "UNION ALL SELECT mat_003, 2, 'À Prazo / Tabela 2', COALESCE(valor_tabela2, 0.00) FROM materiais "
        "WHERE mat_001 = :id_material AND emp_001 = :id_empresa "
        "UNION ALL SELECT mat_003, 3, 'Valor Delivery / Tabela 3', COALESCE(valor_tam_m_delivery, 0.00) "
        "FROM materiais WHERE mat_001 = :id_material AND emp_001 = :id_empresa ORDER BY ordem");
    TQuery q;
    Postagem::Abre(q, sql, {id_material, EmpresaLogada()});
    std::vector<TOpcaoPreco> r;
    for (q.First(); !q.Eof(); q.Next())
        r.push_back({q.FieldByName(QStringLiteral("desc")).AsString(),
                     q.FieldByName(QStringLiteral("descricao")).AsString(),
                     q.FieldByName(QStringLiteral("valor")).AsFloat()});
    if (r.empty()) {
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Produto não encontrado !"));
        throw EAbort();
    }
    return r;
}

// Table prices may load as 0 because Carrega turns NULL into 0.00, so this check belongs before a
// chosen price is used.
bool TSelecaoPreco::Confirma(double valor) {
    if (valor > 0) return true;
    TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Valor Inválido !"));
    return false;
}

const QString& TPesquisaProduto::Sql() {
    static const QString sql = QStringLiteral(
        "SELECT m.mat_001, m.mat_003, m.mat_004, m.mat_008, u.uni_003, c.cat_002 FROM materiais m "
        "JOIN unidades u ON u.uni_001 = m.uni_001 AND u.emp_001 = m.emp_001 "
        "JOIN categoria c ON c.cat_001 = m.cat_001 AND c.emp_001 = m.emp_001 "
        "WHERE m.emp_001 = :emp AND m.sit_001 = 4 AND (m.mat_004 ILIKE :codigo OR m.mat_003 ILIKE :produto "
        "OR c.cat_002 ILIKE :categoria OR m.gtin = :gtin)");
    return sql;
}

// Starts with an unopened query, so Query() has an object to return before the first search.
TPesquisaProduto::TPesquisaProduto() : m_qry(std::make_unique<TQuery>()) {}
TPesquisaProduto::~TPesquisaProduto() = default;

// Active() is tested first, so IsEmpty() is not asked of a query that was never opened.
bool TPesquisaProduto::PossuiRegistros() const { return m_qry->Active() && !m_qry->IsEmpty(); }

bool TPesquisaProduto::doPesquisar(const QString& texto) {
    const QString t = texto.trimmed();
    // The text is a value: its "%" and "_" are the user's pattern, as in the search box of old.
    const QString padrao = QLatin1Char('%') + t + QLatin1Char('%');
    // The search runs on a separate query object, which leaves m_qry and the rows on display alone
    // if opening fails. A successful search destroys the old query, so a reference taken earlier
    // from Query() must be fetched again.
    auto nova = std::make_unique<TQuery>();
    nova->SetSQL(Sql());
    nova->SetParam(QStringLiteral("codigo"), padrao);
    nova->SetParam(QStringLiteral("produto"), padrao);
    nova->SetParam(QStringLiteral("categoria"), padrao);
    // The barcode gets the trimmed text without the percent signs, since it is compared for
    // equality.
    nova->SetParam(QStringLiteral("gtin"), t);
    nova->SetParam(QStringLiteral("emp"), EmpresaLogada());
    try {
        // Reads kLinhasIniciais (60) rows at first.
        nova->OpenParcial(kLinhasIniciais);
    } catch (const EAbort&) {
        // The silent abort goes on to the caller without a message, so it is handled ahead of the
        // general case.
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ALERTA"), e.message());
        return false;
    }
    m_qry = std::move(nova);
    return true;
}

}  // namespace zunfo::vendas
