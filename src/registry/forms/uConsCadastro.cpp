/*
 * Adds to the single-table search a path to an editor, a grid export, a spreadsheet import and a
 * template download. The buttons lead to Abre, which runs the AbreDetalhe hook and then searches
 * again, so the grid shows what the editor changed. CriaExportacao and PreparaModelo fill the
 * file-choosing hooks that Exportar and BaixaModelo read later, so a replacement hook has to be
 * assigned after them. ImportaArquivo runs its work through ExecutaComEspera, whose bool tells it
 * whether to report success and refresh the list.
 */
#include "registry/forms/uConsCadastro.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uDmConexao.h"
#include "core/uHttpRequest.h"
#include "platform/uLeitorPlanilha.h"
#include "ui/uFormHelpers.h"
#include "ui/uGrade.h"
#include "ui/uImpressaoGrade.h"
#include "ui/uQueryTela.h"
#include "core/uDm.h"
#include "core/Helper.System.h"
#include "core/uPaths.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QSaveFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zunfo::registry {

TfrmConsCadastro::TfrmConsCadastro(QWidget* sender, const ui::TConsultaTabelaUnica& a, const QString& nome,
                                   const QString& titulo)
    : TfrmModeloConsultaTabelaUnica(sender, a.sql_consulta, a.campos_visiveis_grid, a.campos_filtro, a.descricao_campos,
                                    a.indice_padrao_filtro, a.filtro_where, a.largura_janela, a.altura_janela) {
    setObjectName(nome);
    setWindowTitle(titulo);
    lbEncontrados = CriaEncontrados();
    // Kept in the online ERP: the list only searches. Enter and double clicks go through
    // "Abrir", so the disabled button stops them too.
    if (Tdm::IsHabilitaGlindoOnline()) {
        btNovo->setEnabled(false);
        btAbrirRegistro->setEnabled(false);
    }
    connect(btNovo, &QPushButton::clicked, this, [this] { Abre(0); });
    // The search screen turns a double click or Enter in the grid into "Abrir".
    connect(btAbrirRegistro, &QPushButton::clicked, this, [this] {
        // A closed or empty query has no current row to take a code from, so the click does
        // nothing.
        if (!qrConsulta->Active() || qrConsulta->IsEmpty()) return;
        // CampoChave is read at click time, so a derived screen may set it after this constructor
        // has run.
        Abre((CampoChave.isEmpty() ? qrConsulta->Fields(0) : qrConsulta->FieldByName(CampoChave)).Value().toInt());
    });
}

// The search runs whether or not the editor saved, because the hook returns nothing to tell the
// two apart. Without a hook the call only refreshes the list.
void TfrmConsCadastro::Abre(int id) {
    if (AbreDetalhe) AbreDetalhe(id);
    Pesquisar();
}

QLabel* TfrmConsCadastro::Legenda(const QString& texto, const QColor& cor, QWidget* pai) {
    auto* l = new QLabel(texto, pai);
    // A label leaves its background unpainted by default; without this the Window colour set below
    // would not show.
    l->setAutoFillBackground(true);
    l->setContentsMargins(8, 4, 8, 4);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, cor);
    l->setPalette(p);
    return l;
}

void TfrmConsCadastro::MarcaInativos(const QString& campoStatus) {
    // The field name is captured by value because the grid keeps this function after the call
    // returns. A status of 3 gives red; any other, including a value that is no number and reads
    // as 0, gives an invalid QColor, meaning no colour of its own.
    cxGrid1->Modelo()->CorLinha = [this, campoStatus](int linha) {
        return cxGrid1->Modelo()->ValorCampo(linha, campoStatus).toInt() == 3 ? ui::EstiloGrade::FundoVermelho() : QColor();
    };
    // A second call replaces the colour rule above but keeps the one legend. Until the first call
    // lbLegenda is null.
    if (!lbLegenda) {
        lbLegenda = Legenda(QStringLiteral("Registro INATIVO"), ui::EstiloGrade::FundoVermelho(), pnBotoes);
        lbLegenda->setObjectName(QStringLiteral("lbLegenda"));
        layBotoes->addWidget(lbLegenda);
    }
}

QPushButton* TfrmConsCadastro::CriaExportacao(const QString& arquivoPadrao) {
    btExportar = CriaBotao(QStringLiteral("btExportar"), QStringLiteral("Exportar para Excel"), QStringLiteral("▤"));
    EscolheArquivoExportacao = [this, arquivoPadrao] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Exportar para Excel"), Paths::DialogStart(arquivoPadrao),
                                            QStringLiteral("Excel (*.xls)"));
    };
    // Exportar has no try block of its own. The button wraps it in ExecutaManipulador; code that
    // calls Exportar directly does without that wrapper.
    connect(btExportar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { Exportar(); }); });
    return btExportar;
}

void TfrmConsCadastro::Exportar() {
    using Dialog::Sistema::TDialog;
    if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"),
                                      QStringLiteral("Deseja exportar os dados para o formato Excel ?")) !=
        Dialog::Sistema::mrYes)
        return;
    const QString arquivo = EscolheArquivoExportacao ? EscolheArquivoExportacao() : QString();
    // An empty name means the dialog was cancelled, or that no hook was set; nothing is written
    // and no message appears.
    if (arquivo.isEmpty()) return;
    Classe::Dialog::Message::TDialogMessage::ShowWaitMessage(
        QStringLiteral("Exportando ..."), [&] { ui::ExportaTabelaPlanilha(ui::TabelaDaGrade(*cxGrid1, windowTitle()), arquivo); });
    TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Exportado com sucesso !"));
}

