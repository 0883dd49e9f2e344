#include "admin/uConfiguracaoIntegracao.h"

#include "admin/uArmazensConfiguracao.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/Helper.Log.h"
#include "core/uConsultaCNPJ.h"
#include "core/uConfigIni.h"
#include "core/uMainDatabase.h"
#include "core/uPaths.h"
#include "core/uPostagemSessao.h"
#include "core/uSegredos.h"
#include "marketplace/tavlio/Integracao.Tavlio.h"
#include "marketplace/uCampainhaIntegracao.h"
#include "marketplace/uCredenciaisPadrao.h"
#include "marketplace/uIntegracaoMenu.h"
#include "marketplace/uIntegracaoRegistro.h"
#include "platform/uPlanilha.h"
#include "platform/uTocadorSom.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace zunfo::admin {
namespace {

using T = TTipoConfiguracao;
using Dialog::Sistema::TDialog;

// Connector sections: read only with Config.ini, written only from the delivery-integration
// page; Gestão Online at every save; TEF last and at every save.
enum class TGrupoChave { Conector, Online, Tef };

TItemConfiguracao item(int pagina, const char* grupo, const char* controle, T tipo, const char* rotulo, const char* secao,
                       const char* chave, QVariant padrao, TGrupoChave g, bool linha) {
    TItemConfiguracao i;
    i.pagina = pagina;
    i.grupo = QString::fromUtf8(grupo);
    i.controle = QString::fromUtf8(controle);
    i.tipo = tipo;
    i.rotulo = QString::fromUtf8(rotulo);
    if (secao) {
        i.secao = QString::fromUtf8(secao);
        i.chave = QString::fromUtf8(chave);
    }
    i.padrao = std::move(padrao);
    i.tag1 = linha;
    i.etapaGravacao = 14;
    i.etapaChave = g == TGrupoChave::Tef ? TEtapaChave::Final : TEtapaChave::ComConfigIni;
    i.soPaginaAtiva = g == TGrupoChave::Conector;
    return i;
}

TItemConfiguracao faixa(TItemConfiguracao i, int a, int b, const char* dica = nullptr) {
    i.minimo = a;
    i.maximo = b;
    if (dica) i.dica = QString::fromUtf8(dica);
    return i;
}

// A list kept as its item index.
TItemConfiguracao indice(TItemConfiguracao i, const QStringList& itens) {
    i.itens = itens;
    for (int k = 0; k < itens.size(); ++k) i.valores.append(QString::number(k));
    i.padrao = i.padrao.isValid() ? QString::number(i.padrao.toInt()) : QStringLiteral("0");
    return i;
}

// A credential whose row the screen keeps: enciphered like the key (named row of a "Senha").
TItemConfiguracao linhaCifrada(TItemConfiguracao i) {
    i.tag1 = false;
    i.linhas = {i.NomeLinha()};
    return i;
}

const char* kConfiguracoes = "Configurações";
const char* kTavlio = "TAVLIO";
const char* kMuch = "DELIVERY MUCH";
const char* kIfood = "IFOOD";
const char* kAnota = "ANOTA AI";
const char* kWabiz = "WABIZ";
constexpr auto C = TGrupoChave::Conector;
constexpr auto O = TGrupoChave::Online;
constexpr auto F = TGrupoChave::Tef;

QList<TItemConfiguracao> entradas() {
    const int p = tsIntegracaoDelivery;
    const QStringList ambientes{QStringLiteral("PRODUÇÃO"), QStringLiteral("HOMOLOGAÇÃO")};
    QStringList toques, empresas;
    for (int k = 1; k <= 6; ++k) toques << QStringLiteral("Toque %1").arg(k);
    for (int k = 1; k <= 9; ++k) empresas << QString::number(k);
    QList<TItemConfiguracao> l = {
        item(p, kConfiguracoes, "ckbHabilitaMonitorIntegracaoDelivery", T::Marcacao, "Habilita Monitor de Integração Delivery",
             "INTEGRACAO_DELIVERY", "ATIVA_MONITOR_INTEGRACAO", false, C, true),
        faixa(item(p, kConfiguracoes, "edtIntervaloMonitoramentoIntegracao", T::Spin, "Intervalo Polling", "INTEGRACAO_DELIVERY",
                   "INTERVALO_MONITORAMENTO", 10, C, false), 5, 30, "segundos"),
        [&] {
            TItemConfiguracao i = item(p, kConfiguracoes, "rgEmiteAlertaSonoro", T::Radio, "Alerta Sonoro", "INTEGRACAO_DELIVERY",
                                       "EMITE_ALERTA_SONORO", 1, C, false);
            i.itens = {QStringLiteral("NÃO"), QStringLiteral("SIM")};
            return i;
        }(),
        indice(item(p, kConfiguracoes, "cmbAlerta", T::Lista, "Selecione o tipo de Campainha", "INTEGRACAO_DELIVERY", "CAMPAINHA", 0,
                    C, false), toques),
        faixa(item(p, kConfiguracoes, "edtIntervaloMonitoramentoAlerta", T::Spin, "Intervalo exibe Alerta", "INTEGRACAO_DELIVERY",
                   "INTERVALO_ALERTA", 10, C, false), 5, 30, "segundos"),
        item(p, kConfiguracoes, "ckbImprimeViaCozinha", T::Marcacao, "Imprimir via do Pedido na Cozinha", "INTEGRACAO_DELIVERY",
             "IMPRIME_VIA_COZINHA", true, C, true),
        item(p, kConfiguracoes, "ckbImprimeViaCaixa", T::Marcacao, "Imprimir via do Pedido no Caixa", "INTEGRACAO_DELIVERY",
             "IMPRIME_VIA_CAIXA", false, C, true),
        item(p, kConfiguracoes, "ckbImprimeAutomaticamente", T::Marcacao, "Imprimir Automaticamente", "INTEGRACAO_DELIVERY",
             "IMPRIME_AUTOMATICAMENTE", true, C, true),
        item(p, kConfiguracoes, "ckbAceitarPedidosAutomaticamente", T::Marcacao, "Aceitar Pedidos Automaticamente",
             "INTEGRACAO_DELIVERY", "ACEITAR_PEDIDO_AUTOMATICAMENTE", false, C, true),
        item(p, kConfiguracoes, "ckbRecusaPedidosAutomaticamente", T::Marcacao, "Recusa Pedidos Automaticamente",
             "INTEGRACAO_DELIVERY", "RECUSA_PEDIDO_AUTOMATICAMENTE", false, C, true),
        item(p, kConfiguracoes, "ckbVerificaIntegracoesInicioSistema", T::Marcacao, "Status das Integrações ao abrir Sistema",
             "INTEGRACAO_DELIVERY", "VERIFICA_INICIALIZACAO_SISTEMA", true, C, true),
        // TAVLIO
        item(p, kTavlio, "ckbHabilitaIntegracaoTavlio", T::Marcacao, "Habilita Integração TAVLIO", "TAVLIO",
             "HABILITA_INTEGRACAO_TAVLIO", false, C, true),
        item(p, kTavlio, "edtSenhaTavlio", T::Senha, "Hash de Integração", nullptr, nullptr, QString(), C, false),
        indice(item(p, kTavlio, "cmbAmbienteTavlio", T::Lista, "Ambiente:", "TAVLIO", "AMBIENTE", 0, C, false), ambientes),
        item(p, kTavlio, "ckbAlertaPrimeiroPedido", T::Marcacao, "Forçar aceite manual quando for 1º Pedido do Cliente", "TAVLIO",
             "FORCAR_ACEITE_MANUAL", false, C, true),
        // DELIVERY MUCH
        item(p, kMuch, "ckbHabilitaIntegracaoDeliveyMuch", T::Marcacao, "Habilita Integração DELIVERY MUCH", "DELIVERYMUCH",
             "HABILITA_INTEGRACAO_DELIVERYMUCH", false, C, true),
        item(p, kMuch, "edtUserDeliveryMuch", T::Texto, "User", nullptr, nullptr, QString(), C, true),
        item(p, kMuch, "edtSenhaDeliveryMuch", T::Senha, "Password", nullptr, nullptr, QString(), C, false),
        linhaCifrada(item(p, kMuch, "edtClientIdDeliveryMuch", T::Senha, "Client Id", nullptr, nullptr, QString(), C, false)),
        item(p, kMuch, "edtClienteSecretDeliveryMuch", T::Senha, "Client Secret", nullptr, nullptr, QString(), C, false),
        indice(item(p, kMuch, "cmbEmpresaMuch", T::Lista, "Identificação Empresa: ", "DELIVERYMUCH", "IDENTIFICACAO_EMPRESA", 0, C,
                    false), empresas),
        indice(item(p, kMuch, "cmbAmbienteDeliveryMuch", T::Lista, "Ambiente:", "DELIVERYMUCH", "AMBIENTE", 0, C, false), ambientes),
        faixa(item(p, kMuch, "edtIntervaloOnline", T::Spin, "Enviar Online em Intervalos", "DELIVERYMUCH", "ONLINE_AUTOMATICAMENTE", 0,
                   C, false), 0, 3600, "segundos"),
        item(p, kMuch, "ckbExibeMensagemOFFLINE", T::Marcacao, "Exibe mensagem avisando OFFLINE", "DELIVERYMUCH",
             "EXIBE_MENSAGEM_OFFLINE", false, C, true),
        // IFOOD
        item(p, kIfood, "chbIntegracaoIFOODApp", T::Marcacao, "Habilita Integração IFOOD", "IFOOD",
             "HABILITA_INTEGRACAO_IFOOD_DISTRIBUIDO", false, C, true),
        linhaCifrada(item(p, kIfood, "edtClientIdAppIfood", T::Senha, "Client Id", nullptr, nullptr, QString(), C, false)),
        item(p, kIfood, "edtClienteSecretAppIfood", T::Senha, "Client Secret", nullptr, nullptr, QString(), C, false),
        item(p, kIfood, "edtIdRestaurante2", T::Senha, "Id do Restaurante", "IFOOD", "ID_LOJA_DISTRIBUIDO", QString(), C, false),
        linhaCifrada(item(p, kIfood, "edtCodigoAtivacaoAppIfood", T::Senha, "Código de Ativação", nullptr, nullptr, QString(), C,
                          false)),
        linhaCifrada(item(p, kIfood, "edtCodigoAutorizacaoAppIfood", T::Senha, "Código de Autorização", nullptr, nullptr, QString(),
                          C, false)),
        item(p, kIfood, "ckbPermiteAgendamento", T::Marcacao, "Integra Agendamento de Pedidos", "IFOOD", "HABILITA_AGENDAMENTO", false,
             C, true),
        item(p, kIfood, "ckbPermiteImprimirAgendamentoIFOOD", T::Marcacao, "Imprimir Agendamentos", "IFOOD", "IMPRIME_AGENDAMENTO",
             true, C, true),
        item(p, kIfood, "ckbImprimePedidoMesaCozinha", T::Marcacao, "Imprime na Cozinha Pedidos das Mesas", "IFOOD",
             "IMPRIME_COZINHA_PEDIDO_MESA", false, C, true),
        item(p, kIfood, "ckbRetirarTaxaEntregaIFOOD", T::Marcacao,
             "Retirar Taxa de Entrega do Cupom Fiscal quando for Logística do IFOOD", "IFOOD", "RETIRA_TAXA_ENTREGA", true, C, true),
        item(p, kIfood, "chkIntegraCupomFormaPagamento", T::Marcacao,
             "Integra Cupom do IFOOD ( Incentivos ) como Forma de Pagamento", "IFOOD", "CUPOM_FORMA_PAGAMENTO", false, C, true),
        // ANOTA AI
        item(p, kAnota, "ckbHabilitaIntegracaoAnotaAi", T::Marcacao, "Habilita Integração ANOTA AI", "ANOTAAI",
             "HABILITA_INTEGRACAO_ANOTAAI", false, C, true),
        item(p, kAnota, "edtTokenAnotaAi", T::Senha, "Token de Integração", nullptr, nullptr, QString(), C, false),
        item(p, kAnota, "ckbPermitePedidoMesaAnotaAi", T::Marcacao, "Integra Pedidos na Mesa", "ANOTAAI", "HABILITA_PEDIDO_MESA", false,
             C, true),
        faixa(item(p, kAnota, "edtComandaInicialAnotaAi", T::Spin, "Comandas à partir de", "ANOTAAI", "COMANDA_INICIAL", 300, C, false),
              1, 5000),
        item(p, kAnota, "ckbPermiteAgendamentoAnotaAi", T::Marcacao, "Integra Agendamento de Pedidos", "ANOTAAI",
             "HABILITA_AGENDAMENTO", false, C, true),
        item(p, kAnota, "ckbPermiteImprimirAgendamentoAnotaAi", T::Marcacao, "Imprimir Agendamentos", "ANOTAAI", "IMPRIME_AGENDAMENTO",
             true, C, true),
        // WABIZ
        item(p, kWabiz, "ckbHabilitaIntegracaoWabiz", T::Marcacao, "Habilita Integração WABIZ", "WABIZ", "HABILITA_INTEGRACAO_WABIZ",
             false, C, true),
        item(p, kWabiz, "edtUserWabiz", T::Texto, "User API", "WABIZ", "USER_RESTAURANTE", QString(), C, true),
        item(p, kWabiz, "edtPasswordWabiz", T::Senha, "Password API", nullptr, nullptr, QString(), C, false),
        // Gestão Online
        item(tsIntegracaoOnline, kConfiguracoes, "ckbHabilitaMonitorOnline", T::Marcacao, "Habilita Monitor de Integração Online",
             "MONITORAMENTO_BANCO", "ATIVA_MONITOR_ONLINE", false, O, true),
        item(tsIntegracaoOnline, kConfiguracoes, "ckbIniciaAutomaticamente", T::Marcacao, "Iniciar Monitoramento Automaticamente",
             "MONITORAMENTO_BANCO", "INICIAR_AUTOMATICAMENTE", false, O, true),
        faixa(item(tsIntegracaoOnline, kConfiguracoes, "edtIntervaloMonitoramentoOnline", T::Spin, "Intervalo Monitoramento",
                   "MONITORAMENTO_BANCO", "INTERVALO", 5, O, false), 1, 30, "minutos"),
        faixa(item(tsIntegracaoOnline, kConfiguracoes, "edtQtdePorLote", T::Spin, "Qtde de registros por Lote", "MONITORAMENTO_BANCO",
                   "QTDE_LOTE", 500, O, false), 1, 5000),
        // TEF
        item(tsTEF, "TEF", "ckbHabilitaTEF", T::Marcacao, "Habilita pagamento com Cartão nas maquinetas Smart POS (PontoTEF)", "TEF",
             "HABILITA_INTEGRACAO_TEF", false, F, true),
        [] {
            TItemConfiguracao i = item(tsTEF, kConfiguracoes, "cmbSerialMaquineta", T::Texto, "Serial da Maquineta", "TEF",
                                       "SERIAL_MAQUINETA", QString(), F, false);
            i.dica = QStringLiteral("* Em casos em que existe uma máquina separada para cada PDV");
            return i;
        }(),
        faixa(item(tsTEF, kConfiguracoes, "edtIntervalorPollingTEF", T::Spin, "Intervalo Polling", "TEF", "INTERVALO_POLLING", 3, F,
                   false), 1, 30, "segundos"),
        item(tsTEF, kConfiguracoes, "ckbImprimirViaTEFComputador", T::Marcacao, "Imprimir via do Cliente no Computador", "TEF",
             "IMPRIMI_VIA_CLIENTE_COMPUTADOR", true, F, true),
        item(tsTEF, kConfiguracoes, "ckbImprimirViaReembolsoComputador", T::Marcacao, "Imprimir via de Estorno no Computador", "TEF",
             "IMPRIMI_VIA_REEMBOLSO_COMPUTADOR", true, F, true),
        item(tsTEF, kConfiguracoes, "ckbFinalizarVendaAutomaticamente", T::Marcacao, "Finalizar Venda Automaticamente", "TEF",
             "FINALIZAR_AUTOMATICAMENTE", false, F, true),
    };
    return l;
}

QString decifrado(const QString& armazenado) {
    if (!TSegredos::IsCifrado(armazenado)) return armazenado;  // an older plain value
    return TSegredos::Decifra(armazenado);
}

QString padraoDe(const TSegredoIntegracao& s) {
    const auto p = TPlataformaIntegracao(s.plataforma);
    if (s.padrao == 1) return TCredenciaisPadrao::ClientId(p);
    if (s.padrao == 2) return TCredenciaisPadrao::ClientSecret(p);
    return QString();
}

}  // namespace

