/*
 * Holds the rules behind the note editor, with no screen code: it turns a stored header row into
 * text fields, checks them, turns them back into columns and writes the note with its items and
 * coupons. CarregaCampos and ColunasNota are the two directions of one conversion, so a change in
 * one usually needs the other. A save goes from the fields and the item totals through ColunasNota
 * into one transaction in GravarNota. ErrosPreenchimentoNFe is separate: GravarNota does not call
 * it, so the caller must run it first. The searches and lists share Consulta, which returns rows
 * as maps.
 */
#include "fiscal/nfe55/uEdicaoNFe.h"

#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uDm.h"
#include "core/uPostagemSessao.h"
#include "core/uDmHelpers.h"
#include "core/uFuncoesDB.h"
#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uZOReConversao.h"
#include "fiscal/nfe55/uDmNFe.h"

#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace zunfo {

namespace {

const QString CRLF = QStringLiteral("\r\n");
// CarregaCampos writes dates with this format and LeDataHora reads them back with it, so both must
// keep using the same constant.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy HH:mm:ss");

}  // namespace

// Runs a query with positional parameters and returns every row in memory, keyed by column name.
// Values must be in the order of the question marks. No rows gives an empty vector; a failure to
// prepare or execute throws with the driver's text and code.
std::vector<QVariantMap> TEdicaoNFe::Consulta(QSqlDatabase db, const QString& sql, const QVariantList& valores) {
    QSqlQuery q(db);
    // Rows are read once from first to last, so the driver need not cache them for moving back;
    // this has to be set before the query is executed.
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw EDatabaseError(q.lastError().text(), q.lastError().nativeErrorCode());
    for (int i = 0; i < valores.size(); ++i) q.bindValue(i, valores.at(i));
    if (!q.exec()) throw EDatabaseError(q.lastError().text(), q.lastError().nativeErrorCode());
    std::vector<QVariantMap> linhas;
    while (q.next()) {
        QVariantMap m;
        const QSqlRecord r = q.record();
        // If two columns have the same name, the later one replaces the earlier in the map. This
        // matters for queries that select m.* and then add aliases.
        for (int i = 0; i < r.count(); ++i) m.insert(r.fieldName(i), q.value(i));
        linhas.push_back(std::move(m));
    }
    return linhas;
}

namespace {

// For statements that return no rows. The result is the number of affected rows; GravarNota does
// not look at it, so deleting an id that is already gone is not an error.
int Executa(QSqlDatabase db, const QString& sql, const QVariantList& valores) {
    QSqlQuery q(db);
    if (!q.prepare(sql)) throw EDatabaseError(q.lastError().text(), q.lastError().nativeErrorCode());
    for (int i = 0; i < valores.size(); ++i) q.bindValue(i, valores.at(i));
    if (!q.exec()) throw EDatabaseError(q.lastError().text(), q.lastError().nativeErrorCode());
    return q.numRowsAffected();
}

// The four LIKE patterns of a search: the text as typed and in upper case.
QVariantList Padroes(const QString& aTexto) {
    // LIKE in PostgreSQL is case-sensitive, hence both forms: typing "maria" finds "maria" and
    // "MARIA" but not "Maria". Empty text gives "%%", which matches every non-null value.
    const QString t = QLatin1Char('%') + aTexto + QLatin1Char('%');
    const QString u = QLatin1Char('%') + aTexto.toUpper() + QLatin1Char('%');
    return {t, u, t, u};
}

// Fills each # with the next digit and copies the other mask characters. It stops when the digits
// run out, so "12345" in "#####-###" stays "12345" without a trailing hyphen, and "12345678"
// becomes "12345-678". Digits beyond the mask are appended, never lost.
QString Mascara(const QString& digitos, const QString& mascara) {
    QString r;
    int k = 0;
    for (const QChar ch : mascara) {
        if (k >= digitos.size()) break;
        r += ch == QLatin1Char('#') ? digitos.at(k++) : ch;
    }
    return r + digitos.mid(k);
}

// Expects digits without punctuation. The length chooses the check, 11 for a CPF and 14 for a
// CNPJ, and any other length is invalid.
bool DocumentoValido(const QString& doc) {
    if (doc.length() == 11) return ValidarCPF(doc);
    if (doc.length() == 14) return ValidarCNPJ(doc);
    return false;
}

// Accepts only the full format with seconds, so "05/03/2024 14:30" is refused. The field name
// passed in goes into the message shown to the user.
QDateTime LeDataHora(const QString& texto, const char* campo) {
    const QDateTime d = QDateTime::fromString(texto.trimmed(), kFormatoData);
    if (!d.isValid())
        throw Exception(QStringLiteral("\"%1\" não é uma data e hora válida (%2)").arg(texto, QString::fromUtf8(campo)));
    return d;
}

}  // namespace

// ---------------------------------------------------------------- lists

const QStringList& TEdicaoNFe::UFs() {
    // The first entry is empty, so that a list can show that no state is chosen. As a
    // function-local static, the list is built on the first call and shared afterwards.
    static const QStringList l = {QString(),         QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AP"),
                                  QStringLiteral("AM"), QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"),
                                  QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MT"),
                                  QStringLiteral("MS"), QStringLiteral("MG"), QStringLiteral("PA"), QStringLiteral("PB"),
                                  QStringLiteral("PR"), QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("RR"),
                                  QStringLiteral("RO"), QStringLiteral("RJ"), QStringLiteral("RN"), QStringLiteral("RS"),
                                  QStringLiteral("SC"), QStringLiteral("SP"), QStringLiteral("SE"), QStringLiteral("TO")};
    return l;
}

