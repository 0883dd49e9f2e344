/*
 * Stores and reads model 55 invoices in PostgreSQL: it numbers and inserts notes, loads their rows
 * into maps held by the module, and writes items and linked coupons. Statements are built by
 * Prepara and run by Roda, which raise on failure; the methods above them either let that through,
 * turn it into a result, or show it in a dialog. A new note goes from GravarNovaNFe to
 * InsereNovaNFe, which takes the number under a lock, settles the numeric code, builds the key and
 * inserts the row, in that order because each step needs the one before. For reading,
 * PosicionarNFe fills qryNFe only; the Abrir methods load the child lists separately, and
 * Agregados sums whatever cdsNFeItem holds at that moment.
 */
#include "fiscal/nfe55/uDmNFe.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uChavesEstacao.h"
#include "core/uConexaoPg.h"
#include "core/uConfigIni.h"
#include "core/uArredondamento.h"
#include "core/uDm.h"
#include "core/uPostagemSessao.h"
#include "core/uDmHelpers.h"
#include "core/uDmConsultas.h"
#include "core/uFuncoesDB.h"
#include "core/uMainDatabase.h"
#include "core/uSegredos.h"
#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uZOReConversao.h"
#include "fiscal/base/uZOReMailSmtp.h"
#include "fiscal/nfe/uApuracaoCFOPNFe.h"
#include "fiscal/nfe/uZOReNFe.h"

#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace zunfo {

using Dialog::Sistema::TDialog;

namespace {

const QString kNFE = QStringLiteral("NFE");

// Binds a list by position, or one plain value to the first placeholder. An invalid, null or
// empty-string value binds nothing, which is how a statement without parameters gets through. To
// bind an empty or null value on purpose, pass it inside a list, whose elements are bound without
// that test.
void Vincula(QSqlQuery& q, const QVariant& parametros) {
    if (parametros.typeId() == QMetaType::QVariantList || parametros.typeId() == QMetaType::QStringList) {
        const QVariantList l = parametros.toList();
        for (int i = 0; i < l.size(); ++i) q.bindValue(i, l.at(i));
    } else if (parametros.isValid() && !parametros.isNull() &&
               !(parametros.typeId() == QMetaType::QString && parametros.toString().isEmpty())) {
        q.bindValue(0, parametros);
    }
}

// Turns the query's current row into a map keyed by column name. If a select returns two columns
// with the same name, the later one replaces the earlier, so joined columns that could clash need
// an alias.
QVariantMap Linha(const QSqlQuery& q) {
    QVariantMap m;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i) m.insert(r.fieldName(i), q.value(i));
    return m;
}

QSqlQuery Prepara(QSqlDatabase db, const QString& sql) {
    QSqlQuery q(db);
    // Forward-only has to be set before the statement runs. Rows can then only be walked with
    // next(), which is all the readers here do.
    q.setForwardOnly(true);
    // The native code goes along with the text so that a handler can tell database errors apart
    // without parsing the message.
    if (!q.prepare(sql)) throw EDatabaseError(q.lastError().text(), q.lastError().nativeErrorCode());
    return q;
}

void Roda(QSqlQuery& q) {
    if (!q.exec()) throw EDatabaseError(q.lastError().text(), q.lastError().nativeErrorCode());
}

// The stored columns of nfe_item an insert writes (all but id); the update leaves out id_nota
// and gtin.
const QStringList& ColunasItem() {
    // The fragments are joined and split at single spaces, so each fragment except the last must
    // end in a space; without it two column names would fuse into one. The order here is also the
    // order of the placeholders and bound values in Aplica.
    static const QStringList c = QStringLiteral(
        "item cod_produto descricao cfop ncm cest und quantidade vl_unitario sub_total vl_total vl_desconto vl_outros "
        "vl_frete vl_seguro origem cst pis_cst cofins_cst inf_adicional vl_imposto_transparencia cupom id_nota gtin "
        "icms_percentual_rbase icms_vbase icms_aliquota icms_vimposto pis_vbase pis_aliquota pis_vimposto cofins_vbase "
        "cofins_aliquota cofins_vimposto sn_aliqcredito sn_vcredito icmsstret_vbase icmsstret_aliquota icmsstret_vimposto "
        "icmsstret_vimposto_substituto ipi_vdevolucao ipi_pdevolucao ref_cst ref_cclasstrib ref_aliq_ibs_mun "
        "ref_aliq_ibs_uf ref_aliq_cbs ref_red_ibs ref_red_cbs ref_aliq_efet_ibs_mun ref_aliq_efet_ibs_uf "
        "ref_aliq_efet_cbs ref_v_bc ref_v_ibs_mun ref_v_ibs_uf ref_v_cbs ref_v_ibs ref_v_item")
                                  .split(QLatin1Char(' '));
    return c;
}

