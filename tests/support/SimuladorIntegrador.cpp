/*
 * Plays the Integrador, which takes XML commands from one folder and leaves answers in another, in
 * simulated time. The object installs itself as the clock, so the waits of the code under test
 * arrive at Sleep, which advances time and then has olha look at the folders. A look releases a
 * due lock, writes a due answer and takes new commands. The answer's text comes from Responder
 * when set; RespondeComoMFe makes that a call into a loaded SAT library or a canned payment reply.
 */
#include "support/SimuladorIntegrador.h"

#include "core/uWin1252.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zunfo::test {

namespace {

// Returns what lies between the first a at or after de and the next b. A missing delimiter gives
// an empty string, just like empty content. For "x[7]" with brackets as delimiters, i is 1 and f
// is 3, so one character is taken from position 2.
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
    // Narrowed to the identifier block first, because parameters have a Valor element too. A
    // missing or non-numeric session becomes 0.
    c.Sessao = entre(entre(texto, QStringLiteral("<Identificador>"), QStringLiteral("</Identificador>")),
                     QStringLiteral("<Valor>"), QStringLiteral("</Valor>"))
                   .toInt();
    c.Componente = entre(texto, QStringLiteral("<Componente Nome=\""), QStringLiteral("\""));
    c.Metodo = entre(texto, QStringLiteral("<Metodo Nome=\""), QStringLiteral("\""));
    // Accepts names and values in the self-closed empty form as well, which are captured as empty
    // strings. Values stay escaped here; ValorDoParametro decodes them when needed. The order of
    // the parameters is kept, as respostaMFe reads them by position.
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
    // The clock is global, so only one simulator can be in use at a time.
    Clock::Set(this);
}

SimuladorIntegrador::~SimuladorIntegrador() {
    // Taken out of the clock before the members go, so that no later wait reaches a destroyed
    // object.
    Clock::Set(nullptr);
    if (m_fdTrava >= 0) ::close(m_fdTrava);
    if (m_sat) ::dlclose(m_sat);
}

// ---- the MF-e and the payment validator ----

namespace {

// The MF-e methods and the SAT exports that do the same, with the kinds of the parameters
// after numeroSessao that the export takes ('s' text, 'i' integer), in order.
struct MetodoMFe {
    const char* metodo;
    const char* exportacao;
    // Its length is the number of parameters required. A new combination also needs its own call
    // in respostaMFe; without one nothing is called and the answer carries an empty return.
    const char* assinatura;
};
constexpr MetodoMFe kMetodosMFe[] = {
    {"AssociarAssinatura", "AssociarAssinatura", "sss"},
    {"AtivarMFe", "AtivarSAT", "issi"},
    {"AtualizarSoftwareMFe", "AtualizarSoftwareSAT", "s"},
    {"BloquearMFe", "BloquearSAT", "s"},
    {"CancelarUltimaVenda", "CancelarUltimaVenda", "sss"},
    {"ComunicarCertificadoICPBRASIL", "ComunicarCertificadoICPBRASIL", "ss"},
    {"ConfigurarInterfaceDeRedeMFE", "ConfigurarInterfaceDeRede", "ss"},
    {"ConsultarNumeroSessao", "ConsultarNumeroSessao", "si"},
    {"ConsultarMFe", "ConsultarSAT", ""},
    {"ConsultarStatusOperacionalMFE", "ConsultarStatusOperacional", "s"},
    {"DesbloquearMFe", "DesbloquearSAT", "s"},
    {"EnviarDadosVenda", "EnviarDadosVenda", "ss"},  // nrDocumento stays with the Integrador
    {"ExtrairLogs", "ExtrairLogs", "s"},
    {"TesteFimAFim", "TesteFimAFim", "ss"},
    {"TrocarCodigoDeAtivacao", "TrocarCodigoDeAtivacao", "siss"},
};

// A refusal has the code EP where an accepted command has AP, and repeats the session so that the
// caller can match it to its command.
QString erroIntegrador(int sessao, const QString& texto) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Integrador><Identificador><Valor>%1</Valor>"
                          "</Identificador><IntegradorResposta><Codigo>EP</Codigo><Valor>Erro no processamento</Valor>"
                          "</IntegradorResposta><Erro>%2</Erro></Integrador>")
        .arg(sessao)
        .arg(texto);
}

