#pragma once
// Checks shared by the code-table tests: every value's code in value order, and the read-back
// of each code by the lookup rule.
#include "fiscal/nfe/pcnConversaoNFe.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <ostream>

// Texts print as text in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace zunfo::testes {

// One lookup read: the value as its ordinal and the ok flag.
struct Lido {
    int valor;
    bool ok;
};
template <class E>
Lido Ler(E (*deStr)(bool&, const QString&), const char* codigo) {
    bool ok = false;
    const E v = deStr(ok, QString::fromUtf8(codigo));
    return {static_cast<int>(v), ok};
}

// A table row of reads: what was read against the value and flag expected.
struct CasoLeitura {
    const char* nome;
    Lido lido;
    int esperado;
    bool ok;
};
inline void ExpectLeituras(std::initializer_list<CasoLeitura> casos) {
    for (const auto& c : casos) {
        EXPECT_EQ(c.lido.valor, c.esperado) << c.nome;
        EXPECT_EQ(c.lido.ok, c.ok) << c.nome;
    }
}

// A table row of texts: what a converter gave against the text expected (UTF-8).
struct CasoTexto {
    const char* nome;
    QString obtido;
    const char* esperado;
};
inline void ExpectTextos(std::initializer_list<CasoTexto> casos) {
    for (const auto& c : casos) EXPECT_EQ(c.obtido, QString::fromUtf8(c.esperado)) << c.nome;
}

// A stored-array read that must fail with exactly this message.
template <class F>
void ExpectFalhaDeCodigo(F ler, const char* mensagem) {
    try {
        ler();
        ADD_FAILURE() << "no exception, expected: " << mensagem;
    } catch (const EZOReException& e) {
        EXPECT_EQ(e.message().toStdString(), mensagem);
    }
}

// The codes of ordinals 0..count-1 joined by "|", so a table compares in one line.
template <class E>
QString CodigosEmOrdem(QString (*paraCodigo)(E), int count) {
    QStringList codigos;
    for (int i = 0; i < count; ++i) codigos << paraCodigo(static_cast<E>(i));
    return codigos.join(QLatin1Char('|'));
}

// Every value reads back from the code it writes, in upper and in lower case, with ok true.
template <class E>
void ExpectLidoDeVolta(const char* nome, QString (*paraStr)(E), E (*deStr)(bool&, const QString&), int count) {
    for (int i = 0; i < count; ++i) {
        const E v = static_cast<E>(i);
        const QString codigo = paraStr(v);
        for (const QString& escrito : {codigo, codigo.toLower()}) {
            bool ok = false;
            const E lido = deStr(ok, escrito);
            EXPECT_TRUE(ok) << nome << " value " << i << " code '" << escrito.toStdString() << "'";
            EXPECT_EQ(static_cast<int>(lido), i) << nome << " code '" << escrito.toStdString() << "'";
        }
    }
}

}  // namespace zunfo::testes
