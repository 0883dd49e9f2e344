/*
 * Runs a TCP server for micro-terminals: it accepts connections, turns received bytes into key,
 * weight and online events, and writes screen commands back. Ativa opens the listeners,
 * novaConexao filters each peer and keeps one connection per IP, and recebe passes the bytes
 * through that connection's own codec to trata. Handlers are not called directly; enfileira runs
 * them one after another, since a handler may close connections or restart the server. For that
 * reason delayed work looks a connection up again by IP instead of holding its pointer. m_trava
 * guards only the connection map.
 */
#include "sales/uZOReMTer.h"

#include "platform/uBalancaSerial.h"
#include "sales/uProtocoloMicroTerminal.h"

#include <QElapsedTimer>
#include <QNetworkInterface>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <vector>

namespace zunfo::vendas {

using platform::TBalancaSerial;
using platform::TModeloBalanca;

namespace {
constexpr int kEsperaPendente = 40;  // ms an Esc alone waits for the rest of a sequence
}  // namespace

// State of one terminal, owned through the raw pointer in m_conexoes and freed by descarta. The
// codec belongs to the connection because it keeps the bytes of an unfinished message between
// reads.
struct TServidorMicroTerminal::TConexao {
    QString IP;
    // Becomes null by itself if the socket is destroyed first, hence the null tests before use.
    QPointer<QTcpSocket> Socket;
    std::unique_ptr<ICodecMicroTerminal> Codec;
    // True from the sending of a probe until the online answer arrives; the elapsed time in Sonda
    // is read only while it is set.
    bool SondaPendente = false;
    QElapsedTimer Sonda;
    // Model of the last weight request, needed to decode the answer, which arrives later as a
    // separate event.
    int ModeloBalanca = 0;
    // Created by the first weight request and reused by later ones; it has no parent, so the
    // connection must free it.
    QTimer* EsperaPeso = nullptr;
};

namespace {

// An IPv4 address that arrives in IPv6-mapped form is written as plain IPv4, so one terminal gets
// the same map key either way.
QString enderecoDe(const QHostAddress& a) {
    bool ok = false;
    const quint32 v4 = a.toIPv4Address(&ok);
    return ok ? QHostAddress(v4).toString() : a.toString();
}

QString descricaoErro(QAbstractSocket::SocketError e, const QString& original) {
    switch (e) {
    case QAbstractSocket::RemoteHostClosedError: return QStringLiteral("Conexão encerrada pelo terminal");
    case QAbstractSocket::SocketTimeoutError: return QStringLiteral("Tempo de resposta esgotado");
    case QAbstractSocket::NetworkError: return QStringLiteral("Falha na rede");
    default: return QStringLiteral("Falha na conexão (") + original + QLatin1Char(')');
    }
}

}  // namespace

TServidorMicroTerminal::TServidorMicroTerminal(QObject* parent) : QObject(parent) {}

// The handlers are emptied before the teardown, so nothing it sets off can call out of a server
// that is half destroyed.
TServidorMicroTerminal::~TServidorMicroTerminal() {
    OnConecta = nullptr;
    OnDesconecta = nullptr;
    OnRecebeDados = nullptr;
    OnRecebePeso = nullptr;
    OnRecebeOnLine = nullptr;
    OnRecusa = nullptr;
    Desativa();
}

bool TServidorMicroTerminal::IsEnderecoPrivado(const QHostAddress& aEndereco) {
    bool ok = false;
    const quint32 v4 = aEndereco.toIPv4Address(&ok);
    // Without an IPv4 form, only loopback, unique local and link-local IPv6 addresses count as
    // private.
    if (!ok) return aEndereco.isLoopback() || aEndereco.isInSubnet(QHostAddress(QStringLiteral("fc00::")), 7) ||
                    aEndereco.isInSubnet(QHostAddress(QStringLiteral("fe80::")), 10);
    // Compares only the network bits. For 12 bits both sides are shifted right by 20, so the base
    // 0xAC100000 becomes 0xAC1 and the address has to give the same.
    const auto rede = [v4](quint32 base, int bits) { return (v4 >> (32 - bits)) == (base >> (32 - bits)); };
    return rede(0x7F000000u, 8) || rede(0x0A000000u, 8) || rede(0xAC100000u, 12) || rede(0xC0A80000u, 16) ||
           rede(0xA9FE0000u, 16);
}

// Entries may be single addresses or subnets with a slash. A list with at least one non-blank
// entry decides alone; otherwise the networks of this machine's own interfaces apply.
bool TServidorMicroTerminal::IsEnderecoPermitido(const QHostAddress& aEndereco, const QStringList& aPermitidos) {
    bool ok = false;
    const quint32 v4 = aEndereco.toIPv4Address(&ok);
    // Reduced to IPv4 where possible, so a mapped IPv6 peer still matches IPv4 subnets.
    const QHostAddress a = ok ? QHostAddress(v4) : aEndereco;
    bool algum = false;
    for (const QString& item : aPermitidos) {
        const QString t = item.trimmed();
        if (t.isEmpty()) continue;
        algum = true;
        if (t.contains(QLatin1Char('/'))) {
            const QPair<QHostAddress, int> rede = QHostAddress::parseSubnet(t);
            // parseSubnet reports a text it cannot read with a negative prefix length, and such an
            // entry matches nobody.
            if (rede.second >= 0 && a.isInSubnet(rede)) return true;
        } else if (QHostAddress(t).isEqual(a, QHostAddress::TolerantConversion)) {
            return true;
        }
    }
    // An unreadable entry also counts as a list, so a typing error refuses peers instead of
    // opening the default networks.
    if (algum) return false;
    // No list: the station's own private networks (the loopback one included).
    if (a.isLoopback()) return true;
    // The prefix length is negative when the system does not know it. Public interface addresses
    // are skipped, so their neighbours are not let in by default.
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces())
        for (const QNetworkAddressEntry& e : i.addressEntries())
            if (e.prefixLength() >= 0 && IsEnderecoPrivado(e.ip()) && a.isInSubnet(e.ip(), e.prefixLength())) return true;
    return false;
}

