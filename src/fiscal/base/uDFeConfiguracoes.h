#pragma once
// The configuration tree of a document engine: libraries, emission form and alert format
// (general), state, environment, proxy, time-outs and retries (web services), the
// certificate, the folders of documents and schemas, and the responsible technician.
//
// While the tree has an owner engine, every security setting (libraries, certificate,
// proxy, time-out, TLS version) is also pushed at once into the engine's TDFeSSL. The tree
// can be written to and read from an INI file; passwords and the technician's code go
// there enciphered with the program's cipher.
#include "fiscal/base/uDFeExcecao.h"
#include "fiscal/base/uDFeSSLTipos.h"
#include "fiscal/base/uZOReComponent.h"
#include "fiscal/base/uZOReConversao.h"
#include "fiscal/base/uZOReFusoHorario.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace zunfo {

class TConfiguracoes;
class TDFeSSL;
class TZOReDFe;
class TZOReMemIniFile;

enum class TSSLLib { libNone, libOpenSSL, libCapicom, libCapicomDelphiSoap, libWinCrypt, libCustom };
using enum TSSLLib;

enum class TTagOrdenacaoPath { opNenhum, opCNPJ, opModelo, opData, opLiteral, opIE };
using enum TTagOrdenacaoPath;

// A stored ordinal that is not a member of its enumeration.
class EZOReConversaoEnumeradoException : public EZOReException {
public:
    using EZOReException::EZOReException;
};

// ---- General -----------------------------------------------------------------------------------

class TGeralConf : public TZOReComponent {
public:
    static inline const QString FormatoAlertaPadrao =
        QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");

    explicit TGeralConf(TConfiguracoes* AConfiguracoes);
    virtual void Assign(const TGeralConf& DeGeralConf);
    virtual void GravarIni(TZOReMemIniFile& AIni) const;
    virtual void LerIni(const TZOReMemIniFile& AIni);

    // A preset of the three libraries below; libCustom leaves them as they are.
    TSSLLib SSLLib() const { return FSSLLib; }
    void SetSSLLib(TSSLLib v);
    TSSLCryptLib SSLCryptLib() const { return FSSLCryptLib; }
    void SetSSLCryptLib(TSSLCryptLib v);
    TSSLHttpLib SSLHttpLib() const { return FSSLHttpLib; }
    void SetSSLHttpLib(TSSLHttpLib v);
    TSSLXmlSignLib SSLXmlSignLib() const { return FSSLXmlSignLib; }
    void SetSSLXmlSignLib(TSSLXmlSignLib v);

    TZOReTipoEmissao FormaEmissao() const { return FFormaEmissao; }
    void SetFormaEmissao(TZOReTipoEmissao v) { FFormaEmissao = v; }
    int FormaEmissaoCodigo() const;
    bool Salvar() const { return FSalvar; }
    void SetSalvar(bool v) { FSalvar = v; }
    bool ExibirErroSchema() const { return FExibirErroSchema; }
    void SetExibirErroSchema(bool v) { FExibirErroSchema = v; }
    // The set text, or the default when it is empty or holds none of the placeholders.
    QString FormatoAlerta() const;
    void SetFormatoAlerta(const QString& v) { FFormatoAlerta = v; }
    bool RetirarAcentos() const { return FRetirarAcentos; }
    void SetRetirarAcentos(bool v) { FRetirarAcentos = v; }
    bool RetirarEspacos() const { return FRetirarEspacos; }
    void SetRetirarEspacos(bool v) { FRetirarEspacos = v; }
    bool IdentarXML() const { return FIdentarXML; }
    void SetIdentarXML(bool v) { FIdentarXML = v; }
    bool ValidarDigest() const { return FValidarDigest; }
    void SetValidarDigest(bool v) { FValidarDigest = v; }
    // Bytes of the largest outside XML document the signer parses (answers, supplier invoices).
    qint64 TamanhoMaximoXml() const { return FTamanhoMaximoXml; }
    void SetTamanhoMaximoXml(qint64 v);

protected:
    TConfiguracoes* fpConfiguracoes;

private:
    void CalcularSSLLib();

