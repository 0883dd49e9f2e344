// Stations killed at random moments around the sending of their NFC-e, through the real emitter
// and the closing's own fiscal step, against the tax-authority simulator: after each round of
// deaths, the start's regularisation, the console's steps and a re-close leave the authority's
// record and the database agreeing; also when the authority takes the send and the re-send in
// and registers them only after the station gave up on each.
#include "ConferenciaSefaz.h"
#include "ConsoleFixture.h"
#include "EstacaoTeste.h"

#include "fiscal/nfce/uConsVendaSAT.h"

#include "support/FakeClock.h"
#include "support/MorteEstacao.h"
#include "support/TestPKI.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <random>

namespace zunfo::test {
namespace {

// Settings as Config.ini holds them, from a station's map of "SECTION/KEY".
QByteArray Ini(const QMap<QString, QString>& config) {
    QMap<QString, QStringList> secoes;
    for (auto it = config.cbegin(); it != config.cend(); ++it)
        secoes[it.key().section(QLatin1Char('/'), 0, 0)] << it.key().section(QLatin1Char('/'), 1) + QLatin1Char('=') + it.value();
    QByteArray ini;
    for (auto it = secoes.cbegin(); it != secoes.cend(); ++it)
        ini += (QLatin1Char('[') + it.key() + QStringLiteral("]\r\n") + it.value().join(QStringLiteral("\r\n")) +
                QStringLiteral("\r\n"))
                   .toUtf8();
    return ini;
}

class Morte : public Console {
public:
    static constexpr int kEstacoes = 8;

