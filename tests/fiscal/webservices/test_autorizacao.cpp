// Sending documents for authorisation end to end against the tax authority's simulator: the
// synchronous and asynchronous roads, the zipped batch, the receipt loop on the fake clock, and
// the rule that a document whose answer was lost is neither issued twice nor lost.
#include "support_emissor.h"

#include "support/TestPKI.h"

#include "fiscal/base/uDFeExcecao.h"
#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uZOReXmlDocument.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/webservices/uNFeAutorizacao.h"
#include "fiscal/webservices/uWebServicesNFe.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::testes;
using zunfo::test::TFalhaSefaz;
using zunfo::test::TSimuladorSefaz;


// Follows one NFC-e from signing to the stored protocol, then sends the same batch again to see
// the duplicate refused and the request and answer files named.
TEST(Autorizacao, SincronaAutorizadaGuardaONFeProcSobreONomeEOPadrao) {
    TSimuladorSefaz sefaz;
    TEmissor e(sefaz);
    const QString pasta = PastaSaida() + QStringLiteral("/autorizadas");
    e.SalvarEm(pasta);
    NotaFiscal& n = e.Assinada(101);
    const QString chave = n.NumID();
    // The caller's own file, as a restaurant's station keeps one per sale.
    const QString proprio = e.Pasta(QStringLiteral("venda-101.xml"));
    ASSERT_TRUE(e.nfe.Gravar(proprio, n.XMLAssinado()));
    // From here the document has two homes: this file and the standard path worked out by the
    // engine. The authorised text must reach both, and the name set here must survive.
    n.SetNomeArq(proprio);

    TNFeRecepcao& env = e.ws().Enviar();
    // The service object belongs to the engine and is used again for later sends, so it is cleared
    // before the new batch number is set.
    env.Clear();
    env.SetLote(QStringLiteral(" 12 "));
    ASSERT_TRUE(env.Executar()) << S(env.Msg());
    EXPECT_TRUE(env.Sincrono());  // forced for NFC-e
    EXPECT_EQ(env.cStat(), 100);
    const auto nota = sefaz.Nota(chave);
    ASSERT_TRUE(nota.has_value());
    EXPECT_EQ(S(env.Protocolo()), S(nota->nProt));
    // The authority's schema takes digits only: the number goes trimmed.
    EXPECT_TRUE(env.DadosMsg().contains(QStringLiteral("<idLote>12</idLote><indSinc>1</indSinc>")));
    EXPECT_FALSE(env.DadosMsg().contains(QStringLiteral("<?xml")));
    EXPECT_EQ(n.NFe().procNFe.nProt, nota->nProt);
    EXPECT_EQ(n.NFe().procNFe.cStat, 100);

    // XMLOriginal now holds the signed document wrapped together with its protocol, and that
    // wrapper is checked against the schema of the processed document, not the plain one.
    const QString proc = n.XMLOriginal();
    ASSERT_TRUE(proc.contains(QStringLiteral("<nfeProc"))) << S(proc);
    const QString erros = ErrosDeSchema(proc, TSimuladorSefaz::PastaSchemasDoProjeto(), "procNFe_v4.00.xsd");
    EXPECT_TRUE(erros.isEmpty()) << S(erros);
    for (const QString& arquivo : {proprio, n.CalcularNomeArquivoCompleto()}) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << S(arquivo);
        EXPECT_TRUE(f.readAll().contains(nota->nProt.toLatin1())) << S(arquivo);
    }
    EXPECT_EQ(S(n.NomeArq()), S(proprio));
    // Request and answer files carry the batch number's digits.
    e.Conf().Geral().SetSalvar(true);
    e.Conf().Arquivos().SetPathSalvar(pasta + QStringLiteral("/lotes"));
    env.Clear();
    env.SetLote(QStringLiteral(" 12 "));
    EXPECT_FALSE(env.Executar());  // the same document again: 204
    EXPECT_EQ(env.cStat(), 204);
    QStringList nomes;
    // The output folder outlives the run, yet the list stays exact: the names depend only on the
    // batch number, so a new run writes the same two names.
    for (QDirIterator it(pasta + QStringLiteral("/lotes"), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        nomes << QFileInfo(it.next()).fileName();
    nomes.sort();
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("12-env-lot.xml"), QStringLiteral("12-pro-lot.xml")}));
}

