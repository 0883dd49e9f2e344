#pragma once
// The two classes between the DANFE base and the concrete layouts:
//  - TZOReNFeDANFEClass: the options of the page-sized NF-e DANFE (model 55) and the texts of
//    its additional-information box and item details (vehicles, medicines, weapons, fuel,
//    traceability, approximate taxes, references, contingency, payments);
//  - TZOReNFeDANFCEClass: the options of the NFC-e receipt (model 65) shared by the print-tag
//    and report-form layouts, and the text of one payment line.
// Neither prints: their print entry points keep the base's behaviour.
#include "fiscal/nfe/uZOReDFeDANFeReport.h"

#include <cstdint>
#include <initializer_list>

namespace zunfo {

// A set of the members of a small enumeration (at most 32).
template <typename E>
class TConjunto {
public:
    constexpr TConjunto() = default;
    constexpr TConjunto(std::initializer_list<E> membros) {
        for (E m : membros) Incluir(m);
    }
    constexpr bool Contem(E m) const { return (FBits >> static_cast<int>(m)) & 1u; }
    constexpr void Incluir(E m) { FBits |= (1u << static_cast<int>(m)); }
    constexpr void Excluir(E m) { FBits &= ~(1u << static_cast<int>(m)); }
    constexpr bool Vazio() const { return FBits == 0; }
    friend constexpr bool operator==(TConjunto a, TConjunto b) { return a.FBits == b.FBits; }

private:
    std::uint32_t FBits = 0;
};

enum class TDetVeiculo : std::uint8_t {
    dv_tpOp, dv_chassi, dv_cCor, dv_xCor, dv_pot, dv_cilin, dv_pesoL, dv_pesoB, dv_nSerie, dv_tpComb, dv_nMotor,
    dv_CMT, dv_dist, dv_anoMod, dv_anoFab, dv_tpPint, dv_tpVeic, dv_espVeic, dv_VIN, dv_condVeic, dv_cMod,
    dv_cCorDENATRAN, dv_lota, dv_tpRest
};
using enum TDetVeiculo;
enum class TDetMedicamento : std::uint8_t { dm_nLote, dm_qLote, dm_dFab, dm_dVal, dm_vPMC };
using enum TDetMedicamento;
enum class TDetArmamento : std::uint8_t { da_tpArma, da_nSerie, da_nCano, da_descr };
using enum TDetArmamento;
enum class TDetCombustivel : std::uint8_t {
    dc_cProdANP, dc_CODIF, dc_qTemp, dc_UFCons, dc_CIDE, dc_qBCProd, dc_vAliqProd, dc_vCIDE
};
using enum TDetCombustivel;
enum class TDetRastro : std::uint8_t { dr_nLote, dr_qLote, dr_dFab, dr_dVal, dr_cAgreg };
using enum TDetRastro;
enum class TDescricaoPagamento : std::uint8_t { icaTipo, icaBandeira, icaAutorizacao };
using enum TDescricaoPagamento;

using TDetVeiculos = TConjunto<TDetVeiculo>;
using TDetMedicamentos = TConjunto<TDetMedicamento>;
using TDetArmamentos = TConjunto<TDetArmamento>;
using TDetCombustiveis = TConjunto<TDetCombustivel>;
using TDetRastros = TConjunto<TDetRastro>;
using TDescricaoPagamentos = TConjunto<TDescricaoPagamento>;

class TZOReNFeDANFEClass : public TZOReDFeDANFeReport {
public:
    TZOReNFeDANFEClass() = default;
    QString NomeClasse() const override { return QStringLiteral("TZOReNFeDANFEClass"); }

