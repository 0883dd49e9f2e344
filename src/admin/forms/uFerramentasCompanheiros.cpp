#include "admin/forms/uFerramentasCompanheiros.h"

#include "admin/forms/uAtualizacaoAutomatica.h"
#include "admin/forms/uConfiguracao.h"
#include "admin/forms/uPaginasIntegracao.h"
#include "admin/uDownloadsCompanheiros.h"
#include "core/Dialog.Sistema.h"
#include "core/uConsultaCNPJ.h"
#include "platform/forms/uVisualizaRelatorio.h"
#include "platform/report/uRelatorio.h"
#include "ui/uFormHelpers.h"

#include <QLabel>
#include <QLineEdit>

#include <QDesktopServices>
#include <QEvent>
#include <QGridLayout>
#include <QUrl>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// The QR template, built in (a static library's resources are registered by hand).
static void iniciaRecursos() {
    static const bool feito = [] {
        Q_INIT_RESOURCE(relatorios_admin);
        return true;
    }();
    (void)feito;
}

namespace zunfo::admin {
namespace {

using C = TCompanheiro;

struct TBotao {
    int pagina;
    const char* nome;
    const char* texto;
    std::function<void(TfrmConfiguracao&)> acao;
};

const QList<TBotao>& botoes() {
    static const QList<TBotao> b = {
        {tsNFCe, "btnBaixarSorbit", "Baixar Monitor", [](TfrmConfiguracao&) { TDownloadsCompanheiros::BaixaMonitor(C::Sorbit); }},
        {tsNFCe, "AdvGlowButton14", "Iniciar Monitor", [](TfrmConfiguracao&) { TDownloadsCompanheiros::IniciaMonitor(C::Sorbit); }},
        {tsNFCe, "btnAtualizarSchemasNFCe", "Baixar Schemas NFC-e", [](TfrmConfiguracao&) { TDownloadsCompanheiros::BaixaSchemas(); }},
        {tsNFe, "btnAtualizarSchemas", "Baixar Schemas NF-e", [](TfrmConfiguracao&) { TDownloadsCompanheiros::BaixaSchemas(); }},
        {tsIntegracaoOnline, "btnBaixarMonitorCloud", "BAIXAR MONITOR",
         [](TfrmConfiguracao&) { TDownloadsCompanheiros::BaixaMonitor(C::Pontrel); }},
        {tsIntegracaoOnline, "AdvGlowButton12", "INICIAR MONITOR",
         [](TfrmConfiguracao&) { TDownloadsCompanheiros::IniciaMonitor(C::Pontrel); }},
        {tsMicroTerminal, "btnBaixaMicroTerminal", "BAIXAR MONITOR",
         [](TfrmConfiguracao&) { TDownloadsCompanheiros::BaixaMonitor(C::Tuglan); }},
        {tsMicroTerminal, "AdvGlowButton33", "INICIAR MONITOR",
         [](TfrmConfiguracao&) { TDownloadsCompanheiros::IniciaMonitor(C::Tuglan); }},
        {tsCatraca, "AdvGlowButton23", "BAIXAR MONITOR", [](TfrmConfiguracao&) { TDownloadsCompanheiros::BaixaMonitor(C::Torvask); }},
        {tsCatraca, "AdvGlowButton24", "INICIAR MONITOR", [](TfrmConfiguracao&) { TDownloadsCompanheiros::IniciaMonitor(C::Torvask); }},
        {tsMobile, "btnBaixarMonitorAndroid", "BAIXAR MONITOR ANDROID",
         [](TfrmConfiguracao&) { TDownloadsCompanheiros::BaixaMonitorAndroid(); }},
        {tsMobile, "AdvGlowButton15", "BAIXAR MÓDULO DA COMANDA MOBILE",
         [](TfrmConfiguracao&) { TDownloadsCompanheiros::BaixaAplicativoWeb(TAplicativoWeb::Comanda); }},
        {tsCardapioDigital, "AdvGlowButton19", "BAIXAR MÓDULO CARDÁPIO DIGITAL",
         [](TfrmConfiguracao&) { TDownloadsCompanheiros::BaixaAplicativoWeb(TAplicativoWeb::Cardapio); }},
        {tsWhatsApp, "btnBaixarMonitorPreparo", "BAIXAR MÓDULO DO MONITOR DE PREPARO",
         [](TfrmConfiguracao&) { TDownloadsCompanheiros::BaixaAplicativoWeb(TAplicativoWeb::MonitorPreparo); }},
        {tsMobile, "AdvGlowButton25", "IMPRIMIR QrCode", [](TfrmConfiguracao& t) { TFerramentasCompanheiros::AdvGlowButton25Click(t); }},
        {tsCardapioDigital, "AdvGlowButton20", "IMPRIMIR QrCode",
         [](TfrmConfiguracao& t) { TFerramentasCompanheiros::AdvGlowButton20Click(t); }},
        {pgGeral, "btnProcurarAtualizacoes", "Procurar Atualizações",
         [](TfrmConfiguracao& t) { TFerramentasCompanheiros::btnProcurarAtualizacoesClick(t); }},
        {pgGeral, "AdvGlowButton27", "Voltar Versão Anterior", [](TfrmConfiguracao&) { TDownloadsCompanheiros::VoltaVersaoAnterior(); }},
        // the delivery monitor's buttons sit on the Delivery page (TPaginasIntegracao)
        {-1, "btnBaixarMonitor", nullptr, [](TfrmConfiguracao&) { TDownloadsCompanheiros::BaixaMonitorDelivery(); }},
        {-1, "btnControlaMonitor", nullptr,
         [](TfrmConfiguracao& t) {
             TPaginasIntegracao& p = TPaginasIntegracao::De(t);
             p.MostraMonitor(TDownloadsCompanheiros::ControlaMonitor(p.tagMonitor) == 1);
         }},
        {-1, "AdvGlowButton22", nullptr, [](TfrmConfiguracao&) { TDownloadsCompanheiros::AbreMonitorDelivery(); }},
        {-1, "AdvGlowButton21", nullptr, [](TfrmConfiguracao&) { TDownloadsCompanheiros::FechaMonitorDelivery(); }},
    };
    return b;
}

// Clicks on the address labels of the Mobile and preparation-monitor pages.
class TLinks : public QObject {
public:
    explicit TLinks(TfrmConfiguracao& tela) : QObject(&tela), m_tela(tela) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        const QString n = o->objectName();
        const bool clique = e->type() == QEvent::MouseButtonRelease, duplo = e->type() == QEvent::MouseButtonDblClick;
        if ((clique && n == QLatin1String("edtURLMobile")) || (duplo && n == QLatin1String("edtIPComanda")))
            ui::ExecutaManipulador([this] { TFerramentasCompanheiros::edtURLMobileClick(m_tela); });
        else if (clique && n == QLatin1String("edtURLMonitorPreparo"))
            ui::ExecutaManipulador([this] { TFerramentasCompanheiros::edtURLMonitorPreparoClick(m_tela); });
        return QObject::eventFilter(o, e);
    }

private:
    TfrmConfiguracao& m_tela;
};

void abre(const QString& endereco) {
    if (endereco.trimmed().isEmpty()) return;
    if (TPaginasIntegracao::AbreEndereco) TPaginasIntegracao::AbreEndereco(endereco);
    else QDesktopServices::openUrl(QUrl::fromUserInput(endereco));
}

}  // namespace

