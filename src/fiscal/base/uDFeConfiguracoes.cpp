/*
 * Holds the settings of a fiscal document component in five groups that TConfiguracoes creates
 * together at first access. Setters that concern the connection store the value and pass it to the
 * TDFeSSL of the owner, when there is one. GravarIni and LerIni hand one ini object to the groups
 * in turn: some values sit in shared sections, the others in the section named by SessaoIni(),
 * which is skipped when that name is empty. Reading goes through the setters, so the facade
 * follows the file. Document folders, the service table and the enciphering of passwords are
 * worked out here as well.
 */
#include "fiscal/base/uDFeConfiguracoes.h"

#include "core/Helper.System.h"
#include "core/uClock.h"
#include "core/uPaths.h"
#include "core/uWin1252.h"
#include "fiscal/base/uDFeSSL.h"
#include "fiscal/base/uZOReCampos.h"
#include "fiscal/base/uZOReDFe.h"
#include "fiscal/base/uZOReMemIni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>

namespace zunfo {

using Helper::System::THelperSystem;

namespace {

// The shared section, used whatever the session name is.
const QString kDFe = QStringLiteral("DFe");
const QString kProxy = QStringLiteral("Proxy");
// Marks what the program's cipher wrote, so the earlier Base64 form can still be read.
const QString kCifrado = QStringLiteral("CRYPT:");

QString ComSeparador(const QString& p) {
    const QString t = p.trimmed();
    // Empty text stays empty instead of becoming the root folder; Docs becomes Docs/, and a path
    // that ends in a slash is left as it is.
    if (t.isEmpty() || t.endsWith(QLatin1Char('/'))) return t;
    return t + QLatin1Char('/');
}

QString PastaPrograma() { return ComSeparador(Paths::ProgramFolder()); }

// Setting pushed into the owner's facade, when there is one.
template <typename F>
void Empurrar(const TConfiguracoes* c, F&& f) {
    // With no configuration or no owner nothing is pushed, and the value just stays in its group.
    if (TDFeSSL* ssl = c ? c->SSLDoDono() : nullptr) f(*ssl);
}

// Stored and pushed only when the value differs.
template <typename T, typename Setter>
void GuardarEEmpurrar(const TConfiguracoes* c, T& campo, const T& valor, Setter setter) {
    // An equal value stops here, so setting the same value again does not touch the facade.
    if (valor == campo) return;
    // The field changes before the push; if the facade's setter throws, the new value is already
    // stored.
    campo = valor;
    Empurrar(c, [&](TDFeSSL& s) { (s.*setter)(valor); });
}

// Both an invalid date and the zero date count as no date, which makes GetPath use the current
// one.
bool DataVazia(const QDateTime& d) { return !d.isValid() || d.date() == ZOReCampos::DataZero(); }

}  // namespace

// ---- TGeralConf --------------------------------------------------------------------------------

TGeralConf::TGeralConf(TConfiguracoes* AConfiguracoes) : fpConfiguracoes(AConfiguracoes) {}

// Sets the three libraries from one preset. The table here and the one in CalcularSSLLib mirror
// each other, so a new preset has to be added to both.
void TGeralConf::SetSSLLib(TSSLLib v) {
    struct Preset {
        TSSLCryptLib cry;
        TSSLHttpLib http;
        TSSLXmlSignLib xs;
    };
    // While this is false the three setters below do not work out FSSLLib again, which they would
    // otherwise do from a mixture of new and old libraries.
    FCalcSSLLib = false;
    // The destructor turns the calculation back on at every way out, including the early return
    // for libCustom and an exception from the facade.
    struct Libera {
        bool& f;
        ~Libera() { f = true; }
    } libera{FCalcSSLLib};
    Preset p{};
    switch (v) {
        case TSSLLib::libNone:
            p = {cryNone, httpNone, xsNone};
            break;
        case TSSLLib::libOpenSSL:
            p = {cryOpenSSL, httpOpenSSL, xsLibXml2};
            break;
        case TSSLLib::libCapicom:
            p = {cryCapicom, httpWinINet, xsMsXmlCapicom};
            break;
        case TSSLLib::libCapicomDelphiSoap:
            p = {cryCapicom, httpIndy, xsMsXmlCapicom};
            break;
        case TSSLLib::libWinCrypt:
            p = {cryWinCrypt, httpWinHttp, xsLibXml2};
            break;
        case TSSLLib::libCustom:
            // Custom means whatever three libraries are already chosen, so none of them is
            // changed.
            FSSLLib = v;
            return;
    }
    SetSSLCryptLib(p.cry);
    SetSSLHttpLib(p.http);
    SetSSLXmlSignLib(p.xs);
    FSSLLib = v;
}

void TGeralConf::SetSSLCryptLib(TSSLCryptLib v) {
    // Unlike the settings that use GuardarEEmpurrar, the library is pushed even when it is
    // unchanged, and before it is stored: if the facade throws, FSSLCryptLib keeps its old value.
    // The two setters below work the same way.
    Empurrar(fpConfiguracoes, [&](TDFeSSL& s) { s.SetSSLCryptLib(v); });
    FSSLCryptLib = v;
    if (FCalcSSLLib) CalcularSSLLib();
}

void TGeralConf::SetSSLHttpLib(TSSLHttpLib v) {
    Empurrar(fpConfiguracoes, [&](TDFeSSL& s) { s.SetSSLHttpLib(v); });
    FSSLHttpLib = v;
    if (FCalcSSLLib) CalcularSSLLib();
}

void TGeralConf::SetSSLXmlSignLib(TSSLXmlSignLib v) {
    Empurrar(fpConfiguracoes, [&](TDFeSSL& s) { s.SetSSLXmlSignLib(v); });
    FSSLXmlSignLib = v;
    if (FCalcSSLLib) CalcularSSLLib();
}

// Finds the preset that matches the three current libraries exactly. For example cryOpenSSL with
// httpWinHttp and xsLibXml2 matches none and becomes libCustom.
void TGeralConf::CalcularSSLLib() {
    auto e = [&](TSSLCryptLib c, TSSLHttpLib h, TSSLXmlSignLib x) {
        return FSSLCryptLib == c && FSSLHttpLib == h && FSSLXmlSignLib == x;
    };
    if (e(cryOpenSSL, httpOpenSSL, xsLibXml2))
        FSSLLib = libOpenSSL;
    else if (e(cryNone, httpNone, xsNone))
        FSSLLib = libNone;
    else if (e(cryCapicom, httpWinINet, xsMsXmlCapicom))
        FSSLLib = libCapicom;
    else if (e(cryCapicom, httpIndy, xsMsXmlCapicom))
        FSSLLib = libCapicomDelphiSoap;
    else if (e(cryWinCrypt, httpWinHttp, xsLibXml2))
        FSSLLib = libWinCrypt;
    else
        FSSLLib = libCustom;
}

// Takes the number from the enumeration's text form, not its ordinal; the ini file, by contrast,
// stores the ordinal.
int TGeralConf::FormaEmissaoCodigo() const { return TipoEmissaoToStr(FFormaEmissao).toInt(); }

// A format is used only if it holds at least one of the markers; plain text such as Erro, or an
// empty format, gives the default.
QString TGeralConf::FormatoAlerta() const {
    static const char* const marcas[] = {"%TAGNIVEL%", "%TAG%", "%ID%", "%MSG%", "%DESCRICAO%"};
    if (!FFormatoAlerta.isEmpty())
        for (const char* m : marcas)
            if (FFormatoAlerta.contains(QLatin1String(m))) return FFormatoAlerta;
    return FormatoAlertaPadrao;
}

void TGeralConf::SetTamanhoMaximoXml(qint64 v) {
    GuardarEEmpurrar(fpConfiguracoes, FTamanhoMaximoXml, v, &TDFeSSL::SetTamanhoMaximoXml);
}

void TGeralConf::Assign(const TGeralConf& De) {
    // FSSLLib is not copied: each of these setters works it out again, and the last one leaves it
    // matching the three libraries.
    SetSSLCryptLib(De.SSLCryptLib());
    SetSSLHttpLib(De.SSLHttpLib());
    SetSSLXmlSignLib(De.SSLXmlSignLib());
    SetFormaEmissao(De.FormaEmissao());
    SetSalvar(De.Salvar());
    SetExibirErroSchema(De.ExibirErroSchema());
    // The getter has already replaced an unusable format, so the target may store the default
    // instead of the source's raw text.
    SetFormatoAlerta(De.FormatoAlerta());
    SetRetirarAcentos(De.RetirarAcentos());
    SetRetirarEspacos(De.RetirarEspacos());
    SetIdentarXML(De.IdentarXML());
    SetValidarDigest(De.ValidarDigest());
    SetTamanhoMaximoXml(De.TamanhoMaximoXml());
}

void TGeralConf::GravarIni(TZOReMemIniFile& AIni) const {
    // The three libraries are saved even without a session name; the preset is not, because LerIni
    // derives it from them.
    AIni.WriteInteger(kDFe, QStringLiteral("SSLCryptLib"), static_cast<int>(FSSLCryptLib));
    AIni.WriteInteger(kDFe, QStringLiteral("SSLHttpLib"), static_cast<int>(FSSLHttpLib));
    AIni.WriteInteger(kDFe, QStringLiteral("SSLXmlSignLib"), static_cast<int>(FSSLXmlSignLib));
    const QString s = fpConfiguracoes ? fpConfiguracoes->SessaoIni() : QString();
    if (s.isEmpty()) return;
    AIni.WriteInteger(s, QStringLiteral("FormaEmissao"), static_cast<int>(FFormaEmissao));
    AIni.WriteBool(s, QStringLiteral("SalvarGer"), FSalvar);
    AIni.WriteBool(s, QStringLiteral("ExibirErroSchema"), FExibirErroSchema);
    AIni.WriteString(s, QStringLiteral("FormatoAlerta"), FormatoAlerta());
    AIni.WriteBool(s, QStringLiteral("RetirarAcentos"), FRetirarAcentos);
    AIni.WriteBool(s, QStringLiteral("RetirarEspacos"), FRetirarEspacos);
    AIni.WriteBool(s, QStringLiteral("IdentarXML"), FIdentarXML);
    AIni.WriteBool(s, QStringLiteral("ValidarDigest"), FValidarDigest);
    // Written as text and read back with toLongLong, so the full 64-bit range survives.
    AIni.WriteString(s, QStringLiteral("TamanhoMaximoXml"), QString::number(FTamanhoMaximoXml));
}

namespace {
// A positive size in bytes; anything else keeps the current value.
qint64 Tamanho(const TZOReMemIniFile& ini, const QString& secao, const QString& chave, qint64 atual) {
    // A value of abc, 0 or -5 gives back atual; 2048 is accepted.
    bool ok = false;
    const qint64 v = ini.ReadString(secao, chave, QString::number(atual)).trimmed().toLongLong(&ok);
    return ok && v > 0 ? v : atual;
}

// An ordinal read back into its enumeration; out of range keeps the current value.
template <typename E>
E Ordinal(const TZOReMemIniFile& ini, const QString& secao, const QString& chave, E atual, E ultimo) {
    // The last enumerator has to be passed in by the caller: an ordinal above it is refused, so
    // the calls in LerIni must follow when an enumeration grows.
    const int v = ini.ReadInteger(secao, chave, static_cast<int>(atual));
    return v >= 0 && v <= static_cast<int>(ultimo) ? static_cast<E>(v) : atual;
}
}  // namespace

// Each key falls back to the current value, so a file with few keys changes just those.
void TGeralConf::LerIni(const TZOReMemIniFile& AIni) {
    SetSSLCryptLib(Ordinal(AIni, kDFe, QStringLiteral("SSLCryptLib"), FSSLCryptLib, cryWinCrypt));
    SetSSLHttpLib(Ordinal(AIni, kDFe, QStringLiteral("SSLHttpLib"), FSSLHttpLib, httpIndy));
    SetSSLXmlSignLib(Ordinal(AIni, kDFe, QStringLiteral("SSLXmlSignLib"), FSSLXmlSignLib, xsLibXml2));
    const QString s = fpConfiguracoes ? fpConfiguracoes->SessaoIni() : QString();
    if (s.isEmpty()) return;
    SetFormaEmissao(Ordinal(AIni, s, QStringLiteral("FormaEmissao"), FFormaEmissao, teOffLine));
    SetSalvar(AIni.ReadBool(s, QStringLiteral("SalvarGer"), FSalvar));
    SetExibirErroSchema(AIni.ReadBool(s, QStringLiteral("ExibirErroSchema"), FExibirErroSchema));
    SetFormatoAlerta(AIni.ReadString(s, QStringLiteral("FormatoAlerta"), FormatoAlerta()));
    SetRetirarAcentos(AIni.ReadBool(s, QStringLiteral("RetirarAcentos"), FRetirarAcentos));
    SetRetirarEspacos(AIni.ReadBool(s, QStringLiteral("RetirarEspacos"), FRetirarEspacos));
    SetIdentarXML(AIni.ReadBool(s, QStringLiteral("IdentarXML"), FIdentarXML));
    SetValidarDigest(AIni.ReadBool(s, QStringLiteral("ValidarDigest"), FValidarDigest));
    SetTamanhoMaximoXml(Tamanho(AIni, s, QStringLiteral("TamanhoMaximoXml"), FTamanhoMaximoXml));
}

// ---- TWebServicesConf --------------------------------------------------------------------------

TWebServicesConf::TWebServicesConf(TConfiguracoes* AConfiguracoes) : fpConfiguracoes(AConfiguracoes) {}

void TWebServicesConf::SetUF(const QString& v) {
    // FUF and FUFCodigo change together or not at all: an unknown state abbreviation is ignored
    // and the former pair stays.
    const int codigo = SiglaUFToCodigoUF(v);
    if (codigo <= 0) return;
    FUF = v;
    FUFCodigo = codigo;
}

int TWebServicesConf::AmbienteCodigo() const { return TipoAmbienteToStr(FAmbiente).toInt(); }

void TWebServicesConf::SetProxyHost(const QString& v) {
    // This and the similar setters below skip an unchanged value and otherwise store it, then push
    // it.
    GuardarEEmpurrar(fpConfiguracoes, FProxyHost, v, &TDFeSSL::SetProxyHost);
}

void TWebServicesConf::SetProxyPort(const QString& v) {
    GuardarEEmpurrar(fpConfiguracoes, FProxyPort, v, &TDFeSSL::SetProxyPort);
}

void TWebServicesConf::SetProxyUser(const QString& v) {
    GuardarEEmpurrar(fpConfiguracoes, FProxyUser, v, &TDFeSSL::SetProxyUser);
}

void TWebServicesConf::SetProxyPass(const QString& v) {
    GuardarEEmpurrar(fpConfiguracoes, FProxyPass, v, &TDFeSSL::SetProxyPass);
}

void TWebServicesConf::SetTimeOut(int v) { GuardarEEmpurrar(fpConfiguracoes, FTimeOut, v, &TDFeSSL::SetTimeOut); }

void TWebServicesConf::SetTimeOutPorThread(bool v) {
    GuardarEEmpurrar(fpConfiguracoes, FTimeOutPorThread, v, &TDFeSSL::SetTimeOutPorThread);
}

void TWebServicesConf::SetSSLType(TSSLType v) { GuardarEEmpurrar(fpConfiguracoes, FSSLType, v, &TDFeSSL::SetSSLType); }

void TWebServicesConf::SetTamanhoMaximoResposta(qint64 v) {
    GuardarEEmpurrar(fpConfiguracoes, FTamanhoMaximoResposta, v, &TDFeSSL::SetTamanhoMaximoResposta);
}

void TWebServicesConf::Assign(const TWebServicesConf& De) {
    SetResourceName(De.ResourceName());
    SetVisualizar(De.Visualizar());
    // The numeric code is derived again from the abbreviation. If the source has no valid one, the
    // target keeps its own.
    SetUF(De.UF());
    SetAmbiente(De.Ambiente());
    SetProxyHost(De.ProxyHost());
    SetProxyPort(De.ProxyPort());
    SetProxyUser(De.ProxyUser());
    SetProxyPass(De.ProxyPass());
    SetAguardarConsultaRet(De.AguardarConsultaRet());
    SetTentativas(De.Tentativas());
    SetIntervaloTentativas(De.IntervaloTentativas());
    SetAjustaAguardaConsultaRet(De.AjustaAguardaConsultaRet());
    SetSalvar(De.Salvar());
    // The loaded service table is copied as it stands, without reading a file again.
    SetParams(De.Params());
    SetTimeOut(De.TimeOut());
    SetTimeOutPorThread(De.TimeOutPorThread());
    SetQuebradeLinha(De.QuebradeLinha());
    FTimeZoneConf.Assign(De.TimeZoneConf());
    SetSSLType(De.SSLType());
    SetTamanhoMaximoResposta(De.TamanhoMaximoResposta());
}

void TWebServicesConf::GravarIni(TZOReMemIniFile& AIni) const {
    // State, time zone and proxy go to shared sections, so configurations with different session
    // names use the same ones when they share an ini file.
    AIni.WriteString(kDFe, QStringLiteral("UF"), FUF);
    AIni.WriteInteger(kDFe, QStringLiteral("TimeZone.Modo"), static_cast<int>(FTimeZoneConf.ModoDeteccao()));
    AIni.WriteString(kDFe, QStringLiteral("TimeZone.Str"), FTimeZoneConf.TimeZoneStr());
    AIni.WriteString(kProxy, QStringLiteral("Servidor"), FProxyHost);
    AIni.WriteString(kProxy, QStringLiteral("Porta"), FProxyPort);
    AIni.WriteString(kProxy, QStringLiteral("Usuario"), FProxyUser);
    // The cipher belongs to TConfiguracoes; a group without one writes an empty password.
    AIni.WriteString(kProxy, QStringLiteral("Senha"),
                     fpConfiguracoes ? fpConfiguracoes->CifrarParaIni(FProxyPass.toUtf8()) : QString());
    const QString s = fpConfiguracoes ? fpConfiguracoes->SessaoIni() : QString();
    if (s.isEmpty()) return;
    AIni.WriteInteger(s, QStringLiteral("Ambiente"), static_cast<int>(FAmbiente));
    AIni.WriteBool(s, QStringLiteral("SalvarWS"), FSalvar);
    AIni.WriteInteger(s, QStringLiteral("Timeout"), FTimeOut);
    AIni.WriteBool(s, QStringLiteral("TimeoutPorThread"), FTimeOutPorThread);
    AIni.WriteBool(s, QStringLiteral("Visualizar"), FVisualizar);
    AIni.WriteBool(s, QStringLiteral("AjustaAguardaConsultaRet"), FAjustaAguardaConsultaRet);
    AIni.WriteString(s, QStringLiteral("AguardarConsultaRet"), QString::number(FAguardarConsultaRet));
    AIni.WriteString(s, QStringLiteral("IntervaloTentativas"), QString::number(FIntervaloTentativas));
    AIni.WriteInteger(s, QStringLiteral("Tentativas"), FTentativas);
    AIni.WriteInteger(s, QStringLiteral("SSLType"), static_cast<int>(FSSLType));
    AIni.WriteString(s, QStringLiteral("QuebradeLinha"), FQuebradeLinha);
    AIni.WriteString(s, QStringLiteral("TamanhoMaximoResposta"), QString::number(FTamanhoMaximoResposta));
}

void TWebServicesConf::LerIni(const TZOReMemIniFile& AIni) {
    SetUF(AIni.ReadString(kDFe, QStringLiteral("UF"), FUF));
    FTimeZoneConf.SetModoDeteccao(
        Ordinal(AIni, kDFe, QStringLiteral("TimeZone.Modo"), FTimeZoneConf.ModoDeteccao(), tzManual));
    FTimeZoneConf.SetTimeZoneStr(AIni.ReadString(kDFe, QStringLiteral("TimeZone.Str"), FTimeZoneConf.TimeZoneStr()));
    SetProxyHost(AIni.ReadString(kProxy, QStringLiteral("Servidor"), FProxyHost));
    SetProxyPort(AIni.ReadString(kProxy, QStringLiteral("Porta"), FProxyPort));
    SetProxyUser(AIni.ReadString(kProxy, QStringLiteral("Usuario"), FProxyUser));
    // The default is empty here, not the current password, so a missing key clears it.
    const QString senha = AIni.ReadString(kProxy, QStringLiteral("Senha"), QString());
    // The proxy host is handed over as the key for values in the older form, so SetProxyHost must
    // already have run with the host from this same file.
    SetProxyPass(fpConfiguracoes ? QString::fromUtf8(fpConfiguracoes->DecifrarDoIni(senha, FProxyHost)) : QString());
    const QString s = fpConfiguracoes ? fpConfiguracoes->SessaoIni() : QString();
    if (s.isEmpty()) return;
    const int ambiente = AIni.ReadInteger(s, QStringLiteral("Ambiente"), static_cast<int>(FAmbiente));
    // Just 0 and 1 are accepted. Other enumerations quietly keep their value when out of range,
    // but this one raises, after the shared settings above have already been applied.
    if (ambiente < 0 || ambiente > 1)
        throw EZOReConversaoEnumeradoException(QString::number(ambiente) +
                                               QStringLiteral("não é valor válido para Ambiente"));
    SetAmbiente(static_cast<TZOReTipoAmbiente>(ambiente));
    SetSalvar(AIni.ReadBool(s, QStringLiteral("SalvarWS"), FSalvar));
    SetTimeOut(AIni.ReadInteger(s, QStringLiteral("Timeout"), FTimeOut));
    SetTimeOutPorThread(AIni.ReadBool(s, QStringLiteral("TimeoutPorThread"), FTimeOutPorThread));
    SetVisualizar(AIni.ReadBool(s, QStringLiteral("Visualizar"), FVisualizar));
    SetAjustaAguardaConsultaRet(
        AIni.ReadBool(s, QStringLiteral("AjustaAguardaConsultaRet"), FAjustaAguardaConsultaRet));
    // Reads an unsigned number kept as text. A negative or non-numeric value fails to convert and
    // keeps the current one, while 0 is accepted.
    auto semSinal = [&](const QString& chave, quint32 atual) {
        bool ok = false;
        const quint32 v = AIni.ReadString(s, chave, QString::number(atual)).toUInt(&ok);
        return ok ? v : atual;
    };
    SetAguardarConsultaRet(semSinal(QStringLiteral("AguardarConsultaRet"), FAguardarConsultaRet));
    SetIntervaloTentativas(semSinal(QStringLiteral("IntervaloTentativas"), FIntervaloTentativas));
    SetTentativas(AIni.ReadInteger(s, QStringLiteral("Tentativas"), FTentativas));
    SetSSLType(Ordinal(AIni, s, QStringLiteral("SSLType"), FSSLType, LT_SSHv2));
    SetQuebradeLinha(AIni.ReadString(s, QStringLiteral("QuebradeLinha"), FQuebradeLinha));
    SetTamanhoMaximoResposta(Tamanho(AIni, s, QStringLiteral("TamanhoMaximoResposta"), FTamanhoMaximoResposta));
}

QByteArray TWebServicesConf::LerParamsIniServicos(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EZOReDFeException(QStringLiteral("Erro ao ler o arquivo de serviços: ") + arquivo);
    return f.readAll();
}

QByteArray TWebServicesConf::LerParamsInterno() {
    // The :/ prefix addresses a Qt resource built into the program, so this needs no file on disk.
    QFile f(QStringLiteral(":/") + FResourceName);
    if (!f.open(QIODevice::ReadOnly))
        throw EZOReDFeException(
            QStringLiteral("Tabela de serviços \"%1\" não encontrada no programa").arg(FResourceName));
    return f.readAll();
}

void TWebServicesConf::LerParams() {
    // An existing services file takes the place of the built-in table. If it exists but cannot be
    // opened, the error is raised and the built-in table is not tried.
    const QString arquivo = fpConfiguracoes ? fpConfiguracoes->Arquivos().IniServicos().trimmed() : QString();
    const QByteArray bytes =
        !arquivo.isEmpty() && QFileInfo::exists(arquivo) ? LerParamsIniServicos(arquivo) : LerParamsInterno();
    // The table is decoded as Windows-1252. Dropping the carriage returns lets both line endings
    // split alike: A=1, CR LF, B=2 gives two entries. A final line break leaves an empty last
    // entry.
    QString texto = Win1252::Decode(bytes);
    texto.remove(QLatin1Char('\r'));
    FParams = texto.split(QLatin1Char('\n'));
}

// ---- TCertificadosConf -------------------------------------------------------------------------

TCertificadosConf::TCertificadosConf(TConfiguracoes* AConfiguracoes) : fpConfiguracoes(AConfiguracoes) {}

void TCertificadosConf::SetURLPFX(const QString& v) {
    GuardarEEmpurrar(fpConfiguracoes, FURLPFX, v, &TDFeSSL::SetURLPFX);
}

void TCertificadosConf::SetArquivoPFX(const QString& v) {
    GuardarEEmpurrar(fpConfiguracoes, FArquivoPFX, v, &TDFeSSL::SetArquivoPFX);
}

void TCertificadosConf::SetDadosPFX(const QByteArray& v) {
    GuardarEEmpurrar(fpConfiguracoes, FDadosPFX, v, &TDFeSSL::SetDadosPFX);
}

void TCertificadosConf::SetNumeroSerie(const QString& v) {
    // The comparison is with the text as given, so a spaced form of the stored number goes on to
    // be normalised and pushed again.
    if (v == FNumeroSerie) return;
    QString n = v;
    // Spaces go and letters become capitals: 0a 1b is stored and pushed as 0A1B.
    n.remove(QLatin1Char(' '));
    FNumeroSerie = n.toUpper().trimmed();
    Empurrar(fpConfiguracoes, [&](TDFeSSL& s) { s.SetNumeroSerie(FNumeroSerie); });
}

// EmbaralharSenha undoes itself when applied again with the same key, so the password is recovered
// here from FSenha and FK.
QByteArray TCertificadosConf::Senha() const { return EmbaralharSenha(FSenha, FK); }

void TCertificadosConf::SetSenha(const QByteArray& v) {
    // Compared in plain form, because the scrambled bytes depend on the key of the moment.
    if (v == Senha()) return;
    // The time of day and a counter: a new key for every password set.
    static std::atomic<int> contador{0};
    FK = Clock::Now().time().toString(QStringLiteral("hhmmsszzz")) + QString::number(++contador);
    // FSenha and FK belong together: changing one without the other would make Senha() return
    // different bytes.
    FSenha = EmbaralharSenha(v, FK);
    // The facade receives the plain password, not the scrambled one.
    Empurrar(fpConfiguracoes, [&](TDFeSSL& s) { s.SetSenha(v); });
}

void TCertificadosConf::Assign(const TCertificadosConf& De) {
    SetURLPFX(De.URLPFX());
    SetArquivoPFX(De.ArquivoPFX());
    SetDadosPFX(De.DadosPFX());
    SetNumeroSerie(De.NumeroSerie());
    // The password is unscrambled with the source's key and scrambled again under a new key of the
    // target.
    SetSenha(De.Senha());
    SetVerificarValidade(De.VerificarValidade());
}

void TCertificadosConf::GravarIni(TZOReMemIniFile& AIni) const {
    AIni.WriteString(kDFe, QStringLiteral("URLPFX"), FURLPFX);
    AIni.WriteString(kDFe, QStringLiteral("ArquivoPFX"), FArquivoPFX);
    // The certificate is binary, so it is written as Base64 to fit in a text file.
    AIni.WriteString(kDFe, QStringLiteral("DadosPFX"), QString::fromLatin1(FDadosPFX.toBase64()));
    // Uses Senha() and not FSenha, because FK is not saved: the scrambled bytes could not be
    // undone after reading them back.
    AIni.WriteString(kDFe, QStringLiteral("Senha"),
                     fpConfiguracoes ? fpConfiguracoes->CifrarParaIni(Senha()) : QString());
    AIni.WriteString(kDFe, QStringLiteral("NumeroSerie"), FNumeroSerie);
    AIni.WriteBool(kDFe, QStringLiteral("VerificarValidade"), FVerificarValidade);
}

void TCertificadosConf::LerIni(const TZOReMemIniFile& AIni) {
    SetURLPFX(AIni.ReadString(kDFe, QStringLiteral("URLPFX"), FURLPFX));
    SetArquivoPFX(AIni.ReadString(kDFe, QStringLiteral("ArquivoPFX"), FArquivoPFX));
    // For the certificate data and the password a missing key means empty and clears the current
    // value; the other keys here keep it.
    SetDadosPFX(QByteArray::fromBase64(AIni.ReadString(kDFe, QStringLiteral("DadosPFX"), QString()).toLatin1()));
    const QString senha = AIni.ReadString(kDFe, QStringLiteral("Senha"), QString());
    SetSenha(fpConfiguracoes ? fpConfiguracoes->DecifrarDoIni(senha) : QByteArray());
    SetNumeroSerie(AIni.ReadString(kDFe, QStringLiteral("NumeroSerie"), FNumeroSerie));
    SetVerificarValidade(AIni.ReadBool(kDFe, QStringLiteral("VerificarValidade"), FVerificarValidade));
}

// ---- Files -------------------------------------------------------------------------------------

QString TOrdenacaoPathItem::GetDisplayName() const {
    // There is no default case; the empty text after the switch is for a value outside the
    // enumeration.
    switch (FItem) {
        case TTagOrdenacaoPath::opNenhum:
            return QStringLiteral("(nenhum)");
        case TTagOrdenacaoPath::opCNPJ:
            return QStringLiteral("CNPJ");
        case TTagOrdenacaoPath::opModelo:
            return QStringLiteral("Modelo");
        case TTagOrdenacaoPath::opData:
            return QStringLiteral("Data");
        case TTagOrdenacaoPath::opLiteral:
            return QStringLiteral("Literal");
        case TTagOrdenacaoPath::opIE:
            return QStringLiteral("IE");
    }
    return QString();
}

// The reference points into the list; callers here fill in the new item within the same
// expression.
TOrdenacaoPathItem& TOrdenacaoPath::Add() {
    FItens.emplace_back();
    return FItens.back();
}

// A negative index turns into a huge size_t, so at() rejects it just like one past the end.
TOrdenacaoPathItem& TOrdenacaoPath::GetItem(int Index) { return FItens.at(static_cast<size_t>(Index)); }
const TOrdenacaoPathItem& TOrdenacaoPath::GetItem(int Index) const { return FItens.at(static_cast<size_t>(Index)); }
void TOrdenacaoPath::SetItem(int Index, const TOrdenacaoPathItem& Value) { GetItem(Index).Assign(Value); }

void TDownloadConf::Assign(const TDownloadConf& outro) {
    FPathDownload = outro.FPathDownload;
    FSepararPorNome = outro.FSepararPorNome;
}

TArquivosConf::TArquivosConf(TConfiguracoes* AConfiguracoes) : fpConfiguracoes(AConfiguracoes) {}

// The default is written into the field at the first read, even from a const method, and later
// reads return that. Without an owner the field stays as it is, so an empty path comes back empty.
QString TArquivosConf::PastaComPadrao(QString& campo, const QString& padrao) const {
    if (campo.isEmpty() && fpConfiguracoes && fpConfiguracoes->Owner()) campo = padrao;
    return campo;
}

QString TArquivosConf::PathSalvar() const {
    // The slash is added to the result alone; the field keeps the path as it was given or
    // defaulted.
    return ComSeparador(PastaComPadrao(FPathSalvar, PastaPrograma() + QStringLiteral("Docs")));
}

QString TArquivosConf::PathSchemas() const {
    return ComSeparador(PastaComPadrao(FPathSchemas, PastaPrograma() + QStringLiteral("Schemas")));
}

QString TArquivosConf::IniServicos() const {
    // The default file name depends on the resource name at the first read. Once stored, it does
    // not follow a later change of that name.
    const QString recurso = fpConfiguracoes ? fpConfiguracoes->WebServices().ResourceName() : QString();
    return PastaComPadrao(FIniServicos, PastaPrograma() + recurso + QStringLiteral(".ini")).trimmed();
}

void TArquivosConf::SetSepararPorMes(bool v) {
    FSepararPorMes = v;
    // Separation by day needs separation by month: turning the month off turns the day off, and
    // SetSepararPorDia(true) turns the month on.
    if (!v) FSepararPorDia = false;
}

void TArquivosConf::SetSepararPorDia(bool v) {
    FSepararPorDia = v;
    if (v) FSepararPorMes = true;
}

// Builds the folder for a document by adding one level per item of the ordering list to the base
// folder, creates it on disk and returns it without a final slash in the usual case.
QString TArquivosConf::GetPath(const QString& APath, const QString& ALiteral, const QString& CNPJ, const QString& IE,
                               const QDateTime& Data, const QString& ModeloDescr) {
    QString dir = APath.isEmpty() ? PathSalvar() : APath;
    // PathSalvar() can still be empty when there is no owner to supply its default.
    if (dir.isEmpty()) dir = PastaPrograma() + QStringLiteral("Docs");

    // An explicit ordering wins over the flags. When it is empty the flags fill it, in the order
    // CNPJ, IE, model, date, literal, and the list then stays for later calls. A flag changed
    // afterwards adds or removes no item in it.
    if (FOrdenacaoPath.Count() == 0) {
        if (FSepararPorCNPJ) FOrdenacaoPath.Add().SetItem(opCNPJ);
        if (FSepararPorIE) FOrdenacaoPath.Add().SetItem(opIE);
        if (FSepararPorModelo) FOrdenacaoPath.Add().SetItem(opModelo);
        if (FSepararPorAno || FSepararPorMes || FSepararPorDia) FOrdenacaoPath.Add().SetItem(opData);
        if (FAdicionarLiteral) FOrdenacaoPath.Add().SetItem(opLiteral);
    }

    // The separator goes in front of the name, so the result does not gain a double slash.
    auto anexar = [&](const QString& nome) { dir = ComSeparador(dir) + nome; };
    TZOReDFe* dono = fpConfiguracoes ? fpConfiguracoes->Owner() : nullptr;
    for (int i = 0; i < FOrdenacaoPath.Count(); ++i) {
        switch (FOrdenacaoPath.GetItem(i).Item()) {
            case TTagOrdenacaoPath::opCNPJ: {
                QString doc = ZOReCampos::SomenteDigitos(CNPJ);
                // With no CNPJ given, the one in the certificate is used, but it is asked for only
                // when a certificate is already read or some source for it is configured.
                if (doc.isEmpty() && dono) {
                    TDFeSSL& ssl = dono->SSL();
                    const bool temCertificado = ssl.CertificadoLido() || !ssl.DadosPFX().isEmpty() ||
                                                !ssl.ArquivoPFX().isEmpty() || !ssl.URLPFX().isEmpty() ||
                                                !ssl.NumeroSerie().isEmpty();
                    if (temCertificado) doc = ZOReCampos::SomenteDigitos(ssl.CertCNPJ());
                }
                // With no digits from either source this level is left out.
                if (!doc.isEmpty()) anexar(doc);
                break;
            }
            case TTagOrdenacaoPath::opIE: {
                const QString ie = ZOReCampos::SomenteDigitos(IE);
                if (!ie.isEmpty()) anexar(ie);
                break;
            }
            case TTagOrdenacaoPath::opModelo:
                // The given description comes first, then the owner's model name. Without an owner
                // even an empty description is appended, which adds just a separator.
                anexar(!ModeloDescr.isEmpty() || !dono ? ModeloDescr : dono->GetNomeModeloDFe());
                break;
            case TTagOrdenacaoPath::opData: {
                const QDateTime d = DataVazia(Data) ? Clock::Now() : Data;
                // The year, month and day flags are read at this point, on every call. For 5 March
                // 2024, all three give 2024/03/05.
                if (FSepararPorAno) anexar(d.toString(QStringLiteral("yyyy")));
                if (FSepararPorMes) {
                    // Without a year folder the month carries the year, as 202403, so the same
                    // month of two years does not share a folder.
                    anexar(FSepararPorAno ? d.toString(QStringLiteral("MM")) : d.toString(QStringLiteral("yyyyMM")));
                    if (FSepararPorDia) anexar(d.toString(QStringLiteral("dd")));
                }
                break;
            }
            case TTagOrdenacaoPath::opLiteral: {
                // The final slashes are removed for the comparison only. A base that already ends
                // with the literal, such as /x/Down with Down, does not get it a second time.
                QString semBarra = dir;
                while (semBarra.endsWith(QLatin1Char('/'))) semBarra.chop(1);
                if (!ALiteral.isEmpty() && !semBarra.endsWith(ALiteral)) anexar(ALiteral);
                break;
            }
            case TTagOrdenacaoPath::opNenhum:
                break;
        }
    }
    // mkpath also succeeds when the folder already exists, so repeated calls for one document are
    // fine.
    if (!QDir().mkpath(dir)) throw EZOReDFeException(QStringLiteral("Não foi possível criar a pasta: ") + dir);
    return dir;
}

namespace {
// Keeps only unaccented letters and digits, since the name becomes a folder: Pão & Cia 2 becomes
// PoCia2.
QString SoLetrasEDigitos(const QString& s) {
    QString r;
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')) r += c;
    }
    return r;
}
}  // namespace

