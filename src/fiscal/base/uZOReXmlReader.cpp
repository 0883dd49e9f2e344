/*
 * Turns the text of XML nodes and attributes into typed values, and keeps the text of a document
 * to be read. Conversions meet in ObterConteudoTag, which trims a node's content and picks a
 * parser by field type; the reader's own methods only forward to the free functions. A missing
 * node counts as empty text, so lookups can be chained without a test at each step. The two loads
 * store text in Arquivo and parse no XML here.
 */
#include "fiscal/base/uZOReXmlReader.h"

#include "fiscal/base/uZOReCampos.h"
#include "fiscal/base/uZOReSignature.h"

#include <QIODevice>

namespace zunfo {

using namespace ZOReCampos;

namespace {

// Parts may have any length, as the slashes delimit them: "05/03/2024" gives 5 March, or 3 May
// when mesPrimeiro is set. Empty text is the zero date, but any count of parts other than three
// raises.
QDate DataPorPartes(const QString& t, bool mesPrimeiro) {
    if (t.isEmpty()) return DataZero();
    const QStringList p = t.split(QLatin1Char('/'));
    if (p.size() != 3) throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(t));
    const int a = ParteNumerica(p[0], 1, p[0].size());
    const int b = ParteNumerica(p[1], 1, p[1].size());
    const int ano = ParteNumerica(p[2], 1, p[2].size());
    return mesPrimeiro ? MontaData(ano, a, b) : MontaData(ano, b, a);
}

// Matches by local name, so a prefixed tag is found too. A null node and an absent child both give
// an empty string.
QString TextoDoFilho(const TZOReXmlNode* node, const QString& nome) {
    return node ? ObterConteudoTag(node->Childrens().FindAnyNs(nome), tcStr).toString() : QString();
}

}  // namespace

QVariant ObterConteudoTag(const TZOReXmlNode* node, TZOReTipoCampo tipo) {
    const QString t = node ? Trim(node->Content()) : QString();
    const bool floatIsIntString = node && node->FloatIsIntString();
    const int casas = CasasDecimais(tipo);
    // Decimal types leave here, before the switch; a negative count of places marks the other
    // types.
    if (casas >= 0) return LerDecimal(t, casas, floatIsIntString);
    switch (tipo) {
        case tcInt: return static_cast<int>(LerInteiro(t, false));
        case tcInt64: return LerInteiro(t, true);
        case tcDat: case tcDatHor: case tcDatCFe: case tcDatHorCFe: return LerDataHoraFlexivel(t);
        case tcDatVcto: return DataPorPartes(t, false);
        case tcDatUSA: return DataPorPartes(t, true);
        case tcDatBol:
            // Positions count from 1 and the text has no separators: "25122024" is read as year
            // 2024, month 12, day 25.
            return t.isEmpty() ? DataZero() : MontaData(ParteNumerica(t, 5, 4), ParteNumerica(t, 3, 2), ParteNumerica(t, 1, 2));
        case tcHor:
            // The positions skip one separator between parts, as in "14:30:05"; tcHorCFe below
            // reads the same time from "143005".
            return t.isEmpty() ? QTime(0, 0)
                               : MontaHora(ParteNumerica(t, 1, 2), ParteNumerica(t, 4, 2), ParteNumerica(t, 7, 2, true));
        case tcHorCFe:
            return t.isEmpty() ? QTime(0, 0)
                               : MontaHora(ParteNumerica(t, 1, 2), ParteNumerica(t, 3, 2), ParteNumerica(t, 5, 2, true));
        // Anything but "true", in whatever case, is false, including "1" and empty text.
        case tcBool: case tcBoolStr: return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        default: return t;  // tcStr, tcEsp, tcStrOrig, tcNumStr
    }
}

QString ObterConteudoAtributo(const TZOReXmlAttribute* atributo) {
    return atributo ? Trim(atributo->Content()) : QString();
}

QString LerCNPJCPF(const TZOReXmlNode* node) {
    const QString cnpj = TextoDoFilho(node, QStringLiteral("CNPJ"));
    // An empty CNPJ tag also falls through to CPF; when both are filled, CNPJ wins.
    return Trim(cnpj).isEmpty() ? TextoDoFilho(node, QStringLiteral("CPF")) : cnpj;
}

void LerSignature(const TZOReXmlNode* node, TSignature& signature) {
    // Without a node the signature keeps its previous values; with one, all four fields are
    // overwritten, and absent parts become empty.
    if (!node) return;
    const TZOReXmlNode* signedInfo = node->Childrens().FindAnyNs(QStringLiteral("SignedInfo"));
    const TZOReXmlNode* reference = signedInfo ? signedInfo->Childrens().FindAnyNs(QStringLiteral("Reference")) : nullptr;
    const TZOReXmlNode* keyInfo = node->Childrens().FindAnyNs(QStringLiteral("KeyInfo"));
    const TZOReXmlNode* x509Data = keyInfo ? keyInfo->Childrens().FindAnyNs(QStringLiteral("X509Data")) : nullptr;
    signature.URI = reference ? ObterConteudoAtributo(reference->Attributes().Items(QStringLiteral("URI"))) : QString();
    signature.DigestValue = TextoDoFilho(reference, QStringLiteral("DigestValue"));
    signature.SignatureValue = TextoDoFilho(node, QStringLiteral("SignatureValue"));
    signature.X509Certificate = TextoDoFilho(x509Data, QStringLiteral("X509Certificate"));
}

TZOReXmlReader::TZOReXmlReader() : FDocument(std::make_unique<TZOReXmlDocument>()) {}

TZOReXmlReader::~TZOReXmlReader() = default;

bool TZOReXmlReader::CarregarArquivo(const QString& CaminhoArquivo) {
    Arquivo = CarregarLinhas(CaminhoArquivo, true);
    return true;
}

bool TZOReXmlReader::CarregarArquivo(QIODevice& Stream) {
    // A sequential device has no fixed size to ask for, so it is read until nothing more is
    // available. Other devices are read from their current position, without rewinding.
    Arquivo = ZOReLibXml::TextoDocumento(Stream.isSequential() ? Stream.readAll() : Stream.read(Stream.size()));
    return true;
}

QVariant TZOReXmlReader::ObterConteudo(const TZOReXmlNode* ANode, TZOReTipoCampo Tipo) const {
    return ObterConteudoTag(ANode, Tipo);
}

QString TZOReXmlReader::ObterCNPJCPF(const TZOReXmlNode* ANode) const { return LerCNPJCPF(ANode); }

}  // namespace zunfo
