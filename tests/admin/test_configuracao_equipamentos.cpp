// The equipment pages of the settings screen: their settings through the stores, the receipt
// layout's rows, the loading fixes, the printers list (icons, role lists, deletion behind the
// technician's code), the test print on a loopback printer and spooler, the drawer kick per
// model, the serial scale's readings on a pseudo-terminal, the label decoding, the product
// export, the micro-terminal controls over a stand-in server, and the field behaviours.
#include "ConfiguracaoBanco.h"

#include "admin/forms/uConfiguracao.h"
#include "admin/forms/uConfiguracaoEquipamentos.h"
#include "admin/uEquipamentosConfiguracao.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uFuncoes.h"
#include "core/uIniFile.h"
#include "core/uServidorMicroTerminal.h"
#include "printing/uImpressao.h"
#include "printing/uZORePosPrinter.h"
#include "support/ImpressoraTcpFalsa.h"
#include "support/SimuladorBalanca.h"
#include "support/SimuladorMicroTerminal.h"
#include "core/uDm.h"
#include "sales/uMicroTerminal.h"
#include "sales/uZOReMTer.h"
#include "support/SpoolerFalso.h"

#include "core/uPaths.h"

#include <QCheckBox>
#include <QDate>
#include <QFocusEvent>
#include <QSqlError>
#include <QSqlQuery>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTcpServer>
#include <mutex>
#include <thread>

using namespace zunfo;
using namespace zunfo::admin;
using namespace zunfo::test;

namespace {

using T = TTipoConfiguracao;
using Estado = SimuladorBalanca::TEstado;

// The micro-terminal server as the screen sees it: connections that come and go, the list
// behind a lock, and what each terminal got.
class ServidorFalso : public IServidorMicroTerminal {
public:
    bool Ajusta() override { return ajustaOk; }
    void Desativar() override { ++desativacoes; }
    void TravaConexoes() override {
        m_trava.lock();
        ++travas;
        if (aoTravar) aoTravar();
    }
    QList<TConexaoMicroTerminal> Conexoes() const override {
        if (falhaNaLista) throw Exception(QStringLiteral("lista"));
        return conexoes;
    }
    void LiberaConexoes() override {
        ++liberacoes;
        m_trava.unlock();
    }
    void LimparDisplay(const QString& ip) override { recebido[ip] << QStringLiteral("limpa"); }
    void EnviarTexto(const QString& ip, const QByteArray& t) override { recebido[ip] << QStringLiteral("texto:") + QString::fromLatin1(t.toHex()); }
    void DeslocarLinha(const QString& ip, int n) override { recebido[ip] << QStringLiteral("linha:%1").arg(n); }
    void SolicitarPeso(const QString& ip, int porta) override { recebido[ip] << QStringLiteral("peso:%1").arg(porta); }
    void SetModeloBalanca(int m) override { modelo = m; }
    // A terminal connecting or dropping from the server's own thread.
    void Evento(const QString& ip, bool conectou) {
        std::thread t([this, ip, conectou] {
            {
                std::lock_guard l(m_trava);
                if (conectou) conexoes.append({true, ip});
                else
                    for (TConexaoMicroTerminal& c : conexoes)
                        if (c.IP == ip) c.Ativa = false;
            }
            if (!conectou) NotificaTextoTerminal(QStringLiteral("Desconectou IP: ") + ip + QStringLiteral("  - Erro: 1 - Conexão encerrada pelo terminal"));
            NotificaConexaoTerminal(ip, conectou);
        });
        t.join();
    }

