/*
 * Builds the main data module and keeps the single instance that dm() hands out. The constructor
 * registers the instance, prepares the queries and in-memory datasets, opens the connection and
 * then loads the company row into FDadosEmpresa. Statements run through executa, which turns a
 * database error into a tagged Exception and frees the session from an aborted transaction first.
 * The company row is read through qrEmpresa and written back from that same query, so
 * doGravaEmpresa depends on an earlier successful load.
 */
#include "core/uDm.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/Helper.System.h"
#include "core/Sistema.Formulario.Alert.h"
#include "core/uConsultaCep.h"
#include "core/uFuncoesDB.h"
#include "core/uSessao.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zunfo {

// The joins are LEFT so that a company without a city or audit user still gives its row.
// CarregaDadosEmpresa sets ID before each opening, and doGravaEmpresa later reads it back as the
// key of the row.
const char* const Tdm::SQLEmpresa =
    "SELECT EMP.*, U1.USU_002 AS INCLUSAO, U2.USU_002 AS EDICAO, CID.CID_002, CID.CID_003, EST.EST_003, "
    "PAI.PAI_002, CAST(FN_SITUACOES(EMP.SIT_001) AS VARCHAR(40)) AS SITUACAO "
    "FROM EMPRESAS EMP "
    "LEFT JOIN CIDADES CID ON CID.CID_001 = EMP.CID_001 "
    "LEFT JOIN ESTADOS EST ON EST.EST_001 = CID.EST_001 "
    "LEFT JOIN PAISES PAI ON PAI.PAI_001 = EST.PAI_001 "
    "LEFT JOIN USUARIOS U1 ON U1.USU_001 = EMP.USU_001_1 "
    "LEFT JOIN USUARIOS U2 ON U2.USU_001 = EMP.USU_001_2 "
    "WHERE EMP_001 = :ID";

// Except for OLD_EMP_001, each parameter bears the name of the qrEmpresa field that fills it. A
// further column therefore needs only its "X = :X" pair here, as long as SQLEmpresa returns it.
const char* const Tdm::SQLAtualizaEmpresa =
    "UPDATE EMPRESAS SET EMP_001 = :EMP_001, EMP_002 = :EMP_002, EMP_003 = :EMP_003, EMP_004 = :EMP_004, "
    "EMP_005 = :EMP_005, EMP_006 = :EMP_006, EMP_007 = :EMP_007, EMP_008 = :EMP_008, CEP_004 = :CEP_004, "
    "CEP_003 = :CEP_003, CID_001 = :CID_001, CEP_002 = :CEP_002, EMP_011 = :EMP_011, EMP_012 = :EMP_012, "
    "USU_001_1 = :USU_001_1, USU_001_2 = :USU_001_2, DAT_001_1 = :DAT_001_1, DAT_001_2 = :DAT_001_2, "
    "EMP_013 = :EMP_013, EMP_014 = :EMP_014, CRT_CODIGO = :CRT_CODIGO, TAXADELIVERYPADRAO = :TAXADELIVERYPADRAO, "
    "B_PDV_COLETIVO = :B_PDV_COLETIVO, "
    "B_PERMITE_FECHAMENTO_CAIXA_VENDA_ABERTA = :B_PERMITE_FECHAMENTO_CAIXA_VENDA_ABERTA, "
    "NUMERO_COMANDA_INICIO = :NUMERO_COMANDA_INICIO, NUMERO_COMANDA_FIM = :NUMERO_COMANDA_FIM, "
    "NUMERO_NFCE = :NUMERO_NFCE, CERTIFICADO = :CERTIFICADO, SENHA_CERTIFICADO = :SENHA_CERTIFICADO "
    "WHERE EMP_001 = :OLD_EMP_001";

// NOWAIT makes the server raise an error at once when another session holds the row, instead of
// leaving the screen hanging. %1 is replaced by the company number as text.
const char* const Tdm::SQLTravaEmpresa = "SELECT * FROM EMPRESAS WHERE EMP_001 = %1 FOR UPDATE NOWAIT";

