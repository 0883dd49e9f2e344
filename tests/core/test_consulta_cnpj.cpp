// The company lookup by CNPJ against the maker's stand-in on loopback: what is asked, what an
// answer fills, and the texts of each failure.
#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uConsultaCNPJ.h"
#include "support/SimuladorConsultaCNPJ.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

using namespace zunfo;
using test::SimuladorConsultaCNPJ;

namespace {

const QByteArray kEmpresa = R"({"razao_social":"PADARIA BOM PAO LTDA","nome_fantasia":"BOM PAO","cnpj":"11222333000181",
 "ie":"123456789","regime":"1","cep":"01001-000","logradouro":"PRACA DA SE","numero":"12A","bairro":"SE",
 "cidade":"SAO PAULO","uf":"SP","cidade_ibge":"3550308"})";

QString erro(const std::function<void()>& f) {
    try {
        f();
    } catch (const Exception& e) {
        return e.message();
    }
    return {};
}

TEST(ConsultaCNPJ, RespostaPreencheAEmpresa) {
    test::TestHome home;
    SimuladorConsultaCNPJ sim;
    sim.Registra("11222333000181", kEmpresa);
    const auto e = TdmConsultaCNPJ::doRequestCNPJ(QStringLiteral("11.222.333/0001-81"), true);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->RazaoSocial, "PADARIA BOM PAO LTDA");
    EXPECT_EQ(e->NomeFantasia, "BOM PAO");
    EXPECT_EQ(e->CNPJ, "11222333000181");
    EXPECT_EQ(e->InscricaoEstadual, "123456789");
    EXPECT_EQ(e->StrCRT, "1");
    EXPECT_EQ(e->CEP, "01001-000");
    EXPECT_EQ(e->Rua, "PRACA DA SE");
    EXPECT_EQ(e->Numero, "0") << "a number that is not one becomes 0";
    EXPECT_EQ(e->Bairro, "SE");
    EXPECT_EQ(e->Cidade, "SAO PAULO");
    EXPECT_EQ(e->UF, "SP");
    EXPECT_EQ(e->IBGE, "3550308");
    EXPECT_TRUE(e->Complemento.isEmpty()) << "a missing member leaves its field empty";
    ASSERT_EQ(sim.Servidor().Requests().size(), 1);
    EXPECT_EQ(sim.Servidor().Requests()[0].target, "/api/consulta/consulta_cnpj.php?cnpj=11222333000181&atualizar=1");
    TdmConsultaCNPJ::doRequestCNPJ(QStringLiteral("11222333000181"), false);
    EXPECT_EQ(sim.Servidor().Requests()[1].target, "/api/consulta/consulta_cnpj.php?cnpj=11222333000181");
}

TEST(ConsultaCNPJ, FalhasComSeusTextos) {
    test::TestHome home;
    SimuladorConsultaCNPJ sim;
    const QString tag = QStringLiteral("[ERRO AO CONSULTAR:] ");
    struct Caso {
        const char* nome;
        const char* cnpj;
        bool internet;
        const char* texto;
    };
    const Caso casos[] = {
        {"sem internet", "11222333000181", false, "Você não possui Conexão com a Internet !"},
        {"vazio", " ./- ", true, "Informe um CNPJ para consulta !"},
        {"um CPF", "529.982.247-25", true, "Consulta disponível apenas para pessoa JURÍDICA !"},
        {"não encontrado", "11222333000181", true, "Consulta não retornou dados !"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sim.SetInternet(c.internet);
        EXPECT_EQ(erro([&] { TdmConsultaCNPJ::doRequestCNPJ(QString::fromUtf8(c.cnpj), false); }),
                  tag + QString::fromUtf8(c.texto));
    }
    EXPECT_EQ(sim.Servidor().Requests().size(), 1) << "only the well-formed CNPJ reached the server";

    // A server that is not there: the transport's text, with the same tag.
    test::TestHome outra;
    TConfigIni::GravaString(QStringLiteral("GERAL"), QStringLiteral("URL_API_CONSULTA"),
                            QStringLiteral("http://127.0.0.1:%1").arg(test::LoopbackServer::RefusedPort()));
    sim.SetInternet(true);
    const QString texto = erro([] { TdmConsultaCNPJ::doRequestCNPJ(QStringLiteral("11222333000181"), false); });
    EXPECT_TRUE(texto.startsWith(tag)) << texto.toStdString();
    EXPECT_GT(texto.size(), tag.size());
}

}  // namespace
