/*
 * Builds the NFC-e tests' world from an emptied database and takes it down again. SetUp writes the
 * rows that sales refer to (company, unit, payment methods) and creates the station. Cases then
 * add products and closed sales through produto(), fecha() or the ready-made vendaBalcao(). For
 * sending, cenarioBalcao(), configuraAssinatura() and simuladorParana() are run in that order, all
 * writing into the current station's settings and the test home. All rows belong to company 1, the
 * one set in the session.
 */
#include "NFCeFixture.h"

#include "support/EmpresaFiscalTeste.h"

#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "support/SimuladorSefaz.h"
#include "support/TestPKI.h"

namespace zunfo::test {

void NFCeTest::SetUp() {
    ZUNFO_REQUIRE_DB();
    db = TestDatabase::Connection();
    SetMainDatabaseName(db.connectionName());
    home = std::make_unique<TestHome>();
    DadosSessao().iEmp = 1;
    // Clears before as well as after, so rows left by a run that broke off cannot clash with the
    // fixed ids inserted below.
    limpa();
    empresa(3);
    TestDatabase::Exec(QStringLiteral("INSERT INTO unidades (uni_001, emp_001, uni_002, uni_003) VALUES (1, 1, 'UNIDADE', 'UN')"));
    TestDatabase::Exec(QStringLiteral("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo, nfi_codigo) VALUES "
                                      "(1, 1, 'DINHEIRO', 1, 1), (2, 1, 'CREDITO', 3, 3), (3, 1, 'PIX', 17, 17)"));
    estacao = std::make_unique<EstacaoNFCe>();
}

void NFCeTest::TearDown() {
    if (!TestDatabase::Available()) return;
    // The station is released while the main database name is still set; the tables are emptied
    // after it.
    estacao.reset();
    limpa();
    SetMainDatabaseName(QString());
}

void NFCeTest::limpa() {
    TestDatabase::Truncate({"nfce", "nfce_item", "nfce_evento", "nfce_inutilizacao", "nfce_erro", "venda", "vendaitem",
                            "encerravenda", "encerravendaitem", "caixaitem", "caixa", "materiais", "unidades", "formapgto",
                            "clientes", "empresas", "ibpt", "ref_cclasstrib_ibs_cbs"});
}

void NFCeTest::empresa(int crt) {
    // Deleting first lets a case call this again with another crt, since the company's id is fixed
    // at 1.
    TestDatabase::Exec(QStringLiteral("DELETE FROM empresas"));
    TestDatabase::Exec(QStringLiteral("INSERT INTO empresas (emp_001, emp_002, crt_codigo, aliqmunicipalpadrao, "
                                      "aliqestadualpadrao, aliqfednacionalpadrao) VALUES (1, 'EMPRESA', %1, 0, 0, 0)")
                           .arg(crt));
}

namespace {
// A null string becomes NULL while an empty one becomes '', so a product can have a code that is
// missing or one that is blank.
QString lit(const QString& v) { return v.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + v + QLatin1Char('\''); }
}  // namespace

void NFCeTest::produto(const ProdutoFiscal& p) {
    // The id fills every %1, so product 2 is named PRODUTO 2 with code P2. The nine texts of the
    // next call fill %2 to %10, and cofins takes %11; a new column has to keep this order.
    TestDatabase::Exec(QStringLiteral("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, uni_001, ncm, "
                                      "cfop_consumidor, orm_codigo, cst_consumidor, cso_codigo, icms, pis_codigo_saida, "
                                      "pis, cof_codigo_saida, cofins) VALUES (%1, 1, 'PRODUTO %1', 'P%1', 1, %2, %3, "
                                      "%4, %5, %6, %7, %8, %9, %10, %11)")
                           .arg(p.id)
                           .arg(lit(p.ncm), lit(p.cfop), lit(p.origem), lit(p.cst), lit(p.csosn), lit(p.icms),
                                lit(p.pisCst), lit(p.pis), lit(p.cofinsCst))
                           .arg(lit(p.cofins)));
    // Runs after the insert, so it can set columns the insert leaves out or override those it
    // wrote.
    if (!p.extra.isEmpty())
        TestDatabase::Exec(QStringLiteral("UPDATE materiais SET %1 WHERE mat_001 = %2").arg(p.extra).arg(p.id));
}

void NFCeTest::fecha(const VendaFechada& v) {
    // The total is the sum of the line totals alone. Discount, surcharge and fees are stored
    // beside it and never worked into it.
    double total = 0;
    for (const auto& l : v.linhas) total += std::get<2>(l).toDouble();
    TestDatabase::Exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, cli_001, ven_009, ven_024, ven_029, "
                                      "b_taxa_entrega, valor_taxa_adicional) VALUES (%1, 1, 4, %2, %3, '%4', %5, %6, %7)")
                           .arg(v.id)
                           .arg(v.cliente == 0 ? QStringLiteral("NULL") : QString::number(v.cliente))
                           .arg(total)
                           .arg(v.canal)
                           .arg(v.pedido)
                           .arg(v.taxaEntrega ? QStringLiteral("true") : QStringLiteral("false"), v.taxaAdicional));
    int item = 0;
    for (const auto& [produto, qtde, totalLinha] : v.linhas) {
        ++item;
        // The database derives the unit price as line total over quantity: 20 / 2 gives 10. The
        // texts go in as bare numbers, and PostgreSQL divides two whole numbers as integers, so 5
        // over 2 needs a total written as 5.00 to give 2.5. The quantity must not be zero.
        TestDatabase::Exec(QStringLiteral("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, "
                                          "ite_005, sit_001) VALUES (1, %1, %2, %3, %4, %5 / %4, %5, 4)")
                               .arg(v.id)
                               .arg(item)
                               .arg(produto)
                               .arg(qtde, totalLinha));
    }
    // Without a closing the sale and its items stay, but discount, surcharge, CPF and payments are
    // not written.
    if (!v.fechamento) return;
    // The closing takes the sale's own id as enc_001, which is how the payment lines below find
    // it.
    TestDatabase::Exec(QStringLiteral("INSERT INTO encerravenda (enc_001, emp_001, ven_001, enc_003, enc_006, enc_007, "
                                      "ven_cpfconsum) VALUES (%1, 1, %1, %2, %3, %4, %5)")
                           .arg(v.id)
                           .arg(total)
                           .arg(v.acrescimo, v.desconto, v.cpf.isEmpty() ? QStringLiteral("NULL") : lit(v.cpf)));
    int n = 0;
    // Payments are stored as given; nothing here compares their sum with the total.
    for (const auto& [forma, valorPago] : v.pagamentos) {
        ++n;
        TestDatabase::Exec(QStringLiteral("INSERT INTO encerravendaitem (emp_001, enc_001, ite_001, ite_003, id_formapgto, "
                                          "sfi_codigo) VALUES (1, %1, %2, %3, %4, 0)")
                               .arg(v.id)
                               .arg(n)
                               .arg(valorPago)
                               .arg(forma));
    }
}

