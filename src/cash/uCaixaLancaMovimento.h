#pragma once
// Cash withdrawals and supplies outside a sale: the entry in the open shift and, for a
// withdrawal that names an account and a supplier, the paid payable it books, both linked to
// each other and written in one transaction.
#include <QList>
#include <QString>
#include <QStringList>

namespace zunfo {

struct TFormaMovimento {
    int Id = 0;
    QString Nome;
    bool Dinheiro = false;  // sfi_codigo 1
};

// Everything the screen shows before a posting.
struct TPreparoMovimento {
    bool Retirada = true;
    QString Cabecalho;           // "MOVIMENTO DE CAIXA - RETIRADA" / "- SUPRIMENTO"
    QString TipoTexto;           // "SAÍDA" / "ENTRADA"
    QStringList Categorias;
    QList<TFormaMovimento> Formas;  // a withdrawal offers cash methods only
};

// "S" a withdrawal, any other letter a supply. The active methods of the logged company.
TPreparoMovimento doPreparaMovimento(const QString& aTipoMovimento);

struct TLancamentoMovimento {
    bool Retirada = true;
    int Categoria = 0;  // index in Categorias
    double Valor = 0;
    int FormaPagamento = 0;
    QString Observacao;         // as typed; every "\" is stored as "-"
    QString CodigoConta;        // a withdrawal with account and supplier books a payable
    int Fornecedor = 0;
    int IdCaixa = 0;
    int Usuario = 0;
};

struct TResultadoMovimento {
    int Item = 0;
    int IdCPagar = 0;  // 0: none
    QString Titulo;    // of the voucher
    QString Observacao;
};

// "R", "D" for a withdrawal's categories, "S", "C" for a supply's.
QString ClassificacaoMovimento(bool aRetirada, int aCategoria);
// The note as stored and printed.
QString ObservacaoMovimento(const QString& aTexto);

// Writes the posting. An amount of 0 or less: danger "ALERTA" "Valor inválido !" and the
// silent abort; nothing is written.
TResultadoMovimento doLancaMovimento(const TLancamentoMovimento& aLancamento);

}  // namespace zunfo
