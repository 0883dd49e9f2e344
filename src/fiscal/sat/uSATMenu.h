#pragma once
// What the main window asks of the SAT device: the days since it last transmitted (the check at
// creation) and the monthly fiscal files to the accountant (once after the login). They come
// with the SAT issue; until then the device has transmitted today and nothing is sent.
namespace zunfo {

class TSATMenu {
public:
    TSATMenu() = delete;
    // doDiasSemEnviar.
    static int doDiasSemEnviar();
    // EnvioArquivosCFe.
    static void EnvioArquivosCFe();
};

}  // namespace zunfo
