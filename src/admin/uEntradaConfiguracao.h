/*
 * Builds a TItemConfiguracao in a single expression: the constructor fills the identity fields,
 * every chained call changes the inner item and returns the same object, and the conversion
 * operator hands out a copy. No call checks its arguments. Calls run left to right and several
 * write the same field, so order counts: col() clears tag1, and comLinha() brings the row back
 * only when it comes after it.
 */
#pragma once
// A settings entry written as one line: the page, group, control, kind and caption, then the
// stores and limits by chained calls. Tag 1 (a row named after the control) unless a call says
// otherwise.
#include "admin/uCatalogoConfiguracao.h"

#include <initializer_list>

namespace zunfo::admin {

// One entry, adjusted by chained calls.
struct TEntradaConfiguracao {
    TItemConfiguracao i;
    TEntradaConfiguracao(int pagina, const char* grupo, const char* controle, TTipoConfiguracao tipo, const char* rotulo) {
        i.pagina = pagina;
        i.grupo = QString::fromUtf8(grupo);
        i.controle = QString::fromUtf8(controle);
        i.tipo = tipo;
        i.rotulo = QString::fromUtf8(rotulo);
        i.tag1 = true;
    }
    // Shares i.padrao with linha(), so when an entry chains both, the default given last is the
    // one that stays.
    TEntradaConfiguracao& k(const char* secao, const char* chave, QVariant padrao) {
        i.secao = QString::fromUtf8(secao);
        i.chave = QString::fromUtf8(chave);
        i.padrao = std::move(padrao);
        return *this;
    }
    TEntradaConfiguracao& antes() { i.etapaChave = TEtapaChave::AntesLinhas; return *this; }
    TEntradaConfiguracao& comIni() { i.etapaChave = TEtapaChave::ComConfigIni; return *this; }
    TEntradaConfiguracao& final() { i.etapaChave = TEtapaChave::Final; return *this; }
    TEntradaConfiguracao& comLinha() { i.tag1 = true; return *this; }  // a row besides the column or key
    TEntradaConfiguracao& soPagina() { i.soPaginaAtiva = true; return *this; }
    TEntradaConfiguracao& itens(const QStringList& l) { i.itens = l; return *this; }
    TEntradaConfiguracao& soGrava() { i.somenteGravacao = true; return *this; }
    TEntradaConfiguracao& inv() { i.invertido = true; return *this; }
    TEntradaConfiguracao& passo(int n) { i.etapaGravacao = n; return *this; }
    TEntradaConfiguracao& semLinha() { i.tag1 = false; return *this; }
    // Assigning linhas drops names added earlier, so outraLinha() has to follow: linha("A",
    // 0).outraLinha("B") keeps A and B, while the reverse order keeps A alone.
    TEntradaConfiguracao& linha(const char* nome, QVariant padrao) {
        i.tag1 = false;
        i.linhas = {QString::fromUtf8(nome)};
        i.padrao = std::move(padrao);
        return *this;
    }
    TEntradaConfiguracao& outraLinha(const char* nome) { i.linhas.append(QString::fromUtf8(nome)); return *this; }
    TEntradaConfiguracao& texto() { i.linhaComoTexto = true; return *this; }
    TEntradaConfiguracao& tambemTexto() { i.linhaTambemTexto = true; return *this; }
    TEntradaConfiguracao& col(const char* coluna) { i.coluna = QString::fromUtf8(coluna); i.tag1 = false; return *this; }
    // Unlike col(), this leaves tag1 as it was, so the entry keeps its row beside the column
    // unless semLinha() is chained too.
    TEntradaConfiguracao& colUpdate(const char* coluna) { i.coluna = QString::fromUtf8(coluna); i.colunaUpdate = true; return *this; }
    // A braced list of literals selects this overload, which appends to the items; the QStringList
    // overload replaces them.
    TEntradaConfiguracao& itens(std::initializer_list<const char*> l) {
        for (const char* s : l) i.itens.append(QString::fromUtf8(s));
        return *this;
    }
    TEntradaConfiguracao& valores(std::initializer_list<const char*> l) {
        for (const char* s : l) i.valores.append(QString::fromUtf8(s));
        return *this;
    }
    TEntradaConfiguracao& faixa(int a, int b) { i.minimo = a; i.maximo = b; return *this; }
    TEntradaConfiguracao& casas(int n) { i.casas = n; return *this; }
    TEntradaConfiguracao& tam(int n) { i.tamanho = n; return *this; }
    TEntradaConfiguracao& dica(const char* d) { i.dica = QString::fromUtf8(d); return *this; }
    TEntradaConfiguracao& maiusc() { i.maiusculas = true; return *this; }
    TEntradaConfiguracao& exibe() { i.apenasExibe = true; return *this; }
    TEntradaConfiguracao& mascara(const char* m) { i.mascara = QString::fromUtf8(m); return *this; }
    TEntradaConfiguracao& lista(const char* sql) { i.consultaLista = QString::fromUtf8(sql); return *this; }
    // Being implicit, it lets a braced QList<TItemConfiguracao> take whole chains as its elements.
    operator TItemConfiguracao() const { return i; }
};

}  // namespace zunfo::admin
