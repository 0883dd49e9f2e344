#include "fiscal/base/uDFeOpenSSLComum.h"

#include "fiscal/base/uDadosCertificado.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <cstdlib>
#include <iterator>
#include <mutex>

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/rsa.h>
#include <openssl/x509v3.h>

namespace zunfo::dfeossl {

namespace {

struct BioFree { void operator()(BIO* p) const { BIO_free_all(p); } };
struct P12Free { void operator()(PKCS12* p) const { PKCS12_free(p); } };
struct MdCtxFree { void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); } };
struct NamesFree { void operator()(GENERAL_NAMES* p) const { GENERAL_NAMES_free(p); } };
using BioPtr = std::unique_ptr<BIO, BioFree>;

constexpr qint64 kBloco = 32768;

QString Hex(const unsigned char* p, int n) {
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(p), n).toHex().toUpper());
}

QByteArray LerBio(BIO* bio) {
    QByteArray r;
    char buf[1024];
    int n;
    while ((n = BIO_read(bio, buf, sizeof buf)) > 0) r.append(buf, n);
    return r;
}

QString NomeX509(const X509_NAME* nome) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    X509_NAME_print_ex(bio.get(), nome, 0, XN_FLAG_SEP_CPLUS_SPC | ASN1_STRFLGS_UTF8_CONVERT);
    return QString::fromUtf8(LerBio(bio.get()));
}

QDateTime TempoLocal(const ASN1_TIME* t) {
    struct tm tm {};
    if (!t || ASN1_TIME_to_tm(t, &tm) != 1) return QDateTime();
    const QDateTime utc(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday),
                        QTime(tm.tm_hour, tm.tm_min, tm.tm_sec), Qt::UTC);
    return utc.isValid() ? utc.toLocalTime() : QDateTime();
}

// Trims blanks and control characters at both ends, as the value may carry a string header.
QString AparaControles(const QByteArray& bytes) {
    int i = 0, j = bytes.size();
    while (i < j && static_cast<unsigned char>(bytes.at(i)) <= ' ') ++i;
    while (j > i && static_cast<unsigned char>(bytes.at(j - 1)) <= ' ') --j;
    return QString::fromLatin1(bytes.mid(i, j - i));
}

QString ValorOtherName(GENERAL_NAMES* nomes, const char* oid) {
    for (int i = 0; i < sk_GENERAL_NAME_num(nomes); ++i) {
        const GENERAL_NAME* gn = sk_GENERAL_NAME_value(nomes, i);
        if (gn->type != GEN_OTHERNAME || !gn->d.otherName || !gn->d.otherName->type_id) continue;
        char texto[80];
        if (OBJ_obj2txt(texto, sizeof texto, gn->d.otherName->type_id, 1) <= 0 || qstrcmp(texto, oid) != 0) continue;
        const ASN1_TYPE* valor = gn->d.otherName->value;
        if (!valor) continue;
        switch (valor->type) {
        case V_ASN1_OCTET_STRING:
        case V_ASN1_PRINTABLESTRING:
        case V_ASN1_UTF8STRING:
        case V_ASN1_IA5STRING:
        case V_ASN1_VISIBLESTRING:
        case V_ASN1_T61STRING: {
            const ASN1_STRING* s = valor->value.asn1_string;
            QByteArray bytes(reinterpret_cast<const char*>(ASN1_STRING_get0_data(s)), ASN1_STRING_length(s));
            // Some issuers wrap the text once more in an octet string.
            if (bytes.size() >= 2 && bytes.at(0) == 0x04 && static_cast<unsigned char>(bytes.at(1)) <= bytes.size() - 2)
                bytes = bytes.mid(2, static_cast<unsigned char>(bytes.at(1)));
            return AparaControles(bytes);
        }
        default:
            break;
        }
    }
    return QString();
}

}  // namespace

void GarantirProvedores() {
    static std::once_flag uma;
    static OSSL_PROVIDER* legado = nullptr;
    std::call_once(uma, [] {
        // Keeps the default provider as fallback; a missing legacy module only means the
        // old ciphers stay unavailable.
        legado = OSSL_PROVIDER_try_load(nullptr, "legacy", 1);
        ERR_clear_error();
        if (legado) std::atexit([] { OSSL_PROVIDER_unload(legado); });
    });
}

