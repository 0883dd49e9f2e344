// The JSON communicator over the SAT simulator: a sale, its cancellation and its session
// query with the answer objects in their order of pairs and the files and log they leave;
// every required field and code table with its message; the computer's date against the
// device's; a device that does not answer its status.
#include "SATFixture.h"
#include "support_json.h"

#include "core/uClock.h"
#include "core/uPaths.h"
#include "core/uWin1252.h"
#include "fiscal/cfe/uZOReSAT.h"
#include "fiscal/sat/uComunicador.h"
#include "fiscal/sat/untConstSAT.h"
#include "support/FakeClock.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace zunfo;
using namespace zunfo::test;
using Json = TNotaFiscal::Json;

namespace {

// Short local names for the two JSON helpers. Texto gives an empty text for a null or absent key,
// so comparing with an empty text does not tell those cases apart.
const auto chaves = Chaves;
const auto s = Texto;

// A file that cannot be opened reads as empty, so a test that compares contents should also check
// that the file exists.
QByteArray ler(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A sale the simulator signs: one item of 3 x 3.333 in cash.
Json pedidoVenda() {
    // The numbers are chosen to show rounding: 3 x 3.333 = 9.999, which rule "A" rounds to the
    // 10.00 given as totCFe. Paying 20.00 leaves change. The other tests alter one part of this
    // request, so it has to stay one the device accepts.
    return Json::parse(R"({
        "NumeroCaixa": 1, "Ambiente": "H", "InfAdicCFe": ";Venda: 77;",
        "Dest_CNPJCPF": "123.456.789-09", "Dest_Nome": "MARIA",
        "Emit_CNPJ": "11.222.333/0001-81", "Emit_InscEst": "111.111.111.111", "Emit_RegTrib": 1,
        "Logradouro": "RUA DAS FLORES", "Numero": "12", "Bairro": "CENTRO", "Municipio": "SAO PAULO", "Estado": "SP",
        "vLei12741": 1.6, "totCFe": 10.0,
        "SecProdutos": [{
            "Prod_Codigo": "10", "Prod_EAN": "7891000315507", "Prod_Descricao": "X-BURGUER", "Prod_NCM": "21069090",
            "Prod_CFOP": "5102", "Prod_Unidade": "UN", "Prod_Quantidade": 3, "Prod_Unitario": 3.333,
            "Prod_ArredTrunc": "A", "Prod_Trib12741": 1.6, "ICMS_Origem": "0", "ICMS_CSTCSOSN": "102",
            "PIS_CST": "01", "PIS_vBC": 10.0, "PIS_Perc": 0.0165, "COFINS_CST": "01", "COFINS_vBC": 10.0,
            "COFINS_Perc": 0.076}],
        "SecFormasPagtos": [{"formaPagto": 1, "valor": 20.0, "admCartao": 0}]
    })");
}

// A configured station for the communicator, with readers for what a request leaves behind: the
// day's log, the month's folder and the data the simulator received.
class Comunicador : public SATTest {
protected:
    void SetUp() override {
        SATTest::SetUp();
        if (HasFatalFailure()) return;
        configuraEstacao();
        // The engine reads the answers as UTF-8, as the communicator sets it up.
        sim->Roteiro({{QStringLiteral("utf8"), QStringLiteral("1")}});
    }
    // The log is one file per day, named by Clock, and is decoded from Windows-1252 so that its
    // accented words can be compared with the texts here. A missing log reads as empty.
    QString logServer() const {
        return Win1252::Decode(ler(ConstSAT::ValoresSAT().PastaLogSAT + QStringLiteral("ServerSAT_") +
                                   Clock::Now().toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".log")));
    }
    // Year, then a two-digit month: March 2026 gives 2026/03/ after the base, which must already
    // end in a separator. It takes the real date and not Clock's, so it does not suit a test that
    // runs under a FakeClock.
    QString pastaMes(const QString& base) const {
        const QDate d = QDate::currentDate();
        return base + QStringLiteral("%1/%2/").arg(d.year()).arg(d.month(), 2, 10, QLatin1Char('0'));
    }
    // In the simulator's record of a call, position 1 is the session number, 2 the activation code
    // and 3 the sale's XML. With no such call recorded the result is empty.
    QString enviado() const { return sim->UltimaChamada(QStringLiteral("EnviarDadosVenda")).value(3); }
};

