/*
 * Opens the real ports: a port text becomes a device path, a host, a spooler queue or a file, and
 * the platform layer or the spooler supplies a channel for it. DoAbrir stores the channel in
 * m_canal, DoEscrever, DoLer and DoLimpar work on it, and DoFechar gives it up. The static methods
 * resolve or list ports without opening a channel, and DetectarHardware relies on them too. A
 * built-in table of USB ids supplies names, types and protocols. Channel errors while opening,
 * writing or closing reach the caller as EZOReDeviceException.
 */
#include "printing/uZOReDevicePorta.h"

#include "core/uConfigIni.h"
#include "core/uPaths.h"
#include "platform/uCanalPorta.h"
#include "platform/uDispositivosUsb.h"
#include "platform/uZOReSpooler.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace zunfo {
namespace {

using platform::ECanalPorta;

// The known USB devices: section "Vendors" names the makers; one section per vendor lists
// its products as description;type;protocol.
const char* const kUsbConhecidos = R"(
[Vendors]
0483=STMicroelectronics
04b8=Epson
0525=PLX Technology
067b=Prolific
0a5f=Zebra
0b1b=Bematech
0dd4=Custom
0fe6=Sospita
154f=Shandong New
1753=Gertec
1cbe=Texas Instruments
1c8a=Shin Heung
20d1=Dascom
2d84=Zhuhai J-Speed
23b8=Daruma
3036=Control iD
324f=Sunmi

[0483]
5742=Tec Toy,Q4;1;10
5743=Tanca,TP-550;1;10

[04b8]
0202=USB Controller;0;1
0e03=TM-T20;1;1
0e27=TM-T20X;1;1

[0525]
a4a7=Tanca, TS-1000;3;2

[067b]
2303=USB-to-Serial Comm Port;0;0

[0a5f]
00d3=GC420t;2;0

[0b1b]
0003=MP-4200 TH;1;0
0006=MP-5100 TH;1;2
0007=MP-2800 TH;1;1

[0dd4]
018e=Q3X;1;7
818e=Q3X;1;7

[0fe6]
811e=Tanca, TP-650;1;10

[154f]
1000=Elgin, L42;2;0
1300=Sunmi, NT210;1;0

[1753]
0b00=G250;0;0

[1cbe]
0002=Dimep, D-Print 250;1;1

[1c8a]
3001=Sweda, SI-300S;1;1
3002=Sweda, SI-300S;1;1

[20d1]
0700=Elgin, L42 PRO;2;0
7007=Elgin, I7;1;1
7008=Elgin, I9;1;1

[2d84]
7589=Elgin, L42DT;2;0
71a9=Tanca, TLP-300;2;0

[23b8]
0005=DR800;1;3

[3036]
0001=Print iD;1;1

[324f]
00d2=NT312;1;12
)";

using TabelaIni = QHash<QString, QHash<QString, QString>>;  // section -> key -> value, lower case names

const TabelaIni& UsbConhecidos() {
    // Parsed once, on first use, and then shared. "04b8=Epson" below "[Vendors]" ends up as
    // t["vendors"]["04b8"].
    static const TabelaIni tabela = [] {
        TabelaIni t;
        QString secao;
        for (const QString& bruta : QString::fromUtf8(kUsbConhecidos).split(QLatin1Char('\n'))) {
            const QString linha = bruta.trimmed();
            if (linha.isEmpty() || linha.startsWith(QLatin1Char(';'))) continue;
            if (linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']'))) {
                secao = linha.mid(1, linha.size() - 2).trimmed().toLower();
                continue;
            }
            const qsizetype igual = linha.indexOf(QLatin1Char('='));
            // Lines without "=" or with nothing before it are skipped. Keys are lower-cased
            // because Hex4 produces lower-case digits for the lookup.
            if (igual > 0) t[secao][linha.left(igual).trimmed().toLower()] = linha.mid(igual + 1).trimmed();
        }
        return t;
    }();
    return tabela;
}

// Padded to four digits, as the table writes its ids: 0x4b8 becomes "04b8".
QString Hex4(quint16 v) { return QStringLiteral("%1").arg(v, 4, 16, QLatin1Char('0')); }

