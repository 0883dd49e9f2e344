// A station that closes a sale and stops dead at a named point of the closing: it prints
// "MARCO <point>" and waits to be killed. Arguments: host port user password database sale
// point [mesa: the table checkout, cash over an advance payment]. The settings come from the program folder in ZUNFO_HOME.
#include "EstacaoFilho.h"
#include "cash/uDmCaixa.h"
#include "core/uDm.h"
#include "core/uMainDatabase.h"
#include "core/uPostagemSessao.h"
#include "core/uSessao.h"
#include "sales/uFechamentoVenda.h"
#include "sales/uReceberVenda.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QThread>
#include <cstdio>

using namespace zunfo;
using namespace zunfo::vendas;

namespace {

QByteArray g_marco;

// Stops only at the point named on the command line. It never returns, so a transaction open at
// that moment and its locks stay held until the process is killed. The flush is needed because
// output to a pipe is buffered, and a waiting parent would not see the line.
void marco(const char* m) {
    if (g_marco != m) return;
    std::printf("MARCO %s\n", m);
    std::fflush(stdout);
    for (;;) QThread::sleep(1);
}

// Both ways of sending raise the point "nfce", so the station can be stopped inside the send
// whether the closing takes the normal or the offline path. No document is ever reported as
// pending.
class Emissor : public iEmissorNFCe {
public:
    void doEnviaNFCeNormal(int, bool) override { marco("nfce"); }
    void doVendaToNFCe(int, int) override {}
    void doEnviarNFCeOffLine(int, int) override { marco("nfce"); }
    bool IsNFCePendente() override { return false; }
    void doExcluiNFCe(int) override {}
    bool doConfiguraImpressao(bool) override { return false; }
    void ImprimeNFCe(bool) override {}
    void FechaStatusEnvio() override {}
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    // a[0] is the program itself, so seven arguments give size 8, with the sale in a[6] and the
    // point in a[7]. Exit codes: 2 too few arguments, 3 no connection, 4 sale not loaded, 1 not
    // closed, 0 closed.
    if (a.size() < 8) return 2;
    if (!test::AbreEstacaoFilho(a, "fechamento_filho")) return 3;
    g_marco = a[7].toLatin1();

    Tdm dm;
    TdmCaixa caixa;
    test::SessaoFilho();
    Emissor emissor;
    DefineEmissorNFCe(&emissor);

    if (a.size() > 8 && a[8] == QLatin1String("mesa")) {
        TEstadoMesa m;
        if (!TReceberVenda::Carrega(m, a[6].toInt(), 1)) return 4;
        m.ckImprimirCupom = true;
        m.cpf_cliente = QStringLiteral("52998224725");
        TAcoesMesa am;
        am.Marco = marco;
        am.IsExisteConexaoInternet = [] { return true; };
        am.Imprime = [](TImpressaoFechamento, bool, const TEstadoFechamento&) {};
        am.ImprimeConta = [](const TEstadoMesa&) {};
        TReceberVenda::InserePagamento(m, am, 1, QStringLiteral("DINHEIRO"), m.valor_restante, true, false, false);
        const bool ok = TReceberVenda::doReceberVenda(m, am);
        std::printf("FIM %d\n", ok ? 1 : 0);
        std::fflush(stdout);
        return ok ? 0 : 1;
    }
    TEstadoFechamento e;
    if (!TFechamentoVenda::Carrega(e, a[6].toInt(), 1)) return 4;
    TFechamentoVenda::CarregaFormas(e);
    e.bPermiteDesconto = true;
    e.bEmiteFiscal = true;
    e.ckImprimirCupom = true;
    e.cli_001 = 5;
    // Amounts and methods pair up by index: 60 on method 1, 20 on method 2 and 30 on method 3.
    e.valor_pag = {60, 20, 30};
    e.cod_pag = {1, 2, 3};
    TAcoesFechamento ac;
    ac.Marco = marco;
    ac.EscolhaFiscal = [] { return std::optional<bool>(true); };
    ac.IsExisteConexaoInternet = [] { return true; };
    ac.Imprime = [](TImpressaoFechamento, bool, const TEstadoFechamento&) {};
    ac.PlanoCrediario = [](int venda, int cliente, double) -> std::optional<TPlanoConfirmado> {
        TPlanoConfirmado p;
        p.id_cliente = cliente;
        // Three instalments of 10 cover the 30 put on method 3. For sale 10 they are numbered 10-1
        // to 10-3 and fall due on the 10th of February, March and April 2026.
        for (int k = 1; k <= 3; ++k)
            p.parcelas.append({QStringLiteral("%1-%2").arg(venda).arg(k), QDate(2026, 1, 10).addMonths(k), 10});
        return p;
    };
    const bool ok = TFechamentoVenda::Confirma(e, ac);
    std::printf("FIM %d\n", ok ? 1 : 0);
    std::fflush(stdout);
    return ok ? 0 : 1;
}