// One coupon is followed through three operations: the key from the sale's answer names the coupon
// to cancel, and its session number is what the query asks for. A failed sale therefore ends the
// test at once, since the later steps would have nothing to work on.
TEST_F(Comunicador, VendaCancelamentoEConsultaComSeusArquivosELog) {
    const Json venda = TNotaFiscal::Transmitir(opAutorizar, pedidoVenda(), QString());
    ASSERT_EQ(venda["codigoDeRetorno"], 6000) << venda.dump();
    // The order of the pairs is compared as well as their names, so adding or moving a key in the
    // answer breaks this check.
    EXPECT_EQ(chaves(venda), (std::vector<std::string>{"numeroSessao", "codigoDeRetorno", "mensagem", "serieSAT", "XML", "Chave"}));
    const QString chave = s(venda, "Chave");
    ASSERT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{44}$")).match(chave).hasMatch()) << chave.toStdString();
    // The answer must carry the very session number the device was called with, because the query
    // further down looks the sale up by it.
    EXPECT_EQ(venda["numeroSessao"], sim->UltimaChamada(QStringLiteral("EnviarDadosVenda")).value(1).toInt());
    EXPECT_EQ(s(venda, "mensagem"), QStringLiteral("Emitido com sucesso + conteúdo notas."));
    EXPECT_EQ(s(venda, "serieSAT"), QStringLiteral("900004019"));
    // Besides being in the answer, the serial is kept in the shared settings; this is what lets it
    // be asked for once.
    EXPECT_EQ(ConstSAT::ValoresSAT().NumeroSerieSAT, QStringLiteral("900004019"));
    EXPECT_TRUE(s(venda, "XML").contains(QStringLiteral("<nCFe>")));
    EXPECT_EQ(vendasNoAparelho(), 1);

    // What the device got from the request.
    const QString dados = enviado();
    // These fragments show how the request is reshaped on its way: cash register 1 becomes 001,
    // the punctuation of CNPJ, IE and CPF is dropped, 1.6 becomes 1.60, and the quantity gets four
    // decimals while the unit price keeps its three.
    for (const char* trecho : {"<numeroCaixa>001</numeroCaixa>", "<CNPJ>11222333000181</CNPJ>", "<IE>111111111111</IE>",
                               "<CPF>12345678909</CPF>", "<xNome>MARIA</xNome>", "<xLgr>RUA DAS FLORES</xLgr>",
                               "<cEAN>7891000315507</cEAN>", "<qCom>3.0000</qCom>", "<vUnCom>3.333</vUnCom>",
                               "<indRegra>A</indRegra>", "<vItem12741>1.60</vItem12741>", "<CSOSN>102</CSOSN>",
                               "<pPIS>0.0165</pPIS>", "<vMP>20.00</vMP>", "<infCpl>;Venda: 77;</infCpl>"})
        EXPECT_TRUE(dados.contains(QString::fromUtf8(trecho))) << trecho << "\n" << dados.toStdString();
    // The signed coupon comes back from the device with the line's value worked out: 3 x 3.333 =
    // 9.999, rounded to 10.00 under rule A.
    const QString assinado = s(venda, "XML");
    EXPECT_TRUE(assinado.contains(QStringLiteral("<vProd>10.00</vProd>"))) << assinado.toStdString();

    const QString arquivo = pastaMes(ConstSAT::ValoresSAT().PastaCFeVenda) + QStringLiteral("CFe") + chave + QStringLiteral(".xml");
    EXPECT_TRUE(QFile::exists(arquivo)) << arquivo.toStdString();
    EXPECT_TRUE(QFile::exists(Paths::InProgramFolder(QStringLiteral("Log/XML_VELHO.xml"))));

    // The answer gives the key as 44 bare digits, while the cancellation request takes it with the
    // CFe prefix, as in the stored file's name.
    const Json canc = TNotaFiscal::Transmitir(opCancelar, Json{{"Ambiente", "H"}, {"ChaveAut", ("CFe" + chave).toStdString()}},
                                              QString());
    ASSERT_EQ(canc["codigoDeRetorno"], 7000) << canc.dump();
    EXPECT_EQ(chaves(canc), (std::vector<std::string>{"numeroSessao", "codigoDeRetorno", "mensagem", "serieSAT", "XML",
                                                       "XML_Aut", "Path_XML_Canc", "Chave"}));
    const QString chaveCanc = s(canc, "Chave");
    EXPECT_EQ(chaveCanc.size(), 44);
    EXPECT_NE(chaveCanc, chave);
    // XML_Aut has to match the stored sale file byte for byte. An empty read would not pass for a
    // match unnoticed, since the file's existence was checked above.
    EXPECT_EQ(s(canc, "XML_Aut").toUtf8(), ler(arquivo));
    const QString pathCanc = s(canc, "Path_XML_Canc");
    EXPECT_EQ(pathCanc, pastaMes(ConstSAT::ValoresSAT().PastaCFeCanc) + QStringLiteral("CANC_CFe") + chaveCanc + QStringLiteral(".xml"));
    EXPECT_TRUE(QFile::exists(pathCanc));
    EXPECT_TRUE(s(canc, "XML").contains(chave)) << "the cancellation names the sale";
    EXPECT_EQ(sim->Estado().value(QStringLiteral("cancelamentos")).toInt(), 1);

    // The session goes in as a number here; the test of the unknown session sends it as a text, so
    // both forms are covered.
    const int sessaoVenda = venda["numeroSessao"].get<int>();
    const Json consulta = TNotaFiscal::Transmitir(opConsultar, Json{{"Ambiente", "H"}, {"numSessao", sessaoVenda}});
    EXPECT_EQ(consulta["codigoDeRetorno"], 6000) << consulta.dump();
    EXPECT_EQ(s(consulta, "Chave"), chave);
    // Still one sale: asking for a session again must not issue a second coupon.
    EXPECT_EQ(vendasNoAparelho(), 1);

    const QString log = logServer();
    // The spaces are part of what is compared: a padded column follows the name Comunicador, and
    // the gap after the method's name differs between entries. A change to the log's layout shows
    // up here.
    for (const char* linha : {"Transmitir", "autorizarSAT   {\"NumeroCaixa\":1", "autorizarSAT   Obtendo Número Equipamento",
                              "autorizarSAT   Número Equipamento: 900004019", "autorizarSAT    ENVIANDO...",
                              "autorizarSAT    JSON RETORNO = {\"numeroSessao\"", "cancelarSAT   CANCELANDO...",
                              "cancelarSAT    JSON RETORNO = ", "consultarSessaoSAT   CONSULTANDO..."})
        EXPECT_TRUE(log.contains(QStringLiteral("Comunicador                   ") + QString::fromUtf8(linha))) << linha << "\n"
                                                                                                            << log.toStdString();
    // The serial is asked once per process.
    EXPECT_EQ(log.count(QStringLiteral("Obtendo Número Equipamento")), 1);
    // The activation code is the device's password, so the log of a full sale, cancellation and
    // query must not contain it.
    EXPECT_FALSE(log.contains(QString::fromLatin1(testes::kCodigoAtivacao)));
}

