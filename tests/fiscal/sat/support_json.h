#pragma once
// Reading the communicator's JSON objects in the tests: the keys in their order and a text.
#include <QString>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace zunfo::test {

inline std::vector<std::string> Chaves(const nlohmann::ordered_json& j) {
    std::vector<std::string> r;
    for (auto it = j.begin(); it != j.end(); ++it) r.push_back(it.key());
    return r;
}

// The text of a key; empty when absent, null or not a text.
inline QString Texto(const nlohmann::ordered_json& j, const char* chave) {
    return j.contains(chave) && j[chave].is_string() ? QString::fromStdString(j[chave].get<std::string>()) : QString();
}

}  // namespace zunfo::test