// "[PORTAS]" of Config.ini may name the device of a port; only device files are taken.
QString DispositivoConfigurado(const QString& nome) {
    const QString v = TConfigIni::LeString(QStringLiteral("PORTAS"), nome, QString()).trimmed();
    if (v.isEmpty()) return {};
    // Cleaned before the prefix test, so ".." is resolved first: "/dev/../tmp/x" becomes "/tmp/x"
    // and is not taken. An empty result makes the callers use the default device.
    const QString limpo = QDir::cleanPath(v);
    const QString dev = QDir::cleanPath(platform::RaizDev());
    if (limpo.startsWith(QLatin1String("/dev/")) || limpo.startsWith(dev + QLatin1Char('/'))) return limpo;
    return {};
}

// The number after a port's letters ("COM12" -> 12), or -1.
int NumeroDaPorta(const QString& texto, const QString& prefixo) {
    if (!texto.startsWith(prefixo, Qt::CaseInsensitive)) return -1;
    const QString resto = texto.mid(prefixo.size());
    qsizetype i = 0;
    while (i < resto.size() && resto[i].isDigit()) ++i;
    if (i == 0) return -1;
    // Text after the digits is ignored, so "LPT1:" gives 1. A number too large for int gives 0,
    // which the callers treat as below 1.
    return resto.left(i).toInt();
}

// "COM3:115200,8,N,1" -> ("COM3", "115200,8,N,1").
std::pair<QString, QString> SepararSerial(const QString& porta) {
    QString p = porta.trimmed();
    // Drops the four characters of the Windows device prefix "\\.\", so "\\.\COM12" is handled as
    // "COM12".
    if (p.startsWith(QLatin1String("\\\\.\\"))) p = p.mid(4);
    const qsizetype dois = p.indexOf(QLatin1Char(':'));
    if (dois < 0) return {p.toUpper(), QString()};
    return {p.left(dois).trimmed().toUpper(), p.mid(dois + 1).trimmed()};
}

bool DentroDe(const QString& caminho, const QString& pasta) {
    const QString p = QDir::cleanPath(pasta);
    // The added slash keeps a sibling such as "/a/Impressao2" from counting as inside
    // "/a/Impressao". The folder itself is not inside either. The path must already be clean,
    // since only the folder is cleaned here.
    return !p.isEmpty() && caminho.startsWith(p + QLatin1Char('/'));
}

// A name for a USB printer in the port list.
QString NomeUsb(const QString& dispositivo) {
    // The table's name comes first, then the texts the device reports, then the file name, so the
    // result can be shown even for an unknown printer.
    const platform::IdentificacaoUsb id = platform::UsbDe(dispositivo);
    if (id.Valida) {
        const TZOReUsbConhecido c = TZOReDevicePorta::UsbConhecido(id.Vendor, id.Produto);
        if (c.Conhecido) return (c.Fabricante + QLatin1Char(' ') + c.Modelo).trimmed();
        const QString s = (id.Fabricante + QLatin1Char(' ') + id.Descricao).trimmed();
        if (!s.isEmpty()) return s;
    }
    return QFileInfo(dispositivo).fileName();
}

// A spooler queue as the port names it; the name itself when the spooler does not know it.
QString FilaDaPorta(const QString& porta) {
    const QString p = porta.trimmed();
    if (p == QLatin1String("*")) {
        const QString padrao = Spooler::Padrao();
        if (padrao.isEmpty())
            throw EZOReDeviceException(QStringLiteral("Erro, dispositivo * não encontrado: não há impressora padrão no spooler"));
        return padrao;
    }
    const QString nome = p.startsWith(QLatin1String("RAW:"), Qt::CaseInsensitive) ? p.mid(4).trimmed() : p;
    const QString achada = Spooler::Achar(nome);
    // The spooler's own name for the queue is preferred; an unknown one goes on unchanged to the
    // opening of the job.
    return achada.isEmpty() ? nome : achada;
}

// "\\host\queue": the shared printer of a station, printed through the spooler queue of that name.
QString FilaCompartilhada(const QString& porta) {
    // Matches exactly a host and a queue. With a further part, as in "\\host\queue\x", the result
    // is empty and DoAbrir treats the text as a file path.
    static const QRegularExpression unc(QStringLiteral("^\\\\\\\\([^\\\\/]+)\\\\([^\\\\/]+)$"));
    const QRegularExpressionMatch m = unc.match(porta.trimmed());
    return m.hasMatch() ? m.captured(2) : QString();
}

