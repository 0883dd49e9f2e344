// Online sending of a sale's NFC-e, the classification of its failures and the settlement of
// a document whose request may have reached the tax authority; later authorisation of offline
// documents.
#include "core/Exceptions.h"
#include "core/uDm.h"
#include "core/uFuncoesDB.h"
#include "core/uErroEnvioFiscal.h"
#include "core/uImpressorasLog.h"
#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "fiscal/nfce/uDmNFCe.h"
#include "fiscal/nfce/uNFCeSQL.h"
#include "fiscal/nfce/uTransmissorNFCe.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QThread>

namespace zunfo {

using namespace nfce;

namespace {

const QString kNFCE = QStringLiteral("NFCE");
const QString kMotivoTimeout = QStringLiteral("PROBLEMAS DE TIMEOUT AO TENTAR AUTORIZAR NFC-e");

QString Agora() { return QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyy_HHmmss")); }

// The wait before a query; on the user-interface thread the windows keep repainting.
void Espera(int ms) {
    QElapsedTimer t;
    t.start();
    const bool gui = QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    while (t.elapsed() < ms) {
        if (gui) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(static_cast<unsigned long>(qMin<qint64>(20, ms - t.elapsed() > 0 ? ms - t.elapsed() : 0)));
    }
}

bool Mapeado(const QString& msg, TErroEnvioFiscal tipo) { return TTabelaErroEnvioFiscal::EhCodigoErroMapeado(msg, tipo, 65); }

// An answer of the authority that authorised nothing.
class ERejeicaoNFCe : public Exception {
public:
    ERejeicaoNFCe(int cStat, const QString& xMotivo)
        : Exception(QStringLiteral("Rejeição %1: %2").arg(cStat).arg(xMotivo)), Status(cStat) {}
    int Status;
};

}  // namespace

// ---------------------------------------------------------------- transport and events

iTransmissorNFCe& TdmNFCeDados::Transmissor() {
    if (!FTransmissor) FTransmissor = std::make_unique<TTransmissorNFCeWS>();
    return *FTransmissor;
}

void TdmNFCeDados::DefineTransmissor(std::unique_ptr<iTransmissorNFCe> aTransmissor) { FTransmissor = std::move(aTransmissor); }

bool TdmNFCeDados::IsExisteConexaoInternet() { return dm().IsExisteConexaoInternet(); }

void TdmNFCeDados::ZOReNFCeStatusChange() {
    TZOReNFe& c = ZOReNFCe();
    if (c.Status() == stIdle) {
        FechaStatus();
    } else {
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
        const auto it = textos.constFind(c.Status());
        if (it != textos.cend()) {
            const QString anterior = AmbienteStatus;
            AmbienteStatus = c.Configuracoes().WebServices().Ambiente() == taProducao ? QStringLiteral("PRODUÇÃO \r\n")
                                                                                     : QStringLiteral("HOMOLOGAÇÃO \r\n");
            MensagemStatus(*it);
            AmbienteStatus = anterior;
        }
    }
    // The progress window repaints while the request blocks.
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        QCoreApplication::processEvents();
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
        q.bindValue(QStringLiteral(":emp"), DadosSessao().iEmp);
        Executa(q);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("[AJUSTAR PIX ESTÁTICO]: ") + e.message());
    }
}

void TdmNFCeDados::ExcluiLinhaNFCe(int aIdNFCe) {
    QSqlDatabase db = ConexaoNFCe();
    TTransacao t(db);
    for (const char* sql : {"DELETE FROM nfce_item WHERE id_nfce = :id", "DELETE FROM nfce_evento WHERE id_nfce = :id",
                            "DELETE FROM nfce WHERE id = :id"}) {
        QSqlQuery q = Prepara(db, QString::fromLatin1(sql));
        q.bindValue(QStringLiteral(":id"), aIdNFCe);
        Executa(q);
    }
    t.Commit();
}

