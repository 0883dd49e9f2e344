/*
 * Translates display commands into a terminal's bytes, and its received bytes into key, serial and
 * online events, with one codec per wire format. Recebe adds each packet to a buffer, takes out
 * every complete message and holds an unfinished one for the next call. Packets must therefore
 * arrive in order, and a codec object must serve a single connection. The commands only build
 * bytes and leave that buffer alone. CriaCodecMicroTerminal picks the codec from the model number.
 */
#include "sales/uProtocoloMicroTerminal.h"

namespace zunfo::vendas {

namespace {

constexpr char STX = 0x02;
constexpr char ESC = 0x1B;

// Makes one event per byte, so "12" followed by DEL gives three events, the last one holding 0x08.
void teclas(QList<TEventoRecebido>& r, const QByteArray& dados) {
    for (char c : dados) {
        // DEL is the backspace key of many keypads.
        if (c == 0x7F) c = 0x08;
        r.append({TEventoRecebido::TTipo::Tecla, QByteArray(1, c), 0});
    }
}

// Plain bytes and VT100 share the reading of a byte stream: keys, a scale frame STX ... end,
// and (VT100) control sequences.
class TCodecFluxo : public ICodecMicroTerminal {
public:
    TCodecFluxo(bool vt100, char fimBalanca) : m_vt100(vt100), m_fimBalanca(fimBalanca) {}
    TModeloMicroTerminal Modelo() const override {
        return m_vt100 ? TModeloMicroTerminal::mtrVT100 : TModeloMicroTerminal::mtrNenhum;
    }
    // Erasing a VT100 screen does not move its cursor, so the home sequence follows. The plain
    // mode sends a form feed.
    QByteArray Limpa() const override { return m_vt100 ? QByteArray("\x1b[2J\x1b[H") : QByteArray("\x0c"); }
    QByteArray Texto(const QByteArray& t) const override { return t; }
    QByteArray PulaLinha(int n) const override {
        // A VT100 takes a count of 0 as 1, so moving no lines has to send nothing.
        if (n <= 0) return {};
        return m_vt100 ? QByteArray("\x1b[") + QByteArray::number(n) + 'E' : QByteArray("\r\n").repeated(n);
    }
    QByteArray Cursor(int l, int c) const override {
        if (!m_vt100) return {};
        return QByteArray("\x1b[") + QByteArray::number(qMax(1, l)) + ';' + QByteArray::number(qMax(0, c) + 1) + 'H';
    }
    QByteArray Serial(int, const QByteArray& d) const override {
        if (!m_vt100) return {};
        // Switches the terminal's printer output on, sends the data and switches it off again, so
        // the data does not land on the display. The port number is not used.
        return QByteArray("\x1b[5i") + d + QByteArray("\x1b[4i");
    }
    // Asks for the device status; the answer ESC[0n is what Recebe reports as OnLine.
    QByteArray Sonda() const override { return m_vt100 ? QByteArray("\x1b[5n") : QByteArray(); }

    QList<TEventoRecebido> Recebe(const QByteArray& bytes) override {
        m_buf += bytes;
        QList<TEventoRecebido> r;
        // Start of the message being read. m_visto describes a message held at position 0, so it
        // no longer applies once i has moved on.
        qsizetype i = 0;
        // Where the search for the end of the message held at the start may go on from.
        auto desde = [&](qsizetype minimo) { return i == 0 ? qMax(minimo, m_visto) : minimo; };
        while (i < m_buf.size()) {
            const char c = m_buf[i];
            if (c == STX) {
                const qsizetype fim = m_buf.indexOf(m_fimBalanca, desde(i + 1));
                // The unfinished frame stays in the buffer, and whatever follows it waits too.
                // With 4 bytes held, the next call looks for the end from position 4.
                if (fim < 0) break;
                // The event keeps both STX and the end byte. The stream carries no port number, so
                // it is reported as port 1.
                r.append({TEventoRecebido::TTipo::Serial, m_buf.mid(i, fim - i + 1), 1});
                i = fim + 1;
                continue;
            }
            if (m_vt100 && c == ESC && i + 1 == m_buf.size()) break;  // a key or a sequence: wait
            if (m_vt100 && c == ESC && m_buf[i + 1] == '[') {
                // The search starts after '[', because '[' itself lies in the range of final
                // bytes. In ESC[0n it stops at 'n'.
                qsizetype j = desde(i + 2);
                while (j < m_buf.size() && !(m_buf[j] >= 0x40 && m_buf[j] <= 0x7E)) ++j;
                if (j >= m_buf.size()) break;  // the sequence goes on in the next packet
                const QByteArray seq = m_buf.mid(i, j - i + 1);
                // Other control sequences, such as an arrow key's ESC[A, are consumed without an
                // event, so their bytes are not taken for typed keys.
                if (seq == "\x1b[0n") r.append({TEventoRecebido::TTipo::OnLine, QByteArray("ONLINE"), 0});
                i = j + 1;
                continue;
            }
            teclas(r, QByteArray(1, c));
            ++i;
        }
        m_buf.remove(0, i);
        m_visto = m_buf.size();
        confereLimite(m_buf);
        // Matters when confereLimite has emptied the buffer: a mark left over from the dropped
        // message would make the next search start too far in.
        if (m_buf.isEmpty()) m_visto = 0;
        return r;
    }
    qsizetype Retidos() const override { return m_buf.size(); }

