// The catalogue upload to Tavlio against the simulator's catalogue routes, on the test database.
#include "marketplace/MarketplaceTeste.h"

#include "core/uSegredos.h"
#include "marketplace/tavlio/Integracao.Tavlio.Catalogo.h"
#include "support/ScriptedResponder.h"
#include "support/SimuladorTavlioCatalogo.h"
#include "support/TestDatabase.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSqlQuery>

using namespace zunfo;
using namespace zunfo::test;
using zunfo::Integracao::Tavlio::TSincronizacaoTavlio;
using TItem = TSincronizacaoTavlio::TItem;

namespace {

// The order matters: it is the order in which the uploads are expected, whatever order the caller
// passes.
const QList<TItem> kTodos{TItem::Produtos, TItem::Categorias, TItem::Opcionais, TItem::FormasPagamento, TItem::Promocoes,
                          TItem::Cupons,   TItem::Imagens,    TItem::Etapas,    TItem::Bairros};

// Encodes a plain red picture in the given format, so a test can store real JPEG bytes or, with
// "PNG", a valid picture of the wrong kind.
QByteArray imagem(int largura, int altura, const char* formato) {
    QImage i(largura, altura, QImage::Format_RGB32);
    i.fill(Qt::red);
    QByteArray b;
    // The buffer writes straight into b, which is complete once save returns.
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    i.save(&buf, formato);
    return b;
}

// Each test fills the tables through the helpers, runs a TSincronizacaoTavlio from novo() under a
// ScriptedResponder that answers its dialogs, and then compares three traces: the requests the
// simulator received, the records it kept in catalogo, and the dialogs shown.
class CatalogoTavlio : public MarketplaceTeste {
protected:
    void SetUp() override {
        MarketplaceTeste::SetUp();
        RotasTavlioCatalogo(sim, catalogo);
        // The helpers insert fixed ids, so each table they touch has to start empty.
        TestDatabase::Truncate({"materiais", "materiais_agenda", "categoria", "opcional", "opcional_categoria", "formapgto",
                                "promocao", "promocao_agenda", "promocao_produto", "cupom", "cupom_agenda", "etapa",
                                "etapa_opcoes", "etapa_produtos", "bairro"});
    }
    static void exec(const QString& sql) { TestDatabase::Exec(sql); }
    static QVariant valor(const QString& sql) { return TestDatabase::Scalar(sql); }
    // The id also gives the name and the code: produto(10) inserts 'PRODUTO 10' with code '10', in
    // company 1 and category 1. The extra text is pasted as the SET list of an UPDATE, so it must
    // be valid SQL with its own quotes.
    static void produto(int id, const QString& extra = QString()) {
        exec(QStringLiteral("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, cat_001) VALUES (%1, 1, 'PRODUTO %1', "
                            "'%1', 1)")
                 .arg(id));
        // The second arg also scans the text put in by the first, so extra must not contain a
        // percent sign followed by a digit.
        if (!extra.isEmpty()) exec(QStringLiteral("UPDATE materiais SET %1 WHERE mat_001 = %2").arg(extra).arg(id));
    }
    // Bound as a parameter because raw picture bytes cannot be pasted into the SQL text.
    static void foto(int id, const QByteArray& bytes) {
        QSqlQuery q(TestDatabase::Connection());
        q.prepare(QStringLiteral("UPDATE materiais SET mat_010 = ? WHERE mat_001 = ?"));
        q.addBindValue(bytes);
        q.addBindValue(id);
        ASSERT_TRUE(q.exec());
    }
    // The whole catalogue: one record of each kind, with the texts that must reach the platform clean.
    static void catalogoCompleto() {
        // Stored as PIZ'ZAS [G], with an apostrophe and brackets that must be gone on arrival.
        // Category 2 gets no product, so it has to be left out.
        exec("INSERT INTO categoria (cat_001, emp_001, cat_002, ordem_online) VALUES (1, 1, 'PIZ''ZAS [G]', 3), (2, 1, 'VAZIA', 1)");
        // Sold by size. The description holds braces, double quotes and a line break: the first
        // and last must go, the quotes must stay.
        produto(10, "b_venda_tamanho = true, valor_tam_p_delivery = 20, valor_tam_m_delivery = 30.5, valor_tam_g = 41, "
                    "descricao = E'Mussarela {e} \"tomate\"\\nolivas'");
        // Not sold by size: 12.5 is the menu price and 13 the delivery price, and both must arrive
        // as the medium size.
        produto(11, "mat_008 = 12.5, valor_tam_m_delivery = 13");
        // Hours without seconds here; the upload is expected to send 18:00:00.
        exec("INSERT INTO materiais_agenda (id, id_produto, dia_semana, dia_semana_extenso, hora_inicio, hora_fim, "
             "id_empresa) VALUES (7, 11, 2, 'SEGUNDA', '18:00', '23:00', 1)");
        exec("INSERT INTO opcional (id_opcional, descricao, valor, id_empresa) VALUES (5, 'BORDA', 4.5, 1)");
        // One option in two categories, so it is sent twice under the same id.
        exec("INSERT INTO opcional_categoria VALUES (5, 1, 1), (5, 2, 1)");
        exec("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo, exporta_integracao) VALUES (1, 1, 'DINHEIRO', 1, true)");
        exec("INSERT INTO promocao (id, nome, tavlio, id_empresa) VALUES (3, 'TERÇA', 1, 1)");
        exec("INSERT INTO promocao_agenda (id, id_promocao, dia_semana, dia_semana_extenso, hora_inicio, hora_fim) VALUES "
             "(8, 3, 3, 'TERCA', '00:00', '23:59')");
        exec("INSERT INTO promocao_produto (id, id_promocao, id_produto, produto, valor, tamanho) VALUES (9, 3, 11, 'P', 9.9, 'M')");
        // Coupon 5 belongs to company 2 and is there only to be filtered out.
        exec("INSERT INTO cupom (id, nome, valor_cupom, validade_inicio, id_empresa) VALUES (4, 'BEMVINDO', 10, "
             "'2026-01-02 03:04:05', 1), (5, 'DA OUTRA', 9, '2026-01-02 03:04:05', 2)");
        exec("INSERT INTO etapa (id, tipo, titulo) VALUES (6, 'O', 'Escolha')");
        // Status 0 makes the step's only product link inactive, which decides whether the step is
        // shown.
        exec("INSERT INTO etapa_produtos (id_etapa, id_produto, ordem, status, id_empresa) VALUES (6, '11', 1, 0, 1)");
        exec("INSERT INTO etapa_opcoes (id_etapa, titulo, valor_etapa) VALUES (6, 'Catupiry', 3)");
        exec("INSERT INTO bairro (bai_001, emp_001, bai_002, bai_003) VALUES (2, 1, 'CENTRO', 5)");
    }
    // Paths in the order of arrival since the simulator started, so one comparison checks both
    // what was sent and that nothing else was.
    QStringList caminhos() const {
        QStringList c;
        for (const RecordedRequest& r : sim.Requisicoes()) c << QString::fromLatin1(r.Path());
        return c;
    }
    // Only the texts of the wait window; the questions and messages the user has to answer come
    // from modais().
    static QStringList esperas(const ScriptedResponder& d) {
        QStringList t;
        for (const DialogRequest& r : d.Requests())
            if (r.kind == DialogRequest::Kind::WaitShow) t << r.text;
        return t;
    }
    static QList<DialogRequest> modais(const ScriptedResponder& d) { return d.Modal(); }
    // Replaces the two checks that would look outside the test, the internet connection and
    // whether the store is open. A test that needs the other answer overwrites the hook
    // afterwards.
    TSincronizacaoTavlio novo() {
        TSincronizacaoTavlio s(TestDatabase::Connection());
        s.IsExisteConexaoInternet = [] { return true; };
        s.IsTavlioAberto = [] { return false; };
        return s;
    }
    TCatalogoTavlioSimulado catalogo;
};

}  // namespace

