// Online sending of a sale's NFC-e, the classification of its failures and the settlement of
// a document whose request may have reached the tax authority; later authorisation of offline
// documents.
//
// The rule every state change below keeps: a document that may have reached the authority (its
// request left and no final answer came back) is never removed and its number never given to
// another key. It stays "EM ABERTO" or "Pendente" with its key, signed XML and number, and only
// the protocol query of its key settles it: 100/150 with the document's own digest records it
// as authorised; 217 ("not held") settles nothing until the authority's processing window has
// passed since its last request, and only then may its number be voided and the sale get
// another document. An answer that refused the document's only request is final: the
// authority holds nothing of it, so its row may go (or be issued offline as it is).
#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uDm.h"
#include "core/uErroEnvioFiscal.h"
#include "core/uFuncoesDB.h"
#include "core/uImpressorasLog.h"
#include "core/uMainDatabase.h"
#include "core/uOutraThread.h"
#include "core/uSessao.h"
#include "fiscal/nfce/uDmNFCe.h"
#include "fiscal/nfce/uNFCeSQL.h"
#include "fiscal/nfce/uTransmissorNFCe.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace zunfo {

using namespace nfce;

namespace {

const QString kNFCE = QStringLiteral("NFCE");
const QString kMotivoTimeout = QStringLiteral("PROBLEMAS DE TIMEOUT AO TENTAR AUTORIZAR NFC-e");
const QString kMotivoIndisponivel = QStringLiteral("SERVIÇO DA SEFAZ INDISPONÍVEL AO TENTAR AUTORIZAR NFC-e");
const QString kJustificativaPendente = QStringLiteral("NFC-e DUPLICADA DEVIDO A TIMEOUT DE CONEXÃO AO TENTAR AUTORIZAR");
const QString kJustificativaNaoEmitida = QStringLiteral("NÚMERO RESERVADO POR UMA VENDA QUE NÃO EMITIU A NFC-e");

QString Agora() { return QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyy_HHmmss")); }

bool Mapeado(const QString& msg, TErroEnvioFiscal tipo) { return TTabelaErroEnvioFiscal::EhCodigoErroMapeado(msg, tipo, 65); }

bool Denegada(int cStat) { return cStat == 110 || cStat == 301 || cStat == 302; }

// An answer of the authority that authorised nothing.
class ERejeicaoNFCe : public Exception {
public:
    ERejeicaoNFCe(int cStat, const QString& xMotivo)
        : Exception(QStringLiteral("Rejeição %1: %2").arg(cStat).arg(xMotivo)), Status(cStat) {}
    int Status;
};

// A row that never stored its document: the closing that took its number is over by then.
QString ConversaoEncerradaSql() {
    return QStringLiteral("(dthr_emissao IS NOT NULL AND dthr_emissao::timestamptz <= now() - make_interval(secs => %1))")
        .arg(kJanelaSefazSegundos);
}

}  // namespace

// ---------------------------------------------------------------- transport and events

iTransmissorNFCe& TdmNFCeDados::Transmissor() {
    if (!FTransmissor) FTransmissor = std::make_unique<TTransmissorNFCeWS>();
    return *FTransmissor;
}

void TdmNFCeDados::DefineTransmissor(std::unique_ptr<iTransmissorNFCe> aTransmissor) { FTransmissor = std::move(aTransmissor); }

bool TdmNFCeDados::IsExisteConexaoInternet() { return dm().IsExisteConexaoInternet(); }

void TdmNFCeDados::Requisicao(const std::function<void()>& aTrabalho) {
    if (FEmRequisicao.exchange(true))
        throw Exception(QStringLiteral("Esta estação já está se comunicando com a SEFAZ. Aguarde o fim da comunicação."));
    struct Fim {
        TdmNFCeDados& d;
        ~Fim() {
            d.FForaDaTela = false;
            d.FEmRequisicao = false;
        }
    } fim{*this};
    FForaDaTela = IsThreadDaTela();
    ExecutaEmOutraThread(aTrabalho);
}

void TdmNFCeDados::ZOReNFCeStatusChange() {
    TZOReNFe& c = ZOReNFCe();
    static const QMap<TStatusZOReNFe, QString> textos = {
        {stNFeStatusServico, QStringLiteral("Verificando Status do serviço...")},
        {stNFeRecepcao, QStringLiteral("Enviando dados da NFC-e...")},
        {stNFeRetRecepcao, QStringLiteral("Recebendo dados da NFC-e...")},
        {stNFeConsulta, QStringLiteral("Aguardando Consulta da NFC-e...")},
        {stNFeCancelamento, QStringLiteral("Enviando cancelamento de NFC-e...")},
        {stNFeInutilizacao, QStringLiteral("Enviando pedido de inutilização...")},
        {stNFeRecibo, QStringLiteral("Consultando recibo de lote...")},
        {stNFeCadastro, QStringLiteral("Consultando cadastro...")},
        {stNFeEmail, QStringLiteral("Enviando NFC-e por e-mail...")},
        {stNFeCCe, QStringLiteral("Enviando carta de correção eletrônica...")},
        {stNFeEvento, QStringLiteral("Enviando evento...")},
    };
    const bool ocioso = c.Status() == stIdle;
    const QString texto = textos.value(c.Status());
    const QString ambiente = c.Configuracoes().WebServices().Ambiente() == taProducao ? QStringLiteral("PRODUÇÃO \r\n")
                                                                                      : QStringLiteral("HOMOLOGAÇÃO \r\n");
    auto mostra = [this, ocioso, texto, ambiente] {
        if (ocioso) {
            FechaStatus();
        } else if (!texto.isEmpty()) {
            const QString anterior = AmbienteStatus;
            AmbienteStatus = ambiente;
            MensagemStatus(texto);
            AmbienteStatus = anterior;
        }
    };
    // From a request's own thread the window is told on its thread, which is waiting for the
    // request and taking these meanwhile.
    if (FForaDaTela && !IsThreadDaTela()) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), mostra, Qt::QueuedConnection);
        return;
    }
    mostra();
    // The progress window repaints while a request blocks this thread.
    if (IsThreadDaTela()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// ---------------------------------------------------------------- writers

void TdmNFCeDados::doGravarAutorizacaoPeloId(int IdNFCe, int NumeroNFCe, int Venda, const QString& AChave,
                                             const QString& ANumeroProtocolo, const QDateTime& ADataHoraRecto,
                                             const QString& AXML, int AStatus, const QString& AMensagem) {
    try {
        const double vNF = ObjNFCe() != nullptr ? ObjNFCe()->Total.ICMSTot.vNF.ToDouble() : 0.0;
        doGravarStatus(QStringLiteral("Autorizada"), IdNFCe, AChave, ANumeroProtocolo, ADataHoraRecto, AXML, AStatus,
                       AMensagem, vNF);
        doAtualizarVenda(Venda, NumeroNFCe, vNF);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("[ERRO AO GRAVAR STATUS PELO ID]: \r\n") + e.message());
    }
}

