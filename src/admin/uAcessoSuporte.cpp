#include "admin/uAcessoSuporte.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uApiFabricante.h"
#include "core/uAssinaturaPrograma.h"
#include "core/uConfigIni.h"
#include "core/uDownload.h"
#include "core/uHttpRequest.h"
#include "core/uPaths.h"
#include "core/uProgramasCompanheiros.h"
#include "platform/uExecutaPrograma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zunfo::admin {

using Dialog::Sistema::TDialog;

namespace {

// The maker's download area, as the update server's other downloads.
const char* const kUrlPadrao = "https://atualizacao.korvel.example/suporte/";

QString caminho(const QString& nome) { return TAcessoSuporte::PastaExtras() + QLatin1Char('/') + nome; }

// Ends this user's running copies, then starts the executable from "Extras".
void inicia(const QString& executavel, platform::TJanelaPrograma janela) {
    TProgramasCompanheiros::KillTask(QFileInfo(executavel).fileName());
    QFile::setPermissions(executavel, QFile::permissions(executavel) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    QString erro;
    if (!platform::ExecutaPrograma().Executa(executavel, janela, &erro))
        throw Exception(QStringLiteral("Não foi possível iniciar \"%1\": %2").arg(QFileInfo(executavel).fileName(), erro));
}

bool baixa(const QString& url, const QString& destino) {
    TdmDownload d;
    return d.DoBaixarArquivo(url, destino, true);
}

}  // namespace

TAcessoSuporte::TProduto TAcessoSuporte::ProdutoDoTipo(const QString& aTipo) {
    return aTipo == QLatin1String("TeamViewer") ? TProduto::TeamViewer : TProduto::AnyDesk;
}

QString TAcessoSuporte::Executavel(TProduto p) {
    return p == TProduto::TeamViewer ? QStringLiteral("TeamViewer") : QStringLiteral("AnyDesk");
}

QString TAcessoSuporte::NomeTemporario(TProduto p) { return Executavel(p) + QStringLiteral("_temp"); }

QString TAcessoSuporte::PastaExtras() {
    const QString pasta = Paths::InProgramFolder(QStringLiteral("Extras"));
    QDir().mkpath(pasta);
    return pasta;
}

QString TAcessoSuporte::UrlDownload(TProduto p) {
    QString base = TConfigIni::LeString(QStringLiteral("GERAL"), QStringLiteral("URL_ACESSO_REMOTO"), QString::fromLatin1(kUrlPadrao));
    if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
    return base + QStringLiteral("download/") + Executavel(p);
}

bool TAcessoSuporte::ServidorAcessivel() {
    try {
        THttpRequest pedido(UrlDownload(TProduto::TeamViewer));
        TdmApiFabricante::PreparaRequisicao(pedido).Method("HEAD").ConnectTimeout(5000).Timeout(10000);
        pedido.Send();
        return true;
    } catch (const Exception&) {
        return false;
    }
}

void TAcessoSuporte::Abre(TProduto p) {
    const QString executavel = caminho(Executavel(p));
    if (!QFileInfo::exists(executavel)) {
        doBaixarAplicativo(p == TProduto::TeamViewer ? QStringLiteral("TeamViewer") : QStringLiteral("AnyDesk"));
        return;
    }
    try {
        inicia(executavel, platform::TJanelaPrograma::Normal);
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

void TAcessoSuporte::doBaixarAplicativo(const QString& aTipo) {
    const TProduto p = ProdutoDoTipo(aTipo);
    try {
        if (!ServidorAcessivel()) {
            TDialog::Show(Dialog::Sistema::TTipoMensagem::tmDanger, QStringLiteral("ERRO"), QString::fromUtf8(TextoServidorInacessivel));
            return;
        }
        if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja baixar o Aplicativo para Acesso Remoto ?")) !=
            Dialog::Sistema::mrYes)
            return;
        const QString temporario = caminho(NomeTemporario(p));
        const QString assinatura = TAssinaturaPrograma::ArquivoAssinatura(temporario);
        const auto descarta = [&] {
            QFile::remove(temporario);
            QFile::remove(assinatura);
        };
        if (!baixa(UrlDownload(p), temporario) || !baixa(UrlDownload(p) + QStringLiteral(".sig"), assinatura)) {
            descarta();
            throw Exception(QStringLiteral("O download do aplicativo não foi concluído."));
        }
        // Never run a program whose signature does not verify.
        QString motivo;
        if (!TAssinaturaPrograma::IsAssinaturaValida(temporario, &motivo)) {
            descarta();
            throw Exception(QStringLiteral("A assinatura do aplicativo baixado não confere: ") + motivo);
        }
        QFile::remove(assinatura);
        TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Download finalizado com sucesso !"));
        const QString executavel = caminho(Executavel(p));
        // An executable already there is not replaced; the older one is started.
        if (QFileInfo::exists(temporario)) QFile::rename(temporario, executavel);
        if (QFileInfo::exists(executavel)) inicia(executavel, platform::TJanelaPrograma::Minimizada);
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

}  // namespace zunfo::admin