const char* const Tdm::SQLImpressoras = "SELECT * FROM impressoras WHERE computador = :computador ORDER BY codigo";

const char* const Tdm::SQLInsereImpressora =
    "INSERT INTO impressoras (codigo, nome, impressora, bobina, computador) "
    "VALUES (:codigo, :nome, :impressora, :bobina, :computador)";

namespace {

// Not owned: it points to the living Tdm, is set by its constructor and is cleared by the
// destructor or by a failed load.
Tdm* g_dm = nullptr;

// Values go in by list order and the names in the list are ignored, so callers must add them in
// the order in which the statement first mentions its parameters. A null list leaves the
// parameters as they are.
void atribuiParametros(TQuery& q, const TParams* params) {
    if (params == nullptr) return;
    QVariantList valores;
    valores.reserve(params->Count());
    for (int i = 0; i < params->Count(); ++i) valores.append(params->Items(i).Value());
    q.SetParamsByPosition(valores);
}

// A failed statement inside a transaction leaves the session refusing everything until the
// transaction ends. A TTransacao ends its own (its Commit then fails loudly); any other is
// rolled back here so the next statement runs.
void recuperaTransacaoAbortada(QSqlDatabase db) {
    if (!db.isValid() || !db.isOpen() || TTransacao::IsAberta(db)) return;
    // A healthy session answers this probe, and then nothing is rolled back, so an ordinary error
    // outside an aborted transaction costs only one small query.
    QSqlQuery sonda(db);
    if (sonda.exec(QStringLiteral("SELECT 1"))) return;
    // 25P02 is PostgreSQL's code for a transaction that has already failed. Any other probe error,
    // such as a lost connection, is left alone, since a rollback would not cure it.
    if (sonda.lastError().nativeErrorCode() == QLatin1String("25P02")) db.rollback();
}

// Runs work and translates only EDatabaseError; other exceptions pass through. q must be on the
// connection that work uses, because that is the one recovered. When the handler runs, objects
// local to work are already destroyed, including the TTransacao of doGravaEmpresa.
template <class Work>
void executa(TQuery& q, Work work) {
    try {
        work();
    } catch (const EDatabaseError& e) {
        recuperaTransacaoAbortada(q.Connection());
        throw Exception(TaggedMessage(QString::fromUtf8(Tdm::TagInstrucaoSQL), e.message()));
    }
}

// 1 as true, 0 as false; the columns hold integers.
bool inteiroLigado(TDataSet& ds, const QString& campo) { return CampoInteiro(ds, campo) != 0; }

// A null column counts as false. This is for boolean columns; the ones holding 0 or 1 go through
// inteiroLigado.
bool logico(TDataSet& ds, const QString& campo) {
    TField& f = Campo(ds, campo);
    return !f.IsNull() && f.AsBoolean();
}

}  // namespace

// Each alert is shown as an error, on the right and stacked with those already open, whatever
// image index the caller passes.
void TAlertWindowManager::Show(const QString& aCaption, const QString& aTexto, int /*aImageIndex*/) const {
    using namespace Sistema::Formulario::Alert;
    TViewAlert alerta;
    alerta.tpAlert = TAlertType::aError;
    alerta.tpPosition = TAlertPosition::aRight;
    alerta.fTitulo = aCaption;
    alerta.fMensagem = aTexto;
    alerta.fEmpilhaNotication = true;
    alerta.Show();
}