// One change that spoils a valid request, and the exact message it must bring.
struct CasoPedido {
    const char* nome;
    std::function<void(Json&)> muda;
    const char* mensagem;
};

// Each case spoils one thing in a fresh valid request, so the message can come from that change
// alone. Absent, null, blank and the text "null" are treated alike as a missing field, whereas a
// zero counts as filled in and is turned down later by the code table.
TEST_F(Comunicador, CamposObrigatoriosECodigosRecusadosComSuasMensagens) {
    // These helpers return the change itself, to be run later on the case's own request. The value
    // is captured by copy; the key is a pointer, so it must be a literal or something else that
    // outlives the table.
    const auto sem = [](const char* k) { return [k](Json& j) { j.erase(k); }; };
    const auto item = [](const char* k, Json v) { return [k, v](Json& j) { j["SecProdutos"][0][k] = v; }; };
    const auto pagto = [](const char* k, Json v) { return [k, v](Json& j) { j["SecFormasPagtos"][0][k] = v; }; };
    const auto campo = [](const char* k, Json v) { return [k, v](Json& j) { j[k] = v; }; };
    // The codes are compared as texts, so PIS "1" is refused although "01" is accepted. Several
    // cases sit just outside a table: regime 4 after 3, origin 9 after 8 and payment 11 after 10,
    // whose last good values are sent in the test of accepted codes.
    const std::vector<CasoPedido> casos = {
        {"NumeroCaixa ausente", sem("NumeroCaixa"), "Campo Obrigatório com valor em branco [NumeroCaixa]."},
        {"Emit_CNPJ nulo", campo("Emit_CNPJ", nullptr), "Campo Obrigatório com valor em branco [Emit_CNPJ]."},
        {"Emit_InscEst em branco", campo("Emit_InscEst", "   "), "Campo Obrigatório com valor em branco [Emit_InscEst]."},
        {"Emit_RegTrib texto null", campo("Emit_RegTrib", "null"), "Campo Obrigatório com valor em branco [Emit_RegTrib]."},
        {"totCFe ausente", sem("totCFe"), "Campo Obrigatório com valor em branco [totCFe]."},
        {"Prod_Codigo", item("Prod_Codigo", ""), "Campo Obrigatório com valor em branco [Prod_Codigo]."},
        {"Prod_Descricao", item("Prod_Descricao", nullptr), "Campo Obrigatório com valor em branco [Prod_Descricao]."},
        {"Prod_NCM", item("Prod_NCM", " "), "Campo Obrigatório com valor em branco [Prod_NCM]."},
        {"Prod_CFOP", item("Prod_CFOP", "null"), "Campo Obrigatório com valor em branco [Prod_CFOP]."},
        {"Prod_Unidade", item("Prod_Unidade", ""), "Campo Obrigatório com valor em branco [Prod_Unidade]."},
        {"Prod_Quantidade", item("Prod_Quantidade", nullptr), "Campo Obrigatório com valor em branco [Prod_Quantidade]."},
        {"Prod_Unitario", item("Prod_Unitario", ""), "Campo Obrigatório com valor em branco [Prod_Unitario]."},
        {"Prod_ArredTrunc", item("Prod_ArredTrunc", ""), "Campo Obrigatório com valor em branco [Prod_ArredTrunc]."},
        {"ICMS_Origem", item("ICMS_Origem", ""), "Campo Obrigatório com valor em branco [ICMS_Origem]."},
        {"ICMS_CSTCSOSN", item("ICMS_CSTCSOSN", ""), "Campo Obrigatório com valor em branco [ICMS_CSTCSOSN]."},
        {"PIS_CST", item("PIS_CST", ""), "Campo Obrigatório com valor em branco [PIS_CST]."},
        {"COFINS_CST", item("COFINS_CST", ""), "Campo Obrigatório com valor em branco [COFINS_CST]."},
        {"formaPagto", pagto("formaPagto", ""), "Campo Obrigatório com valor em branco [formaPagto]."},
        {"valor do pagamento", pagto("valor", nullptr), "Campo Obrigatório com valor em branco [valor - FormaPagto]."},
        {"sem produtos", sem("SecProdutos"), "Não foi encontrado os produtos."},
        {"sem pagamentos", sem("SecFormasPagtos"), "Não foi encontrado as formas de pagamento."},
        {"regime 4", campo("Emit_RegTrib", 4), "Regime Tributário não cadastrado [4]."},
        {"regime 0", campo("Emit_RegTrib", "0"), "Regime Tributário não cadastrado [0]."},
        {"arredondamento X", item("Prod_ArredTrunc", "X"), "Indice de Arredondamento/Truncamento não cadastrado [X]."},
        {"origem 9", item("ICMS_Origem", "9"), "Origem do Produto não cadastrado [9]."},
        {"CST 02 do NF-e", item("ICMS_CSTCSOSN", "02"), "CST/CSOSN do Produto não cadastrado [02]."},
        {"CSOSN 104", item("ICMS_CSTCSOSN", "104"), "CST/CSOSN do Produto não cadastrado [104]."},
        {"PIS 10", item("PIS_CST", "10"), "PIS CST do Produto não cadastrado [10]."},
        {"PIS 1 sem zero", item("PIS_CST", "1"), "PIS CST do Produto não cadastrado [1]."},
        {"COFINS 57", item("COFINS_CST", "57"), "COFINS CST do Produto não cadastrado [57]."},
        {"COFINS 68", item("COFINS_CST", "68"), "COFINS CST do Produto não cadastrado [68]."},
        {"forma 0", pagto("formaPagto", 0), "Forma de Pagamento não cadastrado [0]."},
        {"forma 11", pagto("formaPagto", 11), "Forma de Pagamento não cadastrado [11]."},
        {"forma PIX", pagto("formaPagto", "PIX"), "Forma de Pagamento não cadastrado [PIX]."},
    };
    // One object serves the whole table, so a refusal must leave nothing in it that changes the
    // answer to the next request.
    TNotaFiscal nota;
    for (const CasoPedido& c : casos) {
        Json j = pedidoVenda();
        c.muda(j);
        const Json r = nota.autorizarSAT(j);
        EXPECT_EQ(s(r, "mensagem"), QString::fromUtf8(c.mensagem)) << c.nome;
        // A refusal from autorizarSAT called directly puts Chave before mensagem; answers that
        // come through Transmitir end with XML and Chave.
        EXPECT_EQ(chaves(r), (std::vector<std::string>{"numeroSessao", "codigoDeRetorno", "Chave", "mensagem", "serieSAT", "XML"}))
            << c.nome;
        // The keys are present with a null value rather than left out. A caller can tell by the
        // null return code that the request was stopped before the device judged it.
        EXPECT_TRUE(r["codigoDeRetorno"].is_null() && r["XML"].is_null() && r["Chave"].is_null()) << c.nome;
    }
    // The counter alone would not show a sale that was sent and refused, so the next check also
    // makes sure that no sending call was recorded.
    EXPECT_EQ(vendasNoAparelho(), 0) << "no refused request reaches the device";
    EXPECT_TRUE(sim->UltimaChamada(QStringLiteral("EnviarDadosVenda")).isEmpty());
}

