/*
 * Holds the rules of the product editor: starting values, lookups of products that share a code or
 * GTIN, the checks before a save, deletion or inactivation, and the company's names for the five
 * sizes. Values travel as a map keyed by column name, filled by Novo and read by Valida, whose
 * refusals also say which tab and field to show. Looking up a repeated code or GTIN is separate
 * from Valida, so a caller that wants those warnings must ask for them. Size names are matched to
 * size codes purely by position.
 */
#include "registry/uCadastroProduto.h"

#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uDataSet.h"
#include "core/uFuncoesDB.h"
#include "core/uNumeracaoVenda.h"
#include "core/uPrecos.h"
#include "core/uSessao.h"
#include "registry/uPrecoProduto.h"

namespace zunfo::registry {

namespace {

constexpr const char* kChaveEstrangeira = "23503";

// Without a tab the refusal points to the basic one, so only the fiscal checks pass aba and
// subAba.
TRecusaProduto recusa(const QString& texto, const QString& campo, int aba = TCadastroProduto::abBasico,
                      const QString& subAba = QString()) {
    TRecusaProduto r;
    r.Texto = texto;
    r.Titulo = QStringLiteral("ALERTA");
    r.Campo = campo;
    r.Aba = aba;
    r.SubAba = subAba;
    return r;
}

// Text of spaces counts as empty, but a number 0 does not, since it reads as "0".
bool vazio(const QVariant& v) { return TDataSet::IsNullValue(v) || v.toString().trimmed().isEmpty(); }

// The query must select the id, the code and the description in this order, because the fields are
// read by position. Only the first row is used.
std::optional<TProdutoEncontrado> encontrado(TQuery& q) {
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    return TProdutoEncontrado{q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsString()};
}

}  // namespace

const QStringList& TCadastroProduto::Abas() {
    static const QStringList a = {QStringLiteral("Cadastro Básico"),  QStringLiteral("Informações Fiscais"),
                                  QStringLiteral("Impressão"),        QStringLiteral("Ficha Técnica/Composição"),
                                  QStringLiteral("Integrações"),      QStringLiteral("Outras Informações"),
                                  QStringLiteral("Rel. Promoções"),   QStringLiteral(" Etapas")};
    return a;
}

// Valida takes the first and the last entry as the places of its fiscal refusals. Reordering the
// list, or adding one at either end, would send those messages to the wrong sub-tab.
const QStringList& TCadastroProduto::SubAbasFiscais() {
    static const QStringList a = {QStringLiteral("Tributação Básica"), QStringLiteral("Outras Informações"),
                                  QStringLiteral("Reforma Tributária")};
    return a;
}

// Years up to 2026 get the fixed rates; from 2027 on the result is a default TTaxasReforma, which
// Novo copies into the new product just the same.
TTaxasReforma TCadastroProduto::TaxasReforma(int ano) {
    if (ano <= 2026) return {0.0, 0.1, 0.9};
    return {};
}

// The date passed in only decides the tax rates, through its year; the registration time is the
// server's. The category and the two units are left out on purpose of the map, so Valida refuses
// the product until they are chosen.
QVariantMap TCadastroProduto::Novo(const QDate& hoje) {
    QVariantMap v;
    const int empresa = DadosSessao().iEmp;
    v.insert(QStringLiteral("dat_001_1"), DataHoraServidor());
    v.insert(QStringLiteral("usu_001_1"), DadosSessao().iUsuario);
    for (const char* c : {"mat_008", "mat_009", "mat_012", "mat_014", "mat_015", "mat_016", "mat_017", "mat_018",
                          "mat_020", "icms", "cofins", "pis", "valor_tam_m_delivery", "ref_red_ibs", "ref_red_cbs",
                          "rodizio", "prazo_validade", "ref_integra_base_icms", "ref_nao_integra_bc"})
        v.insert(QString::fromLatin1(c), 0);
    v.insert(QStringLiteral("mat_021"), -1);
    v.insert(QStringLiteral("conversao"), 1);
    v.insert(QStringLiteral("tipo_producao"), QStringLiteral("P"));
    v.insert(QStringLiteral("mtp_001"), 1);
    v.insert(QStringLiteral("sit_001"), 4);
    v.insert(QStringLiteral("tamanho_padrao"), QStringLiteral("M"));
    for (const char* c : {"sem_taxa_servico", "fracionado", "disponibilidade_por_dia", "imagem_online", "b_venda_tamanho",
                          "b_peso_balanca", "b_exporta_peso_balanca"})
        v.insert(QString::fromLatin1(c), false);
    for (const char* c : {"status_integracao", "exporta_integracao", "imprime_delivery", "exporta_integracao_cardapio"})
        v.insert(QString::fromLatin1(c), true);
    for (const char* c : {"imprime_vale_produto", "imprime_revisao", "exibe_totem"}) v.insert(QString::fromLatin1(c), 1);
    v.insert(QStringLiteral("emp_001"), empresa);
    // No key yet. Valida takes an id of 0 or less as a new product, and in the lookups "mat_001 <>
    // -1" leaves out no stored product.
    v.insert(QStringLiteral("mat_001"), -1);
    v.insert(QStringLiteral("mat_004"), TNumeracaoVenda::doProximoCodigoProduto(empresa));
    const TTaxasReforma t = TaxasReforma(hoje.year());
    v.insert(QStringLiteral("ref_aliq_ibs_mun"), t.IbsMunicipal);
    v.insert(QStringLiteral("ref_aliq_ibs_uf"), t.IbsEstadual);
    v.insert(QStringLiteral("ref_aliq_cbs"), t.Cbs);
    return v;
}

// Trimming serves only the test for blank; the comparison uses the code exactly as given. The
// product's own id is excluded so that an edited product does not find itself.
std::optional<TProdutoEncontrado> TCadastroProduto::CodigoExistente(const QString& codigo, int id, int empresa) {
    if (codigo.trimmed().isEmpty()) return std::nullopt;
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT mat_001, mat_004, mat_003 FROM materiais WHERE emp_001 = :emp AND mat_004 = :codigo "
                            "AND mat_001 <> :id ORDER BY mat_001 LIMIT 1"));
    q.SetParam(QStringLiteral("emp"), empresa);
    q.SetParam(QStringLiteral("codigo"), codigo);
    q.SetParam(QStringLiteral("id"), id);
    return encontrado(q);
}

