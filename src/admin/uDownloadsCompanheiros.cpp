#include "admin/uDownloadsCompanheiros.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uConsultaCNPJ.h"
#include "core/uAssinaturaPrograma.h"
#include "core/uConfigIni.h"
#include "core/uDescompactaZip.h"
#include "core/uDmConexao.h"
#include "core/uDownload.h"
#include "core/uPaths.h"
#include "core/uProgramasCompanheiros.h"
#include "core/uTrocaPrograma.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zunfo::admin {
namespace {

using Classe::Dialog::Message::TDialogMessage;
using Dialog::Sistema::TDialog;
using platform::TJanelaPrograma;

const char* kSucesso = "MENSAGEM DO SISTEMA";
const char* kBaixado = "Download finalizado com sucesso !\r\nClique no botão \"INICIAR MONITOR\".";

const TDadosCompanheiro kCompanheiros[] = {
    {TCompanheiro::Sorbit, "Sorbit.exe", "Deseja baixar o Monitor de NFC-e ?",
     "Download finalizado com sucesso !\r\nClique em \"Iniciar Monitor\".", "O Monitor de NFC-e foi iniciado !", nullptr, false,
     TJanelaPrograma::Minimizada},
    {TCompanheiro::Pontrel, "Pontrel.exe", "Deseja baixar o Monitor de Integração Online ?", kBaixado,
     "O Monitor Online foi iniciado !", nullptr, true, TJanelaPrograma::Minimizada},
    {TCompanheiro::Tuglan, "Tuglan.exe", "Deseja baixar o Monitor de MicroTerminal ?", kBaixado, "O Monitor foi iniciado !",
     nullptr, true, TJanelaPrograma::Minimizada},
    {TCompanheiro::Torvask, "Torvask.exe", "Deseja baixar o Monitor de Catraca ?", kBaixado, "O Monitor de Catraca foi iniciado !",
     "Houve um erro ao baixar o Monitor de Catraca !\r\n\r\nTente novamente por favor.", false, TJanelaPrograma::Minimizada},
    {TCompanheiro::Varnek, "Varnek.exe", "Deseja baixar o Monitor de Integração para DELIVERY ?", "Download finalizado com sucesso !",
     "O Varnek foi iniciado !", "Houve um erro ao baixar o Monitor de Delivery !\r\n\r\nTente novamente por favor.", false,
     TJanelaPrograma::Minimizada},
    {TCompanheiro::Kelpra, "Kelpra.exe", "Deseja baixar o Monitor Android ?", "Download finalizado com sucesso !",
     "O Monitor Android foi iniciado !", nullptr, false, TJanelaPrograma::Normal},
};

struct TDadosWeb {
    const char* pergunta;
    const char* pacote;
    const char* pastaPresenca;  // under a web root: "" the root itself
    const char* mantido;        // kept file, relative to the web root
    const char* instalador;
    const char* atualizando;
    const char* atualizado;
    const char* perguntaInstalador;
};
const TDadosWeb& dadosWeb(TAplicativoWeb a) {
    static const TDadosWeb d[] = {
        {"Deseja baixar o Módulo de COMANDA Mobile ?", "comanda.zip", "", "comanda/conexao.php", "Drubel", "Atualizando Comanda em ",
         "Comanda atualizada com sucesso !", "Deseja executar o instalador da COMANDA Mobile ?"},
        {"Deseja baixar o Módulo para CARDÁPIO DIGITAL ?", "cardapio.zip", "comanda", "cardapio/conexao.php", "Mevrin",
         "Atualizando Cardápio em ", "Cardápio atualizado com sucesso !", "Deseja executar o instalador do CARDÁPIO DIGITAL ?"},
        {"Deseja baixar o Módulo de Monitor de Preparo ?", "fenwor.zip", "", "fenwor/api/classes/Class.Conexao.php", "Fenwor",
         "Atualizando Monitor de Preparo em ", "Monitor atualizado com sucesso !", "Deseja executar o instalador do Monitor de Preparo ?"},
    };
    return d[int(a)];
}

QString u(const char* s) { return QString::fromUtf8(s); }

bool temInternet() { return TdmConsultaCNPJ::IsComInternet(); }

bool semInternet() {
    if (temInternet()) return false;
    TDialog::Danger(QStringLiteral("ERRO"), TDownloadsCompanheiros::TextoSemInternet());
    return true;
}

bool confirma(const char* pergunta) {
    return TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"), u(pergunta)) == Dialog::Sistema::mrYes;
}

void sucesso(const QString& texto) { TDialog::Success(u(kSucesso), texto); }

// An action's error: the wait window closed, its message in "ERRO".
template <class F>
void acao(F&& f) {
    try {
        f();
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        TDialogMessage::CloseWaitMessage();
        TDialog::Danger(QStringLiteral("ERRO"), QString::fromUtf8(e.what()));
    }
}

void apaga(const QString& arquivo) {
    QFile::remove(arquivo);
    QFile::remove(TAssinaturaPrograma::ArquivoAssinatura(arquivo));
}

QString programaExistente(const TDadosCompanheiro& d) {
    const QString p = TTrocaPrograma::Programa(u(d.programa));
    return QFileInfo(p).isFile() ? p : QString();
}

// Ends the running copies and starts the program; its success text, or an error.
void reinicia(const TDadosCompanheiro& d, const QString& texto) {
    const QString programa = programaExistente(d);
    if (programa.isEmpty()) return;
    TProgramasCompanheiros::KillTask(u(d.programa));
    QString erro;
    if (!platform::ExecutaPrograma().Executa(programa, d.janela, &erro))
        throw Exception(QStringLiteral("Não foi possível iniciar ") + QFileInfo(programa).fileName() + QStringLiteral(": ") + erro);
    sucesso(texto);
}

// The downloaded copy in place; a refused or failed swap is an error (the old program stays).
void poeNoLugar(const TDadosCompanheiro& d) {
    QString motivo;
    switch (TTrocaPrograma::PoeNoLugar(u(d.programa), &motivo)) {
    case TTrocaPrograma::TResultado::Recusado:
        throw Exception(QStringLiteral("O arquivo baixado de %1 não tem a assinatura do fabricante e foi apagado (%2).")
                            .arg(TTrocaPrograma::NomeLocal(u(d.programa)), motivo));
    case TTrocaPrograma::TResultado::Falhou:
        throw Exception(QStringLiteral("Não foi possível atualizar %1: %2. O programa anterior foi mantido.")
                            .arg(TTrocaPrograma::NomeLocal(u(d.programa)), motivo));
    default: break;
    }
}

void baixaPacote(const char* nome, const QString& pasta, const char* espera) {
    const QString pacote = Paths::InProgramFolder(u(nome));
    apaga(pacote);
    TDownloadsCompanheiros::BaixaVerificado(u(nome), pacote);
    TDialogMessage::ShowWaitMessage(u(espera), [&] { TDownloadsCompanheiros::Extrai(pacote, pasta); });
    TDialogMessage::CloseWaitMessage();
}

void baixaDlls() { baixaPacote("DLLs.zip", Paths::InProgramFolder(QStringLiteral("lib")), "Descompactando DLLs ..."); }

}  // namespace

