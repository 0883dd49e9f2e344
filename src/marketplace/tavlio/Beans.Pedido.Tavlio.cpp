/*
 * Builds the JSON field maps for the open-orders reply, from the root down to the flavours,
 * optionals and steps of an item. The structs nest by value or in vectors, and each level has its
 * own Classe(), so a change to one level is made in one map. The maps are independent statics,
 * built on first use and shared from then on. A new field needs a member in the header and a Campo
 * line here. The compiler checks the member pointer but not the quoted name, so a misspelt name
 * still builds.
 */
#include "marketplace/tavlio/Beans.Pedido.Tavlio.h"

#include "core/uUtilJsonMapa.h"

namespace zunfo::Beans::Pedido::Tavlio {

// Maps the customer together with the customer's address. The names differ from those on the order
// itself: the street is Rua and the phone is Fone here, while TPedidosDTO uses Logradouro and
// Telefone.
const TClasseJson& TClienteDTO::Classe() {
    using T = TClienteDTO;
    // Initialised once, on the first call, and C++ makes concurrent first calls wait for it. Later
    // calls return the same object without rebuilding the chain.
    static const TClasseJson c = TMapaJson<T>("TClienteDTO")
                                     .Campo("Bairro", &T::Bairro)
                                     .Campo("Cep", &T::Cep)
                                     .Campo("Cidade", &T::Cidade)
                                     .Campo("Cliente_Id", &T::Cliente_Id)
                                     .Campo("Complemento", &T::Complemento)
                                     .Campo("Created", &T::Created)
                                     .Campo("Distancia_Metros", &T::Distancia_Metros)
                                     .Campo("Email", &T::Email)
                                     .Campo("Fone", &T::Fone)
                                     .Campo("Id", &T::Id)
                                     .Campo("Modified", &T::Modified)
                                     .Campo("Nome", &T::Nome)
                                     .Campo("Nome_Endereco", &T::Nome_Endereco)
                                     .Campo("Numero", &T::Numero)
                                     .Campo("Ponto_Referencia", &T::Ponto_Referencia)
                                     .Campo("Rua", &T::Rua)
                                     .Campo("Status", &T::Status)
                                     .Campo("Uf", &T::Uf)
                                     .Fim();
    return c;
}

// Maps the payment of an order, which carries three different numbers: Id, Formas_Pagamento_Id and
// Id_Externo_Forma. The last is the one that leads back to the local payment methods, whose
// for_001 the catalogue upload sends as id_externo. Mixing them up compiles without complaint,
// since all three are ints.
const TClasseJson& TPagamentoDTO::Classe() {
    using T = TPagamentoDTO;
    static const TClasseJson c = TMapaJson<T>("TPagamentoDTO")
                                     .Campo("Created", &T::Created)
                                     .Campo("Descricao", &T::Descricao)
                                     .Campo("Formas_Pagamento_Id", &T::Formas_Pagamento_Id)
                                     .Campo("Id", &T::Id)
                                     .Campo("Id_Externo_Forma", &T::Id_Externo_Forma)
                                     .Campo("Modified", &T::Modified)
                                     .Campo("Status", &T::Status)
                                     .Campo("Valor", &T::Valor)
                                     .Fim();
    return c;
}

// Maps the coupon applied to an order. Id and Cupom_Id are separate numbers, while Cupom is text
// and Valor is a double amount.
const TClasseJson& TCupom_DescontoDTO::Classe() {
    using T = TCupom_DescontoDTO;
    static const TClasseJson c = TMapaJson<T>("TCupom_DescontoDTO")
                                     .Campo("Created", &T::Created)
                                     .Campo("Cupom", &T::Cupom)
                                     .Campo("Cupom_Id", &T::Cupom_Id)
                                     .Campo("Id", &T::Id)
                                     .Campo("Modified", &T::Modified)
                                     .Campo("Status", &T::Status)
                                     .Campo("Valor", &T::Valor)
                                     .Fim();
    return c;
}

// Maps a flavour of an item. It repeats much of the TItensDTO map, including its own product code,
// quantity and prices, but has no nested lists, so flavours go one level deep. Pedidos_Iten_Id
// stands where the item has Pedido_Id.
const TClasseJson& TSubitensDTO::Classe() {
    using T = TSubitensDTO;
    // The quoted name and the member pointer on each Campo line have to be changed together when a
    // field is renamed.
    static const TClasseJson c = TMapaJson<T>("TSubitensDTO")
                                     .Campo("Acrescimo", &T::Acrescimo)
                                     .Campo("Created", &T::Created)
                                     .Campo("Desconto", &T::Desconto)
                                     .Campo("Descricao", &T::Descricao)
                                     .Campo("Id", &T::Id)
                                     .Campo("Id_Produto_Externo", &T::Id_Produto_Externo)
                                     .Campo("Modified", &T::Modified)
                                     .Campo("Observacao", &T::Observacao)
                                     .Campo("Pedidos_Iten_Id", &T::Pedidos_Iten_Id)
                                     .Campo("Produto_Id", &T::Produto_Id)
                                     .Campo("Promocao_Id", &T::Promocao_Id)
                                     .Campo("Quantidade", &T::Quantidade)
                                     .Campo("Status", &T::Status)
                                     .Campo("Tamanho", &T::Tamanho)
                                     .Campo("Valor_Total", &T::Valor_Total)
                                     .Campo("Valor_Unitario", &T::Valor_Unitario)
                                     .Fim();
    return c;
}

// Maps an optional added to an item. Id_Opcional_Externo is text because the catalogue upload
// sends optionals under a prefixed code: local optional 7 goes out as "O7". Parsing it as a number
// without removing the letter would fail.
const TClasseJson& TOpcionaisDTO::Classe() {
    using T = TOpcionaisDTO;
    static const TClasseJson c = TMapaJson<T>("TOpcionaisDTO")
                                     .Campo("Created", &T::Created)
                                     .Campo("Descricao", &T::Descricao)
                                     .Campo("Id", &T::Id)
                                     .Campo("Id_Opcional_Externo", &T::Id_Opcional_Externo)
                                     .Campo("Modified", &T::Modified)
                                     .Campo("Pedidos_Iten_Id", &T::Pedidos_Iten_Id)
                                     .Campo("Quantidade", &T::Quantidade)
                                     .Campo("Status", &T::Status)
                                     .Campo("Valor_Total", &T::Valor_Total)
                                     .Campo("Valor_Unitario", &T::Valor_Unitario)
                                     .Campo("Ordem", &T::Ordem)
                                     .Fim();
    return c;
}

// Maps a step answer of an item. Its external code is called plain Id_Externo, unlike the longer
// names used by flavours and optionals, and like optionals it has an Ordem number. It also carries
// Tamanho, which optionals lack.
const TClasseJson& TEtapasDTO::Classe() {
    using T = TEtapasDTO;
    static const TClasseJson c = TMapaJson<T>("TEtapasDTO")
                                     .Campo("Created", &T::Created)
                                     .Campo("Modified", &T::Modified)
                                     .Campo("Descricao", &T::Descricao)
                                     .Campo("Tamanho", &T::Tamanho)
                                     .Campo("Id", &T::Id)
                                     .Campo("Id_Externo", &T::Id_Externo)
                                     .Campo("Pedidos_Iten_Id", &T::Pedidos_Iten_Id)
                                     .Campo("Quantidade", &T::Quantidade)
                                     .Campo("Status", &T::Status)
                                     .Campo("Valor_Total", &T::Valor_Total)
                                     .Campo("Valor_Unitario", &T::Valor_Unitario)
                                     .Campo("Ordem", &T::Ordem)
                                     .Fim();
    return c;
}

// Maps an order item and its three child lists: Opcionais, Etapas and Subitens. Each child type
// has its own map above, so fields of a child are added there and not here.
// Soma_Adicionais_Unitarios is an int, while Valor_Adicionais and the other Valor fields are
// doubles, so the two additional sums are not held with the same precision.
const TClasseJson& TItensDTO::Classe() {
    using T = TItensDTO;
    // The chain must end in Fim(), whose result is what gets stored as the TClasseJson.
    static const TClasseJson c = TMapaJson<T>("TItensDTO")
                                     .Campo("Acrescimo", &T::Acrescimo)
                                     .Campo("Created", &T::Created)
                                     .Campo("Desconto", &T::Desconto)
                                     .Campo("Descricao", &T::Descricao)
                                     .Campo("Id", &T::Id)
                                     .Campo("Id_Produto_Externo", &T::Id_Produto_Externo)
                                     .Campo("Modified", &T::Modified)
                                     .Campo("Observacao", &T::Observacao)
                                     .Campo("Opcionais", &T::Opcionais)
                                     .Campo("Etapas", &T::Etapas)
                                     .Campo("Pedido_Id", &T::Pedido_Id)
                                     .Campo("Produto_Id", &T::Produto_Id)
                                     .Campo("Promocao_Id", &T::Promocao_Id)
                                     .Campo("Quantidade", &T::Quantidade)
                                     .Campo("Soma_Adicionais_Unitarios", &T::Soma_Adicionais_Unitarios)
                                     .Campo("Status", &T::Status)
                                     .Campo("Subitens", &T::Subitens)
                                     .Campo("Tamanho", &T::Tamanho)
                                     .Campo("Valor_Adicionais", &T::Valor_Adicionais)
                                     .Campo("Valor_Total", &T::Valor_Total)
                                     .Campo("Valor_Unitario", &T::Valor_Unitario)
                                     .Fim();
    return c;
}

// Maps an order. Cliente, Cupom_Desconto and Pagamento are single nested objects, while Itens is a
// list. Address fields appear twice, inside Cliente and directly on the order, and are registered
// as separate members, so code that reads an address has to choose which set it means. Status is
// text on the order, although the nested structs keep theirs as an int; Status_Sistema is the
// numeric one.
const TClasseJson& TPedidosDTO::Classe() {
    using T = TPedidosDTO;
    // T is the local alias for TPedidosDTO, so a line copied from another map binds to this
    // struct's members, or fails to compile if the member does not exist here.
    static const TClasseJson c = TMapaJson<T>("TPedidosDTO")
                                     .Campo("Cliente", &T::Cliente)
                                     .Campo("Cliente_Id", &T::Cliente_Id)
                                     .Campo("Cpf_Cnpj_Nota", &T::Cpf_Cnpj_Nota)
                                     .Campo("Created", &T::Created)
                                     .Campo("Cupom_Desconto", &T::Cupom_Desconto)
                                     .Campo("Cupom_Id", &T::Cupom_Id)
                                     .Campo("Data_Hora", &T::Data_Hora)
                                     .Campo("Id", &T::Id)
                                     .Campo("Hash", &T::Hash)
                                     .Campo("Itens", &T::Itens)
                                     .Campo("Modified", &T::Modified)
                                     .Campo("Observacao", &T::Observacao)
                                     .Campo("Pagamento", &T::Pagamento)
                                     .Campo("Pedidos_Cupom_Id", &T::Pedidos_Cupom_Id)
                                     .Campo("Pedidos_Endereco_Id", &T::Pedidos_Endereco_Id)
                                     .Campo("Pedidos_Formas_Pagamento_Id", &T::Pedidos_Formas_Pagamento_Id)
                                     .Campo("Restaurante_Id", &T::Restaurante_Id)
                                     .Campo("Status", &T::Status)
                                     .Campo("Status_Sistema", &T::Status_Sistema)
                                     .Campo("Taxa_Entrega", &T::Taxa_Entrega)
                                     .Campo("Tipo_Delivery", &T::Tipo_Delivery)
                                     .Campo("Valor_Produtos", &T::Valor_Produtos)
                                     .Campo("Valor_Total", &T::Valor_Total)
                                     .Campo("Valor_Troco", &T::Valor_Troco)
                                     .Campo("Nome", &T::Nome)
                                     .Campo("Logradouro", &T::Logradouro)
                                     .Campo("Numero", &T::Numero)
                                     .Campo("Bairro", &T::Bairro)
                                     .Campo("Cidade", &T::Cidade)
                                     .Campo("Complemento", &T::Complemento)
                                     .Campo("Telefone", &T::Telefone)
                                     .Campo("Uf", &T::Uf)
                                     .Campo("Cep", &T::Cep)
                                     .Fim();
    return c;
}

// Maps the root of the reply. Result is the list of orders, and Paging is registered under its own
// name, without the extra argument that the store toggle's map passes.
const TClasseJson& TBeansTavlio::Classe() {
    using T = TBeansTavlio;
    static const TClasseJson c = TMapaJson<T>("TBeansTavlio")
                                     .Campo("Code", &T::Code)
                                     .Campo("Message", &T::Message)
                                     .Campo("Paging", &T::Paging)
                                     .Campo("Result", &T::Result)
                                     .Campo("Status", &T::Status)
                                     .Fim();
    return c;
}

}  // namespace zunfo::Beans::Pedido::Tavlio