// A device's answer: UTF-8 when it is, its 8-bit code page otherwise.
QString textoDoAparelho(const char* r) {
    // A null pointer from the library becomes an empty answer.
    const QByteArray b(r ? r : "");
    QStringDecoder utf8(QStringDecoder::Utf8);
    // decode() is lazy and the conversion to QString does the work, so hasError() has a meaning
    // only after this line.
    const QString t = utf8.decode(b);
    return utf8.hasError() ? Win1252::Decode(b) : t;
}

}  // namespace

QString SimuladorIntegrador::ValorDoParametro(const QString& valor) {
    const QString abre = QStringLiteral("<![CDATA["), fecha = QStringLiteral("]]>");
    // CDATA content is literal, so no entity is resolved in this branch. One closing "|||" is
    // dropped, since it is not part of the value.
    if (valor.startsWith(abre) && valor.endsWith(fecha)) {
        QString v = valor.mid(abre.size(), valor.size() - abre.size() - fecha.size());
        if (v.endsWith(QLatin1String("|||"))) v.chop(3);
        return v;
    }
    QString v = valor;
    v.replace(QLatin1String("&lt;"), QLatin1String("<"));
    v.replace(QLatin1String("&gt;"), QLatin1String(">"));
    v.replace(QLatin1String("&quot;"), QLatin1String("\""));
    v.replace(QLatin1String("&apos;"), QLatin1String("'"));
    v.replace(QLatin1String("&#39;"), QLatin1String("'"));
    // The ampersand goes last, so text escaped twice loses a single level. Done first, the
    // ampersand it yields could form a new entity with what follows and be decoded again.
    v.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return v;
}

void SimuladorIntegrador::RespondeComoMFe(const QString& bibliotecaSAT) {
    // A second call swaps the library, releasing the one loaded before.
    if (m_sat) ::dlclose(m_sat);
    // RTLD_NOW makes an unresolved symbol fail here instead of in the middle of a command, and
    // RTLD_LOCAL keeps the library's symbols out of other libraries' lookups.
    m_sat = ::dlopen(QFile::encodeName(bibliotecaSAT).constData(), RTLD_NOW | RTLD_LOCAL);
    // A failed load is only noted; MF-e commands then get an error answer while the other
    // components go on working.
    if (!m_sat) m_falhas << QStringLiteral("biblioteca do SAT: ") + QString::fromLocal8Bit(::dlerror());
    Responder = [this](const ComandoIntegrador& c) {
        if (c.Componente == QLatin1String("MF-e")) return respostaMFe(c);
        if (c.Componente == QLatin1String("VFP-e")) return RespostaVFPe(c);
        return RespostaPadrao(c.Sessao, c.Metodo);
    };
}

