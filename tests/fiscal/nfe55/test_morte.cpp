// Stations killed at random moments around the sending of an NF-e to the tax-authority
// simulator, and an edit of the note tried after each: a note that may have reached the
// authority keeps its key and signed XML and refuses the edit until a query of its key settles
// it, so what the authority authorised is always what the database holds.
#include "EdicaoFixture.h"

#include "support/MorteEstacao.h"
#include "support/SimuladorSefaz.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <random>

namespace zunfo::test {
namespace {

using S = std::string;
S s(const QString& q) { return q.toStdString(); }
const QString kEmDigitacao = QStringLiteral("Em Digitação");

class MorteNFe : public EdicaoNFe {
public:
    void SetUp() override {
        EdicaoNFe::SetUp();
        if (!TestDatabase::Available()) return;
        LigaSimulador(sefaz);
        // The killed stations read the same settings from program folders of their own, each
        // with its port of the authority; they give it 400 ms, so a slow one times out quickly.
        QByteArray ini = "[NFE]\r\n";
        for (auto it = estacao->Config.cbegin(); it != estacao->Config.cend(); ++it)
            if (it.key().startsWith(QLatin1String("NFE/")) && it.key() != QLatin1String("NFE/TIMEOUT"))
                ini += (it.key().mid(4) + QLatin1Char('=') + it.value() + QStringLiteral("\r\n")).toUtf8();
        ini += "TIMEOUT=400\r\n";
        // The settling station waits as long as a loaded machine may need.
        estacao->Config[QStringLiteral("NFE/TIMEOUT")] = QStringLiteral("30000");
        for (int i = 0; i < kEstacoes; ++i) {
            pastas.push_back(std::make_unique<QTemporaryDir>());
            const QString pasta = pastas.back()->path();
            portas.push_back(sefaz->AbrirPorta());
            QFile f(pasta + QStringLiteral("/Config.ini"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(ini);
            f.close();
            sefaz->EscreverServicos(pasta + QStringLiteral("/ZOReNFeServicos.ini"), QStringLiteral("PR"), portas.back());
            sefaz->GravarCA(pasta + QStringLiteral("/Certificados/Root"));
        }
    }
    static constexpr int kEstacoes = 4;
    std::vector<std::unique_ptr<QTemporaryDir>> pastas;
    std::vector<int> portas;
    void TearDown() override {
        EdicaoNFe::TearDown();
        sefaz.reset();
    }

    // A note saved by the editor with one item worth `valor`; its id.
    int notaDoEditor(double valor) {
        TCamposNFe c = campos();
        std::vector<QVariantMap> itens = {itemLinha(QStringLiteral("P1"), valor)}, cupons;
        itens[0][QStringLiteral("item")] = 1;
        return TEdicaoNFe::GravarNota(*estacao, c, true, QString(), itens, cupons, {}, {}).Id;
    }
    // The editor saves the note again with another item; false when it refuses.
    bool edita(int id, double valor) {
        const QVariantMap n = linha(id);
        const QString idNota = n.value("id_nota").toString();
        std::vector<int> excluidos;
        std::vector<QVariantMap> atuais;
        EXPECT_TRUE(estacao->ExecuteQueryConsulta(QStringLiteral("SELECT id FROM nfe_item WHERE id_nota = ?"), idNota, atuais));
        for (const QVariantMap& i : atuais) excluidos.push_back(i.value("id").toInt());
        TCamposNFe c = campos();
        std::vector<QVariantMap> itens = {itemLinha(QStringLiteral("P1"), valor, idNota)}, cupons;
        itens[0][QStringLiteral("item")] = 1;
        try {
            TEdicaoNFe::GravarNota(*estacao, c, false, idNota, itens, cupons, excluidos, {});
            return true;
        } catch (const Exception&) {
            return false;
        }
    }
    // The digest of the note's signed XML as the database holds it.
    static QString Digest(const QString& xml) {
        static const QRegularExpression re(QStringLiteral("<DigestValue>([^<]*)</DigestValue>"));
        return re.match(xml).captured(1);
    }

    std::unique_ptr<TSimuladorSefaz> sefaz;
};

TEST_F(MorteNFe, NotaMortaNoEnvioEEditadaDepoisNuncaSePerde) {
    constexpr int kRodadas = 50;  // four stations each: 200 deaths
    std::mt19937 sorte(115);
    auto sorteia = [&](int de, int ate) { return std::uniform_int_distribution<int>(de, ate)(sorte); };
    const DbParams p = TestDatabase::Params();
    int recusadas = 0, naSefazAntesDaConsulta = 0;
    for (int r = 0; r < kRodadas; ++r) {
        SCOPED_TRACE(r);
        std::vector<TEstacaoAMatar> estacoes;
        std::vector<int> ids;
        for (int e = 0; e < kEstacoes; ++e) {
            ids.push_back(notaDoEditor(10.0));
            TEstacaoAMatar m;
            m.programa = QStringLiteral(NFE_FILHO);
            m.argumentos = {p.host, QString::number(p.port), p.user, p.password, p.database, QString::number(ids.back())};
            m.home = pastas[e]->path();
            m.porta = portas[e];
            m.quando.marca = "NOTA " + QByteArray::number(ids.back()) + '\n';
            switch (sorteia(0, 5)) {
                case 0:
                case 1:  // anywhere in the sending
                    m.quando.atrasoMs = sorteia(0, 150);
                    break;
                case 2:
                case 3: {  // the authority has registered it, its answer is on its way
                    const int resposta = sorteia(20, 60);
                    sefaz->Falha(QStringLiteral("NFeAutorizacao4"), TFalhaSefaz::AtrasoDepois, 1, resposta);
                    m.quando.atrasoMs = sorteia(0, resposta + 20);
                    m.quando.naSefaz = true;
                    break;
                }
                case 4: {  // the request reached the authority, which registers it after the death
                    const int processamento = sorteia(20, 60);
                    sefaz->Falha(QStringLiteral("NFeAutorizacao4"), TFalhaSefaz::AtrasoAntes, 1, processamento);
                    m.quando.atrasoMs = sorteia(0, processamento);
                    m.quando.naSefaz = true;
                    break;
                }
                default:  // taken in, registered only after the station gave up
                    sefaz->Falha(QStringLiteral("NFeAutorizacao4"), TFalhaSefaz::Retida);
                    m.quando.atrasoMs = sorteia(0, 600);
                    break;
            }
            estacoes.push_back(m);
        }
        MataEstacoes(*sefaz, estacoes, QStringLiteral("nfe_filho"));

        for (const int id : ids) {
            SCOPED_TRACE(id);
            // The edit tried right after the death: only a note that never left takes it.
            const QVariantMap antes = linha(id);
            const QString situacao = antes.value("situacao").toString();
            const bool editou = edita(id, 7.0);
            EXPECT_EQ(editou, situacao == kEmDigitacao) << s(situacao);
            if (!editou) {
                ++recusadas;
                const QVariantMap depois = linha(id);
                EXPECT_EQ(depois.value("chave_acesso"), antes.value("chave_acesso"));
                EXPECT_EQ(depois.value("xml"), antes.value("xml"));
                const auto nota = sefaz->Nota(antes.value("chave_acesso").toString());
                if (nota && nota->cStat == 100) ++naSefazAntesDaConsulta;
            }
        }

        // The authority finishes what it took in and its window passes; "Consultar NF-e Timeout"
        // settles each note; one the authority does not hold is edited and sent again.
        sefaz->LiberarRetidas();
        ASSERT_TRUE(sefaz->EsperarOcioso(20000));
        sefaz->LimparFalhas();
        TestDatabase::Exec(QStringLiteral("UPDATE nfe SET dthr_envio = dthr_envio - interval '1 hour'"));
        for (const int id : ids) {
            SCOPED_TRACE(id);
            dialogs.Clear();
            const QString situacao = linha(id).value("situacao").toString();
            if (situacao != kEmDigitacao && situacao != QLatin1String("Autorizada"))
                estacao->ConsultaNFeDuplicada(linha(id).value("id_nota").toString(), id);
            if (linha(id).value("situacao").toString() == kEmDigitacao) {
                EXPECT_TRUE(edita(id, 8.0));
                abre(id);
                estacao->EnviarNotaNormal();
            }
            const QVariantMap n = linha(id);
            EXPECT_EQ(s(n.value("situacao").toString()), "Autorizada") << s(dialogs.LastTitle()) << ": " << s(dialogs.LastText());
            const auto nota = sefaz->Nota(n.value("chave_acesso").toString());
            ASSERT_TRUE(nota.has_value());
            EXPECT_EQ(nota->cStat, 100);
            EXPECT_EQ(nota->digVal, Digest(n.value("xml").toString())) << "the authority authorised what the database holds";
            EXPECT_EQ(n.value("nprot").toString(), nota->nProt);
        }
        if (HasFailure()) break;
    }
    // Every note the authority authorised is in the database under its key, one per number.
    QMap<int, int> porNumero;
    for (const TNotaSefaz& nota : sefaz->Notas()) {
        if (nota.Modelo != 55 || nota.cStat != 100) continue;
        ++porNumero[nota.Numero];
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe WHERE chave_acesso = '%1' AND situacao = 'Autorizada'")
                            .arg(nota.Chave)),
                  1)
            << s(nota.Chave);
    }
    for (auto it = porNumero.cbegin(); it != porNumero.cend(); ++it) EXPECT_EQ(it.value(), 1) << it.key();
    EXPECT_EQ(porNumero.size(), kRodadas * kEstacoes);
    // The deaths fell where the authority held the note and the database had not recorded it.
    EXPECT_GE(naSefazAntesDaConsulta, 10);
    EXPECT_GE(recusadas, 20);
    std::printf("edições recusadas %d, das quais na SEFAZ antes da consulta %d\n", recusadas, naSefazAntesDaConsulta);
}

}  // namespace
}  // namespace zunfo::test
