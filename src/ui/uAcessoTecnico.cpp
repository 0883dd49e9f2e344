/*
 * Checks the technician's code and slows down repeated wrong attempts. Confere looks at the pause
 * first, then compares the typed text with CodigoDoDia for today's date and Segredo, and records
 * the outcome through grava. The count and the end of the pause live in Config.ini, with g_falhas
 * and g_pausaAte as the copy in memory when writing fails; readers take the larger of the two.
 */
#include "ui/uAcessoTecnico.h"

#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uConfigIni.h"
#include "core/uSegredos.h"

#include <QMessageAuthenticationCode>

#include <openssl/rand.h>

namespace zunfo::ui {
namespace {

const QString kSecaoIni = QString::fromLatin1(TAcessoTecnico::kSecao);

// Compares without stopping at the first difference (the length is no secret).
bool iguais(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned diferenca = 0;
    for (qsizetype i = 0; i < a.size(); ++i) diferenca |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diferenca == 0;
}

qint64 agora() { return Clock::Now().toMSecsSinceEpoch(); }

// What was last counted, for when the settings file cannot be written: the count then lasts
// until the program stops instead of being lost at once.
int g_falhas = 0;
// A moment in milliseconds since the epoch, not a duration; 0 means no pause.
qint64 g_pausaAte = 0;

// A missing or non-numeric setting converts to 0 and counts as no pause.
qint64 pausaAte() {
    return qMax(g_pausaAte,
                TConfigIni::LeString(kSecaoIni, QString::fromLatin1(TAcessoTecnico::kChavePausa), QString()).toLongLong());
}

// After a successful write the copy in memory must go back to 0: the readers take the maximum, so
// an old higher count would outlive a reset. The end of the pause is stored as text because it
// does not fit in a 32-bit integer.
void grava(int falhas, qint64 ate) {
    try {
        TConfigIni::GravaInteger(kSecaoIni, QString::fromLatin1(TAcessoTecnico::kChaveFalhas), falhas);
        TConfigIni::GravaString(kSecaoIni, QString::fromLatin1(TAcessoTecnico::kChavePausa), QString::number(ate));
        g_falhas = 0;
        g_pausaAte = 0;
    } catch (const Exception&) {
        g_falhas = falhas;
        g_pausaAte = ate;
    }
}

}  // namespace

QString TAcessoTecnico::CodigoDoDia(const QDate& data, const QByteArray& segredo) {
    const QByteArray mac = QMessageAuthenticationCode::hash(data.toString(QStringLiteral("yyyyMMdd")).toLatin1(), segredo,
                                                            QCryptographicHash::Sha256);
    // The low four bits of the last byte choose an offset from 0 to 15, so the four bytes read end
    // at index 18 at most, inside the 32 of SHA-256. The 0x7F clears the top bit and leaves a
    // 31-bit number.
    const int deslocamento = static_cast<unsigned char>(mac.back()) & 0x0F;
    const quint32 binario = (static_cast<quint32>(static_cast<unsigned char>(mac[deslocamento]) & 0x7F) << 24) |
                            (static_cast<quint32>(static_cast<unsigned char>(mac[deslocamento + 1])) << 16) |
                            (static_cast<quint32>(static_cast<unsigned char>(mac[deslocamento + 2])) << 8) |
                            static_cast<quint32>(static_cast<unsigned char>(mac[deslocamento + 3]));
    // Zero padding keeps the length fixed: a remainder of 1234 gives "00001234".
    return QStringLiteral("%1").arg(binario % 100000000u, kDigitos, 10, QLatin1Char('0'));
}

// Returns the bytes of the stored text, not the 32 random bytes decoded from it. Both the first
// call and the later ones do so, which is why they lead to the same code.
QByteArray TAcessoTecnico::Segredo() {
    const QString secao = kSecaoIni, chave = QString::fromLatin1(kChave);
    const QString s = TSegredos::Le(secao, chave, TSegredos::TLegado::Claro);
    if (!s.isEmpty()) return s.toUtf8();
    QByteArray novo(32, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(novo.data()), int(novo.size())) != 1)
        throw Exception(QStringLiteral("Não foi possível gerar o segredo do acesso técnico desta instalação."));
    const QString texto = QString::fromLatin1(novo.toBase64());
    try {
        TSegredos::Grava(secao, chave, texto);
    } catch (const Exception&) {
        // Not kept: the next call makes another, so no code opens until the file can be written.
    }
    return texto.toUtf8();
}

// One wrong code gives 1000 ms, five give 16000, and six would give 32000 but are cut to 30000.
// Counts over 15 return early, so the shift cannot overflow an int.
int TAcessoTecnico::Pausa(int falhas) {
    if (falhas <= 0) return 0;
    if (falhas > 15) return kPausaMaxima;
    return qMin(kPausaMaxima, 1000 << (falhas - 1));
}

int TAcessoTecnico::FalhasSeguidas() {
    return qMax(g_falhas, TConfigIni::LeInteger(kSecaoIni, QString::fromLatin1(kChaveFalhas), 0));
}

int TAcessoTecnico::EsperaRestante() {
    const qint64 resta = pausaAte() - agora();
    // A clock set back never stretches a pause past the longest one.
    return resta <= 0 ? 0 : int(qMin<qint64>(resta, kPausaMaxima));
}

// An attempt during a pause returns before the comparison and does not raise the count. A right
// code clears both count and pause; a wrong one adds 1 to the count and sets the new end from now.
TAcessoTecnico::TConferencia TAcessoTecnico::Confere(const QString& digitado) {
    if (const int espera = EsperaRestante(); espera > 0) return {TResultado::EmPausa, espera};
    const QString codigo = CodigoDoDia(Clock::Now().date(), Segredo());
    if (iguais(digitado.toUtf8(), codigo.toUtf8())) {
        grava(0, 0);
        return {TResultado::Aceito, 0};
    }
    const int falhas = FalhasSeguidas() + 1;
    const int pausa = Pausa(falhas);
    grava(falhas, agora() + pausa);
    return {TResultado::Recusado, pausa};
}

void TAcessoTecnico::Reinicia() { grava(0, 0); }

}  // namespace zunfo::ui