    bool FIdentarXML = false;
    TSSLLib FSSLLib = TSSLLib::libNone;
    TSSLCryptLib FSSLCryptLib = TSSLCryptLib::cryNone;
    TSSLHttpLib FSSLHttpLib = TSSLHttpLib::httpNone;
    TZOReTipoEmissao FFormaEmissao = TZOReTipoEmissao::teNormal;
    bool FSalvar = true;
    bool FExibirErroSchema = true;
    QString FFormatoAlerta = FormatoAlertaPadrao;
    bool FRetirarAcentos = true;
    bool FRetirarEspacos = true;
    TSSLXmlSignLib FSSLXmlSignLib = TSSLXmlSignLib::xsNone;
    bool FValidarDigest = true;
    qint64 FTamanhoMaximoXml = 10 * 1024 * 1024;
    bool FCalcSSLLib = true;
};

// ---- Web services ------------------------------------------------------------------------------

class TWebServicesConf : public TZOReComponent {
public:
    explicit TWebServicesConf(TConfiguracoes* AConfiguracoes);
    virtual void Assign(const TWebServicesConf& DeWebServicesConf);
    virtual void GravarIni(TZOReMemIniFile& AIni) const;
    virtual void LerIni(const TZOReMemIniFile& AIni);
    // Params := the services table: the file named by IniServicos when it exists, else the
    // program's built-in table (the resource ":/" + ResourceName). Raises EZOReDFeException
    // when neither is there.
    virtual void LerParams();

    // Names the built-in services table and the default services file.
    const QString& ResourceName() const { return FResourceName; }
    void SetResourceName(const QString& v) { FResourceName = v; }

    bool Visualizar() const { return FVisualizar; }
    void SetVisualizar(bool v) { FVisualizar = v; }
    const QString& UF() const { return FUF; }
    // Only one of the 27 abbreviations (exact) is taken; UFCodigo follows it.
    void SetUF(const QString& v);
    int UFCodigo() const { return FUFCodigo; }
    TZOReTipoAmbiente Ambiente() const { return FAmbiente; }
    void SetAmbiente(TZOReTipoAmbiente v) { FAmbiente = v; }
    int AmbienteCodigo() const;
    const QString& ProxyHost() const { return FProxyHost; }
    void SetProxyHost(const QString& v);
    const QString& ProxyPort() const { return FProxyPort; }
    void SetProxyPort(const QString& v);
    const QString& ProxyUser() const { return FProxyUser; }
    void SetProxyUser(const QString& v);
    const QString& ProxyPass() const { return FProxyPass; }
    void SetProxyPass(const QString& v);
    quint32 AguardarConsultaRet() const { return FAguardarConsultaRet; }
    void SetAguardarConsultaRet(quint32 v) { FAguardarConsultaRet = v; }
    int Tentativas() const { return FTentativas; }
    void SetTentativas(int v) { FTentativas = v <= 0 ? 5 : v; }
    quint32 IntervaloTentativas() const { return FIntervaloTentativas; }
    void SetIntervaloTentativas(quint32 v) { FIntervaloTentativas = v < 1000 ? 1000 : v; }
    bool AjustaAguardaConsultaRet() const { return FAjustaAguardaConsultaRet; }
    void SetAjustaAguardaConsultaRet(bool v) { FAjustaAguardaConsultaRet = v; }
    bool Salvar() const { return FSalvar; }
    void SetSalvar(bool v) { FSalvar = v; }
    const QStringList& Params() const { return FParams; }
    void SetParams(const QStringList& v) { FParams = v; }
    int TimeOut() const { return FTimeOut; }
    void SetTimeOut(int v);
    bool TimeOutPorThread() const { return FTimeOutPorThread; }
    void SetTimeOutPorThread(bool v);
    const QString& QuebradeLinha() const { return FQuebradeLinha; }
    void SetQuebradeLinha(const QString& v) { FQuebradeLinha = v; }
    TTimeZoneConf& TimeZoneConf() { return FTimeZoneConf; }
    const TTimeZoneConf& TimeZoneConf() const { return FTimeZoneConf; }
    TSSLType SSLType() const { return FSSLType; }
    void SetSSLType(TSSLType v);
    // Bytes of the largest answer body taken from a server.
    qint64 TamanhoMaximoResposta() const { return FTamanhoMaximoResposta; }
    void SetTamanhoMaximoResposta(qint64 v);

protected:
    virtual QByteArray LerParamsIniServicos(const QString& arquivo);
    virtual QByteArray LerParamsInterno();

