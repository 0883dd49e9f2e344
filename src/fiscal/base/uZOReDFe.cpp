/*
 * Resolves service addresses and layout versions, finds schema files, saves XML and sends mail on
 * behalf of the document engines built on it. Work starts from Configuracoes() or SSL(), which run
 * Inicializar on first use, so derived overrides are already in place by then. The address lookups
 * share the in-memory table FPIniParams, filled by CarregarServicos, and a URL cache that is
 * emptied whenever the table is loaded. Gravar and GerarException offer failures to the log
 * handler before throwing, while the lookups and EnviarEmail throw directly.
 */
#include "fiscal/base/uZOReDFe.h"

#include "fiscal/base/uDFeConfiguracoes.h"
#include "fiscal/base/uDFeExcecao.h"
#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uZOReMail.h"
#include "fiscal/base/uZOReMemIni.h"
#include "fiscal/base/uZOReXmlDocument.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>

#include <mutex>
#include <vector>

namespace zunfo {

namespace {

const QString kDeclaracaoUTF8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// An Exception carries its text as a QString; for other types what() is decoded as UTF-8.
QString MensagemDe(const std::exception& e) {
    if (const auto* z = dynamic_cast<const Exception*>(&e)) return z->message();
    return QString::fromUtf8(e.what());
}

// An empty path stays empty, because adding the slash would turn it into the root folder.
QString ComSeparador(const QString& p) {
    if (p.isEmpty() || p.endsWith(QLatin1Char('/'))) return p;
    return p + QLatin1Char('/');
}

}  // namespace

// Small address cache searched linearly. The key holds the version the caller asked for, not the
// one the table yielded. Each method takes the mutex itself, so none may call another while
// holding it; the mutex covers only these entries and not the table they were read from.
struct TZOReDFe::CacheDeURLs {
    struct Entrada {
        QString modelo, uf, servico;
        TZOReTipoAmbiente ambiente;
        double versao;
        QString url;
    };
    std::mutex trava;
    std::vector<Entrada> entradas;

