#pragma once
// The main window's steps that need no widget: the shutdown marker, the start-up housekeeping
// of the database, the login record's defaults and station switches, and the texts and files
// its title, status bar, logos and SAT notice show. TfrmMenu calls these from its handlers.
#include "core/uSessao.h"

#include <QString>

namespace zunfo::app {

class TMenuRotinas {
public:
    TMenuRotinas() = delete;

    // "GERAL"/"DESLIGOU_NORMAL": false while the program runs, true after a normal end. The
    // running mark also records whose run it is ("GERAL"/"DESLIGOU_ESTACAO", IdentidadeEstacao).
    static void MarcaDesligamento(bool normal);
    static bool IsDesligouNormal();
    // The last run of this station, in this program folder, did not end normally. A mark copied
    // with the folder from another station, or from another folder, is not this station's.
    static bool IsParadaForcada();
    // This machine and program folder, as a digest (the machine's id is not shown as it is).
    static QString IdentidadeEstacao();

    // FormCreate: bSalvaLayoutCons, bUsaEntregaParcialMat, bUsaControleEstoque on, bQualidade off.
    static void PadroesSessao(Projeto& p);
    // FormShow: bImprimeMobile ("MOBILEVENDA"), bFaturaMesa, bFaturaDelivery, bTipoImpressora of
    // CONF/CONFIGURACAO.XML (false when missing) and bTerminouImpMobile on.
    static void CarregaOpcoesSessao(Projeto& p);

    // doAjustesBanco: print-log rows older than 30 days go.
    static void doAjustesBanco();
    // doVerificaECadastraPix: a plain "PIX" payment method (not one of a marketplace) exists
    // afterwards. Errors are ignored.
    static void doVerificaECadastraPix();

    // doMontaTituloFormularioPrincipal.
    static QString TituloFormularioPrincipal(const QString& versao, const QString& razaoSocial);
    // The status bar's cash label: "<id> - <user> (<dd/mm/yyyy> <hh:nn>)" or "CAIXA FECHADO".
    static QString TextoCaixa(const Projeto& p);

    // The station's address on the network (first IPv4 of an interface that is up and not the
    // loopback; the loopback when there is none), for the status bar.
    static QString IPLocal();

    // The footer logo "Imagens/logo_rodape.png" when it exists.
    static QString LogoRodape();
    // tmrImgFundo runs when "GERAL"/"LOGO_MENU" names an existing file or the footer logo exists.
    static bool IsLogoFundoAtivo();
    // The background picture: "GERAL"/"LOGO_MENU" when it exists and is .jpg, .jpeg or .png,
    // else "Imagens/logo_menu.png" when it exists; empty otherwise.
    static QString LogoFundo();

    // FormCreate's SAT check applies: "GERAL"/"TIPO_CUPOM" 0, the device is not shared and
    // "SAT"/"VERIFICAR_DIAS_SEM_ENVIAR_CUPONS" is on.
    static bool IsVerificaSAT();
    static QString TextoAvisoSAT(int dias);
};

}  // namespace zunfo::app
