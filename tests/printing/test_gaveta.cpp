// The cash drawer through the SAT module's driver object: the pulse reaches the printer on its
// port, and a failure is shown and lets the caller go on, or ends the caller silently.
#include "EscPosDecoder.h"
#include "ServicoFixture.h"

#include "cash/uImpressaoCaixa.h"
#include "core/uConfiguracaoXML.h"
#include "core/uServicosMenu.h"
#include "fiscal/sat/uDmSAT.h"
#include "printing/uZORePosPrinter.h"
#include "support/FakeClock.h"
#include "support/ImpressoraTcpFalsa.h"

using namespace zunfo;
using namespace zunfo::test;

namespace {

class GavetaSAT : public ServicoImpressaoTest {
public:
    static void configura(int modelo, const QString& porta) {
        const TConfiguracaoFormulario cfg(QStringLiteral("CONFIGURACAO"));
        cfg.GravaInteger(QStringLiteral("CBMODELOIMPGAVETA"), modelo);
        cfg.GravaString(QStringLiteral("CBPORTAIMPGAVETA"), porta);
    }
};

TEST_F(GavetaSAT, ThePulseReachesThePrinterAndAFailureIsShownOrEndsTheCaller) {
    FakeClock relogio;
    ImpressoraTcpFalsa gaveta;
    ASSERT_TRUE(gaveta.Escutando());
    configura(int(TZORePosPrinterModelo::ppEscPosEpson), gaveta.TextoPorta());
    TdmSAT sat;
    // Left active by an earlier use: it is set again from the settings first.
    sat.PosPrinter().SetPorta(gaveta.TextoPorta());
    sat.PosPrinter().Ativar();

    caixa::AbrirGaveta(false, sat.PosPrinter());

    ASSERT_TRUE(gaveta.EsperarBytes(3));
    gaveta.EsperarSilencio();
    const escpos::Leitura l = escpos::Ler(gaveta.Recebido(), escpos::Dialeto::EscPos);
    ASSERT_EQ(l.Contar(QStringLiteral("gaveta")), 1) << HexDe(gaveta.Recebido());
    EXPECT_EQ(l.Primeiro(QStringLiteral("gaveta"))->a, 0);
    EXPECT_FALSE(sat.PosPrinter().Ativo());
    EXPECT_TRUE(dialogs.Modal().isEmpty());

    // A port nobody listens on.
    configura(int(TZORePosPrinterModelo::ppEscPosEpson), QStringLiteral("TCP:127.0.0.1:1"));
    dialogs.AllowNotices();
    EXPECT_NO_THROW(caixa::AbrirGaveta(false, sat.PosPrinter()));
    ASSERT_EQ(dialogs.Modal().size(), 1);
    EXPECT_EQ(dialogs.Modal()[0].title, "ERRO");
    EXPECT_TRUE(dialogs.Modal()[0].text.startsWith(QStringLiteral("Erro ao abrir a gaveta, verifique as configurações !\r\n")))
        << dialogs.Modal()[0].text.toStdString();
    EXPECT_FALSE(sat.PosPrinter().Ativo());
    EXPECT_THROW(caixa::AbrirGaveta(true, sat.PosPrinter()), EAbort);
    EXPECT_EQ(dialogs.Modal().size(), 2);
}

}  // namespace