unsigned long UltimoCodigoErro() {
    const unsigned long codigo = ERR_peek_last_error();
    ERR_clear_error();
    return codigo;
}

QString UltimoErro() {
    const unsigned long codigo = ERR_peek_last_error();
    char texto[1024] = {0};
    if (codigo) ERR_error_string_n(codigo, texto, sizeof texto);
    ERR_clear_error();
    return QStringLiteral("Erro: %1 - %2").arg(codigo).arg(QString::fromUtf8(texto));
}

ResultadoPKCS12 LerPKCS12(const QByteArray& dados, const QByteArray& senha, ConteudoPKCS12& conteudo) {
    GarantirProvedores();
    conteudo = ConteudoPKCS12{};
    BioPtr bio(BIO_new_mem_buf(dados.constData(), static_cast<int>(dados.size())));
    std::unique_ptr<PKCS12, P12Free> p12(d2i_PKCS12_bio(bio.get(), nullptr));
    if (!p12) return ResultadoPKCS12::NaoEPKCS12;
    const QByteArray senhaZ = senha;  // constData() is zero-terminated
    if (PKCS12_mac_present(p12.get())) {
        const bool ok = senha.isEmpty()
            ? (PKCS12_verify_mac(p12.get(), nullptr, 0) || PKCS12_verify_mac(p12.get(), "", 0))
            : PKCS12_verify_mac(p12.get(), senhaZ.constData(), static_cast<int>(senhaZ.size()));
        if (!ok) {
            ERR_raise(ERR_LIB_PKCS12, PKCS12_R_MAC_VERIFY_FAILURE);  // the parser's own error for it
            return ResultadoPKCS12::SenhaErrada;
        }
    }
    EVP_PKEY* chave = nullptr;
    X509* cert = nullptr;
    STACK_OF(X509)* outros = nullptr;
    const int r = PKCS12_parse(p12.get(), senhaZ.constData(), &chave, &cert, &outros);
    conteudo.chave.reset(chave);
    conteudo.certificado.reset(cert);
    if (outros) {
        while (sk_X509_num(outros) > 0) conteudo.cadeia.emplace_back(sk_X509_shift(outros));
        sk_X509_free(outros);
    }
    // Without a key the parser leaves the certificate among the others.
    if (r > 0 && !conteudo.certificado && !conteudo.chave && !conteudo.cadeia.empty()) {
        conteudo.certificado = std::move(conteudo.cadeia.front());
        conteudo.cadeia.erase(conteudo.cadeia.begin());
    }
    if (r <= 0 || !conteudo.certificado) return ResultadoPKCS12::FalhaLeitura;
    return ResultadoPKCS12::Ok;
}

QByteArray GerarPKCS12(X509* certificado, EVP_PKEY* chave, const std::vector<X509Ptr>& cadeia, const QByteArray& senha) {
    STACK_OF(X509)* ca = sk_X509_new_null();
    for (const auto& c : cadeia) sk_X509_push(ca, c.get());
    const QByteArray senhaZ = senha;
    std::unique_ptr<PKCS12, P12Free> p12(
        PKCS12_create(senhaZ.constData(), nullptr, chave, certificado, ca, 0, 0, 0, 0, 0));
    sk_X509_free(ca);  // the certificates stay with the caller
    if (!p12) return QByteArray();
    BioPtr bio(BIO_new(BIO_s_mem()));
    if (i2d_PKCS12_bio(bio.get(), p12.get()) != 1) return QByteArray();
    return LerBio(bio.get());
}

