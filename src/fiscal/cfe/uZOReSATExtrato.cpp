/*
 * Works out which sale and cancellation a receipt layout prints, keeps the link with the SAT
 * engine consistent on both sides, and builds the texts derived from a document, such as the QR
 * content. The print entry points pass through DefinirDocumentos, which records the documents and
 * the layout kind for the derived class to read; the stream variants then record their target as
 * well. Documents and stream are held as plain pointers, so whoever owns them must keep them alive
 * until the layout has finished. The static helpers work from their arguments alone and need no
 * linked engine.
 */
#include "fiscal/cfe/uZOReSATExtrato.h"

#include "core/Exceptions.h"
#include "fiscal/cfe/pcnCFe.h"
#include "fiscal/cfe/pcnCFeCanc.h"
#include "fiscal/cfe/uZOReSAT.h"

#include <cmath>

namespace zunfo {

TZOReSATExtratoClass::TZOReSATExtratoClass() { SetFormularioContinuo(true); }

TZOReSATExtratoClass::~TZOReSATExtratoClass() {
    // Without this the engine would keep pointing at a destroyed layout.
    if (FZOReSAT) SetZOReSAT(nullptr);
}

void TZOReSATExtratoClass::SetZOReSAT(TZOReComponent* AValue) {
    if (AValue == static_cast<TZOReComponent*>(FZOReSAT)) return;
    TZOReSAT* novo = nullptr;
    // The type is checked before any link changes, so a refused component leaves the old link
    // working.
    if (AValue) {
        novo = dynamic_cast<TZOReSAT*>(AValue);
        if (!novo) throw Exception(QStringLiteral("ZOReSATExtrato.SAT deve ser do tipo TZOReSAT"));
    }
    // The field is cleared before the old engine is told, and set before the new one is. If
    // SetExtrato calls back into this method, the equality test at the top then ends the exchange
    // instead of letting it recurse.
    TZOReSAT* antigo = FZOReSAT;
    FZOReSAT = nullptr;
    if (antigo) {
        RemoveFreeNotification(antigo);
        if (antigo->FExtrato == this) antigo->SetExtrato(nullptr);
    }
    FZOReSAT = novo;
    if (novo) {
        FreeNotification(novo);
        if (novo->FExtrato != this) novo->SetExtrato(this);
    }
}

void TZOReSATExtratoClass::Notification(TZOReComponent* AComponent, TOperation Operation) {
    // Only this side is cleared: the engine is already being removed, so it must not be called
    // back.
    if (Operation == TOperation::opRemove && FZOReSAT && AComponent == static_cast<TZOReComponent*>(FZOReSAT))
        FZOReSAT = nullptr;
}

QString TZOReSATExtratoClass::MensagemAppPadrao(int cUF) {
    // State code 35 has an app of its own; any other code, 0 included, gets the second name.
    const QString app = cUF == 35 ? QStringLiteral("De olho na nota") : QStringLiteral("Sua Nota Tem Valor");
    return QStringLiteral("Consulte o QR Code pelo aplicativo  \"") + app +
           QStringLiteral("\", disponível na AppStore (Apple) e PlayStore (Android)");
}

void TZOReSATExtratoClass::DefinirDocumentos(TZOReSATExtratoLayOut ALayOut, CFe::TCFe* ACFe, bool ACancelamento,
                                             CFeCanc::TCFeCanc* ACFeCanc) {
    const QString semSAT = QStringLiteral("Componente ZOReSAT não atribuído");
    CFe::TCFe* cfe = ACFe;
    if (!cfe) {
        if (!FZOReSAT) throw Exception(semSAT);
        cfe = &FZOReSAT->CFe();
    }
    // Outside a cancellation print the earlier FCFeCanc stays as it was, so CFeCanc() describes
    // the current print only when LayOut() is lCancelamento.
    CFeCanc::TCFeCanc* canc = FCFeCanc;
    if (ACancelamento) {
        canc = ACFeCanc;
        if (!canc) {
            if (!FZOReSAT) throw Exception(semSAT);
            canc = &FZOReSAT->CFeCanc();
        }
    }
    // The fields are written only now, after both lookups that can throw for want of an engine.
    FCFe = cfe;
    FCFeCanc = canc;
    FLayOut = ALayOut;
    if (MsgAppQRCode.isEmpty()) MsgAppQRCode = MensagemAppPadrao(cfe->ide.cUF);
}

void TZOReSATExtratoClass::ImprimirExtrato(CFe::TCFe* ACFe) {
    DefinirDocumentos(TZOReSATExtratoLayOut::lCompleto, ACFe, false, nullptr);
}

void TZOReSATExtratoClass::ImprimirExtratoResumido(CFe::TCFe* ACFe) {
    DefinirDocumentos(TZOReSATExtratoLayOut::lResumido, ACFe, false, nullptr);
}

void TZOReSATExtratoClass::ImprimirExtratoCancelamento(CFe::TCFe* ACFe, CFeCanc::TCFeCanc* ACFeCanc) {
    DefinirDocumentos(TZOReSATExtratoLayOut::lCancelamento, ACFe, true, ACFeCanc);
}

void TZOReSATExtratoClass::ImprimirExtrato(QIODevice& AStream, CFe::TCFe* ACFe) {
    DefinirDocumentos(TZOReSATExtratoLayOut::lCompleto, ACFe, false, nullptr);
    // Set after the documents are resolved, so a print refused for want of an engine does not
    // change the stream.
    FStream = &AStream;
}

void TZOReSATExtratoClass::ImprimirExtratoResumido(QIODevice& AStream, CFe::TCFe* ACFe) {
    DefinirDocumentos(TZOReSATExtratoLayOut::lResumido, ACFe, false, nullptr);
    FStream = &AStream;
}

void TZOReSATExtratoClass::ImprimirExtratoCancelamento(QIODevice& AStream, CFe::TCFe* ACFe, CFeCanc::TCFeCanc* ACFeCanc) {
    DefinirDocumentos(TZOReSATExtratoLayOut::lCancelamento, ACFe, true, ACFeCanc);
    FStream = &AStream;
}

QString TZOReSATExtratoClass::MontarPathPDF(const QString& APath) {
    QString p = APath.trimmed();
    // A backslash is added only when the path has backslashes and no slash: "C:\notas" gives
    // "C:\notas\SAT" and "/notas" gives "/notas/SAT". A blank path gets no separator and gives
    // just "SAT", a relative name.
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('/')) && !p.endsWith(QLatin1Char('\\')))
        p += p.contains(QLatin1Char('\\')) && !p.contains(QLatin1Char('/')) ? QLatin1Char('\\') : QLatin1Char('/');
    return p + QStringLiteral("SAT");
}

