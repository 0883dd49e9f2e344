/*
 * Searches a company's products into rows of display values, then writes one chosen field to the
 * ticked ones. A single column table drives the SELECT, the captions and the lookup of current
 * prices, so a value's position in TLinhaLote::Valores is its position in that table. Grava asks
 * Atribuicoes for the column and value pairs of each ticked row and turns them into one UPDATE.
 * Percentage prices start from the value the search loaded into the row, not from a fresh read.
 * Valida is separate and Grava does not call it.
 */
#include "registry/uEdicaoLoteProduto.h"

#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uFuncoesDB.h"
#include "registry/uSqlRegistro.h"
#include "registry/uTributacaoProduto.h"

#include <cmath>

namespace zunfo::registry {

namespace {

// One list column: its heading and the SQL that yields it. An expressao that begins with '#' is a
// condition to be shown as SIM or NÃO.
struct TColunaLote {
    const char* caption;
    const char* expressao;
    const char* coluna;  // the materiais column a price is read from, else ""
};

// A NULL condition falls to the ELSE branch, so an unset flag shows as NÃO.
QString simNao(const char* c) { return QStringLiteral("CASE WHEN %1 THEN 'SIM' ELSE 'NÃO' END").arg(QLatin1String(c)); }

// The order here is the order of the SELECT, of the captions and of TLinhaLote::Valores. An entry
// can be moved or added without touching the price code, because atual finds prices by the coluna
// name. A price that Atribuicoes readjusts needs its coluna filled in here.
const QList<TColunaLote>& colunas() {
    static const QList<TColunaLote> c{
        {"Descrição do Produto", "m.mat_003", ""},
        {"Categoria", "c.cat_002", ""},
        {"Und", "u.uni_003", ""},
        {"Estoque", "COALESCE(m.mat_016, 0)", ""},
        {"Vl. Custo", "COALESCE(m.mat_012, 0)", "mat_012"},
        {"Vl. Salão Peq.", "COALESCE(m.valor_tam_p, 0)", "valor_tam_p"},
        {"Vl. Salão Med.", "COALESCE(m.mat_008, 0)", "mat_008"},
        {"Vl. Salão Gr.", "COALESCE(m.valor_tam_g, 0)", "valor_tam_g"},
        {"Vl. Salão Gig.", "COALESCE(m.valor_tam_gg, 0)", "valor_tam_gg"},
        {"Vl. Salão Extra", "COALESCE(m.valor_tam_extra, 0)", "valor_tam_extra"},
        {"Vl. Delivery Peq.", "COALESCE(m.valor_tam_p_delivery, 0)", "valor_tam_p_delivery"},
        {"Vl. Delivery Med.", "COALESCE(m.valor_tam_m_delivery, 0)", "valor_tam_m_delivery"},
        {"Vl. Delivery Gr.", "COALESCE(m.valor_tam_g_delivery, 0)", "valor_tam_g_delivery"},
        {"Vl. Delivery Gig.", "COALESCE(m.valor_tam_gg_delivery, 0)", "valor_tam_gg_delivery"},
        {"Vl. Delivery Extra", "COALESCE(m.valor_tam_extra_delivery, 0)", "valor_tam_extra_delivery"},
        {"Origem", "m.orm_codigo", ""},
        {"CFOP", "m.cfop_consumidor", ""},
        {"NCM", "m.ncm", ""},
        {"CEST", "m.cest", ""},
        {"CSOSN", "m.cso_codigo", ""},
        {"CST", "m.cst_consumidor", ""},
        {"% ICMS", "m.icms", ""},
        {"PIS", "m.pis_codigo_saida", ""},
        {"% PIS", "m.pis", ""},
        {"COFINS", "m.cof_codigo_saida", ""},
        {"% COFINS", "m.cofins", ""},
        {"Vende Fracionado", "#m.fracionado", ""},
        {"Vende Balança", "#m.b_peso_balanca", ""},
        {"Exporta Peso", "#m.b_exporta_peso_balanca", ""},
        {"Impressora",
         "CASE WHEN COALESCE(m.mat_021, -1) = -1 THEN 'NENHUMA' ELSE (SELECT i.nome FROM impressoras i "
         "WHERE i.codigo = m.mat_021 ORDER BY i.id LIMIT 1) END",
         ""},
        {"Tamanho Padrão", "m.tamanho_padrao", ""},
        {"Tipo Produção", "CASE WHEN m.tipo_producao = 'T' THEN 'TERCEIRO' ELSE 'PRÓPRIA' END", ""},
        {"Imprime Revisão", "#m.imprime_revisao = 1", ""},
        {"Imprime Vale Produto", "#m.imprime_vale_produto = 1", ""},
        {"Controla Estoque", "#m.mtp_001 = 1", ""},
        {"Prazo Validade", "m.prazo_validade", ""},
        {"Ref. CST", "m.ref_cst", ""},
        {"Ref. CClassTrib", "m.ref_cclasstrib", ""},
        {"Ref. % IBS Mun.", "m.ref_aliq_ibs_mun", ""},
        {"Ref. % IBS UF", "m.ref_aliq_ibs_uf", ""},
        {"Ref. % CBS", "m.ref_aliq_cbs", ""},
        {"Ref. Red. IBS", "m.ref_red_ibs", ""},
        {"Ref. Red. CBS", "m.ref_red_cbs", ""},
    };
    return c;
}

// Drops the '#' mark before wrapping the condition. The other expressions are read as UTF-8
// because one of them holds accented text.
QString expressao(const TColunaLote& c) {
    return c.expressao[0] == '#' ? simNao(c.expressao + 1) : QString::fromUtf8(c.expressao);
}

// Gives the price a loaded row shows for a materiais column. A name absent from the table yields
// 0, and a percentage applied to that would also give 0.
double atual(const TLinhaLote& l, const char* coluna) {
    const auto& c = colunas();
    for (int i = 0; i < c.size(); ++i)
        if (qstrcmp(c[i].coluna, coluna) == 0) return l.Valores.value(i).toDouble();
    return 0;
}

// Runs a query whose first two columns are the code and the text. An empty nenhum means the list
// gets no leading -1 entry.
TOpcoesLote lista(const QString& nenhum, const QString& sql, const QVariantList& valores) {
    TOpcoesLote r;
    if (!nenhum.isEmpty()) r << qMakePair(QVariant(-1), nenhum);
    QSqlQuery q = ExecutaSql(sql, valores);
    while (q.next()) r << qMakePair(q.value(0), q.value(1).toString());
    return r;
}

}  // namespace

// The position of each text equals the numeric value of its TCampoLote member, for example "VL.
// CUSTO" at 9 and VlCusto = 9. A new field has to be inserted at the same place in both.
const QStringList& TEdicaoLoteProduto::Entradas() {
    static const QStringList e{
        "SELECIONE", "ORIGEM", "CFOP", "NCM/CEST", "CST/CSOSN", "PIS", "COFINS", "CATEGORIA", "UND VENDA", "VL. CUSTO",
        "VL. SALÃO", "VL. DELIVERY", "EXPORTA PESO", "VENDE NA BALANÇA", "VENDE FRACIONADO", "STATUS", "ALÍQUOTA ICMS",
        "ALÍQUOTA PIS", "ALÍQUOTA COFINS", "TAMANHO PADRÃO", "IMPRESSORA", "ZERAR ESTOQUE", "TIPO PRODUÇÃO",
        "IMPRIME NA REVISÃO", "IMPRIME VALE PRODUTO", "CONTROLA ESTOQUE", "PRAZO DE VALIDADE", "REF. CST/CCLASSTRIB",
        "REF. ALÍQUOTA IBS/CBS", "REF. RED. IBS/CBS"};
    return e;
}

// Built once from the column table, so captions and row values cannot drift apart.
const QStringList& TEdicaoLoteProduto::Colunas() {
    static const QStringList c = [] {
        QStringList r;
        for (const TColunaLote& k : colunas()) r << QString::fromUtf8(k.caption);
        return r;
    }();
    return c;
}

// Has no "none" entry of its own; Opcoes puts "Selecione" in front when the list serves a page.
// The rethrow keeps the message and adds the prefix.
TOpcoesLote TEdicaoLoteProduto::Categorias(int empresa) {
    try {
        return lista(QString(), QStringLiteral("SELECT cat_001, cat_002 FROM categoria WHERE emp_001 = ? AND sit_001 = 4 "
                                               "ORDER BY cat_002, cat_001"),
                     {empresa});
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("[DoCarregaCategorias] ") + e.message());
    }
}