    bool Pendente() const override { return m_vt100 && m_buf == QByteArray(1, ESC); }
    // Lets the caller end the wait for a byte after ESC and take it as a key. Anything else held,
    // such as half a scale frame, stays. m_visto may remain 1, which is harmless because no search
    // starts before position 1.
    QList<TEventoRecebido> Descarrega() override {
        QList<TEventoRecebido> r;
        if (!Pendente()) return r;
        m_buf.clear();
        teclas(r, QByteArray(1, ESC));
        return r;
    }

private:
    bool m_vt100;
    char m_fimBalanca;
    QByteArray m_buf;
    qsizetype m_visto = 0;  // bytes of the held message already searched
};

class TCodecStxEtx : public ICodecMicroTerminal {
public:
    TCodecStxEtx(char fim, char fimBalanca) : m_fim(fim), m_fimBalanca(fimBalanca) {}
    TModeloMicroTerminal Modelo() const override { return TModeloMicroTerminal::mtrStxEtx; }
    QByteArray Limpa() const override { return quadro('C', {}); }
    QByteArray Texto(const QByteArray& t) const override { return quadro('T', t); }
    QByteArray PulaLinha(int n) const override {
        QByteArray r;
        for (int k = 0; k < n; ++k) r += quadro('L', {});
        return r;
    }
    QByteArray Cursor(int l, int c) const override {
        return quadro('P', QByteArray::number(qBound(0, l, 99)).rightJustified(2, '0') +
                               QByteArray::number(qBound(0, c, 99)).rightJustified(2, '0'));
    }
    QByteArray Serial(int porta, const QByteArray& d) const override {
        return quadro('S', QByteArray::number(qBound(0, porta, 9)) + d);
    }
    QByteArray Sonda() const override { return quadro('O', {}); }

    QList<TEventoRecebido> Recebe(const QByteArray& bytes) override {
        m_buf += bytes;
        QList<TEventoRecebido> r;
        for (;;) {
            const qsizetype ini = m_buf.indexOf(STX);
            if (ini < 0) {
                m_buf.clear();  // nothing outside a frame means anything
                break;
            }
            // A frame held from an earlier packet starts at 0 and was searched up to m_visto.
            const qsizetype fim = m_buf.indexOf(m_fim, ini == 0 ? qMax<qsizetype>(1, m_visto) : ini + 1);
            if (fim < 0) {
                // Drops the bytes before STX so that the held frame starts at 0, as the m_visto
                // shortcut requires.
                m_buf.remove(0, ini);
                break;
            }
            // The mark belonged to the frame just completed; the next one has to be searched from
            // its own start.
            m_visto = 0;
            const QByteArray q = m_buf.mid(ini + 1, fim - ini - 1);
            m_buf.remove(0, fim + 1);
            // A frame with nothing between its marks has no type byte for q[0] to read.
            if (q.isEmpty()) continue;
            const QByteArray d = q.mid(1);
            switch (q[0]) {
            case 'K': teclas(r, d); break;
            case 'B':
                // The first data byte is the port digit. "B1" followed by 01250 becomes a port 1
                // event holding STX, 01250 and the scale's end byte, the same shape TCodecFluxo
                // delivers.
                if (!d.isEmpty())
                    r.append({TEventoRecebido::TTipo::Serial, QByteArray(1, STX) + d.mid(1) + m_fimBalanca, d[0] - '0'});
                break;
            case 'O': r.append({TEventoRecebido::TTipo::OnLine, d, 0}); break;
            default: break;
            }
        }
        m_visto = m_buf.size();
        confereLimite(m_buf);
        if (m_buf.isEmpty()) m_visto = 0;
        return r;
    }
    qsizetype Retidos() const override { return m_buf.size(); }

private:
    QByteArray quadro(char tipo, const QByteArray& d) const { return QByteArray(1, STX) + tipo + d + m_fim; }
    char m_fim;
    char m_fimBalanca;
    QByteArray m_buf;
    qsizetype m_visto = 0;  // bytes of the held frame already searched
};

// Messages here are a two-byte id, a two-byte data length, both high byte first, and then the
// data. The length tells where a message ends, so no end byte is searched for and no search mark
// is kept.
class TCodecPMTG : public ICodecMicroTerminal {
public:
    TModeloMicroTerminal Modelo() const override { return TModeloMicroTerminal::mtrPMTG; }
    QByteArray Limpa() const override { return msg(0x0001, {}); }
    QByteArray Texto(const QByteArray& t) const override { return msg(0x0002, t); }
    // The count travels in one byte, so 300 lines are sent as 255.
    QByteArray PulaLinha(int n) const override { return n > 0 ? msg(0x0004, QByteArray(1, char(qMin(n, 255)))) : QByteArray(); }
    QByteArray Cursor(int l, int c) const override {
        QByteArray d;
        d.append(char(qBound(0, l, 255)));
        d.append(char(qBound(0, c, 255)));
        return msg(0x0003, d);
    }
    QByteArray Serial(int porta, const QByteArray& d) const override {
        return msg(0x0005, QByteArray(1, char(qBound(0, porta, 255))) + d);
    }
    QByteArray Sonda() const override { return msg(0x0006, {}); }

