// The status service against the tax authority's simulator: answers, the average time that
// tunes the receipt wait, the one-hour correction of the virtual service, certificates and
// time-outs, the component's status while it runs.
#include "support_sefaz.h"

#include "support/FakeClock.h"
#include "support/TestPKI.h"

#include "fiscal/base/uDFeExcecao.h"
#include "fiscal/webservices/uDFeRetornos.h"
#include "fiscal/webservices/uNFeWebServices.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::testes;
using zunfo::test::TFalhaSefaz;
using zunfo::test::TSimuladorSefaz;

namespace {


// The station's wall clock as a Brazilian one reads it (the answers carry UTC-3).
QDateTime RelogioDeBrasilia(qint64 desvioSegundos = 0) {
    // Shifts UTC by three hours whatever the machine's time zone: 15:00 UTC reads 12:00.
    const QDateTime b = QDateTime::currentDateTimeUtc().addSecs(desvioSegundos).toOffsetFromUtc(-3 * 3600);
    // Rebuilding the value from its date and time drops the offset, so the digits stay those of
    // the Brazilian clock even on a machine in another zone.
    return QDateTime(b.date(), b.time());
}

}  // namespace

TEST(StatusServico, RespostasDoServico) {
    // msg is the reason, a line break and the observation. For 107 the observation is empty, so
    // the text ends right after the break.
    struct Caso {
        int cStat;
        bool resultado;
        const char* msg;
    } casos[] = {
        {107, true, "Serviço em Operação\r\n"},
        {108, false, "Serviço Paralisado Momentaneamente (curto prazo)\r\nManutenção programada"},
        {109, false, "Serviço Paralisado sem Previsão\r\nManutenção programada"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cStat);
        TSimuladorSefaz sefaz;
        sefaz.DefinirStatus(c.cStat);
        sefaz.DefinirTMed(3);
        TEstacaoSefaz estacao(sefaz);
        // Lets the service turn the average time it receives into the receipt wait: 3 seconds
        // become the 3000 ms checked below.
        estacao.Conf().WebServices().SetAjustaAguardaConsultaRet(true);
        TNFeStatusServico status(&estacao.nfe);
        EXPECT_EQ(status.Executar(), c.resultado);
        EXPECT_EQ(status.cStat(), c.cStat);
        EXPECT_EQ(S(status.Msg()), c.msg);
        EXPECT_EQ(status.cUF(), 35);
        EXPECT_EQ(status.tpAmb(), taHomologacao);
        EXPECT_EQ(S(status.versao()), "4.00");
        EXPECT_EQ(S(status.verAplic()), "SIMULADOR-ZUNFO-1.0");
        EXPECT_FALSE(DataHoraVazia(status.dhRecbto()));
        if (c.cStat == 107) {
            EXPECT_EQ(status.TMed(), 3);
            EXPECT_EQ(estacao.Conf().WebServices().AguardarConsultaRet(), 3000u);
        } else {
            EXPECT_FALSE(DataHoraVazia(status.dhRetorno()));
            EXPECT_EQ(S(status.xObs()), "Manutenção programada");
        }
    }
}

TEST(StatusServico, TempoMedioSoAjustaQuandoPedido) {
    TSimuladorSefaz sefaz;
    sefaz.DefinirTMed(7);
    TEstacaoSefaz estacao(sefaz);
    // With the adjustment on, an average of 7 seconds would turn this into 7000, so finding 1234
    // afterwards proves that the setting was left alone.
    estacao.Conf().WebServices().SetAguardarConsultaRet(1234);
    TNFeStatusServico status(&estacao.nfe);
    ASSERT_TRUE(status.Executar());
    EXPECT_EQ(status.TMed(), 7);
    EXPECT_EQ(estacao.Conf().WebServices().AguardarConsultaRet(), 1234u);
}