TOpcoesLote TEdicaoLoteProduto::Opcoes(const QString& nome, int empresa) {
    const QString nenhum = QStringLiteral("(Nenhum)");
    // These five lists come from TTributacaoProduto under the same name, with only the -1 entry
    // added here.
    for (const char* fiscal : {"origem", "csosn", "cst", "pis", "cofins"})
        if (nome == QLatin1String(fiscal)) {
            TOpcoesLote r{qMakePair(QVariant(-1), nenhum)};
            return r + TTributacaoProduto::Lista(nome);
        }
    if (nome == QLatin1String("categoria")) {
        TOpcoesLote r{qMakePair(QVariant(-1), QStringLiteral("Selecione"))};
        return r + Categorias(empresa);
    }
    if (nome == QLatin1String("unidade"))
        return lista(nenhum, QStringLiteral("SELECT uni_001, uni_003 || ' - ' || uni_002 FROM unidades WHERE emp_001 = ? "
                                            "AND sit_001 = 4 ORDER BY uni_003, uni_001"), {empresa});
    // DISTINCT ON with this ORDER BY keeps the row of lowest id for each code. The "Impressora"
    // list column picks its name by the same rule, so both show the same printer name.
    if (nome == QLatin1String("impressora"))
        return lista(QStringLiteral("-1 - NENHUMA"),
                     QStringLiteral("SELECT DISTINCT ON (codigo) codigo, codigo || ' - ' || COALESCE(nome, '') FROM impressoras "
                                    "ORDER BY codigo, id"), {});
    // Names are matched exactly, so a misspelt or differently cased one ends here rather than
    // giving an empty list.
    throw Exception(QStringLiteral("Lista desconhecida: ") + nome);
}

