/*
 * Fetches a signed manifest, compares the versions it offers with the local ones and installs what
 * is pending: the database script, then programs, then archives, then a restart. The manifest must
 * be on disk before a pending test or installer runs, since they read versions, addresses, digests
 * and folders from it. Every transfer goes through baixaVerificado. The local ini file carries the
 * recorded versions, the switches and the trial state of a new main program, which
 * VerificaInstalacaoConfirmada and ConfirmaInstalacao settle on later starts. Installers throw
 * with their own name in front; the operations that call them turn this into a report.
 */
#include "admin/uSistemaAtualizacao.h"

#include "core/Exceptions.h"
#include "core/Helper.Log.h"
#include "core/Helper.System.h"
#include "core/uAssinaturaPrograma.h"
#include "core/uCertificadosExtras.h"
#include "core/uClock.h"
#include "core/uConfigIni.h"
#include "core/uDescompactaZip.h"
#include "core/uHttpRequest.h"
#include "core/uIniFile.h"
#include "core/uPaths.h"
#include "core/uProgramasCompanheiros.h"
#include "core/uWin1252.h"
#include "platform/uArquivos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <QCryptographicHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QThread>

#include <atomic>
#include <chrono>
#include <exception>
#include <filesystem>
#include <system_error>
#include <thread>

