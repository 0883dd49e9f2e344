/*
 * Builds the processed document: an nfeProc element holding the signed NFe followed by its
 * protNFe. GerarXML is the way in; it takes both texts from XML_NFe and XML_prot or, when both are
 * empty, has MontarDeArquivos assemble them from files or from the object's fields. Elements are
 * found by searching the text rather than by parsing it, so the signed part is copied as it stands
 * and not written anew. Problems met while assembling are gathered as alerts in Gerador, and a
 * non-empty alert list makes the result false.
 */
#include "fiscal/nfe/pcnProcNFe.h"

#include "fiscal/nfe/uNFeXmlWriter.h"

#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uZOReXmlDocument.h"
#include "fiscal/nfe/uNFeFuso.h"

#include <QFile>
#include <QList>
#include <QStringView>

namespace zunfo {

// The copy constructor and operator are deleted, so this is how one protocol is copied to another.
// The list is kept by hand: a new field has to be added here or it stays behind. Gerador is left
// out, so the target keeps its own options, alerts and generated text.
void TProcNFe::Assign(const TProcNFe& Source) {
    if (this == &Source) return;
    PathNFe = Source.PathNFe;
    PathRetConsReciNFe = Source.PathRetConsReciNFe;
    PathRetConsSitNFe = Source.PathRetConsSitNFe;
    tpAmb = Source.tpAmb;
    verAplic = Source.verAplic;
    chNFe = Source.chNFe;
    dhRecbto = Source.dhRecbto;
    nProt = Source.nProt;
    digVal = Source.digVal;
    cStat = Source.cStat;
    xMotivo = Source.xMotivo;
    Versao = Source.Versao;
    cMsg = Source.cMsg;
    xMsg = Source.xMsg;
    XML_NFe = Source.XML_NFe;
    XML_prot = Source.XML_prot;
}

namespace {

const QString kAspas = QStringLiteral("\"");

// A file's bytes as a document text; false when it cannot be read.
bool LerArquivo(const QString& caminho, QString& texto) {
    QFile f(caminho);
    if (caminho.isEmpty() || !f.open(QIODevice::ReadOnly)) return false;
    QByteArray bytes = f.readAll();
    // The byte order mark is dropped while the text is still bytes, so that it does not reach the
    // decoded text as a leading character.
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    texto = ZOReLibXml::TextoDocumento(bytes);
    return true;
}

// The text between `antes` and the next `depois` from `de`, empty when either is missing.
QString Entre(QStringView texto, QStringView antes, QStringView depois, qsizetype de = 0) {
    // For the text "<a>12</a>" with "<a>" and "</a>", i is 0, inicio 3 and fim 5, which gives
    // "12". An element that is present but has no content gives an empty text too, so callers
    // cannot tell it from a missing one.
    const qsizetype i = texto.indexOf(antes, de);
    if (i < 0) return QString();
    const qsizetype inicio = i + antes.size();
    const qsizetype fim = texto.indexOf(depois, inicio);
    return fim < 0 ? QString() : texto.mid(inicio, fim - inicio).toString();
}

// The first element `tag` of the text, with its attributes, start and end tags included; empty
// when absent.
QString Elemento(QStringView texto, const QString& tag) {
    const QString abre = QLatin1Char('<') + tag;
    const QString fecha = QStringLiteral("</") + tag + QLatin1Char('>');
    for (qsizetype i = texto.indexOf(abre); i >= 0; i = texto.indexOf(abre, i + 1)) {
        const qsizetype depois = i + abre.size();
        // The character after the name must end it: a search for "infProt" passes over
        // "<infProtX>" and goes on from the next character. A self-closing "<infProt/>" is passed
        // over as well.
        if (depois >= texto.size() || (texto[depois] != QLatin1Char('>') && !texto[depois].isSpace())) continue;
        // The element ends at the first end tag of its name, so this suits elements that do not
        // contain another of the same name.
        const qsizetype f = texto.indexOf(fecha, depois);
        return f < 0 ? QString() : texto.mid(i, f + fecha.size() - i).toString();
    }
    return QString();
}

// Matches only a start tag without attributes, unlike Elemento: "<nProt>" is found, "<nProt
// x=...>" is not and gives an empty text.
QString Valor(QStringView texto, const QString& tag) {
    return Entre(texto, QString(QLatin1Char('<') + tag + QLatin1Char('>')), QString(QStringLiteral("</") + tag + QLatin1Char('>')));
}

// Each "<protNFe ...>...</protNFe>" of the text in order, as views.
QList<QStringView> Protocolos(QStringView texto) {
    // The views point into the caller's text, which must outlive the list and stay unchanged while
    // it is used.
    QList<QStringView> r;
    const QLatin1StringView abre("<protNFe"), fecha("</protNFe>");
    for (qsizetype i = texto.indexOf(abre); i >= 0; i = texto.indexOf(abre, i + 1)) {
        const qsizetype depois = i + abre.size();
        if (depois >= texto.size() || (texto[depois] != QLatin1Char('>') && !texto[depois].isSpace())) continue;
        const qsizetype f = texto.indexOf(fecha, depois);
        // A protocol without an end tag ends the search; those already found are still returned.
        if (f < 0) break;
        r << texto.mid(i, f + fecha.size() - i);
        i = f;
    }
    return r;
}

}  // namespace

// A receipt answer may carry the protocols of several documents, so the one whose key equals chNFe
// is picked. The field must therefore be set before the call, as MontarDeArquivos does.
bool TProcNFe::ProtocoloDoRecibo(const QString& arquivo, QString& nfeProt, QString& prot) {
    QString texto;
    if (!LerArquivo(arquivo, texto)) {
        Gerador.wAlerta(QStringLiteral("XR06"), QStringLiteral("protNFe"), arquivo, QStringLiteral("Arquivo não encontrado"));
        return false;
    }
    for (QStringView p : Protocolos(texto)) {
        if (Valor(p, QStringLiteral("chNFe")) != chNFe) continue;
        nfeProt = Valor(p, QStringLiteral("nProt"));
        // A protocol with the right key but no number is passed over, and a later one with the
        // same key may still serve.
        if (nfeProt.isEmpty()) continue;
        prot = p.toString();
        // An infProt without an Id receives one made from the protocol number: for 135,
        // "<infProt>" becomes "<infProt Id="ID135">". One whose Id is already there is kept as
        // received.
        if (!prot.contains(QStringLiteral("<infProt Id=")))
            prot.replace(QStringLiteral("<infProt>"), QStringLiteral("<infProt Id=") + kAspas + QStringLiteral("ID") +
                                                          nfeProt + kAspas + QLatin1Char('>'));
        return true;
    }
    Gerador.wAlerta(QStringLiteral("XR01"), QStringLiteral("nProt"), QStringLiteral("Numero do protocolo"),
                    QStringLiteral("Nenhum valor informado"));
    return false;
}

bool TProcNFe::ProtocoloDaConsulta(const QString& arquivo, QString& prot) {
    QString texto;
    if (!LerArquivo(arquivo, texto)) {
        Gerador.wAlerta(QStringLiteral("XR06"), QStringLiteral("protNFe"), arquivo, QStringLiteral("Arquivo não encontrado"));
        return false;
    }
    // Uses the first cStat of the text. A missing or non-numeric one converts to 0 and is read as
    // not cancelled.
    const int situacao = Valor(texto, QStringLiteral("cStat")).trimmed().toInt();
    const bool cancelada = situacao == 101 || situacao == 151 || situacao == 155;
    // For a cancelled document the number and the date come from infCanc, otherwise from infProt.
    // If the chosen element is absent, corpo is empty, so the number is too and the XR01 alert
    // follows.
    const QString corpo = Elemento(texto, cancelada ? QStringLiteral("infCanc") : QStringLiteral("infProt"));
    const QString numero = Valor(corpo, QStringLiteral("nProt"));
    if (numero.isEmpty()) {
        Gerador.wAlerta(QStringLiteral("XR01"), QStringLiteral("nProt"), QStringLiteral("Numero do protocolo"),
                        QStringLiteral("Nenhum valor informado"));
        return false;
    }
    prot = QStringLiteral("<protNFe versao=") + kAspas + Versao + kAspas + QLatin1Char('>') + QStringLiteral("<infProt Id=") +
           kAspas + QStringLiteral("ID") + numero + kAspas + QLatin1Char('>');
    // The protocol is written anew, so the order of these three loops is the order of its
    // elements. Only dhRecbto and nProt are taken from corpo; the others are the first of their
    // name in the whole answer. A tag that is absent adds nothing.
    for (const char* tag : {"tpAmb", "verAplic", "chNFe"}) prot += Elemento(texto, QString::fromLatin1(tag));
    for (const char* tag : {"dhRecbto", "nProt"}) prot += Elemento(corpo, QString::fromLatin1(tag));
    for (const char* tag : {"digVal", "cStat", "xMotivo", "cMsg", "xMsg"}) prot += Elemento(texto, QString::fromLatin1(tag));
    prot += QStringLiteral("</infProt></protNFe>");
    return true;
}

QString TProcNFe::ProtocoloDosCampos() {
    // A generator of its own keeps this fragment out of Gerador.ArquivoFormatoXML, where the whole
    // document is built later. It works with the same options, and its alerts are handed over at
    // the end.
    TGerador g;
    g.Opcoes = Gerador.Opcoes;
    // The Id needs the "ID" prefix: 135 gives "ID135", and a number that already contains it is
    // used unchanged.
    const QString id = nProt.contains(QStringLiteral("ID")) ? nProt : QStringLiteral("ID") + nProt;
    g.wGrupo(QStringLiteral("protNFe versao=") + kAspas + Versao + kAspas);
    g.wGrupo(QStringLiteral("infProt Id=") + kAspas + id + kAspas);
    g.wCampo(tcStr, QStringLiteral("PR05"), QStringLiteral("tpAmb"), 1, 1, 1, TipoAmbienteToStr(tpAmb));
    g.wCampo(tcStr, QStringLiteral("PR06"), QStringLiteral("verAplic"), 1, 20, 1, verAplic);
    g.wCampo(tcStr, QStringLiteral("PR07"), QStringLiteral("chNFe"), 44, 44, 1, chNFe);
    QString recebido = NFeFuso::DataHoraSemFuso(dhRecbto);
    bool ok = false;
    // The version may be written with a comma; the replacement works on a copy, so Versao stays as
    // it is. "3,10" and "4.00" get an offset, "2.00" does not, nor does a version that is not a
    // number. The small margin absorbs rounding in the comparison.
    const double versao = QString(Versao).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (ok && versao >= 3.10 - 1e-9) {
        // The state of the offset: the application's letters, or the key's code for the
        // virtual authorities ("SVRS", "SVAN", ...).
        const QString sigla = verAplic.left(2).toUpper();
        const int cUF = sigla == QLatin1String("SV") ? ExtrairUFChaveAcesso(chNFe) : SiglaUFToCodigoUF(sigla);
        recebido += NFeFuso::OffsetUTC(dhRecbto.date(), cUF);
    }
    // 19 characters are the date and time alone; an offset such as "-03:00" adds 6 and makes 25.
    g.wCampo(tcStr, QStringLiteral("PR08"), QStringLiteral("dhRecbto"), 19, 25, 1, recebido);
    g.wCampo(tcStr, QStringLiteral("PR09"), QStringLiteral("nProt"), 0, 15, 0, nProt);
    g.wCampo(tcStr, QStringLiteral("PR10"), QStringLiteral("digVal"), 0, 28, 0, digVal);
    g.wCampo(tcInt, QStringLiteral("PR11"), QStringLiteral("cStat"), 1, 3, 1, cStat);
    g.wCampo(tcStr, QStringLiteral("PR12"), QStringLiteral("xMotivo"), 1, 255, 1, xMotivo);
    g.wCampo(tcInt, QStringLiteral("PR13"), QStringLiteral("cMsg"), 0, 4, 0, cMsg);
    g.wCampo(tcStr, QStringLiteral("PR14"), QStringLiteral("xMsg"), 0, 200, 0, xMsg);
    g.wGrupo(QStringLiteral("/infProt"));
    g.wGrupo(QStringLiteral("/protNFe"));
    Gerador.ListaDeAlertas << g.ListaDeAlertas;
    // A document text, as the signed document read from its file.
    return ZOReLibXml::TextoDocumento(g.ArquivoFormatoXML.toUtf8());
}

bool TProcNFe::MontarDeArquivos(QString& nfe, QString& prot) {
    if (!LerArquivo(PathNFe, nfe)) {
        Gerador.wAlerta(QStringLiteral("XR04"), QStringLiteral("NFe"), PathNFe, QStringLiteral("Arquivo não encontrado"));
        return false;
    }
    // The key is what follows NFe in the Id attribute, up to the closing quote: Id="NFe3512" gives
    // 3512.
    const QString chave = Entre(nfe, QString(QStringLiteral("Id=") + kAspas + QStringLiteral("NFe")), kAspas);
    if (chave.isEmpty()) {
        Gerador.wAlerta(QStringLiteral("XR01"), QStringLiteral("chNFe"), QStringLiteral("Numero da chave da NFe"),
                        QStringLiteral("Nenhum valor informado"));
        return false;
    }
    // The key of the file replaces the field's before any protocol is sought, since
    // ProtocoloDoRecibo compares with it and ProtocoloDosCampos writes it.
    chNFe = chave;
    if (!PathRetConsReciNFe.isEmpty()) {
        QString numero;
        if (!ProtocoloDoRecibo(PathRetConsReciNFe, numero, prot)) return false;
        nProt = numero;
    } else if (!PathRetConsSitNFe.isEmpty()) {
        if (!ProtocoloDaConsulta(PathRetConsSitNFe, prot)) return false;
    } else if (!chNFe.isEmpty() || !nProt.isEmpty()) {
        prot = ProtocoloDosCampos();
    } else {
        Gerador.wAlerta(QStringLiteral("XR06"), QStringLiteral("protNFe"), QStringLiteral("Protocolo"),
                        QStringLiteral("Nenhum valor informado"));
    }
    return Gerador.ListaDeAlertas.isEmpty();
}

bool TProcNFe::GerarXML() {
    Gerador.ListaDeAlertas.clear();
    Gerador.ArquivoFormatoXML.clear();
    QString nfeTexto = XML_NFe, protTexto = XML_prot;
    // Files and fields are used only when both texts are empty. With just one filled, the next
    // check returns false without an alert.
    if (nfeTexto.isEmpty() && protTexto.isEmpty()) {
        if (!MontarDeArquivos(nfeTexto, protTexto)) return false;
    }
    if (nfeTexto.isEmpty() || protTexto.isEmpty()) return false;
    const QString abre = QStringLiteral("<NFe xmlns");
    // Starting at the NFe element leaves out a declaration or an outer wrapper, so neither is
    // repeated inside the new nfeProc.
    const qsizetype inicio = nfeTexto.indexOf(abre);
    const qsizetype fim = inicio < 0 ? -1 : nfeTexto.indexOf(QStringLiteral("</NFe>"), inicio);
    if (fim < 0) return false;
    Gerador.wTexto(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    Gerador.wTexto(QStringLiteral("<nfeProc versao=") + kAspas + Versao + kAspas + QStringLiteral(" xmlns=") + kAspas +
                   QString::fromLatin1(kNFeNamespace) + kAspas + QLatin1Char('>'));
    // The 6 is the length of "</NFe>", so that the end tag is included: with inicio 38 and fim
    // 1000, 968 characters are taken, up to position 1005.
    Gerador.wTexto(nfeTexto.mid(inicio, fim + 6 - inicio));
    Gerador.wTexto(protTexto);
    Gerador.wTexto(QStringLiteral("</nfeProc>"));
    // Both texts are kept, so a further call builds from them and does not read the files again.
    // To assemble from other paths, empty both first.
    XML_NFe = nfeTexto;
    XML_prot = protTexto;
    return Gerador.ListaDeAlertas.isEmpty();
}

}  // namespace zunfo
