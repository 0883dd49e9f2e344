/*
 * Gives the three network enumerations their document codes and TRede its text and file forms.
 * Codes and enumerators are paired by position, through lists shared by both directions. Writing
 * builds a TRedeW over the object and takes its text; reading lets a TRedeR fill the same object
 * in place. The file methods only add disk access around those two, so a loaded file and a text
 * given directly follow the same path.
 */
#include "fiscal/cfe/pcnRede.h"

#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uZOReConversao.h"
#include "fiscal/base/uZOReException.h"
#include "fiscal/cfe/pcnRedeR.h"
#include "fiscal/cfe/pcnRedeW.h"
#include "platform/uArquivoPrivado.h"

namespace zunfo {
namespace {

// The ordinals 0 to quantos - 1, the partner list the enumeration converters need beside the
// codes.
QVariantList Membros(qsizetype quantos) {
    QVariantList l;
    for (int i = 0; i < quantos; ++i) l << QVariant(i);
    return l;
}

// A code's place in the list is the value of its enumerator: infWIFI is 1 and gives WIFI, segWPA2
// is 3 and gives WPA2. Adding or moving an enumerator needs the same change here.
const QStringList kTipoInterface{QStringLiteral("ETHE"), QStringLiteral("WIFI")};
const QStringList kSegSemFio{QString(),           QStringLiteral("WEP"),         QStringLiteral("WPA"),
                             QStringLiteral("WPA2"), QStringLiteral("WPAPERSONAL"), QStringLiteral("WPAENTERPRISE")};
const QStringList kTipoLan{QStringLiteral("DHCP"), QStringLiteral("PPPoE"), QStringLiteral("IPFIX")};

template <typename E>
QString Codigo(const QStringList& codigos, E v) {
    return EnumeradoToStr(QVariant(static_cast<int>(v)), codigos, Membros(codigos.size()));
}

template <typename E>
E Enumerado(const QStringList& codigos, bool& ok, const QString& s) {
    return static_cast<E>(StrToEnumerado(ok, s, codigos, Membros(codigos.size())).toInt());
}

}  // namespace

QString TipoInterfaceToStr(TTipoInterface v) { return Codigo(kTipoInterface, v); }
TTipoInterface StrToTipoInterface(bool& ok, const QString& s) { return Enumerado<TTipoInterface>(kTipoInterface, ok, s); }
QString SegSemFioToStr(TSegSemFio v) { return Codigo(kSegSemFio, v); }
TSegSemFio StrToSegSemFio(bool& ok, const QString& s) { return Enumerado<TSegSemFio>(kSegSemFio, ok, s); }
QString TipoLanToStr(TTipoLan v) { return Codigo(kTipoLan, v); }
TTipoLan StrToTipoLan(bool& ok, const QString& s) { return Enumerado<TTipoLan>(kTipoLan, ok, s); }

void TRede::Clear() {
    tipoInter = infETHE;
    seg = segNONE;
    codigo.clear();
    tipoLan = lanDHCP;
    lanIP.clear();
    lanMask.clear();
    lanGW.clear();
    lanDNS1.clear();
    lanDNS2.clear();
    proxy = 0;
    proxy_porta = 0;
}

// Only the text is taken from the writer; its alerts are dropped with it. Use a TRedeW directly to
// see them.
QByteArray TRede::GetXMLString() const {
    TRedeW escritor(*this);
    escritor.GerarXml();
    return escritor.Gerador.ArquivoFormatoXML.toUtf8();
}

void TRede::SetXMLString(const QByteArray& AValue) {
    // Checked on the raw bytes before the reader clears anything, so a refused text leaves the
    // settings as they were.
    CFeComum::VerificarTamanho(AValue.size(), TamanhoMaximoXML);
    TRedeR leitor(*this);
    leitor.Leitor.Arquivo = ConverterXmlDeUtf8(AValue);
    leitor.LerXml();
}

// Failures leave by exception, so the result is never false.
bool TRede::LoadFromFile(const QString& AFileName) {
    SetXMLString(CFeComum::CarregarArquivoXml(AFileName, TamanhoMaximoXML));
    return true;
}

bool TRede::SaveToFile(const QString& AFileName, bool) const {
    QString erro;
    if (!platform::GravarArquivoPrivado(AFileName, GetXMLString(), &erro))
        throw EZOReException(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(AFileName, erro));
    return true;
}

}  // namespace zunfo
