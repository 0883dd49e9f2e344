/*
 * Fills the company and e-mail controls of the settings from a remote service and the stored mail
 * account, and sends a test message. Baixa checks the document typed on the screen, requests its
 * data, copies the JSON members into the controls and then loads the mail account.
 * AtualizaContaSmtp runs that last step alone, with the same order of doRequestSMTP first and
 * CarregaContaEmail after it. Envia prepares the message on the calling thread and sends it on a
 * new one, which reports through a callback. Those threads stay in one mutex-guarded list until
 * AguardaEnvios joins them.
 */
#include "admin/uFerramentasEmpresa.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uApiFabricante.h"
#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uDmHelpers.h"
#include "core/uFuncoes.h"
#include "core/uHttpRequest.h"
#include "core/uSegredos.h"
#include "fiscal/base/uZOReMailSmtp.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace zunfo::admin {
namespace {

using Classe::Dialog::Message::TDialogMessage;
using Dialog::Sistema::TDialog;

const QString kGeral = QStringLiteral("GERAL");

// The mutex guards the vector, not the sending itself. A finished thread stays in the list until
// AguardaEnvios takes it out, and destroying a std::thread that is still joinable ends the program
// with std::terminate, so AguardaEnvios has to run before the static list is destroyed.
struct Envios {
    std::mutex mutex;
    std::vector<std::thread> threads;
};
Envios& envios() {
    static Envios e;
    return e;
}

}  // namespace

QString TDadosEmpresaServidor::Endereco() {
    return TConfigIni::LeString(kGeral, QStringLiteral("URL_DADOS_CLIENTE"),
                                TdmApiFabricante::HostApi() + QStringLiteral("/api/consulta/dados_cliente.php"))
        .trimmed();
}

QString TDadosEmpresaServidor::CnpjSoftwareHouse() {
    return TConfigIni::LeString(kGeral, QStringLiteral("CNPJ_SOFTWARE_HOUSE"), QString::fromLatin1(CnpjSoftwareHousePadrao)).trimmed();
}

bool TDadosEmpresaServidor::Baixa(TConfiguracaoDados& d) {
    const QString documento = TdmHelpers::LimparString(d.Valor(QStringLiteral("CNPJ")).toString());
    // The length of the cleaned document picks the check: 14 characters go to ValidaCNPJ and 11 to
    // ValidaCPF, while an empty one gets the CNPJ message.
    if (documento.isEmpty() || (documento.size() == 14 && !ValidaCNPJ(documento))) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Informe um CNPJ válido do Cliente !"));
        return false;
    }
    if (documento.size() == 11 && !ValidaCPF(documento)) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Informe um CPF válido do Cliente !"));
        return false;
    }
    if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"),
                                      QStringLiteral("Deseja baixar as informações desse Cliente do Servidor ?")) != 6)
        return false;
    try {
        TDialogMessage::ShowWaitMessage(QStringLiteral("Consultando ..."));
        THttpRequest pedido;
        pedido.Url(Endereco())
            .AddParam(QStringLiteral("cnpj"), documento)
            .ConnectTimeout(5000)
            .ReadTimeout(15000)
            .Accept("text/html, */*")
            .UserAgent("Mozilla/3.0 (compatible; IndyLibrary)");
        TdmApiFabricante::PreparaRequisicao(pedido);
        const THttpResponse r = pedido.Get();
        // A body of 10 bytes or fewer counts as "nothing found" even with status 200, so a reply
        // of "{}" ends in this warning and not in the missing-field error below.
        if (r.StatusCode != 200 || r.Content.size() <= 10) {
            TDialogMessage::CloseWaitMessage();
            TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Não foram encontradas informações para esse CNPJ ") + documento +
                                                           QStringLiteral(" !"));
            return false;
        }
        QJsonParseError erro{};
        const QJsonDocument doc = QJsonDocument::fromJson(r.Content, &erro);
        if (erro.error != QJsonParseError::NoError || !doc.isObject())
            throw Exception(QStringLiteral("A resposta do servidor não é um objeto JSON válido: ") + erro.errorString());
        const QJsonObject o = doc.object();
        // Accepts only JSON strings: "120" passes as a number of the address, but a bare 120, null
        // or an absent member throws. The exception reaches the catch below, which closes the wait
        // message before showing the text.
        const auto membro = [&](const char* nome) {
            const QJsonValue v = o.value(QString::fromLatin1(nome));
            if (!v.isString()) throw Exception(QStringLiteral("O campo \"%1\" não veio na resposta do servidor.").arg(QString::fromLatin1(nome)));
            return v.toString();
        };
        const QString nome = membro("nome");
        d.SetValor(QStringLiteral("RAZAO_SOCIAL"), nome);
        d.SetValor(QStringLiteral("NOME_FANTASIA"), nome);
        d.SetValor(QStringLiteral("IE"), membro("ie"));
        d.SetValor(QStringLiteral("edCEP"), membro("cep"));
        d.SetValor(QStringLiteral("edNUMERO"), membro("numero"));
        d.SetValor(QStringLiteral("edBAIRRO"), membro("bairro"));
        // Has to come before CarregaContaEmail, which reads back the account this request stored.
        TdmApiFabricante::doRequestSMTP();
        CarregaContaEmail(d);
        // The signature is demanded only in this branch, so a reply without "assinatura" is still
        // accepted when rgEmiteCupom is not 0 or the company's EMPRESA entry is already filled.
        if (d.Valor(QStringLiteral("rgEmiteCupom")).toInt() == 0 &&
            TConfigIni::LeStringEmpresa(QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA"), QString()).isEmpty()) {
            d.SetValor(QStringLiteral("edAssSWH"), membro("assinatura"));
            d.SetValor(QStringLiteral("edSWHCNPJ"), CnpjSoftwareHouse());
            d.SetValor(QStringLiteral("edtNomeRemetente"), nome);
        }
        TDialogMessage::CloseWaitMessage();
        TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Informações baixadas com sucesso !"));
        return true;
    } catch (const EHttpError& e) {
        TDialogMessage::CloseWaitMessage();
        TDialog::Danger(QStringLiteral("ERRO"), e.TextoUsuario());
    } catch (const Exception& e) {
        TDialogMessage::CloseWaitMessage();
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    return false;
}

