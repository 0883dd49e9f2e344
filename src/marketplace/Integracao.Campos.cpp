/*
 * Duplicates an order line without its children, and applies the joining rule behind an order's
 * note and benefit text.
 */
#include "marketplace/Integracao.Campos.h"

namespace zunfo::Integracao::Campos {

// Copied field by field because the unique_ptr lists make the class non-copyable; a field added to
// the class but not here would silently keep its default in the copy.
std::unique_ptr<TItensPedido> TItensPedido::CopiaSemFilhos() const {
    auto c = New();
    c->CodigoInterno = CodigoInterno;
    c->CodigoRecebido = CodigoRecebido;
    c->Acrescimo = Acrescimo;
    c->Desconto = Desconto;
    c->Descricao = Descricao;
    c->DescricaoRecebida = DescricaoRecebida;
    c->ValorUnitario = ValorUnitario;
    c->ValorOpcionais = ValorOpcionais;
    c->ValorTotal = ValorTotal;
    c->Quantidade = Quantidade;
    c->QuantidadeJson = QuantidadeJson;
    c->Observacao = Observacao;
    c->Tamanho = Tamanho;
    c->ItemOpcional = ItemOpcional;
    c->Fracionado = Fracionado;
    c->IdPromocao = IdPromocao;
    c->Ordem = Ordem;
    c->IdPlataforma = IdPlataforma;
    c->ProdutoPadrao = ProdutoPadrao;
    c->SomenteNaFracao = SomenteNaFracao;
    return c;
}

void TPedido::Acrescenta(QString& aAtual, const QString& aValor) {
    // Trimming only decides blankness; texts are stored with their own spaces, so "A" then " B"
    // gives "A -  B".
    if (aAtual.trimmed().isEmpty()) {
        aAtual = aValor;
    } else if (!aValor.trimmed().isEmpty()) {
        aAtual += QStringLiteral(" - ") + aValor;
    }
}

}  // namespace zunfo::Integracao::Campos
