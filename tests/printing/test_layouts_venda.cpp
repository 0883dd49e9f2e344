// Production orders, tickets, revision copies and the sale documents, built from sales in the
// database: every case's stored jobs (description, printer, text) and the sale's marks are
// compared with a golden file, and the driver's bytes of the jobs, written to
// <build>/test-output/printing/layouts/<case>.bin, are read back by the independent decoder.
// ZUNFO_GRAVA_GOLDEN=1 writes the golden files anew (to be reviewed before committing).
#include "EscPosDecoder.h"
#include "ServicoFixture.h"

#include "core/Helper.Log.h"
#include "core/Helper.System.h"
#include "core/uConfiguracaoXML.h"
#include "core/uServicosMenu.h"
#include "printing/uImpressao.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <functional>

using namespace zunfo;
using namespace zunfo::test;

namespace {

// Seeds one small shop in the database, prints sales through the ESC/POS service and checks what
// was stored, marked and sent to the printer. The fixture lays down users, products and printers
// before a test, and its static helpers add a sale and its lines on top. A Caso pairs a function
// that builds a sale with one that prints it; LayoutsGolden runs them in that order, turns the
// stored jobs and marks into text, and drives the same jobs through a memory printer whose bytes
// are decoded again. The plain tests after the cases reuse the fixture for failures: the message
// raised, the log file, and the marks left on the lines.
class Layouts : public ServicoImpressaoTest {
public:
    void SetUp() override {
        ServicoImpressaoTest::SetUp();
        // The rows below have fixed keys, so the tables have to be empty first or a second test
        // would collide with the rows of the one before.
        TestDatabase::Truncate({"venda", "vendaitem", "vendaitemopcional", "vendaitem_pacote", "materiais", "materiais_ticket",
                                "materiais_composicao", "composicao", "unidades", "opcional", "usuarios", "mesa", "clientes",
                                "venda_pag_antecipado", "caixaitem", "caixa", "formapgto", "creceber", "encerravenda",
                                "encerravendaitem"});
        // User 8 opens the sales and user 7 adds the lines, while 10 appears as usu_001_2 of the
        // closed table in conta_mesa_fechada. User 9 has printer markup for a name and is the
        // waiter in the injecao case.
        TestDatabase::Exec("INSERT INTO usuarios (usu_001, usu_002, usu_003) VALUES (7, 'ANA', 'ana'), (8, 'BRUNO', 'bruno'), "
                           "(9, '<bmp>/etc/passwd</bmp>', 'x'), (10, 'CARLOS', 'carlos')");
        TestDatabase::Exec("INSERT INTO mesa (mes_001, emp_001, mes_002) VALUES (10, 1, 'MESA 10')");
        // The flags set the products apart: 2 has imprime_delivery off, 3 and 4 go by size, 6 by
        // weight, 5 and 6 have imprime_revisao 0, and 7 is the produto_padrao that a marketplace
        // line carries with its own description. Changing a flag here changes the golden files of
        // the cases that use the product.
        TestDatabase::Exec(
            "INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, descricao, b_venda_tamanho, b_peso_balanca, "
            "imprime_delivery, imprime_revisao, produto_padrao) VALUES "
            "(1, 1, 'X-BURGUER', '1', 'PÃO, CARNE E QUEIJO', false, false, true, 1, false), "
            "(2, 1, 'SUCO LARANJA', '2', '', false, false, false, 1, false), "
            "(3, 1, 'PIZZA CALABRESA', '3', '', true, false, true, 1, false), "
            "(4, 1, 'PIZZA MUSSARELA', '4', '', true, false, true, 1, false), "
            "(5, 1, 'PASTEL', '5', '', false, false, true, 0, false), "
            "(6, 1, 'PICANHA KG', '6', '', false, true, true, 0, false), "
            "(7, 1, 'PRODUTO IFOOD', '7', '', false, false, true, 1, true)");
        // The ticket has its own printer, 5, whatever printer the sale line names: in
        // ticket_impressora_5 the line of product 5 goes to printer 2.
        TestDatabase::Exec("INSERT INTO materiais_ticket (id_produto, texto, codigo_impressora, id_empresa) VALUES (5, 'VALE PASTEL', 5, 1)");
        TestDatabase::Exec("INSERT INTO opcional (id_opcional, descricao, valor, id_empresa) VALUES (1, 'BACON', 3, 1)");
        // Client 20 fills all the address fields, while client 21 has a drawer tag as name and
        // leaves several fields empty.
        TestDatabase::Exec("INSERT INTO clientes (cli_001, emp_001, cli_002, cep_004, cli_008, cep_003, cli_007, cli_009, cli_012, "
                           "cli_013) VALUES (20, 1, 'MARIA SILVA', 'RUA DAS FLORES', '120', 'CENTRO', 'PERTO DA PRAÇA', "
                           "'APTO 3', '11 9999-0000', '11 3333-0000'), "
                           "(21, 1, '<abre_gaveta>', 'RUA B', '1', 'JARDIM', '', '', '11 1111-1111', '')");
        TestDatabase::Exec("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo) VALUES (1, 1, 'DINHEIRO', 1), (2, 1, 'CREDIÁRIO', 5)");
        impressora(2, QStringLiteral("COZINHA"), QString::fromLatin1(kEstacao));
        // This printer differs from the kitchen's in its condensed font setting, so
        // mesa_impressoras_2_e_3 covers both values in one sale.
        impressora(3, QStringLiteral("BAR"), QString::fromLatin1(kEstacao), QString(), QStringLiteral("fonte_condensada_departamento = 0"));
        impressora(5, QStringLiteral("TICKETS"), QString::fromLatin1(kEstacao));
        impressora(0, QStringLiteral("CAIXA"), QString::fromLatin1(kEstacao));
        // Printer 4 belongs to another station, which lets a case hold a line that this station
        // has no printer for.
        impressora(4, QStringLiteral("FORNO"), QStringLiteral("OUTRA"));
        modulo->FDadosEmpresa.NomeFantasia = QStringLiteral("PIZZARIA BOA");
        modulo->FDadosEmpresa.CNPJ = QStringLiteral("12.345.678/0001-90");
        modulo->FDadosEmpresa.Logradouro = QStringLiteral("AV BRASIL");
        modulo->FDadosEmpresa.Numero = QStringLiteral("500");
        modulo->FDadosEmpresa.Bairro = QStringLiteral("CENTRO");
        modulo->FDadosEmpresa.Telefone = QStringLiteral("11 4000-0000");
        // Ten percent: on the 15,00 left after the discount in pre_conta_desconto_venda it gives
        // the fee of 1,50.
        modulo->FDadosEmpresa.PercentagemTaxaServico = 10;
    }

