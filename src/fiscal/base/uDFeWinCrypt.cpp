/*
 * Loads one certificate with its private key and chain from PKCS#12 bytes, then hashes, signs,
 * verifies and exports with them. The bytes come from the facade or from a folder store searched
 * by serial number; both paths meet in ImportarDados, which fills the three owning members. The
 * certificate handle, signing and signature checks load on first use, so they need no earlier
 * call. DescarregarCertificado empties the members together with the cached PFX bytes, which would
 * otherwise outlive their certificate. A failed import, export or digest lookup raises an
 * exception.
 */
#include "fiscal/base/uDFeWinCrypt.h"

#include "core/uPaths.h"
#include "fiscal/base/uDFeExcecao.h"
#include "fiscal/base/uDFeSSL.h"
#include "platform/uCertificateStore.h"

namespace zunfo {

namespace {

const QString kImport = QStringLiteral("PFXDataToCertContextWinApi: ");

// An error code as 8 upper-case hexadecimal digits.
QString HexErro(unsigned long codigo) {
    // unsigned long has 64 bits on some platforms; the mask holds the text to eight digits, so 26
    // becomes 0000001A.
    return QStringLiteral("%1").arg(codigo & 0xFFFFFFFFul, 8, 16, QLatin1Char('0')).toUpper();
}

// The import's own texts for each way PFX bytes can fail.
void LerPFXOuErro(const QByteArray& dados, const QByteArray& senha, dfeossl::ConteudoPKCS12& conteudo) {
    switch (dfeossl::LerPKCS12(dados, senha, conteudo)) {
    case dfeossl::ResultadoPKCS12::Ok:
        break;
    case dfeossl::ResultadoPKCS12::NaoEPKCS12:
        // The code is fetched and dropped: this message gives the cause in words, while the read
        // failure below prints the number.
        dfeossl::UltimoCodigoErro();
        throw EZOReDFeException(kImport + QStringLiteral("DadosPFX informado não são válidos"));
    case dfeossl::ResultadoPKCS12::SenhaErrada:
        dfeossl::UltimoCodigoErro();
        throw EZOReDFeException(kImport + QStringLiteral("Senha informada está errada"));
    case dfeossl::ResultadoPKCS12::FalhaLeitura:
        throw EZOReDFeException(kImport + QStringLiteral("Falha em \"PFXImportCertStore\" Erro: ") +
                                HexErro(dfeossl::UltimoCodigoErro()));
    }
    // A PFX can open well and hold certificates only. It is refused here, before a caller has
    // stored anything from it.
    if (!conteudo.chave)
        throw EZOReDFeException(kImport + QStringLiteral("Falha ao localizar o Certificado com a Chave Privada."));
}

}  // namespace

TDFeWinCrypt::TDFeWinCrypt(TDFeSSL* ADFeSSL) : TDFeSSLCryptClass(ADFeSSL) { Clear(); }

TDFeWinCrypt::~TDFeWinCrypt() { TDFeWinCrypt::DescarregarCertificado(); }

QString TDFeWinCrypt::PastaStores() { return Paths::InProgramFolder(QStringLiteral("Certificados")); }

platform::CertificateStore TDFeWinCrypt::AbrirStore() const {
    // Built anew on each call from the facade's current StoreName, so a changed name takes effect
    // at the next search or listing.
    platform::CertificateStore store(PastaStores(), FpDFeSSL->StoreName());
    if (!store.CanOpen())
        throw EZOReDFeException(QStringLiteral("TDFeWinCrypt. Erro ao abrir StoreName: %1 Location: %2")
                                    .arg(FpDFeSSL->StoreName())
                                    .arg(static_cast<int>(FpDFeSSL->StoreLocation())));
    return store;
}

void TDFeWinCrypt::ImportarDados(const QByteArray& dados, const QByteArray& senha) {
    // Reading into a local first means a throw leaves the members as they were; the three are
    // replaced together once a key is known to be there.
    dfeossl::ConteudoPKCS12 conteudo;
    LerPFXOuErro(dados, senha, conteudo);
    FCert = std::move(conteudo.certificado);
    FChave = std::move(conteudo.chave);
    FCadeia = std::move(conteudo.cadeia);
}

void TDFeWinCrypt::CarregarCertificadoDeDadosPFX() { ImportarDados(FpDFeSSL->DadosPFX(), FpDFeSSL->Senha()); }

void TDFeWinCrypt::CarregarCertificadoDeNumeroSerie() {
    const platform::CertificateStore store = AbrirStore();
    // Serials may be typed in several forms; the request is normalized because it is compared with
    // c.serial as the store lists it.
    const QString procurado = platform::CertificateStore::NormalizeSerial(FpDFeSSL->NumeroSerie());
    for (const platform::StoredCertificate& c : store.List()) {
        // An empty request skips the whole list and ends in the not-found error.
        if (procurado.isEmpty() || c.serial != procurado) continue;
        // A kept password opens the file; otherwise the facade's, as a PIN would.
        QByteArray senha = store.Password(c.serial);
        if (senha.isEmpty()) senha = FpDFeSSL->Senha();
        // A wrong password or damaged file throws from here at once; later entries are not tried.
        ImportarDados(store.PfxData(c.serial), senha);
        // The file's name is no proof: the certificate inside must be the one asked for.
        TDadosCertificado lido;
        dfeossl::PreencherDescricao(FCert.get(), lido);
        if (platform::CertificateStore::NormalizeSerial(lido.NumeroSerie()) == procurado) return;
        // A mismatched certificate must not stay loaded, or the next signature would use it. The
        // search then ends as not found.
        DescarregarCertificado();
        break;
    }
    throw EZOReDFeException(
        QStringLiteral("Certificado Série: \"%1\", não encontrado!").arg(FpDFeSSL->NumeroSerie()));
}

void TDFeWinCrypt::PreencherDadosCertificado() {
    if (!FCert) throw EZOReDFeException(QStringLiteral("Certificado Digital não Carregado!"));
    dfeossl::PreencherDescricao(FCert.get(), *FpDadosCertificado);
    // Without a key, as after CarregarCertificadoPublico, the type stays unknown; with one it is
    // A1, the key being held in software.
    FpDadosCertificado->SetTipo(FChave ? TSSLTipoCertificado::tpcA1 : TSSLTipoCertificado::tpcDesconhecido);
    FpCertificadoLido = true;
}

void* TDFeWinCrypt::CertContextWinApi() {
    // The pointer returned below still belongs to FCert: callers must not free it, and it dies
    // with DescarregarCertificado.
    if (!FCert) CarregarCertificado();
    return FCert.get();
}

QByteArray TDFeWinCrypt::CertPFXData() {
    // The first answer is cached and repeated until DescarregarCertificado; after that the
    // facade's own bytes come before an export.
    if (!FpPFXData.isEmpty()) return FpPFXData;
    CarregarCertificadoSeNecessario();
    if (!FpDFeSSL->DadosPFX().isEmpty()) {
        FpPFXData = FpDFeSSL->DadosPFX();
    } else {
        if (!FChave)
            throw EZOReDFeExceptionNoPrivateKey(QStringLiteral("Certificado não permite Exportar Chave Privada."));
        // The export is enciphered with the facade's password, which can differ from the one kept
        // in the store for the same certificate.
        FpPFXData = dfeossl::GerarPKCS12(FCert.get(), FChave.get(), FCadeia, FpDFeSSL->Senha());
        if (FpPFXData.isEmpty())
            throw EZOReDFeException(QStringLiteral("ExportCertStoreToPFXData: Falha em \"PFXExportCertStoreEx\" Erro: ") +
                                    HexErro(dfeossl::UltimoCodigoErro()));
    }
    return FpPFXData;
}

QString TDFeWinCrypt::Versao() { return dfeossl::VersaoBiblioteca(); }

void TDFeWinCrypt::DescarregarCertificado() {
    FCert.reset();
    FChave.reset();
    FCadeia.clear();
    FpPFXData.clear();
    TDFeSSLCryptClass::DescarregarCertificado();
}

void TDFeWinCrypt::LerCertificadosStore() {
    FpListaCertificados->Clear();
    const platform::CertificateStore store = AbrirStore();
    for (const platform::StoredCertificate& c : store.List()) {
        // Entries that do not parse are passed over before New() runs, so the list gets no blank
        // description for them.
        const dfeossl::X509Ptr cert = dfeossl::LerCertificado(c.der);
        if (!cert) continue;
        dfeossl::PreencherDescricao(cert.get(), *FpListaCertificados->New());
    }
}

bool TDFeWinCrypt::CarregarCertificadoPublico(const QString& DadosX509Base64) {
    // Unloading first also removes the key, so a later CalcHash with Assina raises
    // EZOReDFeExceptionNoPrivateKey instead of signing with the previous certificate's key.
    DescarregarCertificado();
    FCert = dfeossl::LerCertificado(QByteArray::fromBase64(DadosX509Base64.toLatin1()));
    if (!FCert) return false;
    dfeossl::PreencherDescricao(FCert.get(), *FpDadosCertificado);
    return !FpDadosCertificado->SubjectName().isEmpty();
}

dfeossl::MdPtr TDFeWinCrypt::DigestOuErro(TSSLDgst Digest) const {
    // RIPEMD-160 is refused before the library is asked, so the answer does not depend on what the
    // linked OpenSSL offers.
    if (Digest == TSSLDgst::dgstRMD160)
        throw EZOReDFeException(
            QStringLiteral("Digest %1 não suportado em %2").arg(NomeTSSLDgst(Digest), ClassName()));
    // Both SHA members mean SHA-1 here.
    auto md = dfeossl::BuscarDigest(Digest == TSSLDgst::dgstSHA ? TSSLDgst::dgstSHA1 : Digest);
    if (!md) {
        dfeossl::UltimoCodigoErro();
        throw EZOReDFeException(QStringLiteral("O Provedor de Criptografia não suporta o algoritmo: ") +
                                NomeTSSLDgst(Digest));
    }
    return md;
}

QByteArray TDFeWinCrypt::CalcHash(QIODevice& AStream, TSSLDgst Digest, bool Assina) {
    // The digest is resolved before the certificate, so an unsupported algorithm fails without
    // loading anything.
    const auto md = DigestOuErro(Digest);
    if (Assina) {
        if (!FCert) CarregarCertificado();
        if (!FCert) throw EZOReDFeException(QStringLiteral("Certificado não pode ser carregado po MS CryptoAPI"));
        if (!FChave)
            throw EZOReDFeExceptionNoPrivateKey(QStringLiteral("Certificado não permite Exportar Chave Privada."));
    }
    // A null key asks for the plain digest; with a key the same call yields the signature.
    return dfeossl::CalcularDigest(AStream, md.get(), Assina ? FChave.get() : nullptr);
}

bool TDFeWinCrypt::ValidarHash(QIODevice& AStream, TSSLDgst Digest, const QByteArray& Hash, bool Assinado) {
    const auto md = DigestOuErro(Digest);
    if (Assinado) {
        if (!FCert) CarregarCertificado();
        // Checking a signature takes the public key alone, so a certificate without private key
        // will do. The pointer is borrowed from FCert and is not freed.
        return dfeossl::VerificarAssinaturaRSA(AStream, md.get(), X509_get0_pubkey(FCert.get()), Hash);
    }
    const QByteArray digest = dfeossl::CalcularDigest(AStream, md.get(), nullptr);
    // QByteArray::contains answers true for an empty argument, so a failed digest has to be ruled
    // out first.
    return !digest.isEmpty() && Hash.contains(digest);
}

QString TDFeWinCrypt::ImportarPFX(const QByteArray& DadosPFX, const QByteArray& Senha, const QString& StoreName,
                                  bool GuardarSenha) {
    dfeossl::ConteudoPKCS12 conteudo;
    // Nothing reaches the store unless the PFX opens with this password and holds a key.
    LerPFXOuErro(DadosPFX, Senha, conteudo);
    TDadosCertificado dados;
    dfeossl::PreencherDescricao(conteudo.certificado.get(), dados);
    platform::CertificateStore store(PastaStores(), StoreName);
    // The PFX is stored as it came, still under its own password. When that password is not kept,
    // loading by serial falls back on the facade's.
    if (!store.Add(dados.NumeroSerie(), dfeossl::CertificadoDER(conteudo.certificado.get()), DadosPFX,
                   GuardarSenha ? Senha : QByteArray()))
        throw EZOReDFeException(QStringLiteral("Falha ao gravar o Certificado na Store: ") + store.Folder());
    return dados.NumeroSerie();
}

}  // namespace zunfo
