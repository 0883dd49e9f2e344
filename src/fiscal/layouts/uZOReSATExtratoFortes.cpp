/*
 * Builds the SAT receipt (sale, short or cancellation) from an XML template and sends it to a
 * printer, a preview, a PDF, an HTML file or a stream. The Imprimir... methods let the base class
 * take the document and then call Imprimir, which has MontarRelatorio build a report and routes it
 * by Filtro. MontarRelatorio turns sizes into template text, loads the template, and then fills it
 * through Emitente and one of the two Preencher methods. Values go through Variavel, which hides
 * objects left blank, so FOcultaveis must be collected from the template before the first value is
 * set. FLarguraMm is set there as well, because the item layout is measured with it. FStream holds
 * the target device for one print and is cleared when that print ends, even by an exception.
 */
#include "fiscal/layouts/uZOReSATExtratoFortes.h"

#include "core/Exceptions.h"
#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uZOReConversao.h"
#include "fiscal/cfe/pcnCFe.h"
#include "fiscal/cfe/pcnCFeCanc.h"
#include "fiscal/layouts/uTextoRecibo.h"
#include "fiscal/layouts/uZOReNFeDANFCeFortes.h"
#include "platform/report/uRelatorio.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QIODevice>
#include <QRegularExpression>

#include <cmath>

