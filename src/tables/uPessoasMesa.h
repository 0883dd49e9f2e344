#pragma once
// The people, couverts, CPF and registered customer of a table or tab sale.
#include "core/uMainDatabase.h"

#include <QSqlDatabase>
#include <QString>

namespace zunfo::mesas {

struct TPessoasVenda {
    int IdVenda = 0;
    int IdEmpresa = 0;
    int NroPessoas = 0;
    int CouvertM = 0;
    int CouvertF = 0;
    QString Cpf;
    int IdCliente = 0;  // 0 none (stored as null)
};

class TPessoasMesa {
public:
    TPessoasMesa() = delete;

    // The sale's row; raises when the company has no such sale.
    static TPessoasVenda doLe(int aIdEmpresa, int aIdVenda, QSqlDatabase db = MainDatabase());
    // Writes exactly the five columns of the row read.
    static void doGrava(const TPessoasVenda& aPessoas, QSqlDatabase db = MainDatabase());
    // The company's customer name; empty when none has the code.
    static QString doNomeCliente(int aIdEmpresa, int aIdCliente, QSqlDatabase db = MainDatabase());
    // The customer code typed or chosen: a customer of the company becomes the sale's, its CPF
    // filling an empty CPF; any other code clears the customer. Answers the name (empty when
    // not found).
    static QString doAplicaCliente(TPessoasVenda& aPessoas, int aIdCliente, QSqlDatabase db = MainDatabase());
    // The record lookup's statement and filter for the company's active customers.
    static QString SQLBuscaCliente();
    static QString FiltroBuscaCliente(int aIdEmpresa);
};

}  // namespace zunfo::mesas