QString TArquivosConf::GetPathDownload(const QString& xNome, const QString& CNPJ, const QString& IE,
                                       const QDateTime& Data) {
    // The save folder is stored as the download folder, not just used once, so a later change of
    // PathSalvar does not move the downloads.
    if (FDownloadDFe.PathDownload().isEmpty()) FDownloadDFe.SetPathDownload(PathSalvar());
    QString base = FDownloadDFe.PathDownload();
    if (FDownloadDFe.SepararPorNome() && !xNome.isEmpty()) base = ComSeparador(base) + SoLetrasEDigitos(xNome);
    // The empty model description makes GetPath use the owner's model name. Down is added only if
    // the ordering has a literal item.
    return GetPath(base, QStringLiteral("Down"), CNPJ, IE, Data, QString());
}

QString TArquivosConf::GetPathDownloadEvento(TZOReTipoEvento tipoEvento, const QString& xNome, const QString& CNPJ,
                                             const QString& IE, const QDateTime& Data) {
    if (FDownloadDFe.PathDownload().isEmpty()) FDownloadDFe.SetPathDownload(PathSalvar());
    QString base = FDownloadDFe.PathDownload();
    if (FDownloadDFe.SepararPorNome() && !xNome.isEmpty()) base = ComSeparador(base) + SoLetrasEDigitos(xNome);
    QString dir = GetPath(base, QStringLiteral("Evento"), CNPJ, IE, Data, QString());
    // The folder of the event type goes below what GetPath has already created, so it needs its
    // own mkpath.
    if (FAdicionarLiteral) {
        dir = ComSeparador(dir) + TipoEventoToLiteral(tipoEvento);
        if (!QDir().mkpath(dir)) throw EZOReDFeException(QStringLiteral("Não foi possível criar a pasta: ") + dir);
    }
    return dir;
}