void TdmNFCeDados::DoAjustaFormaFiscalPixEstatico(int aVenda) {
    try {
        QSqlQuery q = Prepara(MainDatabase(), QStringLiteral("UPDATE formapgto f SET nfi_codigo = 16 FROM caixaitem c "
                                                             "WHERE c.id_venda = :venda AND c.id_empresa = :emp "
                                                             "AND f.for_001 = c.id_formapgto AND f.emp_001 = c.id_empresa "
                                                             "AND f.nfi_codigo = 13"));
        q.bindValue(QStringLiteral(":venda"), aVenda);
        q.bindValue(QStringLiteral(":emp"), IdEmpresa());
        Executa(q);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("[AJUSTAR PIX ESTÁTICO]: ") + e.message());
    }
}

void TdmNFCeDados::GravaEnvio(int aIdNFCe, const QString& aChave, const QString& aXML) {
    try {
        QVariantList v;
        QString sql = QStringLiteral("UPDATE nfce SET dthr_envio = now()");
        if (!aXML.isEmpty()) {
            sql += QStringLiteral(", xml = ?, chave_acesso = ?");
            v << aXML << aChave;
        }
        v << aIdNFCe << IdEmpresa();
        // A row another station settled meanwhile (its number voided) is not sent.
        if (!doExecuteQuery(sql + QStringLiteral(" WHERE id = ? AND id_empresa = ? AND situacao IN ('EM ABERTO', 'Offline')"), v))
            throw Exception(QStringLiteral("NFC-e %1 não encontrada.").arg(aIdNFCe));
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("[ERRO GRAVAR XML]: \r\n") + e.message());
    }
}

