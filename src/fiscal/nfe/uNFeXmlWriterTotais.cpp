// The groups after the items: total, transp, cobr, pag, infIntermed, infAdic, exporta,
// compra, cana and agropecuario. The writer computes no total: every value is the document's.
#include "fiscal/nfe/uNFeXmlWriter.h"

#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uZOReCampos.h"
#include "fiscal/nfe/uNFeXmlWriterUtil.h"

namespace zunfo {

using namespace NFeEscrita;
using ZOReCampos::SomenteDigitos;

namespace {

// Strictly greater than zero, so zero and negative amounts both count as not filled when a group
// is tested for content. With vServ at -5.00 and the other four amounts at zero, ISSQNtot is not
// opened.
bool Positivo(Currency v) { return v > Currency(); }

// Shared by vServ in ISSQNtot and vServ in retTransp, so a change to this text reaches both
// groups.
const char* const kDescVServ =
    "Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço";

}  // namespace

// ---- total ---------------------------------------------------------------------------------------

void TNFeXmlWriter::GerarTotal(TZOReXmlNode* infNFe) {
    // Children are appended in call order and the NF-e schema fixes the sequence of elements, so
    // moving a call in this method moves the element in the XML and can make the document invalid.
    // ICMSTot is written for every document, while ISSQNtot and retTrib depend on having content.
    const TTotal& total = FNFe.Total;
    TZOReXmlNode* g = Grupo(infNFe, "total");

    const TICMSTot& t = total.ICMSTot;
    TZOReXmlNode* icms = Grupo(g, "ICMSTot");
    // ocorrencias is 1 for a field the layout requires and 0 for one that may be absent.
    // Everything in ICMSTot goes through this helper, the quantities included, so they share the
    // two decimals and the size limits.
    const auto valor = [&](const char* id, const char* tag, int ocorrencias, Currency v, const char* desc) {
        Campo(icms, tcDe2, id, tag, 1, 15, ocorrencias, v, desc);
    };
    const char* descVICMS = "Valor do ICMS";
    const char* descFCPST = "Valor do FCP retido por Substituição Tributária";
    valor("W03", "vBC", 1, t.vBC, "Valor da BC do ICMS");
    valor("W04", "vICMS", 1, t.vICMS, descVICMS);
    // Desde tests for a minimum layout version, so what is added for 3.10 is also written under
    // 4.00. Older layouts do not have these elements.
    if (Desde(3.10)) {
        valor("W04a", "vICMSDeson", 1, t.vICMSDeson, "Valor do ICMS Desoneração");
        valor("W04c", "vFCPUFDest", 0, t.vFCPUFDest, descVICMS);
        valor("W04e", "vICMSUFDest", 0, t.vICMSUFDest, descVICMS);
        valor("W04g", "vICMSUFRemet", 0, t.vICMSUFRemet, descVICMS);
    }
    // The 4.00 additions to ICMSTot are tested in three separate places, here, after vST and after
    // vIPI, because each has its own position in the sequence. Gathering them into one block would
    // put them out of order.
    if (Desde(4.00))
        valor("W04h", "vFCP", 1, t.vFCP, "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
    valor("W05", "vBCST", 1, t.vBCST, "Valor da BC do ICMS ST");
    valor("W06", "vST", 1, t.vST, "Valor TOTAL Icms substituição Tributária");
    if (Desde(4.00)) {
        valor("W06a", "vFCPST", 1, t.vFCPST, descFCPST);
        valor("W06b", "vFCPSTRet", 1, t.vFCPSTRet, descFCPST);
        // From here to vICMSMonoRet the fields are optional even under 4.00, unlike vFCPST and
        // vFCPSTRet just above, which are passed as required.
        valor("W06b1", "qBCMono", 0, t.qBCMono, "Quantidade tributada");
        valor("W06c", "vICMSMono", 0, t.vICMSMono, "Valor do ICMS próprio");
        valor("W06c1", "qBCMonoReten", 0, t.qBCMonoReten, "Quantidade tributada sujeita a retenção");
        valor("W06d", "vICMSMonoReten", 0, t.vICMSMonoReten, "Valor do ICMS com retenção");
        valor("W06d1", "qBCMonoRet", 0, t.qBCMonoRet, "Quantidade tributada retida anteriormente");
        valor("W06e", "vICMSMonoRet", 0, t.vICMSMonoRet, "Valor do ICMS retido anteriormente");
    }
    valor("W07", "vProd", 1, t.vProd, "Valor Total Bruto dos Produtos ou Serviços");
    valor("W08", "vFrete", 1, t.vFrete, "Valor Total do Frete");
    valor("W09", "vSeg", 1, t.vSeg, "Valor Total do Seguro");
    valor("W10", "vDesc", 1, t.vDesc, "Valor do desconto");
    valor("W11", "vII", 1, t.vII, "Valor do Imposto de Importação");
    valor("W12", "vIPI", 1, t.vIPI, "Valor do Imposto sobre Produtos Industrializados");
    if (Desde(4.00)) valor("W12a", "vIPIDevol", 1, t.vIPIDevol, "Valor do IPI Devolvido");
    valor("W13", "vPIS", 1, t.vPIS, "Valor do PIS");
    valor("W14", "vCOFINS", 1, t.vCOFINS, "Valor do COFINS");
    valor("W15", "vOutro", 1, t.vOutro, "Outras Despesas Acessórias");
    valor("W16", "vNF", 1, t.vNF, "Valor Total do DF-e");
    valor("W16a", "vTotTrib", 0, t.vTotTrib, "Valor Aproximado Total de Tributos");

    const TISSQNtot& s = total.ISSQNtot;
    // These five amounts alone decide whether the group exists. The fields added for 3.10, such as
    // vDeducao or vISSRet, do not open it by themselves.
    if (Positivo(s.vServ) || Positivo(s.vBC) || Positivo(s.vISS) || Positivo(s.vPIS) || Positivo(s.vCOFINS)) {
        TZOReXmlNode* iss = Grupo(g, "ISSQNtot");
        const auto opcional = [&](const char* id, const char* tag, Currency v, const char* desc) {
            Campo(iss, tcDe2, id, tag, 1, 15, 0, v, desc);
        };
        opcional("W18", "vServ", s.vServ, kDescVServ);
        opcional("W19", "vBC", s.vBC, "Valor da BC do ICMS");
        opcional("W20", "vISS", s.vISS, "Valor do Imposto sobre Serviço");
        opcional("W21", "vPIS", s.vPIS, "Valor do PIS");
        opcional("W22", "vCOFINS", s.vCOFINS, "Valor do COFINS");
        if (Desde(3.10)) {
            // The one required field of ISSQNtot: every other one is passed with occurrence 0.
            // Under 3.10 or later, a document with any of the five amounts above therefore also
            // needs a dCompet.
            Campo(iss, tcDat, "W22a", "dCompet", 10, 10, 1, s.dCompet, "Data da Prestação do Serviço");
            opcional("W22b", "vDeducao", s.vDeducao, "Valor da Dedução");
            opcional("W22c", "vOutro", s.vOutro, "Valor Outras Deduções");
            opcional("W22d", "vDescIncond", s.vDescIncond, "Valor Desconto Incondicionado");
            opcional("W22e", "vDescCond", s.vDescCond, "Valor Desconto Condicionado");
            opcional("W22f", "vISSRet", s.vISSRet, "Valor Retenção ISS");
            // RTISSNenhum stands for no special regime, so the field is skipped before its value
            // is converted to a code.
            if (s.cRegTrib != RTISSNenhum)
                Campo(iss, tcStr, "W22g", "cRegTrib", 1, 1, 0, RegTribISSQNToCodigo(s.cRegTrib),
                      "Código do Regime Especial de Tributação");
        }
    }

    const TretTrib& r = total.retTrib;
    // The seven amounts tested are the same seven written below, so a positive one is never
    // dropped and the group never opens without one. A new field in retTrib has to be added in
    // both places.
    if (Positivo(r.vRetPIS) || Positivo(r.vRetCOFINS) || Positivo(r.vRetCSLL) || Positivo(r.vBCIRRF) ||
        Positivo(r.vIRRF) || Positivo(r.vBCRetPrev) || Positivo(r.vRetPrev)) {
        TZOReXmlNode* ret = Grupo(g, "retTrib");
        const auto opcional = [&](const char* id, const char* tag, Currency v, const char* desc) {
            Campo(ret, tcDe2, id, tag, 1, 15, 0, v, desc);
        };
        opcional("W24", "vRetPIS", r.vRetPIS, "Valor Retido do PIS");
        opcional("W25", "vRetCOFINS", r.vRetCOFINS, "Valor Retido do COFINS");
        opcional("W26", "vRetCSLL", r.vRetCSLL, "Valor Retido da CONTRIBUIÇÃO SOCIAL SOBRE O LUCRO LÍQUIDO");
        opcional("W27", "vBCIRRF", r.vBCIRRF, "Base de Cálculo do IRRF");
        opcional("W28", "vIRRF", r.vIRRF, "Valor do Imposto de Renda Retido na Fonte");
        opcional("W29", "vBCRetPrev", r.vBCRetPrev, "Base de Cálculo da Retenção da Previdência Social");
        opcional("W30", "vRetPrev", r.vRetPrev, "Valor da Retenção da Previdência Social");
    }

    // The node comes ready from GerarIBSCBSTot and is attached here because it has to follow
    // retTrib and precede vNFTot.
    g->AppendChild(GerarIBSCBSTot(total.IBSCBSTot));
    Campo(g, tcDe2, "W60", "vNFTot", 1, 15, 0, total.vNFTot,
          "Valor Total da NF considerando os impostos por fora IBS, CBS e IS");
}

// ---- transp --------------------------------------------------------------------------------------

void TNFeXmlWriter::GerarTransp(TZOReXmlNode* infNFe) {
    // modFrete is written in every case, so transp is never an empty group. What follows depends
    // on what the document fills in, in the order carrier, retained tax, vehicle, trailers, wagon,
    // ferry and volumes.
    const TTransp& t = FNFe.Transp;
    TZOReXmlNode* g = Grupo(infNFe, "transp");
    Campo(g, tcStr, "X02", "modFrete", 1, 1, 1, ModalidadeFreteToStr(t.modFrete), "Modalidade do Frete");

    const TTransporta& tr = t.Transporta;
    // Any one of the six fields opens the group, and each is then written as optional, so a
    // carrier known only by name is accepted.
    if (!Vazio(tr.CNPJCPF) || !Vazio(tr.xNome) || !Vazio(tr.IE) || !Vazio(tr.xEnder) || !Vazio(tr.xMun) ||
        !Vazio(tr.UF)) {
        TZOReXmlNode* p = Grupo(g, "transporta");
        // One text field holds either a CNPJ or a CPF, so both ids, X04 and X05, are handed over.
        // The test keeps a carrier without a number from reaching this call.
        if (!Vazio(tr.CNPJCPF))
            p->AppendChild(AddNodeCNPJCPF(QStringLiteral("X04"), QStringLiteral("X05"), tr.CNPJCPF, true, true));
        Campo(p, tcStr, "X06", "xNome", 1, 60, 0, tr.xNome, "Razão social ou Nome");
        const char* descIE = "Inscrição Estadual";
        Campo(p, tcStr, "X07", "IE", 2, 14, 0, IEComoEscrita(tr.IE), descIE);
        // The check runs only when the option is on and the number is neither empty nor an
        // exemption. It needs the carrier's UF as well, since each state has its own rule for the
        // check digits. The field has already been written by then: the alert reports the problem
        // and does not take the element out.
        if (Opcoes().ValidarInscricoes && !tr.IE.isEmpty() && !Isento(tr.IE) && !ValidarIE(tr.IE, tr.UF))
            Alerta("X07", "IE", Invalido(), descIE);
        Campo(p, tcStr, "X08", "xEnder", 1, 60, 0, tr.xEnder, "Endereço Completo");
        Campo(p, tcStr, "X09", "xMun", 1, 60, 0, tr.xMun, "Nome do município");
        // The outer test matters for the alert: without it, a carrier that gives no UF would go
        // through ValidarUF with an empty value.
        if (!Vazio(tr.UF)) {
            Campo(p, tcStr, "X10", "UF", 1, 2, 0, tr.UF, "Sigla da UF");
            if (!ValidarUF(tr.UF)) Alerta("X10", "UF", Invalido(), "Sigla da UF");
        }
    }

    const TretTransp& r = t.retTransp;
    // One filled value is enough to open the group, and then all six fields are required. A
    // document with only vServ at 100.00 also passes the other amounts as zero and is expected to
    // bring CFOP and cMunFG.
    if (Positivo(r.vServ) || Positivo(r.vBCRet) || Positivo(r.pICMSRet) || Positivo(r.vICMSRet) || !Vazio(r.CFOP) ||
        r.cMunFG >= 1) {
        TZOReXmlNode* p = Grupo(g, "retTransp");
        Campo(p, tcDe2, "X12", "vServ", 1, 15, 1, r.vServ, kDescVServ);
        Campo(p, tcDe2, "X13", "vBCRet", 1, 15, 1, r.vBCRet, "BC da Retenção do ICMS");
        Campo(p, tcDe2, "X14", "pICMSRet", 1, 5, 1, r.pICMSRet, "Alíquota da Retenção");
        Campo(p, tcDe2, "X15", "vICMSRet", 1, 15, 1, r.vICMSRet, "Valor do ICMS Retido");
        Campo(p, tcEsp, "X16", "CFOP", 4, 4, 1, SomenteDigitos(r.CFOP), "CFOP");
        // The code is a number in the document but goes through as text, to be held to exactly
        // seven characters. An unset code becomes the text "0", which is not seven characters
        // long, and the same number is then checked by ValidarCodigoMunicipio.
        Campo(p, tcStr, "X17", "cMunFG", 7, 7, 1, QString::number(r.cMunFG), "Código do Município FG");
        if (!ValidarCodigoMunicipio(r.cMunFG)) Alerta("X17", "cMunFG", Invalido(), "Código do Município FG");
    }

    const TveicTransp& v = t.veicTransp;
    // The towing vehicle is a single object that exists even when unused, so it is tested for
    // content. The trailers below need no such test: each entry in the collection is written as it
    // stands.
    if (!Vazio(v.placa) || !Vazio(v.UF) || !Vazio(v.RNTC)) GerarVeiculo(g, "veicTransp", v, "X19", "X20", "X21");
    // This only reports the excess. The loop below has no limit of its own, so a sixth trailer
    // would still get its group.
    AlertaMaximo("X22", "reboque", "Reboque", t.Reboque.Count(), 5);
    for (const auto& reboque : t.Reboque) GerarVeiculo(g, "reboque", reboque, "X23", "X24", "X25");
    Campo(g, tcStr, "X25a", "vagao", 1, 20, 0, t.vagao, "Identificação do vagão");
    Campo(g, tcStr, "X25b", "balsa", 1, 20, 0, t.balsa, "Identificação da balsa");

    // Each volume becomes its own vol group. Only qVol is required, and the two weights carry
    // three decimals, unlike the two used for money.
    for (const auto& vol : t.Vol) {
        TZOReXmlNode* p = Grupo(g, "vol");
        Campo(p, tcInt, "X27", "qVol", 1, 15, 1, vol.qVol, "Quantidade de volumes transportados");
        Campo(p, tcStr, "X28", "esp", 1, 60, 0, vol.esp, "Espécie dos volumes transportados");
        Campo(p, tcStr, "X29", "marca", 1, 60, 0, vol.marca, "Marca dos volumes transportados");
        Campo(p, tcStr, "X30", "nVol", 1, 60, 0, vol.nVol, "Numeração dos volumes transportados");
        Campo(p, tcDe3, "X31", "pesoL", 1, 15, 0, vol.pesoL, "Peso Líquido (em kg)");
        Campo(p, tcDe3, "X32", "pesoB", 1, 15, 0, vol.pesoB, "Peso Bruto (em kg)");
        // Grupo is called inside the loop so that each seal gets a lacres group of its own: three
        // seals give three lacres with one nLacre each, not one group with three numbers.
        for (const auto& lacre : vol.Lacres)
            Campo(Grupo(p, "lacres"), tcStr, "X34", "nLacre", 1, 60, 1, lacre.nLacre, "Número dos Lacres");
    }
}

// Serves both the towing vehicle and the trailers, which have the same fields under different ids
// (X19 to X21 against X23 to X25). The ids are passed in so that an alert points to the right one.
// Only placa is required.
void TNFeXmlWriter::GerarVeiculo(TZOReXmlNode* pai, const char* nome, const TVeiculoCampos& v, const char* idPlaca,
                                 const char* idUF, const char* idRNTC) {
    TZOReXmlNode* g = Grupo(pai, nome);
    Campo(g, tcStr, idPlaca, "placa", 6, 7, 1, v.placa, "Placa do Veículo");
    Campo(g, tcStr, idUF, "UF", 2, 2, 0, v.UF, "Sigla da UF");
    if (!v.UF.isEmpty() && !ValidarUF(v.UF)) Alerta(idUF, "UF", Invalido(), "Sigla da UF");
    Campo(g, tcStr, idRNTC, "RNTC", 1, 20, 0, v.RNTC, "Registro Nacional de Transportador de Carga (ANTT)");
}

// ---- cobr and pag --------------------------------------------------------------------------------

void TNFeXmlWriter::GerarCobr(TZOReXmlNode* infNFe) {
    // The cobr group is created before anything is tested, so the decision to have one belongs to
    // the caller. With no invoice data and no instalments it would stay empty.
    const TCobr& c = FNFe.Cobr;
    TZOReXmlNode* g = Grupo(infNFe, "cobr");
    const TFat& f = c.Fat;
    if (!Vazio(f.nFat) || Positivo(f.vOrig) || Positivo(f.vDesc) || Positivo(f.vLiq)) {
        // The four invoice fields become required only when the option is on and the layout is
        // 4.00 or later. Either condition alone leaves them optional.
        const int oc = Opcoes().CamposFatObrigatorios && Desde(4.00) ? 1 : 0;
        TZOReXmlNode* fat = Grupo(g, "fat");
        Campo(fat, tcStr, "Y03", "nFat", 1, 60, oc, f.nFat, "Número da fatura");
        Campo(fat, tcDe2, "Y04", "vOrig", 1, 15, oc, f.vOrig, "Valor Original da Fatura");
        Campo(fat, tcDe2, "Y05", "vDesc", 1, 15, oc, f.vDesc, "Valor do desconto");
        Campo(fat, tcDe2, "Y06", "vLiq", 1, 15, oc, f.vLiq, "Valor Líquido da Fatura");
    }
    AlertaMaximo("Y07", "dup", "Numero do item", c.Dup.Count(), 120);
    // A separate rule from the one for fat: for instalments the layout version alone makes the
    // number and due date required, with no option involved. vDup is required in every version.
    const int oc = Desde(4.00) ? 1 : 0;
    for (const auto& d : c.Dup) {
        TZOReXmlNode* dup = Grupo(g, "dup");
        Campo(dup, tcStr, "Y08", "nDup", 1, 60, oc, d.nDup, "Número da duplicata");
        Campo(dup, tcDat, "Y09", "dVenc", 10, 10, oc, d.dVenc, "Data de vencimento");
        Campo(dup, tcDe2, "Y10", "vDup", 1, 15, 1, d.vDup, "Valor da duplicata");
    }
}

// The shape depends on the layout. For two payments, versions before 4.00 get two pag groups
// directly under infNFe, and 4.00 gets one pag holding two detPag. GerarDetPag fills either kind
// of node, so the payment fields are written in one place.
void TNFeXmlWriter::GerarPag(TZOReXmlNode* infNFe) {
    const TpagCollection& pagamentos = FNFe.pag;
    AlertaMaximo("YA01", "pag", "", pagamentos.Count(), 100);
    if (!Desde(4.00)) {
        for (const auto& p : pagamentos) GerarDetPag(Grupo(infNFe, "pag"), p);
        return;
    }
    // Under 4.00 this group is created even when the collection is empty, and vTroco belongs to it
    // rather than to a single payment. The change must come after the last detPag.
    TZOReXmlNode* pag = Grupo(infNFe, "pag");
    for (const auto& p : pagamentos) GerarDetPag(Grupo(pag, "detPag"), p);
    // Change given cannot be negative: the schema refuses it, so it is left out with an alert.
    if (pagamentos.vTroco < Currency())
        Alerta("YA09", "vTroco", QStringLiteral("Valor negativo não permitido"), "Valor do Pagamento");
    else
        Campo(pag, tcDe2, "YA09", "vTroco", 1, 15, 0, pagamentos.vTroco, "Valor do Pagamento");
}

// g is the pag group before 4.00 and the detPag group from then on, already created by GerarPag.
// The method only appends fields to it, plus a card group at the end.
void TNFeXmlWriter::GerarDetPag(TZOReXmlNode* g, const TpagCollectionItem& p) {
    if (Desde(4.00))
        Campo(g, tcStr, "YA01b", "indPag", 1, 1, 0, IndicadorPagamentoToCodigo(p.indPag),
              "Indicador da forma de pagamento");
    Campo(g, tcStr, "YA02", "tPag", 2, 2, 1, FormaPagamentoToStr(p.tPag), "Forma de Pagamento");
    Campo(g, tcStr, "YA02a", "xPag", 2, 60, 0, p.xPag, "Descrição da forma de Pagamento");
    Campo(g, tcDe2, "YA03", "vPag", 1, 15, 1, p.vPag, "Valor do Pagamento");
    Campo(g, tcDat, "YA03a", "dPag", 10, 10, 0, p.dPag, "Data de pagamento do Documento de Arrecadação");
    // The two fields go together: filling either makes both required, so a CNPJPag without its
    // UFPag is passed on with the UF empty instead of being quietly accepted.
    if (!p.CNPJPag.isEmpty() || !p.UFPag.isEmpty()) {
        Campo(g, tcStr, "YA03c", "CNPJPag", 14, 14, 1, p.CNPJPag, "CNPJ Transacional do Pagamento");
        Campo(g, tcStr, "YA03d", "UFPag", 2, 2, 1, p.UFPag,
              "UF do CNPJ do estabelecimento onde o pagamento foi processado/transacionado/recebido");
    }
    // tpIntegra is the switch for the whole card group. With tiNaoInformado nothing below is
    // written, even if cAut or tBand is filled in, and any field added after this line is subject
    // to the same condition.
    if (p.tpIntegra == tiNaoInformado) return;
    TZOReXmlNode* card = Grupo(g, "card");
    Campo(card, tcStr, "YA04a", "tpIntegra", 1, 1, 1, TpIntegraToCodigo(p.tpIntegra), "Tipo de Integração para pagamento");
    Campo(card, tcStr, "YA05", "CNPJ", 14, 14, 0, p.CNPJ, "CNPJ(MF)");
    Campo(card, tcStr, "YA06", "tBand", 2, 2, 0, BandeiraCartaoToStr(p.tBand), "Bandeira da Operadora de Cartão");
    Campo(card, tcStr, "YA07", "cAut", 1, 128, 0, p.cAut, "Número da Autorização");
    Campo(card, tcStr, "YA07a", "CNPJReceb", 14, 14, 0, p.CNPJReceb, "CNPJ do beneficiário do pagamento");
    Campo(card, tcStr, "YA07b", "idTermPag", 0, 40, 0, p.idTermPag, "Identificador do terminal de pagamento");
}

// ---- Closing groups ------------------------------------------------------------------------------

void TNFeXmlWriter::GerarInfIntermed(TZOReXmlNode* infNFe) {
    // Both fields are required and nothing is tested first, so this is meant to be called only for
    // a sale that has an intermediary.
    const TinfIntermed& i = FNFe.infIntermed;
    TZOReXmlNode* g = Grupo(infNFe, "infIntermed");
    Campo(g, tcStr, "YB02", "CNPJ", 14, 14, 1, i.CNPJ, "CNPJ do Intermediador da Transação");
    Campo(g, tcStr, "YB03", "idCadIntTran", 2, 60, 1, i.idCadIntTran,
          "Nome do usuário ou identificação do perfil do vendedor no site do intermediador");
}

// The group is created without testing its content, so a call with no text, notes or processes
// would leave it empty. The maximums are reported by alerts only, and the loops still write every
// entry.
void TNFeXmlWriter::GerarInfAdic(TZOReXmlNode* infNFe) {
    const TInfAdic& a = FNFe.InfAdic;
    TZOReXmlNode* g = Grupo(infNFe, "infAdic");
    Campo(g, tcStr, "Z02", "infAdFisco", 1, 2000, 0, a.infAdFisco, "Informações adicionais de interesse do Fisco");
    Campo(g, tcStr, "Z03", "infCpl", 1, 5000, 0, a.infCpl, "Informações complementares de interesse do Contribuinte");
    AlertaMaximo("Z04", "obsCont", "Observações de interesse do Contribuite", a.obsCont.Count(), 10);
    // Taxpayer and tax authority notes have the same two fields, so both loops use GerarObservacao
    // and differ in tag and ids. obsCont must be finished before obsFisco starts.
    for (const auto& o : a.obsCont) GerarObservacao(g, "obsCont", "Z05", "Z06", o.xCampo, o.xTexto);
    AlertaMaximo("Z07", "obsFisco", "Observações de interesse do Fisco", a.obsFisco.Count(), 10);
    for (const auto& o : a.obsFisco) GerarObservacao(g, "obsFisco", "Z08", "Z09", o.xCampo, o.xTexto);
    AlertaMaximo("Z10", "procRef", "Observações de interesse do Fisco", a.procRef.Count(), 100);
    for (const auto& r : a.procRef) {
        TZOReXmlNode* p = Grupo(g, "procRef");
        Campo(p, tcStr, "Z11", "nProc", 1, 60, 1, r.nProc, "Identificador do processo ou ato concessório");
        Campo(p, tcStr, "Z12", "indProc", 1, 1, 1, IndicadorProcessoToStr(r.indProc), "Indicador da origem do processo");
        // taNenhum means that no kind of act was given. It has no code to write, so the field is
        // left out before the conversion.
        if (r.tpAto != taNenhum)
            Campo(p, tcStr, "Z13", "tpAto", 2, 2, 0, TpAtoToStr(r.tpAto), "Tipo do Ato Concessório");
    }
}

// Version 3.10 changed the tags and the document fields they come from: UFSaidaPais and
// xLocExporta replace UFembarq and xLocEmbarq. Each layout reads only its own pair, so filling the
// old pair in a 3.10 document writes nothing.
void TNFeXmlWriter::GerarExporta(TZOReXmlNode* infNFe) {
    const TExporta& e = FNFe.exporta;
    const char* descUF = "Sigla da UF onde ocorrerá o embarque dos produtos";
    const char* descLocal = "Local onde ocorrerá o embarque dos produtos";
    if (Desde(3.10)) {
        // Tested before Grupo is called, so that no empty exporta is left behind. xLocDespacho is
        // not part of the test and does not open the group alone. One of the two values is enough
        // to open it, and both are then required.
        if (Vazio(e.UFSaidaPais) && Vazio(e.xLocExporta)) return;
        TZOReXmlNode* g = Grupo(infNFe, "exporta");
        Campo(g, tcStr, "ZA02", "UFSaidaPais", 2, 2, 1, e.UFSaidaPais, descUF);
        if (!ValidarUF(e.UFSaidaPais)) Alerta("ZA02", "UFSaidaPais", Invalido(), descUF);
        Campo(g, tcStr, "ZA03", "xLocExporta", 1, 60, 1, e.xLocExporta, descLocal);
        Campo(g, tcStr, "ZA04", "xLocDespacho", 1, 60, 0, e.xLocDespacho, "Local de Despacho");
        return;
    }
    if (Vazio(e.UFembarq) && Vazio(e.xLocEmbarq)) return;
    TZOReXmlNode* g = Grupo(infNFe, "exporta");
    Campo(g, tcStr, "ZA02", "UFEmbarq", 2, 2, 1, e.UFembarq, descUF);
    if (!ValidarUF(e.UFembarq)) Alerta("ZA02", "UFEmbarq", Invalido(), descUF);
    Campo(g, tcStr, "ZA03", "xLocEmbarq", 1, 60, 1, e.xLocEmbarq, descLocal);
}

// All three fields are optional and the group is created regardless, so the caller should ask for
// it only when at least one is filled.
void TNFeXmlWriter::GerarCompra(TZOReXmlNode* infNFe) {
    const TCompra& c = FNFe.compra;
    TZOReXmlNode* g = Grupo(infNFe, "compra");
    Campo(g, tcStr, "ZB02", "xNEmp", 1, 22, 0, c.xNEmp, "Nota de Empenho");
    Campo(g, tcStr, "ZB03", "xPed", 1, 60, 0, c.xPed, "Pedido");
    Campo(g, tcStr, "ZB04", "xCont", 1, 60, 0, c.xCont, "Contrato");
}

// The order is daily supplies, quantity totals, deductions, then money totals. The totals are not
// compared with the entries: a qTotMes that differs from the sum of the days is written as it is.
void TNFeXmlWriter::GerarCana(TZOReXmlNode* infNFe) {
    const Tcana& c = FNFe.cana;
    TZOReXmlNode* g = Grupo(infNFe, "cana");
    Campo(g, tcStr, "ZC02", "safra", 4, 9, 0, c.safra, "Identificação da safra");
    Campo(g, tcStr, "ZC03", "ref", 4, 9, 0, c.ref, "Mês e ano de referência");
    AlertaMaximo("ZC04", "forDia", "Grupo de Fornecimento diário de cana", c.fordia.Count(), 31);
    for (const auto& d : c.fordia) {
        TZOReXmlNode* dia = Grupo(g, "forDia");
        // The day is an attribute of forDia, not a child element, and has no leading zero: the
        // fifth is written as "5". Nothing here checks for a repeated day.
        dia->SetAttribute(QStringLiteral("dia"), QString::number(d.dia));
        Campo(dia, tcDe10, "ZC06", "qtde", 11, 21, 1, d.qtde, "Quantidade");
    }
    Campo(g, tcDe10, "ZC07", "qTotMes", 1, 21, 1, c.qTotMes, "Quantidade Total do Mês");
    Campo(g, tcDe10, "ZC08", "qTotAnt", 1, 21, 1, c.qTotAnt, "Quantidade Total Anterior");
    Campo(g, tcDe10, "ZC09", "qTotGer", 1, 21, 1, c.qTotGer, "Quantidade Total Geral");
    AlertaMaximo("ZC10", "deduc", "Grupo de Deduções – Taxas e Contribuições", c.deduc.Count(), 10);
    for (const auto& d : c.deduc) {
        TZOReXmlNode* ded = Grupo(g, "deduc");
        Campo(ded, tcStr, "ZC11", "xDed", 1, 60, 1, d.xDed, "Descrição da Dedução");
        Campo(ded, tcDe2, "ZC12", "vDed", 1, 15, 1, d.vDed, "Valor da Dedução");
    }
    Campo(g, tcDe2, "ZC13", "vFor", 1, 15, 1, c.vFor, "Valor dos Fornecimentos");
    Campo(g, tcDe2, "ZC14", "vTotDed", 1, 15, 1, c.vTotDed, "Valor Total da Dedução");
    Campo(g, tcDe2, "ZC15", "vLiqFor", 1, 15, 1, c.vLiqFor, "Valor Líquido dos Fornecimentos");
}

// defensivo is held through a pointer and dereferenced at once, so the collection must exist even
// when it has no entries. An empty one is what selects the transit guide.
void TNFeXmlWriter::GerarAgropecuario(TZOReXmlNode* infNFe) {
    const Tagropecuario& a = FNFe.agropecuario;
    TZOReXmlNode* g = Grupo(infNFe, "agropecuario");
    // Prescriptions and a transit guide are never written together: prescriptions win.
    if (a.defensivo->Count() > 0) {
        AlertaMaximo("ZF02", "defensivo", "", a.defensivo->Count(), 20);
        for (const auto& d : *a.defensivo) {
            TZOReXmlNode* p = Grupo(g, "defensivo");
            Campo(p, tcStr, "ZF03", "nReceituario", 1, 30, 1, d.nReceituario);
            Campo(p, tcStr, "ZF03a", "CPFRespTec", 1, 11, 1, d.CPFRespTec);
        }
        // Leaving here is what keeps the two forms apart. Without it, a document with both would
        // get a guiaTransito after its prescriptions.
        return;
    }
    const TguiaTransito& t = a.guiaTransito;
    // Reached whenever there are no prescriptions, whether or not the guide has been filled in.
    // Only serieGuia is optional.
    TZOReXmlNode* p = Grupo(g, "guiaTransito");
    Campo(p, tcStr, "ZF06", "tpGuia", 0, 1, 1, TpGuiaToCodigo(t.tpGuia));
    Campo(p, tcStr, "ZF05", "UFGuia", 0, 2, 1, t.UFGuia);
    Campo(p, tcStr, "ZF07", "serieGuia", 1, 9, 0, t.serieGuia);
    Campo(p, tcInt, "ZF08", "nGuia", 1, 9, 1, t.nGuia);
}

}  // namespace zunfo
