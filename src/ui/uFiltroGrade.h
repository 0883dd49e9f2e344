#pragma once
// The filter of a grid: a tree of groups (E, OU, NÃO E, NÃO OU) and conditions on a column
// (equals, between, begins with, the date periods ...), evaluated on the rows the grid
// holds, described in words for the filter box and kept as JSON in saved layouts and filter
// files (*.flt). Texts of comparisons ignore letter case; "como" takes "%" for any series of
// characters and "_" for one. Periods count from the clock's date, weeks from Sunday. No
// widgets.
#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace zunfo::ui {

enum class TOperadorFiltro {
    Igual, Diferente, Menor, MenorIgual, Maior, MaiorIgual, Como, NaoComo, Entre, NaoEntre, Em, NaoEm,
    ComecaCom, NaoComecaCom, Contem, NaoContem, TerminaCom, NaoTerminaCom, Nulo, NaoNulo,
    Ontem, Hoje, Amanha, Ultimos7Dias, Ultimos14Dias, Ultimos30Dias, SemanaPassada, UltimasDuasSemanas,
    MesPassado, AnoPassado, Passado, EstaSemana, EsteMes, EsteAno, Proximos7Dias, Proximos14Dias,
    Proximos30Dias, ProximaSemana, ProximasDuasSemanas, ProximoMes, ProximoAno, Futuro,
};

enum class TLigacaoFiltro { E, Ou, NaoE, NaoOu };

// What a column holds, for the operators it offers and how values compare.
enum class TTipoValorFiltro { Texto, Numero, Data, Logico };

struct TNoFiltro {
    bool Grupo = false;
    // group
    TLigacaoFiltro Ligacao = TLigacaoFiltro::E;
    QList<TNoFiltro> Filhos;
    // condition
    QString Campo;
    TOperadorFiltro Operador = TOperadorFiltro::Igual;
    QVariantList Valores;  // one; two for Entre; any number for Em

    static TNoFiltro Condicao(const QString& campo, TOperadorFiltro op, const QVariantList& valores = {});
    static TNoFiltro NovoGrupo(TLigacaoFiltro ligacao = TLigacaoFiltro::E);
    // A group without conditions (nested empty groups included).
    bool IsVazio() const;
};

// How many values the operator takes: 0 (nulls, periods), 1, 2 (Entre) or -1 (a list).
int QuantidadeValores(TOperadorFiltro op);
// The operator's words ("contém", "é hoje", ...) and the key of the library text table.
QString TextoOperador(TOperadorFiltro op);
const char* ChaveOperador(TOperadorFiltro op);
QString TextoLigacao(TLigacaoFiltro ligacao);
// The operators a column of the kind offers, in the order the menus list them.
QList<TOperadorFiltro> OperadoresDoTipo(TTipoValorFiltro tipo);

using TValorLinha = std::function<QVariant(const QString& campo)>;
using TTipoCampo = std::function<TTipoValorFiltro(const QString& campo)>;

// True when the row passes; an empty filter passes every row.
bool AvaliaFiltro(const TNoFiltro& filtro, const TValorLinha& valor, const TTipoCampo& tipo, const QDate& hoje);

// "(Nome contém 'ANA') e (Código é maior que 5)", captions from `rotulo`, values by `texto`.
QString DescreveFiltro(const TNoFiltro& filtro, const std::function<QString(const QString&)>& rotulo,
                       const std::function<QString(const QString& campo, const QVariant&)>& texto);

QJsonObject FiltroParaJson(const TNoFiltro& filtro);
// nullopt for anything that is not a filter written by FiltroParaJson.
std::optional<TNoFiltro> FiltroDeJson(const QJsonObject& json);

// Whether `texto` matches the "como" pattern (% any series, _ one character), case ignored.
bool CombinaComo(const QString& texto, const QString& padrao);

}  // namespace zunfo::ui
