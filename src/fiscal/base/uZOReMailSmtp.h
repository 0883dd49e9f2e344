#pragma once
// The program's mail component: the message the engines hand over (recipients, subject, an
// HTML body with its plain-text alternative, attachments from streams and files) sent as one
// MIME message to an SMTP server through libcurl, in the caller's thread.
//
// Addresses, subject and attachment names lose their line breaks, so no outside text adds a
// header of its own. The password is kept scrambled in memory and never logged.
#include "fiscal/base/uZOReMail.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace zunfo {

enum class TZOReMailTLS { mtNenhum, mtStartTLS, mtImplicito };

class TZOReMailSmtp : public IZOReMailEnvio {
public:
    TZOReMailSmtp();

    const QString& Host() const { return FHost; }
    void SetHost(const QString& v) { FHost = v.trimmed(); }
    int Porta() const { return FPorta; }
    void SetPorta(int v) { FPorta = v; }
    const QString& Usuario() const { return FUsuario; }
    void SetUsuario(const QString& v) { FUsuario = v; }
    QByteArray Senha() const;
    void SetSenha(const QByteArray& v);
    // The sender's address and its display name.
    const QString& De() const { return FDe; }
    void SetDe(const QString& v) { FDe = v.trimmed(); }
    const QString& NomeDe() const { return FNomeDe; }
    void SetNomeDe(const QString& v) { FNomeDe = v; }
    // STARTTLS by default: the server must offer it, or nothing is sent.
    TZOReMailTLS TLS() const { return FTLS; }
    void SetTLS(TZOReMailTLS v) { FTLS = v; }
    // PEM file of the authorities trusted for the server's certificate; empty: the system's.
    const QString& ArquivoCA() const { return FArquivoCA; }
    void SetArquivoCA(const QString& v) { FArquivoCA = v.trimmed(); }
    int TimeOut() const { return FTimeOut; }
    void SetTimeOut(int ms) { FTimeOut = ms; }

    void Clear() override;
    void AddAddress(const QString& AEmail) override;
    void AddCC(const QString& AEmail) override;
    void AddBCC(const QString& AEmail) override;
    void AddReplyTo(const QString& AEmail) override;
    void SetSubject(const QString& ASubject) override;
    void SetBody(const QStringList& ALinhas) override;
    void SetAltBody(const QString& ATexto) override;
    void ClearAttachments() override;
    void AddAttachment(QIODevice& AStream, const QString& ANome) override;
    // The file is read when added; a missing file raises.
    void AddAttachment(const QString& AArquivo) override;
    // The same with the inline disposition (the accountant's package sends its files so).
    void AddAttachmentInline(const QString& AArquivo);
    // Raises EZOReException with the server's or libcurl's reason when the message is not taken.
    void Send() override;

    // The message as it goes to the server (headers and MIME parts), for the given boundary.
    QByteArray MontarMensagem(const QByteArray& fronteira) const;

private:
    struct Anexo {
        QString nome;
        QByteArray dados;
        bool emLinha = false;
    };

    QString FHost;
    int FPorta = 587;
    QString FUsuario;
    QByteArray FSenha;  // scrambled with FK
    QString FK;
    QString FDe, FNomeDe;
    TZOReMailTLS FTLS = TZOReMailTLS::mtStartTLS;
    int FTimeOut = 30000;
    QString FArquivoCA;
    QStringList FPara, FCC, FBCC, FReplyTo;
    QString FAssunto;
    QStringList FCorpo;
    QString FCorpoAlternativo;
    std::vector<Anexo> FAnexos;
};

// The message in plain text only: what an engine hands over as the body goes out as the text
// part, so no mail reader shows the lines run together as HTML. Repeated reply-to addresses
// are given once.
class TZOReMailTextoPuro : public IZOReMailEnvio {
public:
    explicit TZOReMailTextoPuro(TZOReMailSmtp& m) : FMail(m) {}
    void Clear() override {
        FMail.Clear();
        FRespostas.clear();
    }
    void AddAddress(const QString& e) override { FMail.AddAddress(e); }
    void AddCC(const QString& e) override { FMail.AddCC(e); }
    void AddBCC(const QString& e) override { FMail.AddBCC(e); }
    void AddReplyTo(const QString& e) override {
        if (!FRespostas.contains(e, Qt::CaseInsensitive)) FMail.AddReplyTo(e);
        FRespostas << e;
    }
    void SetSubject(const QString& s) override { FMail.SetSubject(s); }
    void SetBody(const QStringList& l) override { FMail.SetAltBody(l.join(QStringLiteral("\r\n"))); }
    void SetAltBody(const QString&) override {}
    void ClearAttachments() override { FMail.ClearAttachments(); }
    void AddAttachment(QIODevice& s, const QString& n) override { FMail.AddAttachment(s, n); }
    void AddAttachment(const QString& a) override { FMail.AddAttachment(a); }
    void Send() override { FMail.Send(); }

private:
    TZOReMailSmtp& FMail;
    QStringList FRespostas;
};

// Prepares the component for sending from the program's mail account (TdmApiFabricante::
// doLeContaEmail): the message is cleared, the account, sender, reply-to and TLS mode set. The
// server's certificate is always verified. Failures raise "Erro ao configurar E-mail ! " CR LF
// + the reason.
void doConfiguraEmail(TZOReMailSmtp& aZoreMail);

}  // namespace zunfo
