/*
 * Turns rows of the product tables into priced lines, gathers them in memory and hands them as one
 * batch to the sale's line-adding routine. A product read by the list queries may get another size
 * from AplicaTamanho, then ItemDoProduto freezes its name, price and add-on total into a batch
 * line. TLoteInsercao ties lines and add-ons together by the item number alone, so a line and its
 * add-ons must be stored under the same number. LinhasDoLote translates the batch and doGravaLote
 * writes it without changing it. The company filter in the queries comes from the session, and the
 * scale is the one shared through TBalancaVenda.
 */
#include "tables/uVendaTouchInsercao.h"

#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uContaCliente.h"
#include "core/uDisponibilidadeEstoque.h"
#include "core/uSessao.h"
#include "sales/uBalancaVenda.h"
#include "tables/uSqlMesas.h"

#include <algorithm>
#include <cmath>
#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

namespace zunfo::mesas {

namespace {

// Same order as TTamanhoInsercao: the position found here indexes ValorTamanho and
// DescricaoTamanho, so the two orders must change together.
const char* const kTamanhos[tiQuantos] = {"P", "M", "G", "GG", "E"};

// Exact, case-sensitive match, which is why callers pass upper-case text; "GG" gives 3. A blank or
// unknown size gives -1, which must be tested before it is used as an index.
int indiceTamanho(const QString& t) {
    for (int i = 0; i < tiQuantos; ++i)
        if (t == QLatin1String(kTamanhos[i])) return i;
    return -1;
}

// The product query; the filter line goes at its place.
QString sqlProdutos(const QString& filtro) {
    // The filter is appended to an open WHERE, so it has to start with "and", and its value is
    // bound after the company. produtos() reads the columns by position: 8 to 12 are the size
    // prices and 14 to 18 the size names, both in size order. The left joins keep products whose
    // unit or company size names are missing; the size names then fall back to the plain letters.
    return QStringLiteral(
               "SELECT m.mat_001, m.mat_003, COALESCE(u.uni_003, ''), COALESCE(m.mat_008, 0), COALESCE(m.mat_004, ''), "
               "COALESCE(m.mat_021, 0), COALESCE(btrim(m.tamanho_padrao), ''), COALESCE(m.b_venda_tamanho, false), "
               "COALESCE(m.valor_tam_p, 0), COALESCE(m.valor_tam_m, 0), COALESCE(m.valor_tam_g, 0), "
               "COALESCE(m.valor_tam_gg, 0), COALESCE(m.valor_tam_extra, 0), COALESCE(m.b_peso_balanca, false), "
               "COALESCE(t.tamanho_p, 'P'), COALESCE(t.tamanho_m, 'M'), COALESCE(t.tamanho_g, 'G'), "
               "COALESCE(t.tamanho_gg, 'GG'), COALESCE(t.tamanho_extra, 'E') "
               "FROM materiais m LEFT JOIN unidades u ON u.uni_001 = m.uni_001 AND u.emp_001 = m.emp_001 "
               "LEFT JOIN desc_tamanho_material t ON t.id_empresa = m.emp_001 "
               "WHERE m.emp_001 = ? AND m.sit_001 = 4 ") +
           filtro + QStringLiteral(" ORDER BY m.mat_003, m.mat_001");
}

// Expects a query that has run and still stands before its first row, with the column order of
// sqlProdutos.
std::vector<TProdutoInsercao> produtos(QSqlQuery q) {
    std::vector<TProdutoInsercao> r;
    while (q.next()) {
        TProdutoInsercao p;
        p.IdMaterial = q.value(0).toInt();
        p.DescricaoOld = q.value(1).toString();
        p.Descricao = p.DescricaoOld;
        p.Unidade = q.value(2).toString();
        p.CodRef = q.value(4).toString();
        p.CodImpressora = q.value(5).toInt();
        p.TamanhoPadrao = q.value(6).toString().toUpper();
        p.VendaTamanho = q.value(7).toBool();
        for (int i = 0; i < tiQuantos; ++i) {
            p.ValorTamanho[i] = q.value(8 + i).toDouble();
            // With a size name "Média", the product "PIZZA" gets "PIZZA (Média)" in the M
            // position.
            p.DescricaoTamanho[i] = p.DescricaoOld + QStringLiteral(" (") + q.value(14 + i).toString() + QLatin1Char(')');
        }
        p.PesoBalanca = q.value(13).toBool();
        const int t = indiceTamanho(p.TamanhoPadrao);
        // A product sold by size starts at the price of its default size: with P 10.00, M 15.00
        // and default "M" it costs 15.00. Without a recognised default, or when not sold by size,
        // the general price in column 3 applies.
        p.ValorUnit = p.VendaTamanho && t >= 0 ? p.ValorTamanho[t] : q.value(3).toDouble();
        r.push_back(std::move(p));
    }
    return r;
}

// The class name without its namespaces, for the message shown to the user. When demangling fails,
// the raw type name is used; free accepts the null pointer left in that case.
QString nomeClasse(const std::exception& e) {
    int status = 0;
    char* nome = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
    QString r = QString::fromLatin1(status == 0 && nome ? nome : typeid(e).name());
    std::free(nome);
    const int k = int(r.lastIndexOf(QStringLiteral("::")));
    return k < 0 ? r : r.mid(k + 2);
}

}  // namespace

// ---- batch ----

void TLoteInsercao::renumera() {
    // Lines keep their numbers and gaps stay, because add-ons refer to them. From 1, 2, 3,
    // removing 2 leaves the next number at 4, while removing 3 makes it 3 again.
    int maior = 0;
    for (const TItemLote& i : m_itens) maior = std::max(maior, i.Item);
    m_itemAtual = maior + 1;
}

// Stores a copy with its texts cut to length. ItemAtual is recomputed here, so a caller that also
// adds add-ons must keep the number it used for the line rather than ask for it again.
void TLoteInsercao::InsereItem(const TItemLote& aItem) {
    TItemLote i = aItem;
    i.Descricao = i.Descricao.left(60);
    i.CodReferencia = i.CodReferencia.left(50);
    i.Tamanho = i.Tamanho.left(2);
    const auto pos = std::find_if(m_itens.begin(), m_itens.end(), [&](const TItemLote& x) { return x.Item > i.Item; });
    m_itens.insert(pos, std::move(i));
    renumera();
}

// The add-ons are copied and their Item is overwritten with aItem, whatever they carried before.
// They are added to those the line already has; a second call does not replace the first.
void TLoteInsercao::InsereOpcionais(int aItem, const std::vector<TOpcionalInsercao>& aOpcionais) {
    for (TOpcionalInsercao o : aOpcionais) {
        o.Item = aItem;
        m_opcionais.push_back(std::move(o));
    }
}

bool TLoteInsercao::Exclui(int aItem) {
    const auto pos = std::find_if(m_itens.begin(), m_itens.end(), [&](const TItemLote& x) { return x.Item == aItem; });
    if (pos == m_itens.end()) return false;
    // Add-ons left behind would pass to another line: after the highest line is removed, the next
    // one takes the same number and would pick them up.
    std::erase_if(m_opcionais, [&](const TOpcionalInsercao& o) { return o.Item == aItem; });
    m_itens.erase(pos);
    renumera();
    return true;
}

void TLoteInsercao::Limpa() {
    m_itens.clear();
    m_opcionais.clear();
    m_itemAtual = 1;
}

// Copies in the order they were added; LinhasDoLote numbers them in that order.
std::vector<TOpcionalInsercao> TLoteInsercao::OpcionaisDoItem(int aItem) const {
    std::vector<TOpcionalInsercao> r;
    for (const TOpcionalInsercao& o : m_opcionais)
        if (o.Item == aItem) r.push_back(o);
    return r;
}

// Adds the totals stored in the lines without recomputing them; the rounding removes the binary
// residue of the sum.
double TLoteInsercao::ValorTotalItens() const {
    double t = 0;
    for (const TItemLote& i : m_itens) t += i.ValorTotal;
    return RoundABNT(t, 2);
}

// ---- lists ----

std::vector<TCategoriaInsercao> TInsercaoTouch::doCategorias(QSqlDatabase db) {
    // The inner join on active products drops categories that have none, so the count is at least
    // 1. Equal counts are ordered by name.
    QSqlQuery q = Roda(QStringLiteral("SELECT c.cat_001, c.cat_002, COALESCE(c.b_exibir_icone, false), "
                                      "COALESCE(c.arquivo_img, ''), count(*) AS nro_produtos FROM categoria c JOIN "
                                      "materiais m ON m.cat_001 = c.cat_001 AND m.emp_001 = c.emp_001 AND m.sit_001 = 4 "
                                      "WHERE c.emp_001 = ? AND c.sit_001 = 4 AND c.exibe_touch = 1 "
                                      "GROUP BY c.cat_001, c.cat_002, c.b_exibir_icone, c.arquivo_img "
                                      "ORDER BY nro_produtos DESC, c.cat_002"),
                       {DadosSessao().iEmp}, db);
    std::vector<TCategoriaInsercao> r;
    while (q.next())
        r.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toBool(), q.value(3).toString(),
                     q.value(4).toInt()});
    return r;
}

