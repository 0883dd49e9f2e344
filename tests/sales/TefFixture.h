#pragma once
// The card-terminal tests: the sale fixture, a fake clock, this station's name and terminal, a
// cash shift in the login record, and terminals' app simulators logged in with the terminals'
// own database role (one login per test executable, made at the first use).
#include "VendasFixture.h"

#include "support/FakeClock.h"
#include "support/SimuladorTerminalTEF.h"

#include <memory>

namespace zunfo::test {

class TefTest : public VendasTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A terminal app serving that serial.
    static std::unique_ptr<SimuladorTerminalTEF> terminal(const QString& serial);
    static QString usuarioTerminal();
    // The serial this station sends its requests to ("TEF"/"SERIAL_MAQUINETA").
    static void serialEstacao(const QString& serial);
    static QString texto(const QString& sql);

    std::unique_ptr<FakeClock> relogio;
};

}  // namespace zunfo::test