// The code before the hyphen is what gets stored: LeCodigo extracts it when saving, and
// CarregaCampos uses it to find the entry again. Changing a description is harmless to stored
// notes, but changing a code leaves old ones without a match.
const QStringList& TEdicaoNFe::MeiosPagamento() {
    static const QStringList l = {
        QStringLiteral("01 - Dinheiro"),
        QStringLiteral("02 - Cheque"),
        QStringLiteral("03 - Cartão de Crédito"),
        QStringLiteral("04 - Cartão de Débito"),
        QStringLiteral("05 - Crédito Loja"),
        QStringLiteral("10 - Vale Alimentação"),
        QStringLiteral("11 - Vale Refeição"),
        QStringLiteral("12 - Vale Presente"),
        QStringLiteral("13 - Vale Combustível"),
        QStringLiteral("14 - Duplicata Mercantil"),
        QStringLiteral("15 - Boleto Bancário"),
        QStringLiteral("16 - Deposito Bancário"),
        QStringLiteral("17 - Pagamento Instântaneo (PIX) - Dinâmico"),
        QStringLiteral("18 - Transferência Bancária/Cateira Digital"),
        QStringLiteral("19 - Prog. Fidelidade/Cashback/Créd.Virtual"),
        QStringLiteral("20 - Pagamento Instântaneo (PIX) - Estático"),
        QStringLiteral("90 - Sem Pagamento"),
        QStringLiteral("99 - Outros")};
    return l;
}

// Each entry's position equals the code it starts with, so the order must not change.
// PreencherNota gives codes 1 and 3 special treatment.
const QStringList& TEdicaoNFe::Finalidades() {
    static const QStringList l = {QStringLiteral("0 - Normal"), QStringLiteral("1 - Complementar"),
                                  QStringLiteral("2 - Ajuste"), QStringLiteral("3 - Devolução")};
    return l;
}

// Here the last position is not the stored code: entry 4 is saved as 6 by CodigoAtendimento.
const QStringList& TEdicaoNFe::TiposAtendimento() {
    static const QStringList l = {QStringLiteral("0 - Não se Aplica"), QStringLiteral("1 - Operação Presencial"),
                                  QStringLiteral("2 - Operação NÂO Presencial, pela INTERNET"),
                                  QStringLiteral("3 - Operação NÂO Presencial, pela TELEATENDIMENTO"),
                                  QStringLiteral("4 - Operação NÂO Presencial, OUTROS")};
    return l;
}

// The document model's presence codes: 0..3 as the list, 4 home delivery, 5 presential
// outside the establishment, 6 other non-presential operations.
int TEdicaoNFe::CodigoAtendimento(int aIndice) { return aIndice == 4 ? 6 : qBound(0, aIndice, 3); }
// Codes 4, 5 and 6, and unknown ones, all show as entry 4. The way back gives 6, so a stored 5
// would turn into 6 on saving; ColunasNota avoids this with the original code.
int TEdicaoNFe::IndiceAtendimento(int aCodigo) { return aCodigo >= 0 && aCodigo <= 3 ? aCodigo : 4; }
// Positions 0 to 2 are stored unchanged, 3 and above become 5, and a negative position, meaning
// nothing selected, becomes 0.
int TEdicaoNFe::CodigoFrete(int aIndice) { return aIndice >= 3 ? 5 : qMax(0, aIndice); }
// A stored 5 comes back to position 3. Codes 3 and 4 land there too, and are then saved as 5.
int TEdicaoNFe::IndiceFrete(int aCodigo) { return qBound(0, aCodigo, 3); }
// Sending mode 0 gives 1, mode 1 gives 6 and the rest give 0. The result is stored in tipo_emissao
// and also becomes part of the access key, so a changed mapping changes the keys produced.
int TEdicaoNFe::TipoEmissao(int aTipoEnvio) { return aTipoEnvio == 0 ? 1 : aTipoEnvio == 1 ? 6 : 0; }

// Shows the configured series unless it is below the initial one: 3 with an initial 5 gives 5, and
// 3 with an initial 0 gives 3. doVendaToNFe applies the same rule inline, so both must change
// together.
int TEdicaoNFe::SerieExibida(int aSerie, int aSerieInicial) {
    if (aSerieInicial < 1) return aSerie;
    return aSerie < aSerieInicial ? aSerieInicial : aSerie;
}

// The text is cleaned before the mask is applied, so already formatted text can be passed again
// without doubling the punctuation. This holds for the CPF and CEP versions too.
QString TEdicaoNFe::FormatarCNPJ(const QString& aDoc) {
    return Mascara(TdmHelpers::LimparString(aDoc), QStringLiteral("##.###.###/####-##"));
}
QString TEdicaoNFe::FormatarCPF(const QString& aDoc) {
    return Mascara(TdmHelpers::LimparString(aDoc), QStringLiteral("###.###.###-##"));
}
QString TEdicaoNFe::FormatarCEP(const QString& aCEP) {
    return Mascara(TdmHelpers::LimparString(aCEP), QStringLiteral("#####-###"));
}
// Exactly 11 digits are shown as a CPF and everything else with the CNPJ mask, including
// incomplete numbers: "1234567890" shows as "12.345.678/90".
QString TEdicaoNFe::FormatarDocumento(const QString& aDoc) {
    return TdmHelpers::LimparString(aDoc).length() == 11 ? FormatarCPF(aDoc) : FormatarCNPJ(aDoc);
}