namespace {

// The addresses to listen on when the settings name none (see the header).
QList<QHostAddress> enderecosPadrao(const QStringList& permitidos) {
    // With a list of permitted peers the server listens on all IPv4 interfaces and leaves the
    // selection to novaConexao.
    for (const QString& p : permitidos)
        if (!p.trimmed().isEmpty()) return {QHostAddress(QHostAddress::AnyIPv4)};
    QList<QHostAddress> r{QHostAddress(QHostAddress::LocalHost)};
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        // Interfaces that are down cannot be listened on, and loopback is already the first entry.
        if (!(i.flags() & QNetworkInterface::IsUp) || (i.flags() & QNetworkInterface::IsLoopBack)) continue;
        for (const QNetworkAddressEntry& e : i.addressEntries())
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol && TServidorMicroTerminal::IsEnderecoPrivado(e.ip()) &&
                !r.contains(e.ip()))
                r.append(e.ip());
    }
    return r;
}

}  // namespace

// Starts from a stopped server, so calling it again applies a new configuration and drops the
// current terminals. On failure it returns false with the reason in m_erro and nothing listening.
bool TServidorMicroTerminal::Ativa(const TConfigServidorMicroTerminal& aConfig) {
    Desativa();
    m_config = aConfig;
    m_erro.clear();
    m_maiorRetido = 0;
    // This codec belongs to no terminal; it formats the refusal text for peers that never get a
    // connection of their own. Creating it here also rejects an unsupported protocol before a port
    // is opened.
    m_modelo = CriaCodecMicroTerminal(aConfig.Protocolo, aConfig.Terminador, aConfig.FimBalanca);
    if (!m_modelo) {
        m_erro = QStringLiteral("Protocolo %1 sem suporte").arg(aConfig.Protocolo);
        return false;
    }
    QList<QHostAddress> enderecos;
    if (aConfig.Endereco.trimmed().isEmpty()) {
        enderecos = enderecosPadrao(aConfig.Permitidos);
    } else {
        QHostAddress endereco;
        if (!endereco.setAddress(aConfig.Endereco.trimmed())) {
            m_erro = QStringLiteral("Endereço inválido: ") + aConfig.Endereco;
            return false;
        }
        enderecos = {endereco};
    }
    // Checked before the cast to 16 bits, which would turn 65537 into port 1 without notice.
    if (aConfig.Porta < 0 || aConfig.Porta > 65535) {
        m_erro = QStringLiteral("Porta inválida: %1").arg(aConfig.Porta);
        return false;
    }
    quint16 porta = static_cast<quint16>(aConfig.Porta);
    for (const QHostAddress& endereco : std::as_const(enderecos)) {
        auto* s = new QTcpServer(this);
        if (!s->listen(endereco, porta)) {
            // The text is taken before the listener is deleted. One address that fails undoes the
            // ones already opened, and Desativa leaves m_erro as it is.
            m_erro = s->errorString() + QStringLiteral(" (") + endereco.toString() + QLatin1Char(')');
            delete s;
            Desativa();
            return false;
        }
        // If the first listener asked for 0 and got 50000, the next address is opened on 50000
        // too, so PortaEscutando holds for all of them.
        porta = s->serverPort();  // port 0: the others take the one the first was given
        m_servidores.append(s);
        connect(s, &QTcpServer::newConnection, this, [this, s] { novaConexao(s); });
    }
    if (aConfig.IntervaloVerificaConexao > 0) {
        m_verificacao = new QTimer(this);
        // The setting is in seconds and QTimer takes milliseconds: 30 becomes 30000. Zero or less
        // creates no timer, so there are no periodic probes.
        m_verificacao->setInterval(aConfig.IntervaloVerificaConexao * 1000);
        connect(m_verificacao, &QTimer::timeout, this, [this] { verificaConexoes(); });
        m_verificacao->start();
    }
    return true;
}

