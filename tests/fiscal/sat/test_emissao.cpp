// A closed sale turned into its CF-e by the simulator, recorded in every row it touches;
// refusals that leave the sale as it was; and the never-twice rule when the answer is lost.
#include "SATFixture.h"

#include "core/uPaths.h"
#include "fiscal/cfe/uZOReSAT.h"
#include "fiscal/cfe/uZOReSATDinamico.h"
#include "fiscal/sat/untConstSAT.h"
#include "support/CasosDinheiro.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace zunfo::test {
namespace {

// Lists the files below a folder as relative paths. They are sorted because QDirIterator promises
// no order, and the tests compare the result with a fixed list.
QStringList arquivos(const QString& pasta) {
    QStringList r;
    QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) r << QDir(pasta).relativeFilePath(it.next());
    r.sort();
    return r;
}

// The base of the emission tests: each one starts from a station already configured to talk to the
// simulated device.
class EmissaoSAT : public SATTest {
protected:
    void SetUp() override {
        SATTest::SetUp();
        // A fatal failure or a skip in the base SetUp leaves that function but not this one.
        // Without the check, configuraEstacao would run on a fixture that is only half prepared.
        if (HasFatalFailure() || IsSkipped()) return;
        configuraEstacao();
    }
};

// Follows one sale through the whole path, from the device's answer to the sale, closing, items
// and attempt rows, then to the file on disk and the messages shown. The other tests check only
// what differs from this one.
TEST_F(EmissaoSAT, VendaDeBalcaoRecebeOCupomEmTodasAsColunas) {
    VendaSAT v = vendaSimples(101);
    v.cpf = QStringLiteral("12345678909");
    // Each payment is means, amount and change. 5 + 14.99 makes the sale's 19.99, and the change
    // of 0.01 is stated apart, not taken from the amount.
    v.pagamentos = {{2, QStringLiteral("5"), QStringLiteral("0")}, {1, QStringLiteral("14.99"), QStringLiteral("0.01")}};
    fecha(v);
    ASSERT_EQ(erroDe([&] { sat->doAutorizaCupom(101); }), QString());

    const QString chave = valor(QStringLiteral("SELECT ven_038 FROM venda WHERE ven_001 = 101")).toString();
    EXPECT_EQ(chave.size(), 44) << chave.toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT tipofiscal FROM venda WHERE ven_001 = 101")).toString(), QStringLiteral("SAT"));
    EXPECT_EQ(valor(QStringLiteral("SELECT cupom_sat FROM venda WHERE ven_001 = 101")).toInt(), sat->ZOReSAT().CFe().ide.nCFe);
    // Keeps the comparison above from passing with a zero on both sides, which is what a missing
    // number would read as.
    EXPECT_GT(sat->ZOReSAT().CFe().ide.nCFe, 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT pdv_codigo FROM venda WHERE ven_001 = 101")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT crt_codigo FROM venda WHERE ven_001 = 101")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT numero_serie_sat FROM venda WHERE ven_001 = 101")).toString(), QString());
    // The device's total is the sale's, to the cent, with 9.99 and half of 20.00.
    EXPECT_EQ(valor(QStringLiteral("SELECT valor_fiscal = ven_009 FROM venda WHERE ven_001 = 101")).toBool(), true);
    // The comparison in SQL would accept two equal wrong amounts, so the figure itself is fixed as
    // well: 9.99 + 0.5 x 20.00 = 19.99.
    EXPECT_EQ(valor(QStringLiteral("SELECT valor_fiscal FROM venda WHERE ven_001 = 101")).toDouble(), 19.99);
    const QString xml = valor(QStringLiteral("SELECT xml FROM venda WHERE ven_001 = 101")).toString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<vCFe>19.99</vCFe>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<CPF>12345678909</CPF>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<vTroco>0.01</vTroco>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<Signature")));
    // The session number kept with the sale is the one the device received, which the simulator
    // records at index 1 of the call. It is the number by which the device can be asked about this
    // sale later.
    const int sessao = valor(QStringLiteral("SELECT ven_033 FROM venda WHERE ven_001 = 101")).toInt();
    EXPECT_EQ(sessao, sim->UltimaChamada(QStringLiteral("EnviarDadosVenda")).value(1).toInt());
    EXPECT_EQ(valor(QStringLiteral("SELECT ven_037::date = CURRENT_DATE FROM venda WHERE ven_001 = 101")).toBool(), true);

    // The mark of an authorised closing. The refusal test relies on the same number and expects to
    // find no row with it.
    EXPECT_EQ(conta(QStringLiteral("SELECT ven_satstatus FROM encerravenda WHERE enc_001 = 101")), 23);
    // Card first (credit is the 3rd means), then cash (the 1st).
    EXPECT_EQ(conta(QStringLiteral("SELECT sfi_codigo FROM encerravendaitem WHERE enc_001 = 101 AND ite_001 = 1")), 3);
    EXPECT_EQ(conta(QStringLiteral("SELECT sfi_codigo FROM encerravendaitem WHERE enc_001 = 101 AND ite_001 = 2")), 1);
    EXPECT_TRUE(xml.contains(QStringLiteral("<cAdmC>999</cAdmC>")));

    // Simples Nacional: CSOSN 102 and the item's codes as the coupon carries them.
    EXPECT_EQ(conta(QStringLiteral("SELECT cso_codigo FROM vendaitem WHERE ven_001 = 101 AND ite_001 = 1")), 102);
    EXPECT_EQ(valor(QStringLiteral("SELECT cfop_consumidor FROM vendaitem WHERE ven_001 = 101 AND ite_001 = 2")).toString(),
              QStringLiteral("5102"));
    EXPECT_EQ(conta(QStringLiteral("SELECT pis_codigo_saida FROM vendaitem WHERE ven_001 = 101 AND ite_001 = 2")), 1);

    // The engine kept the answer under CFeVenda/<year>/<month>/ first.
    const QString mes = QDate::currentDate().toString(QStringLiteral("yyyy/MM/"));
    // The whole list is compared, so a second file anywhere below CFeVenda would fail. The column
    // holds the bare key of 44 characters; the "CFe" prefix belongs to the file name.
    EXPECT_EQ(arquivos(ConstSAT::ValoresSAT().PastaCFeVenda), QStringList{mes + QStringLiteral("CFe") + chave + QStringLiteral(".xml")});
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM sat_tentativa WHERE ven_001 = 101 AND situacao = 'AUTORIZADA'")), 1);

    // The exact sequence matters: the device is checked before the coupon is filled in, and the
    // sale's rows are updated after the sending. FECHA comes last, when everything has been
    // recorded.
    EXPECT_EQ(sat->Status, (QStringList{
                               QStringLiteral("PRODUÇÃO|Configurando Comunicação ..."),
                               QStringLiteral("PRODUÇÃO|Verificando Status do Aparelho SAT ..."),
                               QStringLiteral("PRODUÇÃO|Preenchendo Cabeçalho do Cupom Fiscal ..."),
                               QStringLiteral("PRODUÇÃO|Preenchendo Itens do Cupom Fiscal ..."),
                               QStringLiteral("PRODUÇÃO|Preenchendo Formas de Pagamento do Cupom Fiscal ..."),
                               QStringLiteral("PRODUÇÃO|Preenchendo Rodapé do Cupom Fiscal ..."),
                               QStringLiteral("PRODUÇÃO|Enviando Cupom Fiscal ..."),
                               QStringLiteral("PRODUÇÃO|Atualizando Dados da Venda ..."),
                               QStringLiteral("PRODUÇÃO|Atualizando Formas de Pagamento ..."),
                               QStringLiteral("PRODUÇÃO|Atualizando Tributação dos Produtos ..."),
                               QStringLiteral("PRODUÇÃO|Cupom Fiscal Emitido com sucesso ..."),
                               QStringLiteral("FECHA"),
                           }));
    EXPECT_EQ(vendasNoAparelho(), 1);
}

