/*
 * Serves three separate needs of the board: who answers for a cancellation, the readable history
 * of a sale and the vouchers of one line. The history is a single query turned into a list of text
 * lines, joined at the end. The vouchers go one by one through PreparaVale to the caller's output
 * function, which alone knows where they are printed. User, company and trade name come from the
 * session, so it must be filled before these calls.
 */
#include "tables/uAcoesItensMesa.h"

#include "core/Dialog.Sistema.h"
#include "core/uClock.h"
#include "core/uConfiguracaoXML.h"
#include "core/uDataSet.h"
#include "core/uDecimalText.h"
#include "core/uFuncoesDB.h"
#include "core/uPostagemSQL.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "core/uValesProduto.h"
#include "platform/report/uRelatorio.h"
#include "tables/uContaMesa.h"

#include <QCoreApplication>
#include <QStringList>
#include <cmath>

namespace zunfo::mesas {

namespace {
const QString kRegua = QString(41, QLatin1Char('-'));
// Three decimals with a comma, so 1.5 gives "1,500". QString::number writes a dot whatever the
// system's locale, which is why the replacement works.
QString qtde(double v) { return QString::number(v, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(',')); }
}  // namespace

bool TAcoesItensMesa::IsExigeSenhaCancelamento(const QString& aCanal) {
    return LerBooleanXML(aCanal == QLatin1String("M") ? QStringLiteral("CKEXIGIRSENHACANCELAMENTOITENS")
                                                      : QStringLiteral("CKEXIGIRSENHACANCELAMENTOITENSCOMANDA"),
                         TServicosMenu::ArquivoCFG());
}

bool TAcoesItensMesa::UsuarioCancelamento(const QString& aCanal, int& aIdUsuario) {
    // Set before the check, so after a refusal aIdUsuario still holds the logged user. Callers
    // must go by the result and not by the id.
    aIdUsuario = DadosSessao().iUsuario;
    if (!IsExigeSenhaCancelamento(aCanal)) return true;
    // The supervisor's id is kept apart and copied out only once the permission is confirmed.
    int id = 0;
    if (!TServicosMenu::IsPossuiPermissao(QStringLiteral("b_cancelamento_mesa"), QString(), id)) return false;
    aIdUsuario = id;
    return true;
}

QString TAcoesItensMesa::TextoLogPedido(int aVenda, const QString& aIdentificacao, const QDateTime& aAbertura) {
    const QString dataHora = QStringLiteral("dd/MM/yyyy hh:mm:ss");
    QStringList t;
    // Each element of t is one line of the final text, so an empty QString stands for a blank
    // line.
    t << QString() << QStringLiteral("Venda        : #%1").arg(aVenda)
      << QStringLiteral("Identificação: ") + aIdentificacao
      << QStringLiteral("Abertura     : ") + aAbertura.toString(dataHora) << kRegua << QString();
    TQuery q;
    // The LEFT JOINs keep a line in the history even when its product, waiter, cancelling user or
    // reason has no matching row; COALESCE then gives an empty text for the name. An inner join
    // would drop such lines without notice.
    Postagem::Abre(
        q,
        QStringLiteral(
            "SELECT i.ite_001 AS id, i.sit_001 AS status, i.ite_001 AS item, i.mat_001, i.descricao_integracao, i.ite_002::float8 AS "
            "quantidade, i.ite_003::float8 AS unitario, COALESCE(i.desconto, 0)::float8 AS desconto, "
            "COALESCE(i.acrescimo, 0)::float8 AS acrescimo, COALESCE(i.ite_005, 0)::float8 AS total, i.data_cadastro, "
            "i.hora_cancelamento, i.gar_001, i.id_usuario_cancelamento, COALESCE(i.tamanho, '') AS tamanho, "
            "i.item_fracionado, COALESCE(i.ite_006, '') AS observacao, i.ite_013, COALESCE(i.id_promocao, 0) AS "
            "id_promocao, COALESCE(i.valor_sem_promocao, 0)::float8 AS valor_sem_promocao, i.origem_pedido, "
            "COALESCE(m.mat_004, '') AS mat_004, COALESCE(m.mat_003, '') AS mat_003, COALESCE(g.usu_003, '') AS garcom, "
            "COALESCE(c.usu_003, '') AS usuario_cancelamento, COALESCE(j.nome, '') AS justificativa "
            "FROM vendaitem i LEFT JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001 "
            "LEFT JOIN usuarios g ON g.usu_001 = i.gar_001 LEFT JOIN usuarios c ON c.usu_001 = i.id_usuario_cancelamento "
            "LEFT JOIN tipo_justificativa j ON j.id = i.id_justificativa "
            "WHERE i.ven_001 = :venda AND i.emp_001 = :emp ORDER BY i.ite_001"),
        {aVenda, DadosSessao().iEmp});
    // A sale without lines still gets its heading, followed by this message and no closing rule.
    if (q.IsEmpty()) {
        t << QStringLiteral("Não existem itens lançados !");
        return t.join(QLatin1Char('\n'));
    }
    // These three read the query's current row, so their results change with each q.Next().
    auto s = [&](const char* campo) { return q.FieldByName(QString::fromLatin1(campo)).AsString(); };
    auto n = [&](const char* campo) { return q.FieldByName(QString::fromLatin1(campo)).AsFloat(); };
    auto i = [&](const char* campo) { return q.FieldByName(QString::fromLatin1(campo)).AsInteger(); };
    const QString regua = QStringLiteral("    ") + kRegua;
    for (q.First(); !q.Eof(); q.Next()) {
        const int status = i("status");
        const QString origem = s("origem_pedido");
        t << QStringLiteral("  ITEM #") + s("item")
          << QStringLiteral("    ") + qtde(n("quantidade")) + QStringLiteral("x - ") + s("mat_003") << QString()
          << QStringLiteral("    Detalhes") << regua << QStringLiteral("    -> Id do Item........: #") + s("id")
          << QStringLiteral("    -> Status do Item....: ") +
                 (status == 4 ? QStringLiteral("ATIVO") : QStringLiteral("CANCELADO"))
          << QStringLiteral("    -> Data/Hora Pedido..: ") +
                 q.FieldByName(QStringLiteral("data_cadastro")).AsDateTime().toString(dataHora)
          << QStringLiteral("    -> Responsável.......: ") + s("gar_001") + QStringLiteral(" - ") + s("garcom")
          << QStringLiteral("    -> Observações.......: ") + s("observacao")
          << QStringLiteral("    -> Tamanho...........: ") + s("tamanho")
          << QStringLiteral("    -> Fracionamento.....: ") + s("item_fracionado")
          << QStringLiteral("    -> Id Produto........: #") + s("mat_001")
          << QStringLiteral("    -> Código do Produto.: #") + s("mat_004")
          << QStringLiteral("    -> Origem do Pedido..: ") +
                 (origem == QLatin1String("D")   ? QStringLiteral("COMPUTADOR")
                  : origem == QLatin1String("M") ? QStringLiteral("MOBILE")
                                                 : QString())
          << QStringLiteral("    -> Impressora........: ") + s("ite_013");
        // Status 2 adds who cancelled and when; an active line goes straight on to the promotion
        // or the totals.
        if (status == 2)
            t << QString() << QStringLiteral("    Detalhes do Cancelamento") << regua
              << QStringLiteral("    -> Responsável Canc..: ") + s("id_usuario_cancelamento") + QStringLiteral(" - ") +
                     s("usuario_cancelamento")
              << QStringLiteral("    -> Hora Canc.........: ") + s("hora_cancelamento");
        // The query turns a missing promotion into 0, so such lines skip this section.
        if (i("id_promocao") > 0)
            t << QString() << QStringLiteral("    Detalhes Promoção") << regua
              << QStringLiteral("    -> Id Promoção.......: #") + s("id_promocao")
              << QStringLiteral("    -> Valor sem Promoção: ") + FormataValor(n("valor_sem_promocao"));
        // The total is the stored ite_005 and is not worked out here from price, addition and
        // discount.
        t << QString() << QStringLiteral("    Totalizadores do Item") << regua
          << QStringLiteral("    -> Valor Unitário....: ") + FormataValor(n("unitario"))
          << QStringLiteral("    -> Valor Acréscimo...: ") + FormataValor(n("acrescimo"))
          << QStringLiteral("    -> Valor Desconto....: ") + FormataValor(n("desconto"))
          << QStringLiteral("    -> Valor Total.......: ") + FormataValor(n("total")) << QString() << QString();
    }
    t << QStringLiteral("  ") + kRegua;
    return t.join(QLatin1Char('\n'));
}

void TAcoesItensMesa::PreparaVale(double aQuantidade, const QString& aDescricao, Relatorio::TRelatorio& r) {
    CarregaRelatoriosMesas();
    r.Carregar(QStringLiteral("RepValeProduto.xml"));
    r.SetVariavel(QStringLiteral("sNomeEmpresa"), DadosSessao().sEmpFantasia);
    // A quantity of 1 gives "1,000 - " before the product's name.
    r.SetVariavel(QStringLiteral("sProduto"),
                  DecimalText::Grouped(aQuantidade, 3, QLatin1Char(','), QChar()) + QStringLiteral(" - ") + aDescricao);
    // Despite its name, sNumeroVenda receives the date and time of printing, not a sale number.
    r.SetVariavel(QStringLiteral("sNumeroVenda"), Clock::Now().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    r.Preparar();
}

int TAcoesItensMesa::doImprimeValeProduto(double aQuantidade, const QString& aDescricao,
                                          const std::function<void(Relatorio::TRelatorio&)>& aSaida) {
    // Tested before the split, so 0.5 ends here with a warning and aSaida is not called, while
    // exactly 1 goes on.
    if (aQuantidade < 1) {
        Dialog::Sistema::TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Somente itens com quantidade maior ou igual 1 !"));
        return 0;
    }
    // A quantity of 2.5 gives three vouchers: two of 1 and one of 0.5.
    const QList<double> vales = QuantidadesVales(aQuantidade, false);
    for (const double quantidade : vales) {
        // A fresh report for each voucher, so nothing is carried over from the one before. It is
        // destroyed at the end of the turn, so aSaida must not keep a reference to it.
        Relatorio::TRelatorio r;
        PreparaVale(quantidade, aDescricao, r);
        aSaida(r);
        // Keeps the window alive during a long run. Clicks are handled here too, so other code may
        // run between two vouchers.
        QCoreApplication::processEvents();
        Clock::Sleep(100);
    }
    // Counts the vouchers handed over. aSaida returns nothing, so a print that fails without an
    // exception is still counted.
    return int(vales.size());
}

}  // namespace zunfo::mesas
