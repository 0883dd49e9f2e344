// The SAT page's device controls against the tests' SAT simulator: the test sale as the
// device receives it per tax regime and what its answer leads to, activation and association
// with the CNPJs as the device gets them, the presence query, the seventeen-line status, the
// log extraction, block and unblock, and the shared server's connection test.
#include "ConfiguracaoBanco.h"

#include "admin/uConfiguracaoFiscal.h"
#include "core/uDmConexao.h"
#include "core/uFuncoes.h"
#include "core/uPaths.h"
#include "fiscal/cfe/uZOReSAT.h"
#include "fiscal/cfe/uZOReSATExtrato.h"
#include "fiscal/sat/uDmSAT.h"
#include "fiscal/sat/untConstSAT.h"
#include "fiscal/sat/support_estacao_sat.h"

#include <QDirIterator>
#include <QFile>
#include <QLocale>

using namespace zunfo;
using namespace zunfo::admin;
using namespace zunfo::test;

namespace {

// Lets a test set the company directly: the data module asks DadosEmpresa() for it and receives
// the public Empresa, which estacao() fills for the chosen tax regime.
class TdmSATEmpresa : public TdmSAT {
public:
    TEmpresa Empresa;

protected:
    TEmpresa DadosEmpresa() override { return Empresa; }
};

// The receipt the test sale prints: a layout that only counts.
class ExtratoContado : public TZOReSATExtratoClass {
public:
    // The tests read this to tell whether the receipt was printed: 0 after a "no", 1 after a
    // "yes".
    int impressos = 0;
    void ImprimirExtrato(CFe::TCFe* = nullptr) override { ++impressos; }
};
// Hands the data module the counting receipt instead of a real layout. The module owns this
// object, but the receipt belongs to the fixture and is held by reference, so the count can be
// read from the test.
class ExtratosDoTeste : public ISATExtratos {
public:
    explicit ExtratosDoTeste(ExtratoContado& e) : m_e(e) {}
    // Ties the receipt to the component in use; the layout settings are ignored because nothing is
    // drawn.
    void Configurar(TZOReSAT& sat, const TConfiguracaoExtratoSAT&) override { m_e.SetZOReSAT(&sat); }

private:
    ExtratoContado& m_e;
};

// Fixture for the SAT page. SetUp leaves the device out: a test calls estacao() with the regime
// and activation it needs, and one that does not use the simulator can skip it.
class SATConfiguracao : public ConfiguracaoFiscalBanco {
protected:
    void SetUp() override {
        ConfiguracaoFiscalBanco::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so the failure has
        // to be looked for here before the database is touched.
        if (HasFatalFailure()) return;
        TestDatabase::Truncate({"impressoras"});
    }
    void TearDown() override {
        // The data module goes before the simulator it talks to. It must also go before the
        // fixture's members are destroyed: extrato is declared last and so dies first, while the
        // module still refers to it.
        sat.reset();
        sim.reset();
        ConstSAT::LimparConstSAT();
        ConfiguracaoFiscalBanco::TearDown();
    }
    // One device per test (the library host keeps the first one's folder).
    void estacao(int crt = 1, bool ativado = true) {
        // The simulator is created on the first call and kept, so ativado has no effect on a later
        // call in the same test.
        if (!sim) sim = std::make_unique<testes::TSimuladorSAT>(ativado);
        // the data module reads the device's answers as UTF-8
        sim->Roteiro({{QStringLiteral("utf8"), QStringLiteral("1")}});
        home->Write(QStringLiteral("Config.ini"), "[GERAL]\r\nTIPO_CUPOM=0\r\n[SAT]\r\nCHAMADA_DLL=1\r\nTEMPO_LIMITE_COMANDO=20\r\n");
        GravaAparelhoSimulado();
        sat = std::make_unique<TdmSATEmpresa>();
        EmpresaDoAparelho(sat->Empresa, crt);
        sat->SetExtratos(std::make_unique<ExtratosDoTeste>(extrato));
        // A printer for this computer whose output goes to /dev/null. The code is fixed at 0, so
        // the table must be emptied before estacao() is called a second time.
        TestDatabase::Exec(QStringLiteral("INSERT INTO impressoras (codigo, nome, impressora, computador) VALUES (0, 'CAIXA', "
                                          "'RAW:/dev/null', '%1')")
                               .arg(NomeComputador()));
    }
    // The sale as the device got it, taken from its record of the call and not from the model in
    // memory. If the call was never made, value(3) gives an empty string, which the caller checks
    // for.
    QString vendaRecebida() const { return sim->UltimaChamada(QStringLiteral("TesteFimAFim")).value(3); }
    // Every file of the program folder and the device's folder, as bytes.
    QByteArray tudoGravado() const {
        QByteArray b;
        for (const QString& pasta : {home->Path(), sim->Pasta()}) {
            QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString f = it.next();
                // The simulator's record of calls holds the arguments it was given, the activation
                // code among them, so searching it would always find the code.
                if (f.endsWith(QLatin1String("estado.txt")) || f.endsWith(QLatin1String("chamadas.txt"))) continue;  // the device's own
                QFile x(f);
                if (x.open(QIODevice::ReadOnly)) b += x.readAll();
            }
        }
        return b;
    }