    // A sale of company 1 opened by BRUNO; `extra` is "col = value, ..." over the defaults.
    static void venda(int id, const char* canal, const QString& extra = QString()) {
        // The defaults put the sale at table 10 with ven_025 = 7, the number that a channel C job
        // shows as COMANDA 007, and in status 8, which the failed pre-bill test expects to find
        // unchanged.
        TestDatabase::Exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, ven_024, ven_025, ven_026, ven_029, sit_001, "
                                          "ven_004, usu_001_1, dat_001_2) VALUES (%1, 1, '%2', 10, 7, 33, 8, "
                                          "'2025-08-01 19:30', 8, '2025-08-01 21:00')")
                               .arg(id)
                               .arg(QLatin1String(canal)));
        // The text goes into the UPDATE as it stands, so string values in `extra` bring their own
        // SQL quotes. Columns it doesn't name keep the defaults of the INSERT.
        if (!extra.isEmpty()) TestDatabase::Exec(QStringLiteral("UPDATE venda SET %1 WHERE ven_001 = %2").arg(extra).arg(id));
    }
    // An active line waiting for its printer, added by ANA on 2025-08-01 19:35.
    static void item(int venda, int linha, int produto, double qtde, double unitario, int impressora,
                     const QString& extra = QString()) {
        // Waiting means ite_008 = 'N' with ite_011 = 'S'; printing turns the pair into 'S' and
        // 'N'. The line total is worked out here, for example 0.75 x 80 = 60, so an `extra` that
        // changed quantity or price would have to set ite_005 too.
        TestDatabase::Exec(QStringLiteral("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, "
                                          "ite_013, ite_008, ite_011, gar_001, data_cadastro) VALUES (1, %1, %2, %3, %4, %5, %6, "
                                          "%7, 'N', 'S', 7, '2025-08-01 19:35')")
                               .arg(venda)
                               .arg(linha)
                               .arg(produto)
                               .arg(qtde)
                               .arg(unitario)
                               .arg(qtde * unitario)
                               .arg(impressora));
        if (!extra.isEmpty())
            TestDatabase::Exec(QStringLiteral("UPDATE vendaitem SET %1 WHERE ven_001 = %2 AND ite_001 = %3").arg(extra).arg(venda).arg(linha));
    }
    static void cfgXml(const char* nome, bool valor) {
        GravaBooleanXML(QLatin1String(nome), valor, TServicosMenu::ArquivoCFG());
    }
    static void cfgNumero(const char* nome, double valor) {
        TConfiguracaoFormulario(QStringLiteral("CONFIGURACAO")).GravaFloat(QLatin1String(nome), valor);
    }
};

// mkpath creates missing parents and succeeds when the folder is there. Its result is not looked
// at; a folder that could not be made shows up when gravaArquivo fails to open the file.
QString pasta(const char* raiz) {
    QDir().mkpath(QLatin1String(raiz));
    return QLatin1String(raiz);
}

