// The reader on its own: the forms a document is stored and exchanged in, the defaults and
// tolerances of the groups, and the refusal of broken and hostile input.
#include "support_leitura.h"

#include "core/Exceptions.h"
#include "fiscal/base/uZOReCampos.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zunfo;
using namespace zunfo::testes;

namespace {

// A written document of the model as its text.
QString Escrito(int modelo, const std::function<void(TNFe&)>& ajustar = {}) {
    TEscrita e;
    Preencher(e.nfe, modelo);
    // The hook runs after the fixture is filled and before the text is generated, so it can
    // overwrite what the fixture set. An empty hook is skipped because calling an empty
    // std::function throws.
    if (ajustar) ajustar(e.nfe);
    return e.Gerar();
}

// Replaces every occurrence of the search text, so it must be specific enough to hit one element.
// The check that it occurs is non-fatal: if it is missing, the test is marked failed but the
// unchanged text is still returned and read.
QString Trocar(QString texto, const char* de, const QString& para) {
    EXPECT_TRUE(texto.contains(QLatin1String(de))) << de;
    return texto.replace(QLatin1String(de), para);
}
QString Trocar(const QString& texto, const char* de, const char* para) { return Trocar(texto, de, U(para)); }

// The text of the exception the read raises; empty when it completes.
template <class E = Exception>
QString Falha(const QString& texto, TNFe& nfe) {
    try {
        // An exception of another type is not caught here, so naming EZOReXmlException in the call
        // also checks which type was raised.
        LerDocumento(texto, nfe);
    } catch (const E& e) {
        return e.message();
    }
    // An empty result stands for a completed read, which is why callers test it with isEmpty or
    // compare it with a full message.
    return QString();
}
template <class E = Exception>
QString Falha(const QString& texto) {
    TNFe nfe;
    return Falha<E>(texto, nfe);
}

// The protocol has no xmlns of its own and takes the namespace from the root put around it. Its
// receipt time is 14:03:32, five seconds after the emission at 14:03:27, so mixing up the two
// dates would show.
const char* kProtocolo =
    "<protNFe versao=\"4.00\"><infProt Id=\"ID135240000012345\"><tpAmb>1</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>"
    "<chNFe>35240511222333000181550010000000421202405105</chNFe><dhRecbto>2024-05-10T14:03:32-03:00</dhRecbto>"
    "<nProt>135240000012345</nProt><digVal>Xq0m8nTQ4rPbTmmZ6xD7QZ1VsEs=</digVal><cStat>100</cStat>"
    "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>";

QString Processado(const QString& nfe, const char* raiz) {
    QString corpo = nfe;
    // An XML declaration may stand only at the very start of a document; left in place it would
    // sit inside the new root and make the text malformed.
    corpo.remove(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    return QStringLiteral("<%1 xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">").arg(QLatin1String(raiz)) +
           corpo + QLatin1String(kProtocolo) + QStringLiteral("</%1>").arg(QLatin1String(raiz));
}

}  // namespace

TEST(LeituraFormas, EveryStoredFormReadsItsDocumentAndProtocol) {
    const QString nfe = Escrito(55);
    struct Caso {
        const char* nome;
        QString texto;
        bool documento;  // the NFe groups are read
        bool protocolo;  // procNFe filled
        QDateTime dEmi;
    };
    const QDateTime emissao(QDate(2024, 5, 10), QTime(14, 3, 27));
    // The date cases fix what is kept of dhEmi: the clock as written, with no zone conversion, in
    // whole seconds. So 13:30:00Z reads as 13:30, not 10:30, and 13:30:00.123-02:00 reads as
    // 13:30:00.000. The prefixed case also drops the default namespace, so the elements inside no
    // longer inherit one and must still be found.
    const Caso casos[] = {
        {"bare NFe", nfe, true, false, emissao},
        {"nfeProc", Processado(nfe, "nfeProc"), true, true, emissao},
        {"procNFe", Processado(nfe, "procNFe"), true, true, emissao},
        {"prefixed namespace",
         Trocar(Trocar(nfe, "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">",
                       "<nfe:NFe xmlns:nfe=\"http://www.portalfiscal.inf.br/nfe\">"),
                "</NFe>", "</nfe:NFe>"),
         true, false, emissao},
        {"nfeProc without NFe",
         QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") +
             QLatin1String(kProtocolo) + QStringLiteral("</nfeProc>"),
         false, true, QDateTime()},
        {"versao with comma", Trocar(nfe, "versao=\"4.00\"", "versao=\"4,00\""), true, false, emissao},
        {"dhEmi with offset", Trocar(nfe, "2024-05-10T14:03:27-03:00", "2024-01-15T10:30:00-03:00"), true, false,
         QDateTime(QDate(2024, 1, 15), QTime(10, 30))},
        {"dhEmi in UTC", Trocar(nfe, "2024-05-10T14:03:27-03:00", "2024-01-15T13:30:00Z"), true, false,
         QDateTime(QDate(2024, 1, 15), QTime(13, 30))},
        {"dhEmi with fractions", Trocar(nfe, "2024-05-10T14:03:27-03:00", "2024-01-15T13:30:00.123-02:00"), true,
         false, QDateTime(QDate(2024, 1, 15), QTime(13, 30))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFe n;
        // The read reports success even for the nfeProc that holds no NFe: a protocol alone is
        // enough.
        ASSERT_TRUE(LerDocumento(c.texto, n));
        EXPECT_EQ(n.Ide.dEmi, c.dEmi);
        if (c.documento) {
            EXPECT_EQ(n.infNFe.ID, QStringLiteral("NFe35240511222333000181550010000000421202405105"));
            EXPECT_DOUBLE_EQ(n.infNFe.Versao, 4.0);
            EXPECT_EQ(n.Ide.nNF, 42);
            EXPECT_EQ(n.Emit.CNPJCPF, QString::fromLatin1(kCNPJEmitente));
            ASSERT_EQ(n.Det.Count(), 1);
            EXPECT_EQ(n.Det[0].Prod.xProd, QStringLiteral("QUEIJO MUSSARELA PECA 5KG"));
            EXPECT_EQ(n.Det[0].Imposto.ICMS.vICMS, C("22.74"));
        } else {
            EXPECT_TRUE(n.infNFe.ID.isEmpty());
            EXPECT_EQ(n.Det.Count(), 0);
        }
        if (c.protocolo) {
            EXPECT_EQ(n.procNFe.cStat, 100);
            EXPECT_EQ(n.procNFe.nProt, QStringLiteral("135240000012345"));
            EXPECT_EQ(n.procNFe.digVal, QStringLiteral("Xq0m8nTQ4rPbTmmZ6xD7QZ1VsEs="));
            EXPECT_EQ(n.procNFe.dhRecbto, QDateTime(QDate(2024, 5, 10), QTime(14, 3, 32)));
            EXPECT_EQ(n.procNFe.chNFe, QStringLiteral("35240511222333000181550010000000421202405105"));
        } else {
            EXPECT_EQ(n.procNFe.cStat, 0);
            EXPECT_TRUE(n.procNFe.nProt.isEmpty());
        }
    }
}

TEST(LeituraFuso, TheOffsetReadIsWrittenBackUnchanged) {
    // The fixture's issuer is in São Paulo, whose rule gives -03:00.
    const QString nfe = Escrito(55);
    // Z comes back as +00:00, the same offset in numeric form. With no offset in the text there is
    // nothing to restore, and the writer falls back on the rule of the issuer's place.
    struct Caso {
        const char* lido;     // the offset in the file, after 2024-05-10T14:03:27
        const char* escrito;  // what the writer puts back
    } casos[] = {
        {"-04:00", "-04:00"}, {"-05:00", "-05:00"}, {"-02:00", "-02:00"}, {"Z", "+00:00"}, {"", "-03:00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lido);
        const QString texto =
            Trocar(nfe, "<dhEmi>2024-05-10T14:03:27-03:00</dhEmi>", "<dhEmi>2024-05-10T14:03:27" + U(c.lido) + "</dhEmi>");
        // Reader and writer share e.nfe, which is how the offset gets from one to the other; dEmi
        // itself compares equal for all five offsets. A new TEscrita per case keeps one case's
        // offset out of the next.
        TEscrita e;
        ASSERT_TRUE(LerDocumento(texto, e.nfe));
        EXPECT_EQ(e.nfe.Ide.dEmi, QDateTime(QDate(2024, 5, 10), QTime(14, 3, 27)));  // the clock as written
        const QString escrito = e.Gerar();
        EXPECT_TRUE(escrito.contains("<dhEmi>2024-05-10T14:03:27" + U(c.escrito) + "</dhEmi>")) << escrito.toStdString();
    }
    // dhSaiEnt keeps its own.
    const QString comSaida = Escrito(55, [](TNFe& n) { n.Ide.dSaiEnt = QDateTime(QDate(2024, 5, 10), QTime(15, 0)); });
    // The two offsets are kept apart: with dhSaiEnt at -04:00, dhEmi must still go out at -03:00.
    // A single offset for the whole document would fail one of the last two checks.
    TEscrita e;
    ASSERT_TRUE(LerDocumento(Trocar(comSaida, "<dhSaiEnt>2024-05-10T15:00:00-03:00</dhSaiEnt>",
                                    "<dhSaiEnt>2024-05-10T15:00:00-04:00</dhSaiEnt>"),
                             e.nfe));
    const QString escrito = e.Gerar();
    EXPECT_TRUE(escrito.contains("<dhSaiEnt>2024-05-10T15:00:00-04:00</dhSaiEnt>")) << escrito.toStdString();
    EXPECT_TRUE(escrito.contains("<dhEmi>2024-05-10T14:03:27-03:00</dhEmi>")) << escrito.toStdString();
}

TEST(LeituraFalhas, BrokenInputEndsTheReadWithItsText) {
    TNFeXmlReader semDestino(nullptr);
    // The text is a complete document, so the null destination is the one reason for the refusal.
    semDestino.Arquivo = Escrito(65);
    try {
        semDestino.LerXml();
        ADD_FAILURE() << "read without a document";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), U("Destino não informado, informe a classe [TNFe] de destino."));
    }

    const QString nfe = Escrito(55);
    const QString ide = QStringLiteral("<ide><cUF>35</cUF>");
    struct Caso {
        const char* nome;
        QString texto;
        const char* mensagem;
    };
    // The date messages differ by stage: 31/12 does not have the expected shape, while 2024-13-01
    // does and fails on month 13. The competence month is completed with -01 before conversion, so
    // a missing competApur leaves just '-01' in the message. The unknown codes here raise an
    // error, whereas finNFe 7 is tolerated and read as fnNormal.
    const Caso casos[] = {
        {"empty text", QString(), "Arquivo xml da Nfe não carregado."},
        {"no infNFe", QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><enviNFe/></NFe>"),
         "Arquivo xml incorreto."},
        {"a sending batch", QStringLiteral("<enviNFe versao=\"4.00\"><idLote>1</idLote></enviNFe>"),
         "Arquivo xml incorreto."},
        {"no Id", Trocar(nfe, "Id=\"NFe35240511222333000181550010000000421202405105\" ", ""),
         "Não encontrei o atributo: Id"},
        {"no versao", Trocar(nfe, " versao=\"4.00\"", ""), "Não encontrei o atributo: versao"},
        {"versao not a number", Trocar(nfe, "versao=\"4.00\"", "versao=\"abc\""),
         "'abc' não é um valor de ponto flutuante válido"},
        {"debit type outside its array", Trocar(nfe, "<indIntermed>", "<tpNFDebito>99</tpNFDebito><indIntermed>"),
         "Valor string inválido para TtpNFDebito: 99"},
        {"credit type outside its array", Trocar(nfe, "<indIntermed>", "<tpNFCredito>77</tpNFCredito><indIntermed>"),
         "Valor string inválido para TtpNFCredito: 77"},
        {"payment indicator outside its array", Trocar(nfe, "<indPag>1</indPag>", "<indPag>7</indPag>"),
         "Valor string inválido para TpcnIndicadorPagamento: 7"},
        {"IBS/CBS CST outside its array",
         Trocar(nfe, "</COFINS></imposto>", "</COFINS><IBSCBS><CST>999</CST></IBSCBS></imposto>"),
         "Valor string inválido para TCSTIBSCBS: 999"},
        {"presumed credit outside its array",
         Trocar(nfe, "</COFINS></imposto>",
                "</COFINS><IBSCBS><CST>000</CST><gCredPresOper><cCredPres>99</cCredPres></gCredPresOper></IBSCBS>"
                "</imposto>"),
         "Valor string inválido para TcCredPres: 99"},
        {"import declaration date", Trocar(nfe, "<indTot>1</indTot>", "<indTot>1</indTot><DI><nDI>1</nDI><dDI>ontem</dDI></DI>"),
         "'ontem' não é uma data válida"},
        {"batch date", Trocar(nfe, "<indTot>1</indTot>", "<indTot>1</indTot><rastro><nLote>1</nLote><dFab>2024-13-01</dFab></rastro>"),
         "Argumento inválido para codificação de data"},
        {"medicine date", Trocar(nfe, "<indTot>1</indTot>", "<indTot>1</indTot><med><cProdANVISA>1</cProdANVISA><dVal>31/12</dVal></med>"),
         "'31/12' não é uma data válida"},
        {"competence month",
         Trocar(nfe, "</COFINS></imposto>",
                "</COFINS><IBSCBS><CST>000</CST><gAjusteCompet><vIBS>1</vIBS></gAjusteCompet></IBSCBS></imposto>"),
         "'-01' não é uma data válida"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Falha(c.texto), U(c.mensagem));
    }
    // What was read before the failure stays; the rest keeps its value.
    TNFe n;
    // The bad dDI sits in the item, which is read after ide and before the totals. Hence nNF is
    // already 42 while vNF is still zero: a caller that catches the exception holds a half-filled
    // document.
    EXPECT_FALSE(Falha(Trocar(nfe, "<indTot>1</indTot>", "<indTot>1</indTot><DI><dDI>x</dDI></DI>"), n).isEmpty());
    EXPECT_EQ(n.Ide.nNF, 42);
    EXPECT_EQ(n.Total.ICMSTot.vNF, Currency());
    // A document that is not XML at all is the parser's refusal.
    EXPECT_FALSE(Falha<EZOReXmlException>(Documento("<NFe><infNFe>")).isEmpty());
}

TEST(LeituraFalhas, HostileDocumentsAreRefusedBeforeAnythingIsRead) {
    const QString nfe = Escrito(65);
    QString corpo = nfe;
    corpo.remove(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // Declares an external entity that names a local file and refers to it from natOp. Were it
    // expanded, the content would land in a field the test can inspect.
    const QString entidade = QStringLiteral("<!DOCTYPE NFe [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>") +
                             Trocar(corpo, "<natOp>", "<natOp>&x;");
    QString risos = QStringLiteral("<!DOCTYPE NFe [<!ENTITY l0 \"lol\">");
    // Each level refers ten times to the one below: l1 is 10 copies of l0, l2 is 100, and l9 is
    // 10^9 copies of three letters, about 3 GB from a text of a few kilobytes. The refusal
    // therefore has to come before expansion.
    for (int i = 1; i <= 9; ++i)
        risos += QStringLiteral("<!ENTITY l%1 \"&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;\">").arg(i).arg(i - 1);
    risos += QStringLiteral("]>") + Trocar(corpo, "<natOp>", "<natOp>&l9;");
    for (const QString& texto : {entidade, risos}) {
        TNFe n;
        EXPECT_FALSE(Falha<EZOReXmlException>(texto, n).isEmpty());
        EXPECT_EQ(n.Ide.nNF, 0);
        EXPECT_TRUE(n.Ide.natOp.isEmpty());
    }

    // Larger than the configured limit: refused unparsed, with the base's own text.
    TNFe n;
    TNFeXmlReader leitor(&n);
    // The limit is below the 5000 letters put into natOp alone, so the document exceeds it
    // whatever the rest of the fixture weighs.
    leitor.TamanhoMaximoXml = 4096;
    leitor.Arquivo = Trocar(nfe, "<natOp>", QStringLiteral("<natOp>") + QString(5000, QLatin1Char('A')));
    // The expected message reports the size of the converted bytes, not the length of the QString,
    // which counts UTF-16 units.
    const qint64 tamanho = ZOReLibXml::BytesDocumento(leitor.Arquivo).size();
    try {
        leitor.LerXml();
        ADD_FAILURE() << "oversized document read";
    } catch (const EZOReXmlException& e) {
        EXPECT_EQ(e.message(), ZOReLibXml::TextoTamanhoExcedido(tamanho, 4096));
    }
    EXPECT_EQ(n.Ide.nNF, 0);
    // The default limit holds whatever the document object was set to before.
    TNFe grande;
    TNFeXmlReader padrao(&grande);
    // This allows 1 TiB, far above the 11 MiB document below, so the exception shows that LerXml
    // puts the reader's own limit in place of this value.
    padrao.Document().SetTamanhoMaximo(1LL << 40);
    padrao.Arquivo = Trocar(nfe, "<natOp>", QStringLiteral("<natOp>") + QString(11 * 1024 * 1024, QLatin1Char('A')));
    EXPECT_THROW(padrao.LerXml(), EZOReXmlException);
    EXPECT_EQ(grande.Ide.nNF, 0);
}
