#pragma once
// Our certificate store in place of the system's: a folder per store name under a root
// (the fiscal engine uses "Certificados" in the program folder). Each certificate is kept as
//   <SERIAL>.cer    the public certificate (DER), for listing,
//   <SERIAL>.pfx    the certificate with its key (PKCS#12, as imported),
//   <SERIAL>.senha  its password, enciphered (AES-256-GCM, key in the root's ".chave"),
//                   only when the technician chose to keep it.
// The store only keeps files; reading certificates is the crypto provider's job.
#include <QByteArray>
#include <QList>
#include <QString>

namespace zunfo::platform {

struct StoredCertificate {
    QString serial;   // upper-case hexadecimal, as imported
    QByteArray der;   // the public certificate
    bool hasPassword = false;
};

class CertificateStore {
public:
    CertificateStore(const QString& root, const QString& storeName);

    QString Folder() const { return m_folder; }
    // The folder can be read (a missing folder is an empty store).
    bool CanOpen() const;
    // In store order (by serial). Entries without their .cer are skipped.
    QList<StoredCertificate> List() const;
    bool Contains(const QString& serial) const;
    QByteArray PfxData(const QString& serial) const;
    // The kept password, deciphered; empty when none was kept or it cannot be read.
    QByteArray Password(const QString& serial) const;

    // Adds or replaces a certificate; an empty password keeps none. Returns false when the
    // files cannot be written. Files are readable by the owner only.
    bool Add(const QString& serial, const QByteArray& der, const QByteArray& pfx, const QByteArray& password);
    bool Remove(const QString& serial);

    // Leading zero bytes dropped, upper case: the same serial whichever system wrote it.
    static QString NormalizeSerial(const QString& serial);

    // A short secret of another kind (a device code, a network password) kept with the same
    // per-machine key as the passwords (the root's ".chave", made on first use, owner only).
    // `purpose` binds the text to its use: a text moved to another purpose does not open.
    // Empty when it cannot be enciphered, resp. when it is altered or of another key.
    static QByteArray ProtectText(const QString& root, const QByteArray& plain, const QByteArray& purpose);
    static QByteArray UnprotectText(const QString& root, const QByteArray& stored, const QByteArray& purpose);

private:
    QString PathOf(const QString& serial, const char* suffix) const;
    QByteArray Key(bool create) const;
    static QByteArray KeyOf(const QString& root, bool create);

    QString m_root;
    QString m_folder;
};

}  // namespace zunfo::platform
