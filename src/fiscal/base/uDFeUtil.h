#pragma once
// Routines every document engine shares: the 44-digit access key, checks of the codes the
// layouts carry, the empty signature template and the Id it references, namespaces, the
// responsible technician's hash, city lookups and the emitter's time.
//
// Access key positions (from 1): 1-2 state, 3-6 YYMM, 7-20 CNPJ (a CPF in 10-20), 21-22
// model, 23-25 series, 26-34 number, 35 emission form, 36-43 numeric code, 44 check digit.
// The SAT CF-e (model 59) has the device serial in 23-31 and a six-digit code in 38-43;
// models 62, 66 and 99 a seven-digit code in 37-43.
#include "fiscal/base/uDFeSSLTipos.h"

#include <QDateTime>
#include <QString>

namespace zunfo {

class TZOReDFe;

// Modulo 11 over the digits of `valor`, weighted from the rightmost with pesoInicial,
// pesoInicial + 1 ... pesoFinal, then again; 11 - r, or 0 when r is 0 or 1.
int DigitoModulo11(const QString& valor, int pesoInicial = 2, int pesoFinal = 9);

// ---- Access keys -----------------------------------------------------------------------------

// A numeric code of 0 or -1 is drawn at random (never the document number nor a forbidden
// value); below -1 it is 0. `prefixoCodigo` (0-9) takes the first place of the code, which
// then keeps seven digits; -1 for none.
QString GerarChaveAcesso(int AUF, const QDateTime& ADataEmissao, const QString& ACNPJCPF, int AModelo, int ASerie,
                         int ANumero, int ATipoEmissao, int ACodigo, int APrefixoCodigo = -1);
bool ValidarChave(const QString& Chave);
QString FormatarChaveAcesso(const QString& AChaveAcesso);
QString FormatarNumeroDocumentoFiscal(const QString& AValue);
int ExtrairUFChaveAcesso(const QString& AChave);
QString ExtrairModeloChaveAcesso(const QString& AChave);
int ExtrairSerieChaveAcesso(const QString& AChave);
int ExtrairCodigoChaveAcesso(const QString& AChave);
int ExtrairTipoEmissaoChaveAcesso(const QString& AChave);
int ExtrairDigitoChaveAcesso(const QString& AChave);
QString ExtrairCNPJCPFChaveAcesso(const QString& AChave);
bool ValidarCodigoNumerico(int ACodigo, int ANumero, int ADigitos = 8);

// ---- Code checks -----------------------------------------------------------------------------

bool ValidarCodigoUF(int AUF);
bool ValidarUF(const QString& AUF);
bool ValidarAAMM(const QString& AAMM);
bool ValidarCodigoMunicipio(int AMunicipio);
// 1 for a listed code, 0 for a code whose check digit holds, -1 otherwise.
int ValidarCodigoPais(int ACodigoPais);
bool ValidarCodigoListaServicos(int ACodigo);
// Non-digits among the first nine characters raise EZOReException.
bool ValidarSuframa(const QString& ASuframa);
bool ValidarNRE(const QString& ANRE);
bool ValidarNDraw(const QString& ANDraw);
bool ValidarRECOPI(const QString& ARECOPI);
bool ValidarNVE(const QString& ANVE);
bool ValidarModeloRefNF(int AModelo, double AVersao);
bool ValidarCNPJ(const QString& ADocto);
bool ValidarCPF(const QString& ADocto);
bool ValidarCNPJouCPF(const QString& ADocto);
bool ValidarIE(const QString& AIE, const QString& AUF);
bool ValidarGTIN(const QString& AGTIN);
bool ValidarPrefixoGTIN(const QString& AGTIN);
// Thirteen digits with the right check digit: what the fillings put in cEAN.
bool ValidarEAN13(const QString& AGTIN);

// ---- XML helpers -----------------------------------------------------------------------------

bool XmlEstaAssinado(const QString& AXML);
// Within its first 50 characters, without regard to case, "encoding" and after it "utf-8".
bool XmlDeclaraUTF8(const QString& AXML);
// The text without its first XML declaration ("<?xml" to the next "?>").
QString RemoverDeclaracaoXml(const QString& AXML);
// The document as UTF-8 bytes: a text that declares UTF-8 is encoded as it is; any other
// loses its declaration and gets `<?xml version="1.0" encoding="UTF-8"?>` in front.
QByteArray ConverterXmlParaUtf8(const QString& AXML);
// The document's text from its bytes: bytes that declare UTF-8 are decoded as UTF-8 (as
// Windows-1252 when they are not valid UTF-8) and lose the declaration; any other bytes are
// Windows-1252 and keep theirs.
QString ConverterXmlDeUtf8(const QByteArray& AXML);
// The empty Signature to be filled by the signer; attribute texts bring their leading blank.
QString GerarModeloAssinatura(const QString& URI, bool IncluirCertificado, const QString& IdSignature,
                              const QString& IdSignatureValue, TSSLDgst Digest, bool Exclusivo = false);
// The value of the Id attribute of the element to be signed; raises EZOReDFeException when
// the quotes around it are missing.
QString ExtraiURI(const QString& AXML, const QString& docElement = QString(), const QString& IdAttr = QString());
QString InserirNamespace(const QString& AXML, const QString& AElemento, const QString& ANamespace);
// Base64 of SHA-1 over CSRT followed by the key, both through the 8-bit code page.
QString CalcularHashCSRT(const QString& ACSRT, const QString& AChave);

// ---- Other helpers ---------------------------------------------------------------------------

// The city of an IBGE code from the shared city table in `ACacheDir` (the program folder when
// empty). Lookup errors raise only with `ARaiseException`.
void ObterMunicipioPorCodigo(int ACodigo, const QString& ACacheDir, bool ARaiseException, QString& AUF,
                             QString& AMunicipio);
int ObterCodigoMunicipio(const QString& AMunicipio, const QString& AUF, const QString& ACacheDir);

// Now, in the emitter's zone as the component's web-services group sets it.
QDateTime ObterDataHoraFuso(TZOReDFe& AComponente);

QString AjustarNumeroLogradouro(bool AAjustar, const QString& ANumero);

// A justification or correction as the event and voiding schemas take it: no blanks at its
// ends and none repeated, line breaks as blanks. Its length is checked on this text.
QString TextoJustificativa(const QString& ATexto);

}  // namespace zunfo
