// The external check: documents of every kind the restaurant and its back office issue,
// written by the writer and validated against the tax authority's published schemas. Each
// document is also left in the corpus folder.
#include "support_corpus.h"

#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::testes;

// Each document's totals are those of its items, as the authority checks them, so the corpus
// also serves the tests that send it.
TEST(EscritaSchemas, CorpusValidatesAgainstTheOfficialSchemas) {
    for (const CasoCorpus& caso : Corpus()) {
        TEscrita e;
        caso.preparar(e.nfe, e.escritor);
        Totalizar(e.nfe);
        const QString xml = e.Gerar();
        SalvarNoCorpus(xml, QString::fromLatin1(caso.nome));
        EXPECT_EQ(DivergenciasDosTotais(xml), QStringList()) << caso.nome;
        EXPECT_EQ(ErrosDeSchema(xml, SchemasDoPrograma(), caso.arquivo), QString()) << caso.nome;
        if (!caso.reforma) {
            EXPECT_EQ(ErrosDeSchema(xml, SchemasAnteriores(), caso.arquivo), QString()) << caso.nome;
        }
    }
}

// The check itself must be able to fail: a document the schema forbids is refused.
TEST(EscritaSchemas, TheCheckRefusesABrokenDocument) {
    TEscrita e;
    PreencherNFCe(e.nfe);
    e.nfe.Ide.natOp.clear();
    const QString xml = e.Gerar();
    for (const QString& pasta : {SchemasDoPrograma(), SchemasAnteriores()}) {
        const QString erros = ErrosDeSchema(xml, pasta, "nfe_v4.00.xsd");
        EXPECT_TRUE(erros.contains(QLatin1String("natOp"))) << erros.toStdString();
    }
    // Totals that are not those of the items are told apart, each by its tag.
    TEscrita fora;
    PreencherNFe(fora.nfe);
    fora.nfe.Total.ICMSTot.vBC += C("0.01");
    fora.nfe.Total.ICMSTot.vNF += C("1");
    EXPECT_EQ(DivergenciasDosTotais(fora.Gerar()),
              QStringList({"vBC: 189.51 written, 189.50 from the items", "vNF: 190.50 written, 189.50 from its parts"}));
    // A missing schema is a failure that names the file.
    EXPECT_TRUE(ErrosDeSchema(xml, SchemasDoPrograma() + "-nao-existe", "nfe_v4.00.xsd").contains("nao-existe"));
}