// The channel of "NULL" ports: writes vanish and reads come back empty, so a job runs through
// without a device.
class CanalNulo : public platform::ICanalPorta {
public:
    void Escrever(const QByteArray&, int) override {}
    QByteArray Ler(int, int) override { return {}; }
};

}  // namespace

TZOReDevicePorta::TZOReDevicePorta() = default;
TZOReDevicePorta::~TZOReDevicePorta() {
    // The base destructor does not close the port, so a channel still open is closed here. Errors
    // are swallowed because an exception leaving a destructor ends the program.
    try {
        if (m_canal) m_canal->Fechar();
    } catch (...) {
    }
}

// Looks up the vendor's section, then the product in it; a miss at either step returns the default
// record with Conhecido false. Vendor 04b8 with product 0e03 finds "TM-T20;1;1": maker Epson,
// model TM-T20, type 1, protocol 1.
TZOReUsbConhecido TZOReDevicePorta::UsbConhecido(quint16 vendor, quint16 produto) {
    TZOReUsbConhecido r;
    const TabelaIni& t = UsbConhecidos();
    const QString v = Hex4(vendor);
    const auto secao = t.constFind(v);
    if (secao == t.constEnd()) return r;
    const auto item = secao->constFind(Hex4(produto));
    if (item == secao->constEnd()) return r;
    const QStringList partes = item->split(QLatin1Char(';'));
    const QString descricao = partes.value(0).trimmed();
    r.Conhecido = true;
    r.Tipo = partes.value(1).trimmed().toInt();
    r.Protocolo = partes.value(2).trimmed().toInt();
    // A comma in the description names the maker itself and overrides the vendor list: "Tanca,
    // TP-650" gives Tanca, although vendor 0fe6 is listed as Sospita.
    const qsizetype virgula = descricao.indexOf(QLatin1Char(','));
    if (virgula >= 0) {
        r.Fabricante = descricao.left(virgula).trimmed();
        r.Modelo = descricao.mid(virgula + 1).trimmed();
    } else {
        r.Fabricante = t.value(QStringLiteral("vendors")).value(v);
        r.Modelo = descricao;
    }
    return r;
}

QString TZOReDevicePorta::PastaArquivos() {
    const QString configurada = TConfigIni::LeString(QStringLiteral("IMPRESSAO"), QStringLiteral("PASTA_ARQUIVOS"), QString()).trimmed();
    // A relative folder is ignored, since its meaning would depend on the working directory; the
    // program's own folder is used instead.
    if (!configurada.isEmpty() && QDir::isAbsolutePath(configurada)) return QDir::cleanPath(configurada);
    return Paths::InProgramFolder(QStringLiteral("Impressao"));
}

// Turns a file port into a full path below the configured folder or the program's "Impressao"
// folder, and throws for a path elsewhere. It also creates the chosen root folder, but not the
// file.
QString TZOReDevicePorta::CaminhoArquivo(const QString& porta) {
    QString nome = porta.trimmed();
    if (nome.startsWith(QLatin1String("FILE:"), Qt::CaseInsensitive)) nome = nome.mid(5).trimmed();
    const auto recusar = [&]() -> QString {
        throw EZOReDeviceException(QStringLiteral("Caminho não permitido para impressão em arquivo: %1").arg(porta.trimmed()));
    };
    if (nome.isEmpty()) throw EZOReDeviceException(QStringLiteral("Porta não definida"));
    // Done before the tests below, so a share written "\\host\x" is caught by the "//" test and
    // "sub\a.txt" means a subfolder.
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Windows drives and shares are not folders of this computer.
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (drive.match(nome).hasMatch() || nome.startsWith(QLatin1String("//"))) return recusar();

    const QString base = PastaArquivos();
    const QString propria = Paths::InProgramFolder(QStringLiteral("Impressao"));
    // A relative name is placed below the base folder and ".." is resolved, so "../a.txt" lands
    // outside it and is refused by the next test.
    const QString caminho = QDir::cleanPath(QDir::isAbsolutePath(nome) ? nome : base + QLatin1Char('/') + nome);
    // The program's folder stays valid when another one is configured, so an absolute path into it
    // is still accepted.
    const QString raiz = DentroDe(caminho, base) ? base : DentroDe(caminho, propria) ? propria : QString();
    if (raiz.isEmpty()) return recusar();
    // Links inside the folder must not lead out of it.
    QDir().mkpath(raiz);
    const QString pastaReal = QFileInfo(QFileInfo(caminho).absolutePath()).canonicalFilePath();
    // canonicalFilePath is empty for a folder that does not exist, which is why the root is
    // created before this.
    const QString raizReal = QFileInfo(raiz).canonicalFilePath();
    if (!pastaReal.isEmpty() && pastaReal != raizReal && !DentroDe(pastaReal, raizReal)) return recusar();
    return caminho;
}

