/*
 * Turns what is typed, scanned or picked for a table or tab into sale lines. Lookups by code or
 * scale label go through TVendaEntrada and end in completa, which adds the category flag, the last
 * line number and the waiter. The caller checks quantity and price with doValidaItem and then
 * passes the product with its own entry to doInsereItem, which does not repeat those checks and
 * hands the line to TLancamentoVenda. AdicionarItem runs from sale lookup to insert in one call
 * for the touch picker. An instance holds just the station and the connection, so nothing found by
 * one call is remembered for the next.
 */
#include "tables/uLancamentoMesa.h"

#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uDisponibilidadeEstoque.h"
#include "core/uPrecos.h"
#include "tables/uSqlMesas.h"

namespace zunfo::mesas {

// A copied QSqlDatabase refers to the same connection, so this object's work joins a transaction
// the caller has open on it.
TLancamentoMesa::TLancamentoMesa(TEstacaoVenda aEstacao, QSqlDatabase db) : m_est(std::move(aEstacao)), m_db(db) {}

std::vector<TGarcom> TLancamentoMesa::doGarcons(QSqlDatabase db) {
    QSqlQuery q = Roda(QStringLiteral("SELECT usu_001, usu_002 FROM usuarios WHERE b_funcao_garcom AND sit_001 = 4 "
                                      "ORDER BY usu_002"),
                       {}, db);
    std::vector<TGarcom> r;
    while (q.next()) r.push_back({q.value(0).toInt(), q.value(1).toString()});
    return r;
}

// One scan serves both rules: a confirmed waiter returns at once, while the logged user's index is
// kept until the end. With ids 5, 8, 9, logged 8 and selected 9, the result is 2 when confirmation
// is required and 1 when it is not; a logged user outside the list gives 0.
int TLancamentoMesa::IndiceGarcom(const std::vector<TGarcom>& aLista, int aLogado, int aSelecionado, bool aExigeSenha) {
    if (aLista.empty()) return -1;
    int logado = -1;
    for (int i = 0; i < int(aLista.size()); ++i) {
        // The confirmed waiter is the one every line gets, so the list shows him.
        if (aExigeSenha && aLista[i].Id == aSelecionado) return i;
        if (aLista[i].Id == aLogado) logado = i;
    }
    return logado < 0 ? 0 : logado;
}

int TLancamentoMesa::PegaIdGarcon(const QString& aTexto, int aLogado) {
    if (aTexto.trimmed().isEmpty()) return aLogado;
    const int traco = aTexto.indexOf(QLatin1Char('-'));
    // "ANA-12" gives 12. A text without a hyphen gives 0, and so does a tail that is not a number,
    // because toInt returns 0 when it fails.
    return traco < 0 ? 0 : aTexto.mid(traco + 1).trimmed().toInt();
}

QString TLancamentoMesa::doNomeGarcom(int aId, QSqlDatabase db) {
    // There is no state filter here, unlike doGarcons, so a waiter who is no longer active still
    // gets a name.
    QSqlQuery q = Roda(QStringLiteral("select usu_002 from usuarios where usu_001 =? and b_funcao_garcom "), {aId}, db);
    return q.next() ? q.value(0).toString() : QString();
}

// Common end of both lookups. It expects a product already found and fills what the panel shows
// beside it, tied to the sale aIdVenda.
TProdutoMesa TLancamentoMesa::completa(const TProdutoVenda& aProduto, int aIdVenda) const {
    TVendaEntrada entrada(m_est, m_db);
    TProdutoMesa p;
    p.Item = entrada.doCarregaProduto(aProduto);
    // The default size has to be set before the next step, which prices the product by
    // p.Item.Tamanho.
    if (p.Item.Tamanho.isEmpty()) p.Item.Tamanho = QStringLiteral("M");
    if (aProduto.VendaTamanho) entrada.doAplicaTamanho(p.Item, p.Item.Tamanho);
    // A negative printer code becomes 0, so the lookup itself does not propose -1, the code of
    // "NENHUMA".
    if (p.Item.Produto.Impressora < 0) p.Item.Produto.Impressora = 0;
    // One round trip: the category flag, the last line and its waiter (or the first waiter).
    QSqlQuery q = Roda(
        QStringLiteral("SELECT x.nt, x.ult, x.gar, u.usu_002 FROM (SELECT COALESCE((SELECT c.nao_totaliza_cupom FROM "
                       "materiais m JOIN categoria c ON c.cat_001 = m.cat_001 AND c.emp_001 = m.emp_001 WHERE m.mat_001 "
                       "= ? AND m.emp_001 = ?), false) AS nt, COALESCE((SELECT max(ite_001) FROM vendaitem WHERE ven_001 "
                       "= ? AND emp_001 = ?), 0) AS ult, COALESCE((SELECT gar_001 FROM vendaitem WHERE ven_001 = ? AND "
                       "emp_001 = ? ORDER BY ite_001 DESC LIMIT 1), (SELECT usu_001 FROM usuarios WHERE b_funcao_garcom "
                       "AND sit_001 = 4 ORDER BY usu_001 LIMIT 1), 0) AS gar) x LEFT JOIN usuarios u ON u.usu_001 = "
                       "x.gar AND u.b_funcao_garcom"),
        {aProduto.Id, m_est.IdEmpresa, aIdVenda, m_est.IdEmpresa, aIdVenda, m_est.IdEmpresa}, m_db);
    if (q.next()) {
        p.NaoTotalizaCupom = q.value(0).toBool();
        p.UltimoItem = q.value(1).toInt();
        p.IdGarcom = q.value(2).toInt();
        // The name stays empty when the waiter of the last line no longer has the waiter function,
        // although IdGarcom keeps the id.
        p.NomeGarcom = q.value(3).toString();
    }
    return p;
}

std::optional<TProdutoMesa> TLancamentoMesa::doBuscaProduto(const QString& aCodigo, int aIdVenda) const {
    const auto produto = TVendaEntrada(m_est, m_db).doBuscaProduto(aCodigo);
    if (!produto) return std::nullopt;
    return completa(*produto, aIdVenda);
}

void TLancamentoMesa::doAplicaTamanho(TProdutoMesa& aProduto, const QString& aTamanho) const {
    TVendaEntrada(m_est, m_db).doAplicaTamanho(aProduto.Item, aTamanho);
}

// The caller has to tell three results apart: nullopt for a code that is not a label, a pair with
// an empty product and quantity 0 for a label whose product is not found, and an exception for a
// label that cannot be split.
std::optional<std::pair<TProdutoMesa, double>> TLancamentoMesa::doBuscaEtiqueta(const QString& aCodigo, int aIdVenda,
                                                                                const TConfigEtiquetaBalanca& aCfg) const {
    const QString codigo = aCodigo.trimmed();
    if (!TVendaEntrada::IsCodigoEtiquetaBalanca(codigo, aCfg)) return std::nullopt;
    TVendaEntrada entrada(m_est, m_db);
    // Lets the splitter ask whether a code belongs to a product. It captures entrada by reference,
    // so it is valid just within this call.
    const auto existe = [&entrada](const QString& c) { return entrada.doBuscaProduto(c).has_value(); };
    TEtiquetaBalanca e;
    if (!TVendaEntrada::doDecompoeCodigoBalanca(codigo, aCfg, existe, e))
        throw Exception(QString::fromUtf8(TextoEtiquetaInvalida));
    const auto produto = entrada.doBuscaProduto(e.Codigo);
    if (!produto) return std::make_pair(TProdutoMesa{}, 0.0);
    TProdutoMesa p = completa(*produto, aIdVenda);
    // The unit price must be known by now, because a label that carries a value is turned into a
    // quantity with it: 12.50 at 25.00 per unit gives 0.5.
    TLeituraCodigo leitura;
    leitura.Tipo = TLeituraCodigo::TTipo::Etiqueta;
    leitura.Codigo = e.Codigo;
    leitura.Quantidade = e.Qtde;
    leitura.Total = e.Valor;
    return std::make_pair(p, TVendaEntrada::QuantidadeEtiqueta(leitura, p.Item.ValorUnit));
}

QString TLancamentoMesa::doValidaItem(double aQuantidade, double aValorUnitario, bool aPermiteValorZero) {
    // The range is written as a negated test so that NaN, for which every comparison is false, is
    // refused too.
    if (!(aQuantidade >= 0.001 && aQuantidade <= 999999)) return QString::fromUtf8(TextoQuantidadeInvalida);
    // The negated upper bound refuses NaN here as well. A negative price is refused even when zero
    // prices are allowed.
    if (!(aValorUnitario <= 99999999) || aValorUnitario < 0) return QString::fromUtf8(TextoValorInvalido);
    if (!aPermiteValorZero && aValorUnitario <= 0) return QString::fromUtf8(TextoValorZero);
    return {};
}

TItemLancado TLancamentoMesa::doInsereItem(int aIdVenda, const TProdutoMesa& aProduto, const TEntradaMesa& aEntrada,
                                           bool aAgrupa) const {
    const TItemCarregado& it = aProduto.Item;
    TNovoItemVenda n;
    n.IdProduto = it.Produto.Id;
    n.Quantidade = aEntrada.Quantidade;
    n.ValorUnitario = aEntrada.ValorUnitario;
    const double total = RoundABNT(aEntrada.Quantidade * aEntrada.ValorUnitario, 2);
    // For 2 units at 7.50, an ordinary line stores total 15.00 and discount 0, and a line of a
    // category that is not totalled stores total 0 and discount 15.00.
    n.ValorTotal = aProduto.NaoTotalizaCupom ? 0 : total;
    n.Desconto = aProduto.NaoTotalizaCupom ? total : 0;
    n.Tamanho = it.Tamanho;
    n.VendaPorTamanho = it.Produto.VendaTamanho;
    // A longer note is cut to its first 200 characters without telling the caller.
    n.Observacao = aEntrada.Observacao.left(200);
    n.CodigoImpressora = aEntrada.CodigoImpressora;
    n.IdPromocao = it.IdPromocao;
    n.ValorSemPromocao = it.ValorSemPromocao;
    n.IdGarcom = aEntrada.IdGarcom;
    n.Etapas = aEntrada.Etapas;
    TOpcoesLancamento o;
    o.AgrupaItemIgual = aAgrupa;
    o.BloqueiaSemEstoque = TdmDisponibilidadeEstoque::IsBloqueiaEstoqueNegativo();
    return TLancamentoVenda::doAdicionaItemVenda(aIdVenda, n, o, m_db);
}

std::vector<TItemLancado> TLancamentoMesa::doInsereFracionados(int aIdVenda, std::vector<TNovoItemVenda> aLinhas) const {
    TOpcoesLancamento o;
    o.NovoGrupoFracionado = true;
    return TLancamentoVenda::doAdicionaItensVenda(aIdVenda, aLinhas, o, m_db);
}

int TLancamentoMesa::doVendaAbertaPorNumero(const QString& aCanal, int aNumero) const {
    // The tab's number is on the sale itself, in ven_026, but ven_025 holds the table's key, so
    // the printed table number has to be resolved through mesa. Any channel other than "C" takes
    // the table query.
    QSqlQuery q = aCanal == QLatin1String("C")
                      ? Roda(QStringLiteral("SELECT ven_001 FROM venda WHERE ven_024 = 'C' AND ven_026 = ? AND sit_001 = 8 "
                                            "AND emp_001 = ? LIMIT 1"),
                             {aNumero, m_est.IdEmpresa}, m_db)
                      : Roda(QStringLiteral("SELECT v.ven_001 FROM venda v JOIN mesa m ON m.mes_001 = v.ven_025 AND "
                                            "m.emp_001 = v.emp_001 WHERE v.ven_024 = 'M' AND v.sit_001 = 8 AND m.mes_003 = "
                                            "? AND v.emp_001 = ? LIMIT 1"),
                             {aNumero, m_est.IdEmpresa}, m_db);
    return q.next() ? q.value(0).toInt() : 0;
}

bool TLancamentoMesa::AdicionarItem(int aNumero, int aIdGarcom, const QString& aObservacao, double aQuantidade,
                                    const QString& aTamanho, const QString& aCodigo, const QString& aCanal,
                                    const std::vector<TOpcionalTouch>& aOpcionais) const {
    // Everything before doInsereItem only reads, so an Exception caught on the way has no earlier
    // write of this method to undo.
    try {
        const int venda = doVendaAbertaPorNumero(aCanal, aNumero);
        if (!venda) return false;
        auto produto = doBuscaProduto(aCodigo, venda);
        if (!produto) return false;
        const QString tamanho = aTamanho.trimmed().isEmpty() ? QStringLiteral("M") : aTamanho.trimmed().toUpper();
        // A product not sold by size just records the size text; its price is not looked up again.
        if (produto->Item.Produto.VendaTamanho)
            doAplicaTamanho(*produto, tamanho);
        else
            produto->Item.Tamanho = tamanho;
        TEntradaMesa e;
        e.Quantidade = aQuantidade;
        // Read after the size step, because the size may have changed the unit price.
        e.ValorUnitario = produto->Item.ValorUnit;
        e.Observacao = aObservacao;
        e.IdGarcom = aIdGarcom ? aIdGarcom : produto->IdGarcom;
        e.CodigoImpressora = produto->Item.Produto.Impressora;
        int ordem = 0;
        for (const TOpcionalTouch& o : aOpcionais) {
            TEscolhaEtapa x;
            x.Tipo = QStringLiteral("O");
            x.OrdemItem = ++ordem;
            x.IdRegistro = o.IdOpcional;
            x.Descricao = o.Descricao;
            // The add-on quantity is per unit of the product: 2 on a line of 3 units is stored as
            // 6, and the value is worked out from that 6.
            x.Qtde = o.Quantidade * aQuantidade;
            x.Valor = TLancamentoVenda::ValorOpcional(o.Valor, x.Qtde);
            e.Etapas.push_back(x);
        }
        produto->NaoTotalizaCupom = false;  // the touch line is charged as it is
        // Merging is off, so this line stays on its own with the add-ons chosen for it.
        doInsereItem(venda, *produto, e, false);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

}  // namespace zunfo::mesas
