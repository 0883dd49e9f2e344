/*
 * Asks a scale for one weight at a time over a serial channel that is opened on demand. LePeso
 * opens the port if needed, drops old input, sends the request and gathers bytes until
 * DecodificaResposta finds a whole frame or the time runs out. Channel errors come back from it as
 * a code, and one met during the exchange also closes the port, so the next reading opens it
 * afresh. Ativa, by contrast, lets opening errors reach its caller.
 */
#include "platform/uBalancaSerial.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zunfo::platform {

namespace {

constexpr char STX = 0x02;
constexpr char ETX = 0x03;
constexpr char ENQ = 0x05;
constexpr int kDigitos = 5;

QString hex(const QByteArray& b) { return QString::fromLatin1(b.toHex(' ')).toUpper(); }

}  // namespace

TBalancaSerial::TBalancaSerial(TConfigBalancaSerial aConfig) : m_config(std::move(aConfig)) {}
TBalancaSerial::~TBalancaSerial() = default;

// Closing first makes the next Ativa open the port with the new settings, as it returns early
// while a channel exists. The closing is still logged to the old file.
void TBalancaSerial::Configura(const TConfigBalancaSerial& aConfig) {
    Desativa();
    m_config = aConfig;
}

bool TBalancaSerial::IsModeloValido(int aModelo) {
    return aModelo == static_cast<int>(TModeloBalanca::Filizola) || aModelo == static_cast<int>(TModeloBalanca::Toledo);
}

QString TBalancaSerial::DispositivoPorta(const QString& aPorta) {
    const QString p = aPorta.trimmed();
    if (p.startsWith(QLatin1String("COM"), Qt::CaseInsensitive)) {
        bool ok = false;
        const int n = p.mid(3).toInt(&ok);
        // COM names count from 1 and ttyS devices from 0, so COM3 gives n = 3 and /dev/ttyS2. COM0
        // fails the test and comes back as written, only trimmed.
        if (ok && n > 0) return QStringLiteral("/dev/ttyS%1").arg(n - 1);
    }
    return p;
}

void TBalancaSerial::Ativa() {
    if (m_canal) return;
    if (!IsModeloValido(m_config.Modelo))
        throw ECanalPorta(QStringLiteral("Modelo de balança desconhecido: %1").arg(m_config.Modelo));
    m_canal = AbrirSerial(DispositivoPorta(m_config.Porta), m_config.Serial);
    log(QStringLiteral("porta aberta %1 %2").arg(m_config.Porta, m_config.Serial.Texto()));
}

void TBalancaSerial::Desativa() {
    if (!m_canal) return;
    try {
        m_canal->Fechar();
    } catch (const Exception&) {
    }
    m_canal.reset();
    log(QStringLiteral("porta fechada"));
}

QByteArray TBalancaSerial::Pedido(TModeloBalanca aModelo) {
    switch (aModelo) {
    case TModeloBalanca::Toledo:
    case TModeloBalanca::Filizola:
        return QByteArray(1, ENQ);
    case TModeloBalanca::Nenhum:
        break;
    }
    return {};
}

std::optional<double> TBalancaSerial::DecodificaResposta(TModeloBalanca aModelo, const QByteArray& aResposta) {
    (void)aModelo;  // both models frame their answer alike
    // Bytes before STX are skipped. A body of 01250 is 1250 grams and returns 1.25; a body of four
    // characters after trimming returns ErroComunicacao.
    const int ini = aResposta.indexOf(STX);
    if (ini < 0) return std::nullopt;
    const int fim = aResposta.indexOf(ETX, ini + 1);
    if (fim < 0) return std::nullopt;
    const QByteArray corpo = aResposta.mid(ini + 1, fim - ini - 1).trimmed();
    if (corpo.size() != kDigitos) return ErroComunicacao;
    if (corpo == "IIIII") return PesoInstavel;
    if (corpo == "NNNNN") return PesoNegativo;
    if (corpo == "SSSSS") return Sobrepeso;
    for (char c : corpo)
        if (c < '0' || c > '9') return ErroComunicacao;
    return corpo.toInt() / 1000.0;
}

double TBalancaSerial::LePeso(int timeOutMs) {
    const int espera = timeOutMs > 0 ? timeOutMs : TimeOutPadrao;
    m_resposta.clear();
    try {
        Ativa();
    } catch (const Exception& e) {
        log(QStringLiteral("erro ao abrir a porta: ") + e.message());
        return m_ultimo = ErroComunicacao;
    }
    const auto modelo = static_cast<TModeloBalanca>(m_config.Modelo);
    try {
        // Emptying the input before the request keeps a late answer to an earlier request from
        // being taken for this one.
        m_canal->Limpar();
        const QByteArray pedido = Pedido(modelo);
        m_canal->Escrever(pedido, espera);
        log(QStringLiteral("enviado ") + hex(pedido));
        QByteArray resposta;
        const QDeadlineTimer limite(espera);
        // A frame may arrive in pieces, so the whole buffer is decoded again after each read, and
        // each wait gets just the time still left.
        for (;;) {
            const qint64 falta = limite.remainingTime();
            if (falta <= 0) break;
            resposta += m_canal->Ler(64, static_cast<int>(falta));
            m_resposta = resposta;
            if (auto r = DecodificaResposta(modelo, resposta)) {
                log(QStringLiteral("recebido ") + hex(resposta));
                return m_ultimo = *r;
            }
        }
        log(QStringLiteral("sem resposta em %1 ms ").arg(espera) + hex(resposta));
        return m_ultimo = PesoZero;
    } catch (const Exception& e) {
        log(QStringLiteral("erro de comunicação: ") + e.message());
        Desativa();
        return m_ultimo = ErroComunicacao;
    }
}

void TBalancaSerial::log(const QString& texto) const {
    if (m_config.ArqLog.isEmpty()) return;
    QDir().mkpath(QFileInfo(m_config.ArqLog).absolutePath());
    QFile f(m_config.ArqLog);
    if (!f.open(QIODevice::Append | QIODevice::Text)) return;
    f.write((QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss.zzz ")) + texto + QLatin1Char('\n'))
                .toUtf8());
}

}  // namespace zunfo::platform
