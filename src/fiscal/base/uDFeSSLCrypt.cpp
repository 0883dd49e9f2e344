/*
 * Supplies the shared part of a crypto provider: choosing a certificate source, loading it,
 * caching its data and answering questions about it. Settings are read from the owning TDFeSSL,
 * and PFX bytes that were read or downloaded are stored back there before they are parsed.
 * CarregarCertificado drops the old certificate, picks one source, fills FpDadosCertificado and
 * only then marks the certificate as read. The Cert getters trigger that load on demand.
 * Operations that need a real crypto library throw here.
 */
#include "fiscal/base/uDFeSSLCrypt.h"

#include "core/uClock.h"
#include "fiscal/base/uDFeExcecao.h"
#include "fiscal/base/uDFeSSL.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zunfo {

TDFeSSLCryptClass::TDFeSSLCryptClass(TDFeSSL* ADFeSSL)
    : FpDadosCertificado(std::make_unique<TDadosCertificado>()),
      FpListaCertificados(std::make_unique<TListaCertificados>()),
      FpDFeSSL(ADFeSSL) {}

TDFeSSLCryptClass::~TDFeSSLCryptClass() = default;

// Always throws, so the non-void methods that call it need no return statement.
void TDFeSSLCryptClass::NaoSuportado(const QString& operacao) const {
    throw EZOReDFeException(QStringLiteral("\"%1\" não suportado em: %2").arg(operacao, ClassName()));
}

void* TDFeSSLCryptClass::CertContextWinApi() { return nullptr; }

QByteArray TDFeSSLCryptClass::CertPFXData() { return FpDFeSSL->DadosPFX(); }

void TDFeSSLCryptClass::Clear() {
    FpDadosCertificado->Clear();
    FpListaCertificados->Clear();
}

QString TDFeSSLCryptClass::Versao() { return QString(); }

QByteArray TDFeSSLCryptClass::CalcHash(QIODevice&, TSSLDgst, bool) { NaoSuportado(QStringLiteral("CalcHash")); }

bool TDFeSSLCryptClass::ValidarHash(QIODevice&, TSSLDgst, const QByteArray&, bool) {
    NaoSuportado(QStringLiteral("ValidarHash"));
}

// Wraps the bytes in a read-only buffer so that the stream form of CalcHash does the work, and
// both forms give the same digest.
QByteArray TDFeSSLCryptClass::CalcHashDados(const QByteArray& Dados, TSSLDgst Digest, bool Assina) {
    QBuffer b;
    b.setData(Dados);
    b.open(QIODevice::ReadOnly);
    return CalcHash(b, Digest, Assina);
}

bool TDFeSSLCryptClass::ValidarHashDados(const QByteArray& Dados, TSSLDgst Digest, const QByteArray& Hash,
                                         bool Assinado) {
    QBuffer b;
    b.setData(Dados);
    b.open(QIODevice::ReadOnly);
    return ValidarHash(b, Digest, Hash, Assinado);
}

// Resetting the flag makes the next CarregarCertificadoSeNecessario load again.
void TDFeSSLCryptClass::DescarregarCertificado() {
    Clear();
    FpCertificadoLido = false;
}

QString TDFeSSLCryptClass::SelecionarCertificado() { NaoSuportado(QStringLiteral("SelecionarCertificado")); }

void TDFeSSLCryptClass::LerCertificadosStore() { NaoSuportado(QStringLiteral("LerCertificadosStore")); }

bool TDFeSSLCryptClass::CarregarCertificadoPublico(const QString&) {
    NaoSuportado(QStringLiteral("CarregarCertificadoPublico"));
}

void TDFeSSLCryptClass::CarregarCertificadoDeDadosPFX() {
    throw EZOReDFeException(
        QStringLiteral("\"CarregarCertificadoDeDadosPFX\" não implementado em: %1").arg(ClassName()));
}

void TDFeSSLCryptClass::CarregarCertificadoDeNumeroSerie() {
    NaoSuportado(QStringLiteral("CarregarCertificadoDeNumeroSerie"));
}

void TDFeSSLCryptClass::PreencherDadosCertificado() {}

void TDFeSSLCryptClass::LerPFXDoArquivo() { LerPFXDeArquivo(FpDFeSSL->ArquivoPFX()); }

void TDFeSSLCryptClass::LerPFXDeArquivo(const QString& arquivo) {
    QFile f(arquivo);
    // A file that exists but cannot be opened gives the same message as a missing one.
    if (!QFileInfo::exists(arquivo) || !f.open(QIODevice::ReadOnly))
        throw EZOReDFeException(QStringLiteral("Arquivo: %1 não encontrado").arg(arquivo));
    const QByteArray dados = f.readAll();
    f.close();
    // The parser takes no argument, so the bytes must be in the facade before it is called.
    FpDFeSSL->SetDadosPFX(dados);
    CarregarCertificadoDeDadosPFX();
}

