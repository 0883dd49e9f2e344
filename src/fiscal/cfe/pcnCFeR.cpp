/*
 * Fills a sale coupon from the XML text held in Leitor. LerXml first settles the quote character
 * and whether the document starts cleared, then calls the group readers one after another;
 * LerInfCFe leads because the version it stores decides which elements some of the others look
 * for. The readers share Leitor's state: an extraction makes its result the current group and
 * later lookups search there, so fields of an outer group are read before an inner one is
 * extracted. Items are cut from the whole text by position, and a missing group leaves its part of
 * the document as it was.
 */
#include "fiscal/cfe/pcnCFeR.h"

#include "fiscal/base/uZOReCampos.h"
#include "fiscal/cfe/pcnCFeCampos.h"

namespace zunfo::CFe {

using namespace ZOReCampos;
using namespace CFeComum;

namespace {

// The marker stops at the equals sign, since either kind of quote may follow; code that skips the
// quote adds 1 to its size.
constexpr QStringView kInicioItem = u"<det nItem=";
constexpr QStringView kFimItem = u"</det>";

// A version attribute: the value when it is a number, otherwise what the document held.
Currency LerVersao(const QString& texto, Currency atual) {
    QString t = Trim(texto);
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return Currency::TryFromText(t).value_or(atual);
}

}  // namespace

TCFeR::TCFeR(TCFe& AOwner) : FCFe(AOwner) { Leitor.SomenteReferenciasXml = true; }

bool TCFeR::LerXml() {
    // One versao=' anywhere sets the single quote for the whole text; otherwise the double quote
    // is assumed. LerItens and LerItem both rely on it to find the item numbers.
    FAspas = Leitor.Arquivo.contains(QLatin1String("versao='")) ? QLatin1Char('\'') : QLatin1Char('"');
    // Only a text with nserieSAT clears the document here. Any other is read over what it already
    // holds, and items, payments and observations are appended through New.
    if (Leitor.Arquivo.contains(QLatin1String("<nserieSAT>"))) FCFe.Clear();
    LerInfCFe();
    LerIde();
    LerEmit();
    LerDest();
    LerEntrega();
    LerItens();
    LerTotal();
    LerPagto();
    LerObservacoes();
    LerAssinatura(Leitor, FCFe.signature);
    return true;
}

void TCFeR::LerInfCFe() {
    if (Leitor.rExtrai(1, QStringLiteral("infCFe")).isEmpty()) return;
    TInfCFe& inf = FCFe.infCFe;
    inf.ID = IdLido(AtributoDoGrupo(Leitor, "Id"));
    inf.versao = LerVersao(AtributoDoGrupo(Leitor, "versao"), inf.versao);
    inf.versaoDadosEnt = LerVersao(AtributoDoGrupo(Leitor, "versaoDadosEnt"), inf.versaoDadosEnt);
    bool ok = false;
    const int sb = Trim(AtributoDoGrupo(Leitor, "versaoSB")).toInt(&ok);
    if (ok) inf.versaoSB = sb;
}

void TCFeR::LerIde() {
    if (Leitor.rExtrai(1, QStringLiteral("ide")).isEmpty()) return;
    Tide& ide = FCFe.ide;
    bool ok = false;
    CFeComum::LerIde(Leitor, ide);
    ide.tpAmb = StrToTipoAmbiente(ok, LerTexto(Leitor, "tpAmb"));
}

void TCFeR::LerEmit() {
    if (Leitor.rExtrai(1, QStringLiteral("emit")).isEmpty()) return;
    TEmit& emit = FCFe.Emit;
    // An empty element keeps what the installation filled in.
    auto substituir = [](QString& campo, const QString& lido) {
        if (!Trim(lido).isEmpty()) campo = lido;
    };
    bool ok = false;
    substituir(emit.CNPJ, Leitor.rCampoCNPJCPF());
    substituir(emit.xNome, LerTexto(Leitor, "xNome"));
    substituir(emit.xFant, LerTexto(Leitor, "xFant"));
    substituir(emit.IE, LerTexto(Leitor, "IE"));
    substituir(emit.IM, LerTexto(Leitor, "IM"));
    const QString regime = LerTexto(Leitor, "cRegTrib");
    if (!regime.isEmpty()) emit.cRegTrib = StrToRegTrib(ok, regime);
    const QString regimeISSQN = LerTexto(Leitor, "cRegTribISSQN");
    if (!regimeISSQN.isEmpty()) {
        emit.cRegTribISSQN = StrToRegTribISSQN(ok, regimeISSQN);
        // An unknown code becomes RTISSNenhum here, while cRegTrib and indRatISSQN take whatever
        // their converters return.
        if (!ok) emit.cRegTribISSQN = RTISSNenhum;
    }
    const QString rateio = LerTexto(Leitor, "indRatISSQN");
    if (!rateio.isEmpty()) emit.indRatISSQN = StrToIndRatISSQN(ok, rateio);

    LerEnderEmit(Leitor, emit.EnderEmit);
}

void TCFeR::LerDest() {
    if (Leitor.rExtrai(1, QStringLiteral("dest")).isEmpty()) return;
    // Unlike in emit, what is read is stored even when empty, so an empty element does not keep an
    // earlier customer.
    FCFe.Dest.CNPJCPF = Leitor.rCampoCNPJCPF();
    FCFe.Dest.xNome = LerTexto(Leitor, "xNome");
}

void TCFeR::LerEntrega() {
    if (Leitor.rExtrai(1, QStringLiteral("entrega")).isEmpty()) return;
    TEntrega& e = FCFe.Entrega;
    e.xLgr = LerTexto(Leitor, "xLgr");
    e.nro = LerTexto(Leitor, "nro");
    e.xCpl = LerTexto(Leitor, "xCpl");
    e.xBairro = LerTexto(Leitor, "xBairro");
    e.xMun = LerTexto(Leitor, "xMun");
    e.UF = LerTexto(Leitor, "UF");
}

void TCFeR::LerItens() {
    // The items lie between the first item and the totals; each block is cut once, in order,
    // and read alone.
    const QString texto = Leitor.Arquivo;
    const qsizetype inicio = Leitor.PosicaoMarca(texto, kInicioItem);
    const qsizetype fim = Leitor.PosicaoMarca(texto, u"<total");
    // No item gives inicio -1 and no totals give fim -1; both end the reading, since without the
    // totals the last item has no upper bound.
    if (inicio < 0 || fim < inicio) return;
    qsizetype pos = inicio;
    while (true) {
        const qsizetype p = Leitor.PosicaoMarca(texto, kInicioItem, pos);
        if (p < 0 || p + kInicioItem.size() > fim) break;
        const qsizetype q = Leitor.PosicaoMarca(texto, kFimItem, p);
        // A closing tag that is absent or lies past the totals makes the block end at fim, so a
        // block never reaches into them.
        const qsizetype fimBloco = q < 0 || q + kFimItem.size() > fim ? fim : q + kFimItem.size();

        // The number runs from after "nItem=" and its quote up to the next quote.
        const qsizetype a = p + kInicioItem.size() + 1;
        // For a marker at position 100 followed by "12", the marker takes 11 characters and the
        // quote one, so a is 112, b is 114 and numero is 12.
        const qsizetype b = a < fimBloco ? texto.indexOf(FAspas, a) : -1;
        const QString numero = b < 0 || b >= fimBloco ? QString() : texto.mid(a, b - a);
        bool ok = false;
        const int nItem = numero.toInt(&ok);
        if (!ok) throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(numero));
        // The number goes along as text because the tag is matched as written: 01 would not be
        // found by looking for 1.
        LerItem(nItem, numero, p, fimBloco);
        pos = fimBloco;
    }
}

