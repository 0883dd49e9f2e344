/*
 * Prints the NFC-e consumer receipt, or its cancellation form, by filling an XML report template
 * and sending it to a printer, a PDF file or a stream. The public print methods differ only in the
 * flags they hand to Executar, which picks the document or documents and calls Gerar for each.
 * Gerar has MontarRelatorio build the report, then prepares it and delivers it. MontarRelatorio
 * replaces the "@...@" marks in the template text before loading it, and only then sets variables,
 * data sets and band visibility. Most texts go through Variavel, which also hides the template
 * object of a blank value, so leaving a value empty is how a line is dropped. Item lines are
 * composed to measured pixel widths, so font and widths have to agree with the template.
 */
#include "fiscal/layouts/uZOReNFeDANFCeFortes.h"

#include "core/Exceptions.h"
#include "core/uPaths.h"
#include "fiscal/base/uDFeUtil.h"
#include "fiscal/layouts/uTextoRecibo.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "platform/report/uRelatorio.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QIODevice>
#include <QRegularExpression>

// Q_INIT_RESOURCE declares an external function and cannot be used inside a namespace, hence this
// wrapper at global scope. The call keeps the embedded templates reachable when the resource is
// linked from a static library.
static void IniciarModelosNFCe() { Q_INIT_RESOURCE(relatorios_nfce); }