const TDadosCompanheiro& DadosCompanheiro(TCompanheiro c) { return kCompanheiros[int(c)]; }

TDownloadsCompanheiros::TServicos& TDownloadsCompanheiros::Servicos() {
    static TServicos s;
    return s;
}

QString TDownloadsCompanheiros::TextoSemInternet() {
    return QStringLiteral(
        "Não foi possível acessar nosso Servidor, possíveis motivos:\r\n1 - Esse computador não possui acesso a internet\r\n"
        "2 - Nosso Servidor está temporariamente indisponível");
}

QString TDownloadsCompanheiros::UrlBase() {
    // The connection module's copy; without the module (the tools of a bare screen) the key.
    QString base = zunfo::UrlBase();
    if (base.isEmpty()) base = TConfigIni::LeString(QStringLiteral("GERAL"), QStringLiteral("URL_BASE"), QString());
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
    return base;
}

QString TDownloadsCompanheiros::RaizXampp() {
    return TConfigIni::LeString(QStringLiteral("GERAL"), QStringLiteral("RAIZ_WEB_XAMPP"), QStringLiteral("/opt/lampp/htdocs"));
}

QString TDownloadsCompanheiros::RaizMobile() {
    return TConfigIni::LeString(QStringLiteral("GERAL"), QStringLiteral("RAIZ_WEB_MOBILE"),
                                Paths::InProgramFolder(QStringLiteral("Mobile/apache/htdocs")));
}

bool TDownloadsCompanheiros::BaixaVerificado(const QString& nomeServidor, const QString& arquivo, bool exigeCompleto) {
    const auto baixa = [](const QString& url, const QString& destino) {
        const auto& f = Servicos().Baixa;
        if (f) return f(url, destino);
        TdmDownload d;
        return d.DoBaixarArquivo(url, destino, true);
    };
    const QString base = UrlBase();
    const bool completo = baixa(base + nomeServidor, arquivo);
    if (exigeCompleto && !completo) {
        apaga(arquivo);
        return false;
    }
    baixa(base + nomeServidor + QStringLiteral(".sig"), TAssinaturaPrograma::ArquivoAssinatura(arquivo));
    QString motivo;
    if (!TTrocaPrograma::Verifica(arquivo, &motivo))
        throw Exception(QStringLiteral("O arquivo \"%1\" baixado não tem a assinatura do fabricante e foi apagado (%2).").arg(nomeServidor, motivo));
    return true;
}

