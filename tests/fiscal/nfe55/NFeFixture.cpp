/*
 * Prepares a database, a temporary home and a configured station for the NF-e tests, then offers
 * steps to store a note, add items and turn it into signed XML. A test normally calls nota, passes
 * the id it returns to item, and then calls gera, which opens the note, generates, signs and
 * validates it. Stored rows are the link between these steps, since each one finds the note again
 * by its id. EnvioNFe adds a simulated SEFAZ and records the station's status callbacks.
 */
#include "NFeFixture.h"

#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "fiscal/base/uZOReXmlDocument.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "support/EmpresaFiscalTeste.h"
#include "support/TestPKI.h"
#include "support_escrita.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

namespace zunfo::test {

void NFeTest::SetUp() {
    ZUNFO_REQUIRE_DB();
    db = TestDatabase::Connection();
    SetMainDatabaseName(db.connectionName());
    home = std::make_unique<TestHome>();
    DadosSessao().iEmp = 1;
    dialogs.AllowNotices();
    // Emptying the tables here as well as in TearDown removes rows left by an interrupted run,
    // which could clash with the fixed keys inserted below.
    limpa();
    TestDatabase::Exec(QStringLiteral("INSERT INTO empresas (emp_001, emp_002, crt_codigo) VALUES (1, 'EMPRESA', 3)"));
    TestDatabase::Exec(QStringLiteral("INSERT INTO unidades (uni_001, emp_001, uni_002, uni_003) VALUES "
                                      "(1, 1, 'UNIDADE', 'UN'), (2, 1, 'LITRO', 'L')"));
    estacao = std::make_unique<EstacaoNFe>();
    estacao->Empresa = EmpresaFiscalTeste();
    // The company's CNPJ comes from TestPKI, the same source as the certificate, so that issuer
    // and signer belong together.
    estacao->Empresa.CNPJ = QString::fromLatin1(TestPKI::kCNPJ);
    TestPKI& pki = TestPKI::Instance();
    // The password used to write this file has to be the one configured below as
    // SENHA_CERTIFICADO.
    home->Write(QStringLiteral("empresa.pfx"), pki.Pfx(QStringLiteral("empresa"), QString::fromLatin1(TestPKI::kSenha)));
    auto& c = estacao->Config;
    c[QStringLiteral("NFE/SSL_LIB")] = QStringLiteral("1");
    c[QStringLiteral("NFE/AMBIENTE")] = QStringLiteral("1");
    c[QStringLiteral("NFE/SERIE")] = QStringLiteral("1");
    c[QStringLiteral("NFE/VERSAO_NFE")] = QStringLiteral("4.00");
    c[QStringLiteral("NFE/UF_OCORRENCIA")] = QStringLiteral("PR");
    c[QStringLiteral("NFE/MUNICIPIO_OCORRENCIA")] = QStringLiteral("Curitiba");
    c[QStringLiteral("NFE/CERTIFICADO")] = home->File(QStringLiteral("empresa.pfx"));
    c[QStringLiteral("NFE/SENHA_CERTIFICADO")] = QString::fromLatin1(TestPKI::kSenha);
    c[QStringLiteral("NFE/DIRETORIO_SCHEMAS")] = QStringLiteral(ZUNFO_SOURCE_DIR "/data/Schemas/NFe");
    // Product P1 is the one item() uses by default. It refers to company 1 and unit 1, so it comes
    // after their inserts.
    produto(1, QStringLiteral("P1"));
}

void NFeTest::TearDown() {
    // Without a database there is no station to release and no table to empty.
    if (!TestDatabase::Available()) return;
    // The station goes first, as it holds queries such as qryNFe over the tables that limpa
    // empties.
    estacao.reset();
    limpa();
    SetMainDatabaseName(QString());
}

void NFeTest::limpa() {
    TestDatabase::Truncate({"nfe", "nfe_item", "nfe_evento", "nfe_inutilizacao", "nfe_cupom_referenciado", "venda",
                            "clientes", "materiais", "unidades", "empresas", "ref_cclasstrib_ibs_cbs", "erro_envio_fiscal"});
}

// `extra` is pasted unquoted into the SET clause, so it must be valid SQL assignments with their
// own quotes, such as "mat_003 = 'X'".
void NFeTest::produto(int id, const QString& codigo, const QString& extra) {
    QSqlQuery q(TestDatabase::Connection());
    q.prepare(QStringLiteral("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, uni_001) VALUES (?, 1, ?, ?, 1)"));
    q.addBindValue(id);
    q.addBindValue(QStringLiteral("PRODUTO %1").arg(id));
    q.addBindValue(codigo);
    ASSERT_TRUE(q.exec());
    if (!extra.isEmpty()) TestDatabase::Exec(QStringLiteral("UPDATE materiais SET %1 WHERE mat_001 = %2").arg(extra).arg(id));
}

// Stores a draft note with a complete recipient and all totals at zero; totaliza fills most of the
// totals once items exist. The id returned is what the other helpers take.
int NFeTest::nota(const std::function<void(QVariantMap&)>& ajuste) {
    QVariantMap v;
    const QDateTime agora = QDateTime::currentDateTime().addSecs(-60);
    v[QStringLiteral("situacao")] = QStringLiteral("Em Digitação");
    v[QStringLiteral("modelo")] = 55;
    v[QStringLiteral("serie")] = 1;
    v[QStringLiteral("finalidade")] = 0;
    v[QStringLiteral("versao_nfe")] = QStringLiteral("4.00");
    // Asked of the station instead of fixed, so the note agrees with the station's configuration.
    v[QStringLiteral("ambiente")] = estacao->LeInteger(QStringLiteral("NFE"), QStringLiteral("AMBIENTE"), 0);
    v[QStringLiteral("tipo_documento")] = 1;
    v[QStringLiteral("consumidor_final")] = 1;
    v[QStringLiteral("forma_pagamento")] = 0;
    v[QStringLiteral("destino_operacao")] = 0;
    v[QStringLiteral("municipio_ocorrencia")] = QStringLiteral("Curitiba");
    v[QStringLiteral("uf_ocorrencia")] = QStringLiteral("PR");
    v[QStringLiteral("dthr_emissao")] = agora;
    v[QStringLiteral("dthr_saida")] = agora;
    v[QStringLiteral("tipo_atendimento")] = 1;
    v[QStringLiteral("natureza_operacao")] = QStringLiteral("VENDA DE MERCADORIA");
    v[QStringLiteral("cnpj_cpf_destinatario")] = QStringLiteral("52998224725");
    v[QStringLiteral("razao_nome_destinatario")] = QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
    v[QStringLiteral("cep_destinatario")] = QStringLiteral("80010-000");
    v[QStringLiteral("logradouro_destinatario")] = QStringLiteral("RUA DAS FLORES");
    v[QStringLiteral("numero_destinatario")] = QStringLiteral("10");
    v[QStringLiteral("bairro_destinatario")] = QStringLiteral("CENTRO");
    v[QStringLiteral("cidade_destinatario")] = QStringLiteral("Curitiba");
    v[QStringLiteral("codigo_cidade_destinatario")] = 4106902;
    v[QStringLiteral("uf_destinatario")] = QStringLiteral("PR");
    v[QStringLiteral("email_destinatario")] = QStringLiteral("cliente@example.com");
    v[QStringLiteral("fone_destinatario")] = QStringLiteral("41999990000");
    v[QStringLiteral("contribuinte_icms")] = 2;
    v[QStringLiteral("tipo_frete")] = 5;
    v[QStringLiteral("observacao")] = QStringLiteral("Pedido 12");
    v[QStringLiteral("tipo_emissao")] = 1;
    v[QStringLiteral("meio_pagamento")] = QStringLiteral("01");
    v[QStringLiteral("vl_lei_transparencia")] = 0.0;
    for (const char* c : {"vl_desconto", "vl_frete", "vl_seguro", "vl_outras", "vl_produtos", "vl_base_icms", "vl_icms",
                          "vl_pis", "vl_cofins", "vl_total_nf", "vl_ipi_devolucao"})
        v[QString::fromLatin1(c)] = 0.0;
    // Runs after all the defaults, so a test can replace or remove any column before the row is
    // stored.
    if (ajuste) ajuste(v);
    return estacao->GravarNovaNFe(v);
}

// Adds one item worth 10.00 to a stored note and refreshes the note's totals. The amounts are
// literals, so an `ajuste` that changes quantity or price must also set the subtotal, total, tax
// bases and taxes that depend on it.
void NFeTest::item(int idNFe, const std::function<void(QVariantMap&)>& ajuste) {
    // Items are tied to the note by id_nota, not by the numeric id the tests pass around.
    const QString idNota = linha(idNFe).value(QStringLiteral("id_nota")).toString();
    QVariantMap r;
    // Numbers run from 1: with two items already stored, the next is 3.
    r[QStringLiteral("item")] = conta(QStringLiteral("SELECT count(*) FROM nfe_item WHERE id_nota = '%1'").arg(idNota)) + 1;
    r[QStringLiteral("cod_produto")] = QStringLiteral("P1");
    r[QStringLiteral("descricao")] = QStringLiteral("PIZZA CONGELADA");
    r[QStringLiteral("cfop")] = 5102;
    r[QStringLiteral("ncm")] = QStringLiteral("19059090");
    r[QStringLiteral("und")] = QStringLiteral("UN");
    r[QStringLiteral("quantidade")] = 1.0;
    r[QStringLiteral("vl_unitario")] = 10.0;
    r[QStringLiteral("sub_total")] = 10.0;
    r[QStringLiteral("vl_total")] = 10.0;
    for (const char* c : {"vl_desconto", "vl_outros", "vl_frete", "vl_seguro", "vl_imposto_transparencia"})
        r[QString::fromLatin1(c)] = 0.0;
    r[QStringLiteral("origem")] = QStringLiteral("0");
    r[QStringLiteral("cst")] = QStringLiteral("00");
    r[QStringLiteral("icms_vbase")] = 10.0;
    r[QStringLiteral("icms_aliquota")] = 18.0;
    r[QStringLiteral("icms_vimposto")] = 1.8;
    r[QStringLiteral("icms_percentual_rbase")] = 0.0;
    r[QStringLiteral("pis_cst")] = QStringLiteral("01");
    r[QStringLiteral("pis_vbase")] = 10.0;
    r[QStringLiteral("pis_aliquota")] = 1.65;
    // 1.65 % of 10.00 is 0.165, stored rounded to 0.17.
    r[QStringLiteral("pis_vimposto")] = 0.17;
    r[QStringLiteral("cofins_cst")] = QStringLiteral("01");
    r[QStringLiteral("cofins_vbase")] = 10.0;
    r[QStringLiteral("cofins_aliquota")] = 7.6;
    r[QStringLiteral("cofins_vimposto")] = 0.76;
    r[QStringLiteral("id_nota")] = idNota;
    r[QStringLiteral("gtin")] = QStringLiteral("7891000315507");
    if (ajuste) ajuste(r);
    ASSERT_TRUE(estacao->GravarItem(r)) << dialogs.LastText().toStdString();
    // Needed after every insert, because the header totals are stored columns and do not follow
    // the items by themselves.
    totaliza(idNFe);
}

// Overwrites the header totals with the sums of the stored items, including any that `ajuste` set
// in nota. Two default items give products 20.00, ICMS 3.60 and a total of 20.00. vl_ipi_devolucao
// and vl_lei_transparencia are left alone.
void NFeTest::totaliza(int idNFe) {
    // An aggregate without GROUP BY yields one row even when there are no items, and COALESCE
    // turns its null sums into 0, so such a note gets zeros.
    TestDatabase::Exec(QStringLiteral(
        "UPDATE nfe n SET vl_produtos = s.p, vl_desconto = s.d, vl_frete = s.f, vl_seguro = s.s, vl_outras = s.o, "
        "vl_total_nf = s.p - s.d + s.f + s.s + s.o, vl_base_icms = s.bc, vl_icms = s.icms, vl_pis = s.pis, "
        "vl_cofins = s.cofins FROM (SELECT COALESCE(sum(sub_total), 0) p, COALESCE(sum(vl_desconto), 0) d, "
        "COALESCE(sum(vl_frete), 0) f, COALESCE(sum(vl_seguro), 0) s, COALESCE(sum(vl_outros), 0) o, "
        "COALESCE(sum(icms_vbase), 0) bc, COALESCE(sum(icms_vimposto), 0) icms, COALESCE(sum(pis_vimposto), 0) pis, "
        "COALESCE(sum(cofins_vimposto), 0) cofins FROM nfe_item WHERE id_nota = (SELECT id_nota FROM nfe WHERE id = %1)) s "
        "WHERE n.id = %1").arg(idNFe));
}

// Returns the signed XML, or a null string when a step throws an Exception. With `erro` the
// message goes to the caller and the test continues, which suits expected rejections; without it
// the exception counts as a test failure. `erro` is not touched on success.
QString NFeTest::gera(int idNFe, QString* erro) {
    abre(idNFe);
    try {
        estacao->ConfigurarNFe();
        estacao->PreencherNota();
        TNotasFiscais& notas = estacao->ZOReNFe().NotasFiscais();
        // The order matters: the signature covers the generated XML, and validation looks at the
        // signed result.
        notas.GerarNFe();
        notas.Assinar();
        notas.Validar();
        return notas.Items(0).XMLAssinado();
    } catch (const Exception& e) {
        if (erro) *erro = e.message();
        else ADD_FAILURE() << e.message().toStdString();
        return QString();
    }
}

// `nome` labels the failure message and also names the output file, so a repeated name overwrites
// the earlier document.
void NFeTest::confereSchema(const QString& xml, const char* nome) {
    const QString texto = ZOReLibXml::TextoDocumento(xml.toUtf8());
    const QString erros = testes::ErrosDeSchema(texto, TSimuladorSefaz::PastaSchemasDoProjeto(), "nfe_v4.00.xsd");
    EXPECT_TRUE(erros.isEmpty()) << nome << ": " << erros.toStdString();
    const QString pasta = QStringLiteral(ZUNFO_BINARY_DIR "/test-output/nfe55");
    QDir().mkpath(pasta);
    // EXPECT does not stop the function, so a document that fails the schema is still written and
    // can be inspected. Failing to open the file is ignored, as the copy is no part of the check.
    QFile f(pasta + QLatin1Char('/') + QLatin1String(nome) + QStringLiteral(".xml"));
    if (f.open(QIODevice::WriteOnly)) f.write(xml.toUtf8());
}

void NFeTest::abre(int idNFe) {
    ASSERT_TRUE(estacao->PosicionarNFe(idNFe));
    // Reads id_nota from the row PosicionarNFe has just selected, so the note must be positioned
    // before its items are opened.
    estacao->AbrirItens(estacao->qryNFe.value(QStringLiteral("id_nota")).toString());
}

// A failed query fails the test, but an unknown id just gives an empty map, whose values then read
// as empty.
QVariantMap NFeTest::linha(int idNFe) {
    std::vector<QVariantMap> l;
    EXPECT_TRUE(estacao->ExecuteQueryConsulta(QStringLiteral("SELECT * FROM nfe WHERE id = ?"), idNFe, l));
    return l.empty() ? QVariantMap() : l.front();
}

// Needs the home and the station from NFeTest::SetUp, since it writes the service list and the CA
// into one and changes the configuration of the other.
void NFeTest::LigaSimulador(std::unique_ptr<TSimuladorSefaz>& sefaz) {
    sefaz = std::make_unique<TSimuladorSefaz>();
    // 41 is the IBGE code of Paraná, in line with the PR given below and with the notes' Curitiba
    // addresses.
    sefaz->DefinirUF(41);
    sefaz->EscreverServicos(home->File(QStringLiteral("ZOReNFeServicos.ini")), QStringLiteral("PR"));
    sefaz->GravarCA(home->File(QStringLiteral("Certificados/Root")));
    // Zero waits keep queries and retries from slowing the tests down.
    estacao->Config[QStringLiteral("NFE/AGUARDA_CONSULTA")] = QStringLiteral("0");
    estacao->Config[QStringLiteral("NFE/INTERVALOR_TENTATIVAS")] = QStringLiteral("0");
    estacao->Config[QStringLiteral("NFE/TIMEOUT")] = QStringLiteral("3000");
}

void EnvioNFe::SetUp() {
    NFeTest::SetUp();
    // Without a database the base SetUp leaves no station, and LigaSimulador would use a null
    // pointer.
    if (!TestDatabase::Available()) return;
    LigaSimulador(sefaz);
    // Environment and message are joined without a separator, so expected entries in passos must
    // be written that way. Both callbacks capture the fixture, which outlives the station because
    // TearDown releases the station first.
    estacao->OnMensagemStatus = [this](const QString& amb, const QString& m) { passos << amb + m; };
    estacao->OnFechaStatus = [this] { ++fechamentos; };
}

void EnvioNFe::TearDown() {
    // Releases the station before the simulator it was configured to talk to.
    NFeTest::TearDown();
    sefaz.reset();
}

}  // namespace zunfo::test
