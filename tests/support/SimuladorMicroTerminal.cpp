/*
 * Plays one keypad terminal over a TCP socket: keys, scale frames and probe answers go out in the
 * chosen wire format, and what the server sends drives a screen of two lines. Arriving bytes
 * collect in m_buf, and the parser takes off whole messages, so one split across two reads waits
 * for its rest. The parser calls the answering methods itself, so replies leave while the buffer
 * is still being worked through. Arrivals are handled when the event loop runs, which Espera does,
 * and sends are dropped unless Conecta has succeeded.
 */
#include "support/SimuladorMicroTerminal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <QThread>

namespace zunfo::test {

namespace {

constexpr char STX = 0x02;
constexpr char ESC = 0x1B;

// Windows-1252 as published by its maker: Latin-1 except 0x80-0x9F.
QChar cp1252(unsigned char b) {
    static const ushort alto[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    // The offset from 0x80 indexes the table, so 0x80 takes the first entry and 0x9F the last.
    // Bytes outside that range keep their value as the character code.
    if (b >= 0x80 && b < 0xA0) return QChar(alto[b - 0x80]);
    return QChar(b);
}

// Makes the transcript readable: printable ASCII stays, other bytes become two hex digits in angle
// brackets. The bytes 02 4B 31 03 give "<02>K1<03>".
QString hex(const QByteArray& b) {
    QString r;
    for (char c : b) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F) r += QLatin1Char(c);
        else r += QStringLiteral("<%1>").arg(u, 2, 16, QLatin1Char('0'));
    }
    return r;
}

// An omitted parameter becomes -1, so the caller can tell it from a written 0: "2;5" gives 2 and
// 5, ";5" gives -1 and 5.
QList<int> parametros(const QByteArray& p) {
    QList<int> r;
    for (const QByteArray& s : p.split(';')) r.append(s.isEmpty() ? -1 : s.toInt());
    return r;
}

}  // namespace

SimuladorMicroTerminal::SimuladorMicroTerminal(TProtocolo aProtocolo, const QString& aEndereco, char aFim)
    : m_protocolo(aProtocolo), m_endereco(aEndereco), m_fim(aFim) {
    limpa();
}

SimuladorMicroTerminal::~SimuladorMicroTerminal() { Desconecta(); }

// Drops an earlier connection and starts with a new socket. The display, the counters and the
// transcript carry on across a reconnect. After a failure the socket object stays until the next
// Conecta or Desconecta.
bool SimuladorMicroTerminal::Conecta(quint16 aPorta, int aMs) {
    Desconecta();
    m_socket = new QTcpSocket(this);
    // Binding before connecting fixes the source address that sets this terminal apart from
    // others; port 0 lets the system choose the port.
    if (!m_socket->bind(QHostAddress(m_endereco), 0)) {
        qWarning("terminal %s: %s", qPrintable(m_endereco), qPrintable(m_socket->errorString()));
        return false;
    }
    connect(m_socket, &QTcpSocket::readyRead, this, [this] { chegou(); });
    bool conectou = false;
    const QMetaObject::Connection c = connect(m_socket, &QTcpSocket::connected, this, [&conectou] { conectou = true; });
    m_socket->connectToHost(QHostAddress::LocalHost, aPorta);
    const bool ok = Espera([&] { return conectou; }, aMs);
    // The lambda holds a reference to the local flag, so the connection must be cut before this
    // method returns.
    disconnect(c);
    if (!ok) qWarning("terminal %s: %s", qPrintable(m_endereco), qPrintable(m_socket->errorString()));
    return ok;
}

void SimuladorMicroTerminal::Desconecta() {
    if (!m_socket) return;
    // Signals are cut first, so data arriving during the wait below no longer reaches chegou().
    m_socket->disconnect(this);
    m_socket->disconnectFromHost();
    if (m_socket->state() != QAbstractSocket::UnconnectedState) m_socket->waitForDisconnected(1000);
    // Deletion is left to the event loop, so the socket isn't destroyed in the middle of one of
    // its own signals.
    m_socket->deleteLater();
    m_socket = nullptr;
}

