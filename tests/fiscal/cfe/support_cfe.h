#pragma once
// What the CF-e tests share: valid starting documents of a restaurant (the sale, its
// cancellation), a query helper over the written XML (XPath over a parse by the fiscal
// base's safe reader), the compact alert format and the corpus folder.
#include "fiscal/cfe/pcnCFe.h"
#include "fiscal/cfe/pcnCFeCanc.h"
#include "fiscal/cfe/pcnCFeW.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']'; }
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << '"' << b.toStdString() << '"'; }

struct _xmlDoc;

namespace zunfo::testes {

inline QString U(const char* s) { return QString::fromUtf8(s); }
inline Currency C(const char* texto) { return Currency::FromText(QString::fromLatin1(texto)); }
inline Currency V(const char* versao) { return C(versao); }

// Alert lines reduced to "ID|TAG|MSG" for exact comparisons.
inline const char* kFormatoCompacto = "%ID%|%TAG%|%MSG%";

inline const char* kCNPJEmitente = "11222333000181";
inline const char* kCNPJSoftwareHouse = "16716114000172";
inline const char* kCPFConsumidor = "12345678909";
// The key of the coupon the tests' device signs (SP, 05/2024, serial 900001234, coupon 123),
// with its check digit.
QString Chave();
// A software-house signature and a device QR signature of the layout's sizes.
QString AssinaturaAC();
QString AssinaturaQRCode();

// A São Paulo restaurant of the Simples Nacional at layout `versao`: the installation's
// data, one item of 10.00 (CSOSN 102, PIS and COFINS 49) and one cash payment of 10.00;
// nothing the device fills.
void PreencherAplicacao(TCFe& cfe, const char* versao = "0.07");
// What the device adds: key, numbers, date and time, QR signature, item values and totals.
void PreencherDispositivo(TCFe& cfe);
// Appends an item numbered after the last one.
CFe::TDetCollectionItem& NovoItem(TCFe& cfe, const char* cProd, const char* xProd, double qCom, double vUnCom);
// Fills the signature values (as a device answer carries them).
void Assinar(TSignature& s);
// A cancellation of the coupon Chave(), application data only.
void PreencherCancelamento(TCFeCanc& canc, double versao = 0.08);
// What the device adds to it.
void PreencherCancelamentoDispositivo(TCFeCanc& canc);

// The writer's alerts and text of one run, in the compact format.
struct TEscritaCFe {
    QStringList alertas;
    QString xml;  // the generator's text, without declaration
};
TEscritaCFe Escrever(TCFe& cfe, bool apenasAplicacao, const CFe::TCFeWOpcoes& opcoes = CFe::TCFeWOpcoes());
TEscritaCFe EscreverCancelamento(TCFeCanc& canc, bool apenasAplicacao);

// A written document read back for queries by XPath ("//det[2]/prod/xProd", "//infCFe/@Id").
class TXml {
public:
    explicit TXml(const QByteArray& bytes);
    explicit TXml(const QString& texto) : TXml(texto.toUtf8()) {}
    ~TXml();
    TXml(const TXml&) = delete;
    TXml& operator=(const TXml&) = delete;

    bool Valido() const { return FDoc != nullptr; }
    const QString& Erro() const { return FErro; }
    // Text of the first match; a null text when nothing matches.
    QString Texto(const char* caminho) const;
    int Contar(const char* caminho) const;
    bool Existe(const char* caminho) const { return Contar(caminho) > 0; }
    // Names of the child elements of the first match, in order.
    QStringList Filhos(const char* caminho) const;
    _xmlDoc* Documento() const { return FDoc; }

private:
    _xmlDoc* FDoc = nullptr;
    QString FErro;
};

// <build>/test-output/sat, created when missing.
QString PastaCorpus();
// Writes the bytes to <corpus>/<nome>.xml.
void SalvarNoCorpus(const QByteArray& bytes, const QString& nome);

}  // namespace zunfo::testes