    void SetUp() override {
        Console::SetUp();
        // The killed stations, the one that re-closes and the console read the same settings;
        // the killed ones give the authority 300 ms, so a slow one times out quickly; the
        // settling ones wait as long as a loaded machine may need.
        auto& c = estacao->Config;
        c[QStringLiteral("NFCE/TIMEOUT")] = QStringLiteral("30000");
        c[QStringLiteral("NFCE/TIPO_ENVIO")] = QStringLiteral("0");
        c[QStringLiteral("NFCE/SENHA_CERTIFICADO")] = QString::fromLatin1(TestPKI::kSenha);
        c[QStringLiteral("NFCE/EMITE_ONLINE_AUTOMATICAMENTE")] = QStringLiteral("1");
        mapeia(QStringLiteral("time out"), QStringLiteral("TIMEOUT"));
        home->Write(QStringLiteral("Config.ini"), Ini(c));
        QMap<QString, QString> rapida = c;
        rapida[QStringLiteral("NFCE/TIMEOUT")] = QStringLiteral("300");
        // Each killed station has its program folder and its port of the authority.
        for (int i = 0; i < kEstacoes; ++i) {
            pastas.push_back(std::make_unique<QTemporaryDir>());
            const QString pasta = pastas.back()->path();
            portas.push_back(sefaz->AbrirPorta());
            QFile f(pasta + QStringLiteral("/Config.ini"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(Ini(rapida));
            f.close();
            sefaz->EscreverServicos(pasta + QStringLiteral("/ZOReNFeServicos.ini"), QStringLiteral("PR"), portas.back());
            sefaz->GravarCA(pasta + QStringLiteral("/Certificados/Root"));
        }
        pai = std::make_unique<EstacaoConfigIni>(QStringLiteral("zunfo_nfce_pai"));
        emissorPai = std::make_unique<TEmissorNFCeEstacao>(*pai);
    }
    void TearDown() override {
        emissorPai.reset();
        pai.reset();
        Console::TearDown();
    }

    // Sales ready for their closing, in the open cash shift.
    void vendas(int primeira, int ultima) {
        for (int v = primeira; v <= ultima; ++v) vendaBalcao(v);
        TestDatabase::Exec(QStringLiteral("UPDATE venda SET id_caixa_abertura = 1 WHERE ven_001 BETWEEN %1 AND %2")
                               .arg(primeira)
                               .arg(ultima));
    }

    // Where a death left the sale it stopped, before anything settles it.
    enum class Ponto { Antes, SemXml, GuardadaNaoRecebida, NaSefazNaoGravada, Gravada, Fechada, SemMorte };
    Ponto ponto(int venda) {
        if (conta(QStringLiteral("SELECT count(*) FROM venda WHERE ven_001 = %1 AND tipofiscal = 'NFC-e'").arg(venda)) > 0)
            return Ponto::Fechada;
        std::vector<QVariantMap> l;
        EXPECT_TRUE(estacao->doExecuteQueryConsulta(QStringLiteral("SELECT situacao, COALESCE(xml, '') <> '' AS xml, "
                                                                   "COALESCE(chave_acesso, '') AS chave FROM nfce "
                                                                   "WHERE venda = ? ORDER BY id DESC LIMIT 1"),
                                                    venda, l));
        if (l.empty()) return Ponto::Antes;
        const QVariantMap& r = l.front();
        if (r.value("situacao").toString() == QLatin1String("Autorizada")) return Ponto::Gravada;
        if (!r.value("xml").toBool()) return Ponto::SemXml;
        const auto nota = sefaz->Nota(r.value("chave").toString());
        return nota && TZOReNFe::CstatProcessado(nota->cStat) ? Ponto::NaSefazNaoGravada : Ponto::GuardadaNaoRecebida;
    }

    // The authority finishes what it took in and its window passes; then the start's pass, the
    // console's steps (offline ones authorised, pending ones settled) and the re-close of every
    // sale whose closing did not commit.
    void regulariza(int primeira, int ultima) {
        dialogs.Clear();
        sefaz->LiberarRetidas();
        ASSERT_TRUE(sefaz->EsperarOcioso(20000));
        sefaz->LimparFalhas();
        // The closings that never stored their document are over too; a stored document keeps
        // its emission, whose date the cancellation deadline counts from.
        TestDatabase::Exec(QStringLiteral("UPDATE nfce SET dthr_envio = dthr_envio - interval '1 hour'"));
        TestDatabase::Exec(QStringLiteral("UPDATE nfce SET dthr_emissao = dthr_emissao - interval '1 hour' WHERE "
                                          "COALESCE(xml, '') = ''"));
        pai->doRegularizaNFCeEmEnvio();
        const int pendentes = conta(QStringLiteral("SELECT count(*) FROM nfce WHERE situacao = 'Pendente'"));
        if (pendentes + conta(QStringLiteral("SELECT count(*) FROM nfce WHERE situacao = 'Offline'")) > 0) {
            // The console works on the day of the round's first document, so a round that
            // crosses midnight asks no late-cancellation question.
            const QDateTime primeiro = TestDatabase::Scalar(QStringLiteral("SELECT min(dthr_emissao) FROM nfce WHERE "
                                                                          "situacao IN ('Pendente', 'Offline')"))
                                           .toDateTime();
            FakeClock relogio(primeiro.isValid() ? primeiro : QDateTime::currentDateTime());
            auto con = console();
            con->Filtro.data1 = QDate::currentDate().addDays(-2);
            con->Filtro.data2 = QDate::currentDate().addDays(1);
            con->Pesquisar();
            con->AutorizarTodas();
            for (int i = pendentes; i > 0; --i) dialogs.Answer(kNao);  // no cancellation print
            con->RegularizarTodas();
        }
        for (int v = primeira; v <= ultima; ++v) {
            if (conta(QStringLiteral("SELECT count(*) FROM venda WHERE ven_001 = %1 AND tipofiscal = 'NFC-e'").arg(v)) > 0) continue;
            QString erro;
            EXPECT_TRUE(FechaVendaComNFCe(*emissorPai, v, erro)) << v << ": " << erro.toStdString();
        }
    }

    // The rows of the round's sales as they ended, for a failure's message.
    QString linhas(int primeira, int ultima) {
        std::vector<QVariantMap> l;
        estacao->doExecuteQueryConsulta(QStringLiteral("SELECT id, venda, numero, situacao, chave_acesso, erros FROM nfce "
                                                       "WHERE venda BETWEEN ? AND ? ORDER BY id"),
                                        QVariantList{primeira, ultima}, l);
        QString t;
        for (const QVariantMap& r : l)
            t += QStringLiteral("%1 venda %2 nº %3 %4 %5 %6\n")
                     .arg(r.value("id").toInt())
                     .arg(r.value("venda").toInt())
                     .arg(r.value("numero").toInt())
                     .arg(r.value("situacao").toString(), r.value("chave_acesso").toString(),
                          r.value("erros").toString().simplified());
        // and what the settling said
        for (const DialogRequest& d : dialogs.Requests())
            t += QStringLiteral("[%1] %2\n").arg(d.title, d.text.simplified().left(300));
        return t;
    }

    // Every sale closed once, on the one document it stands on.
    void confere(int primeira, int ultima) {
        const QStringList d = DivergenciasComASefaz(*sefaz);
        EXPECT_TRUE(d.isEmpty()) << d.join(QLatin1Char('\n')).toStdString() << "\n" << linhas(primeira, ultima).toStdString();
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM venda v WHERE v.ven_001 BETWEEN %1 AND %2 AND v.tipofiscal = "
                                       "'NFC-e' AND (SELECT count(*) FROM nfce n WHERE n.venda = v.ven_001 AND n.situacao = "
                                       "'Autorizada' AND n.numero = v.cupom_sat) = 1")
                            .arg(primeira)
                            .arg(ultima)),
                  ultima - primeira + 1)
            << linhas(primeira, ultima).toStdString();
    }