void NFCeTest::configuraAssinatura() {
    TestPKI& pki = TestPKI::Instance();
    // The same password protects the certificate file and is written to Config.ini below, so the
    // two must change together.
    home->Write(QStringLiteral("empresa.pfx"), pki.Pfx(QStringLiteral("empresa"), QString::fromLatin1(TestPKI::kSenha)));
    const QString ini = QStringLiteral("[NFCE]\r\nSSL_LIB=1\r\nAMBIENTE=1\r\nCSC_HOMOLOGACAO=CSCTESTE123\r\nTOKEN_HOMOLOGACAO=1\r\n"
                                       "SENHA_CERTIFICADO=%1\r\n")
                            .arg(QString::fromLatin1(TestPKI::kSenha));
    home->Write(QStringLiteral("Config.ini"), ini.toUtf8());
    // This station reads its settings from the map and not from Config.ini, so what it needs is
    // set here too.
    auto& c = estacao->Config;
    c[QStringLiteral("NFCE/SSL_LIB")] = QStringLiteral("1");
    c[QStringLiteral("NFCE/AMBIENTE")] = QStringLiteral("1");
    c[QStringLiteral("NFCE/TOKEN_HOMOLOGACAO")] = QStringLiteral("1");
    c[QStringLiteral("NFCE/CERTIFICADO")] = home->File(QStringLiteral("empresa.pfx"));
    c[QStringLiteral("NFCE/DIRETORIO_SCHEMAS")] = QStringLiteral(ZUNFO_SOURCE_DIR "/data/Schemas/NFe");
    // The issuer must carry the CNPJ of the test certificate.
    estacao->Empresa.CNPJ = QString::fromLatin1(TestPKI::kCNPJ);
}