X509Ptr LerCertificado(const QByteArray& dados) {
    if (dados.isEmpty()) return nullptr;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(dados.constData());
    X509Ptr cert(d2i_X509(nullptr, &p, static_cast<long>(dados.size())));
    if (!cert) {
        BioPtr bio(BIO_new_mem_buf(dados.constData(), static_cast<int>(dados.size())));
        cert.reset(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
    }
    ERR_clear_error();
    return cert;
}

QByteArray CertificadoDER(X509* certificado) {
    unsigned char* der = nullptr;
    const int n = i2d_X509(certificado, &der);
    if (n <= 0) return QByteArray();
    QByteArray r(reinterpret_cast<const char*>(der), n);
    OPENSSL_free(der);
    return r;
}

QString CNPJDosNomesAlternativos(X509* certificado) {
    std::unique_ptr<GENERAL_NAMES, NamesFree> nomes(static_cast<GENERAL_NAMES*>(
        X509_get_ext_d2i(certificado, NID_subject_alt_name, nullptr, nullptr)));
    ERR_clear_error();
    if (!nomes) return QString();
    const QString cnpj = ValorOtherName(nomes.get(), "2.16.76.1.3.3");
    if (!cnpj.isEmpty()) return SomenteDigitos(cnpj.left(14));
    // e-CPF: birth date (8 digits), then the CPF.
    const QString pessoa = ValorOtherName(nomes.get(), "2.16.76.1.3.1");
    return SomenteDigitos(pessoa.mid(8, 11));
}

void PreencherDescricao(X509* certificado, TDadosCertificado& dados) {
    dados.Clear();
    const ASN1_INTEGER* serie = X509_get0_serialNumber(certificado);
    dados.SetNumeroSerie(Hex(ASN1_STRING_get0_data(serie), ASN1_STRING_length(serie)));
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (X509_digest(certificado, EVP_sha1(), md, &n) == 1) dados.SetThumbPrint(Hex(md, static_cast<int>(n)));
    dados.SetSubjectName(NomeX509(X509_get_subject_name(certificado)));
    if (dados.CNPJ().isEmpty()) dados.SetCNPJ(CNPJDosNomesAlternativos(certificado));
    dados.SetDataVenc(TempoLocal(X509_get0_notAfter(certificado)));
    dados.SetDataInicioValidade(TempoLocal(X509_get0_notBefore(certificado)));
    dados.SetIssuerName(NomeX509(X509_get_issuer_name(certificado)));
    dados.SetDERBase64(QString::fromLatin1(CertificadoDER(certificado).toBase64()));
}

QString NomeDigest(TSSLDgst digest) {
    switch (digest) {
    case TSSLDgst::dgstMD2: return QStringLiteral("md2");
    case TSSLDgst::dgstMD4: return QStringLiteral("md4");
    case TSSLDgst::dgstMD5: return QStringLiteral("md5");
    case TSSLDgst::dgstRMD160: return QStringLiteral("rmd160");
    case TSSLDgst::dgstSHA: return QStringLiteral("sha");
    case TSSLDgst::dgstSHA1: return QStringLiteral("sha1");
    case TSSLDgst::dgstSHA256: return QStringLiteral("sha256");
    case TSSLDgst::dgstSHA512: return QStringLiteral("sha512");
    }
    return QString();
}

MdPtr BuscarDigest(TSSLDgst digest) {
    // Fetching goes through the library's method store on every call; the digests found are
    // kept for the process (they are shared read-only, each caller holding its own reference).
    static std::mutex trava;
    static EVP_MD* achados[static_cast<int>(TSSLDgst::dgstSHA512) + 1] = {};
    const int i = static_cast<int>(digest);
    if (i < 0 || i >= static_cast<int>(std::size(achados))) return nullptr;
    std::lock_guard<std::mutex> guarda(trava);
    if (!achados[i]) {
        GarantirProvedores();
        achados[i] = EVP_MD_fetch(nullptr, NomeDigest(digest).toLatin1().constData(), nullptr);
        if (!achados[i]) return nullptr;
    }
    EVP_MD_up_ref(achados[i]);
    return MdPtr(achados[i]);
}

namespace {

// Feeds the whole device from position 0 to the update function.
template <typename F>
bool LerTudo(QIODevice& dispositivo, F&& atualizar) {
    if (!dispositivo.isSequential()) dispositivo.seek(0);
    const qint64 tamanho = dispositivo.isSequential() ? -1 : dispositivo.size();
    qint64 lidos = 0;
    QByteArray buf(static_cast<int>(kBloco), Qt::Uninitialized);
    while (tamanho < 0 || lidos < tamanho) {
        const qint64 n = dispositivo.read(buf.data(), kBloco);
        if (n <= 0) break;
        if (!atualizar(buf.constData(), static_cast<size_t>(n))) return false;
        lidos += n;
    }
    return true;
}

// Digest, or with a key its RSA signature, of what `alimentar` hands to the update function.
template <typename A>
QByteArray Digerir(const EVP_MD* md, EVP_PKEY* chaveAssinatura, A&& alimentar) {
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    QByteArray r;
    if (chaveAssinatura) {
        if (EVP_DigestSignInit(ctx.get(), nullptr, md, nullptr, chaveAssinatura) != 1) return r;
        if (!alimentar([&](const char* p, size_t n) { return EVP_DigestSignUpdate(ctx.get(), p, n) == 1; }))
            return r;
        size_t tamanho = 0;
        if (EVP_DigestSignFinal(ctx.get(), nullptr, &tamanho) != 1) return r;
        r.resize(static_cast<int>(tamanho));
        if (EVP_DigestSignFinal(ctx.get(), reinterpret_cast<unsigned char*>(r.data()), &tamanho) != 1) return QByteArray();
        r.resize(static_cast<int>(tamanho));
        return r;
    }
    if (EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1) return r;
    if (!alimentar([&](const char* p, size_t n) { return EVP_DigestUpdate(ctx.get(), p, n) == 1; })) return r;
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_DigestFinal_ex(ctx.get(), out, &n) != 1) return r;
    return QByteArray(reinterpret_cast<const char*>(out), static_cast<int>(n));
}

template <typename A>
bool Verificar(const EVP_MD* md, EVP_PKEY* chavePublica, const QByteArray& assinatura, A&& alimentar) {
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    if (EVP_DigestVerifyInit(ctx.get(), nullptr, md, nullptr, chavePublica) != 1) return false;
    if (!alimentar([&](const char* p, size_t n) { return EVP_DigestVerifyUpdate(ctx.get(), p, n) == 1; }))
        return false;
    const int r = EVP_DigestVerifyFinal(ctx.get(), reinterpret_cast<const unsigned char*>(assinatura.constData()),
                                        static_cast<size_t>(assinatura.size()));
    ERR_clear_error();
    return r == 1;
}

}  // namespace