void TdmNFCeDados::doExcluiNFCeNaoEnviada(int aVenda) {
    try {
        std::vector<QVariantMap> linhas;
        if (!doExecuteQueryConsulta(QStringLiteral("SELECT id FROM nfce WHERE venda = ? AND id_empresa = ? AND "
                                                   "situacao = 'EM ABERTO' AND COALESCE(xml, '') = '' ORDER BY id DESC"),
                                    QVariantList{aVenda, IdEmpresa()}, linhas))
            throw Exception(QStringLiteral("Não foi possível ler as NFC-e da venda %1.").arg(aVenda));
        for (const QVariantMap& l : linhas) LiberaNumero(l.value(QStringLiteral("id")).toInt());
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("[ERRO AO EXCLUIR NFC-E]: \r\n") + e.message());
    }
}

bool TdmNFCeDados::IsJanelaEncerrada(int aIdNFCe) {
    std::vector<QVariantMap> l;
    if (!doExecuteQueryConsulta(QStringLiteral("SELECT ") + JanelaSefazEncerradaSql() +
                                    QStringLiteral(" AS encerrada FROM nfce WHERE id = ? AND id_empresa = ?"),
                                QVariantList{aIdNFCe, IdEmpresa()}, l) ||
        l.empty())
        throw Exception(QStringLiteral("Não foi possível ler a NFC-e %1.").arg(aIdNFCe));
    return l.front().value(QStringLiteral("encerrada")).toBool();
}

void TdmNFCeDados::InutilizaNumero(int aIdNFCe, const QString& aJustificativa) {
    std::vector<QVariantMap> l;
    if (!doExecuteQueryConsulta(QStringLiteral("SELECT serie, numero, EXTRACT(YEAR FROM COALESCE(dthr_emissao, now()))::int AS ano "
                                               "FROM nfce WHERE id = ? AND id_empresa = ?"),
                                QVariantList{aIdNFCe, IdEmpresa()}, l) ||
        l.empty())
        throw Exception(QStringLiteral("Não foi possível ler a NFC-e %1.").arg(aIdNFCe));
    const QVariantMap& r = l.front();
    const int numero = r.value(QStringLiteral("numero")).toInt();
    doEnviaInutilizacao(aJustificativa, r.value(QStringLiteral("ano")).toInt(), r.value(QStringLiteral("serie")).toInt(), numero,
                        numero);
    doAtualizarSituacaoNFCe(aIdNFCe, QStringLiteral("Inutilizada"));
}

// ---------------------------------------------------------------- queries

TdmNFCeDados::TSituacaoSefaz TdmNFCeDados::ConsultaSituacao(int aEsperaMs) {
    FUltimaConsulta = TRetConsultaNFCe();
    const QString chave = ToChaveAcessoComponente();
    if (chave.isEmpty()) return TSituacaoSefaz::Falhou;
    try {
        TRetConsultaNFCe r;
        Requisicao([&] {
            Clock::Sleep(aEsperaMs);
            r = Transmissor().Consultar(ZOReNFCe(), chave);
        });
        FUltimaConsulta = r;
        if (!r.DigestConfere) return TSituacaoSefaz::Outra;
        if (IsValueIn(r.cStat, {100, 150})) return TSituacaoSefaz::Autorizada;
        if (r.cStat == 105) return TSituacaoSefaz::EmProcessamento;
        if (r.cStat == 217) return TSituacaoSefaz::NaoConsta;
        return TSituacaoSefaz::Outra;
    } catch (const std::exception&) {
        FechaStatus();
        return TSituacaoSefaz::Falhou;
    }
}

int TdmNFCeDados::RetornaConsultaNFCeNaSefaz() {
    switch (ConsultaSituacao()) {
        case TSituacaoSefaz::Autorizada: return 0;
        case TSituacaoSefaz::EmProcessamento: return 3;
        default: return 1;
    }
}

bool TdmNFCeDados::IsNFCeAutorizadaPorChave(const QString& Chave) {
    // A failed query must not leave an earlier document's answer behind.
    FUltimaConsulta = TRetConsultaNFCe();
    GravaCancelamentoGuardado(Chave);
    try {
        doCarregarXMLNFeFromDB(Chave);
        TRetConsultaNFCe r;
        Requisicao([&] { r = Transmissor().Consultar(ZOReNFCe(), Chave); });
        FUltimaConsulta = r;
        return r.DigestConfere && IsValueIn(r.cStat, {100, 150});
    } catch (const Exception& e) {
        FechaStatus();
        throw Exception(QStringLiteral("Erro ao consultar status NFC-e: \r\n") + e.message());
    } catch (const std::exception& e) {
        FechaStatus();
        throw Exception(QStringLiteral("Erro ao consultar status NFC-e: \r\n") + QString::fromUtf8(e.what()));
    }
}

