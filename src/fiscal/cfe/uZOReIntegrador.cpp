/*
 * Sends commands to the Integrador as files and turns the answer files into results. Enviar draws
 * a session number, lets TMetodo and TParametro append the command to one shared string and hands
 * it to TComandoIntegrador::EnviaComando, which places the file and polls the output folder until
 * an answer carries the same session number. Component, method and parameters have to be set
 * before Enviar, because it reads them from the object. The exchanger goes back to its owner only
 * to log, and whole command and answer texts pass through MascaraSegredosIntegrador before they
 * reach a log line or a backup.
 */
#include "fiscal/cfe/uZOReIntegrador.h"

#include "core/uClock.h"
#include "core/uPaths.h"
#include "fiscal/base/uZOReCampos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zunfo {

namespace {

// Callers join folder and file name by plain concatenation, so a folder must end in a separator.
// An empty folder stays empty instead of turning into the root "/".
QString comBarra(const QString& v) {
    QString t = v.trimmed();
    if (!t.isEmpty() && !t.endsWith(QLatin1Char('/')) && !t.endsWith(QLatin1Char('\\'))) t += QLatin1Char('/');
    return t;
}

QString conteudo(const QString& xml, const QString& tag, Qt::CaseSensitivity cs = Qt::CaseSensitive) {
    return ConteudoElementoIntegrador(xml, tag, cs);
}

// Names of the parameters and elements whose values never leave the input folder.
const QStringList kParametrosSecretos{QStringLiteral("codigoDeAtivacao"), QStringLiteral("novoCodigo"),
                                      QStringLiteral("confNovoCodigo"), QStringLiteral("chaveAcessoValidador"),
                                      QStringLiteral("DonoCartao"), QStringLiteral("Bin"), QStringLiteral("DataExpiracao"),
                                      QStringLiteral("UltimosQuatroDigitos")};
// A parameter carries its secret in the Valor next to its Nome, while these elements hold the
// secret directly, so each form needs its own list and its own pattern.
const QStringList kElementosSecretos{QStringLiteral("codigo"), QStringLiteral("senha"), QStringLiteral("proxy_user"),
                                     QStringLiteral("proxy_senha"), QStringLiteral("DonoCartao"), QStringLiteral("Bin"),
                                     QStringLiteral("DataExpiracao"), QStringLiteral("UltimosQuatroDigitos")};

}  // namespace

// ---- the command text ----

QString ConteudoElementoIntegrador(const QString& xml, const QString& tag, Qt::CaseSensitivity cs) {
    // The closing ">" is part of the search, so "Integrador" does not match <IntegradorResposta>,
    // and an element written with attributes is not found. The content ends at the first closing
    // tag of that name. An element that is present but empty gives an empty, non-null text, which
    // callers tell apart from null.
    const QString abre = QLatin1Char('<') + tag + QLatin1Char('>');
    const qsizetype i = xml.indexOf(abre, 0, cs);
    if (i < 0) return QString();
    const qsizetype ini = i + abre.size();
    const qsizetype f = xml.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'), ini, cs);
    if (f < 0) return QString();
    return xml.mid(ini, f - ini);
}

QString ValorComandoIntegrador(const QString& aValor, bool aMantemCData) {
    if (aMantemCData && aValor.contains(QLatin1String("<![CDATA["))) return aValor.trimmed();
    QString t = aValor;
    // Line breaks are removed before the blanks are collapsed, so they join their neighbours
    // instead of leaving a blank: "Rua  A\r\nLoja" becomes "Rua ALoja".
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
    t = t.simplified();
    return ZOReCampos::EscaparXml(ZOReCampos::RemoverAcentos(t));
}

QString ElementoComandoIntegrador(const QString& aNome, const QString& aValor, bool aJaTratado) {
    // aJaTratado true takes the value as it stands, so a caller that already escaped it does not
    // get "&amp;" escaped a second time.
    const QString v = aJaTratado ? aValor : ValorComandoIntegrador(aValor);
    if (v.isEmpty()) return QLatin1Char('<') + aNome + QStringLiteral("/>");
    return QLatin1Char('<') + aNome + QLatin1Char('>') + v + QStringLiteral("</") + aNome + QLatin1Char('>');
}

