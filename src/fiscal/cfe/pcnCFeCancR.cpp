/*
 * Reads the XML text of a cancellation into the document given at construction. LerXml clears that
 * document, then extracts its groups one by one; field lookups search the group extracted last, so
 * a group's fields are read before the next extraction. The signature comes last because its
 * reader makes the whole text the current group.
 */
#include "fiscal/cfe/pcnCFeCancR.h"

#include "fiscal/base/uZOReCampos.h"
#include "fiscal/cfe/pcnCFeCampos.h"

#include <cmath>

namespace zunfo::CFeCanc {

using namespace ZOReCampos;
using namespace CFeComum;

TCFeCancR::TCFeCancR(TCFeCanc& AOwner) : FCFeCanc(AOwner) { Leitor.SomenteReferenciasXml = true; }

bool TCFeCancR::LerXml() {
    TCFeCanc& c = FCFeCanc;
    c.Clear();

    const QString infCFe = Leitor.rExtrai(1, QStringLiteral("infCFe"));
    if (!infCFe.isEmpty()) {
        // Attributes from the start tag; the first date and time inside are the cancellation's own.
        c.infCFe.ID = IdLido(AtributoDoGrupo(Leitor, "Id"));
        // A decimal comma is accepted, so 0,07 and 0.07 both give 0.07. Text that is no number, or
        // one that parses as infinite or NaN, gives 0.
        QString versao = Trim(AtributoDoGrupo(Leitor, "versao"));
        versao.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double v = versao.toDouble(&ok);
        c.infCFe.versao = ok && std::isfinite(v) ? v : 0;
        c.infCFe.chCanc = AtributoDoGrupo(Leitor, "chCanc");
        c.infCFe.SetdEmi(Leitor.rCampo(tcDatCFe, QStringLiteral("dEmi")).toDate());
        c.infCFe.SethEmi(Leitor.rCampo(tcHorCFe, QStringLiteral("hEmi")).toTime());
    }

    if (!Leitor.rExtrai(1, QStringLiteral("ide")).isEmpty()) LerIde(Leitor, c.ide);

    if (!Leitor.rExtrai(1, QStringLiteral("emit")).isEmpty()) {
        TEmit& emit = c.Emit;
        emit.CNPJ = Leitor.rCampoCNPJCPF();
        emit.xNome = LerTexto(Leitor, "xNome");
        emit.xFant = LerTexto(Leitor, "xFant");
        emit.IE = LerTexto(Leitor, "IE");
        emit.IM = LerTexto(Leitor, "IM");
        LerEnderEmit(Leitor, emit.EnderEmit);
    }

    if (!Leitor.rExtrai(1, QStringLiteral("dest")).isEmpty()) c.Dest.CNPJCPF = Leitor.rCampoCNPJCPF();
    if (!Leitor.rExtrai(1, QStringLiteral("total")).isEmpty()) c.Total.vCFe = LerValor(Leitor, "vCFe");

    if (!Leitor.rExtrai(1, QStringLiteral("infAdic")).isEmpty()) {
        qsizetype pos = 0;
        // Each call moves pos past the group it found, so the loop takes the obsFisco groups in
        // turn and ends on the first empty result.
        while (!Leitor.rExtraiProximo(2, QStringLiteral("obsFisco"), pos).isEmpty()) {
            TobsFiscoCollectionItem& obs = c.InfAdic.obsFisco.New();
            obs.xCampo = AtributoDoGrupo(Leitor, "xCampo");
            obs.xTexto = LerTexto(Leitor, "xTexto");
        }
    }

    LerAssinatura(Leitor, c.signature);
    return true;
}

}  // namespace zunfo::CFeCanc
