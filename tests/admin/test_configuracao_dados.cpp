// The settings screen's loader and saver over the four stores: defaults with no store, every
// entry round-tripping, rows removed by "" and 0, which store decides when a control has both
// a key and a row, refused saves that write nothing, the page-bound stores, what a save applies
// to the main window, config_mobile and the database maintenance.
#include "ConfiguracaoBanco.h"

#include "admin/uArmazensConfiguracao.h"
#include "admin/uCatalogoConfiguracao.h"
#include "admin/uConfigMobile.h"
#include "admin/uManutencaoBanco.h"
#include "core/Exceptions.h"
#include "core/uIniFile.h"
#include "core/uProgramasCompanheiros.h"
#include "support/FakePlatform.h"

#include <QFile>
#include <QSqlQuery>
#include <atomic>
#include <thread>

using namespace zunfo;
using namespace zunfo::admin;
using namespace zunfo::test;

namespace {

using T = TTipoConfiguracao;

// Gives the tests of the loader and saver a direct look into Config.ini, the list of pages they
// cover and a value to save for each kind of catalogue entry.
class ConfiguracaoDados : public ConfiguracaoBanco {
protected:
    // Reads the file itself, past the loader under test. The marker "<nenhum>" tells a missing key
    // from one stored as an empty text.
    static QString ini(const char* s, const char* k) { return TIniFile(TConfigIni::ArquivoConfig()).ReadString(QString::fromLatin1(s), QString::fromLatin1(k), QStringLiteral("<nenhum>")); }
    // Limits the round trip to these pages; catalogue entries that belong to other pages are
    // skipped.
    static bool paginaDestaArea(int p) {
        return p == pgGeral || p == pgEmpresa || p == tsEmail || p == pgMesa || p == pgComanda || p == pgDelivery || p == pgBalcao ||
               p == pgPDV || p == tsMobile || p == tsCardapioDigital;
    }
    // A value other than the default for every kind, valid for its control.
    static QVariant outroValor(const TItemConfiguracao& i) {
        if (i.controle == QLatin1String("ID_CIDADE")) return 3509502;
        if (i.controle == QLatin1String("edNumeroComandaInicio")) return 10;
        if (i.controle == QLatin1String("edNumeroComandaFim")) return 900;
        if (i.controle == QLatin1String("REGIME_TRIBUTARIO")) return QStringLiteral("3");
        switch (i.tipo) {
        case T::Marcacao:
        case T::SimNao:
        // Flips the default. An entry without a valid default counts as false, so it is saved as
        // true.
        case T::Chave: return !(i.padrao.isValid() && i.padrao.toBool());
        // The index of the last option, for example 2 in a group of three.
        case T::Radio: return i.itens.size() - 1;
        case T::Spin: return i.minimo + 1;
        // 12.5 has an exact binary form, so the round trip brings no rounding of its own, and the
        // two decimals of "12,50" can be checked in the written-only keys.
        case T::Decimal: return 12.5;
        // When a list keeps stored values apart from the shown items, the stored value is the one
        // to set.
        case T::Lista: return i.valores.isEmpty() ? i.itens.last() : i.valores.last();
        default: {
            // Fields of one or two characters get "11" cut to size, so "1" or "11". Other texts
            // carry the control's own name, which makes a value that lands in the wrong control
            // visible. A size of 0 means no limit; edMensagemCouvertMesa gives "V
            // EDMENSAGEMCOUVERTMESA", 23 characters, which fits its 40.
            const QString t = i.tamanho > 0 && i.tamanho <= 2 ? QStringLiteral("11") : QStringLiteral("V ") + i.controle.toUpper();
            return i.tamanho > 0 ? t.left(i.tamanho) : t;
        }
        }
    }
};

// A station without Config.ini and without the settings file shows the catalogue's defaults:
// the key's default where the key decides, the neutral value where a Tag-1 row decides.
TEST_F(ConfiguracaoDados, DefaultsWithoutAnyStore) {
    // The defaults below hold just for a station without this file, so the test stops here if the
    // set-up has left one.
    ASSERT_FALSE(QFileInfo::exists(TConfigIni::ArquivoConfig()));
    TConfiguracaoDados d;
    d.Carrega();
    // "Without any store" concerns the two files: the company row exists in the database, and the
    // name, the city and the service percentage come from there. The expected values are QVariants
    // so that one table can hold flags, numbers and texts.
    const struct {
        const char* controle;
        QVariant esperado;
    } casos[] = {
        {"ckbImprimirDetalhesItemMesa", true},       // key read after the rows, default true
        {"ckbImprimirDetalhesItemDelivery", true},
        {"ckbMensagemClienteNaoEncontrado", true},
        {"ckbHabilitaEtapaDelivery", true},
        {"ckbImprimirViaReduzidaCozinha", true},
        {"ckbPermiteFecharConta", true},
        {"ckbComputadorServidor", true},
        {"ckbVerificaAtualizacaoIniciar", true},
        {"chkPainelFinanceiro", false},              // EXIBE_PAINEL_FINANCEIRO true, inverted
        {"rgTipoPesquisaDelivery", 1},
        {"edtQtdeColunasGrid", 4},
        {"edtQtdeLinhasGrid", 6},
        {"edtAtualizacaoSegundosGrade", 7},
        {"edtDiasHistoricoBackup", 10},
        {"edtDelayImpressaoMobile", 5000},                // the main window's timer without the key
        {"ckbQtdePessoasMesa", false},               // key read before a missing row
        {"ckbImprimirDetalhesItemBalcao", true},
        {"rgAutenticacao", 0},                       // "None"
        {"edtSMTP", QString()},
        {"edTaxaAdicional", false},                  // "Não"
        {"edMobile", false},
        {"rgEmiteCupom", 0},
        {"edtIPComanda", QStringLiteral("127.0.0.1:8888/comanda/")},
        {"RAZAO_SOCIAL", QStringLiteral("PIZZARIA BOA MASSA LTDA")},
        {"edtPercentagemTaxaServico", 10.0},         // the company's column over the row
        {"cmbMobileTelaInicial", QStringLiteral("MESAS")},
        {"cmbMobileOrdenarProdutos", QStringLiteral("DESCRICAO")},
        {"cmbMobileTipoOrdenacao", QStringLiteral("ASC")},
        {"ckbHabilitaEtapaMobile", true},
        {"CIDADE", QStringLiteral("SÃO PAULO")},
        {"UF", QStringLiteral("SP")},
    };
    // The control's name is the failure message, because one loop covers the whole table.
    for (const auto& c : casos) EXPECT_EQ(d.Valor(QString::fromLatin1(c.controle)), c.esperado) << c.controle;
    EXPECT_EQ(d.estado.enderecoCardapio, QStringLiteral("http://127.0.0.1:8888/cardapio/"));
    EXPECT_EQ(d.estado.enderecoMonitor, QStringLiteral("http://127.0.0.1:8888/fenwor/"));
    EXPECT_TRUE(d.estado.ultimoEnvio.isEmpty());
    EXPECT_TRUE(d.estado.linkReleasesVisivel);
}

// Every entry of these pages, saved with a value other than its default, reads back the same
// after a new load; the written-only keys land in Config.ini with the control's value.
TEST_F(ConfiguracaoDados, EveryEntryRoundTripsThroughItsStore) {
    TConfiguracaoDados d;
    d.Carrega();
    QHash<QString, QVariant> esperado;
    for (const TItemConfiguracao& i : TCatalogoConfiguracao::Itens()) {
        // Entries that are only displayed are not saved from their own value, so they cannot take
        // part in the round trip.
        if (!paginaDestaArea(i.pagina) || i.apenasExibe) continue;
        const QVariant v = outroValor(i);
        d.SetValor(i.controle, v);
        esperado.insert(i.controle, v);
    }
    // This box shows the inverse of its key. The key's default is true, which leaves the box
    // unchecked, so checked is the value that differs; it replaces whatever outroValor chose in
    // the loop.
    d.SetValor(QStringLiteral("chkPainelFinanceiro"), true);
    esperado.insert(QStringLiteral("chkPainelFinanceiro"), true);
    d.paginaAtiva = tsMobile;  // config_mobile goes with its page
    ASSERT_TRUE(d.Grava()) << responder.LastText().toStdString();
    // A second object has no memory of the values set above, so what it shows must have come
    // through the stores.
    TConfiguracaoDados lido;
    lido.Carrega();
    for (auto it = esperado.constBegin(); it != esperado.constEnd(); ++it) {
        const TItemConfiguracao* i = TCatalogoConfiguracao::Item(it.key());
        QVariant v = lido.Valor(it.key());
        // Decimals are compared as numbers. The rest are compared as text, so it does not matter
        // whether a store hands back a number or its string.
        if (i->tipo == T::Decimal) EXPECT_DOUBLE_EQ(v.toDouble(), it.value().toDouble()) << it.key().toStdString();
        else EXPECT_EQ(v.toString(), it.value().toString()) << it.key().toStdString();
    }
    // The city name was not set by the loop: it follows from the id 3509502 that outroValor gives
    // to ID_CIDADE.
    EXPECT_EQ(lido.Valor(QStringLiteral("CIDADE")).toString(), QStringLiteral("CAMPINAS"));
    // written-only keys, the couvert values with a decimal comma
    EXPECT_EQ(ini("MESA", "VALOR_MULHER"), QStringLiteral("12,50"));
    EXPECT_EQ(ini("COMANDA", "VALOR_HOMEM"), QStringLiteral("12,50"));
    EXPECT_EQ(ini("MESA", "HABILITA_COUVERT"), QStringLiteral("1"));
    EXPECT_EQ(ini("MESA", "TEXTO_COUVERT"), QStringLiteral("V EDMENSAGEMCOUVERTMESA").left(40));
    EXPECT_EQ(ini("GERAL", "EXIBE_PAINEL_FINANCEIRO"), QStringLiteral("0"));  // box checked
    // the password is kept enciphered; the extra rows follow their boxes
    EXPECT_NE(LerStringXML(QStringLiteral("SENHA_SMTP"), arquivoCfg()), QStringLiteral("V EDTSENHA"));
    EXPECT_EQ(LerStringXML(QStringLiteral("PORTA_SMTP"), arquivoCfg()), QStringLiteral("1"));
    EXPECT_EQ(LerStringXML(QStringLiteral("AUTENTICACAO"), arquivoCfg()), QStringLiteral("2"));
    EXPECT_TRUE(LerBooleanXML(QStringLiteral("EXIBI_JANELA_CHAMADA"), arquivoCfg()));
    EXPECT_TRUE(LerBooleanXML(QStringLiteral("IMPRIMI_PEDIDO_COZINHA"), arquivoCfg()));
    // The loaded defaults and the changed values end up in a single row, since this table holds
    // one configuration and not one row per entry.
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM config_mobile").toInt(), 1);
    EXPECT_EQ(TestDatabase::Scalar("SELECT taxa_servico_regulamentada FROM empresas").toInt(), 1);
    EXPECT_EQ(TestDatabase::Scalar("SELECT tipo_couvert_mesa FROM empresas").toInt(), 1);
}

// An empty text and a zero remove the row (the next read gives the reader's default); a
// Boolean is always stored (by the Gravar of the page that shows it).
TEST_F(ConfiguracaoDados, EmptyTextAndZeroRemoveTheRow) {
    TConfiguracaoDados d;
    d.Carrega();
    // The false value of ckExigirGarcomLancarItem is stored only by a save made from its own page,
    // and the last check of this test depends on it.
    d.paginaAtiva = TCatalogoConfiguracao::Item(QStringLiteral("ckExigirGarcomLancarItem"))->pagina;
    d.SetValor(QStringLiteral("edCaminhoPgDump"), QStringLiteral("/usr/bin/pg_dump"));
    d.SetValor(QStringLiteral("edtQuantidadeFidelidade"), 7);
    d.SetValor(QStringLiteral("rgTipoPesquisaBalcao"), 1);
    ASSERT_TRUE(d.Grava());
    // The rows must exist after the first save; otherwise their absence after the second would
    // prove nothing.
    for (const char* r : {"EDCAMINHOPGDUMP", "QUANTIDADE_FIDELIDADE", "RGTIPOPESQUISABALCAO"}) EXPECT_TRUE(temLinha(QString::fromLatin1(r))) << r;
    d.SetValor(QStringLiteral("edCaminhoPgDump"), QString());
    d.SetValor(QStringLiteral("edtQuantidadeFidelidade"), 0);
    d.SetValor(QStringLiteral("rgTipoPesquisaBalcao"), 0);
    ASSERT_TRUE(d.Grava());
    // The reads below pass defaults that were never saved, "<padrão>" and -1. Getting them back
    // shows that the row is gone, and not that an empty text or a zero was stored.
    const TConfiguracaoFormulario cfg(QStringLiteral("CONFIGURACAO"));
    EXPECT_EQ(cfg.LerString(QStringLiteral("EDCAMINHOPGDUMP"), QStringLiteral("<padrão>")), QStringLiteral("<padrão>"));
    EXPECT_EQ(cfg.LerInteger(QStringLiteral("QUANTIDADE_FIDELIDADE"), -1), -1);
    EXPECT_EQ(cfg.LerInteger(QStringLiteral("RGTIPOPESQUISABALCAO"), -1), -1);
    // The opposite proof for a Boolean: the default passed is true, so the answer false can only
    // come from a stored row.
    EXPECT_EQ(cfg.LerBoolean(QStringLiteral("CKEXIGIRGARCOMLANCARITEM"), true), false);  // stored false
}

// Which store decides: the MESA, COMANDA, BALCAO and PDV keys are read before the rows, so
// the row decides (a missing row shows unchecked); the IMPRIME_DETALHES_CONTA keys,
// PDV/NAO_ABRIR_TELA_PESQUISA and the DELIVERY keys are read after, so the key decides.
TEST_F(ConfiguracaoDados, KeyVersusRow) {
    // Key and row are given opposite values wherever both exist, so the result shows which one
    // decided. For ckbQtdePessoasMesa a true key without a row gives false, and a false key with a
    // true row gives true; for ckbImprimirDetalhesItemMesa a false key with a true row gives
    // false.
    const struct {
        const char* controle;
        const char* secao;
        const char* chave;
        bool valorChave;
        int linha;  // -1 none, 0 false, 1 true
        bool esperado;
    } casos[] = {
        {"ckbQtdePessoasMesa", "MESA", "SOLICITA_QTDE_PESSOAS", true, -1, false},
        {"ckbQtdePessoasMesa", "MESA", "SOLICITA_QTDE_PESSOAS", false, 1, true},
        {"ckbSolicitarNomeComanda", "COMANDA", "SOLICITAR_NOME_ABERTURA", true, 0, false},
        {"ckbSenhaAleatoria", "BALCAO", "SENHA_ALEATORIA", true, -1, false},
        {"ckbImprimeValeProdutoPDV", "PDV", "IMPRIME_VALE_PRODUTO", false, 1, true},
        {"ckbImprimirDetalhesItemMesa", "MESA", "IMPRIME_DETALHES_CONTA", false, 1, false},
        {"ckbImprimirDetalhesItemComanda", "COMANDA", "IMPRIME_DETALHES_CONTA", true, 0, true},
        {"ckbNaoAbrirPesquisa", "PDV", "NAO_ABRIR_TELA_PESQUISA", true, 0, true},
        {"ckbVendePorPeso", "DELIVERY", "COMPLETA_FRACIONADO", true, 0, true},
        {"ckbPermiteFecharConta", "GERAL", "PERMITE_FECHAR_CONTA", false, 1, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.controle);
        // Removes the rows of the previous case. Config.ini may stay, since each case writes its
        // own key anew on the next line.
        QFile::remove(arquivoCfg());
        TConfigIni::GravaBoolean(QString::fromLatin1(c.secao), QString::fromLatin1(c.chave), c.valorChave);
        // In these cases the row is named after the control, in upper case.
        const QString linha = QString::fromLatin1(c.controle).toUpper();
        // With -1 no row is written, which is not the same as writing false: a missing row lets
        // the loader's own rule for absence apply.
        if (c.linha >= 0) GravaBooleanXML(linha, c.linha == 1, arquivoCfg());
        TConfiguracaoDados d;
        d.Carrega();
        EXPECT_EQ(d.Valor(QString::fromLatin1(c.controle)).toBool(), c.esperado);
        // the Gravar of the control's page writes key and row from the same control
        d.paginaAtiva = TCatalogoConfiguracao::Item(QString::fromLatin1(c.controle))->pagina;
        ASSERT_TRUE(d.Grava());
        // The default passed is the opposite of the expected value, so a key that was not written
        // fails the check. After the save the key and the row agree, even where they disagreed
        // before.
        EXPECT_EQ(TConfigIni::LeBoolean(QString::fromLatin1(c.secao), QString::fromLatin1(c.chave), !c.esperado), c.esperado);
        EXPECT_EQ(LerBooleanXML(linha, arquivoCfg()), c.esperado);
    }
}

// The couvert and service-fee keys are only written: the screen shows its rows.
TEST_F(ConfiguracaoDados, WrittenOnlyKeysAreNotReadBack) {
    // Key and row hold different texts, so the one on the screen names its source.
    TConfigIni::GravaString(QStringLiteral("MESA"), QStringLiteral("TEXTO_COUVERT"), QStringLiteral("DA CHAVE"));
    TConfigIni::GravaString(QStringLiteral("COMANDA"), QStringLiteral("VALOR_MULHER"), QStringLiteral("99,00"));
    TConfiguracaoFormulario cfg(QStringLiteral("CONFIGURACAO"));
    cfg.GravaString(QStringLiteral("EDMENSAGEMCOUVERTMESA"), QStringLiteral("DA LINHA"));
    TConfiguracaoDados d;
    d.Carrega();
    EXPECT_EQ(d.Valor(QStringLiteral("edMensagemCouvertMesa")).toString(), QStringLiteral("DA LINHA"));
    // No row was written for this control. It shows 0 although its key holds 99,00, so the key is
    // not used even as a fallback.
    EXPECT_DOUBLE_EQ(d.Valor(QStringLiteral("edValorCouvertFemComanda")).toDouble(), 0.0);
}

// A refused save shows its alert, points at the control and writes nothing anywhere.
TEST_F(ConfiguracaoDados, RefusedSaveTouchesNoStore) {
    // Each case breaks a single rule through prepara; texto is the alert expected and foco the
    // control that the screen must point at.
    const struct {
        const char* nome;
        std::function<void(TConfiguracaoDados&)> prepara;
        const char* texto;
        const char* foco;
    } casos[] = {
        {"tab range", [](TConfiguracaoDados& d) { d.SetValor(QStringLiteral("edNumeroComandaFim"), 1); },
         "O número final das comandas deve ser maior que o número inicial !", "edNumeroComandaFim"},
        {"tab couvert", [](TConfiguracaoDados& d) { d.SetValor(QStringLiteral("ckCouvertComanda"), true); },
         "É necessário informar a mensagem do couvert !", "edMensagemCouvertComanda"},
        {"table couvert", [](TConfiguracaoDados& d) {
             // The couvert is switched on with a message of three blanks, which must be refused
             // just like an empty one.
             d.SetValor(QStringLiteral("ckCouvertMesa"), true);
             d.SetValor(QStringLiteral("edMensagemCouvertMesa"), QStringLiteral("   "));
         }, "É necessário informar a mensagem do couvert !", "edMensagemCouvertMesa"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both files are deleted before each case, so that finding one of them after the refused
        // save means that something was written.
        QFile::remove(TConfigIni::ArquivoConfig());
        QFile::remove(arquivoCfg());
        responder.Clear();
        TConfiguracaoDados d;
        d.Carrega();
        // Deleted once more after the load: a settings file found later can then come only from
        // Grava.
        QFile::remove(arquivoCfg());
        // This change is meant for the database and the next for Config.ini. Both are valid, so a
        // save that wrote one store before checking the rest would be caught by the checks at the
        // end.
        d.SetValor(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("OUTRO NOME"));
        d.SetValor(QStringLiteral("ckbBalcaoImpressaoIngredientes"), true);  // a key of the first step
        c.prepara(d);
        EXPECT_FALSE(d.Grava());
        ASSERT_FALSE(responder.Modal().isEmpty());
        EXPECT_EQ(responder.LastTitle(), QStringLiteral("ALERTA"));
        EXPECT_EQ(responder.LastText(), QString::fromUtf8(c.texto));
        EXPECT_EQ(d.foco, QString::fromLatin1(c.foco));
        EXPECT_FALSE(QFileInfo::exists(TConfigIni::ArquivoConfig()));
        EXPECT_FALSE(QFileInfo::exists(arquivoCfg()));
        EXPECT_EQ(TestDatabase::Scalar("SELECT emp_002 FROM empresas").toString(), QStringLiteral("PIZZARIA BOA MASSA LTDA"));
    }
    // a check another page registers refuses the same way
    TEtapasConfiguracao::RegistraVerificacao([](TConfiguracaoDados&) { return false; });
    // A new object with no invalid values, which leaves the registered check as the reason for the
    // refusal.
    TConfiguracaoDados d;
    d.Carrega();
    QFile::remove(arquivoCfg());
    EXPECT_FALSE(d.Grava());
    EXPECT_FALSE(QFileInfo::exists(TConfigIni::ArquivoConfig()));
}

// Saving on the Geral page writes neither a page-bound key nor config_mobile; on their page
// they are written, and the steps other pages register run there.
TEST_F(ConfiguracaoDados, PageBoundStoresOnlyFromTheirPage) {
    // A made-up entry on the NF-e page. soPaginaAtiva ties its writing to that page, and
    // ComConfigIni lets it be loaded only while Config.ini exists. It must be registered before
    // Carrega so that the load already knows it.
    TItemConfiguracao nfe;
    nfe.pagina = tsNFe;
    nfe.controle = QStringLiteral("edtTesteNFePagina");
    nfe.tipo = T::Texto;
    nfe.secao = QStringLiteral("NFE");
    nfe.chave = QStringLiteral("TESTE_PAGINA");
    nfe.soPaginaAtiva = true;
    nfe.etapaGravacao = 11;
    nfe.etapaChave = TEtapaChave::ComConfigIni;
    TCatalogoConfiguracao::Registra({nfe});
    // Counts the runs of the registered step. The count adds up over the pages below and is not
    // reset.
    int gravaNFe = 0;
    TEtapasConfiguracao::Registra(TEtapaConfiguracao::GravaNFe, [&](TConfiguracaoDados&) { ++gravaNFe; });
    TConfiguracaoDados d;
    d.Carrega();
    d.SetValor(QStringLiteral("edtTesteNFePagina"), QStringLiteral("valor"));
    // The order matters: the Geral page has to come first, while the step's counter and the mobile
    // table are still at zero.
    for (const int pagina : {int(pgGeral), int(tsNFe), int(tsMobile), int(tsCardapioDigital)}) {
        SCOPED_TRACE(pagina);
        d.paginaAtiva = pagina;
        ASSERT_TRUE(d.Grava());
        EXPECT_EQ(ini("NFE", "TESTE_PAGINA"), pagina == tsNFe ? QStringLiteral("valor") : QStringLiteral("<nenhum>"));
        // Expecting 1 also on the two pages after tsNFe shows that the step ran once, on its own
        // page, and not again.
        EXPECT_EQ(gravaNFe, pagina == pgGeral ? 0 : 1);
        // Relies on the numeric order of the pages: pgGeral and tsNFe lie below tsMobile and
        // expect no row, while tsMobile and tsCardapioDigital expect one.
        EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM config_mobile").toInt(), pagina >= tsMobile ? 1 : 0);
        // Takes away the key just written, so the later pages have to show "<nenhum>"; a leftover
        // value would look as if they had written it.
        if (pagina == tsNFe) QFile::remove(TConfigIni::ArquivoConfig());
    }
    // loaded only while Config.ini exists
    TConfigIni::GravaString(QStringLiteral("NFE"), QStringLiteral("TESTE_PAGINA"), QStringLiteral("lido"));
    d.Carrega();
    EXPECT_EQ(d.Valor(QStringLiteral("edtTesteNFePagina")).toString(), QStringLiteral("lido"));
    // The same object is loaded again without the file. The box must become empty and not keep
    // "lido" from the previous load.
    QFile::remove(TConfigIni::ArquivoConfig());
    d.Carrega();
    EXPECT_EQ(d.Valor(QStringLiteral("edtTesteNFePagina")).toString(), QString());
}

// Stands in for the main window and keeps the last set of values that a save handed over, without
// acting on it.
class MenuGravado : public IMenuConfiguracao {
public:
    void AplicaConfiguracao(const TAplicacaoMenu& a) override {
        ultimo = a;
        ++vezes;
    }
    TAplicacaoMenu ultimo;
    int vezes = 0;
};

// What a save applies to the running main window, by the stores it reads.
TEST_F(ConfiguracaoDados, SaveAppliesTimersAndButtonsToTheMainWindow) {
    MenuGravado menu;
    // Grava reaches the main window through this registration, so it has to be made before the
    // first save.
    SetMenuConfiguracao(&menu);
    // Each case fills the stores through prepara and checks through confere what the save passed
    // on. The first case gives the state with nothing configured, where the delivery timer is off
    // but still carries its interval of 10000.
    const struct {
        const char* nome;
        std::function<void()> prepara;
        std::function<void(const TAplicacaoMenu&)> confere;
    } casos[] = {
        {"nothing set", [] {},
         [](const TAplicacaoMenu& a) {
             EXPECT_FALSE(a.integracaoDeliveryAtiva);
             EXPECT_EQ(a.intervaloIntegracaoDelivery, 10000);
             EXPECT_FALSE(a.filaImpressaoAtiva);
             EXPECT_TRUE(a.vendas);
             EXPECT_TRUE(a.consoleFiscal);
             EXPECT_FALSE(a.menuTef);
             EXPECT_FALSE(a.cargaBalanca);
             EXPECT_FALSE(a.statusIfood);
         }},
        {"delivery monitor every 25 s",
         [] {
             TConfigIni::GravaBoolean(QStringLiteral("INTEGRACAO_DELIVERY"), QStringLiteral("ATIVA_MONITOR_INTEGRACAO"), true);
             // The key holds seconds and the timer takes milliseconds, so 25 becomes 25000. The
             // interval of the print queue, read from the company row, is converted in the same
             // way: 7 becomes 7000.
             TConfigIni::GravaInteger(QStringLiteral("INTEGRACAO_DELIVERY"), QStringLiteral("INTERVALO_ALERTA"), 25);
         },
         [](const TAplicacaoMenu& a) {
             EXPECT_TRUE(a.integracaoDeliveryAtiva);
             EXPECT_EQ(a.intervaloIntegracaoDelivery, 25000);
         }},
        {"ESC/POS queue every 7 s", [] { TestDatabase::Exec("UPDATE empresas SET modo_escpos = 1, intervalo_monitoramento = 7"); },
         [](const TAplicacaoMenu& a) {
             EXPECT_TRUE(a.filaImpressaoAtiva);
             EXPECT_EQ(a.intervaloFilaImpressao, 7000);
         }},
        {"connectors, TEF and scale",
         [] {
             TConfigIni::GravaBoolean(QStringLiteral("IFOOD"), QStringLiteral("HABILITA_INTEGRACAO_IFOOD_DISTRIBUIDO"), true);
             TConfigIni::GravaBoolean(QStringLiteral("WABIZ"), QStringLiteral("HABILITA_INTEGRACAO_WABIZ"), true);
             TConfigIni::GravaBoolean(QStringLiteral("TEF"), QStringLiteral("HABILITA_INTEGRACAO_TEF"), true);
             TConfigIni::GravaBoolean(QStringLiteral("BALANCA"), QStringLiteral("ATIVA_LEITURA_CODIGO_BALANCA"), true);
         },
         [](const TAplicacaoMenu& a) {
             EXPECT_TRUE(a.statusIfood);
             EXPECT_TRUE(a.statusWabiz);
             // Its key was not set, so the other connectors must not switch this indicator on.
             EXPECT_FALSE(a.statusTavlio);
             EXPECT_TRUE(a.menuTef);
             EXPECT_TRUE(a.cargaBalanca);
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears just the keys of the earlier cases. The company row changed by the ESC/POS case
        // stays changed, so cases placed after it cannot count on an idle print queue.
        QFile::remove(TConfigIni::ArquivoConfig());
        c.prepara();
        TConfiguracaoDados d;
        d.Carrega();
        ASSERT_TRUE(d.Grava());
        c.confere(menu.ultimo);
    }
    // the screen's own switches: no sale closing here, no fiscal document, mobile printing
    TConfiguracaoDados d;
    d.Carrega();
    d.SetValor(QStringLiteral("ckbPermiteFecharConta"), false);
    // With this option at 2 the fiscal console goes off; with the default 0, in the first case
    // above, it was on.
    d.SetValor(QStringLiteral("rgEmiteCupom"), 2);
    d.SetValor(QStringLiteral("edMobile"), true);
    d.SetValor(QStringLiteral("edtDelayImpressaoMobile"), 4500);
    ASSERT_TRUE(d.Grava());
    EXPECT_FALSE(menu.ultimo.vendas);
    EXPECT_FALSE(menu.ultimo.consoleFiscal);
    // The first save sets the session flags and the second acts on them, which is why Grava is
    // called twice before the mobile timer is checked.
    EXPECT_TRUE(DadosSessao().bImprimeMobile);
    EXPECT_TRUE(DadosSessao().bTerminouImpMobile);
    ASSERT_TRUE(d.Grava());  // the flag set by the last save restarts the mobile timer
    EXPECT_TRUE(menu.ultimo.reiniciaImpressaoMobile);
    // The mobile delay is already in milliseconds and passes unchanged, while the delivery and
    // queue intervals are multiplied by 1000.
    EXPECT_EQ(menu.ultimo.intervaloImpressaoMobile, 4500);
    EXPECT_EQ(responder.LastTitle(), QStringLiteral("FINALIZADO COM SUCESSO"));
    EXPECT_EQ(responder.LastText(), QStringLiteral("Configurações gravadas com sucesso !"));
}

// The company's row and its second UPDATE touch only the logged company.
TEST_F(ConfiguracaoDados, CompanyRowIsTheLoggedOne) {
    // The second company gets values that differ from those saved below, so an UPDATE that missed
    // its WHERE would overwrite them and be noticed.
    TestDatabase::Exec("INSERT INTO empresas (emp_001, emp_002, taxa_servico, tempo_sem_pedido) VALUES (2, 'OUTRA', 3, 9)");
    TConfiguracaoDados d;
    d.Carrega();
    d.SetValor(QStringLiteral("edtPercentagemTaxaServico"), 12.5);
    d.SetValor(QStringLiteral("MinutosSemPedido"), 30);
    // The apostrophe would end a quoted SQL literal early, so the name comes back whole only if it
    // is bound or escaped.
    d.SetValor(QStringLiteral("NOME_FANTASIA"), QStringLiteral("O'BRIEN PIZZAS"));
    ASSERT_TRUE(d.Grava());
    EXPECT_DOUBLE_EQ(TestDatabase::Scalar("SELECT taxa_servico FROM empresas WHERE emp_001 = 1").toDouble(), 12.5);
    EXPECT_EQ(TestDatabase::Scalar("SELECT tempo_sem_pedido FROM empresas WHERE emp_001 = 1").toInt(), 30);
    EXPECT_EQ(TestDatabase::Scalar("SELECT emp_003 FROM empresas WHERE emp_001 = 1").toString(), QStringLiteral("O'BRIEN PIZZAS"));
    EXPECT_DOUBLE_EQ(TestDatabase::Scalar("SELECT taxa_servico FROM empresas WHERE emp_001 = 2").toDouble(), 3.0);
    EXPECT_EQ(TestDatabase::Scalar("SELECT tempo_sem_pedido FROM empresas WHERE emp_001 = 2").toInt(), 9);
    EXPECT_EQ(TestDatabase::Scalar("SELECT emp_002 FROM empresas WHERE emp_001 = 2").toString(), QStringLiteral("OUTRA"));
}

// config_mobile: the defaults of an empty table, the insert of the first save, the update of
// the next, a first screen that is not in the list, and two first saves at once.
TEST_F(ConfiguracaoDados, ConfigMobileRow) {
    // Works on the value map directly, without the screen. Loading first fills the map with the
    // defaults, so the saves below write a complete row and not just the two values changed here.
    TValores v;
    TConfigMobile::doCarregaConfiguracoesMobile(v, MainDatabase());
    EXPECT_EQ(v.value(QStringLiteral("cmbMobileTelaInicial")).toString(), QStringLiteral("MESAS"));
    EXPECT_EQ(v.value(QStringLiteral("cmbMobileTipoComanda")).toInt(), 0);
    EXPECT_TRUE(v.value(QStringLiteral("ckbHabilitaEtapaMobile")).toBool());
    EXPECT_FALSE(v.value(QStringLiteral("ckbMobilePermiteReimpressao")).toBool());
    v.insert(QStringLiteral("cmbMobileTipoComanda"), 3);
    v.insert(QStringLiteral("ckbExibeTotalizarComandaMobile"), true);
    TConfigMobile::doGavaConfiguracoesMobile(v, MainDatabase());
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM config_mobile").toInt(), 1);
    EXPECT_EQ(TestDatabase::Scalar("SELECT exibe_totalizador FROM config_mobile").toInt(), 1);
    // Not set in this test: the column gets its value from the defaults loaded at the start.
    EXPECT_TRUE(TestDatabase::Scalar("SELECT exibe_botao_adicionar_rodape FROM config_mobile").toBool());
    v.insert(QStringLiteral("cmbMobileTelaInicial"), QStringLiteral("COMANDAS_NOME"));
    // The row exists now, so this save has to update it; the count staying at 1 tells the update
    // from a second insert.
    TConfigMobile::doGavaConfiguracoesMobile(v, MainDatabase());
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM config_mobile").toInt(), 1);
    EXPECT_EQ(TestDatabase::Scalar("SELECT pagina_inicial FROM config_mobile").toString(), QStringLiteral("COMANDAS_NOME"));
    // Prepares two checks at once: a first screen that the list does not know, and a column that
    // the screen does not edit.
    TestDatabase::Exec("UPDATE config_mobile SET pagina_inicial = 'OUTRA_TELA', servidor = 'CAIXA-1'");
    TValores lido;
    TConfigMobile::doCarregaConfiguracoesMobile(lido, MainDatabase());
    // An unknown first screen is shown as an empty choice, without being replaced by MESAS and
    // without stopping the load: the tab type 3 is still read.
    EXPECT_EQ(lido.value(QStringLiteral("cmbMobileTelaInicial")).toString(), QString());
    EXPECT_EQ(lido.value(QStringLiteral("cmbMobileTipoComanda")).toInt(), 3);
    TConfigMobile::doGavaConfiguracoesMobile(v, MainDatabase());
    // The update must leave the columns it does not own alone, so the server name survives the
    // save.
    EXPECT_EQ(TestDatabase::Scalar("SELECT servidor FROM config_mobile").toString(), QStringLiteral("CAIXA-1"));

    // two stations saving the first row at once
    for (int rodada = 0; rodada < 10; ++rodada) {
        // Emptied in every round, so that both threads meet a table without a row and compete for
        // the first insert. One round could pass by lucky timing, hence ten.
        TestDatabase::Truncate({"config_mobile"});
        std::atomic<int> erros{0};
        const auto estacao = [&](int n) {
            // Qt allows a connection to be used only in the thread that created it, so each thread
            // opens its own; round and number keep the names from clashing.
            const QString nome = QStringLiteral("estacao_%1_%2").arg(rodada).arg(n);
            {
                // Lives in an inner block so that the handle is destroyed before removeDatabase,
                // which must not run while a connection object of that name still exists.
                QSqlDatabase db = TestDatabase::Connection(nome);
                // An exception that left the thread's function would terminate the whole test
                // program, so it is caught here and counted. The counter is atomic because both
                // threads may raise it.
                try {
                    TConfigMobile::doGavaConfiguracoesMobile(v, db);
                } catch (const Exception&) {
                    ++erros;
                }
                db.close();
            }
            QSqlDatabase::removeDatabase(nome);
        };
        std::thread a(estacao, 1), b(estacao, 2);
        // Both threads must have finished before the counter and the table are read.
        a.join();
        b.join();
        EXPECT_EQ(erros.load(), 0);
        EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM config_mobile").toInt(), 1);
    }
    // a broken table raises with the screen's text
    TestDatabase::Exec("ALTER TABLE config_mobile RENAME TO config_mobile_x");
    TValores x;
    // With the table renamed the query has to fail, and the error must carry the screen's prefix
    // rather than the bare text of the database.
    try {
        TConfigMobile::doCarregaConfiguracoesMobile(x, MainDatabase());
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Erro ao Carregar Configurações: \r\n")));
    }
    // The table gets its name back for the code that uses it next. The line is also reached when
    // an expectation above fails, because those checks do not leave the function.
    TestDatabase::Exec("ALTER TABLE config_mobile_x RENAME TO config_mobile");
}

// Maintenance: "no" runs nothing; "yes" runs the eight statements in order, tells the end
// and restarts; a failing statement shows its error and restarts nothing.
TEST_F(ConfiguracaoDados, DatabaseMaintenance) {
    // Records the programs that would be started, so the restart can be counted without launching
    // anything.
    FakeExecutaPrograma executor;
    int encerrou = 0;
    // Puts a counter in the place of ending the application, which would otherwise take the test
    // program with it.
    TProgramasCompanheiros::SetEncerraAplicacao([&] { ++encerrou; });
    QStringList rodadas;
    // Collects the statements instead of running them. It throws at caixaitem, the seventh of the
    // eight tables, but only when the marker "falha" is in the list; the failing case places it
    // there, so the normal runs go through.
    TManutencaoBanco::SetExecutor([&](const QString& sql) {
        if (sql.contains(QStringLiteral("caixaitem")) && rodadas.contains(QStringLiteral("falha"))) throw Exception(QStringLiteral("deadlock detected"));
        rodadas << sql;
    });
    // 2 is not the yes answer, which is 6, so the question is shown and nothing else may happen.
    responder.Answer(2);
    EXPECT_FALSE(TManutencaoBanco::Executa(TManutencaoBanco::TTipo::Limpeza));
    EXPECT_TRUE(rodadas.isEmpty());
    EXPECT_EQ(responder.LastTitle(), QStringLiteral("CONFIRMAÇÃO"));
    EXPECT_EQ(responder.LastText(), QStringLiteral("Deseja executar essa Operação ?\r\nAo final o sistema será reiniciado !"));
    EXPECT_TRUE(executor.iniciados.isEmpty());

    for (const auto tipo : {TManutencaoBanco::TTipo::Limpeza, TManutencaoBanco::TTipo::Reindexacao}) {
        rodadas.clear();
        responder.Answer(6);
        EXPECT_TRUE(TManutencaoBanco::Executa(tipo));
        const QString prefixo = tipo == TManutencaoBanco::TTipo::Limpeza ? QStringLiteral("VACUUM FULL VERBOSE ") : QStringLiteral("REINDEX TABLE ");
        QStringList esperado;
        // The list comparison checks the order as well as the contents. The first entries are
        // "VACUUM FULL VERBOSE venda;" and "REINDEX TABLE venda;".
        for (const char* t : {"venda", "vendaitem", "venda_pag_antecipado", "vendaitemopcional", "encerravenda", "encerravendaitem",
                              "caixaitem", "clientes"})
            esperado << prefixo + QString::fromLatin1(t) + QLatin1Char(';');
        EXPECT_EQ(rodadas, esperado);
        EXPECT_EQ(responder.LastTitle(), QStringLiteral("MENSAGEM DO SISTEMA"));
        EXPECT_EQ(responder.LastText(), tipo == TManutencaoBanco::TTipo::Limpeza ? QStringLiteral("Limpeza finalizada com sucesso !")
                                                                                : QStringLiteral("Reindexação finalizada com sucesso !"));
    }
    // One restart for each of the two successful runs; the refused run before them added none.
    EXPECT_EQ(executor.iniciados.size(), 2);
    // The position and the total are padded to two digits: 1 is shown as 01 and 8 as 08.
    EXPECT_EQ(TManutencaoBanco::Progresso(TManutencaoBanco::TTipo::Limpeza, 1), QStringLiteral("Processando manutenção ... 01 de 08"));
    EXPECT_EQ(TManutencaoBanco::Progresso(TManutencaoBanco::TTipo::Reindexacao, 8), QStringLiteral("Processando reindexação ... 08 de 08"));

    // Replaces the collected statements with the marker that makes the executor throw.
    rodadas = {QStringLiteral("falha")};
    responder.Answer(6);
    EXPECT_FALSE(TManutencaoBanco::Executa(TManutencaoBanco::TTipo::Reindexacao));
    EXPECT_EQ(responder.LastTitle(), QStringLiteral("ERRO"));
    EXPECT_FALSE(responder.LastText().isEmpty());  // the server's reason, in Portuguese
    // Still 2: the failed run returned false and did not restart the application.
    EXPECT_EQ(executor.iniciados.size(), 2);

    // the statements themselves run on the real server
    TManutencaoBanco::SetExecutor({});
    responder.Answer(6);
    // The empty executor set above gives way to the real database from here on.
    EXPECT_TRUE(TManutencaoBanco::Executa(TManutencaoBanco::TTipo::Reindexacao)) << responder.LastText().toStdString();
    responder.Answer(6);
    // PostgreSQL refuses VACUUM inside a transaction block, so this run also proves that the
    // statements are sent outside one.
    EXPECT_TRUE(TManutencaoBanco::Executa(TManutencaoBanco::TTipo::Limpeza)) << responder.LastText().toStdString();
    // Removes the function that holds a reference to the local counter before that counter goes
    // out of scope.
    TProgramasCompanheiros::SetEncerraAplicacao({});
}

// The batched settings file leaves what the same writes one by one leave.
TEST_F(ConfiguracaoDados, BatchedSettingsFileEqualsRowByRowWrites) {
    // The form name POR_LINHA leads to this file under CONF, while the batch is given its path
    // directly.
    const QString porLinha = home->File(QStringLiteral("CONF/POR_LINHA.XML"));
    const QString emLote = home->File(QStringLiteral("CONF/LOTE.XML"));
    TConfiguracaoFormulario individual(QStringLiteral("POR_LINHA"));
    TLoteConfiguracaoXML lote(emLote);
    // Applies the same write to both writers, so the two sequences cannot drift apart. The lambdas
    // below take auto& because the writers are different classes with methods of the same names.
    const auto ambos = [&](const std::function<void(TConfiguracaoFormulario&)>& a, const std::function<void(TLoteConfiguracaoXML&)>& b) {
        a(individual);
        b(lote);
    };
    ambos([](auto& c) { c.GravaString("A", "texto"); }, [](auto& c) { c.GravaString("A", "texto"); });
    ambos([](auto& c) { c.GravaInteger("B", 5); }, [](auto& c) { c.GravaInteger("B", 5); });
    ambos([](auto& c) { c.GravaBoolean("C", false); }, [](auto& c) { c.GravaBoolean("C", false); });
    ambos([](auto& c) { c.GravaFloat("D", 1.25); }, [](auto& c) { c.GravaFloat("D", 1.25); });
    // From here on the writes touch rows that exist: the empty text removes A, B changes from 5 to
    // 7, and the zero removes D. C stays stored as false, so B and C are what remains.
    ambos([](auto& c) { c.GravaString("A", ""); }, [](auto& c) { c.GravaString("A", ""); });
    ambos([](auto& c) { c.GravaInteger("B", 7); }, [](auto& c) { c.GravaInteger("B", 7); });
    ambos([](auto& c) { c.GravaFloat("D", 0); }, [](auto& c) { c.GravaFloat("D", 0); });
    // The batch must be saved before its file is opened, since the writes above are only gathered
    // until then.
    lote.Salva();
    QFile a(porLinha), b(emLote);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    // Comparing the raw bytes covers the order of the rows and the formatting of the file, and not
    // just the values that a reader would return.
    EXPECT_EQ(a.readAll(), b.readAll());
    (void)porLinha;
}

}  // namespace
