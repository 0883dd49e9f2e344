#include "marketplace/uCredenciaisPadrao.h"

#include "core/uSegredos.h"

namespace zunfo {
namespace {

QString chave(TPlataformaIntegracao p, const char* sufixo) {
    return TPlataformas::Dados(p).Nome + QLatin1Char('_') + QString::fromLatin1(sufixo);
}

}  // namespace

QString TCredenciaisPadrao::ClientId(TPlataformaIntegracao aPlataforma) {
    return TSegredos::Le(QString::fromLatin1(Secao), chave(aPlataforma, "CLIENT_ID"));
}

QString TCredenciaisPadrao::ClientSecret(TPlataformaIntegracao aPlataforma) {
    return TSegredos::Le(QString::fromLatin1(Secao), chave(aPlataforma, "CLIENT_SECRET"));
}

void TCredenciaisPadrao::Grava(TPlataformaIntegracao aPlataforma, const QString& aClientId, const QString& aClientSecret) {
    TSegredos::Grava(QString::fromLatin1(Secao), chave(aPlataforma, "CLIENT_ID"), aClientId);
    TSegredos::Grava(QString::fromLatin1(Secao), chave(aPlataforma, "CLIENT_SECRET"), aClientSecret);
}

}  // namespace zunfo
