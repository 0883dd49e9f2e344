// A stored note filled into the invoice component: every group the system issues, checked in
// the generated, signed XML, which must pass the official schemas the program ships.
#include "NFeFixture.h"

#include "fiscal/base/uZOReXmlDocument.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "support/TestPKI.h"
#include "support_escrita.h"

#include <QDir>
#include <QFile>

namespace zunfo::test {
namespace {

using S = std::string;
// Converts to std::string so that a failed comparison prints readable text in the gtest report.
S s(const QString& q) { return q.toStdString(); }

// Fixture for the tests that fill a stored note into the invoice component of estacao. A test
// stores a note with nota, adds its lines with item, then either calls gera to obtain the XML or
// runs abre, ConfigurarNFe and PreencherNota itself when only the filled structure or the error
// text matters. Results are checked in the XML by path, in the structure returned by documento, or
// in both.
class Preenchimento : public NFeTest {
protected:
    // Refers to the component's own first note, not a copy. The tests call it again after each
    // fill and do not carry a reference from one fill to the next.
    TNFe& documento() { return estacao->ZOReNFe().NotasFiscais().Items(0).NFe(); }
};

TEST_F(Preenchimento, RegimeNormal) {
    const int id = nota([](QVariantMap& v) {
        v[QStringLiteral("observacao")] = QStringLiteral("Pedido 12|Entregar no balcão");
        v[QStringLiteral("vl_lei_transparencia")] = 3.21;
    });
    item(id, [](QVariantMap& r) { r[QStringLiteral("vl_imposto_transparencia")] = 1.11; });
    item(id, [](QVariantMap& r) {
        r[QStringLiteral("cst")] = QStringLiteral("060");
        r[QStringLiteral("gtin")] = QStringLiteral("12345678");
        r[QStringLiteral("icms_vbase")] = 0.0;
        r[QStringLiteral("icms_aliquota")] = 0.0;
        r[QStringLiteral("icms_vimposto")] = 0.0;
        r[QStringLiteral("cfop")] = 5405;
    });
    const QString xml = gera(id);
    ASSERT_FALSE(xml.isEmpty());
    confereSchema(xml, "normal");
    const testes::TXmlConsulta x(ZOReLibXml::TextoDocumento(xml.toUtf8()));
    // Read after gera. The number, the numeric code and the key are not constants of this test, so
    // their expected values come from the row. The numeric code is padded to eight digits because
    // cNF has a fixed width: 1234 would be expected as 00001234.
    const QVariantMap n = linha(id);
    struct {
        const char* caminho;
        QString esperado;
    } const campos[] = {
        {"//ide/cUF", QStringLiteral("41")},
        {"//ide/natOp", QStringLiteral("VENDA DE MERCADORIA")},
        {"//ide/mod", QStringLiteral("55")},
        {"//ide/serie", QStringLiteral("1")},
        {"//ide/nNF", n.value("numero").toString()},
        {"//ide/cNF", n.value("codigo_numerico").toString().rightJustified(8, QLatin1Char('0'))},
        {"//ide/tpNF", QStringLiteral("1")},
        {"//ide/idDest", QStringLiteral("1")},
        {"//ide/cMunFG", QStringLiteral("4106902")},
        {"//ide/tpImp", QStringLiteral("1")},
        {"//ide/tpEmis", QStringLiteral("1")},
        {"//ide/tpAmb", QStringLiteral("2")},
        {"//ide/finNFe", QStringLiteral("1")},
        {"//ide/indFinal", QStringLiteral("1")},
        {"//ide/indPres", QStringLiteral("1")},
        {"//emit/CNPJ", QString::fromLatin1(TestPKI::kCNPJ)},
        {"//emit/enderEmit/CEP", QStringLiteral("80010000")},
        {"//emit/CRT", QStringLiteral("3")},
        {"//dest/CPF", QStringLiteral("52998224725")},
        {"//dest/indIEDest", QStringLiteral("9")},
        {"//dest/enderDest/CEP", QStringLiteral("80010000")},
        {"//dest/enderDest/cMun", QStringLiteral("4106902")},
        {"//det[1]/prod/cEAN", QStringLiteral("7891000315507")},
        {"//det[2]/prod/cEAN", QStringLiteral("SEM GTIN")},
        {"//det[1]/prod/uTrib", QStringLiteral("UN")},
        {"//det[1]/imposto/vTotTrib", QStringLiteral("1.11")},
        {"//det[1]/imposto/ICMS/ICMS00/vBC", QStringLiteral("10.00")},
        {"//det[1]/imposto/ICMS/ICMS00/pICMS", QStringLiteral("18.0000")},
        {"//det[1]/imposto/ICMS/ICMS00/vICMS", QStringLiteral("1.80")},
        {"//det[2]/imposto/ICMS/ICMS60/orig", QStringLiteral("0")},
        {"//det[1]/imposto/PIS/PISAliq/vPIS", QStringLiteral("0.17")},
        {"//det[1]/imposto/COFINS/COFINSAliq/vCOFINS", QStringLiteral("0.76")},
        {"//total/ICMSTot/vBC", QStringLiteral("10.00")},
        {"//total/ICMSTot/vICMS", QStringLiteral("1.80")},
        {"//total/ICMSTot/vProd", QStringLiteral("20.00")},
        {"//total/ICMSTot/vNF", QStringLiteral("20.00")},
        {"//total/ICMSTot/vTotTrib", QStringLiteral("3.21")},
        {"//transp/modFrete", QStringLiteral("9")},
        {"//pag/detPag/tPag", QStringLiteral("01")},
        {"//pag/detPag/vPag", QStringLiteral("20.00")},
        {"//infAdic/infCpl", QStringLiteral("Pedido 12|Entregar no balcao")}  // the writer drops accents,
    };
    // EXPECT rather than ASSERT, so one run reports each path that differs, and the path is
    // printed to tell which entry failed.
    for (const auto& c : campos) EXPECT_EQ(s(x.Texto(c.caminho)), s(c.esperado)) << c.caminho;
    // The version of the program and the stored key's numbers.
    EXPECT_TRUE(x.Texto("//ide/verProc").startsWith(QStringLiteral("ZUNFO v")));
    // No coupon or origin key was attached to this note, so the group of referenced documents must
    // be absent rather than empty.
    EXPECT_FALSE(x.Existe("//ide/NFref"));
    // A final consumer gets no retained-ST values (the tags the rejection 938 asks for stay zero).
    EXPECT_EQ(s(x.Texto("//det[2]/imposto/ICMS/ICMS60/vBCSTRet")), "0.00");
    // The component and the database must agree on the key: a later query of the note uses the
    // stored one, which has to name the document that was signed.
    EXPECT_EQ(s(estacao->ZOReNFe().NotasFiscais().Items(0).NumID()), s(n.value("chave_acesso").toString()));
}

// Under the Simples regime the cst column holds a CSOSN code. Code 900 writes its ICMS and credit
// values, while 102 writes the code without them.
TEST_F(Preenchimento, SimplesNacional) {
    // The tax regime comes from the company data of the station, not from the note row, so it has
    // to be set before the fill.
    estacao->Empresa.CRT = 1;
    const int id = nota();
    // The credit is 2.5% of the 10.00 base, which gives 0.25. The ICMS base and value are left at
    // the fixture's defaults, seen below as 10.00 and 1.80.
    item(id, [](QVariantMap& r) {
        r[QStringLiteral("cst")] = QStringLiteral("900");
        r[QStringLiteral("sn_aliqcredito")] = 2.5;
        r[QStringLiteral("sn_vcredito")] = 0.25;
        r[QStringLiteral("pis_cst")] = QStringLiteral("49");
        r[QStringLiteral("cofins_cst")] = QStringLiteral("49");
    });
    // This line keeps the same default ICMS as the first one, so the zeros checked in the
    // structure below show that the fill drops stored values for code 102, not that there were
    // none.
    item(id, [](QVariantMap& r) {
        r[QStringLiteral("cst")] = QStringLiteral("102");
        r[QStringLiteral("pis_cst")] = QStringLiteral("49");
        r[QStringLiteral("cofins_cst")] = QStringLiteral("49");
    });
    TestDatabase::Exec(QStringLiteral("UPDATE nfe SET vl_base_icms = 0, vl_icms = 0, vl_pis = 0, vl_cofins = 0"));
    const QString xml = gera(id);
    ASSERT_FALSE(xml.isEmpty());
    confereSchema(xml, "simples");
    const testes::TXmlConsulta x(ZOReLibXml::TextoDocumento(xml.toUtf8()));
    EXPECT_EQ(s(x.Texto("//emit/CRT")), "1");
    EXPECT_EQ(s(x.Texto("//det[1]/imposto/ICMS/ICMSSN900/CSOSN")), "900");
    EXPECT_EQ(s(x.Texto("//det[1]/imposto/ICMS/ICMSSN900/vBC")), "10.00");
    EXPECT_EQ(s(x.Texto("//det[1]/imposto/ICMS/ICMSSN900/vICMS")), "1.80");
    EXPECT_EQ(s(x.Texto("//det[1]/imposto/ICMS/ICMSSN900/pCredSN")), "2.5000");
    EXPECT_EQ(s(x.Texto("//det[1]/imposto/ICMS/ICMSSN900/vCredICMSSN")), "0.25");
    EXPECT_EQ(s(x.Texto("//det[2]/imposto/ICMS/ICMSSN102/CSOSN")), "102");
    // The stored PIS and COFINS of a Simples item are not written.
    const TImposto& imp = documento().Det.Items(1).Imposto;
    // Checked in the structure because the ICMSSN102 group has no tag for the ICMS value, so the
    // XML alone could not show a value left behind. A default Currency is zero.
    EXPECT_EQ(imp.ICMS.vICMS, Currency());
    EXPECT_EQ(imp.PIS.vPIS, Currency());
    EXPECT_EQ(imp.COFINS.vCOFINS, Currency());
    EXPECT_EQ(s(x.Texto("//total/ICMSTot/vBC")), "0.00");
    EXPECT_EQ(s(x.Texto("//total/ICMSTot/vPIS")), "0.00");
}

// A fuel product sold in one unit and taxed in another: the fill has to convert quantity and unit
// price and add the fuel group.
TEST_F(Preenchimento, CombustivelComUnidadeTributavel) {
    // These product columns feed the fuel group and the taxable unit. The factor 0.5 is the
    // taxable quantity in each unit sold, and unit 2 is expected to appear as "L".
    produto(2, QStringLiteral("COMB"), QStringLiteral("codigo_anp = '320102001', descricao_anp = 'GASOLINA C COMUM', "
                                                      "und_tributavel = 2, quantidade_tributavel = 0.5, icms_partida = 0"));
    // The recipient's state is set explicitly because UFcons, the state of consumption, is
    // expected to show it.
    const int id = nota([](QVariantMap& v) { v[QStringLiteral("uf_destinatario")] = QStringLiteral("PR"); });
    item(id, [](QVariantMap& r) {
        r[QStringLiteral("cod_produto")] = QStringLiteral("COMB");
        r[QStringLiteral("ncm")] = QStringLiteral("27101259");
        r[QStringLiteral("cfop")] = 5656;
        r[QStringLiteral("quantidade")] = 2.0;
        r[QStringLiteral("vl_unitario")] = 6.0;
        r[QStringLiteral("sub_total")] = 12.0;
        r[QStringLiteral("vl_total")] = 12.0;
        // CST 61 marks fuel whose single-phase ICMS was collected earlier, so the line's own base,
        // rate and value are zero.
        r[QStringLiteral("cst")] = QStringLiteral("61");
        r[QStringLiteral("icms_vbase")] = 0.0;
        r[QStringLiteral("icms_aliquota")] = 0.0;
        r[QStringLiteral("icms_vimposto")] = 0.0;
    });
    const QString xml = gera(id);
    ASSERT_FALSE(xml.isEmpty());
    confereSchema(xml, "combustivel");
    const TProd& p = documento().Det.Items(0).Prod;
    EXPECT_EQ(p.comb.cProdANP, 320102001);
    EXPECT_EQ(s(p.comb.descANP), "GASOLINA C COMUM");
    EXPECT_EQ(s(p.comb.UFcons), "PR");
    EXPECT_EQ(s(p.uTrib), "L");
    // Two units sold times the factor 0.5 give a taxable quantity of 1.0. The line total must not
    // change, so the taxable unit price is 12.00 / 1.0 = 12.00, against 6.00 for each unit sold.
    EXPECT_EQ(p.qTrib, Currency::FromDouble(1.0));
    EXPECT_DOUBLE_EQ(p.vUnTrib, 12.0);
    const testes::TXmlConsulta x(ZOReLibXml::TextoDocumento(xml.toUtf8()));
    EXPECT_EQ(s(x.Texto("//det[1]/prod/qTrib")), "1.0000");
    EXPECT_EQ(s(x.Texto("//det[1]/prod/comb/cProdANP")), "320102001");

    // A product without its tributable factor is refused, never divided by zero.
    TestDatabase::Exec(QStringLiteral("UPDATE materiais SET quantidade_tributavel = 0 WHERE mat_004 = 'COMB'"));
    // The note is opened again and filled step by step instead of through gera, so that MensagemDe
    // gets the message straight from PreencherNota.
    abre(id);
    estacao->ConfigurarNFe();
    EXPECT_TRUE(MensagemDe([&] { estacao->PreencherNota(); }).contains(QStringLiteral("quantidade tributável")));
}

// The retained-ST amounts are stored for one unit and must be multiplied by the quantity, except
// for a final consumer, who gets zeros. Each round creates its own note.
TEST_F(Preenchimento, IcmsStRetidoVezesAQuantidade) {
    for (const bool final : {false, true}) {
        SCOPED_TRACE(final ? "consumidor final" : "revenda");
        // contribuinte_icms is the same in both rounds, so consumidor_final alone explains the
        // different results.
        const int id = nota([final](QVariantMap& v) {
            v[QStringLiteral("consumidor_final")] = final ? 1 : 0;
            v[QStringLiteral("contribuinte_icms")] = 2;
        });
        item(id, [](QVariantMap& r) {
            r[QStringLiteral("cst")] = QStringLiteral("60");
            r[QStringLiteral("quantidade")] = 3.0;
            r[QStringLiteral("vl_unitario")] = 5.0;
            r[QStringLiteral("sub_total")] = 15.0;
            r[QStringLiteral("vl_total")] = 15.0;
            r[QStringLiteral("icms_vbase")] = 0.0;
            r[QStringLiteral("icms_aliquota")] = 0.0;
            r[QStringLiteral("icms_vimposto")] = 0.0;
            // Three decimals make the order of rounding visible. Multiplying first gives 12.999,
            // rounded to 13.00; rounding first would give 4.33 x 3 = 12.99 and fail.
            r[QStringLiteral("icmsstret_vbase")] = 4.333;
            r[QStringLiteral("icmsstret_aliquota")] = 18.0;
            r[QStringLiteral("icmsstret_vimposto")] = 0.78;
            r[QStringLiteral("icmsstret_vimposto_substituto")] = 0.5;
            r[QStringLiteral("cfop")] = 5405;
        });
        const QString xml = gera(id);
        ASSERT_FALSE(xml.isEmpty());
        confereSchema(xml, final ? "st_retido_final" : "st_retido");
        const testes::TXmlConsulta x(ZOReLibXml::TextoDocumento(xml.toUtf8()));
        const TICMS& icms = documento().Det.Items(0).Imposto.ICMS;
        // The stored amounts are the same as in the other round, so the zeros come from the
        // final-consumer rule and not from empty columns.
        if (final) {
            EXPECT_EQ(icms.vBCSTRet, Currency());
            EXPECT_EQ(icms.vICMSSTRet, Currency());
        } else {
            EXPECT_EQ(icms.vBCSTRet, Currency::FromDouble(13.0));  // 4.333 x 3 = 12.999
            // 0.78 x 3 = 2.34, and below 0.50 x 3 = 1.50. The rate is not multiplied: pST stays at
            // 18.
            EXPECT_EQ(icms.vICMSSTRet, Currency::FromDouble(2.34));
            EXPECT_EQ(icms.vICMSSubstituto, Currency::FromDouble(1.5));
            EXPECT_EQ(s(x.Texto("//det[1]/imposto/ICMS/ICMS60/vBCSTRet")), "13.00");
            EXPECT_EQ(s(x.Texto("//det[1]/imposto/ICMS/ICMS60/pST")), "18.0000");
            EXPECT_EQ(s(x.Texto("//det[1]/imposto/ICMS/ICMS60/vICMSSTRet")), "2.34");
        }
    }
}

TEST_F(Preenchimento, DocumentosReferenciadosEComplementar) {
    // The last argument is the document model: 65 for the consumer note behind the coupon, 55 for
    // the NF-e of origin further down. The keys are generated because refNFe must have the form of
    // an access key to pass the schema.
    const QString chaveCupom = TdmNFeDados::GerarChave(41, QDateTime::currentDateTime(), QString::fromLatin1(TestPKI::kCNPJ), 1,
                                                       77, 1, 12345678, 65);
    const QString chaveOrigem = TdmNFeDados::GerarChave(41, QDateTime::currentDateTime(), QString::fromLatin1(TestPKI::kCNPJ), 1,
                                                        3, 1, 23456789, 55);
    const int id = nota();
    item(id);
    // Coupons are tied to the note by the text id_nota, not by the numeric id that the other
    // helpers take.
    const QString idNota = linha(id).value("id_nota").toString();
    // Two coupons, one with a key and one without. Only the one with a key can be referenced, so a
    // single NFref is expected.
    for (const QString& chave : {chaveCupom, QString()}) {
        QVariantMap c{{QStringLiteral("n_venda"), QStringLiteral("77")}, {QStringLiteral("valor_cupom"), 10.0},
                      {QStringLiteral("chave_sat"), chave}, {QStringLiteral("id_nota"), idNota}};
        ASSERT_TRUE(estacao->GravarCupom(c));
    }
    QString xml = gera(id);
    ASSERT_FALSE(xml.isEmpty());
    confereSchema(xml, "cupons_referenciados");
    {
        const testes::TXmlConsulta x(ZOReLibXml::TextoDocumento(xml.toUtf8()));
        EXPECT_EQ(x.Contar("//ide/NFref"), 1);
        EXPECT_EQ(s(x.Texto("//ide/NFref/refNFe")), s(chaveCupom));
    }

    // A complementary note needs the key of its origin.
    TestDatabase::Exec(QStringLiteral("UPDATE nfe SET finalidade = 1 WHERE id = %1").arg(id));
    QString erro;
    // On refusal gera returns an empty string and leaves the message in erro. The coupon's
    // reference does not stand in for the origin key.
    EXPECT_TRUE(gera(id, &erro).isEmpty());
    EXPECT_EQ(s(erro), "NF-e Complementar é necessário informar Chave de Acesso da NF-e de Origem.");
    TestDatabase::Exec(QStringLiteral("UPDATE nfe SET nfe_referenciada = '%1' WHERE id = %2").arg(chaveOrigem).arg(id));
    abre(id);
    estacao->ConfigurarNFe();
    estacao->PreencherNota();
    const TNFe& d = documento();
    // The origin's key comes first, followed by the coupon's key from before; the coupon without a
    // key still adds nothing.
    ASSERT_EQ(d.Ide.NFref.Count(), 2);
    EXPECT_EQ(s(d.Ide.NFref[0].refNFe), s(chaveOrigem));
    // The stored finalidade has its own numbering: 1 means complementary here, while in the XML a
    // finNFe of 1 is a normal note.
    EXPECT_EQ(d.Ide.finNFe, fnComplementar);
}

// The IBS and CBS groups of the tax reform. The classification code of each line must exist in its
// table, be active and be allowed for NF-e before the note is accepted.
TEST_F(Preenchimento, GruposDaReformaTributaria) {
    estacao->RTC = 1;
    // The reform's total is the note plus the new taxes: 10.00 + 0.01 of IBS + 0.09 of CBS =
    // 10.10.
    const int id = nota([](QVariantMap& v) {
        v[QStringLiteral("ref_ibscbs_v_bc")] = 10.0;
        v[QStringLiteral("ref_ibscbs_v_ibs")] = 0.01;
        v[QStringLiteral("ref_ibscbs_v_ibs_uf")] = 0.01;
        v[QStringLiteral("ref_ibscbs_v_ibs_mun")] = 0.0;
        v[QStringLiteral("ref_ibscbs_v_cbs")] = 0.09;
        v[QStringLiteral("ref_ibscbs_v_nf_total")] = 10.1;
    });
    // A reduction of 60% leaves 40% of each rate: 0.1 becomes 0.04 for the state IBS and 0.9
    // becomes 0.36 for the CBS.
    item(id, [](QVariantMap& r) {
        r[QStringLiteral("ref_cst")] = QStringLiteral("200");
        r[QStringLiteral("ref_cclasstrib")] = QStringLiteral("200001");
        r[QStringLiteral("ref_v_bc")] = 10.0;
        r[QStringLiteral("ref_aliq_ibs_uf")] = 0.1;
        r[QStringLiteral("ref_v_ibs_uf")] = 0.01;
        r[QStringLiteral("ref_aliq_ibs_mun")] = 0.0;
        r[QStringLiteral("ref_v_ibs_mun")] = 0.0;
        r[QStringLiteral("ref_aliq_cbs")] = 0.9;
        r[QStringLiteral("ref_v_cbs")] = 0.09;
        r[QStringLiteral("ref_v_ibs")] = 0.01;
        r[QStringLiteral("ref_red_ibs")] = 60.0;
        r[QStringLiteral("ref_red_cbs")] = 60.0;
        r[QStringLiteral("ref_aliq_efet_ibs_uf")] = 0.04;
        r[QStringLiteral("ref_aliq_efet_ibs_mun")] = 0.0;
        r[QStringLiteral("ref_aliq_efet_cbs")] = 0.36;
    });
    // A null linha leaves the table without the code, and a null erro marks the case that must be
    // accepted. Each refused row differs from the accepted one in a single flag, so each message
    // is tied to its own cause.
    const struct {
        const char* linha;  // status, ind_nfe, ind_gibs_cbs, ind_gred
        const char* erro;
    } casos[] = {{nullptr, "CClassTrib \"200001\" não encontrado !"},
                 {"0, 1, 1, 1", "CClassTrib \"200001\" está INATIVO !"},
                 {"1, 0, 1, 1", "CClassTrib \"200001\" não permitido para NF-e !"},
                 {"1, 1, 1, 1", nullptr}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.erro ? c.erro : "aceito");
        // Emptied in each round so that the row of the previous case cannot decide this one.
        TestDatabase::Exec(QStringLiteral("DELETE FROM ref_cclasstrib_ibs_cbs"));
        if (c.linha)
            TestDatabase::Exec(QStringLiteral("INSERT INTO ref_cclasstrib_ibs_cbs (cst, cclasstrib, status, ind_nfe, "
                                              "ind_gibs_cbs, ind_gred) VALUES ('200', '200001', %1)")
                                   .arg(QString::fromLatin1(c.linha)));
        QString erro;
        const QString xml = gera(id, &erro);
        if (c.erro) {
            EXPECT_EQ(s(erro), c.erro);
            // A refused note has no XML to examine, so the checks below are for the accepted case.
            continue;
        }
        ASSERT_FALSE(xml.isEmpty()) << s(erro);
        confereSchema(xml, "reforma");
        const TIBSCBS& g = documento().Det.Items(0).Imposto.IBSCBS;
        EXPECT_EQ(s(g.cClassTrib), "200001");
        EXPECT_DOUBLE_EQ(g.gIBSCBS.vBC, 10);
        EXPECT_DOUBLE_EQ(g.gIBSCBS.gCBS.vCBS, 0.09);
        EXPECT_DOUBLE_EQ(g.gIBSCBS.gCBS.gRed.pRedAliq, 60);
        EXPECT_DOUBLE_EQ(g.gIBSCBS.gIBSUF.gRed.pAliqEfet, 0.04);
        const testes::TXmlConsulta x(ZOReLibXml::TextoDocumento(xml.toUtf8()));
        EXPECT_EQ(s(x.Texto("//det[1]/imposto/IBSCBS/CST")), "200");
        EXPECT_TRUE(x.Existe("//total/IBSCBSTot"));
        EXPECT_DOUBLE_EQ(documento().Total.vNFTot, 10.1);
        // The reform's summary is appended after whatever text the note already has, hence
        // endsWith. Bars separate its lines and amounts use the decimal comma. The accent in
        // "Tributária" is still there because this is the structure; the writer drops accents only
        // in the XML.
        EXPECT_TRUE(documento().InfAdic.infCpl.endsWith(
            QStringLiteral("||Reforma Tributária:|IBS Mun.: R$ 0,00|IBS UF: R$ 0,01|CBS: R$ 0,09")))
            << s(documento().InfAdic.infCpl);
    }
}

// One note is filled repeatedly while its payment and then the sending settings change, so each
// fill must also replace what the previous one left.
TEST_F(Preenchimento, GtinPagamentoEContingencia) {
    const int id = nota();
    // The four codes have correct check digits and differ in length: 13, 8, 12 and 14. Only the
    // 13-digit one is expected to be kept, so length decides here; the last entry covers a product
    // without a code.
    for (const char* gtin : {"7891000315507", "12345670", "123456789012", "17891000315504", ""})
        item(id, [gtin](QVariantMap& r) { r[QStringLiteral("gtin")] = QString::fromLatin1(gtin); });
    abre(id);
    estacao->ConfigurarNFe();
    estacao->PreencherNota();
    const QStringList esperados = {QStringLiteral("7891000315507"), QStringLiteral("SEM GTIN"), QStringLiteral("SEM GTIN"),
                                   QStringLiteral("SEM GTIN"), QStringLiteral("SEM GTIN")};
    for (int i = 0; i < esperados.size(); ++i) {
        EXPECT_EQ(s(documento().Det.Items(i).Prod.cEAN), s(esperados[i])) << i;
        // Items counts from 0 but the XML numbers its lines from 1. Matching both also shows that
        // the lines keep the order in which they were stored.
        EXPECT_EQ(documento().Det.Items(i).Prod.nItem, i + 1);
    }

    // comValor tells whether the payment carries the note's value or zero; means 90, no payment,
    // must carry zero. The card case alone expects tpIntegra to be filled, as not integrated.
    struct Caso {
        const char* meio;
        TpcnFormaPagamento tPag;
        bool comValor;
        TtpIntegra integra;
        const char* xPag;
    } casos[] = {{"01", fpDinheiro, true, tiNaoInformado, ""},
                 {"03", fpCartaoCredito, true, tiPagNaoIntegrado, ""},
                 {"90", fpSemPagamento, false, tiNaoInformado, ""},
                 {"99", fpOutro, true, tiNaoInformado, "PERMUTA"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.meio);
        // The description is stored in each case but expected only with means 99, so an empty xPag
        // shows that the fill ignores it for the others.
        TestDatabase::Exec(QStringLiteral("UPDATE nfe SET meio_pagamento = '%1', descricao_pagamento = 'PERMUTA' WHERE id = %2")
                               .arg(QLatin1String(c.meio))
                               .arg(id));
        // Opened again so that the fill sees the updated row.
        abre(id);
        estacao->PreencherNota();
        // Exactly one payment after several fills of the same component: those of earlier rounds
        // must not pile up.
        ASSERT_EQ(documento().pag.Count(), 1);
        const TpagCollectionItem& p = documento().pag[0];
        EXPECT_EQ(p.tPag, c.tPag);
        // Five lines of 10.00 make 50, just as two lines gave 20.00 in RegimeNormal.
        EXPECT_EQ(p.vPag, c.comValor ? Currency::FromDouble(50) : Currency());
        EXPECT_EQ(p.tpIntegra, c.integra);
        EXPECT_EQ(s(p.xPag), c.xPag);
    }

    // SVC-AN: the justification of the settings, no date when none was stored.
    estacao->Config[QStringLiteral("NFE/TIPO_ENVIO")] = QStringLiteral("1");
    estacao->Config[QStringLiteral("NFE/JUSTIFICATIVA")] = QStringLiteral("SEFAZ DO ESTADO FORA DO AR HA MAIS DE UMA HORA");
    estacao->PreencherNota();
    EXPECT_EQ(documento().Ide.tpEmis, teSVCAN);
    EXPECT_EQ(s(documento().Ide.xJust), "SEFAZ DO ESTADO FORA DO AR HA MAIS DE UMA HORA");
    // Without a stored date the field stays invalid; the fill must not put the current time in its
    // place.
    EXPECT_FALSE(documento().Ide.dhCont.isValid());
    // Day 19 cannot be a month, so this value also fixes the day-first order in which the setting
    // is read.
    estacao->Config[QStringLiteral("NFE/DATA_HORA_JUSTIFICATIVA")] = QStringLiteral("19/12/2026 10:30:00");
    estacao->PreencherNota();
    EXPECT_EQ(documento().Ide.dhCont, QDateTime(QDate(2026, 12, 19), QTime(10, 30)));
}

// A missing postal code must stop the fill with a message that names the column, instead of
// producing a note with an empty or zero CEP.
TEST_F(Preenchimento, DestinatarioSemCepParaOPreenchimento) {
    const int id = nota([](QVariantMap& v) { v[QStringLiteral("cep_destinatario")] = QString(); });
    // The line is added so that the postal code is the only thing this note lacks compared with
    // those the other tests accept.
    item(id);
    QString erro;
    EXPECT_TRUE(gera(id, &erro).isEmpty());
    EXPECT_TRUE(erro.contains(QStringLiteral("cep_destinatario"))) << s(erro);
}

}  // namespace
}  // namespace zunfo::test
