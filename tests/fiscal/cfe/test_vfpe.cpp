// The payment validator's messages: the command each request writes, the answers read back,
// and the four exchanges through the Integrador simulator.
#include "fiscal/cfe/pcnVFPe.h"
#include "fiscal/cfe/uZOReIntegrador.h"
#include "support/SimuladorIntegrador.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zunfo::test {
namespace {

// The search starts at the closing Construtor tag, so the validator key never shows up in the
// list. Without that tag indexOf gives -1 and mid returns the whole text. Values come back as
// written, with escapes such as &lt; left undecoded.
QString parametros(const QString& xml) {
    // "Nome=Valor" of every parameter after the constructor group, joined by ";".
    const qsizetype i = xml.indexOf(QLatin1String("</Construtor>"));
    QStringList r;
    const QString resto = xml.mid(i);
    qsizetype p = 0;
    while ((p = resto.indexOf(QLatin1String("<Parametro><Nome>"), p)) >= 0) {
        // 17 is the length of "<Parametro><Nome>". The step puts p on the first letter of the name
        // and also moves the next search past this match, so the loop advances.
        p += 17;
        const qsizetype f = resto.indexOf(QLatin1String("</Nome>"), p);
        const QString nome = resto.mid(p, f - p);
        // 7 is the length of "</Nome>", so v is where the value element begins.
        const qsizetype v = f + 7;
        QString valor;
        // An empty value is a single self-closed tag. Searching it for "</Valor>" would run on
        // into the next parameter and return that one's text.
        if (resto.mid(v, 8) != QLatin1String("<Valor/>")) {
            const qsizetype fv = resto.indexOf(QLatin1String("</Valor>"), v);
            // The 7 skipped at the front is "<Valor>"; the length takes the same 7 off, leaving
            // just the text between the tags.
            valor = resto.mid(v + 7, fv - v - 7);
        }
        r << nome + QLatin1Char('=') + valor;
    }
    return r.join(QLatin1Char(';'));
}

TEST(VFPeMensagens, RequestsWriteTheConstructorGroupFirstAndTheirValueForms) {
    TVerificarStatusValidador v;
    v.Identificador = 321;
    v.ChaveAcessoValidador = QStringLiteral("25CFE38D-3B92-46C0-91CA-CFF751A82D3D");
    v.IDFila = 77;
    v.CNPJ = QStringLiteral("11222333000181");
    // The whole command is compared, so element order and the spelling of names both count: the
    // validator key sits alone in the constructor group, and idFila comes before cnpj.
    EXPECT_EQ(v.AsXMLString(),
              QStringLiteral("<Integrador><Identificador><Valor>321</Valor></Identificador><Componente Nome=\"VFP-e\">"
                             "<Metodo Nome=\"VerificarStatusValidador\"><Construtor><Parametros><Parametro>"
                             "<Nome>chaveAcessoValidador</Nome><Valor>25CFE38D-3B92-46C0-91CA-CFF751A82D3D</Valor></Parametro>"
                             "</Parametros></Construtor><Parametros><Parametro><Nome>idFila</Nome><Valor>77</Valor></Parametro>"
                             "<Parametro><Nome>cnpj</Nome><Valor>11222333000181</Valor></Parametro></Parametros></Metodo>"
                             "</Componente></Integrador>"));

    TEnviarPagamento p;
    p.ChaveAcessoValidador = QStringLiteral("CHAVE");
    p.ChaveRequisicao = QStringLiteral("26359854-5698-1365-9856-965478231456");
    p.Estabelecimento = QStringLiteral("10");
    p.SerialPOS = QStringLiteral("ABC123");
    p.CNPJ = QStringLiteral("11222333000181");
    // Amounts are written with a point and two decimals: 1.5 becomes 1.50 and 10 becomes 10.00.
    p.IcmsBase = 1.5;
    p.ValorTotalVenda = 10;
    p.HabilitarMultiplosPagamentos = true;
    p.CodigoMoeda = QStringLiteral("BRL");
    p.EmitirCupomNFCE = true;
    // One text exercises each filter: the double space and the line break collapse to single
    // spaces, the accented letter loses its accent, and the angle brackets are escaped, giving
    // "Mesa 12 a &lt;vista&gt;".
    p.OrigemPagamento = QStringLiteral("Mesa  12\r\n à <vista>");
    // HabilitarControleAntiFraude is not assigned above, yet it is expected as false: an unset
    // flag is still sent.
    EXPECT_EQ(parametros(p.AsXMLString()),
              QStringLiteral("ChaveRequisicao=26359854-5698-1365-9856-965478231456;Estabelecimento=10;SerialPos=ABC123;"
                             "Cnpj=11222333000181;IcmsBase=1.50;ValorTotalVenda=10.00;HabilitarMultiplosPagamentos=true;"
                             "HabilitarControleAntiFraude=false;CodigoMoeda=BRL;EmitirCupomNFCE=true;"
                             "OrigemPagamento=Mesa 12 a &lt;vista&gt;"));
    // The special validator key: the total as its shortest decimal with a comma.
    TVFPeWriter::ChaveValidadorEspecial() = QStringLiteral("CHAVE");
    // The key set above equals this request's ChaveAcessoValidador, which is what switches the
    // form. The semicolons around the expected text make it match a whole value, so "10" cannot be
    // satisfied by "10.00".
    for (const auto& [total, texto] : {std::pair{10.0, "10"}, std::pair{10.5, "10,5"}}) {
        p.ValorTotalVenda = total;
        EXPECT_TRUE(parametros(p.AsXMLString()).contains(QStringLiteral(";ValorTotalVenda=%1;").arg(QLatin1String(texto))));
    }
    // The special key is reached through the class and not through one writer, so it outlives this
    // request. Left set, it would change the total's form in later requests that carry the same
    // validator key.
    TVFPeWriter::ChaveValidadorEspecial().clear();
    // Clear keeps the flags, the currency and the origin.
    p.Clear();
    EXPECT_TRUE(p.EmitirCupomNFCE);
    EXPECT_TRUE(p.HabilitarMultiplosPagamentos);
    EXPECT_EQ(p.CodigoMoeda, QStringLiteral("BRL"));
    // Fields outside that group go back to their empty values: no request key and a zero total.
    EXPECT_EQ(p.ChaveRequisicao, QString());
    EXPECT_EQ(p.ValorTotalVenda, 0.0);

    // Texts are filtered even with a CDATA section; an empty Tipo is still sent; broken rules
    // only record alerts.
    TStatusPagamento s;
    s.CodigoAutorizacao = QStringLiteral("<![CDATA[x]]>");
    s.Parcelas = 3;
    // Three decimals on purpose for the check: the value is still written, rounded to 12.35, and
    // the extra digit is reported as an alert.
    s.ValorPagamento = 12.345;
    s.UltimosQuatroDigitos = 1234;
    TStatusPagamentoW w(s);
    // A false result means that alerts were recorded, not that there is no text: XML() below still
    // holds the full command.
    EXPECT_FALSE(w.GerarXml());
    EXPECT_TRUE(parametros(w.XML()).startsWith(QStringLiteral("CodigoAutorizacao=&lt;![CDATA[x]]&gt;;Bin=;")));
    EXPECT_TRUE(parametros(w.XML()).contains(QStringLiteral("ValorPagamento=12.35;idFila=0;Tipo=;UltimosQuatroDigitos=1234")))
        << parametros(w.XML()).toStdString();
    // parametros gives "Tipo=" for a self-closed value and for an empty pair of tags alike, so the
    // raw text is checked here to fix the self-closed form.
    EXPECT_TRUE(w.XML().contains(QStringLiteral("<Parametro><Nome>Tipo</Nome><Valor/></Parametro>")));
    EXPECT_TRUE(w.ListaDeAlertas.contains(QStringLiteral("ValorPagamento: mais de 2 casas decimais")));
    EXPECT_TRUE(w.ListaDeAlertas.contains(QStringLiteral("Tipo: vazio")));

    TRespostaFiscal f;
    f.IDFila = 5;
    f.Nsu = QStringLiteral("999");
    // Unset fields keep their place in the list: ChaveAcesso and NumerodeAprovacao are sent empty
    // on either side of Nsu.
    EXPECT_TRUE(parametros(f.AsXMLString()).startsWith(QStringLiteral("idFila=5;ChaveAcesso=;Nsu=999;NumerodeAprovacao=;")));
}

TEST(VFPeMensagens, PaymentRequestReadsBackFromOneElementPerField) {
    TEnviarPagamento p;
    // Set before reading and absent from the text below, so the last check can show that a missing
    // element leaves the field as it was.
    p.EmitirCupomNFCE = true;
    // The text read here has one element per field, unlike the Nome and Valor pairs that
    // AsXMLString writes. Tag case is mixed, so names have to match regardless of case.
    p.SetAsXMLString(QStringLiteral("<Pagamento><IDENTIFICADOR>55</IDENTIFICADOR><chaveacessovalidador>K</chaveacessovalidador>"
                                    "<ChaveRequisicao>R</ChaveRequisicao><estabelecimento>E</estabelecimento><cnpj>C</cnpj>"
                                    "<SerialPos>S</SerialPos><IcmsBase>1.25</IcmsBase><ValorTotalVenda>30.5</ValorTotalVenda></Pagamento>"));
    EXPECT_EQ(p.Identificador, 55);
    EXPECT_EQ(QStringList({p.ChaveAcessoValidador, p.ChaveRequisicao, p.Estabelecimento, p.CNPJ, p.SerialPOS}),
              QStringList({"K", "R", "E", "C", "S"}));
    EXPECT_DOUBLE_EQ(p.IcmsBase, 1.25);
    EXPECT_DOUBLE_EQ(p.ValorTotalVenda, 30.5);
    EXPECT_TRUE(p.EmitirCupomNFCE);
}

TEST(VFPeMensagens, AnswersReadTheirElementsInAnyCase) {
    // The Integrador root is left open here; each answer below adds its Resposta and closes it.
    // There are two Valor elements, so reading 9 as the session proves it came from the
    // Identificador group and not from the "ok" one.
    const QString cab = QStringLiteral("<Integrador><Identificador><Valor>9</Valor></Identificador><IntegradorResposta>"
                                       "<Codigo>AP</Codigo><Valor>ok</Valor></IntegradorResposta>");
    TRespostaPagamento p;
    p.SetXML(cab + QStringLiteral("<Resposta><retorno>x</retorno><idpagamento>123</idpagamento><Mensagem>m</Mensagem>"
                                  "<StatusPagamento>Enviado</StatusPagamento></Resposta></Integrador>"));
    EXPECT_EQ(p.IDPagamento, 123);
    // Three fields are joined into one comparison: "m", "Enviado" and "x". A value landing in the
    // wrong field would change the order.
    EXPECT_EQ(p.Mensagem + p.StatusPagamento + p.Retorno, QStringLiteral("mEnviadox"));
    EXPECT_EQ(p.IntegradorResposta.Identificador, 9);
    EXPECT_EQ(p.IntegradorResposta.Codigo, QStringLiteral("AP"));

    TRespostaVerificarStatusValidador v;
    v.SetXML(cab + QStringLiteral("<Resposta><CodigoAutorizacao>A1</CodigoAutorizacao><Bin>411111</Bin><DonoCartao>MARIA</DonoCartao>"
                                  "<DataExpiracao>12/30</DataExpiracao><InstituicaoFinanceira>BANCO</InstituicaoFinanceira>"
                                  "<Parcelas>2</Parcelas><UltimosQuatroDigitos>4321</UltimosQuatroDigitos>"
                                  "<CodigoPagamento>P9</CodigoPagamento><ValorPagamento>25.75</ValorPagamento><IDFILA>88</IDFILA>"
                                  "<Tipo>1</Tipo><retorno>r</retorno></Resposta></Integrador>"));
    EXPECT_EQ(QStringList({v.CodigoAutorizacao, v.Bin, v.DonoCartao, v.DataExpiracao, v.InstituicaoFinanceira, v.CodigoPagamento,
                           v.Tipo, v.Retorno}),
              QStringList({"A1", "411111", "MARIA", "12/30", "BANCO", "P9", "1", "r"}));
    EXPECT_EQ(v.Parcelas, 2);
    EXPECT_EQ(v.UltimosQuatroDigitos, 4321);
    EXPECT_DOUBLE_EQ(v.ValorPagamento, 25.75);
    EXPECT_EQ(v.IDFila, 88);

    // A plain answer is the result itself, with an empty header.
    struct Caso {
        QString xml;
        QString retorno;
        int identificador;
    };
    // "OK" is no XML, so it becomes the result and the session stays 0. The second text has a
    // header, so 77 is taken from retorno and 9 from the Identificador group. Both classes must
    // agree on both inputs, differing just in the field that receives the result.
    for (const Caso& c : {Caso{QStringLiteral("OK"), QStringLiteral("OK"), 0},
                          Caso{cab + QStringLiteral("<Resposta><retorno>77</retorno></Resposta></Integrador>"), QStringLiteral("77"), 9}}) {
        TRespostaStatusPagamento s;
        s.SetXML(c.xml);
        EXPECT_EQ(s.Retorno, c.retorno);
        EXPECT_EQ(s.IntegradorResposta.Identificador, c.identificador);
        // XML() gives back the text exactly as it was received, whichever form it had.
        EXPECT_EQ(s.XML(), c.xml);
        TRetornoRespostaFiscal r;
        r.SetXML(c.xml);
        EXPECT_EQ(r.IdRespostaFiscal, c.retorno);
        EXPECT_EQ(r.IntegradorResposta.Identificador, c.identificador);
    }
}

// The four exchanges through the Integrador: component, method, file name, the request's
// session, the answer loaded whole; cardholder data masked in backups and log.
TEST(VFPeMensagens, TheFourExchangesThroughTheIntegrador) {
    // Declared first and so destroyed last: the folder outlives the simulator and the exchanger
    // that work in it.
    QTemporaryDir pasta;
    SimuladorIntegrador sim(pasta.filePath(QStringLiteral("in")), pasta.filePath(QStringLiteral("out")));
    // The answer echoes the session and the method, so each check below can tell which command it
    // belongs to. One body serves the four answer types, each picking the elements it knows. The
    // holder's name is there to test masking on the answer side too.
    sim.Responder = [](const ComandoIntegrador& k) {
        return QStringLiteral("<Integrador><Identificador><Valor>%1</Valor></Identificador><IntegradorResposta><Codigo>AP</Codigo>"
                              "</IntegradorResposta><Resposta><retorno>%2</retorno><IDPagamento>41</IDPagamento>"
                              "<DonoCartao>MARIA SOUZA</DonoCartao><idFila>8</idFila></Resposta></Integrador>")
            .arg(k.Sessao)
            .arg(k.Metodo);
    };
    TZOReIntegrador integ;
    // The exchanger must share both folders with the simulator, or neither would find the other's
    // files.
    integ.SetPastaInput(pasta.filePath(QStringLiteral("in")));
    integ.SetPastaOutput(pasta.filePath(QStringLiteral("out")));
    integ.SetPastaBackup(pasta.filePath(QStringLiteral("bkp")));
    QStringList log;
    integ.OnGravarLog = [&](const QString& l, bool& t) {
        log << l;
        t = true;
    };
    int proxima = 500;
    // Sessions are handed out in call order, 500 to 503 for the four exchanges. The file names and
    // identifiers expected below depend on that order.
    integ.OnGetNumeroSessao = [&](int& n) { n = proxima++; };

    TEnviarPagamento p;
    p.ChaveAcessoValidador = QStringLiteral("CHAVESECRETA");
    auto rp = integ.EnviarPagamento(p);
    // The session is written into the caller's own request object, not just into the text sent.
    EXPECT_EQ(p.Identificador, 500);
    EXPECT_EQ(rp->IDPagamento, 41);
    EXPECT_EQ(rp->Retorno, QStringLiteral("EnviarPagamento"));
    TVerificarStatusValidador v;
    auto rv = integ.VerificarStatusValidador(v);
    EXPECT_EQ(rv->IDFila, 8);
    EXPECT_EQ(rv->DonoCartao, QStringLiteral("MARIA SOUZA"));
    TRespostaFiscal f;
    auto rf = integ.RespostaFiscal(f);
    // This type stores the retorno element, here the echoed method name, in IdRespostaFiscal; the
    // other answers keep it in Retorno.
    EXPECT_EQ(rf->IdRespostaFiscal, QStringLiteral("RespostaFiscal"));
    TStatusPagamento s;
    s.DonoCartao = QStringLiteral("JOSE DA SILVA");
    s.Bin = QStringLiteral("522222");
    auto rs = integ.EnviarStatusPagamento(s);
    EXPECT_EQ(rs->Retorno, QStringLiteral("EnviarStatusPagamento"));
    EXPECT_EQ(rs->IntegradorResposta.Identificador, 503);

    // An ASSERT and not an EXPECT, because the checks below index entries 0 and 3 and must not run
    // on a shorter list.
    ASSERT_EQ(sim.Recebidos().size(), 4);
    QStringList vistos;
    // One line per command, file first. The expected file name is the method in lower case, a
    // hyphen and the session.
    for (const ComandoIntegrador& c : sim.Recebidos()) vistos << c.Arquivo + QLatin1Char(' ') + c.Componente + QLatin1Char('/') + c.Metodo;
    EXPECT_EQ(vistos, QStringList({"enviarpagamento-500.xml VFP-e/EnviarPagamento",
                                   "verificarstatusvalidador-501.xml VFP-e/VerificarStatusValidador",
                                   "respostafiscal-502.xml VFP-e/RespostaFiscal",
                                   "enviarstatuspagamento-503.xml VFP-e/EnviarStatusPagamento"}));
    // The command that reaches the simulator must carry the real values; masking applies to the
    // copies alone. Without these two checks, masking the request itself would go unnoticed.
    EXPECT_TRUE(sim.Recebidos()[3].Texto.contains(QLatin1String("JOSE DA SILVA")));
    EXPECT_TRUE(sim.Recebidos()[0].Texto.contains(QLatin1String("CHAVESECRETA")));
    EXPECT_TRUE(log.first().startsWith(QLatin1String("EnviarPagamento( <Integrador>"))) << log.first().toStdString();
    // The log and the backup files go into one text, so each secret needs a single search.
    // Subfolders are walked because the files may lie below the backup folder.
    QString copias = log.join(QLatin1Char('\n'));
    QDirIterator it(pasta.filePath(QStringLiteral("bkp")), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile arq(it.next());
        if (arq.open(QIODevice::ReadOnly)) copias += QString::fromUtf8(arq.readAll());
    }
    // The first comes from the payment request, the next two from the status request and the last
    // from the simulated answers, so both directions are covered.
    for (const char* segredo : {"CHAVESECRETA", "JOSE DA SILVA", "522222", "MARIA SOUZA"})
        EXPECT_FALSE(copias.contains(QLatin1String(segredo))) << segredo;

    // No answer: the exchanger's time-out.
    sim.Modo = SimuladorIntegrador::TModo::NuncaPega;
    // Kept last because the mode stays on the simulator: a normal exchange after it would get no
    // answer either.
    EXPECT_THROW(integ.EnviarPagamento(p), EComandoIntegradorException);
}

}  // namespace
}  // namespace zunfo::test