// One change that keeps the request acceptable to the communicator, and the XML fragments it must
// produce.
struct CasoCodigo {
    const char* nome;
    std::function<void(Json&)> muda;
    QStringList trechos;  // in what the device got
};

// What counts is the translation of the codes into the XML sent. The device may still refuse the
// coupon, so a return code of some kind is asked for and not 6000.
TEST_F(Comunicador, CodigosAceitosChegamAoAparelho) {
    const auto item = [](const char* k, Json v) { return [k, v](Json& j) { j["SecProdutos"][0][k] = v; }; };
    const std::vector<CasoCodigo> casos = {
        {"regime 2 com CST 00",
         [](Json& j) {
             // The regime is a text here and a number in the next case; both forms must be read
             // alike. The rate 18 is written as 18.00.
             j["Emit_RegTrib"] = "2";
             j["SecProdutos"][0]["ICMS_CSTCSOSN"] = "00";
             j["SecProdutos"][0]["ICMS_Perc"] = 18;
         },
         {QStringLiteral("<ICMS00><Orig>0</Orig><CST>00</CST><pICMS>18.00</pICMS></ICMS00>")}},
        {"regime 3 com CST 40", [](Json& j) {
             // CST 40 goes to a group without a rate, so no ICMS_Perc is given and no pICMS is
             // expected.
             j["Emit_RegTrib"] = 3;
             j["SecProdutos"][0]["ICMS_CSTCSOSN"] = "40";
         },
         {QStringLiteral("<ICMS40><Orig>0</Orig><CST>40</CST></ICMS40>")}},
        {"origem 8 e CSOSN 500", [](Json& j) {
             j["SecProdutos"][0]["ICMS_Origem"] = "8";
             j["SecProdutos"][0]["ICMS_CSTCSOSN"] = "500";
         },
         {QStringLiteral("<Orig>8</Orig><CSOSN>500</CSOSN>")}},
        {"truncamento", item("Prod_ArredTrunc", "T"), {QStringLiteral("<indRegra>T</indRegra>")}},
        {"EAN ausente e caixa abc", [](Json& j) {
             // The EAN may be left out, and its tag must then be missing too, which the end of the
             // loop checks. A cash register that is not a number becomes 000 instead of being
             // refused.
             j["SecProdutos"][0].erase("Prod_EAN");
             j["NumeroCaixa"] = "abc";
         },
         {QStringLiteral("<numeroCaixa>000</numeroCaixa>")}},
        {"cartão de débito com credenciadora", [](Json& j) {
             // The card administrator is given as 999 and must follow the amount as cAdmC; the
             // base request has 0 there.
             j["SecFormasPagtos"][0]["formaPagto"] = "4";
             j["SecFormasPagtos"][0]["admCartao"] = 999;
         },
         {QStringLiteral("<cMP>04</cMP><vMP>20.00</vMP><cAdmC>999</cAdmC>")}},
        {"vale combustível e outros", [](Json& j) {
             // The request's payment codes are not the ones written to the XML: 9 becomes 13 and
             // 10 becomes 99. The second amount is the text "1.5" and must come out as 1.50.
             j["SecFormasPagtos"][0]["formaPagto"] = 9;
             j["SecFormasPagtos"].push_back(Json{{"formaPagto", 10}, {"valor", "1.5"}});
         },
         {QStringLiteral("<cMP>13</cMP>"), QStringLiteral("<cMP>99</cMP><vMP>1.50</vMP>")}},
        {"PIS 99 e COFINS 75", [](Json& j) {
             j["SecProdutos"][0]["PIS_CST"] = "99";
             j["SecProdutos"][0]["COFINS_CST"] = "75";
         },
         {QStringLiteral("<CST>99</CST>"), QStringLiteral("<CST>75</CST>")}},
    };
    TNotaFiscal nota;
    for (const CasoCodigo& c : casos) {
        Json j = pedidoVenda();
        c.muda(j);
        const Json r = nota.autorizarSAT(j);
        // A null code would mean the request was stopped early, and the data read next would then
        // belong to the case before.
        EXPECT_FALSE(r["codigoDeRetorno"].is_null()) << c.nome << ": " << r.dump();
        const QString dados = enviado();
        for (const QString& t : c.trechos) EXPECT_TRUE(dados.contains(t)) << c.nome << ": " << t.toStdString() << "\n" << dados.toStdString();
        // The case is picked by a word in its name, so renaming it without "EAN" would silently
        // drop this check.
        if (QString::fromUtf8(c.nome).contains(QStringLiteral("EAN"))) {
            EXPECT_FALSE(dados.contains(QStringLiteral("<cEAN>")));
        }
    }
}

