// Two companies of one establishment issuing NFC-e, each under its own CNPJ and certificate: each
// numbers its own series, and the work of one (conversion, sending, cancellation, settling,
// voiding, the console) never reads or changes the other's documents.
#include "EnvioFixture.h"

#include "fiscal/nfce/uConsVendaSAT.h"
#include "support/SegundaEmpresa.h"
#include "support/TestPKI.h"

#include <QFile>
#include <QSqlQuery>

namespace zunfo::test {
namespace {

// Company 2 is a copy of company 1 (the same product, payment method and sale ids) whose sales
// charge twice as much; sales 1 and 2 of each are closed and wait for their NFC-e.
class DuasEmpresas : public Envio {
public:
    void SetUp() override {
        Envio::SetUp();
        EntraNaEmpresa(1);
        vendaBalcao(1);
        vendaBalcao(2);
        TestDatabase::Exec(QStringLiteral("INSERT INTO caixa (id_caixa, id_empresa, id_situacao) VALUES (1, 1, 1)"));
        TestDatabase::Exec(QStringLiteral("UPDATE venda SET id_caixa_abertura = 1"));
        CriaSegundaEmpresa(1, 2);
        // The closings are numbered across companies: company 2's own, 101 and 102.
        for (const char* sql : {"INSERT INTO encerravenda (enc_001, emp_001, ven_001, enc_003, enc_006, enc_007, ven_cpfconsum) "
                                "SELECT enc_001 + 100, 2, ven_001, enc_003, enc_006, enc_007, ven_cpfconsum FROM encerravenda "
                                "WHERE emp_001 = 1",
                                "UPDATE encerravendaitem SET enc_001 = enc_001 + 100 WHERE emp_001 = 2","UPDATE vendaitem SET ite_005 = ite_005 * 2, ite_003 = ite_003 * 2 WHERE emp_001 = 2",
                                "UPDATE encerravendaitem SET ite_003 = ite_003 * 2 WHERE emp_001 = 2",
                                "UPDATE venda SET ven_009 = ven_009 * 2 WHERE emp_001 = 2",
                                "UPDATE encerravenda SET enc_003 = enc_003 * 2 WHERE emp_001 = 2"})
            TestDatabase::Exec(QString::fromLatin1(sql));
        estacao->EmpresaDaEstacao = 1;
        outra = std::make_unique<EstacaoComInternet>(QStringLiteral("zunfo_nfce_outra_empresa"));
        outra->Config = estacao->Config;
        outra->RTC = estacao->RTC;
        outra->EmpresaDaEstacao = 2;
        outra->Empresa = estacao->Empresa;
        outra->Empresa.RazaoSocial = QStringLiteral("OUTRA EMPRESA SA");
        outra->Empresa.CNPJ = QString::fromLatin1(TestPKI::kCNPJOutraEmpresa);
        home->Write(QStringLiteral("outra.pfx"),
                    TestPKI::Instance().Pfx(QStringLiteral("semcn"), QString::fromLatin1(TestPKI::kSenha)));
        outra->Config[QStringLiteral("NFCE/CERTIFICADO")] = home->File(QStringLiteral("outra.pfx"));
    }
    void TearDown() override {
        outra.reset();
        SaiDaEmpresa();
        Envio::TearDown();
    }
    // Every NFC-e row of the company with its items, events, voided ranges and failures, as
    // stored.
    static QString documentos(int empresa) {
        return TestDatabase::Scalar(
                   QStringLiteral(
                       "SELECT COALESCE(string_agg(x, E'\\n' ORDER BY x), '') FROM ("
                       "SELECT 'nfce ' || row_to_json(n)::text AS x FROM nfce n WHERE n.id_empresa = %1 "
                       "UNION ALL SELECT 'item ' || row_to_json(i)::text FROM nfce_item i JOIN nfce n ON n.id = i.id_nfce "
                       "WHERE n.id_empresa = %1 "
                       "UNION ALL SELECT 'evento ' || row_to_json(e)::text FROM nfce_evento e JOIN nfce n ON n.id = e.id_nfce "
                       "WHERE n.id_empresa = %1 "
                       "UNION ALL SELECT 'inutilizacao ' || row_to_json(u)::text FROM nfce_inutilizacao u WHERE u.id_empresa = %1 "
                       "UNION ALL SELECT 'erro ' || row_to_json(f)::text FROM nfce_erro f WHERE f.id_empresa = %1) s")
                       .arg(empresa))
            .toString();
    }
    std::unique_ptr<EstacaoComInternet> outra;
};

// Company 1 has issued numbers 1 to 3 of series 1 (homologation, as the stations issue); company
// 2 starts its series at 1.
TEST_F(DuasEmpresas, CadaEmpresaNumeraSuaSerieEEmiteSuaVenda) {
    TestDatabase::Exec(QStringLiteral("INSERT INTO nfce (id_empresa, venda, serie, numero, ambiente, situacao) VALUES "
                                      "(1, 900, 1, 1, 1, 'Autorizada'), (1, 901, 1, 2, 1, 'Autorizada'), "
                                      "(1, 902, 1, 3, 1, 'Autorizada')"));
    for (auto [e, venda] : {std::pair{outra.get(), 1}, std::pair{static_cast<EstacaoComInternet*>(estacao.get()), 1},
                            std::pair{outra.get(), 2}}) {
        SCOPED_TRACE(e->IdEmpresa());
        const QString m = erroDe([&] { e->doEnviaNFCeNormal(venda, false); });
        ASSERT_TRUE(m.isEmpty()) << m.toStdString();
    }
    // company / sale / number / state / value: company 2's lines are 10 + 40 + 50.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(id_empresa || '/' || venda || '/' || numero || '/' || situacao || '/' || "
                                   "vl_total_nfce::numeric(10,2), ',' ORDER BY id_empresa, numero) FROM nfce WHERE venda IN (1, 2)"))
                  .toString(),
              QStringLiteral("1/1/4/Autorizada/50.00,2/1/1/Autorizada/100.00,2/2/2/Autorizada/100.00"));
    // Each key carries its company's CNPJ; the authority holds each number once per CNPJ.
    for (const auto& [empresa, cnpj] : {std::pair{1, TestPKI::kCNPJ}, std::pair{2, TestPKI::kCNPJOutraEmpresa}}) {
        SCOPED_TRACE(empresa);
        const QStringList chaves = valor(QStringLiteral("SELECT string_agg(chave_acesso, ',' ORDER BY numero) FROM nfce "
                                                        "WHERE id_empresa = %1 AND venda IN (1, 2)")
                                             .arg(empresa))
                                       .toString()
                                       .split(QLatin1Char(','));
        for (const QString& c : chaves) {
            EXPECT_EQ(c.mid(6, 14), QString::fromLatin1(cnpj));
            ASSERT_TRUE(sefaz->Nota(c).has_value()) << c.toStdString();
            EXPECT_EQ(sefaz->Nota(c)->cStat, 100);
        }
    }
    // The sale of each company took its own document's number and value.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(emp_001 || '/' || ven_001 || '/' || cupom_sat || '/' || "
                                   "valor_fiscal::numeric(10,2), ',' ORDER BY emp_001, ven_001) FROM venda WHERE ven_001 IN (1, 2)"))
                  .toString(),
              QStringLiteral("1/1/4/50.00,2/1/1/100.00,2/2/2/100.00"));
    EXPECT_EQ(estacao->doUltimaNFCe(1), 4);
    EXPECT_EQ(outra->doUltimaNFCe(1), 2);
    // A number is unique within a company's series only.
    EXPECT_FALSE(QSqlQuery(db).exec(
        QStringLiteral("INSERT INTO nfce (id_empresa, venda, serie, numero, ambiente) VALUES (2, 77, 1, 1, 1)")));
    EXPECT_TRUE(QSqlQuery(db).exec(
        QStringLiteral("INSERT INTO nfce (id_empresa, venda, serie, numero, ambiente) VALUES (3, 77, 1, 1, 1)")));
}

