// A closed sale's NFC-e sent to the tax-authority simulator: authorisation, the classified
// failures and their outcomes, later authorisation of offline documents, cancellation and
// voiding.
#include "EnvioFixture.h"

#include "core/uFuncoesDB.h"
#include "core/uServicosMenu.h"
#include "fiscal/nfce/uNFCeImpressao.h"
#include "fiscal/nfce/uTransmissorNFCe.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "support/SimuladorSefaz.h"
#include "support/SpoolerFalso.h"
#include "support/FakeClock.h"
#include "support/Xmlsec.h"
#include "support_escrita.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <QDir>
#include <QFile>
#include <deque>

namespace zunfo::test {
namespace {

// Follows one authorisation across the places that must agree: the nfce row, the simulator's copy,
// the stored XML, the sale and finally the printed receipt. The protocol number is the thread, so
// a station that stored a different answer from the one the authority gave would fail here.
TEST_F(Envio, VendaDe20ItensAutorizadaOnline) {
    vendaBalcao(600, [](VendaFechada& v) {
        v.linhas.clear();
        // The index runs 0 to 19, so 1 + i % 3 gives the products 1, 2, 3, 1, 2 and so on. Twenty
        // lines of 1 at 2.5 add up to 50, which has to equal the single payment below and the
        // valor_fiscal checked later.
        for (int i = 0; i < 20; ++i) v.linhas.emplace_back(1 + i % 3, QStringLiteral("1"), QStringLiteral("2.5"));
        v.pagamentos = {{1, QStringLiteral("50")}};
    });
    const QString erro = erroDe([&] { estacao->doEnviaNFCeNormal(600, false); });
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    const QVariantMap n = linha(QStringLiteral("venda = 600"));
    EXPECT_EQ(n.value("situacao").toString(), QStringLiteral("Autorizada"));
    EXPECT_EQ(n.value("cstat").toInt(), 100);
    EXPECT_FALSE(n.value("nprot").toString().isEmpty());
    const QString chave = n.value("chave_acesso").toString();
    const auto nota = sefaz->Nota(chave);
    ASSERT_TRUE(nota.has_value());
    EXPECT_EQ(nota->cStat, 100);
    EXPECT_EQ(nota->nProt, n.value("nprot").toString());
    const QString xml = n.value("xml").toString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<nfeProc"))) << xml.left(200).toStdString();
    EXPECT_TRUE(xml.contains(nota->nProt));
    // What is validated is the stored text as a whole against the procNFe schema. That covers the
    // envelope joining document and protocol, not just the part the station signed, so a badly
    // assembled nfeProc is caught even though the authority had accepted the document inside it.
    const QString erros = testes::ErrosDeSchema(ZOReLibXml::TextoDocumento(xml.toUtf8()), TSimuladorSefaz::PastaSchemasDoProjeto(),
                                        "procNFe_v4.00.xsd");
    EXPECT_TRUE(erros.isEmpty()) << erros.toStdString();
    grava(QStringLiteral("autorizada_20_itens.xml"), xml);
    // The sale itself must have been updated as well: the fiscal type, the value and the
    // document's number in cupom_sat. The number is taken from the row read above, so the two
    // tables are compared with each other and not with a constant.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM venda WHERE ven_001 = 600 AND tipofiscal = 'NFC-e' AND "
                                   "valor_fiscal = 50 AND cupom_sat = %1").arg(n.value("numero").toInt())),
              1);
    EXPECT_TRUE(passos.contains(QStringLiteral("Enviando NFC-e ...|HOMOLOGAÇÃO")));
    EXPECT_TRUE(passos.contains(QStringLiteral("Enviando dados da NFC-e...|HOMOLOGAÇÃO \r\n"))) << passos.join(QLatin1Char(';')).toStdString();
    EXPECT_GE(fechamentos, 1);
    EXPECT_FALSE(estacao->FNFCePendente);

    // The same sale again: its document is reused, nothing more is sent.
    const int envios = roteiro->Envios;
    // Not wrapped in erroDe, so an exception here fails the test. The send counter taken just
    // before shows that the second closing made no request, and the row count that it did not
    // create a second document.
    estacao->doEnviaNFCeNormal(600, false);
    EXPECT_EQ(roteiro->Envios, envios);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfce WHERE venda = 600")), 1);
    // ... and the component holds it, ready to print without loading it again.
    ASSERT_EQ(estacao->ZOReNFCe().NotasFiscais().Count(), 1);
    EXPECT_TRUE(estacao->ZOReNFCe().NotasFiscais().Items(0).XML().contains(nota->nProt)) << "the authorised document";

    // The checkout then prints the authorised document through the station's receipt hooks.
    SpoolerFalso spooler({QStringLiteral("Termica")}, QStringLiteral("Termica"));
    // Three settings have to agree before anything prints: the computer name CAIXA01 here and in
    // the impressoras row, the printer code 0 in both, and the name Termica in that row and in the
    // fake spooler.
    home->Write(QStringLiteral("Config.ini"), "[GERAL]\r\nNOME_COMPUTADOR=CAIXA01\r\n[IMPRESSAO]\r\nCAIXA=0\r\n");
    TServicosMenu::GravaString(QStringLiteral("COLUNAS"), QStringLiteral("48"));
    // Emptied first so that the row inserted next is the only printer the lookup can find.
    TestDatabase::Truncate({"impressoras"});
    TestDatabase::Exec(QStringLiteral("INSERT INTO impressoras (codigo, nome, impressora, computador) "
                                      "VALUES (0, 'CAIXA', 'Termica', 'CAIXA01')"));
    // Held in a named local so that what is returned lives until the test ends; ConfiguraImpressao
    // and ImprimeDocumento below run while it still exists.
    const auto impressao = InstalaImpressaoNFCe(*estacao);
    ASSERT_TRUE(estacao->ConfiguraImpressao(true));
    estacao->ImprimeDocumento(true);
    // The job has to be waited for before it is read: value(0) on an empty list gives a default
    // entry, and the two checks on the receipt would then fail with no hint that nothing was
    // printed.
    ASSERT_TRUE(spooler.EsperarTrabalhos(1));
    const QByteArray recibo = spooler.Trabalhos().value(0).dados;
    EXPECT_TRUE(recibo.contains(nota->nProt.toLatin1())) << "the authorisation protocol is on the receipt";
    EXPECT_TRUE(recibo.contains(estacao->ObjNFCe()->infNFeSupl.qrCode.toLatin1())) << "and the QR code of the document";
}

