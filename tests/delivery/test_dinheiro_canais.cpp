// The money cases of tests/support/CasosDinheiro.h through every channel that closes a sale,
// each closing issuing its NFC-e through the real NFC-e engine against the tax-authority
// simulator: the counter and the PDV (their checkout), the touch counter and a table (theirs),
// a delivery order and a marketplace order (the delivery checkout). Every line goes in the way
// its channel puts it in (order steps, the touch batch, the item actions, the fraction builder,
// the platform's order), then for every case and channel the lines plus the charges less the
// discounts equal, to the cent, the amount settled, the cash entries and the NFC-e's vNF, and
// all of them the amount stated by hand; and the same sale linked to an NF-e has items worth
// that amount. It lives with the delivery tests, the area that reaches every channel and the
// NFC-e engine.
#include "FechamentoNFCeFixture.h"

#include "core/Conexao.Adaptadores.h"
#include "core/uLancamentoVenda.h"
#include "delivery/uFechamentoDelivery.h"
#include "delivery/uItensVendaDelivery.h"
#include "fiscal/nfe55/uDmNFe.h"
#include "fiscal/nfe55/uEdicaoNFe.h"
#include "fiscal/nfe55/uVinculoCupomNFe.h"
#include "marketplace/Integracao.CRUD.h"
#include "sales/uFechamentoVenda.h"
#include "sales/uItemFracionado.h"
#include "sales/uItensAcoes.h"
#include "sales/uReceberVenda.h"
#include "sales/uVendaEntrada.h"
#include "support/CasosDinheiro.h"
#include "tables/uLancamentoMesa.h"
#include "tables/uVendaTouchInsercao.h"

#include <cmath>

