// A sale whose NFC-e failed (refused by the authority, or stopped before it was sent) through a
// checkout's closing: the closing rolls back, the attempt's number goes back to the sequence (the
// authority holds nothing of it), and the console lists the failure under "Com Erro" with its
// reason until the sale is closed again on its document.
#include "ConferenciaSefaz.h"
#include "EnvioFixture.h"
#include "EstacaoTeste.h"

#include "fiscal/nfce/uConsVendaSAT.h"
#include "support/SegundaEmpresa.h"

namespace zunfo::test {
namespace {

class FalhasNFCe : public Envio {
public:
    void SetUp() override {
        Envio::SetUp();
        EntraNaEmpresa(1);
        emissor = std::make_unique<TEmissorNFCeEstacao>(*estacao);
        TestDatabase::Exec(QStringLiteral("INSERT INTO caixa (id_caixa, id_empresa, id_situacao) VALUES (1, 1, 1)"));
    }
    void TearDown() override {
        emissor.reset();
        SaiDaEmpresa();
        Envio::TearDown();
    }
    void venda(int v) {
        vendaBalcao(v);
        TestDatabase::Exec(QStringLiteral("UPDATE venda SET id_caixa_abertura = 1 WHERE ven_001 = %1").arg(v));
    }
    // The console's "Com Erro" rows of today.
    static QList<TLinhaConsVenda> comErro() {
        TFiltroConsVenda f;
        f.data1 = f.data2 = QDate::currentDate();
        f.situacao = 6;
        return TConsVendaSAT::doFiltrarNFCe(f);
    }
    std::unique_ptr<TEmissorNFCeEstacao> emissor;
};

TEST_F(FalhasNFCe, RecusadaFicaComErroComOMotivoENaoPrendeONumero) {
    struct Caso {
        const char* nome;
        std::function<void(FalhasNFCe&)> causa, conserto;
        const char* motivo;  // a piece of the listed reason
        int cstat;           // as listed (0: no answer of the authority)
        bool comNumero;      // the attempt had taken a number
    };
    const std::vector<Caso> casos = {
        {"códigos fiscais errados",
         [](FalhasNFCe&) { TestDatabase::Exec(QStringLiteral("UPDATE materiais SET ncm = NULL WHERE mat_001 = 1")); },
         [](FalhasNFCe&) { TestDatabase::Exec(QStringLiteral("UPDATE materiais SET ncm = '21069090' WHERE mat_001 = 1")); },
         "[PRODUTO 1] - Campo NCM [] deve possuir 2 ou 8 digitos", 0, false},
        {"rejeição 464 (CSC)", [](FalhasNFCe& t) { t.sefaz->DefinirCSC(1, QStringLiteral("OUTRO")); },
         [](FalhasNFCe& t) { t.sefaz->DefinirCSC(1, QStringLiteral("CSCTESTE123")); }, "Rejeição 464", 464, true},
        {"rejeição sem tratamento", [](FalhasNFCe& t) { t.sefaz->RecusarLote(QStringLiteral("NFeAutorizacao4"), 999); }, {},
         "Rejeição 999", 999, true},
        {"falha local", [](FalhasNFCe& t) { t.roteiro->FalhasEnvio.push_back(QStringLiteral("Falha no Certificado Digital")); },
         {}, "Falha no Certificado Digital", 0, true},
    };
    int v = 700;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        online();
        venda(++v);
        // The number the sale's document takes: the next one of the series.
        const int proximo = conta(QStringLiteral("SELECT COALESCE(MAX(numero), 0) + 1 FROM nfce WHERE id_empresa = 1 AND serie = 1"));
        c.causa(*this);
        QString erro;
        EXPECT_FALSE(FechaVendaComNFCe(*emissor, v, erro));
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.motivo))) << erro.toStdString();
        // The closing rolled back; no document stands, its number is free again.
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM venda WHERE ven_001 = %1 AND tipofiscal = 'NFC-e'").arg(v)), 0);
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfce WHERE venda = %1").arg(v)), 0);
        QList<TLinhaConsVenda> erros = comErro();
        ASSERT_EQ(erros.size(), 1);
        const TLinhaConsVenda& l = erros.front();
        EXPECT_EQ(l.id_venda, v);
        EXPECT_EQ(l.situacao, QStringLiteral("Erro"));
        EXPECT_TRUE(l.falha);
        EXPECT_EQ(l.id_documento, 0);
        EXPECT_TRUE(l.motivo.contains(QString::fromUtf8(c.motivo))) << l.motivo.toStdString();
        EXPECT_EQ(l.cstat, c.cstat);
        EXPECT_EQ(l.cupom_sat, c.comNumero ? proximo : 0);
        EXPECT_EQ(l.serie, c.comNumero ? 1 : 0);
        EXPECT_DOUBLE_EQ(l.valor, 50);
        // Nothing to edit, cancel, print or settle on it.
        const THabilitacaoConsVenda h = TConsVendaSAT::Habilitacao(&l);
        EXPECT_FALSE(h.editar || h.cancelar || h.regularizar || h.autorizar || h.visualizar || h.imprimir);

        // Fixed and closed again: the same number, authorised once; the failure leaves the list
        // and stays recorded.
        if (c.conserto) c.conserto(*this);
        EXPECT_TRUE(FechaVendaComNFCe(*emissor, v, erro)) << erro.toStdString();
        EXPECT_EQ(valor(QStringLiteral("SELECT numero || '/' || situacao FROM nfce WHERE venda = %1").arg(v)).toString(),
                  QStringLiteral("%1/Autorizada").arg(proximo));
        EXPECT_TRUE(comErro().isEmpty());
        EXPECT_GE(conta(QStringLiteral("SELECT count(*) FROM nfce_erro WHERE venda = %1 AND id_empresa = 1").arg(v)), 1);
    }
    const QStringList d = DivergenciasComASefaz(*sefaz);
    EXPECT_TRUE(d.isEmpty()) << d.join(QLatin1Char('\n')).toStdString();
}

