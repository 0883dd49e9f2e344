#include "marketplace/uCampainhaIntegracao.h"

#include "core/uClock.h"
#include "core/uConfigIni.h"
#include "core/uPaths.h"
#include "platform/uTocadorSom.h"

#include <QFileInfo>
#include <QTimer>

namespace zunfo {

namespace {
// How often the screen looks at the clock; the bell's own interval is several seconds.
constexpr int kPasso = 250;

QString pastaToque() { return Paths::InProgramFolder(QStringLiteral("toque")); }
}  // namespace

TCampainhaIntegracao::TCampainhaIntegracao(int aIntervaloMs, QObject* parent)
    : QObject(parent), m_intervalo(aIntervaloMs), m_timer(new QTimer(this)) {
    m_timer->setInterval(kPasso);
    connect(m_timer, &QTimer::timeout, this, &TCampainhaIntegracao::Verifica);
}

TCampainhaIntegracao::~TCampainhaIntegracao() = default;

QString TCampainhaIntegracao::doRetornaNomeCampainha() {
    const int n = TConfigIni::LeInteger(QStringLiteral("INTEGRACAO_DELIVERY"), QStringLiteral("CAMPAINHA"), 0);
    const QString nome = (n >= 0 && n <= 5) ? QStringLiteral("Toque%1.wav").arg(n + 1) : QStringLiteral("Toque1.wav");
    if (!QFileInfo(pastaToque() + QLatin1Char('/') + nome).isFile()) return QStringLiteral("Toque1.wav");
    return nome;
}

QString TCampainhaIntegracao::ArquivoCampainha() { return pastaToque() + QLatin1Char('/') + doRetornaNomeCampainha(); }

bool TCampainhaIntegracao::IsAlertaSonoroAtivo() {
    return TConfigIni::LeInteger(QStringLiteral("INTEGRACAO_DELIVERY"), QStringLiteral("EMITE_ALERTA_SONORO"), 0) == 1;
}

void TCampainhaIntegracao::Toca() {
    TTocadorSom::Toca(ArquivoCampainha());
    m_proxima = Clock::Ticks() + m_intervalo;
}

void TCampainhaIntegracao::SetAtiva(bool aAtiva) {
    m_ativa = aAtiva && m_intervalo > 0;
    if (m_ativa) {
        m_proxima = Clock::Ticks() + m_intervalo;
        m_timer->start();
    } else {
        m_timer->stop();
    }
}

void TCampainhaIntegracao::Verifica() {
    if (!m_ativa || Clock::Ticks() < m_proxima) return;
    Toca();
}

}  // namespace zunfo