// Stops the timer and the listeners before the connections, so no new terminal comes in meanwhile.
// It queues no disconnect events, and can be called on a stopped server.
void TServidorMicroTerminal::Desativa() {
    delete m_verificacao;
    m_verificacao = nullptr;
    for (QTcpServer* s : std::as_const(m_servidores)) {
        s->close();
        delete s;
    }
    m_servidores.clear();
    QHash<QString, TConexao*> todas;
    {
        QMutexLocker l(&m_trava);
        // The map is emptied under the lock and the connections are freed after its release, so a
        // lookup finds either a listed connection or none.
        todas.swap(m_conexoes);
    }
    for (TConexao* c : std::as_const(todas)) descarta(c, true);
}

// Frees a connection already out of the list, without events; its socket goes at the next turn
// of the event loop, since one of its own signals may be running.
void TServidorMicroTerminal::descarta(TConexao* c, bool aborta) {
    if (c->Socket) {
        // Has to come before abort, which emits disconnected; the slots connected to this server
        // hold c, which is freed below.
        c->Socket->disconnect(this);
        if (aborta) c->Socket->abort();
        c->Socket->deleteLater();
    }
    delete c->EsperaPeso;
    delete c;
}

bool TServidorMicroTerminal::Ativo() const { return !m_servidores.isEmpty() && m_servidores.first()->isListening(); }

quint16 TServidorMicroTerminal::PortaEscutando() const {
    return m_servidores.isEmpty() ? 0 : m_servidores.first()->serverPort();
}

QList<QHostAddress> TServidorMicroTerminal::EnderecosEscutando() const {
    QList<QHostAddress> r;
    for (const QTcpServer* s : m_servidores) r.append(s->serverAddress());
    return r;
}

// Returns a copy taken under the lock, so the caller can keep it while terminals come and go.
QList<TConexaoMicroTerminal> TServidorMicroTerminal::Conexoes() const {
    QMutexLocker l(&m_trava);
    QList<TConexaoMicroTerminal> r;
    for (const TConexao* c : m_conexoes)
        r.append({c->Socket && c->Socket->state() == QAbstractSocket::ConnectedState, c->IP});
    // In address order, the way a technician looks for one.
    std::sort(r.begin(), r.end(), [](const TConexaoMicroTerminal& a, const TConexaoMicroTerminal& b) {
        // Compares numbers, not text: an address ending in 9 comes before one ending in 10.
        return QHostAddress(a.IP).toIPv4Address() < QHostAddress(b.IP).toIPv4Address();
    });
    return r;
}

TServidorMicroTerminal::TConexao* TServidorMicroTerminal::conexao(const QString& ip) const {
    QMutexLocker l(&m_trava);
    return m_conexoes.value(ip, nullptr);
}

bool TServidorMicroTerminal::IsConectado(const QString& aIP) const {
    const TConexao* c = conexao(aIP);
    return c && c->Socket && c->Socket->state() == QAbstractSocket::ConnectedState;
}