    bool ajustaOk = true;
    bool falhaNaLista = false;
    int travas = 0, liberacoes = 0, desativacoes = 0, modelo = -1;
    std::function<void()> aoTravar;
    QList<TConexaoMicroTerminal> conexoes;
    QHash<QString, QStringList> recebido;

private:
    std::mutex m_trava;
};

class Equipamentos : public ConfiguracaoBanco {
protected:
    void SetUp() override {
        ConfiguracaoBanco::SetUp();
        TestDatabase::Truncate({"impressoras", "fila_impressao"});
        RegistraPaginasEquipamentos();
        salvas = JanelasEquipamentos();
    }
    void TearDown() override {
        JanelasEquipamentos() = salvas;
        SetServidorMicroTerminal(nullptr);
        TfrmConfiguracao::LimpaRegistros();
        ConfiguracaoBanco::TearDown();
    }
    static void impressora(int codigo, const QString& nome, const QString& computador, const QString& porta = {},
                           const QString& windows = {}) {
        QSqlQuery q(TestDatabase::Connection());
        q.prepare(QStringLiteral("INSERT INTO impressoras (codigo, nome, computador, porta, impressora, protocolo, pular_linha_inicio, "
                                 "pular_linha_final, bytes_interval, timeout, controla_porta) VALUES (?, ?, ?, ?, ?, 1, 0, 0, 0, 1, 0)"));
        for (const QVariant& v : {QVariant(codigo), QVariant(nome), QVariant(computador), QVariant(porta), QVariant(windows)}) q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    static QString ini(const char* s, const char* k) {
        return TIniFile(TConfigIni::ArquivoConfig()).ReadString(QString::fromLatin1(s), QString::fromLatin1(k), QStringLiteral("<nenhum>"));
    }
    static QString linha(const char* nome) {
        TLoteConfiguracaoXML x(arquivoCfg());
        if (!x.Existe(QString::fromLatin1(nome))) return QStringLiteral("<nenhuma>");
        const QString t = x.LerString(QString::fromLatin1(nome), QString());
        return t.isEmpty() ? QString::number(x.LerInteger(QString::fromLatin1(nome), 0)) : t;
    }
    static bool equipamento(int p) { return p == pgImpressao || p == pgBalanca || p == tsMicroTerminal || p == pgGaveta || p == tsCatraca; }
    // A value other than the default, valid for its control.
    static QVariant outroValor(const TItemConfiguracao& i) {
        switch (i.tipo) {
        case T::Marcacao: return !(i.padrao.isValid() && i.padrao.toBool());
        case T::Radio: return i.itens.size() - 1;
        case T::ListaIndice: return i.itens.size() - 2;
        case T::Spin: return i.minimo + 3;
        case T::Lista: return i.itens.isEmpty() ? QStringLiteral("RAW:cozinha") : i.itens.at(1);
        default: return QStringLiteral("V ") + i.controle.toUpper();
        }
    }
    TJanelasEquipamentos salvas;
};

// Every entry of the five pages, saved with the micro-terminal page active (its keys are
// written only from there), reads back the same; the stores are the ones each control names.
TEST_F(Equipamentos, EveryEntryRoundTripsThroughItsStores) {
    impressora(1, QStringLiteral("CAIXA"), NomeComputador());
    impressora(4, QStringLiteral("COZINHA"), NomeComputador());
    TConfigIni::GravaString(QStringLiteral("GERAL"), QStringLiteral("X"), QStringLiteral("1"));  // Config.ini exists
    TConfiguracaoDados d;
    d.Carrega();
    QHash<QString, QVariant> esperado;
    for (const TItemConfiguracao& i : TCatalogoConfiguracao::Itens()) {
        if (!equipamento(i.pagina)) continue;
        if (i.grupo == QLatin1String("Impressora sem Suporte ESCPOS")) continue;  // written with "Sem Suporte" only
        QVariant v = outroValor(i);
        if (i.grupo == QLatin1String("Redirecionamentos")) v = QStringLiteral("4");
        if (i.controle == QLatin1String("rgSuporteESCPOS")) v = 0;
        d.SetValor(i.controle, v);
        esperado.insert(i.controle, v);
    }
    d.paginaAtiva = tsMicroTerminal;
    ASSERT_TRUE(d.Grava()) << responder.LastText().toStdString();
    TConfiguracaoDados lido;
    lido.Carrega();
    for (auto it = esperado.constBegin(); it != esperado.constEnd(); ++it)
        EXPECT_EQ(lido.Valor(it.key()).toString(), it.value().toString()) << it.key().toStdString();

    const struct {
        const char* onde;
        QString valor;
        QString esperado;
    } lojas[] = {
        {"IMPRESSAO/CAIXA", ini("IMPRESSAO", "CAIXA"), QStringLiteral("4")},
        {"TERMINAL/ECHO_MODE", ini("TERMINAL", "ECHO_MODE"), QStringLiteral("1")},
        {"TERMINAL/PORTA", ini("TERMINAL", "PORTA"), QStringLiteral("3")},
        {"BALANCA/MODELO_BALANCA", ini("BALANCA", "MODELO_BALANCA"), QStringLiteral("9")},
        {"CATRACA/LIBERADA_POR", ini("CATRACA", "LIBERADA_POR"), QStringLiteral("3")},
        {"NFCE/IMPRIME_QRCODE_LATERAL", ini("NFCE", "IMPRIME_QRCODE_LATERAL"), QStringLiteral("0")},
        {"row CBBALANCAMODELO", linha("CBBALANCAMODELO"), QStringLiteral("38")},
        {"row CBMODELOIMPGAVETA", linha("CBMODELOIMPGAVETA"), QStringLiteral("13")},
        {"row CBBALANCAPORTASERIAL", linha("CBBALANCAPORTASERIAL"), QStringLiteral("COM2")},
        {"row CBPORTAIMPGAVETA", linha("CBPORTAIMPGAVETA"), QStringLiteral("RAW:cozinha")},
        {"row CMBECHOMODETERMINAL (text)", linha("CMBECHOMODETERMINAL"), QStringLiteral("mdeNone")},
        {"row CMBPROTOCOLOTERMINAL (text)", linha("CMBPROTOCOLOTERMINAL"), QStringLiteral("mtrSTX/ETX")},
        {"row COLUNAS (text)", linha("COLUNAS"), QStringLiteral("3")},
        {"column modo_escpos", TestDatabase::Scalar("SELECT modo_escpos FROM empresas").toString(), QStringLiteral("1")},
        {"column fila_unica", TestDatabase::Scalar("SELECT fila_unica FROM empresas").toString(), QStringLiteral("1")},
        {"column intervalo_impressoes", TestDatabase::Scalar("SELECT intervalo_impressoes FROM empresas").toString(), QStringLiteral("103")},
    };
    for (const auto& l : lojas) EXPECT_EQ(l.valor, l.esperado) << l.onde;
    for (const char* r : {"CKBUTILIZAMICROTERMINAL", "CKBFILAUNICATODASESTACOES", "CKBHABILITATORVASK", "CKUTILIZAGAVETA"})
        EXPECT_TRUE(LerBooleanXML(QString::fromLatin1(r), arquivoCfg())) << r;

    // From another page the TERMINAL keys stay as they are.
    lido.SetValor(QStringLiteral("edtPortaTerminal"), 7000);
    lido.paginaAtiva = pgBalanca;
    ASSERT_TRUE(lido.Grava());
    EXPECT_EQ(ini("TERMINAL", "PORTA"), QStringLiteral("3"));
}

// "Com Suporte" writes the five ESC/POS rows and no margin; "Sem Suporte" the six rows of the
// preview, width and margins and no ESC/POS row.
TEST_F(Equipamentos, ReceiptLayoutWritesOnlyTheVisibleGroup) {
    const char* const escpos[] = {"MODELONAOFISCAL", "LINHASENTREEXTRATOS", "COLUNAS", "ESPACOENTRELINHAS", "LARGURACODIGOBARRA"};
    const char* const margens[] = {"EXIBIRPREVIEWEXTRATO", "LARGURA", "MARGEMTOPO", "MARGEMRODAPE", "MARGEMESQUERDA", "MARGEMDIREITA"};
    for (int suporte : {0, 1}) {
        SCOPED_TRACE(suporte);
        QFile::remove(arquivoCfg());
        TConfiguracaoDados d;
        d.Carrega();
        d.SetValor(QStringLiteral("rgSuporteESCPOS"), suporte);
        for (const char* c : {"cmbImpressoraNaoFiscal", "edtLinhaEntreExtratos", "edtColunaBobina", "edtEspacoEntreLinhas", "edtLarguraCodigoBarra",
                              "edtLargura", "edtMargemTopo", "edtMargemRodape", "edtMargemEsquerda", "edtMargemDireita"})
            d.SetValor(QString::fromLatin1(c), 5);
        d.SetValor(QStringLiteral("ckbExtratoPreview"), true);
        ASSERT_TRUE(d.Grava());
        TLoteConfiguracaoXML x(arquivoCfg());
        for (const char* r : escpos) EXPECT_EQ(x.Existe(QString::fromLatin1(r)), suporte == 0) << r;
        for (const char* r : margens) EXPECT_EQ(x.Existe(QString::fromLatin1(r)), suporte == 1) << r;
        EXPECT_EQ(x.LerBoolean(QStringLiteral("SUPORTEESCPOS"), suporte == 1), suporte == 0);
        if (suporte == 0) {
            EXPECT_EQ(x.LerString(QStringLiteral("COLUNAS"), QString()), QStringLiteral("5"));  // kept as text
        }
    }
}

// Without any store: the receipt layout's defaults, the loading fixes of the scale, no role
// printer, the label format without selection; the TERMINAL keys are not read at all.
TEST_F(Equipamentos, DefaultsAndLoadingFixes) {
    TConfiguracaoDados d;
    d.Carrega();
    const struct {
        const char* controle;
        QVariant esperado;
    } casos[] = {
        {"rgSuporteESCPOS", 0},           {"cmbImpressoraNaoFiscal", 1}, {"edtLinhaEntreExtratos", 3}, {"edtColunaBobina", 48},
        {"edtLargura", 300},              {"edtMargemRodape", 4},        {"ckbExtratoPreview", false},
        {"cbBalancaPortaSerial", "COM1"}, {"cbBalancaBaud", "9600"},     {"cbBalancaDataBits", "8"},   {"edBalancaTimeOut", 2000},
        {"cbBalancaModelo", 0},           {"cmbImpressoraCaixa", "0"},   {"cmbImpressoraDelivery", "2"},
    };
    for (const auto& c : casos) EXPECT_EQ(d.Valor(QString::fromLatin1(c.controle)).toString(), c.esperado.toString()) << c.controle;
    EXPECT_FALSE(d.valores.contains(QStringLiteral("edtPortaTerminal")));  // the screen keeps its designed 6550
    // With Config.ini but no MODELO_BALANCA key the label format stays unselected.
    TConfigIni::GravaString(QStringLiteral("GERAL"), QStringLiteral("X"), QStringLiteral("1"));
    d.Carrega();
    EXPECT_EQ(d.Valor(QStringLiteral("cmbModeloBalanca")).toInt(), -1);
    EXPECT_EQ(d.Valor(QStringLiteral("edtPortaTerminal")).toInt(), 0);
    // A stored baud rate the list does not have is replaced, a stored one kept.
    TLoteConfiguracaoXML x(arquivoCfg());
    x.GravaString(QStringLiteral("CBBALANCABAUD"), QStringLiteral("4800"));
    x.GravaInteger(QStringLiteral("EDBALANCATIMEOUT"), 750);
    x.Salva();
    d.Carrega();
    EXPECT_EQ(d.Valor(QStringLiteral("cbBalancaBaud")).toString(), QStringLiteral("4800"));
    EXPECT_EQ(d.Valor(QStringLiteral("edBalancaTimeOut")).toInt(), 750);
}

// The printers list: captions and icons by the company's mode; the cash printer gets icon 3
// whatever its port; another station's printers are not listed.
TEST_F(Equipamentos, PrinterIconsAndCaptions) {
    impressora(1, QStringLiteral("CAIXA"), NomeComputador(), QString(), QString());
    impressora(2, QStringLiteral("COZINHA"), NomeComputador(), QStringLiteral("TCP:10.0.0.5"), QString());
    impressora(3, QStringLiteral("BAR"), NomeComputador(), QString(), QStringLiteral("EPSON_BAR"));
    impressora(5, QStringLiteral("OUTRA"), QStringLiteral("OUTRA_ESTACAO"), QStringLiteral("TCP:1.1.1.1"), QStringLiteral("X"));
    TConfigIni::GravaString(QStringLiteral("IMPRESSAO"), QStringLiteral("CAIXA"), QStringLiteral("1"));
    const auto texto = [](const QList<TImpressoraIcone>& l) {
        QStringList r;
        for (const TImpressoraIcone& i : l) r << QStringLiteral("%1|%2|%3").arg(i.codigo, QString(i.legenda).replace(QLatin1Char('\n'), QLatin1Char('/'))).arg(i.icone);
        return r.join(QLatin1Char(' '));
    };
    EXPECT_EQ(texto(TImpressorasConfiguracao::doCarregaIconesImpressoras(true)),
              QStringLiteral("1|CAIXA/(Sem Porta)|3 2|COZINHA/(TCP:10.0.0.5)|1 3|BAR/(Sem Porta)|2"));
    EXPECT_EQ(texto(TImpressorasConfiguracao::doCarregaIconesImpressoras(false)),
              QStringLiteral("1|CAIXA/(Sem Dispositivo)|3 2|COZINHA/(Sem Dispositivo)|2 3|BAR/(EPSON_BAR)|1"));

    // Role lists: the stored code chosen, else the first printer.
    const TListaPapel l = TImpressorasConfiguracao::doCarregaImpressorasPreFechamento(QStringLiteral("3"));
    EXPECT_EQ(l.itens.join(QLatin1Char(',')), QStringLiteral("1 - CAIXA,2 - COZINHA,3 - BAR"));
    EXPECT_EQ(l.selecionado, 2);
    EXPECT_EQ(TImpressorasConfiguracao::doCarregaImpressorasPreFechamento(QStringLiteral("9")).selecionado, 0);
}

// The registration form: a new printer (id 0) or the double-clicked one's row; after OK the
// icons and role lists show what it saved, after Cancel nothing changes. "Gerenciar
// Impressoras" needs a printer in the list and the technician's code.
TEST_F(Equipamentos, PrinterFormsRefreshTheListAndRoles) {
    impressora(1, QStringLiteral("CAIXA"), NomeComputador());
    TConfigIni::GravaString(QStringLiteral("IMPRESSAO"), QStringLiteral("DELIVERY"), QStringLiteral("6"));
    TfrmConfiguracao f(nullptr, pgImpressao);
    f.Carrega();
    TPaginasEquipamentos* p = TPaginasEquipamentos::De(f);
    QList<int> ids;
    bool ok = false;
    JanelasEquipamentos().cadastroImpressora = [&](QWidget*, int id) {
        ids << id;
        if (ok && id == 0) impressora(6, QStringLiteral("DELIVERY"), NomeComputador());
        if (ok && id != 0) TestDatabase::Exec("UPDATE impressoras SET nome = 'CAIXA NOVO' WHERE codigo = 1");
        return ok;
    };
    f.findChild<QPushButton*>(QStringLiteral("AdvGlowButton18"))->click();
    EXPECT_EQ(p->lvImpressoras->count(), 1);
    ok = true;
    f.findChild<QPushButton*>(QStringLiteral("AdvGlowButton18"))->click();
    ASSERT_EQ(p->lvImpressoras->count(), 2);
    EXPECT_EQ(qobject_cast<QComboBox*>(f.Controle(QStringLiteral("cmbImpressoraDelivery")))->currentText(), QStringLiteral("6 - DELIVERY"));
    p->lvImpressoras->setCurrentRow(0);
    p->lvImpressorasDblClick();
    EXPECT_EQ(ids.size(), 3);
    EXPECT_EQ(ids.last(), TestDatabase::Scalar("SELECT id FROM impressoras WHERE codigo = 1").toInt());
    EXPECT_TRUE(p->lvImpressoras->item(0)->text().startsWith(QStringLiteral("CAIXA NOVO\n")));
    EXPECT_EQ(qobject_cast<QComboBox*>(f.Controle(QStringLiteral("cmbImpressoraCaixa")))->itemText(0), QStringLiteral("1 - CAIXA NOVO"));

    int gerenciou = 0;
    bool tecnico = false;
    JanelasEquipamentos().acessoTecnico = [&] { return tecnico; };
    JanelasEquipamentos().gerenciamentoImpressoras = [&](QWidget*) { ++gerenciou; };
    p->G1Click();
    tecnico = true;
    p->G1Click();
    EXPECT_EQ(gerenciou, 1);
}

// A station without printers: empty role lists on the screen and empty role keys after saving.
TEST_F(Equipamentos, NoPrinterGivesEmptyListsAndKeys) {
    impressora(1, QStringLiteral("CAIXA"), QStringLiteral("OUTRA_ESTACAO"));
    TfrmConfiguracao f(nullptr, pgImpressao);
    f.Carrega();
    for (const TPapelImpressora& p : PapeisImpressora()) {
        auto* c = qobject_cast<QComboBox*>(f.Controle(QString::fromLatin1(p.controle)));
        ASSERT_NE(c, nullptr) << p.controle;
        EXPECT_EQ(c->count(), 0) << p.controle;
    }
    EXPECT_EQ(TPaginasEquipamentos::De(f)->lvImpressoras->count(), 0);
    f.btConfirmarClick();
    for (const TPapelImpressora& p : PapeisImpressora()) EXPECT_EQ(ini("IMPRESSAO", p.chave), QString()) << p.chave;
}

// "Excluir Impressora": nothing without the technician's code or without "Sim"; with both, the
// code is gone for every station, the others stay.
TEST_F(Equipamentos, DeletingACodeNeedsTheTechnicianAndReachesEveryStation) {
    impressora(2, QStringLiteral("COZINHA"), NomeComputador());
    impressora(2, QStringLiteral("COZINHA"), QStringLiteral("OUTRA_ESTACAO"));
    impressora(3, QStringLiteral("BAR"), NomeComputador());
    int pedidos = 0;
    bool tecnico = false;
    const auto acesso = [&] {
        ++pedidos;
        return tecnico;
    };
    EXPECT_FALSE(TImpressorasConfiguracao::ExcluiImpressora(QStringLiteral("2"), acesso));
    EXPECT_TRUE(responder.Modal().isEmpty());
    tecnico = true;
    responder.Answer(7);  // "Não"
    EXPECT_FALSE(TImpressorasConfiguracao::ExcluiImpressora(QStringLiteral("2"), acesso));
    ASSERT_FALSE(responder.Modal().isEmpty());
    EXPECT_EQ(responder.Modal().last().title, "CONFIRMAÇÃO");
    EXPECT_EQ(responder.LastText(), "Deseja mesmo Excluir todas Impressoras com esse Código ?");
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(*) FROM impressoras").toInt(), 3);
    responder.Answer(Dialog::Sistema::mrYes);
    EXPECT_TRUE(TImpressorasConfiguracao::ExcluiImpressora(QStringLiteral("2"), acesso));
    EXPECT_EQ(TestDatabase::Scalar("SELECT string_agg(codigo::text, ',') FROM impressoras").toString(), QStringLiteral("3"));
    EXPECT_EQ(pedidos, 3);

    // Through the list's menu the icons and lists follow.
    TfrmConfiguracao f(nullptr, pgImpressao);
    f.Carrega();
    TPaginasEquipamentos* p = TPaginasEquipamentos::De(f);
    ASSERT_EQ(p->lvImpressoras->count(), 1);
    JanelasEquipamentos().acessoTecnico = [] { return true; };
    p->lvImpressoras->setCurrentRow(0);
    responder.Answer(Dialog::Sistema::mrYes);
    p->E1Click();
    EXPECT_EQ(p->lvImpressoras->count(), 0);
    EXPECT_EQ(qobject_cast<QComboBox*>(f.Controle(QStringLiteral("cmbImpressoraCaixa")))->count(), 0);
}

// The test print: a code this station lacks has no Windows printer; in ESC/POS mode the page
// goes through the print queue to the loopback printer; otherwise to the spooler's queue.
TEST_F(Equipamentos, PrinterTestReachesTheLoopbackPrinterOrSpooler) {
    ImpressoraTcpFalsa tcp;
    ASSERT_TRUE(tcp.Escutando());
    SpoolerFalso spooler({QStringLiteral("COZINHA_RAW")}, QStringLiteral("COZINHA_RAW"));
    impressora(2, QStringLiteral("COZINHA"), NomeComputador(), tcp.TextoPorta(), QStringLiteral("COZINHA_RAW"));
    impressora(7, QStringLiteral("BAR"), QStringLiteral("OUTRA_ESTACAO"), tcp.TextoPorta(), QStringLiteral("BAR"));

    TImpressorasConfiguracao::TestaComunicacao(QStringLiteral("7"), true);
    ASSERT_FALSE(responder.Modal().isEmpty());
    EXPECT_EQ(responder.Modal().last().title, "ERRO");
    EXPECT_EQ(responder.LastText(), "Não possui impressora configurada no Windows !");

    responder.Clear();
    TImpressorasConfiguracao::TestaComunicacao(QStringLiteral("2"), true);
    EXPECT_TRUE(responder.Modal().isEmpty()) << responder.LastText().toStdString();
    TImpressaoEscPos::New()->DoProcessaFilaImpressao();
    tcp.EsperarSilencio();
    const QByteArray pagina = tcp.Recebido();
    EXPECT_TRUE(pagina.contains("TEXTO EM DESTAQUE")) << pagina.left(200).toStdString();
    EXPECT_TRUE(pagina.contains("COZINHA"));
    QDir().mkpath(QStringLiteral(ZUNFO_TEST_OUTPUT_DIR));
    QFile saida(QStringLiteral(ZUNFO_TEST_OUTPUT_DIR "/teste_impressora_escpos.bin"));
    ASSERT_TRUE(saida.open(QIODevice::WriteOnly));
    saida.write(pagina);
    saida.close();

    responder.Clear();
    TImpressorasConfiguracao::TestaComunicacao(QStringLiteral("2"), false);
    EXPECT_TRUE(spooler.EsperarTrabalhos(1)) << responder.LastText().toStdString();
    ASSERT_FALSE(spooler.Trabalhos().isEmpty());
    EXPECT_EQ(spooler.Trabalhos().first().fila, QStringLiteral("COZINHA_RAW"));
    EXPECT_FALSE(spooler.Trabalhos().first().dados.isEmpty());
}

// The drawer kick of every model on the loopback printer, with the screen's model and port;
// the driver is left inactive. A port that cannot be opened is reported.
TEST_F(Equipamentos, DrawerKickOfEachModel) {
    const struct {
        int modelo;
        QByteArray inicio;  // the model's drawer command (ESC/POS references)
    } casos[] = {
        {0, QByteArray()},                      // ppTexto: plain text, no command
        {1, QByteArray("\x1B\x70\x00", 3)},     // Epson: ESC p 0 t1 t2
        {2, QByteArray("\x1B\x76", 2)},         // Bematech: ESC v
        {3, QByteArray("\x1B\x70", 2)},         // Daruma: ESC p
        {4, QByteArray("\x1B\x76", 2)},         // Vox: ESC v, as Bematech
        {5, QByteArray("\x1B\x70\x00", 3)},     // Diebold
        {6, QByteArray()},                      // Epson P2 (portable): no drawer
        {7, QByteArray("\x1B\x70\x00", 3)},     // Custom
        {8, QByteArray("\x10\x14\x01", 3)},     // Star: DLE DC4 1, the real-time pulse
        {9, QByteArray("\x1B\x70\x00", 3)},     // ZJiang
        {10, QByteArray("\x1B\x70\x00", 3)},    // GPrinter
        {11, QByteArray("\x1B\x70\x00", 3)},    // Datecs
        {12, QByteArray("\x1B\x70\x00", 3)},    // Sunmi
        {14, QByteArray("\x1B\x70\x00", 3)},    // ControlID
    };
    TZORePosPrinter driver;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modelo);
        ImpressoraTcpFalsa tcp;
        ASSERT_TRUE(tcp.Escutando());
        responder.Clear();
        TImpressorasConfiguracao::TestaGaveta(driver, c.modelo, tcp.TextoPorta());
        EXPECT_TRUE(responder.Modal().isEmpty()) << responder.LastText().toStdString();
        tcp.EsperarSilencio();
        if (c.inicio.isEmpty()) {
            EXPECT_FALSE(tcp.Recebido().contains("\x1B\x70"));
        } else {
            EXPECT_TRUE(tcp.Recebido().contains(c.inicio)) << tcp.Recebido().toHex(' ').toStdString();
        }
        EXPECT_FALSE(driver.Ativo());
    }
    responder.Clear();
    TImpressorasConfiguracao::TestaGaveta(driver, 13, QStringLiteral("TCP:127.0.0.1:1"));  // external model, nobody listening
    ASSERT_FALSE(responder.Modal().isEmpty());
    EXPECT_EQ(responder.Modal().last().title, "ERRO");
    EXPECT_FALSE(driver.Ativo());
}

