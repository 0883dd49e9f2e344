#pragma once
// The registrations around the board: tables (single and ranged creation, the number check,
// the delete check, the praça organiser), the rename and reservation of the board's tiles, and
// the turnstile's tab cards. Refusals and results reach the user through TDialog; every value
// goes to the server bound. Tables are addressed within the logged company.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>

namespace zunfo {

// "SELECIONE", "PRAÇA 1" .. "PRAÇA 10": the stored value is the position.
QStringList doPracasMesa();

class TCadastroMesas {
public:
    // The company's largest table number + 1 (1 for the first).
    static int doProximoNumero(int aEmpresa);
    // "MESA 7" for a single table, "MESA 05" for one of a run.
    static QString doDescricao(int aNumero, bool aMultipla);
    // Another table of the company (not aMesa) already has the number.
    static bool IsNumeroCadastrado(int aNumero, int aEmpresa, int aMesa);
    // The editor's number check: "Número de mesa já cadastrado !" and EAbort on a hit.
    static void doValidaNumero(int aNumero, int aEmpresa, int aMesa);

    // Which field a refusal of the ranged creation points at.
    enum class TCampo { Nenhum, Inicial, Final };
    // Creates a table for each number of the range the company does not have yet, each in its
    // own transaction with the next code, and tells how many; -1 after a refusal (with the
    // field in aCampo), 0 when none could be created.
    static int doInsereMultiplas(int aInicial, int aFinal, int aPraca, int aEmpresa, int aUsuario,
                                 TCampo* aCampo = nullptr);

    // False after the refusal when an open or pre-closed sale uses the table.
    static bool doPodeExcluir(int aMesa, const QString& aDescricao, int aEmpresa);

    // Sets the praça of the company's tables aInicio..aFim; false after the warning when either
    // is 0. Database errors are raised.
    static bool doOrganizaPraca(int aPraca, int aInicio, int aFim, int aEmpresa);

    // The sale's name (ven_027), trimmed.
    static void doRenomeia(int aIdVenda, int aEmpresa, const QString& aNome);
    // Reserves the table (status 19) with the trimmed texts; an earlier reservation is replaced.
    static void doReserva(int aMesa, int aEmpresa, const QString& aNome, const QString& aTelefone, const QDate& aData,
                          const QTime& aHora);
    // Clears the reservation columns and makes the table active again.
    static void doLimpaReserva(int aMesa, int aEmpresa);
};

// A registered tab card.
struct TComandaCartao {
    int id = 0;
    int numero = 0;
    QString codigo;
};

class TCadastroComandas {
public:
    static constexpr int TamanhoPagina = 50;
    // The list's statement for a term: every card, or those whose number is the term (when it
    // is a whole number) or whose code contains it.
    static QString SQLPesquisa(const QString& aTermo);
    // One page of the search, by number.
    static QList<TComandaCartao> doPesquisa(const QString& aTermo, int aInicio, int aQuantidade = TamanhoPagina);
    static int doConta(const QString& aTermo);
    static bool doCarrega(int aId, TComandaCartao& aComanda);
    // The refusal of the save ("Informe o Número da Comanda !", "Informe o Código da Comand !"),
    // empty when it passes.
    static QString doValida(const QString& aNumero, const QString& aCodigo);
    // Inserts (id 0, the new id is returned) or updates the card.
    static int doSalva(const TComandaCartao& aComanda);
    static void doExclui(int aId);

    enum class TEstado { Fechado, NavegandoComRegistro, NavegandoSemRegistro, Editando };
    struct TBotoes {
        bool Novo, Editar, Excluir, Salvar, Cancelar;
        bool operator==(const TBotoes&) const = default;
    };
    static TBotoes doBotoes(TEstado aEstado);
};

}  // namespace zunfo