TEST_F(CatalogoTavlio, EveryCheckedEntryGoesInTheListOrderWithItsElements) {
    catalogoCompleto();
    // Product 10 stays without a picture, so only one of the two may end up marked online.
    foto(11, imagem(40, 30, "JPEG"));
    TSincronizacaoTavlio s = novo();
    ScriptedResponder d;
    // Answers are used up in the order the dialogs appear. In these tests 6 lets the
    // neighbourhoods go and 7 refuses them.
    d.Answer(6).Answer(1);  // the neighbourhoods' question, the summary
    // Passed backwards to show that the order of the uploads does not depend on the order of the
    // selection.
    QList<TItem> invertidos(kTodos.rbegin(), kTodos.rend());
    ASSERT_TRUE(s.doEnviaDados(invertidos));

    EXPECT_EQ(caminhos(), (QStringList{"/api/produtos/add", "/api/categorias/add", "/api/opcionais/add",
                                       "/api/formas-pagamentos/add", "/api/promocoes/add", "/api/cupons/add", "/arquivo-zip/add",
                                       "/api/etapa/add", "/api/bairros/add"}));
    const QList<DialogRequest> m = modais(d);
    // Nothing else may stop the run to ask: one question and one summary for nine uploads.
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0].title, "CONFIRMAÇÃO");
    EXPECT_EQ(m[0].text, "Todos os nomes de Bairros foram revisados e não contém Duplicações ?");
    EXPECT_EQ(m[1].title, "SINCRONIZADO COM SUCESSO !");
    // Only products carry a batch number, as only they are split into batches.
    EXPECT_EQ(m[1].text, "- [Lote 1] PRODUTOS Sincronizados com sucesso !\r\n- CATEGORIAS Sincronizadas com sucesso !\r\n"
                         "- OPCIONAIS Sincronizados com sucesso !\r\n- FORMAS DE PAGAMENTOS Sincronizadas com sucesso !\r\n"
                         "- ~PROMOÇÕES Sincronizadas com sucesso !\r\n- CUPONS Sincronizados com sucesso !\r\n"
                         "- IMAGENS Sincronizadas com sucesso !\r\n- ETAPAS Sincronizadas com sucesso !\r\n"
                         "- BAIRROS Sincronizados com sucesso !\r\n");
    const QStringList w = esperas(d);
    // A sample of the progress texts, looked up one by one, so neither their order nor further
    // texts are checked.
    for (const char* t : {"Montando dados dos Produtos ...", "Enviando Produtos (Lote 1) ...", "Montando dados dos Categorias ...",
                          "Enviando Formas de Pagamento ...", "Compactando Imagens ...", "Enviando Imagens ...",
                          "Enviando Bairros ..."})
        EXPECT_TRUE(w.contains(QString::fromUtf8(t))) << t;

    // Sold by size: the size columns; otherwise 0.00 but the medium (delivery and menu prices).
    const auto produtos = catalogo.Registros("/produtos/add");
    const QJsonObject p10 = produtos.value("P10"), p11 = produtos.value("P11");
    // The line break is dropped without leaving a space, which joins "tomate" and olivas.
    EXPECT_EQ(p10["composicao"].toString(), "Mussarela e \"tomate\"olivas");
    // Delivery and menu prices come from separate columns: 30.5 from valor_tam_m_delivery, 41 from
    // valor_tam_g.
    EXPECT_EQ(p10["valores_delivery"].toObject()["valor_medio"].toString(), "30.5");
    EXPECT_EQ(p10["valores_cardapio"].toObject()["valor_grande"].toString(), "41");
    // A product without a description sends a single space, not an empty text.
    EXPECT_EQ(p11["composicao"].toString(), " ");
    const QJsonObject d11 = p11["valores_delivery"].toObject(), c11 = p11["valores_cardapio"].toObject();
    EXPECT_EQ(d11["valor_medio"].toString(), "13");
    EXPECT_EQ(c11["valor_medio"].toString(), "12.5");
    // The unused sizes are sent as the text 0.00 rather than left out, while a real price keeps
    // its own form, such as 13.
    for (const char* k : {"valor_pequeno", "valor_grande", "valor_gigante", "valor_extra"}) {
        EXPECT_EQ(d11[k].toString(), "0.00") << k;
        EXPECT_EQ(c11[k].toString(), "0.00") << k;
    }
    ASSERT_EQ(p11["dias_disponivel"].toArray().size(), 1);
    EXPECT_EQ(p11["dias_disponivel"].toArray()[0].toObject()["hora_inicio"].toString(), "18:00:00");
    // Product 10 has no row in materiais_agenda; the result is an empty list and not a week filled
    // in by default.
    EXPECT_TRUE(p10["dias_disponivel"].toArray().isEmpty());

    const auto categorias = catalogo.Registros("/categorias/add");
    EXPECT_EQ(categorias.keys(), QStringList{"1"});  // the empty category stays out
    EXPECT_EQ(categorias.value("1")["descricao"].toString(), "PIZZAS G");
    // Taken from ordem_online.
    EXPECT_EQ(categorias.value("1")["ordem"].toInt(), 3);
    EXPECT_EQ(catalogo.Registros("/opcionais/add").size(), 1);  // O5 once per category, the last one kept by id
    const QJsonObject promo = catalogo.Registros("/promocoes/add").value("3");
    EXPECT_TRUE(promo["status"].toBool());
    // The product goes by its bare number here, while in the product upload its key has a P in
    // front.
    EXPECT_EQ(promo["produtos"].toArray()[0].toObject()["id_produto"].toString(), "11");
    EXPECT_EQ(promo["produtos"].toArray()[0].toObject()["valor"].toString(), "9.9");
    EXPECT_EQ(catalogo.Registros("/cupons/add").value("4")["validade_inicio"].toString(), "2026-01-02 03:04:05");
    EXPECT_EQ(catalogo.Registros("/cupons/add").keys(), QStringList{"4"});  // company 2's coupon is not this menu's
    const QJsonObject etapa = catalogo.Registros("/etapa/add").value("6");
    EXPECT_FALSE(etapa["exibe"].toBool());  // the product link is inactive
    // The inserted option has only a titulo, and the kitchen title takes the same text.
    EXPECT_EQ(etapa["opcoes"].toArray()[0].toObject()["titulo_cozinha"].toString(), "Catupiry");
    EXPECT_EQ(catalogo.Registros("/bairros/add").value("2")["valor_taxa"].toString(), "5");

    // Only the product whose picture went into the archive is online now.
    EXPECT_EQ(catalogo.ArquivosZip(), QStringList{"11.jpg"});
    EXPECT_TRUE(catalogo.ZipIntegro());
    EXPECT_TRUE(valor("SELECT imagem_online FROM materiais WHERE mat_001 = 11").toBool());
    EXPECT_FALSE(valor("SELECT imagem_online FROM materiais WHERE mat_001 = 10").toBool());
    // The archive is also written to the test output folder and read by the unzip program, a
    // second opinion independent of the simulator's own check. The tool must be on the PATH.
    const QDir saida(QStringLiteral(ZUNFO_TEST_SAIDA_MARKETPLACE "/../tavlio"));
    QDir().mkpath(saida.path());
    QFile zip(saida.filePath("imagens.zip"));
    ASSERT_TRUE(zip.open(QIODevice::WriteOnly));
    zip.write(catalogo.UltimoZip());
    zip.close();
    QProcess unzip;
    // With -t unzip unpacks each entry in memory and compares its checksum; exit code 0 means no
    // error was found.
    unzip.start("unzip", {"-t", zip.fileName()});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    EXPECT_EQ(unzip.exitCode(), 0) << unzip.readAllStandardOutput().toStdString();
}

