/*
 * Builds receipts as lines of tagged text for a POS printer: the consumer document, its
 * cancellation or event, a number voiding and a slip holding just a QR code. A print method checks
 * its inputs, calls Preparar, adds its lines through Adicionar and ends with Enviar, which hands
 * the job to the printer. The Montar methods add lines themselves, while the Bloco methods return
 * them, so the same content can fill the full width or half of a page-mode region. Widths follow
 * W() or Metade(), and ModoPaginaPossivel decides whether the side-by-side layouts can be used.
 */
#include "fiscal/layouts/uZOReNFeDANFeESCPOS.h"

#include "fiscal/base/uDFeUtil.h"
#include "fiscal/layouts/uTextoRecibo.h"
#include "fiscal/nfe/ZOReNFe.EnvEvento.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "fiscal/webservices/uDFeRetornos.h"
#include "printing/uZOReEscPosTexto.h"
#include "printing/uZORePosPrinter.h"

#include <cmath>

namespace zunfo {

using namespace TextoRecibo;

namespace {

constexpr auto kDirecao = TZORePosDirecao::dirEsquerdaParaDireita;

// Outside text made plain, one line.
QString S(const QString& t) { return EscPosTexto::Seguro(t); }
// Outside text made plain, its line breaks and the document's break character kept as "\n".
QString SM(const QString& t, const QString& quebra) {
    // The break character is turned into "\n" before the filter runs, as the filter keeps line
    // breaks: with ";" as the character, "a;b" becomes two lines. An empty one must be skipped,
    // since QString::replace with an empty search text would put a break around each letter.
    QString x = t;
    if (!quebra.isEmpty()) x.replace(quebra, QStringLiteral("\n"));
    return EscPosTexto::SeguroMultilinha(x);
}

QString DataHora(const QDateTime& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString(); }

// The width is a minimum: 7 gives "007", while 1234 stays "1234".
QString Tres(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

// The sign is written in the mask and does not come from the value: callers pass amounts above
// zero, with "-,0.00" for a discount and "+,0.00" for a charge.
QString Sinal(double v, const char* mascara) { return FormatarComMascara(v, QString::fromLatin1(mascara)); }

// The parts joined by single blanks, the number only with a street, trimmed.
QString Endereco(const QString& rua, const QString& nro, const QString& cpl, const QString& bairro, const QString& cidade,
                 const QString& uf) {
    QStringList p;
    // Blank parts are left out before joining, so a missing complement leaves no double blank:
    // "Rua A", "10", "", "Centro" gives "Rua A 10 Centro".
    auto add = [&p](const QString& s) {
        if (!s.trimmed().isEmpty()) p << s.trimmed();
    };
    add(rua);
    if (!rua.trimmed().isEmpty()) add(nro);
    add(cpl);
    add(bairro);
    add(cidade);
    add(uf);
    return S(p.join(QLatin1Char(' ')));
}

bool Homologacao(const TNFe& n) { return n.Ide.tpAmb == taHomologacao; }
// A blank protocol number counts as not yet authorized. This drives the contingency notice, the
// copy label and whether the protocol lines appear.
bool SemProtocolo(const TNFe& n) { return n.procNFe.nProt.trimmed().isEmpty(); }

}  // namespace

TZOReNFeDANFeESCPOS::~TZOReNFeDANFeESCPOS() = default;

// ---- driver -----------------------------------------------------------------------------------

void TZOReNFeDANFeESCPOS::Preparar() {
    // The print methods run their own checks before calling this, so a missing document or event
    // stops the job before the printer is activated.
    if (!FPosPrinter) throw Exception(QStringLiteral("Componente PosPrinter não associado"));
    FPosPrinter->Ativar();
    FUltimasLinhas.clear();
}

// Keeps FUltimasLinhas in step with what the current print puts in the printer's buffer. A line
// written straight to the buffer would be missing from that copy.
void TZOReNFeDANFeESCPOS::Adicionar(const QString& linha) {
    FUltimasLinhas << linha;
    FPosPrinter->Buffer().Add(linha);
}

// The content is already in the printer's buffer, so the text argument is empty. Copies are left
// to the printer's call; the lines are not added again for each one.
void TZOReNFeDANFeESCPOS::Enviar(int copias) { FPosPrinter->Imprimir(QString(), false, true, true, copias); }

// Goes with C(): both follow SuportaCondensado, so text wrapped at W() fits the font that C()
// selects. Changing one without the other would wrap lines at the wrong width.
int TZOReNFeDANFeESCPOS::W() const {
    return SuportaCondensado ? FPosPrinter->ColunasFonteCondensada() : FPosPrinter->ColunasFonteNormal();
}

QString TZOReNFeDANFeESCPOS::C() const { return SuportaCondensado ? QStringLiteral("<c>") : QString(); }

// Page mode needs the condensed font, at least 48 columns and a printer that does not list <mp> as
// unsupported. It reads FPosPrinter, so the null check must come first.
bool TZOReNFeDANFeESCPOS::ModoPaginaPossivel() const {
    return SuportaCondensado && FPosPrinter->Colunas() > 47 &&
           !FPosPrinter->TagsNaoSuportadas().contains(QStringLiteral("<mp>"));
}

// An ID of "NFe123" gives "123"; one without the prefix is returned unchanged.
QString TZOReNFeDANFeESCPOS::Chave(const TNFe& n) const {
    QString c = n.infNFe.ID;
    if (c.startsWith(QLatin1String("NFe"))) c = c.mid(3);
    return c;
}

// With FormatarNumeroDocumento on, 1234 prints as "000001234", otherwise as "1234".
QString TZOReNFeDANFeESCPOS::Numero(const TNFe& n) const {
    return FormatarNumeroDocumento ? QStringLiteral("%1").arg(n.Ide.nNF, 9, 10, QLatin1Char('0')) : QString::number(n.Ide.nNF);
}

// ---- receipt ----------------------------------------------------------------------------------

QString TZOReNFeDANFeESCPOS::LinhaLogo() const {
    // The configured logo is embedded only when it passes the bitmap check; if not, the line falls
    // back on the </logo> tag.
    const QString logo = TZOReDFeReport::Logo();
    if (!logo.isEmpty() && TZORePosPrinter::ValidaLogoBmp(logo)) return QStringLiteral("<bmp>") + logo + QStringLiteral("</bmp>");
    return QStringLiteral("</lf></logo>");
}

void TZOReNFeDANFeESCPOS::MontarCabecalhoEmitente(const TNFe& n) {
    const TEmit& e = n.Emit;
    const TenderEmit& end = e.EnderEmit;
    const QString cnpj = FormatarCNPJouCPF(e.CNPJCPF);
    const QString ie = FormatarIE(e.IE, end.UF);
    const QString fone = FormatarFone(end.fone);
    const bool fantasia = !e.xFant.trimmed().isEmpty() && ImprimeNomeFantasia();
    // The side layout is also given up when the logo is ignored, as its left region would then be
    // empty beside the text.
    if (ModoPaginaPossivel() && ImprimeLogoLateral && !FPosPrinter->ConfigLogo().IgnorarLogo) {
        const int m = Metade();
        QString texto = C();
        if (fantasia) texto += QuebrarTexto(QStringLiteral("<n>") + S(e.xFant) + QStringLiteral(" </n>"), m) + QLatin1Char('\n');
        texto += QuebrarTexto(QStringLiteral("<n>") + S(e.xNome) + QStringLiteral("</n>") + QStringLiteral(" CNPJ:") + cnpj +
                                  QStringLiteral(" IE:") + ie,
                              m) +
                 QLatin1Char('\n');
        // Each optional part brings its own separator, so a missing number or complement leaves no
        // stray comma or blank; the trim further down removes the last one.
        QString ender = S(end.xLgr);
        if (!end.nro.trimmed().isEmpty()) ender += QStringLiteral(", ") + S(end.nro);
        ender += QLatin1Char(' ');
        if (!end.xCpl.trimmed().isEmpty()) ender += S(end.xCpl) + QLatin1Char(' ');
        if (!end.xBairro.trimmed().isEmpty()) ender += S(end.xBairro) + QLatin1Char(' ');
        ender += S(end.xMun) + QLatin1Char('-') + S(end.UF) + QLatin1Char(' ');
        if (!fone.isEmpty()) ender += QStringLiteral("<n>") + S(fone) + QStringLiteral("</n>");
        texto += QuebrarTexto(ender.trimmed(), m);
        // A text with three breaks has four lines. Both regions share this height, and the floor
        // of 250 keeps a short text from shrinking the logo's side: a computed 180 becomes 250,
        // while 400 stays.
        const int linhas = int(texto.count(QLatin1Char('\n'))) + 1;
        const int altura = qMax(FPosPrinter->CalcularAlturaTexto(linhas), 250);
        // Opens the page-mode block that the </mp> of the third line closes, so no other line may
        // be added in between. The left region starts at 0 and is 270 wide; the text region starts
        // where it ends, at 270.
        Adicionar(QStringLiteral("</zera><mp>") + FPosPrinter->ConfigurarRegiaoModoPagina(0, 0, altura, 270, kDirecao));
        Adicionar(LinhaLogo());
        Adicionar(FPosPrinter->ConfigurarRegiaoModoPagina(270, 0, altura, 325, kDirecao) + texto + QStringLiteral("</mp>"));
        return;
    }
    // The header is the first thing a document or cancellation print adds, so the reset tag goes
    // here, ahead of all other text.
    Adicionar(QStringLiteral("</zera></ce>") + LinhaLogo());
    if (fantasia) Adicionar(QStringLiteral("</ce>") + C() + QStringLiteral("<n>") + S(e.xFant) + QStringLiteral("</n>"));
    Adicionar(QStringLiteral("</ce>") + C() +
              QuebrarTexto(QStringLiteral("CNPJ: ") + cnpj + QStringLiteral(" <n>") + S(e.xNome) + QStringLiteral("</n>"), W()));
    const QString ender = S(end.xLgr.trimmed()) + QStringLiteral(", ") + S(end.nro.trimmed()) + QLatin1Char(' ') +
                          S(end.xCpl.trimmed()) + QLatin1Char(' ') + S(end.xBairro.trimmed()) + QLatin1Char(' ') +
                          S(end.xMun.trimmed()) + QLatin1Char('-') + S(end.UF.trimmed()) + QLatin1Char(' ') +
                          FormatarCEP(end.CEP);
    Adicionar(C() + QuebrarTexto(ender, W()));
    if (fone.isEmpty())
        Adicionar(QStringLiteral("</ce></fn>") + C() + QStringLiteral("I.E.: ") + ie);
    else
        Adicionar(QStringLiteral("</ce></fn>") + C() +
                  QuebrarTexto(QStringLiteral("Fone:<n>") + S(fone) + QStringLiteral("</n> I.E.:") + ie, W()));
}

// The fill character also picks the layout: a null QChar means the narrow side column, any other
// character the full width, padded with it. The list is empty for a production document issued
// normally or already holding its protocol.
QStringList TZOReNFeDANFeESCPOS::BlocoAvisos(const TNFe& n, QChar preenche) {
    QStringList r;
    const bool semPreenche = preenche.isNull();
    if (Homologacao(n))
        r << QStringLiteral("</ce>") + C() + QStringLiteral("<n>") +
                 QuebrarTexto(QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), semPreenche ? Metade() : W()) +
                 QStringLiteral("</n>");
    // Both conditions are needed: a document issued in contingency loses this notice once its
    // protocol has arrived.
    if (n.Ide.tpEmis != teNormal && SemProtocolo(n)) {
        const QString texto = QStringLiteral("EMITIDA EM CONTINGÊNCIA");
        // This notice is in the normal or expanded font, so it is measured with those widths and
        // not with W(). At full width, 42 columns print it in normal letters and 48 columns in
        // expanded ones.
        const int normal = FPosPrinter->ColunasFonteNormal();
        if (semPreenche)
            r << QStringLiteral("</ce></fn><n>") + QuebrarTexto(texto, normal / 2) + QStringLiteral("</n>");
        else if (normal < 46)
            r << QStringLiteral("</ce></fn><n>") + QuebrarTexto(texto, normal) + QStringLiteral("</n>");
        else
            r << QStringLiteral("</ce></fn><e><n>") + QuebrarTexto(texto, FPosPrinter->ColunasFonteExpandida()) +
                     QStringLiteral("</n></e>");
        // At full width the text has a blank at both ends, which keeps the fill character, "="
        // under the title, from touching the words.
        if (semPreenche)
            r << QStringLiteral("</ce>") + C() + QStringLiteral("<n>Pendente de autorização</n>");
        else
            r << C() + QStringLiteral("<n>") + Centralizar(QStringLiteral(" Pendente de autorização "), W(), preenche) +
                     QStringLiteral("</n>");
    }
    return r;
}

void TZOReNFeDANFeESCPOS::MontarTitulo(const TNFe& n) {
    Adicionar(QStringLiteral("</ce>") + C() + QStringLiteral("<n>") +
              QuebrarTexto(QStringLiteral("Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica"), W()) +
              QStringLiteral("</n>"));
    for (const QString& l : BlocoAvisos(n, QLatin1Char('='))) Adicionar(l);
}

// Each item takes one or two rows, then optional rows for discount, freight and surcharge, then
// its additional text. The heading and the rows use the same width w, so that they line up.
void TZOReNFeDANFeESCPOS::MontarItens(const TNFe& n) {
    const int w = W();
    const QString quebra = CaractereQuebraDeLinha();
    Adicionar(QStringLiteral("</ae>") + C() + Espacejar(QStringLiteral("#|Código|Descrição|Qtde|Un|Valor unit.|Valor total"), w));
    for (int i = 0; i < n.Det.Count(); ++i) {
        const TDetCollectionItem& d = n.Det[i];
        const TProd& p = d.Prod;
        // An item without a number of its own takes its position in the list: the first one
        // becomes "001".
        const QString num = Tres(p.nItem > 0 ? p.nItem : i + 1);
        const QString codigo = S(ManterCodigo(p.cEAN, p.cProd));
        const QStringList descricao = SM(ManterXProd(n, i), quebra).split(QLatin1Char('\n'));
        const QString qtd = FormatarQuantidade(p.qCom.ToDouble(), false);
        const QString un = S(p.uCom.trimmed());
        const QString vun = FormatarValorUnitario(p.vUnCom);
        const QString total = FormatarValor(p.vProd.ToDouble());
        if (ImprimeEmUmaLinha()) {
            const QString antes = num + QLatin1Char(' ') + codigo + QLatin1Char(' ');
            const QString depois = QLatin1Char(' ') + qtd + QLatin1Char(' ') + un + QStringLiteral(" X ") + vun +
                                   QLatin1Char(' ') + total;
            // The description gets what the fixed parts leave: with w at 64, 18 characters before
            // and 26 after, it has 20 and is cut or padded to exactly that. When the fixed parts
            // fill the row, the room is 0 and the description drops out.
            const int vaga = qMax(0, w - int(antes.size()) - int(depois.size()));
            QString linha = antes + descricao.value(0).trimmed().leftJustified(vaga, QLatin1Char(' '), true) + depois;
            // Further description lines are indented by the length of the number and code, so they
            // start under the first one. They are not cut to the room left, and are skipped when
            // there is none.
            if (vaga > 0)
                for (int k = 1; k < descricao.size(); ++k)
                    linha += QLatin1Char('\n') + QString(int(antes.size()), QLatin1Char(' ')) + descricao.at(k).trimmed();
            Adicionar(QStringLiteral("</ae>") + C() + linha);
        } else {
            Adicionar(QStringLiteral("</ae>") + C() + num + QLatin1Char(' ') + codigo + QLatin1Char(' ') +
                      descricao.join(QLatin1Char('\n')));
            // Under 48 columns the fields are spread by their separators. From 48 on, quantity,
            // unit and unit price are padded to 15, 6 and 13, which takes 38 characters with the
            // blanks and the " X ", and leaves 10 of 48 for the total. Padding does not cut, so a
            // longer value pushes the rest to the right.
            const QString segunda = w < 48 ? qtd + QLatin1Char('|') + un + QStringLiteral(" X ") + vun + QLatin1Char('|') + total
                                           : qtd.leftJustified(15) + QLatin1Char(' ') + un.leftJustified(6) +
                                                 QStringLiteral(" X ") + vun.leftJustified(13) + QLatin1Char('|') + total;
            Adicionar(QStringLiteral("</ae>") + C() + Espacejar(segunda, w));
        }
        if (ImprimeDescAcrescItem) {
            const double desconto = CalcularValorDescontoItem(n, i);
            const double frete = p.vFrete.ToDouble();
            // Insurance and other charges share one surcharge row, while freight has its own.
            const double acrescimo = (p.vSeg + p.vOutro).ToDouble();
            // The net value is shown once, on the last adjustment row of the item. With a discount
            // of 2.00 and freight of 5.00, the discount row has only its amount and the freight
            // row also carries the net value. An item without adjustments gets none of these rows.
            const QString liquido = QLatin1Char('|') + FormatarValor(CalcularValorLiquidoItem(n, i));
            if (desconto > 0)
                Adicionar(QStringLiteral("</ae>") + C() +
                          Espacejar(QStringLiteral("Desconto ") + Sinal(desconto, "-,0.00").rightJustified(15) +
                                        (frete <= 0 && acrescimo <= 0 ? liquido : QString()),
                                    w));
            if (frete > 0)
                Adicionar(QStringLiteral("</ae>") + C() +
                          Espacejar(QStringLiteral("Frete ") + Sinal(frete, "+,0.00").rightJustified(15) +
                                        (acrescimo <= 0 ? liquido : QString()),
                                    w));
            if (acrescimo > 0)
                Adicionar(QStringLiteral("</ae>") + C() +
                          Espacejar(QStringLiteral("Acréscimo ") + Sinal(acrescimo, "+,0.00").rightJustified(15) + liquido, w));
        }
        if (ExibeInforAdicProduto() == infSeparadamente && !d.infAdProd.trimmed().isEmpty())
            Adicionar(C() + SM(d.infAdProd.trimmed(), quebra));
    }
}

// The highlighted amount is the one to pay. Without adjustments that is the total itself; with
// them the total is printed plain, the adjustments follow and vNF closes the block in its place.
void TZOReNFeDANFeESCPOS::MontarTotais(const TNFe& n) {
    const int w = W();
    const TICMSTot& t = n.Total.ICMSTot;
    const bool expande = w >= 46;
    // Expanded letters take two columns, so a row of 64 holds 32 of them. Under 46 columns both
    // tags stay empty and the full width is kept; the tags and the width must change together.
    const int larguraExpandida = expande ? w / 2 : w;
    const QString E = expande ? QStringLiteral("<e>") : QString();
    const QString Ef = expande ? QStringLiteral("</e>") : QString();
    // Decides both where the highlight goes and whether the "Valor a Pagar" row exists. For
    // products of 100.00 and freight of 10.00 it is true, so the 100.00 is printed plain. Exempted
    // ICMS counts only when it is set to show as a discount.
    const bool ajustes = t.vDesc > Currency() || (t.vICMSDeson > Currency() && ExibeICMSDesoneradoComoDesconto()) ||
                         (t.vOutro + t.vFrete + t.vSeg) > Currency();
    // When adjustments are also listed per item, the suffix tells these sums from those rows.
    const QString sufixo = ImprimeDescAcrescItem ? QStringLiteral(" total") : QString();
    Adicionar(C() + Espacejar(QStringLiteral("Qtde. total de itens|") + Tres(n.Det.Count()), w));
    const QString valorTotal = QStringLiteral("Valor total R$|") + FormatarValor((t.vProd + n.Total.ISSQNtot.vServ).ToDouble());
    if (ajustes) Adicionar(C() + Espacejar(valorTotal, w));
    else Adicionar(QStringLiteral("</ae>") + C() + E + Espacejar(valorTotal, larguraExpandida) + Ef);
    const double desconto = CalcularValorDescontoTotal(n);
    if (desconto > 0) Adicionar(C() + Espacejar(QStringLiteral("Desconto") + sufixo + QLatin1Char('|') + Sinal(desconto, "-,0.00"), w));
    // Grouped as in the item rows: insurance with other charges, freight apart.
    const double acrescimo = (t.vOutro + t.vSeg).ToDouble();
    if (acrescimo > 0)
        Adicionar(C() + Espacejar(QStringLiteral("Acréscimo") + sufixo + QLatin1Char('|') + Sinal(acrescimo, "+,0.00"), w));
    if (t.vFrete > Currency())
        Adicionar(C() + Espacejar(QStringLiteral("Frete") + sufixo + QLatin1Char('|') + Sinal(t.vFrete.ToDouble(), "+,0.00"), w));
    if (ajustes)
        Adicionar(QStringLiteral("</ae>") + C() + E +
                  Espacejar(QStringLiteral("Valor a Pagar R$|") + FormatarValor(t.vNF.ToDouble()), larguraExpandida) + Ef);
}

void TZOReNFeDANFeESCPOS::MontarPagamentos(const TNFe& n) {
    const int w = W();
    Adicionar(C() + Espacejar(QStringLiteral("FORMA DE PAGAMENTO | VALOR PAGO R$"), w));
    // A "|" separates the columns for Espacejar, so one inside the description is made a blank
    // before the real separator is added.
    for (int i = 0; i < n.pag.Count(); ++i)
        Adicionar(C() + Espacejar(S(ManterDescricaoPagamentos(n.pag[i])).replace(QLatin1Char('|'), QLatin1Char(' ')) +
                                      QLatin1Char('|') + FormatarValor(n.pag[i].vPag.ToDouble()),
                                  w));
    // The change recorded in the document wins; the vTroco property is used when the document has
    // none. If both are zero, no row is printed.
    const Currency troco = n.pag.vTroco > Currency() ? n.pag.vTroco : vTroco;
    if (troco > Currency()) Adicionar(C() + Espacejar(QStringLiteral("Troco R$|") + FormatarValor(troco.ToDouble()), w));
}

void TZOReNFeDANFeESCPOS::MontarConsulta(const TNFe& n) {
    // The address stored in the document comes first. The linked component is asked only when that
    // is blank, and for the document's own state, environment and version.
    QString url = n.infNFeSupl.urlChave.trimmed();
    if (url.isEmpty() && ZOReNFe()) url = ZOReNFe()->GetURLConsultaNFCe(n.Ide.cUF, n.Ide.tpAmb, n.infNFe.Versao);
    Adicionar(QStringLiteral("</ce>") + C() + QStringLiteral("<n>Consulte pela Chave de Acesso em</n>"));
    Adicionar(QStringLiteral("</ce>") + C() + QuebrarTexto(S(url), W()));
    Adicionar(QStringLiteral("</ce>") + C() + QuebrarTexto(FormatarChaveAcesso(Chave(n)), W()));
}

// Returns the lines without adding them, wrapped at the width given, so the caller can place them
// in a side column or on the full row.
QStringList TZOReNFeDANFeESCPOS::BlocoConsumidor(const TNFe& n, int colunas) {
    QStringList r;
    const TDest& d = n.Dest;
    const QString doc = d.CNPJCPF.trimmed();
    // With neither a foreign id nor a CPF or CNPJ, this single line is the whole block: name and
    // address are left out even if filled.
    if (d.idEstrangeiro.trimmed().isEmpty() && doc.isEmpty()) {
        r << C() + QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO");
        return r;
    }
    QString titulo;
    // A foreign id takes precedence over the other document. After that the length decides: 11
    // characters make a CPF, 14 a CNPJ.
    if (!d.idEstrangeiro.trimmed().isEmpty()) titulo = QStringLiteral("CONSUMIDOR - Id. Estrangeiro ") + S(d.idEstrangeiro.trimmed());
    else if (doc.size() < 12) titulo = QStringLiteral("CONSUMIDOR - CPF ") + FormatarCNPJouCPF(doc);
    else titulo = QStringLiteral("CONSUMIDOR - CNPJ ") + FormatarCNPJouCPF(doc);
    r << QStringLiteral("</ce>") + C() + QStringLiteral("<n>") + QuebrarTexto(titulo, colunas) + QStringLiteral("</n> ");
    if (!d.xNome.trimmed().isEmpty()) r << QuebrarTexto(S(d.xNome.trimmed()), colunas);
    const TEnderDest& e = d.EnderDest;
    const QString endereco = Endereco(e.xLgr, e.nro, e.xCpl, e.xBairro, e.xMun, e.UF);
    if (!endereco.isEmpty()) r << C() + QuebrarTexto(endereco, colunas);
    return r;
}

QStringList TZOReNFeDANFeESCPOS::BlocoIdentificacao(const TNFe& n, int colunas, bool lateral) {
    QStringList r;
    // The "|" is a soft break: a new line in the side column, a blank at full width, so the number
    // and the issue date share a row there if they fit. The replacement must come before the
    // wrapping, which then sees the final text.
    auto tratar = [&](QString t) {
        t.replace(QLatin1Char('|'), lateral ? QStringLiteral("\n") : QStringLiteral(" "));
        return QuebrarTexto(t, colunas) + QLatin1Char('\n');
    };
    QString t = QStringLiteral("NFC-e nº ") + Numero(n) + QStringLiteral(" Série ") + Tres(n.Ide.serie) + QLatin1Char('|') +
                DataHora(n.Ide.dEmi) + QStringLiteral("</n>");
    // The copy label is printed only while there is no protocol.
    if (SemProtocolo(n)) t += ViaConsumidor ? QStringLiteral("|Via Consumidor") : QStringLiteral("|Via Empresa");
    r << QStringLiteral("</ce>") + C() + QStringLiteral("<n>") + tratar(t);
    // The protocol lines are left out only for an offline document still waiting for
    // authorization. The authorization date has its own test and appears only when valid.
    if (!(n.Ide.tpEmis == teOffLine && SemProtocolo(n))) {
        r << C() + QStringLiteral("<n>") + tratar(QStringLiteral("Protocolo de Autorização:</n>|") + S(n.procNFe.nProt));
        if (n.procNFe.dhRecbto.isValid())
            r << C() + QStringLiteral("<n>") + tratar(QStringLiteral("Data de Autorização</n>|") + DataHora(n.procNFe.dhRecbto));
    }
    // Goes back to the normal font, so condensed text after this block has to begin with C()
    // again.
    r << QStringLiteral("</fn>");
    return r;
}

// Blank messages add no entry, so they don't take up a line in the side layout, where lines are
// counted to set the height.
QStringList TZOReNFeDANFeESCPOS::MensagensFiscais(const TNFe& n) {
    QStringList r;
    const QString fisco = SM(n.InfAdic.infAdFisco.trimmed(), CaractereQuebraDeLinha());
    if (!fisco.trimmed().isEmpty()) r << C() + fisco;
    const QString msg = S(n.procNFe.xMsg.trimmed());
    if (!msg.isEmpty()) r << C() + msg;
    return r;
}

// Prefers the QR code text stored in the document and has the linked component build it only when
// that is blank.
QString TZOReNFeDANFeESCPOS::TextoQRCode(const TNFe& n) {
    QString qr = n.infNFeSupl.qrCode.trimmed();
    if (qr.isEmpty() && ZOReNFe()) qr = ZOReNFe()->GetURLQRCode(n);
    // The payload goes inside a tag: nothing in it may close or open one.
    return EscPosTexto::Seguro(qr);
}

// Type and error level are fixed, while the module width comes from the printer's settings, so the
// size can be changed without touching this code.
QString TZOReNFeDANFeESCPOS::LinhaQRCode(const TNFe& n) {
    return QStringLiteral("<qrcode_tipo>2</qrcode_tipo><qrcode_error>0</qrcode_error><qrcode_largura>") +
           QString::number(FPosPrinter->ConfigQRCode().LarguraModulo()) + QStringLiteral("</qrcode_largura><qrcode>") +
           TextoQRCode(n) + QStringLiteral("</qrcode>");
}

// Two layouts of the same blocks, in the same order. Side by side, the QR code is on the left and
// the text on the right; otherwise the text goes first at full width and the code follows.
void TZOReNFeDANFeESCPOS::MontarConsumidorEQRCode(const TNFe& n) {
    if (ModoPaginaPossivel() && ImprimeQRCodeLateral) {
        const int m = Metade();
        Adicionar(QStringLiteral(" "));
        QStringList partes;
        // The empty first part leaves one blank line at the top of the text column.
        partes << QString() << BlocoConsumidor(n, m) << BlocoIdentificacao(n, m, true) << MensagensFiscais(n)
               << BlocoAvisos(n, QChar());
        // A part can hold several lines, so the parts are joined and split again to get the true
        // count: three parts, one of them with a break inside, make four lines. Empty lines at the
        // end are then dropped, as they would only add height.
        QStringList linhas;
        for (const QString& p : partes.join(QLatin1Char('\n')).split(QLatin1Char('\n'))) linhas << p;
        while (linhas.size() > 1 && linhas.last().isEmpty()) linhas.removeLast();
        const QString texto = linhas.join(QLatin1Char('\n'));
        const QString qr = TextoQRCode(n);
        const int alturaQR = FPosPrinter->CalcularAlturaQRCodeAlfaNumM(qr);
        // The regions share one height, so the taller of the code and the text sets it; otherwise
        // the other would be cut short.
        const int altura = qMax(alturaQR, FPosPrinter->CalcularAlturaTexto(int(linhas.size())));
        // Centers the code in the 270 of the left side, taking half of alturaQR as its width. For
        // 200 the free space is 170, so the region starts at 85 and is 185 wide. For 600 the space
        // would be negative and is held at 0, so the region starts at the edge.
        const int esquerda = qMax(270 - alturaQR / 2, 0) / 2;
        // The page-mode block opened here ends with the </mp> of the next line added, so the two
        // must stay together.
        Adicionar(QStringLiteral("<mp>") + FPosPrinter->ConfigurarRegiaoModoPagina(esquerda, 0, altura, 270 - esquerda, kDirecao) +
                  LinhaQRCode(n));
        Adicionar(FPosPrinter->ConfigurarRegiaoModoPagina(270, 0, altura, 325, kDirecao) + texto + QStringLiteral("</mp>"));
        return;
    }
    for (const QString& l : BlocoConsumidor(n, W())) Adicionar(l);
    for (const QString& l : BlocoIdentificacao(n, W(), false)) Adicionar(l);
    for (const QString& l : MensagensFiscais(n)) Adicionar(l);
    for (const QString& l : BlocoAvisos(n, QLatin1Char(' '))) Adicionar(l);
    Adicionar(LinhaQRCode(n));
}

void TZOReNFeDANFeESCPOS::MontarObservacoes(const TNFe& n) {
    const QString quebra = CaractereQuebraDeLinha();
    if (ImprimeInfContr())
        for (int i = 0; i < n.InfAdic.obsCont.Count(); ++i)
            Adicionar(C() + SM(n.InfAdic.obsCont[i].xCampo.trimmed() + QStringLiteral(": ") + n.InfAdic.obsCont[i].xTexto.trimmed(),
                               quebra));
    if (!n.InfAdic.infCpl.trimmed().isEmpty()) Adicionar(C() + SM(n.InfAdic.infCpl, quebra));
    const TEntrega& e = n.Entrega;
    // The street decides whether there is a delivery block: without it the name and the rest of
    // the address are not printed.
    if (!e.xLgr.trimmed().isEmpty()) {
        Adicionar(C() + QStringLiteral("INFORMAÇÕES SOBRE A ENTREGA"));
        if (!e.xNome.trimmed().isEmpty()) Adicionar(QuebrarTexto(S(e.xNome.trimmed()), W()));
        const QString endereco = Endereco(e.xLgr, e.nro, e.xCpl, e.xBairro, e.xMun, e.UF);
        if (!endereco.isEmpty()) Adicionar(C() + QuebrarTexto(endereco, W()));
    }
}

// The split by level uses the vTrib properties, set outside the document, and needs a sum above
// zero: 3.00, 2.00 and 1.00 print a total of 6.00 and the three parts. With a zero sum the
// separate mode falls back on the document's vTotTrib, and if that is zero too nothing is printed.
void TZOReNFeDANFeESCPOS::MontarTributos(const TNFe& n) {
    if (ImprimeTributos() == trbNenhum) return;
    const Currency soma = vTribFed + vTribEst + vTribMun;
    if (ImprimeTributos() == trbSeparadamente && soma > Currency()) {
        Adicionar(C() + QuebrarTexto(QStringLiteral("Tributos Incidentes Lei Federal 12.741/12 - Total R$ %1 Federal R$ %2 "
                                                    "Estadual R$ %3 Municipal R$ %4")
                                         .arg(FormatarValor(soma.ToDouble()), FormatarValor(vTribFed.ToDouble()),
                                              FormatarValor(vTribEst.ToDouble()), FormatarValor(vTribMun.ToDouble())),
                                     W()));
    } else if (n.Total.ICMSTot.vTotTrib > Currency()) {
        Adicionar(C() + QuebrarTexto(QStringLiteral("Tributos Totais Incidentes(Lei Federal 12.741/12): R$ %1")
                                         .arg(FormatarValor(n.Total.ICMSTot.vTotTrib.ToDouble())),
                                     W()));
    }
}

// Has to be the last block, since it ends with the paper cut, or with a line feed on printers set
// not to cut.
void TZOReNFeDANFeESCPOS::MontarRodape() {
    if (!Sistema().isEmpty()) Adicionar(QStringLiteral("</ce>") + C() + QuebrarTexto(S(Sistema()), W()));
    if (!Site().isEmpty()) Adicionar(QStringLiteral("</ce>") + C() + QuebrarTexto(S(Site()), W()));
    Adicionar(FPosPrinter->CortaPapel() ? QStringLiteral("</corte>") : QStringLiteral("</pular_linhas>"));
}

void TZOReNFeDANFeESCPOS::ImprimirDANFE(TNFe* ANFe) {
    // Tested before anything else, so a cancelled document takes the other route, which also
    // demands an event.
    if (Cancelada) {
        ImprimirDANFECancelado(ANFe);
        return;
    }
    if (!FPosPrinter) throw Exception(QStringLiteral("Componente PosPrinter não associado"));
    TNFe* n = DocumentoOuPrimeiro(ANFe);
    if (!n) throw EZOReNFeException(QStringLiteral("XML da NFe não informado, obrigatório para o modelo ESCPOS"));
    Preparar();
    // From here on the calls follow the order on paper. The header must stay first because it
    // carries the printer reset.
    MontarCabecalhoEmitente(*n);
    MontarTitulo(*n);
    if (ImprimeItens) MontarItens(*n);
    MontarTotais(*n);
    MontarPagamentos(*n);
    MontarConsulta(*n);
    MontarConsumidorEQRCode(*n);
    MontarObservacoes(*n);
    MontarTributos(*n);
    MontarRodape();
    Enviar(NumCopias());
}

void TZOReNFeDANFeESCPOS::ImprimirDANFEResumido(TNFe* ANFe) {
    // The summary is the full print with ImprimeItens held at false while the lambda runs; totals
    // and payments still appear. With Cancelada set, it too ends in the cancellation print.
    ComValor(ImprimeItens, false, [&] { ImprimirDANFE(ANFe); });
}

// ---- event and voiding prints -----------------------------------------------------------------

void TZOReNFeDANFeESCPOS::ImprimirEVENTO(TNFe* ANFe) { ImprimirDANFECancelado(ANFe); }

// Serves both event prints and documents marked Cancelada. It needs the document and EventoNFe,
// and checks them before the printer is activated.
void TZOReNFeDANFeESCPOS::ImprimirDANFECancelado(TNFe* ANFe) {
    if (!FPosPrinter) throw Exception(QStringLiteral("Componente PosPrinter não associado"));
    TNFe* n = DocumentoOuPrimeiro(ANFe);
    if (!n) throw EZOReNFeException(QStringLiteral("XML da NFe não informado, obrigatório para o modelo ESCPOS"));
    if (!EventoNFe) throw EZOReNFeException(QStringLiteral("Arquivo de Evento não informado!"));
    Preparar();
    MontarCabecalhoEmitente(*n);
    // Only the first event of the list is printed. With an empty list ev is null: the event
    // section is skipped, while the header, consumer, QR code and protocol still come out.
    const TInfEventoCollectionItem* ev = EventoNFe->Evento.Count() > 0 ? &EventoNFe->Evento[0] : nullptr;
    if (ev) {
        Adicionar(QStringLiteral("</fn></ce><n>Nota Fiscal para Consumidor Final</n>"));
        Adicionar(QStringLiteral("Número: ") + Numero(*n) + QStringLiteral(" Série: ") + Tres(n->Ide.serie));
        Adicionar(QStringLiteral("Emissão: ") + DataHora(n->Ide.dEmi) + QStringLiteral("</n>"));
        if (n->Total.ICMSTot.vNF > Currency())
            Adicionar(QStringLiteral("Valor Documento: R$ ") + FormatarValor(n->Total.ICMSTot.vNF.ToDouble()) + QStringLiteral("</n>"));
        Adicionar(QStringLiteral(" "));
        Adicionar(C() + QStringLiteral("CHAVE ACESSO"));
        Adicionar(FormatarChaveAcesso(Chave(*n)));
        Adicionar(QStringLiteral("</linha_simples>"));
        Adicionar(QStringLiteral("</fn><n>EVENTO</n>"));
        const TInfEvento& i = ev->InfEvento;
        const TRetInfEvento& ret = ev->RetInfEvento;
        // Labels are padded to 11 characters so the values line up; the longest, such as
        // "Protocolo:", has 10 and keeps one blank.
        auto campo = [this](const QString& rotulo, const QString& valor) {
            Adicionar(QStringLiteral("</fn></ae>") + rotulo.leftJustified(11) + valor);
        };
        campo(QStringLiteral("Evento:"), TInfEvento::DescricaoTipoEvento(i.tpEvento));
        campo(QStringLiteral("Descrição:"), S(i.DescEvento()));
        campo(QStringLiteral("Orgão:"), QString::number(i.cOrgao()));
        // The environment, like the status and protocol below, comes from the reply to the event
        // and not from the request. Anything other than production is printed as having no fiscal
        // value.
        campo(QStringLiteral("Ambiente:"), ret.tpAmb == taProducao ? QStringLiteral("PRODUCAO")
                                                                    : QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL"));
        campo(QStringLiteral("Emissão:"), DataHora(i.dhEvento));
        campo(QStringLiteral("Sequencia:"), QString::number(i.nSeqEvento));
        campo(QStringLiteral("Versão:"), S(i.versaoEvento));
        campo(QStringLiteral("Status:"), S(ret.xMotivo));
        campo(QStringLiteral("Protocolo:"), S(ret.nProt));
        campo(QStringLiteral("Registro:"), DataHora(ret.dhRegEvento));
        Adicionar(QStringLiteral("</linha_simples>"));
    }
    for (const QString& l : BlocoConsumidor(*n, W())) Adicionar(l);
    // A justification wins over a correction text, so at most one of the two sections is printed.
    if (ev && !ev->InfEvento.detEvento.xJust.trimmed().isEmpty()) {
        Adicionar(QStringLiteral("</linha_simples>"));
        Adicionar(QStringLiteral("</fn></ce><n>JUSTIFICATIVA</n>"));
        Adicionar(QStringLiteral("</fn></ae>") + S(ev->InfEvento.detEvento.xJust));
    } else if (ev && !ev->InfEvento.detEvento.xCorrecao.trimmed().isEmpty()) {
        Adicionar(QStringLiteral("</linha_simples>"));
        Adicionar(QStringLiteral("</fn></ce><n>CORREÇÃO</n>"));
        Adicionar(QStringLiteral("</fn></ae>") + S(ev->InfEvento.detEvento.xCorrecao));
    }
    Adicionar(QStringLiteral("</fn></linha_simples>"));
    Adicionar(QStringLiteral("</ce>Consulta via leitor de QR Code"));
    Adicionar(LinhaQRCode(*n));
    Adicionar(C() + QStringLiteral("Protocolo de Autorização"));
    Adicionar(C() + S(n->procNFe.nProt) + QLatin1Char(' ') + DataHora(n->procNFe.dhRecbto) + QStringLiteral("</fn>"));
    Adicionar(QStringLiteral("</linha_simples>"));
    MontarRodape();
    Enviar(NumCopias());
}

void TZOReNFeDANFeESCPOS::ImprimirINUTILIZACAO(TNFe* ANFe) {
    if (!FPosPrinter) throw Exception(QStringLiteral("Componente PosPrinter não associado"));
    TNFe* n = DocumentoOuPrimeiro(ANFe);
    // Only the voiding data is required here. The document may be missing, and n is tested further
    // down before the issuer's header is added.
    if (!InutNFe) throw EZOReNFeException(QStringLiteral("Objeto de inutilização não atribuído."));
    Preparar();
    const TRetInutNFe& r = *InutNFe;
    // Reset first: the printer's code page is set before the first accented letter (the
    // driver leaves its start-up commands out of a job that resets further down).
    Adicionar(QStringLiteral("</zera></ce>") + C() + QStringLiteral("<n>") +
              QuebrarTexto(QStringLiteral("INUTILIZAÇÃO DE NUMERAÇÃO DA NF-E"), W()) + QStringLiteral("</n>"));
    Adicionar(QStringLiteral("</ae> Não possui valor fiscal, simples representação do fato indicado abaixo."));
    Adicionar(QStringLiteral("CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA"));
    Adicionar(QStringLiteral("</linha_simples>"));
    if (n) {
        MontarCabecalhoEmitente(*n);
        Adicionar(QStringLiteral("</linha_simples>"));
    }
    Adicionar(QStringLiteral("</fn></ce><n>INUTILIZAÇÃO</n>"));
    // Same idea as in the event print, with 18 characters: the longest label, "NUM. INUTILIZADA:",
    // has 17.
    auto campo = [this](const QString& rotulo, const QString& valor) {
        Adicionar(QStringLiteral("</fn></ae>") + rotulo.leftJustified(18) + valor);
    };
    campo(QStringLiteral("ÓRGÃO:"), QString::number(r.cUF));
    campo(QStringLiteral("AMBIENTE:"), r.tpAmb == taProducao ? QStringLiteral("PRODUÇÃO") : QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL"));
    campo(QStringLiteral("ANO:"), QString::number(r.ano));
    campo(QStringLiteral("MODELO:"), QString::number(r.Modelo));
    campo(QStringLiteral("SERIE:"), QString::number(r.Serie));
    // Always written as a range: numbers 10 to 12 give "10 a 12", and a single number gives "10 a
    // 10".
    campo(QStringLiteral("NUM. INUTILIZADA:"), QString::number(r.nNFIni) + QStringLiteral(" a ") + QString::number(r.nNFFin));
    campo(QStringLiteral("STATUS:"), QString::number(r.cStat) + QStringLiteral(" - ") + S(r.xMotivo));
    campo(QStringLiteral("NÚM. PROTOCOLO:"), S(r.nProt) + QLatin1Char(' ') + DataHora(r.dhRecbto));
    Adicionar(QStringLiteral("</linha_simples>"));
    if (!r.xJust.trimmed().isEmpty()) {
        Adicionar(QStringLiteral("</fn></ce><n>JUSTIFICATIVA</n>"));
        Adicionar(QStringLiteral("</fn></ae>") + S(r.xJust));
        Adicionar(QStringLiteral("</linha_simples>"));
    }
    MontarRodape();
    Enviar(NumCopias());
}

// Prints from its arguments alone: the document parameter has no name and takes no part. It adds
// its own cut instead of calling MontarRodape, so the system and site lines don't appear, and it
// sends one copy whatever NumCopias() says.
void TZOReNFeDANFeESCPOS::ImprimirCupomVerde(const QString& QRCode, const QString& MsgRodape, TNFe*) {
    if (!FPosPrinter) throw Exception(QStringLiteral("Componente PosPrinter não associado"));
    Preparar();
    // The reset opens the job here because no header is printed. The code text is filtered since
    // it sits inside a tag.
    Adicionar(QStringLiteral("</zera></ce><qrcode_tipo>2</qrcode_tipo><qrcode_error>0</qrcode_error><qrcode_largura>") +
              QString::number(FPosPrinter->ConfigQRCode().LarguraModulo()) + QStringLiteral("</qrcode_largura><qrcode>") +
              EscPosTexto::Seguro(QRCode) + QStringLiteral("</qrcode>"));
    if (!MsgRodape.trimmed().isEmpty()) Adicionar(QStringLiteral("</ce>") + C() + QuebrarTexto(S(MsgRodape), W()));
    Adicionar(FPosPrinter->CortaPapel() ? QStringLiteral("</corte>") : QStringLiteral("</pular_linhas>"));
    Enviar(1);
}

}  // namespace zunfo