// GravarCupom excludes none of these from an update, so an edited coupon row must still carry its
// id_nota.
const QStringList& ColunasCupom() {
    static const QStringList c = {QStringLiteral("n_venda"), QStringLiteral("n_sat"), QStringLiteral("valor_cupom"),
                                  QStringLiteral("chave_sat"), QStringLiteral("id_nota")};
    return c;
}

// Every column of `nfe` a new note may be given (the generated id aside).
const QStringList& ColunasNFe() {
    // InsereNovaNFe walks this list, not the caller's map: a key of the map that is not named here
    // is silently left out of the insert.
    static const QStringList c = QStringLiteral(
        "situacao modelo serie numero chave_acesso finalidade versao_nfe ambiente tipo_documento consumidor_final "
        "forma_pagamento destino_operacao municipio_ocorrencia uf_ocorrencia dthr_emissao dthr_saida tipo_atendimento "
        "natureza_operacao cnpj_cpf_destinatario razao_nome_destinatario insc_est_destinatario cep_destinatario "
        "logradouro_destinatario numero_destinatario bairro_destinatario cidade_destinatario codigo_cidade_destinatario "
        "uf_destinatario email_destinatario fone_destinatario contribuinte_icms tipo_frete cnpj_cpf_transportadora "
        "razao_nome_transportadora insc_est_transportadora cep_transportadora logradouro_tranportadora "
        "numero_transportadora bairro_transportadora cidade_transportadora uf_transportadora veiculo_placa uf_veiculo "
        "vol_quantidade vol_especie vol_marca vol_numero vol_pesoliquido vol_pesobruto observacao dhrecbto nprot cstat "
        "xmotivo xml vl_base_icms vl_icms vl_base_icms_st vl_icms_st vl_desconto vl_produtos vl_frete vl_seguro "
        "vl_outras vl_ipi vl_total_nf vl_pis vl_cofins codigo_numerico tipo_emissao id_nota vl_lei_transparencia "
        "meio_pagamento nfe_referenciada descricao_pagamento online vl_ipi_devolucao ref_ibscbs_v_bc ref_ibscbs_v_ibs "
        "ref_ibscbs_v_ibs_mun ref_ibscbs_v_ibs_uf ref_ibscbs_v_cbs ref_ibscbs_v_nf_total id_empresa")
                                  .split(QLatin1Char(' '));
    return c;
}

// The item query: every stored column and, read-only, the product's fuel and benefit columns
// and its tributable unit. An item whose product is gone stays in the list (its product
// columns empty) so it is seen and refused at sending, never dropped.
QString SqlItens() {
    // The first placeholder is the company and the second the note's id_nota, in the order they
    // stand in the text. LIMIT 1 inside each lateral join keeps one row per item even if a product
    // code is registered twice; a plain join would repeat the item and inflate the totals.
    return QStringLiteral(
        "SELECT i.*, m.mat_004 AS produto_cadastrado, m.codigo_anp, m.descricao_anp, m.icms_partida, m.porcentagem_glp, "
        "m.porcentagem_gni, m.porcentagem_gnn, m.quantidade_tributavel, m.ref_integra_base_icms, m.ref_nao_integra_bc, "
        "m.c_benef, u.uni_003 FROM nfe_item i "
        "LEFT JOIN LATERAL (SELECT * FROM materiais p WHERE p.mat_004 = i.cod_produto AND p.emp_001 = ? "
        "ORDER BY p.mat_001 LIMIT 1) m ON true "
        "LEFT JOIN LATERAL (SELECT un.uni_003 FROM unidades un WHERE un.uni_001 = m.und_tributavel "
        "AND un.emp_001 = m.emp_001 LIMIT 1) u ON true "
        "WHERE i.id_nota = ? ORDER BY i.item, i.id");
}

}  // namespace

