#pragma once
// TNFeXmlWriter: one TNFe as the XML of an NF-e (model 55) or NFC-e (model 65) of layout
// 4.00, with 2.00, 3.00 and 3.10 still selectable by infNFe.Versao. It never refuses a
// document: every failed check becomes a line of ListaDeAlertas and the XML is still built,
// so that the business rules and the schema validation decide. Version, model, environment
// and emission type always come from the document.
//
// Generation changes the document in a few places, and callers rely on it: infNFe.ID,
// Ide.cNF and Ide.cDV (the key's), Signature.URI, the homologation texts of Dest.xNome and of
// the first item of an NFC-e, "SEM GTIN" for blank GTINs, "999" for an empty IPI cEnq, and
// Dest.indIEDest forced to contributor below 3.10.
#include "core/uCurrency.h"
#include "fiscal/base/uZOReXmlWriter.h"
#include "fiscal/nfe/pcnNFe.h"

#include <QString>
#include <QVariant>

#include <array>
#include <memory>
#include <vector>

namespace zunfo {

// The writer's own tables and records.
namespace NFeEscrita {
struct TNomesContribuicao;
struct TNomesSubstituicao;
struct TRegrasEndereco;
struct TGrupoRetencaoMono;

// The fields of an address as the writer reads them from any of the document's addresses.
struct TEnderecoEscrito {
    QString xLgr, nro, xCpl, xBairro;
    int cMun = 0;
    QString xMun, UF;
    int CEP = 0, cPais = 0;
    QString xPais, fone;
};
}  // namespace NFeEscrita

inline constexpr const char* kNFeNamespace = "http://www.portalfiscal.inf.br/nfe";

class TNFeXmlWriterOptions : public TZOReXmlWriterOptions {
public:
    bool AjustarTagNro = false;
    bool GerarTagIPIparaNaoTributado = true;
    bool NormatizarMunicipios = false;
    // Folder of the IBGE city table read when NormatizarMunicipios is on.
    QString PathArquivoMunicipios;
    TZOReTagAssinatura GerarTagAssinatura = taSomenteSeAssinada;
    bool ValidarInscricoes = false;
    bool ValidarListaServicos = false;
    bool CamposFatObrigatorios = true;
    TForcarGeracaoTag ForcarGerarTagRejeicao938 = fgtNunca;
    TForcarGeracaoTag ForcarGerarTagRejeicao906 = fgtNunca;
};

using TZOReXmlNodePtr = std::unique_ptr<TZOReXmlNode>;

class TNFeXmlWriter : public TZOReXmlWriter {
public:
    // The document is not owned.
    explicit TNFeXmlWriter(TNFe& AOwner);
    ~TNFeXmlWriter() override;

    // Rebuilds Document() from NFe() and refills ListaDeAlertas; always true.
    bool GerarXml() override;
    // What GerarXml would now write after "</infNFe>" (infNFeSupl, Signature, "</NFe>"), when
    // only those two groups changed since the last GerarXml: signing then adding the QR code
    // need not write the items again. False, and nothing done, when the shortcut could not
    // give the same bytes (indented text, a processed document, no generation before); the
    // alerts are then those GerarXml would give. Document() holds only the new groups after.
    bool GerarFinalNFe(QString& AFinal);
    // The digits of infNFe.ID + "-nfe.xml".
    QString ObterNomeArquivo() override;

    TNFeXmlWriterOptions& Opcoes();
    TNFe& NFe() const { return FNFe; }
    // The key of the last generation (44 digits).
    const QString& ChaveNFe() const { return FpChaveNFe; }

    // Technical responsible's security code: installation settings, never written themselves.
    int IdCSRT() const { return FIdCSRT; }
    void SetIdCSRT(int v) { FIdCSRT = v; }
    const QString& CSRT() const { return FCSRT; }
    void SetCSRT(const QString& v) { FCSRT = v; }