// Answers and failures of the send, each with what must remain.
TEST_F(Envio, DesfechosDasFalhasDeEnvio) {
    struct Caso {
        const char* nome;
        // Runs after the sale is stored and the station is online, but before the closing. It
        // prepares the failure in one of three places: the simulator, the scripted transmitter or
        // the error table.
        std::function<void(Envio&)> roteiro;
        const char* erro;      // start of the raised text; null: normal return
        const char* situacoes;  // the sale's rows, by id
        int autorizadas;       // at the simulator
        bool offline;          // the station switched to offline
    };
    // In the expected states an empty text means no row is left, one word means the same row was
    // kept, and "Pendente,Offline" means two rows: the first document, whose fate is unknown, and
    // the one issued in its place. The order is by id, so the pending row comes first.
    const std::vector<Caso> casos = {
        {"rejeição 464 (CSC)", [](Envio& t) { t.sefaz->DefinirCSC(1, QStringLiteral("OUTRO")); }, "Rejeição 464", "", 0, false},
        {"rejeição 297 (assinatura)",
         [](Envio& t) {
             // Changes the product name in the XML after it was signed. The text is still valid
             // for the schema, but its digest no longer matches the signature, which is what leads
             // to 297.
             t.roteiro->Adultera = [](const QString& x) {
                 return QString(x).replace(QStringLiteral("<xProd>PRODUTO 1</xProd>"), QStringLiteral("<xProd>PRODUTO 9</xProd>"));
             };
         },
         "Rejeição 297", "", 0, false},
        {"rejeição 225 (schema)",
         [](Envio& t) {
             // The value 7 is not one the schema lists for indPres. The edit spoils the signature
             // too, yet 225 is the answer expected, so the simulator has to judge the schema
             // before the signature.
             t.roteiro->Adultera = [](const QString& x) {
                 return QString(x).replace(QStringLiteral("<indPres>1</indPres>"), QStringLiteral("<indPres>7</indPres>"));
             };
         },
         "Rejeição 225", "", 0, false},
        {"dados do cartão", [](Envio& t) { t.sefaz->DenegarProximas(391); }, "Erro na forma de pagamento PIX !", "", 0, false},
        {"LOCAL", [](Envio& t) { t.roteiro->FalhasEnvio.push_back(QStringLiteral("Falha no Certificado Digital")); },
         "Falha no Certificado Digital", "", 0, false},
        // Nothing left the station: the same row goes offline with its number.
        {"OFFLINE", [](Envio& t) { t.roteiro->FalhasSemConexao.push_back(QStringLiteral("Could not resolve host: sefaz")); },
         nullptr, "Offline", 0, true},
        // It may have reached the authority: kept pending, another number issued offline.
        {"OFFLINE depois de sair",
         [](Envio& t) {
             // The failure scripted below contains this text apart from upper and lower case, so
             // the row is what maps it to OFFLINE. The conflict clause lets the insert pass if
             // such a row is already there, and the end of the loop removes it again.
             TestDatabase::Exec(QStringLiteral("INSERT INTO erro_envio_fiscal (texto_erro, nfe, nfce, tipo_tratamento, status) "
                                               "VALUES ('connection reset', 0, 1, 'OFFLINE', 1) ON CONFLICT DO NOTHING"));
             t.roteiro->FalhasEnvio.push_back(QStringLiteral("Recv failure: Connection reset by peer"));
         },
         nullptr, "Pendente,Offline", 0, true},
        // The re-send after a "not held" is refused: the first request may still be registered.
        {"recusa do reenvio",
         [](Envio& t) {
             // The two faults are used up in turn: the first send gets the 503, the query finds
             // nothing held, and the second send of the same document meets the refusal 999.
             t.sefaz->Falha(QStringLiteral("NFeAutorizacao4"), TFalhaSefaz::Erro503);
             t.sefaz->RecusarLote(QStringLiteral("NFeAutorizacao4"), 999);
         },
         nullptr, "Pendente,Offline", 0, true},
        {"time-out e a SEFAZ processou",
         [](Envio& t) { t.sefaz->Falha(QStringLiteral("NFeAutorizacao4"), TFalhaSefaz::AtrasoDepois, 1, 3000); }, nullptr,
         "Autorizada", 1, false},
        {"time-out e 217: reenviada",
         [](Envio& t) { t.sefaz->Falha(QStringLiteral("NFeAutorizacao4"), TFalhaSefaz::Erro503); }, nullptr, "Autorizada", 1,
         false},
        {"time-out e 105: pendente",
         [](Envio& t) {
             // The send ends in a time-out and the query answers 105, still being processed. That
             // is neither an authorisation nor a "not held", so the station may not send again or
             // reuse the number; it keeps the row and closes the sale on another one.
             t.roteiro->FalhasEnvio.push_back(QStringLiteral("Operation timed out after 1500 milliseconds"));
             t.roteiro->StatusConsulta.push_back(105);
         },
         nullptr, "Pendente,Offline", 0, true},
        {"queda depois de processar",
         [](Envio& t) { t.sefaz->Falha(QStringLiteral("NFeAutorizacao4"), TFalhaSefaz::QuedaDepois); }, nullptr, "Autorizada", 1,
         false},
        {"queda e consulta sem resposta",
         [](Envio& t) {
             // The only case where a pending row goes with an authorised document: the simulator
             // registers it and drops the connection, and the five failures armed for the query
             // keep the station from finding out. The expected count is therefore 1 although the
             // sale closed offline.
             t.sefaz->Falha(QStringLiteral("NFeAutorizacao4"), TFalhaSefaz::QuedaDepois);
             t.sefaz->Falha(QStringLiteral("NFeConsultaProtocolo4"), TFalhaSefaz::Erro503, 5);
         },
         nullptr, "Pendente,Offline", 1, true},
    };
    // Raised before use, so the first case gets sale 611. A sale of its own for each case keeps
    // the rows of earlier ones out of the states compared below.
    int venda = 610;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        online();
        ++venda;
        // Payment method 3 is used in the whole table because the card data case expects a message
        // naming PIX; the other cases don't depend on it.
        vendaBalcao(venda, [](VendaFechada& v) { v.pagamentos = {{3, QStringLiteral("50")}}; });
        // The simulator keeps its documents from one case to the next, so the expected figure is
        // the difference made by this closing. With two authorised before and three after, the
        // case counts 1.
        const int antes = autorizadasNoSimulador();
        c.roteiro(*this);
        const QString m = erroDe([&] { estacao->doEnviaNFCeNormal(venda, false); });
        // Only the start is compared, since the raised text goes on with details the table does
        // not fix. A null expectation is the stricter one: nothing at all may be raised.
        if (c.erro) EXPECT_TRUE(m.startsWith(QString::fromUtf8(c.erro))) << m.toStdString();
        else EXPECT_TRUE(m.isEmpty()) << m.toStdString();
        std::vector<QVariantMap> l;
        ASSERT_TRUE(estacao->doExecuteQueryConsulta(QStringLiteral("SELECT situacao FROM nfce WHERE venda = ? ORDER BY id"), venda, l));
        QStringList s;
        for (const QVariantMap& r : l) s << r.value("situacao").toString();
        EXPECT_EQ(s.join(QLatin1Char(',')), QString::fromUtf8(c.situacoes));
        EXPECT_EQ(autorizadasNoSimulador() - antes, c.autorizadas);
        EXPECT_EQ(estacao->Config.value(QStringLiteral("NFCE/TIPO_ENVIO")) == QLatin1String("1"), c.offline);
        // The flag must be on exactly when the sale's first row is pending. An offline closing
        // whose request never left, such as the unresolved host, leaves it off although the
        // station did switch to offline.
        EXPECT_EQ(estacao->FNFCePendente, QString::fromUtf8(c.situacoes).startsWith(QLatin1String("Pendente")));
        if (QString::fromUtf8(c.situacoes).startsWith(QLatin1String("Pendente"))) {
            // The pending row keeps its signed XML and names its offline replacement.
            ASSERT_TRUE(estacao->doExecuteQueryConsulta(
                QStringLiteral("SELECT xml, chave_substituta, chave_acesso, erros FROM nfce WHERE venda = ? ORDER BY id"), venda, l));
            EXPECT_TRUE(l[0].value("xml").toString().contains(QStringLiteral("<Signature")));
            EXPECT_EQ(l[0].value("chave_substituta").toString(), l[1].value("chave_acesso").toString());
            EXPECT_FALSE(l[0].value("erros").toString().isEmpty());
        }
        if (QString::fromUtf8(c.situacoes).startsWith(QLatin1String("Autorizada")))
            EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM venda WHERE ven_001 = %1 AND tipofiscal = 'NFC-e'").arg(venda)), 1);
        // A refused closing must leave no trace: the row is gone and the sale is not marked as
        // NFC-e, so it can be closed again after the cause is corrected.
        if (QString::fromUtf8(c.situacoes).isEmpty())
            EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM venda WHERE ven_001 = %1 AND tipofiscal = 'NFC-e'").arg(venda)), 0);
        // Puts back what a case may have changed. Without this the CSC of the first case would
        // have the later sends refused with 464, and a scripted failure that was not used up would
        // strike the next sale.
        sefaz->DefinirCSC(1, QStringLiteral("CSCTESTE123"));
        roteiro->FalhasEnvio.clear();
        roteiro->FalhasSemConexao.clear();
        roteiro->StatusConsulta.clear();
        TestDatabase::Exec(QStringLiteral("DELETE FROM erro_envio_fiscal WHERE texto_erro = 'connection reset'"));
    }
}

