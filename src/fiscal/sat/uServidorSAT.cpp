#include "fiscal/sat/uServidorSAT.h"

#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uConfigIni.h"
#include "fiscal/cfe/uZOReSAT.h"
#include "fiscal/sat/uSqlFilaSAT.h"
#include "fiscal/sat/untConstSAT.h"

#include <QRegularExpression>

#include <QSqlError>
#include <QSqlQuery>

namespace zunfo {
namespace {

using FilaSAT::EmTransacao;
using FilaSAT::Executa;
using FilaSAT::Texto;

QString mensagem(const TZOReSATResposta& r) {
    return r.mensagemRetorno.isEmpty() ? r.RetornoStr() : r.mensagemRetorno;
}

}  // namespace

TServidorSAT::TServidorSAT(QSqlDatabase fila, TZOReSAT& sat) : m_db(fila), m_sat(sat) {
    // The session number reaches the row before the command reaches the device.
    m_sat.OnGetNumeroSessao = [this](int& sessao) {
        if (m_id <= 0) return;
        const int id = m_id;
        EmTransacao(m_db, [&] {
            Executa(m_db, QStringLiteral("UPDATE TB_CUPOM SET NUMERO_SESSAO = ? WHERE ID = ?"), {sessao, id});
            return true;
        });
    };
}

TServidorSAT::~TServidorSAT() { m_sat.OnGetNumeroSessao = nullptr; }

bool TServidorSAT::AtendeUm() {
    struct TPedido {
        int id = 0;
        QString tipo;
        QString xml;
    };
    const TPedido p = EmTransacao(m_db, [&] {
        TPedido r;
        QSqlQuery q = Executa(m_db,
                              QStringLiteral("SELECT FIRST 1 ID FROM TB_CUPOM WHERE STATUS_PROCESSAMENTO = 'A' ORDER BY ID"), {});
        if (!q.next()) return r;
        const int id = q.value(0).toInt();
        q.finish();
        // Taken only while still waiting: a client that gave up, or another server, wins.
        QSqlQuery t = Executa(m_db,
                              QStringLiteral("UPDATE TB_CUPOM SET STATUS_PROCESSAMENTO = 'E', NUMERO_SESSAO = NULL WHERE ID = ? "
                                             "AND STATUS_PROCESSAMENTO = 'A'"),
                              {id});
        if (t.numRowsAffected() != 1) return r;
        QSqlQuery d = Executa(m_db, QStringLiteral("SELECT TIPO_CUPOM, XML_ENVIADO FROM TB_CUPOM WHERE ID = ?"), {id});
        if (!d.next()) return r;
        r.id = id;
        r.tipo = d.value(0).toString().trimmed();
        r.xml = Texto(d.value(1));
        return r;
    });
    if (p.id <= 0) {
        // Nothing taken: either nothing waits or the row went elsewhere; try again at once when
        // rows are still waiting.
        return false;
    }
    m_id = p.id;
    try {
        if (p.tipo == QLatin1String("C"))
            atendeCancelamento(p.id, p.xml);
        else
            atendeVenda(p.id, p.xml);
    } catch (const EAbort&) {
        m_id = 0;
        throw;
    } catch (const Exception& e) {
        m_id = 0;
        // Whether the device got the command is not known: the row keeps its session and is
        // resolved by asking the device. A row that never got a session did not reach it.
        const bool semSessao = EmTransacao(m_db, [&] {
            QSqlQuery q = Executa(m_db,
                                  QStringLiteral("UPDATE TB_CUPOM SET STATUS_PROCESSAMENTO = 'A' WHERE ID = ? AND "
                                                 "NUMERO_SESSAO IS NULL AND STATUS_PROCESSAMENTO = 'E'"),
                                  {p.id});
            return q.numRowsAffected() == 1;
        });
        if (!semSessao) throw Exception(QStringLiteral("Pedido %1 sem resposta do aparelho SAT: ").arg(p.id) + e.message());
        throw;
    }
    m_id = 0;
    return true;
}

void TServidorSAT::grava(int id, const QString& statusCupom, const QString& mensagem, const QString& xml,
                         const QString& chave, const QString& numeroCupom, const QString& serie) {
    const TZOReSATResposta& r = m_sat.Resposta();
    EmTransacao(m_db, [&] {
        Executa(m_db,
                QStringLiteral("UPDATE TB_CUPOM SET NUMERO_CUPOM = ?, XML_AUTORIZADO = ?, CHAVE = ?, MENSAGEM = ?, "
                               "STATUS_CUPOM = ?, CODIGO_RETORNO = ?, NUMERO_SESSAO = ?, NUMERO_SERIE_SAT = ?, "
                               "STATUS_PROCESSAMENTO = 'P', LIDO = 0 WHERE ID = ?"),
                {numeroCupom.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(numeroCupom),
                 xml.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(xml.toUtf8()),
                 chave.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(chave), mensagem.left(2000),
                 statusCupom, r.codigoDeRetorno, r.numeroSessao, serie, id});
        return true;
    });
}

void TServidorSAT::respostaVenda(int id) {
    const TZOReSATResposta& r = m_sat.Resposta();
    if (r.codigoDeRetorno == 6000 && !m_sat.CFe().infCFe.ID.isEmpty()) {
        grava(id, QStringLiteral("F"), mensagem(r), QString::fromUtf8(m_sat.CFe().XMLOriginal()), m_sat.CFe().infCFe.ID,
              QString::number(m_sat.CFe().ide.nCFe), QString::number(m_sat.CFe().ide.nserieSAT));
        return;
    }
    grava(id, QStringLiteral("E"), QStringLiteral("[%1] %2").arg(r.codigoDeRetorno).arg(mensagem(r)), QString(), QString(),
          QString(), m_sat.Status().NSERIE);
}

void TServidorSAT::respostaCancelamento(int id) {
    const TZOReSATResposta& r = m_sat.Resposta();
    if (r.codigoDeRetorno == 7000 && !m_sat.CFeCanc().infCFe.ID.isEmpty()) {
        grava(id, QStringLiteral("F"), mensagem(r), QString::fromUtf8(m_sat.CFeCanc().XMLOriginal()),
              m_sat.CFeCanc().infCFe.ID, QString::number(m_sat.CFeCanc().ide.nCFe),
              QString::number(m_sat.CFeCanc().ide.nserieSAT));
        return;
    }
    grava(id, QStringLiteral("E"), QStringLiteral("[%1] %2").arg(r.codigoDeRetorno).arg(mensagem(r)), QString(), QString(),
          QString(), m_sat.Status().NSERIE);
}

void TServidorSAT::atendeVenda(int id, const QString& xml) {
    m_sat.EnviarDadosVenda(xml);
    respostaVenda(id);
}

void TServidorSAT::atendeCancelamento(int id, const QString& xml) {
    m_sat.CFe().SetXMLString(xml.toUtf8());
    m_sat.CFe2CFeCanc();
    m_sat.CancelarUltimaVenda();
    respostaCancelamento(id);
}

int TServidorSAT::ResolvePendentes() {
    struct TLinha {
        int id;
        QString tipo;
        QVariant sessao;
    };
    const QList<TLinha> linhas = EmTransacao(m_db, [&] {
        QList<TLinha> r;
        QSqlQuery q = Executa(m_db,
                              QStringLiteral("SELECT ID, TIPO_CUPOM, NUMERO_SESSAO FROM TB_CUPOM WHERE STATUS_PROCESSAMENTO = "
                                             "'E' ORDER BY ID"),
                              {});
        while (q.next()) r << TLinha{q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2)};
        return r;
    });
    int respondidos = 0;
    for (const TLinha& l : linhas) {
        if (l.sessao.isNull()) {
            EmTransacao(m_db, [&] {
                Executa(m_db, QStringLiteral("UPDATE TB_CUPOM SET STATUS_PROCESSAMENTO = 'A' WHERE ID = ? AND "
                                             "STATUS_PROCESSAMENTO = 'E'"),
                        {l.id});
                return true;
            });
            continue;
        }
        m_sat.ConsultarNumeroSessao(l.sessao.toInt());
        const int codigo = m_sat.Resposta().codigoDeRetorno;
        if (l.tipo == QLatin1String("C") ? codigo == 7000 : codigo == 6000) {
            l.tipo == QLatin1String("C") ? respostaCancelamento(l.id) : respostaVenda(l.id);
            ++respondidos;
        }
        // Any other answer leaves the row held: sending again could authorise the sale twice.
    }
    return respondidos;
}

