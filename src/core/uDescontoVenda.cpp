/*
 * Answers yes or no to the questions a sale asks before an action. Discounts are measured against
 * the company data held by dm(), and one above the free percentage goes on to the permission
 * prompt of TServicosMenu. The other switches are read from the configuration on each call, with
 * the channel choosing where to look.
 */
#include "core/uDescontoVenda.h"

#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uCurrency.h"
#include "core/uDm.h"
#include "core/uServicosMenu.h"

namespace zunfo {

namespace {

// Only an exact "M" selects the tables; an empty or lowercase channel falls to "COMANDA".
bool chave(const QString& aCanal, const char* campo) {
    const QString secao = aCanal == QLatin1String("M") ? QStringLiteral("MESA") : QStringLiteral("COMANDA");
    return TConfigIni::LeBoolean(secao, QString::fromLatin1(campo), false);
}

}  // namespace

int TdmDescontoVenda::ToPorcentagemDesconto() { return dm().FDadosEmpresa.PercentualDesconto; }

bool TdmDescontoVenda::IsSolictaSenhaDesconto() { return dm().FDadosEmpresa.ControlaDesconto; }

bool TdmDescontoVenda::IsSolicitaSenhaDescontoGeral() { return IsSolictaSenhaDesconto() && ToPorcentagemDesconto() == 0; }

bool TdmDescontoVenda::IsPorcentagemDescontoPermitido(double aValorTotal, double aValorDesconto) {
    if (MoneyCents(aValorDesconto) == 0) return true;
    try {
        // desconto x 100 / total <= percentual, compared on whole ten-thousandths.
        const qint64 desconto = Currency::FromDouble(aValorDesconto).Raw();
        const qint64 total = Currency::FromDouble(aValorTotal).Raw();
        // Multiplying both sides avoids a division, so a total of 0 needs no special case. At 10
        // %, 10.00 of 100.00 gives 100000 * 100 <= 10 * 1000000, which holds; 10.01 gives 10010000
        // and fails. The 128-bit type keeps the products from overflowing.
        return static_cast<__int128>(desconto) * 100 <= static_cast<__int128>(ToPorcentagemDesconto()) * total;
    } catch (const EConvertError&) {
        // An amount that can't be converted counts as over the limit, so IsDescontoAutorizado goes
        // on to the prompt.
        return false;
    }
}

// When the percentage suffices, aIdUsuario keeps the value the caller passed in.
bool TdmDescontoVenda::IsDescontoAutorizado(double aValorTotal, double aValorDesconto, int& aIdUsuario) {
    if (IsPorcentagemDescontoPermitido(aValorTotal, aValorDesconto)) return true;
    return TServicosMenu::IsPossuiPermissao(QString::fromLatin1(PermissaoDesconto), QString::fromUtf8(TituloDesconto),
                                            aIdUsuario);
}

bool TdmDescontoVenda::IsSolicitaQtdePessoas(const QString& aCanal) { return chave(aCanal, "SOLICITA_QTDE_PESSOAS"); }

bool TdmDescontoVenda::IsSolicitaSenhaAgrupamento(const QString& aCanal) {
    return chave(aCanal, "EXIGIR_SENHA_AGRUPAMENTO");
}

bool TdmDescontoVenda::IsPermiteValorZero(const QString& aCanal) { return chave(aCanal, "PERMITE_VALOR_ZERADO"); }

// Doesn't go through chave because the tables' switch is kept in the XML file.
bool TdmDescontoVenda::IsSolicitaSenhaTransferencia(const QString& aCanal) {
    if (aCanal == QLatin1String("M"))
        return LerBooleanXML(QStringLiteral("CKEXIGIRSENHATRANSFMESA"), TServicosMenu::ArquivoCFG());
    return TConfigIni::LeBoolean(QStringLiteral("COMANDA"), QStringLiteral("EXIGIR_SENHA_TRANSFERENCIA"), false);
}

}  // namespace zunfo
