#pragma once
// The event batch: its entries (the event, its signature, its registration and the XML it was
// read from) and TEventoNFe, which writes them as the envEvento document the events service
// signs and sends, loads stored events back and names event files.
//
// Like the document writer it never refuses: every failed check is a line of ListaDeAlertas
// and the document is written anyway, for the schema validation to decide.
#include "fiscal/base/uZOReObjectList.h"
#include "fiscal/base/uZOReSignature.h"
#include "fiscal/base/uZOReXmlWriter.h"
#include "fiscal/nfe/ZOReNFe.EventoClass.h"

#include <QString>

namespace zunfo {

// A date not given as the zero date, which the field rules take as empty.
QVariant DataOuZero(const QDate& d);

class TInfEventoCollectionItem {
public:
    TInfEvento InfEvento;
    TSignature signature;
    TRetInfEvento RetInfEvento;
    QString XML;  // the stored document the entry was read from
};
using TInfEventoCollection = TZOReObjectList<TInfEventoCollectionItem>;

class TEventoNFe : public TZOReXmlWriter {
public:
    TEventoNFe();
    ~TEventoNFe() override;

    qint64 idLote = 0;
    TInfEventoCollection Evento;
    QString Versao = QStringLiteral("1.00");
    // The last envEvento written: a document text without line breaks.
    QString XmlEnvio;

    // Options set by the caller (the events service's configured ones) in place of the writer's.
    void SetOpcoes(std::unique_ptr<TZOReXmlWriterOptions> o) { TrocarOpcoes(std::move(o)); }

    // Rebuilds the document from Evento, rewriting each event's id; always true.
    bool GerarXml() override;
    // The file name of a batch of that type; EventoException for a type it has none for.
    QString ObterNomeArquivo(TZOReTipoEvento tipoEvento);

    // One stored event (procEventoNFe, evento, envEvento, ...) appended as a new entry of
    // Evento, also when it cannot be read (false then). The file's encoding comes from its
    // byte-order mark; without one it is UTF-8 when its bytes are UTF-8, else Windows-1252.
    bool LerXML(const QString& CaminhoArquivo);
    // AXML is a document text.
    bool LerXMLFromString(const QString& AXML);

protected:
    std::unique_ptr<TZOReXmlWriterOptions> CreateOptions() override;

private:
    void GerarEvento(TZOReXmlNode* envEvento, TInfEventoCollectionItem& item);
    void GerarInfEvento(TZOReXmlNode* evento, TInfEvento& ev);
    void GerarAutor(TZOReXmlNode* inf, const TInfEvento& ev);
    void GerarDetEvento(TZOReXmlNode* inf, const TInfEvento& ev);
    void GerarEPEC(TZOReXmlNode* det, const TInfEvento& ev);
    void GerarDetPag(TZOReXmlNode* det, const TDetEvento& d);
    void GerarAtorInteressado(TZOReXmlNode* det, const TDetEvento& d);
    // The details of the tax-reform events.
    void GerarDetEventoReforma(TZOReXmlNode* det, const TInfEvento& ev);

    // One leaf through the field rules, appended to `pai`.
    void Campo(TZOReXmlNode* pai, TZOReTipoCampo tipo, const char* id, const char* tag, int min, int max,
               int ocorrencias, const QVariant& valor, const char* descricao = "");
    TZOReXmlNode* Grupo(TZOReXmlNode* pai, const char* nome);
    void Alerta(const char* id, const char* tag, const QString& mensagem, const char* descricao = "");
    void AlertaMaximo(const char* tag, int quantidade, int maximo);
    // The document a CNPJ (14 digits) or else a CPF, checked by its digits.
    void CampoCNPJouCPF(TZOReXmlNode* pai, const QString& documento, const char* idCNPJ, const char* idCPF);
};

}  // namespace zunfo