    void Limpar() {
        std::lock_guard<std::mutex> t(trava);
        entradas.clear();
    }
    bool Buscar(const QString& modelo, const QString& uf, TZOReTipoAmbiente ambiente, const QString& servico,
                double versao, QString& url) {
        std::lock_guard<std::mutex> t(trava);
        // The version is compared exactly, which works because Guardar stores the very value the
        // caller passed, with no arithmetic in between.
        for (const Entrada& e : entradas)
            if (e.ambiente == ambiente && e.versao == versao && e.servico == servico && e.uf == uf && e.modelo == modelo) {
                url = e.url;
                return true;
            }
        return false;
    }
    void Guardar(const QString& modelo, const QString& uf, TZOReTipoAmbiente ambiente, const QString& servico,
                 double versao, const QString& url) {
        std::lock_guard<std::mutex> t(trava);
        // A handful of states, environments and services in use; a bound all the same.
        if (entradas.size() >= 64) entradas.clear();
        // Duplicates are not looked for: a second entry with the same key would sit behind the
        // first, which Buscar returns. When 64 entries are held, the next one empties the list and
        // becomes its only entry.
        entradas.push_back({modelo, uf, servico, ambiente, versao, url});
    }
};

TZOReDFe::TZOReDFe()
    : FSSL(std::make_unique<TDFeSSL>()),
      FPIniParams(std::make_unique<TZOReMemIniFile>()),
      FCacheDeURLs(std::make_unique<CacheDeURLs>()) {}

// The links go first: clearing them through the setters withdraws this object's registration from
// the linked components, so none is left to notify an object that no longer exists.
TZOReDFe::~TZOReDFe() {
    SetMAIL(nullptr);
    SetIntegrador(nullptr);
    FSSL.reset();
    FListaDeSchemas.clear();
    FPConfiguracoes.reset();
    FPIniParams.reset();
}

void TZOReDFe::Inicializar() {
    if (FInicializado) return;
    // The flag is raised before the work, so a nested call returns at once instead of recursing.
    // FPConfiguracoes is still null while CriarConfiguracoes runs, so code that builds the
    // configuration must not call Configuracoes() or SSL().
    FInicializado = true;
    FPConfiguracoes = CriarConfiguracoes();
    FPConfiguracoes->SetName(QStringLiteral("Configuracoes"));
    // The settings are copied into the facade once. This class does not copy them again, so a
    // later change to the configuration has to reach the facade by another route.
    const TConfiguracoes& c = *FPConfiguracoes;
    FSSL->SetURLPFX(c.Certificados().URLPFX());
    FSSL->SetArquivoPFX(c.Certificados().ArquivoPFX());
    FSSL->SetDadosPFX(c.Certificados().DadosPFX());
    FSSL->SetNameSpaceURI(GetNameSpaceURI());
    FSSL->SetNumeroSerie(c.Certificados().NumeroSerie());
    FSSL->SetSenha(c.Certificados().Senha());
    FSSL->SetProxyHost(c.WebServices().ProxyHost());
    FSSL->SetProxyPass(c.WebServices().ProxyPass());
    FSSL->SetProxyPort(c.WebServices().ProxyPort());
    FSSL->SetProxyUser(c.WebServices().ProxyUser());
    FSSL->SetTimeOut(c.WebServices().TimeOut());
    FSSL->SetTimeOutPorThread(c.WebServices().TimeOutPorThread());
    FSSL->SetTamanhoMaximoResposta(c.WebServices().TamanhoMaximoResposta());
    FSSL->SetTamanhoMaximoXml(c.Geral().TamanhoMaximoXml());
    FSSL->SetSSLCryptLib(c.Geral().SSLCryptLib());
    FSSL->SetSSLHttpLib(c.Geral().SSLHttpLib());
    FSSL->SetSSLXmlSignLib(c.Geral().SSLXmlSignLib());
    // Reading the setting fixes its default now.
    FPIniParams->SetFileName(c.Arquivos().IniServicos());
    // Only the file name is set here; the table itself is read by CarregarServicos at the first
    // lookup.
    FPIniParamsCarregado = false;
}

TConfiguracoes& TZOReDFe::Configuracoes() {
    Inicializar();
    return *FPConfiguracoes;
}

TDFeSSL& TZOReDFe::SSL() {
    Inicializar();
    return *FSSL;
}

// The cache is emptied at the moment of the call. A caller that keeps the reference, lets lookups
// run and then changes the table should call this again, or addresses cached in between stay in
// use.
TZOReMemIniFile& TZOReDFe::IniParams() {
    CarregarServicos(true);
    // Whoever holds it may change it.
    FCacheDeURLs->Limpar();
    return *FPIniParams;
}

std::unique_ptr<TConfiguracoes> TZOReDFe::CriarConfiguracoes() { return std::make_unique<TConfiguracoes>(this); }

// ---- links and events --------------------------------------------------------------------------

namespace {
// A link to another component: told when it goes, forgotten when replaced.
template <typename T>
void Ligar(TZOReComponent* dono, T*& link, T* novo) {
    // Setting the component already linked does nothing, so it is not registered a second time. A
    // null novo just drops the present link.
    if (novo == link) return;
    if (link) link->RemoveFreeNotification(dono);
    link = novo;
    if (novo) novo->FreeNotification(dono);
}
}  // namespace

void TZOReDFe::SetMAIL(IZOReMailEnvio* Value) { Ligar(this, FMAIL, Value); }
void TZOReDFe::SetIntegrador(TZOReComponent* Value) { Ligar(this, FIntegrador, Value); }

// The pointers are cleared directly and not through the setters, since the component is already on
// its way out and needs no unregistering. The cast compares the mail component by the address of
// its TZOReComponent part, which is what arrives here.
void TZOReDFe::Notification(TZOReComponent* AComponent, TOperation Operation) {
    TZOReComponent::Notification(AComponent, Operation);
    if (Operation != TOperation::opRemove) return;
    if (FMAIL && AComponent == static_cast<TZOReComponent*>(FMAIL)) FMAIL = nullptr;
    if (AComponent == FIntegrador) FIntegrador = nullptr;
}

// Both accessors go through SSL(), so even setting the hook builds the configuration if nothing
// has done so yet.
TDFeSSLAntesDeAssinar TZOReDFe::OnAntesDeAssinar() { return SSL().AntesDeAssinar(); }
void TZOReDFe::SetOnAntesDeAssinar(TDFeSSLAntesDeAssinar v) { SSL().SetAntesDeAssinar(std::move(v)); }

QString TZOReDFe::GetNomeModeloDFe() { return QString(); }
QString TZOReDFe::GetNameSpaceURI() { return QString(); }

// Tratado is reset first, so with no handler installed, or with an empty message, the caller sees
// the error as not handled.
void TZOReDFe::FazerLog(const QString& Msg, bool& Tratado) {
    Tratado = false;
    if (!Msg.isEmpty() && FOnGerarLog) FOnGerarLog(Msg, Tratado);
}

void TZOReDFe::GerarException(const QString& Msg, const std::exception* E) {
    QString texto = Msg;
    if (E) {
        const QString interna = MensagemDe(*E);
        texto = Msg.isEmpty() ? interna : Msg + QStringLiteral("\r\n") + interna;
    }
    bool tratado = false;
    FazerLog(QStringLiteral("ERRO: ") + texto, tratado);
    // When the handler took the error this method returns normally, so callers need a path of
    // their own after the call.
    if (!tratado) throw EZOReDFeException(texto);
}

// ---- saving ------------------------------------------------------------------------------------

bool TZOReDFe::Gravar(const QString& NomeArquivo, const QString& ConteudoXML, const QString& aPath,
                      bool ConteudoEhUTF8) {
    // Failures leave in two ways: an EZOReDFeException is logged with its own text and rethrown as
    // it is, while other standard exceptions are wrapped behind "Erro ao salvar." by
    // GerarException.
    try {
        QString caminho = NomeArquivo;
        caminho.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // For "C:\nfe\a.xml" the folder is "C:/nfe/" and the name "a.xml". Without a slash barra
        // is -1, so mid(0) gives the whole text as the name. A folder in the name wins over aPath,
        // and aPath over PathSalvar().
        const qsizetype barra = caminho.lastIndexOf(QLatin1Char('/'));
        const QString nome = caminho.mid(barra + 1);
        if (nome.trimmed().isEmpty()) throw EZOReDFeException(QStringLiteral("Nome de arquivo não informado"));
        QString pasta = barra >= 0 ? caminho.left(barra + 1) : QString();
        if (pasta.isEmpty()) pasta = aPath;
        if (pasta.isEmpty()) pasta = Configuracoes().Arquivos().PathSalvar();
        pasta = ComSeparador(pasta);

        QString conteudo = ConteudoXML;
        conteudo.remove(QStringLiteral("<-><->"));
        // Emptiness is recorded after the marker is removed and before the declaration is added,
        // as the text is never empty from then on.
        const bool vazio = conteudo.isEmpty();
        // Text that declares UTF-8 is kept unchanged whatever ConteudoEhUTF8 says. Text flagged as
        // not UTF-8 is encoded and then given the declaration. Text flagged as UTF-8 but lacking
        // that declaration only receives it.
        if (!ConteudoEhUTF8 || XmlDeclaraUTF8(conteudo)) {
            // A text that declares UTF-8 is taken as already being its bytes.
            if (!XmlDeclaraUTF8(conteudo))
                conteudo = kDeclaracaoUTF8 + ZOReLibXml::TextoDocumento(RemoverDeclaracaoXml(conteudo).toUtf8());
        } else {
            // Another declaration would make a second one: it goes.
            conteudo = kDeclaracaoUTF8 + RemoverDeclaracaoXml(conteudo);
        }

        // The folder is created even when there is no content; in that case no file is written and
        // the result is still true.
        if (!QDir().mkpath(pasta)) throw EZOReDFeException(QStringLiteral("Não foi possível criar a pasta: ") + pasta);
        if (!vazio) {
            // QSaveFile writes to a temporary file and replaces the target only on commit, so a
            // failed write leaves an earlier file of that name as it was.
            QSaveFile f(pasta + nome);
            if (!f.open(QIODevice::WriteOnly) || f.write(ZOReLibXml::BytesDocumento(conteudo)) < 0 || !f.commit())
                throw Exception(QStringLiteral("Não foi possível gravar o arquivo: ") + pasta + nome);
        }
        return true;
    } catch (const EZOReDFeException& e) {
        bool tratado = false;
        FazerLog(QStringLiteral("ERRO: ") + e.message(), tratado);
        if (tratado) return false;
        throw;
    } catch (const std::exception& e) {
        GerarException(QStringLiteral("Erro ao salvar."), &e);
        // Reached only when the log handler took the error, because GerarException throws
        // otherwise.
        return false;
    }
}

// ---- e-mail ------------------------------------------------------------------------------------

void TZOReDFe::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                           const QStringList& sCC, const QStringList& Anexos, QIODevice* StreamNFe,
                           const QString& NomeArq, const QStringList& sReplyTo, const QStringList& sBCC) {
    if (!FMAIL) throw EZOReDFeException(QStringLiteral("Componente ZOReMail não associado"));
    IZOReMailEnvio& mail = *FMAIL;
    // The mail component outlives this call, so the previous message is cleared before the new one
    // is built.
    mail.Clear();
    mail.AddAddress(sPara);
    mail.SetSubject(sAssunto);
    // With no message neither body is set. Otherwise the plain alternative is the same text with
    // its tags cut out: "<b>Total</b>" becomes "Total". The pattern also matches a tag that runs
    // across two lines.
    if (!sMensagem.isEmpty()) {
        mail.SetBody(sMensagem);
        static const QRegularExpression marcacao(QStringLiteral("<[^>]*>"));
        mail.SetAltBody(sMensagem.join(QStringLiteral("\r\n")).remove(marcacao));
    }
    mail.ClearAttachments();
    if (StreamNFe) mail.AddAttachment(*StreamNFe, NomeArq);
    for (const QString& a : Anexos) mail.AddAttachment(a);
    for (const QString& e : sCC) mail.AddCC(e);
    for (const QString& e : sBCC) mail.AddBCC(e);
    for (const QString& e : sReplyTo) mail.AddReplyTo(e);
    mail.Send();
}

