/*
 * Gives DANFE printers a common base: the texts, values and PDF folder a layout needs, drawn from
 * a TNFe and from print options held in fields. The print operations raise EZOReNFeException
 * through NaoImplementado, apart from ImprimirDANFECancelado, which goes through ImprimirDANFE.
 * The line-break mark and the folder rules come from the component FZOReNFe, which may be null, so
 * its users test it first. Item helpers take a zero-based index and answer an empty text or zero
 * when it is out of range.
 */
#include "fiscal/nfe/uZOReDFeDANFeReport.h"

#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"

#include <QDateTime>

namespace zunfo {

namespace {

// ManterInfAdFisco chops two characters when a text ends with this, so that count must follow its
// length.
const QString kCRLF = QStringLiteral("\r\n");

bool ItemValido(const TNFe& n, int i) { return i >= 0 && i < n.Det.Count(); }

// Case-insensitive replacement of every occurrence.
QString TrocarSemCaixa(QString texto, const QString& de, const QString& para) {
    // Qt inserts the replacement around each character when the searched text is empty, so an
    // empty line-break setting must leave the text alone.
    if (de.isEmpty()) return texto;
    return texto.replace(de, para, Qt::CaseInsensitive);
}

// A template so that obsCont and obsFisco can share it whatever their list types. Entries are
// joined by the break and a filled list ends with the break and a blank: with "|", A=1 and B=2
// give "A: 1|B: 2| ". An empty list gives an empty text.
template <typename Lista>
QString ListaObservacoes(const Lista& lista, const QString& quebra) {
    QString r;
    for (int i = 0; i < lista.Count(); ++i) {
        r += lista[i].xCampo + QStringLiteral(": ") + lista[i].xTexto;
        if (i < lista.Count() - 1) r += quebra;
    }
    if (lista.Count() > 0) r += quebra + QLatin1Char(' ');
    return r;
}

}  // namespace

void TZOReDFeDANFeReport::NaoImplementado(const QString& AOperacao) const {
    throw EZOReNFeException(AOperacao + QStringLiteral(" não implementado em: ") + NomeClasse());
}

// A document passed in wins, even without a component. Otherwise the first loaded one is taken,
// and the caller must be ready for null when none is loaded. The pointer belongs to its entry in
// the collection and dies with it, for instance on Clear.
TNFe* TZOReDFeDANFeReport::DocumentoOuPrimeiro(TNFe* ANFe) const {
    if (ANFe) return ANFe;
    if (!FZOReNFe) throw EZOReNFeException(QStringLiteral("Componente ZOReNFe não atribuído"));
    if (FZOReNFe->NotasFiscais().Count() == 0) return nullptr;
    return &FZOReNFe->NotasFiscais().Items(0).NFe();
}

void TZOReDFeDANFeReport::ImprimirDANFE(TNFe*) { NaoImplementado(QStringLiteral("ImprimirDANFE")); }

// Has no layout of its own: the ordinary print is handed to ComValor together with Cancelada and
// true, so it fails wherever ImprimirDANFE fails.
void TZOReDFeDANFeReport::ImprimirDANFECancelado(TNFe* ANFe) {
    ComValor(Cancelada, true, [&] { ImprimirDANFE(ANFe); });
}

void TZOReDFeDANFeReport::ImprimirDANFEResumido(TNFe*) { NaoImplementado(QStringLiteral("ImprimirDANFEResumido")); }
void TZOReDFeDANFeReport::ImprimirDANFEPDF(TNFe*) { NaoImplementado(QStringLiteral("ImprimirDANFEPDF")); }
void TZOReDFeDANFeReport::ImprimirDANFEPDF(QIODevice&, TNFe*) { NaoImplementado(QStringLiteral("ImprimirDANFEPDF")); }
void TZOReDFeDANFeReport::ImprimirDANFEResumidoPDF(TNFe*) { NaoImplementado(QStringLiteral("ImprimirDANFEResumidoPDF")); }
void TZOReDFeDANFeReport::ImprimirDANFEResumidoPDF(QIODevice&, TNFe*) {
    NaoImplementado(QStringLiteral("ImprimirDANFEResumidoPDF"));
}
void TZOReDFeDANFeReport::ImprimirEVENTO(TNFe*) { NaoImplementado(QStringLiteral("ImprimirEVENTO")); }
void TZOReDFeDANFeReport::ImprimirEVENTOPDF(TNFe*) { NaoImplementado(QStringLiteral("ImprimirEVENTOPDF")); }
void TZOReDFeDANFeReport::ImprimirEVENTOPDF(QIODevice&, TNFe*) { NaoImplementado(QStringLiteral("ImprimirEVENTOPDF")); }
void TZOReDFeDANFeReport::ImprimirINUTILIZACAO(TNFe*) { NaoImplementado(QStringLiteral("ImprimirINUTILIZACAO")); }
void TZOReDFeDANFeReport::ImprimirINUTILIZACAOPDF(TNFe*) { NaoImplementado(QStringLiteral("ImprimirINUTILIZACAOPDF")); }
void TZOReDFeDANFeReport::ImprimirINUTILIZACAOPDF(QIODevice&, TNFe*) {
    NaoImplementado(QStringLiteral("ImprimirINUTILIZACAOPDF"));
}
void TZOReDFeDANFeReport::ImprimirCupomVerde(const QString&, const QString&, TNFe*) {
    NaoImplementado(QStringLiteral("ImprimirCupomVerde"));
}

QString TZOReDFeDANFeReport::MontarPathPDF(const QString& APath) {
    if (!FZOReNFe || FZOReNFe->NotasFiscais().Count() == 0) return APath;
    TNotasFiscais& notas = FZOReNFe->NotasFiscais();
    const QString classe = NomeClasse();
    int i = IndexImpressaoIndividual();
    // These two classes count documents from 1: 3 becomes index 2, and both 0 and 1 become index
    // 0. Other classes are taken as counting from 0.
    if (classe == QLatin1String("TZOReNFeDANFEFR") || classe == QLatin1String("TZOReNFeDANFCEFR")) i = qMax(i, 1) - 1;
    // An index past the end falls back to the last document. The bounds are valid only because an
    // empty collection has already returned above.
    i = qBound(0, i, notas.Count() - 1);
    const TNFe& n = notas.Items(i).NFe();
    TArquivosConfNFe& arq = FZOReNFe->Configuracoes().Arquivos();
    const QDateTime data = arq.EmissaoPathNFe() ? n.Ide.dEmi : QDateTime::currentDateTime();
    QString modelo;
    if (n.Ide.modelo == 55) modelo = QStringLiteral("NFe");
    else if (n.Ide.modelo == 65) modelo = QStringLiteral("NFCe");
    else modelo = FZOReNFe->GetNomeModeloDFe();
    // The model name always goes to GetPath as its last argument; the setting decides only whether
    // it is also given as the literal.
    const QString literal = arq.AdicionarLiteral() ? modelo : QString();
    return arq.GetPath(APath, literal, n.Emit.CNPJCPF, n.Emit.IE, data, modelo);
}

QString TZOReDFeDANFeReport::CaractereQuebraDeLinha() const {
    if (!FZOReNFe) return QStringLiteral("|");
    return FZOReNFe->Configuracoes().WebServices().QuebradeLinha();
}

QString TZOReDFeDANFeReport::SeparadorDetalhamentos() {
    return FQuebraLinhaEmDetalhamentos ? kCRLF : QStringLiteral(" - ");
}

// The product's own code stands in when EAN printing is off, or when the EAN is blank or the exact
// text "SEM GTIN".
QString TZOReDFeDANFeReport::ManterCodigo(const QString& scEAN, const QString& scProd) {
    const QString ean = scEAN.trimmed();
    if (FImprimeCodigoEan && !ean.isEmpty() && ean != QLatin1String("SEM GTIN")) return ean;
    return scProd.trimmed();
}

QString TZOReDFeDANFeReport::ManterNomeImpresso(const QString& sXNome, const QString& sXFant) {
    return FImprimeNomeFantasia && !sXFant.isEmpty() ? sXFant : sXNome;
}

QString TZOReDFeDANFeReport::ManterUnidades(const QString& sUCom, const QString& sUTrib) {
    QString r = sUCom.trimmed();
    if (!sUTrib.trimmed().isEmpty()) r += kCRLF + sUTrib.trimmed();
    return r;
}

// The taxable quantity takes a second line only when above zero, so an unfilled one does not print
// as a zero.
QString TZOReDFeDANFeReport::ManterQuantidades(double dQCom, double dQTrib) {
    QString r = FormatarQuantidade(dQCom, true);
    if (dQTrib > 0) r += kCRLF + FormatarQuantidade(dQTrib, true);
    return r;
}

QString TZOReDFeDANFeReport::ManterValoresUnitarios(double dVCom, double dVTrib) {
    QString r = FormatarValorUnitario(dVCom);
    if (dVTrib > 0) r += kCRLF + FormatarValorUnitario(dVTrib);
    return r;
}

// Closes the text with one break only if another block of additional information follows. With "|"
// as the break, "abc" plus CRLF becomes "abc|" when infCpl is filled and "abc" when nothing
// follows. The CRLF is removed first so that it does not stand before the added break.
QString TZOReDFeDANFeReport::ManterInfAdFisco(const TNFe& ANFe) {
    QString r = ANFe.InfAdic.infAdFisco;
    if (r.endsWith(kCRLF)) r.chop(2);
    const QString quebra = CaractereQuebraDeLinha();
    const TInfAdic& a = ANFe.InfAdic;
    if (!r.isEmpty() &&
        (!a.infCpl.isEmpty() || a.obsCont.Count() > 0 || a.obsFisco.Count() > 0 || a.procRef.Count() > 0) &&
        !r.endsWith(quebra))
        r += quebra;
    return r;
}

QString TZOReDFeDANFeReport::TrataDocumento(const QString& sCNPJCPF) { return sCNPJCPF.trimmed(); }

QString TZOReDFeDANFeReport::ManterinfAdProd(const TNFe& aNFE, int inItem) {
    if (FExibeInforAdicProduto != infDescricao || !ItemValido(aNFE, inItem)) return QString();
    // Breaks inside the text become the same separator that is put in front of it. With "|" as the
    // break and FQuebraLinhaEmDetalhamentos off, "azul|lote 7" gives " - azul - lote 7".
    QString r = TrocarSemCaixa(aNFE.Det[inItem].infAdProd.trimmed(), CaractereQuebraDeLinha(), SeparadorDetalhamentos());
    if (!r.isEmpty()) r.prepend(SeparadorDetalhamentos());
    return r;
}

QString TZOReDFeDANFeReport::ManterXPedNItemPed(const TNFe& aNFE, int inItem) {
    if (!FImprimeXPedNItemPed || !ItemValido(aNFE, inItem)) return QString();
    const TProd& p = aNFE.Det[inItem].Prod;
    if (p.xPed.isEmpty() && p.nItemPed.isEmpty()) return QString();
    // The leading semicolon is a placeholder for the separator: order 45, item 2 gives " -
    // N.Pedido = 45  N.Item = 2". The replacement runs over the finished text, so a semicolon
    // inside xPed or nItemPed changes too.
    QString r = QStringLiteral(";N.Pedido = ") + p.xPed + QStringLiteral("  N.Item = ") + p.nItemPed;
    return r.replace(QLatin1Char(';'), SeparadorDetalhamentos());
}

QString TZOReDFeDANFeReport::ManterXProd(const TNFe& aNFE, int inItem) {
    if (!ItemValido(aNFE, inItem)) return QString();
    // Each optional part brings its own leading separator, so an empty one leaves no stray
    // separator after the name.
    return aNFE.Det[inItem].Prod.xProd + ManterinfAdProd(aNFE, inItem) + ManterXPedNItemPed(aNFE, inItem);
}

QString TZOReDFeDANFeReport::ManterInfCompl(const TNFe& ANFe) { return ANFe.InfAdic.infCpl; }

QString TZOReDFeDANFeReport::ManterInfContr(const TNFe& ANFe) {
    if (!FImprimeInfContr) return QString();
    return ListaObservacoes(ANFe.InfAdic.obsCont, CaractereQuebraDeLinha());
}

QString TZOReDFeDANFeReport::ManterObsFisco(const TNFe& ANFe) {
    return ListaObservacoes(ANFe.InfAdic.obsFisco, CaractereQuebraDeLinha());
}

QString TZOReDFeDANFeReport::ManterProcreferenciado(const TNFe& ANFe) {
    const TprocRefCollection& l = ANFe.InfAdic.procRef;
    const QString quebra = CaractereQuebraDeLinha();
    QString r;
    for (int i = 0; i < l.Count(); ++i) {
        r += QStringLiteral("PROCESSO OU ATO CONCESSÓRIO Nº: ") + l[i].nProc + QStringLiteral(" - ORIGEM: ") +
             IndicadorProcessoToDescricao(l[i].indProc);
        if (i < l.Count() - 1) r += quebra;
    }
    if (l.Count() > 0) r += quebra + QLatin1Char(' ');
    return r;
}

QString TZOReDFeDANFeReport::ManterVprod(double dVProd, double dvDesc) {
    return FormatarValor(FImprimeTotalLiquido ? dVProd - dvDesc : dVProd);
}

// The CSOSN is printed for Simples Nacional and MEI issuers, except when dCST is one of the four
// codes tested here: crtMEI with cst61 still prints the CST.
QString TZOReDFeDANFeReport::ManterCst(TpcnCRT dCRT, TCSOSNIcms dCSOSN, TCSTIcms dCST) {
    const bool simples = dCRT == crtSimplesNacional || dCRT == crtMEI;
    const bool monofasico = dCST == cst02 || dCST == cst15 || dCST == cst53 || dCST == cst61;
    if (!simples || monofasico) return CSTIcmsToStr(dCST);
    return CSOSNIcmsToStr(dCSOSN);
}

QString TZOReDFeDANFeReport::ManterdvTotTrib(double dvTotTrib) {
    return FExibeTotalTributosItem ? FormatarValor(dvTotTrib) : QStringLiteral("0,00");
}

double TZOReDFeDANFeReport::CalcularValorDescontoItem(const TNFe& ANFE, int ANItem) {
    if (!ItemValido(ANFE, ANItem)) return 0;
    const TDetCollectionItem& d = ANFE.Det[ANItem];
    Currency v = d.Prod.vDesc;
    if (FExibeICMSDesoneradoComoDesconto) v += d.Imposto.ICMS.vICMSDeson;
    return v.ToDouble();
}

// Read from the document's totals, not summed over the items, so it agrees with
// CalcularValorDescontoItem only as far as the document itself does.
double TZOReDFeDANFeReport::CalcularValorDescontoTotal(const TNFe& ANFE) {
    Currency v = ANFE.Total.ICMSTot.vDesc;
    if (FExibeICMSDesoneradoComoDesconto) v += ANFE.Total.ICMSTot.vICMSDeson;
    return v.ToDouble();
}

// The discount comes from CalcularValorDescontoItem, so it includes the vICMSDeson when that
// option is on. With all four flags set, product 100, discount 10, other 5, freight 8 and
// insurance 2 give 105.
double TZOReDFeDANFeReport::CalcularValorLiquidoItem(const TNFe& ANFE, int ANItem, TValorLiquidoFlag f) {
    if (!ItemValido(ANFE, ANItem)) return 0;
    const TProd& p = ANFE.Det[ANItem].Prod;
    double v = p.vProd.ToDouble();
    if (f.Desconto) v -= CalcularValorDescontoItem(ANFE, ANItem);
    if (f.Outros) v += p.vOutro.ToDouble();
    if (f.Frete || f.Seguros) v += (p.vFrete + p.vSeg).ToDouble();
    return v;
}

double TZOReDFeDANFeReport::CalcularValorLiquidoItem(const TNFe& ANFE, int ANItem) {
    return CalcularValorLiquidoItem(ANFE, ANItem, TValorLiquidoFlag::Todos());
}

}  // namespace zunfo