namespace zunfo::test {
namespace {

using namespace zunfo::vendas;

// Selects how the lines go in, which closing runs and which charges are expected. Balcao and
// BalcaoTouch both open their sale with the letter B and differ in the other steps.
enum class TCanal { Balcao, PDV, BalcaoTouch, Mesa, Delivery, Marketplace };

// Goes into the trace of every check, so that a failure names the channel as well as the case.
const char* nome(TCanal c) {
    switch (c) {
    case TCanal::Balcao: return "counter";
    case TCanal::PDV: return "PDV";
    case TCanal::BalcaoTouch: return "touch counter";
    case TCanal::Mesa: return "table";
    case TCanal::Delivery: return "delivery";
    case TCanal::Marketplace: return "marketplace order";
    }
    return "";
}

// What the channel's closing takes of a case: a surcharge only where it has one (the counter's
// surcharge box, the table's cover, the delivery fee, the platform's fees), the service fee only
// at the table.
struct TAplicado {
    bool acrescimo = false;
    bool taxa = false;
};

// The flags feed the expected amount and must agree with what the closing helpers really charge.
// The touch counter has neither because fechaMesa runs for it with the cover and the service fee
// turned off; a new channel needs its entry here and in the switch of the test.
TAplicado aplicado(TCanal c) {
    switch (c) {
    case TCanal::Balcao:
    case TCanal::PDV: return {true, false};
    case TCanal::BalcaoTouch: return {false, false};
    case TCanal::Mesa: return {true, true};
    case TCanal::Delivery:
    case TCanal::Marketplace: return {true, false};
    }
    return {};
}

// For each case and channel a lanca method enters the lines and returns the sale's id, a fecha
// method settles that sale, and the test compares what was stored. Three closings serve six
// channels: the touch counter shares the table's, and the marketplace order shares the delivery
// one.
class DinheiroCanais : public FechamentoNFCeTest {
protected:
    void SetUp() override {
        FechamentoNFCeTest::SetUp();
        // Stops here when the base fixture failed or skipped, since everything below needs its
        // database and company data.
        if (HasFatalFailure() || IsSkipped()) return;
        // The rate is a percentage, so 10 adds 4,00 to 40,00. It is set for the whole fixture, and
        // fechaMesa takes the fee off again for the touch counter.
        modulo->FDadosEmpresa.PercentagemTaxaServico = 10;
        modulo->FDadosEmpresa.TaxaServicoRegulamentada = false;
        DadosSessao().iEmp = 1;
        // These settings are written explicitly so that the closings do not depend on values
        // stored by an earlier run.
        TConfigIni::GravaInteger(QStringLiteral("MESA"), QStringLiteral("TIPO_COUVERT"), 0);
        TConfigIni::GravaBoolean(QStringLiteral("MESA"), QStringLiteral("SOLICITA_QTDE_PESSOAS"), false);
        for (const char* chave : {"PRE_FECHAMENTOMESACKIMPCUPOM", "TAXAADICIONAL"})
            GravaBooleanXML(QLatin1String(chave), true, TServicosMenu::ArquivoCFG());
        // The rows below are inserted with fixed ids, so the tables must be empty or the second
        // run would collide with the first.
        TestDatabase::Truncate({"vendaitemopcional", "vendaitem_pacote", "opcional", "mesa", "integracao_referencia_mesa",
                                "integracao_erro", "integracao_forma_pagamento", "categoria"});
        TestDatabase::Exec("INSERT INTO usuarios (usu_001, usu_002, usu_003) VALUES (7, 'CAIXA', 'CAIXA')");
        // Ties payment form 1 to the code that lancaMarketplace sends with its payment. The other
        // channels pay with form 1 directly, so all of them settle in the same form.
        TestDatabase::Exec("UPDATE formapgto SET ifood = 'CASH' WHERE for_001 = 1");
        // Cash register 1 and user 7 are the ones estacaoVenda() and vendaDe() put on every sale.
        TestDatabase::Exec("UPDATE caixa SET hora_abertura = localtime, id_usuario = 7 WHERE id_caixa = 1");
        TestDatabase::Exec("INSERT INTO categoria (cat_001, emp_001, cat_002, sit_001) VALUES (1, 1, 'GERAL', 4)");
        TestDatabase::Exec("INSERT INTO mesa (mes_001, emp_001, mes_002, mes_003) VALUES (3, 1, 'MESA 03', 3)");
        const struct {
            int id;
            const char* nome;
            bool pizza;
        } produtos[] = {{kXBurger, "X-BURGER", false},   {kRefrigerante, "REFRIGERANTE", false}, {kXSalada, "X-SALADA", false},
                        {kSuco, "SUCO", false},          {kAgua, "AGUA", false},                 {kCalabresa, "CALABRESA", true},
                        {kMussarela, "MUSSARELA", true}, {kPortuguesa, "PORTUGUESA", true},      {kMarguerita, "MARGUERITA", true}};
        // Only the pizza flavours are marked as fractionable; the prices are left for precos(),
        // which sets them again for each case.
        for (const auto& p : produtos) {
            ProdutoFiscal f{p.id};
            f.extra = QStringLiteral("mat_003 = '%1', mat_004 = '%2', cat_001 = 1, sit_001 = 4, mtp_001 = 0, fracionado = %3")
                          .arg(QLatin1String(p.nome))
                          .arg(p.id)
                          .arg(p.pizza ? QStringLiteral("true") : QStringLiteral("false"));
            produto(f);
        }
        TestDatabase::Exec("INSERT INTO opcional (id_opcional, descricao, valor, id_empresa, id_situacao) VALUES "
                           "(31, 'BACON', 4, 1, 4), (32, 'QUEIJO', 2.25, 1, 4), (33, 'OVO', 1.75, 1, 4), "
                           "(34, 'LIMAO', 0.5, 1, 4)");
    }