TEST_F(CatalogoTavlio, ProductsGoInBatchesOfTheChosenSize) {
    exec("INSERT INTO categoria (cat_001, emp_001, cat_002) VALUES (1, 1, 'X'), (2, 1, 'Y')");
    exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, cat_001) SELECT g, 1, 'P' || g, g::text, 1 FROM "
         "generate_series(1, 120) g");
    // The single product of category 2 makes the difference between 120 and 121 in the cases
    // below.
    exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, cat_001) VALUES (200, 1, 'OUTRA', '200', 2)");
    // Inactive through sit_001 and in category 1, so it would raise the counts of three cases if
    // it were let in.
    exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, cat_001, sit_001) VALUES (201, 1, 'INATIVO', '201', 1, 5)");
    // Category 0 means no filter. Over all, 121 products in batches of 50 give 50, 50 and 21;
    // category 1 alone gives 50, 50 and 20. The last case checks the edge: 120 products in a batch
    // of 120 make one request, with no empty one after it.
    struct Caso {
        const char* nome;
        int categoria, lote;
        QList<int> tamanhos;
    } casos[] = {
        {"every category, batches of 50", 0, 50, {50, 50, 21}},
        {"one category", 1, 50, {50, 50, 20}},
        {"one batch", 2, 50, {1}},
        {"a batch of exactly all", 1, 120, {120}},
    };
    for (const Caso& c : casos) {
        // The simulator keeps the requests of the earlier cases, so only those after this point
        // belong to the current one.
        const int antes = sim.Requisicoes().size();
        TSincronizacaoTavlio s = novo();
        s.QtdePorLote = c.lote;
        s.fIdCategoria = c.categoria;
        ScriptedResponder d;
        // One answer is enough: without neighbourhoods in the selection only the summary appears.
        d.Answer(1);
        ASSERT_TRUE(s.doEnviaDados({TItem::Produtos})) << c.nome;
        // The filter holds for one run only and is cleared at its end, so the next upload covers
        // every category again.
        EXPECT_EQ(s.fIdCategoria, 0) << c.nome;
        QList<int> tamanhos;
        QString linhas;
        for (const RecordedRequest& r : sim.Requisicoes().mid(antes))
            tamanhos << QJsonDocument::fromJson(r.body).object()["objeto"].toArray().size();
        // The expected summary has one line for each batch, numbered from 1.
        for (int i = 1; i <= c.tamanhos.size(); ++i) linhas += QStringLiteral("- [Lote %1] PRODUTOS Sincronizados com sucesso !\r\n").arg(i);
        EXPECT_EQ(tamanhos, c.tamanhos) << c.nome;
        EXPECT_EQ(d.LastText(), linhas) << c.nome;
    }
    EXPECT_FALSE(catalogo.Registros("/produtos/add").contains("P201"));
}