    std::unique_ptr<testes::TSimuladorSAT> sim;
    std::unique_ptr<TdmSATEmpresa> sat;
    ExtratoContado extrato;
};

// The fixed sale: Simples Nacional without tax values, regime normal with the Part's rates
// (COFINS 654.32 x 0.0400 = 26.17), the approximate tax 12 % to four places.
TEST_F(SATConfiguracao, TestSalePerRegime) {
    // The last three numbers are the totals the device returns. In regime 3, 12 % of 654.32 is
    // 78.5184, so 78.52, and PIS is 654.32 x 0.0600 = 39.2592, so 39.26. Regime 1 sends no rates
    // and gets zeros. naoRecebe holds the tags that belong to the other regime.
    const struct {
        int crt;
        std::vector<const char*> recebe;
        std::vector<const char*> naoRecebe;
        double vICMS, vPIS, vCOFINS;
    } casos[] = {
        {1, {"<ICMSSN102><Orig>0</Orig><CSOSN>102</CSOSN></ICMSSN102>", "<PISSN><CST>49</CST></PISSN>", "<COFINSSN><CST>49</CST></COFINSSN>"}, {"<pICMS>", "<pPIS>"}, 0, 0, 0},
        {3, {"<ICMS00><Orig>0</Orig><CST>00</CST><pICMS>12.00</pICMS></ICMS00>", "<CST>01</CST><vBC>654.32</vBC><pPIS>0.0600</pPIS>",
             "<CST>01</CST><vBC>654.32</vBC><pCOFINS>0.0400</pCOFINS>"},
         {"<CSOSN>"}, 78.52, 39.26, 26.17},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.crt);
        estacao(c.crt);
        // The component is configured first, because the test sale is then written into that
        // component's CFe.
        dmSAT().doConfiguraSAT();
        TControlesSAT::PreencheCupomTeste();
        const CFe::TCFe& modelo = dmSAT().ZOReSAT().CFe();
        // Guards the Det[0] accesses that follow.
        ASSERT_EQ(modelo.Det.Count(), 1);
        // The model keeps four places; the XML further down carries the same value rounded to
        // 78.52.
        EXPECT_DOUBLE_EQ(modelo.Det[0].Imposto.vItem12741.ToDouble(), 78.5184);
        EXPECT_DOUBLE_EQ(modelo.Total.vCFeLei12741.ToDouble(), 78.5184);
        EXPECT_DOUBLE_EQ(modelo.Det[0].Imposto.COFINS.vCOFINS.ToDouble(), c.vCOFINS);

        responder.Answer(7);  // do not print
        // The button prepares and sends the sale by itself; the fill above serves just to inspect
        // the model before it goes out.
        TControlesSAT::btnTesteFimAFimClick();
        const QString xml = vendaRecebida();
        ASSERT_FALSE(xml.isEmpty()) << responder.LastTitle().toStdString() << ": " << responder.LastText().toStdString();
        // Parts of the sale that must be the same in both regimes.
        for (const char* t : {"<numeroCaixa>001</numeroCaixa>", "<CNPJ>11111111000191</CNPJ>",
                              "<xNome>CONTADOR - CUPOM DE TESTE, NAO ESCRITURAR</xNome>", "<xLgr>logradouro</xLgr>", "<nro>112233</nro>",
                              "<xCpl>complemento</xCpl>", "<xBairro>bairro</xBairro>", "<xMun>municipio</xMun>", "<UF>RJ</UF>",
                              "<cProd>ZORE001</cProd>", "<cEAN>6291041500213</cEAN>",
                              "<xProd>CONTADOR ESSE E UM CUPOM DE TESTE 001</xProd>", "<NCM>99</NCM>", "<CFOP>5001</CFOP>",
                              "<uCom>UN</uCom>", "<qCom>1.0000</qCom>", "<vUnCom>654.32</vUnCom>", "<indRegra>A</indRegra>",
                              "<infAdProd>Informacoes adicionais - ISSO E UM CUPOM DE TESTE, NAO ESCRITURAR</infAdProd>",
                              "<vItem12741>78.52</vItem12741>", "<cMP>01</cMP><vMP>2000.00</vMP>",
                              "<infCpl>CONTADOR ISSO E UM CUPOM DE TESTE, NAO ESCRITURAR</infCpl>"})
            EXPECT_TRUE(xml.contains(QString::fromUtf8(t))) << t;
        for (const char* t : c.recebe) EXPECT_TRUE(xml.contains(QString::fromUtf8(t))) << t << "\n" << xml.toStdString();
        for (const char* t : c.naoRecebe) EXPECT_FALSE(xml.contains(QString::fromUtf8(t))) << t;
        // what the device computed and signed
        const CFe::TCFe& assinado = dmSAT().ZOReSAT().CFe();
        // Read after the sale: the component's CFe now carries the totals of the device's answer,
        // no longer just what was filled in.
        EXPECT_DOUBLE_EQ(assinado.Total.ICMSTot.vICMS.ToDouble(), c.vICMS);
        EXPECT_DOUBLE_EQ(assinado.Total.ICMSTot.vPIS.ToDouble(), c.vPIS);
        EXPECT_DOUBLE_EQ(assinado.Total.ICMSTot.vCOFINS.ToDouble(), c.vCOFINS);
        EXPECT_EQ(responder.LastTitle(), QStringLiteral("CONFIRMAÇÃO"));
        EXPECT_EQ(extrato.impressos, 0);
        // Takes the station apart so that the next regime starts with a new data module and
        // inserts its printer into an empty table.
        sat.reset();
        TestDatabase::Truncate({"impressoras"});
    }
}

