#pragma once
// The writer's corpus: documents of every kind the restaurant and its back office issue, each
// prepared on a fresh document and writer. The schema tests validate them, the reader tests
// read them back.
#include "support_escrita.h"

#include <functional>
#include <vector>

namespace zunfo::testes {

struct CasoCorpus {
    const char* nome;
    bool reforma;         // reform groups written: the previous package does not know them
    const char* arquivo;  // nfe_v4.00.xsd, or procNFe_v4.00.xsd for an authorised document
    std::function<void(TNFe&, TNFeXmlWriter&)> preparar;
};

const std::vector<CasoCorpus>& Corpus();

}  // namespace zunfo::testes
