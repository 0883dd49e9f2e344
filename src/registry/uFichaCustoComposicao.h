#pragma once
// "Ficha de Custo Composição": the printed cost sheet of a product ("FICHA TÉCNICA DE
// COMPOSIÇÃO / PREPARO") with its costs, price, markup, preparation time, every line of its
// sheet and the preparation method.
namespace zunfo::Relatorio {
class TRelatorio;
}

namespace zunfo::registry {

class TFichaCustoComposicao {
public:
    TFichaCustoComposicao() = delete;
    // Loads the template with the product's lines, by description, and lays the pages out.
    static void Prepara(Relatorio::TRelatorio& r, int idProduto);
};

}  // namespace zunfo::registry