TEST(StatusServico, PedidoSemCabecalhoSoapNoLayout400) {
    TSimuladorSefaz sefaz;
    TEstacaoSefaz estacao(sefaz);
    TNFeStatusServico status(&estacao.nfe);
    ASSERT_TRUE(status.Executar());
    const auto reqs = sefaz.Requisicoes();
    // An ASSERT because reqs[0] is read below; it also shows that one call makes exactly one
    // request.
    ASSERT_EQ(reqs.size(), 1);
    const QString ns = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4");
    // The whole body is compared character by character, so attribute order, prefixes and the
    // absence of a SOAP header are all fixed. Even a change that leaves the XML equivalent breaks
    // this test.
    const QString esperado =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                       "<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                       "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                       "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\">"
                       "<soap12:Body><nfeDadosMsg xmlns=\"") +
        ns +
        QStringLiteral("\"><consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                       "<cUF>35</cUF><xServ>STATUS</xServ></consStatServ></nfeDadosMsg></soap12:Body>"
                       "</soap12:Envelope>");
    EXPECT_EQ(S(QString::fromUtf8(reqs[0].body)), S(esperado));
    // The action travels in a header of its own, wrapped in double quotes, and the Content-Type
    // carries no action parameter.
    EXPECT_EQ(reqs[0].Header("SOAPAction").toStdString(), "\"" + S(ns) + "/nfeStatusServicoNF\"");
    EXPECT_EQ(reqs[0].Header("Content-Type").toStdString(), "application/soap+xml; charset=utf-8");
    // The component's status and the header element are back as they were.
    EXPECT_EQ(estacao.nfe.Status(), stIdle);
    EXPECT_EQ(S(status.HeaderElement()), "nfeCabecMsg");
}

TEST(StatusServico, EstadoDoComponenteDuranteAChamada) {
    TSimuladorSefaz sefaz;
    TEstacaoSefaz estacao(sefaz);
    QList<TStatusZOReNFe> vistos;
    // The handler reads the status at the moment of the change, so the list records the busy
    // state, which is gone once Executar returns.
    estacao.nfe.SetOnStatusChange([&] { vistos << estacao.nfe.Status(); });
    TNFeStatusServico status(&estacao.nfe);
    ASSERT_TRUE(status.Executar());
    EXPECT_EQ(vistos, (QList<TStatusZOReNFe>{stNFeStatusServico, stIdle}));
}

TEST(StatusServico, LogDaChamada) {
    TSimuladorSefaz sefaz;
    TEstacaoSefaz estacao(sefaz);
    TNFeStatusServico status(&estacao.nfe);
    ASSERT_TRUE(status.Executar());
    // Two entries are needed for at(1) to be valid; more are allowed.
    ASSERT_GE(estacao.log.size(), 2);
    EXPECT_EQ(S(estacao.log.first()), "Inicio TNFeStatusServico");
    const QString msg = estacao.log.at(1);
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Versão Layout: 4.00 \r\nAmbiente: 2\r\nVersão Aplicativo: "
                                              "SIMULADOR-ZUNFO-1.0 \r\nStatus Código: 107\r\nStatus Descrição: "
                                              "Serviço em Operação\r\nUF: SP\r\nRecebimento: ")))
        << S(msg);
    // The time of receipt differs from run to run, so this part is matched by pattern. The $ ties
    // the pattern to the end of the entry, where the return time and the observation are empty for
    // a running service.
    static const QRegularExpression resto(
        QStringLiteral("Recebimento: \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d\r\nTempo Médio: 1\r\nRetorno: \r\n"
                       "Observação: \r\n$"));
    EXPECT_TRUE(resto.match(msg).hasMatch()) << S(msg);
}

