#pragma once
// The display commands of the keypad micro-terminal server, by terminal address. The server
// (the micro-terminal area) implements them; the main data module writes its refusals there.
// Texts are single-byte Windows-1252 on the wire; the server converts them.
#include <QString>

namespace zunfo {

class IDisplayMicroTerminal {
public:
    virtual ~IDisplayMicroTerminal() = default;
    virtual void LimpaDisplay(const QString& aIP) = 0;
    virtual void EnviaTexto(const QString& aIP, const QString& aTexto) = 0;
    // Moves the cursor one line down.
    virtual void PulaLinha(const QString& aIP) = 0;
    virtual void PosicionaCursor(const QString& aIP, int aLinha, int aColuna) = 0;
};

}  // namespace zunfo