// ---------------------------------------------------------------- document steps

void TdmNFCeDados::GeraAssinaValida(const QString& aTextoGerando, int aNumeroVenda) {
    TNotasFiscais& notas = ZOReNFCe().NotasFiscais();
    try {
        MensagemStatus(QStringLiteral("Configurando parâmetros ..."));
        ConfiguraNFCe(true);
        MensagemStatus(QStringLiteral("Preenchendo NFC-e ..."));
        doPreencheNFCe(aNumeroVenda);
        ConfereCertificado();
        MensagemStatus(aTextoGerando);
        notas.GerarNFe();
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("[ZUNFO] NFC-e:\r\n") + e.message());
    }
    MensagemStatus(QStringLiteral("Validando Regras de Negócio ..."));
    QString rejeicoes;
    if (!notas.ValidarRegrasdeNegocios(rejeicoes)) throw Exception(QStringLiteral("[ZUNFO] Regras de Negócio:\r\n") + rejeicoes);
    try {
        MensagemStatus(QStringLiteral("Assinando NFC-e ..."));
        notas.Assinar(true);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("[ZUNFO] Assinatura NFC-e:\r\n") + e.message());
    }
    MensagemStatus(QStringLiteral("Validando Schemas ..."));
    try {
        notas.Validar();
    } catch (const Exception&) {
        throw Exception(QStringLiteral("[ZUNFO] Validação Schemas:\r\n") + notas.Items(0).ErroValidacaoCompleto());
    }
}

void TdmNFCeDados::GravaAutorizacaoDoComponente(int aIdNFCe, int aVenda) {
    NotaFiscal& n = ZOReNFCe().NotasFiscais().Items(0);
    const TProcNFe& p = n.NFe().procNFe;
    doGravarAutorizacaoPeloId(aIdNFCe, n.NFe().Ide.nNF, aVenda, p.chNFe, p.nProt, p.dhRecbto, n.XMLOriginal(), p.cStat,
                              p.xMotivo);
}

void TdmNFCeDados::DesfechoPendente(int aVenda, int aIdNFCe, const QString& aMensagem) {
    doGravarErro(aIdNFCe, aMensagem.trimmed());
    DoAjustaIniMotivoOffline(kMotivoTimeout);
    FNFCePendente = true;
    // It keeps its key, signed XML and number; another number goes to the offline document.
    NotaFiscal& n = ZOReNFCe().NotasFiscais().Items(0);
    doGravarStatus(QStringLiteral("Pendente"), aIdNFCe, ToChaveAcessoComponente(), QString(), QDateTime::currentDateTime(),
                   n.XMLAssinado(), 0, QString(), n.NFe().Total.ICMSTot.vNF.ToDouble());
    MensagemStatus(QStringLiteral("Duplicando NFC-e para envio Offline..."));
    doDuplicaNFCe(aIdNFCe);
    doEnviarNFCeOffLine(aVenda, aIdNFCe);
}

void TdmNFCeDados::DesfechoOffline(int aVenda, int aIdNFCe, const QString& aJustificativa) {
    DoAjustaIniMotivoOffline(aJustificativa);
    // The row keeps its number, the authority registered nothing under it, and is issued in
    // contingency; it replaces nothing still stored: no substitute key.
    doExecuteQuery(QStringLiteral("UPDATE nfce SET tipo_emissao = 1 WHERE id = ? AND id_empresa = ?"), QVariantList{aIdNFCe, IdEmpresa()});
    doEnviarNFCeOffLine(aVenda, 0);
}

void TdmNFCeDados::DesfechoIncerto(int aVenda, int aIdNFCe, const QString& aMensagem) {
    if (FPodeTerChegado) return DesfechoPendente(aVenda, aIdNFCe, aMensagem);
    doGravarErro(aIdNFCe, aMensagem.trimmed());
    DesfechoOffline(aVenda, aIdNFCe, kMotivoTimeout);
}

void TdmNFCeDados::DesfechoDenegada(int aIdNFCe, const QString& aMensagem, int aStatus) {
    FechaStatus();
    // A denied number is used at the authority: the document stays with its key and XML.
    NotaFiscal& n = ZOReNFCe().NotasFiscais().Items(0);
    doGravarStatus(QStringLiteral("Denegada"), aIdNFCe, ToChaveAcessoComponente(), n.NFe().procNFe.nProt,
                   n.NFe().procNFe.dhRecbto, n.XMLAssinado(), aStatus, n.Msg(), n.NFe().Total.ICMSTot.vNF.ToDouble());
    throw Exception(aMensagem);
}