void TArquivosConf::Assign(const TArquivosConf& De) {
    // The path getters resolve the source's defaults first, so the target receives actual folders
    // and does not work out its own.
    SetPathSalvar(De.PathSalvar());
    SetPathSchemas(De.PathSchemas());
    SetIniServicos(De.IniServicos());
    SetSalvar(De.Salvar());
    SetAdicionarLiteral(De.AdicionarLiteral());
    SetSepararPorCNPJ(De.SepararPorCNPJ());
    SetSepararPorIE(De.SepararPorIE());
    SetSepararPorModelo(De.SepararPorModelo());
    SetSepararPorAno(De.SepararPorAno());
    // Month goes before day because SetSepararPorMes(false) clears the day flag; in the other
    // order the day could be lost.
    SetSepararPorMes(De.SepararPorMes());
    SetSepararPorDia(De.SepararPorDia());
    FDownloadDFe.Assign(De.DownloadDFe());
    // Emptied first so that the source's items replace the target's instead of following them.
    FOrdenacaoPath.Clear();
    for (int i = 0; i < De.OrdenacaoPath().Count(); ++i) FOrdenacaoPath.Add().Assign(De.OrdenacaoPath().GetItem(i));
}

void TArquivosConf::GravarIni(TZOReMemIniFile& AIni) const {
    const QString s = fpConfiguracoes ? fpConfiguracoes->SessaoIni() : QString();
    if (s.isEmpty()) return;
    // Going through the getters writes the default folders into the file, where they are then read
    // as explicit settings. The ordering list is not saved, just the flags it can be built from.
    AIni.WriteString(s, QStringLiteral("PathSalvar"), PathSalvar());
    AIni.WriteString(s, QStringLiteral("PathSchemas"), PathSchemas());
    AIni.WriteString(s, QStringLiteral("IniServicos"), IniServicos());
    AIni.WriteBool(s, QStringLiteral("SalvarArq"), FSalvar);
    AIni.WriteBool(s, QStringLiteral("AdicionarLiteral"), FAdicionarLiteral);
    AIni.WriteBool(s, QStringLiteral("SepararPorCNPJ"), FSepararPorCNPJ);
    AIni.WriteBool(s, QStringLiteral("SepararPorIE"), FSepararPorIE);
    AIni.WriteBool(s, QStringLiteral("SepararPorModelo"), FSepararPorModelo);
    AIni.WriteBool(s, QStringLiteral("SepararPorAno"), FSepararPorAno);
    AIni.WriteBool(s, QStringLiteral("SepararPorMes"), FSepararPorMes);
    AIni.WriteBool(s, QStringLiteral("SepararPorDia"), FSepararPorDia);
    AIni.WriteString(s, QStringLiteral("Download.PathDownload"), FDownloadDFe.PathDownload());
    AIni.WriteBool(s, QStringLiteral("Download.SepararPorNome"), FDownloadDFe.SepararPorNome());
}