// Outcomes on which the sale stands on a document (or one may be at the authority) list no
// failure, and a failure is listed once per sale: the last one.
TEST_F(FalhasNFCe, SoFalhasSemDocumentoSaoListadas) {
    struct Caso {
        const char* nome;
        std::function<void(FalhasNFCe&)> causa;
        const char* situacoes;  // the sale's rows after the closing
    };
    const std::vector<Caso> casos = {
        {"autorizada", {}, "Autorizada"},
        {"sem conexão: offline",
         [](FalhasNFCe& t) { t.roteiro->FalhasSemConexao.push_back(QStringLiteral("Could not resolve host: sefaz")); }, "Offline"},
        {"em processamento: pendente",
         [](FalhasNFCe& t) {
             t.roteiro->FalhasEnvio.push_back(QStringLiteral("Operation timed out after 1500 milliseconds"));
             t.roteiro->StatusConsulta.push_back(105);
         },
         "Pendente,Offline"},
    };
    int v = 750;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        online();
        venda(++v);
        if (c.causa) c.causa(*this);
        QString erro;
        FechaVendaComNFCe(*emissor, v, erro);
        EXPECT_EQ(situacoes(v), QString::fromUtf8(c.situacoes)) << erro.toStdString();
        EXPECT_TRUE(comErro().isEmpty());
        roteiro->FalhasEnvio.clear();
        roteiro->FalhasSemConexao.clear();
        roteiro->StatusConsulta.clear();
    }
    // Two failures of one sale: one row, the last reason.
    online();
    venda(++v);
    for (int s : {999, 998}) {
        sefaz->RecusarLote(QStringLiteral("NFeAutorizacao4"), s);
        QString erro;
        EXPECT_FALSE(FechaVendaComNFCe(*emissor, v, erro));
    }
    const QList<TLinhaConsVenda> erros = comErro();
    ASSERT_EQ(erros.size(), 1);
    EXPECT_EQ(erros.front().cstat, 998);
    EXPECT_TRUE(erros.front().motivo.startsWith(QStringLiteral("Rejeição 998"))) << erros.front().motivo.toStdString();
}

}  // namespace
}  // namespace zunfo::test
