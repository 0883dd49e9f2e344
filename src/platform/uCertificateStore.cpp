/*
 * Keeps each certificate as up to three files in a folder under a root, with passwords enciphered
 * under a key file in that root. Calls that take a serial go through NormalizeSerial and PathOf,
 * so differently written serials reach the same files and a malformed one reaches none. Passwords
 * and other short secrets pass through Encipher and Decipher, which add a mark and base64 around
 * SelaAutenticado and AbreAutenticado. The key file is created only when something is to be
 * enciphered, never on reading.
 */
#include "platform/uCertificateStore.h"

#include "platform/uCifraAutenticada.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace zunfo::platform {

namespace {

const QByteArray kCipherMark = QByteArrayLiteral("v1:");

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// QSaveFile writes to a temporary file and commit() renames it over the target, so a failed write
// leaves the earlier file as it was. The permissions are set before the data goes in.
bool WritePrivate(const QString& path, const QByteArray& data) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.setPermissions(kOwnerOnly);
    if (f.write(data) != data.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
}

// An 8-byte password seals to 12 + 8 + 16 = 36 bytes, which become 48 base64 characters, 51 with
// the mark.
QByteArray Encipher(const QByteArray& key, const QByteArray& plain, const QByteArray& aad) {
    const QByteArray sealed = SelaAutenticado(key, plain, aad);
    return sealed.isEmpty() ? QByteArray() : kCipherMark + sealed.toBase64();
}

// A missing mark, a failed opening and a sealed empty text all give an empty result, so callers
// cannot tell them apart.
QByteArray Decipher(const QByteArray& key, const QByteArray& stored, const QByteArray& aad) {
    if (!stored.startsWith(kCipherMark)) return QByteArray();
    return AbreAutenticado(key, QByteArray::fromBase64(stored.mid(kCipherMark.size()).trimmed()), aad).value_or(QByteArray());
}

}  // namespace

CertificateStore::CertificateStore(const QString& root, const QString& storeName) : m_root(root) {
    // A store name is one folder name; anything that could leave the root is dropped.
    QString name = storeName.trimmed();
    name.remove(QLatin1Char('/'));
    name.remove(QLatin1Char('\\'));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) name = QStringLiteral("My");
    m_folder = QDir(m_root).filePath(name);
}

QString CertificateStore::NormalizeSerial(const QString& serial) {
    QString s;
    for (QChar c : serial.toUpper()) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')))
            s.append(c);
        else if (!c.isSpace())
            return QString();  // not a serial number
    }
    // Serials are compared as whole bytes: "0A1" is padded to "00A1" and the loop then drops the
    // zero byte, giving "A1". The size check in the loop keeps a zero serial as "00".
    if (s.size() % 2) s.prepend(QLatin1Char('0'));
    while (s.size() > 2 && s.startsWith(QLatin1String("00"))) s.remove(0, 2);
    return s;
}

QString CertificateStore::PathOf(const QString& serial, const char* suffix) const {
    const QString s = NormalizeSerial(serial);
    if (s.isEmpty()) return QString();
    return QDir(m_folder).filePath(s + QLatin1String(suffix));
}

bool CertificateStore::CanOpen() const {
    const QFileInfo fi(m_folder);
    return !fi.exists() || (fi.isDir() && fi.isReadable() && fi.isExecutable());
}

QList<StoredCertificate> CertificateStore::List() const {
    QList<StoredCertificate> r;
    const QDir dir(m_folder);
    // The order is that of text, not of numbers: "0100" comes before "09".
    const QStringList files = dir.entryList({QStringLiteral("*.cer")}, QDir::Files, QDir::Name);
    for (const QString& f : files) {
        const QString serial = NormalizeSerial(QFileInfo(f).completeBaseName());
        if (serial.isEmpty()) continue;
        StoredCertificate c;
        c.serial = serial;
        c.der = ReadAll(dir.filePath(f));
        c.hasPassword = QFileInfo::exists(PathOf(serial, ".senha"));
        if (!c.der.isEmpty()) r.append(c);
    }
    return r;
}

bool CertificateStore::Contains(const QString& serial) const {
    const QString p = PathOf(serial, ".pfx");
    return !p.isEmpty() && QFileInfo::exists(p);
}

QByteArray CertificateStore::PfxData(const QString& serial) const {
    const QString p = PathOf(serial, ".pfx");
    return p.isEmpty() ? QByteArray() : ReadAll(p);
}

QByteArray CertificateStore::Key(bool create) const { return KeyOf(m_root, create); }

// The key lies in the root, not in the store's folder, so stores under one root share it.
QByteArray CertificateStore::KeyOf(const QString& root, bool create) {
    return ChaveDoArquivo(QDir(root).filePath(QStringLiteral(".chave")), create);
}

QByteArray CertificateStore::ProtectText(const QString& root, const QByteArray& plain, const QByteArray& purpose) {
    const QByteArray key = KeyOf(root, true);
    return key.isEmpty() ? QByteArray() : Encipher(key, plain, purpose);
}

QByteArray CertificateStore::UnprotectText(const QString& root, const QByteArray& stored, const QByteArray& purpose) {
    const QByteArray key = KeyOf(root, false);
    return key.isEmpty() ? QByteArray() : Decipher(key, stored, purpose);
}

QByteArray CertificateStore::Password(const QString& serial) const {
    const QString p = PathOf(serial, ".senha");
    if (p.isEmpty() || !QFileInfo::exists(p)) return QByteArray();
    const QByteArray key = Key(false);
    if (key.isEmpty()) return QByteArray();
    // The normalized serial is the authenticated context, as in Add, so a .senha file renamed to
    // another serial does not open.
    return Decipher(key, ReadAll(p), NormalizeSerial(serial).toLatin1());
}

bool CertificateStore::Add(const QString& serial, const QByteArray& der, const QByteArray& pfx,
                           const QByteArray& password) {
    const QString s = NormalizeSerial(serial);
    if (s.isEmpty() || der.isEmpty() || pfx.isEmpty()) return false;
    if (!QDir().mkpath(m_folder)) return false;
    QFile::setPermissions(m_folder, kOwnerOnly | QFileDevice::ExeOwner);
    // The old password goes first, so a replacement added without one is not paired with it.
    QFile::remove(PathOf(s, ".senha"));
    if (!password.isEmpty()) {
        const QByteArray key = Key(true);
        const QByteArray stored = key.isEmpty() ? QByteArray() : Encipher(key, password, s.toLatin1());
        if (stored.isEmpty() || !WritePrivate(PathOf(s, ".senha"), stored)) return false;
    }
    // The .cer goes last because List finds entries by it: a new certificate is listed only once
    // its .pfx is in place.
    return WritePrivate(PathOf(s, ".pfx"), pfx) && WritePrivate(PathOf(s, ".cer"), der);
}

bool CertificateStore::Remove(const QString& serial) {
    bool any = false;
    for (const char* suffix : {".cer", ".pfx", ".senha"}) {
        const QString p = PathOf(serial, suffix);
        if (!p.isEmpty() && QFile::remove(p)) any = true;
    }
    return any;
}

}  // namespace zunfo::platform