// The refusal 391 has two effects here: the closing raises the payment error, and the station
// rewrites the payment method's nfi_codigo from 13 to 16. The change has to outlive the failed
// closing, while the document row must not.
TEST_F(Envio, DadosDoCartaoTrocamOPixPeloPixEstatico) {
    vendaBalcao(640, [](VendaFechada& v) { v.pagamentos = {{3, QStringLiteral("50")}}; });
    TestDatabase::Exec(QStringLiteral("UPDATE formapgto SET nfi_codigo = 13 WHERE for_001 = 3"));
    TestDatabase::Exec(QStringLiteral("INSERT INTO caixa (id_caixa, id_empresa) VALUES (1, 1)"));
    // Ties sale 640 to payment method 3 with the same 50 the sale was paid with, so the cash
    // record and the sale name the same method when the refusal is handled.
    TestDatabase::Exec(QStringLiteral("INSERT INTO caixaitem (id_empresa, id_caixa, item, tipo_movimento, valor, id_venda, id_formapgto) VALUES (1, 1, 1, 'E', 50, 640, 3)"));
    sefaz->DenegarProximas(391);
    EXPECT_TRUE(erroDe([&] { estacao->doEnviaNFCeNormal(640, false); }).startsWith(QStringLiteral("Erro na forma de pagamento PIX")));
    EXPECT_EQ(conta(QStringLiteral("SELECT nfi_codigo FROM formapgto WHERE for_001 = 3")), 16);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfce WHERE venda = 640")), 0);
}

// Plays a station that stops between sending and handling the answer. The steps of the closing are
// called one by one instead of through doEnviaNFCeNormal, because that would go on to store the
// protocol and leave nothing to settle.
TEST_F(Envio, DocumentoQueSaiuSobreviveAoRollbackEERegularizadoNoInicio) {
    vendaBalcao(650);
    // The checkout's closing transaction: the station stops right after the request left.
    {
        TTransacao t(MainDatabase());
        estacao->doVendaToNFCe(650, 0);
        const int id = estacao->doConsultaUltimoIdNFCe(650);
        estacao->doMontaXML(650);
        NotaFiscal& n = estacao->ZOReNFCe().NotasFiscais().Items(0);
        // Key and signed XML are recorded before the request goes out. After that point they are
        // the only way to ask the authority about the document, so sending first could leave a
        // registered document nobody can look up.
        estacao->doGravarChaveEXML(id, estacao->ToChaveAcessoComponente(), n.XMLAssinado());
        // The transmitter is called directly and its answer dropped: the simulator now holds an
        // authorised document while the station's row knows nothing of it. The rollback that
        // follows must not take the row away, so its record cannot depend on this transaction.
        TTransmissorNFCeWS().Enviar(estacao->ZOReNFCe(), 1, true);
        t.Rollback();
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT situacao FROM nfce WHERE venda = 650")).toString(), QStringLiteral("EM ABERTO"));
    // The checkout's clean-up after its failure keeps it.
    TEmissorNFCeEstacao(*estacao).doExcluiNFCe(650);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfce WHERE venda = 650")), 1);
    // The next start: a fresh station settles it, once no station can still be sending it.
    EstacaoComInternet outra;
    // Too early to act: the row was issued moments ago, and the default waiting time of this pass
    // still covers it, so it stays EM ABERTO. Backdating it by 11 minutes puts it past that time,
    // and the second pass then asks the authority.
    outra.doRegularizaNFCeEmEnvio();
    EXPECT_EQ(valor(QStringLiteral("SELECT situacao FROM nfce WHERE venda = 650")).toString(), QStringLiteral("EM ABERTO"));
    TestDatabase::Exec(QStringLiteral("UPDATE nfce SET dthr_emissao = dthr_emissao - interval '11 minutes' WHERE venda = 650"));
    outra.Config = estacao->Config;
    outra.Empresa = estacao->Empresa;
    outra.doRegularizaNFCeEmEnvio();
    EXPECT_EQ(valor(QStringLiteral("SELECT situacao FROM nfce WHERE venda = 650")).toString(), QStringLiteral("Autorizada"));
    EXPECT_EQ(autorizadasNoSimulador(), 1);
    // Closing the sale again issues nothing new and gives the sale that document.
    const int envios = roteiro->Envios;
    // The row is already authorised, so this closing only has to attach it to the sale. Both the
    // send counter and the simulator's total stay where they were, while the sale now gets its
    // fiscal type.
    estacao->doEnviaNFCeNormal(650, false);
    EXPECT_EQ(roteiro->Envios, envios);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM venda WHERE ven_001 = 650 AND tipofiscal = 'NFC-e'")), 1);
    EXPECT_EQ(autorizadasNoSimulador(), 1);
}

// Each case issues a document offline, brings the station back online, arms a fault or none, and
// then asks for the authorisation. The same row must go from Offline to Autorizada, or stay
// Offline with the reason kept in erros.
TEST_F(Envio, OfflineEAutorizacaoPosterior) {
    struct Caso {
        const char* nome;
        int versaoQR;
        std::function<void(Envio&)> roteiro;
        const char* erro;
        const char* situacao;
        int cstat;
    };
    const std::vector<Caso> casos = {
        {"QR versão 2", 2, {}, nullptr, "Autorizada", 100},
        {"QR versão 3", 3, {}, nullptr, "Autorizada", 100},
        {"fora do prazo: 150", 2,
         [](Envio& t) {
             // A deadline of 1 hour with the authority's clock moved by 7200 seconds makes the
             // document 2 hours old on arrival. It is accepted all the same, but with 150 in place
             // of 100, and the station has to treat both as authorised.
             t.sefaz->DefinirPrazoHoras(1);
             t.sefaz->DefinirDesvioRelogio(2 * 3600);
         },
         nullptr, "Autorizada", 150},
        {"LOCAL",
         2, [](Envio& t) { t.roteiro->FalhasEnvio.push_back(QStringLiteral("Erro no certificado digital")); },
         "[NFC-e Offline] Possíveis problemas:", "Offline", 0},
        {"time-out e a SEFAZ já a tem",
         2, [](Envio& t) { t.sefaz->Falha(QStringLiteral("NFeAutorizacao4"), TFalhaSefaz::AtrasoDepois, 1, 3000); }, nullptr,
         "Autorizada", 100},
        {"sem resposta",
         2,
         [](Envio& t) {
             // Both the send and the query that follows get a 503, so the station learns nothing.
             // The document stays Offline with cstat -1, unlike the certificate failure above,
             // which leaves 0.
             t.sefaz->Falha(QStringLiteral("NFeAutorizacao4"), TFalhaSefaz::Erro503);
             t.sefaz->Falha(QStringLiteral("NFeConsultaProtocolo4"), TFalhaSefaz::Erro503);
         },
         "[NFC-e Offline] Não foi possível Autorizar a NFC-e !", "Offline", -1},
    };
    int venda = 660;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++venda;
        // Needed on every turn, because the previous case ended online. The call must come before
        // doVendaToNFCe, whose second argument 1 goes with offline issuing; the online closings in
        // these tests pass 0.
        offline();
        estacao->Config[QStringLiteral("NFCE/VERSAO_QRCODE")] = QString::number(c.versaoQR);
        vendaBalcao(venda);
        estacao->doVendaToNFCe(venda, 1);
        // The 0 says that this document replaces no other. The substitution test passes the id of
        // the replaced row here instead.
        estacao->doEnviarNFCeOffLine(venda, 0);
        const QVariantMap o = linha(QStringLiteral("venda = %1").arg(venda));
        ASSERT_EQ(o.value("situacao").toString(), QStringLiteral("Offline"));
        grava(QStringLiteral("offline_qr%1.xml").arg(c.versaoQR), o.value("xml").toString());
        online();
        // Deadline and clock go back to normal before the case arms its own fault. The late case
        // changes both and the end of the loop does not restore them, so the cases after it would
        // otherwise be answered as late too.
        sefaz->DefinirPrazoHoras(24);
        sefaz->DefinirDesvioRelogio(0);
        if (c.roteiro) c.roteiro(*this);
        const QString m = erroDe([&] { estacao->doAutorizarNFCePosOffline(o.value("chave_acesso").toString(), venda); });
        if (c.erro) EXPECT_TRUE(m.startsWith(QString::fromUtf8(c.erro))) << m.toStdString();
        else EXPECT_TRUE(m.isEmpty()) << m.toStdString();
        const QVariantMap n = linha(QStringLiteral("venda = %1").arg(venda));
        EXPECT_EQ(n.value("situacao").toString(), QString::fromUtf8(c.situacao));
        EXPECT_EQ(n.value("cstat").toInt(), c.cstat);
        if (c.erro) EXPECT_FALSE(n.value("erros").toString().isEmpty());
        // Separates the cases the authority answered (100 and 150) from those marked 0 and -1.
        // Only the former may hold the nfeProc envelope, as it needs a protocol.
        if (c.cstat >= 100) {
            EXPECT_TRUE(n.value("xml").toString().contains(QStringLiteral("<nfeProc")));
            grava(QStringLiteral("offline_autorizada_%1.xml").arg(venda), n.value("xml").toString());
        }
        roteiro->FalhasEnvio.clear();
    }
}

