#pragma once
// TDFeOpenSSL: the crypto provider over OpenSSL. Loads the certificate and its key from
// PKCS#12 bytes (directly, from a file or from a URL); it has no certificate store.
#include "fiscal/base/uDFeOpenSSLComum.h"
#include "fiscal/base/uDFeSSLCrypt.h"

namespace zunfo {

class TDFeOpenSSL : public TDFeSSLCryptClass {
public:
    explicit TDFeOpenSSL(TDFeSSL* ADFeSSL);
    ~TDFeOpenSSL() override;

    QString ClassName() const override { return QStringLiteral("TDFeOpenSSL"); }
    // The loaded certificate (an X509 of the library), loading it when needed.
    void* CertContextWinApi() override;
    void Clear() override;
    QString Versao() override;
    QByteArray CalcHash(QIODevice& AStream, TSSLDgst Digest, bool Assina) override;
    bool ValidarHash(QIODevice& AStream, TSSLDgst Digest, const QByteArray& Hash, bool Assinado) override;
    QByteArray CalcHashDados(const QByteArray& Dados, TSSLDgst Digest, bool Assina) override;
    bool ValidarHashDados(const QByteArray& Dados, TSSLDgst Digest, const QByteArray& Hash, bool Assinado) override;
    void DescarregarCertificado() override;
    bool CarregarCertificadoPublico(const QString& DadosX509Base64) override;

    QString OpenSSLVersion();
    // True for a library older than 1.1.0.
    bool OpenSSLOldVersion();

protected:
    void CarregarCertificadoDeDadosPFX() override;

private:
    dfeossl::MdPtr DigestOuErro(TSSLDgst Digest);
    // The digest, with the certificate (and for signing its key) loaded when needed.
    dfeossl::MdPtr DigestParaAssinar(TSSLDgst Digest, bool Assina);
    dfeossl::MdPtr DigestParaConferir(TSSLDgst Digest, bool Assinado);

    dfeossl::PKeyPtr FPrivKey;
    dfeossl::AssinadorRSA FAssinador;
    dfeossl::X509Ptr FCert;
    QString FVersion;
    bool FOldVersion = false;
};

}  // namespace zunfo
