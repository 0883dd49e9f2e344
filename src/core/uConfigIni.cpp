/*
 * Reads and writes settings in two INI files and fetches single integers from database tables. The
 * INI methods each build a TIniFile for one call, so they share no state here and need no order
 * among themselves. ToConfigInteger is the one that touches the database, and it turns failures
 * into the caller's default.
 */
#include "core/uConfigIni.h"

#include "core/uDataSet.h"
#include "core/uFuncoesDB.h"
#include "core/uIniFile.h"
#include "core/uPaths.h"

namespace zunfo {

QString TConfigIni::ArquivoConfig() { return Paths::InProgramFolder(QStringLiteral("Config.ini")); }
QString TConfigIni::ArquivoInformacoes() { return Paths::InProgramFolder(QStringLiteral("Imagens/informacoes.ini")); }

bool TConfigIni::LeBoolean(const QString& Secao, const QString& Campo, bool Padrao) {
    return TIniFile(ArquivoConfig()).ReadBool(Secao, Campo, Padrao);
}

int TConfigIni::LeInteger(const QString& Secao, const QString& Campo, int Padrao) {
    return TIniFile(ArquivoConfig()).ReadInteger(Secao, Campo, Padrao);
}

QString TConfigIni::LeString(const QString& Secao, const QString& Campo, const QString& Padrao) {
    return TIniFile(ArquivoConfig()).ReadString(Secao, Campo, Padrao);
}

void TConfigIni::GravaBoolean(const QString& Secao, const QString& Campo, bool Valor) {
    TIniFile(ArquivoConfig()).WriteBool(Secao, Campo, Valor);
}

void TConfigIni::GravaInteger(const QString& Secao, const QString& Campo, int Valor) {
    TIniFile(ArquivoConfig()).WriteInteger(Secao, Campo, Valor);
}

void TConfigIni::GravaString(const QString& Secao, const QString& Campo, const QString& Valor) {
    TIniFile(ArquivoConfig()).WriteString(Secao, Campo, Valor);
}

// The Empresa pair differs from LeString and GravaString in the file alone; the section is still
// the caller's to name.
QString TConfigIni::LeStringEmpresa(const QString& Secao, const QString& Campo, const QString& Padrao) {
    return TIniFile(ArquivoInformacoes()).ReadString(Secao, Campo, Padrao);
}

void TConfigIni::GravaStringEmpresa(const QString& Secao, const QString& Campo, const QString& Valor) {
    TIniFile(ArquivoInformacoes()).WriteString(Secao, Campo, Valor);
}

int TConfigIni::ToConfigInteger(const QString& aTabela, const QString& aCampo, int aValorPadrao, QSqlDatabase db) {
    try {
        // Identifiers cannot be bound as parameters, so both names are joined into the text and
        // checked first.
        if (!IsIdentificadorSQL(aTabela) || !IsIdentificadorSQL(aCampo)) return aValorPadrao;
        TQuery q(db);
        if (!AbreSQL(q, QStringLiteral("SELECT ") + aCampo + QStringLiteral(" FROM ") + aTabela + QStringLiteral(" LIMIT 1")))
            return aValorPadrao;
        TField& f = q.Fields(0);
        // A stored 0 comes back as 0; a null gives aValorPadrao.
        return f.IsNull() ? aValorPadrao : f.AsInteger();
    } catch (...) {
        return aValorPadrao;
    }
}

}  // namespace zunfo
