// The external check: coupons of every kind a restaurant issues and their cancellations,
// written in both forms at layouts 0.07 and 0.08, checked against the CF-e layout tables of
// the tax authority's SAT layout (element order, occurrences, sizes and formats) written below
// as a table, since the official CF-e schemas are not published with the other packages.
// Every document is also left in <build>/test-output/sat.
#include "support_cfe.h"

#include "fiscal/base/uZOReXmlDocument.h"

#include <QDate>
#include <QRegularExpression>

#include <libxml/tree.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <vector>

using namespace zunfo;
using namespace zunfo::testes;

namespace {

// ---- The layout tables ---------------------------------------------------------------------------

enum class F {
    // Elemento sends an element of this kind to Filhos for its children; text lying directly
    // inside it is not looked at.
    Grupo,
    N,       // digits, size min..max
    C,       // text, size min..max, no blank at either end
    Data,    // YYYYMMDD
    Hora,    // HHMMSS
    Dec,     // decimal: `min` decimals, at most `max` integer digits
    Dec23,   // unit price: two decimals, three for fuel
    Id,      // "CFe" and the 44 digits of a key
    Versao,  // "0.07"
    // Checked in Elemento by namespace and by the names of its three children, so the tables need
    // no rows below Signature.
    Assinatura,
};

// One row says what may stand under one parent path. Among the element rows that share a parent,
// the order in the table is the order the document must follow; rows of different parents may be
// interleaved freely. Attribute rows carry no order.
struct Regra {
    // Names joined by "/" from the root, with no leading slash; the root element itself has the
    // empty path as its parent. It is compared as a whole, so a misspelt path leaves the row
    // unused and its element reported as unexpected.
    const char* pai;   // path of the parent element
    const char* nome;  // element, or "@attribute"
    // A maximum of zero removes the row for that form, so the element is then reported as not
    // foreseen and not as one occurrence too many.
    int minApp, maxApp;    // occurrences in the application form (0, 0: absent)
    int minComp, maxComp;  // occurrences in the full form
    F formato;
    // The meaning depends on the format. For N and C they are the smallest and largest length; for
    // Dec, 4 and 11 mean exactly four decimals after one to eleven integer digits, as in 1.7650.
    int min = 0, max = 0;
    // The number is local to one parent: Filhos keeps its record of branches for one element at a
    // time, so choice 1 under dest has nothing to do with choice 1 under imposto.
    int escolha = 0;  // alternatives of one choice share a number...
    int ramo = 0;     // ...and a branch is a sequence of the same number
    int versao = 0;   // 7: only layout 0.07, 8: only 0.08, 0: both
    // Compared as exact text after the format check, so "1" does not satisfy a row that lists
    // "01". Null means any value of the right format will do.
    const char* dominio = nullptr;  // allowed values, "|" between them
};

// Also the real ceiling for det: the five-hundred-item case fills it exactly, so lowering this
// number makes that case fail.
constexpr int S = 500;  // "many"

// Texts made at run time for the table, kept for the whole run.
const char* Texto(const std::string& t) {
    // Regra holds bare pointers, so each text must stay where it is. A deque does not move its
    // elements when it grows at the end; a vector would, and short strings kept inside the string
    // object would leave dangling pointers.
    static std::deque<std::string> guardados;
    return guardados.emplace_back(t).c_str();
}

// The sale coupon (CF-e), layouts 0.07 and 0.08.
const std::vector<Regra>& LayoutCFe() {
    // Rows written by hand, built on the first call. The PIS and COFINS groups and the fields of
    // the two totals groups are appended below, because they repeat one pattern under different
    // names.
    static const std::vector<Regra> r = {
        {"", "CFe", 1, 1, 1, 1, F::Grupo},
        {"CFe", "infCFe", 1, 1, 1, 1, F::Grupo},
        {"CFe", "Signature", 0, 0, 1, 1, F::Assinatura},
        {"CFe/infCFe", "@versao", 0, 0, 1, 1, F::Versao},
        {"CFe/infCFe", "@versaoDadosEnt", 1, 1, 1, 1, F::Versao},
        {"CFe/infCFe", "@versaoSB", 0, 0, 1, 1, F::N, 6, 6},
        {"CFe/infCFe", "@Id", 0, 0, 1, 1, F::Id},
        {"CFe/infCFe", "ide", 1, 1, 1, 1, F::Grupo},
        {"CFe/infCFe", "emit", 1, 1, 1, 1, F::Grupo},
        {"CFe/infCFe", "dest", 1, 1, 1, 1, F::Grupo},
        {"CFe/infCFe", "entrega", 0, 1, 0, 1, F::Grupo},
        {"CFe/infCFe", "det", 1, S, 1, S, F::Grupo},
        {"CFe/infCFe", "total", 1, 1, 1, 1, F::Grupo},
        {"CFe/infCFe", "pgto", 1, 1, 1, 1, F::Grupo},
        {"CFe/infCFe", "infAdic", 0, 1, 0, 1, F::Grupo},
        {"CFe/infCFe", "obsFisco", 0, 0, 0, 10, F::Grupo, 0, 0, 0, 0, 8},

        {"CFe/infCFe/ide", "cUF", 0, 0, 1, 1, F::N, 2, 2},
        {"CFe/infCFe/ide", "cNF", 0, 0, 1, 1, F::N, 6, 6},
        {"CFe/infCFe/ide", "mod", 0, 0, 1, 1, F::N, 2, 2, 0, 0, 0, "59"},
        {"CFe/infCFe/ide", "nserieSAT", 0, 0, 1, 1, F::N, 9, 9},
        {"CFe/infCFe/ide", "nCFe", 0, 0, 1, 1, F::N, 6, 6},
        {"CFe/infCFe/ide", "dEmi", 0, 0, 1, 1, F::Data},
        {"CFe/infCFe/ide", "hEmi", 0, 0, 1, 1, F::Hora},
        {"CFe/infCFe/ide", "cDV", 0, 0, 1, 1, F::N, 1, 1},
        {"CFe/infCFe/ide", "tpAmb", 0, 0, 1, 1, F::N, 1, 1, 0, 0, 0, "1|2"},
        {"CFe/infCFe/ide", "CNPJ", 1, 1, 1, 1, F::N, 14, 14},
        {"CFe/infCFe/ide", "signAC", 1, 1, 1, 1, F::C, 1, 344},
        {"CFe/infCFe/ide", "assinaturaQRCODE", 0, 0, 1, 1, F::C, 344, 344},
        {"CFe/infCFe/ide", "numeroCaixa", 1, 1, 1, 1, F::N, 3, 3},

        {"CFe/infCFe/emit", "CNPJ", 1, 1, 1, 1, F::N, 14, 14},
        {"CFe/infCFe/emit", "xNome", 0, 0, 0, 1, F::C, 1, 60},
        {"CFe/infCFe/emit", "xFant", 0, 0, 0, 1, F::C, 1, 60},
        {"CFe/infCFe/emit", "enderEmit", 0, 0, 1, 1, F::Grupo},
        {"CFe/infCFe/emit", "IE", 1, 1, 1, 1, F::N, 2, 14},
        {"CFe/infCFe/emit", "IM", 0, 1, 0, 1, F::C, 1, 15},
        {"CFe/infCFe/emit", "cRegTrib", 0, 0, 1, 1, F::N, 1, 1, 0, 0, 0, "1|3"},
        {"CFe/infCFe/emit", "cRegTribISSQN", 0, 1, 0, 1, F::N, 1, 1, 0, 0, 0, "1|2|3|4|5|6"},
        {"CFe/infCFe/emit", "indRatISSQN", 1, 1, 1, 1, F::C, 1, 1, 0, 0, 0, "S|N"},
        {"CFe/infCFe/emit/enderEmit", "xLgr", 0, 0, 1, 1, F::C, 2, 60},
        {"CFe/infCFe/emit/enderEmit", "nro", 0, 0, 1, 1, F::C, 1, 60},
        {"CFe/infCFe/emit/enderEmit", "xCpl", 0, 0, 0, 1, F::C, 1, 60},
        {"CFe/infCFe/emit/enderEmit", "xBairro", 0, 0, 1, 1, F::C, 2, 60},
        {"CFe/infCFe/emit/enderEmit", "xMun", 0, 0, 1, 1, F::C, 2, 60},
        {"CFe/infCFe/emit/enderEmit", "CEP", 0, 0, 1, 1, F::N, 8, 8},

        {"CFe/infCFe/dest", "CNPJ", 0, 1, 0, 1, F::N, 14, 14, 1, 1},
        {"CFe/infCFe/dest", "CPF", 0, 1, 0, 1, F::N, 11, 11, 1, 2},
        {"CFe/infCFe/dest", "xNome", 0, 1, 0, 1, F::C, 1, 60},

        {"CFe/infCFe/entrega", "xLgr", 1, 1, 1, 1, F::C, 2, 60},
        {"CFe/infCFe/entrega", "nro", 1, 1, 1, 1, F::C, 1, 60},
        {"CFe/infCFe/entrega", "xCpl", 0, 1, 0, 1, F::C, 1, 60},
        {"CFe/infCFe/entrega", "xBairro", 1, 1, 1, 1, F::C, 1, 60},
        {"CFe/infCFe/entrega", "xMun", 1, 1, 1, 1, F::C, 2, 60},
        {"CFe/infCFe/entrega", "UF", 1, 1, 1, 1, F::C, 2, 2, 0, 0, 0,
         "AC|AL|AP|AM|BA|CE|DF|ES|GO|MA|MT|MS|MG|PA|PB|PR|PE|PI|RJ|RN|RS|RO|RR|SC|SP|SE|TO"},

        {"CFe/infCFe/det", "@nItem", 1, 1, 1, 1, F::N, 1, 3},
        {"CFe/infCFe/det", "prod", 1, 1, 1, 1, F::Grupo},
        {"CFe/infCFe/det", "imposto", 1, 1, 1, 1, F::Grupo},
        {"CFe/infCFe/det", "infAdProd", 0, 1, 0, 1, F::C, 1, 500},
        {"CFe/infCFe/det/prod", "cProd", 1, 1, 1, 1, F::C, 1, 60},
        {"CFe/infCFe/det/prod", "cEAN", 0, 1, 0, 1, F::N, 8, 14},
        {"CFe/infCFe/det/prod", "xProd", 1, 1, 1, 1, F::C, 1, 120},
        {"CFe/infCFe/det/prod", "NCM", 0, 1, 0, 1, F::N, 2, 8},
        {"CFe/infCFe/det/prod", "CEST", 0, 1, 0, 1, F::N, 7, 7, 0, 0, 8},
        {"CFe/infCFe/det/prod", "CFOP", 1, 1, 1, 1, F::N, 4, 4},
        {"CFe/infCFe/det/prod", "uCom", 1, 1, 1, 1, F::C, 1, 6},
        {"CFe/infCFe/det/prod", "qCom", 1, 1, 1, 1, F::Dec, 4, 11},
        {"CFe/infCFe/det/prod", "vUnCom", 1, 1, 1, 1, F::Dec23, 0, 13},
        {"CFe/infCFe/det/prod", "vProd", 0, 0, 1, 1, F::Dec, 2, 13},
        {"CFe/infCFe/det/prod", "indRegra", 1, 1, 1, 1, F::C, 1, 1, 0, 0, 0, "A|T"},
        {"CFe/infCFe/det/prod", "vDesc", 0, 1, 0, 1, F::Dec, 2, 13},
        {"CFe/infCFe/det/prod", "vOutro", 0, 1, 0, 1, F::Dec, 2, 13},
        {"CFe/infCFe/det/prod", "vItem", 0, 0, 1, 1, F::Dec, 2, 13},
        {"CFe/infCFe/det/prod", "vRatDesc", 0, 0, 0, 1, F::Dec, 2, 13},
        {"CFe/infCFe/det/prod", "vRatAcr", 0, 0, 0, 1, F::Dec, 2, 13},
        {"CFe/infCFe/det/prod", "obsFiscoDet", 0, S, 0, S, F::Grupo},
        {"CFe/infCFe/det/prod/obsFiscoDet", "@xCampoDet", 1, 1, 1, 1, F::C, 1, 20},
        {"CFe/infCFe/det/prod/obsFiscoDet", "xTextoDet", 1, 1, 1, 1, F::C, 1, 60},

        {"CFe/infCFe/det/imposto", "vItem12741", 0, 1, 0, 1, F::Dec, 2, 13},
        {"CFe/infCFe/det/imposto", "ICMS", 1, 1, 1, 1, F::Grupo, 0, 0, 1, 1},
        {"CFe/infCFe/det/imposto", "ISSQN", 1, 1, 1, 1, F::Grupo, 0, 0, 1, 2},
        {"CFe/infCFe/det/imposto", "PIS", 1, 1, 1, 1, F::Grupo},
        {"CFe/infCFe/det/imposto", "PISST", 0, 1, 0, 1, F::Grupo},
        {"CFe/infCFe/det/imposto", "COFINS", 1, 1, 1, 1, F::Grupo},
        {"CFe/infCFe/det/imposto", "COFINSST", 0, 1, 0, 1, F::Grupo},

        {"CFe/infCFe/det/imposto/ICMS", "ICMS00", 1, 1, 1, 1, F::Grupo, 0, 0, 1, 1},
        {"CFe/infCFe/det/imposto/ICMS", "ICMS40", 1, 1, 1, 1, F::Grupo, 0, 0, 1, 2},
        {"CFe/infCFe/det/imposto/ICMS", "ICMSSN102", 1, 1, 1, 1, F::Grupo, 0, 0, 1, 3},
        {"CFe/infCFe/det/imposto/ICMS", "ICMSSN900", 1, 1, 1, 1, F::Grupo, 0, 0, 1, 4},
        {"CFe/infCFe/det/imposto/ICMS/ICMS00", "Orig", 1, 1, 1, 1, F::N, 1, 1},
        {"CFe/infCFe/det/imposto/ICMS/ICMS00", "CST", 1, 1, 1, 1, F::N, 2, 2},
        {"CFe/infCFe/det/imposto/ICMS/ICMS00", "pICMS", 1, 1, 1, 1, F::Dec, 2, 3},
        {"CFe/infCFe/det/imposto/ICMS/ICMS00", "vICMS", 0, 0, 1, 1, F::Dec, 2, 13},
        {"CFe/infCFe/det/imposto/ICMS/ICMS40", "Orig", 1, 1, 1, 1, F::N, 1, 1},
        {"CFe/infCFe/det/imposto/ICMS/ICMS40", "CST", 1, 1, 1, 1, F::N, 2, 2},
        {"CFe/infCFe/det/imposto/ICMS/ICMSSN102", "Orig", 1, 1, 1, 1, F::N, 1, 1},
        {"CFe/infCFe/det/imposto/ICMS/ICMSSN102", "CSOSN", 1, 1, 1, 1, F::N, 3, 3, 0, 0, 0, "102|300|400|500"},
        {"CFe/infCFe/det/imposto/ICMS/ICMSSN900", "Orig", 1, 1, 1, 1, F::N, 1, 1},
        {"CFe/infCFe/det/imposto/ICMS/ICMSSN900", "CSOSN", 1, 1, 1, 1, F::N, 3, 3, 0, 0, 0, "900"},
        {"CFe/infCFe/det/imposto/ICMS/ICMSSN900", "pICMS", 1, 1, 1, 1, F::Dec, 2, 3},
        {"CFe/infCFe/det/imposto/ICMS/ICMSSN900", "vICMS", 0, 0, 1, 1, F::Dec, 2, 13},

        {"CFe/infCFe/det/imposto/ISSQN", "vDeducISSQN", 1, 1, 1, 1, F::Dec, 2, 13},
        {"CFe/infCFe/det/imposto/ISSQN", "vBC", 0, 0, 1, 1, F::Dec, 2, 13},
        {"CFe/infCFe/det/imposto/ISSQN", "vAliq", 1, 1, 1, 1, F::Dec, 2, 3},
        {"CFe/infCFe/det/imposto/ISSQN", "vISSQN", 0, 0, 1, 1, F::Dec, 2, 13},
        {"CFe/infCFe/det/imposto/ISSQN", "cMunFG", 0, 1, 0, 1, F::N, 7, 7},
        {"CFe/infCFe/det/imposto/ISSQN", "cListServ", 0, 1, 0, 1, F::C, 5, 5},
        {"CFe/infCFe/det/imposto/ISSQN", "cServTribMun", 0, 1, 0, 1, F::C, 20, 20},
        {"CFe/infCFe/det/imposto/ISSQN", "cNatOp", 1, 1, 1, 1, F::N, 2, 2},
        {"CFe/infCFe/det/imposto/ISSQN", "indIncFisc", 1, 1, 1, 1, F::N, 1, 1, 0, 0, 0, "1|2"},

        {"CFe/infCFe/total", "ICMSTot", 0, 0, 0, 1, F::Grupo},
        {"CFe/infCFe/total", "vCFe", 0, 0, 1, 1, F::Dec, 2, 13},
        {"CFe/infCFe/total", "ISSQNtot", 0, 0, 0, 1, F::Grupo},
        {"CFe/infCFe/total", "DescAcrEntr", 0, 1, 0, 1, F::Grupo},
        {"CFe/infCFe/total", "vCFeLei12741", 0, 1, 0, 1, F::Dec, 2, 13},
        {"CFe/infCFe/total/DescAcrEntr", "vDescSubtot", 1, 1, 1, 1, F::Dec, 2, 13, 1, 1},
        {"CFe/infCFe/total/DescAcrEntr", "vAcresSubtot", 1, 1, 1, 1, F::Dec, 2, 13, 1, 2},

        {"CFe/infCFe/pgto", "MP", 1, 10, 1, 10, F::Grupo},
        {"CFe/infCFe/pgto", "vTroco", 0, 0, 1, 1, F::Dec, 2, 13},
        {"CFe/infCFe/pgto/MP", "cMP", 1, 1, 1, 1, F::N, 2, 2, 0, 0, 0, "01|02|03|04|05|10|11|12|13|99"},
        {"CFe/infCFe/pgto/MP", "vMP", 1, 1, 1, 1, F::Dec, 2, 13},
        {"CFe/infCFe/pgto/MP", "cAdmC", 0, 1, 0, 1, F::N, 3, 3},

        {"CFe/infCFe/infAdic", "infCpl", 0, 1, 0, 1, F::C, 1, 5000},
        {"CFe/infCFe/infAdic", "obsFisco", 0, 0, 0, 10, F::Grupo, 0, 0, 0, 0, 7},
        {"CFe/infCFe/infAdic/obsFisco", "@xCampo", 1, 1, 1, 1, F::C, 1, 20},
        {"CFe/infCFe/infAdic/obsFisco", "xTexto", 1, 1, 1, 1, F::C, 1, 60},
        {"CFe/infCFe/obsFisco", "@xCampo", 1, 1, 1, 1, F::C, 1, 20},
        {"CFe/infCFe/obsFisco", "xTexto", 1, 1, 1, 1, F::C, 1, 60},
    };
    // A second static built from the first, so the copy and the appended rows are made once.
    // Appending at the end does not disturb the order checked by Filhos, since the new rows all
    // sit under parent paths that have no rows above.
    static const std::vector<Regra> completo = [] {
        std::vector<Regra> t = r;
        // PIS and COFINS and their substitution groups share one layout.
        for (const std::string g : {"PIS", "COFINS"}) {
            const std::string base = "CFe/infCFe/det/imposto/" + g;
            // Names of the rate and of the value: pPIS and vPIS in the first pass, pCOFINS and
            // vCOFINS in the second. They go through Texto because the local strings die with the
            // pass while the rows live on.
            const char* aliq = Texto("p" + g);
            const char* valor = Texto("v" + g);
            // Each of the five groups becomes a branch of its own, numbered 1 to 5 within choice
            // 1, so an item has to carry exactly one of them. They are pushed in the order in
            // which they are listed.
            int ramo = 1;
            for (const char* sufixo : {"Aliq", "Qtde", "NT", "SN", "Outr"})
                t.push_back({Texto(base), Texto(g + sufixo), 1, 1, 1, 1, F::Grupo, 0, 0, 1, ramo++});
            const char* aliquota = Texto(base + "/" + g + "Aliq");
            t.push_back({aliquota, "CST", 1, 1, 1, 1, F::N, 2, 2});
            t.push_back({aliquota, "vBC", 1, 1, 1, 1, F::Dec, 2, 13});
            // One integer digit and four decimals: the rate is a fraction, 0.0165 and not 1.65.
            // Completar therefore multiplies by it without dividing by 100, unlike the ICMS rate.
            t.push_back({aliquota, aliq, 1, 1, 1, 1, F::Dec, 4, 1});
            // The tax value is computed by the device, hence absent from the application form and
            // mandatory in the full one. The same holds in the groups below.
            t.push_back({aliquota, valor, 0, 0, 1, 1, F::Dec, 2, 13});
            const char* quantidade = Texto(base + "/" + g + "Qtde");
            t.push_back({quantidade, "CST", 1, 1, 1, 1, F::N, 2, 2});
            t.push_back({quantidade, "qBCProd", 1, 1, 1, 1, F::Dec, 4, 12});
            t.push_back({quantidade, "vAliqProd", 1, 1, 1, 1, F::Dec, 4, 11});
            t.push_back({quantidade, valor, 0, 0, 1, 1, F::Dec, 2, 13});
            t.push_back({Texto(base + "/" + g + "NT"), "CST", 1, 1, 1, 1, F::N, 2, 2});
            // The domain admits the single code 49, so any other code written in this group is
            // reported even though it has two digits.
            t.push_back({Texto(base + "/" + g + "SN"), "CST", 1, 1, 1, 1, F::N, 2, 2, 0, 0, 0, "49"});
            // Other operations and substitution: a percentage base or a quantity base.
            for (const std::string& pai : {base + "/" + g + "Outr", base + "ST"}) {
                // For PIS the loop visits .../imposto/PIS/PISOutr and then .../imposto/PISST. The
                // second has no slash before ST because it is a sibling of PIS under imposto, not
                // a child.
                const char* p = Texto(pai);
                // The substitution group has no CST of its own, so the row is added for the Outr
                // path alone.
                if (pai.ends_with("Outr")) t.push_back({p, "CST", 1, 1, 1, 1, F::N, 2, 2});
                // Base and rate form branch 1, quantity and value per unit branch 2. Two rows
                // sharing a branch must both appear: vBC without its rate is reported as an absent
                // rate, and vBC with qBCProd as a mix of alternatives.
                t.push_back({p, "vBC", 1, 1, 1, 1, F::Dec, 2, 13, 1, 1});
                t.push_back({p, aliq, 1, 1, 1, 1, F::Dec, 4, 1, 1, 1});
                t.push_back({p, "qBCProd", 1, 1, 1, 1, F::Dec, 4, 12, 1, 2});
                t.push_back({p, "vAliqProd", 1, 1, 1, 1, F::Dec, 4, 11, 1, 2});
                // Outside the choice, since the value follows whichever base was used.
                t.push_back({p, valor, 0, 0, 1, 1, F::Dec, 2, 13});
            }
        }
        // The names are listed in document order, separated by one blank each; the loop below
        // turns them into consecutive rows, so reordering them changes the order demanded.
        const std::pair<const char*, const char*> totais[] = {
            {"ICMSTot", "vICMS vProd vDesc vPIS vCOFINS vPISST vCOFINSST vOutro"},
            {"ISSQNtot", "vBC vISS vPIS vCOFINS vPISST vCOFINSST"}};
        for (const auto& [grupo, nomes] : totais) {
            const char* pai = Texto(std::string("CFe/infCFe/total/") + grupo);
            // Each name becomes a row for the full form alone, mandatory once its group is
            // present. The groups themselves are optional in the total.
            for (const QString& n : QString::fromLatin1(nomes).split(QLatin1Char(' ')))
                t.push_back({pai, Texto(n.toStdString()), 0, 0, 1, 1, F::Dec, 2, 13});
        }
        return t;
    }();
    return completo;
}

// The cancellation coupon (CFeCanc), layouts 0.07 and 0.08.
const std::vector<Regra>& LayoutCFeCanc() {
    // Same conventions as the sale table. In the application form little more is demanded than the
    // key of the cancelled coupon in chCanc and three ide fields; emit, dest and total must be
    // there but hold nothing, as their children have a maximum of zero in that form.
    static const std::vector<Regra> r = {
        {"", "CFeCanc", 1, 1, 1, 1, F::Grupo},
        {"CFeCanc", "infCFe", 1, 1, 1, 1, F::Grupo},
        {"CFeCanc", "Signature", 0, 0, 1, 1, F::Assinatura},
        {"CFeCanc/infCFe", "@versao", 0, 0, 1, 1, F::Versao},
        {"CFeCanc/infCFe", "@Id", 0, 0, 1, 1, F::Id},
        {"CFeCanc/infCFe", "@chCanc", 1, 1, 1, 1, F::Id},
        {"CFeCanc/infCFe", "dEmi", 0, 0, 1, 1, F::Data},
        {"CFeCanc/infCFe", "hEmi", 0, 0, 1, 1, F::Hora},
        {"CFeCanc/infCFe", "ide", 1, 1, 1, 1, F::Grupo},
        {"CFeCanc/infCFe", "emit", 1, 1, 1, 1, F::Grupo},
        {"CFeCanc/infCFe", "dest", 1, 1, 1, 1, F::Grupo},
        {"CFeCanc/infCFe", "total", 1, 1, 1, 1, F::Grupo},
        {"CFeCanc/infCFe", "infAdic", 0, 1, 0, 1, F::Grupo},
        {"CFeCanc/infCFe/ide", "cUF", 0, 0, 1, 1, F::N, 2, 2},
        {"CFeCanc/infCFe/ide", "cNF", 0, 0, 1, 1, F::N, 6, 6},
        {"CFeCanc/infCFe/ide", "mod", 0, 0, 1, 1, F::N, 2, 2, 0, 0, 0, "59"},
        {"CFeCanc/infCFe/ide", "nserieSAT", 0, 0, 1, 1, F::N, 9, 9},
        {"CFeCanc/infCFe/ide", "nCFe", 0, 0, 1, 1, F::N, 6, 6},
        {"CFeCanc/infCFe/ide", "dEmi", 0, 0, 1, 1, F::Data},
        {"CFeCanc/infCFe/ide", "hEmi", 0, 0, 1, 1, F::Hora},
        {"CFeCanc/infCFe/ide", "cDV", 0, 0, 1, 1, F::N, 1, 1},
        {"CFeCanc/infCFe/ide", "CNPJ", 1, 1, 1, 1, F::N, 14, 14},
        {"CFeCanc/infCFe/ide", "signAC", 1, 1, 1, 1, F::C, 344, 344},
        {"CFeCanc/infCFe/ide", "assinaturaQRCODE", 0, 0, 1, 1, F::C, 344, 344},
        {"CFeCanc/infCFe/ide", "numeroCaixa", 1, 1, 1, 1, F::N, 3, 3},
        {"CFeCanc/infCFe/emit", "CNPJ", 0, 0, 1, 1, F::N, 14, 14},
        {"CFeCanc/infCFe/emit", "xNome", 0, 0, 1, 1, F::C, 1, 60},
        {"CFeCanc/infCFe/emit", "xFant", 0, 0, 0, 1, F::C, 1, 60},
        {"CFeCanc/infCFe/emit", "enderEmit", 0, 0, 1, 1, F::Grupo},
        {"CFeCanc/infCFe/emit", "IE", 0, 0, 1, 1, F::N, 2, 14},
        {"CFeCanc/infCFe/emit", "IM", 0, 0, 0, 1, F::C, 1, 15},
        {"CFeCanc/infCFe/emit/enderEmit", "xLgr", 0, 0, 1, 1, F::C, 2, 60},
        {"CFeCanc/infCFe/emit/enderEmit", "nro", 0, 0, 1, 1, F::C, 1, 60},
        {"CFeCanc/infCFe/emit/enderEmit", "xCpl", 0, 0, 0, 1, F::C, 1, 60},
        {"CFeCanc/infCFe/emit/enderEmit", "xBairro", 0, 0, 1, 1, F::C, 2, 60},
        {"CFeCanc/infCFe/emit/enderEmit", "xMun", 0, 0, 1, 1, F::C, 2, 60},
        {"CFeCanc/infCFe/emit/enderEmit", "CEP", 0, 0, 1, 1, F::N, 8, 8},
        {"CFeCanc/infCFe/dest", "CNPJ", 0, 0, 0, 1, F::N, 14, 14, 1, 1},
        {"CFeCanc/infCFe/dest", "CPF", 0, 0, 0, 1, F::N, 11, 11, 1, 2},
        {"CFeCanc/infCFe/total", "vCFe", 0, 0, 1, 1, F::Dec, 2, 13},
        {"CFeCanc/infCFe/infAdic", "obsFisco", 0, 0, 0, S, F::Grupo},
        {"CFeCanc/infCFe/infAdic/obsFisco", "@xCampo", 1, 1, 1, 1, F::C, 1, 20},
        {"CFeCanc/infCFe/infAdic/obsFisco", "xTexto", 1, 1, 1, 1, F::C, 1, 60},
    };
    // No rows are generated for this one, so the literal table is returned directly.
    return r;
}

// ---- The check -------------------------------------------------------------------------------------

QString Nome(const xmlNode* n) { return QString::fromUtf8(reinterpret_cast<const char*>(n->name)); }

// xmlNodeGetContent hands over a new string, which has to be released with xmlFree after it is
// copied into the QString. A null result is read as empty text, so the size checks still run on
// it.
QString Conteudo(const xmlNode* n) {
    xmlChar* t = xmlNodeGetContent(n);
    const QString r = QString::fromUtf8(reinterpret_cast<const char*>(t ? t : BAD_CAST ""));
    if (t) xmlFree(t);
    return r;
}

// Walks the document and the table together: Filhos checks the names, order and counts of the
// children of one element and calls Elemento on each recognised one; Elemento checks attributes
// and then either returns to Filhos, for a group, or passes the text to Valor. Errors are
// collected and the walk goes on, so one run reports several faults. One object serves one
// document, because FErros is not emptied.
class TVerificacao {
public:
    // The table is kept by reference and must outlive the object; both tables are function
    // statics, which do.
    TVerificacao(const std::vector<Regra>& tabela, bool completo, int versao)
        : FTabela(tabela), FCompleto(completo), FVersao(versao) {}