Tdm::Tdm(const TAbreConexao& abreConexao) {
    // Thrown before g_dm is touched, so the instance already living stays registered.
    if (g_dm != nullptr) throw Exception(QStringLiteral("O módulo de dados principal já foi criado."));
    // Registered before the load, so that code run by abreConexao can already call dm(), although
    // the object is still being built.
    g_dm = this;
    qrEmpresa.SetSQL(QString::fromUtf8(SQLEmpresa));
    qryImpressoras.SetSQL(QString::fromUtf8(SQLImpressoras));
    // Points into this same object, which is one reason why Tdm must not be copied.
    ZOReMTer.Balanca = &ZOReBALTerminal;
    ZOReIBPTax = std::make_unique<TZOReIBPTax>();

    // The field definitions must be complete before CreateDataSet, which builds the dataset from
    // them.
    cdsTerminal.FieldDefs() = {{QStringLiteral("IP"), TFieldType::ftString, 20},
                               {QStringLiteral("STATUS"), TFieldType::ftInteger, 0}};
    cdsTerminal.CreateDataSet();
    for (const char* campo : {"IP", "COMANDA", "PRODUTO", "QTDE", "MESA", "IMPRIMIR"})
        cdsComanda.FieldDefs().append({QString::fromLatin1(campo), TFieldType::ftString, 20});
    cdsComanda.FieldDefs().append({QStringLiteral("USUARIO"), TFieldType::ftString, 10});
    cdsComanda.CreateDataSet();

    try {
        Classe::Dialog::Message::TDialogMessage::ShowWaitMessage(QStringLiteral("Carregando dados da empresa ..."), [&] {
            if (abreConexao) abreConexao();
            CarregaDadosEmpresa();
        });
    } catch (...) {
        // A constructor that throws never gets its destructor run, so the pointer is cleared here.
        // Otherwise dm() would hand out a dead object and a second attempt would be refused.
        g_dm = nullptr;
        throw;
    }
}

Tdm::~Tdm() {
    if (g_dm == this) g_dm = nullptr;
}

Tdm& dm() {
    if (g_dm == nullptr) throw Exception(QStringLiteral("O módulo de dados principal ainda não foi criado."));
    return *g_dm;
}

bool IsDmCriado() { return g_dm != nullptr; }

void Tdm::doExecSQL(const QString& ASQL, const TParams* AParams) {
    TQuery q(MainDatabase());
    // The text is set before the values, since these are matched to the parameters found in it.
    executa(q, [&] {
        q.SetSQL(ASQL);
        atribuiParametros(q, AParams);
        q.ExecSQL();
    });
}

void Tdm::doOpenSQL(TQuery& AQry, const QString& ASQL, const TParams* AParams) {
    // The module's own queries follow the main connection, which the connection module may
    // have opened anew since.
    if (g_dm != nullptr && (&AQry == &g_dm->qry || &AQry == &g_dm->qryImpressoras || &AQry == &g_dm->qrEmpresa))
        AQry.SetConnection(MainDatabase());
    executa(AQry, [&] {
        AQry.SetSQL(ASQL);  // closes it; opening replaces the fields with the new statement's
        atribuiParametros(AQry, AParams);
        AQry.Open();
    });
}

// PostgreSQL stores unquoted names in lower case and this comparison is exact, so "EMPRESAS" finds
// nothing where "empresas" does.
bool Tdm::IsColunaExiste(const QString& aTabela, const QString& aColuna) {
    TQuery q(MainDatabase());
    TParams p;
    p.CreateParam(QStringLiteral("tabela"), aTabela);
    p.CreateParam(QStringLiteral("coluna"), aColuna);
    doOpenSQL(q,
              QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = 'public' "
                             "AND table_name = :tabela AND column_name = :coluna"),
              p);
    return IsPossuiRegistros(&q);
}

// The condition is part of the query, so finding a row is the answer. It asks the database on each
// call and does not use the IntegraErpOnline value loaded earlier.
bool Tdm::IsHabilitaGlindoOnline() {
    try {
        TQuery q(MainDatabase());
        TParams p;
        p.CreateParam(QStringLiteral("emp"), DadosSessao().iEmp);
        doOpenSQL(q, QStringLiteral("SELECT habilita_online FROM empresas WHERE habilita_online = 1 AND emp_001 = :emp"), p);
        return IsPossuiRegistros(&q);
    } catch (const Exception& e) {
        Dialog::Sistema::TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return false;
    }
}