// Copies the stored account into the controls without asking the server. The port and the
// authentication mode become integers, and text that is not a number gives 0; a port of 0 is what
// Envia later refuses as not informed.
void CarregaContaEmail(TConfiguracaoDados& d) {
    const QString arquivo = TConfiguracaoDados::ArquivoCFG();
    TConfiguracaoFormulario cfg(QStringLiteral("CONFIGURACAO"));
    d.SetValor(QStringLiteral("rgAutenticacao"), cfg.LerString(QStringLiteral("AUTENTICACAO"), QStringLiteral("0")).trimmed().toInt());
    d.SetValor(QStringLiteral("edtSMTP"), cfg.LerString(QStringLiteral("SERVIDOR_SMTP"), QString()));
    d.SetValor(QStringLiteral("edtUsuario"), cfg.LerString(QStringLiteral("USUARIO_SMTP"), QString()));
    QString senha = cfg.LerString(QStringLiteral("SENHA_SMTP"), QString());
    // The stored password may be encrypted or plain. Only one that IsCifrado recognises is
    // decrypted; a plain one goes to the control unchanged.
    if (TSegredos::IsCifrado(senha)) senha = TSegredos::Decifra(senha);
    d.SetValor(QStringLiteral("edtSenha"), senha);
    d.SetValor(QStringLiteral("edtPorta"), cfg.LerString(QStringLiteral("PORTA_SMTP"), QString()).trimmed().toInt());
    (void)arquivo;
}

bool AtualizaContaSmtp(TConfiguracaoDados& d) {
    try {
        TDialogMessage::ShowWaitMessage(QStringLiteral("Enviando consulta ..."));
        TdmApiFabricante::doRequestSMTP();
        CarregaContaEmail(d);
        TDialogMessage::CloseWaitMessage();
        TDialog::Success(QStringLiteral("ATUALIZADO COM SUCESSO"), QStringLiteral("Configurações SMTP atualizadas !"));
        return true;
    } catch (const Exception& e) {
        // The wait message is closed on the failure path too, before the error dialog opens.
        TDialogMessage::CloseWaitMessage();
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return false;
    }
}