const QList<TSegredoIntegracao>& SegredosIntegracao() {
    constexpr int dm = int(TPlataformaIntegracao::piDeliveryMuch), fd = int(TPlataformaIntegracao::piIfood);
    static const QList<TSegredoIntegracao> l = {
        {"edtUserDeliveryMuch", "DELIVERYMUCH", "USER_RESTAURANTE", 0, dm},
        {"edtSenhaDeliveryMuch", "DELIVERYMUCH", "PASSWORD_RESTAURANTE", 0, dm},
        {"edtClientIdDeliveryMuch", "DELIVERYMUCH", "CLIENT_ID", 1, dm},
        {"edtClienteSecretDeliveryMuch", "DELIVERYMUCH", "CLIENT_SECRET", 2, dm},
        {"edtClientIdAppIfood", "IFOOD", "CLIENT_ID_DISTRIBUIDO", 1, fd},
        {"edtClienteSecretAppIfood", "IFOOD", "CLIENT_SECRET_DISTRIBUIDO", 2, fd},
        {"edtCodigoAtivacaoAppIfood", "IFOOD", "CODIGO_ATIVACAO", 0, fd},
        {"edtCodigoAutorizacaoAppIfood", "IFOOD", "CODIGO_AUTORIZACAO", 0, fd},
        {"edtSenhaTavlio", "TAVLIO", "PASSWORD_RESTAURANTE", 0, int(TPlataformaIntegracao::piTavlio)},
        {"edtTokenAnotaAi", "ANOTAAI", "TOKEN", 0, int(TPlataformaIntegracao::piAnotaAi)},
        {"edtPasswordWabiz", "WABIZ", "PASSWORD_RESTAURANTE", 0, int(TPlataformaIntegracao::piWabiz)},
    };
    return l;
}