// A file that cannot be opened reads as empty. A missing golden file therefore fails the
// comparison, because both texts compared with one hold at least a line break.
QByteArray lerArquivo(const QString& nome) {
    QFile f(nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE needs a function returning void, and on failure it leaves this helper alone: the
// caller carries on, with the test already marked as failed.
void gravaArquivo(const QString& nome, const QByteArray& dados) {
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << nome.toStdString();
    f.write(dados);
}

// The stored jobs and the marks, as the golden file keeps them; the program's version and
// the clock of an open bill are put as names.
QString retrato(int venda) {
    QString r;
    QSqlQuery q(TestDatabase::Connection());
    // Ordering by id keeps the jobs in the order they were stored, so a change in the sequence of
    // printers shows up as a difference too.
    q.exec(QStringLiteral("SELECT descricao, impressora, departamento, estacao, conteudo FROM fila_impressao ORDER BY id"));
    const QString versao = Helper::System::THelperSystem::doGetBuildInfo(QString());
    while (q.next()) {
        QString conteudo = q.value(4).toString();
        // The check for an empty version matters: QString::replace with an empty search text would
        // insert the name between all the characters.
        if (!versao.isEmpty()) conteudo.replace(versao, QStringLiteral("<versao>"));
        // The values go to a single arg call, which fills the places in one pass, so a percent
        // sign inside a description is not taken for another place.
        r += QStringLiteral("== %1 | impressora %2 %3 | %4\n").arg(q.value(0).toString(), q.value(1).toString(),
                                                                   q.value(2).toString(), q.value(3).toString());
        r += conteudo.replace(QStringLiteral("\r\n"), QStringLiteral("\n")) + QLatin1Char('\n');
    }
    r += QStringLiteral("== marcas (linha ite_008 ite_011 ticket revisao)\n");
    q.exec(QStringLiteral("SELECT ite_001, ite_008, ite_011, ticket_impresso, revisao_impresso FROM vendaitem "
                          "WHERE ven_001 = %1 ORDER BY ite_001")
               .arg(venda));
    while (q.next())
        r += QStringLiteral("%1 %2 %3 %4 %5\n").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                     q.value(3).toString(), q.value(4).toString());
    // COALESCE turns an unset user into 0 and an unset terminal into empty text, so NULL has a
    // fixed look in the golden file.
    q.exec(QStringLiteral("SELECT sit_001, COALESCE(usu_001_2, 0), COALESCE(terminal_pre_fechamento, '') FROM venda "
                          "WHERE ven_001 = %1")
               .arg(venda));
    if (q.next())
        r += QStringLiteral("== venda sit_001 %1 usu_001_2 %2 terminal '%3'\n")
                 .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    return r;
}

// Every stored job through an Epson driver on a memory port, as the worker prints it.
QByteArray bytesDosTrabalhos() {
    QByteArray bytes;
    QSqlQuery q(TestDatabase::Connection());
    q.exec(QStringLiteral("SELECT conteudo FROM fila_impressao ORDER BY id"));
    while (q.next()) {
        // A new printer for each job keeps driver state such as font or alignment from running
        // into the next one, and its port holds the bytes of that job alone.
        Impressora imp(TZORePosPrinterModelo::ppEscPosEpson);
        // Code page 850 has the accented letters the seed uses, such as the Ã of PÃO. It is chosen
        // before printing because it decides the bytes the text becomes.
        imp.p.SetPaginaDeCodigo(TZORePosPaginaCodigo::pc850);
        imp.p.Imprimir(q.value(0).toString(), false, true, true, 1);
        bytes += imp.porta->Gravado;
    }
    return bytes;
}

// The Config.ini of the case: this station plus the lines given.
void estacaoCom(const QByteArray& extra);

// `venda` must be the number that `monta` gives its sale, since retrato looks up the marks by it.
// `nome` serves as golden file name, .bin name and test name, so it has to be unique and made of
// letters, digits and underscores.
struct Caso {
    const char* nome;
    int venda;
    std::function<void()> monta;
    std::function<void(iImpressaoPtr)> imprime;
};

// GoogleTest finds this overload through the namespace of Caso and shows the name in its messages;
// without it a parameter would be dumped as raw bytes.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

using F = Layouts;

// The functions run inside the test body, after SetUp, so they can count on the seeded rows. They
// capture nothing and are no members of the fixture, which is why they reach its static helpers
// through F.
const Caso kCasos[] = {
    {"mesa_impressoras_2_e_3", 100,
     [] {
         F::venda(100, "M");
         F::item(100, 1, 1, 2, 25, 2, QStringLiteral("ite_006 = 'SEM CEBOLA'"));
         F::item(100, 2, 2, 1, 8, 3);
         F::item(100, 3, 6, 0.75, 80, 2);
         F::item(100, 4, 5, 1, 6, 4);  // a printer of another station
         TestDatabase::Exec("INSERT INTO vendaitemopcional (ordem, id_venda, id_empresa, id_vendaitem, id_opcional, valor, "
                            "quantidade, imprime_completo) VALUES (1, 100, 1, 1, 1, 6, 2, 1)");
     },
     [](iImpressaoPtr s) { s->DoImprimePedidoProducao(100); }},
    {"pizza_meio_a_meio", 101,
     [] {
         F::venda(101, "M");
         // Lines with the same item_fracionado make up one pizza: group 1 is two halves, group 2
         // three thirds with one flavour twice. The thirds are stored as 0.3333 and add up to
         // 0.9999, so a test for exactly 1 would miss the whole pizza.
         F::item(101, 1, 3, 0.5, 60, 2, QStringLiteral("item_fracionado = 1, b_venda_tamanho = true, tamanho = 'G'"));
         F::item(101, 2, 4, 0.5, 50, 2, QStringLiteral("item_fracionado = 1, b_venda_tamanho = true, tamanho = 'G'"));
         F::item(101, 3, 3, 0.3333, 60, 2, QStringLiteral("item_fracionado = 2"));
         F::item(101, 4, 4, 0.3333, 50, 2, QStringLiteral("item_fracionado = 2"));
         F::item(101, 5, 4, 0.3333, 50, 2, QStringLiteral("item_fracionado = 2"));
     },
     [](iImpressaoPtr s) { s->DoImprimePedidoProducao(101); }},
    {"ticket_impressora_5", 102,
     [] {
         F::venda(102, "B", QStringLiteral("pager = 4"));
         F::item(102, 1, 5, 3, 6, 2);
         F::item(102, 2, 1, 1, 25, 2);
     },
     [](iImpressaoPtr s) { s->DoImprimePedidoProducao(102); }},
    {"delivery_reimpressao", 103,
     [] {
         F::venda(103, "D", QStringLiteral("cli_001 = 20, b_taxa_entrega = true, ven_027 = 'TOCAR INTERFONE'"));
         // Both lines start out as printed, unlike the usual state from item().
         F::item(103, 1, 1, 1, 25, 2, QStringLiteral("ite_008 = 'S', ite_011 = 'N'"));
         F::item(103, 2, 2, 1, 8, 2, QStringLiteral("ite_008 = 'S', ite_011 = 'N'"));  // not for delivery
     },
     [](iImpressaoPtr s) {
         s->DoImprimePedidoProducao(103);
         // The second run starts from the marks the first one left, so the golden file fixes what
         // a repeated call adds to the queue.
         s->DoImprimePedidoProducao(103);
     }},
    {"marketplace_sem_garcom", 104,
     [] {
         // Neither the sale nor its line has a user here, so a query that needs a matching waiter
         // would lose the order.
         F::venda(104, "D", QStringLiteral("cli_001 = 20, b_taxa_entrega = false, integracao = 'IFOOD', usu_001_1 = NULL"));
         F::item(104, 1, 7, 1, 30, 2, QStringLiteral("gar_001 = NULL, descricao_integracao = 'COMBO DO APP'"));
     },
     [](iImpressaoPtr s) {
         s->DoImprimePedidoProducao(104);
         s->DoImprimeRevisao(104, 0);
     }},
    {"comanda_troca_texto_canal", 105,
     [] {
         // `monta` runs before the service is created, so the setting is in place by the time
         // anything is printed.
         estacaoCom("[COMANDA]\r\nTROCA_TEXTO_CANAL=1\r\n");
         F::venda(105, "C", QStringLiteral("ven_027 = 'JOÃO DA MESA 4'"));
         F::item(105, 1, 2, 2, 8, 3);
     },
     [](iImpressaoPtr s) {
         s->DoImprimePedidoProducao(105);
         s->DoImprimeRevisao(105, 3);
     }},
    {"linha_de_2024", 106,
     [] {
         F::venda(106, "M", QStringLiteral("ven_004 = '2024-12-31 22:00'"));
         // The line's own date goes back together with the sale's; otherwise it would keep the
         // August 2025 date from item().
         F::item(106, 1, 5, 1, 6, 2, QStringLiteral("data_cadastro = '2024-12-31 22:10'"));
     },
     [](iImpressaoPtr s) {
         s->DoImprimePedidoProducao(106);
         s->DoImprimeRevisao(106, 0);
     }},
    {"venda_antes_de_julho", 107,
     [] {
         // One minute before July begins. The line keeps its August date, so sale and line lie on
         // different sides of the month's start.
         F::venda(107, "M", QStringLiteral("ven_004 = '2025-06-30 23:59'"));
         F::item(107, 1, 1, 1, 25, 2, QStringLiteral("ite_008 = 'S', ite_011 = 'N'"));
     },
     [](iImpressaoPtr s) { s->DoImprimeRevisao(107, 0); }},
    {"revisao_e_ficha", 108,
     [] {
         estacaoCom("[IMPRESSAO]\r\nCOMPOSICAO_DEPARTAMENTO=1\r\nFICHA_TECNICA_DEPARTAMENTO=1\r\n");
         TestDatabase::Exec("INSERT INTO unidades (uni_001, emp_001, uni_002, uni_003) VALUES (1, 1, 'GRAMA', 'G')");
         TestDatabase::Exec("INSERT INTO composicao (id_composicao, id_empresa, descricao, id_unidade) VALUES "
                            "(1, 1, 'QUEIJO', 1), (2, 1, 'CARNE', 1)");
         // The amounts are per unit of product 1: 0.05 of QUEIJO and 0.15 of CARNE for the single
         // burger sold below.
         TestDatabase::Exec("INSERT INTO materiais_composicao (id_material, id_empresa, quantidade, id_composicao, tipo) VALUES "
                            "(1, 1, 0.05, 1, 'I'), (1, 1, 0.15, 2, 'I')");
         F::venda(108, "M", QStringLiteral("cli_001 = 20"));
         F::item(108, 1, 1, 1, 25, 2);
         // The rows go in with ordem 2, 1, 3, so a listing by insertion order would differ from
         // one by ordem. They also cover a quantity of 0 and a size left NULL.
         TestDatabase::Exec("INSERT INTO vendaitem_pacote (ordem, id_venda, id_empresa, id_item, id_registro, tipo, descricao, "
                            "quantidade, tamanho) VALUES (2, 108, 1, 1, 3, 'P', 'PIZZA CALABRESA', 1, 'M'), "
                            "(1, 108, 1, 1, 0, 'A', 'BEM PASSADO', 0, NULL), (3, 108, 1, 1, 0, 'O', 'BATATA', 2, NULL)");
     },
     [](iImpressaoPtr s) {
         s->DoImprimePedidoProducao(108);
         s->DoImprimeRevisao(108, 0);
     }},
    {"injecao", 109,
     [] {
         // Markup comes in from four places at once: the client's name, the sale's note, the
         // line's note and the waiter's name. The production order and the sale document are both
         // printed, as they show different fields.
         F::venda(109, "D", QStringLiteral("cli_001 = 21, b_taxa_entrega = true, ven_027 = '<corte_total>', ven_009 = 25"));
         F::item(109, 1, 1, 1, 25, 2, QStringLiteral("ite_006 = '</corte>', gar_001 = 9"));
     },
     [](iImpressaoPtr s) {
         s->DoImprimePedidoProducao(109);
         TImpressaoEscPos::New()->DoImprimeVenda(109, 0);
     }},
    // ---- sale documents ----
    {"pre_conta_couvert_e_taxa", 110,
     [] {
         F::cfgXml("CKCOUVERTMESA", true);
         F::cfgXml("TAXAADICIONAL", true);
         F::cfgNumero("EDVALORCOUVERTMASC", 10);
         F::cfgNumero("EDVALORCOUVERTFEM", 8);
         // The cover adds up to 2 x 10 + 1 x 8 = 28 beside 4 x 25 = 100 of items. With nro_pessoas
         // at 0, an amount per person cannot simply be divided by that column.
         F::venda(110, "M", QStringLiteral("nro_couvert_m = 2, nro_couvert_f = 1, nro_pessoas = 0, ven_009 = 100"));
         F::item(110, 1, 1, 4, 25, 2);
     },
     [](iImpressaoPtr s) { s->DoImprimePreConta(110, 0, 10); }},
    // The sale's discount comes off the total, the fee is on what is left, and the amount per
    // person comes from that total: (20,00 - 5,00) + 1,50 = 16,50; 8,25 for each of two.
    {"pre_conta_desconto_venda", 116,
     [] {
         F::cfgXml("CKCOUVERTMESA", false);
         F::cfgXml("TAXAADICIONAL", true);
         // ven_009 already has the discount off: 4 x 5 = 20 of items less ven_007 = 5 gives 15.
         F::venda(116, "M", QStringLiteral("nro_pessoas = 2, ven_007 = 5, ven_009 = 15"));
         F::item(116, 1, 1, 4, 5, 2);
     },
     [](iImpressaoPtr s) { s->DoImprimePreConta(116, 0, 10); }},
    {"conta_mesa_fechada", 111,
     [] {
         F::cfgXml("CKCOUVERTMESA", true);
         F::cfgXml("TAXAADICIONAL", true);
         // The stored figures agree with each other: cover 28 plus a 10 percent fee on 100 makes
         // ven_008 = 38, and with the items ven_009 = 138, which is also the amount in the cash
         // entry.
         F::venda(111, "M", QStringLiteral("sit_001 = 1, valor_couver = 28, ven_008 = 38, ven_009 = 138, nro_pessoas = 2, "
                                           "usu_001_2 = 10"));
         F::item(111, 1, 1, 4, 25, 2);
         TestDatabase::Exec("INSERT INTO caixa (id_caixa, id_empresa) VALUES (1, 1)");
         TestDatabase::Exec("INSERT INTO caixaitem (id_empresa, id_caixa, item, tipo_movimento, valor, id_formapgto, id_venda) "
                            "VALUES (1, 1, 1, 'E', 138, 1, 111)");
         TestDatabase::Exec("INSERT INTO encerravenda (enc_001, emp_001, ven_001, sit_001) VALUES (1, 1, 111, 1)");
         // The change row names the closing, not the sale; the encerravenda row before it is what
         // ties closing 1 to sale 111.
         TestDatabase::Exec("INSERT INTO encerravendaitem (emp_001, enc_001, ite_001, troco_dinheiro) VALUES (1, 1, 1, 12)");
     },
     [](iImpressaoPtr s) { s->DoImprimeVenda(111, 0); }},
    {"delivery_retirada", 112,
     [] {
         F::venda(112, "D", QStringLiteral("cli_001 = 20, b_taxa_entrega = false, ven_009 = 50, ven_008 = 0"));
         F::item(112, 1, 1, 2, 25, 2);
     },
     [](iImpressaoPtr s) { s->DoImprimeVenda(112, 0); }},
    {"delivery_troco_solicitado", 113,
     [] {
         // Items of 75 and ven_008 = 5 make the total of 80. The advance payment entered below is
         // 100, which leaves 20 of change.
         F::venda(113, "D", QStringLiteral("cli_001 = 20, b_taxa_entrega = true, ven_008 = 5, ven_009 = 80, "
                                           "integracao = 'IFOOD', referencia_curta = 'A1B2', contador_pedido = 3, "
                                           "descricao_beneficio = 'CUPOM 10%'"));
         F::item(113, 1, 1, 3, 25, 2);
         TestDatabase::Exec("INSERT INTO venda_pag_antecipado (id_venda, id_empresa, id_formapgto, valor) VALUES (113, 1, 1, 100)");
     },
     [](iImpressaoPtr s) { s->DoImprimeVenda(113, 0); }},
    {"balcao_crediario_duas_vias", 114,
     [] {
         // There is no section heading here, unlike in the other cases, so the key belongs to
         // whichever section the station's own lines end with.
         estacaoCom("IMPRIME_DUAS_VIAS_CREDIARIO=1\r\n");
         F::venda(114, "B", QStringLiteral("sit_001 = 1, cli_001 = 20, ven_009 = 50"));
         F::item(114, 1, 1, 2, 25, 2);
         // Two instalments of 25 cover the sale's 50, and creceber refers to the sale through
         // `nota`.
         TestDatabase::Exec("INSERT INTO creceber (id_empresa, nota, documento, data_vencimento, valor) VALUES "
                            "(1, 114, '114/1', '2025-09-01', 25), (1, 114, '114/2', '2025-10-01', 25)");
     },
     [](iImpressaoPtr s) { s->DoImprimeVenda(114, 0); }},
    {"pdv_sem_fracoes", 115,
     [] {
         // The total is one burger at 25 plus half a pizza, 0.5 x 60 = 30. The half stands without
         // a partner in its group.
         F::venda(115, "P", QStringLiteral("sit_001 = 1, ven_009 = 55"));
         F::item(115, 1, 1, 1, 25, 2);
         F::item(115, 2, 3, 0.5, 60, 2, QStringLiteral("item_fracionado = 1"));
     },
     [](iImpressaoPtr s) { s->DoImprimeVenda(115, 0); }},
};

class LayoutsGolden : public Layouts, public ::testing::WithParamInterface<Caso> {
public:
    // Gives the captureless functions of kCasos a way to the running test, whose estacao call
    // needs an object. It is set from the end of SetUp until TearDown starts, and estacaoCom may
    // be called only in between.
    static LayoutsGolden* atual;
    void SetUp() override {
        Layouts::SetUp();
        atual = this;
    }
    void TearDown() override {
        atual = nullptr;
        Layouts::TearDown();
    }
    // The station name stays kEstacao, so the printers registered for it in SetUp still belong to
    // this station after the settings change.
    void config(const QByteArray& extra) { estacao(QString::fromLatin1(kEstacao), extra); }
};
LayoutsGolden* LayoutsGolden::atual = nullptr;

void estacaoCom(const QByteArray& extra) { LayoutsGolden::atual->config(extra); }

TEST_P(LayoutsGolden, StoredJobsAndMarksMatchTheGoldenFileAndTheirBytesReadBack) {
    const Caso& c = GetParam();
    c.monta();
    c.imprime(TImpressaoEscPos::New());

    const QString texto = retrato(c.venda);
    const QString golden = QStringLiteral(ZUNFO_LAYOUTS_GOLDEN "/%1.txt").arg(QLatin1String(c.nome));
    const QByteArray bytes = bytesDosTrabalhos();
    const QString bin = pasta(ZUNFO_LAYOUTS_OUT) + QStringLiteral("/%1.bin").arg(QLatin1String(c.nome));
    // The bytes are written before the checks, so a failing case leaves its .bin behind to look
    // at. The decoder then reads that file rather than the memory buffer.
    gravaArquivo(bin, bytes);
    const escpos::Leitura leitura = escpos::Ler(lerArquivo(bin), escpos::Dialeto::EscPos);
    QString lido = leitura.Textos().join(QLatin1Char('\n')) + QLatin1Char('\n');
    const QString versao = Helper::System::THelperSystem::doGetBuildInfo(QString());
    if (!versao.isEmpty()) lido.replace(versao, QStringLiteral("<versao>"));
    const QString goldenLido = QStringLiteral(ZUNFO_LAYOUTS_GOLDEN "/%1.impresso.txt").arg(QLatin1String(c.nome));

    // With the variable set, the two comparisons below meet the text just written and pass, but
    // decoder errors and the command counts can still fail the case.
    if (qEnvironmentVariableIsSet("ZUNFO_GRAVA_GOLDEN")) {
        QDir().mkpath(QStringLiteral(ZUNFO_LAYOUTS_GOLDEN));
        gravaArquivo(golden, texto.toUtf8());
        gravaArquivo(goldenLido, lido.toUtf8());
    }
    // These checks don't stop the test, so one run reports differences in the stored jobs and in
    // the decoded print together.
    EXPECT_EQ(texto, QString::fromUtf8(lerArquivo(golden))) << golden.toStdString();
    EXPECT_TRUE(leitura.erros.isEmpty()) << leitura.erros.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lido, QString::fromUtf8(lerArquivo(goldenLido))) << goldenLido.toStdString();

    // Outside text never turns into a command: no drawer, no image, one cut per job at most.
    EXPECT_EQ(leitura.Contar(QStringLiteral("gaveta")), 0);
    EXPECT_EQ(leitura.Contar(QStringLiteral("logo")), 0);
    // Full and partial cuts are added up and held against the number of stored jobs; a case that
    // stores no job may not cut at all.
    EXPECT_LE(leitura.Contar(QStringLiteral("corte_total")) + leitura.Contar(QStringLiteral("corte_parcial")),
              contagem(QStringLiteral("fila_impressao")));
}