// The authority registered the cancellation but the database refused its record: the answer
// is kept and the next query or cancellation of that key records it, never sending it again.
TEST_F(Envio, CancelamentoRegistradoNaSefazEGravadoDepois) {
    const QString just = QStringLiteral("Cliente desistiu da compra no caixa");
    struct Caso {
        const char* nome;
        int venda;
        bool consulta;  // the next step: a query of the key, or the cancellation again
    };
    for (const Caso& c : {Caso{"pela consulta", 690, true}, Caso{"pelo novo cancelamento", 691, false}}) {
        SCOPED_TRACE(c.nome);
        vendaBalcao(c.venda);
        estacao->doEnviaNFCeNormal(c.venda, false);
        const QVariantMap a = linha(QStringLiteral("venda = %1").arg(c.venda));
        const QString chave = a.value("chave_acesso").toString();
        // Makes the insert of the event fail while everything before it works: the request goes
        // out, the authority registers it, and only then does the database refuse. The raised
        // text, "disco cheio", is what the error below has to carry.
        TestDatabase::Exec(QStringLiteral(
            "CREATE FUNCTION recusa_evento() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN RAISE EXCEPTION 'disco cheio'; END$$; "
            "CREATE TRIGGER recusa BEFORE INSERT ON nfce_evento FOR EACH ROW EXECUTE FUNCTION recusa_evento()"));
        const QString m = erroDe([&] { estacao->doCancelaNFCe(chave, just, a.value("id").toInt()); });
        EXPECT_TRUE(m.contains(QStringLiteral("disco cheio"))) << m.toStdString();
        // Must go before the next step, which has to store the event, and before the second case,
        // which creates a function and a trigger of the same names.
        TestDatabase::Exec(QStringLiteral("DROP TRIGGER recusa ON nfce_evento; DROP FUNCTION recusa_evento()"));
        EXPECT_EQ(linha(QStringLiteral("venda = %1").arg(c.venda)).value("situacao").toString(), QStringLiteral("Autorizada"))
            << "state and event are one transaction";
        ASSERT_EQ(sefaz->Nota(chave)->ProcEventos.size(), 1);

        if (c.consulta) {
            // Although it reads like a plain question, this query also records the cancellation
            // that was left over. The result is not looked at; the row and the event checked below
            // are what count.
            estacao->IsNFCeAutorizadaPorChave(chave);
        } else {
            estacao->doCancelaNFCe(chave, just, a.value("id").toInt());
        }
        EXPECT_EQ(linha(QStringLiteral("venda = %1").arg(c.venda)).value("situacao").toString(), QStringLiteral("Cancelada"));
        // Protocol, XML and justification must all be there even though nothing was sent again.
        // They can only come from the first answer, so this shows that it was kept whole and not
        // just its status.
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfce_evento WHERE id_nfce = %1 AND tipo = 'CANC' AND cstat = 135 "
                                       "AND protocolo <> '' AND observacao = '%2' AND xml <> ''")
                            .arg(a.value("id").toInt())
                            .arg(just)),
                  1);
        EXPECT_EQ(sefaz->Nota(chave)->ProcEventos.size(), 1) << "sent once";
        // Recorded once: a later query finds nothing more to record.
        estacao->IsNFCeAutorizadaPorChave(chave);
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfce_evento WHERE id_nfce = %1").arg(a.value("id").toInt())), 1);
    }
}

