#pragma once
// The documents an NF-e engine works on. Each entry owns its TNFe with its XML as generated
// or loaded and as signed, and runs the writer, the rules, the signer, the schema check, the
// reader, the saving, the printing hand-offs and the e-mail of that one document. Every
// setting is read from the engine's configuration when it is used.
//
// XML texts here are document texts (UTF-8 bytes one per character), as the writer, the
// reader and the signer take them.
#include "fiscal/nfe/pcnNFe.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QIODevice;
struct _xmlDoc;

namespace zunfo {

class TNFeXmlReader;
class TNFeXmlWriter;
class TNotasFiscais;
class TZOReComponent;
class TZOReNFe;

class NotaFiscal {
public:
    explicit NotaFiscal(TNotasFiscais& Colecao);
    ~NotaFiscal();
    NotaFiscal(const NotaFiscal&) = delete;
    NotaFiscal& operator=(const NotaFiscal&) = delete;

    const QString& NomeArq() const { return FNomeArq; }
    void SetNomeArq(const QString& v) { FNomeArq = v; }
    TNFe& NFe() { return *FNFe; }
    const TNFe& NFe() const { return *FNFe; }
    const QString& XML() const { return FXMLOriginal; }
    void SetXML(const QString& AValue) { LerXML(AValue); }
    const QString& XMLOriginal() const { return FXMLOriginal; }
    // Brought to the UTF-8 form; a text with a signature is the signed XML as well.
    void SetXMLOriginal(const QString& AValue);
    // Signs first when there is no signed XML yet.
    const QString& XMLAssinado();
    void SetXMLAssinado(const QString& AValue);
    bool Confirmada() const;
    bool Processada() const;
    bool Cancelada() const;
    int cStat() const;
    QString Msg() const;
    // The digits of infNFe.ID.
    QString NumID() const;
    const QString& Alertas() const { return FAlertas; }
    const QString& ErroValidacao() const { return FErroValidacao; }
    const QString& ErroValidacaoCompleto() const { return FErroValidacaoCompleto; }
    const QString& ErroRegrasdeNegocios() const { return FErroRegrasdeNegocios; }

    QString GerarXML();
    // AGerado: the caller generated the document (GerarXML) and changed nothing since, so its
    // text is signed as it stands.
    void Assinar(bool AGerado = false);
    void Validar();
    bool VerificarAssinatura();
    bool ValidarRegrasdeNegocios();
    bool LerXML(const QString& AXML);
    bool GravarXML(const QString& NomeArquivo = QString(), const QString& PathArquivo = QString());
    bool GravarTXT(const QString& NomeArquivo = QString(), const QString& PathArquivo = QString());
    bool GravarStream(QIODevice& AStream);
    // A name given with a folder is kept whole; a name of the key's digits stays in its folder.
    QString CalcularNomeArquivoCompleto(const QString& NomeArquivo = QString(), const QString& PathArquivo = QString());
    void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem = {},
                     bool EnviaPDF = true, const QStringList& sCC = {}, const QStringList& Anexos = {},
                     const QStringList& sReplyTo = {}, bool ManterPDFSalvo = true, const QStringList& sBCC = {});
    void Imprimir();
    void ImprimirPDF();
    bool ImprimirPDF(QIODevice& AStream);

    int Index() const;

private:
    TZOReNFe& Componente() const;
    // XMLAssinado or, when empty, XMLOriginal; its NFe element with the layout's namespace.
    QString ElementoNFe(QString& erro) const;
    void ExigirDANFE() const;
    struct LiberarArvore {
        void operator()(_xmlDoc* d) const;
    };
    using Arvore = std::unique_ptr<_xmlDoc, LiberarArvore>;
    // The signed document written again with its QR code; AGerado is the text before signing,
    // `arvore` (when not null) its tree as signed, taken over as the tree of the new text when
    // the same groups go into it.
    void GerarXMLComSuplemento(const QString& AGerado, Arvore& arvore);
    // GerarXML, indented or not whatever the setting: what is signed is never indented.
    QString Gerar(bool identar);

    TNotasFiscais& FColecao;
    std::unique_ptr<TNFe> FNFe;
    std::unique_ptr<TNFeXmlWriter> FNFeW;
    std::unique_ptr<TNFeXmlReader> FNFeR;
    QString FNomeArq;
    QString FXMLOriginal;
    QString FXMLAssinado;
    // The text of the last generation, to know it is still the one held.
    QString FUltimoGerado;
    QString FAlertas;
    QString FErroValidacao;
    QString FErroValidacaoCompleto;
    QString FErroRegrasdeNegocios;
    // The writer's document is the tree of FUltimoGerado.
    bool FArvoreDoGerado = false;
    // FUltimoGerado was written indented.
    bool FGeradoIdentado = false;
    // The tree of the signed text FTextoDaArvore, validated without reading that text again.
    Arvore FArvore;
    QString FTextoDaArvore;
};

class TNotasFiscais {
public:
    // The owner must be a TZOReNFe.
    explicit TNotasFiscais(TZOReComponent* AOwner);
    ~TNotasFiscais();
    TNotasFiscais(const TNotasFiscais&) = delete;
    TNotasFiscais& operator=(const TNotasFiscais&) = delete;

    TZOReNFe& ZOReNFe() const { return *FZOReNFe; }
    int Count() const { return static_cast<int>(FItens.size()); }
    NotaFiscal& Items(int Index);
    NotaFiscal& operator[](int Index) { return Items(Index); }
    int IndexOf(const NotaFiscal* Item) const;
    NotaFiscal& Add();
    NotaFiscal& Insert(int Index);
    void Clear() { FItens.clear(); }

    void GerarNFe();
    // AGerado: as NotaFiscal::Assinar's.
    void Assinar(bool AGerado = false);
    void Validar();
    bool VerificarAssinatura(QString& Erros);
    bool ValidarRegrasdeNegocios(QString& Erros);
    void Imprimir();
    void ImprimirCancelado();
    void ImprimirResumido();
    void ImprimirPDF();
    void ImprimirPDF(QIODevice& AStream);
    void ImprimirResumidoPDF();
    void ImprimirResumidoPDF(QIODevice& AStream);
    bool LoadFromFile(const QString& CaminhoArquivo, bool AGerarNFe = false);
    bool LoadFromStream(QIODevice& AStream, bool AGerarNFe = false);
    bool LoadFromString(const QString& AXMLString, bool AGerarNFe = false);
    bool GravarXML(const QString& APathNomeArquivo = QString());
    bool GravarTXT(const QString& APathNomeArquivo = QString());

private:
    void ExigirDANFE() const;
    // The signed document written again with its QR code; AGerado is the text before signing.
    void GerarXMLComSuplemento(const QString& AGerado);

    TZOReNFe* FZOReNFe;
    std::vector<std::unique_ptr<NotaFiscal>> FItens;
};

}  // namespace zunfo