// Loads the editor's choice lists from the database in one go. They are copies, so later changes
// in the tables do not show until the lists are loaded again.
TListasNFe TListasNFe::Carrega(TdmNFeDados& aDados) {
    QSqlDatabase db = aDados.Conexao();
    // Every query passed here must name its columns codigo and texto, because they are looked up
    // by those names; a missing alias would give blank entries without an error. The code is
    // trimmed, the text is not.
    auto lista = [&db](const char* sql, const QVariantList& valores = {}) {
        std::vector<TItemLista> l;
        for (const QVariantMap& r : TEdicaoNFe::Consulta(db, QString::fromUtf8(sql), valores))
            l.push_back({r.value(QStringLiteral("codigo")).toString().trimmed(), r.value(QStringLiteral("texto")).toString()});
        return l;
    };
    TListasNFe l;
    l.Origens = lista(
        "SELECT orm_codigo AS codigo, CAST(orm_codigo || ' - ' || orm_descricao AS varchar(200)) AS texto "
        "FROM origem_mercadoria ORDER BY orm_codigo");
    // CSOSN and CST codes share one list, since the company's regime decides which kind an item
    // uses. The column names come from the first SELECT of the union. CST text is padded to two
    // digits, while the code itself stays as stored.
    l.CodigosICMS = lista(
        "SELECT codigo, texto FROM (SELECT cso_codigo AS codigo, CAST(cso_codigo || ' - ' || cso_descricao AS varchar(200)) "
        "AS texto FROM csosn_icms UNION ALL SELECT icm_codigo, CAST(lpad(icm_codigo::text, 2, '0') || ' - ' || "
        "icm_descricao AS varchar(200)) FROM cst_icms) c ORDER BY codigo");
    // The padding affects the visible text only: a stored 1 shows as "01 - ..." but keeps the code
    // 1. PreencherNota pads it again with DoisDigitos before converting it.
    l.PIS = lista(
        "SELECT pis_codigo AS codigo, CAST(lpad(pis_codigo::text, 2, '0') || ' - ' || pis_descricao AS varchar(200)) "
        "AS texto FROM cst_pis ORDER BY pis_codigo");
    l.COFINS = lista(
        "SELECT cof_codigo AS codigo, CAST(lpad(cof_codigo::text, 2, '0') || ' - ' || cof_descricao AS varchar(200)) "
        "AS texto FROM cst_cofins ORDER BY cof_codigo");
    // The one list restricted to the logged company; the others are the same for every company.
    l.Unidades = lista(
        "SELECT uni_003 AS codigo, CAST(uni_002 AS varchar(200)) AS texto FROM unidades WHERE emp_001 = ? ORDER BY uni_002",
        {EmpresaLogada()});
    l.CFOP = lista(
        "SELECT cfop_codigo AS codigo, CAST(cfop_codigo || ' - ' || cfop_descricao AS varchar(200)) AS texto "
        "FROM cfop ORDER BY cfop_codigo");
    return l;
}

// ---------------------------------------------------------------- fields

void TEdicaoNFe::PreencheEmitente(TCamposNFe& c, const TEmpresa& e) {
    // Emitter data comes from the company record and not from the note, so an old note shows the
    // company as it is now.
    c.EmitRazao = e.RazaoSocial;
    c.EmitIE = e.InscricaoEstadual;
    c.EmitCNPJ = FormatarCNPJ(e.CNPJ);
    c.EmitCEP = FormatarCEP(e.CEP);
    c.EmitLogradouro = e.Logradouro;
    c.EmitNumero = e.Numero;
    c.EmitBairro = e.Bairro;
    c.EmitCidade = e.Cidade;
    c.EmitCodMunicipio = e.CidadeIBGE;
    c.EmitUF = e.UF;
    static const QStringList regimes = {QStringLiteral("1 - Simples Nacional"),
                                        QStringLiteral("2 - Simples Nacional (Excesso de Sublimite de Receita Bruta)"),
                                        QStringLiteral("3 - Regime Normal"), QStringLiteral("4 - MEI")};
    // A regime outside 1 to 4 shows as empty text, which ErrosPreenchimentoNFe then reports as
    // missing; the test also keeps the index inside the list.
    c.EmitRegime = e.CRT >= 1 && e.CRT <= 4 ? regimes.at(e.CRT - 1) : QString();
    c.EmitTelefone = e.Telefone;
    // QString::number ignores the locale, so the rate shows with a point, as in "1.25 %".
    c.EmitAliquotaSN = QString::number(e.AlquitaSN, 'f', 2) + QStringLiteral(" %");
}

