// The settings screen's Gravar, page by page, on a station whose Config.ini was written by
// hand: each Gravar writes its own page's entries and leaves what the other pages show as it
// was, the scale time-out is kept the way both of its readers read it, and every screen that
// reads those settings still opens afterwards.
#include "admin/forms/uConfiguracao.h"
#include "admin/uCatalogoConfiguracao.h"
#include "app/uGuardasMenu.h"
#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uFuncoes.h"
#include "core/uServicosMenu.h"
#include "delivery/forms/uControleDeliveryNovo.h"
#include "sales/forms/uPDV_Novo.h"
#include "sales/forms/uVendaBalcao.h"
#include "sales/forms/uVendaBalcaoTouch.h"
#include "support_login.h"
#include "tables/forms/uControleMesa.h"
#include "ui/ModalDriver.h"

#include <QApplication>
#include <QSettings>

#include <functional>
#include <map>

using namespace zunfo;
using namespace zunfo::admin;

namespace {

// What a store holds for the catalogue's entries of the other pages: Config.ini "SECTION/KEY"
// and settings-file rows "ROW.FIELD", with their values.
using TFoto = std::map<QString, QString>;

TFoto fotoOutrasPaginas(int pagina) {
    TFoto r;
    QSettings ini(TConfigIni::ArquivoConfig(), QSettings::IniFormat);
    const TLoteConfiguracaoXML xml(TServicosMenu::ArquivoCFG());
    for (const TItemConfiguracao& i : TCatalogoConfiguracao::Itens()) {
        if (i.pagina == pagina) continue;
        if (i.TemChave()) {
            const QString k = i.secao + QLatin1Char('/') + i.chave;
            r[k] = ini.value(k, QStringLiteral("(sem chave)")).toString();
        }
        QStringList linhas = i.linhas;
        if (i.tag1) linhas << i.NomeLinha();
        for (const QString& l : std::as_const(linhas))
            for (const char* campo : {"TEXTO", "NUMERO", "LOGICO"}) {
                bool achou = false;
                const QVariant v = xml.Valor(l, QString::fromLatin1(campo), achou);
                r[l + QLatin1Char('.') + QLatin1String(campo)] = achou ? v.toString() : QStringLiteral("(sem linha)");
            }
    }
    return r;
}

class ConfiguracaoTelas : public test::LoginTeste {
protected:
    void SetUp() override {
        LoginTeste::SetUp();
        app::RegistraTelasShell();  // the settings pages other areas fill, as the program has them
        Projeto& p = DadosSessao();
        p.iEmp = 1;
        p.iUsuario = 1;
        p.sUsuario = QStringLiteral("GERENTE");
        for (const TPermissaoSessao& d : PermissoesSessao()) p.*(d.Flag) = true;
        test::TestDatabase::Exec(QStringLiteral("UPDATE empresas SET numero_comanda_inicio = 1, numero_comanda_fim = 500"));
        test::TestDatabase::Exec(QStringLiteral("INSERT INTO caixa (id_caixa, id_empresa, id_situacao, data_abertura, "
                                                "id_usuario, terminal, valor_inicial) VALUES (1, 1, 4, localtimestamp, 1, "
                                                "'%1', 0)")
                                     .arg(NomeComputador()));
        // What scripts/run and a technician write by hand: keys without their settings-file rows.
        TConfigIni::GravaBoolean(QStringLiteral("BALCAO"), QStringLiteral("HABILITA_ETAPA"), true);
        TConfigIni::GravaBoolean(QStringLiteral("BALCAO"), QStringLiteral("AGRUPAR_ITENS"), true);
        TConfigIni::GravaBoolean(QStringLiteral("MESA"), QStringLiteral("SOLICITA_QTDE_PESSOAS"), true);
        // The scale time-out as the former settings screen left it: a number only.
        TLoteConfiguracaoXML xml(TServicosMenu::ArquivoCFG());
        xml.GravaInteger(QStringLiteral("EDBALANCATIMEOUT"), 1500);
        xml.Salva();
        dialogs.AllowNotices();
    }
    void TearDown() override {
        test::CloseTopLevels();
        TfrmConfiguracao::LimpaRegistros();
        LoginTeste::TearDown();
    }
};

}  // namespace

TEST_F(ConfiguracaoTelas, EachPagesGravarKeepsTheOtherPagesAndTheScreensStillOpen) {
    // A row the former screen wrote as a number is read by the text reader too.
    EXPECT_EQ(TServicosMenu::LerInteger(QStringLiteral("EDBALANCATIMEOUT"), 0), 1500);

    for (int pagina = 0; pagina < QuantidadePaginas; ++pagina) {
        SCOPED_TRACE(InfoPagina(pagina).nome);
        const TFoto antes = fotoOutrasPaginas(pagina);
        {
            TfrmConfiguracao f(nullptr, -1);
            f.show();
            QApplication::processEvents();
            f.SetPaginaAtiva(pagina);
            f.btConfirmarClick();
        }
        const TFoto depois = fotoOutrasPaginas(pagina);
        for (const auto& [chave, valor] : antes)
            EXPECT_EQ(depois.at(chave), valor) << chave.toStdString() << " changed by a Gravar on another page";
        // The hand-written keys outlive the Gravar of every page but their own, which shows
        // them (unchecked, with no row) and writes what it shows.
        const struct {
            const char* secao;
            const char* chave;
            int dona;
        } escritasAMao[] = {{"BALCAO", "HABILITA_ETAPA", pgBalcao}, {"BALCAO", "AGRUPAR_ITENS", pgBalcao},
                            {"MESA", "SOLICITA_QTDE_PESSOAS", pgMesa}};
        for (const auto& k : escritasAMao)
            if (pagina < k.dona)
                EXPECT_TRUE(TConfigIni::LeBoolean(QString::fromLatin1(k.secao), QString::fromLatin1(k.chave), false))
                    << k.secao << "/" << k.chave;
    }
    // The Balança page wrote its time-out as a number and as text: both readers get it.
    EXPECT_EQ(LerIntegerXML(QStringLiteral("EDBALANCATIMEOUT"), TServicosMenu::ArquivoCFG()), 1500);
    EXPECT_EQ(LerStringXML(QStringLiteral("EDBALANCATIMEOUT"), TServicosMenu::ArquivoCFG()), QStringLiteral("1500"));
    EXPECT_EQ(TServicosMenu::LerInteger(QStringLiteral("EDBALANCATIMEOUT"), 0), 1500);

    // Every screen that reads those settings opens, with nothing refused or broken on the way.
    const std::map<const char*, std::function<void()>> telas = {
        {"TfrmVendaBalcao", [] { vendas::TfrmVendaBalcao f; }},
        {"TfrmVendaBalcaoTouch", [] { vendas::TfrmVendaBalcaoTouch f; }},
        {"TfrmPDVNovo", [] { vendas::TfrmPDVNovo f; }},
        {"TfrmControleMesa M", [] { mesas::TfrmControleMesa f(nullptr, QStringLiteral("M")); }},
        {"TfrmControleMesa C", [] { mesas::TfrmControleMesa f(nullptr, QStringLiteral("C")); }},
        {"TfrmControleDeliveryNovo", [] { delivery::TfrmControleDeliveryNovo f(nullptr); }},
    };
    for (const auto& [nome, abre] : telas) {
        SCOPED_TRACE(nome);
        dialogs.Clear();
        try {
            abre();
        } catch (const EAbort&) {
            ADD_FAILURE() << "refused to open";
        } catch (const Exception& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
        for (const auto& d : dialogs.Modal()) ADD_FAILURE() << d.title.toStdString() << ": " << d.text.toStdString();
    }
}
