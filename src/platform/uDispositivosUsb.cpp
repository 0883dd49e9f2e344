/*
 * Finds USB printers and reads who made a USB device from sysfs and the device folder. The two
 * root paths sit in one mutex-guarded object, and both lookups fetch them through RaizDev and
 * RaizSys, so a changed root takes effect at the next lookup. UsbDe resolves a device file through
 * its class entry to a real sysfs directory and climbs from there until a directory carries the
 * ids.
 */
#include "platform/uDispositivosUsb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <algorithm>

namespace zunfo::platform {
namespace {

struct Raizes {
    QMutex mutex;
    QString dev = QStringLiteral("/dev");
    QString sys = QStringLiteral("/sys");
};

Raizes& raizes() {
    static Raizes r;
    return r;
}

// Sysfs attributes end in a newline, which the trim removes; a file that can't be opened gives an
// empty string.
QString LerTexto(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.read(256)).trimmed();
}

// "lp10" after "lp9".
int NumeroFinal(const QString& nome) {
    qsizetype i = nome.size();
    while (i > 0 && nome[i - 1].isDigit()) --i;
    return nome.mid(i).toInt();
}

}  // namespace

void DefinirRaizesDispositivos(const QString& dev, const QString& sys) {
    Raizes& r = raizes();
    QMutexLocker l(&r.mutex);
    r.dev = dev;
    r.sys = sys;
}

QString RaizDev() {
    Raizes& r = raizes();
    QMutexLocker l(&r.mutex);
    return r.dev;
}

QString RaizSys() {
    Raizes& r = raizes();
    QMutexLocker l(&r.mutex);
    return r.sys;
}

IdentificacaoUsb UsbDe(const QString& dispositivo) {
    IdentificacaoUsb r;
    const QFileInfo fi(dispositivo);
    const QString nome = fi.fileName();
    if (nome.isEmpty()) return r;
    // The folder picks the class: /dev/usb/lp0 is sought under class/usbmisc, /dev/ttyUSB0 under
    // class/tty.
    const QString classe = fi.absolutePath().endsWith(QLatin1String("/usb")) ? QStringLiteral("usbmisc") : QStringLiteral("tty");
    // Resolving the links gives the real place in the device tree, where the parents are the USB
    // levels; an entry that doesn't exist gives an empty path and Valida stays false.
    const QString dir = QFileInfo(RaizSys() + QStringLiteral("/class/") + classe + QLatin1Char('/') + nome +
                                  QStringLiteral("/device"))
                            .canonicalFilePath();
    if (dir.isEmpty()) return r;
    // The interface, or for serial adapters the port below it; the device holds the ids.
    QDir d(dir);
    for (int nivel = 0; nivel < 4; ++nivel) {
        if (d.exists(QStringLiteral("idVendor"))) {
            bool ok1 = false, ok2 = false;
            r.Vendor = quint16(LerTexto(d.filePath(QStringLiteral("idVendor"))).toUInt(&ok1, 16));
            r.Produto = quint16(LerTexto(d.filePath(QStringLiteral("idProduct"))).toUInt(&ok2, 16));
            // Both ids must parse as hexadecimal; missing texts don't make the result invalid.
            r.Valida = ok1 && ok2;
            r.Fabricante = LerTexto(d.filePath(QStringLiteral("manufacturer")));
            r.Descricao = LerTexto(d.filePath(QStringLiteral("product")));
            r.Serie = LerTexto(d.filePath(QStringLiteral("serial")));
            return r;
        }
        if (!d.cdUp()) break;
    }
    return r;
}

QStringList ImpressorasUsb() {
    QStringList nomes = QDir(RaizSys() + QStringLiteral("/class/usbmisc"))
                            .entryList({QStringLiteral("lp*")}, QDir::Dirs | QDir::Files | QDir::System | QDir::NoDotAndDotDot);
    // Adds the printers seen only in the device folder, without repeating a name.
    for (const QString& n : QDir(RaizDev() + QStringLiteral("/usb"))
                                .entryList({QStringLiteral("lp*")}, QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (!nomes.contains(n)) nomes << n;
    // By number, since text order would put lp10 before lp2.
    std::sort(nomes.begin(), nomes.end(), [](const QString& a, const QString& b) { return NumeroFinal(a) < NumeroFinal(b); });
    QStringList r;
    for (const QString& n : nomes) r << RaizDev() + QStringLiteral("/usb/") + n;
    return r;
}

}  // namespace zunfo::platform
