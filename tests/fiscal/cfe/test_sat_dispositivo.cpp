// The SAT engine with the tests' device: the simulator library run by the library host.
#include "support_cfe.h"
#include "support_sat.h"

#include "support/FakeClock.h"
#include "support/TestPKI.h"

#include "core/uConfigIni.h"
#include "fiscal/cfe/uZOReSATDinamico.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>

namespace zunfo::testes {
namespace {

// Runs the xmlsec1 program on a saved coupon and returns its output, with the exit code in rc; 0
// means that the signature verified. rc is -1 when the wait of 30 seconds ends without a finished
// process, which is also the result when xmlsec1 is not installed, because waitForFinished returns
// false for a process that did not start.
QString XmlsecVerify(const QString& arquivo, const QString& certificado, int& rc) {
    QProcess p;
    // Diagnostics go to standard error; merging the channels puts them in the text that a failed
    // expectation prints.
    p.setProcessChannelMode(QProcess::MergedChannels);
    // XML has no built-in notion of which attribute is an identifier. Declaring Id on infCFe as
    // one lets the signature's reference to that element be resolved; without it verification
    // fails even on a good signature.
    p.start(QStringLiteral("xmlsec1"), {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"), QStringLiteral("infCFe"),
                                        QStringLiteral("--pubkey-cert-pem"), certificado, arquivo});
    if (!p.waitForFinished(30000)) {
        rc = -1;
        return QStringLiteral("xmlsec1 não terminou");
    }
    rc = p.exitCode();
    return QString::fromUtf8(p.readAll());
}

// Sends one sale and follows it through the answer: key, saved file, totals, apportioned discount,
// change, signature and the device's own count.
TEST(SATDispositivo, ASaleIsSignedTotalledDecodedAndSavedUnderItsKey) {
    TSimuladorSAT sim;
    TSATTeste t(sim);
    // Together these four options produce the nested path checked below: SalvarCFe writes the
    // file, the others add the CNPJ, year and month folders.
    t.sat.ConfigArquivos().SalvarCFe = true;
    t.sat.ConfigArquivos().SepararPorCNPJ = true;
    t.sat.ConfigArquivos().SepararPorAno = true;
    t.sat.ConfigArquivos().SetSepararPorMes(true);
    t.sat.Inicializar();
    // A second document filled exactly like the engine's. The answer is decoded into the engine's
    // CFe, so this one keeps the values as sent and gives the totals something independent to be
    // compared with. Any change to one document must be made to the other.
    TCFe enviada;
    PreencherVenda(enviada, 3);
    enviada.Total.DescAcrEntr.vDescSubtot = C("1.37");
    PreencherVenda(t.sat.CFe(), 3);
    t.sat.CFe().Total.DescAcrEntr.vDescSubtot = C("1.37");
    t.sat.EnviarDadosVenda();
    ASSERT_EQ(t.sat.Resposta().codigoDeRetorno, 6000) << t.sat.RespostaComando().toStdString();
    const QString chave = t.sat.CFe().infCFe.ID;
    // Must hold before the slice below: the emitter's CNPJ is the 14 characters that start at
    // index 6 of the key.
    ASSERT_EQ(chave.size(), 44);
    EXPECT_EQ(chave.mid(6, 14), QLatin1String(kCNPJEmitente));

    // Saved as "AD" + key under the emitter's CNPJ, the year and the month of the coupon.
    const QDate dia = t.sat.CFe().ide.dEmi().date();
    // The month is padded to two digits, so March gives "03".
    const QString esperado = t.pastaArquivos.filePath(QStringLiteral("Vendas/%1/%2/%3/AD%4.xml")
                                                          .arg(QLatin1String(kCNPJEmitente))
                                                          .arg(dia.year())
                                                          .arg(dia.month(), 2, 10, QLatin1Char('0'))
                                                          .arg(chave));
    ASSERT_TRUE(QFile::exists(esperado)) << esperado.toStdString();
    EXPECT_TRUE(t.Log.contains(QStringLiteral("  Gravando XML Venda recebido: ") + esperado));

    // The device's totals are the ones the items sent give.
    EXPECT_EQ(t.sat.CFe().Total.vCFe.Raw() / 100, TotalEsperado(enviada));
    // The subtotal discount comes back split over the items. 1.37 does not divide into three equal
    // amounts of whole cents, so a share rounded without correcting the others would make this sum
    // differ.
    Currency rateado;
    for (const CFe::TDetCollectionItem& d : t.sat.CFe().Det) rateado += d.Prod.vRatDesc;
    EXPECT_EQ(rateado, C("1.37"));
    Currency pago;
    for (const CFe::TMPCollectionItem& mp : t.sat.CFe().Pagto) pago += mp.vMP;
    EXPECT_EQ(t.sat.CFe().Pagto.vTroco, pago - t.sat.CFe().Total.vCFe);

    // The signature holds for an outside verifier.
    int rc = 0;
    const QString saida = XmlsecVerify(esperado, sim.Certificado(), rc);
    EXPECT_EQ(rc, 0) << saida.toStdString();
    // The device's state is read apart from the engine's answer, so this shows one recorded sale
    // and no repeat.
    EXPECT_EQ(sim.Estado().value(QStringLiteral("vendas")), QStringLiteral("1"));
}

// Calls the engine's commands one after another on one device and compares what the library
// received with the expected arguments. A recorded call is a list: function name at 0, session at
// 1, the function's own arguments from 2 on.
TEST(SATDispositivo, TheExportsReceiveTheirArgumentsInOrder) {
    TSimuladorSAT sim;
    TSATTeste t(sim);
    t.sat.Inicializar();
    const QString cod = QString::fromLatin1(kCodigoAtivacao);
    struct Caso {
        const char* funcao;
        std::function<void()> chamar;
        QStringList argumentos;  // after the session
    };
    // The order matters, since the cases share one device. The expected lists use the initial code
    // in cod, so the two code changes stay at the end. Formatted CNPJs are expected as bare
    // digits: "11.222.333/0001-81" must arrive without its punctuation.
    const Caso casos[] = {
        {"ConsultarSAT", [&] { t.sat.ConsultarSAT(); }, {}},
        {"ConsultarStatusOperacional", [&] { t.sat.ConsultarStatusOperacional(); }, {cod}},
        {"AssociarAssinatura",
         [&] { t.sat.AssociarAssinatura(QStringLiteral("16.716.114/0001-72") + QLatin1String(kCNPJEmitente), AssinaturaAC()); },
         {cod, QStringLiteral("16716114000172") + QLatin1String(kCNPJEmitente), AssinaturaAC()}},
        {"AtivarSAT", [&] { t.sat.AtivarSAT(1, QStringLiteral("11.222.333/0001-81"), 35); },
         {QStringLiteral("1"), cod, QLatin1String(kCNPJEmitente), QStringLiteral("35")}},
        {"ComunicarCertificadoICPBRASIL", [&] { t.sat.ComunicarCertificadoICPBRASIL(QStringLiteral("CERT")); },
         {cod, QStringLiteral("CERT")}},
        {"ConsultarNumeroSessao", [&] { t.sat.ConsultarNumeroSessao(4321); }, {cod, QStringLiteral("4321")}},
        {"BloquearSAT", [&] { t.sat.BloquearSAT(); }, {cod}},
        {"DesbloquearSAT", [&] { t.sat.DesbloquearSAT(); }, {cod}},
        {"AtualizarSoftwareSAT", [&] { t.sat.AtualizarSoftwareSAT(); }, {cod}},
        {"ExtrairLogs", [&] { QStringList l; t.sat.ExtrairLogs(l); }, {cod}},
        {"TesteFimAFim", [&] { t.sat.TesteFimAFim(QStringLiteral("<CFe/>")); }, {cod, QStringLiteral("<CFe/>")}},
        {"ConsultarUltimaSessaoFiscal", [&] { t.sat.ConsultarUltimaSessaoFiscal(); }, {cod}},
        // An empty current code: the activation code goes in its place; the new one twice.
        {"TrocarCodigoDeAtivacao", [&] { t.sat.TrocarCodigoDeAtivacao(QByteArray(), 1, "n0vo-codigo"); },
         {cod, QStringLiteral("1"), QStringLiteral("n0vo-codigo"), QStringLiteral("n0vo-codigo")}},
        {"TrocarCodigoDeAtivacao", [&] { t.sat.TrocarCodigoDeAtivacao("emergencia-sim", 2, "outro-codigo"); },
         {QStringLiteral("emergencia-sim"), QStringLiteral("2"), QStringLiteral("outro-codigo"), QStringLiteral("outro-codigo")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.funcao);
        c.chamar();
        // The last call of that name is taken, so each of the two TrocarCodigoDeAtivacao cases
        // sees its own record.
        const QStringList rec = sim.UltimaChamada(QLatin1String(c.funcao));
        ASSERT_FALSE(rec.isEmpty());
        // mid(1, 1) gives a list of one element, or an empty one if the record is too short; a
        // missing session then fails the comparison instead of indexing past the end.
        EXPECT_EQ(rec.mid(1, 1), QStringList{QString::number(t.sat.numeroSessao())});
        EXPECT_EQ(rec.mid(2), c.argumentos);
        // After an accepted change the engine must be given the new code, otherwise the network
        // command below would go out with the old one.
        if (QLatin1String(c.funcao) == QLatin1String("TrocarCodigoDeAtivacao") && t.sat.Resposta().codigoDeRetorno == 18000)
            t.Codigo = "n0vo-codigo";
    }
    // The network settings travel as XML in a single argument. The pass phrase has two spaces and
    // an ampersand to show that spacing is kept and that "&" is escaped as "&amp;".
    const QStringList rede = [&] {
        t.sat.Rede().Clear();
        t.sat.Rede().tipoLan = lanPPPoE;
        t.sat.Rede().senha = QStringLiteral("a  b&c");
        t.sat.ConfigurarInterfaceDeRede();
        return sim.UltimaChamada(QStringLiteral("ConfigurarInterfaceDeRede"));
    }();
    // Name, session, code and XML; the size is asserted first because indexes 2 and 3 are read
    // next.
    ASSERT_EQ(rede.size(), 4);
    EXPECT_EQ(rede[2], QString::fromLatin1(t.Codigo));
    EXPECT_TRUE(rede[3].contains(QStringLiteral("a  b&amp;c"))) << rede[3].toStdString();
    // The activation code never reached a log line; the network pass phrase neither.
    for (const QString& l : t.Log) {
        EXPECT_FALSE(l.contains(QLatin1String(kCodigoAtivacao))) << l.toStdString();
        EXPECT_FALSE(l.contains(QLatin1String("n0vo-codigo"))) << l.toStdString();
        // Searched for in its escaped form, which is how the phrase appears in the XML sent.
        EXPECT_FALSE(l.contains(QLatin1String("a  b&amp;c"))) << l.toStdString();
    }
}

// Each block has an engine of its own, so a failed initialisation does not carry over to the next.
// The message tells a missing file from a file that lacks a function, and after a failure
// Inicializado must stay false.
TEST(SATDispositivo, LoadingFailuresNameTheFunctionAndTheLibrary) {
    TSimuladorSAT sim;
    {
        TSATTeste t(sim, QStringLiteral("/nao/existe/libsat.so"));
        EXPECT_EQ(Mensagem([&] { t.sat.Inicializar(); }), QStringLiteral("Arquivo não encontrado: /nao/existe/libsat.so"));
        EXPECT_FALSE(t.sat.Inicializado());
    }
    {
        // Not a library at all: the first function cannot be loaded.
        QTemporaryDir d;
        const QString falsa = d.filePath(QStringLiteral("libfalsa.so"));
        // The file exists, so it gets past the missing-file check and fails at the first function
        // looked up. It is closed before the engine opens it, so that its content is on disk.
        QFile f(falsa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("nada");
        f.close();
        TSATTeste t(sim, falsa);
        EXPECT_EQ(Mensagem([&] { t.sat.Inicializar(); }),
                  QStringLiteral("Erro ao carregar a função: AssociarAssinatura na Biblioteca: ") + falsa);
        EXPECT_FALSE(t.sat.Inicializado());
    }
    {
        // A library built without a required export: the functions before it load, yet the whole
        // initialisation is refused.
        const QString lib = TSimuladorSAT::Biblioteca("_sem_extrair_logs");
        TSATTeste t(sim, lib);
        EXPECT_EQ(Mensagem([&] { t.sat.Inicializar(); }),
                  QStringLiteral("Erro ao carregar a função: ExtrairLogs na Biblioteca: ") + lib);
        EXPECT_FALSE(t.sat.Inicializado());
    }
    {
        // The optional export: the library initialises, the others work, that one refuses.
        const QString lib = TSimuladorSAT::Biblioteca("_sem_ultima_sessao");
        TSATTeste t(sim, lib);
        t.sat.Inicializar();
        EXPECT_TRUE(t.sat.Inicializado());
        t.sat.ConsultarSAT();
        EXPECT_EQ(t.sat.Resposta().codigoDeRetorno, 8000);
        // Same text as a failure at initialisation, but raised only when the command is called.
        EXPECT_EQ(Mensagem([&] { t.sat.ConsultarUltimaSessaoFiscal(); }),
                  QStringLiteral("Erro ao carregar a função: ConsultarUltimaSessaoFiscal na Biblioteca: ") + lib);
        // The refused call must release the busy state, or each later command would be turned away
        // as waiting for an answer.
        EXPECT_FALSE(t.sat.AguardandoResposta());

        // Another library after DesInicializar: its functions are the ones used.
        t.sat.DesInicializar();
        // The name is changed only after DesInicializar. If function addresses, or the note that
        // this export is missing, survived from the former library, the call below would be
        // refused again.
        t.sat.SetNomeDLL(TSimuladorSAT::Biblioteca());
        t.sat.Inicializar();
        t.sat.ConsultarUltimaSessaoFiscal();
        EXPECT_FALSE(sim.UltimaChamada(QStringLiteral("ConsultarUltimaSessaoFiscal")).isEmpty());
    }
}

// A refusal by the device is a normal return with a code and a text, not an exception, which is
// why the sale is sent here without Mensagem. Each case gets a fresh device and engine.
TEST(SATDispositivo, RefusalsAreAnswersAndLeaveDocumentsFilesAndStatusAlone) {
    struct Caso {
        const char* nome;
        // Runs once the engine is initialised and the sale is filled, so it may change the code,
        // the device's state, its script or the document.
        std::function<void(TSimuladorSAT&, TSATTeste&)> preparar;
        int codigo;
        const char* texto;
    };
    const Caso casos[] = {
        {"código errado", [](TSimuladorSAT&, TSATTeste& t) { t.Codigo = "errado"; }, 6001, "Código de ativação inválido"},
        {"não ativado",
         [](TSimuladorSAT& s, TSATTeste&) { s.GravarEstado({{QStringLiteral("ativado"), QStringLiteral("0")}}); }, 6002,
         "SAT ainda não ativado"},
        {"conteúdo", [](TSimuladorSAT&, TSATTeste& t) { t.sat.CFe().Pagto.Clear(); }, 6010, "Erro de validação do conteúdo"},
        {"ocupado", [](TSimuladorSAT& s, TSATTeste&) { s.Roteiro({{QStringLiteral("ocupado"), QStringLiteral("1")}}); }, 6098,
         "SAT em processamento. Tente novamente."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TSimuladorSAT sim;
        TSATTeste t(sim);
        t.sat.ConfigArquivos().SalvarCFe = true;
        t.sat.Inicializar();
        // Done before preparar, as a wrong code or an inactive device could refuse this query too.
        // It supplies the serial number that the refused sale must leave in Status.
        t.sat.ConsultarStatusOperacional();
        const QString serie = t.sat.Status().NSERIE;
        ASSERT_FALSE(serie.isEmpty());
        PreencherVenda(t.sat.CFe(), 2);
        c.preparar(sim, t);
        // Taken after preparar because the "conteúdo" case removes the payments; the comparison
        // below needs the XML as it was really sent.
        const QByteArray antes = t.sat.CFe().GerarXML(true);
        const QString r = t.sat.EnviarDadosVenda();
        EXPECT_EQ(t.sat.Resposta().codigoDeRetorno, c.codigo) << r.toStdString();
        EXPECT_EQ(t.sat.Resposta().mensagemRetorno, QString::fromUtf8(c.texto));
        EXPECT_TRUE(t.sat.CFe().infCFe.ID.isEmpty());
        EXPECT_EQ(t.sat.CFe().XMLOriginal(), antes);
        // SalvarCFe is on, yet not even the folder may appear for a refused sale.
        EXPECT_FALSE(QDir(t.pastaArquivos.filePath(QStringLiteral("Vendas"))).exists());
        EXPECT_EQ(t.sat.Status().NSERIE, serie);
        EXPECT_TRUE(sim.Estado().value(QStringLiteral("vendas")).isEmpty());
    }
}

// The device records the sale and then hangs, the case where the till does not know whether it
// sold. The engine must keep events running while it waits, give up at the deadline, and
// afterwards get the sale back by its session number without sending it twice.
TEST(SATDispositivo, AHungSaleTimesOutWhileTheScreenRepaintsAndIsRecoveredAfterTheRestart) {
    TSimuladorSAT sim;
    TSATTeste t(sim);
    t.sat.Inicializar();
    t.Prazo(1500);
    sim.Roteiro({{QStringLiteral("travar_apos_venda"), QStringLiteral("1")}});
    PreencherVenda(t.sat.CFe(), 2);

    int ticks = 0;
    // Stands in for repainting: it ticks only if the wait processes events. At 50 ms a wait of
    // 1500 ms allows about 30 ticks; asking for more than 5 leaves room for a slow machine.
    QTimer pintura;
    QObject::connect(&pintura, &QTimer::timeout, [&] { ++ticks; });
    pintura.start(50);
    bool ocupado = false;
    QString recusa;
    // Queued before the blocking call so that it fires in the middle of the wait. A second command
    // must be refused there. Mensagem catches the failure inside the callback, since an exception
    // must not travel through Qt's event loop.
    QTimer::singleShot(200, [&] {
        ocupado = t.sat.AguardandoResposta();
        recusa = Mensagem([&] { t.sat.ConsultarSAT(); });
    });
    QElapsedTimer relogio;
    relogio.start();
    const QString erro = Mensagem([&] { t.sat.EnviarDadosVenda(); });
    const qint64 decorrido = relogio.elapsed();
    // Kept before any further command replaces it: it is the only handle for recovering the sale.
    // The refused ConsultarSAT must not have changed it, as its message names the same number.
    const int sessao = t.sat.numeroSessao();
    pintura.stop();

    EXPECT_TRUE(erro.startsWith(QStringLiteral("SAT: EnviarDadosVenda da sessão %1 falhou: ").arg(sessao)))
        << erro.toStdString();
    // Slightly under the 1500 ms deadline, to allow for timer granularity.
    EXPECT_GE(decorrido, 1400);
    EXPECT_GT(ticks, 5);
    EXPECT_TRUE(ocupado);
    EXPECT_EQ(recusa, QStringLiteral("SAT ocupado!\r\nAguardando resposta da sessão %1").arg(sessao));
    EXPECT_FALSE(t.sat.AguardandoResposta());
    // The device has a sale, but the engine has had no answer, so its document must not show a key
    // yet.
    EXPECT_TRUE(t.sat.CFe().infCFe.ID.isEmpty());

    // The next command starts a new host: the device has the sale and tells it by its session.
    sim.Roteiro({});
    t.sat.ConsultarNumeroSessao(sessao);
    EXPECT_EQ(t.sat.Resposta().codigoDeRetorno, 6000);
    EXPECT_EQ(t.sat.CFe().infCFe.ID, sim.Estado().value(QStringLiteral("ultima_chave")));
    // Still one: recovery fetched the first sale's answer and did not sell again.
    EXPECT_EQ(sim.Estado().value(QStringLiteral("vendas")), QStringLiteral("1"));
}

// Unlike a hang, a host that dies is reported as ended during the call, without waiting for the
// deadline message.
TEST(SATDispositivo, ACrashedHostFailsItsCommandAndTheNextOneRunsOnANewHost) {
    // Declared before the engine, so that it outlives the callback that refers to it.
    int mudancas = 0;
    TSimuladorSAT sim;
    TSATTeste t(sim);
    t.sat.Inicializar();
    t.sat.OnAguardandoRespostaChange = [&] { ++mudancas; };
    sim.Roteiro({{QStringLiteral("cair"), QStringLiteral("1")}});
    const QString erro = Mensagem([&] { t.sat.ConsultarStatusOperacional(); });
    EXPECT_EQ(erro, QStringLiteral("SAT: ConsultarStatusOperacional da sessão %1 falhou: A biblioteca encerrou durante a chamada")
                        .arg(t.sat.numeroSessao()));
    EXPECT_FALSE(t.sat.AguardandoResposta());
    // One change into the waiting state and one out of it; the crash must not skip the second.
    EXPECT_EQ(mudancas, 2);
    // Clears the script, otherwise the new host would be told to crash as well.
    sim.Roteiro({});
    t.sat.ConsultarStatusOperacional();
    EXPECT_EQ(t.sat.Resposta().codigoDeRetorno, 10000);
}

// What happens when an answer carries a session other than the one sent. With validation on, the
// engine asks for the sent session through ConsultarNumeroSessao, as often as the attempts allow,
// and fails if that does not help. With it off, a status answer is accepted and only logged, but a
// sale is still checked.
TEST(SATDispositivo, SessionCheck) {
    struct Caso {
        const char* nome;
        // sessao_resposta makes the device answer with that number; sessao_resposta_em limits this
        // to one function. Without the limit the recovery query gets the wrong number too.
        QMap<QString, QString> roteiro;
        bool validar;
        int tentativas;
        bool venda;  // a sale, otherwise a status query
        const char* erro;  // "" when the command passes; %1 the sent session, %2 the other
        int consultas;  // recovery queries made
    };
    const QString outra = QStringLiteral("777");
    // Traced for "outra, validando, recupera": the status query is answered with 777, one
    // ConsultarNumeroSessao follows, its answer has the right number, and the command passes with
    // no error. With 0 attempts the same start fails at once, naming the sent session and making
    // no query.
    const Caso casos[] = {
        {"própria sessão", {}, true, 1, false, "", 0},
        {"outra, sem validar", {{QStringLiteral("sessao_resposta"), outra}}, false, 1, false, "", 0},
        {"outra, validando, recupera",
         {{QStringLiteral("sessao_resposta"), outra}, {QStringLiteral("sessao_resposta_em"), QStringLiteral("ConsultarStatusOperacional")}},
         true, 1, false, "", 1},
        {"outra também na consulta", {{QStringLiteral("sessao_resposta"), outra}}, true, 1, false,
         "ERRO: Sessao retornada pelo SAT [777], diferente da enviada [%3].", 1},
        {"nenhuma tentativa", {{QStringLiteral("sessao_resposta"), outra}}, true, 0, false,
         "ERRO: Sessao retornada pelo SAT [777], diferente da enviada [%1].", 0},
        {"consulta sem a sessão: 11003",
         {{QStringLiteral("sessao_resposta"), outra},
          {QStringLiteral("sessao_resposta_em"), QStringLiteral("ConsultarStatusOperacional")},
          {QStringLiteral("esquecer_sessoes"), QStringLiteral("1")}},
         true, 1, false, "ERRO: SAT nao respondeu a sessao [%1]", 1},
        // A sale is never taken from another session's answer, validation on or off.
        {"venda de outra sessão, sem validar",
         {{QStringLiteral("sessao_resposta"), outra}, {QStringLiteral("sessao_resposta_em"), QStringLiteral("EnviarDadosVenda")}},
         false, 1, true, "", 1},
        {"venda e consulta de outra sessão, sem validar", {{QStringLiteral("sessao_resposta"), outra}}, false, 1, true,
         "ERRO: Sessao retornada pelo SAT [777], diferente da enviada [%3].", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        int sessaoEnviada = 0;  // before the engine, which logs until it is freed
        TSimuladorSAT sim;
        TSATTeste t(sim);
        t.sat.ValidarNumeroSessaoResposta = c.validar;
        t.sat.NumeroTentativasValidarSessao = c.tentativas;
        t.sat.Inicializar();
        sim.Roteiro(c.roteiro);
        PreencherVenda(t.sat.CFe(), 1);
        // This replaces the handler, so it must fill t.Log itself. Only the first command line
        // sets sessaoEnviada, which is 0 until then; a later recovery query logs a command too and
        // would overwrite the number. The session is the second space-separated field of the line.
        t.sat.OnGravarLog = [&](const QString& l, bool&) {
            t.Log << l;
            if (!sessaoEnviada && l.contains(QStringLiteral(" - Comando: ")))
                sessaoEnviada = l.section(QLatin1Char(' '), 1, 1).toInt();
        };
        // The casts give both branches of the conditional the same type and drop the returned
        // text.
        const QString erro = Mensagem([&] { c.venda ? (void)t.sat.EnviarDadosVenda() : (void)t.sat.ConsultarStatusOperacional(); });
        int consultas = 0;
        // Counted from the calls the library received, not from what the engine reports.
        for (const QStringList& ch : sim.Chamadas())
            if (ch.first() == QLatin1String("ConsultarNumeroSessao")) ++consultas;
        EXPECT_EQ(consultas, c.consultas);
        QString esperado = QString::fromUtf8(c.erro);
        esperado.replace(QStringLiteral("%1"), QString::number(sessaoEnviada));
        // The number of the last command, which in the cases using %3 is the recovery query and
        // not the original one.
        esperado.replace(QStringLiteral("%3"), QString::number(t.sat.numeroSessao()));
        EXPECT_EQ(erro, esperado);
        EXPECT_FALSE(t.sat.AguardandoResposta());
        // After recovery the answer must look like the sale's own: the sent session, and the key
        // the device holds.
        if (c.venda && esperado.isEmpty()) {
            EXPECT_EQ(t.sat.Resposta().numeroSessao, sessaoEnviada);
            EXPECT_EQ(t.sat.CFe().infCFe.ID, sim.Estado().value(QStringLiteral("ultima_chave")));
        }
        if (c.venda && !esperado.isEmpty()) {
            EXPECT_TRUE(t.sat.CFe().infCFe.ID.isEmpty());
        }
        // Only "outra, sem validar" gets here: the answer is accepted, but the mismatch must still
        // leave a line in the log.
        if (!c.validar && !c.venda && !c.roteiro.isEmpty()) {
            EXPECT_TRUE(t.Log.contains(QStringLiteral("   ERRO: Sessao retornada pelo SAT [777], diferente da enviada [%1].")
                                           .arg(sessaoEnviada)));
        }
    }
}

// This query returns the answer of an earlier command, whose session need not be that of the
// query. With validation on it must still be accepted, so it is exempt from the check.
TEST(SATDispositivo, TheLastFiscalSessionIsTakenWhateverItsNumber) {
    TSimuladorSAT sim;
    TSATTeste t(sim);
    t.sat.ValidarNumeroSessaoResposta = true;
    t.sat.Inicializar();
    PreencherVenda(t.sat.CFe(), 1);
    t.sat.EnviarDadosVenda();
    const QString chave = t.sat.CFe().infCFe.ID;
    // Empties the document, so the key compared below can only come from the query's answer.
    t.sat.CFe().Clear();
    t.sat.ConsultarUltimaSessaoFiscal();
    EXPECT_EQ(t.sat.Resposta().codigoDeRetorno, 6000);
    EXPECT_EQ(t.sat.CFe().infCFe.ID, chave);
}

// Covers the copy of what was sent and the cancellation of the sale just made. CancelarUltimaVenda
// works on the key left in the engine's CFe, so the sale has to succeed first.
TEST(SATDispositivo, TheSentSaleAndTheCancellationAreSavedAndDecoded) {
    // Fixes the sent file's name: 2024-03-05 14:07:09 gives 20240305140709, and session 42, padded
    // to six digits, gives 000042.
    test::FakeClock relogio(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    TSimuladorSAT sim;
    TSATTeste t(sim);
    t.sat.ConfigArquivos().SalvarEnvio = true;
    t.sat.ConfigArquivos().SalvarCFeCanc = true;
    t.sat.OnGetNumeroSessao = [](int& n) { n = 42; };
    t.sat.Inicializar();
    PreencherVenda(t.sat.CFe(), 2);
    t.sat.EnviarDadosVenda();
    ASSERT_EQ(t.sat.Resposta().codigoDeRetorno, 6000);
    const QString enviado = t.pastaArquivos.filePath(QStringLiteral("Enviado/AD20240305140709-000042-env.xml"));
    ASSERT_TRUE(QFile::exists(enviado));
    QFile f(enviado);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe>"));

    const QString chave = t.sat.CFe().infCFe.ID;
    t.sat.CancelarUltimaVenda();
    ASSERT_EQ(t.sat.Resposta().codigoDeRetorno, 7000) << t.sat.RespostaComando().toStdString();
    // chCanc carries the prefix "CFe" before the sale's key, whereas infCFe.ID is the bare 44
    // characters; the library receives the prefixed form as well.
    EXPECT_EQ(t.sat.CFeCanc().infCFe.chCanc, QStringLiteral("CFe") + chave);
    EXPECT_EQ(t.sat.CFeCanc().Total.vCFe, t.sat.CFe().Total.vCFe);
    // The cancellation has an ID of its own, and the file saved from the answer is named after it.
    const QString id = t.sat.CFeCanc().infCFe.ID;
    ASSERT_EQ(id.size(), 44);
    EXPECT_TRUE(QFile::exists(t.pastaArquivos.filePath(QStringLiteral("Cancelamentos/ADC") + id + QStringLiteral(".xml"))));
    // The sent cancellation is named after the key it cancels.
    EXPECT_TRUE(QFile::exists(t.pastaArquivos.filePath(QStringLiteral("Enviado/ADC") + chave + QStringLiteral("-env.xml"))));
    const QStringList canc = sim.UltimaChamada(QStringLiteral("CancelarUltimaVenda"));
    ASSERT_EQ(canc.size(), 5);
    EXPECT_EQ(canc[3], QStringLiteral("CFe") + chave);
    EXPECT_EQ(sim.Estado().value(QStringLiteral("cancelamentos")), QStringLiteral("1"));
}

// Walks one device through status, blocking, log extraction and the end-to-end test. Later checks
// depend on earlier commands, as the extracted logs must hold the block and the unblock.
TEST(SATDispositivo, StatusLogsAndTheEndToEndTest) {
    TSimuladorSAT sim;
    TSATTeste t(sim);
    t.sat.ConfigArquivos().SalvarCFe = true;
    t.sat.Inicializar();
    t.sat.ConsultarStatusOperacional();
    ASSERT_EQ(t.sat.Resposta().RetornoLst.size(), 28);
    EXPECT_EQ(t.sat.Status().NSERIE, QStringLiteral("900004019"));
    EXPECT_EQ(t.sat.Status().VER_LAYOUT, QStringLiteral("00.08"));
    EXPECT_EQ(t.sat.Rede().lanIP, QStringLiteral("192.168.0.50"));
    EXPECT_EQ(t.sat.Status().CERT_VENCIMENTO.date(), QDate(2029, 1, 1));
    // The layout text "00.08" is compared as the number 0.08. A minimum of 0.07 is met and the
    // device's version is returned; 0.09 is not, and raises.
    EXPECT_DOUBLE_EQ(t.sat.VerificarVersaoSAT(0.07), 0.08);
    EXPECT_EQ(Mensagem([&] { t.sat.VerificarVersaoSAT(0.09); }),
              QStringLiteral("VerificarVersaoSAT: SAT não suporta a versão [0.090000]"));

    t.sat.BloquearSAT();
    EXPECT_EQ(t.sat.Resposta().codigoDeRetorno, 16000);
    // Status is filled by this query, so the new state shows only after asking again.
    t.sat.ConsultarStatusOperacional();
    EXPECT_EQ(t.sat.Status().ESTADO_OPERACAO, opBLOQUEIO_CONTRIBUINTE);
    t.sat.DesbloquearSAT();

    QStringList linhas;
    t.sat.ExtrairLogs(linhas);
    EXPECT_EQ(t.sat.Resposta().codigoDeRetorno, 15000);
    // The leading bar matters: "|SAT|BLOQUEIO" does not match the "|SAT|DESBLOQUEIO" line, so
    // exactly one line remains.
    EXPECT_TRUE(linhas.filter(QStringLiteral("|SAT|BLOQUEIO")).size() == 1) << linhas.join(QLatin1Char('\n')).toStdString();
    QBuffer b;
    b.open(QIODevice::ReadWrite);
    // Content already in the buffer must be replaced, not appended to.
    b.write("lixo de antes");
    t.sat.ExtrairLogs(b);
    EXPECT_TRUE(b.data().contains("|SAT|DESBLOQUEIO"));
    EXPECT_FALSE(b.data().contains("lixo"));
    const QString arquivo = t.pastaArquivos.filePath(QStringLiteral("logs.txt"));
    t.sat.ExtrairLogs(arquivo);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // One CRLF per line of the first extraction. The counts agree only because extracting logs
    // adds no line to them.
    EXPECT_EQ(f.readAll().count("\r\n"), linhas.size());
    EXPECT_EQ(Mensagem([&] { t.sat.ExtrairLogs(QString()); }), QStringLiteral("Nome para Arquivo de Log não especificado"));

    TCFe teste;
    PreencherVenda(teste, 1);
    // The test coupon is passed as text, apart from the engine's own document. Its answer is
    // decoded into CFe and saved with the suffix "-teste", and the device must not count it as a
    // sale.
    t.sat.TesteFimAFim(QString::fromUtf8(teste.GerarXML(true)));
    EXPECT_EQ(t.sat.Resposta().codigoDeRetorno, 9000);
    EXPECT_EQ(t.sat.CFe().infCFe.ID.size(), 44);
    EXPECT_TRUE(QFile::exists(t.pastaArquivos.filePath(QStringLiteral("Vendas/AD") + t.sat.CFe().infCFe.ID +
                                                       QStringLiteral("-teste.xml"))));
    EXPECT_TRUE(sim.Estado().value(QStringLiteral("vendas")).isEmpty());
}

// utf8 chooses how the simulator encodes its answer, pagina how the engine decodes it; the text is
// right only when the two agree.
TEST(SATDispositivo, AnswersAreReadInTheirCodePage) {
    struct Caso {
        bool utf8;
        quint16 pagina;
        const char* mensagem;
    };
    // Page 0 behaves like the 8-bit page 1252 here, and 65001 is UTF-8. In the last row "ç" is
    // sent as the bytes C3 A7, which read one by one become "Ã§"; "ã", C3 A3, becomes "Ã£".
    const Caso casos[] = {
        {false, 0, "SAT em operação"},
        {false, 1252, "SAT em operação"},
        {true, 65001, "SAT em operação"},
        // UTF-8 bytes read as the 8-bit code page: what a wrong setting shows.
        {true, 0, "SAT em operaÃ§Ã£o"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pagina);
        TSimuladorSAT sim;
        TSATTeste t(sim);
        t.sat.Config().PaginaDeCodigo = c.pagina;
        t.sat.Inicializar();
        sim.Roteiro({{QStringLiteral("utf8"), c.utf8 ? QStringLiteral("1") : QStringLiteral("0")}});
        t.sat.ConsultarSAT();
        EXPECT_EQ(t.sat.Resposta().mensagemRetorno, QString::fromUtf8(c.mensagem));
    }
}

TEST(SATDispositivo, AnAnswerAboveTheLimitIsRefusedBeforeDecoding) {
    TSimuladorSAT sim;
    TSATTeste t(sim);
    t.sat.Inicializar();
    // The status answer, with its 28 fields, is longer than 100 bytes.
    t.sat.TamanhoMaximoResposta = 100;
    const QString erro = Mensagem([&] { t.sat.ConsultarStatusOperacional(); });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Resposta do SAT à sessão %1 com ").arg(t.sat.numeroSessao())))
        << erro.toStdString();
    EXPECT_TRUE(erro.endsWith(QStringLiteral("acima do limite de 100 bytes")));
    // Code 0 and an empty serial number show that nothing of the refused answer was decoded.
    EXPECT_EQ(t.sat.Resposta().codigoDeRetorno, 0);
    EXPECT_TRUE(t.sat.Status().NSERIE.isEmpty());
    EXPECT_FALSE(t.sat.AguardandoResposta());
}

// Takes a device from new to its first sale, with each step depending on the one before: sale
// refused (6002), activation (4000), second activation refused (4003), sale refused for lack of
// the signature (6003), association (13000), sale accepted (6000).
TEST(SATDispositivo, ActivationAndAssociationThroughTheEngine) {
    TSimuladorSAT sim(false);
    TSATTeste t(sim);
    t.sat.Inicializar();
    // Filled only once: a refused sale leaves the document as it was, so the same one can be sent
    // again.
    PreencherVenda(t.sat.CFe(), 1);
    t.sat.EnviarDadosVenda();
    EXPECT_EQ(t.sat.Resposta().codigoDeRetorno, 6002);
    t.sat.AtivarSAT(1, QString::fromLatin1(kCNPJEmitente), 35);
    EXPECT_EQ(t.sat.Resposta().codigoDeRetorno, 4000);
    t.sat.AtivarSAT(1, QString::fromLatin1(kCNPJEmitente), 35);
    EXPECT_EQ(t.sat.Resposta().codigoDeRetorno, 4003);
    t.sat.EnviarDadosVenda();
    EXPECT_EQ(t.sat.Resposta().codigoDeRetorno, 6003);
    t.sat.AssociarAssinatura(QLatin1String(kCNPJSoftwareHouse) + QLatin1String(kCNPJEmitente), AssinaturaAC());
    EXPECT_EQ(t.sat.Resposta().codigoDeRetorno, 13000);
    t.sat.EnviarDadosVenda();
    EXPECT_EQ(t.sat.Resposta().codigoDeRetorno, 6000);
    // The two refused attempts used up no coupon number.
    EXPECT_EQ(t.sat.CFe().ide.nCFe, 1);
}

TEST(SATDispositivo, TheDeadlinesComeFromTheSATSectionOfConfigIni) {
    TSimuladorSAT sim;
    TSATTeste t(sim);
    // The deadlines belong to this implementation and not to the general interface, hence the
    // cast; the assertion stops the test if the engine holds another one.
    auto* binding = dynamic_cast<TZOReSATDinamico*>(&t.sat.SAT());
    ASSERT_NE(binding, nullptr);
    // With -1 here the limit comes from the configuration: 1 is read as seconds and appears in the
    // error as "1,0 segundos".
    binding->TempoLimiteComando = -1;
    TConfigIni::GravaInteger(QStringLiteral("SAT"), QStringLiteral("TEMPO_LIMITE_COMANDO"), 1);
    t.sat.Inicializar();
    sim.Roteiro({{QStringLiteral("atraso_ms"), QStringLiteral("2500")}});
    QElapsedTimer relogio;
    relogio.start();
    const QString erro = Mensagem([&] { t.sat.ConsultarSAT(); });
    EXPECT_EQ(erro, QStringLiteral("SAT: ConsultarSAT da sessão %1 falhou: A biblioteca não respondeu em 1,0 segundos")
                        .arg(t.sat.numeroSessao()));
    // Below the device's delay of 2500 ms, which shows that the wait was cut short and not merely
    // reported late.
    EXPECT_LT(relogio.elapsed(), 2400);
    // Activation has its own, longer deadline.
    TConfigIni::GravaInteger(QStringLiteral("SAT"), QStringLiteral("TEMPO_LIMITE_ATIVACAO"), 5);
    // The same 2500 ms delay would break the command limit of 1 second but fits in 5, so passing
    // shows that a software update runs under the activation limit.
    t.sat.AtualizarSoftwareSAT();
    EXPECT_EQ(t.sat.Resposta().codigoDeRetorno, 14000);
    // Keeps the 1 second limit from staying in the configuration for whatever reads it next.
    TConfigIni::GravaInteger(QStringLiteral("SAT"), QStringLiteral("TEMPO_LIMITE_COMANDO"), 30);
}

}  // namespace
}  // namespace zunfo::testes