QString MascaraSegredosIntegrador(const QString& aTexto) {
    QString r = aTexto;
    for (const QString& p : kParametrosSecretos) {
        // This relies on Nome and Valor being adjacent with nothing between them, exactly as
        // GerarParametro writes them. Only the middle group is replaced, so the log still shows
        // which parameter was sent.
        const QRegularExpression re(QStringLiteral("(<Parametro><Nome>%1</Nome><Valor>)(.*?)(</Valor>)")
                                        .arg(QRegularExpression::escape(p)));
        r.replace(re, QStringLiteral("\\1********\\3"));
    }
    for (const QString& e : kElementosSecretos) {
        // The content may not contain "<", so an element that merely wraps other elements keeps
        // its structure in the log.
        const QRegularExpression re(QStringLiteral("(<%1>)([^<]*)(</%1>)").arg(QRegularExpression::escape(e)));
        r.replace(re, QStringLiteral("\\1********\\3"));
    }
    return r;
}

// Appends to the caller's string rather than replacing it. AdicionarParametros must keep the same
// value until FinalizarMetodo, or the Parametros element is opened without being closed.
void TMetodo::GerarMetodo(int numeroSessao, const QString& NomeComponente, const QString& NomeMetodo) {
    m_xml += QStringLiteral("<Integrador><Identificador>") + ElementoComandoIntegrador(QStringLiteral("Valor"), QString::number(numeroSessao)) +
             QStringLiteral("</Identificador><Componente Nome=\"") + ValorComandoIntegrador(NomeComponente) +
             QStringLiteral("\"><Metodo Nome=\"") + ValorComandoIntegrador(NomeMetodo) + QStringLiteral("\">");
    if (AdicionarParametros) m_xml += QStringLiteral("<Parametros>");
}

void TMetodo::FinalizarMetodo() {
    if (AdicionarParametros) m_xml += QStringLiteral("</Parametros>");
    m_xml += QStringLiteral("</Metodo></Componente></Integrador>");
}

void TParametro::GerarParametro(const QString& Nome, const QString& Valor) {
    m_xml += QStringLiteral("<Parametro>") + ElementoComandoIntegrador(QStringLiteral("Nome"), Nome) +
             ElementoComandoIntegrador(QStringLiteral("Valor"), Valor) + QStringLiteral("</Parametro>");
}

// ---- the answer header ----

void TIntegradorResposta::Clear() {
    Identificador = 0;
    Codigo.clear();
    Valor.clear();
}

// Each value is looked up inside its parent, so the Valor of Identificador is not confused with
// the Valor of IntegradorResposta. Without an Integrador element the fields stay cleared, and an
// identifier that is not a number reads as 0.
void TIntegradorResposta::LerResposta(const QString& XML) {
    Clear();
    const QString integrador = conteudo(XML, QStringLiteral("Integrador"), Qt::CaseInsensitive);
    if (integrador.isNull()) return;
    Identificador = conteudo(conteudo(integrador, QStringLiteral("Identificador"), Qt::CaseInsensitive), QStringLiteral("Valor"),
                             Qt::CaseInsensitive)
                        .trimmed()
                        .toInt();
    const QString r = conteudo(integrador, QStringLiteral("IntegradorResposta"), Qt::CaseInsensitive);
    Codigo = conteudo(r, QStringLiteral("Codigo"), Qt::CaseInsensitive).trimmed();
    Valor = conteudo(r, QStringLiteral("Valor"), Qt::CaseInsensitive).trimmed();
}

// ---- the file exchange ----

QString TComandoIntegrador::PastaInputPadrao() { return comBarra(Paths::InProgramFolder(QStringLiteral("Integrador/Input"))); }
QString TComandoIntegrador::PastaOutputPadrao() { return comBarra(Paths::InProgramFolder(QStringLiteral("Integrador/Output"))); }

TComandoIntegrador::TComandoIntegrador(TZOReIntegrador* AOwner)
    : m_owner(AOwner), m_input(PastaInputPadrao()), m_output(PastaOutputPadrao()) {}

TComandoIntegrador::~TComandoIntegrador() = default;

void TComandoIntegrador::SetPastaInput(const QString& v) { m_input = comBarra(v); }
void TComandoIntegrador::SetPastaOutput(const QString& v) { m_output = comBarra(v); }

