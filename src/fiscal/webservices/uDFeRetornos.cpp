/*
 * Turns the authority's answers into fields, one reading method per kind of answer. Four of them
 * take the text from XmlRetorno and give LerResposta a lambda that receives the root node and
 * tells by its result whether the answer counts as read. The receipt query instead walks Leitor,
 * whose rExtrai picks the group that the following rCampo calls read from, so those calls depend
 * on their order. In the receipt and protocol queries the status code decides which further parts
 * are looked at. Set the text and TamanhoMaximo before calling, and expect the fields of an absent
 * optional block to keep their earlier values.
 */
#include "fiscal/webservices/uDFeRetornos.h"

#include "fiscal/base/uZOReCampos.h"
#include "fiscal/base/uZOReXmlReader.h"
#include "fiscal/webservices/uDFeLeituraUtil.h"
#include "fiscal/nfe/ZOReNFe.RetEnvEvento.h"

namespace zunfo {

using namespace DFeLeitura;

// A field that no reading has touched is an invalid QDateTime, while the readers may leave the
// zero date for a missing value, so both count as empty.
bool DataHoraVazia(const QDateTime& d) { return !d.isValid() || d == ZOReCampos::DataHoraZero(); }

// ---- retConsStatServ ---------------------------------------------------------------------------

bool TRetConsStatServ::LerXml() {
    return LerResposta(XmlRetorno, TamanhoMaximo, [this](const TZOReXmlNode* r) {
        versao = Atributo(r, QStringLiteral("versao"));
        // When Ambiente reports failure the answer is rejected with only versao set; the fields
        // after it keep their former values.
        if (!Ambiente(r, tpAmb, true)) return false;
        verAplic = Str(r, QStringLiteral("verAplic"));
        cStat = Int(r, QStringLiteral("cStat"));
        xMotivo = Str(r, QStringLiteral("xMotivo"));
        cUF = Int(r, QStringLiteral("cUF"));
        dhRecbto = Data(r, QStringLiteral("dhRecbto"));
        tMed = Int(r, QStringLiteral("tMed"));
        dhRetorno = Data(r, QStringLiteral("dhRetorno"));
        xObs = Str(r, QStringLiteral("xObs"));
        return true;
    });
}

// ---- retEnviNFe --------------------------------------------------------------------------------

bool TretEnvDFe::LerXml() {
    return LerResposta(XmlRetorno, TamanhoMaximo, [this](const TZOReXmlNode* r) {
        versao = Atributo(r, QStringLiteral("versao"));
        if (!Ambiente(r, tpAmb, true)) return false;
        cUF = Int(r, QStringLiteral("cUF"));
        verAplic = Str(r, QStringLiteral("verAplic"));
        cStat = Int(r, QStringLiteral("cStat"));
        xMotivo = Str(r, QStringLiteral("xMotivo"));
        if (const TZOReXmlNode* rec = Filho(r, QStringLiteral("infRec"))) {
            infRec.nRec = Str(rec, QStringLiteral("nRec"));
            infRec.dhRecbto = Data(rec, QStringLiteral("dhRecbto"));
            infRec.tMed = Int(rec, QStringLiteral("tMed"));
        }
        return true;
    });
}

// ---- retConsReciNFe ----------------------------------------------------------------------------

bool TRetConsReciDFe::LerXML() {
    try {
        if (Leitor.Arquivo.size() > TamanhoMaximo) return false;
        // Values are read as XML defines them, nothing the answer declares.
        Leitor.SomenteReferenciasXml = true;
        const QString grupo = QStringLiteral("retConsReci") + FtagGrupoMsg;
        // Opens the group that the reads below work on; an answer without it ends here with false.
        if (Leitor.rExtrai(1, grupo).isEmpty()) return false;
        versao = Leitor.rAtributo(QStringLiteral("versao"), grupo).toString();
        bool ok = false;
        const TZOReTipoAmbiente amb = StrToTipoAmbiente(ok, Leitor.rCampo(tcStr, QStringLiteral("tpAmb")).toString());
        // An unknown environment leaves tpAmb at its former value and the reading goes on, unlike
        // in the status and batch answers, which stop when Ambiente fails.
        if (ok) tpAmb = amb;
        verAplic = Leitor.rCampo(tcStr, QStringLiteral("verAplic")).toString();
        nRec = Leitor.rCampo(tcStr, QStringLiteral("nRec")).toString();
        // The batch's own values stop at the first protocol.
        const QString parada = QStringLiteral("prot") + FtagGrupoMsg;
        // cStat, xMotivo, cMsg and xMsg are read from the protocols too. Without the stop tag, a
        // batch that has no cMsg could show the first protocol's value as its own.
        cStat = Leitor.rCampo(tcInt, QStringLiteral("cStat"), parada).toInt();
        xMotivo = Leitor.rCampo(tcStr, QStringLiteral("xMotivo"), parada).toString();
        cUF = Leitor.rCampo(tcInt, QStringLiteral("cUF"), parada).toInt();
        cMsg = Leitor.rCampo(tcInt, QStringLiteral("cMsg"), parada).toInt();
        xMsg = Leitor.rCampo(tcStr, QStringLiteral("xMsg"), parada).toString();
        // Any status other than 104 ends a successful reading here, with no protocols looked for.
        if (cStat != 104) return true;
        // n counts occurrences from 1 and the first empty extraction ends the loop, so three
        // protocols take four calls of rExtrai at this level.
        for (int n = 1;; ++n) {
            const QString prot = Leitor.rExtrai(2, parada, QString(), n);
            if (prot.isEmpty()) break;
            TProtDFeCollectionItem& item = ProtDFe.New();
            item.XMLprotDFe = prot;
            // The item was already added, so a protocol without infProt remains in the list with
            // its XML only.
            if (Leitor.rExtrai(3, QStringLiteral("infProt")).isEmpty()) continue;
            item.Id = Leitor.rAtributo(QStringLiteral("Id"), QStringLiteral("infProt")).toString();
            const TZOReTipoAmbiente a = StrToTipoAmbiente(ok, Leitor.rCampo(tcStr, QStringLiteral("tpAmb")).toString());
            if (ok) item.tpAmb = a;
            item.verAplic = Leitor.rCampo(tcStr, QStringLiteral("verAplic")).toString();
            // The key's tag follows the document type: with the group NFe this reads chNFe.
            item.chDFe = Leitor.rCampo(tcStr, QStringLiteral("ch") + FtagGrupoMsg).toString();
            item.dhRecbto = Leitor.rCampo(tcDatHor, QStringLiteral("dhRecbto")).toDateTime();
            item.nProt = Leitor.rCampo(tcStr, QStringLiteral("nProt")).toString();
            item.digVal = Leitor.rCampo(tcStr, QStringLiteral("digVal")).toString();
            item.cStat = Leitor.rCampo(tcInt, QStringLiteral("cStat")).toInt();
            item.xMotivo = Leitor.rCampo(tcStr, QStringLiteral("xMotivo")).toString();
            item.cMSg = Leitor.rCampo(tcInt, QStringLiteral("cMsg")).toInt();
            item.xMsg = Leitor.rCampo(tcStr, QStringLiteral("xMsg")).toString();
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---- retConsSitNFe -----------------------------------------------------------------------------

TRetEventoNFeCollectionItem::TRetEventoNFeCollectionItem() : FRetEventoNFe(std::make_unique<TRetEventoNFe>()) {}
// Defined here, where TRetEventoNFe is a complete type; the header only declares it, and
// unique_ptr cannot delete an incomplete type.
TRetEventoNFeCollectionItem::~TRetEventoNFeCollectionItem() = default;

// procEventoNFe is created at once, so it can be used before any reading.
TRetConsSitNFe::TRetConsSitNFe(const QString& AVersao)
    : protNFe(AVersao, QStringLiteral("http://www.portalfiscal.inf.br/nfe"), QStringLiteral("nfeProc"),
              QStringLiteral("NFe")),
      procEventoNFe(std::make_unique<TRetEventoNFeCollection>()) {}

TRetConsSitNFe::~TRetConsSitNFe() = default;

bool TRetConsSitNFe::LerXml() {
    return LerResposta(XmlRetorno, TamanhoMaximo, [this](const TZOReXmlNode* r) {
        versao = Atributo(r, QStringLiteral("versao"));
        verAplic = Str(r, QStringLiteral("verAplic"));
        Ambiente(r, tpAmb, false);
        cUF = Int(r, QStringLiteral("cUF"));
        nRec = Str(r, QStringLiteral("nRec"));
        cStat = Int(r, QStringLiteral("cStat"));
        xMotivo = Str(r, QStringLiteral("xMotivo"));
        dhRecbto = Data(r, QStringLiteral("dhRecbto"));
        chNfe = Str(r, QStringLiteral("chNFe"));

        // A denial (110, 301, 302) is registered with its protocol too.
        if (cStat == 100 || cStat == 101 || cStat == 104 || cStat == 150 || cStat == 151 || cStat == 155 || cStat == 110 ||
            cStat == 301 || cStat == 302) {
            // This step is skipped for any other status, which leaves protNFe and XMLprotNFe as
            // they were.
            if (const TZOReXmlNode* prot = Filho(r, QStringLiteral("protNFe"))) {
                XMLprotNFe = prot->OuterXml();
                if (const TZOReXmlNode* inf = Filho(prot, QStringLiteral("infProt"))) {
                    protNFe.Id = Atributo(inf, QStringLiteral("Id"));
                    Ambiente(inf, protNFe.tpAmb, false);
                    protNFe.verAplic = Str(inf, QStringLiteral("verAplic"));
                    protNFe.chDFe = Str(inf, QStringLiteral("chNFe"));
                    protNFe.dhRecbto = Data(inf, QStringLiteral("dhRecbto"));
                    protNFe.nProt = Str(inf, QStringLiteral("nProt"));
                    protNFe.digVal = Str(inf, QStringLiteral("digVal"));
                    protNFe.cStat = Int(inf, QStringLiteral("cStat"));
                    protNFe.xMotivo = Str(inf, QStringLiteral("xMotivo"));
                    protNFe.cMsg = Int(inf, QStringLiteral("cMsg"));
                    protNFe.xMsg = Str(inf, QStringLiteral("xMsg"));
                }
            }
        }

        // Reset on every reading, because the block below runs only for three statuses: an earlier
        // cancellation's cStat must not outlive a later answer, such as one with status 100, that
        // brings none.
        retCancNFe.cStat = 0;
        // These three are in the list above too, so one answer can fill both protNFe and
        // retCancNFe.
        if (cStat == 101 || cStat == 151 || cStat == 155) {
            if (const TZOReXmlNode* canc = Filho(r, QStringLiteral("retCancNFe"))) {
                retCancNFe.versao = Atributo(canc, QStringLiteral("versao"));
                if (const TZOReXmlNode* inf = Filho(canc, QStringLiteral("infCanc"))) {
                    Ambiente(inf, retCancNFe.tpAmb, false);
                    retCancNFe.verAplic = Str(inf, QStringLiteral("verAplic"));
                    retCancNFe.cStat = Int(inf, QStringLiteral("cStat"));
                    retCancNFe.xMotivo = Str(inf, QStringLiteral("xMotivo"));
                    retCancNFe.cUF = Int(inf, QStringLiteral("cUF"));
                    retCancNFe.chNFE = Str(inf, QStringLiteral("chNFe"));
                    retCancNFe.dhRecbto = Data(inf, QStringLiteral("dhRecbto"));
                    retCancNFe.nProt = Str(inf, QStringLiteral("nProt"));
                }
            }
        }

        // A fresh list drops the events of an earlier reading; references taken from the old one
        // are invalid after this.
        procEventoNFe = std::make_unique<TRetEventoNFeCollection>();
        for (const TZOReXmlNode* no : r->Childrens().FindAllAnyNs(QStringLiteral("procEventoNFe"))) {
            TRetEventoNFe& ev = procEventoNFe->New().RetEventoNFe();
            ev.XmlRetorno = no->OuterXml();
            ev.XML = ev.XmlRetorno;
            ev.TamanhoMaximo = TamanhoMaximo;
            // The result is ignored: an event that cannot be read stays in the list with its XML
            // and does not fail the query.
            ev.LerXml();
        }
        return true;
    });
}

// ---- retInutNFe --------------------------------------------------------------------------------

bool TRetInutNFe::LerXml() {
    return LerResposta(XmlRetorno, TamanhoMaximo, [this](const TZOReXmlNode* r) {
        const TZOReXmlNode* ret = r->LocalName() == QLatin1String("retInutNFe") ? r : Filho(r, QStringLiteral("retInutNFe"));
        versao = Atributo(r, QStringLiteral("versao"));
        // In a processed voiding the request has an infInut of its own, so the search starts
        // inside retInutNFe to get the answer's. Without retInutNFe the one right under the root
        // is taken, which is also how a plain inutNFe request yields its own values when TinutNFe
        // reads it.
        const TZOReXmlNode* inf = Filho(ret ? ret : r, QStringLiteral("infInut"));
        if (!inf) inf = Filho(r, QStringLiteral("infInut"));
        // Nothing but versao is set then, yet the answer counts as read.
        if (!inf) return true;
        Id = Atributo(inf, QStringLiteral("Id"));
        Ambiente(inf, tpAmb, false);
        verAplic = Str(inf, QStringLiteral("verAplic"));
        cStat = Int(inf, QStringLiteral("cStat"));
        xMotivo = Str(inf, QStringLiteral("xMotivo"));
        cUF = Int(inf, QStringLiteral("cUF"));
        ano = Int(inf, QStringLiteral("ano"));
        CNPJ = LerCNPJCPF(inf);
        Modelo = Int(inf, QStringLiteral("mod"));
        Serie = Int(inf, QStringLiteral("serie"));
        nNFIni = Int(inf, QStringLiteral("nNFIni"));
        nNFFin = Int(inf, QStringLiteral("nNFFin"));
        dhRecbto = Data(inf, QStringLiteral("dhRecbto"));
        nProt = Str(inf, QStringLiteral("nProt"));
        xJust = Str(inf, QStringLiteral("xJust"));
        return true;
    });
}

}  // namespace zunfo
