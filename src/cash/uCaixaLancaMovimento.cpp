/*
 * Turns a manual cash withdrawal or supply into an entry of the register shift. doPreparaMovimento
 * supplies the texts, categories and payment methods to choose from, and doLancaMovimento takes
 * the choice back, with the category as an index into that list. A withdrawal that has both an
 * account code and a supplier also books a payable, already paid, in the same transaction as the
 * entry.
 */
#include "cash/uCaixaLancaMovimento.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/Sistema.Beans.h"
#include "core/uArredondamento.h"
#include "core/uDataSet.h"
#include "core/uDmConsultas.h"
#include "core/uFuncoesDB.h"
#include "core/uMovimentoCaixa.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"

#include <QDateTime>

namespace zunfo {

using Postagem::Abre;
using Postagem::Executa;
using Postagem::Valor;

TPreparoMovimento doPreparaMovimento(const QString& aTipo) {
    TPreparoMovimento p;
    p.Retirada = aTipo == QLatin1String("S");
    if (p.Retirada) {
        p.Cabecalho = QStringLiteral("MOVIMENTO DE CAIXA - RETIRADA");
        p.TipoTexto = QStringLiteral("SAÍDA");
        p.Categorias = {QStringLiteral("Retirada/Sangria"), QStringLiteral("Outro débito")};
    } else {
        p.Cabecalho = QStringLiteral("MOVIMENTO DE CAIXA - SUPRIMENTO");
        p.TipoTexto = QStringLiteral("ENTRADA");
        p.Categorias = {QStringLiteral("Suprimento"), QStringLiteral("Outro crédito")};
    }
    // sfi_codigo = 1 comes back as a boolean column and marks the cash methods, and the loop drops
    // the others for a withdrawal.
    TQuery q;
    Abre(q,
         QStringLiteral("SELECT for_001, for_002, sfi_codigo = 1 FROM formapgto WHERE emp_001 = :emp AND sit_001 = 4 "
                        "ORDER BY for_001"),
         {EmpresaLogada()});
    for (q.First(); !q.Eof(); q.Next()) {
        TFormaMovimento f{q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsBoolean()};
        if (!p.Retirada || f.Dinheiro) p.Formas << f;
    }
    return p;
}

// The index follows the order of Categorias in doPreparaMovimento: 1 gives "D" or "C", any other
// value "R" or "S". The shift statement sums by these letters together with the movement type, so
// "S" here means a supply, while as a type it means money going out.
QString ClassificacaoMovimento(bool aRetirada, int aCategoria) {
    if (aRetirada) return aCategoria == 1 ? QStringLiteral("D") : QStringLiteral("R");
    return aCategoria == 1 ? QStringLiteral("C") : QStringLiteral("S");
}

QString ObservacaoMovimento(const QString& aTexto) { return QString(aTexto).replace(QLatin1Char('\\'), QLatin1Char('-')); }

TResultadoMovimento doLancaMovimento(const TLancamentoMovimento& l) {
    // Compared in whole cents, so 0.004 counts as zero and is refused.
    if (MoneyCents(l.Valor) <= 0) {
        Dialog::Sistema::TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Valor inválido !"));
        throw EAbort();
    }
    TResultadoMovimento r;
    r.Titulo = l.Retirada ? QStringLiteral("RELATÓRIO DE RETIRADA DE CAIXA") : QStringLiteral("RELATÓRIO DE SUPRIMENTO DE CAIXA");
    r.Observacao = ObservacaoMovimento(l.Observacao);

    Sistema::Beans::TCaixaItem ci;
    ci.IdCaixa = l.IdCaixa;
    ci.IdFormaPagamento = l.FormaPagamento;
    ci.Valor = l.Valor;
    ci.TipoMovimentacao = l.Retirada ? QStringLiteral("S") : QStringLiteral("E");
    ci.Observacao = r.Observacao;
    ci.ClassificacaoMovimento = ClassificacaoMovimento(l.Retirada, l.Categoria);

    const bool geraPagar = l.Retirada && !l.CodigoConta.trimmed().isEmpty() && l.Fornecedor > 0;
    TTransacao t;
    if (geraPagar) {
        const int conta = TdmConsultas::doConsultaIdConta(l.CodigoConta.trimmed());
        // The entry goes first because the payable stores its item number.
        r.Item = doInsereCaixaItem(ci);
        // Situation 7 is paid, so valor_pago equals valor from the start, and especie 8 is
        // "Dinheiro" in EspeciesCPagar.
        r.IdCPagar =
            Valor(QStringLiteral("INSERT INTO cpagar (id_empresa, id_fornecedor, data, id_conta, nota, valor_nota, valor, "
                                 "valor_pago, descricao, data_vencimento, documento, especie, parcela_nota, id_usuario, "
                                 "id_situacao, data_pagamento, id_usuario_pagamento, id_caixa, itemcaixaitem) "
                                 "VALUES (:emp, :fornecedor, localtimestamp, :conta, 0, :valor, :valor2, :valor3, "
                                 ":descricao, current_date, '1/1', 8, 1, :usuario, 7, :pagamento, :usuario2, :caixa, "
                                 ":item) RETURNING id_cpagar"),
                  {EmpresaLogada(), l.Fornecedor, conta, l.Valor, l.Valor, l.Valor, r.Observacao.left(149), l.Usuario,
                   QDateTime::currentDateTime(), l.Usuario, l.IdCaixa, r.Item})
                .toInt();
        // The payable's id exists only after its insert, so the link back to the entry needs this
        // second step.
        Executa(QStringLiteral("UPDATE caixaitem SET id_cpagar = :cpagar WHERE id_empresa = :emp AND id_caixa = :caixa "
                               "AND item = :item"),
                {r.IdCPagar, EmpresaLogada(), l.IdCaixa, r.Item});
    } else {
        r.Item = doInsereCaixaItem(ci);
    }
    t.Commit();
    return r;
}

}  // namespace zunfo