void ConfiguraAparelhoSAT(TZOReSAT& s, TZOReSATModelo modelo) {
    const ConstSAT::TValoresSAT& v = ConstSAT::ValoresSAT();
    s.DesInicializar();
    s.OnGetcodigoDeAtivacao = [](QByteArray& c) { c = ConstSAT::ValoresSAT().EDSATCODATIVACAO.toUtf8(); };
    s.OnGetsignAC = [](QByteArray& c) { c = ConstSAT::ValoresSAT().EDASSSWH.toUtf8(); };
    // An MF-e station's Integrador is linked before the model is chosen.
    ConstSAT::LigaIntegradorSAT(s);
    s.SetModelo(modelo);
    s.SetNomeDLL(v.EDCAMINHODLLSAT);
    s.ArqLOG = v.PastaLogZore + QStringLiteral("LogZore_") + Clock::Now().date().toString(QStringLiteral("ddMMyyyy")) +
               QStringLiteral(".log");
    TZOReSATConfig& c = s.Config();
    c.Clear();
    c.ide_CNPJ = QString(v.EDSWHCNPJ).remove(QRegularExpression(QStringLiteral("\\D")));
    c.SetEhUTF8(true);
    c.infCFe_versaoDadosEnt = ConstSAT::VersaoLayoutSAT();
}

void ConfiguraAparelhoServidor(TZOReSAT& s) {
    const int modelo = TConfigIni::LeInteger(QStringLiteral("SAT"), QStringLiteral("CHAMADA_DLL"), 2);
    if (modelo < 0 || modelo > static_cast<int>(mfe_Integrador_XML))
        throw Exception(QStringLiteral("Modo de chamada da biblioteca do SAT inválido: %1").arg(modelo));
    ConfiguraAparelhoSAT(s, static_cast<TZOReSATModelo>(modelo));
    s.Config().ide_numeroCaixa = 1;
    ConstSAT::ConfiguraPastasArquivosSAT(s.ConfigArquivos());
    s.Inicializar();
}

}  // namespace zunfo