TEST_F(EmissaoSAT, RegimeNormalGuardaAliquotasComoOCupomAsLeva) {
    // The regime is changed on both sides, in the company's data and in the device's state, so
    // that the coupon and the device that signs it agree.
    sat->Empresa.CRT = 3;
    // The state is read, changed in one entry and written back whole, so that the device keeps its
    // other values.
    QMap<QString, QString> estado = sim->Estado();
    estado[QStringLiteral("cregtrib")] = QStringLiteral("3");
    sim->GravarEstado(estado);
    fecha(vendaSimples(102));
    ASSERT_EQ(erroDe([&] { sat->doAutorizaCupom(102); }), QString());
    // The column does not repeat the company's CRT: regime 3 is stored as 0, while the CRT 1 of
    // the counter sale is stored as 1.
    EXPECT_EQ(conta(QStringLiteral("SELECT crt_codigo FROM venda WHERE ven_001 = 102")), 0);
    // The units differ between columns: ICMS is kept as a percentage, 18.0, but PIS and COFINS as
    // fractions, 0.0165 for 1.65% and 0.076 for 7.6%. The ICMS value is rounded to the cent: 9.99
    // x 0.18 = 1.7982, kept as 1.80.
    EXPECT_EQ(valor(QStringLiteral("SELECT icms_perc FROM vendaitem WHERE ven_001 = 102 AND ite_001 = 1")).toDouble(), 18.0);
    EXPECT_EQ(valor(QStringLiteral("SELECT pis_perc FROM vendaitem WHERE ven_001 = 102 AND ite_001 = 1")).toDouble(), 0.0165);
    EXPECT_EQ(valor(QStringLiteral("SELECT cofins_perc FROM vendaitem WHERE ven_001 = 102 AND ite_001 = 1")).toDouble(), 0.076);
    // 18% of 9.99, as the device computed it.
    EXPECT_EQ(valor(QStringLiteral("SELECT icms_valor FROM vendaitem WHERE ven_001 = 102 AND ite_001 = 1")).toDouble(), 1.80);
    // CSOSN belongs to the Simples Nacional, so in the normal regime its column holds 0 instead of
    // the 102 of the counter sale.
    EXPECT_EQ(conta(QStringLiteral("SELECT cso_codigo FROM vendaitem WHERE ven_001 = 102 AND ite_001 = 1")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT cst_consumidor FROM vendaitem WHERE ven_001 = 102 AND ite_001 = 1")), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT valor_fiscal = ven_009 FROM venda WHERE ven_001 = 102")).toBool(), true);
}

