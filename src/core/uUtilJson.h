#pragma once
// JSON data classes: plain structs whose fields are read from the JSON keys of the same name
// (matched without regard to case) unless a field names its key. Each struct describes its
// fields once in a TClasseJson (see uUtilJsonMapa.h for the builder and the reader); nested
// objects and arrays are held by value, so a struct owns everything it read.
//
// Outside documents are read leniently: an absent key or a null keeps the constructed value,
// a number written as text reads as the number, a value of an unexpected kind reads as
// empty or zero. Nothing in an outside document can make the reader fail except a text that
// is not JSON.
#include <QString>
#include <QStringList>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace zunfo {

class TClasseJson;

enum class TTipoCampoJson { Texto, Inteiro, Inteiro64, Real, Logico, Objeto, Lista };

struct TCampoJson {
    QString Nome;   // the property's name
    QString Chave;  // the JSON key; the name unless the field names one
    TTipoCampoJson Tipo = TTipoCampoJson::Texto;
    // The class of a nested object, or of the elements of a list of objects; null otherwise.
    const TClasseJson* (*Classe)() = nullptr;
    // Reads the JSON value into the field of the object.
    std::function<void(void* objeto, const nlohmann::ordered_json& valor)> Le;
};

class TClasseJson {
public:
    TClasseJson(QString nome, std::vector<TCampoJson> campos);

    const QString& Nome() const { return m_nome; }
    const std::vector<TCampoJson>& Campos() const { return m_campos; }

    // Fills the fields of the object from a JSON object; anything else leaves it untouched.
    void Le(void* objeto, const nlohmann::ordered_json& valor) const;

private:
    QString m_nome;
    std::vector<TCampoJson> m_campos;
};

// An object without fields ("message": {}).
struct TVazioJson {
    static const TClasseJson& Classe();
};

class TUtilJson {
public:
    TUtilJson() = delete;

    // One line "Chave ausente: " + prefix + property name for every property of the class whose
    // name, compared without regard to case, is not a key of the JSON object; an object
    // property whose key holds an object, and a list property whose key holds an array, are
    // compared in turn with the prefix extended by the name and "." (list elements by
    // "[index].").
    static QStringList ProcuraPropriedadesAusentes(const TClasseJson& aClasse, const nlohmann::ordered_json& aJson,
                                                   const QString& aPrefixo);

    // The value of a key, matched exactly first and then without regard to case; null when absent.
    static const nlohmann::ordered_json* Chave(const nlohmann::ordered_json& aObjeto, const QString& aChave);
};

}  // namespace zunfo