// ---------------------------------------------------------------- module

TdmNFeDados::TdmNFeDados(const QString& conexao) : FConexao(conexao) {}

// Only a connection this object named for itself is closed and removed; with an empty name the
// main connection is left alone for its other users. The invoice component is destroyed first,
// while the connection still exists.
TdmNFeDados::~TdmNFeDados() {
    FZOReNFe.reset();
    if (!FConexao.isEmpty() && QSqlDatabase::contains(FConexao)) {
        { QSqlDatabase::database(FConexao, false).close(); }
        // Qt requires that no QSqlDatabase handle to the connection is alive at this call, which
        // is why the handle used for closing above is a temporary in its own block.
        QSqlDatabase::removeDatabase(FConexao);
    }
}

// A cloned connection starts closed, so the first call opens it, and later calls reopen it when it
// is found broken. A reopened connection is a new server session: a transaction or lock held by
// the old one does not carry over.
QSqlDatabase TdmNFeDados::Conexao() {
    if (FConexao.isEmpty()) return MainDatabase();
    QSqlDatabase db = QSqlDatabase::contains(FConexao) ? QSqlDatabase::database(FConexao, false)
                                                       : QSqlDatabase::cloneDatabase(MainDatabaseName(), FConexao);
    if (!db.isOpen() || IsConexaoQuebrada(db)) {
        db.close();
        if (!db.open()) throw EDatabaseError(db.lastError().text());
    }
    return db;
}

int TdmNFeDados::LeInteger(const QString& Secao, const QString& Campo, int Padrao) {
    return TConfigIni::LeInteger(Secao, Campo, Padrao);
}
QString TdmNFeDados::LeString(const QString& Secao, const QString& Campo, const QString& Padrao) {
    return TConfigIni::LeString(Secao, Campo, Padrao);
}
bool TdmNFeDados::LeBoolean(const QString& Secao, const QString& Campo, bool Padrao) {
    return TConfigIni::LeBoolean(Secao, Campo, Padrao);
}
QString TdmNFeDados::LeSegredo(const QString& Secao, const QString& Campo) { return TSegredos::Le(Secao, Campo); }
TEmpresa TdmNFeDados::DadosEmpresa() { return dm().FDadosEmpresa; }
bool TdmNFeDados::IsExisteConexaoInternet() { return dm().IsExisteConexaoInternet(); }

// Decides by today's date, not by a note's emission date. The two settings count as 0 and 1 when
// they are missing from the configuration.
bool TdmNFeDados::IsPreencheTagsRTC() {
    const QString geral = QStringLiteral("GERAL");
    return TChavesEstacao::IsPreencheTagsRTC(DadosEmpresa().CRT, QDate::currentDate(),
                                             LeInteger(geral, QStringLiteral("FORCA_REFORMA_TRIBUTARIA"), 0),
                                             LeInteger(geral, QStringLiteral("RPA_REFORMA_TRIBUTARIA"), 1));
}

// Status 1 sums the authorised notes and any other value the cancelled ones. Without a database
// argument this works on the main connection, not on the station's own, and the sum and its
// recording use the same one.
void TdmNFeDados::doProcessaApuracaoCFOP(int aMes, int aAno, int aStatus, QSqlDatabase db) {
    if (!db.isValid()) db = MainDatabase();
    const TTotaisCFOP totais = SomaCFOPDocumentos(TTabelaDocumentoFiscal::NFe, EmpresaLogada(),
                                                  {aStatus == 1 ? QStringLiteral("Autorizada") : QStringLiteral("Cancelada")},
                                                  aMes, aAno, db);
    TdmConsultas::doGravaApuracaoCFOP(EmpresaLogada(), aMes, aAno, aStatus, QStringLiteral("NF-e"), totais, db);
}

// ---------------------------------------------------------------- statements

int TdmNFeDados::Executa(const QString& Sql, const QVariant& Parametros, QString& aErro) {
    // A failure becomes -1 plus the text in aErro, while 0 means the statement ran and touched
    // nothing. Inside a caller's transaction the failure still counts: PostgreSQL refuses further
    // statements until a rollback.
    try {
        QSqlQuery q = Prepara(Conexao(), Sql);
        Vincula(q, Parametros);
        Roda(q);
        return q.numRowsAffected();
    } catch (const Exception& e) {
        aErro = e.message();
        return -1;
    }
}