namespace zunfo {
namespace {

const QString kSeparador = QStringLiteral("\r\n-------------------\r\n");
// Used both as the name on the server and as the file name in the program folder.
const QString kManifesto = QStringLiteral("VersaoServidor.ini");
const QString kLocal = QStringLiteral("VersaoLocal.ini");
const QString kScript = QStringLiteral("ScriptAtualizacaoVersoes.sql");
const QString kVersao = QStringLiteral("VERSAO");
const QString kAtualizacao = QStringLiteral("Atualizacao");
// "1" from the moment a new main program is installed until it is confirmed or put back;
// INICIOS_SEM_CONFIRMAR counts the starts in between.
const QString kConfirmar = QStringLiteral("CONFIRMAR_INICIO");
const QString kInicios = QStringLiteral("INICIOS_SEM_CONFIRMAR");
// The version of a program whose trial start failed or that was put back after it; it is not
// installed again until the server offers a newer one.
const QString kRecusada = QStringLiteral("VERSAO_RECUSADA");
// The version of the program installed and not yet confirmed by its main window.
const QString kEmTeste = QStringLiteral("VERSAO_EM_TESTE");

// Work that blocks (a transfer, a trial start) runs off the screen thread; the screen keeps
// painting meanwhile.
void foraDaTela(const std::function<void()>& trabalho) {
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application, or already on another thread, there is no screen to keep alive and
    // the work runs in place. This also covers a nested call made from inside the worker.
    if (!app || QThread::currentThread() != app->thread()) {
        trabalho();
        return;
    }
    // An exception that leaves a std::thread function ends the process, so it is carried over here
    // and thrown again on the calling thread after the join.
    std::exception_ptr erro;
    std::atomic<bool> fim{false};
    std::thread t([&] {
        try {
            trabalho();
        } catch (...) {
            erro = std::current_exception();
        }
        // Set after erro is stored, and on both paths; if a failure skipped it, the loop below
        // would not end.
        fim = true;
    });
    while (!fim) {
        // User input is held back, so a click cannot start a second operation while this one is
        // still on the stack. Painting and timers go on.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The thread uses this function's locals and the caller's by reference, so it must have ended
    // before either goes out of scope.
    t.join();
    if (erro) std::rethrow_exception(erro);
}

QString mensagem(const std::exception& e) {
    // The first match wins: an HTTP failure gives its text for the user, another program exception
    // its message, and the rest the what() text read in the local encoding.
    if (const auto* x = dynamic_cast<const EHttpError*>(&e)) return x->TextoUsuario();
    if (const auto* x = dynamic_cast<const Exception*>(&e)) return x->message();
    return QString::fromLocal8Bit(e.what());
}

// Splits a version into numbers: "1.2.10" gives 1, 2, 10. Spaces are dropped first. An empty part,
// as in "1..2", or a letter, as in "1.2b", throws instead of counting as zero.
QList<qulonglong> componentes(const QString& versao) {
    QString limpa = versao;
    limpa.remove(QLatin1Char(' '));
    QList<qulonglong> r;
    // The limit of 19 digits keeps toULongLong from overflowing: the largest such number is just
    // under 10^19, while 64 bits hold about 1.8 * 10^19.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,19}$"));
    for (const QString& p : limpa.split(QLatin1Char('.'))) {
        if (!digitos.match(p).hasMatch())
            throw EConvertError(QStringLiteral("A versão \"%1\" não é válida: cada parte deve ser um número inteiro.").arg(limpa));
        r.append(p.toULongLong());
    }
    return r;
}

// Tries UTF-8 first and takes Windows-1252 when the bytes do not fit. An "ã" stored as the single
// byte E3 and followed by "o" is not valid UTF-8, so such a script is decoded the second way.
QString texto(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString s = utf8.decode(bytes);
    return utf8.hasError() ? Win1252::Decode(bytes) : s;
}

// Tells whether a script line opens a version block. Case and outer spaces do not matter, but a
// space and some text must follow the word. LimparStrVersao strips the same four prefixes, so the
// two lists must stay equal.
bool isMarcador(const QString& linha) {
    const QString l = linha.trimmed().toLower();
    for (const char* p : {"-- versão ", "--versão ", "-- versao ", "--versao "})
        if (l.startsWith(QString::fromUtf8(p))) return true;
    return false;
}

// Works on the text alone: "a/b/../c/" becomes "a/c". The result carries no trailing slash, so
// callers add one where they need it.
QString pastaLimpa(const QString& p) { return QDir::cleanPath(p); }

// The position matters: the test and install methods pick rows 0 to 4 by index, and
// ExecutarAtualizacaoComIni walks its own table in the same order. A null name stands for
// NomeExe(). The last field is true for monitors, which are ended after the swap, and false for
// the main program, which goes on trial.
const TSistemaAtualizacao::TExecutavel kExecutaveis[] = {
    {"Atualizacao", nullptr, "AtualizarExecutavel", false},
    {"MONITOR_DELIVERY", "Varnek", "AtualizarVarnek", true},
    {"MONITOR_NFCE", "Sorbit", "AtualizarSorbit", true},
    {"MONITOR_CLOUD", "Pontrel", "AtualizarMonitorCloud", true},
    {"MONITOR_MICRO_TERMINAL", "Tuglan", "AtualizarMonitorTerminal", true},
};

// The texts are UTF-8 literals and are decoded with fromUtf8; fromLatin1 would garble the accents.
struct TLinhaRelatorio {
    const char* secao;
    const char* rotulo;
    const char* baixando;  // the run's progress line
};
// Each section that contaPendentes reports, other than SQL, needs a row here, because linha throws
// for a name it does not find.
const TLinhaRelatorio kLinhas[] = {
    {"Atualizacao", "Executável Principal: Local = v", "Baixando Executável ... "},
    {"MONITOR_DELIVERY", "Monitor de Delivery : Local = v", "Baixando Monitor de Delivery ... "},
    {"MONITOR_NFCE", "Monitor de NFC-e    : Local = v", "Baixando Monitor de NFC-e ... "},
    {"MONITOR_CLOUD", "Monitor Cloud       : Local = v", "Baixando Monitor Cloud ... "},
    {"MONITOR_MICRO_TERMINAL", "Monitor Micro Term. : Local = v", "Baixando Monitor Micro Terminal ... "},
    {"SCHEMAS", "Schemas NF-e/NFC-e  : Local = v", "Baixando Schemas ... "},
    {"DANFE", "Layout DANFE        : Local = v", "Baixando Layout DANFE ... "},
    {"COMANDA_MOBILE", "Comanda MOBILE      : Local = v", "Baixando Comanda Mobile ... "},
    {"MONITOR_PREPARO", "Monitor de Preparo  : Local = v", "Baixando Monitor de Preparo ... "},
    {"IMAGEM", "Imagens do Sistema  : Local = v", "Baixando Imagens ... "},
    {"DLL", "DLLs do Sistema     : Local = v", "Baixando DLLs ... "},
};

const TLinhaRelatorio& linha(const QString& secao) {
    for (const TLinhaRelatorio& l : kLinhas)
        if (secao == QLatin1String(l.secao)) return l;
    throw Exception(QStringLiteral("Seção desconhecida: ") + secao);
}

struct TArquivoPacote {
    const char* secao;
    const char* arquivo;
};
// These names must match the ones the archive installers use. The download is saved under the name
// given here, and an installer that does not find its file returns without an error.
const TArquivoPacote kPacotes[] = {{"SCHEMAS", "Schemas.zip"},     {"DANFE", "Report.zip"}, {"COMANDA_MOBILE", "comanda.zip"},
                                   {"MONITOR_PREPARO", "fenwor.zip"}, {"IMAGEM", "Imagens.zip"}, {"DLL", "DLLs_temp.zip"}};

// Empty for a section that is not an archive; RelatorioAtualizacaoPendente uses this to tell
// archives from programs.
QString arquivoPacote(const QString& secao) {
    for (const TArquivoPacote& p : kPacotes)
        if (secao == QLatin1String(p.secao)) return QString::fromLatin1(p.arquivo);
    return {};
}

// The web applications' folders; an installation without one never receives it.
QString pastaAplicacaoWeb(const QString& secao) {
    if (secao == QLatin1String("COMANDA_MOBILE")) return QStringLiteral("Mobile/apache/htdocs/comanda");
    if (secao == QLatin1String("MONITOR_PREPARO")) return QStringLiteral("Mobile/apache/htdocs/fenwor");
    return {};
}

}  // namespace

std::unique_ptr<TSistemaAtualizacao> TSistemaAtualizacao::New(TSistema aSistema) {
    return std::make_unique<TSistemaAtualizacao>(aSistema);
}

TSistemaAtualizacao::TSistemaAtualizacao(TSistema aSistema) : FSistema(aSistema) {}

// ---- kind ----

QString TSistemaAtualizacao::NomeExe() const {
    // tsHomologacao shares the file name of tsZUNFO; the two differ only in the channel chosen by
    // UrlBaseSistema.
    switch (FSistema) {
        case TSistema::tsZUNFO:
        case TSistema::tsHomologacao: return QStringLiteral("zunfo");
        case TSistema::tsMIRTEL: return QStringLiteral("mirtel");
        case TSistema::tsQOBRA: return QStringLiteral("qobra");
        case TSistema::tsDAUVEXCFe: return QStringLiteral("dauvex");
        case TSistema::tsNone: break;
    }
    return {};
}

// Joins the https scheme, the configured host and the channel of this kind, ending in a slash so
// that a file name can follow directly. It is empty for tsNone or when no host is configured, and
// podeConsultar then stops before anything is fetched.
QString TSistemaAtualizacao::UrlBaseSistema() const {
    QString canal;
    switch (FSistema) {
        case TSistema::tsZUNFO: canal = QStringLiteral("zunfo/"); break;
        case TSistema::tsMIRTEL: canal = QStringLiteral("mirtel/beta/"); break;
        case TSistema::tsQOBRA: canal = QStringLiteral("qobra/"); break;
        case TSistema::tsDAUVEXCFe: canal = QStringLiteral("dauvex/"); break;
        case TSistema::tsHomologacao: canal = QStringLiteral("pexlin/"); break;
        case TSistema::tsNone: return {};
    }
    const QString host = TConfigIni::LeString(QStringLiteral("GERAL"), QStringLiteral("HOST_ATUALIZACAO"), QString()).trimmed();
    if (host.isEmpty()) return {};
    return QStringLiteral("https://") + host + QStringLiteral("/atualizacao/") + canal;
}

QString TSistemaAtualizacao::nomeArquivoExe(const TExecutavel& e) const {
    return e.nome ? QString::fromLatin1(e.nome) : NomeExe();
}

const TSistemaAtualizacao::TExecutavel& TSistemaAtualizacao::executavel(const QString& secao) {
    for (const TExecutavel& e : kExecutaveis)
        if (secao == QLatin1String(e.secao)) return e;
    // Only names from kExecutaveis are accepted; an archive section such as "DLL" throws here.
    throw Exception(QStringLiteral("Seção desconhecida: ") + secao);
}

// ---- files and settings ----

QString TSistemaAtualizacao::CaminhoRaiz() { return Paths::ProgramFolder() + QLatin1Char('/'); }

QString TSistemaAtualizacao::LeStringIniLocal(const QString& ASecao, const QString& ACampo, const QString& APadrao) const {
    // The file is opened for each call and no copy is kept in the object, so there is no cached
    // value to refresh after a write.
    return TIniFile(CaminhoRaiz() + kLocal).ReadString(ASecao, ACampo, APadrao);
}

QString TSistemaAtualizacao::LeStringIniServidor(const QString& ASecao, const QString& ACampo, const QString& APadrao) const {
    return TIniFile(CaminhoRaiz() + kManifesto).ReadString(ASecao, ACampo, APadrao);
}

void TSistemaAtualizacao::EscreveVersaoIniLocal(const QString& ASecao, const QString& AVersao) {
    // For archives this record is the only source of the installed version. Programs are asked
    // directly by VersaoExecutavel.
    TIniFile(CaminhoRaiz() + kLocal).WriteString(ASecao, kVersao, AVersao);
}

void TSistemaAtualizacao::EscreveValorConfigIni(const QString& ASecao, const QString& AChave, const QString& AValor) {
    TConfigIni::GravaString(ASecao, AChave, AValor);
}

QString TSistemaAtualizacao::UrlDownload(const QString& aSecao) const {
    return LeStringIniServidor(aSecao, QStringLiteral("URL"), QString()).trimmed();
}

// Turns the manifest's DESTINO into a folder inside the program folder, ending in a slash. With
// the root /opt/app, "Sub\Pasta" gives /opt/app/Sub/Pasta/, an empty value gives the root itself,
// and "../x" cleans to /opt/x and throws.
QString TSistemaAtualizacao::PastaDestino(const QString& aSecao) const {
    const QString raiz = pastaLimpa(CaminhoRaiz());
    QString destino = LeStringIniServidor(aSecao, QStringLiteral("DESTINO"), QString()).trimmed();
    // Must come before the path is cleaned: with backslashes left in place, "..\x" would be one
    // odd file name and its ".." would not be resolved.
    destino.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (destino.isEmpty()) return CaminhoRaiz();
    const QString pasta = pastaLimpa(raiz + QLatin1Char('/') + destino);
    // The slash added to both sides makes the comparison stop at a folder boundary. Without it
    // /opt/app2 would pass as lying inside /opt/app.
    if (QDir::isAbsolutePath(destino) || !(pasta + QLatin1Char('/')).startsWith(raiz + QLatin1Char('/')))
        throw Exception(QStringLiteral("DESTINO fora da pasta do programa: ") + destino);
    return pasta + QLatin1Char('/');
}

bool TSistemaAtualizacao::PodeAtualizar(const QString& aSecao) const {
    // A section without the key may be updated. Only the text "1" allows it, so "0" blocks the
    // section and so does "true".
    return LeStringIniLocal(aSecao, QStringLiteral("ATUALIZAR"), QStringLiteral("1")) == QLatin1String("1");
}

bool TSistemaAtualizacao::ForcarAtualizacaoIndividual(const QString& aSecao) const {
    return LeStringIniLocal(aSecao, QStringLiteral("FORCAR_ATUALIZACAO"), QStringLiteral("0")) == QLatin1String("1");
}

bool TSistemaAtualizacao::NaoExisteVersaoNoBanco() const {
    return LeStringIniServidor(kAtualizacao, kVersao, QString()) != FUltimaVersaoBanco;
}

// ---- versions ----

bool TSistemaAtualizacao::VersaoOnlineEhMaior(const QString& aLocal, const QString& aOnline) {
    // No local version means nothing is installed, so the answer is yes. This test comes first and
    // therefore also decides when both are empty.
    if (aLocal.isEmpty()) return true;
    if (aOnline.isEmpty()) return false;
    QList<qulonglong> local = componentes(aLocal);
    QList<qulonglong> online = componentes(aOnline);
    while (local.size() < online.size()) local.append(0);
    while (online.size() < local.size()) online.append(0);
    // QList compares element by element from the left, as numbers: 1.9 is less than 1.10 because 9
    // < 10, where a text comparison would say the opposite.
    return local < online;
}

QString TSistemaAtualizacao::LimparStrVersao(const QString& aVersao) {
    // Lower case comes first because the prefixes are written that way: "-- Versão 1.2.3" ends as
    // "1.2.3". Other text on the line stays, so "1.2.3 beta" becomes "1.2.3beta", which
    // componentes refuses.
    QString v = aVersao.toLower();
    for (const char* p : {"-- versão ", "--versão ", "-- versao ", "--versao "}) v.remove(QString::fromUtf8(p));
    v.remove(QLatin1Char(' '));
    return v;
}

// Finds the version of a program in the program folder. A missing file gives an empty text, the
// running program answers from memory, and another executable is started with --version. When that
// yields nothing, GetBuildInfo is asked about the file.
QString TSistemaAtualizacao::VersaoExecutavel(const QString& Executavel) const {
    const QString caminho = CaminhoRaiz() + Executavel;
    const QFileInfo arquivo(caminho);
    if (!arquivo.isFile()) return {};
    // Canonical paths resolve links, so the running program is recognised under another name too
    // and no second copy of it is started.
    if (QCoreApplication::instance() &&
        arquivo.canonicalFilePath() == QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath())
        return TProgramasCompanheiros::FormataBuildInfo(QCoreApplication::applicationVersion());
    QString versao;
    if (arquivo.isExecutable()) {
        foraDaTela([&] {
            QProcess p;
            p.setWorkingDirectory(pastaLimpa(CaminhoRaiz()));
            p.start(caminho, {QStringLiteral("--version")});
            // A program that ignores --version and stays open is ended after 10 seconds. The early
            // returns leave versao empty, which leads to the fallback below.
            if (!p.waitForFinished(10000)) {
                p.kill();
                p.waitForFinished(1000);
                return;
            }
            if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return;
            // Needs at least one dot, so a lone number such as a year does not count as a version.
            static const QRegularExpression numero(QStringLiteral("(\\d+(?:\\.\\d+)+)"));
            const QString saida = QString::fromUtf8(p.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0);
            QRegularExpressionMatchIterator it = numero.globalMatch(saida);
            while (it.hasNext()) versao = it.next().captured(1);
        });
    }
    if (versao.isEmpty()) return TProgramasCompanheiros::GetBuildInfo(caminho);
    return TProgramasCompanheiros::FormataBuildInfo(versao);
}

// ---- events ----

void TSistemaAtualizacao::EnviaLog(const QString& AValue) const {
    // Both event handlers are optional, and without one the text is dropped. EnviaUpdateBD is the
    // exception and insists on its handler.
    if (FEvLog) FEvLog(AValue);
}

void TSistemaAtualizacao::EnviaReport(const QString& AValue) const {
    if (FEvReport) FEvReport(AValue);
}

void TSistemaAtualizacao::EnviaUpdateBD(const QList<TBlocoScript>& AInstrucao, const QString& AVersao) const {
    // Without a handler the statements would be skipped and the program swapped over an old
    // database.
    if (!FEvUpdateBD) throw Exception(QStringLiteral("[EnviaUpdateBD] Nenhum executor do script do banco de dados."));
    FEvUpdateBD(AInstrucao, AVersao);
}

bool TSistemaAtualizacao::ExisteConexaoDeInternet() const {
    try {
        // VerificaInternet, when set, replaces the built-in check. A check that throws counts as
        // no connection, so callers need no handler of their own.
        return VerificaInternet ? VerificaInternet() : Helper::System::THelperSystem::doTemConexaoInternet();
    } catch (...) {
        return false;
    }
}

int TSistemaAtualizacao::KillTask(const QString& ExeFileName) { return TProgramasCompanheiros::KillTask(ExeFileName); }

// ---- downloads ----

void TSistemaAtualizacao::baixaVerificado(const QString& aUrl, const QString& aDestino, const QByteArray& aResumo) {
    // Only over verified HTTPS (transfers follow no redirect): a package is never fetched in clear.
    if (QUrl(aUrl).scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        throw Exception(QStringLiteral("Endereço recusado: os arquivos de atualização só vêm por HTTPS."));
    // The transfer goes to a second name beside the target. The target name therefore only
    // receives a file that passed the checks, and an earlier file there survives a failed
    // download.
    const QString temporario = aDestino + QStringLiteral(".download");
    // Derived from the temporary name because the check below is given only that file; the
    // signature has to lie where ArquivoAssinatura places it.
    const QString assinatura = TAssinaturaPrograma::ArquivoAssinatura(temporario);
    auto limpa = [&] {
        QFile::remove(temporario);
        QFile::remove(assinatura);
    };
    // Clears what an interrupted run may have left behind, so an old signature cannot be paired
    // with the new file.
    limpa();
    try {
        const QByteArray ca = CertificadosCaExtras(QStringLiteral("ATUALIZACAO"));
        // Fetches one address into one file away from the screen thread. It serves the package and
        // its signature alike; oque names which of the two failed in the message.
        auto baixa = [&](const QString& url, const QString& arquivo, const QString& oque) {
            foraDaTela([&] {
                QFile saida(arquivo);
                if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    throw Exception(QStringLiteral("não foi possível gravar ") + arquivo + QStringLiteral(": ") + saida.errorString());
                THttpRequest r(url);
                // Connecting gets at most 5 seconds and no more than the whole transfer: with
                // TempoDownloadMs at 2000 the connection limit is 2000 too.
                r.Timeout(TempoDownloadMs).ConnectTimeout(std::min(TempoDownloadMs, 5000)).Output(&saida);
                if (!ca.isEmpty()) r.ExtraCaCertificates(ca);
                const THttpResponse resposta = r.Get();
                // The body goes straight into the file, so without this test an error page would
                // be kept as if it were the package.
                if (resposta.StatusCode != 200)
                    throw Exception(oque + QStringLiteral(": resposta do servidor ") +
                                    QString::fromLatin1(resposta.StatusLine.isEmpty() ? QByteArray::number(resposta.StatusCode)
                                                                                     : resposta.StatusLine));
                // Data may still sit in the buffer; flushing here brings out a full disk as a
                // write error rather than as a bad signature later.
                if (!saida.flush()) throw Exception(QStringLiteral("não foi possível gravar ") + arquivo);
            });
        };
        baixa(aUrl, temporario, QStringLiteral("Arquivo"));
        baixa(aUrl + QStringLiteral(".sig"), assinatura, QStringLiteral("Assinatura"));
        QString motivo;
        // The checks come before the rename, so a refused file does not reach the name that the
        // installers look for.
        if (!TAssinaturaPrograma::IsAssinaturaValida(temporario, &motivo))
            throw Exception(QStringLiteral("Arquivo recusado, assinatura inválida (") + motivo + QLatin1Char(')'));
        // Signed by the maker is not enough: it must be the very file the signed manifest names,
        // or any older signed release could be served in its place.
        if (!aResumo.isNull() && resumoDe(temporario) != aResumo)
            throw Exception(QStringLiteral("Arquivo recusado: não é o que o manifesto assinado descreve (resumo SHA-256 diferente)"));
        QString erro;
        // rename(2) replaces an older file of that name in one step.
        if (!platform::Arquivos().Renomeia(temporario, aDestino, &erro))
            throw Exception(QStringLiteral("não foi possível gravar ") + aDestino + QStringLiteral(": ") + erro);
        // The signature has done its work once the file is in place; nothing later reads it.
        QFile::remove(assinatura);
    } catch (...) {
        limpa();
        // Throws the same object again, so mensagem in the caller can still recognise an
        // EHttpError and use its text for the user.
        throw;
    }
}

void TSistemaAtualizacao::BaixarIniServidor() {
    const QString url = UrlBaseSistema() + kManifesto;
    try {
        // No digest is passed, since the manifest is itself where the digests come from; it stands
        // on its signature alone. When this fails, the manifest of an earlier run stays on disk.
        baixaVerificado(url, CaminhoRaiz() + kManifesto);
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("[BaixarIniServidor URL: ") + url + QStringLiteral("] ") + mensagem(e));
    }
}

void TSistemaAtualizacao::BaixarPacote(const QString& aSecao, const QString& aDestino) {
    const QString url = UrlDownload(aSecao);
    try {
        // The digest is read before the transfer begins, so a section without a valid one throws
        // and nothing is downloaded for it.
        baixaVerificado(url, aDestino, ResumoManifesto(aSecao));
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("[BaixarPacote URL: ") + url + QStringLiteral("] ") + mensagem(e));
    }
}

QByteArray TSistemaAtualizacao::ResumoManifesto(const QString& aSecao) const {
    // Lower case, because resumoDe produces lower-case digits and the two are compared byte by
    // byte.
    const QByteArray r = LeStringIniServidor(aSecao, QStringLiteral("SHA256"), QString()).trimmed().toLower().toLatin1();
    static const QRegularExpression hexa(QStringLiteral("^[0-9a-f]{64}$"));
    // SHA-256 has 32 bytes, hence 64 hexadecimal digits. Throwing here, rather than returning an
    // empty value, keeps baixaVerificado from leaving out its digest comparison.
    if (!hexa.match(QString::fromLatin1(r)).hasMatch())
        throw Exception(QStringLiteral("O manifesto assinado não traz o resumo SHA-256 de [%1]; nada dele é instalado.").arg(aSecao));
    return r;
}

QByteArray TSistemaAtualizacao::resumoDe(const QString& arquivo) {
    QFile f(arquivo);
    QCryptographicHash h(QCryptographicHash::Sha256);
    // addData reads from the open file itself, so a large package is not loaded into memory whole.
    if (!f.open(QIODevice::ReadOnly) || !h.addData(&f)) return QByteArray("");
    return h.result().toHex();
}

// ---- the database script ----

void TSistemaAtualizacao::AnalisarScriptSQL() {
    // The lists are emptied before the file is looked for, so a missing script does not leave the
    // blocks of an earlier analysis behind.
    FScriptAtualizacao.clear();
    FScriptCompleto.clear();
    FBlocos.clear();
    QFile f(CaminhoRaiz() + kScript);
    if (!f.exists()) return;
    if (!f.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("[AnalisarScriptSQL] ") + f.errorString());
    QString conteudo = texto(f.readAll());
    // Line ends are made uniform before the split; otherwise each line of a Windows file would
    // keep a trailing carriage return.
    conteudo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    FScriptCompleto = conteudo.split(QLatin1Char('\n'));
    // A final line break makes split return one empty entry at the end, which is not a line of the
    // script.
    if (!FScriptCompleto.isEmpty() && FScriptCompleto.constLast().isEmpty()) FScriptCompleto.removeLast();

    // Blocks after the newest version the database holds; while it holds none, after the
    // installed program's.
    const QString base = !FUltimaVersaoBanco.isEmpty() ? FUltimaVersaoBanco : VersaoExecutavel(NomeExe());
    // Once true it stays true, so the script must list its versions in ascending order: a block is
    // not compared again after the first newer one.
    bool iniciado = false;
    for (const QString& l : FScriptCompleto) {
        if (isMarcador(l)) {
            const QString versao = LimparStrVersao(l);
            // With base 2.1.0 and markers 2.0.0, 2.1.0, 2.2.0 and 2.3.0, the first two are passed
            // over and the last two are taken. An empty base takes every block.
            if (!iniciado && VersaoOnlineEhMaior(base, versao)) iniciado = true;
            if (iniciado) FBlocos.append({versao, {}});
            continue;
        }
        if (!iniciado) continue;
        // last() has a block to return here, because iniciado only becomes true on a marker line,
        // which appends one in the same pass.
        FBlocos.last().Linhas.append(l);
        // The block keeps its comments and blank lines, while this second list holds only lines
        // with something to run. The pending test and the line count in the report rest on it.
        if (!l.trimmed().startsWith(QLatin1String("--")) && !l.trimmed().isEmpty()) FScriptAtualizacao.append(l);
    }
    // A block of comments alone has nothing to run but still records its version.
}

// This test downloads: only the script's content tells whether statements are pending. The switch
// and the version comparison come first, so the transfer is spared when either one rules it out.
// It also leaves FBlocos and FScriptAtualizacao filled.
bool TSistemaAtualizacao::ExisteAtualizacaoScript() {
    if (!PodeAtualizar(QStringLiteral("SQL")) || !NaoExisteVersaoNoBanco()) return false;
    BaixarPacote(QStringLiteral("SQL"), CaminhoRaiz() + kScript);
    AnalisarScriptSQL();
    return !FScriptAtualizacao.isEmpty();
}

// ---- pending tests ----

bool TSistemaAtualizacao::pendente(const QString& secao, const QString& local, const QString& servidor) const {
    // Never backwards: forcing installs the same version again, never an older one.
    if (!local.isEmpty() && VersaoOnlineEhMaior(servidor, local)) return false;
    // Forcing skips both the version comparison and the ATUALIZAR switch. With 3.0 on both sides
    // only forcing gives true; with 3.0 here and 3.1 offered, the switch decides.
    if (ForcarAtualizacaoGeral() || ForcarAtualizacaoIndividual(secao)) return true;
    return VersaoOnlineEhMaior(local, servidor) && PodeAtualizar(secao);
}

bool TSistemaAtualizacao::existeExecutavel(const TExecutavel& e) {
    const QString secao = QString::fromLatin1(e.secao);
    const QString servidor = LeStringIniServidor(secao, kVersao, QString());
    const QString local = VersaoExecutavel(nomeArquivoExe(e));
    // A program that is absent here, or whose version cannot be read, is not pending: an update
    // replaces programs and does not add them.
    if (servidor.isEmpty() || local.isEmpty()) return false;
    // Only the technician's general switch tries a refused version again.
    const QString recusada = LeStringIniLocal(secao, kRecusada, QString());
    // With 2.5.0 refused, an offer of 2.5.0 or older stays out and 2.5.1 is let through. The
    // section's own FORCAR_ATUALIZACAO does not lift the refusal, because this line comes before
    // pendente.
    if (!ForcarAtualizacaoGeral() && !recusada.isEmpty() && !VersaoOnlineEhMaior(recusada, servidor)) return false;
    return pendente(secao, local, servidor);
}

bool TSistemaAtualizacao::existePacote(const QString& secao, const QString& padrao) {
    const QString web = pastaAplicacaoWeb(secao);
    if (!web.isEmpty() && !QFileInfo(CaminhoRaiz() + web).isDir()) return false;
    const QString servidor = LeStringIniServidor(secao, kVersao, QString());
    if (servidor.isEmpty()) return false;
    return pendente(secao, LeStringIniLocal(secao, kVersao, padrao), servidor);
}

bool TSistemaAtualizacao::ExisteAtualizacaoExecutavel() { return existeExecutavel(kExecutaveis[0]); }
bool TSistemaAtualizacao::ExisteAtualizacaoVarnek() { return existeExecutavel(kExecutaveis[1]); }
bool TSistemaAtualizacao::ExisteAtualizacaoSorbit() { return existeExecutavel(kExecutaveis[2]); }
bool TSistemaAtualizacao::ExisteAtualizacaoMonitorCloud() { return existeExecutavel(kExecutaveis[3]); }
bool TSistemaAtualizacao::ExisteAtualizacaoMonitorTerminal() { return existeExecutavel(kExecutaveis[4]); }
bool TSistemaAtualizacao::ExisteAtualizacaoSchemas() { return existePacote(QStringLiteral("SCHEMAS"), QStringLiteral("0.0.0.0")); }
bool TSistemaAtualizacao::ExisteAtualizacaoLayoutDANFE() { return existePacote(QStringLiteral("DANFE"), QStringLiteral("0.0.0.0")); }
bool TSistemaAtualizacao::ExisteAtualizacaoComandaMobile() {
    return existePacote(QStringLiteral("COMANDA_MOBILE"), QStringLiteral("0.0.0.0"));
}
bool TSistemaAtualizacao::ExisteAtualizacaoMonitorPreparo() {
    return existePacote(QStringLiteral("MONITOR_PREPARO"), QStringLiteral("0.0.0.0"));
}
bool TSistemaAtualizacao::ExisteAtualizacaoImagens() { return existePacote(QStringLiteral("IMAGEM"), QStringLiteral("0.0.0.0")); }
// The empty default also means not installed, since VersaoOnlineEhMaior answers yes for an empty
// local version.
bool TSistemaAtualizacao::ExisteAtualizacaoDLLs() { return existePacote(QStringLiteral("DLL"), QString()); }

// Calls cada once for each pending section, in the order in which ExecutarAtualizacaoComIni
// installs them. The count and the report share it and so agree on what is pending. A test that
// throws ends the walk and reaches the caller.
void TSistemaAtualizacao::contaPendentes(const std::function<void(const QString& secao)>& cada) {
    if (ExisteAtualizacaoScript()) cada(QStringLiteral("SQL"));
    const std::pair<const char*, bool (TSistemaAtualizacao::*)()> testes[] = {
        {"Atualizacao", &TSistemaAtualizacao::ExisteAtualizacaoExecutavel},
        {"MONITOR_DELIVERY", &TSistemaAtualizacao::ExisteAtualizacaoVarnek},
        {"MONITOR_NFCE", &TSistemaAtualizacao::ExisteAtualizacaoSorbit},
        {"MONITOR_CLOUD", &TSistemaAtualizacao::ExisteAtualizacaoMonitorCloud},
        {"MONITOR_MICRO_TERMINAL", &TSistemaAtualizacao::ExisteAtualizacaoMonitorTerminal},
        {"SCHEMAS", &TSistemaAtualizacao::ExisteAtualizacaoSchemas},
        {"DANFE", &TSistemaAtualizacao::ExisteAtualizacaoLayoutDANFE},
        {"COMANDA_MOBILE", &TSistemaAtualizacao::ExisteAtualizacaoComandaMobile},
        {"MONITOR_PREPARO", &TSistemaAtualizacao::ExisteAtualizacaoMonitorPreparo},
        {"IMAGEM", &TSistemaAtualizacao::ExisteAtualizacaoImagens},
        {"DLL", &TSistemaAtualizacao::ExisteAtualizacaoDLLs},
    };
    for (const auto& [secao, teste] : testes)
        if ((this->*teste)()) cada(QString::fromLatin1(secao));
}

// ---- operations ----

bool TSistemaAtualizacao::podeConsultar() const {
    EnviaLog(QStringLiteral("Verificando Internet ..."));
    // The address is tested first, so an installation without a configured host does not probe the
    // network at all.
    return !UrlBaseSistema().isEmpty() && ExisteConexaoDeInternet();
}

// With false the manifest left by an earlier call is used again, which lets a caller check first
// and install later from the same offer. The result only tells whether the file is there; a failed
// download throws.
bool TSistemaAtualizacao::manifestoPronto(bool aBaixarIni) {
    if (aBaixarIni) {
        EnviaLog(QStringLiteral("Baixando INI do Servidor ..."));
        BaixarIniServidor();
    }
    return QFileInfo::exists(CaminhoRaiz() + kManifesto);
}

bool TSistemaAtualizacao::ExistemAtualizacoesPendentes(bool aBaixarIni) {
    // Reset before the early returns, so an earlier "yes" does not survive a check that could not
    // be made.
    FPossuiAtualizacao = false;
    if (!podeConsultar()) return false;
    try {
        if (!manifestoPronto(aBaixarIni)) return false;
        int pendentes = 0;
        contaPendentes([&](const QString&) { ++pendentes; });
        FPossuiAtualizacao = pendentes > 0;
        return FPossuiAtualizacao;
    } catch (const std::exception& e) {
        EnviaReport(kSeparador + mensagem(e));
        FPossuiAtualizacao = false;
        return false;
    }
}

void TSistemaAtualizacao::reportaLinha(const QString& rotulo, const QString& local, const QString& servidor) const {
    EnviaReport(rotulo + local.leftJustified(13, QLatin1Char(' '), true) + QStringLiteral("-> Servidor = v") +
                servidor.leftJustified(13, QLatin1Char(' '), true));
}

void TSistemaAtualizacao::RelatorioAtualizacaoPendente(bool aBaixarIni) {
    if (!podeConsultar()) return;
    try {
        if (!manifestoPronto(aBaixarIni)) return;
        bool componente = false;
        contaPendentes([&](const QString& secao) {
            if (secao == QLatin1String("SQL")) {
                componente = true;
                // The count is current because ExisteAtualizacaoScript analysed the script just
                // before this callback was made.
                EnviaReport(QStringLiteral("Instruções SQL      : Existem instruções pendentes (") +
                            QString::number(FScriptAtualizacao.size()) + QStringLiteral(" linhas)"));
                return;
            }
            componente = true;
            const TLinhaRelatorio& l = linha(secao);
            const QString servidor = LeStringIniServidor(secao, kVersao, QString());
            // An archive's version is looked up in the local ini file, while a program is asked
            // for its own, as the pending tests do.
            const QString local = arquivoPacote(secao).isEmpty() ? VersaoExecutavel(nomeArquivoExe(executavel(secao)))
                                                                 : LeStringIniLocal(secao, kVersao, QStringLiteral("0.0.0.0"));
            reportaLinha(QString::fromUtf8(l.rotulo), local, servidor);
        });
        if (!componente) EnviaReport(QStringLiteral("Não existem atualizações pendentes !"));
        FPossuiAtualizacao = componente;
    } catch (const std::exception& e) {
        EnviaReport(kSeparador + mensagem(e));
    }
}

// Installs what is pending and restarts. The order is deliberate protection: the database changes
// before a program that may need them is put in place. The first failure jumps to the catch, so
// later sections and the restart are skipped, while sections already finished stay installed.
bool TSistemaAtualizacao::ExecutarAtualizacaoComIni(bool aBaixarIni) {
    if (!podeConsultar()) return false;
    try {
        if (!manifestoPronto(aBaixarIni)) return false;
        const QString raiz = CaminhoRaiz();

        if (PodeAtualizar(QStringLiteral("SQL")) && NaoExisteVersaoNoBanco()) {
            EnviaLog(QStringLiteral("Baixando Script SQL ..."));
            BaixarPacote(QStringLiteral("SQL"), raiz + kScript);
            AnalisarScriptSQL();
            if (!FScriptAtualizacao.isEmpty()) {
                EnviaLog(QStringLiteral("Atualizando Banco de Dados ..."));
                // The handler receives whole blocks, each with its version, plus the version the
                // manifest offers. If it throws, no program has been swapped yet.
                EnviaUpdateBD(FBlocos, LeStringIniServidor(kAtualizacao, kVersao, QString()));
            }
        }

        using TInstalador = void (TSistemaAtualizacao::*)();
        // Row i must describe the same program as kExecutaveis[i], because the loop takes the test
        // and the installer from here and the section and file name from there.
        const std::pair<bool (TSistemaAtualizacao::*)(), TInstalador> executaveis[] = {
            {&TSistemaAtualizacao::ExisteAtualizacaoExecutavel, &TSistemaAtualizacao::AtualizarExecutavel},
            {&TSistemaAtualizacao::ExisteAtualizacaoVarnek, &TSistemaAtualizacao::AtualizarVarnek},
            {&TSistemaAtualizacao::ExisteAtualizacaoSorbit, &TSistemaAtualizacao::AtualizarSorbit},
            {&TSistemaAtualizacao::ExisteAtualizacaoMonitorCloud, &TSistemaAtualizacao::AtualizarMonitorCloud},
            {&TSistemaAtualizacao::ExisteAtualizacaoMonitorTerminal, &TSistemaAtualizacao::AtualizarMonitorTerminal},
        };
        for (size_t i = 0; i < std::size(executaveis); ++i) {
            if (!(this->*executaveis[i].first)()) continue;
            const TExecutavel& e = kExecutaveis[i];
            const QString secao = QString::fromLatin1(e.secao);
            const QString nome = nomeArquivoExe(e);
            EnviaLog(QString::fromUtf8(linha(secao).baixando) + VersaoExecutavel(nome));
            // trocaExecutavel looks for exactly this name and returns quietly when it is missing,
            // so the suffix must be the same in both places.
            BaixarPacote(secao, raiz + nome + QStringLiteral("_TMP"));
            (this->*executaveis[i].second)();
        }

        const std::tuple<const char*, bool (TSistemaAtualizacao::*)(), TInstalador> pacotes[] = {
            {"SCHEMAS", &TSistemaAtualizacao::ExisteAtualizacaoSchemas, &TSistemaAtualizacao::AtualizarSchemas},
            {"DANFE", &TSistemaAtualizacao::ExisteAtualizacaoLayoutDANFE, &TSistemaAtualizacao::AtualizarLayoutDANFE},
            {"COMANDA_MOBILE", &TSistemaAtualizacao::ExisteAtualizacaoComandaMobile, &TSistemaAtualizacao::AtualizarComandaMobile},
            {"MONITOR_PREPARO", &TSistemaAtualizacao::ExisteAtualizacaoMonitorPreparo, &TSistemaAtualizacao::AtualizarMonitorPreparo},
            {"IMAGEM", &TSistemaAtualizacao::ExisteAtualizacaoImagens, &TSistemaAtualizacao::AtualizarImagens},
            {"DLL", &TSistemaAtualizacao::ExisteAtualizacaoDLLs, &TSistemaAtualizacao::DescompactarDLLs},
        };
        for (const auto& [s, existe, instala] : pacotes) {
            if (!(this->*existe)()) continue;
            const QString secao = QString::fromLatin1(s);
            const QString servidor = LeStringIniServidor(secao, kVersao, QString());
            EnviaLog(QString::fromUtf8(linha(secao).baixando) + servidor);
            // The version is written only after the installer has returned. An extraction that
            // fails leaves the old record, so the section is still pending at the next run.
            BaixarPacote(secao, raiz + arquivoPacote(secao));
            (this->*instala)();
            // The libraries' version is recorded when they are moved in at the next start.
            if (secao != QLatin1String("DLL")) EscreveVersaoIniLocal(secao, servidor);
        }

        EnviaLog(QStringLiteral("Atualização finalizada, sistema será reiniciado !"));
        EscreveValorConfigIni(QStringLiteral("GERAL"), QStringLiteral("DESLIGOU_NORMAL"), QStringLiteral("true"));
        Clock::Sleep(2000);
        // A restart that fails is reported and gives false, although the new files are already
        // installed by then.
        if (!TProgramasCompanheiros::doReiniciaAplicacao(raiz + NomeExe()))
            throw Exception(QStringLiteral("Não foi possível reiniciar o sistema. Feche-o e abra-o novamente."));
        return true;
    } catch (const std::exception& e) {
        EnviaReport(kSeparador + mensagem(e));
        return false;
    }
}

// ---- installers: programs ----

void TSistemaAtualizacao::trocaExecutavel(const TExecutavel& e) {
    // The package (_TMP), the current program and its copy (_BKP) all lie in the program folder.
    // The link and the rename below therefore stay within one file system, which both of them
    // require.
    const QString raiz = CaminhoRaiz();
    const QString nome = nomeArquivoExe(e);
    const QString pacote = raiz + nome + QStringLiteral("_TMP");
    const QString atual = raiz + nome;
    const QString copia = raiz + nome + QStringLiteral("_BKP");
    // Without a downloaded package there is nothing to swap, and the installed program is left
    // untouched.
    if (!QFileInfo(pacote).isFile()) return;
    try {
        // A freshly written download has no execute permission and could not be started below.
        // Only the owner may write to it.
        QFile::setPermissions(pacote, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther);
        // The new program must start, load its libraries and reach the database first.
        QString falha;
        // falha is filled on the worker thread and read after the call returns; foraDaTela joins
        // the thread first, so the two do not overlap.
        foraDaTela([&] {
            QProcess p;
            QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
            ambiente.insert(QStringLiteral("ZUNFO_HOME"), pastaLimpa(raiz));
            p.setProcessEnvironment(ambiente);
            p.setWorkingDirectory(pastaLimpa(raiz));
            p.start(pacote, {QStringLiteral("--verificar-instalacao")});
            // Keeps a program that could not be started at all, reported with the system's error
            // text, apart from one that started but ran past the time limit.
            if (!p.waitForStarted(TempoVerificacaoMs)) {
                falha = p.errorString();
                return;
            }
            if (!p.waitForFinished(TempoVerificacaoMs)) {
                // The process must be gone before the package file is removed and p is destroyed.
                p.kill();
                p.waitForFinished(1000);
                falha = QStringLiteral("não terminou no prazo");
                return;
            }
            if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
                // Error output comes first, and the text is cut to 500 characters so that a long
                // dump does not swamp the report.
                const QString saida = QString::fromUtf8(p.readAllStandardError() + p.readAllStandardOutput()).trimmed();
                falha = QStringLiteral("código de saída %1").arg(p.exitCode()) +
                        (saida.isEmpty() ? QString() : QStringLiteral(": ") + saida.left(500));
            }
        });
        const QString versao = LeStringIniServidor(QString::fromLatin1(e.secao), kVersao, QString());
        if (!falha.isEmpty()) {
            QFile::remove(pacote);
            // Only a failed trial marks the version as refused. The version mismatches below
            // delete the package without marking it, so they are tried again at the next update.
            TIniFile(raiz + kLocal).WriteString(QString::fromLatin1(e.secao), kRecusada, versao);
            throw Exception(QStringLiteral("O novo programa não passou no teste de início (") + falha + QLatin1Char(')'));
        }
        // The program's own version is the manifest's, and never older than the one installed.
        const QString doPacote = VersaoExecutavel(nome + QStringLiteral("_TMP"));
        // Passed through FormataBuildInfo, as VersaoExecutavel does with what a program prints, so
        // that both sides have the same form in the comparison and in the message.
        const QString doManifesto =
            TProgramasCompanheiros::FormataBuildInfo(LeStringIniServidor(QString::fromLatin1(e.secao), kVersao, QString()));
        const QString instalada = VersaoExecutavel(nome);
        // Neither side may be greater, which means equal as numbers; unlike a text comparison,
        // this accepts a difference in trailing zeros.
        if (doPacote.isEmpty() || VersaoOnlineEhMaior(doPacote, doManifesto) || VersaoOnlineEhMaior(doManifesto, doPacote)) {
            QFile::remove(pacote);
            throw Exception(QStringLiteral("O programa baixado é a versão %1, não a %2 que o manifesto assinado oferece")
                                .arg(doPacote.isEmpty() ? QStringLiteral("(desconhecida)") : doPacote, doManifesto));
        }
        // The same version is allowed, because a forced update installs it again.
        if (!instalada.isEmpty() && VersaoOnlineEhMaior(doPacote, instalada)) {
            QFile::remove(pacote);
            throw Exception(QStringLiteral("O programa baixado (versão %1) é mais antigo que o instalado (%2)").arg(doPacote, instalada));
        }
        QString erro;
        // A link cannot be created over an existing name, so the copy kept from the previous
        // update goes first.
        QFile::remove(copia);
        // The current file keeps a second name, then the package takes the name in one step:
        // the program file is always the old or the new one.
        if (QFileInfo::exists(atual) && !platform::Arquivos().Vincula(atual, copia, &erro))
            throw Exception(QStringLiteral("Não foi possível guardar a cópia ") + copia + QStringLiteral(": ") + erro);
        // If this fails the current program still has its name, so only the package needs to be
        // removed.
        if (!platform::Arquivos().Renomeia(pacote, atual, &erro)) {
            QFile::remove(pacote);
            throw Exception(QStringLiteral("Não foi possível substituir ") + atual + QStringLiteral(": ") + erro);
        }
        const QString destino = PastaDestino(QString::fromLatin1(e.secao));
        // Only a DESTINO other than the program folder needs the second move; an empty one
        // resolves to the program folder itself.
        if (pastaLimpa(destino) != pastaLimpa(raiz)) {
            const QString final = destino + nome;
            // The destination may be on another file system, where a rename from here would fail.
            // The file is therefore copied beside its final place and renamed there, so a partial
            // copy does not appear under the program's name.
            const QString novo = final + QStringLiteral(".novo");
            QFile::remove(novo);
            // The steps run in order and stop at the first failure, after which the partial copy
            // is removed.
            if (!QDir().mkpath(destino) || !QFile::copy(atual, novo) ||
                !QFile::setPermissions(novo, QFile::permissions(atual)) ||
                !platform::Arquivos().Renomeia(novo, final, &erro)) {
                QFile::remove(novo);
                throw Exception(QStringLiteral("Não foi possível copiar o programa para ") + destino + QStringLiteral(" ") + erro);
            }
            QFile::remove(atual);
        }
        if (e.monitor) {
            // Replacing the file does not touch a process already running, which would go on with
            // the old code.
            KillTask(nome);
        } else {
            TIniFile local(raiz + kLocal);
            // Puts the main program on trial with a count of zero. VERSAO_EM_TESTE is kept so that
            // VerificaInstalacaoConfirmada knows which version to refuse if the trial fails.
            local.WriteStrings({{kAtualizacao, kConfirmar, QStringLiteral("1")},
                                {kAtualizacao, kInicios, QStringLiteral("0")},
                                {kAtualizacao, kEmTeste, versao}});
        }
    } catch (const std::exception& x) {
        throw Exception(QLatin1Char('[') + QString::fromLatin1(e.instalador) + QStringLiteral("] ") + mensagem(x));
    }
}

