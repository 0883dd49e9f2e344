// The fiscal pages' settings through the screen's loader and saver: every entry of the SAT,
// NFC-e and NF-e pages round-tripping through its store, the designed values before any
// Config.ini, the contingency checks that refuse a save before anything is written, the
// secrets kept enciphered (and still read by the NFC-e data module, old plain values too), the
// last-number labels and the rich box's tags.
#include "ConfiguracaoBanco.h"

#include "admin/uCatalogoConfiguracao.h"
#include "admin/uConfiguracaoFiscal.h"
#include "core/uIniFile.h"
#include "core/uPaths.h"
#include "core/uCifraSegredos.h"
#include "core/uSegredos.h"
#include "fiscal/nfce/uDmNFCe.h"
#include "fiscal/sat/untConstSAT.h"

#include <QDirIterator>
#include <QFile>

using namespace zunfo;
using namespace zunfo::admin;
using namespace zunfo::test;

namespace {

using T = TTipoConfiguracao;

// Only catalogue entries of these three pages take part in the round trip. Entries of any other
// page keep the values Carrega gave them.
bool paginaFiscal(int p) { return p == pgSATNFC || p == tsNFCe || p == tsNFe; }

// The base fixture supplies the program folder (home), the recorded dialogs (responder) and the
// settings file path used below. This class adds the helpers that read back what a save left in
// each store.
class ConfiguracaoFiscal : public ConfiguracaoFiscalBanco {
protected:
    void SetUp() override {
        ConfiguracaoFiscalBanco::SetUp();
        // A fatal assertion in the base SetUp returns from that function only, so this one has to
        // stop by itself before it touches a database that may not be ready.
        if (HasFatalFailure()) return;
        // The last-number labels are computed from these two tables, so rows left by an earlier
        // test would change the "0", "9" and "17" expected further down.
        TestDatabase::Truncate({"nfe", "nfce"});
    }
    // The file is opened anew at each call, so the answer is what the last save wrote. The
    // fallback "<nenhum>" tells an absent key apart from a key that is present but empty.
    static QString ini(const QString& s, const char* k) {
        return TIniFile(TConfigIni::ArquivoConfig()).ReadString(s, QString::fromLatin1(k), QStringLiteral("<nenhum>"));
    }
    // Every file of the program folder and the company row, as bytes.
    QByteArray tudoGravado() const {
        QByteArray b;
        // Subfolders are walked too, so a secret written to any file below the program folder
        // would turn up in the search, wherever a store chose to put it.
        QDirIterator it(home->Path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly)) b += f.readAll();
        }
        // The certificate's password is kept in the company row and not in a file, so it has to be
        // added by hand. COALESCE turns a row without a password into an empty text.
        b += TestDatabase::Scalar(QStringLiteral("SELECT COALESCE(senha_certificado, '') FROM empresas")).toString().toUtf8();
        return b;
    }
    // Gives each kind of control a value to save. A check box flips its default, a missing default
    // counting as unchecked; a radio takes its last index, so 3 items give 2; a spin takes its
    // minimum plus 7; a list takes its last stored value, or its last visible text when it has no
    // separate values. Text boxes get their own name, so a value that lands in the wrong key is
    // recognisable.
    static QVariant outroValor(const TItemConfiguracao& i) {
        switch (i.tipo) {
        case T::Marcacao: return !(i.padrao.isValid() && i.padrao.toBool());
        case T::Radio: return i.itens.size() - 1;
        case T::Spin: return i.minimo + 7;
        case T::Lista: return i.valores.isEmpty() ? i.itens.last() : i.valores.last();
        default: return QStringLiteral("V ") + i.controle.toUpper();
        }
    }
};

// The boxes of the certificate come from the company row or the read-only keys, never from
// what the screen saves; the last numbers are labels.
bool voltaPeloProprioArmazem(const TItemConfiguracao& i) {
    static const QStringList fora = {"edtNumeroCertificado", "edtSenhaCertificado", "edtNumeroCertificadoNFCe",
                                     "edtSenhaCertificadoNFCe"};
    return paginaFiscal(i.pagina) && !i.apenasExibe && !fora.contains(i.controle);
}

