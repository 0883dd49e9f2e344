// A station sending NF-e notes to the tax-authority simulator from the console's "send" step,
// until it is killed. Arguments: host port user password database note-id... The settings come
// from Config.ini in ZUNFO_HOME; every dialog is answered "yes". It prints "NOTA <id>" before
// each send and "FIM <id>" after.
#include "core/uDialogFace.h"
#include "fiscal/nfe55/uDmNFe.h"
#include "sales/filho/EstacaoFilho.h"
#include "support/EmpresaFiscalTeste.h"
#include "support/TestPKI.h"

#include <QCoreApplication>

#include <cstdio>

using namespace zunfo;

namespace {

class EstacaoNFeFilho : public TdmNFeDados {
public:
    EstacaoNFeFilho() : TdmNFeDados(QStringLiteral("nfe_filho")) {}
    TEmpresa DadosEmpresa() override {
        TEmpresa e = test::EmpresaFiscalTeste();
        e.CNPJ = QString::fromLatin1(test::TestPKI::kCNPJ);
        return e;
    }
    bool IsExisteConexaoInternet() override { return true; }
    bool IsPreencheTagsRTC() override { return false; }
};

class SempreSim : public IDialogBackend {
public:
    int Exec(const DialogRequest&) override { return 6; }
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 7) return 2;
    if (!test::AbreEstacaoFilho(a, "nfe_filho")) return 3;
    DadosSessao().iEmp = 1;
    SempreSim respostas;
    SetDialogBackend(&respostas);
    EstacaoNFeFilho estacao;
    for (int i = 6; i < a.size(); ++i) {
        const int id = a[i].toInt();
        std::printf("NOTA %d\n", id);
        std::fflush(stdout);
        if (estacao.PosicionarNFe(id)) {
            estacao.AbrirItens(estacao.qryNFe.value(QStringLiteral("id_nota")).toString());
            estacao.EnviarNotaNormal();
        }
        std::printf("FIM %d\n", id);
        std::fflush(stdout);
    }
    SetDialogBackend(nullptr);
    return 0;
}
