/*
 * Opens and fills sales for keypad terminals, with SQL run directly against the venda, vendaitem,
 * mesa and materiais tables. A table number is first turned into its mesa id, while a tab number
 * is used as typed, and both then select the sale by channel and company. Adding an item needs a
 * sale id the caller already holds: the product is looked up, priced, and handed to the shared
 * line routine, which does the writing. Company, user and cash shift are read from the session at
 * each call, so nothing is kept between calls. Most operations run inside a wrapper that prefixes
 * failures with a tag.
 */
#include "sales/uDmPedidos.h"

#include "core/Exceptions.h"
#include "core/uDataSet.h"
#include "core/uDisponibilidadeEstoque.h"
#include "core/uEstoqueVenda.h"
#include "core/uDm.h"
#include "core/uFuncoesDB.h"
#include "core/uLancamentoVenda.h"
#include "core/uNumeracaoVenda.h"
#include "core/uPrecos.h"
#include "core/uSessao.h"

#include <QVariantList>
#include <optional>

namespace zunfo::vendas {

namespace {

bool isMesa(const QString& canal) { return canal == QLatin1String("M"); }
// Folds whatever is not "M" into "C", so "M" stays "M" while "C", "X" or an empty text all become
// "C". Applying it twice changes nothing, which lets callers pass a channel that is already
// folded.
QString canalDe(const QString& canal) { return isMesa(canal) ? QStringLiteral("M") : QStringLiteral("C"); }

// Values bind in the order in which the names first appear in the SQL. A name used twice takes one
// value, as :emp does in buscaItem. The returned reference is the caller's own query.
TQuery& abre(TQuery& q, const QString& sql, const QVariantList& valores) {
    q.SetSQL(sql);
    q.SetParamsByPosition(valores);
    q.Open();
    return q;
}

// Reads the first column of the first row; no row gives 0, so 0 serves as "not found" for the ids
// read through it.
int umInteiro(const QString& sql, const QVariantList& valores) {
    TQuery q;
    abre(q, sql, valores);
    return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
}

// Runs the work, raising what fails as the tag followed by the underlying text.
template <typename F>
auto comTag(const char* tag, F&& trabalho) -> decltype(trabalho()) {
    // Handlers are tried from top to bottom, so the two that rethrow untouched must stay above the
    // general one, or their types would be lost to the plain Exception thrown there.
    try {
        return trabalho();
    } catch (const EAbort&) {
        throw;
    } catch (const EEstoqueIndisponivel&) {
        throw;  // the terminal says so in its own words
    } catch (const Exception& e) {
        // Only the same tag is recognised. A failure inside a nested operation with another tag
        // gets both, outer first: "[ERRO AO MUDAR STATUS PARA IMPRESSÃO] - [ERRO AO CAPTURAR ID DA
        // VENDA] - ...".
        const QString prefixo = QString::fromUtf8(tag) + QStringLiteral(" - ");
        // The line routine already tags its own failures with this module's tag.
        if (e.message().startsWith(prefixo)) throw Exception(e.message());
        throw Exception(prefixo + e.message());
    }
}

int empresa() { return DadosSessao().iEmp; }

// If two tables share a number, the lowest mes_001 wins, so every lookup settles on the same
// table.
int idMesa(int numero) {
    return umInteiro(QStringLiteral("SELECT mes_001 FROM mesa WHERE mes_003 = :numero AND emp_001 = :emp "
                                    "AND sit_001 IN (4, 19) ORDER BY mes_001 LIMIT 1"),
                     {numero, empresa()});
}

// A table number that has no table counts as not open, without querying venda. Callers that must
// tell the two cases apart check the id themselves, as opening a sale does.
bool vendaAberta(const QString& canal, int numero) {
    const bool mesa = isMesa(canal);
    int chave = numero;
    if (mesa) {
        chave = idMesa(numero);
        if (chave == 0) return false;
    }
    // The key column must match the kind of key: ven_025 holds the mesa id, ven_026 the typed
    // number. For table 12 with mes_001 = 40 the search is ven_025 = 40; for tab 12 it is ven_026
    // = 12.
    TQuery q;
    abre(q,
         QStringLiteral("SELECT 1 FROM venda WHERE sit_001 IN (8, 15, 19, 21) AND emp_001 = :emp AND ven_024 = :canal AND ") +
             (mesa ? QStringLiteral("ven_025 = :chave") : QStringLiteral("ven_026 = :chave")) + QStringLiteral(" LIMIT 1"),
         {empresa(), canalDe(canal), chave});
    return !q.IsEmpty();
}

struct TProdutoTerminal {
    int Id = 0;
    int Impressora = 0;
    bool VendaPorTamanho = false;
    int Garcom = 0;
};

// The text may match one product's code and another's bar code; the lowest mat_001 is taken. The
// waiter comes from the sale's newest line. If there is no line, or its gar_001 is null, the first
// active waiter user is used, and 0 if there is none.
std::optional<TProdutoTerminal> buscaItem(const QString& codigo, int venda) {
    TQuery q;
    abre(q,
         QStringLiteral(
             "SELECT m.mat_001 AS id_material, COALESCE(m.mat_021, 0) AS cod_impressora, "
             "COALESCE(m.b_venda_tamanho, false) AS b_venda_tamanho, "
             "COALESCE((SELECT i.gar_001 FROM vendaitem i WHERE i.ven_001 = :id_venda AND i.emp_001 = :emp "
             "           ORDER BY i.ite_001 DESC LIMIT 1), "
             "         (SELECT u.usu_001 FROM usuarios u WHERE u.sit_001 = 4 AND u.b_funcao_garcom "
             "           ORDER BY u.usu_001 LIMIT 1), 0) AS id_garcom "
             "FROM materiais m "
             "LEFT JOIN unidades un ON un.uni_001 = m.uni_001 AND un.emp_001 = m.emp_001 "
             "LEFT JOIN desc_tamanho_material t ON t.id_empresa = m.emp_001 "
             "WHERE m.emp_001 = :emp AND (m.mat_004 = :cod_ref OR m.gtin = :gtin) AND m.sit_001 = 4 "
             "ORDER BY m.mat_001 LIMIT 1"),
         {venda, empresa(), codigo, codigo});
    if (q.IsEmpty()) return std::nullopt;
    return TProdutoTerminal{q.FieldByName(QStringLiteral("id_material")).AsInteger(),
                            q.FieldByName(QStringLiteral("cod_impressora")).AsInteger(),
                            q.FieldByName(QStringLiteral("b_venda_tamanho")).AsBoolean(),
                            q.FieldByName(QStringLiteral("id_garcom")).AsInteger()};
}

}  // namespace

bool TdmPedidos::IsVendaJaEstaAberta(const QString& aCanal, int aMesaComanda) {
    return comTag("[ERRO AO VERIFICAR STATUS DA VENDA]", [&] { return vendaAberta(aCanal, aMesaComanda); });
}

int TdmPedidos::doCapturaIdMesa(int aMesa) {
    return comTag("[ERRO AO CAPTURAR ID DA MESA]", [&] { return idMesa(aMesa); });
}

void TdmPedidos::doAbrePedidoMicroTerminal(const QString& aCanal, int aMesaComanda, const QString& aObservacao) {
    comTag("[ERRO AO ABRIR PEDIDO]", [&] {
        const bool mesa = isMesa(aCanal);
        const QString canal = canalDe(aCanal);
        const int mesaId = mesa ? idMesa(aMesaComanda) : 0;
        // Checked before the transaction starts, so a wrong table number takes no lock and
        // reserves no sale number.
        if (mesa && mesaId == 0) throw Exception(QStringLiteral("Id da Mesa não encontrado !"));
        const Projeto& p = DadosSessao();
        TTransacao t;
        TNumeracaoVenda::doTravaMesaComanda(p.iEmp, canal, mesa ? mesaId : aMesaComanda);
        // This check has to come after the lock: made earlier, two terminals could both find no
        // sale and both insert one. Returning here skips the number reservation and the Commit, as
        // there is nothing to write.
        if (vendaAberta(canal, aMesaComanda)) return;
        // Without the data module there is no company setting to read, and 0 is passed on.
        const int porCanal = IsDmCriado() ? dm().FDadosEmpresa.NumeroPedidoPorCanal : 0;
        const TNumerosNovaVenda n = TNumeracaoVenda::doReservaNumerosNovaVenda(p.iEmp, canal, false, porCanal);
        TQuery q;
        q.SetSQL(QStringLiteral(
            "INSERT INTO venda (ven_001, ven_002, emp_001, dat_001_1, ven_004, ven_025, cli_001, sit_001, usu_001_1, "
            "ven_024, ven_029, ven_023, id_caixa_abertura, ven_026, terminal_abertura, ven_027) "
            "VALUES (:venda, 0, :emp, LOCALTIMESTAMP, LOCALTIMESTAMP, :mesa, 0, 8, :usuario, :canal, :senha, 'N', "
            ":caixa, :numero, :terminal, :obs)"));
        // The order must follow the names in the INSERT. A tab stores 0 as its table id, while the
        // typed number goes to ven_026 in both cases. A cash shift of 0 is written as null, and a
        // null note as an empty text.
        q.SetParamsByPosition({n.IdVenda, p.iEmp, mesaId, p.iUsuario, canal, n.NumeroSenha,
                               p.iIDCaixa ? QVariant(p.iIDCaixa) : QVariant(), aMesaComanda,
                               QString::fromLatin1(kTerminalAbertura), aObservacao.isNull() ? QStringLiteral("") : aObservacao});
        q.ExecSQL();
        t.Commit();
    });
}

int TdmPedidos::doCapturaIdVendaMesaComanda(const QString& aCanal, int aMesaComanda) {
    return comTag("[ERRO AO CAPTURAR ID DA VENDA]", [&] {
        const bool mesa = isMesa(aCanal);
        int chave = aMesaComanda;
        if (mesa) {
            chave = idMesa(aMesaComanda);
            if (chave == 0) return 0;
        }
        // Looks at status 8 only, a narrower set than the open check: a sale in 15 counts as open
        // there but gives 0 here. With several matches the highest ven_001 is returned.
        return umInteiro(QStringLiteral("SELECT COALESCE(MAX(ven_001), 0) FROM venda WHERE sit_001 = 8 AND emp_001 = :emp "
                                        "AND ven_024 = :canal AND ") +
                             (mesa ? QStringLiteral("ven_025 = :chave") : QStringLiteral("ven_026 = :chave")),
                         {empresa(), canalDe(aCanal), chave});
    });
}

bool TdmPedidos::doAdicionaItemMicroTerminal(int aMesaComanda, int aIdGarcom, const QString& aCanal,
                                             const QString& aCodigoProduto, double aQuantidade, int aVenda) {
    (void)aMesaComanda;
    return comTag("[ERRO AO GRAVAR ITEM]", [&] {
        const std::optional<TProdutoTerminal> produto = buscaItem(aCodigoProduto, aVenda);
        // An unknown code leaves before any price is read or line written, so the caller can
        // simply ask again.
        if (!produto) return false;
        // This "M" is the size used for the price lookups and the line; it is unrelated to the "M"
        // that marks the table channel.
        const QString tamanho = QStringLiteral("M");
        const QString canal = canalDe(aCanal);
        TNovoItemVenda i;
        i.IdProduto = produto->Id;
        i.Quantidade = aQuantidade;
        i.ValorUnitario = TdmPrecos::doCapturaValorNormalOuPromocao(produto->Id, tamanho, canal);
        // Quantity may be fractional: 0.5 at 30.00 gives 15.00. No rounding is done here.
        i.ValorTotal = aQuantidade * i.ValorUnitario;
        i.Tamanho = tamanho;
        i.VendaPorTamanho = produto->VendaPorTamanho;
        i.CodigoImpressora = produto->Impressora;
        // A waiter given by the caller wins; 0 means none was given and falls back to the one
        // found with the product.
        i.IdGarcom = aIdGarcom != 0 ? aIdGarcom : produto->Garcom;
        i.ValorSemPromocao = TdmPrecos::doCapturaValorProdutoNormal(produto->Id, tamanho, canal);
        i.IdPromocao = TdmPrecos::doCapturaIdPromocao(produto->Id, tamanho, canal);
        // The line, its number and the sale's new total in one transaction under the sale's lock.
        TOpcoesLancamento o;
        o.BloqueiaSemEstoque = TdmDisponibilidadeEstoque::IsBloqueiaEstoqueNegativo();
        TLancamentoVenda::doAdicionaItemVenda(aVenda, i, o);
        return true;
    });
}

// The database function does the work and is run by selecting it, so the query is opened although
// its result is not read.
void TdmPedidos::doAtualizaTotalMesa(int aVenda) {
    TQuery q;
    q.SetSQL(QStringLiteral("select fn_calcula_total_venda(:idvenda, :idempresa);"));
    q.SetParamsByPosition({aVenda, empresa()});
    q.Open();
}

void TdmPedidos::doMudaStatusParaImpressao(const QString& aCanal, int aMesaComanda) {
    comTag("[ERRO AO MUDAR STATUS PARA IMPRESSÃO]", [&] {
        const int venda = doCapturaIdVendaMesaComanda(aCanal, aMesaComanda);
        TQuery q;
        // Lines with ite_008 other than 'N' are left alone, so a repeated request does not pick
        // them up. A line whose ite_013 has no match in impressoras is skipped too.
        q.SetSQL(QStringLiteral("UPDATE vendaitem SET origem_pedido = 'M', mobile_impressao = 'S', ite_008 = 'N', ite_011 = 'S' "
                                "WHERE ven_001 = :venda AND emp_001 = :emp AND ite_008 = 'N' AND ite_011 = 'S' "
                                "AND ite_013 IN (SELECT codigo FROM impressoras)"));
        q.SetParamsByPosition({venda, empresa()});
        q.ExecSQL();
    });
}

}  // namespace zunfo::vendas
