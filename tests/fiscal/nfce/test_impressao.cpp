// The station's receipt print set-up and print hooks: the cash-desk printer of this station,
// the ESC/POS port with one "RAW:" prefix, the station-store values, the report-form settings,
// and a receipt printed through the hooks arriving at the print spooler.
#include "NFCeFixture.h"

#include "core/uConfigIni.h"
#include "core/uServicosMenu.h"
#include "fiscal/layouts/uZOReNFeDANFCeFortes.h"
#include "fiscal/layouts/uZOReNFeDANFeESCPOS.h"
#include "fiscal/nfce/uNFCeImpressao.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "printing/uZORePosPrinter.h"
#include "fiscal/base/uDFeUtil.h"
#include "support/SimuladorSmtp.h"
#include "support/SpoolerFalso.h"
#include "support_escrita.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace zunfo::test {
namespace {

// Puts the station under one known set-up before a test runs: its own name and cash-desk printer
// code in Config.ini, ten numeric print settings in the station store, and the print hooks
// installed on estacao. No printer row exists until a test calls impressora, so a case without a
// printer simply leaves that call out.
class ImpressaoNFCe : public NFCeTest {
protected:
    void SetUp() override {
        NFCeTest::SetUp();
        TestDatabase::Truncate({"impressoras"});
        // CAIXA=3 and CAIXA01 pair with the code and the default computer name that impressora
        // writes. Change one side alone and the station no longer finds its printer row.
        home->Write(QStringLiteral("Config.ini"), "[GERAL]\r\nNOME_COMPUTADOR=CAIXA01\r\n[IMPRESSAO]\r\nCAIXA=3\r\n");
        // The tests below compare the driver and the report form with these values (48 columns, 2
        // lines between receipts, width 280, margins 3, 4, 1 and 2), so a change here has to be
        // made in those expectations too.
        for (auto [nome, valor] : {std::pair{"COLUNAS", "48"}, std::pair{"MODELONAOFISCAL", "1"},
                                   std::pair{"LINHASENTREEXTRATOS", "2"}, std::pair{"ESPACOENTRELINHAS", "30"},
                                   std::pair{"LARGURACODIGOBARRA", "2"}, std::pair{"LARGURA", "280"},
                                   std::pair{"MARGEMTOPO", "3"}, std::pair{"MARGEMRODAPE", "4"},
                                   std::pair{"MARGEMESQUERDA", "1"}, std::pair{"MARGEMDIREITA", "2"}})
            TServicosMenu::GravaString(QString::fromLatin1(nome), QString::fromLatin1(valor));
        impressao = InstalaImpressaoNFCe(*estacao);
    }
    void TearDown() override {
        // The hooks are let go while what the base fixture set up still stands.
        impressao.reset();
        NFCeTest::TearDown();
    }
    // Adds a printer row with code 3, the code Config.ini names for the cash desk. The queue name
    // goes in the impressora column; porta holds a TCP address that the expected ports do not
    // show, as "Termica" has to come out as "RAW:Termica". The arguments are pasted into the SQL
    // text, so pass plain names without apostrophes.
    static void impressora(const QString& caminho, const QString& computador = QStringLiteral("CAIXA01")) {
        TestDatabase::Exec(QStringLiteral("INSERT INTO impressoras (codigo, nome, impressora, porta, computador) "
                                          "VALUES (3, 'CAIXA', '%1', 'TCP:127.0.0.1:9', '%2')")
                               .arg(caminho, computador));
    }
    // Shared with the tests so that they can look at the driver and the two layouts after a
    // set-up.
    std::shared_ptr<TImpressaoNFCe> impressao;
};

TEST_F(ImpressaoNFCe, ReceiptPrinterSetUpFromTheStationsSettings) {
    SpoolerFalso spooler({QStringLiteral("Termica")}, QStringLiteral("Termica"));
    struct Caso {
        const char* nome;
        const char* caminho;      // nullptr: no printer row for this station
        const char* computador;
        const char* ajuste;       // station-store name=value changed for the case
        bool resposta;
        const char* porta;        // the driver's port afterwards (nullptr: not checked)
    };
    // Two cases fail for want of a row matching both code and computer, two for a store value that
    // is refused, and two succeed. The successful ones must end on the same port: "Termica" gains
    // the prefix, "RAW:Termica" does not gain a second one.
    const Caso casos[] = {
        {"no printer of this station", nullptr, "CAIXA01", nullptr, false, nullptr},
        {"only another station has code 3", "Termica", "BAR01", nullptr, false, nullptr},
        {"printer name", "Termica", "CAIXA01", nullptr, true, "RAW:Termica"},
        {"already RAW", "RAW:Termica", "CAIXA01", nullptr, true, "RAW:Termica"},
        {"columns not a number", "Termica", "CAIXA01", "COLUNAS=48a", false, nullptr},
        {"model out of the list", "Termica", "CAIXA01", "MODELONAOFISCAL=99", false, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Without this the row of the previous case would still be there and "no printer of this
        // station" could find one.
        TestDatabase::Truncate({"impressoras"});
        if (c.caminho) impressora(QString::fromLatin1(c.caminho), QString::fromLatin1(c.computador));
        // Undoes the adjustment of an earlier case, so that a case fails for its own value alone:
        // after COLUNAS=48a, the MODELONAOFISCAL=99 case runs with 48 columns again.
        TServicosMenu::GravaString(QStringLiteral("COLUNAS"), QStringLiteral("48"));
        TServicosMenu::GravaString(QStringLiteral("MODELONAOFISCAL"), QStringLiteral("1"));
        if (c.ajuste) {
            // "COLUNAS=48a" gives the name COLUNAS and the value 48a.
            const QStringList p = QString::fromLatin1(c.ajuste).split(QLatin1Char('='));
            TServicosMenu::GravaString(p[0], p[1]);
        }
        dialogs.AllowNotices();
        EXPECT_EQ(estacao->ConfiguraImpressao(true), c.resposta);
        if (c.porta) EXPECT_EQ(impressao->ZORePosPrinter().Porta(), QString::fromLatin1(c.porta));
        // The driver is closed before the next case configures it, whether or not this set-up
        // succeeded.
        impressao->ZORePosPrinter().Desativar();
    }

    // The values that took, and the layout the component now prints through.
    TServicosMenu::GravaString(QStringLiteral("MODELONAOFISCAL"), QStringLiteral("1"));
    // The last case left the model at 99, hence the value written back just above; COLUNAS is
    // already 48 from that same round. The table is emptied because impressora adds a row and does
    // not replace one.
    TestDatabase::Truncate({"impressoras"});
    impressora(QStringLiteral("Termica"));
    // The two switches get opposite values, so that a layout reading one in place of the other
    // would show up below.
    estacao->Config[QStringLiteral("NFCE/IMPRIME_EAN")] = QStringLiteral("1");
    estacao->Config[QStringLiteral("NFCE/IMPRIME_QRCODE_LATERAL")] = QStringLiteral("0");
    ASSERT_TRUE(estacao->ConfiguraImpressao(true));
    TZORePosPrinter& pos = impressao->ZORePosPrinter();
    EXPECT_EQ(pos.ColunasFonteNormal(), 48);
    EXPECT_EQ(pos.Modelo(), TZORePosPrinterModelo::ppEscPosEpson);
    EXPECT_EQ(pos.LinhasEntreCupons(), 2);
    EXPECT_EQ(pos.EspacoEntreLinhas(), 30);
    EXPECT_EQ(pos.ConfigBarras().LarguraLinha, 2);
    // The fixture stores no setting for the QR code module; 4 is what the set-up arrives at with
    // the values given here.
    EXPECT_EQ(pos.ConfigQRCode().LarguraModulo(), 4);
    EXPECT_TRUE(pos.Ativo());
    TZOReNFeDANFeESCPOS& l = impressao->DANFCeESCPOS();
    // Addresses are compared: the component must hold this very layout object. The argument true
    // selects the ESC/POS layout, false the report form, as the next test shows.
    EXPECT_EQ(estacao->ZOReNFCe().DANFE(), &l);
    EXPECT_TRUE(l.ImprimeCodigoEan());
    EXPECT_FALSE(l.ImprimeQRCodeLateral);
    EXPECT_TRUE(l.ViaConsumidor);
    EXPECT_EQ(l.Sistema(), QStringLiteral(" "));
    EXPECT_EQ(l.Site(), QStringLiteral(" "));
    // Closed here while the fake spooler still exists; it is destroyed at the end of this body,
    // before TearDown releases the hooks.
    pos.Desativar();
}

TEST_F(ImpressaoNFCe, ReportFormSetUpAndLogo) {
    impressora(QStringLiteral("Termica"));
    ASSERT_TRUE(estacao->ConfiguraImpressao(false));
    TZOReNFeDANFCeFortes& f = impressao->DANFCeFortes();
    EXPECT_EQ(estacao->ZOReNFCe().DANFE(), &f);
    // The report form takes the bare queue name, without the RAW: prefix the ESC/POS port carries.
    EXPECT_EQ(f.Impressora(), QStringLiteral("Termica"));
    EXPECT_EQ(f.LarguraBobina, 280);
    EXPECT_EQ(f.MargemSuperior(), 3);
    EXPECT_EQ(f.MargemInferior(), 4);
    EXPECT_EQ(f.MargemEsquerda(), 1);
    EXPECT_EQ(f.MargemDireita(), 2);
    EXPECT_FALSE(f.MostraPreview());
    EXPECT_TRUE(f.ViaConsumidor);
    EXPECT_EQ(f.Logo(), QString()) << "no logo file, no logo";

    // The logo is a file of the program's Imagens; a name cannot leave that folder.
    QImage png(8, 8, QImage::Format_RGB32);
    png.fill(Qt::black);
    QDir().mkpath(home->File(QStringLiteral("Imagens")));
    ASSERT_TRUE(png.save(home->File(QStringLiteral("Imagens/marca.png"))));
    // Of this path just the last part counts: the logo found is Imagens/marca.png, the file saved
    // above.
    estacao->Config[QStringLiteral("NFCE/LOGO_CUPOM")] = QStringLiteral("../../etc/marca.png");
    ASSERT_TRUE(estacao->ConfiguraImpressao(false));
    EXPECT_EQ(f.Logo(), home->File(QStringLiteral("Imagens/marca.png")));
    estacao->Config[QStringLiteral("NFCE/LOGO_CUPOM")] = QStringLiteral("marca.txt");
    // ArquivoLogo is asked directly, so no new set-up is needed to see the changed name. No
    // marca.txt was written to the folder, and the answer is an empty path.
    EXPECT_EQ(impressao->ArquivoLogo(), QString());

    // A margin must be a whole number: "3,5" makes the set-up as a whole answer false.
    TServicosMenu::GravaString(QStringLiteral("MARGEMTOPO"), QStringLiteral("3,5"));
    EXPECT_FALSE(estacao->ConfiguraImpressao(false));
}

TEST_F(ImpressaoNFCe, ReceiptPrintedThroughTheHooksReachesTheSpooler) {
    SpoolerFalso spooler({QStringLiteral("Termica")}, QStringLiteral("Termica"));
    impressora(QStringLiteral("Termica"));
    // The document is added to the station's own component, the one ImprimeDocumento prints from;
    // n stays a reference into it and is read again in the checks.
    TNFe& n = estacao->ZOReNFCe().NotasFiscais().Add().NFe();
    n.infNFe.ID = QStringLiteral("NFe41261212345678000195650010000010001123456786");
    n.Ide.nNF = 1000;
    n.Ide.serie = 1;
    n.Ide.tpEmis = teOffLine;
    n.Ide.dEmi = QDateTime(QDate(2026, 12, 19), QTime(12, 30, 15));
    n.Emit.xNome = QStringLiteral("PIZZARIA");
    TDetCollectionItem& d = n.Det.New();
    d.Prod.xProd = QStringLiteral("PIZZA");
    d.Prod.qCom = Currency::FromDouble(1);
    d.Prod.vProd = Currency::FromDouble(53);
    n.Total.ICMSTot.vProd = d.Prod.vProd;
    n.Total.ICMSTot.vNF = d.Prod.vProd;
    n.infNFeSupl.qrCode = QStringLiteral("http://qrcode.teste/nfce?p=41261212345678000195650010000010001123456786|2|1");
    n.infNFeSupl.urlChave = QStringLiteral("www.fazenda.pr.gov.br/nfce/consulta");

    ASSERT_TRUE(estacao->ConfiguraImpressao(true));
    // The argument picks the copy: true prints the consumer's, false the company's. The checks on
    // t[0] and t[1] rely on this order.
    estacao->ImprimeDocumento(true);
    estacao->ImprimeDocumento(false);
    // Waits for both jobs to arrive before the list is read. The size is then asserted, since the
    // indexing below needs two entries.
    ASSERT_TRUE(spooler.EsperarTrabalhos(2));
    const QList<SpoolerFalso::Trabalho> t = spooler.Trabalhos();
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0].fila, QStringLiteral("Termica"));
    EXPECT_TRUE(t[0].dados.contains(n.infNFeSupl.qrCode.toLatin1()));
    EXPECT_TRUE(t[0].dados.contains("Via Consumidor"));
    EXPECT_TRUE(t[1].dados.contains("Via Empresa"));
}


