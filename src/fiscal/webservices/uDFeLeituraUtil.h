#pragma once
// What the answer readers share: the safe parse of an answer under its size limit and typed
// reads of a node's direct children by local name.
#include "fiscal/base/uZOReConversao.h"
#include "fiscal/base/uZOReXmlDocument.h"
#include "fiscal/base/uZOReXmlReader.h"

#include <QDateTime>
#include <QString>

namespace zunfo::DFeLeitura {

inline const TZOReXmlNode* Filho(const TZOReXmlNode* no, const QString& nome) {
    return no ? no->Childrens().FindAnyNs(nome) : nullptr;
}
inline QString Str(const TZOReXmlNode* no, const QString& nome) {
    return ObterConteudoTag(Filho(no, nome), tcStr).toString();
}
inline int Int(const TZOReXmlNode* no, const QString& nome) { return ObterConteudoTag(Filho(no, nome), tcInt).toInt(); }
inline QDateTime Data(const TZOReXmlNode* no, const QString& nome) {
    return ObterConteudoTag(Filho(no, nome), tcDatHor).toDateTime();
}
inline QString Atributo(const TZOReXmlNode* no, const QString& nome) {
    return no ? ObterConteudoAtributo(no->Attributes().Items(nome)) : QString();
}

// tpAmb by its code; `estrito` refuses any other text, the empty one included.
inline bool Ambiente(const TZOReXmlNode* no, TZOReTipoAmbiente& destino, bool estrito) {
    bool ok = false;
    const TZOReTipoAmbiente v = StrToTipoAmbiente(ok, Str(no, QStringLiteral("tpAmb")));
    if (!ok) return !estrito;
    destino = v;
    return true;
}

// Parses `xml` under the safe parser and hands its root to `ler`; false for an empty text, a
// text that does not parse, one over the limit, or any failure while reading. Never raises.
template <typename F>
bool LerResposta(const QString& xml, qint64 limite, F&& ler) {
    if (xml.trimmed().isEmpty()) return false;
    try {
        TZOReXmlDocument doc;
        doc.SetTamanhoMaximo(limite);
        doc.LoadFromXml(xml);
        return doc.Root() && ler(doc.Root());
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace zunfo::DFeLeitura
