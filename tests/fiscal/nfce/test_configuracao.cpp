// The component's configuration from Config.ini and the company row.
#include "NFCeFixture.h"

#include "core/uIniFile.h"
#include "core/uSegredos.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "support/TestPKI.h"

#include <QDir>
#include <QSqlQuery>

namespace zunfo::test {
namespace {

// Uses a module of its own beside the one of the base fixture. Each test writes Config.ini first
// and then calls doConfigurarNFCe, which reads the settings again each time.
class Configuracao : public NFCeTest {
protected:
    void SetUp() override {
        NFCeTest::SetUp();
        modulo = std::make_unique<TdmNFCeDados>(QStringLiteral("zunfo_nfce_config"));
    }
    void TearDown() override {
        // Destroyed before the base fixture takes down its surroundings, which the module may
        // still refer to.
        modulo.reset();
        NFCeTest::TearDown();
    }
    void config(const QString& nfce) {
        // Replaces the whole file, so keys of an earlier call do not survive. The argument
        // continues the [NFCE] section and must consist of complete lines.
        home->Write(QStringLiteral("Config.ini"), (QStringLiteral("[NFCE]\r\nSSL_LIB=1\r\n") + nfce).toUtf8());
    }
    TConfiguracoesNFe& cfg() { return modulo->ZOReNFCe().Configuracoes(); }
    std::unique_ptr<TdmNFCeDados> modulo;
};

TEST_F(Configuracao, AmbienteCscERotulo) {
    // Of the values tried only 0 selects production: 1 and 2 both use the homologation code and
    // environment, but 2 has no label.
    const struct {
        int ambiente;
        const char* csc;
        const char* id;
        TZOReTipoAmbiente tpAmb;
        const char* rotulo;
    } casos[] = {{0, "CSCPROD", "000001", taProducao, "PRODUÇÃO"},
                 {1, "CSCHOM", "000002", taHomologacao, "HOMOLOGAÇÃO"},
                 {2, "CSCHOM", "000002", taHomologacao, ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ambiente);
        // The spaces around CSCPROD must be trimmed, and the tokens 1 and 2 come out padded to six
        // digits as 000001 and 000002. One code is given plain and the other enciphered, so both
        // forms have to be read.
        config(QStringLiteral("AMBIENTE=%1\r\nCSC_PRODUCAO= CSCPROD \r\nTOKEN_PRODUCAO=1\r\nCSC_HOMOLOGACAO=%2\r\n"
                              "TOKEN_HOMOLOGACAO=2\r\nUF_OCORRENCIA=PR\r\n")
                   .arg(c.ambiente)
                   .arg(TSegredos::Cifra(QStringLiteral("CSCHOM"))));
        // The file is rewritten with the plain production code on each pass, so the check after
        // the loop concerns the last pass, which runs in homologation: the production code is
        // enciphered even when it is not the one in use.
        modulo->doConfigurarNFCe();
        EXPECT_EQ(cfg().Geral().CSC(), QString::fromLatin1(c.csc));
        EXPECT_EQ(cfg().Geral().IdCSC(), QString::fromLatin1(c.id));
        EXPECT_EQ(cfg().WebServices().Ambiente(), c.tpAmb);
        EXPECT_EQ(modulo->doRetornaAmbiente(), QString::fromUtf8(c.rotulo));
        EXPECT_EQ(cfg().WebServices().UF(), QStringLiteral("PR"));
        EXPECT_EQ(cfg().Geral().ModeloDF(), moNFCe);
    }
    // The plain production CSC was stored enciphered by the first read.
    EXPECT_TRUE(TSegredos::IsCifrado(TIniFile(home->File(QStringLiteral("Config.ini")))
                                         .ReadLongString(QStringLiteral("NFCE"), QStringLiteral("CSC_PRODUCAO"), QString())));
}

// A station left at the setting's default still signs: "no library" is this platform's OpenSSL;
// a library chosen by the technician is kept.
TEST_F(Configuracao, BibliotecaSSLPadraoAssina) {
    for (const auto& [ini, esperada] : {std::pair{"", libOpenSSL}, std::pair{"SSL_LIB=0\r\n", libOpenSSL},
                                        std::pair{"SSL_LIB=1\r\n", libOpenSSL}, std::pair{"SSL_LIB=4\r\n", libWinCrypt}}) {
        SCOPED_TRACE(ini);
        // Bypasses config(), which would add SSL_LIB=1 and hide the missing key.
        home->Write(QStringLiteral("Config.ini"), (QStringLiteral("[NFCE]\r\n") + QString::fromLatin1(ini)).toUtf8());
        modulo->doConfigurarNFCe();
        EXPECT_EQ(cfg().Geral().SSLLib(), esperada);
    }
}

TEST_F(Configuracao, TipoEnvioETls) {
    // Both 1 and 9 give offline emission. Of the SSL types tried, only 6 gives TLS 1.3; 0, 3 and 4
    // give TLS 1.2.
    const struct {
        int tipoEnvio;
        TZOReTipoEmissao forma;
        int sslType;
        TSSLType tls;
    } casos[] = {{0, teNormal, 0, LT_TLSv1_2}, {1, teOffLine, 3, LT_TLSv1_2}, {9, teOffLine, 6, LT_TLSv1_3},
                 {0, teNormal, 4, LT_TLSv1_2}};
    for (const auto& c : casos) {
        // Packs both inputs into one number: 9 and 6 appear as 906.
        SCOPED_TRACE(c.tipoEnvio * 100 + c.sslType);
        config(QStringLiteral("TIPO_ENVIO=%1\r\nSSL_TYPE=%2\r\n").arg(c.tipoEnvio).arg(c.sslType));
        modulo->doConfigurarNFCe();
        EXPECT_EQ(cfg().Geral().FormaEmissao(), c.forma);
        EXPECT_EQ(cfg().WebServices().SSLType(), c.tls);
    }
}

TEST_F(Configuracao, PadroesEPastas) {
    // With no key but SSL_LIB, the values checked below are the defaults.
    config(QString());
    modulo->doConfigurarNFCe();
    const TConfigNFCe n = modulo->LeConfigNFCe();
    EXPECT_EQ(n.TIMEOUT, 5000);
    EXPECT_EQ(n.SERIE, 1);
    EXPECT_EQ(n.NUMERO_CAIXA, 1);
    EXPECT_EQ(n.VERSAO_QRCODE, 2);
    EXPECT_TRUE(n.MODO_SINCRONO);
    EXPECT_TRUE(n.IMPRIME_QRCODE_LATERAL);
    EXPECT_TRUE(n.DIRETORIO_SCHEMAS.endsWith(QStringLiteral("Schemas/NFe")));
    EXPECT_EQ(cfg().WebServices().TimeOut(), 5000);
    EXPECT_EQ(cfg().WebServices().Tentativas(), 3);
    EXPECT_EQ(cfg().WebServices().IntervaloTentativas(), 3000u);
    EXPECT_EQ(cfg().WebServices().AguardarConsultaRet(), 3000u);
    EXPECT_EQ(cfg().WebServices().QuebradeLinha(), QStringLiteral("|"));
    EXPECT_EQ(cfg().Geral().VersaoQRCode(), veqr200);
    for (const char* p : {"DOCUMENTOS/PDF", "DOCUMENTOS/ARQUIVOS", "DOCUMENTOS/TMP"})
        EXPECT_TRUE(QDir(home->File(QString::fromLatin1(p))).exists()) << p;
    EXPECT_FALSE(QDir(home->File(QStringLiteral("DOCUMENTOS/REPORT"))).exists());
    EXPECT_TRUE(cfg().Arquivos().PathNFe().endsWith(QStringLiteral("DOCUMENTOS/ARQUIVOS")));
    const TConfigSoftwareHouse sh = modulo->LeConfigSoftwareHouse();
    EXPECT_EQ(sh.ID_CSRT, 0);
    EXPECT_EQ(sh.HASH_CRT, QString());
}

TEST_F(Configuracao, CertificadoDaEmpresaAntesDoArquivoETrocaNaChamadaSeguinte) {
    TestPKI& pki = TestPKI::Instance();
    // The two certificates carry different CNPJs, so CertCNPJ tells which source was loaded: the
    // company row or the file named in Config.ini.
    const QByteArray daEmpresa = pki.Pfx(QStringLiteral("empresa"), QString::fromLatin1(TestPKI::kSenha));
    home->Write(QStringLiteral("outra.pfx"), pki.Pfx(QStringLiteral("semcn"), QString::fromLatin1(TestPKI::kSenha)));
    config(QStringLiteral("CERTIFICADO=%1\r\nSENHA_CERTIFICADO=%2\r\n")
               .arg(home->File(QStringLiteral("outra.pfx")), QString::fromLatin1(TestPKI::kSenha)));
    QSqlQuery q(db);
    ASSERT_TRUE(q.prepare(QStringLiteral("UPDATE empresas SET certificado = ?, senha_certificado = ?")));
    q.addBindValue(daEmpresa);
    q.addBindValue(TSegredos::Cifra(QString::fromLatin1(TestPKI::kSenha)));
    ASSERT_TRUE(q.exec());
    modulo->doConfigurarNFCe();
    EXPECT_EQ(modulo->ZOReNFCe().SSL().CertCNPJ(), QString::fromLatin1(TestPKI::kCNPJ));
    // Unchanged: the loaded certificate is kept.
    modulo->doConfigurarNFCe();
    EXPECT_TRUE(modulo->ZOReNFCe().SSL().CertificadoLido());
    // The company's certificate removed: the next call takes the file.
    TestDatabase::Exec(QStringLiteral("UPDATE empresas SET certificado = NULL, senha_certificado = NULL"));
    // The same module has to notice that its loaded certificate no longer matches the source and
    // swap it, without being created again.
    modulo->doConfigurarNFCe();
    EXPECT_EQ(modulo->ZOReNFCe().SSL().CertCNPJ(), QString::fromLatin1(TestPKI::kCNPJOutraEmpresa));
}

TEST_F(Configuracao, PastaQueNaoPodeSerCriadaFalhaComATag) {
    config(QString());
    // A plain file with the folder's name makes creating anything below it fail, whatever rights
    // the user running the tests has.
    home->Write(QStringLiteral("DOCUMENTOS"), "um arquivo no lugar da pasta");
    const QString erro = erroDe([&] { modulo->doConfigurarNFCe(); });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("[ERRO CONFIGURAR NFC-E]:\r\n"))) << erro.toStdString();
}

}  // namespace
}  // namespace zunfo::test
