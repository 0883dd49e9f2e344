/*
 * Holds the NF-e settings and carries them between objects, the INI section "NFe" and the folder
 * paths built from them. TConfiguracoesNFe supplies the NF-e versions of the general and file
 * groups through its factories. In each group Assign, GravarIni and LerIni run the base part first
 * and then their own fields, so a new setting has to be added to all three. LerIni passes the
 * current value as the default for nearly every key, so an INI without the key leaves the setting
 * alone.
 */
#include "fiscal/nfe/uNFeConfiguracoes.h"

#include "core/uPaths.h"
#include "fiscal/base/uZOReDFe.h"
#include "fiscal/base/uZOReMemIni.h"

#include <QDir>

namespace zunfo {

namespace {

const QString kSecao = QStringLiteral("NFe");

// Reads an enumeration stored as its ordinal and keeps the current value when the number lies
// outside 0 to ultimo: a stored 7 with ultimo 3 changes nothing. A new last enumerator needs a
// higher ultimo at the call, and reordering enumerators changes the meaning of INIs already
// written.
template <typename E>
E EnumDoIni(const TZOReMemIniFile& ini, const QString& chave, E atual, int ultimo) {
    const int v = ini.ReadInteger(kSecao, chave, static_cast<int>(atual));
    return v >= 0 && v <= ultimo ? static_cast<E>(v) : atual;
}

}  // namespace

// ---- TGeralConfNFe -----------------------------------------------------------------------------

void TGeralConfNFe::SetModeloDF(TpcnModeloDF v) {
    // The enumeration and its numeric code are kept in step here, so other code must change the
    // model through this setter.
    FModeloDF = v;
    FModeloDFCodigo = ModeloDFToStr(v).toInt();
}

void TGeralConfNFe::SetIdCSC(const QString& v) {
    // The early return also keeps an unset id empty: LerIni passes the empty current value back
    // when the key is missing, and without this line it would become "000000".
    if (v == FIdCSC) return;
    bool ok = false;
    const qlonglong n = v.trimmed().toLongLong(&ok);
    // Pads with zeros to at least six digits: " 12 " becomes "000012", while "abc" and "-5" become
    // "000000".
    FIdCSC = QStringLiteral("%1").arg(ok && n >= 0 ? n : 0, 6, 10, QLatin1Char('0'));
}

void TGeralConfNFe::SetCSC(const QString& v) {
    if (v == FCSC) return;
    FCSC = v.trimmed();
}

void TGeralConfNFe::Assign(const TGeralConf& De) {
    TGeralConf::Assign(De);
    const auto* n = dynamic_cast<const TGeralConfNFe*>(&De);
    // A source that is only a base TGeralConf gives its base settings; the NF-e fields here stay
    // as they were.
    if (!n) return;
    // Goes through the setter so that FModeloDFCodigo follows the model.
    SetModeloDF(n->FModeloDF);
    FVersaoDF = n->FVersaoDF;
    FAtualizarXMLCancelado = n->FAtualizarXMLCancelado;
    FIdCSC = n->FIdCSC;
    FCSC = n->FCSC;
    FVersaoQRCode = n->FVersaoQRCode;
    FCamposFatObrigatorios = n->FCamposFatObrigatorios;
    FForcar938 = n->FForcar938;
    FForcar906 = n->FForcar906;
}

void TGeralConfNFe::GravarIni(TZOReMemIniFile& AIni) const {
    TGeralConf::GravarIni(AIni);
    AIni.WriteString(kSecao, QStringLiteral("IdCSC"), FIdCSC);
    // The cipher belongs to the owning configuration; without one an empty text is written rather
    // than the plain CSC.
    AIni.WriteString(kSecao, QStringLiteral("CSC"), fpConfiguracoes ? fpConfiguracoes->CifrarParaIni(FCSC.toUtf8())
                                                                    : QString());
    AIni.WriteInteger(kSecao, QStringLiteral("ModeloDF"), static_cast<int>(FModeloDF));
    AIni.WriteInteger(kSecao, QStringLiteral("VersaoDF"), static_cast<int>(FVersaoDF));
    AIni.WriteBool(kSecao, QStringLiteral("AtualizarXMLCancelado"), FAtualizarXMLCancelado);
    AIni.WriteInteger(kSecao, QStringLiteral("VersaoQRCode"), static_cast<int>(FVersaoQRCode));
    AIni.WriteBool(kSecao, QStringLiteral("CamposFatObrigatorios"), FCamposFatObrigatorios);
    // This key and the next differ from the field names; LerIni must use the same spelling or the
    // values are lost on reload.
    AIni.WriteInteger(kSecao, QStringLiteral("TagNT2018005"), static_cast<int>(FForcar938));
    AIni.WriteInteger(kSecao, QStringLiteral("ForcarGerarTagRejeicao906"), static_cast<int>(FForcar906));
}

void TGeralConfNFe::LerIni(const TZOReMemIniFile& AIni) {
    TGeralConf::LerIni(AIni);
    SetIdCSC(AIni.ReadString(kSecao, QStringLiteral("IdCSC"), FIdCSC));
    // The default is empty, not FCSC, because what is read goes through DecifrarDoIni and the
    // current CSC is plain text. A missing or empty key therefore keeps the CSC already held.
    const QString csc = AIni.ReadString(kSecao, QStringLiteral("CSC"), QString());
    if (!csc.isEmpty() && fpConfiguracoes) SetCSC(QString::fromUtf8(fpConfiguracoes->DecifrarDoIni(csc)));
    SetModeloDF(EnumDoIni(AIni, QStringLiteral("ModeloDF"), FModeloDF, 1));
    FVersaoDF = EnumDoIni(AIni, QStringLiteral("VersaoDF"), FVersaoDF, 3);
    FAtualizarXMLCancelado = AIni.ReadBool(kSecao, QStringLiteral("AtualizarXMLCancelado"), FAtualizarXMLCancelado);
    FVersaoQRCode = EnumDoIni(AIni, QStringLiteral("VersaoQRCode"), FVersaoQRCode, 3);
    FCamposFatObrigatorios = AIni.ReadBool(kSecao, QStringLiteral("CamposFatObrigatorios"), FCamposFatObrigatorios);
    FForcar938 = EnumDoIni(AIni, QStringLiteral("TagNT2018005"), FForcar938, 3);
    FForcar906 = EnumDoIni(AIni, QStringLiteral("ForcarGerarTagRejeicao906"), FForcar906, 3);
}

// ---- TArquivosConfNFe --------------------------------------------------------------------------

void TArquivosConfNFe::Assign(const TArquivosConf& De) {
    TArquivosConf::Assign(De);
    const auto* n = dynamic_cast<const TArquivosConfNFe*>(&De);
    // As in the general group, a plain base source copies the base part only.
    if (!n) return;
    FEmissaoPathNFe = n->FEmissaoPathNFe;
    FSalvarEvento = n->FSalvarEvento;
    FSalvarApenasNFeProcessadas = n->FSalvarApenasNFeProcessadas;
    FNormatizarMunicipios = n->FNormatizarMunicipios;
    FPathNFe = n->FPathNFe;
    FPathInu = n->FPathInu;
    FPathEvento = n->FPathEvento;
    FPathArquivoMunicipios = n->FPathArquivoMunicipios;
}

void TArquivosConfNFe::GravarIni(TZOReMemIniFile& AIni) const {
    TArquivosConf::GravarIni(AIni);
    AIni.WriteBool(kSecao, QStringLiteral("SalvarEvento"), FSalvarEvento);
    AIni.WriteBool(kSecao, QStringLiteral("SalvarApenasNFeProcessadas"), FSalvarApenasNFeProcessadas);
    AIni.WriteBool(kSecao, QStringLiteral("EmissaoPathNFe"), FEmissaoPathNFe);
    AIni.WriteBool(kSecao, QStringLiteral("NormatizarMunicipios"), FNormatizarMunicipios);
    AIni.WriteString(kSecao, QStringLiteral("PathNFe"), FPathNFe);
    AIni.WriteString(kSecao, QStringLiteral("PathInu"), FPathInu);
    AIni.WriteString(kSecao, QStringLiteral("PathEvento"), FPathEvento);
    AIni.WriteString(kSecao, QStringLiteral("PathArquivoMunicipios"), FPathArquivoMunicipios);
}

void TArquivosConfNFe::LerIni(const TZOReMemIniFile& AIni) {
    TArquivosConf::LerIni(AIni);
    FSalvarEvento = AIni.ReadBool(kSecao, QStringLiteral("SalvarEvento"), FSalvarEvento);
    FSalvarApenasNFeProcessadas =
        AIni.ReadBool(kSecao, QStringLiteral("SalvarApenasNFeProcessadas"), FSalvarApenasNFeProcessadas);
    FEmissaoPathNFe = AIni.ReadBool(kSecao, QStringLiteral("EmissaoPathNFe"), FEmissaoPathNFe);
    FNormatizarMunicipios = AIni.ReadBool(kSecao, QStringLiteral("NormatizarMunicipios"), FNormatizarMunicipios);
    FPathNFe = AIni.ReadString(kSecao, QStringLiteral("PathNFe"), FPathNFe);
    FPathInu = AIni.ReadString(kSecao, QStringLiteral("PathInu"), FPathInu);
    FPathEvento = AIni.ReadString(kSecao, QStringLiteral("PathEvento"), FPathEvento);
    FPathArquivoMunicipios = AIni.ReadString(kSecao, QStringLiteral("PathArquivoMunicipios"), FPathArquivoMunicipios);
}

// Model 0 means "whatever the component issues" and asks the owner for the name, falling back to
// "NFe" without an owner. A model other than 0, 55 and 65 gives an empty text.
QString TArquivosConfNFe::TextoModelo(int Modelo) const {
    if (Modelo == 55) return QStringLiteral("NFe");
    if (Modelo == 65) return QStringLiteral("NFCe");
    if (Modelo != 0) return QString();
    TZOReDFe* dono = fpConfiguracoes ? fpConfiguracoes->Owner() : nullptr;
    return dono ? dono->GetNomeModeloDFe() : QStringLiteral("NFe");
}

QString TArquivosConfNFe::GetPathNFe(const QDateTime& Data, const QString& CNPJ, const QString& IE, int Modelo) {
    const QString modelo = TextoModelo(Modelo);
    // The model text is passed twice, as the folder literal and as the model argument.
    return GetPath(FPathNFe, modelo, CNPJ, IE, Data, modelo);
}

QString TArquivosConfNFe::GetPathInu(const QString& CNPJ, const QString& IE, int AModelo) {
    // Voidings carry no date of their own here; the null one stands for now.
    return GetPath(FPathInu, QStringLiteral("Inu"), CNPJ, IE, QDateTime(), TextoModelo(AModelo));
}

QString TArquivosConfNFe::GetPathEvento(TZOReTipoEvento tipoEvento, const QString& CNPJ, const QString& IE,
                                        const QDateTime& Data) {
    QString dir = GetPath(FPathEvento, QStringLiteral("Evento"), CNPJ, IE, Data);
    // With literals on, events are split further by type. GetPath knows nothing of this last
    // level, so it is created here.
    if (AdicionarLiteral()) {
        if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
        dir += TipoEventoToLiteral(tipoEvento);
        QDir().mkpath(dir);
    }
    return dir;
}

// ---- TConfiguracoesNFe -------------------------------------------------------------------------

TConfiguracoesNFe::TConfiguracoesNFe(TZOReComponent* AOwner) : TConfiguracoes(AOwner) {
    // The section name must match kSecao, under which the two NF-e groups read and write their
    // keys.
    SetSessaoIni(kSecao);
    WebServices().SetResourceName(QStringLiteral("ZOReNFeServicos"));
    Arquivos().SetPathSchemas(Paths::InProgramFolder(QStringLiteral("Schemas/NFe")));
}

// These two factories decide the real types behind Geral() and Arquivos(), whose casts rely on
// them.
std::unique_ptr<TGeralConf> TConfiguracoesNFe::CreateGeralConf() { return std::make_unique<TGeralConfNFe>(this); }
std::unique_ptr<TArquivosConf> TConfiguracoesNFe::CreateArquivosConf() {
    return std::make_unique<TArquivosConfNFe>(this);
}

}  // namespace zunfo
