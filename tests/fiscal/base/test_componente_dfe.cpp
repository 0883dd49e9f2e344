// The engine base component: the services table with its versions and redirections, the
// schema files by version, saving XML files, the mail hand-off and the raising of errors.
#include "fiscal/base/uDFeConfiguracoes.h"
#include "fiscal/base/uDFeExcecao.h"
#include "fiscal/base/uZOReDFe.h"
#include "fiscal/base/uZOReMail.h"
#include "fiscal/base/uZOReMemIni.h"

#include "core/uWin1252.h"
#include "support_dfe.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <thread>
#include <vector>
#include "support/MailGravador.h"
#include <gtest/gtest.h>

using namespace zunfo;
using zunfo::test::MensagemDe;
using zunfo::test::S;

namespace {

// An INI text given as a list of lines. Section names join model, state and environment, so
// NFe_SP_H answers NFe, SP and taHomologacao, and a version may follow the service name in the
// key. "Usar" sends the lookup to another section, while "WSDL" and "SoapAction" name sections
// searched for the same service. The failing routes are here too: AM and AC point at each other,
// PA points at a section that is not in the list, and RJ has only the status service.
const QStringList kServicos = {
    "; the services of a few states",
    "[NFe_SP_H]",
    "NfeAutorizacao_3.10=https://sp/h/autorizacao310",
    "NFEAUTORIZACAO_4.00=https://sp/h/autorizacao400",
    "NfeStatusServico=https://sp/h/status",
    "NfeConsultaCadastro_4.50=https://sp/h/cadastro450",
    "WSDL=WSDL_SP",
    "SoapAction=SOAP_SP",
    "[WSDL_SP]",
    "NfeAutorizacao_4.00=NFeAutorizacao4",
    "[SOAP_SP]",
    "NfeAutorizacao_3.10=http://soap/autorizacao310",
    "[NFe_MG_H]",
    "Usar=SVRS_H",
    "[svrs_h]",
    "NfeAutorizacao_4.00=https://svrs/h/autorizacao",
    "[NFe_AM_H]",
    "Usar=NFe_AC_H",
    "[NFe_AC_H]",
    "Usar=NFe_AM_H",
    "[NFe_PA_H]",
    "Usar=NFe_XX_H",
    "[NFe_RJ_H]",
    "NfeStatusServico_4.00=https://rj/h/status",
};

// Makes the engine usable on its own by answering what it asks of a document engine, and brings
// CarregarServicos into public reach so that a reload can be forced.
class TMotorTeste : public TZOReDFe {
public:
    // Empty unless a test sets it. LocalizarSchema leaves the version alone for an empty name, so
    // the services table then decides the version in LerServicoDeParams.
    QString schemaDoServico;
    // The service asked for is ignored, so one schema name stands for every service.
    QString NomeSchemaDoServico(const QString&) override { return schemaDoServico; }
    using TZOReDFe::CarregarServicos;
    // Read back through SSL().NameSpaceURI() in the last test.
    QString GetNameSpaceURI() override { return QStringLiteral("http://www.portalfiscal.inf.br/nfe"); }
};

// The table is set before any lookup, because the first lookup loads it and later changes to the
// settings are not seen until CarregarServicos runs.
std::unique_ptr<TMotorTeste> MotorComServicos() {
    auto m = std::make_unique<TMotorTeste>();
    m->Configuracoes().WebServices().SetParams(kServicos);
    return m;
}

}  // namespace