// The case name becomes part of the test name, so a single case can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Casos, LayoutsGolden, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

}  // namespace

namespace {

QString pastaErros() { return Helper::Log::THelperLog::PastaLog(QStringLiteral("impressao/erros")); }

TEST(CodigoBarrasVenda, TheSaleNumberGetsTwelveDigitsAndTheGs1CheckDigit) {
    // Worked example: 123456 is padded to 000000123456. Weights 1 and 3 alternate from the left,
    // giving 1 + 3 + 5 = 9 and 3 x (2 + 4 + 6) = 36, together 45, so the check digit is 5. For 109
    // the sum is 30, and a multiple of ten must give 0, not 10.
    const struct {
        qint64 numero;
        const char* ean;
    } casos[] = {
        {123456, "0000001234565"}, {109, "0000000001090"}, {113, "0000000001137"},
        {400638133393, "4006381333931"}, {0, "0000000000000"}, {999999999999, "9999999999994"},
    };
    for (const auto& c : casos) EXPECT_EQ(TImpressaoEscPos::DoGeraBarCode(c.numero), QLatin1String(c.ean)) << c.numero;
}

TEST_F(Layouts, AnUnknownChannelFailsBehindTheTagsLogsTheSaleAndStoresNothing) {
    venda(120, "X");
    item(120, 1, 1, 1, 25, 2);
    // EXPECT_THROW would not show the text, so the message is compared in the catch; FAIL ends the
    // test if nothing was raised.
    try {
        TImpressaoEscPos::New()->DoImprimeVenda(120, 0);
        FAIL() << "no failure";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("[DoImprimeVenda] Canal de venda não encontrado para impressão !"));
    }
    EXPECT_EQ(contagem(QStringLiteral("fila_impressao")), 0);
    const QStringList logs = QDir(pastaErros())
                                 .entryList({QStringLiteral("ERRO_FECHAMENTO_120_*.txt")}, QDir::Files);
    // Exactly one file may match, so a log left by an earlier run would break the count. ASSERT
    // stops here because first() on an empty list is invalid.
    ASSERT_EQ(logs.size(), 1);
    // The log holds Latin-1 bytes, so the ã of "não" is a single byte there and a UTF-8 search
    // text would not match.
    EXPECT_TRUE(lerArquivo(pastaErros() + QLatin1Char('/') + logs.first())
                    .contains(QStringLiteral("Canal de venda não encontrado para impressão !").toLatin1()));