// An update that matches no row gives 0 and therefore false, the same answer as a failure. Call
// Executa where the two must be told apart.
bool TdmNFeDados::ExecuteQuery(const QString& Sql, const QVariant& Parametros) {
    QString erro;
    return Executa(Sql, Parametros, erro) > 0;
}

bool TdmNFeDados::ExecuteQueryConsulta(const QString& Sql, const QVariant& Parametros, std::vector<QVariantMap>& Linhas) {
    Linhas.clear();
    try {
        QSqlQuery q = Prepara(Conexao(), Sql);
        Vincula(q, Parametros);
        Roda(q);
        while (q.next()) Linhas.push_back(Linha(q));
        return true;
    } catch (...) {
        // Rows gathered before the exception are dropped, so a caller that ignores the result
        // never works on part of a list.
        Linhas.clear();
        return false;
    }
}

bool TdmNFeDados::ValueIn(int Value, std::initializer_list<int> Values) {
    for (const int v : Values)
        if (v == Value) return true;
    return false;
}

// ---------------------------------------------------------------- numbering and key

QString TdmNFeDados::IdNota(int aNumero, int aSerie, int aAmbiente, int aEmpresa) {
    // Number 15, series 1, environment 0 and company 3 give 15-1-0-3. Items and coupons are looked
    // up by this exact text, so changing the format would cut stored notes off from their rows.
    return QStringLiteral("%1-%2-%3-%4").arg(aNumero).arg(aSerie).arg(aAmbiente).arg(aEmpresa);
}

// With SERIE_INICIAL 5, series 2 becomes 5 and series 7 stays 7; 0 turns the rule off. Applying it
// twice changes nothing, so InsereNovaNFe and GerarNumeroNota can both call it.
int TdmNFeDados::SerieNota(int aSerie) {
    const int si = LeInteger(kNFE, QStringLiteral("SERIE_INICIAL"), 0);
    return si > 0 && aSerie < si ? si : aSerie;
}

int TdmNFeDados::GerarNumeroNota(int Serie, int Ambiente) {
    const int si = LeInteger(kNFE, QStringLiteral("SERIE_INICIAL"), 0);
    const int serie = SerieNota(Serie);
    QSqlDatabase db = Conexao();
    // Each company numbers its own notes. One lock per company, model, environment and series,
    // held by the inserting transaction until it commits: the next station reads the number
    // this one stored.
    QSqlQuery l = Prepara(db, QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('nfe_numero_55/' || ?), ?)"));
    l.bindValue(0, QString::number(EmpresaLogada()));
    // The second lock key packs environment and series into one integer: series 1 gives 1 in
    // environment 0 and 1001 in any other. The factor of 1000 keeps the two apart for series up to
    // 999.
    l.bindValue(1, (Ambiente != 0 ? 1 : 0) * 1000 + serie);
    Roda(l);
    // The maximum is read in a statement of its own after the lock is granted. Reading it before,
    // or in the same statement, could miss a number another station committed while this one
    // waited.
    QSqlQuery q = Prepara(db, QStringLiteral("SELECT COALESCE(MAX(numero), 0) FROM nfe WHERE modelo = 55 AND serie = ? "
                                             "AND ambiente = ? AND id_empresa = ?"));
    q.bindValue(0, serie);
    q.bindValue(1, Ambiente);
    q.bindValue(2, EmpresaLogada());
    Roda(q);
    // A series without notes gives 0 from the COALESCE, so its first candidate is 1.
    const int candidato = (q.next() ? q.value(0).toInt() : 0) + 1;
    const int ni = LeInteger(kNFE, QStringLiteral("NUMERO_INICIAL"), 0);
    // With NUMERO_INICIAL 500, a last number of 120 gives 500 and a last number of 700 gives 701.
    // The series has already been raised to SERIE_INICIAL, so when that is above 0 the last test
    // holds only for the starting series itself; with 3 configured, series 4 begins at 1.
    return ni > 0 && candidato < ni && si >= serie ? ni : candidato;
}

