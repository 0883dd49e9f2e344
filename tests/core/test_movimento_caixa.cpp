/*
 * Writes entries into cash shifts and reverses them, then checks the stored rows with conditions
 * in SQL. An entry is numbered within its company and shift, and the company comes from the
 * session provider, not from the entry, so a test that needs another company swaps the provider
 * first. A reversal is a new entry that mirrors the old one, and it is made only in an open shift.
 */
#include "PostagemFixture.h"

#include "core/uMovimentoCaixa.h"
#include "core/uPostagemSessao.h"
#include "support/TestDatabase.h"

using namespace zunfo;
using namespace zunfo::test;
using Sistema::Beans::TCaixaItem;

namespace {

// Fills in the least an entry needs. The ids of sale, closing and accounts stay unset, which a
// test below relies on when it expects NULL for them.
TCaixaItem entrada(int caixa, const char* tipo, const char* classificacao, double valor = 10) {
    TCaixaItem i;
    i.IdCaixa = caixa;
    i.IdFormaPagamento = 2;
    i.Valor = valor;
    i.TipoMovimentacao = QString::fromLatin1(tipo);
    i.ClassificacaoMovimento = QString::fromLatin1(classificacao);
    i.Observacao = QStringLiteral("movimento");
    return i;
}

// Adds nothing to the fixture. Each test opens the shifts it needs with caixa().
class MovimentoCaixa : public PostagemTest {};

}  // namespace

TEST_F(MovimentoCaixa, EntriesNumberPerCompanyAndShiftAndKeepTheirFields) {
    caixa(1);
    caixa(2);
    // Shift 1 now exists in both companies. Numbering by shift alone would give company 2 the
    // number 3 further down instead of 1.
    caixa(1, 4, 2);
    EXPECT_EQ(doInsereCaixaItem(entrada(1, "E", "V")), 1);
    EXPECT_EQ(doInsereCaixaItem(entrada(1, "S", "R")), 2);
    EXPECT_EQ(doInsereCaixaItem(entrada(2, "E", "S")), 1);
    // The first value of the session is the company under which the following entries are stored.
    SetProvedorSessaoPostagem([] { return TSessaoPostagem{2, 7}; });
    EXPECT_EQ(doInsereCaixaItem(entrada(1, "E", "V")), 1);  // company 2 numbers its own entries

    TCaixaItem cartao = entrada(2, "E", "V", 57.5);
    cartao.IdVenda = 12;
    cartao.IdEncerraVenda = 3;
    cartao.ItemEncerraVenda = 2;
    cartao.IdContaReceber = 4;
    cartao.Antecipado = true;
    cartao.Rede = QStringLiteral("REDE");
    cartao.RedeCnpj = QStringLiteral("01.234.567/0001-89");
    cartao.NSU = QStringLiteral("998877");
    cartao.CodigoAutorizacao = QStringLiteral("A1B2");
    cartao.Bandeira = QStringLiteral("VISA");
    cartao.Taxa = 1.73;
    cartao.ValorLiquido = 55.77;
    cartao.Observacao = QStringLiteral("pagamento na mesa — ç");
    // Back to company 1, where shift 2 already holds one entry, so the card entry becomes number
    // 2.
    SetProvedorSessaoPostagem([] { return TSessaoPostagem{1, 7}; });
    EXPECT_EQ(doInsereCaixaItem(cartao), 2);
    // The fee and the net value are stored as given, and 57.5 - 1.73 = 55.77. The dash and the
    // cedilla in the note lie outside ASCII and show that the text survives being stored and read
    // back. The payable was never set and has to be NULL.
    EXPECT_EQ(contagem("caixaitem", "id_empresa = 1 AND id_caixa = 2 AND item = 2 AND valor = 57.5 AND "
                                    "id_venda = 12 AND id_encerravenda = 3 AND item_encerravenda = 2 AND "
                                    "id_creceber = 4 AND id_cpagar IS NULL AND antecipado AND rede = 'REDE' AND "
                                    "rede_cnpj = '01.234.567/0001-89' AND nsu = '998877' AND "
                                    "codigo_autorizacao = 'A1B2' AND bandeira = 'VISA' AND taxa = 1.73 AND "
                                    "valor_liquido = 55.77 AND data IS NOT NULL AND hora IS NOT NULL AND "
                                    "sp_byteatostr(observacao) = 'pagamento na mesa — ç'"),
              1);
    // Ids left at 0 are NULL.
    EXPECT_EQ(contagem("caixaitem", "item = 1 AND id_caixa = 1 AND id_empresa = 1 AND id_venda IS NULL AND "
                                    "id_encerravenda IS NULL AND item_encerravenda IS NULL AND id_creceber IS NULL"),
              1);
}