    QStringList Verificar(const xmlDoc* doc) {
        const xmlNode* raiz = xmlDocGetRootElement(const_cast<xmlDoc*>(doc));
        if (!raiz) return {QStringLiteral("sem elemento raiz")};
        // The root is handed over as the single child of the empty path, so its name and presence
        // are checked by the same rules as any other element. A wrong root gives two errors, the
        // unexpected name and the absent expected one.
        Filhos(QString(), {raiz});
        return FErros;
    }

private:
    // These two choose the pair of columns for the form under check. Reading a row's columns
    // directly elsewhere would mix up the two forms.
    int Min(const Regra& r) const { return FCompleto ? r.minComp : r.minApp; }
    int Max(const Regra& r) const { return FCompleto ? r.maxComp : r.maxApp; }
    // A row left out here is as good as not written: its element becomes unexpected. That is how
    // device fields are refused in the application form and obsFisco is refused outside the place
    // its layout gives it.
    bool Aplicavel(const Regra& r) const { return Max(r) > 0 && (r.versao == 0 || r.versao == FVersao); }

    // The tests compare these messages as whole strings, so the "path: text" shape is part of what
    // they expect.
    void Erro(const QString& caminho, const QString& texto) { FErros << caminho + QStringLiteral(": ") + texto; }