void TArquivosConf::LerIni(const TZOReMemIniFile& AIni) {
    const QString s = fpConfiguracoes ? fpConfiguracoes->SessaoIni() : QString();
    if (s.isEmpty()) return;
    SetPathSalvar(AIni.ReadString(s, QStringLiteral("PathSalvar"), PathSalvar()));
    SetPathSchemas(AIni.ReadString(s, QStringLiteral("PathSchemas"), PathSchemas()));
    SetIniServicos(AIni.ReadString(s, QStringLiteral("IniServicos"), IniServicos()));
    SetSalvar(AIni.ReadBool(s, QStringLiteral("SalvarArq"), FSalvar));
    SetAdicionarLiteral(AIni.ReadBool(s, QStringLiteral("AdicionarLiteral"), FAdicionarLiteral));
    SetSepararPorCNPJ(AIni.ReadBool(s, QStringLiteral("SepararPorCNPJ"), FSepararPorCNPJ));
    SetSepararPorIE(AIni.ReadBool(s, QStringLiteral("SepararPorIE"), FSepararPorIE));
    SetSepararPorModelo(AIni.ReadBool(s, QStringLiteral("SepararPorModelo"), FSepararPorModelo));
    SetSepararPorAno(AIni.ReadBool(s, QStringLiteral("SepararPorAno"), FSepararPorAno));
    // The day is read after the month and has the last word: a file with SepararPorMes off and
    // SepararPorDia on ends with both on.
    SetSepararPorMes(AIni.ReadBool(s, QStringLiteral("SepararPorMes"), FSepararPorMes));
    SetSepararPorDia(AIni.ReadBool(s, QStringLiteral("SepararPorDia"), FSepararPorDia));
    FDownloadDFe.SetPathDownload(
        AIni.ReadString(s, QStringLiteral("Download.PathDownload"), FDownloadDFe.PathDownload()));
    FDownloadDFe.SetSepararPorNome(
        AIni.ReadBool(s, QStringLiteral("Download.SepararPorNome"), FDownloadDFe.SepararPorNome()));
}

