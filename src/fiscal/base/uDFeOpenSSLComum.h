#pragma once
// OpenSSL helpers shared by the crypto providers: PKCS#12 reading and writing, the
// description of a certificate, digests and RSA signatures.
#include "fiscal/base/uDFeSSLTipos.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>
#include <mutex>
#include <vector>

#include <openssl/evp.h>
#include <openssl/x509.h>

class QIODevice;

namespace zunfo {

class TDadosCertificado;

namespace dfeossl {

struct X509Free { void operator()(X509* p) const { X509_free(p); } };
struct PKeyFree { void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); } };
struct MdFree { void operator()(EVP_MD* p) const { EVP_MD_free(p); } };
using X509Ptr = std::unique_ptr<X509, X509Free>;
using PKeyPtr = std::unique_ptr<EVP_PKEY, PKeyFree>;
using MdPtr = std::unique_ptr<EVP_MD, MdFree>;

// Makes the older PKCS#12 ciphers (RC2, DES) available beside the default ones; many
// certificates issued from Windows still use them. Once per process.
void GarantirProvedores();

// "Error: <code> - <text>" of the library's last error (empty text when none); clears the queue.
QString UltimoErro();
// The last error code alone, clearing the queue.
unsigned long UltimoCodigoErro();

struct ConteudoPKCS12 {
    X509Ptr certificado;
    PKeyPtr chave;
    std::vector<X509Ptr> cadeia;
};

enum class ResultadoPKCS12 { Ok, NaoEPKCS12, SenhaErrada, FalhaLeitura };

// Reads certificate, key and further certificates; a certificate is required, the key is not.
ResultadoPKCS12 LerPKCS12(const QByteArray& dados, const QByteArray& senha, ConteudoPKCS12& conteudo);

// PKCS#12 bytes of a certificate with its key and chain, protected by the password
// (current ciphers). Empty on failure.
QByteArray GerarPKCS12(X509* certificado, EVP_PKEY* chave, const std::vector<X509Ptr>& cadeia,
                       const QByteArray& senha);

// One certificate from DER or PEM bytes; null when they are not one.
X509Ptr LerCertificado(const QByteArray& dados);
QByteArray CertificadoDER(X509* certificado);

// Fills everything but Tipo: serial, thumbprint, subject (and the name and CNPJ it gives,
// else the CNPJ/CPF of the ICP-Brasil alternative names), validity, issuer, DER.
void PreencherDescricao(X509* certificado, TDadosCertificado& dados);

// The CNPJ (otherName 2.16.76.1.3.3) or else the CPF (2.16.76.1.3.1, after the birth date)
// of the subject's alternative names; empty when none.
QString CNPJDosNomesAlternativos(X509* certificado);

// Library name of a digest ("sha256", ...).
QString NomeDigest(TSSLDgst digest);
// The digest from the library, or null when it does not offer it.
MdPtr BuscarDigest(TSSLDgst digest);

// Digest of the whole device (read from position 0) or of the bytes, or with a key its RSA
// signature.
QByteArray CalcularDigest(QIODevice& dispositivo, const EVP_MD* md, EVP_PKEY* chaveAssinatura);
QByteArray CalcularDigest(const QByteArray& dados, const EVP_MD* md, EVP_PKEY* chaveAssinatura);
bool VerificarAssinaturaRSA(QIODevice& dispositivo, const EVP_MD* md, EVP_PKEY* chavePublica,
                            const QByteArray& assinatura);
bool VerificarAssinaturaRSA(const QByteArray& dados, const EVP_MD* md, EVP_PKEY* chavePublica,
                            const QByteArray& assinatura);

// RSA PKCS#1 v1.5 signatures of bytes with one key, its signing context prepared once per key
// and digest and used again: preparing it costs more than the digest of a document. The bytes
// signed are those of CalcularDigest with the key (the digest, then the key's signature over
// it); a key of another kind, or a context that cannot be prepared, goes that way. One
// signature at a time.
class AssinadorRSA {
public:
    AssinadorRSA() = default;
    ~AssinadorRSA();
    AssinadorRSA(const AssinadorRSA&) = delete;
    AssinadorRSA& operator=(const AssinadorRSA&) = delete;

    QByteArray Assinar(const QByteArray& dados, const EVP_MD* md, EVP_PKEY* chave);
    // The prepared context goes (with its hold on the key).
    void Esquecer();

private:
    void EsquecerTravado();

    std::mutex FTrava;
    EVP_PKEY_CTX* FCtx = nullptr;
    const EVP_PKEY* FChave = nullptr;  // held by FCtx
    int FTipoDigest = 0;
};

// Adds every certificate of the folder's files (PEM, one or more, or DER) to the store.
void AdicionarCertificadosDaPasta(X509_STORE* store, const QString& pasta);

// Empty when the certificate chains to a certificate of the folder (the others given may
// serve on the way); else the library's reason. Validity dates are left out: a fiscal
// document stays valid after its signer's certificate has expired.
QString VerificarCadeia(X509* certificado, const std::vector<X509Ptr>& intermediarios, const QString& pastaCA);

// The library's full version text.
QString VersaoBiblioteca();

}  // namespace dfeossl
}  // namespace zunfo
