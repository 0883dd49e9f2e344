/*
 * Value structs for the open orders, nested the way the reply is: TBeansTavlio holds the orders,
 * an order owns its customer, coupon, payment and items, and an item owns its optionals, steps and
 * flavours. Copying an order therefore copies the whole tree, and nothing in it needs freeing.
 * Each struct declares a static Classe() whose map is built in the matching source file, and the
 * two have to change together.
 */
#pragma once
// The open-orders reply of Tavlio: each order with its customer, coupon, payment and items
// (with their flavours, optionals and steps), as the platform sends them.
#include "core/uUtilJson.h"

#include <QString>
#include <vector>

namespace zunfo::Beans::Pedido::Tavlio {

struct TClienteDTO {
    QString Bairro;
    QString Cep;
    QString Cidade;
    int Cliente_Id = 0;
    QString Complemento;
    QString Created;
    // A flag, not a distance in metres, despite the name.
    bool Distancia_Metros = false;
    QString Email;
    QString Fone;
    int Id = 0;
    QString Modified;
    QString Nome;
    QString Nome_Endereco;
    QString Numero;
    QString Ponto_Referencia;
    QString Rua;
    int Status = 0;
    QString Uf;
    static const TClasseJson& Classe();
};

struct TPagamentoDTO {
    QString Created;
    QString Descricao;
    int Formas_Pagamento_Id = 0;
    int Id = 0;
    int Id_Externo_Forma = 0;  // this system's payment-method number
    QString Modified;
    int Status = 0;
    double Valor = 0;
    static const TClasseJson& Classe();
};

struct TCupom_DescontoDTO {
    QString Created;
    QString Cupom;
    int Cupom_Id = 0;
    int Id = 0;
    QString Modified;
    int Status = 0;
    double Valor = 0;
    static const TClasseJson& Classe();
};

struct TSubitensDTO {
    int Acrescimo = 0;
    QString Created;
    int Desconto = 0;
    QString Descricao;
    int Id = 0;
    // Text, because the catalogue upload sends product codes with a letter in front: mat_004 of 15
    // goes out as "P15".
    QString Id_Produto_Externo;
    QString Modified;
    QString Observacao;
    int Pedidos_Iten_Id = 0;
    int Produto_Id = 0;
    int Promocao_Id = 0;
    // A double, so a flavour can be a fraction of an item, such as 0.5.
    double Quantidade = 0;
    int Status = 0;
    QString Tamanho;
    double Valor_Total = 0;
    double Valor_Unitario = 0;
    static const TClasseJson& Classe();
};

struct TOpcionaisDTO {
    QString Created;
    QString Descricao;
    int Id = 0;
    QString Id_Opcional_Externo;
    QString Modified;
    int Pedidos_Iten_Id = 0;
    double Quantidade = 0;
    int Status = 0;
    double Valor_Total = 0;
    double Valor_Unitario = 0;
    int Ordem = 0;
    static const TClasseJson& Classe();
};

struct TEtapasDTO {
    QString Created;
    QString Modified;
    QString Descricao;
    QString Tamanho;
    int Id = 0;
    QString Id_Externo;
    int Pedidos_Iten_Id = 0;
    double Quantidade = 0;
    int Status = 0;
    double Valor_Total = 0;
    double Valor_Unitario = 0;
    int Ordem = 0;
    static const TClasseJson& Classe();
};

struct TItensDTO {
    int Acrescimo = 0;
    QString Created;
    int Desconto = 0;
    QString Descricao;
    int Id = 0;
    QString Id_Produto_Externo;  // the external code
    QString Modified;
    QString Observacao;
    // Any of the three child lists may be empty; a plain item has no optionals, steps or flavours.
    std::vector<TOpcionaisDTO> Opcionais;
    std::vector<TEtapasDTO> Etapas;
    int Pedido_Id = 0;
    int Produto_Id = 0;
    int Promocao_Id = 0;
    double Quantidade = 0;
    int Soma_Adicionais_Unitarios = 0;
    int Status = 0;
    std::vector<TSubitensDTO> Subitens;  // the flavours
    QString Tamanho;
    double Valor_Adicionais = 0;
    double Valor_Total = 0;
    double Valor_Unitario = 0;
    static const TClasseJson& Classe();
};

struct TPedidosDTO {
    TClienteDTO Cliente;
    int Cliente_Id = 0;
    QString Cpf_Cnpj_Nota;
    QString Created;
    // Held by value, so it exists even on an order without a coupon; untouched, it has an empty
    // Cupom and a Valor of 0. There is no null to test for.
    TCupom_DescontoDTO Cupom_Desconto;
    int Cupom_Id = 0;
    QString Data_Hora;  // ISO 8601
    int Id = 0;         // the order number
    QString Hash;       // the order's short code
    std::vector<TItensDTO> Itens;
    QString Modified;
    QString Observacao;
    TPagamentoDTO Pagamento;
    int Pedidos_Cupom_Id = 0;
    int Pedidos_Endereco_Id = 0;
    int Pedidos_Formas_Pagamento_Id = 0;
    int Restaurante_Id = 0;
    // Text here, while the nested customer, payment, coupon and item structs keep Status as an
    // int.
    QString Status;
    int Status_Sistema = 0;
    double Taxa_Entrega = 0;
    QString Tipo_Delivery;  // "ENTREGA" for delivery
    double Valor_Produtos = 0;
    double Valor_Total = 0;
    double Valor_Troco = 0;
    QString Nome;
    // The address also exists inside Cliente, where the street is called Rua. The two sets are
    // independent and nothing in these structs keeps them equal.
    QString Logradouro;
    QString Numero;
    QString Bairro;
    QString Cidade;
    QString Complemento;
    QString Telefone;
    QString Uf;
    QString Cep;
    static const TClasseJson& Classe();
};

struct TBeansTavlio {
    int Code = 0;
    TVazioJson Message;
    std::vector<TVazioJson> Paging;
    std::vector<TPedidosDTO> Result;
    int Status = 0;
    static const TClasseJson& Classe();
};

}  // namespace zunfo::Beans::Pedido::Tavlio