TEST_F(CatalogoTavlio, LogOnlyWritesMaskedFilesAndSendsNothing) {
    catalogoCompleto();
    foto(10, imagem(20, 20, "JPEG"));
    foto(11, imagem(30, 20, "JPEG"));
    TSincronizacaoTavlio s = novo();
    s.GerarSomenteLog = true;
    ScriptedResponder d;
    // The neighbourhoods are still asked about in this mode, although nothing will be sent.
    d.Answer(6).Answer(1);
    ASSERT_TRUE(s.doEnviaDados(kTodos));
    EXPECT_TRUE(caminhos().isEmpty());
    EXPECT_EQ(d.LastTitle(), "AVISO");
    EXPECT_EQ(d.LastText(), "JSON CRIADO COM SUCESSO !");
    const QDir pasta(TSincronizacaoTavlio::PastaLog());
    // The files have to land below the test's own program folder, not in a real one.
    EXPECT_TRUE(pasta.absolutePath().startsWith(QDir(Pasta()).absolutePath()));
    // The product file has the batch number in its name, the others do not.
    for (const char* f : {"produto_1", "categoria", "opcionais", "forma_pagamento", "promocao", "cupom", "etapas", "bairro"}) {
        QFile arq(pasta.filePath(QString::fromLatin1(f) + ".json"));
        ASSERT_TRUE(arq.open(QIODevice::ReadOnly)) << f;
        const QByteArray conteudo = arq.readAll();
        // Each file is a single line of compact JSON.
        EXPECT_FALSE(conteudo.contains('\n')) << f;
        const QJsonObject o = QJsonDocument::fromJson(conteudo).object();
        // Masked with one asterisk per character, so the length stays visible but the value does
        // not.
        EXPECT_EQ(o["hash_restaurante"].toString(), QString(kHashTavlio.size(), '*')) << f;
        // An empty list would pass the checks above, so the records must be there as well.
        EXPECT_FALSE(o["objeto"].toArray().isEmpty()) << f;
    }
    // The prepared pictures and their archive stay beside the files.
    const QDir upload(pasta.filePath("upload"));
    EXPECT_EQ(upload.entryList(QDir::Files, QDir::Name), (QStringList{"10.jpg", "11.jpg", "imagens.zip"}));
    QProcess unzip;
    // The -Z1 option prints just the entry names, one on each line; the empty piece after the last
    // line break is dropped by the split.
    unzip.start("unzip", {"-Z1", upload.filePath("imagens.zip")});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(unzip.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts), (QStringList{"10.jpg", "11.jpg"}));
    // The pictures were packed but not sent, so no product may count as online. bool_or is true as
    // soon as one row is.
    EXPECT_FALSE(valor("SELECT bool_or(imagem_online) FROM materiais").toBool());
}