namespace zunfo {

using namespace TextoRecibo;
using Relatorio::TRelatorio;
using Relatorio::TTabela;

namespace {

// Pixels per millimetre at 96 per inch, about 3.78. The receipt's pixel properties are divided by
// it to reach millimetres, and widths in millimetres are multiplied by it before text is measured.
constexpr double kPxPorMm = 96.0 / 25.4;
// Sizes of the form are pixels at 96 per inch; the engine takes points.
constexpr double kPtPorPx = 0.75;
constexpr int kTamanhoMinimo = 6;
constexpr double kDpiHtml = 200;

// QString::number writes a dot as the decimal mark whatever the locale, so a width of 72.5 enters
// the template as 72.50 on a system that uses commas too.
QString Mm(double v) { return QString::number(v, 'f', 2); }
QString Pt(double px) { return QString::number(px * kPtPorPx, 'f', 2); }
bool Vazio(const QString& t) { return t.trimmed().isEmpty(); }
QString Dinheiro(const Currency& v) { return FormatarValor(v.ToDouble()); }
QString ComSinal(const Currency& v, const char* mascara) { return FormatarComMascara(v.ToDouble(), QString::fromLatin1(mascara)); }
QString DataHora(const QDateTime& d) { return d.toString(QStringLiteral("dd/MM/yyyy - HH:mm:ss")); }

// The family Arial resolves to here, so texts are drawn in the font they were measured in.
QString FamiliaArial() { return QFontInfo(QFont(QStringLiteral("Arial"))).family(); }

// The items are laid out in a fixed-pitch font, so the character count the text's width holds
// is exact and the columns of the item lines stand under each other.
QString FamiliaItens() { return QFontInfo(QFont(QStringLiteral("Courier New"))).family(); }

// The size comes in form pixels and is set in points: 9 px becomes 6.75 pt. The capacity of an
// item line is measured with this font, so it has to agree with the font the template gets for the
// items.
QFont FonteItens(double px) {
    QFont f(FamiliaItens());
    f.setPointSizeF(px * kPtPorPx);
    return f;
}

// The largest size in pixels, from `px` down to 6, at which the text fits the width.
int Ajustar(const QString& texto, int px, bool negrito, double larguraMm) {
    // The fitting routine works in points measured at 96 per inch: a size of n points there
    // is as wide as n pixels are at 4/3 of the width.
    QFont f(FamiliaArial());
    // The number of pixels is deliberately set as points here; the width passed below is divided
    // by 0.75 to make up for it. Changing one without the other would make texts shrink too early
    // or too late.
    f.setPointSize(px);
    f.setBold(negrito);
    return TDFeReportFortes::DiminuirFonteSeNecessario(texto, f, larguraMm * kPxPorMm / kPtPorPx, kTamanhoMinimo);
}

QString MascaraCNPJouCPF(const QString& doc) { return FormatarCNPJouCPF(doc.trimmed()); }

QString ChaveGrupos(const QString& id) { return FormatarChaveAcesso(TZOReSATExtratoClass::Chave(id)); }

}  // namespace

// One viewer shared by all receipts of the program, returned by reference so that a caller can
// assign it. While it is empty, Imprimir prints directly even if a preview was asked for.
std::function<void(TRelatorio&)>& TZOReSATExtratoFortes::Visualizador() {
    static std::function<void(TRelatorio&)> v;
    return v;
}

// Turns a roll width in pixels into whole millimetres. At 96 dpi, 302 px is 79.9 mm and gives 80,
// while 219 px is 57.9 mm and gives 58.
int TZOReSATExtratoFortes::LarguraPapelMm(int ALarguraBobina, double dpi) {
    return int(std::lround(ALarguraBobina / (dpi / 25.4)));
}

// Also serves as the default file name, hence the underscores in place of the blanks between the
// key's groups. A missing document counts as an empty ID instead of being dereferenced.
QString TZOReSATExtratoFortes::Titulo() const {
    const bool cancelamento = LayOut() == TZOReSATExtratoLayOut::lCancelamento;
    const QString id = cancelamento ? (CFeCanc() ? CFeCanc()->infCFe.ID : QString()) : (CFe() ? CFe()->infCFe.ID : QString());
    return (cancelamento ? QStringLiteral("CFeCan") : QStringLiteral("CFe")) + QLatin1Char('-') +
           ChaveGrupos(id).replace(QLatin1Char(' '), QLatin1Char('_'));
}

// Sets the variable and, if the template has an object called t_ plus that name, shows or hides it
// by whether the value has text. For example, "troco_valor" controls "t_troco_valor". Visibility
// is set in both directions, and names without such an object are only stored as variables.
void TZOReSATExtratoFortes::Variavel(TRelatorio& r, const QString& nome, const QString& valor) {
    r.SetVariavel(nome, valor);
    const QString objeto = QStringLiteral("t_") + nome;
    if (FOcultaveis.contains(objeto)) r.SetVisivel(objeto, !valor.trimmed().isEmpty());
}

// Both checks come before anything else because the code below dereferences the documents freely.
// A cancellation needs the sale as well as the cancellation document: issuer, consumer and total
// are taken from the sale.
std::unique_ptr<TRelatorio> TZOReSATExtratoFortes::MontarRelatorio() {
    if (!CFe()) throw Exception(QStringLiteral("Componente ZOReSAT não atribuído"));
    const bool cancelamento = LayOut() == TZOReSATExtratoLayOut::lCancelamento;
    if (cancelamento && !CFeCanc()) throw Exception(QStringLiteral("Componente ZOReSAT não atribuído"));

    // Logo: the file when it loads, else a picture already given.
    QImage logo;
    bool temLogo = false;
    if (LogoVisible) {
        // A file that loads replaces the stored picture, re-encoded as PNG. A blank path, a
        // missing file or one that is no readable image falls back to the stored bytes, and if
        // those don't decode either, the receipt goes on without a logo.
        if (!Logo().trimmed().isEmpty() && QFileInfo(Logo()).isFile() && logo.load(Logo()))
            SetPictureLogo(TDFeReportFortes::BytesPng(logo));
        else
            logo.loadFromData(PictureLogo());
        temLogo = !logo.isNull() && logo.width() + logo.height() > 0;
    }
    const int papel = LarguraPapelMm(LarguraBobina);
    // Two paper formats exist: from 70 mm up the form is laid out for 80 mm, below that for 58 mm,
    // whatever the exact roll width. The margins come off that nominal width, so 80 mm with side
    // margins of 4 and 4 leaves 72 to draw on and halves of 36.
    const bool rolo80 = papel >= 70;
    const double largura = (rolo80 ? 80.0 : 58.0) - MargemEsquerda() - MargemDireita();
    FLarguraMm = largura;
    const double metade = largura / 2;
    double logoW = LogoWidth / kPxPorMm, logoH = LogoHeigth / kPxPorMm;
    // Auto size reads the picture at 96 pixels per inch, so a logo 189 px wide takes 50 mm,
    // limited to the usable width. Stretched logos and logos beside the issuer keep the configured
    // size.
    if (temLogo && LogoAutoSize && !LogoStretch && !ImprimeLogoLateral) {
        logoW = qMin(largura, logo.width() / kPxPorMm);
        logoH = logo.height() / kPxPorMm;
    }
    // Extra blank paper at the end, added to both the footer's height and the position of its last
    // line. With 38 px it is 10.05 mm, giving a footer of 11.05 and a line at 10.85. A negative
    // setting counts as zero.
    const double fim = qMax(0.0, EspacoFinal / kPxPorMm);

    // The registration line and the receipt number shrink to fit, never below 6.
    const CFe::TEmit& e = CFe()->Emit;
    QString registro = QStringLiteral("CNPJ:") + e.CNPJ;
    if (!Vazio(e.IE)) registro += QStringLiteral(" IE:") + e.IE.trimmed();
    if (!Vazio(e.IM)) registro += QStringLiteral(" IM:") + e.IM.trimmed();
    FTamanhoRegistro = Ajustar(registro, 11, false, largura);
    QString numero;
    // A test document shows zeros in place of its number, in cancellations too. A real sale is
    // padded to six digits, so 123 prints as 000123; a cancellation's number is printed unpadded.
    if (Homologacao(*CFe())) numero = QStringLiteral("000000");
    else if (cancelamento) numero = QString::number(CFeCanc()->ide.nCFe);
    else numero = QStringLiteral("%1").arg(CFe()->ide.nCFe, 6, 10, QLatin1Char('0'));
    numero = QStringLiteral("EXTRATO N° <NUMERO> do CUPOM FISCAL ELETRÔNICO - SAT").replace(QStringLiteral("<NUMERO>"), numero);
    const int tamanhoNumero = Ajustar(numero, 9, true, largura);

    const QString nome = cancelamento ? QStringLiteral("SATCancelamento.xml") : QStringLiteral("SATVenda.xml");
    QString modelo = QString::fromUtf8(TDFeReportFortes::BytesModelo(nome));
    // Each token ends in @, so @M@ cannot match inside @M2@ nor @FONTE@ inside @FONTEITENS@, and
    // the order of the list doesn't matter. Font names are escaped because they land in XML. With
    // 72 mm of width, a QR code of 35 mm starts at 18.5. Text beside a 20 mm logo starts at 21 and
    // gets 51; however wide the logo is, 10 mm stay for the text.
    const std::pair<const char*, QString> tokens[] = {
        {"@FORMATO@", rolo80 ? QStringLiteral("bobina80") : QStringLiteral("bobina58")},
        {"@MARGENS@", Mm(MargemEsquerda()) + QLatin1Char(' ') + Mm(MargemSuperior()) + QLatin1Char(' ') + Mm(MargemDireita()) +
                          QLatin1Char(' ') + Mm(MargemInferior())},
        {"@FONTE@", FamiliaArial().toHtmlEscaped()},
        {"@FONTEITENS@", FamiliaItens().toHtmlEscaped()},
        {"@L@", Mm(largura)},
        {"@M@", Mm(metade)},
        {"@M2@", Mm(metade / 2)},
        {"@XMEIO@", Mm(metade)},
        {"@XMEIO2@", Mm(metade * 1.5)},
        {"@XVALOR@", Mm(largura - 20)},
        {"@LITEM@", Mm(largura - 6)},
        {"@XQR@", Mm(qMax(0.0, (largura - 35) / 2))},
        {"@XQRLATERAL@", Mm(qMax(0.0, (metade - 35) / 2))},
        {"@TAMREG@", Pt(FTamanhoRegistro)},
        {"@TAMNUM@", Pt(tamanhoNumero)},
        {"@LOGOALTURA@", Mm(qMax(0.1, logoH))},
        {"@LOGOLARGURA@", Mm(qMax(0.1, logoW))},
        {"@LOGOX@", Mm(LogoCenter ? qMax(0.0, (largura - logoW) / 2) : 0.0)},
        {"@TEXTOX@", Mm(qMin(logoW + 1, largura - 10))},
        {"@TEXTOLARGURA@", Mm(largura - qMin(logoW + 1, largura - 10))},
        {"@RODAPEALTURA@", Mm(1 + fim)},
        {"@LINHAFINAL@", Mm(0.8 + fim)},
    };
    for (const auto& [token, valor] : tokens) modelo.replace(QLatin1String(token), valor);
    // Lists the template objects that may vanish when their value is blank. This has to run before
    // the first Variavel call, since a value set earlier would leave its object's visibility
    // untouched. Clearing first drops the names of a previous print's template.
    FOcultaveis.clear();
    static const QRegularExpression nomes(QStringLiteral("nome=\"(t_[a-z_]+)\""));
    for (auto it = nomes.globalMatch(modelo); it.hasNext();) FOcultaveis << it.next().captured(1);

    auto r = std::make_unique<TRelatorio>();
    r->CarregarBytes(modelo.toUtf8(), nome);
    r->SetDados(QStringLiteral("um"), TTabela{{QStringLiteral("x")}, {{1}}});
    // An image variable always holds a picture; the bands that show it are hidden without one.
    r->SetVariavel(QStringLiteral("logo"), TDFeReportFortes::BytesPng(temLogo ? logo : QImage(1, 1, QImage::Format_Mono)));
    // The three bands exclude one another as needed: a side logo uses the combined band and turns
    // off both the plain logo and the plain issuer band. Without a picture the issuer always gets
    // the plain band, even if the side layout is set.
    const bool lateral = temLogo && ImprimeLogoLateral;
    r->SetVisivel(QStringLiteral("bLogo"), temLogo && !lateral);
    r->SetVisivel(QStringLiteral("bEmitenteLateral"), lateral);
    r->SetVisivel(QStringLiteral("bEmitente"), !lateral);
    Variavel(*r, QStringLiteral("registro"), registro);
    Variavel(*r, QStringLiteral("numero"), numero);
    Emitente(*r);
    if (cancelamento) PreencherCancelamento(*r);
    else PreencherVenda(*r, LayOut() == TZOReSATExtratoLayOut::lResumido);
    QString creditos = Sistema();
    if (!Site().isEmpty()) creditos += (creditos.isEmpty() ? QString() : QStringLiteral("\n")) + Site();
    Variavel(*r, QStringLiteral("creditos"), creditos);
    return r;
}

// Shared by sales and cancellations. The address is two lines, street and then district, city and
// CEP, with separators added only before parts that exist. The final trim removes the line break
// when either line is empty, and a CEP of 0 counts as absent. The app message stays blank in the
// side QR layout, which carries it in its own variable.
void TZOReSATExtratoFortes::Emitente(TRelatorio& r) {
    const CFe::TEmit& e = CFe()->Emit;
    const CFe::TenderEmit& end = e.EnderEmit;
    Variavel(r, QStringLiteral("fantasia"), e.xFant.trimmed());
    Variavel(r, QStringLiteral("empresa"), e.xNome.trimmed());
    QString endereco = end.xLgr.trimmed();
    if (!Vazio(end.nro)) endereco += QStringLiteral(", ") + end.nro.trimmed();
    if (!Vazio(end.xCpl)) endereco += QStringLiteral(" - ") + end.xCpl.trimmed();
    endereco += QLatin1Char('\n');
    QString linha2 = end.xBairro.trimmed();
    if (!Vazio(end.xMun)) linha2 += (linha2.isEmpty() ? QString() : QStringLiteral(" - ")) + end.xMun.trimmed();
    if (end.CEP != 0) linha2 += (linha2.isEmpty() ? QString() : QStringLiteral(" - ")) + FormatarCEP(end.CEP);
    Variavel(r, QStringLiteral("endereco"), (endereco + linha2).trimmed());
    Variavel(r, QStringLiteral("mensagem_app"), ImprimeQRCodeLateral ? QString() : MsgAppQRCode);
    r.SetVisivel(QStringLiteral("bTeste"), Homologacao(*CFe()));
}

void TZOReSATExtratoFortes::PreencherVenda(TRelatorio& r, bool resumido) {
    const CFe::TCFe& c = *CFe();
    const double largura = FLarguraMm;
    const QString doc = c.Dest.CNPJCPF.trimmed();
    const QString nomeConsumidor = c.Dest.xNome.trimmed();

    // Consumer band.
    const bool consumidor = !ImprimeQRCodeLateral && (!doc.isEmpty() || ImprimeCPFNaoInformado);
    r.SetVisivel(QStringLiteral("bConsumidor"), consumidor);
    Variavel(r, QStringLiteral("consumidor"),
             QStringLiteral("CPF/CNPJ Consumidor: ") + (doc.isEmpty() ? QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO") : MascaraCNPJouCPF(doc)));
    Variavel(r, QStringLiteral("consumidor_nome"), nomeConsumidor.isEmpty() ? QString() : QStringLiteral("Razão Social/Nome: ") + nomeConsumidor);

    // Items: the text's capacity is the count of "*" that fit its width, less 2.
    Variavel(r, QStringLiteral("legenda"), QStringLiteral("#|COD|DESC|QTD|UN| VL UN R$|(VLTR R$)*| VL ITEM R$"));
    const double larguraTexto = (largura - 6) * kPxPorMm;
    const QFont fonteItem = FonteItens(9);
    int capacidade = 0;
    {
        // Binary search for the largest count between 1 and 400 that still fits; it works because
        // a longer run of the same character is never narrower. With 72 mm of width the text has
        // 66 mm, or 249.4 px. If a character took 5.4 px, 46 would fit and the capacity would be
        // 44. The lower bound of 1 keeps the later spreading from getting a zero or negative
        // width.
        int baixo = 1, alto = 400;
        while (baixo <= alto) {
            const int meio = (baixo + alto) / 2;
            if (TDFeReportFortes::LarguraTexto(QString(meio, QLatin1Char('*')), fonteItem) <= larguraTexto) {
                capacidade = meio;
                baixo = meio + 1;
            } else {
                alto = meio - 1;
            }
        }
        capacidade = qMax(1, capacidade - 2);
    }
    // The item's text holds its lines, the total at the right of the last one, and its
    // adjustments below it, each spread over the capacity.
    TTabela itens{{QStringLiteral("numero"), QStringLiteral("texto")}, {}};
    for (int i = 0; i < c.Det.Count(); ++i) {
        const CFe::TDetCollectionItem& d = c.Det[i];
        const CFe::TProd& p = d.Prod;
        // The document's own item number wins; a number of zero or less is replaced by the
        // position in the list, counted from 1. Item 7 prints as 007.
        const QString num = QStringLiteral("%1").arg(d.nItem > 0 ? d.nItem : i + 1, 3, 10, QLatin1Char('0'));
        const QString codigo = ImprimeCodigoEan && !Vazio(p.cEAN) ? p.cEAN.trimmed() : p.cProd.trimmed();
        const QString vun = p.EhCombustivel ? FormatarComMascara(p.vUnCom, QStringLiteral(",0.000")) : FormatarValorUnitario(p.vUnCom);
        const QString tributos = d.Imposto.vItem12741 > Currency() ? QStringLiteral(" (") + Dinheiro(d.Imposto.vItem12741) + QStringLiteral(") ")
                                                                   : QString();
        const QString qtd = FormatarQuantidade(p.qCom, false);
        const QString total = Dinheiro(p.vProd);
        QString texto;
        if (ImprimeEmUmaLinha) {
            const QString resto = QLatin1Char(' ') + qtd + QLatin1Char(' ') + p.uCom.trimmed() + QStringLiteral(" X ") + vun + tributos;
            const QString antes = codigo + QLatin1Char(' ');
            // Room left for the description once code, quantity, price and total are placed, with
            // one more column kept free before the total. For a capacity of 44, "123 " takes 4, "
            // 1 UN X 10,00" takes 13 and "10,00" takes 5, which leaves 21. leftJustified then pads
            // or cuts the description to exactly that size, down to nothing when no room is left.
            const int vaga = qMax(0, capacidade - int(antes.size()) - int(resto.size()) - int(total.size()) - 1);
            texto = Espacejar(antes + p.xProd.trimmed().leftJustified(vaga, QLatin1Char(' '), true) + resto + QLatin1Char('|') + total,
                              capacidade, QLatin1Char('|'), false);
        } else {
            // Here the description is not cut, and the item's additional information follows it,
            // with semicolons becoming line breaks. The one-line form above leaves that
            // information out.
            texto = codigo + QLatin1Char(' ') + p.xProd.trimmed();
            if (!Vazio(d.infAdProd)) texto += QLatin1Char('-') + QString(d.infAdProd).replace(QLatin1Char(';'), QLatin1Char('\n'));
            // The item total fills the last field of the spread line, at the bottom right.
            texto += QLatin1Char('\n') + Espacejar(qtd + QLatin1Char('|') + p.uCom.trimmed() + QStringLiteral(" X ") + vun +
                                                       QLatin1Char('|') + tributos + QLatin1Char('|') + total,
                                                   capacidade);
        }
        const bool mostra = ImprimeDescAcrescItem && !resumido;
        bool ajustes = false;
        // Adds one line under the item, label at the left and amount at the right, and remembers
        // that something was added. The sign is part of the mask: a discount of 1.50 is stored as
        // positive and shown with a leading minus.
        auto ajuste = [&](bool quando, const QString& rotulo, const QString& valor) {
            if (!quando) return;
            texto += QLatin1Char('\n') + Espacejar(rotulo + QLatin1Char('|') + valor, capacidade);
            ajustes = true;
        };
        ajuste(mostra && p.vDesc > Currency(), QStringLiteral("desconto sobre item"), ComSinal(p.vDesc, "-,0.00"));
        ajuste(mostra && p.vOutro > Currency(), QStringLiteral("acréscimo sobre item"), ComSinal(p.vOutro, "+,0.00"));
        ajuste(mostra && p.vRatDesc > Currency(), QStringLiteral("rateio de desconto sobre subtotal"), ComSinal(p.vRatDesc, "-,0.00"));
        ajuste(mostra && p.vRatAcr > Currency(), QStringLiteral("rateio de acréscimo sobre subtotal"), ComSinal(p.vRatAcr, "+,0.00"));
        // The two ISSQN lines depend only on the deduction being above zero, not on
        // ImprimeDescAcrescItem, so they appear even when discounts and surcharges per item are
        // switched off.
        const bool issqn = d.Imposto.ISSQN.vDeducISSQN > Currency();
        ajuste(issqn, QStringLiteral("Dedução para ISSQN"), ComSinal(d.Imposto.ISSQN.vDeducISSQN, "-,0.00"));
        ajuste(issqn, QStringLiteral("Base de cálculo ISSQN"), Dinheiro(d.Imposto.ISSQN.vBC));
        // A line holding a single blank separates an item with adjustments from the next one. The
        // last item gets none, so no gap opens before the totals.
        if (ajustes && i < c.Det.Count() - 1) texto += QStringLiteral("\n ");
        itens.Linhas << QVariantList{num, texto};
    }
    r.SetDados(QStringLiteral("itens"), itens);
    r.SetVisivel(QStringLiteral("bItens"), !resumido);

    // Totals.
    const CFe::TTotal& t = c.Total;
    const Currency zero;
    // Surcharges less discounts over the items. With surcharges of 1.00 and discounts of 3.00 it
    // is -2.00; the absolute value goes to the formatter and the mask supplies the minus, so the
    // sign is not written twice.
    const Currency ajuste = t.ICMSTot.vOutro - t.ICMSTot.vDesc;
    // Sets a label and its amount together. A pair that doesn't apply gets two blank texts, which
    // makes Variavel hide both objects, so a label never stands without its value.
    auto par = [&](const char* base, bool mostra, const QString& rotulo, const QString& valor) {
        Variavel(r, QString::fromLatin1(base) + QStringLiteral("_rotulo"), mostra ? rotulo : QString());
        Variavel(r, QString::fromLatin1(base) + QStringLiteral("_valor"), mostra ? valor : QString());
    };
    // The gross total is shown only when something separates it from the final one: a net
    // adjustment on items, or a discount or surcharge on the subtotal. Item surcharges and
    // discounts that cancel out exactly don't count.
    par("bruto", ajuste != zero || t.DescAcrEntr.vDescSubtot != zero || t.DescAcrEntr.vAcresSubtot != zero,
        QStringLiteral("Total Bruto de Itens"), Dinheiro(t.ICMSTot.vProd));
    par("ajuste", ajuste != zero, QStringLiteral("Total de descontos / acréscimos sobre item"),
        FormatarComMascara(std::abs(ajuste.ToDouble()), ajuste < zero ? QStringLiteral("-,0.00") : QStringLiteral("+,0.00")));
    par("desconto", t.DescAcrEntr.vDescSubtot > zero, QStringLiteral("Desconto sobre subtotal"),
        ComSinal(t.DescAcrEntr.vDescSubtot, "-,0.00"));
    par("acrescimo", t.DescAcrEntr.vAcresSubtot > zero, QStringLiteral("Acréscimo sobre subtotal"),
        ComSinal(t.DescAcrEntr.vAcresSubtot, "+,0.00"));
    Variavel(r, QStringLiteral("total"), Dinheiro(t.vCFe));

    // Payments and change.
    TTabela pagamentos{{QStringLiteral("descricao"), QStringLiteral("valor")}, {}};
    for (int i = 0; i < c.Pagto.Count(); ++i)
        pagamentos.Linhas << QVariantList{CodigoMPToDescricao(c.Pagto[i].cMP), Dinheiro(c.Pagto[i].vMP)};
    r.SetDados(QStringLiteral("pagamentos"), pagamentos);
    par("troco", c.Pagto.vTroco > zero, QStringLiteral("Troco R$"), Dinheiro(c.Pagto.vTroco));

    // Fiscal observations.
    TTabela obs{{QStringLiteral("linha")}, {}};
    // The tax regime sentence comes first, then the observations of the additional information,
    // then those held by the document itself. The band disappears when all three sources are
    // empty.
    if (c.Emit.cRegTrib == TRegTrib::RTSimplesNacional)
        obs.Linhas << QVariantList{QStringLiteral("ICMS a ser recolhido conforme LC 123/2006 - Simples Nacional")};
    for (const CFe::TobsFiscoCollection* lista : {&c.InfAdic.obsFisco, &c.obsFisco})
        for (int i = 0; i < lista->Count(); ++i) obs.Linhas << QVariantList{(*lista)[i].xCampo + QLatin1Char('-') + (*lista)[i].xTexto};
    r.SetDados(QStringLiteral("obsfisco"), obs);
    r.SetVisivel(QStringLiteral("bObsFisco"), !obs.Linhas.isEmpty());

    // Delivery address.
    const CFe::TEntrega& en = c.Entrega;
    QString entrega;
    // The state alone doesn't make a delivery address, and it is printed only together with the
    // city. If the other fields are all blank, the text stays empty and the band is hidden.
    if (!(Vazio(en.xLgr) && Vazio(en.nro) && Vazio(en.xCpl) && Vazio(en.xBairro) && Vazio(en.xMun))) {
        entrega = QStringLiteral("ENDEREÇO DE ENTREGA: ") + en.xLgr.trimmed();
        if (!Vazio(en.nro)) entrega += QStringLiteral(", ") + en.nro.trimmed();
        if (!Vazio(en.xCpl)) entrega += QLatin1Char(' ') + en.xCpl.trimmed();
        if (!Vazio(en.xBairro)) entrega += QLatin1Char(' ') + en.xBairro.trimmed();
        if (!Vazio(en.xMun)) entrega += QLatin1Char(' ') + en.xMun.trimmed() + QLatin1Char('-') + en.UF.trimmed();
    }
    Variavel(r, QStringLiteral("entrega"), entrega);
    r.SetVisivel(QStringLiteral("bEntrega"), !entrega.isEmpty());

    // Taxpayer's observations and the approximate taxes.
    const bool tributos = t.vCFeLei12741 > zero;
    // The band opens for free text, or for approximate taxes when ImprimeMsgOlhoNoImposto is set.
    // The tax amount below begins with a line break so that it stands level with the second line
    // of its two-line label.
    r.SetVisivel(QStringLiteral("bObsContribuinte"), !Vazio(c.InfAdic.infCpl) || (ImprimeMsgOlhoNoImposto && tributos));
    Variavel(r, QStringLiteral("observacoes"), QString(c.InfAdic.infCpl).replace(QLatin1Char(';'), QLatin1Char('\n')));
    par("tributos", tributos, QStringLiteral("Valor aproximado dos Tributos deste Cupom\n(Conforme Lei Fed. 12.741/2012)"),
        QStringLiteral("\n") + Dinheiro(t.vCFeLei12741));
    Variavel(r, QStringLiteral("nota_tributos"),
             resumido || ImprimeQRCodeLateral ? QString() : QStringLiteral("* Valor Aproximado dos Tributos dos Itens"));

    // SAT data and codes.
    const QString chave = Chave(c.infCFe.ID);
    Variavel(r, QStringLiteral("serie"), NumeroSerieSAT(c.ide.nserieSAT));
    Variavel(r, QStringLiteral("lateral_serie"), NumeroSerieSAT(c.ide.nserieSAT));
    Variavel(r, QStringLiteral("data"), DataHora(DataHoraEmissao(c)));
    Variavel(r, QStringLiteral("chave"), FormatarChaveAcesso(chave));
    // The key is printed as two barcodes of 22 characters: for a 44-digit key, the first holds
    // digits 1 to 22 and the second 23 to 44. Scanned in that order they give the whole key.
    Variavel(r, QStringLiteral("barras1"), chave.left(22));
    Variavel(r, QStringLiteral("barras2"), chave.mid(22, 22));
    Variavel(r, QStringLiteral("qrcode"), ConteudoQRCode(c));
    // Two settings decide the layout: ImprimeQRCode whether there is a code, ImprimeQRCodeLateral
    // where it stands. In the side layout the plain SAT band is hidden, which is why series number
    // and consumer are also filled under lateral names.
    r.SetVisivel(QStringLiteral("bSAT"), !ImprimeQRCodeLateral);
    r.SetVisivel(QStringLiteral("bQRCode"), ImprimeQRCode && !ImprimeQRCodeLateral);
    r.SetVisivel(QStringLiteral("bQRCodeLateral"), ImprimeQRCode && ImprimeQRCodeLateral);
    QString lateral = nomeConsumidor;
    // Order of preference for the side text: the masked document number, with the name after it if
    // known; else the name alone; else the notice of an unidentified consumer, if that is enabled.
    // With none of these the heading is dropped too.
    if (lateral.isEmpty() && ImprimeCPFNaoInformado && doc.isEmpty()) lateral = QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO");
    if (!doc.isEmpty()) lateral = MascaraCNPJouCPF(doc) + (nomeConsumidor.isEmpty() ? QString() : QStringLiteral(" - ") + nomeConsumidor);
    Variavel(r, QStringLiteral("lateral_consumidor"), lateral.isEmpty() ? QString() : QStringLiteral("Consumidor\n") + lateral);
    Variavel(r, QStringLiteral("lateral_mensagem"), MsgAppQRCode);
    Variavel(r, QStringLiteral("lateral_nota"), QStringLiteral("* Valor Aproximado dos Tributos dos Itens"));
}

// Fills two SAT blocks: the plain names describe the cancelled sale and the canc_ names the
// cancellation, with its own series number, date, key and QR code. Keeping the sources c and k
// apart matters here, as mixing them would print a valid-looking code for the wrong document. The
// total and the consumer come from the sale.
void TZOReSATExtratoFortes::PreencherCancelamento(TRelatorio& r) {
    const CFe::TCFe& c = *CFe();
    const CFeCanc::TCFeCanc& k = *CFeCanc();
    const QString doc = c.Dest.CNPJCPF.trimmed();
    r.SetVisivel(QStringLiteral("bConsumidor"), !ImprimeQRCodeLateral && (!doc.isEmpty() || ImprimeCPFNaoInformado));
    Variavel(r, QStringLiteral("consumidor"),
             QStringLiteral("CPF/CNPJ Consumidor: ") + (doc.isEmpty() ? QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO") : MascaraCNPJouCPF(doc)));
    Variavel(r, QStringLiteral("total"), Dinheiro(c.Total.vCFe));

    const QString chave = Chave(c.infCFe.ID);
    Variavel(r, QStringLiteral("serie"), NumeroSerieSAT(c.ide.nserieSAT));
    Variavel(r, QStringLiteral("data"), DataHora(DataHoraEmissao(c)));
    Variavel(r, QStringLiteral("chave"), FormatarChaveAcesso(chave));
    Variavel(r, QStringLiteral("barras1"), chave.left(22));
    Variavel(r, QStringLiteral("barras2"), chave.mid(22, 22));
    Variavel(r, QStringLiteral("qrcode"), ConteudoQRCode(c));
    const QString nome = c.Dest.xNome.trimmed();
    QString lateral = nome;
    if (lateral.isEmpty() && ImprimeCPFNaoInformado && doc.isEmpty()) lateral = QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO");
    if (!doc.isEmpty()) lateral = MascaraCNPJouCPF(doc) + (nome.isEmpty() ? QString() : QStringLiteral(" - ") + nome);
    Variavel(r, QStringLiteral("lateral_consumidor"), lateral.isEmpty() ? QString() : QStringLiteral("Consumidor\n") + lateral);
    Variavel(r, QStringLiteral("lateral_mensagem"), MsgAppQRCode);

    const QString chaveCanc = Chave(k.infCFe.ID);
    Variavel(r, QStringLiteral("canc_serie"), NumeroSerieSAT(k.ide.nserieSAT));
    Variavel(r, QStringLiteral("canc_data"), DataHora(DataHoraEmissao(k)));
    Variavel(r, QStringLiteral("canc_chave"), FormatarChaveAcesso(chaveCanc));
    Variavel(r, QStringLiteral("canc_barras1"), chaveCanc.left(22));
    Variavel(r, QStringLiteral("canc_barras2"), chaveCanc.mid(22, 22));
    Variavel(r, QStringLiteral("canc_qrcode"), ConteudoQRCode(k));

    // Both blocks follow the same layout switch, so the sale's and the cancellation's codes are
    // either both beside their data or both below it.
    const bool lateralQR = ImprimeQRCodeLateral;
    r.SetVisivel(QStringLiteral("bSAT"), !lateralQR);
    r.SetVisivel(QStringLiteral("bSATCanc"), !lateralQR);
    r.SetVisivel(QStringLiteral("bQRCode"), ImprimeQRCode && !lateralQR);
    r.SetVisivel(QStringLiteral("bQRCodeLateral"), ImprimeQRCode && lateralQR);
    r.SetVisivel(QStringLiteral("bQRCodeCanc"), ImprimeQRCode && !lateralQR);
    r.SetVisivel(QStringLiteral("bQRCodeCancLateral"), ImprimeQRCode && lateralQR);
}

// Builds the full path and creates its folder. A document name with a folder part overrides
// PathPDF, and backslashes are turned first so that both separators are recognised. The last
// extension is replaced: "C:\out\recibo.pdf" with ".html" gives "C:/out/recibo.html". A blank name
// falls back to Titulo.
QString TZOReSATExtratoFortes::ArquivoSaida(const QString& extensao) {
    QString nome = NomeDocumento().trimmed();
    if (nome.isEmpty()) nome = Titulo();
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString pasta;
    if (nome.contains(QLatin1Char('/'))) {
        pasta = QFileInfo(nome).path() + QLatin1Char('/');
        nome = QFileInfo(nome).fileName();
    } else {
        pasta = PathPDF();
        if (!pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('/');
    }
    const QString sufixo = QFileInfo(nome).suffix();
    if (!sufixo.isEmpty() && QFileInfo(nome).completeBaseName() != nome) nome.chop(sufixo.size() + 1);
    if (!QDir().mkpath(pasta)) throw Exception(QStringLiteral("Não foi possível criar a pasta ") + pasta);
    return pasta + nome + extensao;
}

namespace {

// Every page as a picture inside one HTML file (no file beside it).
QByteArray Html(const TRelatorio& r, const QString& titulo) {
    QByteArray html = "<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head><meta charset=\"utf-8\"><title>" + titulo.toHtmlEscaped().toUtf8() +
                      "</title></head>\n<body style=\"margin:0;background:#fff\">\n";
    for (int i = 0; i < r.Paginas(); ++i) {
        // The picture is drawn at 200 dpi for sharp text, but its width is given in millimetres,
        // so the page keeps its paper size on screen and when printed from a browser.
        const QImage pagina = r.ImagemPagina(i, kDpiHtml);
        const QSizeF mm = r.TamanhoPaginaMm(i);
        html += "<img alt=\"" + titulo.toHtmlEscaped().toUtf8() + "\" style=\"width:" + QByteArray::number(mm.width(), 'f', 1) +
                "mm\" src=\"data:image/png;base64," + TDFeReportFortes::BytesPng(pagina).toBase64() + "\">\n";
    }
    html += "</body>\n</html>\n";
    return html;
}

}  // namespace

void TZOReSATExtratoFortes::Imprimir() {
    // The destructor clears the device on every way out, including an exception from
    // MontarRelatorio. Otherwise a later PDF print meant for a file would write to a device that
    // may no longer exist.
    struct Limpar {
        QIODevice*& stream;
        ~Limpar() { stream = nullptr; }
    } limpar{FStream};
    std::unique_ptr<TRelatorio> r = MontarRelatorio();
    const int copias = NumCopias() > 0 ? NumCopias() : 1;
    if (Filtro == TZOReSATExtratoFiltro::fiNenhum) {
        r->Preparar();
        // The viewer gets the prepared report and the number of copies isn't passed to it. For
        // direct printing, a count of zero or less means one copy.
        if (MostraPreview() && Visualizador()) Visualizador()(*r);
        else r->Imprimir(Impressora(), copias);
        return;
    }
    if (Filtro == TZOReSATExtratoFiltro::fiSVG || Filtro == TZOReSATExtratoFiltro::fiPNG) return;
    r->Preparar();
    const bool pdf = Filtro == TZOReSATExtratoFiltro::fiPDF;
    // The stream receives the PDF and the method ends here, so no file is created and the stored
    // output path keeps its former value.
    if (FStream && pdf) {
        FStream->write(r->Pdf());
        return;
    }
    const QString arquivo = ArquivoSaida(pdf ? QStringLiteral(".pdf") : QStringLiteral(".html"));
    if (pdf) {
        r->ExportarPdf(arquivo);
    } else {
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(Html(*r, Titulo())) < 0 || !f.flush()) {
            // QFile::remove closes the file before deleting it, so a failed write leaves no
            // partial HTML behind. The exception also skips SetArquivoPDF, which is thus reached
            // only after the output was written.
            f.remove();
            throw Exception(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo);
        }
    }
    SetArquivoPDF(arquivo);
}

// Runs a print whose result is a PDF whatever Filtro was set to, and puts the old filter back even
// when base() or Imprimir throws. base() has to come first: Imprimir looks at FStream, not at
// AStream, and with FStream null the PDF would go to a file instead.
void TZOReSATExtratoFortes::ImprimirStream(QIODevice& AStream, const std::function<void()>& base) {
    const TZOReSATExtratoFiltro antes = Filtro;
    struct Restaurar {
        TZOReSATExtratoFiltro& filtro;
        TZOReSATExtratoFiltro valor;
        QIODevice*& stream;
        ~Restaurar() {
            filtro = valor;
            stream = nullptr;
        }
    } restaurar{Filtro, antes, FStream};
    base();
    Filtro = TZOReSATExtratoFiltro::fiPDF;
    Imprimir();
    Q_UNUSED(AStream);
}

// The base call must precede Imprimir, which takes no arguments and reads the document and the
// layout from the object. The two methods after this one follow the same order for their layouts.
void TZOReSATExtratoFortes::ImprimirExtrato(CFe::TCFe* ACFe) {
    TZOReSATExtratoClass::ImprimirExtrato(ACFe);
    Imprimir();
}

void TZOReSATExtratoFortes::ImprimirExtratoResumido(CFe::TCFe* ACFe) {
    TZOReSATExtratoClass::ImprimirExtratoResumido(ACFe);
    Imprimir();
}

void TZOReSATExtratoFortes::ImprimirExtratoCancelamento(CFe::TCFe* ACFe, CFeCanc::TCFeCanc* ACFeCanc) {
    TZOReSATExtratoClass::ImprimirExtratoCancelamento(ACFe, ACFeCanc);
    Imprimir();
}

void TZOReSATExtratoFortes::ImprimirExtrato(QIODevice& AStream, CFe::TCFe* ACFe) {
    // The base overload is passed as a callback so that it runs inside ImprimirStream, where the
    // guard that restores the filter and clears the device is already in place.
    ImprimirStream(AStream, [&] { TZOReSATExtratoClass::ImprimirExtrato(AStream, ACFe); });
}

void TZOReSATExtratoFortes::ImprimirExtratoResumido(QIODevice& AStream, CFe::TCFe* ACFe) {
    ImprimirStream(AStream, [&] { TZOReSATExtratoClass::ImprimirExtratoResumido(AStream, ACFe); });
}

void TZOReSATExtratoFortes::ImprimirExtratoCancelamento(QIODevice& AStream, CFe::TCFe* ACFe, CFeCanc::TCFeCanc* ACFeCanc) {
    ImprimirStream(AStream, [&] { TZOReSATExtratoClass::ImprimirExtratoCancelamento(AStream, ACFe, ACFeCanc); });
}

}  // namespace zunfo
