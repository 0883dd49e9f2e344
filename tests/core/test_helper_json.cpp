/*
 * Exercises TJsonReader, which parses JSON text once and then answers typed queries by path, such
 * as "a.b[1]" for the second element of the array b inside a. Two result styles run through the
 * tests: scalar readers fall back to a caller's default when the path finds nothing usable, while
 * the object and array getters throw an exception whose exact message is compared. Numbers are
 * followed as the text they had in the source, so 10.50 must not come back as 10.5. The
 * serialization tests check the output byte by byte, and also by letting Python read it back.
 */
#include "core/Exceptions.h"
#include "core/Helper.Json.h"
#include "support/MensagemErro.h"

#include <QProcess>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using zunfo::Helper::Json::TJsonReader;

// Fixes the path grammar. An index is digits only, so [x], [-1], [+1], [] and an unclosed bracket
// resolve to nothing, and so does a second index, as in lista[0][1]. An empty name is a real key:
// ".x" goes through the member called "" to reach "vazio", whereas "a..b" fails because a has no
// such member.
TEST(JsonReader, PathsWithKeysAndIndexes) {
    const TJsonReader r(QStringLiteral(R"({"a":{"b":[10,20,30],"n":null,"s":"ação","f":1.5,"t":true,"o":{}},
                                          "":{"x":"vazio"},"lista":[[1,2],[3]]})"));
    const std::pair<const char*, const char*> cases[] = {
        {"a.b[1]", "20"},     {"a.b[0]", "10"},   {"a.b[3]", "?"},    {"a.b[x]", "?"},  {"a.b[-1]", "?"},
        {"a.b[+1]", "?"},     {"a.b", ""},        {"a.o", ""},        {"a.s", "ação"},  {"a.f", "1.5"},
        {"a.t", "true"},      {"a.n", "?"},       {"a.c", "?"},       {"a.s.x", "?"},   {"a.b[1].x", "?"},
        {".x", "vazio"},      {"lista[0][1]", "?"}, {"lista[1]", ""}, {"a[0]", "?"},    {"b[0]", "?"},
        {"a.b[", "?"},        {"a.b[]", "?"},     {"a..b", "?"},
    };
    // StringAt has three outcomes here: the text of a scalar, an empty string for an object or
    // array, and the default for a null or a path that does not resolve. The "?" default keeps the
    // last two apart.
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(r.StringAt(QString::fromUtf8(path), QStringLiteral("?")), QString::fromUtf8(expected)) << path;

    EXPECT_EQ(r.ArrayCount(QStringLiteral("a.b")), 3);
    EXPECT_EQ(r.ArrayCount(QStringLiteral("a.s")), 0);
    EXPECT_FALSE(r.ExistsAt(QStringLiteral("a.c")));
    // Existing and being null are separate questions. A null member such as a.n answers true to
    // both, while the missing a.c does not exist yet still counts as null. The empty path stands
    // for the root.
    EXPECT_TRUE(r.ExistsAt(QStringLiteral("a.n")));
    EXPECT_TRUE(r.IsNullAt(QStringLiteral("a.n")));
    EXPECT_TRUE(r.IsNullAt(QStringLiteral("a.c")));
    EXPECT_FALSE(r.IsNullAt(QStringLiteral("a.b[2]")));
    EXPECT_TRUE(r.ExistsAt(QString()));
}

// The index given to the callback is the position in the array, not a running count of objects: 7
// and null are skipped, so the objects arrive as 0, 2 and 4. In the last one k is itself an
// object, so StringAt returns an empty string instead of the offered default "c", which gives
// "4:".
TEST(JsonReader, ForEachObjectInArraySkipsOtherElementsButCountsThem) {
    const TJsonReader r(QStringLiteral(R"({"result":[{"k":"a"},7,{"k":"b"},null,{"k":{"d":"c"}}]})"));
    QStringList seen;
    r.ForEachObjectInArray(QStringLiteral("result"), [&](int i, const TJsonReader& item) {
        seen << QStringLiteral("%1:%2").arg(i).arg(item.StringAt(QStringLiteral("k"), item.StringAt(QStringLiteral("k.d"))));
    });
    EXPECT_EQ(seen, (QStringList{QStringLiteral("0:a"), QStringLiteral("2:b"), QStringLiteral("4:")}));

    int calls = 0;
    // A missing path and a path to something other than an array are both treated as nothing to
    // visit, with no error.
    r.ForEachObjectInArray(QStringLiteral("nada"), [&](int, const TJsonReader&) { ++calls; });
    r.ForEachObjectInArray(QStringLiteral("result[0]"), [&](int, const TJsonReader&) { ++calls; });
    EXPECT_EQ(calls, 0);
}

