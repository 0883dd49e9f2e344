// The MF-e of Ceará: the SAT engine on the Integrador's folders, answered by the Integrador
// simulator, which passes MF-e commands to the tests' SAT device and answers the payment
// validator's commands itself.
#include "support_cfe.h"
#include "support_sat.h"

#include "support/SimuladorIntegrador.h"

#include "fiscal/cfe/pcnVFPe.h"
#include "fiscal/cfe/uZOReIntegrador.h"
#include "fiscal/cfe/uZOReSATMFe.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zunfo::testes {
namespace {

using test::ComandoIntegrador;
using test::SimuladorIntegrador;
using Parametros = QList<QPair<QString, QString>>;

// A SAT engine of model MF-e on the tests' device, through an Integrador of its own on two
// folders that the simulator watches.
struct TMFeTeste {
    // The simulator and integ are given the same two folders, so what one writes the other finds.
    // The component is first put on satNenhum, then gets its Integrador, and takes the MF-e model
    // last, so the model is selected with the Integrador already assigned.
    TMFeTeste()
        : integrador(pasta.filePath(QStringLiteral("in")), pasta.filePath(QStringLiteral("out"))), t(aparelho) {
        integrador.RespondeComoMFe(TSimuladorSAT::Biblioteca());
        integ.SetPastaInput(pasta.filePath(QStringLiteral("in")));
        integ.SetPastaOutput(pasta.filePath(QStringLiteral("out")));
        t.sat.SetModelo(satNenhum);
        t.sat.SetIntegrador(&integ);
        t.sat.SetModelo(mfe_Integrador_XML);
    }
    // The cast to a reference throws std::bad_cast if the component is not on the MF-e model, so a
    // wrong setup fails here and not in a later call.
    TZOReSATMFe_integrador_XML& mfe() { return dynamic_cast<TZOReSATMFe_integrador_XML&>(t.sat.SAT()); }
    // With nothing received yet this gives a default command, so a test that expected one fails on
    // its fields instead of reading past an empty list.
    ComandoIntegrador ultimo() const {
        const QList<ComandoIntegrador> r = integrador.Recebidos();  // a copy, not a temporary
        return r.isEmpty() ? ComandoIntegrador() : r.last();
    }