QString TZOReDevicePorta::DispositivoSerial(const QString& porta) {
    const QString nome = SepararSerial(porta).first;
    const int n = NumeroDaPorta(nome, QStringLiteral("COM"));
    // "COM" without a number and "COM0" both end here.
    if (n < 1) throw EZOReDeviceException(QStringLiteral("Porta serial inválida: %1").arg(porta));
    const QString configurado = DispositivoConfigurado(QStringLiteral("COM%1").arg(n));
    if (!configurado.isEmpty()) return configurado;
    // Windows counts from 1 and the device files from 0: without an entry in "[PORTAS]",
    // "COM3:115200,8,N,1" becomes ttyS2.
    return platform::RaizDev() + QStringLiteral("/ttyS%1").arg(n - 1);
}

QString TZOReDevicePorta::DispositivoParalelo(const QString& porta) {
    const QString p = porta.trimmed().toUpper();
    int n = NumeroDaPorta(p, QStringLiteral("LPT"));
    // Unlike a serial port, a missing or zero number is not an error: plain "LPT" means LPT1,
    // which is lp0 unless configured otherwise.
    if (n < 1) n = 1;
    const QString configurado = DispositivoConfigurado(QStringLiteral("LPT%1").arg(n));
    if (!configurado.isEmpty()) return configurado;
    return platform::RaizDev() + QStringLiteral("/lp%1").arg(n - 1);
}

