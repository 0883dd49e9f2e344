/*
 * Runs the start-up work behind the splash screen as a progress bar that advances by tens, with
 * certain positions tied to a step. Each step sets its status text, does its work through the
 * injected services, and answers how the loop goes on: with a pause, without one, by leaving early
 * or by failing. Only a failure asks the program to end. Whether there is internet is found out
 * once, before the first step, and shared by the steps that download.
 */
#include "app/uSplashPassos.h"

#include "admin/forms/uAtualizacaoAutomatica.h"
#include "admin/uSistemaAtualizacao.h"
#include "app/uMenuRotinas.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/Helper.Log.h"
#include "core/Helper.System.h"
#include "core/uAplicacao.h"
#include "core/uClock.h"
#include "core/uConfigIni.h"
#include "core/uDm.h"
#include "core/uDmConexao.h"
#include "core/uErroEnvioFiscal.h"
#include "core/uFuncoesDB.h"
#include "core/uPaths.h"
#include "core/uScriptSQL.h"
#include "fiscal/nfce/forms/uConsultaCstCClassTrib.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace zunfo::app {
namespace {

const QString kGeral = QStringLiteral("GERAL");

}  // namespace

// The names go unquoted into the VACUUM and REINDEX commands, so each must be a plain table name.
// Both passes follow this order.
const QStringList TSplashPassos::TabelasManutencao{
    QStringLiteral("venda"),        QStringLiteral("vendaitem"),        QStringLiteral("venda_pag_antecipado"),
    QStringLiteral("vendaitemopcional"), QStringLiteral("encerravenda"), QStringLiteral("encerravendaitem"),
    QStringLiteral("caixaitem"),    QStringLiteral("clientes")};

TSplashPassos::TServicos TSplashPassos::ServicosPadrao() {
    TServicos s;
    s.IsExisteConexaoInternet = [] {
        // The data module answers when it exists; otherwise the system helper does, so the
        // question can be asked at any point of the start.
        return IsDmCriado() ? dm().IsExisteConexaoInternet() : Helper::System::THelperSystem::doTemConexaoInternet();
    };
    s.ModoEscpos = [] {
        // Without the data module the value comes from the settings, where a missing entry counts
        // as 0, that is, off.
        return IsDmCriado() ? dm().FDadosEmpresa.ModoEscpos
                            : TConfigIni::ToConfigInteger(QStringLiteral("empresas"), QStringLiteral("modo_escpos"), 0) != 0;
    };
    s.AbrirConexao = [] { dmConexao().AbrirConexao(); };
    s.ExecutaScript = [](const QString& sql) {
        TScriptSQL script(dmConexao().conexao());
        script.SQL().append(sql);
        script.Execute();
    };
    s.ExistemAtualizacoes = [] {
        auto engine = TSistemaAtualizacao::New(TSistema::tsZUNFO);
        TfrmAtualizacaoAutomatica form;
        engine->ExistemAtualizacoesPendentes(true);
        // The engine gets the database's version before the second query, and only that query's
        // answer is returned; the result of the first one is dropped.
        engine->SetVersaoBanco(form.UltimaVersaoNoBanco());
        return engine->ExistemAtualizacoesPendentes(false);
    };
    s.CarregaErrosNFCe = [] { TTabelaErroEnvioFiscal::CarregaErrosNFCe(); };
    // This and the update below each create their own form for one call, so nothing passes from
    // one to the other through the form.
    s.PodeAtualizarCClassTrib = [] { return TfrmConsultaCstCClassTrib().PodeAtualizar(); };
    s.AtualizaCClassTrib = [] { TfrmConsultaCstCClassTrib().AtualizacaoAutomatica(); };
    return s;
}

TSplashPassos::TSplashPassos(ISplashTela& tela, TServicos servicos) : m_tela(tela), m_servicos(std::move(servicos)) {}

// ---- labels ----