void TdmNFCeDados::doExcluiNFCeNaoEnviada(int aVenda) {
    try {
        std::vector<QVariantMap> linhas;
        if (!doExecuteQueryConsulta(QStringLiteral("SELECT id, situacao, COALESCE(xml, '') <> '' AS guardada FROM nfce "
                                                   "WHERE venda = ?"),
                                    aVenda, linhas))
            throw Exception(QStringLiteral("Não foi possível ler as NFC-e da venda %1.").arg(aVenda));
        for (const QVariantMap& l : linhas)
            if (l.value(QStringLiteral("situacao")).toString() == QLatin1String("EM ABERTO") &&
                !l.value(QStringLiteral("guardada")).toBool())
                ExcluiLinhaNFCe(l.value(QStringLiteral("id")).toInt());
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("[ERRO AO EXCLUIR NFC-E]: \r\n") + e.message());
    }
}

// ---------------------------------------------------------------- queries

TdmNFCeDados::TSituacaoSefaz TdmNFCeDados::ConsultaSituacao() {
    try {
        const QString chave = ToChaveAcessoComponente();
        if (chave.isEmpty()) return TSituacaoSefaz::Falhou;
        const TRetConsultaNFCe r = Transmissor().Consultar(ZOReNFCe(), chave);
        FUltimaConsulta = r;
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
        const TRetConsultaNFCe r = Transmissor().Consultar(ZOReNFCe(), Chave);
        FUltimaConsulta = r;
        return IsValueIn(r.cStat, {100, 150});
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
    NotaFiscal& n = ZOReNFCe().NotasFiscais().Items(0);
    doGravarStatus(QStringLiteral("Pendente"), aIdNFCe, ToChaveAcessoComponente(), QString(), QDateTime::currentDateTime(),
                   n.XMLAssinado(), 0, QString(), n.NFe().Total.ICMSTot.vNF.ToDouble());
    MensagemStatus(QStringLiteral("Duplicando NFC-e para envio Offline..."));
    doDuplicaNFCe(aIdNFCe);
    doEnviarNFCeOffLine(aVenda, aIdNFCe);
}

void TdmNFCeDados::DesfechoOffline(int aVenda) {
    doExcluiNFCe(aVenda);
    DoAjustaIniMotivoOffline(kMotivoTimeout);
    doVendaToNFCe(aVenda, 0);
    // The new row replaces nothing still stored: no substitute key.
    doEnviarNFCeOffLine(aVenda, 0);
}

bool TdmNFCeDados::doRegularizaNFCeEmEnvio(int aVenda) {
    std::vector<QVariantMap> linhas;
    const QString sql = QStringLiteral(
        "SELECT id, venda, numero, chave_acesso FROM nfce WHERE situacao = 'EM ABERTO' AND COALESCE(xml, '') <> '' "
        "AND COALESCE(chave_acesso, '') <> '' %1 ORDER BY id");
    // For every sale, only rows whose station is no longer sending them: another station may be
    // waiting for its answer right now.
    if (!doExecuteQueryConsulta(sql.arg(aVenda > 0 ? QStringLiteral("AND venda = ?")
                                                   : QStringLiteral("AND dthr_emissao < now() - interval '10 minutes'")),
                                aVenda > 0 ? QVariant(aVenda) : QVariant(), linhas))
        throw Exception(QStringLiteral("Não foi possível ler as NFC-e em envio."));
    bool autorizada = false;
    for (const QVariantMap& l : linhas) {
        const int id = l.value(QStringLiteral("id")).toInt();
        const int venda = l.value(QStringLiteral("venda")).toInt();
        const QString chave = l.value(QStringLiteral("chave_acesso")).toString();
        doCarregarXMLNFeFromDB(chave);
        const TSituacaoSefaz s = ConsultaSituacao();
        if (s == TSituacaoSefaz::Autorizada) {
            const TProcNFe& p = ZOReNFCe().NotasFiscais().Items(0).NFe().procNFe;
            const NotaFiscal& n = ZOReNFCe().NotasFiscais().Items(0);
            doGravarStatus(QStringLiteral("Autorizada"), id, chave, p.nProt, p.dhRecbto, n.XMLOriginal(), p.cStat, p.xMotivo,
                           n.NFe().Total.ICMSTot.vNF.ToDouble());
            if (aVenda > 0) doAtualizarVenda(venda, n.NFe().Ide.nNF, n.NFe().Total.ICMSTot.vNF.ToDouble());
            autorizada = true;
        } else if (s == TSituacaoSefaz::NaoConsta) {
            ExcluiLinhaNFCe(id);
        } else if (aVenda > 0) {
            // Still unknown at the sale's next issue: kept as pending, an offline document in its place.
            DesfechoPendente(venda, id, QStringLiteral("Situação desconhecida na SEFAZ ao reemitir a venda."));
            return true;
        }
    }
    return autorizada;
}

bool TdmNFCeDados::AproveitaAutorizada(int aVenda) {
    std::vector<QVariantMap> linhas;
    if (!doExecuteQueryConsulta(QStringLiteral("SELECT numero, vl_total_nfce FROM nfce WHERE venda = ? AND "
                                               "situacao IN ('Autorizada', 'Offline', 'Pendente') ORDER BY id DESC LIMIT 1"),
                                aVenda, linhas))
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
    bool enviado = false;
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
            // Kept on the NFC-e connection before the request leaves: a rollback of the
            // caller cannot lose it nor free its number.
            doGravarChaveEXML(id, ToChaveAcessoComponente(), notas.Items(0).XMLAssinado());
        } else {
            id = doConsultaUltimoIdNFCe(aNumeroVenda);
        }
        MensagemStatus(QStringLiteral("Enviando NFC-e ..."));
        enviado = true;
        const bool sincrono = LeBoolean(kNFCE, QStringLiteral("MODO_SINCRONO"), true);
        const bool ok = Transmissor().Enviar(ZOReNFCe(), 1, sincrono);
        NotaFiscal& n = notas.Items(0);
        if (!ok) throw ERejeicaoNFCe(n.cStat(), n.Msg());
        GravaAutorizacaoDoComponente(id, aNumeroVenda);
        FechaStatus();
        return;
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        const QString msg = e.message();
        const auto* rejeicao = dynamic_cast<const ERejeicaoNFCe*>(&e);
        ClassificaFalha(aNumeroVenda, id, msg, enviado, rejeicao ? rejeicao->Status : -1);
    }
}