TEST_F(EmissaoSAT, TotaisDoAparelhoIguaisAosDaVendaEmCadaCenario) {
    // Each scenario starts from vendaSimples, worth 19.99, and ajuste changes only what the
    // scenario is about. It has to restate the payments whenever the total changes.
    struct Caso {
        const char* nome;
        std::function<void(VendaSAT&)> ajuste;
        double reduzido;  // what the coupon leaves out of ven_009 (the marketplace's fee)
    };
    const Caso casos[] = {
        {"dinheiro com troco", [](VendaSAT& v) { v.pagamentos = {{1, QStringLiteral("19.99"), QStringLiteral("30.01")}}; }, 0},
        {"desconto e acréscimo no fechamento",
         [](VendaSAT& v) {
             // 19.99 - 2 + 5 = 22.99, the amount paid below.
             v.desconto = QStringLiteral("2");
             v.acrescimo = QStringLiteral("5");
             v.pagamentos = {{3, QStringLiteral("22.99"), QStringLiteral("0")}};
         },
         0},
        {"desconto e acréscimo do item",
         [](VendaSAT& v) {
             // The line's total already includes its own discount and surcharge: 2 x 7.50 - 1 +
             // 0.50 = 14.50. Added to 19.99, it gives the 34.49 paid.
             v.linhas.push_back({3, QStringLiteral("2"), QStringLiteral("7.50"), QStringLiteral("14.50"), QStringLiteral("1"),
                                 QStringLiteral("0.50")});
             v.pagamentos = {{1, QStringLiteral("34.49"), QStringLiteral("0")}};
         },
         0},
        {"entrega do iFood com taxa",
         [](VendaSAT& v) {
             // These three fields describe a delivery carried out by iFood. The customer pays
             // 19.99 + 6 = 25.99, but the coupon declares 19.99, hence the 6 expected as the
             // difference.
             v.canal = QStringLiteral("D");
             v.logistica = QStringLiteral("IFOOD");
             v.tipoRetirada = QStringLiteral("DELIVERY");
             v.acrescimo = QStringLiteral("6");
             v.pagamentos = {{4, QStringLiteral("25.99"), QStringLiteral("0")}};
         },
         6},
        {"preço de três casas", [](VendaSAT& v) {
             // 3 x 3.3333 = 9.9999, while the sale charged 10. The coupon must reach the total
             // charged and not lose the cent to the unit price.
             v.linhas = {{1, QStringLiteral("3"), QStringLiteral("3.3333"), QStringLiteral("10")}};
             v.pagamentos = {{1, QStringLiteral("10"), QStringLiteral("0")}};
         }, 0},
    };
    int id = 200;
    for (const Caso& c : casos) {
        // Names the scenario in any failure below. It matters because the sale's number alone does
        // not tell which adjustment was at work.
        SCOPED_TRACE(c.nome);
        VendaSAT v = vendaSimples(++id);
        c.ajuste(v);
        fecha(v);
        ASSERT_EQ(erroDe([&] { sat->doAutorizaCupom(id); }), QString());
        // The subtraction is done by the database. The tolerance only absorbs the conversion to
        // double and is far below a cent.
        EXPECT_NEAR(valor(QStringLiteral("SELECT ven_009 - valor_fiscal FROM venda WHERE ven_001 = %1").arg(id)).toDouble(),
                    c.reduzido, 1e-9);
    }
    // One coupon for each scenario: none was sent twice on the way.
    EXPECT_EQ(vendasNoAparelho(), 5);
}