    // The case's prices on its products, for the hall and for delivery.
    static void precos(const TCasoDinheiro& c) {
        // Writes one price to both columns, so the hall and delivery charge the same for a
        // product. It is an UPDATE and changes nothing for a product that SetUp has not inserted.
        // It must run before the lines of the case go in.
        const auto preco = [](int produto, double valor) {
            TestDatabase::Exec(QStringLiteral("UPDATE materiais SET mat_008 = %1, valor_tam_m_delivery = %1 WHERE mat_001 = %2")
                                   .arg(valor, 0, 'f', 2)
                                   .arg(produto));
        };
        for (const TLinhaCaso& l : c.linhas) preco(l.produto, l.preco);
        for (const TSaborCaso& s : c.pizza) preco(s.produto, s.preco);
    }
    static double quantidade(const QString& fracao) { return QString(fracao).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); }
    // The add-ons of a case's line as the order-step dialog hands them over.
    static std::vector<TEscolhaEtapa> etapas(const TLinhaCaso& l) {
        std::vector<TEscolhaEtapa> r;
        // Numbering starts again at 1 for each line. The add-on takes the line's quantity, and its
        // value comes from the same pricing function the sale uses, not from a sum made here.
        int ordem = 0;
        for (const auto& [opcional, preco] : l.opcionais)
            r.push_back({QStringLiteral("O"), ++ordem, opcional, QStringLiteral("OPCIONAL"), l.quantidade,
                         TLancamentoVenda::ValorOpcional(preco, l.quantidade), QString()});
        return r;
    }
    // The item actions: the line's add-ons (Ctrl+O), then its discount.
    static void acoesDoItem(int venda, const TCasoDinheiro& c, bool opcionais) {
        // The actions address a line by its position, so the product is looked up first. It
        // returns the first match, so a case should list a product only once among its plain
        // lines. With no match it records a failure and goes on with position 0.
        const auto indice = [&](TItensAcoes& a, int produto) {
            for (std::size_t k = 0; k < a.Linhas().size(); ++k)
                if (a.Linhas()[k].id_material == produto) return int(k);
            ADD_FAILURE() << "no line of product " << produto;
            return 0;
        };
        // Only for channels whose lines went in without add-ons; passing true after order steps or
        // the touch batch would charge them twice. The add-ons are confirmed together, before the
        // discounts, so a discount is worked out on a line that already has them.
        if (opcionais) {
            TItensAcoes a(venda, 7, TItensAcoes::Opcionais);
            for (const TLinhaCaso& l : c.linhas) {
                a.SetAtual(indice(a, l.produto));
                for (const auto& [opcional, preco] : l.opcionais) EXPECT_TRUE(a.Adiciona({opcional, QStringLiteral("OPCIONAL"), preco}));
            }
            a.ConfirmaOpcionais();
        }
        for (const TLinhaCaso& l : c.linhas) {
            // A line without a discount is left untouched, not confirmed with a discount of zero.
            if (l.desconto == 0) continue;
            TItensAcoes a(venda, 7, TItensAcoes::Desconto);
            a.SetAtual(indice(a, l.produto));
            a.CalculaDesconto(l.desconto);
            EXPECT_TRUE(a.ConfirmaDesconto());
        }
    }
    // The pizza as the fraction builder hands it over: a priced group of flavours.
    static std::vector<TNovoItemVenda> pizzaDoMontador(const TCasoDinheiro& c) {
        std::vector<TNovoItemVenda> r;
        for (const TSaborCaso& s : c.pizza) {
            TNovoItemVenda n;
            n.IdProduto = s.produto;
            // The case writes a third as 0,333 and the builder hands over 0.3333. Comparing
            // doubles with == holds here because both sides come from the same decimal text. A
            // flavour of 45,00 then totals 14,9985, left unrounded, so bringing the group to the
            // pizza's price in cents is up to the code under test.
            n.Quantidade = quantidade(s.fracao) == 0.333 ? 0.3333 : quantidade(s.fracao);
            n.ValorUnitario = s.preco;
            n.ValorTotal = s.preco * n.Quantidade;
            // All flavours carry the same number, which makes them one pizza and not separate
            // items.
            n.ItemFracionado = 1;
            r.push_back(n);
        }
        return r;
    }
    static TEstacaoVenda estacaoVenda(const char* canal) {
        TEstacaoVenda e;
        e.IdEmpresa = 1;
        e.IdUsuario = 7;
        e.IdCaixa = 1;
        e.Terminal = QStringLiteral("CAIXA01");
        e.Canal = QString::fromLatin1(canal);
        return e;
    }
    // Creates the sale directly, with total 0, for the channels whose line code needs an existing
    // sale; the counters get theirs from NovoRegistro(). The id fills both ven_001 and ven_029.
    // The extra text is a list of column assignments, applied in a second statement.
    static void vendaDe(int id, const char* canal, int situacao, const QString& extra = QString()) {
        TestDatabase::Exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, ven_024, ven_029, ven_004, dat_001_1, "
                                          "ven_009, id_caixa_abertura, usu_001_1) VALUES (%1, 1, %2, '%3', %1, localtimestamp, "
                                          "localtimestamp, 0, 1, 7)")
                               .arg(id)
                               .arg(situacao)
                               .arg(QLatin1String(canal)));
        if (!extra.isEmpty()) TestDatabase::Exec(QStringLiteral("UPDATE venda SET %1 WHERE ven_001 = %2").arg(extra).arg(id));
    }

    // ---- the lines, as each channel puts them in ----

    // A plain line of the case at a counter: with its order steps, or without them at the touch
    // counter (which never splits).
    static void linhaBalcao(TVendaEntrada& v, const TLinhaCaso& l, bool comEtapas, TProgressoFracionado& progresso) {
        // comEtapas decides two things at once: with it the line carries its add-ons, without it
        // the line is also marked as never split. The progress object belongs to the caller and is
        // passed to every line of the sale, so that a pizza begun by one line can be continued by
        // the next.
        auto p = v.doBuscaProduto(QString::number(l.produto));
        EXPECT_TRUE(p);
        TLinhaBalcao linha;
        linha.Quantidade = l.quantidade;
        // The quantity is also given as typed, with three decimals and a comma: 2 becomes "2,000".
        linha.TextoQuantidade = QString::number(l.quantidade, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(','));
        if (comEtapas) linha.Etapas = etapas(l);
        linha.SemFracao = !comEtapas;
        v.doAdicionaLinha(v.doCarregaProduto(*p), linha, progresso);
    }
    // The counter and the PDV: each product with its order steps, the pizza flavour by flavour,
    // the discounts through the item actions.
    int lancaBalcao(const TCasoDinheiro& c, const char* canal, bool sabores) {
        // sabores picks the way the pizza goes in: true sends each flavour as a separate line, as
        // typed at the counter, and false hands over the finished group at once. The plain lines
        // and discounts are the same either way.
        TVendaEntrada v(estacaoVenda(canal));
        const int venda = v.NovoRegistro();
        TProgressoFracionado progresso;
        for (const TLinhaCaso& l : c.linhas) linhaBalcao(v, l, true, progresso);
        if (sabores) {
            for (const TSaborCaso& s : c.pizza) {
                auto p = v.doBuscaProduto(QString::number(s.produto));
                EXPECT_TRUE(p);
                TLinhaBalcao linha;
                // The text keeps the fraction exactly as the case writes it, for example "0,333",
                // next to its numeric value.
                linha.TextoQuantidade = s.fracao;
                linha.Quantidade = quantidade(s.fracao);
                v.doAdicionaLinha(v.doCarregaProduto(*p), linha, progresso);
            }
        } else {
            v.doAdicionaFracoes(pizzaDoMontador(c));
        }
        // The add-ons went in with the order steps, so only the discounts are left.
        acoesDoItem(venda, c, false);
        return venda;
    }
    // The touch counter: plain lines, add-ons and discounts through the item actions, the pizza
    // from the fraction builder.
    int lancaBalcaoTouch(const TCasoDinheiro& c) {
        TVendaEntrada v(estacaoVenda("B"));
        const int venda = v.NovoRegistro();
        TProgressoFracionado progresso;
        for (const TLinhaCaso& l : c.linhas) linhaBalcao(v, l, false, progresso);
        v.doAdicionaFracoes(pizzaDoMontador(c));
        // The lines above carried no add-ons, so this is where the touch counter charges them,
        // ahead of the discounts.
        acoesDoItem(venda, c, true);
        return venda;
    }
    // A table: the waiter's touch batch with its add-ons, the pizza from the board's fraction
    // builder, the discounts through the item actions.
    int lancaMesa(const TCasoDinheiro& c, int id) {
        // ven_025 points to the table created in SetUp. Two people sit there but only one cover is
        // counted, so the cover charged is once the case's surcharge and not twice.
        vendaDe(id, "M", 8, QStringLiteral("ven_025 = 3, nro_couvert_m = 1, nro_pessoas = 2"));
        mesas::TLoteInsercao lote;
        for (const TLinhaCaso& l : c.linhas) {
            const auto lista = mesas::TInsercaoTouch::doProdutosCodigo(QString::number(l.produto));
            EXPECT_EQ(lista.size(), 1u);
            std::vector<mesas::TOpcionalInsercao> opcionais;
            for (const auto& [opcional, preco] : l.opcionais) opcionais.push_back({opcional, QStringLiteral("OPCIONAL"), preco, 0});
            // Taken before the line is inserted, so the line and its add-ons are stored under the
            // same item number.
            const int item = lote.ItemAtual();
            lote.InsereItem(mesas::TInsercaoTouch::ItemDoProduto(item, lista.front(), l.quantidade, QString(), opcionais));
            lote.InsereOpcionais(item, opcionais);
        }
        // The batch is only collected in memory until this call writes it. The pizza follows
        // separately, and the discounts come last because they look for lines already stored.
        mesas::TInsercaoTouch::doGravaLote(id, lote, 7, false);
        TEstacaoVenda e = estacaoVenda("M");
        mesas::TLancamentoMesa(e).doInsereFracionados(id, pizzaDoMontador(c));
        acoesDoItem(id, c, false);
        return id;
    }
    // A delivery order: each product with its order steps, the pizza flavour by flavour.
    int lancaDelivery(const TCasoDinheiro& c, int id) {
        vendaDe(id, "D", 6, QStringLiteral("cli_001 = 5, b_taxa_entrega = true"));
        delivery::TItensVendaDelivery itens(id);
        TProgressoFracionado progresso;
        // Shared by the plain lines and the flavours. ValidaQuantidade both checks the text and
        // fills in the numeric quantity, and an empty message means it was accepted. Inside the
        // lambda, etapas is the parameter, which hides the helper of that name used by the calls
        // below.
        const auto insere = [&](int produto, const QString& texto, std::vector<TEscolhaEtapa> etapas) {
            auto it = itens.doBuscaProduto(QString::number(produto));
            EXPECT_TRUE(it);
            TLinhaBalcao linha;
            linha.TextoQuantidade = texto;
            EXPECT_TRUE(delivery::TItensVendaDelivery::ValidaQuantidade(texto, linha.Quantidade).isEmpty());
            linha.Etapas = std::move(etapas);
            itens.doInsere(*it, linha, progresso);
        };
        for (const TLinhaCaso& l : c.linhas)
            insere(l.produto, QString::number(l.quantidade, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(',')), etapas(l));
        // Flavours have no order steps, so they pass an empty list; the shared progress object is
        // what links them into one pizza.
        for (const TSaborCaso& s : c.pizza) insere(s.produto, s.fracao, {});
        acoesDoItem(id, c, false);
        return id;
    }
    // A marketplace delivery order at the platform's prices, paid on the platform.
    int lancaMarketplace(const TCasoDinheiro& c, int n) {
        // Nothing is inserted beforehand for this channel: the integration creates the sale from
        // this object, and its id is read back from it at the end. The number n keeps the order
        // and the customer references different from one case to the next.
        auto p = Integracao::Campos::TPedido::New();
        p->Referencia = QStringLiteral("pedido-%1").arg(n);
        p->ReferenciaCurta = QString::number(n);
        p->TipoIntegracao = QStringLiteral("IFOOD");
        p->Status = QStringLiteral("CONFIRMED");
        p->DataHoraPedido = QDateTime::currentDateTime();
        p->TaxaEntrega = c.acrescimo;
        p->ValorDesconto = c.desconto;
        // The total must agree with the parts, as the payment below repeats it: items of 50,00
        // with a fee of 6,00 and a discount of 5,00 give 51,00.
        p->Total = c.itens + c.acrescimo - c.desconto;
        p->Cliente = Integracao::Campos::TCliente::New();
        p->Cliente->IdDelivery = QStringLiteral("cliente-%1").arg(n);
        p->Cliente->Nome = QStringLiteral("MARIA");
        p->Cliente->Fone1 = QStringLiteral("41999990000");
        p->Cliente->Rua = QStringLiteral("RUA A");
        p->Cliente->Numero = QStringLiteral("10");
        int ordem = 0;
        for (const TLinhaCaso& l : c.linhas) {
            auto linha = Integracao::Campos::TItensPedido::New();
            linha->CodigoInterno = QString::number(l.produto);
            linha->Descricao = QStringLiteral("PRODUTO %1").arg(l.produto);
            linha->Quantidade = l.quantidade;
            linha->ValorUnitario = l.preco;
            // Add-ons are tied to their line by this number: the line takes the next one and its
            // add-ons repeat it without counting further.
            linha->ItemOpcional = ++ordem;
            double opcionais = 0;
            for (const auto& [opcional, preco] : l.opcionais) {
                auto o = Integracao::Campos::TItensPedido::New();
                o->CodigoInterno = QString::number(opcional);
                o->Quantidade = l.quantidade;
                // The add-on is charged per unit of the line: 4,00 on a quantity of 2 is 8,00.
                o->ValorTotal = preco * l.quantidade;
                o->ItemOpcional = ordem;
                // Added up before the move on the next line, after which o no longer holds the
                // add-on.
                opcionais += o->ValorTotal;
                linha->ListaSubItens.push_back(std::move(o));
            }
            linha->Acrescimo = opcionais;
            linha->Desconto = l.desconto;
            // Two units at 10,00 with add-ons of 8,00 and a discount of 3,00 give 25,00.
            linha->ValorTotal = l.quantidade * l.preco + opcionais - l.desconto;
            p->ListaItens.push_back(std::move(linha));
        }
        // The platform's flavour shares: the pizza's price by fractions of one.
        const double partes = double(c.pizza.size());
        for (const TSaborCaso& s : c.pizza) {
            auto linha = Integracao::Campos::TItensPedido::New();
            linha->CodigoInterno = QString::number(s.produto);
            linha->Descricao = QStringLiteral("SABOR %1").arg(s.produto);
            linha->Quantidade = quantidade(s.fracao) == 0.333 ? 0.3333 : quantidade(s.fracao);
            linha->ValorUnitario = s.preco;
            // With three flavours the price is divided, not multiplied by the rounded share: 45,00
            // / 3 is 15,00, while 45,00 x 0,3333 would be 14,9985. Two halves are exact either
            // way.
            linha->ValorTotal = partes == 3 ? s.preco / 3 : s.preco * linha->Quantidade;
            linha->Fracionado = 1;
            linha->ItemOpcional = ++ordem;
            p->ListaItens.push_back(std::move(linha));
        }
        auto pg = Integracao::Campos::TPagamento::New();
        pg->Codigo = QStringLiteral("CASH");
        pg->Nome = QStringLiteral("DINHEIRO");
        // The whole amount arrives already paid, which is why fechaDelivery adds no payment for
        // this channel.
        pg->Valor = p->Total;
        pg->PrePagamento = true;
        p->ListaPagamentos.push_back(std::move(pg));
        const auto parametros = TestDatabase::Params();
        // Uses the test database's own parameters, so the order lands where the checks read. The
        // order stays owned by p and is only lent to the integration; it has to outlive that
        // object, and its system id is read from it afterwards.
        Integracao::TIntegracaoCRUD crud(TConexaoZeos::New()
                                             ->DataBase(parametros.database)
                                             ->User(parametros.user)
                                             ->Password(parametros.password)
                                             ->Server(parametros.host)
                                             ->Porta(QString::number(parametros.port))
                                             ->LerParametros(),
                                         p.get());
        EXPECT_TRUE(crud.IsPedidoGravado());
        return p->IdSistema;
    }

    // The closed sale's items as the NF-e from linked sales makes them.
    static std::vector<QVariantMap> itensDaNFe(int venda) {
        // Needs a sale that is already closed, since it reads the stored total and the number of
        // its NFC-e. If the sale has several, the one with the highest id counts.
        TdmNFeDados nfe;
        QVariantMap v;
        v[QStringLiteral("ven_001")] = venda;
        v[QStringLiteral("ven_009")] = TestDatabase::Scalar(QStringLiteral("SELECT ven_009 FROM venda WHERE ven_001 = %1").arg(venda));
        v[QStringLiteral("cupom_sat")] =
            TestDatabase::Scalar(QStringLiteral("SELECT numero FROM nfce WHERE venda = %1 ORDER BY id DESC LIMIT 1").arg(venda));
        TContextoVinculoCupom ctx;
        ctx.IdNota = QStringLiteral("1-1-1");
        std::vector<QVariantMap> itens, cupons;
        TVinculoCupomVendas::Incluir(nfe, {v}, ctx, itens, cupons);
        return itens;
    }

    // ---- the closings ----

    TAcoesFechamento acoes() {
        // Answers for the screens: yes to the fiscal document and an available connection, so the
        // closing goes on to issue the NFC-e, while printing does nothing.
        TAcoesFechamento a;
        a.EscolhaFiscal = [] { return std::optional<bool>(true); };
        a.IsExisteConexaoInternet = [] { return true; };
        a.Imprime = [](TImpressaoFechamento, bool, const TEstadoFechamento&) {};
        return a;
    }
    // Cash rounded up to the next ten: the change comes back.
    static double dinheiro(double total) { return std::ceil(total / 10 + 1e-9) * 10; }

    bool fechaBalcao(int venda, const TCasoDinheiro& c) {
        TEstadoFechamento e;
        EXPECT_TRUE(TFechamentoVenda::Carrega(e, venda, 1));
        TFechamentoVenda::CarregaFormas(e);
        e.bPermiteDesconto = true;
        e.bEmiteFiscal = true;
        e.ckImprimirCupom = true;
        // One field holds the amount and the type says what it is, so at the counter a case can
        // have a discount or a surcharge, not both; the discount is taken first. With neither, it
        // is a surcharge of 0.
        e.tipo_desconto = c.desconto > 0 ? TDescontoAcrescimo::dsDescontoValor : TDescontoAcrescimo::dsAcrescimoValor;
        e.deconto_acrescimo = c.desconto > 0 ? c.desconto : c.acrescimo;
        // Must come after the type and the amount are set, because the cash below is rounded up
        // from the total it leaves.
        TFechamentoVenda::CalculaValorPago(e, false);
        e.cod_pag[0] = 1;
        // The cash is always more than the total: 43,50 is paid with 50, and an exact 40,00 also
        // with 50, because the tiny amount added before rounding pushes it to the next ten. Every
        // case thus has change that must not be counted as received.
        e.valor_pag[0] = dinheiro(e.valor_total_venda);
        return TFechamentoVenda::Confirma(e, acoes());
    }
    TAcoesMesa acoesMesa() {
        TAcoesMesa a;
        // The cast to a reference fills only the base part of the actions; the table's own action
        // is added after it. fechaDelivery extends this object one level further in the same way.
        static_cast<TAcoesFechamento&>(a) = acoes();
        a.ImprimeConta = [](const TEstadoMesa&) {};
        return a;
    }
    // cobraTaxa is true for a table and false for the touch counter, where both the cover and the
    // service fee are turned off to match aplicado().
    bool fechaMesa(int venda, const TCasoDinheiro& c, bool cobraTaxa) {
        // The table's surcharge is its cover, for the one man at it.
        TLoteConfiguracaoXML cfg(TServicosMenu::ArquivoCFG());
        // Written as false too, not only when true, because the setting outlives the sale: a cover
        // left on by a table would be charged to the next touch sale. It is saved before Carrega
        // so that the loaded state already sees it.
        cfg.GravaBoolean(QStringLiteral("CKCOUVERTMESA"), cobraTaxa && c.acrescimo > 0);
        cfg.GravaFloat(QStringLiteral("EDVALORCOUVERTMASC"), c.acrescimo);
        cfg.Salva();
        TEstadoMesa e;
        EXPECT_TRUE(TReceberVenda::Carrega(e, venda, 1));
        // The fee comes off before the discount and the payment, so that the cash is worked out
        // from the final total.
        if (!cobraTaxa) TReceberVenda::TaxaServico(e, false);
        e.desconto = c.desconto;
        TReceberVenda::DescontoValor(e);
        const TAcoesMesa a = acoesMesa();
        EXPECT_TRUE(TReceberVenda::InserePagamento(e, a, 1, QStringLiteral("DINHEIRO"), dinheiro(e.valor_total_venda), true,
                                                   false, false));
        return TReceberVenda::doReceberVenda(e, a);
    }
    bool fechaDelivery(int venda, const TCasoDinheiro& c, bool marketplace) {
        delivery::TEstadoDelivery e;
        EXPECT_TRUE(delivery::TFechamentoDelivery::Carrega(e, venda, 1, true));
        // A marketplace order brought its fee, discount and payment with it, so entering them here
        // would count them twice. For an own order the payment goes last because it is rounded up
        // from the total that the fee and the discount leave.
        if (!marketplace) {
            delivery::TFechamentoDelivery::TaxaEntrega(e, c.acrescimo);
            e.desconto = c.desconto;
            delivery::TFechamentoDelivery::DescontoValor(e);
            delivery::TFechamentoDelivery::insereParcela(e, 1, QStringLiteral("DINHEIRO"), false, false, true, {},
                                                        dinheiro(e.valor_total_venda));
        }
        delivery::TAcoesDelivery a;
        static_cast<TAcoesMesa&>(a) = acoesMesa();
        a.ImprimeDelivery = [](delivery::TImpressaoDelivery, bool, const delivery::TEstadoDelivery&) {};
        a.CaminhoSAT = [] { return QString(); };
        return delivery::TFechamentoDelivery::Confirma(e, a);
    }
};

