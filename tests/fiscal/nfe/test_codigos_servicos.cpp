// Service names and request schemas of the layouts, schema names, event types and the event
// detail codes; the NF-e event parser in the base's registry.
#include "fiscal/nfe/pcnConversaoNFe.h"
#include "support_codigos.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace zunfo;
using namespace zunfo::testes;

namespace {
// Each count is both the limit of the loops below and, cast to the enum, the first value past its
// end. It has to grow with the enum, or the loops miss the new entries and the out-of-range checks
// hit a real one.
constexpr int kLayouts = 20;
constexpr int kSchemas = 50;
}  // namespace

// Layouts that only stand for an address have an empty service name and schErro as schema.
// Different layouts may share a schema: NfeRecepcao and NfeAutorizacao both send schNfe.
TEST(CodigosServicos, ServiceNameAndRequestSchemaOfEachLayout) {
    struct Caso {
        TLayOut layout;
        const char* servico;
        TSchemaNFe schema;
    };
    const Caso casos[] = {
        {LayNfeRecepcao, "NfeRecepcao", schNfe},
        {LayNfeRetRecepcao, "NfeRetRecepcao", schconsReciNFe},
        {LayNfeConsulta, "NfeConsultaProtocolo", schconsSitNFe},
        {LayNfeStatusServico, "NfeStatusServico", schconsStatServ},
        {LayNFeCCe, "RecepcaoEvento", schenvEvento},
        {LayNFeEventoAN, "RecepcaoEvento", schenvEvento},
        {LayNFeDownloadNFe, "NfeDownloadNF", schdownloadNFe},
        {LayNfeAutorizacao, "NfeAutorizacao", schNfe},
        {LayNfeRetAutorizacao, "NfeRetAutorizacao", schretEnviNFe},
        {LayDistDFeInt, "NFeDistribuicaoDFe", schdistDFeInt},
        {LayNFCeEPEC, "EventoEPEC", scheventoEPEC},
        {LayNFeURLQRCode, "", schErro},
        {LayURLConsultaNFe, "", schErro},
        {LayURLConsultaNFCe, "", schErro},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(LayOutToServico(c.layout), c.servico) << int(c.layout);
        EXPECT_EQ(LayOutToSchema(c.layout), c.schema) << int(c.layout);
    }
    EXPECT_EQ(LayOutToSchema(static_cast<TLayOut>(kLayouts)), schErro);
}

// The lookup ignores letter case but needs the whole name. A miss returns LayNfeRecepcao, which is
// also a real layout, so only ok tells the two apart.
TEST(CodigosServicos, ServiceNamesFindTheirLayoutInAnyLetterCase) {
    ExpectLeituras({
        // Three layouts share the event service: the last row wins.
        {"RecepcaoEvento", Ler(ServicoToLayOut, "RecepcaoEvento"), int(LayNFeEventoAN), true},
        {"lower case", Ler(ServicoToLayOut, "nfeautorizacao"), int(LayNfeAutorizacao), true},
        {"upper case", Ler(ServicoToLayOut, "NFESTATUSSERVICO"), int(LayNfeStatusServico), true},
        {"unknown", Ler(ServicoToLayOut, "NfeConsultaCadastro4"), int(LayNfeRecepcao), false},
        // The address-only layouts have no row, so the empty name is unknown.
        {"empty", Ler(ServicoToLayOut, ""), int(LayNfeRecepcao), false},
    });
    // Every layout with a service name is found again by it, bar the two earlier event rows.
    for (int i = 0; i < kLayouts; ++i) {
        const auto layout = static_cast<TLayOut>(i);
        const QString servico = LayOutToServico(layout);
        // The skipped layouts have either no name to look up or the shared event name, which leads
        // to LayNFeEventoAN and not back to them.
        if (servico.isEmpty() || layout == LayNFeCCe || layout == LayNFeEvento) continue;
        bool ok = false;
        // The name is put in upper case so that the same loop also exercises the case-insensitive
        // match for each row.
        EXPECT_EQ(ServicoToLayOut(ok, servico.toUpper()), layout) << servico.toStdString();
        EXPECT_TRUE(ok);
    }
}

