#pragma once
// The hand-off of a document e-mail from an engine to the program's mail component: the
// calls the engines make, nothing about how the message travels. The mail component (SMTP
// client, its account and its thread) implements it.
#include "fiscal/base/uZOReComponent.h"

#include <QString>
#include <QStringList>

class QIODevice;

namespace zunfo {

class IZOReMailEnvio : public TZOReComponent {
public:
    // Forgets recipients, subject, bodies and attachments of the previous message.
    virtual void Clear() = 0;
    virtual void AddAddress(const QString& AEmail) = 0;
    virtual void AddCC(const QString& AEmail) = 0;
    virtual void AddBCC(const QString& AEmail) = 0;
    virtual void AddReplyTo(const QString& AEmail) = 0;
    virtual void SetSubject(const QString& ASubject) = 0;
    virtual void SetBody(const QStringList& ALinhas) = 0;
    // The plain-text alternative of the body.
    virtual void SetAltBody(const QString& ATexto) = 0;
    virtual void ClearAttachments() = 0;
    // The device is read from its start; the component keeps its own copy.
    virtual void AddAttachment(QIODevice& AStream, const QString& ANome) = 0;
    virtual void AddAttachment(const QString& AArquivo) = 0;
    // Failures raise; they reach the engine's caller unchanged.
    virtual void Send() = 0;
};

}  // namespace zunfo
