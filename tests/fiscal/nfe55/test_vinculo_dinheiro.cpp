// The money cases of tests/support/CasosDinheiro.h carried to an NF-e made from the closed
// sales: each case's sale as its closing leaves it (without the closing's charges, with its
// surcharge, with its surcharge and the table's service fee), linked to a note that is saved,
// filled, generated and signed, then checked against the official schemas. The note's vNF and
// its items' vProd - vDesc + vOutro + vFrete are what the sale was paid, stated by hand.
#include "EdicaoFixture.h"

#include "core/uArredondamento.h"
#include "fiscal/base/uZOReXmlDocument.h"
#include "fiscal/nfe55/uVinculoCupomNFe.h"
#include "support/CasosDinheiro.h"
#include "support_escrita.h"

#include <cstdlib>

namespace zunfo::test {
namespace {

class VinculoDinheiro : public EdicaoNFe {
protected:
    void SetUp() override {
        EdicaoNFe::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        for (int p : {kXBurger, kRefrigerante, kXSalada, kSuco, kAgua, kCalabresa, kMussarela, kPortuguesa, kMarguerita})
            produto(p, QStringLiteral("P%1").arg(p),
                    QStringLiteral("cfop_consumidor = '5102', ncm = '21069090', cst_consumidor = 0, pis_codigo_saida = 1, "
                                   "cof_codigo_saida = 1, icms = 18, pis = 1.65, cofins = 7.6, orm_codigo = 0"));
    }
};

qint64 centavosDoTexto(const QString& t) { return qRound64(t.toDouble() * 100); }

TEST_F(VinculoDinheiro, NotaDasVendasDeclaraOQueForamPagas) {
    const struct {
        const char* nome;
        bool acrescimo, taxa;
    } fechamentos[] = {{"sem encargos", false, false}, {"com acréscimo", true, false}, {"com acréscimo e taxa", true, true}};
    int numero = 0;
    for (const TCasoDinheiro& c : CasosDinheiro()) {
        for (const auto& f : fechamentos) {
            SCOPED_TRACE(std::string(c.nome) + " / " + f.nome);
            const qint64 pago = CobradoCaso(c, f.acrescimo, f.taxa);
            venda(++numero, MoneyFromCents(pago));
            qint64 linhas = 0;
            int k = 0;
            for (const TLinhaGravadaCaso& l : LinhasGravadas(c)) {
                vendaItem(numero, ++k, l.produto, l.quantidade, l.total, l.desconto);
                linhas += Centavos(l.total);
            }
            ASSERT_EQ(linhas, Centavos(c.itens)) << "the case's lines as stated";

            std::vector<QVariantMap> selecionada;
            for (const QVariantMap& v : TVinculoCupomVendas::Pesquisa(*estacao, {0, QString(), QDateTime::currentDateTime().addDays(-1),
                                                                                  QDateTime::currentDateTime().addSecs(60)}))
                if (v.value("ven_001").toInt() == numero) selecionada.push_back(v);
            ASSERT_EQ(selecionada.size(), 1u);
            std::vector<QVariantMap> itens, cupons;
            TContextoVinculoCupom ctx;
            ctx.IdNota = QStringLiteral("9-9-%1").arg(numero);
            TVinculoCupomVendas::Incluir(*estacao, selecionada, ctx, itens, cupons);
            TCamposNFe campos = this->campos();
            const auto gravada = TEdicaoNFe::GravarNota(*estacao, campos, true, ctx.IdNota, itens, cupons, {}, {});

            const QString xml = gera(gravada.Id);
            ASSERT_FALSE(xml.isEmpty());
            confereSchema(xml, (QStringLiteral("vinculo_dinheiro_%1").arg(numero)).toUtf8().constData());
            const testes::TXmlConsulta x(ZOReLibXml::TextoDocumento(xml.toUtf8()));
            EXPECT_EQ(centavosDoTexto(x.Texto("//total/ICMSTot/vNF")), pago) << "vNF";
            EXPECT_EQ(centavosDoTexto(x.Texto("//pag/detPag/vPag")), pago) << "vPag";
            qint64 somaItens = 0;
            const int n = x.Contar("//det");
            EXPECT_EQ(n, k);
            for (int i = 1; i <= n; ++i) {
                const auto texto = [&](const QString& caminho) { return centavosDoTexto(x.Texto(caminho.toUtf8().constData())); };
                const auto campo = [&](const char* tag) {
                    return texto(QStringLiteral("//det[%1]/prod/%2").arg(i).arg(QLatin1String(tag)));
                };
                const qint64 item = campo("vProd") - campo("vDesc") + campo("vOutro") + campo("vFrete");
                EXPECT_GT(item, 0) << "item " << i;
                // Each item's ICMS at 18 % of what it is worth, by the round-half-even cent.
                const qint64 icms = texto(QStringLiteral("//det[%1]/imposto/ICMS/ICMS00/vICMS").arg(i));
                EXPECT_EQ(texto(QStringLiteral("//det[%1]/imposto/ICMS/ICMS00/vBC").arg(i)), item) << "item " << i;
                EXPECT_LE(std::llabs(icms * 100 - item * 18), 50) << "item " << i;
                somaItens += item;
            }
            EXPECT_EQ(somaItens, pago) << "the items' vProd - vDesc + vOutro + vFrete";
        }
    }
}

}  // namespace
}  // namespace zunfo::test