TEST_F(MovimentoCaixa, AnEntryOfAShiftThatIsNotThereFails) {
    // Shift 9 was never opened. The insert must raise an error, and the count below shows that it
    // leaves no row.
    EXPECT_FALSE(erroDe([] { doInsereCaixaItem(entrada(9, "E", "V")); }).isEmpty());
    EXPECT_EQ(contagem("caixaitem"), 0);
}

TEST_F(MovimentoCaixa, ReversalMirrorsTheEntry) {
    struct Caso {
        const char* tipo;
        const char* classificacao;
        const char* tipoEstorno;
        const char* classificacaoEstorno;
    };
    // The direction flips every time. An exit comes back as class C and an entry as class D,
    // except for a sale receipt, which comes back as class E.
    const Caso casos[] = {
        {"S", "R", "E", "C"},  // withdrawal
        {"E", "S", "S", "D"},  // supply
        {"E", "V", "S", "E"},  // sale receipt
        {"S", "D", "E", "C"},
        {"E", "C", "S", "D"},
    };
    caixa(1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + c.classificacao);
        TCaixaItem original = entrada(1, c.tipo, c.classificacao, 25);
        original.IdVenda = 8;
        original.IdContaPagar = 6;
        original.Antecipado = true;
        original.Rede = QStringLiteral("REDE");
        // All cases share one shift, so each adds two rows: the originals get 1, 3, 5, 7 and 9,
        // and each reversal gets the number after its original.
        const int item = doInsereCaixaItem(original);
        ASSERT_TRUE(doEstornaMovimentoCaixa(1, item, 1));
        // The value stays positive at 25, because the type carries the direction. Payment method,
        // sale, payable and the Antecipado flag are carried over, but the card network is not,
        // although the original has one.
        EXPECT_EQ(contagem("caixaitem",
                           QStringLiteral("item = %1 AND tipo_movimento = '%2' AND classificacao = '%3' AND valor = 25 "
                                          "AND id_formapgto = 2 AND id_venda = 8 AND id_cpagar = 6 AND antecipado AND "
                                          "COALESCE(rede, '') = '' AND taxa = 0 AND valor_liquido = 0 AND "
                                          "sp_byteatostr(observacao) = 'Estorno do movimento %4'")
                               .arg(item + 1)
                               .arg(QLatin1String(c.tipoEstorno), QLatin1String(c.classificacaoEstorno))
                               .arg(item)),
                  1);
    }
}

TEST_F(MovimentoCaixa, NothingIsReversedOutsideAnOpenShift) {
    caixa(1, 1);  // closed
    caixa(2);
    // Both entries are alike and differ only in their shift, so the first refusal can only come
    // from the closed shift.
    TestDatabase::Exec("INSERT INTO caixaitem (id_empresa, id_caixa, item, tipo_movimento, valor, classificacao) "
                       "VALUES (1, 1, 1, 'E', 10, 'V'), (1, 2, 1, 'E', 10, 'V')");
    EXPECT_FALSE(doEstornaMovimentoCaixa(1, 1, 1));  // closed shift
    EXPECT_FALSE(doEstornaMovimentoCaixa(2, 7, 1));  // no such entry
    EXPECT_FALSE(doEstornaMovimentoCaixa(2, 1, 2));  // another company
    // Still the two rows from the insert: a refused reversal answers false and writes nothing.
    EXPECT_EQ(contagem("caixaitem"), 2);
}