// Resolves the forms a USB port text can take: a Windows device path with ids, "USB:" and a name,
// plain "USB", or "USB" and a number. The text must start with "USB" unless it is a device path,
// because three characters are cut off without a look.
QString TZOReDevicePorta::DispositivoUsb(const QString& porta) {
    const QString p = porta.trimmed();
    const QStringList impressoras = platform::ImpressorasUsb();
    // It always throws; the QString result only lets it stand in return statements and in the
    // conditional below.
    const auto naoEncontrado = [&]() -> QString {
        throw EZOReDeviceException(QStringLiteral("Erro, dispositivo %1 não encontrado").arg(p));
    };
    // "\\?\usb#vid_04b8&pid_0e03#...": the printer with those ids.
    static const QRegularExpression ids(QStringLiteral("vid_([0-9a-f]{4})&pid_([0-9a-f]{4})"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = ids.match(p);
    if (p.startsWith(QLatin1String("\\\\?\\"))) {
        if (!m.hasMatch()) return naoEncontrado();
        for (const QString& d : impressoras) {
            const platform::IdentificacaoUsb id = platform::UsbDe(d);
            // The ids are compared as numbers read in base 16, so letter case does not matter. Of
            // two printers with the same ids the first listed one is taken.
            if (id.Valida && id.Vendor == m.captured(1).toUShort(nullptr, 16) && id.Produto == m.captured(2).toUShort(nullptr, 16))
                return d;
        }
        return naoEncontrado();
    }
    QString resto = p.mid(3).trimmed();
    if (resto.startsWith(QLatin1Char(':'))) {
        // Accepts the names AcharPortasUSB hands out, and also the bare device file name such as
        // "lp0".
        resto = resto.mid(1).trimmed();
        for (const QString& d : impressoras)
            if (NomeUsb(d).compare(resto, Qt::CaseInsensitive) == 0 ||
                QFileInfo(d).fileName().compare(resto, Qt::CaseInsensitive) == 0)
                return d;
        return naoEncontrado();
    }
    if (resto.isEmpty()) return impressoras.isEmpty() ? naoEncontrado() : impressoras.first();
    bool ok = false;
    const int n = resto.toInt(&ok);  // "USB001" is the first
    if (!ok || n < 1) return naoEncontrado();
    // Built from the number without consulting the list of printers: "USB002" gives usb/lp1, and a
    // missing device shows only when the port is opened.
    return platform::RaizDev() + QStringLiteral("/usb/lp%1").arg(n - 1);
}

QStringList TZOReDevicePorta::AcharPortasSeriais() {
    QStringList r;
    for (int n = 1; n <= 64; ++n) {
        const QString porta = QStringLiteral("COM%1").arg(n);
        // Goes through DispositivoSerial, so devices configured in "[PORTAS]" are found too. The
        // numbers start at 1, so that call does not throw here.
        if (QFileInfo::exists(DispositivoSerial(porta))) r << porta;
    }
    return r;
}

QStringList TZOReDevicePorta::AcharPortasUSB() {
    QStringList r;
    for (const QString& d : platform::ImpressorasUsb()) {
        QString nome = NomeUsb(d);
        // A second printer of the same model is listed by its file name, such as "USB:lp1". With
        // equal names DispositivoUsb would pick the first one for both.
        if (r.contains(QStringLiteral("USB:") + nome, Qt::CaseInsensitive)) nome = QFileInfo(d).fileName();
        r << QStringLiteral("USB:") + nome;
    }
    return r;
}

QStringList TZOReDevicePorta::AcharPortasRAW() {
    QStringList r;
    // With the prefix TipoDaPorta recognizes the port without asking the spooler.
    for (const QString& f : Spooler::Impressoras()) r << QStringLiteral("RAW:") + f;
    return r;
}

QString TZOReDevicePorta::ParametrosSerial() const {
    platform::ParametrosSerial p;
    // Read from the port text each time, so it also works while the port is closed.
    p.Ler(SepararSerial(Porta()).second);
    return p.Texto();
}

// Identifies the device by its USB ids alone, without opening it. Callers must look at Conhecido
// first: a known printer can have protocol 0, as product 0003 of vendor 0b1b does, and so does an
// unknown one.
TZOReHardware TZOReDevicePorta::DetectarHardware() {
    TZOReHardware r;
    QString dispositivo;
    try {
        if (DeviceType() == TZOReDeviceType::dtUSB) dispositivo = DispositivoUsb(Porta());
        else if (IsSerialPort()) dispositivo = DispositivoSerial(Porta());
    } catch (const Exception&) {
        return r;  // opening the port tells what is wrong
    }
    if (dispositivo.isEmpty()) return r;
    const platform::IdentificacaoUsb id = platform::UsbDe(dispositivo);
    if (!id.Valida) return r;
    const TZOReUsbConhecido c = UsbConhecido(id.Vendor, id.Produto);
    if (!c.Conhecido) return r;
    r.Conhecido = true;
    r.Tipo = c.Tipo;
    r.Protocolo = c.Protocolo;
    return r;
}

// Picks the channel by device type. m_canal is assigned only when the opening call returns, so a
// failure leaves no new channel behind.
void TZOReDevicePorta::DoAbrir() {
    using T = TZOReDeviceType;
    const QString porta = Porta();
    // At least 1 ms, whatever SetTimeOut received.
    const int tempo = qMax(1, TimeOut());
    try {
        switch (DeviceType()) {
        case T::dtNenhum:
            // dtNenhum covers both the "NULL" ports and texts TipoDaPorta could not place; only
            // the first kind may open.
            if (!porta.toUpper().startsWith(QLatin1String("NULL"))) throw EZOReDeviceException(QStringLiteral("Porta não definida"));
            m_canal = std::make_unique<CanalNulo>();
            break;
        case T::dtTCP: {
            QString resto = porta.mid(4).trimmed();
            // Used when the text names no port number.
            quint16 numero = 9100;
            QString host = resto;
            if (resto.startsWith(QLatin1Char('['))) {  // [IPv6]:port
                const qsizetype fim = resto.indexOf(QLatin1Char(']'));
                host = resto.mid(1, fim - 1);
                resto = fim < 0 ? QString() : resto.mid(fim + 1);
            } else {
                // The last colon separates the number: "TCP:caixa:9101" gives host "caixa" and
                // ":9101". An IPv6 literal therefore needs the brackets, or its last group would
                // be read as the port.
                const qsizetype dois = resto.lastIndexOf(QLatin1Char(':'));
                host = dois < 0 ? resto : resto.left(dois);
                resto = dois < 0 ? QString() : resto.mid(dois);
            }
            if (resto.startsWith(QLatin1Char(':'))) {
                bool ok = false;
                const uint n = resto.mid(1).trimmed().toUInt(&ok);
                // Checked before the cast to quint16, which would otherwise wrap: 65537 would
                // become 1.
                if (!ok || n < 1 || n > 65535) throw EZOReDeviceException(QStringLiteral("Porta TCP inválida: %1").arg(porta));
                numero = quint16(n);
            }
            if (host.trimmed().isEmpty()) throw EZOReDeviceException(QStringLiteral("Porta não definida"));
            m_canal = platform::AbrirTcp(host.trimmed(), numero, tempo);
            break;
        }
        case T::dtSerial: {
            platform::ParametrosSerial prm;
            const QString texto = SepararSerial(porta).second;
            // Without parameters after the colon, as in plain "COM1", prm keeps its defaults.
            if (!texto.isEmpty() && !prm.Ler(texto))
                throw EZOReDeviceException(QStringLiteral("Parâmetros seriais inválidos: %1").arg(porta));
            m_canal = platform::AbrirSerial(DispositivoSerial(porta), prm);
            break;
        }
        case T::dtParallel: m_canal = platform::AbrirDispositivo(DispositivoParalelo(porta), false); break;
        case T::dtUSB: m_canal = platform::AbrirDispositivo(DispositivoUsb(porta), true); break;
        case T::dtRawPrinter: m_canal = Spooler::AbrirTrabalho(FilaDaPorta(porta), QStringLiteral("ZUNFO"), tempo); break;
        case T::dtBlueTooth: {
            QStringList partes = porta.mid(4).trimmed().split(QLatin1Char(':'));
            int canal = 1;
            // The device address has six groups separated by colons, so a seventh part is the
            // channel; without it channel 1 is used.
            if (partes.size() == 7) canal = partes.takeLast().toInt();
            m_canal = platform::AbrirBluetooth(partes.join(QLatin1Char(':')), canal, tempo);
            break;
        }
        case T::dtFile: {
            // TipoDaPorta makes a share a file unless its full text is an installed printer, so
            // shares are sorted out here and sent to the spooler queue.
            const QString fila = FilaCompartilhada(porta);
            if (!fila.isEmpty()) {
                const QString achada = Spooler::Achar(fila);
                if (achada.isEmpty()) throw EZOReDeviceException(QStringLiteral("Erro, dispositivo %1 não encontrado").arg(porta));
                m_canal = Spooler::AbrirTrabalho(achada, QStringLiteral("ZUNFO"), tempo);
            } else {
                m_canal = platform::AbrirArquivo(CaminhoArquivo(porta));
            }
            break;
        }
        // Ativar calls OnHookAbrir instead of this method when it is set, so a "DLL" port arrives
        // here only without that callback.
        case T::dtHook: throw EZOReDeviceException(QStringLiteral("Nenhuma biblioteca de modo USB encontrada"));
        }
    } catch (const ECanalPorta& e) {
        throw EZOReDeviceException(e.message());
    }
}

void TZOReDevicePorta::DoFechar() {
    // Moved out first, so m_canal is empty even when Fechar throws: a second close does nothing
    // and the next open starts afresh.
    std::unique_ptr<platform::ICanalPorta> canal = std::move(m_canal);
    if (!canal) return;
    try {
        canal->Fechar();
    } catch (const ECanalPorta& e) {
        throw EZOReDeviceException(e.message());
    }
}

void TZOReDevicePorta::DoEscrever(const QByteArray& dados) {
    if (!m_canal) throw EZOReDeviceException(QStringLiteral("Porta não definida"));
    try {
        // Writes wait by TimeOut(), at least 1 ms, while reads take their wait from the caller.
        m_canal->Escrever(dados, qMax(1, TimeOut()));
    } catch (const ECanalPorta& e) {
        throw EZOReDeviceException(e.message());
    }
}

QByteArray TZOReDevicePorta::DoLer(int maxBytes, int timeOutMs) {
    // An empty answer makes LeString stop reading, so a closed port yields no data instead of an
    // error.
    if (!m_canal) return {};
    return m_canal->Ler(maxBytes, timeOutMs);
}

void TZOReDevicePorta::DoLimpar() {
    // The base has already dropped its pending bytes by now; this clears the channel's side.
    if (m_canal) m_canal->Limpar();
}

}  // namespace zunfo
