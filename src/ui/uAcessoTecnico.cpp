#include "ui/uAcessoTecnico.h"

#include "core/uClock.h"
#include "core/uSegredos.h"

#include <QMessageAuthenticationCode>

#include <atomic>

namespace zunfo::ui {
namespace {
// The secret of an installation that never set its own.
constexpr const char* kSegredoPadrao = "ZUNFO-TECNICO-2026";
std::atomic<int> g_falhas{0};

// Compares without stopping at the first difference (the length is no secret).
bool iguais(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned diferenca = 0;
    for (qsizetype i = 0; i < a.size(); ++i) diferenca |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diferenca == 0;
}
}  // namespace

QString TAcessoTecnico::CodigoDoDia(const QDate& data, const QByteArray& segredo) {
    const QByteArray mac = QMessageAuthenticationCode::hash(data.toString(QStringLiteral("yyyyMMdd")).toLatin1(), segredo,
                                                            QCryptographicHash::Sha256);
    const int deslocamento = static_cast<unsigned char>(mac.back()) & 0x0F;
    const quint32 binario = (static_cast<quint32>(static_cast<unsigned char>(mac[deslocamento]) & 0x7F) << 24) |
                            (static_cast<quint32>(static_cast<unsigned char>(mac[deslocamento + 1])) << 16) |
                            (static_cast<quint32>(static_cast<unsigned char>(mac[deslocamento + 2])) << 8) |
                            static_cast<quint32>(static_cast<unsigned char>(mac[deslocamento + 3]));
    return QStringLiteral("%1").arg(binario % 100000000u, kDigitos, 10, QLatin1Char('0'));
}

QByteArray TAcessoTecnico::Segredo() {
    const QString s = TSegredos::Le(QString::fromLatin1(kSecao), QString::fromLatin1(kChave), TSegredos::TLegado::Claro);
    return s.isEmpty() ? QByteArray(kSegredoPadrao) : s.toUtf8();
}

int TAcessoTecnico::Pausa(int falhas) {
    if (falhas <= 0) return 0;
    if (falhas > 15) return kPausaMaxima;
    return qMin(kPausaMaxima, 1000 << (falhas - 1));
}

bool TAcessoTecnico::Verifica(const QString& digitado) {
    const QString codigo = CodigoDoDia(Clock::Now().date(), Segredo());
    if (iguais(digitado.toUtf8(), codigo.toUtf8())) {
        g_falhas = 0;
        return true;
    }
    Clock::Sleep(Pausa(++g_falhas));
    return false;
}

int TAcessoTecnico::FalhasSeguidas() { return g_falhas; }

void TAcessoTecnico::Reinicia() { g_falhas = 0; }

}  // namespace zunfo::ui