// ---- TRespTecConf ------------------------------------------------------------------------------

TRespTecConf::TRespTecConf(TConfiguracoes* AConfiguracoes) : fpConfiguracoes(AConfiguracoes) {}

void TRespTecConf::Assign(const TRespTecConf& De) {
    SetIdCSRT(De.IdCSRT());
    SetCSRT(De.CSRT());
}

void TRespTecConf::GravarIni(TZOReMemIniFile& AIni) const {
    const QString s = fpConfiguracoes ? fpConfiguracoes->SessaoIni() : QString();
    // A non-empty section name also proves that fpConfiguracoes is not null, which is why it is
    // used without a test further down.
    if (s.isEmpty()) return;
    AIni.WriteInteger(s, QStringLiteral("IdCSRT"), FIdCSRT);
    // The technician's code is a secret of the software house: enciphered like the passwords.
    AIni.WriteString(s, QStringLiteral("CSRT"), fpConfiguracoes->CifrarParaIni(FCSRT.toUtf8()));
}

void TRespTecConf::LerIni(const TZOReMemIniFile& AIni) {
    const QString s = fpConfiguracoes ? fpConfiguracoes->SessaoIni() : QString();
    if (s.isEmpty()) return;
    SetIdCSRT(AIni.ReadInteger(s, QStringLiteral("IdCSRT"), FIdCSRT));
    // The default is empty, so a missing code can be told apart below; in that case the current
    // one is kept, whereas a missing password in the other groups is cleared.
    const QString csrt = AIni.ReadString(s, QStringLiteral("CSRT"), QString());
    // A plain value left by hand in the file is taken as it is.
    SetCSRT(csrt.isEmpty()              ? FCSRT
            : csrt.startsWith(kCifrado) ? QString::fromUtf8(fpConfiguracoes->DecifrarDoIni(csrt))
                                        : csrt);
}