void TConfiguracaoIntegracao::Registra() {
    TCatalogoConfiguracao::Registra(entradas());
    TEtapasConfiguracao::Registra(TEtapaConfiguracao::CarregaComConfigIni, &TConfiguracaoIntegracao::Carrega);
    TEtapasConfiguracao::Registra(TEtapaConfiguracao::GravaIntegracao, &TConfiguracaoIntegracao::Grava);
}

void TConfiguracaoIntegracao::Carrega(TConfiguracaoDados& d) {
    TLoteConfigIni* ini = d.Ini();
    if (!ini) return;
    for (const TSegredoIntegracao& s : SegredosIntegracao()) {
        QString v = decifrado(ini->LeString(QString::fromLatin1(s.secao), QString::fromLatin1(s.chave), QString()));
        if (v.isEmpty()) v = padraoDe(s);
        TSegredos::Registra(v);
        d.SetValor(QString::fromLatin1(s.controle), v);
    }
    d.SetValor(QString::fromLatin1(StatusMonitor),
               ini->LeBoolean(QStringLiteral("INTEGRACAO_DELIVERY"), QStringLiteral("STATUS_MONITOR"), false));
    d.SetValor(QString::fromLatin1(UrlTavlio), ini->LeString(QStringLiteral("TAVLIO"), QStringLiteral("URL_ESTABELECIMENTO"), QString()));
}