// The steps share one station and one simulator, so their order matters: the number authorised for
// sale 680 is used again at the end as one that can no longer be voided, and the event counts
// build on what came before.
TEST_F(Envio, CancelamentoSubstituicaoEInutilizacao) {
    vendaBalcao(680);
    estacao->doEnviaNFCeNormal(680, false);
    const QVariantMap a = linha(QStringLiteral("venda = 680"));
    ASSERT_EQ(a.value("situacao").toString(), QStringLiteral("Autorizada"));
    const QString just = QStringLiteral("Cliente desistiu da compra no caixa");

    estacao->doCancelaNFCe(a.value("chave_acesso").toString(), just, a.value("id").toInt());
    QVariantMap c = linha(QStringLiteral("venda = 680"));
    EXPECT_EQ(c.value("situacao").toString(), QStringLiteral("Cancelada"));
    EXPECT_FALSE(c.value("online").toBool());
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfce_evento WHERE id_nfce = %1 AND tipo = 'CANC' AND sequencia = 1 "
                                   "AND cstat = 135 AND observacao = '%2'").arg(a.value("id").toInt()).arg(just)),
              1);
    // A second cancellation is refused and records nothing.
    const QString m = erroDe([&] { estacao->doCancelaNFCe(a.value("chave_acesso").toString(), just, a.value("id").toInt()); });
    EXPECT_TRUE(m.startsWith(QStringLiteral("Ocorreu o seguinte erro ao cancelar NFC-e:\r\n<b>Código: <b>"))) << m.toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfce_evento")), 1);

    // Out of time: 155 is a registered cancellation too.
    vendaBalcao(681);
    estacao->doEnviaNFCeNormal(681, false);
    const QVariantMap b = linha(QStringLiteral("venda = 681"));
    // With a limit of 1 hour and a clock 2 hours off, the cancellation arrives late and is
    // answered 155 where the one before got 135. The row must become Cancelada for either. Both
    // settings are restored right after, so the next documents are judged normally.
    sefaz->DefinirPrazoHoras(1);
    sefaz->DefinirDesvioRelogio(2 * 3600);
    estacao->doCancelaNFCe(b.value("chave_acesso").toString(), just, b.value("id").toInt());
    EXPECT_EQ(linha(QStringLiteral("venda = 681")).value("situacao").toString(), QStringLiteral("Cancelada"));
    EXPECT_EQ(conta(QStringLiteral("SELECT cstat FROM nfce_evento WHERE id_nfce = %1").arg(b.value("id").toInt())), 155);
    sefaz->DefinirPrazoHoras(24);
    sefaz->DefinirDesvioRelogio(0);

    // By substitution, naming an offline document issued in its place.
    vendaBalcao(682);
    estacao->doEnviaNFCeNormal(682, false);
    const QVariantMap p = linha(QStringLiteral("venda = 682"));
    offline();
    vendaBalcao(683);
    estacao->doVendaToNFCe(683, 1);
    // Passing the id of sale 682's row links the two documents: the new key is written there as
    // chave_substituta. That is why the row is read again by id further down; p was read before
    // the link existed.
    estacao->doEnviarNFCeOffLine(683, p.value("id").toInt());
    online();
    const QVariantMap s = linha(QStringLiteral("venda = 683"));
    // The replacement is authorised before the cancellation that names it, since the event refers
    // to its key and the authority should know that document by then.
    estacao->doAutorizarNFCePosOffline(s.value("chave_acesso").toString(), 683);
    // The substitute key is taken from the database and not from s. The check on chNFeRef then
    // compares it with the key of sale 683, so a wrong link stored earlier would show up in the
    // event itself.
    estacao->doCancelaNFCeSubstiticao(p.value("chave_acesso").toString(), linha(QStringLiteral("id = %1").arg(p.value("id").toInt())).value("chave_substituta").toString(),
                                      just, p.value("id").toInt());
    EXPECT_EQ(linha(QStringLiteral("venda = 682")).value("situacao").toString(), QStringLiteral("Cancelada"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfce_evento WHERE id_nfce = %1 AND tipo = 'CANC_SUBST'").arg(p.value("id").toInt())), 1);
    const auto cancelada = sefaz->Nota(p.value("chave_acesso").toString());
    ASSERT_TRUE(cancelada.has_value());
    ASSERT_FALSE(cancelada->ProcEventos.isEmpty());
    EXPECT_TRUE(cancelada->ProcEventos.last().contains(QStringLiteral("<tpEvento>110112</tpEvento>")));
    EXPECT_TRUE(cancelada->ProcEventos.last().contains(QStringLiteral("<chNFeRef>") + s.value("chave_acesso").toString()));

    // Voiding: one number, the same range again (563), a number already used (241).
    const QString justInut = QStringLiteral("Numero pulado por falha do sistema");
    const int ano = QDate::currentDate().year();
    estacao->doEnviaInutilizacao(justInut, ano, 1, 900, 900);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfce_inutilizacao WHERE num_inicial = 900 AND num_final = 900 AND "
                                   "protocolo <> ''")),
              1);
    // 900 was voided just above and the other number belongs to sale 680, so the two refusals
    // differ: 563 for the repeated range, 241 for the number in use. Neither may add a row, which
    // the count of 1 after the loop confirms.
    for (const auto& [ini, codigo] : {std::pair{900, 563}, std::pair{a.value("numero").toInt(), 241}}) {
        const QString e = erroDe([&] { estacao->doEnviaInutilizacao(justInut, ano, 1, ini, ini); });
        EXPECT_TRUE(e.startsWith(QStringLiteral("[ERRO AO ENVIAR INUTILIZAÇÃO]: \r\nOcorreram erros ao tentar inutilizar os "
                                                "números:\r\nCódigo: %1").arg(codigo)))
            << e.toStdString();
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfce_inutilizacao")), 1);
}

// A justification typed with blanks around it and line breaks reaches the authority as the
// event and voiding schemas take it (blanks single, none at the ends, no line breaks), and is
// measured so: fifteen blanks are refused before anything is sent.
TEST_F(Envio, JustificativaComBrancosChegaComoOSchemaAceita) {
    vendaBalcao(685);
    estacao->doEnviaNFCeNormal(685, false);
    const QVariantMap a = linha(QStringLiteral("venda = 685"));
    const QString chave = a.value("chave_acesso").toString();
    const int id = a.value("id").toInt();
    ASSERT_EQ(a.value("situacao").toString(), QStringLiteral("Autorizada"));
    // Measured as typed, both would reach fifteen characters: the second has 19. With its blanks
    // reduced it becomes "Cliente saiu", 12 characters, and the first becomes empty, so the limit
    // must be applied after the reduction.
    for (const QString& curta : {QString(15, QLatin1Char(' ')), QStringLiteral("  Cliente\r\n   saiu ")}) {
        const QString m = erroDe([&] { estacao->doCancelaNFCe(chave, curta, id); });
        EXPECT_TRUE(m.contains(QStringLiteral("É necessário uma justificativa com mais 15 caracteres !"))) << m.toStdString();
    }
    EXPECT_TRUE(sefaz->Nota(chave)->ProcEventos.isEmpty()) << "nothing sent";
    EXPECT_EQ(linha(QStringLiteral("venda = 685")).value("situacao").toString(), QStringLiteral("Autorizada"));

    // Reduces to "Cliente desistiu da compra", 26 characters, which passes the limit. The same
    // reduced text is expected in the event row and in the xJust the authority received, so the
    // two cannot drift apart.
    estacao->doCancelaNFCe(chave, QStringLiteral("  Cliente desistiu\r\n   da compra  "), id);
    EXPECT_EQ(linha(QStringLiteral("venda = 685")).value("situacao").toString(), QStringLiteral("Cancelada"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfce_evento WHERE id_nfce = %1 AND cstat = 135 AND "
                                   "observacao = 'Cliente desistiu da compra'").arg(id)),
              1);
    ASSERT_EQ(sefaz->Nota(chave)->ProcEventos.size(), 1);
    EXPECT_TRUE(sefaz->Nota(chave)->ProcEventos.last().contains(QStringLiteral("<xJust>Cliente desistiu da compra</xJust>")));

    const int ano = QDate::currentDate().year();
    const QString e = erroDe([&] { estacao->doEnviaInutilizacao(QString(15, QLatin1Char(' ')), ano, 1, 950, 950); });
    EXPECT_TRUE(e.contains(QStringLiteral("Justificativa"))) << e.toStdString();
    estacao->doEnviaInutilizacao(QStringLiteral("\tNumero pulado\r\n  por falha do sistema "), ano, 1, 951, 951);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfce_inutilizacao WHERE num_inicial = 951 AND protocolo <> '' AND "
                                   "justificativa = 'Numero pulado por falha do sistema'")),
              1);
    // One row in total: the accepted 951. The refused attempt on 950 left none behind.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfce_inutilizacao")), 1);
}

