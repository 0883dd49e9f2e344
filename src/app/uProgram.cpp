#include "app/uProgram.h"

#include "admin/uSistemaAtualizacao.h"
#include "app/forms/USplash.h"
#include "app/forms/uMenu.h"
#include "app/forms/uServidor.h"
#include "app/uDanfeNFe.h"
#include "app/uGuardasMenu.h"
#include "app/uInstanciaUnica.h"
#include "cash/uDmCaixa.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uAplicacao.h"
#include "core/uClock.h"
#include "core/uDm.h"
#include "core/uDmConexao.h"
#include "core/uPaths.h"
#include "core/uPostagemSessao.h"
#include "core/uSessao.h"
#include "platform/uExecutaPrograma.h"
#include "fiscal/layouts/uExtratosSAT.h"
#include "fiscal/layouts/uZOReNFeDANFCeFortes.h"
#include "fiscal/nfce/forms/uTelasNFCe.h"
#include "fiscal/nfce/uDmNFCe.h"
#include "fiscal/nfe55/uDmNFe.h"
#include "fiscal/sat/forms/ufrmStatusEnvioSAT.h"
#include "fiscal/sat/uDmSAT.h"
#include "fiscal/sat/uServiceServidorSAT.h"
#include "fiscal/sat/untConstSAT.h"
#include "platform/forms/uVisualizaRelatorio.h"
#include "platform/report/uRelatorio.h"
#include "printing/uZOReRelatorioRaster.h"
#include "sales/uFechamentoVenda.h"
#include "sales/forms/uMensagemTEF.h"
#include "ui/Sistema.FundoEscuro.h"
#include "ui/uStyle.h"
#include "ui/uTecladoAlfanumerico.h"
#include "ui/uTextosBiblioteca.h"
#include "ui/uTecladoNumerico.h"
#include "ui/uWidgetDialogBackend.h"

#include <QApplication>
#include <QLocale>
#include <QPointer>

#include <cstdio>

#include <memory>

namespace zunfo::app {
namespace {

// The postings write for the logged company and user; before a login, company 1.
TSessaoPostagem sessaoPostagem() {
    const Projeto& p = DadosSessao();
    return TSessaoPostagem{p.iEmp > 0 ? p.iEmp : 1, p.iUsuario};
}

// The keyboards live until the program ends: the alphanumeric one from the start, each
// replaced by the next call that shows one.
struct TTecladosPrograma {
    TTecladosPrograma() { ui::TfrmTecladoAlfanumerico::CriaInstancia(); }
    ~TTecladosPrograma() {
        ui::TfrmTecladoAlfanumerico::LiberaInstancia();
        ui::TfrmTecladoNumerico::LiberaInstancia();
    }
    TTecladosPrograma(const TTecladosPrograma&) = delete;
    TTecladosPrograma& operator=(const TTecladosPrograma&) = delete;
};

// The trial start of a freshly downloaded program: it loaded its libraries and reaches the
// database with this installation's settings. No window, no question.
int verificaInstalacao(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ZUNFO"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZUNFO_VERSAO));
    QString erro;
    {
        TdmConexao conexao(false);
        if (conexao.TestaConexaoConfigurada(&erro)) return 0;
    }
    std::fprintf(stderr, "%s\n", erro.toUtf8().constData());
    return 1;
}

}  // namespace

int RunProgram(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--version") == 0) {
            std::printf("zunfo %s\n", ZUNFO_VERSAO);
            return 0;
        }
        if (qstrcmp(argv[i], "--verificar-instalacao") == 0) return verificaInstalacao(argc, argv);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZUNFO"));
    QApplication::setApplicationDisplayName(QStringLiteral("ZUNFO"));
    QApplication::setApplicationVersion(QStringLiteral(ZUNFO_VERSAO));
    // Qt's own dialogs and texts (file dialogs, standard buttons, context menus) in Portuguese,
    // and numbers and dates in the Brazilian form wherever a widget formats them itself.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ui::InstalaTraducoes(app);

    // A new program that twice never reached its main window gives way to the previous one,
    // before this start takes the single-instance lock. (The program folder is known only once
    // the application object exists.)
    if (auto atualizacao = TSistemaAtualizacao::New(TSistema::tsZUNFO); atualizacao->VerificaInstalacaoConfirmada()) {
        QString erro;
        platform::IniciaDesanexado(Paths::InProgramFolder(atualizacao->NomeExe()), {}, Paths::ProgramFolder(), &erro);
        return 0;
    }

    TInstanciaUnica instancia(Paths::ProgramFolder());
    if (!instancia.Inicia()) return 0;

