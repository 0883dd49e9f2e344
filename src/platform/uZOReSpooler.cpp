/*
 * Talks IPP to the print spooler through libcups: it lists queues, sends one document per job and
 * cancels pending jobs. Conectar opens the connections, using the host and port that
 * DefinirServidor keeps in one mutex-guarded record. AbrirTrabalho returns a Trabalho whose
 * constructor creates the job and leaves a document request open; Escrever streams bytes into it
 * and Fechar reads the spooler's verdict. IPP statuses up to IPP_STATUS_OK_CONFLICTING count as
 * success. Failed jobs raise ECanalPorta, while the name lists just come back empty.
 */
#include "platform/uZOReSpooler.h"

#include <QMutex>

#include <cups/cups.h>

namespace zunfo::Spooler {
namespace {

using platform::ECanalPorta;

const QString kVerifique = QStringLiteral(". Verifique se a impressora está ligada e o cabo de rede ou usb");

// Host and port change together under the mutex, so a connection never mixes an old host with a
// new port.
struct Servidor {
    QMutex mutex;
    QString host;
    int porta = 0;
};

Servidor& servidor() {
    static Servidor s;
    return s;
}

// Closes the connection on every way out, also when Trabalho's constructor throws after filling
// it. A null h means Conectar failed.
struct Http {
    http_t* h = nullptr;
    ~Http() {
        if (h) httpClose(h);
    }
};

// Opens a connection to the spooler; nullptr when it does not answer within the time.
http_t* Conectar(int timeOutMs) {
    QByteArray host;
    int porta;
    {
        // Copied under the lock, which is released before connecting, so a slow spooler does not
        // hold up DefinirServidor.
        Servidor& s = servidor();
        QMutexLocker l(&s.mutex);
        host = s.host.toUtf8();
        porta = s.porta;
    }
    // The port is replaced along with the host, so a port configured with an empty host has no
    // effect.
    if (host.isEmpty()) {
        host = cupsServer();
        porta = ippPort();
    }
    http_t* h = httpConnect2(host.constData(), porta, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1,
                             qMax(1, timeOutMs), nullptr);
    // The same limit then applies to later traffic on the connection, in seconds: 2000 ms becomes
    // 2.0. qMax keeps zero and negative times away from libcups.
    if (h) httpSetTimeout(h, qMax(1, timeOutMs) / 1000.0, nullptr, nullptr);
    return h;
}

// Asks for the printer-name attribute alone and collects one name per queue. No connection, no
// reply and an error status all give an empty list, so callers cannot tell them from a spooler
// without queues.
QStringList Nomes(ipp_op_t operacao) {
    Http http{Conectar(2000)};
    if (!http.h) return {};
    ipp_t* pedido = ippNewRequest(operacao);
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
    // cupsDoRequest frees the request itself. Only the reply is left to delete, and its strings
    // must be copied before that.
    ipp_t* resposta = cupsDoRequest(http.h, pedido, "/");
    QStringList r;
    if (!resposta) return r;
    if (ippGetStatusCode(resposta) <= IPP_STATUS_OK_CONFLICTING) {
        for (ipp_attribute_t* a = ippFindAttribute(resposta, "printer-name", IPP_TAG_NAME); a;
             a = ippFindNextAttribute(resposta, "printer-name", IPP_TAG_NAME))
            r << QString::fromUtf8(ippGetString(a, 0, nullptr));
    }
    ippDelete(resposta);
    return r;
}

// The queue's address in requests; the spooler takes its own host name for it.
QByteArray UriDaFila(const QByteArray& fila) {
    // The name is escaped on assembly, so a space becomes %20. The returned array is a copy of the
    // local buffer.
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     fila.constData());
    return QByteArray(uri);
}

// One job with one open document request. m_id above 0 means the spooler knows the job, and
// m_fechado that it needs no cancelling any more; the destructor cancels only when the first holds
// without the second.
class Trabalho : public platform::ICanalPorta {
public:
    Trabalho(const QString& fila, const QString& titulo, int timeOutMs, const QByteArray& formato, int copias)
        : m_fila(fila), m_tempo(timeOutMs) {
        m_http.h = Conectar(timeOutMs);
        if (!m_http.h)
            throw ECanalPorta(QStringLiteral("Erro ao conectar no spooler de impressão para %1").arg(fila) + kVerifique);
        m_nome = fila.toUtf8();
        m_uri = UriDaFila(m_nome);
        m_recurso = "/printers/" + m_nome;

        ipp_t* pedido = ippNewRequest(IPP_OP_CREATE_JOB);
        ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, m_uri.constData());
        ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, titulo.toUtf8().constData());
        if (copias > 1) ippAddInteger(pedido, IPP_TAG_JOB, IPP_TAG_INTEGER, "copies", copias);
        ipp_t* resposta = cupsDoRequest(m_http.h, pedido, m_recurso.constData());
        if (ipp_attribute_t* id = resposta ? ippFindAttribute(resposta, "job-id", IPP_TAG_INTEGER) : nullptr)
            m_id = ippGetInteger(id, 0);
        ippDelete(resposta);
        // The job needs both an id and a success status. The destructor does not run when a
        // constructor throws, so Falha does the cancelling itself if an id was given.
        if (m_id <= 0 || cupsLastError() > IPP_STATUS_OK_CONFLICTING) Falha(cupsLastError());