// ---- TConfiguracoes ----------------------------------------------------------------------------

TConfiguracoes::TConfiguracoes(TZOReComponent* AOwner) {
    // No owner is allowed and gives a configuration that stands alone, with no facade to push to.
    // An owner of another type is refused.
    if (AOwner) {
        FOwner = dynamic_cast<TZOReDFe*>(AOwner);
        if (!FOwner) throw EZOReDFeException(QStringLiteral("Owner de TConfiguracoes deve ser do tipo TZOReDFe"));
    }
}

std::unique_ptr<TConfiguracoes> TConfiguracoes::CreateNomearSessao(TZOReComponent* AOwner, const QString& aSessaoIni) {
    auto c = std::make_unique<TConfiguracoes>(AOwner);
    // The groups are not created yet here, so the section name is in place before any of them can
    // ask for it.
    c->FPSessaoIni = aSessaoIni;
    return c;
}

TConfiguracoes::~TConfiguracoes() = default;

// Each group receives a pointer back to this object, through which it reaches the section name,
// the cipher and the facade.
std::unique_ptr<TGeralConf> TConfiguracoes::CreateGeralConf() { return std::make_unique<TGeralConf>(this); }
std::unique_ptr<TWebServicesConf> TConfiguracoes::CreateWebServicesConf() {
    return std::make_unique<TWebServicesConf>(this);
}
std::unique_ptr<TCertificadosConf> TConfiguracoes::CreateCertificadosConf() {
    return std::make_unique<TCertificadosConf>(this);
}
std::unique_ptr<TArquivosConf> TConfiguracoes::CreateArquivosConf() { return std::make_unique<TArquivosConf>(this); }
std::unique_ptr<TRespTecConf> TConfiguracoes::CreateRespTecConf() { return std::make_unique<TRespTecConf>(this); }

