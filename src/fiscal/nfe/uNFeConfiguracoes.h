/*
 * Declares the NF-e settings as two groups derived from the base ones, one for general options and
 * one for files, under a root that creates both. Callers reach them through the root's Geral() and
 * Arquivos(), which return the NF-e types. Both groups override the base's copy, save and load
 * methods, so code that handles only base references still carries the NF-e fields.
 */
#pragma once
// The configuration tree of the NF-e engine: the base groups plus the NF-e's own general
// settings (model, layout, CSC of the NFC-e QR code) and folders (documents, voidings, events).
#include "fiscal/base/uDFeConfiguracoes.h"
#include "fiscal/nfe/pcnConversaoNFe.h"
#include "fiscal/nfe/uNFeXmlWriter.h"

namespace zunfo {

// General options of the NF-e and NFC-e. Plain setters just store; those for the model, the CSC
// and its id also convert or normalise, so the fields should not be written around them.
class TGeralConfNFe : public TGeralConf {
public:
    explicit TGeralConfNFe(TConfiguracoes* AConfiguracoes) : TGeralConf(AConfiguracoes) {}
    // Takes any base group; the NF-e fields are copied only when the source really is a
    // TGeralConfNFe.
    void Assign(const TGeralConf& DeGeralConf) override;
    // The CSC goes to the INI enciphered, like the base's passwords.
    void GravarIni(TZOReMemIniFile& AIni) const override;
    // Keys that are missing and enumeration values out of range leave the current setting
    // unchanged.
    void LerIni(const TZOReMemIniFile& AIni) override;

    TpcnModeloDF ModeloDF() const { return FModeloDF; }
    // Also refreshes ModeloDFCodigo(), the model as a number such as 55.
    void SetModeloDF(TpcnModeloDF v);
    int ModeloDFCodigo() const { return FModeloDFCodigo; }
    TpcnVersaoDF VersaoDF() const { return FVersaoDF; }
    void SetVersaoDF(TpcnVersaoDF v) { FVersaoDF = v; }
    bool AtualizarXMLCancelado() const { return FAtualizarXMLCancelado; }
    void SetAtualizarXMLCancelado(bool v) { FAtualizarXMLCancelado = v; }
    // Six digits: "12" is kept as "000012", a text that is no number as "000000".
    const QString& IdCSC() const { return FIdCSC; }
    void SetIdCSC(const QString& v);
    // The taxpayer's security code, a secret: never logged.
    const QString& CSC() const { return FCSC; }
    // Surrounding blanks are dropped before the code is kept.
    void SetCSC(const QString& v);
    TpcnVersaoQrCode VersaoQRCode() const { return FVersaoQRCode; }
    void SetVersaoQRCode(TpcnVersaoQrCode v) { FVersaoQRCode = v; }
    bool CamposFatObrigatorios() const { return FCamposFatObrigatorios; }
    void SetCamposFatObrigatorios(bool v) { FCamposFatObrigatorios = v; }
    TForcarGeracaoTag ForcarGerarTagRejeicao938() const { return FForcar938; }
    void SetForcarGerarTagRejeicao938(TForcarGeracaoTag v) { FForcar938 = v; }
    TForcarGeracaoTag ForcarGerarTagRejeicao906() const { return FForcar906; }
    void SetForcarGerarTagRejeicao906(TForcarGeracaoTag v) { FForcar906 = v; }

private:
    TpcnModeloDF FModeloDF = moNFe;
    // Has to agree with FModeloDF from the start, since SetModeloDF has not run yet.
    int FModeloDFCodigo = 55;
    TpcnVersaoDF FVersaoDF = ve400;
    bool FAtualizarXMLCancelado = false;
    // Empty until first set; the six-digit form comes from SetIdCSC.
    QString FIdCSC;
    QString FCSC;
    TpcnVersaoQrCode FVersaoQRCode = veqr200;
    bool FCamposFatObrigatorios = true;
    TForcarGeracaoTag FForcar938 = fgtNunca;
    TForcarGeracaoTag FForcar906 = fgtNunca;
};

// File options and base folders of the documents, voidings and events. The GetPath methods turn a
// base folder into the one for a given taxpayer, model and date.
class TArquivosConfNFe : public TArquivosConf {
public:
    explicit TArquivosConfNFe(TConfiguracoes* AConfiguracoes) : TArquivosConf(AConfiguracoes) {}
    void Assign(const TArquivosConf& DeArquivosConf) override;
    void GravarIni(TZOReMemIniFile& AIni) const override;
    void LerIni(const TZOReMemIniFile& AIni) override;