// ---- the NFC-e by e-mail ----------------------------------------------------------------------

// The plain-text part of a MIME message, decoded.
QString TextoPuro(const QByteArray& mensagem) {
    // The headers must match to the letter and in this order, blank line included; a part written
    // otherwise yields an empty text.
    const QByteArray marca = "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    const qsizetype i = mensagem.indexOf(marca);
    if (i < 0) return QString();
    const qsizetype inicio = i + marca.size();
    // The boundary line that ends the part starts with two hyphens. Base64 has no hyphen in its
    // alphabet, so the encoded text cannot end the search early.
    const qsizetype fim = mensagem.indexOf("\r\n--", inicio);
    // The line breaks of the encoded text are taken out first, then the whole is decoded at once.
    return QString::fromUtf8(QByteArray::fromBase64(mensagem.mid(inicio, fim - inicio).replace("\r\n", "")));
}

// Adds a stored, authorised document to the print set-up, since the e-mail carries a receipt PDF
// made from it.
class EmailNFCe : public ImpressaoNFCe {
protected:
    // An authorised NFC-e (number 123, series 1) stored with its protocol; answers its key.
    QString guardaAutorizada(bool comDestinatario) {
        // A component of its own builds the XML, so the station starts without the document and
        // has to load it from the database by its key.
        TZOReNFe c;
        c.Configuracoes().Geral().SetModeloDF(moNFCe);
        NotaFiscal& nota = c.NotasFiscais().Add();
        testes::PreencherNFCe(nota.NFe());
        nota.NFe().Ide.nNF = 123;
        nota.NFe().Ide.serie = 1;
        if (comDestinatario) {
            nota.NFe().Dest.CNPJCPF = QStringLiteral("12345678909");
            nota.NFe().Dest.xNome = QStringLiteral("MARIA DA SILVA");
        }
        else nota.NFe().Dest = TDest();
        // Runs after the fields are filled in, because the key and the XML read below come from
        // this step.
        c.NotasFiscais().GerarNFe();
        const QString chave = nota.NumID();
        // The XML declaration may stand only at the very start of a document, so it is removed
        // before the note is wrapped in nfeProc. The protocol's date and number come back in the
        // expected e-mail body: 2026-12-19 as 19/12/2026.
        const QString xml = QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") +
                            RemoverDeclaracaoXml(nota.XMLOriginal()) +
                            QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SVRS</verAplic><chNFe>") +
                            chave +
                            QStringLiteral("</chNFe><dhRecbto>2026-12-19T12:30:18-03:00</dhRecbto><nProt>141260000123456</nProt>"
                                           "<digVal>abc=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
                                           "</infProt></protNFe></nfeProc>");
        QSqlQuery q(TestDatabase::Connection());
        q.prepare(QStringLiteral("INSERT INTO nfce (id, id_empresa, venda, serie, numero, chave_acesso, xml, situacao) "
                                 "VALUES (1, 1, 5, 1, 123, ?, ?, 'Autorizada')"));
        q.addBindValue(chave);
        q.addBindValue(xml);
        // EXPECT and not ASSERT: Google Test's ASSERT macros return without a value, which a
        // function answering a QString cannot do.
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        return chave;
    }
};