    // Returns the applicable rows of one parent in table order, which Filhos depends on. The "@"
    // at the start of the name separates attributes from elements. The pointers lead into FTabela
    // and stay good as long as the table does.
    std::vector<const Regra*> Regras(const QString& pai, bool atributos) const {
        std::vector<const Regra*> l;
        for (const Regra& r : FTabela)
            if (QString::fromLatin1(r.pai) == pai && (r.nome[0] == '@') == atributos && Aplicavel(r)) l.push_back(&r);
        // Empty when the path has no rows, in which case anything found there is reported as
        // unexpected.
        return l;
    }

    // The children of one element, in order, against the rules of its path.
    void Filhos(const QString& caminho, const std::vector<const xmlNode*>& filhos) {
        const std::vector<const Regra*> regras = Regras(caminho, false);
        // Runs parallel to regras: position j counts the occurrences matched by rule j.
        std::vector<int> contagem(regras.size(), 0);
        std::map<int, int> ramos;  // choice -> branch taken
        // The rule matched last. It moves forward only, and that is what enforces the order.
        size_t i = 0;
        for (const xmlNode* f : filhos) {
            const QString nome = Nome(f);
            // The search starts at the current rule and not after it, so repeated elements match
            // the same rule: det, det, total moves the cursor once. Rules jumped over are not
            // judged here; the counts reveal them after the loop.
            size_t j = i;
            while (j < regras.size() && QString::fromLatin1(regras[j]->nome) != nome) ++j;
            // Nothing at or after the cursor has this name: it is either unknown or came too late,
            // such as ide after emit. The cursor stays put, so the next siblings are still checked
            // against the right rules, and the contents of the stray element are skipped.
            if (j == regras.size()) {
                Erro(caminho + QLatin1Char('/') + nome, QStringLiteral("fora de ordem ou não previsto"));
                continue;
            }
            // From now on the rules before j can no longer be matched.
            i = j;
            const Regra& r = *regras[j];
            // Counted first and compared after, so the eleventh MP is reported against a maximum
            // of 10, and so is each one that follows.
            if (++contagem[j] > Max(r)) Erro(caminho + QLatin1Char('/') + nome, QStringLiteral("ocorrências acima de %1").arg(Max(r)));
            if (r.escolha) {
                // emplace keeps the first branch seen and reports through novo whether it was
                // inserted. A later element of another branch is the error: a CNPJ followed by a
                // CPF in dest takes branch 1 and then meets branch 2.
                auto [it, novo] = ramos.emplace(r.escolha, r.ramo);
                if (!novo && it->second != r.ramo) Erro(caminho + QLatin1Char('/') + nome, QStringLiteral("mistura alternativas"));
            }
            // The root path gets no slash in front, because the table writes "CFe/infCFe" and not
            // "/CFe/infCFe".
            Elemento(caminho.isEmpty() ? nome : caminho + QLatin1Char('/') + nome, f, r);
        }
        // Absence can be judged only when all the children have been counted.
        for (size_t j = 0; j < regras.size(); ++j) {
            const Regra& r = *regras[j];
            // A row inside a choice is mandatory only if its branch was taken: with vDescSubtot
            // present, vAcresSubtot is not missed. The count test comes before the subscript so
            // that looking up an untaken choice does not insert it into ramos, which the next
            // check reads.
            const bool obrigatoria = r.escolha == 0 ? Min(r) > 0 : ramos.count(r.escolha) && ramos[r.escolha] == r.ramo && Min(r) > 0;
            // Compares with the minimum and not with zero, so a row that demanded several
            // occurrences would be handled too.
            if (obrigatoria && contagem[j] < Min(r))
                Erro(caminho + QLatin1Char('/') + QString::fromLatin1(r.nome), QStringLiteral("ausente"));
        }
        // A choice must be made if at least one of its rows has a minimum above zero. ICMS or
        // ISSQN is such a choice; CNPJ or CPF in dest is not, since both have a minimum of zero
        // and a dest with neither passes.
        std::map<int, bool> escolhasObrigatorias;
        for (const Regra* r : regras)
            if (r->escolha && Min(*r) > 0) escolhasObrigatorias[r->escolha] = true;
        for (const auto& [escolha, obrigatoria] : escolhasObrigatorias)
            if (obrigatoria && !ramos.count(escolha)) Erro(caminho, QStringLiteral("nenhuma das alternativas %1").arg(escolha));
    }