TEST(Autorizacao, RespostasQueNaoAutorizam) {
    struct Caso {
        const char* nome;
        std::function<void(TSimuladorSefaz&, TEmissor&, NotaFiscal&)> preparar;
        int cStat;
        // Rows that leave this out sign with the station's own company; only the first row names
        // another certificate.
        const char* certificado = "empresa";
    } casos[] = {
        {"certificado de outra empresa", {}, 213, "semcn"},
        {"denegada", [](TSimuladorSefaz& s, TEmissor&, NotaFiscal&) { s.DenegarProximas(302); }, 302},
        {"CSC errado", [](TSimuladorSefaz& s, TEmissor&, NotaFiscal&) { s.DefinirCSC(1, QStringLiteral("OUTRO")); }, 464},
        {"mudada depois de assinar",
         [](TSimuladorSefaz&, TEmissor&, NotaFiscal& n) {
             // Changes signed content without signing again, so the digest kept in the signature
             // no longer fits the document: 297.
             n.SetXMLAssinado(QString(n.XMLAssinado()).replace(QStringLiteral("<xProd>"), QStringLiteral("<xProd>X")));
         },
         297},
        {"fora do schema",
         [](TSimuladorSefaz&, TEmissor&, NotaFiscal& n) {
             // Removing a signed element spoils the digest too. That the answer is 225 and not 297
             // shows that the simulator checks the schema before the signature.
             n.SetXMLAssinado(QString(n.XMLAssinado()).remove(QRegularExpression(QStringLiteral("<natOp>[^<]*</natOp>"))));
         },
         225},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new simulator for each row: a denial or a changed CSC stays in the simulator and would
        // alter the answers of the rows after it.
        TSimuladorSefaz sefaz;
        TEmissor e(sefaz, moNFCe, QString::fromLatin1(c.certificado));
        // Signing with a certificate of another CNPJ is the authority's to refuse here.
        e.nfe.SetOnAntesDeAssinar(
            [](QString&, const QString&, const QString&, const QString&, const QString&, const QString&) {});
        NotaFiscal& n = e.Assinada(301);
        // Runs after signing and after the station is built. The station's constructor registers
        // the right CSC in the simulator, so a wrong one set earlier would be overwritten.
        if (c.preparar) c.preparar(sefaz, e, n);
        TNFeRecepcao& env = e.ws().Enviar();
        env.Clear();
        env.SetLote(QStringLiteral("1"));
        EXPECT_FALSE(env.Executar());
        EXPECT_EQ(env.cStat(), c.cStat);
        EXPECT_EQ(S(env.Msg()), S(env.xMotivo()));
        EXPECT_TRUE(env.Msg().startsWith(QStringLiteral("Rejeição")) || env.Msg().startsWith(QStringLiteral("Uso Denegado")))
            << S(env.Msg());
        // The document is left as signed.
        EXPECT_EQ(n.NFe().procNFe.cStat, 0);
        EXPECT_FALSE(n.XMLOriginal().contains(QStringLiteral("<nfeProc")));
        // Through the component the answer's text is raised (a registered denial is a duplicate now).
        const std::string again = S(Falha([&] { e.ws().Envia(QStringLiteral("2"), true); }));
        // A denied document is registered by the authority, so its key now counts as used. The
        // other four were refused without being registered and get the same answer a second time.
        if (c.cStat == 302) EXPECT_EQ(again.rfind("Rejeição: Duplicidade de NF-e", 0), 0u) << again;
        else EXPECT_EQ(again, S(env.Msg()));
    }
}