void TConfiguracaoIntegracao::Grava(TConfiguracaoDados& d) {
    TLoteConfigIni* ini = d.Ini();
    if (!ini) return;
    for (const TSegredoIntegracao& s : SegredosIntegracao()) {
        const QString v = d.Valor(QString::fromLatin1(s.controle)).toString();
        TSegredos::Registra(v);
        ini->GravaString(QString::fromLatin1(s.secao), QString::fromLatin1(s.chave), TSegredos::Cifra(v));
    }
    ini->GravaBoolean(QStringLiteral("INTEGRACAO_DELIVERY"), QStringLiteral("GRAVAR_LOG"), false);
    if (d.valores.contains(QString::fromLatin1(UrlTavlio)))
        ini->GravaString(QStringLiteral("TAVLIO"), QStringLiteral("URL_ESTABELECIMENTO"), d.Valor(QString::fromLatin1(UrlTavlio)).toString());
}

QString TConfiguracaoIntegracao::EnderecoPainelCliente() {
    return TConfigIni::LeString(QStringLiteral("GERAL"), QStringLiteral("URL_PAINEL_CLIENTE"), QStringLiteral("https://www.zunfo.com.br/cliente/"));
}

QString TConfiguracaoIntegracao::EnderecoPainelContador() {
    return TConfigIni::LeString(QStringLiteral("GERAL"), QStringLiteral("URL_PAINEL_CONTADOR"),
                                QStringLiteral("https://www.zunfo.com.br/contador/"));
}

