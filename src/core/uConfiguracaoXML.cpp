#include "core/uConfiguracaoXML.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/Helper.Log.h"
#include "core/uClock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <cmath>

namespace zunfo {
namespace {

const QString kNome = QStringLiteral("NOME");
const QString kNumero = QStringLiteral("NUMERO");
const QString kTexto = QStringLiteral("TEXTO");
const QString kLogico = QStringLiteral("LOGICO");
const QString kData = QStringLiteral("DATA");

QList<TFieldDef> camposPadrao() {
    return {{kNome, TFieldType::ftString, 50},
            {kNumero, TFieldType::ftFloat, 0},
            {kTexto, TFieldType::ftString, 500},
            {kLogico, TFieldType::ftBoolean, 0},
            {kData, TFieldType::ftDateTime, 0}};
}

// Files that could be neither read nor moved aside, already reported in this run: every read
// meets them again, the user hears of each once.
QMutex g_avisadosMutex;
QSet<QString> g_avisados;

// Moves the damaged file aside under the next free "<name>.danificado-<date>-<time>[-n]";
// the new name, or empty when it could not be moved.
QString separaDanificado(const QString& aArquivo) {
    const QString base = aArquivo + QStringLiteral(".danificado-") + Clock::Now().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString aside = base;
    for (int i = 1; QFileInfo::exists(aside); ++i) aside = base + QStringLiteral("-%1").arg(i);
    return QFile::rename(aArquivo, aside) ? aside : QString();
}

// Sets the damaged file aside, logs the parser's text and tells the user. The new name, or
// empty when the file stays where it is.
QString trataDanificado(const QString& aArquivo, const QString& erro) {
    const QString aside = separaDanificado(aArquivo);
    Helper::Log::THelperLog::doGravaLog(QStringLiteral("configuracao_") + Clock::Now().toString(QStringLiteral("yyyyMMdd")) +
                                            QStringLiteral(".txt"),
                                        QStringLiteral("configuracao"),
                                        QStringLiteral("Arquivo danificado: %1 (%2); %3")
                                            .arg(aArquivo, erro,
                                                 aside.isEmpty() ? QStringLiteral("não pôde ser separado")
                                                                 : QStringLiteral("separado como ") + aside),
                                        true);
    if (aside.isEmpty()) {
        QMutexLocker lock(&g_avisadosMutex);
        if (g_avisados.contains(aArquivo)) return aside;
        g_avisados.insert(aArquivo);
    }
    const QString onde = aside.isEmpty()
                             ? QStringLiteral("Ele não pôde ser separado e continua na pasta.")
                             : QStringLiteral("Ele foi guardado como:\r\n\"%1\"").arg(QFileInfo(aside).fileName());
    Dialog::Sistema::TDialog::Warning(
        QStringLiteral("ARQUIVO DE CONFIGURAÇÃO DANIFICADO"),
        QStringLiteral("O arquivo de configuração \"%1\" está danificado e não pôde ser lido.\r\n\r\n%2\r\n\r\nEsta estação "
                       "está usando as configurações padrão até que elas sejam gravadas novamente.")
            .arg(QDir::toNativeSeparators(aArquivo), onde));
    return aside;
}

// The row's value of `campo`, or a null QVariant for a missing file, row or field.
QVariant ler(const QString& aNome, const QString& aArquivo, const QString& campo) {
    TClientDataSet cds;
    if (!CarregaConfiguracaoXML(cds, aArquivo)) return {};
    if (!cds.FindField(kNome) || !cds.FindField(campo) || !cds.Locate(kNome, aNome)) return {};
    return cds.FieldByName(campo).Value();
}

}  // namespace

QString LerStringXML(const QString& aNome, const QString& aArquivo) {
    const QVariant v = ler(aNome, aArquivo, kTexto);
    return TDataSet::IsNullValue(v) ? QString() : v.toString();
}

int LerIntegerXML(const QString& aNome, const QString& aArquivo) {
    bool ok = false;
    const double d = TDataSet::ToFloat(ler(aNome, aArquivo, kNumero), &ok);
    if (!ok || !std::isfinite(d)) return 0;
    const double r = std::nearbyint(d);  // the platform rounds halves to even
    return r < -2147483648.0 || r > 2147483647.0 ? 0 : static_cast<int>(r);
}

double LerFloatXML(const QString& aNome, const QString& aArquivo) {
    bool ok = false;
    const double d = TDataSet::ToFloat(ler(aNome, aArquivo, kNumero), &ok);
    return ok ? d : 0.0;
}

bool LerBooleanXML(const QString& aNome, const QString& aArquivo) {
    const QVariant v = ler(aNome, aArquivo, kLogico);
    return !TDataSet::IsNullValue(v) && v.toBool();
}

bool CarregaConfiguracaoXML(TClientDataSet& cds, const QString& aArquivo) {
    if (!QFileInfo(aArquivo).isFile()) return false;
    try {
        cds.LoadFromFile(aArquivo);
        return true;
    } catch (const Exception& e) {
        // A file that cannot be opened at all (no right to read it) is not damaged: it stays.
        QFile f(aArquivo);
        if (!f.open(QIODevice::ReadOnly)) return false;
        f.close();
        trataDanificado(aArquivo, e.message());
        return false;
    }
}

void AbreConfiguracaoXMLParaGravar(TClientDataSet& cds, const QString& aArquivo) {
    const QFileInfo info(aArquivo);
    if (info.exists() && !info.isFile())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo de configuração \"%1\": o caminho não é um arquivo.")
                            .arg(aArquivo));
    if (info.exists() && !CarregaConfiguracaoXML(cds, aArquivo) && QFileInfo::exists(aArquivo))
        throw Exception(QStringLiteral("O arquivo de configuração \"%1\" está danificado ou não pôde ser lido e não pôde "
                                       "ser separado; nada foi gravado.")
                            .arg(aArquivo));
    if (!cds.Active()) {
        cds.FieldDefs() = camposPadrao();
        cds.CreateDataSet();
        return;
    }
    // A readable file that lacks some of the five fields gets them; its other fields stay.
    QList<TFieldDef> defs = cds.FieldDefs();
    bool missing = false;
    for (const TFieldDef& d : camposPadrao()) {
        if (!cds.FindField(d.Name)) {
            defs.append(d);
            missing = true;
        }
    }
    if (missing) {
        const QList<TRecord> rows = cds.Rows();
        cds.LoadData(defs, rows);
    }
}

void GravaBooleanXML(const QString& aNome, bool aValor, const QString& aArquivo) {
    TClientDataSet cds;
    AbreConfiguracaoXMLParaGravar(cds, aArquivo);
    if (cds.Locate(kNome, aNome)) {
        cds.Edit();
    } else {
        cds.Append();
        cds.FieldByName(kNome).SetValue(aNome);
    }
    cds.FieldByName(kLogico).SetValue(aValor);
    cds.Post();
    cds.SaveToFile(aArquivo);
}

}  // namespace zunfo
