/*
 * Keeps a hand-typed purchase in memory until it is saved, then posts it to stock, item costs and
 * payables. AdicionaLinha collects the lines and hands back a refusal text on bad input; Grava
 * runs Valida again before touching the database. Within one transaction each line has its cost
 * row locked and read, its stock entry posted and its cost rewritten, in that order. m_gravado,
 * set once the commit is through, closes the lines until Novo resets it. A one-letter type decides
 * between the materiais and composicao tables for cost reads and updates.
 */
#include "registry/uLancamentoCompras.h"

#include "core/Exceptions.h"
#include "core/Sistema.Beans.h"
#include "core/uArredondamento.h"
#include "core/uConfigIni.h"
#include "core/uDmConsultas.h"
#include "core/uFuncoesDB.h"
#include "core/uMovimentaEstoque.h"
#include "core/uPostagemSQL.h"
#include "core/uSessao.h"
#include "registry/uSqlRegistro.h"

namespace zunfo::registry {

using Sistema::Beans::TItemMovimentado;
using Sistema::Beans::TMovimentacao;
using Sistema::Beans::TMovimentacaoItem;
using Sistema::Beans::TOrigemMovimento;

namespace {

// Exact, case-sensitive match: any other text, an empty one included, takes the ingredient branch
// in the callers.
bool ehProduto(const QString& tipo) { return tipo == QLatin1String("P"); }

// The invoice or order number as the integer the payable and the movement rows keep.
std::optional<int> numeroInteiro(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return std::nullopt;
    // The ASCII limit is needed because isDigit also accepts digits of other scripts. Signs and
    // separators are refused too, so "-5" and "1.234" give no number, while "00123" gives 123.
    for (const QChar c : t)
        if (!c.isDigit() || c.unicode() > 127) return std::nullopt;
    bool ok = false;
    const int n = t.toInt(&ok);
    // Digits alone can still exceed an int: "3000000000" gets this far and is refused here.
    if (!ok) return std::nullopt;
    return n;
}

}  // namespace

// Needs an open transaction, since the row lock taken by FOR UPDATE ends with it. A missing row
// and a null cost both come back as 0, which NovoCusto treats as no cost before.
double TLancamentoCompras::CustoAtual(const QString& tipo, int id) {
    // Locked until the commit, so two stations entering the same item average in turn.
    QSqlQuery q = ExecutaSql(ehProduto(tipo) ? QStringLiteral("SELECT COALESCE(mat_012, 0) FROM materiais WHERE mat_001 = ? "
                                                              "AND emp_001 = ? FOR UPDATE")
                                             : QStringLiteral("SELECT COALESCE(valor_custo, 0) FROM composicao WHERE "
                                                              "id_composicao = ? AND id_empresa = ? FOR UPDATE"),
                             {id, DadosSessao().iEmp});
    return q.next() ? q.value(0).toDouble() : 0.0;
}

TMovimentacaoItem TLancamentoCompras::Movimento(int id, const QString& tipo, double qtde, bool entrada,
                                                const QString& observacao, double custo, int nota, int fornecedor,
                                                int usuario) {
    TMovimentacaoItem m;
    m.IdProduto = id;
    m.Qtde = qtde;
    m.TipoMovimentacao = entrada ? TMovimentacao::tmvEntrada : TMovimentacao::tmvSaida;
    m.StrTipoMovimentacao = entrada ? QStringLiteral("E") : QStringLiteral("S");
    m.TipoItemMovimentacao = ehProduto(tipo) ? TItemMovimentado::tmiMaterial : TItemMovimentado::tmiIngrediente;
    m.Observacao = observacao;
    m.IdUsuario = usuario;
    m.IdVenda = 0;
    m.IdItemVenda = QStringLiteral("0");
    m.OrigemMovimento = TOrigemMovimento::tomEstoque;
    m.ItemVinculado = 0;
    m.ValorCusto = custo;
    m.NumeroNota = nota;
    m.IdFornecedor = fornecedor;
    m.IdEmpresa = DadosSessao().iEmp;
    return m;
}

TConfigCompra TConfigCompra::Le(const QString& kSecao) {
    TConfigCompra c;
    c.PlanoConta = TConfigIni::LeString(kSecao, QStringLiteral("PLANO_CONTA"), c.PlanoConta);
    c.CalculoCusto = TConfigIni::LeInteger(kSecao, QStringLiteral("CALCULO_CUSTO"), c.CalculoCusto);
    // Grava casts this number to TCalculoCusto, so a value outside the enum, such as 7, becomes 0,
    // the average.
    if (c.CalculoCusto < 0 || c.CalculoCusto > 2) c.CalculoCusto = 0;
    c.CadastrarDespesa = TConfigIni::LeBoolean(kSecao, QStringLiteral("CADASTRAR_DESPESA"), c.CadastrarDespesa);
    return c;
}

void TConfigCompra::Grava(const QString& kSecao) const {
    TConfigIni::GravaString(kSecao, QStringLiteral("PLANO_CONTA"), PlanoConta);
    TConfigIni::GravaInteger(kSecao, QStringLiteral("CALCULO_CUSTO"), CalculoCusto);
    TConfigIni::GravaBoolean(kSecao, QStringLiteral("CADASTRAR_DESPESA"), CadastrarDespesa);
}

QList<TItemCompra> TLancamentoCompras::ItensCompra() {
    // ORDER BY 6, 2 counts columns of the union: ordem puts products before ingredients, then the
    // id sorts within each. A column inserted earlier would shift that sort. The LEFT JOINs keep
    // items without a unit, whose Und is then empty.
    QSqlQuery q = ExecutaSql(
        QStringLiteral(
            "SELECT 'Produto' AS tipo, m.mat_001, COALESCE(m.mat_003, ''), COALESCE(m.mat_016, 0), COALESCE(u.uni_003, ''), "
            "1 AS ordem FROM materiais m LEFT JOIN unidades u ON u.uni_001 = m.uni_001 AND u.emp_001 = m.emp_001 "
            "WHERE m.mtp_001 = 1 AND m.emp_001 = ? "
            "UNION ALL "
            "SELECT 'Ingrediente', c.id_composicao, COALESCE(c.descricao, ''), COALESCE(c.estoque, 0), "
            "COALESCE(u.uni_003, ''), 2 FROM composicao c LEFT JOIN unidades u ON u.uni_001 = c.id_unidade "
            "AND u.emp_001 = c.id_empresa WHERE c.id_empresa = ? "
            "ORDER BY 6, 2"),
        {DadosSessao().iEmp, DadosSessao().iEmp});
    return LeLinhas(q, [](QSqlQuery& r) {
        TItemCompra i;
        i.Tipo = r.value(0).toString();
        i.Id = r.value(1).toInt();
        i.Descricao = r.value(2).toString();
        i.Estoque = r.value(3).toDouble();
        i.Und = r.value(4).toString();
        return i;
    });
}

double TLancamentoCompras::ValorTotalLinha(double qtde, double valorUnitario) {
    return qtde > 0 && valorUnitario > 0 ? RoundABNT(qtde * valorUnitario, 2) : 0.0;
}

double TLancamentoCompras::NovoCusto(TCalculoCusto regra, double antes, double novo) {
    double r = antes;
    switch (regra) {
    case TCalculoCusto::Media:
        // Without a cost before there is nothing to average with: half the price is no cost.
        r = antes > 0 ? RoundABNT((antes + novo) / 2.0, 2) : novo;
        break;
    case TCalculoCusto::Substituir: r = novo; break;
    case TCalculoCusto::Manter: r = antes; break;
    }
    return r > 0 ? r : antes;
}

// Expects antes from CustoAtual in the same transaction, so that the row is still locked when it
// is written. Under Manter the UPDATE still runs, writing the cost back as it was.
double TLancamentoCompras::doAtualizaValorCusto(const QString& tipo, int id, TCalculoCusto regra, double antes,
                                                double novo) {
    const double custo = NovoCusto(regra, antes, novo);
    const bool produto = ehProduto(tipo);
    Postagem::ComPrefixo(produto ? QStringLiteral("[ERRO AO ATUALIZAR CUSTO DO PRODUTO] ")
                                 : QStringLiteral("[ERRO AO ATUALIZAR CUSTO DO INGREDIENTE] "),
                         [&] {
                             ExecutaSql(produto ? QStringLiteral("UPDATE materiais SET mat_012 = ? WHERE mat_001 = ? "
                                                                 "AND emp_001 = ?")
                                                : QStringLiteral("UPDATE composicao SET valor_custo = ? WHERE "
                                                                 "id_composicao = ? AND id_empresa = ?"),
                                        {custo, id, DadosSessao().iEmp});
                         });
    return custo;
}

void TLancamentoCompras::Novo(const QDate& hoje) {
    // Config and IdUsuario are left alone, so the next purchase starts with the same settings and
    // user.
    m_linhas.clear();
    m_gravado = false;
    IdFornecedor = 0;
    NomeFornecedor.clear();
    Total = 0;
    Numero.clear();
    Vencimento = hoje;
}

std::optional<QString> TLancamentoCompras::AdicionaLinha(const std::optional<TItemCompra>& item, const QString& descricao,
                                                         const QString& und, double qtde, double valorUnitario) {
    if (m_gravado) return QStringLiteral("Lançamento já gravado ! Clique em \"Novo Lançamento\" para lançar outra compra.");
    if (descricao.trimmed().isEmpty()) return QStringLiteral("Informe o Produto ou Ingrediente !");
    // The negated comparison refuses NaN along with 0 and negatives.
    if (!(qtde > 0)) return QStringLiteral("Informe a Qtde comprada !");
    if (!(valorUnitario > 0)) return QStringLiteral("Informe o Valor Unitário !");
    const double total = ValorTotalLinha(qtde, valorUnitario);
    // Two positive factors can still round to nothing: 0.001 × 2.00 = 0.002 gives 0.00, and such a
    // line is refused.
    if (MoneyCents(total) <= 0) return QStringLiteral("Não foi possível calcular o Valor Total !");
    // A description typed without taking an entry from the list names no item.
    if (!item || item->Id <= 0) return QStringLiteral("Não existe um Item selecionado !");
    // The id and type come from the picked entry, the description from the typed text. Adding a
    // line does not change the header's Total, which the caller sets.
    TLinhaCompra l;
    l.IdMaterial = item->Id;
    l.Tipo = item->Letra();
    l.Descricao = descricao.trimmed();
    l.Und = und;
    l.Qtde = qtde;
    l.ValorUnitario = valorUnitario;
    l.ValorTotal = total;
    m_linhas << l;
    return std::nullopt;
}

void TLancamentoCompras::RemoveLinha(int indice) {
    if (m_gravado || indice < 0 || indice >= m_linhas.size()) return;
    m_linhas.removeAt(indice);
}

std::optional<QString> TLancamentoCompras::Valida() const {
    if (m_gravado) return QStringLiteral("Lançamento já gravado ! Clique em \"Novo Lançamento\" para lançar outra compra.");
    if (IdFornecedor <= 0) return QStringLiteral("Informe o Fornecedor !");
    if (MoneyCents(Total) <= 0) return QStringLiteral("Informe o Valor Total da Compra !");
    if (Numero.trimmed().isEmpty()) return QStringLiteral("Informe o Número da NFe/Pedido !");
    // Grava dereferences numeroInteiro without a test of its own and relies on this refusal.
    if (!numeroInteiro(Numero)) return QStringLiteral("Informe um número inteiro no campo Nº NF-e/Pedido !");
    if (Config.CadastrarDespesa && Config.PlanoConta.trimmed().isEmpty())
        return QStringLiteral("Informe o Código do Plano de Contas !");
    if (m_linhas.isEmpty()) return QStringLiteral("Não existem itens !");
    return std::nullopt;
}

void TLancamentoCompras::Grava() {
    if (const auto recusa = Valida()) throw Exception(*recusa);
    const int nota = *numeroInteiro(Numero);
    // The settings go to the file before the transaction opens: a write failure stops the save
    // with nothing posted, but a later database failure does not undo them.
    Config.Grava();
    const auto regra = static_cast<TCalculoCusto>(Config.CalculoCusto);
    TTransacao transacao;
    for (const TLinhaCompra& l : m_linhas) {
        // Must come before the posting and the cost update, so the average starts from the cost as
        // it stood before this line. An item on two lines averages twice: from 10.00, prices of
        // 12.00 and 14.00 give 11.00, then 12.50.
        const double antes = CustoAtual(l.Tipo, l.IdMaterial);
        doMovimentaEstoque(Movimento(l.IdMaterial, l.Tipo, l.Qtde, true, QStringLiteral("COMPRA: ") + Numero,
                                     l.ValorUnitario, nota, IdFornecedor, IdUsuario));
        doAtualizaValorCusto(l.Tipo, l.IdMaterial, regra, antes, l.ValorUnitario);
    }
    if (Config.CadastrarDespesa) {
        const int conta = TdmConsultas::doConsultaIdConta(Config.PlanoConta.trimmed());
        // The payable is a single instalment for the full Total. nota holds the parsed integer
        // while documento keeps the typed text: "00123" is stored as 123 and "00123/1".
        Postagem::ComPrefixo(QStringLiteral("[ERRO AO GRAVAR DESPESA] "), [&] {
            ExecutaSql(QStringLiteral("INSERT INTO cpagar (id_empresa, data, id_fornecedor, id_conta, nota, descricao, "
                                      "valor_nota, valor, data_vencimento, documento, id_situacao, especie, parcela_nota, "
                                      "valor_desconto, valor_acrescimo, id_usuario) VALUES (?, localtimestamp, ?, ?, ?, ?, "
                                      "?, ?, ?, ?, 4, 0, 1, 0, 0, ?)"),
                       {DadosSessao().iEmp, IdFornecedor, conta, nota,
                        (QStringLiteral("COMPRA ") + NomeFornecedor).left(150), Total, Total, Vencimento,
                        (Numero.trimmed() + QStringLiteral("/1")).left(20), IdUsuario});
        });
    }
    transacao.Commit();
    // Comes after the commit, so a failed save leaves the purchase open for another try.
    m_gravado = true;
}

}  // namespace zunfo::registry