QString TConfiguracaoIntegracao::ArquivoCampainhaTeste() {
    const int n = TConfigIni::LeInteger(QStringLiteral("INTEGRACAO_DELIVERY"), QStringLiteral("CAMPAINHA"), 0);
    const QString arquivo = Paths::InProgramFolder(QStringLiteral("toque/Toque%1.wav").arg(qBound(0, n, 5) + 1));
    return QFileInfo(arquivo).isFile() ? arquivo : QString();
}

void TConfiguracaoIntegracao::doTestarCampainha() {
    const QString arquivo = ArquivoCampainhaTeste();
    if (!arquivo.isEmpty()) TTocadorSom::Toca(arquivo);
}

// ---- tools ----

namespace {

TFerramentasIntegracao::TAssistenteIfood g_assistente;
TFerramentasIntegracao::TTesteLojaIfood g_testeLoja;

bool verificaCredenciais(void (*check)(), const char* plataforma) {
    try {
        check();
    } catch (const std::exception& e) {
        // The reason stays in the log; the user sees one plain verdict.
        Helper::Log::THelperLog::doGravaLog(QStringLiteral("Credenciais.txt"), QStringLiteral("Integracao"),
                               TSegredos::Oculta(QString::fromLatin1(plataforma) + QStringLiteral(": ") + QString::fromUtf8(e.what())), true);
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Não foi possível validar suas credenciais !"));
        return false;
    }
    TDialog::Success(QStringLiteral("MENSAGEM SISTEMA"), QStringLiteral("Credenciais Válidas !"));
    return true;
}

}  // namespace

