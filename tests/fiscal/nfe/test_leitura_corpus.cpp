// The strongest check of the reader: every document of the writer's corpus is read back into
// a fresh document and written again with the same writer settings; the text must be the same
// and still pass the official schemas.
#include "support_corpus.h"
#include "support_leitura.h"

#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::testes;

namespace {

struct Ida {
    QString xml;
    TEscrita escrita;
};

void Escrever(const CasoCorpus& caso, Ida& ida) {
    caso.preparar(ida.escrita.nfe, ida.escrita.escritor);
    Totalizar(ida.escrita.nfe);
    ida.xml = ida.escrita.Gerar();
}

// A writer set up as the corpus case set up its own, over a fresh document.
void CopiarAjustes(TEscrita& de, TEscrita& para) {
    static_cast<TNFeXmlWriterOptions&>(para.escritor.Opcoes()) = de.escritor.Opcoes();
    para.escritor.SetIdCSRT(de.escritor.IdCSRT());
    para.escritor.SetCSRT(de.escritor.CSRT());
}

// Read into a fresh document and written again with the same settings: the same XML, which the
// official schemas still accept.
void VoltaIgual(TEscrita& ida, const QString& xml, const char* arquivo = "nfe_v4.00.xsd") {
    TEscrita volta;
    CopiarAjustes(ida, volta);
    ASSERT_TRUE(LerDocumento(xml, volta.nfe));
    EXPECT_EQ(volta.Gerar(), xml);
    EXPECT_EQ(ErrosDeSchema(xml, SchemasDoPrograma(), arquivo), QString());
}

}  // namespace

TEST(LeituraCorpus, EveryCorpusDocumentReadsBackToTheSameXml) {
    for (const CasoCorpus& caso : Corpus()) {
        SCOPED_TRACE(caso.nome);
        Ida ida;
        Escrever(caso, ida);
        TEscrita volta;
        CopiarAjustes(ida.escrita, volta);
        ASSERT_TRUE(LerDocumento(ida.xml, volta.nfe));
        const QString xml = volta.Gerar();
        EXPECT_EQ(xml, ida.xml);
        EXPECT_EQ(ErrosDeSchema(xml, SchemasDoPrograma(), caso.arquivo), QString());
        // Read back, the key and the numbers the access key is made of are those written.
        EXPECT_EQ(volta.nfe.infNFe.ID, ida.escrita.nfe.infNFe.ID);
        EXPECT_EQ(volta.nfe.Ide.cNF, ida.escrita.nfe.Ide.cNF);
        EXPECT_EQ(volta.nfe.Det.Count(), ida.escrita.nfe.Det.Count());
    }
}

// The groups no corpus document carries, in one NF-e, go through the same round trip.
TEST(LeituraCorpus, RarelyUsedGroupsReadBackToTheSameXml) {
    TEscrita ida;
    TNFe& n = ida.nfe;
    PreencherNFe(n);
    n.Ide.indIntermed = iiOperacaoComIntermediador;
    n.Ide.indPres = pcInternet;
    n.infIntermed.CNPJ = QString::fromLatin1(kCNPJDestinatario);
    n.infIntermed.idCadIntTran = QStringLiteral("LOJA-42");
    TProd& p = n.Det[0].Prod;
    p.NVE.New().NVE = QStringLiteral("AA0001");
    p.cBenef = QStringLiteral("SP800001");
    auto& credito = p.CredPresumido->New();
    credito.cCredPresumido = QStringLiteral("SP800001");
    credito.pCredPresumido = 1.5;
    credito.vCredPresumido = 2.84;
    auto& exportacao = p.detExport->New();
    exportacao.nDraw = QStringLiteral("20240000001");
    exportacao.nRE = QStringLiteral("123456789012");
    exportacao.chNFe = QStringLiteral("35240511222333000181550010000000411202405108");
    exportacao.qExport = C("1");
    n.Det[0].infAdProd = QStringLiteral("MASSA FRESCA");
    n.Det[0].obsFisco.xCampo = QStringLiteral("Lote");
    n.Det[0].obsFisco.xTexto = QStringLiteral("L-7");
    TTransp& t = n.Transp;
    t.modFrete = mfContaTerceiros;
    t.retTransp.vServ = C("20");
    t.retTransp.vBCRet = C("20");
    t.retTransp.pICMSRet = C("12");
    t.retTransp.vICMSRet = C("2.40");
    t.retTransp.CFOP = QStringLiteral("5353");
    t.retTransp.cMunFG = 3550308;
    t.veicTransp.placa = QStringLiteral("ABC1D23");
    t.veicTransp.UF = QStringLiteral("SP");
    t.Reboque.New().placa = QStringLiteral("XYZ9A88");
    t.Reboque[0].UF = QStringLiteral("SP");
    auto& obs = n.InfAdic.obsFisco.New();
    obs.xCampo = QStringLiteral("Regime");
    obs.xTexto = QStringLiteral("ESPECIAL");
    auto& processo = n.InfAdic.procRef.New();
    processo.nProc = QStringLiteral("PROC-1");
    processo.indProc = ipJusticaFederal;
    n.InfAdic.infAdFisco = QStringLiteral("DIFERIMENTO CONFORME REGULAMENTO");
    Tcana& cana = n.cana;
    cana.safra = QStringLiteral("2024/2025");
    cana.ref = QStringLiteral("05/2024");
    auto& dia = cana.fordia.New();
    dia.dia = 5;
    dia.qtde = C("1.2346");
    cana.qTotMes = 1.2346;
    cana.qTotAnt = 10;
    cana.qTotGer = 11.2346;
    cana.vFor = C("100");
    auto& deducao = cana.deduc.New();
    deducao.xDed = QStringLiteral("FRETE");
    deducao.vDed = C("10");
    cana.vTotDed = C("10");
    cana.vLiqFor = C("90");
    Totalizar(n);
    const QString xml = ida.Gerar();
    ASSERT_TRUE(xml.contains(QLatin1String("<retTransp>")) && xml.contains(QLatin1String("<cana>")) &&
                xml.contains(QLatin1String("<exportInd>")) && xml.contains(QLatin1String("<gCred>")));
    VoltaIgual(ida, xml);
}

