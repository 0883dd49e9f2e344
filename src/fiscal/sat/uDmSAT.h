#pragma once
// TdmSAT: the SAT data module, created once by the program block after the splash (global
// dmSAT). For now it loads the device's activation code and the software-house signature
// from CONF/CONFIGURACAO.XML; the device library, the CF-e and the shared queue (which first
// opens the SAT station's database through TdmConexao.doConectarServidorSAT) come with the
// SAT issue.
#include "core/uModuloUnico.h"

#include <QString>
#include <memory>

namespace zunfo {

class TZORePosPrinter;

class TdmSAT : public TModuloUnico<TdmSAT> {
public:
    static constexpr const char* NomeModulo = "TdmSAT";
    TdmSAT();
    ~TdmSAT();
    // The POS printer driver the module keeps for the whole run; the cash drawer opens through it.
    TZORePosPrinter& PosPrinter();

private:
    std::unique_ptr<TZORePosPrinter> m_posPrinter;
};

inline TdmSAT& dmSAT() { return TdmSAT::Instancia(); }

// "EDSATCODATIVACAO" and "EDASSSWH" of CONF/CONFIGURACAO.XML, read when TdmSAT is created.
QString CodigoAtivacaoSAT();
QString AssinaturaSoftwareHouseSAT();

}  // namespace zunfo