// Assembles the SELECT from the column table and adds a filter only for the criteria given. The
// LEFT JOINs keep products that have no unit or category.
QList<TLinhaLote> TEdicaoLoteProduto::Pesquisa(const QList<int>& categorias, const QString& descricao, int empresa) {
    QStringList campos;
    for (const TColunaLote& c : colunas()) campos << expressao(c);
    QString sql = QStringLiteral("SELECT m.mat_004, m.sit_001, %1 FROM materiais m "
                                 "LEFT JOIN unidades u ON u.uni_001 = m.uni_001 AND u.emp_001 = m.emp_001 "
                                 "LEFT JOIN categoria c ON c.cat_001 = m.cat_001 AND c.emp_001 = m.emp_001 "
                                 "WHERE m.emp_001 = ?")
                      .arg(campos.join(QStringLiteral(", ")));
    QVariantList valores{empresa};
    if (!categorias.isEmpty()) {
        QStringList ids;
        // The ids are ints turned to digits, so they can be written into the IN list instead of
        // being bound.
        for (int id : categorias) ids << QString::number(id);
        sql += QStringLiteral(" AND m.cat_001 IN (%1)").arg(ids.join(QLatin1Char(',')));
    }
    if (!descricao.trimmed().isEmpty()) {
        // Added after the arg call above, so its percent signs take no part in placeholder
        // replacement. The value is bound after the company, in the order the question marks
        // appear.
        sql += QStringLiteral(" AND upper(m.mat_003) LIKE '%' || ? || '%'");
        valores << descricao.trimmed().toUpper();
    }
    sql += QStringLiteral(" ORDER BY m.mat_003, m.mat_001");
    QSqlQuery q = ExecutaSql(sql, valores);
    const int n = colunas().size();
    return LeLinhas(q, [n](QSqlQuery& r) {
        TLinhaLote l;
        l.Codigo = r.value(0).toString();
        l.Situacao = r.value(1).toInt();
        // The first two result columns are the code and the situation, so table entry 0 is read
        // from result column 2.
        for (int i = 0; i < n; ++i) l.Valores << r.value(i + 2);
        return l;
    });
}

// Centavos and the current price count only in percentage mode. With 12.49 and 10 percent the
// exact result is 13.739: Centavos 90 gives 13 + 0.90 = 13.90, while -1 or 0 gives 13.74. A
// negative percentage lowers the price by the same path.
double TEdicaoLoteProduto::NovoPreco(double atual, const TValoresLote& v) {
    const double digitado = v.Valores.value(0).toDouble();
    if (!v.Porcentagem) return digitado;
    const double exato = atual + atual * digitado / 100;
    if (v.Centavos > 0) return std::trunc(exato) + v.Centavos / 100.0;
    return RoundABNT(exato, 2);
}