// Turns a header row into the editor's text fields. Null or absent columns become empty text or 0,
// so it also accepts an incomplete row. The emitter fields are not touched; PreencheEmitente fills
// those.
void TEdicaoNFe::CarregaCampos(TCamposNFe& c, const QVariantMap& n, const QDateTime& agora) {
    auto t = [&n](const char* col) { return n.value(QString::fromLatin1(col)).toString(); };
    auto i = [&n](const char* col) { return n.value(QString::fromLatin1(col)).toInt(); };
    c.Serie = t("serie");
    // Pads to six digits, so 42 shows as "000042"; a longer number is shown whole.
    c.Numero = QStringLiteral("%1").arg(i("numero"), 6, 10, QLatin1Char('0'));
    c.Situacao = t("situacao").trimmed();
    c.Modelo = t("modelo");
    c.Finalidade = i("finalidade");
    c.VersaoNFe = t("versao_nfe").trimmed();
    c.Ambiente = i("ambiente");
    c.TipoDocumento = i("tipo_documento");
    c.ConsumidorFinal = i("consumidor_final");
    c.Chave = t("chave_acesso");
    c.FormaPagamento = i("forma_pagamento");
    c.DestinoOperacao = i("destino_operacao");
    c.MunicipioOcorrencia = t("municipio_ocorrencia");
    c.UFOcorrencia = t("uf_ocorrencia").trimmed();
    // The stored emission and exit times are not shown: an opened note gets the moment passed in,
    // and saving it writes that moment to both columns unless the user edits them.
    c.DataEmissao = c.DataSaida = agora.toString(kFormatoData);
    // The entry may stand for several codes, so whoever loads the note must keep the row's
    // original code and pass it to GravarNota.
    c.TipoAtendimento = IndiceAtendimento(i("tipo_atendimento"));
    c.NaturezaOperacao = t("natureza_operacao");
    c.DestDocumento = FormatarDocumento(t("cnpj_cpf_destinatario"));
    c.DestCEP = FormatarCEP(t("cep_destinatario"));
    c.DestNome = t("razao_nome_destinatario");
    c.DestIE = t("insc_est_destinatario");
    // Out-of-range values are pulled to the nearest valid one, so the field always holds 0, 1 or 2
    // after loading.
    c.DestContribuinte = qBound(0, i("contribuinte_icms"), 2);
    c.DestLogradouro = t("logradouro_destinatario");
    c.DestNumero = t("numero_destinatario");
    c.DestBairro = t("bairro_destinatario");
    c.DestCidade = t("cidade_destinatario");
    // A null code appears as blank, and ColunasNota turns blank back into null.
    c.DestCodMunicipio = n.value(QStringLiteral("codigo_cidade_destinatario")).isNull() ? QString() : t("codigo_cidade_destinatario");
    c.DestEmail = t("email_destinatario");
    c.DestFone = t("fone_destinatario");
    c.DestUF = t("uf_destinatario").trimmed();
    c.Observacao = t("observacao");
    c.Frete = IndiceFrete(i("tipo_frete"));
    c.NFeReferenciada = t("nfe_referenciada").trimmed();
    const QString meio = t("meio_pagamento").trimmed();
    // Cleared first, so that a stored code missing from the list leaves the field empty and the
    // check asks for it, instead of keeping the entry of the note shown before.
    c.MeioPagamento.clear();
    for (const QString& m : MeiosPagamento())
        if (TdmHelpers::LeCodigo(m) == meio) c.MeioPagamento = m;
    c.DescricaoPagamento = t("descricao_pagamento");
}

// Collects every problem in one pass, one line each, so the user can correct them together; an
// empty result means that nothing was found. The fields are not changed. The emptiness tests do
// not trim, so a field holding just a space counts as filled.
QString TEdicaoNFe::ErrosPreenchimentoNFe(const TCamposNFe& c) {
    QString e;
    auto add = [&e](const QString& m) { e += m + CRLF; };
    auto vazio = [](const QString& s) { return s.isEmpty(); };
    const QString nf = QStringLiteral("[Dados da Nota Fiscal] - ");
    const QString em = QStringLiteral("[Dados do Emitente] - ");
    const QString de = QStringLiteral("[Dados do Destinatário] - ");
    if (vazio(c.Modelo)) add(nf + QStringLiteral("Informe o Modelo"));
    if (vazio(c.MunicipioOcorrencia)) add(nf + QStringLiteral("Informe o Município de Ocorrência"));
    if (vazio(c.NaturezaOperacao)) add(nf + QStringLiteral("Informe a Natureza da Operação"));
    if (vazio(c.DataEmissao)) add(nf + QStringLiteral("Informe a Data e Hora de Emissão"));
    if (vazio(c.DataSaida)) add(nf + QStringLiteral("Informe a Data e Hora de (Entrada/Saída)"));
    if (vazio(c.MeioPagamento)) add(nf + QStringLiteral("Informe o Meio de Pagamento"));
    // PreencherNota sends this description with means 99, so it is demanded for that code alone.
    if (TdmHelpers::LeCodigo(c.MeioPagamento) == QLatin1String("99") && vazio(c.DescricaoPagamento))
        add(nf + QStringLiteral("Informe a Descrição da Forma de Pagamento"));
    const QString docEmit = TdmHelpers::LimparString(c.EmitCNPJ);
    // Shorter than 11 digits is treated as not informed, which keeps the message about an invalid
    // number for documents that are long enough to be verified.
    if (docEmit.isEmpty() || docEmit.length() < 11) add(em + QStringLiteral("Informe o CNPJ / CPF"));
    else if ((docEmit.length() == 11 || docEmit.length() == 14) && !DocumentoValido(docEmit))
        add(em + QStringLiteral("CNPJ / CPF é inválido"));
    if (vazio(c.EmitRazao)) add(em + QStringLiteral("Informe a Razão Social"));
    if (vazio(c.EmitIE)) add(em + QStringLiteral("Informe a Inscrição Estadual"));
    if (vazio(c.EmitRegime)) add(em + QStringLiteral("Informe o Regime Tributário"));
    if (TdmHelpers::LimparString(c.EmitCEP).isEmpty()) add(em + QStringLiteral("Informe o CEP"));
    if (vazio(c.EmitLogradouro)) add(em + QStringLiteral("Informe o Logradouro"));
    if (vazio(c.EmitNumero)) add(em + QStringLiteral("Informe o Número"));
    if (vazio(c.EmitBairro)) add(em + QStringLiteral("Informe o Bairro"));
    if (vazio(c.EmitCidade)) add(em + QStringLiteral("Informe o Município"));
    if (vazio(c.EmitUF)) add(em + QStringLiteral("Informe o Estado"));
    if (vazio(c.EmitCodMunicipio)) add(em + QStringLiteral("Informe o Código do Município"));
    const QString docDest = TdmHelpers::LimparString(c.DestDocumento);
    // DocumentoValido returns false for lengths other than 11 and 14, so a recipient document of
    // 12 digits is reported as invalid.
    if (docDest.isEmpty() || docDest.length() < 11) add(de + QStringLiteral("Informe o CNPJ / CPF"));
    else if (!DocumentoValido(docDest)) add(de + QStringLiteral("CNPJ / CPF é inválido"));
    if (vazio(c.DestNome)) add(de + QStringLiteral("Informe a Razão Social / Nome"));
    if (!TdmHelpers::LimparString(c.DestIE).isEmpty() && (c.DestContribuinte < 0 || c.DestContribuinte > 2))
        add(de + QStringLiteral("Informe o Tipo de Contribuinte"));
    // Someone who does not pay ICMS can only be the final consumer, so contributor type 2 with the
    // flag at 0 is refused before the note is sent.
    if (c.DestContribuinte == 2 && c.ConsumidorFinal == 0)
        add(de + QStringLiteral("Destinatário em operação como \"Não Contribuinte de ICMS\" deve indicar \"Consumidor Final = SIM\""));
    // Counted after cleaning, so "12345-678" has the required 8 digits with or without its hyphen.
    const QString cep = TdmHelpers::LimparString(c.DestCEP);
    if (cep.isEmpty()) add(de + QStringLiteral("Informe o CEP"));
    else if (cep.length() != 8) add(de + QStringLiteral("O CEP deve possuir 8 dígitos"));
    if (vazio(c.DestLogradouro)) add(de + QStringLiteral("Informe o Logradouro"));
    if (vazio(c.DestNumero)) add(de + QStringLiteral("Informe o Número"));
    if (vazio(c.DestBairro)) add(de + QStringLiteral("Informe o Bairro"));
    if (vazio(c.DestCidade)) add(de + QStringLiteral("Informe o Município"));
    if (vazio(c.DestUF)) add(de + QStringLiteral("Informe o Estado"));
    if (vazio(c.DestCodMunicipio)) add(de + QStringLiteral("Informe o Código do Município"));
    if (vazio(c.Observacao)) add(QStringLiteral("[Infor. Complementares] - Informe as Informações Complementares"));
    return e;
}