// All cases and channels run in one test over the same database, so sales pile up and each check
// is limited to the id of its own sale.
TEST_F(DinheiroCanais, EveryChannelSettlesPostsAndDeclaresWhatTheLinesCharge) {
    dialogs.AllowNotices();
    int n = 0;
    for (const TCasoDinheiro& c : CasosDinheiro()) {
        precos(c);
        for (TCanal canal : {TCanal::Balcao, TCanal::PDV, TCanal::BalcaoTouch, TCanal::Mesa, TCanal::Delivery,
                             TCanal::Marketplace}) {
            SCOPED_TRACE(std::string(c.nome) + " / " + nome(canal));
            // The counter runs on across cases: with six channels the first case takes 901 to 906
            // and the second 907 to 912. Only the table and the delivery order use the id; the
            // marketplace order uses n for its references, and the others take the id the system
            // gives them.
            const int id = 900 + ++n;
            int venda = 0;
            bool fechou = false;
            switch (canal) {
            case TCanal::Balcao:
                venda = lancaBalcao(c, "B", true);
                fechou = fechaBalcao(venda, c);
                break;
            case TCanal::PDV:
                venda = lancaBalcao(c, "P", false);
                fechou = fechaBalcao(venda, c);
                break;
            case TCanal::BalcaoTouch:
                venda = lancaBalcaoTouch(c);
                fechou = fechaMesa(venda, c, false);
                break;
            case TCanal::Mesa:
                venda = lancaMesa(c, id);
                fechou = fechaMesa(venda, c, true);
                break;
            case TCanal::Delivery:
                venda = lancaDelivery(c, id);
                fechou = fechaDelivery(venda, c, false);
                break;
            case TCanal::Marketplace:
                venda = lancaMarketplace(c, n);
                fechou = fechaDelivery(venda, c, true);
                break;
            }
            // Ends the whole test, since a sale that did not close has nothing to compare; the
            // last dialog text shows the reason given.
            ASSERT_TRUE(fechou) << dialogs.LastText().toStdString();
            // By hand: the lines, the closing's surcharge where the channel has one, its
            // discount, the table's fee.
            const TAplicado a = aplicado(canal);
            // Worked out from the case alone and in whole cents, so the comparisons are exact and
            // do not rest on any figure read from the sale.
            const qint64 esperado = CobradoCaso(c, a.acrescimo, a.taxa);
            const TCobrancaVenda r = CobrancaVenda(venda);
            // The first check covers only the lines, before the closing's charges. If it passes
            // and a later one fails, the difference came in at the closing or in what it recorded.
            EXPECT_EQ(r.linhas, Centavos(c.itens)) << "the lines charge their add-ons, discounts and the pizza's price";
            EXPECT_EQ(r.linhasForaDoCentavo, 0);
            EXPECT_EQ(r.linhas + r.encargos, esperado) << "lines + charges - discounts";
            EXPECT_EQ(r.total, esperado);
            EXPECT_EQ(r.liquidado, esperado);
            EXPECT_EQ(r.recebido, esperado) << "the cash entries and receivables";
            EXPECT_EQ(r.declarado, esperado) << "the NFC-e's vNF";
            // The same sale linked to an NF-e: its items are worth what it was paid, each one
            // something, the discount counted once.
            const std::vector<QVariantMap> itens = itensDaNFe(venda);
            qint64 somaItens = 0;
            for (const QVariantMap& i : itens) {
                // Each value is turned into cents before it is added, so no binary fraction builds
                // up. An item of 30,00 with a discount of 3,00, other charges of 2,00 and freight
                // of 5,00 counts as 34,00, and must equal the item's own total.
                const qint64 item = Centavos(i.value("sub_total").toDouble()) - Centavos(i.value("vl_desconto").toDouble()) +
                                    Centavos(i.value("vl_outros").toDouble()) + Centavos(i.value("vl_frete").toDouble());
                EXPECT_GT(item, 0);
                EXPECT_EQ(item, Centavos(i.value("vl_total").toDouble()));
                somaItens += item;
            }
            EXPECT_EQ(somaItens, esperado) << "the NF-e's items";
            // The totals are computed again by the NF-e's editing code from the same items, so an
            // item sum that is right but totalled differently there would still fail.
            EXPECT_EQ(Centavos(TEdicaoNFe::AtualizaTotalizadores(itens).vl_total_nf), esperado) << "the NF-e's vNF";
        }
    }
}

}  // namespace
}  // namespace zunfo::test