// The name is the enumerator without "sch", its letter case kept: schenvEvento gives "envEvento"
// and schInutNFe gives "InutNFe".
TEST(CodigosServicos, SchemaNamesDropThePrefix) {
    EXPECT_EQ(SchemaNFeToStr(schNfe), "Nfe");
    EXPECT_EQ(SchemaNFeToStr(schErro), "Erro");
    EXPECT_EQ(SchemaNFeToStr(schenvEvento), "envEvento");
    EXPECT_EQ(SchemaNFeToStr(schInutNFe), "InutNFe");
    EXPECT_EQ(SchemaNFeToStr(schdistDFeInt), "distDFeInt");
    EXPECT_EQ(SchemaNFeToStr(schAtualizacaoDataPrevisaoEntrega), "AtualizacaoDataPrevisaoEntrega");
    EXPECT_EQ(SchemaNFeToStr(static_cast<TSchemaNFe>(kSchemas)), "");
    // No two kinds share a name.
    QSet<QString> nomes;
    for (int i = 0; i < kSchemas; ++i) nomes.insert(SchemaNFeToStr(static_cast<TSchemaNFe>(i)));
    // The set drops repeats, so a shared name or a second empty one would leave fewer than 50.
    EXPECT_EQ(nomes.size(), kSchemas);
}

TEST(CodigosServicos, AServiceNameBecomesASchemaName) {
    const auto schemaDoServico = [](const QString& servico) {
        bool ok = false;
        const TLayOut layout = ServicoToLayOut(ok, servico);
        // ok has to be tested before the layout is used. An unknown service yields LayNfeRecepcao,
        // whose schema is schNfe, so without the test "NfeInexistente" would come out as "Nfe".
        return ok ? SchemaNFeToStr(LayOutToSchema(layout)) : QString();
    };
    EXPECT_EQ(schemaDoServico("NfeAutorizacao"), "Nfe");
    EXPECT_EQ(schemaDoServico("NFERETAUTORIZACAO"), "retEnviNFe");
    EXPECT_EQ(schemaDoServico("RecepcaoEvento"), "envEvento");
    EXPECT_EQ(schemaDoServico("NfeInexistente"), "");
}

// The name is the letter e followed by the six digits of the event type, as in e110111 for type
// 110111. Schemas that are not for one event's detail, such as schNfe or the envelope
// schenvEvento, give an empty name.
TEST(CodigosServicos, EventSchemaNames) {
    struct Caso {
        TSchemaNFe schema;
        const char* nome;
    };
    const Caso casos[] = {
        {schCancGenerico, "e110001"},     {schEnvCCe, "e110110"},
        {schcancNFe, "e110111"},          {schCancSubst, "e110112"},
        {schEnvEPEC, "e110140"},          {schManifDestOperNaoRealizada, "e210240"},
        {schCompEntrega, "e110130"},      {schConcFinanceira, "e110750"},
        {schImobilizacaoItem, "e211130"}, {schAtualizacaoDataPrevisaoEntrega, "e112150"},
        {schNfe, ""},                     {schenvEvento, ""},
        {schEnvEventoCancNFe, ""},        {schErro, ""},
    };
    for (const auto& c : casos) EXPECT_EQ(SchemaEventoNFeToStr(c.schema), c.nome) << int(c.schema);
    // 34 kinds have a name, each its own.
    QSet<QString> nomes;
    int comNome = 0;
    for (int i = 0; i < kSchemas; ++i) {
        const QString nome = SchemaEventoNFeToStr(static_cast<TSchemaNFe>(i));
        if (nome.isEmpty()) continue;
        ++comNome;
        nomes.insert(nome);
        EXPECT_TRUE(nome.startsWith(QLatin1Char('e')) && nome.size() == 7) << nome.toStdString();
    }
    // Two totals are needed: comNome counts the kinds that have a name, and the set counts
    // distinct names. Were two kinds to share one, the first would stay at 34 and the second drop
    // to 33.
    EXPECT_EQ(comNome, 34);
    EXPECT_EQ(nomes.size(), 34);
}

