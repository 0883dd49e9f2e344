// Our stand-in for Epson's USB printer library ("InterfaceEpsonNF.dll"), loaded at run time
// by "DLL" ports. It keeps the library's calls and return codes (1 success): open and close
// the port, send commands, and the status, model, serial number and MICR readings the
// library offers instead of raw input. The Sim* calls are our own.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The whole simulated printer: one port, the bytes recorded and the answers a test has set. The
// exported functions touch it only while holding the mutex, so calls from several threads do not
// mix.
struct Estado {
    std::mutex mutex;
    bool aberta = false;
    std::string porta;
    std::vector<unsigned char> gravado;
    // The code each call returns. 1 lets the call do its work; another value is returned in place
    // of it.
    int retornoIniciar = 1, retornoFechar = 1, retornoTX = 1, retornoModelo = 1, retornoSerie = 1;
    int status = 0, gaveta = 0;
    // SimEpsonReiniciar repeats these starting values, so a default changed here must be changed
    // there too.
    std::string modelo = "TM-T20", serie = "X5EX000123", slip = "111", micr;
    int aberturas = 0, fechamentos = 0;
};

// Created on first use and shared by the whole process: what one caller opens or records, the Sim*
// calls see.
Estado& estado() {
    static Estado e;
    return e;
}