std::vector<TProdutoInsercao> TInsercaoTouch::doProdutosCategoria(int aIdCategoria, QSqlDatabase db) {
    return produtos(Roda(sqlProdutos(QStringLiteral(" and m.cat_001 = ? ")), {DadosSessao().iEmp, aIdCategoria}, db));
}

// A % or _ within the typed text still works as a pattern, and products with a null code do not
// match.
std::vector<TProdutoInsercao> TInsercaoTouch::doProdutosCodigo(const QString& aCodigo, QSqlDatabase db) {
    return produtos(Roda(sqlProdutos(QStringLiteral(" and m.mat_004 like ? ")), {DadosSessao().iEmp, aCodigo}, db));
}

std::vector<TOpcionalInsercao> TInsercaoTouch::doOpcionaisMenu(int aIdCategoria, QSqlDatabase db) {
    const int emp = DadosSessao().iEmp;
    // Both lists include add-ons without a company, which are shared. In the category list the
    // link itself must still belong to the logged company, hence the company bound twice.
    QSqlQuery q = aIdCategoria > 0
                      ? Roda(QStringLiteral("SELECT o.id_opcional, o.descricao, COALESCE(o.valor, 0) FROM opcional o "
                                            "JOIN opcional_categoria oc ON oc.id_opcional = o.id_opcional "
                                            "WHERE oc.id_categoria = ? AND oc.id_empresa = ? AND o.id_situacao = 4 "
                                            "AND (o.id_empresa = ? OR o.id_empresa IS NULL) ORDER BY o.descricao, o.id_opcional"),
                             {aIdCategoria, emp, emp}, db)
                      : Roda(QStringLiteral("SELECT o.id_opcional, o.descricao, COALESCE(o.valor, 0) FROM opcional o "
                                            "WHERE o.id_situacao = 4 AND (o.id_empresa = ? OR o.id_empresa IS NULL) "
                                            "ORDER BY o.descricao, o.id_opcional"),
                             {emp}, db);
    std::vector<TOpcionalInsercao> r;
    while (q.next()) r.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toDouble(), 0});
    return r;
}