TEST_F(SATConfiguracao, TestSaleAnswerDecidesThePrint) {
    estacao();
    // "Yes" to the print question, so the receipt is printed exactly once.
    responder.Answer(6);
    TControlesSAT::btnTesteFimAFimClick();
    ASSERT_FALSE(responder.Modal().isEmpty());
    EXPECT_EQ(responder.Modal().first().title, QStringLiteral("CONFIRMAÇÃO"));
    EXPECT_EQ(responder.Modal().first().text,
              QStringLiteral("Cupom de teste emitido com sucesso !\r\n\r\nDeseja imprimir o Cupom de Teste ?"));
    EXPECT_EQ(responder.Modal().first().tipo, 7);  // question of kind success
    EXPECT_EQ(extrato.impressos, 1);

    // Another code: the device's message under its title, nothing printed.
    ConstSAT::GravaStringSAT(QStringLiteral("EDSATCODATIVACAO"), QStringLiteral("outro-codigo-qualquer"));
    // No answer is scripted this time: with a refused code the print question must not appear.
    responder.Clear();
    TControlesSAT::btnTesteFimAFimClick();
    ASSERT_EQ(responder.Modal().size(), 1);
    EXPECT_EQ(responder.LastTitle(), QStringLiteral("ERRO AO EMITIR CUPOM"));
    EXPECT_EQ(responder.LastText(), QStringLiteral("Código de ativação inválido"));
    // Still the one print of the first sale.
    EXPECT_EQ(extrato.impressos, 1);
}