// Fills the caller's space-filled buffer the way the library does, without its terminator.
void Copiar(char* destino, size_t espaco, const std::string& texto) {
    if (!destino) return;
    std::memcpy(destino, texto.data(), std::min(espaco, texto.size()));
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int IniciaPorta(char* porta) {
    Estado& e = estado();
    std::lock_guard<std::mutex> l(e.mutex);
    // A forced code returns before the port name is even stored. After that only the exact text
    // "USB" opens; another name gives 0 but stays recorded. A failed call does not close a port
    // that was already open.
    if (e.retornoIniciar != 1) return e.retornoIniciar;
    e.porta = porta ? porta : "";
    if (e.porta != "USB") return 0;
    e.aberta = true;
    ++e.aberturas;
    return 1;
}

__attribute__((visibility("default"))) int FechaPorta() {
    Estado& e = estado();
    std::lock_guard<std::mutex> l(e.mutex);
    // Closing a closed port gives 0 and is not counted. A forced failure leaves the port open, so
    // the caller can try again.
    if (!e.aberta) return 0;
    if (e.retornoFechar != 1) return e.retornoFechar;
    e.aberta = false;
    ++e.fechamentos;
    return 1;
}

__attribute__((visibility("default"))) int ComandoTX(char* dados, int tamanho) {
    Estado& e = estado();
    std::lock_guard<std::mutex> l(e.mutex);
    if (!e.aberta) return 0;
    if (e.retornoTX != 1) return e.retornoTX;
    // Bytes of successive calls are joined in sending order. A null or empty buffer on an open
    // port records nothing and still returns 1.
    if (dados && tamanho > 0) e.gravado.insert(e.gravado.end(), dados, dados + tamanho);
    return 1;
}

__attribute__((visibility("default"))) int Le_Status() {
    Estado& e = estado();
    std::lock_guard<std::mutex> l(e.mutex);
    // A closed port gives -1 whatever status was set.
    return e.aberta ? e.status : -1;
}

__attribute__((visibility("default"))) int Le_Status_Gaveta() {
    Estado& e = estado();
    std::lock_guard<std::mutex> l(e.mutex);
    return e.aberta ? e.gaveta : -1;
}

__attribute__((visibility("default"))) int Le_Status_Slip(char* buffer) {
    Estado& e = estado();
    std::lock_guard<std::mutex> l(e.mutex);
    if (!e.aberta) return 0;
    // At most 4 bytes are written: "111" fills three and leaves the fourth as the caller had it.
    Copiar(buffer, 4, e.slip);
    return 1;
}

__attribute__((visibility("default"))) int LeModelo(char* buffer) {
    Estado& e = estado();
    std::lock_guard<std::mutex> l(e.mutex);
    // A closed port gives 0 even when a code was forced. An open one with a forced code returns
    // that code and leaves the buffer untouched.
    if (!e.aberta || e.retornoModelo != 1) return e.aberta ? e.retornoModelo : 0;
    Copiar(buffer, 32, e.modelo);
    return 1;
}

__attribute__((visibility("default"))) int LeNumeroSerie(char* buffer) {
    Estado& e = estado();
    std::lock_guard<std::mutex> l(e.mutex);
    if (!e.aberta || e.retornoSerie != 1) return e.aberta ? e.retornoSerie : 0;
    Copiar(buffer, 32, e.serie);
    return 1;
}

__attribute__((visibility("default"))) int LeMICR(char* buffer) {
    Estado& e = estado();
    std::lock_guard<std::mutex> l(e.mutex);
    if (!e.aberta) return 0;
    // The buffer needs room for 64 bytes, because no size is passed in; a shorter reading leaves
    // the rest untouched.
    Copiar(buffer, 64, e.micr);
    return 1;
}

// ---- controls of the stand-in

__attribute__((visibility("default"))) void SimEpsonReiniciar() {
    Estado& e = estado();
    std::lock_guard<std::mutex> l(e.mutex);
    // Closes the port without counting it in fechamentos, which goes back to 0 with the rest.
    e.aberta = false;
    e.porta.clear();
    e.gravado.clear();
    e.retornoIniciar = e.retornoFechar = e.retornoTX = e.retornoModelo = e.retornoSerie = 1;
    e.status = e.gaveta = 0;
    e.modelo = "TM-T20";
    e.serie = "X5EX000123";
    e.slip = "111";
    e.micr.clear();
    e.aberturas = e.fechamentos = 0;
}

// Return codes ("IniciaPorta", "FechaPorta", "ComandoTX", "LeModelo", "LeNumeroSerie") and
// readings ("Le_Status", "Le_Status_Gaveta").
__attribute__((visibility("default"))) void SimEpsonDefinir(const char* nome, int valor) {
    Estado& e = estado();
    std::lock_guard<std::mutex> l(e.mutex);
    // A null or unknown name matches nothing below, and the call changes nothing.
    const std::string n = nome ? nome : "";
    if (n == "IniciaPorta") e.retornoIniciar = valor;
    else if (n == "FechaPorta") e.retornoFechar = valor;
    else if (n == "ComandoTX") e.retornoTX = valor;
    else if (n == "LeModelo") e.retornoModelo = valor;
    else if (n == "LeNumeroSerie") e.retornoSerie = valor;
    else if (n == "Le_Status") e.status = valor;
    else if (n == "Le_Status_Gaveta") e.gaveta = valor;
}

// "Modelo", "Serie", "Slip" (three "1"/"0" flags), "MICR".
__attribute__((visibility("default"))) void SimEpsonTexto(const char* nome, const char* valor) {
    Estado& e = estado();
    std::lock_guard<std::mutex> l(e.mutex);
    const std::string n = nome ? nome : "";
    const std::string v = valor ? valor : "";
    if (n == "Modelo") e.modelo = v;
    else if (n == "Serie") e.serie = v;
    else if (n == "Slip") e.slip = v;
    else if (n == "MICR") e.micr = v;
}

__attribute__((visibility("default"))) int SimEpsonGravado(unsigned char* buffer, int tamanho) {
    Estado& e = estado();
    std::lock_guard<std::mutex> l(e.mutex);
    // With 5 bytes recorded and room for 3, copies 3 and returns 5. A null buffer just asks for
    // the size.
    if (buffer && tamanho > 0) std::memcpy(buffer, e.gravado.data(), std::min<size_t>(size_t(tamanho), e.gravado.size()));
    return int(e.gravado.size());
}

// "aberta" (0/1), "aberturas", "fechamentos".
__attribute__((visibility("default"))) int SimEpsonEstado(const char* nome) {
    Estado& e = estado();
    std::lock_guard<std::mutex> l(e.mutex);
    const std::string n = nome ? nome : "";
    if (n == "aberta") return e.aberta ? 1 : 0;
    if (n == "aberturas") return e.aberturas;
    if (n == "fechamentos") return e.fechamentos;
    // The other results are 0 or more, so a misspelt name cannot pass for a reading.
    return -1;
}

}  // extern "C"
