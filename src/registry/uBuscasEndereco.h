#pragma once
// Address lookups shared by the registrations that keep an address (customers, suppliers):
// a postal code in ceps with its city, state and country, and a city by its code. No widgets.
#include <QString>

#include <optional>

namespace zunfo::registry {

struct TEnderecoCep {
    int IdCidade = 0;
    QString Logradouro;
    QString Bairro;
    QString Cidade;
    QString UF;
};

struct TCidade {
    int Id = 0;
    QString Nome;
    QString UF;
};

class TBuscasEndereco {
public:
    TBuscasEndereco() = delete;

    // The lookups' selects: postal codes ("CEP", "Endereço", "Bairro", "Cidade", "Estado",
    // "Pais", returning the postal code at 0) and cities ("Cidade", "Estado", "Pais",
    // returning cid_001 at 0).
    static QString SqlBuscaCep();
    static QString SqlBuscaCidade();

    // The first row of that postal code (blanks and the hyphen ignored).
    static std::optional<TEnderecoCep> BuscaCep(const QString& cep);
    static std::optional<TCidade> BuscaCidade(int idCidade);
};

}  // namespace zunfo::registry