void TConfiguracoes::CriarGrupos() const {
    // FPGeral stands for all five. It is set first, so a group's constructor must not ask for a
    // sibling: this test would return at once and the sibling would still be null.
    if (FPGeral) return;
    // The accessors are const, but the groups keep a pointer through which they can change things,
    // hence the cast.
    auto* self = const_cast<TConfiguracoes*>(this);
    FPGeral = self->CreateGeralConf();
    FPGeral->SetName(QStringLiteral("GeralConf"));
    FPWebServices = self->CreateWebServicesConf();
    FPWebServices->SetName(QStringLiteral("WebServicesConf"));
    FPCertificados = self->CreateCertificadosConf();
    FPCertificados->SetName(QStringLiteral("CertificadosConf"));
    FPArquivos = self->CreateArquivosConf();
    FPArquivos->SetName(QStringLiteral("ArquivosConf"));
    FPRespTec = self->CreateRespTecConf();
    FPRespTec->SetName(QStringLiteral("RespTecConf"));
}

TGeralConf& TConfiguracoes::Geral() const {
    CriarGrupos();
    return *FPGeral;
}
TWebServicesConf& TConfiguracoes::WebServices() const {
    CriarGrupos();
    return *FPWebServices;
}
TCertificadosConf& TConfiguracoes::Certificados() const {
    CriarGrupos();
    return *FPCertificados;
}
TArquivosConf& TConfiguracoes::Arquivos() const {
    CriarGrupos();
    return *FPArquivos;
}
TRespTecConf& TConfiguracoes::RespTec() const {
    CriarGrupos();
    return *FPRespTec;
}