    // The order of the members matters. The folder and the device exist before the simulator and
    // the component that are built on them, and destruction runs backwards: the SAT component goes
    // first, while its Integrador is still alive, and the folder goes last.
    QTemporaryDir pasta;
    TSimuladorSAT aparelho;
    SimuladorIntegrador integrador;
    TZOReIntegrador integ;
    TSATTeste t;
};

// This is expected in front of the sale and the cancellation documents below, but not in front of
// the one TesteFimAFim sends.
const QString kDeclaracao = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// Each entry of the table makes one call on the component, and the command that reached the
// simulator is then compared with it: method, file name, session and parameter order. The device's
// answer is checked as well, so the whole way there and back is covered.
TEST(MFe, TheFifteenFunctionsSendTheirMethodAndParametersInOrder) {
    TMFeTeste m;
    m.t.sat.Inicializar();
    EXPECT_EQ(m.t.sat.ModeloStr(), QStringLiteral("MFe_Integrador_XML"));
    const QString cod = QString::fromLatin1(kCodigoAtivacao);
    // A document with line breaks, indentation and blanks between its elements.
    const QString indentado = QStringLiteral("<CFe>\r\n  <infCFe versaoDadosEnt=\"0.07\">\n    <ide>  <CNPJ>1</CNPJ> </ide>\n"
                                             "\t<obs>dois   brancos</obs>\n  </infCFe>\n</CFe>\n");
    // The form indentado must have when sent: blanks and line breaks between elements are gone,
    // and the three blanks inside obs have become one.
    const QString linha = QStringLiteral("<CFe><infCFe versaoDadosEnt=\"0.07\"><ide><CNPJ>1</CNPJ></ide>"
                                         "<obs>dois brancos</obs></infCFe></CFe>");
    const QString rede = QStringLiteral("<config>\n  <tipoInter>ETHE</tipoInter>\n  <tipoLan>DHCP</tipoLan>\n</config>");
    // The key has 44 digits. The call passes it with CFe in front and the command must carry the
    // digits alone.
    const QString chave = QStringLiteral("35260311222333000181599000040190000010000015");
    struct Caso {
        // The method name expected in the command, which can differ from the component's function:
        // AtivarSAT goes out as AtivarMFe and BloquearSAT as BloquearMFe.
        const char* metodo;
        std::function<void()> chamar;
        Parametros parametros;  // after numeroSessao; "%s" stands for the command's session
    };
    // Arguments are given as a caller may have them and expected as they are sent: the CNPJ
    // 11.222.333/0001-81 goes as 11222333000181, and an indented document goes on one line inside
    // a CDATA section. The order of the entries counts, because the two code changes at the end
    // alter the activation code that the earlier ones rely on.
    const Caso casos[] = {
        {"AssociarAssinatura",
         [&] { m.t.sat.AssociarAssinatura(QStringLiteral("16.716.114/0001-72") + QLatin1String(kCNPJEmitente), AssinaturaAC()); },
         {{"codigoDeAtivacao", cod},
          {"cnpjValue", QStringLiteral("16716114000172") + QLatin1String(kCNPJEmitente)},
          {"assinaturaCNPJs", AssinaturaAC()}}},
        {"AtivarMFe", [&] { m.t.sat.AtivarSAT(1, QStringLiteral("11.222.333/0001-81"), 23); },
         {{"subComando", "1"}, {"codigoDeAtivacao", cod}, {"CNPJ", "11222333000181"}, {"cUF", "23"}}},
        {"AtualizarSoftwareMFe", [&] { m.t.sat.AtualizarSoftwareSAT(); }, {{"codigoDeAtivacao", cod}}},
        {"BloquearMFe", [&] { m.t.sat.BloquearSAT(); }, {{"codigoDeAtivacao", cod}}},
        {"DesbloquearMFe", [&] { m.t.sat.DesbloquearSAT(); }, {{"codigoDeAtivacao", cod}}},
        {"CancelarUltimaVenda", [&] { m.t.sat.CancelarUltimaVenda(QStringLiteral("CFe") + chave, indentado); },
         {{"codigoDeAtivacao", cod}, {"chave", chave}, {"dadosCancelamento", "<![CDATA[" + kDeclaracao + linha + "]]>"}}},
        {"ComunicarCertificadoICPBRASIL", [&] { m.t.sat.ComunicarCertificadoICPBRASIL(QStringLiteral("MIIBCERT")); },
         {{"codigoDeAtivacao", cod}, {"certificado", "MIIBCERT"}}},
        // The network data end with "|||" inside the CDATA.
        {"ConfigurarInterfaceDeRedeMFE", [&] { m.t.sat.ConfigurarInterfaceDeRede(rede); },
         {{"codigoDeAtivacao", cod},
          {"dadosConfiguracao", "<![CDATA[<config><tipoInter>ETHE</tipoInter><tipoLan>DHCP</tipoLan></config>|||]]>"}}},
        {"ConsultarNumeroSessao", [&] { m.t.sat.ConsultarNumeroSessao(4321); },
         {{"codigoDeAtivacao", cod}, {"cNumeroDeSessao", "4321"}}},
        {"ConsultarMFe", [&] { m.t.sat.ConsultarSAT(); }, {}},
        {"ConsultarStatusOperacionalMFE", [&] { m.t.sat.ConsultarStatusOperacional(); }, {{"codigoDeAtivacao", cod}}},
        // nrDocumento is the session of the command.
        {"EnviarDadosVenda", [&] { m.t.sat.EnviarDadosVenda(indentado); },
         {{"codigoDeAtivacao", cod}, {"dadosVenda", "<![CDATA[" + kDeclaracao + linha + "]]>"}, {"nrDocumento", "%s"}}},
        {"ExtrairLogs", [&] { QStringList l; m.t.sat.ExtrairLogs(l); }, {{"codigoDeAtivacao", cod}}},
        {"TesteFimAFim", [&] { m.t.sat.TesteFimAFim(indentado); },
         {{"codigoDeAtivacao", cod}, {"dadosVenda", "<![CDATA[" + linha + "]]>"}}},
        // No current code given: the configured one; the new one twice.
        {"TrocarCodigoDeAtivacao", [&] { m.t.sat.TrocarCodigoDeAtivacao(QByteArray(), 1, "n0vo-codigo"); },
         {{"codigoDeAtivacao", cod}, {"opcao", "1"}, {"novoCodigo", "n0vo-codigo"}, {"confNovoCodigo", "n0vo-codigo"}}},
        // An emergency code goes in the activation code's place.
        {"TrocarCodigoDeAtivacao", [&] { m.t.sat.TrocarCodigoDeAtivacao("emergencia-sim", 2, "0utro-codigo"); },
         {{"codigoDeAtivacao", "emergencia-sim"},
          {"opcao", "2"},
          {"novoCodigo", "0utro-codigo"},
          {"confNovoCodigo", "0utro-codigo"}}},
    };
    QStringList metodos;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.metodo);
        const qsizetype antes = m.integrador.Recebidos().size();
        c.chamar();
        // A call has to produce exactly one command. Without this stop, ultimo() would return the
        // command of the previous entry and the checks below would compare the wrong one.
        ASSERT_EQ(m.integrador.Recebidos().size(), antes + 1);
        const ComandoIntegrador k = m.ultimo();
        // The session is read after the call, so it is the one the command was sent with. For
        // ConsultarNumeroSessao it is separate from the 4321 being asked about.
        const QString sessao = QString::number(m.t.sat.numeroSessao());
        EXPECT_EQ(k.Componente, QStringLiteral("MF-e"));
        EXPECT_EQ(k.Metodo, QLatin1String(c.metodo));
        // The lower-case method, the time it was sent and the session: no outside text.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1-20260302\\d{6}-%2\\.xml$").arg(QString::fromLatin1(c.metodo).toLower(), sessao))
                        .match(k.Arquivo)
                        .hasMatch())
            << k.Arquivo.toStdString();
        // Identificador, numeroSessao and the SAT session are one number.
        EXPECT_EQ(QString::number(k.Sessao), sessao);
        // numeroSessao comes first in each command; ConsultarMFe sends nothing else. Lists of
        // pairs are compared, so a parameter in the wrong place fails just as a wrong name or
        // value does.
        Parametros esperados{{QStringLiteral("numeroSessao"), sessao}};
        for (auto [nome, valor] : c.parametros) esperados.append({nome, valor == QLatin1String("%s") ? sessao : valor});
        EXPECT_EQ(k.Parametros, esperados);
        EXPECT_FALSE(k.Texto.contains(QLatin1Char('\n')));
        // The device answered the same session; the frame decoded it.
        EXPECT_EQ(m.t.sat.Resposta().numeroSessao, m.t.sat.numeroSessao()) << m.t.sat.RespostaComando().toStdString();
        // A code above 0 shows that the answer was decoded into its fields. It does not demand
        // that the device accepted the command.
        EXPECT_GT(m.t.sat.Resposta().codigoDeRetorno, 0) << m.t.sat.RespostaComando().toStdString();
        metodos << QString::fromLatin1(c.metodo);
        // After an answer of 18000 the test's configured code becomes the new one, while cod keeps
        // the first. An entry added after the code changes therefore cannot expect cod; the
        // emergency entry names its own code.
        if (m.t.sat.Resposta().codigoDeRetorno == 18000) m.t.Codigo = "n0vo-codigo";
    }
    // The table has 16 entries, and TrocarCodigoDeAtivacao appears twice, which leaves 15
    // different methods.
    metodos.removeDuplicates();
    EXPECT_EQ(metodos.size(), 15);
    // The last fiscal session is not an MF-e function.
    const qsizetype antes = m.integrador.Recebidos().size();
    // The unsupported function is refused with a message before a command is written, so the
    // simulator's count stays the same, and the command frame is closed again for the next call.
    EXPECT_TRUE(Mensagem([&] { m.t.sat.ConsultarUltimaSessaoFiscal(); })
                    .startsWith(QStringLiteral("Procedure: ConsultarUltimaSessaoFiscal \r\n não implementada para o SAT: "
                                               "MFe_Integrador_XML")));
    EXPECT_EQ(m.integrador.Recebidos().size(), antes);
    EXPECT_FALSE(m.t.sat.AguardandoResposta());
    // No log line carried an activation code, old or new.
    for (const QString& l : m.t.Log) {
        for (const char* segredo : {kCodigoAtivacao, "n0vo-codigo", "0utro-codigo", "emergencia-sim"})
            EXPECT_FALSE(l.contains(QLatin1String(segredo))) << l.toStdString();
    }
    EXPECT_TRUE(m.integrador.Falhas().isEmpty()) << m.integrador.Falhas().join(QLatin1Char(' ')).toStdString();
}