    TConfiguracoes* fpConfiguracoes;

private:
    QString FResourceName = QStringLiteral("ZOReServicos");
    TSSLType FSSLType = TSSLType::LT_TLSv1_2;
    qint64 FTamanhoMaximoResposta = 32 * 1024 * 1024;
    int FTimeOut = 5000;
    bool FTimeOutPorThread = false;
    TTimeZoneConf FTimeZoneConf;
    bool FVisualizar = false;
    QString FUF = QStringLiteral("SP");
    int FUFCodigo = 35;
    TZOReTipoAmbiente FAmbiente = TZOReTipoAmbiente::taHomologacao;
    QString FProxyHost, FProxyPort, FProxyUser, FProxyPass;
    quint32 FAguardarConsultaRet = 0;
    int FTentativas = 5;
    quint32 FIntervaloTentativas = 1000;
    bool FAjustaAguardaConsultaRet = false;
    bool FSalvar = false;
    QStringList FParams;
    QString FQuebradeLinha = QStringLiteral("|");
};

// ---- Certificate -------------------------------------------------------------------------------

class TCertificadosConf : public TZOReComponent {
public:
    explicit TCertificadosConf(TConfiguracoes* AConfiguracoes);
    virtual void Assign(const TCertificadosConf& DeCertificadosConf);
    virtual void GravarIni(TZOReMemIniFile& AIni) const;
    virtual void LerIni(const TZOReMemIniFile& AIni);

    const QString& URLPFX() const { return FURLPFX; }
    void SetURLPFX(const QString& v);
    const QString& ArquivoPFX() const { return FArquivoPFX; }
    void SetArquivoPFX(const QString& v);
    const QByteArray& DadosPFX() const { return FDadosPFX; }
    void SetDadosPFX(const QByteArray& v);
    // Stored without blanks, upper-case.
    const QString& NumeroSerie() const { return FNumeroSerie; }
    void SetNumeroSerie(const QString& v);
    // Kept scrambled in memory under a key made when it is set.
    QByteArray Senha() const;
    void SetSenha(const QByteArray& v);
    bool VerificarValidade() const { return FVerificarValidade; }
    void SetVerificarValidade(bool v) { FVerificarValidade = v; }

protected:
    TConfiguracoes* fpConfiguracoes;

private:
    QByteArray FDadosPFX;
    QByteArray FSenha;
    QString FK;
    QString FNumeroSerie;
    QString FArquivoPFX;
    QString FURLPFX;
    bool FVerificarValidade = true;
};

// ---- Files -------------------------------------------------------------------------------------

class TOrdenacaoPathItem {
public:
    TTagOrdenacaoPath Item() const { return FItem; }
    void SetItem(TTagOrdenacaoPath v) { FItem = v; }
    void Assign(const TOrdenacaoPathItem& outro) { FItem = outro.FItem; }
    // "(nenhum)", "CNPJ", "Modelo", "Data", "Literal", "IE".
    QString GetDisplayName() const;

private:
    TTagOrdenacaoPath FItem = TTagOrdenacaoPath::opNenhum;
};

class TOrdenacaoPath {
public:
    TOrdenacaoPathItem& Add();
    int Count() const { return static_cast<int>(FItens.size()); }
    TOrdenacaoPathItem& GetItem(int Index);
    const TOrdenacaoPathItem& GetItem(int Index) const;
    void SetItem(int Index, const TOrdenacaoPathItem& Value);
    void Clear() { FItens.clear(); }

private:
    std::vector<TOrdenacaoPathItem> FItens;
};

