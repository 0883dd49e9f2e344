#include "support/SimuladorIntegrador.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zunfo::test {

namespace {

QString entre(const QString& s, const QString& a, const QString& b, qsizetype de = 0) {
    const qsizetype i = s.indexOf(a, de);
    if (i < 0) return QString();
    const qsizetype f = s.indexOf(b, i + a.size());
    return f < 0 ? QString() : s.mid(i + a.size(), f - i - a.size());
}

ComandoIntegrador decodifica(const QString& arquivo, const QString& texto) {
    ComandoIntegrador c;
    c.Arquivo = arquivo;
    c.Texto = texto;
    c.Sessao = entre(entre(texto, QStringLiteral("<Identificador>"), QStringLiteral("</Identificador>")),
                     QStringLiteral("<Valor>"), QStringLiteral("</Valor>"))
                   .toInt();
    c.Componente = entre(texto, QStringLiteral("<Componente Nome=\""), QStringLiteral("\""));
    c.Metodo = entre(texto, QStringLiteral("<Metodo Nome=\""), QStringLiteral("\""));
    static const QRegularExpression re(QStringLiteral("<Parametro>(?:<Nome>(.*?)</Nome>|<Nome/>)(?:<Valor>(.*?)</Valor>|<Valor/>)</Parametro>"));
    for (auto it = re.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        c.Parametros.append({m.captured(1), m.captured(2)});
    }
    return c;
}

}  // namespace

SimuladorIntegrador::SimuladorIntegrador(const QString& aEntrada, const QString& aSaida, QDateTime aInicio)
    : m_entrada(aEntrada), m_saida(aSaida), m_agora(std::move(aInicio)) {
    QDir().mkpath(m_entrada);
    QDir().mkpath(m_saida);
    Clock::Set(this);
}

SimuladorIntegrador::~SimuladorIntegrador() {
    Clock::Set(nullptr);
    if (m_fdTrava >= 0) ::close(m_fdTrava);
}

QString SimuladorIntegrador::RespostaPadrao(int sessao, const QString& retorno, const QString& codigo) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Integrador>\n  <Identificador>\n    <Valor>%1</Valor>\n"
                          "  </Identificador>\n  <IntegradorResposta>\n    <Codigo>%2</Codigo>\n    <Valor>Arquivo processado</Valor>\n"
                          "  </IntegradorResposta>\n  <Resposta>\n    <retorno>%3</retorno>\n  </Resposta>\n</Integrador>\n")
        .arg(sessao)
        .arg(codigo, retorno);
}

void SimuladorIntegrador::DeixaRespostasAntigas(const QList<int>& sessoes) {
    for (int s : sessoes) {
        QFile f(m_saida + QStringLiteral("/antiga-%1.xml").arg(s));
        if (f.open(QIODevice::WriteOnly)) f.write(RespostaPadrao(s, QStringLiteral("antiga")).toUtf8());
    }
}

void SimuladorIntegrador::advance(int ms) {
    if (ms <= 0) return;
    m_agora = m_agora.addMSecs(ms);
    m_ticks += ms;
}

void SimuladorIntegrador::Sleep(int ms) {
    m_esperas << ms;
    advance(ms);
    olha();
}

void SimuladorIntegrador::olha() {
    ++m_olhadas;
    if (m_fdTrava >= 0 && m_ticks >= m_liberaTrava) {
        ::flock(m_fdTrava, LOCK_UN);
        ::close(m_fdTrava);
        m_fdTrava = -1;
    }
    if (m_pendente && m_ticks >= m_quando) escreveResposta();
    if (Modo == TModo::NuncaPega) return;
    const QDir d(m_entrada);
    for (const QString& nome : d.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        QFile f(d.filePath(nome));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString texto = QString::fromUtf8(f.readAll());
        f.close();
        if (!texto.startsWith(QLatin1String("<Integrador>")) || !texto.endsWith(QLatin1String("</Integrador>"))) {
            m_falhas << nome;
            continue;
        }
        QFile::remove(d.filePath(nome));  // taken
        const ComandoIntegrador c = decodifica(nome, texto);
        m_recebidos << c;
        if (Modo == TModo::PegaSemResponder) continue;
        ComandoIntegrador resposta = c;
        if (OutraSessao) resposta.Sessao += 1;
        m_textoPendente = Responder ? Responder(resposta) : RespostaPadrao(resposta.Sessao, c.Metodo);
        m_arquivoPendente = QStringLiteral("%1/%2-resposta.xml").arg(m_saida).arg(resposta.Sessao);
        m_pendente = true;
        m_quando = m_ticks + AtrasoMs;
        if (AtrasoMs <= 0) escreveResposta();
    }
}

void SimuladorIntegrador::escreveResposta() {
    m_pendente = false;
    // Written under an exclusive lock, held for TravaMs.
    const int fd = ::open(QFile::encodeName(m_arquivoPendente).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    ::flock(fd, LOCK_EX);
    const QByteArray b = m_textoPendente.toUtf8();
    if (::write(fd, b.constData(), size_t(b.size())) != b.size()) {
        ::close(fd);
        return;
    }
    if (TravaMs > 0) {
        m_fdTrava = fd;
        m_liberaTrava = m_ticks + TravaMs;
    } else {
        ::flock(fd, LOCK_UN);
        ::close(fd);
    }
}

}  // namespace zunfo::test
