#pragma once
// Small pieces the NF-e services share: the log's date-time, the section of the services table
// a state or contingency is read from, and the UTF-8 declaration of the documents they build.
#include "fiscal/base/uZOReCampos.h"
#include "fiscal/base/uZOReConversao.h"
#include "fiscal/nfe/uNFeConfiguracoes.h"
#include "fiscal/webservices/uDFeRetornos.h"

#include <QDateTime>
#include <QString>

namespace zunfo::ServicosNFe {

inline const QString kDeclaracaoUTF8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// "DD/MM/YYYY hh:nn:ss", empty for the readers' zero date.
inline QString DataHoraLog(const QDateTime& d) {
    return DataHoraVazia(d) ? QString() : d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

inline QString Digitos(const QString& s) { return ZOReCampos::SomenteDigitos(s); }

// "SVC-AN" or "SVC-RS" in those contingencies, else the state's letters.
inline QString SecaoDoEstado(const TConfiguracoesNFe& c, int cUF) {
    if (c.Geral().FormaEmissao() == teSVCAN) return QStringLiteral("SVC-AN");
    if (c.Geral().FormaEmissao() == teSVCRS) return QStringLiteral("SVC-RS");
    return CodigoUFToSiglaUF(cUF);
}

}  // namespace zunfo::ServicosNFe