void TFerramentasCompanheiros::Registra() {
    for (int pagina : {tsMobile, tsWhatsApp})
        TfrmConfiguracao::RegistraPagina(pagina, [](TfrmConfiguracao& tela, QWidget* conteudo) {
            auto* links = new TLinks(tela);
            for (const char* n : {"edtURLMobile", "edtIPComanda", "edtURLMonitorPreparo"})
                if (QWidget* w = conteudo->findChild<QWidget*>(QString::fromLatin1(n))) {
                    w->installEventFilter(links);
                    if (qobject_cast<QLabel*>(w)) w->setCursor(Qt::PointingHandCursor);
                }
        });
    for (const TBotao& b : botoes()) TfrmConfiguracao::RegistraFerramenta(QString::fromLatin1(b.nome), b.acao);
    for (int pagina : {tsNFCe, tsNFe, tsIntegracaoOnline, tsMicroTerminal, tsCatraca, tsMobile, tsCardapioDigital, tsWhatsApp, pgGeral}) {
        TfrmConfiguracao::RegistraPagina(pagina, [pagina](TfrmConfiguracao& tela, QWidget* conteudo) {
            auto* g = new QGroupBox(pagina == pgGeral ? QStringLiteral("Versão do Sistema") : QStringLiteral("Programas"), conteudo);
            auto* l = new QHBoxLayout(g);
            for (const TBotao& b : botoes()) {
                if (b.pagina != pagina) continue;
                auto* botao = new QPushButton(QString::fromUtf8(b.texto), g);
                botao->setObjectName(QString::fromLatin1(b.nome));
                botao->setMinimumHeight(40);
                const QString nome = botao->objectName();
                QObject::connect(botao, &QPushButton::clicked, &tela, [&tela, nome] { ui::ExecutaManipulador([&tela, nome] { tela.Aciona(nome); }); });
                l->addWidget(botao);
            }
            l->addStretch(1);
            static_cast<QVBoxLayout*>(conteudo->layout())->addWidget(g);
        });
    }
}

