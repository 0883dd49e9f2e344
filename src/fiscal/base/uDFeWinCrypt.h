#pragma once
// TDFeWinCrypt: the crypto provider that finds the company's certificate in a certificate
// store by serial number or takes it from PFX bytes. The store is our own (a folder of
// certificates under the program folder, see platform/uCertificateStore.h); the crypto
// is OpenSSL's. Keys are always held in software here (A1); there is no selection dialog.
#include "fiscal/base/uDFeOpenSSLComum.h"
#include "fiscal/base/uDFeSSLCrypt.h"

#include <vector>

namespace zunfo {

namespace platform { class CertificateStore; }

class TDFeWinCrypt : public TDFeSSLCryptClass {
public:
    explicit TDFeWinCrypt(TDFeSSL* ADFeSSL);
    ~TDFeWinCrypt() override;

    QString ClassName() const override { return QStringLiteral("TDFeWinCrypt"); }
    // The loaded certificate (an X509 of the library), loading it when needed.
    void* CertContextWinApi() override;
    // The facade's PFX bytes, or the store certificate exported with the facade's password.
    QByteArray CertPFXData() override;
    QString Versao() override;
    QByteArray CalcHash(QIODevice& AStream, TSSLDgst Digest, bool Assina) override;
    bool ValidarHash(QIODevice& AStream, TSSLDgst Digest, const QByteArray& Hash, bool Assinado) override;
    void DescarregarCertificado() override;
    void LerCertificadosStore() override;
    bool CarregarCertificadoPublico(const QString& DadosX509Base64) override;

    // The folder that holds the stores: "Certificados" under the program folder.
    static QString PastaStores();
    // Puts a PFX into the named store (the technician's import); the password is kept
    // enciphered only when asked. Returns the certificate's serial number.
    static QString ImportarPFX(const QByteArray& DadosPFX, const QByteArray& Senha, const QString& StoreName,
                               bool GuardarSenha);

protected:
    void CarregarCertificadoDeDadosPFX() override;
    void CarregarCertificadoDeNumeroSerie() override;
    void PreencherDadosCertificado() override;

private:
    platform::CertificateStore AbrirStore() const;
    void ImportarDados(const QByteArray& dados, const QByteArray& senha);
    dfeossl::MdPtr DigestOuErro(TSSLDgst Digest) const;

    dfeossl::X509Ptr FCert;
    dfeossl::PKeyPtr FChave;
    std::vector<dfeossl::X509Ptr> FCadeia;
    QByteArray FpPFXData;
};

}  // namespace zunfo
