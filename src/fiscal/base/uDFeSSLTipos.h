#pragma once
// The settings vocabulary of the certificate, signing and transport layer.
#include <QString>

namespace zunfo {

// Which crypto provider the facade creates.
enum class TSSLCryptLib { cryNone, cryOpenSSL, cryCapicom, cryWinCrypt };
using enum TSSLCryptLib;

// Not determined; key in software (A1); key on a token or smart card (A3).
enum class TSSLTipoCertificado { tpcDesconhecido, tpcA1, tpcA3 };
using enum TSSLTipoCertificado;

enum class TSSLDgst { dgstMD2, dgstMD4, dgstMD5, dgstRMD160, dgstSHA, dgstSHA1, dgstSHA256, dgstSHA512 };
using enum TSSLDgst;

enum class TSSLHashOutput { outHexa, outBase64, outBinary };
using enum TSSLHashOutput;

enum class TSSLStoreLocation { slMemory, slLocalMachine, slCurrentUser, slActiveDirectory, slSmartCard };
using enum TSSLStoreLocation;

enum class TSSLHttpLib { httpNone, httpWinINet, httpWinHttp, httpOpenSSL, httpIndy };
using enum TSSLHttpLib;

// Protocol version of the transports.
enum class TSSLType { LT_all, LT_SSLv2, LT_SSLv3, LT_TLSv1, LT_TLSv1_1, LT_TLSv1_2, LT_TLSv1_3, LT_SSHv2 };
using enum TSSLType;

enum class TSSLXmlSignLib { xsNone, xsXmlSec, xsMsXml, xsMsXmlCapicom, xsLibXml2 };
using enum TSSLXmlSignLib;

enum class TSSLC14NMode { cmC14N_1_0, cmC14N_EXCLUSIVE };
using enum TSSLC14NMode;

// Member names as the messages show them ("dgstSHA256", "LT_TLSv1_1", ...).
QString NomeTSSLDgst(TSSLDgst value);
QString NomeTSSLType(TSSLType value);
QString NomeTSSLXmlSignLib(TSSLXmlSignLib value);

}  // namespace zunfo