    // Checks one recognised element against its row r. Attributes come first, for all kinds of
    // element; after that the format decides between signature, group and plain field.
    void Elemento(const QString& caminho, const xmlNode* n, const Regra& r) {
        // Attributes.
        const std::vector<const Regra*> atributos = Regras(caminho, true);
        // libxml keeps namespace declarations apart from this list, so an xmlns does not turn up
        // here as an unexpected attribute.
        for (const xmlAttr* a = n->properties; a; a = a->next) {
            const QString nome = QStringLiteral("@") + QString::fromUtf8(reinterpret_cast<const char*>(a->name));
            // Stays null when no row has this name, and that is reported below.
            const Regra* regra = nullptr;
            for (const Regra* ra : atributos)
                if (QString::fromLatin1(ra->nome) == nome) regra = ra;
            // Gives a newly allocated string, or null for an empty attribute. It is released right
            // after the copy, and null becomes empty text, which then fails the size rule.
            xmlChar* v = xmlNodeListGetString(n->doc, a->children, 1);
            const QString valor = QString::fromUtf8(reinterpret_cast<const char*>(v ? v : BAD_CAST ""));
            if (v) xmlFree(v);
            if (!regra) Erro(caminho + nome, QStringLiteral("atributo não previsto"));
            else Valor(caminho + nome, valor, *regra);
        }
        // The loop above sees what is written; this one finds what is not. Adding 1 to the pointer
        // skips the "@" of the table, which is not part of the name in the document.
        for (const Regra* ra : atributos)
            if (Min(*ra) > 0 && !xmlHasProp(n, BAD_CAST(ra->nome + 1))) Erro(caminho + QString::fromLatin1(ra->nome), QStringLiteral("ausente"));

        // Text and comment nodes are left out, so blanks between tags do not disturb the order
        // check.
        std::vector<const xmlNode*> filhos;
        for (const xmlNode* f = n->children; f; f = f->next)
            if (f->type == XML_ELEMENT_NODE) filhos.push_back(f);
        // Only the outline is checked: the XML signature namespace and the three children in this
        // order. Whether the signature matches the content is not examined.
        if (r.formato == F::Assinatura) {
            const bool ns = n->ns && QString::fromUtf8(reinterpret_cast<const char*>(n->ns->href)) ==
                                         QLatin1String("http://www.w3.org/2000/09/xmldsig#");
            QStringList nomes;
            for (const xmlNode* f : filhos) nomes << Nome(f);
            if (!ns || nomes != QStringList({QStringLiteral("SignedInfo"), QStringLiteral("SignatureValue"), QStringLiteral("KeyInfo")}))
                Erro(caminho, QStringLiteral("bloco de assinatura malformado"));
            // Returning here keeps the children away from Filhos, which would report them all
            // because the tables have no rows for them.
            return;
        }
        // An empty group goes through Filhos as well, so its mandatory children are reported as
        // absent.
        if (r.formato == F::Grupo) {
            Filhos(caminho, filhos);
            return;
        }
        // A plain field must hold text alone. The value is still checked afterwards, on the text
        // gathered from the whole element.
        if (!filhos.empty()) Erro(caminho, QStringLiteral("campo com elementos dentro"));
        Valor(caminho, Conteudo(n), r);
    }