void TSistemaAtualizacao::AtualizarExecutavel() { trocaExecutavel(kExecutaveis[0]); }
void TSistemaAtualizacao::AtualizarVarnek() { trocaExecutavel(kExecutaveis[1]); }
void TSistemaAtualizacao::AtualizarSorbit() { trocaExecutavel(kExecutaveis[2]); }
void TSistemaAtualizacao::AtualizarMonitorCloud() { trocaExecutavel(kExecutaveis[3]); }
void TSistemaAtualizacao::AtualizarMonitorTerminal() { trocaExecutavel(kExecutaveis[4]); }

// Counts the starts of a main program still on trial and puts the previous one back at the second
// start without confirmation. True means that the file on disk was replaced; the process running
// this code is still the new program.
bool TSistemaAtualizacao::VerificaInstalacaoConfirmada() {
    try {
        const QString raiz = CaminhoRaiz();
        TIniFile local(raiz + kLocal);
        if (local.ReadString(kAtualizacao, kConfirmar, QStringLiteral("0")) != QLatin1String("1")) return false;
        // Installation leaves 0. The first start stores 1 and goes on; if ConfirmaInstalacao does
        // not run, the next start reaches 2 and falls through to the restore.
        const int inicios = local.ReadInteger(kAtualizacao, kInicios, 0) + 1;
        if (inicios < 2) {
            local.WriteString(kAtualizacao, kInicios, QString::number(inicios));
            return false;
        }
        // The new program never reached its main window twice: the previous one comes back.
        const QString copia = raiz + NomeExe() + QStringLiteral("_BKP");
        // Written before the restore is tried, so a failure there is not repeated at each start.
        // Moving the tested version to VERSAO_RECUSADA keeps the next update from installing it
        // again.
        local.WriteStrings({{kAtualizacao, kConfirmar, QStringLiteral("0")},
                            {kAtualizacao, kInicios, QStringLiteral("0")},
                            {kAtualizacao, kRecusada, local.ReadString(kAtualizacao, kEmTeste, QString())}});
        QString erro;
        // The rename uses up the copy: after a restore there is no _BKP file until the next update
        // makes one.
        if (!QFileInfo(copia).isFile() || !platform::Arquivos().Renomeia(copia, raiz + NomeExe(), &erro)) {
            EnviaReport(QStringLiteral("[VerificaInstalacaoConfirmada] Não foi possível restaurar ") + copia + QStringLiteral(" ") + erro);
            return false;
        }
        Helper::Log::THelperLog::doGravaLog(QStringLiteral("atualizacao.txt"), QStringLiteral("atualizacao"),
                                            QStringLiteral("Programa novo não confirmou o início; versão anterior restaurada."), true);
        return true;
    } catch (const std::exception& e) {
        EnviaReport(QStringLiteral("[VerificaInstalacaoConfirmada] ") + mensagem(e));
        return false;
    }
}