void TDownloadsCompanheiros::Extrai(const QString& pacote, const QString& pasta, const QStringList& preserva) {
    try {
        const QString raiz = QDir(pasta).absolutePath();
        TDescompactaZip::Extrai(pacote, raiz, raiz + QStringLiteral("/.zunfo-extraindo"), preserva);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Erro: \r\n") + e.message());
    }
}

// ---- the monitors ----

void TDownloadsCompanheiros::BaixaMonitor(TCompanheiro c) {
    const TDadosCompanheiro& d = DadosCompanheiro(c);
    if (semInternet() || !confirma(d.perguntaBaixar)) return;
    acao([&] {
        const QString temp = TTrocaPrograma::Temporario(u(d.programa));
        apaga(temp);
        if (!BaixaVerificado(TTrocaPrograma::NomeLocal(u(d.programa)), temp, d.erroTamanho != nullptr)) {
            TDialog::Danger(QStringLiteral("ERRO"), u(d.erroTamanho));
            return;
        }
        if (d.dlls) baixaDlls();
        sucesso(u(d.textoBaixado));
    });
}

void TDownloadsCompanheiros::IniciaMonitor(TCompanheiro c) {
    const TDadosCompanheiro& d = DadosCompanheiro(c);
    acao([&] {
        poeNoLugar(d);
        reinicia(d, u(d.textoIniciado));
    });
}

void TDownloadsCompanheiros::doRenomeiaVarnek() { poeNoLugar(DadosCompanheiro(TCompanheiro::Varnek)); }

void TDownloadsCompanheiros::BaixaMonitorDelivery() {
    const TDadosCompanheiro& d = DadosCompanheiro(TCompanheiro::Varnek);
    if (semInternet() || !confirma(d.perguntaBaixar)) return;
    acao([&] {
        // The running monitor is ended only once its new copy verified (reinicia).
        const QString temp = TTrocaPrograma::Temporario(u(d.programa));
        apaga(temp);
        if (!BaixaVerificado(TTrocaPrograma::NomeLocal(u(d.programa)), temp, true)) {
            TDialog::Danger(QStringLiteral("ERRO"), u(d.erroTamanho));
            return;
        }
        baixaPacote("toque.zip", Paths::InProgramFolder(QStringLiteral("toque")), "Descompactando Toque de aviso ...");
        if (programaExistente(d).isEmpty()) baixaDlls();  // only at the first installation
        sucesso(u(d.textoBaixado));
        doRenomeiaVarnek();
        reinicia(d, u(d.textoIniciado));
    });
}

void TDownloadsCompanheiros::BaixaMonitorAndroid() {
    const TDadosCompanheiro& d = DadosCompanheiro(TCompanheiro::Kelpra);
    if (semInternet() || !confirma(d.perguntaBaixar)) return;
    acao([&] {
        const QString temp = TTrocaPrograma::Temporario(u(d.programa));
        apaga(temp);
        BaixaVerificado(TTrocaPrograma::NomeLocal(u(d.programa)), temp);
        sucesso(u(d.textoBaixado));
        poeNoLugar(d);
        reinicia(d, u(d.textoIniciado));
    });
}

int TDownloadsCompanheiros::ControlaMonitor(int tagAtual) {
    const bool ativa = tagAtual != 1;
    TConfigIni::GravaBoolean(QStringLiteral("INTEGRACAO_DELIVERY"), QStringLiteral("STATUS_MONITOR"), ativa);
    acao([] {
        const TDadosCompanheiro& d = DadosCompanheiro(TCompanheiro::Varnek);
        doRenomeiaVarnek();
        reinicia(d, u(d.textoIniciado));
    });
    return ativa ? 1 : 0;
}

void TDownloadsCompanheiros::AbreMonitorDelivery() {
    acao([] { reinicia(DadosCompanheiro(TCompanheiro::Varnek), QStringLiteral("O Varnek foi iniciado  !")); });
}

void TDownloadsCompanheiros::FechaMonitorDelivery() {
    if (!confirma("Deseja FORÇAR o fechamento do Monitor de Delivery ?")) return;
    TProgramasCompanheiros::KillTask(u(DadosCompanheiro(TCompanheiro::Varnek).programa));
}

// ---- web applications, schemas, roll-back ----

