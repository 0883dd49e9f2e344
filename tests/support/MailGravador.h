#pragma once
// A mail component that records what an engine hands over, one line per call: recipients,
// subject, bodies, attachments (a stream with its bytes, a file with its name) and the send.
// Files handed over are also listed with whether they existed at that moment.
#include "fiscal/base/uZOReMail.h"

#include <QFileInfo>
#include <QIODevice>
#include <QStringList>

namespace zunfo::test {

class TMailGravador : public IZOReMailEnvio {
public:
    QStringList chamadas;
    QStringList arquivosPresentes;
    void Clear() override { chamadas << "Clear"; }
    void AddAddress(const QString& e) override { chamadas << "Para " + e; }
    void AddCC(const QString& e) override { chamadas << "CC " + e; }
    void AddBCC(const QString& e) override { chamadas << "BCC " + e; }
    void AddReplyTo(const QString& e) override { chamadas << "ReplyTo " + e; }
    void SetSubject(const QString& s) override { chamadas << "Assunto " + s; }
    void SetBody(const QStringList& l) override { chamadas << "Corpo " + l.join("|"); }
    void SetAltBody(const QString& t) override { chamadas << "Alternativo " + t; }
    void ClearAttachments() override { chamadas << "LimparAnexos"; }
    void AddAttachment(QIODevice& s, const QString& n) override {
        s.seek(0);
        chamadas << "Anexo " + n + " " + QString::fromLatin1(s.readAll());
    }
    void AddAttachment(const QString& a) override {
        chamadas << "Arquivo " + a;
        if (QFileInfo::exists(a)) arquivosPresentes << a;
    }
    void Send() override { chamadas << "Enviar"; }
};

}  // namespace zunfo::test