void TCFeR::LerItem(int nItem, const QString& numero, qsizetype inicio, qsizetype fim) {
    // The block alone is what the item's lookups search.
    Leitor.rExtraiProximo(1, QStringLiteral("det nItem=") + FAspas + numero + FAspas, inicio, QStringLiteral("det"), fim);

    TDetCollectionItem& item = FCFe.Det.New();
    item.nItem = nItem;
    // Read while the whole det is the current group; after prod is extracted only prod would be
    // searched.
    item.infAdProd = LerTexto(Leitor, "infAdProd");

    if (!Leitor.rExtrai(2, QStringLiteral("prod")).isEmpty()) {
        TProd& p = item.Prod;
        bool ok = false;
        p.cProd = LerTexto(Leitor, "cProd");
        p.cEAN = LerTexto(Leitor, "cEAN");
        p.xProd = LerTexto(Leitor, "xProd");
        p.NCM = LerTexto(Leitor, "NCM");
        // 8 hundredths means version 0.08: Raw holds ten-thousandths, so 800 >= 8 * 100 is true,
        // while 0.07 gives 700 and skips CEST.
        if (VersaoDesde(FCFe.infCFe.versao, 8)) p.CEST = LerTexto(Leitor, "CEST");
        p.CFOP = LerTexto(Leitor, "CFOP");
        p.uCom = LerTexto(Leitor, "uCom");
        // Quantity and unit price are taken as double, since LerValor would round them to four
        // places: 1.23456 would become 1.2346.
        p.qCom = Leitor.rCampo(tcDe10, QStringLiteral("qCom")).toDouble();
        p.vUnCom = Leitor.rCampo(tcDe10, QStringLiteral("vUnCom")).toDouble();
        p.indRegra = StrToIndRegra(ok, LerTexto(Leitor, "indRegra"));
        LerValores(Leitor, {{&p.vProd, "vProd"}, {&p.vDesc, "vDesc"}, {&p.vOutro, "vOutro"}, {&p.vItem, "vItem"},
                            {&p.vRatDesc, "vRatDesc"}, {&p.vRatAcr, "vRatAcr"}});
        p.EhCombustivel = p.indRegra == irTruncamento;
        qsizetype pos = 0;
        while (!Leitor.rExtraiProximo(3, QStringLiteral("obsFiscoDet"), pos).isEmpty()) {
            TobsFiscoDetCollectionItem& obs = p.obsFiscoDet.New();
            obs.xCampoDet = AtributoDoGrupo(Leitor, "xCampoDet");
            obs.xTextoDet = LerTexto(Leitor, "xTextoDet");
        }
        // The obsFiscoDet loop has moved the current group; level 2 still holds prod, where cANP
        // is looked up.
        Leitor.Grupo = Leitor.Nivel[2];
        p.cANP = LerInteiro(Leitor, "cANP");
    }
    if (!Leitor.rExtrai(2, QStringLiteral("imposto")).isEmpty()) LerImposto(item.Imposto);
}

