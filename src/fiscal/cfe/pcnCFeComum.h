#pragma once
// What the SAT documents (the sale CF-e, its cancellation and the device's network
// settings) share: the date-time of issue seen as a date and a time, the limit on outside
// text, the holder of the XML last generated or loaded with its file and text conversions,
// and the writing and reading steps both coupons take the same way.
#include "core/uCurrency.h"
#include "fiscal/base/uZOReConversao.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace zunfo {

class TGerador;
class TGeradorOpcoes;
class TLeitor;
class TSignature;

// Outside text larger than this is refused before it is read: a device answers a few
// kilobytes, 500 items stay well below a megabyte.
inline constexpr qint64 kTamanhoMaximoXmlSATPadrao = 2 * 1024 * 1024;

namespace CFeComum {

// One stored date-time read and set as two parts: the date keeps the time and the time keeps
// the date. Zero is 30/12/1899 00:00:00.
class TDataHoraEmissao {
public:
    TDataHoraEmissao();
    // The date at 00:00:00.
    QDateTime dEmi() const;
    // The time on 30/12/1899.
    QDateTime hEmi() const;
    // Only the date part of the value counts; an invalid value stands for the zero date.
    void SetdEmi(const QDateTime& valor);
    void SetdEmi(const QDate& valor);
    // Only the time part of the value counts; an invalid value stands for 00:00:00.
    void SethEmi(const QDateTime& valor);
    void SethEmi(const QTime& valor);
    void Zerar();
    bool DataInformada() const;

private:
    QDateTime FValor;
};

// The XML a document last generated or loaded, held as bytes, and what the sale document
// and the cancellation do with it alike.
class TDocumentoXmlSAT {
public:
    TDocumentoXmlSAT() = default;
    TDocumentoXmlSAT(const TDocumentoXmlSAT&) = delete;
    TDocumentoXmlSAT& operator=(const TDocumentoXmlSAT&) = delete;
    virtual ~TDocumentoXmlSAT() = default;

    QString NomeArquivo;  // file last loaded or saved
    bool RetirarAcentos = true;
    bool RetirarEspacos = true;
    bool IdentarXML = false;
    int TamanhoIdentacao = 3;
    // Texts and files above it are refused before reading (bytes).
    qint64 TamanhoMaximoXML = kTamanhoMaximoXmlSATPadrao;

    const QByteArray& XMLOriginal() const { return FXMLOriginal; }
    // XMLOriginal while it holds something, otherwise the full form generated now.
    QByteArray AsXMLString();
    // Decodes (UTF-8 when the text declares it), reads the text into the document and keeps
    // the bytes as they came. A reader error passes and leaves XMLOriginal as it was.
    void SetXMLString(const QByteArray& AValue);
    // The file's lines joined by CR LF; file errors and an oversized file raise and leave the
    // document as it was.
    bool LoadFromFile(const QString& AFileName);
    // The bytes of AsXMLString, the file replaced whole; an empty text leaves an existing
    // file alone and an empty name writes nothing.
    bool SaveToFile(const QString& AFileName);

    virtual QByteArray GerarXML(bool ApenasTagsAplicacao) = 0;

protected:
    virtual void LerXml(const QString& texto) = 0;
    // The four text options above into a writer's generator.
    void CopiarOpcoes(TGeradorOpcoes& Opcoes) const;
    QByteArray FXMLOriginal;
};

// Raises EZOReException with a text naming the size and the limit when `tamanho` is above
// `limite`; `origem` names the file or is empty for a text.
void VerificarTamanho(qint64 tamanho, qint64 limite, const QString& origem = QString());
// The file as a document text (its lines joined by CR LF) in 8-bit form, its size checked
// before it is read. File errors raise.
QByteArray CarregarArquivoXml(const QString& caminho, qint64 limite);

// Versions as the layout writes them: "0.07".
QString FormatarVersao(double versao);
inline bool VersaoAte(Currency versao, int centesimos) { return versao.Raw() <= centesimos * 100; }
inline bool VersaoDesde(Currency versao, int centesimos) { return versao.Raw() >= centesimos * 100; }
// The digits of a stored Id ("CFe" + key or the key alone).
QString DigitosId(const QString& ID);
// Id and Reference URI of the full form: "CFe" and "#CFe" before the key's digits, so a
// coupon read back (whose ID lost its prefix) is written as the device wrote it.
QString IdEscrito(const QString& ID);
QString URIAssinatura(const QString& ID);
// The stored Id of an Id attribute: upper case without any "CFE".
QString IdLido(const QString& atributo);

// ---- Writing ---------------------------------------------------------------------------------

// The state registration element: its digits, an empty element pair when there are none.
void wCampoIE(TGerador& Gerador, const QString& ID, const QString& IE);
// The time of issue as HHMMSS whenever its date is set (midnight included), nothing otherwise.
void wHora(TGerador& Gerador, const QString& ID, const TDataHoraEmissao& Emissao, const QString& descricao);
// `quantos` above `maximo` gives "Número de ocorrências maior que o máximo permitido - Máximo N".
void wAlertaOcorrencias(TGerador& Gerador, const QString& ID, const QString& TAG, int quantos, int maximo);
// One obsFisco group (attribute xCampo, element xTexto) with the checks of xCampo.
void wObsFisco(TGerador& Gerador, const QString& IDGrupo, const QString& IDTexto, const QString& xCampo,
               const QString& xTexto);
// The signature block after infCFe, when the rule allows it, referencing the coupon's Id.
void wAssinatura(TGerador& Gerador, TSignature& Signature, TZOReTagAssinatura Regra, const QString& ID);
// The value of an attribute, XML-escaped.
QString Atributo(const QString& nome, const QString& valor);

// ---- Reading ---------------------------------------------------------------------------------

// Fields of the current group: text, integer, and an amount rounded to four places (a
// number beyond any amount raises EConvertError).
QString LerTexto(TLeitor& Leitor, const char* TAG);
int LerInteiro(TLeitor& Leitor, const char* TAG);
Currency LerValor(TLeitor& Leitor, const char* TAG);
// An attribute of the current group's start tag, never of the text inside; the group stays.
QString AtributoDoGrupo(TLeitor& Leitor, const char* nome);
// The four values of the signature, searched in the whole text.
void LerAssinatura(TLeitor& Leitor, TSignature& Signature);

}  // namespace CFeComum
}  // namespace zunfo
