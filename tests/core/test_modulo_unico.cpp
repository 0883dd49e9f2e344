#include "core/uModuloUnico.h"

#include <gtest/gtest.h>

using namespace zunfo;

namespace {

// The module base sits second, as in the NFC-e module, so its address differs from the object's.
struct Dados {
    virtual ~Dados() = default;
    int valor = 7;
};

class Modulo : public Dados, public TModuloUnico<Modulo> {
public:
    static constexpr const char* NomeModulo = "dmTeste";
    int proprio = 42;
};

}  // namespace

TEST(ModuloUnico, OneInstanceReachedThroughItsAccessorAndGoneWithIt) {
    EXPECT_FALSE(TModuloUnico<Modulo>::IsCriado());
    try {
        Modulo::Instancia();
        FAIL() << "a use before the creation must raise";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("O módulo dmTeste não foi criado."));
    }
    {
        Modulo m;
        EXPECT_TRUE(TModuloUnico<Modulo>::IsCriado());
        EXPECT_EQ(&Modulo::Instancia(), &m);
        EXPECT_EQ(Modulo::Instancia().proprio, 42);
        EXPECT_EQ(Modulo::Instancia().valor, 7);
        try {
            Modulo segundo;
            FAIL() << "a second module while the first lives must raise";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), QStringLiteral("O módulo dmTeste já foi criado."));
        }
        // The refused second one must not have cleared the first.
        EXPECT_EQ(&Modulo::Instancia(), &m);
    }
    EXPECT_FALSE(TModuloUnico<Modulo>::IsCriado());
    Modulo outro;
    EXPECT_EQ(&Modulo::Instancia(), &outro);
}