TEST_F(SATConfiguracao, ActivationAndAssociationSendTheCNPJsAsTheDeviceWantsThem) {
    // Starts from a device that is not yet activated, as the activation needs.
    estacao(1, false);
    TConfiguracaoDados d;
    d.Carrega();
    // Typed with punctuation; argument 4 of the recorded call must hold the bare fourteen digits.
    d.SetValor(QStringLiteral("CNPJ"), QStringLiteral("11.222.333/0001-81"));
    TControlesSAT::btnAtivarSATClick(d);
    const QStringList a = sim->UltimaChamada(QStringLiteral("AtivarSAT"));
    EXPECT_EQ(a.value(2), QStringLiteral("1"));
    EXPECT_EQ(a.value(4), QStringLiteral("11222333000181"));
    EXPECT_EQ(a.value(5), QStringLiteral("35"));
    EXPECT_EQ(responder.LastTitle(), QStringLiteral("MENSAGEM"));
    EXPECT_FALSE(responder.LastText().isEmpty());
    // the code reached the device and nothing of ours kept it in clear
    EXPECT_EQ(a.value(3), QString::fromLatin1(testes::kCodigoAtivacao));
    // Means something only together with the check before it: the code did travel to the device,
    // so its absence from the files of both folders shows that it was not stored as plain text.
    EXPECT_FALSE(tudoGravado().contains(testes::kCodigoAtivacao));

    // The device receives the software house's CNPJ followed directly by the company's, 14 + 14 =
    // 28 digits with no separator. With no software house the company's 14 digits go alone.
    const struct {
        const char* swh;
        const char* cnpj;
        const char* enviado;
    } casos[] = {
        {testes::kCNPJSoftwareHouse, "11222333000181", "1671611400017211222333000181"},
        {"", "11222333000181", "11222333000181"},
    };
    for (const auto& c : casos) {
        responder.Clear();
        d.SetValor(QStringLiteral("edSWHCNPJ"), QString::fromLatin1(c.swh));
        d.SetValor(QStringLiteral("CNPJ"), QString::fromLatin1(c.cnpj));
        d.SetValor(QStringLiteral("edAssSWH"), testes::AssinaturaAC());
        TControlesSAT::AssociarSATClick(d);
        const QStringList s = sim->UltimaChamada(QStringLiteral("AssociarAssinatura"));
        EXPECT_EQ(s.value(3), QString::fromLatin1(c.enviado));
        // The signature arrives unchanged, as its own argument.
        EXPECT_EQ(s.value(4), testes::AssinaturaAC());
        EXPECT_EQ(responder.LastTitle(), QStringLiteral("MENSAGEM"));
    }
}

TEST_F(SATConfiguracao, PresenceQuery) {
    estacao();
    TControlesSAT::btnConsultarSATClick();
    EXPECT_EQ(responder.LastTitle(), QStringLiteral("MENSAGEM DO SISTEMA"));
    EXPECT_EQ(responder.LastText(), QStringLiteral("SAT em operação"));
    EXPECT_EQ(responder.Modal().last().tipo, 1);  // success
    // In this scripted answer the first field is the code and the second the text for the user.
    // The dialog shows the text, and this code turns the kind from success into warning. The utf8
    // entry is given again because the data module still reads the answers that way.
    sim->Roteiro({{QStringLiteral("utf8"), QStringLiteral("1")},
                  {QStringLiteral("resposta_consultar"), QStringLiteral("08098|SAT em processamento|0000|")}});
    TControlesSAT::btnConsultarSATClick();
    EXPECT_EQ(responder.LastTitle(), QStringLiteral("MENSAGEM DO SISTEMA"));
    EXPECT_EQ(responder.LastText(), QStringLiteral("SAT em processamento"));
    EXPECT_EQ(responder.Modal().last().tipo, 2);  // warning, not the error dialog
}

