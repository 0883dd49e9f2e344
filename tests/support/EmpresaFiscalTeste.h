#pragma once
// The fiscal tests' issuing company: Curitiba (PR), normal regime, the CNPJ of the tests'
// certificate (TestPKI).
#include "core/uDm.h"

namespace zunfo::test {

inline TEmpresa EmpresaFiscalTeste() {
    TEmpresa e;
    e.RazaoSocial = QStringLiteral("EMPRESA TESTE LTDA");
    e.NomeFantasia = QStringLiteral("PIZZARIA TESTE");
    e.CNPJ = QStringLiteral("11.222.333/0001-81");
    e.InscricaoEstadual = QStringLiteral("9044016688");
    e.CEP = QStringLiteral("80.010-000");
    e.Logradouro = QStringLiteral("RUA XV DE NOVEMBRO");
    e.Numero = QStringLiteral("100");
    e.Bairro = QStringLiteral("CENTRO");
    e.Cidade = QStringLiteral("Curitiba");
    e.CidadeIBGE = QStringLiteral("4106902");
    e.UF = QStringLiteral("PR");
    e.Telefone = QStringLiteral("4133330000");
    e.CRT = 3;
    return e;
}

}  // namespace zunfo::test