    // Carried for callers; the writer reads the document's own values.
    TpcnVersaoDF VersaoDF = ve400;
    TpcnModeloDF ModeloDF = moNFe;
    TZOReTipoAmbiente tpAmb = taHomologacao;
    TZOReTipoEmissao tpEmis = teNormal;

    // ---- Item tax groups (item: position in Det, from 0); each gives its element or none ----
    TZOReXmlNodePtr GerarICMSItem(int item);
    // What follows "ICMS" in the group name of a normal-regime or single-phase fuel CST.
    QString SufixoGrupoICMS(TCSTIcms CST) const;
    bool ForcarTagRejeicao938() const;
    bool ForcarTagRejeicao906() const;
    TZOReXmlNodePtr GerarIPIItem(int item);
    TZOReXmlNodePtr GerarIIItem(int item);
    TZOReXmlNodePtr GerarPISItem(int item);
    TZOReXmlNodePtr GerarPISSTItem(int item);
    TZOReXmlNodePtr GerarCOFINSItem(int item);
    TZOReXmlNodePtr GerarCOFINSSTItem(int item);
    TZOReXmlNodePtr GerarISSQNItem(int item);
    TZOReXmlNodePtr GerarICMSUFDestItem(int item);
    TZOReXmlNodePtr GerarImpostoDevolItem(int item);
    TZOReXmlNodePtr GerarObsItem(int item);
    std::vector<TZOReXmlNodePtr> GerarCredPresumidoItem(int item);

    // ---- Tax reform ----
    TZOReXmlNodePtr GerarIBSCBSItem(const TIBSCBS& IBSCBS);
    TZOReXmlNodePtr GerarDFeReferenciado(const TDFeReferenciado& DFeReferenciado);
    TZOReXmlNodePtr GerarIBSCBSTot(const TIBSCBSTot& IBSCBSTot);

protected:
    std::unique_ptr<TZOReXmlWriterOptions> CreateOptions() override;

private:
    // ---- Field rules ----
    // IDs, tags and descriptions are literals (static storage): each is converted once per
    // thread, whatever writer asks (a writer lives for one document).
    static const QString& Literal(const char* texto);
    void Campo(TZOReXmlNode* pai, TZOReTipoCampo tipo, const char* id, const char* tag, int min, int max,
               int ocorrencias, const QVariant& valor, const char* descricao = "", bool parseTexto = true);
    void Campo(TZOReXmlNode* pai, TZOReTipoCampo tipo, const char* id, const char* tag, int min, int max,
               int ocorrencias, Currency valor, const char* descricao = "");
    // A rate: tcDe4 with 7 digits from 3.10, tcDe2 with 5 before.
    void Taxa(TZOReXmlNode* pai, const char* id, const char* tag, int ocorrencias, double valor,
              const char* descricao);
    void Taxa(TZOReXmlNode* pai, const char* id, const char* tag, int ocorrencias, Currency valor,
              const char* descricao);
    TZOReXmlNode* Grupo(TZOReXmlNode* pai, const char* nome);
    void Alerta(const char* id, const char* tag, const QString& mensagem, const char* descricao);
    void AlertaMaximo(const char* id, const char* tag, const char* descricao, int quantidade, int maximo);
    bool Desde(double versao) const;
    bool ForcarTag(TForcarGeracaoTag opcao) const;