// Turns the page's inputs into column and value pairs for one row. Nothing is written here; the
// row matters only to the price fields, which need its current values.
QList<QPair<QString, QVariant>> TEdicaoLoteProduto::Atribuicoes(TCampoLote campo, const TValoresLote& v,
                                                               const TLinhaLote& linha) {
    using C = TCampoLote;
    QList<QPair<QString, QVariant>> a;
    const auto poe = [&a](const char* coluna, const QVariant& valor) { a << qMakePair(QString::fromLatin1(coluna), valor); };
    // QList::value returns an invalid QVariant past the end, so a page that sent fewer inputs
    // reads as null, empty text or 0 and does not fail.
    const auto valor = [&v](int i) { return v.Valores.value(i); };
    const auto texto = [&v](int i) { return v.Valores.value(i).toString(); };
    // A null input adds no pair, so the column keeps its value. In CstCsosn this lets one of the
    // two codes be changed alone.
    const auto codigo = [&](const char* coluna, int i) {
        if (!valor(i).isNull()) poe(coluna, valor(i).toInt());
    };
    // The column written and the column read may differ, which the hall price of size M relies on.
    const auto preco = [&](const char* coluna, const char* origem) { poe(coluna, NovoPreco(atual(linha, origem), v)); };
    const auto precos = [&](const QList<std::pair<const char*, const char*>>& tamanhos) {
        // The size's own column; "M" of the hall also keeps valor_tam_m beside mat_008.
        static const QStringList kTamanhos{"P", "M", "G", "GG", "E"};
        const int t = kTamanhos.indexOf(v.Tamanho);
        if (t < 0 && v.Tamanho != QLatin1String("Todos")) return;
        for (int i = 0; i < tamanhos.size(); ++i)
            if (t < 0 || t == i) preco(tamanhos[i].first, tamanhos[i].second);
    };
    switch (campo) {
    case C::Selecione: break;
    case C::Origem: codigo("orm_codigo", 0); break;
    case C::Cfop: poe("cfop_consumidor", texto(0).trimmed()); break;
    case C::NcmCest:
        poe("ncm", texto(0).trimmed());
        poe("cest", texto(1).trimmed());
        break;
    case C::CstCsosn:
        codigo("cso_codigo", 0);
        codigo("cst_consumidor", 1);
        break;
    case C::Pis: codigo("pis_codigo_saida", 0); break;
    case C::Cofins: codigo("cof_codigo_saida", 0); break;
    // A category or unit left on its "none" entry writes no key of nothing.
    case C::Categoria:
        // The "Selecione" entry carries -1 and a null input reads as 0, so both fail this test.
        if (valor(0).toInt() > 0) codigo("cat_001", 0);
        break;
    case C::UndVenda:
        if (valor(0).toInt() > 0) codigo("uni_001", 0);
        break;
    case C::VlCusto: preco("mat_012", "mat_012"); break;
    case C::VlSalao:
        precos({{"valor_tam_p", "valor_tam_p"},
                {"mat_008", "mat_008"},
                {"valor_tam_g", "valor_tam_g"},
                {"valor_tam_gg", "valor_tam_gg"},
                {"valor_tam_extra", "valor_tam_extra"}});
        // Computed from mat_008 and not from valor_tam_m, so both columns end equal even if they
        // differed before: 30.00 plus 10 percent puts 33.00 in each.
        if (v.Tamanho == QLatin1String("Todos") || v.Tamanho == QLatin1String("M")) preco("valor_tam_m", "mat_008");
        break;
    case C::VlDelivery:
        precos({{"valor_tam_p_delivery", "valor_tam_p_delivery"},
                {"valor_tam_m_delivery", "valor_tam_m_delivery"},
                {"valor_tam_g_delivery", "valor_tam_g_delivery"},
                {"valor_tam_gg_delivery", "valor_tam_gg_delivery"},
                {"valor_tam_extra_delivery", "valor_tam_extra_delivery"}});
        break;
    case C::ExportaPeso: poe("b_exporta_peso_balanca", texto(0) == QLatin1String("SIM")); break;
    case C::VendeBalanca: poe("b_peso_balanca", texto(0) == QLatin1String("SIM")); break;
    case C::VendeFracionado: poe("fracionado", texto(0) == QLatin1String("SIM")); break;
    case C::Status: poe("sit_001", texto(0) == QLatin1String("ATIVO") ? 4 : 3); break;
    case C::AliquotaIcms: poe("icms", valor(0).toDouble()); break;
    case C::AliquotaPis: poe("pis", valor(0).toDouble()); break;
    case C::AliquotaCofins: poe("cofins", valor(0).toDouble()); break;
    case C::TamanhoPadrao:
        // An unchosen size would otherwise blank the column.
        if (!texto(0).isEmpty()) poe("tamanho_padrao", texto(0));
        break;
    // The -1 of the "NENHUMA" entry is written as it is, and the list's printer expression reads
    // -1 back as NENHUMA.
    case C::Impressora: codigo("mat_021", 0); break;
    // Takes no input: choosing the field is enough to set the stock to 0.
    case C::ZerarEstoque: poe("mat_016", 0); break;
    case C::TipoProducao: poe("tipo_producao", texto(0) == QLatin1String("Terceiros") ? "T" : "P"); break;
    case C::ImprimeRevisao: poe("imprime_revisao", texto(0) == QLatin1String("SIM") ? 1 : 0); break;
    case C::ImprimeValeProduto: poe("imprime_vale_produto", texto(0) == QLatin1String("SIM") ? 1 : 0); break;
    // Stored as 1 or 0, and the "Controla Estoque" list column tests for 1.
    case C::ControlaEstoque: poe("mtp_001", texto(0) == QLatin1String("SIM") ? 1 : 0); break;
    case C::PrazoValidade: poe("prazo_validade", valor(0).toInt()); break;
    case C::RefCstClassTrib:
        poe("ref_cst", texto(0).trimmed());
        poe("ref_cclasstrib", texto(1).trimmed());
        break;
    case C::RefAliquotaIbsCbs:
        poe("ref_aliq_ibs_mun", valor(0).toDouble());
        poe("ref_aliq_ibs_uf", valor(1).toDouble());
        poe("ref_aliq_cbs", valor(2).toDouble());
        break;
    case C::RefReducaoIbsCbs:
        poe("ref_red_ibs", valor(0).toDouble());
        poe("ref_red_cbs", valor(1).toDouble());
        break;
    }
    return a;
}