// 656, 108 and 109 answered to the send, which the maker's table maps OFFLINE: the sale closes
// offline on the number the refused request carried, and its document is authorised once the
// authority works again. Without the table's row the same answer refuses the closing.
TEST_F(Envio, RecusasMapeadasComoOfflineFechamOfflineEAutorizamDepois) {
    // Two rows of the table serve the three codes tried below, since what is matched is the text
    // of the refusal and not its number.
    mapeia(QStringLiteral("consumo indevido"), QStringLiteral("OFFLINE"));
    mapeia(QStringLiteral("serviço paralisado"), QStringLiteral("OFFLINE"));
    int venda = 900;
    for (const int cStat : {656, 108, 109}) {
        SCOPED_TRACE(cStat);
        online();
        ++venda;
        vendaBalcao(venda);
        // Works out beforehand the number the closing will take: the highest of the series plus
        // one, or 0 + 1 = 1 while the table is empty. The offline document must carry this very
        // number, so the refusal neither skips one nor takes a second.
        const int numero = conta(QStringLiteral("SELECT COALESCE(MAX(numero), 0) + 1 FROM nfce WHERE ambiente = 1 AND serie = 1"));
        sefaz->RecusarLote(QStringLiteral("NFeAutorizacao4"), cStat);
        const QString m = erroDe([&] { estacao->doEnviaNFCeNormal(venda, false); });
        EXPECT_TRUE(m.isEmpty()) << m.toStdString();
        EXPECT_EQ(situacoes(venda), QStringLiteral("Offline"));
        const QVariantMap o = linha(QStringLiteral("venda = %1").arg(venda));
        const QString chave = o.value("chave_acesso").toString();
        EXPECT_EQ(o.value("numero").toInt(), numero);
        // The access key starts with state (2), year and month (4), CNPJ (14), model (2), series
        // (3) and number (9). These make 34 digits, so position 34 counted from zero is the issue
        // type.
        EXPECT_EQ(chave.mid(34, 1), QStringLiteral("9")) << "offline contingency in the key";
        EXPECT_EQ(estacao->Config.value(QStringLiteral("NFCE/TIPO_ENVIO")), QStringLiteral("1"));
        EXPECT_FALSE(estacao->FNFCePendente);
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM venda WHERE ven_001 = %1 AND tipofiscal = 'NFC-e' AND "
                                       "cupom_sat = %2").arg(venda).arg(numero)),
                  1);
        EXPECT_FALSE(sefaz->Nota(chave).has_value());
        online();
        const QString e = erroDe([&] { estacao->doAutorizarNFCePosOffline(chave, venda); });
        EXPECT_TRUE(e.isEmpty()) << e.toStdString();
        EXPECT_EQ(situacoes(venda), QStringLiteral("Autorizada"));
        ASSERT_TRUE(sefaz->Nota(chave).has_value());
        EXPECT_EQ(sefaz->Nota(chave)->cStat, 100);
    }
    // Removes the two mappings added above and leaves the host name row alone. The same 656 is
    // then tried with no row to match: it must raise the refusal, keep no document and leave the
    // station online.
    TestDatabase::Exec(QStringLiteral("DELETE FROM erro_envio_fiscal WHERE tipo_tratamento = 'OFFLINE' AND texto_erro <> "
                                      "'could not resolve host'"));
    online();
    vendaBalcao(++venda);
    sefaz->RecusarLote(QStringLiteral("NFeAutorizacao4"), 656);
    const QString m = erroDe([&] { estacao->doEnviaNFCeNormal(venda, false); });
    EXPECT_TRUE(m.startsWith(QStringLiteral("Rejeição 656"))) << m.toStdString();
    EXPECT_EQ(situacoes(venda), QString());
    EXPECT_EQ(estacao->Config.value(QStringLiteral("NFCE/TIPO_ENVIO")), QStringLiteral("0"));
}

// An answered refusal is looked up in the error table first; each kind of row decides.
TEST_F(Envio, CadaTipoDaTabelaParaUmaRecusaRespondida) {
    struct Caso {
        const char* tipo;  // null: no row for the text
        const char* situacoes;
        const char* erro;  // start of the raised text; null: normal return
        int autorizadas;
        bool offline;
    };
    const Caso casos[] = {
        {"LOCAL", "", "Rejeição 999", 0, false},
        {"OFFLINE", "Offline", nullptr, 0, true},
        // The query says not held: the same document once more, authorised.
        {"TIMEOUT", "Autorizada", nullptr, 1, false},
        // The authority may hold the number under this key or another: settled later.
        {"DUPLICIDADE", "Pendente,Offline", nullptr, 0, true},
        {nullptr, "", "Rejeição 999", 0, false},
    };
    int venda = 910;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo ? c.tipo : "sem linha");
        // Clears the mapping of the case before, so that a single row decides, or none at all in
        // the last case. Left in place, an earlier row would answer for the case without one.
        TestDatabase::Exec(QStringLiteral("DELETE FROM erro_envio_fiscal WHERE texto_erro = 'código 999'"));
        if (c.tipo) mapeia(QStringLiteral("código 999"), QString::fromLatin1(c.tipo));
        online();
        vendaBalcao(++venda);
        const int antes = autorizadasNoSimulador();
        // One refusal is armed, the same for all the cases, so only the table row makes the
        // outcomes differ. It is spent by the first send, which is why the second send of the
        // TIMEOUT case can be authorised.
        sefaz->RecusarLote(QStringLiteral("NFeAutorizacao4"), 999);
        const QString m = erroDe([&] { estacao->doEnviaNFCeNormal(venda, false); });
        if (c.erro) EXPECT_TRUE(m.startsWith(QString::fromUtf8(c.erro))) << m.toStdString();
        else EXPECT_TRUE(m.isEmpty()) << m.toStdString();
        EXPECT_EQ(situacoes(venda), QString::fromUtf8(c.situacoes));
        EXPECT_EQ(autorizadasNoSimulador() - antes, c.autorizadas);
        EXPECT_EQ(estacao->Config.value(QStringLiteral("NFCE/TIPO_ENVIO")) == QLatin1String("1"), c.offline);
    }
}

