/*
 * Puts the fiscal console on top of the simulator station and answers its questions from member
 * variables. SetUp installs hooks that read those variables and log what was asked or printed; a
 * case prepares documents with autorizada() or emitidaOffline(), opens console(), moves to a row
 * with vaiPara(), acts, then checks the logs and the database. The justification form is set
 * outside the fixture object, so TearDown has to take it back.
 */
#pragma once
// The fiscal console's tests' station: the console over the simulator with its questions and
// actions recorded (justification form, internet, receipt copies, e-mail).
#include "EnvioFixture.h"

#include "../../sales/Supervisor.h"
#include "core/uCancelaVenda.h"
#include "core/uDm.h"
#include "fiscal/nfce/uConsVendaSAT.h"

namespace zunfo::test {

constexpr int kSim = 6;
constexpr int kNao = 7;
const QString kJust = QStringLiteral("Cliente desistiu da compra no caixa");

class Console : public Envio {
public:
    ScriptedResponder& respostas() { return dialogs; }
    void SetUp() override {
        Envio::SetUp();
        // A skip raised in the base set-up returns only from that function, so it is asked for
        // again before the hooks reach for the station.
        if (IsSkipped()) return;
        dialogs.AllowNotices();
        modulo = std::make_unique<Tdm>();
        TestDatabase::Truncate({"mesa", "clientes", "nfce_evento", "nfce_inutilizacao"});
        // These are the two rows noCaixa() can point a sale at; they differ in id_situacao (4 and
        // 1).
        TestDatabase::Exec(QStringLiteral("INSERT INTO caixa (id_caixa, id_empresa, id_situacao) VALUES (1, 1, 4), (2, 1, 1)"));
        // The text in motivo goes back even when the answer is the refusing 2, so a case can tell
        // a refusal from an empty reason.
        SetFormJustificativa([this](const QString& pergunta, bool) {
            perguntas << pergunta;
            return TRespostaJustificativa{justificativaOk ? 1 : 2, 0, motivo};
        });
        dm().FDadosEmpresa.ControlaJustificativaCancelamento = false;
        // The hooks capture the fixture and read its members when called, so a case can change
        // internet or via after the console exists.
        acoes.IsExisteConexaoInternet = [this] { return internet; };
        acoes.IsPossuiIntegracaoTEF = [] { return false; };
        acoes.ViaEstabelecimento = [this] { return via; };
        acoes.IsSuporteEscPos = [] { return true; };
        acoes.PedeEmail = [this](QString& e) {
            e = QStringLiteral("cliente@example.com");
            ++emailsPedidos;
            return true;
        };
        estacao->ConfiguraImpressao = [](bool) { return true; };
        estacao->ImprimeDocumento = [this](bool consumidor) { vias << consumidor; };
        estacao->EnviaNFCePorEmail = [this](const QString& c, const QString&, const QString&) { emails << c; };
    }
    void TearDown() override {
        // The form's handler holds this fixture, so it goes first; the module follows while the
        // station still exists.
        SetFormJustificativa({});
        modulo.reset();
        Envio::TearDown();
    }
    std::unique_ptr<TConsVendaSAT> console() {
        auto c = std::make_unique<TConsVendaSAT>(*estacao, nullptr, acoes);
        c->ModoNFCe = true;
        c->Filtro.data1 = c->Filtro.data2 = QDate::currentDate();
        return c;
    }
    static void noCaixa(int venda, int caixa = 1) {
        TestDatabase::Exec(QStringLiteral("UPDATE venda SET id_caixa_abertura = %1, tipofiscal = 'NFC-e' WHERE ven_001 = %2")
                               .arg(caixa)
                               .arg(venda));
    }
    // An authorised NFC-e of a counter sale; its row id.
    int autorizada(int venda) {
        vendaBalcao(venda);
        estacao->doEnviaNFCeNormal(venda, false);
        noCaixa(venda);
        return linha(QStringLiteral("venda = %1").arg(venda)).value("id").toInt();
    }
    // An NFC-e issued offline (signed, not sent); its row id.
    int emitidaOffline(int venda, int substituida = 0) {
        // The offline setting covers conversion and issue alike, and is switched back so that
        // later sends of the same station are normal ones.
        offline();
        vendaBalcao(venda);
        estacao->doVendaToNFCe(venda, 1);
        estacao->doEnviarNFCeOffLine(venda, substituida);
        online();
        noCaixa(venda);
        return linha(QStringLiteral("venda = %1").arg(venda)).value("id").toInt();
    }
    static void situacao(int id, const QString& s, int cstat = 0) {
        TestDatabase::Exec(QStringLiteral("UPDATE nfce SET situacao = '%1', cstat = %2, nprot = NULL WHERE id = %3")
                               .arg(s)
                               .arg(cstat)
                               .arg(id));
    }
    QString situacaoDe(int id) { return linha(QStringLiteral("id = %1").arg(id)).value("situacao").toString(); }
    static int situacaoVenda(int venda) { return conta(QStringLiteral("SELECT sit_001 FROM venda WHERE ven_001 = %1").arg(venda)); }
    // Points the console at the row of that NFC-e id.
    static void vaiPara(TConsVendaSAT& c, int id) {
        // The search refills Linhas, so the index is looked up afterwards. An id that is not
        // listed leaves Atual as the search set it, and the assertion below fails.
        c.Pesquisar();
        for (int i = 0; i < c.Linhas.size(); ++i)
            if (c.Linhas.at(i).id_documento == id) c.Atual = i;
        ASSERT_EQ(c.Linha() ? c.Linha()->id_documento : 0, id);
    }
    QStringList textosModais() const {
        QStringList r;
        for (const DialogRequest& d : dialogs.Modal()) r << d.title + QStringLiteral(": ") + d.text;
        return r;
    }

    std::unique_ptr<Tdm> modulo;
    TAcoesConsVenda acoes;
    Supervisor supervisor;
    bool internet = true;
    int via = 1;
    bool justificativaOk = true;
    QString motivo = kJust;
    QStringList perguntas;
    QList<bool> vias;
    QStringList emails;
    int emailsPedidos = 0;
};

}  // namespace zunfo::test