void TdmNFCeDados::ClassificaFalha(int aVenda, int aIdNFCe, const QString& aMensagem, bool aEnviado, int aStatus) {
    TNotasFiscais& notas = ZOReNFCe().NotasFiscais();
    // 1. logs
    const QString nome = notas.Count() > 0 ? QStringLiteral("Autorizacao-NFCe_Venda_%1_Numero_%2_").arg(aVenda).arg(notas.Items(0).NFe().Ide.nNF)
                                           : QStringLiteral("Autorizacao-NFCe_Venda_%1_").arg(aVenda);
    TdmImpressorasLog::doGravarLogTXT(QStringLiteral("NFCe/erro-geral"), nome + Agora(), aMensagem.trimmed());
    doGravarLogXML(QStringLiteral("erro-geral"));

    // 2. card data
    if (aMensagem.toUpper().contains(QStringLiteral("NÃO INFORMADOS OS DADOS DO CARTÃO"))) {
        FechaStatus();
        doExcluiNFCe(aVenda);
        DoAjustaFormaFiscalPixEstatico(aVenda);
        throw Exception(QStringLiteral("Erro na forma de pagamento PIX !\r\n\r\nTente enviar novamente essa venda, para o "
                                       "sistema regularizar esse cupom fiscal."));
    }
    // Nothing left the station (conversion, filling, rules, signing, schemas): nothing to settle.
    if (!aEnviado) {
        FechaStatus();
        doExcluiNFCe(aVenda);
        throw Exception(aMensagem);
    }
    // An answer that authorised nothing. Duplicates are settled by the query; any other
    // rejection leaves no document.
    if (aStatus >= 0) {
        if (aStatus == 204 || aStatus == 539) {
            if (ConsultaSituacao() == TSituacaoSefaz::Autorizada) return DesfechoAutorizadaAposConsulta(aVenda, aIdNFCe);
            return DesfechoPendente(aVenda, aIdNFCe, aMensagem);
        }
        FechaStatus();
        doExcluiNFCe(aVenda);
        throw Exception(aMensagem);
    }
    // 3. local fault
    if (Mapeado(aMensagem, tefLocal)) {
        FechaStatus();
        doExcluiNFCe(aVenda);
        throw Exception(aMensagem);
    }
    // 4. offline
    if (Mapeado(aMensagem, tefOffline)) return DesfechoOffline(aVenda);
    // 5 and 6: wait, then ask the authority. A query that failed is no "not held".
    const bool timeout = Mapeado(aMensagem, tefTimeout);
    Espera(qMax(0, LeInteger(kNFCE, QStringLiteral("AGUARDA_CONSULTA"), 3000)));
    const TSituacaoSefaz s = ConsultaSituacao();
    if (s == TSituacaoSefaz::Autorizada) return DesfechoAutorizadaAposConsulta(aVenda, aIdNFCe);
    if (timeout && s == TSituacaoSefaz::NaoConsta) {
        if (FTentativas >= 1) {
            FTentativas = 0;
            return DesfechoOffline(aVenda);
        }
        MensagemStatus(QStringLiteral("Tentando reenviar NFC-e ..."));
        ++FTentativas;
        return doEnviaNFCeNormal(aVenda, true);
    }
    DesfechoPendente(aVenda, aIdNFCe, aMensagem);
}