void TdmNFCeDados::DesfechoRecusa(int aVenda, int aIdNFCe, const QString& aMensagem, int aStatus) {
    FechaStatus();
    // Without a row the conversion failed, and recorded its failure itself. The record is read
    // before the number goes back to the sequence, and kept apart from it.
    if (aIdNFCe > 0) {
        GravaFalhaEmissao(aVenda, aIdNFCe, aMensagem, aStatus);
        LiberaNumero(aIdNFCe);
    }
    throw Exception(aMensagem);
}

bool TdmNFCeDados::doRegularizaNFCeEmEnvio(int aVenda) {
    // The start's pass leaves alone a station that is talking to the authority right now.
    if (aVenda == 0 && IsEmRequisicao()) return false;
    std::vector<QVariantMap> linhas;
    const QString sql = QStringLiteral(
        "SELECT id, venda, chave_acesso, %1 AS encerrada FROM nfce WHERE id_empresa = ? AND situacao = 'EM ABERTO' "
        "AND COALESCE(xml, '') <> '' AND COALESCE(chave_acesso, '') <> '' %2 ORDER BY id");
    if (!doExecuteQueryConsulta(sql.arg(JanelaSefazEncerradaSql(), aVenda > 0 ? QStringLiteral("AND venda = ?") : QString()),
                                aVenda > 0 ? QVariantList{IdEmpresa(), aVenda} : QVariantList{IdEmpresa()}, linhas))
        throw Exception(QStringLiteral("Não foi possível ler as NFC-e em envio."));
    bool autorizada = false;
    for (const QVariantMap& l : linhas) {
        const int id = l.value(QStringLiteral("id")).toInt();
        const int venda = l.value(QStringLiteral("venda")).toInt();
        const QString chave = l.value(QStringLiteral("chave_acesso")).toString();
        doCarregarXMLNFeFromDB(chave);
        const TSituacaoSefaz s = ConsultaSituacao();
        if (s == TSituacaoSefaz::Autorizada) {
            // The sale gets it at its re-close; at the start its closing may still be undone.
            if (aVenda > 0) {
                GravaAutorizacaoDoComponente(id, venda);
            } else {
                const NotaFiscal& n = ZOReNFCe().NotasFiscais().Items(0);
                const TProcNFe& p = n.NFe().procNFe;
                doGravarStatus(QStringLiteral("Autorizada"), id, chave, p.nProt, p.dhRecbto, n.XMLOriginal(), p.cStat, p.xMotivo,
                               n.NFe().Total.ICMSTot.vNF.ToDouble());
            }
            autorizada = true;
            continue;
        }
        if (s == TSituacaoSefaz::NaoConsta && l.value(QStringLiteral("encerrada")).toBool()) {
            // Not held, and its window has passed: the number is voided; the sale may then get
            // another document.
            try {
                InutilizaNumero(id, kJustificativaPendente);
                continue;
            } catch (const Exception& e) {
                doGravarErro(id, e.message());
                if (aVenda == 0) continue;
            }
        }
        if (aVenda > 0) {
            // Still unknown at the sale's next issue: kept as pending, an offline document in its place.
            DesfechoPendente(venda, id, QStringLiteral("Situação desconhecida na SEFAZ ao reemitir a venda."));
            return true;
        }
    }
    if (aVenda > 0) return autorizada;
    // Numbers taken by a closing that stopped before it stored the document: nothing of them
    // reached the authority, and their closing is over once the window has passed.
    if (!doExecuteQueryConsulta(QStringLiteral("SELECT id FROM nfce WHERE id_empresa = ? AND situacao = 'EM ABERTO' "
                                               "AND COALESCE(xml, '') = '' AND ") +
                                    ConversaoEncerradaSql() + QStringLiteral(" ORDER BY numero DESC"),
                                QVariantList{IdEmpresa()}, linhas))
        throw Exception(QStringLiteral("Não foi possível ler as NFC-e em envio."));
    for (const QVariantMap& l : linhas) {
        const int id = l.value(QStringLiteral("id")).toInt();
        try {
            if (!LiberaNumero(id)) InutilizaNumero(id, kJustificativaNaoEmitida);
        } catch (const Exception& e) {
            doGravarErro(id, e.message());
        }
    }
    return autorizada;
}

