/*
 * Buffers writes to an ini file so that many settings go to disk in one call. Readers look in the
 * pending list first and fall back to the ini object, so callers can mix Grava and Le calls
 * freely. Salva must follow the last Grava call, since the destructor does not write.
 */
#include "admin/uArmazensConfiguracao.h"

#include <QFileInfo>

namespace zunfo::admin {
TLoteConfigIni::TLoteConfigIni(const QString& aArquivo) : m_ini(aArquivo), m_existe(QFileInfo(aArquivo).isFile()) {}

const TIniFile::Entry* TLoteConfigIni::pendente(const QString& Secao, const QString& Campo) const {
    // Searched from the newest entry back: a key written twice stays in the list twice, and the
    // later value has to win.
    for (auto it = m_pendentes.crbegin(); it != m_pendentes.crend(); ++it)
        if (it->section.compare(Secao, Qt::CaseInsensitive) == 0 && it->key.compare(Campo, Qt::CaseInsensitive) == 0)
            return &*it;
    return nullptr;
}

bool TLoteConfigIni::LeBoolean(const QString& Secao, const QString& Campo, bool Padrao) const {
    if (const auto* p = pendente(Secao, Campo)) {
        int v = 0;
        // A pending text that is not a whole number gives Padrao, and any number but 0 counts as
        // true.
        return TIniFile::ParseInteger(p->value, &v) ? v != 0 : Padrao;
    }
    return m_ini.ReadBool(Secao, Campo, Padrao);
}

int TLoteConfigIni::LeInteger(const QString& Secao, const QString& Campo, int Padrao) const {
    if (const auto* p = pendente(Secao, Campo)) {
        int v = 0;
        return TIniFile::ParseInteger(p->value, &v) ? v : Padrao;
    }
    return m_ini.ReadInteger(Secao, Campo, Padrao);
}

QString TLoteConfigIni::LeString(const QString& Secao, const QString& Campo, const QString& Padrao) const {
    if (const auto* p = pendente(Secao, Campo)) return p->value;
    return m_ini.ReadString(Secao, Campo, Padrao);
}

void TLoteConfigIni::GravaBoolean(const QString& Secao, const QString& Campo, bool Valor) {
    m_pendentes.append({Secao, Campo, Valor ? QStringLiteral("1") : QStringLiteral("0")});
}
void TLoteConfigIni::GravaInteger(const QString& Secao, const QString& Campo, int Valor) {
    m_pendentes.append({Secao, Campo, QString::number(Valor)});
}
void TLoteConfigIni::GravaString(const QString& Secao, const QString& Campo, const QString& Valor) {
    m_pendentes.append({Secao, Campo, Valor});
}

void TLoteConfigIni::Salva() {
    // With nothing pending the file is not touched, so it is not created either.
    if (m_pendentes.isEmpty()) return;
    m_ini.WriteStrings(m_pendentes);
    m_pendentes.clear();
    m_existe = true;
}

}  // namespace zunfo::admin
