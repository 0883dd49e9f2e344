/*
 * Looks up prices, promotions, size names, product records and composition costs, and inserts
 * categories. Values are bound by position, so each value list must follow the order in which the
 * placeholders first appear in its statement. Lookups wrapped in LeituraComAviso show a failure
 * and answer 0 or an empty text, which the caller cannot tell from a missing row.
 * IsCodigoProdutoExiste and CustoFicha let the failure out instead, and ToLoadProduto drops it.
 */
#include "core/uPrecos.h"

#include "core/Dialog.Sistema.h"
#include "core/uArredondamento.h"
#include "core/uClock.h"
#include "core/uDm.h"
#include "core/uFuncoesDB.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"

namespace zunfo {

namespace {


// The first value of the statement, 0 without a row.
double numero(const QString& sql, std::initializer_list<QVariant> valores) {
    // A NULL in the first field also converts to 0.
    return Postagem::ValorDm(sql, valores).toDouble();
}

// A size code with its price column (the delivery one adds "_delivery") and its name column.
struct TTamanho {
    const char* Codigo;
    const char* Preco;
    const char* Nome;
};
// The column names are looked up in query results, so a new size also needs its two price columns
// in the SELECT of doCapturaValorProdutoNormal.
constexpr TTamanho kTamanhos[] = {{"P", "valor_tam_p", "tamanho_p"},
                                  {"M", "valor_tam_m", "tamanho_m"},
                                  {"G", "valor_tam_g", "tamanho_g"},
                                  {"GG", "valor_tam_gg", "tamanho_gg"},
                                  {"E", "valor_tam_extra", "tamanho_extra"}};

// Compared exactly: "g" is no size.
const TTamanho* tamanho(const QString& codigo) {
    for (const TTamanho& t : kTamanhos)
        if (codigo == QLatin1String(t.Codigo)) return &t;
    return nullptr;
}

// The promotion's flag of each channel letter; another letter counts every channel.
QString condicaoCanal(const QString& canal) {
    // The letter is only compared; what enters the SQL text is the column name from this table.
    static const std::pair<const char*, const char*> kCanais[] = {
        {"M", "mesa"}, {"C", "comanda"}, {"D", "delivery"}, {"B", "balcao"}, {"P", "pdv"}};
    for (const auto& [letra, coluna] : kCanais)
        if (canal == QLatin1String(letra)) return QStringLiteral(" AND %1 = 1").arg(QLatin1String(coluna));
    return {};
}

// The first matching promotion row's column, 0 when none matches now. Without a size the
// rows of a product not sold by size match: those the picker writes under "M" and those
// stored without one.
double promocao(const QString& coluna, int produto, const QString& tamanho, const QString& canal) {
    const QDateTime agora = Clock::Now();
    // Qt counts Monday as 1 and Sunday as 7: Sunday gives 7 % 7 + 1 = 1, Monday 2 and Saturday 7.
    const int diaSemana = agora.date().dayOfWeek() % 7 + 1;  // 1 Sunday .. 7 Saturday
    const bool semTamanho = tamanho.trimmed().isEmpty();
    // `:hora` is written twice but is one distinct parameter, so it takes one value. Both ends of
    // the time window count: a promotion from 18:00:00 to 22:00:00 still matches at 22:00:00.
    const QString sql = QStringLiteral("SELECT %1 FROM promocao_produto pp "
                                       "JOIN promocao_agenda pa ON pa.id_promocao = pp.id_promocao "
                                       "JOIN promocao p ON p.id = pp.id_promocao "
                                       "WHERE p.id_empresa = :empresa AND p.status = 1 AND pa.dia_semana = :dia "
                                       "AND pa.hora_inicio <= CAST(:hora AS time) AND pa.hora_fim >= CAST(:hora AS time) "
                                       "AND pp.id_produto = :produto AND %3%2 LIMIT 1")
                            .arg(coluna, condicaoCanal(canal),
                                 semTamanho ? QStringLiteral("COALESCE(pp.tamanho, '') IN ('', 'M')")
                                            : QStringLiteral("pp.tamanho = :tamanho"));
    // Taken from the same instant as the weekday, so a call around midnight cannot mix one day
    // with the other day's time.
    const QString hora = agora.time().toString(QStringLiteral("HH:mm:ss"));
    const int empresa = EmpresaLogada();
    // The size is passed only when the statement contains `:tamanho`; otherwise there would be one
    // value too many.
    return semTamanho ? numero(sql, {empresa, diaSemana, hora, produto})
                      : numero(sql, {empresa, diaSemana, hora, produto, tamanho});
}

// Product ids repeat across companies, so a product's sheet and the component products are
// the company's own; an optional's id is unique on its own.
double custoComposicao(const QString& tabela, const QString& chave, const QString& tipo, int id, int empresa) {
    // The key column tells the two sheets apart, and only the product sheet gets the company
    // filter.
    const bool produto = chave == QLatin1String("id_material");
    const QString dono =
        QStringLiteral("c.%1 = :id").arg(chave) + (produto ? QStringLiteral(" AND c.id_empresa = :empresa") : QString());
    if (tipo == QLatin1String("I")) {
        const QString sql = QStringLiteral("SELECT COALESCE(SUM(c.quantidade * COALESCE(i.valor_custo, 0)), 0) "
                                           "FROM %1 c JOIN composicao i ON i.id_composicao = c.id_composicao "
                                           "WHERE c.tipo = 'I' AND %2")
                                .arg(tabela, dono);
        // Here `:id` comes first, and `:empresa` exists only for a product; an optional's
        // statement takes the id alone.
        return produto ? numero(sql, {id, empresa}) : numero(sql, {id});
    }
    // The JOIN names `:empresa` before `:id`, hence the swapped values. When the product filter
    // repeats `:empresa`, it is the same parameter and needs no third value.
    if (tipo == QLatin1String("P"))
        return numero(QStringLiteral("SELECT COALESCE(SUM(c.quantidade * (COALESCE(m.mat_006, 0) + "
                                     "COALESCE(m.mat_012, 0))), 0) FROM %1 c "
                                     "JOIN materiais m ON m.mat_001 = c.id_composicao AND m.emp_001 = :empresa "
                                     "WHERE c.tipo = 'P' AND %2")
                          .arg(tabela, dono),
                      {empresa, id});
    return 0;
}

}  // namespace

// A product not sold by size ignores `aTamanho`: channel "D" reads valor_tam_m_delivery and the
// others mat_008. One sold by size reads the column of its size, so "G" with "D" reads
// valor_tam_g_delivery. A size that is not in the table gives 0.
double TdmPrecos::doCapturaValorProdutoNormal(int aCodigoProduto, const QString& aTamanho, const QString& aCanalVenda) {
    return Postagem::LeituraComAviso(QStringLiteral("ERRO"), [&] {
        TQuery q;
        TParams p;
        p.CreateParam(QStringLiteral("id"), aCodigoProduto);
        p.CreateParam(QStringLiteral("emp"), EmpresaLogada());
        Tdm::doOpenSQL(q,
                       QStringLiteral("SELECT b_venda_tamanho, mat_008, valor_tam_p, valor_tam_m, valor_tam_g, "
                                      "valor_tam_gg, valor_tam_extra, valor_tam_p_delivery, valor_tam_m_delivery, "
                                      "valor_tam_g_delivery, valor_tam_gg_delivery, valor_tam_extra_delivery "
                                      "FROM materiais WHERE mat_001 = :id AND emp_001 = :emp"),
                       p);
        // Written 0.0 because every return of the lambda must deduce the same type, double.
        if (q.IsEmpty()) return 0.0;
        const bool delivery = aCanalVenda == QLatin1String("D");
        const QString sufixo = delivery ? QStringLiteral("_delivery") : QString();
        if (!q.FieldByName(QStringLiteral("b_venda_tamanho")).AsBoolean())
            return q.FieldByName(delivery ? QStringLiteral("valor_tam_m_delivery") : QStringLiteral("mat_008")).AsFloat();
        const TTamanho* t = tamanho(aTamanho);
        return t ? q.FieldByName(QLatin1String(t->Preco) + sufixo).AsFloat() : 0.0;
    });
}

double TdmPrecos::doCapturaValorPromocao(int aCodigoProduto, const QString& aTamanho, const QString& aCanalVenda) {
    return Postagem::LeituraComAviso(QStringLiteral("ERRO"), [&] {
        return promocao(QStringLiteral("COALESCE(valor, 0.00) as valor"), aCodigoProduto, aTamanho, aCanalVenda);
    });
}

int TdmPrecos::doCapturaIdPromocao(int aCodigoProduto, const QString& aTamanho, const QString& aCanalVenda) {
    return Postagem::LeituraComAviso(QStringLiteral("ERRO"), [&] {
        // The id travels as a double, which holds every int exactly, so the cast back loses
        // nothing.
        return static_cast<int>(
            promocao(QStringLiteral("COALESCE(pp.id_promocao, 0) as id"), aCodigoProduto, aTamanho, aCanalVenda));
    });
}

double TdmPrecos::doCapturaValorNormalOuPromocao(int aCodigoProduto, const QString& aTamanho,
                                                 const QString& aCanalVenda) {
    // A failed promotion lookup shows its message and returns 0, so the normal price is then
    // tried.
    const double promocional = doCapturaValorPromocao(aCodigoProduto, aTamanho, aCanalVenda);
    // A promotion price above zero wins even when it is higher than the normal one. One stored as
    // NULL or 0 counts as no promotion.
    return MoneyCents(promocional) > 0 ? promocional : doCapturaValorProdutoNormal(aCodigoProduto, aTamanho, aCanalVenda);
}

QString TdmPrecos::doCapturaDescricaoTamanho(const QString& aTamanho) {
    return Postagem::LeituraComAviso(QStringLiteral("ERRO"), [&] {
        const TTamanho* t = tamanho(aTamanho);
        // An unknown size is answered without a query.
        if (!t) return QString();
        TQuery q;
        Tdm::doOpenSQL(q, QStringLiteral("SELECT * FROM desc_tamanho_material WHERE id_empresa = :emp"),
                       Postagem::Valores({EmpresaLogada()}));
        return q.IsEmpty() ? QString() : q.FieldByName(QLatin1String(t->Nome)).AsString();
    });
}

// Fills the record from one row. The joins are inner, so a product whose unit or category is
// missing in its company counts as not found. The caller gets no sign of a missing row or a
// failure and must compare the record, for example its Id, with what it held before.
void TdmPrecos::ToLoadProduto(const QString& aCodigo, int aId, Sistema::Beans::TProduto& aProduto) {
    try {
        TQuery q;
        TParams p;
        QString sql = QStringLiteral(
            "SELECT m.mat_001, m.mat_004, m.cat_001, m.mat_003, u.uni_003, m.mat_016, m.id_produto_vinculado, "
            "m.qtde_conversao_vinculado, m.mat_021, m.mtp_001, c.cat_002, m.fracionado "
            "FROM materiais m JOIN unidades u ON u.uni_001 = m.uni_001 AND u.emp_001 = m.emp_001 "
            "JOIN categoria c ON c.cat_001 = m.cat_001 AND c.emp_001 = m.emp_001");
        // The clause adds `:codigo` or `:id` to `p` first; `:emp` stands after it in the text, so
        // its value must be added after this call. With code "789" and id 5 only the code is
        // searched.
        sql += Postagem::PorCodigoOuId(QStringLiteral("m.mat_004"), QStringLiteral("m.mat_001"), aCodigo, aId, p) +
               QStringLiteral(" AND m.emp_001 = :emp");
        p.CreateParam(QStringLiteral("emp"), EmpresaLogada());
        Tdm::doOpenSQL(q, sql, p);
        if (q.IsEmpty()) return;
        Sistema::Beans::TProduto& r = aProduto;
        r.Id = q.FieldByName(QStringLiteral("mat_001")).AsInteger();
        r.Codigo = q.FieldByName(QStringLiteral("mat_004")).AsString();
        r.CategoriaId = q.FieldByName(QStringLiteral("cat_001")).AsInteger();
        r.Descricao = q.FieldByName(QStringLiteral("mat_003")).AsString();
        r.Und = q.FieldByName(QStringLiteral("uni_003")).AsString();
        r.EstoqueAtual = q.FieldByName(QStringLiteral("mat_016")).AsFloat();
        r.ProdutoVinculadoId = q.FieldByName(QStringLiteral("id_produto_vinculado")).AsInteger();
        r.ProdutoVinculadoConversao = q.FieldByName(QStringLiteral("qtde_conversao_vinculado")).AsFloat();
        r.CodigoImpressora = q.FieldByName(QStringLiteral("mat_021")).AsString();
        r.ControlaEstoque = q.FieldByName(QStringLiteral("mtp_001")).AsInteger();
        r.CategoriaDescricao = q.FieldByName(QStringLiteral("cat_002")).AsString();
        r.VendeFracionado = q.FieldByName(QStringLiteral("fracionado")).AsBoolean();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception&) {
        // the record stays as it was
    }
}

// Has no LeituraComAviso around it: a database error is raised rather than reported as a code that
// does not exist.
bool TdmPrecos::IsCodigoProdutoExiste(const QString& aCodigo) {
    TQuery q;
    TParams p;
    p.CreateParam(QStringLiteral("codigo"), aCodigo);
    p.CreateParam(QStringLiteral("emp"), EmpresaLogada());
    Tdm::doOpenSQL(q, QStringLiteral("SELECT 1 FROM materiais WHERE mat_004 = :codigo AND emp_001 = :emp LIMIT 1"), p);
    return !q.IsEmpty();
}

// The description must match exactly; 0 means no such category or a failed read.
// doCapturaIdUnidade follows the same rule.
int TdmPrecos::doCapturaIdCategoria(const QString& aDescricao) {
    return Postagem::LeituraComAviso(QStringLiteral("ERRO"), [&] {
        return static_cast<int>(numero(QStringLiteral("SELECT cat_001 FROM categoria WHERE cat_002 = :descricao "
                                                      "AND emp_001 = :emp"),
                                       {aDescricao, EmpresaLogada()}));
    });
}

int TdmPrecos::doCapturaIdUnidade(const QString& aDescricao) {
    return Postagem::LeituraComAviso(QStringLiteral("ERRO"), [&] {
        return static_cast<int>(numero(QStringLiteral("SELECT uni_001 FROM unidades WHERE uni_003 = :descricao "
                                                      "AND emp_001 = :emp"),
                                       {aDescricao, EmpresaLogada()}));
    });
}

void TdmPrecos::doGravaCategoria(const QString& aDescricao) {
    Postagem::ComPrefixo(QStringLiteral("[ERRO AO GRAVAR CATEGORIA] - "), [&] {
        TTransacaoPostagem transacao;
        // Stays ahead of the INSERT, whose subquery takes the highest code plus one: two stations
        // reading the same maximum would choose the same code. With 7 as the highest, the new row
        // gets 8; an empty table gives 1. The maximum runs over all companies, not just the logged
        // one.
        BloqueiaProximoCodigo(QStringLiteral("categoria"));
        Postagem::Executa(
            QStringLiteral("INSERT INTO categoria (emp_001, cat_001, cat_002, cat_003, sit_001, b_exibir_icone, "
                           "dat_001_1, usu_001_1) "
                           "VALUES (:emp, (SELECT COALESCE(MAX(cat_001), 0) + 1 FROM categoria), :descricao, 1, 4, "
                           "false, current_timestamp, 1)"),
            {EmpresaLogada(), aDescricao});
        // Needed when the transaction is this routine's own; the new row would not be kept
        // otherwise.
        transacao.Commit();
    });
}

// Covers one component kind per call and does not round; the full cost takes an "I" call and a "P"
// call.
double TdmPrecos::doCalculaCustoComposicaoProduto(const QString& aTipo, int aIdProduto) {
    return Postagem::LeituraComAviso(QStringLiteral("ERRO"), [&] {
        return custoComposicao(QStringLiteral("materiais_composicao"), QStringLiteral("id_material"), aTipo, aIdProduto,
                               EmpresaLogada());
    });
}

// The company only matters for "P", where it selects the component products; the ingredient sum
// does not use it.
double TdmPrecos::doCalculaCustoComposicaoOpcional(const QString& aTipo, int aIdOpcional) {
    return Postagem::LeituraComAviso(QStringLiteral("ERRO"), [&] {
        return custoComposicao(QStringLiteral("opcionais_composicao"), QStringLiteral("id_opcional"), aTipo, aIdOpcional,
                               EmpresaLogada());
    });
}

// Takes the company from the caller, not from the session. Both kinds are added before rounding:
// 1.004 + 1.004 = 2.008 gives 2.01, while rounding each part first would give 2.00.
double TdmPrecos::CustoFicha(TFichaCusto ficha, int id, int empresa) {
    const bool produto = ficha == TFichaCusto::Produto;
    const QString tabela = produto ? QStringLiteral("materiais_composicao") : QStringLiteral("opcionais_composicao");
    const QString chave = produto ? QStringLiteral("id_material") : QStringLiteral("id_opcional");
    return RoundABNT(custoComposicao(tabela, chave, QStringLiteral("I"), id, empresa) +
                         custoComposicao(tabela, chave, QStringLiteral("P"), id, empresa),
                     2);
}

// A NULL cost, an unknown ingredient and a failed read all come out as 0.
double TdmPrecos::doConsultaCustoIngrediente(int aIdIngrediente) {
    return Postagem::LeituraComAviso(QStringLiteral("ERRO"), [&] {
        return numero(QStringLiteral("SELECT COALESCE(valor_custo, 0) FROM composicao WHERE id_composicao = :id "
                                     "AND id_empresa = :emp"),
                      {aIdIngrediente, EmpresaLogada()});
    });
}

// Reads mat_012 alone, whereas a product used as a component is costed at mat_006 + mat_012.
double TdmPrecos::doConsultaCustoProdutoRevenda(int aIdProduto) {
    return Postagem::LeituraComAviso(QStringLiteral("ERRO"), [&] {
        return numero(QStringLiteral("SELECT COALESCE(mat_012, 0) FROM materiais WHERE mat_001 = :id AND emp_001 = :emp"),
                      {aIdProduto, EmpresaLogada()});
    });
}

}  // namespace zunfo