    TSistemaAtualizacao::New(TSistema::tsZUNFO)->CopiarDLLsParaDestino();

    DefineTelaInicial(QCoreApplication::arguments());
    ui::ApplyStyle(app);
    ui::WidgetDialogBackend dialogs;  // every TDialog / TDialogMessage / TViewAlert shows on screen
    TdmConexao::SetPerguntaServidor(&TfrmServidor::Pergunta);
    SetProvedorSessaoPostagem(&sessaoPostagem);
    ImpressaoRelatorio::Instalar();  // report templates printed on ESC/POS ports

    QPointer<QWidget> janela;  // the window a later start brings forward
    QObject::connect(&instancia, &TInstanciaUnica::Chamada, &app, [&janela] { TrazParaFrente(janela); });

    try {
        // The process-wide objects, each created (and its create handler run) before the next.
        const auto dmConexao = std::make_unique<TdmConexao>();
        const auto dm = std::make_unique<Tdm>([&dmConexao] { dmConexao->AbrirConexao(); });
        const auto dmNFe = std::make_unique<TdmNFe>();
        // The NF-e sending shows its steps in the process's one sending-progress window.
        dmNFe->OnMensagemStatus = &TfrmStatusEnvioNFCe::MensagemStatus;
        dmNFe->OnFechaStatus = &TfrmStatusEnvioNFCe::Fechar;
        // Its DANFE, event and voiding prints of report templates.
        const TDanfeNFePrograma danfeNFe = InstalaDanfeNFe(*dmNFe);
        const auto dmNFCe = std::make_unique<TdmNFCe>();
        // The checkouts issue through the program's NFC-e module.
        vendas::DefineEmissorNFCe(dmNFCe.get());
        dmNFCe->OnMensagemStatus = [nfce = dmNFCe.get()](const QString& m) {
            TfrmStatusEnvioNFCe::MensagemStatus(nfce->AmbienteStatus, m);
        };
        dmNFCe->OnFechaStatus = &TfrmStatusEnvioNFCe::Fechar;
        TZOReNFeDANFCeFortes::Visualizador() = [](Relatorio::TRelatorio& r) {
            TfrmVisualizaRelatorio preview(r);
            preview.exec();
        };
        TZOReSATExtratoFortes::Visualizador() = TZOReNFeDANFCeFortes::Visualizador();
        const std::unique_ptr<TdmNFCe, void (*)(TdmNFCe*)> semEmissor(dmNFCe.get(),
                                                                      [](TdmNFCe*) {
                                                                          vendas::DefineEmissorNFCe(nullptr);
                                                                          TfrmStatusEnvioNFCe::Fechar();
                                                                      });
        auto frmSplash = std::make_unique<TfrmSplash>();
        ConstSAT::IniciarConstSAT();
        const std::unique_ptr<int, void (*)(int*)> fimConstSAT(new int(0), [](int* p) {
            delete p;
            ConstSAT::LimparConstSAT();
        });
        const auto dmSAT = std::make_unique<TdmSAT>();
        dmSAT->OnMensagemStatus = &TfrmStatusEnvioSat::MensagemStatus;
        dmSAT->OnFechaStatus = &TfrmStatusEnvioSat::Fechar;
        InstalaExtratosSAT(*dmSAT);
        dmSAT->SetFilaServidor(std::make_unique<TFilaServidorSAT>());
        const std::unique_ptr<TdmSAT, void (*)(TdmSAT*)> semStatusSAT(dmSAT.get(),
                                                                     [](TdmSAT*) { TfrmStatusEnvioSat::Fechar(); });
        ui::frmFundo();
        const ui::TFundoTelaJanela fundoTela;
        const auto frmMensagemTEF = std::make_unique<TfrmMensagemTEF>();
        const auto dmCaixa = std::make_unique<TdmCaixa>();
        const TTecladosPrograma teclados;
        RegistraTelasShell();

        janela = frmSplash.get();
        frmSplash->Executa();
        frmSplash->Repinta();
        Clock::Sleep(500);
        frmSplash->hide();
        frmSplash.reset();

        if (Aplicacao::IsTerminoSolicitado()) return 0;
        const auto frmMenu = std::make_unique<TfrmMenu>();
        janela = frmMenu.get();
        frmMenu->show();
        Aplicacao::SetAcaoTermino([] { QCoreApplication::quit(); });
        const int rc = QApplication::exec();
        Aplicacao::SetAcaoTermino({});
        return rc;
    } catch (const EAbort&) {
        return 0;
    } catch (const Exception& e) {
        Dialog::Sistema::TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return 1;
    }
}

}  // namespace zunfo::app