void TComandoIntegrador::Clear() {
    Erro.clear();
    ErroTimeout = false;
    Resposta.clear();
    m_resposta.Clear();
}

// Logs before throwing, so the failure is recorded even when the caller handles the exception
// quietly.
void TComandoIntegrador::erro(const QString& mensagem) {
    m_owner->DoLog(QStringLiteral("EComandoIntegradorException: ") + mensagem);
    throw EComandoIntegradorException(mensagem);
}

// Files go into one folder per day. completeBaseName drops the path and the last suffix, so both
// the full path of a command and the bare name of an answer work here. A backup that cannot be
// opened is skipped without stopping the exchange.
void TComandoIntegrador::backup(const QString& nome, const QString& texto) {
    if (PastaBackup.isEmpty()) return;
    const QString pasta = comBarra(PastaBackup) + Clock::Now().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('/');
    QDir().mkpath(pasta);
    QFile f(pasta + QFileInfo(nome).completeBaseName() + QStringLiteral(".xml"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(MascaraSegredosIntegrador(texto).toUtf8());
}

QString TComandoIntegrador::criaArquivo(const QString& nomeBase, const QString& comando) {
    const QString tmp = nomeBase + QStringLiteral(".tmp");
    const QString xml = nomeBase + QStringLiteral(".xml");
    m_owner->DoLog(QStringLiteral("Criando arquivo: ") + tmp);
    {
        // The inner block ends the life of the file object before the existence test and the
        // rename.
        QFile f(tmp);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            f.write(comando.toUtf8());
            f.close();
        }
    }
    if (!QFileInfo::exists(tmp)) erro(QStringLiteral("Erro ao criar o arquivo: ") + tmp);
    backup(xml, comando);
    m_owner->DoLog(QStringLiteral("Renomeando arquivo: ") + tmp + QStringLiteral(" para: ") + xml);
    // One rename: the Integrador never sees a half-written command.
    if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(xml).constData()) != 0)
        erro(QStringLiteral("Erro ao renomear o arquivo: ") + tmp + QStringLiteral(" para: ") + xml);
    return xml;
}

// The whole text, or null while another process holds the file (an exclusive lock, the way
// the Integrador's side writes it) or it cannot be opened.
QString TComandoIntegrador::leArquivo(const QString& caminho) {
    // The shared lock is requested without waiting, so a file still held by its writer returns
    // null at once and the retry pause stays in aguardaArqResposta, on the injectable clock.
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY);
    if (fd < 0) return QString();
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        ::close(fd);
        return QString();
    }
    QFile f;
    QString texto;
    // DontCloseHandle leaves the descriptor open after f.close(), so that it is unlocked and
    // closed exactly once below.
    if (f.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
        texto = QString::fromUtf8(f.readAll());
        f.close();
        // Null means "not readable yet" to the caller, so a file that was read but is empty must
        // give a non-null text or it would be retried for nothing.
        if (texto.isNull()) texto = QStringLiteral("");
    }
    ::flock(fd, LOCK_UN);
    ::close(fd);
    return texto;
}

QString TComandoIntegrador::aguardaArqResposta(int numeroSessao) {
    m_owner->DoLog(Clock::Now().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) +
                   QStringLiteral(" - AguardaArqResposta, sessao: ") + QString::number(numeroSessao));
    const QStringList arquivos = QDir(m_output).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    // The names are taken first and read after this pause, which gives a file that has just
    // appeared a moment to be completed.
    Clock::Sleep(50);
    for (const QString& nome : arquivos) {
        const QString caminho = m_output + nome;
        const QFileInfo info(caminho);
        // The file may have been taken away between the listing and this point.
        if (!info.exists()) continue;
        if (info.size() > TamanhoMaximoResposta) {
            m_owner->DoLog(QStringLiteral("Arquivo de resposta ignorado, maior que o limite: ") + caminho);
            continue;
        }
        QString texto = leArquivo(caminho);
        for (int k = 0; texto.isNull() && k < 5; ++k) {
            Clock::Sleep(500);
            texto = leArquivo(caminho);
        }
        if (texto.isNull()) continue;
        TIntegradorResposta r;
        r.LerResposta(texto);
        const QString identificador = conteudo(conteudo(texto, QStringLiteral("Identificador"), Qt::CaseInsensitive),
                                               QStringLiteral("Valor"), Qt::CaseInsensitive);
        // The numbers are compared as text, so "0042" does not match session 42. Only the matching
        // file is deleted; answers to other sessions stay in the folder for whoever waits for
        // them.
        if (!identificador.isNull() && identificador.trimmed() == QString::number(numeroSessao)) {
            QFile::remove(caminho);
            return texto.trimmed();
        }
    }
    return QString();
}

