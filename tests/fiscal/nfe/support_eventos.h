#pragma once
// What the event tests share: access keys of the fixtures, an event of any type filled as its
// layout asks, the batch signed event by event with the tests' company certificate, and the
// output folder the signed events are left in.
#include "fiscal/nfe/ZOReNFe.EnvEvento.h"

#include <QString>

namespace zunfo::testes {

// A valid key of São Paulo for the fixtures' issuer: model 55 or 65, series, number.
QString ChaveDeTeste(int modelo = 55, int serie = 1, int numero = 123);

// The event of that type with every field its layout needs, as the issuing code would fill
// it (NF-e key, homologation, the issuer's CNPJ, sequence 1, detail of its type).
void PreencherEvento(TInfEvento& ev, TZOReTipoEvento tipo);

// Each evento of the batch signed (element infEvento) by the tests' company certificate, put
// back in its place; the document text with its declaration.
QString AssinarLote(const QString& xmlEnvio);

// <build>/test-output/fiscal, created when missing; the document written there as UTF-8.
QString PastaSaidaFiscal();
QString GravarSaida(const QString& nome, const QString& documento);

}  // namespace zunfo::testes