TEST(MFe, NormalisedXmlIsOneLine) {
    struct Caso {
        const char* entrada;
        const char* saida;
    };
    // Blanks between two tags disappear altogether, even when they are the whole content of an
    // element, while a run of blanks or a tab inside a text becomes one blank. A text that is
    // already on one line comes back unchanged.
    for (const Caso& c : {Caso{"<a>\r\n  <b>x</b>\n</a>", "<a><b>x</b></a>"},
                          Caso{"<a> <b>dois   brancos\tcom tab</b> </a>", "<a><b>dois brancos com tab</b></a>"},
                          Caso{"<a>\n\n</a>", "<a></a>"},
                          Caso{"<a>x</a>", "<a>x</a>"}}) {
        EXPECT_EQ(TZOReSATMFe_integrador_XML::XmlNormalizado(QString::fromLatin1(c.entrada)), QLatin1String(c.saida))
            << c.entrada;
    }
}

// A status query, a sale, its cancellation and a session query, as a restaurant's station runs
// them on an MF-e: what the device gave comes back decoded and saved.
TEST(MFe, EndToEndThroughTheSATComponent) {
    TMFeTeste m;
    // Saving has to be switched on before the sale and the cancellation, because the checks for
    // their files further down depend on it.
    m.t.sat.ConfigArquivos().SalvarCFe = true;
    m.t.sat.ConfigArquivos().SalvarCFeCanc = true;
    m.t.sat.Inicializar();

    m.t.sat.ConsultarStatusOperacional();
    ASSERT_EQ(m.t.sat.Resposta().codigoDeRetorno, 10000) << m.t.sat.RespostaComando().toStdString();
    EXPECT_EQ(m.t.sat.Status().NSERIE, QStringLiteral("900004019"));
    EXPECT_EQ(m.t.sat.Status().VER_LAYOUT, QStringLiteral("00.08"));

    // EnviarDadosVenda without arguments sends the component's own document, which the device's
    // answer then replaces. enviada is filled in the same way and left alone, so there is
    // something to compare the total and the item count with.
    TCFe enviada;
    PreencherVenda(enviada, 4);
    PreencherVenda(m.t.sat.CFe(), 4);
    m.t.sat.EnviarDadosVenda();
    ASSERT_EQ(m.t.sat.Resposta().codigoDeRetorno, 6000) << m.t.sat.RespostaComando().toStdString();
    // The session is kept now because the cancellation runs under a session of its own, and the
    // query and the log check at the end need the sale's.
    const int sessaoVenda = m.t.sat.numeroSessao();
    const QString id = m.t.sat.CFe().infCFe.ID;
    ASSERT_EQ(id.size(), 44);
    // Raw is divided by 100 to bring it to the unit in which TotalEsperado counts.
    EXPECT_EQ(m.t.sat.CFe().Total.vCFe.Raw() / 100, TotalEsperado(enviada));
    EXPECT_EQ(m.t.sat.CFe().Det.Count(), enviada.Det.Count());
    const QString arquivo = m.t.sat.CalcCFeNomeArq(m.t.sat.ConfigArquivos().PastaCFeVenda());
    EXPECT_TRUE(QFile::exists(arquivo)) << arquivo.toStdString();
    EXPECT_EQ(m.aparelho.Estado().value(QStringLiteral("vendas")), QStringLiteral("1"));

    // No key is passed: the sale to cancel is the one the component's document holds since the
    // answer above. The cancellation names it with the CFe prefix, and its own ID is again a bare
    // key of 44 characters.
    m.t.sat.CancelarUltimaVenda();
    ASSERT_EQ(m.t.sat.Resposta().codigoDeRetorno, 7000) << m.t.sat.RespostaComando().toStdString();
    EXPECT_EQ(m.t.sat.CFeCanc().infCFe.chCanc, QStringLiteral("CFe") + id);
    EXPECT_EQ(m.t.sat.CFeCanc().infCFe.ID.size(), 44);
    EXPECT_TRUE(QFile::exists(m.t.sat.CalcCFeCancNomeArq(m.t.sat.ConfigArquivos().PastaCFeCancelamento())));
    // The device took the key the MF-e was given, as digits.
    EXPECT_EQ(m.ultimo().Parametros.value(2).second, id);
    EXPECT_EQ(m.aparelho.Estado().value(QStringLiteral("cancelamentos")), QStringLiteral("1"));

    // The sale's session asked again: its own answer, the sale decoded once more.
    m.t.sat.CFe().Clear();
    // The document was emptied just before, so the ID found below can only come from this answer.
    // The answer carries the session and the code of the sale, not those of the query itself.
    m.t.sat.ConsultarNumeroSessao(sessaoVenda);
    EXPECT_EQ(m.t.sat.Resposta().numeroSessao, sessaoVenda);
    EXPECT_EQ(m.t.sat.Resposta().codigoDeRetorno, 6000);
    EXPECT_EQ(m.t.sat.CFe().infCFe.ID, id);

    // The Integrador logged through the component, its secrets masked.
    bool dados = false;
    // One line is enough to set dados, whereas the activation code must be absent from each line.
    for (const QString& l : m.t.Log) {
        dados |= l.startsWith(QStringLiteral("Sessão: %1, Dados: <Integrador>").arg(sessaoVenda));
        EXPECT_FALSE(l.contains(QLatin1String(kCodigoAtivacao))) << l.toStdString();
    }
    EXPECT_TRUE(dados);
    EXPECT_TRUE(m.integrador.Falhas().isEmpty());
}