void TdmNFCeDados::DesfechoAutorizadaAposConsulta(int aVenda, int aIdNFCe) {
    MensagemStatus(QStringLiteral("Gravando autorização ..."));
    GravaAutorizacaoDoComponente(aIdNFCe, aVenda);
    FechaStatus();
}

// ---------------------------------------------------------------- later authorisation

void TdmNFCeDados::doAutorizarNFCePosOffline(const QString& Chave, int Venda) {
    AmbienteStatus = doRetornaAmbiente();
    try {
        MensagemStatus(QStringLiteral("Carregando XML NFC-e ..."));
        doCarregarXMLNFeFromDB(Chave);
        MensagemStatus(QStringLiteral("Enviando NFC-e ..."));
        const bool sincrono = LeBoolean(kNFCE, QStringLiteral("MODO_SINCRONO"), true);
        if (Transmissor().Enviar(ZOReNFCe(), 1, sincrono)) GravaAutorizacaoDoComponente(doConsultaUltimoIdNFCe(Venda), Venda);
        FechaStatus();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        const QString motivo = e.message().trimmed();
        TNotasFiscais& notas = ZOReNFCe().NotasFiscais();
        const int numero = notas.Count() > 0 ? notas.Items(0).NFe().Ide.nNF : 0;
        TdmImpressorasLog::doGravarLogTXT(QStringLiteral("NFCe/erro-geral"),
                                          QStringLiteral("Autorizacao-Offline-NFCe_%1_").arg(numero) + Agora(), motivo);
        doGravarLogXML(QStringLiteral("erro-geral"));
        doGravarErro(doConsultaUltimoIdNFCe(Venda), motivo);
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
        doExecuteQuery(QStringLiteral("UPDATE nfce SET cstat = -1 WHERE chave_acesso = ? AND situacao = 'Offline'"), Chave);
        throw Exception(QStringLiteral("[NFC-e Offline] Não foi possível Autorizar a NFC-e !\r\nTempo limite esgotado, tente "
                                       "novamente mais tarde.\r\n\r\nMotivo: ") +
                        motivo);
    }
}

}  // namespace zunfo