void TfrmConsCadastro::ImportaArquivo(const QString& arquivo, const TImportacao& importa, const QString& mensagem) {
    using Classe::Dialog::Message::TDialogMessage;
    using Dialog::Sistema::TDialog;
    // Filled inside the task through the reference capture and read only after the task has
    // succeeded.
    int total = 0;
    // On false the error has already been shown, so neither the success message nor the new search
    // follows. An EAbort does not come back as false: it leaves this method too.
    if (!ExecutaComEspera([&] {
            TDialogMessage::ShowWaitMessage(QStringLiteral("Carregando Planilha ..."));
            const QList<QStringList> linhas = Planilha::LerPrimeiraAba(arquivo);
            total = importa(linhas, [](int linha, int ultima) {
                TDialogMessage::ShowWaitMessage(
                    QStringLiteral("Processando linha %1 de %2 ...").arg(linha).arg(ultima));
            });
            TDialogMessage::ShowWaitMessage(QStringLiteral("Importação Finalizada..."));
        }))
        return;
    // The text needs a %1 for the count: "%1 itens" with a total of 12 becomes "12 itens".
    TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), mensagem.arg(total));
    Pesquisar();
}

void TfrmConsCadastro::PreparaModelo(const QString& nomeModelo) {
    // The two parts are joined as they are, so a slash between them has to come from one of them.
    UrlModelo = UrlBase() + nomeModelo;
    // A full path with the file name, so both dialogs start in the program folder with that name
    // proposed.
    const QString pasta = QCoreApplication::applicationDirPath() + QLatin1Char('/') + nomeModelo;
    EscolheArquivoModelo = [this, pasta] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Modelo Planilha ZUNFO"), pasta, QStringLiteral("Excel (*.xls)"));
    };
    EscolheArquivoImportacao = [this, pasta] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Modelo Planilha ZUNFO"), pasta,
                                            QStringLiteral("Excel (*.xls *.xlsx)"));
    };
    // The choice is made at each probe, not here: the data module answers once it exists, and
    // before that the static helper does, so dm() is not called without a module.
    TemInternet = [] {
        return IsDmCriado() ? dm().IsExisteConexaoInternet() : Helper::System::THelperSystem::doTemConexaoInternet();
    };
}

void TfrmConsCadastro::BaixaModelo() {
    using Classe::Dialog::Message::TDialogMessage;
    using Dialog::Sistema::TDialog;
    const auto semServidor = [] {
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Não foi possível acessar nosso Servidor, possíveis motivos:\r\n"
                                                               "1 - Esse computador não possui acesso a internet\r\n"
                                                               "2 - Nosso Servidor está temporariamente indisponível"));
    };
    // A missing probe counts as no internet, so calling this before PreparaModelo ends in the
    // server message.
    if (!TemInternet || !TemInternet()) {
        semServidor();
        return;
    }
    const QString arquivo = EscolheArquivoModelo ? EscolheArquivoModelo() : QString();
    if (arquivo.isEmpty()) return;
    try {
        // Written beside its name and moved into place: a failed download leaves no half file.
        QSaveFile destino(arquivo);
        if (!destino.open(QIODevice::WriteOnly)) throw Exception(destino.errorString());
        // Declared outside the task so that the reply can still be checked after the wait window's
        // work is done.
        THttpResponse r;
        TDialogMessage::ShowWaitMessage(QStringLiteral("Baixando planilha ..."), [&] {
            r = THttpRequest(UrlModelo)
                    .Output(&destino)
                    .FollowRedirects()
                    .OnProgress([](qint64 total, qint64 agora) {
                        // A total of 0 gives no percentage and would divide by zero. With 50 of
                        // 200 bytes received the window shows 25%.
                        if (total > 0)
                            TDialogMessage::ShowWaitMessage(
                                QStringLiteral("Baixando planilha ... %1%").arg(agora * 100 / total));
                    })
                    .LogAs(QStringLiteral("Download planilha modelo"))
                    .Get();
        });
        // Must come before commit: throwing here destroys destino uncommitted, which drops
        // whatever the reply wrote and leaves an existing file of that name as it was.
        if (!r.IsSuccess()) throw Exception(QStringLiteral("O servidor respondeu: ") + QString::fromLatin1(r.StatusLine));
        // The chosen name receives the new content only here, and this step can fail as well, for
        // example when the file cannot be replaced.
        if (!destino.commit()) throw Exception(destino.errorString());
    } catch (const EHttpError& e) {
        // These three kinds mean the server was not reached, so the user reads the same text as
        // after a failed probe. Other HTTP errors show their own text.
        if (e.kind() == EHttpError::Kind::Resolve || e.kind() == EHttpError::Kind::Connect ||
            e.kind() == EHttpError::Kind::Timeout)
            semServidor();
        else
            TDialog::Danger(QStringLiteral("ERRO"), e.TextoUsuario());
        return;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return;
    }
    TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Download finalizado com sucesso !"));
}

// Each handler closes the wait window first, so an error dialog does not open while it is still
// up. Tasks such as the import's open that window with plain text calls and rely on this method to
// close it.
bool TfrmConsCadastro::ExecutaComEspera(const std::function<void()>& tarefa) {
    using Classe::Dialog::Message::TDialogMessage;
    try {
        tarefa();
        TDialogMessage::CloseWaitMessage();
        return true;
    } catch (const EAbort&) {
        // An abort is passed on without a message, leaving the caller's remaining steps unrun.
        // This handler stands before the general one so that an abort is not reported as an error.
        TDialogMessage::CloseWaitMessage();
        throw;
    } catch (const Exception& e) {
        TDialogMessage::CloseWaitMessage();
        Dialog::Sistema::TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return false;
    }
}

}  // namespace zunfo::registry
