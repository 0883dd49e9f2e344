#pragma once
// What the incoming-orders and pump tests share: the balloons of the main window, the copies
// printed, the reason picker and the justification answered from the test, and a Delivery
// Much stand-in in the registry that records its calls and the thread they ran on.
#include "TelasIntegracaoTeste.h"

#include "core/uCancelaVenda.h"
#include "core/uServicosMenu.h"
#include "marketplace/uBombaIntegracao.h"
#include "marketplace/uCancelamentoIntegracao.h"
#include "marketplace/uIntegracaoBase.h"
#include "marketplace/uIntegracaoDeliverys.h"
#include "marketplace/uIntegracaoRegistro.h"

#include <QStringList>
#include <QCoreApplication>
#include <QThread>

#include <memory>
#include <optional>

namespace zunfo::test {

struct TBalao {
    QString Titulo, Texto;
    int Tipo = 0;
};

class TMenuGravador : public IMenuTela {
public:
    bool PedeConfirmacao(const QString&, const QString&, int& id) override {
        id = 0;
        return false;
    }
    void AbreCaixa() override {}
    void EmiteNotificacao(const QString& t, const QString& m, int tipo) override {
        if (Falha) throw Exception(QStringLiteral("balão indisponível"));
        Baloes.append({t, m, tipo});
    }
    void FechaNotificacao() override {}
    QList<TBalao> Baloes;
    bool Falha = false;
};

struct TGravacaoDeliveryMuch {
    QStringList Chamadas;  // "loop", "telefones", "recusa|referencia|motivo"
    int StatusRecusa = 200;
    bool FalhaAceite = false;
    bool ForaDaTela = true;  // every call ran off the user-interface thread
};

class TDeliveryMuchGravador : public TIntegracaoBase {
public:
    explicit TDeliveryMuchGravador(std::shared_ptr<TGravacaoDeliveryMuch> g)
        : TIntegracaoBase(TPlataformaIntegracao::piDeliveryMuch), m_g(std::move(g)) {}
    iIntegracao& doLeCredenciaisAcesso() override {
        nota();
        return *this;
    }
    iIntegracao& doSetEmpresa(int) override { return *this; }
    iIntegracao& doProcessaLoopAceiteOuRejeicaoIntegracao() override {
        nota();
        if (m_g->FalhaAceite) throw EIntegracao(QStringLiteral("[DELIVERYMUCH] sem conexão"));
        m_g->Chamadas << QStringLiteral("loop");
        return *this;
    }
    bool doAtualizaDadosPedido() override {
        nota();
        m_g->Chamadas << QStringLiteral("telefones");
        return true;
    }
    int doRejeitaDeliveryR4D(const QString& ref, const QString& motivo) override {
        nota();
        m_g->Chamadas << QStringLiteral("recusa|") + ref + QLatin1Char('|') + motivo;
        return m_g->StatusRecusa;
    }

private:
    void nota() {
        if (QThread::currentThread() == qApp->thread()) m_g->ForaDaTela = false;
    }
    std::shared_ptr<TGravacaoDeliveryMuch> m_g;
};

class IntegracaoDeliverysTeste : public TelasIntegracaoTeste {
protected:
    void SetUp() override;
    void TearDown() override;

    // A sale awaiting acceptance (status 10, "PLACED", delivery) with one line.
    void pedido(int id, const QString& integracao, const QString& extra = QString());
    // The copies printed as "via:venda:impressora".
    QStringList vias;
    TMenuGravador menu;
    // The picker's answer ("5" reasons): nullopt goes back.
    std::optional<TMotivoEscolhido> motivo;
    QStringList prefixos;
    // The justification's answer.
    TRespostaJustificativa justificativa{2, 0, QString()};
    bool escpos = false;
    std::shared_ptr<TGravacaoDeliveryMuch> dm = std::make_shared<TGravacaoDeliveryMuch>();
    std::unique_ptr<TRegistroIntegracoes::TSubstituicao> substituicao;

    static QString estado(int venda);
    static int situacao(int venda);
    // A trigger that fails every update of the sale (the failing state write).
    static void falhaGravacao(int venda);
};

}  // namespace zunfo::test
