/*
 * Gathers static helpers for settings, stored credentials, text filters, station identity and
 * network probes. Settings calls pass through to TConfigIni, and the other methods read their
 * options through LeString, so a changed setting counts from the next call. The three network
 * checks share conecta, which blocks the calling thread until it connects, fails or times out. The
 * one state that changes between calls is the installed folder picker, guarded by its own mutex.
 */
#include "core/Helper.System.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Exceptions.h"
#include "core/uCifraSegredos.h"
#include "core/uConfigIni.h"
#include "core/uDecimalText.h"
#include "platform/uHostInfo.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMetaProperty>
#include <QMutex>
#include <QObject>
#include <QTcpSocket>
#include <QUrl>
#include <sys/file.h>

namespace zunfo::Helper::System {
namespace {

// Paired by position: the letter at index i of the first text becomes the one at index i of the
// second, so both must keep the same length and order. Letters not listed, such as "è" or "ö",
// pass through doRemoveAcento unchanged.
const QString kAcentos = QStringLiteral("àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ");
const QString kSemAcentos = QStringLiteral("aaeouaoaeioucunyAAEOUAOAEIOUCUNY");

QMutex g_seletorMutex;
THelperSystem::TSeletorDiretorio g_seletor;

// Accepts ASCII digits only, so the later base-16 conversions cannot fail. An empty text also
// gives true; callers check the length themselves.
bool somenteHex(QStringView s) {
    for (QChar c : s)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    return true;
}

// The old cipher combines each key character with one stored byte by XOR. A character above 0xFF
// does not fit a byte, a zero would leave the byte unchanged, and an empty key would make the
// index arithmetic divide by zero.
bool chaveUsavel(const QString& chave) {
    if (chave.isEmpty()) return false;
    for (QChar c : chave)
        if (c.unicode() == 0 || c.unicode() > 0xFF) return false;
    return true;
}

// Tests only that a TCP connection opens; no request is sent, so a server that would answer with
// an error still counts as reached. erro may be null and is set only on failure.
bool conecta(const QString& host, int porta, int milissegundos, QString* erro) {
    // The range must be checked before the cast to 16 bits, where 65616 would wrap to port 80.
    if (host.trimmed().isEmpty() || porta <= 0 || porta > 65535) {
        if (erro) *erro = QStringLiteral("Endereço inválido");
        return false;
    }
    QTcpSocket s;
    s.connectToHost(host.trimmed(), static_cast<quint16>(porta));
    const bool ok = s.waitForConnected(milissegundos);
    if (!ok && erro) *erro = s.errorString();
    s.abort();
    return ok;
}

}  // namespace

const QString THelperSystem::ChaveCryptPadrao = QStringLiteral(
    "1975HPOLVIS B25CT89NLGOLC0JQNT6Q5HSIT52G633NVU6227PP4YY45YCVVA3MEEWBN4Y8N7QPD9NY9LK4Q34OQXM2EN");

// ---- Config.ini ----

bool THelperSystem::LeBoolean(const QString& s, const QString& c, bool p) { return TConfigIni::LeBoolean(s, c, p); }
int THelperSystem::LeInteger(const QString& s, const QString& c, int p) { return TConfigIni::LeInteger(s, c, p); }
QString THelperSystem::LeString(const QString& s, const QString& c, const QString& p) { return TConfigIni::LeString(s, c, p); }

// The three writers swallow Exception and return nothing, so a caller that must know whether the
// value was stored has to read it back. Exceptions of other types still pass through.
void THelperSystem::GravaBoolean(const QString& s, const QString& c, bool v) {
    try {
        TConfigIni::GravaBoolean(s, c, v);
    } catch (const Exception&) {
    }
}

void THelperSystem::GravaInteger(const QString& s, const QString& c, int v) {
    try {
        TConfigIni::GravaInteger(s, c, v);
    } catch (const Exception&) {
    }
}

void THelperSystem::GravaString(const QString& s, const QString& c, const QString& v) {
    try {
        TConfigIni::GravaString(s, c, v);
    } catch (const Exception&) {
    }
}

// ---- stored credentials ----

QString THelperSystem::doChaveCrypt() {
    const QString chave = LeString(QStringLiteral("GERAL"), QStringLiteral("CHAVE_CRIPTOGRAFIA"), ChaveCryptPadrao);
    return chaveUsavel(chave) ? chave : ChaveCryptPadrao;
}

QStringList THelperSystem::doSenhasPadraoInstalacao() {
    return {LeString(QStringLiteral("CONEXAO"), QStringLiteral("SENHA_PADRAO_INSTALACAO_1"), QStringLiteral("tumbleak")),
            LeString(QStringLiteral("CONEXAO"), QStringLiteral("SENHA_PADRAO_INSTALACAO_2"), QStringLiteral("735"))};
}

bool THelperSystem::IsSenhaPadraoInstalacao(const QString& ASenha) { return doSenhasPadraoInstalacao().contains(ASenha); }

QString THelperSystem::doCrypt(const QString& AAction, const QString& ASrc) {
    if (ASrc.isEmpty()) return {};
    if (AAction == QLatin1String("C")) return TCifraSegredos::Cifra(ASrc);
    if (AAction != QLatin1String("D")) return {};
    if (TCifraSegredos::IsFormaEstacao(ASrc)) return TCifraSegredos::Decifra(ASrc).value_or(QString());
    // The additive cipher of earlier versions: a start value, then one byte per character.
    if (ASrc.size() < 2 || ASrc.size() % 2 != 0 || !somenteHex(ASrc)) return {};
    const QString chave = doChaveCrypt();
    qsizetype k = 0;
    int a = QStringView(ASrc).mid(0, 2).toInt(nullptr, 16);
    QString out;
    out.reserve(ASrc.size() / 2);
    for (qsizetype i = 2; i + 1 < ASrc.size(); i += 2) {
        const int c = QStringView(ASrc).mid(i, 2).toInt(nullptr, 16);
        // Each step needs the stored byte before it (a), so the bytes must be read in order. With
        // "1060" and a key starting with "1" (0x31): a = 16, d = 0x60 ^ 0x31 = 81, and 81 - 16 =
        // 65 gives "A". When a is not below d, 255 is added: a = 200, d = 10 also gives 65.
        const int d = c ^ chave[k].unicode();
        k = (k + 1) % chave.size();
        out += QChar(static_cast<char16_t>(a < d ? d - a : d - a + 255));
        // The next step subtracts the stored byte, not the decoded character.
        a = c;
    }
    return out;
}

// ---- texts and values ----

QString THelperSystem::doRemoveAcento(const QString& aText) {
    QString s = aText;
    for (QChar& c : s) {
        const qsizetype i = kAcentos.indexOf(c);
        if (i >= 0) c = kSemAcentos[i];
    }
    return s;
}

// Form D splits "ã" into "a" and a combining mark, and the mark is then skipped. It leaves signs
// such as "º" or "²" whole, so the switch maps those by hand. "São nº 1–2" becomes "Sao no 1-2".
QString THelperSystem::doRemoveAcentoAnsi(const QString& pText) {
    QString out;
    out.reserve(pText.size());
    for (QChar c : pText.normalized(QString::NormalizationForm_D)) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            out += c;
            continue;
        }
        if (c.category() == QChar::Mark_NonSpacing) continue;
        switch (u) {
        case 0x00A0: out += QLatin1Char(' '); break;
        case 0x00AA: out += QLatin1Char('a'); break;
        case 0x00BA: out += QLatin1Char('o'); break;
        case 0x00B9: out += QLatin1Char('1'); break;
        case 0x00B2: out += QLatin1Char('2'); break;
        case 0x00B3: out += QLatin1Char('3'); break;
        case 0x00AB: out += QLatin1Char('<'); break;
        case 0x00BB: out += QLatin1Char('>'); break;
        case 0x00A9: out += QLatin1Char('c'); break;
        case 0x00AE: out += QLatin1Char('R'); break;
        case 0x2018: case 0x2019: case 0x201A: out += QLatin1Char('\''); break;
        case 0x201C: case 0x201D: case 0x201E: out += QLatin1Char('"'); break;
        case 0x2013: case 0x2014: out += QLatin1Char('-'); break;
        default:
            if (c.isLowSurrogate()) break;  // the pair gives one mark
            out += QLatin1Char('?');
        }
    }
    return out;
}