// ---- services table ----------------------------------------------------------------------------

void TZOReDFe::CarregarServicos(bool ApenasSeNaoCarregado) {
    if (ApenasSeNaoCarregado && FPIniParamsCarregado) return;
    TWebServicesConf& ws = Configuracoes().WebServices();
    // LerParams runs only while Params() is empty. A forced reload therefore copies the strings
    // already held there, including changes made to them in memory.
    if (ws.Params().isEmpty()) ws.LerParams();
    FPIniParams->SetStrings(ws.Params());
    FPIniParamsCarregado = true;
    // Addresses cached from the previous contents no longer apply.
    FCacheDeURLs->Limpar();
}

void TZOReDFe::LerServicoChaveDeParams(const QString& NomeSessao, const QString& NomeServico, double& Versao,
                                       QString& URL) {
    URL.clear();
    // Versao is the highest version accepted on entry and the version found on return. Asked for
    // 4.00 of service X where the section has X_2.00, X_3.10 and X_5.00, the result is X_3.10 and
    // Versao 3.10. If the section does not exist, URL comes back empty and Versao unchanged.
    double candidata = Versao;
    CarregarServicos(true);
    // The table is read directly, because IniParams() would empty the URL cache at each lookup.
    const TZOReMemIniFile& ini = *FPIniParams;
    if (!ini.SectionExists(NomeSessao)) return;

    const QString prefixo = (NomeServico + QLatin1Char('_')).toUpper();
    QString chave = prefixo + QString::number(candidata, 'f', 2);
    if (ini.ReadString(NomeSessao, chave, QString()).isEmpty()) candidata = 0;
    if (candidata == 0) {
        for (const QString& k : ini.ReadSection(NomeSessao)) {
            // Both sides are in upper case, so the spelling of the key does not matter here.
            if (!k.toUpper().startsWith(prefixo)) continue;
            bool ok = false;
            double numero = k.mid(prefixo.size()).toDouble(&ok);
            // A remainder that is not a number counts as 0 and can never win. This also discards
            // keys of a longer service name: for prefix "X_", the key "X_Y_1.00" leaves "Y_1.00".
            if (!ok) numero = 0;
            if (numero > candidata && numero <= Versao) {
                candidata = numero;
                chave = k;
            }
        }
    }
    Versao = candidata;
    // With no versioned key the plain service name is read, and Versao returns 0 to say that the
    // table gave no version.
    URL = ini.ReadString(NomeSessao, candidata > 0 ? chave : NomeServico, QString());
}

