/*
 * Resets the cancellation's tree and moves it to and from XML, through a writer and a reader
 * created for each call and working on this object. Clear ends in ClearSessao, which alone keeps
 * the emitter and the key to cancel.
 */
#include "fiscal/cfe/pcnCFeCanc.h"

#include "fiscal/cfe/pcnCFeCancR.h"
#include "fiscal/cfe/pcnCFeCancW.h"

namespace zunfo::CFeCanc {

void Tide::Clear() { *this = Tide(); }

void Tide::ClearSessao() {
    cNF = 0;
    nCFe = 0;
    Zerar();
    cDV = 0;
    assinaturaQRCODE.clear();
}

TCFeCanc::TCFeCanc() { Clear(); }

void TCFeCanc::Clear() {
    // Assigning a fresh TInfCFe instead would also reset the date and time it inherits.
    infCFe.versao = 0;
    infCFe.ID.clear();
    infCFe.chCanc.clear();
    ide.Clear();
    Emit = TEmit();
    ClearSessao();
}

void TCFeCanc::ClearSessao() {
    FXMLOriginal.clear();
    NomeArquivo.clear();
    ide.ClearSessao();
    Dest = TDest();
    Total = TTotal();
    InfAdic.obsFisco.Clear();
    signature.Clear();
}

QByteArray TCFeCanc::GerarXML(bool ApenasTagsAplicacao) {
    TCFeCancW escritor(*this);
    CopiarOpcoes(escritor.Gerador.Opcoes);
    escritor.GerarXml(ApenasTagsAplicacao);
    FXMLOriginal = escritor.Gerador.ArquivoFormatoXML.toUtf8();
    return FXMLOriginal;
}

void TCFeCanc::LerXml(const QString& texto) {
    TCFeCancR leitor(*this);
    leitor.Leitor.Arquivo = texto;
    leitor.LerXml();
}

}  // namespace zunfo::CFeCanc