double THelperSystem::doTruncaValores(double Valor, int Decimais) { return DecimalText::Truncate(Valor, Decimais); }

// Brackets are not in the list and stay: "(11) 98765-4321" gives "(11)987654321".
QString THelperSystem::doLimparString(const QString& ATexto) {
    static const QString remover = QStringLiteral("-.,:;* /\\_+");
    QString s;
    s.reserve(ATexto.size());
    for (QChar c : ATexto)
        if (!remover.contains(c)) s += c;
    return s;
}

// Separators go too, so "R$ 10,50" gives "1050"; do not use it to read amounts.
QString THelperSystem::doSomenteNumeros(const QString& AValor) {
    QString s;
    for (QChar c : AValor)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) s += c;
    return s;
}

// Accented letters are dropped, not simplified: "São" gives "So". Pass the text through
// doRemoveAcento first where they matter.
QString THelperSystem::doSomenteLetras(const QString& AValor) {
    QString s;
    for (QChar c : AValor)
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))) s += c;
    return s;
}

// A text of zeros alone becomes empty, and "0,50" becomes ",50".
QString THelperSystem::doRetirarZeros(const QString& ATexto) {
    qsizetype i = 0;
    while (i < ATexto.size() && ATexto[i] == QLatin1Char('0')) ++i;
    return ATexto.mid(i);
}