// ---------------------------------------------------------------- totals

TTotaisNFe TEdicaoNFe::AtualizaTotalizadores(const std::vector<QVariantMap>& aItens) {
    // Recalculates the header amounts from the item rows alone; nothing typed in the header takes
    // part. A row without one of the columns adds 0 for it.
    TTotaisNFe t;
    auto soma = [](double& total, const QVariantMap& r, const char* c) {
        // Rounded at every addition, so that binary fractions do not pile up over many items: 0.10
        // + 0.20 is kept as 0.30 and not 0.30000000000000004.
        total = RoundABNT(total + r.value(QString::fromLatin1(c)).toDouble(), 2);
    };
    for (const QVariantMap& r : aItens) {
        soma(t.vl_base_icms, r, "icms_vbase");
        soma(t.vl_icms, r, "icms_vimposto");
        soma(t.vl_pis, r, "pis_vimposto");
        soma(t.vl_cofins, r, "cofins_vimposto");
        soma(t.vl_frete, r, "vl_frete");
        soma(t.vl_seguro, r, "vl_seguro");
        soma(t.vl_outras, r, "vl_outros");
        soma(t.vl_desconto, r, "vl_desconto");
        soma(t.vl_produtos, r, "sub_total");
        soma(t.vl_total_nf, r, "vl_total");
        soma(t.vl_lei_transparencia, r, "vl_imposto_transparencia");
        soma(t.vl_icms_sn, r, "sn_vcredito");
        soma(t.vl_ipi_devolucao, r, "ipi_vdevolucao");
        soma(t.ref_v_ibs_mun, r, "ref_v_ibs_mun");
        soma(t.ref_v_ibs_uf, r, "ref_v_ibs_uf");
        soma(t.ref_v_cbs, r, "ref_v_cbs");
        soma(t.ref_v_bc, r, "ref_v_bc");
        soma(t.ref_v_ibs, r, "ref_v_ibs");
        soma(t.ref_v_item, r, "ref_v_item");
    }
    // The items' vl_total sum does not include the returned IPI, so it is added once after the
    // loop: 100.00 in items and 5.00 of IPI give 105.00. Inside the loop the running IPI sum would
    // be added again for each item.
    t.vl_total_nf += t.vl_ipi_devolucao;
    return t;
}

QString TEdicaoNFe::MensagemCreditoSN(double aValorSN, double aAliquotaSN) {
    // The default locale decides the separators, so the same amount reads 1.234,50 under Brazilian
    // settings and 1,234.50 under American ones.
    const QLocale l;
    return QStringLiteral("PERMITE O APROVEITAMENTO DE CREDITO DE ICMS NO VALOR DE R$ ") + l.toString(aValorSN, 'f', 2) +
           QStringLiteral("  CORRESPONDENTE A ALIQUOTA DE ") + l.toString(aAliquotaSN, 'f', 2) +
           QStringLiteral(" %, NOS TERMOS DO ARTIGO 23 DA LC 123 DE 2006");
}

// ---------------------------------------------------------------- saving

