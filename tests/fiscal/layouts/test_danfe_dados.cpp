// The datasets the DANFE, event and voiding templates bind to, field by field, for a sale with
// instalments, carrier, volumes, vehicle, ICMS by substitution and change; the stamps and the
// protocol box by status and emission form; events and a voiding; and the formats of
// documents, postal codes, phones and municipality names.
#include "DocumentosNFe.h"

#include "fiscal/base/uDFeUtil.h"
#include "fiscal/layouts/uZOReNFeDANFEFR.h"
#include "fiscal/nfe/ZOReNFe.EnvEvento.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "fiscal/webservices/uDFeRequisicoes.h"
#include "support/MensagemErro.h"

#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::test::danfe;
using zunfo::test::MensagemDe;

namespace {

// One expected cell. The type held in valor also picks the comparison in Conferir: a double is
// compared with a tolerance, a QDateTime as a date and time, and anything else, integers included,
// as text.
struct TCampoEsperado {
    const char* dataset;
    int linha;  // -1: the only row
    const char* campo;
    QVariant valor;
};

// Checks the cells against the datasets as they stand, so the load must come first. The ASSERT
// lines leave only this helper: the calling test goes on after a missing dataset or field, with
// the remaining cells unchecked.
void Conferir(TZOReNFeFRClass& m, const std::vector<TCampoEsperado>& casos) {
    for (const TCampoEsperado& c : casos) {
        TDataSetFR* d = m.DataSet(QString::fromLatin1(c.dataset));
        ASSERT_TRUE(d) << c.dataset;
        // Tells a misspelt or removed field apart from one that exists and is empty.
        ASSERT_TRUE(d->Campo(QString::fromLatin1(c.campo))) << c.dataset << "." << c.campo << " is not a field";
        // Row -1 is read as row 0; that the dataset has a single row is not checked here.
        const QVariant v = d->Valor(c.linha < 0 ? 0 : c.linha, QString::fromLatin1(c.campo));
        // The expected value's type is used, not the stored one's, so writing 4.0 or "4" in a
        // table changes how the cell is compared.
        if (c.valor.metaType().id() == QMetaType::Double)
            EXPECT_NEAR(v.toDouble(), c.valor.toDouble(), 1e-6) << c.dataset << "." << c.campo;
        else if (c.valor.metaType().id() == QMetaType::QDateTime)
            EXPECT_EQ(v.toDateTime(), c.valor.toDateTime()) << c.dataset << "." << c.campo;
        else
            EXPECT_EQ(v.toString(), c.valor.toString()) << c.dataset << "." << c.campo;
    }
}

// Makes the QVariant hold a QString decoded from UTF-8, so accented letters survive and Conferir
// compares the cell as text.
QVariant Txt(const char* s) { return QString::fromUtf8(s); }

// Links a report to an engine of its own for each test. The engine is declared first, so the
// report is destroyed before it.
class DadosDANFE : public ::testing::Test {
protected:
    TZOReNFe nfe;
    TZOReNFeDANFEFR danfe;
    void SetUp() override { danfe.SetZOReNFe(&nfe); }
    TZOReNFeFRClass& M() { return danfe.FR(); }
    // Adds a document, fills it and loads the datasets from it. The report keeps a pointer to the
    // document inside the engine's list, so after NotasFiscais().Clear() this has to run again
    // before any other load. Documents from earlier calls stay in the list unless the test clears
    // it.
    TNFe& Carregar(const TOpcoesNFe& o = {}) {
        NotaFiscal& nf = nfe.NotasFiscais().Add();
        Preencher(nf.NFe(), o);
        M().NFe = &nf.NFe();
        M().CarregaDadosNFe();
        return nf.NFe();
    }
};

TEST_F(DadosDANFE, DezoitoDatasetsPelosNomesNaOrdemDoRelatorio) {
    // Registers the datasets with no document loaded, so the names and their order do not depend
    // on the data.
    M().SetDataSetsToFrxReport();
    QStringList nomes;
    for (TDataSetFR* d : M().EnabledDataSets()) {
        nomes << d->UserName();
        EXPECT_TRUE(d->Enabled);
    }
    // Joined into one text so that the order is checked along with the names.
    EXPECT_EQ(nomes.join(u','), QStringLiteral("Identificacao,Emitente,Destinatario,DadosProdutos,CalculoImposto,"
                                               "Transportador,Veiculo,Volumes,Eventos,ISSQN,Fatura,LocalRetirada,"
                                               "LocalEntrega,InformacoesAdicionais,Pagamento,Parametros,Duplicatas,"
                                               "Inutilizacao"));
    // Event and voiding tables have no fields before their first load.
    EXPECT_TRUE(M().Eventos().Campos().empty());
    EXPECT_TRUE(M().Inutilizacao_().Campos().empty());
    // This width is what cuts the program version to "ZUNFO " in the next test.
    EXPECT_EQ(M().Identificacao().Campo(QStringLiteral("VerProc"))->Tamanho, 6);
    // The constructor itself refuses a null owner, so no object is left behind.
    EXPECT_EQ(MensagemDe([] { TZOReNFeFRClass semDono(nullptr); }), QStringLiteral("AOwner deve ser do tipo TZOReDFeDANFeReport"));
}

TEST_F(DadosDANFE, NotaNormalCampoACampo) {
    // Set before Carregar, because that call already fills the datasets.
    danfe.ExibeCampoDePagamento = eipQuadro;
    const TNFe& n = Carregar();
    // Built from the same default options that Carregar uses below, so both give the same key.
    const QString chave = Chave({});
    const QDateTime recebido(QDate(2026, 12, 18), QTime(10, 16, 30));
    // Item columns hold formatted text, while the totals hold raw numbers. For item 1, 2 x 11.50 =
    // 23.00 and 18% of it is 4.14. The substitution base is 23.00 plus 40%, 32.20; 18% of that is
    // 5.796, and less 4.14 leaves 1.656, shown as 1,66 in the item but kept whole in VST. The
    // document is 74 + 25 of freight + 1.656 = 100.656, and the payment of 105.656 is that plus
    // the change of 5.
    Conferir(M(), {
        {"Identificacao", -1, "Id", chave},
        {"Identificacao", -1, "Versao", 4.0},
        {"Identificacao", -1, "Chave", FormatarChaveAcesso(chave)},
        {"Identificacao", -1, "cUF", Txt("35")},
        {"Identificacao", -1, "cNF", Txt("24681357")},
        {"Identificacao", -1, "NatOp", Txt("VENDA DE MERCADORIA")},
        {"Identificacao", -1, "IndPag", Txt("1")},
        {"Identificacao", -1, "Mod_", Txt("55")},
        {"Identificacao", -1, "Serie", Txt("1")},
        {"Identificacao", -1, "NNF", Txt("000.004.501")},
        {"Identificacao", -1, "DEmi", Txt("18/12/2026")},
        {"Identificacao", -1, "DSaiEnt", Txt("18/12/2026")},
        {"Identificacao", -1, "HoraSaida", Txt("14:30:00")},
        {"Identificacao", -1, "TpNF", Txt("1")},
        {"Identificacao", -1, "CMunFG", Txt("3550308")},
        {"Identificacao", -1, "TpEmis", Txt("1")},
        {"Identificacao", -1, "TpAmb", Txt("1")},
        {"Identificacao", -1, "VerProc", Txt("ZUNFO ")},  // cut to its six characters
        {"Identificacao", -1, "MensagemFiscal", Txt("")},
        {"Identificacao", -1, "URL", Txt("")},
        {"Emitente", -1, "CNPJ", Txt("12.345.678/0001-95")},
        {"Emitente", -1, "XNome", Txt("PIZZARIA BELLA NAPOLI LTDA")},
        {"Emitente", -1, "XFant", Txt("BELLA NAPOLI")},
        {"Emitente", -1, "XMun", Txt("SAO PAULO")},
        {"Emitente", -1, "CEP", Txt("01310-100")},
        {"Emitente", -1, "Fone", Txt("(11)3333-4444")},
        {"Emitente", -1, "CRT", Txt("3")},
        {"Emitente", -1, "DESCR_CST", Txt("CST")},
        {"Emitente", -1, "DADOS_ENDERECO",
         Txt("AVENIDA PAULISTA, 1500, LOJA 2 - BELA VISTA - SAO PAULO - SP - CEP: 01310-100\r Fone: (11)3333-4444")},
        {"Destinatario", -1, "CNPJCPF", Txt("98.765.432/0001-98")},
        {"Destinatario", -1, "XMun", Txt("ITAPECERICA DA SERRA")},
        {"Destinatario", -1, "CEP", Txt("06850-000")},
        {"Destinatario", -1, "Fone", Txt("(11)94700-1234")},
        {"Destinatario", -1, "Consumidor", Txt("")},
        {"DadosProdutos", 0, "CProd", Txt("P0001")},
        {"DadosProdutos", 0, "XProd", DescricaoItem(1)},
        {"DadosProdutos", 0, "CFOP", Txt("5405")},
        {"DadosProdutos", 0, "QCom", 2.0},
        {"DadosProdutos", 0, "VUnCom", 11.5},
        {"DadosProdutos", 0, "VProd", Txt("23,00")},
        {"DadosProdutos", 0, "Quantidade", Txt("2,00")},
        {"DadosProdutos", 0, "ValorUnitario", Txt("11,50")},
        {"DadosProdutos", 0, "CST", Txt("10")},
        {"DadosProdutos", 0, "vBC", Txt("23,00")},
        {"DadosProdutos", 0, "pICMS", Txt("18,00")},
        {"DadosProdutos", 0, "vICMS", Txt("4,14")},
        {"DadosProdutos", 0, "vBcST", Txt("32,20")},
        {"DadosProdutos", 0, "pMVAST", Txt("40,00")},
        {"DadosProdutos", 0, "pICMSST", Txt("18,00")},
        {"DadosProdutos", 0, "vICMSST", Txt("1,66")},
        {"DadosProdutos", 0, "VTotTrib", Txt("0,00")},
        {"DadosProdutos", 0, "ChaveNFe", QStringLiteral("NFe") + chave},
        {"DadosProdutos", 0, "ValorLiquido", Txt("23,00")},
        {"DadosProdutos", 0, "Unidade", Txt("UN")},
        {"DadosProdutos", 2, "XProd", DescricaoItem(3)},
        {"DadosProdutos", 2, "VProd", Txt("13,50")},
        {"CalculoImposto", -1, "VBC", 74.0},
        {"CalculoImposto", -1, "VICMS", 13.32},
        {"CalculoImposto", -1, "VBCST", 32.2},
        {"CalculoImposto", -1, "VST", 1.656},
        {"CalculoImposto", -1, "VProd", 74.0},
        {"CalculoImposto", -1, "VFrete", 25.0},
        {"CalculoImposto", -1, "VNF", 100.656},
        {"CalculoImposto", -1, "VTotTrib", 22.2},
        {"CalculoImposto", -1, "vTroco", 5.0},
        {"CalculoImposto", -1, "vTotPago", 105.656},
        {"CalculoImposto", -1, "ValorApagar", 100.656},
        {"Transportador", -1, "CNPJCPF", Txt("11.222.333/0001-81")},
        {"Transportador", -1, "XNome", Txt("TRANSPORTES RAPIDO LTDA")},
        {"Transportador", -1, "XMun", Txt("PAU-D'ALHO")},
        {"Transportador", -1, "ModFrete", ModalidadeFreteToDescricao(mfContaDestinatario, ve400)},
        {"Veiculo", -1, "PLACA", Txt("ABC1D23")},
        {"Veiculo", -1, "UF", Txt("SP")},
        {"Veiculo", -1, "RNTC", Txt("RNTC12345")},
        {"Volumes", 0, "QVol", 2.0},
        {"Volumes", 0, "Esp", Txt("CAIXA")},
        {"Volumes", 0, "PesoL", 10.5},
        {"Volumes", 0, "PesoB", 11.25},
        {"Volumes", 1, "QVol", 4.0},
        {"Volumes", 1, "NVol", Txt("VOL-2")},
        {"Volumes", 1, "PesoB", 22.5},
        {"Duplicatas", 0, "NDup", Txt("001")},
        {"Duplicatas", 0, "DVenc", Txt("18/01/2027")},
        {"Duplicatas", 2, "VDup", 300.0},
        {"Duplicatas", 2, "ChaveNFe", QStringLiteral("NFe") + chave},
        {"Fatura", -1, "Pagamento", Txt("DADOS DA FATURA")},
        {"Fatura", -1, "nFat", Txt("FAT-4501")},
        {"Fatura", -1, "vLiq", 100.656},
        {"Pagamento", 0, "tPag", FormaPagamentoToDescricao(fpDinheiro)},
        {"Pagamento", 0, "vPag", 105.656},
        {"Pagamento", 0, "CNPJ", Txt("00.000.000/0000-00")},
        {"Pagamento", 1, "tPag", Txt("Troco R$")},
        {"Pagamento", 1, "vPag", 5.0},
        {"InformacoesAdicionais", -1, "LinhasOBS", 1},
        {"InformacoesAdicionais", -1, "MensagemSEFAZ", Txt("Mensagem da SEFAZ ao contribuinte")},
        {"Parametros", -1, "Contingencia_Descricao", Txt("PROTOCOLO DE AUTORIZAÇÃO DE USO")},
        {"Parametros", -1, "Contingencia_Valor", Txt("135260000123456 18/12/2026 10:16:30")},
        {"Parametros", -1, "ChaveAcesso_Descricao", Txt("CHAVE DE ACESSO")},
        {"Parametros", -1, "Contingencia_ID", Txt("")},
        {"Parametros", -1, "nProt", Txt("135260000123456")},
        {"Parametros", -1, "dhRecbto", recebido},
        {"Parametros", -1, "Mensagem0", Txt("")},
        {"Parametros", -1, "QtdeItens", 3},
        {"Parametros", -1, "poscanhoto", Txt("0")},
        {"Parametros", -1, "Desconto", Txt("VALOR")},
        {"Parametros", -1, "TotalLiquido", Txt("TOTAL")},
        {"Parametros", -1, "ResumoCanhoto",
         Txt("Emissão: 18/12/2026  Dest/Reme: MERCADO BOM PRECO LTDA  Valor Total: 100,66")},
        {"Parametros", -1, "sDisplayFormat", Txt(",0.%.*d")},
        {"Parametros", -1, "ExpandirDadosAdicionaisAuto", Txt("N")},
        {"Parametros", -1, "ConsultaAutenticidade",
         Txt("Consulta de autenticidade no portal nacional da NF-e\rwww.nfe.fazenda.gov.br/portal ou no site da Sefaz "
             "autorizadora")},
    });
    EXPECT_EQ(M().DadosProdutos().RecordCount(), 3);
    // One payment and one more row for the change.
    EXPECT_EQ(M().Pagamento().RecordCount(), 2);
    EXPECT_EQ(M().LocalEntrega().RecordCount(), 0) << "no street, no row";
    // The break character has to reach the template as CR LF, so the text must hold no "|" and
    // must close with a line end.
    const QString obs = M().InformacoesAdicionais().Texto(QStringLiteral("OBS"));
    EXPECT_TRUE(obs.contains(QStringLiteral("PEDIDO 778\r\nENTREGAR NO PERIODO DA MANHA\r\n"))) << obs.toStdString();
    EXPECT_TRUE(obs.contains(QStringLiteral("ICMS RECOLHIDO POR SUBSTITUICAO TRIBUTARIA"))) << obs.toStdString();
    EXPECT_TRUE(obs.endsWith(QStringLiteral("\r\n")));
    EXPECT_FALSE(obs.contains(u'|'));
    // A second document's load replaces every row of the first.
    TOpcoesNFe um;
    um.itens = 1;
    um.numero = 77;
    // The list is not cleared, so it now holds two documents; the load follows the report's NFe
    // pointer and not the list.
    Carregar(um);
    EXPECT_EQ(M().DadosProdutos().RecordCount(), 1);
    // The number is padded to nine digits and grouped by three: 77 becomes 000.000.077.
    EXPECT_EQ(M().Identificacao().Texto(QStringLiteral("NNF")), QStringLiteral("000.000.077"));
    (void)n;
}

TEST_F(DadosDANFE, CarimbosECaixaDoProtocoloPorSituacaoEEmissao) {
    // Each row is one document status with the stamps and the protocol box it must give. Rows with
    // cStat 0 end up with no protocol in the document, so the box depends on the component's
    // Protocolo or, when that is empty too, on the notice of missing authorisation.
    const struct {
        const char* caso;
        TZOReTipoAmbiente amb;
        int cStat;
        TZOReTipoEmissao emis;
        const char* protocolo;  // the component's Protocolo
        QString carimbos, descricao, valor, nProt;
        QDateTime dh;
    } casos[] = {
        {"autorizada", taProducao, 100, teNormal, "", QString(), QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"),
         QStringLiteral("135260000123456 18/12/2026 10:16:30"), QStringLiteral("135260000123456"),
         QDateTime(QDate(2026, 12, 18), QTime(10, 16, 30))},
        {"cancelada em homologação", taHomologacao, 135, teNormal, "", QStringLiteral("SEM VALOR FISCAL\r\nNFE CANCELADA"),
         QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"), QStringLiteral("135260000123456 18/12/2026 10:16:30"),
         QStringLiteral("135260000123456"), QDateTime(QDate(2026, 12, 18), QTime(10, 16, 30))},
        {"cancelamento 101", taProducao, 101, teNormal, "", QStringLiteral("NFE CANCELADA"),
         QStringLiteral("PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO"), QStringLiteral("135260000123456 18/12/2026 10:16:30"),
         QStringLiteral("135260000123456"), QDateTime(QDate(2026, 12, 18), QTime(10, 16, 30))},
        {"denegada", taProducao, 302, teNormal, "", QStringLiteral("NFe DENEGADA pelo Fisco"),
         QStringLiteral("PROTOCOLO DE DENEGAÇÃO DE USO"), QStringLiteral("135260000123456 18/12/2026 10:16:30"),
         QStringLiteral("135260000123456"), QDateTime(QDate(2026, 12, 18), QTime(10, 16, 30))},
        {"protocolo com hora", taProducao, 0, teNormal, "351260000000042 - 17/12/2026 09:08:07", QString(),
         QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"), QStringLiteral("351260000000042 - 17/12/2026 09:08:07"),
         QStringLiteral("351260000000042"), QDateTime(QDate(2026, 12, 17), QTime(9, 8, 7))},
        {"protocolo sem hífen", taProducao, 0, teNormal, " 351260000000043 ", QString(),
         QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"), QStringLiteral(" 351260000000043 "),
         QStringLiteral("351260000000043"), QDateTime()},
        {"sem autorização", taProducao, 0, teNormal, "", QStringLiteral("Sem Autorização de Uso da SEFAZ"),
         QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"), QStringLiteral("NFe sem Autorização de Uso da SEFAZ"), QString(),
         QDateTime()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The engine and the report live through all the rounds, so the list is emptied and
        // Protocolo is set again each time, even to an empty text.
        nfe.NotasFiscais().Clear();
        danfe.Protocolo = QString::fromUtf8(c.protocolo);
        TOpcoesNFe o;
        o.tpAmb = c.amb;
        o.cStat = c.cStat;
        TNFe& n = Carregar(o);
        if (c.cStat == 0) {
            // Leaves the document without a protocol number. Carregar has already filled the
            // datasets by now, so they have to be loaded once more to show it.
            n.procNFe.nProt.clear();
            M().CarregaDadosNFe();
        }
        TDataSetFR& p = M().Parametros();
        // Stamps are separated from each other by CR LF, but the whole group closes with LF CR;
        // the table holds them without that ending.
        EXPECT_EQ(p.Texto(QStringLiteral("Mensagem0")), c.carimbos.isEmpty() ? QString() : c.carimbos + QStringLiteral("\n\r"));
        // The title follows the status: 101 gives the cancellation title and 302 the denial title,
        // while 135 stamps the document as cancelled but keeps the authorisation title.
        EXPECT_EQ(p.Texto(QStringLiteral("Contingencia_Descricao")), c.descricao);
        EXPECT_EQ(p.Texto(QStringLiteral("Contingencia_Valor")), c.valor);
        // A typed protocol is split at the hyphen: "351260000000042 - 17/12/2026 09:08:07" gives
        // the number and the date. Without a hyphen the number is the trimmed text, while
        // Contingencia_Valor keeps the blanks around it.
        EXPECT_EQ(p.Texto(QStringLiteral("nProt")), c.nProt);
        // Where no date is known, both sides are an invalid QDateTime, and those compare equal.
        EXPECT_EQ(p.Valor(QStringLiteral("dhRecbto")).toDateTime(), c.dh);
    }
    danfe.Protocolo.clear();
    // Contingency on a security form: the data key in the protocol box, no authenticity notice.
    nfe.NotasFiscais().Clear();
    TOpcoesNFe fsda;
    fsda.tpEmis = teFSDA;
    fsda.cStat = 0;
    const TNFe& n = Carregar(fsda);
    TDataSetFR& p = M().Parametros();
    // Computed from the document just loaded. It has 36 digits where an access key has 44, and the
    // same formatter groups it for the box.
    const QString id = TZOReNFe::GerarChaveContingencia(n);
    EXPECT_EQ(id.size(), 36);
    EXPECT_EQ(p.Texto(QStringLiteral("Contingencia_ID")), id);
    EXPECT_EQ(p.Texto(QStringLiteral("Contingencia_Descricao")), QStringLiteral("DADOS DA NF-E"));
    EXPECT_EQ(p.Texto(QStringLiteral("Contingencia_Valor")), FormatarChaveAcesso(id));
    EXPECT_EQ(p.Texto(QStringLiteral("ConsultaAutenticidade")), QString());
    // The watermark follows the stamps; stamps are cut to the field's 60 characters.
    danfe.MarcaDaguaMSG = QStringLiteral("CÓPIA");
    M().CarregaDadosNFe();
    // The LF CR that closed the stamps now separates them from the watermark, which gets no ending
    // of its own. The stamp has 31 characters, the break 2 and the watermark 5, so these 38 fit
    // without a cut.
    EXPECT_EQ(p.Texto(QStringLiteral("Mensagem0")), QStringLiteral("Sem Autorização de Uso da SEFAZ\n\rCÓPIA"));
}

TEST_F(DadosDANFE, ConsumidorDaNFCeTrocoEQuadrosDesligados) {
    // The document has three instalments and one invoice, so those counts fall to 0 only when
    // their switch is off. The change adds a payment row, and with change 0 only the payment
    // itself is left; the two switches do not touch the payment rows.
    const struct {
        const char* caso;
        int modelo;
        double troco;
        bool duplicata, fatura;
        int linhasPagamento, linhasDuplicatas, linhasFatura;
    } casos[] = {
        {"NFC-e com troco", 65, 5, true, true, 2, 3, 1},
        {"sem troco", 55, 0, true, true, 1, 3, 1},
        {"quadros desligados", 55, 5, false, false, 2, 0, 0},
    };
    danfe.ExibeCampoDePagamento = eipQuadro;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        nfe.NotasFiscais().Clear();
        // Both switches are written in each round, since the report keeps them from one round to
        // the next.
        danfe.ExibeCampoDuplicata = c.duplicata;
        danfe.ExibeCampoFatura = c.fatura;
        TOpcoesNFe o;
        o.modelo = c.modelo;
        o.troco = c.troco;
        Carregar(o);
        EXPECT_EQ(M().Pagamento().RecordCount(), c.linhasPagamento);
        EXPECT_EQ(M().Duplicatas().RecordCount(), c.linhasDuplicatas);
        EXPECT_EQ(M().Fatura().RecordCount(), c.linhasFatura);
        // Only model 65 gets the consumer block and the time beside the issue date; the model 55
        // document of the earlier test has an empty Consumidor and the date alone.
        if (c.modelo == 65) {
            EXPECT_EQ(M().Destinatario().Texto(QStringLiteral("CNPJCPF")), QStringLiteral("123.456.789-09"));
            EXPECT_EQ(M().Destinatario().Texto(QStringLiteral("Consumidor")),
                      QStringLiteral("CONSUMIDOR CPF: 123.456.789-09 MERCADO BOM PRECO LTDA\rRUA DAS FLORES, 45\r"
                                     "JARDIM PAULISTA - ITAPECERICA DA SERRA/SP"));
            EXPECT_EQ(M().Identificacao().Texto(QStringLiteral("DEmi")), QStringLiteral("18/12/2026 10:15:00"));
        }
    }
    // A 4.00 document without an invoice number has no invoice row.
    nfe.NotasFiscais().Clear();
    // The last round switched the invoice off. It has to be on here, or the zero rows below would
    // prove nothing about the missing number.
    danfe.ExibeCampoFatura = true;
    // Done by hand instead of through Carregar, because the invoice number must be cleared before
    // the load.
    NotaFiscal& nf = nfe.NotasFiscais().Add();
    Preencher(nf.NFe());
    nf.NFe().Cobr.Fat.nFat.clear();
    M().NFe = &nf.NFe();
    M().CarregaDadosNFe();
    EXPECT_EQ(M().Fatura().RecordCount(), 0);
    // A document without items.
    nf.NFe().Det.Clear();
    // The report still points to this document, so loading again is enough to show it without
    // items.
    M().CarregaDadosNFe();
    EXPECT_EQ(M().DadosProdutos().RecordCount(), 0);
    EXPECT_EQ(M().Parametros().Valor(QStringLiteral("QtdeItens")).toInt(), 0);
}

TEST_F(DadosDANFE, CancelamentoCartaDeCorrecaoEInutilizacao) {
    const QString chave = Chave({});
    // Both events go into the same batch, in this order; the positions used below count from 1 in
    // it.
    AcrescentarEvento(nfe.EventoNFe(), chave, 1);
    AcrescentarEvento(nfe.EventoNFe(), chave, 2);
    // The report reads the batch through this pointer, so it must be set before the first event
    // load.
    M().Evento = &nfe.EventoNFe();
    // No document is loaded in this test, so model, series, number and month come from the access
    // key. They keep its zero padding, as in 001 and 000004501, and the key's 2612 becomes 12/26.
    const struct {
        int posicao;
        std::vector<TCampoEsperado> campos;
    } casos[] = {
        {1,
         {{"Eventos", -1, "DescricaoTipoEvento", TInfEvento::DescricaoTipoEvento(teCancelamento)},
          {"Eventos", -1, "Modelo", Txt("55")},
          {"Eventos", -1, "Serie", Txt("001")},
          {"Eventos", -1, "Numero", Txt("000004501")},
          {"Eventos", -1, "MesAno", Txt("12/26")},
          {"Eventos", -1, "Barras", chave},
          {"Eventos", -1, "ChaveAcesso", FormatarChaveAcesso(chave)},
          {"Eventos", -1, "cOrgao", 35},
          {"Eventos", -1, "tpAmb", Txt("PRODUÇÃO")},
          {"Eventos", -1, "TipoEvento", Txt("110111")},
          {"Eventos", -1, "nSeqEvento", 1},
          {"Eventos", -1, "cStat", 135},
          {"Eventos", -1, "nProt", Txt("135260000999001")},
          {"Eventos", -1, "dhRegEvento", QDateTime(QDate(2026, 12, 18), QTime(16, 0, 5))},
          {"Eventos", -1, "xJust", Txt("Cliente desistiu da compra apos a emissao")},
          {"Eventos", -1, "xCorrecao", Txt("")}}},
        {2,
         {{"Eventos", -1, "TipoEvento", Txt("110110")},
          {"Eventos", -1, "nProt", Txt("135260000999002")},
          {"Eventos", -1, "xCorrecao", Txt("Corrigir o endereco de entrega\rpara Rua das Flores 54")},
          {"Eventos", -1, "xJust", Txt("")}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.posicao);
        // Chooses which event of the batch the next load takes, so it has to come before
        // CarregaDadosEventos.
        danfe.SetIndexImpressaoEventosIndividual(c.posicao);
        M().CarregaDadosEventos();
        // The position leaves one event in the dataset, although the batch holds two.
        ASSERT_EQ(M().Eventos().RecordCount(), 1);
        // Each kind fills its own text and leaves the other empty: a justification for the
        // cancellation, a correction for the letter.
        Conferir(M(), c.campos);
    }
    // The conditions of use break their numbered clauses onto lines of their own.
    const QString cond = M().Eventos().Texto(QStringLiteral("xCondUso"));
    EXPECT_TRUE(cond.contains(QStringLiteral("com:\r I"))) << cond.toStdString();
    // The batch has two events, so position 3 must raise an error; only the presence of a message
    // is checked, not its wording.
    danfe.SetIndexImpressaoEventosIndividual(3);
    EXPECT_FALSE(MensagemDe([&] { M().CarregaDadosEventos(); }).isEmpty());

    PreencherInutilizacao(nfe.InutNFe());
    // Points to the answer held inside the request object, so later changes to that answer show at
    // the next load.
    M().Inutilizacao = &nfe.InutNFe().RetInutNFe;
    M().CarregaDadosInutilizacao();
    // The state code 35 is shown as SP. The justification stops in the middle of a word, at its
    // fiftieth character.
    Conferir(M(), {{"Inutilizacao", -1, "ID", Txt("352612345678000195550010000046000000046")},
                   {"Inutilizacao", -1, "CNPJ", Txt("12.345.678/0001-95")},
                   {"Inutilizacao", -1, "cUF", Txt("SP")},
                   {"Inutilizacao", -1, "TpAmb", Txt("HOMOLOGAÇÃO - SEM VALOR FISCAL")},
                   {"Inutilizacao", -1, "nNFIni", 4600},
                   {"Inutilizacao", -1, "nNFFin", 4610},
                   {"Inutilizacao", -1, "Ano", 26},
                   {"Inutilizacao", -1, "cStat", 102},
                   {"Inutilizacao", -1, "xJust", Txt("Numeracao pulada por falha no sistema de emissao d")},
                   {"Inutilizacao", -1, "dhRecbto", QDateTime(QDate(2026, 12, 18), QTime(17, 0, 0))},
                   {"Parametros", -1, "QtdeItens", Txt("")},  // no document: its part is skipped
                   {"Parametros", -1, "Contingencia_Descricao", Txt("")}});
    // 99 is no state's code, so the state must come out empty instead of failing the load.
    nfe.InutNFe().RetInutNFe.cUF = 99;
    M().CarregaDadosInutilizacao();
    EXPECT_EQ(M().Inutilizacao_().Texto(QStringLiteral("cUF")), QString());
}

TEST(FormatosDANFE, DocumentosCepTelefoneEMunicipio) {
    // Existing punctuation does not count, so a number already formatted comes out the same. The
    // CNPJ mask also takes letters, and a text that fits neither length, such as 123, is returned
    // as it came.
    const std::pair<const char*, const char*> documentos[] = {
        {"12345678000195", "12.345.678/0001-95"}, {"12.345.678/0001-95", "12.345.678/0001-95"},
        {"12345678909", "123.456.789-09"},        {"AB1CD2EF000130", "AB.1CD.2EF/0001-30"},
        {"123", "123"},                           {"", ""}};
    for (const auto& [de, para] : documentos)
        EXPECT_EQ(TZOReNFeFRClass::FormatarCNPJouCPF(QString::fromUtf8(de)), QString::fromUtf8(para)) << de;
    // With the second argument true the CNPJ mask is forced and short input is padded with zeros
    // on the left. Nothing at all becomes 00.000.000/0000-00, which is also what the cash payment
    // shows in the field-by-field test.
    EXPECT_EQ(TZOReNFeFRClass::FormatarCNPJouCPF(QString(), true), QStringLiteral("00.000.000/0000-00"));
    // Eleven digits that would otherwise be a CPF are padded to 00012345678909 and then masked as
    // a CNPJ.
    EXPECT_EQ(TZOReNFeFRClass::FormatarCNPJouCPF(QStringLiteral("12345678909"), true), QStringLiteral("00.012.345/6789-09"));
    // As a number the postal code loses its leading zeros: 1310100 is 01310-100. Up to five digits
    // are taken as the first part, so 12345 gives 12345-000; with six or more the whole is padded
    // to eight, so 123456 gives 00123-456.
    const std::pair<int, const char*> ceps[] = {
        {1310100, "01310-100"}, {80020310, "80020-310"}, {12345, "12345-000"}, {123, "00123-000"}, {123456, "00123-456"}, {0, "00000-000"}};
    for (const auto& [de, para] : ceps) EXPECT_EQ(TZOReNFeFRClass::FormatarCEP(de), QString::fromUtf8(para)) << de;
    // Only the digits count. Zeros before the area code are dropped, 55 in front of a full number
    // becomes +55, and 0800 numbers have a grouping of their own. Fewer than eight digits are
    // padded, so 1234 gives 0000-1234, but a lone 0 counts as no phone.
    const std::pair<const char*, const char*> fones[] = {
        {"", ""},
        {"0", ""},
        {"33334444", "3333-4444"},
        {"933334444", "93333-4444"},
        {"1133334444", "(11)3333-4444"},
        {"(011) 3333-4444", "(11)3333-4444"},
        {"11987654321", "(11)98765-4321"},
        {"551133334444", "+55(11)3333-4444"},
        {"5511987654321", "+55(11)98765-4321"},
        {"55011987654321", "+55(11)98765-4321"},
        {"08007001234", "0800-700-1234"},
        {"1234", "0000-1234"},
    };
    for (const auto& [de, para] : fones) EXPECT_EQ(TZOReNFeFRClass::FormatarFone(QString::fromUtf8(de)), QString::fromUtf8(para)) << de;
    // Accents are removed and letters raised to capitals, while the hyphen and the straight
    // apostrophe stay. The curly apostrophe becomes a space, and parentheses or a final full stop
    // leave no double or trailing space.
    const std::pair<const char*, const char*> municipios[] = {
        {"São Paulo", "SAO PAULO"},
        {"Itapecerica da Serra.", "ITAPECERICA DA SERRA"},
        {"Pau-d'Alho", "PAU-D'ALHO"},
        {"Jaboatão dos Guararapes", "JABOATAO DOS GUARARAPES"},
        {"Embu-Guaçu", "EMBU-GUACU"},
        {"Ñandú ÿ Ý", "NANDU Y Y"},
        {"Santa Bárbara d’Oeste", "SANTA BARBARA D OESTE"},
        {"Sete Lagoas (MG)", "SETE LAGOAS MG"},
    };
    for (const auto& [de, para] : municipios)
        EXPECT_EQ(TZOReNFeFRClass::NormalizaNomeMunicipio(QString::fromUtf8(de)), QString::fromUtf8(para)) << de;
}

}  // namespace