void TCFeR::LerImposto(TImposto& imp) {
    bool ok = false;
    imp.vItem12741 = LerValor(Leitor, "vItem12741");
    // Levels nest: each tax is extracted at level 3 out of imposto at level 2, so tags such as
    // CST, vBC and vAliqProd that occur in several taxes are not mixed up.
    if (!Leitor.rExtrai(3, QStringLiteral("ICMS")).isEmpty()) {
        TICMS& icms = imp.ICMS;
        icms.orig = StrToOrigemMercadoria(ok, LerTexto(Leitor, "Orig"));
        icms.CST = StrToCSTIcms(ok, LerTexto(Leitor, "CST"));
        icms.CSOSN = StrToCSOSNIcms(ok, QString::number(LerInteiro(Leitor, "CSOSN")));
        LerValores(Leitor, {{&icms.pICMS, "pICMS"}, {&icms.vICMS, "vICMS"}});
    }
    if (!Leitor.rExtrai(3, QStringLiteral("PIS")).isEmpty()) {
        TPIS& pis = imp.PIS;
        pis.CST = StrToCSTPis(ok, LerTexto(Leitor, "CST"));
        LerValores(Leitor, {{&pis.vBC, "vBC"}, {&pis.pPIS, "pPIS"}, {&pis.vPIS, "vPIS"}, {&pis.qBCProd, "qBCProd"},
                            {&pis.vAliqProd, "vAliqProd"}});
    }
    if (!Leitor.rExtrai(3, QStringLiteral("PISST")).isEmpty()) {
        TPISST& st = imp.PISST;
        LerValores(Leitor, {{&st.vBc, "vBC"}, {&st.pPis, "pPIS"}, {&st.qBCProd, "qBCProd"}, {&st.vAliqProd, "vAliqProd"},
                            {&st.vPIS, "vPIS"}});
    }
    if (!Leitor.rExtrai(3, QStringLiteral("COFINS")).isEmpty()) {
        TCOFINS& cofins = imp.COFINS;
        cofins.CST = StrToCSTCofins(ok, LerTexto(Leitor, "CST"));
        LerValores(Leitor, {{&cofins.vBC, "vBC"}, {&cofins.pCOFINS, "pCOFINS"}, {&cofins.qBCProd, "qBCProd"},
                            {&cofins.vAliqProd, "vAliqProd"}, {&cofins.vCOFINS, "vCOFINS"}});
    }
    if (!Leitor.rExtrai(3, QStringLiteral("COFINSST")).isEmpty()) {
        TCOFINSST& st = imp.COFINSST;
        LerValores(Leitor, {{&st.vBC, "vBC"}, {&st.pCOFINS, "pCOFINS"}, {&st.qBCProd, "qBCProd"},
                            {&st.vAliqProd, "vAliqProd"}, {&st.vCOFINS, "vCOFINS"}});
    }
    if (!Leitor.rExtrai(3, QStringLiteral("ISSQN")).isEmpty()) {
        TISSQN& iss = imp.ISSQN;
        LerValores(Leitor, {{&iss.vDeducISSQN, "vDeducISSQN"}, {&iss.vBC, "vBC"}, {&iss.vAliq, "vAliq"},
                            {&iss.vISSQN, "vISSQN"}});
        iss.cMunFG = LerInteiro(Leitor, "cMunFG");
        iss.cListServ = LerTexto(Leitor, "cListServ");
        iss.cServTribMun = LerTexto(Leitor, "cServTribMun");
        iss.cNatOp = LerInteiro(Leitor, "cNatOp");
        iss.indIncFisc = StrToIndIncentivo(ok, QString::number(LerInteiro(Leitor, "indIncFisc")));
    }
}