    std::vector<std::unique_ptr<QTemporaryDir>> pastas;
    std::vector<int> portas;
    std::unique_ptr<EstacaoConfigIni> pai;
    std::unique_ptr<TEmissorNFCeEstacao> emissorPai;
};

TEST_F(Morte, EstacaoMortaEmVoltaDoEnvioNemPerdeNemDuplicaNFCe) {
    constexpr int kRodadas = 25;  // eight stations each: 200 deaths
    // A slower build (the sanitizers) or a busy machine closes more slowly, so deaths after the
    // record come rarer: more rounds, up to a bound, until every point has been hit.
    constexpr int kRodadasMax = 100;
    constexpr int kVendasPorEstacao = 2;
    std::mt19937 sorte(115);
    auto sorteia = [&](int de, int ate) { return std::uniform_int_distribution<int>(de, ate)(sorte); };
    QMap<Ponto, int> pontos;
    qint64 tempos[4] = {0, 0, 0, 0};  // deaths, their points, settling, checking (ms)
    const DbParams p = TestDatabase::Params();
    int venda = 1000;
    auto cobertos = [&] {
        return pontos.value(Ponto::NaSefazNaoGravada) >= 40 &&
               pontos.value(Ponto::Antes) + pontos.value(Ponto::SemXml) + pontos.value(Ponto::GuardadaNaoRecebida) >= 20 &&
               pontos.value(Ponto::Fechada) + pontos.value(Ponto::Gravada) >= 5;
    };
    for (int r = 0; r < kRodadas || (!cobertos() && r < kRodadasMax); ++r) {
        SCOPED_TRACE(r);
        const int primeira = venda + 1;
        std::vector<TEstacaoAMatar> estacoes;
        QStringList roteiro;
        for (int e = 0; e < kEstacoes; ++e) {
            const int de = venda + 1, ate = venda + kVendasPorEstacao;
            venda = ate;
            vendas(de, ate);
            TEstacaoAMatar m;
            m.programa = QStringLiteral(NFCE_FILHO);
            m.argumentos = {p.host, QString::number(p.port), p.user, p.password, p.database, QString::number(de),
                            QString::number(ate)};
            m.home = pastas[e]->path();
            m.porta = portas[e];
            const int alvo = sorteia(de, ate);
            m.quando.marca = "VENDA " + QByteArray::number(alvo) + '\n';
            // Each station's authorisation calls come by its own port; the faults are the
            // authority's, for whichever call comes next.
            switch (sorteia(0, 5)) {
                case 0:
                case 1:  // anywhere in the closing: conversion, signing, recording, sending, commit
                    m.quando.atrasoMs = sorteia(0, 250);
                    break;
                case 2:
                case 3: {  // the authority has registered it, its answer is on its way
                    const int resposta = sorteia(20, 60);
                    sefaz->Falha(QStringLiteral("NFeAutorizacao4"), TFalhaSefaz::AtrasoDepois, kVendasPorEstacao, resposta);
                    m.quando.atrasoMs = sorteia(0, resposta + 20);
                    m.quando.naSefaz = true;
                    break;
                }
                case 4: {  // the request has reached the authority, which registers it after the death
                    const int processamento = sorteia(20, 60);
                    sefaz->Falha(QStringLiteral("NFeAutorizacao4"), TFalhaSefaz::AtrasoAntes, kVendasPorEstacao, processamento);
                    m.quando.atrasoMs = sorteia(0, processamento);
                    m.quando.naSefaz = true;
                    break;
                }
                default:  // the authority takes the send and the re-send in and registers them late
                    sefaz->Falha(QStringLiteral("NFeAutorizacao4"), TFalhaSefaz::Retida, 2);
                    m.quando.atrasoMs = sorteia(0, 900);
                    break;
            }
            roteiro << QStringLiteral("%1: venda %2, %3 ms%4")
                           .arg(e)
                           .arg(alvo)
                           .arg(m.quando.atrasoMs)
                           .arg(m.quando.naSefaz ? QStringLiteral(" da SEFAZ") : QString());
            estacoes.push_back(m);
        }
        SCOPED_TRACE(roteiro.join(QStringLiteral("; ")).toStdString());
        QElapsedTimer fase;
        fase.start();
        MataEstacoes(*sefaz, estacoes, QStringLiteral("nfce_filho"));
        tempos[0] += fase.restart();
        // What the authority took in and answers is done; what it holds waits for the settling.
        for (int i = 0; i < 4000 && sefaz->EmAndamento() > sefaz->Retidas(); ++i) QThread::msleep(5);
        ASSERT_LE(sefaz->EmAndamento(), sefaz->Retidas());
        for (const TEstacaoAMatar& m : estacoes) {
            int ultimaIniciada = 0;
            for (const QByteArray& linha : m.saida.split('\n'))
                if (linha.startsWith("VENDA ")) ultimaIniciada = linha.mid(6).toInt();
            ++pontos[m.morta ? ponto(ultimaIniciada) : Ponto::SemMorte];
        }
        tempos[1] += fase.restart();
        regulariza(primeira, venda);
        tempos[2] += fase.restart();
        confere(primeira, venda);
        tempos[3] += fase.elapsed();
        if (HasFailure()) break;
    }
    std::printf("mortes: antes %d, sem XML %d, guardada %d, na SEFAZ %d, gravada %d, fechada %d, sem morte %d\n",
                pontos.value(Ponto::Antes), pontos.value(Ponto::SemXml), pontos.value(Ponto::GuardadaNaoRecebida),
                pontos.value(Ponto::NaSefazNaoGravada), pontos.value(Ponto::Gravada), pontos.value(Ponto::Fechada),
                pontos.value(Ponto::SemMorte));
    std::printf("tempos (ms): mortes %lld, pontos %lld, regularização %lld, conferência %lld\n", tempos[0], tempos[1], tempos[2],
                tempos[3]);
    // The deaths fell everywhere, and often where a document is lost when it is not kept: the
    // authority holds it, the database had not recorded it.
    EXPECT_GE(pontos.value(Ponto::NaSefazNaoGravada), 40);
    EXPECT_GE(pontos.value(Ponto::Antes) + pontos.value(Ponto::SemXml) + pontos.value(Ponto::GuardadaNaoRecebida), 20);
    EXPECT_GE(pontos.value(Ponto::Fechada) + pontos.value(Ponto::Gravada), 5);
}

// Every send refused by the authority (a wrong CSC) while stations die at random moments of
// their closings: a refusal a cashier was told of is listed under "Com Erro" with its reason
// (the closing rolled back and the station died after it); nothing was authorised; once the
// cause is mended, the start's pass and the re-close leave each sale on one document, every
// number a document or voided, and no failure listed.
TEST_F(Morte, RecusadasComEstacoesMortasFicamComErroSemPerderNumero) {
    constexpr int kRodadas = 4;
    constexpr int kVendasPorEstacao = 2;
    std::mt19937 sorte(119);
    auto sorteia = [&](int de, int ate) { return std::uniform_int_distribution<int>(de, ate)(sorte); };
    const DbParams p = TestDatabase::Params();
    int venda = 3000;
    int avisadas = 0;
    for (int r = 0; r < kRodadas; ++r) {
        SCOPED_TRACE(r);
        const int primeira = venda + 1;
        sefaz->DefinirCSC(1, QStringLiteral("OUTRO"));
        std::vector<TEstacaoAMatar> estacoes;
        for (int e = 0; e < kEstacoes; ++e) {
            const int de = venda + 1, ate = venda + kVendasPorEstacao;
            venda = ate;
            vendas(de, ate);
            TEstacaoAMatar m;
            m.programa = QStringLiteral(NFCE_FILHO);
            m.argumentos = {p.host, QString::number(p.port), p.user, p.password, p.database, QString::number(de),
                            QString::number(ate)};
            m.home = pastas[e]->path();
            m.porta = portas[e];
            m.quando.marca = "VENDA " + QByteArray::number(sorteia(de, ate)) + '\n';
            m.quando.atrasoMs = sorteia(0, 300);
            estacoes.push_back(m);
        }
        MataEstacoes(*sefaz, estacoes, QStringLiteral("nfce_filho"));
        for (int i = 0; i < 4000 && sefaz->EmAndamento() > 0; ++i) QThread::msleep(5);
        // What the cashiers were told failed is listed, with the authority's reason.
        QMap<int, QString> listadas;
        TFiltroConsVenda f;
        f.data1 = QDate::currentDate().addDays(-1);
        f.data2 = QDate::currentDate().addDays(1);
        f.situacao = 6;
        for (const TLinhaConsVenda& l : TConsVendaSAT::doFiltrarNFCe(f)) listadas.insert(l.id_venda, l.motivo);
        for (const TEstacaoAMatar& m : estacoes)
            for (const QByteArray& linha : m.saida.split('\n'))
                if (linha.startsWith("FALHOU ")) {
                    const int v = linha.mid(7).split(' ').value(0).toInt();
                    ++avisadas;
                    EXPECT_TRUE(listadas.contains(v)) << v;
                    EXPECT_TRUE(listadas.value(v).contains(QStringLiteral("Rejeição 464"))) << listadas.value(v).toStdString();
                }
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfce WHERE venda BETWEEN %1 AND %2 AND situacao = 'Autorizada'")
                            .arg(primeira)
                            .arg(venda)),
                  0);
        sefaz->DefinirCSC(1, QStringLiteral("CSCTESTE123"));
        regulariza(primeira, venda);
        confere(primeira, venda);
        for (const TLinhaConsVenda& l : TConsVendaSAT::doFiltrarNFCe(f))
            EXPECT_TRUE(l.id_venda < primeira || l.id_venda > venda) << l.id_venda;
        if (HasFailure()) break;
    }
    // Some stations lived to tell their cashier of the refusal.
    EXPECT_GT(avisadas, 0);
}

}  // namespace
}  // namespace zunfo::test