TEST(Autorizacao, RespostasDeLoteLidasDoTransporte) {
    // Answers the simulator never gives, fed through the transport hook.
    const QString prot100 = QStringLiteral(
        "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>T</verAplic><chNFe>%1</chNFe>"
        "<dhRecbto>2026-01-15T12:00:00-03:00</dhRecbto><nProt>135260000000001</nProt><digVal>%2</digVal>"
        "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>");
    struct Caso {
        const char* nome;
        std::function<QString(const QString& chave, const QString& digest)> corpo;
        bool ok;
        int cStat;
        // Two special values: nullptr means that only a part of the message is checked, and
        // "raise" means that Executar must throw instead of returning.
        const char* msg;
        const char* recibo;
    } casos[] = {
        {"síncrona respondida com recibo",
         [](const QString&, const QString&) {
             // A receipt in answer to a synchronous send means received, not authorised: the call
             // returns false, but the receipt number is kept so that the result can still be asked
             // for.
             return QStringLiteral("<retEnviNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
                                   "<verAplic>T</verAplic><cStat>103</cStat><xMotivo>Lote recebido com sucesso</xMotivo>"
                                   "<cUF>35</cUF><dhRecbto>2026-01-15T12:00:00-03:00</dhRecbto><infRec><nRec>351000000000123"
                                   "</nRec><tMed>1</tMed></infRec></retEnviNFe>");
         },
         false, 103, "Lote recebido com sucesso", "351000000000123"},
        {"protocolo de outra chave",
         [prot100](const QString& chave, const QString& digest) {
             QString outra = chave;
             // Changes one digit and keeps the length, taking 8 where the digit is already 9, so
             // that the key surely differs. The protocol says 100, but it belongs to no document
             // of the batch and must not be attached to one.
             outra[30] = outra[30] == QLatin1Char('9') ? QLatin1Char('8') : QLatin1Char('9');
             return QStringLiteral("<retEnviNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
                                   "<verAplic>T</verAplic><cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>35</cUF>"
                                   "<dhRecbto>2026-01-15T12:00:00-03:00</dhRecbto>") +
                    QString(prot100).arg(outra, digest) + QStringLiteral("</retEnviNFe>");
         },
         false, 100, nullptr, ""},
        {"digest em outra caixa",
         [prot100](const QString& chave, const QString& digest) {
             // Base64 tells upper from lower case, so a digest in the wrong case is another
             // digest. The comparison has to be exact, and a mismatch raises even though the
             // answer says 100.
             return QStringLiteral("<retEnviNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
                                   "<verAplic>T</verAplic><cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>35</cUF>"
                                   "<dhRecbto>2026-01-15T12:00:00-03:00</dhRecbto>") +
                    QString(prot100).arg(chave, digest.toLower()) + QStringLiteral("</retEnviNFe>");
         },
         false, 0, "raise", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TSimuladorSefaz sefaz;
        TEmissor e(sefaz);
        NotaFiscal& n = e.Assinada(501);
        const QString resposta =
            QStringLiteral("<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                           "<nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4\">") +
            c.corpo(n.NumID(), n.NFe().signature.DigestValue) +
            QStringLiteral("</nfeResultMsg></soap:Body></soap:Envelope>");
        // The hook takes the place of the transport: the prepared envelope comes back as a normal
        // HTTP 200 with no internal error, so what is tested is only the reading of the answer.
        e.nfe.SetOnTransmit([&](const QString&, const QString&, const QString&, const QString&, QString& r, int& http,
                                int& interno) {
            r = resposta;
            http = 200;
            interno = 0;
        });
        TNFeRecepcao& env = e.ws().Enviar();
        env.Clear();
        env.SetLote(QStringLiteral("5"));
        if (QLatin1String(c.msg ? c.msg : "") == QLatin1String("raise")) {
            EXPECT_EQ(S(Falha([&] { env.Executar(); })), "DigestValue do documento " + S(n.NumID()) + " não confere.");
        } else {
            EXPECT_EQ(env.Executar(), c.ok);
            EXPECT_EQ(env.cStat(), c.cStat);
            EXPECT_EQ(S(env.Recibo()), c.recibo);
            if (c.msg) EXPECT_EQ(S(env.Msg()), c.msg);
            else EXPECT_TRUE(env.Msg().contains(QStringLiteral("não corresponde a nenhuma nota"))) << S(env.Msg());
        }
        // None of the three answers may mark the document as authorised, whatever status the
        // service itself reports.
        EXPECT_EQ(n.NFe().procNFe.cStat, 0);
        EXPECT_FALSE(n.XMLOriginal().contains(QStringLiteral("<nfeProc")));
    }
}

TEST(Autorizacao, LimitesDoLoteAntesDeQualquerRequisicao) {
    {
        TSimuladorSefaz sefaz;
        TEmissor e(sefaz);
        e.Assinada(1);
        e.Assinada(2);
        TNFeRecepcao& env = e.ws().Enviar();
        env.Clear();
        // The limit depends on the model, one document for NFC-e and 50 for NF-e, and it is
        // checked before anything is sent, as the empty request list confirms.
        EXPECT_EQ(S(Falha([&] { env.Executar(); })),
                  "ERRO: Conjunto de NFC-e transmitidas (máximo de 1 NFC-e) excedido. Quantidade atual: 2");
        EXPECT_TRUE(sefaz.Requisicoes().isEmpty());
    }
    TSimuladorSefaz sefaz;
    TEmissor e(sefaz, moNFe);
    for (int i = 1; i <= 51; ++i) e.Assinada(1000 + i);
    TNFeRecepcao& env = e.ws().Enviar();
    env.Clear();
    EXPECT_EQ(S(Falha([&] { env.Executar(); })),
              "ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: 51");
    // The same limit holds when the send goes through the component and not straight through the
    // service.
    EXPECT_EQ(S(Falha([&] { e.nfe.Enviar(QStringLiteral("1"), false); })),
              "ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: 51");
    EXPECT_TRUE(sefaz.Requisicoes().isEmpty());
    e.nfe.NotasFiscais().Items(50);
    // 50 go as one asynchronous batch.
    TNotasFiscais& notas = e.nfe.NotasFiscais();
    QStringList cinquenta;
    // The batch is rebuilt from the signed texts of the first 50 documents, which drops the last
    // one without signing the others again.
    for (int i = 0; i < 50; ++i) cinquenta << notas.Items(i).XMLAssinado();
    notas.Clear();
    for (const QString& x : cinquenta) notas.LoadFromString(x);
    ASSERT_EQ(notas.Count(), 50);
    env.Clear();
    env.SetLote(QStringLiteral("50"));
    EXPECT_TRUE(env.Executar()) << S(env.Msg());
    // 103 only says that the batch was received. An asynchronous send succeeds at this point, and
    // the receipt is what the later query needs.
    EXPECT_EQ(env.cStat(), 103);
    EXPECT_EQ(env.Recibo().size(), 15);
    EXPECT_TRUE(env.DadosMsg().contains(QStringLiteral("<indSinc>0</indSinc>")));
}

TEST(Autorizacao, LoteCompactadoDecodificaNoSimuladorENoSistema) {
    TSimuladorSefaz sefaz;
    TEmissor e(sefaz);
    // Keeps the accent in PÃO DE QUEIJO, so the test also shows that the text is still UTF-8 after
    // compression and Base64.
    e.Conf().Geral().SetRetirarAcentos(false);
    NotaFiscal& n = e.Assinada(701, [](TNFe& d) { d.InfAdic.infCpl = QStringLiteral("PÃO DE QUEIJO"); });
    TNFeRecepcao& env = e.ws().Enviar();
    env.Clear();
    env.SetLote(QStringLiteral("7"));
    env.SetZipado(true);
    ASSERT_TRUE(env.Executar()) << S(env.Msg());
    EXPECT_EQ(env.cStat(), 100);
    EXPECT_EQ(S(env.SoapAction()), S(env.Servico()) + "/nfeAutorizacaoLoteZIP");
    EXPECT_EQ(S(env.BodyElement()), "nfeDadosMsgZip");
    const QByteArray gz = QByteArray::fromBase64(env.DadosMsg().toLatin1());
    // A gzip header takes ten bytes, so the indexes up to 9 read below are within range.
    ASSERT_GT(gz.size(), 10);
    EXPECT_EQ(static_cast<unsigned char>(gz[0]), 0x1f);
    EXPECT_EQ(static_cast<unsigned char>(gz[3]), 0);    // no file name
    EXPECT_EQ(gz.mid(4, 4), QByteArray(4, '\0'));        // modification time 0
    EXPECT_EQ(static_cast<unsigned char>(gz[9]), 255);  // operating system

    // The system's own tools read it back.
    QProcess p;
    // A pipeline's exit code is that of its last command, so the zero expected below is gzip's,
    // which fails when the checksum or length does not match.
    p.start(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral("base64 -d | gzip -dc")});
    ASSERT_TRUE(p.waitForStarted());
    p.write(env.DadosMsg().toLatin1());
    // Tells base64 that the input has ended. Without it both commands would go on waiting for data
    // and the process would not finish.
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished());
    EXPECT_EQ(p.exitCode(), 0);
    const QString lido = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(lido.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><enviNFe "))) << S(lido.left(80));
    EXPECT_TRUE(lido.contains(QStringLiteral("PÃO DE QUEIJO"))) << S(lido.section(QStringLiteral("<infCpl>"), 1, 1).left(40));
    EXPECT_TRUE(lido.contains(Texto(NFeDe(n.XMLAssinado()))));
}