QString SimuladorIntegrador::respostaMFe(const ComandoIntegrador& c) {
    const MetodoMFe* m = nullptr;
    for (const MetodoMFe& k : kMetodosMFe)
        if (c.Metodo == QLatin1String(k.metodo)) m = &k;
    if (!m || !m_sat) return erroIntegrador(c.Sessao, QStringLiteral("Metodo nao suportado: ") + c.Metodo);
    // numeroSessao first, then the export's parameters in order.
    const qsizetype n = qsizetype(std::strlen(m->assinatura));
    // Parameters beyond the signature are ignored: EnviarDadosVenda needs numeroSessao and two
    // more, and a fourth is not passed on.
    if (c.Parametros.size() < n + 1 || c.Parametros[0].first != QLatin1String("numeroSessao"))
        return erroIntegrador(c.Sessao, QStringLiteral("Parametros invalidos"));
    const int sessao = c.Parametros[0].second.toInt();
    QList<QByteArray> textos;
    QList<int> inteiros;
    // Each value is kept both as text and as a number under the same index, so s(i) and k(i)
    // follow the signature's positions. Text that is no number gives 0, which is not read for an
    // 's' position.
    for (qsizetype i = 0; i < n; ++i) {
        QString v = ValorDoParametro(c.Parametros[i + 1].second);
        // The MF-e takes the cancelled key as digits; the SAT export wants it as "CFe" + key.
        if (c.Parametros[i + 1].first == QLatin1String("chave")) v.prepend(QStringLiteral("CFe"));
        textos << v.toUtf8();
        inteiros << v.toInt();
    }
    // Looked up at each call, so a library without this export fails for this method alone.
    void* f = ::dlsym(m_sat, m->exportacao);
    if (!f) return erroIntegrador(c.Sessao, QStringLiteral("Funcao ausente: ") + QLatin1String(m->exportacao));
    const auto s = [&](int i) { return textos[i].constData(); };
    const auto k = [&](int i) { return inteiros[i]; };
    using C = const char*;
    // The casts must agree exactly with the export's C prototype, as the compiler cannot check
    // them. The byte arrays in textos outlive the call, which keeps the pointers valid.
    const QByteArray a(m->assinatura);
    C r = nullptr;
    if (a.isEmpty()) r = reinterpret_cast<C (*)(int)>(f)(sessao);
    else if (a == "s") r = reinterpret_cast<C (*)(int, C)>(f)(sessao, s(0));
    else if (a == "ss") r = reinterpret_cast<C (*)(int, C, C)>(f)(sessao, s(0), s(1));
    else if (a == "sss") r = reinterpret_cast<C (*)(int, C, C, C)>(f)(sessao, s(0), s(1), s(2));
    else if (a == "si") r = reinterpret_cast<C (*)(int, C, int)>(f)(sessao, s(0), k(1));
    else if (a == "siss") r = reinterpret_cast<C (*)(int, C, int, C, C)>(f)(sessao, s(0), k(1), s(2), s(3));
    else if (a == "issi") r = reinterpret_cast<C (*)(int, int, C, C, int)>(f)(sessao, k(0), s(1), s(2), k(3));
    // The envelope carries the command's identifier, while the library received numeroSessao. The
    // two differ when olha has shifted the session for OutraSessao.
    return RespostaPadrao(c.Sessao, textoDoAparelho(r));
}

// Canned replies for the payment validator. Numbers are derived from the session so that a test
// can predict them: session 7 gives payment 1007 and fiscal return 2007.
QString SimuladorIntegrador::RespostaVFPe(const ComandoIntegrador& c) {
    QString idFila;
    // The name is compared without regard to case, and the last match wins.
    for (const auto& [nome, valor] : c.Parametros)
        if (nome.compare(QLatin1String("idFila"), Qt::CaseInsensitive) == 0) idFila = valor;
    QString corpo;
    if (c.Metodo == QLatin1String("EnviarPagamento"))
        corpo = QStringLiteral("<IdPagamento>%1</IdPagamento><Mensagem>Pagamento enviado ao validador</Mensagem>"
                               "<StatusPagamento>EnviadoAoValidador</StatusPagamento>")
                    .arg(1000 + c.Sessao);
    else if (c.Metodo == QLatin1String("VerificarStatusValidador"))
        corpo = QStringLiteral("<CodigoAutorizacao>20551</CodigoAutorizacao><Bin>411111</Bin><DonoCartao>MARIA SOUZA</DonoCartao>"
                               "<DataExpiracao>12/30</DataExpiracao><InstituicaoFinanceira>STONE</InstituicaoFinanceira>"
                               "<Parcelas>1</Parcelas><UltimosQuatroDigitos>1234</UltimosQuatroDigitos>"
                               "<CodigoPagamento>12846</CodigoPagamento><ValorPagamento>10.50</ValorPagamento>"
                               "<IdFila>%1</IdFila><Tipo>1</Tipo>")
                    .arg(idFila);
    else if (c.Metodo == QLatin1String("RespostaFiscal"))
        corpo = QStringLiteral("<retorno>%1</retorno>").arg(2000 + c.Sessao);
    else if (c.Metodo == QLatin1String("EnviarStatusPagamento"))
        corpo = QStringLiteral("<retorno>OK</retorno>");
    else
        return erroIntegrador(c.Sessao, QStringLiteral("Metodo nao suportado: ") + c.Metodo);
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Integrador><Identificador><Valor>%1</Valor>"
                          "</Identificador><IntegradorResposta><Codigo>AP</Codigo><Valor>Arquivo processado</Valor>"
                          "</IntegradorResposta><Resposta>%2</Resposta></Integrador>")
        .arg(c.Sessao)
        .arg(corpo);
}