bool TdmNFCeDados::AproveitaAutorizada(int aVenda) {
    std::vector<QVariantMap> linhas;
    if (!doExecuteQueryConsulta(QStringLiteral("SELECT numero, vl_total_nfce FROM nfce WHERE venda = ? AND id_empresa = ? "
                                               "AND situacao IN ('Autorizada', 'Offline') ORDER BY id DESC LIMIT 1"),
                                QVariantList{aVenda, IdEmpresa()}, linhas))
        throw Exception(QStringLiteral("Não foi possível ler as NFC-e da venda %1.").arg(aVenda));
    if (linhas.empty()) return false;
    doAtualizarVenda(aVenda, linhas[0].value(QStringLiteral("numero")).toInt(),
                     linhas[0].value(QStringLiteral("vl_total_nfce")).toDouble());
    // The caller prints next: the component holds the reused document, not an empty list.
    doCarregarXMLNFeFromDBPorVenda(aVenda);
    return true;
}

// ---------------------------------------------------------------- online sending

void TdmNFCeDados::doEnviaNFCeNormal(int aNumeroVenda, bool aReenvio) {
    TNotasFiscais& notas = ZOReNFCe().NotasFiscais();
    if (!aReenvio) {
        FNFCePendente = false;
        FTentativas = 0;
        FPodeTerChegado = false;
        notas.Clear();
        // A document of this sale that may have reached the authority is settled first: the
        // sale never gets two.
        AmbienteStatus = doRetornaAmbiente();
        if (doRegularizaNFCeEmEnvio(aNumeroVenda) || AproveitaAutorizada(aNumeroVenda)) {
            FechaStatus();
            return;
        }
    }
    int id = 0;
    TFalhaEnvio falha = TFalhaEnvio::AntesDoEnvio;
    try {
        AmbienteStatus = doRetornaAmbiente();
        if (!aReenvio) {
            MensagemStatus(QStringLiteral("Convertendo Venda para NFC-e ..."));
            try {
                doVendaToNFCe(aNumeroVenda, 0);
            } catch (const Exception& e) {
                throw Exception(QStringLiteral("[ZUNFO] NFC-e:\r\n") + e.message());
            }
            id = doConsultaUltimoIdNFCe(aNumeroVenda);
            GeraAssinaValida(QStringLiteral("Gerando NFC-e ..."), aNumeroVenda);
            // Recorded as sent before the request leaves, on the NFC-e connection: a rollback of
            // the caller or a dying station cannot lose it nor free its number.
            GravaEnvio(id, ToChaveAcessoComponente(), notas.Items(0).XMLAssinado());
        } else {
            id = doConsultaUltimoIdNFCe(aNumeroVenda);
            GravaEnvio(id, QString(), QString());
        }
        MensagemStatus(QStringLiteral("Enviando NFC-e ..."));
        falha = TFalhaEnvio::SemResposta;
        const bool sincrono = LeBoolean(kNFCE, QStringLiteral("MODO_SINCRONO"), true);
        TRetornoEnvioNFCe r;
        Requisicao([&] { r = Transmissor().Enviar(ZOReNFCe(), 1, sincrono); });
        if (!r.Autorizada) {
            falha = TFalhaEnvio::Respondida;
            throw ERejeicaoNFCe(r.cStat, r.xMotivo);
        }
        GravaAutorizacaoDoComponente(id, aNumeroVenda);
        FechaStatus();
        return;
    } catch (const EAbort&) {
        throw;
    } catch (const ENFCeNaoEnviada& e) {
        ClassificaFalha(aNumeroVenda, id, e.message(), TFalhaEnvio::NaoSaiu, -1);
    } catch (const Exception& e) {
        const auto* rejeicao = dynamic_cast<const ERejeicaoNFCe*>(&e);
        ClassificaFalha(aNumeroVenda, id, e.message(), falha, rejeicao ? rejeicao->Status : -1);
    }
}

