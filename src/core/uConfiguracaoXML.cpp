/*
 * Keeps named settings as rows of an XML table. The free Ler and Grava functions and
 * TConfiguracaoFormulario handle one value per call through a short-lived TLoteConfiguracaoXML,
 * which loads the file in its constructor, works on the table in memory and writes it back in
 * Salva. Loading goes through CarregaConfiguracaoXML, which tries to move a damaged file aside so
 * that a later save cannot overwrite it. The changing state that outlives these objects is the set
 * of files already warned about, guarded by a mutex.
 */
#include "core/uConfiguracaoXML.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/Helper.Log.h"
#include "core/uClock.h"
#include "core/uPaths.h"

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

// The layout of a new file, and the fields completaCampos adds to an older one. NUMERO is a float
// because integers and floats share it; a 32-bit int fits a double exactly.
QList<TFieldDef> camposPadrao() {
    return {{kNome, TFieldType::ftString, 50},
            {kNumero, TFieldType::ftFloat, 0},
            {kTexto, TFieldType::ftString, 500},
            {kLogico, TFieldType::ftBoolean, 0},
            {kData, TFieldType::ftDateTime, 0}};
}

// A readable file that lacks some of the five fields gets them; its other fields and rows stay.
void completaCampos(TClientDataSet& cds) {
    QList<TFieldDef> defs = cds.FieldDefs();
    bool falta = false;
    for (const TFieldDef& d : camposPadrao()) {
        if (!cds.FindField(d.Name)) {
            defs.append(d);
            falta = true;
        }
    }
    if (falta) {
        // The rows are copied out first because LoadData refills the very dataset that holds them.
        const QList<TRecord> rows = cds.Rows();
        cds.LoadData(defs, rows);
    }
}

// Files that could be neither read nor moved aside, already reported in this run: every read
// meets them again, the user hears of each once.
QMutex g_avisadosMutex;
// Keyed by the path as passed in and never emptied during the run.
QSet<QString> g_avisados;

// Moves the damaged file aside under the next free "<name>.danificado-<date>-<time>[-n]";
// the new name, or empty when it could not be moved.
QString separaDanificado(const QString& aArquivo) {
    const QString base = aArquivo + QStringLiteral(".danificado-") + Clock::Now().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString aside = base;
    // Two files set aside within one second would get the same name, so -1, -2 and so on are tried
    // until one is free. QFile::rename does not overwrite an existing target, so an earlier copy
    // survives even if the name is taken in between.
    for (int i = 1; QFileInfo::exists(aside); ++i) aside = base + QStringLiteral("-%1").arg(i);
    return QFile::rename(aArquivo, aside) ? aside : QString();
}