    // Checks the text of a field or attribute. The tests inside a case are independent, so one
    // value can give more than one error: "12a" in a six-digit field is both non-numeric and of
    // the wrong size.
    void Valor(const QString& caminho, const QString& v, const Regra& r) {
        // Appends the offending value in brackets, as in "tamanho fora de 6-6 [123]".
        auto falha = [&](const QString& porque) { Erro(caminho, porque + QStringLiteral(" [") + v + QLatin1Char(']')); };
        // The star lets empty text through, leaving it to be reported once, by the size test.
        static const QRegularExpression digitos(QStringLiteral("^[0-9]*$"));
        switch (r.formato) {
            case F::N:
                if (!digitos.match(v).hasMatch()) falha(QStringLiteral("não numérico"));
                if (v.size() < r.min || v.size() > r.max) falha(QStringLiteral("tamanho fora de %1-%2").arg(r.min).arg(r.max));
                break;
            case F::C:
                // Lengths are those of the decoded QString and not of the UTF-8 bytes, so "Ç"
                // takes one position and not two.
                if (v.size() < r.min || v.size() > r.max) falha(QStringLiteral("tamanho fora de %1-%2").arg(r.min).arg(r.max));
                if (v != v.trimmed()) falha(QStringLiteral("brancos nas pontas"));
                break;
            case F::Data:
                // The digits must also form a real date: 20241310 has the right length but a month
                // 13.
                if (v.size() != 8 || !QDate::fromString(v, QStringLiteral("yyyyMMdd")).isValid()) falha(QStringLiteral("data inválida"));
                break;
            case F::Hora:
                if (v.size() != 6 || !QTime::fromString(v, QStringLiteral("HHmmss")).isValid()) falha(QStringLiteral("hora inválida"));
                break;
            case F::Dec:
            case F::Dec23: {
                // For Dec23 the text "2,3" ends up inside the braces of the pattern as {2,3},
                // which accepts 5.67 and 5.679 alike; min is not used there.
                const QString casas = r.formato == F::Dec ? QString::number(r.min) : QStringLiteral("2,3");
                // With max 13 and two decimals this becomes ^[0-9]{1,13}\.[0-9]{2}$. At least one
                // integer digit and the point are required, and there is no room for a sign or a
                // thousands separator.
                const QRegularExpression re(QStringLiteral("^[0-9]{1,%1}\\.[0-9]{%2}$").arg(r.max).arg(casas));
                if (!re.match(v).hasMatch()) falha(QStringLiteral("decimal fora do formato"));
                break;
            }
            case F::Id:
                // Covers the form alone, 47 characters in all; the digits are not recalculated.
                if (!QRegularExpression(QStringLiteral("^CFe[0-9]{44}$")).match(v).hasMatch()) falha(QStringLiteral("Id inválido"));
                break;
            case F::Versao:
                // Both layouts are accepted here. The version under check acts elsewhere, in
                // Aplicavel, where it selects the rows.
                if (!QRegularExpression(QStringLiteral("^0\\.0[78]$")).match(v).hasMatch()) falha(QStringLiteral("versão inválida"));
                break;
            // Groups and signatures do not get this far, because Elemento returns before calling
            // Valor for them.
            default:
                break;
        }
        // Applies to any format that has a domain. It runs even when the format has already
        // failed, so a wrong code may be reported twice.
        if (r.dominio && !QString::fromLatin1(r.dominio).split(QLatin1Char('|')).contains(v)) falha(QStringLiteral("fora do domínio"));
    }

