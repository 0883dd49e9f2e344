/*
 * Plain value structs that mirror the nesting of the search reply: the root holds Paging and a
 * Result list, and each establishment in Result owns its address, settings and fraction lists by
 * value. There is no logic here; each struct only declares a static Classe(), which returns its
 * JSON field map. Numbers start at 0 and flags at false, so a member that was never filled looks
 * the same as one the platform sent as 0 or false.
 */
#pragma once
// The establishment search reply of Tavlio ("/buscas/index?codigo=..."): a page of
// establishments with their addresses, settings and fraction rules.
#include "core/uUtilJson.h"

#include <QString>
#include <vector>

namespace zunfo::Beans::Estabelecimento::Tavlio {

struct TCidadeDTO {
    int Codigo = 0;
    int Id = 0;
    QString Nome;
    QString Uf;
    static const TClasseJson& Classe();
};

struct TEstadoDTO {
    int Codigo_Uf = 0;
    int Id = 0;
    QString Nome;
    int Regiao = 0;
    QString Uf;
    static const TClasseJson& Classe();
};

struct TRestaurantes_EnderecosDTO {
    QString Bairro;
    // Held as a number, so leading zeros are not kept: 01310100 becomes 1310100. The customer's
    // Cep in the order reply is text instead.
    int Cep = 0;
    TCidadeDTO Cidade;
    int Cidade_Id = 0;
    QString Complemento;
    QString Created;
    TEstadoDTO Estado;
    int Estado_Id = 0;
    int Id = 0;
    QString Latitude;
    QString Logradouro;
    QString Longitude;
    QString Modified;
    QString Numero;
    int Restaurante_Id = 0;
    int Status = 0;
    static const TClasseJson& Classe();
};

struct TRestaurantes_ConfiguracoesDTO {
    int Api_Maps = 0;
    int Cobranca_Fracionada = 0;
    QString Created;
    int Faz_Entrega = 0;
    int Faz_Retirada = 0;
    int Id = 0;
    QString Modified;
    int Restaurante_Id = 0;
    int Status = 0;
    int Tem_Valor_Minimo = 0;
    QString Tempo_Entrega;
    QString Tempo_Retirada;
    double Valor_Minimo = 0;
    static const TClasseJson& Classe();
};

struct TRestaurantes_FracionadosDTO {
    QString Created;
    int Id = 0;
    QString Modified;
    int Quantidade = 0;
    int Restaurante_Id = 0;
    int Status = 0;
    QString Tamanho;
    QString Tamanho_String;
    static const TClasseJson& Classe();
};

struct TResultDTO {
    int Aberto = 0;  // 1 = open
    QString Capa;
    QString Codigo;
    QString Cor;
    QString Created;
    QString Email;
    QString Facebook;
    int Id = 0;
    QString Id_Link;  // the store's slug
    QString Instagram;
    QString Logo;
    QString Modified;
    QString Nome;
    QString Path_Capa;
    QString Path_Logo;
    // The reply gives these three as lists, even for a single store. A list may be empty, so test
    // it before taking the first element.
    std::vector<TRestaurantes_EnderecosDTO> Restaurantes_Enderecos;
    std::vector<TRestaurantes_ConfiguracoesDTO> Restaurantes_Configuracoes;
    std::vector<TRestaurantes_FracionadosDTO> Restaurantes_Fracionados;
    QString Senha;
    int Status = 0;
    bool Telefone = false;
    QString Token;
    QString Url_Capa;
    QString Url_Link;  // the store's public address
    QString Url_Logo;
    QString Whatsapp;
    static const TClasseJson& Classe();
};

struct TPagingDTO {
    std::vector<TVazioJson> CompleteSort;
    int Count = 0;
    int Current = 0;
    bool DirectionDefault = false;
    int End = 0;
    QString Finder;
    bool NextPage = false;
    int Page = 0;
    int PageCount = 0;
    int PerPage = 0;
    bool PrevPage = false;
    int RequestedPage = 0;
    bool SortDefault = false;
    int Start = 0;
    static const TClasseJson& Classe();
};

struct TBeansEstabelecimentoTavlio {
    int Code = 0;
    TVazioJson Message;
    // An object with its own fields here, whereas the store toggle and open-orders replies declare
    // Paging as a list of TVazioJson. The three root structs are therefore not interchangeable.
    TPagingDTO Paging;
    std::vector<TResultDTO> Result;
    int Status = 0;
    static const TClasseJson& Classe();
};

}  // namespace zunfo::Beans::Estabelecimento::Tavlio