void TdmNFCeDados::ClassificaFalha(int aVenda, int aIdNFCe, const QString& aMensagem, TFalhaEnvio aFalha, int aStatus) {
    TNotasFiscais& notas = ZOReNFCe().NotasFiscais();
    // 1. logs
    const QString nome = notas.Count() > 0 ? QStringLiteral("Autorizacao-NFCe_Venda_%1_Numero_%2_").arg(aVenda).arg(notas.Items(0).NFe().Ide.nNF)
                                           : QStringLiteral("Autorizacao-NFCe_Venda_%1_").arg(aVenda);
    TdmImpressorasLog::doGravarLogTXT(QStringLiteral("NFCe/erro-geral"), nome + Agora(), aMensagem.trimmed());
    doGravarLogXML(QStringLiteral("erro-geral"));

    // Nothing left the station (conversion, filling, rules, signing, schemas): nothing to settle.
    if (aFalha == TFalhaEnvio::AntesDoEnvio) DesfechoRecusa(aVenda, aIdNFCe, aMensagem);
    // The answer to the document's only request (or a connection never made) is final: the
    // authority holds nothing of it. After an earlier request that got no answer, nothing is.
    const bool anterior = FPodeTerChegado;
    const bool definitiva = (aFalha == TFalhaEnvio::Respondida || aFalha == TFalhaEnvio::NaoSaiu) && !anterior;

    if (aFalha == TFalhaEnvio::Respondida) {
        // 2. card data
        if (definitiva && aMensagem.toUpper().contains(QStringLiteral("NÃO INFORMADOS OS DADOS DO CARTÃO"))) {
            FechaStatus();
            if (aIdNFCe > 0) {
                GravaFalhaEmissao(aVenda, aIdNFCe, aMensagem, aStatus);
                LiberaNumero(aIdNFCe);
            }
            DoAjustaFormaFiscalPixEstatico(aVenda);
            throw Exception(QStringLiteral("Erro na forma de pagamento PIX !\r\n\r\nTente enviar novamente essa venda, para o "
                                           "sistema regularizar esse cupom fiscal."));
        }
        // Every answered rejection is looked up in the error table first.
        if (Mapeado(aMensagem, tefLocal))
            return definitiva ? DesfechoRecusa(aVenda, aIdNFCe, aMensagem, aStatus) : DesfechoPendente(aVenda, aIdNFCe, aMensagem);
        // The authority refuses to work now (656, 108, 109...): offline, as after a time-out.
        if (Mapeado(aMensagem, tefOffline))
            return definitiva ? DesfechoOffline(aVenda, aIdNFCe, kMotivoIndisponivel) : DesfechoPendente(aVenda, aIdNFCe, aMensagem);
        if (Mapeado(aMensagem, tefTimeout)) return DesfechoConsulta(aVenda, aIdNFCe, aMensagem, true);
        // The authority may hold this document or its number: the query settles it.
        if (Mapeado(aMensagem, tefDupliciade) || aStatus == 204 || aStatus == 539) {
            if (ConsultaSituacao() == TSituacaoSefaz::Autorizada) return DesfechoAutorizadaAposConsulta(aVenda, aIdNFCe);
            FPodeTerChegado = true;
            return DesfechoPendente(aVenda, aIdNFCe, aMensagem);
        }
        if (!definitiva) return DesfechoConsulta(aVenda, aIdNFCe, aMensagem, false);
        if (Denegada(aStatus)) return DesfechoDenegada(aIdNFCe, aMensagem, aStatus);
        DesfechoRecusa(aVenda, aIdNFCe, aMensagem, aStatus);
    }
    // 3. local fault: this request never reached the authority (an earlier one may have).
    if (Mapeado(aMensagem, tefLocal))
        return anterior ? DesfechoPendente(aVenda, aIdNFCe, aMensagem) : DesfechoRecusa(aVenda, aIdNFCe, aMensagem);
    if (aFalha == TFalhaEnvio::SemResposta) FPodeTerChegado = true;
    // 4. offline
    if (Mapeado(aMensagem, tefOffline)) return DesfechoIncerto(aVenda, aIdNFCe, aMensagem);
    // 5 and 6: wait, then ask the authority.
    DesfechoConsulta(aVenda, aIdNFCe, aMensagem, Mapeado(aMensagem, tefTimeout));
}

void TdmNFCeDados::DesfechoConsulta(int aVenda, int aIdNFCe, const QString& aMensagem, bool aTimeout) {
    // A query that failed is no "not held".
    const TSituacaoSefaz s = ConsultaSituacao(qMax(0, LeInteger(kNFCE, QStringLiteral("AGUARDA_CONSULTA"), 3000)));
    if (s == TSituacaoSefaz::Autorizada) return DesfechoAutorizadaAposConsulta(aVenda, aIdNFCe);
    // Not held right after the request: the same document (same key and XML) once more.
    if (aTimeout && s == TSituacaoSefaz::NaoConsta && FTentativas < 1) {
        MensagemStatus(QStringLiteral("Tentando reenviar NFC-e ..."));
        ++FTentativas;
        return doEnviaNFCeNormal(aVenda, true);
    }
    FTentativas = 0;
    DesfechoIncerto(aVenda, aIdNFCe, aMensagem);
}