TEST(TabelaServicos, VersionedLookupInOneSection) {
    auto m = MotorComServicos();
    struct Caso {
        double pedida;
        double achada;
        const char* url;
    } casos[] = {
        {4.00, 4.00, "https://sp/h/autorizacao400"},
        {4.50, 4.00, "https://sp/h/autorizacao400"},
        {3.50, 3.10, "https://sp/h/autorizacao310"},
        {3.10, 3.10, "https://sp/h/autorizacao310"},
        {2.00, 0, ""},  // below every version: the key without version, absent here
    };
    for (const Caso& c : casos) {
        // The version goes in as the request and comes back as what was found, so each case works
        // on a copy.
        double v = c.pedida;
        QString url;
        m->LerServicoChaveDeParams("nfe_sp_h", "NfeAutorizacao", v, url);
        EXPECT_DOUBLE_EQ(v, c.achada) << c.pedida;
        EXPECT_EQ(S(url), c.url) << c.pedida;
    }
    double v = 4.00;
    QString url;
    m->LerServicoChaveDeParams("NFe_SP_H", "NfeStatusServico", v, url);
    EXPECT_EQ(S(url), "https://sp/h/status");
    EXPECT_DOUBLE_EQ(v, 0);
    // Set again because the lookup above left it at 0.
    v = 4.00;
    m->LerServicoChaveDeParams("NFe_ZZ_H", "NfeStatusServico", v, url);
    EXPECT_TRUE(url.isEmpty());
    EXPECT_DOUBLE_EQ(v, 4.00);  // no section: the version stays
}

TEST(TabelaServicos, FullLookupWithWsdlSoapActionAndRedirection) {
    auto m = MotorComServicos();
    double v = 4.00;
    QString url, servico, soap;
    m->LerServicoDeParams("NFe", "SP", taHomologacao, "NfeAutorizacao", v, url, servico, soap);
    EXPECT_EQ(S(url), "https://sp/h/autorizacao400");
    EXPECT_EQ(S(servico), "NFeAutorizacao4");
    EXPECT_EQ(S(soap), "http://soap/autorizacao310");
    EXPECT_DOUBLE_EQ(v, 3.10);  // the SOAP action's section settles it

    // A state that only names a shared section; letter case of names does not matter.
    EXPECT_EQ(S(m->LerURLDeParams("NFe", "MG", taHomologacao, "NfeAutorizacao", 4.00)), "https://svrs/h/autorizacao");
    // MG has no version key of its own; the 4.00 is the one found in the shared section it is sent
    // to.
    EXPECT_DOUBLE_EQ(m->LerVersaoDeParams("NFe", "MG", taHomologacao, "NfeAutorizacao", 4.00), 4.00);
    // Below every version the requested one is kept.
    EXPECT_DOUBLE_EQ(m->LerVersaoDeParams("NFe", "SP", taHomologacao, "NfeStatusServico", 2.00), 2.00);

    // Each message names the section where the search stopped, not always the one asked for: PA
    // reports NFe_XX_H, the target of its redirection, and AM reports NFe_AM_H, reached again by
    // way of AC. An empty model or state is refused by a message of its own. The SP case in
    // taProducao looks for a name ending in P, which the table lacks.
    struct Erro {
        const char* modelo;
        const char* uf;
        TZOReTipoAmbiente amb;
        const char* esperado;
    } erros[] = {
        {"", "SP", taHomologacao, "ModeloDFe não pode ser vazio"},
        {"NFe", "", taHomologacao, "UF não pode ser vazia"},
        {"NFe", "AM", taHomologacao,
         "Redirecionamento circular detectado: Sessão \"NFe_AM_H\" no arquivo \"ZOReServicos\""},
        {"NFe", "PA", taHomologacao, "Sessão \"NFe_XX_H\", não encontrada no arquivo \"ZOReServicos\""},
        {"NFe", "SP", taProducao, "Sessão \"NFe_SP_P\", não encontrada no arquivo \"ZOReServicos\""},
        {"NFe", "RJ", taHomologacao,
         "URL para o serviço \"NfeAutorizacao\" não encontrada na sessão \"NFe_RJ_H\" no arquivo \"ZOReServicos\""},
    };
    for (const Erro& e : erros) {
        // Declared inside the loop so that a version changed by one failing lookup cannot reach
        // the next.
        double versao = 4.00;
        QString u;
        EXPECT_EQ(S(MensagemDe([&] { m->LerServicoDeParams(e.modelo, e.uf, e.amb, "NfeAutorizacao", versao, u); })),
                  e.esperado);
    }
}