// Three ways to fail are told apart: the device answers with a refusal code, the communicator
// stops the request itself and leaves the code null, or the operation does not exist.
TEST_F(Comunicador, RecusaDoAparelhoESessaoDesconhecida) {
    // Present but empty: a coupon without items, which the device refuses.
    Json j = pedidoVenda();
    // An absent SecProdutos is refused by the communicator, but an empty list passes that check
    // and reaches the device.
    j["SecProdutos"] = Json::array();
    const Json r = TNotaFiscal::Transmitir(opAutorizar, j);
    ASSERT_FALSE(r["codigoDeRetorno"].is_null()) << r.dump();
    EXPECT_NE(r["codigoDeRetorno"], 6000);
    EXPECT_EQ(chaves(r), (std::vector<std::string>{"numeroSessao", "codigoDeRetorno", "mensagem", "serieSAT", "XML", "Chave"}));
    // A refusal reads "session|code|text|0000|": its fourth field is the authority's code.
    EXPECT_EQ(s(r, "mensagem"), QStringLiteral("0000"));
    EXPECT_TRUE(QFile::exists(ConstSAT::ValoresSAT().PastaLogZore + QStringLiteral("CFe_autorizacao.xml")));
    const QString log = logServer();
    // The search starts at the entry's label and looks at the next 200 characters, so the text has
    // to belong to that entry and not to another place in the log. The position is asserted first
    // because mid needs a real one.
    const qsizetype estendido = log.indexOf(QStringLiteral("Comunicador        Retorno Extendido = "));
    ASSERT_GE(estendido, 0) << log.toStdString();
    EXPECT_TRUE(log.mid(estendido, 200).contains(QStringLiteral("Erro de validação do conteúdo"))) << log.toStdString();

    const Json c = TNotaFiscal::Transmitir(opConsultar, Json{{"numSessao", "424242"}});
    EXPECT_EQ(c["codigoDeRetorno"], 11003) << c.dump();
    // The fourth field of "session|11003|Sessão não existe|0000|".
    EXPECT_EQ(s(c, "mensagem"), QStringLiteral("0000"));
    // Without numSessao the request stops at the required-field check, while the unknown session
    // above got as far as the device and came back with its code.
    const Json semSessao = TNotaFiscal::Transmitir(opConsultar, Json{{"Ambiente", "P"}});
    EXPECT_EQ(s(semSessao, "mensagem"), QStringLiteral("Campo Obrigatório com valor em branco [numSessao]."));

    // A cancellation of a coupon this station never stored names no file of its own.
    const Json canc = TNotaFiscal::Transmitir(opCancelar, Json{{"ChaveAut", "../../etc/passwd"}});
    // A null code and a message show that the cancellation ended before the device answered it,
    // and the counter below confirms that nothing was cancelled.
    EXPECT_TRUE(canc["codigoDeRetorno"].is_null()) << canc.dump();
    EXPECT_FALSE(s(canc, "mensagem").isEmpty());
    EXPECT_EQ(sim->Estado().value(QStringLiteral("cancelamentos")).toInt(), 0);
    const Json semChave = TNotaFiscal::Transmitir(opCancelar, Json{{"Ambiente", "H"}});
    EXPECT_EQ(s(semChave, "mensagem"), QStringLiteral("Campo Obrigatório com valor em branco [ChaveAut]."));

    // A number outside the known operations still gets an answer object with a message, even
    // though the request itself is valid.
    const Json outra = TNotaFiscal::Transmitir(static_cast<Enum_Operacao>(7), pedidoVenda());
    EXPECT_EQ(s(outra, "mensagem"), QStringLiteral("Não existe a operação solicitada."));
    EXPECT_EQ(vendasNoAparelho(), 0);
}

