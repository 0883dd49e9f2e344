// The marketplace bell: the sound chosen in the settings, falling back to the first one, and
// its repetition on the program's clock.
#include "core/uConfigIni.h"
#include "core/uPaths.h"
#include "marketplace/uCampainhaIntegracao.h"
#include "platform/uTocadorSom.h"
#include "support/FakeClock.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::test;

TEST(CampainhaIntegracao, ChosenSoundOrTheFirstWhenItsFileIsMissing) {
    TestHome home;
    Paths::Reset();
    home.Write(QStringLiteral("toque/Toque1.wav"), "RIFF");
    home.Write(QStringLiteral("toque/Toque3.wav"), "RIFF");
    home.Write(QStringLiteral("toque/Toque6.wav"), "RIFF");
    struct Caso {
        const char* valor;  // nullptr: no key
        const char* nome;
    };
    // The case without a key has to come first, because each written value stays in the settings
    // for the cases after it.
    for (const Caso& c : {Caso{nullptr, "Toque1.wav"}, Caso{"2", "Toque3.wav"}, Caso{"5", "Toque6.wav"},
                          Caso{"1", "Toque1.wav"}, Caso{"6", "Toque1.wav"}, Caso{"-1", "Toque1.wav"}, Caso{"x", "Toque1.wav"}}) {
        if (c.valor)
            TConfigIni::GravaString(QStringLiteral("INTEGRACAO_DELIVERY"), QStringLiteral("CAMPAINHA"), QString::fromLatin1(c.valor));
        EXPECT_EQ(TCampainhaIntegracao::doRetornaNomeCampainha(), QString::fromLatin1(c.nome)) << (c.valor ? c.valor : "-");
    }
    EXPECT_EQ(TCampainhaIntegracao::ArquivoCampainha(), home.Path() + QStringLiteral("/toque/Toque1.wav"));
    Paths::Reset();
}

TEST(CampainhaIntegracao, RepeatsAtItsIntervalOnlyWhileOn) {
    FakeClock relogio;
    int toques = 0;
    TTocadorSom::SetTocador([&toques](const QString&) { return ++toques, true; });
    TCampainhaIntegracao c(4000);
    c.Verifica();
    EXPECT_EQ(toques, 0) << "off: silent";
    c.Toca();
    c.SetAtiva(true);
    EXPECT_EQ(toques, 1);
    struct Passo {
        int avanca;
        int toques;
    };
    // At 3999 ms nothing new sounds, and one more millisecond completes the interval. A jump of
    // 12000 ms spans three intervals yet adds a single sound, and the next follows 4000 ms later:
    // missed repetitions are not made up.
    for (const Passo& p : {Passo{3999, 1}, Passo{1, 2}, Passo{4000, 3}, Passo{12000, 4}, Passo{4000, 5}}) {
        relogio.Advance(p.avanca);
        c.Verifica();
        EXPECT_EQ(toques, p.toques) << p.avanca;
    }
    c.SetAtiva(false);
    relogio.Advance(60000);
    c.Verifica();
    EXPECT_EQ(toques, 5);
    // The player installed above holds a reference to the local counter, so it must be removed
    // before the test returns.
    TTocadorSom::SetTocador({});
}