TEST_F(CatalogoTavlio, PicturesOnlyThoseNotOnlineUnlessAllAreAsked) {
    produto(1);
    produto(2);
    produto(3, "imagem_online = true");
    // Exported neither to delivery nor to the menu, so its picture stays out even when every
    // picture is asked for.
    produto(4, "exporta_integracao = false, exporta_integracao_cardapio = false");
    for (int i : {1, 2, 3, 4}) foto(i, imagem(10, 10, "JPEG"));
    struct Caso {
        const char* nome;
        bool todas;
        QStringList arquivos;
    } casos[] = {
        {"only those not yet online", false, {"1.jpg", "2.jpg"}},
        {"every picture", true, {"1.jpg", "2.jpg", "3.jpg"}},
    };
    for (const Caso& c : casos) {
        // Each run marks what it sent, so the starting state, with only product 3 online, is set
        // again for each case.
        exec("UPDATE materiais SET imagem_online = (mat_001 = 3)");
        TSincronizacaoTavlio s = novo();
        s.EnviarTodasImagens = c.todas;
        ScriptedResponder d;
        d.Answer(1);
        ASSERT_TRUE(s.doEnviaDados({TItem::Imagens})) << c.nome;
        EXPECT_EQ(catalogo.ArquivosZip(), c.arquivos) << c.nome;
        // Both cases end alike: product 3 was online already or is sent again, 1 and 2 are newly
        // marked, and 4 stays unmarked.
        EXPECT_EQ(valor("SELECT string_agg(mat_001::text, ',' ORDER BY mat_001) FROM materiais WHERE imagem_online").toString(),
                  "1,2,3")
            << c.nome;
    }
}