QString TextoStatusEnvio(int status) {
    switch (status) {
    case pmsStartProcess: return QStringLiteral("Iniciando processo de envio ...");
    case pmsConfigHeaders: return QStringLiteral("Configurando o cabeçalho do e-mail ...");
    case pmsLoginSMTP: return QStringLiteral("Logando no servidor de e-mail ...");
    case pmsStartSends: return QStringLiteral("Iniciando os envios ...");
    case pmsSendTo: return QStringLiteral("Processando lista de destinatários ...");
    case pmsSendData: return QStringLiteral("Enviando dados ...");
    case pmsLogoutSMTP: return QStringLiteral("Fazendo Logout no servidor de e-mail ...");
    case pmsDone: return QStringLiteral("Enviado com sucesso!");
    // Covers the statuses without a text of their own, among them pmsError, whose reason travels
    // in the callback's second argument.
    default: return {};
    }
}

// True means only that the message was handed to its thread; whether it was sent is known from the
// callback, which ends with pmsDone or pmsError. The callback runs on the sending thread and is
// called without a test for emptiness, so it must hold a function, and whatever it refers to must
// live until that thread ends.
bool TEmailTeste::Envia(const TConfiguracaoDados& d, TProgresso progresso) {
    const struct {
        const char* controle;
        const char* texto;
    } checks[] = {
        {"edtSMTP", "Informe o endereço do servidor SMTP !"},
        {"edtUsuario", "Informe o usuário da conta de e-mail !"},
        {"edtSenha", "Informe a senha da conta de e-mail !"},
        {"edtPorta", "Informe a porta do servidor SMTP !"},
        {"edtNomeRemetente", "Informe o nome do Estabelecimento !"},
        {"edtEmailRemetente", "Informe o e-mail do Estabelecimento !"},
        {"edtAssunto", "Informe o assunto do e-mail !"},
        {"edtEmailTeste", "Informe o e-mail de teste !"},
    };
    // The order of the table decides which message appears, since the first empty field stops the
    // loop.
    for (const auto& c : checks) {
        const QVariant v = d.Valor(QString::fromLatin1(c.controle));
        // The port is tested as a number, so 0 or text such as "abc" counts as empty. The other
        // fields are trimmed first, so blanks alone do not pass.
        const bool vazio = QLatin1String(c.controle) == QLatin1String("edtPorta") ? v.toInt() == 0 : v.toString().trimmed().isEmpty();
        if (vazio) {
            TDialog::Danger(QStringLiteral("ERRO"), QString::fromUtf8(c.texto));
            return false;
        }
    }
    // Shared with the thread's lambda, which keeps the mail object alive after this method
    // returns.
    auto mail = std::make_shared<TZOReMailSmtp>();
    try {
        // Preparing the message here, before the thread exists, lets its errors appear in a dialog
        // and return false; later errors can only go through the callback.
        doConfiguraEmail(*mail);
        mail->AddReplyTo(d.Valor(QStringLiteral("edtEmailRemetente")).toString());
        mail->AddAddress(d.Valor(QStringLiteral("edtEmailTeste")).toString());
        mail->SetSubject(d.Valor(QStringLiteral("edtAssunto")).toString());
        mail->SetBody({QString::fromLatin1(Corpo)});
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return false;
    }
    std::lock_guard lock(envios().mutex);
    envios().threads.emplace_back([mail, progresso] {
        // These six statuses are all reported before Send is called, so a failure at any point
        // inside Send, login included, arrives after pmsSendData.
        for (int s : {pmsStartProcess, pmsConfigHeaders, pmsLoginSMTP, pmsStartSends, pmsSendTo, pmsSendData}) progresso(s, {});
        try {
            mail->Send();
        } catch (const Exception& e) {
            progresso(pmsError, e.message());
            return;
        }
        progresso(pmsLogoutSMTP, {});
        progresso(pmsDone, {});
    });
    return true;
}

// Must not be called from the progress callback, because a thread that joins itself gets a
// std::system_error.
void TEmailTeste::AguardaEnvios() {
    std::vector<std::thread> t;
    {
        std::lock_guard lock(envios().mutex);
        // Takes the whole list under the lock and joins outside it, so Envia can still add a
        // message during the wait. A thread added after the swap is left for the next call.
        t.swap(envios().threads);
    }
    for (std::thread& x : t)
        if (x.joinable()) x.join();
}

}  // namespace zunfo::admin
