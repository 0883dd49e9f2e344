/*
 * Keeps the company's certificate in its empresas row and derives from it the expiry state shown
 * to the user. DoGravaCertificadoNoBanco fills an empty row from the station's configured files,
 * and imgCertificadoClick replaces whatever the row holds with a chosen file once it has been
 * decoded. DoVerificaCertificadoDigital prefers the stored copy and turns to the configured files
 * only when there is none. Decoding goes through LeCertificado, and the periodic check reaches it
 * through validadeDe, whose process-wide cache avoids decoding the same bytes and password twice.
 */
#include "fiscal/nfce/uCertificadoMenu.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uConfigIni.h"
#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "core/uSegredos.h"
#include "fiscal/base/uDFeConfiguracoes.h"
#include "fiscal/base/uDFeSSL.h"
#include "fiscal/nfe/uZOReNFe.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <optional>

namespace zunfo {

using Dialog::Sistema::TDialog;

namespace {

const QString kNFCE = QStringLiteral("NFCE");
const QString kNFE = QStringLiteral("NFE");

// Holds the password already deciphered, ready to be passed to LeCertificado.
struct TCertificadoGuardado {
    QByteArray bytes;
    QString senha;
};

QString texto(const char* s) { return QString::fromUtf8(s); }

int empresa() { return DadosSessao().iEmp; }

// Returns nothing both when the company has no row and when its certificate is null or empty, so
// callers treat the two alike. A failed query raises instead, and is not mistaken for a missing
// certificate.
std::optional<TCertificadoGuardado> certificadoDaEmpresa() {
    QSqlQuery q(MainDatabase());
    q.prepare(QStringLiteral("SELECT certificado, COALESCE(senha_certificado, '') FROM empresas WHERE emp_001 = ?"));
    q.addBindValue(empresa());
    if (!q.exec()) throw Exception(q.lastError().text());
    if (!q.next() || q.value(0).toByteArray().isEmpty()) return std::nullopt;
    const QString guardada = q.value(1).toString();
    return TCertificadoGuardado{q.value(0).toByteArray(), TSegredos::DecifraEmpresa(guardada, MainDatabase())};
}

QByteArray leArquivo(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("Não foi possível ler o arquivo \"%1\" !").arg(arquivo));
    return f.readAll();
}

// The company row gets the file's bytes and the password enciphered; with aSoVazio only while
// it holds none (two stations starting at once store one certificate).
bool gravaNaEmpresa(const QString& aArquivo, const QString& aSenha, bool aSoVazio) {
    // The file is read before the statement is prepared, so an unreadable file raises with the row
    // untouched.
    const QByteArray bytes = leArquivo(aArquivo);
    QSqlQuery q(MainDatabase());
    q.prepare(QStringLiteral("UPDATE empresas SET certificado = ?, senha_certificado = ? WHERE emp_001 = ?") +
              (aSoVazio ? QStringLiteral(" AND (certificado IS NULL OR length(certificado) = 0)") : QString()));
    q.addBindValue(bytes);
    q.addBindValue(TSegredos::CifraEmpresa(aSenha, MainDatabase()));
    q.addBindValue(empresa());
    if (!q.exec()) throw Exception(q.lastError().text());
    // False when no row matched, for instance because another station had already filled the
    // certificate while aSoVazio was set.
    return q.numRowsAffected() > 0;
}

QString senhaDe(const QString& secao) {
    const QString s = TSegredos::Le(secao, QStringLiteral("SENHA_CERTIFICADO"));
    TSegredos::Registra(s);
    return s;
}

// The expiry kept for the last bytes and password decoded by the periodic check.
struct TCache {
    QByteArray marca;
    QDateTime validade;
};
TCache& cache() {
    // Created on first use and shared by the whole process; it holds a single entry, so a second
    // certificate displaces the first.
    static TCache c;
    return c;
}

// Keyed by a SHA-256 over bytes and password, so the cache keeps neither of them. When
// LeCertificado raises, the earlier entry stays and the next call decodes again.
QDateTime validadeDe(const QByteArray& bytes, const QString& senha) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(bytes);
    // The zero byte separates the two parts: without it, bytes "ab" with password "c" and bytes
    // "a" with password "bc" would give the same digest.
    h.addData(QByteArrayView("\0", 1));
    h.addData(senha.toUtf8());
    const QByteArray marca = h.result();
    // A cleared cache has an empty marca, which never equals a 32-byte digest, so the first call
    // after EsqueceCache decodes.
    if (marca == cache().marca) return cache().validade;
    const QDateTime v = TCertificadoMenu::LeCertificado(bytes, senha).validade;
    cache() = {marca, v};
    return v;
}

}  // namespace