QVariantMap TEdicaoNFe::ColunasNota(const TCamposNFe& c, const TTotaisNFe& t, int aTipoEmissao,
                                    int aTipoAtendimentoOriginal) {
    // Converts the fields back into columns without touching the database. The keys are real
    // column names, because GravarNota builds its UPDATE from them. Series, number, numeric code
    // and access key are left out, as they depend on whether the note is new.
    QVariantMap v;
    v[QStringLiteral("situacao")] = c.Situacao.isEmpty() ? QStringLiteral("Em Digitação") : c.Situacao;
    bool ok = false;
    // Model, dates and city code are typed as text and must convert, or this throws; the caller
    // relies on that happening before its transaction opens.
    const int modelo = c.Modelo.trimmed().toInt(&ok);
    if (!ok) throw Exception(QStringLiteral("\"%1\" não é um modelo válido").arg(c.Modelo));
    v[QStringLiteral("modelo")] = modelo;
    v[QStringLiteral("finalidade")] = c.Finalidade;
    v[QStringLiteral("ambiente")] = c.Ambiente;
    v[QStringLiteral("forma_pagamento")] = c.FormaPagamento;
    v[QStringLiteral("destino_operacao")] = c.DestinoOperacao;
    const int atendimento = CodigoAtendimento(c.TipoAtendimento);
    // Keeps the original code while the user leaves the entry alone. With an original 5, shown as
    // entry 4, an untouched 4 saves 5 and a change to 1 saves 1. A negative original means there
    // is none, and then 4 saves 6.
    v[QStringLiteral("tipo_atendimento")] =
        aTipoAtendimentoOriginal >= 0 && IndiceAtendimento(aTipoAtendimentoOriginal) == c.TipoAtendimento
            ? aTipoAtendimentoOriginal
            : atendimento;
    v[QStringLiteral("contribuinte_icms")] = c.DestContribuinte;
    v[QStringLiteral("versao_nfe")] = c.VersaoNFe;
    v[QStringLiteral("tipo_documento")] = c.TipoDocumento;
    v[QStringLiteral("consumidor_final")] = c.ConsumidorFinal;
    v[QStringLiteral("municipio_ocorrencia")] = c.MunicipioOcorrencia;
    v[QStringLiteral("uf_ocorrencia")] = c.UFOcorrencia;
    v[QStringLiteral("dthr_emissao")] = LeDataHora(c.DataEmissao, "Data/Hora de Emissão");
    v[QStringLiteral("dthr_saida")] = LeDataHora(c.DataSaida, "Data/Hora de Saída/Entrada");
    v[QStringLiteral("natureza_operacao")] = c.NaturezaOperacao;
    // Documents, registrations and postal codes are stored without punctuation; the masks are put
    // back when the note is loaded.
    v[QStringLiteral("cnpj_cpf_destinatario")] = TdmHelpers::LimparString(c.DestDocumento);
    v[QStringLiteral("insc_est_destinatario")] = TdmHelpers::LimparString(c.DestIE);
    v[QStringLiteral("cep_destinatario")] = TdmHelpers::LimparString(c.DestCEP);
    v[QStringLiteral("razao_nome_destinatario")] = c.DestNome;
    v[QStringLiteral("logradouro_destinatario")] = c.DestLogradouro;
    v[QStringLiteral("numero_destinatario")] = c.DestNumero;
    v[QStringLiteral("bairro_destinatario")] = c.DestBairro;
    v[QStringLiteral("cidade_destinatario")] = c.DestCidade;
    v[QStringLiteral("uf_destinatario")] = c.DestUF;
    v[QStringLiteral("fone_destinatario")] = c.DestFone;
    v[QStringLiteral("email_destinatario")] = c.DestEmail;
    // Blank is saved as null rather than 0, so an unknown city stays distinguishable from a typed
    // number.
    if (c.DestCodMunicipio.trimmed().isEmpty()) {
        v[QStringLiteral("codigo_cidade_destinatario")] = QVariant();
    } else {
        const int cod = c.DestCodMunicipio.trimmed().toInt(&ok);
        if (!ok) throw Exception(QStringLiteral("\"%1\" não é um código de município válido").arg(c.DestCodMunicipio));
        v[QStringLiteral("codigo_cidade_destinatario")] = cod;
    }
    v[QStringLiteral("tipo_frete")] = CodigoFrete(c.Frete);
    v[QStringLiteral("observacao")] = c.Observacao;
    v[QStringLiteral("tipo_emissao")] = aTipoEmissao;
    // Only the code is stored, for example "03" out of "03 - Cartão de Crédito".
    v[QStringLiteral("meio_pagamento")] = TdmHelpers::LeCodigo(c.MeioPagamento);
    v[QStringLiteral("descricao_pagamento")] = c.DescricaoPagamento;
    v[QStringLiteral("nfe_referenciada")] = TdmHelpers::LimparString(c.NFeReferenciada);
    // From here on the amounts come from the item sums, which keeps the header and the items
    // consistent in the saved note.
    v[QStringLiteral("vl_total_nf")] = t.vl_total_nf;
    v[QStringLiteral("vl_desconto")] = t.vl_desconto;
    v[QStringLiteral("vl_frete")] = t.vl_frete;
    v[QStringLiteral("vl_outras")] = t.vl_outras;
    v[QStringLiteral("vl_seguro")] = t.vl_seguro;
    v[QStringLiteral("vl_produtos")] = t.vl_produtos;
    v[QStringLiteral("vl_lei_transparencia")] = t.vl_lei_transparencia;
    v[QStringLiteral("vl_base_icms")] = t.vl_base_icms;
    v[QStringLiteral("vl_icms")] = t.vl_icms;
    v[QStringLiteral("vl_pis")] = t.vl_pis;
    v[QStringLiteral("vl_cofins")] = t.vl_cofins;
    v[QStringLiteral("vl_ipi_devolucao")] = t.vl_ipi_devolucao;
    v[QStringLiteral("ref_ibscbs_v_bc")] = t.ref_v_bc;
    v[QStringLiteral("ref_ibscbs_v_ibs")] = t.ref_v_ibs;
    v[QStringLiteral("ref_ibscbs_v_ibs_mun")] = t.ref_v_ibs_mun;
    v[QStringLiteral("ref_ibscbs_v_ibs_uf")] = t.ref_v_ibs_uf;
    v[QStringLiteral("ref_ibscbs_v_cbs")] = t.ref_v_cbs;
    v[QStringLiteral("ref_ibscbs_v_nf_total")] = t.ref_v_item;
    return v;
}