// Company 1's station works on the ids of company 2's documents and sales: company 2's rows stay
// exactly as they were, and the authority gets nothing for them.
TEST_F(DuasEmpresas, UmaEmpresaNaoTocaOsDocumentosDaOutra) {
    ASSERT_TRUE(erroDe([&] { outra->doEnviaNFCeNormal(1, false); }).isEmpty());
    const QVariantMap autorizada = linha(QStringLiteral("id_empresa = 2 AND venda = 1"));
    const int id = autorizada.value("id").toInt();
    const QString chave = autorizada.value("chave_acesso").toString();
    // A closing of company 2's sale 2 that stopped before storing its document, long ago: its
    // number is the last of company 2's series.
    outra->doVendaToNFCe(2, 0);
    const int parada = outra->doConsultaUltimoIdNFCe(2);
    TestDatabase::Exec(QStringLiteral("UPDATE nfce SET dthr_emissao = dthr_emissao - interval '1 hour' WHERE id = %1").arg(parada));
    outra->GravaFalhaEmissao(2, parada, QStringLiteral("Rejeição 999: de teste"), 999);
    const QString just = QStringLiteral("Cliente desistiu da compra no caixa");
    struct Caso {
        const char* nome;
        std::function<void(EstacaoNFCe&)> acao;
    };
    const std::vector<Caso> casos = {
        {"situação pelo id", [&](EstacaoNFCe& e) { e.doAtualizarSituacaoNFCe(id, QStringLiteral("Cancelada")); }},
        {"cancelamento gravado", [&](EstacaoNFCe& e) { e.doGravarCancelamento(id); }},
        {"erro anotado", [&](EstacaoNFCe& e) { e.doGravarErro(id, QStringLiteral("anotado por outra empresa")); }},
        {"chave substituta", [&](EstacaoNFCe& e) { e.doGravaChaveSubstituta(id, QStringLiteral("CHAVE")); }},
        {"status", [&](EstacaoNFCe& e) {
             e.doGravarStatus(QStringLiteral("Denegada"), id, chave, QStringLiteral("1"), QDateTime::currentDateTime(),
                              QStringLiteral("<x/>"), 110, QStringLiteral("x"), 1);
         }},
        {"chave e XML", [&](EstacaoNFCe& e) { e.doGravarChaveEXML(id, QStringLiteral("CHAVE"), QStringLiteral("<x/>")); }},
        {"número devolvido", [&](EstacaoNFCe& e) { EXPECT_FALSE(e.LiberaNumero(parada)); }},
        {"documentos da venda excluídos", [&](EstacaoNFCe& e) { e.doExcluiNFCe(1); }},
        {"não enviados da venda excluídos", [&](EstacaoNFCe& e) { e.doExcluiNFCeNaoEnviada(2); }},
        {"duplicado", [&](EstacaoNFCe& e) { e.doDuplicaNFCe(id); }},
        {"regularização do início", [&](EstacaoNFCe& e) { e.doRegularizaNFCeEmEnvio(0); }},
        {"número inutilizado", [&](EstacaoNFCe& e) { e.InutilizaNumero(parada, just); }},
        {"consulta pela chave", [&](EstacaoNFCe& e) { e.IsNFCeAutorizadaPorChave(chave); }},
        {"cancelamento na SEFAZ", [&](EstacaoNFCe& e) {
             e.doCarregarXMLNFeFromDB(chave);
             e.doCancelaNFCe(chave, just, id);
         }},
        {"venda reemitida", [&](EstacaoNFCe& e) { e.doEnviaNFCeNormal(2, false); }},
        {"falha registrada", [&](EstacaoNFCe& e) { e.GravaFalhaEmissao(2, parada, QStringLiteral("outra"), 1); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString antes = documentos(2);
        const TFotoEmpresa foto = FotoDaEmpresa(2);
        const int recebidas = int(sefaz->Notas().size());
        erroDe([&] { c.acao(*estacao); });
        EXPECT_EQ(documentos(2), antes);
        EXPECT_EQ(DiferencasFoto(foto, FotoDaEmpresa(2)), QString());
        ASSERT_TRUE(sefaz->Nota(chave).has_value());
        EXPECT_TRUE(sefaz->Nota(chave)->ProcEventos.isEmpty()) << "nothing cancelled at the authority";
        // Company 1's own re-issue of its sale 2 is the only document the authority may get.
        EXPECT_LE(int(sefaz->Notas().size()), recebidas + (QLatin1String(c.nome) == QLatin1String("venda reemitida") ? 1 : 0));
    }
    // Reads: company 1 sees nothing of company 2's documents.
    EXPECT_FALSE(estacao->IsVendaJaPossuiCupom(1));
    EXPECT_TRUE(outra->IsVendaJaPossuiCupom(1));
    EXPECT_EQ(estacao->doConsultaUltimoIdNFCe(1), 0);
    estacao->doCarregarDatasetNFCe(id);
    EXPECT_TRUE(estacao->qryNFCe.isEmpty());
    EXPECT_TRUE(estacao->qryNFCeItem.empty());
    outra->doCarregarDatasetNFCe(id);
    EXPECT_EQ(outra->qryNFCe.value("chave_acesso").toString(), chave);
    EXPECT_FALSE(outra->qryNFCeItem.empty());
    // The console of each company lists its own documents and failures.
    TFiltroConsVenda f;
    f.data1 = QDate::currentDate().addDays(-1);
    f.data2 = QDate::currentDate();
    for (const auto& [empresa, situacao, esperado] :
         {std::tuple{1, 0, QStringLiteral("2")}, std::tuple{2, 0, QStringLiteral("2,1")}, std::tuple{1, 6, QString()},
          std::tuple{2, 6, QStringLiteral("2")}}) {
        SCOPED_TRACE(QStringLiteral("empresa %1, filtro %2").arg(empresa).arg(situacao).toStdString());
        EntraNaEmpresa(empresa);
        f.situacao = situacao;
        QStringList vendas;
        for (const TLinhaConsVenda& l : TConsVendaSAT::doFiltrarNFCe(f)) {
            vendas << QString::number(l.id_venda);
            EXPECT_EQ(l.id_empresa, empresa);
        }
        EXPECT_EQ(vendas.join(QLatin1Char(',')), esperado);
    }
}

// A database made before the documents had a company: loading the schema over it gives each
// document its sale's company (the one whose sale recorded that number, else the only one with
// that sale, else the first company) and each voided range the company whose documents it
// holds; numbers are then unique per company.
TEST_F(NFCeTest, UmBancoAntigoDaACadaNFCeAEmpresaDaSuaVenda) {
    // One statement at a time: the driver reports only the first one's failure.
    for (const char* sql : {
             "INSERT INTO empresas (emp_001) VALUES (2)",
             "INSERT INTO venda (ven_001, emp_001, tipofiscal, cupom_sat) VALUES (10, 1, NULL, NULL), (11, 1, 'NFC-e', 3), "
             "(11, 2, 'NFC-e', 5), (12, 1, NULL, NULL), (12, 2, NULL, NULL), (14, 2, 'NFC-e', 7)",
             // The readers' company policies hang on the column; the schema's last pass makes them again.
             "DROP POLICY IF EXISTS zunfo_leitor_empresa ON nfce", "DROP POLICY IF EXISTS zunfo_leitor_empresa ON nfce_inutilizacao",
             "DROP INDEX ux_nfce_numero", "ALTER TABLE nfce DROP COLUMN id_empresa",
             "CREATE UNIQUE INDEX ux_nfce_numero ON nfce (modelo, ambiente, serie, numero)",
             "ALTER TABLE nfce_inutilizacao DROP COLUMN id_empresa",
             "INSERT INTO nfce (venda, serie, numero, situacao) VALUES (10, 1, 1, 'Autorizada'), (11, 1, 5, 'Autorizada'), "
             "(11, 1, 3, 'Autorizada'), (12, 1, 4, 'Autorizada'), (13, 1, 6, 'Autorizada'), (14, 1, 7, 'Autorizada'), "
             "(14, 1, 21, 'Inutilizada')",
             "INSERT INTO nfce_inutilizacao (ano, num_inicial, num_final, serie) VALUES (26, 20, 25, 1), (26, 100, 100, 1)"})
        TestDatabase::Exec(QString::fromLatin1(sql));
    QFile f(QStringLiteral(ZUNFO_SOURCE_DIR "/db/schema/15_nfce.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    TestDatabase::Exec(QString::fromUtf8(f.readAll()));
    TestDatabase::Exec(QStringLiteral("SELECT fn_concede_leitura()"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pg_policy WHERE polname = 'zunfo_leitor_empresa' AND "
                                   "polrelid IN ('nfce'::regclass, 'nfce_inutilizacao'::regclass)")),
              2);
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(venda || '/' || numero || ':' || id_empresa, ',' ORDER BY numero) FROM nfce"))
                  .toString(),
              QStringLiteral("10/1:1,11/3:1,12/4:1,11/5:2,13/6:1,14/7:2,14/21:2"));
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(num_inicial || ':' || id_empresa, ',' ORDER BY num_inicial) "
                                   "FROM nfce_inutilizacao"))
                  .toString(),
              QStringLiteral("20:2,100:1"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM information_schema.columns WHERE column_name = 'id_empresa' AND "
                                   "is_nullable = 'YES' AND table_name IN ('nfce', 'nfce_inutilizacao')")),
              0);
    // Company 2 may now take number 1 of the series too; company 1 not twice.
    EXPECT_TRUE(QSqlQuery(db).exec(QStringLiteral("INSERT INTO nfce (id_empresa, venda, serie, numero) VALUES (2, 15, 1, 1)")));
    EXPECT_FALSE(QSqlQuery(db).exec(QStringLiteral("INSERT INTO nfce (id_empresa, venda, serie, numero) VALUES (1, 15, 1, 1)")));
}

}  // namespace
}  // namespace zunfo::test
