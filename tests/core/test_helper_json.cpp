#include "core/Exceptions.h"
#include "core/Helper.Json.h"

#include <gtest/gtest.h>

using zunfo::Helper::Json::TJsonReader;

TEST(JsonReader, PathsWithKeysAndIndexes) {
    const TJsonReader r(QStringLiteral(R"({"a":{"b":[10,20,30],"n":null,"s":"ação","f":1.5,"t":true,"o":{}},
                                          "":{"x":"vazio"},"lista":[[1,2],[3]]})"));
    const std::pair<const char*, const char*> cases[] = {
        {"a.b[1]", "20"},     {"a.b[0]", "10"},   {"a.b[3]", "?"},    {"a.b[x]", "?"},  {"a.b[-1]", "?"},
        {"a.b[+1]", "?"},     {"a.b", ""},        {"a.o", ""},        {"a.s", "ação"},  {"a.f", "1.5"},
        {"a.t", "true"},      {"a.n", "?"},       {"a.c", "?"},       {"a.s.x", "?"},   {"a.b[1].x", "?"},
        {".x", "vazio"},      {"lista[0][1]", "?"}, {"lista[1]", ""}, {"a[0]", "?"},    {"b[0]", "?"},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(r.StringAt(QString::fromUtf8(path), QStringLiteral("?")), QString::fromUtf8(expected)) << path;

    EXPECT_EQ(r.ArrayCount(QStringLiteral("a.b")), 3);
    EXPECT_EQ(r.ArrayCount(QStringLiteral("a.s")), 0);
    EXPECT_FALSE(r.ExistsAt(QStringLiteral("a.c")));
    EXPECT_TRUE(r.ExistsAt(QStringLiteral("a.n")));
    EXPECT_TRUE(r.IsNullAt(QStringLiteral("a.n")));
    EXPECT_TRUE(r.IsNullAt(QStringLiteral("a.c")));
    EXPECT_FALSE(r.IsNullAt(QStringLiteral("a.b[2]")));
    EXPECT_TRUE(r.ExistsAt(QString()));
}

TEST(JsonReader, ForEachObjectInArraySkipsOtherElementsButCountsThem) {
    const TJsonReader r(QStringLiteral(R"({"result":[{"k":"a"},7,{"k":"b"},null,{"k":{"d":"c"}}]})"));
    QStringList seen;
    r.ForEachObjectInArray(QStringLiteral("result"), [&](int i, const TJsonReader& item) {
        seen << QStringLiteral("%1:%2").arg(i).arg(item.StringAt(QStringLiteral("k"), item.StringAt(QStringLiteral("k.d"))));
    });
    EXPECT_EQ(seen, (QStringList{QStringLiteral("0:a"), QStringLiteral("2:b"), QStringLiteral("4:")}));

    int calls = 0;
    r.ForEachObjectInArray(QStringLiteral("nada"), [&](int, const TJsonReader&) { ++calls; });
    r.ForEachObjectInArray(QStringLiteral("result[0]"), [&](int, const TJsonReader&) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST(JsonReader, TextThatDoesNotParse) {
    for (const char* text : {"", "{", "{\"a\":}", "[1,]", "nulo"}) {
        SCOPED_TRACE(text);
        try {
            TJsonReader r{QString::fromLatin1(text)};
            ADD_FAILURE() << "parsed";
        } catch (const zunfo::Exception& e) {
            EXPECT_EQ(e.message(), QStringLiteral("JSON inválido: não foi possível fazer o parse."));
        }
        std::unique_ptr<TJsonReader> reader;
        EXPECT_FALSE(TJsonReader::TryParse(QString::fromLatin1(text), reader));
        EXPECT_EQ(reader, nullptr);
    }
    std::unique_ptr<TJsonReader> reader;
    ASSERT_TRUE(TJsonReader::TryParse(QStringLiteral("[1]"), reader));
    EXPECT_EQ(reader->StringAt(QStringLiteral("[0]")), QStringLiteral("1"));
}