// An iFood delivery with the fee left to iFood: the coupon declares the items less the
// closing's discount, what the customer paid for the sale, never a negative surcharge.
TEST_F(EmissaoSAT, EntregaDoIFoodComDescontoDeclaraOQueOClientePagouPelaVenda) {
    // The amounts are texts, so that they reach the sale and the search in the XML exactly as
    // written, with no conversion in between.
    struct Caso {
        const char* nome;
        const char* desconto;
        const char* taxa;       // the delivery fee, the closing's surcharge
        const char* adicional;  // the sale's extra fee, which stays
        const char* pago;       // what the customer paid iFood: items - discount + fee + extra
        const char* vCFe;       // by hand: 19,99 - discount + extra
    };
    // First case: the customer pays 19.99 - 3 + 5 = 21.99 and the coupon declares 19.99 - 3 =
    // 16.99. In the second the discount exceeds the fee, where netting the two would give 5 - 8 =
    // -3 as a surcharge. In the last the extra 1.50 stays: 19.99 - 3 + 1.50 = 18.49.
    const Caso casos[] = {
        {"desconto menor que a taxa", "3", "5", "0", "21.99", "16.99"},
        {"desconto maior que a taxa", "8", "5", "0", "16.99", "11.99"},
        {"desconto igual à taxa", "5", "5", "0", "19.99", "14.99"},
        {"taxa adicional fica", "3", "5", "1.50", "23.49", "18.49"},
    };
    int id = 260;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        VendaSAT v = vendaSimples(++id);
        v.canal = QStringLiteral("D");
        v.logistica = QStringLiteral("IFOOD");
        v.tipoRetirada = QStringLiteral("DELIVERY");
        v.desconto = QString::fromLatin1(c.desconto);
        v.acrescimo = QString::fromLatin1(c.taxa);
        v.taxaAdicional = QString::fromLatin1(c.adicional);
        v.pagamentos = {{1, QString::fromLatin1(c.pago), QStringLiteral("0")}};
        fecha(v);
        ASSERT_EQ(erroDe([&] { sat->doAutorizaCupom(id); }), QString());
        const QString xml = valor(QStringLiteral("SELECT xml FROM venda WHERE ven_001 = %1").arg(id)).toString();
        EXPECT_TRUE(xml.contains(QStringLiteral("<vCFe>%1</vCFe>").arg(QLatin1String(c.vCFe)))) << xml.toStdString();
        EXPECT_FALSE(xml.contains(QStringLiteral("<vAcresSubtot>-"))) << xml.toStdString();
        // Compared in whole cents: an amount such as 16.99 has no exact double, and multiplied by
        // 100 it may fall just short of 1699, which qRound64 puts right.
        EXPECT_EQ(valor(QStringLiteral("SELECT round(valor_fiscal * 100) FROM venda WHERE ven_001 = %1").arg(id)).toLongLong(),
                  qRound64(QString::fromLatin1(c.vCFe).toDouble() * 100));
    }
}

// The money cases of tests/support/CasosDinheiro.h carried to the CF-e: each case's sale as
// its closing leaves it (without charges, with its surcharge, with its surcharge and the
// table's service fee in the closing's surcharge), paid in cash to the cent. The device's
// vCFe, the sale's fiscal value and the items' vProd - vDesc + vOutro less the closing's
// discount plus its surcharge are what the sale was paid, stated by hand.
TEST_F(EmissaoSAT, CasosDeDinheiroDeclaramOQueAVendaCobrou) {
    for (int p : {kXBurger, kRefrigerante, kXSalada, kSuco, kAgua, kCalabresa, kMussarela, kPortuguesa, kMarguerita}) produto(p);
    // Amounts are compared as whole cents, so that sums stay exact: "19.99" becomes 1999. The
    // rounding is needed because the product of the double may not be whole.
    const auto centavos = [](const QString& t) { return qRound64(t.toDouble() * 100); };
    // The way back, with two decimals and a point whatever the locale: 1999 becomes "19.99".
    const auto reais = [](qint64 c) { return QString::number(double(c) / 100, 'f', 2); };
    // Adds up each occurrence of one tag in a stretch of XML, in cents, and gives 0 when the tag
    // is absent. The tag is matched with its brackets, so vDesc does not also take in vDescSubtot.
    const auto soma = [&](const QString& trecho, const char* tag) {
        qint64 s = 0;
        const QRegularExpression re(QStringLiteral("<%1>([0-9.]+)</%1>").arg(QLatin1String(tag)));
        for (auto it = re.globalMatch(trecho); it.hasNext();) s += centavos(it.next().captured(1));
        return s;
    };
    // The ways of closing the same case. The service fee appears only together with the surcharge,
    // since both go into the one surcharge field of the sale.
    const struct {
        const char* nome;
        bool acrescimo, taxa;
    } fechamentos[] = {{"sem encargos", false, false}, {"com acréscimo", true, false}, {"com acréscimo e taxa", true, true}};
    int id = 400;
    // Each pair of case and closing is a sale of its own, with the next number from 401 on,
    // because a sale that already has its coupon would be refused.
    for (const TCasoDinheiro& c : CasosDinheiro()) {
        for (const auto& f : fechamentos) {
            SCOPED_TRACE(std::string(c.nome) + " / " + f.nome);
            // The expected amount comes from the case, not from the sale's rows or the XML, so an
            // error shared by those two would still show.
            const qint64 pago = CobradoCaso(c, f.acrescimo, f.taxa);
            VendaSAT v;
            v.id = ++id;
            v.desconto = reais(Centavos(c.desconto));
            v.acrescimo = reais((f.acrescimo ? Centavos(c.acrescimo) : 0) + (f.taxa ? Centavos(c.taxa) : 0));
            // Quantities keep four decimals and money two. Cutting a fractional quantity to two
            // decimals would change the item's product.
            for (const TLinhaGravadaCaso& l : LinhasGravadas(c))
                v.linhas.push_back({l.produto, QString::number(l.quantidade, 'f', 4), QString::number(l.unitario, 'f', 2),
                                    QString::number(l.total, 'f', 2), QString::number(l.desconto, 'f', 2)});
            v.pagamentos = {{1, reais(pago), QStringLiteral("0")}};
            fecha(v);
            ASSERT_EQ(erroDe([&] { sat->doAutorizaCupom(id); }), QString());
            const QString xml = valor(QStringLiteral("SELECT xml FROM venda WHERE ven_001 = %1").arg(id)).toString();
            const QRegularExpressionMatch vCFe = QRegularExpression(QStringLiteral("<vCFe>([0-9.]+)</vCFe>")).match(xml);
            // Without a match the captured text would be empty and read as 0, hiding the real
            // cause. The test stops and prints the XML instead.
            ASSERT_TRUE(vCFe.hasMatch()) << xml.toStdString();
            EXPECT_EQ(centavos(vCFe.captured(1)), pago) << "vCFe";
            EXPECT_EQ(valor(QStringLiteral("SELECT round(valor_fiscal * 100) FROM venda WHERE ven_001 = %1").arg(id)).toLongLong(),
                      pago);
            // Cut at the totals group, because vProd, vDesc and vOutro appear there again as sums.
            // Adding them over the whole XML would count each item twice.
            const QString itens = xml.left(xml.indexOf(QStringLiteral("<total")));
            const QString total = xml.mid(xml.indexOf(QStringLiteral("<total")));
            // Rebuilds the total from its parts. With items of 9.99 and 10.00, a closing discount
            // of 2 and a surcharge of 5: 1999 - 0 + 0 - 200 + 500 = 2299 cents.
            const qint64 declarado = soma(itens, "vProd") - soma(itens, "vDesc") + soma(itens, "vOutro") -
                                     soma(total, "vDescSubtot") + soma(total, "vAcresSubtot");
            EXPECT_EQ(declarado, pago) << "items - closing discount + closing surcharge";
            EXPECT_TRUE(xml.contains(QStringLiteral("<vTroco>0.00</vTroco>"))) << "paid to the cent, no change";
        }
    }
}