void NFCeTest::cenarioBalcao() {
    estacao->Empresa = EmpresaFiscalTeste();
    estacao->Config[QStringLiteral("NFCE/UF_OCORRENCIA")] = QStringLiteral("PR");
    estacao->Config[QStringLiteral("NFCE/VERSAO_NFE")] = QStringLiteral("4.00");
    // 0 makes IsPreencheTagsRTC() answer false instead of following the module's own rule.
    estacao->RTC = 0;
    produto({1});
    // The first twelve digits, weighted 1 and 3 in turn, add up to 73, so 7 completes 80 and is
    // the right check digit. Product 3 has the same digits ending in 8.
    ProdutoFiscal p2{2};
    p2.extra = QStringLiteral("gtin = '7891000315507'");  // a valid EAN-13
    produto(p2);
    ProdutoFiscal p3{3};
    p3.extra = QStringLiteral("gtin = '7891000315508'");  // wrong check digit
    produto(p3);
}

std::unique_ptr<TSimuladorSefaz> NFCeTest::simuladorParana() {
    auto sefaz = std::make_unique<TSimuladorSefaz>();
    // The state here, the one in the services file below and UF_OCORRENCIA in cenarioBalcao()
    // belong together.
    sefaz->DefinirUF(41);
    // Id and text must equal the station's TOKEN_HOMOLOGACAO and the CSC_HOMOLOGACAO set below.
    sefaz->DefinirCSC(1, QStringLiteral("CSCTESTE123"));
    sefaz->EscreverServicos(home->File(QStringLiteral("ZOReNFeServicos.ini")), QStringLiteral("PR"));
    sefaz->GravarCA(home->File(QStringLiteral("Certificados/Root")));
    auto& c = estacao->Config;
    c[QStringLiteral("NFCE/CSC_HOMOLOGACAO")] = QStringLiteral("CSCTESTE123");
    c[QStringLiteral("NFCE/AGUARDA_CONSULTA")] = QStringLiteral("0");
    c[QStringLiteral("NFCE/TIMEOUT")] = QStringLiteral("1500");
    // The caller owns the simulator and has to keep it alive for as long as the station sends.
    return sefaz;
}

void NFCeTest::vendaBalcao(int id, const std::function<void(VendaFechada&)>& ajuste) {
    VendaFechada v;
    v.id = id;
    // The lines add up to 5 + 20 + 25 = 50 and the payments to 30 + 20 = 50. Product 3, the one
    // with the wrong check digit, comes first.
    v.linhas = {{3, QStringLiteral("1"), QStringLiteral("5")},
                {1, QStringLiteral("2"), QStringLiteral("20")},
                {2, QStringLiteral("1"), QStringLiteral("25")}};
    v.pagamentos = {{1, QStringLiteral("30")}, {2, QStringLiteral("20")}};
    // Runs before anything is written, so it can change any field, but a case that alters the
    // lines must also adjust the payments if they are to match.
    if (ajuste) ajuste(v);
    fecha(v);
}

}  // namespace zunfo::test