TEST_F(CatalogoTavlio, APictureThatIsNotJpegEndsTheRunAndMarksNothing) {
    produto(1);
    produto(2);
    foto(1, imagem(10, 10, "JPEG"));
    // A picture that opens without trouble but in another format, so it is the format that gets
    // refused and not damaged data.
    foto(2, imagem(10, 10, "PNG"));
    TSincronizacaoTavlio s = novo();
    ScriptedResponder d;
    d.Answer(1);
    // Product 1 alone would be fine, yet one bad picture fails the whole run, and the
    // neighbourhoods that come next in the list are not sent either.
    EXPECT_FALSE(s.doEnviaDados({TItem::Imagens, TItem::Bairros}));
    EXPECT_EQ(d.LastTitle(), "ALERTA !");
    EXPECT_EQ(d.LastText(), "A imagem do produto 2 não é um JPEG válido.");
    EXPECT_TRUE(caminhos().isEmpty());
    // Not even product 1 is marked, because the archive never left.
    EXPECT_FALSE(valor("SELECT bool_or(imagem_online) FROM materiais").toBool());
}

TEST_F(CatalogoTavlio, AFailedUploadEndsTheRunAndKeepsWhatWasSent) {
    catalogoCompleto();
    // Only the second of the three uploads fails, so there is one before it and one after it to
    // look at.
    sim.Falha(TFalhaSimulada::Erro500, "/api/categorias");
    TSincronizacaoTavlio s = novo();
    ScriptedResponder d;
    d.Answer(1);
    EXPECT_FALSE(s.doEnviaDados({TItem::Produtos, TItem::Categorias, TItem::Opcionais}));
    // The failed request is recorded too; the options, third in the list, are not tried.
    EXPECT_EQ(caminhos(), (QStringList{"/api/produtos/add", "/api/categorias/add"}));
    EXPECT_EQ(d.LastTitle(), "ALERTA !");
    // Only the beginning is compared; what follows the status line is not fixed by this test.
    EXPECT_TRUE(d.LastText().startsWith("[ENVIAR REQUEST] Erro ao enviar dados para o Servidor.\r\nStatus Code: 500\r\n"))
        << d.LastText().toStdString();
    // The two products sent before the error stay on the platform: a failure takes nothing back.
    EXPECT_EQ(catalogo.Registros("/produtos/add").size(), 2);
}