TEST(MFe, IntegradorFailuresPassThroughWithTheFrameClosed) {
    TMFeTeste m;
    m.t.sat.Inicializar();
    m.integrador.Modo = SimuladorIntegrador::TModo::NuncaPega;
    // The simulator never picks the request up, so a short timeout keeps the wait brief.
    m.integ.SetTimeout(10);
    EXPECT_EQ(Mensagem([&] { m.t.sat.ConsultarStatusOperacional(); }), QStringLiteral("Sem Resposta do Integrador"));
    EXPECT_TRUE(m.integ.ErroTimeout());
    EXPECT_FALSE(m.t.sat.AguardandoResposta());
    // The request that timed out is removed from the input folder, so an Integrador that starts
    // late does not carry out a command the caller has given up.
    EXPECT_EQ(QDir(m.pasta.filePath(QStringLiteral("in"))).entryList(QDir::Files), QStringList());
    // The next command runs.
    m.integrador.Modo = SimuladorIntegrador::TModo::Responde;
    m.t.sat.ConsultarSAT();
    EXPECT_EQ(m.t.sat.Resposta().codigoDeRetorno, 8000);
    // An answer whose result is empty: the Integrador's own error.
    m.integrador.Responder = [](const ComandoIntegrador& k) {
        return SimuladorIntegrador::RespostaPadrao(k.Sessao, QString());
    };
    // This message has a small r in resposta, unlike the timeout's above, so the two failures can
    // be told apart. An answer did arrive here, for the right session but with no result in it.
    EXPECT_EQ(Mensagem([&] { m.t.sat.ConsultarSAT(); }), QStringLiteral("Sem resposta do Integrador"));
    EXPECT_FALSE(m.t.sat.AguardandoResposta());
}