QByteArray CalcularDigest(QIODevice& dispositivo, const EVP_MD* md, EVP_PKEY* chaveAssinatura) {
    return Digerir(md, chaveAssinatura, [&](auto&& atualizar) { return LerTudo(dispositivo, atualizar); });
}

QByteArray CalcularDigest(const QByteArray& dados, const EVP_MD* md, EVP_PKEY* chaveAssinatura) {
    return Digerir(md, chaveAssinatura,
                   [&](auto&& atualizar) { return atualizar(dados.constData(), static_cast<size_t>(dados.size())); });
}

bool VerificarAssinaturaRSA(QIODevice& dispositivo, const EVP_MD* md, EVP_PKEY* chavePublica, const QByteArray& assinatura) {
    return Verificar(md, chavePublica, assinatura, [&](auto&& atualizar) { return LerTudo(dispositivo, atualizar); });
}

bool VerificarAssinaturaRSA(const QByteArray& dados, const EVP_MD* md, EVP_PKEY* chavePublica,
                            const QByteArray& assinatura) {
    return Verificar(md, chavePublica, assinatura, [&](auto&& atualizar) {
        return atualizar(dados.constData(), static_cast<size_t>(dados.size()));
    });
}

AssinadorRSA::~AssinadorRSA() { EsquecerTravado(); }

void AssinadorRSA::Esquecer() {
    std::lock_guard<std::mutex> guarda(FTrava);
    EsquecerTravado();
}

void AssinadorRSA::EsquecerTravado() {
    EVP_PKEY_CTX_free(FCtx);
    FCtx = nullptr;
    FChave = nullptr;
    FTipoDigest = 0;
}

