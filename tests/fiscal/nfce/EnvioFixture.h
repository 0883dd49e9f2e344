/*
 * Scripts what happens between a station and the simulated authority. Envio::SetUp swaps in a
 * station with a switchable internet check, starts the simulator and gives the station a
 * transmitter that a case steers through roteiro. Each request first uses up a queued failure or
 * answer, and with the queues empty it goes on to the simulator. Cases then compare the nfce rows,
 * the simulator's notes, the request counters and the status steps logged in passos.
 */
#pragma once
// A station on the tax-authority simulator: the real requests with the failures a test puts in
// front of them, a switchable internet check, the company's test certificate and CSC.
#include "NFCeFixture.h"

#include "fiscal/nfce/uTransmissorNFCe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "support/SimuladorSefaz.h"

#include <QDir>
#include <QFile>
#include <atomic>
#include <deque>

namespace zunfo::test {

// The real requests, with failures a test puts in front of them (texts the transport would raise,
// or an answer of the query). They run on the request's own thread.
class TransmissorRoteirizado : public TTransmissorNFCeWS {
public:
    // Texts of a send that may have reached the authority, and of one that never left.
    std::deque<QString> FalhasEnvio, FalhasSemConexao, FalhasConsulta;
    // Each code answers one query without reaching the simulator; only cStat and the key are
    // filled in.
    std::deque<int> StatusConsulta;
    // Atomic because the request's thread counts while the test's thread reads. An attempt that
    // ends in a scripted failure is counted too.
    std::atomic<int> Envios{0}, Consultas{0};
    // Changes the signed document on its way (once).
    std::function<QString(const QString&)> Adultera;
    TRetornoEnvioNFCe Enviar(TZOReNFe& c, int lote, bool sincrono) override {
        ++Envios;
        // Runs before the failure queues, so the change is used up even if this same send then
        // throws. The altered XML stays in the component's document.
        if (Adultera) {
            NotaFiscal& n = c.NotasFiscais().Items(0);
            n.SetXMLAssinado(Adultera(n.XMLAssinado()));
            Adultera = {};
        }
        // With one text in each queue, the first send throws ENFCeNaoEnviada, the second a plain
        // Exception, and the third goes to the simulator. The exception type is what tells the two
        // cases apart.
        if (!FalhasSemConexao.empty()) {
            const QString m = FalhasSemConexao.front();
            FalhasSemConexao.pop_front();
            throw ENFCeNaoEnviada(m);
        }
        if (!FalhasEnvio.empty()) {
            const QString m = FalhasEnvio.front();
            FalhasEnvio.pop_front();
            throw Exception(m);
        }
        return TTransmissorNFCeWS::Enviar(c, lote, sincrono);
    }
    TRetConsultaNFCe Consultar(TZOReNFe& c, const QString& chave) override {
        ++Consultas;
        // Failures come before codes: with one of each queued, the first query throws, the second
        // returns the code and the third asks the simulator.
        if (!FalhasConsulta.empty()) {
            const QString m = FalhasConsulta.front();
            FalhasConsulta.pop_front();
            throw Exception(m);
        }
        if (!StatusConsulta.empty()) {
            TRetConsultaNFCe r;
            r.cStat = StatusConsulta.front();
            StatusConsulta.pop_front();
            r.NFeChave = chave;
            return r;
        }
        return TTransmissorNFCeWS::Consultar(c, chave);
    }
};

class EstacaoComInternet : public EstacaoNFCe {
public:
    using EstacaoNFCe::EstacaoNFCe;
    bool Internet = true;
    bool IsExisteConexaoInternet() override { return Internet; }
};

class Envio : public NFCeTest {
public:
    void SetUp() override {
        NFCeTest::SetUp();
        // Replaces the base fixture's station before anything is configured, since the calls below
        // write into its Config and Empresa.
        estacao = std::make_unique<EstacaoComInternet>();
        cenarioBalcao();
        // Has to follow cenarioBalcao(), which replaces the whole company record and would undo
        // the CNPJ set here.
        configuraAssinatura();
        sefaz = simuladorParana();
        auto t = std::make_unique<TransmissorRoteirizado>();
        // The plain pointer is taken before ownership moves to the station.
        roteiro = t.get();
        estacao->DefineTransmissor(std::move(t));
        // limpa() does not cover this table, so it is emptied here and again in TearDown.
        TestDatabase::Exec(QStringLiteral("DELETE FROM erro_envio_fiscal"));
        TestDatabase::Exec(QStringLiteral(
            "INSERT INTO erro_envio_fiscal (texto_erro, nfe, nfce, tipo_tratamento, status) VALUES "
            "('certificado digital', 0, 1, 'LOCAL', 1), ('could not resolve host', 0, 1, 'OFFLINE', 1), "
            "('timed out', 0, 1, 'TIMEOUT', 1), ('erro http: 503', 0, 1, 'TIMEOUT', 1)"));
        // Kept as "message|environment", with AmbienteStatus as it stands when the message
        // arrives.
        estacao->OnMensagemStatus = [this](const QString& m) { passos << m + QLatin1Char('|') + estacao->AmbienteStatus; };
        estacao->OnFechaStatus = [this] { ++fechamentos; };
    }
    void TearDown() override {
        if (TestDatabase::Available()) TestDatabase::Exec(QStringLiteral("DELETE FROM erro_envio_fiscal"));
        NFCeTest::TearDown();
        // The simulator goes last, after the base tear-down has destroyed the station that talks
        // to it.
        sefaz.reset();
    }
    EstacaoComInternet& est() { return static_cast<EstacaoComInternet&>(*estacao); }
    QVariantMap linha(const QString& onde) {
        std::vector<QVariantMap> l;
        // The condition is pasted into the SQL as it is. Of several matching rows the one with the
        // highest id is returned; with none the map is empty, so an id read from it is 0.
        EXPECT_TRUE(estacao->doExecuteQueryConsulta(QStringLiteral("SELECT * FROM nfce WHERE ") + onde + QStringLiteral(" ORDER BY id"), QVariant(), l));
        return l.empty() ? QVariantMap() : l.back();
    }
    // The sale's rows' states by id, "A,B".
    QString situacoes(int venda) {
        std::vector<QVariantMap> l;
        EXPECT_TRUE(estacao->doExecuteQueryConsulta(QStringLiteral("SELECT situacao FROM nfce WHERE venda = ? ORDER BY id"), venda, l));
        QStringList s;
        for (const QVariantMap& r : l) s << r.value(QStringLiteral("situacao")).toString();
        return s.join(QLatin1Char(','));
    }
    void mapeia(const QString& texto, const QString& tipo) {
        // A text already in the table only has its treatment changed, so a case can redirect one
        // of the rows SetUp wrote.
        TestDatabase::Exec(QStringLiteral("INSERT INTO erro_envio_fiscal (texto_erro, nfe, nfce, tipo_tratamento, status) "
                                          "VALUES ('%1', 0, 1, '%2', 1) ON CONFLICT (texto_erro) DO UPDATE SET "
                                          "tipo_tratamento = EXCLUDED.tipo_tratamento")
                               .arg(texto, tipo));
    }
    // A closing that stopped right after recording its document as sent: converted, signed,
    // key and XML kept, sent `haSegundos` ago; nothing reached the authority. Its row id.
    int registradaComoEnviada(int venda, int haSegundos = 0) {
        estacao->doVendaToNFCe(venda, 0);
        const int id = estacao->doConsultaUltimoIdNFCe(venda);
        // Fills the component with the document, from which the key and signed XML saved next are
        // read; the sale must already be converted.
        estacao->doMontaXML(venda);
        estacao->doGravarChaveEXML(id, estacao->ToChaveAcessoComponente(),
                                   estacao->ZOReNFCe().NotasFiscais().Items(0).XMLAssinado());
        // Uses the database's clock: 120 puts the sending two minutes in the past.
        TestDatabase::Exec(
            QStringLiteral("UPDATE nfce SET dthr_envio = now() - make_interval(secs => %1) WHERE id = %2").arg(haSegundos).arg(id));
        return id;
    }
    int autorizadasNoSimulador() {
        int n = 0;
        // A cancelled note still counts, because only its cStat is looked at.
        for (const TNotaSefaz& s : sefaz->Notas()) n += TZOReNFe::CstatProcessado(s.cStat) ? 1 : 0;
        return n;
    }
    static void grava(const QString& nome, const QString& xml) {
        const QString pasta = QStringLiteral(ZUNFO_BINARY_DIR "/test-output/nfce");
        QDir().mkpath(pasta);
        QFile f(pasta + QLatin1Char('/') + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml.toUtf8());
    }
    void offline() { estacao->Config[QStringLiteral("NFCE/TIPO_ENVIO")] = QStringLiteral("1");
        estacao->Config[QStringLiteral("NFCE/JUSTIFICATIVA")] = QStringLiteral("PROBLEMAS TÉCNICOS COM A INTERNET DO ESTABELECIMENTO");
        estacao->Config[QStringLiteral("NFCE/DATA_HORA_JUSTIFICATIVA")] = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }
    // Changes the sending type alone; the justification and its time stay in the map until
    // offline() overwrites them.
    void online() { estacao->Config[QStringLiteral("NFCE/TIPO_ENVIO")] = QStringLiteral("0"); }

    std::unique_ptr<TSimuladorSefaz> sefaz;
    // Owned by the station, so it is valid only while that station keeps this transmitter.
    TransmissorRoteirizado* roteiro = nullptr;
    QStringList passos;
    int fechamentos = 0;
};

}  // namespace zunfo::test