// Saves header, items and coupons as one unit: either all of it is committed or the exception
// leaves before Commit. A new note is inserted and gets its number there; an existing one is
// locked, checked and updated with a rebuilt key. The caller's items and coupons are replaced only
// after success, with the rows as they were saved.
TEdicaoNFe::TResultadoGravacao TEdicaoNFe::GravarNota(TdmNFeDados& aDados, TCamposNFe& c, bool aNova,
                                                      const QString& aIdNota, std::vector<QVariantMap>& aItens,
                                                      std::vector<QVariantMap>& aCupons,
                                                      const std::vector<int>& aItensExcluidos,
                                                      const std::vector<int>& aCuponsExcluidos,
                                                      int aTipoAtendimentoOriginal) {
    const int tpEmis = TipoEmissao(aDados.LeInteger(QStringLiteral("NFE"), QStringLiteral("TIPO_ENVIO"), 0));
    // Built before the transaction starts, so a field that does not convert throws without holding
    // any lock.
    QVariantMap v = ColunasNota(c, AtualizaTotalizadores(aItens), tpEmis, aTipoAtendimentoOriginal);
    QSqlDatabase db = aDados.Conexao();
    // The rows are written from copies: a failed transaction leaves the editor's rows as they
    // were (no ids of rows that were rolled back).
    std::vector<QVariantMap> itens = aItens, cupons = aCupons;
    TResultadoGravacao r;
    TTransacao t(db);
    if (aNova) {
        v[QStringLiteral("serie")] = c.Serie.trimmed().toInt();
        // The insert completes the map with the identifiers it assigned, which the next lines read
        // back from v; the series can differ from the one requested, so the field is refreshed as
        // well.
        r.Id = aDados.InsereNovaNFe(v);
        r.IdNota = v.value(QStringLiteral("id_nota")).toString();
        r.Numero = v.value(QStringLiteral("numero")).toInt();
        c.Serie = v.value(QStringLiteral("serie")).toString();
    } else {
        r.IdNota = aIdNota;
        // FOR UPDATE holds the row until the transaction ends, so another station cannot change
        // the status between the check below and the UPDATE. A null status counts as still being
        // typed.
        const auto atual = Consulta(db, QStringLiteral("SELECT id, serie, numero, COALESCE(situacao, 'Em Digitação') AS situacao "
                                                       "FROM nfe WHERE id_nota = ? FOR UPDATE"),
                                    {aIdNota});
        if (atual.empty()) throw Exception(QStringLiteral("A NF-e %1 não existe mais.").arg(aIdNota));
        // A note that was sent (or another station is sending) keeps the contents the authority
        // may hold, until a query of its key settles it.
        const QString situacao = atual.front().value(QStringLiteral("situacao")).toString();
        if (situacao != QStringLiteral("Em Digitação"))
            throw Exception(QStringLiteral("A NF-e %1 está na situação \"%2\" e não pode mais ser alterada: a SEFAZ pode já "
                                           "tê-la recebido. Consulte-a em \"Outros > Consultar NF-e Timeout\".")
                                .arg(aIdNota, situacao));
        r.Id = atual.front().value(QStringLiteral("id")).toInt();
        r.Numero = atual.front().value(QStringLiteral("numero")).toInt();
        // Series and number come from the locked row and not from the fields: an existing note
        // keeps its identity whatever the screen shows.
        const int serie = atual.front().value(QStringLiteral("serie")).toInt();
        const int codigo = TdmNFeDados::CodigoNumerico(r.Numero);
        // The key contains the state, emission month, emitter document, model, series, number,
        // emission type and numeric code. Some of these can change in the editor, so it is rebuilt
        // on each save. The "NFe" prefix is removed because the column holds the bare key.
        const QString chave =
            TdmNFeDados::GerarChave(SiglaUFToCodigoUF(c.UFOcorrencia.trimmed()),
                                    v.value(QStringLiteral("dthr_emissao")).toDateTime(),
                                    TdmHelpers::LimparString(c.EmitCNPJ), serie, r.Numero, tpEmis, codigo,
                                    v.value(QStringLiteral("modelo")).toInt())
                .remove(QStringLiteral("NFe"))
                .trimmed();
        // Saved together with the key that contains it; PreencherNota later reads both from the
        // row and they have to agree.
        v[QStringLiteral("codigo_numerico")] = QString::number(codigo);
        v[QStringLiteral("chave_acesso")] = chave;
        QStringList sets;
        QVariantList vals;
        // Names and values are collected in the same pass, so the nth question mark always
        // receives the nth value; the note's id goes last for the WHERE clause.
        for (auto it = v.cbegin(); it != v.cend(); ++it) {
            sets << it.key() + QStringLiteral(" = ?");
            vals << it.value();
        }
        vals << aIdNota;
        Executa(db, QStringLiteral("UPDATE nfe SET %1 WHERE id_nota = ?").arg(sets.join(QStringLiteral(", "))), vals);
    }
    // The caller lists the ids of rows removed on screen. They are deleted inside the same
    // transaction, so a failure further on brings them back.
    for (const int id : aItensExcluidos) Executa(db, QStringLiteral("DELETE FROM nfe_item WHERE id = ?"), {id});
    for (const int id : aCuponsExcluidos)
        Executa(db, QStringLiteral("DELETE FROM nfe_cupom_referenciado WHERE id = ?"), {id});
    for (QVariantMap& item : itens) {
        // A new note has no id until the insert above, so the link is set on every row just before
        // it is written.
        item[QStringLiteral("id_nota")] = r.IdNota;
        // A false result has to become an exception: otherwise the loop would go on and commit a
        // note with an item missing.
        if (!aDados.GravarItem(item)) throw Exception(QStringLiteral("Falha ao Gravar Itens da Nota Fiscal"));
    }
    for (QVariantMap& cupom : cupons) {
        cupom[QStringLiteral("id_nota")] = r.IdNota;
        if (!aDados.GravarCupom(cupom)) throw Exception(QStringLiteral("Falha ao Gravar Cupons Vinculados"));
    }
    t.Commit();
    // Only now may the working copies replace the caller's rows, since their contents exist in the
    // database from the commit onwards.
    aItens = std::move(itens);
    aCupons = std::move(cupons);
    // The fields take the saved number, key and status, so the screen matches the database without
    // loading the note again.
    c.Numero = QStringLiteral("%1").arg(r.Numero, 6, 10, QLatin1Char('0'));
    c.Chave = v.value(QStringLiteral("chave_acesso")).toString();
    c.Situacao = v.value(QStringLiteral("situacao")).toString();
    return r;
}

