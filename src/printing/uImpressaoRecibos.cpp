// The short prints: card-payment and advance-payment receipts, the printer test page, the
// waiters' notices and the product vouchers of counter and PDV sales.
#include "core/Exceptions.h"
#include "core/Helper.System.h"
#include "core/uDm.h"
#include "core/uFuncoesDB.h"
#include "core/uSessao.h"
#include "core/uValesProduto.h"
#include "printing/uImpressao.h"
#include "printing/uImpressaoInterno.h"
#include "printing/uZOReEscPosTexto.h"

#include <QDateTime>

namespace zunfo {

using impressao::comTag;
using impressao::inteiro;

namespace {

// Shared by the stored dates and agora(), which wraps the clock in a QVariant. A null or
// unreadable date gives an invalid QDateTime, and Qt turns that into an empty string, so the label
// prints with nothing after it instead of failing. Without an AM/PM mark, hh counts 24 hours:
// three in the afternoon prints as 15.
QString dataHora(const QVariant& v) { return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")); }
QString agora() { return dataHora(QDateTime::currentDateTime()); }
QString versao() { return Helper::System::THelperSystem::doGetBuildInfo(QString()); }
// The data module may not exist when a print is built, so it is tested before dm() is touched.
// Without it the blocks get a default TEmpresa and still run, with its default values as company
// lines.
TEmpresa empresaDados() { return IsDmCriado() ? dm().FDadosEmpresa : TEmpresa(); }

// Turns the stored indice_tef into its printed word. A null column reads as 0 and, like any number
// outside 1 to 5, gives an empty string, so the operation line then shows just the card brand.
QString formaTef(int indice) {
    switch (indice) {
    case 1: return QStringLiteral("DÉBITO");
    case 2: return QStringLiteral("CRÉDITO");
    case 3: return QStringLiteral("PIX");
    case 4: return QStringLiteral("VOUCHER");
    case 5: return QStringLiteral("DINHEIRO");
    default: return QString();
    }
}

}  // namespace

// ---- card-payment receipt ----

iImpressaoPtr TImpressaoEscPos::DoConsultaTransacaoTef(int aId) {
    comTag("DoConsultaTransacaoTef", [&] {
        // The id alone is not enough: the row must also belong to the company of the session. A
        // transaction of another company is therefore reported as not found.
        const QList<QSqlRecord> r = DoConsultaLinhas(QStringLiteral("SELECT * FROM fila_tef WHERE id = ? AND id_empresa = ?"),
                                                     {aId, DadosSessao().iEmp});
        if (r.isEmpty()) throw Exception(QStringLiteral("Transação TEF \"%1\" não encontrada !").arg(aId));
        // DoDetalhesTef reads this record and does no query of its own, so this method has to run
        // before it.
        FQrTransacaoTef = r.first();
    });
    return eu();
}

// Appends the receipt lines to FBuffer from the transaction held in FQrTransacaoTef. It neither
// clears the buffer nor queues the job; DoImprimeComprovanteTef does both around it.
iImpressaoPtr TImpressaoEscPos::DoDetalhesTef() {
    comTag("DoDetalhesTef", [&] {
        const QSqlRecord& t = FQrTransacaoTef;
        // The exact text VENDA makes a payment receipt. Every other value, a null included, prints
        // as a refund, both in the title and in the highlighted amount, so a new transaction type
        // would need its own case here.
        const bool pagamento = t.value(QStringLiteral("tipo_transacao")).toString() == QLatin1String("VENDA");
        const QString valor = FormataValor(t.value(QStringLiteral("valor")).toDouble());
        FBuffer << (pagamento ? QStringLiteral("</ce><e>COMPROVANTE PAGAMENTO</e>") : QStringLiteral("</ce><e>COMPROVANTE ESTORNO</e>"));
        DoLinhaSimples();
        FBuffer << QStringLiteral("</ae>Operação    : ") + formaTef(t.value(QStringLiteral("indice_tef")).toInt()) +
                       QLatin1Char(' ') + Texto(t, "bandeira");
        FBuffer << QStringLiteral("</ae>Emissão     : ") + dataHora(t.value(QStringLiteral("data_update")));
        FBuffer << QStringLiteral("</ae>NSU         : ") + Texto(t, "nsu");
        FBuffer << QStringLiteral("</ae>Cód.Aut.    : ") + Texto(t, "codigo_autorizacao");
        FBuffer << QStringLiteral("</ae>Transação Id: ") + Texto(t, "transacao_id");
        FBuffer << (pagamento ? QStringLiteral("</ae><in><e><a> PAGAMENTO ") : QStringLiteral("</ae><in><e><a> ESTORNO ")) + valor +
                       QStringLiteral(" </a></e></in>");
        DoLinhaSimples();
        FBuffer << QStringLiteral("</ae><c>Venda       : #") + t.value(QStringLiteral("venda")).toString();
        FBuffer << QStringLiteral("</ae><c>Operador(a) : ") + Texto(t, "usuario_computador");
        FBuffer << QStringLiteral("</ae><c>Terminal    : ") + Texto(t, "terminal");
        FBuffer << QStringLiteral("</ae><c>Estação     : ") + Texto(t, "computador");
        const TEmpresa e = empresaDados();
        DoPulaLinhasFinal(1);
        FBuffer << QStringLiteral("</ce><c>") + EscPosTexto::Seguro(e.NomeFantasia);
        FBuffer << QStringLiteral("</ce><c>") + EscPosTexto::Seguro(e.CNPJ);
        DoPulaLinhasFinal(1);
        FBuffer << QStringLiteral("</ce><c>Via do Cliente");
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoImprimeComprovanteTef(int aIdTransacao, int aImpressora) {
    comTag("DoImprimeComprovanteTef", [&] {
        // The printer is looked up first, so if that lookup throws, neither the buffer nor the
        // loaded transaction has been touched.
        DoConsultaImpressora(aImpressora);
        DoResetaBuffer();
        DoConsultaTransacaoTef(aIdTransacao);
        DoDetalhesTef();
        // The last argument is 0 where the sale documents pass their sale number, so this job is
        // queued without a link to a sale, although the receipt prints one.
        DoGravaFilaImpressao(QStringLiteral("PENDENTE"), QString(), QStringLiteral("COMPROVANTE TEF"), 0);
    });
    return eu();
}

// ---- advance-payment receipt ----

iImpressaoPtr TImpressaoEscPos::DoConsultaPagamentoAnteciadoUnico(int aIdAntecipado, int aVenda) {
    comTag("DoConsultaPagamentoAnteciadoUnico", [&] {
        // The payment's cash entry is fetched by a lateral subquery limited to one row, so the
        // join cannot repeat the payment. When the payment has no id_caixa, any cash session may
        // match and the highest number wins. A payment without a company is treated as one of the
        // session's. The placeholders are positional: the two company values belong to the joins
        // and must stay ahead of the payment id and the sale.
        const QList<QSqlRecord> r = DoConsultaLinhas(
            QStringLiteral("SELECT a.id_venda_pag_antecipado, a.id_venda, a.valor, f.for_002 AS forma, "
                           "ci.observacao, ci.data "
                           "FROM venda_pag_antecipado a "
                           "LEFT JOIN formapgto f ON f.for_001 = a.id_formapgto AND f.emp_001 = COALESCE(a.id_empresa, ?) "
                           "LEFT JOIN LATERAL (SELECT c.observacao, c.data FROM caixaitem c "
                           "  WHERE c.item = a.item_caixaitem AND c.id_venda = a.id_venda "
                           "  AND (a.id_caixa IS NULL OR c.id_caixa = a.id_caixa) "
                           "  AND c.id_empresa = COALESCE(a.id_empresa, ?) ORDER BY c.id_caixa DESC LIMIT 1) ci ON true "
                           "WHERE a.id_venda_pag_antecipado = ? AND a.id_venda = ?"),
            {DadosSessao().iEmp, DadosSessao().iEmp, aIdAntecipado, aVenda});
        // Both keys must agree. A payment id that exists but belongs to a different sale ends here
        // too, before anything is written to the buffer.
        if (r.isEmpty())
            throw Exception(QStringLiteral("Pagamento antecipado \"%1\" da venda \"%2\" não encontrado !").arg(aIdAntecipado).arg(aVenda));
        FQrPagamentoAntecipadoUnico = r.first();
    });
    return eu();
}

// Reads the record left by DoConsultaPagamentoAnteciadoUnico. Note and date come from the
// left-joined cash entry, so when there is none the note has no stored value, the date prints
// empty, and the amount is still printed.
iImpressaoPtr TImpressaoEscPos::DoDetalhesPagamentoAntecipado() {
    comTag("DoDetalhesPagamentoAntecipado", [&] {
        const QSqlRecord& p = FQrPagamentoAntecipadoUnico;
        FBuffer << QStringLiteral("</ae>Venda      : #") + p.value(QStringLiteral("id_venda")).toString();
        FBuffer << QStringLiteral("</ae>Observação : ") + Texto(p, "observacao");
        FBuffer << QStringLiteral("</ae>Data/Hora  : ") + dataHora(p.value(QStringLiteral("data")));
        DoLinhaSimples();
        FBuffer << QStringLiteral("</ae>Forma de Pagamento : ") + Texto(p, "forma");
        FBuffer << QStringLiteral("</ae><in><e><a> VALOR PAGO ") + FormataValor(p.value(QStringLiteral("valor")).toDouble()) +
                       QStringLiteral(" </a></e></in>");
        DoLinhaSimples();
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoImprimePagamentoAnteciado(int aIdAntecipado, int aVenda, int aImpressora) {
    comTag("DoImprimePagamentoAnteciado", [&] {
        DoConsultaImpressora(aImpressora);
        DoResetaBuffer();
        // The sale has to be loaded before the blocks: DoCanalVenda and DoRodapeVenda take
        // channel, operator and date from FQrVenda. Both queries run before the first line is
        // written, so a missing sale or payment stops the print with no job queued.
        DoConsultaVenda(aVenda);
        DoConsultaPagamentoAnteciadoUnico(aIdAntecipado, aVenda);
        DoCabecalhoVenda(QStringLiteral("PAGAMENTO PARCIAL"));
        DoCanalVenda();
        DoDetalhesPagamentoAntecipado();
        DoRodapeVenda();
        DoGravaFilaImpressao(QStringLiteral("PENDENTE"), QString(), QStringLiteral("PAGAMENTO PARCIAL"), aVenda);
    });
    return eu();
}

// ---- test page ----

iImpressaoPtr TImpressaoEscPos::DoImprimeTeste(int aImpressora) {
    // Builds a page that needs no sale: sample texts in the fonts and styles the other prints use,
    // accented words, a barcode and the program version. The name and port come from the printer's
    // own record, which shows which registration produced the paper.
    comTag("DoImprimeTeste", [&] {
        DoConsultaImpressora(aImpressora);
        DoResetaBuffer();
        // The beep tag goes in first, and just for printers registered with emite_beep equal to 1.
        if (inteiro(FQrImpressora, "emite_beep") == 1) FBuffer << QStringLiteral("</beep>");
        FBuffer << QStringLiteral("</ce><in><e><a> TEXTO EM DESTAQUE </a></e></in>");
        DoLinhaSimples();
        FBuffer << QStringLiteral("</ae>Pedido       : <e><n><c>#0000</e></n></c>");
        FBuffer << QStringLiteral("</ae>Departamento : <e><n><c>") + Texto(FQrImpressora, "nome") + QStringLiteral("</e></n></c>");
        FBuffer << QStringLiteral("</ae>Atendente    : <e><n><c>XXXXX</e></n></c>");
        FBuffer << QStringLiteral("</ae>Data/Hora    : <e><n><c>") + agora() + QStringLiteral("</e></n></c>");
        FBuffer << QStringLiteral("</ae>Impressora");
        FBuffer << QStringLiteral("</ae><e>") + Texto(FQrImpressora, "porta") + QStringLiteral("</e>");
        DoLinhaSimples();
        FBuffer << QStringLiteral("</ae><n><e>1x SEM FONTE CONDENSADA</e></n>");
        FBuffer << QStringLiteral("</ae><n><c><e>1x COM FONTE CONDENSADA</e></c></n>");
        FBuffer << QStringLiteral("</ae><n><c><e>0,456 TEXTO COM ACENTUAÇÃO</e></c></n>");
        FBuffer << QStringLiteral("</ae><e><a>1x ALTURA DUPLA ACENTUAÇÃO</a></e>");
        DoLinhaSimples();
        // The fixed number 123456 is padded to 000000123456. Its weighted sum is 45, so the check
        // digit is 5 and the code carries 0000001234565.
        FBuffer << QStringLiteral("</ce><ean13>") + DoGeraBarCode(123456) + QStringLiteral("</ean13>");
        DoLinhaSimples();
        FBuffer << QStringLiteral("</ae><c>Versão: ") + versao() + QStringLiteral("</c>");
        DoGravaFilaImpressao(QStringLiteral("PENDENTE"), QString(), QStringLiteral("IMPRESSÃO TESTE"), 0);
    });
    return eu();
}

// ---- waiters' notices ----

iImpressaoPtr TImpressaoEscPos::DoConsultaTextoLivre() {
    // Loads the notices still marked N, newest id first, and puts the cursor back on the first.
    // DoImprimeTextoLivre prints the one under the cursor, so this query has to come before it.
    comTag("DoConsultaTextoLivre", [&] {
        FQrTextoLivre = DoConsultaLinhas(QStringLiteral("SELECT * FROM impressao_livre WHERE status = 'N' ORDER BY id DESC"));
        FTextoLivreAtual = 0;
    });
    return eu();
}

// Takes the notice out of the next DoConsultaTextoLivre, which selects status N. Printing does not
// call this method, so a notice stays pending until the caller marks it.
iImpressaoPtr TImpressaoEscPos::DoMudaTextoLivreParaImpresso(int aId) {
    comTag("DoMudaTextoLivreParaImpresso", [&] {
        DoExecutaSQL(QStringLiteral("UPDATE impressao_livre SET status = 'S' WHERE id = ?"), {aId});
    });
    return eu();
}

// Prints the notice at FTextoLivreAtual and leaves the cursor where it is; moving through the list
// is up to the caller.
iImpressaoPtr TImpressaoEscPos::DoImprimeTextoLivre() {
    // An empty list has size 0, so cursor 0 is refused as well. This check stands outside the try
    // block, so its exception reaches the caller without an entry from the log call below.
    if (FTextoLivreAtual < 0 || FTextoLivreAtual >= FQrTextoLivre.size())
        throw Exception(QStringLiteral("[DoImprimeTextoLivre] Nenhum aviso carregado para a impressão."));
    const QSqlRecord t = FQrTextoLivre.at(FTextoLivreAtual);
    // Read before the try block because the error handler needs the printer number for its log
    // key.
    const int impressora = t.value(QStringLiteral("impressora")).toInt();
    try {
        DoConsultaImpressora(impressora);
        DoResetaBuffer();
        FBuffer << QStringLiteral("</ae><in><e><a> AVISO SALÃO </a></e></in>");
        DoLinhaSimples();
        FBuffer << QStringLiteral("</ae>Emissão      : <e><n><c>") + dataHora(t.value(QStringLiteral("data_hora"))) +
                       QStringLiteral("</c></n></e>");
        FBuffer << QStringLiteral("</ae>Departamento : <e><n><c>") + Texto(FQrImpressora, "nome") + QStringLiteral("</c></n></e>");
        FBuffer << QStringLiteral("</ae>Atendente    : <e><n><c>") + Texto(t, "garcom") + QStringLiteral("</c></n></e>");
        DoLinhaDupla();
        DoPulaLinhasFinal(1);
        FBuffer << QStringLiteral("</ae><n><e>") + EscPosTexto::SeguroMultilinha(t.value(QStringLiteral("texto")).toString()) +
                       QStringLiteral("</e></n>");
        DoRodapeDepartamento();
        DoGravaFilaImpressao(QStringLiteral("PENDENTE"), QString(), QStringLiteral("TEXTO LIVRE | ") + Texto(t, "garcom"), 0);
    } catch (const EAbort&) {
        // The handler for EAbort stands ahead of the general one so that an abort passes to the
        // caller without being logged as a print error.
        throw;
    } catch (const Exception& e) {
        DoGravaLogErro(QStringLiteral("TEXTO_LIVRE_IMP_") + QString::number(impressora), e.message());
        // Rethrown after logging, so the caller learns that the notice was not queued and can
        // leave its status at N.
        throw;
    }
    return eu();
}

// ---- product vouchers ----

iImpressaoPtr TImpressaoEscPos::DoConsultaItensFichaConsumo(int aVenda) {
    comTag("DoConsultaItensFichaConsumo", [&] {
        // Picks the sale's lines in status 4 whose product has imprime_vale_produto set to 1. The
        // inner join also drops a line whose product is not found in the same company. With no
        // matching line the list is empty and DoImprimeFichaConsumo queues nothing.
        FQrItensFichaConsumo = DoConsultaLinhas(
            QStringLiteral("SELECT vi.ite_001, vi.ite_002, m.mat_003, m.mat_004, vi.ite_006 FROM vendaitem vi "
                           "JOIN materiais m ON m.mat_001 = vi.mat_001 AND m.emp_001 = vi.emp_001 "
                           "WHERE vi.ven_001 = ? AND vi.emp_001 = ? AND vi.sit_001 = 4 AND m.imprime_vale_produto = 1 "
                           "ORDER BY vi.ite_001"),
            {aVenda, DadosSessao().iEmp});
    });
    return eu();
}

// Writes the text of one voucher into the buffer. The sale must already be in FQrVenda, which
// supplies the channel, the call number and the sale number; the caller clears the buffer before
// and queues the job after.
iImpressaoPtr TImpressaoEscPos::DoFichaConsumo(double aQuantidade, const QString& aProduto, const QString& aObservacao) {
    comTag("DoFichaConsumo", [&] {
        FBuffer << QStringLiteral("</ce><in><e><a> FICHA </a></e></in>");
        DoPulaLinhasFinal(1);
        FBuffer << QStringLiteral("</ce><e>") + EscPosTexto::Seguro(empresaDados().NomeFantasia) + QStringLiteral("</e>");
        DoPulaLinhasFinal(2);
        FBuffer << QStringLiteral("</ae><e><a>") + TextoQuantidadeVale(aQuantidade) + QStringLiteral("x - ") +
                       EscPosTexto::Seguro(aProduto) + QStringLiteral("</a></e>");
        DoPulaLinhasFinal(1);
        const QString obs = EscPosTexto::Seguro(aObservacao);
        // The trimmed copy is used just for the test: a note made of spaces prints no starred
        // line, while a real note keeps its own spacing.
        if (!obs.trimmed().isEmpty()) {
            FBuffer << QStringLiteral("</ae><e><c>*** ") + obs + QStringLiteral("</c></e>");
            DoPulaLinhasFinal(1);
        }
        DoPulaLinhasFinal(1);
        DoLinhaSimples();
        // The call number from ven_029 is printed for channel B alone; vouchers of other channels
        // go straight to the sale number and time.
        if (FQrVenda.value(QStringLiteral("ven_024")).toString() == QLatin1String("B")) {
            FBuffer << QStringLiteral("</ce><e>Senha: ") + FQrVenda.value(QStringLiteral("ven_029")).toString() +
                           QStringLiteral("</e>");
            DoLinhaSimples();
        }
        FBuffer << QStringLiteral("</ce>#") + FQrVenda.value(QStringLiteral("ven_001")).toString() + QStringLiteral(" - ") +
                       agora();
        FBuffer << QStringLiteral("</ce>ZUNFO<e><a>");
        FBuffer << QStringLiteral("</ce>Versão     : ") + versao();
        DoPulaLinhasFinal(2);
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoImprimeFichaConsumo(int aVenda, int aImpressora) {
    try {
        DoConsultaImpressora(aImpressora);
        DoConsultaVenda(aVenda);
        DoConsultaItensFichaConsumo(aVenda);
        const QString canal = FQrVenda.value(QStringLiteral("ven_024")).toString();
        // Each channel has its own grouping option, P for the PDV and B for the counter. For any
        // other channel the result is false, whatever the options say.
        const bool agrupa = (canal == QLatin1String("P") && LeConfiguracao(TConfigImpressao::ciAgrupaValeProdutoPDV)) ||
                            (canal == QLatin1String("B") && LeConfiguracao(TConfigImpressao::ciAgrupaValeProdutoBalcao));
        const QString descricao = QStringLiteral("FICHA CONSUMO - ") + QString::number(aVenda);
        // The loop walks a copy of the list, so calls made inside it cannot disturb the iteration
        // by changing the member.
        const QList<QSqlRecord> itens = FQrItensFichaConsumo;
        for (const QSqlRecord& r : itens) {
            const double qtde = r.value(QStringLiteral("ite_002")).toDouble();
            const QString produto = r.value(QStringLiteral("mat_003")).toString();
            const QString obs = r.value(QStringLiteral("ite_006")).toString();
            // QuantidadesVales decides how a line's quantity is spread over vouchers. Each number
            // it returns becomes a separate print job: three numbers give three resets, three
            // texts and three queue entries. The buffer must be cleared each time, or a voucher
            // would repeat the ones before it.
            for (const double quantidade : QuantidadesVales(qtde, agrupa)) {
                DoResetaBuffer();
                DoFichaConsumo(quantidade, produto, obs);
                DoGravaFilaImpressao(QStringLiteral("PENDENTE"), QString(), descricao, aVenda);
            }
        }
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        // Vouchers queued before the failure are not withdrawn here, so after an error some of the
        // sale's vouchers may already be in the queue.
        DoGravaLogErro(QStringLiteral("FICHA_IMP_") + QString::number(aImpressora), e.message());
        throw;
    }
    return eu();
}

}  // namespace zunfo