// The device answers, but with a refusal. The failure must leave its traces in the log folder and
// in the attempt, with nothing in the sale, so that the same sale can go again.
TEST_F(EmissaoSAT, RecusaDoAparelhoDeixaAVendaComoEstavaEGravaOsLogs) {
    fecha(vendaSimples(110));
    sim->Roteiro({{QStringLiteral("ocupado"), QStringLiteral("1")}});
    const QString erro = erroDe([&] { sat->doAutorizaCupom(110); });
    // The start of the message is fixed: the step that failed, then the device's code and text.
    // What follows "Detalhes" is left out of the comparison.
    EXPECT_TRUE(erro.startsWith(QStringLiteral("[ENVIO DA AUTORIZAÇÃO DO CUPOM SAT]: \r\n[6098] SAT em processamento. Tente "
                                               "novamente.\r\nDetalhes: ")))
        << erro.toStdString();
    // One expression for the three columns: a single one filled in would already make the sale
    // look partly authorised.
    EXPECT_EQ(valor(QStringLiteral("SELECT ven_038 IS NULL AND xml IS NULL AND tipofiscal IS NULL FROM venda WHERE ven_001 = 110")).toBool(), true);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM encerravenda WHERE ven_satstatus = 23")), 0);
    const QDir log(Paths::InProgramFolder(QStringLiteral("Log")));
    EXPECT_TRUE(log.exists(QStringLiteral("110")));
    EXPECT_TRUE(log.exists(QStringLiteral("NOVO_XML.xml")));
    // The name has a variable part, so it is looked up by pattern. The count that follows must be
    // fatal, since first() needs an entry.
    const QStringList autorizacao = log.entryList({QStringLiteral("Autorizacao-SAT_*.txt")});
    ASSERT_EQ(autorizacao.size(), 1);
    QFile f(log.filePath(autorizacao.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(QStringLiteral("[6098]")));
    // The window stays for the caller to close.
    EXPECT_FALSE(sat->Status.contains(QStringLiteral("FECHA")));
    // A refusal is a definite answer, so the attempt is closed as RECUSADA. It does not stay
    // ABERTA, the state that makes a new attempt ask the device what became of the earlier one.
    EXPECT_EQ(valor(QStringLiteral("SELECT situacao FROM sat_tentativa WHERE ven_001 = 110")).toString(), QStringLiteral("RECUSADA"));

    // A refused sale may go again, and is signed once.
    sim->Roteiro({});
    ASSERT_EQ(erroDe([&] { sat->doAutorizaCupom(110); }), QString());
    // Two sendings and one coupon: the refused one had signed nothing.
    EXPECT_EQ(vendasNoAparelho(), 1);
}

TEST_F(EmissaoSAT, VendaQueJaTemCupomNaoVaiAoAparelho) {
    fecha(vendaSimples(111));
    ASSERT_EQ(erroDe([&] { sat->doAutorizaCupom(111); }), QString());
    // The number of calls so far. The second authorisation must fail before any call to the
    // device, the status check included, so the count may not move.
    const int chamadas = sim->Chamadas().size();
    EXPECT_EQ(erroDe([&] { sat->doAutorizaCupom(111); }),
              QStringLiteral("A Venda 111 já possui Cupom Fiscal SAT: um segundo cupom não será emitido."));
    EXPECT_EQ(sim->Chamadas().size(), chamadas);
    EXPECT_TRUE(sat->doVendaJaPossuiCupom(111));
    // A sale that does not exist has no coupon; the question is answered with false, not with an
    // exception.
    EXPECT_FALSE(sat->doVendaJaPossuiCupom(999));
}

// The hardest case for the never-twice rule: the device signs the sale and then hangs, so the
// program sees an error although a coupon exists. The new attempt has to find that coupon and not
// send the sale again.
TEST_F(EmissaoSAT, AparelhoQueTravaDepoisDeAceitarTemOCupomGravadoNaNovaTentativa) {
    escreveConfigIni(1);
    fecha(vendaSimples(120));
    sim->Roteiro({{QStringLiteral("travar_apos_venda"), QStringLiteral("1")}});
    EXPECT_NE(erroDe([&] { sat->doAutorizaCupom(120); }), QString());
    EXPECT_EQ(vendasNoAparelho(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT ven_038 IS NULL FROM venda WHERE ven_001 = 120")).toBool(), true);
    // No answer is not a refusal, so the attempt stays open. Its session number is already in the
    // table at this point, which is what makes the question to the device possible later.
    EXPECT_EQ(valor(QStringLiteral("SELECT situacao FROM sat_tentativa WHERE ven_001 = 120")).toString(), QStringLiteral("ABERTA"));
    const int sessao = valor(QStringLiteral("SELECT sessao FROM sat_tentativa WHERE ven_001 = 120")).toInt();

    sim->Roteiro({});
    escreveConfigIni();
    // Emptied so that the messages examined below belong to the second attempt alone; the first
    // one had already announced a sending.
    sat->Status.clear();
    ASSERT_EQ(erroDe([&] { sat->doAutorizaCupom(120); }), QString());
    EXPECT_EQ(vendasNoAparelho(), 1);
    // Index 3 holds the session being asked about, as opposed to the query's own number at index
    // 1. It must be the session saved by the lost attempt.
    EXPECT_EQ(sim->UltimaChamada(QStringLiteral("ConsultarNumeroSessao")).value(3).toInt(), sessao);
    // The sale keeps the session in which the coupon was signed, not that of the query which
    // recovered it.
    EXPECT_EQ(valor(QStringLiteral("SELECT ven_033 FROM venda WHERE ven_001 = 120")).toInt(), sessao);
    EXPECT_EQ(valor(QStringLiteral("SELECT ven_038 FROM venda WHERE ven_001 = 120")).toString(), sim->Estado().value(QStringLiteral("ultima_chave")));
    EXPECT_EQ(valor(QStringLiteral("SELECT situacao FROM sat_tentativa WHERE ven_001 = 120")).toString(), QStringLiteral("AUTORIZADA"));
    // The recovery skips the sending and joins the normal path at the recording of the sale. The
    // device's count of one coupon, checked above, says the same from the other side.
    EXPECT_FALSE(sat->Status.contains(QStringLiteral("PRODUÇÃO|Enviando Cupom Fiscal ...")));
    EXPECT_TRUE(sat->Status.contains(QStringLiteral("PRODUÇÃO|Atualizando Dados da Venda ...")));
}

// Sets up the gap between the device's signature and the database: the coupon exists, the sale
// does not know of it. The tests built on it differ in what the device can still tell about the
// session.
class MorteAntesDaGravacao : public EmissaoSAT {
protected:
    // The station dies after the device's answer was kept, before the sale's rows: nothing of
    // the sale is written, the attempt stays open, the next module starts from there.
    void morre(int venda) {
        fecha(vendaSimples(venda));
        // The exception is thrown at the last point before the sale's rows are written, so it
        // stands for the station's loss of power without ending the test's process.
        sat->OnAntesGravarAutorizacao = [] { throw Exception(QStringLiteral("estação desligada")); };
        EXPECT_EQ(erroDe([&] { sat->doAutorizaCupom(venda); }), QStringLiteral("estação desligada"));
        EXPECT_EQ(valor(QStringLiteral("SELECT ven_038 IS NULL FROM venda WHERE ven_001 = %1").arg(venda)).toBool(), true);
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM sat_tentativa WHERE situacao = 'ABERTA'")), 1);
        EXPECT_EQ(vendasNoAparelho(), 1);
        // Destroyed before the new one is built: a plain assignment would create the second module
        // while the first was still alive. The hook that throws goes away with the old module.
        sat.reset();
        sat = std::make_unique<TdmSATTeste>();
        // The company's data lives in the module, so the new one needs it again before it can
        // authorise anything.
        sat->Empresa.CNPJ = QStringLiteral("11222333000181");
        sat->Empresa.InscricaoEstadual = QStringLiteral("111111111111");
        sat->Empresa.CRT = 1;
    }
};

TEST_F(MorteAntesDaGravacao, NovaTentativaGravaOCupomQueOAparelhoGuardou) {
    morre(130);
    ASSERT_EQ(erroDe([&] { sat->doAutorizaCupom(130); }), QString());
    EXPECT_EQ(vendasNoAparelho(), 1);
    // The key equals the last one the device produced. With the count still at one, the coupon
    // recorded is the one signed before the station died.
    EXPECT_EQ(valor(QStringLiteral("SELECT ven_038 FROM venda WHERE ven_001 = 130")).toString(), sim->Estado().value(QStringLiteral("ultima_chave")));
    EXPECT_EQ(conta(QStringLiteral("SELECT ven_satstatus FROM encerravenda WHERE enc_001 = 130")), 23);
}

TEST_F(MorteAntesDaGravacao, OLoginDaEstacaoResolveSeusEnviosEmAberto) {
    morre(131);
    // No sale number is given: the module finds the open attempts by itself. The empty list means
    // that none was left to report.
    EXPECT_EQ(sat->doResolveTentativasPendentes(), QStringList());
    EXPECT_EQ(vendasNoAparelho(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT valor_fiscal = ven_009 FROM venda WHERE ven_001 = 131")).toBool(), true);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM sat_tentativa WHERE situacao = 'ABERTA'")), 0);
}

TEST_F(MorteAntesDaGravacao, SessaoEsquecidaVemDaUltimaSessaoFiscal) {
    morre(132);
    // The device no longer recognises the session asked about, though it still has its last fiscal
    // session. That second query must bring the coupon back, so the sale is not sent again.
    sim->Roteiro({{QStringLiteral("sessoes_desconhecidas"), QStringLiteral("1")}});
    ASSERT_EQ(erroDe([&] { sat->doAutorizaCupom(132); }), QString());
    EXPECT_EQ(vendasNoAparelho(), 1);
    // An empty list would mean that the call was not made. This proves that the coupon came by the
    // second way and not by the first.
    EXPECT_FALSE(sim->UltimaChamada(QStringLiteral("ConsultarUltimaSessaoFiscal")).isEmpty());
    EXPECT_EQ(valor(QStringLiteral("SELECT ven_038 FROM venda WHERE ven_001 = 132")).toString(), sim->Estado().value(QStringLiteral("ultima_chave")));
}

TEST_F(MorteAntesDaGravacao, SessaoDesconhecidaSemUltimaSessaoFiscalEnviaDeNovo) {
    morre(134);
    sim->Roteiro({{QStringLiteral("esquecer_sessoes"), QStringLiteral("1")}});
    // With the recorded sessions removed as well, neither query can find the coupon. Only then is
    // the sale sent again.
    QDir(sim->Pasta() + QStringLiteral("/sessoes")).removeRecursively();
    const QString erro = erroDe([&] { sat->doAutorizaCupom(134); });
    // The message has line breaks; they are replaced so that it prints on a single line when the
    // check fails.
    ASSERT_EQ(erro, QString()) << QString(erro).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char('|')).toStdString();
    // In order of creation: the first attempt is closed as DESCONHECIDA and a new row takes the
    // second sending. The old row is kept and not reused.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(situacao, ',' ORDER BY id) FROM sat_tentativa WHERE ven_001 = 134")).toString(),
              QStringLiteral("DESCONHECIDA,AUTORIZADA"));
    // The count includes the coupon signed before the station died as well as the one just sent.
    EXPECT_EQ(vendasNoAparelho(), 2);
}