// Both ways of building a reader from text must refuse the same inputs: the constructor throws one
// fixed message whatever the mistake, and TryParse returns false and leaves the pointer null.
TEST(JsonReader, TextThatDoesNotParse) {
    // 100,000 unclosed brackets also test nesting depth, which must end in the ordinary parse
    // error. The string has to outlive the array below, which keeps its c_str() pointer.
    const std::string fundo(100000, '[');
    const char* const invalidos[] = {"", "{", "{\"a\":}", "[1,]", "nulo", "[01]", "[1.]", "[.5]", "[-]", "[1e]", "tru",
                                     "[\"\\ud800\"]", "[\"\\udc00x\"]", "[\"\\x\"]", "[\"a\tb\"]", "{\"a\" 1}", "[1] 2",
                                     "{\"a\":1,}", "[\"aberto]", fundo.c_str()};
    for (const char* text : invalidos) {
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

    // What does parse: a byte-order mark, escapes of every kind, blanks around everything.
    const std::pair<const char*, const char*> validos[] = {
        {"\xEF\xBB\xBF[1]", "1"},
        {" [ \"\\ud83c\\udf55 \\u00e7\\/\\b\\f\\n\\r\\t\\\"\\\\\" ] ", "🍕 ç/\b\f\n\r\t\"\\"},
        {"[-0]", "0"},
        {"[1E+2]", "1E+2"},
        {"[\"🍕\"]", "🍕"},
        {"[18446744073709551616]", "18446744073709551616"},
    };
    // Number tokens keep their spelling: 1E+2 is not rewritten as 100, and 18446744073709551616,
    // one above the largest unsigned 64-bit value, keeps all its digits.
    for (const auto& [texto, esperado] : validos) {
        const TJsonReader r{QString::fromUtf8(texto)};
        EXPECT_EQ(r.StringAt(QStringLiteral("[0]")), QString::fromUtf8(esperado)) << texto;
    }
}

namespace {

// Shared by the next two tests, which depend on its key order as well as its values. The numbers
// straddle the integer limits: maior is too big for a 32-bit int but fits 64 bits, u is the
// largest unsigned 64-bit value, and grande fits neither.
const char* const kDocumento = R"({"a":{"b":[10,20,30],"c":null,"preco":10.50,"grande":123456789012345678901234567890,
    "exp":1e2,"neg":-7,"maior":3000000000,"u":18446744073709551615,"sim":true,"nao":false,"txt":"42",
    "lista":[{"k":1},"x",null,{"k":2}]},"z":"ultimo","a2":[]})";

}  // namespace