// Sets the damaged file aside, logs the parser's text and tells the user. The new name, or
// empty when the file stays where it is.
QString trataDanificado(const QString& aArquivo, const QString& erro) {
    // The move comes first because both the log line and the warning state its outcome.
    const QString aside = separaDanificado(aArquivo);
    Helper::Log::THelperLog::doGravaLog(QStringLiteral("configuracao_") + Clock::Now().toString(QStringLiteral("yyyyMMdd")) +
                                            QStringLiteral(".txt"),
                                        QStringLiteral("configuracao"),
                                        QStringLiteral("Arquivo danificado: %1 (%2); %3")
                                            .arg(aArquivo, erro,
                                                 aside.isEmpty() ? QStringLiteral("não pôde ser separado")
                                                                 : QStringLiteral("separado como ") + aside),
                                        true);
    // Only a file left in its place is remembered. One that was moved is gone from the path, so
    // another damaged file appearing there is reported again. The lock ends with this block and is
    // not held while the dialog is open.
    if (aside.isEmpty()) {
        QMutexLocker lock(&g_avisadosMutex);
        // The log line is already written here, so a repeat skips the dialog alone.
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

// NUMERO as an integer: rounded halves to even, as the platform does; 0 when it is none.
int inteiroArredondado(const QVariant& v) {
    bool ok = false;
    const double d = TDataSet::ToFloat(v, &ok);
    if (!ok || !std::isfinite(d)) return 0;
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const double r = std::nearbyint(d);
    // The range is tested after rounding and before the cast, which is undefined for a value int
    // cannot hold: 2147483647.4 rounds down and passes, 2147483647.5 rounds to 2147483648 and
    // gives 0.
    return r < -2147483648.0 || r > 2147483647.0 ? 0 : static_cast<int>(r);
}

// The row's value of `campo`, or a null QVariant for a missing file, row or field.
QVariant ler(const QString& aNome, const QString& aArquivo, const QString& campo) {
    bool achou = false;
    // achou is dropped: the callers turn a missing row and an empty value into the same neutral
    // result.
    return TLoteConfiguracaoXML(aArquivo).Valor(aNome, campo, achou);
}

}  // namespace

QString LerStringXML(const QString& aNome, const QString& aArquivo) {
    const QVariant v = ler(aNome, aArquivo, kTexto);
    return TDataSet::IsNullValue(v) ? QString() : v.toString();
}

int LerIntegerXML(const QString& aNome, const QString& aArquivo) { return inteiroArredondado(ler(aNome, aArquivo, kNumero)); }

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
    // A missing path or a folder ends here, so neither is ever treated as a damaged file.
    if (!QFileInfo(aArquivo).isFile()) return false;
    try {
        cds.LoadFromFile(aArquivo);
        return true;
    } catch (const Exception& e) {
        // A file that cannot be opened at all (no right to read it) is not damaged: it stays.
        QFile f(aArquivo);
        if (!f.open(QIODevice::ReadOnly)) return false;
        // Closed before the move, since Windows refuses to rename a file that is held open this
        // way.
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
    // When the load failed but the path still exists, the file was unreadable or could not be
    // moved, and going on would let the save replace it. After a successful move the path is free
    // and a new table is started below.
    if (info.exists() && !CarregaConfiguracaoXML(cds, aArquivo) && QFileInfo::exists(aArquivo))
        throw Exception(QStringLiteral("O arquivo de configuração \"%1\" está danificado ou não pôde ser lido e não pôde "
                                       "ser separado; nada foi gravado.")
                            .arg(aArquivo));
    // An open dataset is taken for the loaded file, so cds must arrive closed if the file may be
    // missing; otherwise its old rows would be kept as the file's content.
    if (!cds.Active()) {
        cds.FieldDefs() = camposPadrao();
        cds.CreateDataSet();
        return;
    }
    completaCampos(cds);
}

void GravaBooleanXML(const QString& aNome, bool aValor, const QString& aArquivo) {
    TLoteConfiguracaoXML lote(aArquivo);
    lote.GravaBoolean(aNome, aValor);
    lote.Salva(true);
}

// Built anew on each call, so SetSufix takes effect with the next read or write.
QString TConfiguracaoFormulario::Arquivo() const {
    return Paths::InProgramFolder(QStringLiteral("CONF/") + m_sufix + QStringLiteral(".XML"));
}

void TConfiguracaoFormulario::AbreXMLCFG() const { QDir().mkpath(Paths::InProgramFolder(QStringLiteral("CONF"))); }

// Opens the file for one read; a missing file is written empty first, as the platform's
// table saves itself on close when no file existed.
TLoteConfiguracaoXML TConfiguracaoFormulario::leitura() const {
    const QString arquivo = Arquivo();
    if (!QFileInfo::exists(arquivo)) {
        AbreXMLCFG();
        TClientDataSet cds;
        cds.FieldDefs() = camposPadrao();
        cds.CreateDataSet();
        // A mere read can raise here, when the empty file cannot be written.
        cds.SaveToFile(arquivo);
    }
    return TLoteConfiguracaoXML(arquivo);
}

QString TConfiguracaoFormulario::LerString(const QString& sNome, const QString& Default) const { return leitura().LerString(sNome, Default); }
int TConfiguracaoFormulario::LerInteger(const QString& sNome, int Default) const { return leitura().LerInteger(sNome, Default); }
double TConfiguracaoFormulario::LerFloat(const QString& sNome, double Default) const { return leitura().LerFloat(sNome, Default); }
bool TConfiguracaoFormulario::LerBoolean(const QString& sNome, bool Default) const { return leitura().LerBoolean(sNome, Default); }

QDateTime TConfiguracaoFormulario::LerDateTime(const QString& sNome, bool DefaultNow) const {
    bool achou = false;
    const QVariant v = leitura().Valor(sNome, kData, achou);
    // A row whose DATA is empty or invalid falls through to the same default as a missing row; the
    // other readers give the neutral value for a row that exists.
    if (achou && !TDataSet::IsNullValue(v) && v.toDateTime().isValid()) return v.toDateTime();
    return DefaultNow ? Clock::Now() : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

namespace {
// One change of the form's file: a damaged file is set aside first, the file always written.
template <class F>
void gravaUm(const TConfiguracaoFormulario& cfg, F&& muda) {
    cfg.AbreXMLCFG();
    TLoteConfiguracaoXML lote(cfg.Arquivo());
    // The change touches memory only; if it raises, Salva is not reached and no settings are
    // written.
    muda(lote);
    // Removing a name that has no row leaves nothing marked as changed, so without true a missing
    // file would not be created.
    lote.Salva(true);
}
}  // namespace

void TConfiguracaoFormulario::GravaString(const QString& sNome, const QString& sValor) const {
    gravaUm(*this, [&](TLoteConfiguracaoXML& l) { l.GravaString(sNome, sValor); });
}
void TConfiguracaoFormulario::GravaInteger(const QString& sNome, int iValor) const {
    gravaUm(*this, [&](TLoteConfiguracaoXML& l) { l.GravaInteger(sNome, iValor); });
}
void TConfiguracaoFormulario::GravaFloat(const QString& sNome, double eValor) const {
    gravaUm(*this, [&](TLoteConfiguracaoXML& l) { l.GravaFloat(sNome, eValor); });
}
void TConfiguracaoFormulario::GravaBoolean(const QString& sNome, bool bValor) const {
    gravaUm(*this, [&](TLoteConfiguracaoXML& l) { l.GravaBoolean(sNome, bValor); });
}
void TConfiguracaoFormulario::GravaDateTime(const QString& sNome, const QDateTime& dtValor) const {
    gravaUm(*this, [&](TLoteConfiguracaoXML& l) { l.GravaDateTime(sNome, dtValor); });
}

// ---- the file in one go ----

TLoteConfiguracaoXML::TLoteConfiguracaoXML(const QString& aArquivo) : m_arquivo(aArquivo) {
    // A packet that loads but has no NOME cannot be searched, so it counts as not open and reads
    // give their defaults. The first write loads it again in abreParaGravar, where completaCampos
    // adds NOME.
    m_aberto = CarregaConfiguracaoXML(m_cds, m_arquivo) && m_cds.FindField(kNome);
}

QVariant TLoteConfiguracaoXML::Valor(const QString& sNome, const QString& campo, bool& achou) const {
    achou = false;
    // Locate moves the table's cursor, which is why m_cds is mutable: even a const read changes
    // the current row.
    if (!m_aberto || !m_cds.Locate(kNome, sNome)) return {};
    achou = true;
    const TField* f = m_cds.FindField(campo);
    // achou is already true, so a file lacking this field reads as the neutral value, not as
    // Default.
    return f ? f->Value() : QVariant();
}

bool TLoteConfiguracaoXML::Existe(const QString& sNome) const { return m_aberto && m_cds.Locate(kNome, sNome); }

QString TLoteConfiguracaoXML::LerString(const QString& sNome, const QString& Default) const {
    bool achou = false;
    const QVariant v = Valor(sNome, kTexto, achou);
    if (!achou) return Default;
    return TDataSet::IsNullValue(v) ? QString() : v.toString();
}

int TLoteConfiguracaoXML::LerInteger(const QString& sNome, int Default) const {
    bool achou = false;
    const QVariant v = Valor(sNome, kNumero, achou);
    // A stored 2.5 reads as 2. A row with an empty NUMERO, such as one holding only text, gives 0
    // and not Default.
    return achou ? inteiroArredondado(v) : Default;
}

double TLoteConfiguracaoXML::LerFloat(const QString& sNome, double Default) const {
    bool achou = false;
    const QVariant v = Valor(sNome, kNumero, achou);
    if (!achou) return Default;
    bool ok = false;
    const double d = TDataSet::ToFloat(v, &ok);
    return ok ? d : 0.0;
}

bool TLoteConfiguracaoXML::LerBoolean(const QString& sNome, bool Default) const {
    bool achou = false;
    const QVariant v = Valor(sNome, kLogico, achou);
    if (!achou) return Default;
    return !TDataSet::IsNullValue(v) && v.toBool();
}

void TLoteConfiguracaoXML::abreParaGravar() {
    // A file that did not load (missing, or damaged and set aside) is opened for writing now;
    // one that loaded but lacks some of the five fields gets them, its rows kept.
    if (!m_aberto) {
        // A packet without NOME is still open at this point, and AbreConfiguracaoXMLParaGravar
        // would take that for a finished load.
        m_cds.Close();
        AbreConfiguracaoXMLParaGravar(m_cds, m_arquivo);
        // Set only after the open succeeded; if it raises, the next write tries again.
        m_aberto = true;
        return;
    }
    completaCampos(m_cds);
}

void TLoteConfiguracaoXML::grava(const QString& sNome, const QString& campo, const QVariant& valor, bool apaga) {
    // Must come before Locate and FieldByName, which need an open table with the five fields.
    abreParaGravar();
    const bool existe = m_cds.Locate(kNome, sNome);
    if (apaga) {
        // The whole row goes, with any values of other kinds under the same name: GravaInteger
        // with 0 also drops a TEXTO stored there.
        if (existe) {
            m_cds.Delete();
            m_alterado = true;
        }
        return;
    }
    if (existe) {
        m_cds.Edit();
    } else {
        m_cds.Append();
        m_cds.FieldByName(kNome).SetValue(sNome);
    }
    // One field is set, so an existing row keeps its other values.
    m_cds.FieldByName(campo).SetValue(valor);
    m_cds.Post();
    m_alterado = true;
}

// Empty text and zero are stored as the absence of a row: after GravaInteger("x", 0),
// LerInteger("x", 5) returns 5.
void TLoteConfiguracaoXML::GravaString(const QString& sNome, const QString& sValor) { grava(sNome, kTexto, sValor, sValor.isEmpty()); }
void TLoteConfiguracaoXML::GravaInteger(const QString& sNome, int iValor) {
    grava(sNome, kNumero, static_cast<double>(iValor), iValor == 0);
}
void TLoteConfiguracaoXML::GravaFloat(const QString& sNome, double eValor) { grava(sNome, kNumero, eValor, eValor == 0.0); }
// false is stored as a value, so it wins over a Default of true on the next read.
void TLoteConfiguracaoXML::GravaBoolean(const QString& sNome, bool bValor) { grava(sNome, kLogico, bValor, false); }
void TLoteConfiguracaoXML::GravaDateTime(const QString& sNome, const QDateTime& dtValor) { grava(sNome, kData, dtValor, false); }

void TLoteConfiguracaoXML::Salva(bool sempre) {
    if (!m_alterado && !sempre) return;
    // Without any change the table may still be closed; this gives SaveToFile one to write, empty
    // for a missing file.
    if (sempre) abreParaGravar();
    QDir().mkpath(QFileInfo(m_arquivo).absolutePath());
    m_cds.SaveToFile(m_arquivo);
    // Cleared only once the file is written: if SaveToFile raises, the changes stay marked and a
    // later Salva tries again.
    m_alterado = false;
}

}  // namespace zunfo
