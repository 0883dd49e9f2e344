#include "core/uSegredos.h"

#include "core/Exceptions.h"
#include "core/uCifraSegredos.h"
#include "core/Helper.System.h"
#include "core/uConfigIni.h"
#include "core/uIniFile.h"

#include <QMutex>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <algorithm>

namespace zunfo {
namespace {

using Helper::System::THelperSystem;

QMutex g_mutex;
QSet<QString> g_conhecidos;
// Every form a known value can take in a text, longest first so a longer form is hidden whole.
QStringList g_formas;

QString escapeJson(const QString& v) {
    QString out;
    for (QChar c : v) {
        switch (c.unicode()) {
        case '"': out += QStringLiteral("\\\""); break;
        case '\\': out += QStringLiteral("\\\\"); break;
        case '/': out += QStringLiteral("\\/"); break;
        default:
            if (c.unicode() < 0x20) out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else out += c;
        }
    }
    return out;
}

void refazFormas() {
    QSet<QString> formas;
    for (const QString& v : std::as_const(g_conhecidos)) {
        formas.insert(v);
        formas.insert(QString::fromLatin1(QUrl::toPercentEncoding(v)));
        formas.insert(QString::fromLatin1(QUrl::toPercentEncoding(v)).replace(QStringLiteral("%20"), QStringLiteral("+")));
        formas.insert(escapeJson(v));
        // A JSON writer that leaves "/" alone.
        formas.insert(escapeJson(v).replace(QStringLiteral("\\/"), QStringLiteral("/")));
    }
    g_formas = QStringList(formas.begin(), formas.end());
    std::sort(g_formas.begin(), g_formas.end(),
              [](const QString& a, const QString& b) { return a.size() != b.size() ? a.size() > b.size() : a < b; });
}

}  // namespace

bool TSegredos::IsCifrado(const QString& aArmazenado) {
    return TCifraSegredos::IsFormaEstacao(aArmazenado) || aArmazenado.startsWith(QLatin1String(MarcadorAntigo));
}

QString TSegredos::Cifra(const QString& aValor) { return TCifraSegredos::Cifra(aValor); }

QString TSegredos::Decifra(const QString& aArmazenado) {
    if (TCifraSegredos::IsFormaEstacao(aArmazenado)) return TCifraSegredos::Decifra(aArmazenado).value_or(QString());
    if (!aArmazenado.startsWith(QLatin1String(MarcadorAntigo))) return {};
    return THelperSystem::doCrypt(QStringLiteral("D"), aArmazenado.mid(int(qstrlen(MarcadorAntigo))));
}

QString TSegredos::Le(const QString& aSecao, const QString& aChave, TLegado aLegado) {
    const QString armazenado = TIniFile(TConfigIni::ArquivoConfig()).ReadLongString(aSecao, aChave, QString());
    if (armazenado.isEmpty()) return {};
    if (TCifraSegredos::IsFormaEstacao(armazenado)) {
        const QString valor = Decifra(armazenado);
        Registra(valor);
        return valor;
    }
    QString valor = armazenado;
    if (IsCifrado(armazenado)) {
        valor = Decifra(armazenado);
    } else if (aLegado == TLegado::Cifrado) {
        // A technician may have typed the value plainly where the cipher was expected.
        const QString decifrado = THelperSystem::doCrypt(QStringLiteral("D"), armazenado);
        if (!decifrado.isEmpty()) valor = decifrado;
    }
    Registra(valor);
    try {
        Grava(aSecao, aChave, valor);
    } catch (const Exception&) {
        // A settings file that cannot be written keeps the old form; the value still serves.
    }
    return valor;
}

QString TSegredos::CifraEmpresa(const QString& aValor, QSqlDatabase db) { return TCifraSegredos::CifraBanco(aValor, db); }

QString TSegredos::DecifraEmpresa(const QString& aArmazenado, QSqlDatabase db) {
    if (TCifraSegredos::IsFormaBanco(aArmazenado)) return TCifraSegredos::DecifraBanco(aArmazenado, db).value_or(QString());
    // Earlier versions kept it with the station's cipher, or plain.
    return IsCifrado(aArmazenado) ? Decifra(aArmazenado) : aArmazenado;
}

int TSegredos::AtualizaSenhasCertificado(QSqlDatabase db) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT emp_001, senha_certificado FROM empresas WHERE COALESCE(senha_certificado, '') <> '' "
                               "AND senha_certificado NOT LIKE 'ZB1:%' ORDER BY emp_001")))
        throw EDatabaseError(q.lastError().text(), q.lastError().nativeErrorCode());
    int regravadas = 0;
    while (q.next()) {
        const QString antiga = q.value(1).toString();
        const QString senha = DecifraEmpresa(antiga, db);
        if (senha.isEmpty()) continue;  // not readable here: left for whoever stored it
        QSqlQuery u(db);
        // Only over the value read: a password changed meanwhile stays as its writer left it.
        u.prepare(QStringLiteral("UPDATE empresas SET senha_certificado = ? WHERE emp_001 = ? AND senha_certificado = ?"));
        u.addBindValue(CifraEmpresa(senha, db));
        u.addBindValue(q.value(0));
        u.addBindValue(antiga);
        if (!u.exec()) throw EDatabaseError(u.lastError().text(), u.lastError().nativeErrorCode());
        regravadas += u.numRowsAffected();
    }
    return regravadas;
}

void TSegredos::Grava(const QString& aSecao, const QString& aChave, const QString& aValor) {
    Registra(aValor);
    TIniFile(TConfigIni::ArquivoConfig()).WriteString(aSecao, aChave, Cifra(aValor));
}

void TSegredos::Registra(const QString& aValor) {
    if (aValor.size() < TamanhoMinimo) return;
    QMutexLocker lock(&g_mutex);
    if (g_conhecidos.contains(aValor)) return;
    g_conhecidos.insert(aValor);
    refazFormas();
}

QString TSegredos::Oculta(const QString& aTexto) {
    QMutexLocker lock(&g_mutex);
    if (g_formas.isEmpty() || aTexto.isEmpty()) return aTexto;
    QString texto = aTexto;
    for (const QString& forma : std::as_const(g_formas))
        if (texto.contains(forma)) texto.replace(forma, QLatin1String(Mascara));
    return texto;
}

void TSegredos::Esquece() {
    QMutexLocker lock(&g_mutex);
    g_conhecidos.clear();
    g_formas.clear();
}

}  // namespace zunfo