// Runs each path through all the scalar readers, so that one row shows how the same value looks to
// each of them. A value of the wrong kind gives the default, but a number that does not fit the
// integer type is an error.
TEST(JsonReader, EveryReaderWithItsDefaultRules) {
    using zunfo::test::MensagemDe;
    const TJsonReader r{QString::fromUtf8(kDocumento)};
    struct Caso {
        const char* path;
        const char* texto;  // StringAt with default "?"
        int inteiro;        // IntAt with default -1; 99 marks a conversion error
        double real;        // FloatAt with default -1
        int logico;         // BoolAt with default false as 0/1, -1 when the default is kept
        bool existe;
        bool nulo;
    };
    const Caso casos[] = {
        {"a.b[1]", "20", 20, 20, -1, true, false},
        {"a.b[3]", "?", -1, -1, -1, false, true},
        {"a.b[x]", "?", -1, -1, -1, false, true},
        {"a.b[-1]", "?", -1, -1, -1, false, true},
        {"a.c", "?", -1, -1, -1, true, true},
        {"a.d", "?", -1, -1, -1, false, true},
        {"a.preco", "10.50", 99, 10.5, -1, true, false},
        {"a.grande", "123456789012345678901234567890", 99, 1.2345678901234568e29, -1, true, false},
        {"a.exp", "1e2", 99, 100, -1, true, false},
        {"a.neg", "-7", -7, -7, -1, true, false},
        {"a.maior", "3000000000", 99, 3e9, -1, true, false},
        {"a.sim", "true", -1, -1, 1, true, false},
        {"a.nao", "false", -1, -1, 0, true, false},
        {"a.txt", "42", -1, -1, -1, true, false},  // a string is not a number
        {"a.lista", "", -1, -1, -1, true, false},
        {"a.lista[0]", "", -1, -1, -1, true, false},
        {"a.lista[3].k", "2", 2, 2, -1, true, false},
        {"", "", -1, -1, -1, true, false},
    };
    for (const Caso& c : casos) {
        const QString path = QString::fromUtf8(c.path);
        SCOPED_TRACE(c.path);
        EXPECT_EQ(r.StringAt(path, QStringLiteral("?")), QString::fromUtf8(c.texto));
        // 99 can serve as the error mark because no value in the table is 99. IntAt judges the
        // written form: 1e2 equals 100 and FloatAt reads it so, yet IntAt throws and quotes '1e2'.
        // For true or the string "42" it returns the default.
        if (c.inteiro == 99) {
            EXPECT_EQ(MensagemDe([&] { r.IntAt(path, -1); }),
                      QStringLiteral("'%1' não é um valor inteiro válido").arg(QString::fromUtf8(c.texto)));
        } else {
            EXPECT_EQ(r.IntAt(path, -1), c.inteiro);
        }
        EXPECT_DOUBLE_EQ(r.FloatAt(path, -1), c.real);
        // Asking twice with opposite defaults separates a real boolean from a kept default. With
        // logico 1 both calls give true, with 0 both give false, and with -1 the first gives false
        // and the second true, each echoing its own default.
        EXPECT_EQ(r.BoolAt(path, false), c.logico == 1);
        EXPECT_EQ(r.BoolAt(path, true), c.logico != 0);
        EXPECT_EQ(r.ExistsAt(path), c.existe);
        EXPECT_EQ(r.IsNullAt(path), c.nulo);
    }
    EXPECT_EQ(r.Int64At(QStringLiteral("a.maior"), 0), 3000000000LL);
    // Int64At follows the same rule as IntAt with a wider range: 3000000000 is accepted, while
    // 18446744073709551615 exceeds the signed 64-bit maximum and throws instead of wrapping to -1.
    EXPECT_EQ(MensagemDe([&] { r.Int64At(QStringLiteral("a.u"), 0); }),
              QStringLiteral("'18446744073709551615' não é um valor inteiro válido"));
    // ValueAt reports a missing path with a null pointer, not an exception, so callers must test
    // it before dereferencing. The ASSERT below does that for the TextOf call, which recovers the
    // source spelling from the value.
    EXPECT_EQ(r.ValueAt(QStringLiteral("a.nada")), nullptr);
    ASSERT_NE(r.ValueAt(QStringLiteral("a.preco")), nullptr);
    EXPECT_EQ(r.TextOf(*r.ValueAt(QStringLiteral("a.preco"))), QStringLiteral("10.50"));
}

