/*
 * Screens a supplier's invoice in two passes around the reader. ConfereEstruturaNFe parses the raw
 * text into a tree of its own and returns the text of the first problem found.
 * ConfereNFeFornecedor then takes the same text with the object read from it, stops at the first
 * refusal and collects doubts on the way; TextoDuvidas turns those doubts into one question. Text
 * and object must come from the same file, since the signature is verified on the text while
 * issuer, key and protocol come from the object.
 */
#include "registry/uConfereNFeFornecedor.h"

#include "core/Exceptions.h"
#include "fiscal/base/uDFeOpenSSLComum.h"
#include "fiscal/base/uDFeSSL.h"
#include "fiscal/base/uDFeSSLXmlSignLibXml2.h"
#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uDadosCertificado.h"
#include "fiscal/base/uZOReXmlDocument.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/uNFeXmlReaderUtil.h"

#include <QRegularExpression>

namespace zunfo::registry {

namespace {

using No = const TZOReXmlNode*;

// Strips masks so documents compare by digits alone: "12.345-6" gives "123456". A text without
// digits gives an empty string, which callers must test before comparing.
QString digitos(const QString& t) {
    QString r;
    for (QChar c : t)
        if (c.isDigit()) r += c;
    return r;
}

// The null test lets lookups be chained: when cobr is missing, the lookup of fat below it is null
// too and the checks on it find nothing.
No filho(No pai, const char* nome) { return pai ? pai->Childrens().FindAnyNs(QLatin1String(nome)) : nullptr; }

// Skips text nodes such as the line breaks between tags. The pointers belong to the document tree,
// so the list must not outlive it.
std::vector<No> elementos(No pai) {
    std::vector<No> r;
    if (!pai) return r;
    for (const TZOReXmlNode* c : pai->Childrens())
        if (c->NodeType() == ntElement) r.push_back(c);
    return r;
}

// The depth counts levels below the starting node, and 0 tests that node alone. With 4, a batch
// under Envelope, Body and nfeDadosMsg is found at level 3, while a large note is not walked to
// its leaves.
bool contemElemento(No no, const QString& nome, int profundidade) {
    if (!no) return false;
    if (no->LocalName() == nome) return true;
    if (profundidade == 0) return false;
    for (No c : elementos(no))
        if (contemElemento(c, nome, profundidade - 1)) return true;
    return false;
}

// The NFe element of the forms the reader takes: bare, or under nfeProc / procNFe.
No elementoNFe(No raiz) {
    if (!raiz) return nullptr;
    if (raiz->LocalName() == QLatin1String("NFe")) return raiz;
    if (raiz->LocalName() == QLatin1String("nfeProc") || raiz->LocalName() == QLatin1String("procNFe"))
        return filho(raiz, "NFe");
    return nullptr;
}

// A value the reader takes as a decimal: digits with "." or "," before the places.
bool numero(const QString& t) {
    // One separator at most, with digits on both sides: "7,5" and "-3" pass, "1.234,56", ".5" and
    // "5." do not.
    static const QRegularExpression re(QStringLiteral("^[+-]?[0-9]+([.,][0-9]+)?$"));
    return re.match(t).hasMatch();
}

// Value, quantity and rate tags of the layout: vProd, qCom, pICMS and the like.
bool tagNumerica(const QString& nome) {
    // The capital second letter separates amounts from ordinary words: vProd is numeric, verProc
    // is not. The size test comes first because nome[1] is read.
    return nome.size() > 1 && (nome[0] == QLatin1Char('v') || nome[0] == QLatin1Char('q') || nome[0] == QLatin1Char('p')) &&
           nome[1].isUpper();
}

// Walks the group depth first and returns the message for the first bad leaf, or an empty string.
// A null group has no elements and passes.
QString numeroInvalido(No grupo, const QString& onde) {
    for (No c : elementos(grupo)) {
        // An element with child elements is a group: its own name is not tested, only its leaves
        // are.
        if (!elementos(c).empty()) {
            const QString r = numeroInvalido(c, onde);
            if (!r.isEmpty()) return r;
            continue;
        }
        // An empty tag is accepted here; only text that is present and not a number is reported.
        const QString texto = c->Content().trimmed();
        if (tagNumerica(c->LocalName()) && !texto.isEmpty() && !numero(texto))
            return QStringLiteral("Campo %1%2: '%3' não é um valor numérico válido.").arg(c->LocalName(), onde, texto);
    }
    return QString();
}

// Uses the reader's own date conversion as the test, so both agree on what a date is. The
// converted value is dropped and only a throw counts; an absent tag passes.
QString dataInvalida(No grupo, const char* tag, const QString& onde) {
    No c = filho(grupo, tag);
    if (!c) return QString();
    const QString texto = c->Content().trimmed();
    try {
        NFeLeitura::DataTexto(texto);
        return QString();
    } catch (const std::exception&) {
        return QStringLiteral("Campo %1%2: '%3' não é uma data válida.").arg(QLatin1String(tag), onde, texto);
    }
}

// Label for messages only. The attribute is used when it is purely digits; otherwise the
// zero-based index becomes a position, so index 2 gives "3".
QString posicao(No no, const char* atributo, int indice) {
    const TZOReXmlAttribute* a = no->Attributes().Items(QLatin1String(atributo));
    const QString n = a ? a->Content().trimmed() : QString();
    return !n.isEmpty() && digitos(n) == n ? n : QString::number(indice + 1);
}

// The certificate that signed, as the verifier read it from KeyInfo.
dfeossl::X509Ptr certificadoDaAssinatura(TDFeSSL& ssl) {
    // The certificate is exposed by the libxml2 signer class, hence the cast. It must be read from
    // the same ssl object that has just verified the signature.
    const auto* assinador = dynamic_cast<const TDFeSSLXmlSignLibXml2*>(&ssl.SSLXmlSignClass());
    if (!assinador || assinador->CertificadoDaAssinatura().isEmpty()) return nullptr;
    return dfeossl::LerCertificado(QByteArray::fromBase64(assinador->CertificadoDaAssinatura().toLatin1()));
}

// Two 14-digit numbers need only share the first 8, the company root, so a branch (0002) may sign
// with the head office's certificate (0001). Any other pair, such as an 11-digit CPF, must be
// equal, and an empty issuer matches nothing.
bool mesmoSignatario(const QString& emitente, const QString& doCertificado) {
    if (emitente.size() == 14 && doCertificado.size() == 14) return emitente.left(8) == doCertificado.left(8);
    return !emitente.isEmpty() && emitente == doCertificado;
}

// Digest and signature refuse; a signer other than the issuer refuses; a chain that the
// trusted roots of this station do not confirm is a doubt (a new station has none installed).
void confereAssinatura(const QString& xml, const TNFe& nfe, const QString& pastaCA, TConferenciaNFe& r) {
    // Only a note with both values blank is called unsigned; with one of them present the verifier
    // decides and supplies the reason.
    if (nfe.signature.DigestValue.trimmed().isEmpty() && nfe.signature.SignatureValue.trimmed().isEmpty()) {
        r.Recusa = QStringLiteral("A NF-e não tem assinatura digital: um documento sem assinatura não tem validade.");
        return;
    }
    TDFeSSL ssl;
    // Both libraries are chosen before verifying. certificadoDaAssinatura depends on the libxml2
    // choice: with another signer class its cast fails and the note is refused for lack of a
    // certificate.
    ssl.SetSSLCryptLib(cryOpenSSL);
    ssl.SetSSLXmlSignLib(xsLibXml2);
    QString erro;
    // Verification runs on the file's text, not on the nfe object, because the digest covers
    // infNFe as it was written.
    if (!ssl.VerificarAssinatura(xml, erro, QStringLiteral("infNFe"))) {
        r.Recusa = QStringLiteral("A assinatura digital da NF-e não confere: o documento foi alterado depois de assinado "
                                  "ou não foi assinado pelo certificado informado (%1).")
                       .arg(erro);
        return;
    }
    const dfeossl::X509Ptr certificado = certificadoDaAssinatura(ssl);
    if (!certificado) {
        r.Recusa = QStringLiteral("A assinatura digital da NF-e não traz um certificado válido.");
        return;
    }
    TDadosCertificado dados;
    dfeossl::PreencherDescricao(certificado.get(), dados);
    const QString doCertificado = digitos(dados.CNPJ());
    const QString emitente = digitos(nfe.Emit.CNPJCPF);
    if (!mesmoSignatario(emitente, doCertificado)) {
        r.Recusa = QStringLiteral("A NF-e foi assinada pelo certificado do CNPJ/CPF \"%1\", que não é o do emitente \"%2\".")
                       .arg(doCertificado, emitente);
        return;
    }
    // An empty result means the chain was confirmed; any other text is the reason and is quoted in
    // the doubt.
    const QString cadeia = dfeossl::VerificarCadeia(certificado.get(), {}, pastaCA);
    if (!cadeia.isEmpty())
        r.Duvidas << QStringLiteral("A cadeia do certificado digital do emitente não foi confirmada pelas autoridades "
                                    "certificadoras instaladas na pasta \"%1\" (%2).")
                         .arg(pastaCA, cadeia);
}

}  // namespace

QString ConfereEstruturaNFe(const QString& xml) {
    TZOReXmlDocument doc;
    try {
        doc.LoadFromXml(xml);
    } catch (const Exception& e) {
        // Also a file over the size limit, refused unparsed.
        return QStringLiteral("O arquivo não é um XML válido: ") + e.message();
    }
    No raiz = doc.Root();
    // This test must come before elementoNFe, which does not recognise enviNFe: a batch would
    // otherwise leave through the empty result below as if nothing were wrong.
    if (contemElemento(raiz, QStringLiteral("enviNFe"), 4))
        return QStringLiteral("O arquivo é um lote de envio à SEFAZ (enviNFe), sem o protocolo de autorização: a nota "
                              "pode não ter sido autorizada. Peça ao fornecedor o XML da NF-e autorizada.");
    No inf = filho(elementoNFe(raiz), "infNFe");
    if (!inf) return QString();  // the reader says what is missing
    No ide = filho(inf, "ide");
    // Tags that the note lacks are skipped, so date-only and date-time forms can stand in one
    // list. A missing ide passes all six.
    for (const char* tag : {"dhEmi", "dEmi", "dhSaiEnt", "dSaiEnt", "dhCont", "dPrevEntrega"}) {
        const QString r = dataInvalida(ide, tag, QString());
        if (!r.isEmpty()) return r;
    }
    int i = 0;
    for (No det : elementos(inf)) {
        if (det->LocalName() != QLatin1String("det")) continue;
        // The index advances only on det elements, since the others were skipped above, so the
        // fallback position counts items and not every child of infNFe.
        const QString r = numeroInvalido(det, QStringLiteral(" do item ") + posicao(det, "nItem", i++));
        if (!r.isEmpty()) return r;
    }
    const QString total = numeroInvalido(filho(inf, "total"), QStringLiteral(" do total da nota"));
    if (!total.isEmpty()) return total;
    No cobr = filho(inf, "cobr");
    const QString fatura = numeroInvalido(filho(cobr, "fat"), QStringLiteral(" da fatura"));
    if (!fatura.isEmpty()) return fatura;
    // The counter restarts for the instalments. They are always named by position, here already
    // raised to 1 for the first.
    i = 0;
    for (No dup : elementos(cobr)) {
        if (dup->LocalName() != QLatin1String("dup")) continue;
        const QString onde = QStringLiteral(" da duplicata ") + QString::number(++i);
        QString r = numeroInvalido(dup, onde);
        if (r.isEmpty()) r = dataInvalida(dup, "dVenc", onde);
        if (!r.isEmpty()) return r;
    }
    return QString();
}

// Each refusal returns at once, so Recusa holds the first reason. Duvidas can already hold the
// chain doubt when a later protocol check refuses, so the caller must look at Recusa before asking
// anything.
TConferenciaNFe ConfereNFeFornecedor(const QString& xml, const TNFe& nfe, const QString& cnpjEmpresa,
                                     const QString& pastaCA) {
    TConferenciaNFe r;
    if (nfe.Ide.modelo != 55) {
        r.Recusa = QStringLiteral("O documento não é uma NF-e (modelo 55): é um documento modelo %1%2. Somente a NF-e do "
                                  "fornecedor dá entrada no estoque.")
                       .arg(nfe.Ide.modelo)
                       .arg(nfe.Ide.modelo == 65 ? QStringLiteral(" (NFC-e, cupom ao consumidor)") : QString());
        return r;
    }
    const QString empresa = digitos(cnpjEmpresa);
    const QString destinatario = digitos(nfe.Dest.CNPJCPF);
    // Must precede the recipient comparison: an empty company number would equal an empty
    // recipient and let the note through.
    if (empresa.isEmpty()) {
        r.Recusa = QStringLiteral("O CNPJ da empresa não está cadastrado: cadastre-o para importar as notas dos fornecedores.");
        return r;
    }
    // All digits must match here, unlike the signer check: a note for another branch of the same
    // company is refused.
    if (destinatario != empresa) {
        r.Recusa = QStringLiteral("A NF-e não é destinada a esta empresa: o destinatário é o CNPJ/CPF \"%1\" e o CNPJ da "
                                  "empresa é \"%2\".")
                       .arg(destinatario.isEmpty() ? QStringLiteral("(não informado)") : destinatario, empresa);
        return r;
    }
    QString chave = nfe.infNFe.ID;
    // The Id attribute carries the key behind the "NFe" prefix. The bare key is what gets
    // validated and is later compared with the protocol's.
    if (chave.startsWith(QLatin1String("NFe"))) chave.remove(0, 3);
    if (!ValidarChave(chave)) {
        r.Recusa = QStringLiteral("A chave de acesso \"%1\" da NF-e é inválida (dígito verificador, UF, data ou CNPJ do "
                                  "emitente não conferem).")
                       .arg(chave);
        return r;
    }
    // Reports through r: it either sets Recusa, tested next, or may add the chain doubt and let
    // the checks go on.
    confereAssinatura(xml, nfe, pastaCA, r);
    if (!r.Recusa.isEmpty()) return r;
    const TProcNFe& p = nfe.procNFe;
    // Both signs must be missing to count as a file without protocol. A protocol number with
    // status 0 goes to the next branch and is refused.
    if (p.cStat == 0 && p.nProt.trimmed().isEmpty()) {
        r.Duvidas << QStringLiteral("O arquivo não traz o protocolo de autorização da SEFAZ: confira a chave de acesso no "
                                    "portal da NF-e antes de dar entrada.");
    } else if (p.cStat != 100 && p.cStat != 150) {
        // Only 100 (authorised) and 150 (authorised after the deadline) get past this branch.
        r.Recusa = QStringLiteral("A NF-e não foi autorizada pela SEFAZ: o protocolo traz a situação %1 - %2.")
                       .arg(p.cStat)
                       .arg(p.xMotivo);
        return r;
    } else if (digitos(p.chNFe) != chave) {
        // Status 100 alone says that some NF-e was authorised; the key comparison ties the
        // protocol to this one.
        r.Recusa = QStringLiteral("O protocolo de autorização do arquivo é de outra NF-e (chave \"%1\").").arg(p.chNFe);
        return r;
    }
    if (nfe.Ide.tpAmb == taHomologacao)
        r.Duvidas << QStringLiteral("A NF-e foi emitida em ambiente de homologação (testes) e não tem valor fiscal.");
    return r;
}

QString TextoDuvidas(const QStringList& duvidas) {
    // Meant for a list with entries: an empty one still yields the heading and the question.
    QString t = QStringLiteral("Atenção, esta NF-e tem problemas:\r\n");
    for (const QString& d : duvidas) t += QStringLiteral("\r\n- ") + d;
    return t + QStringLiteral("\r\n\r\nDeseja importar a nota mesmo assim?");
}

}  // namespace zunfo::registry