bool TFerramentasIntegracao::TestaAnotaAi() { return verificaCredenciais(&TIntegracaoMenu::IsTokenValidoAnotaAI, "ANOTAAI"); }
bool TFerramentasIntegracao::TestaDeliveryMuch() {
    return verificaCredenciais(&TIntegracaoMenu::IsTokenValidoDeliveryMuch, "DELIVERYMUCH");
}
bool TFerramentasIntegracao::TestaWabiz() { return verificaCredenciais(&TIntegracaoMenu::isTokenValidoWabiz, "WABIZ"); }

bool TFerramentasIntegracao::TemInternet() {
    return IsExisteConexaoInternet ? IsExisteConexaoInternet() : TdmConsultaCNPJ::IsComInternet();
}

QString TFerramentasIntegracao::TextoSemInternet() {
    return QStringLiteral(
        "Não foi possível acessar nosso Servidor, possíveis motivos:\r\n1 - Esse computador não possui acesso a internet\r\n"
        "2 - Nosso Servidor está temporariamente indisponível");
}

std::optional<QString> TFerramentasIntegracao::ConsultaUrlTavlio(const QString& aHash) {
    if (aHash.trimmed().isEmpty()) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Informe o HASH do Integração !"));
        return std::nullopt;
    }
    if (!TemInternet()) {
        TDialog::Danger(QStringLiteral("ERRO"), TextoSemInternet());
        return std::nullopt;
    }
    try {
        auto conector = TRegistroIntegracoes::New(TPlataformaIntegracao::piTavlio);
        auto* tavlio = dynamic_cast<Integracao::Tavlio::TIntegracaoTavlio*>(conector.get());
        if (!tavlio) throw Exception(QStringLiteral("O conector TAVLIO não consulta endereços."));
        return tavlio->doRetornaUrlEstabelecimento(aHash);
    } catch (const std::exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), TSegredos::Oculta(QString::fromUtf8(e.what())));
        return std::nullopt;
    }
}

