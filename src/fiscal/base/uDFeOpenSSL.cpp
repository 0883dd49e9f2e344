/*
 * Loads the certificate and private key from PKCS#12 data and uses them to hash, sign and verify
 * through the dfeossl helpers. Both are loaded on demand: signing loads when the key is absent,
 * signature checks when the certificate is absent, and plain digests need neither. The stream and
 * in-memory variants share the same preparation steps, DigestParaAssinar and DigestParaConferir.
 * FCert, FPrivKey and FAssinador belong together and are dropped together by
 * DescarregarCertificado.
 */
#include "fiscal/base/uDFeOpenSSL.h"

#include "fiscal/base/uDFeExcecao.h"
#include "fiscal/base/uDFeSSL.h"

#include <QStringList>

#include <openssl/crypto.h>

namespace zunfo {

namespace {
const QString kLB = QStringLiteral("\r\n");
}

TDFeOpenSSL::TDFeOpenSSL(TDFeSSL* ADFeSSL) : TDFeSSLCryptClass(ADFeSSL) { Clear(); }

// The qualified call makes explicit that this class's version runs, since overrides of derived
// classes are out of reach during destruction.
TDFeOpenSSL::~TDFeOpenSSL() { TDFeOpenSSL::DescarregarCertificado(); }

void* TDFeOpenSSL::CertContextWinApi() {
    CarregarCertificadoSeNecessario();
    return FCert.get();
}

void TDFeOpenSSL::Clear() {
    TDFeSSLCryptClass::Clear();
    FVersion.clear();
    FOldVersion = false;
}

QString TDFeOpenSSL::Versao() { return OpenSSLVersion(); }

QString TDFeOpenSSL::OpenSSLVersion() {
    // Called for its side effect of filling FVersion; its result is not needed here.
    OpenSSLOldVersion();
    return dfeossl::VersaoBiblioteca();
}

bool TDFeOpenSSL::OpenSSLOldVersion() {
    // A filled FVersion means the comparison was already made, and it holds until Clear.
    if (!FVersion.isEmpty()) return FOldVersion;
    const unsigned long numero = OpenSSL_version_num();
    if (numero < 1) {
        const QStringList partes = dfeossl::VersaoBiblioteca().split(QLatin1Char(' '));
        FVersion = partes.size() > 1 ? partes.at(1).trimmed() : QString();
    } else {
        const QString h = QStringLiteral("%1").arg(numero, 9, 16, QLatin1Char('0'));
        FVersion = h.mid(0, 2) + QLatin1Char('.') + h.mid(2, 2) + QLatin1Char('.') + h.mid(4, 2) + QLatin1Char('.') + h.mid(6, 3);
    }
    // Each dotted number in turn against 1.1.0.
    const QStringList partes = FVersion.split(QLatin1Char('.'));
    // The first difference decides: 1.0.2 is old because 0 is below 1 in the second place, while
    // 3.0.0 is settled as newer by the first. An equal version is not old.
    const int referencia[] = {1, 1, 0};
    FOldVersion = false;
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const int v = i < partes.size() ? partes.at(i).toInt(&ok, 16) : 0;
        if (v != referencia[i]) {
            FOldVersion = v < referencia[i];
            break;
        }
    }
    return FOldVersion;
}

void TDFeOpenSSL::CarregarCertificadoDeDadosPFX() {
    // Reading into a local object leaves the current key and certificate untouched when the data
    // or the key check fails.
    dfeossl::ConteudoPKCS12 conteudo;
    const auto r = dfeossl::LerPKCS12(FpDFeSSL->DadosPFX(), FpDFeSSL->Senha(), conteudo);
    if (r != dfeossl::ResultadoPKCS12::Ok)
        throw EZOReDFeException(QStringLiteral("Erro ao ler informações do Certificado.") + kLB +
                                QStringLiteral("Provavelmente a senha está errada") + kLB + dfeossl::UltimoErro());
    // Without its key the certificate can neither sign nor identify the company to a server.
    if (!conteudo.chave)
        throw EZOReDFeExceptionNoPrivateKey(QStringLiteral("Falha ao localizar o Certificado com a Chave Privada."));
    FPrivKey = std::move(conteudo.chave);
    FCert = std::move(conteudo.certificado);
    dfeossl::PreencherDescricao(FCert.get(), *FpDadosCertificado);
    FpDadosCertificado->SetTipo(TSSLTipoCertificado::tpcA1);
}

