#include "core/uConfiguracaoXML.h"

#include "core/Exceptions.h"
#include "core/uClock.h"

#include <QFile>
#include <QFileInfo>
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

// The row's value of `campo`, or a null QVariant for a missing file, row or field.
QVariant ler(const QString& aNome, const QString& aArquivo, const QString& campo) {
    if (!QFileInfo(aArquivo).isFile()) return {};
    try {
        TClientDataSet cds;
        cds.LoadFromFile(aArquivo);
        if (!cds.FindField(kNome) || !cds.FindField(campo) || !cds.Locate(kNome, aNome)) return {};
        return cds.FieldByName(campo).Value();
    } catch (const Exception&) {
        return {};
    }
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

void AbreConfiguracaoXMLParaGravar(TClientDataSet& cds, const QString& aArquivo) {
    const QFileInfo info(aArquivo);
    if (info.exists() && !info.isFile())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo de configuração \"%1\": o caminho não é um arquivo.")
                            .arg(aArquivo));
    if (info.exists()) {
        try {
            cds.LoadFromFile(aArquivo);
        } catch (const Exception&) {
            const QString base =
                aArquivo + QStringLiteral(".danificado-") + Clock::Now().toString(QStringLiteral("yyyyMMdd-hhmmss"));
            QString aside = base;
            for (int i = 1; QFileInfo::exists(aside); ++i) aside = base + QStringLiteral("-%1").arg(i);
            if (!QFile::rename(aArquivo, aside))
                throw Exception(QStringLiteral("O arquivo de configuração \"%1\" está danificado e não pôde ser "
                                               "separado; nada foi gravado.")
                                    .arg(aArquivo));
        }
    }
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