// Takes no lock and mixes environments and models, so its result plus one must not be used as a
// new number; GerarNumeroNota is for that. A series without notes gives 0, and a database failure
// raises.
int TdmNFeDados::doUltimaNFe(int aSerie) {
    try {
        QSqlQuery q = Prepara(Conexao(), QStringLiteral("SELECT COALESCE(MAX(numero), 0) FROM nfe WHERE serie = ? "
                                                        "AND id_empresa = ?"));
        q.bindValue(0, aSerie);
        q.bindValue(1, EmpresaLogada());
        Roda(q);
        return q.next() ? q.value(0).toInt() : 0;
    } catch (const Exception& e) {
        throw Exception(e.message());
    }
}

// The upper bound is exclusive, so codes run from 1 to 99999998. The draw repeats until the
// validator accepts the code for this document number, which is why the number must be known
// first.
int TdmNFeDados::CodigoNumerico(int aNumero) {
    int codigo = 0;
    do {
        codigo = static_cast<int>(QRandomGenerator::system()->bounded(1, 99999999));
    } while (!ValidarCodigoNumerico(codigo, aNumero, 8));
    return codigo;
}

QString TdmNFeDados::GerarChave(int AUF, const QDateTime& ADataEmissao, const QString& ACNPJ, int ASerie, int ANumero,
                                int AtpEmi, int ACodigo, int AModelo) {
    if (ACodigo < -2) throw Exception(QStringLiteral("Código Numérico inválido, Chave não Gerada"));
    int codigo = ACodigo;
    // A code drawn here is not handed back to the caller, and two calls for the same note give
    // different keys. InsereNovaNFe therefore passes a code it has already settled, so that the
    // stored code and the key agree.
    if (codigo == -1 || codigo == 0) codigo = CodigoNumerico(ANumero);
    // -2 goes through as the builder's "zeros".
    return GerarChaveAcesso(AUF, ADataEmissao, ACNPJ, AModelo, ASerie, ANumero, AtpEmi, codigo).trimmed();
}

// The series' lock is held from the numbering until Commit, so nothing slow or interactive belongs
// between the two. An exception leaves before Commit is reached.
int TdmNFeDados::GravarNovaNFe(QVariantMap& valores) {
    TTransacao t(Conexao());
    const int id = InsereNovaNFe(valores);
    t.Commit();
    return id;
}

int TdmNFeDados::InsereNovaNFe(QVariantMap& valores) {
    QSqlDatabase db = Conexao();
    const int serie = SerieNota(valores.value(QStringLiteral("serie")).toInt());
    const int ambiente = valores.value(QStringLiteral("ambiente")).toInt();
    // The number comes first because the numeric code is checked against it and the key contains
    // both.
    const int numero = GerarNumeroNota(serie, ambiente);
    const int modelo = valores.value(QStringLiteral("modelo"), 55).toInt();
    bool ok = false;
    // The text is read as a decimal number, so 00012345 becomes 12345. A missing, non-numeric or
    // refused code is replaced by a drawn one.
    int codigo = valores.value(QStringLiteral("codigo_numerico")).toString().trimmed().toInt(&ok);
    if (!ok || !ValidarCodigoNumerico(codigo, numero, 8)) codigo = CodigoNumerico(numero);
    // The emission moment is part of the key, so it is fixed once here and the same value is
    // stored; reading the clock again later could make the row and its key disagree.
    const QDateTime emissao = valores.value(QStringLiteral("dthr_emissao")).toDateTime().isValid()
                                  ? valores.value(QStringLiteral("dthr_emissao")).toDateTime()
                                  : QDateTime::currentDateTime();
    int tpEmis = valores.value(QStringLiteral("tipo_emissao"), 1).toInt();
    // A null or zero emission type in the map reads as 0 and is taken as 1, like a missing one.
    if (tpEmis <= 0) tpEmis = 1;
    const QString uf = valores.value(QStringLiteral("uf_ocorrencia")).toString().trimmed();
    // The key is built from the state of uf_ocorrencia and the company's CNPJ stripped by
    // LimparString. The NFe prefix is removed so that chave_acesso holds the bare key.
    const QString chave = GerarChave(SiglaUFToCodigoUF(uf), emissao, TdmHelpers::LimparString(DadosEmpresa().CNPJ),
                                     serie, numero, tpEmis, codigo, modelo)
                              .remove(QStringLiteral("NFe"));
    // The settled values overwrite the caller's before the column loop reads the map. If the
    // insert then fails, the map keeps a number and key that were not stored; another call with it
    // takes a new number and builds a new key.
    valores[QStringLiteral("modelo")] = modelo;
    valores[QStringLiteral("serie")] = serie;
    valores[QStringLiteral("numero")] = numero;
    valores[QStringLiteral("codigo_numerico")] = QString::number(codigo);
    valores[QStringLiteral("chave_acesso")] = chave;
    valores[QStringLiteral("tipo_emissao")] = tpEmis;
    valores[QStringLiteral("dthr_emissao")] = emissao;
    valores[QStringLiteral("id_nota")] = IdNota(numero, serie, ambiente, EmpresaLogada());
    valores[QStringLiteral("id_empresa")] = EmpresaLogada();
    QStringList cols, marcas;
    QVariantList vals;
    for (const QString& c : ColunasNFe()) {
        // A column missing from the map stays out of the statement, so the table's default
        // applies. A key present with a null value is written as NULL instead.
        if (!valores.contains(c)) continue;
        cols << c;
        marcas << QStringLiteral("?");
        vals << valores.value(c);
    }
    // Both lists are passed to one arg call and replaced together. The values are bound below in
    // the order the columns were collected.
    QSqlQuery q = Prepara(db, QStringLiteral("INSERT INTO nfe (%1) VALUES (%2) RETURNING id")
                                  .arg(cols.join(QLatin1String(", ")), marcas.join(QLatin1String(", "))));
    for (int i = 0; i < vals.size(); ++i) q.bindValue(i, vals.at(i));
    Roda(q);
    if (!q.next()) throw EDatabaseError(QStringLiteral("A NF-e gravada não retornou seu código."));
    return q.value(0).toInt();
}