void TZOReDFe::LerDeParams(const QString& NomeSessao, const QString& NomeServico, double& Versao, QString& Servico) {
    LerServicoChaveDeParams(NomeSessao, NomeServico, Versao, Servico);
}

void TZOReDFe::LerTresDeParams(const QString& Sessao, const QString& NomeServico, double VersaoPedida, double& Versao,
                               QString& URL, QString& Servico, QString& SoapAction) {
    // Each lookup starts from the version left by the one before, so a lower hit caps those after
    // it: an address found at 3.10 for a request of 4.00 makes the WSDL section be searched up to
    // 3.10. A linked section that exists but lacks the service sets Versao to 0.
    Versao = VersaoPedida;
    LerServicoChaveDeParams(Sessao, NomeServico, Versao, URL);
    const TZOReMemIniFile& ini = *FPIniParams;
    for (const auto& [chave, destino] : {std::pair<QString, QString*>{QStringLiteral("WSDL"), &Servico},
                                         std::pair<QString, QString*>{QStringLiteral("SoapAction"), &SoapAction}}) {
        const QString outra = ini.ReadString(Sessao, chave, QString());
        double v = Versao;
        LerDeParams(outra, NomeServico, v, *destino);
        if (ini.SectionExists(outra)) Versao = v;
    }
}