// Every value is set first, then saved from two pages, and then compared through a second object,
// so a value that only survived in memory cannot pass.
TEST_F(ConfiguracaoFiscal, EveryEntryOfTheThreePagesRoundTrips) {
    TConfiguracaoDados d;
    d.Carrega();
    QHash<QString, QVariant> esperado;
    for (const TItemConfiguracao& i : TCatalogoConfiguracao::Itens()) {
        if (!voltaPeloProprioArmazem(i)) continue;
        const QVariant v = outroValor(i);
        d.SetValor(i.controle, v);
        esperado.insert(i.controle, v);
    }
    // Each section is written only from its own page; the SAT keys at every save.
    d.paginaAtiva = tsNFe;
    // A refused save explains itself in a dialog, so the last dialog text is printed on failure. A
    // justification box filled by outroValor, such as "V EDTJUSTIFICATIVACONTINGENCIANFE" with 33
    // characters, is above the minimum of 15, so the contingency check does not stop this save.
    ASSERT_TRUE(d.Grava()) << responder.LastText().toStdString();
    // The same object is saved again from the other page. The comparison comes after both saves,
    // so this also shows that the second one leaves the NF-e section as the first wrote it.
    d.paginaAtiva = tsNFCe;
    ASSERT_TRUE(d.Grava()) << responder.LastText().toStdString();
    TConfiguracaoDados lido;
    lido.Carrega();
    // Values are compared as text because a number may come back as a string. A check box must
    // still load as a boolean, since true reads "true" while a stored 1 would read "1".
    for (auto it = esperado.constBegin(); it != esperado.constEnd(); ++it)
        EXPECT_EQ(lido.Valor(it.key()).toString(), it.value().toString()) << it.key().toStdString();
    // stored as the Part's stores say
    EXPECT_EQ(ini(QStringLiteral("SAT"), "CHAMADA_DLL"), QStringLiteral("3"));
    // The expected text names its source: edtPastaInputIntegrador becomes "V " plus its
    // upper-cased name. If the input and output folders were swapped, these two lines would fail.
    EXPECT_EQ(ini(QStringLiteral("SAT"), "INTEGRADOR_INPUT"), QStringLiteral("V EDTPASTAINPUTINTEGRADOR"));
    EXPECT_EQ(ini(QStringLiteral("SAT"), "INTEGRADOR_OUTPUT"), QStringLiteral("V EDTPASTAOUTPUTINTEGRADOR"));
    EXPECT_EQ(ini(QStringLiteral("NFE"), "SSL_TYPE"), QStringLiteral("7"));
    // A two-letter state here, and not a "V ..." text, shows that the entry is a list: outroValor
    // took the last value it offers.
    EXPECT_EQ(ini(QStringLiteral("NFCE"), "UF_OCORRENCIA"), QStringLiteral("TO"));
    // Rows of the settings file are looked up by the control's name in upper case, unlike
    // Config.ini, which has its own section and key names.
    EXPECT_EQ(LerStringXML(QStringLiteral("EDSWHCNPJ"), arquivoCfg()), QStringLiteral("V EDSWHCNPJ"));
    // This check box lives in the company row of the database, so neither of the two files would
    // show it.
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT via_estabelecimento_nfce FROM empresas")).toInt(), 1);
    // the read-only keys stay untouched
    EXPECT_EQ(ini(QStringLiteral("NFE"), "CERTIFICADO"), QStringLiteral("<nenhum>"));
    EXPECT_EQ(ini(QStringLiteral("NFCE"), "SENHA_CERTIFICADO"), QStringLiteral("<nenhum>"));
    // the device's code goes through the per-machine protection
    const QString codigo = LerStringXML(QStringLiteral("EDSATCODATIVACAO"), arquivoCfg());
    EXPECT_TRUE(ConstSAT::IsSegredoProtegido(codigo)) << codigo.toStdString();
    // The stored text differs from what was typed, so the value is read back through the function
    // that removes the protection, under the same row name.
    EXPECT_EQ(ConstSAT::LeSegredoSAT(QStringLiteral("EDSATCODATIVACAO"), codigo), QStringLiteral("V EDSATCODATIVACAO"));
}

