// The NF-e data module over the database: access keys, numbering under concurrent stations,
// the note's business key, the item and coupon rows, the configuration and a note started
// from a sale.
#include "NFeFixture.h"

#include "core/uMainDatabase.h"
#include "core/uPostagemSessao.h"
#include "support/TestPKI.h"
#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uZOReMailSmtp.h"
#include "fiscal/nfe/uNFeConfiguracoes.h"
#include "fiscal/nfe/uZOReNFe.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QThread>
#include <atomic>
#include <set>

namespace zunfo::test {
namespace {

using S = std::string;
// GoogleTest compares and prints std::string as readable text, so the checks below convert each
// QString here before handing it over.
S s(const QString& q) { return q.toStdString(); }

// The 44 digits are cut at fixed places: state 2, year and month 4, document 14, model 2, series
// 3, number 9, emission type 1, numeric code 8 and check digit 1. The code argument has special
// values: -2 writes eight zeros, 0 and -1 have one drawn, and -3 raises. A CPF has 11 digits, so
// 529.982.247-25 gains three zeros on the left to fill the 14 places of the document.
TEST(ChaveNFe, SegueOLeiauteEOValidadorDaBaseFiscal) {
    const QDateTime dezembro(QDate(2025, 12, 15), QTime(10, 0), QTimeZone(-3 * 3600));
    struct Caso {
        const char* nome;
        const char* cnpj;
        int serie, numero, tpEmis, codigo;
        const char* documento;  // positions 7-20
        const char* codigoNaChave;  // positions 36-43, empty: drawn
    } casos[] = {
        {"código -2: oito zeros", "11.222.333/0001-81", 1, 15, 1, -2, "11222333000181", "00000000"},
        {"código dado", "11222333000181", 12, 123456, 1, 87654321, "11222333000181", "87654321"},
        {"CPF (séries 910-969) completa à esquerda", "529.982.247-25", 920, 7, 1, 31415926, "00052998224725", "31415926"},
        {"SVC-AN", "11222333000181", 3, 99, 6, 27182818, "11222333000181", "27182818"},
        {"código 0 sorteado", "11222333000181", 1, 5, 1, 0, "11222333000181", ""},
        {"código -1 sorteado", "11222333000181", 1, 5, 1, -1, "11222333000181", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The document goes in with or without punctuation, and the key must come out with digits
        // in both cases. The first case passes 11.222.333/0001-81 and expects 11222333000181.
        const QString chave = TdmNFeDados::GerarChave(41, dezembro, QString::fromLatin1(c.cnpj), c.serie, c.numero, c.tpEmis,
                                                      c.codigo, 55);
        // An assertion that stops the test, because the slices below mean nothing in a key of
        // another length.
        ASSERT_EQ(chave.size(), 44) << s(chave);
        EXPECT_EQ(s(chave.left(2)), "41");
        // The year and month come from the date passed in, not from the clock: 15 December 2025
        // gives 2512.
        EXPECT_EQ(s(chave.mid(2, 4)), "2512");
        EXPECT_EQ(s(chave.mid(6, 14)), c.documento);
        EXPECT_EQ(s(chave.mid(20, 2)), "55");
        // Series and number are compared as integers, so their zero padding is covered by the
        // total length and by the fields that follow. A missing zero would shift them.
        EXPECT_EQ(chave.mid(22, 3).toInt(), c.serie);
        EXPECT_EQ(chave.mid(25, 9).toInt(), c.numero);
        EXPECT_EQ(chave.mid(34, 1).toInt(), c.tpEmis);
        if (*c.codigoNaChave) {
            EXPECT_EQ(s(chave.mid(35, 8)), c.codigoNaChave);
        } else {
            // A drawn code cannot be compared with a fixed value, so it is held to the rule of the
            // fiscal base: the validator receives the note's number too, since the code may not
            // repeat it.
            const int sorteado = chave.mid(35, 8).toInt();
            EXPECT_TRUE(ValidarCodigoNumerico(sorteado, c.numero, 8)) << sorteado;
        }
        // The last digit is the modulo 11 of the 43 before it, so it has to be computed after the
        // code is in place. A change to any earlier field needs a new digit.
        EXPECT_EQ(chave.right(1).toInt(), DigitoModulo11(chave.left(43)));
        EXPECT_TRUE(ValidarChave(chave)) << s(chave);
    }
    // An invalid code raises instead of returning an empty key, and the message is compared in
    // full.
    EXPECT_EQ(s(MensagemDe([&] { TdmNFeDados::GerarChave(41, dezembro, QStringLiteral("11222333000181"), 1, 1, 1, -3, 55); })),
              "Código Numérico inválido, Chave não Gerada");
}

// The note number has eight digits on purpose: 12345678 lies within the range of the draw, so the
// ban on repeating the number applies to a value the draw could reach.
TEST(ChaveNFe, CodigoNumericoNuncaProibidoNemONumero) {
    for (int i = 0; i < 2000; ++i) {
        const int c = TdmNFeDados::CodigoNumerico(12345678);
        ASSERT_TRUE(ValidarCodigoNumerico(c, 12345678, 8)) << c;
        // The range 1 to 99999999 fits the eight places of the key, and leaves out 0, which
        // GerarChave takes as a request to draw a code.
        ASSERT_GT(c, 0);
        ASSERT_LT(c, 100000000);
    }
}

// The arguments are number, series, environment and company. Digits simply run together would be
// ambiguous: number 1 of series 11 and number 11 of series 1 both read 111, as 15 with 1 and 1
// with 51 both read 151. The identifier ties items and coupons to their note, so two notes sharing
// one would mix their rows.
TEST(ChaveNFe, IdNotaNuncaCoincide) {
    EXPECT_NE(TdmNFeDados::IdNota(1, 11, 0, 1), TdmNFeDados::IdNota(11, 1, 0, 1));
    EXPECT_NE(TdmNFeDados::IdNota(1, 10, 0, 1), TdmNFeDados::IdNota(11, 0, 0, 1));
    EXPECT_NE(TdmNFeDados::IdNota(15, 1, 0, 1), TdmNFeDados::IdNota(1, 51, 0, 1));
    // The widest values take 9 + 3 + 1 + 4 = 17 digits, which leaves three characters for whatever
    // keeps the parts apart within the limit of 20.
    EXPECT_LE(TdmNFeDados::IdNota(999999999, 999, 1, 9999).size(), 20);
    // The company is part of the identifier as well, since two companies may hold the same number,
    // series and environment.
    EXPECT_NE(TdmNFeDados::IdNota(1, 1, 0, 1), TdmNFeDados::IdNota(1, 1, 0, 2));
    EXPECT_NE(TdmNFeDados::IdNota(11, 1, 0, 2), TdmNFeDados::IdNota(1, 1, 0, 12));
}

class Dados : public NFeTest {};

// The stored series is the larger of the requested one and the initial one. The initial number
// applies where the stored series equals a nonzero initial series; elsewhere an empty series
// starts at 1. With initial series 3 and initial number 40, a note asked for in series 1 is stored
// in series 3 as number 40, and the next one as 41.
TEST_F(Dados, NumeroInicialESerieInicial) {
    struct Caso {
        const char* nome;
        int serieInicial, numeroInicial, serie;
        int serieGravada, numeros[2];
    } casos[] = {
        {"sem nota, série 1, inicial 500", 1, 500, 1, 1, {500, 501}},
        {"série 2 acima da série inicial", 1, 500, 2, 2, {1, 2}},
        {"série 1 sobe para a inicial 3", 3, 0, 1, 3, {1, 2}},
        {"série inicial 0 nunca usa o número inicial", 0, 500, 1, 1, {1, 2}},
        {"série 3 sobe para 3 e recebe o número inicial", 3, 40, 1, 3, {40, 41}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Numbering continues from the stored notes, so rows left by the case before would hide
        // the initial number.
        TestDatabase::Truncate({"nfe"});
        estacao->Config[QStringLiteral("NFE/SERIE_INICIAL")] = QString::number(c.serieInicial);
        estacao->Config[QStringLiteral("NFE/NUMERO_INICIAL")] = QString::number(c.numeroInicial);
        // Asking for the number does not reserve it: the first note saved below still receives
        // this same value.
        EXPECT_EQ(estacao->GerarNumeroNota(c.serie, 1), c.numeros[0]);
        for (const int esperado : c.numeros) {
            // The note carries the requested series, and the save may raise it. The checks after
            // it therefore read the stored row and not the values sent.
            const int id = nota([&](QVariantMap& v) { v[QStringLiteral("serie")] = c.serie; });
            const QVariantMap l = linha(id);
            EXPECT_EQ(l.value("serie").toInt(), c.serieGravada);
            EXPECT_EQ(l.value("numero").toInt(), esperado);
            // The business key and the access key must be built after the final series and number
            // are known. Built from the requested series, they would disagree with the row in the
            // cases where it is raised.
            EXPECT_EQ(s(l.value("id_nota").toString()), s(TdmNFeDados::IdNota(esperado, c.serieGravada, 1, 1)));
            const QString chave = l.value("chave_acesso").toString();
            EXPECT_TRUE(ValidarChave(chave)) << s(chave);
            EXPECT_EQ(chave.mid(25, 9).toInt(), esperado);
            EXPECT_EQ(chave.mid(22, 3).toInt(), c.serieGravada);
            // The code is stored in its own column too, and must be the one inside the key: the
            // two are written from a single draw.
            EXPECT_EQ(chave.mid(35, 8).toInt(), l.value("codigo_numerico").toInt());
        }
    }
}

// Environment 1 is homologation and 0 is production. Two notes in the first and one in the second
// leave the next numbers at 3 and 2, while doUltimaNFe looks across both and answers 2, the
// highest number in the series. A series without notes answers 0.
TEST_F(Dados, AmbientesNumeramSeparadosEAUltimaMisturaAmbos) {
    estacao->Config[QStringLiteral("NFE/AMBIENTE")] = QStringLiteral("1");
    nota();
    nota();
    estacao->Config[QStringLiteral("NFE/AMBIENTE")] = QStringLiteral("0");
    const int producao = nota();
    EXPECT_EQ(linha(producao).value("numero").toInt(), 1);
    EXPECT_EQ(estacao->GerarNumeroNota(1, 1), 3);
    EXPECT_EQ(estacao->GerarNumeroNota(1, 0), 2);
    EXPECT_EQ(estacao->doUltimaNFe(1), 2);
    EXPECT_EQ(estacao->doUltimaNFe(7), 0);
}

// Two threads act as two stations and save into one series at once. If the next number were read
// and stored without holding off the other station, both could take the same one.
TEST_F(Dados, DuasEstacoesSalvandoAoMesmoTempoNuncaRepetemNumero) {
    constexpr int kPorEstacao = 15;
    std::atomic<int> falhas{0};
    QStringList erros;
    QMutex m;
    auto trabalho = [&](int n) {
        // Each station is built inside its own thread under its own name, because Qt allows a
        // database connection to be used just by the thread that created it.
        EstacaoNFe est(QStringLiteral("zunfo_nfe_estacao_%1").arg(n));
        // The shared fixture is only read while the threads run, and each station works on its own
        // copy of the settings.
        est.Config = estacao->Config;
        est.Empresa = estacao->Empresa;
        try {
            for (int i = 0; i < kPorEstacao; ++i) {
                QVariantMap v;
                v[QStringLiteral("situacao")] = QStringLiteral("Em Digitação");
                v[QStringLiteral("serie")] = 1;
                v[QStringLiteral("ambiente")] = 1;
                v[QStringLiteral("uf_ocorrencia")] = QStringLiteral("PR");
                // The values hold no number: GravarNovaNFe has to choose it as part of the save.
                est.GravarNovaNFe(v);
            }
        } catch (const Exception& e) {
            // An exception leaving the thread function would end the whole test program, so it is
            // counted here and its message kept under the mutex for the main thread to report.
            ++falhas;
            QMutexLocker l(&m);
            erros << e.message();
        }
    };
    std::unique_ptr<QThread> a(QThread::create(trabalho, 1)), b(QThread::create(trabalho, 2));
    a->start();
    b->start();
    // Both threads must have ended before the counters, the messages and the table are read. After
    // this point the list of errors needs no lock.
    a->wait();
    b->wait();
    EXPECT_EQ(falhas.load(), 0) << s(erros.join(QStringLiteral("\n")));
    // Thirty rows, thirty distinct numbers and a highest number of 30 together prove the sequence
    // 1 to 30, with neither a repeat nor a gap.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe")), 2 * kPorEstacao);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(DISTINCT numero) FROM nfe")), 2 * kPorEstacao);
    EXPECT_EQ(conta(QStringLiteral("SELECT max(numero) FROM nfe")), 2 * kPorEstacao);
    // The table refuses a second row of one number whatever writes it.
    QSqlQuery q(TestDatabase::Connection());
    EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO nfe (modelo, serie, numero, ambiente, id_nota, id_empresa) VALUES (55, 1, 1, 1, 'x', 1)")));
}

// Each company issues its notes under its own numbers: the same series and environment start at 1
// for each, the last number, the list and the voided ranges are the logged company's, and a note
// stored before notes had a company takes the company of its key's CNPJ (else the first).
TEST_F(Dados, CadaEmpresaNumeraSuasNotas) {
    // The CNPJ is stored with punctuation, while the access keys further down hold digits alone,
    // so the match between them has to ignore the punctuation.
    TestDatabase::Exec(QStringLiteral("INSERT INTO empresas (emp_001, emp_002, emp_004) VALUES (2, 'SEGUNDA', "
                                      "'11.222.333/0001-81')"));
    // Swaps the session provider, which is how the data module learns the company in use. The
    // lambda captures the number by value, so it stays valid after this call returns.
    const auto naEmpresa = [](int empresa) { SetProvedorSessaoPostagem([empresa] { return TSessaoPostagem{empresa, 1}; }); };
    naEmpresa(1);
    // The two declarators are evaluated from left to right, so a1 is saved first and takes number
    // 1.
    const int a1 = nota(), a2 = nota();
    naEmpresa(2);
    const int b1 = nota();
    // Company 2 has one note, so its next number is 2, although company 1 already holds numbers 1
    // and 2.
    EXPECT_EQ(estacao->GerarNumeroNota(1, 1), 2);
    // The voided range 5 to 9 of series 1 is recorded while company 2 is the logged one. The two
    // openings of the list below depend on that.
    ASSERT_TRUE(estacao->GravarInutilizacao(2026, 5, 9, 1, QStringLiteral("NUMEROS PULADOS PELO SISTEMA"), QStringLiteral("P1"),
                                            QDateTime::currentDateTime(), QStringLiteral("<x/>")));
    naEmpresa(1);
    // Back in company 1 the sequence goes on at 3, unaffected by the note saved for company 2 in
    // between.
    const int a3 = nota();
    struct Caso {
        int id, empresa, numero;
    } casos[] = {{a1, 1, 1}, {a2, 1, 2}, {b1, 2, 1}, {a3, 1, 3}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        const QVariantMap l = linha(c.id);
        EXPECT_EQ(l.value("id_empresa").toInt(), c.empresa);
        EXPECT_EQ(l.value("numero").toInt(), c.numero);
        EXPECT_EQ(s(l.value("id_nota").toString()), s(TdmNFeDados::IdNota(c.numero, 1, 1, c.empresa)));
    }
    EXPECT_EQ(estacao->doUltimaNFe(1), 3);
    // A set is used because the order of the list does not matter here, just which notes belong to
    // it.
    std::set<int> lista;
    for (const QVariantMap& n : estacao->ListarNFe()) lista.insert(n.value("id").toInt());
    EXPECT_EQ(lista, (std::set<int>{a1, a2, a3}));
    estacao->AbrirInutilizacoes();
    EXPECT_TRUE(estacao->qryNFeInutilizacao.empty());
    naEmpresa(2);
    EXPECT_EQ(estacao->doUltimaNFe(1), 1);
    lista.clear();
    for (const QVariantMap& n : estacao->ListarNFe()) lista.insert(n.value("id").toInt());
    EXPECT_EQ(lista, (std::set<int>{b1}));
    estacao->AbrirInutilizacoes();
    ASSERT_EQ(estacao->qryNFeInutilizacao.size(), 1u);
    EXPECT_EQ(estacao->qryNFeInutilizacao.front().value("num_final").toInt(), 9);
    // Removes the provider set above, which would otherwise go on answering company 2 for the code
    // that runs afterwards.
    SetProvedorSessaoPostagem({});

    // A database from before: the notes carry no company and one numbering for all.
    TestDatabase::Exec(QStringLiteral(
        "TRUNCATE nfe; ALTER TABLE nfe DROP CONSTRAINT uq_nfe_numero; "
        "ALTER TABLE nfe ADD CONSTRAINT uq_nfe_numero UNIQUE (modelo, ambiente, serie, numero); "
        "ALTER TABLE nfe ALTER COLUMN id_empresa DROP NOT NULL; "
        "INSERT INTO nfe (serie, numero, ambiente, chave_acesso) VALUES "
        "(1, 1, 0, '41240311222333000181550010000000011000000017'), (1, 2, 0, NULL), "
        "(1, 3, 0, '41240399888777000166550010000000031000000034')"));
    // The schema script itself is run again over the table just put back into its old shape, so it
    // has to work on an existing database as well as on an empty one.
    QFile f(QStringLiteral(ZUNFO_SOURCE_DIR "/db/schema/17_nfe.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    TestDatabase::Exec(QString::fromUtf8(f.readAll()));
    // Note 1 has 11222333000181 in places 7 to 20 of its key and goes to company 2. Note 2 has no
    // key, and the CNPJ in the key of note 3 matches no company, so both fall to company 1.
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT string_agg(numero || ':' || id_empresa, ',' ORDER BY numero) FROM nfe"))
                  .toString(),
              QStringLiteral("1:2,2:1,3:1"));
    QSqlQuery q(TestDatabase::Connection());
    // The script must also have replaced the old constraint: number 1 is held by company 2, so
    // company 1 may use it, while a second one for company 2 is refused.
    EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO nfe (serie, numero, ambiente, id_empresa) VALUES (1, 1, 0, 1)")));
    EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO nfe (serie, numero, ambiente, id_empresa) VALUES (1, 1, 0, 2)")));
    // Number 9 is free, so what makes this row fail is the missing company: the column has no
    // default and refuses null again.
    EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO nfe (serie, numero, ambiente) VALUES (1, 9, 0)")));
}

// These two notes would share an identifier if number and series were joined without a separator,
// since both read 111. Their items and coupons would then show up under each other.
TEST_F(Dados, ItensECuponsFicamComSuaNota) {
    // Number 1 of series 11 and number 11 of series 1.
    estacao->Config[QStringLiteral("NFE/NUMERO_INICIAL")] = QStringLiteral("11");
    estacao->Config[QStringLiteral("NFE/SERIE_INICIAL")] = QStringLiteral("1");
    const int onze = nota();
    // The initial number goes back to 0 before the second note, which can then start series 11 at
    // 1.
    estacao->Config[QStringLiteral("NFE/NUMERO_INICIAL")] = QStringLiteral("0");
    const int serie11 = nota([](QVariantMap& v) { v[QStringLiteral("serie")] = 11; });
    ASSERT_EQ(linha(onze).value("numero").toInt(), 11);
    ASSERT_EQ(linha(serie11).value("numero").toInt(), 1);
    item(onze, [](QVariantMap& r) { r[QStringLiteral("descricao")] = QStringLiteral("DA ONZE"); });
    item(serie11, [](QVariantMap& r) { r[QStringLiteral("descricao")] = QStringLiteral("DA SERIE 11"); });
    // The coupon points to its note through the id_nota text and not through the row's numeric id,
    // so the value is read from the stored note.
    QVariantMap cupom{{QStringLiteral("n_venda"), QStringLiteral("77")}, {QStringLiteral("valor_cupom"), 10.0},
                      {QStringLiteral("id_nota"), linha(onze).value("id_nota")}};
    ASSERT_TRUE(estacao->GravarCupom(cupom));
    abre(onze);
    ASSERT_EQ(estacao->cdsNFeItem.size(), 1u);
    EXPECT_EQ(s(estacao->cdsNFeItem[0].value("descricao").toString()), "DA ONZE");
    // The note of series 11 is opened first and must show no coupon. The second opening proves
    // that the coupon was stored and is found under its own note.
    estacao->AbrirCupons(linha(serie11).value("id_nota").toString());
    EXPECT_TRUE(estacao->cdsNFeCupom.empty());
    estacao->AbrirCupons(linha(onze).value("id_nota").toString());
    EXPECT_EQ(estacao->cdsNFeCupom.size(), 1u);
}

// Follows one item through save, list, totals, update, a refused insert and deletion. The second
// item names a product that is not registered, which must not remove it from the note.
TEST_F(Dados, ItemGravaGtinQueAAtualizacaoPreservaEProdutoSumidoContinuaNaLista) {
    produto(2, QStringLiteral("COMB"), QStringLiteral("codigo_anp = '320102001', descricao_anp = 'GASOLINA', und_tributavel = 2, "
                                                      "quantidade_tributavel = 0.5, c_benef = 'PR800001'"));
    const int id = nota();
    // The three charges add up to 2.25 and are not included in vl_total, which lets the sum
    // checked further down show where they enter.
    item(id, [](QVariantMap& r) {
        r[QStringLiteral("cod_produto")] = QStringLiteral("COMB");
        r[QStringLiteral("quantidade")] = 2.0;
        r[QStringLiteral("sub_total")] = 20.0;
        r[QStringLiteral("vl_total")] = 20.0;
        r[QStringLiteral("vl_frete")] = 1.5;
        r[QStringLiteral("vl_seguro")] = 0.5;
        r[QStringLiteral("vl_outros")] = 0.25;
    });
    item(id, [](QVariantMap& r) { r[QStringLiteral("cod_produto")] = QStringLiteral("SUMIU"); });
    abre(id);
    ASSERT_EQ(estacao->cdsNFeItem.size(), 2u);
    QVariantMap comb = estacao->cdsNFeItem[0];
    EXPECT_EQ(s(comb.value("gtin").toString().trimmed()), "7891000315507");
    // The ANP code and the benefit code were set on the product and not on the item, so the list
    // has to bring the product's data along with each item.
    EXPECT_EQ(s(comb.value("codigo_anp").toString()), "320102001");
    EXPECT_EQ(s(comb.value("uni_003").toString()), "L");
    EXPECT_EQ(s(comb.value("c_benef").toString()), "PR800001");
    // A null produto_cadastrado marks an item whose product is gone. An inner join with the
    // products would drop the row, and its value would vanish from the totals.
    EXPECT_TRUE(estacao->cdsNFeItem[1].value("produto_cadastrado").isNull());
    EXPECT_EQ(s(estacao->cdsNFeItem[1].value("cod_produto").toString()), "SUMIU");

    const TAgregadosNFeItem a = estacao->Agregados();
    // The items are worth 20 and 10, giving 30. The total adds freight, insurance and other
    // charges: 30 + 1.5 + 0.5 + 0.25 = 32.25.
    EXPECT_EQ(a.SUM_VL_PRODUTO, Currency::FromDouble(30));
    EXPECT_EQ(a.SUM_VL_TOTAL, Currency::FromDouble(32.25));
    EXPECT_EQ(a.SUM_VL_FRETE, Currency::FromDouble(1.5));
    EXPECT_EQ(a.SUM_VL_ICMS, Currency::FromDouble(3.6));
    EXPECT_EQ(a.SUM_VL_BASE_ICMS, Currency::FromDouble(20));

    // An update never moves the item to another note nor rewrites its GTIN.
    comb[QStringLiteral("descricao")] = QStringLiteral("GASOLINA COMUM");
    comb[QStringLiteral("gtin")] = QStringLiteral("0000000000000");
    comb[QStringLiteral("id_nota")] = QStringLiteral("outra");
    // The row still carries its id, so this save is an update. Opening the same note again finds
    // the item there, which shows that the changed id_nota had no effect.
    ASSERT_TRUE(estacao->GravarItem(comb));
    abre(id);
    EXPECT_EQ(s(estacao->cdsNFeItem[0].value("descricao").toString()), "GASOLINA COMUM");
    EXPECT_EQ(s(estacao->cdsNFeItem[0].value("gtin").toString().trimmed()), "7891000315507");

    // A failed apply shows the database's message and keeps the list.
    QVariantMap ruim = comb;
    // Without an id the save becomes an insert, and the null product code then makes the database
    // refuse it.
    ruim.remove(QStringLiteral("id"));
    ruim[QStringLiteral("cod_produto")] = QVariant(QMetaType(QMetaType::QString));
    EXPECT_FALSE(estacao->GravarItem(ruim));
    ASSERT_FALSE(dialogs.Modal().isEmpty());
    EXPECT_EQ(s(dialogs.Modal().last().title), "ERRO");
    // The dialog has to carry the database's own text, which names the offending column.
    EXPECT_TRUE(dialogs.LastText().contains(QStringLiteral("cod_produto"))) << s(dialogs.LastText());
    // The second item is taken from the list loaded before the failed save, so this line also
    // relies on that list being intact.
    EXPECT_TRUE(estacao->ExcluirItem(estacao->cdsNFeItem[1].value("id").toInt()));
    abre(id);
    EXPECT_EQ(estacao->cdsNFeItem.size(), 1u);
}

// The field's name picks the format. Numbers are padded to six digits, money takes two decimals
// with rounding, so 3.456 shows as 3,46, and quantities take three. Other fields pass through as
// text.
TEST_F(Dados, FormatosDeExibicao) {
    struct Caso {
        const char* campo;
        QVariant valor;
        const char* texto;
    } casos[] = {
        {"numero", 42, "000042"},
        {"dthr_emissao", QDateTime(QDate(2026, 3, 5), QTime(8, 7, 6)), "05/03/2026 08:07:06"},
        {"vl_total_nf", 1234.5, "R$ 1.234,50"},
        {"vl_unitario", 3.456, "R$ 3,46"},
        {"valor_cupom", 10.0, "R$ 10,00"},
        {"quantidade", 2.5, "2,500"},
        {"natureza_operacao", QStringLiteral("VENDA"), "VENDA"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(s(TdmNFeDados::FormatoExibicao(QString::fromLatin1(c.campo), c.valor)), c.texto) << c.campo;
}

// These helpers report failure by their return value, without raising and without a dialog, so the
// caller must check the result. Parameters come as a list, as one value, or as an empty QVariant
// when the statement has none.
TEST_F(Dados, ConsultasComValoresVinculadosNuncaLevantam) {
    const int id = nota();
    std::vector<QVariantMap> l;
    EXPECT_TRUE(estacao->ExecuteQueryConsulta(QStringLiteral("SELECT id FROM nfe WHERE id = ? AND situacao = ?"),
                                              QVariantList{id, QStringLiteral("Em Digitação")}, l));
    EXPECT_EQ(l.size(), 1u);
    // A value that looks like SQL stays a value.
    EXPECT_TRUE(estacao->ExecuteQueryConsulta(QStringLiteral("SELECT id FROM nfe WHERE natureza_operacao = ?"),
                                              QStringLiteral("x' OR '1'='1"), l));
    EXPECT_TRUE(l.empty());
    EXPECT_FALSE(estacao->ExecuteQueryConsulta(QStringLiteral("SELECT * FROM tabela_que_nao_existe"), QVariant(), l));
    EXPECT_TRUE(estacao->ExecuteQuery(QStringLiteral("UPDATE nfe SET xmotivo = ? WHERE id = ?"), QVariantList{QStringLiteral("x"), id}));
    // The statement is valid but changes no row, and that counts as failure too. Callers can
    // therefore tell a missing note from a real update.
    EXPECT_FALSE(estacao->ExecuteQuery(QStringLiteral("UPDATE nfe SET xmotivo = 'x' WHERE id = ?"), id + 1000));
    EXPECT_FALSE(estacao->ExecuteQuery(QStringLiteral("UPDATE nfe SET numero = 'abc' WHERE id = ?"), id));
    EXPECT_TRUE(TdmNFeDados::ValueIn(301, {110, 301, 302}));
    EXPECT_FALSE(TdmNFeDados::ValueIn(303, {110, 301, 302}));
    EXPECT_TRUE(dialogs.Modal().isEmpty());
}

// The callback runs when the note is found and when it is not, hence two notices. A failed search
// empties qryNFe, so a screen that listens never keeps showing the note selected before.
TEST_F(Dados, PosicionarAvisaOConsole) {
    const int id = nota();
    int avisos = 0;
    estacao->OnNFeAfterScroll = [&] { ++avisos; };
    EXPECT_TRUE(estacao->PosicionarNFe(id));
    EXPECT_EQ(s(estacao->qryNFe.value("situacao2").toString()), "Em Digitação");
    EXPECT_FALSE(estacao->PosicionarNFe(id + 100));
    EXPECT_TRUE(estacao->qryNFe.isEmpty());
    EXPECT_EQ(avisos, 2);
}

TEST_F(Dados, ConfiguracaoDoComponente) {
    // Templates of the orientation from the folder, the older one when the newer is missing, the
    // built-in one when the folder has neither.
    home->Write(QStringLiteral("DOCUMENTOS/REPORT/DANFeRetrato.xml"), "<x/>");
    // The folder holds just the older portrait template, so that one is chosen. The event template
    // is absent there and comes from the resources built into the program.
    estacao->ConfigurarNFe();
    const QString relatorios = home->File(QStringLiteral("DOCUMENTOS/REPORT/"));
    EXPECT_EQ(s(estacao->ConfigDANFE().ArquivoDANFE), s(relatorios + QStringLiteral("DANFeRetrato.xml")));
    EXPECT_EQ(s(estacao->ConfigDANFE().ArquivoEvento), ":/danfe/EVENTOS.xml");
    EXPECT_FALSE(estacao->ConfigDANFE().Paisagem);
    estacao->Config[QStringLiteral("NFE/ORIENTACAO")] = QStringLiteral("1");
    estacao->ConfigurarNFe();
    // The portrait file does not serve the other orientation: with no landscape template in the
    // folder, the built-in one is used.
    EXPECT_EQ(s(estacao->ConfigDANFE().ArquivoDANFE), ":/danfe/DANFePaisagem.xml");
    home->Write(QStringLiteral("DOCUMENTOS/REPORT/DANFePaisagem_2019.xml"), "<x/>");
    estacao->ConfigurarNFe();
    EXPECT_EQ(s(estacao->ConfigDANFE().ArquivoDANFE), s(relatorios + QStringLiteral("DANFePaisagem_2019.xml")));
    EXPECT_TRUE(estacao->ConfigDANFE().Paisagem);
    // The folders are created by ConfigurarNFe itself, which is also the step made to fail at the
    // end of this test.
    for (const char* pasta : {"PDF", "ARQUIVOS", "TMP"})
        EXPECT_TRUE(QDir(home->File(QStringLiteral("DOCUMENTOS/") + QLatin1String(pasta))).exists()) << pasta;

    // The reference stays valid through the later calls because ConfigurarNFe changes the
    // component's settings in place.
    auto& cfg = estacao->ZOReNFe().Configuracoes();
    EXPECT_EQ(cfg.Geral().ModeloDF(), moNFe);
    EXPECT_EQ(cfg.Geral().VersaoDF(), ve400);
    EXPECT_EQ(cfg.WebServices().Ambiente(), taHomologacao);
    EXPECT_EQ(cfg.WebServices().UF(), QStringLiteral("PR"));
    EXPECT_EQ(cfg.WebServices().SSLType(), LT_TLSv1_2);
    EXPECT_EQ(cfg.Geral().FormaEmissao(), teNormal);
    // Each case changes one setting, applies the configuration and inspects one result. An empty
    // or unknown version falls back to ve200, while SSL type 3 still ends in TLS 1.2.
    struct Caso {
        const char* chave;
        const char* valor;
        std::function<bool(TConfiguracoesNFe&)> confere;
    } casos[] = {
        {"VERSAO_NFE", "", [](TConfiguracoesNFe& c) { return c.Geral().VersaoDF() == ve200; }},
        {"VERSAO_NFE", "9.99", [](TConfiguracoesNFe& c) { return c.Geral().VersaoDF() == ve200; }},
        {"TIPO_ENVIO", "1", [](TConfiguracoesNFe& c) { return c.Geral().FormaEmissao() == teSVCAN; }},
        {"AMBIENTE", "0", [](TConfiguracoesNFe& c) { return c.WebServices().Ambiente() == taProducao; }},
        {"SSL_TYPE", "3", [](TConfiguracoesNFe& c) { return c.WebServices().SSLType() == LT_TLSv1_2; }},
        {"TIMEOUT", "1234", [](TConfiguracoesNFe& c) { return c.WebServices().TimeOut() == 1234; }},
        {"NUMERO_TENTATIVAS", "7", [](TConfiguracoesNFe& c) { return c.WebServices().Tentativas() == 7; }},
    };
    for (const Caso& c : casos) {
        const QString chave = QStringLiteral("NFE/") + QLatin1String(c.chave);
        const QString antes = estacao->Config.value(chave);
        // Remembers whether the setting existed, because an absent one and an empty one are
        // different states. Restoring the exact state keeps one case from altering the next.
        const bool tinha = estacao->Config.contains(chave);
        estacao->Config[chave] = QString::fromLatin1(c.valor);
        estacao->ConfigurarNFe();
        EXPECT_TRUE(c.confere(estacao->ZOReNFe().Configuracoes())) << c.chave << "=" << c.valor;
        if (tinha) estacao->Config[chave] = antes;
        else estacao->Config.remove(chave);
    }

    // A failure raises and leaves the component as it was.
    estacao->ConfigurarNFe();
    // A plain file with the folder's name makes its creation fail regardless of the permissions of
    // the user running the tests.
    QDir(home->File(QStringLiteral("DOCUMENTOS/TMP"))).removeRecursively();
    home->Write(QStringLiteral("DOCUMENTOS/TMP"), "um arquivo no lugar da pasta");
    // Environment and state are changed before the failing call, so a configuration applied
    // halfway would show up in the two checks that follow it.
    estacao->Config[QStringLiteral("NFE/AMBIENTE")] = QStringLiteral("0");
    estacao->Config[QStringLiteral("NFE/UF_OCORRENCIA")] = QStringLiteral("SP");
    const QString erro = MensagemDe([&] { estacao->ConfigurarNFe(); });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("[ERRO CONFIGURAR NF-E]:\r\nNão foi possível criar a pasta"))) << s(erro);
    EXPECT_EQ(estacao->ZOReNFe().Configuracoes().WebServices().Ambiente(), taHomologacao);
    EXPECT_EQ(estacao->ZOReNFe().Configuracoes().WebServices().UF(), QStringLiteral("PR"));
}

// The certificate stored with the company takes precedence over the station's own file. The
// station is given a path that does not exist and a wrong password, so loading can succeed only
// with both values from the company's row.
TEST_F(Dados, CertificadoDaEmpresaServeATodasAsEstacoes) {
    const QByteArray pfx = home->Read(QStringLiteral("empresa.pfx"));
    QSqlQuery q(TestDatabase::Connection());
    ASSERT_TRUE(q.prepare(QStringLiteral("UPDATE empresas SET certificado = ?, senha_certificado = ? WHERE emp_001 = 1")));
    q.addBindValue(pfx);
    q.addBindValue(QString::fromLatin1(TestPKI::kSenha));
    ASSERT_TRUE(q.exec());
    estacao->Config[QStringLiteral("NFE/CERTIFICADO")] = QStringLiteral("/nao/existe.pfx");
    estacao->Config[QStringLiteral("NFE/SENHA_CERTIFICADO")] = QStringLiteral("errada");
    estacao->ConfigurarNFe();
    auto& cert = estacao->ZOReNFe().Configuracoes().Certificados();
    EXPECT_EQ(cert.DadosPFX(), pfx);
    EXPECT_TRUE(cert.ArquivoPFX().isEmpty());
    // Reading the CNPJ requires opening the certificate, so this also proves that the company's
    // password was used with it.
    EXPECT_EQ(estacao->ZOReNFe().SSL().CertCNPJ(), QString::fromLatin1(TestPKI::kCNPJ));
}

// Fixed phrases are tried first, then the texts in the table, matched as part of the message
// without regard to case. Rows that are inactive or not meant for the NF-e are skipped. What
// matches nothing is generic, unless the send is still pending: then it counts as a timeout,
// because the note may have reached the tax authority.
TEST_F(Dados, ClassificacaoDaFalhaDeEnvio) {
    TestDatabase::Exec(QStringLiteral(
        "INSERT INTO erro_envio_fiscal (texto_erro, nfe, nfce, tipo_tratamento, status) VALUES "
        "('operation timed out', 1, 0, 'TIMEOUT', 1), ('duplicidade de nf-e', 1, 0, 'DUPLICIDADE', 1), "
        "('so da nfc-e', 0, 1, 'TIMEOUT', 1), ('inativo', 1, 0, 'TIMEOUT', 0)"));
    using F = TFalhaEnvioNFe;
    // The order of the checks is part of the contract: a message holding both the processing and
    // the improper use phrases counts as still processing.
    const struct {
        const char* mensagem;
        bool pendente;
        F esperado;
    } casos[] = {
        {"Rejeição: lote em processamento", false, F::EmProcessamento},
        {"Rejeição: Consumo Indevido", false, F::ConsumoIndevido},
        {"Serviço Paralisado sem Previsão", false, F::ServicoParalisado},
        {"Erro Interno: 0\r\nErro HTTP: 500\r\nURL: x", false, F::ErroInternoSefaz},
        {"Erro Interno: 0 operation timed out", false, F::Timeout},  // no HTTP 500: the table decides
        {"Erro Interno: 0", false, F::Generica},
        {"Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso", false, F::Duplicidade},
        {"texto so da nfc-e", false, F::Generica},
        {"texto inativo", false, F::Generica},
        {"Connection reset by peer", true, F::Timeout},
        {"Connection reset by peer", false, F::Generica},
        {"Lote em processamento e consumo indevido", false, F::EmProcessamento},  // first match wins
    };
    for (const auto& c : casos)
        EXPECT_EQ(TdmNFeDados::ClassificaFalhaEnvio(QString::fromUtf8(c.mensagem), c.pendente), c.esperado) << c.mensagem;
}

// A second connection holds the item's row inside an open transaction. BloquearItem must give up
// at once with an error: the rollback comes later in this same thread, so waiting for the lock
// would hang the test.
TEST_F(Dados, ItemPresoPorOutraEstacao) {
    const int id = nota();
    item(id);
    abre(id);
    const int idItem = estacao->cdsNFeItem.at(0).value("id").toInt();
    QSqlDatabase outra = QSqlDatabase::cloneDatabase(TestDatabase::Connection(), QStringLiteral("zunfo_nfe_outra"));
    {
        ASSERT_TRUE(outra.open());
        ASSERT_TRUE(outra.transaction());
        QSqlQuery q(outra);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT id FROM nfe_item WHERE id = %1 FOR UPDATE").arg(idItem)));
        EXPECT_FALSE(estacao->BloquearItem(idItem));
        ASSERT_FALSE(dialogs.Modal().isEmpty());
        EXPECT_EQ(s(dialogs.Modal().last().title), "ERRO");
        outra.rollback();
        // Clears the first error, so that the empty list checked below speaks for the second
        // attempt alone.
        dialogs.Clear();
        EXPECT_TRUE(estacao->BloquearItem(idItem));
        EXPECT_TRUE(dialogs.Modal().isEmpty());
        outra.close();
    }
    // Qt requires that no query or handle still refer to a connection when it is removed. The
    // inner block has already destroyed the query, and this assignment lets go of the last handle.
    outra = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("zunfo_nfe_outra"));
    // The invoice component sends its e-mails through the module's mail component.
    EXPECT_EQ(estacao->ZOReNFe().MAIL(), static_cast<IZOReMailEnvio*>(&estacao->ZOReMail()));
}

class VendaParaNFe : public NFeTest {
protected:
    // Customer 0 stands for a sale without one and is stored as NULL. The total is written with a
    // decimal point whatever the locale, as SQL expects, because a plain %3 is not localised.
    void venda(int numero, int cliente, double total) {
        TestDatabase::Exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, cli_001, ven_009, ven_024) "
                                          "VALUES (%1, 1, 4, %2, %3, 'D')")
                               .arg(numero)
                               .arg(cliente == 0 ? QStringLiteral("NULL") : QString::number(cliente))
                               .arg(total));
    }
};

// The sale produces just the header of the note. The total of 87.5 comes from the sale, while the
// product and tax values stay at zero and no item is created.
TEST_F(VendaParaNFe, VendaDeDeliveryComCliente) {
    TestDatabase::Exec(QStringLiteral(
        "INSERT INTO clientes (cli_001, emp_001, cli_002, cli_004, cli_005, cep_002, cep_004, cli_008, cep_003, cidade_desc, "
        "uf, cli_012, email) VALUES (9, 1, 'MARIA DA SILVA', '529.982.247-25', 'ISENTO', '80010-000', 'RUA DAS FLORES', "
        "'10', 'CENTRO', 'Curitiba', 'PR', '(41) 99999-0000', 'maria@example.com')"));
    venda(1234, 9, 87.5);
    estacao->Config[QStringLiteral("NFE/AMBIENTE")] = QStringLiteral("0");
    estacao->Config[QStringLiteral("NFE/NUMERO_INICIAL")] = QStringLiteral("7");
    estacao->Config[QStringLiteral("NFE/SERIE_INICIAL")] = QStringLiteral("1");
    estacao->doVendaToNFe(1234);
    ASSERT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe")), 1);
    const QVariantMap n = linha(valor(QStringLiteral("SELECT id FROM nfe")).toInt());
    // The CPF and the postal code lose their punctuation on the way to the note, while the
    // telephone keeps it. The state registration ISENTO leads to contribuinte_icms 2, and the
    // payment code keeps its trailing blank.
    const struct {
        const char* coluna;
        QVariant esperado;
    } colunas[] = {
        {"situacao", QStringLiteral("Em Digitação")}, {"modelo", 55}, {"serie", 1}, {"numero", 7}, {"finalidade", 0},
        {"versao_nfe", QStringLiteral("4.00")}, {"ambiente", 0}, {"tipo_documento", 1}, {"consumidor_final", 1},
        {"forma_pagamento", 0}, {"destino_operacao", 0}, {"municipio_ocorrencia", QStringLiteral("Curitiba")},
        {"uf_ocorrencia", QStringLiteral("PR")}, {"tipo_atendimento", 0},
        {"natureza_operacao", QStringLiteral("VENDA DE MERCADORIA")},
        {"cnpj_cpf_destinatario", QStringLiteral("52998224725")}, {"razao_nome_destinatario", QStringLiteral("MARIA DA SILVA")},
        {"insc_est_destinatario", QStringLiteral("ISENTO")}, {"cep_destinatario", QStringLiteral("80010000")},
        {"logradouro_destinatario", QStringLiteral("RUA DAS FLORES")}, {"numero_destinatario", QStringLiteral("10")},
        {"bairro_destinatario", QStringLiteral("CENTRO")}, {"cidade_destinatario", QStringLiteral("Curitiba")},
        {"codigo_cidade_destinatario", 0}, {"uf_destinatario", QStringLiteral("PR")},
        {"fone_destinatario", QStringLiteral("(41) 99999-0000")}, {"email_destinatario", QStringLiteral("maria@example.com")},
        {"contribuinte_icms", 2}, {"tipo_frete", 5}, {"vl_lei_transparencia", 0.0}, {"vl_total_nf", 87.5},
        {"vl_desconto", 0.0}, {"vl_produtos", 0.0}, {"vl_icms", 0.0}, {"tipo_emissao", 1},
        {"meio_pagamento", QStringLiteral("01 ")}, {"nfe_referenciada", QString()},
        {"id_nota", TdmNFeDados::IdNota(7, 1, 0, 1)},
    };
    // Both sides are compared as text, so an integer from the table matches its expected value
    // whatever numeric type the driver returns, and a null reads as empty.
    for (const auto& c : colunas) EXPECT_EQ(n.value(QLatin1String(c.coluna)).toString(), c.esperado.toString()) << c.coluna;
    EXPECT_TRUE(n.value("observacao").toString().startsWith(QStringLiteral("Documento emitido por ME ou EPP optante")));
    const QString chave = n.value("chave_acesso").toString();
    EXPECT_TRUE(ValidarChave(chave)) << s(chave);
    EXPECT_EQ(s(chave.left(2)), "41");
    // The document inside the key is the issuer's CNPJ, not the customer's CPF.
    EXPECT_EQ(s(chave.mid(6, 14)), TestPKI::kCNPJ);
    EXPECT_EQ(chave.mid(35, 8).toInt(), n.value("codigo_numerico").toInt());
    // The issue time is taken from the clock during the save, so a minute of tolerance is allowed.
    EXPECT_LE(qAbs(n.value("dthr_emissao").toDateTime().secsTo(QDateTime::currentDateTime())), 60);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe_item")), 0);
}

// Sale 55 exists without a customer and sale 56 does not exist at all. Both end in the same
// message, and the check happens before anything is stored.
TEST_F(VendaParaNFe, SemClienteNadaEGravado) {
    venda(55, 0, 10);
    EXPECT_EQ(s(MensagemDe([&] { estacao->doVendaToNFe(55); })),
              "Erro ao gravar NF-e:\r\nEssa Venda não possui Cliente cadastrado !");
    EXPECT_EQ(s(MensagemDe([&] { estacao->doVendaToNFe(56); })),
              "Erro ao gravar NF-e:\r\nEssa Venda não possui Cliente cadastrado !");
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe")), 0);
}

// A sale's note follows the same rule for the series: the larger of the two settings wins. Series
// 1 with initial 2 gives 2, series 3 stays 3, and an initial series of 0 changes nothing.
TEST_F(VendaParaNFe, SerieDaNotaPelaSerieInicial) {
    TestDatabase::Exec(QStringLiteral("INSERT INTO clientes (cli_001, emp_001, cli_002) VALUES (9, 1, 'CLIENTE')"));
    struct Caso {
        int serie, serieInicial, esperada;
    } casos[] = {{1, 2, 2}, {3, 2, 3}, {4, 0, 4}};
    int venda = 100;
    for (const Caso& c : casos) {
        // The local counter hides the fixture's method of the same name, hence the explicit this.
        // A new sale number is used for each case because the earlier sales stay in the table.
        this->venda(++venda, 9, 5);
        estacao->Config[QStringLiteral("NFE/SERIE")] = QString::number(c.serie);
        estacao->Config[QStringLiteral("NFE/SERIE_INICIAL")] = QString::number(c.serieInicial);
        estacao->doVendaToNFe(venda);
        // Notes from the earlier cases remain, so the highest id picks the one just created.
        EXPECT_EQ(conta(QStringLiteral("SELECT serie FROM nfe ORDER BY id DESC LIMIT 1")), c.esperada)
            << c.serie << "/" << c.serieInicial;
    }
}

}  // namespace
}  // namespace zunfo::test