        pedido = ippNewRequest(IPP_OP_SEND_DOCUMENT);
        ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, m_uri.constData());
        ippAddInteger(pedido, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", m_id);
        ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_NAME, "document-name", nullptr, "ZUNFO");
        ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr,
                     formato.isEmpty() ? CUPS_FORMAT_RAW : formato.constData());
        ippAddBoolean(pedido, IPP_TAG_OPERATION, "last-document", 1);
        // The document's size is not known yet, hence the variable length; HTTP_STATUS_CONTINUE
        // means the spooler is waiting for the bytes. Unlike cupsDoRequest, this call leaves the
        // request for the caller to delete.
        const http_status_t h = cupsSendRequest(m_http.h, pedido, m_recurso.constData(), CUPS_LENGTH_VARIABLE);
        ippDelete(pedido);
        if (h != HTTP_STATUS_CONTINUE) Falha(cupsLastError());
    }
    ~Trabalho() override {
        if (m_id > 0 && !m_fechado) Cancelar();
    }
    void Escrever(const QByteArray& dados, int) override {
        if (cupsWriteRequestData(m_http.h, dados.constData(), size_t(dados.size())) != HTTP_STATUS_CONTINUE)
            Falha(cupsLastError());
    }
    // A job on the spooler has no way back from the printer, so a read returns empty at once
    // instead of waiting.
    QByteArray Ler(int, int) override { return {}; }
    void Fechar() override {
        if (m_fechado) return;
        // Set before the reply is read: whatever the verdict, a second call returns at once, and
        // neither Falha nor the destructor cancels a job whose document has ended.
        m_fechado = true;
        ippDelete(cupsGetResponse(m_http.h, m_recurso.constData()));
        const ipp_status_t s = cupsLastError();
        if (s > IPP_STATUS_OK_CONFLICTING) Falha(s);
    }

private:
    // On a connection of its own: this one may be in the middle of the document.
    void Cancelar() {
        Http outra{Conectar(m_tempo)};
        // Gives up quietly, since this also runs from the destructor, which must not throw.
        if (!outra.h) return;
        ipp_t* pedido = ippNewRequest(IPP_OP_CANCEL_JOB);
        ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, m_uri.constData());
        ippAddInteger(pedido, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", m_id);
        ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        ippDelete(cupsDoRequest(outra.h, pedido, m_recurso.constData()));
    }

    [[noreturn]] void Falha(ipp_status_t status) {
        // Read first, because Cancelar sends a request of its own, which would replace libcups'
        // last error text.
        const QString texto = QString::fromUtf8(cupsLastErrorString());
        if (m_id > 0 && !m_fechado) Cancelar();
        // Keeps the destructor from cancelling a second time.
        m_fechado = true;
        if (status == IPP_STATUS_ERROR_NOT_FOUND)
            throw ECanalPorta(QStringLiteral("Erro, dispositivo %1 não encontrado").arg(m_fila));
        throw ECanalPorta(QStringLiteral("Erro ao imprimir em %1: %2").arg(m_fila, texto) + kVerifique);
    }

    QString m_fila;
    int m_tempo;
    QByteArray m_nome, m_uri, m_recurso;
    Http m_http;
    int m_id = 0;
    bool m_fechado = false;
};

}  // namespace

