/*
 * Answers IPP requests over HTTP on a loopback socket and records the print jobs they carry. Rodar
 * accepts connections on one thread and gives each its own thread in Atender, which cuts requests
 * out of the byte stream and passes their bodies to Responder; there LerIpp decodes the body and
 * the operation code picks the effect and the reply. The job list is shared by the client threads
 * and the test under m_mutex, and m_parar is the common stop signal. The spooler layer is pointed
 * here after the socket is open and turned away again before the threads are stopped.
 */
#include "support/SpoolerFalso.h"

#include "support/ImpressoraTcpFalsa.h"

#include "platform/uZOReSpooler.h"

#include <QElapsedTimer>
#include <QHash>
#include <QUrl>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zunfo::test {
namespace {

// Reads from the connection until `pronto` holds for `buf`; false when the peer closed first.
template <typename Pronto>
bool LerEnquanto(int c, QByteArray& buf, Pronto pronto, const std::atomic<bool>& parar) {
    // The condition is tested before any wait, because buf may already hold enough bytes left from
    // an earlier read. The stop flag is looked at when 50 ms pass without data, which keeps a
    // silent connection from holding up the destructor.
    while (!pronto(buf)) {
        pollfd p{c, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) {
            if (parar) return false;
            continue;
        }
        char t[8192];
        const ssize_t n = ::recv(c, t, sizeof t, 0);
        if (n <= 0) return false;
        buf.append(t, n);
    }
    return true;
}

// True promises no more than that `fim` is somewhere in buf: later bytes may have come in with the
// same recv, and the caller must cut at the mark and keep the rest.
bool LerAte(int c, QByteArray& buf, const QByteArray& fim, const std::atomic<bool>& parar) {
    return LerEnquanto(c, buf, [&](const QByteArray& b) { return b.contains(fim); }, parar);
}

bool LerBytes(int c, QByteArray& buf, qsizetype n, const std::atomic<bool>& parar) {
    return LerEnquanto(c, buf, [n](const QByteArray& b) { return b.size() >= n; }, parar);
}

// MSG_NOSIGNAL keeps a peer that has already closed from raising SIGPIPE, which would end the
// whole test process.
void Enviar(int c, const QByteArray& b) { ::send(c, b.constData(), size_t(b.size()), MSG_NOSIGNAL); }

// High byte first, as IPP wants: 0x0406 becomes the bytes 04 06.
QByteArray BE16(int v) { return QByteArray() + char((v >> 8) & 0xFF) + char(v & 0xFF); }
QByteArray BE32(int v) { return BE16((v >> 16) & 0xFFFF) + BE16(v & 0xFFFF); }

// IPP's attribute layout: tag, name length in two bytes, name, value length in two bytes, value.
// "job-id" with a four-byte number takes 1 + 2 + 6 + 2 + 4 = 15 bytes.
QByteArray Atributo(int tag, const QByteArray& nome, const QByteArray& valor) {
    return QByteArray(1, char(tag)) + BE16(int(nome.size())) + nome + BE16(int(valor.size())) + valor;
}

struct Pedido {
    int operacao = 0;
    int id = 0;
    QHash<QByteArray, QByteArray> atributos;
    QByteArray documento;
};

Pedido LerIpp(const QByteArray& b) {
    Pedido p;
    // The fixed header takes 8 bytes: version in 0-1, operation in 2-3, request id in 4-7. A
    // shorter body yields operation 0, which Responder handles in its default case.
    if (b.size() < 8) return p;
    p.operacao = (uchar(b[2]) << 8) | uchar(b[3]);
    p.id = int(uchar(b[4]) << 24 | uchar(b[5]) << 16 | uchar(b[6]) << 8 | uchar(b[7]));
    qsizetype o = 8;
    QByteArray ultimo;
    while (o < b.size()) {
        const uchar tag = uchar(b[o++]);
        // 0x03 ends the attributes; o already stands on the first byte of the document.
        if (tag == 0x03) break;
        // Tags below 0x10 open a group and carry no name or value. Groups are not kept apart:
        // their attributes land in one table.
        if (tag < 0x10) continue;
        if (o + 2 > b.size()) break;
        const int ln = (uchar(b[o]) << 8) | uchar(b[o + 1]);
        o += 2;
        const QByteArray nome = b.mid(o, ln);
        // A length running past the end leaves o beyond the buffer; mid clips the text and the
        // next size check or the loop condition stops the parsing.
        o += ln;
        if (o + 2 > b.size()) break;
        const int lv = (uchar(b[o]) << 8) | uchar(b[o + 1]);
        o += 2;
        const QByteArray valor = b.mid(o, lv);
        o += lv;
        // An empty name marks a further value of the attribute before it. The first value is kept,
        // so a list such as a,b is stored as a.
        if (!nome.isEmpty()) ultimo = nome;
        if (!p.atributos.contains(ultimo)) p.atributos.insert(ultimo, valor);
    }
    p.documento = b.mid(o);
    return p;
}

}  // namespace