void TSistemaAtualizacao::ConfirmaInstalacao() {
    try {
        TIniFile local(CaminhoRaiz() + kLocal);
        // Most starts are not trials, and they leave here without writing to the file.
        if (local.ReadString(kAtualizacao, kConfirmar, QStringLiteral("0")) != QLatin1String("1")) return;
        // Ends the trial by clearing the mark and the count. VERSAO_EM_TESTE keeps its value,
        // which has no effect while the mark is "0".
        local.WriteStrings({{kAtualizacao, kConfirmar, QStringLiteral("0")}, {kAtualizacao, kInicios, QStringLiteral("0")}});
    } catch (const std::exception&) {
        // the next start counts once more; nothing else depends on it
    }
}

// ---- installers: archives ----

void TSistemaAtualizacao::extraiPacote(const char* secao, const char* arquivo, const char* tag, bool cria, bool soSeExiste,
                                       const QStringList& preserva) {
    const QString raiz = CaminhoRaiz();
    const QString pacote = raiz + QString::fromLatin1(arquivo);
    // No archive means nothing was downloaded for this section, which is not an error.
    if (!QFileInfo(pacote).isFile()) return;
    try {
        const QString destino = PastaDestino(QString::fromLatin1(secao));
        // The two flags settle what a missing folder means: soSeExiste skips the archive quietly,
        // cria leaves the folder to the extraction, and with neither the next test throws.
        if (soSeExiste && !QFileInfo(destino).isDir()) return;
        if (!cria && !soSeExiste && !QFileInfo(destino).isDir())
            throw Exception(QStringLiteral("A pasta de destino não existe: ") + destino);
        TDescompactaZip::Extrai(pacote, destino, raiz + QStringLiteral(".atualizacao"), preserva);
    } catch (const std::exception& e) {
        throw Exception(QLatin1Char('[') + QString::fromLatin1(tag) + QStringLiteral("] ") + mensagem(e));
    }
}