// The scale reading on the simulator: each answer gives its verdict line; the port stays open
// or closes by DESATIVAR_PORTA; a second reading reopens it; the day's log is written.
TEST_F(Equipamentos, ScaleReadingVerdicts) {
    SimuladorBalanca sim(SimuladorBalanca::TModelo::Toledo);
    TConfigIni::GravaString(QStringLiteral("PORTAS"), QStringLiteral("COM3"), sim.Porta());
    TParametrosBalanca p;
    p.modelo = 2;  // balToledo
    p.dataBits = QStringLiteral("8");
    p.baud = QStringLiteral("9600");
    p.porta = QStringLiteral("COM3");
    p.timeOut = QStringLiteral("300");
    const struct {
        Estado estado;
        int gramas;
        const char* peso;
        const char* veredito;  // nullptr: Memo1 keeps its text
    } casos[] = {
        {Estado::Estavel, 1250, "1,250", "Leitura OK !"},
        {Estado::Estavel, 0, "0,000", "Peso com valor \"0\" !"},
        {Estado::Instavel, 0, "-1,000", "Peso Instavel ! \r\nTente Nova Leitura"},
        {Estado::Negativo, 0, "-2,000", "Peso Negativo !"},
        {Estado::Sobrepeso, 0, "-10,000", "Sobrepeso !"},
        {Estado::Mudo, 0, "0,000", "TimeOut !\r\nColoque o produto sobre a Balança!"},
        {Estado::Lixo, 0, "-9,000", nullptr},
    };
    TTesteBalanca teste;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.peso);
        sim.Define(c.estado, c.gramas);
        const auto r = teste.Le(p);
        ASSERT_TRUE(r.has_value()) << responder.LastText().toStdString();
        EXPECT_EQ(r->peso, QString::fromLatin1(c.peso));
        EXPECT_EQ(r->veredito.has_value(), c.veredito != nullptr);
        if (c.veredito) {
            EXPECT_EQ(*r->veredito, QString::fromUtf8(c.veredito));
        }
        EXPECT_FALSE(teste.Balanca().Ativo());  // DESATIVAR_PORTA defaults to true
    }
    sim.Define(Estado::Estavel, 742);
    EXPECT_EQ(teste.Le(p)->resposta, TextoCodigos(QStringLiteral("\x02" "00742\x03")));
    const QString log = Paths::InProgramFolder(QStringLiteral("Log/Balanca/Balanca_") + QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) +
                                               QStringLiteral(".log"));
    EXPECT_TRUE(QFile::exists(log)) << log.toStdString();

    TConfigIni::GravaBoolean(QStringLiteral("BALANCA"), QStringLiteral("DESATIVAR_PORTA"), false);
    const int antes = sim.Pedidos();
    EXPECT_TRUE(teste.Le(p).has_value());
    EXPECT_TRUE(teste.Balanca().Ativo());
    EXPECT_EQ(teste.Le(p)->veredito.value_or(QString()), QStringLiteral("Leitura OK !"));
    EXPECT_TRUE(teste.Balanca().Ativo());
    EXPECT_EQ(sim.Pedidos(), antes + 2);

    // A port that does not open is an error dialog, and no reading.
    p.porta = QStringLiteral("/nao/existe/tty");
    responder.Clear();
    EXPECT_FALSE(teste.Le(p).has_value());
    EXPECT_EQ(responder.Modal().last().title, "ERRO");
}

