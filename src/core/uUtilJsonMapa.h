#pragma once
// The builder of TClasseJson descriptions and the reader of data classes. Include it only in
// the .cpp that describes a data class or reads one (it brings in the whole JSON library).
//
//   struct TCidadeDTO {
//       int Codigo = 0;
//       QString Nome;
//       static const TClasseJson& Classe();
//   };
//   const TClasseJson& TCidadeDTO::Classe() {
//       static const TClasseJson c = TMapaJson<TCidadeDTO>("TCidadeDTO")
//           .Campo("Codigo", &TCidadeDTO::Codigo).Campo("Nome", &TCidadeDTO::Nome).Fim();
//       return c;
//   }
//   const TCidadeDTO cidade = LeJson<TCidadeDTO>(texto);
//
// Field types: QString, int, qint64, double, bool, a data class, and std::vector of any of them.
#include "core/Exceptions.h"
#include "core/uUtilJson.h"

#include <concepts>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <utility>

namespace zunfo {

namespace JsonMapa {

using Json = nlohmann::ordered_json;

QString Texto(const Json& v);
int Inteiro(const Json& v);
qint64 Inteiro64(const Json& v);
double Real(const Json& v);
bool Logico(const Json& v);

// Parses an outside text; raises "JSON inválido: ..." when it is not JSON.
Json Analisa(const QString& texto);

template <class T>
concept DataClass = requires {
    { T::Classe() } -> std::same_as<const TClasseJson&>;
};

template <class T>
struct Vetor : std::false_type {};
template <class U>
struct Vetor<std::vector<U>> : std::true_type {
    using Elemento = U;
};

template <class V>
void LeValor(V& destino, const Json& v) {
    if (v.is_null()) return;
    if constexpr (std::is_same_v<V, QString>) destino = Texto(v);
    else if constexpr (std::is_same_v<V, bool>) destino = Logico(v);
    else if constexpr (std::is_same_v<V, int>) destino = Inteiro(v);
    else if constexpr (std::is_same_v<V, qint64>) destino = Inteiro64(v);
    else if constexpr (std::is_same_v<V, double>) destino = Real(v);
    else if constexpr (DataClass<V>) V::Classe().Le(&destino, v);
    else if constexpr (Vetor<V>::value) {
        if (!v.is_array()) return;
        destino.clear();
        destino.reserve(v.size());
        for (const Json& e : v) {
            typename Vetor<V>::Elemento x{};
            LeValor(x, e);
            destino.push_back(std::move(x));
        }
    } else {
        static_assert(sizeof(V) == 0, "tipo de campo JSON sem leitor");
    }
}

template <class V>
constexpr TTipoCampoJson TipoDe() {
    if constexpr (std::is_same_v<V, QString>) return TTipoCampoJson::Texto;
    else if constexpr (std::is_same_v<V, bool>) return TTipoCampoJson::Logico;
    else if constexpr (std::is_same_v<V, int>) return TTipoCampoJson::Inteiro;
    else if constexpr (std::is_same_v<V, qint64>) return TTipoCampoJson::Inteiro64;
    else if constexpr (std::is_same_v<V, double>) return TTipoCampoJson::Real;
    else if constexpr (DataClass<V>) return TTipoCampoJson::Objeto;
    else return TTipoCampoJson::Lista;
}

template <class V>
const TClasseJson* ClasseDe() {
    if constexpr (DataClass<V>) return &V::Classe();
    else if constexpr (Vetor<V>::value) return ClasseDe<typename Vetor<V>::Elemento>();
    else return nullptr;
}

}  // namespace JsonMapa

template <class T>
class TMapaJson {
public:
    explicit TMapaJson(const char* nome) : m_nome(QString::fromLatin1(nome)) {}

    // A field read from the key of its own name, or from the key given.
    template <class V>
    TMapaJson& Campo(const char* nome, V T::*membro, const char* chave = nullptr) {
        TCampoJson c;
        c.Nome = QString::fromLatin1(nome);
        c.Chave = chave ? QString::fromLatin1(chave) : c.Nome;
        c.Tipo = JsonMapa::TipoDe<V>();
        if constexpr (JsonMapa::DataClass<V> || JsonMapa::Vetor<V>::value) c.Classe = &JsonMapa::ClasseDe<V>;
        c.Le = [membro](void* objeto, const JsonMapa::Json& valor) {
            JsonMapa::LeValor(static_cast<T*>(objeto)->*membro, valor);
        };
        m_campos.push_back(std::move(c));
        return *this;
    }

    TClasseJson Fim() { return TClasseJson(m_nome, std::move(m_campos)); }

private:
    QString m_nome;
    std::vector<TCampoJson> m_campos;
};

// Reads a parsed document into a data class; a root array goes to the field "Items".
template <JsonMapa::DataClass T>
T LeJson(const JsonMapa::Json& documento) {
    T objeto{};
    if (documento.is_array()) {
        for (const TCampoJson& c : T::Classe().Campos())
            if (c.Nome.compare(QLatin1String("Items"), Qt::CaseInsensitive) == 0) c.Le(&objeto, documento);
    } else {
        T::Classe().Le(&objeto, documento);
    }
    return objeto;
}

template <JsonMapa::DataClass T>
T LeJson(const QString& texto) {
    return LeJson<T>(JsonMapa::Analisa(texto));
}

}  // namespace zunfo
