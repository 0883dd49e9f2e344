/*
 * Turns a closed sale into a CF-e request, has it authorised, and copies the answer back onto the
 * sale's rows; cancelling and querying start from what that step stored. Autorizar1 reads header,
 * items, payments and instalments, fills an AutorizarCFe, transmits it and then runs the two
 * Atualizar methods in one transaction. The public methods first put the sale and company in
 * iVen_001 and iEmp_001, which abreVenda and the Atualizar methods read instead of taking
 * parameters. On the venda row, ven_038 holds the coupon's key, ven_034 the cancellation's key and
 * ven_033 the session last recorded. Refusals come back as false with mensagem filled, while
 * broken preconditions and failed writes raise.
 */
#include "fiscal/sat/uGeradorSAT.h"

#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uConfigIni.h"
#include "core/uCurrency.h"
#include "core/uDataSet.h"
#include "core/uFuncoes.h"
#include "core/uFuncoesDB.h"
#include "core/uMainDatabase.h"
#include "core/uPostagemSQL.h"
#include "fiscal/cfe/pcnCFe.h"
#include "fiscal/sat/uDmSAT.h"

#include <QStringList>

namespace zunfo {
namespace {

// Values are bound by position, so the list must follow the order of the placeholders in the SQL;
// their names play no part.
void abre(TQuery& q, const QString& sql, const QVariantList& valores) {
    q.SetSQL(sql);
    q.SetParamsByPosition(valores);
    q.Open();
}

// The result is a count of rows touched: AtualizarSituacaoCFe takes 0 to mean that the sale does
// not exist.
int executa(const QString& sql, const QVariantList& valores) { return ExecutaSQLParametros(sql, valores, MainDatabase()); }

Currency valor(TQuery& q, const char* campo) { return Currency::FromVariant(q.FieldByName(QString::fromLatin1(campo)).Value()); }
// Because of the trim, a column holding only blanks passes for empty in the isEmpty tests made on
// keys further down.
QString texto(TQuery& q, const char* campo) { return q.FieldByName(QString::fromLatin1(campo)).AsString().trimmed(); }
double real(TQuery& q, const char* campo) { return q.FieldByName(QString::fromLatin1(campo)).AsFloat(); }
bool nulo(TQuery& q, const char* campo) { return q.FieldByName(QString::fromLatin1(campo)).IsNull(); }
// A code kept as a whole number, written with two digits ("1" → "01"); empty when null.
QString doisDigitos(TQuery& q, const char* campo) {
    if (nulo(q, campo)) return QString();
    // Two is a minimum width: 5 becomes "05", while 101 stays "101".
    return QStringLiteral("%1").arg(q.FieldByName(QString::fromLatin1(campo)).AsInteger(), 2, 10, QLatin1Char('0'));
}

// Two decimals by the program's rounding.
Currency r2(Currency c) { return Currency::FromRaw(DivideABNT(c.Raw(), 100) * 100); }
// Percentages are worked out in double and pass through here before being summed, so totals add
// amounts already rounded to cents.
Currency r2(double d) { return Currency::FromDouble(RoundABNT(d, 2)); }
// "1,23": the receipt's amounts as the station's people read them.
QString reais(Currency c) { return QString::number(r2(c).ToDouble(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

// The inner join on encerravenda means a sale that was never closed returns no row. A sale with
// several closings returns one row for each, and as the query is never advanced, the header comes
// from the lowest enc_001. The customer is a left join, so a sale without one still goes through
// with those fields null.
const QString kCabecalho = QStringLiteral(
    "SELECT 'P' AS ambiente, 1 AS numcaixa, e.ven_cpfconsum AS cpfcnpjcliente, c.cli_002 AS cliente, "
    "emp.emp_004 AS cpfcnpjloja, emp.emp_005 AS inscest, emp.emp_006 AS inscmun, COALESCE(emp.crt_codigo, 0) AS regime, "
    "c.cep_004 AS logradouro, c.cli_008 AS numero, c.cli_009 AS complemento, c.cep_003 AS bairro, "
    "c.cidade_desc AS municipio, c.uf AS estado, e.enc_007 AS descto, e.enc_006 AS acresc, e.enc_001, "
    "v.ven_009 AS total_venda FROM venda v INNER JOIN encerravenda e ON e.ven_001 = v.ven_001 AND e.emp_001 = v.emp_001 "
    "INNER JOIN empresas emp ON emp.emp_001 = v.emp_001 LEFT JOIN clientes c ON c.cli_001 = v.cli_001 AND "
    "c.emp_001 = v.emp_001 WHERE v.ven_001 = :venda AND v.emp_001 = :emp ORDER BY e.enc_001");

// The tax-table rates of the product's NCM (first row), else the company's defaults, else 0.
const QString kItens = QStringLiteral(
    "SELECT i.mat_001 AS codigo, m.mat_004 AS codigo_customizado, i.ite_001 AS nitem, m.mat_003 AS descricao, m.ncm, "
    "m.cfop_consumidor AS cfop, u.uni_003 AS unidade, i.ite_002 AS quant, "
    "ROUND(i.ite_005 / NULLIF(i.ite_002, 0), 3) AS unitario, i.ite_005 AS total, m.orm_codigo AS icms_origem, "
    "m.cst_consumidor AS icms_cst, m.cso_codigo AS icms_csosn, m.icms AS icms_perc, m.pis_codigo_saida AS pis_cst, "
    "m.pis AS pis_perc, m.cof_codigo_saida AS cofins_cst, m.cofins AS cofins_perc, 0 AS modalidade, "
    "m.redbasecalcicms AS redbc, m.redbasecalcst AS redbcst, "
    "COALESCE(t.aliqmunicipal, emp.aliqmunicipalpadrao, 0) AS aliqmunicipal, "
    "COALESCE(t.aliqestadual, emp.aliqestadualpadrao, 0) AS aliqestadual, "
    "COALESCE(t.aliqfednacional, emp.aliqfednacionalpadrao, 0) AS aliqfederal "
    "FROM vendaitem i INNER JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001 "
    "LEFT JOIN unidades u ON u.uni_001 = m.uni_001 AND u.emp_001 = m.emp_001 "
    "INNER JOIN empresas emp ON emp.emp_001 = i.emp_001 "
    "LEFT JOIN LATERAL (SELECT b.aliqmunicipal, b.aliqestadual, b.aliqfednacional FROM ibpt b WHERE b.ncm = m.ncm "
    "LIMIT 1) t ON true "
    "WHERE i.ven_001 = :venda AND i.emp_001 = :emp AND i.sit_001 NOT IN (0, 1, 2, 3) ORDER BY i.ite_001");

// The amount is ite_003 plus troco_dinheiro, with null taken as zero: 50.00 and 12.30 give 62.30.
// A payment whose form has no formapgto row for the company drops out through the inner join.
// AtualizarDadosVendaCFe pairs these rows with the coupon's payments by position, so what is sent
// must keep this order.
const QString kPagamentos = QStringLiteral(
    "SELECT f.sfi_codigo AS formapagto, i.ite_003 + COALESCE(i.troco_dinheiro, 0.00) AS valor, 999 AS admcartao, "
    "i.ite_001 AS npagto, i.enc_001 FROM encerravendaitem i INNER JOIN encerravenda e ON e.enc_001 = i.enc_001 AND "
    "e.emp_001 = i.emp_001 INNER JOIN formapgto f ON f.for_001 = i.id_formapgto AND f.emp_001 = i.emp_001 "
    "WHERE e.ven_001 = :venda AND e.emp_001 = :emp ORDER BY e.enc_001, i.ite_001");

// Used for the instalment list in the coupon's additional text, nowhere else; a sale with no
// creceber rows simply has no list.
const QString kParcelas = QStringLiteral(
    "SELECT documento, data_vencimento, valor FROM creceber WHERE id_venda = :venda AND id_empresa = :emp "
    "ORDER BY data_vencimento, id_creceber");

}  // namespace

GerarCFe::GerarCFe() = default;
GerarCFe::~GerarCFe() = default;

// Three outcomes matter to the caller. True means authorised and recorded; false means not
// authorised, with the sale's rows untouched and mensagem filled. An exception comes either before
// sending (coupon already present, sale not found) or after the authorisation, when the rows could
// not be written. In that last case a coupon exists although the call failed.
bool GerarCFe::Autorizar1(int Ven_001, int Emp_001) {
    iVen_001 = Ven_001;
    iEmp_001 = Emp_001;
    mensagem.clear();
    // Cleared before the checks, so a call that stops early does not leave the previous sale's
    // request behind.
    m_pedido = TNotaFiscal::Json();
    {
        TQuery ja;
        // A null or blank ven_038 counts as no coupon. Cancelling leaves ven_038 in place, so a
        // sale whose coupon was cancelled is refused here too.
        abre(ja, QStringLiteral("SELECT ven_038 FROM venda WHERE ven_001 = :venda AND emp_001 = :emp AND "
                                "COALESCE(TRIM(ven_038), '') <> ''"),
             {Ven_001, Emp_001});
        if (!ja.IsEmpty())
            throw Exception(QStringLiteral("A Venda %1 já possui Cupom Fiscal SAT: um segundo cupom não será emitido.").arg(Ven_001));
    }
    AutorizarCFe cfe;
    cfe.OnImprimirExtrato = OnImprimirExtrato;
    TQuery cab, itens, pagtos, parcelas;
    abre(cab, kCabecalho, {Ven_001, Emp_001});
    if (cab.IsEmpty()) throw Exception(QStringLiteral("Venda %1 não encontrada ou sem encerramento !").arg(Ven_001));
    // Items with sit_001 from 0 to 3 are left out, and so are those where it is null, since NOT IN
    // does not hold for null. Item prices are derived in the query as line total over quantity;
    // NULLIF turns a zero quantity into a null price instead of a division error.
    abre(itens, kItens, {Ven_001, Emp_001});
    abre(pagtos, kPagamentos, {Ven_001, Emp_001});
    abre(parcelas, kParcelas, {Ven_001, Emp_001});

    const int regime = cab.FieldByName(QStringLiteral("regime")).AsInteger();
    cfe.addDestinatario(texto(cab, "cpfcnpjcliente"), texto(cab, "cliente"));
    cfe.addEmitente(texto(cab, "cpfcnpjloja"), texto(cab, "inscest"), regime, texto(cab, "inscmun"));
    cfe.addLocalEntrega(texto(cab, "logradouro"), texto(cab, "numero"), texto(cab, "estado"), texto(cab, "municipio"),
                        texto(cab, "bairro"), texto(cab, "complemento"));

    const bool codigoCustomizado =
        TConfigIni::LeBoolean(QStringLiteral("SAT"), QStringLiteral("PREENCHER_XML_CODIGO_CUSTOMIZADO"), false);
    // These add up the rounded figures of the items, so the totals printed at the foot agree with
    // the sum of the lines.
    Currency totEstadual, totMunicipal, totFederal, totLei;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        TProdutoCFeJson p;
        // The unit keeps three decimals; what quantity x unit misses of the line's total goes on
        // the item as its own surcharge or discount, so the item is worth its line.
        const Currency unitario = valor(itens, "unitario");
        const Currency quant = valor(itens, "quant");
        const Currency bruto = r2(quant * unitario);
        const Currency total = r2(valor(itens, "total"));
        const Currency diferenca = total - bruto;
        p.descto = diferenca < Currency() ? -diferenca : Currency();
        p.outros = diferenca > Currency() ? diferenca : Currency();
        // By construction this equals the line's rounded total. It is the base of the tax
        // estimates, ICMS, PIS and COFINS below, so a change to descto or outros moves them all.
        const Currency item = bruto - p.descto + p.outros;
        const double base = item.ToDouble();
        const Currency estadual = r2(real(itens, "aliqestadual") / 100.0 * base);
        const Currency municipal = r2(real(itens, "aliqmunicipal") / 100.0 * base);
        const Currency federal = r2(real(itens, "aliqfederal") / 100.0 * base);
        totEstadual += estadual;
        totMunicipal += municipal;
        totFederal += federal;
        p.vTrib12741 = r2(estadual + municipal + federal);
        totLei += p.vTrib12741;

        // Regime 3 takes the two-digit CST; any other value, including the 0 that stands for a
        // null crt_codigo, takes the CSOSN as stored, without padding.
        const QString codigoIcms = regime == 3 ? doisDigitos(itens, "icms_cst") : texto(itens, "icms_csosn");
        p.ICMS_CSTCSOSN = codigoIcms;
        p.ICMS_Perc = r2(valor(itens, "icms_perc"));
        // Only these four codes get an ICMS amount calculated here. For the others the rate is
        // still filled in, but ICMS_Valor is left as TProdutoCFeJson starts it.
        if (codigoIcms == QLatin1String("00") || codigoIcms == QLatin1String("20") || codigoIcms == QLatin1String("90") ||
            codigoIcms == QLatin1String("101")) {
            double baseIcms = base;
            // redbc is the percentage taken off the base: 100.00 with 30 leaves 70.00, which at
            // 18% gives 12.60. Codes 00 and 101 tax the full base.
            if (codigoIcms == QLatin1String("20") || codigoIcms == QLatin1String("90"))
                baseIcms = base * (1.0 - real(itens, "redbc") / 100.0);
            double v = p.ICMS_Perc.ToDouble() / 100.0 * baseIcms;
            // A tax above zero is never allowed to round away: 0.02 at 18% is 0.0036, which would
            // become 0.00 and is raised to 0.01. A zero rate stays at zero.
            if (v > 0 && v < 0.01) v = 0.01;
            p.ICMS_Valor = r2(v);
        }
        p.PIS_CST = doisDigitos(itens, "pis_cst");
        // PIS and COFINS rates are passed as fractions, unlike ICMS_Perc, which stays a
        // percentage. A pis_perc of 1.65 becomes 0.0165 and on 200.00 gives 3.30, which is why the
        // amount below is not divided by 100 again.
        p.PIS_Perc = Currency::FromDouble(real(itens, "pis_perc") / 100.0);
        p.PIS_vBC = item;
        p.PIS_Valor = r2(base * p.PIS_Perc.ToDouble());
        p.COFINS_CST = doisDigitos(itens, "cofins_cst");
        p.COFINS_Perc = Currency::FromDouble(real(itens, "cofins_perc") / 100.0);
        p.COFINS_vBC = item;
        p.COFINS_Valor = r2(base * p.COFINS_Perc.ToDouble());

        // The setting changes just the code printed for the product. The write-back finds items by
        // ite_001, so it works the same with either code.
        p.codigo = codigoCustomizado ? texto(itens, "codigo_customizado") : texto(itens, "codigo");
        p.descricao = texto(itens, "descricao");
        p.ncm = texto(itens, "ncm");
        p.cfop = texto(itens, "cfop");
        p.unidade = texto(itens, "unidade");
        p.quantidade = quant;
        p.unitario = unitario;
        p.arredTrunc = QStringLiteral("A");
        p.ICMS_Origem = texto(itens, "icms_origem");
        cfe.addProduto(p);
    }

    Currency desconto = valor(cab, "descto");
    Currency acrescimo = valor(cab, "acresc");
    // Has to run before addTotais: a discount of 5.00 with a surcharge of 2.00 is sent as a
    // discount of 3.00 and no surcharge.
    CompensaDescontoAcrescimo(desconto, acrescimo);
    cfe.addTotais(valor(cab, "total_venda"), totLei, acrescimo, desconto);

    QString adicional;
    // Each row of the additional text ends in a semicolon. Document and date are padded with dots
    // to 16 characters to line up; a longer document number is not cut and pushes its row to the
    // right.
    if (!parcelas.IsEmpty()) {
        adicional = QStringLiteral("Documento    Vencimento    Valor;");
        for (parcelas.First(); !parcelas.Eof(); parcelas.Next())
            adicional += texto(parcelas, "documento").leftJustified(16, QLatin1Char('.')) +
                         parcelas.FieldByName(QStringLiteral("data_vencimento"))
                             .AsDateTime()
                             .toString(QStringLiteral("dd/MM/yyyy"))
                             .leftJustified(16, QLatin1Char('.')) +
                         QStringLiteral("R$ ") + reais(valor(parcelas, "valor")) + QLatin1Char(';');
        adicional += QStringLiteral(" ;");
    }
    adicional += QStringLiteral("Tributos Incidentes Lei Federal 12.741/12 - Total R$ ") + reais(totLei) +
                 QStringLiteral(" ;Federal R$ ") + reais(totFederal) + QStringLiteral(" ;Estadual R$ ") + reais(totEstadual) +
                 QStringLiteral(" ;Municipal R$ ") + reais(totMunicipal);
    cfe.addGeral(cab.FieldByName(QStringLiteral("numcaixa")).AsInteger(), texto(cab, "ambiente"), adicional);
    for (pagtos.First(); !pagtos.Eof(); pagtos.Next())
        cfe.addFormasPagto(pagtos.FieldByName(QStringLiteral("formapagto")).AsInteger(),
                           pagtos.FieldByName(QStringLiteral("admcartao")).AsInteger(), valor(pagtos, "valor"));

    // Stored before transmission, so the request can still be looked at when the coupon is
    // refused.
    m_pedido = cfe.gerarJson();
    int sessao = 0, codigo = 0, numero = 0;
    QString xml, serie, chave;
    QDateTime emissao;
    const bool autorizado = cfe.transmitir1(sessao, codigo, xml, emissao, numero, serie, chave, mensagem);
    codigoRet = codigo;
    // Nothing has been written to the sale yet, so it can be submitted again.
    if (!autorizado) return false;

    try {
        // The coupon already exists at this point, so a failure from here on must not be reported
        // as a refusal. Both updates share the transaction: the sale should not hold a coupon key
        // while its items and payments lack the coupon's data.
        TTransacao t;
        AtualizarSituacaoCFe(chave, QString(), xml, emissao, numero, QStringLiteral("T"), sessao, serie);
        AtualizarDadosVendaCFe(xml, cab, pagtos, itens);
        t.Commit();
    } catch (const EAbort&) {
        // EAbort goes on unchanged, without the authorised-but-not-saved text that other
        // exceptions are given.
        throw;
    } catch (const Exception& e) {
        mensagem = e.message();
        // The number and key in the text identify the coupon that the sale's row fails to show.
        // The cause is appended after the arg calls, so a percent sign in a database message is
        // not taken for a placeholder.
        throw Exception(QStringLiteral("O Cupom Fiscal %1 (chave %2) foi autorizado pelo aparelho SAT, mas a Venda %3 não "
                                       "foi atualizada:\r\n")
                            .arg(numero)
                            .arg(chave)
                            .arg(Ven_001) +
                        e.message());
    }
    return true;
}

// Shared by Cancelar and Consultar, which must set iVen_001 and iEmp_001 first. Mind the aliases:
// chave is the cancellation key (ven_034) and chaveaut the coupon's own key (ven_038). The
// consumer's document comes from a subquery limited to the first closing, so a sale closed more
// than once still yields one row.
void GerarCFe::abreVenda(TQuery& q) {
    abre(q,
         QStringLiteral("SELECT 'P' AS ambiente, 1 AS numcaixa, v.ven_033 AS sessao, v.ven_034 AS chave, "
                        "emp.emp_004 AS emitcnpj, v.ven_037 AS datahoraemissao, v.ven_038 AS chaveaut, "
                        "(SELECT e.ven_cpfconsum FROM encerravenda e WHERE e.ven_001 = v.ven_001 AND e.emp_001 = v.emp_001 "
                        "ORDER BY e.enc_001 LIMIT 1) AS destcnpjcpf, v.xml FROM venda v INNER JOIN empresas emp ON "
                        "emp.emp_001 = v.emp_001 WHERE v.ven_001 = :venda AND v.emp_001 = :emp"),
         {iVen_001, iEmp_001});
    if (q.IsEmpty()) throw Exception(QStringLiteral("Venda %1 não encontrada !").arg(iVen_001));
    if (texto(q, "chaveaut").isEmpty()) throw Exception(QStringLiteral("A Venda %1 não possui Cupom Fiscal SAT.").arg(iVen_001));
}

bool GerarCFe::Cancelar(int Ven_001, int Emp_001) {
    iVen_001 = Ven_001;
    iEmp_001 = Emp_001;
    mensagem.clear();
    TQuery q;
    abreVenda(q);
    // A filled ven_034 is the mark of a finished cancellation and stops a second one from being
    // sent.
    if (!texto(q, "chave").isEmpty())
        throw Exception(QStringLiteral("O Cupom Fiscal SAT da Venda %1 já foi cancelado (chave %2).").arg(Ven_001).arg(texto(q, "chave")));
    CancelarCFe canc;
    // Everything sent comes from what the authorisation stored: the XML, key and issue time. The
    // coupon is not rebuilt from the sale's current items.
    canc.addGeral(q.FieldByName(QStringLiteral("numcaixa")).AsInteger(), texto(q, "ambiente"), texto(q, "xml"),
                  texto(q, "destcnpjcpf"), texto(q, "chaveaut"), q.FieldByName(QStringLiteral("datahoraemissao")).AsDateTime(),
                  texto(q, "emitcnpj"));
    int sessao = 0;
    QString serie, chave;
    const bool cancelado = canc.transmitir(sessao, codigoRet, serie, chave, mensagem);
    if (!cancelado) return false;
    try {
        TTransacao t;
        // The empty coupon key makes the update skip ven_037, ven_038, cupom_sat and xml, so the
        // original coupon stays on record. The session and serial number are overwritten with
        // those of the cancellation.
        AtualizarSituacaoCFe(QString(), chave, QString(), QDateTime(), 0, QStringLiteral("C"), sessao, serie);
        t.Commit();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        mensagem = e.message();
        // As with the authorisation, the device has already acted, so the new key is put in the
        // message because the sale's row does not have it.
        throw Exception(QStringLiteral("O Cupom Fiscal SAT da Venda %1 foi cancelado pelo aparelho (chave %2), mas a venda "
                                       "não foi atualizada:\r\n")
                            .arg(Ven_001)
                            .arg(chave) +
                        e.message());
    }
    return true;
}

// Shows the answer to the user and writes nothing to the sale. It returns true whatever the answer
// was, so the result says only that the query ran; the code stays local and codigoRet keeps its
// earlier value.
bool GerarCFe::Consultar(int Ven_001, int Emp_001) {
    iVen_001 = Ven_001;
    iEmp_001 = Emp_001;
    mensagem.clear();
    TQuery q;
    abreVenda(q);
    ConsultarCFe consulta;
    // ven_033 is replaced by a cancellation, so for a cancelled sale this asks about the
    // cancelling session, not the one that issued the coupon.
    consulta.addGeral(texto(q, "ambiente"), q.FieldByName(QStringLiteral("sessao")).AsInteger());
    int sessao = 0, codigo = 0;
    QString serie, chave;
    consulta.transmitir(sessao, codigo, serie, chave, mensagem);
    Mensagem(QString::number(codigo) + QLatin1Char('\r') + mensagem);
    return true;
}

// Serves both operations, and whichever key is not empty decides the columns written. An empty key
// leaves its columns alone rather than clearing them.
void GerarCFe::AtualizarSituacaoCFe(const QString& chave, const QString& chaveCancelamento, const QString& xml,
                                    const QDateTime& emissao, int numeroCFe, const QString& /*tipo*/, int sessao,
                                    const QString& serie) {
    Postagem::ComPrefixo(QStringLiteral("AtualizarSituacaoCFe erro => "), [&] {
        QString sql = QStringLiteral("UPDATE venda SET ven_033 = :sessao, ven_036 = :serie, numero_serie_sat = :serie2");
        // The serial number appears twice because it fills two columns and binding is positional.
        // Each optional part below must extend the SQL and this list together: an authorisation
        // ends with nine values, a cancellation with six.
        QVariantList valores{sessao, serie, serie};
        if (!chave.isEmpty()) {
            sql += QStringLiteral(", ven_038 = :chave, ven_037 = :emissao, cupom_sat = :numero, xml = :xml");
            valores << chave << emissao << numeroCFe << xml;
        }
        if (!chaveCancelamento.isEmpty()) {
            sql += QStringLiteral(", ven_034 = :canc");
            valores << chaveCancelamento;
        }
        sql += QStringLiteral(" WHERE ven_001 = :venda AND emp_001 = :emp");
        valores << iVen_001 << iEmp_001;
        // An update that matches no row is not an SQL error, so it is raised here; otherwise the
        // caller would commit with the key stored nowhere.
        if (executa(sql, valores) == 0) throw Exception(QStringLiteral("Venda não encontrada !"));
    });
}

// Copies onto the sale what the authorised XML says, not the figures computed before sending, so
// the rows agree with the coupon. Runs after AtualizarSituacaoCFe in the same transaction and
// reuses the queries Autorizar1 opened.
void GerarCFe::AtualizarDadosVendaCFe(const QString& xml, TQuery& cab, TQuery& pagtos, TQuery& itens) {
    Postagem::ComPrefixo(QStringLiteral("AtualizarDadosVendaCFe erro => "), [&] {
        TCFe cfe;
        cfe.SetXMLString(xml.toUtf8());
        // Taken from the issuer block of the coupon, not from the regime in the header query; it
        // also decides below whether an item keeps a CST or a CSOSN.
        const bool simples = cfe.Emit.cRegTrib == RTSimplesNacional;
        executa(QStringLiteral("UPDATE venda SET pdv_codigo = :caixa, crt_codigo = :crt, tipofiscal = 'SAT' "
                               "WHERE ven_001 = :venda AND emp_001 = :emp"),
                {cab.FieldByName(QStringLiteral("numcaixa")).AsInteger(), simples ? 1 : 0, iVen_001, iEmp_001});
        executa(QStringLiteral("UPDATE encerravenda SET ven_satstatus = 23 WHERE enc_001 = :enc AND emp_001 = :emp"),
                {cab.FieldByName(QStringLiteral("enc_001")).AsInteger(), iEmp_001});
        // Turns a code's text into a number for an integer column: "01" becomes 1 and "00" becomes
        // 0, while empty or non-numeric text is stored as null rather than as 0.
        const auto codigo = [](const QString& c) {
            bool ok = false;
            const int v = c.toInt(&ok);
            return ok ? QVariant(v) : QVariant(QMetaType::fromType<int>());
        };
        int k = 0;
        // Items pair with the coupon's lines by position. This holds because Autorizar1 added one
        // product for each row of this same query, in the same order; skipping or reordering rows
        // there would put taxes on the wrong items. First() is needed since that loop left the
        // query at its end, and the count check stops at the shorter side.
        for (itens.First(); !itens.Eof() && k < cfe.Det.Count(); itens.Next(), ++k) {
            const CFe::TDetCollectionItem& d = cfe.Det[k];
            const CFe::TImposto& im = d.Imposto;
            // One of cst_consumidor and cso_codigo is cleared with this typed null, so an item
            // does not hold codes of both regimes.
            const QVariant nulo(QMetaType::fromType<int>());
            executa(QStringLiteral(
                        "UPDATE vendaitem SET orm_codigo = :origem, icms_perc = :picms, icms_valor = :vicms, "
                        "pis_codigo_saida = :pis, pis_perc = :ppis, pis_valor = :vpis, cof_codigo_saida = :cofins, "
                        "cofins_perc = :pcofins, cofins_valor = :vcofins, cfop_consumidor = :cfop, cst_consumidor = :cst, "
                        "cso_codigo = :csosn, mod_codigo = :modalidade, redbasecalcicms = :redbc, redbasecalcst = :redbcst "
                        "WHERE ven_001 = :venda AND emp_001 = :emp AND ite_001 = :item"),
                    {codigo(OrigemMercadoriaToCodigo(im.ICMS.orig)), im.ICMS.pICMS.ToVariant(), im.ICMS.vICMS.ToVariant(),
                     codigo(CSTPisToCodigo(im.PIS.CST)), im.PIS.pPIS.ToVariant(), im.PIS.vPIS.ToVariant(),
                     codigo(CSTCofinsToCodigo(im.COFINS.CST)), im.COFINS.pCOFINS.ToVariant(), im.COFINS.vCOFINS.ToVariant(),
                     d.Prod.CFOP, simples ? nulo : codigo(CSTIcmsToCodigo(im.ICMS.CST)),
                     simples ? codigo(CSOSNIcmsToCodigo(im.ICMS.CSOSN)) : nulo,
                     itens.FieldByName(QStringLiteral("modalidade")).AsInteger(), valor(itens, "redbc").ToVariant(),
                     valor(itens, "redbcst").ToVariant(), iVen_001, iEmp_001,
                     itens.FieldByName(QStringLiteral("nitem")).AsInteger()});
        }
        // Payments pair by position in the same way. The coupon supplies just the count here: the
        // code written is the sfi_codigo read from formapgto, fixing on the payment row the value
        // used for this sale even if the form is changed later.
        k = 0;
        for (pagtos.First(); !pagtos.Eof() && k < cfe.Pagto.Count(); pagtos.Next(), ++k)
            executa(QStringLiteral("UPDATE encerravendaitem SET sfi_codigo = :codigo WHERE enc_001 = :enc AND emp_001 = :emp "
                                   "AND ite_001 = :item"),
                    {pagtos.FieldByName(QStringLiteral("formapagto")).AsInteger(),
                     pagtos.FieldByName(QStringLiteral("enc_001")).AsInteger(), iEmp_001,
                     pagtos.FieldByName(QStringLiteral("npagto")).AsInteger()});
    });
}

}  // namespace zunfo