    // Folders of the files, created when missing; a null date means now.
    QString GetPathNFe(const QDateTime& Data = QDateTime(), const QString& CNPJ = QString(),
                       const QString& IE = QString(), int Modelo = 0);
    // Has no date parameter, so a voiding is filed under the current date.
    QString GetPathInu(const QString& CNPJ = QString(), const QString& IE = QString(), int AModelo = 0);
    // Adds a subfolder named after the event type when the base group's AdicionarLiteral() is on.
    QString GetPathEvento(TZOReTipoEvento tipoEvento, const QString& CNPJ = QString(), const QString& IE = QString(),
                          const QDateTime& Data = QDateTime());

    // This switch and the next three are only kept, copied and saved by this class. The GetPath
    // methods do not look at them, so the caller has to act on them, for example by choosing which
    // date to pass.
    bool EmissaoPathNFe() const { return FEmissaoPathNFe; }
    void SetEmissaoPathNFe(bool v) { FEmissaoPathNFe = v; }
    bool SalvarEvento() const { return FSalvarEvento; }
    void SetSalvarEvento(bool v) { FSalvarEvento = v; }
    bool SalvarApenasNFeProcessadas() const { return FSalvarApenasNFeProcessadas; }
    void SetSalvarApenasNFeProcessadas(bool v) { FSalvarApenasNFeProcessadas = v; }
    bool NormatizarMunicipios() const { return FNormatizarMunicipios; }
    void SetNormatizarMunicipios(bool v) { FNormatizarMunicipios = v; }
    const QString& PathNFe() const { return FPathNFe; }
    void SetPathNFe(const QString& v) { FPathNFe = v; }
    const QString& PathInu() const { return FPathInu; }
    void SetPathInu(const QString& v) { FPathInu = v; }
    const QString& PathEvento() const { return FPathEvento; }
    void SetPathEvento(const QString& v) { FPathEvento = v; }
    const QString& PathArquivoMunicipios() const { return FPathArquivoMunicipios; }
    void SetPathArquivoMunicipios(const QString& v) { FPathArquivoMunicipios = v; }

private:
    // Gives the folder text for a model number, with 0 meaning the model of the owning component.
    QString TextoModelo(int Modelo) const;

    bool FEmissaoPathNFe = false;
    bool FSalvarEvento = false;
    bool FSalvarApenasNFeProcessadas = false;
    bool FNormatizarMunicipios = false;
    QString FPathNFe, FPathInu, FPathEvento, FPathArquivoMunicipios;
};

// Root of the tree. It hides the base accessors with ones that return the NF-e types.
class TConfiguracoesNFe : public TConfiguracoes {
public:
    // INI section "NFe", services table "ZOReNFeServicos"; the schemas are the program's
    // "Schemas/NFe" folder unless set.
    explicit TConfiguracoesNFe(TZOReComponent* AOwner);

    // The static cast is valid only while CreateGeralConf returns a TGeralConfNFe; the same holds
    // for Arquivos() and CreateArquivosConf.
    TGeralConfNFe& Geral() const { return static_cast<TGeralConfNFe&>(TConfiguracoes::Geral()); }
    TArquivosConfNFe& Arquivos() const { return static_cast<TArquivosConfNFe&>(TConfiguracoes::Arquivos()); }

protected:
    std::unique_ptr<TGeralConf> CreateGeralConf() override;
    std::unique_ptr<TArquivosConf> CreateArquivosConf() override;
};

}  // namespace zunfo