std::optional<TOpcionalInsercao> TInsercaoTouch::doOpcional(int aIdOpcional, QSqlDatabase db) {
    QSqlQuery q = Roda(QStringLiteral("SELECT descricao, valor FROM opcional WHERE id_situacao=4 AND id_opcional=?"),
                       {aIdOpcional}, db);
    // The result has Item 0 until InsereOpcionais gives it a line number.
    if (!q.next()) return std::nullopt;
    return TOpcionalInsercao{aIdOpcional, q.value(0).toString(), q.value(1).toDouble(), 0};
}

QString TInsercaoTouch::TextoOpcional(const TOpcionalInsercao& aOpcional) {
    return aOpcional.Descricao + QStringLiteral(" - ") + FormataMoeda(aOpcional.Valor);
}

// The text is trimmed and upper-cased before the lookup, so " gg " selects GG.
void TInsercaoTouch::AplicaTamanho(TProdutoInsercao& aProduto, const QString& aTamanho) {
    const QString t = aTamanho.trimmed().toUpper();
    aProduto.TamanhoPadrao = t;
    const int i = indiceTamanho(t);
    // A size outside the five takes away the name's suffix but leaves the unit value as it was:
    // after M at 15.00, the product keeps 15.00.
    if (i < 0) {
        aProduto.Descricao = aProduto.DescricaoOld;
        return;
    }
    aProduto.Descricao = aProduto.DescricaoTamanho[i];
    aProduto.ValorUnit = aProduto.ValorTamanho[i];
}