// The payment validator's four exchanges inside the component's command frame.
TEST(MFe, PaymentValidatorExchangesRunInTheCommandFrame) {
    TMFeTeste m;
    QList<bool> aguardando;
    // Each change of the waiting state is recorded, so a completed frame leaves exactly true
    // followed by false. A frame left open, or one opened inside another, would give a different
    // list.
    m.t.sat.OnAguardandoRespostaChange = [&] { aguardando << m.t.sat.AguardandoResposta(); };
    m.t.sat.Inicializar();
    // This has to run straight after an exchange, because it looks at the last command received
    // and at the changes recorded since the previous call, and then clears the record for the next
    // one.
    const auto depois = [&](const char* metodo, const QString& xml) {
        SCOPED_TRACE(metodo);
        const ComandoIntegrador k = m.ultimo();
        EXPECT_EQ(k.Componente, QStringLiteral("VFP-e"));
        EXPECT_EQ(k.Metodo, QLatin1String(metodo));
        EXPECT_EQ(k.Sessao, m.t.sat.numeroSessao());
        // Unlike the MF-e functions, the validator's files carry no time in their names: the
        // method in lower case, a hyphen and the session, as in enviarpagamento-1234.xml.
        EXPECT_EQ(k.Arquivo, QLatin1String(metodo).toString().toLower() + QStringLiteral("-%1.xml").arg(k.Sessao));
        // The frame closed on the answer's XML: no session of its own, nothing logged against it.
        EXPECT_EQ(m.t.sat.RespostaComando(), xml);
        // The answer is XML and not a SAT answer with its return code, so the code stays at 0.
        // That does not mean the exchange failed.
        EXPECT_EQ(m.t.sat.Resposta().codigoDeRetorno, 0);
        EXPECT_FALSE(m.t.sat.AguardandoResposta());
        EXPECT_EQ(aguardando, (QList<bool>{true, false}));
        aguardando.clear();
        EXPECT_TRUE(m.t.Log.contains(QString::fromLatin1(metodo)));
    };

    TEnviarPagamento p;
    p.ChaveAcessoValidador = QStringLiteral("25CFE38D-3B92-46C0-91CA-CFF751A82D3D");
    p.CNPJ = QLatin1String(kCNPJEmitente);
    p.ValorTotalVenda = 10.5;
    const auto rp = m.mfe().EnviarPagamento(p);
    ASSERT_TRUE(rp);
    // The request object is changed by the call: Identificador receives the session the command
    // went out with. The simulator derives its payment number from it, so session 1234 gives 2234.
    EXPECT_EQ(p.Identificador, m.t.sat.numeroSessao());
    EXPECT_EQ(rp->IDPagamento, 1000 + p.Identificador);
    EXPECT_EQ(rp->StatusPagamento, QStringLiteral("EnviadoAoValidador"));
    depois("EnviarPagamento", rp->XML());

    TVerificarStatusValidador v;
    // The number returned for the payment is the queue number that the status query, and after it
    // the fiscal answer, refer to, so the exchanges have to run in this order.
    v.IDFila = rp->IDPagamento;
    const auto rv = m.mfe().VerificarStatusValidador(v);
    EXPECT_EQ(rv->IDFila, rp->IDPagamento);
    EXPECT_EQ(rv->DonoCartao, QStringLiteral("MARIA SOUZA"));
    EXPECT_EQ(rv->UltimosQuatroDigitos, 1234);
    EXPECT_DOUBLE_EQ(rv->ValorPagamento, 10.5);
    depois("VerificarStatusValidador", rv->XML());

    TRespostaFiscal f;
    f.IDFila = v.IDFila;
    const auto rf = m.mfe().RespostaFiscal(f);
    // The simulator adds 2000 to the session of this command, so a number left over from an
    // earlier exchange would not match.
    EXPECT_EQ(rf->IdRespostaFiscal, QString::number(2000 + f.Identificador));
    depois("RespostaFiscal", rf->XML());

    TStatusPagamento s;
    s.DonoCartao = QStringLiteral("JOSE DA SILVA");
    s.Bin = QStringLiteral("522222");
    const auto rs = m.mfe().EnviarStatusPagamento(s);
    EXPECT_EQ(rs->Retorno, QStringLiteral("OK"));
    depois("EnviarStatusPagamento", rs->XML());

    // Cardholder data and the validator key stay out of the log.
    for (const QString& l : m.t.Log)
        for (const char* segredo : {"MARIA SOUZA", "411111", "JOSE DA SILVA", "522222", "25CFE38D-3B92"})
            EXPECT_FALSE(l.contains(QLatin1String(segredo))) << l.toStdString();

    // No answer: the exchanger's failure, the frame closed, the next command free to run.
    m.integrador.Modo = SimuladorIntegrador::TModo::PegaSemResponder;
    // The simulator takes the request and stays silent, so the exchange ends in an exception. The
    // waiting state must still have gone to true and back to false.
    EXPECT_THROW(m.mfe().EnviarPagamento(p), EComandoIntegradorException);
    EXPECT_FALSE(m.t.sat.AguardandoResposta());
    EXPECT_EQ(aguardando, (QList<bool>{true, false}));
}