// Schemas and images may have no folder yet, so cria is true for both.
void TSistemaAtualizacao::AtualizarSchemas() { extraiPacote("SCHEMAS", "Schemas.zip", "AtualizarSchemas", true, false); }
void TSistemaAtualizacao::AtualizarImagens() { extraiPacote("IMAGEM", "Imagens.zip", "AtualizarImagens", true, false); }
void TSistemaAtualizacao::AtualizarMonitorPreparo() {
    extraiPacote("MONITOR_PREPARO", "fenwor.zip", "AtualizarMonitorPreparo", false, false);
}
// An installation without the layout folder is passed over without an error.
void TSistemaAtualizacao::AtualizarLayoutDANFE() { extraiPacote("DANFE", "Report.zip", "AtualizarLayoutDANFE", false, true); }
void TSistemaAtualizacao::AtualizarComandaMobile() {
    // The installation's own connection settings of the web application survive every update.
    extraiPacote("COMANDA_MOBILE", "comanda.zip", "AtualizarComandaMobile", false, false, {QStringLiteral("comanda/conexao.php")});
}

// ---- installers: libraries ----

void TSistemaAtualizacao::DescompactarDLLs() {
    const QString raiz = CaminhoRaiz();
    const QString pacote = raiz + QStringLiteral("DLLs_temp.zip");
    if (!QFileInfo(pacote).isFile()) return;
    try {
        // Unpacks into DLLs_temp and not into lib/, since the running program may have the current
        // libraries loaded. CopiarDLLsParaDestino finishes the job later.
        TDescompactaZip::Extrai(pacote, raiz + QStringLiteral("DLLs_temp"), raiz + QStringLiteral(".atualizacao"));
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("[DescompactarDLLs] ") + mensagem(e));
    }
}