// ---------------------------------------------------------------- datasets

bool TdmNFeDados::PosicionarNFe(int aId) {
    std::vector<QVariantMap> l;
    // The failure is raised before qryNFe is touched, so the previous note stays current.
    if (!ExecuteQueryConsulta(QStringLiteral("SELECT n.*, n.situacao AS situacao2 FROM nfe n WHERE n.id = ?"), aId, l))
        throw EDatabaseError(QStringLiteral("Não foi possível ler a NF-e %1.").arg(aId));
    // An id without a row empties qryNFe, and the hook still runs, so a screen can react to having
    // no note. The item, coupon and event lists are not reloaded here and still belong to the
    // former note until their Abrir methods are called.
    qryNFe = l.empty() ? QVariantMap() : l.front();
    qryNFeAfterScroll();
    return !qryNFe.isEmpty();
}

// Lists the logged company's notes only. The result of the read is not checked: a database failure
// gives an empty list, unlike PosicionarNFe, which raises.
std::vector<QVariantMap> TdmNFeDados::ListarNFe() {
    std::vector<QVariantMap> l;
    ExecuteQueryConsulta(QStringLiteral("SELECT n.*, n.situacao AS situacao2 FROM nfe n WHERE n.id_empresa = ? ORDER BY n.id DESC"),
                         EmpresaLogada(), l);
    return l;
}

void TdmNFeDados::qryNFeAfterScroll() {
    if (OnNFeAfterScroll) OnNFeAfterScroll();
}

void TdmNFeDados::AbrirItens(const QString& aIdNota) {
    QSqlQuery q = Prepara(Conexao(), SqlItens());
    q.bindValue(0, EmpresaLogada());
    q.bindValue(1, aIdNota);
    Roda(q);
    // The old list is cleared only after the query has run, so an error raised while preparing or
    // running it leaves the items as they were. The other Abrir methods follow the same order.
    cdsNFeItem.clear();
    while (q.next()) cdsNFeItem.push_back(Linha(q));
}

void TdmNFeDados::AbrirCupons(const QString& aIdNota) {
    QSqlQuery q = Prepara(Conexao(), QStringLiteral("SELECT * FROM nfe_cupom_referenciado WHERE id_nota = ? ORDER BY id"));
    q.bindValue(0, aIdNota);
    Roda(q);
    cdsNFeCupom.clear();
    while (q.next()) cdsNFeCupom.push_back(Linha(q));
}

