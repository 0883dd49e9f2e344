#pragma once
// Debian's xmlsec1, an implementation of XML signatures apart from ours, run on a signed file.
#include <QString>

namespace zunfo::test {

struct ResultadoXmlsec {
    int rc = -1;
    QString saida;
};

// xmlsec1 --verify, trusting the test CA; the signed element is found by its Id attribute
// (`idAttr` as "namespace:element"), and the Signature checked is the one at `assinatura` (an
// XPath) when given. Without xmlsec1 (scripts/deps installs it) the current test fails.
ResultadoXmlsec VerificarComXmlsec(const QString& arquivo, const QString& idAttr = QString(),
                                   const QString& assinatura = QString());

}  // namespace zunfo::test