// The Geral page's save writes no NFE or NFCE key, whatever the controls hold.
TEST_F(ConfiguracaoFiscal, OtherPagesWriteNoFiscalSection) {
    TConfiguracaoDados d;
    d.Carrega();
    d.SetValor(QStringLiteral("edtSerieNFe"), 5);
    d.SetValor(QStringLiteral("edtSerieNFCe"), 6);
    d.SetValor(QStringLiteral("edtCSCNFCeProducao"), QStringLiteral("CSC-DA-LOJA"));
    // paginaAtiva decides which sections Grava writes. The three values above are held by the
    // object but belong to pages that are not active.
    d.paginaAtiva = pgGeral;
    // The save itself succeeds, so the missing keys below come from the choice of page and not
    // from a refusal.
    ASSERT_TRUE(d.Grava());
    EXPECT_EQ(ini(QStringLiteral("NFE"), "SERIE"), QStringLiteral("<nenhum>"));
    EXPECT_EQ(ini(QStringLiteral("NFCE"), "SERIE"), QStringLiteral("<nenhum>"));
    EXPECT_EQ(ini(QStringLiteral("NFCE"), "CSC_PRODUCAO"), QStringLiteral("<nenhum>"));
}

TEST_F(ConfiguracaoFiscal, DesignedValuesUntilConfigIniExists) {
    // The values below hold only while the file is absent, so a Config.ini left in the folder
    // would make the test check the wrong set: the time-out would be 5000 instead of 3000.
    ASSERT_FALSE(QFileInfo::exists(TConfigIni::ArquivoConfig()));
    TConfiguracaoDados d;
    d.Carrega();
    EXPECT_EQ(d.Valor(QStringLiteral("edtTimeoutNFe")).toInt(), 3000);
    EXPECT_EQ(d.Valor(QStringLiteral("edtAguardandoRetornoNFe")).toInt(), 3000);
    EXPECT_EQ(d.Valor(QStringLiteral("edtIntervaloTentativasNFe")).toInt(), 3000);
    EXPECT_TRUE(d.Valor(QStringLiteral("ckbModoSincronoNFe")).toBool());
    EXPECT_EQ(d.Valor(QStringLiteral("edtSerieNFCe")).toInt(), 1);
    EXPECT_EQ(d.Valor(QStringLiteral("edtSATcodAtivacao")).toString(), QString());
    // A list gives the stored code of its entry, as text, and not the caption the user sees.
    EXPECT_EQ(d.Valor(QStringLiteral("cmbModeloDLLSAT")).toString(), QStringLiteral("2"));
    EXPECT_EQ(d.Valor(QStringLiteral("edtPastaInputIntegrador")).toString(), Paths::InProgramFolder(QStringLiteral("Integrador/Input/")));
    EXPECT_EQ(d.Valor(QStringLiteral("edtPastaOutputIntegrador")).toString(), Paths::InProgramFolder(QStringLiteral("Integrador/Output/")));
    EXPECT_EQ(d.Valor(QStringLiteral("edtPastaSchemas")).toString(), Paths::InProgramFolder(QStringLiteral("Schemas/NFe/")));

    // With the file the key's own default counts.
    TConfigIni::GravaString(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), QStringLiteral("1"));
    // Writing one unrelated key is enough to create the file. A second object is needed because
    // the first has already loaded its values without it.
    TConfiguracaoDados comArquivo;
    comArquivo.Carrega();
    // The time-out key is still absent from the file, so 5000 is the default of the key itself,
    // against the 3000 designed for the control.
    EXPECT_EQ(comArquivo.Valor(QStringLiteral("edtTimeoutNFe")).toInt(), 5000);
    EXPECT_EQ(comArquivo.Valor(QStringLiteral("edtPastaSchemas")).toString(), Paths::InProgramFolder(QStringLiteral("Schemas/NFe/")));
    // Only the end of the path is compared, because the part before it depends on the folder the
    // test runs in.
    EXPECT_TRUE(comArquivo.Valor(QStringLiteral("edtLayoutDANFE")).toString().endsWith(QStringLiteral("DOCUMENTOS/Report/DANFeNFCe.xml")));
}

