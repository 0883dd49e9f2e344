#pragma once
// TRede: the network settings of a SAT device (root config), which the commercial
// application sends to the device to configure the device's own interface. TRedeW writes
// them (indented, UTF-8 as declared) and TRedeR reads them back.
//
// The wireless pass phrase and the PPPoE and proxy passwords and proxy user travel exactly
// as typed (only XML-escaped): trimming or collapsing a pass phrase would lock the device out
// of its network. Files of these settings are readable by their owner only.
#include "fiscal/cfe/pcnCFeComum.h"

#include <QByteArray>
#include <QString>

namespace zunfo {

enum class TTipoInterface { infETHE, infWIFI };
using enum TTipoInterface;
enum class TSegSemFio { segNONE, segWEP, segWPA, segWPA2, segWPA_PERSONAL, segWPA_ENTERPRISE };
using enum TSegSemFio;
enum class TTipoLan { lanDHCP, lanPPPoE, lanIPFIX };
using enum TTipoLan;

QString TipoInterfaceToStr(TTipoInterface v);
TTipoInterface StrToTipoInterface(bool& ok, const QString& s);
QString SegSemFioToStr(TSegSemFio v);
TSegSemFio StrToSegSemFio(bool& ok, const QString& s);
QString TipoLanToStr(TTipoLan v);
TTipoLan StrToTipoLan(bool& ok, const QString& s);

class TRede {
public:
    TRede() { Clear(); }

    TTipoInterface tipoInter = infETHE;
    QString SSID;
    TSegSemFio seg = segNONE;
    QString codigo;  // wireless pass phrase or key
    TTipoLan tipoLan = lanDHCP;
    QString lanIP, lanMask, lanGW, lanDNS1, lanDNS2;
    QString usuario;  // PPPoE
    QString senha;    // PPPoE
    int proxy = 0;    // 0 none, 1 configured, 2 transparent
    QString proxy_ip;
    int proxy_porta = 0;
    QString proxy_user;
    QString proxy_senha;
    // Texts and files above it are refused before reading (bytes).
    qint64 TamanhoMaximoXML = kTamanhoMaximoXmlSATPadrao;

    // Back to cable, DHCP, no proxy; SSID, usuario, senha, proxy_ip, proxy_user and
    // proxy_senha keep their values.
    void Clear();
    // The document as the device gets it.
    QByteArray GetXMLString() const;
    QByteArray AsXMLString() const { return GetXMLString(); }
    // Reads a document (UTF-8 when it declares so) after Clear.
    void SetXMLString(const QByteArray& AValue);
    // File errors and an oversized file raise.
    bool LoadFromFile(const QString& AFileName);
    // Created with mode 0600 and replaced whole; the second argument has no effect.
    bool SaveToFile(const QString& AFileName, bool ApenasTagsAplicacao = false) const;
};

}  // namespace zunfo
