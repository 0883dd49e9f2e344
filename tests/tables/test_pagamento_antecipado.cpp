// Advance payments of a table or tab: the shared writer of the cash entry and payment row, their
// removal, and the dialog of the board.
#include "MesasFixture.h"

#include "core/uFuncoesDB.h"
#include "sales/uPagamentoAntecipado.h"
#include "support/TestDatabase.h"

using namespace zunfo;
using namespace zunfo::test;
using namespace zunfo::vendas;

namespace {

class PagamentoAntecipadoTest : public MesasTest {
protected:
    void SetUp() override {
        MesasTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        entraNoQuadro(4, QStringLiteral("ANA"));
        TestDatabase::Exec("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo) VALUES "
                           "(1, 1, 'DINHEIRO', '01'), (2, 1, 'PIX', '17')");
        mesa(1, 5);
        vendaMesa(800, "M", 1, 8, 100);
        vendaMesa(801, "C", 42, 21, 50);
        caixa(1);
        caixa(2);
    }

    static TDadosPagamentoAntecipado dados(int venda, double valor, int forma = 1, int caixa = 1,
                                           const QString& obs = QString()) {
        TDadosPagamentoAntecipado d;
        d.IdVenda = venda;
        d.IdCaixa = caixa;
        d.IdFormaPagamento = forma;
        d.Valor = valor;
        d.Observacao = obs;
        return d;
    }
    static QString pagamentos(int venda) {
        return valor(QStringLiteral("SELECT string_agg(p.id_formapgto || ':' || p.valor || ':' || p.id_caixa || '/' || "
                                    "p.item_caixaitem, ' ' ORDER BY p.id_venda_pag_antecipado) "
                                    "FROM venda_pag_antecipado p WHERE p.id_venda = %1")
                         .arg(venda))
            .v.toString();
    }
    static QString entradas(int venda) {
        return valor(QStringLiteral("SELECT string_agg(id_caixa || '/' || item || ':' || valor::float8, ' ' "
                                    "ORDER BY id_caixa, item) FROM caixaitem WHERE id_venda = %1")
                         .arg(venda))
            .v.toString();
    }
};

TEST_F(PagamentoAntecipadoTest, EntradaDeCaixaEPagamentoGravadosJuntos) {
    // Another sale's entries already in the shift: the row keeps the number of its own entry.
    TestDatabase::Exec("INSERT INTO caixaitem (id_empresa, id_caixa, item, tipo_movimento, valor) VALUES (1, 1, 7, 'E', 3)");
    const TPagamentoAntecipadoGravado g =
        TPagamentoAntecipado::doGravaPagamentoAntecipado(dados(800, 20, 2, 1, QStringLiteral("METADE\\JOAO")));
    EXPECT_EQ(g.ItemCaixa, 8);
    EXPECT_GT(g.IdPagamento, 0);
    EXPECT_EQ(pagamentos(800), QStringLiteral("2:20:1/8"));
    EXPECT_EQ(valor("SELECT sp_byteatostr(observacao) FROM venda_pag_antecipado WHERE id_venda = 800").v.toString(),
              QStringLiteral("METADE-JOAO"));
    EXPECT_EQ(valor("SELECT sp_byteatostr(observacao) || '|' || tipo_movimento || classificacao || antecipado::text "
                    "|| '|' || id_formapgto || '|' || COALESCE(id_encerravenda, 0) FROM caixaitem WHERE id_venda = 800")
                  .v.toString(),
              QStringLiteral("Pagamento antecipado [MESA 5] METADE-JOAO|EVtrue|2|0"));
    EXPECT_EQ(TPagamentoAntecipado::RetornaIdPagamento(800, 8), g.IdPagamento);
    EXPECT_EQ(TPagamentoAntecipado::RetornaIdPagamento(800, 7), 0);

    // A tab's label; an empty observation leaves the payment row's note empty; a card payment
    // keeps the terminal's result on its entry.
    Sistema::Beans::TPagamento cartao;
    cartao.Rede = QStringLiteral("CIELO");
    cartao.NumeroAutorizacao = QStringLiteral("000123");
    cartao.CodigoAutorizacao = QStringLiteral("AUT9");
    cartao.Bandeira = QStringLiteral("VISA");
    cartao.Taxa = 0.5;
    cartao.ValorLiquido = 4.5;
    TDadosPagamentoAntecipado d = dados(801, 5);
    d.Cartao = &cartao;
    TPagamentoAntecipado::doGravaPagamentoAntecipado(d);
    EXPECT_EQ(valor("SELECT sp_byteatostr(observacao) FROM caixaitem WHERE id_venda = 801").v.toString(),
              QStringLiteral("Pagamento antecipado [COMANDA 42] "));
    EXPECT_EQ(valor("SELECT rede || nsu || codigo_autorizacao || bandeira || taxa::float8 || '/' || valor_liquido::float8 "
                    "FROM caixaitem WHERE id_venda = 801").toString(),
              "CIELO000123AUT9VISA0.5/4.5");
    EXPECT_TRUE(valor("SELECT observacao FROM venda_pag_antecipado WHERE id_venda = 801").v.isNull());
}

TEST_F(PagamentoAntecipadoTest, RecusasNaoGravamNada) {
    vendaMesa(802, "M", 1, 1, 10);  // finished
    vendaMesa(803, "M", 1, 2, 10);  // cancelled
    struct Caso {
        const char* nome;
        TDadosPagamentoAntecipado d;
        const char* texto;
    } casos[] = {
        {"zero", dados(800, 0), "Valor inválido !"},
        {"negativo", dados(800, -5), "Valor inválido !"},
        {"sem forma", dados(800, 5, 0), "Selecione uma forma de pagamento !"},
        {"sem caixa", dados(800, 5, 1, 0), "Não existe caixa aberto para este usuário !"},
        {"caixa inexistente", dados(800, 5, 1, 9), "Não existe caixa aberto para este usuário !"},
        {"venda inexistente", dados(999, 5), "Venda Nº 999 não encontrada !"},
        {"finalizada", dados(802, 5), "A venda Nº 802 já foi finalizada ou cancelada !"},
        {"cancelada", dados(803, 5), "A venda Nº 803 já foi finalizada ou cancelada !"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            TPagamentoAntecipado::doGravaPagamentoAntecipado(c.d);
            ADD_FAILURE() << "gravou";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.texto));
        }
    }
    EXPECT_EQ(contagem(QStringLiteral("caixaitem")), 0);
    EXPECT_EQ(contagem(QStringLiteral("venda_pag_antecipado")), 0);
}