    // ---- Frame and header groups ----
    void GerarInfNFe(TZOReXmlNode* NFe);
    void GerarInfNFeSupl(TZOReXmlNode* NFe);
    // infNFeSupl and Signature, as far as they are to be written.
    void GerarFinalInfNFe(TZOReXmlNode* NFe);
    void GerarProtNFe(TZOReXmlNode* nfeProc);
    bool DeveGerarAssinatura();
    void GerarIde(TZOReXmlNode* infNFe);
    void GerarNFref(TZOReXmlNode* ide);
    void GerarEmit(TZOReXmlNode* infNFe);
    void GerarAvulsa(TZOReXmlNode* infNFe);
    void GerarDest(TZOReXmlNode* infNFe);
    void GerarEnderDest(TZOReXmlNode* dest, QString& UF);
    void GerarLocal(TZOReXmlNode* infNFe, const char* nome, const TLocalCampos& local, char prefixo);
    void GerarAutXML(TZOReXmlNode* infNFe);
    void GerarInfRespTec(TZOReXmlNode* infNFe);
    // Code, name and state of an address as written; foreign addresses become "EXTERIOR".
    void AjustarMunicipioUF(int& cMun, QString& xMun, QString& UF, int cPais);
    // Writes the address fields after the city normalisation; gives the state written.
    QString GerarEndereco(TZOReXmlNode* grupo, const NFeEscrita::TRegrasEndereco& regras,
                          const NFeEscrita::TEnderecoEscrito& endereco);

    // ---- Items ----
    void GerarDet(TZOReXmlNode* infNFe, int item);
    void GerarProd(TZOReXmlNode* det, int item);
    void GerarDI(TZOReXmlNode* prod, const TDICollectionItem& DI);
    void GerarDetExport(TZOReXmlNode* prod, const TdetExportCollectionItem& exp);
    void GerarRastro(TZOReXmlNode* prod, const TRastroCollectionItem& rastro);
    void GerarVeicProd(TZOReXmlNode* prod, const TveicProd& veic);
    void GerarMed(TZOReXmlNode* prod, const TMedCollectionItem& med);
    void GerarArma(TZOReXmlNode* prod, const TArmaCollectionItem& arma);
    void GerarComb(TZOReXmlNode* prod, const TComb& comb);
    void GerarCIDE(TZOReXmlNode* comb, const TCIDE& CIDE);
    void GerarUFCons(TZOReXmlNode* pai, const QString& UF);
    void GerarImposto(TZOReXmlNode* det, int item);

    // ---- ICMS ----
    void GerarICMSNormal(TZOReXmlNode* grupo, const TICMS& icms);
    void GerarICMSSN(TZOReXmlNode* grupo, const TICMS& icms);
    void GerarICMSMono(TZOReXmlNode* grupo, const TICMS& icms);
    void ICMSCampo(TZOReXmlNode* g, TZOReTipoCampo tipo, const char* id, const char* tag, int max, int ocorrencias,
                   Currency valor, const char* descricao = nullptr);
    void ICMSTaxa(TZOReXmlNode* g, const char* id, const char* tag, int ocorrencias, Currency valor,
                  const char* descricao = nullptr);
    void ICMSTexto(TZOReXmlNode* g, const char* id, const char* tag, int min, int max, int ocorrencias,
                   const QString& valor);
    void ICMSBlocoFCP(TZOReXmlNode* g, const TICMS& icms, bool comBase, int ocorrencias);
    void ICMSBlocoOperacaoPropria(TZOReXmlNode* g, const TICMS& icms);
    void ICMSBlocoST(TZOReXmlNode* g, const TICMS& icms, bool pMVASTDecimal2);
    void ICMSBlocoFCPST(TZOReXmlNode* g, const TICMS& icms, int ocorrencias);
    void ICMSBlocoDesoneracao(TZOReXmlNode* g, const TICMS& icms, double desde);
    void ICMSBlocoSTDesonerado(TZOReXmlNode* g, const TICMS& icms);
    // The schema asks for pST whenever the retained group is written (ICMS60 and ICMSSN500).
    void ICMSBlocoRetido(TZOReXmlNode* g, const TICMS& icms);
    void ICMSBlocoFCPSTRetido(TZOReXmlNode* g, const TICMS& icms, bool grupoST);
    void ICMSBlocoEfetivo(TZOReXmlNode* g, const TICMS& icms, bool qualquerVersao);