QString TEstadoCertificado::TextoData() const {
    return validade.isValid() ? validade.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("NÃO CONFIGURADO");
}

void TCertificadoMenu::EsqueceCache() { cache() = {}; }

// A blank value, a directory or a path that does not exist all give an empty string, which callers
// read as "no file configured".
QString TCertificadoMenu::ArquivoDaConfiguracao(const QString& aValor) {
    const QString caminho = QString(aValor.trimmed()).replace(QLatin1Char('\\'), QLatin1Char('/'));
    return !caminho.isEmpty() && QFileInfo(caminho).isFile() ? caminho : QString();
}

// Uses a component of its own for each call, so loading a candidate certificate does not alter the
// settings of the components that issue documents. The library, bytes and password must be set
// before CarregarCertificado.
TDadosCertificadoA1 TCertificadoMenu::LeCertificado(const QByteArray& aPFX, const QString& aSenha) {
    TSegredos::Registra(aSenha);
    TZOReNFe componente;
    componente.Configuracoes().Geral().SetSSLLib(libOpenSSL);
    auto& cert = componente.Configuracoes().Certificados();
    cert.SetDadosPFX(aPFX);
    cert.SetSenha(aSenha.toUtf8());
    componente.SSL().CarregarCertificado();
    if (!componente.SSL().CertificadoLido()) throw Exception(QStringLiteral("Não foi possível ler o certificado digital !"));
    return {componente.SSL().CertDataVenc(), componente.SSL().CertRazaoSocial(), componente.SSL().CertCNPJ(),
            componente.SSL().CertCertificadora()};
}

// Days are whole 86400-second spans from midnight of aHoje. With aHoje on 10 March, an expiry on
// 17 March at 15:00 gives 7 and warns, while 18 March at 00:00 gives 8 and does not. An expiry
// earlier on the same day is still after midnight, so it reads "Vence" and turns to "venceu" the
// next day.
void TCertificadoMenu::AvaliaValidade(const QDateTime& aValidade, const QDate& aHoje, bool& aAviso, QString& aTexto) {
    const QDateTime hoje(aHoje, QTime(0, 0));
    const QString data = aValidade.toString(QStringLiteral("dd/MM/yyyy"));
    if (aValidade >= hoje && hoje.secsTo(aValidade) / 86400 <= kDiasAviso) {
        aAviso = true;
        aTexto = QStringLiteral("Seu Certificado Digital Vence no dia ") + data;
    } else if (aValidade < hoje) {
        aAviso = true;
        aTexto = QStringLiteral("Seu Certificado Digital venceu no dia ") + data;
    }
}

void TCertificadoMenu::DoGravaCertificadoNoBanco() {
    if (certificadoDaEmpresa()) return;
    const QString nfce = ArquivoDaConfiguracao(TConfigIni::LeString(kNFCE, QStringLiteral("CERTIFICADO"), QString()));
    const QString nfe = ArquivoDaConfiguracao(TConfigIni::LeString(kNFE, QStringLiteral("CERTIFICADO"), QString()));
    if (nfce.isEmpty() && nfe.isEmpty()) return;
    if (nfe.isEmpty()) {
        gravaNaEmpresa(nfce, senhaDe(kNFCE), true);
        return;
    }
    if (nfce.isEmpty()) {
        gravaNaEmpresa(nfe, senhaDe(kNFE), true);
        return;
    }
    // Both name files: the one that expires first, of those that can be read.
    std::optional<QDateTime> vNFCe, vNFe;
    // A file that cannot be read or decoded leaves its date unset, which takes it out of the
    // choice below instead of stopping the start-up copy.
    try {
        vNFCe = LeCertificado(leArquivo(nfce), senhaDe(kNFCE)).validade;
    } catch (const Exception&) {
    }
    try {
        vNFe = LeCertificado(leArquivo(nfe), senhaDe(kNFE)).validade;
    } catch (const Exception&) {
    }
    if (!vNFCe && !vNFe) return;
    // A tie, or an invalid date on either side, goes to the NFC-e file. Expiries of 10 May for
    // NFC-e and 3 June for NF-e pick NFC-e; an unreadable NFC-e file leaves the NF-e one.
    const bool usaNFCe = vNFCe && (!vNFe || !vNFCe->isValid() || !vNFe->isValid() || *vNFCe <= *vNFe);
    if (usaNFCe) gravaNaEmpresa(nfce, senhaDe(kNFCE), true);
    else gravaNaEmpresa(nfe, senhaDe(kNFE), true);
}