// The virtual service's one-hour correction needs all three: its host in the address, more than
// 50 whole minutes between the answer and the station's clock, and no summer time then.
TEST(StatusServico, CorrecaoDeUmaHoraDoSVRS) {
    // A negative number of seconds, as the moment lies in the past. Used as a drift it sets the
    // simulator's clock to noon in Brasília on a day when São Paulo had summer time and Bahia had
    // not.
    const qint64 ate2018 = QDateTime::currentDateTimeUtc().secsTo(QDateTime(QDate(2018, 12, 3), QTime(15, 0), Qt::UTC));
    // The limit is tested from both sides: 50 min 20 s counts as 50 whole minutes and is left
    // alone, 51 min 20 s counts as 51 and is corrected. The spare 20 seconds keep the count from
    // slipping to the next whole minute, or back to the previous one, while the test runs.
    struct Caso {
        const char* nome;
        const char* host;
        qint64 desvio;  // the simulator's clock against the station's
        int cUF;
        bool corrige;
    } casos[] = {
        {"host, duas horas, sem verão", "127.0.0.1", 2 * 3600, 35, true},
        {"outro host", "svrs.rs.gov.br", 2 * 3600, 35, false},
        {"relógio certo", "127.0.0.1", 0, 35, false},
        {"50 minutos", "127.0.0.1", 50 * 60 + 20, 35, false},
        {"51 minutos", "127.0.0.1", 51 * 60 + 20, 35, true},
        {"verão de SP em 2018", "127.0.0.1", ate2018, 35, false},
        {"BA sem verão em 2018", "127.0.0.1", ate2018, 29, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Gives the station the Brazilian wall time, so that desvio alone separates it from the
        // simulator, whatever zone the machine is in.
        test::FakeClock relogio(RelogioDeBrasilia());
        TSimuladorSefaz sefaz;
        sefaz.DefinirDesvioRelogio(c.desvio);
        sefaz.DefinirUF(c.cUF);
        TEstacaoSefaz estacao(sefaz);
        TNFeStatusServico status(&estacao.nfe);
        // The correction looks for this host in the service address. The simulator's own host
        // turns it on; the other name does not occur there, so the time stays as it was sent.
        status.SetHostSVRS(QString::fromLatin1(c.host));
        ASSERT_TRUE(status.Executar());
        // Reads the same raw answer a second time to get the time before any correction. The
        // service's value must equal it, or be 3600 seconds earlier where the row expects the
        // correction.
        TRetConsStatServ lido;
        lido.XmlRetorno = status.RetWS();
        ASSERT_TRUE(lido.LerXml());
        EXPECT_EQ(status.dhRecbto(), c.corrige ? lido.dhRecbto.addSecs(-3600) : lido.dhRecbto);
    }
}

TEST(StatusServico, HorarioDeVeraoPorEstado) {
    // The same December noon is summer time for states 35 and 53 but not for 29, nor for 0, which
    // is no state. The last row asks about a December in a year without summer time.
    struct Caso {
        QDateTime momento;
        int cUF;
        bool verao;
    } casos[] = {
        {QDateTime(QDate(2018, 12, 3), QTime(12, 0)), 35, true},
        {QDateTime(QDate(2018, 12, 3), QTime(12, 0)), 53, true},
        {QDateTime(QDate(2018, 12, 3), QTime(12, 0)), 29, false},
        {QDateTime(QDate(2018, 12, 3), QTime(12, 0)), 0, false},
        {QDateTime(QDate(2018, 10, 30), QTime(12, 0)), 35, false},  // 2018 began in November
        {QDateTime(QDate(2026, 12, 3), QTime(12, 0)), 35, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(S(c.momento.toString(Qt::ISODate)) + " " + std::to_string(c.cUF));
        EXPECT_EQ(EstaNoHorarioDeVerao(c.momento, c.cUF), c.verao);
    }
}

TEST(StatusServico, CertificadoVencidoRecusadoAntesDeEnviar) {
    TSimuladorSefaz sefaz;
    TEstacaoSefaz estacao(sefaz, moNFCe, QStringLiteral("vencido"));
    TNFeStatusServico status(&estacao.nfe);
    const QString erro = Falha([&] { status.Executar(); });
    // The certificate ends at one moment, which can fall on either side of midnight depending on
    // the time zone it is shown in, so both days are accepted.
    static const QRegularExpression texto(
        QStringLiteral("^Data de Validade do Certificado já expirou: (31/12/2020|01/01/2021)$"));
    EXPECT_TRUE(texto.match(erro).hasMatch()) << S(erro);
    // No request and no failed handshake together show that the station stops before it connects,
    // and not that the simulator turned it away.
    EXPECT_EQ(sefaz.Requisicoes().size(), 0);
    EXPECT_EQ(sefaz.Servidor().FailedConnections(), 0);
    EXPECT_TRUE(estacao.log.contains(QStringLiteral("ERRO: ") + erro));
    // With the check off the expired certificate goes out (and is taken by the simulator's CA).
    estacao.Conf().Certificados().SetVerificarValidade(false);
    // Checks that the validity message is gone, not that the call succeeds.
    EXPECT_EQ(S(Falha([&] { status.Executar(); })).find("Data de Validade"), std::string::npos);
}

TEST(StatusServico, SemRespostaNoTempoLimite) {
    for (TFalhaSefaz f : {TFalhaSefaz::AtrasoAntes, TFalhaSefaz::AtrasoDepois}) {
        TSimuladorSefaz sefaz;
        sefaz.Falha(QStringLiteral("NFeStatusServico4"), f, 1, 2500);
        TEstacaoSefaz estacao(sefaz);
        // Shorter than the scripted delay of 2500 ms, so the station gives up first whether the
        // simulator waits before or after processing.
        estacao.Conf().WebServices().SetTimeOut(800);
        int tentativas = 0;
        // Asking to retry changes nothing: the time-out is reported.
        estacao.nfe.SetOnTransmitError([&](int, int interno, const QString&, const QString&, const QString&,
                                           bool& retentar, bool&) {
            ++tentativas;
            // 10060 is the Winsock code for a connection that timed out.
            EXPECT_EQ(interno, 10060);
            retentar = true;
        });
        TNFeStatusServico status(&estacao.nfe);
        bool tempo = false;
        QString msg;
        try {
            status.Executar();
        } catch (const EZOReDFeExceptionTimeOut& e) {
            tempo = true;
            msg = e.message();
        }
        EXPECT_TRUE(tempo);
        EXPECT_EQ(S(msg), "Connection Time Out");
        // The handler asked for a retry, so a second transmission would have called it again and
        // made this 2.
        EXPECT_EQ(tentativas, 1);
        EXPECT_TRUE(estacao.log.contains(QStringLiteral("ERRO: Connection Time Out")));
        // The status must return to idle even when the call ends in an exception.
        EXPECT_EQ(estacao.nfe.Status(), stIdle);
    }
}

TEST(StatusServico, ConexaoDerrubadaDaOErroDoTransporte) {
    TSimuladorSefaz sefaz;
    sefaz.Falha(QStringLiteral("NFeStatusServico4"), TFalhaSefaz::QuedaDepois);
    TEstacaoSefaz estacao(sefaz);
    TNFeStatusServico status(&estacao.nfe);
    // A time-out is caught apart from the other errors, so the test can show that a dropped
    // connection is not reported as one.
    bool timeout = false;
    QString msg;
    try {
        status.Executar();
    } catch (const EZOReDFeExceptionTimeOut&) {
        timeout = true;
    } catch (const EZOReDFeException& e) {
        msg = e.message();
    }
    EXPECT_FALSE(timeout);
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Erro Interno: "))) << S(msg);
    EXPECT_TRUE(msg.contains(QStringLiteral("URL: ") + sefaz.Url(QStringLiteral("NFeStatusServico4")))) << S(msg);
    // The request was processed before the connection fell, and the count of 1 shows that it was
    // not sent again. A caller that sees this error cannot conclude that nothing happened.
    EXPECT_EQ(sefaz.Processadas(QStringLiteral("NFeStatusServico4")), 1);
}

TEST(StatusServico, CertificadosDosDoisLados) {
    {
        // The transport without a client certificate: the simulator refuses the connection.
        TSimuladorSefaz sefaz;
        TEstacaoSefaz estacao(sefaz);
        // The station still has its certificate configured; the transport merely does not present
        // it in the handshake.
        estacao.nfe.SSL().SetUseCertificateHTTP(false);
        const QString erro = Falha([&] {
            estacao.nfe.SSL().Enviar(QStringLiteral("<x/>"), sefaz.Url(QStringLiteral("NFeStatusServico4")),
                                     QString());
        });
        EXPECT_TRUE(erro.startsWith(QStringLiteral("Erro Interno: "))) << S(erro);
        // The server's side of a refused handshake may end after the client's.
        EXPECT_TRUE(sefaz.Servidor().WaitActivity(5000));
        EXPECT_EQ(sefaz.Requisicoes().size(), 0);
        EXPECT_GE(sefaz.Servidor().FailedConnections(), 1);
    }
    {
        // A client certificate of no authority the simulator trusts.
        test::TestPKI::Instance().SelfSigned(QStringLiteral("estranho"),
                                             QStringLiteral("/C=BR/O=Outra AC/CN=EMPRESA ESTRANHA:11222333000181"));
        TSimuladorSefaz sefaz;
        // The station picks its certificate by name, so SelfSigned has to create it under this
        // name first.
        TEstacaoSefaz estacao(sefaz, moNFCe, QStringLiteral("estranho"));
        TNFeStatusServico status(&estacao.nfe);
        const QString erro = Falha([&] { status.Executar(); });
        EXPECT_TRUE(erro.startsWith(QStringLiteral("Erro Interno: "))) << S(erro);
        // The server's side of a refused handshake may end after the client's.
        EXPECT_TRUE(sefaz.Servidor().WaitActivity(5000));
        EXPECT_EQ(sefaz.Requisicoes().size(), 0);
        EXPECT_GE(sefaz.Servidor().FailedConnections(), 1);
    }
    {
        // No certificate configured: nothing leaves the station.
        TSimuladorSefaz sefaz;
        TEstacaoSefaz estacao(sefaz, moNFCe, QString());
        TNFeStatusServico status(&estacao.nfe);
        EXPECT_EQ(S(Falha([&] { status.Executar(); })),
                  "DadosPFX, ArquivoPFX, URLPFX ou NumeroSerie não especificados !");
        // The missing certificate is noticed before any connection is opened, so the simulator
        // sees no failed handshake.
        EXPECT_EQ(sefaz.Servidor().FailedConnections(), 0);
    }
    {
        // A simulator whose CA the station does not trust.
        TSimuladorSefaz sefaz;
        TEstacaoSefaz estacao(sefaz);
        // An empty folder in place of the CA store leaves the station with nothing to verify the
        // simulator's certificate against, so the station is the side that refuses.
        const QString vazia = estacao.Pasta(QStringLiteral("CA-vazia"));
        QDir().mkpath(vazia);
        estacao.nfe.SSL().SetPathCertificadosCA(vazia);
        TNFeStatusServico status(&estacao.nfe);
        const QString erro = Falha([&] { status.Executar(); });
        EXPECT_TRUE(erro.startsWith(QStringLiteral("Erro Interno: "))) << S(erro);
        EXPECT_EQ(sefaz.Requisicoes().size(), 0);
    }
}

TEST(StatusServico, FalhaInesperadaComTextoDoServico) {
    TSimuladorSefaz sefaz;
    TEstacaoSefaz estacao(sefaz);
    // The handler takes over the transmission and throws an exception from outside the library, as
    // a fault in the caller's own code would.
    estacao.nfe.SetOnTransmit([](const QString&, const QString&, const QString&, const QString&, QString&, int&,
                                 int&) { throw std::runtime_error("disco cheio"); });
    TNFeStatusServico status(&estacao.nfe);
    // The foreign exception comes out under the service's own text, with the original message kept
    // as the last line.
    EXPECT_EQ(S(Falha([&] { status.Executar(); })),
              "WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.\r\ndisco cheio");
    EXPECT_EQ(estacao.nfe.Status(), stIdle);
}

TEST(StatusServico, ModeloDaChave) {
    TSimuladorSefaz sefaz;
    // Digits 21 and 22 of the key hold the model: 55 gives moNFe and 65 gives moNFCe, whatever is
    // configured. An empty or blank key, or another model such as 57, leaves the configured one in
    // force. Spaces around the key do not shift the position, as the last row shows.
    struct Caso {
        TpcnModeloDF configurado;
        const char* chave;
        TpcnModeloDF esperado;
    } casos[] = {
        {moNFCe, "", moNFCe},
        {moNFe, "   ", moNFe},
        {moNFCe, "35260111222333000181570010000000011000000010", moNFCe},
        {moNFCe, "35260111222333000181550010000000011000000010", moNFe},
        {moNFe, " 35260111222333000181650010000000011000000010 ", moNFCe},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        TEstacaoSefaz estacao(sefaz, c.configurado);
        TNFeStatusServico status(&estacao.nfe);
        // Works on the text alone, which is why one simulator can serve all the rows.
        EXPECT_EQ(status.ModeloDeChave(QString::fromLatin1(c.chave)), c.esperado);
    }
}