    // A reference, not a copy: the rule pointers handed around during the walk lead into this
    // vector.
    const std::vector<Regra>& FTabela;
    bool FCompleto;
    // 7 or 8, the same numbers as in the versao column of the table.
    int FVersao;
    // Grows during the walk and is the result; an empty list means that the document follows the
    // table.
    QStringList FErros;
};

// Text that does not parse gives a single error and no walk, as there is no tree to compare.
// Otherwise x stays alive until the walk has ended.
QStringList Verificar(const QByteArray& xml, const std::vector<Regra>& tabela, bool completo, int versao) {
    TXml x(xml);
    if (!x.Valido()) return {QStringLiteral("XML malformado: ") + x.Erro()};
    return TVerificacao(tabela, completo, versao).Verificar(x.Documento());
}

// ---- The documents ---------------------------------------------------------------------------------

// Fills what the device computes, as a device does: item values, the subtotal shares, taxes
// of each item and the totals.
void Completar(TCFe& c) {
    // Has to come first: the loop below reads vItem of each item without setting it.
    PreencherDispositivo(c);
    Currency desconto = c.Total.DescAcrEntr.vDescSubtot;
    Currency acrescimo = c.Total.DescAcrEntr.vAcresSubtot;
    const int n = c.Det.Count();
    for (int i = 0; i < n; ++i) {
        CFe::TDetCollectionItem& d = c.Det[i];
        // The whole share on the first item keeps the sums exact.
        if (i == 0) {
            d.Prod.vRatDesc = desconto;
            d.Prod.vRatAcr = acrescimo;
        }
        CFe::TImposto& imp = d.Imposto;
        // The ICMS rate is a percentage, hence the division: 10.00 at 18.00 gives 1.80. A zero
        // rate leaves the value as it was.
        if (!imp.ICMS.pICMS.IsZero()) imp.ICMS.vICMS = d.Prod.vItem * imp.ICMS.pICMS / 100;
        // Here the rate is already a fraction: 10.00 at 0.0165 gives 0.165, with no division by
        // 100.
        if (!imp.PIS.pPIS.IsZero()) imp.PIS.vPIS = imp.PIS.vBC * imp.PIS.pPIS;
        if (!imp.COFINS.pCOFINS.IsZero()) imp.COFINS.vCOFINS = imp.COFINS.vBC * imp.COFINS.pCOFINS;
        // Items taxed by quantity: 1.0000 at 0.0200 gives 0.02. Coming after the percentage lines,
        // this result replaces theirs if an item has both rates.
        if (!imp.PIS.vAliqProd.IsZero()) imp.PIS.vPIS = imp.PIS.qBCProd * imp.PIS.vAliqProd;
        if (!imp.COFINS.vAliqProd.IsZero()) imp.COFINS.vCOFINS = imp.COFINS.qBCProd * imp.COFINS.vAliqProd;
        // A filled cNatOp marks a service item. Its base and tax go to the ISSQN totals and the
        // goods go to the ICMS totals, so an item is not counted in both. For the delivery fee,
        // 7.00 at 2.00 per cent gives 0.14.
        if (imp.ISSQN.cNatOp > 0) {
            imp.ISSQN.vBC = d.Prod.vItem;
            imp.ISSQN.vISSQN = imp.ISSQN.vBC * imp.ISSQN.vAliq / 100;
            c.Total.ISSQNtot.vBC += imp.ISSQN.vBC;
            c.Total.ISSQNtot.vISS += imp.ISSQN.vISSQN;
        } else {
            c.Total.ICMSTot.vICMS += imp.ICMS.vICMS;
            c.Total.ICMSTot.vPIS += imp.PIS.vPIS;
            c.Total.ICMSTot.vCOFINS += imp.COFINS.vCOFINS;
        }
        // Item discounts and additions are summed for goods and services alike, outside the branch
        // above.
        c.Total.ICMSTot.vDesc += d.Prod.vDesc;
        c.Total.ICMSTot.vOutro += d.Prod.vOutro;
    }
    // Fills the Signature block, which the table demands in the full form and refuses in the
    // application form.
    Assinar(c.signature);
}

// One kind of coupon. The name goes into the file name and the test trace, so it must be unique;
// the function changes a coupon that PreencherAplicacao has already filled with one item and one
// payment.
struct Caso {
    const char* nome;
    std::function<void(TCFe&)> preencher;
};

// Drops the reference that NovoItem returns, for cases that add an item without touching it
// further.
void Item(TCFe& c, const char* codigo, const char* descricao, double q, double v) { NovoItem(c, codigo, descricao, q, v); }

// Built once and used by two tests. The last test takes the first entry by position and relies on
// its payment of 50.00, and looks up "observacoes" by name, so neither can be moved or renamed
// alone.
const std::vector<Caso>& Casos() {
    static const std::vector<Caso> casos = {
        {"dinheiro-com-troco",
         [](TCFe& c) {
             Item(c, "205", "REFRIGERANTE LATA 350ML", 2, 6.5);
             Item(c, "310", "PUDIM DE LEITE", 1, 12.9);
             // The two new items come to 13.00 and 12.90, well below the 50.00 paid, so there is
             // change to give.
             c.Pagto[0].vMP = C("50.00");
         }},
        {"cartoes",
         [](TCFe& c) {
             // Two payments in one coupon, 6.00 and 4.00, each with its own card administrator
             // code.
             c.Pagto[0] = {mpCartaodeCredito, C("6.00"), 5, QString()};
             c.Pagto.New() = {mpCartaodeDebito, C("4.00"), 2, QString()};
         }},
        {"combustivel",
         [](TCFe& c) {
             CFe::TDetCollectionItem& d = c.Det[0];
             d.Prod.xProd = QStringLiteral("GASOLINA COMUM");
             d.Prod.uCom = QStringLiteral("L");
             d.Prod.EhCombustivel = true;
             d.Prod.qCom = 1.765;
             // Three decimals on purpose, to exercise the longer form of Dec23. The item comes to
             // 1.765 x 5.679 = 10.023435, which the 10.03 paid below covers.
             d.Prod.vUnCom = 5.679;
             d.Prod.NCM = QStringLiteral("27101259");
             d.Prod.CFOP = QStringLiteral("5656");
             d.Prod.obsFiscoDet.New() = {QStringLiteral("Cod. Produto ANP"), QStringLiteral("320102001")};
             c.Pagto[0].vMP = C("10.03");
         }},
        {"servico-issqn",
         [](TCFe& c) {
             // Both issuer fields are optional in the table, and this case is where they get
             // written.
             c.Emit.IM = QStringLiteral("12345678");
             c.Emit.cRegTribISSQN = RTISSMEEPP;
             CFe::TDetCollectionItem& s = NovoItem(c, "900", "TAXA DE ENTREGA", 1, 7);
             s.Prod.CFOP = QStringLiteral("5933");
             // Values go in the order of the ISSQN rows. The empty second and fourth are the base
             // and the tax, left for Completar; the service code has exactly the 20 characters its
             // row demands, and the 1 before the last is the cNatOp that makes Completar treat the
             // item as a service.
             s.Imposto.ISSQN = {Currency(), Currency(), C("2.00"), Currency(), 3550308, QStringLiteral("17.11"),
                                QStringLiteral("01234567890123456789"), 1, iiNao};
             s.Imposto.PIS.CST = pis49;
             s.Imposto.COFINS.CST = cof49;
             c.Pagto[0].vMP = C("17.00");
         }},
        {"simples-nacional-csosn",
         [](TCFe& c) {
             // Covers the codes of both Simples groups in the table: 300, 400 and 500 fall under
             // ICMSSN102, while 900 has a group of its own.
             for (TCSOSNIcms csosn : {csosn300, csosn400, csosn500, csosn900}) {
                 CFe::TDetCollectionItem& d = NovoItem(c, "401", "CERVEJA LONG NECK", 1, 9.9);
                 d.Imposto.ICMS.CSOSN = csosn;
                 d.Imposto.ICMS.orig = oeEstrangeiraAdquiridaBrasil;
                 // The ICMSSN900 group has a mandatory rate and ICMSSN102 has no row for one,
                 // hence the condition.
                 if (csosn == csosn900) d.Imposto.ICMS.pICMS = C("2.50");
             }
             // Four items of 9.90 make 39.60, and the first item of 10.00 brings the coupon to
             // 49.60.
             c.Pagto[0].vMP = C("49.60");
         }},
        {"regime-normal-cst",
         [](TCFe& c) {
             c.Emit.cRegTrib = RTRegimeNormal;
             c.Emit.IE = QStringLiteral("110042490114");
             // Drops the item that was there from the start, so that the coupon holds the twelve
             // items made here and nothing else.
             c.Det.Clear();
             const TCSTIcms csts[] = {cst00, cst20, cst90, cst30, cst40, cst41, cst50, cst60, cst61};
             const TCSTPis pis[] = {pis01, pis02, pis03, pis04, pis05, pis06, pis07, pis08, pis09, pis49, pis50, pis99};
             int n = 0;
             for (TCSTPis p : pis) {
                 CFe::TDetCollectionItem& d = NovoItem(c, "500", "LASANHA A BOLONHESA", 1, 10);
                 // Nine ICMS codes spread over twelve items: the last three wrap round and use 00,
                 // 20 and 90 again.
                 d.Imposto.ICMS.CST = csts[n % 9];
                 if (d.Imposto.ICMS.CST == cst00 || d.Imposto.ICMS.CST == cst20 || d.Imposto.ICMS.CST == cst90)
                     d.Imposto.ICMS.pICMS = C("18.00");
                 d.Imposto.PIS.CST = p;
                 // Carries the PIS code over by its position in the enumeration, so it relies on
                 // both enumerations listing their codes in the same order.
                 d.Imposto.COFINS.CST = static_cast<TCSTCofins>(int(p));
                 const QString codigo = CSTPisToStr(p);
                 // Code 03 needs a quantity and a value per unit, and 99 may use either base;
                 // giving 99 the quantity here makes both branches of the table appear, since 49
                 // and 50 keep the percentage.
                 if (codigo == QLatin1String("03") || codigo == QLatin1String("99")) {
                     d.Imposto.PIS.qBCProd = d.Imposto.COFINS.qBCProd = C("1.0000");
                     d.Imposto.PIS.vAliqProd = C("0.0200");
                     d.Imposto.COFINS.vAliqProd = C("0.0900");
                 } else {
                     d.Imposto.PIS.vBC = d.Imposto.COFINS.vBC = C("10.00");
                     d.Imposto.PIS.pPIS = C("0.0165");
                     d.Imposto.COFINS.pCOFINS = C("0.0760");
                 }
                 ++n;
             }
             CFe::TImposto& st = c.Det[0].Imposto;
             // PIS substitution takes the percentage branch, 10.00 x 0.0165 = 0.165, written as
             // 0.17; COFINS below takes the quantity branch, 1.0000 x 0.0900 = 0.09. The values
             // are given here because the loop in Completar does not compute the substitution
             // groups.
             st.PISST = {C("10.00"), C("0.0165"), Currency(), Currency(), C("0.17")};
             st.COFINSST = {Currency(), Currency(), C("1.0000"), C("0.0900"), C("0.09")};
             c.Pagto[0].vMP = C("120.00");
         }},
        {"desconto-no-subtotal",
         [](TCFe& c) {
             Item(c, "206", "SUCO DE LARANJA 500ML", 1, 8);
             // A discount on the item and another on the subtotal in one coupon: 10.00 + 8.00 -
             // 0.50 - 1.50 = 16.00, the amount paid.
             c.Det[1].Prod.vDesc = C("0.50");
             c.Total.DescAcrEntr.vDescSubtot = C("1.50");
             c.Pagto[0].vMP = C("16.00");
         }},
        {"acrescimo-no-subtotal",
         [](TCFe& c) {
             c.Det[0].Prod.vOutro = C("0.25");
             c.Total.DescAcrEntr.vAcresSubtot = C("1.00");
             // 10.00 plus 0.25 on the item plus 1.00 on the subtotal.
             c.Pagto[0].vMP = C("11.25");
         }},
        {"observacoes",
         [](TCFe& c) {
             // Accented letters, to see that the text survives writing and reading back.
             c.InfAdic.infCpl = U("Mesa 12 - Garçom João | Volte sempre!");
             c.Det[0].infAdProd = QStringLiteral("SEM CEBOLA");
             c.Det[0].Prod.obsFiscoDet.New() = {QStringLiteral("Lote"), QStringLiteral("L2024-05")};
             c.Det[0].Imposto.vItem12741 = C("1.78");
             c.Total.vCFeLei12741 = C("1.78");
             for (const char* campo : {"Cod.Ped", "Operador"}) {
                 // The same observations go into both places. Layout 0.07 admits them inside
                 // infAdic and 0.08 directly under infCFe, so the writer has to pick the right one
                 // or the check reports the other.
                 c.InfAdic.obsFisco.New() = {QString::fromLatin1(campo), QStringLiteral("12345")};
                 c.obsFisco.New() = {QString::fromLatin1(campo), QStringLiteral("12345")};
             }
         }},
        {"entrega-com-cpf",
         [](TCFe& c) {
             // Given with punctuation on purpose: the CPF row takes exactly eleven digits, so the
             // case passes only if the writer removes the dots and the dash.
             c.Dest.CNPJCPF = QStringLiteral("123.456.789-09");
             c.Dest.xNome = U("MARIA DA CONCEIÇÃO");
             c.Entrega = {QStringLiteral("RUA DOS PINHEIROS"), QStringLiteral("7"), QStringLiteral("APTO 42"),
                          QStringLiteral("PINHEIROS"), QStringLiteral("SAO PAULO"), QStringLiteral("SP")};
         }},
        {"dez-pagamentos",
         [](TCFe& c) {
             // Empties the list first, so that the ten payments below reach the maximum of MP
             // without exceeding it.
             c.Pagto.Clear();
             const TCodigoMP meios[] = {mpDinheiro, mpCheque, mpCartaodeCredito, mpCartaodeDebito, mpCreditoLoja,
                                        mpValeAlimentacao, mpValeRefeicao, mpValePresente, mpValeCombustivel, mpOutros};
             for (TCodigoMP m : meios) c.Pagto.New() = {m, C("1.00"), m == mpCartaodeCredito ? 1 : 0, QString()};
         }},
        {"quinhentos-itens",
         [](TCFe& c) {
             // Starts at 2 because the coupon already has its first item; the 499 added here bring
             // it to 500, and 500 x 10.00 is the payment below.
             for (int i = 2; i <= 500; ++i) Item(c, "101", "PIZZA MUSSARELA BROTO", 1, 10);
             c.Pagto[0].vMP = C("5000.00");
         }},
    };
    return casos;
}

// The order matters: the case changes the basic coupon, and Completar then works out shares, taxes
// and totals from the final items. Completing before the case would leave its items without device
// values.
void PreencherCaso(TCFe& c, const Caso& k, const char* versao, bool completo) {
    PreencherAplicacao(c, versao);
    k.preencher(c);
    if (completo) Completar(c);
}

}  // namespace