// One signal may stand for several waiting peers, so it loops until none is left. The listener is
// looked up again each round, because a handler run in the loop may have stopped the server and
// deleted it.
void TServidorMicroTerminal::novaConexao(QTcpServer* servidor) {
    while (m_servidores.contains(servidor) && servidor->hasPendingConnections()) {
        QTcpSocket* s = servidor->nextPendingConnection();
        // Sockets outlive a stopped listener until their own deleteLater runs.
        s->setParent(nullptr);
        const QString ip = enderecoDe(s->peerAddress());
        if (!IsEnderecoPermitido(s->peerAddress(), m_config.Permitidos)) {
            // Goes out through the shared codec, then flush and disconnectFromHost give the text a
            // chance to leave before the socket closes.
            s->write(m_modelo->Limpa() + m_modelo->Texto(QByteArrayLiteral("NAO CONECTADO AO ZUNFO")));
            s->flush();
            s->disconnectFromHost();
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            // The socket may already have closed before the connect above, and then the signal
            // would not come again to delete it.
            if (s->state() == QAbstractSocket::UnconnectedState) s->deleteLater();
            enfileira([this, ip] {
                if (OnRecusa) OnRecusa(ip);
            });
            continue;
        }
        // What the peer sends beyond this waits in the system's socket, not in our memory.
        s->setReadBufferSize(kLimiteLeitura);
        auto* c = new TConexao;
        c->IP = ip;
        c->Socket = s;
        c->Codec = CriaCodecMicroTerminal(m_config.Protocolo, m_config.Terminador, m_config.FimBalanca);
        TConexao* antiga = nullptr;
        {
            // The swap is one step under the lock, so a lookup by IP sees either the old
            // connection or the new one, never a gap.
            QMutexLocker l(&m_trava);
            antiga = m_conexoes.value(ip, nullptr);
            m_conexoes.insert(ip, c);
        }
        // The terminal came back before its old connection ended: the new one replaces it.
        if (antiga) descarta(antiga, true);
        connect(s, &QTcpSocket::readyRead, this, [this, c] { recebe(c); });
        connect(s, &QTcpSocket::disconnected, this, [this, c] {
            caiu(c, c->Socket ? static_cast<int>(c->Socket->error()) : 0,
                 c->Socket ? descricaoErro(c->Socket->error(), c->Socket->errorString()) : QString());
        });
        // Announced only after the connection is in the map and its signals are connected, so the
        // handler can already write to this terminal.
        enfileira([this, ip] {
            if (OnConecta) OnConecta(ip);
        });
    }
}

// Single exit for a connection that ends by itself, by time-out or by an oversized message: out of
// the map, freed, then announced.
void TServidorMicroTerminal::caiu(TConexao* c, int erro, const QString& desc) {
    {
        QMutexLocker l(&m_trava);
        // Compares the pointer and not just the IP, so the end of a replaced connection cannot
        // remove its successor.
        if (m_conexoes.value(c->IP) != c) return;
        m_conexoes.remove(c->IP);
    }
    // Copied first, because descarta frees c and the event still needs the address.
    const QString ip = c->IP;
    descarta(c, false);
    enfileira([this, ip, erro, desc] {
        if (OnDesconecta) OnDesconecta(ip, erro, desc);
    });
}

void TServidorMicroTerminal::recebe(TConexao* c) {
    if (!c->Socket) return;
    // Never more than kLimiteLeitura: the socket holds no more than that.
    const QByteArray bytes = c->Socket->readAll();
    const QList<TEventoRecebido> eventos = c->Codec->Recebe(bytes);
    // Largest number of bytes a codec has held back since Ativa, over all connections.
    m_maiorRetido = qMax(m_maiorRetido, c->Codec->Retidos());
    if (c->Codec->Excedeu()) {
        // A message no terminal sends: the peer goes, what it sent with it too.
        QTcpSocket* s = c->Socket;
        // The signals are cut first so that abort does not report the same end twice. s is kept
        // apart because caiu frees c, while the socket itself is only scheduled for deletion and
        // can still be aborted.
        s->disconnect(this);
        caiu(c, static_cast<int>(QAbstractSocket::DatagramTooLargeError),
             QStringLiteral("Mensagem acima de %1 bytes").arg(kLimiteMensagem));
        s->abort();
        return;
    }
    trata(c, eventos);
}

