#pragma once
// The chart of accounts: the three-level tree of conta (families, synthetic and analytic
// accounts), the income-statement groups (conta_dre), the next free numbers under a parent,
// the rules the three editors save by, and the import of the maker's default chart.
//
// Keys of new rows are the table's highest plus one, taken under the table's next-code lock
// and returned by the insert itself, so two stations never write the same one.
#include "core/Sistema.Beans.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace zunfo {

// ---- the default-chart files ----

// One group of "dre.json" and of the group editor.
using TGrupoDRE = Sistema::Beans::TGrupoDRE;

struct TDre {
    QString Id;  // empty: no group
    QString Descricao;
};

struct TContasAnaliticas {
    QString Codigo;
    QString Titulo;
    TDre Dre;  // always there (empty when the file has none)
};

struct TContasSinteticas {
    QString Codigo;
    QString Titulo;
    std::vector<TContasAnaliticas> ContasAnaliticas;
};

struct TItems {
    QString Codigo;
    QString ContaPai;  // the family's name; exactly "RECEITAS" makes it a revenue family
    std::vector<TContasSinteticas> ContasSinteticas;
};

// Each level owns its children by value, so the root frees the whole tree.
struct TPlanoConta {
    std::vector<TItems> Items;

    // "plano_conta.json": an object with "Items" or the bare array. Anything else, a member
    // missing or of another JSON type raises, naming what was wrong.
    static TPlanoConta FromJson(const QByteArray& texto);
    QByteArray ToJson() const;
};

// "dre.json": an array of groups with their seven members; raises like TPlanoConta.
QList<TGrupoDRE> LeGruposDRE(const QByteArray& texto);

// ---- account codes ----

// "R" → "1", "D" → "2", "A" → "3", "P" → "4"; empty for another letter.
QString CodigoFamilia(const QString& aTipoConta);
// The next number under the family of that type (level 2): the highest code read without its
// points as an integer, its second part plus one; 1 when none (a missing family has none: the
// first synthetic account saved creates it).
int ProximoNumeroSintetica(const QString& aTipoConta);
// The same for the analytic accounts (level 3) of parent aIdPai, third part.
int ProximoNumeroAnalitica(int aIdPai);
// At least two digits: 1 → "01", 100 → "100".
QString FormataNumeroAnalitica(int aNumero);

// ---- editors ----

struct TContaSintetica {
    int IdConta = 0;  // 0: new
    QString TipoConta = QStringLiteral("D");
    int Numero = 0;
    QString Descricao;
    int IdSituacao = 4;
};
// Checks, in order: number 1 to 999 ("Informe o Código da Conta !"), a name ("Informe a
// Descrição da Conta Sintética !"), the family, a free code ("Conta Sintética "<code>" já
// existe !"); then writes the row (name in upper case) in one transaction. The id.
int doGravaContaSintetica(TContaSintetica aConta);

struct TContaAnalitica {
    int IdConta = 0;  // 0: new
    QString TipoConta;
    int IdPai = 0;
    QString Numero;  // as typed; not a number counts as 0
    QString Descricao;
    QString TipoBalanco = QStringLiteral("N");
    int IdGrupoDre = 0;
    int IdSituacao = 4;
};
// The groups an account of that type may take: "NENHUM" (id 0) first, then the active groups
// of that type as "<ordem> - <name>". Assets and liabilities only have "NENHUM".
struct TOpcaoGrupo {
    int Id = 0;
    QString Texto;
};
QList<TOpcaoGrupo> GruposDREDoTipo(const QString& aTipoConta);
// Active synthetic accounts of that type, "<code> - <name>".
struct TOpcaoConta {
    int Id = 0;
    QString Codigo;
    QString Texto;
};
QList<TOpcaoConta> SinteticasDoTipo(const QString& aTipoConta);
// Checks: a parent ("Informe a Conta Sintética !"), a number ("Informe o Código da Conta !"),
// a name ("Informe a Descrição da Conta Analítica !"), a result account with a group of its
// type ("Informe o Grupo DRE para usar essa conta como Resultado !"), a free code ("Conta
// Analítica "<code>" já existe !"); then the row. The id.
int doGravaContaAnalitica(const TContaAnalitica& aConta);

// Checks: order above 0 ("Informe a Ordem de Exibição !"), a name ("Informe a Descrição do
// Grupo DRE !"), not both flags ("Selecione apenas 1 opção "Dedução direta" ou "Custo
// direto" !"); a new group (Id 0) takes the highest id plus one. The id.
int doGravaGrupoDRE(TGrupoDRE aGrupo);
// The order a new group is proposed with.
int ProximaOrdemGrupoDRE();

// ---- default-chart import ----

struct TOrigemPlanoPadrao {
    QString UrlBase;          // empty: "GERAL"/"URL_BASE"
    QByteArray CaCertificados;  // extra trusted CAs (PEM), empty: the system's
    int TimeoutMs = 60000;
};

// The whole import behind the console's button: the refusal while a chart exists, the
// question, both downloads into the program folder, both files read whole, then in one
// transaction the groups and the tree replaced and the flat accounts placed. A failure leaves
// every table as it was and is raised with its message. False when the user said no.
bool doImportaPlanoContasPadrao(const TOrigemPlanoPadrao& aOrigem = {});

// The database part alone, from the two texts (both read whole before anything is written).
void doGravaPlanoContasPadrao(const QByteArray& aDre, const QByteArray& aPlano);

// The default chart that ships with the program ("dre.json", "plano_conta.json"): what the
// import takes when the station has no internet.
QByteArray PlanoContasDoPrograma(const QString& aArquivo);
// Imports the shipped chart without asking or downloading (refused while a chart exists).
void doImportaPlanoContasDoPrograma();

// ---- console and picker ----

struct TNoConta {
    int IdConta = 0;
    QString Codigo;
    QString Descricao;
    int Nivel = 0;
    QString TipoConta;
    QString TipoBalanco;
    int IdGrupoDre = 0;
    QString GrupoDre;  // the group's name
    int IdPai = 0;
    int IdSituacao = 4;
    QString Texto() const { return Codigo + QStringLiteral(" - ") + Descricao; }
};
// Every account with a code, by code (the tree's order: each one after its parent).
QList<TNoConta> doCarregaPlanoDeContas();
// The list page: a part of the name (any case) and a synthetic parent (0: all).
QList<TNoConta> doListaPlanoContas(const QString& aDescricao, int aIdPai);
// The picker: active expense analytic accounts with their parent's "<code> - <name>" in
// GrupoDre, by code; a part of the name (any case) filters.
QList<TNoConta> ContasAnaliticasDespesa(const QString& aDescricao);
// The account of that id.
TNoConta doCarregaConta(int aIdConta);
// Every synthetic account (the synthetic editor's list), by type and code.
QList<TNoConta> ContasSinteticas();
// Every group, by order.
QList<TGrupoDRE> GruposDRE();

}  // namespace zunfo
