/*
 * Checks how JSON text is read into C++ structs and how a document is compared with a struct's
 * description. Each sample struct describes itself once through a static Classe(), and both LeJson
 * and ProcuraPropriedadesAusentes work from that one description. The first two tests cover
 * reading and conversion, the third a root array, the last the report of absent keys.
 */
#include "core/uUtilJsonMapa.h"

#include <gtest/gtest.h>

using namespace zunfo;

namespace {

struct TFilho {
    QString Nome;
    int Qtde = 0;
    static const TClasseJson& Classe() {
        static const TClasseJson c =
            TMapaJson<TFilho>("TFilho").Campo("Nome", &TFilho::Nome).Campo("Qtde", &TFilho::Qtde).Fim();
        return c;
    }
};

// Inteiro starts at -1, not 0, so that a null, which leaves the field alone, can be told from a
// value that was read as 0.
struct TRaiz {
    QString Texto;
    int Inteiro = -1;
    qint64 Grande = 0;
    double Real = 0;
    bool Logico = false;
    TFilho Filho;
    std::vector<TFilho> Items;
    std::vector<QString> Nomes;
    TVazioJson Message;
    QString Renomeado;
    static const TClasseJson& Classe() {
        using T = TRaiz;
        // A third argument of Campo is the key the value is read from when it differs from the
        // property's name: Items comes from "itens" and Renomeado from "outra_chave".
        static const TClasseJson c = TMapaJson<T>("TRaiz")
                                         .Campo("Texto", &T::Texto)
                                         .Campo("Inteiro", &T::Inteiro)
                                         .Campo("Grande", &T::Grande)
                                         .Campo("Real", &T::Real)
                                         .Campo("Logico", &T::Logico)
                                         .Campo("Filho", &T::Filho)
                                         .Campo("Items", &T::Items, "itens")
                                         .Campo("Nomes", &T::Nomes)
                                         .Campo("Message", &T::Message)
                                         .Campo("Renomeado", &T::Renomeado, "outra_chave")
                                         .Fim();
        return c;
    }
};

}  // namespace

TEST(UtilJson, ReadsKeysWithoutRegardToCaseAndOwnsWhatItRead) {
    // 9000000000 does not fit in 32 bits, "QTDE" is a number given as text, and the list of names
    // mixes in a number and a null. The key "Renomeado" is a decoy: only "outra_chave" may fill
    // that field.
    const TRaiz r = LeJson<TRaiz>(QStringLiteral(
        R"({"TEXTO":"ação","inteiro":7,"grande":9000000000,"REAL":2.5,"logico":true,
            "filho":{"nome":"f","QTDE":"3"},"ITENS":[{"Nome":"a"},{"Nome":"b","Qtde":2}],
            "nomes":["x",1,null],"outra_chave":"r","Renomeado":"ignorado"})"));
    EXPECT_EQ(r.Texto, QStringLiteral("ação"));
    EXPECT_EQ(r.Inteiro, 7);
    EXPECT_EQ(r.Grande, 9000000000LL);
    EXPECT_DOUBLE_EQ(r.Real, 2.5);
    EXPECT_TRUE(r.Logico);
    EXPECT_EQ(r.Filho.Nome, "f");
    EXPECT_EQ(r.Filho.Qtde, 3);
    ASSERT_EQ(r.Items.size(), 2u);
    EXPECT_EQ(r.Items[1].Nome, "b");
    EXPECT_EQ(r.Items[1].Qtde, 2);
    EXPECT_EQ(r.Nomes, (std::vector<QString>{"x", "1", ""}));
    EXPECT_EQ(r.Renomeado, "r");
}

TEST(UtilJson, OutsideValuesOfAnotherKindReadAsEmptyOrZeroAndNeverFail) {
    // Each row gives the expected result after conversion: 3.9 is cut to 3, 1e30 stops at the
    // largest int, "doze" gives 0. A null keeps the initial -1, whereas an array in the same place
    // gives 0.
    struct Case {
        const char* json;
        int inteiro;
        double real;
        bool logico;
        const char* texto;
    } cases[] = {
        {R"({"inteiro":"12","real":"1.25","logico":"1","texto":12})", 12, 1.25, true, "12"},
        {R"({"inteiro":"doze","real":"x","logico":"sim","texto":1.50})", 0, 0, false, "1.5"},
        {R"({"inteiro":3.9,"real":true,"logico":2,"texto":true})", 3, 1, true, "true"},
        {R"({"inteiro":1e30,"real":null,"logico":null,"texto":{"a":1}})", 2147483647, 0, false, ""},
        {R"({"inteiro":null})", -1, 0, false, ""},
        {R"({"inteiro":[1],"filho":"texto","itens":{"nome":"x"}})", 0, 0, false, ""},
    };
    for (const Case& c : cases) {
        const TRaiz r = LeJson<TRaiz>(QString::fromUtf8(c.json));
        EXPECT_EQ(r.Inteiro, c.inteiro) << c.json;
        EXPECT_DOUBLE_EQ(r.Real, c.real) << c.json;
        EXPECT_EQ(r.Logico, c.logico) << c.json;
        EXPECT_EQ(r.Texto, QString::fromUtf8(c.texto)) << c.json;
        // Holds for the last row too, where "itens" is an object instead of a list.
        EXPECT_TRUE(r.Items.empty()) << c.json;
    }
    // Only text that cannot be parsed at all raises; a wrong kind inside valid JSON does not.
    EXPECT_THROW(LeJson<TRaiz>(QStringLiteral("{quebrado")), Exception);
    EXPECT_THROW(LeJson<TRaiz>(QString()), Exception);
}

TEST(UtilJson, ARootArrayIsReadIntoItems) {
    // A root array has no key to match, so its elements land in Items although that field is
    // mapped to "itens".
    const TRaiz r = LeJson<TRaiz>(QStringLiteral(R"([{"nome":"um"},{"nome":"dois"}])"));
    ASSERT_EQ(r.Items.size(), 2u);
    EXPECT_EQ(r.Items[0].Nome, "um");
}

TEST(UtilJson, MissingKeysAreListedWithTheirPathThroughObjectsAndLists) {
    // Empty values count as present and case is ignored, so just two keys are missing. List
    // positions in the path count from 0: {"qtde":2} is Items[1].
    const auto doc = JsonMapa::Analisa(QStringLiteral(
        R"({"texto":"","INTEIRO":1,"grande":1,"real":1,"logico":1,"nomes":[],"message":{},"renomeado":"",
            "filho":{"nome":"x"},"items":[{"nome":"a","qtde":1},{"qtde":2},5]})"));
    // An element that is not an object is not compared.
    EXPECT_EQ(TUtilJson::ProcuraPropriedadesAusentes(TRaiz::Classe(), doc, "P.").join(" | "),
              "Chave ausente: P.Filho.Qtde | Chave ausente: P.Items[1].Nome");

    // The property's name counts, not the key it is read from; a key of another kind is not entered.
    const auto outro = JsonMapa::Analisa(QStringLiteral(R"({"outra_chave":"","filho":[1],"itens":{}})"));
    // Filho holds an array here, so the key itself is present and nothing below it is reported.
    const QStringList ausentes = TUtilJson::ProcuraPropriedadesAusentes(TRaiz::Classe(), outro, "");
    EXPECT_TRUE(ausentes.contains("Chave ausente: Renomeado"));
    EXPECT_TRUE(ausentes.contains("Chave ausente: Items"));
    EXPECT_FALSE(ausentes.contains("Chave ausente: Filho"));
    EXPECT_FALSE(ausentes.join(' ').contains("Filho."));
}