// Moves the unpacked libraries into lib/ and then records their version. It can run at each start,
// because without a DLLs_temp folder or files in it there is nothing to do.
void TSistemaAtualizacao::CopiarDLLsParaDestino() {
    namespace fs = std::filesystem;
    try {
        const QString raiz = pastaLimpa(CaminhoRaiz());
        const QString origem = QDir(raiz).filePath(QStringLiteral("DLLs_temp"));
        if (!QFileInfo(origem).isDir()) return;
        const QFileInfoList arquivos = QDir(origem).entryInfoList(QDir::Files | QDir::Hidden);
        if (arquivos.isEmpty()) return;
        // The libraries go into lib/, first on the program's library path.
        const QString destino = QDir(raiz).filePath(QStringLiteral("lib"));
        if (!QDir().mkpath(destino)) throw Exception(QStringLiteral("não foi possível criar ") + destino);
        for (const QFileInfo& a : arquivos) {
            const fs::path de = a.absoluteFilePath().toStdString();
            const fs::path para = QDir(destino).filePath(a.fileName()).toStdString();
            std::error_code ec;
            fs::rename(de, para, ec);  // replaces the old file, also while a process has it open
            // A rename fails when lib/ is on another file system; the file is then copied over the
            // old one and the source removed.
            if (ec) {
                ec.clear();
                fs::copy_file(de, para, fs::copy_options::overwrite_existing, ec);
                // Stops at the first file that cannot be placed. Those already moved stay in lib/,
                // the rest remain in DLLs_temp, and the next call carries on with them.
                if (ec) throw Exception(QStringLiteral("%1: %2").arg(a.fileName(), QString::fromStdString(ec.message())));
                // An error here is ignored, because the whole folder is removed after the loop and
                // that removal is checked.
                fs::remove(de, ec);
            }
        }
        if (!QDir(origem).removeRecursively()) throw Exception(QStringLiteral("não foi possível apagar %1").arg(origem));
        // Comes last, so a move that broke off leaves the old version recorded and the libraries
        // still count as pending.
        EscreveVersaoIniLocal(QStringLiteral("DLL"), LeStringIniServidor(QStringLiteral("DLL"), kVersao, QString()));
    } catch (const std::exception& e) {
        const QString texto = QStringLiteral("[CopiarDLLsParaDestino] ") + mensagem(e);
        // With no report handler connected the text would be lost, so it goes to the log file
        // instead. Nothing is thrown to the caller.
        if (FEvReport) EnviaReport(texto);
        else Helper::Log::THelperLog::doGravaLog(QStringLiteral("atualizacao.txt"), QStringLiteral("atualizacao"), texto, true);
    }
}

}  // namespace zunfo