std::optional<TProdutoEncontrado> TCadastroProduto::GtinExistente(const QString& gtin, int id) {
    // Products without a GTIN are common to each other in that respect, so a blank one is not
    // looked up. Unlike the code lookup, the company here is the one of the session.
    if (gtin.trimmed().isEmpty()) return std::nullopt;
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT mat_001, mat_004, mat_003 FROM materiais WHERE gtin = :gtin AND emp_001 = :emp "
                            "AND mat_001 <> :id ORDER BY mat_001 LIMIT 1"));
    q.SetParam(QStringLiteral("gtin"), gtin);
    q.SetParam(QStringLiteral("emp"), DadosSessao().iEmp);
    q.SetParam(QStringLiteral("id"), id);
    return encontrado(q);
}

QString TCadastroProduto::TextoEncontrado(const TProdutoEncontrado& p) {
    // The code and the description are filled in by one call with two arguments. With chained
    // calls, a code that contains "%3" would have the description written into it.
    return QStringLiteral("Produto encontrado:\r\nID: %1\r\nCódigo: %2\r\nDescrição: %3\r\n")
        .arg(p.Id)
        .arg(p.Codigo, p.Descricao);
}

// Returns the first refusal found, or nothing when the product may be saved. The checks on the map
// come first and the only one that queries the database comes last, so an incomplete form costs no
// query.
std::optional<TRecusaProduto> TCadastroProduto::Valida(const QVariantMap& v, int id, int empresa) {
    const auto valor = [&v](const char* c) { return v.value(QString::fromLatin1(c)); };
    const auto texto = [&v](const char* c) { return v.value(QString::fromLatin1(c)).toString(); };
    // For fields that hold another table's key: null, 0 and negative values all mean that nothing
    // was chosen.
    const auto semChave = [&valor](const char* c) {
        const QVariant x = valor(c);
        return TDataSet::IsNullValue(x) || x.toInt() <= 0;
    };
    const QString fiscal = SubAbasFiscais().first();
    const QString reforma = SubAbasFiscais().last();
    if (valor("fracionado").toBool() && valor("rodizio").toInt() == 1)
        return recusa(QStringLiteral("Produto vendido FRACIONADO, não pode conter etapas de RODÍZIO."),
                      QStringLiteral("fracionado"));
    if (vazio(valor("mat_004"))) return recusa(QStringLiteral("Favor informar um Código."), QStringLiteral("mat_004"));
    if (vazio(valor("mat_003")))
        return recusa(QStringLiteral("Favor informar a Descrição do Produto."), QStringLiteral("mat_003"));
    if (vazio(valor("mat_008"))) return recusa(QStringLiteral("Favor informar um Valor Unitário."), QStringLiteral("mat_008"));
    if (semChave("cat_001")) return recusa(QStringLiteral("Favor informar a categoria."), QStringLiteral("cat_001"));
    if (semChave("uni_001")) return recusa(QStringLiteral("Favor informar uma Unidade de Venda."), QStringLiteral("uni_001"));
    if (semChave("und_estoque"))
        return recusa(QStringLiteral("Favor informar uma Unidade de Estoque."), QStringLiteral("und_estoque"));
    const QString ncm = texto("ncm").trimmed();
    // Optional, but if given its trimmed length must be 2 or 8: "21" and "21069090" pass, "2106"
    // is refused. The CEST below follows the same pattern with a length of 7.
    if (!ncm.isEmpty() && ncm.size() != 2 && ncm.size() != 8)
        return recusa(QStringLiteral("Código NCM deve possuir 2 ou 8 dígitos (somente números)."), QStringLiteral("ncm"),
                      abFiscal, fiscal);
    const QString cest = texto("cest").trimmed();
    if (!cest.isEmpty() && cest.size() != 7)
        return recusa(QStringLiteral("Código CEST deve possuir 7 dígitos (somente números)."), QStringLiteral("cest"),
                      abFiscal, fiscal);
    const QString classe = texto("ref_cclasstrib").trimmed();
    const QString cst = texto("ref_cst").trimmed();
    // The two tax reform codes go together: both filled or both blank. Each of the two tests
    // points to the field that is missing.
    if (!classe.isEmpty() && cst.isEmpty())
        return recusa(QStringLiteral("Favor informar o Código CST da Reforma Tributária."), QStringLiteral("ref_cst"),
                      abFiscal, reforma);
    if (!cst.isEmpty() && classe.isEmpty())
        return recusa(QStringLiteral("Favor informar o Código CClassTrib da Reforma Tributária."),
                      QStringLiteral("ref_cclasstrib"), abFiscal, reforma);
    // Both codes are present here if cst is, since the tests above returned otherwise. The class
    // must start with the three characters of the CST: "200034" fits "200" and is refused with
    // "000".
    if (!cst.isEmpty() && classe.left(3) != cst.left(3))
        return recusa(QStringLiteral("Código CST incompatível com Código CClassTrib da Reforma Tributária."),
                      QStringLiteral("ref_cclasstrib"), abFiscal, reforma);
    const QString descricao = texto("mat_003");
    // The description must be unique within the company, inactive products included. A saved
    // product leaves itself out, for example with " AND mat_001 <> 12" for id 12; a new one has no
    // row to leave out.
    if (ExisteRegistro(QStringLiteral("materiais"), {QStringLiteral("emp_001"), QStringLiteral("mat_003")},
                       {empresa, descricao}, id > 0 ? QStringLiteral(" AND mat_001 <> %1").arg(id) : QString())) {
        TRecusaProduto r = recusa(QStringLiteral("Já existe um Produto com essa mesma descrição \"%1\" .\r\n\r\n"
                                                 "Verifique se o produto existente não está como INATIVO.")
                                      .arg(descricao),
                                  QStringLiteral("mat_003"));
        // Sets this refusal apart from the others, which leave Erro at its default.
        r.Erro = true;
        return r;
    }
    return std::nullopt;
}

