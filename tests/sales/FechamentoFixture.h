#pragma once
// The closing's tests: a counter sale of 100,00 (two lines), the shift, six payment methods,
// a customer with limit and store credit, and an NFC-e double that succeeds, fails, fails
// with "OFFLINE ATIVADA" or leaves a pending document it keeps on a connection of its own.
#include "VendasFixture.h"

#include "cash/uDmCaixa.h"
#include "sales/uFechamentoVenda.h"

#include <QSemaphore>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& s, std::ostream* os) { *os << s.join(QStringLiteral(" | ")).toStdString(); }

namespace zunfo::test {

// Methods: 1 cash, 2 card (terminal index 1), 3 on credit with account 9, 4 store credit,
// 5 a method that requires the fiscal document, 6 on credit without an account.
enum : int { kDinheiro = 1, kCartao = 2, kFiado = 3, kCredito = 4, kFiscal = 5, kFiadoSemConta = 6 };
constexpr int kVenda = 10;
constexpr int kCliente = 5;

class EmissorDuplo : public vendas::iEmissorNFCe {
public:
    enum class Modo { Sucesso, Falha, Offline, Pendente };
    Modo modo = Modo::Sucesso;
    QStringList chamadas;
    // Closing lines of the sale the send saw on the closing's connection (-1: no send).
    int linhasVistas = -1;
    // Runs inside the send, before it answers (a station waiting on the tax authority).
    std::function<void()> durante;
    bool pendente = false;
    // The first send stops until `libera` is released, after releasing `dentro`: a station
    // held on the tax authority while it keeps the sale locked.
    void segura() {
        segurando = true;
        durante = [this] {
            if (!segurando.exchange(false)) return;
            dentro.release();
            libera.acquire();
        };
    }
    std::atomic<bool> segurando{false};
    QSemaphore dentro, libera;

    void doEnviaNFCeNormal(int aVenda, bool) override { envia("doEnviaNFCeNormal", aVenda); }
    void doVendaToNFCe(int, int aTipo) override { chamadas << QStringLiteral("doVendaToNFCe %1").arg(aTipo); }
    void doEnviarNFCeOffLine(int aVenda, int) override { envia("doEnviarNFCeOffLine", aVenda); }
    bool IsNFCePendente() override { return pendente; }
    void doExcluiNFCe(int) override { chamadas << QStringLiteral("doExcluiNFCe"); }
    bool doConfiguraImpressao(bool) override {
        chamadas << QStringLiteral("doConfiguraImpressao");
        return true;
    }
    void ImprimeNFCe(bool aVia) override {
        chamadas << (aVia ? QStringLiteral("ImprimeNFCe consumidor") : QStringLiteral("ImprimeNFCe estabelecimento"));
    }
    void FechaStatusEnvio() override { chamadas << QStringLiteral("FechaStatusEnvio"); }

private:
    void envia(const char* nome, int venda);
};

class FechamentoTest : public VendasTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The sale (status 0, channel "B", opened now unless said), two lines of 50,00.
    static void vendaAberta(const char* canal = "B", const QString& abertura = QStringLiteral("localtimestamp"));
    // The checkout state as the screen builds it, discount allowed, line 1 on cash.
    vendas::TEstadoFechamento estado();
    // Sets the three payment lines (method, amount); the rest stay empty.
    static void paga(vendas::TEstadoFechamento& e, std::initializer_list<std::pair<int, double>> linhas);
    // Actions that record prints and answer the plan (3 x a third), the fiscal choice and
    // the internet probe as the members below say.
    vendas::TAcoesFechamento acoes();
    // Every row the closing can write, as text: equal before and after means untouched.
    static QString retrato();
    // A waiter's line of 25,00 added to sale 10 from another station; without aAtualizaTotal
    // the sale's stored total is left as it was (the moment before the line routine stores it).
    static void linhaDeOutraEstacao(bool aAtualizaTotal = true);
    // The same from a station that waits for the sale's lock: started at once; once the thread
    // has ended, aRecusada tells whether the sale refused the line.
    static QThread* linhaAguardandoTrava(std::atomic<bool>& aRecusada);
    // Sale 10 as money. Closed: "fechada <lines + stored surcharge - discount> <ven_009> <the
    // cash entries>", three equal amounts when every line was charged; open: "aberta <active
    // lines> <closing rows> <cash entries>".
    static std::string cobranca();
    // A moment of a checkout's opening at which another station commits a waiter's line of
    // 25,00, and what must come of it.
    struct TMomentoLinha {
        // "before the checkout loads", "before its total is stored" (the line in, the sale's
        // stored total not yet), "after the checkout loaded", or a point of the closing
        // ("transacao": in its transaction before the lock; "fiscal": while it holds the lock).
        const char* quando;
        std::string cobranca;  // cobranca() afterwards
        bool linhaRecusada;    // the sale refused the line (it was closed meanwhile)
    };
    // Each moment on sale 10 as `aPrepara` leaves it: `aCarrega` loads the checkout, `aConfirma`
    // pays and confirms it with the hook given for the closing's points and answers whether it
    // closed. A refused confirmation must have told the user to reload.
    void linhaEmCadaMomento(const std::vector<TMomentoLinha>& aMomentos, const std::function<void()>& aPrepara,
                            const std::function<void()>& aCarrega,
                            const std::function<bool(const std::function<void(const char*)>&)>& aConfirma);
    // Runs the closing station (tests/sales/filho) on sale 10 with the arguments after the
    // point, waits until it stops at that point, kills it and waits for its session to end.
    // Everything cleared and the fixture's rows written again, without a sale.
    void recomeca();
    static void mataNoMarco(const char* aMarco, const QStringList& aExtras = {});

    std::unique_ptr<TdmCaixa> caixaModulo;
    EmissorDuplo emissor;
    QStringList impressoes;
    QStringList perguntasFiscais;
    std::optional<bool> escolhaFiscal = false;
    bool internet = true;
    bool planoConfirmado = true;
};

}  // namespace zunfo::test
