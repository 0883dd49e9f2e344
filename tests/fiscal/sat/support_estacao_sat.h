#pragma once
// A station whose SAT device is the tests' simulator: the device rows of the settings file
// (the simulator's library, layout 0.07, the tests' activation code, software house and signAC)
// and the SAT settings loaded from them; the company record the data module is given.
#include "core/uDm.h"
#include "fiscal/sat/untConstSAT.h"
#include "support_cfe.h"
#include "support_sat.h"

namespace zunfo::test {

inline void GravaAparelhoSimulado() {
    ConstSAT::GravaStringSAT(QStringLiteral("EDSWHCNPJ"), QString::fromLatin1(testes::kCNPJSoftwareHouse));
    ConstSAT::GravaStringSAT(QStringLiteral("EDCAMINHODLLSAT"), testes::TSimuladorSAT::Biblioteca());
    ConstSAT::GravaStringSAT(QStringLiteral("EDSATVERSAOLAYOUT"), QStringLiteral("0.07"));
    ConstSAT::GravaStringSAT(QStringLiteral("EDSATCODATIVACAO"), QString::fromLatin1(testes::kCodigoAtivacao));
    ConstSAT::GravaStringSAT(QStringLiteral("EDASSSWH"), testes::AssinaturaAC());
    ConstSAT::IniciarConstSAT();
}

// The emitter the simulator was activated for.
inline void EmpresaDoAparelho(TEmpresa& e, int crt) {
    e.CNPJ = QStringLiteral("11.222.333/0001-81");
    e.InscricaoEstadual = QStringLiteral("111.111.111.111");
    e.CRT = crt;
}

}  // namespace zunfo::test