    TImprimirUnidQtdeValor ImprimeValor = iuComercial;
    bool ImprimeDescPorPercentual = false;
    bool ImprimeDetalhamentoEspecifico = true;
    TpcnImprimeDescAcrescItem ImprimeDescAcrescItem = idaiSempre;
    TPosRecibo PosCanhoto = prCabecalho;
    TPosReciboLayout PosCanhotoLayout = prlPadrao;
    bool ExibeResumoCanhoto = true;
    QString TextoResumoCanhoto;
    bool ExibeCampoFatura = true;
    bool ExibeDadosISSQN = false;
    bool ExibeDadosDocReferenciados = true;
    bool ExibeDadosInscricaoSuframa = true;
    TDetVeiculos DetVeiculos{dv_chassi, dv_xCor, dv_nSerie, dv_tpComb, dv_nMotor, dv_anoMod, dv_anoFab};
    TDetMedicamentos DetMedicamentos{dm_nLote, dm_qLote, dm_dFab, dm_dVal, dm_vPMC};
    TDetArmamentos DetArmamentos{da_tpArma, da_nSerie, da_nCano, da_descr};
    TDetCombustiveis DetCombustiveis{dc_cProdANP, dc_CODIF, dc_qTemp, dc_UFCons,
                                     dc_CIDE,     dc_qBCProd, dc_vAliqProd, dc_vCIDE};
    TDetRastros DetRastros{dr_nLote, dr_qLote, dr_dFab, dr_dVal, dr_cAgreg};
    TpcnPercentualTributos TributosPercentual() const { return FTributosPercentual; }
    // Any value but ptPersonalizado resets the custom percentage.
    void SetTributosPercentual(TpcnPercentualTributos v);
    double TributosPercentualPersonalizado() const { return FTributosPercentualPersonalizado; }
    // Kept only under ptPersonalizado.
    void SetTributosPercentualPersonalizado(double v);
    bool ExpandirDadosAdicionaisAuto = false;
    TpcnInformacoesDePagamento ExibeCampoDePagamento = eipNunca;
    bool Etiqueta = false;
    bool FormatarNumeroDocumento = true;
    bool ExibeCampoDuplicata = true;

    QString ManterinfAdProd(const TNFe& aNFE, int inItem) override;
    virtual QString ManterVeiculos(const TNFe& aNFE, int inItem);
    virtual QString ManterMedicamentos(const TNFe& aNFE, int inItem);
    virtual QString ManterArma(const TNFe& aNFE, int inItem);
    virtual QString ManterCombustivel(const TNFe& aNFE, int inItem);
    virtual QString ManterRastro(const TNFe& aNFE, int inItem);
    virtual double ManterVDesc(const Currency& dvDesc, double dVUnCom, double dQCom);
    virtual QString ManterDocreferenciados(const TNFe& aNFE);
    virtual QString ManterContingencia(const TNFe& aNFE);
    virtual double ManterVTribPerc(double dVTotTrib, double dVProd, double dVNF);
    virtual QString ManterValAprox(const TNFe& aNFE, int inItem);
    QString ManterSuframa(const TNFe& aNFE);
    QString ManterPagamentos(const TNFe& aNFE);

private:
    TpcnPercentualTributos FTributosPercentual = ptValorProdutos;
    double FTributosPercentualPersonalizado = 0;
};

class TZOReNFeDANFCEClass : public TZOReDFeDANFeReport {
public:
    TZOReNFeDANFCEClass();
    QString NomeClasse() const override { return QStringLiteral("TZOReNFeDANFCEClass"); }

    int LarguraBobina = 302;
    bool ImprimeDescAcrescItem = true;
    bool ImprimeItens = true;
    bool ImprimeQRCodeLateral = false;
    bool ImprimeLogoLateral = false;
    int EspacoFinal = 38;
    TDescricaoPagamentos DescricaoPagamentos{icaTipo, icaBandeira};
    bool ImprimeEmUmaLinha() const { return FImprimeEmUmaLinha; }
    void SetImprimeEmUmaLinha(bool v);
    bool ImprimeEmDuasLinhas() const { return FImprimeEmDuasLinhas; }
    void SetImprimeEmDuasLinhas(bool v);
    bool FormatarNumeroDocumento = true;

    // Change given to the consumer, printed when the document has none of its own.
    Currency vTroco;
    // The print is the consumer's copy.
    bool ViaConsumidor = false;

    virtual QString ManterDescricaoPagamentos(const TpagCollectionItem& aPagto);

private:
    bool FImprimeEmUmaLinha = false;
    bool FImprimeEmDuasLinhas = false;
};

}  // namespace zunfo
