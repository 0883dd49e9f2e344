#pragma once
// Config.ini read once and written once by the settings screen's loader and saver (the
// settings file does the same through core's TLoteConfiguracaoXML). A later read of a key
// changed in memory sees the new value.
#include "core/uConfiguracaoXML.h"
#include "core/uIniFile.h"

#include <QString>

namespace zunfo::admin {

class TLoteConfigIni {
public:
    explicit TLoteConfigIni(const QString& aArquivo);
    bool Existe() const { return m_existe; }

    bool LeBoolean(const QString& Secao, const QString& Campo, bool Padrao) const;
    int LeInteger(const QString& Secao, const QString& Campo, int Padrao) const;
    QString LeString(const QString& Secao, const QString& Campo, const QString& Padrao) const;

    // Kept until Salva; a later read of the same key sees the new value.
    void GravaBoolean(const QString& Secao, const QString& Campo, bool Valor);
    void GravaInteger(const QString& Secao, const QString& Campo, int Valor);
    void GravaString(const QString& Secao, const QString& Campo, const QString& Valor);
    void Salva();

private:
    const TIniFile::Entry* pendente(const QString& Secao, const QString& Campo) const;
    TIniFile m_ini;
    QList<TIniFile::Entry> m_pendentes;
    bool m_existe = false;
};

}  // namespace zunfo::admin
