/*
 * Keeps one process-wide table from platform to the function that builds its connector, and
 * creates connectors from it. A request by name is first resolved to the enum value and then takes
 * the same path as a request by enum value. The table starts as the built-in set, and single
 * entries can be replaced, removed or put back. One mutex covers each read and write of the table,
 * while the factory itself runs after the mutex is released.
 */
#include "marketplace/uIntegracaoRegistro.h"

#include "marketplace/uIntegracaoBase.h"
#include "marketplace/anotaai/Integracao.AnotaAi.h"
#include "marketplace/deliverymuch/Integracao.DeliveryMuch.h"
#include "marketplace/ifood/Integracao.IFOOD.h"
#include "marketplace/tavlio/Integracao.Tavlio.h"
#include "marketplace/wabiz/Integracao.WaBiz.h"

#include <QHash>
#include <QMutex>

namespace zunfo {
namespace {

// Not recursive: code that holds it must not call Fabrica, Registra or RestauraPadrao, which lock
// it again.
QMutex g_mutex;

// The connectors built into the program; a platform missing here is not available yet.
QHash<int, TRegistroIntegracoes::TFabrica> padrao() {
    return {
        {int(TPlataformaIntegracao::piTavlio), [] { return Integracao::Tavlio::TIntegracaoTavlio::New(); }},
        {int(TPlataformaIntegracao::piIfood), [] { return Integracao::IFOOD::TIntegracaoIFOOD::New(); }},
        {int(TPlataformaIntegracao::piDeliveryMuch),
         [] { return Integracao::DeliveryMuch::TIntegracaoDeliveryMuch::New(); }},
        {int(TPlataformaIntegracao::piAnotaAi), [] { return Integracao::AnotaAi::TIntegracaoAnotaAi::New(); }},
        {int(TPlataformaIntegracao::piWabiz), [] { return Integracao::WaBiz::TIntegracaoWaBiz::New(); }},
    };
}

// Filled from padrao() on first use. The reference is to the shared table itself, so callers hold
// g_mutex for as long as they use it.
QHash<int, TRegistroIntegracoes::TFabrica>& fabricas() {
    static QHash<int, TRegistroIntegracoes::TFabrica> f = padrao();
    return f;
}

}  // namespace

// Gives a copy, so a Registra from another thread cannot replace the function while a caller runs
// it. A platform without an entry gives an empty function, which IsDisponivel and New test for.
TRegistroIntegracoes::TFabrica TRegistroIntegracoes::Fabrica(TPlataformaIntegracao aPlataforma) {
    QMutexLocker lock(&g_mutex);
    return fabricas().value(int(aPlataforma));
}

bool TRegistroIntegracoes::IsDisponivel(TPlataformaIntegracao aPlataforma) { return bool(Fabrica(aPlataforma)); }

Integracao::Interfaces::iIntegracaoPtr TRegistroIntegracoes::New(TPlataformaIntegracao aPlataforma) {
    const TFabrica fabrica = Fabrica(aPlataforma);
    if (!fabrica)
        throw EIntegracao(QStringLiteral("A integração com %1 ainda não está disponível nesta versão do programa.")
                              .arg(TPlataformas::Dados(aPlataforma).NomeExibicao));
    return fabrica();
}

Integracao::Interfaces::iIntegracaoPtr TRegistroIntegracoes::New(const QString& aPlataforma) {
    const auto plataforma = TPlataformas::PorNome(aPlataforma);
    if (!plataforma)
        throw EIntegracao(QStringLiteral("Plataforma de integração desconhecida: \"%1\".").arg(aPlataforma.trimmed()));
    return New(*plataforma);
}

void TRegistroIntegracoes::Registra(TPlataformaIntegracao aPlataforma, TFabrica aFabrica) {
    QMutexLocker lock(&g_mutex);
    if (aFabrica) fabricas().insert(int(aPlataforma), std::move(aFabrica));
    else fabricas().remove(int(aPlataforma));
}

void TRegistroIntegracoes::RestauraPadrao() {
    QMutexLocker lock(&g_mutex);
    fabricas() = padrao();
}

// The previous factory is read in the initializer list, before the body replaces it. Nested
// substitutions of one platform must end in reverse order, or an older factory is put back over a
// newer one.
TRegistroIntegracoes::TSubstituicao::TSubstituicao(TPlataformaIntegracao aPlataforma, TFabrica aFabrica)
    : m_plataforma(aPlataforma), m_anterior(Fabrica(aPlataforma)) {
    Registra(aPlataforma, std::move(aFabrica));
}

// An empty m_anterior makes Registra remove the entry, so a platform that had no factory before
// has none again.
TRegistroIntegracoes::TSubstituicao::~TSubstituicao() { Registra(m_plataforma, std::move(m_anterior)); }

}  // namespace zunfo
