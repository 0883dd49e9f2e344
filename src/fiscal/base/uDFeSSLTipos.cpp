/*
 * Gives the member names of three settings enums by using the enum's number as a table index, so
 * dgstSHA256, number 6, gives the seventh entry.
 */
#include "fiscal/base/uDFeSSLTipos.h"

namespace zunfo {

QString NomeTSSLDgst(TSSLDgst value) {
    static const char* const nomes[] = {"dgstMD2", "dgstMD4", "dgstMD5", "dgstRMD160",
                                        "dgstSHA", "dgstSHA1", "dgstSHA256", "dgstSHA512"};
    return QString::fromLatin1(nomes[static_cast<int>(value)]);
}

QString NomeTSSLType(TSSLType value) {
    // The order must match TSSLType exactly: a member inserted there shifts the index of those
    // after it.
    static const char* const nomes[] = {"LT_all",     "LT_SSLv2",   "LT_SSLv3",   "LT_TLSv1",
                                        "LT_TLSv1_1", "LT_TLSv1_2", "LT_TLSv1_3", "LT_SSHv2"};
    return QString::fromLatin1(nomes[static_cast<int>(value)]);
}

QString NomeTSSLXmlSignLib(TSSLXmlSignLib value) {
    static const char* const nomes[] = {"xsNone", "xsXmlSec", "xsMsXml", "xsMsXmlCapicom", "xsLibXml2"};
    return QString::fromLatin1(nomes[static_cast<int>(value)]);
}

}  // namespace zunfo