// Covers the getters that return parts of the document, where a wrong type or index throws instead
// of yielding a default.
TEST(JsonReader, ObjectsArraysAndTheirErrors) {
    using zunfo::test::MensagemDe;
    const TJsonReader r{QString::fromUtf8(kDocumento)};
    // Paths given to the child are relative to a, and its numbers still carry their source text.
    const TJsonReader a = r.ObjectAt(QStringLiteral("a"));
    EXPECT_EQ(a.StringAt(QStringLiteral("preco")), QStringLiteral("10.50"));
    // Keys come back in document order, not sorted. Asking for the keys of an array or a missing
    // path yields an empty list.
    EXPECT_EQ(a.KeysAt(QString()).join(','), QStringLiteral("b,c,preco,grande,exp,neg,maior,u,sim,nao,txt,lista"));
    EXPECT_EQ(r.KeysAt(QString()).join(','), QStringLiteral("a,z,a2"));
    EXPECT_TRUE(r.KeysAt(QStringLiteral("a.b")).isEmpty());
    EXPECT_TRUE(r.KeysAt(QStringLiteral("nada")).isEmpty());

    EXPECT_EQ(r.ArrayAt(QStringLiteral("a.b")).size(), 3u);
    EXPECT_EQ(r.ArrayCount(QStringLiteral("a2")), 0);
    EXPECT_EQ(r.ArrayStringAt(QStringLiteral("a.b"), 2), QStringLiteral("30"));
    // The default covers a null element that is inside the array. An index past the end throws
    // even through ArrayStringAt, as the a2 case below shows.
    EXPECT_EQ(r.ArrayStringAt(QStringLiteral("a.lista"), 2, QStringLiteral("?")), QStringLiteral("?"));
    EXPECT_EQ(r.ArrayObjectAt(QStringLiteral("a.lista"), 3).IntAt(QStringLiteral("k")), 2);

    // A missing path and a value of the wrong type share one message, so "a.nada" and "a.b" fail
    // alike in ObjectAt. For an array of three, 3 and -1 are both out of range, and the message
    // carries the index and the count.
    const std::pair<std::function<void()>, const char*> erros[] = {
        {[&] { r.ObjectAt(QStringLiteral("a.b")); }, "Path \"a.b\" não aponta para um objeto JSON."},
        {[&] { r.ObjectAt(QStringLiteral("a.nada")); }, "Path \"a.nada\" não aponta para um objeto JSON."},
        {[&] { r.ArrayAt(QStringLiteral("a")); }, "Path \"a\" não aponta para um array JSON."},
        {[&] { r.ArrayItemAt(QStringLiteral("z"), 0); }, "Path \"z\" não aponta para um array JSON."},
        {[&] { r.ArrayItemAt(QStringLiteral("a.b"), 3); }, "Índice 3 fora do range do array \"a.b\" (Count=3)."},
        {[&] { r.ArrayItemAt(QStringLiteral("a.b"), -1); }, "Índice -1 fora do range do array \"a.b\" (Count=3)."},
        {[&] { r.ArrayStringAt(QStringLiteral("a2"), 0); }, "Índice 0 fora do range do array \"a2\" (Count=0)."},
        {[&] { r.ArrayObjectAt(QStringLiteral("a.lista"), 1); }, "Item 1 em \"a.lista\" não é um objeto JSON."},
        {[] { TJsonReader(nullptr, false); }, "AJsonValue não pode ser nil."},
    };
    for (const auto& [f, texto] : erros) EXPECT_EQ(MensagemDe(f), QString::fromUtf8(texto));

    QStringList vistos;
    // Unlike ForEachObjectInArray, this visits strings and nulls too, handing over the raw value
    // instead of a reader.
    r.ForEachInArray(QStringLiteral("a.lista"), [&](int i, const nlohmann::ordered_json& v) {
        vistos << QStringLiteral("%1:%2").arg(i).arg(QString::fromStdString(v.type_name()));
    });
    EXPECT_EQ(vistos.join(' '), QStringLiteral("0:object 1:string 2:null 3:object"));
    int chamadas = 0;
    r.ForEachInArray(QStringLiteral("a.sim"), [&](int, const nlohmann::ordered_json&) { ++chamadas; });
    EXPECT_EQ(chamadas, 0);
}

// The second constructor argument decides who frees the value: true hands it to the reader, false
// only lends it.
TEST(JsonReader, AReaderOverAValueOwnsItOnlyWhenAsked) {
    // Must be on the heap, because the owning reader below deletes it. The test must not touch or
    // delete it after that block.
    auto* valor = new nlohmann::ordered_json(nlohmann::ordered_json::parse(R"({"x":[1,2]})"));
    {
        const TJsonReader dono(valor, true);
        EXPECT_EQ(dono.ArrayCount(QStringLiteral("x")), 2);
    }  // freed with the reader (the sanitizer build would report a leak otherwise)
    const nlohmann::ordered_json local = nlohmann::ordered_json::parse(R"({"y":"z"})");
    {
        // The value lives on the stack, so passing true here would make the reader free memory it
        // cannot own. A lent value has to outlive its reader.
        const TJsonReader emprestado(&local, false);
        EXPECT_EQ(emprestado.StringAt(QStringLiteral("y")), QStringLiteral("z"));
    }
    EXPECT_EQ(local["y"], "z");

    // A child reader keeps the document alive after its parent is gone.
    std::unique_ptr<TJsonReader> pai = std::make_unique<TJsonReader>(QStringLiteral(R"({"p":{"q":"r"}})"));
    const TJsonReader filho = pai->ObjectAt(QStringLiteral("p"));
    // Destroying the parent before the child is read is the point of this step: a child holding a
    // bare pointer into the parent's tree would now dangle.
    pai.reset();
    EXPECT_EQ(filho.StringAt(QStringLiteral("q")), QStringLiteral("r"));
}