void TDownloadsCompanheiros::BaixaAplicativoWeb(TAplicativoWeb a) {
    const TDadosWeb& d = dadosWeb(a);
    if (semInternet() || !confirma(d.pergunta)) return;
    acao([&] {
        const QString xampp = RaizXampp(), mobile = RaizMobile();
        const auto presente = [&](const QString& raiz) { return QFileInfo(raiz + QLatin1Char('/') + u(d.pastaPresenca)).isDir(); };
        if (presente(xampp) || presente(mobile)) {
            // The program folder's web server wins when both are there.
            const QString raiz = QFileInfo(mobile).isDir() ? mobile : xampp;
            const QString pacote = Paths::InProgramFolder(u(d.pacote));
            apaga(pacote);
            BaixaVerificado(u(d.pacote), pacote);
            // The installation's own connection file keeps its bytes.
            TDialogMessage::ShowWaitMessage(u(d.atualizando) + raiz + QStringLiteral(" ..."),
                                            [&] { Extrai(pacote, raiz, {u(d.mantido)}); });
            TDialogMessage::CloseWaitMessage();
            sucesso(u(d.atualizado));
            return;
        }
        const QString instalador = Paths::InProgramFolder(u(d.instalador));
        const QString temp = Paths::InProgramFolder(u(d.instalador) + QStringLiteral("_temp"));
        apaga(temp);
        BaixaVerificado(u(d.instalador), temp);
        if (!QFileInfo::exists(instalador)) {
            QFile::rename(temp, instalador);
            QFile::rename(TAssinaturaPrograma::ArquivoAssinatura(temp), TAssinaturaPrograma::ArquivoAssinatura(instalador));
        }
        TDialogMessage::CloseWaitMessage();
        sucesso(QStringLiteral("Download finalizado com sucesso !"));
        if (!QFileInfo::exists(instalador) || !confirma(d.perguntaInstalador)) return;
        QString motivo;
        if (!TTrocaPrograma::Verifica(instalador, &motivo))
            throw Exception(QStringLiteral("O instalador \"%1\" não tem a assinatura do fabricante e foi apagado (%2).").arg(u(d.instalador), motivo));
        QFile::setPermissions(instalador, QFile::permissions(instalador) | QFileDevice::ExeOwner);
        QString erro;
        if (!platform::ExecutaPrograma().ExecutaElevado(instalador, Paths::ProgramFolder(), &erro))
            throw Exception(QStringLiteral("Não foi possível executar o instalador: ") + erro);
    });
}

void TDownloadsCompanheiros::BaixaSchemas() {
    if (!temInternet()) {
        TDialog::Danger(QStringLiteral("ERRO"),
                        QStringLiteral("Erro na conexão com o Servidor, possíveis motivos:\r\n1 - Esse computador não possui acesso a "
                                       "internet\r\n2 - Nosso Servidor está temporariamente indisponível"));
        return;
    }
    if (!confirma("Deseja baixar os Schemas do Servidor ?")) return;
    acao([] {
        baixaPacote("Schemas.zip", Paths::InProgramFolder(QStringLiteral("Schemas/NFe")), "Descompactando Schemas ...");
        sucesso(QStringLiteral("Download finalizado com sucesso !"));
    });
}

bool TDownloadsCompanheiros::VoltaVersaoAnterior() {
    const QString programa = Servicos().Executavel ? Servicos().Executavel() : QCoreApplication::applicationFilePath();
    const QFileInfo info(programa);
    QString backup;
    const QString procurado = info.fileName() + QStringLiteral("_bkp");
    for (const QFileInfo& f : QDir(info.absolutePath()).entryInfoList(QDir::Files))
        if (f.fileName().compare(procurado, Qt::CaseInsensitive) == 0) backup = f.absoluteFilePath();
    if (backup.isEmpty()) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Executável de BKP não encontrado, não será possível executar essa operação."));
        return false;
    }
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"),
                                QStringLiteral("Deseja voltar para Versão anterior ?\r\nSomente o suporte técnico pode sugerir essa ação.")) !=
        Dialog::Sistema::mrYes)
        return false;
    try {
        const QString bug = programa + QStringLiteral("_Bug");
        QFile::remove(bug);
        if (!TTrocaPrograma::Renomeia(programa, bug)) throw Exception(QStringLiteral("não foi possível renomear ") + info.fileName());
        if (!TTrocaPrograma::Renomeia(backup, programa)) {
            TTrocaPrograma::Renomeia(bug, programa);
            throw Exception(QStringLiteral("não foi possível colocar a versão anterior no lugar"));
        }
        QFile::setPermissions(programa, QFile::permissions(programa) | QFileDevice::ExeOwner);
        TConfigIni::GravaBoolean(QStringLiteral("GERAL"), QStringLiteral("DESLIGOU_NORMAL"), true);
        TDialog::Success(QStringLiteral("PROCESSADO COM SUCESSO !"), QStringLiteral("Será necessário Fechar e Abrir novamente o Sistema."));
        if (Servicos().Reinicia) Servicos().Reinicia();
        else TProgramasCompanheiros::doReiniciaAplicacao();
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Erro: \r\n") + e.message());
        return false;
    }
    return true;
}

}  // namespace zunfo::admin