// Works in two steps: the connection's state is updated while c is known to be valid, and the
// handler calls are collected and queued afterwards. The collected functions carry the IP and
// never c.
void TServidorMicroTerminal::trata(TConexao* c, const QList<TEventoRecebido>& recebidos) {
    const QString ip = c->IP;
    if (c->Codec->Pendente()) {
        // An Esc alone: a key, unless the rest of a sequence follows at once.
        QTimer::singleShot(kEsperaPendente, c->Socket, [this, ip] {
            // The timer ends with its socket. If more bytes completed the sequence in the
            // meantime, Pendente is false and nothing is sent twice.
            if (TConexao* atual = conexao(ip); atual && atual->Codec->Pendente()) trata(atual, atual->Codec->Descarrega());
        });
    }
    // Everything that touches the connection first: a handler may close it (a restart).
    std::vector<std::function<void()>> eventos;
    for (const TEventoRecebido& e : recebidos) {
        switch (e.Tipo) {
        case TEventoRecebido::TTipo::Tecla:
            eventos.push_back([this, ip, dados = e.Dados] {
                QByteArray recebido = dados;
                // Starts from the configured echo and is read only after the handler has run, so a
                // handler taking it by reference can change it for this key.
                TModoEco eco = m_config.Eco;
                if (OnRecebeDados) OnRecebeDados(ip, recebido, eco);
                const char k = dados.isEmpty() ? 0 : dados[0];
                // Only digits, comma and point are echoed. A 7 comes back as 7, or as * in
                // password mode; control keys draw nothing.
                const bool imprimivel = (k >= '0' && k <= '9') || k == ',' || k == '.';
                if (!imprimivel || eco == TModoEco::mdeNone) return;
                // Looked up again because the handler may have closed or replaced the connection.
                if (TConexao* atual = conexao(ip))
                    envia(ip, atual->Codec->Texto(eco == TModoEco::mdePassword ? QByteArray("*") : dados));
            });
            break;
        case TEventoRecebido::TTipo::Serial: {
            // The answer has arrived, so the time-out must not report a second weight.
            if (c->EsperaPeso) c->EsperaPeso->stop();
            const std::optional<double> peso =
                TBalancaSerial::DecodificaResposta(static_cast<TModeloBalanca>(c->ModeloBalanca), e.Dados);
            // An answer that cannot be decoded reports ErroComunicacao, which keeps it apart from
            // the PesoZero of no answer at all.
            const double v = peso.value_or(TBalancaSerial::ErroComunicacao);
            eventos.push_back([this, ip, v] {
                if (OnRecebePeso) OnRecebePeso(ip, v);
            });
            break;
        }
        case TEventoRecebido::TTipo::OnLine:
            // Cleared at once and not in the queued event, so a slow handler cannot make a
            // terminal that answered look silent.
            c->SondaPendente = false;
            eventos.push_back([this, ip, r = e.Dados] {
                if (OnRecebeOnLine) OnRecebeOnLine(ip, true, r);
            });
            break;
        }
    }
    QPointer<TServidorMicroTerminal> vivo(this);
    for (auto& e : eventos) {
        // A handler may destroy the server; the remaining events are then dropped with it.
        if (!vivo) return;
        enfileira(std::move(e));
    }
}

// Sends a probe on one tick and judges it on a later one. With a 30 s interval and a TimeOut of
// 5000, a silent terminal is dropped at the next tick, after about 30 s. A TimeOut of zero drops
// nobody, and no new probe goes out while one is pending.
void TServidorMicroTerminal::verificaConexoes() {
    QList<TConexao*> todas;
    {
        QMutexLocker l(&m_trava);
        todas = m_conexoes.values();
    }
    for (TConexao* c : todas) {
        // A protocol whose codec has no probe cannot be checked this way, so its terminals are
        // left alone.
        if (c->Codec->Sonda().isEmpty() || !c->Socket) continue;
        if (c->SondaPendente && m_config.TimeOut > 0 && c->Sonda.elapsed() > m_config.TimeOut) {
            // Silent past the time-out: the terminal is gone even if the link has not noticed.
            const QString ip = c->IP;
            // Queued before caiu, so the handlers hear of the lost online state first and of the
            // disconnection second.
            enfileira([this, ip] {
                if (OnRecebeOnLine) OnRecebeOnLine(ip, false, {});
            });
            QTcpSocket* s = c->Socket;
            // Same order as in recebe: signals cut, connection removed, socket aborted last.
            s->disconnect(this);
            caiu(c, static_cast<int>(QAbstractSocket::SocketTimeoutError),
                 QStringLiteral("Sem resposta ao sinal de online"));
            s->abort();
            continue;
        }
        if (!c->SondaPendente) {
            c->SondaPendente = true;
            c->Sonda.start();
            envia(c->IP, c->Codec->Sonda());
        }
    }
}