TEST_F(CatalogoTavlio, GuardsAndEmptyRunsSendNothing) {
    // Each row stops the run at a different point. The titles differ as well: ALERTA when the run
    // is refused at the start, AVISO when it went through and found nothing to send.
    struct Caso {
        const char* nome;
        bool internet;
        bool hash;
        QList<TItem> itens;
        int respostaBairros;  // 0: no question
        const char* titulo;
        const char* texto;
    } casos[] = {
        {"offline", false, true, kTodos, 0, "ALERTA", "Não existe conexão com a internet."},
        {"no hash", true, false, kTodos, 0, "ALERTA", "Credenciais do Restaurante não informadas."},
        {"nothing checked", true, true, {}, 0, "ALERTA", "Nenhuma opção selecionada !"},
        {"no rows", true, true, {TItem::Categorias, TItem::Imagens, TItem::Etapas}, 0, "AVISO", "NENHUM REGISTRO ENVIADO !"},
        {"neighbourhoods refused", true, true, {TItem::Bairros}, 7, "AVISO", "NENHUM REGISTRO ENVIADO !"},
    };
    // Gives the last case a neighbourhood it could send, so that its empty result comes from the
    // refusal and not from an empty table.
    exec("INSERT INTO bairro (bai_001, emp_001, bai_002) VALUES (1, 1, 'CENTRO')");
    for (const Caso& c : casos) {
        // An empty value stands for a restaurant without credentials; the end of the loop puts the
        // hash back, as the next cases need it.
        if (!c.hash) TSegredos::Grava(QStringLiteral("TAVLIO"), QStringLiteral("PASSWORD_RESTAURANTE"), QString());
        TSincronizacaoTavlio s = novo();
        s.IsExisteConexaoInternet = [&] { return c.internet; };
        ScriptedResponder d;
        // Queued ahead of the closing message's answer, because the question comes first.
        if (c.respostaBairros) d.Answer(c.respostaBairros);
        d.Answer(1);
        s.doEnviaDados(c.itens);
        // Looks at the requests since the test began, which works because no case may send one.
        EXPECT_TRUE(caminhos().isEmpty()) << c.nome;
        EXPECT_EQ(d.LastTitle(), QString::fromUtf8(c.titulo)) << c.nome;
        EXPECT_EQ(d.LastText(), QString::fromUtf8(c.texto)) << c.nome;
        TSegredos::Grava(QStringLiteral("TAVLIO"), QStringLiteral("PASSWORD_RESTAURANTE"), kHashTavlio);
    }
}

TEST_F(CatalogoTavlio, RefusingTheNeighbourhoodQuestionSkipsOnlyThem) {
    catalogoCompleto();
    TSincronizacaoTavlio s = novo();
    ScriptedResponder d;
    d.Answer(7).Answer(1);
    // Called with two items that do have rows besides the neighbourhoods, so the refusal can be
    // seen to leave them alone.
    ASSERT_TRUE(s.doEnviaDados({TItem::Categorias, TItem::Etapas, TItem::Bairros}));
    EXPECT_EQ(caminhos(), (QStringList{"/api/categorias/add", "/api/etapa/add"}));
}