// Addresses looked up again come from what was found before, and are what a first lookup in
// the table as loaded gives: each state, environment, service and version its own, the table
// loaded again or changed through IniParams seen at once, failures raised each time.
TEST(TabelaServicos, RepeatedLookupsFollowTheTableAsLoaded) {
    // Everything that tells one lookup from another. An answer kept under fewer of these would be
    // handed to the wrong query, for example the 3.10 address to a 4.00 request.
    struct Consulta {
        const char* modelo;
        const char* uf;
        TZOReTipoAmbiente ambiente;
        const char* servico;
        double versao;
    };
    // With kServicos the first five find an address and the other five fail, so both outcomes are
    // repeated below.
    const std::vector<Consulta> consultas = {
        {"NFe", "SP", taHomologacao, "NfeAutorizacao", 4.00}, {"NFe", "SP", taHomologacao, "NfeAutorizacao", 3.10},
        {"NFe", "SP", taHomologacao, "NfeStatusServico", 4.00}, {"NFe", "MG", taHomologacao, "NfeAutorizacao", 4.00},
        {"NFe", "RJ", taHomologacao, "NfeStatusServico", 4.00}, {"NFe", "SP", taProducao, "NfeAutorizacao", 4.00},
        {"NFe", "AM", taHomologacao, "NfeAutorizacao", 4.00},   {"NFe", "PA", taHomologacao, "NfeAutorizacao", 4.00},
        {"NFCe", "SP", taHomologacao, "NfeAutorizacao", 4.00},  {"NFe", "", taHomologacao, "NfeAutorizacao", 4.00},
    };
    // What a first lookup in that table gives: the address or the failure text.
    const auto primeira = [](const QStringList& tabela, const Consulta& c) {
        // A new engine for each call has no earlier answers to draw on, which makes its result the
        // reference for the long-lived engine.
        TMotorTeste novo;
        novo.Configuracoes().WebServices().SetParams(tabela);
        // The text joins the failure message and the address. A success reads "<nada> | " followed
        // by the address; a failure reads its message followed by " | " and nothing more.
        return MensagemDe([&] { S(novo.LerURLDeParams(c.modelo, c.uf, c.ambiente, c.servico, c.versao)); }) +
               QStringLiteral(" | ") +
               [&] {
                   try {
                       return novo.LerURLDeParams(c.modelo, c.uf, c.ambiente, c.servico, c.versao);
                   } catch (const std::exception&) {
                       return QString();
                   }
               }();
    };
    // Builds the same text as primeira, but on an engine that lives on. Each call looks the
    // address up twice, so even the first round includes a repeated lookup.
    const auto consultar = [](TMotorTeste& m, const Consulta& c) {
        return MensagemDe([&] { S(m.LerURLDeParams(c.modelo, c.uf, c.ambiente, c.servico, c.versao)); }) +
               QStringLiteral(" | ") + [&] {
                   try {
                       return m.LerURLDeParams(c.modelo, c.uf, c.ambiente, c.servico, c.versao);
                   } catch (const std::exception&) {
                       // The message is already in the first half of the text, so here a failure
                       // only leaves the address empty.
                       return QString();
                   }
               }();
    };
    // A copy, so kServicos stays as it was for the comparisons. Besides the changed SP addresses
    // it gains the section NFe_SP_P, which turns a query that failed before into one that succeeds
    // after the reload.
    QStringList outra = kServicos;
    outra.replaceInStrings(QStringLiteral("https://sp/h/"), QStringLiteral("https://sp2/h/"));
    outra << QStringLiteral("[NFe_SP_P]") << QStringLiteral("NfeAutorizacao_4.00=https://sp/p/autorizacao");

    auto m = MotorComServicos();
    // The first round fills whatever the engine keeps; the next two must give the same addresses
    // and raise the same failures again.
    for (int vez = 0; vez < 3; ++vez)
        for (const Consulta& c : consultas) {
            SCOPED_TRACE(std::string(c.uf) + " " + c.servico + " " + std::to_string(c.versao));
            EXPECT_EQ(consultar(*m, c), primeira(kServicos, c));
        }

    // The settings' table changed: not seen until it is loaded again, then at once.
    m->Configuracoes().WebServices().SetParams(outra);
    for (const Consulta& c : consultas) EXPECT_EQ(consultar(*m, c), primeira(kServicos, c));
    m->CarregarServicos(false);
    for (const Consulta& c : consultas) {
        SCOPED_TRACE(std::string("reloaded ") + c.uf + " " + c.servico);
        EXPECT_EQ(consultar(*m, c), primeira(outra, c));
    }
    // A literal address, because primeira runs the same lookup code and could not by itself show
    // that the new table is the one in use.
    EXPECT_EQ(S(m->LerURLDeParams("NFe", "SP", taHomologacao, "NfeAutorizacao", 4.00)), "https://sp2/h/autorizacao400");

    // Changed in place through IniParams.
    m->IniParams().WriteString(QStringLiteral("NFe_SP_H"), QStringLiteral("NfeAutorizacao_4.00"),
                               QStringLiteral("https://trocada"));
    // The loaded key is spelled NFEAUTORIZACAO_4.00 and the write names NfeAutorizacao_4.00, so
    // this also shows that a write replaces a key whatever its letter case.
    EXPECT_EQ(S(m->LerURLDeParams("NFe", "SP", taHomologacao, "NfeAutorizacao", 4.00)), "https://trocada");

    // Looked up from several threads at once, each gets its own answer.
    auto t = MotorComServicos();
    // Runs parallel to esperadas: entry i of one belongs to entry i of the other. Only queries
    // that succeed are taken, recognised by the "<nada>" at the start of their text.
    std::vector<Consulta> achadas;
    std::vector<QString> esperadas;
    for (const Consulta& c : consultas)
        if (const QString r = primeira(kServicos, c); r.startsWith(QStringLiteral("<nada>"))) {
            achadas.push_back(c);
            esperadas.push_back(r);
            // Looked up once on this thread first, so the table is loaded and the addresses are
            // found before the threads start.
            consultar(*t, c);
        }
    ASSERT_GE(achadas.size(), 5u);
    // One list for each thread, all created before the first thread starts. Each thread appends
    // only to its own list, and the outer vector does not grow, so the references they hold stay
    // valid.
    std::vector<std::vector<QString>> obtidas(4);
    std::vector<std::thread> linhas;
    for (auto& o : obtidas)
        linhas.emplace_back([&] {
            for (int vez = 0; vez < 50; ++vez)
                for (const Consulta& c : achadas) o.push_back(consultar(*t, c));
        });
    // The lists may be read only after the threads have ended.
    for (auto& l : linhas) l.join();
    // Results follow the query order round after round: with five queries, entry 12 is query 12 %
    // 5 = 2 of the third round.
    for (const auto& o : obtidas)
        for (std::size_t i = 0; i < o.size(); ++i) ASSERT_EQ(o[i], esperadas[i % achadas.size()]);
}

