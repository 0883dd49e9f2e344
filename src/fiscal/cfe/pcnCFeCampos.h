#pragma once
// The groups the sale coupon and its cancellation write and read alike, for their writers and
// readers only: the emitter's address, the identification's device fields and lists of amounts.
#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uZOReGerador.h"
#include "fiscal/base/uZOReLeitor.h"
#include "fiscal/cfe/pcnCFeComum.h"

#include <initializer_list>
#include <utility>

namespace zunfo::CFeComum {

// enderEmit (C05): `ocorrencias` for every element but the complement, which is written only
// when set.
template <class TEndereco>
void wEnderEmit(TGerador& g, const TEndereco& e, bool ajustarNumero, int ocorrencias) {
    g.wGrupo(QStringLiteral("enderEmit"), QStringLiteral("C05"));
    g.wCampo(tcStr, QStringLiteral("C06"), QStringLiteral("xLgr"), 2, 60, ocorrencias, e.xLgr, QStringLiteral("Logradouro"));
    g.wCampo(tcStr, QStringLiteral("C07"), QStringLiteral("nro"), 1, 60, ocorrencias, AjustarNumeroLogradouro(ajustarNumero, e.nro),
             QStringLiteral("Número"));
    g.wCampo(tcStr, QStringLiteral("C08"), QStringLiteral("xCpl"), 1, 60, 0, e.xCpl, QStringLiteral("Complemento"));
    g.wCampo(tcStr, QStringLiteral("C09"), QStringLiteral("xBairro"), 2, 60, ocorrencias, e.xBairro, QStringLiteral("Bairro"));
    g.wCampo(tcStr, QStringLiteral("C10"), QStringLiteral("xMun"), 2, 60, ocorrencias, e.xMun, QStringLiteral("Município"));
    g.wCampo(tcInt, QStringLiteral("C11"), QStringLiteral("CEP"), 8, 8, ocorrencias, e.CEP, QStringLiteral("CEP"));
    g.wGrupo(QStringLiteral("/enderEmit"));
}

// enderEmit inside the emit group last cut (level 2), when there is one.
template <class TEndereco>
void LerEnderEmit(TLeitor& l, TEndereco& e) {
    if (l.rExtrai(2, QStringLiteral("enderEmit")).isEmpty()) return;
    e.xLgr = LerTexto(l, "xLgr");
    e.nro = LerTexto(l, "nro");
    e.xCpl = LerTexto(l, "xCpl");
    e.xBairro = LerTexto(l, "xBairro");
    e.xMun = LerTexto(l, "xMun");
    e.CEP = LerInteiro(l, "CEP");
}

// The fields of ide both coupons carry, from the ide group just cut.
template <class TIde>
void LerIde(TLeitor& l, TIde& ide) {
    ide.cUF = LerInteiro(l, "cUF");
    ide.cNF = LerInteiro(l, "cNF");
    ide.modelo = LerInteiro(l, "mod");
    ide.nserieSAT = LerInteiro(l, "nserieSAT");
    ide.nCFe = LerInteiro(l, "nCFe");
    ide.SetdEmi(l.rCampo(tcDatCFe, QStringLiteral("dEmi")).toDate());
    ide.SethEmi(l.rCampo(tcHorCFe, QStringLiteral("hEmi")).toTime());
    ide.cDV = LerInteiro(l, "cDV");
    ide.CNPJ = LerTexto(l, "CNPJ");
    ide.signAC = LerTexto(l, "signAC");
    ide.assinaturaQRCODE = LerTexto(l, "assinaturaQRCODE");
    ide.numeroCaixa = LerInteiro(l, "numeroCaixa");
}

// Amounts of the current group, each by its tag.
inline void LerValores(TLeitor& l, std::initializer_list<std::pair<Currency*, const char*>> campos) {
    for (const auto& [campo, tag] : campos) *campo = LerValor(l, tag);
}

}  // namespace zunfo::CFeComum
