#include "platform/uCertificateStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <memory>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace zunfo::platform {

namespace {

constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;
const QByteArray kCipherMark = QByteArrayLiteral("v1:");

struct CtxFree { void operator()(EVP_CIPHER_CTX* p) const { EVP_CIPHER_CTX_free(p); } };
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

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

QByteArray Encipher(const QByteArray& key, const QByteArray& plain, const QByteArray& aad) {
    QByteArray nonce(kNonceSize, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), kNonceSize) != 1) return QByteArray();
    CtxPtr ctx(EVP_CIPHER_CTX_new());
    QByteArray out(plain.size() + 16, Qt::Uninitialized);
    int n = 0, total = 0;
    auto u = [](QByteArray& b) { return reinterpret_cast<unsigned char*>(b.data()); };
    auto cu = [](const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); };
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, cu(key), cu(nonce)) != 1) return QByteArray();
    if (EVP_EncryptUpdate(ctx.get(), nullptr, &n, cu(aad), static_cast<int>(aad.size())) != 1) return QByteArray();
    if (EVP_EncryptUpdate(ctx.get(), u(out), &n, cu(plain), static_cast<int>(plain.size())) != 1) return QByteArray();
    total = n;
    if (EVP_EncryptFinal_ex(ctx.get(), u(out) + total, &n) != 1) return QByteArray();
    total += n;
    out.resize(total);
    QByteArray tag(kTagSize, Qt::Uninitialized);
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag.data()) != 1) return QByteArray();
    return kCipherMark + (nonce + out + tag).toBase64();
}

QByteArray Decipher(const QByteArray& key, const QByteArray& stored, const QByteArray& aad) {
    if (!stored.startsWith(kCipherMark)) return QByteArray();
    const QByteArray raw = QByteArray::fromBase64(stored.mid(kCipherMark.size()).trimmed());
    if (raw.size() < kNonceSize + kTagSize) return QByteArray();
    const QByteArray nonce = raw.left(kNonceSize);
    const QByteArray body = raw.mid(kNonceSize, raw.size() - kNonceSize - kTagSize);
    QByteArray tag = raw.right(kTagSize);
    CtxPtr ctx(EVP_CIPHER_CTX_new());
    QByteArray out(body.size() + 16, Qt::Uninitialized);
    int n = 0, total = 0;
    auto cu = [](const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); };
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, cu(key), cu(nonce)) != 1) return QByteArray();
    if (EVP_DecryptUpdate(ctx.get(), nullptr, &n, cu(aad), static_cast<int>(aad.size())) != 1) return QByteArray();
    if (EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &n, cu(body),
                          static_cast<int>(body.size())) != 1)
        return QByteArray();
    total = n;
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1) return QByteArray();
    if (EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + total, &n) != 1)
        return QByteArray();  // altered or another key
    out.resize(total + n);
    return out;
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

QByteArray CertificateStore::KeyOf(const QString& root, bool create) {
    const QString path = QDir(root).filePath(QStringLiteral(".chave"));
    QByteArray key = ReadAll(path);
    if (key.size() == kKeySize || !create) return key.size() == kKeySize ? key : QByteArray();
    key.resize(kKeySize);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), kKeySize) != 1) return QByteArray();
    if (!QDir().mkpath(root) || !WritePrivate(path, key)) return QByteArray();
    return key;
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
    return Decipher(key, ReadAll(p), NormalizeSerial(serial).toLatin1());
}

bool CertificateStore::Add(const QString& serial, const QByteArray& der, const QByteArray& pfx,
                           const QByteArray& password) {
    const QString s = NormalizeSerial(serial);
    if (s.isEmpty() || der.isEmpty() || pfx.isEmpty()) return false;
    if (!QDir().mkpath(m_folder)) return false;
    QFile::setPermissions(m_folder, kOwnerOnly | QFileDevice::ExeOwner);
    QFile::remove(PathOf(s, ".senha"));
    if (!password.isEmpty()) {
        const QByteArray key = Key(true);
        const QByteArray stored = key.isEmpty() ? QByteArray() : Encipher(key, password, s.toLatin1());
        if (stored.isEmpty() || !WritePrivate(PathOf(s, ".senha"), stored)) return false;
    }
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