TEST_F(CatalogoTavlio, TheWipeAndItsGuards) {
    // The guards come in a fixed order: store closed, the warning, the confirmation, the
    // technician's code, then the request. A case that stops at the confirmation or the code shows
    // nothing further, so the last dialog is still the question. Only status 202 counts as wiped;
    // 200 is reported as an error.
    struct Caso {
        const char* nome;
        bool aberta;
        QList<int> respostas;  // the dialogs' answers in order
        bool tecnico;
        int status;
        bool enviado;
        const char* titulo;
        const char* texto;
    } casos[] = {
        {"store open", true, {1}, true, 202, false, "** ATENÇÃO **", "Não é possível realizar essa operação com a Loja Aberta !"},
        {"not confirmed", false, {1, 7}, true, 202, false, "** ATENÇÃO **", "Deseja mesmo limpar todo seu cadastro Online ?"},
        {"no technician code", false, {1, 6}, false, 202, false, "** ATENÇÃO **", "Deseja mesmo limpar todo seu cadastro Online ?"},
        {"another status", false, {1, 6, 1}, true, 200, true, "ERRO", "Não foi possível executar essa operação !\r\nStatus: [ 200]"},
        {"wiped", false, {1, 6, 1}, true, 202, true, "MENSAGEM DO SISTEMA", "Cardápio limpo com sucesso !"},
    };
    for (const Caso& c : casos) {
        // The successful case changes these tables, so each case builds its own rows.
        TestDatabase::Truncate({"materiais", "etapa", "etapa_opcoes", "etapa_produtos"});
        produto(1, "imagem_online = true");
        // Step 1 is active and step 2 inactive. Option A is inactive in the living step, B
        // inactive in step 2 and C active in step 2, which separates the two conditions for
        // deleting an option. The two product links differ only in their status.
        exec("INSERT INTO etapa (id, titulo, status) VALUES (1, 'ATIVA', 1), (2, 'APAGADA', 0)");
        exec("INSERT INTO etapa_opcoes (id_etapa, titulo, status) VALUES (1, 'A', 0), (2, 'B', 0), (2, 'C', 1)");
        exec("INSERT INTO etapa_produtos (id_etapa, id_produto, status, id_empresa) VALUES (1, '1', 1, 1), (1, '1', 0, 1)");
        catalogo.DefineStatusReset(c.status);
        // The simulator's count runs on through the cases, so the difference is what this one
        // sent.
        const int antes = catalogo.Limpezas();
        TSincronizacaoTavlio s = novo();
        s.IsTavlioAberto = [&] { return c.aberta; };
        bool pediuTecnico = false;
        // Also notes that it was called, since the moment of asking matters as much as the answer.
        s.AcessoTecnico = [&] {
            pediuTecnico = true;
            return c.tecnico;
        };
        ScriptedResponder d;
        for (int r : c.respostas) d.Answer(r);
        s.doResetaBancoOnline();
        EXPECT_EQ(catalogo.Limpezas() - antes, c.enviado ? 1 : 0) << c.nome;
        EXPECT_EQ(d.LastTitle(), QString::fromUtf8(c.titulo)) << c.nome;
        EXPECT_EQ(d.LastText(), QString::fromUtf8(c.texto)) << c.nome;
        // The code is asked for only after the confirmation: the two cases with three answers get
        // there, and so does the one named here, which is then refused. With the store open or the
        // confirmation denied it must not be asked.
        EXPECT_EQ(pediuTecnico, c.respostas.size() > 2 || QString(c.nome) == "no technician code") << c.nome;
        // The local tables change only when the platform confirmed the wipe; a request answered
        // with 200 leaves them as they were.
        const bool efeitos = c.enviado && c.status == 202;
        // The product started as online, so after a wipe its picture counts as not sent and will
        // go with the next upload.
        EXPECT_EQ(valor("SELECT imagem_online FROM materiais").toBool(), !efeitos) << c.nome;
        EXPECT_EQ(valor("SELECT count(*) FROM etapa").toInt(), efeitos ? 1 : 2) << c.nome;
        // The inactive option of the step that is gone; the inactive option of a living step stays.
        EXPECT_EQ(valor("SELECT string_agg(titulo, ',' ORDER BY titulo) FROM etapa_opcoes").toString(), efeitos ? "A,C" : "A,B,C")
            << c.nome;
        // After a wipe the inactive link is gone and the active one remains.
        EXPECT_EQ(valor("SELECT count(*) FROM etapa_produtos").toInt(), efeitos ? 1 : 2) << c.nome;
    }
    // A separate run, stopped by the 7 at the confirmation, just to collect its dialogs. The
    // lambda keeps the responder's life as short as that run.
    const QList<DialogRequest> aviso = [&] {
        ScriptedResponder d;
        d.Answer(1).Answer(7);
        TSincronizacaoTavlio s = novo();
        s.doResetaBancoOnline();
        return d.Modal();
    }();
    // Guards the index below.
    ASSERT_FALSE(aviso.isEmpty());
    EXPECT_EQ(aviso[0].title, "LEIA COM ATENÇÃO !");
    // Promotions and coupons are not in the list the user is shown.
    EXPECT_EQ(aviso[0].text, "Essa ação vai excluir os seguintes dados Online:\r\n- Produtos\r\n- Imagens dos Produtos\r\n"
                             "- Categorias\r\n- Opcionais\r\n- Formas de Pagamento\r\n- Etapas do Pedido\r\n- Bairros");
}

// A plain TEST without the fixture, as the function is static and needs neither the database nor
// the simulator.
TEST(CatalogoTavlioTexto, CleanTextDropsWhatBreaksThePlatform) {
    // Brackets, braces, apostrophes, backticks and acute accents standing alone are removed, while
    // an accented letter stays. Line breaks go without a space in their place, so two lines run
    // together. Double quotes are kept.
    const struct {
        const char* entrada;
        const char* saida;
    } casos[] = {
        {"PIZZA [G] {M}", "PIZZA G M"},
        {"D'água `x´", "Dágua x"},
        {"linha\r\noutra\n", "linhaoutra"},
        {"\"aspas\" ficam", "\"aspas\" ficam"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TSincronizacaoTavlio::doLimparStringJson(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.saida)) << c.entrada;
}
