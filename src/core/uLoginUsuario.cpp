/*
 * Checks a login and password, fills the session record behind DadosSessao() and maintains the
 * passwords kept in USUARIOS. Valida_Usuario and ConfirmaCredenciais both select candidates by
 * login and let localizaSenha leave the query on the row whose password matches, so what they read
 * afterwards belongs to that user. Valida_Usuario and RecarregaPermissoes then share
 * preencheSessao, which ends by running the action registered through SetAoCarregarUsuario.
 * ConfirmaCredenciais answers in a TConfirmacao and leaves the session as it was.
 */
#include "core/uLoginUsuario.h"

#include "core/Exceptions.h"
#include "core/Helper.System.h"
#include "core/uConfigIni.h"
#include "core/uDataSet.h"
#include "core/uFuncoesDB.h"
#include "core/uSenhaUsuario.h"

#include <functional>

namespace zunfo {
namespace {

using Helper::System::THelperSystem;

// Returns a reference to a function-local static, so the setter and preencheSessao share one
// object that is built on first use, whatever the order of static initialisation.
std::function<void()>& aoCarregar() {
    static std::function<void()> acao;
    return acao;
}

// Every boolean right or role of usuarios that a caller may name for a confirmation.
const QStringList& colunasPermissao() {
    // Built once, on the first call. Columns of PermissoesSessao() are taken over automatically;
    // the ones appended below are rights the session record does not carry through that table.
    static const QStringList colunas = [] {
        QStringList c;
        for (const TPermissaoSessao& p : PermissoesSessao()) c << QString::fromLatin1(p.Coluna);
        c << QStringLiteral("b_permite_excluir_pagamento") << QStringLiteral("b_permite_reimpressao")
          << QStringLiteral("b_transferencia_item") << QStringLiteral("b_cancelamento_item")
          << QStringLiteral("b_reimpressao_item") << QStringLiteral("b_converter_para_mesa")
          << QStringLiteral("b_receber_conta") << QStringLiteral("b_impressao_totalizador_caixa")
          << QStringLiteral("b_acesso_devolucao") << QStringLiteral("b_funcao_garcom")
          << QStringLiteral("b_funcao_entregador");
        return c;
    }();
    return colunas;
}

// No row limit: logins that differ only in letter case all come back, and localizaSenha tries them
// in USU_001 order.
const char* const kSelecaoLogin =
    " SELECT * "
    " FROM USUARIOS USU "
    " WHERE upper(USU.USU_003) = upper(:USUARIO) "
    " and USU.SIT_001 = 4 "
    "   AND USU.DAT_001_3 IS NULL "
    " ORDER BY USU.USU_001 ";

// Replaces a password kept as typed by its verifier; a row changed meanwhile is left alone.
void guardaVerificador(int iUsuario, const QString& senhaTexto) {
    TQuery q;
    // The old text in the WHERE makes this a compare-and-set: if another station changed the
    // password first, no row matches and the newer value stays.
    q.SetSQL(QStringLiteral(" UPDATE USUARIOS SET USU_004 = :SENHA WHERE USU_001 = :USU AND USU_004 = :SENHA_ANTIGA "));
    q.SetParam(QStringLiteral("SENHA"), SenhaUsuario::GeraHash(senhaTexto));
    q.SetParam(QStringLiteral("USU"), iUsuario);
    q.SetParam(QStringLiteral("SENHA_ANTIGA"), senhaTexto);
    q.ExecSQL();
}

// The first row of the open query whose stored password matches; false when none does.
bool localizaSenha(TQuery& q, const QString& sSenha) {
    // The cursor stays on the matching row when this returns true; callers read the user's fields
    // from it without searching again.
    for (q.First(); !q.Eof(); q.Next()) {
        const QString armazenada = q.FieldByName(QStringLiteral("USU_004")).AsString();
        switch (SenhaUsuario::Confere(sSenha, armazenada)) {
        case SenhaUsuario::TConferencia::cfValida:
            return true;
        case SenhaUsuario::TConferencia::cfTextoPlano:
            guardaVerificador(q.FieldByName(QStringLiteral("USU_001")).AsInteger(), sSenha);
            return true;
        case SenhaUsuario::TConferencia::cfInvalida:
            // Leaves the switch only, so the loop goes on to the next user with the same login.
            break;
        }
    }
    return false;
}

// Needs q on a user's row that has USU_001, USU_002 and every column named in PermissoesSessao();
// this is why both callers select all columns.
void preencheSessao(TQuery& q, const QString& sLogin) {
    Projeto& p = DadosSessao();
    p.sUsuario = q.FieldByName(QStringLiteral("USU_002")).AsString();
    p.iUsuario = q.FieldByName(QStringLiteral("USU_001")).AsInteger();
    p.sLoginUsuario = sLogin;
    p.bAvisouImpressoraCaixa = false;
    p.bGravaLogAtividadeMobile = TConfigIni::LeBoolean(QStringLiteral("MOBILE"), QStringLiteral("GRAVA_LOG_ATIVIDADE"), false);
    TLoginUsuario::CarregaContaEmail(p);
    // Flag is a pointer to a member of Projeto, so each table entry copies its own column into its
    // own field.
    for (const TPermissaoSessao& perm : PermissoesSessao())
        p.*perm.Flag = q.FieldByName(QString::fromLatin1(perm.Coluna)).AsBoolean();
    // Tested first because calling an empty std::function throws. It runs last so the action sees
    // the record already filled.
    if (aoCarregar()) aoCarregar()();
}

}  // namespace

void TLoginUsuario::CarregaEmpresa() {
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT EMP_001, EMP_002 FROM EMPRESAS ORDER BY EMP_001"));
    q.Open();
    if (q.IsEmpty()) return;
    DadosSessao().iEmp = q.FieldByName(QStringLiteral("EMP_001")).AsInteger();
    DadosSessao().sEmp = q.FieldByName(QStringLiteral("EMP_002")).AsString();
}

QStringList TLoginUsuario::ListaUsuarios() {
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT usu_003 FROM usuarios WHERE sit_001=4 ORDER BY usu_003"));
    q.Open();
    QStringList nomes;
    for (q.First(); !q.Eof(); q.Next()) nomes << q.Fields(0).AsString();
    return nomes;
}

bool TLoginUsuario::Valida_Usuario(const QString& sUsuario, const QString& sSenha) {
    TQuery q;
    q.SetSQL(QString::fromLatin1(kSelecaoLogin));
    q.SetParam(QStringLiteral("USUARIO"), sUsuario);
    q.Open();
    // Nothing in the session is written before this test passes, so a refused login keeps the
    // previous user's data.
    if (!localizaSenha(q, sSenha)) return false;
    preencheSessao(q, sUsuario);
    return true;
}

bool TLoginUsuario::RecarregaPermissoes(int iUsuario) {
    TQuery q;
    q.SetSQL(QStringLiteral(" SELECT * FROM USUARIOS USU WHERE USU.USU_001 = :USU AND USU.SIT_001 = 4 "
                            " AND USU.DAT_001_3 IS NULL "));
    q.SetParam(QStringLiteral("USU"), iUsuario);
    q.Open();
    if (q.IsEmpty()) return false;
    // Reloading the logged user keeps the login as it was typed; for another id the login comes
    // from the row, and the session changes to that user.
    preencheSessao(q, DadosSessao().iUsuario == iUsuario ? DadosSessao().sLoginUsuario
                                                          : q.FieldByName(QStringLiteral("USU_003")).AsString());
    return true;
}

int TLoginUsuario::UsuarioSemSenha(const QString& sUsuario) {
    TQuery q;
    // COALESCE makes a null password count as an empty one. If several users qualify, the lowest
    // USU_001 is answered.
    q.SetSQL(QStringLiteral(" SELECT USU_001 FROM USUARIOS WHERE upper(USU_003) = upper(:USUARIO) AND SIT_001 = 4 "
                            " AND DAT_001_3 IS NULL AND COALESCE(USU_004, '') = '' ORDER BY USU_001 "));
    q.SetParam(QStringLiteral("USUARIO"), sUsuario.trimmed());
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
}

bool TLoginUsuario::GravaNovaSenha(int iUsuario, const QString& sSenha) {
    // Text made only of spaces is refused, but an accepted password is hashed untrimmed, with its
    // outer spaces.
    if (sSenha.trimmed().isEmpty()) return false;
    TQuery q;
    // The emptiness test is repeated inside the UPDATE, so of two stations saving a first password
    // the second changes no row and gets false.
    q.SetSQL(QStringLiteral(" UPDATE USUARIOS SET USU_004 = :SENHA WHERE USU_001 = :USU AND COALESCE(USU_004, '') = '' "));
    q.SetParam(QStringLiteral("SENHA"), SenhaUsuario::GeraHash(sSenha));
    q.SetParam(QStringLiteral("USU"), iUsuario);
    return q.ExecSQL() > 0;
}

bool TLoginUsuario::IsColunaPermissao(const QString& campo) {
    return colunasPermissao().contains(campo.trimmed(), Qt::CaseInsensitive);
}

TLoginUsuario::TConfirmacao TLoginUsuario::ConfirmaCredenciais(const QString& campo_permissao, const QString& sUsuario,
                                                               const QString& sSenha) {
    const QString campo = campo_permissao.trimmed();
    const bool proprio = campo.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
    QString coluna;
    if (proprio)
        coluna = QStringLiteral("TRUE");
    else if (campo == QLatin1String("0"))
        coluna = QStringLiteral("FALSE");
    else if (IsColunaPermissao(campo))
        coluna = campo.toLower();  // from the fixed list above, never from the user
    else
        throw Exception(QStringLiteral("Permissão desconhecida: \"%1\".").arg(campo));

    TQuery q;
    // A column name cannot be a bound value, so it enters the SQL text and must come from the
    // branches above. With "TRUE" PERMITIDO is true for whoever matches; with "0" it is false.
    q.SetSQL(QStringLiteral(" SELECT USU_001, USU_002, USU_004, COALESCE(%1, FALSE) AS PERMITIDO FROM USUARIOS "
                            " WHERE upper(USU_003) = upper(:USUARIO) AND SIT_001 = 4 AND DAT_001_3 IS NULL %2 "
                            " ORDER BY USU_001 ")
                 .arg(coluna, proprio ? QStringLiteral("AND USU_001 = :ID") : QString()));
    q.SetParam(QStringLiteral("USUARIO"), sUsuario.trimmed());
    // The :ID placeholder exists in the statement only in this case.
    if (proprio) q.SetParam(QStringLiteral("ID"), DadosSessao().iUsuario);
    q.Open();

    TConfirmacao r;
    // The untouched result means refused: Encontrado and Permitido false, Id 0.
    if (!localizaSenha(q, sSenha)) return r;
    r.Encontrado = true;
    r.Id = q.FieldByName(QStringLiteral("USU_001")).AsInteger();
    r.Nome = q.FieldByName(QStringLiteral("USU_002")).AsString();
    r.Permitido = q.FieldByName(QStringLiteral("PERMITIDO")).AsBoolean();
    return r;
}

void TLoginUsuario::SetAoCarregarUsuario(std::function<void()> acao) { aoCarregar() = std::move(acao); }

void TLoginUsuario::CarregaContaEmail(Projeto& p) {
    const QString secao = QString::fromLatin1(SecaoEmail);
    p.MailPort = TConfigIni::LeInteger(secao, QStringLiteral("PORTA"), 465);
    // Read with "D" what GravaContaEmail wrote with "C"; the keys and the ciphered fields of both
    // methods must stay in step.
    p.MailHost = THelperSystem::doCrypt(QStringLiteral("D"), TConfigIni::LeString(secao, QStringLiteral("HOST"), QString()));
    p.MailUsername =
        THelperSystem::doCrypt(QStringLiteral("D"), TConfigIni::LeString(secao, QStringLiteral("USUARIO"), QString()));
    p.MailPassword =
        THelperSystem::doCrypt(QStringLiteral("D"), TConfigIni::LeString(secao, QStringLiteral("SENHA"), QString()));
}

void TLoginUsuario::GravaContaEmail(const QString& host, const QString& usuario, const QString& senha, int porta) {
    const QString secao = QString::fromLatin1(SecaoEmail);
    TConfigIni::GravaString(secao, QStringLiteral("HOST"), THelperSystem::doCrypt(QStringLiteral("C"), host));
    TConfigIni::GravaString(secao, QStringLiteral("USUARIO"), THelperSystem::doCrypt(QStringLiteral("C"), usuario));
    TConfigIni::GravaString(secao, QStringLiteral("SENHA"), THelperSystem::doCrypt(QStringLiteral("C"), senha));
    TConfigIni::GravaInteger(secao, QStringLiteral("PORTA"), porta);
}

}  // namespace zunfo