    // ---- PIS and COFINS (twins) ----
    TZOReXmlNodePtr GerarContribuicao(const NFeEscrita::TNomesContribuicao& nomes, int posicaoCST, const QString& CST,
                                      Currency vBC, Currency aliquota, Currency valor, Currency qBCProd,
                                      Currency vAliqProd);
    TZOReXmlNodePtr GerarSubstituicao(const NFeEscrita::TNomesSubstituicao& nomes, Currency vBC, Currency aliquota,
                                      Currency valor, Currency qBCProd, Currency vAliqProd, const QString& indSoma,
                                      bool comIndSoma);

    // ---- Tax reform ----
    TZOReXmlNodePtr GerarGrupoIBSCBS(const TgIBSCBS& g);
    void GerarGrupoTributo(TZOReXmlNode* pai, const char* nome, const char* tagAliq, const char* idAliq,
                           double aliq, const char* descAliq, const TgDif& dif, const TgDevTrib& dev,
                           const TgRed& red, const char* tagValor, const char* idValor, double valor,
                           const char* descValor);
    TZOReXmlNodePtr GerarGrupoIBSCBSMono(const TgIBSCBSMono& g);
    void GerarGrupoRetencaoMono(TZOReXmlNode* pai, const NFeEscrita::TGrupoRetencaoMono& grupo,
                                const std::array<double, 5>& valores);
    TZOReXmlNodePtr GerarGrupoEstornoCred(const TgEstornoCred& g);
    TZOReXmlNodePtr GerarGrupoCredPresOper(const TgCredPresOper& g);
    TZOReXmlNodePtr GerarGrupoIBSCBSCredPres(const TgIBSCBSCredPres& g, const char* nome);
    TZOReXmlNodePtr GerarGrupoCredPresIBSZFM(const TCredPresIBSZFM& g);
    bool CompraGovernamental() const;
    void Reforma(TZOReXmlNode* pai, const char* id, const char* tag, double valor, const char* descricao,
                 int max = 15);
    void ReformaTaxa(TZOReXmlNode* pai, const char* id, const char* tag, double valor, const char* descricao);

    // ---- Totals and closing groups ----
    void GerarTotal(TZOReXmlNode* infNFe);
    void GerarTransp(TZOReXmlNode* infNFe);
    void GerarVeiculo(TZOReXmlNode* pai, const char* nome, const TVeiculoCampos& v, const char* idPlaca,
                      const char* idUF, const char* idRNTC);
    void GerarCobr(TZOReXmlNode* infNFe);
    void GerarPag(TZOReXmlNode* infNFe);
    void GerarDetPag(TZOReXmlNode* pag, const TpagCollectionItem& p);
    void GerarInfIntermed(TZOReXmlNode* infNFe);
    void GerarInfAdic(TZOReXmlNode* infNFe);
    void GerarExporta(TZOReXmlNode* infNFe);
    void GerarCompra(TZOReXmlNode* infNFe);
    void GerarCana(TZOReXmlNode* infNFe);
    void GerarAgropecuario(TZOReXmlNode* infNFe);
    // An observation: attribute xCampo as stored (checked trimmed) and its text.
    void GerarObservacao(TZOReXmlNode* pai, const char* nome, const char* idCampo, const char* idTexto,
                         const QString& xCampo, const QString& xTexto);

    TNFe& FNFe;
    bool FpUsar_tcDe4 = false;
    TZOReTipoCampo FormatoValor4ou2 = tcDe2;
    TZOReTipoCampo FormatoValor10ou4 = tcDe10;
    TZOReTipoCampo FormatoAliq4ou2 = tcDe2;
    QString FpChaveNFe;
    int FIdCSRT = 0;
    // Alerts of the last GerarXml up to the end of infNFe; -1 when Document() lacks it.
    qsizetype FAlertasAteInfNFe = -1;
    QString FCSRT;
    bool FpGerarGrupoIBSCBSTot = false;
};

}  // namespace zunfo
