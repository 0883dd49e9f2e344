#pragma once
// Product-to-printer routing: the printer code (materiais.mat_021) of many products at once.
// The rows live in memory until they are written; -1 means no printer.
#include "printing/uCadastroImpressoras.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace zunfo {

struct TProdutoImpressoraLinha {
    int mat_001 = 0;
    QString mat_003;
    int mat_021 = -1;
    QString cat_002;
};

class TProdutoImpressora {
public:
    TProdutoImpressora() = delete;

    // The grid column's choices: "-1 - NENHUMA", then every distinct code and name of every
    // station as code " - " name cut to 30 characters, ordered by the code as text.
    static QList<TOpcaoLista> OpcoesGrade();
    // The bulk list: "-1 - NENHUMA", then this station's printers in code order.
    static QList<TOpcaoLista> OpcoesAlterarTodos();
    // "(TODAS)" (no value), then the company's categories.
    static QList<TOpcaoLista> Categorias(int empresa);
    // The company's products of one category (cat_001), or of all for an invalid value, by
    // description.
    static QList<TProdutoImpressoraLinha> Carrega(int empresa, const QVariant& categoria);
    // Every row of the list gets the code, in memory.
    static void AlteraTodos(QList<TProdutoImpressoraLinha>& linhas, int codigo);
    // Writes the code of every row, in one transaction: a failure raises and leaves every
    // product as it was.
    static void Grava(int empresa, const QList<TProdutoImpressoraLinha>& linhas);
};

}  // namespace zunfo
