/*
 * Prepares a TZOReNFe component for work at a station and keeps pending event data on disk. For
 * the certificate, FonteCertificado decides where it comes from, Marca condenses that source into
 * a hash, and AplicaCertificado reloads the component only when the hash has changed or nothing is
 * loaded. Other functions set folders and transport and copy IBS and CBS values from query rows
 * into the document. An event is stored as one JSON file per document key, which can be read back
 * or removed.
 */
#include "fiscal/nfe/uEstacaoDFe.h"

#include "core/Exceptions.h"
#include "core/uDataSet.h"
#include "core/uSegredos.h"
#include "core/uPaths.h"
#include "core/uSessao.h"
#include "fiscal/base/uDFeSSL.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/uZOReNFe.h"

#include <QDir>

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace zunfo {

// Hashes everything that decides which certificate is loaded and with which password.
// AplicaCertificado compares the results, so a new field that affects loading has to be added here
// too.
QByteArray TFonteCertificado::Marca(int aTipoCertificado) const {
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(QByteArray::number(aTipoCertificado));
    // The zero bytes separate the two names: serial "12" with file "3" and serial "1" with file
    // "23" would otherwise give the same hash.
    h.addData(NumeroSerie.toUtf8() + '\0' + ArquivoPFX.toUtf8() + '\0');
    // A file replaced under the same name is another certificate. Its time as the system keeps
    // it: a local time would make glibc read the zone file again on every document.
    struct stat st {};
    // A file that cannot be examined adds nothing, and the hash then rests on its name. Once the
    // file appears, its time and size change the hash and the certificate is loaded again.
    if (!ArquivoPFX.isEmpty() && ::stat(QFile::encodeName(ArquivoPFX).constData(), &st) == 0)
        h.addData(QByteArray::number(static_cast<qint64>(st.st_mtim.tv_sec)) + '.' +
                  QByteArray::number(static_cast<qint64>(st.st_mtim.tv_nsec)) + '.' +
                  QByteArray::number(static_cast<qint64>(st.st_size)));
    h.addData(DadosPFX);
    h.addData(Senha);
    return h.result();
}

namespace {
// One SHA-256 over the SHA-256 of each, so neither leaves the server nor can stand for the
// other; an empty and a missing certificate (or password) are read alike.
const QString kMarcaCertificado = QStringLiteral(
    "encode(sha256(sha256(COALESCE(certificado, ''::bytea)) || "
    "sha256(convert_to(COALESCE(senha_certificado, ''), 'UTF8'))), 'hex')");
// A true second condition lifts the company filter, and the order with LIMIT 1 then takes the
// company with the lowest emp_001. The two places are filled with "?" or with named parameters, so
// both queries choose the same row.
const QString kEmpresaDoCertificado = QStringLiteral(" FROM empresas WHERE emp_001 = %1 OR %2 ORDER BY emp_001 LIMIT 1");
}  // namespace

// A subquery in parentheses, to be placed inside another statement. It uses the same expression as
// FonteCertificado, so its value can be compared with MarcaDaEmpresa to notice a changed
// certificate.
const QString& CertificadoDaEmpresaSql() {
    static const QString sql =
        QStringLiteral("(SELECT ") + kMarcaCertificado + kEmpresaDoCertificado.arg(QStringLiteral("?"), QStringLiteral("?")) +
        QLatin1Char(')');
    return sql;
}

// The values for the two "?" of CertificadoDaEmpresaSql, in their order. Company 3 gives 3 and
// false; company 0 gives 0 and true, which selects the first company.
QVariantList CertificadoDaEmpresaValores() {
    const int empresa = DadosSessao().iEmp;
    return {empresa, empresa <= 0};
}

TFonteCertificado FonteCertificado(QSqlDatabase db, int aTipoCertificado, const QString& aCertificado,
                                   const QString& aSenha) {
    TFonteCertificado f;
    // aCertificado has two meanings: for a type other than 0 it is a serial number and the
    // database is not asked; for type 0 it is a file name, used only when the company has no
    // stored certificate.
    if (aTipoCertificado != 0) {
        f.NumeroSerie = aCertificado;
        f.Senha = aSenha.toUtf8();
        return f;
    }
    // Through a kept statement: one round trip.
    TQuery q(db);
    q.SetSQL(QStringLiteral("SELECT certificado, senha_certificado, ") + kMarcaCertificado + QStringLiteral(" AS marca") +
             kEmpresaDoCertificado.arg(QStringLiteral(":e"), QStringLiteral(":todas")));
    const int empresa = DadosSessao().iEmp;
    q.SetParam(QStringLiteral("e"), empresa);
    q.SetParam(QStringLiteral("todas"), empresa <= 0);
    q.Open();
    // Taken whenever there is a company row, even one without a certificate, so that a certificate
    // stored later shows as a change.
    if (!q.IsEmpty()) f.MarcaDaEmpresa = q.FieldByName(QStringLiteral("marca")).AsString();
    const QByteArray pfx = q.IsEmpty() ? QByteArray() : q.FieldByName(QStringLiteral("certificado")).Value().toByteArray();
    // A stored certificate wins over the file. Each goes with its own password: the stored one is
    // deciphered from the row, the file's is the one given by the caller.
    if (!pfx.isEmpty()) {
        f.DadosPFX = pfx;
        const QString guardada = q.FieldByName(QStringLiteral("senha_certificado")).AsString();
        f.Senha = TSegredos::DecifraEmpresa(guardada, db).toUtf8();
    } else {
        f.ArquivoPFX = aCertificado;
        f.Senha = aSenha.toUtf8();
    }
    return f;
}

// aMarca belongs to the caller and must be kept with the component it describes. A hash is not
// empty, so an empty aMarca makes the first call load.
void AplicaCertificado(TZOReNFe& c, const TFonteCertificado& f, int aTipoCertificado, QByteArray& aMarca) {
    const QByteArray marca = f.Marca(aTipoCertificado);
    // Both conditions are needed: with an equal hash but no certificate loaded, the component
    // still has to be set up.
    if (marca == aMarca && c.SSL().CertificadoLido()) return;
    auto& cert = c.Configuracoes().Certificados();
    c.SSL().DescarregarCertificado();
    // Reading a file leaves its bytes held as the certificate's data in place of the file's
    // name, and the next load takes them: without this a file replaced under the same name was
    // never read again.
    if (f.DadosPFX.isEmpty() && !f.ArquivoPFX.isEmpty()) {
        c.SSL().SetDadosPFX(QByteArray());
        c.SSL().SetArquivoPFX(f.ArquivoPFX);
    }
    // All four are set, the empty ones too, so that a change of source leaves no serial number,
    // file or data of the former one.
    cert.SetNumeroSerie(f.NumeroSerie);
    cert.SetArquivoPFX(f.ArquivoPFX);
    cert.SetDadosPFX(f.DadosPFX);
    cert.SetSenha(f.Senha);
    // Stored last: if a step above raises, the old hash remains and the next call tries again.
    aMarca = marca;
}

QString PastaDocumentosDFe() {
    const QString documentos = Paths::InProgramFolder(QStringLiteral("DOCUMENTOS"));
    // An existing folder counts as success, so this can be called repeatedly. ConfiguraArquivosDFe
    // relies on ARQUIVOS and TMP being there.
    for (const char* sub : {"PDF", "ARQUIVOS", "TMP"})
        if (!QDir().mkpath(documentos + QLatin1Char('/') + QLatin1String(sub)))
            throw Exception(QStringLiteral("Não foi possível criar a pasta %1/%2").arg(documentos, QLatin1String(sub)));
    return documentos;
}

// aDocumentos is the folder returned by PastaDocumentosDFe, without a final slash.
void ConfiguraArquivosDFe(TZOReNFe& c, const QString& aDocumentos, const QString& aPastaSchemas) {
    const QString arquivos = aDocumentos + QStringLiteral("/ARQUIVOS");
    const QString servicos = Paths::InProgramFolder(QStringLiteral("ZOReNFeServicos.ini"));
    auto& a = c.Configuracoes().Arquivos();
    // The services file is optional: its path is passed on only when the file exists in the
    // program folder.
    a.SetIniServicos(QFileInfo::exists(servicos) ? servicos : QString());
    a.SetAdicionarLiteral(true);
    a.SetEmissaoPathNFe(true);
    a.SetSepararPorMes(true);
    a.SetSepararPorCNPJ(true);
    a.SetSepararPorModelo(true);
    a.SetSalvar(true);
    a.SetSalvarEvento(true);
    a.SetSalvarApenasNFeProcessadas(true);
    a.SetPathNFe(arquivos);
    a.SetPathInu(arquivos);
    a.SetPathEvento(arquivos);
    a.SetPathSalvar(aDocumentos + QStringLiteral("/TMP"));
    a.SetPathSchemas(aPastaSchemas);
    c.Configuracoes().Geral().SetSalvar(true);
}

void ConfiguraTransporteDFe(TZOReNFe& c, const TTransporteDFe& t) {
    auto& g = c.Configuracoes().Geral();
    // "No library" (the setting's default) cannot sign or send anything: this platform's own
    // library, OpenSSL, stands for it.
    const auto lib = static_cast<TSSLLib>(qBound(0, t.SSL_LIB, 5));
    // The setting was limited to 0 to 5 before the cast, so a stored 9 is taken as 5.
    g.SetSSLLib(lib == libNone ? libOpenSSL : lib);
    g.SetExibirErroSchema(true);
    g.SetFormatoAlerta(QStringLiteral("[ %TAGNIVEL%%TAG% ]   %DESCRICAO% - %MSG%"));
    auto& w = c.Configuracoes().WebServices();
    // TLS 1.3 is used only when asked for; any other setting gives TLS 1.2.
    w.SetSSLType(t.SSL_TYPE == static_cast<int>(LT_TLSv1_3) ? LT_TLSv1_3 : LT_TLSv1_2);
    // Negative settings become 0 before the conversion, since -1 as an unsigned number would be a
    // wait of 4294967295.
    w.SetAguardarConsultaRet(static_cast<quint32>(qMax(0, t.AGUARDA_CONSULTA)));
    w.SetIntervaloTentativas(static_cast<quint32>(qMax(0, t.INTERVALOR_TENTATIVAS)));
    w.SetTentativas(t.TENTATIVAS);
    w.SetAjustaAguardaConsultaRet(true);
    w.SetTimeOut(t.TIMEOUT);
    w.SetUF(t.UF_OCORRENCIA);
    w.SetVisualizar(false);
    // Only 0 selects production; any other number selects the test environment.
    w.SetAmbiente(t.AMBIENTE != 0 ? taHomologacao : taProducao);
}

// The two flags are independent: one fills the base, rates and values, the other the reductions. A
// column missing from the row is read as 0.
void PreencheValoresIBSCBS(TIBSCBS& g, const QVariantMap& r, bool aGrupoIBSCBS, bool aReducao) {
    auto num = [&r](const char* c) { return r.value(QString::fromLatin1(c)).toDouble(); };
    if (aGrupoIBSCBS) {
        g.gIBSCBS.vBC = num("ref_v_bc");
        g.gIBSCBS.gIBSUF.pIBSUF = num("ref_aliq_ibs_uf");
        g.gIBSCBS.gIBSUF.vIBSUF = num("ref_v_ibs_uf");
        g.gIBSCBS.gIBSMun.pIBSMun = num("ref_aliq_ibs_mun");
        g.gIBSCBS.gIBSMun.vIBSMun = num("ref_v_ibs_mun");
        g.gIBSCBS.gCBS.pCBS = num("ref_aliq_cbs");
        g.gIBSCBS.gCBS.vCBS = num("ref_v_cbs");
    }
    if (aReducao) {
        // The row has one reduction for IBS, written to both the state and the municipal part;
        // only the effective rates differ. CBS has its own.
        g.gIBSCBS.gIBSUF.gRed.pRedAliq = num("ref_red_ibs");
        g.gIBSCBS.gIBSUF.gRed.pAliqEfet = num("ref_aliq_efet_ibs_uf");
        g.gIBSCBS.gIBSMun.gRed.pRedAliq = num("ref_red_ibs");
        g.gIBSCBS.gIBSMun.gRed.pAliqEfet = num("ref_aliq_efet_ibs_mun");
        g.gIBSCBS.gCBS.gRed.pRedAliq = num("ref_red_cbs");
        g.gIBSCBS.gCBS.gRed.pAliqEfet = num("ref_aliq_efet_cbs");
    }
    // Outside both conditions: the IBS total is written even when neither group is asked for.
    g.gIBSCBS.vIBS = num("ref_v_ibs");
}

void PreencheTotaisIBSCBS(TNFe& nf, const QVariantMap& n) {
    auto num = [&n](const char* c) { return n.value(QString::fromLatin1(c)).toDouble(); };
    TIBSCBSTot& r = nf.Total.IBSCBSTot;
    // The base is replaced only by a positive amount, so a zero or missing column keeps the one
    // already in the document. The totals below are overwritten in any case.
    if (num("ref_ibscbs_v_bc") > 0) r.vBCIBSCBS = num("ref_ibscbs_v_bc");
    r.gIBS.vIBS = num("ref_ibscbs_v_ibs");
    r.gIBS.gIBSUFTot.vIBSUF = num("ref_ibscbs_v_ibs_uf");
    r.gIBS.gIBSMunTot.vIBSMun = num("ref_ibscbs_v_ibs_mun");
    r.gCBS.vCBS = num("ref_ibscbs_v_cbs");
    // Resets the group to its defaults, so that values from an earlier filling do not remain.
    r.gMono = TgMono{};
    nf.Total.vNFTot = num("ref_ibscbs_v_nf_total");
}

namespace {

// Writing, reading and removing all take the file name from here, so they agree. Only the digits
// of the key are kept: "NFe3512" and "3512" both lead to "3512-evento.json".
QString ArquivoEventoGuardado(const QString& pasta, const QString& chave) {
    QString digitos;
    for (const QChar ch : chave)
        if (ch.isDigit()) digitos += ch;
    QString p = pasta;
    if (!p.endsWith(QLatin1Char('/'))) p += QLatin1Char('/');
    return Paths::InProgramFolder(p) + digitos + QStringLiteral("-evento.json");
}

}  // namespace

void GuardaEventoDFe(const QString& aPasta, const QString& aChave, const TEventoGuardadoDFe& c) {
    const QString arquivo = ArquivoEventoGuardado(aPasta, aChave);
    QDir().mkpath(QFileInfo(arquivo).path());
    // These names are the file's format and must match those in LeEventoGuardadoDFe. A further
    // event for the same key replaces the file.
    const QJsonObject o{{QStringLiteral("id"), c.id},
                        {QStringLiteral("tipo"), c.tipo},
                        {QStringLiteral("dthr_evento"), c.momento.toString(Qt::ISODateWithMs)},
                        {QStringLiteral("dthrrecbto"), c.dhRegEvento.toString(Qt::ISODateWithMs)},
                        {QStringLiteral("protocolo"), c.nProt},
                        {QStringLiteral("cstat"), c.cStat},
                        {QStringLiteral("xmotivo"), c.xMotivo},
                        {QStringLiteral("observacao"), c.justificativa},
                        {QStringLiteral("xml"), c.xml}};
    // The content goes to a temporary file that takes the final name only on commit, so an
    // interrupted write leaves the earlier file whole.
    QSaveFile f(arquivo);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(QJsonDocument(o).toJson(QJsonDocument::Compact));
        f.commit();
    }
}

