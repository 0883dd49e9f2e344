// The component's document filled from a closed sale's NFC-e rows.
#include "NFCeFixture.h"

#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "core/uFuncoesDB.h"
#include "core/uMainDatabase.h"
#include "core/uSegredos.h"
#include "support/TestPKI.h"

#include <QDir>
#include <cmath>
#include <QFile>
#include <QSqlQuery>

#include <utility>

namespace zunfo::test {
namespace {

// Takes closed sales through the steps that make their document and checks each stage:
// doVendaToNFCe writes the nfce and nfce_item rows, doPreencheNFCe turns them into the TNFe held
// by ZOReNFCe, and doMontaXML or doEnviarNFCeOffLine go on to the signed XML. A sale must be
// converted before it is filled. A filling straight after the conversion may use the rows the
// conversion kept in memory, and reads the database when they were changed or already used;
// FPreencheuDasLinhasGravadas tells which happened. Tests therefore alter rows by SQL between the
// two steps to steer what the document holds. R gives expected amounts as Currency.
Currency R(const char* v) { return Currency::FromDouble(QString::fromLatin1(v).toDouble()); }

class Preenchimento : public NFCeTest {
protected:
    void SetUp() override {
        NFCeTest::SetUp();
        cenarioBalcao();
    }
    // A counter sale of three lines, paid in two lines, converted to its rows.
    void vendaConvertida(int id, std::function<void(VendaFechada&)> ajuste = {}) {
        // The adjustment is handed on to vendaBalcao, so it shapes the sale itself; changes to the
        // document's own rows have to come after this method, through SQL.
        vendaBalcao(id, std::move(ajuste));
        estacao->doVendaToNFCe(id, 0);
    }
    // Looks the note up on each call. A new filling replaces the document at index 0 instead of
    // adding one, so after a second filling call this again rather than keep an earlier reference.
    TNFe& nota() { return estacao->ZOReNFCe().NotasFiscais().Items(0).NFe(); }
    // The assignments are pasted into the SQL as they are, so the caller writes the quotes. A %2
    // inside them would be replaced by the sale number, because the arg calls are chained.
    void linhaNFCe(int venda, const QString& atribuicoes) {
        TestDatabase::Exec(QStringLiteral("UPDATE nfce SET %1 WHERE venda = %2").arg(atribuicoes).arg(venda));
    }
};

// Follows one sale through the whole filling, group by group. The amounts hang together: three
// lines of 5, 20 and 25 make 50, paid with 32 and 23 less 5 of change.
TEST_F(Preenchimento, VendaDeBalcaoCompleta) {
    vendaConvertida(501);
    // The item rows are read in the sale's line order even when their ids are not.
    TestDatabase::Exec(QStringLiteral("UPDATE nfce_item SET id = 1000 - id"));
    // Change is kept per payment line; 2 on the first and 3 on the second must come out as one
    // vTroco of 5.
    TestDatabase::Exec(QStringLiteral("UPDATE encerravendaitem SET troco_dinheiro = CASE ite_001 WHEN 1 THEN 2 ELSE 3 END "
                                      "WHERE enc_001 = 501"));
    // Collects the status texts in order. The handler has to be set before the filling, which
    // sends them while it works.
    QStringList passos;
    estacao->OnMensagemStatus = [&](const QString& m) { passos << m; };
    estacao->doPreencheNFCe(501);

    ASSERT_EQ(estacao->ZOReNFCe().NotasFiscais().Count(), 1);
    TNFe& nf = nota();
    // FNotaFiscal must be the address of the very note in the list, not of a copy, or later steps
    // would write into another document.
    EXPECT_EQ(estacao->FNotaFiscal, &nf);
    // The number and the numeric code were given by the conversion, so they are compared with the
    // stored row and not with constants.
    const QVariantMap n = [&] {
        std::vector<QVariantMap> l;
        estacao->doExecuteQueryConsulta(QStringLiteral("SELECT * FROM nfce WHERE venda = ?"), 501, l);
        return l.front();
    }();
    EXPECT_EQ(nf.Ide.nNF, n.value("numero").toInt());
    EXPECT_EQ(nf.Ide.serie, 1);
    EXPECT_EQ(nf.Ide.modelo, 65);
    // The first two digits of the city code are the state's: 4106902 belongs to state 41, so these
    // two fields must agree.
    EXPECT_EQ(nf.Ide.cUF, 41);
    EXPECT_EQ(nf.Ide.cMunFG, 4106902);
    EXPECT_EQ(nf.Ide.cNF, n.value("codigo_numerico").toInt());
    EXPECT_EQ(nf.Ide.tpNF, tnSaida);
    EXPECT_EQ(nf.Ide.tpAmb, taProducao);
    EXPECT_EQ(nf.Ide.tpImp, tiNFCe);
    EXPECT_EQ(nf.Ide.tpEmis, teNormal);
    EXPECT_EQ(nf.Ide.indFinal, cfConsumidorFinal);
    EXPECT_TRUE(nf.Ide.verProc.startsWith(QStringLiteral("ZUNFO v")));
    EXPECT_EQ(nf.Ide.natOp, QStringLiteral("VENDA DE MERCADORIAS"));

    EXPECT_EQ(nf.Emit.CNPJCPF, QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(nf.Emit.EnderEmit.CEP, 80010000);
    EXPECT_EQ(nf.Emit.EnderEmit.cMun, 4106902);
    EXPECT_EQ(nf.Emit.EnderEmit.xPais, QStringLiteral("BRASIL"));
    EXPECT_EQ(nf.Emit.CRT, crtRegimeNormal);

    // A counter sale: in person, no freight, no recipient document.
    EXPECT_EQ(nf.Ide.indPres, pcPresencial);
    EXPECT_EQ(nf.Transp.modFrete, mfSemFrete);
    EXPECT_TRUE(nf.Dest.CNPJCPF.isEmpty());

    ASSERT_EQ(nf.Det.Count(), 3);
    // Expected in the sale's line order, which is not the order of the product codes: product 3
    // comes first. "SEM GTIN" is the text the layout asks for when a product has no barcode.
    const struct {
        const char* cProd;
        const char* ean;
        const char* vProd;
    } itens[] = {{"3", "SEM GTIN", "5"}, {"1", "SEM GTIN", "20"}, {"2", "7891000315507", "25"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TDetCollectionItem& d = nf.Det.Items(i);
        // Item numbers start at 1 and run without holes, whatever ids the rows have.
        EXPECT_EQ(d.Prod.nItem, i + 1);
        EXPECT_EQ(d.Prod.cProd, QString::fromLatin1(itens[i].cProd));
        EXPECT_EQ(d.Prod.cEAN, QString::fromLatin1(itens[i].ean));
        EXPECT_EQ(d.Prod.cEANTrib, d.Prod.cEAN);
        EXPECT_EQ(d.Prod.vProd, R(itens[i].vProd));
        EXPECT_EQ(d.Imposto.ICMS.CST, cst00);
        EXPECT_EQ(d.Imposto.PIS.CST, pis01);
        EXPECT_EQ(d.Imposto.COFINS.CST, cof01);
    }
    EXPECT_EQ(nf.Det.Items(2).Imposto.ICMS.pICMS, R("18"));
    // 18 % of the line's 25.00 is 4.50; over the three lines, 18 % of 50.00 gives the 9.00 checked
    // in the totals.
    EXPECT_EQ(nf.Det.Items(2).Imposto.ICMS.vICMS, R("4.5"));

    // Both lines' change: the payments less the change equal the document's total.
    ASSERT_EQ(nf.pag.Count(), 2);
    EXPECT_EQ(nf.pag.Items(0).tPag, fpDinheiro);
    EXPECT_EQ(nf.pag.Items(0).vPag, R("32"));
    EXPECT_EQ(nf.pag.Items(1).tPag, fpCartaoCredito);
    EXPECT_EQ(nf.pag.Items(1).tpIntegra, tiPagNaoIntegrado);
    EXPECT_EQ(nf.pag.vTroco, R("5"));
    EXPECT_EQ(nf.pag.Items(0).vPag + nf.pag.Items(1).vPag - nf.pag.vTroco, nf.Total.ICMSTot.vNF);

    EXPECT_EQ(nf.Total.ICMSTot.vNF, R("50"));
    EXPECT_EQ(nf.Total.ICMSTot.vProd, R("50"));
    EXPECT_EQ(nf.Total.ICMSTot.vICMS, R("9"));
    EXPECT_EQ(nf.Total.ICMSTot.vBC, R("50"));

    // Sale number, bar, the order-number note and straight after it the tax sentence.
    EXPECT_TRUE(nf.InfAdic.infCpl.startsWith(QStringLiteral("Venda: #501|;** SENHA: 12 **;;Trib. Aprox.: R$ ")))
        << nf.InfAdic.infCpl.toStdString();
    EXPECT_EQ(passos.first(), QStringLiteral("Carregando dados da NFC-e ..."));
    EXPECT_EQ(passos.last(), QStringLiteral("Preenchendo Totalizadores ..."));
    // Pins the count of steps besides the first and last text, so a step added to or taken from
    // the filling shows up here.
    EXPECT_EQ(passos.size(), 8);
}

// The notes' amounts must not follow the process's locale: under the US one 1234.5 would come out
// as 1,234.50, while the document needs 1.234,50. An amount of zero is still written, as 0,00.
TEST_F(Preenchimento, ValoresEmFormatoBrasileiroQualquerQueSejaOLocal) {
    vendaConvertida(502);
    linhaNFCe(502, QStringLiteral("vl_imposto_federal = 1234.5, vl_imposto_estadual = 0.3, vl_imposto_municipal = 0, "
                                  "chave_ibpt = 'AB12', taxa_servico = true, vl_acrescimo = 2.5"));
    // A default-constructed QLocale copies the current default, so this holds what is to be put
    // back.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    estacao->doPreencheNFCe(502);
    // Put back before the checks, so that neither a failed check nor a later test runs under the
    // US locale.
    QLocale::setDefault(antes);
    const QString inf = nota().InfAdic.infCpl;
    EXPECT_TRUE(inf.endsWith(QStringLiteral("Trib. Aprox.: R$ 1.234,50 Fed. |R$ 0,30 Est. |R$ 0,00 Mun. |Fonte: IBPT AB12"
                                            "|TAXA DE SERVIÇO: R$ 2,50")))
        << inf.toStdString();
}

// Each case sets recipient columns on the nfce row and the platform on the sale, then checks what
// survives. A document of 10 digits is dropped, being neither a CPF (11) nor a CNPJ (14). A
// delivery needs its district: without one it falls back to in person without freight, yet
// indIntermed still reads as an operation without intermediary. The same long phone is dropped for
// one platform and kept for the other.
TEST_F(Preenchimento, Destinatario) {
    const struct {
        const char* nome;
        const char* atribuicoes;
        const char* integracao;
        const char* documento;
        TpcnPresencaComprador presenca;
        TpcnModalidadeFrete frete;
        TindIntermed intermediador;
        const char* fone;
        int cMun;
    } casos[] = {
        {"cpf com pontuação passa como digitado", "cnpj_cpf_destinatario = '123.456.789-09'", "", "123.456.789-09",
         pcPresencial, mfSemFrete, iiSemOperacao, "", 0},
        {"documento de 10 dígitos cai", "cnpj_cpf_destinatario = '1234567890'", "", "", pcPresencial, mfSemFrete,
         iiSemOperacao, "", 0},
        {"entrega sem bairro vira presencial", "tipo_atendimento = 4, tipo_frete = 0, logradouro_destinatario = 'RUA A', "
         "bairro_destinatario = '', cidade_destinatario = 'Curitiba'", "", "", pcPresencial, mfSemFrete,
         iiOperacaoSemIntermediador, "", 0},
        {"entrega do ifood com fone longo fica sem fone", "tipo_atendimento = 4, tipo_frete = 0, "
         "logradouro_destinatario = 'RUA A', bairro_destinatario = 'BATEL', cidade_destinatario = 'CURITIBA', "
         "fone_destinatario = '0800 123 4567 ramal 12', cep_destinatario = '80.420-000'", "IFOOD", "",
         pcEntregaDomicilio, mfContaEmitente, iiOperacaoSemIntermediador, "", 4106902},
        {"outra plataforma mantém o fone; cidade vizinha pelo cep", "tipo_atendimento = 4, tipo_frete = 0, "
         "logradouro_destinatario = 'RUA A', bairro_destinatario = 'CENTRO', cidade_destinatario = 'São José dos Pinhais', "
         "fone_destinatario = '0800 123 4567 ramal 12', cep_destinatario = '83005-000'", "ANOTAAI", "",
         pcEntregaDomicilio, mfContaEmitente, iiOperacaoSemIntermediador, "0800 123 4567 ramal 12", 4125506},
    };
    // The station under test answers city lookups from this map and notes each postal code asked
    // for in CepsConsultados.
    estacao->CodigosIBGE[QStringLiteral("83005-000")] = 4125506;
    int venda = 510;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // A sale of its own for each case, so the columns set for one case cannot leak into the
        // next.
        ++venda;
        vendaConvertida(venda);
        linhaNFCe(venda, QString::fromUtf8(c.atribuicoes));
        // The platform is a column of venda, not of nfce, so it is set apart from the other
        // assignments.
        TestDatabase::Exec(QStringLiteral("UPDATE venda SET integracao = '%1' WHERE ven_001 = %2")
                               .arg(QString::fromLatin1(c.integracao))
                               .arg(venda));
        estacao->doPreencheNFCe(venda);
        const TNFe& nf = nota();
        EXPECT_EQ(nf.Dest.CNPJCPF, QString::fromUtf8(c.documento));
        EXPECT_EQ(nf.Ide.indPres, c.presenca);
        EXPECT_EQ(nf.Transp.modFrete, c.frete);
        EXPECT_EQ(nf.Ide.indIntermed, c.intermediador);
        EXPECT_EQ(nf.Dest.EnderDest.fone, QString::fromUtf8(c.fone));
        EXPECT_EQ(nf.Dest.EnderDest.cMun, c.cMun);
        // For a delivery the company itself is named as the carrier, and the recipient's address
        // gets the country.
        if (c.presenca == pcEntregaDomicilio) {
            EXPECT_EQ(nf.Transp.Transporta.xNome, QStringLiteral("EMPRESA TESTE LTDA"));
            EXPECT_EQ(nf.Dest.EnderDest.xPais, QStringLiteral("BRASIL"));
        }
    }
    // The same city (letter case aside) needs no lookup.
    EXPECT_EQ(estacao->CepsConsultados, QStringList{QStringLiteral("83005-000")});
}

// When the platform does its own delivery, the fee is left out of the document by default. The
// customer paid 55.00 for 50.00 of goods, so the 5.00 comes back as change and payments less
// change still equal the total.
TEST_F(Preenchimento, TaxaDeEntregaRetiradaDoIfood) {
    // 50.00 of goods plus a 5.00 fee paid with 55.00.
    vendaConvertida(520, [](VendaFechada& v) { v.pagamentos = {{1, QStringLiteral("55")}}; });
    linhaNFCe(520, QStringLiteral("taxa_entrega = true, vl_frete = 5, vl_total_nfce = 55"));
    // The fee stands in the header and on the first item; the filling has to clear both, or the
    // items' freight would no longer add up to the total's.
    TestDatabase::Exec(QStringLiteral("UPDATE nfce_item SET vl_frete = 5 WHERE item = 1"));
    // The delivery columns are on the sale, and both are set here for the removal to apply.
    TestDatabase::Exec(QStringLiteral("UPDATE venda SET tipo_retirada = 'DELIVERY', logistica = 'IFOOD' WHERE ven_001 = 520"));
    estacao->doPreencheNFCe(520);
    const TNFe& nf = nota();
    EXPECT_EQ(nf.Total.ICMSTot.vNF, R("50"));
    EXPECT_EQ(nf.Total.ICMSTot.vFrete, Currency());
    for (int i = 0; i < nf.Det.Count(); ++i) EXPECT_EQ(nf.Det.Items(i).Prod.vFrete, Currency());
    EXPECT_EQ(nf.pag.vTroco, R("5"));
    EXPECT_FALSE(nf.InfAdic.infCpl.contains(QStringLiteral("TAXA DE ENTREGA")));

    // Kept fee: freight in the totals and its note.
    estacao->Config[QStringLiteral("IFOOD/RETIRA_TAXA_ENTREGA")] = QStringLiteral("0");
    // The first filling took the fee out of the document but not out of the rows, so with the
    // setting at 0 the second one brings it back: total 55, freight 5, no change.
    estacao->doPreencheNFCe(520);
    EXPECT_EQ(nota().Total.ICMSTot.vNF, R("55"));
    EXPECT_EQ(nota().Total.ICMSTot.vFrete, R("5"));
    EXPECT_EQ(nota().Det.Items(0).Prod.vFrete, R("5"));
    EXPECT_EQ(nota().pag.vTroco, Currency());
    EXPECT_TRUE(nota().InfAdic.infCpl.endsWith(QStringLiteral("|TAXA DE ENTREGA: R$ 5,00")));
}

// Under the simplified regime the items carry a CSOSN in place of a CST and the ICMS and PIS
// amounts are zero, while the value of the goods stays 50.
TEST_F(Preenchimento, SimplesNacional) {
    // The regime is set both on the station and on the company row, before the sale is converted,
    // so that conversion and filling see the same one.
    estacao->Empresa.CRT = 1;
    empresa(1);
    vendaConvertida(530);
    estacao->doPreencheNFCe(530);
    const TNFe& nf = nota();
    EXPECT_EQ(nf.Emit.CRT, crtSimplesNacional);
    EXPECT_EQ(nf.Det.Items(0).Imposto.ICMS.CSOSN, csosn102);
    EXPECT_EQ(nf.Det.Items(0).Imposto.PIS.vPIS, Currency());
    EXPECT_EQ(nf.Total.ICMSTot.vICMS, Currency());
    EXPECT_EQ(nf.Total.ICMSTot.vPIS, Currency());
    EXPECT_EQ(nf.Total.ICMSTot.vProd, R("50"));
}

// Each case spoils one stored value that a different step of the filling uses. The message must
// start with the outer prefix followed by that step's own, which is how a reader learns where the
// filling stopped.
TEST_F(Preenchimento, FalhasTrazemAEtapa) {
    const struct {
        const char* nome;
        const char* sql;
        const char* texto;
    } casos[] = {
        {"código numérico", "UPDATE nfce SET codigo_numerico = 'X1' WHERE venda = %1",
         "[ERRO PREENCHIMENTO]: [ERRO CABEÇALHO DA NFC-E]: "},
        {"origem da mercadoria", "UPDATE nfce_item SET origem = 12 WHERE id_nfce IN (SELECT id FROM nfce WHERE venda = %1)",
         "[ERRO PREENCHIMENTO]: [ERRO ITENS DA NFC-E]: "},
        {"forma de pagamento", "UPDATE encerravendaitem SET sfi_codigo = 18 WHERE enc_001 = %1",
         "[ERRO PREENCHIMENTO]: [ERRO PAGAMENTO DA NFC-E]: "},
    };
    int venda = 540;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ++venda;
        vendaConvertida(venda);
        TestDatabase::Exec(QString::fromUtf8(c.sql).arg(venda));
        bool fechou = false;
        // The handler captures this round's flag by reference, so it is set anew in each round.
        estacao->OnFechaStatus = [&] { fechou = true; };
        // erroDe returns the text of the exception raised, and an empty text when there was none.
        const QString m = erroDe([&] { estacao->doPreencheNFCe(venda); });
        EXPECT_TRUE(m.startsWith(QString::fromUtf8(c.texto))) << m.toStdString();
        // The status window must be closed on the failing path too, or it would stay open over the
        // error.
        EXPECT_TRUE(fechou);
    }
}

// The class of an item goes through three checks before it is accepted: it must exist in
// ref_cclasstrib_ibs_cbs, be active (status) and be allowed for the NFC-e (ind_nfce). The cases
// fail them one at a time, and the last passes.
TEST_F(Preenchimento, ClassificacaoDaReforma) {
    vendaConvertida(550);
    estacao->RTC = 1;
    // There is no WHERE, so the three items carry the class. The amounts fit a base of 50: 0.9 %
    // is 0.45, and a reduction of 10 % turns the rate 0.9 into 0.81.
    TestDatabase::Exec(QStringLiteral("UPDATE nfce_item SET ref_cst = '000', ref_cclasstrib = '000001', ref_v_bc = 50, "
                                      "ref_aliq_cbs = 0.9, ref_v_cbs = 0.45, ref_v_ibs = 0.05, ref_red_cbs = 10, "
                                      "ref_aliq_efet_cbs = 0.81"));
    const struct {
        const char* linha;
        const char* erro;
    } casos[] = {{nullptr, "CClassTrib \"000001\" não encontrado !"},
                 {"0, 1, 1, 1", "CClassTrib \"000001\" está INATIVO !"},
                 {"1, 0, 1, 1", "CClassTrib \"000001\" não permitido para NFC-e !"},
                 {"1, 1, 1, 1", nullptr}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.erro ? c.erro : "aceito");
        // Leaves at most one row per case; a row of an earlier case would answer for the same
        // class.
        TestDatabase::Exec(QStringLiteral("DELETE FROM ref_cclasstrib_ibs_cbs"));
        if (c.linha)
            TestDatabase::Exec(QStringLiteral("INSERT INTO ref_cclasstrib_ibs_cbs (cst, cclasstrib, status, ind_nfce, "
                                              "ind_gibs_cbs, ind_gred) VALUES ('000', '000001', %1)")
                                   .arg(QString::fromLatin1(c.linha)));
        const QString m = erroDe([&] { estacao->doPreencheNFCe(550); });
        if (c.erro) {
            EXPECT_TRUE(m.endsWith(QString::fromUtf8(c.erro))) << m.toStdString();
            // A refused filling leaves no finished document, so the fields are checked just for
            // the accepted case.
            continue;
        }
        EXPECT_TRUE(m.isEmpty()) << m.toStdString();
        const TIBSCBS& g = nota().Det.Items(0).Imposto.IBSCBS;
        EXPECT_EQ(g.cClassTrib, QStringLiteral("000001"));
        EXPECT_DOUBLE_EQ(g.gIBSCBS.vBC, 50);
        // The amount is taken from the row and not worked out again: the effective rate of 0.81 on
        // 50 would give 0.405.
        EXPECT_DOUBLE_EQ(g.gIBSCBS.gCBS.vCBS, 0.45);
        EXPECT_DOUBLE_EQ(g.gIBSCBS.gCBS.gRed.pAliqEfet, 0.81);
        EXPECT_DOUBLE_EQ(g.gIBSCBS.vIBS, 0.05);
    }
}

// Both rules are static and need neither database nor station. The brand is found whatever the
// letter case, leading blanks or words after it, and an unknown or empty one becomes bcOutros. For
// the acquirer a given CNPJ wins and is cut down to its digits; without one the name must be among
// the known ones, otherwise the payment counts as not integrated and the CNPJ stays empty.
TEST(RegrasDeCartao, BandeiraECredenciadora) {
    const struct {
        const char* bandeira;
        TpcnBandeiraCartao esperada;
    } bandeiras[] = {{" VISA ELECTRON", bcVisa},   {"Mastercard", bcMasterCard}, {"AMEX", bcAmericanExpress},
                     {"american express", bcAmericanExpress}, {"ELO DEBITO", bcElo}, {"Hipercard", bcHipercard},
                     {"cabal", bcCabal},           {"goodcard", bcOutros},      {"", bcOutros}};
    for (const auto& c : bandeiras) {
        SCOPED_TRACE(c.bandeira);
        TpagCollectionItem p;
        TdmNFCeDados::doDeduzirBandeiraNFCe(p, QString::fromLatin1(c.bandeira));
        EXPECT_EQ(p.tBand, c.esperada);
    }
    const struct {
        const char* cnpj;
        const char* rede;
        TtpIntegra integra;
        const char* digitos;
    } credenciadoras[] = {{"", "REDE", tiPagIntegrado, "01425787000104"},
                          {"", "Getnet Redecard", tiPagNaoIntegrado, ""},  // only the first word counts
                          {"", "minharede", tiPagIntegrado, "01425787000104"},  // "rede" anywhere in it
                          {"", "Stone Pagamentos", tiPagIntegrado, "16501555000157"},
                          {"", "sipag", tiPagIntegrado, "02038232000164"},
                          {"", "xstone", tiPagNaoIntegrado, ""},  // the others at its start
                          {" 60.701.190/0001-04 ", "CIELO", tiPagIntegrado, "60701190000104"},
                          {"", "CIELO", tiPagNaoIntegrado, ""}};
    for (const auto& c : credenciadoras) {
        SCOPED_TRACE(c.rede);
        TpagCollectionItem p;
        TdmNFCeDados::doDeduzirCredenciadoraNFCe(p, QString::fromLatin1(c.cnpj), QString::fromLatin1(c.rede));
        EXPECT_EQ(p.tpIntegra, c.integra);
        EXPECT_EQ(p.CNPJ, QString::fromLatin1(c.digitos));
    }
}

// Covers how the payment form, the authorisation code and the acquirer decide together. A card
// counts as integrated when it has an authorisation and a known acquirer. With an unknown acquirer
// the brand is still filled. Without an authorisation the brand and the CNPJ are left alone, even
// though both could be deduced. Instant payments stay at tiNaoInformado, with an authorisation or
// without.
TEST_F(Preenchimento, PagamentoComCartaoEPix) {
    vendaConvertida(560);
    // The full filling makes the note first; the loop then redoes just its payment part.
    estacao->doPreencheNFCe(560);
    const struct {
        int codigo;
        const char *aut, *bandeira, *rede, *cnpj;
        TpcnFormaPagamento forma;
        TtpIntegra integra;
        TpcnBandeiraCartao tBand;
        const char* cnpjDoc;
    } casos[] = {
        {4, "A1", "MASTER DEBITO", "REDE", "", fpCartaoDebito, tiPagIntegrado, bcMasterCard, "01425787000104"},
        {3, "A1", "VISA", "DESCONHECIDA", "", fpCartaoCredito, tiPagNaoIntegrado, bcVisa, ""},
        {3, "", "VISA", "REDE", "", fpCartaoCredito, tiPagNaoIntegrado, static_cast<TpcnBandeiraCartao>(255), ""},
        {13, "A1", "VISA", "REDE", "", fpPagamentoInstantaneo, tiNaoInformado, static_cast<TpcnBandeiraCartao>(255), ""},
        {16, "", "", "", "", fpPagamentoInstantaneoEstatico, tiNaoInformado, static_cast<TpcnBandeiraCartao>(255), ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        TPagamentoNFCe l;
        l.FormaPagamento = c.codigo;
        l.ValorPago = R("50");
        l.codigo_autorizacao = QString::fromLatin1(c.aut);
        l.bandeira = QString::fromLatin1(c.bandeira);
        l.rede = QString::fromLatin1(c.rede);
        l.rede_cnpj = QString::fromLatin1(c.cnpj);
        // Replaces the rows read from the database, so each case pays in one made-up line without
        // a new sale.
        estacao->qryPagamentos = {l};
        estacao->doPreenchePagamento(560);
        const TpagCollectionItem& p = nota().pag.Items(0);
        // The payments of the previous round must be gone: doPreenchePagamento starts from an
        // empty list, otherwise the count would grow with each case.
        EXPECT_EQ(nota().pag.Count(), 1);
        EXPECT_EQ(p.tPag, c.forma);
        EXPECT_EQ(p.tpIntegra, c.integra);
        EXPECT_EQ(p.tBand, c.tBand);
        EXPECT_EQ(p.CNPJ, QString::fromLatin1(c.cnpjDoc));
    }
}

// Runs the assembly to its end without sending: filling, signing, QR code and schema check. The
// same sale is then assembled again with a bad item, to see the refusal's text.
TEST_F(Preenchimento, MontaXMLAssinadoEValidoSemEnviar) {
    configuraAssinatura();
    // 20 lines, as a busy table closes.
    vendaConvertida(570, [](VendaFechada& v) {
        v.linhas.clear();
        // The products go round 1, 2, 3, 1 and so on; 20 lines of 2.50 make the 50.00 paid below.
        for (int i = 0; i < 20; ++i) v.linhas.emplace_back(1 + i % 3, QStringLiteral("1"), QStringLiteral("2.5"));
        v.pagamentos = {{1, QStringLiteral("50")}};
    });
    QStringList passos;
    // Joins each text with the environment label shown at that moment, so the checks below can
    // tell the steps that set the label from those that leave it empty.
    estacao->OnMensagemStatus = [&](const QString& m) { passos << m + QLatin1Char('|') + estacao->AmbienteStatus; };
    const QString erro = erroDe([&] { estacao->doMontaXML(570); });
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    NotaFiscal& n = estacao->ZOReNFCe().NotasFiscais().Items(0);
    EXPECT_TRUE(n.XMLAssinado().contains(QStringLiteral("<Signature")));
    // The QR code stands in the supplement, outside the signed group, so the signature alone does
    // not prove that it was filled.
    EXPECT_FALSE(n.NFe().infNFeSupl.qrCode.isEmpty());
    EXPECT_EQ(n.NFe().Det.Count(), 20);
    // The assembly's own steps show the environment, the filling's do not.
    EXPECT_TRUE(passos.contains(QStringLiteral("Validando Schemas ...|HOMOLOGAÇÃO")));
    EXPECT_TRUE(passos.contains(QStringLiteral("Preenchendo Cabeçalho ...|")));
    const QString pasta = QStringLiteral(ZUNFO_BINARY_DIR "/test-output/nfce");
    QDir().mkpath(pasta);
    QFile f(pasta + QStringLiteral("/montada_20_itens.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(n.XMLAssinado().toUtf8());

    // A document the schemas refuse: both texts, the window closed.
    TestDatabase::Exec(QStringLiteral("UPDATE nfce_item SET cfop = '9999' WHERE item = 1"));
    bool fechou = false;
    estacao->OnFechaStatus = [&] { fechou = true; };
    // The item was changed after the first assembly, and this call fills the note again from the
    // rows, so the 9999 reaches the schemas.
    const QString m = erroDe([&] { estacao->doMontaXML(570); });
    EXPECT_TRUE(m.startsWith(QStringLiteral("[ERRO AO MONTAR XML]: \r\nValidação dos Schemas:\r\n"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("9999"))) << m.toStdString();
    EXPECT_TRUE(fechou);
}

// The column where two rows read differ (value, type or null), empty when none.
QString DiferencaEntreLinhas(const QVariantMap& a, const QVariantMap& b) {
    // Checked first, because a missing column would otherwise read below as an invalid value of b
    // and not as a missing name.
    if (a.keys() != b.keys()) return QStringLiteral("colunas: ") + a.keys().join(',') + " / " + b.keys().join(',');
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        const QVariant& x = it.value();
        const QVariant& y = b.value(it.key());
        // Type and null are compared apart from the value, because QVariant's == converts between
        // numbers: an int 18 equals a double 18.0. Doubles are also compared by sign, since 0.0 ==
        // -0.0 holds although the two can be written differently.
        const bool iguais = x.typeId() == y.typeId() && x.isNull() == y.isNull() &&
                            (x.typeId() == QMetaType::Double ? x.toDouble() == y.toDouble() && std::signbit(x.toDouble()) == std::signbit(y.toDouble())
                                                             : x == y);
        if (!iguais)
            return it.key() + ": " + x.typeName() + " " + x.toString() + (x.isNull() ? " (nulo)" : "") + " / " + y.typeName() +
                   " " + y.toString() + (y.isNull() ? " (nulo)" : "");
    }
    return {};
}

TEST_F(Preenchimento, LinhasDaConversaoDaoOMesmoQueLerAsLinhasGravadas) {
    // The filling right after a conversion takes the rows it wrote; a second filling reads them
    // back. Both must see the same values (the server's rounding, defaults, ids, types) and make
    // the same document, whatever the sale holds.
    TestDatabase::Exec(QStringLiteral("INSERT INTO ref_cclasstrib_ibs_cbs (cst, cclasstrib, status, ind_nfce, ind_gibs_cbs, "
                                      "ind_gred) VALUES ('200', '200032', 1, 1, 1, 1)"));
    const struct {
        const char* nome;
        const char* antes;  // SQL before the conversion
        int rtc;
        std::function<void(VendaFechada&)> ajuste;
    } casos[] = {
        {"balcão de três linhas", nullptr, 0, {}},
        {"desconto e acréscimo repartidos entre as linhas", nullptr, 0,
         [](VendaFechada& v) {
             // With 50.00 of goods, 3.33 of discount and 1.11 of surcharge leave 47.78 to pay.
             // Neither amount divides evenly over three lines, so the shares must carry a rest.
             v.canal = QStringLiteral("M");
             v.desconto = QStringLiteral("3.33");
             v.acrescimo = QStringLiteral("1.11");
             v.pagamentos = {{1, QStringLiteral("47.78")}};
         }},
        {"quantidades fracionadas e preços que não fecham", nullptr, 0,
         [](VendaFechada& v) {
             // The third value is the line's total, not its unit price: 7.99 + 10.01 + 0.01 is the
             // 18.01 paid. Quotients such as 0.01 / 3 have no end, so a rounding done only by the
             // server would show as a difference.
             v.linhas = {{1, QStringLiteral("0.333"), QStringLiteral("7.99")},
                         {2, QStringLiteral("1.257"), QStringLiteral("10.01")},
                         {3, QStringLiteral("3"), QStringLiteral("0.01")}};
             v.pagamentos = {{1, QStringLiteral("18.01")}};
         }},
        {"textos com aspas, barras e acentos",
         "UPDATE materiais SET mat_003 = E'PÃO D''ÁGUA \\\\ 50% \"X\" ?;--', mat_004 = 'A''B', cest = E'\\\\N' "
         "WHERE mat_001 = 1",
         0, {}},
        {"alíquotas e reduções quebradas",
         "UPDATE materiais SET icms = 17.1234, pis = 1.6543, cofins = 7.6001, redbasecalcicms = 33.3333", 0,
         [](VendaFechada& v) {
             // 10 / 3 and 33.33 / 7 leave endless unit prices, and 43.33 less 0.07 is the 43.26
             // paid.
             v.linhas = {{1, QStringLiteral("3"), QStringLiteral("10")}, {2, QStringLiteral("7"), QStringLiteral("33.33")}};
             v.desconto = QStringLiteral("0.07");
             v.pagamentos = {{1, QStringLiteral("43.26")}};
         }},
        {"reforma tributária com alíquotas efetivas de muitas casas",
         "UPDATE materiais SET ref_cst = '200', ref_cclasstrib = '200032', ref_aliq_ibs_uf = 0.1, ref_aliq_ibs_mun = 0.0333, "
         "ref_aliq_cbs = 0.9, ref_red_ibs = 60, ref_red_cbs = 33.3333",
         1, {}},
    };
    int venda = 580;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ++venda;
        // Changes the products before the conversion copies their values into the items. These
        // changes are not undone, so later cases run on top of them.
        if (c.antes) TestDatabase::Exec(QString::fromUtf8(c.antes));
        // With 1 the filling refuses an item whose class is not in the table, which is why the
        // class of the last case was inserted at the start.
        estacao->RTC = c.rtc;
        vendaBalcao(venda, c.ajuste);
        estacao->doVendaToNFCe(venda, 0);
        TNotasFiscais& notas = estacao->ZOReNFCe().NotasFiscais();
        // Fills the note and makes its XML. GerarNFe has to run before XMLOriginal is read, or the
        // text would not be that of this filling.
        auto preenche = [&] {
            estacao->doPreencheNFCe(venda);
            notas.GerarNFe();
            return notas.Items(0).XMLOriginal();
        };
        const QString daConversao = preenche();
        // Without this the comparison would prove nothing: both fillings might have read the
        // database and agreed.
        ASSERT_TRUE(estacao->FPreencheuDasLinhasGravadas);
        // Header and items are copied now, because the next filling overwrites qryNFCe and
        // qryNFCeItem.
        const QVariantMap cabecalho = estacao->qryNFCe;
        const std::vector<nfce::TLinhaNFCe> itens = estacao->qryNFCeItem;
        const QString lido = preenche();
        // The rows kept by a conversion serve one filling; the second one has to read.
        ASSERT_FALSE(estacao->FPreencheuDasLinhasGravadas);
        EXPECT_EQ(DiferencaEntreLinhas(cabecalho, estacao->qryNFCe), QString());
        // Must hold before the loop, which uses one index for both lists.
        ASSERT_EQ(itens.size(), estacao->qryNFCeItem.size());
        for (std::size_t i = 0; i < itens.size(); ++i)
            EXPECT_EQ(DiferencaEntreLinhas(itens[i].Mapa(), estacao->qryNFCeItem[i].Mapa()), QString()) << "item " << i + 1;
        EXPECT_TRUE(estacao->qryNFCeEvento.empty());
        // Two empty texts would also be equal, so the comparison below needs this one.
        EXPECT_FALSE(daConversao.isEmpty());
        EXPECT_EQ(daConversao, lido);
    }
}

// What counts is that something was written, not that a value differs: setting cfop to itself must
// also force a reading. The same goes for a trigger that alters the item as it is stored and for a
// column added afterwards, neither of which the conversion's own copy could show.
TEST_F(Preenchimento, LinhasMudadasDepoisDaConversaoSaoLidasDeNovo) {
    // Whatever changed the document's rows (or how they are written) after its conversion, the
    // filling sees what is stored.
    const struct {
        const char* nome;
        const char* antes;   // before the conversion
        const char* depois;  // between the conversion and the filling
        // Takes away a trigger or column that would otherwise stay for the following cases;
        // nullptr when the change was to data.
        const char* desfaz;
        const char* esperado;  // in the generated document
    } casos[] = {
        {"um item alterado", nullptr, "UPDATE nfce_item SET descricao = 'ITEM ALTERADO' WHERE item = 2", nullptr,
         "<xProd>ITEM ALTERADO</xProd>"},
        {"um item alterado para o mesmo valor", nullptr, "UPDATE nfce_item SET cfop = cfop WHERE item = 2", nullptr,
         "<CFOP>5102</CFOP>"},
        {"o cabeçalho alterado", nullptr, "UPDATE nfce SET natureza_operacao = 'OUTRA NATUREZA'", nullptr,
         "<natOp>OUTRA NATUREZA</natOp>"},
        {"um item a mais", nullptr,
         "INSERT INTO nfce_item (id_nfce, item, cod_produto, descricao, cfop, ncm, und, origem, cst, pis_cst, cofins_cst, "
         "quantidade, vl_unitario, vl_total) SELECT id, 9, '9', 'ITEM INSERIDO', '5102', '21069090', 'UN', 0, '00', "
         "'01', '01', 1, 1, 1 FROM nfce",
         nullptr, "<xProd>ITEM INSERIDO</xProd>"},
        {"um gatilho que muda o item ao gravar",
         "CREATE OR REPLACE FUNCTION fn_teste_item_maiusculo() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
         "NEW.descricao := NEW.descricao || ' (GATILHO)'; RETURN NEW; END $$; "
         "CREATE TRIGGER tg_teste_item_maiusculo BEFORE INSERT ON nfce_item FOR EACH ROW "
         "EXECUTE FUNCTION fn_teste_item_maiusculo()",
         nullptr, "DROP TRIGGER tg_teste_item_maiusculo ON nfce_item", " (GATILHO)</xProd>"},
        {"uma coluna nova com valor padrão", nullptr, "ALTER TABLE nfce_item ADD COLUMN coluna_teste text DEFAULT 'x'",
         "ALTER TABLE nfce_item DROP COLUMN coluna_teste", "<xProd>"},
    };
    int venda = 600;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ++venda;
        if (c.antes) TestDatabase::Exec(QString::fromUtf8(c.antes));
        vendaConvertida(venda);
        if (c.depois) TestDatabase::Exec(QString::fromUtf8(c.depois));
        estacao->doPreencheNFCe(venda);
        // Kept at once, because the filling further down sets the flag again.
        const bool dasGravadas = estacao->FPreencheuDasLinhasGravadas;
        TNotasFiscais& notas = estacao->ZOReNFCe().NotasFiscais();
        notas.GerarNFe();
        const QString xml = notas.Items(0).XMLOriginal();
        const std::vector<nfce::TLinhaNFCe> itens = estacao->qryNFCeItem;
        const QVariantMap cabecalho = estacao->qryNFCe;
        // The same as a filling that can only read.
        estacao->doPreencheNFCe(venda);
        notas.GerarNFe();
        // Comes after the second filling, so that both see the same table, and before the checks,
        // so that a failed ASSERT does not leave the trigger or the column behind.
        if (c.desfaz) TestDatabase::Exec(QString::fromUtf8(c.desfaz));
        EXPECT_FALSE(dasGravadas);
        EXPECT_TRUE(xml.contains(QString::fromUtf8(c.esperado))) << xml.toStdString();
        // The first filling's XML against that of a second one, made from rows that were certainly
        // read.
        EXPECT_EQ(xml, notas.Items(0).XMLOriginal());
        EXPECT_EQ(DiferencaEntreLinhas(cabecalho, estacao->qryNFCe), QString());
        ASSERT_EQ(itens.size(), estacao->qryNFCeItem.size());
        for (std::size_t i = 0; i < itens.size(); ++i)
            EXPECT_EQ(DiferencaEntreLinhas(itens[i].Mapa(), estacao->qryNFCeItem[i].Mapa()), QString());
        // The SQL of the cases names no sale, so a document left over would be changed as well,
        // and the inserted item would be added to each one.
        TestDatabase::Exec(QStringLiteral("DELETE FROM nfce"));
    }
    // With nothing in the way, the conversion's rows are taken again.
    vendaConvertida(++venda);
    estacao->doPreencheNFCe(venda);
    EXPECT_TRUE(estacao->FPreencheuDasLinhasGravadas);
}

// The offline path from the reason to the stored document: the reason and its start time go into
// the Config, the document is signed with emission form 9 and stored without an answer from the
// authority, and the sale is marked as closed.
TEST_F(Preenchimento, OfflineGravaSemEnviarEMarcaASubstituida) {
    configuraAssinatura();
    estacao->Config[QStringLiteral("NFCE/TIPO_ENVIO")] = QStringLiteral("1");
    estacao->DoAjustaIniMotivoOffline(QStringLiteral("PROBLEMAS TÉCNICOS COM A INTERNET DO ESTABELECIMENTO"));
    EXPECT_EQ(estacao->Config.value(QStringLiteral("NFCE/TIPO_ENVIO")), QStringLiteral("1"));
    EXPECT_EQ(estacao->Config.value(QStringLiteral("NFCE/JUSTIFICATIVA")),
              QStringLiteral("PROBLEMAS TÉCNICOS COM A INTERNET DO ESTABELECIMENTO"));
    const QDateTime inicio =
        QDateTime::fromString(estacao->Config.value(QStringLiteral("NFCE/DATA_HORA_JUSTIFICATIVA")), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // The start time is the moment of the call; five seconds leave room for a slow run.
    EXPECT_LE(qAbs(inicio.secsTo(QDateTime::currentDateTime())), 5);

    // A replaced row of an earlier attempt, then the offline document of the sale.
    vendaConvertida(580, [](VendaFechada& v) { v.pagamentos = {{1, QStringLiteral("50")}}; });
    // The first conversion's row plays the replaced attempt. Its id is read before the second
    // conversion, after which the same query returns the newer row.
    const int substituida = estacao->doConsultaUltimoIdNFCe(580);
    estacao->doVendaToNFCe(580, 1);
    const int atual = estacao->doConsultaUltimoIdNFCe(580);
    ASSERT_NE(atual, substituida);
    // Takes the replaced row's id besides the sale, because the sale alone leads to the newest
    // row.
    estacao->doEnviarNFCeOffLine(580, substituida);

    std::vector<QVariantMap> l;
    ASSERT_TRUE(estacao->doExecuteQueryConsulta(QStringLiteral("SELECT * FROM nfce WHERE venda = ? ORDER BY id"), 580, l));
    // Ordered by id: l[0] is the replaced row and l[1] the offline document.
    ASSERT_EQ(l.size(), 2u);
    const QVariantMap& n = l[1];
    EXPECT_EQ(n.value("situacao").toString(), QStringLiteral("Offline"));
    // 1899-12-30 00:00 is day zero of the Delphi date type. It stands here with cstat 0 and an
    // empty protocol, as nothing was received.
    EXPECT_EQ(n.value("dhrecbto").toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_EQ(n.value("cstat").toInt(), 0);
    EXPECT_TRUE(n.value("nprot").toString().isEmpty());
    const QString chave = n.value("chave_acesso").toString();
    // The key is 2 digits of state, 4 of year and month, 14 of CNPJ, 2 of model, 3 of series and 9
    // of number, 34 in all. The emission form therefore stands at index 34.
    EXPECT_EQ(chave.size(), 44);
    EXPECT_EQ(chave.mid(34, 1), QStringLiteral("9"));  // emission form in the key
    EXPECT_TRUE(n.value("xml").toString().contains(QStringLiteral("<tpEmis>9</tpEmis>")));
    EXPECT_TRUE(n.value("xml").toString().contains(QStringLiteral("<xJust>PROBLEMAS")));
    EXPECT_TRUE(n.value("xml").toString().contains(QStringLiteral("<Signature")));
    // The link runs from the old row to the new: the replaced row gets the new key, and the new
    // row's own column stays empty.
    EXPECT_EQ(l[0].value("chave_substituta").toString(), chave);
    EXPECT_TRUE(n.value("chave_substituta").toString().isEmpty());
    // The sale is marked as an NFC-e with its fiscal value although nothing was sent yet.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM venda WHERE ven_001 = 580 AND tipofiscal = 'NFC-e' "
                                   "AND valor_fiscal = 50")),
              1);
    const QString pasta = QStringLiteral(ZUNFO_BINARY_DIR "/test-output/nfce");
    QDir().mkpath(pasta);
    QFile f(pasta + QStringLiteral("/offline.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(n.value("xml").toString().toUtf8());

    // Without a replaced row no key is written anywhere.
    vendaConvertida(581);
    estacao->doVendaToNFCe(581, 1);
    // The 0 says that nothing is replaced, and it holds even though this sale has an earlier row
    // from vendaConvertida.
    estacao->doEnviarNFCeOffLine(581, 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfce WHERE venda = 581 AND chave_substituta IS NOT NULL "
                                   "AND chave_substituta <> ''")),
              0);
}

// A failure on the offline path must leave the sale as it was before: the row still "EM ABERTO"
// and the sale without its NFC-e mark.
TEST_F(Preenchimento, OfflineQueFalhaDeixaALinhaEmAberto) {
    configuraAssinatura();
    vendaConvertida(590);
    TestDatabase::Exec(QStringLiteral("UPDATE nfce_item SET cfop = '9999' WHERE item = 1"));
    bool fechou = false;
    estacao->OnFechaStatus = [&] { fechou = true; };
    const QString m = erroDe([&] { estacao->doEnviarNFCeOffLine(590, 0); });
    // The business rules see the bad CFOP before the schemas do.
    EXPECT_TRUE(m.startsWith(QStringLiteral("[ERRO AO GERAR NFC-E OFFLINE]: [ZUNFO] Regras de Negócio:\r\n"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("725"))) << m.toStdString();
    EXPECT_TRUE(fechou);
    EXPECT_EQ(valor(QStringLiteral("SELECT situacao FROM nfce WHERE venda = 590")).toString(), QStringLiteral("EM ABERTO"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM venda WHERE ven_001 = 590 AND tipofiscal = 'NFC-e'")), 0);
}

// An error is added to the text already in the row and not written over it. Each entry opens with
// a line of 40 dashes, and the older one stays first.
TEST_F(Preenchimento, ErrosSeAcumulamNaLinha) {
    vendaConvertida(595);
    const int id = estacao->doConsultaUltimoIdNFCe(595);
    estacao->doGravarErro(id, QStringLiteral("PRIMEIRO"));
    estacao->doGravarErro(id, QStringLiteral("SEGUNDO"));
    const QString erros = valor(QStringLiteral("SELECT erros FROM nfce WHERE venda = 595")).toString();
    EXPECT_TRUE(erros.startsWith(QStringLiteral("\r\n") + QString(40, QLatin1Char('-')) + QStringLiteral("\r\n")));
    EXPECT_LT(erros.indexOf(QStringLiteral("PRIMEIRO")), erros.indexOf(QStringLiteral("SEGUNDO")));
    // Leaves -1 in cstat, which sets such a row apart from the 0 that an offline document is
    // stored with.
    estacao->doGravarStatusConsultaOfflinePorId(id);
    EXPECT_EQ(conta(QStringLiteral("SELECT cstat FROM nfce WHERE venda = 595")), -1);
    // A status for a row that does not exist is a failure, not a silent success.
    EXPECT_TRUE(erroDe([&] {
                    estacao->doGravarStatus(QStringLiteral("Offline"), id + 1000, QString(), QString(), QDateTime(), QString(), 0,
                                            QString(), 0);
                }).startsWith(QStringLiteral("[ERRO AO GRAVAR STATUS]: \r\n")));
}


// A station that makes the document as the sending does (configured, filled, signed, checked).
class EstacaoQueMonta : public EstacaoNFCe {
public:
    using TdmNFCeDados::GeraAssinaValida;
};

// Checks which certificate signs when it changes between two documents or during one. The
// company's certificate is preferred and the station's file is the fallback. The two belong to
// different CNPJs, so the CNPJ loaded tells which was used, and the wrong one also shows as a
// refusal.
TEST_F(Preenchimento, CertificadoTrocadoValeNoDocumentoSeguinteOuNoQueEstaSendoFeito) {
    auto* e = new EstacaoQueMonta;
    // Copied before the reset below, which destroys the old station.
    e->Empresa = estacao->Empresa;
    e->RTC = 0;
    // The fixture's pointer owns the new station from here on; e stays as the way to reach
    // GeraAssinaValida, which the fixture's type does not offer.
    estacao.reset(e);
    configuraAssinatura();
    TestPKI& pki = TestPKI::Instance();
    const QString senha = QString::fromLatin1(TestPKI::kSenha);
    // The station's own file, for when the company row has none.
    home->Write(QStringLiteral("outra.pfx"), pki.Pfx(QStringLiteral("semcn"), senha));
    // The file holds the other company's certificate, so falling back to it is visible as a
    // refused CNPJ.
    estacao->Config[QStringLiteral("NFCE/CERTIFICADO")] = home->File(QStringLiteral("outra.pfx"));
    estacao->Config[QStringLiteral("NFCE/UF_OCORRENCIA")] = QStringLiteral("PR");
    estacao->Config[QStringLiteral("NFCE/VERSAO_NFE")] = QStringLiteral("4.00");
    // Stores a certificate under the given password and the password enciphered, or sets both
    // columns to NULL when nome is nullptr. A variant made from a type alone is a null of that
    // type, which is bound as NULL. There is no WHERE, so it applies to each company row.
    auto naEmpresa = [&](const char* nome, const QString& senhaGuardada) {
        QSqlQuery q(db);
        ASSERT_TRUE(q.prepare(QStringLiteral("UPDATE empresas SET certificado = ?, senha_certificado = ?")));
        q.addBindValue(nome ? pki.Pfx(QString::fromLatin1(nome), senhaGuardada) : QVariant(QMetaType::fromType<QByteArray>()));
        q.addBindValue(nome ? QVariant(TSegredos::Cifra(senhaGuardada)) : QVariant(QMetaType::fromType<QString>()));
        ASSERT_TRUE(q.exec());
    };
    const QString outraSenha = QStringLiteral("0utr@-Senha");
    // The other company's certificate is loaded and refused for this document's CNPJ.
    const QString outroCnpj = QStringLiteral("[ZUNFO] Assinatura NFC-e:\r\nO CNPJ do Documento é diferente do CNPJ do "
                                             "Certificado Digital");
    // The order matters, as each case starts from what the one before left: "sem mudança" relies
    // on the certificate of the first, and the last one, where the file changes under the same
    // name, relies on the company having none.
    const struct {
        const char* nome;
        std::function<void()> antes;   // before the document
        std::function<void()> noMeio;  // after the configuration, before the filling
        const char* cnpj;              // of the certificate loaded for the signature; nullptr: none could be
        QString erro;                  // the start of what the attempt raised
    } casos[] = {
        {"o da empresa", [&] { naEmpresa("empresa", senha); }, {}, TestPKI::kCNPJ, {}},
        {"sem mudança", {}, {}, TestPKI::kCNPJ, {}},
        {"outro na empresa", [&] { naEmpresa("semcn", senha); }, {}, TestPKI::kCNPJOutraEmpresa, outroCnpj},
        {"trocado enquanto o documento é feito", {}, [&] { naEmpresa("empresa", senha); }, TestPKI::kCNPJ, {}},
        {"o mesmo com outra senha", [&] { naEmpresa("empresa", outraSenha); }, {}, TestPKI::kCNPJ, {}},
        {"senha errada na empresa",
         [&] {
             // Stores a good pair first and then replaces just the password, so the certificate is
             // intact and only opening it fails.
             naEmpresa("empresa", senha);
             TestDatabase::Exec(QStringLiteral("UPDATE empresas SET senha_certificado = '%1'")
                                    .arg(TSegredos::Cifra(QStringLiteral("errada"))));
         },
         {}, nullptr, QStringLiteral("[ZUNFO] Assinatura NFC-e:")},
        {"de volta o certo", [&] { naEmpresa("empresa", senha); }, {}, TestPKI::kCNPJ, {}},
        {"tirado da empresa: o arquivo da estação", [&] { naEmpresa(nullptr, QString()); }, {},
         TestPKI::kCNPJOutraEmpresa, outroCnpj},
        {"posto enquanto o documento é feito", {}, [&] { naEmpresa("empresa", senha); }, TestPKI::kCNPJ, {}},
        {"tirado enquanto o documento é feito", {}, [&] { naEmpresa(nullptr, QString()); }, TestPKI::kCNPJOutraEmpresa,
         outroCnpj},
        {"o arquivo da estação trocado sob o mesmo nome",
         [&] { home->Write(QStringLiteral("outra.pfx"), pki.Pfx(QStringLiteral("empresa"), senha)); }, {}, TestPKI::kCNPJ, {}},
    };
    int venda = 700;
    std::function<void()> noMeio;
    e->OnMensagemStatus = [&](const QString& texto) {
        // Emptied before it is called, so the change happens once even if the same text comes
        // again. This moment lies after the configuration, so a change made here is noticed only
        // if the certificate is looked at again before signing.
        if (noMeio && texto == QLatin1String("Preenchendo NFC-e ...")) std::exchange(noMeio, {})();
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.antes) c.antes();
        noMeio = c.noMeio;
        vendaConvertida(++venda);
        const QString erro = erroDe([&] { e->GeraAssinaValida(QStringLiteral("Gerando NFC-e ..."), venda); });
        // Empty means that the change in the middle really ran; otherwise the case would pass
        // without testing it.
        EXPECT_FALSE(noMeio);
        if (c.erro.isEmpty()) EXPECT_EQ(erro.toStdString(), "");
        else EXPECT_TRUE(erro.startsWith(c.erro)) << erro.toStdString();
        // The certificate stays loaded even when the document was refused, so this also holds for
        // the cases that expect an error.
        if (c.cnpj) EXPECT_EQ(e->ZOReNFCe().SSL().CertCNPJ().toStdString(), c.cnpj);
        if (erro.isEmpty())
            EXPECT_TRUE(e->ZOReNFCe().NotasFiscais().Items(0).XMLAssinado().contains(QStringLiteral("<X509Certificate>")));
    }
}

TEST_F(Preenchimento, DentroDoFechamentoAsLinhasDaConversaoValemSeNinguemAsMudou) {
    // The checkout converts and fills inside its closing's open transaction: the check of the
    // conversion's rows then runs in that transaction, and what another station commits in
    // between still makes the filling read them back.
    QSqlDatabase outra = TestDatabase::Connection(QStringLiteral("nfce_outra_estacao"));
    const struct {
        const char* nome;
        const char* depois;  // by another connection, between the conversion and the filling
        // Whether the first filling may still use the conversion's rows. An event alone, with
        // header and items untouched, is enough to make this false.
        bool dasGravadas;
        const char* esperado;
    } casos[] = {
        {"ninguém mudou", nullptr, true, "<xProd>"},
        {"um item alterado por outra estação", "UPDATE nfce_item SET descricao = 'ITEM ALTERADO' WHERE item = 2", false,
         "<xProd>ITEM ALTERADO</xProd>"},
        {"o cabeçalho alterado por outra estação", "UPDATE nfce SET natureza_operacao = 'OUTRA NATUREZA'", false,
         "<natOp>OUTRA NATUREZA</natOp>"},
        {"um evento gravado por outra estação",
         "INSERT INTO nfce_evento (id_nfce, tipo) SELECT id, 'TESTE' FROM nfce", false, "<xProd>"},
    };
    int venda = 620;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ++venda;
        vendaBalcao(venda);
        // Declared outside the block so that the checks run after the transaction has ended.
        QString xml, lido;
        bool dasGravadas = false;
        {
            TTransacao fechamento(MainDatabase());
            estacao->doVendaToNFCe(venda, 0);
            // The other connection can find the rows although the closing is still open.
            // PostgreSQL does not show uncommitted rows to others, so the conversion's rows are
            // already committed, apart from this transaction.
            if (c.depois) ASSERT_TRUE(QSqlQuery(outra).exec(QString::fromUtf8(c.depois)));
            TNotasFiscais& notas = estacao->ZOReNFCe().NotasFiscais();
            estacao->doPreencheNFCe(venda);
            dasGravadas = estacao->FPreencheuDasLinhasGravadas;
            notas.GerarNFe();
            xml = notas.Items(0).XMLOriginal();
            estacao->doPreencheNFCe(venda);
            // Even when nobody changed anything, the second filling reads, which gives the text to
            // compare the first with.
            EXPECT_FALSE(estacao->FPreencheuDasLinhasGravadas);
            notas.GerarNFe();
            lido = notas.Items(0).XMLOriginal();
            fechamento.Rollback();
        }
        EXPECT_EQ(dasGravadas, c.dasGravadas);
        EXPECT_TRUE(xml.contains(QString::fromUtf8(c.esperado))) << xml.toStdString();
        EXPECT_EQ(xml, lido);
        // The rollback does not take the conversion's rows away, so they are deleted here; the
        // next case's SQL names no sale and would otherwise reach them too.
        TestDatabase::Exec(QStringLiteral("DELETE FROM nfce_evento"));
        TestDatabase::Exec(QStringLiteral("DELETE FROM nfce_item"));
        TestDatabase::Exec(QStringLiteral("DELETE FROM nfce"));
    }
}

}  // namespace
}  // namespace zunfo::test