TEST_F(SATConfiguracao, StatusInSeventeenLines) {
    // The expected dates are in day/month/year order, so the test fixes the locale and does not
    // depend on the machine's.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    estacao();
    // Changes three entries of the device's state and writes the whole state back, so the
    // remaining ones keep the simulator's values.
    auto e = sim->Estado();
    e.insert(QStringLiteral("data_atual"), QStringLiteral("20260105143000"));
    e.insert(QStringLiteral("ultima_data"), QStringLiteral("20260104091500"));
    e.insert(QStringLiteral("serie"), QStringLiteral("900004019"));
    sim->GravarEstado(e);
    TControlesSAT::btnStatusOperacionalClick();
    // Put back before the first ASSERT, which could leave the test early and pass the Brazilian
    // locale on to the following tests.
    QLocale::setDefault(QLocale::c());
    ASSERT_FALSE(responder.Modal().isEmpty());
    const DialogRequest r = responder.Modal().last();
    EXPECT_EQ(r.kind, DialogRequest::Kind::Notice);
    EXPECT_EQ(r.title, QStringLiteral("AVISO"));
    const QStringList linhas = r.text.split(QStringLiteral("\r\n"));
    // Guards linhas[13] below, besides fixing the number of lines.
    ASSERT_EQ(linhas.size(), 17) << r.text.toStdString();
    // This line's value is not fixed by the test, so the actual text goes into the expected list
    // and is checked by itself afterwards. The other sixteen are compared exactly.
    const QString agora = linhas[13];
    const QStringList esperado = {
        QStringLiteral("NSERIE.........: 900004019"),
        QStringLiteral("LAN_MAC........: 00:11:22:33:44:55"),
        QStringLiteral("STATUS_LAN.....: CONECTADO"),
        QStringLiteral("NIVEL_BATERIA..: ALTO"),
        QStringLiteral("MT_TOTAL.......: 4 GB"),
        QStringLiteral("MT_USADA.......: 12 MB"),
        QStringLiteral("DH_ATUAL.......: 05/01/2026 14:30"),
        QStringLiteral("VER_SB.........: 01.00.00"),
        QStringLiteral("VER_LAYOUT.....: 00.08"),
        QStringLiteral("ULTIMO_CFe.....: ") + QString(44, QLatin1Char('0')),
        QStringLiteral("LISTA_INICIAL..: ") + QString(43, QLatin1Char('0')) + QLatin1Char('1'),
        QStringLiteral("LISTA_FINAL....: ") + QString(44, QLatin1Char('0')),
        QStringLiteral("DH_CFe.........: 04/01/2026 09:15"),
        agora,
        QStringLiteral("CERT_EMISSAO...: 01/01/2024"),
        QStringLiteral("CERT_VENCIMENTO: 01/01/2029"),
        QStringLiteral("ESTADO_OPERACAO: DESBLOQUEADO"),
    };
    EXPECT_EQ(linhas, esperado);
    EXPECT_TRUE(agora.startsWith(QStringLiteral("DH_ULTIMA......: "))) << agora.toStdString();
    // 20260104091500 appears as 04/01/2026 09:15 in DH_CFe. Seeing it here too would mean that
    // both lines were filled from the same field.
    EXPECT_NE(agora, QStringLiteral("DH_ULTIMA......: 04/01/2026 09:15"));  // its own field
    // The line breaks separate the lines; none follows the last one.
    EXPECT_FALSE(r.text.endsWith(QStringLiteral("\r\n")));
}