void TDFeSSLCryptClass::BaixarPFXDaURL() {
    // The file, when set, caches the downloaded certificate.
    const QString arquivo = FpDFeSSL->ArquivoPFX();
    // Both settings are copied up front because SetDadosPFX, called further on, empties the
    // sources it excludes.
    const QString url = FpDFeSSL->URLPFX();
    QString cnpjEmCache;
    if (!arquivo.isEmpty() && QFileInfo::exists(arquivo)) {
        LerPFXDeArquivo(arquivo);
        // CarregarCertificado fills the data only after this method returns, but the CNPJ and the
        // expiry date are needed now.
        PreencherDadosCertificado();
        cnpjEmCache = FpDadosCertificado->CNPJ();
        const QDate hoje = Clock::Now().date();
        const qint64 diasRestantes = hoje.daysTo(FpDadosCertificado->DataVenc().date());
        // With 16 days left the cached file is used and nothing is downloaded; with 15 or fewer,
        // or already expired (negative), a renewal is considered.
        if (diasRestantes > 15) return;
        // A file written today is used whatever its expiry, which limits renewal to one successful
        // download a day.
        if (QFileInfo(arquivo).lastModified().date() >= hoje) return;
    }

    QByteArray corpo;
    {
        const bool usavaCertificado = FpDFeSSL->UseCertificateHTTP();
        // Presenting a certificate would require loading it, and that load is what is running now.
        // The guard below restores the setting even when the request throws.
        FpDFeSSL->SetUseCertificateHTTP(false);
        struct Restaura {
            TDFeSSL* ssl;
            bool valor;
            ~Restaura() { ssl->SetUseCertificateHTTP(valor); }
        } restaura{FpDFeSSL, usavaCertificado};
        corpo = FpDFeSSL->HTTPGet(url);
        const int codigo = FpDFeSSL->HTTPResultCode();
        // Only 200, 201 and 202 are accepted.
        if (codigo < 200 || codigo > 202)
            throw EZOReDFeException(QStringLiteral("Http erro %1, baixando Certificado de %2").arg(codigo).arg(url));
    }

    const QString invalido = QStringLiteral("Certificado obtido de %1 é inválido").arg(url);
    if (corpo.isEmpty()) throw EZOReDFeException(invalido);
    FpDFeSSL->SetDadosPFX(corpo);
    // Drops what the cached file filled in, so the CNPJ compared below comes from the download
    // alone.
    DescarregarCertificado();
    try {
        CarregarCertificadoDeDadosPFX();
        PreencherDadosCertificado();
    } catch (const std::exception&) {
        throw EZOReDFeException(invalido);
    }

    // Runs before the file is touched, so a certificate of another CNPJ never replaces the cached
    // one. Without a cached CNPJ there is nothing to compare.
    if (!cnpjEmCache.isEmpty() && FpDadosCertificado->CNPJ() != cnpjEmCache)
        throw EZOReDFeException(
            QStringLiteral("CNPJ do Certificado obtido de %1 é diferente do CNPJ atual").arg(url));

    if (!arquivo.isEmpty()) {
        QFile::remove(arquivo);
        QDir().mkpath(QFileInfo(arquivo).absolutePath());
        QFile f(arquivo);
        if (f.open(QIODevice::WriteOnly)) {
            // Access is narrowed to the owner before the first byte is written.
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            f.write(corpo);
        }
    }
}

// The first source set wins, in the order URL, PFX data, file, serial number. An exception from
// any step leaves FpCertificadoLido false.
void TDFeSSLCryptClass::CarregarCertificado() {
    DescarregarCertificado();
    Clear();
    if (!FpDFeSSL->URLPFX().isEmpty())
        BaixarPFXDaURL();
    else if (!FpDFeSSL->DadosPFX().isEmpty())
        CarregarCertificadoDeDadosPFX();
    else if (!FpDFeSSL->ArquivoPFX().isEmpty())
        LerPFXDoArquivo();
    else if (!FpDFeSSL->NumeroSerie().isEmpty())
        CarregarCertificadoDeNumeroSerie();
    else
        throw EZOReDFeException(QStringLiteral("DadosPFX, ArquivoPFX, URLPFX ou NumeroSerie não especificados !"));
    PreencherDadosCertificado();
    FpCertificadoLido = true;
}

void TDFeSSLCryptClass::CarregarCertificadoSeNecessario() {
    if (!FpCertificadoLido) CarregarCertificado();
}

// Tests the serial number, not the flag: data that already has one is answered without a load.
void TDFeSSLCryptClass::CarregarSeSemNumeroSerie() {
    if (FpDadosCertificado->NumeroSerie().isEmpty()) CarregarCertificadoSeNecessario();
}

QString TDFeSSLCryptClass::CertNumeroSerie() { CarregarSeSemNumeroSerie(); return FpDadosCertificado->NumeroSerie(); }
QString TDFeSSLCryptClass::CertIssuerName() { CarregarSeSemNumeroSerie(); return FpDadosCertificado->IssuerName(); }
QString TDFeSSLCryptClass::CertCertificadora() { CarregarSeSemNumeroSerie(); return FpDadosCertificado->Certificadora(); }
QDateTime TDFeSSLCryptClass::CertDataVenc() { CarregarSeSemNumeroSerie(); return FpDadosCertificado->DataVenc(); }
QString TDFeSSLCryptClass::CertSubjectName() { CarregarSeSemNumeroSerie(); return FpDadosCertificado->SubjectName(); }
QString TDFeSSLCryptClass::CertRazaoSocial() { CarregarSeSemNumeroSerie(); return FpDadosCertificado->RazaoSocial(); }
QString TDFeSSLCryptClass::CertCNPJ() { CarregarSeSemNumeroSerie(); return FpDadosCertificado->CNPJ(); }
TSSLTipoCertificado TDFeSSLCryptClass::CertTipo() { CarregarSeSemNumeroSerie(); return FpDadosCertificado->Tipo(); }

}  // namespace zunfo
