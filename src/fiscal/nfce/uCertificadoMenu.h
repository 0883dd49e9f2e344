#pragma once
// The establishment's A1 certificate kept in the company row, so every station signs with the
// same one: the copy of a station's certificate file at start-up when the row holds none, the
// expiry check of every status-bar refresh (the label, the yellow panel from 7 days before the
// expiry on), and the replacement by a newly chosen file and its password.
//
// The certificate is kept as its bytes and its password through the program's cipher (a plain
// password stored earlier is still read); the password is never shown or logged. The periodic
// check decodes the PKCS#12 only when the stored bytes changed.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

namespace zunfo {

// What the main window shows of the last check.
struct TEstadoCertificado {
    QDateTime validade;   // FDataValidadeCertificado; invalid until a check finds one
    bool aviso = false;   // the yellow panel is shown and the date is yellow
    QString textoAviso;   // lblTextoCertificado
    // lblCertificado: the expiry date, "NÃO CONFIGURADO" until a check finds one.
    QString TextoData() const;
};

// What the certificate layer reads of a loaded certificate.
struct TDadosCertificadoA1 {
    QDateTime validade;
    QString razaoSocial, cnpj, certificadora;
};

class TCertificadoMenu {
public:
    TCertificadoMenu() = delete;
    static constexpr int kDiasAviso = 7;

    static void DoGravaCertificadoNoBanco();
    // Leaves `estado` as it was when a certificate cannot be loaded.
    static void DoVerificaCertificadoDigital(TEstadoCertificado& estado);
    // The file dialog and the password prompt; false / empty when cancelled.
    using TEscolheArquivo = std::function<QString()>;
    using TPedeSenha = std::function<bool(QString& aSenha)>;
    static void imgCertificadoClick(const TEscolheArquivo& aEscolhe, const TPedeSenha& aPedeSenha, TEstadoCertificado& estado);

    // The expiry evaluation against `hoje`: the flag becomes true and the text is set from 7
    // days before the expiry on and after it; otherwise both keep their values.
    static void AvaliaValidade(const QDateTime& aValidade, const QDate& aHoje, bool& aAviso, QString& aTexto);
    // A CERTIFICADO setting that names an existing file (backslashes read as separators).
    static QString ArquivoDaConfiguracao(const QString& aValor);
    // Loads the PKCS#12 through the fiscal component's certificate layer; raises on failure.
    static TDadosCertificadoA1 LeCertificado(const QByteArray& aPFX, const QString& aSenha);
    // Forgets the expiry kept for unchanged bytes (tests).
    static void EsqueceCache();
};

}  // namespace zunfo