bool SimuladorMicroTerminal::Conectado() const {
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

// The condition is tested before the clock, so one that already holds succeeds even with aMs 0.
// The short sleep keeps the loop from taking a whole processor.
bool SimuladorMicroTerminal::Espera(const std::function<bool()>& aCondicao, int aMs) {
    QElapsedTimer t;
    t.start();
    while (!aCondicao()) {
        if (t.elapsed() > aMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
    return true;
}

bool SimuladorMicroTerminal::EsperaDisplay(const QString& aTrecho, int aMs) {
    return Espera([&] { return Linha(1).contains(aTrecho) || Linha(2).contains(aTrecho); }, aMs);
}

QString SimuladorMicroTerminal::Linha(int aLinha) const {
    if (aLinha < 1 || aLinha > 2) return {};
    // Trims a copy: the stored row must keep its kColunas characters, because poe() writes into it
    // by index.
    QString l = m_tela[aLinha - 1];
    while (l.endsWith(QLatin1Char(' '))) l.chop(1);
    return l;
}

void SimuladorMicroTerminal::limpa() {
    m_tela[0] = QString(kColunas, QLatin1Char(' '));
    m_tela[1] = QString(kColunas, QLatin1Char(' '));
    m_linha = 0;
    m_coluna = 0;
}

// m_coluna may equal kColunas, which means the line is full. That value passes no further than
// this test, so the index stays inside the row.
void SimuladorMicroTerminal::poe(char c) {
    if (m_coluna >= kColunas) return;  // past the last column nothing shows
    m_tela[m_linha][m_coluna++] = cp1252(static_cast<unsigned char>(c));
}

void SimuladorMicroTerminal::anota(const QString& lado, const QByteArray& bytes) {
    m_transcricao << lado + hex(bytes);
}

// Logged before it is written, and flushed so the bytes needn't wait for the next turn of the
// event loop.
void SimuladorMicroTerminal::envia(const QByteArray& bytes, const QString& oQue) {
    if (!Conectado()) return;
    anota(QStringLiteral("-> ") + oQue + QStringLiteral(" "), bytes);
    m_socket->write(bytes);
    m_socket->flush();
}

// The key '5' leaves as one byte on the plain and VT100 wires, as 02 4B 35 03 in a frame with the
// default end byte, and as 80 01 00 01 35 in PMTG, where 00 01 is the length. With aAguarda, a
// condition that is never true runs the event loop for about 2 ms.
void SimuladorMicroTerminal::Tecla(char aTecla, bool aAguarda) {
    QByteArray b;
    switch (m_protocolo) {
    case TProtocolo::Nenhum:
    case TProtocolo::VT100: b = QByteArray(1, aTecla); break;
    case TProtocolo::StxEtx: b = QByteArray(1, STX) + 'K' + aTecla + m_fim; break;
    // The explicit length is needed because the literal contains a zero byte, where a plain C
    // string would end.
    case TProtocolo::PMTG: b = QByteArray("\x80\x01\x00\x01", 4) + aTecla; break;
    }
    envia(b, QStringLiteral("tecla"));
    // Let the server see each key on its own, as a keypad types them.
    if (aAguarda) Espera([] { return false; }, 2);
}

// Each character must exist in Latin-1; toLatin1 turns others into 0.
void SimuladorMicroTerminal::Digita(const QString& aTeclas) {
    for (QChar c : aTeclas) Tecla(c.toLatin1());
}

// The request is counted and kept before the test for silence, so a test can inspect it even when
// no answer is configured.
void SimuladorMicroTerminal::respondeBalanca(int porta, const QByteArray& pedido) {
    ++m_pedidosBalanca;
    m_ultimoPedidoBalanca = pedido;
    m_ultimaPortaBalanca = porta;
    if (m_respostaBalanca.isEmpty()) return;
    const QByteArray r = m_respostaBalanca;
    switch (m_protocolo) {
    case TProtocolo::Nenhum:
    case TProtocolo::VT100: envia(r, QStringLiteral("balanca")); break;
    case TProtocolo::StxEtx: {
        // The scale's frame travels without its own STX and end byte.
        QByteArray corpo = r;
        // A configured answer of 02 "00123" 03 on port 1 leaves as 02 'B' '1' "00123" and m_fim.
        // The last byte is cut whatever it is, so the configured frame must include its end byte.
        if (corpo.startsWith(STX)) corpo.remove(0, 1);
        if (!corpo.isEmpty()) corpo.chop(1);
        envia(QByteArray(1, STX) + 'B' + QByteArray::number(porta) + corpo + m_fim, QStringLiteral("balanca"));
        break;
    }
    case TProtocolo::PMTG: {
        // The length counts the port byte too: a scale frame of 7 bytes gives 8, so the message
        // starts 80 05 00 08, then the port.
        const QByteArray d = QByteArray(1, char(porta)) + r;
        QByteArray m("\x80\x05", 2);
        m.append(char((d.size() >> 8) & 0xFF));
        m.append(char(d.size() & 0xFF));
        envia(m + d, QStringLiteral("balanca"));
        break;
    }
    }
}

// The probe is counted even when the terminal is set to stay mute, so a test can see that the
// server asked. The plain wire has no answer to give.
void SimuladorMicroTerminal::respondeSonda() {
    ++m_sondas;
    if (!m_respondeSonda) return;
    switch (m_protocolo) {
    case TProtocolo::Nenhum: break;
    case TProtocolo::VT100: envia(QByteArray("\x1b[0n"), QStringLiteral("online")); break;
    case TProtocolo::StxEtx: envia(QByteArray(1, STX) + "OONLINE" + m_fim, QStringLiteral("online")); break;
    case TProtocolo::PMTG: envia(QByteArray("\x80\x06\x00\x06", 4) + "ONLINE", QStringLiteral("online")); break;
    }
}

// The bytes are logged before they are interpreted, so in the transcript replies follow the
// message that caused them, and the display line shows the result.
void SimuladorMicroTerminal::chegou() {
    const QByteArray b = m_socket->readAll();
    m_recebido += b;
    m_buf += b;
    anota(QStringLiteral("<- "), b);
    interpreta();
    m_transcricao << QStringLiteral("   display [") + Linha(1) + QStringLiteral("] [") + Linha(2) + QStringLiteral("]");
}

void SimuladorMicroTerminal::interpreta() {
    // One message per turn. The loop leaves when the buffer is empty or holds just the start of a
    // message, which stays there for the next arrival.
    for (;;) {
        if (m_buf.isEmpty()) return;
        if (m_protocolo == TProtocolo::PMTG) {
            if (m_buf.size() < 4) return;
            const auto u = [this](int k) { return static_cast<unsigned char>(m_buf[k]); };
            const int id = (u(0) << 8) | u(1);
            const int tam = (u(2) << 8) | u(3);
            // With 00 02 00 03 'A' 'B' the length says 3 but two data bytes are there, so 6 is
            // less than 7 and the message waits.
            if (m_buf.size() < 4 + tam) return;
            const QByteArray d = m_buf.mid(4, tam);
            m_buf.remove(0, 4 + tam);
            switch (id) {
            case 0x0001: limpa(); break;
            case 0x0002: for (char c : d) poe(c); break;
            case 0x0003:
                if (d.size() >= 2) {
                    m_linha = qBound(0, static_cast<unsigned char>(d[0]) - 1, 1);
                    m_coluna = qBound(0, static_cast<int>(static_cast<unsigned char>(d[1])), kColunas);
                }
                break;
            case 0x0004:
                // The data byte says how many lines to go down, one if it is absent. The cursor
                // stops at the second line; nothing scrolls.
                m_linha = qMin(1, m_linha + (d.isEmpty() ? 1 : static_cast<unsigned char>(d[0])));
                m_coluna = 0;
                break;
            case 0x0005:
                // The first byte is the serial port, the rest is what the scale would receive.
                if (!d.isEmpty()) respondeBalanca(static_cast<unsigned char>(d[0]), d.mid(1));
                break;
            case 0x0006: respondeSonda(); break;
            default: break;
            }
            continue;
        }
        if (m_protocolo == TProtocolo::StxEtx) {
            // Bytes ahead of a start byte belong to no frame: they go with the next complete
            // frame, or at once if no start byte is there.
            const int ini = m_buf.indexOf(STX);
            if (ini < 0) {
                m_buf.clear();
                return;
            }
            // The first end byte closes the frame, so a body can't contain that value.
            const int fim = m_buf.indexOf(m_fim, ini + 1);
            if (fim < 0) return;
            const QByteArray q = m_buf.mid(ini + 1, fim - ini - 1);
            m_buf.remove(0, fim + 1);
            if (q.isEmpty()) continue;
            const QByteArray d = q.mid(1);
            switch (q[0]) {
            case 'C': limpa(); break;
            case 'T': for (char c : d) poe(c); break;
            case 'L':
                m_linha = qMin(1, m_linha + 1);
                m_coluna = 0;
                break;
            case 'P':
                if (d.size() >= 4) {
                    // Two digits each: "0210" is the second line (index 1) and column 10, counted
                    // from 0.
                    m_linha = qBound(0, d.left(2).toInt() - 1, 1);
                    m_coluna = qBound(0, d.mid(2, 2).toInt(), kColunas);
                }
                break;
            case 'S':
                // The port comes as a digit, so '1' - '0' gives 1.
                if (!d.isEmpty()) respondeBalanca(d[0] - '0', d.mid(1));
                break;
            case 'O': respondeSonda(); break;
            default: break;
            }
            continue;
        }
        // Byte streams: plain and VT100.
        const char c = m_buf[0];
        if (m_protocolo == TProtocolo::VT100 && c == ESC) {
            if (m_buf.size() < 2) return;
            // An escape that doesn't open a bracket sequence is dropped as two bytes, with no
            // effect on the screen.
            if (m_buf[1] != '[') {
                m_buf.remove(0, 2);
                continue;
            }
            // A sequence ends at its first byte from 0x40 to 0x7E. For ESC [ 2 ; 5 H the scan
            // stops at index 5, the parameters are 2 and 5, and the cursor goes to line index 1,
            // column 4.
            int j = 2;
            while (j < m_buf.size() && !(m_buf[j] >= 0x40 && m_buf[j] <= 0x7E)) ++j;
            if (j >= m_buf.size()) return;
            const QList<int> p = parametros(m_buf.mid(2, j - 2));
            const char f = m_buf[j];
            m_buf.remove(0, j + 1);
            const int p0 = p.value(0, -1);
            // For movements an omitted or zero parameter counts as 1. p0 keeps the raw value,
            // which J, n and i compare with exact numbers.
            const int n = p0 < 1 ? 1 : p0;
            switch (f) {
            case 'J':
                if (p0 == 2) {
                    const int l = m_linha, col = m_coluna;
                    limpa();
                    m_linha = l;  // ED keeps the cursor where it is
                    m_coluna = col;
                }
                break;
            case 'H':
            case 'f':
                m_linha = qBound(0, n - 1, 1);
                m_coluna = qBound(0, (p.value(1, -1) < 1 ? 1 : p.value(1)) - 1, kColunas);
                break;
            case 'E':
                m_linha = qMin(1, m_linha + n);
                m_coluna = 0;
                break;
            // Keeps the column, unlike E, which returns to the start of the line.
            case 'B': m_linha = qMin(1, m_linha + n); break;
            case 'n':
                if (p0 == 5) respondeSonda();
                break;
            case 'i':
                // 5i opens the serial port and 4i closes it, handing the collected bytes to the
                // scale on port 1 as one request. A 4i without a 5i before it does nothing.
                if (p0 == 5) {
                    m_aux = true;
                    m_auxDados.clear();
                } else if (p0 == 4 && m_aux) {
                    m_aux = false;
                    respondeBalanca(1, m_auxDados);
                }
                break;
            default: break;
            }
            continue;
        }
        m_buf.remove(0, 1);
        // While copying, plain bytes go to the serial port and not to the screen. Escape sequences
        // are handled further up, which is how the closing 4i still gets through.
        if (m_aux) {
            m_auxDados += c;
            continue;
        }
        switch (c) {
        case 0x0C: limpa(); break;
        case '\r': m_coluna = 0; break;
        case '\n': m_linha = qMin(1, m_linha + 1); break;
        case 0x08: m_coluna = qMax(0, m_coluna - 1); break;
        default:
            // Other control bytes are ignored. The unsigned cast lets codes from 0x80 up reach the
            // screen where char is signed.
            if (static_cast<unsigned char>(c) >= 0x20) poe(c);
            break;
        }
    }
}

}  // namespace zunfo::test