// The binding borrows the Integrador's session and log handlers and gives them back.
TEST(MFe, TheIntegradorsOwnHandlersComeBack) {
    QTemporaryDir pasta;
    TSimuladorSAT aparelho;
    SimuladorIntegrador integrador(pasta.filePath(QStringLiteral("in")), pasta.filePath(QStringLiteral("out")));
    integrador.RespondeComoMFe(TSimuladorSAT::Biblioteca());
    TZOReIntegrador integ;
    integ.SetPastaInput(pasta.filePath(QStringLiteral("in")));
    integ.SetPastaOutput(pasta.filePath(QStringLiteral("out")));
    QStringList doPrograma;
    // Setting t to true tells the Integrador that the program has handled the line. The lines
    // gathered here show later which log handler is in place.
    integ.OnGravarLog = [&](const QString& l, bool& t) {
        doPrograma << l;
        t = true;
    };
    // The fixed 777 marks the program's own handler: a command numbered 777 did not take its
    // session from the SAT.
    integ.OnGetNumeroSessao = [](int& n) { n = 777; };
    // This sends a command directly through the Integrador, without the SAT component, and returns
    // the session that reached the simulator. That number tells whose session handler is in force.
    const auto consulta = [&] {
        integ.Clear();
        integ.SetNomeComponente(QStringLiteral("MF-e"));
        integ.SetNomeMetodo(QStringLiteral("ConsultarMFe"));
        integ.Enviar(true);
        const QList<ComandoIntegrador> r = integrador.Recebidos();
        return r.last().Sessao;
    };
    // Both handlers are checked after a release: the session must be 777 again and the log lines
    // must reach the program.
    const auto programaDeVolta = [&] {
        doPrograma.clear();
        EXPECT_EQ(consulta(), 777);
        EXPECT_FALSE(doPrograma.isEmpty());
    };

    struct Caso {
        const char* nome;
        // The pointer is passed by reference so that a case can destroy the SAT component itself
        // and not just change its settings.
        std::function<void(std::unique_ptr<TSATTeste>&)> soltar;
    };
    for (const Caso& c : {Caso{"outro modelo", [](std::unique_ptr<TSATTeste>& t) { t->sat.SetModelo(satNenhum); }},
                          Caso{"SAT destruído", [](std::unique_ptr<TSATTeste>& t) { t.reset(); }},
                          Caso{"outro Integrador", [](std::unique_ptr<TSATTeste>& t) {
                               // The second Integrador is local, so it is detached again before it
                               // goes out of scope. Changing the Integrador must leave the MF-e
                               // model selected, and the first one must get its handlers back
                               // although it was replaced and not cleared.
                               TZOReIntegrador outro;
                               t->sat.SetIntegrador(&outro);
                               EXPECT_TRUE(dynamic_cast<TZOReSATMFe_integrador_XML*>(&t->sat.SAT()));
                               t->sat.SetIntegrador(nullptr);
                           }}}) {
        SCOPED_TRACE(c.nome);
        // Each case starts with a new SAT component on the same Integrador, so a handler that one
        // case failed to give back would also upset the next.
        auto t = std::make_unique<TSATTeste>(aparelho);
        t->sat.SetModelo(satNenhum);
        t->sat.SetIntegrador(&integ);
        t->sat.SetModelo(mfe_Integrador_XML);
        t->sat.Inicializar();
        // While bound: the SAT's session numbers the command and the lines go to the SAT's log.
        doPrograma.clear();
        t->sat.ConsultarSAT();
        // The session comes from the SAT and not from the program's 777, and the empty list below
        // shows that the program's log handler is out of use while the binding lasts.
        EXPECT_EQ(integrador.Recebidos().last().Sessao, t->sat.numeroSessao());
        EXPECT_TRUE(doPrograma.isEmpty());
        EXPECT_TRUE(t->Log.contains(QStringLiteral("Sessão: %1, Resposta: %1|08000|SAT em operação|0000|")
                                        .arg(t->sat.numeroSessao())))
            << t->Log.join(QLatin1Char('\n')).toStdString();
        // The component is shut down before it lets go, so the three ways of releasing the
        // Integrador start from the same state.
        if (t) t->sat.DesInicializar();
        c.soltar(t);
        programaDeVolta();
    }

    // An Integrador freed before the SAT: the binding no longer reaches it.
    TSATTeste t(aparelho);
    t.sat.SetModelo(satNenhum);
    {
        // breve is destroyed at the closing brace while t lives on, still initialised and still on
        // the MF-e model. This is the opposite order to that of the cases above.
        TZOReIntegrador breve;
        t.sat.SetIntegrador(&breve);
        t.sat.SetModelo(mfe_Integrador_XML);
        t.sat.Inicializar();
    }
    // The component's pointer was cleared when the Integrador went away. The next command
    // therefore ends with a message about the missing component instead of using a destroyed
    // object, and its frame is closed as after the other failures.
    EXPECT_EQ(t.sat.Integrador(), nullptr);
    EXPECT_EQ(Mensagem([&] { t.sat.ConsultarSAT(); }), QStringLiteral("Componente ZOReIntegrador não atribuido a ZOReSAT"));
    EXPECT_FALSE(t.sat.AguardandoResposta());
}

}  // namespace
}  // namespace zunfo::testes