void TCFeR::LerTotal() {
    if (Leitor.rExtrai(1, QStringLiteral("total")).isEmpty()) return;
    TTotal& t = FCFe.Total;
    // Read at level 1 before the subgroups. ICMSTot and ISSQNtot both hold vPIS, vCOFINS and their
    // ST values, so these are read only inside their own group.
    LerValores(Leitor, {{&t.vCFe, "vCFe"}, {&t.vCFeLei12741, "vCFeLei12741"}});
    if (!Leitor.rExtrai(2, QStringLiteral("ICMSTot")).isEmpty()) {
        TICMSTot& i = t.ICMSTot;
        LerValores(Leitor, {{&i.vICMS, "vICMS"}, {&i.vProd, "vProd"}, {&i.vDesc, "vDesc"}, {&i.vPIS, "vPIS"},
                            {&i.vCOFINS, "vCOFINS"}, {&i.vPISST, "vPISST"}, {&i.vCOFINSST, "vCOFINSST"}, {&i.vOutro, "vOutro"}});
    }
    if (!Leitor.rExtrai(2, QStringLiteral("ISSQNtot")).isEmpty()) {
        TISSQNtot& s = t.ISSQNtot;
        LerValores(Leitor, {{&s.vBC, "vBC"}, {&s.vISS, "vISS"}, {&s.vPIS, "vPIS"}, {&s.vCOFINS, "vCOFINS"},
                            {&s.vPISST, "vPISST"}, {&s.vCOFINSST, "vCOFINSST"}});
    }
    if (!Leitor.rExtrai(2, QStringLiteral("DescAcrEntr")).isEmpty())
        LerValores(Leitor, {{&t.DescAcrEntr.vDescSubtot, "vDescSubtot"}, {&t.DescAcrEntr.vAcresSubtot, "vAcresSubtot"}});
}

void TCFeR::LerPagto() {
    if (Leitor.rExtrai(1, QStringLiteral("pgto")).isEmpty()) return;
    // vTroco belongs to pgto itself and is read before the MP loop narrows the current group.
    FCFe.Pagto.vTroco = LerValor(Leitor, "vTroco");
    const bool comAutorizacao = VersaoDesde(FCFe.infCFe.versao, 9);
    bool ok = false;
    qsizetype pos = 0;
    while (!Leitor.rExtraiProximo(2, QStringLiteral("MP"), pos).isEmpty()) {
        TMPCollectionItem& mp = FCFe.Pagto.New();
        mp.cMP = StrToCodigoMP(ok, LerTexto(Leitor, "cMP"));
        mp.vMP = LerValor(Leitor, "vMP");
        mp.cAdmC = LerInteiro(Leitor, "cAdmC");
        // cAut is read from version 0.09 on; in an earlier one the field of the new item is left
        // as New made it.
        if (comAutorizacao) mp.cAut = LerTexto(Leitor, "cAut");
    }
}

void TCFeR::LerObservacoes() {
    const Currency versao = FCFe.infCFe.versao;
    auto lerGrupos = [this](int nivel, auto&& acrescentar) {
        qsizetype pos = 0;
        while (!Leitor.rExtraiProximo(nivel, QStringLiteral("obsFisco"), pos).isEmpty())
            acrescentar(AtributoDoGrupo(Leitor, "xCampo"), LerTexto(Leitor, "xTexto"));
    };
    auto novo = [](TobsFiscoCollection& lista, const QString& campo, const QString& texto) {
        TobsFiscoCollectionItem& obs = lista.New();
        obs.xCampo = campo;
        obs.xTexto = texto;
    };
    if (!Leitor.rExtrai(1, QStringLiteral("infAdic")).isEmpty()) {
        FCFe.InfAdic.infCpl = LerTexto(Leitor, "infCpl");
        // Up to 0.07 the groups sit inside infAdic at level 2 and go to both lists, so code using
        // either finds them.
        if (VersaoAte(versao, 7))
            lerGrupos(2, [&](const QString& campo, const QString& texto) {
                novo(FCFe.InfAdic.obsFisco, campo, texto);
                novo(FCFe.obsFisco, campo, texto);
            });
    }
    // From 0.08 on they stand at level 1 and fill only FCFe.obsFisco. This is outside the infAdic
    // test, so they are read even when that group is absent.
    if (VersaoDesde(versao, 8))
        lerGrupos(1, [&](const QString& campo, const QString& texto) { novo(FCFe.obsFisco, campo, texto); });
}

}  // namespace zunfo::CFe