// Twelve cases in two layouts and two forms make 48 documents, each checked against the sale
// table.
TEST(CorpusSAT, EveryCouponOfBothLayoutsFollowsTheLayoutTable) {
    for (const char* versao : {"0.07", "0.08"}) {
        // Skips "0." and reads "07" as 7, the number used in the versao column.
        const int v = QString::fromLatin1(versao).mid(2).toInt();
        for (const Caso& k : Casos()) {
            for (bool completo : {false, true}) {
                // A new coupon for each pass, so nothing from one case or form leaks into the
                // next.
                TCFe c;
                PreencherCaso(c, k, versao, completo);
                const QString nome =
                    QStringLiteral("cfe-%1-%2-%3").arg(QLatin1String(versao), completo ? QStringLiteral("completo") : QStringLiteral("aplicacao"), QLatin1String(k.nome));
                SCOPED_TRACE(nome.toStdString());
                const TEscritaCFe e = Escrever(c, !completo);
                EXPECT_TRUE(e.alertas.isEmpty()) << e.alertas.join(QLatin1Char('\n')).toStdString();
                const QByteArray xml = c.GerarXML(!completo);
                // Saved before the check, so a document that fails is on disk for inspection.
                SalvarNoCorpus(xml, nome);
                const QStringList erros = Verificar(xml, LayoutCFe(), completo, v);
                EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
                if (completo) {
                    // What the corpus carries also reads back whole.
                    TCFe lido;
                    // Reading the text and writing it again must give the same bytes, which shows
                    // that the reader loses no field the writer produces.
                    lido.SetXMLString(xml);
                    EXPECT_EQ(lido.GerarXML(false), xml);
                    EXPECT_EQ(lido.Det.Count(), c.Det.Count());
                }
            }
        }
    }
}