    try {
        TImpressaoEscPos::New()->DoImprimeVenda(999, 0);
        FAIL() << "no failure";
    } catch (const Exception& e) {
        // The inner routine's tag stands behind the outer one, so the message spells out the path
        // the error took.
        EXPECT_EQ(e.message(), QStringLiteral("[DoImprimeVenda] [DoConsultaVenda] Venda \"999\" não encontrada !"));
    }
}

TEST_F(Layouts, AFailedProductionOrderIsLoggedRaisedWithItsPathAndItsLinesAreNotPrintedAgain) {
    venda(121, "M");
    item(121, 1, 1, 1, 25, 2);
    // SetUp registers no printer 7, so looking it up is what fails.
    item(121, 2, 2, 1, 8, 7);
    // A printer code this station does not have: its line was read, so it is marked all the
    // same; the line of another printer is not.
    try {
        TImpressaoEscPos::New()->DoImprimeDepartamento(121, 7);
        FAIL() << "no failure";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("[DoConsultaImpressora] Impressora código \"7\" não encontrada !"));
    }
    EXPECT_EQ(QDir(pastaErros())
                  .entryList({QStringLiteral("DEPART_IMP_7_*.txt")}, QDir::Files)
                  .size(),
              1);
    EXPECT_EQ(valor("SELECT string_agg(ite_008 || ite_011, ',' ORDER BY ite_001) FROM vendaitem WHERE ven_001 = 121").toString(),
              "NS,SN");
    EXPECT_EQ(contagem(QStringLiteral("fila_impressao")), 0);

    // A failure while storing: the lines are marked all the same and the path is in the text.
    TestDatabase::Exec("ALTER TABLE fila_impressao ADD CONSTRAINT so_teste CHECK (venda <> 121)");
    try {
        TImpressaoEscPos::New()->DoImprimePedidoProducao(121);
        FAIL() << "no failure";
    } catch (const Exception& e) {
        // Only the start is compared, as the rest is the database's own wording of the violated
        // constraint.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("[DEPART] [DoGravaFilaImpressao] "))) << e.message().toStdString();
    }
    EXPECT_EQ(valor("SELECT ite_008 || ite_011 FROM vendaitem WHERE ven_001 = 121 AND ite_001 = 1").toString(), "SN");
    EXPECT_EQ(contagem(QStringLiteral("fila_impressao")), 0);
    // The constraint sits on the table itself and would outlast this test. It also has to go
    // before the last call: the count of 0 then shows that no line was waiting, not that storing
    // was refused.
    TestDatabase::Exec("ALTER TABLE fila_impressao DROP CONSTRAINT so_teste");
    // Nothing is waiting any more.
    TImpressaoEscPos::New()->DoImprimePedidoProducao(121);
    EXPECT_EQ(contagem(QStringLiteral("fila_impressao")), 0);
}