// The authority holds the key authorised for another document (the row was rebuilt after it
// left): its protocol is not this document's authorisation.
TEST_F(Envio, ProtocoloDeOutroDigestNaoAutorizaODocumento) {
    vendaBalcao(920);
    estacao->doEnviaNFCeNormal(920, false);
    const QVariantMap a = linha(QStringLiteral("venda = 920"));
    ASSERT_EQ(a.value("situacao").toString(), QStringLiteral("Autorizada"));
    const int id = a.value("id").toInt();
    const QString chave = a.value("chave_acesso").toString();
    // Builds a document with the same key and other contents: the item's description changes, and
    // the row is put back to a state without protocol. The key does not depend on the items, so
    // doMontaXML gives the same one with a new digest.
    TestDatabase::Exec(QStringLiteral("UPDATE nfce_item SET descricao = 'PRODUTO ALTERADO' WHERE id_nfce = %1").arg(id));
    TestDatabase::Exec(QStringLiteral("UPDATE nfce SET situacao = 'EM ABERTO', nprot = NULL, cstat = 0 WHERE id = %1").arg(id));
    estacao->doMontaXML(920);
    ASSERT_EQ(estacao->ToChaveAcessoComponente(), chave);
    const QString alterado = estacao->ZOReNFCe().NotasFiscais().Items(0).XMLAssinado();
    estacao->doGravarChaveEXML(id, chave, alterado);

    // The authority does answer 100 for this key, so the status alone would say authorised. The
    // comparison of digests turns that into false: the one in the answer belongs to the text first
    // sent, not to the one stored now.
    EXPECT_FALSE(estacao->IsNFCeAutorizadaPorChave(chave));
    EXPECT_EQ(estacao->UltimaConsulta().cStat, 100);
    EXPECT_FALSE(estacao->UltimaConsulta().DigestConfere);
    EXPECT_EQ(estacao->UltimaConsulta().Digest, sefaz->Nota(chave)->digVal);
    // Closed again: kept pending as it is, the sale closes on another number offline.
    estacao->doEnviaNFCeNormal(920, false);
    EXPECT_EQ(situacoes(920), QStringLiteral("Pendente,Offline"));
    const QVariantMap p = linha(QStringLiteral("id = %1").arg(id));
    EXPECT_TRUE(p.value("nprot").toString().isEmpty());
    EXPECT_TRUE(p.value("xml").toString().contains(QStringLiteral("PRODUTO ALTERADO")));
    // Still the single document of the first closing. The altered one was not sent, and the
    // offline one waits for its authorisation.
    EXPECT_EQ(sefaz->Notas().size(), 1);
}

// With "IdentarXML" on, the stored document is the text that was signed: it verifies, issued
// online and issued offline then authorised.
TEST_F(Envio, DocumentoIdentadoGuardadoComoAssinado) {
    // Line breaks and indentation between elements are part of what an XML signature covers.
    // Indenting after signing, or storing a reformatted copy, would change the digest, so the
    // stored text has to be the signed one character by character.
    estacao->ZOReNFCe().Configuracoes().Geral().SetIdentarXML(true);
    struct Caso {
        const char* nome;
        int venda;
        bool offline;
    };
    for (const Caso& c : {Caso{"online", 925, false}, Caso{"offline e autorizada depois", 926, true}}) {
        SCOPED_TRACE(c.nome);
        vendaBalcao(c.venda);
        if (c.offline) {
            offline();
            estacao->doVendaToNFCe(c.venda, 1);
            estacao->doEnviarNFCeOffLine(c.venda, 0);
            online();
            estacao->doAutorizarNFCePosOffline(linha(QStringLiteral("venda = %1").arg(c.venda)).value("chave_acesso").toString(),
                                               c.venda);
        } else {
            estacao->doEnviaNFCeNormal(c.venda, false);
        }
        const QVariantMap n = linha(QStringLiteral("venda = %1").arg(c.venda));
        ASSERT_EQ(n.value("situacao").toString(), QStringLiteral("Autorizada"));
        const QString arquivo = QStringLiteral(ZUNFO_BINARY_DIR "/test-output/nfce/identada_%1.xml").arg(c.venda);
        grava(QStringLiteral("identada_%1.xml").arg(c.venda), n.value("xml").toString());
        // The signature points to its target by an Id attribute, and xmlsec has to be told which
        // element carries it. The second argument names it by namespace and local name, infNFe. A
        // return code of 0 means the signature verified.
        const ResultadoXmlsec r = VerificarComXmlsec(arquivo, QLatin1String(TSimuladorSefaz::kNamespace) + QStringLiteral(":infNFe"));
        EXPECT_EQ(r.rc, 0) << r.saida.toStdString();
    }
}

// The request runs off the window's thread: its timers keep firing while the authority takes
// its time, and the progress texts reach the window on its own thread.
TEST_F(Envio, EnvioNaoPrendeATela) {
    vendaBalcao(930);
    sefaz->Falha(QStringLiteral("NFeAutorizacao4"), TFalhaSefaz::AtrasoDepois, 1, 800);
    QThread* tela = QThread::currentThread();
    bool foraDaTela = false;
    // Takes the place of the handler in use and still fills passos, which is checked at the end.
    // It also compares threads on each message, so one text delivered from the sending thread is
    // enough to fail the test.
    estacao->OnMensagemStatus = [&](const QString& m) {
        passos << m + QLatin1Char('|') + estacao->AmbienteStatus;
        if (QThread::currentThread() != tela) foraDaTela = true;
    };
    int batidas = 0;
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, [&] { ++batidas; });
    // A QTimer fires only while its thread processes events. Ticks counted during the blocking
    // call below therefore prove that the send keeps the event loop going.
    relogio.start(20);
    QElapsedTimer decorrido;
    decorrido.start();
    estacao->doEnviaNFCeNormal(930, false);
    relogio.stop();
    EXPECT_GE(decorrido.elapsed(), 800);
    // The 800 ms of delay leave room for about 40 ticks of 20 ms. Asking for 10 tells a live
    // window from a frozen one and still tolerates a busy machine.
    EXPECT_GE(batidas, 10);
    EXPECT_FALSE(foraDaTela);
    EXPECT_TRUE(passos.contains(QStringLiteral("Enviando dados da NFC-e...|HOMOLOGAÇÃO \r\n"))) << passos.join(';').toStdString();
    EXPECT_EQ(situacoes(930), QStringLiteral("Autorizada"));
}

// The wait before the query after a time-out is the injectable clock's.
TEST_F(Envio, EsperaAntesDaConsultaPeloRelogio) {
    estacao->Config[QStringLiteral("NFCE/AGUARDA_CONSULTA")] = QStringLiteral("3000");
    vendaBalcao(931);
    sefaz->Falha(QStringLiteral("NFeAutorizacao4"), TFalhaSefaz::Erro503);
    // Created after the failure is armed and before the send, so the wait is recorded by the clock
    // instead of being spent. The configured 3000 must then appear among the recorded sleeps.
    FakeClock relogio(QDateTime::currentDateTime());
    estacao->doEnviaNFCeNormal(931, false);
    EXPECT_TRUE(relogio.Sleeps().contains(3000));
    EXPECT_EQ(situacoes(931), QStringLiteral("Autorizada"));
}