// The previous certificate is unloaded first, so a false result leaves none loaded. After success
// there is still no private key; a later signature therefore goes through CarregarCertificado.
bool TDFeOpenSSL::CarregarCertificadoPublico(const QString& DadosX509Base64) {
    DescarregarCertificado();
    FCert = dfeossl::LerCertificado(QByteArray::fromBase64(DadosX509Base64.toLatin1()));
    if (!FCert) return false;
    dfeossl::PreencherDescricao(FCert.get(), *FpDadosCertificado);
    FpDadosCertificado->SetTipo(TSSLTipoCertificado::tpcA1);
    return true;
}

void TDFeOpenSSL::DescarregarCertificado() {
    // The signer is handed the raw key pointer, so it must forget it before the key is freed.
    FAssinador.Esquecer();
    FPrivKey.reset();
    FCert.reset();
    TDFeSSLCryptClass::DescarregarCertificado();
}

dfeossl::MdPtr TDFeOpenSSL::DigestOuErro(TSSLDgst Digest) {
    auto md = dfeossl::BuscarDigest(Digest);
    if (!md)
        throw EZOReDFeException(QStringLiteral("Erro ao carregar Digest: ") + dfeossl::NomeDigest(Digest) + kLB +
                                dfeossl::UltimoErro());
    return md;
}

dfeossl::MdPtr TDFeOpenSSL::DigestParaAssinar(TSSLDgst Digest, bool Assina) {
    if (Assina && !FPrivKey) CarregarCertificado();
    auto md = DigestOuErro(Digest);
    // Checked again because loading may have ended without a key.
    if (Assina && !FPrivKey)
        throw EZOReDFeExceptionNoPrivateKey(QStringLiteral("Falha ao localizar o Certificado com a Chave Privada."));
    return md;
}

dfeossl::MdPtr TDFeOpenSSL::DigestParaConferir(TSSLDgst Digest, bool Assinado) {
    if (Assinado && !FCert) CarregarCertificado();
    return DigestOuErro(Digest);
}

QByteArray TDFeOpenSSL::CalcHash(QIODevice& AStream, TSSLDgst Digest, bool Assina) {
    const auto md = DigestParaAssinar(Digest, Assina);
    return dfeossl::CalcularDigest(AStream, md.get(), Assina ? FPrivKey.get() : nullptr);
}

QByteArray TDFeOpenSSL::CalcHashDados(const QByteArray& Dados, TSSLDgst Digest, bool Assina) {
    const auto md = DigestParaAssinar(Digest, Assina);
    // In-memory signing goes through FAssinador, whereas the stream variant passes the key
    // straight to CalcularDigest.
    return Assina ? FAssinador.Assinar(Dados, md.get(), FPrivKey.get()) : dfeossl::CalcularDigest(Dados, md.get(), nullptr);
}

bool TDFeOpenSSL::ValidarHash(QIODevice& AStream, TSSLDgst Digest, const QByteArray& Hash, bool Assinado) {
    const auto md = DigestParaConferir(Digest, Assinado);
    // X509_get0_pubkey lends the key held by the certificate, so it must not be freed here.
    if (Assinado) return dfeossl::VerificarAssinaturaRSA(AStream, md.get(), X509_get0_pubkey(FCert.get()), Hash);
    const QByteArray digest = dfeossl::CalcularDigest(AStream, md.get(), nullptr);
    // Every byte array contains the empty one, so without the first test a failed digest would
    // count as a match.
    return !digest.isEmpty() && Hash.contains(digest);
}

bool TDFeOpenSSL::ValidarHashDados(const QByteArray& Dados, TSSLDgst Digest, const QByteArray& Hash, bool Assinado) {
    const auto md = DigestParaConferir(Digest, Assinado);
    if (Assinado) return dfeossl::VerificarAssinaturaRSA(Dados, md.get(), X509_get0_pubkey(FCert.get()), Hash);
    const QByteArray digest = dfeossl::CalcularDigest(Dados, md.get(), nullptr);
    return !digest.isEmpty() && Hash.contains(digest);
}

}  // namespace zunfo