// True means the socket accepted all the bytes for sending, not that the terminal has shown them.
bool TServidorMicroTerminal::envia(const QString& ip, const QByteArray& bytes) {
    TConexao* c = conexao(ip);
    if (!c || !c->Socket || c->Socket->state() != QAbstractSocket::ConnectedState) return false;
    // A codec may have no bytes for a command; that counts as done, as long as the terminal is
    // connected.
    if (bytes.isEmpty()) return true;
    return c->Socket->write(bytes) == bytes.size();
}

// Like the three commands after it, needs the connection first because its codec encodes the
// bytes; an unknown IP gives false.
bool TServidorMicroTerminal::Limpa(const QString& aIP) {
    TConexao* c = conexao(aIP);
    return c && envia(aIP, c->Codec->Limpa());
}

bool TServidorMicroTerminal::Texto(const QString& aIP, const QByteArray& aTexto) {
    TConexao* c = conexao(aIP);
    return c && envia(aIP, c->Codec->Texto(aTexto));
}

bool TServidorMicroTerminal::PulaLinha(const QString& aIP, int aLinhas) {
    TConexao* c = conexao(aIP);
    return c && envia(aIP, c->Codec->PulaLinha(aLinhas));
}

bool TServidorMicroTerminal::Cursor(const QString& aIP, int aLinha, int aColuna) {
    TConexao* c = conexao(aIP);
    return c && envia(aIP, c->Codec->Cursor(aLinha, aColuna));
}

// True only says that the request left. The weight comes later through OnRecebePeso, either from
// the answer in trata or as PesoZero when the time runs out.
bool TServidorMicroTerminal::SolicitaPeso(const QString& aIP, int aPortaSerial, int aModeloBalanca) {
    TConexao* c = conexao(aIP);
    if (!c || !TBalancaSerial::IsModeloValido(aModeloBalanca) || aModeloBalanca == 0) return false;
    const QByteArray pedido = c->Codec->Serial(aPortaSerial, TBalancaSerial::Pedido(static_cast<TModeloBalanca>(aModeloBalanca)));
    // No bytes means the codec has no form for this serial request, so it gives up before touching
    // the model or the timer.
    if (pedido.isEmpty()) return false;
    c->ModeloBalanca = aModeloBalanca;
    if (!c->EsperaPeso) {
        c->EsperaPeso = new QTimer;
        c->EsperaPeso->setSingleShot(true);
        // The timer keeps the IP and not c, so its event does not depend on the connection still
        // being there.
        const QString ip = c->IP;
        QObject::connect(c->EsperaPeso, &QTimer::timeout, this, [this, ip] {
            enfileira([this, ip] {
                if (OnRecebePeso) OnRecebePeso(ip, TBalancaSerial::PesoZero);
            });
        });
    }
    // Restarting it replaces the wait of an earlier request, so two quick requests share one
    // time-out.
    c->EsperaPeso->start(m_config.TimeOut > 0 ? m_config.TimeOut : TBalancaSerial::TimeOutPadrao);
    if (envia(aIP, pedido)) return true;
    // Nothing was asked, so the false result is the only report and no PesoZero follows.
    c->EsperaPeso->stop();
    return false;
}

// Shares its flag and clock with the periodic check, so a probe sent by hand and left unanswered
// can also lead verificaConexoes to drop the terminal.
bool TServidorMicroTerminal::SondaOnLine(const QString& aIP) {
    TConexao* c = conexao(aIP);
    if (!c) return false;
    const QByteArray sonda = c->Codec->Sonda();
    if (sonda.isEmpty()) return false;
    c->SondaPendente = true;
    c->Sonda.start();
    return envia(aIP, sonda);
}

// Runs events strictly in order of arrival. An event raised inside a handler is only stored, and
// the outer loop runs it once that handler returns, so handlers never nest. The queue has no lock
// of its own, so it must be used from one thread.
void TServidorMicroTerminal::enfileira(std::function<void()> evento) {
    m_fila.push_back(std::move(evento));
    if (m_despachando) return;
    m_despachando = true;
    QPointer<TServidorMicroTerminal> vivo(this);
    while (vivo && !m_fila.empty()) {
        // Moved out of the queue before the call, because the handler may add events while it
        // runs.
        std::function<void()> e = std::move(m_fila.front());
        m_fila.pop_front();
        e();
    }
    // A handler may have deleted the server, and then even this flag must not be touched.
    if (vivo) m_despachando = false;
}

}  // namespace zunfo::vendas