TEST_F(PagamentoAntecipadoTest, DentroDaTransacaoDoChamadorDesfazComEla) {
    {
        TTransacao t;
        TPagamentoAntecipado::doGravaPagamentoAntecipado(dados(800, 10));
        TPagamentoAntecipado::doGravaPagamentoAntecipado(dados(800, 15));
        EXPECT_EQ(pagamentos(800), QStringLiteral("1:10:1/1 1:15:1/2"));
        t.Rollback();
    }
    EXPECT_EQ(contagem(QStringLiteral("caixaitem")), 0);
    EXPECT_EQ(contagem(QStringLiteral("venda_pag_antecipado")), 0);
    {
        TTransacao t;
        TPagamentoAntecipado::doGravaPagamentoAntecipado(dados(800, 10));
        t.Commit();
    }
    EXPECT_EQ(pagamentos(800), QStringLiteral("1:10:1/1"));
}

TEST_F(PagamentoAntecipadoTest, ExclusaoRemoveExatamenteOPagamentoEscolhido) {
    // Two equal payments, then one of another shift whose entry has the same number as the first.
    const auto p1 = TPagamentoAntecipado::doGravaPagamentoAntecipado(dados(800, 20));
    const auto p2 = TPagamentoAntecipado::doGravaPagamentoAntecipado(dados(800, 20));
    const auto p3 = TPagamentoAntecipado::doGravaPagamentoAntecipado(dados(800, 20, 1, 2));
    ASSERT_EQ(p1.ItemCaixa, 1);
    ASSERT_EQ(p3.ItemCaixa, 1);
    EXPECT_EQ(TPagamentoAntecipado::RetornaIdPagamento(800, 1, 2), p3.IdPagamento);

    EXPECT_TRUE(TPagamentoAntecipado::doExcluiPagamentoAntecipado(800, 1, p2.ItemCaixa));
    EXPECT_EQ(pagamentos(800), QStringLiteral("1:20:1/1 1:20:2/1"));
    EXPECT_EQ(entradas(800), QStringLiteral("1/1:20 2/1:20"));
    EXPECT_EQ(TPagamentoAntecipado::RetornaIdPagamento(800, 1, 1), p1.IdPagamento);

    EXPECT_TRUE(TPagamentoAntecipado::doExcluiPagamentoAntecipado(800, 2, 1));
    EXPECT_EQ(pagamentos(800), QStringLiteral("1:20:1/1"));
    EXPECT_EQ(entradas(800), QStringLiteral("1/1:20"));

    // Gone already, or settled by a closing meanwhile: nothing is removed.
    EXPECT_FALSE(TPagamentoAntecipado::doExcluiPagamentoAntecipado(800, 1, p2.ItemCaixa));
    TestDatabase::Exec("UPDATE caixaitem SET id_encerravenda = 5 WHERE id_venda = 800");
    EXPECT_FALSE(TPagamentoAntecipado::doExcluiPagamentoAntecipado(800, 1, p1.ItemCaixa));
    EXPECT_EQ(pagamentos(800), QStringLiteral("1:20:1/1"));
    EXPECT_TRUE(TPagamentoAntecipado::Historico(800).isEmpty());
}

TEST_F(PagamentoAntecipadoTest, HistoricoListaAsEntradasAbertasDaVenda) {
    TPagamentoAntecipado::doGravaPagamentoAntecipado(dados(800, 12.5, 2, 1, QStringLiteral("CASAL")));
    TPagamentoAntecipado::doGravaPagamentoAntecipado(dados(801, 3));
    const auto h = TPagamentoAntecipado::Historico(800);
    ASSERT_EQ(h.size(), 1);
    EXPECT_EQ(h[0].Item, 1);
    EXPECT_EQ(h[0].IdCaixa, 1);
    EXPECT_EQ(h[0].IdFormaPagamento, 2);
    EXPECT_DOUBLE_EQ(h[0].Valor, 12.5);
    EXPECT_EQ(h[0].Forma, QStringLiteral("PIX"));
    EXPECT_EQ(h[0].Obs, QStringLiteral("Pagamento antecipado [MESA 5] CASAL"));
    EXPECT_TRUE(h[0].Data.isValid());
}

}  // namespace