void TdmNFCeDados::DesfechoAutorizadaAposConsulta(int aVenda, int aIdNFCe) {
    MensagemStatus(QStringLiteral("Gravando autorização ..."));
    GravaAutorizacaoDoComponente(aIdNFCe, aVenda);
    FechaStatus();
}

// ---------------------------------------------------------------- later authorisation

void TdmNFCeDados::doAutorizarNFCePosOffline(const QString& Chave, int Venda) {
    AmbienteStatus = doRetornaAmbiente();
    int id = 0;
    try {
        MensagemStatus(QStringLiteral("Carregando XML NFC-e ..."));
        doCarregarXMLNFeFromDB(Chave);
        std::vector<QVariantMap> l;
        if (doExecuteQueryConsulta(QStringLiteral("SELECT id FROM nfce WHERE chave_acesso = ? AND id_empresa = ? "
                                                  "ORDER BY id DESC LIMIT 1"),
                                   QVariantList{Chave, IdEmpresa()}, l) &&
            !l.empty())
            id = l.front().value(QStringLiteral("id")).toInt();
        if (id > 0) GravaEnvio(id, QString(), QString());
        MensagemStatus(QStringLiteral("Enviando NFC-e ..."));
        const bool sincrono = LeBoolean(kNFCE, QStringLiteral("MODO_SINCRONO"), true);
        TRetornoEnvioNFCe r;
        Requisicao([&] { r = Transmissor().Enviar(ZOReNFCe(), 1, sincrono); });
        if (!r.Autorizada) throw ERejeicaoNFCe(r.cStat, r.xMotivo);
        GravaAutorizacaoDoComponente(id > 0 ? id : doConsultaUltimoIdNFCe(Venda), Venda);
        FechaStatus();
    } catch (const EAbort&) {
        throw;
    } catch (const ERejeicaoNFCe& e) {
        // Answered: the authority holds nothing of this request; the document stays offline.
        TdmImpressorasLog::doGravarLogTXT(QStringLiteral("NFCe/erro-geral"),
                                          QStringLiteral("Autorizacao-Offline-NFCe_%1_").arg(ObjNFCe() ? ObjNFCe()->Ide.nNF : 0) +
                                              Agora(),
                                          e.message());
        doGravarErro(id > 0 ? id : doConsultaUltimoIdNFCe(Venda), e.message());
        FechaStatus();
        throw Exception(QStringLiteral("[NFC-e Offline] A SEFAZ não autorizou a NFC-e !\r\n\r\nMotivo: ") + e.message());
    } catch (const Exception& e) {
        const QString motivo = e.message().trimmed();
        TNotasFiscais& notas = ZOReNFCe().NotasFiscais();
        const int numero = notas.Count() > 0 ? notas.Items(0).NFe().Ide.nNF : 0;
        TdmImpressorasLog::doGravarLogTXT(QStringLiteral("NFCe/erro-geral"),
                                          QStringLiteral("Autorizacao-Offline-NFCe_%1_").arg(numero) + Agora(), motivo);
        doGravarLogXML(QStringLiteral("erro-geral"));
        doGravarErro(id > 0 ? id : doConsultaUltimoIdNFCe(Venda), motivo);
        FechaStatus();
        if (Mapeado(motivo, tefLocal))
            throw Exception(QStringLiteral("[NFC-e Offline] Possíveis problemas:\r\n- Conexão com a Internet\r\n- "
                                           "Configuração do Protocolo SSL\r\n- Certificados raiz (pasta Certificados/Root) "
                                           "ausentes ou desatualizados\r\n\r\nMotivo: ") +
                            motivo);
        // A query that fails too leaves the document unauthorised, marked for a query first.
        bool autorizada = false;
        try {
            autorizada = IsExisteConexaoInternet() && IsNFCeAutorizadaPorChave(Chave);
        } catch (const Exception&) {
            autorizada = false;
        }
        if (autorizada) {
            doGravaProtocoloPorChave(Venda, FUltimaConsulta);
            return;
        }
        doExecuteQuery(QStringLiteral("UPDATE nfce SET cstat = -1 WHERE chave_acesso = ? AND id_empresa = ? AND situacao = 'Offline'"),
                       QVariantList{Chave, IdEmpresa()});
        throw Exception(QStringLiteral("[NFC-e Offline] Não foi possível Autorizar a NFC-e !\r\nTempo limite esgotado, tente "
                                       "novamente mais tarde.\r\n\r\nMotivo: ") +
                        motivo);
    }
}

}  // namespace zunfo
