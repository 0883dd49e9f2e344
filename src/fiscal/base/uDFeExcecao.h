#pragma once
// Failures of the fiscal engine and of the document engines above it.
#include "fiscal/base/uZOReException.h"

namespace zunfo {

class EZOReDFeException : public EZOReException {
public:
    explicit EZOReDFeException(const QString& Msg) : EZOReException(Msg) {}
    // The message is already final text; the number is ignored.
    EZOReDFeException(const QString& Msg, int /*Dummy*/) : EZOReException(Msg) {}
};

// The certificate does not allow its private key to be used or exported.
class EZOReDFeExceptionNoPrivateKey : public EZOReDFeException {
public:
    using EZOReDFeException::EZOReDFeException;
};

// A send that failed on a socket time-out (raised by the web-service layer).
class EZOReDFeExceptionTimeOut : public EZOReDFeException {
public:
    using EZOReDFeException::EZOReDFeException;
};

}  // namespace zunfo