// The same for the groups of a government purchase paid in advance, an issue by the tax office
// and the transit permit of an agricultural product.
TEST(LeituraCorpus, GovernmentTaxOfficeAndTransitGroupsReadBackToTheSameXml) {
    TEscrita ida;
    TNFe& n = ida.nfe;
    PreencherNFe(n);
    n.Ide.gCompraGov.tpEnteGov = tcgMunicipios;
    n.Ide.gCompraGov.pRedutor = 12.5;
    n.Ide.gCompraGov.tpOperGov = togFornecimento;
    n.Ide.gPagAntecipado->New().refNFe = QStringLiteral("35240511222333000181550010000000411202405108");
    n.Ide.procEmi = peAvulsaFisco;
    TAvulsa& a = n.Avulsa;
    a.CNPJ = QString::fromLatin1(kCNPJEmitente);
    a.xOrgao = QStringLiteral("POSTO FISCAL");
    a.matr = QStringLiteral("12345");
    a.xAgente = QStringLiteral("AGENTE FISCAL");
    a.UF = QStringLiteral("SP");
    a.nDAR = QStringLiteral("DAR-1");
    a.dEmi = kEmissao;
    a.vDAR = C("10");
    a.repEmi = QStringLiteral("SAO PAULO");
    a.dPag = kEmissao;
    n.agropecuario.guiaTransito.UFGuia = QStringLiteral("SP");
    n.agropecuario.guiaTransito.tpGuia = tpgGTA;
    n.agropecuario.guiaTransito.serieGuia = QStringLiteral("A");
    n.agropecuario.guiaTransito.nGuia = QStringLiteral("123");
    TIBSCBS& t = n.Det[0].Imposto.IBSCBS;
    t.CST = cst000;
    t.cClassTrib = QStringLiteral("000001");
    t.gIBSCBS.vBC = 189.5;
    t.gIBSCBS.gTribCompraGov.pAliqIBSUF = 0.1;
    t.gIBSCBS.gTribCompraGov.vTribIBSUF = 0.19;
    Totalizar(n);
    const QString xml = ida.Gerar();
    ASSERT_TRUE(xml.contains(QLatin1String("<gCompraGov>")) && xml.contains(QLatin1String("<avulsa>")) &&
                xml.contains(QLatin1String("<guiaTransito>")));
    VoltaIgual(ida, xml);
}

// Documents of the older layouts the writer can still produce read back the same way.
TEST(LeituraCorpus, OlderLayoutsReadBackToTheSameXml) {
    for (const double versao : {2.0, 3.0, 3.1}) {
        for (const int modelo : {55, 65}) {
            SCOPED_TRACE(std::to_string(versao) + " model " + std::to_string(modelo));
            TEscrita ida;
            Preencher(ida.nfe, modelo);
            ida.nfe.infNFe.Versao = versao;
            const QString xml = ida.Gerar();
            TEscrita volta;
            ASSERT_TRUE(LerDocumento(xml, volta.nfe));
            EXPECT_DOUBLE_EQ(volta.nfe.infNFe.Versao, versao);
            EXPECT_EQ(volta.Gerar(), xml);
        }
    }
}