TEST(Autorizacao, TamanhoMaximoDoLote) {
    TSimuladorSefaz sefaz;
    TEmissor e(sefaz, moNFe);
    NotaFiscal& n = e.Assinada(801);
    // A signed text grown past the limit (the refusal comes before any request).
    QString grande = n.XMLAssinado();
    // 520000 characters pass the limit by themselves, since 500 Kbytes are at most 512000 bytes,
    // so the size of the document does not matter. They go in before the closing tag to keep the
    // XML well formed.
    grande.insert(grande.indexOf(QLatin1String("</NFe>")), QString(520000, QLatin1Char(' ')));
    n.SetXMLAssinado(grande);
    TNFeRecepcao& env = e.ws().Enviar();
    env.Clear();
    const std::string msg = S(Falha([&] { env.Executar(); }));
    EXPECT_EQ(msg.rfind("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: ", 0), 0u) << msg;
    EXPECT_TRUE(sefaz.Requisicoes().isEmpty());
}

// ---- receipt loop ------------------------------------------------------------------------------

TEST(RetornoRecibo, LacoNoRelogioFalso) {
    struct Caso {
        const char* nome;
        int vezes105;
        int tentativas;
        int chamadas;
        bool ok;
    } casos[] = {
        {"quatro 105 com 3 tentativas", 4, 3, 4, false},
        {"um 105 com 1 tentativa", 1, 1, 2, true},
        {"104 de primeira", 0, 3, 1, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TSimuladorSefaz sefaz;
        TEmissor e(sefaz, moNFe);
        e.Assinada(901);
        e.Conf().WebServices().SetTentativas(c.tentativas);
        // Below the minimum on purpose: the engine must raise it, which is why the waits expected
        // further down are of 1000.
        e.Conf().WebServices().SetIntervaloTentativas(500);  // at least 1000 ms
        sefaz.DefinirProcessamento105(c.vezes105);
        TNFeRecepcao& env = e.ws().Enviar();
        env.Clear();
        env.SetLote(QStringLiteral("9"));
        ASSERT_TRUE(env.Executar()) << S(env.Msg());
        ASSERT_EQ(env.cStat(), 103);
        // Created only after the batch was sent, so the recorded sleeps are those of the receipt
        // query alone.
        test::FakeClock relogio;
        QList<TStatusZOReNFe> estados;
        e.nfe.SetOnStatusChange([&] { estados << e.nfe.Status(); });
        TNFeRetRecepcao& ret = e.ws().Retorno();
        ret.Clear();
        ret.SetRecibo(env.Recibo());
        EXPECT_EQ(ret.Executar(), c.ok) << S(ret.Msg());
        EXPECT_EQ(sefaz.Processadas(QStringLiteral("NFeRetAutorizacao4")), c.chamadas);
        // The first entry is the initial wait, which the station sets to zero; then comes one wait
        // of 1000 before each repeat. Four calls give 0, 1000, 1000, 1000.
        QList<int> esperadas{0};
        for (int i = 1; i < c.chamadas; ++i) esperadas << 1000;
        EXPECT_EQ(relogio.Sleeps(), esperadas);
        // The repeats are one operation to the outside: the status changes once at the start and
        // once at the end, not at each call.
        EXPECT_EQ(estados, (QList<TStatusZOReNFe>{stNFeRetRecepcao, stIdle}));
        if (!c.ok) {
            EXPECT_EQ(ret.cStat(), 105);
            EXPECT_EQ(S(ret.Msg()), S(ret.xMotivo()));
        } else {
            EXPECT_EQ(ret.cStat(), 100);
            EXPECT_EQ(S(ret.ChaveNFe()), S(e.nfe.NotasFiscais().Items(0).NumID()));
        }
        // The single call never waits.
        TNFeRecibo& rec = e.ws().Recibo();
        rec.Clear();
        rec.SetRecibo(env.Recibo());
        const int antes = relogio.Sleeps().size();
        rec.Executar();
        EXPECT_EQ(relogio.Sleeps().size(), antes);
    }
}

TEST(RetornoRecibo, UmaAutorizadaEUmaDenegada) {
    TSimuladorSefaz sefaz;
    TEmissor e(sefaz, moNFe);
    const QString pasta = PastaSaida() + QStringLiteral("/recibo");
    // The folder is kept between runs and the test ends by checking that a file does not exist, so
    // leftovers of an earlier run have to go first.
    QDir(pasta).removeRecursively();
    e.SalvarEm(pasta);
    e.Conf().Arquivos().SetSalvarApenasNFeProcessadas(true);
    NotaFiscal& a = e.Assinada(1101);
    NotaFiscal& b = e.Assinada(1102);
    sefaz.DenegarProximas(302);
    test::FakeClock relogio;
    EXPECT_TRUE(e.ws().Envia(QStringLiteral("11")));
    // The test does not rely on which of the two documents the simulator denies; it finds the
    // denied one by its status.
    NotaFiscal& negada = a.NFe().procNFe.cStat == 302 ? a : b;
    NotaFiscal& autorizada = &negada == &a ? b : a;
    EXPECT_EQ(autorizada.NFe().procNFe.cStat, 100);
    EXPECT_EQ(negada.NFe().procNFe.cStat, 302);
    // The message lists the documents that were not authorised, as number, status and reason. The
    // authorised one is not mentioned, although both came in the same answer.
    EXPECT_EQ(S(e.ws().Retorno().Msg()), "Nota(s) não confirmadas:\r\n" + std::to_string(negada.NFe().Ide.nNF) +
                                            "->302-" + S(negada.NFe().procNFe.xMotivo) + "\r\n");
    EXPECT_TRUE(autorizada.XMLOriginal().contains(QStringLiteral("<nfeProc")));
    EXPECT_FALSE(negada.XMLOriginal().contains(QStringLiteral("<nfeProc")));
    EXPECT_TRUE(QFile::exists(autorizada.CalcularNomeArquivoCompleto()));
    // The denied document has a protocol but was not authorised, so with only processed documents
    // being saved it gets no file.
    EXPECT_FALSE(QFile::exists(negada.CalcularNomeArquivoCompleto()));
}

// ---- never twice, never lost -----------------------------------------------------------------

TEST(NuncaDuasVezes, RespostaPerdidaSoSeResolvePelaConsulta) {
    // Each row loses the answer of one send. In the first two the simulator had already registered
    // the document, so the query finds 100; with the 503 it had not, and the query gives 217. The
    // caller cannot tell these apart from the error, which is why only the query may settle it.
    struct Caso {
        const char* nome;
        TFalhaSefaz falha;
        int atraso;
        int cStatConsulta;
    } casos[] = {
        {"queda depois de processar", TFalhaSefaz::QuedaDepois, 0, 100},
        // The time-out must come after the simulator has read the request, even on a loaded machine.
        {"tempo esgotado depois de processar", TFalhaSefaz::AtrasoDepois, 6000, 100},
        {"503 sem processar", TFalhaSefaz::Erro503, 0, 217},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TSimuladorSefaz sefaz;
        TEmissor e(sefaz);
        const QString pasta = PastaSaida() + QStringLiteral("/nunca-duas-vezes");
        e.SalvarEm(pasta);
        // Shorter than the delay of 6000 in the second row, so the engine gives up while the
        // simulator is still holding the answer.
        e.Conf().WebServices().SetTimeOut(2000);
        e.Nova(1201);
        // Fails a single request. The sends and queries after it are answered normally.
        sefaz.Falha(QStringLiteral("NFeAutorizacao4"), c.falha, 1, c.atraso);

        const std::string erro = S(Falha([&] { e.nfe.Enviar(QStringLiteral("1"), false); }));
        EXPECT_NE(erro, "<nada>");
        // Only that send was to run out of time; the later ones have the usual time.
        e.Conf().WebServices().SetTimeOut(10000);
        NotaFiscal& n = e.nfe.NotasFiscais().Items(0);
        const QString chave = n.NumID();
        const QString enviado = n.XMLAssinado();
        // The engine has to remember the key by itself, because the collection is emptied further
        // down while the answer is still unknown.
        ASSERT_TRUE(e.ws().Pendente(chave));

        // Neither this document nor another key for its number goes out now.
        const int pedidos = sefaz.Requisicoes().size();
        EXPECT_NE(S(Falha([&] { e.nfe.Enviar(QStringLiteral("2"), false); })).find("Consulte o protocolo"),
                  std::string::npos);
        e.nfe.NotasFiscais().Clear();
        // cNF is part of the access key, so the same number now has another key. Sending it could
        // issue the number twice; the refusal names the pending key, the one to be queried.
        e.Nova(1201, [](TNFe& d) { d.Ide.cNF = 20001201; });
        EXPECT_NE(S(Falha([&] { e.nfe.Enviar(QStringLiteral("3"), false); })).find(S(chave)), std::string::npos);
        // Both refusals came from the engine itself: the count of requests has not moved.
        EXPECT_EQ(sefaz.Requisicoes().size(), pedidos);

        // The query of the key settles it; the kept document takes the answer.
        const bool consultou = e.nfe.Consultar(chave);
        TNFeConsulta& q = e.ws().Consulta();
        EXPECT_EQ(q.cStat(), c.cStatConsulta);
        EXPECT_FALSE(e.ws().Pendente(chave));
        // The collection held the second document before the query. Now it holds the one that was
        // sent, brought back by the engine, and the next check compares its XML with the text kept
        // from the send.
        ASSERT_EQ(e.nfe.NotasFiscais().Count(), 1);
        NotaFiscal& guardada = e.nfe.NotasFiscais().Items(0);
        EXPECT_EQ(S(NFeDe(guardada.XMLOriginal())), S(NFeDe(enviado)));
        if (c.cStatConsulta == 100) {
            EXPECT_TRUE(consultou);
            const auto nota = sefaz.Nota(chave);
            ASSERT_TRUE(nota.has_value());
            EXPECT_EQ(S(q.Protocolo()), S(nota->nProt));
            EXPECT_TRUE(guardada.XMLOriginal().contains(QStringLiteral("<nProt>") + nota->nProt));
            QFile f(guardada.CalcularNomeArquivoCompleto());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_TRUE(f.readAll().contains(nota->nProt.toLatin1()));
            // What the authority holds is what was signed.
            EXPECT_EQ(S(Texto(NFeDe(nota->NFe))), S(Texto(NFeDe(enviado))));

            // Sent again anyway: 204, settled by the query.
            EXPECT_TRUE(e.nfe.Enviar(QStringLiteral("4"), false));
            // Enviar returned true although the authority answered 204: the duplicate led to a
            // query, which found this very document authorised.
            EXPECT_EQ(e.ws().Enviar().cStat(), 204);
            EXPECT_EQ(e.ws().Consulta().cStat(), 100);
        } else {
            EXPECT_FALSE(consultou);
            // A 217 proves that the authority does not have the document, and that is what lifts
            // the block on sending it again.
            EXPECT_TRUE(e.ws().LiberadaParaReenvio(chave));
            // Not received: the very same XML goes out again and is authorised.
            EXPECT_TRUE(e.nfe.Enviar(QStringLiteral("5"), false)) << S(e.ws().Enviar().Msg());
            const auto nota = sefaz.Nota(chave);
            ASSERT_TRUE(nota.has_value());
            EXPECT_EQ(S(Texto(NFeDe(nota->NFe))), S(Texto(NFeDe(enviado))));
        }
        // The point of the whole test: whichever way the answer was lost, the authority ends with
        // exactly one document of this number.
        int doNumero = 0;
        for (const auto& nota : sefaz.Notas()) doNumero += nota.Numero == 1201 ? 1 : 0;
        EXPECT_EQ(doNumero, 1);
    }
}

TEST(NuncaDuasVezes, OutraChaveDoMesmoNumeroNomeiaAChaveDaSefaz) {
    TSimuladorSefaz sefaz;
    TEmissor e(sefaz);
    e.Nova(1301);
    ASSERT_TRUE(e.nfe.Enviar(QStringLiteral("1"), false));
    const QString primeira = e.nfe.NotasFiscais().Items(0).NumID();
    // The first send was answered, so nothing is pending and the second key does go out. Here it
    // is the authority that refuses, with 539, and the error carries the key it already holds.
    e.nfe.NotasFiscais().Clear();
    e.Nova(1301, [](TNFe& d) { d.Ide.cNF = 20001301; });
    const std::string msg = S(Falha([&] { e.nfe.Enviar(QStringLiteral("2"), false); }));
    EXPECT_NE(msg.find("A SEFAZ já tem este número com outra chave: " + S(primeira)), std::string::npos) << msg;
    EXPECT_EQ(e.ws().Enviar().cStat(), 539);
}

TEST(NuncaDuasVezes, FalhaTratadaPeloLogNaoViraSucesso) {
    TSimuladorSefaz sefaz;
    TEmissor e(sefaz);
    // The log handler now marks each line that begins with "ERRO: " as treated, so the engine does
    // not raise. The return value is then the only sign of failure left to the caller, and it must
    // be false.
    e.tratarErros = true;
    // Preconditions: nothing sent, false.
    EXPECT_FALSE(e.nfe.Enviar(QStringLiteral("1"), false));
    EXPECT_FALSE(e.nfe.Consultar());
    EXPECT_FALSE(e.nfe.EnviarEvento(1));
    EXPECT_FALSE(e.nfe.Cancelamento(QStringLiteral("Cliente desistiu da compra")));
    // A query that finds nothing: false.
    e.Assinada(1400);
    // Nothing went wrong in the transport here: the query was answered, but with a key that is not
    // known, and that too must come back as false.
    EXPECT_FALSE(e.nfe.Consultar());
    EXPECT_EQ(e.ws().Consulta().cStat(), 217);
    e.nfe.NotasFiscais().Clear();
    // A transport failure taken by the handler: false, and the document pending.
    e.Nova(1401);
    sefaz.Falha(QStringLiteral("NFeAutorizacao4"), TFalhaSefaz::QuedaDepois);
    EXPECT_FALSE(e.nfe.Enviar(QStringLiteral("2"), false));
    const QString chave = e.nfe.NotasFiscais().Items(0).NumID();
    EXPECT_TRUE(e.ws().Pendente(chave));
    // The refusal to send it again, taken by the handler, still stops the sending.
    const int pedidos = sefaz.Requisicoes().size();
    // Silencing the error must not let the document through: the call returns false and the count
    // of requests stays the same.
    EXPECT_FALSE(e.nfe.Enviar(QStringLiteral("3"), false));
    EXPECT_EQ(sefaz.Requisicoes().size(), pedidos);
    // A rejection taken by the handler: false.
    TSimuladorSefaz outra;
    // A second station with its own simulator, so that the document left pending above has no part
    // in this result.
    TEmissor r(outra);
    r.tratarErros = true;
    // Has to follow the creation of the station, whose constructor registers the right CSC under
    // the same number.
    outra.DefinirCSC(1, QStringLiteral("OUTRO"));
    r.Nova(1402);
    EXPECT_FALSE(r.nfe.Enviar(QStringLiteral("4"), false));
    EXPECT_EQ(r.ws().Enviar().cStat(), 464);
}

// ---- protocol query ----------------------------------------------------------------------------

TEST(ConsultaProtocolo, ChaveInvalidaEChaveDesconhecida) {
    TSimuladorSefaz sefaz;
    TEmissor e(sefaz);
    TNFeConsulta& q = e.ws().Consulta();
    EXPECT_EQ(S(Falha([&] { q.SetNFeChave(QStringLiteral("123")); })), "Chave \"123\" inválida.");
    NotaFiscal& n = e.Assinada(1501);
    const QString chave = n.NumID();
    // Dots and spaces around valid digits are kept as the digits.
    q.SetNFeChave(QStringLiteral(" ") + chave.left(20) + QStringLiteral(".") + chave.mid(20) + QStringLiteral(" "));
    EXPECT_EQ(S(q.NFeChave()), S(chave));
    EXPECT_EQ(S(Falha([&] { q.SetNFeChave(QStringLiteral("abc")); })), "Chave \"abc\" inválida.");
    // A refused key leaves the earlier one in place, so a typing mistake does not wipe a good
    // value.
    EXPECT_EQ(S(q.NFeChave()), S(chave));
    const QString antes = n.XMLOriginal();
    EXPECT_FALSE(q.Executar());
    EXPECT_EQ(q.cStat(), 217);
    EXPECT_EQ(n.NFe().procNFe.cStat, 0);
    // An answer without a protocol leaves the document as it was, in its XML and in its status.
    EXPECT_EQ(n.XMLOriginal(), antes);
}