void TFerramentasIntegracao::SetIfood(TAssistenteIfood assistente, TTesteLojaIfood teste) {
    g_assistente = std::move(assistente);
    g_testeLoja = std::move(teste);
}

namespace {
const char* kIfoodIndisponivel = "A integração com iFood ainda não está disponível nesta versão do programa.";
}

std::optional<TFerramentasIntegracao::TCredenciaisIfood> TFerramentasIntegracao::GeraCredenciaisIfood(QObject* dono) {
    if (!g_assistente) {
        TDialog::Danger(QStringLiteral("ERRO"), QString::fromUtf8(kIfoodIndisponivel));
        return std::nullopt;
    }
    std::optional<TCredenciaisIfood> c = g_assistente(dono);
    if (!c) return std::nullopt;
    for (const QString* s : {&c->clientId, &c->clientSecret, &c->codigoAtivacao, &c->codigoAutorizacao, &c->hashVerificacao})
        TSegredos::Registra(*s);
    TSegredos::Grava(QStringLiteral("IFOOD"), QStringLiteral("HASH_VERIFICACAO"), c->hashVerificacao);
    return c;
}

bool TFerramentasIntegracao::TestaIfood(const QString& aClientId, const QString& aClientSecret, const QString& aCodigoAutorizacao,
                                        const QString& aIdLoja) {
    const QString titulo = QStringLiteral("** ATENÇÃO **");
    if (aClientId.trimmed().isEmpty()) return TDialog::Danger(titulo, QStringLiteral("Informe o Client Id")), false;
    if (aClientSecret.trimmed().isEmpty()) return TDialog::Danger(titulo, QStringLiteral("Informe o Client Secret")), false;
    if (aCodigoAutorizacao.trimmed().isEmpty()) return TDialog::Danger(titulo, QStringLiteral("Informe o Código de Autorização")), false;
    if (TSegredos::Le(QStringLiteral("IFOOD"), QStringLiteral("HASH_VERIFICACAO")).isEmpty()) {
        TDialog::Danger(titulo, QStringLiteral("Não foi gerado o Hash de Verificação, pressione o botão \"Gerar Credenciais no IFOOD\" "
                                               "executar o processo."));
        return false;
    }
    if (!g_testeLoja) {
        TDialog::Danger(QStringLiteral("ERRO"), QString::fromUtf8(kIfoodIndisponivel));
        return false;
    }
    g_testeLoja(TSegredos::Le(QStringLiteral("IFOOD"), QStringLiteral("TOKEN_DISTRIBUIDO")), aIdLoja);
    return true;
}