TEST_F(SATConfiguracao, LogExtractedIntoTheProgramFolder) {
    estacao();
    QStringList mostrados;
    // Replaces the display of the log with a list of the paths it was asked to show, so the test
    // can see that it was called once and with which file.
    InteracaoFiscal().mostraLog = [&](const QString& arquivo) { mostrados << arquivo; };
    TControlesSAT::btnExtrairLogClick();
    const QString arquivo = Paths::InProgramFolder(QStringLiteral("logSAT.txt"));
    EXPECT_EQ(mostrados, QStringList{arquivo});
    EXPECT_TRUE(QFileInfo::exists(arquivo));
    // A successful extraction shows the log and no dialog.
    EXPECT_TRUE(responder.Modal().isEmpty()) << responder.LastText().toStdString();
}

TEST_F(SATConfiguracao, BlockAndUnblock) {
    estacao();
    // The rows depend on their order: the second unblocks the device that the first one blocked,
    // so its "0" is a real change. A null resposta leaves the answer's text unchecked.
    const struct {
        bool bloquear;
        const char* pergunta;
        const char* resposta;
    } casos[] = {
        {true, "BLOQUEAR", "|16000|Equipamento SAT bloqueado com sucesso.|0000|"},
        {false, "DESBLOQUEAR", nullptr},
    };
    for (const auto& c : casos) {
        responder.Clear();
        responder.Answer(7);
        TControlesSAT::BloqueiaSAT(c.bloquear);
        ASSERT_EQ(responder.Modal().size(), 1);  // "no" stops before the device
        EXPECT_EQ(responder.LastText(), QStringLiteral("Ação destinada para uso do Suporte Técnico !\r\n\r\nDeseja mesmo %1 esse Aparelho ?")
                                            .arg(QString::fromLatin1(c.pergunta)));
        EXPECT_EQ(responder.Modal().last().tipo, 6);  // question of kind danger
        // The same action again, now confirmed; this time it has to reach the device.
        responder.Answer(6);
        TControlesSAT::BloqueiaSAT(c.bloquear);
        EXPECT_EQ(responder.LastTitle(), QStringLiteral("MENSAGEM"));
        // the device's answer as it comes: session, code, message
        if (c.resposta) EXPECT_TRUE(responder.LastText().endsWith(QString::fromUtf8(c.resposta))) << responder.LastText().toStdString();
        // Read from the simulator's own state, so the dialog alone cannot make the row pass.
        EXPECT_EQ(sim->Estado().value(QStringLiteral("bloqueado")), c.bloquear ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

// A device error of any step: the "ERRO" dialog and nothing else.
TEST_F(SATConfiguracao, DeviceErrorsInTheErrorDialog) {
    estacao();
    // Overwrites the library path that estacao() had set with a file that does not exist, so the
    // failure happens when the device library is loaded.
    ConstSAT::GravaStringSAT(QStringLiteral("EDCAMINHODLLSAT"), home->File(QStringLiteral("nao-existe.so")));
    TControlesSAT::btnConsultarSATClick();
    // One dialog means that the error is not followed by a presence message.
    ASSERT_EQ(responder.Modal().size(), 1);
    EXPECT_EQ(responder.LastTitle(), QStringLiteral("ERRO"));
    EXPECT_FALSE(responder.LastText().isEmpty());
}

// An unreachable SAT server: only the data module's own notice.
TEST_F(SATConfiguracao, UnreachableServerShowsOnlyTheModulesNotice) {
    // Port 1 of the loopback normally has no listener, so the connection fails quickly. No
    // estacao() here: the test needs neither the simulator nor a printer.
    home->Write(QStringLiteral("Config.ini"), "[SAT]\r\nHOSTNAME=127.0.0.1\r\nPORTA_SERVIDOR_SAT=1\r\n");
    TdmConexao conexao(false);
    TControlesSAT::btnTesteConexaoSATClick();
    // One dialog in total: the button must not add an error of its own to the module's notice.
    ASSERT_EQ(responder.Modal().size(), 1);
    EXPECT_EQ(responder.LastTitle(), QStringLiteral("ERRO AO ACESSAR SERVIDOR SAT !"));
    EXPECT_EQ(responder.LastText(), QStringLiteral("NÃO FOI POSSÍVEL ACESSAR O SERVIDOR SAT REMOTAMENTE \"127.0.0.1\""));
}

}  // namespace
