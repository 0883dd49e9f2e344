/*
 * Turns typed values into elements of a document tree and collects rule breaches as lines in
 * ListaDeAlertas instead of stopping. AddNode and AcrescentarNode share PrepararCampo, which
 * decides whether there is an element and what it holds; the first returns it detached, the second
 * adds it as a leaf under a given parent. The CNPJ and CPF helpers build on AddNode and record
 * further alerts of their own. GerarSignature goes around both the field rules and the prefix.
 */
#include "fiscal/base/uZOReXmlWriter.h"

#include "fiscal/base/uZOReCampos.h"
#include "fiscal/base/uZOReSignature.h"

namespace zunfo {

using namespace ZOReCampos;

TZOReXmlWriter::TZOReXmlWriter() : FDocument(std::make_unique<TZOReXmlDocument>()) {
    FDocument->SetSaveOptions({2, 4});
}

TZOReXmlWriter::~TZOReXmlWriter() = default;

TZOReXmlWriterOptions& TZOReXmlWriter::Opcoes() {
    // CreateOptions is pure virtual here, so the base constructor could not reach the derived
    // version; making the options on first use can. A reference returned earlier dangles once
    // TrocarOpcoes installs another object.
    if (!FOpcoes) FOpcoes = CreateOptions();
    if (!FOpcoes) throw Exception(QStringLiteral("O escritor XML não criou suas opções."));
    return *FOpcoes;
}

QString TZOReXmlWriter::NomeDoElemento(const QString& AName) const {
    return PrefixoPadrao.isEmpty() ? AName : PrefixoPadrao + QLatin1Char(':') + AName;
}

std::unique_ptr<TZOReXmlNode> TZOReXmlWriter::CreateElement(const QString& AName, const QString& ANamespace,
                                                            const QString& APrefix) {
    return FDocument->CreateElement(NomeDoElemento(AName), ANamespace, APrefix);
}

bool TZOReXmlWriter::PrepararCampo(TCampoEscrito& escrito, TZOReTipoCampo Tipo, const TTextoDoCampo& ID,
                                   const QString& TAG, int min, int max, int ocorrencias, const QVariant& valor,
                                   const TTextoDoCampo& Descricao, bool ParseTexto, const QString& Atributo) {
    // A negative ocorrencias drops the field before it is formatted, so it leaves neither an
    // element nor an alert.
    if (ocorrencias < 0) return false;
    escrito.tag = Trim(TAG);
    TZOReXmlWriterOptions& o = Opcoes();

    const TCampoFormatado campo =
        FormatarCampo(TMotorCampo::XmlWriter, Tipo, valor, min, max, ocorrencias, o.DecimalChar, o.SuprimirDecimais);
    const QString alerta = AlertaDoCampo(campo, ocorrencias, min, 2, valor);
    if (!campo.alertasImediatos.isEmpty() || !alerta.isEmpty()) {
        const QString id = Trim(ID.Texto());
        const QString descricao = Descricao.Texto();
        for (const QString& a : campo.alertasImediatos) wAlerta(id, escrito.tag, a, descricao);
        if (!alerta.isEmpty()) wAlerta(id, escrito.tag, alerta, descricao);
    }

    // Validation ends here, after the alerts are recorded. Even a valid value then gives no
    // element, so callers of AddNode must expect null.
    if (o.SomenteValidar) return false;
    // With ocorrencias 1 an empty value still returns true while comConteudo stays false; with 0
    // or 2 there is no element. Atributo has not been read yet, so an empty element never carries
    // its attribute.
    if (campo.vazio) return ocorrencias == 1;  // an empty element, or none

    escrito.comConteudo = true;
    escrito.conteudo = ParseTexto ? FiltrarTexto(campo.texto, {o.RetirarAcentos, o.RetirarEspacos, false, o.QuebraLinha})
                                  : campo.texto;
    const QString atributo = Trim(Atributo);
    if (!atributo.isEmpty()) {
        // Only the first equals sign separates: "Id=a=b" gives the name "Id" and the value "a=b",
        // while "Id" alone gives an attribute with an empty value.
        const qsizetype igual = atributo.indexOf(QLatin1Char('='));
        escrito.comAtributo = true;
        escrito.atributo = igual >= 0 ? Trim(atributo.left(igual)) : atributo;
        escrito.conteudoAtributo = igual >= 0 ? Trim(atributo.mid(igual + 1)) : QString();
    }
    return true;
}

std::unique_ptr<TZOReXmlNode> TZOReXmlWriter::AddNode(TZOReTipoCampo Tipo, const QString& ID, const QString& TAG,
                                                      int min, int max, int ocorrencias, const QVariant& valor,
                                                      const QString& Descricao, bool ParseTexto,
                                                      const QString& Atributo) {
    TCampoEscrito campo;
    if (!PrepararCampo(campo, Tipo, ID, TAG, min, max, ocorrencias, valor, Descricao, ParseTexto, Atributo))
        return nullptr;
    auto elemento = CreateElement(campo.tag);
    if (campo.comConteudo) elemento->SetContent(campo.conteudo);
    if (campo.comAtributo) elemento->SetAttribute(campo.atributo, campo.conteudoAtributo);
    return elemento;
}

void TZOReXmlWriter::AcrescentarNode(TZOReXmlNode* pai, TZOReTipoCampo Tipo, const TTextoDoCampo& ID,
                                     const QString& TAG, int min, int max, int ocorrencias, const QVariant& valor,
                                     const TTextoDoCampo& Descricao, bool ParseTexto, const QString& Atributo) {
    TCampoEscrito campo;
    if (!PrepararCampo(campo, Tipo, ID, TAG, min, max, ocorrencias, valor, Descricao, ParseTexto, Atributo))
        return;
    // The virtual CreateElement is not called on this path, so an override of it shapes AddNode's
    // elements but not these leaves. A null content pointer marks an element without content.
    // `pai` is dereferenced as soon as an element is due and must not be null.
    pai->AcrescentarFolha(NomeDoElemento(campo.tag), campo.comConteudo ? &campo.conteudo : nullptr,
                          campo.comAtributo ? &campo.atributo : nullptr, campo.conteudoAtributo);
}

std::unique_ptr<TZOReXmlNode> TZOReXmlWriter::AddNodeCNPJCPF(const QString& ID1, const QString& ID2,
                                                             const QString& CNPJCPF, bool obrigatorio,
                                                             bool PreencheZeros) {
    // d.cnpj selects the tag, the ID and the maximum size together: CNPJ with ID1 and 14, or CPF
    // with ID2 and 11. The minimum passed on is 0; wrong digits and wrong length are reported
    // below from the flags, and neither withholds the element.
    const TCNPJCPF d = PrepararCNPJCPF(SomenteAlfanumericos(Trim(CNPJCPF)), obrigatorio, PreencheZeros);
    const QString tag = d.cnpj ? QStringLiteral("CNPJ") : QStringLiteral("CPF");
    const QString& id = d.cnpj ? ID1 : ID2;
    auto r = AddNode(tcStr, id, tag, 0, d.cnpj ? 14 : 11, obrigatorio ? 1 : 0, d.numero, tag);
    if (d.digitosInvalidos) wAlerta(id, tag, QStringLiteral("Conteúdo inválido"), tag);
    // This alert names both fields: IDs "E02" and "E03" are reported as "E02-E03" under the tag
    // CNPJ-CPF.
    if (d.tamanhoInvalido)
        wAlerta(ID1 + QLatin1Char('-') + ID2, QStringLiteral("CNPJ-CPF"), QStringLiteral("Conteúdo inválido"),
                QStringLiteral("CNPJ/CPF"));
    return r;
}

std::unique_ptr<TZOReXmlNode> TZOReXmlWriter::AddNodeCNPJ(const QString& ID, const QString& CNPJ, bool obrigatorio,
                                                          int cPais) {
    const QString tag = QStringLiteral("CNPJ");
    // For a cPais other than 1058 the number given and `obrigatorio` are both ignored: an empty
    // text goes out with ocorrencias 1, and the CNPJ check below is not reached.
    if (cPais != 1058) return AddNode(tcStr, ID, tag, 0, 0, 1, QString());
    const QString numero = SomenteAlfanumericos(Trim(CNPJ));
    const QString descricao = QStringLiteral("CNPJ(MF)");
    auto r = AddNode(tcEsp, ID, tag, 14, 14, obrigatorio ? 1 : 0, numero, descricao);
    // The check runs whatever `obrigatorio` says and after AddNode, so its alert follows AddNode's
    // own and the element is returned even when the number fails.
    if (!ValidarCNPJ(numero)) wAlerta(ID, tag, QStringLiteral("Conteúdo inválido"), descricao);
    return r;
}

void TZOReXmlWriter::wAlerta(const QString& ID, const QString& TAG, const QString& Mensagem, const QString& Descricao) {
    // A blank message adds no line, so a caller may pass a check's result on untested.
    if (Trim(Mensagem).isEmpty()) return;
    // No path of groups here: a %TAGNIVEL% in the pattern stays as written.
    ListaDeAlertas << FormatarAlerta(Opcoes().FormatoAlerta, nullptr, ID, TAG, Mensagem, Descricao);
}

std::unique_ptr<TZOReXmlNode> TZOReXmlWriter::GerarSignature(const TSignature& Signature) {
    using namespace XmlDSig;
    const QString algoritmo = QStringLiteral("Algorithm");
    const TZOReXmlWriterOptions& o = Opcoes();
    // Each algorithm falls back by itself, so setting only AlgoritmoDigest leaves the other two at
    // their defaults.
    const auto ou = [](const QString& v, const char* padrao) { return v.isEmpty() ? QString::fromLatin1(padrao) : v; };
    const QString c14n = ou(o.AlgoritmoC14N, kC14N);
    // The document's CreateElement is used rather than the writer's, which would put PrefixoPadrao
    // before the name. Nothing is computed here: the signature value covers the canonical
    // SignedInfo, so child order, algorithm names and URI must match what was signed, or
    // verification fails.
    auto assinatura = FDocument->CreateElement(QStringLiteral("Signature"), QLatin1String(kNamespace));
    TZOReXmlNode* signedInfo = assinatura->AddChild(QStringLiteral("SignedInfo"));
    signedInfo->AddChild(QStringLiteral("CanonicalizationMethod"))->SetAttribute(algoritmo, c14n);
    signedInfo->AddChild(QStringLiteral("SignatureMethod"))
        ->SetAttribute(algoritmo, ou(o.AlgoritmoAssinatura, kRsaSha1));
    TZOReXmlNode* reference = signedInfo->AddChild(QStringLiteral("Reference"));
    reference->SetAttribute(QStringLiteral("URI"), Signature.URI);
    TZOReXmlNode* transforms = reference->AddChild(QStringLiteral("Transforms"));
    // The enveloped transform comes first: it takes the Signature element out of the referenced
    // content before that is canonicalized and digested. Swapping the two would change what a
    // verifier processes.
    transforms->AddChild(QStringLiteral("Transform"))->SetAttribute(algoritmo, QLatin1String(kEnveloped));
    transforms->AddChild(QStringLiteral("Transform"))->SetAttribute(algoritmo, c14n);
    reference->AddChild(QStringLiteral("DigestMethod"))->SetAttribute(algoritmo, ou(o.AlgoritmoDigest, kSha1));
    reference->AddChild(QStringLiteral("DigestValue"))->SetContent(Signature.DigestValue);
    assinatura->AddChild(QStringLiteral("SignatureValue"))->SetContent(Signature.SignatureValue);
    assinatura->AddChild(QStringLiteral("KeyInfo"))
        ->AddChild(QStringLiteral("X509Data"))
        ->AddChild(QStringLiteral("X509Certificate"))
        ->SetContent(Signature.X509Certificate);
    return assinatura;
}

// Empty unless a derived writer overrides it.
QString TZOReXmlWriter::ObterNomeArquivo() { return QString(); }

}  // namespace zunfo