void DefinirServidor(const QString& host, int porta) {
    Servidor& s = servidor();
    QMutexLocker l(&s.mutex);
    s.host = host;
    s.porta = porta;
}

QStringList Impressoras() { return Nomes(IPP_OP_CUPS_GET_PRINTERS); }

QString Padrao() {
    const QStringList n = Nomes(IPP_OP_CUPS_GET_DEFAULT);
    return n.isEmpty() ? QString() : n.first();
}

// Turns a typed name into the spooler's own spelling: " cozinha " finds "COZINHA". An empty name
// returns before the spooler is asked.
QString Achar(const QString& nome) {
    const QString n = nome.trimmed();
    if (n.isEmpty()) return {};
    for (const QString& i : Impressoras())
        if (i.compare(n, Qt::CaseInsensitive) == 0) return i;
    return {};
}

std::unique_ptr<platform::ICanalPorta> AbrirTrabalho(const QString& fila, const QString& titulo, int timeOutMs,
                                                     const QByteArray& formato, int copias) {
    return std::make_unique<Trabalho>(fila, titulo, timeOutMs, formato, copias);
}

int CancelarTrabalhos() {
    Http http{Conectar(5000)};
    if (!http.h) throw ECanalPorta(QStringLiteral("O spooler de impressão não respondeu."));
    int cancelados = 0;
    for (const QString& fila : Impressoras()) {
        const QByteArray nome = fila.toUtf8();
        const QByteArray uri = UriDaFila(nome);
        const QByteArray recurso = "/printers/" + nome;
        ipp_t* pedido = ippNewRequest(IPP_OP_GET_JOBS);
        ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
        ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "not-completed");
        ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-id");
        ipp_t* resposta = cupsDoRequest(http.h, pedido, recurso.constData());
        if (!resposta || ippGetStatusCode(resposta) > IPP_STATUS_OK_CONFLICTING) {
            const QString texto = QString::fromUtf8(cupsLastErrorString());
            ippDelete(resposta);
            throw ECanalPorta(QStringLiteral("Erro ao ler a fila %1: %2").arg(fila, texto));
        }
        // The ids are copied out so the reply can be freed before the same connection carries the
        // cancel requests.
        QList<int> ids;
        for (ipp_attribute_t* a = ippFindAttribute(resposta, "job-id", IPP_TAG_INTEGER); a;
             a = ippFindNextAttribute(resposta, "job-id", IPP_TAG_INTEGER))
            ids << ippGetInteger(a, 0);
        ippDelete(resposta);
        for (const int id : ids) {
            ipp_t* cancela = ippNewRequest(IPP_OP_CANCEL_JOB);
            ippAddString(cancela, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
            ippAddInteger(cancela, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
            ippAddString(cancela, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
            ippDelete(cupsDoRequest(http.h, cancela, recurso.constData()));
            const ipp_status_t st = cupsLastError();
            // a job that ended meanwhile is no longer there to cancel
            if (st > IPP_STATUS_OK_CONFLICTING && st != IPP_STATUS_ERROR_NOT_POSSIBLE && st != IPP_STATUS_ERROR_NOT_FOUND)
                throw ECanalPorta(QStringLiteral("Erro ao cancelar o trabalho %1 de %2: %3")
                                      .arg(id)
                                      .arg(fila, QString::fromUtf8(cupsLastErrorString())));
            // Jobs that ended in the meantime are counted too, as they pass the test above.
            ++cancelados;
        }
    }
    return cancelados;
}

}  // namespace zunfo::Spooler
