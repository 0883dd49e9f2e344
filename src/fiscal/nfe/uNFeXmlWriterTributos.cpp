// The other tax groups of an item: IPI, II, PIS and COFINS with their substitution groups,
// ISSQN and the interstate sharing ICMSUFDest.
#include "fiscal/nfe/uNFeXmlWriter.h"

#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uZOReCampos.h"
#include "fiscal/nfe/uNFeXmlWriterUtil.h"

namespace zunfo {

using namespace NFeEscrita;
using ZOReCampos::Trim;

namespace {

// Zero and negative amounts both fail this test. Some of the methods below use IsZero instead, for
// which a negative amount counts as filled, so the two are not interchangeable.
bool Positivo(Currency v) { return v > Currency(); }

}  // namespace

namespace NFeEscrita {

// PIS and COFINS are twins; these are what tells them apart.
struct TNomesContribuicao {
    // The members are filled by position in kPIS and kCOFINS, and all have the same type. Adding
    // or moving one here without doing the same in both tables would compile and put the wrong
    // text in the XML.
    const char* grupo;
    // From here to outr are the four child groups. GerarContribuicao writes exactly one of them,
    // chosen by the CST.
    const char* aliq;
    const char* qtde;
    const char* nt;
    const char* outr;
    const char* idCST;
    const char* idBC;
    const char* tagAliq;
    const char* idAliq;
    const char* descAliq;
    const char* tagValor;
    const char* idValor;
    const char* descValor;
    const char* idQBC;
    const char* idVAliq;
    // The three members for the mixed case are used only in the alert raised when percentage and
    // quantity values are both filled.
    const char* idMisto;
    const char* tagMisto;
    const char* descMisto;
};

constexpr TNomesContribuicao kPIS = {
    "PIS",  "PISAliq", "PISQtde", "PISNT", "PISOutr", "Q06", "Q07", "pPIS", "Q08", "Alíquota do PIS (em percentual)",
    "vPIS", "Q09",     "Valor do PIS",     "Q10",     "Q11", "Q05", "PISOutr", "Grupo PIS outras operações"};
// The ids do not run parallel to those of PIS: there the value is Q09, ahead of the quantity
// fields Q10 and Q11, while here the value is S11, after S09 and S10. They cannot be derived from
// each other by changing the letter.
constexpr TNomesContribuicao kCOFINS = {
    "COFINS", "COFINSAliq", "COFINSQtde", "COFINSNT", "COFINSOutr", "S06", "S07", "pCOFINS", "S08",
    "Alíquota da COFINS (em percentual)", "vCOFINS", "S11", "Valor do COFINS", "S09", "S10", "S05",
    "COFINSOutr", "Grupo COFINS outras operações"};

// The substitution groups have no child group per form and carry no CST, so there are no names for
// either. The alert for mixed values uses grupo as its tag. As above, the tables are filled by
// position.
struct TNomesSubstituicao {
    const char* grupo;
    const char* idBC;
    const char* tagAliq;
    const char* idAliq;
    const char* descAliq;
    const char* tagValor;
    const char* idValor;
    const char* descValor;
    const char* idQBC;
    const char* idVAliq;
    const char* tagIndSoma;
    const char* idIndSoma;
    const char* descIndSoma;
    const char* idMisto;
    const char* descMisto;
};

constexpr TNomesSubstituicao kPISST = {
    "PISST", "R02", "pPIS", "R03", "Alíquota do PIS (em percentual)", "vPIS", "R06", "Valor do PIS", "R04", "R05",
    "indSomaPISST", "R07", "Indica se o valor do PIS ST compõe o valor total da NF-e", "R01",
    "Grupo de PIS Substituição Tributária"};
constexpr TNomesSubstituicao kCOFINSST = {
    "COFINSST", "T02", "pCOFINS", "T03", "Alíquota da COFINS (em percentual)", "vCOFINS", "T06", "Valor do COFINS",
    "T04", "T05", "indSomaCOFINSST", "T07", "Indica se o valor da COFINS ST compõe o valor total da NF-e", "T01",
    "Grupo de COFINS Substituição Tributária"};

}  // namespace NFeEscrita

namespace {

const char* const kDescBC = "Valor da BC do ICMS";
const char* const kDescQBCProd = "BC da CIDE";
const char* const kDescVAliqProd = "Valor da alíquota (em reais)";

// Only the name of the rate tag varies. With "pPIS" the text begins "As TAG <vBC> e <pPIS> não
// podem", and the quantity tags are the same for both contributions.
QString MensagemMista(const char* tagAliq) {
    return QStringLiteral("As TAG <vBC> e <%1> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>")
        .arg(QLatin1String(tagAliq));
}

}  // namespace

// ---- IPI and II ----------------------------------------------------------------------------------

TZOReXmlNodePtr TNFeXmlWriter::GerarIPIItem(int item) {
    // IPI is written only for model 55. A null result means the item has no IPI group, which is
    // different from a group with zero amounts.
    if (FNFe.Ide.modelo != 55) return nullptr;
    // Taken by non-const reference because cEnq may be given its default further down, and that
    // default stays in the document after the XML is written.
    TIPI& ipi = FNFe.Det[item].Imposto.IPI;
    // This compares positions in the enumeration, not the two-digit codes, so it depends on the
    // untaxed codes being declared after ipi99. A taxed code added after it would be written as
    // IPINT.
    const bool naoTributado = ipi.CST > ipi99;
    if (naoTributado && !Opcoes().GerarTagIPIparaNaoTributado) return nullptr;
    // ipi00 with no framing code and no amounts is taken as an IPI that was never filled in. If
    // cEnq is given, the same zeros are written as a real group.
    if (ipi.cEnq.isEmpty() && ipi.CST == ipi00 && ipi.vBC.IsZero() && ipi.qUnid.IsZero() && ipi.vUnid.IsZero() &&
        ipi.pIPI.IsZero() && ipi.vIPI.IsZero())
        return nullptr;

    auto g = CreateElement(QStringLiteral("IPI"));
    if (!Desde(4.00))
        Campo(g.get(), tcStr, "O02", "clEnq", 1, 5, 0, ipi.clEnq, "Classe de enquadramento do IPI para Cigarros e Bebidas");
    Campo(g.get(), tcStr, "O03", "CNPJProd", 14, 14, 0, ipi.CNPJProd,
          "CNPJ do produtor da mercadoria, quando diferente do emitente");
    Campo(g.get(), tcStr, "O04", "cSelo", 1, 60, 0, ipi.cSelo, "Código do selo");
    Campo(g.get(), tcInt, "O05", "qSelo", 1, 12, 0, ipi.qSelo, "Quantidade de selo de controle");
    // cEnq is required, so an empty one becomes 999. This must stay after the test for an unfilled
    // IPI, which relies on cEnq still being empty.
    if (ipi.cEnq.isEmpty()) ipi.cEnq = QStringLiteral("999");
    Campo(g.get(), tcStr, "O06", "cEnq", 3, 3, 1, ipi.cEnq, "Código de Enquadramento Legal do IPI");

    const char* descCST = "Código da situação tributária";
    if (naoTributado) {
        Campo(Grupo(g.get(), "IPINT"), tcStr, "O09", "CST", 2, 2, 1, CstIpiToStr(ipi.CST), descCST);
        return g;
    }
    // The sum means that one of the two is enough: with qUnid 10 and vUnid 0 the total is 10 and
    // the unit form is chosen.
    const bool porUnidade = Positivo(ipi.vUnid + ipi.qUnid);
    if (Positivo(ipi.pIPI + ipi.vBC) && porUnidade)
        Alerta("O07", "IPITrib",
               QStringLiteral("As TAG <vBC> e <pIPI> não podem ser informadas em conjunto com as TAG <qUnid> e <vUnid>"),
               "IPI Tributável");
    TZOReXmlNode* trib = Grupo(g.get(), "IPITrib");
    Campo(trib, tcStr, "O09", "CST", 2, 2, 1, CstIpiToStr(ipi.CST), descCST);
    // When both forms are filled, the alert has been raised and the unit form is the one written.
    // When neither is, this branch writes the percentage form with zeros. vIPI closes the group in
    // both cases.
    if (!porUnidade) {
        Campo(trib, tcDe2, "O10", "vBC", 1, 15, 1, ipi.vBC, kDescBC);
        Taxa(trib, "O13", "pIPI", 1, ipi.pIPI, "Alíquota do IPI");
    } else {
        Campo(trib, tcDe4, "O11", "qUnid", 1, 16, 1, ipi.qUnid,
              "Quantidade total na unidade padrão para tributação (somente para os produtos tributados por unidade)");
        Campo(trib, tcDe4, "O12", "vUnid", 1, 15, 1, ipi.vUnid, "Valor por Unidade Tributável");
    }
    Campo(trib, tcDe2, "O14", "vIPI", 1, 15, 1, ipi.vIPI, "Valor do Imposto sobre Produtos Industrializados");
    return g;
}

TZOReXmlNodePtr TNFeXmlWriter::GerarIIItem(int item) {
    const TDetCollectionItem& d = FNFe.Det[item];
    const TII& ii = d.Imposto.II;
    // A CFOP starting with 3 marks goods coming from abroad, such as 3102. Such an item gets the
    // II group even with all four amounts at zero.
    const bool importacao = Trim(d.Prod.CFOP).startsWith(QLatin1Char('3'));
    if (!Positivo(ii.vBc) && !Positivo(ii.vDespAdu) && !Positivo(ii.vII) && !Positivo(ii.vIOF) && !importacao)
        return nullptr;
    auto g = CreateElement(QStringLiteral("II"));
    Campo(g.get(), tcDe2, "P02", "vBC", 1, 15, 1, ii.vBc, kDescBC);
    Campo(g.get(), tcDe2, "P03", "vDespAdu", 1, 15, 1, ii.vDespAdu, "Valor das despesas aduaneiras");
    Campo(g.get(), tcDe2, "P04", "vII", 1, 15, 1, ii.vII, "Valor do Imposto de Importação");
    Campo(g.get(), tcDe2, "P04", "vIOF", 1, 15, 1, ii.vIOF, "Valor do Imposto sobre operações Financeiras");
    return g;
}

// ---- PIS and COFINS ------------------------------------------------------------------------------

namespace {

enum class TFormaContribuicao { Aliquota, Quantidade, NaoTributada, Outras };

// By position in the common order of the PIS and COFINS codes.
TFormaContribuicao FormaPorPosicao(int posicao) {
    // The order of the tests matters, since pis03 also lies below pis09 and must be caught first.
    // By position, pis02 gives Aliquota, pis03 Quantidade, pis04 NaoTributada, and pis49 and pis99
    // fall through to Outras.
    if (posicao <= static_cast<int>(pis02)) return TFormaContribuicao::Aliquota;
    if (posicao == static_cast<int>(pis03)) return TFormaContribuicao::Quantidade;
    if (posicao <= static_cast<int>(pis09)) return TFormaContribuicao::NaoTributada;
    return TFormaContribuicao::Outras;
}

// The codes that keep their group in an NFC-e even with nothing filled.
bool SempreEscrita(int posicao) {
    // Used by GerarContribuicao to make exceptions to leaving out an empty group. The range relies
    // on pis04 to pis09 being declared in sequence.
    return (posicao >= static_cast<int>(pis04) && posicao <= static_cast<int>(pis09)) ||
           posicao == static_cast<int>(pis49) || posicao == static_cast<int>(pis99);
}

}  // namespace

TZOReXmlNodePtr TNFeXmlWriter::GerarPISItem(int item) {
    const TPIS& p = FNFe.Det[item].Imposto.PIS;
    return GerarContribuicao(kPIS, static_cast<int>(p.CST), CSTPisToCodigo(p.CST), p.vBC, p.pPIS, p.vPIS, p.qBCProd,
                             p.vAliqProd);
}

// The COFINS code is passed as a plain position and later compared with the PIS constants. This
// works only while both enumerations list their codes in the same order, so a code added to one
// has to be added at the same place in the other.
TZOReXmlNodePtr TNFeXmlWriter::GerarCOFINSItem(int item) {
    const TCOFINS& c = FNFe.Det[item].Imposto.COFINS;
    return GerarContribuicao(kCOFINS, static_cast<int>(c.CST), CSTCofinsToCodigo(c.CST), c.vBC, c.pCOFINS,
                             c.vCOFINS, c.qBCProd, c.vAliqProd);
}

// Writes one contribution group with the single child that fits the CST. The two lambdas hold the
// percentage and quantity fields, so that Outras can use either without repeating them. The value
// comes last in both.
TZOReXmlNodePtr TNFeXmlWriter::GerarContribuicao(const TNomesContribuicao& n, int posicao, const QString& CST,
                                                 Currency vBC, Currency aliq, Currency valor, Currency qBCProd,
                                                 Currency vAliqProd) {
    // Only models other than 55 can do without the group, and only when all five amounts are zero
    // and SempreEscrita does not claim the code. For model 55 the result is never null.
    if (FNFe.Ide.modelo != 55 && vBC.IsZero() && aliq.IsZero() && valor.IsZero() && qBCProd.IsZero() &&
        vAliqProd.IsZero() && !SempreEscrita(posicao))
        return nullptr;
    auto g = CreateElement(QString::fromLatin1(n.grupo));
    const char* descCST = "Código da situação tributária";
    const auto porAliquota = [&](TZOReXmlNode* filho) {
        Campo(filho, tcDe2, n.idBC, "vBC", 1, 15, 1, vBC, kDescBC);
        Taxa(filho, n.idAliq, n.tagAliq, 1, aliq, n.descAliq);
        Campo(filho, tcDe2, n.idValor, n.tagValor, 1, 15, 1, valor, n.descValor);
    };
    const auto porQuantidade = [&](TZOReXmlNode* filho) {
        Campo(filho, tcDe4, n.idQBC, "qBCProd", 1, 16, 1, qBCProd, kDescQBCProd);
        Campo(filho, tcDe4, n.idVAliq, "vAliqProd", 1, 15, 1, vAliqProd, kDescVAliqProd);
        Campo(filho, tcDe2, n.idValor, n.tagValor, 1, 15, 1, valor, n.descValor);
    };
    switch (FormaPorPosicao(posicao)) {
        case TFormaContribuicao::Aliquota: {
            TZOReXmlNode* f = Grupo(g.get(), n.aliq);
            Campo(f, tcStr, n.idCST, "CST", 2, 2, 1, CST, descCST);
            porAliquota(f);
            break;
        }
        case TFormaContribuicao::Quantidade: {
            TZOReXmlNode* f = Grupo(g.get(), n.qtde);
            Campo(f, tcStr, n.idCST, "CST", 2, 2, 1, CST, descCST);
            porQuantidade(f);
            break;
        }
        // Only the CST is written here. Any amounts present in the document for these codes are
        // ignored.
        case TFormaContribuicao::NaoTributada:
            Campo(Grupo(g.get(), n.nt), tcStr, n.idCST, "CST", 2, 2, 1, CST, descCST);
            break;
        case TFormaContribuicao::Outras: {
            // For the remaining codes the CST does not tell the form, so the amounts do. With vBC
            // 100.00 and qBCProd 5 both are present: the alert is raised and the quantity form is
            // written. With no amounts at all, the percentage form goes out with zeros.
            const bool quantidade = Positivo(vAliqProd + qBCProd);
            if (Positivo(aliq + vBC) && quantidade) Alerta(n.idMisto, n.tagMisto, MensagemMista(n.tagAliq), n.descMisto);
            TZOReXmlNode* f = Grupo(g.get(), n.outr);
            Campo(f, tcStr, n.idCST, "CST", 2, 2, 1, CST, descCST);
            if (quantidade)
                porQuantidade(f);
            else
                porAliquota(f);
            break;
        }
    }
    return g;
}

TZOReXmlNodePtr TNFeXmlWriter::GerarPISSTItem(int item) {
    const TPISST& p = FNFe.Det[item].Imposto.PISST;
    // Whether the indicator was given is passed as a separate flag, because once converted to text
    // the value no longer shows that it was ispNenhum.
    return GerarSubstituicao(kPISST, p.vBc, p.pPis, p.vPIS, p.qBCProd, p.vAliqProd, IndSomaPISSTToStr(p.indSomaPISST),
                             p.indSomaPISST != ispNenhum);
}

TZOReXmlNodePtr TNFeXmlWriter::GerarCOFINSSTItem(int item) {
    const TCOFINSST& c = FNFe.Det[item].Imposto.COFINSST;
    return GerarSubstituicao(kCOFINSST, c.vBC, c.pCOFINS, c.vCOFINS, c.qBCProd, c.vAliqProd,
                             IndSomaCOFINSSTToStr(c.indSomaCOFINSST), c.indSomaCOFINSST != iscNenhum);
}

// Unlike GerarContribuicao, this has no CST to go by, so the form comes from the amounts alone.
// The null result applies to every model, 55 included.
TZOReXmlNodePtr TNFeXmlWriter::GerarSubstituicao(const TNomesSubstituicao& n, Currency vBC, Currency aliq,
                                                 Currency valor, Currency qBCProd, Currency vAliqProd,
                                                 const QString& indSoma, bool comIndSoma) {
    if (!Positivo(vBC) && !Positivo(aliq) && !Positivo(qBCProd) && !Positivo(vAliqProd) && !Positivo(valor))
        return nullptr;
    // Each form needs just one of its two amounts. A vBC of 200.00 with a zero rate still selects
    // the percentage form and writes both fields.
    const bool porAliquota = Positivo(aliq + vBC);
    const bool porQuantidade = Positivo(vAliqProd + qBCProd);
    if (porAliquota && porQuantidade) Alerta(n.idMisto, n.grupo, MensagemMista(n.tagAliq), n.descMisto);
    // Writes the end common to both forms. It must run after the base and rate fields, since the
    // value and the indicator close the group.
    const auto fim = [&](TZOReXmlNode* g) {
        Campo(g, tcDe2, n.idValor, n.tagValor, 1, 15, 1, valor, n.descValor);
        if (Desde(4.00) && comIndSoma) Campo(g, tcStr, n.idIndSoma, n.tagIndSoma, 1, 1, 1, indSoma, n.descIndSoma);
    };
    // With both forms filled, the quantity form is the one kept.
    if (porQuantidade) {
        auto g = CreateElement(QString::fromLatin1(n.grupo));
        Campo(g.get(), tcDe4, n.idQBC, "qBCProd", 1, 16, 1, qBCProd, kDescQBCProd);
        Campo(g.get(), tcDe4, n.idVAliq, "vAliqProd", 1, 15, 1, vAliqProd, kDescVAliqProd);
        fim(g.get());
        return g;
    }
    if (porAliquota) {
        auto g = CreateElement(QString::fromLatin1(n.grupo));
        Campo(g.get(), tcDe2, n.idBC, "vBC", 1, 15, 1, vBC, kDescBC);
        Taxa(g.get(), n.idAliq, n.tagAliq, 1, aliq, n.descAliq);
        fim(g.get());
        return g;
    }
    return nullptr;  // only the value: no form to write it in
}

// ---- ISSQN and ICMSUFDest ------------------------------------------------------------------------

TZOReXmlNodePtr TNFeXmlWriter::GerarISSQNItem(int item) {
    const TISSQN& s = FNFe.Det[item].Imposto.ISSQN;
    // The group is left out only if all five are unset. A municipality or a service code alone is
    // enough to write it, with the amounts at zero.
    if (!Positivo(s.vBC) && !Positivo(s.vAliq) && !Positivo(s.vISSQN) && s.cMunFG <= 0 && s.cListServ.isEmpty())
        return nullptr;
    auto g = CreateElement(QStringLiteral("ISSQN"));
    TZOReXmlNode* p = g.get();
    Campo(p, tcDe2, "U02", "vBC", 1, 15, 1, s.vBC, "Valor da Base de Cálculo do ISSQN");
    Taxa(p, "U03", "vAliq", 1, s.vAliq, "Alíquota");
    Campo(p, tcDe2, "U04", "vISSQN", 1, 15, 1, s.vISSQN, "Valor do Imposto sobre Serviço de Qualquer Natureza");
    Campo(p, tcInt, "U05", "cMunFG", 7, 7, 1, s.cMunFG, "Código do Município FG");
    if (!ValidarCodigoMunicipio(s.cMunFG)) Alerta("U05", "cMunFG", Invalido(), "Código do Município FG");
    const bool v310 = Desde(3.10);
    const char* descLista = "Lista Prestação de Serviços";
    // From 3.10 the size is exactly five characters, dot included, and before that three or four
    // without it. The text is written as the document has it: no dot is added or removed here, so
    // it must suit the layout.
    Campo(p, tcStr, "U06", "cListServ", v310 ? 5 : 3, v310 ? 5 : 4, 1, s.cListServ, descLista);
    // "14.01" is cut into "14" and "01" and looked up as 1401, and "01.05" becomes "0105" and so
    // 105. Text that is not a number is looked up as 0. The code without the dot is used for the
    // lookup alone.
    if (Opcoes().ValidarListaServicos && !s.cListServ.isEmpty()) {
        // From 3.10 the code is written with a dot ("14.01") and looked up without it.
        const QString codigo = v310 ? s.cListServ.mid(0, 2) + s.cListServ.mid(3, 2) : s.cListServ;
        bool ok = false;
        const int numero = Trim(codigo).toInt(&ok);
        if (!ValidarCodigoListaServicos(ok ? numero : 0)) Alerta("U06", "cListServ", Invalido(), descLista);
    }
    // cSitTrib exists only in the 2.00 layouts. It shares the id U07 with vDeducao below, but the
    // two version ranges do not overlap, so one document never has both.
    if (Desde(2.00) && !Desde(3.00))
        Campo(p, tcStr, "U07", "cSitTrib", 1, 1, 1, ISSQNcSitTribToStr(s.cSitTrib), "Código de Tributação do ISSQN");
    // Everything after this line belongs to 3.10 and later. A field that older layouts also need
    // has to go above it.
    if (!v310) return g;
    Campo(p, tcDe2, "U07", "vDeducao", 1, 15, 0, s.vDeducao, "Valor da Dedução");
    Campo(p, tcDe2, "U08", "vOutro", 1, 15, 0, s.vOutro, "Valor Outras Deduções");
    Campo(p, tcDe2, "U09", "vDescIncond", 1, 15, 0, s.vDescIncond, "Valor Desconto Incondicionado");
    Campo(p, tcDe2, "U10", "vDescCond", 1, 15, 0, s.vDescCond, "Valor Desconto Condicionado");
    Campo(p, tcDe2, "U12", "vISSRet", 1, 15, 0, s.vISSRet, "Valor Retenção ISS");
    Campo(p, tcStr, "U13", "indISS", 1, 1, 1, IndISSToStr(s.indISS), "Indicador da Exigibilidade do ISS");
    Campo(p, tcStr, "U14", "cServico", 1, 20, 0, s.cServico, "Código do Serviço");
    Campo(p, tcInt, "U15", "cMun", 1, 7, 0, s.cMun, "Código IBGE do município");
    Campo(p, tcInt, "U16", "cPais", 1, 4, 0, s.cPais, "Código do País");
    Campo(p, tcStr, "U17", "nProcesso", 1, 30, 0, s.nProcesso, "Número do Processo");
    Campo(p, tcStr, "U18", "indIncentivo", 1, 1, 1, IndIncentivoToCodigo(s.indIncentivo),
          "Indicador de Incentivo Fiscal");
    return g;
}

// There is no test for content and the result is never null, so the caller decides which items get
// the interstate sharing. Apart from vBCFCPUFDest, which depends on 4.00, every field is required
// and goes out even at zero.
TZOReXmlNodePtr TNFeXmlWriter::GerarICMSUFDestItem(int item) {
    const TICMSUFDest& u = FNFe.Det[item].Imposto.ICMSUFDest;
    auto g = CreateElement(QStringLiteral("ICMSUFDest"));
    TZOReXmlNode* p = g.get();
    const char* descBC = "Valor da BC do ICMS na UF do destinatário";
    Campo(p, tcDe2, "NA03", "vBCUFDest", 1, 15, 1, u.vBCUFDest, descBC);
    if (Desde(4.00)) Campo(p, tcDe2, "NA04", "vBCFCPUFDest", 1, 15, 1, u.vBCFCPUFDest, descBC);
    Taxa(p, "NA05", "pFCPUFDest", 1, u.pFCPUFDest, "Alíquota do ICMS realtivo ao Fundo de Combate à Pobreza");
    Taxa(p, "NA07", "pICMSUFDest", 1, u.pICMSUFDest, "Alíquota interna da UF do destinatário");
    Campo(p, tcDe2, "NA09", "pICMSInter", 1, 5, 1, u.pICMSInter, "Alíquota interestadual das UF envolvidas");
    Taxa(p, "NA11", "pICMSInterPart", 1, u.pICMSInterPart, "Percentual provisório de partilha entre os Estados");
    Campo(p, tcDe2, "NA13", "vFCPUFDest", 1, 15, 1, u.vFCPUFDest, "Valor do ICMS realtivo ao Fundo de Combate à Pobreza");
    Campo(p, tcDe2, "NA15", "vICMSUFDest", 1, 15, 1, u.vICMSUFDest,
          "Valor do ICMS de partilha para a UF do destinatário");
    Campo(p, tcDe2, "NA17", "vICMSUFRemet", 1, 15, 1, u.vICMSUFRemet, "Valor do ICMS de partilha para a UF do remetente");
    return g;
}

}  // namespace zunfo