QString TZOReSATExtratoClass::CalcularConteudoQRCode(const QString& ID, const QDateTime& dEmi_hEmi, double Valor,
                                                     const QString& CNPJCPF, const QString& assinaturaQRCODE) {
    // Two decimals, halves away from zero, a point whatever the locale.
    const double centavos = std::round(std::abs(Valor) * 100.0);
    // Rounding in whole cents first settles the halves: 0.125 becomes 13 cents and "0.13". The
    // sign depends on the rounded cents, so -0.004 gives "0.00" and not "-0.00".
    const QString valor = (Valor < 0 && centavos > 0 ? QStringLiteral("-") : QString()) + QString::number(centavos / 100.0, 'f', 2);
    return ID + QLatin1Char('|') + dEmi_hEmi.toString(QStringLiteral("yyyyMMddHHmmss")) + QLatin1Char('|') + valor +
           QLatin1Char('|') + CNPJCPF.trimmed() + QLatin1Char('|') + assinaturaQRCODE;
}

QString TZOReSATExtratoClass::Chave(const QString& ID) {
    // Only the prefix is dropped, in either case; the length and the digits of the rest are not
    // checked.
    const QString c = ID.trimmed();
    return c.startsWith(QLatin1String("CFe"), Qt::CaseInsensitive) ? c.mid(3) : c;
}

QDateTime TZOReSATExtratoClass::DataHoraEmissao(const CFe::TCFe& ACFe) {
    // Date and time are separate fields of the document; the time part of dEmi and the date part
    // of hEmi are ignored.
    return QDateTime(ACFe.ide.dEmi().date(), ACFe.ide.hEmi().time());
}

QDateTime TZOReSATExtratoClass::DataHoraEmissao(const CFeCanc::TCFeCanc& ACFeCanc) {
    return QDateTime(ACFeCanc.infCFe.dEmi().date(), ACFeCanc.infCFe.hEmi().time());
}

QString TZOReSATExtratoClass::ConteudoQRCode(const CFe::TCFe& ACFe) {
    return CalcularConteudoQRCode(Chave(ACFe.infCFe.ID), DataHoraEmissao(ACFe), ACFe.Total.vCFe.ToDouble(), ACFe.Dest.CNPJCPF,
                                  ACFe.ide.assinaturaQRCODE);
}

QString TZOReSATExtratoClass::ConteudoQRCode(const CFeCanc::TCFeCanc& ACFeCanc) {
    return CalcularConteudoQRCode(Chave(ACFeCanc.infCFe.ID), DataHoraEmissao(ACFeCanc), ACFeCanc.Total.vCFe.ToDouble(),
                                  ACFeCanc.Dest.CNPJCPF, ACFeCanc.ide.assinaturaQRCODE);
}

QString TZOReSATExtratoClass::NumeroSerieSAT(int nserieSAT) {
    // Padded to nine digits before being cut: 123456 becomes 000123456 and then "000.123.456". A
    // ten-digit number leaves four digits in the last group.
    const QString d = QStringLiteral("%1").arg(nserieSAT, 9, 10, QLatin1Char('0'));
    return d.left(3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6);
}

bool TZOReSATExtratoClass::Homologacao(const CFe::TCFe& ACFe) { return ACFe.ide.tpAmb == taHomologacao; }

TZOReSATExtratoReportClass::TZOReSATExtratoReportClass() {
    // These run after the base constructors and so replace any margins set there.
    SetMargemInferior(4.0);
    SetMargemSuperior(2.0);
    SetMargemEsquerda(2.0);
    SetMargemDireita(2.0);
}

}  // namespace zunfo
