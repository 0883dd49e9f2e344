#pragma once
// What the writer tests share: valid starting documents of both models, a query helper over
// the written XML (XPath with the layout's namespace implied), the corpus folder and the
// check against the official schemas.
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/base/uZOReFusoHorario.h"
#include "fiscal/nfe/uNFeXmlWriter.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']'; }

struct _xmlDoc;

namespace zunfo::testes {

inline QString U(const char* s) { return QString::fromUtf8(s); }
inline Currency C(const char* texto) { return Currency::FromText(QString::fromLatin1(texto)); }

// Compact alert lines for exact comparisons: "ID|TAG|MSG|DESCRICAO".
inline const char* kFormatoCompacto = "%ID%|%TAG%|%MSG%|%DESCRICAO%";

extern const QDateTime kEmissao;  // 10/05/2024 14:03:27
inline const char* kCNPJEmitente = "11222333000181";
inline const char* kCNPJDestinatario = "19131243000197";
inline const char* kCPFConsumidor = "12345678909";

// A São Paulo NFC-e of a Simples Nacional restaurant: one item (CSOSN 102), cash payment,
// production, no recipient.
void PreencherNFCe(TNFe& nfe);
// A São Paulo NF-e of a normal-regime company to a contributor in Rio de Janeiro: one item
// (CST 00, IPI 50, PIS and COFINS 01), payment by bank slip.
void PreencherNFe(TNFe& nfe);
// The starting document of a model: 65 the NFC-e above, any other the NF-e.
void Preencher(TNFe& nfe, int modelo);
// Appends an item with product data, numbered after the last one; its taxes in cents.
TDetCollectionItem& NovoItem(TNFe& nfe, const char* cProd, const char* xProd, const char* vProd);
// A value rounded to cents, as the document writes it.
Currency Centavos(Currency v);
// ICMSTot filled from the items the way the tax authority checks it (sums of the item values
// as written; vNF from its parts), and a single payment set to the total. A document with
// service items keeps its vNF.
void Totalizar(TNFe& nfe);

// The written document read back for queries. Paths are XPath whose plain element names are
// taken in the layout's namespace: "//det[2]/prod/xProd".
class TXmlConsulta {
public:
    explicit TXmlConsulta(const QString& textoDocumento);
    ~TXmlConsulta();
    TXmlConsulta(const TXmlConsulta&) = delete;
    TXmlConsulta& operator=(const TXmlConsulta&) = delete;

    bool Valido() const { return FDoc != nullptr; }
    // Text of the first match; a null text when nothing matches.
    QString Texto(const char* caminho) const;
    int Contar(const char* caminho) const;
    bool Existe(const char* caminho) const { return Contar(caminho) > 0; }
    // Names of the child elements of the first match, in order.
    QStringList Filhos(const char* caminho) const;
    // A numeric XPath expression as it stands, the layout's namespace as prefix "n".
    double Numero(const QString& expressao) const;

private:
    _xmlDoc* FDoc = nullptr;
};

// Writer and document together, with the writer's options as the tests usually want them.
struct TEscrita {
    TNFe nfe;
    TNFeXmlWriter escritor{nfe};
    TEscrita();
    // Generates and returns the document text.
    QString Gerar();
    TXmlConsulta Consulta();
};

// The corpus folder under the build folder (created when missing).
QString PastaCorpus();
// Writes the document text as UTF-8 bytes to <corpus>/<nome>.xml.
void SalvarNoCorpus(const QString& textoDocumento, const QString& nome);

// The schema package the program ships (with the reform groups), and the package before it,
// kept for the tests: documents without reform groups must pass both.
QString SchemasDoPrograma();
QString SchemasAnteriores();
// Validates the document against <pasta>/<arquivo>; an unsigned NFe gets a well-formed
// dummy signature for the validation only. Empty when valid, else the validator's messages
// (a missing schema file is named with its path).
QString ErrosDeSchema(const QString& textoDocumento, const QString& pasta, const char* arquivo);

// Where the written ICMSTot differs from the sums of the written items (one line per total),
// as the tax authority checks it; empty when every total matches.
QStringList DivergenciasDosTotais(const QString& textoDocumento);

// Sets the process-wide time zone to the state rule for the duration of a test.
class TFusoPorEstado {
public:
    TFusoPorEstado();
    ~TFusoPorEstado();

private:
    TTimeZoneConf FAnterior;
};

}  // namespace zunfo::testes