// A sale closed again after its document was recorded as sent: "not held" settles nothing
// while the authority may still register the request; once that window has passed the number
// is voided and only then does the sale get another document.
TEST_F(Envio, ReemissaoSoResolvePelaConsultaEPelaJanela) {
    struct Caso {
        const char* nome;
        int venda;
        // Age given to the record of the sending. 0 falls inside the authority's window; the
        // constant plus 60 lies one minute beyond it, where "not held" can be taken as final.
        int haSegundos;
        const char* situacoes;
        bool inutilizada;
    };
    const Caso casos[] = {
        {"logo depois", 940, 0, "Pendente,Offline", false},
        {"depois da janela", 941, kJanelaSefazSegundos + 60, "Inutilizada,Autorizada", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        online();
        vendaBalcao(c.venda);
        const int id = registradaComoEnviada(c.venda, c.haSegundos);
        const QVariantMap antes = linha(QStringLiteral("id = %1").arg(id));
        estacao->doEnviaNFCeNormal(c.venda, false);
        EXPECT_EQ(situacoes(c.venda), QString::fromUtf8(c.situacoes));
        const QVariantMap depois = linha(QStringLiteral("id = %1").arg(id));
        // Whatever was decided, the first document keeps its number, key and XML. They identify
        // what may have reached the authority, so the new document must be another row and never a
        // rewrite of this one.
        EXPECT_EQ(depois.value("numero"), antes.value("numero"));
        EXPECT_EQ(depois.value("chave_acesso"), antes.value("chave_acesso"));
        EXPECT_EQ(depois.value("xml"), antes.value("xml"));
        // Model, series and range, as the simulator lists them: number 12 gives 65/1/12-12. A
        // single arg call fills both places, because they carry the same marker.
        const QString faixa = QStringLiteral("65/1/%1-%1").arg(antes.value("numero").toInt());
        EXPECT_EQ(sefaz->Inutilizadas().contains(faixa), c.inutilizada);
        const QVariantMap atual = linha(QStringLiteral("venda = %1").arg(c.venda));
        EXPECT_NE(atual.value("numero"), antes.value("numero"));
        EXPECT_EQ(conta(QStringLiteral("SELECT cupom_sat FROM venda WHERE ven_001 = %1").arg(c.venda)), atual.value("numero").toInt());
    }
}

// The start's pass over what stopped on the way: recorded, voided, left for later, given back.
TEST_F(Envio, InicioResolveOQueFicouPeloCaminho) {
    // The sales only get their documents below, and the order in which they do sets the numbers:
    // 950 takes the lowest and 954 the highest. The difference expected between 952 and 954 rests
    // on that order alone.
    for (int v = 950; v <= 954; ++v) vendaBalcao(v);
    // 950: it left and the authority authorised it; 951 and 953: recorded as sent, the authority
    // holds nothing, an hour ago and just now; 952 and 954: numbers taken an hour ago by closings
    // that stored no document, 954 the last one.
    const int autorizada = registradaComoEnviada(950);
    // Sends the document the component holds, so it has to come right after the call for sale 950;
    // the calls below load other documents.
    TTransmissorNFCeWS().Enviar(estacao->ZOReNFCe(), 1, true);
    const int antiga = registradaComoEnviada(951, 3600);
    estacao->doVendaToNFCe(952, 0);
    const int semXml = estacao->doConsultaUltimoIdNFCe(952);
    const int recente = registradaComoEnviada(953);
    estacao->doVendaToNFCe(954, 0);
    const int ultima = estacao->doConsultaUltimoIdNFCe(954);
    const int numeroUltima = linha(QStringLiteral("id = %1").arg(ultima)).value("numero").toInt();
    // The two rows without a document are fresh as created, and the pass leaves recent ones alone.
    // Moving them back an hour makes them as old as the one of sale 951, while 953 stays recent.
    TestDatabase::Exec(QStringLiteral("UPDATE nfce SET dthr_emissao = dthr_emissao - interval '1 hour' WHERE id IN (%1, %2)")
                           .arg(semXml)
                           .arg(ultima));

    EstacaoComInternet outra;
    outra.Config = estacao->Config;
    outra.Empresa = estacao->Empresa;
    outra.doRegularizaNFCeEmEnvio();
    auto sit = [&](int id) { return linha(QStringLiteral("id = %1").arg(id)).value("situacao").toString(); };
    EXPECT_EQ(sit(autorizada), QStringLiteral("Autorizada"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM venda WHERE ven_001 = 950 AND tipofiscal = 'NFC-e'")), 0)
        << "the sale's closing may still be undone";
    EXPECT_EQ(sit(antiga), QStringLiteral("Inutilizada"));
    EXPECT_EQ(sit(recente), QStringLiteral("EM ABERTO"));
    // Without a document there is nothing to ask the authority about, but later numbers have been
    // taken, so giving this one back would leave a gap. It is voided instead. The row of 954, the
    // last of the series, can simply be deleted.
    EXPECT_EQ(sit(semXml), QStringLiteral("Inutilizada"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfce WHERE id = %1").arg(ultima)), 0);
    for (const int id : {antiga, semXml}) {
        const int n = linha(QStringLiteral("id = %1").arg(id)).value("numero").toInt();
        // Voiding has to show on both sides: as a range at the authority and as one row in the
        // station's own table, for the number that had a document and for the one that had none.
        EXPECT_TRUE(sefaz->Inutilizadas().contains(QStringLiteral("65/1/%1-%1").arg(n))) << n;
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfce_inutilizacao WHERE num_inicial = %1 AND num_final = %1").arg(n)), 1);
    }
    // The number given back is the next one taken.
    vendaBalcao(955);
    estacao->doVendaToNFCe(955, 0);
    // Shows that the deleted row really returned its number: the next closing takes it and the
    // series goes on without a gap.
    EXPECT_EQ(linha(QStringLiteral("venda = 955")).value("numero").toInt(), numeroUltima);
}

// A failed closing's clean-up never skips a number: a row whose number is not the last stays,
// without a document, until its number is voided.
TEST_F(Envio, LimpezaDoFechamentoNaoPulaNumero) {
    vendaBalcao(960);
    vendaBalcao(961);
    estacao->doVendaToNFCe(960, 0);
    estacao->doVendaToNFCe(961, 0);
    TEmissorNFCeEstacao emissor(*estacao);
    // Starting from an empty table, sale 960 has number 1 and sale 961 number 2. Deleting 1 would
    // leave a hole below 2, so the call does nothing.
    emissor.doExcluiNFCe(960);
    EXPECT_EQ(situacoes(960), QStringLiteral("EM ABERTO"));
    emissor.doExcluiNFCe(961);
    EXPECT_EQ(situacoes(961), QString());
    // The same call as before now succeeds: with sale 961's row gone, number 1 is the last of the
    // series again and can be given back.
    emissor.doExcluiNFCe(960);
    EXPECT_EQ(situacoes(960), QString());
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfce")), 0);
}

}  // namespace
}  // namespace zunfo::test