void Tdm::CarregaDadosEmpresa() {
    try {
        executa(qrEmpresa, [&] {
            qrEmpresa.Close();
            qrEmpresa.SetConnection(MainDatabase());
            // The logged company; before any login, company 1.
            qrEmpresa.SetParam(QStringLiteral("ID"), DadosSessao().iEmp > 0 ? DadosSessao().iEmp : 1);
            qrEmpresa.Open();
        });
        // Without a row the record keeps its present values.
        if (qrEmpresa.IsEmpty()) return;

        TEmpresa& e = FDadosEmpresa;
        TQuery& q = qrEmpresa;
        e.Id = 1;
        e.RazaoSocial = CampoString(q, QStringLiteral("emp_002"));
        e.NomeFantasia = CampoString(q, QStringLiteral("emp_003"));
        e.CNPJ = CampoString(q, QStringLiteral("emp_004"));
        e.InscricaoEstadual = CampoString(q, QStringLiteral("emp_005"));
        e.CEP = CampoString(q, QStringLiteral("cep_002"));
        e.Logradouro = CampoString(q, QStringLiteral("cep_004"));
        e.Numero = CampoString(q, QStringLiteral("emp_007"));
        e.Bairro = CampoString(q, QStringLiteral("cep_003"));
        e.Cidade = CampoString(q, QStringLiteral("cid_002"));
        // Reduced to its digits, so a stored code with no digits counts as empty and triggers the
        // lookup at the end of the load.
        e.CidadeIBGE = LimparString(CampoString(q, QStringLiteral("codigo_ibge")));
        e.UF = CampoString(q, QStringLiteral("est_003"));
        e.Telefone = CampoString(q, QStringLiteral("emp_013"));
        e.CRT = CampoInteiro(q, QStringLiteral("crt_codigo"));
        e.Email = CampoString(q, QStringLiteral("emp_014"));
        e.AlquitaSN = CampoFloat(q, QStringLiteral("aliquota_sn"));
        e.ControlaJustificativaDesconto = logico(q, QStringLiteral("controla_justificativa_desconto"));
        e.ControlaJustificativaCancelamento = logico(q, QStringLiteral("controla_justificativa_cancelamento"));
        e.NumeroPedidoPorCanal = CampoInteiro(q, QStringLiteral("numero_pedido_por_canal"));
        // -1 marks a company without a reseller, so that a null stays distinct from a stored 0.
        e.IdRevenda = IsCampoNulo(q, QStringLiteral("id_revenda")) ? -1 : CampoInteiro(q, QStringLiteral("id_revenda"));
        e.BloqueiaVendaEstoqueNegativo = logico(q, QStringLiteral("bloqueia_estoque_negativo"));
        e.ControlaDesconto = logico(q, QStringLiteral("controla_desconto"));
        e.PercentualDesconto = CampoInteiro(q, QStringLiteral("percentual_desconto"));
        e.IntegraErpOnline = CampoInteiro(q, QStringLiteral("habilita_online"));
        e.ModoEscpos = inteiroLigado(q, QStringLiteral("modo_escpos"));
        e.IntervaloMonitoramento = CampoInteiro(q, QStringLiteral("intervalo_monitoramento"));
        e.IntervaloImpressoes = CampoInteiro(q, QStringLiteral("intervalo_impressoes"));
        e.FilaUnica = CampoInteiro(q, QStringLiteral("fila_unica"));
        e.ExibeMsgErroImpressora = inteiroLigado(q, QStringLiteral("exibe_msg_erro_impressora"));
        e.ExibeMsgOcupadaImpressora = inteiroLigado(q, QStringLiteral("exibe_msg_ocupado_impressora"));
        e.PercentagemTaxaServico = CampoFloat(q, QStringLiteral("taxa_servico"));
        e.TaxaServicoRegulamentada = inteiroLigado(q, QStringLiteral("taxa_servico_regulamentada"));

        // The web is probed only when the city code is missing. When the constructor runs this
        // load, both virtual calls reach Tdm's own versions, even if a derived class overrides
        // them.
        if (e.CidadeIBGE.isEmpty() && IsExisteConexaoInternet()) DoConsultaIbge(CampoString(q, QStringLiteral("cep_002")));
    } catch (const std::exception&) {
        // the record keeps what it had; screens go on with it
    }
}