QByteArray AssinadorRSA::Assinar(const QByteArray& dados, const EVP_MD* md, EVP_PKEY* chave) {
    if (!md || !chave || EVP_PKEY_get_base_id(chave) != EVP_PKEY_RSA) return CalcularDigest(dados, md, chave);
    unsigned char resumo[EVP_MAX_MD_SIZE];
    unsigned int tamanhoResumo = 0;
    if (EVP_Digest(dados.constData(), static_cast<size_t>(dados.size()), resumo, &tamanhoResumo, md, nullptr) != 1)
        return QByteArray();
    std::lock_guard<std::mutex> guarda(FTrava);
    if (!FCtx || FChave != chave || FTipoDigest != EVP_MD_get_type(md)) {
        EsquecerTravado();
        FCtx = EVP_PKEY_CTX_new_from_pkey(nullptr, chave, nullptr);
        if (!FCtx || EVP_PKEY_sign_init(FCtx) != 1 || EVP_PKEY_CTX_set_rsa_padding(FCtx, RSA_PKCS1_PADDING) != 1 ||
            EVP_PKEY_CTX_set_signature_md(FCtx, md) != 1) {
            EsquecerTravado();
            ERR_clear_error();
            return CalcularDigest(dados, md, chave);
        }
        FChave = chave;
        FTipoDigest = EVP_MD_get_type(md);
    }
    size_t tamanho = static_cast<size_t>(EVP_PKEY_get_size(chave));
    QByteArray r(static_cast<qsizetype>(tamanho), Qt::Uninitialized);
    if (EVP_PKEY_sign(FCtx, reinterpret_cast<unsigned char*>(r.data()), &tamanho, resumo, tamanhoResumo) != 1)
        return QByteArray();
    r.resize(static_cast<qsizetype>(tamanho));
    return r;
}

void AdicionarCertificadosDaPasta(X509_STORE* store, const QString& pasta) {
    const QDir dir(pasta);
    if (pasta.isEmpty() || !dir.exists()) return;
    const QStringList arquivos = dir.entryList(
        {QStringLiteral("*.pem"), QStringLiteral("*.crt"), QStringLiteral("*.cer"), QStringLiteral("*.der")},
        QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& nome : arquivos) {
        QFile f(dir.filePath(nome));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray dados = f.read(1 << 20);
        bool algum = false;
        if (dados.contains("-----BEGIN")) {
            BIO* bio = BIO_new_mem_buf(dados.constData(), static_cast<int>(dados.size()));
            while (X509* c = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
                X509_STORE_add_cert(store, c);  // a certificate already there is fine
                X509_free(c);
                algum = true;
            }
            BIO_free(bio);
        }
        if (!algum) {
            if (auto c = LerCertificado(dados)) X509_STORE_add_cert(store, c.get());
        }
        ERR_clear_error();
    }
}

QString VerificarCadeia(X509* certificado, const std::vector<X509Ptr>& intermediarios, const QString& pastaCA) {
    std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> store(X509_STORE_new(), &X509_STORE_free);
    std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)> ctx(X509_STORE_CTX_new(), &X509_STORE_CTX_free);
    struct PilhaFree {
        void operator()(STACK_OF(X509) * p) const { sk_X509_free(p); }  // the certificates stay the caller's
    };
    std::unique_ptr<STACK_OF(X509), PilhaFree> outros(sk_X509_new_null());
    if (!store || !ctx || !outros || !certificado) return QStringLiteral("falha ao preparar a verificação");
    AdicionarCertificadosDaPasta(store.get(), pastaCA);
    for (const X509Ptr& c : intermediarios) sk_X509_push(outros.get(), c.get());
    if (X509_STORE_CTX_init(ctx.get(), store.get(), certificado, outros.get()) != 1)
        return QStringLiteral("falha ao preparar a verificação");
    X509_STORE_CTX_set_flags(ctx.get(), X509_V_FLAG_NO_CHECK_TIME);
    const int r = X509_verify_cert(ctx.get());
    const int erro = X509_STORE_CTX_get_error(ctx.get());
    ERR_clear_error();
    if (r == 1) return QString();
    return QString::fromLatin1(X509_verify_cert_error_string(erro));
}

QString VersaoBiblioteca() { return QString::fromLatin1(OpenSSL_version(OPENSSL_VERSION)); }

}  // namespace zunfo::dfeossl