QString TComandoIntegrador::EnviaComando(int numeroSessao, const QString& Nome, const QString& Comando, int TimeOutComando) {
    Clear();
    const QString base = m_input + Nome.toLower() + QLatin1Char('-') + QString::number(numeroSessao);
    QString atual = criaArquivo(base, Comando);
    int espera = TimeOutComando > 0 ? TimeOutComando : Timeout;
    // With TimeOutComando 0 and Timeout 10 the wait is still 25 s; with the default Timeout of 30
    // the deadline lies 30000 ms ahead.
    if (espera <= 25) espera = 25;
    const qint64 prazo = Clock::Ticks() + qint64(espera) * 1000;
    qint64 reenvio = Clock::Ticks() + 5000;
    QString resposta = aguardaArqResposta(numeroSessao);
    qint64 agora = Clock::Ticks();
    while (resposta.isEmpty() && prazo > agora) {
        Clock::Sleep(100);
        resposta = aguardaArqResposta(numeroSessao);
        agora = Clock::Ticks();
        if (resposta.isEmpty() && agora > reenvio) {
            reenvio = agora + 5000;
            // A command file that is still there has not been taken, so it is replaced under a
            // name with the time added. When it is gone the command was accepted, and sending it
            // again could run it twice.
            if (QFileInfo::exists(atual)) {
                m_owner->DoLog(QStringLiteral("Apagando arquivo não processado: ") + atual);
                QFile::remove(atual);
                atual = criaArquivo(base + QLatin1Char('-') + Clock::Now().toString(QStringLiteral("hhmmss")), Comando);
            }
        }
    }
    // A command left in the folder after the wait could be carried out later, when nobody expects
    // its answer.
    if (QFileInfo::exists(atual)) {
        m_owner->DoLog(QStringLiteral("Apagando arquivo: ") + atual);
        QFile::remove(atual);
    }
    if (resposta.isEmpty()) {
        ErroTimeout = true;
        erro(QStringLiteral("Sem Resposta do Integrador"));
    }
    backup(Nome + QStringLiteral("-resposta-") + QString::number(numeroSessao), resposta);
    m_owner->DoLog(QStringLiteral("RespostaIntegrador: ") + MascaraSegredosIntegrador(resposta));
    Resposta = resposta;
    m_resposta.LerResposta(resposta);
    // For code "EE" the whole answer is returned and neither the result nor Erro is extracted, so
    // the caller has to look at the header.
    if (m_resposta.Codigo == QLatin1String("EE")) return resposta;
    QString resultado = conteudo(resposta, QStringLiteral("retorno"));
    if (resultado.isNull()) resultado = conteudo(resposta, QStringLiteral("Resposta"));
    const qsizetype e = resposta.indexOf(QStringLiteral("<Erro>"));
    if (e >= 0) {
        const qsizetype f = resposta.indexOf(QStringLiteral("</Erro>"), e);
        // Erro keeps its tags; the 7 is the length of "</Erro>".
        if (f >= 0) Erro = resposta.mid(e, f - e + 7);
    }
    // The whole answer is returned only when there is neither a result nor an error. With an error
    // alone the result stays null, which makes Enviar throw with Erro as its message.
    if (resultado.isNull() && Erro.isEmpty()) resultado = resposta;
    return resultado;
}

// ---- the component ----

TZOReIntegrador::TZOReIntegrador() : m_comando(std::make_unique<TComandoIntegrador>(this)) {}

TZOReIntegrador::~TZOReIntegrador() = default;

void TZOReIntegrador::Clear() {
    m_sessao = 0;
    m_metodo.clear();
    m_componente.clear();
    m_parametros.clear();
}

void TZOReIntegrador::SetNomeMetodo(const QString& ANomeMetodo, bool Homologacao) {
    // With Homologacao the method "EnviarPagamento" is sent as "HEnviarPagamento".
    m_metodo = Homologacao ? QStringLiteral("H") + ANomeMetodo : ANomeMetodo;
}

