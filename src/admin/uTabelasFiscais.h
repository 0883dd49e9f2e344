#pragma once
// The two fiscal reference tables the receipts need, refreshed from the settings screen: the
// IBPT table downloaded for the company's state and the CEST table from a script the user picks.
// Both replace the table in one transaction, so a failed load keeps the previous rows.
#include <QString>
#include <functional>

namespace zunfo {
class TZOReIBPTax;
}

namespace zunfo::admin {

class TTabelasFiscais {
public:
    TTabelasFiscais() = delete;

    struct TContagem {
        int excluidos = 0;
        int inseridos = 0;
    };

    // ---- IBPT ----
    // The question, the internet, the download of URL_IBPT + "TabelaIBPTax" + UF + ".csv" into
    // "TabelaIBPT_temp.csv", its check (a readable table of more than 1000 rows), the load, the
    // file rotation (in use -> "TabelaIBPT_bkp.csv", new -> "TabelaIBPT.csv") and the data
    // module's reader, in that order; any failure leaves the file, rows and reader as they were
    // and is told. True when the table was replaced.
    static bool ImportaIBPT();
    // The company's state of the logged company ("SP"), from the database.
    static QString SiglaEstado();
    // Replaces the rows of ibpt with the reader's in one transaction. Progress: rows written
    // and total (every 1000 rows and at the end). Raises with the database's text.
    using TProgressoIBPT = std::function<void(int feitos, int total)>;
    static TContagem GravaIBPT(const TZOReIBPTax& tabela, const TProgressoIBPT& progresso = {});
    static constexpr int MinimoLinhasIBPT = 1000;

    // ---- CEST ----
    // Caption text and gauge step of each phase of the load.
    using TProgressoCEST = std::function<void(const QString& legenda, int passo)>;
    // Runs the script file on the main connection after "DELETE FROM cest", then dates every
    // row, all in one transaction: a failing statement is shown ("ERRO") and skipped through
    // its savepoint; any other failure rolls the whole load back and raises.
    static TContagem CarregaCEST(const QString& arquivo, const TProgressoCEST& progresso = {});

    // ---- the buttons ----
    // "Atualizar tabela do CEST" / "...IBPT" with the date of the last load and the end of
    // validity on a second line when the tables hold rows.
    struct TLegendas {
        QString cest, ibpt;
    };
    static TLegendas Legendas();

    static QString TextoSucesso(const TContagem& c);
};

}  // namespace zunfo::admin