// The later pair is dropped whole. Its value holds numbers of its own, 2.50 and 3.5, so j still
// reading 4.25 shows that discarded numbers do not shift the source text attached to the ones that
// follow.
TEST(JsonReader, TheFirstPairOfARepeatedKeyCounts) {
    const TJsonReader r(QStringLiteral(R"({"k":1.10,"k":{"x":2.50,"y":[3.5]},"j":4.25})"));
    EXPECT_EQ(r.StringAt(QStringLiteral("k")), QStringLiteral("1.10"));
    EXPECT_EQ(r.StringAt(QStringLiteral("j")), QStringLiteral("4.25"));
    EXPECT_EQ(r.ToJsonString(), QStringLiteral(R"({"k":1.10,"j":4.25})"));
}

// The argument is the number of spaces per level, so with 2 the element 1, three levels down, gets
// six. Empty arrays and objects stay on one line, and no line break follows the last bracket.
TEST(JsonReader, PrettyTextIndentsEachLevelWithCrLf) {
    const TJsonReader r(QStringLiteral(R"({"itens":[],"o":{},"p":{"a":[1,{"b":null}],"c":"d"}})"));
    EXPECT_EQ(r.ToPrettyString(2),
              QStringLiteral("{\r\n"
                             "  \"itens\": [],\r\n"
                             "  \"o\": {},\r\n"
                             "  \"p\": {\r\n"
                             "    \"a\": [\r\n"
                             "      1,\r\n"
                             "      {\r\n"
                             "        \"b\": null\r\n"
                             "      }\r\n"
                             "    ],\r\n"
                             "    \"c\": \"d\"\r\n"
                             "  }\r\n"
                             "}"));
    EXPECT_EQ(TJsonReader(QStringLiteral("[]")).ToPrettyString(4), QStringLiteral("[]"));
    // A bare scalar is a valid root. Characters outside ASCII are escaped here too, with uppercase
    // hex digits.
    EXPECT_EQ(TJsonReader(QStringLiteral("\"ç\"")).ToPrettyString(4), QStringLiteral("\"\\u00E7\""));
}

namespace {

// What Debian's python3 reads from a JSON text: the repr of the value, numbers as decimals so
// their digits are compared as written.
QString lidoPeloPython(const QByteArray& json) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import json,sys,decimal\n"
                            "v=json.loads(sys.stdin.buffer.read().decode('utf-8'),parse_float=decimal.Decimal)\n"
                            "sys.stdout.write(ascii(v))")});
    if (!p.waitForStarted()) return QStringLiteral("(python3 não iniciou)");
    p.write(json);
    // The script reads standard input to its end, so without closing the channel it would keep
    // waiting for more. Standard error is appended to the result so that a Python traceback
    // reaches the caller as text.
    p.closeWriteChannel();
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

}  // namespace

// Compares two readings by an independent parser, one of the source document and one of the
// compact text, so a fault in the reader's own parsing cannot hide a fault in its writing.
TEST(JsonReader, CompactTextIsAsciiAndReadsBackToTheSameValues) {
    const char* const documentos[] = {
        R"({"nome":"Pão de Queijo – açúcar","emoji":"🍕 pizza","ctl":"a\u0001b\tc\nd\r\u001f\u007f","aspas":"\"x\" \\ /"})",
        R"({"id":123456789012345678901234567890,"preco":10.50,"exp":-1.5E+3,"neg":-0.001,"u":18446744073709551615})",
        R"([{"a":[[],{},null,true,false,""]},"São Paulo",0])",
    };
    for (const char* doc : documentos) {
        SCOPED_TRACE(doc);
        const TJsonReader r{QString::fromUtf8(doc)};
        const QString compacto = r.ToJsonString();
        bool ascii = true;
        for (QChar c : compacto)
            if (c.unicode() < 0x20 || c.unicode() > 126) ascii = false;
        EXPECT_TRUE(ascii) << compacto.toStdString();
        const QString esperado = lidoPeloPython(QByteArray(doc));
        // Without this check, a document that Python refuses could pass by comparing two equal
        // tracebacks.
        EXPECT_FALSE(esperado.contains(QLatin1String("Error"))) << esperado.toStdString();
        EXPECT_EQ(lidoPeloPython(compacto.toUtf8()), esperado);
    }
    EXPECT_EQ(TJsonReader(QStringLiteral(R"({"k":"é\n"})")).ToJsonString(), QStringLiteral(R"({"k":"\u00E9\u000A"})"));
}