// A null list is treated like an empty one. The checks go from the list to the field to the ticks,
// and the first tick found ends the search with no refusal.
std::optional<QString> TEdicaoLoteProduto::Valida(const QList<TLinhaLote>* linhas, TCampoLote campo) {
    if (!linhas || linhas->isEmpty()) return QStringLiteral("Não existem registros na grade !");
    if (campo == TCampoLote::Selecione) return QStringLiteral("Selecione um campo para alteração !");
    for (const TLinhaLote& l : *linhas)
        if (l.Selecionado) return std::nullopt;
    return QStringLiteral("Não existem registros selecionados para alteração !");
}

// Each ticked row gets its own UPDATE, because a percentage gives a different value for each
// product. An exception in any row leaves before Commit is reached.
int TEdicaoLoteProduto::Grava(const QList<TLinhaLote>& linhas, TCampoLote campo, const TValoresLote& v, int empresa) {
    TTransacao transacao;
    int gravados = 0;
    for (const TLinhaLote& l : linhas) {
        if (!l.Selecionado) continue;
        const auto a = Atribuicoes(campo, v, l);
        // Without pairs the SET clause would be empty, which is not valid SQL. Such a row is also
        // left out of the count.
        if (a.isEmpty()) continue;
        QStringList sets;
        QVariantList valores;
        for (const auto& [coluna, valor] : a) {
            // Column names cannot be bound, so they go into the text; they come from the literals
            // in Atribuicoes. The values stay bound.
            sets << coluna + QStringLiteral(" = ?");
            valores << valor;
        }
        // Company and code come last because the WHERE clause follows the SET list. Rows carry the
        // code and not mat_001, hence the key used here.
        valores << empresa << l.Codigo;
        gravados += ExecutaSql(QStringLiteral("UPDATE materiais SET %1 WHERE emp_001 = ? AND mat_004 = ?")
                                   .arg(sets.join(QStringLiteral(", "))),
                               valores)
                        .numRowsAffected();
    }
    transacao.Commit();
    return gravados;
}

}  // namespace zunfo::registry
