// Stored XML of documents and events loaded back into the component.
#include "NFCeFixture.h"

#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "support_escrita.h"

#include <QDir>
#include <QSqlQuery>

namespace zunfo::test {
namespace {

// Checks what the component does with XML kept in the database: loading it by key or by sale, the
// exact failure texts, and the recording of an authorisation. The tests insert rows with linha,
// mostly holding XML that documento has just generated, then call estacao and read the outcome
// from the loaded document, the table, the log folder or the dialogs. The rows must exist before
// the load, and recording a protocol needs a loaded document.
class XmlArmazenado : public NFCeTest {
protected:
    // The XML of a filled NFC-e with that number, as the writer makes it.
    static QString documento(int numero) {
        TZOReNFe c;
        c.Configuracoes().Geral().SetModeloDF(moNFCe);
        NotaFiscal& nota = c.NotasFiscais().Add();
        testes::PreencherNFCe(nota.NFe());
        // Set after PreencherNFCe, which writes 42 here, and before GerarNFe, so that the XML
        // carries the requested number.
        nota.NFe().Ide.nNF = numero;
        c.NotasFiscais().GerarNFe();
        return nota.XMLOriginal();
    }
    // The id is also used as numero. The insert leaves situacao out, and the last test reads EM
    // ABERTO there before any authorisation is recorded.
    static void linha(int id, int venda, const QString& chave, const QString& xml) {
        QSqlQuery q(TestDatabase::Connection());
        q.prepare(QStringLiteral("INSERT INTO nfce (id, id_empresa, venda, serie, numero, chave_acesso, xml) VALUES (?, 1, ?, 1, ?, ?, ?)"));
        q.addBindValue(id);
        q.addBindValue(venda);
        q.addBindValue(id);
        q.addBindValue(chave);
        // A null QString is bound as a typed SQL NULL, so the row holds no XML; other text, even
        // text that is not XML, is bound as given.
        q.addBindValue(xml.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(xml));
        ASSERT_TRUE(q.exec());
    }
};

TEST_F(XmlArmazenado, RecargaPorChaveEPorVenda) {
    const QString antigo = documento(11);
    const QString atual = documento(12);
    linha(1, 5, QStringLiteral("CHAVE1"), antigo);
    linha(2, 5, QStringLiteral("CHAVE2"), atual);
    linha(3, 5, QStringLiteral("CHAVE3"), QString());  // a later attempt that holds no XML yet
    // Rows 1 to 3 share sale 5. Row 3 is the newest but has no XML, so the load must pass over it
    // and take row 2, number 12, and not row 1.
    estacao->doCarregarXMLNFeFromDBPorVenda(5);
    ASSERT_NE(estacao->ObjNFCe(), nullptr);
    EXPECT_EQ(estacao->ObjNFCe()->Ide.nNF, 12);
    EXPECT_EQ(estacao->ToChaveAcessoComponente().size(), 44);
    // A second load replaces the first: the list still holds one document, now number 11.
    estacao->doCarregarXMLNFeFromDB(QStringLiteral("CHAVE1"));
    EXPECT_EQ(estacao->ZOReNFCe().NotasFiscais().Count(), 1);
    EXPECT_EQ(estacao->ObjNFCe()->Ide.nNF, 11);

    estacao->doGravarLogXML(QStringLiteral("erro-geral"));
    // The file name takes its number from the document now loaded, 11 padded to four digits.
    const QStringList logs = QDir(home->File(QStringLiteral("Log/NFCe/erro-geral"))).entryList(QDir::Files);
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(logs.first().startsWith(QStringLiteral("Numero_0011_"))) << logs.first().toStdString();
    EXPECT_TRUE(logs.first().endsWith(QStringLiteral(".xml")));
}

TEST_F(XmlArmazenado, TextosDeFalha) {
    linha(1, 6, QStringLiteral("RUIM"), QStringLiteral("isto não é XML"));
    const struct {
        std::function<void()> recarga;
        const char* texto;
    } casos[] = {
        {[&] { estacao->doCarregarXMLNFeFromDB(QStringLiteral("NENHUMA")); },
         "[ERRO AO CONSULTAR XML NO BANCO]:\r\nXML da NFC-e informada não encontrado no Banco de Dados !"},
        {[&] { estacao->doCarregarXMLNFeFromDBPorVenda(99); },
         "[ERRO AO CONSULTAR XML NO BANCO]:\r\nXML da NFC-e informada não encontrado no Banco de Dados !"},
        {[&] { estacao->doCarregarXMLNFeFromDB(QStringLiteral("RUIM")); },
         "[ERRO AO CONSULTAR XML NO BANCO]:\r\nNão foi possível carregar o XML da NFC-e informada !"},
        {[&] { estacao->doCarregarXMLEventoFromDB(1, QStringLiteral("CANC")); },
         "[ERRO AO CONSULTAR XML DO EVENTO NO BANCO]:\r\nXML do Evento não encontrado no Banco de Dados !"},
    };
    for (const auto& c : casos) EXPECT_EQ(erroDe(c.recarga), QString::fromUtf8(c.texto));
    // With the event row in place the search succeeds, so the call that gave "not found" in the
    // table above now fails on the unreadable content.
    TestDatabase::Exec(QStringLiteral("INSERT INTO nfce_evento (id_nfce, tipo, xml) VALUES (1, 'CANC', 'nada')"));
    EXPECT_EQ(erroDe([&] { estacao->doCarregarXMLEventoFromDB(1, QStringLiteral("CANC")); }),
              QStringLiteral("[ERRO AO CONSULTAR XML DO EVENTO NO BANCO]:\r\nNão foi possível carregar o XML do Evento !"));
    EXPECT_EQ(estacao->ObjNFCe(), nullptr);
    EXPECT_EQ(estacao->ToChaveAcessoComponente(), QString());
}

TEST_F(XmlArmazenado, ProtocoloPorChaveGravaAAutorizacao) {
    linha(1, 5, QStringLiteral("35260111222333000181650010000000121000000012"), documento(12));
    estacao->doCarregarXMLNFeFromDBPorVenda(5);
    TRetConsultaNFCe r;
    r.cStat = 217;  // not found: nothing happens
    estacao->doGravaProtocoloPorChave(5, r);
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(situacao, '') FROM nfce")).toString(), QStringLiteral("EM ABERTO"));
    r.cStat = 100;
    r.XMotivo = QStringLiteral("Autorizado o uso da NF-e");
    r.Protocolo = QStringLiteral("135260000000001");
    r.DhRecbto = QDateTime(QDate(2026, 1, 5), QTime(10, 30));
    r.NFeChave = QStringLiteral("35260111222333000181650010000000121000000012");
    estacao->doGravaProtocoloPorChave(5, r);
    EXPECT_EQ(valor(QStringLiteral("SELECT situacao || '|' || cstat || '|' || nprot || '|' || xmotivo FROM nfce")).toString(),
              QStringLiteral("Autorizada|100|135260000000001|Autorizado o uso da NF-e"));
    // The protocol must reach the loaded document as well as the row.
    EXPECT_EQ(estacao->ObjNFCe()->procNFe.nProt, QStringLiteral("135260000000001"));
    // Nothing loaded: the failure is shown, not raised.
    estacao->ZOReNFCe().NotasFiscais().Clear();
    dialogs.AllowNotices();
    estacao->doGravaProtocoloPorChave(5, r);
    EXPECT_TRUE(dialogs.Requests().last().text.startsWith(QStringLiteral("[ERRO AO ADICIONAR PROTOCOLO POR CHAVE]: ")));
}

}  // namespace
}  // namespace zunfo::test