// What the simulator is told before the sale. An empty mensagem means the expected text holds the
// session number and has to be put together during the test.
struct CasoData {
    const char* nome;
    QMap<QString, QString> roteiro;
    QString dataAparelho;  // estado data_atual; empty: the device's clock
    QString mensagem;
};

// Days are compared, not hours. The computer stands at 16/12 10:30: a device at 15/12 23:59 is
// under eleven hours behind but on another day, so the sale stops; one at 16/12 08:00 is on the
// same day, so it goes.
TEST_F(Comunicador, DataDoComputadorContraADoAparelho) {
    FakeClock relogio(QDateTime(QDate(2026, 12, 16), QTime(10, 30)));
    // In the last case the device's answer is preceded by the session number, which makes 0000 the
    // fourth field, the one used as the message.
    const std::vector<CasoData> casos = {
        {"data diferente", {}, QStringLiteral("20261215235900"),
         QStringLiteral("A data do computador (16/12/2026) é diferente  da data do SAT (15/12/2026)")},
        {"aparelho sem resposta", {{QStringLiteral("resposta_status"), QStringLiteral("Erro ao comunicar com o aparelho")}},
         QStringLiteral("20261215235900"), QString()},
        {"aparelho bloqueado", {{QStringLiteral("resposta_status"), QStringLiteral("10099|SAT bloqueado pelo contribuinte|0000|")}},
         QString(), QStringLiteral("0000")},
    };
    for (const CasoData& c : casos) {
        // The whole state is read, changed and written back, so the sales counter survives.
        // data_atual is removed when a case gives none, or the previous case's date would still be
        // in force.
        QMap<QString, QString> estado = sim->Estado();
        if (c.dataAparelho.isEmpty())
            estado.remove(QStringLiteral("data_atual"));
        else
            estado[QStringLiteral("data_atual")] = c.dataAparelho;
        sim->GravarEstado(estado);
        sim->Roteiro(c.roteiro);
        const Json r = TNotaFiscal::Transmitir(opAutorizar, pedidoVenda());
        EXPECT_TRUE(r["codigoDeRetorno"].is_null()) << c.nome;
        // An answer that is not split into fields is passed on whole: the session number, a line
        // break, the device's text and another line break. The number is known only after the
        // call, so it is read from the simulator's record.
        const QString esperada =
            c.mensagem.isEmpty() ? sim->UltimaChamada(QStringLiteral("ConsultarStatusOperacional")).value(1) +
                                       QStringLiteral("\r\nErro ao comunicar com o aparelho\r\n")
                                 : c.mensagem;
        EXPECT_EQ(s(r, "mensagem"), esperada) << c.nome;
    }
    EXPECT_EQ(vendasNoAparelho(), 0);

    // The same day on both: the sale goes.
    QMap<QString, QString> estado = sim->Estado();
    estado[QStringLiteral("data_atual")] = QStringLiteral("20261216080000");
    sim->GravarEstado(estado);
    // An empty script drops the blocked answer of the last case, so the device reports its real
    // status again.
    sim->Roteiro({});
    const Json r = TNotaFiscal::Transmitir(opAutorizar, pedidoVenda());
    EXPECT_EQ(r["codigoDeRetorno"], 6000) << r.dump();
    // The folder follows the date set for the test, which is why its year and month are written
    // out instead of taken from pastaMes.
    EXPECT_TRUE(QDir(ConstSAT::ValoresSAT().PastaCFeVenda + QStringLiteral("2026/12")).exists());
}