void TZOReDFe::LerServicoDeParams(const QString& ModeloDFe, const QString& UF, TZOReTipoAmbiente TipoAmbiente,
                                  const QString& NomeServico, double& Versao, QString& URL, QString& Servico,
                                  QString& SoapAction) {
    if (ModeloDFe.isEmpty()) throw EZOReDFeException(QStringLiteral("ModeloDFe não pode ser vazio"));
    if (UF.isEmpty()) throw EZOReDFeException(QStringLiteral("UF não pode ser vazia"));
    QString sessao = ModeloDFe + QLatin1Char('_') + UF + QLatin1Char('_') +
                     (TipoAmbiente == TZOReTipoAmbiente::taProducao ? QLatin1Char('P') : QLatin1Char('H'));
    // The requested version is kept apart so that every redirected section is searched from it and
    // not from an already lowered result. Versao itself is written only at the end, so an
    // exception leaves the caller's value untouched.
    const double pedida = Versao;
    double achada = pedida;
    LerTresDeParams(sessao, NomeServico, pedida, achada, URL, Servico, SoapAction);

    const QString recurso = QLatin1Char('"') + Configuracoes().WebServices().ResourceName() + QLatin1Char('"');
    const TZOReMemIniFile& ini = *FPIniParams;
    QStringList visitadas;
    // Each turn follows one "Usar" link until a section yields an address. The names already tried
    // are collected, so a chain A, B, A ends in an exception when A comes up again.
    while (URL.isEmpty()) {
        if (visitadas.join(QLatin1Char(';')).contains(sessao))
            throw EZOReDFeException(QStringLiteral("Redirecionamento circular detectado: Sessão \"%1\" no arquivo %2")
                                        .arg(sessao, recurso));
        visitadas << sessao;
        // The lookups return silently when a section is missing, so this is where a wrong model,
        // state or "Usar" target is reported.
        if (!ini.SectionExists(sessao))
            throw EZOReDFeException(QStringLiteral("Sessão \"%1\", não encontrada no arquivo %2").arg(sessao, recurso));
        const QString usar = ini.ReadString(sessao, QStringLiteral("Usar"), QString());
        if (usar.isEmpty())
            throw EZOReDFeException(
                QStringLiteral("URL para o serviço \"%1\" não encontrada na sessão \"%2\" no arquivo %3")
                    .arg(NomeServico, sessao, recurso));
        sessao = usar;
        LerTresDeParams(sessao, NomeServico, pedida, achada, URL, Servico, SoapAction);
    }

    const QString schema = NomeSchemaDoServico(NomeServico);
    if (!schema.isEmpty()) {
        // The schema search starts from the requested version, and a version found there overrides
        // the table's. It returns 0 when no versioned file fits, and then the table's version
        // stands; if that is 0 too, Versao keeps the requested value.
        double versaoSchema = pedida;
        LocalizarArquivoSchema(schema, versaoSchema);
        if (versaoSchema > 0) achada = versaoSchema;
    }
    if (achada > 0) Versao = achada;
}

