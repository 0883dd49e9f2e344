// Every screen or action a caller of the running program asks for by name is installed once
// the registries are built the way the program builds them (the shell's registrations, then
// the main window's): no path of the program ends in "ainda não está disponível".
// The names asked for are the ribbon's and the status bar's commands and every literal name
// the program's sources hand to an opener; the hooks other areas call are checked as set.
#include "app/forms/uMenu.h"
#include "app/uComandosMenu.h"
#include "app/uComandosStatus.h"
#include "app/uGuardasMenu.h"
#include "delivery/forms/uTelasDelivery.h"
#include "sales/uTelasVenda.h"
#include "support_login.h"
#include "tables/forms/uTelasControleMesa.h"
#include "ui/ModalDriver.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <map>
#include <set>

using namespace zunfo;
using namespace zunfo::app;

namespace {

// Which registry answers an opener.
enum class TRegistro { Menu, Venda, Embutida };

struct TPedido {
    TRegistro registro;
    QString nome;
    QString onde;  // file:line of the first caller
};

// Every literal screen name the sources under src/ pass to an opener.
std::vector<TPedido> pedidosDasFontes() {
    const QString raiz = QStringLiteral(ZUNFO_SOURCE_DIR "/src");
    // An opener, its optional qualifier, and the literal name it gets first.
    static const QRegularExpression chamada(QStringLiteral(
        "(\\b\\w+::)?\\b(AbreTela|Cria|Abre|CriaTela)\\s*\\(\\s*QStringLiteral\\(\\s*\"([A-Za-z_]\\w*)\"\\s*\\)"));
    std::vector<TPedido> r;
    QDirIterator it(raiz, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString arquivo = it.next();
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << arquivo.toStdString();
            continue;
        }
        const QString texto = QString::fromUtf8(f.readAll());
        for (auto m = chamada.globalMatch(texto); m.hasNext();) {
            const QRegularExpressionMatch c = m.next();
            const QString qualificador = c.captured(1), funcao = c.captured(2), nome = c.captured(3);
            const QString onde = QDir(raiz).relativeFilePath(arquivo) + QLatin1Char(':') +
                                 QString::number(texto.left(c.capturedStart()).count(QLatin1Char('\n')) + 1);
            std::optional<TRegistro> registro;
            if (funcao == QLatin1String("CriaTela"))
                registro = TRegistro::Embutida;
            else if (funcao == QLatin1String("AbreTela") && qualificador == QLatin1String("TTelasVenda::"))
                registro = TRegistro::Venda;
            else if (funcao == QLatin1String("AbreTela") && qualificador.isEmpty())
                // inside the sales registry itself, or ui::AbreTela called from the ui namespace
                registro = arquivo.endsWith(QLatin1String("sales/uTelasVenda.cpp")) ? TRegistro::Venda : TRegistro::Menu;
            else if (funcao == QLatin1String("AbreTela") && qualificador == QLatin1String("ui::"))
                registro = TRegistro::Menu;
            else if (funcao == QLatin1String("Cria") && qualificador == QLatin1String("TTelasMenu::"))
                registro = TRegistro::Menu;
            else if (funcao == QLatin1String("Abre") && qualificador == QLatin1String("TTelasDelivery::"))
                registro = TRegistro::Menu;  // the program sets no opener of its own: ui::AbreTela
            if (registro) r.push_back({*registro, nome, onde});
        }
    }
    return r;
}

class RegistrosPrograma : public test::LoginTeste {
protected:
    void SetUp() override {
        LoginTeste::SetUp();
        TTelasMenu::Limpa();
        RegistraTelasShell();
        menu = std::make_unique<TfrmMenu>();  // its own status-bar screens
    }
    void TearDown() override {
        menu.reset();
        test::CloseTopLevels();
        TTelasMenu::Limpa();
        LoginTeste::TearDown();
    }
    std::unique_ptr<TfrmMenu> menu;
};

bool disponivel(TRegistro r, const QString& nome) {
    switch (r) {
    case TRegistro::Menu: return TTelasMenu::Disponivel(nome);
    case TRegistro::Venda: return vendas::TTelasVenda::IsTelaDisponivel(nome);
    case TRegistro::Embutida: return vendas::TTelasVenda::IsTelaEmbutidaDisponivel(nome);
    }
    return false;
}

}  // namespace

TEST_F(RegistrosPrograma, EveryScreenACallerAsksForIsInstalled) {
    const std::vector<TPedido> pedidos = pedidosDasFontes();
    // The scan itself works: the board's two former seams are among the callers.
    std::set<QString> nomes;
    for (const TPedido& p : pedidos) nomes.insert(p.nome);
    for (const char* conhecido : {"TfrmPedidoEmAberto", "TfrmControleMesaFechamento", "TfrmPDVFechamento"})
        EXPECT_TRUE(nomes.count(QString::fromLatin1(conhecido))) << conhecido;
    for (const TPedido& p : pedidos)
        EXPECT_TRUE(disponivel(p.registro, p.nome)) << p.nome.toStdString() << " asked for at " << p.onde.toStdString();
}

TEST_F(RegistrosPrograma, EveryRibbonAndStatusBarCommandReachesItsScreenOrAction) {
    for (const std::vector<TComandoMenu>* tabela : {&ComandosMenu(), &ComandosStatus()})
        for (const TComandoMenu& c : *tabela) {
            SCOPED_TRACE(c.controle.toStdString());
            switch (c.acao) {
            case TAcao::AbreTela:
            case TAcao::Release:
                if (!c.tela.isEmpty()) EXPECT_TRUE(TTelasMenu::Disponivel(c.tela)) << c.tela.toStdString();
                break;
            case TAcao::Balcao:
                EXPECT_TRUE(TTelasMenu::Disponivel(QStringLiteral("TfrmVendaBalcao")));
                EXPECT_TRUE(TTelasMenu::Disponivel(QStringLiteral("TfrmVendaBalcaoTouch")));
                break;
            case TAcao::Backup:
            case TAcao::CargaBalanca:
                EXPECT_TRUE(TTelasMenu::AcaoDisponivel(c.acao));
                break;
            case TAcao::FechaSistema: break;  // the main window itself
            }
        }
}

TEST_F(RegistrosPrograma, TheHooksOtherAreasCallAreSet) {
    using mesas::TTelasControleMesa;
    const std::map<const char*, bool> ganchos = {
        {"board: size", bool(TTelasControleMesa::EscolheTamanho())},
        {"board: product search", bool(TTelasControleMesa::PesquisaProduto())},
        {"board: quick customer", bool(TTelasControleMesa::CadastroCliente())},
        {"board: order steps", bool(TTelasControleMesa::EtapasPedido())},
        {"board: split item", bool(TTelasControleMesa::ItemFracionado())},
        {"board: marketplace cancellation", bool(TTelasControleMesa::CancelamentoIntegracao())},
        {"delivery: marketplace cancellation", bool(delivery::TTelasDelivery::MotivoCancelamento())},
        {"sales: quick customer", vendas::TTelasVenda::IsCadastroRapidoDisponivel()},
    };
    for (const auto& [nome, posto] : ganchos) EXPECT_TRUE(posto) << nome;
}
