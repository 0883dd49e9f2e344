// The waiter-app loops of the mobile print timer: revision copies, product tickets and
// production orders of the phones' orders, their pre-bill requests and their notices.
// Pre-bills and notices are read by every station: each is claimed with one conditional
// update before it is printed, so two stations never both print it.
#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uDm.h"
#include "core/uFuncoes.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "printing/uImpressao.h"
#include "printing/uImpressaoInterno.h"

namespace zunfo {

using impressao::comTag;
using Sistema::Formulario::Alert::TAlertType;

namespace {

int empresa() { return DadosSessao().iEmp; }

// The main window's balloon of kind error (its toast where the desktop has no tray); without
// the main window, the service's error toast.
void notificaErro(const QString& aTitulo, const QString& aMensagem) {
    TImpressaoEscPos::NaThreadPrincipal([aTitulo, aMensagem] {
        if (MenuTela())
            TServicosMenu::doEmiteNotification(aTitulo, aMensagem, 3);
        else
            TImpressaoEscPos::DoExibeAlertaErro(aTitulo, aMensagem);
    });
}

// Runs one print of a loop; a failure is reported and the loop goes on.
template <class F>
void semParar(F&& f, const std::function<void(const QString&)>& aoFalhar) {
    try {
        f();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        aoFalhar(e.message());
    }
}

}  // namespace

iImpressaoPtr TImpressaoEscPos::DoConsultaRevisaoMobile(const QStringList& aCanais) {
    comTag("DoConsultaRevisaoMobile", [&] {
        FQrRevisaoMobile = DoConsultaLinhas(
            // The lines a revision copy would list (the products listed on it), so a sale whose
            // copy has nothing left to list is not taken again.
            QStringLiteral("SELECT DISTINCT vi.ven_001 FROM vendaitem vi "
                           "JOIN venda v ON v.ven_001 = vi.ven_001 AND v.emp_001 = vi.emp_001 "
                           "JOIN materiais m ON m.mat_001 = vi.mat_001 AND m.emp_001 = vi.emp_001 "
                           "WHERE vi.emp_001 = ? AND vi.sit_001 = 4 AND vi.origem_pedido = 'M' AND vi.mobile_impressao = 'S' "
                           "AND COALESCE(vi.revisao_impresso, 0) = 0 AND v.ven_004 >= DATE '2025-07-01' "
                           "AND vi.ite_013 >= 0 AND m.imprime_revisao = 1 "
                           "AND v.ven_024 = ANY (string_to_array(?, ',')) "
                           "AND vi.ite_013 IN (SELECT codigo FROM impressoras WHERE computador = ?) "
                           "ORDER BY vi.ven_001"),
            {empresa(), aCanais.join(QLatin1Char(',')), NomeComputador()});
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoConsultaImpressaoMobile() {
    comTag("DoConsultaImpressaoMobile", [&] {
        FQrImpressaoMobile = DoConsultaLinhas(
            QStringLiteral("SELECT DISTINCT vi.ven_001, vi.ite_013 FROM vendaitem vi "
                           "JOIN venda v ON v.ven_001 = vi.ven_001 AND v.emp_001 = vi.emp_001 "
                           "WHERE vi.emp_001 = ? AND vi.sit_001 = 4 AND v.ven_024 IN ('M', 'B', 'C') "
                           "AND COALESCE(v.ven_023, 'N') = 'N' AND vi.origem_pedido = 'M' AND vi.mobile_impressao = 'S' "
                           "AND vi.ite_008 = 'N' AND vi.ite_011 = 'S' "
                           "AND vi.ite_013 IN (SELECT codigo FROM impressoras WHERE computador = ?) "
                           "ORDER BY vi.ven_001, vi.ite_013"),
            {empresa(), NomeComputador()});
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoConsultaPreContaMobile() {
    comTag("DoConsultaPreContaMobile", [&] {
        FQrPreContaMobile = DoConsultaLinhas(
            QStringLiteral("SELECT ven_001, emp_001, impressora_pre, ven_024, ven_025, ven_026, COALESCE(usu_001_2, 0) AS usu_001_2 "
                           "FROM venda WHERE sit_001 = 8 AND impressao_mobile = 'S' ORDER BY ven_001"));
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoProcessaFilaMobile() {
    FTipoImpressao = TTipoImpressao::tiLoopMobile;
    const bool mesas = TConfigIni::LeBoolean(QStringLiteral("GERAL"), QStringLiteral("IMPRIME_REVISAO"), false);
    const bool balcao = TConfigIni::LeBoolean(QStringLiteral("BALCAO"), QStringLiteral("IMPRIME_REVISAO"), false);
    const int revisao = TConfigIni::LeInteger(QStringLiteral("IMPRESSAO"), QStringLiteral("REVISAO_BALCAO"), 0);
    QList<QSqlRecord> revisoes;
    if (mesas || balcao) {
        QStringList canais;
        if (mesas) canais << QStringLiteral("M") << QStringLiteral("C");
        if (balcao) canais << QStringLiteral("B");
        DoConsultaRevisaoMobile(canais);
        revisoes = FQrRevisaoMobile;
    }
    DoConsultaImpressaoMobile();
    const QList<QSqlRecord> pares = FQrImpressaoMobile;
    QList<int> vendas;
    for (const QSqlRecord& r : revisoes) vendas << r.value(0).toInt();
    for (const QSqlRecord& r : pares) vendas << r.value(0).toInt();
    if (vendas.isEmpty()) return eu();
    // The notices wait for the commit: the main thread that shows them may be waiting on one
    // of these sales.
    QList<std::pair<QString, QString>> falhas;
    const auto falha = [&falhas](const char* titulo) {
        return [&falhas, titulo](const QString& m) { falhas.append({QString::fromUtf8(titulo), m}); };
    };
    try {
        DoEmTransacaoVendas(vendas, [&] {
            for (const QSqlRecord& v : revisoes)
                semParar([&] { DoImprimeRevisao(v.value(0).toInt(), revisao); }, falha("ERRO VIA DE REVISÃO"));
            // Tickets first, then the production orders, as the desktop prints them.
            for (const QSqlRecord& p : pares) {
                const int venda = p.value(0).toInt(), codigo = p.value(1).toInt();
                FNumeroVenda = venda;
                DoConsultaFilaTicket(venda, codigo);
                const QList<QSqlRecord> tickets = FQrFilaTicket;
                for (const QSqlRecord& t : tickets)
                    semParar([&] { DoImprimeTicket(venda, codigo, t.value(QStringLiteral("codigo_impressora")).toInt()); },
                             falha("ERRO VIA DE TICKET"));
            }
            for (const QSqlRecord& p : pares) {
                const int venda = p.value(0).toInt(), codigo = p.value(1).toInt();
                FNumeroVenda = venda;
                semParar([&] { DoImprimeDepartamento(venda, codigo); }, falha("ERRO VIA DEPARTAMENTO"));
            }
        });
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        falhas.append({QStringLiteral("ERRO VIA DEPARTAMENTO"), e.message()});
    }
    for (const auto& [titulo, mensagem] : falhas) notificaErro(titulo, mensagem);
    return eu();
}

QString TImpressaoEscPos::DoNomeUsuario(int aUsuario) {
    if (aUsuario == 0) return QStringLiteral("N/C");
    const QList<QSqlRecord> r = DoConsultaLinhas(QStringLiteral("SELECT usu_002 FROM usuarios WHERE usu_001 = ?"), {aUsuario});
    return r.isEmpty() ? QString() : r.first().value(0).toString();
}

iImpressaoPtr TImpressaoEscPos::DoProcessaFilaPreContaMobile() {
    DoConsultaPreContaMobile();
    const bool doCelular =
        TConfigIni::LeBoolean(QStringLiteral("MOBILE"), QStringLiteral("MOBILE_GERENCIA_IMPRESSORA"), false);
    const QString padrao = TConfigIni::LeString(QStringLiteral("IMPRESSAO"), QStringLiteral("PRE_FECHAMENTO_MOBILE"), QStringLiteral("0"));
    const QList<QSqlRecord> pedidos = FQrPreContaMobile;
    for (const QSqlRecord& p : pedidos) {
        const int venda = p.value(QStringLiteral("ven_001")).toInt();
        const int usuario = p.value(QStringLiteral("usu_001_2")).toInt();
        // The request is this station's only when it still waits; another station took it otherwise.
        if (DoExecutaSQL(QStringLiteral("UPDATE venda SET impressao_mobile = 'N' WHERE ven_001 = ? AND emp_001 = ? "
                                        "AND sit_001 = 8 AND impressao_mobile = 'S'"),
                         {venda, p.value(QStringLiteral("emp_001"))}) != 1)
            continue;
        FNumeroVenda = venda;
        semParar(
            [&] {
                const QString codigo = (doCelular ? p.value(QStringLiteral("impressora_pre")).toString() : padrao).trimmed();
                if (codigo.isEmpty())
                    throw Exception(QStringLiteral("Garçom \"") + DoNomeUsuario(usuario) +
                                    QStringLiteral("\" não informou a impressora de PRÉ-FECHAMENTO no celular"));
                bool ok = false;
                const int n = codigo.toInt(&ok);
                if (!ok) throw Exception(QStringLiteral("\"%1\" não é um código de impressora válido").arg(codigo));
                DoImprimePreConta(venda, n, usuario);
            },
            [](const QString& m) { DoExibeAlertaErro(QStringLiteral("Erro impressão Pré-Conta !"), m); });
        // Printed or not, the sale leaves the requests, so it is never tried forever.
        DoMudaPreContaParaImpresso(venda, usuario);
    }
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoProcessaFilaTextoLivre() {
    DoConsultaTextoLivre();
    const QList<QSqlRecord> avisos = FQrTextoLivre;
    for (int i = 0; i < avisos.size(); ++i) {
        const QSqlRecord& t = avisos.at(i);
        const int id = t.value(QStringLiteral("id")).toInt();
        // Printed or not, the notice ends here; the station that marks it is the one that prints it.
        if (DoExecutaSQL(QStringLiteral("UPDATE impressao_livre SET status = 'S' WHERE id = ? AND status = 'N'"), {id}) != 1)
            continue;
        semParar(
            [&] {
                FTextoLivreAtual = i;
                DoImprimeTextoLivre();
                if (t.value(QStringLiteral("impressora")).toInt() == 0) {
                    const QString titulo = QStringLiteral("Atendente: ") + t.value(QStringLiteral("garcom")).toString();
                    const QString texto = t.value(QStringLiteral("texto")).toString();
                    impressao::alertaDireita(TAlertType::aConfirmation, titulo, texto);
                }
            },
            [](const QString& m) { impressao::alertaDireita(TAlertType::AInfo, QStringLiteral("ERRO TEXTO LIVRE !"), m); });
    }
    return eu();
}

// Revision copies of waiter-app orders are printed by DoProcessaFilaMobile.
iImpressaoPtr TImpressaoEscPos::DoProcessaFilaRevisao() { return eu(); }

}  // namespace zunfo