// codigo and retorno are filled in by one arg() call, so a percent mark inside the first is not
// taken for a placeholder of the second.
QString SimuladorIntegrador::RespostaPadrao(int sessao, const QString& retorno, const QString& codigo) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Integrador>\n  <Identificador>\n    <Valor>%1</Valor>\n"
                          "  </Identificador>\n  <IntegradorResposta>\n    <Codigo>%2</Codigo>\n    <Valor>Arquivo processado</Valor>\n"
                          "  </IntegradorResposta>\n  <Resposta>\n    <retorno>%3</retorno>\n  </Resposta>\n</Integrador>\n")
        .arg(sessao)
        .arg(codigo, retorno);
}

// Leaves complete answers for the given sessions under other file names than olha uses, so a
// reader has to cope with leftovers that carry a matching session.
void SimuladorIntegrador::DeixaRespostasAntigas(const QList<int>& sessoes) {
    for (int s : sessoes) {
        QFile f(m_saida + QStringLiteral("/antiga-%1.xml").arg(s));
        if (f.open(QIODevice::WriteOnly)) f.write(RespostaPadrao(s, QStringLiteral("antiga")).toUtf8());
    }
}

void SimuladorIntegrador::advance(int ms) {
    // Time never runs backwards. The date and the tick count move together; delays and locks are
    // measured in ticks.
    if (ms <= 0) return;
    m_agora = m_agora.addMSecs(ms);
    m_ticks += ms;
}

void SimuladorIntegrador::Sleep(int ms) {
    // Recorded as asked, even when zero or negative. Time advances before the look, so an answer
    // due exactly at the end of this wait is there when it returns.
    m_esperas << ms;
    advance(ms);
    olha();
}

void SimuladorIntegrador::olha() {
    ++m_olhadas;
    if (m_fdTrava >= 0 && m_ticks >= m_liberaTrava) {
        ::flock(m_fdTrava, LOCK_UN);
        ::close(m_fdTrava);
        // Marks that no lock is held, so the destructor does not close the descriptor again.
        m_fdTrava = -1;
    }
    // There is room for one pending answer, so a due one is written before a new command can take
    // its place.
    if (m_pendente && m_ticks >= m_quando) escreveResposta();
    // Placed after the two steps above: locks and answers already under way are still finished in
    // this mode.
    if (Modo == TModo::NuncaPega) return;
    const QDir d(m_entrada);
    for (const QString& nome : d.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        QFile f(d.filePath(nome));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString texto = QString::fromUtf8(f.readAll());
        f.close();
        // The text must start and end exactly with the root element, which exposes a half-written
        // file. Such a file stays in the folder and is noted again at every look.
        if (!texto.startsWith(QLatin1String("<Integrador>")) || !texto.endsWith(QLatin1String("</Integrador>"))) {
            m_falhas << nome;
            continue;
        }
        QFile::remove(d.filePath(nome));  // taken
        const ComandoIntegrador c = decodifica(nome, texto);
        m_recebidos << c;
        if (Modo == TModo::PegaSemResponder) continue;
        // A copy, so m_recebidos keeps the true session. With OutraSessao, session 7 is answered
        // as 8, in both the text and the file name.
        ComandoIntegrador resposta = c;
        if (OutraSessao) resposta.Sessao += 1;
        m_textoPendente = Responder ? Responder(resposta) : RespostaPadrao(resposta.Sessao, c.Metodo);
        m_arquivoPendente = QStringLiteral("%1/%2-resposta.xml").arg(m_saida).arg(resposta.Sessao);
        m_pendente = true;
        // With AtrasoMs at 300, a command taken at tick 100 is answered by the first look at tick
        // 400 or later.
        m_quando = m_ticks + AtrasoMs;
        if (AtrasoMs <= 0) escreveResposta();
    }
}

void SimuladorIntegrador::escreveResposta() {
    // Cleared first, so an answer that cannot be written is not tried again.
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
        // The lock lives with the open descriptor, so it is kept instead of closed. The content is
        // already complete; with TravaMs at 200, a lock taken at tick 400 is released by the first
        // look from tick 600 on.
        m_fdTrava = fd;
        m_liberaTrava = m_ticks + TravaMs;
    } else {
        ::flock(fd, LOCK_UN);
        ::close(fd);
    }
}

}  // namespace zunfo::test