void Tdm::doGravaEmpresa() {
    if (!qrEmpresa.Active() || qrEmpresa.IsEmpty())
        throw Exception(QString::fromUtf8(TagInstrucaoSQL) + QStringLiteral("Não há registro da empresa para gravar."));
    // The key the row was opened with, so the UPDATE still finds the row if EMP_001 was edited in
    // the record.
    const QVariant antigo = qrEmpresa.Param(QStringLiteral("ID"));
    QSqlDatabase db = MainDatabase();
    TQuery trava(db);
    TQuery atualiza(db);
    executa(atualiza, [&] {
        // Lives inside the lambda so that a failed lock or update ends the transaction before
        // executa's handler looks at the session.
        TTransacao transacao(db);
        // The key is our own integer. Unprepared on purpose: a prepared statement that fails
        // inside a transaction cannot be released and would stay on the session.
        trava.SetSQL(QString::fromUtf8(SQLTravaEmpresa).arg(antigo.toInt()));
        // Must come before the UPDATE, which would otherwise wait for another station's lock
        // instead of failing at once.
        trava.Open();
        atualiza.SetSQL(QString::fromUtf8(SQLAtualizaEmpresa));
        // A parameter is filled from the field of the same name in qrEmpresa's current record,
        // except the old key, which has no such field.
        for (const QString& nome : atualiza.ParamNames()) {
            if (nome.compare(QLatin1String("OLD_EMP_001"), Qt::CaseInsensitive) == 0)
                atualiza.SetParam(nome, antigo);
            else
                atualiza.SetParam(nome, CampoVariant(qrEmpresa, nome));
        }
        atualiza.ExecSQL();
        // Makes the update permanent and releases the row lock.
        transacao.Commit();
    });
}

bool Tdm::IsExisteConexaoInternet() {
    try {
        return Helper::System::THelperSystem::doTemConexaoInternet();
    } catch (...) {
        // A probe that fails for whatever reason counts as offline, so callers simply skip the web
        // lookup.
        return false;
    }
}

void Tdm::DoConsultaIbge(const QString& ACEP) {
    try {
        const TEndereco e = TConsultaCep::DoConsultaCEP(ACEP);
        // An unsuccessful lookup leaves both the record in memory and the row untouched, without
        // telling the user.
        if (!e.EnderecoOK) return;
        // Set before the UPDATE, so the program has the code for this run even if storing it
        // fails.
        FDadosEmpresa.CidadeIBGE = e.CodigoIBGE;
        // qry is shared by the lookups, so a caller must not still be reading rows from it when it
        // gets here.
        qry.Close();
        qry.SetSQL(QStringLiteral("UPDATE EMPRESAS SET CODIGO_IBGE = :IBGE WHERE emp_001 = :EMP"));
        qry.SetParam(QStringLiteral("IBGE"), e.CodigoIBGE);
        qry.SetParam(QStringLiteral("EMP"), FDadosEmpresa.Id > 0 ? FDadosEmpresa.Id : 1);
        qry.ExecSQL();
    } catch (const EAbort&) {
        // EAbort goes on to the caller without a message; the other errors are shown and end here.
        throw;
    } catch (const Exception& e) {
        Dialog::Sistema::TDialog::Danger(QStringLiteral("ALERTA"), e.message());
    } catch (const std::exception& e) {
        Dialog::Sistema::TDialog::Danger(QStringLiteral("ALERTA"), QString::fromUtf8(e.what()));
    }
}

void Tdm::DoEnviaVencimentoCertificado(const QDate& aVencimento) const {
    TdmApiFabricante::DoEnviaVencimentoCertificado(aVencimento, FDadosEmpresa.CNPJ);
}

}  // namespace zunfo
