#include "cash/uEmailCaixa.h"

#include "cash/uCaixaStatus.h"
#include "cash/uImpressaoCaixa.h"
#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uConfiguracaoXML.h"
#include "core/uDataSet.h"
#include "core/uPaths.h"
#include "core/uSegredos.h"
#include "core/uServicosMenu.h"
#include "core/uMainDatabase.h"
#include "fiscal/base/uZOReMailSmtp.h"
#include "platform/report/uRelatorio.h"

#include <QDir>
#include <QSqlQuery>

namespace zunfo::caixa {

void PreparaExtratoCaixa(Relatorio::TRelatorio& r, int aIdCaixa, int aIdEmpresa, const QString& aEmpresa) {
    CarregaRelatorioCaixa(r, QStringLiteral("repCaixa.xml"));
    r.SetVariavel(QStringLiteral("empresa"), aEmpresa);
    QSqlQuery q(MainDatabase());
    TCaixaStatus::doAbreExtrato(q, aIdCaixa, aIdEmpresa);
    r.SetDados(QStringLiteral("caixa"), q);
    Relatorio::TTabela formas;
    formas.Campos = {QStringLiteral("forma"), QStringLiteral("valor")};
    for (const TTotalFormaPagamento& f : TCaixaStatus::doTotalizaFormasPagamento(aIdCaixa, aIdEmpresa))
        formas.Linhas.append({f.FormaPagamento, f.Valor});
    r.SetDados(QStringLiteral("formas"), formas);
    r.Preparar();
}

QString RazaoSocialEmpresa(int aIdEmpresa) {
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT emp_002 FROM empresas WHERE emp_001 = :emp"));
    q.SetParam(QStringLiteral("emp"), aIdEmpresa);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString();
}

void doConfiguraEmail(TZOReMailSmtp& m) {
    try {
        const QString cfg = TServicosMenu::ArquivoCFG();
        m.Clear();
        m.SetHost(LerStringXML(QStringLiteral("SERVIDOR_SMTP"), cfg));
        m.SetDe(LerStringXML(QStringLiteral("USUARIO_SMTP"), cfg));
        m.SetNomeDe(LerStringXML(QStringLiteral("REMETENTE"), cfg));
        m.SetUsuario(LerStringXML(QStringLiteral("USUARIO_SMTP"), cfg));
        const QString guardada = LerStringXML(QStringLiteral("SENHA_SMTP"), cfg);
        QString senha = guardada;
        if (TSegredos::IsCifrado(guardada)) {
            senha = TSegredos::Decifra(guardada);
        } else if (!guardada.isEmpty()) {
            TServicosMenu::GravaString(QStringLiteral("SENHA_SMTP"), TSegredos::Cifra(guardada));
        }
        TSegredos::Registra(senha);
        m.SetSenha(senha.toUtf8());
        bool ok = false;
        const int porta = LerStringXML(QStringLiteral("PORTA_SMTP"), cfg).trimmed().toInt(&ok);
        if (!ok) throw Exception(QStringLiteral("Porta SMTP inválida"));
        m.SetPorta(porta);
        const int autenticacao = LerStringXML(QStringLiteral("AUTENTICACAO"), cfg).trimmed().toInt(&ok);
        if (!ok) throw Exception(QStringLiteral("Autenticação SMTP inválida"));
        m.SetTLS(autenticacao == 1 ? TZOReMailTLS::mtImplicito : TZOReMailTLS::mtStartTLS);
        m.SetArquivoCA(LerStringXML(QStringLiteral("ARQUIVO_CA_SMTP"), cfg));
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Erro ao configurar E-mail ! \r\n") + e.message());
    }
}

QString doExportaExtratoPdf(int aIdCaixa, int aIdEmpresa, const QDate& aData) {
    Relatorio::TRelatorio r;
    PreparaExtratoCaixa(r, aIdCaixa, aIdEmpresa, RazaoSocialEmpresa(aIdEmpresa));
    Clock::Sleep(250);
    const QString pasta = Paths::InProgramFolder(QStringLiteral("tmp"));
    QDir().mkpath(pasta);
    Clock::Sleep(2000);
    const QString arquivo = QStringLiteral("%1/Caixa%2(cod-%3).pdf").arg(pasta, aData.toString(QStringLiteral("dd-MM-yyyy"))).arg(aIdCaixa);
    r.ExportarPdf(arquivo);
    return arquivo;
}

void doEnviaEmailFechamento(IZOReMailEnvio& m, int aIdCaixa, int aIdEmpresa, const QString& aEndereco, const QString& aPdf) {
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT to_char(c.data_abertura, 'DD/MM/YYYY'), to_char(c.data_fechamento, 'DD/MM/YYYY'), "
                            "u.usu_002, c.terminal FROM caixa c LEFT JOIN usuarios u ON u.usu_001 = c.id_usuario "
                            "WHERE c.id_caixa = :caixa AND c.id_empresa = :emp"));
    q.SetParam(QStringLiteral("caixa"), aIdCaixa);
    q.SetParam(QStringLiteral("emp"), aIdEmpresa);
    q.Open();
    if (q.IsEmpty()) throw Exception(QStringLiteral("Caixa #%1 não encontrado !").arg(aIdCaixa));
    const QString abertura = q.Fields(0).AsString();
    const QString fechamento = q.Fields(1).AsString();
    m.AddAddress(aEndereco);
    m.SetSubject(QStringLiteral("Fechamento de Caixa (ZUNFO) - ") + fechamento);
    m.SetBody({QStringLiteral(" - Fechamento de caixa (mensagem automática)<br><br>ID: #") + QString::number(aIdCaixa) +
               QStringLiteral("<br>Abertura: ") + abertura + QStringLiteral("<br>Fechamento: ") + fechamento +
               QStringLiteral("<br>Usuário : ") + q.Fields(2).AsString() + QStringLiteral("<br>Terminal: ") +
               q.Fields(3).AsString()});
    m.AddAttachment(aPdf);
    m.Send();
}

}  // namespace zunfo::caixa
