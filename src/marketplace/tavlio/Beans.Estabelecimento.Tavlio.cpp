#include "marketplace/tavlio/Beans.Estabelecimento.Tavlio.h"

#include "core/uUtilJsonMapa.h"

namespace zunfo::Beans::Estabelecimento::Tavlio {

const TClasseJson& TCidadeDTO::Classe() {
    using T = TCidadeDTO;
    static const TClasseJson c = TMapaJson<T>("TCidadeDTO")
                                     .Campo("Codigo", &T::Codigo)
                                     .Campo("Id", &T::Id)
                                     .Campo("Nome", &T::Nome)
                                     .Campo("Uf", &T::Uf)
                                     .Fim();
    return c;
}

const TClasseJson& TEstadoDTO::Classe() {
    using T = TEstadoDTO;
    static const TClasseJson c = TMapaJson<T>("TEstadoDTO")
                                     .Campo("Codigo_Uf", &T::Codigo_Uf)
                                     .Campo("Id", &T::Id)
                                     .Campo("Nome", &T::Nome)
                                     .Campo("Regiao", &T::Regiao)
                                     .Campo("Uf", &T::Uf)
                                     .Fim();
    return c;
}

const TClasseJson& TRestaurantes_EnderecosDTO::Classe() {
    using T = TRestaurantes_EnderecosDTO;
    static const TClasseJson c = TMapaJson<T>("TRestaurantes_EnderecosDTO")
                                     .Campo("Bairro", &T::Bairro)
                                     .Campo("Cep", &T::Cep)
                                     .Campo("Cidade", &T::Cidade)
                                     .Campo("Cidade_Id", &T::Cidade_Id)
                                     .Campo("Complemento", &T::Complemento)
                                     .Campo("Created", &T::Created)
                                     .Campo("Estado", &T::Estado)
                                     .Campo("Estado_Id", &T::Estado_Id)
                                     .Campo("Id", &T::Id)
                                     .Campo("Latitude", &T::Latitude)
                                     .Campo("Logradouro", &T::Logradouro)
                                     .Campo("Longitude", &T::Longitude)
                                     .Campo("Modified", &T::Modified)
                                     .Campo("Numero", &T::Numero)
                                     .Campo("Restaurante_Id", &T::Restaurante_Id)
                                     .Campo("Status", &T::Status)
                                     .Fim();
    return c;
}

const TClasseJson& TRestaurantes_ConfiguracoesDTO::Classe() {
    using T = TRestaurantes_ConfiguracoesDTO;
    static const TClasseJson c = TMapaJson<T>("TRestaurantes_ConfiguracoesDTO")
                                     .Campo("Api_Maps", &T::Api_Maps)
                                     .Campo("Cobranca_Fracionada", &T::Cobranca_Fracionada)
                                     .Campo("Created", &T::Created)
                                     .Campo("Faz_Entrega", &T::Faz_Entrega)
                                     .Campo("Faz_Retirada", &T::Faz_Retirada)
                                     .Campo("Id", &T::Id)
                                     .Campo("Modified", &T::Modified)
                                     .Campo("Restaurante_Id", &T::Restaurante_Id)
                                     .Campo("Status", &T::Status)
                                     .Campo("Tem_Valor_Minimo", &T::Tem_Valor_Minimo)
                                     .Campo("Tempo_Entrega", &T::Tempo_Entrega)
                                     .Campo("Tempo_Retirada", &T::Tempo_Retirada)
                                     .Campo("Valor_Minimo", &T::Valor_Minimo)
                                     .Fim();
    return c;
}

const TClasseJson& TRestaurantes_FracionadosDTO::Classe() {
    using T = TRestaurantes_FracionadosDTO;
    static const TClasseJson c = TMapaJson<T>("TRestaurantes_FracionadosDTO")
                                     .Campo("Created", &T::Created)
                                     .Campo("Id", &T::Id)
                                     .Campo("Modified", &T::Modified)
                                     .Campo("Quantidade", &T::Quantidade)
                                     .Campo("Restaurante_Id", &T::Restaurante_Id)
                                     .Campo("Status", &T::Status)
                                     .Campo("Tamanho", &T::Tamanho)
                                     .Campo("Tamanho_String", &T::Tamanho_String)
                                     .Fim();
    return c;
}

const TClasseJson& TResultDTO::Classe() {
    using T = TResultDTO;
    static const TClasseJson c = TMapaJson<T>("TResultDTO")
                                     .Campo("Aberto", &T::Aberto)
                                     .Campo("Capa", &T::Capa)
                                     .Campo("Codigo", &T::Codigo)
                                     .Campo("Cor", &T::Cor)
                                     .Campo("Created", &T::Created)
                                     .Campo("Email", &T::Email)
                                     .Campo("Facebook", &T::Facebook)
                                     .Campo("Id", &T::Id)
                                     .Campo("Id_Link", &T::Id_Link)
                                     .Campo("Instagram", &T::Instagram)
                                     .Campo("Logo", &T::Logo)
                                     .Campo("Modified", &T::Modified)
                                     .Campo("Nome", &T::Nome)
                                     .Campo("Path_Capa", &T::Path_Capa)
                                     .Campo("Path_Logo", &T::Path_Logo)
                                     .Campo("Restaurantes_Enderecos", &T::Restaurantes_Enderecos, "restaurantes_enderecos")
                                     .Campo("Restaurantes_Configuracoes", &T::Restaurantes_Configuracoes,
                                            "restaurantes_configuracoes")
                                     .Campo("Restaurantes_Fracionados", &T::Restaurantes_Fracionados,
                                            "restaurantes_fracionados")
                                     .Campo("Senha", &T::Senha)
                                     .Campo("Status", &T::Status)
                                     .Campo("Telefone", &T::Telefone)
                                     .Campo("Token", &T::Token)
                                     .Campo("Url_Capa", &T::Url_Capa)
                                     .Campo("Url_Link", &T::Url_Link)
                                     .Campo("Url_Logo", &T::Url_Logo)
                                     .Campo("Whatsapp", &T::Whatsapp)
                                     .Fim();
    return c;
}

const TClasseJson& TPagingDTO::Classe() {
    using T = TPagingDTO;
    static const TClasseJson c = TMapaJson<T>("TPagingDTO")
                                     .Campo("CompleteSort", &T::CompleteSort, "completeSort")
                                     .Campo("Count", &T::Count)
                                     .Campo("Current", &T::Current)
                                     .Campo("DirectionDefault", &T::DirectionDefault)
                                     .Campo("End", &T::End)
                                     .Campo("Finder", &T::Finder)
                                     .Campo("NextPage", &T::NextPage)
                                     .Campo("Page", &T::Page)
                                     .Campo("PageCount", &T::PageCount)
                                     .Campo("PerPage", &T::PerPage)
                                     .Campo("PrevPage", &T::PrevPage)
                                     .Campo("RequestedPage", &T::RequestedPage)
                                     .Campo("SortDefault", &T::SortDefault)
                                     .Campo("Start", &T::Start)
                                     .Fim();
    return c;
}

const TClasseJson& TBeansEstabelecimentoTavlio::Classe() {
    using T = TBeansEstabelecimentoTavlio;
    static const TClasseJson c = TMapaJson<T>("TBeansEstabelecimentoTavlio")
                                     .Campo("Code", &T::Code)
                                     .Campo("Message", &T::Message)
                                     .Campo("Paging", &T::Paging)
                                     .Campo("Result", &T::Result, "result")
                                     .Campo("Status", &T::Status)
                                     .Fim();
    return c;
}

}  // namespace zunfo::Beans::Estabelecimento::Tavlio
