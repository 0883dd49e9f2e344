#pragma once
// The one exception hierarchy of the program. Layers re-raise with their bracketed
// tag in front of the caught message; EAbort is the silent abort the event loop swallows.
#include <QString>
#include <exception>
#include <string>

namespace zunfo {

class Exception : public std::exception {
public:
    explicit Exception(QString message) : m_message(std::move(message)), m_utf8(m_message.toStdString()) {}
    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_message;
    std::string m_utf8;
};

// Silent abort: the action ends, nobody is told.
class EAbort : public Exception {
public:
    EAbort() : Exception(QStringLiteral("Operation aborted")) {}
};

// Errors raised by the database layer (statement failures, lost link).
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
    EDatabaseError(QString message, QString sqlState) : Exception(std::move(message)), m_sqlState(std::move(sqlState)) {}
    // The server's SQLSTATE of a failed statement ("23503": a foreign key refused it); empty
    // when not known.
    const QString& SqlState() const noexcept { return m_sqlState; }

private:
    QString m_sqlState;
};

// A text that does not convert to the number or colour asked for.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// An argument a routine cannot work with (a path that names no object, a missing value).
class EArgumentError : public Exception {
public:
    using Exception::Exception;
};

// An index outside its list.
class ERangeError : public Exception {
public:
    using Exception::Exception;
};

// Prefixes a tag such as "[INSTRUÇÃO SQL] - " to a message, the way every layer re-raises.
inline QString TaggedMessage(const QString& tag, const QString& message) { return tag + message; }

}  // namespace zunfo