QString TSplashPassos::TextoEmpresa() {
    return TConfigIni::LeStringEmpresa(QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA"), QString::fromLatin1(InformacoesPadrao::Empresa));
}

QString TSplashPassos::TextoSite() {
    return TConfigIni::LeStringEmpresa(QStringLiteral("EMPRESA"), QStringLiteral("SITE"), QString::fromLatin1(InformacoesPadrao::Site));
}

QString TSplashPassos::TextoVersao() {
    // The date shown is that of the program file on disk. Without an application object the path
    // is empty and the date comes out blank.
    const QString exe = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    return QStringLiteral("Versão: ") + Helper::System::THelperSystem::doGetBuildInfo(QString()) +
           QStringLiteral(" | Atualizado em: ") + QFileInfo(exe).lastModified().toString(QStringLiteral("dd/MM/yyyy"));
}

QString TSplashPassos::TextoIntegracoes() {
    static const struct {
        const char* secao;
        const char* chave;
        const char* nome;
    } conectores[] = {
        {"TAVLIO", "HABILITA_INTEGRACAO_TAVLIO", "* TAVLIO"},
        {"IFOOD", "HABILITA_INTEGRACAO_IFOOD_DISTRIBUIDO", "* IFOOD"},
        {"DELIVERYMUCH", "HABILITA_INTEGRACAO_DELIVERYMUCH", "* DELIVERY MUCH"},
        {"ANOTAAI", "HABILITA_INTEGRACAO_ANOTAAI", "* ANOTA AI"},
        {"WABIZ", "HABILITA_INTEGRACAO_WABIZ", "* WABIZ"},
    };
    QString texto;
    // Each connector that is on adds a line with its own line break: with IFOOD and WABIZ on, the
    // text is "* IFOOD", "* WABIZ" and a final break. With none on it is empty. A new connector
    // needs only a row in the table.
    for (const auto& c : conectores)
        if (TConfigIni::LeBoolean(QString::fromLatin1(c.secao), QString::fromLatin1(c.chave), false))
            texto += QString::fromLatin1(c.nome) + QLatin1Char('\n');
    return texto;
}

// ---- the steps ----

void TSplashPassos::status(const QString& texto) { m_tela.SetStatus(texto, m_vermelho); }

void TSplashPassos::erro(const QString& texto) {
    // No later step clears this flag, so after one error the following status texts are passed as
    // red too, including the closing ones.
    m_vermelho = true;
    status(texto);
    // Repainted before the pause, so that the message is on the screen while it lasts.
    m_tela.Repinta();
    Clock::Sleep(PausaErroMs);
}

// Returns true when the program must end and false when the start goes on, which includes a start
// whose minor steps failed.
bool TSplashPassos::Executa() {
    int progresso = 0;
    m_tela.SetProgresso(progresso);
    // Asked once and kept, so the steps at 60 and 70 act on the same answer. A service that is not
    // set counts as no internet.
    m_internet = m_servicos.IsExisteConexaoInternet && m_servicos.IsExisteConexaoInternet();
    bool falha = false;
    while (progresso <= 100) {
        // The bar moves before the work, so passo() sees 10 first and not 0.
        progresso += 10;
        m_tela.SetProgresso(progresso);
        const TFimPasso fim = passo(progresso);
        if (fim == TFimPasso::Falha) falha = true;
        // Both answers leave the loop, but only Falha sets the flag that ends the program. Sai at
        // 60 skips the steps at 70 and 80 and still lets the main window open.
        if (fim == TFimPasso::Falha || fim == TFimPasso::Sai) break;
        // Goes straight to the next position, without the repaint and the pause.
        if (fim == TFimPasso::SemPausa) continue;
        m_tela.Repinta();
        Clock::Sleep(PausaPassoMs);
    }
    if (falha) {
        status(QStringLiteral("Finalizando programa..."));
        Clock::Sleep(50);
        // This only records the request. RunProgram() tests it once the splash is gone and returns
        // before creating the main window.
        Aplicacao::SolicitaTermino();
        return true;
    }
    status(QStringLiteral("Inicializando o programa..."));
    m_tela.Repinta();
    Clock::Sleep(300);
    return false;
}

// Positions without a case, such as 10 or 30, only move the bar and pause. A new step needs a
// multiple of 10, and one that uses the database belongs after 40.
TSplashPassos::TFimPasso TSplashPassos::passo(int posicao) {
    switch (posicao) {
    case 20: return impressao();
    case 40: return conexao();
    case 50: return manutencao();
    case 60: return atualizacao();
    case 70: return tabelaErros();
    case 80: return tabelaCClassTrib();
    default: return TFimPasso::Pausa;
    }
}

// Housekeeping only: an error is shown, but the answer is Pausa in every case and the start goes
// on.
TSplashPassos::TFimPasso TSplashPassos::impressao() {
    try {
        if (!m_servicos.ModoEscpos || !m_servicos.ModoEscpos()) {
            status(QStringLiteral("Iniciando ..."));
            return TFimPasso::Pausa;
        }
        status(QStringLiteral("Limpando Logs de Impressão ..."));
        m_tela.Repinta();
        for (const char* pasta : {"Log/impressao/geral", "Log/impressao/enviadas", "Log/impressao/erros"})
            Helper::Log::THelperLog::doLimpaLog(Paths::InProgramFolder(QString::fromLatin1(pasta)), 15);
        // The limit keeps the time of day: at 10:00 on 31 March it is 10:00 on 1 March.
        ExecutaSQL(QStringLiteral("DELETE FROM fila_impressao WHERE data_insert < NOW() - INTERVAL '30 days'"));
    } catch (const std::exception&) {
        erro(QStringLiteral("Erro na limpeza dos Logs de impressão ..."));
    }
    return TFimPasso::Pausa;
}

TSplashPassos::TFimPasso TSplashPassos::conexao() {
    try {
        if (m_servicos.AbrirConexao) m_servicos.AbrirConexao();
        status(QStringLiteral("Conectando com o banco de dados ..."));
        return TFimPasso::Pausa;
    } catch (const std::exception&) {
        erro(QStringLiteral("Erro na conexão com o banco de dados ..."));
        // Unlike the clean-up before it, a failed connection ends the program, since the steps and
        // screens that follow read the database.
        return TFimPasso::Falha;
    }
}

// Both settings count as on when missing, so on a plain installation the forced stop and the place
// of the database decide. An ordinary start leaves with SemPausa and loses no time here; so does
// one where the user declines.
TSplashPassos::TFimPasso TSplashPassos::manutencao() {
    status(QStringLiteral("Carregando ..."));
    // The question is about this station's own last run, and the maintenance only for a
    // database on this computer: a folder copied from the server brings its settings along.
    if (!TConfigIni::LeBoolean(kGeral, QStringLiteral("COMPUTADOR_SERVIDOR"), true) ||
        !TConfigIni::LeBoolean(kGeral, QStringLiteral("EXECUTAR_MANUTENCAO"), true) || !TMenuRotinas::IsParadaForcada() ||
        !TdmConexao::IsBancoNesteComputador())
        return TFimPasso::SemPausa;
    if (Dialog::Sistema::TDialog::QuestionConfirmation(
            QStringLiteral("CONFIRMAÇÃO"),
            QStringLiteral("O sistema detectou uma parada \"Forçada\".\r\n\r\nDeseja executar as rotinas para manutenção do "
                           "Banco de Dados ?")) != Dialog::Sistema::mrYes)
        return TFimPasso::SemPausa;
    // Declared outside the try so that the handler can name the table being worked on. It is still
    // empty when opening the connection is what failed.
    QString tabela;
    try {
        status(QStringLiteral("Desligamento forçado indentificado ... "));
        m_tela.Repinta();
        Clock::Sleep(1000);
        if (m_servicos.AbrirConexao) m_servicos.AbrirConexao();
        for (const QString& t : TabelasManutencao) {
            tabela = t;
            status(QStringLiteral("[Aguarde] Processando manutenção ... ") + t);
            m_tela.Repinta();
            // PostgreSQL refuses VACUUM inside a transaction block, so none may be open on this
            // connection. FULL rewrites the table under an exclusive lock, and other stations
            // using it wait until it is done.
            m_servicos.ExecutaScript(QStringLiteral("VACUUM FULL VERBOSE ") + t + QLatin1Char(';'));
        }
        // Starts only after every table went through the first pass. An error at any table skips
        // the rest of both passes and ends the program; tables already done stay done.
        for (const QString& t : TabelasManutencao) {
            tabela = t;
            status(QStringLiteral("[Aguarde] Processando reindexação ... ") + t);
            m_tela.Repinta();
            m_servicos.ExecutaScript(QStringLiteral("REINDEX TABLE ") + t + QLatin1Char(';'));
        }
    } catch (const std::exception&) {
        erro(QStringLiteral("Erro na manutenção ... ") + tabela);
        return TFimPasso::Falha;
    }
    return TFimPasso::Pausa;
}

TSplashPassos::TFimPasso TSplashPassos::atualizacao() {
    try {
        status(QStringLiteral("Verificando internet ..."));
        m_tela.Repinta();
        if (TConfigIni::LeBoolean(kGeral, QStringLiteral("PROCURA_ATUALIZACAO_INICIAR"), true) && m_internet) {
            // A service that is not set counts as no update.
            const bool possui = m_servicos.ExistemAtualizacoes && m_servicos.ExistemAtualizacoes();
            // Left on the connection object for later readers; without that object the answer is
            // dropped.
            if (IsDmConexaoCriado()) dmConexao().FPossuiAtualizacao = possui;
            status(QStringLiteral("Verificando atualizações ..."));
        }
        return TFimPasso::Pausa;
    } catch (const std::exception&) {
        // The start goes on without the fiscal tables' refresh.
        erro(QStringLiteral("Erro ao baixar arquivo INI ..."));
        return TFimPasso::Sai;
    }
}

TSplashPassos::TFimPasso TSplashPassos::tabelaErros() {
    try {
        status(QStringLiteral("Verificando tabela de erros... "));
        m_tela.Repinta();
        // Offline, the step ends quietly with the checking text and shows no error.
        if (m_internet) {
            status(QStringLiteral("Atualizando tabela de erros... "));
            if (m_servicos.CarregaErrosNFCe) m_servicos.CarregaErrosNFCe();
        }
    } catch (const std::exception&) {
        erro(QStringLiteral("Erro ao baixar tabela de erros ..."));
    }
    return TFimPasso::Pausa;
}

TSplashPassos::TFimPasso TSplashPassos::tabelaCClassTrib() {
    try {
        status(QStringLiteral("Verificando Tabela CClassTrib ..."));
        m_tela.Repinta();
        // The stored internet answer is not looked at here; the service alone decides whether the
        // update runs.
        if (m_servicos.PodeAtualizarCClassTrib && m_servicos.PodeAtualizarCClassTrib()) {
            status(QStringLiteral("Atualizando Tabela CClassTrib ..."));
            m_tela.Repinta();
            if (m_servicos.AtualizaCClassTrib) m_servicos.AtualizaCClassTrib();
        }
    } catch (const std::exception&) {
        // Shown and then passed over, so an outdated table does not keep the program from
        // starting.
        erro(QStringLiteral("Erro ao atualizar CClassTrib..."));
    }
    return TFimPasso::Pausa;
}

}  // namespace zunfo::app