QString TInsercaoTouch::doLocalVenda(int aIdVenda, QSqlDatabase db) {
    // The COALESCE around the tab number matters because joining text with null gives null, which
    // would lose the word "COMANDA" too. A sale that is not found in the company gives an empty
    // text.
    QSqlQuery q = Roda(QStringLiteral("SELECT CASE WHEN v.ven_024 = 'M' THEN COALESCE(m.mes_002, '') "
                                      "ELSE 'COMANDA ' || COALESCE(v.ven_026::text, '') END FROM venda v "
                                      "LEFT JOIN mesa m ON m.mes_001 = v.ven_025 AND m.emp_001 = v.emp_001 "
                                      "WHERE v.ven_001 = ? AND v.emp_001 = ?"),
                       {aIdVenda, DadosSessao().iEmp}, db);
    return q.next() ? q.value(0).toString().left(30) : QString();
}

QString TInsercaoTouch::doNomeGarcom(int aIdGarcom, QSqlDatabase db) {
    QSqlQuery q = Roda(QStringLiteral("SELECT usu_002 FROM usuarios WHERE usu_001 = ?"), {aIdGarcom}, db);
    return q.next() ? q.value(0).toString() : QString();
}

// 0 stands both for a sale without an opening waiter and for one not found in the company.
int TInsercaoTouch::doGarcomAbertura(int aIdVenda, QSqlDatabase db) {
    QSqlQuery q = Roda(QStringLiteral("SELECT COALESCE(id_garcom_abertura, 0) FROM venda WHERE ven_001 = ? AND emp_001 = ?"),
                       {aIdVenda, DadosSessao().iEmp}, db);
    return q.next() ? q.value(0).toInt() : 0;
}

// ---- the line ----

double TInsercaoTouch::ValorAcrescimo(const std::vector<TOpcionalInsercao>& aOpcionais, double aQuantidade) {
    // Uses the same ValorOpcional call as LinhasDoLote, so the add-on total on the line agrees
    // with the values of the single add-ons sent with it.
    double t = 0;
    for (const TOpcionalInsercao& o : aOpcionais) t += TLancamentoVenda::ValorOpcional(o.Valor, aQuantidade);
    return RoundABNT(t, 2);
}

// The product is rounded before the add-ons join it: 0.333 x 39.90 = 13.2867 becomes 13.29, and
// with 2.00 of add-ons the total is 15.29.
double TInsercaoTouch::ValorTotal(double aQuantidade, double aValorUnit, double aAcrescimo) {
    return RoundABNT(RoundABNT(aQuantidade * aValorUnit, 2) + aAcrescimo, 2);
}

// The ranges are written as a negated "inside" test so that NaN, which fails every comparison, is
// refused as well. The quantity is judged first, so when both values are bad only its message
// appears. A quantity of 0.001 passes; a unit value of 0 does not.
QString TInsercaoTouch::doValidaItem(std::optional<double> aQuantidade, std::optional<double> aValorUnit) {
    if (!aQuantidade || !(*aQuantidade >= 0.001 && *aQuantidade <= 999999))
        return QString::fromUtf8(TextoQuantidadeInvalida);
    if (!aValorUnit || !(*aValorUnit > 0 && *aValorUnit <= 99999999)) return QString::fromUtf8(TextoValorInvalido);
    return {};
}

// The add-ons only feed the values here; they must be stored separately with InsereOpcionais under
// the same aItem, or the line would charge for add-ons that LinhasDoLote does not list. The
// quantity is the one passed in, not the product's own field.
TItemLote TInsercaoTouch::ItemDoProduto(int aItem, const TProdutoInsercao& aProduto, double aQuantidade,
                                        const QString& aObservacao, const std::vector<TOpcionalInsercao>& aOpcionais) {
    TItemLote i;
    i.Item = aItem;
    i.IdMaterial = aProduto.IdMaterial;
    i.CodImpressora = aProduto.CodImpressora;
    i.Descricao = aProduto.Descricao.left(60);
    i.CodReferencia = aProduto.CodRef;
    i.Observacao = aObservacao;
    i.Tamanho = aProduto.TamanhoPadrao;
    const int t = indiceTamanho(aProduto.TamanhoPadrao);
    i.DescricaoTamanho = aProduto.VendaTamanho && t >= 0 ? aProduto.DescricaoTamanho[t] : QString();
    i.Quantidade = aQuantidade;
    i.ValorUnitario = aProduto.ValorUnit;
    i.ValorAcrescimo = ValorAcrescimo(aOpcionais, aQuantidade);
    // Needs ValorAcrescimo from the line above, so the two assignments keep this order.
    i.ValorTotal = ValorTotal(aQuantidade, aProduto.ValorUnit, i.ValorAcrescimo);
    i.VendaTamanho = aProduto.VendaTamanho;
    return i;
}