double TCadastroProduto::CustoFichaTecnica(int id, int empresa) {
    return TdmPrecos::CustoFicha(TdmPrecos::TFichaCusto::Produto, id, empresa);
}

// Returns nothing when the deletion went through, or the database's own message when other rows
// still use the product, in which case the caller can offer Inativa. Other errors are thrown on.
// An id that belongs to another company matches no row and also counts as success.
std::optional<QString> TCadastroProduto::Exclui(int id, int empresa) {
    TTransacao t;
    try {
        TQuery q;
        q.SetSQL(QStringLiteral("DELETE FROM materiais WHERE mat_001 = :id AND emp_001 = :emp"));
        q.SetParam(QStringLiteral("id"), id);
        q.SetParam(QStringLiteral("emp"), empresa);
        q.ExecSQL();
        TQuery a;
        a.SetSQL(QStringLiteral("DELETE FROM materiais_agenda WHERE id_produto = :id AND id_empresa = :emp"));
        a.SetParam(QStringLiteral("id"), id);
        a.SetParam(QStringLiteral("emp"), empresa);
        a.ExecSQL();
    } catch (const EDatabaseError& e) {
        if (e.SqlState() != QLatin1String(kChaveEstrangeira)) throw;
        // Returns before the Commit, so nothing of the deletion remains.
        return e.message();
    }
    t.Commit();
    return std::nullopt;
}