QString TFerramentasIntegracao::SqlExportacao() {
    // The logged company's products and options (:emp). Rows 0 to 6 come once each, and only
    // while the company has options.
    const auto modelo = [](int ordem, const char* tipo, const char* id, const char* descricao) {
        return QStringLiteral(
                   "SELECT DISTINCT %1 AS ordem, CAST('%2' AS varchar(20)) AS tipo, CAST('%3' AS varchar(100)) AS \"ID_PDV\", "
                   "CAST('%4' AS varchar(100)) AS descricao, CAST(0 AS numeric(18,2)) AS valor_tam_p, CAST(0 AS numeric(18,2)) AS valor_tam_m, "
                   "CAST(0 AS numeric(18,2)) AS valor_tam_g, CAST(0 AS numeric(18,2)) AS valor_tam_gg, CAST(0 AS numeric(18,2)) AS valor_tam_extra "
                   "FROM opcional WHERE id_empresa = :emp ")
            .arg(ordem)
            .arg(QString::fromUtf8(tipo), QString::fromUtf8(id), QString::fromUtf8(descricao));
    };
    QStringList partes = {
        modelo(0, "ACOMPANHAMENTO", "A", "PARA ACOMPANHAMENTOS OU OBSERVAÇÕES SEM VALOR"),
        modelo(1, "TEMPLATE", "T", "PARA PRODUTOS AGRUPADOS"),
        modelo(2, "TEMPLATE", "TP", "PARA PRODUTOS PEQUENOS"),
        modelo(3, "TEMPLATE", "TM", "PARA PRODUTOS MÉDIOS"),
        modelo(4, "TEMPLATE", "TG", "PARA PRODUTOS GRANDES"),
        modelo(5, "TEMPLATE", "TE", "PARA PRODUTOS EXTRA GRANDES"),
        modelo(6, "TEMPLATE", "TB", "PARA PRODUTOS BROTINHO"),
        QStringLiteral("SELECT 7, CAST('PRODUTO' AS varchar(20)), CAST('P' || m.mat_004 AS varchar(100)), CAST(m.mat_003 AS varchar(100)), "
                       "CAST(m.valor_tam_p_delivery AS numeric(18,2)), CAST(m.valor_tam_m_delivery AS numeric(18,2)), "
                       "CAST(m.valor_tam_g_delivery AS numeric(18,2)), CAST(m.valor_tam_gg_delivery AS numeric(18,2)), "
                       "CAST(m.valor_tam_extra_delivery AS numeric(18,2)) FROM materiais m WHERE m.emp_001 = :emp AND m.sit_001 = 4 "),
        QStringLiteral("SELECT 8, CAST('OPCIONAL' AS varchar(20)), CAST('O' || o.id_opcional AS varchar(100)), "
                       "CAST(o.descricao AS varchar(100)), CAST(0 AS numeric(18,2)), CAST(o.valor AS numeric(18,2)), CAST(0 AS numeric(18,2)), "
                       "CAST(0 AS numeric(18,2)), CAST(0 AS numeric(18,2)) FROM opcional o WHERE o.id_empresa = :emp AND o.id_situacao = 4 "),
    };
    // Every product and option row is kept, even one equal to another.
    return partes.join(QStringLiteral("UNION ALL ")) + QStringLiteral("ORDER BY 1, 3");
}

QList<TFerramentasIntegracao::TColunaGrade> TFerramentasIntegracao::doBindFieldGrid(const QStringList& campos, const QList<int>& tipos) {
    QList<TColunaGrade> l;
    for (int k = 0; k < campos.size(); ++k) {
        QString tipo = QStringLiteral("String");
        switch (k < tipos.size() ? tipos[k] : QMetaType::UnknownType) {
        case QMetaType::Short:
        case QMetaType::UShort: tipo = QStringLiteral("Smallint"); break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: tipo = QStringLiteral("Integer"); break;
        case QMetaType::Double:
        case QMetaType::Float: tipo = QStringLiteral("Float"); break;
        case QMetaType::QDate:
        case QMetaType::QDateTime: tipo = QStringLiteral("DateTime"); break;
        default: break;
        }
        l.append({campos[k], tipo});
    }
    return l;
}

void TFerramentasIntegracao::ExportaProdutos(const QString& aArquivo) {
    QSqlQuery q(MainDatabase());
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    q.prepare(SqlExportacao());
    q.bindValue(QStringLiteral(":emp"), EmpresaLogada());
    if (!q.exec()) throw Exception(QStringLiteral("[INSTRUÇÃO SQL] - ") + q.lastError().text());
    const QSqlRecord r = q.record();
    QStringList campos;
    QList<int> tipos;
    for (int c = 0; c < r.count(); ++c) {
        campos << r.fieldName(c);
        tipos << r.field(c).metaType().id();
    }
    QList<Planilha::TColuna> colunas;
    for (const TColunaGrade& g : doBindFieldGrid(campos, tipos)) {
        Planilha::TColuna c;
        c.Titulo = g.campo;
        c.Tipo = g.tipo == QLatin1String("Float")     ? Planilha::TTipoCelula::Numero
                 : g.tipo == QLatin1String("Integer") || g.tipo == QLatin1String("Smallint") ? Planilha::TTipoCelula::Inteiro
                 : g.tipo == QLatin1String("DateTime") ? Planilha::TTipoCelula::DataHora
                                                      : Planilha::TTipoCelula::Texto;
        colunas.append(c);
    }
    Planilha::TEscritor w(aArquivo, Planilha::TFormato::Xls);
    w.NovaAba(QStringLiteral("Produtos"), colunas);
    while (q.next()) {
        QVariantList linha;
        for (int c = 0; c < r.count(); ++c) linha << q.value(c);
        w.Linha(linha);
    }
    w.Salvar();
}

}  // namespace zunfo::admin