void TCertificadoMenu::DoVerificaCertificadoDigital(TEstadoCertificado& estado) {
    try {
        // The check works on a copy that is assigned only at the end, so a failure halfway leaves
        // estado unchanged.
        TEstadoCertificado novo = estado;
        bool aviso = false;
        const QDate hoje = Clock::Now().date();
        const auto avalia = [&](const QDateTime& v) {
            AvaliaValidade(v, hoje, aviso, novo.textoAviso);
            novo.validade = v;
        };
        if (const auto guardado = certificadoDaEmpresa()) {
            avalia(validadeDe(guardado->bytes, guardado->senha));
        } else {
            // Here a missing key means "not a file".
            const bool arquivo = TConfigIni::LeInteger(kNFE, QStringLiteral("TIPO_CERTIFICADO"), 1) == 0;
            const QString nfe = ArquivoDaConfiguracao(TConfigIni::LeString(kNFE, QStringLiteral("CERTIFICADO"), QString()));
            if (arquivo && !TConfigIni::LeString(kNFE, QStringLiteral("MUNICIPIO_OCORRENCIA"), QString()).isEmpty() && !nfe.isEmpty())
                avalia(validadeDe(leArquivo(nfe), senhaDe(kNFE)));
            const QString nfce = ArquivoDaConfiguracao(TConfigIni::LeString(kNFCE, QStringLiteral("CERTIFICADO"), QString()));
            // Evaluated after the NF-e file, so when both apply the date shown is that of the
            // NFC-e one. The warning survives from either, because AvaliaValidade never clears it.
            if (arquivo && TConfigIni::LeInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 0) == 1 && !nfce.isEmpty())
                avalia(validadeDe(leArquivo(nfce), senhaDe(kNFCE)));
        }
        // The flag started as false in this run, so a renewed certificate takes the warning away.
        novo.aviso = aviso;
        estado = novo;
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception&) {
        // A certificate that cannot be read leaves the window as it was.
    }
}

void TCertificadoMenu::imgCertificadoClick(const TEscolheArquivo& aEscolhe, const TPedeSenha& aPedeSenha,
                                           TEstadoCertificado& estado) {
    const QString arquivo = aEscolhe ? aEscolhe() : QString();
    if (arquivo.isEmpty()) return;
    QString senha;
    if (!aPedeSenha || !aPedeSenha(senha)) return;
    TSegredos::Registra(senha);
    // Decodes the chosen file and shows its holder, CNPJ, expiry and issuer. A failure is reported
    // with the message passed through Oculta and returned as false, so nothing gets stored.
    const auto tenta = [&]() -> bool {
        try {
            const TDadosCertificadoA1 d = LeCertificado(leArquivo(arquivo), senha);
            TDialog::Information(QStringLiteral("INFORMAÇÕES DO CERTIFICADO"),
                                 QStringLiteral("Razão Social:") + d.razaoSocial + QStringLiteral("\r") + QStringLiteral("CNPJ:") +
                                     d.cnpj + QStringLiteral("\r") + QStringLiteral("Validade:") +
                                     d.validade.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("\r") +
                                     QStringLiteral("Certificadora:") + d.certificadora);
            return true;
        } catch (const EAbort&) {
            throw;
        } catch (const Exception& e) {
            TDialog::Danger(QStringLiteral("ERRO"), TSegredos::Oculta(e.message()));
            return false;
        }
    };
    bool lido = false;
    // The second attempt runs only if the first was skipped or failed. With neither setting
    // filled, lido stays false and the file is not stored.
    if (!TConfigIni::LeString(kNFCE, QStringLiteral("TOKEN_PRODUCAO"), QString()).isEmpty()) lido = tenta();
    if (!lido && !TConfigIni::LeString(kNFE, QStringLiteral("MUNICIPIO_OCORRENCIA"), QString()).isEmpty()) lido = tenta();
    if (!lido) return;
    try {
        // Passing false drops the "only while empty" condition, since this is a deliberate
        // replacement.
        gravaNaEmpresa(arquivo, senha, false);
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return;
    }
    // Refreshes the label and the warning at once; new bytes or a new password change the digest,
    // so the cached expiry is not reused.
    DoVerificaCertificadoDigital(estado);
}

}  // namespace zunfo
