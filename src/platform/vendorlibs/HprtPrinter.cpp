// Our stand-in for the maker's USB printer library of Elgin printers ("HprtPrinter.dll"),
// loaded at run time by "DLL" ports. It keeps the library's life cycle (create a printer
// object, open its port, raw input and output, close) and its return codes (0 success), and
// records what was sent so a technician or a test can see it. The Sim* calls are our own.
#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct Impressora {
    bool aberta = false;
    std::u16string modelo;
};

struct Estado {
    std::mutex mutex;
    Impressora* impressora = nullptr;
    std::vector<unsigned char> gravado;
    std::deque<std::vector<unsigned char>> respostas;  // one per read
    std::u16string porta;
    int retornoCriar = 0, retornoAbrir = 0, retornoFechar = 0, retornoES = 0;
    int aberturas = 0, fechamentos = 0;
};

Estado& estado() {
    static Estado e;
    return e;
}

constexpr int kHandleInvalido = -2;
constexpr int kPortaFechada = -4;
constexpr int kPortaDesconhecida = -5;

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int PrtPrinterCreatorW(void** handle, const char16_t* modelo) {
    Estado& e = estado();
    std::lock_guard<std::mutex> l(e.mutex);
    if (!handle) return kHandleInvalido;
    if (e.retornoCriar != 0) {
        *handle = nullptr;
        return e.retornoCriar;
    }
    delete e.impressora;
    e.impressora = new Impressora;
    if (modelo) e.impressora->modelo = modelo;
    *handle = e.impressora;
    return 0;
}

__attribute__((visibility("default"))) int PrtPortOpenW(void* handle, const char16_t* porta) {
    Estado& e = estado();
    std::lock_guard<std::mutex> l(e.mutex);
    if (!handle || handle != e.impressora) return kHandleInvalido;
    if (e.retornoAbrir != 0) return e.retornoAbrir;
    e.porta = porta ? porta : u"";
    if (e.porta != u"USB") return kPortaDesconhecida;
    e.impressora->aberta = true;
    ++e.aberturas;
    return 0;
}

__attribute__((visibility("default"))) int PrtPortClose(void* handle) {
    Estado& e = estado();
    std::lock_guard<std::mutex> l(e.mutex);
    if (!handle || handle != e.impressora) return kHandleInvalido;
    if (!e.impressora->aberta) return kPortaFechada;
    if (e.retornoFechar != 0) return e.retornoFechar;
    e.impressora->aberta = false;
    ++e.fechamentos;
    return 0;
}

__attribute__((visibility("default"))) int PrtDirectIO(void* handle, const unsigned char* dados, unsigned int tamanho,
                                                       unsigned char* leitura, unsigned int tamanhoLeitura,
                                                       unsigned int* lidos) {
    Estado& e = estado();
    std::lock_guard<std::mutex> l(e.mutex);
    if (lidos) *lidos = 0;
    if (!handle || handle != e.impressora) return kHandleInvalido;
    if (!e.impressora->aberta) return kPortaFechada;
    if (e.retornoES != 0) return e.retornoES;
    if (dados && tamanho > 0) e.gravado.insert(e.gravado.end(), dados, dados + tamanho);
    if (leitura && tamanhoLeitura > 0 && !e.respostas.empty()) {
        std::vector<unsigned char>& r = e.respostas.front();
        const size_t n = std::min<size_t>(tamanhoLeitura, r.size());
        std::memcpy(leitura, r.data(), n);
        r.erase(r.begin(), r.begin() + long(n));
        if (r.empty()) e.respostas.pop_front();
        if (lidos) *lidos = unsigned(n);
    }
    return 0;
}

// ---- controls of the stand-in

__attribute__((visibility("default"))) void SimHprtReiniciar() {
    Estado& e = estado();
    std::lock_guard<std::mutex> l(e.mutex);
    delete e.impressora;
    e.impressora = nullptr;
    e.gravado.clear();
    e.respostas.clear();
    e.porta.clear();
    e.retornoCriar = e.retornoAbrir = e.retornoFechar = e.retornoES = 0;
    e.aberturas = e.fechamentos = 0;
}

// "PrtPrinterCreatorW", "PrtPortOpenW", "PrtPortClose", "PrtDirectIO": the code the call returns.
__attribute__((visibility("default"))) void SimHprtDefinirRetorno(const char* funcao, int codigo) {
    Estado& e = estado();
    std::lock_guard<std::mutex> l(e.mutex);
    const std::string f = funcao ? funcao : "";
    if (f == "PrtPrinterCreatorW") e.retornoCriar = codigo;
    else if (f == "PrtPortOpenW") e.retornoAbrir = codigo;
    else if (f == "PrtPortClose") e.retornoFechar = codigo;
    else if (f == "PrtDirectIO") e.retornoES = codigo;
}

// Copies up to `tamanho` recorded bytes; returns how many there are.
__attribute__((visibility("default"))) int SimHprtGravado(unsigned char* buffer, int tamanho) {
    Estado& e = estado();
    std::lock_guard<std::mutex> l(e.mutex);
    if (buffer && tamanho > 0) std::memcpy(buffer, e.gravado.data(), std::min<size_t>(size_t(tamanho), e.gravado.size()));
    return int(e.gravado.size());
}

// One answer of the printer, handed to the first read after the earlier ones.
__attribute__((visibility("default"))) void SimHprtResponder(const unsigned char* dados, int tamanho) {
    Estado& e = estado();
    std::lock_guard<std::mutex> l(e.mutex);
    if (dados && tamanho > 0) e.respostas.emplace_back(dados, dados + tamanho);
}

// "aberta" (0/1), "aberturas", "fechamentos", "criada" (0/1).
__attribute__((visibility("default"))) int SimHprtEstado(const char* nome) {
    Estado& e = estado();
    std::lock_guard<std::mutex> l(e.mutex);
    const std::string n = nome ? nome : "";
    if (n == "aberta") return e.impressora && e.impressora->aberta ? 1 : 0;
    if (n == "aberturas") return e.aberturas;
    if (n == "fechamentos") return e.fechamentos;
    if (n == "criada") return e.impressora ? 1 : 0;
    return -1;
}

}  // extern "C"