// Eight documents: two layouts, two forms, with and without observations.
TEST(CorpusSAT, CancellationsOfBothLayoutsFollowTheLayoutTable) {
    for (double versao : {0.07, 0.08}) {
        for (bool completo : {false, true}) {
            for (bool observacoes : {false, true}) {
                TCFeCanc c;
                PreencherCancelamento(c, versao);
                if (completo) {
                    PreencherCancelamentoDispositivo(c);
                    Assinar(c.signature);
                }
                // Set in the application form too, where the table has no place for obsFisco: the
                // document passes only if the writer leaves it out.
                if (observacoes) c.InfAdic.obsFisco.New() = {QStringLiteral("Motivo"), QStringLiteral("DESISTENCIA DO CLIENTE")};
                const QString nome = QStringLiteral("cfecanc-%1-%2%3")
                                         .arg(QString::number(versao, 'f', 2), completo ? QStringLiteral("completo") : QStringLiteral("aplicacao"),
                                              observacoes ? QStringLiteral("-observacoes") : QString());
                SCOPED_TRACE(nome.toStdString());
                EXPECT_TRUE(EscreverCancelamento(c, !completo).alertas.isEmpty());
                const QByteArray xml = c.GerarXML(!completo);
                SalvarNoCorpus(xml, nome);
                // A threshold halfway between the two versions avoids comparing floating-point
                // numbers for equality.
                const QStringList erros = Verificar(xml, LayoutCFeCanc(), completo, versao < 0.075 ? 7 : 8);
                EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
            }
        }
    }
}

// Checks the checker: a table or a walk that accepted everything would let the two tests above
// pass without proving anything.
TEST(CorpusSAT, TheTableCatchesWhatABrokenDocumentGetsWrong) {
    TCFe c;
    // The first case is used because the damage below looks for its 50.00 payment in the text.
    PreencherCaso(c, Casos()[0], "0.08", true);
    const QByteArray bom = c.GerarXML(false);
    // The starting document must be free of errors, otherwise an error found later could not be
    // put down to the damage done. ASSERT stops the test at once if it is not.
    ASSERT_TRUE(Verificar(bom, LayoutCFe(), true, 8).isEmpty());
    struct Estrago {
        const char* de;
        const char* para;
        const char* erro;
    };
    // Each entry replaces one piece of text and names the exact error expected. The searched text
    // must occur in the document as generated; if it does not, nothing is replaced, no error
    // arises and the entry fails.
    const Estrago estragos[] = {
        {"<cUF>35</cUF><cNF>", "<cNF>", "CFe/infCFe/ide/cUF: ausente"},
        {"<nCFe>000123</nCFe>", "<nCFe>123</nCFe>", "CFe/infCFe/ide/nCFe: tamanho fora de 6-6 [123]"},
        {"<vCFe>", "<vCFeX>0</vCFeX><vCFe>", "CFe/infCFe/total/vCFeX: fora de ordem ou não previsto"},
        {"<indRegra>A</indRegra>", "<indRegra>X</indRegra>", "CFe/infCFe/det/prod/indRegra: fora do domínio [X]"},
        {"<vMP>50.00</vMP>", "<vMP>50.0</vMP>", "CFe/infCFe/pgto/MP/vMP: decimal fora do formato [50.0]"},
        {"<dEmi>20240510</dEmi>", "<dEmi>20241310</dEmi>", "CFe/infCFe/ide/dEmi: data inválida [20241310]"},
    };
    for (const Estrago& e : estragos) {
        // Works on a fresh copy, so the damage does not add up from one entry to the next.
        QByteArray xml = bom;
        xml.replace(e.de, e.para);
        // Asks that the expected error be in the list, not that it be the only one.
        EXPECT_TRUE(Verificar(xml, LayoutCFe(), true, 8).contains(U(e.erro))) << e.erro << "\n"
                                                                              << Verificar(xml, LayoutCFe(), true, 8).join('\n').toStdString();
    }
    // A device field in the application form, and the observations of the other layout.
    EXPECT_TRUE(Verificar(bom, LayoutCFe(), false, 8).contains(U("CFe/infCFe/ide/cUF: fora de ordem ou não previsto")));
    TCFe obs;
    // The name is compared as a std::string, because comparing two char pointers would compare
    // addresses. The iterator is dereferenced without a test, so the case has to exist.
    PreencherCaso(obs, *std::find_if(Casos().begin(), Casos().end(), [](const Caso& k) { return k.nome == std::string("observacoes"); }),
                  "0.08", true);
    // A document of layout 0.08 is checked here as 0.07: the row for obsFisco under infCFe belongs
    // to 8 and drops out, which makes the element unexpected.
    EXPECT_TRUE(Verificar(obs.GerarXML(false), LayoutCFe(), true, 7).contains(U("CFe/infCFe/obsFisco: fora de ordem ou não previsto")));
}
