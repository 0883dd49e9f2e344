/*
 * Derives the holder's name, tax number and issuing authority from a certificate's subject and
 * issuer names by plain text search. Setting either name runs its searches at once and stores the
 * results beside it, so the getters only return fields. The subject is expected to carry
 * "CN=name:number"; a part that cannot be found is left empty. The list owns its descriptions and
 * lends raw pointers to them.
 */
#include "fiscal/base/uDadosCertificado.h"

#include "fiscal/base/uZOReCampos.h"

#include <initializer_list>

namespace zunfo {

namespace {

// True for an empty text as well; both callers check the length first.
bool SomenteZeros(const QString& s) {
    for (QChar c : s)
        if (c != QLatin1Char('0')) return false;
    return true;
}

// The text after the first "CN=" up to the first of the end markers found after it (tried
// in order), else to the end; empty when there is no "CN=".
QString TrechoDoCN(const QString& nome, std::initializer_list<QLatin1String> fins) {
    const int p = nome.indexOf(QLatin1String("CN="));
    if (p < 0) return QString();
    const int inicio = p + 3;
    int fim = -1;
    for (QLatin1String marca : fins)
        if (fim < 0) fim = nome.indexOf(marca, inicio);
    return nome.mid(inicio, (fim < 0 ? nome.size() : fim) - inicio);
}

}  // namespace

QString SomenteDigitos(const QString& texto) { return ZOReCampos::SomenteDigitos(texto); }

// Certificates carry plain digits: letters (allowed in new CNPJs) and all-zero numbers never match.
bool DocumentoCNPJValido(const QString& d) {
    return d.size() == 14 && SomenteDigitos(d).size() == 14 && !SomenteZeros(d) && ZOReCampos::ValidarCNPJ(d);
}

bool DocumentoCPFValido(const QString& d) {
    // No separate digit test is needed here, since ValidarCPF itself refuses anything but digits.
    return d.size() == 11 && !SomenteZeros(d) && ZOReCampos::ValidarCPF(d);
}

void TDadosCertificado::Clear() {
    FCertificadora.clear();
    FCNPJ.clear();
    FDataVenc = QDateTime();
    FIssuerName.clear();
    FNumeroSerie.clear();
    FRazaoSocial.clear();
    FSubjectName.clear();
    FTipo = TSSLTipoCertificado::tpcDesconhecido;
    FDERBase64.clear();
}

void TDadosCertificado::SetSubjectName(const QString& v) {
    // Setting the same name again leaves RazaoSocial and CNPJ alone, including values put there by
    // their own setters.
    if (v == FSubjectName) return;
    FSubjectName = v;
    FRazaoSocial = GetRazaoSocialFromSubjectName(v);
    FCNPJ = GetCNPJFromSubjectName(v);
}

void TDadosCertificado::SetIssuerName(const QString& v) {
    if (v == FIssuerName) return;
    FIssuerName = v;
    FCertificadora = GetCertificadoraFromIssuerName(v);
}

QString TDadosCertificado::GetRazaoSocialFromSubjectName(const QString& SubjectName) {
    // "CN=ACME LTDA:123, O=X" gives "ACME LTDA"; the comma serves only names without a colon.
    return TrechoDoCN(SubjectName, {QLatin1String(":"), QLatin1String(",")});
}

QString TDadosCertificado::GetCNPJFromSubjectName(const QString& SubjectName) {
    const int p = SubjectName.indexOf(QLatin1String("CN="));
    if (p < 0) return QString();
    const int dp = SubjectName.indexOf(QLatin1Char(':'), p + 3);
    if (dp < 0) return QString();
    // An 11-digit CPF followed by ", O" fills the 14 characters, and filtering leaves its 11
    // digits, which then fail as a CNPJ and are tried as a CPF.
    const QString numero = SomenteDigitos(SubjectName.mid(dp + 1, 14));
    if (DocumentoCNPJValido(numero)) return numero;
    if (DocumentoCPFValido(numero)) return numero;
    return QString();
}

QString TDadosCertificado::GetCertificadoraFromIssuerName(const QString& IssuerName) {
    // "CN=AC X RFB G5, O=Y" is cut before "RFB", and trimming drops the blank left behind: "AC X".
    return TrechoDoCN(IssuerName, {QLatin1String("RFB"), QLatin1String(",")}).trimmed();
}

TDadosCertificado* TListaCertificados::New() {
    // Each description has its own heap block, so the pointer survives later growth of the vector;
    // Clear or SetObjects on that index ends it.
    FItens.push_back(std::make_unique<TDadosCertificado>());
    return FItens.back().get();
}

int TListaCertificados::Add(std::unique_ptr<TDadosCertificado> Obj) {
    FItens.push_back(std::move(Obj));
    return Count() - 1;
}

}  // namespace zunfo