int THelperSystem::doContaCaracter(const QString& ATexto, QChar ACaracter) {
    return static_cast<int>(ATexto.count(ACaracter));
}

bool THelperSystem::doValueIn(int AValue, std::initializer_list<int> AValues) {
    for (int v : AValues)
        if (v == AValue) return true;
    return false;
}

bool THelperSystem::doValueIn(int AValue, const QList<int>& AValues) { return AValues.contains(AValue); }

// Compares whole elements, despite the name. Only the search text is reduced to letters: "Visa 2"
// looks for "VISA" and finds an element "Visa", but never an element "Visa 2".
bool THelperSystem::doSubstringExiste(const QStringList& aArrayMatriz, const QString& aTextoBusca) {
    QString busca;
    for (QChar c : aTextoBusca.trimmed().toUpper())
        if (c.isLetter()) busca += c;
    for (const QString& e : aArrayMatriz)
        if (e.toUpper() == busca) return true;
    return false;
}

quint32 THelperSystem::doHexToTColor(const QString& AColor) {
    const QString t = AColor.trimmed();
    if (t.size() != 6 || !somenteHex(t))
        throw Exception(QStringLiteral("'%1' não é uma cor válida (use seis dígitos hexadecimais RRGGBB)").arg(AColor));
    const QStringView v(t);
    // The bytes end up in reverse order: "FF8000" gives 0xFF | 0x80 << 8 | 0x00 << 16 = 0x0080FF.
    return v.mid(0, 2).toUInt(nullptr, 16) | (v.mid(2, 2).toUInt(nullptr, 16) << 8) | (v.mid(4, 2).toUInt(nullptr, 16) << 16);
}

int THelperSystem::doIndexOfStr(const QStringList& ACodigos, const QString& AStr) {
    return static_cast<int>(ACodigos.indexOf(AStr));
}

// Goes by the declared properties, inherited ones included; dynamic properties are not copied.
// Values are copied as they are, so a pointer property leaves both objects pointing at the same
// target. The result of write is ignored: a value that does not convert is skipped silently.
void THelperSystem::doCopyObject(const QObject* Source, QObject* Dest) {
    if (!Source || !Dest) return;
    const QMetaObject* from = Source->metaObject();
    const QMetaObject* to = Dest->metaObject();
    for (int i = 0; i < from->propertyCount(); ++i) {
        const QMetaProperty p = from->property(i);
        if (!p.isReadable() || qstrcmp(p.name(), "objectName") == 0) continue;
        const int j = to->indexOfProperty(p.name());
        if (j < 0) continue;
        const QMetaProperty q = to->property(j);
        if (q.isWritable()) q.write(Dest, p.read(Source));
    }
}

// ---- machine and network ----