SpoolerFalso::SpoolerFalso(QStringList filas, QString padrao) : m_filas(std::move(filas)), m_padrao(std::move(padrao)) {
    // The socket must exist before the thread polls it, and m_porta must be known before it is
    // handed to the spooler layer.
    m_escuta = EscutarLoopback(0, &m_porta);
    m_thread = std::thread([this] { Rodar(); });
    Spooler::DefinirServidor(QStringLiteral("127.0.0.1"), m_porta);
}

SpoolerFalso::~SpoolerFalso() {
    Spooler::DefinirServidor(QString(), 0);
    m_parar = true;
    // The accepting thread is joined first because it alone appends to m_clientes; after that the
    // list can be walked without a lock.
    m_thread.join();
    for (std::thread* t : m_clientes) {
        t->join();
        delete t;
    }
    ::close(m_escuta);
}

QList<SpoolerFalso::Trabalho> SpoolerFalso::Trabalhos() const {
    // The list is copied under the lock, so the caller can walk it while client threads go on
    // changing jobs.
    std::lock_guard<std::mutex> l(m_mutex);
    return m_trabalhos;
}

bool SpoolerFalso::EsperarTrabalhos(int n, int ms) const {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        {
            // The inner block releases the lock before the sleep; otherwise Responder could hardly
            // get in to finish the jobs being waited for.
            std::lock_guard<std::mutex> l(m_mutex);
            int prontos = 0;
            for (const Trabalho& j : m_trabalhos) prontos += (j.concluido || j.cancelado) ? 1 : 0;
            if (prontos >= n) return true;
        }
        ::usleep(5000);
    }
    return false;
}

void SpoolerFalso::Rodar() {
    while (!m_parar) {
        pollfd p{m_escuta, POLLIN, 0};
        // The 20 ms limit lets the loop see m_parar; a bare accept would block until somebody
        // connected.
        if (::poll(&p, 1, 20) <= 0) continue;
        const int c = ::accept4(m_escuta, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0) continue;
        m_clientes.append(new std::thread([this, c] {
            Atender(c);
            ::close(c);
        }));
    }
}

void SpoolerFalso::Atender(int c) {
    // buf outlives a single request: a client may keep the connection open, and bytes read past
    // one body are the start of the next request.
    QByteArray buf;
    while (!m_parar) {
        if (!LerAte(c, buf, "\r\n\r\n", m_parar)) return;
        const qsizetype fimCabecalho = buf.indexOf("\r\n\r\n");
        const QByteArray cabecalho = buf.left(fimCabecalho);
        buf.remove(0, fimCabecalho + 4);
        // Splitting at the line feed leaves a carriage return on the lines, which trimmed()
        // removes. From "POST /printers/Caixa HTTP/1.1" the second word becomes the resource.
        const QList<QByteArray> linhas = cabecalho.split('\n');
        const QList<QByteArray> primeira = linhas.value(0).trimmed().split(' ');
        const QString recurso = QString::fromLatin1(primeira.value(1));
        qsizetype tamanho = -1;
        bool pedacos = false, continuar = false;
        for (const QByteArray& l : linhas.mid(1)) {
            const QByteArray b = l.trimmed().toLower();
            if (b.startsWith("content-length:")) tamanho = b.mid(15).trimmed().toLongLong();
            if (b.startsWith("transfer-encoding:") && b.contains("chunked")) pedacos = true;
            if (b.startsWith("expect:") && b.contains("100-continue")) continuar = true;
        }
        // A client that sent Expect may hold its body back until this arrives, so it must go out
        // before the body is read.
        if (continuar) Enviar(c, "HTTP/1.1 100 Continue\r\n\r\n");
        QByteArray corpo;
        if (pedacos) {
            for (;;) {
                if (!LerAte(c, buf, "\r\n", m_parar)) return;
                const qsizetype fim = buf.indexOf("\r\n");
                // Chunk sizes are hexadecimal: "1A" means 26 data bytes, and 28 are read because a
                // CR LF follows them. The last chunk has size 0, and its closing CR LF is consumed
                // before the loop ends.
                const qsizetype n = buf.left(fim).trimmed().toLongLong(nullptr, 16);
                buf.remove(0, fim + 2);
                if (!LerBytes(c, buf, n + 2, m_parar)) return;
                corpo += buf.left(n);
                buf.remove(0, n + 2);
                if (n == 0) break;
            }
        } else if (tamanho > 0) {
            if (!LerBytes(c, buf, tamanho, m_parar)) return;
            corpo = buf.left(tamanho);
            buf.remove(0, tamanho);
        }
        const QByteArray resposta = Responder(corpo, recurso);
        // The HTTP status is 200 even when the operation failed; IPP carries its own status inside
        // the body.
        Enviar(c, "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: " +
                      QByteArray::number(resposta.size()) + "\r\n\r\n" + resposta);
    }
}