// "Gravar" with the contingency chosen and no justification: the rich box, no key, no success.
TEST_F(ConfiguracaoFiscal, ContingencyWithoutJustificationWritesNothing) {
    const struct {
        int pagina;
        const char* envio;
        const char* justificativa;
        const char* secao;
        const char* texto;
    } casos[] = {
        {tsNFe, "rgTipoEnvio", "edtJustificativaContingenciaNFe", "NFE",
         "Para emitir notas em contingência <c:clred><b>SVC-AN<b><c> é necessário preencher o campo justificativa."},
        {tsNFCe, "rgTipoEnvioNFCe", "edtJustificativaContingenciaNFCe", "NFCE",
         "Para emitir NFC-e em contingência <c:clred><b>SVC-AN<b><c> é necessário preencher o campo justificativa."},
    };
    QStringList ricas;
    // The hook is shared by the whole program and holds a reference to the local list above. It is
    // set back to null after the loop, which also prepares the last check of this test.
    InteracaoFiscal().mensagemRica = [&](const QString& t) { ricas << t; };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.secao);
        ricas.clear();
        responder.Clear();
        TConfiguracaoDados d;
        d.Carrega();
        d.paginaAtiva = c.pagina;
        // Index 1 is the "SVC-AN" choice in both radio groups, as the expected messages show.
        d.SetValor(QString::fromLatin1(c.envio), 1);
        // Blanks alone count as no justification, so the message asks for the field to be filled
        // and not for more characters.
        d.SetValor(QString::fromLatin1(c.justificativa), QStringLiteral("   "));
        // Both series are set whichever page is being checked, so the SERIE check below works for
        // either section.
        d.SetValor(QStringLiteral("edtSerieNFe"), 4);
        d.SetValor(QStringLiteral("edtSerieNFCe"), 4);
        EXPECT_FALSE(d.Grava());
        EXPECT_EQ(ricas, QStringList{QString::fromUtf8(c.texto)});
        // foco holds the name of the control that has to be corrected, here the justification box
        // of the page being saved.
        EXPECT_EQ(d.foco, QString::fromLatin1(c.justificativa));
        // The file did not exist before the save, so its absence shows that the check runs before
        // the first key is written.
        EXPECT_FALSE(QFileInfo::exists(TConfigIni::ArquivoConfig()));
        for (const DialogRequest& r : responder.Requests()) EXPECT_NE(r.title, QStringLiteral("FINALIZADO COM SUCESSO"));

        // Fourteen characters between blanks and line breaks: shorter than the schema takes.
        ricas.clear();
        // The raw text has 24 characters and would pass a plain length check. With the ends
        // trimmed and each run of blanks and line breaks taken as one blank, it is "SEM INTERNET
        // 1", which has 14.
        d.SetValor(QString::fromLatin1(c.justificativa), QStringLiteral("  SEM\r\n   INTERNET   1  "));
        EXPECT_FALSE(d.Grava());
        EXPECT_EQ(ricas, QStringList{QStringLiteral("A justificativa da contingência deve ter ao menos <c:clred><b>15 "
                                                    "caracteres<b><c>.")});
        EXPECT_EQ(d.foco, QString::fromLatin1(c.justificativa));
        EXPECT_FALSE(QFileInfo::exists(TConfigIni::ArquivoConfig()));

        // The new text has 31 characters. The object is the one refused twice above, so a refusal
        // leaves its page and its other values usable for the next attempt.
        d.SetValor(QString::fromLatin1(c.justificativa), QStringLiteral("SEM INTERNET NO ESTABELECIMENTO"));
        EXPECT_TRUE(d.Grava());
        EXPECT_EQ(ini(QString::fromLatin1(c.secao), "TIPO_ENVIO"), QStringLiteral("1"));
        EXPECT_EQ(ini(QString::fromLatin1(c.secao), "SERIE"), QStringLiteral("4"));
        // The next case starts by expecting that no Config.ini exists, so the one just written has
        // to go.
        QFile::remove(TConfigIni::ArquivoConfig());
    }
    // Without the rich box the standard one shows the text without its tags.
    InteracaoFiscal().mensagemRica = nullptr;
    responder.Clear();
    TConfiguracaoDados d;
    d.Carrega();
    d.paginaAtiva = tsNFe;
    d.SetValor(QStringLiteral("rgTipoEnvio"), 1);
    EXPECT_FALSE(d.Grava());
    // The fatal check comes first because last() must not be called on an empty list.
    ASSERT_FALSE(responder.Modal().isEmpty());
    EXPECT_EQ(responder.Modal().last().kind, DialogRequest::Kind::MessageBox);
    EXPECT_EQ(responder.Modal().last().text,
              QStringLiteral("Para emitir notas em contingência SVC-AN é necessário preencher o campo justificativa."));
}