// A device that gives no answer is different from one that answers that it does not know the
// session. The new attempt is refused, nothing is sent, and the old attempt stays open for a later
// try.
TEST_F(MorteAntesDaGravacao, AparelhoQueNaoRespondeRecusaANovaTentativa) {
    morre(133);
    sim->Roteiro({{QStringLiteral("cair"), QStringLiteral("1")}});
    const QString erro = erroDe([&] { sat->doAutorizaCupom(133); });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Aparelho SAT não encontrado no computador !"))) << erro.toStdString();
    sim->Roteiro({});
    EXPECT_EQ(vendasNoAparelho(), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM sat_tentativa WHERE situacao = 'ABERTA'")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT ven_038 IS NULL FROM venda WHERE ven_001 = 133")).toBool(), true);
}

// The cancellation has a key and an XML of its own, kept beside those of the sale, which stay as
// they were.
TEST_F(EmissaoSAT, CancelamentoGravaADevolucaoDoAparelho) {
    fecha(vendaSimples(140));
    ASSERT_EQ(erroDe([&] { sat->doAutorizaCupom(140); }), QString());
    sat->Status.clear();
    ASSERT_EQ(erroDe([&] { sat->doCancelaCupom(140); }), QString());
    const QString chave = valor(QStringLiteral("SELECT ven_034 FROM venda WHERE ven_001 = 140")).toString();
    EXPECT_FALSE(chave.isEmpty());
    EXPECT_NE(chave, valor(QStringLiteral("SELECT ven_038 FROM venda WHERE ven_001 = 140")).toString());
    // The cancelled key is accepted either as an element or as an attribute, so the check does not
    // depend on where the XML carries it.
    EXPECT_TRUE(valor(QStringLiteral("SELECT xml_cancelamento FROM venda WHERE ven_001 = 140")).toString().contains(QStringLiteral("<chCanc>")) ||
                valor(QStringLiteral("SELECT xml_cancelamento FROM venda WHERE ven_001 = 140")).toString().contains(QStringLiteral("chCanc=")));
    EXPECT_EQ(valor(QStringLiteral("SELECT xml_online FROM venda WHERE ven_001 = 140")).toBool(), false);
    EXPECT_EQ(sat->Status, (QStringList{QStringLiteral("PRODUÇÃO|Configurando Comunicação ..."),
                                        QStringLiteral("PRODUÇÃO|Verificando Status do Aparelho SAT ..."),
                                        QStringLiteral("PRODUÇÃO|Cancelando Cupom Fiscal ..."),
                                        QStringLiteral("PRODUÇÃO|Atualizando Dados da Venda ..."), QStringLiteral("FECHA")}));
    const QString mes = QDate::currentDate().toString(QStringLiteral("yyyy/MM/"));
    EXPECT_EQ(arquivos(ConstSAT::ValoresSAT().PastaCFeCanc).size(), 1);
    // value(0) gives an empty text when the list is empty, so a missing file fails the check
    // without an access out of range.
    EXPECT_TRUE(arquivos(ConstSAT::ValoresSAT().PastaCFeCanc).value(0).startsWith(mes + QStringLiteral("CANC_CFe")));

    // A second cancellation is refused from the sale's own record. The two step names pile up in
    // the message because the inner step's error is wrapped again by the outer one.
    EXPECT_EQ(erroDe([&] { sat->doCancelaCupom(140); }),
              QStringLiteral("[CANCELAMENTO CUPOM SAT]: \r\n[ENVIO DE CANCELAMENTO DO CUPOM SAT]: \r\nO Cupom Fiscal SAT da "
                             "Venda 140 já foi cancelado."));
    EXPECT_EQ(erroDe([&] { sat->doCancelaCupom(999); }),
              QStringLiteral("[CANCELAMENTO CUPOM SAT]: \r\n[ENVIO DE CANCELAMENTO DO CUPOM SAT]: \r\nVenda não encontrada !"));
}