// ---------------------------------------------------------------- searches

std::vector<QVariantMap> TEdicaoNFe::PesquisaClientes(TdmNFeDados& aDados, const QString& aTexto, int aLimite) {
    // Looks for the text in cli_002 or cli_004, among the logged company's customers with sit_001
    // = 4.
    const QVariantList p = Padroes(aTexto);
    return Consulta(aDados.Conexao(),
                    QStringLiteral("SELECT * FROM clientes WHERE emp_001 = ? AND sit_001 = 4 AND (cli_002 LIKE ? OR "
                                   "cli_002 LIKE ? OR cli_004 LIKE ? OR cli_004 LIKE ?) ORDER BY cli_002 LIMIT ?"),
                    {EmpresaLogada(), p[0], p[1], p[0], p[1], aLimite});
}

std::vector<QVariantMap> TEdicaoNFe::PesquisaProdutos(TdmNFeDados& aDados, const QString& aTexto, int aLimite) {
    // Searches mat_003 and mat_004. The left join keeps products that have no matching unit, with
    // unidade null. The description comes from a subquery limited to one row, because a plain join
    // with ibpt could repeat a product once per matching row.
    const QVariantList p = Padroes(aTexto);
    return Consulta(aDados.Conexao(),
                    QStringLiteral("SELECT m.*, u.uni_003 AS unidade, (SELECT b.descricao FROM ibpt b WHERE b.ncm = m.ncm "
                                   "LIMIT 1) AS descricao FROM materiais m LEFT JOIN unidades u ON u.uni_001 = m.uni_001 "
                                   "AND u.emp_001 = m.emp_001 WHERE m.emp_001 = ? AND m.sit_001 = 4 AND (m.mat_003 LIKE ? "
                                   "OR m.mat_003 LIKE ? OR m.mat_004 LIKE ? OR m.mat_004 LIKE ?) ORDER BY m.mat_003 LIMIT ?"),
                    {EmpresaLogada(), p[0], p[1], p[0], p[1], aLimite});
}

// Exact match on the trimmed mat_004, unlike the search above. If the code is repeated, the lowest
// mat_001 wins, so the answer is stable. An empty map means not found, and callers must test for
// it.
QVariantMap TEdicaoNFe::ProdutoPorCodigo(TdmNFeDados& aDados, const QString& aCodigo) {
    const auto l = Consulta(aDados.Conexao(),
                            QStringLiteral("SELECT m.*, u.uni_003 AS unidade, (SELECT b.descricao FROM ibpt b WHERE "
                                           "b.ncm = m.ncm LIMIT 1) AS descricao FROM materiais m LEFT JOIN unidades u ON "
                                           "u.uni_001 = m.uni_001 AND u.emp_001 = m.emp_001 WHERE m.emp_001 = ? "
                                           "AND m.sit_001 = 4 AND m.mat_004 = ? ORDER BY m.mat_001 LIMIT 1"),
                            {EmpresaLogada(), aCodigo.trimmed()});
    return l.empty() ? QVariantMap() : l.front();
}

std::vector<QVariantMap> TEdicaoNFe::PesquisaNCM(TdmNFeDados& aDados, const QString& aTexto, int aLimite) {
    // A single pattern as typed, without the upper-case variant, so the case of the description
    // matters here. DISTINCT shows a code once when ibpt repeats it with the same description; the
    // limit applies after that.
    const QString t = QLatin1Char('%') + aTexto + QLatin1Char('%');
    return Consulta(aDados.Conexao(),
                    QStringLiteral("SELECT DISTINCT ncm, descricao FROM ibpt WHERE ncm LIKE ? OR descricao LIKE ? "
                                   "ORDER BY ncm LIMIT ?"),
                    {t, t, aLimite});
}

}  // namespace zunfo