// Events hang on the numeric id of the nfe row, although their column is also called id_nota. The
// text key that items and coupons use does not fit here.
void TdmNFeDados::AbrirEventos(int aIdNFe) {
    QSqlQuery q = Prepara(Conexao(), QStringLiteral("SELECT * FROM nfe_evento WHERE id_nota = ? ORDER BY id"));
    q.bindValue(0, aIdNFe);
    Roda(q);
    qryNFeEvento.clear();
    while (q.next()) qryNFeEvento.push_back(Linha(q));
}

void TdmNFeDados::AbrirInutilizacoes() {
    QSqlQuery q = Prepara(Conexao(), QStringLiteral("SELECT * FROM nfe_inutilizacao WHERE id_empresa = ? ORDER BY id"));
    q.bindValue(0, EmpresaLogada());
    Roda(q);
    qryNFeInutilizacao.clear();
    while (q.next()) qryNFeInutilizacao.push_back(Linha(q));
}

// Sums the rows in memory on each call, so edits not yet saved are counted.
TAgregadosNFeItem TdmNFeDados::Agregados() const {
    TAgregadosNFeItem a;
    // A null or missing column counts as zero, so a misspelt name would give a zero sum and no
    // error. Each value becomes Currency before it is added, so the sums are not accumulated in
    // doubles.
    auto v = [](const QVariantMap& r, const char* c) { return Currency::FromDouble(r.value(QString::fromLatin1(c)).toDouble()); };
    for (const QVariantMap& r : cdsNFeItem) {
        a.SUM_VL_PRODUTO += v(r, "sub_total");
        a.SUM_VL_TRANSPARENCIA += v(r, "vl_imposto_transparencia");
        a.SUM_VL_FRETE += v(r, "vl_frete");
        a.SUM_VL_OUTROS += v(r, "vl_outros");
        a.SUM_VL_DESCONTO += v(r, "vl_desconto");
        a.SUM_VL_SEGURO += v(r, "vl_seguro");
        // A row with vl_total 100, freight 10, insurance 2 and other charges 3 adds 115. The
        // discount is not taken off in this step.
        a.SUM_VL_TOTAL += v(r, "vl_total") + v(r, "vl_frete") + v(r, "vl_seguro") + v(r, "vl_outros");
        a.SUM_VL_ICMS += v(r, "icms_vimposto");
        a.SUM_VL_PIS += v(r, "pis_vimposto");
        a.SUM_VL_COFINS += v(r, "cofins_vimposto");
        a.SUM_VL_BASE_ICMS += v(r, "icms_vbase");
        a.SUM_VL_ICMS_SN += v(r, "sn_vcredito");
    }
    return a;
}