// Null without an owner; Empurrar relies on that to skip the push.
TDFeSSL* TConfiguracoes::SSLDoDono() const { return FOwner ? &FOwner->SSL() : nullptr; }

void TConfiguracoes::Assign(const TConfiguracoes& De) {
    // Only the contents of the groups are copied. The owner, the section name and the cipher key
    // stay those of the target.
    Geral().Assign(De.Geral());
    WebServices().Assign(De.WebServices());
    Certificados().Assign(De.Certificados());
    Arquivos().Assign(De.Arquivos());
    RespTec().Assign(De.RespTec());
}

void TConfiguracoes::GravarIni(TZOReMemIniFile& AIni) const {
    Geral().GravarIni(AIni);
    WebServices().GravarIni(AIni);
    Certificados().GravarIni(AIni);
    Arquivos().GravarIni(AIni);
    RespTec().GravarIni(AIni);
}

void TConfiguracoes::LerIni(const TZOReMemIniFile& AIni) {
    Geral().LerIni(AIni);
    // An invalid Ambiente raises here; the general group has then been read already, while
    // certificates, files and technician have not.
    WebServices().LerIni(AIni);
    Certificados().LerIni(AIni);
    Arquivos().LerIni(AIni);
    RespTec().LerIni(AIni);
}

void TConfiguracoes::LerParams(const QString& NomeArqParams) {
    QFile f(NomeArqParams);
    // Unlike TWebServicesConf::LerParams there is no built-in table to fall back on: an empty name
    // or a missing file is an error.
    if (NomeArqParams.isEmpty() || !f.exists())
        throw EZOReDFeException(QStringLiteral("Arquivo de Parâmetro não encontrado: ") + NomeArqParams);
    if (!f.open(QIODevice::ReadOnly))
        throw EZOReDFeException(QStringLiteral("Erro ao ler o arquivo de parâmetros: ") + NomeArqParams);
    QString texto = Win1252::Decode(f.readAll());
    texto.remove(QLatin1Char('\r'));
    // Replaces the whole table, split by the same rules as the built-in one.
    WebServices().SetParams(texto.split(QLatin1Char('\n')));
}

QString TConfiguracoes::CifrarParaIni(const QByteArray& valor) const {
    // Empty is written as empty, without the prefix, and DecifrarDoIni returns it as empty.
    if (valor.isEmpty()) return QString();
    // With a key set, the bytes are scrambled before enciphering. DecifrarDoIni needs that same
    // key to undo it.
    const QByteArray b = FChaveCryptINI.isEmpty() ? valor : EmbaralharSenha(valor, QString::fromLatin1(FChaveCryptINI));
    // The cipher works on text, so the bytes become Base64 first.
    return kCifrado + THelperSystem::doCrypt(QStringLiteral("C"), QString::fromLatin1(b.toBase64()));
}

QByteArray TConfiguracoes::DecifrarDoIni(const QString& texto, const QString& chaveAntiga) const {
    if (texto.isEmpty()) return QByteArray();
    // This key serves only the form without the prefix; the old key applies there when no key of
    // its own is set.
    const QString chave = FChaveCryptINI.isEmpty() ? chaveAntiga : QString::fromLatin1(FChaveCryptINI);
    // Undoes the steps of CifrarParaIni in reverse: prefix, cipher, Base64, then the scrambling if
    // a key is set. The old key plays no part in this form.
    if (texto.startsWith(kCifrado)) {
        const QString base64 = THelperSystem::doCrypt(QStringLiteral("D"), texto.mid(kCifrado.size()));
        const QByteArray b = QByteArray::fromBase64(base64.toLatin1());
        return FChaveCryptINI.isEmpty() ? b : EmbaralharSenha(b, QString::fromLatin1(FChaveCryptINI));
    }
    // Text without the prefix is plain Base64, scrambled only when there is a key.
    const QByteArray b = QByteArray::fromBase64(texto.toLatin1());
    return chave.isEmpty() ? b : EmbaralharSenha(b, chave);
}

}  // namespace zunfo
