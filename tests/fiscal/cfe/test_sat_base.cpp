// The SAT engine's answers, configurations, folders, texts and lifecycle, and what the
// component does around the device: substitution events, decoders fed by events, files,
// batches, printing and mail.
#include "support_cfe.h"
#include "support_sat.h"

#include "core/uPaths.h"
#include "fiscal/base/uDFeSSL.h"
#include "fiscal/base/uZOReMail.h"
#include "fiscal/cfe/uZOReSATExtrato.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace zunfo::testes {
namespace {

TEST(SATBase, AnswersAreSplitIntoTheirFields) {
    struct Caso {
        const char* resposta;
        int sessao, codigo, erro;
        const char* mensagem;
        int sefaz;
        const char* mensagemSefaz;
        int campos;
    };
    // The third field decides the layout. In 123|6000|1234|Texto|5|Aviso it is an error code and
    // the message follows; in 123|6000|Texto|0|Aviso it is the message, the error stays 0 and the
    // SEFAZ fields move one place forward. With only four fields and an error code, the whole
    // answer becomes the message. Texts that are not numbers give 0, and an empty answer still
    // counts as one field.
    const Caso casos[] = {
        {"123456|06000|0000|Texto|0000|Aviso", 123456, 6000, 0, "Texto", 0, "Aviso", 6},
        {"123|6000|Texto|0|Aviso", 123, 6000, 0, "Texto", 0, "Aviso", 5},
        {"123|6000|1234|Texto|5|Aviso", 123, 6000, 1234, "Texto", 5, "Aviso", 6},
        {"123|6000|1234|Texto", 123, 6000, 1234, "123|6000|1234|Texto", 0, "", 4},
        {"", 0, 0, 0, "", 0, "", 1},
        {"sem separador", 0, 0, 0, "sem separador", 0, "", 1},
        {"abc|xyz| 12345 | msg |x| aviso ", 0, 0, 0, "12345", 0, "x", 6},
        {"9|08000| Em operação |0000|", 9, 8000, 0, "Em operação", 0, "", 5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta);
        TZOReSATResposta r;
        r.SetRetornoStr(QString::fromUtf8(c.resposta));
        EXPECT_EQ(r.numeroSessao, c.sessao);
        EXPECT_EQ(r.codigoDeRetorno, c.codigo);
        EXPECT_EQ(r.codigoDeErro, c.erro);
        EXPECT_EQ(r.mensagemRetorno, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(r.codigoSEFAZ, c.sefaz);
        EXPECT_EQ(r.mensagemSEFAZ, QString::fromUtf8(c.mensagemSefaz));
        EXPECT_EQ(r.RetornoLst.size(), c.campos);
        // The fields are trimmed when decoded, but the answer itself is kept as received, blanks
        // and leading zeros included.
        EXPECT_EQ(r.RetornoStr(), QString::fromUtf8(c.resposta));
    }
}

TEST(SATBase, FoldersOfDocuments) {
    TZOReSAT sat;
    TZOReSATConfigArquivos& a = sat.ConfigArquivos();
    // Empty folders become the program folder's and keep it.
    EXPECT_EQ(a.PastaEnvio(), Paths::ProgramFolder() + QStringLiteral("/Enviado"));
    EXPECT_EQ(a.PastaCFeVenda(), Paths::ProgramFolder() + QStringLiteral("/Vendas"));
    EXPECT_EQ(a.PastaCFeCancelamento(), Paths::ProgramFolder() + QStringLiteral("/Cancelamentos"));
    // Blanks at both ends and separators at the end are removed, so "  /dados/CFe//  " becomes
    // /dados/CFe. Separators inside the path stay, and the backslash form below is treated the
    // same way.
    a.SetPastaCFeVenda(QStringLiteral("  /dados/CFe//  "));
    EXPECT_EQ(a.PastaCFeVenda(), QStringLiteral("/dados/CFe"));
    a.SetPastaCFeVenda(QStringLiteral("C:\\CFe\\"));
    EXPECT_EQ(a.PastaCFeVenda(), QStringLiteral("C:\\CFe"));

    // Days live inside months.
    a.SetSepararPorDia(true);
    // The setters keep the rule that a day folder needs a month folder: turning days on turns
    // months on, and turning months off turns days off.
    EXPECT_TRUE(a.SepararPorMes());
    a.SetSepararPorMes(false);
    EXPECT_FALSE(a.SepararPorDia());

    struct Caso {
        bool cnpj, modelo, ano, mes, dia;
        const char* cnpjArg;
        const char* esperado;
    };
    const QDateTime data(QDate(2024, 3, 5), QTime(10, 0));
    sat.Config().emit_CNPJ = QStringLiteral("45.997.418/0001-53");
    // With a year folder the month is just 03, as in 2024/03/05; without one the month folder
    // carries the year, as in 202403/05. The CNPJ is cut to its digits, and when the argument is
    // empty the issuer's from the configuration is used, which gives 45997418000153 in the last
    // row. The folder for the model comes after it.
    const Caso casos[] = {
        {false, false, false, false, false, "", "/CFe/"},
        {true, false, false, true, false, "11.222.333/0001-81", "/CFe/11222333000181/202403/"},
        {false, false, true, true, true, "", "/CFe/2024/03/05/"},
        {false, false, true, false, false, "", "/CFe/2024/"},
        {false, false, false, true, true, "", "/CFe/202403/05/"},
        {true, true, false, false, false, "", "/CFe/45997418000153/CFe/"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        // Takes away the flags and folders of the row before. Months are set before days, and no
        // row asks for days without months, a pair the setters would not keep.
        a.Clear();
        a.SepararPorCNPJ = c.cnpj;
        a.SepararPorModelo = c.modelo;
        a.SepararPorAno = c.ano;
        a.SetSepararPorMes(c.mes);
        a.SetSepararPorDia(c.dia);
        EXPECT_EQ(a.CalcPath(QStringLiteral("/CFe"), QLatin1String(c.cnpjArg), data), QLatin1String(c.esperado));
    }
    a.Clear();
    a.SetPastaCFeVenda(QStringLiteral("/base"));
    // An empty first argument stands for the sales folder, and the result ends in a separator even
    // when no flag adds a folder.
    EXPECT_EQ(a.CalcPath(QString(), QString(), data), QStringLiteral("/base/"));
    // The event may move the folder; it sees the CNPJ's digits and the date.
    a.SepararPorCNPJ = true;
    QString visto;
    // What the event leaves in p replaces the computed path as a whole: the CNPJ folder is
    // switched on, yet the result is /outra/, with only the closing separator added afterwards.
    sat.OnCalcPath = [&](QString& p, const QString& cnpj, const QDateTime& d) {
        visto = cnpj + QLatin1Char(' ') + d.toString(QStringLiteral("yyyyMMdd"));
        p = QStringLiteral("/outra");
    };
    EXPECT_EQ(a.CalcPath(QStringLiteral("/CFe"), QStringLiteral("11.222.333/0001-81"), data), QStringLiteral("/outra/"));
    EXPECT_EQ(visto, QStringLiteral("11222333000181 20240305"));
}

TEST(SATBase, ConfigurationAndItsCodePage) {
    TZOReSAT sat;
    TZOReSATConfig& c = sat.Config();
    // The defaults a new engine starts with; code that relies on them without setting the fields
    // changes its behaviour if these values move.
    EXPECT_DOUBLE_EQ(c.infCFe_versaoDadosEnt, 0.07);
    EXPECT_EQ(c.ide_tpAmb, taHomologacao);
    EXPECT_EQ(c.emit_cRegTrib, RTSimplesNacional);
    EXPECT_EQ(c.emit_cRegTribISSQN, RTISSMicroempresaMunicipal);
    EXPECT_EQ(c.emit_indRatISSQN, irSim);
    EXPECT_EQ(c.PaginaDeCodigo, 0);
    struct Caso {
        quint16 antes;
        bool utf8;
        quint16 depois;
    };
    // UTF-8 is not a flag of its own but code page 65001. Switching it on overwrites whatever page
    // was set, while switching it off resets only 65001 to 0, so 1252 stays as it is.
    for (const Caso& k : {Caso{0, true, 65001}, Caso{65001, false, 0}, Caso{1252, false, 1252}, Caso{1252, true, 65001}}) {
        c.PaginaDeCodigo = k.antes;
        c.SetEhUTF8(k.utf8);
        EXPECT_EQ(c.PaginaDeCodigo, k.depois);
        EXPECT_EQ(c.EhUTF8(), k.depois == 65001);
    }
    // The setting is handed on to the engine's SSL object, which is why the result is read from
    // there and not from the configuration.
    c.SetXmlSignLib(xsLibXml2);
    EXPECT_EQ(sat.SSL().SSLXmlSignLib(), xsLibXml2);
    c.PaginaDeCodigo = 1252;
    c.Clear();
    // Clear spares the code page, so a caller that wants 0 again has to set it.
    EXPECT_EQ(c.PaginaDeCodigo, 1252);
    // All three constructors refuse a null owner. The folders' configuration uses the same message
    // as the general one, so the text alone doesn't tell which of the two was refused.
    EXPECT_EQ(Mensagem([] { TZOReSATConfig x(nullptr); }), QStringLiteral("Dono de TZOReSATConfig deve ser TZOReSAT"));
    EXPECT_EQ(Mensagem([] { TZOReSATConfigArquivos x(nullptr); }), QStringLiteral("Dono de TZOReSATConfig deve ser TZOReSAT"));
    EXPECT_EQ(Mensagem([] { TZOReSATClass x(nullptr); }), QStringLiteral("Essa Classe deve ser instanciada por TZOReSAT"));
}

TEST(SATBase, StatusTexts) {
    EXPECT_EQ(StatusLanToStr(lanNAO_CONECTADO), QStringLiteral("NAO_CONECTADO"));
    EXPECT_EQ(NivelBateriaToStr(batMEDIO), QStringLiteral("MEDIO"));
    EXPECT_EQ(EstadoOperacaoToStr(opBLOQUEIO_AUTONOMO), QStringLiteral("BLOQUEIO_AUTONOMO"));
    // A value outside the enumeration gives an empty text instead of an exception.
    EXPECT_EQ(EstadoOperacaoToStr(static_cast<TZOReSATEstadoOperacao>(9)), QString());
    bool ok = true;
    EXPECT_EQ(StrToStatusLan(ok, QStringLiteral("conectado")), lanCONECTADO);
    EXPECT_EQ(StrToStatusLan(ok, QStringLiteral("qualquer")), lanNAO_CONECTADO);
    EXPECT_TRUE(ok);  // left alone
    EXPECT_EQ(StrToNivelBateria(ok, QStringLiteral("medio")), batMEDIO);
    EXPECT_TRUE(ok);
    // Unlike the LAN status, an unknown battery level is reported through ok, and batALTO is what
    // comes back with it. The next call enters with ok false and must set it to true itself, since
    // its text is known.
    EXPECT_EQ(StrToNivelBateria(ok, QStringLiteral("X")), batALTO);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToEstadoOperacao(ok, QStringLiteral("bloqueio_sefaz")), opBLOQUEIO_SEFAZ);
    EXPECT_TRUE(ok);
    // Fourteen digits give date and time, eight give the date at midnight, and an impossible month
    // such as 13 gives an invalid QDateTime.
    EXPECT_EQ(SATStrToDateTime(QStringLiteral("20240305140709")), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    EXPECT_EQ(SATStrToDateTime(QStringLiteral("20240305")), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_FALSE(SATStrToDateTime(QStringLiteral("20241305")).isValid());
}

TEST(SATBase, ModelLibraryNameAndLifecycle) {
    TZOReSAT sat;
    EXPECT_EQ(sat.ModeloStr(), QStringLiteral("Não Definido"));
    // The missing model is noticed before any attempt to start, and a command sent without
    // starting gets a different message, so the two states can be told apart.
    EXPECT_EQ(Mensagem([&] { sat.Inicializar(); }), QStringLiteral("Modelo de SAT não definido"));
    EXPECT_EQ(Mensagem([&] { sat.ConsultarSAT(); }), QStringLiteral("ZOReSAT não foi inicializado corretamente"));
    // The base binding has no device function.
    EXPECT_TRUE(Mensagem([&] { sat.SAT().EnviarDadosVenda("x"); })
                    .startsWith(QStringLiteral("Procedure: EnviarDadosVenda \r\n não implementada para o SAT: Não Definido\r\n\r\n")));
    // This model works through another component, so choosing it without that component is refused
    // at once, not when the engine is started.
    EXPECT_EQ(Mensagem([&] { sat.SetModelo(mfe_Integrador_XML); }),
              QStringLiteral("Componente ZOReIntegrador não atribuido a ZOReSAT"));

    struct Modelo {
        TZOReSATModelo m;
        const char* nome;
    };
    // The name follows the model on each change, and going back to satNenhum is allowed as long as
    // the engine is not initialised.
    for (const Modelo& m : {Modelo{satDinamico_cdecl, "Emulador_SAT_Dinamico_cdecl"},
                            Modelo{satDinamico_stdcall, "Emulador_SAT_Dinamico"}, Modelo{satNenhum, "Não Definido"}}) {
        sat.SetModelo(m.m);
        EXPECT_EQ(sat.ModeloStr(), QString::fromUtf8(m.nome));
    }

    struct Nome {
        const char* dado;
        const char* esperado;
    };
    // Only a name that ends in a separator is completed with SAT.DLL. A full path is just trimmed,
    // a bare file name is kept, and an empty name stays empty.
    for (const Nome& n : {Nome{"C:\\SAT\\", "C:\\SAT\\SAT.DLL"}, Nome{"  C:\\SAT\\dll.dll  ", "C:\\SAT\\dll.dll"},
                          Nome{"/opt/sat/", "/opt/sat/SAT.DLL"}, Nome{"libsat.so", "libsat.so"}, Nome{"", ""}}) {
        sat.SetNomeDLL(QString::fromUtf8(n.dado));
        EXPECT_EQ(sat.NomeDLL(), QString::fromUtf8(n.esperado));
    }

    TSimuladorSAT sim;
    // The simulator is declared first, so it is destroyed after the engine that was built on it.
    // The other tests that use the pair keep this order too.
    TSATTeste t(sim);
    t.sat.SetInicializado(true);
    EXPECT_TRUE(t.sat.Inicializado());
    EXPECT_TRUE(t.Log.contains(QStringLiteral("ZOReSAT.Inicializado")));
    // The model is fixed while the engine is initialised: it has to be taken down before another
    // one can be chosen.
    EXPECT_EQ(Mensagem([&] { t.sat.SetModelo(satDinamico_stdcall); }),
              QStringLiteral("Não é possível mudar o Modelo com o SAT Inicializado"));
    t.sat.ConsultarStatusOperacional();
    EXPECT_FALSE(t.sat.Status().NSERIE.isEmpty());
    t.sat.SetInicializado(false);
    EXPECT_TRUE(t.Log.contains(QStringLiteral("ZOReSAT.DesInicializado")));
    // Taking the engine down empties the last status and the last answer, so values needed later
    // must be copied before.
    EXPECT_TRUE(t.sat.Status().NSERIE.isEmpty());
    EXPECT_EQ(t.sat.Resposta().codigoDeRetorno, 0);
}

// A status answer of `campos` fields with ESTADO_OPERACAO `estado`.
QString RespostaStatus(int sessao, int campos, const QString& estado) {
    // These 22 fields are the same in both forms of the answer. The five added below make 27, and
    // the optional FINAL makes 28.
    QStringList c{QString::number(sessao), QStringLiteral("10000"), QStringLiteral("Resposta com Sucesso."),
                  QStringLiteral("0000"), QString(), QStringLiteral("900001234"), QStringLiteral("IPFIX"),
                  QStringLiteral("10.0.0.9"), QStringLiteral("AA:BB"), QStringLiteral("255.0.0.0"),
                  QStringLiteral("10.0.0.1"), QStringLiteral("1.1.1.1"), QStringLiteral("9.9.9.9"),
                  QStringLiteral("NAO_CONECTADO"), QStringLiteral("BAIXO"), QStringLiteral("2 GB"), QStringLiteral("1 MB"),
                  QStringLiteral("20240305140709"), QStringLiteral("01.02.03"), QStringLiteral("00,07"),
                  QStringLiteral("ULTIMO"), QStringLiteral("INICIAL")};
    // FINAL pushes every later field one place on, so the state is field 27 in the short form and
    // 28 in the long one. Any count other than 28 builds the short form.
    if (campos == 28) c << QStringLiteral("FINAL");
    c << QStringLiteral("20240301120000") << QStringLiteral("20240302") << QStringLiteral("20230101")
      << QStringLiteral("20280101") << estado;
    return c.join(QLatin1Char('|'));
}

TEST(SATBase, EventsAnswerInsteadOfTheDeviceAndFeedTheDecoders) {
    TSimuladorSAT sim;
    TSATTeste t(sim);
    t.sat.Inicializar();
    struct Caso {
        int campos;
        const char* estado;
        const char* listaFinal;
        TZOReSATEstadoOperacao esperado;
    };
    // The state may come as a number or as a name: 2 and 4 are taken by value and BLOQUEIO_SEFAZ
    // by name. A name that is not known ends as opDESBLOQUEADO. Both field counts appear, so the
    // shifted positions are checked as well.
    const Caso casos[] = {{27, "2", "", opBLOQUEIO_CONTRIBUINTE},
                          {28, "BLOQUEIO_SEFAZ", "FINAL", opBLOQUEIO_SEFAZ},
                          {28, "OUTRO_NOME", "FINAL", opDESBLOQUEADO},
                          {27, "4", "", opBLOQUEIO_DESATIVACAO}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.estado);
        // The handler of the last row stays installed after the loop. It can still use c then,
        // because c refers to an element of casos, which lives until the end of the test.
        t.sat.OnConsultaStatusOperacional = [&](QString& r) {
            // The session number is already drawn when the event runs, so the handler can put it
            // in the first field as a device's answer would.
            r = RespostaStatus(t.sat.numeroSessao(), c.campos, QString::fromLatin1(c.estado));
        };
        t.sat.ConsultarStatusOperacional();
        const TZOReSATStatus& s = t.sat.Status();
        EXPECT_EQ(t.sat.Resposta().RetornoLst.size(), c.campos);
        EXPECT_EQ(s.NSERIE, QStringLiteral("900001234"));
        EXPECT_EQ(s.STATUS_LAN, lanNAO_CONECTADO);
        EXPECT_EQ(s.NIVEL_BATERIA, batBAIXO);
        EXPECT_EQ(s.LISTA_FINAL, QLatin1String(c.listaFinal));
        EXPECT_EQ(s.DH_CFe, QDateTime(QDate(2024, 3, 1), QTime(12, 0)));
        EXPECT_EQ(s.CERT_VENCIMENTO.date(), QDate(2028, 1, 1));
        EXPECT_EQ(s.ESTADO_OPERACAO, c.esperado);
        // A status answer fills the network settings too, so asking for the status overwrites what
        // the program had put in Rede.
        EXPECT_EQ(t.sat.Rede().tipoLan, lanIPFIX);
        EXPECT_EQ(t.sat.Rede().lanDNS2, QStringLiteral("9.9.9.9"));
    }
    // The simulator has no record of the command: an answer given by the event replaces the call
    // to the device.
    EXPECT_TRUE(sim.UltimaChamada(QStringLiteral("ConsultarStatusOperacional")).isEmpty());
    // The version with a decimal comma.
    EXPECT_DOUBLE_EQ(t.sat.VerificarVersaoSAT(0), 0.07);

    // A sale answered by the event: decoded as if the device had answered it.
    TCFe origem;
    PreencherAplicacao(origem);
    PreencherDispositivo(origem);
    const QByteArray xml = origem.GerarXML(false);
    QString dadosVistos;
    t.sat.OnEnviarDadosVenda = [&](const QString& dados, QString& r) {
        dadosVistos = dados;
        // The coupon travels as Base64 in the seventh field. That alphabet has no vertical bar, so
        // the document can't break the split into fields.
        r = QStringLiteral("%1|06000|0000|Emitido|0000||").arg(t.sat.numeroSessao()) + QString::fromLatin1(xml.toBase64());
    };
    QList<QPair<int, QString>> sefaz;
    t.sat.OnMensagemSEFAZ = [&](int cod, const QString& m) { sefaz.append({cod, m}); };
    PreencherVenda(t.sat.CFe(), 1);
    t.sat.EnviarDadosVenda();
    EXPECT_TRUE(dadosVistos.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe>")));
    // The document in the answer is read into the same CFe object that was sent, which is how the
    // sale gets its key. Anything held only in the object before the call has to be saved
    // elsewhere.
    EXPECT_EQ(t.sat.CFe().infCFe.ID, Chave());
    EXPECT_TRUE(t.sat.CFe().XMLOriginal().startsWith("<?xml"));
    EXPECT_TRUE(sim.UltimaChamada(QStringLiteral("EnviarDadosVenda")).isEmpty());
    // SEFAZ code 0000 with an empty message doesn't raise the event. The next answer has 0123 and
    // a text, and the handler gets the number 123.
    EXPECT_TRUE(sefaz.isEmpty());
    t.sat.OnConsultarSAT = [&](QString& r) { r = QStringLiteral("%1|08000|Em operação|0123|Aviso da SEFAZ").arg(t.sat.numeroSessao()); };
    t.sat.ConsultarSAT();
    ASSERT_EQ(sefaz.size(), 1);
    EXPECT_EQ(sefaz[0].first, 123);
    EXPECT_EQ(sefaz[0].second, QStringLiteral("Aviso da SEFAZ"));

    // A sale answer without declaration gets the UTF-8 one in front.
    QByteArray semDeclaracao = xml;
    // Cuts up to and including the two characters of ?>, so the document starts directly at its
    // root element.
    semDeclaracao.remove(0, semDeclaracao.indexOf("?>") + 2);
    t.sat.OnEnviarDadosVenda = [&](const QString&, QString& r) {
        r = QStringLiteral("%1|06000|0000|Emitido|0000||").arg(t.sat.numeroSessao()) + QString::fromLatin1(semDeclaracao.toBase64());
    };
    t.sat.EnviarDadosVenda(QStringLiteral("<CFe/>"));
    EXPECT_TRUE(t.sat.CFe().XMLOriginal().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe>"));

    // Blanks alone count as a missing parameter, and each message names the parameter that was
    // refused.
    EXPECT_EQ(Mensagem([&] { t.sat.EnviarDadosVenda(QStringLiteral("   ")); }),
              QStringLiteral("Parâmetro: \"dadosVenda\" não informado"));
    EXPECT_EQ(Mensagem([&] { t.sat.CancelarUltimaVenda(QString(), QStringLiteral("x")); }),
              QStringLiteral("Parâmetro: \"chave\" não informado"));
    EXPECT_EQ(Mensagem([&] { t.sat.CancelarUltimaVenda(QStringLiteral("CFe1"), QString()); }),
              QStringLiteral("Parâmetro: \"dadosCancelamento\" não informado"));
    // A refused call must not leave the engine marked as waiting for an answer.
    EXPECT_FALSE(t.sat.AguardandoResposta());
}

TEST(SATBase, TheLogFileAndTheCommandLines) {
    // Before the engine: it logs until it is freed.
    bool tratar = false;
    QStringList linhas;
    TSimuladorSAT sim;
    TSATTeste t(sim);
    QTemporaryDir d;
    t.sat.ArqLOG = d.filePath(QStringLiteral("sat.log"));
    // Each line is recorded here whether or not it is marked as treated. The test flips tratar
    // between commands to choose which lines also go to the file.
    t.sat.OnGravarLog = [&](const QString& l, bool& tratado) {
        linhas << l;
        tratado = tratar;
    };
    // A fixed session number makes the logged lines predictable, so they can be compared as whole
    // texts.
    t.sat.OnGetNumeroSessao = [](int& n) { n = 4711; };
    t.sat.Inicializar();
    t.sat.ConsultarSAT();
    tratar = true;
    t.sat.BloquearSAT();
    // The entry at index 0 was logged before the command, by the initialisation, so the comparison
    // takes the two that follow: the command and its answer.
    EXPECT_EQ(linhas.mid(1, 2), (QStringList{QStringLiteral("NumeroSessao: 4711 - Comando: ConsultarSAT"),
                                             QStringLiteral("NumeroSessao: 4711 - Resposta:4711|08000|SAT em operação|0000|")}));
    QFile f(t.sat.ArqLOG);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> arquivo = f.readAll().split('\n');
    // Only what the handler left untreated, in the 8-bit code page, each line ended by CR LF.
    ASSERT_EQ(arquivo.size(), 4);
    // The file's lines start with date and time down to the milliseconds, while the handler gets
    // the text without that prefix, as the comparison above shows.
    const QRegularExpression formato(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d{3} - "));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(arquivo[i].endsWith('\r'));
        EXPECT_TRUE(formato.match(QString::fromLatin1(arquivo[i])).hasMatch()) << arquivo[i].toStdString();
    }
    // One byte for each accented letter; in UTF-8 each would take two and the text would not be
    // found. The o after the second escape is not a hexadecimal digit, so the escape ends before
    // it.
    EXPECT_TRUE(arquivo[2].contains("SAT em opera\xE7\xE3o"));
    EXPECT_FALSE(f.readAll().contains("BloquearSAT"));

    // The network settings reach the log with their secrets masked.
    tratar = false;
    t.sat.Rede().tipoLan = lanPPPoE;
    t.sat.Rede().usuario = QStringLiteral("cliente");
    t.sat.Rede().senha = QStringLiteral("s3gr3d0 da rede");
    t.sat.Rede().proxy = 1;
    t.sat.Rede().proxy_user = QStringLiteral("usuario-proxy");
    t.sat.Rede().proxy_senha = QStringLiteral("senha-proxy");
    t.sat.ConfigurarInterfaceDeRede();
    const QString comando = linhas.filter(QStringLiteral("ConfigurarInterfaceDeRede")).join(QString());
    // The mask has a fixed length, so the log doesn't give away how long the password is. The
    // proxy's user name must be hidden as well as its password.
    EXPECT_TRUE(comando.contains(QStringLiteral("<senha>****</senha>"))) << comando.toStdString();
    for (const char* segredo : {"s3gr3d0", "usuario-proxy", "senha-proxy"}) EXPECT_FALSE(comando.contains(QLatin1String(segredo)));
    // Masking touches only the text for the log: the device must receive the password exactly as
    // typed, blanks included.
    EXPECT_TRUE(sim.UltimaChamada(QStringLiteral("ConfigurarInterfaceDeRede")).join(QString()).contains(QStringLiteral("s3gr3d0 da rede")));
}

TEST(SATBase, ASaleIsPreparedFromTheConfigurationAndBecomesItsCancellation) {
    TZOReSAT sat;
    // The signature is not part of the configuration: the engine asks for it through this event,
    // and InicializaCFe puts it in ide.signAC.
    sat.OnGetsignAC = [](QByteArray& c) { c = AssinaturaAC().toLatin1(); };
    sat.Config().ide_CNPJ = QLatin1String(kCNPJSoftwareHouse);
    sat.Config().ide_tpAmb = taProducao;
    sat.Config().ide_numeroCaixa = 7;
    sat.Config().emit_CNPJ = QLatin1String(kCNPJEmitente);
    sat.Config().emit_IE = QStringLiteral("111111111111");
    sat.Config().emit_IM = QStringLiteral("123");
    sat.Config().emit_cRegTrib = RTRegimeNormal;
    sat.Config().emit_cRegTribISSQN = RTISSEstimativa;
    sat.Config().emit_indRatISSQN = irNao;
    sat.Config().infCFe_versaoDadosEnt = 0.08;
    // The sale is filled first on purpose, so the check for zero items shows that InicializaCFe
    // empties the old sale before it copies the configuration.
    PreencherAplicacao(sat.CFe());
    sat.InicializaCFe();
    const TCFe& c = sat.CFe();
    EXPECT_EQ(c.Det.Count(), 0);
    EXPECT_EQ(c.ide.CNPJ, QLatin1String(kCNPJSoftwareHouse));
    EXPECT_EQ(c.ide.tpAmb, taProducao);
    EXPECT_EQ(c.ide.numeroCaixa, 7);
    EXPECT_EQ(c.ide.signAC, AssinaturaAC());
    EXPECT_EQ(c.ide.modelo, 59);
    EXPECT_EQ(c.Emit.IM, QStringLiteral("123"));
    EXPECT_EQ(c.Emit.cRegTrib, RTRegimeNormal);
    EXPECT_EQ(c.Emit.cRegTribISSQN, RTISSEstimativa);
    EXPECT_EQ(c.Emit.indRatISSQN, irNao);
    EXPECT_EQ(c.infCFe.versaoDadosEnt, C("0.08"));

    PreencherAplicacao(sat.CFe());
    PreencherDispositivo(sat.CFe());
    sat.CFe().infCFe.ID = Chave();
    sat.CFe().Dest.CNPJCPF = QLatin1String(kCPFConsumidor);
    // Copies from the coupon in memory, so the coupon must be complete, with its key and its
    // emission date and time, before this call.
    sat.CFe2CFeCanc();
    const TCFeCanc& k = sat.CFeCanc();
    // The coupon keeps its key without the prefix, while the key being cancelled is written with
    // CFe in front of it.
    EXPECT_EQ(k.infCFe.chCanc, QStringLiteral("CFe") + Chave());
    EXPECT_EQ(k.infCFe.dEmi(), sat.CFe().ide.dEmi());
    EXPECT_EQ(k.infCFe.hEmi(), sat.CFe().ide.hEmi());
    EXPECT_EQ(k.ide.CNPJ, QLatin1String(kCNPJSoftwareHouse));
    // The configuration still says 7, so the 1 shows that the number comes from the coupon and not
    // from the configuration.
    EXPECT_EQ(k.ide.numeroCaixa, 1);
    EXPECT_EQ(k.Dest.CNPJCPF, QLatin1String(kCPFConsumidor));
    EXPECT_DOUBLE_EQ(k.infCFe.versao, 0.07);
    EXPECT_EQ(sat.GetNomeModeloCFe(), QStringLiteral("CFe"));
}

TEST(SATBase, BatchFiles) {
    TCFe um, dois;
    PreencherAplicacao(um);
    PreencherDispositivo(um);
    PreencherAplicacao(dois, "0.08");
    PreencherDispositivo(dois);
    // Given with the prefix CFe, but it comes back from the batch without it, hence the mid(3) in
    // the comparison further down. The key also differs from the first coupon's, so the two can't
    // share a file name.
    dois.infCFe.ID = QStringLiteral("CFe35240511222333000181599000012340001249999999");
    TCFeCanc canc;
    PreencherCancelamento(canc);
    PreencherCancelamentoDispositivo(canc);
    // Drops the XML declaration, which is allowed only at the very start of a document and would
    // make the batch malformed if it were repeated inside.
    auto corpo = [](const QByteArray& x) { return x.mid(x.indexOf("?>") + 2); };
    struct Caso {
        const char* nome;
        QByteArray texto;
        bool resultado;
        int vendas, cancelamentos;
    };
    // The root element decides which list is filled. Line breaks and blanks between two coupons
    // are skipped, an empty batch is still a success with nothing in it, and a lone coupon without
    // a batch root gives false.
    const Caso casos[] = {
        {"vendas", "<LoteCFe>" + corpo(um.GerarXML(false)) + "\r\n  " + corpo(dois.GerarXML(false)) + "</LoteCFe>", true, 2, 0},
        {"cancelamentos", "<LoteCFeCanc>" + corpo(canc.GerarXML(false)) + "</LoteCFeCanc>", true, 0, 1},
        {"vazio", "<LoteCFe></LoteCFe>", true, 0, 0},
        {"sem lote", corpo(um.GerarXML(false)), false, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TZOReSAT sat;
        QTemporaryDir d;
        // Both folders point into the temporary one, because reading with true also saves each
        // document and would otherwise write to the program's own folders.
        sat.ConfigArquivos().SetPastaCFeVenda(d.filePath(QStringLiteral("v")));
        sat.ConfigArquivos().SetPastaCFeCancelamento(d.filePath(QStringLiteral("c")));
        const QString arquivo = d.filePath(QStringLiteral("lote.xml"));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.texto);
        // Closing flushes the buffered text; without it LerLoteCFe could find an empty or partial
        // file.
        f.close();
        EXPECT_EQ(sat.LerLoteCFe(arquivo, true), c.resultado);
        EXPECT_EQ(sat.LoteCFe().Count(), c.vendas);
        EXPECT_EQ(sat.LoteCFeCanc().Count(), c.cancelamentos);
        if (c.vendas == 2) {
            EXPECT_EQ(sat.LoteCFe()[1].infCFe.ID, dois.infCFe.ID.mid(3));
            // Each saved file is named after its key, with AD in front for a sale and ADC for a
            // cancellation.
            EXPECT_TRUE(QFile::exists(d.filePath(QStringLiteral("v/AD") + Chave() + QStringLiteral(".xml"))));
        }
        if (c.cancelamentos == 1) {
            EXPECT_TRUE(QFile::exists(d.filePath(QStringLiteral("c/ADC") + sat.LoteCFeCanc()[0].infCFe.ID + QStringLiteral(".xml"))));
        }
    }
}

// Stands in for a real layout and notes each call with the keys it was given. A null document is
// noted as an empty key, so the checks can tell which documents the engine passed on without
// printing anything.
class TExtratoGravador : public TZOReSATExtratoClass {
public:
    QStringList chamadas;
    void ImprimirExtrato(CFe::TCFe* c) override { chamadas << QStringLiteral("venda ") + (c ? c->infCFe.ID : QString()); }
    void ImprimirExtratoResumido(CFe::TCFe* c) override { chamadas << QStringLiteral("resumido ") + (c ? c->infCFe.ID : QString()); }
    void ImprimirExtratoCancelamento(CFe::TCFe* c, CFeCanc::TCFeCanc* k) override {
        chamadas << QStringLiteral("cancelamento ") + (c ? c->infCFe.ID : QString()) + QLatin1Char('/') + (k ? k->infCFe.ID : QString());
    }
};

TEST(SATBase, PrintingChecksAndTheTwoWayLink) {
    TZOReSAT sat;
    const QString semLayout = QStringLiteral("Nenhum componente \"ZOReSATExtrato\" associado");
    EXPECT_EQ(Mensagem([&] { sat.ImprimirExtrato(); }), semLayout);
    // Owned here and not by the engine, so the test can free it while both engines still exist.
    auto extrato = std::make_unique<TExtratoGravador>();
    sat.SetExtrato(extrato.get());
    // SetExtrato sets the link in both directions; the caller has nothing to set on the layout.
    EXPECT_EQ(extrato->ZOReSAT(), &sat);
    struct Caso {
        const char* venda;
        const char* cancelamento;
        std::function<void()> imprimir;
        const char* resultado;  // the layout's record or the refusal
    };
    // An empty key counts as no document loaded. Sale and summary need the sale, whereas the
    // cancellation accepts either document alone and then passes the other with an empty key.
    const Caso casos[] = {
        {"", "", [&] { sat.ImprimirExtrato(); }, "Nenhum CFe carregado na memória"},
        {"", "", [&] { sat.ImprimirExtratoResumido(); }, "Nenhum CFe carregado na memória"},
        {"", "", [&] { sat.ImprimirExtratoCancelamento(); }, "Nenhum CFeCanc ou CFe carregado na memória"},
        {"V1", "", [&] { sat.ImprimirExtrato(); }, "venda V1"},
        {"V1", "", [&] { sat.ImprimirExtratoResumido(); }, "resumido V1"},
        {"V1", "", [&] { sat.ImprimirExtratoCancelamento(); }, "cancelamento V1/"},
        {"", "C1", [&] { sat.ImprimirExtratoCancelamento(); }, "cancelamento /C1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resultado);
        sat.CFe().infCFe.ID = QLatin1String(c.venda);
        sat.CFeCanc().infCFe.ID = QLatin1String(c.cancelamento);
        extrato->chamadas.clear();
        const QString erro = Mensagem(c.imprimir);
        // A refusal leaves no record, so the message is compared; otherwise the record is. One
        // expected text thus covers both outcomes of a row.
        EXPECT_EQ(extrato->chamadas.isEmpty() ? erro : extrato->chamadas.join(QLatin1Char(';')), QString::fromUtf8(c.resultado));
    }
    // Linking the layout to another engine unlinks the first; freeing the layout unlinks both.
    TZOReSAT outro;
    extrato->SetZOReSAT(&outro);
    // The old engine must forget the layout at once, or it would keep a pointer to an object it no
    // longer hears from. The same holds when the layout is destroyed: the destructor has to reset
    // the pointer of the engine linked last.
    EXPECT_EQ(sat.Extrato(), nullptr);
    EXPECT_EQ(outro.Extrato(), extrato.get());
    extrato.reset();
    EXPECT_EQ(outro.Extrato(), nullptr);
}

// Writes the calls into one list in the order they arrive, so a single comparison checks the
// contents of the message, the order of the steps and that nothing else was called.
class TMailGravador : public IZOReMailEnvio {
public:
    QStringList registro;
    void Clear() override { registro << QStringLiteral("Clear"); }
    void AddAddress(const QString& e) override { registro << QStringLiteral("Para ") + e; }
    void AddCC(const QString& e) override { registro << QStringLiteral("CC ") + e; }
    void AddBCC(const QString& e) override { registro << QStringLiteral("BCC ") + e; }
    void AddReplyTo(const QString& e) override { registro << QStringLiteral("Responder ") + e; }
    void SetSubject(const QString& s) override { registro << QStringLiteral("Assunto ") + s; }
    void SetBody(const QStringList& l) override { registro << QStringLiteral("Corpo ") + l.join(QLatin1Char('|')); }
    void SetAltBody(const QString& t) override { registro << QStringLiteral("Texto ") + t; }
    void ClearAttachments() override { registro << QStringLiteral("LimparAnexos"); }
    void AddAttachment(QIODevice& s, const QString& nome) override {
        // The stream may still stand where its writer stopped, so it is rewound first; otherwise
        // the count could miss a part or all of the attachment.
        s.seek(0);
        registro << QStringLiteral("Anexo %1 %2 bytes").arg(nome).arg(s.readAll().size());
    }
    void AddAttachment(const QString& arquivo) override { registro << QStringLiteral("Arquivo ") + arquivo; }
    void Send() override { registro << QStringLiteral("Enviar"); }
};

TEST(SATBase, TheCouponByMail) {
    TZOReSAT sat;
    EXPECT_EQ(Mensagem([&] { sat.EnviarEmail(QStringLiteral("a@b"), QStringLiteral("x")); }),
              QStringLiteral("Componente ZOReMail não associado"));
    TMailGravador mail;
    sat.SetMAIL(&mail);
    PreencherAplicacao(sat.CFe());
    PreencherDispositivo(sat.CFe());
    const QByteArray xml = sat.CFe().GerarXML(false);
    // Reading the document back gives the coupon its original XML, and the attachment is then
    // expected to have exactly that text's size.
    sat.CFe().SetXMLString(xml);
    sat.EnviarEmail(QStringLiteral("cliente@exemplo.com"), QStringLiteral("Seu cupom"),
                    {QStringLiteral("<b>Obrigado</b> pela"), QStringLiteral("<i>visita</i>")},
                    {QStringLiteral("gerente@exemplo.com"), QStringLiteral("caixa@exemplo.com")}, {QStringLiteral("/tmp/logo.png")});
    const QString id = sat.CFe().infCFe.ID;
    // The plain text is made from the body by removing the tags and joining its lines with CR LF.
    // The coupon's XML goes before the caller's own files, the copies come after the attachments,
    // and Enviar must be last because it sends what was gathered until then.
    EXPECT_EQ(mail.registro, (QStringList{QStringLiteral("Clear"), QStringLiteral("Para cliente@exemplo.com"),
                                          QStringLiteral("Assunto Seu cupom"),
                                          QStringLiteral("Corpo <b>Obrigado</b> pela|<i>visita</i>"),
                                          QStringLiteral("Texto Obrigado pela\r\nvisita"),
                                          QStringLiteral("Anexo AD%1.xml %2 bytes").arg(id).arg(xml.size()),
                                          QStringLiteral("Arquivo /tmp/logo.png"), QStringLiteral("CC gerente@exemplo.com"),
                                          QStringLiteral("CC caixa@exemplo.com"), QStringLiteral("Enviar")}));
}

TEST(SATBase, SchemaValidationOnlyWithAConfiguredSchema) {
    TZOReSAT sat;
    QString erro;
    // The data here is not blank, so the refusal is due to the schema alone. Once a schema is
    // configured, blank data is refused with its own message.
    EXPECT_EQ(Mensagem([&] { sat.ValidarDadosVenda(QStringLiteral("<CFe/>"), erro); }),
              QStringLiteral("Config.ArqSchema não informado"));
    QTemporaryDir d;
    const QString xsd = d.filePath(QStringLiteral("CfeTeste.xsd"));
    QFile f(xsd);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A schema small enough to judge by eye: CFe must hold exactly one infCFe with text, so a
    // different child is a certain failure.
    f.write("<?xml version=\"1.0\"?><xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
            "<xs:element name=\"CFe\"><xs:complexType><xs:sequence><xs:element name=\"infCFe\" type=\"xs:string\"/>"
            "</xs:sequence></xs:complexType></xs:element></xs:schema>");
    // The schema must be on disk before the engine loads it by its path.
    f.close();
    sat.Config().ArqSchema = xsd;
    sat.Config().SetXmlSignLib(xsLibXml2);
    EXPECT_EQ(Mensagem([&] { sat.ValidarDadosVenda(QStringLiteral("  "), erro); }),
              QStringLiteral("Parâmetro: \"dadosVenda\" não informado"));
    EXPECT_TRUE(sat.ValidarDadosVenda(QStringLiteral("<CFe><infCFe>x</infCFe></CFe>"), erro)) << erro.toStdString();
    EXPECT_TRUE(erro.isEmpty());
    // An invalid document is a normal result, given as false with the reason in erro and without
    // an exception; erro is left empty when the document is valid.
    EXPECT_FALSE(sat.ValidarDadosVenda(QStringLiteral("<CFe><outro/></CFe>"), erro));
    EXPECT_FALSE(erro.isEmpty());
}

}  // namespace
}  // namespace zunfo::testes
