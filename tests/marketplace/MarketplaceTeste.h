#pragma once
// What the marketplace tests share: a program folder of their own under
// build/test-output/marketplace/<suite>.<test> (kept after the run: a last check reads every
// file there and fails when a credential of the tests shows up), the marketplace simulator
// with the Tavlio store routes, the Tavlio settings pointed at it, and a log sink that keeps
// what the connectors told it.
#include "core/Conexao.Interfaces.h"
#include "marketplace/Integracao.Interfaces.h"
#include "support/SimuladorMarketplace.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace zunfo::test {

// The restaurant hash of the tests: "_", "&" and "#" must travel percent-encoded.
inline const QString kHashTavlio = QStringLiteral("h4sh_Tavl&o#42");

// Values that must never appear in the tests' output; a test may add its own.
QStringList SegredosDosTestes();
void RegistraSegredoDeTeste(const QString& aValor);

// What an iFood order of the simulator's example needs in the test database: an open shift,
// product 12 and the cash payment "DIN" as the default one.
void LojaIfoodTeste();

// A connection of its own to this executable's test database, as a station's order writer has.
iConexaoPtr NovaConexaoTeste();

class MarketplaceTeste : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString Pasta() const { return m_pasta; }
    // The request-log files of the platform, in name order, and their blocks (each block the
    // six lines of one request, line breaks included).
    QStringList ArquivosLog(const QString& aPlataforma) const;
    QStringList Blocos(const QString& aPlataforma) const;
    // A log sink that keeps the texts in `log`.
    Integracao::Interfaces::TEvLog Sink();

    TSimuladorMarketplace sim;
    QStringList log;

private:
    QString m_pasta;
    QByteArray m_homeAnterior;
    bool m_tinhaHome = false;
};

}  // namespace zunfo::test
