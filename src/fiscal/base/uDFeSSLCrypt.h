#pragma once
// The crypto provider contract: loads the company's certificate from one of four sources,
// describes it, makes digests and RSA signatures and verifies them.
#include "fiscal/base/uDadosCertificado.h"
#include "fiscal/base/uDFeSSLTipos.h"

#include <QByteArray>
#include <QString>
#include <memory>

class QIODevice;

namespace zunfo {

class TDFeSSL;

class TDFeSSLCryptClass {
public:
    explicit TDFeSSLCryptClass(TDFeSSL* ADFeSSL);
    virtual ~TDFeSSLCryptClass();
    TDFeSSLCryptClass(const TDFeSSLCryptClass&) = delete;
    TDFeSSLCryptClass& operator=(const TDFeSSLCryptClass&) = delete;

    virtual QString ClassName() const { return QStringLiteral("TDFeSSLCryptClass"); }

    // Opaque handle of the loaded certificate for transports that take one; none here.
    virtual void* CertContextWinApi();
    // The certificate with its key as PKCS#12 bytes.
    virtual QByteArray CertPFXData();
    virtual void Clear();
    virtual QString Versao();
    // Digest of the whole stream (read from position 0), or with Assina its RSA signature.
    virtual QByteArray CalcHash(QIODevice& AStream, TSSLDgst Digest, bool Assina);
    virtual bool ValidarHash(QIODevice& AStream, TSSLDgst Digest, const QByteArray& Hash, bool Assinado);
    // The same over bytes held in memory; by default through a buffer to the stream forms.
    virtual QByteArray CalcHashDados(const QByteArray& Dados, TSSLDgst Digest, bool Assina);
    virtual bool ValidarHashDados(const QByteArray& Dados, TSSLDgst Digest, const QByteArray& Hash, bool Assinado);
    virtual void DescarregarCertificado();
    virtual QString SelecionarCertificado();
    virtual void LerCertificadosStore();
    virtual bool CarregarCertificadoPublico(const QString& DadosX509Base64);

    // Loads from the first source set on the facade: URL, PFX data, PFX file, serial number.
    void CarregarCertificado();
    void CarregarCertificadoSeNecessario();

    bool CertificadoLido() const { return FpCertificadoLido; }
    QString CertNumeroSerie();
    QString CertIssuerName();
    QString CertCertificadora();
    QDateTime CertDataVenc();
    QString CertSubjectName();
    QString CertRazaoSocial();
    QString CertCNPJ();
    TSSLTipoCertificado CertTipo();
    TDadosCertificado& DadosCertificado() { return *FpDadosCertificado; }
    TListaCertificados& ListaCertificados() { return *FpListaCertificados; }

protected:
    virtual void LerPFXDoArquivo();
    virtual void BaixarPFXDaURL();
    virtual void CarregarCertificadoDeDadosPFX();
    virtual void CarregarCertificadoDeNumeroSerie();
    virtual void PreencherDadosCertificado();

    // "<operation>" não suportado em: <class>
    [[noreturn]] void NaoSuportado(const QString& operacao) const;
    void CarregarSeSemNumeroSerie();

    std::unique_ptr<TDadosCertificado> FpDadosCertificado;
    std::unique_ptr<TListaCertificados> FpListaCertificados;
    TDFeSSL* FpDFeSSL;
    bool FpCertificadoLido = false;

private:
    // Reads the file into the facade's DadosPFX and loads from there.
    void LerPFXDeArquivo(const QString& arquivo);
};

}  // namespace zunfo
