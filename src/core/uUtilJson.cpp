/*
 * Reads loosely typed JSON into the fields of data classes. Analisa parses the text,
 * TClasseJson::Le walks the fields of a class and finds each key with TUtilJson::Chave, and the
 * field's own reader converts the value, using the functions of JsonMapa for the basic types.
 * Those conversions return a default for a kind they cannot use instead of raising, so only
 * Analisa reports a bad document. ProcuraPropriedadesAusentes walks the same descriptions to list
 * what a document lacks.
 */
#include "core/uUtilJson.h"

#include "core/uUtilJsonMapa.h"

#include <cmath>
#include <limits>

namespace zunfo {

using JsonMapa::Json;

namespace {

// Writes ten decimals without an exponent and cuts the zeros at the end: 2.5 becomes
// "2.5000000000" and then "2.5", and 3.0 ends as "3" once the bare point is dropped.
QString semZeros(double d) {
    QString s = QString::number(d, 'f', 10);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    return s;
}

template <class I>
I inteiroDe(const Json& v) {
    if (v.is_number_integer()) {
        const qint64 n = v.get<qint64>();
        // Out-of-range numbers stop at the limit of the type instead of wrapping: 3000000000 read
        // as int gives 2147483647.
        if (n > std::numeric_limits<I>::max()) return std::numeric_limits<I>::max();
        if (n < std::numeric_limits<I>::min()) return std::numeric_limits<I>::min();
        return static_cast<I>(n);
    }
    if (v.is_number_unsigned()) {
        const quint64 n = v.get<quint64>();
        return n > quint64(std::numeric_limits<I>::max()) ? std::numeric_limits<I>::max() : static_cast<I>(n);
    }
    if (v.is_number_float()) {
        // The fraction is cut toward zero: 2.9 gives 2 and -2.9 gives -2.
        const double d = std::trunc(v.get<double>());
        if (!std::isfinite(d)) return 0;
        // The comparison includes equality because the largest qint64 becomes 2^63 as a double,
        // one more than the type holds, and casting that value would be undefined.
        if (d >= double(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
        if (d <= double(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
        return static_cast<I>(d);
    }
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_string()) {
        bool ok = false;
        const qint64 n = QString::fromStdString(v.get<std::string>()).trimmed().toLongLong(&ok);
        // Only whole numbers are accepted as text: " 42 " gives 42, but "12.5" gives 0.
        if (!ok) return 0;
        // Wrapped as JSON again so that the number goes through the range limits above.
        Json j = n;
        return inteiroDe<I>(j);
    }
    return 0;
}

}  // namespace

namespace JsonMapa {

QString Texto(const Json& v) {
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    if (v.is_number_integer()) return QString::number(v.get<qint64>());
    if (v.is_number_unsigned()) return QString::number(v.get<quint64>());
    if (v.is_number_float()) return semZeros(v.get<double>());
    if (v.is_boolean()) return v.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

int Inteiro(const Json& v) { return inteiroDe<int>(v); }
qint64 Inteiro64(const Json& v) { return inteiroDe<qint64>(v); }

double Real(const Json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_string()) {
        bool ok = false;
        const double d = QString::fromStdString(v.get<std::string>()).trimmed().toDouble(&ok);
        return ok && std::isfinite(d) ? d : 0;
    }
    return 0;
}

bool Logico(const Json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    if (v.is_string()) {
        const QString s = QString::fromStdString(v.get<std::string>()).trimmed();
        // Any other text is false, including "2", although the number 2 is true.
        return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s == QLatin1String("1");
    }
    return false;
}

Json Analisa(const QString& texto) {
    // With exceptions off, the parser returns a discarded value on bad text, which becomes the
    // program's own Exception below.
    Json documento = Json::parse(texto.toStdString(), nullptr, /*allow_exceptions=*/false);
    if (documento.is_discarded()) throw Exception(QStringLiteral("JSON inválido: não foi possível fazer o parse."));
    return documento;
}

}  // namespace JsonMapa

TClasseJson::TClasseJson(QString nome, std::vector<TCampoJson> campos)
    : m_nome(std::move(nome)), m_campos(std::move(campos)) {}

void TClasseJson::Le(void* objeto, const Json& valor) const {
    if (!valor.is_object()) return;
    // The loop goes over the fields, not the keys, so unknown keys are ignored and a field without
    // a key keeps its value.
    for (const TCampoJson& c : m_campos)
        if (const Json* v = TUtilJson::Chave(valor, c.Chave)) c.Le(objeto, *v);
}

const TClasseJson& TVazioJson::Classe() {
    static const TClasseJson c = TMapaJson<TVazioJson>("TVazioJson").Fim();
    return c;
}

const Json* TUtilJson::Chave(const Json& aObjeto, const QString& aChave) {
    if (!aObjeto.is_object()) return nullptr;
    const std::string chave = aChave.toStdString();
    const auto exata = aObjeto.find(chave);
    if (exata != aObjeto.end()) return &*exata;
    // When several keys differ only in case and none matches exactly, the first in the document
    // wins. The pointer returned points into aObjeto and is valid only as long as that object
    // lives unchanged.
    for (auto it = aObjeto.begin(); it != aObjeto.end(); ++it)
        if (QString::fromStdString(it.key()).compare(aChave, Qt::CaseInsensitive) == 0) return &it.value();
    return nullptr;
}

QStringList TUtilJson::ProcuraPropriedadesAusentes(const TClasseJson& aClasse, const Json& aJson, const QString& aPrefixo) {
    QStringList ausentes;
    if (!aJson.is_object()) return ausentes;
    for (const TCampoJson& c : aClasse.Campos()) {
        // Searches by the property's name, not by Chave as Le does, so a field with a key of its
        // own is looked up differently here.
        const Json* v = Chave(aJson, c.Nome);
        if (!v) {
            // A missing object gives this one line, with none for its own properties.
            ausentes << QStringLiteral("Chave ausente: ") + aPrefixo + c.Nome;
            continue;
        }
        const TClasseJson* filha = c.Classe ? c.Classe() : nullptr;
        if (!filha) continue;
        if (c.Tipo == TTipoCampoJson::Objeto && v->is_object()) {
            ausentes << ProcuraPropriedadesAusentes(*filha, *v, aPrefixo + c.Nome + QLatin1Char('.'));
        } else if (c.Tipo == TTipoCampoJson::Lista && v->is_array()) {
            // The index goes into the prefix, so a Codigo missing from the second element of Itens
            // is listed as "Itens[1].Codigo". Elements that are not objects add nothing.
            for (size_t i = 0; i < v->size(); ++i)
                ausentes << ProcuraPropriedadesAusentes(*filha, (*v)[i],
                                                        aPrefixo + c.Nome + QStringLiteral("[%1].").arg(i));
        }
    }
    return ausentes;
}

}  // namespace zunfo
