#include "fiscal/sat/untConstSAT.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Exceptions.h"
#include "core/uAplicacao.h"
#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uPaths.h"
#include "core/uSegredos.h"
#include "fiscal/base/uDFeWinCrypt.h"
#include "fiscal/cfe/uZOReIntegrador.h"
#include "fiscal/cfe/uZOReSAT.h"
#include "fiscal/cfe/uZOReSATClass.h"
#include "platform/uCertificateStore.h"

#include <QDir>
#include <QFileInfo>

namespace zunfo::ConstSAT {
namespace {

constexpr const char* kMarcador = "ZSAT1:";

const char* const kChavesSecretas[] = {"EDSATCODATIVACAO", "EDSATREDECODIGO", "EDSATREDESENHA", "EDSATREDEPROXYSENHA"};

QString comBarra(const QString& pasta) { return pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/'); }

QString lerTexto(const QString& nome, const QString& arquivo) {
    const QString v = LerStringXML(nome, arquivo);
    if (!IsChaveSecretaSAT(nome)) return v;
    const QString claro = LeSegredoSAT(nome, v);
    if (!v.isEmpty() && !IsSegredoProtegido(v)) {
        // Typed plain (by hand or by an older version): kept enciphered from now on.
        try {
            TConfiguracaoFormulario(QStringLiteral("CONFIGURACAO")).GravaString(nome, ProtegeSegredoSAT(nome, v));
        } catch (const Exception&) {
            // A file that cannot be written keeps the plain value; it still serves.
        }
    }
    // Known to the logs' filter, so a message that happens to quote it shows the mask.
    TSegredos::Registra(claro);
    return claro;
}

}  // namespace

TValoresSAT& ValoresSAT() {
    static TValoresSAT valores;
    return valores;
}

void IniciarConstSAT() {
    TValoresSAT& v = ValoresSAT();
    v.NumeroSerieSAT.clear();
    v.PastaBase = comBarra(Paths::ProgramFolder());
    v.PastaLogSAT = v.PastaBase + QStringLiteral("Log/SAT");
    v.PastaCFeVenda = v.PastaBase + QStringLiteral("CFeVenda");
    v.PastaCFeCanc = v.PastaBase + QStringLiteral("CFeCanc");
    v.PastaCFeLogEnvio = v.PastaBase + QStringLiteral("CFeLogEnvio");
    v.PastaLogZore = v.PastaBase + QStringLiteral("Log/LogZore");
    v.ArquivoConfiguracao = v.PastaBase + QStringLiteral("CONF/CONFIGURACAO.XML");
    if (!QFileInfo::exists(v.ArquivoConfiguracao) && !QFileInfo::exists(TConfigIni::ArquivoConfig())) {
        // A new installation: its settings file starts empty, the message is for a removed one.
        TClientDataSet cds;
        AbreConfiguracaoXMLParaGravar(cds, v.ArquivoConfiguracao);
        cds.SaveToFile(v.ArquivoConfiguracao);
    }
    CarregarConfiguracaoSAT();
    PrepararPastasSAT();
}

void CarregarConfiguracaoSAT() {
    TValoresSAT& v = ValoresSAT();
    if (v.ArquivoConfiguracao.isEmpty()) v.ArquivoConfiguracao = Paths::InProgramFolder(QStringLiteral("CONF/CONFIGURACAO.XML"));
    const QString& a = v.ArquivoConfiguracao;
    if (!QFileInfo::exists(a)) {
        Classe::Dialog::Message::TDialogMessage::ShowMessageDialog(QStringLiteral("Arquivo de configuração não encontrado."));
        Aplicacao::SolicitaTermino();
    }
    const auto texto = [&](const char* nome) { return lerTexto(QString::fromLatin1(nome), a); };
    const auto numero = [&](const char* nome) { return LerIntegerXML(QString::fromLatin1(nome), a); };
    v.EDSWHCNPJ = texto("EDSWHCNPJ");
    v.EDCAMINHODLLSAT = texto("EDCAMINHODLLSAT");
    v.EDSATVERSAOLAYOUT = texto("EDSATVERSAOLAYOUT");
    v.EDSATCODATIVACAO = texto("EDSATCODATIVACAO");
    v.EDASSSWH = texto("EDASSSWH");
    v.RGSATREDETIPOINTER = numero("RGSATREDETIPOINTER");
    v.RGSATREDETIPOLAN = numero("RGSATREDETIPOLAN");
    v.EDSATREDESSID = texto("EDSATREDESSID");
    v.CBSATREDESEG = numero("CBSATREDESEG");
    v.EDSATREDECODIGO = texto("EDSATREDECODIGO");
    v.EDSATREDEIP = texto("EDSATREDEIP");
    v.EDSATREDEMASK = texto("EDSATREDEMASK");
    v.EDSATREDEGW = texto("EDSATREDEGW");
    v.EDSATREDEDNS1 = texto("EDSATREDEDNS1");
    v.EDSATREDEDNS2 = texto("EDSATREDEDNS2");
    v.EDSATREDEUSUARIO = texto("EDSATREDEUSUARIO");
    v.EDSATREDESENHA = texto("EDSATREDESENHA");
    v.CBSATREDEPROXY = numero("CBSATREDEPROXY");
    v.EDSATREDEPROXYIP = texto("EDSATREDEPROXYIP");
    v.EDSATREDEPROXYPORTA = numero("EDSATREDEPROXYPORTA");
    v.EDSATREDEPROXYUSER = texto("EDSATREDEPROXYUSER");
    v.EDSATREDEPROXYSENHA = texto("EDSATREDEPROXYSENHA");
}

bool PrepararPastasSAT() {
    TValoresSAT& v = ValoresSAT();
    QString* pastas[] = {&v.PastaLogSAT, &v.PastaCFeVenda, &v.PastaCFeCanc, &v.PastaCFeLogEnvio, &v.PastaLogZore};
    bool ok = true;
    for (QString* p : pastas) {
        if (p->isEmpty()) continue;
        if (!QDir(*p).exists()) QDir().mkpath(*p);
        if (!QDir(*p).exists()) {
            Classe::Dialog::Message::TDialogMessage::ShowMessageDialog(QStringLiteral("Diretório \"%1\" não encontrado.").arg(QDir::toNativeSeparators(*p)));
            ok = false;
            break;
        }
    }
    for (QString* p : pastas)
        if (!p->isEmpty()) *p = comBarra(*p);
    return ok;
}

void LimparConstSAT() { ValoresSAT() = TValoresSAT(); }

bool IsChaveSecretaSAT(const QString& aNome) {
    for (const char* c : kChavesSecretas)
        if (aNome == QLatin1String(c)) return true;
    return false;
}

bool IsSegredoProtegido(const QString& aArmazenado) { return aArmazenado.startsWith(QLatin1String(kMarcador)); }

QString ProtegeSegredoSAT(const QString& aNome, const QString& aValor) {
    if (aValor.isEmpty()) return QString();
    const QByteArray cifrado =
        platform::CertificateStore::ProtectText(TDFeWinCrypt::PastaStores(), aValor.toUtf8(), aNome.toLatin1());
    if (cifrado.isEmpty()) throw Exception(QStringLiteral("Não foi possível proteger o valor de %1.").arg(aNome));
    return QLatin1String(kMarcador) + QString::fromLatin1(cifrado);
}

QString LeSegredoSAT(const QString& aNome, const QString& aArmazenado) {
    if (!IsSegredoProtegido(aArmazenado)) return aArmazenado;
    const QByteArray corpo = aArmazenado.mid(static_cast<qsizetype>(qstrlen(kMarcador))).toLatin1();
    return QString::fromUtf8(platform::CertificateStore::UnprotectText(TDFeWinCrypt::PastaStores(), corpo, aNome.toLatin1()));
}

void GravaStringSAT(const QString& aNome, const QString& aValor) {
    const QString armazenado = IsChaveSecretaSAT(aNome) ? ProtegeSegredoSAT(aNome, aValor) : aValor;
    TConfiguracaoFormulario(QStringLiteral("CONFIGURACAO")).GravaString(aNome, armazenado);
}

double VersaoLayoutSAT() {
    const QString texto = ValoresSAT().EDSATVERSAOLAYOUT;
    bool ok = false;
    const double versao = QString(texto).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    if (!ok) throw Exception(QStringLiteral("'%1' não é um valor numérico válido (versão do layout do SAT).").arg(texto));
    return versao;
}

void ConfiguraPastasArquivosSAT(TZOReSATConfigArquivos& a) {
    const TValoresSAT& v = ValoresSAT();
    a.SalvarCFe = true;
    a.SalvarCFeCanc = true;
    a.SalvarEnvio = true;
    a.SepararPorCNPJ = false;
    a.SepararPorAno = true;
    a.SetSepararPorMes(true);
    a.SetPastaCFeCancelamento(v.PastaCFeCanc);
    a.SetPastaCFeVenda(v.PastaCFeVenda);
    a.SetPastaEnvio(v.PastaCFeLogEnvio);
    a.PrefixoArqCFe = QStringLiteral("CFe");
    a.PrefixoArqCFeCanc = QStringLiteral("CANC_CFe");
}

TZOReIntegrador& IntegradorSAT() {
    static TZOReIntegrador integrador;
    return integrador;
}

void LigaIntegradorSAT(TZOReSAT& s) {
    TZOReIntegrador& i = IntegradorSAT();
    i.SetPastaInput(TConfigIni::LeString(QStringLiteral("SAT"), QStringLiteral("INTEGRADOR_INPUT"),
                                         TComandoIntegrador::PastaInputPadrao()));
    i.SetPastaOutput(TConfigIni::LeString(QStringLiteral("SAT"), QStringLiteral("INTEGRADOR_OUTPUT"),
                                          TComandoIntegrador::PastaOutputPadrao()));
    s.SetIntegrador(&i);
}

}  // namespace zunfo::ConstSAT