QByteArray SpoolerFalso::Responder(const QByteArray& ipp, const QString& recurso) {
    const Pedido p = LerIpp(ipp);
    int status = 0;
    QByteArray grupos;
    const auto filaDe = [&]() {
        QString uri = QString::fromUtf8(p.atributos.value("printer-uri"));
        if (uri.isEmpty()) uri = recurso;
        const qsizetype i = uri.lastIndexOf(QLatin1String("/printers/"));
        return i < 0 ? QString() : QUrl::fromPercentEncoding(uri.mid(i + 10).toUtf8());
    };
    // Held for the whole switch, so numbering a job and appending it are one step. The mutex is
    // not recursive: no case may call Trabalhos or Enfileira.
    std::lock_guard<std::mutex> l(m_mutex);
    switch (p.operacao) {
    case 0x4002:  // CUPS-Get-Printers
        // Each queue opens its own printer group (0x04), which is how the client tells where one
        // printer ends and the next begins.
        for (const QString& f : m_filas) grupos += QByteArray(1, 0x04) + Atributo(0x42, "printer-name", f.toUtf8());
        break;
    case 0x4001:  // CUPS-Get-Default
        // 0x0406 is IPP's "not found" status.
        if (m_padrao.isEmpty()) status = 0x0406;
        else grupos += QByteArray(1, 0x04) + Atributo(0x42, "printer-name", m_padrao.toUtf8());
        break;
    case 0x0005: {  // Create-Job
        const QString fila = filaDe();
        if (!m_filas.contains(fila)) {
            status = 0x0406;
            break;
        }
        Trabalho t;
        // The id is the position plus one, and the cases below find a job at index id - 1. This
        // holds because jobs are appended and not removed, even when cancelled.
        t.id = int(m_trabalhos.size()) + 1;
        t.fila = fila;
        const QByteArray copias = p.atributos.value("copies");
        // IPP integers are four big-endian bytes: 00 00 00 03 is 3. Without the attribute the job
        // keeps its default of one copy.
        if (copias.size() == 4)
            t.copias = int(uchar(copias[0]) << 24 | uchar(copias[1]) << 16 | uchar(copias[2]) << 8 | uchar(copias[3]));
        m_trabalhos.append(t);
        grupos += QByteArray(1, 0x02) + Atributo(0x21, "job-id", BE32(t.id)) + Atributo(0x23, "job-state", BE32(3));
        break;
    }
    case 0x0006: {  // Send-Document
        const QByteArray id = p.atributos.value("job-id");
        const int n = id.size() == 4 ? int(uchar(id[0]) << 24 | uchar(id[1]) << 16 | uchar(id[2]) << 8 | uchar(id[3])) : 0;
        // A missing or wrongly sized job-id was turned into 0, so this range check refuses it too.
        if (n < 1 || n > m_trabalhos.size()) {
            status = 0x0406;
            break;
        }
        Trabalho& t = m_trabalhos[n - 1];
        // A job may send several documents; their bytes are joined in order of arrival, and the
        // job counts as done once last-document is the single byte 1 (true).
        t.dados += p.documento;
        t.formato = QString::fromUtf8(p.atributos.value("document-format"));
        if (p.atributos.value("last-document") == QByteArray(1, 1)) t.concluido = true;
        break;
    }
    case 0x000A: {  // Get-Jobs: the queue's jobs still waiting
        const QString fila = filaDe();
        for (const Trabalho& t : m_trabalhos)
            if (t.fila == fila && !t.concluido && !t.cancelado)
                grupos += QByteArray(1, 0x02) + Atributo(0x21, "job-id", BE32(t.id)) + Atributo(0x23, "job-state", BE32(3));
        break;
    }
    case 0x0008: {  // Cancel-Job
        const QByteArray id = p.atributos.value("job-id");
        const int n = id.size() == 4 ? int(uchar(id[0]) << 24 | uchar(id[1]) << 16 | uchar(id[2]) << 8 | uchar(id[3])) : 0;
        if (n >= 1 && n <= m_trabalhos.size()) m_trabalhos[n - 1].cancelado = true;
        break;
    }
    default: break;
    }
    // Version 2.0, the status and the client's own request id, by which it matches the reply. IPP
    // wants charset and language first in the operation group, so they precede the collected
    // groups.
    QByteArray r = QByteArray("\x02\x00", 2) + BE16(status) + BE32(p.id);
    r += QByteArray(1, 0x01) + Atributo(0x47, "attributes-charset", "utf-8") +
         Atributo(0x48, "attributes-natural-language", "en");
    r += grupos;
    r += QByteArray(1, 0x03);
    return r;
}

// The job starts neither done nor cancelled, so Get-Jobs lists it and EsperarTrabalhos does not
// count it until a client cancels or completes it. The queue name is not checked against m_filas.
int SpoolerFalso::Enfileira(const QString& fila, const QByteArray& dados) {
    std::lock_guard<std::mutex> l(m_mutex);
    Trabalho t;
    t.id = int(m_trabalhos.size()) + 1;
    t.fila = fila;
    t.dados = dados;
    m_trabalhos.append(t);
    return t.id;
}

}  // namespace zunfo::test