class TDownloadConf {
public:
    const QString& PathDownload() const { return FPathDownload; }
    void SetPathDownload(const QString& v) { FPathDownload = v; }
    bool SepararPorNome() const { return FSepararPorNome; }
    void SetSepararPorNome(bool v) { FSepararPorNome = v; }
    void Assign(const TDownloadConf& outro);

private:
    QString FPathDownload;
    bool FSepararPorNome = false;
};

class TArquivosConf : public TZOReComponent {
public:
    explicit TArquivosConf(TConfiguracoes* AConfiguracoes);
    virtual void Assign(const TArquivosConf& DeArquivosConf);
    virtual void GravarIni(TZOReMemIniFile& AIni) const;
    virtual void LerIni(const TZOReMemIniFile& AIni);
    // The folder of a document, with the sub-folders of OrdenacaoPath (filled once from the
    // flags when empty); created when missing. A null Data means now.
    virtual QString GetPath(const QString& APath, const QString& ALiteral, const QString& CNPJ = QString(),
                            const QString& IE = QString(), const QDateTime& Data = QDateTime(),
                            const QString& ModeloDescr = QString());
    QString GetPathDownload(const QString& xNome = QString(), const QString& CNPJ = QString(),
                            const QString& IE = QString(), const QDateTime& Data = QDateTime());
    QString GetPathDownloadEvento(TZOReTipoEvento tipoEvento, const QString& xNome = QString(),
                                  const QString& CNPJ = QString(), const QString& IE = QString(),
                                  const QDateTime& Data = QDateTime());

    // Trimmed, with a trailing separator; the defaults (program folder + "Docs", + "Schemas",
    // + resource name + ".ini") are applied and kept on the first read while the tree has an owner.
    QString PathSalvar() const;
    void SetPathSalvar(const QString& v) { FPathSalvar = v; }
    QString PathSchemas() const;
    void SetPathSchemas(const QString& v) { FPathSchemas = v; }
    QString IniServicos() const;
    void SetIniServicos(const QString& v) { FIniServicos = v; }
    bool Salvar() const { return FSalvar; }
    void SetSalvar(bool v) { FSalvar = v; }
    bool AdicionarLiteral() const { return FAdicionarLiteral; }
    void SetAdicionarLiteral(bool v) { FAdicionarLiteral = v; }
    bool SepararPorCNPJ() const { return FSepararPorCNPJ; }
    void SetSepararPorCNPJ(bool v) { FSepararPorCNPJ = v; }
    bool SepararPorIE() const { return FSepararPorIE; }
    void SetSepararPorIE(bool v) { FSepararPorIE = v; }
    bool SepararPorModelo() const { return FSepararPorModelo; }
    void SetSepararPorModelo(bool v) { FSepararPorModelo = v; }
    bool SepararPorAno() const { return FSepararPorAno; }
    void SetSepararPorAno(bool v) { FSepararPorAno = v; }
    bool SepararPorMes() const { return FSepararPorMes; }
    void SetSepararPorMes(bool v);  // clearing it clears SepararPorDia
    bool SepararPorDia() const { return FSepararPorDia; }
    void SetSepararPorDia(bool v);  // setting it sets SepararPorMes
    TOrdenacaoPath& OrdenacaoPath() { return FOrdenacaoPath; }
    const TOrdenacaoPath& OrdenacaoPath() const { return FOrdenacaoPath; }
    TDownloadConf& DownloadDFe() { return FDownloadDFe; }
    const TDownloadConf& DownloadDFe() const { return FDownloadDFe; }

protected:
    TConfiguracoes* fpConfiguracoes;

private:
    QString PastaComPadrao(QString& campo, const QString& padrao) const;

    mutable QString FPathSalvar;
    mutable QString FPathSchemas;
    mutable QString FIniServicos;
    bool FSalvar = true;
    bool FAdicionarLiteral = false;
    bool FSepararPorCNPJ = false;
    bool FSepararPorIE = false;
    bool FSepararPorModelo = false;
    TOrdenacaoPath FOrdenacaoPath;
    bool FSepararPorAno = false;
    bool FSepararPorMes = false;
    bool FSepararPorDia = false;
    TDownloadConf FDownloadDFe;
};

