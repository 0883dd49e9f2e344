// The items: det, prod with its detail groups, the imposto frame (which tax groups an item
// gets and in which order), the presumed credits, returned tax and item observations.
#include "fiscal/nfe/uNFeXmlWriter.h"

#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uZOReCampos.h"
#include "fiscal/base/uZOReValidador.h"
#include "fiscal/nfe/uNFeXmlWriterUtil.h"

namespace zunfo {

using namespace NFeEscrita;
using ZOReCampos::SomenteDigitos;
using ZOReCampos::Trim;

namespace {

// Replaces the product description of item number 1 on model 65 notes in the test environment;
// GerarProd does the swap.
const char* const kHomologacaoItem = "NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
// Stands in for an empty barcode in both cEAN and cEANTrib, and tells GerarProd to leave out the
// GTIN check for that field.
const char* const kSemGTIN = "SEM GTIN";
const char* const kNumeroItem = "Numero do item";

}  // namespace

// Children land in the tree in call order, so the sequence prod, imposto, impostoDevol, infAdProd,
// obsItem, vItem, DFeReferenciado is the element order of the XML. Moving a call moves its
// element.
void TNFeXmlWriter::GerarDet(TZOReXmlNode* infNFe, int item) {
    TDetCollectionItem& d = FNFe.Det[item];
    TZOReXmlNode* det = Grupo(infNFe, "det");
    // The attribute carries the item's own stored number, not its index in FNFe.Det. The index
    // serves only to find the item again in the methods called below.
    det->SetAttribute(QStringLiteral("nItem"), QString::number(d.Prod.nItem));
    GerarProd(det, item);
    GerarImposto(det, item);
    // The percentage alone decides whether the returned tax group exists. An item with a vIPIDevol
    // but a pDevol of zero gets no impostoDevol.
    if (d.pDevol > Currency()) det->AppendChild(GerarImpostoDevolItem(item));
    Campo(det, tcStr, "V01", "infAdProd", 1, 500, 0, d.infAdProd, "Informações adicionais do Produto");
    // GerarObsItem gives back null when neither observation has text, and the result is handed on
    // without a test here.
    det->AppendChild(GerarObsItem(item));
    Campo(det, tcDe2, "V01", "vItem", 1, 15, 0, d.vItem, "Valor total do Item");
    det->AppendChild(GerarDFeReferenciado(d.DFeReferenciado));
}

// Besides writing prod, this changes the note itself: default barcodes and the test environment
// description are stored back into FNFe and stay there after the XML is built. The reference to
// Prod is therefore not const.
void TNFeXmlWriter::GerarProd(TZOReXmlNode* det, int item) {
    TProd& p = FNFe.Det[item].Prod;
    const TIde& ide = FNFe.Ide;
    // The comparison is strict and looks at the date without the time: a note issued on 1 December
    // 2018 keeps its empty barcodes, one issued on 2 December gets the default text. A note
    // without a valid issue date is left alone too.
    if (Desde(4.00) && ide.dEmi.isValid() && ide.dEmi.date() > QDate(2018, 12, 1)) {
        if (Vazio(p.cEAN)) p.cEAN = U(kSemGTIN);
        if (Vazio(p.cEANTrib)) p.cEANTrib = U(kSemGTIN);
    }
    // Tests the stored item number, so the text follows the item numbered 1 wherever it sits in
    // the list. It has to run before xProd is written further down.
    if (ide.modelo == 65 && ide.tpAmb == taHomologacao && p.nItem == 1) p.xProd = U(kHomologacaoItem);

    TZOReXmlNode* g = Grupo(det, "prod");
    Campo(g, tcStr, "I02", "cProd", 1, 60, 1, p.cProd, "Código do produto ou serviço");
    const char* descEAN = "Código de Barra do Item";
    // Minimum length 0 together with required means that an empty barcode is still an acceptable
    // value for a tag that must be there, as in layouts before 4.00 where no default is filled in.
    Campo(g, tcStr, "I03", "cEAN", 0, 14, 1, p.cEAN, descEAN);
    // The default text is not a barcode and would not pass as a GTIN, so it is excluded along with
    // the empty value. Earlier layouts skip the check altogether.
    if (Desde(4.00) && !p.cEAN.isEmpty() && p.cEAN != U(kSemGTIN))
        Alerta("I03", "cEAN", ValidarDocumento(docGTIN, p.cEAN), descEAN);
    Campo(g, tcStr, "I03a", "cBarra", 3, 30, 0, p.cBarra, "Código de Barras próprio ou de terceiros");
    Campo(g, tcStr, "I04", "xProd", 1, 120, 1, p.xProd, "Descrição do Produto ou Serviço");
    // Required from layout 2.00 on; in older layouts an item may go without it.
    Campo(g, tcStr, "I05", "NCM", 2, 8, Desde(2.00) ? 1 : 0, p.NCM, "Código NCM");

    const char* descNVE = "Nomenclatura de Valor Aduaneiro e Estatística";
    // Only reports the excess. The loop below does not cut the list, so with nine entries all nine
    // are still passed to Campo.
    AlertaMaximo("I05a", "NVE", kNumeroItem, p.NVE.Count(), 8);
    for (const auto& n : p.NVE) {
        Campo(g, tcStr, "I05a", "NVE", 6, 6, 0, n.NVE, descNVE);
        if (!ValidarNVE(n.NVE)) Alerta("I05a", "NVE", Invalido(), descNVE);
    }

    const char* descCEST = "Código Identificador da Substitução Tributária";
    // Punctuation is dropped before the length is checked: 28.038.00 becomes 2803800, which fills
    // the fixed seven positions.
    const QString cest = SomenteDigitos(p.CEST);
    // Older layouts have just the optional CEST. From 4.00 the code brings indEscala and CNPJFab
    // with it, and without a CEST those two are not written even when the item has them filled.
    if (!Desde(4.00)) {
        Campo(g, tcStr, "I05w", "CEST", 7, 7, 0, cest, descCEST);
    } else if (!cest.isEmpty()) {
        Campo(g, tcStr, "I05c", "CEST", 7, 7, 1, cest, descCEST);
        Campo(g, tcStr, "I05d", "indEscala", 1, 1, 0, IndEscalaToStr(p.indEscala), "Indicador de Escala de Produção");
        Campo(g, tcStr, "I05e", "CNPJFab", 14, 14, 0, p.CNPJFab, "CNPJ do Fabricante da Mercadoria");
    }
    if (Desde(4.00)) {
        Campo(g, tcStr, "I05f", "cBenef", 8, 10, 0, p.cBenef, "Código de Benefício Fiscal na UF aplicado ao item");
        // The groups arrive detached from the tree and are moved into prod one by one, which is
        // why the loop variable is a non-const reference. Their place is right after cBenef.
        for (auto& credito : GerarCredPresumidoItem(item)) g->AppendChild(std::move(credito));
    }
    Campo(g, tcStr, "I06", "tpCredPresIBSZFM", 1, 1, 0, TpCredPresIBSZFMToCodigo(p.tpCredPresIBSZFM),
          "Classificação de acordo com o art. 450, § 1º, da LC 214/25 para o cálculo do crédito presumido na ZFM");
    Campo(g, tcStr, "I06", "EXTIPI", 2, 3, 0, p.EXTIPI, "EX_TIPI");
    // Accepts the code with or without its dot: 5.102 is reduced to 5102, the four positions the
    // field demands.
    Campo(g, tcEsp, "I08", "CFOP", 4, 4, 1, SomenteDigitos(p.CFOP), "CFOP");
    Campo(g, tcStr, "I09", "uCom", 1, 6, 1, p.uCom, "Unidade Comercial");
    Campo(g, tcDe4, "I10", "qCom", 0, 15, 1, p.qCom, "Quantidade Comercial");
    Campo(g, FormatoValor10ou4, "I10a", "vUnCom", 0, 21, 1, p.vUnCom, "Valor Unitário de Comercialização");
    Campo(g, tcDe2, "I11", "vProd", 0, 15, 1, p.vProd, "Valor Total Bruto dos Produtos ou Serviços");
    const char* descEANTrib = "Código de Barra do Item Tributação";
    Campo(g, tcStr, "I12", "cEANTrib", 0, 14, 1, p.cEANTrib, descEANTrib);
    if (Desde(4.00) && !p.cEANTrib.isEmpty() && p.cEANTrib != U(kSemGTIN))
        Alerta("I12", "cEANTrib", ValidarDocumento(docGTIN, p.cEANTrib), descEANTrib);
    Campo(g, tcStr, "I12a", "cBarraTrib", 3, 30, 0, p.cBarraTrib,
          "Código de Barras próprio ou de terceiros (Tributação)");
    Campo(g, tcStr, "I13", "uTrib", 1, 6, 1, p.uTrib, "Unidade Tributável");
    Campo(g, tcDe4, "I14", "qTrib", 0, 15, 1, p.qTrib, "Quantidade Tributável");
    Campo(g, FormatoValor10ou4, "I14a", "vUnTrib", 0, 21, 1, p.vUnTrib, "Valor unitário de Tributação");
    Campo(g, tcDe2, "I15", "vFrete", 0, 15, 0, p.vFrete, "Valor Total do Frete");
    Campo(g, tcDe2, "I16", "vSeg", 0, 15, 0, p.vSeg, "Valor Total do Seguro");
    Campo(g, tcDe2, "I17", "vDesc", 0, 15, 0, p.vDesc, "Valor do desconto");
    Campo(g, tcDe2, "I17a", "vOutro", 0, 15, 0, p.vOutro, "Outras Despesas Acessórias");
    if (Desde(2.00))
        Campo(g, tcStr, "I17b", "indTot", 1, 1, 1, IndicadorTotalToStr(p.IndTot), "Indicador de soma no total da NFe");
    // Written only for an explicit yes. For another value the tag is left out; no negative answer
    // is sent.
    if (Desde(4.00) && p.indBemMovelUsado == tieSim)
        Campo(g, tcStr, "I17c", "indBemMovelUsado", 1, 1, 1, IndicadorExToCodigo(p.indBemMovelUsado),
              "Indicador de fornecimento de bem móvel usado");

    AlertaMaximo("I18", "DI", kNumeroItem, p.DI.Count(), 100);
    for (const auto& di : p.DI) GerarDI(g, di);
    // detExport is held through a pointer and read without a test, so it must point to a
    // collection even when the item has no export data. An empty collection writes nothing.
    AlertaMaximo("I50", "detExport", kNumeroItem, p.detExport->Count(), 500);
    for (const auto& e : *p.detExport) GerarDetExport(g, e);

    Campo(g, tcStr, "I30", "xPed", 1, 15, 0, p.xPed, "Pedido");
    Campo(g, tcStr, "I31", "nItemPed", 1, 6, 0, SomenteDigitos(p.nItemPed), "Item do Pedido de Compra da DI – adição");
    Campo(g, tcStr, "I70", "nFCI", 36, 36, 0, p.nFCI, "Número de Controle da FCI");
    // From 4.00 the lots have this group of their own. In older layouts lot, quantity and dates go
    // out inside med instead, see GerarMed, and entries in rastro are ignored.
    if (Desde(4.00)) {
        AlertaMaximo("I80", "rastro", kNumeroItem, p.rastro.Count(), 500);
        for (const auto& r : p.rastro) GerarRastro(g, r);
    }
    // The chassis number is the switch for the whole vehicle group. Other vehicle data without it
    // is not written.
    if (!Vazio(p.veicProd.chassi)) GerarVeicProd(g, p.veicProd);
    // The limit drops from 500 to 1 in layout 4.00, where med no longer carries the lot and so has
    // no need to repeat per lot.
    AlertaMaximo("K01", "med", kNumeroItem, p.med.Count(), Desde(4.00) ? 1 : 500);
    for (const auto& m : p.med) GerarMed(g, m);
    AlertaMaximo("L01", "arma", kNumeroItem, p.arma.Count(), 500);
    for (const auto& a : p.arma) GerarArma(g, a);
    // The ANP product code switches the fuel group on; with a code of zero the remaining fuel data
    // of the item is not written.
    if (p.comb.cProdANP >= 1) GerarComb(g, p.comb);
    Campo(g, tcStr, "L109", "nRECOPI", 20, 20, 0, p.nRECOPI, "Número do RECOPI");
    // The number is optional, so its validity is looked at only when there is one. The same
    // pattern guards the other optional codes in these methods.
    if (!Vazio(p.nRECOPI) && !ValidarRECOPI(p.nRECOPI)) Alerta("L109", "nRECOPI", Invalido(), "Número do RECOPI");
}

// Writes one import declaration with its additions nested inside. Transport route, intermediation
// and third party data exist only from layout 3.00 and sit between dDesemb and cExportador.
void TNFeXmlWriter::GerarDI(TZOReXmlNode* prod, const TDICollectionItem& DI) {
    TZOReXmlNode* g = Grupo(prod, "DI");
    Campo(g, tcStr, "I19", "nDI", 1, 15, 1, DI.nDi, "Numero do Documento de Importação DI/DSI/DA");
    Campo(g, tcDat, "I20", "dDI", 10, 10, 1, DI.dDi, "Data de registro da DI/DSI/DA");
    Campo(g, tcStr, "I21", "xLocDesemb", 1, 60, 1, DI.xLocDesemb, "Local de Desembaraço");
    const char* descUF = "Sigla da UF onde ocorreu o Desembaraço Aduaneiro";
    Campo(g, tcStr, "I22", "UFDesemb", 2, 2, 1, DI.UFDesemb, descUF);
    // Unlike UFTerceiro below, this state is mandatory, so it is validated even when empty.
    if (!ValidarUF(DI.UFDesemb)) Alerta("I22", "UFDesemb", Invalido(), descUF);
    Campo(g, tcDat, "I23", "dDesemb", 10, 10, 1, DI.dDesemb, "Data do Desembaraço Aduaneiro");
    if (Desde(3.00)) {
        Campo(g, tcStr, "I23a", "tpViaTransp", 2, 2, 1, TipoViaTranspToStr(DI.tpViaTransp),
              "Via de Transporte Internacional");
        // The freight surcharge is mandatory for sea transport only. For other routes it is
        // optional and Campo is told that it may be absent.
        Campo(g, tcDe2, "I23b", "vAFRMM", 0, 15, DI.tpViaTransp == tvMaritima ? 1 : 0, DI.vAFRMM, "Valor da AFRMM");
        Campo(g, tcStr, "I23c", "tpIntermedio", 1, 1, 1, TipoIntermedioToStr(DI.tpIntermedio), "Forma de Importação");
        g->AppendChild(AddNodeCNPJCPF(QStringLiteral("I23d"), QStringLiteral("I23d1"), DI.CNPJ, false, true));
        Campo(g, tcStr, "I23e", "UFTerceiro", 2, 2, 0, DI.UFTerceiro, "Sigla da UF");
        if (!Vazio(DI.UFTerceiro) && !ValidarUF(DI.UFTerceiro)) Alerta("I23e", "UFTerceiro", Invalido(), "Sigla da UF");
    }
    Campo(g, tcStr, "I24", "cExportador", 1, 60, 1, DI.cExportador, "Código do exportador");

    AlertaMaximo("I25", "adi", kNumeroItem, DI.adi.Count(), 999);
    // The additions hang under this DI, not under prod. The sequence number nSeqAdic is required
    // while nAdicao is not, so an addition may be identified by its sequence alone.
    for (const auto& a : DI.adi) {
        TZOReXmlNode* adi = Grupo(g, "adi");
        Campo(adi, tcInt, "I26", "nAdicao", 1, 3, 0, a.nAdicao, "Numero da Adição");
        Campo(adi, tcInt, "I27", "nSeqAdic", 1, 3, 1, a.nSeqAdi, "Numero seqüencial do item dentro da adição");
        Campo(adi, tcStr, "I28", "cFabricante", 1, 60, 1, a.cFabricante, "Fabricante");
        Campo(adi, tcDe2, "I29", "vDescDI", 0, 15, 0, a.vDescDI, "Valor do desconto do item da DI – adição");
        Campo(adi, tcStr, "I29a", "nDraw", 9, 20, 0, a.nDraw, "Número do Drawback");
        if (!Vazio(a.nDraw) && !ValidarNDraw(a.nDraw)) Alerta("I29a", "nDraw", Invalido(), "Número do Drawback");
    }
}

// One group per export entry. It always exists once the entry does, even if the drawback number is
// missing and no indirect export follows.
void TNFeXmlWriter::GerarDetExport(TZOReXmlNode* prod, const TdetExportCollectionItem& exp) {
    TZOReXmlNode* g = Grupo(prod, "detExport");
    Campo(g, tcStr, "I51", "nDraw", 9, 20, 0, exp.nDraw, "Número do Drawback");
    if (!Vazio(exp.nDraw) && !ValidarNDraw(exp.nDraw)) Alerta("I51", "nDraw", Invalido(), "Número do Drawback");
    // One of the two references is enough to open exportInd, and then all three of its fields are
    // required. An entry with only chNFe filled still has its empty nRE passed to Campo and to the
    // check. An entry with only qExport filled ends here and the quantity is not written.
    if (exp.nRE.isEmpty() && exp.chNFe.isEmpty()) return;
    TZOReXmlNode* ind = Grupo(g, "exportInd");
    const char* descRE = "Número do Registro de Exportação";
    Campo(ind, tcStr, "I53", "nRE", 12, 12, 1, exp.nRE, descRE);
    if (!ValidarNRE(exp.nRE)) Alerta("I53", "nRE", Invalido(), descRE);
    const char* descChave = "Chave de acesso das NF-e referenciadas";
    Campo(ind, tcEsp, "I54", "chNFe", 44, 44, 1, SomenteDigitos(exp.chNFe), descChave);
    if (!ValidarChave(exp.chNFe)) Alerta("I54", "chNFe", Invalido(), descChave);
    Campo(ind, tcDe4, "I55", "qExport", 0, 15, 1, exp.qExport, "Qtde Exportada");
}

// Called from GerarProd for layout 4.00 and later only, so there is no version test here.
// Everything but the aggregation code is required.
void TNFeXmlWriter::GerarRastro(TZOReXmlNode* prod, const TRastroCollectionItem& r) {
    TZOReXmlNode* g = Grupo(prod, "rastro");
    Campo(g, tcStr, "I81", "nLote", 1, 20, 1, r.nLote, "Número do Lote do medicamento");
    Campo(g, tcDe3, "I82", "qLote", 0, 11, 1, r.qLote, "Quantidade de produto no Lote do medicamento");
    Campo(g, tcDat, "I83", "dFab", 10, 10, 1, r.dFab, "Data de fabricação");
    Campo(g, tcDat, "I84", "dVal", 10, 10, 1, r.dVal, "Data de validade");
    Campo(g, tcStr, "I85", "cAgreg", 1, 20, 0, r.cAgreg, "Código de Agregação");
}

// Every field is marked as required, but many have a minimum length of 0: for those the tag is
// expected while its content may be empty. The caller has already made sure that there is a
// chassis number.
void TNFeXmlWriter::GerarVeicProd(TZOReXmlNode* prod, const TveicProd& v) {
    TZOReXmlNode* g = Grupo(prod, "veicProd");
    const bool v2 = Desde(2.00);
    Campo(g, tcStr, "J02", "tpOp", 1, 1, 1, TipoOperacaoToStr(v.tpOP), "Tipo da operação");
    Campo(g, tcStr, "J03", "chassi", 17, 17, 1, v.chassi, "Número do chassi");
    Campo(g, tcStr, "J04", "cCor", 1, 4, 1, v.cCor, "Cor do Veículo");
    Campo(g, tcStr, "J05", "xCor", 1, 40, 1, v.xCor, "Descrição da Cor");
    Campo(g, tcStr, "J06", "pot", 1, 4, 1, v.pot, "Potência Motor");
    // The same value under the same id changes its tag name with the layout: CM3 before 2.00,
    // cilin from then on. CMT further down follows the same pattern with CMKG.
    Campo(g, tcStr, "J07", v2 ? "cilin" : "CM3", 4, 4, 1, v.Cilin, "Cilindradas");
    Campo(g, tcStr, "J08", "pesoL", 0, 9, 1, v.pesoL, "Peso Líquido (em kg)");
    Campo(g, tcStr, "J09", "pesoB", 0, 9, 1, v.pesoB, "Peso Bruto (em kg)");
    Campo(g, tcStr, "J10", "nSerie", 0, 9, 1, v.nSerie, "Número de série");
    Campo(g, tcStr, "J11", "tpComb", 1, 2, 1, v.tpComb, "Tipo de combustível");
    Campo(g, tcStr, "J12", "nMotor", 0, 21, 1, v.nMotor, "Número de Motor");
    Campo(g, tcStr, "J13", v2 ? "CMT" : "CMKG", 9, 9, 1, v.CMT, "Capacidade Máxima de Tração");
    Campo(g, tcStr, "J14", "dist", 0, 4, 1, v.dist, "Distância entre os eixos");
    Campo(g, tcInt, "J16", "anoMod", 0, 4, 1, v.anoMod, "Ano do Modelo de Fabricação");
    Campo(g, tcInt, "J17", "anoFab", 0, 4, 1, v.anoFab, "Ano de Fabricação");
    Campo(g, tcStr, "J18", "tpPint", 0, 1, 1, v.tpPint, "Tipo de Pintura");
    Campo(g, tcInt, "J19", "tpVeic", 0, 2, 1, v.tpVeic, "Tipo de Veículo");
    Campo(g, tcInt, "J20", "espVeic", 0, 1, 1, v.espVeic, "Espécie de veículo");
    Campo(g, tcStr, "J21", "VIN", 0, 1, 1, v.VIN, "Condição do VIN");
    Campo(g, tcStr, "J22", "condVeic", 0, 1, 1, CondicaoVeiculoToStr(v.condVeic), "Condições do Veículo");
    Campo(g, tcStr, "J23", "cMod", 0, 6, 1, v.cMod, "Modelo do Veículo");
    // These three fields came with layout 2.00. Written for an older layout they would add tags
    // that the rest of this method treats as not belonging to it.
    if (v2) {
        Campo(g, tcStr, "J24", "cCorDENATRAN", 0, 2, 1, v.cCorDENATRAN, "Código da Cor DENATRAN");
        Campo(g, tcInt, "J25", "lota", 1, 3, 1, v.lota, "Indicador de lotação");
        Campo(g, tcInt, "J26", "tpRest", 1, 1, 1, v.tpRest, "Restrição");
    }
}

// The group has two shapes: from 4.00 it identifies the medicine by its ANVISA code, before that
// it describes one lot. Only the maximum consumer price is common to both, and it closes the group
// either way.
void TNFeXmlWriter::GerarMed(TZOReXmlNode* prod, const TMedCollectionItem& m) {
    TZOReXmlNode* g = Grupo(prod, "med");
    if (Desde(4.00)) {
        Campo(g, tcStr, "K01a", "cProdANVISA", 6, 13, 1, m.cProdANVISA, "Código de Produto da ANVISA");
        Campo(g, tcStr, "K01b", "xMotivoIsencao", 1, 255, 0, m.xMotivoIsencao, "Código de Produto da ANVISA");
    } else {
        Campo(g, tcStr, "K02", "nLote", 1, 20, 1, m.nLote, "Número do Lote do medicamento");
        Campo(g, tcDe3, "K03", "qLote", 0, 11, 1, m.qLote, "Quantidade de produto no Lote do medicamento");
        Campo(g, tcDat, "K04", "dFab", 10, 10, 1, m.dFab, "Data de fabricação");
        Campo(g, tcDat, "K05", "dVal", 10, 10, 1, m.dVal, "Data de validade");
    }
    Campo(g, tcDe2, "K06", "vPMC", 0, 15, 1, m.vPMC, "Preço Máximo ao Consumidor");
}

// One group per weapon, with all four fields required; barrel and weapon have separate serial
// numbers.
void TNFeXmlWriter::GerarArma(TZOReXmlNode* prod, const TArmaCollectionItem& a) {
    TZOReXmlNode* g = Grupo(prod, "arma");
    Campo(g, tcStr, "L02", "tpArma", 1, 1, 1, TipoArmaToStr(a.tpArma), "Indicador do tipo de arma de fogo");
    Campo(g, tcStr, "L03", "nSerie", 1, 15, 1, a.nSerie, "Número de série");
    Campo(g, tcStr, "L04", "nCano", 1, 15, 1, a.nCano, "Numero de série do cano");
    Campo(g, tcStr, "L05", "descr", 1, 256, 1, a.descr, "Descrição completa");
}

// Shared by the two places where the state of consumption can stand: directly under comb, or
// inside ICMSCons in the legacy form. It writes and validates unconditionally, so a caller that
// treats the state as optional has to decide before calling.
void TNFeXmlWriter::GerarUFCons(TZOReXmlNode* pai, const QString& UF) {
    const char* desc = "Sigla da UF de consumo";
    Campo(pai, tcStr, "L120", "UFCons", 2, 2, 1, UF, desc);
    if (!ValidarUF(UF)) Alerta("L120", "UFcons", Invalido(), desc);
}

void TNFeXmlWriter::GerarCIDE(TZOReXmlNode* comb, const TCIDE& c) {
    // The group is left out only when none of the three values is positive. A single positive one
    // brings all three: with vCIDE at 12.50 and the others at zero, the base and the rate are
    // passed on as required zeros.
    if (c.qBCProd <= Currency() && c.vAliqProd <= Currency() && c.vCIDE <= Currency()) return;
    TZOReXmlNode* g = Grupo(comb, "CIDE");
    Campo(g, tcDe4, "L106", "qBCProd", 1, 16, 1, c.qBCProd, "BC da CIDE");
    Campo(g, tcDe4, "L107", "vAliqProd", 1, 15, 1, c.vAliqProd, "Valor da alíquota (em reais)");
    Campo(g, tcDe2, "L108", "vCIDE", 1, 15, 1, c.vCIDE, "Valor da CIDE");
}

// Writes the fuel group in one of two forms. The opening fields are common; after them the method
// either writes the current form and returns, or goes on to the legacy form with ICMS totals. The
// two never mix in one item.
void TNFeXmlWriter::GerarComb(TZOReXmlNode* prod, const TComb& c) {
    TZOReXmlNode* g = Grupo(prod, "comb");
    Campo(g, tcInt, "L102", "cProdANP", 9, 9, 1, c.cProdANP, "Código do produto ANP");
    if (!Desde(4.00)) Campo(g, tcDe4, "L102a", "pMixGN", 0, 6, 0, c.pMixGN, "Percentual de Gás Natural");
    if (Desde(4.00)) {
        Campo(g, tcStr, "LA03", "descANP", 2, 95, 1, c.descANP, "Descrição do produto conforme ANP");
        // The shares of GLP, national gas and imported gas, and the starting value, belong to this
        // one ANP code. For another product they are skipped even if filled.
        if (c.cProdANP == 210203001) {
            // A whole hundred per cent goes with two places and may be left out.
            const auto percentual = [&](const char* id, const char* tag, Currency valor, const char* desc) {
                if (valor == Currency::FromInt(100))
                    Campo(g, tcDe2, id, tag, 1, 7, 0, valor, desc);
                else
                    Campo(g, tcDe4, id, tag, 1, 7, 1, valor, desc);
            };
            // With shares of 60, 40 and 0, all three take the four place form and are required,
            // the zero included. With 100, 0 and 0, only the first takes the two place form that
            // may be left out.
            percentual("LA03a", "pGLP", c.pGLP, "Percentual do GLP derivado do petróleo no produto GLP");
            percentual("LA03b", "pGNn", c.pGNn, "Percentual de Gás Natural Nacional – GLGNn para o produto GLP");
            percentual("LA03c", "pGNi", c.pGNi, "Percentual de Gás Natural Importado – GLGNi para o produto GLP");
            Campo(g, tcDe2, "LA03d", "vPart", 1, 15, 0, c.vPart, "Valor de partida");
        }
    }
    // The outer test makes the tag optional and the 1 makes it required once it is present. Blanks
    // around the code are trimmed before it is written.
    if (!Vazio(c.CODIF))
        Campo(g, tcEsp, "L103", "CODIF", 0, 21, 1, Trim(c.CODIF), "Código de autorização / registro do CODIF");
    // Tests for non-zero rather than positive, so a negative quantity is not silently dropped but
    // reaches Campo.
    if (!c.qTemp.IsZero())
        Campo(g, tcDe4, "L104", "qTemp", 1, 16, 1, c.qTemp,
              "Quantidade de combustível faturada à temperatura ambiente.");

    const Currency zero;
    // The legacy form needs both a layout below 2.00 and at least one positive ICMS amount. An old
    // layout with all amounts at zero takes the current form, and a state in ICMSCons alone does
    // not change that.
    const bool legado = !Desde(2.00) &&
                        (c.ICMS.vBCICMS > zero || c.ICMS.vICMS > zero || c.ICMS.vBCICMSST > zero ||
                         c.ICMS.vICMSST > zero || c.ICMSInter.vBCICMSSTDest > zero ||
                         c.ICMSInter.vICMSSTDest > zero || c.ICMSCons.vBCICMSSTCons > zero ||
                         c.ICMSCons.vICMSSTCons > zero);
    // Order in this form: state of consumption, CIDE, pump readings, biodiesel share, origins. The
    // state is written for every fuel item here, empty or not, so a missing one leads to an alert.
    if (!legado) {
        GerarUFCons(g, c.UFcons);
        GerarCIDE(g, c.CIDE);
        // The nozzle number tells whether there are pump readings at all. Readings without a
        // nozzle are not written; the pump number is the only optional part of the group.
        if (c.encerrante.nBico > 0) {
            const Tencerrante& e = c.encerrante;
            TZOReXmlNode* enc = Grupo(g, "encerrante");
            Campo(enc, tcInt, "LA12", "nBico", 1, 3, 1, e.nBico, "Número de identificação do bico");
            Campo(enc, tcInt, "LA13", "nBomba", 1, 3, 0, e.nBomba, "Número de identificação da bomba");
            Campo(enc, tcInt, "LA14", "nTanque", 1, 3, 1, e.nTanque, "Número de identificação do tanque");
            Campo(enc, tcDe3, "LA15", "vEncIni", 1, 15, 1, e.vEncIni, "Valor do Encerrante no início do abastecimento");
            Campo(enc, tcDe3, "LA16", "vEncFin", 1, 15, 1, e.vEncFin, "Valor do Encerrante no final do abastecimento");
        }
        Campo(g, tcDe4, "LA17", "pBio", 1, 7, 0, c.pBio, "Percentual do índice de mistura do Biodiesel");
        // origComb is read through its pointer without a test, like detExport in GerarProd, so an
        // item without origins still needs an empty collection.
        AlertaMaximo("LA18", "origComb", "", c.origComb->Count(), 30);
        for (const auto& o : *c.origComb) {
            TZOReXmlNode* orig = Grupo(g, "origComb");
            Campo(orig, tcStr, "LA19", "indImport", 1, 1, 1, IndImportToStr(o.indImport));
            Campo(orig, tcInt, "LA20", "cUFOrig", 2, 2, 1, o.cUFOrig);
            Campo(orig, tcDe4, "LA21", "pOrig", 1, 7, 1, o.pOrig);
        }
        // Leaving here keeps the ICMS groups below out of the current form.
        return;
    }

    GerarCIDE(g, c.CIDE);
    // Written with all four amounts whenever the legacy form is chosen, even if it was an amount
    // in ICMSInter or ICMSCons that led here and these are zero.
    TZOReXmlNode* icms = Grupo(g, "ICMSComb");
    Campo(icms, tcDe2, "L110", "vBCICMS", 1, 15, 1, c.ICMS.vBCICMS, "BC do ICMS");
    Campo(icms, tcDe2, "L111", "vICMS", 1, 15, 1, c.ICMS.vICMS, "Valor do ICMS");
    Campo(icms, tcDe2, "L112", "vBCICMSST", 1, 15, 1, c.ICMS.vBCICMSST, "BC do ICMS ST retido");
    Campo(icms, tcDe2, "L113", "vICMSST", 1, 15, 1, c.ICMS.vICMSST, "Valor do ICMS Substituição Tributaria");
    if (c.ICMSInter.vBCICMSSTDest > zero || c.ICMSInter.vICMSSTDest > zero) {
        TZOReXmlNode* inter = Grupo(g, "ICMSInter");
        Campo(inter, tcDe2, "L115", "vBCICMSSTDest", 1, 15, 1, c.ICMSInter.vBCICMSSTDest,
              "BC do ICMS ST da UF de destino");
        Campo(inter, tcDe2, "L116", "vICMSSTDest", 1, 15, 1, c.ICMSInter.vICMSSTDest,
              "Valor do ICMS Substituição Tributaria da UF de Destino");
    }
    // Here the state alone is enough to open the group, and both amounts then go along as required
    // zeros. Conversely an amount without a state has GerarUFCons raise its alert.
    if (c.ICMSCons.vBCICMSSTCons > zero || c.ICMSCons.vICMSSTCons > zero || !Vazio(c.ICMSCons.UFcons)) {
        TZOReXmlNode* cons = Grupo(g, "ICMSCons");
        Campo(cons, tcDe2, "L118", "vBCICMSSTCons", 1, 15, 1, c.ICMSCons.vBCICMSSTCons,
              "Valor do ICMS ST da UF de consumo");
        Campo(cons, tcDe2, "L119", "vICMSSTCons", 1, 15, 1, c.ICMSCons.vICMSSTCons,
              "Valor do ICMS Substituição Tributaria da UF de Consumo");
        GerarUFCons(cons, c.ICMSCons.UFcons);
    }
}

// ---- imposto -------------------------------------------------------------------------------------

void TNFeXmlWriter::GerarImposto(TZOReXmlNode* det, int item) {
    const TDetCollectionItem& d = FNFe.Det[item];
    const TIde& ide = FNFe.Ide;
    // The frame exists for every item. On an adjustment note it holds just the approximate tax
    // total and whatever GerarIBSCBSItem returns.
    TZOReXmlNode* g = Grupo(det, "imposto");
    Campo(g, tcDe2, "M02", "vTotTrib", 1, 15, 0, d.Imposto.vTotTrib, "Valor Aproximado Total de Tributos");

    // Credit and debit notes carry only the reform taxes; a return credit note is an ordinary one.
    const bool notaDeAjuste = (ide.finNFe == fnCredito && ide.tpNFCredito != tcRetorno) || ide.finNFe == fnDebito;
    if (!notaDeAjuste) {
        const TISSQN& iss = d.Imposto.ISSQN;
        // An item counts as a service if its ISSQN situation is set or, in layouts above 3.00, if
        // it merely has a service list code. The small margin absorbs rounding in the floating
        // point version: 3.00 does not pass, 3.10 and 4.00 do.
        const bool servico = iss.cSitTrib != ISSQNcSitTribVazio ||
                             (FNFe.infNFe.Versao > 3.00 + 0.0001 && !iss.cListServ.isEmpty());
        // Service and goods taxes exclude each other: ISSQN takes the place of ICMS and II. IPI
        // can occur in both, before ISSQN from layout 3.00 on, or between ICMS and II for goods.
        // The contributions that follow are common to both branches.
        if (servico) {
            if (Desde(3.00)) g->AppendChild(GerarIPIItem(item));
            g->AppendChild(GerarISSQNItem(item));
        } else {
            g->AppendChild(GerarICMSItem(item));
            g->AppendChild(GerarIPIItem(item));
            g->AppendChild(GerarIIItem(item));
        }
        g->AppendChild(GerarPISItem(item));
        g->AppendChild(GerarPISSTItem(item));
        g->AppendChild(GerarCOFINSItem(item));
        g->AppendChild(GerarCOFINSSTItem(item));
        // The interstate sharing percentage is the switch. Amounts in ICMSUFDest with a percentage
        // of zero do not produce the group.
        if (d.Imposto.ICMSUFDest.pICMSInterPart > Currency()) g->AppendChild(GerarICMSUFDestItem(item));
    }
    // Outside the condition on purpose of content: this group applies to ordinary, credit and
    // debit notes alike, and it stays last in imposto.
    g->AppendChild(GerarIBSCBSItem(d.Imposto.IBSCBS));
}

// Builds the groups without attaching them and gives their ownership to the caller, which places
// them in prod. An empty list yields an empty vector; the collection pointer itself must be set.
// More than four entries are reported, not cut.
std::vector<TZOReXmlNodePtr> TNFeXmlWriter::GerarCredPresumidoItem(int item) {
    const TCredPresumidoCollection& lista = *FNFe.Det[item].Prod.CredPresumido;
    AlertaMaximo("I05g", "gCred", "Quantidade de Documento Fiscal", lista.Count(), 4);
    std::vector<TZOReXmlNodePtr> grupos;
    for (const auto& c : lista) {
        auto g = CreateElement(QStringLiteral("gCred"));
        Campo(g.get(), tcStr, "I05h", "cCredPresumido", 8, 10, 1, c.cCredPresumido,
              "Código de Benefício Fiscal de Crédito Presumido na UF aplicado ao item");
        Taxa(g.get(), "I05i", "pCredPresumido", 1, c.pCredPresumido, "Percentual do Crédito Presumido");
        Campo(g.get(), tcDe2, "I05j", "vCredPresumido", 1, 15, 1, c.vCredPresumido, "Valor do Crédito Presumido");
        grupos.push_back(std::move(g));
    }
    return grupos;
}

// Relies on GerarDet to call it only for a positive percentage. The IPI value is required inside
// the group, so a return without IPI carries a zero there.
TZOReXmlNodePtr TNFeXmlWriter::GerarImpostoDevolItem(int item) {
    const TDetCollectionItem& d = FNFe.Det[item];
    auto g = CreateElement(QStringLiteral("impostoDevol"));
    Campo(g.get(), tcDe2, "U51", "pDevol", 1, 5, 1, d.pDevol, "Percentual da Mercadoria Devolvida");
    TZOReXmlNode* ipi = Grupo(g.get(), "IPI");
    Campo(ipi, tcDe2, "U61", "vIPIDevol", 1, 15, 1, d.vIPIDevol, "Valor do IPI Devolvido");
    return g;
}

TZOReXmlNodePtr TNFeXmlWriter::GerarObsItem(int item) {
    const TDetCollectionItem& d = FNFe.Det[item];
    // The text decides, not the field name: an observation with xCampo filled but no xTexto is
    // dropped. Returning null avoids an empty obsItem element.
    if (d.obsCont.xTexto.isEmpty() && d.obsFisco.xTexto.isEmpty()) return nullptr;
    auto g = CreateElement(QStringLiteral("obsItem"));
    if (!d.obsCont.xTexto.isEmpty())
        GerarObservacao(g.get(), "obsCont", "VA03", "VA04", d.obsCont.xCampo, d.obsCont.xTexto);
    if (!d.obsFisco.xTexto.isEmpty())
        GerarObservacao(g.get(), "obsFisco", "VA06", "VA07", d.obsFisco.xCampo, d.obsFisco.xTexto);
    return g;
}

// Writes one observation for either kind; the caller supplies the element name and the ids under
// which alerts are reported.
void TNFeXmlWriter::GerarObservacao(TZOReXmlNode* pai, const char* nome, const char* idCampo, const char* idTexto,
                                    const QString& xCampo, const QString& xTexto) {
    const char* descCampo = "Identificação do Campo";
    const QString campo = Trim(xCampo);
    // The name goes out as an attribute and so does not pass through Campo, which is why its
    // length and presence are checked by hand. Twenty characters are accepted, twenty-one raise
    // the alert, and a name of blanks counts as missing. The element is built in each of these
    // cases.
    if (campo.size() > 20)
        Alerta(idCampo, "xCampo", MaiorQueMaximo(), descCampo);
    else if (campo.isEmpty())
        Alerta(idCampo, "xCampo", NenhumValor(), descCampo);
    TZOReXmlNode* g = Grupo(pai, nome);
    g->SetAttribute(QStringLiteral("xCampo"), xCampo);
    Campo(g, tcStr, idTexto, "xTexto", 1, 60, 1, xTexto, "Conteúdo do Campo");
}

}  // namespace zunfo