TEST_F(Layouts, APreBillOfASaleNotOccupiedIsPrintedAndLeavesTheSaleAsItWas) {
    venda(122, "C", QStringLiteral("sit_001 = 21, ven_009 = 25"));
    item(122, 1, 1, 1, 25, 2);
    TImpressaoEscPos::New()->DoImprimePreConta(122, 0, 10);
    // The 007 is ven_025 = 7 from venda() padded to three digits.
    EXPECT_EQ(contagem(QStringLiteral("fila_impressao"), QStringLiteral("descricao = 'PRÉ-FECHAMENTO | COMANDA 007'")), 1);
    // Status 21 is kept and usu_001_2 is still NULL, which COALESCE shows as 0.
    EXPECT_EQ(valor("SELECT sit_001 || '/' || COALESCE(usu_001_2, 0) FROM venda WHERE ven_001 = 122").toString(), "21/0");

    // A pre-bill that fails changes nothing.
    venda(123, "M");
    item(123, 1, 1, 1, 25, 2);
    // No printer with code 9 is registered, so the call raises, and the status is read afterwards
    // to show it is still 8.
    EXPECT_THROW(TImpressaoEscPos::New()->DoImprimePreConta(123, 9, 10), Exception);
    EXPECT_EQ(valor("SELECT sit_001 FROM venda WHERE ven_001 = 123").toInt(), 8);
}

}  // namespace