// ---- Responsible technician --------------------------------------------------------------------

class TRespTecConf : public TZOReComponent {
public:
    explicit TRespTecConf(TConfiguracoes* AConfiguracoes);
    virtual void Assign(const TRespTecConf& DeRespTecConf);
    virtual void GravarIni(TZOReMemIniFile& AIni) const;
    virtual void LerIni(const TZOReMemIniFile& AIni);

    int IdCSRT() const { return FIdCSRT; }
    void SetIdCSRT(int v) { FIdCSRT = v; }
    const QString& CSRT() const { return FCSRT; }
    void SetCSRT(const QString& v) { FCSRT = v; }

protected:
    TConfiguracoes* fpConfiguracoes;

private:
    int FIdCSRT = 0;
    QString FCSRT;
};

// ---- The tree ----------------------------------------------------------------------------------

class TConfiguracoes : public TZOReComponent {
public:
    // An owner, when given, must be a document engine (TZOReDFe).
    explicit TConfiguracoes(TZOReComponent* AOwner);
    static std::unique_ptr<TConfiguracoes> CreateNomearSessao(TZOReComponent* AOwner, const QString& aSessaoIni);
    ~TConfiguracoes() override;

    TGeralConf& Geral() const;
    TWebServicesConf& WebServices() const;
    TCertificadosConf& Certificados() const;
    TArquivosConf& Arquivos() const;
    TRespTecConf& RespTec() const;

    // The engine that owns the tree, or none.
    TZOReDFe* Owner() const { return FOwner; }
    // The owner's facade, where settings are pushed; none without an owner.
    TDFeSSL* SSLDoDono() const;

    // The INI section of the document kind's own keys ("NFe"); empty in the base.
    const QString& SessaoIni() const { return FPSessaoIni; }
    void SetSessaoIni(const QString& v) { FPSessaoIni = v; }
    // Extra key scrambled into the INI passwords; empty unless a caller sets one.
    const QByteArray& ChaveCryptINI() const { return FChaveCryptINI; }
    void SetChaveCryptINI(const QByteArray& v) { FChaveCryptINI = v; }

    virtual void Assign(const TConfiguracoes& DeConfiguracoes);
    virtual void GravarIni(TZOReMemIniFile& AIni) const;
    virtual void LerIni(const TZOReMemIniFile& AIni);
    // The file's lines become the services table (WebServices().Params()).
    void LerParams(const QString& NomeArqParams);

    // Secrets in the INI file: the program's cipher over (scrambled with ChaveCryptINI when
    // set) Base64. Reading also takes the earlier form, Base64 of the bytes scrambled with
    // ChaveCryptINI or, failing that, with `chaveAntiga`.
    QString CifrarParaIni(const QByteArray& valor) const;
    QByteArray DecifrarDoIni(const QString& texto, const QString& chaveAntiga = QString()) const;

protected:
    // One factory per group, in the order the groups are made; a derived tree returns its own.
    virtual std::unique_ptr<TGeralConf> CreateGeralConf();
    virtual std::unique_ptr<TWebServicesConf> CreateWebServicesConf();
    virtual std::unique_ptr<TCertificadosConf> CreateCertificadosConf();
    virtual std::unique_ptr<TArquivosConf> CreateArquivosConf();
    virtual std::unique_ptr<TRespTecConf> CreateRespTecConf();

private:
    // The groups come from the virtual factories, so they are made on first use.
    void CriarGrupos() const;

    TZOReDFe* FOwner = nullptr;
    mutable std::unique_ptr<TGeralConf> FPGeral;
    mutable std::unique_ptr<TWebServicesConf> FPWebServices;
    mutable std::unique_ptr<TCertificadosConf> FPCertificados;
    mutable std::unique_ptr<TArquivosConf> FPArquivos;
    QString FPSessaoIni;
    QByteArray FChaveCryptINI;
    mutable std::unique_ptr<TRespTecConf> FPRespTec;
};

}  // namespace zunfo
