/*
 * Builds the XML of a cancellation coupon from the document given at construction, in one of two
 * forms. GerarXml resets the generator, writes the groups in order and hands ide and emit to
 * GerarIde and GerarEmit; its flag, inverted into completo, decides in each place what is left out
 * of the application form. The steps append to the same Gerador, so their order is the order of
 * the elements, and an alert raised on the way turns the result to false.
 */
#include "fiscal/cfe/pcnCFeCancW.h"

#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uZOReCampos.h"
#include "fiscal/cfe/pcnCFeCampos.h"

namespace zunfo::CFeCanc {

using namespace ZOReCampos;
using namespace CFeComum;

TCFeCancW::TCFeCancW(TCFeCanc& AOwner) : FCFeCanc(AOwner) {
    Gerador.IgnorarTagNivel = QStringLiteral("|?xml version|CFeCanc xmlns|infCFe versao|obsCont|obsFisco|");
}

QString TCFeCancW::ObterNomeArquivo() const {
    return DigitosId(FCFeCanc.infCFe.ID) + QStringLiteral("-can-cfe.xml");
}

bool TCFeCancW::GerarXml(bool ApenasTagsAplicacao) {
    const bool completo = !ApenasTagsAplicacao;
    const TInfCFe& inf = FCFeCanc.infCFe;
    // The generator lives as long as the writer. Without these resets a second call would add to
    // the first call's XML, and old alerts would make a good document return false.
    Gerador.ArquivoFormatoXML.clear();
    Gerador.LayoutArquivoTXT.clear();
    Gerador.ListaDeAlertas.clear();
    Gerador.TagNivel.clear();

    Gerador.wTexto(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    if (Gerador.Opcoes.IdentarXML) Gerador.wTexto(QStringLiteral("\r\n"));
    Gerador.wGrupo(QStringLiteral("CFeCanc"));
    const QString chCanc = Atributo(QStringLiteral("chCanc"), inf.chCanc);
    if (completo) {
        // Two blanks before Id and before chCanc, as the device writes them.
        Gerador.wGrupo(QStringLiteral("infCFe ") + Atributo(QStringLiteral("versao"), FormatarVersao(inf.versao)) +
                           QStringLiteral("  ") + Atributo(QStringLiteral("Id"), IdEscrito(inf.ID)) + QStringLiteral("  ") +
                           chCanc,
                       QStringLiteral("A01"));
        Gerador.wCampo(tcDatCFe, QStringLiteral("A07"), QStringLiteral("dEmi"), 8, 8, 0, inf.dEmi(),
                       QStringLiteral("Data de emissão do cancelamento"));
        wHora(Gerador, QStringLiteral("A08"), inf, QStringLiteral("Hora de emissão do cancelamento"));
    } else {
        // The application form names only the coupon to cancel; version, Id and the date and time
        // of the cancellation are left out.
        Gerador.wGrupo(QStringLiteral("infCFe ") + chCanc, QStringLiteral("A01"));
    }
    GerarIde(completo);
    GerarEmit(completo);

    Gerador.wGrupo(QStringLiteral("dest"), QStringLiteral("E01"));
    // The application form carries the recipient only below version 0.07: 0.06 writes it, 0.07
    // leaves an empty dest pair. A document whose version was not readable holds 0 and so writes
    // it too.
    if (completo || inf.versao < 0.07)
        Gerador.wCampoCNPJCPF(QStringLiteral("E02"), QStringLiteral("E03"), FCFeCanc.Dest.CNPJCPF, false);
    Gerador.wGrupo(QStringLiteral("/dest"));

    Gerador.wGrupo(QStringLiteral("total"), QStringLiteral("W01"));
    if (completo)
        Gerador.wCampo(tcDe2, QStringLiteral("W11"), QStringLiteral("vCFe"), 1, 15, 1, FCFeCanc.Total.vCFe.ToDouble(),
                       QStringLiteral("Valor total do CF-e"));
    Gerador.wGrupo(QStringLiteral("/total"));

    const TobsFiscoCollection& obs = FCFeCanc.InfAdic.obsFisco;
    // With no observations the group is absent altogether. With some, the application form still
    // gets infAdic, but empty.
    if (!obs.IsEmpty()) {
        Gerador.wGrupo(QStringLiteral("infAdic"), QStringLiteral("Z01"));
        if (completo) {
            // Eleven entries raise the alert and all eleven are written; the limit does not cut
            // the list.
            wAlertaOcorrencias(Gerador, QStringLiteral("Z03"), QStringLiteral("obsFisco"), obs.Count(), 10);
            for (const TobsFiscoCollectionItem& o : obs)
                wObsFisco(Gerador, QStringLiteral("Z04"), QStringLiteral("Z05"), o.xCampo, o.xTexto);
        }
        Gerador.wGrupo(QStringLiteral("/infAdic"));
    }
    Gerador.wGrupo(QStringLiteral("/infCFe"));
    // Placed after infCFe closes and inside CFeCanc. The same inf.ID goes through IdEscrito here
    // and in the Id attribute above, so the signature's reference matches the element it points
    // to.
    if (completo) wAssinatura(Gerador, FCFeCanc.signature, Opcoes.GerarTagAssinatura, inf.ID);
    Gerador.wGrupo(QStringLiteral("/CFeCanc"));
    return Gerador.ListaDeAlertas.isEmpty();
}

// Both forms write CNPJ, signAC and numeroCaixa; completo adds the sale's identification and the
// QR code signature around them, keeping the element order.
void TCFeCancW::GerarIde(bool completo) {
    const Tide& ide = FCFeCanc.ide;
    Gerador.wGrupo(QStringLiteral("ide"), QStringLiteral("B01"));
    if (completo) {
        Gerador.wCampo(tcInt, QStringLiteral("B02"), QStringLiteral("cUF"), 2, 2, 1, ide.cUF, QStringLiteral("Código da UF"));
        // The alert comes on top of the element, which is already written with the rejected code.
        if (!ValidarCodigoUF(ide.cUF))
            Gerador.wAlerta(QStringLiteral("B02"), QStringLiteral("cUF"), QStringLiteral("Código da UF"),
                            QStringLiteral("Conteúdo inválido"));
        // Sent as text already padded to six places: 123 becomes 000123.
        Gerador.wCampo(tcStr, QStringLiteral("B03"), QStringLiteral("cNF"), 6, 6, 1,
                       PreencheZerosEsquerda(QString::number(ide.cNF), 6), QStringLiteral("Código numérico"));
        Gerador.wCampo(tcInt, QStringLiteral("B04"), QStringLiteral("mod"), 2, 2, 1, ide.modelo, QStringLiteral("Modelo"));
        Gerador.wCampo(tcInt, QStringLiteral("B05"), QStringLiteral("nserieSAT"), 9, 9, 1, ide.nserieSAT,
                       QStringLiteral("Número de série do SAT"));
        Gerador.wCampo(tcInt, QStringLiteral("B06"), QStringLiteral("nCFe"), 6, 6, 1, ide.nCFe, QStringLiteral("Número do CF-e"));
        Gerador.wCampo(tcDatCFe, QStringLiteral("B07"), QStringLiteral("dEmi"), 8, 8, 1, ide.dEmi(),
                       QStringLiteral("Data de emissão da venda"));
        wHora(Gerador, QStringLiteral("B08"), ide, QStringLiteral("Hora de emissão da venda"));
        Gerador.wCampo(tcInt, QStringLiteral("B09"), QStringLiteral("cDV"), 1, 1, 1, ide.cDV, QStringLiteral("Dígito verificador"));
    }
    Gerador.wCampoCNPJCPF(QStringLiteral("B10"), QStringLiteral("B10"), ide.CNPJ);
    Gerador.wCampo(tcStr, QStringLiteral("B11"), QStringLiteral("signAC"), 344, 344, 1, ide.signAC,
                   QStringLiteral("Assinatura do aplicativo comercial"));
    if (completo)
        Gerador.wCampo(tcStr, QStringLiteral("B12"), QStringLiteral("assinaturaQRCODE"), 344, 344, 1, ide.assinaturaQRCODE,
                       QStringLiteral("Assinatura do QR Code"));
    Gerador.wCampo(tcInt, QStringLiteral("B13"), QStringLiteral("numeroCaixa"), 3, 3, 1, ide.numeroCaixa,
                   QStringLiteral("Número do caixa"));
    Gerador.wGrupo(QStringLiteral("/ide"));
}

// In the application form this leaves an opening and a closing emit tag with nothing between them.
void TCFeCancW::GerarEmit(bool completo) {
    Gerador.wGrupo(QStringLiteral("emit"), QStringLiteral("C01"));
    if (completo) {
        const TEmit& emit = FCFeCanc.Emit;
        Gerador.wCampoCNPJCPF(QStringLiteral("C02"), QStringLiteral("C02a"), emit.CNPJ);
        Gerador.wCampo(tcStr, QStringLiteral("C03"), QStringLiteral("xNome"), 1, 60, 1, emit.xNome, QStringLiteral("Razão social"));
        Gerador.wCampo(tcStr, QStringLiteral("C04"), QStringLiteral("xFant"), 1, 60, 0, emit.xFant, QStringLiteral("Nome fantasia"));
        wEnderEmit(Gerador, emit.EnderEmit, Opcoes.AjustarTagNro, 1);
        wCampoIE(Gerador, QStringLiteral("C12"), emit.IE);
        Gerador.wCampo(tcStr, QStringLiteral("C13"), QStringLiteral("IM"), 1, 15, 0, emit.IM,
                       QStringLiteral("Inscrição Municipal do emitente"));
    }
    Gerador.wGrupo(QStringLiteral("/emit"));
}

}  // namespace zunfo::CFeCanc
