/*
 * Builds SAT receipts as lines of text mixed with printer tags and sends them to a receipt
 * printer. Each print call hands its document to the base class, readies the printer, runs the
 * sections in order and finally sends the buffer. The sections share that buffer and the printer's
 * current font and alignment, so many lines rely on tags written just before them and the order
 * matters. Side-by-side layouts depend on the printer supporting page mode, and choosing one moves
 * some data from one section to another.
 */
#include "fiscal/layouts/uZOReSATExtratoESCPOS.h"

#include "core/Exceptions.h"
#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uZOReConversao.h"
#include "fiscal/cfe/pcnCFe.h"
#include "fiscal/cfe/pcnCFeCanc.h"
#include "fiscal/cfe/uZOReSATClass.h"
#include "fiscal/layouts/uTextoRecibo.h"
#include "printing/uZOReEscPosTexto.h"
#include "printing/uZORePosPrinter.h"

namespace zunfo {

using namespace TextoRecibo;

namespace {

constexpr auto kDirecao = TZORePosDirecao::dirEsquerdaParaDireita;

// Text taken from the document or the settings passes through here before it is joined to tags.
// Use the multi-line version when line breaks in the text have to survive.
QString S(const QString& t) { return EscPosTexto::Seguro(t); }
QString SM(const QString& t) { return EscPosTexto::SeguroMultilinha(t); }
bool Vazio(const QString& t) { return t.trimmed().isEmpty(); }

QString Dinheiro(const Currency& v) { return FormatarValor(v.ToDouble()); }
QString ComSinal(const Currency& v, const char* mascara) {
    return FormatarComMascara(v.ToDouble(), QString::fromLatin1(mascara));
}

// Pads with zeros on the left to the 14 digits of a CNPJ, so one that lost its leading zero is not
// shown as something else: 1234567000195 becomes 01234567000195 before the mask.
QString MascaraCNPJ(const QString& cnpj) {
    QString d;
    for (QChar c : cnpj)
        if (c.isDigit()) d += c;
    return FormatarCNPJouCPF(d.rightJustified(14, QLatin1Char('0')));
}

QString DataHora(const QDateTime& d) { return d.toString(QStringLiteral("dd/MM/yyyy - HH:mm:ss")); }


// Counts breaks plus one, so an empty text is still one line high; the page-mode heights are
// worked out from this.
int ContarLinhas(const QString& texto) { return int(texto.count(QLatin1Char('\n'))) + 1; }

}  // namespace

TZOReSATExtratoESCPOS::~TZOReSATExtratoESCPOS() = default;

// ---- driver -----------------------------------------------------------------------------------

void TZOReSATExtratoESCPOS::Preparar() {
    // Checked before any section runs, because most of them use the printer pointer without
    // testing it.
    if (!FPosPrinter) throw Exception(QStringLiteral("Componente PosPrinter não associado"));
    FPosPrinter->Ativar();
    FUltimasLinhas.clear();
}

// Every line goes through here, so FUltimasLinhas ends up as a copy of what this print added to
// the buffer.
void TZOReSATExtratoESCPOS::Adicionar(const QString& linha) {
    FUltimasLinhas << linha;
    FPosPrinter->Buffer().Add(linha);
}

// Nothing is sent to print before this call; a section that throws earlier leaves its lines in the
// buffer.
void TZOReSATExtratoESCPOS::Enviar() { FPosPrinter->Imprimir(QString(), false, true, true, NumCopias()); }

int TZOReSATExtratoESCPOS::Condensada() const { return FPosPrinter->ColunasFonteCondensada(); }
int TZOReSATExtratoESCPOS::Normal() const { return FPosPrinter->ColunasFonteNormal(); }
// Columns for text beside a logo or QR code, half the condensed width less two: 64 columns give 64
// / 2 - 2 = 30. Zero without a printer.
int TZOReSATExtratoESCPOS::LarguraMetade() const { return FPosPrinter ? Condensada() / 2 - 2 : 0; }

// Page mode places blocks side by side. It counts as available unless the printer lists the tag as
// unsupported, and both side layouts need it.
bool TZOReSATExtratoESCPOS::ModoPagina() const {
    return !FPosPrinter->TagsNaoSuportadas().contains(QStringLiteral("<mp>"));
}
bool TZOReSATExtratoESCPOS::LogoLateral() const {
    return ModoPagina() && ImprimeLogoLateral && !FPosPrinter->ConfigLogo().IgnorarLogo;
}
// Sections call this to decide where the consumer, serial and date lines go, so its answer has to
// stay the same throughout one print.
bool TZOReSATExtratoESCPOS::QRCodeLateral() const { return ModoPagina() && ImprimeQRCode && ImprimeQRCodeLateral; }
bool TZOReSATExtratoESCPOS::SuportaCode128c() const {
    return !FPosPrinter->TagsNaoSuportadas().contains(QStringLiteral("<code128c>"));
}

// ---- sections ---------------------------------------------------------------------------------

QString TZOReSATExtratoESCPOS::EnderecoEmitente() const {
    // Joins the address on one line and skips blank parts. The state comes from the numeric code
    // in the receipt's identification, not from the address. The caller does the wrapping.
    const CFe::TenderEmit& e = CFe()->Emit.EnderEmit;
    QString r = S(e.xLgr.trimmed());
    if (!Vazio(e.nro)) r += QStringLiteral(", ") + S(e.nro.trimmed());
    r += QLatin1Char(' ');
    if (!Vazio(e.xCpl)) r += S(e.xCpl.trimmed()) + QLatin1Char(' ');
    if (!Vazio(e.xBairro)) r += S(e.xBairro.trimmed()) + QLatin1Char(' ');
    r += S(e.xMun.trimmed()) + QLatin1Char('-') + CodigoUFToSiglaUF(CFe()->ide.cUF) + QLatin1Char(' ') + FormatarCEP(e.CEP);
    return r;
}

// Prints the issuer, the receipt number, the test banner and the consumer. For a cancellation the
// issuer and consumer still come from the sale, while the number comes from the cancellation
// document.
void TZOReSATExtratoESCPOS::GerarCabecalho(bool cancelamento) {
    const CFe::TCFe& c = *CFe();
    const CFe::TEmit& emit = c.Emit;
    if (LogoLateral()) {
        const int metade = LarguraMetade();
        QString texto;
        if (!Vazio(emit.xFant)) texto += S(emit.xFant.trimmed()) + QLatin1Char('\n');
        texto += S(emit.xNome.trimmed()) + QLatin1Char('\n') + EnderecoEmitente();
        // Wrapped before the bold tag goes in, so the tag's characters don't take up columns, and
        // before the lines are counted, so the height matches what prints.
        texto = QuebrarTexto(texto, metade);
        texto = AplicarTagPalavra(texto, S(!Vazio(emit.xFant) ? emit.xFant.trimmed() : emit.xNome.trimmed()), QStringLiteral("<n>"));
        const int linhas = ContarLinhas(texto);
        // Both regions share one height: that of the text, but at least 230, so a short address
        // doesn't squeeze the logo.
        const int altura = qMax(FPosPrinter->CalcularAlturaTexto(linhas), 230);
        QString logo = QStringLiteral("</zera><mp>") + FPosPrinter->ConfigurarRegiaoModoPagina(0, 0, altura, 290, kDirecao);
        // Pushes the logo down by one break less than the number of text lines: five lines give
        // four breaks.
        if (AjusteDeAlturaLogoLateral) logo += QString(qMax(0, linhas - 1), QLatin1Char('\n'));
        Adicionar(logo + QStringLiteral("</logo>"));
        // The text region starts at 290, where the logo region ends. This line also closes the
        // page mode opened in the logo line, so the two have to stay together and in this order.
        Adicionar(FPosPrinter->ConfigurarRegiaoModoPagina(290, 0, altura, 325, kDirecao) + QStringLiteral("</ae><c>") + texto +
                  QStringLiteral("</mp>"));
    } else {
        Adicionar(QStringLiteral("</zera></ce></logo>"));
        Adicionar(QStringLiteral("<n>") + S(emit.xFant.trimmed()) + QStringLiteral("</n>"));
        Adicionar(QStringLiteral("<c>") + S(emit.xNome.trimmed()));
        Adicionar(QuebrarTexto(EnderecoEmitente(), Condensada()));
    }
    QString registro = QStringLiteral("</ce><c>CNPJ:") + MascaraCNPJ(emit.CNPJ) + QStringLiteral(" IE:") + S(emit.IE.trimmed());
    // A municipal registration of "0" is treated as not informed.
    if (!Vazio(emit.IM) && emit.IM.trimmed() != QLatin1String("0")) registro += QStringLiteral(" IM:") + S(emit.IM.trimmed());
    Adicionar(registro);

    const int numero = cancelamento ? CFeCanc()->ide.nCFe : c.ide.nCFe;
    // Test receipts show zeros in place of a number. Otherwise it is padded to six digits, 123
    // becoming 000123, and longer numbers are printed whole.
    const QString texto = Homologacao(c) ? QStringLiteral("000000") : QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0'));
    Adicionar(QStringLiteral("</ce><c><n>EXTRATO No. <e>") + texto + QStringLiteral("</e> do CUPOM FISCAL ELETRÔNICO - SAT</n>"));
    if (cancelamento) {
        Adicionar(QStringLiteral("</ce></fn><n>CANCELAMENTO</n>"));
        Adicionar(QStringLiteral("<c><n>DADOS DO CUPOM FISCAL ELETRÔNICO CANCELADO</n>"));
    }
    if (Homologacao(c)) {
        Adicionar(QStringLiteral("</ce></fn>"));
        Adicionar(QStringLiteral(" = T E S T E ="));
        Adicionar(QStringLiteral(" "));
        for (int i = 0; i < 3; ++i) Adicionar(QString(Normal(), QLatin1Char('>')));
        Adicionar(QStringLiteral(" "));
    }
    // With the QR code at the side, GerarDadosSAT prints the consumer next to it, so printing it
    // here would repeat it.
    if (QRCodeLateral()) return;
    const QString doc = c.Dest.CNPJCPF.trimmed();
    bool algum = false;
    // An unidentified consumer gets a line only when the setting asks for it.
    if (ImprimeCPFNaoInformado || !doc.isEmpty()) {
        Adicionar(QStringLiteral("</ae><c></linha_simples>"));
        Adicionar(QStringLiteral("CPF/CNPJ do Consumidor: ") +
                  (doc.isEmpty() ? QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO") : FormatarCNPJouCPF(S(doc))));
        algum = true;
    }
    if (!Vazio(c.Dest.xNome)) {
        Adicionar(QStringLiteral("Razão Social/Nome: ") + S(c.Dest.xNome.trimmed()));
        algum = true;
    }
    // The closing rule needs something above it. A cancellation leaves it out here, and
    // GerarDadosSAT leaves out its opening rule as well.
    if (algum && !cancelamento) Adicionar(QStringLiteral("</linha_simples>"));
}

// Prints each item on one or two lines, followed by its discounts, surcharges and service tax
// lines. All widths are counted in condensed columns.
void TZOReSATExtratoESCPOS::GerarItens() {
    const CFe::TCFe& c = *CFe();
    const int w = Condensada();
    Adicionar(QStringLiteral("</ae><c>") + Espacejar(QStringLiteral("#|COD|DESC|QTD|UN|VL UN R$|(VL TR R$)*|VL ITEM R$"), w));
    Adicionar(QStringLiteral("</linha_simples>"));
    for (int i = 0; i < c.Det.Count(); ++i) {
        const CFe::TDetCollectionItem& d = c.Det[i];
        const CFe::TProd& p = d.Prod;
        // Items without a number of their own take their position in the list: the first becomes
        // 001.
        const QString num = QStringLiteral("%1").arg(d.nItem > 0 ? d.nItem : i + 1, 3, 10, QLatin1Char('0'));
        const QString codigo = S(ImprimeCodigoEan && !Vazio(p.cEAN) ? p.cEAN.trimmed() : p.cProd.trimmed());
        const QString descricao = S(p.xProd.trimmed());
        const QString qtd = FormatarQuantidade(p.qCom, false);
        const QString un = S(p.uCom.trimmed());
        // Fuel unit prices always show three decimals.
        const QString vun = p.EhCombustivel ? FormatarComMascara(p.vUnCom, QStringLiteral(",0.000")) : FormatarValorUnitario(p.vUnCom);
        const QString tributos = d.Imposto.vItem12741 > Currency() ? QStringLiteral(" (") + Dinheiro(d.Imposto.vItem12741) + QStringLiteral(") ")
                                                                   : QStringLiteral(" ");
        const QString total = Dinheiro(p.vProd);
        if (ImprimeEmUmaLinha) {
            const QString antes = num + QLatin1Char(' ') + codigo + QLatin1Char(' ');
            const QString depois = QLatin1Char(' ') + qtd + QLatin1Char(' ') + un + QStringLiteral(" X ") + vun + tributos + total;
            // The description gets the columns left over by the other fields: with 64 columns, 18
            // before and 20 after, 26 remain. It is padded or cut to that size, so the total ends
            // at the right edge. When nothing remains, the description vanishes and the figures
            // are kept.
            const int vaga = qMax(0, w - int(antes.size()) - int(depois.size()));
            Adicionar(QStringLiteral("</ae><c>") + antes + descricao.leftJustified(vaga, QLatin1Char(' '), true) + depois);
        } else {
            Adicionar(QStringLiteral("</ae><c>") + num + QLatin1Char(' ') + codigo + QLatin1Char(' ') + descricao);
            // Below 48 columns the fields are just spread across the line. From 48 up, quantity,
            // unit and price get fixed widths, 15 + 1 + 6 + 3 + 13 = 38 columns, so they line up
            // between items. Longer values aren't cut; they push the rest to the right.
            const QString segunda = w < 48 ? qtd + QLatin1Char('|') + un + QStringLiteral(" X ") + vun + QLatin1Char('|') + tributos + total
                                           : qtd.leftJustified(15) + QLatin1Char(' ') + un.leftJustified(6) + QStringLiteral(" X ") +
                                                 vun.leftJustified(13) + QLatin1Char('|') + tributos + total;
            Adicionar(QStringLiteral("</ae><c>") + Espacejar(segunda, w, QLatin1Char('|'), false));
        }
        bool ajustes = false;
        // Records that something was printed, which decides whether a blank line follows the item.
        auto ajuste = [&](const QString& rotulo, const QString& valor) {
            Adicionar(QStringLiteral("</ae><c>") + Espacejar(rotulo + QLatin1Char('|') + valor, w));
            ajustes = true;
        };
        if (ImprimeDescAcrescItem) {
            if (p.vDesc > Currency()) ajuste(QStringLiteral("desconto sobre item"), ComSinal(p.vDesc, "-,0.00"));
            if (p.vOutro > Currency()) ajuste(QStringLiteral("acréscimo sobre item"), ComSinal(p.vOutro, "+,0.00"));
            if (p.vRatDesc > Currency()) ajuste(QStringLiteral("rateio de desconto sobre subtotal"), ComSinal(p.vRatDesc, "-,0.00"));
            if (p.vRatAcr > Currency()) ajuste(QStringLiteral("rateio de acréscimo sobre subtotal"), ComSinal(p.vRatAcr, "+,0.00"));
        }
        // Not governed by ImprimeDescAcrescItem: the deduction and its tax base print whenever
        // there is a deduction.
        if (d.Imposto.ISSQN.vDeducISSQN > Currency()) {
            ajuste(QStringLiteral("dedução para ISSQN"), ComSinal(d.Imposto.ISSQN.vDeducISSQN, "-,0.00"));
            ajuste(QStringLiteral("base de cálculo ISSQN"), Dinheiro(d.Imposto.ISSQN.vBC));
        }
        // Separates an item's adjustments from the next item; the last one needs no gap.
        if (ajustes && i < c.Det.Count() - 1) Adicionar(QStringLiteral(" "));
    }
}

// A cancellation shows just the total of the cancelled sale. A normal receipt shows how the gross
// value leads to it, leaving out the lines that are zero.
void TZOReSATExtratoESCPOS::GerarTotais(bool cancelamento) {
    const CFe::TTotal& t = CFe()->Total;
    if (cancelamento) {
        Adicionar(QStringLiteral("</ae></fn><n>TOTAL R$</n> ") + Dinheiro(t.vCFe));
        return;
    }
    const int w = Condensada();
    Adicionar(QStringLiteral("</ae><c> "));
    // Item surcharges and discounts are netted into one figure: 2.00 of surcharge and 5.00 of
    // discount give -3.00. Equal amounts cancel out and print no line.
    const Currency ajuste = t.ICMSTot.vOutro - t.ICMSTot.vDesc;
    const Currency zero;
    // The gross value appears only if an adjustment makes it worth telling apart from the total.
    if (ajuste != zero || t.DescAcrEntr.vDescSubtot != zero || t.DescAcrEntr.vAcresSubtot != zero)
        Adicionar(Espacejar(QStringLiteral("Total Bruto de Itens|") + Dinheiro(t.ICMSTot.vProd), w));
    if (ajuste != zero) {
        // The mask writes the sign, so the number must be positive: -3.00 is passed as 3.00 with
        // the minus mask.
        const Currency absoluto = ajuste < zero ? zero - ajuste : ajuste;
        Adicionar(Espacejar(QStringLiteral("Total de descontos/acréscimos sobre item|") +
                                FormatarComMascara(absoluto.ToDouble(), ajuste < zero ? QStringLiteral("-,0.00") : QStringLiteral("+,0.00")),
                            w));
    }
    if (t.DescAcrEntr.vDescSubtot > zero)
        Adicionar(Espacejar(QStringLiteral("Desconto sobre subtotal|") + ComSinal(t.DescAcrEntr.vDescSubtot, "-,0.00"), w));
    if (t.DescAcrEntr.vAcresSubtot > zero)
        Adicionar(Espacejar(QStringLiteral("Acréscimo sobre subtotal|") + ComSinal(t.DescAcrEntr.vAcresSubtot, "+,0.00"), w));
    // The total prints in the expanded font, which has its own column count; spacing it by the
    // condensed width would misplace the value.
    Adicionar(QStringLiteral("</ae></fn><e>") +
              Espacejar(QStringLiteral("TOTAL R$|") + Dinheiro(t.vCFe), FPosPrinter->ColunasFonteExpandida()) + QStringLiteral("</e>"));
}

// Payments use the normal font, so they are spaced by Normal() rather than Condensada(). Change
// prints only when above zero.
void TZOReSATExtratoESCPOS::GerarPagamentos() {
    const CFe::TMPCollection& pg = CFe()->Pagto;
    const int w = Normal();
    Adicionar(QStringLiteral("</ae></fn> "));
    for (int i = 0; i < pg.Count(); ++i)
        Adicionar(Espacejar(CodigoMPToDescricao(pg[i].cMP) + QLatin1Char('|') + Dinheiro(pg[i].vMP), w));
    if (pg.vTroco > Currency()) Adicionar(Espacejar(QStringLiteral("Troco R$|") + Dinheiro(pg.vTroco), w));
}

// Notes for the tax authority come from two lists, the one in the additional information first. An
// issuer under Simples Nacional gets the section even when both are empty, because its legal
// notice has to print.
void TZOReSATExtratoESCPOS::GerarObsFisco() {
    const CFe::TCFe& c = *CFe();
    const bool simples = c.Emit.cRegTrib == TRegTrib::RTSimplesNacional;
    if (c.InfAdic.obsFisco.Count() == 0 && c.obsFisco.Count() == 0 && !simples) return;
    Adicionar(QStringLiteral("</ae><c> "));
    if (simples) Adicionar(QStringLiteral("ICMS a ser recolhido conforme LC 123/2006 - Simples Nacional"));
    for (const CFe::TobsFiscoCollection* lista : {&c.InfAdic.obsFisco, &c.obsFisco})
        for (int i = 0; i < lista->Count(); ++i)
            Adicionar(S((*lista)[i].xCampo) + QLatin1Char('-') + S((*lista)[i].xTexto));
}

void TZOReSATExtratoESCPOS::GerarEntrega() {
    const CFe::TEntrega& e = CFe()->Entrega;
    // The state alone doesn't count as an address, so a delivery block holding nothing else prints
    // nothing.
    if (Vazio(e.xLgr) && Vazio(e.nro) && Vazio(e.xCpl) && Vazio(e.xBairro) && Vazio(e.xMun)) return;
    const QString rotulo = QStringLiteral("ENDEREÇO DE ENTREGA:");
    QString texto = rotulo + QLatin1Char(' ') + S(e.xLgr.trimmed()) + QLatin1Char(' ');
    if (!Vazio(e.nro)) texto += QStringLiteral(", ") + S(e.nro.trimmed());
    texto += QLatin1Char(' ');
    if (!Vazio(e.xCpl)) texto += S(e.xCpl.trimmed()) + QLatin1Char(' ');
    if (!Vazio(e.xBairro)) texto += S(e.xBairro.trimmed()) + QLatin1Char(' ');
    texto += S(e.xMun.trimmed()) + QLatin1Char('-') + S(e.UF.trimmed());
    Adicionar(QStringLiteral("</ae><c> "));
    // Wrapping comes before the bold tag, so the tag doesn't use up columns of the first line.
    Adicionar(AplicarTagPalavra(QuebrarTexto(texto, Condensada()), rotulo, QStringLiteral("<n>")));
}

// Prints the issuer's free text and the approximate tax total, and is skipped altogether when
// there is neither.
void TZOReSATExtratoESCPOS::GerarObsContribuinte(bool resumido) {
    const CFe::TCFe& c = *CFe();
    const bool tributos = ImprimeMsgOlhoNoImposto && c.Total.vCFeLei12741 > Currency();
    if (Vazio(c.InfAdic.infCpl) && !tributos) return;
    const int w = Condensada();
    Adicionar(QStringLiteral("</ae></fn> "));
    Adicionar(QStringLiteral("OBSERVAÇÕES DO CONTRIBUINTE"));
    // Semicolons in the free text stand for line breaks: "a;b" prints on two lines. They are
    // replaced before the multi-line clean-up and the wrapping, so each part wraps separately.
    if (!Vazio(c.InfAdic.infCpl))
        Adicionar(QStringLiteral("<c>") + QuebrarTexto(SM(c.InfAdic.infCpl.trimmed().replace(QLatin1Char(';'), QLatin1Char('\n'))), w));
    // Explains the starred column of the item table, so the summary, which has no items, omits it.
    // With the QR code at the side, the note goes into the side text instead.
    if (!resumido && !QRCodeLateral()) Adicionar(QStringLiteral("<c>*Valor aproximado dos tributos do item"));
    if (tributos) {
        Adicionar(QStringLiteral("<c>") + Espacejar(QStringLiteral("Valor aproximado dos tributos deste cupom R$|<n>") +
                                                        Dinheiro(c.Total.vCFeLei12741) + QStringLiteral("</n>"),
                                                    w));
        Adicionar(QStringLiteral("(conforme Lei Fed. 12.741/2012)"));
    }
}

// Tries the formatted key, then the bare digits, and splits into 22 + 22 only if allowed and still
// too wide: 44 digits don't fit 42 columns, so two lines are printed. The flag also decides
// whether the line centres itself; without it, the current alignment stays.
void TZOReSATExtratoESCPOS::Chave(const QString& chave, bool quebrarEmDuas) {
    const int w = Condensada();
    QString texto = FormatarChaveAcesso(chave);
    if (texto.size() > w) texto = chave;
    if (quebrarEmDuas && texto.size() > w) {
        Adicionar(chave.left(22));
        Adicionar(chave.mid(22, 22));
        return;
    }
    Adicionar((quebrarEmDuas ? QStringLiteral("</ce><c>") : QStringLiteral("<c>")) + texto);
}

void TZOReSATExtratoESCPOS::CodigoBarras(const QString& chave, bool umaLinha) {
    // Code 128 C packs two digits into each symbol and so gives a shorter barcode; plain Code 128
    // is the fallback.
    const QString tag = SuportaCode128c() ? QStringLiteral("code128c") : QStringLiteral("code128");
    auto barras = [&](const QString& dado) {
        Adicionar(QLatin1Char('<') + tag + QLatin1Char('>') + dado + QStringLiteral("</") + tag + QLatin1Char('>'));
    };
    if (umaLinha) {
        barras(chave);
    } else {
        // Half of the 44 digits is 22, an even number, so neither part leaves a digit without its
        // pair.
        barras(chave.left(22));
        barras(chave.mid(22, 22));
    }
}

QString TZOReSATExtratoESCPOS::LinhaQRCode(const QString& qr) const {
    return QStringLiteral("<qrcode_tipo>2</qrcode_tipo><qrcode_error>0</qrcode_error><qrcode>") + S(qr) + QStringLiteral("</qrcode>");
}

// Prints the QR code on the left and the text on the right as one page-mode block. The text must
// already be wrapped, since its line count helps to set the height.
void TZOReSATExtratoESCPOS::QRCodeAoLado(const QString& qr, const QString& textoLateral) {
    const int alturaQR = FPosPrinter->CalcularAlturaQRCodeAlfaNumM(S(qr));
    const int altura = qMax(alturaQR, FPosPrinter->CalcularAlturaTexto(ContarLinhas(textoLateral)));
    // Centres the code in the 290 units left of the text: a height of 400 gives (290 - 200) / 2 =
    // 45, and the region is then 245 wide, ending at 290 again. Codes taller than 580 start at
    // zero.
    const int esquerda = qMax(290 - alturaQR / 2, 0) / 2;
    Adicionar(QStringLiteral("<mp>") + FPosPrinter->ConfigurarRegiaoModoPagina(esquerda, 0, altura, 290 - esquerda, kDirecao) +
              LinhaQRCode(qr));
    Adicionar(FPosPrinter->ConfigurarRegiaoModoPagina(290, 0, altura, 325, kDirecao) + QStringLiteral("</ce><c>") + textoLateral +
              QStringLiteral("</mp>"));
}

// Prints the SAT serial, date, key, barcode and QR code of the sale. Cancellations use it too,
// before GerarDadosCancelamento adds the same data for the cancellation document.
void TZOReSATExtratoESCPOS::GerarDadosSAT(bool cancelamento) {
    const CFe::TCFe& c = *CFe();
    const QString serie = NumeroSerieSAT(c.ide.nserieSAT);
    const QString data = DataHora(DataHoraEmissao(c));
    const bool lateral = QRCodeLateral();
    if (lateral) {
        Adicionar(QStringLiteral(" "));
    } else {
        if (!cancelamento) Adicionar(QStringLiteral("</fn></linha_simples>"));
        Adicionar(QStringLiteral("</ce></fn>SAT No. <n>") + serie + QStringLiteral("</n>"));
        Adicionar(data);
    }
    const QString chave = TZOReSATExtratoClass::Chave(c.infCFe.ID);
    Chave(chave, true);
    // On automatic, one barcode needs Code 128 C support and a normal width of at least the key
    // plus two: 46 columns for 44 digits. Otherwise the key is split in two.
    const bool umaLinha = ImprimeChaveEmUmaLinha == TAutoSimNao::rSim ||
                          (ImprimeChaveEmUmaLinha == TAutoSimNao::rAuto && SuportaCode128c() && Normal() - 2 >= chave.size());
    CodigoBarras(chave, umaLinha);
    // Without a QR code nothing more is needed: QRCodeLateral is then false, so the serial and
    // date are already printed above.
    if (!ImprimeQRCode) return;
    const QString qr = ConteudoQRCode(c);
    if (!lateral) {
        Adicionar(LinhaQRCode(qr));
        if (!cancelamento && !MsgAppQRCode.isEmpty())
            Adicionar(QStringLiteral("</ce><c>") + QuebrarTexto(S(MsgAppQRCode), Condensada()));
        return;
    }
    const QString doc = c.Dest.CNPJCPF.trimmed();
    QString nome = S(c.Dest.xNome.trimmed());
    // The placeholder stands in only when both the name and the document are blank and the setting
    // asks for it.
    if (nome.isEmpty() && ImprimeCPFNaoInformado && doc.isEmpty()) nome = QStringLiteral("NÃO IDENTIFICADO");
    QString texto;
    if (!doc.isEmpty() || !nome.isEmpty())
        texto = QStringLiteral("Consumidor: ") + FormatarCNPJouCPF(S(doc)) + (!doc.isEmpty() && !nome.isEmpty() ? QStringLiteral(" - ") : QString()) +
                nome + QLatin1Char('\n');
    texto += QStringLiteral("No.Série do SAT:") + serie + QLatin1Char('\n') + data + QLatin1Char('\n');
    if (!MsgAppQRCode.isEmpty()) texto += QLatin1Char('\n') + S(MsgAppQRCode) + QLatin1Char('\n');
    if (!cancelamento && ImprimeMsgOlhoNoImposto) texto += QStringLiteral("\n*Valor aproximado dos tributos do item");
    // The labels get their bold tags after the wrapping, for the same reason as in the header:
    // tags must not count as columns.
    texto = QuebrarTexto(texto, LarguraMetade());
    texto = AplicarTagPalavra(texto, QStringLiteral("Consumidor:"), QStringLiteral("<n>"));
    texto = AplicarTagPalavra(texto, QStringLiteral("No.Série do SAT:"), QStringLiteral("<n>"));
    QRCodeAoLado(qr, texto);
}

// Repeats the SAT block for the cancellation document, with its own serial, date, key and QR code.
// It opens with a rule to set it apart from the sale's data printed before it.
void TZOReSATExtratoESCPOS::GerarDadosCancelamento() {
    const CFeCanc::TCFeCanc& k = *CFeCanc();
    const QString serie = NumeroSerieSAT(k.ide.nserieSAT);
    const QString data = DataHora(DataHoraEmissao(k));
    const bool lateral = QRCodeLateral();
    Adicionar(QStringLiteral("</fn></linha_simples>"));
    Adicionar(QStringLiteral("</ce><n>DADOS DO CUPOM FISCAL ELETRÔNICO DE CANCELAMENTO</n>"));
    if (!lateral) {
        Adicionar(QStringLiteral("SAT No. <n>") + serie + QStringLiteral("</n>"));
        Adicionar(data);
    }
    const QString chave = TZOReSATExtratoClass::Chave(k.infCFe.ID);
    // Never split: a key too wide for the line goes out as bare digits in one piece.
    Chave(chave, false);
    // Unlike the sale's barcode, automatic here depends on Code 128 C support alone, not on the
    // paper width.
    const bool umaLinha = ImprimeChaveEmUmaLinha == TAutoSimNao::rSim ||
                          (ImprimeChaveEmUmaLinha == TAutoSimNao::rAuto && SuportaCode128c());
    CodigoBarras(chave, umaLinha);
    if (!ImprimeQRCode) return;
    const QString qr = ConteudoQRCode(k);
    if (!lateral) {
        Adicionar(LinhaQRCode(qr));
        if (!MsgAppQRCode.isEmpty()) Adicionar(QStringLiteral("</ce><c>") + QuebrarTexto(S(MsgAppQRCode), Condensada()));
        return;
    }
    // The side text holds just the serial and the date; the consumer is already beside the sale's
    // QR code.
    QString texto = QuebrarTexto(QStringLiteral("No.Série do SAT:") + serie + QLatin1Char('\n') + data, LarguraMetade());
    QRCodeAoLado(qr, AplicarTagPalavra(texto, QStringLiteral("No.Série do SAT:"), QStringLiteral("<n>")));
}

void TZOReSATExtratoESCPOS::GerarRodape() {
    if (!Sistema().isEmpty() || !Site().isEmpty()) {
        Adicionar(QStringLiteral("</linha_simples>"));
        const QString sistema = S(Sistema().trimmed());
        // The dash appears only between two non-blank parts, so a lone system name or site prints
        // without it.
        const QString texto = sistema + (!sistema.isEmpty() && !Vazio(Site()) ? QStringLiteral(" - ") : QString()) + S(Site());
        Adicionar(QStringLiteral("</ce><c>") + QuebrarTexto(texto, Condensada()));
    }
    // Printers that don't cut get a paper feed instead, so the end of the receipt can be torn off.
    Adicionar(FPosPrinter->CortaPapel() ? QStringLiteral("</corte>") : QStringLiteral("</pular_linhas>"));
    // Comes last, so fonts and alignment left on by this receipt don't carry over to the next
    // print.
    Adicionar(QStringLiteral("</reset>"));
}

// ---- entry points -----------------------------------------------------------------------------

void TZOReSATExtratoESCPOS::ImprimirExtrato(CFe::TCFe* ACFe) {
    // The base call comes first because the sections take the document from CFe() and not from a
    // parameter.
    TZOReSATExtratoClass::ImprimirExtrato(ACFe);
    Preparar();
    GerarCabecalho(false);
    GerarItens();
    GerarTotais(false);
    GerarPagamentos();
    GerarObsFisco();
    GerarEntrega();
    GerarObsContribuinte(false);
    GerarDadosSAT(false);
    GerarRodape();
    Enviar();
}

// Same as the full receipt without the items; passing true to GerarObsContribuinte drops the note
// that explains the item column.
void TZOReSATExtratoESCPOS::ImprimirExtratoResumido(CFe::TCFe* ACFe) {
    TZOReSATExtratoClass::ImprimirExtratoResumido(ACFe);
    Preparar();
    GerarCabecalho(false);
    GerarTotais(false);
    GerarPagamentos();
    GerarObsFisco();
    GerarEntrega();
    GerarObsContribuinte(true);
    GerarDadosSAT(false);
    GerarRodape();
    Enviar();
}

// The sale's data comes before that of the cancellation. Items, payments and notes are left out,
// and both documents are needed because the sections read from each.
void TZOReSATExtratoESCPOS::ImprimirExtratoCancelamento(CFe::TCFe* ACFe, CFeCanc::TCFeCanc* ACFeCanc) {
    TZOReSATExtratoClass::ImprimirExtratoCancelamento(ACFe, ACFeCanc);
    Preparar();
    GerarCabecalho(true);
    GerarTotais(true);
    GerarDadosSAT(true);
    GerarDadosCancelamento();
    GerarRodape();
    Enviar();
}

namespace {
// The stream versions can't work here, as the output goes to the printer component; they throw at
// once instead of returning with an empty stream.
[[noreturn]] void SemStream() {
    throw EZOReSATErro(QStringLiteral("Este componente de impressão não da suporte a impressão em Stream"));
}
}  // namespace

void TZOReSATExtratoESCPOS::ImprimirExtrato(QIODevice&, CFe::TCFe*) { SemStream(); }
void TZOReSATExtratoESCPOS::ImprimirExtratoResumido(QIODevice&, CFe::TCFe*) { SemStream(); }
void TZOReSATExtratoESCPOS::ImprimirExtratoCancelamento(QIODevice&, CFe::TCFe*, CFeCanc::TCFeCanc*) { SemStream(); }

}  // namespace zunfo