TEST_F(EmailNFCe, SentWithItsReceiptPdfAndPlainTextBody) {
    configuraAssinatura();
    SimuladorSmtp servidor;
    // The next test leaves out both this account and the sender address, and gets the message that
    // the shop has no e-mail configured.
    servidor.GravaConta();
    TServicosMenu::GravaString(QStringLiteral("REMETENTE"), QStringLiteral("loja@pizzaria.com.br"));
    const QString chave = guardaAutorizada(true);
    // The blanks around the first address must be gone in the RCPT command checked below; the
    // third argument becomes a second recipient.
    estacao->DoEnviaNFCePorEmail(chave, QStringLiteral(" cliente@exemplo.com "), QStringLiteral("gerente@exemplo.com"));
    const QByteArray m = servidor.Mensagem();
    // Read after sending, when the station holds the loaded document; the expected texts are built
    // from it.
    const TNFe& n = *estacao->ObjNFCe();
    // Subject and body pad the number to nine digits and the series to three (123 and 1 become
    // 000000123/001), while the PDF's name keeps the plain 123.
    EXPECT_TRUE(m.contains(("Subject: NFC-e 000000123/001 - " + n.Emit.xNome).toUtf8())) << m.left(800).toStdString();
    EXPECT_TRUE(m.contains("Reply-To: loja@pizzaria.com.br"));
    EXPECT_FALSE(m.contains("text/html")) << "plain text only";
    EXPECT_TRUE(m.contains("Cupom_123.pdf"));
    EXPECT_TRUE(m.contains(chave.toLatin1() + "-nfe.xml"));
    const QList<QByteArray> comandos = servidor.Comandos();
    EXPECT_TRUE(comandos.contains("RCPT TO:<cliente@exemplo.com>"));
    EXPECT_TRUE(comandos.contains("RCPT TO:<gerente@exemplo.com>"));
    EXPECT_TRUE(QFileInfo::exists(home->File(QStringLiteral("pdf/Cupom_123.pdf")))) << "the PDF is kept";

    // Compared line by line, so the empty strings count: they are the blank lines between the
    // blocks of the message.
    const QStringList esperado{
        QStringLiteral("Prezados,"), QString(), QStringLiteral("Vocês estão recebendo o arquivo XML referente à NFC-e:"),
        QStringLiteral("Número: 000000123"), QStringLiteral("Série: 001"),
        QStringLiteral("Data de Emissão: ") + n.Ide.dEmi.toString(QStringLiteral("dd/MM/yyyy")),
        QStringLiteral("Emitente: ") + n.Emit.xNome, QStringLiteral("Destinatário: MARIA DA SILVA"), QString(),
        QStringLiteral("Autorizada em: 19/12/2026"), QStringLiteral("Número do protocolo: 141260000123456"),
        QStringLiteral("Chave de acesso: ") + chave, QString(),
        QStringLiteral("Para se certificar que esta NFC-e é válida, queira por favor consultar sua autenticidade no portal "
                       "nacional da nota fiscal eletrônica em www.nfe.fazenda.gov.br/portal, utilizando a chave de acesso "
                       "contida no DANFE."),
        QString(), QString(), QStringLiteral("Atenciosamente,"), QString(), n.Emit.xNome,
        n.Emit.EnderEmit.xMun + QLatin1Char('/') + n.Emit.EnderEmit.UF, n.Emit.EnderEmit.fone};
    EXPECT_EQ(TextoPuro(m).split(QStringLiteral("\r\n")), esperado);
}