void TZOReDFe::LerServicoDeParams(const QString& ModeloDFe, const QString& UF, TZOReTipoAmbiente TipoAmbiente,
                                  const QString& NomeServico, double& Versao, QString& URL) {
    QString servico, soapAction;
    LerServicoDeParams(ModeloDFe, UF, TipoAmbiente, NomeServico, Versao, URL, servico, soapAction);
}

// This runs the full lookup, so it throws when no address is found even though only the version is
// wanted.
double TZOReDFe::LerVersaoDeParams(const QString& ModeloDFe, const QString& UF, TZOReTipoAmbiente TipoAmbiente,
                                   const QString& NomeServico, double VersaoBase) {
    double versao = VersaoBase;
    QString url;
    LerServicoDeParams(ModeloDFe, UF, TipoAmbiente, NomeServico, versao, url);
    return versao;
}

QString TZOReDFe::LerURLDeParams(const QString& ModeloDFe, const QString& UF, TZOReTipoAmbiente TipoAmbiente,
                                 const QString& NomeServico, double VersaoBase) {
    // Looked up once per table as loaded (the QR code and consultation addresses of every
    // sale); a service with a schema goes the whole way, whose schema search can fail.
    const bool semSchema = !ModeloDFe.isEmpty() && !UF.isEmpty() && NomeSchemaDoServico(NomeServico).isEmpty();
    // An empty model or state bypasses the cache, so LerServicoDeParams can raise its error.
    if (semSchema) CarregarServicos(true);
    QString url;
    if (semSchema && FCacheDeURLs->Buscar(ModeloDFe, UF, TipoAmbiente, NomeServico, VersaoBase, url)) return url;
    double versao = VersaoBase;
    LerServicoDeParams(ModeloDFe, UF, TipoAmbiente, NomeServico, versao, url);
    // A failed lookup throws before this point, so only successes are cached. The key uses
    // VersaoBase because versao may have been changed by the lookup.
    if (semSchema) FCacheDeURLs->Guardar(ModeloDFe, UF, TipoAmbiente, NomeServico, VersaoBase, url);
    return url;
}