// teNaoMapeado has a code of its own, "-99999", and is also the answer for an unknown code. Only
// ok separates them: true for "-99999", false for "110113".
TEST(CodigosServicos, EventTypeCodesAsTheNFeReadsThem) {
    ExpectLeituras({
        {"110111", Ler(StrToTipoEvento, "110111"), int(teCancelamento), true},
        {"110110", Ler(StrToTipoEvento, "110110"), int(teCCe), true},
        {"110112", Ler(StrToTipoEvento, "110112"), int(teCancSubst), true},
        {"110140", Ler(StrToTipoEvento, "110140"), int(teEPECNFe), true},
        {"-99999", Ler(StrToTipoEvento, "-99999"), int(teNaoMapeado), true},
        {"112150", Ler(StrToTipoEvento, "112150"), int(teAtualizacaoDataPrevisaoEntrega), true},
        {"510630", Ler(StrToTipoEvento, "510630"), int(teRegistroPassagemMDFe), true},
        {"110113", Ler(StrToTipoEvento, "110113"), int(teNaoMapeado), false},
        {"empty", Ler(StrToTipoEvento, ""), int(teNaoMapeado), false},
    });
    // What the event writer writes through the base's codes, the NF-e reads back.
    for (auto tipo : {teCCe, teCancelamento, teCancSubst, teEPECNFe, teManifDestConfirmacao, teManifDestCiencia,
                      teManifDestDesconhecimento, teManifDestOperNaoRealizada, teComprEntregaNFe,
                      teCancComprEntregaNFe, teAtorInteressadoNFe, teInsucessoEntregaNFe,
                      teCancInsucessoEntregaNFe, teConcFinanceira, teCancConcFinanceira, teCancGenerico,
                      tePagIntegLibCredPresAdq, teImporALCZFM, teSolicApropCredPres, teImobilizacaoItem,
                      teManifPedTransfCredCBSSucessao, teAtualizacaoDataPrevisaoEntrega}) {
        bool ok = false;
        // Writing and reading use different functions, the base's table and the NF-e's, so a type
        // present in just one of them shows up here. The list is written out by hand, and a new
        // event type is not covered until it is added.
        EXPECT_EQ(StrToTipoEvento(ok, TipoEventoToStr(tipo)), tipo) << TipoEventoToStr(tipo).toStdString();
        EXPECT_TRUE(ok);
    }
}

// The parser is found without the test registering it, and the model name matches in any letter
// case.
TEST(CodigosServicos, TheNFeParserIsInTheBaseRegistry) {
    bool ok = false;
    EXPECT_EQ(StrToTpEventoDFe(ok, "110112", "NFe"), teCancSubst);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToTpEventoDFe(ok, "110111", "nfe"), teCancelamento);
    EXPECT_TRUE(ok);
    // A later registration under the same name changes nothing.
    RegistrarStrToTpEventoDFe([](bool& ok2, const QString&) {
        ok2 = true;
        return teCCe;
    }, "NFE");
    EXPECT_EQ(StrToTpEventoDFe(ok, "110111", "NFe"), teCancelamento);
    EXPECT_EQ(StrToTpEventoDFe(ok, "110113", "NFe"), teNaoMapeado);
    EXPECT_FALSE(ok);
}

// The author codes skip 4 and end with 9 before 8, so value 5 writes "9" and value 6 writes "8".
// For tpAutorizacao the empty code is a valid answer, taNaoInformar, while an unknown "2" falls
// back to taNaoPermite with ok false.
TEST(CodigosServicos, EventDetailCodes) {
    ExpectTextos({
        {"tpAutor", CodigosEmOrdem(TipoAutorToStr, 7), "1|2|3|5|6|9|8"},
        {"tpAutorizacao", CodigosEmOrdem(AutorizacaoToStr, 3), "0|1|"},
        {"tpMotivo", CodigosEmOrdem(TipoMotivoToStr, 4), "1|2|3|4"},
        {"indOp", CodigosEmOrdem(IndOperacaoToStr, 3), "1|2|3"},
    });
    ExpectLidoDeVolta("tpAutor", TipoAutorToStr, StrToTipoAutor, 7);
    ExpectLidoDeVolta("tpAutorizacao", AutorizacaoToStr, StrToAutorizacao, 3);
    ExpectLidoDeVolta("tpMotivo", TipoMotivoToStr, StrToTipoMotivo, 4);
    ExpectLidoDeVolta("indOp", IndOperacaoToStr, StrToIndOperacao, 3);
    ExpectLeituras({
        {"tpAutorizacao empty", Ler(StrToAutorizacao, ""), int(taNaoInformar), true},
        {"tpAutor 4", Ler(StrToTipoAutor, "4"), int(taEmpresaEmitente), false},
        {"tpAutorizacao 2", Ler(StrToAutorizacao, "2"), int(taNaoPermite), false},
        {"tpMotivo 5", Ler(StrToTipoMotivo, "5"), int(tmNaoEncontrado), false},
        {"indOp 4", Ler(StrToIndOperacao, "4"), int(ioConsultaCSC), false},
    });
}