    QList<TEventoRecebido> Recebe(const QByteArray& bytes) override {
        m_buf += bytes;
        QList<TEventoRecebido> r;
        while (m_buf.size() >= 4) {
            // char may be signed; without the cast, a byte such as 0x80 would turn negative and
            // spoil the id and the length.
            const auto u = [this](int k) { return static_cast<quint8>(m_buf[k]); };
            const int id = (u(0) << 8) | u(1);
            const int tam = (u(2) << 8) | u(3);
            // A length no terminal sends is not waited for.
            if (4 + tam > kLimiteMensagem) {
                excede(m_buf);
                break;
            }
            // The header stays in the buffer with the partial data and is read again on the next
            // call.
            if (m_buf.size() < 4 + tam) break;
            const QByteArray d = m_buf.mid(4, tam);
            m_buf.remove(0, 4 + tam);
            // The bytes 80 01 00 02 31 32 give the keys '1' and '2'. A serial message has its port
            // in the first byte and the rest is passed on as received, with no STX or end byte
            // added. Unknown ids are skipped, their bytes already removed.
            if (id == 0x8001) teclas(r, d);
            else if (id == 0x8005 && !d.isEmpty())
                r.append({TEventoRecebido::TTipo::Serial, d.mid(1), static_cast<quint8>(d[0])});
            else if (id == 0x8006) r.append({TEventoRecebido::TTipo::OnLine, d, 0});
        }
        confereLimite(m_buf);
        return r;
    }
    qsizetype Retidos() const override { return m_buf.size(); }

private:
    static QByteArray msg(int id, const QByteArray& d) {
        QByteArray r;
        // The length field holds at most 65535, and the data is cut to the same figure so that
        // header and content agree. The text "ABC" goes out as 00 02 00 03 41 42 43.
        const int tam = qMin<qsizetype>(d.size(), 0xFFFF);
        r.append(char((id >> 8) & 0xFF));
        r.append(char(id & 0xFF));
        r.append(char((tam >> 8) & 0xFF));
        r.append(char(tam & 0xFF));
        r.append(d.left(tam));
        return r;
    }
    QByteArray m_buf;
};

}  // namespace

// Only model 2 uses the terminator, and just its first byte, with ETX (0x03) when it is empty.
// Model 3 ignores the scale's end byte as well. An unknown model gives nullptr, which the caller
// must test for.
std::unique_ptr<ICodecMicroTerminal> CriaCodecMicroTerminal(int aModelo, const QByteArray& aTerminador, char aFimBalanca) {
    switch (aModelo) {
    case 0: return std::make_unique<TCodecFluxo>(false, aFimBalanca);
    case 1: return std::make_unique<TCodecFluxo>(true, aFimBalanca);
    case 2: return std::make_unique<TCodecStxEtx>(aTerminador.isEmpty() ? char(0x03) : aTerminador[0], aFimBalanca);
    case 3: return std::make_unique<TCodecPMTG>();
    default: return nullptr;
    }
}

}  // namespace zunfo::vendas