// ---- schemas -----------------------------------------------------------------------------------

QString TZOReDFe::NomeSchemaDoServico(const QString&) { return QString(); }

// "abc_v4.00.xsd" gives "4.00". A name without the separator gives an empty text, which
// TextoParaVersao turns into 0.
QString TZOReDFe::ExtrairVersaoSchema(const QString& NomeArquivo) {
    const qsizetype p = NomeArquivo.indexOf(FPSeparadorVersaoSchema);
    if (p < 0) return QString();
    const QString resto = NomeArquivo.mid(p + FPSeparadorVersaoSchema.size());
    const qsizetype fim = resto.indexOf(QLatin1String(".xsd"));
    return fim < 0 ? resto : resto.left(fim);
}

QString TZOReDFe::VersaoParaTexto(double Versao) { return Versao > 0 ? QString::number(Versao, 'f', 2) : QString(); }

// Accepts a comma as decimal mark, so "4,00" is 4. Text that is not a number gives 0, the value
// for no version.
double TZOReDFe::TextoParaVersao(const QString& Texto) {
    bool ok = false;
    const double v = QString(Texto).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    return ok ? v : 0;
}

QString TZOReDFe::LocalizarArquivoSchema(const QString& Nome, double& Versao) {
    if (Nome.isEmpty()) return QString();
    const QString pasta = Configuracoes().Arquivos().PathSchemas();
    // The listing is kept for as long as the folder setting stays the same, so schema files added
    // to that folder later are not noticed.
    if (pasta != FPathSchemas) {
        FListaDeSchemas.clear();
        FPathSchemas = pasta;
    }
    if (FListaDeSchemas.isEmpty()) {
        const QStringList arquivos =
            QDir(pasta).entryList({QStringLiteral("*.xsd")}, QDir::Files | QDir::CaseSensitive);
        for (const QString& a : arquivos)
            if (a.endsWith(QLatin1String(".xsd"))) FListaDeSchemas << a;
        if (FListaDeSchemas.isEmpty())
            throw EZOReDFeException(QStringLiteral("Nenhum arquivo de Schema encontrado na pasta: ") +
                                    QStringLiteral("\r\n") + pasta);
        // The order decides ties: in the search below a later file of equal version does not
        // replace an earlier one.
        std::sort(FListaDeSchemas.begin(), FListaDeSchemas.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    }

    // Base name "abc" with version 4 gives "abc_v4.00.xsd", and with version 0 "abc.xsd".
    const QString desejado = Versao != 0
                                 ? Nome + FPSeparadorVersaoSchema + VersaoParaTexto(Versao) + QStringLiteral(".xsd")
                                 : Nome + QStringLiteral(".xsd");
    QString achado;
    double versaoAchada = 0;
    for (const QString& a : FListaDeSchemas)
        if (a.compare(desejado, Qt::CaseInsensitive) == 0) {
            achado = a;
            versaoAchada = Versao;
            break;
        }
    // Without an exact match the highest version not above the request is taken: for 4.00, with
    // 2.00, 3.10 and 5.00 in the folder, that is 3.10. This prefix test respects case, unlike the
    // exact match above.
    if (achado.isEmpty() && Versao > 0) {
        const QString inicio = Nome + FPSeparadorVersaoSchema;
        for (const QString& a : FListaDeSchemas) {
            if (!a.startsWith(inicio)) continue;
            const double v = TextoParaVersao(ExtrairVersaoSchema(a));
            if (v > versaoAchada && v <= Versao) {
                achado = a;
                versaoAchada = v;
            }
        }
    }
    // Versao is 0 both when nothing fits and when the unversioned file is found, so the returned
    // path is what tells a hit. The path is joined without a separator, so PathSchemas() has to
    // end with one.
    Versao = versaoAchada;
    return achado.isEmpty() ? QString() : pasta + achado;
}

}  // namespace zunfo