// The draw runs from 0 to 999998. The handler receives it and may put its own number there; a
// value below 1 is discarded in favour of the draw.
int TZOReIntegrador::GerarNumeroSessao() {
    const int sorteado = static_cast<int>(QRandomGenerator::global()->bounded(999999));
    int n = sorteado;
    if (OnGetNumeroSessao) OnGetNumeroSessao(n);
    if (n < 1) n = sorteado;
    m_sessao = n;
    return n;
}

void TZOReIntegrador::DoLog(const QString& AString) {
    bool tratado = false;
    if (OnGravarLog) OnGravarLog(AString, tratado);
    // A handler that sets tratado takes over the line, and nothing is written to ArqLOG.
    if (tratado || ArqLOG.isEmpty()) return;
    QFile f(ArqLOG);
    if (!f.open(QIODevice::Append)) return;
    f.write((Clock::Now().toString(QStringLiteral("dd/MM/yy hh:mm:ss:zzz")) + QStringLiteral(" - ") + AString +
             QStringLiteral("\r\n"))
                .toUtf8());
}

QString TZOReIntegrador::Enviar(bool AdicionarNumeroSessao) {
    m_respostas.clear();
    m_comando->Clear();
    const int sessao = GerarNumeroSessao();
    // The number goes in as the first parameter and remains in the list until Clear empties it.
    if (AdicionarNumeroSessao) m_parametros.prepend(QStringLiteral("numeroSessao=") + QString::number(sessao));
    QString xml;
    TMetodo metodo(xml);
    metodo.GerarMetodo(sessao, m_componente, m_metodo);
    TParametro parametro(xml);
    for (const QString& linha : std::as_const(m_parametros)) {
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        // Only the first "=" separates name from value, so "dados=a=b" gives the value "a=b". A
        // line without "=" becomes a parameter with an empty value.
        parametro.GerarParametro(igual < 0 ? linha : linha.left(igual), igual < 0 ? QString() : linha.mid(igual + 1));
    }
    metodo.FinalizarMetodo();
    if (m_metodo.isEmpty()) {
        DoLog(QStringLiteral("EIntegradorException: NomeMetodo não definido"));
        throw EIntegradorException(QStringLiteral("NomeMetodo não definido"));
    }
    const QString nome = m_metodo + QLatin1Char('-') + Clock::Now().toString(QStringLiteral("yyyyMMddhhmmss"));
    DoLog(QStringLiteral("Sessão: ") + QString::number(sessao) + QStringLiteral(", Dados: ") + MascaraSegredosIntegrador(xml));
    QString resultado = m_comando->EnviaComando(sessao, nome, xml, 0);
    DoLog(QStringLiteral("Sessão: ") + QString::number(sessao) + QStringLiteral(", Resposta: ") + MascaraSegredosIntegrador(resultado));
    if (resultado.isEmpty()) {
        QString e = m_comando->Erro;
        if (e.isEmpty()) e = QStringLiteral("Sem resposta do Integrador");
        DoLog(QStringLiteral("EIntegradorException: ") + e);
        throw EIntegradorException(e);
    }
    // Drops a leading backslash and quote, two characters, so they do not end up in the first
    // field of Respostas.
    if (resultado.startsWith(QLatin1String("\\\""))) resultado.remove(0, 2);
    m_respostas = resultado.split(QLatin1Char('|'));
    return resultado;
}

// Clear discards any command the caller had prepared. The consulted number travels as a parameter
// while the envelope gets a newly drawn session, hence Enviar(false): adding the own number would
// give two parameters of the same name.
QString TZOReIntegrador::ConsultarNumeroSessaoIntegrador(int ANumeroSessao) {
    DoLog(QStringLiteral("ConsultarNumeroSessaoIntegrador( ") + QString::number(ANumeroSessao) + QStringLiteral(" )"));
    Clear();
    m_componente = QStringLiteral("ConsultaNumeroSessao");
    m_metodo = QStringLiteral("numeroSessao");
    m_parametros.append(QStringLiteral("numeroSessao=") + QString::number(ANumeroSessao));
    return Enviar(false);
}

}  // namespace zunfo