TEST_F(EmailNFCe, BodyWithoutRecipientAndTheTwoMissingAddresses) {
    configuraAssinatura();
    const QString chave = guardaAutorizada(false);
    estacao->doConfigurarNFCe();
    // The body is composed from the document the station has loaded, so loading comes before it.
    estacao->doCarregarXMLNFeFromDB(chave);
    const QStringList corpo = impressao->ToTextoMensagemEmail();
    // The body with a recipient has 21 lines; without one its line is dropped, not left blank,
    // which gives 20.
    EXPECT_EQ(corpo.size(), 20);
    for (const QString& l : corpo) EXPECT_FALSE(l.startsWith(QStringLiteral("Destinatário")));

    int fechou = 0;
    estacao->OnFechaStatus = [&] { ++fechou; };
    // An address of blanks counts as none. The shop's account is missing here too, yet the
    // recipient's message is the one shown, so the recipient is checked first.
    EXPECT_EQ(MensagemDe([&] { estacao->DoEnviaNFCePorEmail(chave, QStringLiteral("  "), QString()); }),
              QStringLiteral("[ENVIAR E-MAIL NFC-E]\r\nDestinatário não possui e-mail !"));
    EXPECT_EQ(MensagemDe([&] { estacao->DoEnviaNFCePorEmail(chave, QStringLiteral("cliente@exemplo.com"), QString()); }),
              QStringLiteral("[ENVIAR E-MAIL NFC-E]\r\nLoja não possui e-mail configurado !"));
    // The status window's close hook ran once for each of the two refused sendings, so stopping
    // early must still call it.
    EXPECT_EQ(fechou, 2);
}

}  // namespace
}  // namespace zunfo::test