namespace zunfo {

using namespace TextoRecibo;
using Relatorio::TRelatorio;
using Relatorio::TTabela;

namespace {

// Pixels here are 1/96 inch, about 3.78 per millimetre, so the 72 mm line is about 272.13 pixels
// wide.
constexpr double kPxPorMm = 96.0 / 25.4;
constexpr double kLarguraMm = 72.0;  // the printable width of the 80 mm templates
// Texts laid out by screen metrics print a little wider in the PDF and on paper (finer
// resolution, no hinting); the spread texts keep that much room.
constexpr double kFolgaMedida = 0.94;

// QString::number writes a decimal point whatever the system locale, so the numbers put into the
// template do not change form with the station's regional settings.
QString Mm(double v) { return QString::number(v, 'f', 2); }
QString Px(double px) { return Mm(px / kPxPorMm); }

// An invalid date gives an empty text rather than a false date.
QString DataHora(const QDateTime& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString(); }
// Pads to at least three digits: 7 becomes "007", while 1234 stays whole.
QString Tres(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

QString Juntar(const QStringList& partes, const QString& sep = QStringLiteral(" ")) {
    QStringList r;
    for (const QString& p : partes)
        if (!p.trimmed().isEmpty()) r << p.trimmed();
    return r.join(sep);
}

// The issuer's address line: each part only when not empty.
QString EnderecoEmitente(const TNFe& n) {
    // Each separator belongs to the part after it, so a missing part takes its separator along. A
    // postal code of 0 is formatted as empty and so drops out the same way.
    const TenderEmit& e = n.Emit.EnderEmit;
    QString r = e.xLgr.trimmed();
    auto parte = [&r](const QString& prefixo, const QString& valor) {
        if (!valor.trimmed().isEmpty()) r += prefixo + valor.trimmed();
    };
    parte(QStringLiteral(", "), e.nro);
    parte(QStringLiteral(" "), e.xCpl);
    parte(QStringLiteral(" "), e.xBairro);
    parte(QStringLiteral(" - "), e.xMun);
    parte(QStringLiteral(" - "), e.UF);
    parte(QStringLiteral(" "), FormatarCEP(e.CEP));
    parte(QStringLiteral(" Fone: "), FormatarFone(e.fone));
    parte(QStringLiteral(" I.E.: "), FormatarIE(n.Emit.IE, e.UF));
    return r;
}


}  // namespace

// The image is encoded in memory because the report takes its picture variables as bytes, not as
// QImage.
QByteArray TDFeReportFortes::BytesPng(const QImage& img) {
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return b;
}

QByteArray TDFeReportFortes::BytesModelo(const QString& nome) {
    IniciarModelosNFCe();
    // A template in the program's Relatorios folder takes precedence over the embedded one of the
    // same name, so a station can have its own layout. If that file is absent or cannot be opened,
    // the embedded copy is used, and only when that fails too is the exception thrown.
    QFile local(Paths::InProgramFolder(QStringLiteral("Relatorios/") + nome));
    if (local.exists() && local.open(QIODevice::ReadOnly)) return local.readAll();
    QFile recurso(QStringLiteral(":/relatorios/") + nome);
    if (!recurso.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("Modelo de relatório não encontrado: ") + nome);
    return recurso.readAll();
}

// ---- TDFeReportFortes -------------------------------------------------------------------------

void TDFeReportFortes::AjustarReport(TRelatorio&, TZOReDFeReport&) {
    // Our engine takes the printer and copies with each print (see Imprimir); nothing to set.
}

bool TDFeReportFortes::CarregarLogo(QImage& ALogoImage, const QString& ALogo) {
    // The output is cleared first, so a false return never leaves the picture of an earlier call
    // in it.
    ALogoImage = QImage();
    if (ALogo.trimmed().isEmpty()) return false;
    // ALogo is either the path of a file or the image itself, held in the string with one
    // character per byte; toLatin1 turns it back into those bytes.
    if (QFileInfo(ALogo).isFile()) ALogoImage.load(ALogo);
    else ALogoImage.loadFromData(ALogo.toLatin1());
    if (ALogoImage.isNull()) {
        ALogoImage = QImage();
        return false;
    }
    return true;
}

double TDFeReportFortes::LarguraTexto(const QString& ATexto, const QFont& AFonte) {
    // The 1x1 image only supplies a resolution: 96 dots per inch, whatever the screen's scaling.
    // The widths therefore share a unit with kPxPorMm. For a text of several lines the widest line
    // counts.
    QImage superficie(1, 1, QImage::Format_Mono);
    superficie.setDotsPerMeterX(int(96 / 0.0254));
    superficie.setDotsPerMeterY(int(96 / 0.0254));
    const QFontMetricsF fm(AFonte, &superficie);
    double maior = 0;
    for (const QString& linha : ATexto.split(QLatin1Char('\n'))) maior = qMax(maior, fm.horizontalAdvance(linha));
    return maior;
}

int TDFeReportFortes::DiminuirFonteSeNecessario(const QString& ATexto, const QFont& AFonte, double ALargura,
                                                int TamanhoMinimo) {
    const int minimo = qMax(1, TamanhoMinimo);
    QFont f = AFonte;
    // The starting size is never below the minimum. This also covers a font sized in pixels, whose
    // point size reads as -1.
    const int atual = qMax(minimo, int(std::lround(AFonte.pointSizeF())));
    auto cabe = [&](int tamanho) {
        f.setPointSize(tamanho);
        return LarguraTexto(ATexto, f) <= ALargura;
    };
    if (cabe(atual)) return atual;
    // The largest size that fits, by halving the range (width grows with the size).
    int baixo = minimo, alto = atual - 1;
    // Stays at the minimum when no size fits, so the caller may get a size at which the text is
    // still too wide.
    int melhor = minimo;
    while (baixo <= alto) {
        const int meio = (baixo + alto) / 2;
        if (cabe(meio)) {
            melhor = meio;
            baixo = meio + 1;
        } else {
            alto = meio - 1;
        }
    }
    return melhor;
}

// Finds the largest column count at which the spread text stays strictly narrower than AWidth,
// then spreads it once more with that count. With a fixed-pitch glyph of 7 pixels and a width of
// 100, 14 columns (98 pixels) are taken and 15 (105) refused. Few columns cut the text instead of
// spreading it, and a width of zero or less gives an empty text.
QString TDFeReportFortes::EspacejarTextoGrafico(const QString& AText, double AWidth, const QFont& AFonte) {
    auto largura = [&](int n) { return LarguraTexto(Espacejar(AText, n), AFonte); };
    int baixo = 0, alto = qMax(1, int(AWidth));  // no glyph is narrower than a pixel
    int melhor = 0;
    while (baixo <= alto) {
        const int meio = (baixo + alto) / 2;
        if (largura(meio) < AWidth) {
            melhor = meio;
            baixo = meio + 1;
        } else {
            alto = meio - 1;
        }
    }
    return Espacejar(AText, melhor);
}

// ---- layout -----------------------------------------------------------------------------------

TZOReNFeDANFCeFortes::TZOReNFeDANFCeFortes() : FonteLinhaItem(QStringLiteral("Lucida Console")) {
    // The font is both measured with and written into the template, so changing it here moves the
    // item columns too.
    FonteLinhaItem.setPointSize(7);
    SetMargemEsquerda(1);
    SetMargemSuperior(2);
    SetMargemDireita(1);
    SetMargemInferior(20);
}

// One viewer shared by all layouts of the program. While none is assigned it is empty, and Gerar
// then prints directly even with the preview switched on. Being a local static, it exists from the
// first call on, whatever the order in which other globals are set up.
std::function<void(TRelatorio&)>& TZOReNFeDANFCeFortes::Visualizador() {
    static std::function<void(TRelatorio&)> v;
    return v;
}

QString TZOReNFeDANFCeFortes::Chave(const TNFe& n) const {
    QString c = n.infNFe.ID;
    // The document's ID is the access key behind the prefix "NFe"; the printed key and the file
    // name need it bare.
    if (c.startsWith(QLatin1String("NFe"))) c = c.mid(3);
    return c;
}

QString TZOReNFeDANFCeFortes::TextoQRCode(const TNFe& n) {
    QString qr = n.infNFeSupl.qrCode.trimmed();
    // The text stored in the document wins. The engine is asked only when there is none, and
    // without an engine the result is empty.
    if (qr.isEmpty() && ZOReNFe()) qr = ZOReNFe()->GetURLQRCode(n);
    return qr;
}

// The order matters: marks are replaced in the template text, the names of the hideable objects
// are collected from it, the report is loaded, and only then are values set, since Variavel needs
// both the loaded report and the names.
std::unique_ptr<TRelatorio> TZOReNFeDANFCeFortes::MontarRelatorio(const TNFe& n, bool ACancelamento, bool AResumido) {
    QImage logo;
    const bool temLogo = !ACancelamento && TDFeReportFortes::CarregarLogo(logo, TZOReDFeReport::Logo());
    double logoW = TamanhoLogoWidth / kPxPorMm, logoH = TamanhoLogoHeight / kPxPorMm;
    if (temLogo && ExpandeLogoMarca()) {
        // The width is capped at the 72 mm line and the height shrinks in the same ratio. A logo
        // of 400 x 200 pixels measures 105.83 x 52.92 mm and prints as 72 x 36 mm. A smaller logo
        // keeps its natural size.
        logoW = qMin(kLarguraMm, logo.width() / kPxPorMm);
        logoH = logo.height() / kPxPorMm * (logoW / (logo.width() / kPxPorMm));
    }
    QString modelo = QString::fromUtf8(TDFeReportFortes::BytesModelo(ACancelamento ? QStringLiteral("NFCeCancelamento.xml") : QStringLiteral("NFCeVenda.xml")));
    // The four margins fill a single mark, in the order left, top, right, bottom.
    modelo.replace(QStringLiteral("@MARGENS@"), Mm(MargemEsquerda()) + QLatin1Char(' ') + Mm(MargemSuperior()) + QLatin1Char(' ') +
                                                     Mm(MargemDireita()) + QLatin1Char(' ') + Mm(MargemInferior()));
    // The 0.1 mm floor keeps a logo size of zero from giving the template an object without
    // extent.
    modelo.replace(QStringLiteral("@LOGOALTURA@"), Mm(qMax(0.1, logoH)));
    modelo.replace(QStringLiteral("@LOGOLARGURA@"), Mm(qMax(0.1, logoW)));
    modelo.replace(QStringLiteral("@LOGOX@"), Mm(qMax(0.0, (kLarguraMm - logoW) / 2)));
    // The text beside the logo starts 1 mm after it and keeps at least 10 mm: a 30 mm logo gives
    // position 31 and width 41, a 72 mm logo gives 62 and 10.
    modelo.replace(QStringLiteral("@TEXTOX@"), Mm(qMin(logoW + 1, kLarguraMm - 10)));
    modelo.replace(QStringLiteral("@TEXTOLARGURA@"), Mm(kLarguraMm - qMin(logoW + 1, kLarguraMm - 10)));
    // The family the font resolves to here, so the texts are drawn in the font they were measured in.
    modelo.replace(QStringLiteral("@FONTEITEM@"), QFontInfo(FonteLinhaItem).family().toHtmlEscaped());
    // A font sized in pixels has no point size (-1), so 7 is used in its place.
    modelo.replace(QStringLiteral("@TAMANHOITEM@"), Mm(FonteLinhaItem.pointSizeF() > 0 ? FonteLinhaItem.pointSizeF() : 7));
    modelo.replace(QStringLiteral("@ESPACOFINAL@"), Px(qMax(1, EspacoFinal)));
    // The footer is 44 mm plus the closing space, which is given in pixels: 38 pixels add 10.05 mm
    // and make 54.05.
    modelo.replace(QStringLiteral("@RODAPEALTURA@"), Mm(44 + qMax(1, EspacoFinal) / kPxPorMm));
    // The names are read again for each report because the sale and cancellation templates, or a
    // station's own, may hold different "t_" objects. Only lower-case letters and underscores
    // match, so an object with a digit in its name would not be hidden automatically.
    FOcultaveis.clear();
    static const QRegularExpression nomes(QStringLiteral("nome=\"(t_[a-z_]+)\""));
    for (auto it = nomes.globalMatch(modelo); it.hasNext();) FOcultaveis << it.next().captured(1);
    auto r = std::make_unique<TRelatorio>();
    r->CarregarBytes(modelo.toUtf8(), ACancelamento ? QStringLiteral("NFCeCancelamento.xml") : QStringLiteral("NFCeVenda.xml"));
    r->SetDados(QStringLiteral("um"), TTabela{{QStringLiteral("x")}, {{1}}});
    // An image variable always holds a picture; the bands that show it are hidden without one.
    r->SetVariavel(QStringLiteral("logo"), TDFeReportFortes::BytesPng(temLogo ? logo : QImage(1, 1, QImage::Format_Mono)));
    if (ACancelamento) PreencherCancelamento(*r, n);
    else {
        // The short receipt hides the item band; switching ImprimeItens off has the same effect on
        // a full one.
        PreencherVenda(*r, n, AResumido || !ImprimeItens);
        const bool lateral = temLogo && ImprimeLogoLateral;
        // Exactly one of the two issuer bands shows. The logo has a band of its own only when it
        // is not printed beside the issuer's data.
        r->SetVisivel(QStringLiteral("bLogo"), temLogo && !lateral);
        r->SetVisivel(QStringLiteral("bEmitenteLateral"), lateral);
        r->SetVisivel(QStringLiteral("bEmitente"), !lateral);
    }
    return r;
}

// The variable "troco_valor" drives the object "t_troco_valor": a blank value hides it, any other
// shows it. A name without such an object in the template is merely set, so templates may leave
// objects out.
void TZOReNFeDANFCeFortes::Variavel(TRelatorio& r, const QString& nome, const QString& valor) {
    r.SetVariavel(nome, valor);
    const QString objeto = QStringLiteral("t_") + nome;
    if (FOcultaveis.contains(objeto)) r.SetVisivel(objeto, !valor.trimmed().isEmpty());
}

// The item rows are built even when `curto` is set; only their band is hidden, so the count and
// totals do not depend on it.
void TZOReNFeDANFCeFortes::PreencherVenda(TRelatorio& r, const TNFe& n, bool curto) {
    const QString quebra = CaractereQuebraDeLinha();
    auto multilinha = [&quebra](QString t) { return t.replace(quebra, QStringLiteral("\n")); };
    const TEmit& e = n.Emit;
    const bool semProtocolo = n.procNFe.nProt.trimmed().isEmpty();
    const bool homologacao = n.Ide.tpAmb == taHomologacao;
    // Once a protocol exists the document is authorised, so a note issued in contingency no longer
    // carries the pending notice.
    const bool contingencia = n.Ide.tpEmis != teNormal && semProtocolo;
    Variavel(r, QStringLiteral("fantasia"), ImprimeNomeFantasia() ? e.xFant.trimmed() : QString());
    Variavel(r, QStringLiteral("empresa"), QStringLiteral("CNPJ: ") + FormatarCNPJouCPF(e.CNPJCPF) + QLatin1Char(' ') + e.xNome);
    Variavel(r, QStringLiteral("endereco"), EnderecoEmitente(n));

    QStringList aviso;
    if (homologacao) aviso << QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO") << QStringLiteral("SEM VALOR FISCAL");
    if (contingencia) aviso << QStringLiteral("EMITIDA EM CONTINGÊNCIA") << QStringLiteral("Pendente de Autorização");
    Variavel(r, QStringLiteral("aviso"), aviso.join(QLatin1Char('\n')));

    // Items.
    const double larguraItem = kLarguraMm * kPxPorMm;
    const double larguraQtd = 56 * kPxPorMm;
    // The legend is measured in bold, as bold glyphs of some fonts are wider and the line could
    // otherwise overrun. Its room is (272.13 - 10) * 0.94, about 246.4 pixels.
    QFont negrito = FonteLinhaItem;
    negrito.setBold(true);
    Variavel(r, QStringLiteral("legenda"),
             TDFeReportFortes::EspacejarTextoGrafico(QStringLiteral("#|Cód|Descrição|Qtd|Un|Vl Unit.|Vl Total"),
                                                     (larguraItem - 10) * kFolgaMedida, negrito));
    TTabela itens{{QStringLiteral("descricao"), QStringLiteral("quantidade"), QStringLiteral("total")}, {}};
    for (int i = 0; i < n.Det.Count(); ++i) {
        const TProd& p = n.Det[i].Prod;
        // The item's own number is used when it has one, else its position counted from 1.
        const QString num = Tres(p.nItem > 0 ? p.nItem : i + 1);
        const QString codigo = ManterCodigo(p.cEAN, p.cProd);
        const QString qtd = FormatarQuantidade(p.qCom.ToDouble(), false);
        const QString un = p.uCom.trimmed();
        const QString vun = FormatarValorUnitario(p.vUnCom);
        const QString total = FormatarValor(p.vProd.ToDouble());
        const QString descricao = p.xProd.trimmed();
        QString memo, quantidade, memoTotal;
        // The description slot: the first length from 10 on at which the whole line reaches the
        // memo's width less 40 pixels (found by halving).
        auto slot = [&](const QString& antes, const QString& depois) {
            const double alvo = larguraItem - 40;
            if (alvo <= 0) return antes + depois;
            // The description is padded or cut to k characters, so what follows it starts in the
            // same place on each line. With 5-pixel glyphs, 20 characters before and 15 after, the
            // target of 232.13 pixels is reached at 47 characters, so k is 12. If even 400 falls
            // short, 400 is used.
            auto linha = [&](int k) { return antes + descricao.leftJustified(k, QLatin1Char(' '), true) + depois; };
            int baixo = 10, alto = 400, achado = -1;
            while (baixo <= alto) {
                const int meio = (baixo + alto) / 2;
                if (TDFeReportFortes::LarguraTexto(linha(meio), FonteLinhaItem) >= alvo) {
                    achado = meio;
                    alto = meio - 1;
                } else {
                    baixo = meio + 1;
                }
            }
            return linha(achado < 0 ? 400 : achado);
        };
        // There are three forms. One line holds everything in the memo; two lines keep a one-line
        // description with quantity and total in their own fields; the remaining form lets the
        // description run on and is the only one that adds the product's extra information.
        if (ImprimeEmUmaLinha()) {
            memo = slot(num + QLatin1Char(' ') + codigo + QLatin1Char(' '),
                        QLatin1Char(' ') + qtd + QLatin1Char(' ') + un + QStringLiteral(" X ") + vun + QLatin1Char(' ') + total);
        } else {
            if (ImprimeEmDuasLinhas()) memo = slot(num + QLatin1Char(' ') + codigo + QLatin1Char(' '), QString());
            else {
                memo = num + QLatin1Char(' ') + codigo + QLatin1Char(' ') + descricao;
                const QString adicional = ManterinfAdProd(n, i);
                if (!adicional.trimmed().isEmpty()) memo += multilinha(adicional).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            }
            // The bars at both ends make empty outer parts, so blanks also go before the quantity
            // and after the unit price instead of pushing them to the edges.
            quantidade = TDFeReportFortes::EspacejarTextoGrafico(
                QStringLiteral("| ") + qtd + QLatin1Char('|') + un + QStringLiteral(" X ") + vun + QLatin1Char('|'),
                (larguraQtd - 10) * kFolgaMedida,
                FonteLinhaItem);
            memoTotal = total;
        }
        QStringList rotulos, valores;
        // The net value is printed once, after the last adjustment that applies. For a product
        // value of 100 with discount 10, freight 5 and other costs 2, the lines are the discount,
        // the freight, the surcharge of 2 and then a net value of 97. `rotulos` and `valores` grow
        // together and must keep equal length, since they are paired by position.
        if (ImprimeDescAcrescItem) {
            const double desconto = CalcularValorDescontoItem(n, i);
            const double frete = p.vFrete.ToDouble();
            const double seguro = p.vSeg.ToDouble();
            const double outros = p.vOutro.ToDouble();
            const double vprod = p.vProd.ToDouble();
            if (desconto > 0) {
                rotulos << QStringLiteral("Desconto");
                valores << FormatarComMascara(desconto, QStringLiteral("-,0.00"));
                if (frete <= 0 && seguro + outros <= 0) {
                    rotulos << QStringLiteral("Valor Líquido");
                    valores << FormatarValor(vprod - desconto);
                }
            }
            if (frete > 0) {
                rotulos << QStringLiteral("Frete");
                valores << FormatarComMascara(frete, QStringLiteral("+,0.00"));
                if (seguro + outros <= 0) {
                    rotulos << QStringLiteral("Valor Líquido");
                    valores << FormatarValor(vprod - desconto + frete + seguro);
                }
            }
            if (seguro + outros > 0) {
                rotulos << QStringLiteral("Acréscimo") << QStringLiteral("Valor Líquido");
                valores << FormatarComMascara(seguro + outros, QStringLiteral("+,0.00"))
                        << FormatarValor(vprod - desconto + frete + seguro + outros);
            }
        }
        // The adjustment lines go under the quantity and the item total (in the one-line form,
        // under the item itself).
        if (ImprimeEmUmaLinha()) {
            for (int k = 0; k < rotulos.size(); ++k)
                memo += QLatin1Char('\n') + TDFeReportFortes::EspacejarTextoGrafico(rotulos[k] + QLatin1Char('|') + valores[k],
                                                                                     larguraItem - 10, FonteLinhaItem);
        } else if (!rotulos.isEmpty()) {
            // Labels and values sit in two separate fields and line up only because both add the
            // same number of lines below a single first line.
            quantidade += QLatin1Char('\n') + rotulos.join(QLatin1Char('\n'));
            memoTotal += QLatin1Char('\n') + valores.join(QLatin1Char('\n'));
        }
        // The cells must follow the column order declared for `itens`: description, quantity,
        // total.
        itens.Linhas << QVariantList{memo, quantidade, memoTotal};
    }
    r.SetDados(QStringLiteral("itens"), itens);
    r.SetVisivel(QStringLiteral("txtQuantidade"), !ImprimeEmUmaLinha());
    r.SetVisivel(QStringLiteral("txtTotalItem"), !ImprimeEmUmaLinha());
    r.SetVisivel(QStringLiteral("bItens"), !curto);

    // Totals and payments.
    const TICMSTot& t = n.Total.ICMSTot;
    Variavel(r, QStringLiteral("qtd_itens"), Tres(n.Det.Count()));
    Variavel(r, QStringLiteral("valor_total"), FormatarValor((t.vProd + n.Total.ISSQNtot.vServ).ToDouble()));
    // Fills a label and its value together. When the amount does not apply both are blank, so
    // Variavel hides both and no label stands alone.
    auto par = [&](const char* nome, bool mostra, const QString& rotulo, const QString& valor) {
        const QString base = QString::fromLatin1(nome);
        Variavel(r, base + QStringLiteral("_rotulo"), mostra ? rotulo : QString());
        Variavel(r, base + QStringLiteral("_valor"), mostra ? valor : QString());
    };
    const double descontoTotal = CalcularValorDescontoTotal(n);
    par("desconto", descontoTotal > 0, QStringLiteral("Descontos R$"), QStringLiteral("-") + FormatarValor(descontoTotal));
    par("frete", t.vFrete > Currency(), QStringLiteral("Frete R$"), QStringLiteral("+") + FormatarValor(t.vFrete.ToDouble()));
    const Currency acrescimo = t.vSeg + t.vOutro;
    par("acrescimo", acrescimo > Currency(), QStringLiteral("Acréscimos R$"), QStringLiteral("+") + FormatarValor(acrescimo.ToDouble()));
    // The amount to pay is shown only if freight, insurance, other costs or a discount are present
    // in the totals.
    par("apagar", (t.vFrete + t.vSeg + t.vOutro) > Currency() || t.vDesc > Currency(), QStringLiteral("VALOR A PAGAR R$"),
        FormatarValor(t.vNF.ToDouble()));
    TTabela pagamentos{{QStringLiteral("descricao"), QStringLiteral("valor")}, {}};
    for (int i = 0; i < n.pag.Count(); ++i)
        pagamentos.Linhas << QVariantList{ManterDescricaoPagamentos(n.pag[i]), FormatarValor(n.pag[i].vPag.ToDouble())};
    r.SetDados(QStringLiteral("pagamentos"), pagamentos);
    // The change recorded in the document comes first; the layout's own vTroco serves when the
    // document has none.
    const Currency troco = n.pag.vTroco > Currency() ? n.pag.vTroco : vTroco;
    par("troco", troco > Currency(), QStringLiteral("Troco R$"), FormatarValor(troco.ToDouble()));

    // Consultation, consumer, fiscal messages.
    QString url = n.infNFeSupl.urlChave.trimmed();
    // Like the QR code, the address comes from the document if it has one and from the engine
    // otherwise.
    if (url.isEmpty() && ZOReNFe()) url = ZOReNFe()->GetURLConsultaNFCe(n.Ide.cUF, n.Ide.tpAmb, n.infNFe.Versao);
    Variavel(r, QStringLiteral("consulta_url"), url);
    // A normal issue with status 0 has had no answer yet, so the notice replaces the access key. A
    // contingency note prints its key even with status 0, because it is handed over before
    // authorisation.
    const bool naoEnviada = n.Ide.tpEmis == teNormal && n.procNFe.cStat == 0;
    Variavel(r, QStringLiteral("chave"), naoEnviada ? QString() : FormatarChaveAcesso(Chave(n)));
    Variavel(r, QStringLiteral("nao_enviada"), naoEnviada ? QStringLiteral("NFC-E NÃO ENVIADA PARA SEFAZ") : QString());
    const TDest& d = n.Dest;
    const QString doc = d.CNPJCPF.trimmed();
    QString consumidor, nome;
    // A foreign identification takes precedence over CPF or CNPJ. The name is printed only when
    // one of them identifies the consumer.
    if (!d.idEstrangeiro.trimmed().isEmpty()) consumidor = QStringLiteral("CONSUMIDOR Id. Estrangeiro: ") + d.idEstrangeiro.trimmed();
    else if (!doc.isEmpty())
        consumidor = (doc.size() < 12 ? QStringLiteral("CONSUMIDOR CPF: ") : QStringLiteral("CONSUMIDOR CNPJ: ")) + FormatarCNPJouCPF(doc);
    if (consumidor.isEmpty()) consumidor = QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO");
    else nome = d.xNome.trimmed();
    Variavel(r, QStringLiteral("consumidor"), consumidor);
    Variavel(r, QStringLiteral("consumidor_nome"), nome);
    const TEnderDest& ed = d.EnderDest;
    Variavel(r, QStringLiteral("consumidor_endereco"), Juntar({ed.xLgr, ed.nro, ed.xCpl, ed.xBairro, ed.xMun}));
    // The copy is named only while there is no protocol; an authorised receipt does not say whose
    // copy it is.
    const QString via = semProtocolo ? QStringLiteral(" Via ") + (ViaConsumidor ? QStringLiteral("Consumidor") : QStringLiteral("Empresa"))
                                     : QString();
    // Number 123 prints as "000000123" with FormatarNumeroDocumento on and as "123" with it off.
    const QString numero = FormatarNumeroDocumento ? QStringLiteral("%1").arg(n.Ide.nNF, 9, 10, QLatin1Char('0')) : QString::number(n.Ide.nNF);
    const QString numeroSerie = QStringLiteral("NFC-e nº ") + numero;
    const QString serie = QStringLiteral("Série ") + Tres(n.Ide.serie);
    const QString data = DataHora(n.Ide.dEmi);
    // Beside the QR code the data are stacked in a narrow column; the final trim removes the empty
    // last line left when no copy is named.
    if (ImprimeQRCodeLateral)
        Variavel(r, QStringLiteral("numero"), QStringList{numeroSerie, serie, data, via.trimmed()}.join(QLatin1Char('\n')).trimmed());
    else
        Variavel(r, QStringLiteral("numero"), numeroSerie + QLatin1Char(' ') + serie + QLatin1Char(' ') + data + via);
    Variavel(r, QStringLiteral("protocolo"), semProtocolo ? QString() : QStringLiteral("Protocolo de Autorização: ") + n.procNFe.nProt);
    Variavel(r, QStringLiteral("data_autorizacao"), !semProtocolo && n.procNFe.dhRecbto.isValid()
                                                          ? QStringLiteral("Data de Autorização ") + DataHora(n.procNFe.dhRecbto)
                                                          : QString());
    Variavel(r, QStringLiteral("contingencia"),
                  contingencia ? QStringLiteral("EMITIDA EM CONTINGÊNCIA\nPendente de Autorização") : QString());
    QStringList fiscal;
    if (homologacao) fiscal << QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO") << QStringLiteral("SEM VALOR FISCAL");
    if (!n.procNFe.xMsg.trimmed().isEmpty()) fiscal << n.procNFe.xMsg.trimmed();
    const QString mensagens = fiscal.join(QLatin1Char('\n'));
    // The same messages have a place in each QR code arrangement. The unused one is blanked so
    // they are not printed twice.
    Variavel(r, QStringLiteral("mensagem_fiscal"), ImprimeQRCodeLateral ? QString() : mensagens);
    Variavel(r, QStringLiteral("mensagem_fiscal_lateral"), ImprimeQRCodeLateral ? mensagens : QString());
    Variavel(r, QStringLiteral("cancelada"), Cancelada ? QStringLiteral("NFC-e CANCELADA") : QString());
    Variavel(r, QStringLiteral("qrcode"), TextoQRCode(n));
    r.SetVisivel(QStringLiteral("bConsumidor"), !ImprimeQRCodeLateral);
    r.SetVisivel(QStringLiteral("bQRCode"), !ImprimeQRCodeLateral);
    r.SetVisivel(QStringLiteral("bQRCodeLateral"), ImprimeQRCodeLateral);

    // Footer.
    QString tributos;
    const Currency soma = vTribFed + vTribEst + vTribMun;
    // The split by federal, state and municipal tax needs amounts set on the layout. If their sum
    // is zero, this mode falls through to the total stored in the document, which is also what the
    // other modes except trbNenhum print.
    if (ImprimeTributos() == trbSeparadamente && soma > Currency())
        tributos = QStringLiteral("Tributos Incidentes Lei Federal 12.741/12 - Total R$ %1 Federal R$ %2 Estadual R$ %3 Municipal R$ %4")
                       .arg(FormatarValor(soma.ToDouble()), FormatarValor(vTribFed.ToDouble()), FormatarValor(vTribEst.ToDouble()),
                            FormatarValor(vTribMun.ToDouble()));
    else if (ImprimeTributos() != trbNenhum && t.vTotTrib > Currency())
        tributos = QStringLiteral("Tributos Totais Incidentes(Lei Federal 12.741/12): R$ %1").arg(FormatarValor(t.vTotTrib.ToDouble()));
    Variavel(r, QStringLiteral("tributos"), tributos);
    QStringList obs;
    if (ImprimeInfContr())
        for (int i = 0; i < n.InfAdic.obsCont.Count(); ++i)
            obs << multilinha(n.InfAdic.obsCont[i].xCampo + QStringLiteral(": ") + n.InfAdic.obsCont[i].xTexto);
    if (!n.InfAdic.infCpl.trimmed().isEmpty()) obs << multilinha(n.InfAdic.infCpl);
    const TEntrega& en = n.Entrega;
    // The delivery's street decides whether the block appears at all; without it a recipient's
    // name alone is not printed.
    if (!en.xLgr.trimmed().isEmpty()) {
        obs << QStringLiteral("INFORMAÇÕES SOBRE A ENTREGA");
        if (!en.xNome.trimmed().isEmpty()) obs << en.xNome.trimmed();
        const QString endereco = Juntar({en.xLgr, en.nro, en.xCpl, en.xBairro, en.xMun, en.UF});
        if (!endereco.isEmpty()) obs << endereco;
    }
    Variavel(r, QStringLiteral("observacoes"), obs.join(QLatin1Char('\n')));
    Variavel(r, QStringLiteral("sistema"), Sistema().isEmpty() ? QStringLiteral("ZOReNFe") : Sistema() + QString(8, QLatin1Char(' ')));
}

// Fills the cancellation template, which has its own variables such as "cnpj", "fiscal" and
// "emissao". A variable added here reaches paper only if that template uses it.
void TZOReNFeDANFCeFortes::PreencherCancelamento(TRelatorio& r, const TNFe& n) {
    const QString quebra = CaractereQuebraDeLinha();
    const TEmit& e = n.Emit;
    Variavel(r, QStringLiteral("fantasia"), e.xFant.trimmed());
    Variavel(r, QStringLiteral("empresa"), e.xNome.trimmed());
    QString cnpj = QStringLiteral("CNPJ:") + e.CNPJCPF;
    if (!e.IE.trimmed().isEmpty()) cnpj += QStringLiteral(" IE:") + e.IE.trimmed();
    if (!e.IM.trimmed().isEmpty()) cnpj += QStringLiteral(" IM:") + e.IM.trimmed();
    Variavel(r, QStringLiteral("cnpj"), cnpj);
    Variavel(r, QStringLiteral("endereco"), EnderecoEmitente(n));
    // Works on a copy, since replace changes the string in place and the document must stay as it
    // is.
    QString infCpl = n.InfAdic.infCpl;
    Variavel(r, QStringLiteral("observacoes"), infCpl.replace(quebra, QStringLiteral("\n")));
    r.SetVisivel(QStringLiteral("bMensagemContribuinte"), !n.InfAdic.infCpl.trimmed().isEmpty());
    const TDest& d = n.Dest;
    const QString doc = d.CNPJCPF.trimmed();
    QString consumidor = QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO");
    if (!d.idEstrangeiro.trimmed().isEmpty())
        consumidor = QStringLiteral("CONSUMIDOR ID Estrangeiro: ") + d.idEstrangeiro.trimmed() + QLatin1Char(' ') + d.xNome.trimmed();
    else if (!doc.isEmpty())
        consumidor = (doc.size() < 12 ? QStringLiteral("CONSUMIDOR CPF: ") : QStringLiteral("CONSUMIDOR CNPJ: ")) +
                     FormatarCNPJouCPF(doc) + QLatin1Char(' ') + d.xNome.trimmed();
    Variavel(r, QStringLiteral("consumidor"), consumidor.trimmed());
    const TEnderDest& ed = d.EnderDest;
    Variavel(r, QStringLiteral("consumidor_endereco"), Juntar({ed.xLgr, ed.nro, ed.xCpl, ed.xBairro, ed.xMun}));
    QString fiscal;
    // Only one notice fits here: the test environment outranks contingency. Unlike the sale
    // receipt, contingency is judged by the issue type alone, whether or not there is a protocol.
    if (n.Ide.tpAmb == taHomologacao) fiscal = QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
    else if (n.Ide.tpEmis != teNormal) fiscal = QStringLiteral("EMITIDA EM CONTINGÊNCIA");
    Variavel(r, QStringLiteral("fiscal"), fiscal);
    const QString numero = FormatarNumeroDocumento ? QStringLiteral("%1").arg(n.Ide.nNF, 9, 10, QLatin1Char('0')) : QString::number(n.Ide.nNF);
    Variavel(r, QStringLiteral("numero"), QStringLiteral("Número ") + numero + QStringLiteral(" - Série ") + Tres(n.Ide.serie));
    Variavel(r, QStringLiteral("emissao"), QStringLiteral("Emissão ") + DataHora(n.Ide.dEmi) + QStringLiteral(" - Via ") +
                                                 (ViaConsumidor ? QStringLiteral("Consumidor") : QStringLiteral("Estabelecimento")));
    QString url = n.infNFeSupl.urlChave.trimmed();
    if (url.isEmpty() && ZOReNFe()) url = ZOReNFe()->GetURLConsultaNFCe(n.Ide.cUF, n.Ide.tpAmb, n.infNFe.Versao);
    Variavel(r, QStringLiteral("consulta_url"), QStringLiteral("Consulte pela Chave de Acesso em ") + url);
    // Here status 0 hides the key for any issue type, contingency included.
    const bool naoEnviada = n.procNFe.cStat == 0;
    Variavel(r, QStringLiteral("chave"), naoEnviada ? QString() : FormatarChaveAcesso(Chave(n)));
    Variavel(r, QStringLiteral("nao_enviada"), naoEnviada ? QStringLiteral("NFC-E NÃO ENVIADA PARA SEFAZ") : QString());
    Variavel(r, QStringLiteral("cancelada"), Cancelada ? QStringLiteral("NFC-e CANCELADA") : QString());
    Variavel(r, QStringLiteral("mensagem_fiscal"), n.procNFe.xMsg.trimmed());
    Variavel(r, QStringLiteral("qrcode"), TextoQRCode(n));
    Variavel(r, QStringLiteral("protocolo"), QStringLiteral("Protocolo de Autorização: ") + n.procNFe.nProt + QLatin1Char(' ') +
                                                   DataHora(n.procNFe.dhRecbto));
    Variavel(r, QStringLiteral("sistema"), Sistema().isEmpty() ? QStringLiteral("ZOReNFe") : Sistema() + QString(8, QLatin1Char(' ')));
}

// Chooses the file and creates its folder. A document name that carries a path overrides PathPDF:
// "C:\notas\venda" gives the folder "C:/notas/" and the file "venda.pdf". Without a name the
// access key is used, with "-cancelado" added for a cancellation so that it does not overwrite the
// sale's file.
QString TZOReNFeDANFCeFortes::NomeArquivoPDF(const TNFe& n, bool ACancelamento) {
    QString nome = NomeDocumento().trimmed();
    QString pasta = PathPDF();
    if (nome.isEmpty()) nome = Chave(n) + (ACancelamento ? QStringLiteral("-cancelado") : QString()) + QStringLiteral("-nfe.pdf");
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (nome.contains(QLatin1Char('/'))) {
        pasta = QFileInfo(nome).path() + QLatin1Char('/');
        nome = QFileInfo(nome).fileName();
    }
    // Any existing suffix is kept, so ".pdf" is added only to a name that has none.
    if (QFileInfo(nome).suffix().isEmpty()) nome += QStringLiteral(".pdf");
    QDir().mkpath(pasta);
    // Folder and name are joined as they stand, so the folder must already end in a separator.
    return pasta + nome;
}

void TZOReNFeDANFCeFortes::Gerar(TNFe& n, bool ACancelamento, bool AResumido, TSaida ASaida, QIODevice* AStream) {
    std::unique_ptr<TRelatorio> r = MontarRelatorio(n, ACancelamento, AResumido);
    r->Preparar();
    switch (ASaida) {
        case TSaida::Impressora:
            // The viewer takes the place of direct printing: it receives the prepared report, and
            // nothing is sent to the printer here.
            if (MostraPreview() && Visualizador()) Visualizador()(*r);
            else r->Imprimir(Impressora(), NumCopias() > 0 ? NumCopias() : 1);
            break;
        case TSaida::ArquivoPDF: {
            const QString arquivo = NomeArquivoPDF(n, ACancelamento);
            r->ExportarPdf(arquivo);
            // The path is recorded only after the export, so an exception there does not announce
            // a file that was not written.
            SetArquivoPDF(arquivo);
            break;
        }
        // AStream has to be set for this output; the stream overloads pass the address of their
        // reference.
        case TSaida::FluxoPDF: AStream->write(r->Pdf()); break;
    }
}

void TZOReNFeDANFCeFortes::Executar(TNFe* ANFe, bool ACancelamento, bool AResumido, TSaida ASaida, QIODevice* AStream) {
    // The cancelled mark applies if either the caller asks for a cancellation or the field is
    // already on.
    ComValor(Cancelada, Cancelada || ACancelamento, [&] {
        // Only file output treats a missing document as all of them. Printer and stream output
        // fall back to a single document, and so does file output when there is no engine.
        if (!ANFe && ASaida == TSaida::ArquivoPDF && ZOReNFe()) {
            // Every document of the engine, one file each.
            TNotasFiscais& notas = ZOReNFe()->NotasFiscais();
            struct Zerar {
                TZOReNFeDANFCeFortes& l;
                // Being in a destructor, the reset of the index also runs when Gerar throws
                // halfway through the list.
                ~Zerar() { l.SetIndexImpressaoIndividual(0); }
            } zerar{*this};
            for (int i = 0; i < notas.Count(); ++i) {
                SetIndexImpressaoIndividual(i);
                Gerar(notas.Items(i).NFe(), ACancelamento, AResumido, ASaida, AStream);
            }
            return;
        }
        TNFe* n = DocumentoOuPrimeiro(ANFe);
        if (!n) throw EZOReNFeException(QStringLiteral("Componente ZOReNFe não atribuído"));
        Gerar(*n, ACancelamento, AResumido, ASaida, AStream);
    });
}

void TZOReNFeDANFCeFortes::ImprimirDANFE(TNFe* ANFe) { Executar(ANFe, false, false, TSaida::Impressora); }
void TZOReNFeDANFCeFortes::ImprimirDANFEResumido(TNFe* ANFe) { Executar(ANFe, false, true, TSaida::Impressora); }
void TZOReNFeDANFCeFortes::ImprimirDANFECancelado(TNFe* ANFe) { Executar(ANFe, true, true, TSaida::Impressora); }
// An event prints with the same flags as a cancelled receipt, so a change to the cancellation form
// shows in both.
void TZOReNFeDANFCeFortes::ImprimirEVENTO(TNFe* ANFe) { Executar(ANFe, true, true, TSaida::Impressora); }

void TZOReNFeDANFCeFortes::ImprimirDANFEPDF(TNFe* ANFe) {
    // The path of an earlier export is cleared first, so it cannot be taken for the result of this
    // one if it fails.
    SetArquivoPDF(QString());
    Executar(ANFe, false, false, TSaida::ArquivoPDF);
}
void TZOReNFeDANFCeFortes::ImprimirDANFEPDF(QIODevice& AStream, TNFe* ANFe) {
    Executar(ANFe, false, false, TSaida::FluxoPDF, &AStream);
}
void TZOReNFeDANFCeFortes::ImprimirDANFEResumidoPDF(TNFe* ANFe) { Executar(ANFe, false, true, TSaida::ArquivoPDF); }
void TZOReNFeDANFCeFortes::ImprimirDANFEResumidoPDF(QIODevice& AStream, TNFe* ANFe) {
    Executar(ANFe, false, true, TSaida::FluxoPDF, &AStream);
}
void TZOReNFeDANFCeFortes::ImprimirEVENTOPDF(TNFe* ANFe) { Executar(ANFe, true, true, TSaida::ArquivoPDF); }
void TZOReNFeDANFCeFortes::ImprimirEVENTOPDF(QIODevice& AStream, TNFe* ANFe) {
    Executar(ANFe, true, true, TSaida::FluxoPDF, &AStream);
}

}  // namespace zunfo