std::optional<TEventoGuardadoDFe> LeEventoGuardadoDFe(const QString& aPasta, const QString& aChave) {
    QFile f(ArquivoEventoGuardado(aPasta, aChave));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    // Content that is not valid JSON gives an empty object; its id is then 0, and the check at the
    // end returns nothing.
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    TEventoGuardadoDFe c;
    // Files kept by earlier versions name the row "id_nfce".
    c.id = o.contains(QStringLiteral("id")) ? o.value(QStringLiteral("id")).toInt() : o.value(QStringLiteral("id_nfce")).toInt();
    c.tipo = o.value(QStringLiteral("tipo")).toString();
    c.momento = QDateTime::fromString(o.value(QStringLiteral("dthr_evento")).toString(), Qt::ISODateWithMs);
    c.dhRegEvento = QDateTime::fromString(o.value(QStringLiteral("dthrrecbto")).toString(), Qt::ISODateWithMs);
    c.nProt = o.value(QStringLiteral("protocolo")).toString();
    c.cStat = o.value(QStringLiteral("cstat")).toInt();
    c.xMotivo = o.value(QStringLiteral("xmotivo")).toString();
    c.justificativa = o.value(QStringLiteral("observacao")).toString();
    c.xml = o.value(QStringLiteral("xml")).toString();
    // Without a row id and a type the event cannot be used, so it is treated like a missing file.
    // Other fields may be absent and then keep empty or zero values.
    if (c.id <= 0 || c.tipo.isEmpty()) return std::nullopt;
    return c;
}

void RemoveEventoGuardadoDFe(const QString& aPasta, const QString& aChave) {
    // A file that does not exist is no error here, so this can be called without checking first.
    QFile::remove(ArquivoEventoGuardado(aPasta, aChave));
}

// A condition that holds for rows never sent or sent at least kJanelaSefazSegundos ago. If that
// were 60, a row sent 60 seconds ago would pass and one sent 59 seconds ago would not. It uses the
// database's clock, so stations with differing clocks agree.
QString JanelaSefazEncerradaSql() {
    return QStringLiteral("(dthr_envio IS NULL OR dthr_envio <= now() - make_interval(secs => %1))").arg(kJanelaSefazSegundos);
}

}  // namespace zunfo