TEST_F(Equipamentos, ScaleTimeOutAndVerdictTable) {
    const struct {
        const char* texto;
        int ms;
    } tempos[] = {{"1500", 1500}, {"abc", 2000}, {"", 2000}, {" 300 ", 300}};
    for (const auto& t : tempos) EXPECT_EQ(TTesteBalanca::TimeOut(QString::fromLatin1(t.texto)), t.ms) << t.texto;
    // Negative readings are told by the whole part of the last weight; other codes say nothing.
    EXPECT_EQ(TTesteBalanca::Veredito(-0.5, -0.5, true).value_or(QString()), QStringLiteral("TimeOut !\r\nColoque o produto sobre a Balança!"));
    EXPECT_EQ(TTesteBalanca::Veredito(-2.7, -2.7, true).value_or(QString()), QStringLiteral("Peso Negativo !"));
    EXPECT_FALSE(TTesteBalanca::Veredito(-3, -3, true).has_value());
}

// The label test as a table: the message or the dialog, or nothing at all for another prefix.
TEST_F(Equipamentos, LabelDecoding) {
    const struct {
        const char* codigo;
        int tamanho;
        const char* padrao;
        const char* titulo;  // nullptr: no dialog
        const char* texto;
    } casos[] = {
        {"2000123012349", 13, "2CCCCCC0TTTTDV", "INFORMAÇÕES DA LEITURA", "Código: 123\rPeso: 0\rTotal: 12,34\rDígito Verificador: 9"},
        {"2001234015005", 13, "2CCCCCCPPPPPDV", "INFORMAÇÕES DA LEITURA", "Código: 1234\rPeso: 1,5\rTotal: 0\rDígito Verificador: 5"},
        {"200012301234", 13, "2CCCCCC0TTTTDV", "ERRO", "O Código não possui a quantidade correta de caracteres 13 !"},
        {"", 13, "2CCCCCC0TTTTDV", "ERRO", "Informe o Código de Teste !"},
        {"7891234567895", 13, "2CCCCCC0TTTTDV", nullptr, nullptr},
        {"20001A3012349", 13, "2CCCCCC0TTTTDV", "ERRO", "Código \"20001A3012349\" não corresponde ao padrão \"2CCCCCC0TTTTDV\" !"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        responder.Clear();
        TEtiquetaBalancaTeste::Testa(QString::fromLatin1(c.codigo), c.tamanho, QString::fromLatin1(c.padrao));
        if (!c.titulo) {
            EXPECT_TRUE(responder.Modal().isEmpty());
            continue;
        }
        ASSERT_EQ(responder.Modal().size(), 1);
        EXPECT_EQ(responder.Modal()[0].title, QString::fromUtf8(c.titulo));
        EXPECT_EQ(responder.Modal()[0].text, QString::fromUtf8(c.texto));
    }
}

// The export: its two alerts (keys untouched), then both keys and the load's own message.
TEST_F(Equipamentos, ProductExportAlertsAndKeys) {
    QString foco;
    EXPECT_FALSE(ExportaProdutosBalanca(QString(), 1, &foco));
    EXPECT_EQ(responder.Modal().last().title, "ALERTA");
    EXPECT_EQ(responder.LastText(), "Informe o diretório onde serão gravados os arquivos !");
    EXPECT_EQ(foco, "edtCaminhoExportacao");
    EXPECT_FALSE(ExportaProdutosBalanca(QStringLiteral("/tmp"), -1, &foco));
    EXPECT_EQ(responder.LastText(), "Informe o modelo da balança !");
    EXPECT_EQ(ini("BALANCA", "CAMINHO_EXPORTACAO"), QStringLiteral("<nenhum>"));
    const QString pasta = Paths::InProgramFolder(QStringLiteral("carga"));
    QDir().mkpath(pasta);
    EXPECT_TRUE(ExportaProdutosBalanca(pasta, 1, &foco));
    EXPECT_EQ(ini("BALANCA", "CAMINHO_EXPORTACAO"), pasta);
    EXPECT_EQ(ini("BALANCA", "MODELO_BALANCA"), QStringLiteral("1"));
    EXPECT_EQ(responder.LastText(), QStringLiteral("Arquivo gerado com sucesso !\r\n") + pasta);
}

// The micro-terminal page on a screen: two terminals connect and are listed; texts go only to
// the ticked one; nothing ticked asks for one and sends nothing; model 0 warns; a terminal that
// drops while the list is walked is not listed; the lock is taken and released once, also when
// the walk fails.
TEST_F(Equipamentos, MicroTerminalControls) {
    ServidorFalso srv;
    SetServidorMicroTerminal(&srv);
    TfrmConfiguracao f(nullptr, tsMicroTerminal);
    f.Carrega();
    TPaginasEquipamentos* p = TPaginasEquipamentos::De(f);
    EXPECT_EQ(qobject_cast<QSpinBox*>(f.Controle(QStringLiteral("edtPortaTerminal")))->value(), 6550);  // designed, no Config.ini
    f.Aciona(QStringLiteral("btnAtivarMicroTerminal"));
    srv.ajustaOk = false;
    f.Aciona(QStringLiteral("btnAtivarMicroTerminal"));
    f.Aciona(QStringLiteral("btnDesativarMicroTerminal"));
    srv.Evento(QStringLiteral("10.0.0.21"), true);
    srv.Evento(QStringLiteral("10.0.0.22"), true);
    QCoreApplication::processEvents();  // the events reach the screen queued
    EXPECT_EQ(p->mmRetorno->toPlainText(), QStringLiteral("Escutando porta: 6550\nErro na Configuração\nDesativada porta: 6550\n"
                                                          "Conectou IP: 10.0.0.21\nConectou IP: 10.0.0.22"));
    ASSERT_EQ(p->ckbListTerminais->count(), 2);
    EXPECT_EQ(srv.travas, srv.liberacoes);

    // Nothing ticked (the controls are enabled by their box).
    f.findChild<QCheckBox*>(QStringLiteral("ckbUtilizaMicroTerminal"))->click();
    responder.Clear();
    f.findChild<QLineEdit*>(QStringLiteral("edtEnviarTexto"))->setText(QStringLiteral("OLÁ"));
    f.findChild<QPushButton*>(QStringLiteral("btnEnviarTexto"))->click();
    EXPECT_EQ(responder.LastText(), "Selecione um Terminal");
    EXPECT_TRUE(srv.recebido.isEmpty());
    // One ticked: clear, the text in the terminals' code page, one line down.
    p->ckbListTerminais->item(1)->setCheckState(Qt::Checked);
    f.findChild<QPushButton*>(QStringLiteral("btnEnviarTexto"))->click();
    EXPECT_EQ(srv.recebido.keys(), QStringList{QStringLiteral("10.0.0.22")});
    EXPECT_EQ(srv.recebido.value(QStringLiteral("10.0.0.22")), (QStringList{QStringLiteral("limpa"), QStringLiteral("texto:4f4cc1"), QStringLiteral("linha:1")}));
    // The scale: model 0 warns and sends nothing, another model asks the ticked terminal.
    srv.recebido.clear();
    responder.Clear();
    p->btnSolicitarPesoBalancaClick();
    EXPECT_EQ(responder.Modal().last().title, "ALERTA");
    EXPECT_EQ(responder.LastText(), "Selecione o Modelo");
    EXPECT_TRUE(srv.recebido.isEmpty());
    qobject_cast<QComboBox*>(f.Controle(QStringLiteral("cmbModeloBalancaTerminal")))->setCurrentIndex(2);
    qobject_cast<QSpinBox*>(f.Controle(QStringLiteral("edtPortaSerialBalancaTerminal")))->setValue(3);
    p->btnSolicitarPesoBalancaClick();
    EXPECT_EQ(srv.modelo, 2);
    EXPECT_EQ(srv.recebido.value(QStringLiteral("10.0.0.22")), QStringList{QStringLiteral("peso:3")});

    // A terminal that drops just as the list is walked.
    srv.aoTravar = [&] { srv.conexoes[0].Ativa = false; };
    p->AtualizarConexoes();
    ASSERT_EQ(p->ckbListTerminais->count(), 1);
    EXPECT_EQ(p->ckbListTerminais->item(0)->text(), QStringLiteral("10.0.0.22"));
    srv.aoTravar = nullptr;
    srv.falhaNaLista = true;
    EXPECT_THROW(TTerminaisConfiguracao::AtualizarConexoes(), Exception);
    EXPECT_EQ(srv.travas, srv.liberacoes);
    srv.falhaNaLista = false;
    srv.Evento(QStringLiteral("10.0.0.22"), false);
    QCoreApplication::processEvents();
    EXPECT_EQ(p->ckbListTerminais->count(), 0);
    EXPECT_TRUE(p->mmRetorno->toPlainText().endsWith(QStringLiteral("Desconectou IP: 10.0.0.22  - Erro: 1 - Conexão encerrada pelo terminal")));
}

// The page against the program's own server: two terminals on loopback connect and are listed,
// a text reaches only the ticked one, and what they type and their disconnection reach the memo.
TEST_F(Equipamentos, MicroTerminalPageWithTwoTerminalsOnLoopback) {
    Tdm modulo;
    DadosSessao().iIDCaixa = 1;  // an open shift: the terminals are served
    // Port 0: the server takes a free one (a port picked beforehand could be taken meanwhile).
    home->Write(QStringLiteral("Config.ini"), QByteArrayLiteral("[TERMINAL]\r\nATIVA_MICRO_TERMINAL=1\r\nTIPO_MONITOR=0\r\nPORTA=0\r\n"
                                                                "PROTOCOLO=1\r\nCONTROLA_VENDA=1\r\nTEXTO_MESA=MESA\r\n"));
    vendas::TMicroTerminal servidor;
    servidor.Instala();
    TfrmConfiguracao f(nullptr, tsMicroTerminal);
    f.Carrega();
    TPaginasEquipamentos* p = TPaginasEquipamentos::De(f);
    f.Aciona(QStringLiteral("btnAtivarMicroTerminal"));
    EXPECT_EQ(p->mmRetorno->toPlainText(), QStringLiteral("Escutando porta: 0"));
    const quint16 porta = servidor.Servidor().PortaEscutando();
    ASSERT_NE(porta, 0);
    using Sim = SimuladorMicroTerminal;
    Sim a(Sim::TProtocolo::VT100, QStringLiteral("127.0.0.2"));
    Sim b(Sim::TProtocolo::VT100, QStringLiteral("127.0.0.3"));
    ASSERT_TRUE(a.Conecta(porta));
    ASSERT_TRUE(b.Conecta(porta));
    ASSERT_TRUE(a.EsperaDisplay(QStringLiteral("MESA")));
    ASSERT_TRUE(b.EsperaDisplay(QStringLiteral("MESA")));
    ASSERT_TRUE(Sim::Espera([&] { return p->ckbListTerminais->count() == 2; }));
    const QString memo = p->mmRetorno->toPlainText();
    EXPECT_TRUE(memo.contains(QStringLiteral("Conectou IP: 127.0.0.2"))) << memo.toStdString();
    EXPECT_TRUE(memo.contains(QStringLiteral("Conectou IP: 127.0.0.3"))) << memo.toStdString();

    f.findChild<QLineEdit*>(QStringLiteral("edtEnviarTexto"))->setText(QStringLiteral("PROMOÇÃO"));
    for (int i = 0; i < p->ckbListTerminais->count(); ++i)
        if (p->ckbListTerminais->item(i)->text() == QLatin1String("127.0.0.3"))
            p->ckbListTerminais->item(i)->setCheckState(Qt::Checked);
    f.findChild<QPushButton*>(QStringLiteral("btnEnviarTexto"))->click();
    ASSERT_TRUE(b.EsperaDisplay(QStringLiteral("PROMOÇÃO")));
    EXPECT_EQ(b.Linha(1), QStringLiteral("PROMOÇÃO"));
    EXPECT_EQ(a.Linha(1), QStringLiteral("MESA"));

    a.Tecla('1');
    a.Enter();
    ASSERT_TRUE(Sim::Espera([&] { return p->mmRetorno->toPlainText().contains(QStringLiteral("Recebido: [CR]")); }));
    EXPECT_TRUE(p->mmRetorno->toPlainText().contains(QStringLiteral("IP: 127.0.0.2 - Recebido: 1\nIP: 127.0.0.2 - Recebido: [CR]")));
    a.Desconecta();
    ASSERT_TRUE(Sim::Espera([&] { return p->ckbListTerminais->count() == 1; }));
    EXPECT_TRUE(p->mmRetorno->toPlainText().contains(
        QStringLiteral("Desconectou IP: 127.0.0.2  - Erro: 1 - Conexão encerrada pelo terminal")))
        << p->mmRetorno->toPlainText().toStdString();
    EXPECT_EQ(p->ckbListTerminais->item(0)->text(), QStringLiteral("127.0.0.3"));
    modulo.FFinalizarTerminais = true;
}

// Saving the micro-terminal page restarts the server only with terminals on and kind 0.
TEST_F(Equipamentos, SavingTheTerminalPageReconfiguresTheServer) {
    struct Contador : ServidorFalso {
        int ajustes = 0;
        bool Ajusta() override { return ++ajustes > 0; }
    } srv;
    SetServidorMicroTerminal(&srv);
    const struct {
        bool ativo;
        int tipo;
        int pagina;
        int ajustes;
    } casos[] = {{true, 0, tsMicroTerminal, 1}, {true, 1, tsMicroTerminal, 0}, {false, 0, tsMicroTerminal, 0}, {true, 0, pgGaveta, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        srv.ajustes = 0;
        TConfiguracaoDados d;
        d.Carrega();
        d.SetValor(QStringLiteral("ckbUtilizaMicroTerminal"), c.ativo);
        d.SetValor(QStringLiteral("rgTipoAplicacaoTerminal"), c.tipo);
        d.paginaAtiva = c.pagina;
        ASSERT_TRUE(d.Grava());
        EXPECT_EQ(srv.ajustes, c.ajustes);
    }
}

// The field behaviours on the screen: each dependent follows its governing box only, whichever
// bound box was clicked; the receipt-layout and ESC/POS groups; the stock warning; the document
// mask; the 40-character cut.
TEST_F(Equipamentos, FieldBehaviours) {
    // The iFood box of the integrations page, bound to the terminal's handler.
    TfrmConfiguracao::RegistraPagina(tsIntegracaoDelivery, [](TfrmConfiguracao&, QWidget* p) {
        (new QCheckBox(QStringLiteral("Habilita Integração IFOOD"), p))->setObjectName(QStringLiteral("chbIntegracaoIFOODApp"));
    });
    TfrmConfiguracao f(nullptr, -1);
    f.Carrega();
    const auto caixa = [&](const char* n) { return f.findChild<QCheckBox*>(QString::fromLatin1(n)); };
    // Set enabled by its handler (a group around it may still disable it).
    const auto habilitado = [&](const char* n) {
        QWidget* w = f.findChild<QWidget*>(QString::fromLatin1(n));
        EXPECT_NE(w, nullptr) << n;
        return w && !w->testAttribute(Qt::WA_ForceDisabled);
    };
    const struct {
        const char* governante;
        const char* dependente;
        const char* dentroDe;  // a governing box inside another one's group
    } casos[] = {{"ckbUtilizaMicroTerminal", "gbMicroTerminal", nullptr},
                 {"ckbUtilizaBalancaMicroTerminal", "btnSolicitarPesoBalanca", "ckbUtilizaMicroTerminal"},
                 {"ckUtilizaBalanca", "grBalancaConfig", nullptr},
                 {"ckbUtilizaLeituraCodigoBalanca", "gpConfigCodigoBalanca", nullptr},
                 {"ckUtilizaGaveta", "grGavetaConfig", nullptr},
                 {"ckbHabilitaTorvask", "grpCatraca", nullptr}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.governante);
        if (c.dentroDe) caixa(c.dentroDe)->click();
        EXPECT_FALSE(habilitado(c.dependente));  // loaded unticked
        caixa(c.governante)->click();
        EXPECT_TRUE(habilitado(c.dependente));
        caixa(c.governante)->click();
        EXPECT_FALSE(habilitado(c.dependente));
        if (c.dentroDe) caixa(c.dentroDe)->click();
    }
    // A bound box recomputes from the governing one: the iFood box leaves the terminal group
    // disabled while its box is off; ticking "Loop de Pedidos" does not enable
    // the terminal's scale controls while their box is off.
    caixa("chbIntegracaoIFOODApp")->click();
    EXPECT_FALSE(habilitado("gbMicroTerminal"));
    caixa("ckbUtilizaMicroTerminal")->click();
    caixa("chbIntegracaoIFOODApp")->click();
    EXPECT_TRUE(habilitado("gbMicroTerminal"));
    caixa("ckbPedidoEmLoop")->click();
    EXPECT_FALSE(habilitado("cmbModeloBalancaTerminal"));
    caixa("ckbUtilizaBalancaMicroTerminal")->click();
    EXPECT_TRUE(habilitado("cmbModeloBalancaTerminal"));
    caixa("ckbPedidoEmLoop")->click();
    EXPECT_TRUE(habilitado("cmbModeloBalancaTerminal"));

    // Receipt layout and ESC/POS mode.
    const auto radio = [&](const char* controle, int item) {
        f.Controle(QString::fromLatin1(controle))->findChild<QRadioButton*>(QStringLiteral("item%1").arg(item))->click();
    };
    radio("rgSuporteESCPOS", 1);
    EXPECT_TRUE(f.findChild<QGroupBox*>(QStringLiteral("gbComSuporte"))->isHidden());
    EXPECT_FALSE(f.findChild<QGroupBox*>(QStringLiteral("gbSemSuporte"))->isHidden());
    radio("rgSuporteESCPOS", 0);
    EXPECT_FALSE(f.findChild<QGroupBox*>(QStringLiteral("gbComSuporte"))->isHidden());
    EXPECT_TRUE(f.findChild<QGroupBox*>(QStringLiteral("gbSemSuporte"))->isHidden());
    EXPECT_TRUE(f.findChild<QGroupBox*>(QStringLiteral("grpModoEscpos"))->isHidden());  // the company works without ESC/POS
    radio("rgModoEscposDepartamento", 1);
    EXPECT_FALSE(f.findChild<QGroupBox*>(QStringLiteral("grpModoEscpos"))->isHidden());
    EXPECT_EQ(qobject_cast<QComboBox*>(f.Controle(QStringLiteral("cmbImpressoraNaoFiscal")))->itemText(14), QStringLiteral("ppControlID"));

    // The stock warning only when ticking.
    responder.Clear();
    caixa("ckbBloqueiaVendaEstoque")->click();
    ASSERT_EQ(responder.Modal().size(), 1);
    EXPECT_EQ(responder.Modal()[0].title, "LEIA COM ATENÇÃO !");
    EXPECT_TRUE(responder.Modal()[0].text.startsWith(QStringLiteral("Para usar essa função:\r\n1- Mantenha seu estoque revisado")));
    caixa("ckbBloqueiaVendaEstoque")->click();
    EXPECT_EQ(responder.Modal().size(), 1);
    EXPECT_TRUE(caixa("ckbBloqueiaVendaEstoque")->isChecked() == false);

    // The document: CPF to CNPJ spreads the digits from the left; "Outros" takes any text.
    TPaginasEquipamentos* p = TPaginasEquipamentos::De(f);
    auto* tipo = qobject_cast<QComboBox*>(f.Controle(QStringLiteral("cbTipo")));
    auto* doc = qobject_cast<QLineEdit*>(f.Controle(QStringLiteral("CNPJ")));
    EXPECT_EQ(doc->text(), QStringLiteral("11222333000181"));  // loading shows the stored value as it is
    const struct {
        int tipo;
        const char* digitado;
        const char* fica;
    } documentos[] = {{1, "11222333000181", "11.222.333/0001-81"},
                      {2, "12345678901", "123.456.789-01"},
                      {1, "123.456.789-01", "12.345.678/901"},
                      {3, "ISENTO ABC", "ISENTO ABC"}};
    for (const auto& d : documentos) {
        SCOPED_TRACE(d.digitado);
        doc->setText(QString::fromLatin1(d.digitado));
        tipo->setCurrentIndex(d.tipo - 1);
        p->CNPJ_CPF();
        EXPECT_EQ(doc->text(), QString::fromLatin1(d.fica));
    }

    // Messages are cut to 40 when left; the DDD field cuts the table's service-fee message.
    const QString longo = QString(60, QLatin1Char('X'));
    for (const char* campo : {"edMensagemCouvertComanda", "edMensagemTxServico"}) {
        auto* e = qobject_cast<QLineEdit*>(f.Controle(QString::fromLatin1(campo)));
        ASSERT_NE(e, nullptr) << campo;
        e->setMaxLength(100);
        e->setText(longo);
        QFocusEvent sai(QEvent::FocusOut);
        QCoreApplication::sendEvent(e, &sai);
        EXPECT_EQ(e->text().size(), 40) << campo;
    }
    auto* taxa = qobject_cast<QLineEdit*>(f.Controle(QStringLiteral("edMensagemTxServico")));
    auto* ddd = qobject_cast<QLineEdit*>(f.Controle(QStringLiteral("edtDDD")));
    taxa->setText(longo);
    ddd->setText(QStringLiteral("11"));
    QFocusEvent sai(QEvent::FocusOut);
    QCoreApplication::sendEvent(ddd, &sai);
    EXPECT_EQ(taxa->text().size(), 40);
    EXPECT_EQ(ddd->text(), QStringLiteral("11"));
}

}  // namespace