// No explicit load is made here: the first lookup reads the file named in the settings, and the
// second is answered from the table in memory although the file has been rewritten.
TEST(TabelaServicos, LoadedOnceFromTheSettings) {
    TMotorTeste m;
    QTemporaryDir dir;
    QFile f(dir.filePath("servicos.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[NFe_SP_H]\r\nNfeStatusServico_4.00=https://arquivo/status\r\n");
    f.close();
    m.Configuracoes().Arquivos().SetIniServicos(f.fileName());
    EXPECT_EQ(S(m.LerURLDeParams("NFe", "SP", taHomologacao, "NfeStatusServico", 4.00)), "https://arquivo/status");
    // Loaded: a changed file is not read again.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[NFe_SP_H]\r\nNfeStatusServico_4.00=https://outro\r\n");
    f.close();
    EXPECT_EQ(S(m.LerURLDeParams("NFe", "SP", taHomologacao, "NfeStatusServico", 4.00)), "https://arquivo/status");
}

namespace {

// The files are left empty, since LocalizarSchema goes by their names. The helper returns void
// because ASSERT_TRUE needs it; a failed assertion leaves the helper, not the test that called it.
void CriarSchemas(const QTemporaryDir& dir, std::initializer_list<const char*> nomes) {
    for (const char* n : nomes) {
        QFile f(dir.filePath(QString::fromLatin1(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
}

}  // namespace

// As in the services table, the highest version not above the request is taken, so 4.50 gives
// 4.00. Unlike there, a version below them all does not fall back to the name without version:
// 2.00 finds nothing, and nfe.xsd is returned only for version 0. The 9.00 file is above every
// request, and files that do not end in .xsd are passed over.
TEST(Schemas, FileByVersion) {
    QTemporaryDir dir;
    CriarSchemas(dir, {"nfe_v3.10.xsd", "nfe_v4.00.xsd", "NFe_v9.00.xsd", "consStatServ_v4.00.xsd", "nfe.xsd",
                       "nfe_v4.00.xml", "leia-me.txt"});
    TMotorTeste m;
    m.Configuracoes().Arquivos().SetPathSchemas(dir.path());
    const QString pasta = dir.path() + QLatin1Char('/');
    struct Caso {
        const char* nome;
        double pedida;
        const char* arquivo;
        double versao;
    } casos[] = {
        {"nfe", 4.00, "nfe_v4.00.xsd", 4.00},
        {"NFE", 4.00, "nfe_v4.00.xsd", 4.00},  // the exact name, any letter case
        {"nfe", 4.50, "nfe_v4.00.xsd", 4.00},
        {"nfe", 3.50, "nfe_v3.10.xsd", 3.10},
        {"nfe", 2.00, "", 0},
        {"nfe", 0, "nfe.xsd", 0},
        {"consStatServ", 4.00, "consStatServ_v4.00.xsd", 4.00},
        {"inutNFe", 4.00, "", 0},
    };
    // Twice: the second round is answered from what the first one found.
    for (int rodada = 0; rodada < 2; ++rodada)
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            double v = c.pedida;
            const QString r = m.LocalizarSchema(c.nome, v);
            // A schema that is not found gives an empty path, not the bare folder.
            EXPECT_EQ(S(r), c.arquivo[0] ? S(pasta + c.arquivo) : "");
            EXPECT_DOUBLE_EQ(v, c.versao);
        }
    // An empty name leaves the version untouched, while an unknown name such as inutNFe sets it to
    // 0.
    double v = 4.00;
    EXPECT_TRUE(m.LocalizarSchema(QString(), v).isEmpty());
    EXPECT_DOUBLE_EQ(v, 4.00);

    // What was found in one folder is not taken for another, nor kept when coming back.
    QTemporaryDir outra;
    // This folder has no 4.00 file, so an answer kept from the first folder would show up both in
    // the path and in the version.
    CriarSchemas(outra, {"nfe_v3.10.xsd"});
    m.Configuracoes().Arquivos().SetPathSchemas(outra.path());
    v = 4.00;
    EXPECT_EQ(S(m.LocalizarSchema("nfe", v)), S(outra.path() + "/nfe_v3.10.xsd"));
    EXPECT_DOUBLE_EQ(v, 3.10);
    m.Configuracoes().Arquivos().SetPathSchemas(dir.path());
    v = 4.00;
    EXPECT_EQ(S(m.LocalizarSchema("nfe", v)), S(pasta + "nfe_v4.00.xsd"));
    EXPECT_DOUBLE_EQ(v, 4.00);

    // Another folder: the list is read again; none there is an error.
    QTemporaryDir vazia;
    // A folder without any schema raises an error, while a folder that merely lacks the wanted one
    // gives an empty path.
    m.Configuracoes().Arquivos().SetPathSchemas(vazia.path());
    EXPECT_EQ(S(MensagemDe([&] { m.LocalizarSchema("nfe", v); })),
              S("Nenhum arquivo de Schema encontrado na pasta: \r\n" + vazia.path() + "/"));
}

// The build leaves the schemas the program ships beside the executable, where the engine's
// schema folder finds every document the program sends.
TEST(Schemas, TheProgramsOwnSchemasAreBesideIt) {
    TMotorTeste m;
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/Schemas/NFe");
    m.Configuracoes().Arquivos().SetPathSchemas(pasta);
    struct Caso {
        const char* nome;
        double versao;
    } casos[] = {{"nfe", 4.00},         {"procNFe", 4.00},     {"enviNFe", 4.00},   {"consStatServ", 4.00},
                 {"consSitNFe", 4.00},  {"consReciNFe", 4.00}, {"inutNFe", 4.00},   {"envEvento", 1.00},
                 {"envEventoCancNFe", 1.00}, {"envCCe", 1.00}};
    for (const Caso& c : casos) {
        double v = c.versao;
        const QString arquivo = m.LocalizarSchema(c.nome, v);
        EXPECT_FALSE(arquivo.isEmpty()) << c.nome << " ausente em " << S(pasta);
        // The exact version is required, because LocalizarSchema would otherwise settle for a
        // lower one.
        EXPECT_DOUBLE_EQ(v, c.versao) << c.nome;
        // ZUNFO_SOURCE_DIR must be a string literal from the build, as it is joined to the path at
        // compile time.
        const QFileInfo copia(arquivo), original(QStringLiteral(ZUNFO_SOURCE_DIR "/data/Schemas/NFe/") + copia.fileName());
        EXPECT_EQ(copia.size(), original.size()) << S(arquivo);
    }
}

// The address is found with the requested 4.50, and only the version handed back becomes that of
// the schema, 4.00. Were the schema version used for the address, the only key of this service,
// 4.50, would be out of reach.
TEST(Schemas, TheSchemaVersionWinsInTheFullLookup) {
    QTemporaryDir dir;
    CriarSchemas(dir, {"consCad_v3.10.xsd", "consCad_v4.00.xsd"});
    auto m = MotorComServicos();
    m->Configuracoes().Arquivos().SetPathSchemas(dir.path());
    m->schemaDoServico = QStringLiteral("consCad");
    double v = 4.50;
    QString url;
    m->LerServicoDeParams("NFe", "SP", taHomologacao, "NfeConsultaCadastro", v, url);
    EXPECT_EQ(S(url), "https://sp/h/cadastro450");
    EXPECT_DOUBLE_EQ(v, 4.00);

    QTemporaryDir vazia;
    m->Configuracoes().Arquivos().SetPathSchemas(vazia.path());
    // The first lookup lowered it to 4.00, for which the table has no key of this service; the
    // error must come from the schema folder, not from a missing address.
    v = 4.50;
    EXPECT_NE(S(MensagemDe([&] {
                  m->LerServicoDeParams("NFe", "SP", taHomologacao, "NfeConsultaCadastro", v, url);
              })).find("Nenhum arquivo de Schema encontrado na pasta: "),
              std::string::npos);
}

// The folder comes from PathSalvar for a bare name, from the third argument when it is given, or
// from a path inside the name. None of these folders exists beforehand, so Gravar has to create
// them.
TEST(Gravar, FolderNameAndContent) {
    QTemporaryDir dir;
    TMotorTeste m;
    m.Configuracoes().Arquivos().SetPathSalvar(dir.filePath("docs"));
    // The "<ausente>" text keeps a file that could not be opened apart from one that is empty.
    auto ler = [](const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
    };
    const QByteArray decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    // A document text of the engine: the UTF-8 bytes of "São" one per character.
    const QString documento = Win1252::Decode(QByteArray("<a>S\xC3\xA3o</a>"));

    // By default each character is taken as one byte already in UTF-8. The two characters made
    // from C3 A3 are therefore written as those two bytes; encoding them again would give C3 83 C2
    // A3.
    EXPECT_TRUE(m.Gravar("nota.xml", documento));
    EXPECT_EQ(ler(dir.filePath("docs/nota.xml")), decl + "<a>S\xC3\xA3o</a>");
    // The "<->" marks are taken out of the text before it is written.
    EXPECT_TRUE(m.Gravar("marcas.xml", "<a><-><->x<-><-></a>", dir.filePath("outra")));
    EXPECT_EQ(ler(dir.filePath("outra/marcas.xml")), decl + "<a>x</a>");
    // An ordinary text is encoded; its own declaration gives way to the UTF-8 one.
    EXPECT_TRUE(m.Gravar(dir.filePath("sub/texto.xml"), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>São</a>",
                         QString(), false));
    EXPECT_EQ(ler(dir.filePath("sub/texto.xml")), decl + "<a>S\xC3\xA3o</a>");
    EXPECT_TRUE(m.Gravar("iso.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>"));
    EXPECT_EQ(ler(dir.filePath("docs/iso.xml")), decl + "<a/>");
    // Declared UTF-8: written as it stands.
    EXPECT_TRUE(m.Gravar("utf8.xml", QString::fromLatin1(decl) + "<b/>", QString(), false));
    EXPECT_EQ(ler(dir.filePath("docs/utf8.xml")), decl + "<b/>");
    // An empty content leaves an existing file alone.
    EXPECT_TRUE(m.Gravar("nota.xml", QString()));
    EXPECT_EQ(ler(dir.filePath("docs/nota.xml")), decl + "<a>S\xC3\xA3o</a>");

    // A path ending in a slash names a folder and leaves no file name.
    EXPECT_EQ(S(MensagemDe([&] { m.Gravar(dir.filePath("pasta/"), "<a/>"); })), "Nome de arquivo não informado");
    // A log handler that takes the error turns it into false.
    QStringList log;
    // Set only now because it takes every error from here on, and the check above needs the
    // exception to be raised.
    m.SetOnGerarLog([&](const QString& linha, bool& tratado) {
        log << linha;
        tratado = true;
    });
    EXPECT_FALSE(m.Gravar("", "<a/>"));
    EXPECT_EQ(log, QStringList({"ERRO: Nome de arquivo não informado"}));
}

TEST(Gravar, AFolderThatCannotBeMadeIsAnError) {
    QTemporaryDir dir;
    // A plain file stands where a folder is needed, so creating the path fails whatever the user's
    // permissions.
    QFile arquivo(dir.filePath("ocupado"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    TMotorTeste m;
    const QString msg = MensagemDe([&] { m.Gravar(dir.filePath("ocupado/sub/a.xml"), "<a/>"); });
    EXPECT_TRUE(msg.startsWith("Não foi possível criar a pasta: ")) << S(msg);
}

// The message and the inner exception's text are joined by a line break; with an empty message the
// inner text stands alone. The line goes to the log handler first, and what the handler leaves in
// its flag decides whether the exception is raised.
TEST(GerarException, MessageLogAndHandler) {
    TMotorTeste m;
    const Exception interna(QStringLiteral("falha interna"));
    EXPECT_EQ(S(MensagemDe([&] { m.GerarException(QString(), &interna); })), "falha interna");
    EXPECT_EQ(S(MensagemDe([&] { m.GerarException("Erro ao salvar.", &interna); })),
              "Erro ao salvar.\r\nfalha interna");
    EXPECT_EQ(S(MensagemDe([&] { m.GerarException("so a mensagem"); })), "so a mensagem");

    QStringList log;
    // Takes only lines containing "tratar", so the first error is swallowed and the second still
    // raised, though both are logged.
    m.SetOnGerarLog([&](const QString& linha, bool& tratado) {
        log << linha;
        tratado = linha.contains("tratar");
    });
    EXPECT_EQ(S(MensagemDe([&] { m.GerarException("tratar isto", &interna); })), "<nada>");
    EXPECT_EQ(S(MensagemDe([&] { m.GerarException("nao"); })), "nao");
    EXPECT_EQ(log, QStringList({"ERRO: tratar isto\r\nfalha interna", "ERRO: nao"}));
    // Starts as true to show that FazerLog resets the flag even when it does not call the handler.
    bool tratado = true;
    m.FazerLog(QString(), tratado);
    EXPECT_FALSE(tratado);
    EXPECT_EQ(log.size(), 2);  // an empty message is not logged
}

using zunfo::test::TMailGravador;

// The recorded list is compared as a whole, so the order counts as well: the component is cleared
// before anything is filled in, and sending comes last. The plain alternative is made from the
// HTML body by dropping its tags, and the XML stream is attached before the files.
TEST(Email, HandOffToTheMailComponent) {
    TMotorTeste m;
    EXPECT_EQ(S(MensagemDe([&] { m.EnviarEmail("a@b", "x"); })), "Componente ZOReMail não associado");

    TMailGravador mail;
    m.SetMAIL(&mail);
    // Opened before the hand-off because a closed QBuffer cannot be read.
    QBuffer xml;
    xml.setData("<NFe/>");
    xml.open(QIODevice::ReadOnly);
    m.EnviarEmail("cliente@x.com", "Sua NFC-e", {"<p>Obrigado</p>", "<b>Volte</b> sempre"}, {"cc@x.com"},
                  {"/tmp/danfe.pdf"}, &xml, "nfce.xml", {"loja@x.com"}, {"oculto@x.com"});
    EXPECT_EQ(
        mail.chamadas,
        QStringList({"Clear", "Para cliente@x.com", "Assunto Sua NFC-e", "Corpo <p>Obrigado</p>|<b>Volte</b> sempre",
                     "Alternativo Obrigado\r\nVolte sempre", "LimparAnexos", "Anexo nfce.xml <NFe/>",
                     "Arquivo /tmp/danfe.pdf", "CC cc@x.com", "BCC oculto@x.com", "ReplyTo loja@x.com", "Enviar"}));
}

// Neither side owns the other, so whichever is destroyed first must be removed from the one that
// remains. Both orders are run: the linked components go first in the first block, the engine goes
// first in the second.
TEST(Email, LinksAreClearedWhenTheComponentGoes) {
    TMotorTeste m;
    {
        TMailGravador mail;
        TZOReComponent integrador;
        m.SetMAIL(&mail);
        m.SetIntegrador(&integrador);
        EXPECT_EQ(m.MAIL(), &mail);
    }
    EXPECT_EQ(m.MAIL(), nullptr);
    EXPECT_EQ(m.Integrador(), nullptr);
    // And a mail component outliving the engine is left without a dangling link to it.
    TMailGravador sobrevivente;
    {
        TMotorTeste curto;
        curto.SetMAIL(&sobrevivente);
    }
    // The component is linked again after its earlier engine is gone. At the end of the test it is
    // destroyed before m, being declared later, so the link is cleared once more.
    m.SetMAIL(&sobrevivente);
    EXPECT_EQ(m.MAIL(), &sobrevivente);
}

// The SSL object takes its namespace from the engine's override, and its timeout is 5000 although
// nothing has been set here.
TEST(Componente, TheFacadeTakesTheSettingsAndTheNamespace) {
    TMotorTeste m;
    EXPECT_EQ(S(m.Configuracoes().Name()), "Configuracoes");
    EXPECT_EQ(S(m.SSL().NameSpaceURI()), "http://www.portalfiscal.inf.br/nfe");
    EXPECT_EQ(m.SSL().TimeOut(), 5000);
    int chamadas = 0;
    m.SetOnAntesDeAssinar(
        [&](QString&, const QString&, const QString&, const QString&, const QString&, const QString&) { ++chamadas; });
    ASSERT_TRUE(static_cast<bool>(m.OnAntesDeAssinar()));
    QString xml;
    // The handler was given to the engine but is called through the SSL object, so the count of 1
    // shows that the call is passed on.
    m.SSL().AntesDeAssinar()(xml, {}, {}, {}, {}, {});
    EXPECT_EQ(chamadas, 1);
}
