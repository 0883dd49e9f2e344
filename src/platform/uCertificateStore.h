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

private:
    QString PathOf(const QString& serial, const char* suffix) const;
    QByteArray Key(bool create) const;

    QString m_root;
    QString m_folder;
};

}  // namespace zunfo::platform