// The tags come in equal pairs, with no closing form: the first <b> opens and the second closes,
// while <c:clred> opens the colour and <c> ends it. Anything else in angle brackets is ordinary
// text and is escaped for the HTML.
TEST_F(ConfiguracaoFiscal, RichBoxTagsBecomeRedBold) {
    const struct {
        const char* texto;
        const char* html;
    } casos[] = {
        {"a <c:clred><b>SVC-AN<b><c> b", "a <span style=\"color:red\"><b>SVC-AN</b></span> b"},
        {"sem marcas & <outro>", "sem marcas &amp; &lt;outro&gt;"},
        {"<b>só negrito<b>", "<b>só negrito</b>"},
    };
    for (const auto& c : casos) EXPECT_EQ(TextoRicoParaHtml(QString::fromUtf8(c.texto)), QString::fromUtf8(c.html)) << c.texto;
    // The plain variant drops the same tags and keeps the text between them, for the standard box
    // that cannot show them.
    EXPECT_EQ(TextoRicoSemMarcas(QStringLiteral("x <c:clred><b>Y<b><c> z")), QStringLiteral("x Y z"));
}

// The CSC, its id and the certificate's password saved through the screen are nowhere in
// clear, and the NFC-e data module still configures itself with them.
TEST_F(ConfiguracaoFiscal, SecretsAreKeptEnciphered) {
    TConfiguracaoDados d;
    d.Carrega();
    d.paginaAtiva = tsNFCe;
    d.SetValor(QStringLiteral("edtCSCNFCeProducao"), QStringLiteral("CSC-PRODUCAO-8F3A"));
    // The leading zeros belong to the id, so it has to stay a text all the way; read as a number
    // it would come back as 123.
    d.SetValor(QStringLiteral("edtTokenNFCeProducao"), QStringLiteral("000123"));
    d.SetValor(QStringLiteral("edtCSCNFCeHomologacao"), QStringLiteral("CSC-HOMOLOG-77B1"));
    d.SetValor(QStringLiteral("edtTokenNFCeHomologacao"), QStringLiteral("000456"));
    d.SetValor(QStringLiteral("edtSenhaCertificadoNFCe"), QStringLiteral("senha-do-pfx"));
    ASSERT_TRUE(d.Grava());
    // Taken right after the save and before anything else runs, so the search covers just what the
    // screen stored.
    const QByteArray gravado = tudoGravado();
    for (const char* s : {"CSC-PRODUCAO-8F3A", "000123", "CSC-HOMOLOG-77B1", "000456", "senha-do-pfx"})
        EXPECT_FALSE(gravado.contains(s)) << s;
    EXPECT_TRUE(TSegredos::IsCifrado(ini(QStringLiteral("NFCE"), "CSC_PRODUCAO")));
    EXPECT_TRUE(TestDatabase::Scalar(QStringLiteral("SELECT senha_certificado FROM empresas"))
                    .toString()
                    .startsWith(QLatin1String(TCifraSegredos::MarcadorBanco)));

    // The data module is the other reader of these keys. It gets nothing from the screen's object,
    // so it must decipher what it finds in the stores by itself.
    TdmNFCeDados nfce(QStringLiteral("zunfo_nfce_teste_segredos"));
    const TConfigNFCe c = nfce.LeConfigNFCe();
    EXPECT_EQ(c.CSC_PRODUCAO, QStringLiteral("CSC-PRODUCAO-8F3A"));
    EXPECT_EQ(c.TOKEN_PRODUCAO, QStringLiteral("000123"));
    EXPECT_EQ(c.CSC_HOMOLOGACAO, QStringLiteral("CSC-HOMOLOG-77B1"));
    EXPECT_EQ(c.TOKEN_HOMOLOGACAO, QStringLiteral("000456"));

    TConfiguracaoDados lido;
    lido.Carrega();
    EXPECT_EQ(lido.Valor(QStringLiteral("edtCSCNFCeProducao")).toString(), QStringLiteral("CSC-PRODUCAO-8F3A"));
    EXPECT_EQ(lido.Valor(QStringLiteral("edtTokenNFCeHomologacao")).toString(), QStringLiteral("000456"));
}