void TFerramentasCompanheiros::btnProcurarAtualizacoesClick(TfrmConfiguracao& tela) {
    if (!TdmConsultaCNPJ::IsComInternet()) {
        Dialog::Sistema::TDialog::Danger(QStringLiteral("ERRO"), TDownloadsCompanheiros::TextoSemInternet());
        return;
    }
    if (AbreAtualizacao) {
        AbreAtualizacao(&tela);
        return;
    }
    TfrmAtualizacaoAutomatica f(&tela);
    f.lblProcurarAtualizacaoClick();
    f.exec();
}

namespace {

void imprimeQr(TfrmConfiguracao& tela, const QString& titulo, const QString& endereco) {
    Relatorio::TRelatorio r;
    TFerramentasCompanheiros::PreparaQrCode(r, titulo, endereco);
    if (TFerramentasCompanheiros::Visualiza) {
        TFerramentasCompanheiros::Visualiza(r, &tela);
        return;
    }
    TfrmVisualizaRelatorio v(r, &tela);
    v.exec();
}

QString textoDe(TfrmConfiguracao& tela, const char* nome) {
    QWidget* w = tela.findChild<QWidget*>(QString::fromLatin1(nome));
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    return {};
}

}  // namespace

void TFerramentasCompanheiros::PreparaQrCode(Relatorio::TRelatorio& r, const QString& titulo, const QString& endereco) {
    iniciaRecursos();
    r.Carregar(QStringLiteral("frxQrCode.xml"));
    r.SetVariavel(QStringLiteral("titulo"), titulo);
    r.SetVariavel(QStringLiteral("endereco"), endereco);
    r.Preparar();
}

void TFerramentasCompanheiros::edtURLMobileClick(TfrmConfiguracao& tela) {
    abre(textoDe(tela, "edtURLMobile") + textoDe(tela, "edtIPComanda"));
}

void TFerramentasCompanheiros::edtURLMonitorPreparoClick(TfrmConfiguracao& tela) { abre(textoDe(tela, "edtURLMonitorPreparo")); }

void TFerramentasCompanheiros::AdvGlowButton25Click(TfrmConfiguracao& tela) {
    imprimeQr(tela, QStringLiteral("COMANDA MOBILE"), textoDe(tela, "edtURLMobile") + textoDe(tela, "edtIPComanda"));
}

void TFerramentasCompanheiros::AdvGlowButton20Click(TfrmConfiguracao& tela) {
    imprimeQr(tela, QStringLiteral("CARDÁPIO DIGITAL"), textoDe(tela, "edtURLCardapioDigital"));
}

}  // namespace zunfo::admin