QString TdmNFeDados::FormatoExibicao(const QString& aCampo, const QVariant& aValor) {
    if (aValor.isNull()) return QString();
    static const QStringList datas = {QStringLiteral("dthr_emissao"), QStringLiteral("dthr_saida"), QStringLiteral("dhrecbto"),
                                      QStringLiteral("dthr_cadastro"), QStringLiteral("dthrrecbto")};
    static const QStringList valoresItem = {QStringLiteral("vl_unitario"), QStringLiteral("sub_total"),
                                            QStringLiteral("vl_total"),    QStringLiteral("vl_desconto"),
                                            QStringLiteral("vl_outros"),   QStringLiteral("vl_frete"),
                                            QStringLiteral("vl_seguro"),   QStringLiteral("valor_cupom"),
                                            QStringLiteral("vl_imposto_transparencia")};
    // Pads to six digits: 42 shows as 000042, while a seven-digit number is shown whole.
    if (aCampo == QLatin1String("numero")) return QStringLiteral("%1").arg(aValor.toInt(), 6, 10, QLatin1Char('0'));
    if (datas.contains(aCampo)) return aValor.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (aCampo == QLatin1String("vl_total_nf")) return QStringLiteral("R$ ") + FormataValor(aValor.toDouble());
    // Item amounts are rounded by RoundABNT before formatting, and no thousands separator is
    // written: 1234.5 shows as R$ 1234,50. The only point in the text is the decimal one, so the
    // plain replacement is enough.
    if (valoresItem.contains(aCampo))
        return QStringLiteral("R$ ") + QString::number(RoundABNT(aValor.toDouble(), 2), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
    if (aCampo == QLatin1String("quantidade"))
        return QString::number(aValor.toDouble(), 'f', 3).replace(QLatin1Char('.'), QLatin1Char(','));
    return aValor.toString();
}

namespace {

// Inserts (no id) or updates (by id) one row of a child table; the id of an insert comes back
// in the row.
bool Aplica(TdmNFeDados& dm, QSqlDatabase db, const char* tabela, const QStringList& colunas,
            const QStringList& naoAtualizadas, QVariantMap& linha) {
    try {
        // A null, missing, zero or negative id marks a row not stored yet. Putting the id back
        // after the insert is what makes the next save of the same map an update.
        const bool novo = linha.value(QStringLiteral("id")).isNull() || linha.value(QStringLiteral("id")).toInt() <= 0;
        QStringList cols;
        QVariantList vals;
        for (const QString& c : colunas) {
            if (!novo && naoAtualizadas.contains(c)) continue;
            cols << c;
            // A column missing from the map is bound as NULL, also on an update. The caller must
            // pass the complete row, since a map with only the changed fields would blank the
            // others.
            vals << linha.value(c);
        }
        QString sql;
        if (novo) {
            QStringList marcas;
            for (int i = 0; i < cols.size(); ++i) marcas << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING id")
                      .arg(QLatin1String(tabela), cols.join(QLatin1String(", ")), marcas.join(QLatin1String(", ")));
        } else {
            // The separator supplies the assignments between names: columns a and b become a = ?,
            // b and the template closes the last one, giving SET a = ?, b = ? WHERE id = ?.
            sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE id = ?")
                      .arg(QLatin1String(tabela), cols.join(QLatin1String(" = ?, ")));
            // The id goes last because its placeholder stands after those of the columns.
            vals << linha.value(QStringLiteral("id"));
        }
        QSqlQuery q = Prepara(db, sql);
        for (int i = 0; i < vals.size(); ++i) q.bindValue(i, vals.at(i));
        Roda(q);
        if (novo && q.next()) linha[QStringLiteral("id")] = q.value(0);
        return true;
    } catch (const Exception& e) {
        Q_UNUSED(dm);
        // The error ends here as a dialog and false. A caller with an open transaction must act on
        // that false, because PostgreSQL accepts nothing more in it until a rollback.
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return false;
    }
}

// False has two causes: a failure, which shows the dialog, and an id that matched no row, which
// shows nothing.
bool Exclui(QSqlDatabase db, const char* tabela, int id) {
    try {
        QSqlQuery q = Prepara(db, QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(QLatin1String(tabela)));
        q.bindValue(0, id);
        Roda(q);
        return q.numRowsAffected() > 0;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return false;
    }
}

}  // namespace

bool TdmNFeDados::GravarItem(QVariantMap& aLinha) {
    return Aplica(*this, Conexao(), "nfe_item", ColunasItem(), {QStringLiteral("id_nota"), QStringLiteral("gtin")}, aLinha);
}
bool TdmNFeDados::ExcluirItem(int aId) { return Exclui(Conexao(), "nfe_item", aId); }
bool TdmNFeDados::BloquearItem(int aId) {
    QString erro;
    // Only -1 marks a failure, so the test is on that and not on the row count. Call this inside a
    // transaction: without one the lock ends with the statement. NOWAIT makes a held row fail at
    // once instead of freezing the screen.
    if (Executa(QStringLiteral("SELECT id FROM nfe_item WHERE id = ? FOR UPDATE NOWAIT"), aId, erro) >= 0) return true;
    TDialog::Danger(QStringLiteral("ERRO"), erro);
    return false;
}
bool TdmNFeDados::GravarCupom(QVariantMap& aLinha) {
    return Aplica(*this, Conexao(), "nfe_cupom_referenciado", ColunasCupom(), {}, aLinha);
}
bool TdmNFeDados::ExcluirCupom(int aId) { return Exclui(Conexao(), "nfe_cupom_referenciado", aId); }

// An unknown code gives an empty map, while a database failure raises, so the two cannot be
// confused.
QVariantMap TdmNFeDados::ReformaTributaria(const QString& aCClassTrib) {
    QSqlQuery q = Prepara(Conexao(), QStringLiteral("SELECT * FROM ref_cclasstrib_ibs_cbs WHERE cclasstrib = ?"));
    q.bindValue(0, aCClassTrib);
    Roda(q);
    return q.next() ? Linha(q) : QVariantMap();
}

}  // namespace zunfo