// An older installation's plain values are read, and enciphered at the next save.
TEST_F(ConfiguracaoFiscal, OldPlainSecretsStillWork) {
    home->Write(QStringLiteral("Config.ini"),
                "[NFCE]\r\nCSC_PRODUCAO=CSC-ANTIGO-1234\r\nTOKEN_PRODUCAO=000777\r\nSENHA_CERTIFICADO=antiga-senha\r\n");
    TConfiguracaoDados d;
    d.Carrega();
    EXPECT_EQ(d.Valor(QStringLiteral("edtCSCNFCeProducao")).toString(), QStringLiteral("CSC-ANTIGO-1234"));
    EXPECT_EQ(d.Valor(QStringLiteral("edtTokenNFCeProducao")).toString(), QStringLiteral("000777"));
    EXPECT_EQ(d.Valor(QStringLiteral("edtSenhaCertificadoNFCe")).toString(), QStringLiteral("antiga-senha"));
    TdmNFCeDados nfce(QStringLiteral("zunfo_nfce_teste_antigo"));
    EXPECT_EQ(nfce.LeConfigNFCe().CSC_PRODUCAO, QStringLiteral("CSC-ANTIGO-1234"));
    d.paginaAtiva = tsNFCe;
    // Nothing was edited between the load and this save, so the enciphering comes from the save
    // itself and does not depend on the user typing the secret again.
    ASSERT_TRUE(d.Grava());
    const QByteArray gravado = tudoGravado();
    EXPECT_FALSE(gravado.contains("CSC-ANTIGO-1234"));
    EXPECT_FALSE(gravado.contains("000777"));
    // A new data module is created so that it reads the file as it is after the save, with the
    // enciphered value in place of the plain one.
    EXPECT_EQ(TdmNFCeDados(QStringLiteral("zunfo_nfce_teste_antigo2")).LeConfigNFCe().TOKEN_PRODUCAO, QStringLiteral("000777"));
}

TEST_F(ConfiguracaoFiscal, LastNumberOfTheConfiguredSeries) {
    TConfiguracaoDados vazio;
    vazio.Carrega();
    EXPECT_EQ(vazio.Valor(QStringLiteral("edtUltimaNFe")).toString(), QStringLiteral("0"));
    EXPECT_EQ(vazio.Valor(QStringLiteral("edtUltimaNFCe")).toString(), QStringLiteral("0"));

    // For company 1 and series 1 the answer is 9. Ignoring the company would give 60 from company
    // 2, and ignoring the series would give 40, so both conditions are tested by these four rows.
    TestDatabase::Exec(QStringLiteral("INSERT INTO nfe (serie, numero, id_empresa) VALUES (1, 5, 1), (1, 9, 1), (2, 40, 1), (1, 60, 2)"));
    // Series 3 holds number 17 and series 1 holds number 2, so the label shows 17 only if the
    // series comes from Config.ini.
    TestDatabase::Exec(QStringLiteral("INSERT INTO nfce (id_empresa, venda, serie, numero) VALUES (1, 1, 3, 17), (1, 2, 1, 2)"));
    home->Write(QStringLiteral("Config.ini"), "[NFCE]\r\nSERIE=3\r\n");
    TConfiguracaoDados d;
    d.Carrega();
    EXPECT_EQ(d.Valor(QStringLiteral("edtUltimaNFe")).toString(), QStringLiteral("9"));   // NFE/SERIE defaults to 1
    EXPECT_EQ(d.Valor(QStringLiteral("edtUltimaNFCe")).toString(), QStringLiteral("17"));
    EXPECT_EQ(TFerramentasCertificado::UltimoNumero(TDocumentoFiscal::NFe, 2), QStringLiteral("40"));
    // A series without any document gives "0" and not an empty text, as the labels do with empty
    // tables.
    EXPECT_EQ(TFerramentasCertificado::UltimoNumero(TDocumentoFiscal::NFCe, 8), QStringLiteral("0"));
}

// The version lists keep their text trimmed.
TEST_F(ConfiguracaoFiscal, VersionTextsAreTrimmed) {
    // Both sections use the same key name, VERSAO_NFE; only the section tells the two version
    // lists apart.
    home->Write(QStringLiteral("Config.ini"), "[NFE]\r\nVERSAO_NFE= 4.00 \r\n[NFCE]\r\nVERSAO_NFE=4.00  \r\n");
    TConfiguracaoDados d;
    d.Carrega();
    EXPECT_EQ(d.Valor(QStringLiteral("cmbVersaoNFe")).toString(), QStringLiteral("4.00"));
    EXPECT_EQ(d.Valor(QStringLiteral("cmbVersaoNFCe")).toString(), QStringLiteral("4.00"));
    // The blanks are now typed in the control, so this checks the way to the file, while the lines
    // above check the way from it.
    d.SetValor(QStringLiteral("cmbVersaoNFe"), QStringLiteral(" 3.10 "));
    d.paginaAtiva = tsNFe;
    ASSERT_TRUE(d.Grava());
    EXPECT_EQ(ini(QStringLiteral("NFE"), "VERSAO_NFE"), QStringLiteral("3.10"));
}

}  // namespace