// ---- scale ----

QString TInsercaoTouch::MotivoLeitura(double aUltimaLeitura) { return TBalancaVenda::MensagemLeitura(aUltimaLeitura); }

// Callers should test Mensagem rather than a nonzero Peso, since a negative reading is returned as
// it came, with its reason.
TLeituraBalancaInsercao TInsercaoTouch::doLePeso(int aTimeOutMs) {
    TLeituraBalancaInsercao r;
    platform::TBalancaSerial& b = TBalancaVenda::Balanca();
    try {
        // The scale object is shared, so it may still be on from another use; switching it off
        // first makes this reading start from a fresh activation.
        if (b.Ativo()) b.Desativa();
        b.Ativa();
        r.Peso = b.LePeso(aTimeOutMs);
        b.Desativa();
    } catch (const Exception& e) {
        b.Desativa();
        // The failure can also come from the switch-off after a good reading; the weight is then
        // dropped so that an error never carries one.
        r.Peso = 0;
        r.Erro = true;
        r.Mensagem = QStringLiteral("Erro ao obter o peso da balança! Verifique se a balança está ligada e conectada ao "
                                    "computador e se as configurações estão corretas.\r\n") +
                     e.message() + QStringLiteral("\r\n") + nomeClasse(e);
        return r;
    }
    // No exception happened, so Erro stays false and the reason is taken from the scale's last
    // reading.
    if (r.Peso <= 0)
        r.Mensagem = QStringLiteral("Não foi possível obter o peso da balança. Detalhes:\r\n") + MotivoLeitura(b.UltimoPeso());
    return r;
}

// ---- write-back ----

std::vector<TNovoItemVenda> TInsercaoTouch::LinhasDoLote(const TLoteInsercao& aLote, int aIdGarcom) {
    // Values are passed as the batch holds them, not recomputed. The description and reference
    // code stay behind: the product goes by its id. An empty ItemFracionado becomes 0.
    std::vector<TNovoItemVenda> r;
    for (const TItemLote& i : aLote.Itens()) {
        TNovoItemVenda n;
        n.IdProduto = i.IdMaterial;
        n.Quantidade = i.Quantidade;
        n.ValorUnitario = i.ValorUnitario;
        n.ValorTotal = i.ValorTotal;
        n.Acrescimo = i.ValorAcrescimo;
        n.Tamanho = i.Tamanho;
        n.VendaPorTamanho = i.VendaTamanho;
        n.Observacao = i.Observacao.left(200);
        n.CodigoImpressora = i.CodImpressora;
        n.ItemFracionado = i.ItemFracionado.trimmed().toInt();
        n.IdGarcom = aIdGarcom;
        // Restarts for each line, so the add-ons of every line count from 1.
        int ordem = 0;
        for (const TOpcionalInsercao& o : aLote.OpcionaisDoItem(i.Item)) {
            // One for each unit of the line, charged by the line routine.
            TEscolhaEtapa e;
            e.Tipo = QStringLiteral("O");
            e.OrdemItem = ++ordem;
            e.IdRegistro = o.IdOpcional;
            e.Descricao = o.Descricao;
            e.Qtde = i.Quantidade;
            e.Valor = TLancamentoVenda::ValorOpcional(o.Valor, i.Quantidade);
            n.Etapas.push_back(std::move(e));
        }
        r.push_back(std::move(n));
    }
    return r;
}

std::vector<TItemLancado> TInsercaoTouch::doGravaLote(int aIdVenda, const TLoteInsercao& aLote, int aIdGarcom,
                                                      bool aAgrupa, QSqlDatabase db) {
    // An empty batch ends here, without reading the stock setting or reaching the sale.
    if (aLote.IsEmpty()) return {};
    TOpcoesLancamento o;
    o.AgrupaItemIgual = aAgrupa;
    // Two equal lines within this batch therefore stay two lines even with aAgrupa.
    o.AgrupaSomenteItensAnteriores = true;
    o.BloqueiaSemEstoque = TdmDisponibilidadeEstoque::IsBloqueiaEstoqueNegativo();
    // The batch is const here and keeps its lines after a successful write as well; the caller has
    // to empty it with Limpa, or a second call would add the same lines again.
    return TLancamentoVenda::doAdicionaItensVenda(aIdVenda, LinhasDoLote(aLote, aIdGarcom), o, db);
}

}  // namespace zunfo::mesas
