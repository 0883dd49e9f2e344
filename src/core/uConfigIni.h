#pragma once
// The machine settings: Config.ini in the program folder and Imagens/informacoes.ini, read
// anew on every call (nothing is cached, so what one screen writes the next read sees), and
// the establishment's single-row settings of the database. The main data module forwards
// its LeBoolean/LeInteger/LeString/Grava*/LeStringEmpresa/ToConfigInteger here.
#include "core/uMainDatabase.h"

#include <QSqlDatabase>
#include <QString>

namespace zunfo {

class TConfigIni {
public:
    static QString ArquivoConfig();       // <program folder>/Config.ini
    static QString ArquivoInformacoes();  // <program folder>/Imagens/informacoes.ini

    // Missing file, section or key: the default.
    static bool LeBoolean(const QString& Secao, const QString& Campo, bool Padrao);
    static int LeInteger(const QString& Secao, const QString& Campo, int Padrao);
    static QString LeString(const QString& Secao, const QString& Campo, const QString& Padrao);
    // Raise zunfo::Exception when the file cannot be written.
    static void GravaBoolean(const QString& Secao, const QString& Campo, bool Valor);
    static void GravaInteger(const QString& Secao, const QString& Campo, int Valor);
    static void GravaString(const QString& Secao, const QString& Campo, const QString& Valor);

    // The software house's identification (section "EMPRESA" of Imagens/informacoes.ini).
    static QString LeStringEmpresa(const QString& Secao, const QString& Campo, const QString& Padrao);
    static void GravaStringEmpresa(const QString& Secao, const QString& Campo, const QString& Valor);

    // First column of the first row of "SELECT <aCampo> FROM <aTabela> LIMIT 1". The default
    // when there is no row, the value is null or on any error (bad name, missing table or
    // column, no number, lost connection); never raises, never shows anything.
    static int ToConfigInteger(const QString& aTabela, const QString& aCampo, int aValorPadrao,
                               QSqlDatabase db = MainDatabase());
};

// Defaults the about and support screens pass for Imagens/informacoes.ini.
namespace InformacoesPadrao {
inline constexpr const char* Empresa = "KORVEL SISTEMAS";
inline constexpr const char* Site = "www.korvel.example";
inline constexpr const char* Email = "suporte@korvel.example";
inline constexpr const char* Fone = "(00) 0000-0000";
}  // namespace InformacoesPadrao

}  // namespace zunfo
