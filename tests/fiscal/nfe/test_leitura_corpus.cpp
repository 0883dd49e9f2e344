// The strongest check of the reader: every document of the writer's corpus is read back into
// a fresh document and written again with the same writer settings; the text must be the same
// and still pass the official schemas.
#include "support_corpus.h"
#include "support_leitura.h"

#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::testes;

namespace {

struct Ida {
    QString xml;
    TEscrita escrita;
};

void Escrever(const CasoCorpus& caso, Ida& ida) {
    caso.preparar(ida.escrita.nfe, ida.escrita.escritor);
    Totalizar(ida.escrita.nfe);
    ida.xml = ida.escrita.Gerar();
}

// A writer set up as the corpus case set up its own, over a fresh document.
void CopiarAjustes(TEscrita& de, TEscrita& para) {
    static_cast<TNFeXmlWriterOptions&>(para.escritor.Opcoes()) = de.escritor.Opcoes();
    para.escritor.SetIdCSRT(de.escritor.IdCSRT());
    para.escritor.SetCSRT(de.escritor.CSRT());
}

}  // namespace

TEST(LeituraCorpus, EveryCorpusDocumentReadsBackToTheSameXml) {
    for (const CasoCorpus& caso : Corpus()) {
        SCOPED_TRACE(caso.nome);
        Ida ida;
        Escrever(caso, ida);
        TEscrita volta;
        CopiarAjustes(ida.escrita, volta);
        ASSERT_TRUE(LerDocumento(ida.xml, volta.nfe));
        const QString xml = volta.Gerar();
        EXPECT_EQ(xml, ida.xml);
        EXPECT_EQ(ErrosDeSchema(xml, SchemasDoPrograma(), caso.arquivo), QString());
        // Read back, the key and the numbers the access key is made of are those written.
        EXPECT_EQ(volta.nfe.infNFe.ID, ida.escrita.nfe.infNFe.ID);
        EXPECT_EQ(volta.nfe.Ide.cNF, ida.escrita.nfe.Ide.cNF);
        EXPECT_EQ(volta.nfe.Det.Count(), ida.escrita.nfe.Det.Count());
    }
}