// The settings are changed through a reference to the shared object and before nota is made, so
// that the device object it sets up is built from them.
TEST_F(Comunicador, AparelhoProprioComAsConfiguracoesDoSAT) {
    ConstSAT::TValoresSAT& v = ConstSAT::ValoresSAT();
    v.RGSATREDETIPOINTER = 1;
    v.EDSATREDESSID = QStringLiteral("RESTAURANTE");
    v.CBSATREDESEG = 3;
    v.EDSATREDECODIGO = QStringLiteral(" frase da rede ");
    v.EDSATREDEUSUARIO = QStringLiteral("pppoe");
    v.EDSATREDESENHA = QStringLiteral("segredo");
    v.CBSATREDEPROXY = 9;  // outside the list: none
    v.EDSATREDEPROXYIP = QStringLiteral("10.0.0.1");
    v.EDSATREDEPROXYPORTA = 3128;
    v.EDSATREDEPROXYUSER = QStringLiteral("proxy");
    v.EDSATREDEPROXYSENHA = QStringLiteral("senha-proxy");
    TNotaFiscal nota;
    TZOReSAT& sat = nota.ZOReSat();
    EXPECT_EQ(sat.Modelo(), satDinamico_stdcall);
    EXPECT_TRUE(sat.ArqLOG.endsWith(QStringLiteral("Log/LogZore/LogZore_") + Clock::Now().toString(QStringLiteral("ddMMyyyy")) +
                                    QStringLiteral(".log")))
        << sat.ArqLOG.toStdString();
    EXPECT_EQ(sat.Config().ide_CNPJ, QString::fromLatin1(testes::kCNPJSoftwareHouse));
    EXPECT_TRUE(sat.Config().EhUTF8());
    // The device's status was asked with the settings' activation code.
    EXPECT_EQ(sim->UltimaChamada(QStringLiteral("ConsultarStatusOperacional")).value(2), QString::fromLatin1(testes::kCodigoAtivacao));
    EXPECT_EQ(nota.codigoStatus, 10000);
    // The state holds no data_atual here, so the simulator reports its own clock and the real date
    // is expected.
    EXPECT_EQ(nota.dataSAT, QDate::currentDate());
    const TRede& r = sat.Rede();
    // The settings hold list positions that become enum values: network type 1 is infWIFI and
    // security 3 is segWPA2. Position 9 lies outside the proxy list and must fall back to 0.
    EXPECT_EQ(r.tipoInter, infWIFI);
    EXPECT_EQ(r.SSID, QStringLiteral("RESTAURANTE"));
    EXPECT_EQ(r.seg, segWPA2);
    // The spaces at both ends are kept, because they can be part of a network phrase.
    EXPECT_EQ(r.codigo, QStringLiteral(" frase da rede "));
    EXPECT_EQ(r.usuario, QStringLiteral("pppoe"));
    EXPECT_EQ(r.senha, QStringLiteral("segredo"));
    EXPECT_EQ(r.proxy, 0);
    EXPECT_EQ(r.proxy_ip, QStringLiteral("10.0.0.1"));
    EXPECT_EQ(r.proxy_porta, 3128);
    EXPECT_EQ(r.proxy_user, QStringLiteral("proxy"));
    EXPECT_EQ(r.proxy_senha, QStringLiteral("senha-proxy"));
}

}  // namespace
