/*
 * Resets the sale coupon's tree and moves it to and from XML. GerarXML lends the object to a fresh
 * TCFeW and keeps the resulting bytes, while LerXml lends it to a TCFeR that fills the same
 * groups. Clear ends in ClearSessao, which alone readies the object for the next sale.
 */
#include "fiscal/cfe/pcnCFe.h"

#include "core/uWin1252.h"
#include "fiscal/base/uDFeUtil.h"
#include "fiscal/cfe/pcnCFeR.h"
#include "fiscal/cfe/pcnCFeW.h"

#include <cstring>

namespace zunfo::CFe {

namespace {

// The text as Windows-1252 carries it: what the code page lacks becomes "?". A text of its
// characters (a coupon without accents: the usual one) passes as it is.
QString PelaPaginaDeCodigo(const QString& texto) {
    const auto* t = reinterpret_cast<const char16_t*>(texto.constData());
    const qsizetype n = texto.size();
    qsizetype i = 0;
    // ASCII four characters at a time.
    for (quint64 v; i + 4 <= n; i += 4) {
        std::memcpy(&v, t + i, sizeof v);
        // The mask is nonzero when one of the four characters is 0x80 or above. The loop below
        // then resumes at this same block: "é" (0xE9) stops the fast pass but is accepted there,
        // whereas "€" (0x20AC) sends the whole text through the code page.
        if (v & 0xFF80FF80FF80FF80ull) break;
    }
    for (; i < n; ++i)
        if (t[i] >= 0x80 && (t[i] < 0xA0 || t[i] > 0xFF)) return Win1252::Decode(Win1252::Encode(texto));
    return texto;
}

}  // namespace

void TInfCFe::Clear() { *this = TInfCFe(); }

void Tide::Clear() { *this = Tide(); }

void Tide::ClearSessao() {
    cNF = 0;
    nCFe = 0;
    Zerar();
    cDV = 0;
    assinaturaQRCODE.clear();
}

void TenderEmit::Clear() { *this = TenderEmit(); }
void TEmit::Clear() { *this = TEmit(); }
void TDest::Clear() { *this = TDest(); }
void TEntrega::Clear() { *this = TEntrega(); }
void TTotal::Clear() { *this = TTotal(); }

void TMPCollection::Clear() {
    // The base is named because a plain Clear() would call this method again without end.
    TZOReObjectList<TMPCollectionItem>::Clear();
    vTroco = Currency();
}

void TInfAdic::Clear() {
    infCpl.clear();
    obsFisco.Clear();
}

TCFe::TCFe() { Clear(); }

void TCFe::Clear() {
    infCFe.Clear();
    ide.Clear();
    Emit.Clear();
    ClearSessao();
}

void TCFe::ClearSessao() {
    FXMLOriginal.clear();
    NomeArquivo.clear();
    ide.ClearSessao();
    Dest.Clear();
    Entrega.Clear();
    Det.Clear();
    Total.Clear();
    Pagto.Clear();
    InfAdic.Clear();
    obsFisco.Clear();
    signature.Clear();
}

QByteArray TCFe::GerarXML(bool ApenasTagsAplicacao) {
    TCFeW escritor(*this);
    // The writer is new on each call, so options must be copied before GerarXml runs.
    CopiarOpcoes(escritor.Gerador.Opcoes);
    escritor.Opcoes.AjustarTagNro = AjustarTagNro;
    escritor.GerarXml(ApenasTagsAplicacao);
    FXMLOriginal = ConverterXmlParaUtf8(PelaPaginaDeCodigo(escritor.Gerador.ArquivoFormatoXML));
    return FXMLOriginal;
}

void TCFe::LerXml(const QString& texto) {
    TCFeR leitor(*this);
    leitor.Leitor.Arquivo = texto;
    leitor.LerXml();
}

}  // namespace zunfo::CFe