TEST_F(EmissaoSAT, CarregadoresDeReimpressao) {
    fecha(vendaSimples(150));
    // Closed but not authorised: the sale without an XML that the failing loads below need.
    fecha(vendaSimples(151));
    ASSERT_EQ(erroDe([&] { sat->doAutorizaCupom(150); }), QString());
    const QString chave = valor(QStringLiteral("SELECT ven_038 FROM venda WHERE ven_001 = 150")).toString();
    // The engine still holds the coupon just authorised. Without clearing it, the key compared
    // below could be that leftover and not the one loaded from the database.
    sat->ZOReSAT().CFe().Clear();
    sat->doCarregaXmlImpressaoExtrato(150);
    EXPECT_EQ(sat->ZOReSAT().CFe().infCFe.ID, chave);
    EXPECT_EQ(dialogs.Requests().size(), 0);

    // The loader for printing reports its failure in a dialog and returns normally, so the caller
    // gets no exception. The two loaders tested further down throw instead.
    sat->doCarregaXmlImpressaoExtrato(151);
    ASSERT_EQ(dialogs.Requests().size(), 1);
    EXPECT_EQ(dialogs.Requests()[0].title, QStringLiteral("[Erro ao imprimir Venda 151]"));
    EXPECT_TRUE(dialogs.Requests()[0].text.startsWith(QStringLiteral("Não foi possível imprimir o Extrato do Cupom Fiscal !")));
    // The coupon of sale 150 was loaded a moment ago. It must be gone after the failed load, or
    // the receipt of another sale could be printed as that of 151.
    EXPECT_TRUE(sat->ZOReSAT().CFe().infCFe.ID.isEmpty());

    EXPECT_EQ(erroDe([&] { sat->doCarregaXmlVenda(151); }), QStringLiteral("Não foi possível encontrar o XML do Cupom Fiscal !"));
    // Sale 150 has its coupon but has not been cancelled yet, so the loader of the cancellation
    // must fail on its own account.
    EXPECT_EQ(erroDe([&] { sat->doCarregaXmlCancelamento(150); }),
              QStringLiteral("Não foi possível encontrar o XML de Cancelamento do Cupom Fiscal !"));
    ASSERT_EQ(erroDe([&] { sat->doCancelaCupom(150); }), QString());
    sat->ZOReSAT().CFe().Clear();
    sat->ZOReSAT().CFeCanc().Clear();
    // Loaded one after the other and compared afterwards: the two documents are held apart, so
    // loading the cancellation leaves the sale's coupon in place.
    ASSERT_EQ(erroDe([&] {
                  sat->doCarregaXmlVenda(150);
                  sat->doCarregaXmlCancelamento(150);
              }),
              QString());
    EXPECT_EQ(sat->ZOReSAT().CFe().infCFe.ID, chave);
    EXPECT_EQ(sat->ZOReSAT().CFeCanc().infCFe.ID, valor(QStringLiteral("SELECT ven_034 FROM venda WHERE ven_001 = 150")).toString());
}

}  // namespace
}  // namespace zunfo::test
