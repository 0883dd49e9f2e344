#pragma once
// What the fiscal engine knows about one certificate, and a list of them.
#include "fiscal/base/uDFeSSLTipos.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

namespace zunfo {

class TDadosCertificado {
public:
    TDadosCertificado() { Clear(); }

    // Empties every field but ThumbPrint and DataInicioValidade, which every load overwrites.
    void Clear();

    const QString& ThumbPrint() const { return FThumbPrint; }
    void SetThumbPrint(const QString& v) { FThumbPrint = v; }
    const QString& Certificadora() const { return FCertificadora; }
    void SetCertificadora(const QString& v) { FCertificadora = v; }
    // Holder's CNPJ (14 digits) or CPF (11), digits only; empty when not found.
    const QString& CNPJ() const { return FCNPJ; }
    void SetCNPJ(const QString& v) { FCNPJ = v; }
    // End of validity, local time; null when unknown.
    const QDateTime& DataVenc() const { return FDataVenc; }
    void SetDataVenc(const QDateTime& v) { FDataVenc = v; }
    const QString& IssuerName() const { return FIssuerName; }
    void SetIssuerName(const QString& v);  // also derives Certificadora
    // Upper-case hexadecimal, most significant byte first.
    const QString& NumeroSerie() const { return FNumeroSerie; }
    void SetNumeroSerie(const QString& v) { FNumeroSerie = v; }
    const QString& RazaoSocial() const { return FRazaoSocial; }
    void SetRazaoSocial(const QString& v) { FRazaoSocial = v; }
    const QString& SubjectName() const { return FSubjectName; }
    void SetSubjectName(const QString& v);  // also derives RazaoSocial and CNPJ
    TSSLTipoCertificado Tipo() const { return FTipo; }
    void SetTipo(TSSLTipoCertificado v) { FTipo = v; }
    // The whole certificate as DER bytes in Base64, no line breaks.
    const QString& DERBase64() const { return FDERBase64; }
    void SetDERBase64(const QString& v) { FDERBase64 = v; }
    const QDateTime& DataInicioValidade() const { return FDataInicioValidade; }
    void SetDataInicioValidade(const QDateTime& v) { FDataInicioValidade = v; }

    static QString GetRazaoSocialFromSubjectName(const QString& SubjectName);
    static QString GetCNPJFromSubjectName(const QString& SubjectName);
    static QString GetCertificadoraFromIssuerName(const QString& IssuerName);

private:
    QString FThumbPrint;
    QString FCertificadora;
    QString FCNPJ;
    QDateTime FDataVenc;
    QString FIssuerName;
    QString FNumeroSerie;
    QString FRazaoSocial;
    QString FSubjectName;
    TSSLTipoCertificado FTipo = TSSLTipoCertificado::tpcDesconhecido;
    QString FDERBase64;
    QDateTime FDataInicioValidade;
};

// Owning list of certificate descriptions.
class TListaCertificados {
public:
    TDadosCertificado* New();
    int Add(std::unique_ptr<TDadosCertificado> Obj);
    int Count() const { return static_cast<int>(FItens.size()); }
    TDadosCertificado* Objects(int Index) const { return FItens.at(static_cast<size_t>(Index)).get(); }
    void SetObjects(int Index, std::unique_ptr<TDadosCertificado> Obj) { FItens.at(static_cast<size_t>(Index)) = std::move(Obj); }
    void Clear() { FItens.clear(); }

private:
    std::vector<std::unique_ptr<TDadosCertificado>> FItens;
};

// Check digits (modulo 11) of Brazilian company and personal tax numbers, digits only;
// a number made of zeros only is invalid.
bool DocumentoCNPJValido(const QString& digitos);
bool DocumentoCPFValido(const QString& digitos);
QString SomenteDigitos(const QString& texto);

}  // namespace zunfo
