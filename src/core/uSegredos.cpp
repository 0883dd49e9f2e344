#include "core/uSegredos.h"

#include "core/Exceptions.h"
#include "core/Helper.System.h"
#include "core/uConfigIni.h"
#include "core/uIniFile.h"

#include <QMutex>
#include <QSet>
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

bool TSegredos::IsCifrado(const QString& aArmazenado) { return aArmazenado.startsWith(QLatin1String(Marcador)); }

QString TSegredos::Cifra(const QString& aValor) {
    if (aValor.isEmpty()) return {};
    return QLatin1String(Marcador) + THelperSystem::doCrypt(QStringLiteral("C"), aValor);
}

QString TSegredos::Decifra(const QString& aArmazenado) {
    if (!IsCifrado(aArmazenado)) return {};
    return THelperSystem::doCrypt(QStringLiteral("D"), aArmazenado.mid(int(qstrlen(Marcador))));
}

QString TSegredos::Le(const QString& aSecao, const QString& aChave, TLegado aLegado) {
    const QString armazenado = TIniFile(TConfigIni::ArquivoConfig()).ReadLongString(aSecao, aChave, QString());
    if (armazenado.isEmpty()) return {};
    if (IsCifrado(armazenado)) {
        const QString valor = Decifra(armazenado);
        Registra(valor);
        return valor;
    }
    QString valor = armazenado;
    if (aLegado == TLegado::Cifrado) {
        // A technician may have typed the value plainly where the cipher was expected.
        const QString decifrado = THelperSystem::doCrypt(QStringLiteral("D"), armazenado);
        if (!decifrado.isEmpty()) valor = decifrado;
    }
    Registra(valor);
    if (THelperSystem::IsTextoCifravel(valor)) {
        try {
            Grava(aSecao, aChave, valor);
        } catch (const Exception&) {
            // A settings file that cannot be written keeps the old form; the value still serves.
        }
    }
    return valor;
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
