#pragma once
// The data module's one-line questions (is this the administrator, which account has this
// code, which neighbourhood has this name) and its small writers (a new neighbourhood, the
// month's CFOP summary). Tdm derives from this. Every value reaches the server bound, so a
// name typed with an apostrophe ("Sant'Ana") is just a name.
#include "core/uCurrency.h"
#include "core/uMainDatabase.h"

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace zunfo {

class TDataSet;

class TdmConsultas {
public:
    // ---- users ----
    // True when both the name and the login are exactly "ADMIN"; id 0 answers false without
    // asking. Errors are raised as "[ERRO AO VERIFICAR USUÁRIO ADMIN]" + message.
    static bool IsIdUsuarioAdmin(int aIdUsuario);
    // True when the user exists; id 0 answers false. Errors: "[ERRO AO VERIFICAR USUÁRIO]" + message.
    static bool IsIdUsuarioValido(int aIdUsuario);

    // ---- chart of accounts and suppliers (errors reach the caller) ----
    static bool IsPossuiPlanoDeContas();
    // Another account than aIdConta already uses the code.
    static bool IsCodigoContaJaExiste(int aIdConta, const QString& aCodigoConta);
    // Without a row: "Código da conta "<id>" não encontrado !".
    static QString doConsultaCodigoConta(int aIdConta);
    // Without a row: "Descrição da conta "<id>" não encontrado !".
    static QString doConsultaDescricaoConta(int aIdConta);
    // Without a row: "Id da conta "<code>" não encontrado !".
    static int doConsultaIdConta(const QString& aCodigoConta);
    // Without a row: "Descrição do Fornecedor "<id>" não encontrado !".
    static QString doConsultaDescricaoFornecedor(int aIdFornecedor);

    // ---- neighbourhoods ----
    // The code of the neighbourhood of exactly that name (letter case counts), in any company;
    // without one a new active neighbourhood of the logged company, fee 0.00, offered to the
    // marketplaces. Search and insert run under the table's next-code lock, so two stations
    // typing one new name create it once. Errors: the danger box "ERRO" and 0.
    static int doBuscaIdBairro(const QString& aBairro);

    // ---- next keys ----
    // COALESCE(MAX(aCampo), 0) of the table over every company. Only the pairs the program
    // numbers this way are accepted (venda.ven_001, mesa.mes_003, materiais.mat_001, etapa.id);
    // inside a transaction the table's next-code lock is taken first, so the caller's insert
    // with the value + 1 in that transaction cannot meet another station's. Errors, an unknown
    // pair included: the danger box "ERRO" and 0.
    static int doUltimoValorCampoInteiro(const QString& aTabela, const QString& aCampo);

    // ---- CFOP summary ----
    // Replaces the logged company's stored month of the dataset's first row (its MES, ANO,
    // STATUS and DOCUMENTO) with the dataset's rows (fields MES, ANO, CFOP, VALOR, DOCUMENTO, STATUS), all or none: a
    // failure keeps what was stored. An empty dataset writes and deletes nothing. Errors are
    // raised as "[GRAVAÇÃO APURAÇÃO CFOP]: " CR LF + message.
    static void doGravaApuracaoCFOP(TDataSet& aCDS);
    // A company's month of a kind and status replaced, in one transaction under a lock of the
    // company's month, by the totals given (none leaves none): (CFOP, value) in order.
    static void doGravaApuracaoCFOP(int aEmpresa, int aMes, int aAno, int aStatus, const QString& aDocumento,
                                    const std::vector<std::pair<QString, Currency>>& aTotais,
                                    QSqlDatabase db = MainDatabase());
    // True when nothing is stored for the logged company's month, year and document kind; any
    // error answers false.
    static bool IsMesNaoPossuiApuracaoCFOP(int aMes, int aAno, const QString& aDocumento);

    // ---- SAT component ----
    // The activation code and the software-house signature the SAT unit loaded at start
    // (SetChavesSAT); empty before.
    static void ZOReSAT1GetcodigoDeAtivacao(QByteArray& Chave);
    static void ZOReSAT1GetsignAC(QByteArray& Chave);
    static void SetChavesSAT(const QString& aCodigoAtivacao, const QString& aAssinatura);
};

}  // namespace zunfo