QString THelperSystem::doNomeComputador() {
    const QString configurado = LeString(QStringLiteral("GERAL"), QStringLiteral("NOME_COMPUTADOR"), QString()).trimmed();
    const QString nome = configurado.isEmpty() ? platform::HostName().trimmed().toUpper() : configurado;
    // Trimmed again because the cut can end on a blank: "BALCAO FRENTES 01" is cut to "BALCAO
    // FRENTES " and must not keep it. A configured name keeps its case.
    return nome.left(kTamanhoNomeComputador).trimmed();
}

QString THelperSystem::doFormataVersao(const QString& AVersao) {
    QStringList partes = AVersao.trimmed().split(QLatin1Char('.'));
    while (partes.size() < 4) partes.append(QStringLiteral("0"));
    QStringList out;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const uint n = partes[i].trimmed().toUInt(&ok);
        out.append(QString::number(ok ? n : 0).left(2));
    }
    return out.join(QLatin1Char('.'));
}

QString THelperSystem::doGetBuildInfo(const QString& AExecutavel) {
    const QString proprio = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    if (!AExecutavel.isEmpty() && QFileInfo(AExecutavel).absoluteFilePath() != QFileInfo(proprio).absoluteFilePath())
        return {};
    return doFormataVersao(QCoreApplication::applicationVersion());
}

bool THelperSystem::IsFileOpened(const QString& FileName) {
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly)) return true;
    const int fd = f.handle();
    // LOCK_NB makes the call return at once instead of waiting for the other holder. The lock is
    // advisory, so only programs that lock the file with flock are noticed, and the answer holds
    // just for this moment.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return true;
    ::flock(fd, LOCK_UN);
    return false;
}

bool THelperSystem::doTestarComunicacaoInternet(const QString& AUrl) {
    try {
        QString texto = AUrl.trimmed();
        // Without a scheme QUrl would not find the host. An address given without one is therefore
        // tried on port 80 unless it names a port.
        if (!texto.contains(QStringLiteral("://"))) texto.prepend(QStringLiteral("http://"));
        const QUrl url(texto);
        if (!url.isValid() || url.host().isEmpty()) return false;
        const int porta = url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80);
        return conecta(url.host(), porta, 5000, nullptr);
    } catch (...) {
        return false;
    }
}

bool THelperSystem::doTemConexaoInternet() {
    try {
        // A host, or host:port, reached over HTTPS.
        const QString host = LeString(QStringLiteral("GERAL"), QStringLiteral("HOST_TESTE_INTERNET"), QStringLiteral("www.google.com"));
        const QUrl url(QStringLiteral("https://") + host.trimmed());
        if (!url.isValid() || url.host().isEmpty()) return false;
        return conecta(url.host(), url.port(443), 3000, nullptr);
    } catch (...) {
        return false;
    }
}

// Opens a TCP connection and sends no ICMP echo, so the port must have a listener. Unlike the
// other two probes it shows a dialog on failure, which makes it unsuitable for unattended work.
bool THelperSystem::doPing(const QString& AIP, int APorta) {
    QString erro;
    if (conecta(AIP, APorta, 3000, &erro)) return true;
    using Classe::Dialog::Message::TDialogMessage;
    TDialogMessage::ShowMessageDialog(QStringLiteral("Erro: \r\n") + erro, QStringLiteral("Erro"),
                                      Classe::Dialog::Message::TMsgDlgType::mtError, {QStringLiteral("OK")}, 1, 1);
    return false;
}

QString THelperSystem::doSelecionaDiretorio() {
    TSeletorDiretorio s;
    {
        // The picker is copied under the lock and called after its release. Otherwise an open
        // dialog would block SetSeletorDiretorio in other threads, and a picker calling that
        // method itself would deadlock.
        QMutexLocker lock(&g_seletorMutex);
        s = g_seletor;
    }
    return s ? s(QStringLiteral("Selecione o diretório onde serão gravados os XMLs:")) : QString();
}

// Replaces the earlier picker; an empty function uninstalls it, and doSelecionaDiretorio then
// gives an empty text.
void THelperSystem::SetSeletorDiretorio(TSeletorDiretorio seletor) {
    QMutexLocker lock(&g_seletorMutex);
    g_seletor = std::move(seletor);
}

}  // namespace zunfo::Helper::System