// Changes only the situation, from the 4 of a new product to 3. Valida still counts the row when
// it looks for a repeated description.
void TCadastroProduto::Inativa(int id, int empresa) {
    ExecutaSQLParametros(QStringLiteral("UPDATE materiais SET sit_001 = 3 WHERE mat_001 = :id AND emp_001 = :emp"),
                         QVariantList{id, empresa});
}

QStringList TCadastroProduto::NomesTamanho(int empresa) {
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT tamanho_p, tamanho_m, tamanho_g, tamanho_gg, tamanho_extra FROM desc_tamanho_material "
                            "WHERE id_empresa = :emp"));
    q.SetParam(QStringLiteral("emp"), empresa);
    q.Open();
    QStringList nomes;
    // The result has five entries in the order P, M, G, GG, extra even when the company has no
    // row, so callers can index it without checking its size.
    for (int i = 0; i < 5; ++i) nomes << (q.IsEmpty() ? QString() : q.Fields(i).AsString());
    return nomes;
}

void TCadastroProduto::GravaNomesTamanho(int empresa, const QStringList& nomes) {
    QVariantList v{empresa};
    // A list shorter than five is filled with empty names, and each name is cut to 100 characters.
    // All five columns are overwritten, so passing only three names clears the last two. The
    // company comes first because the values follow the order of the parameters.
    for (int i = 0; i < 5; ++i) v << nomes.value(i).left(100);
    // A company without its row yet gets one.
    ExecutaSQLParametros(QStringLiteral("INSERT INTO desc_tamanho_material (id_empresa, tamanho_p, tamanho_m, tamanho_g, "
                                        "tamanho_gg, tamanho_extra) VALUES (:emp, :p, :m, :g, :gg, :e) "
                                        "ON CONFLICT (id_empresa) DO UPDATE SET tamanho_p = EXCLUDED.tamanho_p, "
                                        "tamanho_m = EXCLUDED.tamanho_m, tamanho_g = EXCLUDED.tamanho_g, "
                                        "tamanho_gg = EXCLUDED.tamanho_gg, tamanho_extra = EXCLUDED.tamanho_extra"),
                         v);
}

// Pairs each size code with the company's name for it, name first. The names must come in the
// order of CodigosTamanho; a missing one gives an empty label but keeps its code.
QList<QPair<QString, QString>> TCadastroProduto::ItensTamanhoPadrao(const QStringList& nomes) {
    const QStringList& codigos = TPrecoProduto::CodigosTamanho();
    QList<QPair<QString, QString>> itens;
    for (int i = 0; i < codigos.size(); ++i) itens.append({nomes.value(i), codigos[i]});
    return itens;
}

}  // namespace zunfo::registry
