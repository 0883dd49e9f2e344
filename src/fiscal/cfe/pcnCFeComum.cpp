/*
 * Holds the steps the SAT documents have in common. TDataHoraEmissao keeps one date-time that is
 * set and read in halves. TDocumentoXmlSAT moves XML between bytes, files and the fields, leaving
 * LerXml and GerarXML to the derived document; while it holds bytes, they are returned in place of
 * new XML. The free functions write to a generator or read from a reader passed in, and the field
 * readers depend on the group the caller has extracted before.
 */
#include "fiscal/cfe/pcnCFeComum.h"

#include "core/uWin1252.h"
#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uZOReCampos.h"
#include "fiscal/base/uZOReException.h"
#include "fiscal/base/uZOReGerador.h"
#include "fiscal/base/uZOReLeitor.h"
#include "fiscal/base/uZOReSignature.h"
#include "fiscal/base/uZOReXmlDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>

namespace zunfo::CFeComum {

using namespace ZOReCampos;

// ---- Date-time of issue ----------------------------------------------------------------------

TDataHoraEmissao::TDataHoraEmissao() : FValor(DataHoraZero()) {}

QDateTime TDataHoraEmissao::dEmi() const { return QDateTime(FValor.date(), QTime(0, 0)); }

QDateTime TDataHoraEmissao::hEmi() const { return QDateTime(DataZero(), FValor.time()); }

void TDataHoraEmissao::SetdEmi(const QDateTime& valor) { SetdEmi(valor.isValid() ? valor.date() : QDate()); }

void TDataHoraEmissao::SetdEmi(const QDate& valor) {
    FValor = QDateTime(valor.isValid() ? valor : DataZero(), FValor.time());
}

void TDataHoraEmissao::SethEmi(const QDateTime& valor) { SethEmi(valor.isValid() ? valor.time() : QTime()); }

void TDataHoraEmissao::SethEmi(const QTime& valor) {
    FValor = QDateTime(FValor.date(), valor.isValid() ? valor : QTime(0, 0));
}

void TDataHoraEmissao::Zerar() { FValor = DataHoraZero(); }

// 30/12/1899 itself counts as no date. The time is not looked at, so a date at 00:00:00 is
// informed.
bool TDataHoraEmissao::DataInformada() const { return FValor.date() != DataZero(); }

// ---- Outside text ----------------------------------------------------------------------------

void VerificarTamanho(qint64 tamanho, qint64 limite, const QString& origem) {
    // A limit of zero or below switches the check off; a size equal to the limit passes.
    if (limite <= 0 || tamanho <= limite) return;
    const QString texto = ZOReLibXml::TextoTamanhoExcedido(tamanho, limite);
    throw EZOReException(origem.isEmpty() ? texto : QStringLiteral("Arquivo \"%1\": ").arg(origem) + texto);
}

QByteArray CarregarArquivoXml(const QString& caminho, qint64 limite) {
    const QFileInfo info(caminho);
    if (info.exists() && info.isFile()) VerificarTamanho(info.size(), limite, caminho);
    // The lines come back as the document's bytes, one per character.
    return Win1252::Encode(CarregarLinhas(caminho, true));
}

// ---- Document holder -------------------------------------------------------------------------

void TDocumentoXmlSAT::CopiarOpcoes(TGeradorOpcoes& Opcoes) const {
    Opcoes.RetirarAcentos = RetirarAcentos;
    Opcoes.RetirarEspacos = RetirarEspacos;
    Opcoes.IdentarXML = IdentarXML;
    Opcoes.TamanhoIdentacao = TamanhoIdentacao;
}

// While bytes are held, later changes to the fields do not show here; GerarXML(false) runs only
// when there are none.
QByteArray TDocumentoXmlSAT::AsXMLString() { return FXMLOriginal.isEmpty() ? GerarXML(false) : FXMLOriginal; }

void TDocumentoXmlSAT::SetXMLString(const QByteArray& AValue) {
    VerificarTamanho(AValue.size(), TamanhoMaximoXML);
    // A device answer clears the document before it is read; a failed reading keeps the XML
    // and the file name of before.
    const QByteArray anterior = FXMLOriginal;
    const QString nomeAnterior = NomeArquivo;
    try {
        LerXml(ConverterXmlDeUtf8(AValue));
    } catch (...) {
        // Only the bytes and the name are put back here; fields that LerXml changed before it
        // failed are not.
        FXMLOriginal = anterior;
        NomeArquivo = nomeAnterior;
        throw;
    }
    // Stored after the reading, which may clear the document, and undecoded, so AsXMLString gives
    // back exactly what came in.
    FXMLOriginal = AValue;
}

bool TDocumentoXmlSAT::LoadFromFile(const QString& AFileName) {
    SetXMLString(CarregarArquivoXml(AFileName, TamanhoMaximoXML));
    // Set last: the reading may clear the name, and a load that raises must not leave the new one
    // behind.
    NomeArquivo = AFileName;
    return true;
}

bool TDocumentoXmlSAT::SaveToFile(const QString& AFileName) {
    if (AFileName.isEmpty()) return true;
    const QByteArray bytes = AsXMLString();
    // Empty bytes never overwrite an existing file, but they do create a missing one as an empty
    // file.
    if (!(bytes.isEmpty() && QFile::exists(AFileName))) {
        // QSaveFile writes to a temporary file and replaces the target in commit, so a failed
        // open, a short write or a failed commit leaves the old file untouched.
        QSaveFile f(AFileName);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
            throw EZOReException(
                QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(AFileName, f.errorString()));
    }
    NomeArquivo = AFileName;
    return true;
}

// ---- Ids and versions ------------------------------------------------------------------------

QString FormatarVersao(double versao) { return FormatarDecimal(versao, 2); }

QString DigitosId(const QString& ID) { return SomenteDigitos(ID); }

// Both CFe123 and 123 give CFe123. An ID without digits is only trimmed, so a blank one stays
// empty and URIAssinatura then returns no lone #.
QString IdEscrito(const QString& ID) {
    const QString digitos = DigitosId(ID);
    return digitos.isEmpty() ? Trim(ID) : QStringLiteral("CFe") + digitos;
}

QString URIAssinatura(const QString& ID) {
    const QString id = IdEscrito(ID);
    return id.isEmpty() ? QString() : QLatin1Char('#') + id;
}

// Upper case comes first so that CFe, cfe and CFE are removed alike: CFe123 gives 123.
QString IdLido(const QString& atributo) { return atributo.toUpper().remove(QLatin1String("CFE")); }

// ---- Writing ---------------------------------------------------------------------------------

void wCampoIE(TGerador& Gerador, const QString& ID, const QString& IE) {
    // Blanks up to twelve places only count for the size rule; the filter trims them again.
    Gerador.wCampo(tcStrOrig, ID, QStringLiteral("IE"), 2, 14, 1, SomenteDigitos(IE).leftJustified(12, QLatin1Char(' ')),
                   QStringLiteral("Inscrição Estadual do emitente"));
}

void wHora(TGerador& Gerador, const QString& ID, const TDataHoraEmissao& Emissao, const QString& descricao) {
    // The generator takes 00:00:00 for no time; a coupon issued at midnight has one.
    if (!Emissao.DataInformada()) return;
    const QTime t = Emissao.hEmi().time();
    const QString texto = QStringLiteral("%1%2%3")
                              .arg(t.hour(), 2, 10, QLatin1Char('0'))
                              .arg(t.minute(), 2, 10, QLatin1Char('0'))
                              .arg(t.second(), 2, 10, QLatin1Char('0'));
    Gerador.wCampo(tcStr, ID, QStringLiteral("hEmi"), 6, 6, 1, texto, descricao);
}

void wAlertaOcorrencias(TGerador& Gerador, const QString& ID, const QString& TAG, int quantos, int maximo) {
    if (quantos > maximo)
        Gerador.wAlerta(ID, TAG, TAG,
                        QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ") +
                            QString::number(maximo));
}

QString Atributo(const QString& nome, const QString& valor) {
    return nome + QStringLiteral("=\"") + EscaparXml(valor) + QLatin1Char('"');
}

void wObsFisco(TGerador& Gerador, const QString& IDGrupo, const QString& IDTexto, const QString& xCampo,
               const QString& xTexto) {
    // The trimmed text is both checked and written: 20 characters pass, 21 raise an alert, and
    // blanks alone count as no value. The group is written in each case.
    const QString campo = Trim(xCampo);
    const QString descricao = QStringLiteral("Identificação do campo");
    if (campo.size() > 20)
        Gerador.wAlerta(IDGrupo, QStringLiteral("xCampo"), descricao, QStringLiteral("Tamanho maior que o máximo permitido"));
    if (campo.isEmpty())
        Gerador.wAlerta(IDGrupo, QStringLiteral("xCampo"), descricao, QStringLiteral("Nenhum valor informado"));
    Gerador.wGrupo(QStringLiteral("obsFisco ") + Atributo(QStringLiteral("xCampo"), campo), IDGrupo);
    Gerador.wCampo(tcStr, IDTexto, QStringLiteral("xTexto"), 1, 60, 1, xTexto, QStringLiteral("Conteúdo do campo"));
    Gerador.wGrupo(QStringLiteral("/obsFisco"));
}

void wAssinatura(TGerador& Gerador, TSignature& Signature, TZOReTagAssinatura Regra, const QString& ID) {
    // With one or two of the three values filled in, the signature is neither assinada nor vazia,
    // and only taSempre writes it.
    const bool assinada = !Signature.DigestValue.isEmpty() && !Signature.SignatureValue.isEmpty() &&
                          !Signature.X509Certificate.isEmpty();
    const bool vazia = Signature.DigestValue.isEmpty() && Signature.SignatureValue.isEmpty() &&
                       Signature.X509Certificate.isEmpty();
    const bool gerar = Regra == taSempre || (Regra == taSomenteSeAssinada && assinada) ||
                       (Regra == taSomenteParaNaoAssinada && vazia);
    if (!gerar) return;
    // This changes the caller's signature: its URI is rebuilt from the coupon's ID, whatever was
    // read or set before.
    Signature.URI = URIAssinatura(ID);
    Signature.Gerador.ListaDeAlertas.clear();
    // The block is generated apart and then inserted as finished text, so it must start with the
    // coupon's indentation settings.
    Signature.Gerador.Opcoes.IdentarXML = Gerador.Opcoes.IdentarXML;
    Signature.Gerador.Opcoes.TamanhoIdentacao = Gerador.Opcoes.TamanhoIdentacao;
    Signature.Gerador.Opcoes.NivelIdentacao = Gerador.Opcoes.NivelIdentacao;
    Signature.GerarXML();
    Gerador.wTexto(Signature.Gerador.ArquivoFormatoXML);
}

// ---- Reading ---------------------------------------------------------------------------------

QString LerTexto(TLeitor& Leitor, const char* TAG) { return Leitor.rCampo(tcStr, QLatin1StringView(TAG)).toString(); }

int LerInteiro(TLeitor& Leitor, const char* TAG) { return Leitor.rCampo(tcInt, QLatin1StringView(TAG)).toInt(); }

Currency LerValor(TLeitor& Leitor, const char* TAG) {
    const double v = Leitor.rCampo(tcDe10, QLatin1StringView(TAG)).toDouble();
    // Beyond any amount a coupon can hold, and beyond what Currency keeps.
    if (!std::isfinite(v) || std::fabs(v) > 9.0e14) {
        const QString tag = QString::fromLatin1(TAG);
        throw EConvertError(QStringLiteral("Tag <%1> com conteúdo inválido. %2").arg(tag, Leitor.rCampo(tcEsp, tag).toString()));
    }
    return Currency::FromDouble(v);
}

QString AtributoDoGrupo(TLeitor& Leitor, const char* nome) {
    const QString grupo = Leitor.Grupo;
    // Cut after the first '>', so a like-named attribute of a nested tag cannot be taken; without
    // a '>' the whole group is searched. Callers go on reading elements, which is why the group is
    // put back.
    const qsizetype fim = grupo.indexOf(QLatin1Char('>'));
    Leitor.Grupo = fim < 0 ? grupo : grupo.left(fim + 1);
    const QString valor = Leitor.rAtributo(QString::fromLatin1(nome)).toString();
    Leitor.Grupo = grupo;
    return valor;
}

void LerAssinatura(TLeitor& Leitor, TSignature& Signature) {
    // The signature lies outside infCFe, so the search goes back to the whole text. The reader
    // stays there: groups read by the caller must be finished by then.
    Leitor.Grupo = Leitor.Arquivo;
    Signature.URI = Leitor.rAtributo(QStringLiteral("Reference URI=")).toString();
    Signature.DigestValue = LerTexto(Leitor, "DigestValue");
    Signature.SignatureValue = LerTexto(Leitor, "SignatureValue");
    Signature.X509Certificate = LerTexto(Leitor, "X509Certificate");
}

}  // namespace zunfo::CFeComum
